#pragma once

#include <string>

// The one exception type of the program: thrown by value with a fixed
// English text, caught by reference; catchers read `message`.
class ErrorClass {
public:
    std::string message;

    ErrorClass(const std::string& errorText);
    ~ErrorClass();
};
