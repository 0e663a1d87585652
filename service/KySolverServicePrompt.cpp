#include "service/KySolverServicePrompt.h"

#include "foundation/KyErrorClass.h"
#include "service/KyParsekyss.h"
#include "service/KyRemoteMethods.h"
#include "service/KySolverService.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Thrown wherever the prompt was reading when its input ends: without a
// failure at the end of the input, with one when the input cannot be read
// on (a read error, a NUL byte).
struct InputEnds {
    std::string failure;
};

// Longest input line the prompt takes; names and locations are far shorter.
const std::size_t kLongestLine = 1 << 16;

// What an option line does besides setting its field and reading its file.
enum class Role { Other, Instance, Solver };

// An option word, its question, and the file it names with the field that
// receives the file's text (none for options that name no input file).
struct OptionWord {
    const char* word;
    const char* question;
    std::string kyOptionsStruc::*fileName;
    std::string kyOptionsStruc::*fileText;
    Role role = Role::Other;
};

const OptionWord kOptionWords[] = {
    {"kyil", "Please enter the name of an kyil file: ", &kyOptionsStruc::kyilFile, &kyOptionsStruc::kyilText,
     Role::Instance},
    {"kyrl", "Please enter the name of an kyrl file: ", nullptr, nullptr},
    {"kyol", "Please enter the name of an kyol file: ", &kyOptionsStruc::kyolFile, &kyOptionsStruc::kyolText},
    {"mps", "Please enter the name of an mps file: ", &kyOptionsStruc::mpsFile, &kyOptionsStruc::mpsText,
     Role::Instance},
    {"nl", "Please enter the name of an AMPL nl file: ", &kyOptionsStruc::nlFile, &kyOptionsStruc::nlText,
     Role::Instance},
    {"dat", "Please enter the name of an dat file: ", &kyOptionsStruc::gamsControlFile, &kyOptionsStruc::datText},
    {"serviceLocation", "Please enter the serviceLocation: ", nullptr, nullptr},
    {"solver", "Please enter the name of the solver: ", nullptr, nullptr, Role::Solver},
    {"kyplInput", "Please enter the name of an kyplInput file: ", &kyOptionsStruc::kyplInputFile,
     &kyOptionsStruc::kyplInputText},
    {"kyplOutput", "Please enter the name of an kyplOutput file: ", nullptr, nullptr},
};

// The words of a line: runs of blanks separate them as one blank does; a
// tab is part of a word.
std::vector<std::string> wordsOf(const std::string& line)
{
    std::vector<std::string> words;
    std::size_t begin = line.find_first_not_of(' ');
    while (begin != std::string::npos) {
        std::size_t end = line.find(' ', begin);
        words.push_back(line.substr(begin, end - begin));
        begin = line.find_first_not_of(' ', end);
    }
    return words;
}

const OptionWord* findOption(const std::string& word)
{
    for (const OptionWord& option : kOptionWords)
        if (word == option.word)
            return &option;
    return nullptr;
}

// An instance line names the one model that the next solve or send takes:
// the other instance files are let go, and so is every instance text read
// or converted before, so that no earlier model goes in its place.
void forgetInstancesBut(const OptionWord& named)
{
    for (const OptionWord& option : kOptionWords) {
        if (option.role != Role::Instance)
            continue;
        (kyoptions->*option.fileText).clear();
        if (&option != &named)
            (kyoptions->*option.fileName).clear();
    }
}

class Prompt {
public:
    explicit Prompt(std::istream& input) : input_(input)
    {
        kysslex_init(&scanner_);
        setyyextra(kyoptions, scanner_);
    }

    ~Prompt() { kysslex_destroy(scanner_); }

    Prompt(const Prompt&) = delete;
    Prompt& operator=(const Prompt&) = delete;

    // 0 when the prompt was left or its input ended, 1 when its input
    // could not be read on.
    int run()
    {
        greet();
        try {
            while (!leaving_ && !kyoptions->quitRequested)
                turn();
        } catch (const InputEnds& end) {
            // Leave as quit does, the cursor on a line of its own.
            std::cout << std::endl;
            if (!end.failure.empty()) {
                std::cout << end.failure << std::endl;
                return 1;
            }
        }
        return 0;
    }

private:
    using Action = void (Prompt::*)();
    struct Command {
        const char* word;
        Action action;
    };
    static const Command kCommands[];

    static void greet()
    {
        std::cout << "At the prompt enter a valid command or option value pair.\n"
                  << "Enter the \"solve\" command to optimize.\n"
                  << "Type \"quit\" or \"exit\" to leave the application. \n"
                  << "Type \"help\" or \"?\" for a list of valid options.\n\n";
    }

    static const Command* findCommand(const std::string& word);

    // The next input line without its line end; a carriage return before
    // the line feed (input typed or pasted from another system) goes too.
    // A line beyond the longest taken is passed over whole and refused.
    std::string nextLine()
    {
        const std::string number = std::to_string(++lineNumber_);
        std::string line;
        std::size_t length = 0;
        int c;
        while ((c = input_.get()) != std::char_traits<char>::eof() && c != '\n') {
            if (c == '\0')
                throw InputEnds{"input line " + number + " holds a NUL byte at offset " + std::to_string(length)};
            if (length++ < kLongestLine)
                line += static_cast<char>(c);
        }
        if (input_.bad())
            throw InputEnds{"the input could not be read on from line " + number};
        if (c == std::char_traits<char>::eof() && length == 0)
            throw InputEnds{};
        if (length > kLongestLine)
            throw ErrorClass("input line " + number + " is longer than " + std::to_string(kLongestLine) +
                             " bytes and was passed over");
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line;
    }

    void turn()
    {
        std::cout << "Please enter a command, or an option followed by an option value: " << std::flush;
        try {
            take(wordsOf(nextLine()));
        } catch (const InputEnds&) {
            throw;
        } catch (...) {
            std::cout << currentFailureText() << "\n";
        }
    }

    void take(const std::vector<std::string>& words)
    {
        const Command* command = words.empty() ? nullptr : findCommand(words[0]);
        const OptionWord* option = words.empty() ? nullptr : findOption(words[0]);
        if (command == nullptr && option == nullptr) {
            std::cout << "\nYou did not enter a valid option.\n";
            return;
        }
        if (command != nullptr)
            runCommand(*command);
        else
            setOption(*option, words.size() > 1 ? words[1] : std::string());
        if (!leaving_)
            std::cout << "\n";
    }

    // A command's failure is delivered as on the command line: into the
    // result file when one is named, so that no earlier result stays there
    // looking current. An ErrorClass here is a result that could not be
    // delivered, or a refused input line: it is printed.
    void runCommand(const Command& command)
    {
        try {
            (this->*command.action)();
        } catch (const InputEnds&) {
            throw;
        } catch (const ErrorClass&) {
            throw;
        } catch (...) {
            deliverResult(errorDocument(currentFailureText()), true);
        }
    }

    void setOption(const OptionWord& option, std::string value)
    {
        if (value.empty()) {
            std::cout << option.question << std::flush;
            value = nextLine();
        }
        std::string text = std::string(option.word) + " " + value + " ";
        kyss_scan_string(text.c_str(), scanner_);
        kysslex(scanner_);
        if (option.role == Role::Instance)
            forgetInstancesBut(option);
        listOptions(kyoptions);
        if (option.fileName != nullptr)
            kyoptions->*option.fileText = readNamedFile(kyoptions->*option.fileName);
        if (option.role == Role::Solver)
            lowerCase(kyoptions->solverName);
    }

    // The remote commands take the location as it is typed; the agent
    // checks it as it checks one from the command line.
    void askForServiceLocation()
    {
        if (!kyoptions->serviceLocation.empty())
            return;
        std::cout << "\nA service location is required\n"
                  << "Please the URL of the remote service: " << std::flush;
        kyoptions->serviceLocation = nextLine();
    }

    void solveCommand()
    {
        if (kyoptions->kyilText.empty() && kyoptions->mpsText.empty() && kyoptions->nlText.empty()) {
            std::cout << "\nYou did not specify an optimization instance!!!\n"
                      << "Please enter file format option (kyil, nl, or mps) \n"
                      << "followed by the option value which is the file location. \n\n";
            return;
        }
        solve();
        if (!kyoptions->kyrlFile.empty())
            std::cout << "\nSolve command executed. Please see " << kyoptions->kyrlFile << " for results.\n";
    }

    void sendCommand()
    {
        askForServiceLocation();
        send();
    }

    void getJobIDCommand()
    {
        askForServiceLocation();
        getJobID();
    }

    // retrieve and kill run only for a job named by jobID or an option file.
    void runForJob(const char* refusal, void (*driver)())
    {
        askForServiceLocation();
        if (kyoptions->kyolFile.empty() && kyoptions->jobID.empty())
            std::cout << "\n" << refusal << "\n";
        else
            driver();
    }

    void retrieveCommand() { runForJob("Cannot retrieve: no JobID and no KyoL file", retrieve); }

    void killCommand() { runForJob("Cannot kill: no JobID and no KyoL file", kill); }

    void knockCommand()
    {
        askForServiceLocation();
        if (kyoptions->kyplInputFile.empty())
            std::cout << "\nCannot knock -- no KyplInputFile specificed\n";
        else
            knock();
    }

    void leave() { leaving_ = true; }

    void resetCommand()
    {
        reset_options();
        std::cout << "\nAll options reset.\n";
    }

    void listCommand() { listOptions(kyoptions); }

    void helpCommand() { std::cout << get_options() << "\n"; }

    std::istream& input_;
    int lineNumber_ = 0;
    void* scanner_ = nullptr;
    bool leaving_ = false;
};

const Prompt::Command Prompt::kCommands[] = {
    {"solve", &Prompt::solveCommand},     {"send", &Prompt::sendCommand},   {"getJobID", &Prompt::getJobIDCommand},
    {"retrieve", &Prompt::retrieveCommand}, {"kill", &Prompt::killCommand}, {"knock", &Prompt::knockCommand},
    {"quit", &Prompt::leave},             {"exit", &Prompt::leave},         {"reset", &Prompt::resetCommand},
    {"list", &Prompt::listCommand},       {"?", &Prompt::helpCommand},      {"help", &Prompt::helpCommand},
};

const Prompt::Command* Prompt::findCommand(const std::string& word)
{
    for (const Command& command : kCommands)
        if (word == command.word)
            return &command;
    return nullptr;
}

}  // namespace

int runPrompt(std::istream& input)
{
    return Prompt(input).run();
}
