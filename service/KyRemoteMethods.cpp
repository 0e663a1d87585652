#include "service/KyRemoteMethods.h"

#include "foundation/KyErrorClass.h"
#include "foundation/KyFileUtil.h"
#include "foundation/KygLWriter.h"
#include "instance_io/KyiLWriter.h"
#include "instance_io/Kymps2kyil.h"
#include "instance_io/Kynl2kyil.h"
#include "option/KyOption.h"
#include "option/KyoLWriter.h"
#include "service/KyErrorDocument.h"
#include "service/KyParsekyss.h"
#include "service/KySolverAgent.h"
#include "service/KyResultDelivery.h"

#include <iostream>

namespace {

const std::size_t kMaxJobIDLength = 255;

// Runs a conversion; its failure is printed once here before it goes on.
template <typename Conversion>
void converting(Conversion conversion)
{
    try {
        conversion();
    } catch (const ErrorClass& failure) {
        std::cout << failure.message << std::endl;
        throw ErrorClass(failure.message);
    }
}

// The KyiL text of the instance a converter builds from the named file.
template <typename Converter>
std::string kyilTextOf(const std::string& fileName)
{
    Converter converter(unquoted(fileName));
    converter.createKyInstance();
    KyiLWriter writer;
    return writer.writeKyiL(converter.instance);
}

void fillInstanceText(bool withGams)
{
    if (!kyoptions->kyilText.empty())
        return;
    if (!kyoptions->nlFile.empty())
        getKyiLFromNl();
    else if (!kyoptions->mpsFile.empty())
        getKyiLFromMps();
    else if (withGams && !kyoptions->gamsControlFile.empty())
        getKyiLFromGams();
}

std::string emptyOptionDocument()
{
    std::string root = std::string("<kyol xmlns=\"") + kyNamespaceURI + "\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\""
                       + " xmlns:xsi=\"" + kyXsiNamespace + "\" xsi:schemaLocation=\"" + kyNamespaceURI + " "
                       + kySchemaBase + "2.0/KyoL.xsd\"></kyol>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> " + root;
}

// An option document naming the job (none when jobID is empty), kept in
// kyolText; an option text already there is used as it stands.
void fillJobOptions(const std::string& jobID)
{
    if (!kyoptions->kyolText.empty())
        return;
    KyOption option;
    if (!jobID.empty())
        option.setJobID(jobID);
    KyoLWriter writer;
    kyoptions->kyolText = writer.writeKyoL(&option);
}

void requireJobID()
{
    if (kyoptions->kyolText.empty() && kyoptions->jobID.empty())
        throw ErrorClass("there is no JobID");
}

// A job ID is a short text without markup or control characters, and not
// blanks alone (an option document would name no job by them).
bool isJobID(const std::string& text)
{
    if (text.find_first_not_of(' ') == std::string::npos || text.size() > kMaxJobIDLength)
        return false;
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F || c == '<' || c == '>' || c == '&')
            return false;
    return true;
}

// A job identifier from the service. A KyrL document in the answer, behind
// whatever text, is the service's failure and is delivered as it stands;
// nothing else that is not a job ID is ever kept as one.
std::string newJobID(KySolverAgent& agent, const std::string& kyolText)
{
    std::string answer = agent.getJobID(kyolText);
    std::size_t document = answer.find("<kyrl");
    if (document != std::string::npos) {
        std::size_t declaration = answer.rfind("<?xml", document);
        throw ErrorClass(answer.substr(declaration == std::string::npos ? document : declaration));
    }
    if (!isJobID(answer))
        throw ErrorClass("the service's answer to getJobID is not a job ID: it is empty or blank, longer than "
                         + std::to_string(kMaxJobIDLength) + " characters, or holds markup or control characters");
    return answer;
}

void writeProcessAnswer(const std::string& answer)
{
    if (kyoptions->kyplOutputFile.empty())
        std::cout << answer << std::endl;
    else
        FileUtil::writeFileFromString(unquoted(kyoptions->kyplOutputFile), answer);
}

// Runs one method; a failure is delivered without the browser step.
template <typename Method>
void runMethod(Method method)
{
    try {
        method();
    } catch (const ErrorClass& failure) {
        deliverResult(failureDocument(failure.message), false);
    }
}

// A quoted location (a value scanned in double quotes keeps them) names
// the service without its quotes, as a quoted file name names its file.
KySolverAgent agentForRecord()
{
    return KySolverAgent(unquoted(kyoptions->serviceLocation));
}

KySolverAgent agentForLocation()
{
    requireServiceLocation();
    return agentForRecord();
}

}  // namespace

void requireServiceLocation()
{
    if (kyoptions->serviceLocation.empty())
        throw ErrorClass("please specify service location (url)");
}

void getKyiLFromNl()
{
    converting([] { kyoptions->kyilText = kyilTextOf<Kynl2kyil>(kyoptions->nlFile); });
}

void getKyiLFromMps()
{
    converting([] { kyoptions->kyilText = kyilTextOf<Kymps2kyil>(kyoptions->mpsFile); });
}

void getKyiLFromGams()
{
    converting([] { throw ErrorClass("trying to convert Gams control file to kyil without GAMSUTILS configured"); });
}

void solveRemotely()
{
    fillInstanceText(true);
    KySolverAgent agent = agentForRecord();
    if (kyoptions->kyolText.empty())
        kyoptions->kyolText = emptyOptionDocument();
    deliverResult(agent.solve(kyoptions->kyilText, kyoptions->kyolText), true);
}

void send()
{
    runMethod([] {
        fillInstanceText(false);
        KySolverAgent agent = agentForLocation();
        if (kyoptions->kyolText.empty() && kyoptions->jobID.empty())
            kyoptions->jobID = newJobID(agent, "");
        fillJobOptions(kyoptions->jobID);
        bool accepted = agent.send(kyoptions->kyilText, kyoptions->kyolText);
        std::cout << "Result of send: " << (accepted ? "1" : "0") << std::endl;
    });
}

void getJobID()
{
    runMethod([] {
        KySolverAgent agent = agentForLocation();
        kyoptions->jobID = newJobID(agent, kyoptions->kyolText);
        std::cout << kyoptions->jobID << std::endl;
    });
}

void retrieve()
{
    runMethod([] {
        KySolverAgent agent = agentForLocation();
        requireJobID();
        fillJobOptions(kyoptions->jobID);
        deliverResult(agent.retrieve(kyoptions->kyolText), true);
    });
}

void kill()
{
    runMethod([] {
        KySolverAgent agent = agentForLocation();
        requireJobID();
        fillJobOptions(kyoptions->jobID);
        writeProcessAnswer(agent.kill(kyoptions->kyolText));
    });
}

void knock()
{
    runMethod([] {
        KySolverAgent agent = agentForLocation();
        fillJobOptions(kyoptions->jobID);
        writeProcessAnswer(agent.knock(kyoptions->kyplInputText, kyoptions->kyolText));
    });
}
