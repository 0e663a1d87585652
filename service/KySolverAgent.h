#ifndef KY_SERVICE_KYSOLVERAGENT_H
#define KY_SERVICE_KYSOLVERAGENT_H

#include "service/KyWSUtil.h"
#include "service/KyhL.h"

#include <cstdint>
#include <string>

// Where a remote solver service answers. A location reads as
// [http://]host[:port][/path]: port 80 and path "/" when they are absent.
struct ServiceLocation {
    std::string host;
    std::uint16_t port = 80;
    std::string path = "/";
};

// Splits a location into its parts. Throws ErrorClass for a scheme other
// than http://, a port that is not a number from 1 to 65535, and a host or
// path holding a control character (it would split the request's lines).
ServiceLocation parseServiceLocation(const std::string& location);

// A client of a remote solver service: each method is one SOAP request
// over its own HTTP connection. Transport failures throw ErrorClass; a
// reply without the method's answer (an HTTP status other than 200 or a
// SOAP fault among them) comes back as a KyrL error document.
class KySolverAgent : public KyhL {
public:
    std::string solverAddress;
    std::uint16_t solverPort;
    std::string postURI;

    // Throws ErrorClass for a location that parseServiceLocation refuses.
    explicit KySolverAgent(const std::string& location);
    ~KySolverAgent() override;

    std::string solve(const std::string& kyilText, const std::string& kyolText) override;
    std::string getJobID(const std::string& kyolText) override;
    // True only when the service's answer is "true".
    bool send(const std::string& kyilText, const std::string& kyolText) override;
    std::string kill(const std::string& kyolText) override;
    std::string retrieve(const std::string& kyolText) override;
    std::string knock(const std::string& kyplText, const std::string& kyolText) override;

    // Posts the file as a multipart upload; the raw reply.
    std::string fileUpload(const std::string& fileName, const std::string& fileContent);

private:
    // The decoded answer of the method, or a KyrL error document.
    std::string call(const std::string& method, const std::vector<WSUtil::SoapInput>& inputs);
    // The same, with an error document in place of an empty answer.
    std::string callForResult(const std::string& method, const std::vector<WSUtil::SoapInput>& inputs);
};

#endif
