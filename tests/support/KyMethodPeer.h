#ifndef KY_TESTS_KYMETHODPEER_H
#define KY_TESTS_KYMETHODPEER_H

#include "support/KyRawPeer.h"

#include <map>
#include <string>

// The method a request calls, from its SOAPAction.
inline std::string methodOf(const std::string& request)
{
    const std::string field = "SOAPAction: \"KySolverService#";
    std::size_t begin = request.find(field);
    if (begin == std::string::npos)
        return "";
    begin += field.size();
    return request.substr(begin, request.find('"', begin) - begin);
}

// Answers each method with its own content; a method without one gets a
// SOAP fault.
inline RawPeer::Behaviour answeringByMethod(std::map<std::string, std::string> contents)
{
    return [contents](int socket, const std::string& request) {
        auto content = contents.find(methodOf(request));
        if (content == contents.end())
            RawPeer::sendAll(socket, RawPeer::soapFault("no " + methodOf(request)));
        else
            RawPeer::sendAll(socket, RawPeer::soapReply(content->first, content->second));
    };
}

#endif
