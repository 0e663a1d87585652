#ifndef KY_TESTS_KYRAWPEER_H
#define KY_TESTS_KYRAWPEER_H

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A TCP service on 127.0.0.1, on a port the system picks, answering each
// connection by a behaviour of the test's choice. It serves on a thread of
// its own until it is destroyed, and stops by itself after a minute.
class RawPeer {
public:
    // Gets the connected socket and the request read from it (empty when
    // the peer was made not to read); the socket is closed afterwards.
    using Behaviour = std::function<void(int socket, const std::string& request)>;

    explicit RawPeer(Behaviour behaviour, bool readsRequest = true)
        : behaviour_(std::move(behaviour)), readsRequest_(readsRequest)
    {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopback(0);
        socklen_t length = sizeof address;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 64);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        server_ = std::thread([this] { serve(); });
    }

    ~RawPeer()
    {
        stop_ = true;
        server_.join();
        close(listener_);
    }

    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    int port() const { return port_; }
    std::string location(const std::string& path = "/ky") const
    {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    std::vector<std::string> requests() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

    static sockaddr_in loopback(int port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    // Behaviours.
    static void sendAll(int socket, const std::string& bytes)
    {
        for (std::size_t sent = 0; sent < bytes.size();) {
            ssize_t now = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (now <= 0)
                return;
            sent += static_cast<std::size_t>(now);
        }
    }

    static Behaviour answering(const std::string& reply)
    {
        return [reply](int socket, const std::string&) { sendAll(socket, reply); };
    }

    static Behaviour inPieces(const std::string& reply, std::size_t piece, std::chrono::milliseconds pause)
    {
        return [=](int socket, const std::string&) {
            for (std::size_t at = 0; at < reply.size(); at += piece) {
                sendAll(socket, reply.substr(at, piece));
                std::this_thread::sleep_for(pause);
            }
        };
    }

    static void closingSilently(int, const std::string&) {}

    // Closes with a reset instead of an orderly end.
    static void resetting(int socket, const std::string&)
    {
        linger abort{1, 0};
        setsockopt(socket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }

    // Ends its side first while the request is still coming, then drops
    // the rest with a reset: the client's next send meets a broken pipe.
    static void endingMidRequest(int socket, const std::string&)
    {
        char buffer[65536];
        recv(socket, buffer, sizeof buffer, 0);
        shutdown(socket, SHUT_WR);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }

    // An HTTP reply carrying a SOAP body.
    static std::string httpReply(const std::string& body)
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: "
               + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

    // A SOAP envelope whose body holds the element text.
    static std::string envelope(const std::string& bodyElement)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope "
               "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
               + bodyElement + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    }

    // The envelope of the method's answer: its return element holds the content.
    static std::string answerEnvelope(const std::string& method, const std::string& content)
    {
        return envelope("<ns1:" + method + "Response xmlns:ns1=\"urn:test\"><" + method
                        + "Return xsi:type=\"xsd:string\">" + content + "</" + method + "Return></ns1:" + method
                        + "Response>");
    }

    // A SOAP reply whose return element for the method holds the content.
    static std::string soapReply(const std::string& method, const std::string& content)
    {
        return httpReply(answerEnvelope(method, content));
    }

    // A SOAP fault with the faultstring, under status 500.
    static std::string soapFault(const std::string& faultString)
    {
        std::string body = envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>" + faultString
                                    + "</faultstring></SOAP-ENV:Fault>");
        return "HTTP/1.1 500 Internal Server Error\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: "
               + std::to_string(body.size()) + "\r\n\r\n" + body;
    }

private:
    void serve()
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!stop_ && std::chrono::steady_clock::now() < deadline) {
            pollfd watched{listener_, POLLIN, 0};
            if (poll(&watched, 1, 20) <= 0)
                continue;
            int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0)
                continue;
            std::string request = readsRequest_ ? readRequest(connection) : std::string();
            {
                std::lock_guard<std::mutex> lock(mutex_);
                requests_.push_back(request);
            }
            behaviour_(connection, request);
            close(connection);
        }
    }

    // Header lines, then as many body bytes as Content-Length names; gives
    // up after a few seconds of silence.
    static std::string readRequest(int connection)
    {
        std::string request;
        char buffer[65536];
        for (;;) {
            std::size_t headerEnd = request.find("\r\n\r\n");
            if (headerEnd != std::string::npos && request.size() >= headerEnd + 4 + bodyLength(request))
                return request;
            pollfd watched{connection, POLLIN, 0};
            if (poll(&watched, 1, 5000) <= 0)
                return request;
            ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0)
                return request;
            request.append(buffer, static_cast<std::size_t>(got));
        }
    }

    static std::size_t bodyLength(const std::string& request)
    {
        std::size_t field = request.find("Content-Length: ");
        return field == std::string::npos ? 0 : std::strtoul(request.c_str() + field + 16, nullptr, 10);
    }

    Behaviour behaviour_;
    bool readsRequest_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread server_;
};

// A port bound on 127.0.0.1 where nothing listens: connecting is refused.
class RefusingPort {
public:
    RefusingPort() : socket_(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address = RawPeer::loopback(0);
        socklen_t length = sizeof address;
        bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() { close(socket_); }
    int port() const { return port_; }

private:
    int socket_;
    int port_ = 0;
};

#endif
