#ifndef KY_TESTS_KYCAPTUREDOUTPUT_H
#define KY_TESTS_KYCAPTUREDOUTPUT_H

#include <gtest/gtest.h>

#include <string>

// Captures standard output from construction until text() is first called,
// or until destruction when a failure leaves the scope early.
class CapturedOutput {
public:
    CapturedOutput() { testing::internal::CaptureStdout(); }
    ~CapturedOutput() { text(); }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    const std::string& text()
    {
        if (capturing_) {
            text_ = testing::internal::GetCapturedStdout();
            capturing_ = false;
        }
        return text_;
    }

private:
    bool capturing_ = true;
    std::string text_;
};

#endif
