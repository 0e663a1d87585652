// The nonlinear road from an nl file against Ipopt on the AMPL Solver
// Library's own derivatives, on a chained NLP of n variables written as a
// text nl file:
//   min  sum_j (x_j - 1)^2 + (x_j - x_{j+1})^2 / 4
//   c_i: exp(x_i - 1) - log(x_{i+1}) + sqrt(x_i) + sin(x_i - x_{i+1})
//        + cos(x_{i+1} - x_i) + x_i / (1 + x_{i+1})  <=  3.4       i < n - 1
//   0.5 <= x_j <= 3
// Every run is a child process of its own, so peak memory (ru_maxrss) is
// its own: the program given (-nl and -kyil, the KyiL text being the
// converter's for the same model), the reference (this program again,
// solving through the library's routines), and our road in process with
// the time split by stage.
//
//   bench_nl_road_vs_asl [--cap] [--program path]... [n ...]
//      --cap      every child runs under a 4 GB address-space limit
//      --program  an executable to run end to end (default: the built one);
//                 several are run interleaved
//      n          default 10000 100000 1000000

#include "reference/AslIpoptReference.h"
#include "foundation/KyHeapPolicy.h"
#include "solvers/KyIpoptSolver.h"
#include "instance/KyInstance.h"
#include "instance_io/KyiLWriter.h"
#include "instance_io/Kynl2kyil.h"
#include "result/KyResult.h"
#include "solvers/KyIpoptProblem.h"
#include "support/KyBenchChild.h"

#include <IpIpoptApplication.hpp>
#include <IpSolveStatistics.hpp>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Ipopt::Index;
using Ipopt::Number;

const rlim_t kAddressSpaceCap = 4ull << 30;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// ---- the model

void writeTerm(std::ostream& out, int i)
{
    // exp(x_i - 1) - log(x_{i+1}) + sqrt(x_i) + sin(x_i - x_{i+1}) + cos(x_{i+1} - x_i) + x_i / (1 + x_{i+1})
    const int j = i + 1;
    // Prefix form: o54 opens a sum and the 6 is its operand count, so exactly six expressions must
    // follow. The logarithm enters as a negation (o16), since the sum can only add.
    out << "o54\n6\n"
        << "o44\no1\nv" << i << "\nn1\n"
        << "o16\no43\nv" << j << "\n"
        << "o39\nv" << i << "\n"
        << "o41\no1\nv" << i << "\nv" << j << "\n"
        << "o46\no1\nv" << j << "\nv" << i << "\n"
        << "o3\nv" << i << "\no0\nn1\nv" << j << "\n";
}

// The header counts, the running totals under k and the J and G entries all describe one sparsity
// pattern, so a change to the model's terms has to be carried through each of them.
void writeChainNl(const std::string& name, int n)
{
    std::ofstream out(name);
    const int m = n - 1;
    // For n = 10000 this declares 9999 rows, all nonlinear, with 19998 Jacobian entries (two per
    // row) and 10000 objective gradient entries.
    out << "g3 1 1 0\n " << n << " " << m << " 1 0 0\n " << m << " 1\n 0 0\n " << n << " " << n << " " << n
        << "\n 0 0 0 1\n 0 0 0 0 0\n " << 2 * m << " " << n << "\n 0 0\n 0 0 0 0 0\n";
    for (int i = 0; i < m; ++i) {
        out << "C" << i << "\n";
        writeTerm(out, i);
    }
    // The operand count covers both loops below, n squares and m coupling terms: n = 10000 gives
    // 19999. It has to change with them.
    out << "O0 0\no54\n" << n + m << "\n";
    for (int j = 0; j < n; ++j)
        out << "o5\no1\nv" << j << "\nn1\nn2\n";
    for (int j = 0; j < m; ++j)
        out << "o2\nn0.25\no5\no1\nv" << j << "\nv" << j + 1 << "\nn2\n";
    out << "r\n";
    for (int i = 0; i < m; ++i)
        out << "1 3.4\n";
    out << "b\n";
    for (int j = 0; j < n; ++j)
        out << "0 0.5 3\n";
    // Running totals of Jacobian entries by column, without the last column. Column 0 is in row 0
    // alone and an inner column j in rows j - 1 and j, so the total through column j is 2j + 1: n
    // = 4 gives 1, 3, 5, and the last column completes the header's 6.
    out << "k" << n - 1 << "\n";
    for (int j = 0; j + 1 < n; ++j)
        out << 2 * j + 1 << "\n";
    // The coefficients are 0 because both variables enter through the nonlinear expression; the
    // entries are still listed, as they declare the row's pattern.
    for (int i = 0; i < m; ++i)
        out << "J" << i << " 2\n" << i << " 0\n" << i + 1 << " 0\n";
    out << "G0 " << n << "\n";
    for (int j = 0; j < n; ++j)
        out << j << " 0\n";
}

// The converter's KyiL text of the model; its printing goes nowhere.
void writeKyilOf(const std::string& nlName, const std::string& kyilName)
{
    // Never opened, so writes to it fail and put cout in an error state. Handing back the saved
    // buffer through rdbuf also clears that state, and has to happen before this stream is
    // destroyed.
    std::ofstream nowhere;
    std::streambuf* saved = std::cout.rdbuf(nowhere.rdbuf());
    Kynl2kyil converter(nlName);
    converter.createKyInstance();
    std::cout.rdbuf(saved);
    std::ofstream(kyilName) << KyiLWriter().writeKyiL(converter.instance);
}

// ---- our road in process, by stage

struct Stages {
    // kinds comes last and so equals the number of real kinds, 6, which sizes both arrays; a new
    // kind belongs before it.
    enum Kind { structures, f, gradF, g, jacobian, hessian, kinds };
    double seconds[kinds] = {};
    int calls[kinds] = {};
};

// Forwards every call to our problem and times it by kind.
class TimedProblem : public Ipopt::TNLP {
public:
    // The raw problem pointer goes under a reference-counted SmartPtr, so the caller must not
    // delete it. The Stages object is held by reference and has to outlive this one.
    TimedProblem(IpoptProblem* problem, Stages& stages) : inner(problem), stages(stages) {}

    bool get_nlp_info(Index& n, Index& m, Index& nj, Index& nh, IndexStyleEnum& style) override
    {
        return timed(Stages::structures, [&] { return inner->get_nlp_info(n, m, nj, nh, style); });
    }
    // Passed on untimed, like the scaling, starting point and final calls, so their time falls
    // into the share that printStaged attributes to Ipopt.
    bool get_bounds_info(Index n, Number* xl, Number* xu, Index m, Number* gl, Number* gu) override
    {
        return inner->get_bounds_info(n, xl, xu, m, gl, gu);
    }
    // TNLP has a default for this method, so without the override the inner problem's own scaling
    // would be bypassed without an error.
    bool get_scaling_parameters(Number& o, bool& ux, Index n, Number* xs, bool& ug, Index m, Number* gs) override
    {
        return inner->get_scaling_parameters(o, ux, n, xs, ug, m, gs);
    }
    bool get_starting_point(Index n, bool ix, Number* x, bool iz, Number* zl, Number* zu, Index m, bool il,
                            Number* l) override
    {
        return inner->get_starting_point(n, ix, x, iz, zl, zu, m, il, l);
    }
    bool eval_f(Index n, const Number* x, bool nx, Number& v) override
    {
        return timed(Stages::f, [&] { return inner->eval_f(n, x, nx, v); });
    }
    bool eval_grad_f(Index n, const Number* x, bool nx, Number* g) override
    {
        return timed(Stages::gradF, [&] { return inner->eval_grad_f(n, x, nx, g); });
    }
    bool eval_g(Index n, const Number* x, bool nx, Index m, Number* g) override
    {
        return timed(Stages::g, [&] { return inner->eval_g(n, x, nx, m, g); });
    }
    bool eval_jac_g(Index n, const Number* x, bool nx, Index m, Index ne, Index* r, Index* c, Number* v) override
    {
        // Ipopt asks for the row and column indices with a null value array, and for the numbers
        // in separate calls. The null test books the index calls under structures, so jacobian
        // holds numeric evaluations alone; eval_h is split the same way.
        return timed(v == nullptr ? Stages::structures : Stages::jacobian,
                     [&] { return inner->eval_jac_g(n, x, nx, m, ne, r, c, v); });
    }
    bool eval_h(Index n, const Number* x, bool nx, Number of, Index m, const Number* l, bool nl, Index ne, Index* r,
                Index* c, Number* v) override
    {
        return timed(v == nullptr ? Stages::structures : Stages::hessian,
                     [&] { return inner->eval_h(n, x, nx, of, m, l, nl, ne, r, c, v); });
    }
    void finalize_solution(Ipopt::SolverReturn s, Index n, const Number* x, const Number* zl, const Number* zu,
                           Index m, const Number* g, const Number* l, Number v, const Ipopt::IpoptData* d,
                           Ipopt::IpoptCalculatedQuantities* q) override
    {
        // Kept for printStaged, which reads it after the solve; it stays 0 if Ipopt stops before
        // calling this method.
        objective = v;
        inner->finalize_solution(s, n, x, zl, zu, m, g, l, v, d, q);
    }

    double objective = 0.0;

private:
    // The call's result is returned unchanged, so a false from an evaluation still reaches Ipopt,
    // which can then try a shorter step. Failed calls are timed and counted too.
    template <class Call>
    bool timed(Stages::Kind kind, Call call)
    {
        const Clock::time_point start = Clock::now();
        const bool done = call();
        stages.seconds[kind] += secondsSince(start);
        ++stages.calls[kind];
        return done;
    }

    Ipopt::SmartPtr<IpoptProblem> inner;
    Stages& stages;
};

void printStaged(const std::string& nlName)
{
    const Clock::time_point inputStart = Clock::now();
    // The opened null device accepts the writes, so the converter's formatting runs in full and
    // counts in the input time, unlike with the unopened stream in writeKyilOf.
    std::ofstream nowhere("/dev/null");
    std::streambuf* saved = std::cout.rdbuf(nowhere.rdbuf());
    auto converter = std::make_unique<Kynl2kyil>(nlName);
    converter->createKyInstance();
    std::cout.rdbuf(saved);
    const double inputSeconds = secondsSince(inputStart);

    Stages stages;
    std::string errorText;
    KyResult result;
    const Clock::time_point solveStart = Clock::now();
    keepLargeBlocksInHeap(); // as the program does before its solve
    Ipopt::SmartPtr<TimedProblem> timed =
        new TimedProblem(new IpoptProblem(converter->instance, nullptr, &result, &errorText), stages);
    Ipopt::SmartPtr<Ipopt::IpoptApplication> application = new Ipopt::IpoptApplication(true, false);
    setFixedIpoptOptions(*application->Options());
    application->Initialize("");
    // Ipopt's SmartPtr keeps its count inside the object, so a second one made from the raw
    // pointer shares ownership with timed instead of deleting twice.
    const int status = application->OptimizeTNLP(Ipopt::SmartPtr<Ipopt::TNLP>(Ipopt::GetRawPtr(timed)));
    const double solveSeconds = secondsSince(solveStart);
    const int iterations = application->Statistics()->IterationCount();
    const double objective = timed->objective;
    // Subtracting this total, structures included, from the solve time leaves everything else
    // since solveStart, such as set-up and linear algebra: 10.0 s of solve with 4.0 s of callbacks
    // prints 6.0.
    double callbacks = 0.0;
    for (double s : stages.seconds)
        callbacks += s;
    // The converter is released last, because the problem was built on its instance. The wrapper
    // is freed when its last SmartPtr lets go.
    const Clock::time_point freeStart = Clock::now();
    timed = nullptr;
    application = nullptr;
    converter.reset();
    const double freeSeconds = secondsSince(freeStart);
    // Thirteen fields in the order compareAt scans them, so both format strings change together.
    // This line comes last, because runChild keeps the last nonempty one.
    std::printf("%d %d %.10g %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f\n", status, iterations, objective,
                inputSeconds, solveSeconds, stages.seconds[Stages::structures], stages.seconds[Stages::f],
                stages.seconds[Stages::gradF], stages.seconds[Stages::g], stages.seconds[Stages::jacobian],
                stages.seconds[Stages::hessian], solveSeconds - callbacks, freeSeconds);
}

void printReference(const std::string& nlName)
{
    const ReferenceRun run = solveWithAslReference(nlName);
    // Five fields, scanned back by position in compareAt.
    std::printf("%d %d %.10g %.3f %.3f\n", run.status, run.iterations, run.objective, run.readSeconds,
                run.solveSeconds);
}

// ---- children

// A child's run, with the last line of its standard output when kept (a
// solve may print before it).
struct ChildRun : KyChildRun {
    std::string output;
};

ChildRun runChild(const std::vector<std::string>& arguments, bool keepOutput, bool cap)
{
    // The process id is the parent's and keeps two benchmarks running at once from sharing a
    // capture file.
    const std::string outputName =
        keepOutput ? "/tmp/bench_nl_road_vs_asl." + std::to_string(getpid()) + ".out" : std::string();
    ChildRun run;
    static_cast<KyChildRun&>(run) = runChildProgram(arguments, outputName, cap ? kAddressSpaceCap : 0);
    if (keepOutput) {
        std::ifstream in(outputName);
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                run.output = line;
        std::remove(outputName.c_str());
    }
    return run;
}

// A file that cannot be opened gives an empty string, so a program that left no result does not
// stop the benchmark.
std::string fileText(const std::string& name)
{
    std::ifstream in(name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One end-to-end run of a program: status and objective from its result file.
void printProgramRun(const std::string& program, const char* road, const std::string& input, double referenceCpu,
                     double referencePeakMB, bool cap)
{
    const std::string resultName = "/tmp/bench_nl_road_vs_asl." + std::to_string(getpid()) + ".kyrl";
    // A leftover of this name would be reported as this run's result if the program wrote none.
    std::remove(resultName.c_str());
    const ChildRun run = runChild({program, road, input, "-solver", "ipopt", "-kyrl", resultName}, false, cap);
    const std::string result = fileText(resultName);
    std::remove(resultName.c_str());
    // road + 1 drops the dash, so -kyil prints as kyil. The factors are relative to the reference:
    // 3 s of CPU against its 2 s prints 1.50 x.
    std::printf("  %-40.40s %-5s %7.2f s (cpu %7.2f s) %5.2f x  peak %8.1f MB %5.2f x  %s, objective %s\n",
                program.c_str(), road + 1, run.seconds, run.cpuSeconds, run.cpuSeconds / referenceCpu, run.peakMB,
                run.peakMB / referencePeakMB,
                textBetween(result, "<status type=\"", "\"").c_str(), textBetween(result, "<obj idx=\"-1\">", "<").c_str());
}

void compareAt(int n, const std::vector<std::string>& programs, const std::string& self, bool cap)
{
    const std::string nlName = "/tmp/bench_nl_road_vs_asl." + std::to_string(n) + ".nl";
    const std::string kyilName = "/tmp/bench_nl_road_vs_asl." + std::to_string(n) + ".kyil";
    // Written by a child, so that this process stays small: a child's peak
    // memory counts what it had of ours before its exec.
    runChild({self, "--write", std::to_string(n), nlName, kyilName}, false, false);

    // Runs before the programs, as its CPU time and peak memory are the divisors of their factors.
    const ChildRun reference = runChild({self, "--reference", nlName}, true, cap);
    std::printf("n = %d%s\n", n, cap ? " (4 GB address-space cap)" : "");
    int status = 0, iterations = 0;
    double objective = 0, readSeconds = 0, solveSeconds = 0;
    // All five fields must be read; otherwise the status is shown as -99 and the other runs still
    // go ahead.
    const bool read = std::sscanf(reference.output.c_str(), "%d %d %lf %lf %lf", &status, &iterations, &objective,
                                  &readSeconds, &solveSeconds) == 5;
    std::printf("  %-40s %-5s %7.2f s (cpu %7.2f s) %5s    peak %8.1f MB         status %d, %d iterations,"
                " objective %.10g (read %.2f s, solve %.2f s)\n",
                "reference (ASL derivatives)", "nl", reference.seconds, reference.cpuSeconds, "1.00 x", reference.peakMB,
                read ? status : -99, iterations, objective, readSeconds, solveSeconds);
    // Both roads of one program run before the next program starts: A -nl, A -kyil, B -nl, B
    // -kyil.
    for (const std::string& program : programs) {
        printProgramRun(program, "-nl", nlName, reference.cpuSeconds, reference.peakMB, cap);
        printProgramRun(program, "-kyil", kyilName, reference.cpuSeconds, reference.peakMB, cap);
    }
    const ChildRun staged = runChild({self, "--staged", nlName}, true, cap);
    // s[0] is input, s[1] the solve, s[2] to s[7] the six kinds in Stages order, s[8] the
    // remainder and s[9] the freeing.
    double s[11] = {};
    const bool parsed = std::sscanf(staged.output.c_str(), "%d %d %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf",
                                    &status, &iterations, &objective, &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6],
                                    &s[7], &s[8], &s[9]) == 13;
    // A child that died, for example out of memory under the cap, leaves no line with 13 fields.
    if (!parsed) {
        std::printf("  this build in process: failed (peak %.1f MB)\n", staged.peakMB);
    } else {
        std::printf("  this build in process: status %d, %d iterations, objective %.10g, %.2f s (cpu %.2f s), peak %.1f MB\n"
                    "    input %.2f | solve %.2f: structures %.2f, f %.2f, grad f %.2f, g %.2f, jacobian %.2f,"
                    " hessian %.2f, Ipopt %.2f | freeing %.2f\n",
                    status, iterations, objective, staged.seconds, staged.cpuSeconds, staged.peakMB, s[0], s[1], s[2], s[3], s[4], s[5],
                    s[6], s[7], s[8], s[9]);
    }
    std::remove(nlName.c_str());
    std::remove(kyilName.c_str());
}

std::string selfPath()
{
    char path[4096];
    // readlink adds no terminator, so one byte is held back for the one written below.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return "bench_nl_road_vs_asl";
    path[length] = '\0';
    return path;
}

} // namespace

// The same executable is both driver and child. The three child modes are matched first, by flag
// and exact argument count, and return before the driver's options are parsed; runChild calls in
// compareAt must keep to these argument orders.
int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--reference") == 0) {
        printReference(argv[2]);
        return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "--write") == 0) {
        // The nl file has to be written first, since the converter reads it to make the KyiL text.
        writeChainNl(argv[3], std::atoi(argv[2]));
        writeKyilOf(argv[3], argv[4]);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--staged") == 0) {
        printStaged(argv[2]);
        return 0;
    }
    bool cap = false;
    std::vector<std::string> programs;
    std::vector<int> sizes;
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--cap") == 0)
            cap = true;
        else if (std::strcmp(argv[k], "--program") == 0 && k + 1 < argc)
            programs.push_back(argv[++k]);
        else
            sizes.push_back(std::atoi(argv[k]));
    }
    if (programs.empty())
        programs.push_back(KY_SERVICE_PROGRAM);
    // Programs and sizes get their defaults separately, so --cap alone still runs the full default
    // set.
    if (sizes.empty())
        sizes = {10000, 100000, 1000000};
    for (int n : sizes)
        compareAt(n, programs, selfPath(), cap);
    return 0;
}
