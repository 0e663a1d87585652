// The model as algebraic text: one line per objective and constraint, then
// one per variable with its type and bounds.
#include "instance/KyInstance.h"

#include "foundation/KyErrorClass.h"
#include "foundation/Kydtoa.h"
#include "instance/KyExpressionTree.h"
#include "instance/KyTreeOfRow.h"

namespace {

// Writes rows as algebraic text, numbering constraints from 0 up and objectives from -1 down. The
// one-row printModel gathers linear terms in a TermLine, appends the row tree's infix text and,
// for constraints, puts the bounds around them. The writer overload calls it row by row and then
// lists the variables, while the overload without arguments collects those pieces into one string.
// Linear terms already folded into the printed tree are left out of the linear part, so they do
// not appear twice.
constexpr double kInfinity = std::numeric_limits<double>::max();

// An absent name array or an empty name gives x_j. The infix writer uses the x_ form throughout,
// so a named variable can show its name among the linear terms and x_3 inside the tree.
std::string variableName(KyInstance& instance, int j) {
    const std::string* names = instance.getVariableNames();
    if (names != nullptr && !names[j].empty()) return names[j];
    return "x_" + std::to_string(j);
}

// "coef*name" terms joined by " + ".
class TermLine {
public:
    explicit TermLine(KyInstance& instance) : instance_(instance) {}
    void add(double coefficient, int variable) {
        // The separator depends on earlier terms and not on the sign, so a negative coefficient
        // also follows " + ".
        if (written_) text_ += " + ";
        text_ += ky_dtoa_format(coefficient) + "*" + variableName(instance_, variable);
        written_ = true;
    }
    bool written() const { return written_; }
    const std::string& text() const { return text_; }

private:
    KyInstance& instance_;
    std::string text_;
    bool written_ = false;
};

void objectiveTerms(KyInstance& instance, int k, TermLine& line) {
    SparseVector** vectors = instance.getObjectiveCoefficients();
    if (vectors == nullptr) return;
    for (int j = 0; j < vectors[k]->count; ++j) line.add(vectors[k]->values[j], vectors[k]->indexes[j]);
}

// The row's entries of the row-major matrix in stored order, less those
// whose coefficient the Jacobian structure has folded into the printed
// tree. The folding comes with the Jacobian arrays, whichever builder made
// them; terms folded into a tree that is not printed (that of a row with
// quadratic terms alone, while other rows have expressions) stay here.
void constraintTerms(KyInstance& instance, int row, KyExpressionTree* printedTree, TermLine& line) {
    const LinearConstraintCoefficients* matrix = instance.instanceData->linearConstraintCoefficients;
    if (matrix == nullptr || matrix->numberOfValues < 1) return;
    const SparseMatrix* rows = instance.getLinearConstraintCoefficientsInRowMajor();
    if (rows == nullptr) return;
    const bool linearTermsFolded = instance.m_miJacobianStarts != nullptr;
    const std::map<int, int>* folded =
        linearTermsFolded && printedTree != nullptr ? printedTree->getVariableIndiciesMap() : nullptr;
    for (int k = rows->starts[row]; k < rows->starts[row + 1]; ++k) {
        const int variable = rows->indexes[k];
        // For 2*x_0 + 3*x_1 and a tree x_1 ^ 2, the 3*x_1 is already part of the tree once folded,
        // so only 2*x_0 is written here. A zero coefficient of a variable in the tree is skipped
        // too; the folding added no term for it.
        if (folded != nullptr && folded->count(variable) > 0) continue;
        line.add(rows->values[k], variable);
    }
}

double boundOf(const double* bounds, int row, double absent) { return bounds == nullptr ? absent : bounds[row]; }

}  // namespace

std::string KyInstance::printModel(int rowIdx) {
    initForAlgDiff();
    // With 2 objectives and 3 constraints the valid rows are -2 to 2.
    if (rowIdx < -getObjectiveNumber() || rowIdx >= getConstraintNumber())
        throw ErrorClass("row index not valid in KyInstance::printModel");
    if (!m_bTreeMapBuilt) getAllNonlinearExpressionTrees();
    // The tree map and the working map share tree objects, so terms joined to a shared tree's root
    // are printed as well.
    KyExpressionTree* printedTree = treeOfRow(m_mapNonlinearExpressionTrees, rowIdx);
    TermLine line(*this);
    std::string text;
    double lower = -kInfinity;
    double upper = kInfinity;
    if (rowIdx < 0) {
        // Row -1 is objective 0, row -2 is objective 1.
        objectiveTerms(*this, -rowIdx - 1, line);
    } else {
        lower = boundOf(getConstraintLowerBounds(), rowIdx, -kInfinity);
        upper = boundOf(getConstraintUpperBounds(), rowIdx, kInfinity);
        // Bounds 2 and 8 print as "2 <= ... <= 8". Equal bounds of 5 skip this prefix and print "
        // = 5" after the terms.
        if (lower > -kInfinity && lower < upper) text += ky_dtoa_format(lower) + " <= ";
        constraintTerms(*this, rowIdx, printedTree, line);
    }
    text += line.text();
    // The joining " + " is needed only after a linear term; a row made of a tree alone starts with
    // the tree.
    if (printedTree != nullptr) text += (line.written() ? " + " : "") + getNonlinearExpressionTreeInInfix(rowIdx);
    if (rowIdx >= 0 && upper < kInfinity) {
        const std::string* names = getConstraintNames();
        text += (upper <= lower ? " = " : " <= ") + ky_dtoa_format(upper) + "  " +
                (names == nullptr ? std::string() : names[rowIdx]);
    }
    return text + "\n";
}

std::string KyInstance::printModel() {
    std::string text;
    printModel([&text](const std::string& piece) { text += piece; });
    return text;
}

void KyInstance::printModel(const std::function<void(const std::string&)>& write) {
    const int objectives = getObjectiveNumber();
    const int constraints = getConstraintNumber();
    const int variables = getVariableNumber();
    initForAlgDiff();
    write("\nObjectives:\n");
    const std::string* senses = getObjectiveMaxOrMins();
    // Ascending rows put the last objective first: with two, row -2 (objective 1) comes before row
    // -1 (objective 0).
    for (int row = -objectives; row <= -1; ++row) {
        // Without senses each objective counts as a minimisation; with them, any text other than
        // "min" prints as max.
        const bool minimise = senses == nullptr || senses[-row - 1] == "min";
        write((minimise ? "min " : "max ") + printModel(row));
    }
    write("\nConstraints:\n");
    for (int row = 0; row < constraints; ++row) write(printModel(row));
    write("\nVariables:\n");
    const char* types = getVariableTypes();
    const double* lower = getVariableLowerBounds();
    const double* upper = getVariableUpperBounds();
    for (int j = 0; j < variables; ++j)
        write(variableName(*this, j) + " Type = " + std::string(1, types[j]) + "  Lower Bound =  " +
              ky_dtoa_format(lower[j]) + "  Upper Bound =  " + ky_dtoa_format(upper[j]) + "\n");
}
