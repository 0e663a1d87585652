// Option documents whose lists do not fit in memory: the read fails with
// the not-enough-memory text and leaves nothing behind (the sanitizer build
// checks leaks).
#include "support/KyAllocationBudget.h"

#include "foundation/KyErrorClass.h"
#include "option/KyoLReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives the caught error's message, or an empty string when the read completes; an exception of
// another type escapes to gtest and fails the test.
std::string readUnderBudget(const std::string& text)
{
    KyoLReader reader;
    try {
        // Declared inside the try, so unwinding destroys the budget before the handler copies the
        // message. The argument is 64 * 1048576 = 67108864.
        kybudget::Budget budget(64u << 20);
        reader.readKyoL(text);
    } catch (const ErrorClass& error) {
        return error.message;
    }
    return "";
}

TEST(KyoLReaderMemory, ListsBeyondMemoryFailAsErrorClass)
{
    // The mult values add up to numberOfEl (1000000000 + 1000000000 = 2000000000), so the counts
    // agree, and 2000000000 still fits a signed 32-bit int.
    const char* cases[] = {
        R"(<basic numberOfEl="2000000000"><el mult="2000000000">1</el></basic>)",
        R"(<atUpper numberOfEl="2000000000"><el mult="1000000000" incr="1">1</el><el mult="1000000000">2</el></atUpper>)",
    };
    for (const char* list : cases) {
        SCOPED_TRACE(list);
        const std::string text = std::string("<kyol><optimization><variables><initialBasisStatus>") + list +
                                 "</initialBasisStatus></variables></optimization></kyol>";
        EXPECT_EQ(readUnderBudget(text), "there is not enough memory to read the KyoL text");
    }
}

TEST(KyoLReaderMemory, AListWithinTheBudgetReads)
{
    // Same budget and markup with 100000 entries, showing that the budget alone does not make a
    // read fail.
    EXPECT_EQ(readUnderBudget("<kyol><optimization><variables><initialBasisStatus><basic numberOfEl=\"100000\">"
                              "<el mult=\"100000\">1</el></basic></initialBasisStatus></variables></optimization>"
                              "</kyol>"),
              "");
}

} // namespace
