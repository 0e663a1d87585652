/*
 * Builds small instances in memory, writes them with KyiLWriter and compares the text, whole or
 * one section of it, with the exact characters expected. Some instances are filled through the set
 * and add calls, others by placing arrays and nodes straight into the data, which gives states
 * such as a missing array or a null slot. The section under test is cut out by its tags, so a
 * change elsewhere in the text does not disturb it. Integer lists, values, variables, constraints
 * and objectives each have their own rule for merging neighbours, and the tables of cases pin
 * those rules at their edges. Streamed output is held against the text returned as one string.
 */
#include "instance_io/KyiLWriter.h"

#include "instance_io/KyBufferedOutput.h"

#include "foundation/KyBase64.h"
#include "instance/KyExpressionTree.h"
#include "instance/KyInstance.h"
#include "instance/KyInstanceTestSupport.h"
#include "instance/KynLNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The three blanks after the namespace and the one before the closing bracket are part of the
// comparison.
const std::string kRootTag =
    "<kyil xmlns=\"ky.kysolverservice.org\"   "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:schemaLocation=\"ky.kysolverservice.org "
    "http://www.kysolverservice.org/schemas/2.0/KyiL.xsd\" >";

std::string write(const KyInstance& instance, bool addWhiteSpace = false, bool writeBase64 = false)
{
    // A new writer for each call, so no setting carries over from one text to the next.
    KyiLWriter writer;
    writer.addWhiteSpace = addWhiteSpace;
    writer.writeBase64 = writeBase64;
    return writer.writeKyiL(&instance);
}

// The text between the first open and the next close after it.
std::string between(const std::string& text, const std::string& open, const std::string& close)
{
    const std::size_t begin = text.find(open);
    // Without this return, npos plus the length of open would wrap round to a small offset and cut
    // out unrelated text. The marker makes the comparison fail and tells which tag was absent.
    if (begin == std::string::npos) return "<" + open + " missing>";
    const std::size_t from = begin + open.size();
    // With open at 0 and three characters long, and close found at 5, this takes two characters
    // from offset 3. If close is absent, npos minus from is a huge count, which substr cuts to the
    // end of the text.
    return text.substr(from, text.find(close, from) - from);
}

SparseVector* coefficients(const std::vector<std::pair<int, double>>& entries)
{
    // The caller owns the vector; the tests hold it in a unique_ptr. Negative indexes go in as
    // given, which the objective cases rely on.
    auto* v = new SparseVector(static_cast<int>(entries.size()));
    for (std::size_t j = 0; j < entries.size(); ++j) {
        v->indexes[j] = entries[j].first;
        v->values[j] = entries[j].second;
    }
    return v;
}

// An instance whose column-major matrix has the given row indexes and
// values and no start list.
void setMatrixLists(KyInstance& instance, const std::vector<int>& rows, const std::vector<double>& values)
{
    LinearConstraintCoefficients* lcc = instance.instanceData->linearConstraintCoefficients;
    // The count comes from rows, so values must be either empty or just as long.
    lcc->numberOfValues = static_cast<int>(rows.size());
    lcc->rowIdx->el = newArray(rows);
    lcc->rowIdx->numberOfEl = lcc->numberOfValues;
    // Empty values leave the value array as the instance made it, which is how the tests get a
    // matrix with row indexes and no values.
    if (!values.empty()) lcc->value->el = newArray(values);
}

TEST(KyiLWriter, NullInstanceGivesEmptyText)
{
    KyiLWriter writer;
    EXPECT_EQ("", writer.writeKyiL(nullptr));
}

TEST(KyiLWriter, InstanceWithoutDataHasFrameAndEmptyHeader)
{
    KyInstance instance;
    delete instance.instanceData;
    // Without the reset the writer would follow a pointer to freed memory.
    instance.instanceData = nullptr;
    // The header element is written even with nothing in it, and the text ends in a line break
    // even in the compact form. With white space each tag ends its line, and that last break comes
    // on top.
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + kRootTag + "<instanceHeader></instanceHeader></kyil>\n",
              write(instance));
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + kRootTag +
                  "\n<instanceHeader>\n</instanceHeader>\n</kyil>\n\n",
              write(instance, true));
}

// Every section once, with line breaks: attribute order, blanks and
// which defaults are left out.
TEST(KyiLWriter, WritesEverySectionInItsExactForm)
{
    KyInstance instance;
    // The two empty arguments leave no element behind: name, description and licence are what the
    // expected header holds.
    instance.instanceHeader->setHeader("n", "", "d<&", "", "l");
    instance.setVariableNumber(3);
    instance.addVariable(0, "x", -kInf, 4, 'I');
    // Lower bound 0, no upper bound, type C and no name are the defaults, so this variable and the
    // next have no attributes to write and merge into one element with mult 2.
    instance.addVariable(1, "", 0, kInf, 'C');
    instance.addVariable(2, "", 0, kInf, 'C');
    instance.setObjectiveNumber(1);
    // The unique_ptr keeps ownership and outlives the write below; addObjective is handed a plain
    // pointer.
    std::unique_ptr<SparseVector> c(coefficients({{0, 1.5}, {2, -1}}));
    instance.addObjective(-1, "f", "max", 2, 1.0, c.get());
    instance.setConstraintNumber(2);
    // A constraint's default bounds are the two infinities, unlike a variable's: this one shows
    // its lower bound and constant, the next its upper bound alone.
    instance.addConstraint(0, "c", 1, kInf, 0.5);
    instance.addConstraint(1, "", -kInf, 3, 0);
    // The begin and end arguments are inclusive, so three columns take starts 0 to 3. Column 0 has
    // two entries, column 1 has one and column 2 is empty, hence the repeated 3. Of these starts,
    // 2 and 3 form a run of step 1, while 0 and the last 3 stand alone.
    instance.setLinearConstraintCoefficients(3, true, newArray<double>({1, 1, 2}), 0, 2,
                                             newArray<int>({0, 1, 1}), 0, 2, newArray<int>({0, 2, 3, 3}), 0, 3);
    // The temporary vectors live until the end of this statement, so nothing may go on using their
    // pointers afterwards. The second coefficient is 0, and its term is written without a coef
    // attribute.
    instance.setQuadraticTerms(2, std::vector<int>{-1, 0}.data(), std::vector<int>{0, 1}.data(),
                               std::vector<int>{0, 2}.data(), std::vector<double>{3, 0}.data(), 0, 1);
    NonlinearExpressions* nle = instance.instanceData->nonlinearExpressions;
    nle->numberOfNonlinearExpressions = 2;
    // New pointers hold no defined value, so both slots have to be set before the writer walks
    // them.
    nle->nl = new Nl*[2];
    nle->nl[0] = new Nl();
    nle->nl[0]->idx = 1;
    nle->nl[0]->expressionTree = new KyExpressionTree();
    nle->nl[0]->expressionTree->root = new KynLNodeE();
    // A null slot still counts in numberOfNonlinearExpressions; in the text it leaves just its
    // line break.
    nle->nl[1] = nullptr;

    // The comparison covers every blank, including the doubled ones in the quadratic and nonlinear
    // sections. Numbers below one have no leading zero, and a weight of 1 is written, as it is not
    // the default.
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + kRootTag + "\n"
              "<instanceHeader>\n<name>n</name>\n<description>d&lt;&amp;</description>\n<licence>l</licence>\n"
              "</instanceHeader>\n"
              "<instanceData>\n"
              "<variables numberOfVariables=\"3\">\n"
              "<var name=\"x\" type=\"I\" lb=\"-INF\" ub=\"4\"/>\n"
              "<var mult=\"2\"/>\n"
              "</variables>\n"
              "<objectives numberOfObjectives=\"1\">\n"
              "<obj maxOrMin=\"max\" constant=\"2\" weight=\"1\" name=\"f\" numberOfObjCoef=\"2\">\n"
              "<coef idx=\"0\">1.5</coef>\n<coef idx=\"2\">-1</coef>\n"
              "</obj>\n"
              "</objectives>\n"
              "<constraints numberOfConstraints=\"2\">\n"
              "<con name=\"c\" constant=\".5\" lb=\"1\"/>\n"
              "<con ub=\"3\"/>\n"
              "</constraints>\n"
              "<linearConstraintCoefficients numberOfValues=\"3\">\n"
              "<start>\n<el>0</el>\n<el mult=\"2\" incr=\"1\">2</el>\n<el>3</el>\n</start>\n"
              "<rowIdx>\n<el mult=\"2\" incr=\"1\">0</el>\n<el>1</el>\n</rowIdx>\n"
              "<value>\n<el mult=\"2\">1</el>\n<el>2</el>\n</value>\n"
              "</linearConstraintCoefficients>\n"
              "<quadraticCoefficients  numberOfQuadraticTerms=\"2\" >\n"
              "<qTerm  idx=\"-1\"  idxOne=\"0\"  idxTwo=\"0\"  coef=\"3\"/>\n"
              "<qTerm  idx=\"0\"  idxOne=\"1\"  idxTwo=\"2\"/>\n"
              "</quadraticCoefficients>\n"
              "<nonlinearExpressions  numberOfNonlinearExpressions=\"2\" >\n"
              "<nl  idx=\"1\"><E/></nl>\n"
              "\n"
              "</nonlinearExpressions>\n"
              "</instanceData>\n"
              "</kyil>\n\n",
              write(instance, true));
}

// Written to a stream the text comes out in blocks as it is made: the bytes
// are those of the whole text, across many blocks, in every form.
TEST(KyiLWriter, StreamedTextIsTheWholeText)
{
    std::vector<int> rows;
    std::vector<double> values;
    for (int k = 0; k < 60000; ++k) {
        // The largest product, 59999 times 7919, is about 475 million and fits an int. The rows
        // fall by 81 or jump up by 919, so there are many short runs to write.
        rows.push_back((k * 7919) % 1000);
        // No two neighbours are equal: k * 0.25 gives 1.5 at k = 6, which is a multiple of 3 and
        // has that value anyway. The el list therefore keeps 60000 separate elements.
        values.push_back(k % 3 == 0 ? 1.5 : k * 0.25);
    }
    for (bool whiteSpace : {false, true})
        for (bool base64 : {false, true}) {
            SCOPED_TRACE(std::string(whiteSpace ? "white space" : "compact") + (base64 ? ", Base64" : ", el lists"));
            KyInstance instance;
            setMatrixLists(instance, rows, values);
            KyiLWriter writer;
            writer.addWhiteSpace = whiteSpace;
            writer.writeBase64 = base64;
            std::ostringstream streamed;
            {
                // The inner block ends the life of out before streamed is read, so whatever it
                // still held back must have reached the stream by then.
                KyBufferedOutput out(streamed);
                writer.writeKyiL(&instance, out);
            }
            const std::string whole = write(instance, whiteSpace, base64);
            // Guards the test itself: a text small enough for one block would say nothing about
            // the joins between blocks.
            EXPECT_GT(whole.size(), std::size_t{200000});
            // A plain truth check keeps a failure from printing two texts of several hundred
            // thousand characters.
            EXPECT_TRUE(streamed.str() == whole);
        }
}

TEST(KyiLWriter, CompressesIntegerListsIntoRuns)
{
    const int kMax = std::numeric_limits<int>::max();
    const int kMin = std::numeric_limits<int>::min();
    struct Case {
        std::vector<int> list;
        std::string expected;
    };
    // A run needs one constant step and three elements, or two when the step is 1: 0, 2 stays
    // apart while 0, 2, 4 becomes mult 3 with incr 2. Runs are taken from the left, so 0, 1, 1, 1,
    // 1 gives 0, 1 first and then three ones. The step from the largest int to the smallest would
    // wrap to 1 in 32 bits and pass for a run; the last two cases require such steps to end one.
    const Case cases[] = {
        {{7}, "<el>7</el>"},
        {{0, 1, 2, 3}, "<el mult=\"4\" incr=\"1\">0</el>"},
        {{0, 1}, "<el mult=\"2\" incr=\"1\">0</el>"},
        {{0, 2}, "<el>0</el><el>2</el>"},
        {{0, 2, 4}, "<el mult=\"3\" incr=\"2\">0</el>"},
        {{5, 5}, "<el>5</el><el>5</el>"},
        {{5, 5, 5}, "<el mult=\"3\">5</el>"},
        {{0, 1, 1, 1, 1}, "<el mult=\"2\" incr=\"1\">0</el><el mult=\"3\">1</el>"},
        {{9, 6, 3, 0, 1}, "<el mult=\"4\" incr=\"-3\">9</el><el>1</el>"},
        {{4, 8, 9}, "<el>4</el><el mult=\"2\" incr=\"1\">8</el>"},
        {{kMax, kMin, 0}, "<el>" + std::to_string(kMax) + "</el><el>" + std::to_string(kMin) + "</el><el>0</el>"},
        {{kMin, 0, kMax}, "<el>" + std::to_string(kMin) + "</el><el>0</el><el>" + std::to_string(kMax) + "</el>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        KyInstance instance;
        // No values are needed, since the row indexes alone are compared.
        setMatrixLists(instance, c.list, {});
        EXPECT_EQ(c.expected, between(write(instance), "<rowIdx>", "</rowIdx>"));
    }
}

TEST(KyiLWriter, MergesOnlyEqualValues)
{
    struct Case {
        std::vector<double> values;
        std::string expected;
    };
    // Values merge from two equal neighbours on, where integers need three, and have no steps: 1,
    // 2, 3 stays three elements. NaN differs from itself, so two of them never merge, while equal
    // infinities do.
    const Case cases[] = {
        {{1.5, 1.5}, "<el mult=\"2\">1.5</el>"},
        {{kNaN, kNaN}, "<el>NaN</el><el>NaN</el>"},
        {{1, 2, 3}, "<el>1</el><el>2</el><el>3</el>"},
        {{kInf, -kInf, -kInf, 0.1}, "<el>INF</el><el mult=\"2\">-INF</el><el>.1</el>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        KyInstance instance;
        // One row index for each value, because the number of values is taken from the rows.
        setMatrixLists(instance, std::vector<int>(c.values.size(), 0), c.values);
        EXPECT_EQ(c.expected, between(write(instance), "<value>", "</value>"));
    }
}

TEST(KyiLWriter, ValueListWithoutArrayIsAnEmptyElement)
{
    KyInstance instance;
    setMatrixLists(instance, {0, 0}, {});
    // The cut starts after the end of rowIdx, so the value tags themselves are in the compared
    // text. The count is 2 here, yet the null array is not read.
    EXPECT_EQ("<value></value>", between(write(instance), "</rowIdx>", "</linearConstraintCoefficients>"));
}

TEST(KyiLWriter, MergesRunsOfEqualVariablesAndConstraints)
{
    KyInstance instance;
    // Slots 0 to 1001 are filled and 1002 stays absent: it is counted in the attribute but gets no
    // element.
    instance.setVariableNumber(1003);
    for (int j = 0; j < 1000; ++j) instance.addVariable(j, "", 0, kInf, 'C');
    instance.addVariable(1000, "y", kNaN, 1, 'B');
    instance.addVariable(1001, "y", kNaN, 1, 'B');   // a NaN bound never merges
    instance.setConstraintNumber(4);
    instance.addConstraint(0, "r", 0, 0, 0);
    instance.addConstraint(1, "r", 0, 0, 0);
    instance.addConstraint(3, "r", 0, 0, 0);         // slot 2 stays absent
    const std::string text = write(instance);
    EXPECT_EQ("<var mult=\"1000\"/><var name=\"y\" type=\"B\" lb=\"NaN\" ub=\"1\"/>"
              "<var name=\"y\" type=\"B\" lb=\"NaN\" ub=\"1\"/>",
              between(text, "<variables numberOfVariables=\"1003\">", "</variables>"));
    // The absent slot ends the run although the constraints on both sides of it are equal, so the
    // last one is written by itself and not as a third repeat.
    EXPECT_EQ("<con name=\"r\" lb=\"0\" ub=\"0\" mult=\"2\"/><con name=\"r\" lb=\"0\" ub=\"0\"/>",
              between(text, "<constraints numberOfConstraints=\"4\">", "</constraints>"));
}

// The weight is left out only when it is NaN, the reader's default, and
// numberOfObjCoef counts the coef elements that are written.
TEST(KyiLWriter, ObjectiveAttributesReadBackAsWritten)
{
    struct Case {
        std::string name;
        std::vector<std::pair<int, double>> first;
        double firstWeight;
        std::vector<std::pair<int, double>> second;
        double secondWeight;
        std::string expected;
    };
    // Two objectives merge when their attributes, weights and written coefficients agree. A NaN
    // weight equals nothing, so two default objectives stay apart even with no coefficients. In
    // the last case three entries shrink to the one with index 1, which matches the single entry
    // of the second objective: the count is 1 and mult is 2.
    const Case cases[] = {
        {"weight one, equal: merged with the weight written",
         {{0, 2}}, 1.0, {{0, 2}}, 1.0,
         "<obj maxOrMin=\"min\" weight=\"1\" numberOfObjCoef=\"1\" mult=\"2\"><coef idx=\"0\">2</coef></obj>"},
        {"default weight: never merged, no weight attribute",
         {}, kNaN, {}, kNaN,
         "<obj maxOrMin=\"min\" numberOfObjCoef=\"0\"></obj><obj maxOrMin=\"min\" numberOfObjCoef=\"0\"></obj>"},
        {"coefficient values differ: not merged",
         {{0, 2}}, 3.0, {{0, 2.5}}, 3.0,
         "<obj maxOrMin=\"min\" weight=\"3\" numberOfObjCoef=\"1\"><coef idx=\"0\">2</coef></obj>"
         "<obj maxOrMin=\"min\" weight=\"3\" numberOfObjCoef=\"1\"><coef idx=\"0\">2.5</coef></obj>"},
        {"negative indexes are not written nor counted, and do not stop a merge",
         {{-1, 0}, {1, 4}, {-1, 0}}, 0.5, {{1, 4}}, 0.5,
         "<obj maxOrMin=\"min\" weight=\".5\" numberOfObjCoef=\"1\" mult=\"2\"><coef idx=\"1\">4</coef></obj>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KyInstance instance;
        instance.setVariableNumber(2);
        instance.setObjectiveNumber(2);
        std::unique_ptr<SparseVector> first(coefficients(c.first));
        std::unique_ptr<SparseVector> second(coefficients(c.second));
        instance.addObjective(-1, "", "min", 0, c.firstWeight, first.get());
        // Index -2 is the second slot, next to -1, so the two objectives are neighbours and can
        // merge.
        instance.addObjective(-2, "", "min", 0, c.secondWeight, second.get());
        EXPECT_EQ(c.expected, between(write(instance), "<objectives numberOfObjectives=\"2\">", "</objectives>"));
    }
}

TEST(KyiLWriter, NameWithMarkupCharactersHasThemAsReferences)
{
    KyInstance instance;
    instance.setVariableNumber(2);
    instance.addVariable(0, "say \"hi\" & <go>", 0, kInf, 'C');
    // The apostrophe needs no reference, as attribute values are written in double quotes.
    instance.addVariable(1, "it's", 0, kInf, 'C');
    EXPECT_EQ("<var name=\"say &quot;hi&quot; &amp; &lt;go&gt;\"/><var name=\"it's\"/>",
              between(write(instance), "<variables numberOfVariables=\"2\">", "</variables>"));
}

// Row-major storage: the start block covers the constraints plus one.
TEST(KyiLWriter, Base64BlocksHoldTheListsBytes)
{
    KyInstance instance;
    instance.setVariableNumber(4);
    instance.setConstraintNumber(2);
    // Row 0 has one entry and row 1 has two. Four variables against two constraints make a mix-up
    // visible: a start list sized by the variables would hold five numbers, not three.
    const std::vector<int> starts{0, 1, 3};
    const std::vector<int> columns{3, 0, 2};
    const std::vector<double> values{0.25, -7, 1e300};
    instance.setLinearConstraintCoefficients(3, false, newArray(values), 0, 2, newArray(columns), 0, 2,
                                             newArray(starts), 0, 2);
    const std::string text = write(instance, false, true);

    // Both blanks before the closing bracket are in the written tag and must be in the search text
    // as well.
    const std::string open4 = "<base64BinaryData sizeOf=\"4\"  >";
    const std::string open8 = "<base64BinaryData sizeOf=\"8\"  >";
    // Base64 has no angle bracket among its characters, so the next one ends the block.
    const std::string startBytes = Base64::decodeb64(between(text, "<start>" + open4, "<").c_str());
    const std::string columnBytes = Base64::decodeb64(between(text, "<colIdx>" + open4, "<").c_str());
    const std::string valueBytes = Base64::decodeb64(between(text, "<value>" + open8, "<").c_str());
    // The sizes have to agree first, since memcmp below reads as many bytes from the list as the
    // decoded block holds.
    ASSERT_EQ(starts.size() * 4, startBytes.size());
    ASSERT_EQ(columns.size() * 4, columnBytes.size());
    ASSERT_EQ(values.size() * 8, valueBytes.size());
    // The bytes are compared as they lie in memory, so the block is expected in this machine's own
    // byte order.
    EXPECT_EQ(0, std::memcmp(starts.data(), startBytes.data(), startBytes.size()));
    EXPECT_EQ(0, std::memcmp(columns.data(), columnBytes.data(), columnBytes.size()));
    EXPECT_EQ(0, std::memcmp(values.data(), valueBytes.data(), valueBytes.size()));
    EXPECT_EQ(std::string::npos, text.find("<rowIdx>"));
}

TEST(KyiLWriter, NlWithoutRootHasNothingBetweenItsTags)
{
    KyInstance instance;
    NonlinearExpressions* nle = instance.instanceData->nonlinearExpressions;
    nle->numberOfNonlinearExpressions = 2;
    nle->nl = new Nl*[2];
    nle->nl[0] = new Nl();
    nle->nl[0]->idx = -1;
    // This node keeps its default index, written as 0, and has a tree without a root; the first
    // has no tree at all. Both must come out as an empty element.
    nle->nl[1] = new Nl();
    nle->nl[1]->expressionTree = new KyExpressionTree();
    EXPECT_EQ("<nl  idx=\"-1\"></nl><nl  idx=\"0\"></nl>",
              between(write(instance), "numberOfNonlinearExpressions=\"2\" >", "</nonlinearExpressions>"));
}

}  // namespace
