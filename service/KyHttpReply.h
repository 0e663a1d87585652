#ifndef KY_SERVICE_KYHTTPREPLY_H
#define KY_SERVICE_KYHTTPREPLY_H

#include <cstddef>
#include <string>

// The framing of a service's HTTP reply: the status line, header lines
// ended by CR LF or LF, then a body framed by Transfer-Encoding: chunked,
// by Content-Length, or by the end of the connection. Interim replies
// (status 1xx) before it are passed over.

// Watches a reply arrive piece by piece and tells when it is whole by its
// own framing, so that a server keeping the connection open is not waited
// for. A reply whose framing is broken counts as whole: reading it says why.
class HttpFraming {
public:
    // The bytes received so far; each call sees the earlier bytes unchanged
    // with more appended.
    bool whole(const std::string& bytes);
    // All the bytes the reply will hold, once its header names a
    // Content-Length; 0 before or without one.
    std::size_t announcedSize() const { return announced_; }

private:
    enum class Stage { head, counted, chunked, untilClosed, done };
    Stage stage_ = Stage::head;
    std::size_t headStart_ = 0;   // past the interim replies passed over
    std::size_t scanned_ = 0;     // where the next header line or chunk begins
    std::size_t announced_ = 0;
};

struct HttpReply {
    int status = 0;
    std::string reason;
    std::string body;   // without its transfer coding
};

// Reads a whole reply. The body is decoded in the reply's own storage,
// which the result takes over. Throws ErrorClass for bytes that are not an
// HTTP reply, a broken framing and a body cut short.
HttpReply readHttpReply(std::string bytes);

#endif
