// Running a program as a child process for the benches, so that its time
// and peak memory are its own, and picking figures out of its texts.
#ifndef KY_BENCH_KYBENCHCHILD_H
#define KY_BENCH_KYBENCHCHILD_H

#include "foundation/KyErrorClass.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

struct KyChildRun {
    bool exitedCleanly = false;   // exit status 0
    double seconds = 0.0;
    double cpuSeconds = 0.0;      // user and system time: steadier on a busy machine
    double peakMB = 0.0;
};

// Runs command (its first word a path or a name on PATH) with standard
// output to outputName, or thrown away when it is empty, standard error
// thrown away, and under an address-space limit when capBytes is not 0.
// The peak counts what the child had of this process before its exec: a
// caller that grew large runs its heavy work in children too.
inline KyChildRun runChildProgram(const std::vector<std::string>& command, const std::string& outputName = "",
                                  rlim_t capBytes = 0)
{
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (capBytes != 0) {
            const rlimit limit{capBytes, capBytes};
            setrlimit(RLIMIT_AS, &limit);
        }
        if (std::freopen(outputName.empty() ? "/dev/null" : outputName.c_str(), "w", stdout) == nullptr ||
            std::freopen("/dev/null", "w", stderr) == nullptr)
            _exit(126);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    KyChildRun run;
    if (child < 0)
        return run;
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.peakMB = usage.ru_maxrss / 1024.0;
    run.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Runs the program with its output thrown away; fails unless it exits
// with status 0.
inline KyChildRun runProgram(const std::vector<std::string>& command)
{
    const KyChildRun run = runChildProgram(command);
    if (!run.exitedCleanly)
        throw ErrorClass("a run failed: " + command[0] + " " + command[1] + " " + command[2]);
    return run;
}

// The text after the first occurrence of before, up to after; "?" without it.
inline std::string textBetween(const std::string& text, const std::string& before, const std::string& after)
{
    const std::size_t begin = text.find(before);
    if (begin == std::string::npos)
        return "?";
    const std::size_t from = begin + before.size();
    return text.substr(from, text.find(after, from) - from);
}

#endif
