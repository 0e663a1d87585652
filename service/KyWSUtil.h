#ifndef KY_SERVICE_KYWSUTIL_H
#define KY_SERVICE_KYWSUTIL_H

#include <cstdint>
#include <string>

// The text and transport work of the remote client: SOAP requests over
// HTTP/1.0, one TCP connection per request. No state between calls.
class WSUtil {
public:
    WSUtil();
    ~WSUtil();

    // The whole HTTP request: header lines ended by CR LF, then a SOAP 1.1
    // envelope whose lines end in LF, with one xsd:string element per
    // input (name and value inserted as they stand).
    static std::string createSOAPMessage(int numInputs, const std::string& host, const std::string& path,
                                         const std::string& method, const std::string* values,
                                         const std::string* names, const std::string& action);

    // With useCDATA one CDATA section holding the text; each "]]>" inside
    // it is split across two sections so that it cannot end the first.
    // Without, '"', '<' and '>' become entity references.
    static std::string SOAPify(const std::string& text, bool useCDATA);

    // With isCDATA the contents of the CDATA sections from the first one
    // on, joined. Without, XML character data decoded in one pass: the five
    // entities, numeric character references and CDATA sections (taken
    // literally); anything else, a stray '&' included, is copied.
    static std::string deSOAPify(const std::string& text, bool isCDATA);

    // The content of the element named method + "Return", CDATA sections
    // kept whole; without one, a KyrL error document from the reply.
    static std::string getKyxL(const std::string& reply, const std::string& method);

    // The same decision in two steps: true with the raw content when the
    // reply holds a complete return element.
    static bool findReturnContent(const std::string& reply, const std::string& method, std::string& content);
    // The KyrL error document for a reply without a complete return element.
    static std::string replyErrorDocument(const std::string& reply);

    // A multipart/form-data upload request of one file.
    static std::string createFormDataUpload(const std::string& host, const std::string& path,
                                            const std::string& fileName, const std::string& fileContent,
                                            const std::string& boundary);

    // Sends the request over a new TCP connection and returns every byte
    // received until the service closes it (NUL bytes included). Failures
    // throw ErrorClass.
    static std::string sendSOAPMessage(const std::string& request, const std::string& host, unsigned int port);

    // The first IPv4 address of the host, in network byte order.
    static std::uint32_t ResolveName(const char* hostName);
};

#endif
