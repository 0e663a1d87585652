#ifndef KY_FUZZ_KYFUZZINPUTFILE_H
#define KY_FUZZ_KYFUZZINPUTFILE_H

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

// For readers that take only a file name: each run writes its input into
// one file of the process, which goes when the fuzzer ends.
class InputFile {
public:
    explicit InputFile(const std::string& suffix)
        : name_("/tmp/ky_fuzz_" + std::to_string(getpid()) + suffix)
    {
    }
    ~InputFile() { std::remove(name_.c_str()); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The file's name, after the bytes have replaced its content.
    const std::string& holding(const std::uint8_t* data, std::size_t size) const
    {
        std::ofstream out(name_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return name_;
    }

private:
    std::string name_;
};

#endif
