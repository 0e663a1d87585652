/*
 * Tests how Kynl2kyil turns nl model files into KyInstance objects, on public models, on files in
 * the data folder and on small models assembled as text. A test typically fills a Counts, lets
 * header print the ten header lines from it, appends a body, writes the text with nlFile and
 * passes the name to converted or conversionFailure. Header and body have to agree, because the
 * converter refuses a body that does not deliver what the counts promise. Results are read from
 * the instance's fields or, for expression trees, through the text that shape makes of them;
 * refusals are checked by their message. The last two tests start the built solver program instead
 * of calling the converter directly.
 */
#include "instance_io/Kynl2kyil.h"

#include "foundation/KyErrorClass.h"
#include "foundation/KyFileUtil.h"
#include "instance/KyExpressionTree.h"
#include "instance/KyInstance.h"
#include "instance/KynLNode.h"
#include "instance_io/KyiLReader.h"
#include "support/KyRunProgram.h"
#include "support/KyThrownText.h"
#include "support/KyXmlQuery.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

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
    // LeakSanitizer looks this function up by its plain C name and drops the leaks whose
    // allocation stack has a function matching the pattern. Leaks without such a frame are still
    // reported.
    return "leak:mymalloc_ASL\n";
}

namespace {

// The macro is joined to the text by literal concatenation, so KY_SOURCE_DIR has to be defined as
// a string literal. The folder lies beside the source tree, not in it, which is why tests that
// read it begin with REQUIRE_PUBLIC_MODELS.
const std::string kPublicModels = KY_SOURCE_DIR "/../shared/data/nl";
const std::string kData = KY_SOURCE_DIR "/tests/instance_io/data";

// A macro and not a function, because GTEST_SKIP returns from the function it stands in: inside a
// helper it would leave only the helper, and the test would go on without its models.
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
    // Setting the new buffer returns the old one, so a single call both redirects std::cout and
    // remembers what to restore. Nested objects work as long as they are destroyed in reverse
    // order, each putting back the buffer it found.
    QuietOutput() : saved_(std::cout.rdbuf(sink_.rdbuf())) {}
    // Runs also when a conversion throws. Without it std::cout would keep writing into the buffer
    // of a sink that is gone.
    ~QuietOutput() { std::cout.rdbuf(saved_); }
    std::string text() const { return sink_.str(); }

private:
    // Has to stay declared before saved_: members are initialized in declaration order, and the
    // initializer of saved_ already takes this stream's buffer.
    std::ostringstream sink_;
    std::streambuf* saved_;
};

// Hands back the converter and not the instance, so that the caller keeps the converter alive
// while it reads through converter->instance. An exception from the conversion passes through and
// fails the calling test.
std::unique_ptr<Kynl2kyil> converted(const std::string& file)
{
    QuietOutput quiet;
    auto converter = std::make_unique<Kynl2kyil>(file);
    converter->createKyInstance();
    return converter;
}

// Gives the message of the exception that the conversion ends with, or "(nothing thrown)" when it
// succeeds. Constructor and createKyInstance both run inside the lambda, so a refusal from either
// is caught, and the converter is destroyed before the text is returned.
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
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before its name is returned. Binary mode keeps NUL bytes and carriage returns as
    // given. An existing file is overwritten, which lets the cases of a loop share one name.
    std::ofstream(name, std::ios::binary) << text;
    return name;
}

std::string fileText(const std::string& path)
{
    // A file that cannot be opened gives an empty string, not an error, so callers have to treat
    // empty text as a failure themselves.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The header of a text nl file with the given counts.
struct Counts {
    // The defaults describe the smallest model used here, one variable and one objective without
    // constraints, so a test sets only the counts in which its body differs.
    int variables = 1, constraints = 0, objectives = 1, ranges = 0, equations = 0;
    int nonlinearConstraints = 0, nonlinearObjectives = 0;
    int nonlinearInConstraints = 0, nonlinearInObjectives = 0, nonlinearInBoth = 0;
    int binaries = 0, integers = 0;
    int jacobian = 0, gradients = 0;
    // Each V segment of a body has to be counted in one of these five fields, chosen by where the
    // definition is used. Defined variables are numbered after the real ones: with 2 variables the
    // first is V2, with 1 it is V1.
    int definedInBoth = 0, definedInConstraints = 0, definedInObjectives = 0;
    int definedOnceInConstraints = 0, definedOnceInObjectives = 0;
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
      << " " << c.definedInBoth << " " << c.definedInConstraints << " " << c.definedInObjectives << " "
      << c.definedOnceInConstraints << " " << c.definedOnceInObjectives << "\n";
    return h.str();
}

// A tree as compact text: element names with their operands, numbers by
// value, variables as x<index> with a coefficient other than 1 in front.
std::string shape(const KynLNode* node)
{
    // The node must not be null: a row without a tree gives nullptr from treeOfRow, and the
    // operator branch below would dereference it. Numbers print with the stream's default six
    // significant digits, so constants that differ only beyond that look equal.
    if (const auto* number = dynamic_cast<const KynLNodeNumber*>(node)) {
        std::ostringstream value;
        value << number->value;
        return value.str();
    }
    if (const auto* variable = dynamic_cast<const KynLNodeVariable*>(node)) {
        std::ostringstream text;
        // A variable with coefficient 1 prints as x0 and one with 1.5 as 1.5*x0, so a coefficient
        // that was lost or changed shows up in the text.
        if (variable->coef != 1.0)
            text << variable->coef << "*";
        text << "x" << variable->idx;
        return text.str();
    }
    // What is neither a number nor a variable is printed as an operator with its operands in
    // order, by recursion. The depth of the calls follows the depth of the tree. The cast is there
    // because the node is const here.
    std::string text = const_cast<KynLNode*>(node)->getTokenName() + "(";
    for (unsigned int i = 0; i < node->childCount; ++i)
        text += (i ? "," : "") + shape(node->children[i]);
    return text + ")";
}

const KynLNode* treeOfRow(const KyInstance& instance, int row)
{
    const NonlinearExpressions* nonlinear = instance.instanceData->nonlinearExpressions;
    // Constraint i has row i and objective k has row -(k+1), so -1 asks for the first objective's
    // tree. The first entry with the row wins; nullptr means that the row has no nonlinear tree.
    for (int k = 0; k < nonlinear->numberOfNonlinearExpressions; ++k)
        if (nonlinear->nl[k]->idx == row)
            return nonlinear->nl[k]->expressionTree->root;
    return nullptr;
}

std::string variableTypes(const KyInstance& instance)
{
    // Joins the types in index order, so one string comparison covers both the number of variables
    // and each type: "CCB" stands for two variables of type C followed by one of type B.
    std::string types;
    const Variables* variables = instance.instanceData->variables;
    for (int j = 0; j < variables->numberOfVariables; ++j)
        types += variables->var[j]->type;
    return types;
}

// What one public model has to convert to. The nonlinear field counts trees of constraints and
// objective together: hs071_uno.nl has 2 constraints and 3 trees, the third being the objective's.
// The matrixValues field counts what is left once tiny entries are squeezed out, which is 0 for
// that model.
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
        // An assertion and not an expectation, because the next lines read obj[0]. When it fails
        // the whole test ends, and the models further down the table are not tried.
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
    // A row bounded on one side only: the finite side keeps the file's value of 25 and the open
    // side becomes DBL_MAX.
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
        // Maps "diet" to diet.nl and "hs071" to hs071_uno.nl, while the documents compared with
        // are diet.kyil and hs071.kyil. The conversion to std::string makes this a comparison of
        // text; two char pointers would be compared by address.
        auto converter = converted(publicModel(std::string(name) + (name == std::string("hs071") ? "_uno.nl" : ".nl")));
        // The expected instance is a raw pointer obtained from this reader, so the reader stays in
        // scope for as long as the pointer is used.
        KyiLReader reader;
        KyInstance* expected = reader.readKyiL(fileText(kData + "/" + name + ".kyil"));
        QuietOutput quiet;   // the comparison traces every object it visits
        EXPECT_TRUE(converter->instance->IsEqual(expected));
        // Row -1 is the objective, 0 and 1 are constraints. A row without a tree on both sides
        // compares "" with "" and passes, as in diet, which has no nonlinear part; a tree on one
        // side only fails.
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
    // Powers appear in four forms that must not be mixed up: two variables, a numeric exponent, a
    // square that keeps just its base, and a numeric base.
    EXPECT_EQ(shape(treeOfRow(instance, -1)),
              "sum(plus(x0,x1),minus(x0,x1),times(x0,x1),divide(x0,x1),power(x0,x1),power(x0,2.5),square(x0),"
              "power(3,x1),max(x0,x1,4),abs(x0),negate(x1),sqrt(x0),ln(x0),exp(x1),cos(x0),sin(x1),7)");
    // The definition 1.5 x0 - 2 x1 + x0 x1, copied at each of its two uses.
    const KynLNode* constraint = treeOfRow(instance, 0);
    EXPECT_EQ(shape(constraint), "plus(sum(1.5*x0,-2*x1,times(x0,x1)),sum(1.5*x0,-2*x1,times(x0,x1)))");
    // Equal shapes are not enough: the two uses have to be separate nodes, since a shared one
    // would have two parents in the same tree.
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
    // A linear term in a definition is treated by what it names. The term 3 v2 names a defined
    // variable and becomes times(3, copy of v2), while 1 x1 names a real one and becomes a
    // variable node that carries its coefficient.
    EXPECT_EQ(shape(treeOfRow(*converter->instance, 0)), "sum(times(3,times(x0,x1)),x1,1)");

    // The single linear term of v2 names v2 itself. Replacing each use by a copy would not end
    // here, so a definition may use only those that come before it.
    const std::string itself = "V2 1 0\n2 1\nn0\nC0\nv2\nO0 0\nn0\nr\n3\nb\n3\n3\n";
    // The body now holds one V segment instead of two, and the header has to say so, or the
    // refusal could come from the count instead of from the self-reference.
    counts.definedInConstraints = 1;
    EXPECT_NE(conversionFailure(nlFile("itself.nl", header(counts) + itself)).find("uses defined variable 2 where it is not defined for use"),
              std::string::npos);
}

// v(k+1) = v(k) + v(k): every use is a copy, so the tree doubles with each
// link; it is refused from its size before any node is made.
TEST(Kynl2kyil, DefinitionChainsAreHeldToABudget)
{
    // V1 is a single node, and each of the 80 links doubles the leaves, so V81 would have 2^80 of
    // them. That is beyond memory and also beyond a 64-bit counter, so the size has to be limited
    // while it is being added up, not after.
    const int links = 80;
    Counts counts;
    counts.variables = 1;
    counts.constraints = 1;
    counts.nonlinearConstraints = 1;
    counts.nonlinearInConstraints = 1;
    // One more than the links, because V1, the start of the chain, is a definition too.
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
    // The expressions are written in prefix form. For o11 the line after the operator is the
    // number of operands, here 2; o13 is given one operand and o4 two, without a count.
    const Case cases[] = {{"o11\n2\nv0\nn1\n", 11}, {"o13\nv0\n", 13}, {"o4\nv0\nn2\n", 4}};
    Counts counts;
    counts.nonlinearObjectives = 1;
    counts.nonlinearInObjectives = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::string text = header(counts) + "O0 0\n" + c.expression + "b\n3\n";
        // The whole message is compared, including its leading blank lines and final newline.
        // Unlike the refusals checked by expectRefused, it does not begin with the file's name.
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
    // Counts the entries as written, tiny ones included, because the header has to match the file
    // and not the squeezed matrix. Taken column by column they are x0: 1e-13, 2; x1: 4, -1e-12;
    // x2: 5, which numbers them 0 to 4.
    counts.jacobian = 5;
    counts.gradients = 2;
    // The k segment lists running totals for the columns except the last: 2 entries up to x0, 4 up
    // to x1, which leaves the fifth for x2.
    const std::string body = "C0\nn0\nC1\nn0\nO0 0\nn0\nr\n3\n3\nb\n3\n3\n3\nk2\n2\n4\n"
                             "J0 3\n0 1e-13\n1 4\n2 5\nJ1 2\n0 2\n1 -1e-12\nG0 2\n0 1e-13\n2 7\n";
    // The helper converted would throw the printed lines away, and the end of this test needs
    // them.
    QuietOutput output;
    Kynl2kyil converter(nlFile("tiny.nl", header(counts) + body));
    converter.createKyInstance();
    const LinearConstraintCoefficients& matrix = *converter.instance->instanceData->linearConstraintCoefficients;
    // The comparisons below read three values and four starts through raw pointers, so a wrong
    // size has to end the test here.
    ASSERT_EQ(matrix.numberOfValues, 3);
    // The starts before squeezing are 0, 2, 4, 5. Column x0 loses one entry and x1 another, so the
    // start of x1 drops by 1 and the two after it by 2, giving 0, 1, 2, 3.
    EXPECT_EQ(std::vector<int>(matrix.start->el, matrix.start->el + 4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(std::vector<int>(matrix.rowIdx->el, matrix.rowIdx->el + 3), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(std::vector<double>(matrix.value->el, matrix.value->el + 3), (std::vector<double>{2, 4, 5}));
    const Objective& objective = *converter.instance->instanceData->objectives->obj[0];
    // The same limit holds for objective coefficients: 1e-13 for x0 is dropped and 7 for x2 stays.
    ASSERT_EQ(objective.numberOfObjCoef, 1);
    EXPECT_EQ(objective.coef[0]->idx, 2);
    EXPECT_NE(output.text().find("squeeze out element 0\n"), std::string::npos);
    // Element 3 is -1e-12, so the limit applies to the magnitude and includes 1e-12 itself.
    EXPECT_NE(output.text().find("squeeze out element 3\n"), std::string::npos);
    // The total covers the constraint matrix only; the dropped objective coefficient is not among
    // the 2.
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
    // The number after an O segment's index is the sense, 1 for max and 0 for min. The single
    // total after k1 is 0, so x0 has no matrix entry and the one entry, 2, belongs to x1.
    const std::string body = "C0\nn5\nO0 1\no16\nv0\nO1 0\nn3\nr\n1 8\nb\n3\n3\nk1\n0\nJ0 1\n1 2\nG0 1\n0 1\nG1 1\n1 4\n";
    auto converter = converted(nlFile("rows.nl", header(counts) + body));
    const InstanceData& data = *converter->instance->instanceData;
    EXPECT_EQ(data.objectives->obj[0]->maxOrMin, "max");
    EXPECT_EQ(data.objectives->obj[0]->coef[0]->idx, 0);
    EXPECT_EQ(data.objectives->obj[1]->coef[0]->idx, 1);
    // An objective body that is just a number becomes the objective's constant and leaves no tree,
    // so row -2 is looked up below and not found.
    EXPECT_EQ(data.objectives->obj[1]->constant, 3);
    EXPECT_EQ(shape(treeOfRow(*converter->instance, -1)), "negate(x0)");
    EXPECT_EQ(treeOfRow(*converter->instance, -2), nullptr);
    EXPECT_EQ(data.constraints->con[0]->ub, 3);   // 5 + 2 x1 <= 8
}

// One file that has to be refused. The text is a std::string because some cases contain a NUL
// byte, at which a plain C string would end.
struct Refusal {
    const char* name;
    std::string text;
    std::string expected;
};

// Each text, written to the file, is refused with a message that names
// the file and holds the expected text.
template <std::size_t count>
void expectRefused(const Refusal (&refusals)[count], const std::string& file)
{
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        const std::string message = conversionFailure(nlFile(file, refusal.text));
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the file's name.
        EXPECT_EQ(message.rfind("The nl file " + file + " ", 0), 0u) << message;
        EXPECT_NE(message.find(refusal.expected), std::string::npos) << message;
    }
}

// Every header on which the nl library would end the process, and content
// an instance cannot hold, is refused with the file's name.
TEST(Kynl2kyil, RefusedHeaders)
{
    Counts plain;
    const std::string body = "O0 0\nn0\nb\n3\nG0 1\n0 1\n";
    plain.gradients = 1;
    // A valid file that serves as the base for the cases below, so that a refusal comes from the
    // one thing a case changes.
    const std::string good = header(plain) + body;
    // Returns the valid file with one line, counted from 1, replaced by the given text. The line
    // end is added here, so the text comes without one.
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
    expectRefused(refusals, "refused.nl");
    EXPECT_EQ(conversionFailure("no such file.nl"), "The nl file no such file.nl cannot be opened");
    // Does not fail when the folder is left from an earlier run, so the test can be repeated in
    // the same working folder.
    std::filesystem::create_directories("folder.nl");
    EXPECT_EQ(conversionFailure("folder.nl"), "The nl file folder.nl is not a regular file");
}

// A body that breaks off or lacks what its header promises is refused,
// also where the library itself reads it without complaint.
TEST(Kynl2kyil, RefusedBodies)
{
    // The bodies below vary one pattern: C, O, r, b and k segments, then two Jacobian entries for
    // the constraint and one gradient entry for the objective, as counted here.
    Counts counts;
    counts.variables = 2;
    counts.constraints = 1;
    counts.jacobian = 2;
    counts.gradients = 1;
    const std::string head = header(counts);
    // Each text breaks one promise of the header. Under "column counts" x0 alone claims 3 entries
    // although the header has 2 in total. Under "nonlinear linear row" constraint 0 has an
    // operator although the header counts no nonlinear constraint. The NUL follows the four
    // characters of C0, a line end and n, so its offset is the header's size plus 4.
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
        // The part after << is evaluated only when the expectation fails. It then converts the
        // file again, still as this case wrote it, to show the message actually given.
        EXPECT_NE(conversionFailure(nlFile("body.nl", refusal.text)).find(refusal.expected), std::string::npos)
            << conversionFailure("body.nl");
    }
}

int openDescriptors()
{
    // The iterator has a descriptor of its own open on the folder and counts that too. It does so
    // in each call, so it cancels out when two results are compared.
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
    // Taken after nlFile has closed its stream, so that only descriptors left behind by the
    // conversions can make a difference.
    const int before = openDescriptors();
    // Repeating the failure turns a single descriptor left open per conversion into 20, which
    // ordinary fluctuation would not explain.
    for (int k = 0; k < 20; ++k)
        EXPECT_NE(conversionFailure(corrupt).find("cannot be read"), std::string::npos);
    EXPECT_EQ(openDescriptors(), before);
}

// Every prefix of a complete file, cut at a line end or inside a line,
// is refused; none ends the process.
TEST(Kynl2kyil, EveryCutOfAFileIsRefused)
{
    const std::string whole = fileText(kData + "/every_operator.nl");
    // Without the data file the loop below would have no cuts to try and would pass without
    // testing anything.
    ASSERT_FALSE(whole.empty());
    for (std::size_t length = 0; length < whole.size(); ++length) {
        // Tries each cut that falls just before a line end, leaving that line end out, and
        // elsewhere only lengths divisible by 7, which keeps the number of conversions down.
        // Length 0 is included and gives an empty file.
        if (whole[length] != '\n' && length % 7 != 0)
            continue;
        SCOPED_TRACE(length);
        const std::string failure = conversionFailure(nlFile("cut.nl", whole.substr(0, length)));
        EXPECT_EQ(failure.rfind("The nl file cut.nl ", 0), 0u) << failure;
    }
    // The control case: the uncut file converts, so the refusals above are due to the cuts.
    EXPECT_EQ(conversionFailure(nlFile("cut.nl", whole)), "(nothing thrown)");
}

TEST(Kynl2kyil, ProgressLinesAndModelOnStandardOutput)
{
    QuietOutput output;
    Kynl2kyil converter(kData + "/every_operator.nl");
    converter.createKyInstance();
    const std::string printed = output.text();
    // Each text is searched for on its own, so the order of the entries is not checked. Within an
    // entry the lines have to be adjacent: "WRITE THE INSTANCE" must be followed directly by the
    // XML document.
    for (const char* line : {"number of nonzeros =   2\n", "number of variable =   2\n", "number of constraints =   1\n",
                             "number of objs =   1\n", "number of ranges =   1\n", "Start f_read()\n",
                             "LOWER = 0\nUPPER = 2\n", "col 1 from 1 to 1\n",
                             "WALK THE TREE FOR NONLINEAR CONSTRAINT TERMS:  1\n",
                             "WALK THE TREE FOR NONLINEAR OBJECTIVE TERMS  1\n", "WRITE THE INSTANCE\n<?xml",
                             "DONE WRITE THE INSTANCE\n"})
        EXPECT_NE(printed.find(line), std::string::npos) << line;
}

// The remaining counts keep their defaults, so there is one objective and no gradient entry; a
// body with a G segment has to set gradients as well.
Counts sized(int variables, int constraints, int jacobian)
{
    Counts counts;
    counts.variables = variables;
    counts.constraints = constraints;
    counts.jacobian = jacobian;
    return counts;
}

std::string repeated(const std::string& text, int times)
{
    std::string result;
    for (int k = 0; k < times; ++k)
        result += text;
    return result;
}

// v1 = x0, v(k+1) = v(k) + v(k): a file of a few hundred bytes whose
// expansion has 2^links nodes; the objective is v(links)^2.
std::string doublingChain(int links)
{
    // V1 has 1 node and each further definition has twice the nodes before it plus one, so v(k)
    // has 2^k - 1. That makes 4095 nodes for 12 links, and 131071 for 17, which is over the limit
    // of 100000.
    Counts counts;
    counts.nonlinearObjectives = 1;
    counts.nonlinearInObjectives = 1;
    counts.definedInObjectives = links;
    std::string body = "V1 0 0\nv0\n";
    for (int k = 2; k <= links; ++k)
        body += "V" + std::to_string(k) + " 0 0\no0\nv" + std::to_string(k - 1) + "\nv" + std::to_string(k - 1) + "\n";
    return header(counts) + body + "O0 0\no5\nv" + std::to_string(links) + "\nn2\nb\n0 -10 10\n";
}

// What the nl library would crash on, take for ever over, or read into a
// wrong model is refused first, saying what and where (the header is ten
// lines, so the body starts at line 11).
TEST(Kynl2kyil, HostileBodiesAreRefusedFirst)
{
    Counts nonlinear;
    nonlinear.nonlinearObjectives = 1;
    nonlinear.nonlinearInObjectives = 1;
    const std::string objective = header(nonlinear) + "O0 0\n";
    // The first number of a line in a b or r segment chooses its form: 0 is followed by a lower
    // and an upper bound, 1 by an upper one, 2 by a lower one, 3 by nothing, and 4 by a fixed
    // value.
    const std::string bounds = "b\n0 -10 10\n";
    Counts linear = sized(1, 1, 1);
    linear.gradients = 1;
    const std::string linearHead = header(linear) + "C0\nn0\nO0 0\nn0\n";
    const std::string linearTail = "k0\nJ0 1\n0 1\nG0 1\n0 1\n";
    Counts defined = nonlinear;
    defined.definedInObjectives = 1;
    // For a definition used by one constraint only. Its V line has to name a row in the third
    // number, while a shared definition has to put 0 there; the last two cases break one rule
    // each.
    Counts onceInConstraint;
    onceInConstraint.constraints = 1;
    onceInConstraint.nonlinearConstraints = 1;
    onceInConstraint.nonlinearInConstraints = 1;
    onceInConstraint.definedOnceInConstraints = 1;
    // Numbers are checked where they are read. 4294967297 is 2^32 + 1 and would turn into 1 if cut
    // to 32 bits, and 1e400 is too large for a double. An infinite bound is refused only where it
    // cannot mean "no bound": a lower bound of +inf, an upper one of -inf, or a fixed value.
    const Refusal refusals[] = {
        {"a chain of 45000 negations", objective + repeated("o16\n", 45000) + "v0\n" + bounds,
         "nests its expressions and defined variables more than 10000 deep"},
        {"a function call", objective + "o0\nv0\nf0 1\nn1\n" + bounds,
         "calls an imported function in line 14 (f0 1); it declares none, and none is ever loaded"},
        {"function 5", objective + "f5 0\n" + bounds, "calls an imported function in line 12 (f5 0)"},
        {"function -1", objective + "f-1 1\nn1\n" + bounds, "calls an imported function in line 12 (f-1 1)"},
        {"a call in a constraint", header(onceInConstraint) + "V1 0 1\nv0\nC0\nf0 1\nv1\nO0 0\nn0\nr\n3\n" + bounds,
         "calls an imported function in line 14"},
        {"a call in a definition", header(defined) + "V1 0 0\nf0 1\nv0\nO0 0\nv1\n" + bounds,
         "calls an imported function in line 12"},
        {"a call before an F segment", objective + "f0 1\nn1\nF0 1 -1 hostile\n" + bounds,
         "calls an imported function in line 12"},
        {"a doubling chain of 17 links", doublingChain(17), "expands to more than 100000 expression nodes"},
        {"an operator code nl files do not hold", objective + "o7\nv0\n" + bounds, "uses operator code 7"},
        {"a piecewise-linear term without end", objective + "o64\n9223372036854775807\nn1\nn2\n" + bounds,
         "ends inside its O0 segment"},
        {"a NaN constant", objective + "o0\nv0\nnnan\n" + bounds,
         "has the number \"nan\" in line 14 (its O0 segment), which is not a number"},
        {"an infinite constant", objective + "o2\nv0\nn-inf\n" + bounds,
         "has the number \"-inf\" in line 14 (its O0 segment), which is infinite"},
        {"an overflowing constant", objective + "o2\nv0\nn1e400\n" + bounds, "has the number \"1e400\" in line 14"},
        {"an integer constant beyond an int", objective + "o2\nv0\nl4294967297\n" + bounds,
         "has the integer \"4294967297\" in line 14 (its O0 segment), beyond an int"},
        {"a NaN objective coefficient", linearHead + "r\n1 3\nb\n0 0 1\nk0\nJ0 1\n0 1\nG0 1\n0 nan\n",
         "has the objective coefficient of variable 0 \"nan\" in line 23 (its G0 segment), which is not a number"},
        {"an infinite objective coefficient", linearHead + "r\n1 3\nb\n0 0 1\nk0\nJ0 1\n0 1\nG0 1\n0 -inf\n",
         "has the objective coefficient of variable 0 \"-inf\" in line 23 (its G0 segment), which is infinite"},
        {"a NaN Jacobian value", linearHead + "r\n1 3\nb\n0 0 1\nk0\nJ0 1\n0 NaN\nG0 1\n0 1\n",
         "has the Jacobian value of variable 0 \"NaN\" in line 21 (its J0 segment), which is not a number"},
        {"a NaN lower bound", linearHead + "r\n1 3\nb\n0 nan 1\n" + linearTail,
         "has the lower bound of variable 0 \"nan\" in line 18 (its b segment), which is not a number"},
        {"a lower bound of +inf", linearHead + "r\n1 3\nb\n2 inf\n" + linearTail,
         "has the lower bound of variable 0 \"inf\" in line 18 (its b segment), which is infinite"},
        {"an upper bound of -inf", linearHead + "r\n1 3\nb\n1 -inf\n" + linearTail, "has the upper bound of variable 0 \"-inf\""},
        {"an infinite fixed value", linearHead + "r\n1 3\nb\n4 inf\n" + linearTail, "has the fixed value of variable 0 \"inf\""},
        {"a NaN row bound", linearHead + "r\n0 1 nan\nb\n0 0 1\n" + linearTail,
         "has the upper bound of constraint 0 \"nan\" in line 16 (its r segment), which is not a number"},
        {"a NaN starting value", linearHead + "r\n1 3\nb\n0 0 1\nx1\n0 nan\n" + linearTail,
         "has the starting value of variable 0 \"nan\" in line 20 (its x segment)"},
        {"a NaN coefficient in a definition", header(defined) + "V1 1 0\n0 nan\nn0\nO0 0\nv1\n" + bounds,
         "has the coefficient in defined variable 1 of variable 0 \"nan\" in line 12 (its V segment)"},
        {"a shared definition naming a row", header(defined) + "V1 0 1\nv0\nO0 0\nv1\n" + bounds,
         "has a defined variable of several rows that names one row: V1 0 1"},
        {"a one-row definition naming none", header(onceInConstraint) + "V1 0 0\nv0\nC0\nv1\nO0 0\nn0\nr\n3\n" + bounds,
         "has a defined variable of one row that names no row: V1 0 0"},
    };
    expectRefused(refusals, "hostile.nl");
}

// Nesting up to the limit, a chain of definitions short enough and
// infinities where they mean "no bound" all convert.
TEST(Kynl2kyil, DeepButBoundedBodiesConvert)
{
    Counts nonlinear;
    nonlinear.nonlinearObjectives = 1;
    nonlinear.nonlinearInObjectives = 1;
    // 9999 negations with the variable below them make 10000 levels, exactly the limit that the
    // chain of 45000 breaks. Only the presence of the tree is checked, not its shape.
    auto deep = converted(nlFile("deep.nl", header(nonlinear) + "O0 0\n" + repeated("o16\n", 9999) + "v0\nb\n0 -10 10\n"));
    EXPECT_NE(treeOfRow(*deep->instance, -1), nullptr);
    auto chain = converted(nlFile("chain.nl", doublingChain(12)));
    EXPECT_NE(treeOfRow(*chain->instance, -1), nullptr);

    Counts linear = sized(1, 1, 1);
    linear.gradients = 1;
    // 1e400 is accepted here although it is refused as a constant: as an upper bound, overflowing
    // to infinity just means that there is none. The same holds for -Infinity as a lower bound.
    auto unbounded = converted(nlFile("unbounded.nl", header(linear) + "C0\nn0\nO0 0\nn0\nr\n0 -Infinity 1e400\nb\n0 -inf inf\n"
                                                                      "k0\nJ0 1\n0 1\nG0 1\n0 1\n"));
    const InstanceData& data = *unbounded->instance->instanceData;
    EXPECT_EQ(data.variables->var[0]->lb, -DBL_MAX);
    EXPECT_EQ(data.variables->var[0]->ub, DBL_MAX);
    EXPECT_EQ(data.constraints->con[0]->lb, -DBL_MAX);
    EXPECT_EQ(data.constraints->con[0]->ub, DBL_MAX);
}

// One defined variable d = x0 - 1 (a linear term and an expression) of
// each kind, in a model with or without a constraint, written as AMPL
// writes it: shared kinds name row 0, a one-constraint kind 1 + the
// constraint, a one-objective kind constraints + 1 + the objective. The
// objective is d^2 + x1^2 (x0^2 + x1^2 when d is for constraints only;
// the library reads a square for ^2);
// the constraint, when there is one, x0 x1 + d (+ 0 when d is for
// objectives only) <= 5.
struct DefinedKind {
    const char* name;
    int constraints;
    int row;   // the V line's third number
    // Whether the constraint and the objective use d. Both may be false, which gives a file that
    // defines a variable and does not use it.
    bool inConstraint, inObjective;
};

std::string definedKindFile(const DefinedKind& kind, int slot)
{
    // The constraint has one Jacobian entry for each of the two variables, so the count is 2 with
    // a constraint and 0 without.
    Counts counts = sized(2, kind.constraints, 2 * kind.constraints);
    counts.nonlinearConstraints = kind.constraints;
    counts.nonlinearObjectives = 1;
    counts.nonlinearInConstraints = counts.nonlinearInObjectives = counts.nonlinearInBoth = 2;
    int* slots[] = {&counts.definedInBoth, &counts.definedInConstraints, &counts.definedInObjectives,
                    &counts.definedOnceInConstraints, &counts.definedOnceInObjectives};
    *slots[slot] = 1;
    // One linear term, 1 times x0, followed by the expression -1. Both end up in the tree as
    // sum(x0,-1).
    std::string body = "V2 1 " + std::to_string(kind.row) + "\n0 1\nn-1\n";
    if (kind.constraints > 0)
        body += "C0\no0\no2\nv0\nv1\n" + std::string(kind.inConstraint ? "v2\n" : "n0\n");
    body += "O0 0\no0\no5\n" + std::string(kind.inObjective ? "v2\n" : "v0\n") + "n2\no5\nv1\nn2\n";
    if (kind.constraints > 0)
        body += "r\n1 5\n";
    body += "b\n0 -10 10\n0 -10 10\n";
    // Both variables occur in the constraint's expression, so their Jacobian entries are listed
    // with a linear coefficient of 0.
    if (kind.constraints > 0)
        body += "k1\n1\nJ0 2\n0 0\n1 0\n";
    return header(counts) + body;
}

TEST(Kynl2kyil, EveryKindOfDefinedVariableConverts)
{
    // The row follows from the kind: with 1 constraint the first objective is row 1 + 1 + 0 = 2,
    // and without constraints it is row 1.
    const DefinedKind kinds[] = {
        {"shared, with a constraint", 1, 0, true, true},  {"shared, alone", 0, 0, false, true},
        {"constraints, with one", 1, 0, true, false},     {"constraints, none", 0, 0, false, false},
        {"objectives, with a constraint", 1, 0, false, true}, {"objectives, alone", 0, 0, false, true},
        {"one constraint", 1, 1, true, false},             {"one objective, after a constraint", 1, 2, false, true},
        {"one objective, alone", 0, 1, false, true},
        // The library takes any row but 0 for a one-row definition.
        {"one objective, named as a constraint", 1, 1, false, true},
    };
    // Runs parallel to the table above: entry k is the header position for kind k, so a kind added
    // there needs an entry at the same place here.
    const int slotOf[] = {0, 0, 1, 1, 2, 2, 3, 4, 4, 4};
    for (std::size_t k = 0; k < sizeof kinds / sizeof kinds[0]; ++k) {
        const DefinedKind& kind = kinds[k];
        SCOPED_TRACE(kind.name);
        auto converter = converted(nlFile("kind.nl", definedKindFile(kind, slotOf[k])));
        ASSERT_NE(converter->instance, nullptr);
        EXPECT_EQ(shape(treeOfRow(*converter->instance, -1)),
                  kind.inObjective ? "plus(square(sum(x0,-1)),square(x1))" : "plus(square(x0),square(x1))");
        if (kind.constraints > 0) {
            EXPECT_EQ(shape(treeOfRow(*converter->instance, 0)),
                      kind.inConstraint ? "plus(times(x0,x1),sum(x0,-1))" : "plus(times(x0,x1),0)");
        }
    }
}

// The program is started from the build folder, so it has to be built before the tests that use it
// run.
const std::string kProgram = std::string(KY_BUILD_DIR) + "/KySolverService";

// Solves the file with the program and reads the objective value from the result document it
// writes. Each call uses the same result file in the working folder, so calls have to follow one
// another.
double solvedObjective(const std::string& file)
{
    const ProgramRun run = runProgram(kProgram, {"-nl", file, "-solver", "ipopt", "-kyrl", "solved.kyrl"});
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string value = XmlQuery(fileText("solved.kyrl")).first(anywhere("solution/objectives/values/obj"));
    // A missing value becomes NaN, which no EXPECT_NEAR accepts. Parsing the empty text would give
    // 0, which could pass for an optimum.
    return value.empty() ? std::nan("") : std::strtod(value.c_str(), nullptr);
}

// Files as AMPL writes them, solved by the program: min (x0-1)^2 + (x1-1)^2
// with x0 + x1 >= 4, the squares' bases defined for the one objective
// (optimum 2 at x = (2, 2)); min x0^2 + x1^2 with d >= 3, d = x0 + x1
// defined for the one constraint (optimum 4.5 at x = (1.5, 1.5)).
TEST(Kynl2kyil, DefinedVariablesSolveToTheirOptimum)
{
    // The row in both V lines is 2, for the first objective after one constraint. The constraint
    // itself is linear: its body is 0 and its coefficients of 1 are in the J segment.
    Counts forObjective = sized(2, 1, 2);
    forObjective.nonlinearObjectives = 1;
    forObjective.nonlinearInObjectives = 2;
    forObjective.definedOnceInObjectives = 2;
    const std::string objectiveFile =
        header(forObjective) + "C0\nn0\nV2 1 2\n0 1\nn-1\nV3 1 2\n1 1\nn-1\nO0 0\no0\no5\nv2\nn2\no5\nv3\nn2\n"
                               "r\n2 4\nb\n0 -10 10\n0 -10 10\nk1\n1\nJ0 2\n0 1\n1 1\n";
    // Here the constraint's body is the defined variable alone. The coefficients of x0 and x1 are
    // in the definition, V2 with two linear terms, and the J entries are 0, so a definition that
    // was lost would leave the row empty.
    Counts forConstraint = sized(2, 1, 2);
    forConstraint.nonlinearConstraints = 1;
    forConstraint.nonlinearObjectives = 1;
    forConstraint.nonlinearInConstraints = forConstraint.nonlinearInObjectives = forConstraint.nonlinearInBoth = 2;
    forConstraint.definedOnceInConstraints = 1;
    const std::string constraintFile =
        header(forConstraint) + "V2 2 1\n0 1\n1 1\nn0\nC0\nv2\nO0 0\no0\no5\nv0\nn2\no5\nv1\nn2\n"
                                "r\n2 3\nb\n0 -10 10\n0 -10 10\nk1\n1\nJ0 2\n0 0\n1 0\n";
    // Without its constraint either model would reach 0, so these values show that the rows came
    // through as well: 1 + 1 = 2 at (2, 2), and 2.25 + 2.25 = 4.5 at (1.5, 1.5). The tolerance
    // allows for an iterative solver.
    EXPECT_NEAR(solvedObjective(nlFile("for_objective.nl", objectiveFile)), 2, 1e-7);
    EXPECT_NEAR(solvedObjective(nlFile("for_constraint.nl", constraintFile)), 4.5, 1e-7);
}

// Opening a FIFO waits for a writer. Should the program open it, the
// guard plays the writer after a while (for as long as the program waits)
// and the test fails instead of hanging.
TEST(Kynl2kyil, AFifoIsRefusedWithoutWaiting)
{
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("ky_nl_fifo_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string fifo = (folder / "model.nl").string();
    // mkfifo fails if the path already exists, and without the FIFO the rest would test nothing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Shared between the two threads: the test sets done to stop the guard, and the guard sets
    // unblocked to report that it had to step in. Both are declared before the thread that refers
    // to them.
    std::atomic<bool> done(false), unblocked(false);
    std::thread guard([&] {
        for (int tick = 0; !done; ++tick) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // The first 300 ticks of 100 ms, about 30 seconds, only wait. After that a
            // non-blocking open for writing fails while nobody has the FIFO open for reading, so
            // the guard cannot hang itself, and a success means that the program is waiting there.
            // Looking at done again after the sleep avoids a needless attempt at the end.
            const int writer = tick < 300 || done ? -1 : open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                unblocked = true;
                close(writer);
            }
        }
    });
    // Runs inside the folder, so the program is given the bare name model.nl and the message below
    // contains just that.
    const ProgramRun run = runProgram(kProgram, {"-nl", "model.nl"}, folder.string());
    // Has to be set before join, because the guard's loop ends only on this flag. Joining before
    // the folder is removed and before unblocked is read means that the guard is finished by then.
    done = true;
    guard.join();
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(unblocked) << "the program waited on the FIFO";
    EXPECT_NE(run.output.find("The nl file model.nl is not a regular file"), std::string::npos) << run.output;
}

}  // namespace
