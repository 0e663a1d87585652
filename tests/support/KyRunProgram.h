#ifndef KY_TESTS_KYRUNPROGRAM_H
#define KY_TESTS_KYRUNPROGRAM_H

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

// Runs a program with the given arguments in the given folder and returns
// its exit status and everything it wrote on standard output. A non-zero
// addressSpaceBytes limits the program's address space, so that its
// allocations fail as on a machine with that much memory. Its standard
// input is empty, or the given text with runProgramWithInput.
struct ProgramRun {
    int status = -1;
    std::string output;
};

// A file holding the text, read from its start; empty without a text.
inline FILE* standardInputOf(const std::string* text)
{
    if (text == nullptr)
        return std::fopen("/dev/null", "r");
    FILE* file = std::tmpfile();
    if (file != nullptr) {
        std::fwrite(text->data(), 1, text->size(), file);
        std::rewind(file);
    }
    return file;
}

// Runs the program on the open file as its standard input; closes the file.
inline ProgramRun runProgramOn(FILE* inputFile, const std::string& program,
                               const std::vector<std::string>& arguments, const std::string& folder,
                               rlim_t addressSpaceBytes)
{
    int pipeEnds[2];
    if (inputFile == nullptr || pipe(pipeEnds) != 0) {
        if (inputFile != nullptr)
            std::fclose(inputFile);
        return {};
    }
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        dup2(fileno(inputFile), STDIN_FILENO);
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        const rlimit limit{addressSpaceBytes, addressSpaceBytes};
        if (addressSpaceBytes != 0 && setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(126);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    std::fclose(inputFile);
    ProgramRun run;
    char buffer[4096];
    ssize_t got;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        run.output.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline ProgramRun runProgramFedWith(const std::string* input, const std::string& program,
                                    const std::vector<std::string>& arguments, const std::string& folder,
                                    rlim_t addressSpaceBytes)
{
    return runProgramOn(standardInputOf(input), program, arguments, folder, addressSpaceBytes);
}

inline ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& folder = ".", rlim_t addressSpaceBytes = 0)
{
    return runProgramFedWith(nullptr, program, arguments, folder, addressSpaceBytes);
}

inline ProgramRun runProgramWithInput(const std::string& program, const std::vector<std::string>& arguments,
                                      const std::string& input, const std::string& folder = ".")
{
    return runProgramFedWith(&input, program, arguments, folder, 0);
}

// Standard input read from the named file (a directory, /dev/zero, ...).
inline ProgramRun runProgramReading(const std::string& inputFile, const std::string& program,
                                    const std::vector<std::string>& arguments, const std::string& folder = ".")
{
    return runProgramOn(std::fopen(inputFile.c_str(), "r"), program, arguments, folder, 0);
}

#endif
