// Ipopt on two chained NLPs of n variables, read from KyiL text:
//
// "ad chain", the model of bench_ad_chain:
//   min  sum_i (x_i - x_{i+1})^4 + (x_i^2 - 1)^2                i < n - 1
//   c_i: x_i x_{i+1} + x_i - 2 x_{i+2} = 0  (the last without x_{i+2})
// From the default start Ipopt needs thousands of iterations on it from a
// thousand variables on, so it runs under an iteration cap: the figures
// are those of that many iterations.
//
// "chain", solved to its optimum 0 at x = 1:
//   min  sum_i (x_i - x_{i+1})^4 + sum_i (x_i^2 - 1)^2
//   s.t. x_i + x_{i+1} >= 1  and  x_i x_{i+1} <= 2             i < n - 1
//
// Each solve runs in a child process, so that its peak memory is its own.
// Printed per solve: the iterations, the status and objective, the seconds
// to read the text and to solve, how many of the solve's seconds our
// callbacks took and how many Ipopt itself, and the peak memory.
//
//   bench_ipopt_chained [n ...]     (default 10000 100000)

#include "foundation/KyErrorClass.h"
#include "instance/KyInstance.h"
#include "instance_io/KyiLReader.h"
#include "solvers/KyIpoptSolver.h"
#include "support/KyBenchChild.h"

#include <IpSolveStatistics.hpp>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int kIterationCap = 200;

std::string variable(int j) { return "<variable idx=\"" + std::to_string(j) + "\"/>"; }

std::string header(const char* name, int n, int rows)
{
    std::ostringstream text;
    text << "<kyil><instanceHeader><name>" << name << n << "</name></instanceHeader><instanceData>"
         << "<variables numberOfVariables=\"" << n << "\"><var lb=\"-INF\" mult=\"" << n << "\"/></variables>"
         << "<objectives numberOfObjectives=\"1\"><obj numberOfObjCoef=\"0\"/></objectives>"
         << "<constraints numberOfConstraints=\"" << rows << "\">";
    return text.str();
}

// Row-major linear coefficients from the column and value lists of each row.
std::string rowMajorCoefficients(const std::vector<std::vector<std::pair<int, int>>>& rows)
{
    std::ostringstream starts, columns, values;
    int count = 0;
    starts << "<el>0</el>";
    for (const auto& row : rows) {
        for (const auto& [column, value] : row) {
            columns << "<el>" << column << "</el>";
            values << "<el>" << value << "</el>";
            ++count;
        }
        starts << "<el>" << count << "</el>";
    }
    return "<linearConstraintCoefficients numberOfValues=\"" + std::to_string(count) + "\"><start>" + starts.str() +
           "</start><colIdx>" + columns.str() + "</colIdx><value>" + values.str() +
           "</value></linearConstraintCoefficients>";
}

std::string quartic(int i)
{
    return "<power><minus>" + variable(i) + variable(i + 1) + "</minus><number value=\"4\"/></power>";
}

std::string doubleWell(int i)
{
    return "<square><minus><square>" + variable(i) + "</square><number value=\"1\"/></minus></square>";
}

std::string product(int row, int i)
{
    return "<nl idx=\"" + std::to_string(row) + "\"><times>" + variable(i) + variable(i + 1) + "</times></nl>";
}

std::string adChainKyil(int n)
{
    const int m = n - 1;
    std::vector<std::vector<std::pair<int, int>>> rows(m);
    for (int i = 0; i < m; ++i) {
        rows[i].push_back({i, 1});
        if (i + 2 < n)
            rows[i].push_back({i + 2, -2});
    }
    std::ostringstream text;
    text << header("adchain", n, m) << "<con lb=\"0\" ub=\"0\" mult=\"" << m << "\"/></constraints>"
         << rowMajorCoefficients(rows) << "<nonlinearExpressions numberOfNonlinearExpressions=\"" << 1 + m
         << "\"><nl idx=\"-1\"><sum>";
    for (int i = 0; i < m; ++i)
        text << "<plus>" << quartic(i) << doubleWell(i) << "</plus>";
    text << "</sum></nl>";
    for (int i = 0; i < m; ++i)
        text << product(i, i);
    text << "</nonlinearExpressions></instanceData></kyil>";
    return text.str();
}

std::string chainKyil(int n)
{
    const int links = n - 1;
    // Rows 0 .. links-1 are x_i + x_{i+1} >= 1, the others x_i x_{i+1} <= 2.
    std::vector<std::vector<std::pair<int, int>>> rows(2 * links);
    for (int i = 0; i < links; ++i)
        rows[i] = {{i, 1}, {i + 1, 1}};
    std::ostringstream text;
    text << header("chain", n, 2 * links) << "<con lb=\"1\" mult=\"" << links << "\"/><con ub=\"2\" mult=\""
         << links << "\"/></constraints>" << rowMajorCoefficients(rows)
         << "<nonlinearExpressions numberOfNonlinearExpressions=\"" << 1 + links << "\"><nl idx=\"-1\"><sum>";
    for (int i = 0; i < links; ++i)
        text << quartic(i);
    for (int i = 0; i < n; ++i)
        text << doubleWell(i);
    text << "</sum></nl>";
    for (int i = 0; i < links; ++i)
        text << product(links + i, i);
    text << "</nonlinearExpressions></instanceData></kyil>";
    return text.str();
}

struct Model {
    const char* name;
    std::string (*kyil)(int n);
    int iterationCap;   // 0: none
};

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string iterationCapOptions(int cap)
{
    if (cap <= 0)
        return "";
    return "<kyol><optimization><solverOptions numberOfSolverOptions=\"1\"><solverOption name=\"max_iter\" value=\"" +
           std::to_string(cap) + "\" solver=\"ipopt\" type=\"integer\"/></solverOptions></optimization></kyol>";
}

void runOnce(const Model& model, int n)
{
    const std::string text = model.kyil(n);
    const auto readStart = std::chrono::steady_clock::now();
    KyiLReader reader;
    KyInstance* instance = reader.readKyiL(text);
    const double readSeconds = secondsSince(readStart);

    IpoptSolver adapter;
    adapter.instance = instance;
    adapter.optionText = iterationCapOptions(model.iterationCap);
    const auto solveStart = std::chrono::steady_clock::now();
    std::string failure;
    try {
        adapter.solve();
    } catch (const ErrorClass&) {
        failure = " (failed)";
    }
    const double solveSeconds = secondsSince(solveStart);
    const double callbackSeconds = adapter.ipoptProblem->callbackSeconds;
    const int iterations = adapter.ipoptApplication->Statistics()->IterationCount();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fflush(stdout);
    std::fprintf(stderr,
                 "%-8s %7d variables %7d rows: %5d iterations, %s%s, objective %s\n"
                 "         read %6.2f s, solve %7.2f s (callbacks %7.2f s, Ipopt %7.2f s), peak %7.1f MB\n",
                 model.name, n, instance->getConstraintNumber(), iterations,
                 textBetween(adapter.resultText, "<status type=\"", "\"").c_str(), failure.c_str(),
                 textBetween(adapter.resultText, "<obj idx=\"-1\">", "<").c_str(), readSeconds, solveSeconds,
                 callbackSeconds, solveSeconds - callbackSeconds, usage.ru_maxrss / 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes;
    for (int k = 1; k < argc; ++k)
        sizes.push_back(std::atoi(argv[k]));
    if (sizes.empty())
        sizes = {10000, 100000};
    const Model models[] = {{"ad chain", adChainKyil, kIterationCap}, {"chain", chainKyil, 0}};
    for (const Model& model : models)
        for (int n : sizes) {
            // The figures go to standard error: a solve prints on standard output.
            const pid_t child = fork();
            if (child == 0) {
                runOnce(model, n);
                std::_Exit(0);
            }
            int status = 0;
            waitpid(child, &status, 0);
        }
    return 0;
}
