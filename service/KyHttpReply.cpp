#include "service/KyHttpReply.h"

#include "foundation/KyErrorClass.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

namespace {

const std::size_t npos = std::string::npos;
// A header, a chunk-size line or the trailers longer than this are refused.
const std::size_t kMaxHeadBytes = 1 << 20;
const std::size_t kMaxChunkLineBytes = 4096;
// Fifteen hex digits: a chunk size that cannot overflow when added to.
const std::size_t kMaxChunkSizeDigits = 15;

struct Head {
    int status = 0;
    std::string reason;
    bool chunked = false;
    bool counted = false;
    std::size_t length = 0;
};

// Moves `from` over whole lines and returns the position after the first
// blank one (LF or CR LF alone), or npos while it has not arrived; `from`
// then holds the start of the line still incomplete.
std::size_t afterBlankLine(const std::string& bytes, std::size_t& from)
{
    for (;;) {
        std::size_t lineFeed = bytes.find('\n', from);
        if (lineFeed == npos)
            return npos;
        bool blank = lineFeed == from || (lineFeed == from + 1 && bytes[from] == '\r');
        from = lineFeed + 1;
        if (blank)
            return from;
    }
}

std::string_view trimmed(std::string_view text)
{
    std::size_t begin = text.find_first_not_of(" \t\r");
    if (begin == npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t\r") + 1 - begin);
}

bool sameLetters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool allDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

[[noreturn]] void refuse(const std::string& what)
{
    throw ErrorClass("the service's reply " + what);
}

// "HTTP/d.d ddd reason": the status code and reason; 0 when the line is not
// a status line.
int readStatusLine(std::string_view line, std::string& reason)
{
    line = trimmed(line);
    if (line.size() < 12 || line.substr(0, 5) != "HTTP/" || !std::isdigit(static_cast<unsigned char>(line[5]))
        || line[6] != '.' || !std::isdigit(static_cast<unsigned char>(line[7])) || line[8] != ' '
        || !allDigits(line.substr(9, 3)) || (line.size() > 12 && line[12] != ' '))
        return 0;
    reason = std::string(trimmed(line.substr(12)));
    return (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
}

void readField(std::string_view line, Head& head)
{
    std::size_t colon = line.find(':');
    if (colon == npos || colon == 0)
        refuse("has a header line without a field name");
    std::string_view name = line.substr(0, colon);
    std::string_view value = trimmed(line.substr(colon + 1));
    if (sameLetters(name, "Content-Length")) {
        if (!allDigits(value))
            refuse("names a Content-Length that is not a number: " + std::string(value));
        // Leading zeros do not count towards the digits a size_t holds.
        std::string_view digits = value.substr(std::min(value.find_first_not_of('0'), value.size() - 1));
        if (digits.size() > 18)
            refuse("names a Content-Length that is not a number: " + std::string(value));
        std::size_t length = std::stoull(std::string(digits));
        if (head.counted && length != head.length)
            refuse("names two different Content-Lengths");
        head.counted = true;
        head.length = length;
    } else if (sameLetters(name, "Transfer-Encoding")) {
        if (sameLetters(value, "chunked"))
            head.chunked = true;
        else if (!sameLetters(value, "identity"))
            refuse("uses a transfer coding this client cannot read: " + std::string(value));
    }
}

// The status line and the fields of a head from `begin` to `end`; status 0
// when it does not begin with a status line.
Head readHead(const std::string& bytes, std::size_t begin, std::size_t end)
{
    Head head;
    std::size_t lineEnd = bytes.find('\n', begin);
    head.status = readStatusLine(std::string_view(bytes).substr(begin, lineEnd - begin), head.reason);
    if (head.status == 0)
        return head;
    for (std::size_t at = lineEnd + 1; at < end;) {
        std::size_t next = bytes.find('\n', at);
        std::string_view line = trimmed(std::string_view(bytes).substr(at, next - at));
        if (!line.empty())
            readField(line, head);
        at = next + 1;
    }
    return head;
}

bool withoutBody(int status)
{
    return status == 204 || status == 304;
}

// An interim reply (100 Continue and the like) comes before the final one.
bool interim(const Head& head)
{
    return head.status / 100 == 1;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

enum class ChunkStep { more, broken, data, last };

// What follows a chunk size: spaces, then nothing or extensions after ';'.
bool extensionsOnly(std::string_view rest)
{
    rest = trimmed(rest);
    if (rest.empty())
        return true;
    if (rest[0] != ';')
        return false;
    for (char c : rest)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            return false;
    return true;
}

// Reads the chunk whose size line begins at `at`. For data: its `begin` and
// `size`, and `at` past its data and line end. For the last chunk: `at`
// past the trailers.
ChunkStep nextChunk(const std::string& bytes, std::size_t& at, std::size_t& begin, std::size_t& size)
{
    std::size_t lineFeed = bytes.find('\n', at);
    if (lineFeed == npos)
        return bytes.size() - at > kMaxChunkLineBytes ? ChunkStep::broken : ChunkStep::more;
    std::size_t digits = 0;
    std::size_t significant = 0;   // from the first that is not 0
    size = 0;
    for (int value; at + digits < lineFeed && (value = hexValue(bytes[at + digits])) >= 0; ++digits) {
        size = size * 16 + static_cast<std::size_t>(value);
        significant += size != 0;
    }
    if (digits == 0 || significant > kMaxChunkSizeDigits
        || !extensionsOnly(std::string_view(bytes).substr(at + digits, lineFeed - at - digits)))
        return ChunkStep::broken;
    begin = lineFeed + 1;
    if (size == 0) {
        std::size_t trailers = begin;
        std::size_t end = afterBlankLine(bytes, trailers);
        if (end == npos)
            return trailers - begin > kMaxHeadBytes ? ChunkStep::broken : ChunkStep::more;
        at = end;
        return ChunkStep::last;
    }
    std::size_t dataEnd = begin + size;
    if (bytes.size() < dataEnd + 1 || (bytes[dataEnd] == '\r' && bytes.size() < dataEnd + 2))
        return ChunkStep::more;
    std::size_t lineEndLength = bytes[dataEnd] == '\n' ? 1 : bytes.compare(dataEnd, 2, "\r\n") == 0 ? 2 : 0;
    if (lineEndLength == 0)
        return ChunkStep::broken;
    at = dataEnd + lineEndLength;
    return ChunkStep::data;
}

// Joins the chunks' data in place at the body's start; the body is what
// follows `end`, the end of the head.
void decodeChunks(std::string& bytes, std::size_t end)
{
    std::size_t written = end;
    for (std::size_t at = end, begin = 0, size = 0;;) {
        ChunkStep step = nextChunk(bytes, at, begin, size);
        if (step == ChunkStep::more)
            refuse("ended before its last chunk");
        if (step == ChunkStep::broken)
            refuse("has a malformed chunked body");
        if (step == ChunkStep::last)
            break;
        std::memmove(&bytes[written], bytes.data() + begin, size);
        written += size;
    }
    bytes.resize(written);
}

}  // namespace

bool HttpFraming::whole(const std::string& bytes)
{
    while (stage_ == Stage::head) {
        std::size_t end = afterBlankLine(bytes, scanned_);
        if (end == npos) {
            if (scanned_ - headStart_ > kMaxHeadBytes || bytes.size() - scanned_ > kMaxHeadBytes)
                stage_ = Stage::done;
            return stage_ == Stage::done;
        }
        try {
            Head head = readHead(bytes, headStart_, end);
            if (interim(head))
                stage_ = Stage::head;
            else if (head.status == 0 || head.chunked)
                stage_ = head.status == 0 ? Stage::untilClosed : Stage::chunked;
            else if (head.counted || withoutBody(head.status))
                stage_ = Stage::counted;
            else
                stage_ = Stage::untilClosed;
            announced_ = stage_ == Stage::counted ? end + (withoutBody(head.status) ? 0 : head.length) : 0;
        } catch (const ErrorClass&) {
            stage_ = Stage::done;
        }
        scanned_ = headStart_ = end;
    }
    if (stage_ == Stage::counted && bytes.size() >= announced_)
        stage_ = Stage::done;
    for (std::size_t begin = 0, size = 0; stage_ == Stage::chunked;) {
        ChunkStep step = nextChunk(bytes, scanned_, begin, size);
        if (step == ChunkStep::more)
            break;
        if (step != ChunkStep::data)
            stage_ = Stage::done;
    }
    return stage_ == Stage::done;
}

HttpReply readHttpReply(std::string bytes)
{
    HttpReply reply;
    Head head;
    std::size_t end = 0;
    do {
        std::size_t begin = end;
        std::size_t scanned = begin;
        end = afterBlankLine(bytes, scanned);
        if (end == npos) {
            std::string reason;
            if (readStatusLine(std::string_view(bytes).substr(begin, bytes.find('\n', begin) - begin), reason) == 0)
                return reply;
            if (bytes.size() - begin > kMaxHeadBytes)
                refuse("has a header longer than " + std::to_string(kMaxHeadBytes) + " bytes");
            refuse("ended within its header");
        }
        head = readHead(bytes, begin, end);
    } while (interim(head));
    if (head.status == 0)
        return reply;
    reply.status = head.status;
    reply.reason = std::move(head.reason);
    if (withoutBody(head.status))
        bytes.resize(end);
    else if (head.chunked)
        decodeChunks(bytes, end);
    else if (head.counted && bytes.size() - end < head.length)
        refuse("ended after " + std::to_string(bytes.size() - end) + " of the " + std::to_string(head.length)
               + " body bytes its header announced");
    else if (head.counted)
        bytes.resize(end + head.length);
    bytes.erase(0, end);
    reply.body = std::move(bytes);
    return reply;
}
