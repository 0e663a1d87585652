#pragma once

#include <memory>
#include <string>
#include <vector>

#include <coin/CoinFileIO.hpp>
#include <coin/CoinMpsIO.hpp>

#include "instance_io/KyMpsScan.h"

// The lines of an MPS file as CoinMpsIO's card reader asks for them,
// taken from the library's own plain or decompressing input and checked on
// the way. A NUL byte, a NAME card longer than the reader's fixed card
// buffer, and a card MpsCardScan refuses end the input there: the reader
// then sees the file end early, and fault() says why (its messages about
// the cut file are silenced).
class MpsFileInput : public CoinFileInput {
public:
    // Longest NAME card CoinMpsIO copies without overflowing its buffer.
    static const std::size_t kLongestNameCard = 160;

    MpsFileInput(std::unique_ptr<CoinFileInput> source, CoinMessageHandler& handler);

    int read(void* buffer, int size) override;
    char* gets(char* buffer, int size) override;

    // Empty while the input is sound; else the reason it ended, as the end
    // of a sentence about the file.
    const std::string& fault() const { return fault_; }

private:
    // At least `wanted` bytes ahead unless the input ends or fails; false
    // when there are none.
    bool fill(std::size_t wanted);
    // Copies at most `most` bytes, up to a line end when `oneLine`.
    int take(char* into, int most, bool oneLine);
    void checkNameCard();
    void refuse(const std::string& why);

    std::unique_ptr<CoinFileInput> source_;
    CoinMessageHandler& handler_;
    std::vector<char> block_;
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    unsigned long long blockOffset_ = 0;   // of block_[0] in the file
    bool ended_ = false;
    bool atLineStart_ = true;
    bool nameCardPassed_ = false;
    unsigned long line_ = 1;   // of the next piece served
    MpsCardScan scan_;
    std::string fault_;
};

// CoinMpsIO reading an input handed to it. Its own way in copies the file
// name into a fixed buffer, which a long path overflows; this one leaves
// the name to us.
class MpsReader : public CoinMpsIO {
public:
    // The reader takes the input over and keeps it as long as it lives;
    // returns what readMps returns.
    int readFrom(std::unique_ptr<MpsFileInput> input, const std::string& fileName);
};

// The file CoinMpsIO would open for the name: ".mps" is added to a name
// whose last part has no dot, then the compressed variants are tried.
// Empty when none is readable; "stdin" and "-" name the standard input.
// Throws ErrorClass when a name it would try is not a regular file.
std::string mpsFileToOpen(const std::string& name);

// A new input of the library's kind for that file (standard input for
// "stdin"), or null when it cannot be opened.
std::unique_ptr<CoinFileInput> openMpsFile(const std::string& path);
