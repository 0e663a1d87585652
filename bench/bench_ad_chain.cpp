// Time and peak memory of automatic differentiation on a chained NLP with
// n variables:
//   min  sum_i (x_i - x_{i+1})^4 + (x_i^2 - 1)^2                i < n - 1
//   c_i: x_i x_{i+1} + x_i - 2 x_{i+2}  (the last without x_{i+2})
// for the stages the nonlinear solver adapter goes through: the set-up
// (maps and Jacobian structure), the recording, the Hessian structure, one
// Jacobian evaluation and one Lagrangian Hessian evaluation at a new point.
// Peak memory of a stage is the rise of the resident set's high-water mark
// during it (reset before each stage).
//
//   bench_ad_chain [n ...]      default: 10000 100000 1000000
#include "instance/KyExpressionTree.h"
#include "instance/KyInstance.h"
#include "instance/KynLNode.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds the chained NLP in memory as expression trees plus a row-major linear part, then takes
// one KyInstance through the stages of automatic differentiation and prints a line for each. The
// stages share that instance, and their order matters: the recording follows the maps, and the
// evaluations follow the patterns and the recording. A stage lasts as long as a Stage object in
// its own block, whose constructor takes the starting memory and time and whose destructor prints
// the figures. The memory figures come from the process's own entries in /proc.
long residentKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The colon ends the key, so a longer field name with the same beginning does not match. atol
    // then skips the blanks and stops at the unit: "VmHWM:   5120 kB" gives 5120.
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0) return std::atol(line.c_str() + key.size());
    return -1;
}

// Linux takes a 5 written here as the order to set VmHWM back to the present resident size.
// Without it a small stage would show the peak of a larger one before it.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

KynLNode* variable(int idx) {
    auto* v = new KynLNodeVariable();
    v->idx = idx;
    return v;
}

KynLNode* number(double value) {
    auto* n = new KynLNodeNumber();
    n->value = value;
    return n;
}

// Operand order counts: a goes to slot 0, the left side of a minus or the base of a power. The
// children array must already have room for two when the constructor returns.
template <class Kind>
KynLNode* binary(KynLNode* a, KynLNode* b) {
    KynLNode* node = new Kind();
    node->children[0] = a;
    node->children[1] = b;
    return node;
}

template <class Kind>
KynLNode* unary(KynLNode* a) {
    KynLNode* node = new Kind();
    node->children[0] = a;
    return node;
}

// (x_i - x_{i+1})^4 + (x_i^2 - 1)^2
KynLNode* objectiveTerm(int i) {
    // With x_i = 2 and x_{i+1} = 1 this is 1^4 + 3^2 = 10. Variable i gets two separate nodes, so
    // no node hangs under two parents.
    return binary<KynLNodePlus>(
        binary<KynLNodePower>(binary<KynLNodeMinus>(variable(i), variable(i + 1)), number(4)),
        unary<KynLNodeSquare>(binary<KynLNodeMinus>(unary<KynLNodeSquare>(variable(i)), number(1))));
}

// The slot is the place in the list, the row the constraint that the tree belongs to, or -1 for
// the objective. The array list->nl must be allocated before the call.
void addExpression(NonlinearExpressions* list, int slot, int row, KynLNode* root) {
    list->nl[slot] = new Nl();
    list->nl[slot]->idx = row;
    list->nl[slot]->expressionTree = new KyExpressionTree();
    list->nl[slot]->expressionTree->root = root;
}

std::unique_ptr<KyInstance> makeChain(int n) {
    const double inf = std::numeric_limits<double>::max();
    const int m = n - 1;
    auto instance = std::make_unique<KyInstance>();
    instance->setVariableNumber(n);
    for (int j = 0; j < n; ++j) instance->addVariable(j, "", -inf, inf, 'C');
    instance->setObjectiveNumber(1);
    instance->addObjective(-1, "", "min", 0, 1, nullptr);
    instance->setConstraintNumber(m);
    for (int i = 0; i < m; ++i) instance->addConstraint(i, "", 0, 0, 0);

    // Row-major linear part: x_i - 2 x_{i+2}.
    std::vector<int> starts(1, 0), columns;
    std::vector<double> values;
    for (int i = 0; i < m; ++i) {
        columns.push_back(i);
        values.push_back(1.0);
        // The last row, i = n - 2, has no x_{i+2}. For n = 4 the rows hold 2, 2 and 1 entries, so
        // starts becomes 0, 2, 4, 5.
        if (i + 2 < n) {
            columns.push_back(i + 2);
            values.push_back(-2.0);
        }
        starts.push_back(static_cast<int>(columns.size()));
    }
    const int count = static_cast<int>(values.size());
    auto* valueArray = new double[count];
    auto* columnArray = new int[count];
    auto* startArray = new int[m + 1];
    std::copy(values.begin(), values.end(), valueArray);
    std::copy(columns.begin(), columns.end(), columnArray);
    std::copy(starts.begin(), starts.end(), startArray);
    // The index ranges are inclusive: count - 1 is the last entry, and m the last of the m + 1 row
    // starts.
    instance->setLinearConstraintCoefficients(count, false, valueArray, 0, count - 1, columnArray, 0, count - 1,
                                              startArray, 0, m);

    NonlinearExpressions* list = instance->instanceData->nonlinearExpressions;
    list->numberOfNonlinearExpressions = m + 1;
    list->nl = new Nl*[m + 1];
    // One flat sum over all terms keeps the depth of the tree the same for every n; nested pluses
    // would make it grow with n.
    auto* sum = new KynLNodeSum();
    sum->childCount = m;
    sum->children = new KynLNode*[m];
    for (int i = 0; i < m; ++i) sum->children[i] = objectiveTerm(i);
    addExpression(list, 0, -1, sum);
    for (int i = 0; i < m; ++i) addExpression(list, i + 1, i, binary<KynLNodeTimes>(variable(i), variable(i + 1)));
    return instance;
}

class Stage {
public:
    // The resident size is read before the peak is reset, and the clock starts last, so neither
    // step counts in the stage's time.
    explicit Stage(const char* name) : name(name), before(residentKiB("VmRSS")) {
        resetPeak();
        start = std::chrono::steady_clock::now();
    }
    ~Stage() {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A stage that starts at 102400 KiB and peaks at 153600 KiB prints 50.0 MiB.
        std::printf("  %-22s %9.3f s  %9.1f MiB peak\n", name, seconds, (residentKiB("VmHWM") - before) / 1024.0);
    }

private:
    const char* name;
    long before;
    std::chrono::steady_clock::time_point start;
};

void run(int n) {
    std::printf("n = %d\n", n);
    std::unique_ptr<KyInstance> instance;
    {
        Stage stage("building the instance");
        instance = makeChain(n);
    }
    std::vector<double> x(n);
    // The values run from 0.5 to 0.596 and repeat every 97 variables, so neighbours differ and the
    // point is not the all-ones point of the recording.
    for (int j = 0; j < n; ++j) x[j] = 0.5 + 0.001 * (j % 97);
    std::vector<double> objectiveWeights = {1.0};
    std::vector<double> multipliers(n - 1, 0.5);
    {
        Stage stage("maps and Jacobian");
        instance->initForAlgDiff();
        instance->m_bValuesFromTrees = true;
        instance->getJacobianSparsityPattern();
    }
    {
        Stage stage("recording");
        instance->createKyADFun(std::vector<double>(instance->m_iNumberOfNonlinearVariables, 1.0));
    }
    const SparseHessianMatrix* structure = nullptr;
    {
        Stage stage("Hessian structure");
        structure = instance->getLagrangianHessianSparsityPattern();
    }
    {
        Stage stage("Jacobian evaluation");
        instance->calculateAllConstraintFunctionGradients(x.data(), nullptr, nullptr, true, 1);
    }
    {
        Stage stage("Hessian evaluation");
        instance->calculateLagrangianHessian(x.data(), &objectiveWeights, &multipliers, true, 2);
    }
    std::printf("  Jacobian entries %d, Hessian entries %d, colours: first order %d, Hessian %d\n",
                instance->m_jacobianPattern->valueCount, structure->valueCount,
                instance->m_jacobianColoring.colorCount, instance->m_hessianColoring.columns.colorCount);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int a = 1; a < argc; ++a) sizes.push_back(std::atoi(argv[a]));
    if (sizes.empty()) sizes = {10000, 100000, 1000000};
    for (int n : sizes) run(n);
    return 0;
}
