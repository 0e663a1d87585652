// Tapes stay in memory: no ADOLC-*.tap file appears in the working
// directory, also for a million expression nodes and with a .adolcrc there
// that asks for tiny buffers (the library reads it at start-up, so the
// checks run in a child process started in such a folder).
#include "instance/KyNonlinearTestModels.h"
#include "support/KyRunProgram.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Vector = std::vector<double>;

std::vector<std::string> tapeFiles(const std::string& folder) {
    std::vector<std::string> names;
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr) return {"(cannot list " + folder + ")"};
    while (const dirent* entry = readdir(directory)) {
        const std::string name = entry->d_name;
        if (name.rfind("ADOLC-", 0) == 0) names.push_back(name);
    }
    closedir(directory);
    return names;
}

const int kTerms = 250000; // 1 + 4 * kTerms nodes

// Objective -1: the sum of (x_i - x_{i+1})^2 for i below kTerms.
std::unique_ptr<KyInstance> makeChain() {
    auto instance = makeBareModel(kTerms + 1, 0);
    auto* sum = new KynLNodeSum();
    sum->childCount = kTerms;
    sum->children = new KynLNode*[kTerms];
    for (int i = 0; i < kTerms; ++i) sum->children[i] = node<KynLNodeSquare>({node<KynLNodeMinus>({var(i), var(i + 1)})});
    setNonlinear(*instance, {{-1, sum}});
    return instance;
}

void checkTheChain();
void checkASpilledRecording();

// Runs in a fresh folder holding a .adolcrc (see the test after it). One
// function at a time: the .adolcrc allows one tape with kept Taylor values.
TEST(KyADTapeFiles, DISABLED_InTheFolder) {
    checkTheChain();
    checkASpilledRecording();
    EXPECT_EQ(std::vector<std::string>(), tapeFiles("."));
}

void checkTheChain() {
    auto instance = makeChain();
    Vector x(kTerms + 1);
    for (int i = 0; i <= kTerms; ++i) x[i] = 0.5 * (i % 2); // differences of +-0.5
    Vector objectiveWeights = {1.0};
    Vector constraintWeights;
    const SparseHessianMatrix* hessian =
        instance->calculateLagrangianHessian(x.data(), &objectiveWeights, &constraintWeights, true, 2);
    ASSERT_EQ(2 * kTerms + 1, hessian->valueCount);
    EXPECT_EQ(2.0, hessian->values[0]);                  // (0, 0)
    EXPECT_EQ(-2.0, hessian->values[1]);                 // (0, 1)
    EXPECT_EQ(4.0, hessian->values[2]);                  // (1, 1)
    EXPECT_EQ(2.0, hessian->values[2 * kTerms]);         // the last diagonal entry
    EXPECT_EQ(0.25 * kTerms, instance->m_mdObjectiveValues[0]);
    const double* gradient = instance->calculateObjectiveFunctionGradient(x.data(), -1, false);
    EXPECT_EQ(-1.0, gradient[0]);
    EXPECT_EQ(2.0, gradient[1]);
    EXPECT_EQ(kTerms % 2 == 0 ? -1.0 : 1.0, gradient[kTerms]);
    EXPECT_EQ(std::vector<std::string>(), tapeFiles("."));
}

// A recording far larger than its estimate spills, and is made again in memory.
void checkASpilledRecording() {
    KyADFunction function;
    function.record({2.0}, 0, [](std::vector<KyADValue>& xs, std::vector<KyADValue>& y) {
        KyADValue total = 0.0;
        for (int k = 0; k < 20000; ++k) total = total + xs[0] * static_cast<double>(k % 7);
        y.push_back(total);
    });
    function.forward(0, {2.0});
    function.forward(1, {1.0});
    const Vector second = function.reverse(2, {1.0});
    double slope = 0;
    for (int k = 0; k < 20000; ++k) slope += k % 7;
    EXPECT_EQ(slope, second[0]);
}

TEST(KyADTapeFiles, NoTapeFileInTheWorkingDirectoryWhateverItsAdolcrcSays) {
    char folder[] = "/tmp/ky-adtape-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folder));
    const std::string settings = std::string(folder) + "/.adolcrc";
    std::ofstream(settings) << "\"OBUFSIZE\" = \"16\"\n\"LBUFSIZE\" = \"16\"\n\"VBUFSIZE\" = \"16\"\n"
                               "\"TBUFSIZE\" = \"16\"\n\"TBUFNUM\" = \"1\"\n";
    const ProgramRun run = runProgram(
        "/proc/self/exe", {"--gtest_also_run_disabled_tests", "--gtest_filter=KyADTapeFiles.DISABLED_InTheFolder"},
        folder);
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("[  PASSED  ] 1 test")) << run.output;
    EXPECT_EQ(std::vector<std::string>(), tapeFiles(folder));
    std::remove(settings.c_str());
    for (const std::string& name : tapeFiles(folder)) std::remove((std::string(folder) + "/" + name).c_str());
    rmdir(folder);
}

} // namespace
