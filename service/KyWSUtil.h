#ifndef KY_SERVICE_KYWSUTIL_H
#define KY_SERVICE_KYWSUTIL_H

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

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

    // One input of a request: its element's name and its text, sent in
    // a CDATA section.
    struct SoapInput {
        std::string name;
        const std::string& text;
    };
    // A request held as the pieces to send in order: views into the
    // inputs' texts and into the texts it owns. It must not outlive the
    // inputs it was built from.
    class SoapRequest {
    public:
        SoapRequest() = default;
        SoapRequest(SoapRequest&&) = default;
        SoapRequest(const SoapRequest&) = delete;
        SoapRequest& operator=(const SoapRequest&) = delete;

        void own(std::string text);
        void borrow(std::string_view text);
        const std::vector<std::string_view>& pieces() const { return pieces_; }
        std::size_t size() const { return size_; }
        // The whole request in one string.
        std::string joined() const;

    private:
        std::deque<std::string> owned_;   // a deque: views stay valid as it grows
        std::vector<std::string_view> pieces_;
        std::size_t size_ = 0;
    };
    // The request of createSOAPMessage with each input's text wrapped as
    // SOAPify with useCDATA wraps it, without a copy of any text.
    static SoapRequest createSOAPRequest(const std::string& host, const std::string& path, const std::string& method,
                                         const std::vector<SoapInput>& inputs, const std::string& action);

    // With useCDATA one CDATA section holding the text; each "]]>" inside
    // it is split across two sections so that it cannot end the first.
    // Without, '"', '<' and '>' become entity references.
    static std::string SOAPify(const std::string& text, bool useCDATA);

    // With isCDATA the contents of the CDATA sections from the first one
    // on, joined. Without, XML character data decoded in one pass: the five
    // entities, numeric character references and CDATA sections (taken
    // literally); comments are dropped; anything else, a stray '&'
    // included, is copied.
    static std::string deSOAPify(const std::string& text, bool isCDATA);
    // The character data in [begin, end) decoded as deSOAPify without
    // isCDATA does, into the text's own storage, which then holds only it.
    static void deSOAPifyInPlace(std::string& text, std::size_t begin, std::size_t end);

    // A multipart/form-data upload request of one file.
    static std::string createFormDataUpload(const std::string& host, const std::string& path,
                                            const std::string& fileName, const std::string& fileContent,
                                            const std::string& boundary);

    // Sends the request over a new TCP connection and returns the bytes
    // received (NUL bytes included): up to the end of the reply's HTTP
    // framing, or until the service closes the connection. A reply that
    // outgrows the memory available and other failures throw ErrorClass.
    static std::string sendSOAPMessage(const std::string& request, const std::string& host, unsigned int port);
    static std::string sendSOAPMessage(const SoapRequest& request, const std::string& host, unsigned int port);

    // The first IPv4 address of the host, in network byte order.
    static std::uint32_t ResolveName(const char* hostName);
};

#endif
