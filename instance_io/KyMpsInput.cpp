/*
 * Feeds an MPS file to CoinMpsIO's card reader through a checked block buffer. mpsFileToOpen
 * settles the path, openMpsFile opens it, and MpsReader::readFrom hands the wrapped input over.
 * Lines go through gets, which checks the name card while the line is still ahead, takes one piece
 * and then scans it. Faults are set by refuse, and once fault_ is set fill and take deliver
 * nothing more.
 */
#include "instance_io/KyMpsInput.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

#include <coin/CoinError.hpp>

#include "foundation/KyErrorClass.h"

namespace {

const std::size_t kBlockBytes = 1 << 16;

bool namesStandardInput(const std::string& name)
{
    return name == "stdin" || name == "-";
}

// The library opens each name it tries with a blocking fopen: a FIFO would
// hold the reader until some process writes to it, so names that are not
// regular files are refused before it looks.
void refuseIfNotRegular(const std::string& name, const std::string& path)
{
    // A failed stat passes, so a name that does not exist is left to the later readability test.
    struct stat named = {};
    if (stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode))
        throw ErrorClass("The MPS file " + name + " is not a regular file");
}

}  // namespace

// The base is initialised before source_, so the file name is read while source still holds its
// input.
MpsFileInput::MpsFileInput(std::unique_ptr<CoinFileInput> source, CoinMessageHandler& handler)
    : CoinFileInput(source->getFileName()), source_(std::move(source)), handler_(handler), block_(kBlockBytes)
{
}

bool MpsFileInput::fill(std::size_t wanted)
{
    while (fault_.empty() && !ended_ && end_ - at_ < wanted) {
        // Unread bytes move to the front to make room. With at_ 65000 and end_ 65100, 100 bytes
        // move, blockOffset_ grows by 65000 and up to 65436 more bytes can be read.
        if (at_ > 0) {
            std::memmove(block_.data(), block_.data() + at_, end_ - at_);
            blockOffset_ += at_;
            end_ -= at_;
            at_ = 0;
        }
        const int got = source_->read(block_.data() + end_, static_cast<int>(block_.size() - end_));
        if (got <= 0) {
            ended_ = true;
            break;
        }
        const char* fresh = block_.data() + end_;
        if (const void* nul = std::memchr(fresh, '\0', static_cast<std::size_t>(got))) {
            refuse("cannot be read: it holds a NUL byte at offset " +
                   std::to_string(blockOffset_ + static_cast<std::size_t>(static_cast<const char*>(nul) - block_.data())));
            break;
        }
        end_ += static_cast<std::size_t>(got);
    }
    return fault_.empty() && end_ > at_;
}

int MpsFileInput::take(char* into, int most, bool oneLine)
{
    std::size_t done = 0;
    const std::size_t limit = most > 0 ? static_cast<std::size_t>(most) : 0;
    while (done < limit && fill(1)) {
        const char* from = block_.data() + at_;
        std::size_t count = std::min(end_ - at_, limit - done);
        const void* lineEnd = oneLine ? std::memchr(from, '\n', count) : nullptr;
        if (lineEnd != nullptr)
            count = static_cast<std::size_t>(static_cast<const char*>(lineEnd) - from) + 1;
        std::memcpy(into + done, from, count);
        done += count;
        at_ += count;
        if (lineEnd != nullptr)
            break;
    }
    // A fault met on the way also discards the bytes already copied in this call.
    return fault_.empty() ? static_cast<int>(done) : 0;
}

int MpsFileInput::read(void* buffer, int size)
{
    return take(static_cast<char*>(buffer), size, false);
}

char* MpsFileInput::gets(char* buffer, int size)
{
    if (size <= 0)
        return nullptr;
    if (atLineStart_ && !nameCardPassed_)
        checkNameCard();
    const int got = take(buffer, size - 1, true);
    if (got == 0)
        return nullptr;
    const std::string refused = scan_.refusal(buffer, static_cast<std::size_t>(got), line_);
    if (!refused.empty()) {
        refuse(refused);
        return nullptr;
    }
    // A line longer than the buffer arrives in pieces, and line_ moves on only with the piece that
    // holds the line end.
    atLineStart_ = buffer[got - 1] == '\n';
    if (atLineStart_)
        ++line_;
    buffer[got] = '\0';
    return buffer;
}

// The NAME card is the first line that is neither empty nor a comment.
void MpsFileInput::checkNameCard()
{
    if (!fill(kLongestNameCard + 1))
        return;
    const char* line = block_.data() + at_;
    const std::size_t length = end_ - at_;
    if (line[0] == '*' || line[0] == '\n' || (line[0] == '\r' && length > 1 && line[1] == '\n'))
        return;
    nameCardPassed_ = true;
    // A line of 160 characters passes, since its line end is within the first 161 bytes; with 161
    // characters it is not, and a NAME line is refused.
    const bool whole = std::memchr(line, '\n', std::min(length, kLongestNameCard + 1)) != nullptr;
    if (!whole && length > kLongestNameCard && std::strncmp(line, "NAME", 4) == 0)
        refuse("cannot be read: its NAME line is longer than " + std::to_string(kLongestNameCard) + " characters");
}

void MpsFileInput::refuse(const std::string& why)
{
    fault_ = why;
    handler_.setLogLevel(0);
}

int MpsReader::readFrom(std::unique_ptr<MpsFileInput> input, const std::string& fileName)
{
    setFileName(fileName.c_str());
    delete cardReader_;
    // Cleared before the new, so that an exception there leaves no pointer to the deleted reader.
    cardReader_ = nullptr;
    // The card reader deletes its input when it is deleted.
    cardReader_ = new CoinMpsCardReader(input.get(), this);
    // Released only once the card reader exists; until then input still owns the object.
    input.release();
    return readMps();
}

std::string mpsFileToOpen(const std::string& name)
{
    if (namesStandardInput(name))
        return name;
    std::string path = name;
    const std::size_t lastPart = name.find_last_of("/\\");
    // The search for a dot starts at the last separator, so a.b/model becomes a.b/model.mps while
    // a.b/model.gz stays as it is.
    if (name.find('.', lastPart == std::string::npos ? 0 : lastPart) == std::string::npos)
        path += ".mps";
    for (const char* compressed : {"", ".gz", ".bz2"})
        refuseIfNotRegular(name, path + compressed);
    return fileCoinReadable(path) ? path : std::string();
}

std::unique_ptr<CoinFileInput> openMpsFile(const std::string& path)
{
    if (namesStandardInput(path))
        return std::make_unique<CoinPlainFileInput>(stdin);
    try {
        return std::unique_ptr<CoinFileInput>(CoinFileInput::create(path));
    } catch (const CoinError&) {
        return nullptr;
    }
}
