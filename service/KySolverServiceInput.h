#ifndef KY_SERVICE_KYSOLVERSERVICEINPUT_H
#define KY_SERVICE_KYSOLVERSERVICEINPUT_H

#include <streambuf>

// The bytes of an open file descriptor (the prompt's standard input) for
// an std::istream. A failed read, unlike the end of the input, throws from
// the buffer, so the stream reading it sets badbit: the prompt can tell a
// broken input from one that ended.
class DescriptorInput : public std::streambuf {
public:
    explicit DescriptorInput(int descriptor) : descriptor_(descriptor) {}

protected:
    int_type underflow() override;

private:
    int descriptor_;
    char block_[4096];
};

#endif
