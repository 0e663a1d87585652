// A solver service for the tests: answers the six methods over SOAP with
// gSOAP, solving in its own process. It listens on 127.0.0.1 on a port the
// system picks, writes that port into the file named by its one argument,
// and ends by itself after a minute without requests.
//
// solve and retrieve run a local solve (an empty instance is answered with
// a SOAP fault); getJobID hands out "job-1", "job-2", ...; send keeps the
// instance under the jobID of its options; kill and knock answer KypL text.
#include "soapH.h"
#include "KySolverService.nsmap"

#include "foundation/KyErrorClass.h"
#include "instance_io/KyiLReader.h"
#include "service/KySolverService.h"

#include <sys/socket.h>
#include <netinet/in.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

namespace {

const int kIdleSeconds = 60;

int jobsHandedOut = 0;
std::map<std::string, std::string> instancesByJob;

std::string text(const char* value)
{
    return value == nullptr ? std::string() : std::string(value);
}

std::string jobIDIn(const std::string& kyol)
{
    std::size_t begin = kyol.find("<jobID>");
    std::size_t end = kyol.find("</jobID>");
    if (begin == std::string::npos || end == std::string::npos || end < begin)
        return "";
    begin += 7;
    return kyol.substr(begin, end - begin);
}

char* answer(soap* service, const std::string& value)
{
    return soap_strdup(service, value.c_str());
}

std::string solveHere(const std::string& kyil, const std::string& kyol)
{
    try {
        KyiLReader reader;
        return buildSolver("", kyol, reader.readKyiL(kyil));
    } catch (const ErrorClass& failure) {
        return failureDocument(failure.message);
    }
}

bool writePort(const char* fileName, int port)
{
    std::string partial = std::string(fileName) + ".partial";
    std::ofstream(partial) << port << "\n";
    return std::rename(partial.c_str(), fileName) == 0;
}

}  // namespace

int ns1__solve(soap* service, char* kyil, char* kyol, char** solveReturn)
{
    if (text(kyil).empty())
        return soap_sender_fault(service, "the service received no instance <kyil>", nullptr);
    *solveReturn = answer(service, solveHere(text(kyil), text(kyol)));
    return SOAP_OK;
}

int ns1__getJobID(soap* service, char*, char** getJobIDReturn)
{
    *getJobIDReturn = answer(service, "job-" + std::to_string(++jobsHandedOut));
    return SOAP_OK;
}

int ns1__send(soap*, char* kyil, char* kyol, bool* sendReturn)
{
    std::string jobID = jobIDIn(text(kyol));
    *sendReturn = !jobID.empty() && !text(kyil).empty();
    if (*sendReturn)
        instancesByJob[jobID] = text(kyil);
    return SOAP_OK;
}

int ns1__retrieve(soap* service, char* kyol, char** retrieveReturn)
{
    auto job = instancesByJob.find(jobIDIn(text(kyol)));
    if (job == instancesByJob.end())
        return soap_sender_fault(service, "no such job", nullptr);
    *retrieveReturn = answer(service, solveHere(job->second, ""));
    return SOAP_OK;
}

int ns1__kill(soap* service, char* kyol, char** killReturn)
{
    std::string jobID = jobIDIn(text(kyol));
    bool known = instancesByJob.erase(jobID) > 0;
    *killReturn = answer(service, "<kypl><response job=\"" + jobID + "\" killed=\"" + (known ? "true" : "false")
                                      + "\"/></kypl>");
    return SOAP_OK;
}

int ns1__knock(soap* service, char* kypl, char* kyol, char** knockReturn)
{
    *knockReturn = answer(service, "<kypl><response jobs=\"" + std::to_string(instancesByJob.size()) + "\" job=\""
                                       + jobIDIn(text(kyol)) + "\">" + text(kypl) + "</response></kypl>");
    return SOAP_OK;
}

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    soap* service = soap_new1(SOAP_C_UTFSTRING);
    service->accept_timeout = kIdleSeconds;
    service->recv_timeout = 10;
    service->send_timeout = 10;
    service->bind_flags = SO_REUSEADDR;
    if (!soap_valid_socket(soap_bind(service, "127.0.0.1", 0, 16)))
        return 1;
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    getsockname(service->master, reinterpret_cast<sockaddr*>(&bound), &length);
    if (!writePort(argv[1], ntohs(bound.sin_port)))
        return 1;
    while (soap_valid_socket(soap_accept(service))) {
        soap_serve(service);
        soap_destroy(service);
        soap_end(service);
    }
    soap_free(service);
    return 0;
}
