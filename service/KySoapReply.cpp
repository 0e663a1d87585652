/*
 * Finds a method's answer in a SOAP reply by scanning the envelope's text in place, without
 * building a tree. nextTag yields one element tag at a time; closingTag and childNamed use it to
 * walk the nesting, and findSoapAnswer follows Envelope, Body and the first element in it down to
 * a range of offsets. soapAnswerOf unwraps the HTTP reply, runs that search and turns the range
 * into decoded text or an error document. Tags hold views into the scanned text, so that text must
 * stay alive and unchanged while they are used.
 */
#include "service/KySoapReply.h"

#include "service/KyErrorDocument.h"
#include "service/KyHttpReply.h"
#include "service/KyWSUtil.h"

#include <cstring>
#include <string_view>

namespace {

const std::size_t npos = std::string::npos;
const char* const kNoAnswer = "we had a problem contacting the server which we cannot figure out -- check address of server";
const char* const kFault = "There was a communication problem with server, SOAP error message: ";

// A default Tag, of kind none, stands for "not found" or "the text broke off"; its offsets are 0
// and must not be used as a position.
struct Tag {
    enum class Kind { start, end, empty, none };
    Kind kind = Kind::none;
    std::size_t begin = 0;   // its '<'
    std::size_t after = 0;   // past its '>'
    std::string_view name;   // local name, without a prefix
    std::string_view attributes;
};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Drops the prefix, which each service may choose freely: "soap:Body" and "Body" both give "Body".
std::string_view localName(std::string_view name)
{
    std::size_t colon = name.rfind(':');
    return colon == npos ? name : name.substr(colon + 1);
}

// Past the '>' of a tag whose name ends at `at`, passing over quoted
// attribute values; npos when the text ends first.
std::size_t tagClose(std::string_view text, std::size_t at)
{
    for (; at < text.size(); ++at) {
        if (text[at] == '>')
            return at + 1;
        // A '>' may stand inside a quoted value, as in <a b="x>y">, so the scan jumps to the
        // matching quote; the loop's own step then moves past it.
        if (text[at] == '"' || text[at] == '\'') {
            at = text.find(text[at], at + 1);
            if (at == npos)
                return npos;
        }
    }
    return npos;
}

// Past the end of a construct that is not an element tag (comment, CDATA
// section, processing instruction, declaration) starting at `at`, or npos.
std::size_t pastMarkup(std::string_view text, std::size_t at)
{
    struct Kind {
        std::string_view open;
        std::string_view close;
    };
    // The order matters: "<!" is also the beginning of the first two forms, and tried earlier it
    // would end a comment or CDATA section at the first '>' inside it.
    static const Kind kinds[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}, {"<!", ">"}};
    for (const Kind& kind : kinds) {
        if (text.substr(at, kind.open.size()) != kind.open)
            continue;
        std::size_t close = text.find(kind.close, at + kind.open.size());
        return close == npos ? npos : close + kind.close.size();
    }
    // An unchanged position tells nextTag that an element tag begins here.
    return at;
}

// The next element tag from `at` on, passing over text and other markup.
Tag nextTag(std::string_view text, std::size_t at)
{
    Tag tag;
    for (;;) {
        at = text.find('<', at);
        if (at == npos)
            return tag;
        std::size_t past = pastMarkup(text, at);
        if (past == npos)
            return tag;
        if (past == at)
            break;
        at = past;
    }
    bool closing = text.substr(at, 2) == "</";
    std::size_t nameBegin = at + (closing ? 2 : 1);
    std::size_t nameEnd = nameBegin;
    while (nameEnd < text.size() && !isSpace(text[nameEnd]) && text[nameEnd] != '/' && text[nameEnd] != '>')
        ++nameEnd;
    std::size_t after = tagClose(text, nameEnd);
    // An unfinished tag or one without a name ends the whole search as kind none; nothing behind
    // it is looked at.
    if (after == npos || nameEnd == nameBegin)
        return tag;
    // The character before '>' decides: for <a/> at 0, after is 4 and text[2] is '/'.
    bool empty = !closing && text[after - 2] == '/';
    tag.kind = closing ? Tag::Kind::end : empty ? Tag::Kind::empty : Tag::Kind::start;
    tag.begin = at;
    tag.after = after;
    tag.name = localName(text.substr(nameBegin, nameEnd - nameBegin));
    // Leaves out the closing '>' or "/>": in <a b="1"/> nameEnd is 2 and after is 10, so the 6
    // characters of b="1" with its leading space remain.
    tag.attributes = text.substr(nameEnd, after - nameEnd - (empty ? 2 : 1));
    return tag;
}

// The end tag that closes the element whose content starts at `at`.
Tag closingTag(std::string_view text, std::size_t at)
{
    // Only the nesting is counted, names are not compared. In the content <b></b></a>, <b> raises
    // depth to 1, </b> lowers it to 0, and </a> is met at depth 0 and returned. Empty elements
    // leave depth alone.
    for (std::size_t depth = 0;;) {
        Tag tag = nextTag(text, at);
        if (tag.kind == Tag::Kind::none || (tag.kind == Tag::Kind::end && depth == 0))
            return tag;
        if (tag.kind == Tag::Kind::start)
            ++depth;
        else if (tag.kind == Tag::Kind::end)
            --depth;
        at = tag.after;
    }
}

// The first child element named `name` of the element whose content starts
// at `at`; with an empty name, the first child element.
Tag childNamed(std::string_view text, std::size_t at, std::string_view name)
{
    for (;;) {
        Tag tag = nextTag(text, at);
        // Children are skipped whole below, so an end tag seen here is the parent's own and means
        // there is no such child.
        if (tag.kind == Tag::Kind::none || tag.kind == Tag::Kind::end)
            return Tag();
        if (name.empty() || tag.name == name)
            return tag;
        // Jumps over the child's entire content, so that a deeper element of the same name is not
        // taken for a child.
        if (tag.kind == Tag::Kind::start) {
            tag = closingTag(text, tag.after);
            if (tag.kind == Tag::Kind::none)
                return tag;
        }
        at = tag.after;
    }
}

// True when the attributes hold nil="true" (or "1") under any prefix.
bool markedNil(std::string_view attributes)
{
    for (std::size_t at = 0;;) {
        std::size_t equals = attributes.find('=', at);
        if (equals == npos)
            return false;
        // The name runs from the last white space to the '='. Without white space the search gives
        // npos, and npos + 1 wraps to 0, the start of the attributes.
        std::size_t nameBegin = attributes.find_last_of(" \t\r\n", equals);
        std::string_view name = attributes.substr(nameBegin + 1, equals - nameBegin - 1);
        std::size_t open = attributes.find_first_of("\"'", equals);
        if (open == npos)
            return false;
        std::size_t close = attributes.find(attributes[open], open + 1);
        if (close == npos)
            return false;
        std::string_view value = attributes.substr(open + 1, close - open - 1);
        if (localName(name) == "nil" && (value == "true" || value == "1"))
            return true;
        // Going on behind the closing quote keeps an '=' inside a value from being read as another
        // attribute.
        at = close + 1;
    }
}

// The content range of an element found as `tag`; false when it never ends.
bool contentOf(std::string_view text, const Tag& tag, SoapAnswer& found)
{
    // An empty element keeps this zero-length range. When the element never ends, end becomes 0
    // below, and the caller must discard the range.
    found.begin = found.end = tag.after;
    if (tag.kind == Tag::Kind::empty)
        return true;
    Tag close = closingTag(text, tag.after);
    found.end = close.begin;
    return close.kind == Tag::Kind::end;
}

// The text of a Fault: its faultstring (SOAP 1.1), else its Reason's Text
// (SOAP 1.2); none when it holds neither.
Tag faultText(std::string_view text, const Tag& fault)
{
    // <Fault/> has no content; searching from behind it would look at its siblings instead. The
    // test on Reason below serves the same purpose.
    if (fault.kind != Tag::Kind::start)
        return Tag();
    Tag faultString = childNamed(text, fault.after, "faultstring");
    if (faultString.kind != Tag::Kind::none)
        return faultString;
    Tag reason = childNamed(text, fault.after, "Reason");
    return reason.kind == Tag::Kind::start ? childNamed(text, reason.after, "Text") : Tag();
}

std::string statusText(int status, const std::string& reason)
{
    return "the service answered with HTTP status " + std::to_string(status) + (reason.empty() ? "" : " " + reason);
}

}  // namespace

// The result holds offsets into envelope, not views, so it stays usable when the string is moved
// elsewhere.
SoapAnswer findSoapAnswer(const std::string& envelope, const std::string& method)
{
    std::string_view text(envelope);
    SoapAnswer found;
    Tag root = nextTag(text, 0);
    if (root.kind != Tag::Kind::start || root.name != "Envelope")
        return found;
    Tag body = childNamed(text, root.after, "Body");
    if (body.kind != Tag::Kind::start)
        return found;
    Tag first = childNamed(text, body.after, "");
    if (first.kind == Tag::Kind::none)
        return found;
    if (first.name == "Fault") {
        Tag faultString = faultText(text, first);
        // A fault without readable text is still reported as a fault, with an empty range.
        if (faultString.kind == Tag::Kind::none || !contentOf(text, faultString, found))
            found.begin = found.end = 0;
        found.kind = SoapAnswer::Kind::fault;
        return found;
    }
    // The joined name is a temporary that lasts until the end of this statement; the Tag returned
    // views only the envelope, so nothing refers to it later.
    Tag answer = first.kind == Tag::Kind::start ? childNamed(text, first.after, method + "Return") : Tag();
    if (answer.kind == Tag::Kind::none || !contentOf(text, answer, found))
        return SoapAnswer();
    found.kind = SoapAnswer::Kind::answer;
    found.nil = markedNil(answer.attributes);
    return found;
}

bool soapAnswerOf(std::string reply, const std::string& method, std::string& answer)
{
    HttpReply http = readHttpReply(std::move(reply));
    SoapAnswer found = findSoapAnswer(http.body, method);
    // Looked at before the HTTP status, because SOAP 1.1 sends faults with status 500 and the
    // fault's own text says more than the status line.
    if (found.kind == SoapAnswer::Kind::fault) {
        answer = errorDocument(kFault + WSUtil::deSOAPify(http.body.substr(found.begin, found.end - found.begin), false));
        return false;
    }
    // Status 0, the value an HttpReply starts with, is let through like 200.
    if (http.status != 200 && http.status != 0) {
        answer = errorDocument(statusText(http.status, http.reason));
        return false;
    }
    if (found.kind == SoapAnswer::Kind::none) {
        answer = errorDocument(kNoAnswer);
        return false;
    }
    // The body is moved, not copied, and then cut down to the answer in place; found still fits
    // because the characters keep their offsets.
    answer = std::move(http.body);
    if (found.nil)
        answer.clear();
    else
        WSUtil::deSOAPifyInPlace(answer, found.begin, found.end);
    return true;
}
