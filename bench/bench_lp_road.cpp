// The whole road against the solvers' own command lines. Generates random
// LPs (rows = columns / 2, five nonzeros per column, optimum at the bounds)
// at 50,000, 200,000 and 500,000 columns as KyiL and MPS, then runs
// KySolverService on each and the clp command line on the MPS file,
// interleaved, and prints median seconds, ratios to clp and peak memory;
// then the sample MIPs with -solver cbc against the cbc command line; then
// the time of each stage of one run on the largest LP, in this process.
//
//   bench_lp_road [--repeat N] [--sizes 50000,200000] [--no-mip] [--no-phases] [--folder DIR]
//                 [--program PATH] [--compare PATH]
//
// The models go to a fresh folder in /tmp, removed at the end, or to DIR,
// kept. --program runs another build of KySolverService (the stages are
// always those of this one); --compare runs another build beside it, in the
// same rounds, so that two builds are compared under the same load.
#include "foundation/KyErrorClass.h"
#include "foundation/KyFileUtil.h"
#include "instance/KyInstance.h"
#include "instance_io/KyiLReader.h"
#include "result/KyResult.h"
#include "result/KyrLWriter.h"
#include "solvers/KyTarvexSolver.h"
#include "support/KyBenchChild.h"

#include <OsiSolverInterface.hpp>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Generates LPs with a known optimum, times whole programs on them in child processes, and then
// times the stages of a single run inside this process. Both benches make a list of Contenders
// with the solver's own command line last, have runInterleaved fill in the measurements, and pass
// the list to printTable, which divides by the medians of that last entry. The LP bench must come
// before the stages, because these read the KyiL file it leaves in the folder for the largest
// size. An ErrorClass thrown on the way ends in main with status 1.
const char* const kSampleFolder = "/usr/share/coin/Data/Sample";

// ---- the LP family

struct Entry {
    int row;
    int digits;   // the coefficient is digits / 1000
};

// Costs and coefficients stay integers until they are written, so both file formats get the same
// decimals from the same digits.
struct LpModel {
    int columns = 0;
    int rows = 0;
    std::vector<int> cost;    // cost / 100, all positive: x = 0 is optimal
    std::vector<int> upper;
    std::vector<std::vector<Entry>> entries;   // per column, rows ascending
};

LpModel makeLp(int columns)
{
    // The seed depends on the size, so each size has its own model, and the same one in every run
    // with the same standard library.
    std::mt19937 random(20 + columns);
    std::uniform_int_distribution<int> digits(1, 9999);
    LpModel model;
    model.columns = columns;
    model.rows = columns / 2;
    // There must be at least five rows, or the search below for five different rows would not end.
    // The least size that parseArguments lets through, 10 columns, gives exactly five.
    std::uniform_int_distribution<int> row(0, model.rows - 1);
    for (int j = 0; j < columns; ++j) {
        model.cost.push_back(digits(random));
        model.upper.push_back(10 + j % 90);
        std::vector<Entry> column;
        while (column.size() < 5) {
            const int i = row(random);
            // A row that the column already has is drawn again. The sign and the size come from
            // separate draws: an odd first draw makes the coefficient positive, an even one
            // negative.
            if (std::none_of(column.begin(), column.end(), [i](const Entry& e) { return e.row == i; }))
                column.push_back({i, digits(random) % 2 ? digits(random) : -digits(random)});
        }
        std::sort(column.begin(), column.end(), [](const Entry& a, const Entry& b) { return a.row < b.row; });
        model.entries.push_back(column);
    }
    return model;
}

// Computed from the index alone, so both writers agree without stored bounds. Row 60 runs from
// -110 to 160. The lower bound is below zero and the upper above it in every row, which keeps x =
// 0 feasible.
int rowLower(int i) { return -100 - i % 50; }
int rowUpper(int i) { return 100 + i % 70; }

// Twelve significant digits are more than these numbers of at most four digits need, and %g drops
// trailing zeros: 2500 at scale 1000 gives "2.5", -37 gives "-0.037".
std::string decimal(int digits, int scale)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", 12, static_cast<double>(digits) / scale);
    return text;
}

// Closes the file when the writer returns or throws. If the file does not open, the constructor
// throws and the destructor does not run, so fclose gets no null pointer.
struct OutputFile {
    std::FILE* file;
    explicit OutputFile(const std::string& name) : file(std::fopen(name.c_str(), "w"))
    {
        if (file == nullptr)
            throw ErrorClass("cannot write " + name);
    }
    ~OutputFile() { std::fclose(file); }
};

void writeKyiL(const LpModel& model, const std::string& name)
{
    OutputFile out(name);
    std::FILE* f = out.file;
    std::fprintf(f, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kyil>\n<instanceHeader>\n<name>lp%d</name>\n"
                    "</instanceHeader>\n<instanceData>\n<variables numberOfVariables=\"%d\">\n",
                 model.columns, model.columns);
    for (int j = 0; j < model.columns; ++j)
        std::fprintf(f, "<var name=\"x%d\" ub=\"%d\"/>\n", j, model.upper[j]);
    std::fprintf(f, "</variables>\n<objectives numberOfObjectives=\"1\">\n<obj maxOrMin=\"min\" "
                    "numberOfObjCoef=\"%d\">\n", model.columns);
    for (int j = 0; j < model.columns; ++j)
        std::fprintf(f, "<coef idx=\"%d\">%s</coef>\n", j, decimal(model.cost[j], 100).c_str());
    std::fprintf(f, "</obj>\n</objectives>\n<constraints numberOfConstraints=\"%d\">\n", model.rows);
    for (int i = 0; i < model.rows; ++i)
        std::fprintf(f, "<con name=\"r%d\" lb=\"%d\" ub=\"%d\"/>\n", i, rowLower(i), rowUpper(i));
    // The count relies on makeLp giving every column exactly five entries, as do the starts below.
    std::fprintf(f, "</constraints>\n<linearConstraintCoefficients numberOfValues=\"%d\">\n<start>\n",
                 model.columns * 5);
    // Column j begins at entry 5 j. The loop includes j = columns, whose start closes the last
    // column.
    for (int j = 0; j <= model.columns; ++j)
        std::fprintf(f, "<el>%d</el>\n", 5 * j);
    std::fprintf(f, "</start>\n<rowIdx>\n");
    for (const auto& column : model.entries)
        for (const Entry& e : column)
            std::fprintf(f, "<el>%d</el>\n", e.row);
    std::fprintf(f, "</rowIdx>\n<value>\n");
    // Walks the entries in the same order as the row loop above; the k-th value belongs to the
    // k-th row index.
    for (const auto& column : model.entries)
        for (const Entry& e : column)
            std::fprintf(f, "<el>%s</el>\n", decimal(e.digits, 1000).c_str());
    std::fprintf(f, "</value>\n</linearConstraintCoefficients>\n</instanceData>\n</kyil>\n");
}

// Fixed columns: fields at 2, 5, 15, 25, 40 (names of at most 8 characters).
void card(std::FILE* f, const char* type, const std::string& first, const std::string& second,
          const std::string& value)
{
    // The padding puts the fields at their fixed columns even when the type is empty. A name
    // longer than eight characters would push the later fields out of place.
    std::fprintf(f, " %-2s %-8s  %-8s  %s\n", type, first.c_str(), second.c_str(), value.c_str());
}

// A letter and up to seven digits fit the eight characters of a name field; the longest name at
// the default sizes is x499999.
std::string named(char letter, int index) { return letter + std::to_string(index); }

void writeMps(const LpModel& model, const std::string& name)
{
    OutputFile out(name);
    std::FILE* f = out.file;
    std::fprintf(f, "NAME          lp%d\nROWS\n N  obj\n", model.columns);
    // All rows are declared as "at most"; the RANGES section further down gives them their lower
    // bounds.
    for (int i = 0; i < model.rows; ++i)
        std::fprintf(f, " L  r%d\n", i);
    std::fprintf(f, "COLUMNS\n");
    for (int j = 0; j < model.columns; ++j) {
        card(f, "", named('x', j), "obj", decimal(model.cost[j], 100));
        for (const Entry& e : model.entries[j])
            card(f, "", named('x', j), named('r', e.row), decimal(e.digits, 1000));
    }
    std::fprintf(f, "RHS\n");
    for (int i = 0; i < model.rows; ++i)
        card(f, "", "rhs", named('r', i), std::to_string(rowUpper(i)));
    std::fprintf(f, "RANGES\n");
    // For an L row, MPS takes the range as the distance from the right-hand side down to the lower
    // bound. Row 0 has right-hand side 100 and range 200, hence -100 to 100.
    for (int i = 0; i < model.rows; ++i)
        card(f, "", "rng", named('r', i), std::to_string(rowUpper(i) - rowLower(i)));
    std::fprintf(f, "BOUNDS\n");
    // UP sets the upper bound alone; the lower bound stays at the MPS default of 0.
    for (int j = 0; j < model.columns; ++j)
        card(f, "UP", "bnd", named('x', j), std::to_string(model.upper[j]));
    std::fprintf(f, "ENDATA\n");
}

// ---- running programs

double median(std::vector<double> values)
{
    // The list is passed by value, so sorting leaves the caller's measurements in the order of the
    // rounds.
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // An even count takes the mean of the middle two: 1, 2, 3, 10 gives 2.5. The list must not be
    // empty, which holds because at least one round is run.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The three lists grow together, one figure per round.
struct Contender {
    using Command = std::vector<std::string>;
    Contender(std::string label, Command command) : label(std::move(label)), command(std::move(command)) {}
    std::string label;
    std::vector<std::string> command;
    std::vector<double> seconds, cpuSeconds, peaks;
};

// Every contender once per round, rounds repeated: a load on the machine
// falls on all of them alike.
void runInterleaved(std::vector<Contender>& contenders, int repeat)
{
    for (int round = 0; round < repeat; ++round)
        for (Contender& contender : contenders) {
            const KyChildRun run = runProgram(contender.command);
            contender.seconds.push_back(run.seconds);
            contender.cpuSeconds.push_back(run.cpuSeconds);
            contender.peaks.push_back(run.peakMB);
        }
}

void printTable(const std::string& title, const std::vector<Contender>& contenders)
{
    // The last contender is the yardstick, so the order in which callers add them matters and its
    // own ratios are 1.00. A median of 3 s against its 2 s prints as 1.50x. Medians are taken
    // separately, so the figures on one line may come from different rounds.
    const Contender& peer = contenders.back();
    const double peerSeconds = median(peer.seconds);
    const double peerCpu = median(peer.cpuSeconds);
    const double peerPeak = median(peer.peaks);
    std::printf("%s\n", title.c_str());
    for (const Contender& c : contenders) {
        const double s = median(c.seconds);
        const double cpu = median(c.cpuSeconds);
        const double m = median(c.peaks);
        std::printf("  %-22s %8.3f s (%.2fx)   cpu %8.3f s (%.2fx)   peak %8.1f MB (%.2fx)\n", c.label.c_str(), s,
                    s / peerSeconds, cpu, cpu / peerCpu, m, m / peerPeak);
    }
    // Needed before the next fork as well: a child inherits unwritten output, and the one in
    // writeModelsApart flushes all its streams, which would print this table a second time.
    std::fflush(stdout);
}

// ---- the stages of one run, in this process

// Processor seconds of this process (page faults included), which a busy
// machine disturbs less than the wall clock.
double processSeconds()
{
    timespec now{};
    // This clock adds up the time of all threads of the process but not that of its children.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

// The stage hands back its results through the variables it captures, so one timer serves stages
// of any kind.
double secondsOf(const std::function<void()>& stage)
{
    const double start = processSeconds();
    stage();
    return processSeconds() - start;
}

double peakMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB. It is the high mark of the whole process and does not fall, so
    // a stage that needs less than an earlier one leaves the figure unchanged.
    return usage.ru_maxrss / 1024.0;
}

// Does the steps of a run one after another, each on what the one before left: text, instance,
// loaded solver, solution, result. The file must already exist.
void printStages(const std::string& kyilFile, int columns)
{
    std::printf("stages of one run on %d columns (KyiL, clp), in this process, processor seconds\n", columns);
    auto line = [](const char* stage, double seconds) {
        std::printf("  %-12s %8.3f s   peak so far %8.1f MB\n", stage, seconds, peakMB());
    };
    std::string text;
    line("read", secondsOf([&] { text = FileUtil::getFileAsString(kyilFile.c_str()); }));
    KyiLReader reader;
    KyInstance* instance = nullptr;
    line("parse", secondsOf([&] { instance = reader.readKyiL(text); }));
    // The returned arrays are dropped here; the calls are made for the time they take.
    line("views", secondsOf([&] {
        instance->getLinearConstraintCoefficientsInColumnMajor();
        instance->getVariableLowerBounds();
        instance->getVariableUpperBounds();
        instance->getVariableTypes();
        instance->getDenseObjectiveCoefficients();
        instance->getConstraintLowerBounds();
        instance->getConstraintUpperBounds();
    }));
    // The solver name and the instance must be set before buildSolverInstance is called in the
    // load stage.
    TarvexSolver adapter;
    adapter.solverName = "clp";
    adapter.instance = instance;
    line("load", secondsOf([&] {
        adapter.buildSolverInstance();
        adapter.setSolverOptions();
    }));
    // Calls the solver underneath the adapter directly, so this is the time of the optimization
    // alone. It is kept for the ratio at the end.
    double solveSeconds = secondsOf([&] { adapter.osiSolver->initialSolve(); });
    line("solve", solveSeconds);
    // The steps are called singly here, so the result object has to be made and given its sizes
    // before writeResult fills it.
    adapter.result = new KyResult();
    adapter.result->setVariableNumber(instance->getVariableNumber());
    adapter.result->setObjectiveNumber(1);
    adapter.result->setConstraintNumber(instance->getConstraintNumber());
    adapter.result->setSolutionNumber(1);
    const double fillAndWrite = secondsOf([&] { adapter.writeResult(adapter.osiSolver); });
    std::string again;
    // writeResult is taken to fill the result and write it once. Writing the filled result again
    // gives the cost of the writing alone, and the difference is the filling: 0.50 s in all and
    // 0.30 s for writing leave 0.20 s.
    const double write = secondsOf([&] { again = adapter.kyrlWriter->writeKyrL(adapter.result); });
    line("result fill", fillAndWrite - write);
    line("write", write);
    std::printf("  result stage / solve: %.2f   (KyrL %.1f MB)\n", fillAndWrite / solveSeconds,
                again.size() / 1e6);
}

// ---- the command line

struct Settings {
    int repeat = 5;
    std::vector<int> sizes{50000, 200000, 500000};
    bool mips = true;
    bool stages = true;
    std::string folder;   // kept after the run when given
    std::string program = KY_SERVICE_PROGRAM;
    std::string compared;   // another build run beside it, when given
};

// An option that takes a value matches only if another word follows. With "--repeat" as the last
// word, the test fails and the chain runs down to the usage error, just as for an unknown word.
Settings parseArguments(int argc, char** argv)
{
    Settings settings;
    for (int k = 1; k < argc; ++k) {
        const std::string word = argv[k];
        if (word == "--repeat" && k + 1 < argc) {
            // atoi gives 0 for text that is not a number; raising it to 1 makes sure that median
            // gets a value.
            settings.repeat = std::max(1, std::atoi(argv[++k]));
        } else if (word == "--sizes" && k + 1 < argc) {
            settings.sizes.clear();
            // strtok cuts the argument up in place and skips empty pieces, so "50000,,200000"
            // gives two sizes. Each is raised to at least 10, which makeLp needs to find five
            // different rows.
            for (char* size = std::strtok(argv[++k], ","); size != nullptr; size = std::strtok(nullptr, ","))
                settings.sizes.push_back(std::max(10, std::atoi(size)));
        } else if (word == "--folder" && k + 1 < argc) {
            settings.folder = argv[++k];
        } else if (word == "--program" && k + 1 < argc) {
            settings.program = argv[++k];
        } else if (word == "--compare" && k + 1 < argc) {
            settings.compared = argv[++k];
        } else if (word == "--no-mip") {
            settings.mips = false;
        } else if (word == "--no-phases") {
            settings.stages = false;
        } else {
            throw ErrorClass("usage: bench_lp_road [--repeat N] [--sizes 50000,200000] [--no-mip] [--no-phases]"
                             " [--folder DIR] [--program PATH] [--compare PATH]");
        }
    }
    return settings;
}

std::string makeFolder()
{
    // mkdtemp writes the name it chose over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char folder[] = "/tmp/bench_lp_road.XXXXXX";
    if (mkdtemp(folder) == nullptr)
        throw ErrorClass("cannot make a folder in /tmp");
    return folder;
}

// In a child process: a child forked later starts from this process's
// resident memory, which its peak would count.
void writeModelsApart(int columns, const std::string& stem)
{
    pid_t child = fork();
    if (child < 0)
        throw ErrorClass("fork failed");
    if (child == 0) {
        const LpModel model = makeLp(columns);
        writeKyiL(model, stem + ".kyil");
        writeMps(model, stem + ".mps");
        // _exit skips the usual flushing of streams, so it is done here. The model files
        // themselves were closed when the writers returned.
        std::fflush(nullptr);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Catches both a child that ended with an error and one killed by a signal, before any program
    // is timed on files that are not complete.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw ErrorClass("the models were not written");
}

// The builds measured, with their labels.
std::vector<std::pair<std::string, std::string>> programs(const Settings& settings)
{
    // The build under test comes first and the compared one, if given, second; the labels start
    // the line names in the tables.
    std::vector<std::pair<std::string, std::string>> builds{{"KySolverService", settings.program}};
    if (!settings.compared.empty())
        builds.emplace_back("compared", settings.compared);
    return builds;
}

void benchLps(const Settings& settings, const std::string& folder)
{
    for (int columns : settings.sizes) {
        const std::string stem = folder + "/lp" + std::to_string(columns);
        writeModelsApart(columns, stem);
        // All runs on this size write to the same result file. They run one at a time, and the
        // file is not read here.
        const std::string out = stem + ".kyrl";
        std::vector<Contender> contenders;
        for (const auto& [label, program] : programs(settings)) {
            contenders.emplace_back(label + " KyiL",
                                    Contender::Command{program, "-kyil", stem + ".kyil", "-kyrl", out});
            contenders.emplace_back(label + " MPS", Contender::Command{program, "-mps", stem + ".mps", "-kyrl", out});
        }
        // Added last because printTable measures the others against the final entry. It reads the
        // same MPS file as the service's MPS runs.
        contenders.emplace_back("clp", Contender::Command{"clp", stem + ".mps", "-solve", "-quit"});
        runInterleaved(contenders, settings.repeat);
        printTable(std::to_string(columns) + " columns, " + std::to_string(columns / 2) +
                       " rows: median of " + std::to_string(settings.repeat),
                   contenders);
    }
}

void benchMips(const Settings& settings, const std::string& folder)
{
    // These models are read from the sample folder, so nothing is generated, and the folder must
    // be there unless --no-mip is given.
    for (const char* name : {"p0033", "lseu", "p0201", "p0548"}) {
        const std::string file = std::string(kSampleFolder) + "/" + name + ".mps";
        std::vector<Contender> contenders;
        for (const auto& [label, program] : programs(settings))
            contenders.emplace_back(label + " cbc", Contender::Command{program, "-mps", file, "-solver", "cbc",
                                                                      "-kyrl", folder + "/mip.kyrl"});
        // Again last, as the yardstick of the table.
        contenders.emplace_back("cbc", Contender::Command{"cbc", file, "-solve", "-quit"});
        runInterleaved(contenders, settings.repeat);
        printTable(std::string(name) + ": median of " + std::to_string(settings.repeat), contenders);
    }
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const Settings settings = parseArguments(argc, argv);
        // An empty name means that none was given, and a new folder is made. The same test decides
        // at the end whether the folder is removed.
        const std::string folder = settings.folder.empty() ? makeFolder() : settings.folder;
        benchLps(settings, folder);
        if (settings.mips)
            benchMips(settings, folder);
        // --sizes can leave the list empty, for example with a lone comma; max_element would then
        // return the end, which must not be read.
        if (settings.stages && !settings.sizes.empty()) {
            const int largest = *std::max_element(settings.sizes.begin(), settings.sizes.end());
            printStages(folder + "/lp" + std::to_string(largest) + ".kyil", largest);
        }
        if (settings.folder.empty())
            std::filesystem::remove_all(folder);
        return 0;
    } catch (const ErrorClass& error) {
        std::fprintf(stderr, "%s\n", error.message.c_str());
        return 1;
    }
}
