#pragma once

#include <iosfwd>
#include <string>

// Collects text and hands it to a stream in large blocks, so that printing
// a model with a million matrix entries costs a few large writes instead
// of millions of small ones. Numbers are written as a standard stream
// writes them by default (six significant digits). What is left is written
// when the object goes.
class KyBufferedOutput {
public:
    explicit KyBufferedOutput(std::ostream& out);
    ~KyBufferedOutput();
    KyBufferedOutput(const KyBufferedOutput&) = delete;
    KyBufferedOutput& operator=(const KyBufferedOutput&) = delete;

    KyBufferedOutput& operator<<(const std::string& text);
    KyBufferedOutput& operator<<(const char* text);
    KyBufferedOutput& operator<<(char c);
    KyBufferedOutput& operator<<(int value);
    KyBufferedOutput& operator<<(double value);
    // Writes what was collected and flushes the stream.
    void flush();

private:
    void writeWhenFull();

    std::ostream& out_;
    std::string text_;
};
