#include "service/KyWSUtil.h"

#include "foundation/KyXmlText.h"
#include "service/KySolverService.h"

#include <algorithm>
#include <iostream>
#include <string_view>

namespace {

const char* const kEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
const char* const kSchemaNamespace = "http://www.w3.org/2001/XMLSchema";
const char* const kSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
// The namespace of the service's methods; a service must declare the same.
const char* const kServiceNamespace = "http://www.kysolverservice.org/KySolverService";

const std::string kCdataOpen = "<![CDATA[";
const std::string kCdataClose = "]]>";

bool startsAt(const std::string& text, std::size_t at, std::string_view word)
{
    return std::string_view(text).substr(std::min(at, text.size())).substr(0, word.size()) == word;
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// The contents of consecutive CDATA sections beginning at `pos` (just after
// an opening marker), joined; a missing closing marker takes the rest.
std::string joinedSections(const std::string& text, std::size_t pos)
{
    std::string content;
    for (;;) {
        std::size_t close = text.find(kCdataClose, pos);
        content.append(text, pos, close == std::string::npos ? std::string::npos : close - pos);
        if (close == std::string::npos || !startsAt(text, close + kCdataClose.size(), kCdataOpen))
            return content;
        pos = close + kCdataClose.size() + kCdataOpen.size();
    }
}

// Where the return element's content ends (at its "</"), passing over
// CDATA sections; npos when the reply ends first.
std::size_t contentEnd(const std::string& reply, std::size_t pos)
{
    for (;;) {
        std::size_t open = reply.find('<', pos);
        if (open == std::string::npos)
            return std::string::npos;
        if (startsAt(reply, open, "</"))
            return open;
        if (!startsAt(reply, open, kCdataOpen)) {
            pos = open + 1;
            continue;
        }
        std::size_t close = reply.find(kCdataClose, open + kCdataOpen.size());
        if (close == std::string::npos)
            return std::string::npos;
        pos = close + kCdataClose.size();
    }
}

}  // namespace

WSUtil::WSUtil() = default;

WSUtil::~WSUtil() = default;

std::string WSUtil::createSOAPMessage(int numInputs, const std::string& host, const std::string& path,
                                      const std::string& method, const std::string* values,
                                      const std::string* names, const std::string& action)
{
    std::size_t valueBytes = 0;
    for (int i = 0; i < numInputs; ++i)
        valueBytes += values[i].size() + 2 * names[i].size() + 40;
    std::string body;
    body.reserve(valueBytes + 512);
    body += "<SOAP-ENV:Envelope xmlns:SOAP-ENV=" + quoted(kEnvelopeNamespace) + " xmlns:xsd=" + quoted(kSchemaNamespace)
            + " xmlns:xsi=" + quoted(kSchemaInstanceNamespace) + ">\n";
    body += "<SOAP-ENV:Body>\n";
    body += "<ns1:" + method + " xmlns:ns1=" + quoted(kServiceNamespace) + ">\n";
    for (int i = 0; i < numInputs; ++i) {
        body += "<" + names[i] + " xsi:type=" + quoted("xsd:string") + ">";
        body += values[i];
        body += "</" + names[i] + ">\n";
    }
    body += "</ns1:" + method + ">\n";
    body += "</SOAP-ENV:Body>\n";
    body += "</SOAP-ENV:Envelope>\n";
    body += "\n";

    std::string request;
    request.reserve(body.size() + 512);
    request += "POST " + path + " HTTP/1.0\r\n";
    request += "Content-Type: text/xml; charset=UTF-8\r\n";
    request += "Host: " + host + "\r\n";
    request += "Connection: close\r\n";
    request += "Accept: application/soap+xml, application/dime, multipart/related, text/*\r\n";
    request += "Cache-Control: no-cache\r\n";
    request += "Pragma: no-cache\r\n";
    request += "SOAPAction: " + quoted(action) + "\r\n";
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    request += "\r\n";
    request += body;
    return request;
}

std::string WSUtil::SOAPify(const std::string& text, bool useCDATA)
{
    std::string out;
    out.reserve(text.size() + 16);
    if (useCDATA) {
        out += kCdataOpen;
        for (std::size_t pos = 0;;) {
            std::size_t close = text.find(kCdataClose, pos);
            if (close == std::string::npos) {
                out.append(text, pos, std::string::npos);
                break;
            }
            // "]]" ends this section, ">" begins the next.
            out.append(text, pos, close + 2 - pos);
            out += kCdataClose + kCdataOpen;
            pos = close + 2;
        }
        out += kCdataClose;
        return out;
    }
    for (char c : text) {
        if (c == '"')
            out += "&quot;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

std::string WSUtil::deSOAPify(const std::string& text, bool isCDATA)
{
    if (isCDATA) {
        std::size_t open = text.find(kCdataOpen);
        return joinedSections(text, open == std::string::npos ? 0 : open + kCdataOpen.size());
    }
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t special = text.find_first_of("&<", pos);
        out.append(text, pos, special == std::string::npos ? std::string::npos : special - pos);
        if (special == std::string::npos)
            break;
        pos = special;
        if (startsAt(text, pos, kCdataOpen)) {
            std::size_t begin = pos + kCdataOpen.size();
            std::size_t close = text.find(kCdataClose, begin);
            out.append(text, begin, close == std::string::npos ? std::string::npos : close - begin);
            pos = close == std::string::npos ? text.size() : close + kCdataClose.size();
            continue;
        }
        std::size_t length = text[pos] == '&' ? appendXmlReference(out, text.data() + pos, text.data() + text.size()) : 0;
        if (length == 0) {
            out += text[pos];
            length = 1;
        }
        pos += length;
    }
    return out;
}

bool WSUtil::findReturnContent(const std::string& reply, const std::string& method, std::string& content)
{
    std::size_t match = reply.find(method + "Return", 1);
    if (match == std::string::npos)
        return false;
    std::size_t tagEnd = reply.find('>', match);
    if (tagEnd == std::string::npos)
        return false;
    if (reply[tagEnd - 1] == '/') {
        content.clear();
        return true;
    }
    std::size_t end = contentEnd(reply, tagEnd + 1);
    if (end == std::string::npos)
        return false;
    content = reply.substr(tagEnd + 1, end - tagEnd - 1);
    return true;
}

std::string WSUtil::replyErrorDocument(const std::string& reply)
{
    const std::string faultTag = "<faultstring>";
    std::size_t fault = reply.find(faultTag, 1);
    if (fault == std::string::npos)
        return errorDocument("we had a problem contacting the server which we cannot figure out -- check address of server");
    std::size_t begin = fault + faultTag.size();
    std::size_t end = reply.find("</faultstring>", begin);
    std::string faultText = reply.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    return errorDocument("There was a communication problem with server, SOAP error message: "
                           + deSOAPify(faultText, false));
}

std::string WSUtil::getKyxL(const std::string& reply, const std::string& method)
{
    std::string content;
    return findReturnContent(reply, method, content) ? content : replyErrorDocument(reply);
}

std::string WSUtil::createFormDataUpload(const std::string& host, const std::string& path,
                                         const std::string& fileName, const std::string& fileContent,
                                         const std::string& boundary)
{
    std::cout << "Solver address = " << host << "\n";
    std::cout << "postURI = " << path << "\n";
    std::string body = "--" + boundary + "\r\n";
    body += "Content-Disposition: form-data; name=" + quoted("myfile") + "; filename=" + quoted(fileName) + "\r\n";
    body += "Content-Type: text/plain\r\n";
    body += "\r\n";
    body += fileContent + "\r\n";
    body += "--" + boundary + "--\r\n";

    std::string request = "POST " + path + " HTTP/1.0\r\n";
    request += "Host: " + host + "\r\n";
    request += "Content-Type: multipart/form-data; boundary=" + boundary + "\r\n";
    request += "Connection: keep-alive\r\n";
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    request += "\r\n";
    return request + body;
}
