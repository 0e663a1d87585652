#pragma once

#include <string>

// Base64 with the standard alphabet and '=' padding, no line breaks.
// Stateless: call through an object or as Base64::encodeb64(...).
class Base64 {
public:
    Base64();
    ~Base64();

    // Text of the first size bytes at bytes; "" for size <= 0.
    static std::string encodeb64(const void* bytes, int size);

    // Bytes encoded by text (the result may hold NUL bytes). Decoding ends
    // at the first character outside the alphabet ('=', the terminating NUL
    // or anything else); the characters of the group before it still give
    // the bytes they fully determine. Nothing is refused with an error.
    static std::string decodeb64(const char* text);
};
