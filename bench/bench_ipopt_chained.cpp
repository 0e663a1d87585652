// Ipopt on a chained NLP of n variables:
//   min  sum_i (x_i - x_{i+1})^4 + sum_i (x_i^2 - 1)^2
//   s.t. x_i + x_{i+1} >= 1  and  x_i x_{i+1} <= 2   (i = 0 .. n-2)
// whose optimum is 0 at x = 1. Each size runs in a child process, so that
// its peak memory is its own. Prints the seconds to read the KyiL text, to
// solve, how many of the solve's seconds our callbacks took and how many
// Ipopt itself, the peak memory, the status and the objective.
//
//   bench_ipopt_chained [n ...]     (default 10000 100000)

#include "foundation/KyErrorClass.h"
#include "instance/KyInstance.h"
#include "instance_io/KyiLReader.h"
#include "solvers/KyIpoptSolver.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string variable(int j) { return "<variable idx=\"" + std::to_string(j) + "\"/>"; }

std::string chainedKyil(int n)
{
    const int links = n - 1;
    std::ostringstream text;
    text << "<kyil><instanceHeader><name>chained" << n << "</name></instanceHeader><instanceData>"
         << "<variables numberOfVariables=\"" << n << "\"><var lb=\"-INF\" mult=\"" << n << "\"/></variables>"
         << "<objectives numberOfObjectives=\"1\"><obj numberOfObjCoef=\"0\"/></objectives>"
         << "<constraints numberOfConstraints=\"" << 2 * links << "\">";
    for (int i = 0; i < links; ++i)
        text << "<con lb=\"1\"/>";
    for (int i = 0; i < links; ++i)
        text << "<con ub=\"2\"/>";
    // Row i of the linear rows holds x_i + x_{i+1}, stored by row.
    text << "</constraints><linearConstraintCoefficients numberOfValues=\"" << 2 * links << "\"><start>";
    for (int i = 0; i <= 2 * links; ++i)
        text << "<el>" << 2 * std::min(i, links) << "</el>";
    text << "</start><colIdx>";
    for (int i = 0; i < links; ++i)
        text << "<el>" << i << "</el><el>" << i + 1 << "</el>";
    text << "</colIdx><value><el mult=\"" << 2 * links << "\">1</el></value></linearConstraintCoefficients>"
         << "<nonlinearExpressions numberOfNonlinearExpressions=\"" << 1 + links << "\"><nl idx=\"-1\"><sum>";
    for (int i = 0; i < links; ++i)
        text << "<power><minus>" << variable(i) << variable(i + 1) << "</minus><number value=\"4\"/></power>";
    for (int i = 0; i < n; ++i)
        text << "<square><minus><square>" << variable(i) << "</square><number value=\"1\"/></minus></square>";
    text << "</sum></nl>";
    for (int i = 0; i < links; ++i)
        text << "<nl idx=\"" << links + i << "\"><times>" << variable(i) << variable(i + 1) << "</times></nl>";
    text << "</nonlinearExpressions></instanceData></kyil>";
    return text.str();
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The solution's status type and objective value, from the result text.
std::string between(const std::string& text, const std::string& before, const std::string& after)
{
    const std::size_t begin = text.find(before);
    if (begin == std::string::npos)
        return "?";
    const std::size_t from = begin + before.size();
    return text.substr(from, text.find(after, from) - from);
}

void runOnce(int n)
{
    const std::string text = chainedKyil(n);
    const auto readStart = std::chrono::steady_clock::now();
    KyiLReader reader;
    KyInstance* instance = reader.readKyiL(text);
    const double readSeconds = secondsSince(readStart);

    IpoptSolver adapter;
    adapter.instance = instance;
    const auto solveStart = std::chrono::steady_clock::now();
    std::string failure;
    try {
        adapter.solve();
    } catch (const ErrorClass&) {
        failure = " (failed)";
    }
    const double solveSeconds = secondsSince(solveStart);
    const double callbackSeconds = adapter.ipoptProblem->callbackSeconds;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fflush(stdout);
    std::fprintf(stderr,
                 "%9d variables %9d rows: read %7.2f s, solve %7.2f s (callbacks %7.2f s, Ipopt %7.2f s), "
                 "peak %7.1f MB, status %s%s, objective %s\n",
                 n, instance->getConstraintNumber(), readSeconds, solveSeconds, callbackSeconds,
                 solveSeconds - callbackSeconds, usage.ru_maxrss / 1024.0,
                 between(adapter.resultText, "<status type=\"", "\"").c_str(), failure.c_str(),
                 between(adapter.resultText, "<obj idx=\"-1\">", "<").c_str());
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes;
    for (int k = 1; k < argc; ++k)
        sizes.push_back(std::atoi(argv[k]));
    if (sizes.empty())
        sizes = {10000, 100000};
    for (int n : sizes) {
        // The figures go to standard error: the solve prints its objective line.
        const pid_t child = fork();
        if (child == 0) {
            runOnce(n);
            std::_Exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
    }
    return 0;
}
