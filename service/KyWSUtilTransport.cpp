// The TCP side of WSUtil: one connection per request, closed on every path.
#include "service/KyWSUtil.h"

#include "foundation/KyAvailableMemory.h"
#include "foundation/KyErrorClass.h"
#include "service/KyHttpReply.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// Connecting gives up after this long; the reply itself is awaited as long
// as the service works on it, with keep-alive probes watching the peer.
const int kConnectSeconds = 30;
const int kKeepAliveIdleSeconds = 60;
const int kKeepAliveIntervalSeconds = 10;
const int kKeepAliveProbes = 5;

class SocketOwner {
public:
    explicit SocketOwner(int descriptor) : descriptor_(descriptor) {}
    ~SocketOwner()
    {
        if (descriptor_ >= 0)
            close(descriptor_);
    }
    SocketOwner(const SocketOwner&) = delete;
    SocketOwner& operator=(const SocketOwner&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

void setBlocking(int descriptor, bool blocking)
{
    int flags = fcntl(descriptor, F_GETFL, 0);
    if (flags >= 0)
        fcntl(descriptor, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK));
}

void switchOnKeepAlive(int descriptor)
{
    int on = 1;
    setsockopt(descriptor, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    setsockopt(descriptor, IPPROTO_TCP, TCP_KEEPIDLE, &kKeepAliveIdleSeconds, sizeof kKeepAliveIdleSeconds);
    setsockopt(descriptor, IPPROTO_TCP, TCP_KEEPINTVL, &kKeepAliveIntervalSeconds, sizeof kKeepAliveIntervalSeconds);
    setsockopt(descriptor, IPPROTO_TCP, TCP_KEEPCNT, &kKeepAliveProbes, sizeof kKeepAliveProbes);
}

// Waits until the socket is writable or the deadline passes; true when the
// connection was made.
bool awaitConnection(int descriptor, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd watched{descriptor, POLLOUT, 0};
        int ready = poll(&watched, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        int error = 0;
        socklen_t length = sizeof error;
        return getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
}

bool connectWithin(int descriptor, const sockaddr_in& address, int seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    setBlocking(descriptor, false);
    int outcome = connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    bool connected = outcome == 0 || ((errno == EINPROGRESS || errno == EINTR) && awaitConnection(descriptor, deadline));
    setBlocking(descriptor, true);
    return connected;
}

// The whole piece, continued after partial sends; MSG_NOSIGNAL keeps a
// peer that went away from ending the process with SIGPIPE. MSG_MORE holds
// a small piece back until the next one fills the packet.
void sendAll(int descriptor, std::string_view piece, bool more)
{
    int flags = MSG_NOSIGNAL | (more ? MSG_MORE : 0);
    std::size_t sent = 0;
    while (sent < piece.size()) {
        ssize_t now = ::send(descriptor, piece.data() + sent, piece.size() - sent, flags);
        if (now < 0 && errno == EINTR)
            continue;
        if (now <= 0)
            throw ErrorClass("send() sent a different number of bytes than expected");
        sent += static_cast<std::size_t>(now);
    }
}

// Room for the reply to grow to `size` bytes, within the memory available.
void reserveFor(std::string& reply, std::size_t size)
{
    if (size <= reply.capacity())
        return;
    if (!fitsInAvailableMemory(size, 1))
        throw ErrorClass("the service's reply of at least " + std::to_string(size)
                         + " bytes does not fit in the memory available");
    reply.reserve(size);
}

// The reply up to the end of its HTTP framing, or up to the end of the
// connection when it has none; bytes after a framed end are dropped. Room
// is made for the announced size at once, else by doubling, so that a
// large reply is neither copied often nor held twice.
std::string receiveReply(int descriptor)
{
    std::string reply;
    HttpFraming framing;
    std::vector<char> buffer(1 << 16);
    while (!framing.whole(reply)) {
        std::size_t announced = framing.announcedSize();
        reserveFor(reply, announced);
        ssize_t got = recv(descriptor, buffer.data(), buffer.size(), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw ErrorClass("socket error receiving data");
        if (got == 0)
            break;
        std::size_t kept = static_cast<std::size_t>(got);
        if (announced > reply.size())
            kept = std::min(kept, announced - reply.size());
        if (reply.size() + kept > reply.capacity())
            reserveFor(reply, std::max(reply.size() + kept, 2 * reply.capacity()));
        reply.append(buffer.data(), kept);
    }
    return reply;
}

// Connects to the service, sends the request by `sendRequest` and returns
// the reply; the connection is closed on every path.
template <typename SendRequest>
std::string exchange(const std::string& host, unsigned int port, SendRequest sendRequest)
{
    SocketOwner socketOwner(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    if (socketOwner.get() < 0)
        throw ErrorClass("failure creating socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port & 0xFFFF));
    address.sin_addr.s_addr = WSUtil::ResolveName(host.c_str());
    if (!connectWithin(socketOwner.get(), address, kConnectSeconds))
        throw ErrorClass("failure connecting with remote socket at address: " + host);
    switchOnKeepAlive(socketOwner.get());
    try {
        sendRequest(socketOwner.get());
    } catch (const ErrorClass&) {
        // A service may answer (a refusal, a fault) and close before it has
        // read the whole request: a reply that came says more than the
        // failed send.
        std::string early;
        try {
            early = receiveReply(socketOwner.get());
        } catch (const ErrorClass&) {
        }
        if (early.empty())
            throw;
        return early;
    }
    return receiveReply(socketOwner.get());
}

}  // namespace

std::uint32_t WSUtil::ResolveName(const char* hostName)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (hostName[0] == '\0' || getaddrinfo(hostName, nullptr, &hints, &found) != 0 || found == nullptr)
        throw ErrorClass(std::string("cannot resolve the domain name:  ") + hostName);
    std::uint32_t address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return address;
}

std::string WSUtil::sendSOAPMessage(const std::string& request, const std::string& host, unsigned int port)
{
    return exchange(host, port, [&](int descriptor) { sendAll(descriptor, request, false); });
}

std::string WSUtil::sendSOAPMessage(const SoapRequest& request, const std::string& host, unsigned int port)
{
    return exchange(host, port, [&](int descriptor) {
        const std::vector<std::string_view>& pieces = request.pieces();
        for (std::size_t i = 0; i < pieces.size(); ++i)
            sendAll(descriptor, pieces[i], i + 1 < pieces.size());
    });
}
