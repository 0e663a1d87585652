#pragma once

#include <ext/stdio_filebuf.h>

#include <istream>
#include <memory>
#include <string>

// An nl file opened for reading without ever waiting: its name is checked
// before it is opened, it is opened without blocking, and the descriptor
// opened is checked again, so that neither a FIFO nor one swapped in
// between can hold the program. Throws ErrorClass naming the file when it
// is not a regular file or cannot be opened.
class NlInput {
public:
    NlInput(const std::string& path, const std::string& fileName);
    NlInput(const NlInput&) = delete;
    NlInput& operator=(const NlInput&) = delete;

    std::istream& stream() { return stream_; }
    long long size() const { return size_; }

private:
    std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> buffer_;   // owns the descriptor
    std::istream stream_;
    long long size_ = 0;
};
