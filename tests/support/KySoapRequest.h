#ifndef KY_TESTS_KYSOAPREQUEST_H
#define KY_TESTS_KYSOAPREQUEST_H

#include "support/KyXmlQuery.h"

#include <string>

// The text of one input element of a SOAP request as a peer received it
// (HTTP head and envelope), its references and CDATA sections decoded.
inline std::string inputOf(const std::string& request, const std::string& name)
{
    return XmlQuery(request.substr(request.find("\r\n\r\n") + 4))
        .first(anywhere("Envelope/Body") + "/*/*[local-name()='" + name + "']");
}

#endif
