// Running the built program from a benchmark: wall and processor seconds
// and the child's peak resident memory.
#ifndef KY_BENCH_KYBENCHPROGRAM_H
#define KY_BENCH_KYBENCHPROGRAM_H

#include "foundation/KyErrorClass.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

struct Run {
    double seconds = 0.0;
    double cpuSeconds = 0.0;   // user and system time: steadier on a busy machine
    double peakMB = 0.0;
};

inline double toSeconds(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; }

// Runs the program with its output thrown away; wall and processor seconds
// and the child's peak resident memory.
inline Run runProgram(const std::vector<std::string>& command)
{
    const auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child < 0)
        throw ErrorClass("fork failed");
    if (child == 0) {
        int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuSeconds = toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
    run.peakMB = usage.ru_maxrss / 1024.0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw ErrorClass("a run failed: " + command[0] + " " + command[1] + " " + command[2]);
    return run;
}

#endif
