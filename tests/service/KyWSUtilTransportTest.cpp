// The HTTP transport against raw socket peers on 127.0.0.1.
#include "service/KyWSUtil.h"
#include "support/KyRawPeer.h"
#include "support/KyThrownText.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <pthread.h>
#include <signal.h>
#include <sys/time.h>

#include <string>

namespace {

const char* const kRequest = "POST /ky HTTP/1.0\r\nContent-Length: 4\r\n\r\nbody";

// A reply of n bytes that cycles through every byte value, NUL included.
std::string everyByte(std::size_t n)
{
    std::string bytes;
    for (std::size_t i = 0; i < n; ++i)
        bytes += static_cast<char>(i % 256);
    return bytes;
}

int openDescriptors()
{
    int count = 0;
    DIR* folder = opendir("/proc/self/fd");
    while (readdir(folder) != nullptr)
        ++count;
    closedir(folder);
    return count;
}

TEST(Transport, RequestArrivesWholeAndReplyComesBackWhole)
{
    const std::string reply = RawPeer::httpReply(std::string(5000, 'r'));
    RawPeer peer(RawPeer::answering(reply));
    std::string body(3'000'000, 'q');
    std::string request = "POST /ky HTTP/1.0\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    EXPECT_EQ(WSUtil::sendSOAPMessage(request, "127.0.0.1", peer.port()), reply);
    ASSERT_EQ(peer.requests().size(), 1u);
    EXPECT_EQ(peer.requests()[0], request);
}

// A request in pieces arrives as the one string they join to.
TEST(Transport, RequestInPiecesArrivesWhole)
{
    const std::string reply = RawPeer::httpReply("ok");
    RawPeer peer(RawPeer::answering(reply));
    const std::string instance(3'000'000, 'i');
    const std::string options = "<kyol>]]></kyol>";
    WSUtil::SoapRequest request =
        WSUtil::createSOAPRequest("127.0.0.1", "/ky", "solve", {{"kyil", instance}, {"kyol", options}}, "A#solve");
    EXPECT_EQ(WSUtil::sendSOAPMessage(request, "127.0.0.1", peer.port()), reply);
    ASSERT_EQ(peer.requests().size(), 1u);
    EXPECT_EQ(peer.requests()[0], request.joined());
}

// Replies that arrive in odd ways still come back byte for byte.
TEST(Transport, RepliesInPiecesAndWithNulBytes)
{
    struct Case {
        const char* name;
        std::string reply;
        std::size_t piece;
    };
    const Case cases[] = {
        {"small pieces with pauses", RawPeer::httpReply(std::string(5000, 'p')), 97},
        {"every byte value", everyByte(70000), 70000},
        {"NUL bytes in pieces", everyByte(3000), 1023},
        {"one byte", "x", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawPeer peer(RawPeer::inPieces(c.reply, c.piece, std::chrono::milliseconds(2)));
        std::string received = WSUtil::sendSOAPMessage(kRequest, "127.0.0.1", peer.port());
        EXPECT_EQ(received.size(), c.reply.size());
        EXPECT_EQ(received, c.reply);
    }
}

void onAlarm(int) {}

// Signals arriving every millisecond interrupt the sending and the waiting
// for the reply; the call goes on where it was and loses nothing.
TEST(Transport, InterruptedCallsGoOn)
{
    const std::string reply = RawPeer::httpReply(everyByte(20000));
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    // The peer's thread inherits the blocked alarm, so only this one gets it.
    pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
    RawPeer peer(RawPeer::inPieces(reply, 500, std::chrono::milliseconds(3)));
    struct sigaction action {};
    action.sa_handler = onAlarm;  // no SA_RESTART: blocked calls end with EINTR
    struct sigaction previous {};
    sigaction(SIGALRM, &action, &previous);
    itimerval every{{0, 1000}, {0, 1000}};
    itimerval stopped{};
    std::string body(24'000'000, 'b');
    std::string request = "POST /ky HTTP/1.0\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    pthread_sigmask(SIG_UNBLOCK, &alarm, nullptr);
    setitimer(ITIMER_REAL, &every, nullptr);
    std::string received;
    std::string failure = thrownText([&] { received = WSUtil::sendSOAPMessage(request, "127.0.0.1", peer.port()); });
    setitimer(ITIMER_REAL, &stopped, nullptr);
    sigaction(SIGALRM, &previous, nullptr);
    EXPECT_EQ(failure, "(nothing thrown)");
    EXPECT_EQ(received, reply);
    ASSERT_EQ(peer.requests().size(), 1u);
    EXPECT_EQ(peer.requests()[0], request);
}

TEST(Transport, PeerThatClosesWithoutAnswerGivesAnEmptyReply)
{
    RawPeer peer(RawPeer::closingSilently);
    EXPECT_EQ(WSUtil::sendSOAPMessage(kRequest, "127.0.0.1", peer.port()), "");
}

// A reset while the request is still going out ends the call with a
// failure, not the process with SIGPIPE.
TEST(Transport, PeerThatResetsTheConnection)
{
    const std::string sendFailure = "send() sent a different number of bytes than expected";
    const std::string receiveFailure = "socket error receiving data";
    std::string large(16'000'000, 'x');
    // A reset that comes before the connection is seen made is a failed
    // connection.
    const std::string connectFailure = "failure connecting with remote socket at address: 127.0.0.1";
    RawPeer atOnce(RawPeer::resetting, false);
    std::string failure = thrownText([&] { WSUtil::sendSOAPMessage(large, "127.0.0.1", atOnce.port()); });
    EXPECT_TRUE(failure == sendFailure || failure == receiveFailure || failure == connectFailure) << failure;

    RawPeer endingFirst(RawPeer::endingMidRequest, false);
    failure = thrownText([&] { WSUtil::sendSOAPMessage(large, "127.0.0.1", endingFirst.port()); });
    EXPECT_TRUE(failure == sendFailure || failure == receiveFailure) << failure;

    RawPeer afterReading(RawPeer::resetting);
    EXPECT_EQ(thrownText([&] { WSUtil::sendSOAPMessage(kRequest, "127.0.0.1", afterReading.port()); }),
              receiveFailure);
}

// A service that answers before it has read the request (a refusal of its
// size, a fault) and then closes: its answer comes back, not the failure
// of the send it cut short.
TEST(Transport, AnAnswerBeforeTheWholeRequestIsKept)
{
    const std::string refusal = RawPeer::soapFault("the instance is too large");
    RawPeer refusing(RawPeer::answering(refusal), false);
    EXPECT_EQ(WSUtil::sendSOAPMessage(std::string(16'000'000, 'x'), "127.0.0.1", refusing.port()), refusal);
}

TEST(Transport, ConnectionAndNameFailures)
{
    RefusingPort refusing;
    struct Case {
        std::string host;
        unsigned int port;
        std::string failure;
    };
    const Case cases[] = {
        {"127.0.0.1", static_cast<unsigned int>(refusing.port()),
         "failure connecting with remote socket at address: 127.0.0.1"},
        {"localhost", static_cast<unsigned int>(refusing.port()),
         "failure connecting with remote socket at address: localhost"},
        {"no-such-host.invalid", 80, "cannot resolve the domain name:  no-such-host.invalid"},
        {"", 80, "cannot resolve the domain name:  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(thrownText([&] { WSUtil::sendSOAPMessage(kRequest, c.host, c.port); }), c.failure);
    }
    EXPECT_EQ(thrownText([] { WSUtil::ResolveName("no-such-host.invalid"); }),
              "cannot resolve the domain name:  no-such-host.invalid");
    EXPECT_EQ(WSUtil::ResolveName("127.0.0.1"), htonl(INADDR_LOOPBACK));
}

// The socket is closed on every road out of a call.
TEST(Transport, NoDescriptorIsLeftOpen)
{
    int before = openDescriptors();
    {
        RefusingPort refusing;
        RawPeer resetting(RawPeer::resetting);
        RawPeer silent(RawPeer::closingSilently);
        for (int i = 0; i < 100; ++i) {
            int port = i % 3 == 0 ? refusing.port() : i % 3 == 1 ? resetting.port() : silent.port();
            try {
                WSUtil::sendSOAPMessage(kRequest, "127.0.0.1", static_cast<unsigned int>(port));
            } catch (const ErrorClass&) {
            }
        }
        for (int i = 0; i < 3; ++i)
            thrownText([] { WSUtil::sendSOAPMessage(kRequest, "no-such-host.invalid", 80); });
    }
    EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
