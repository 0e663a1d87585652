#include "instance_io/Kynl2kyil.h"

#include "foundation/KyErrorClass.h"
#include "foundation/KyFileUtil.h"
#include "instance/KyExpressionTree.h"
#include "instance/KyInstance.h"
#include "instance/KynLNode.h"
#include "instance_io/KyiLReader.h"
#include "support/KyThrownText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The nl library does not free what it allocated for a file it gives up
// on half-way; that memory is the library's, not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:mymalloc_ASL\n";
}

namespace {

const std::string kPublicModels = KY_SOURCE_DIR "/../shared/data/nl";
const std::string kData = KY_SOURCE_DIR "/tests/instance_io/data";

#define REQUIRE_PUBLIC_MODELS()                                                                         \
    if (!std::filesystem::is_directory(kPublicModels))                                                 \
    GTEST_SKIP() << "the public nl models are not in " << kPublicModels << " (a plain clone of the project)"

std::string publicModel(const std::string& name)
{
    return kPublicModels + "/" + name;
}

// The converter's progress lines are not what these tests look at.
class QuietOutput {
public:
    QuietOutput() : saved_(std::cout.rdbuf(sink_.rdbuf())) {}
    ~QuietOutput() { std::cout.rdbuf(saved_); }
    std::string text() const { return sink_.str(); }

private:
    std::ostringstream sink_;
    std::streambuf* saved_;
};

std::unique_ptr<Kynl2kyil> converted(const std::string& file)
{
    QuietOutput quiet;
    auto converter = std::make_unique<Kynl2kyil>(file);
    converter->createKyInstance();
    return converter;
}

std::string conversionFailure(const std::string& file)
{
    QuietOutput quiet;
    return thrownText([&] {
        Kynl2kyil converter(file);
        converter.createKyInstance();
    });
}

// A file in the test's working folder with the given text.
std::string nlFile(const std::string& name, const std::string& text)
{
    std::ofstream(name, std::ios::binary) << text;
    return name;
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The header of a text nl file with the given counts.
struct Counts {
    int variables = 1, constraints = 0, objectives = 1, ranges = 0, equations = 0;
    int nonlinearConstraints = 0, nonlinearObjectives = 0;
    int nonlinearInConstraints = 0, nonlinearInObjectives = 0, nonlinearInBoth = 0;
    int binaries = 0, integers = 0;
    int jacobian = 0, gradients = 0;
    int definedInConstraints = 0;
    std::string extra = "";   // appended to line 2: logical constraints
};

std::string header(const Counts& c)
{
    std::ostringstream h;
    h << "g3 1 1 0\t# problem t\n"
      << " " << c.variables << " " << c.constraints << " " << c.objectives << " " << c.ranges << " " << c.equations
      << c.extra << "\n"
      << " " << c.nonlinearConstraints << " " << c.nonlinearObjectives << "\n"
      << " 0 0\n"
      << " " << c.nonlinearInConstraints << " " << c.nonlinearInObjectives << " " << c.nonlinearInBoth << "\n"
      << " 0 0 0 1\n"
      << " " << c.binaries << " " << c.integers << " 0 0 0\n"
      << " " << c.jacobian << " " << c.gradients << "\n"
      << " 0 0\n"
      << " 0 " << c.definedInConstraints << " 0 0 0\n";
    return h.str();
}

// A tree as compact text: element names with their operands, numbers by
// value, variables as x<index> with a coefficient other than 1 in front.
std::string shape(const KynLNode* node)
{
    if (const auto* number = dynamic_cast<const KynLNodeNumber*>(node)) {
        std::ostringstream value;
        value << number->value;
        return value.str();
    }
    if (const auto* variable = dynamic_cast<const KynLNodeVariable*>(node)) {
        std::ostringstream text;
        if (variable->coef != 1.0)
            text << variable->coef << "*";
        text << "x" << variable->idx;
        return text.str();
    }
    std::string text = const_cast<KynLNode*>(node)->getTokenName() + "(";
    for (unsigned int i = 0; i < node->childCount; ++i)
        text += (i ? "," : "") + shape(node->children[i]);
    return text + ")";
}

const KynLNode* treeOfRow(const KyInstance& instance, int row)
{
    const NonlinearExpressions* nonlinear = instance.instanceData->nonlinearExpressions;
    for (int k = 0; k < nonlinear->numberOfNonlinearExpressions; ++k)
        if (nonlinear->nl[k]->idx == row)
            return nonlinear->nl[k]->expressionTree->root;
    return nullptr;
}

std::string variableTypes(const KyInstance& instance)
{
    std::string types;
    const Variables* variables = instance.instanceData->variables;
    for (int j = 0; j < variables->numberOfVariables; ++j)
        types += variables->var[j]->type;
    return types;
}

struct PublicModel {
    const char* file;
    int variables, constraints;
    const char* sense;
    double constant;
    int objectiveCoefficients, matrixValues, nonlinear;
    const char* types;
};

TEST(Kynl2kyil, EveryPublicModelConverts)
{
    REQUIRE_PUBLIC_MODELS();
    const PublicModel models[] = {
        {"diet.nl", 8, 4, "min", 0, 8, 31, 0, "CCCCCCCC"},
        {"dietd.nl", 24, 8, "max", 0, 16, 51, 0, "CCCCCCCCCCCCCCCCCCCCCCCC"},
        {"objconstint.nl", 1, 0, "min", 42, 1, 0, 0, "B"},
        {"unbounded.nl", 1, 0, "max", 0, 1, 0, 0, "C"},
        {"hs071_uno.nl", 4, 2, "min", 0, 1, 0, 3, "CCCC"},
        {"hs100_ampl_mp.nl", 8, 3, "min", 0, 2, 6, 3, "CCCCCCCC"},
        {"hs035.nl", 3, 1, "min", 0, 3, 3, 1, "CCC"},
        {"hs076.nl", 4, 3, "min", 0, 4, 10, 1, "CCCC"},
        {"prodbin03.nl", 3, 1, "min", 0, 3, 0, 1, "III"},
        {"ex1222_minlplib.nl", 3, 3, "min", 0, 1, 5, 2, "CCB"},
    };
    for (const PublicModel& model : models) {
        SCOPED_TRACE(model.file);
        auto converter = converted(publicModel(model.file));
        const InstanceData& data = *converter->instance->instanceData;
        EXPECT_EQ(data.variables->numberOfVariables, model.variables);
        EXPECT_EQ(data.constraints->numberOfConstraints, model.constraints);
        ASSERT_EQ(data.objectives->numberOfObjectives, 1);
        EXPECT_EQ(data.objectives->obj[0]->maxOrMin, model.sense);
        EXPECT_EQ(data.objectives->obj[0]->constant, model.constant);
        EXPECT_EQ(data.objectives->obj[0]->numberOfObjCoef, model.objectiveCoefficients);
        EXPECT_EQ(data.linearConstraintCoefficients->numberOfValues, model.matrixValues);
        EXPECT_EQ(data.nonlinearExpressions->numberOfNonlinearExpressions, model.nonlinear);
        EXPECT_EQ(variableTypes(*converter->instance), model.types);
    }
}

// Infinite bounds become the largest finite double, with its sign.
TEST(Kynl2kyil, InfiniteBoundsBecomeTheLargestDouble)
{
    REQUIRE_PUBLIC_MODELS();
    auto free = converted(publicModel("hs100_ampl_mp.nl"));
    EXPECT_EQ(free->instance->instanceData->variables->var[0]->lb, -DBL_MAX);
    EXPECT_EQ(free->instance->instanceData->variables->var[0]->ub, DBL_MAX);
    auto oneSided = converted(publicModel("hs071_uno.nl"));
    EXPECT_EQ(oneSided->instance->instanceData->constraints->con[0]->lb, 25);
    EXPECT_EQ(oneSided->instance->instanceData->constraints->con[0]->ub, DBL_MAX);
}

// The converted instance equals a KyiL document written by hand, field by
// field and tree by tree (the instance comparison compares tree shapes only).
TEST(Kynl2kyil, EqualsHandWrittenDocuments)
{
    REQUIRE_PUBLIC_MODELS();
    for (const char* name : {"diet", "hs071"}) {
        SCOPED_TRACE(name);
        auto converter = converted(publicModel(std::string(name) + (name == std::string("hs071") ? "_uno.nl" : ".nl")));
        KyiLReader reader;
        KyInstance* expected = reader.readKyiL(fileText(kData + "/" + name + ".kyil"));
        QuietOutput quiet;   // the comparison traces every object it visits
        EXPECT_TRUE(converter->instance->IsEqual(expected));
        for (int row : {-1, 0, 1}) {
            const KynLNode* tree = treeOfRow(*converter->instance, row);
            const KynLNode* wanted = treeOfRow(*expected, row);
            EXPECT_EQ(tree ? shape(tree) : "", wanted ? shape(wanted) : "") << "row " << row;
        }
    }
}

TEST(Kynl2kyil, EveryOperatorAndADefinedVariableUsedTwice)
{
    auto converter = converted(kData + "/every_operator.nl");
    const KyInstance& instance = *converter->instance;
    EXPECT_EQ(shape(treeOfRow(instance, -1)),
              "sum(plus(x0,x1),minus(x0,x1),times(x0,x1),divide(x0,x1),power(x0,x1),power(x0,2.5),square(x0),"
              "power(3,x1),max(x0,x1,4),abs(x0),negate(x1),sqrt(x0),ln(x0),exp(x1),cos(x0),sin(x1),7)");
    // The definition 1.5 x0 - 2 x1 + x0 x1, copied at each of its two uses.
    const KynLNode* constraint = treeOfRow(instance, 0);
    EXPECT_EQ(shape(constraint), "plus(sum(1.5*x0,-2*x1,times(x0,x1)),sum(1.5*x0,-2*x1,times(x0,x1)))");
    EXPECT_NE(constraint->children[0], constraint->children[1]);
    // Matrix entries of 0 are squeezed out.
    EXPECT_EQ(instance.instanceData->linearConstraintCoefficients->numberOfValues, 0);
}

TEST(Kynl2kyil, DefinedVariablesInsideDefinitions)
{
    Counts counts;
    counts.variables = 2;
    counts.constraints = 1;
    counts.nonlinearConstraints = 1;
    counts.nonlinearInConstraints = 2;
    counts.definedInConstraints = 2;
    // v2 = x0 x1; v3 = 3 v2 + x1 + 1; the constraint is v3.
    const std::string body = "V2 0 0\no2\nv0\nv1\nV3 2 0\n2 3\n1 1\nn1\nC0\nv3\nO0 0\nn0\nr\n3\nb\n3\n3\n";
    auto converter = converted(nlFile("defined.nl", header(counts) + body));
    EXPECT_EQ(shape(treeOfRow(*converter->instance, 0)), "sum(times(3,times(x0,x1)),x1,1)");

    const std::string itself = "V2 1 0\n2 1\nn0\nC0\nv2\nO0 0\nn0\nr\n3\nb\n3\n3\n";
    counts.definedInConstraints = 1;
    EXPECT_NE(conversionFailure(nlFile("itself.nl", header(counts) + itself)).find("uses defined variable 2 where it is not defined for use"),
              std::string::npos);
}

// v(k+1) = v(k) + v(k): every use is a copy, so the tree doubles with each
// link; it is refused from its size before any node is made.
TEST(Kynl2kyil, DefinitionChainsAreHeldToABudget)
{
    const int links = 80;
    Counts counts;
    counts.variables = 1;
    counts.constraints = 1;
    counts.nonlinearConstraints = 1;
    counts.nonlinearInConstraints = 1;
    counts.definedInConstraints = links + 1;
    std::string body = "V1 0 0\nv0\n";
    for (int k = 2; k <= links + 1; ++k)
        body += "V" + std::to_string(k) + " 0 0\no0\nv" + std::to_string(k - 1) + "\nv" + std::to_string(k - 1) + "\n";
    body += "C0\nv" + std::to_string(links + 1) + "\nO0 0\nn0\nr\n3\nb\n3\n";
    EXPECT_NE(conversionFailure(nlFile("chain.nl", header(counts) + body)).find("expression nodes"),
              std::string::npos);
}

TEST(Kynl2kyil, OperatorsWithoutANodeAreRefused)
{
    struct Case {
        const char* expression;
        int code;
    };
    const Case cases[] = {{"o11\n2\nv0\nn1\n", 11}, {"o13\nv0\n", 13}, {"o4\nv0\nn2\n", 4}};
    Counts counts;
    counts.nonlinearObjectives = 1;
    counts.nonlinearInObjectives = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::string text = header(counts) + "O0 0\n" + c.expression + "b\n3\n";
        EXPECT_EQ(conversionFailure(nlFile("operator.nl", text)),
                  "\n\nERROR:  An unsupported operator found, AMPL operator number =  " + std::to_string(c.code) + "\n");
    }
}

// Entries of 1e-12 or less are squeezed out of the matrix; each column's
// start is taken before the one before it is lowered.
TEST(Kynl2kyil, TinyEntriesAreSqueezedOut)
{
    Counts counts;
    counts.variables = 3;
    counts.constraints = 2;
    counts.jacobian = 5;
    counts.gradients = 2;
    const std::string body = "C0\nn0\nC1\nn0\nO0 0\nn0\nr\n3\n3\nb\n3\n3\n3\nk2\n2\n4\n"
                             "J0 3\n0 1e-13\n1 4\n2 5\nJ1 2\n0 2\n1 -1e-12\nG0 2\n0 1e-13\n2 7\n";
    QuietOutput output;
    Kynl2kyil converter(nlFile("tiny.nl", header(counts) + body));
    converter.createKyInstance();
    const LinearConstraintCoefficients& matrix = *converter.instance->instanceData->linearConstraintCoefficients;
    ASSERT_EQ(matrix.numberOfValues, 3);
    EXPECT_EQ(std::vector<int>(matrix.start->el, matrix.start->el + 4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(std::vector<int>(matrix.rowIdx->el, matrix.rowIdx->el + 3), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(std::vector<double>(matrix.value->el, matrix.value->el + 3), (std::vector<double>{2, 4, 5}));
    const Objective& objective = *converter.instance->instanceData->objectives->obj[0];
    ASSERT_EQ(objective.numberOfObjCoef, 1);
    EXPECT_EQ(objective.coef[0]->idx, 2);
    EXPECT_NE(output.text().find("squeeze out element 0\n"), std::string::npos);
    EXPECT_NE(output.text().find("squeeze out element 3\n"), std::string::npos);
    EXPECT_NE(output.text().find("A-matrix nonzeroes: 3; nsqueezed: 2\n"), std::string::npos);
}

// Objective k is row -(k+1), for its coefficients and its tree alike; the
// number that is a linear row's body moves its bounds.
TEST(Kynl2kyil, RowsOfSeveralObjectivesAndConstantBodies)
{
    Counts counts;
    counts.variables = 2;
    counts.constraints = 1;
    counts.objectives = 2;
    counts.nonlinearObjectives = 1;
    counts.nonlinearInObjectives = 1;
    counts.jacobian = 1;
    counts.gradients = 2;
    const std::string body = "C0\nn5\nO0 1\no16\nv0\nO1 0\nn3\nr\n1 8\nb\n3\n3\nk1\n0\nJ0 1\n1 2\nG0 1\n0 1\nG1 1\n1 4\n";
    auto converter = converted(nlFile("rows.nl", header(counts) + body));
    const InstanceData& data = *converter->instance->instanceData;
    EXPECT_EQ(data.objectives->obj[0]->maxOrMin, "max");
    EXPECT_EQ(data.objectives->obj[0]->coef[0]->idx, 0);
    EXPECT_EQ(data.objectives->obj[1]->coef[0]->idx, 1);
    EXPECT_EQ(data.objectives->obj[1]->constant, 3);
    EXPECT_EQ(shape(treeOfRow(*converter->instance, -1)), "negate(x0)");
    EXPECT_EQ(treeOfRow(*converter->instance, -2), nullptr);
    EXPECT_EQ(data.constraints->con[0]->ub, 3);   // 5 + 2 x1 <= 8
}

struct Refusal {
    const char* name;
    std::string text;
    std::string expected;
};

// Every header on which the nl library would end the process, and content
// an instance cannot hold, is refused with the file's name.
TEST(Kynl2kyil, RefusedHeaders)
{
    Counts plain;
    const std::string body = "O0 0\nn0\nb\n3\nG0 1\n0 1\n";
    plain.gradients = 1;
    const std::string good = header(plain) + body;
    auto replaceLine = [&](int line, const std::string& text) {
        std::istringstream in(good);
        std::string result, current;
        for (int k = 1; std::getline(in, current); ++k)
            result += (k == line ? text : current) + "\n";
        return result;
    };
    Counts logical = plain;
    logical.extra = " 1";
    const Refusal refusals[] = {
        {"empty", "", "is empty"},
        {"first line only", "g3 1 1 0\n", "ends inside its header, in line 2 of 10"},
        {"cut in line 5", good.substr(0, good.find(" 0 0 0\n")), "ends inside its header, in line 5 of 10"},
        {"binary", "b" + good.substr(1), "is a binary nl file"},
        {"endless line", "g3 1 1 0 #" + std::string(5000, 'x') + "\n", "header line longer than 4096 characters"},
        {"not nl", "<kyil>\n" + good, "does not begin with g"},
        {"NUL in the header", good.substr(0, 5) + '\0' + good.substr(5), "holds a NUL byte at offset 5"},
        {"too many options", replaceLine(1, "g10 0 0 0 0 0 0 0 0 0 0"), "asks for 10 options"},
        {"short line 2", replaceLine(2, " 1 0"), "line 2 holds 2 integers, it needs 3"},
        {"short line 7", replaceLine(7, " 0 0 0 0"), "line 7 holds 4 integers, it needs 5"},
        // The library takes no number past a line's 79th character, and none after a carriage return.
        {"numbers past column 79", replaceLine(2, std::string(77, ' ') + "1 0 1 0 0"), "line 2 holds 1 integers, it needs 3"},
        {"carriage return", replaceLine(2, " 1\r0 1 0 0"), "line 2 holds 1 integers, it needs 3"},
        {"short line 10", replaceLine(10, " 0 0"), "line 10 holds 2 integers, it needs 5"},
        {"no variables", replaceLine(2, " 0 0 1 0 0"), "declares 0 variables"},
        {"negative count", replaceLine(2, " 1 -4 1 0 0"), "a negative count"},
        {"beyond an int", replaceLine(8, " 99999999999 1"), "beyond an int"},
        {"more than the file holds", replaceLine(8, " 0 99999999"), "shorter than its header's counts need"},
        {"arithmetic", replaceLine(6, " 0 0 5 1"), "unknown arithmetic 5"},
        {"integer counts", replaceLine(7, " 1 1 0 0 0"), "more nonlinear, network, binary and integer"},
        {"logical constraints", header(logical) + body, "holds 1 logical constraints"},
        {"complementarity", replaceLine(3, " 0 0 1 0"), "holds 1 complementarity conditions"},
        {"imported functions", replaceLine(6, " 0 1 0 1") + "F0 1 -1 hostile\n",
         "declares 1 imported functions (hostile), which this program never loads"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        const std::string message = conversionFailure(nlFile("refused.nl", refusal.text));
        EXPECT_EQ(message.rfind("The nl file refused.nl ", 0), 0u) << message;
        EXPECT_NE(message.find(refusal.expected), std::string::npos) << message;
    }
    EXPECT_EQ(conversionFailure("no such file.nl"), "The nl file no such file.nl cannot be opened");
    std::filesystem::create_directories("folder.nl");
    EXPECT_EQ(conversionFailure("folder.nl"), "The nl file folder.nl is not a regular file");
}

// A body that breaks off or lacks what its header promises is refused,
// also where the library itself reads it without complaint.
TEST(Kynl2kyil, RefusedBodies)
{
    Counts counts;
    counts.variables = 2;
    counts.constraints = 1;
    counts.jacobian = 2;
    counts.gradients = 1;
    const std::string head = header(counts);
    const Refusal refusals[] = {
        {"no bounds", head + "C0\nn0\nO0 0\nn0\nr\n3\n", "lacks variable bounds (its b segment)"},
        {"no row bounds", head + "C0\nn0\nO0 0\nn0\nb\n3\n3\n", "lacks constraint bounds (its r segment)"},
        {"no objective", head + "C0\nn0\nr\n3\nb\n3\n3\n", "lacks objective 0 (its O segment)"},
        {"column counts", head + "C0\nn0\nO0 0\nn0\nr\n3\nb\n3\n3\nk1\n3\nJ0 2\n0 1\n1 1\nG0 1\n0 1\n", "column counts"},
        {"no Jacobian", head + "C0\nn0\nO0 0\nn0\nr\n3\nb\n3\n3\nk1\n1\nG0 1\n0 1\n", "0 Jacobian entries (J) in column 0"},
        {"two column counts", head + "C0\nn0\nO0 0\nn0\nr\n3\nb\n3\n3\nk1\n1\nk1\n1\nJ0 2\n0 1\n1 1\nG0 1\n0 1\n",
         "two column-count segments"},
        {"entry outside", head + "C0\nn0\nO0 0\nn0\nr\n3\nb\n3\n3\nk1\n1\nJ0 2\n0 1\n7 1\nG0 1\n0 1\n",
         "a Jacobian entry outside its variables"},
        {"no gradient", head + "C0\nn0\nO0 0\nn0\nr\n3\nb\n3\n3\nk1\n1\nJ0 2\n0 1\n1 1\n", "objective gradient entries"},
        {"nonlinear linear row", head + "C0\no16\nv0\nO0 0\nn0\nr\n3\nb\n3\n3\nk1\n1\nJ0 2\n0 1\n1 1\nG0 1\n0 1\n",
         "nonlinear body in constraint 0"},
        {"bad segment", head + "C0\nn0\nQ\n", "cannot be read"},
        {"library's own operator code", head + "C0\no78\nv0\nO0 0\nn0\nr\n3\nb\n3\n3\n", "uses operator code 78"},
        {"NUL in the body", head + "C0\nn" + '\0' + "\nO0 0\n",
         "holds a NUL byte at offset " + std::to_string(head.size() + 4)},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        EXPECT_NE(conversionFailure(nlFile("body.nl", refusal.text)).find(refusal.expected), std::string::npos)
            << conversionFailure("body.nl");
    }
}

int openDescriptors()
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++count;
    }
    return count;
}

// The library leaves the file open when it gives up on its body.
TEST(Kynl2kyil, AFileGivenUpOnIsClosed)
{
    Counts counts;
    const std::string corrupt = nlFile("corrupt.nl", header(counts) + "O0 0\nn0\nQ\n");
    const int before = openDescriptors();
    for (int k = 0; k < 20; ++k)
        EXPECT_NE(conversionFailure(corrupt).find("cannot be read"), std::string::npos);
    EXPECT_EQ(openDescriptors(), before);
}

// Every prefix of a complete file, cut at a line end or inside a line,
// is refused; none ends the process.
TEST(Kynl2kyil, EveryCutOfAFileIsRefused)
{
    const std::string whole = fileText(kData + "/every_operator.nl");
    ASSERT_FALSE(whole.empty());
    for (std::size_t length = 0; length < whole.size(); ++length) {
        if (whole[length] != '\n' && length % 7 != 0)
            continue;
        SCOPED_TRACE(length);
        const std::string failure = conversionFailure(nlFile("cut.nl", whole.substr(0, length)));
        EXPECT_EQ(failure.rfind("The nl file cut.nl ", 0), 0u) << failure;
    }
    EXPECT_EQ(conversionFailure(nlFile("cut.nl", whole)), "(nothing thrown)");
}

TEST(Kynl2kyil, ProgressLinesAndModelOnStandardOutput)
{
    QuietOutput output;
    Kynl2kyil converter(kData + "/every_operator.nl");
    converter.createKyInstance();
    const std::string printed = output.text();
    for (const char* line : {"number of nonzeros =   2\n", "number of variable =   2\n", "number of constraints =   1\n",
                             "number of objs =   1\n", "number of ranges =   1\n", "Start f_read()\n",
                             "LOWER = 0\nUPPER = 2\n", "col 1 from 1 to 1\n",
                             "WALK THE TREE FOR NONLINEAR CONSTRAINT TERMS:  1\n",
                             "WALK THE TREE FOR NONLINEAR OBJECTIVE TERMS  1\n", "WRITE THE INSTANCE\n<?xml",
                             "DONE WRITE THE INSTANCE\n"})
        EXPECT_NE(printed.find(line), std::string::npos) << line;
}

}  // namespace
