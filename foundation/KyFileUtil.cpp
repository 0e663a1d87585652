#include "foundation/KyFileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "foundation/KyAvailableMemory.h"
#include "foundation/KyErrorClass.h"

namespace {

constexpr std::size_t kChunkBytes = 1 << 16;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

ErrorClass fileError(const char* text, const char* fileName)
{
    return ErrorClass(std::string(text) + (fileName ? fileName : "") + "\n");
}

std::FILE* openFile(const char* fileName, const char* mode)
{
    return fileName ? std::fopen(fileName, mode) : nullptr;
}

ErrorClass notEnoughMemory(const char* fileName)
{
    return fileError(" There is not enough memory to read the file: ", fileName);
}

// Text files end at no NUL byte: the first one read is refused at once, so
// /dev/zero or a binary file given as a text fails at its first block.
class NulCheck {
public:
    NulCheck(bool wanted, const char* fileName) : wanted_(wanted), fileName_(fileName) {}

    // The bytes just read, which follow the `before` bytes read earlier.
    void pass(const char* bytes, std::size_t size, std::size_t before) const
    {
        if (!wanted_) return;
        const void* nul = std::memchr(bytes, '\0', size);
        if (nul == nullptr) return;
        const std::size_t offset = before + static_cast<std::size_t>(static_cast<const char*>(nul) - bytes);
        throw fileError((" There is a NUL byte at offset " + std::to_string(offset) + " of the text file: ").c_str(),
                        fileName_);
    }

private:
    bool wanted_;
    const char* fileName_;
};

// Opens without waiting for the other end of a FIFO, then works as a
// blocking descriptor: a FIFO nobody writes to reads as empty, and one that
// nobody reads from cannot be opened for writing; neither holds the program.
int openWithoutWaiting(const char* fileName, int flags)
{
    const int fd = fileName ? ::open(fileName, flags | O_NONBLOCK | O_CLOEXEC, 0666) : -1;
    const int status = fd >= 0 ? ::fcntl(fd, F_GETFL) : -1;
    if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

class Descriptor {
public:
    explicit Descriptor(const char* fileName) : fd(openWithoutWaiting(fileName, O_RDONLY)) {}
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    const int fd;
};

// Reads until `size` bytes are in or the end of the file; returns the bytes read.
std::size_t readUpTo(const Descriptor& file, char* into, std::size_t size, const char* fileName)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(file.fd, into + done, size - done);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            throw fileError(" There was a problem reading the file: ", fileName);
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

// The size a regular file has now; 0 for a pipe, a device or a file whose
// size cannot be known, which are read until their end all the same.
std::size_t sizeIfKnown(const Descriptor& file)
{
    struct stat info;
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return 0;
    return static_cast<std::size_t>(info.st_size);
}

// Appends bytes beyond the expected size, doubling the capacity so that an
// endless source costs few copies; each growth must fit in the memory
// available, so /dev/zero or an endless pipe is refused, not followed
// until the kernel kills the process.
void appendWithinMemory(std::string& content, const char* bytes, std::size_t size, const char* fileName)
{
    if (content.size() + size > content.capacity()) {
        const std::size_t wanted = std::max(2 * content.capacity(), content.size() + size);
        if (wanted > availableMemoryBytes()) throw notEnoughMemory(fileName);
        content.reserve(wanted);
    }
    content.append(bytes, size);
}

// The content is sized once from the file's size and read in one pass; only
// what a file holds beyond that size (a pipe, a device, a file still being
// written) is appended.
std::string readWholeFile(const char* fileName, const NulCheck& nulCheck)
{
    const Descriptor file(fileName);
    if (file.fd < 0) throw fileError(" Could not read the given file: ", fileName);
    const std::size_t expected = sizeIfKnown(file);
    if (expected > availableMemoryBytes()) throw notEnoughMemory(fileName);
    try {
        std::string content(expected, '\0');
        const std::size_t length = readUpTo(file, &content[0], expected, fileName);
        nulCheck.pass(content.data(), length, 0);
        if (length < expected) {
            content.resize(length);
            return content;
        }
        std::unique_ptr<char[]> chunk(new char[kChunkBytes]);
        std::size_t got;
        while ((got = readUpTo(file, chunk.get(), kChunkBytes, fileName)) > 0) {
            nulCheck.pass(chunk.get(), got, content.size());
            appendWithinMemory(content, chunk.get(), got, fileName);
        }
        return content;
    } catch (const std::bad_alloc&) {
        throw notEnoughMemory(fileName);
    }
}

// Writes text up to its first NUL; true when the write and the close succeed.
// The file is closed on every path.
bool writeAndClose(std::FILE* file, const char* text, std::size_t length)
{
    bool written = std::fwrite(text, 1, length, file) == length;
    bool closed = std::fclose(file) == 0;
    return written && closed;
}

}  // namespace

FileUtil::FileUtil() = default;

FileUtil::~FileUtil() = default;

std::string FileUtil::getFileAsString(const char* fileName)
{
    return readWholeFile(fileName, NulCheck(false, fileName));
}

std::string FileUtil::getTextFileAsString(const char* fileName)
{
    return readWholeFile(fileName, NulCheck(true, fileName));
}

char* FileUtil::getFileAsChar(const char* fileName)
{
    std::string content = readWholeFile(fileName, NulCheck(false, fileName));
    char* bytes = new char[content.size() + 1];
    std::memcpy(bytes, content.data(), content.size());
    bytes[content.size()] = '\0';
    return bytes;
}

bool FileUtil::writeFileFromString(const char* fileName, const std::string& text)
{
    const int fd = openWithoutWaiting(fileName, O_WRONLY | O_CREAT | O_TRUNC);
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!file && fd >= 0) ::close(fd);
    if (!file) throw fileError(" There was a problem opening the file: ", fileName);
    if (!writeAndClose(file, text.data(), text.size()))
        throw fileError(" There was a problem writing the file: ", fileName);
    return true;
}

bool FileUtil::writeFileFromString(const std::string& fileName, const std::string& text)
{
    return writeFileFromString(fileName.c_str(), text);
}

bool FileUtil::writeFileFromChar(const char* fileName, const char* text)
{
    std::FILE* file = openFile(fileName, "r+b");
    if (!file) return false;
    return writeAndClose(file, text ? text : "", text ? std::strlen(text) : 0);
}
