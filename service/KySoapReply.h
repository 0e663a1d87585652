#ifndef KY_SERVICE_KYSOAPREPLY_H
#define KY_SERVICE_KYSOAPREPLY_H

#include <cstddef>
#include <string>

// Where a SOAP envelope answers a method. Elements are matched by local
// name under any prefix: the return element is the child named
// method + "Return" of the first element in Envelope/Body, and a Fault in
// that place gives its faultstring (SOAP 1.1) or its Reason's Text
// (SOAP 1.2). Nothing outside the body is looked at.
struct SoapAnswer {
    enum class Kind { answer, fault, none };
    Kind kind = Kind::none;
    // The raw content of the return element or of the fault's text.
    std::size_t begin = 0;
    std::size_t end = 0;
    bool nil = false;   // the return element carries xsi:nil="true"
};

SoapAnswer findSoapAnswer(const std::string& envelope, const std::string& method);

// The decoded answer of the method in a whole HTTP reply, and true; or a
// KyrL error document and false for a status other than 200, a SOAP fault
// or a reply without the answer. The reply's storage becomes the answer.
// Throws ErrorClass for a reply whose framing is broken.
bool soapAnswerOf(std::string reply, const std::string& method, std::string& answer);

#endif
