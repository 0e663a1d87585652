#ifndef KY_TESTS_KYSOAPPEER_H
#define KY_TESTS_KYSOAPPEER_H

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

// The gSOAP solver service of the tests (tests/service/peer), started as a
// process of its own on 127.0.0.1 and stopped when this object goes.
// port() is 0 when it did not come up within ten seconds.
class SoapPeer {
public:
    explicit SoapPeer(const std::string& portFile) : portFile_(portFile)
    {
        std::remove(portFile_.c_str());
        pid_ = fork();
        if (pid_ == 0) {
            int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            std::string program = std::string(KY_BUILD_DIR) + "/ky_soap_peer";
            execl(program.c_str(), program.c_str(), portFile_.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (port_ == 0 && std::chrono::steady_clock::now() < deadline) {
            std::ifstream(portFile_) >> port_;
            if (port_ == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    ~SoapPeer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        std::remove(portFile_.c_str());
    }

    SoapPeer(const SoapPeer&) = delete;
    SoapPeer& operator=(const SoapPeer&) = delete;

    int port() const { return port_; }
    std::string location() const { return "http://127.0.0.1:" + std::to_string(port_) + "/ky"; }

private:
    std::string portFile_;
    pid_t pid_ = -1;
    int port_ = 0;
};

#endif
