// Peak memory of the built program on the remote road: a solve that sends a
// 400 MB KyiL instance to a local peer that reads and discards it, and a
// solve whose reply from a local peer carries a 1 GiB answer. The figures
// are the child's ru_maxrss against the size carried. The peers listen on
// 127.0.0.1 only and give up after two minutes.
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr std::size_t kInstanceBytes = 400u << 20;
constexpr std::size_t kReplyBytes = 1u << 30;
constexpr int kPeerSeconds = 120;

// One connection on a port of 127.0.0.1 that the system picks, served on a
// thread: the request is read and dropped, then `answer` writes the reply.
class OneShotPeer {
public:
    explicit OneShotPeer(std::function<void(int)> answer) : answer_(std::move(answer))
    {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 1);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~OneShotPeer()
    {
        finish();
        close(listener_);
    }
    std::string location() const { return "http://127.0.0.1:" + std::to_string(port_) + "/ky"; }
    // The bytes of the request, once the connection has been served.
    std::size_t requestBytes()
    {
        finish();
        return requestBytes_;
    }

private:
    void finish()
    {
        if (thread_.joinable())
            thread_.join();
    }

    void serve()
    {
        pollfd watched{listener_, POLLIN, 0};
        if (poll(&watched, 1, kPeerSeconds * 1000) <= 0)
            return;
        int connection = accept(listener_, nullptr, nullptr);
        dropRequest(connection);
        answer_(connection);
        close(connection);
    }

    // Reads the header, then as many bytes as its Content-Length names.
    void dropRequest(int connection)
    {
        std::string head;
        std::vector<char> buffer(1 << 20);
        std::size_t bodyLeft = 0;
        for (;;) {
            pollfd watched{connection, POLLIN, 0};
            if (poll(&watched, 1, kPeerSeconds * 1000) <= 0)
                return;
            ssize_t got = recv(connection, buffer.data(), buffer.size(), 0);
            if (got <= 0)
                return;
            requestBytes_ += static_cast<std::size_t>(got);
            std::size_t headEnd = head.find("\r\n\r\n");
            if (headEnd == std::string::npos) {
                head.append(buffer.data(), static_cast<std::size_t>(got));
                headEnd = head.find("\r\n\r\n");
                if (headEnd == std::string::npos)
                    continue;
                std::size_t field = head.find("Content-Length: ");
                std::size_t length = field == std::string::npos ? 0 : std::strtoull(head.c_str() + field + 16, nullptr, 10);
                std::size_t already = head.size() - headEnd - 4;
                bodyLeft = length > already ? length - already : 0;
            } else {
                bodyLeft -= std::min(bodyLeft, static_cast<std::size_t>(got));
            }
            if (bodyLeft == 0)
                return;
        }
    }

    std::function<void(int)> answer_;
    int listener_ = -1;
    int port_ = 0;
    std::size_t requestBytes_ = 0;
    std::thread thread_;
};

bool sendAll(int socket, const char* bytes, std::size_t size)
{
    for (std::size_t sent = 0; sent < size;) {
        ssize_t now = ::send(socket, bytes + sent, size - sent, MSG_NOSIGNAL);
        if (now <= 0)
            return false;
        sent += static_cast<std::size_t>(now);
    }
    return true;
}

// A counted SOAP reply whose solve answer is `answerBytes` bytes of text,
// sent a megabyte at a time.
void sendLargeAnswer(int socket, std::size_t answerBytes)
{
    const std::string before = "<?xml version=\"1.0\"?><E:Envelope xmlns:E=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                               "<E:Body><r><solveReturn>";
    const std::string after = "</solveReturn></r></E:Body></E:Envelope>";
    std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: "
                       + std::to_string(before.size() + answerBytes + after.size()) + "\r\n\r\n" + before;
    if (!sendAll(socket, head.data(), head.size()))
        return;
    const std::string block(1 << 20, 'x');
    for (std::size_t left = answerBytes; left > 0;) {
        std::size_t now = std::min(left, block.size());
        if (!sendAll(socket, block.data(), now))
            return;
        left -= now;
    }
    sendAll(socket, after.data(), after.size());
}

void sendSmallAnswer(int socket)
{
    const std::string body = "<E:Envelope xmlns:E=\"http://schemas.xmlsoap.org/soap/envelope/\"><E:Body><r>"
                             "<solveReturn>&lt;kyrl/&gt;</solveReturn></r></E:Body></E:Envelope>";
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    sendAll(socket, reply.data(), reply.size());
}

// A KyiL text of about `bytes` bytes, written a block at a time.
void writeInstance(const std::string& file, std::size_t bytes)
{
    std::ofstream out(file, std::ios::binary);
    out << "<?xml version=\"1.0\"?><kyil><instanceData><linearConstraintCoefficients numberOfValues=\"1\"><value>";
    std::string block;
    for (int i = 0; block.size() < (1u << 20); ++i)
        block += "<el>" + std::to_string(i % 977) + ".25</el>";
    for (std::size_t written = 0; written < bytes; written += block.size())
        out << block;
    out << "</value></linearConstraintCoefficients></instanceData></kyil>";
}

// Runs the program with its output dropped; the child's peak resident
// memory in MB, or a negative figure when it could not run.
double peakOfRun(const std::vector<std::string>& arguments)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return -1.0;
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return usage.ru_maxrss / 1024.0;
}

std::string kindOf(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string start(512, '\0');
    in.read(&start[0], static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()));
    return start.find("type=\"error\"") != std::string::npos ? "an error document" : "a result";
}

}  // namespace

int main()
{
    char folderTemplate[] = "/tmp/bench_remote_memory.XXXXXX";
    if (mkdtemp(folderTemplate) == nullptr)
        return 1;
    const std::string folder = folderTemplate;
    const std::string instance = folder + "/large.kyil";
    const std::string result = folder + "/result.kyrl";
    const std::string program = KY_SERVICE_PROGRAM;
    writeInstance(instance, kInstanceBytes);
    const double instanceMB = std::filesystem::file_size(instance) / 1048576.0;

    double sendPeak = 0.0;
    double sentMB = 0.0;
    {
        OneShotPeer peer(sendSmallAnswer);
        sendPeak = peakOfRun({program, "-kyil", instance, "-serviceLocation", peer.location(), "-kyrl", result});
        sentMB = peer.requestBytes() / 1048576.0;
    }
    std::printf("solve sending a %.0f MB instance (%.0f MB request): peak %.0f MB (%.2f x the instance)\n", instanceMB,
                sentMB, sendPeak, sendPeak / instanceMB);

    std::filesystem::remove(instance);
    const std::string small = folder + "/small.kyil";
    writeInstance(small, 0);
    double replyPeak = 0.0;
    {
        OneShotPeer peer([](int socket) { sendLargeAnswer(socket, kReplyBytes); });
        replyPeak = peakOfRun({program, "-kyil", small, "-serviceLocation", peer.location(), "-kyrl", result});
    }
    const double replyMB = kReplyBytes / 1048576.0;
    std::printf("solve receiving a %.0f MB answer: peak %.0f MB (%.2f x the answer), delivered %s of %.0f MB\n",
                replyMB, replyPeak, replyPeak / replyMB, kindOf(result).c_str(),
                std::filesystem::file_size(result) / 1048576.0);
    std::filesystem::remove_all(folder);
    return 0;
}
