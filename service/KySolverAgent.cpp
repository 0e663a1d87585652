/*
 * Turns each service method into one SOAP request and its reply into plain text. The constructor
 * splits the location once into host, port and path, and later requests read these fields. The
 * SOAP methods go through call, which builds the request, sends it and has soapAnswerOf decode the
 * reply; solve and retrieve add a check for blank answers through callForResult. fileUpload sends
 * its own kind of request and skips the decoding.
 */
#include "service/KySolverAgent.h"

#include "foundation/KyErrorClass.h"
#include "service/KyErrorDocument.h"
#include "service/KySoapReply.h"

#include <cctype>
#include <iostream>

namespace {

// Reading the bytes as unsigned char matters: where char is signed, bytes from 0x80 up would be
// negative and count as control characters.
bool holdsControlCharacter(const std::string& text)
{
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F)
            return true;
    return false;
}

std::string lowerCased(std::string text)
{
    // tolower is defined only for unsigned char values and EOF, hence the inner cast.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The scheme before "://" when the location begins with one, else "".
std::string schemeOf(const std::string& location)
{
    std::size_t separator = location.find("://");
    if (separator == std::string::npos || separator == 0 || location.find('/') != separator + 1)
        return "";
    for (std::size_t i = 0; i < separator; ++i) {
        unsigned char c = static_cast<unsigned char>(location[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return "";
    }
    return location.substr(0, separator);
}

std::uint16_t portOf(const std::string& text)
{
    unsigned long port = 0;
    // Five digits at most keep the number at or below 99999, so it cannot overflow; the range test
    // below then refuses 65536 and up. An empty text, as after "host:", is refused too.
    bool digits = !text.empty() && text.size() <= 5;
    for (std::size_t i = 0; digits && i < text.size(); ++i) {
        digits = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        // A character that is no digit may give a meaningless sum here, but digits is then false,
        // which ends the loop and leads to the throw.
        port = port * 10 + static_cast<unsigned long>(text[i] - '0');
    }
    if (!digits || port < 1 || port > 65535)
        throw ErrorClass("the service location names a port that is not a number from 1 to 65535: " + text);
    return static_cast<std::uint16_t>(port);
}

}  // namespace

ServiceLocation parseServiceLocation(const std::string& location)
{
    if (holdsControlCharacter(location))
        throw ErrorClass("the service location holds a control character");
    std::string rest = location;
    std::string scheme = schemeOf(location);
    if (!scheme.empty()) {
        if (lowerCased(scheme) != "http")
            throw ErrorClass("the service location " + location
                             + " names a scheme other than http://; this client speaks plain HTTP only");
        rest = location.substr(scheme.size() + 3);
    }
    ServiceLocation parsed;
    std::size_t slash = rest.find('/');
    if (slash != std::string::npos)
        parsed.path = rest.substr(slash);
    std::string hostPart = rest.substr(0, slash);
    std::size_t colon = hostPart.find(':');
    parsed.host = hostPart.substr(0, colon);
    if (colon != std::string::npos)
        parsed.port = portOf(hostPart.substr(colon + 1));
    return parsed;
}

// Only parses; no connection is made until a method is called.
KySolverAgent::KySolverAgent(const std::string& location)
{
    ServiceLocation parsed = parseServiceLocation(location);
    solverAddress = parsed.host;
    solverPort = parsed.port;
    postURI = parsed.path;
}

KySolverAgent::~KySolverAgent() = default;

std::string KySolverAgent::call(const std::string& method, const std::vector<WSUtil::SoapInput>& inputs)
{
    std::string reply;
    {
        // The inner block ends the request's life before the reply is decoded, so the two need not
        // be held in memory together.
        WSUtil::SoapRequest request =
            WSUtil::createSOAPRequest(solverAddress, postURI, method, inputs, "KySolverService#" + method);
        reply = WSUtil::sendSOAPMessage(request, solverAddress, solverPort);
    }
    std::string answer;
    // The returned flag is not needed: on failure answer already holds the error document, which
    // callers receive as ordinary text.
    soapAnswerOf(std::move(reply), method, answer);
    return answer;
}

// A result document is what solve and retrieve must give back: an empty
// (or blank) answer is a failure of the service, not an empty result.
std::string KySolverAgent::callForResult(const std::string& method, const std::vector<WSUtil::SoapInput>& inputs)
{
    std::string answer = call(method, inputs);
    if (answer.find_first_not_of(" \t\r\n") == std::string::npos)
        return errorDocument("the service returned nothing for " + method);
    return answer;
}

std::string KySolverAgent::solve(const std::string& kyilText, const std::string& kyolText)
{
    return callForResult("solve", {{"kyil", kyilText}, {"kyol", kyolText}});
}

// A blank answer is passed on as it is, so the caller has to check that it got an identifier.
std::string KySolverAgent::getJobID(const std::string& kyolText)
{
    return call("getJobID", {{"kyol", kyolText}});
}

bool KySolverAgent::send(const std::string& kyilText, const std::string& kyolText)
{
    std::string answer = call("send", {{"kyil", kyilText}, {"kyol", kyolText}});
    std::size_t begin = answer.find_first_not_of(" \t\r\n");
    std::size_t end = answer.find_last_not_of(" \t\r\n");
    // White space around the word is ignored: for " true" and a line feed, begin is 1 and end is
    // 4, so 4 characters are compared. An error document also gives false, and its text is lost to
    // the caller. The npos test comes first because a blank answer has no range to compare.
    return begin != std::string::npos && answer.compare(begin, end + 1 - begin, "true") == 0;
}

std::string KySolverAgent::kill(const std::string& kyolText)
{
    return call("kill", {{"kyol", kyolText}});
}

std::string KySolverAgent::retrieve(const std::string& kyolText)
{
    return callForResult("retrieve", {{"kyol", kyolText}});
}

std::string KySolverAgent::knock(const std::string& kyplText, const std::string& kyolText)
{
    return call("knock", {{"kypl", kyplText}, {"kyol", kyolText}});
}

// The reply does not pass through soapAnswerOf, so an HTTP error status or a fault is left for the
// caller to find in the returned text.
std::string KySolverAgent::fileUpload(const std::string& fileName, const std::string& fileContent)
{
    std::string request = WSUtil::createFormDataUpload(solverAddress, postURI, fileName, fileContent, "AaB03x");
    std::cout << "SEND THE FILE " << std::endl;
    return WSUtil::sendSOAPMessage(request, solverAddress, solverPort);
}
