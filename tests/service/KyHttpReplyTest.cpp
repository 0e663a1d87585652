// HTTP reply framing: when a reply is whole, and its body without the
// transfer coding.
#include "service/KyHttpReply.h"
#include "support/KyThrownText.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

// Ends with the blank line that closes the head, so a case can append its first chunk size
// directly.
const std::string kChunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";

// The reply is whole at its last byte and not one byte before, whatever
// follows it on a connection kept open.
TEST(HttpFraming, WholeAtTheEndOfItsFraming)
{
    struct Case {
        const char* name;
        std::string reply;
    };
    // In the case with both headers, a Content-Length of 1 would end the reply after the "2" of
    // the first chunk size. Expecting the full length pins that the chunked coding wins, and the
    // spelling "Chunked" that its name is matched without regard to case. The blank line of an
    // interim 1xx head must not end the reply either.
    const Case cases[] = {
        {"Content-Length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: keep-alive\r\n\r\nhello"},
        {"Content-Length 0", "HTTP/1.1 200 OK\r\ncontent-length: 0\r\n\r\n"},
        {"LF only", "HTTP/1.1 200 OK\nContent-Length: 2\n\nhi"},
        {"chunked", kChunkedHead + "5\r\nhello\r\n3;x=y\r\nabc\r\n0\r\n\r\n"},
        {"chunked with trailers", kChunkedHead + "1\r\nh\r\n0\r\nT: 1\r\nU: 2\r\n\r\n"},
        {"chunked over Content-Length", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nTransfer-Encoding: Chunked\r\n\r\n"
                                        "2\r\nab\r\n0\r\n\r\n"},
        {"no body by status", "HTTP/1.1 204 No Content\r\n\r\n"},
        {"after interim replies", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 102 Processing\r\nX: 1\r\n\r\n"
                                  "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each piece size gets a new HttpFraming because the object keeps what it learned between
        // calls. Single bytes reveal an answer given one byte early; the full size stands for a
        // reply that arrives in one read.
        for (std::size_t piece : {std::size_t(1), std::size_t(3), c.reply.size()}) {
            HttpFraming framing;
            std::string bytes;
            std::size_t wholeAt = 0;
            // whole() is given everything received so far, not just the newest piece. The loop
            // stops at the first true answer, so wholeAt is the earliest length accepted, or 0 if
            // there was none. substr shortens the last piece to what is left.
            for (std::size_t at = 0; at < c.reply.size() && wholeAt == 0; at += piece) {
                bytes += c.reply.substr(at, piece);
                if (framing.whole(bytes))
                    wholeAt = bytes.size();
            }
            EXPECT_EQ(wholeAt, c.reply.size()) << "in pieces of " << piece;
        }
    }
}

// Replies without framing run until the connection ends.
TEST(HttpFraming, UnframedRepliesAreNeverWhole)
{
    // The first reply has a finished head but nothing that tells the length of its body. The last
    // has a status line but no blank line, so its head is still open.
    const std::string replies[] = {"HTTP/1.0 200 OK\r\n\r\nbody", "not http\r\n\r\nbody", "", "HTTP/1.1 200 OK\r\n"};
    for (const std::string& reply : replies) {
        SCOPED_TRACE(reply);
        HttpFraming framing;
        EXPECT_FALSE(framing.whole(reply));
    }
}

TEST(HttpFraming, AnnouncedSize)
{
    HttpFraming framing;
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n";
    // Before whole() has seen a head the size is 0. Afterwards it counts head and body together,
    // head.size() + 1000 here, although just two body bytes have arrived.
    EXPECT_EQ(framing.announcedSize(), 0u);
    EXPECT_FALSE(framing.whole(head + "ab"));
    EXPECT_EQ(framing.announcedSize(), head.size() + 1000);
}

TEST(HttpReply, BodiesWithoutTheirCoding)
{
    struct Case {
        const char* name;
        std::string reply;
        int status;
        std::string reason;
        std::string body;
    };
    // Chunk sizes are hexadecimal: "A" takes ten bytes and "B" eleven, "0123456789X". Sizes padded
    // with zeros to twenty digits or more still mean 3 or 2, so the digit count cannot serve as
    // the overflow test. Text that does not begin with a status line yields status 0 and empty
    // strings, not an exception. Strings holding a NUL are built with a length because conversion
    // from a literal would stop there.
    const Case cases[] = {
        {"counted, extra bytes dropped", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabcdef", 200, "OK", "abc"},
        {"until the end", "HTTP/1.0 500 Server Error\r\nX: y\r\n\r\nab\r\n\r\ncd", 500, "Server Error", "ab\r\n\r\ncd"},
        {"chunks joined", kChunkedHead + "3\r\nabc\r\nA\r\n0123456789\r\n0\r\n\r\n", 200, "OK", "abc0123456789"},
        {"upper-case size, extensions, trailers", kChunkedHead + "B ; a=\"b\"\r\n0123456789X\r\n0;z\r\nT: v\r\n\r\n", 200,
         "OK", "0123456789X"},
        {"LF after chunks", kChunkedHead + "2\nab\n0\n\n", 200, "OK", "ab"},
        {"NUL bytes kept", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n" + std::string("a\0b", 3), 200, "OK",
         std::string("a\0b", 3)},
        {"after an interim reply", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\nok",
         201, "Created", "ok"},
        {"sizes with leading zeros", kChunkedHead + "00000000000000000003\r\nabc\r\n0000000000000000000000\r\n\r\n", 200,
         "OK", "abc"},
        {"Content-Length with leading zeros", "HTTP/1.1 200 OK\r\nContent-Length: 0000000000000000000002\r\n\r\nabc",
         200, "OK", "ab"},
        {"status line without reason", "HTTP/1.1 200\r\nContent-Length: 1\r\n\r\nx", 200, "", "x"},
        {"not HTTP", "<html>hello</html>", 0, "", ""},
        {"blank first line", "\r\nHTTP/1.1 200 OK\r\n\r\n", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpReply reply = readHttpReply(c.reply);
        EXPECT_EQ(std::tie(reply.status, reply.reason, reply.body), std::tie(c.status, c.reason, c.body));
    }
}

TEST(HttpReply, MalformedChunksAreRefused)
{
    const std::string malformed = "the service's reply has a malformed chunked body";
    const std::string cutShort = "the service's reply ended before its last chunk";
    struct Case {
        std::string chunks;
        std::string failure;
    };
    // Malformed texts are wrong whatever comes next; cut-short ones are the start of a possible
    // reply. Fourteen f digits still pass as a size and wait for data, while sixteen digits, 2^60,
    // are refused. The 5000 blanks reach no line end and are refused too, so a size line cannot
    // grow without bound.
    const Case cases[] = {
        {"x\r\nabc\r\n0\r\n\r\n", malformed},
        {"\r\nabc\r\n0\r\n\r\n", malformed},
        {"-3\r\nabc\r\n0\r\n\r\n", malformed},
        {"3x\r\nabc\r\n0\r\n\r\n", malformed},
        {"1000000000000000\r\nabc\r\n0\r\n\r\n", malformed},
        {"3\r\nabcd\r\n0\r\n\r\n", malformed},
        {"3\r\nabc", cutShort},
        {"3\r\nabc\r\n", cutShort},
        {"3\r\nabc\r\n0\r\n", cutShort},
        {"3\r\nabc\r\n0\r\nT: 1\r\n", cutShort},
        {"ffffffffffffff\r\nabc", cutShort},
        {"3" + std::string(5000, ' '), malformed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunks.substr(0, 30));
        EXPECT_EQ(thrownText([&] { readHttpReply(kChunkedHead + c.chunks); }), c.failure);
        HttpFraming framing;
        // A malformed body counts as whole because more bytes cannot mend it: a reader stops
        // waiting and gets the failure from readHttpReply. A cut-short body stays open.
        EXPECT_EQ(framing.whole(kChunkedHead + c.chunks), c.failure == malformed);
    }
}

TEST(HttpReply, HeadersThatCannotBeRead)
{
    struct Case {
        std::string head;
        std::string failure;
    };
    // The row of nines exceeds 2^64 - 1 and is refused instead of wrapping round. Blanks before a
    // value are dropped, so three blanks give the same message as no value. A list of codings is
    // refused as a whole, even when it ends in chunked.
    const Case cases[] = {
        {"Content-Length: 12x", "the service's reply names a Content-Length that is not a number: 12x"},
        {"Content-Length:", "the service's reply names a Content-Length that is not a number: "},
        {"Content-Length:   ", "the service's reply names a Content-Length that is not a number: "},
        {"Content-Length: 99999999999999999999", "the service's reply names a Content-Length that is not a number: 99999999999999999999"},
        {"Content-Length: 1\r\nContent-Length: 2", "the service's reply names two different Content-Lengths"},
        {"Transfer-Encoding: gzip, chunked", "the service's reply uses a transfer coding this client cannot read: gzip, chunked"},
        {"no colon here", "the service's reply has a header line without a field name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        std::string reply = "HTTP/1.1 200 OK\r\n" + c.head + "\r\n\r\nbody";
        EXPECT_EQ(thrownText([&] { readHttpReply(reply); }), c.failure);
        HttpFraming framing;
        // As with malformed chunks, an unreadable head ends the wait; whole() itself does not
        // throw.
        EXPECT_TRUE(framing.whole(reply));
    }
}

}  // namespace
