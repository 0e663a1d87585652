/*
 * Reads an Ipopt options file into pairs of name and value, each with the line its name starts on.
 * The path passes a check of kind and size before and after opening, then a bounded read; Words
 * splits the content, and parseIpoptOptions takes the words two at a time. A file that does not
 * exist gives an empty list, while a file that is refused ends in an ErrorClass naming the path.
 */
#include "solvers/KyIpoptOptionFile.h"

#include "foundation/KyErrorClass.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Walks the text word by word, counting lines.
class Words {
public:
    explicit Words(const std::string& text) : text_(text) {}

    // The next word and the line it starts on; false at the end.
    bool next(std::string& word, int& line)
    {
        skipBlanksAndComments();
        if (at_ == text_.size())
            return false;
        line = line_;
        word.clear();
        // Only a quote at the start of a word is special, and what follows the closing quote is
        // joined on: "a b"c gives the word a bc, and a bare "" gives an empty word. A '#' inside a
        // word is kept, as comments are looked for only between words.
        if (text_[at_] == '"') {
            const std::size_t close = text_.find('"', at_ + 1);
            if (close == std::string::npos)
                throw ErrorClass("line " + std::to_string(line) + " opens a quoted word that is never closed");
            word = text_.substr(at_ + 1, close - at_ - 1);
            // A quoted word may span lines, so its line feeds are counted too; `line` keeps the
            // line of the opening quote.
            countLines(at_, close + 1);
            at_ = close + 1;
        }
        while (at_ < text_.size() && !isBlank(text_[at_]))
            word += text_[at_++];
        return true;
    }

private:
    void skipBlanksAndComments()
    {
        while (at_ < text_.size() && (isBlank(text_[at_]) || text_[at_] == '#')) {
            if (text_[at_] == '#') {
                const std::size_t end = text_.find('\n', at_);
                // Stops on the line feed, not behind it, so that the next turn counts it.
                at_ = end == std::string::npos ? text_.size() : end;
                continue;
            }
            countLines(at_, at_ + 1);
            ++at_;
        }
    }

    void countLines(std::size_t from, std::size_t to)
    {
        for (std::size_t k = from; k < to; ++k)
            if (text_[k] == '\n')
                ++line_;
    }

    // A reference, so the text must outlive the walk.
    const std::string& text_;
    std::size_t at_ = 0;
    int line_ = 1;
};

// Closes the file on every way out, including the throws of refuseFile; a copy would close it
// twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    const int fd;
};

[[noreturn]] void refuseFile(const std::string& path, const std::string& why)
{
    throw ErrorClass("the Ipopt options file " + path + " is not read: " + why);
}

void checkKind(const std::string& path, const struct stat& info)
{
    if (!S_ISREG(info.st_mode))
        refuseFile(path, "it is not a regular file");
    if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > kLargestIpoptOptionFile)
        refuseFile(path, "it is larger than " + std::to_string(kLargestIpoptOptionFile) + " bytes");
}

// At most kLargestIpoptOptionFile bytes; one more means the file grew.
std::string boundedContent(const std::string& path, const Descriptor& file)
{
    std::string content(kLargestIpoptOptionFile + 1, '\0');
    std::size_t done = 0;
    while (done < content.size()) {
        // One read may return less than was asked for, so the loop goes on until the end of the
        // file or a full buffer.
        const ssize_t got = ::read(file.fd, &content[done], content.size() - done);
        if (got == 0)
            break;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            refuseFile(path, std::strerror(errno));
        done += static_cast<std::size_t>(got);
    }
    if (done > kLargestIpoptOptionFile)
        refuseFile(path, "it is larger than " + std::to_string(kLargestIpoptOptionFile) + " bytes");
    content.resize(done);
    return content;
}

} // namespace

std::vector<IpoptOptionLine> parseIpoptOptions(const std::string& text)
{
    std::vector<IpoptOptionLine> options;
    Words words(text);
    IpoptOptionLine entry;
    int valueLine = 0;
    while (words.next(entry.name, entry.line)) {
        if (!words.next(entry.value, valueLine))
            throw ErrorClass("line " + std::to_string(entry.line) + ": the option " + entry.name + " has no value");
        options.push_back(entry);
    }
    return options;
}

std::vector<IpoptOptionLine> readIpoptOptionFile(const std::string& path)
{
    // Looked at before it is opened: opening a FIFO or a device may block
    // or have effects of its own.
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        // An absent file means no options; any other failure, such as a denied permission, is
        // refused.
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        refuseFile(path, std::strerror(errno));
    }
    checkKind(path, info);
    // Should the name have become a FIFO since the stat, O_NONBLOCK makes the open return at once;
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd < 0)
        refuseFile(path, std::strerror(errno));
    // The name may have been given to something else in between.
    if (::fstat(file.fd, &info) != 0)
        refuseFile(path, std::strerror(errno));
    // Repeated on the open descriptor, so that the file checked is the one read.
    checkKind(path, info);
    const std::string content = boundedContent(path, file);
    try {
        return parseIpoptOptions(content);
    } catch (const ErrorClass& failure) {
        // Puts the path in front of the parser's message, which knows only the line.
        refuseFile(path, failure.message);
    }
}
