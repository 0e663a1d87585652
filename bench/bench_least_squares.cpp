// The least-squares fit min sum over i = 1 .. N of (x_(i mod k) - i)^2 with
// ipopt, N nonlinear terms over k variables: as a KyiL file with one <nl>
// entry per term and as a text nl file with the terms in one sum. Runs the
// built KySolverService on each and prints the wall seconds, the child's
// peak memory, the status and x_0 beside its optimum (the mean of its i).
//
//   bench_least_squares [--folder DIR] [--program PATH]
//
// The files go to a fresh folder in /tmp, removed at the end, or to DIR, kept.
#include "foundation/KyErrorClass.h"

#include "support/KyBenchChild.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Fit {
    int points;
    int variables;
};

const Fit kFits[] = {{100000, 1}, {1000000, 1}, {1000000, 10}};

// x_0 takes the points i = 1, 1 + k, 1 + 2k, ...: its optimum is their mean.
double optimumOfFirst(const Fit& fit) {
    const long long count = (fit.points + fit.variables - 1) / fit.variables;
    return 1.0 + fit.variables * (count - 1) / 2.0;
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File created(const std::string& name) {
    File file(std::fopen(name.c_str(), "w"), &std::fclose);
    if (file == nullptr) throw ErrorClass("cannot write " + name);
    return file;
}

void writeKyiL(const Fit& fit, const std::string& name) {
    const File out = created(name);
    std::FILE* f = out.get();
    std::fprintf(f, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kyil>\n<instanceHeader/>\n<instanceData>\n"
                    "<variables numberOfVariables=\"%d\">\n", fit.variables);
    for (int j = 0; j < fit.variables; ++j) std::fprintf(f, "<var lb=\"-INF\"/>\n");
    std::fprintf(f, "</variables>\n<objectives numberOfObjectives=\"1\">\n<obj maxOrMin=\"min\" numberOfObjCoef=\"0\"/>\n"
                    "</objectives>\n<nonlinearExpressions numberOfNonlinearExpressions=\"%d\">\n", fit.points);
    for (int i = 1; i <= fit.points; ++i)
        std::fprintf(f, "<nl idx=\"-1\"><power><minus><variable idx=\"%d\" coef=\"1\"/><number value=\"%d\"/></minus>"
                        "<number value=\"2\"/></power></nl>\n", (i - 1) % fit.variables, i);
    std::fprintf(f, "</nonlinearExpressions>\n</instanceData>\n</kyil>\n");
}

// Text g format: one nonlinear objective, free variables, its terms under
// one sum list (o54), each pow(minus(v, i), 2).
void writeNl(const Fit& fit, const std::string& name) {
    const File out = created(name);
    std::FILE* f = out.get();
    std::fprintf(f, "g3 1 1 0\n %d 0 1 0 0\n 0 1\n 0 0\n 0 %d 0\n 0 0 0 1\n 0 0 0 0 0\n 0 %d\n 0 0\n 0 0 0 0 0\n",
                 fit.variables, fit.variables, fit.variables);
    std::fprintf(f, "O0 0\no54\n%d\n", fit.points);
    for (int i = 1; i <= fit.points; ++i) std::fprintf(f, "o5\no1\nv%d\nn%d\nn2\n", (i - 1) % fit.variables, i);
    std::fprintf(f, "b\n");
    for (int j = 0; j < fit.variables; ++j) std::fprintf(f, "3\n");
    std::fprintf(f, "k%d\n", fit.variables - 1);
    for (int j = 1; j < fit.variables; ++j) std::fprintf(f, "0\n");
    std::fprintf(f, "G0 %d\n", fit.variables);
    for (int j = 0; j < fit.variables; ++j) std::fprintf(f, "%d 0\n", j);
}

std::string contents(const std::string& name) {
    std::ifstream in(name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void runOne(const std::string& program, const Fit& fit, const std::string& format, const std::string& model,
            const std::string& result) {
    std::remove(result.c_str());
    KyChildRun run;
    try {
        run = runProgram({program, "-" + format, model, "-solver", "ipopt", "-kyrl", result});
    } catch (const ErrorClass& failure) {
        std::printf("  %-5s %s\n", format.c_str(), failure.message.c_str());
        return;
    }
    const std::string written = contents(result);
    std::printf("  %-5s %8.2f s %9.1f MB   %-15s x_0 = %-18s (optimum %.1f)\n", format.c_str(), run.seconds,
                run.peakMB, textBetween(written, "<status type=\"", "\"").c_str(),
                textBetween(written, "<var idx=\"0\">", "<").c_str(), optimumOfFirst(fit));
}

} // namespace

int main(int argc, char** argv) {
    std::string folder;
    std::string program = KY_SERVICE_PROGRAM;
    for (int k = 1; k + 1 < argc; k += 2) {
        const std::string word = argv[k];
        if (word == "--folder") folder = argv[k + 1];
        else if (word == "--program") program = argv[k + 1];
    }
    const bool keep = !folder.empty();
    if (!keep) {
        char pattern[] = "/tmp/bench_least_squares_XXXXXX";
        if (mkdtemp(pattern) == nullptr) return 1;
        folder = pattern;
    }
    std::filesystem::create_directories(folder);
    try {
        for (const Fit& fit : kFits) {
            std::printf("least squares over %d points, %d variable%s\n", fit.points, fit.variables,
                        fit.variables > 1 ? "s" : "");
            const std::string stem = folder + "/fit" + std::to_string(fit.points) + "x" + std::to_string(fit.variables);
            writeKyiL(fit, stem + ".kyil");
            writeNl(fit, stem + ".nl");
            runOne(program, fit, "kyil", stem + ".kyil", stem + ".kyrl");
            runOne(program, fit, "nl", stem + ".nl", stem + ".kyrl");
        }
    } catch (const ErrorClass& failure) {
        std::printf("%s\n", failure.message.c_str());
    }
    if (!keep) std::filesystem::remove_all(folder);
    return 0;
}
