// libFuzzer target over the checked input that CoinMpsIO reads an MPS file
// through: the first byte sets the sizes the lines are asked for in, the
// rest is the file. Whatever the bytes, the input serves a prefix of the
// file in pieces that end at a line end or at the size asked for, never a
// NUL byte; a file the input finds no fault in is served whole, and a NUL
// byte is reported at its own offset.
#include "fuzz/KyFuzzInputFile.h"
#include "instance_io/KyMpsInput.h"

#include <coin/CoinMessageHandler.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

void require(bool holds)
{
    if (!holds)
        __builtin_trap();
}

// Takes every piece the input serves, checking each on the way.
std::string served(MpsFileInput& input, std::uint8_t sizes)
{
    std::string text;
    char piece[300];
    for (int turn = 0;; ++turn) {
        const int size = 2 + (sizes + turn * 7) % 280;
        if (input.gets(piece, size) == nullptr)
            return text;
        const std::size_t length = std::strlen(piece);
        require(length > 0 && length <= static_cast<std::size_t>(size - 1));
        require(std::memchr(piece, '\n', length) == nullptr || piece[length - 1] == '\n');
        text.append(piece, length);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const InputFile file(".mps");
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string& name = file.holding(data + 1, size - 1);
    CoinMessageHandler handler;
    std::unique_ptr<CoinFileInput> source = openMpsFile(name);
    if (!source || bytes.compare(0, 2, "\x1f\x8b") == 0 || bytes.compare(0, 3, "BZh") == 0)
        return 0;   // the library's own decompression, or nothing to read
    MpsFileInput input(std::move(source), handler);
    const std::string text = served(input, data[0]);
    require(bytes.compare(0, text.size(), text) == 0);
    const std::size_t nul = bytes.find('\0');
    const std::string& fault = input.fault();
    if (fault.find("NUL") != std::string::npos)
        require(fault == "cannot be read: it holds a NUL byte at offset " + std::to_string(nul));
    else if (fault.empty())
        require(nul == std::string::npos && text == bytes);
    return 0;
}
