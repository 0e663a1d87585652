// Feeds arbitrary lines to the interactive prompt: option words, answers to
// their questions, listing, help, reset and quit, with one scanner handle
// reused across lines that fail to scan. Lines that would solve or call a
// service are left out, and '/' becomes '_' so that the files named are
// only those of the working folder. Printed failures are expected;
// crashes, leaks and undefined behaviour are not.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

#include "service/KyParsekyss.h"
#include "service/KySolverServicePrompt.h"

namespace {

bool solvesOrCallsAService(const std::string& line)
{
    std::istringstream words(line);
    std::string first;
    words >> first;
    for (const char* command : {"solve", "send", "getJobID", "retrieve", "kill", "knock"})
        if (first == command)
            return true;
    return false;
}

std::string sessionOf(const std::uint8_t* data, std::size_t size)
{
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string session;
    for (std::string line; std::getline(lines, line);) {
        if (solvesOrCallsAService(line))
            continue;
        for (char& c : line)
            if (c == '/')
                c = '_';
        session += line + "\n";
    }
    return session;
}

// The prompt's output goes nowhere.
struct Silence {
    Silence() : kept(std::cout.rdbuf(nullptr)) {}
    ~Silence() { std::cout.rdbuf(kept); }
    std::streambuf* kept;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kyOptionsStruc record;
    kyoptions = &record;
    std::istringstream input(sessionOf(data, size));
    {
        Silence silence;
        runPrompt(input);
    }
    kyoptions = nullptr;
    return 0;
}
