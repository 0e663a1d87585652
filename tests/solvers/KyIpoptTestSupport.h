#ifndef KY_TESTS_SOLVERS_KYIPOPTTESTSUPPORT_H
#define KY_TESTS_SOLVERS_KYIPOPTTESTSUPPORT_H

// Helpers for the Ipopt adapter tests: small KyiL instances written inline
// and the adapter's three stages run as the front end runs them.

#include "KySolverTestSupport.h"
#include "support/KyCapturedOutput.h"

#include "foundation/KyErrorClass.h"
#include "solvers/KyIpoptSolver.h"
#include "solvers/KyTarvexSolver.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kytest {

inline int occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// An instance of the given variables, objective, constraints and extra
// sections (linear coefficients, quadratic terms, expressions).
inline std::string kyil(const std::string& variables, const std::string& objective, const std::string& constraints,
                        const std::string& extra = "")
{
    return "<kyil><instanceHeader><name>test</name></instanceHeader><instanceData><variables numberOfVariables=\"" +
           std::to_string(occurrences(variables, "<var")) + "\">" + variables + "</variables>" +
           (objective.empty() ? "" : "<objectives numberOfObjectives=\"1\">" + objective + "</objectives>") +
           (constraints.empty() ? ""
                                : "<constraints numberOfConstraints=\"" +
                                      std::to_string(occurrences(constraints, "<con")) + "\">" + constraints +
                                      "</constraints>") +
           extra + "</instanceData></kyil>";
}

struct Solved {
    std::string document;
    std::string printed;
    bool failed = false;
};

// The three stages as the front end runs them, standard output captured.
inline Solved solveWithIpopt(const std::string& instance, const std::string& options = "")
{
    IpoptSolver adapter;
    adapter.instanceText = instance;
    adapter.optionText = options;
    Solved solved;
    CapturedOutput output;
    try {
        adapter.buildSolverInstance();
        adapter.setSolverOptions();
        adapter.solve();
    } catch (const ErrorClass& failure) {
        solved.failed = true;
        EXPECT_EQ(failure.message, adapter.resultText);
    }
    solved.printed = output.text();
    solved.document = adapter.resultText;
    return solved;
}

inline std::string solveWithClp(const std::string& instance)
{
    TarvexSolver adapter;
    adapter.solverName = "clp";
    adapter.instanceText = instance;
    adapter.buildSolverInstance();
    adapter.setSolverOptions();
    adapter.solve();
    return adapter.resultText;
}

inline std::map<int, double> reducedCosts(const KyrlDocument& result)
{
    return result.indexedValues(kVariables + "/k:other[@name='reduced costs']/k:var");
}

inline void expectNear(const std::map<int, double>& actual, const std::map<int, double>& expected, double tolerance)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [index, value] : expected) {
        ASSERT_EQ(actual.count(index), 1u) << index;
        EXPECT_NEAR(actual.at(index), value, tolerance) << "entry " << index;
    }
}

// A KyoL document of the given ipopt options, each "name", "value", "type".
inline std::string ipoptOptions(const std::vector<std::vector<std::string>>& options)
{
    std::vector<std::string> entries;
    for (const std::vector<std::string>& option : options)
        entries.push_back(solverOption(option.at(0), option.at(1), "ipopt", option.at(2)));
    return kyol(solverOptions(entries));
}

} // namespace kytest

#endif
