/*
 * Gathers text in one string and passes it to the stream once 65536 bytes or more are waiting.
 * Each insertion appends first and then calls writeWhenFull, so order is kept and a long text is
 * not split. The stream is held by reference and must outlive the object, whose destructor flushes
 * what is left.
 */
#include "instance_io/KyBufferedOutput.h"

#include <cstdio>
#include <ostream>

namespace {

const std::size_t kBlockSize = 1 << 16;

}  // namespace

KyBufferedOutput::KyBufferedOutput(std::ostream& out) : out_(out)
{
    text_.reserve(kBlockSize);
}

KyBufferedOutput::~KyBufferedOutput()
{
    flush();
}

KyBufferedOutput& KyBufferedOutput::operator<<(const std::string& text)
{
    text_ += text;
    writeWhenFull();
    return *this;
}

KyBufferedOutput& KyBufferedOutput::operator<<(const char* text)
{
    text_ += text;
    writeWhenFull();
    return *this;
}

KyBufferedOutput& KyBufferedOutput::operator<<(char c)
{
    text_ += c;
    writeWhenFull();
    return *this;
}

KyBufferedOutput& KyBufferedOutput::operator<<(int value)
{
    text_ += std::to_string(value);
    writeWhenFull();
    return *this;
}

// "%g" is the default form of a standard stream: precision 6, no flags.
KyBufferedOutput& KyBufferedOutput::operator<<(double value)
{
    char digits[32];
    // A long result such as -1.23457e-308 has 13 characters, so 32 leave ample room for the
    // terminator.
    int length = std::snprintf(digits, sizeof digits, "%g", value);
    text_.append(digits, static_cast<std::size_t>(length));
    writeWhenFull();
    return *this;
}

void KyBufferedOutput::flush()
{
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    out_.flush();
    text_.clear();
}

void KyBufferedOutput::writeWhenFull()
{
    if (text_.size() >= kBlockSize) {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }
}
