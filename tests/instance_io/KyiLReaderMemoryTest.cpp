// Documents whose entries do not fit in memory: the read fails with an
// ErrorClass and leaves nothing behind (the sanitizer build checks leaks).
#include "support/KyAllocationBudget.h"
#include "KyiLReaderTestSupport.h"

#include <string>

using namespace kyiltest;

namespace {

const std::size_t kBudget = 64u << 20;

std::string readUnderBudget(const std::string& text) {
    KyiLReader reader;
    try {
        kybudget::Budget budget(kBudget);
        reader.readKyiL(text);
    } catch (const ErrorClass& error) {
        return error.message;
    }
    return "";
}

TEST(KyiLReaderMemory, EntriesBeyondMemoryFailAsErrorClass) {
    const std::string manyVariables = "<variables numberOfVariables=\"2000000000\"><var mult=\"2000000000\"/></variables>";
    const std::string oneVariable = "<variables numberOfVariables=\"1\"><var/></variables>";
    const std::string oneConstraint = "<constraints numberOfConstraints=\"1\"><con/></constraints>";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"variables", document(manyVariables)},
        {"constraints",
         document("<constraints numberOfConstraints=\"2000000000\"><con mult=\"2000000000\" name=\"c\"/></constraints>")},
        {"objective copies",
         document(oneVariable + "<objectives numberOfObjectives=\"2000000000\"><obj mult=\"2000000000\" "
                                "numberOfObjCoef=\"1\"><coef idx=\"0\">1</coef></obj></objectives>")},
        {"matrix entries",
         document(oneVariable + oneConstraint + "<linearConstraintCoefficients numberOfValues=\"2000000000\">"
                                                "<start><el>0</el><el>2000000000</el></start>"
                                                "<rowIdx><el mult=\"2000000000\">0</el></rowIdx>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readUnderBudget(c.text), "there is not enough memory to read the KyiL instance");
    }
}

TEST(KyiLReaderMemory, ADocumentWithinTheBudgetReads) {
    EXPECT_EQ(readUnderBudget(document("<variables numberOfVariables=\"1000\"><var mult=\"1000\"/></variables>")), "");
}

} // namespace

namespace {

// A few hundred bytes asking for more entries than any machine holds are
// refused before anything is allocated (under overcommit the allocation
// would succeed and the kernel kill the process later).
TEST(KyiLReaderMemory, EntriesBeyondTheMachinesMemoryAreRefusedBeforeAllocating) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"variables", document("<variables numberOfVariables=\"2000000000\"><var mult=\"2000000000\"/></variables>")},
        {"constraints",
         document("<constraints numberOfConstraints=\"2000000000\"><con mult=\"2000000000\"/></constraints>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf(c.text), "there is not enough memory to read the KyiL instance");
    }
}

// Bison allocates a syntax-error text longer than its 128-byte buffer; the
// throw from the error routine must not lose it (the leak checker sees it).
TEST(KyiLReaderMemory, ALongSyntaxErrorTextIsNotLost) {
    const std::string text = document("<variables numberOfVariables=\"1\"><var/></variables><timeDomain><stages "
                                      "numberOfStages=\"1\"><stage><variables numberOfVariables=\"1\" "
                                      "<quadraticCoefficients");
    EXPECT_NE(failureOf(text).find("syntax error, unexpected QUADRATICCOEFFICIENTSSTART, expecting "
                                           "ENDOFELEMENT or GREATERTHAN or NUMBEROFVARIABLESATT or STARTIDXATT"),
              std::string::npos);
}

} // namespace
