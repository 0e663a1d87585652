/*
 * Builds the HTTP/1.0 request texts of the remote client and decodes XML character data; no socket
 * is touched here. Both SOAP builders run through the template buildRequest and differ in their
 * sink: StringSink copies everything into one string, PiecesSink records views for a SoapRequest.
 * The body length goes into the header before the body exists, so the size callback and the append
 * callback must agree byte for byte. Decoding without CDATA mode is done within the text's own
 * storage, and deSOAPify runs that same pass on a copy.
 */
#include "service/KyWSUtil.h"

#include "foundation/KyXmlText.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string_view>

namespace {

const char* const kEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
const char* const kSchemaNamespace = "http://www.w3.org/2001/XMLSchema";
const char* const kSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
// The namespace of the service's methods; a service must declare the same.
const char* const kServiceNamespace = "http://www.kysolverservice.org/KySolverService";

// PiecesSink keeps views into the two CDATA markers, so they live at namespace scope and outlast
// the requests built from them.
const std::string kCdataOpen = "<![CDATA[";
const std::string kCdataClose = "]]>";
const std::string kCommentOpen = "<!--";
const std::string kCommentClose = "-->";

bool startsAt(const std::string& text, std::size_t at, std::string_view word)
{
    // The min keeps substr from throwing when `at` lies past the end; the view is then empty and
    // matches no marker.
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
        // Undoes the split made by appendCdata: "a]]]]><![CDATA[>b]]>" yields "a]]" from the first
        // section and ">b" from the second, together "a]]>b".
        std::size_t close = text.find(kCdataClose, pos);
        content.append(text, pos, close == std::string::npos ? std::string::npos : close - pos);
        // Sections are joined only when the next opening marker follows at once; even a line break
        // between them ends the content.
        if (close == std::string::npos || !startsAt(text, close + kCdataClose.size(), kCdataOpen))
            return content;
        pos = close + kCdataClose.size() + kCdataOpen.size();
    }
}

// Must give exactly the number of bytes appendCdata emits, since Content-Length is built from it.
// For "a]]>b" that is 9 + 5 + 3 = 17, plus 12 for one split, 29 in all.
std::size_t cdataSize(const std::string& text)
{
    std::size_t size = kCdataOpen.size() + text.size() + kCdataClose.size();
    // Stepping on by one finds the same markers as appendCdata, which steps by two, because "]]>"
    // cannot overlap itself.
    for (std::size_t close = text.find(kCdataClose); close != std::string::npos; close = text.find(kCdataClose, close + 1))
        size += kCdataClose.size() + kCdataOpen.size();
    return size;
}

// Where request text goes: one string, or the pieces of a SoapRequest.
struct StringSink {
    std::string& out;
    void reserve(std::size_t size) { out.reserve(size); }
    void own(const std::string& text) { out += text; }
    void borrow(std::string_view text) { out.append(text); }
};

// Text made on the fly is moved into the request, while borrowed text is stored as a view and must
// outlive it. There is no single buffer, so reserve has nothing to do.
struct PiecesSink {
    WSUtil::SoapRequest& request;
    void reserve(std::size_t) {}
    void own(std::string text) { request.own(std::move(text)); }
    void borrow(std::string_view text) { request.borrow(text); }
};

// One CDATA section holding the text; each "]]>" inside it is split across
// two sections.
template <typename Sink>
void appendCdata(Sink& sink, const std::string& text)
{
    // Static because PiecesSink keeps a view of it; a local string would be gone before the
    // request is sent.
    static const std::string split = kCdataClose + kCdataOpen;
    std::string_view view(text);
    sink.borrow(kCdataOpen);
    for (std::size_t pos = 0;;) {
        std::size_t close = view.find(kCdataClose, pos);
        if (close == std::string::npos) {
            sink.borrow(view.substr(pos));
            break;
        }
        // "]]" ends this section, ">" begins the next.
        sink.borrow(view.substr(pos, close + 2 - pos));
        sink.borrow(split);
        // Goes on at the ">", which has lost its brackets to the section before and so cannot
        // close the new one.
        pos = close + 2;
    }
    sink.borrow(kCdataClose);
}

// Holds references only, so it is made for the one buildRequest call and not kept.
struct RequestParts {
    const std::string& host;
    const std::string& path;
    const std::string& method;
    const std::string& action;
};

// The header, whose Content-Length is counted beforehand, then the
// envelope; each value is added by appendValue(sink, i).
template <typename Sink, typename NameOf, typename SizeOf, typename AppendValue>
void buildRequest(Sink& sink, const RequestParts& parts, std::size_t count, NameOf nameOf, SizeOf sizeOf,
                  AppendValue appendValue)
{
    const std::string envelopeOpen = "<SOAP-ENV:Envelope xmlns:SOAP-ENV=" + quoted(kEnvelopeNamespace) + " xmlns:xsd="
                                     + quoted(kSchemaNamespace) + " xmlns:xsi=" + quoted(kSchemaInstanceNamespace)
                                     + ">\n<SOAP-ENV:Body>\n<ns1:" + parts.method + " xmlns:ns1="
                                     + quoted(kServiceNamespace) + ">\n";
    const std::string envelopeClose = "</ns1:" + parts.method + ">\n</SOAP-ENV:Body>\n</SOAP-ENV:Envelope>\n\n";
    const std::string typed = " xsi:type=" + quoted("xsd:string") + ">";
    std::size_t bodySize = envelopeOpen.size() + envelopeClose.size();
    // The 5 stands for "<", "</" and ">" with its line feed; the ">" of the opening tag is already
    // in `typed`. A name of 4 bytes with a value of 10 gives 8 + 23 + 5 + 10 = 46. A change to the
    // tags written below must be matched here.
    for (std::size_t i = 0; i < count; ++i)
        bodySize += 2 * nameOf(i).size() + typed.size() + 5 + sizeOf(i);

    std::string header = "POST " + parts.path + " HTTP/1.0\r\n";
    header += "Content-Type: text/xml; charset=UTF-8\r\n";
    header += "Host: " + parts.host + "\r\n";
    header += "Connection: close\r\n";
    header += "Accept: application/soap+xml, application/dime, multipart/related, text/*\r\n";
    header += "Cache-Control: no-cache\r\n";
    header += "Pragma: no-cache\r\n";
    header += "SOAPAction: " + quoted(parts.action) + "\r\n";
    header += "Content-Length: " + std::to_string(bodySize) + "\r\n";
    // The empty line ends the header and is not part of Content-Length.
    header += "\r\n";

    // Header and body together are the exact final size, so a string sink allocates once.
    sink.reserve(header.size() + bodySize);
    sink.own(header + envelopeOpen);
    for (std::size_t i = 0; i < count; ++i) {
        sink.own("<" + nameOf(i) + typed);
        appendValue(sink, i);
        sink.own("</" + nameOf(i) + ">\n");
    }
    sink.own(envelopeClose);
}

}  // namespace

WSUtil::WSUtil() = default;

WSUtil::~WSUtil() = default;

std::string WSUtil::createSOAPMessage(int numInputs, const std::string& host, const std::string& path,
                                      const std::string& method, const std::string* values,
                                      const std::string* names, const std::string& action)
{
    std::string request;
    StringSink sink{request};
    // The values go in unchanged, so the caller must already have made them fit for XML, for
    // example with SOAPify. Both arrays need numInputs entries, and numInputs must not be
    // negative, as the cast would turn it into a huge count.
    buildRequest(
        sink, RequestParts{host, path, method, action}, static_cast<std::size_t>(numInputs),
        [&](std::size_t i) -> const std::string& { return names[i]; }, [&](std::size_t i) { return values[i].size(); },
        [&](StringSink& out, std::size_t i) { out.borrow(values[i]); });
    return request;
}

WSUtil::SoapRequest WSUtil::createSOAPRequest(const std::string& host, const std::string& path,
                                              const std::string& method, const std::vector<SoapInput>& inputs,
                                              const std::string& action)
{
    SoapRequest request;
    PiecesSink sink{request};
    // One input without "]]>" gives seven pieces: header with envelope start, opening tag, CDATA
    // marker, text, closing marker, closing tag and envelope end. An empty text gives six, because
    // borrow skips empty views.
    buildRequest(
        sink, RequestParts{host, path, method, action}, inputs.size(),
        [&](std::size_t i) -> const std::string& { return inputs[i].name; },
        [&](std::size_t i) { return cdataSize(inputs[i].text); },
        [&](PiecesSink& out, std::size_t i) { appendCdata(out, inputs[i].text); });
    return request;
}

void WSUtil::SoapRequest::own(std::string text)
{
    // Stored first and viewed afterwards: a view of the parameter would dangle on return. Short
    // strings keep their characters inside the string object, so the stored objects must not move
    // either.
    owned_.push_back(std::move(text));
    borrow(owned_.back());
}

void WSUtil::SoapRequest::borrow(std::string_view text)
{
    if (text.empty())
        return;
    // The view and the running total change together, which keeps size() equal to the bytes that
    // joined() returns.
    pieces_.push_back(text);
    size_ += text.size();
}

std::string WSUtil::SoapRequest::joined() const
{
    std::string request;
    request.reserve(size_);
    for (std::string_view piece : pieces_)
        request.append(piece);
    return request;
}

std::string WSUtil::SOAPify(const std::string& text, bool useCDATA)
{
    std::string out;
    // The two CDATA markers take 12 bytes, so a text without "]]>" fits in this one reservation.
    out.reserve(text.size() + 16);
    if (useCDATA) {
        StringSink sink{out};
        appendCdata(sink, text);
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
        // Without an opening marker the text is read from its start, up to the first closing
        // marker or the end.
        return joinedSections(text, open == std::string::npos ? 0 : open + kCdataOpen.size());
    }
    std::string out = text;
    deSOAPifyInPlace(out, 0, out.size());
    return out;
}

// Reads from `begin` but writes from 0, so what lies before `begin` is overwritten or cut off.
// With "x&lt;y", begin 1 and end 6, the text becomes "<y". It requires begin <= end <=
// text.size(); an empty range leaves an empty text.
void WSUtil::deSOAPifyInPlace(std::string& text, std::size_t begin, std::size_t end)
{
    // Every construct decodes to at most its own length, so the written
    // part never overtakes the part still to read.
    std::string_view view(text.data(), end);
    std::string reference;
    std::size_t written = 0;
    auto keep = [&](std::size_t from, std::size_t count) {
        // Source and target can overlap when little has been dropped so far, hence memmove and not
        // memcpy.
        std::memmove(&text[written], text.data() + from, count);
        written += count;
    };
    for (std::size_t pos = begin; pos < end;) {
        // When neither character is left, npos is cut down to `end` and the whole rest is kept in
        // one move.
        std::size_t special = std::min(view.find_first_of("&<", pos), end);
        keep(pos, special - pos);
        pos = special;
        if (pos == end)
            break;
        if (view.substr(pos, kCdataOpen.size()) == kCdataOpen) {
            std::size_t from = pos + kCdataOpen.size();
            // A section that is never closed runs to `end`; the second min then stops `pos` from
            // passing it.
            std::size_t close = std::min(view.find(kCdataClose, from), end);
            keep(from, close - from);
            pos = std::min(close + kCdataClose.size(), end);
            continue;
        }
        // A comment is no character data: left in, one before a document's
        // XML declaration would make the document unreadable.
        if (view.substr(pos, kCommentOpen.size()) == kCommentOpen) {
            // A comment that is never closed drops everything up to `end`.
            std::size_t close = std::min(view.find(kCommentClose, pos + kCommentOpen.size()), end);
            pos = std::min(close + kCommentClose.size(), end);
            continue;
        }
        reference.clear();
        std::size_t length = text[pos] == '&' ? appendXmlReference(reference, text.data() + pos, text.data() + end) : 0;
        // Length 0 covers both an '&' that starts no reference and a '<' that opens neither CDATA
        // nor a comment. Copying one character guarantees that the loop moves on.
        if (length == 0) {
            keep(pos, 1);
            ++pos;
            continue;
        }
        // The decoded character comes from a separate buffer, so memcpy cannot meet an overlap
        // here.
        std::memcpy(&text[written], reference.data(), reference.size());
        written += reference.size();
        pos += length;
    }
    text.resize(written);
}

// The boundary must not occur in the file's content, which is inserted as it stands. The body is
// put together first because the header states its size.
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
    // The CR LF after the content belongs to the delimiter that follows, not to the file.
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
