// libFuzzer target over the ipopt road: a small nonlinear model, as a KyiL
// document, as a text nl file through the nl converter (first byte 'n') or
// built from the bytes (first byte 'g'), is solved by the ipopt adapter
// within 50 iterations. Every input ends in
// a result or an error document without crash, hang, leak or undefined
// behaviour, and a point called optimal meets the model's bounds and rows
// and has a finite objective value.
#include "foundation/KyErrorClass.h"
#include "foundation/KyGeneral.h"
#include "foundation/Kydtoa.h"
#include "fuzz/KyFuzzInputFile.h"
#include "fuzz/KyFuzzSupport.h"
#include "instance/KyInstance.h"
#include "instance_io/KyiLReader.h"
#include "instance_io/Kynl2kyil.h"
#include "result/KyResult.h"
#include "solvers/KyIpoptSolver.h"
#include "tests/support/KyAllocationBudget.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::size_t kSolveBudget = 256u << 20;
const std::size_t kLargestInput = 4096;
const int kLargestModel = 50;
// Looser than the adapter's own rule, so that only a real breach shows.
const double kTolerance = 2e-4;
const double kInfiniteBound = 1e19;

const char* const kOptions = "<kyol><optimization><solverOptions numberOfSolverOptions=\"1\">"
                             "<solverOption name=\"max_iter\" value=\"50\" solver=\"ipopt\" type=\"integer\"/>"
                             "</solverOptions></optimization></kyol>";

bool within(double value, double lower, double upper)
{
    const auto allowance = [](double bound) { return kTolerance * std::fmax(1.0, std::fabs(bound)); };
    return std::isfinite(value) && (std::fabs(lower) >= kInfiniteBound || value >= lower - allowance(lower)) &&
           (std::fabs(upper) >= kInfiniteBound || value <= upper + allowance(upper));
}

// A point reported optimal must be one of the model.
void checkOptimalPoint(KyInstance& instance, const KyResult& result)
{
    const std::vector<IndexValuePair> values = result.getOptimalPrimalVariableValues(0);
    const int n = instance.getVariableNumber();
    if (values.empty() && n > 0)
        return;
    std::vector<double> x(n, std::nan(""));
    for (const IndexValuePair& entry : values)
        if (entry.idx >= 0 && entry.idx < n)
            x[entry.idx] = entry.value;
    for (int j = 0; j < n; ++j)
        if (!within(x[j], instance.getVariableLowerBounds()[j], instance.getVariableUpperBounds()[j]))
            __builtin_trap();
    const int m = instance.getConstraintNumber();
    const double* rows = m > 0 ? instance.calculateAllConstraintFunctionValues(x.data(), true) : nullptr;
    for (int i = 0; i < m; ++i)
        if (!within(rows[i], instance.getConstraintLowerBounds()[i], instance.getConstraintUpperBounds()[i]))
            __builtin_trap();
    if (instance.getObjectiveNumber() > 0 && !std::isfinite(result.getOptimalObjValue(-1, 0)))
        __builtin_trap();
}

void solve(KyInstance* instance)
{
    if (instance->getVariableNumber() > kLargestModel || instance->getConstraintNumber() > kLargestModel)
        return;
    IpoptSolver adapter;
    adapter.instance = instance;
    adapter.optionText = kOptions;
    kyfuzz::runStages(adapter);
    if (adapter.result->getSolutionStatusType(0).find("ptimal") != std::string::npos)
        checkOptimalPoint(*instance, *adapter.result);
}

// Reads a model from bytes: mutated XML seldom gets past the reader, these
// always do. Past the end every byte is 0.
class ModelBytes {
public:
    ModelBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    unsigned next() { return at_ < size_ ? data_[at_++] : 0u; }
    std::string number()
    {
        static const double values[] = {0, 1, -1, 2, -2, 0.5, -0.5, 3, 10, -10, 1e3, -1e6, 1e-3, 7.25};
        return ky_dtoa_format(values[next() % (sizeof values / sizeof values[0])]);
    }
    // Exponents of the size models use: the AD layer's Hessian pattern
    // pass takes seconds from an integer exponent of about 10000 on.
    std::string exponent()
    {
        static const double values[] = {2, 3, -1, -2, 0.5, 1.5, -0.5, 0, 1, 4};
        return ky_dtoa_format(values[next() % (sizeof values / sizeof values[0])]);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

std::string expression(ModelBytes& bytes, int variables, int depth)
{
    static const char* const unary[] = {"square", "sqrt", "ln", "exp", "sin", "cos", "negate", "abs"};
    static const char* const binary[] = {"plus", "minus", "times", "divide"};
    // The bytes are taken in the order the text is written.
    const unsigned kind = bytes.next() % (depth >= 4 ? 2 : 15);
    if (kind == 0)
        return "<number value=\"" + bytes.number() + "\"/>";
    if (kind == 1) {
        const std::string index = std::to_string(bytes.next() % variables);
        return "<variable idx=\"" + index + "\" coef=\"" + bytes.number() + "\"/>";
    }
    const std::string first = expression(bytes, variables, depth + 1);
    if (kind < 10) {
        const char* name = unary[(kind - 2) % 8];
        return std::string("<") + name + ">" + first + "</" + name + ">";
    }
    if (kind == 14)
        return "<power>" + first + "<number value=\"" + bytes.exponent() + "\"/></power>";
    const char* name = binary[kind - 10];
    const std::string second = expression(bytes, variables, depth + 1);
    return std::string("<") + name + ">" + first + second + "</" + name + ">";
}

// lb and ub attributes: none, one of them, both, or one value for both.
std::string bounds(ModelBytes& bytes, bool variable)
{
    const std::string low = bytes.number();
    const std::string high = bytes.number();
    switch (bytes.next() % 4) {
    case 0:
        return variable ? " lb=\"-INF\"" : " ub=\"" + high + "\"";
    case 1:
        return " lb=\"" + low + "\"";
    case 2:
        return " lb=\"" + low + "\" ub=\"" + low + "\"";
    default:
        return " lb=\"" + low + "\" ub=\"" + high + "\"";
    }
}

std::string modelText(ModelBytes& bytes)
{
    const int variables = 1 + static_cast<int>(bytes.next() % 4);
    const int rows = static_cast<int>(bytes.next() % 4);
    std::string text = "<kyil><instanceData><variables numberOfVariables=\"" + std::to_string(variables) + "\">";
    for (int j = 0; j < variables; ++j)
        text += "<var" + bounds(bytes, true) + "/>";
    text += std::string("</variables><objectives numberOfObjectives=\"1\"><obj maxOrMin=\"") +
            (bytes.next() % 2 == 0 ? "min" : "max") + "\" numberOfObjCoef=\"0\"/></objectives>";
    if (rows > 0) {
        text += "<constraints numberOfConstraints=\"" + std::to_string(rows) + "\">";
        for (int i = 0; i < rows; ++i)
            text += "<con" + bounds(bytes, false) + "/>";
        text += "</constraints>";
    }
    text += "<nonlinearExpressions numberOfNonlinearExpressions=\"" + std::to_string(rows + 1) + "\">";
    for (int i = -1; i < rows; ++i)
        text += "<nl idx=\"" + std::to_string(i) + "\">" + expression(bytes, variables, 0) + "</nl>";
    return text + "</nonlinearExpressions></instanceData></kyil>";
}

void solveKyiL(const std::string& text)
{
    KyiLReader reader;
    KyInstance* instance = nullptr;
    try {
        instance = reader.readKyiL(text);
    } catch (const ErrorClass&) {
        return;
    }
    solve(instance);
}

void solveNl(const std::string& text)
{
    static const InputFile file("_ipopt.nl");
    const std::string& name = file.holding(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    try {
        Kynl2kyil converter(name);
        converter.createKyInstance();
        solve(converter.instance);
    } catch (const ErrorClass&) {
    }
}

} // namespace

// The nl library does not free what it allocated for a file it gives up
// on half-way; that memory is the library's, not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:mymalloc_ASL\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) { return kyfuzz::silenceStandardOutput(); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > kLargestInput)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    kybudget::Budget budget(kSolveBudget);
    try {
        if (data[0] == 'n') {
            solveNl(text);
        } else if (data[0] == 'g') {
            ModelBytes bytes(data + 1, size - 1);
            solveKyiL(modelText(bytes));
        } else {
            solveKyiL(text);
        }
    } catch (const ErrorClass&) {
    }
    return 0;
}
