// The grammar pass of the KyiL reader: quadratic terms, nonlinear
// expressions, the time domain and the end of the document, with the
// scanner's handling of tokens, comments and line counts.
#include "KyiLReaderTestSupport.h"

#include "instance/KyExpressionTree.h"
#include "instance/KynLNode.h"

#include <limits>
#include <string>
#include <vector>

using namespace kyiltest;

namespace {

// Three variables, two constraints and two objectives ahead of the grammar part.
std::string withBulk(const std::string& grammarPart) {
    return "<kyil><instanceData><variables numberOfVariables=\"3\"><var mult=\"3\"/></variables>"
           "<objectives numberOfObjectives=\"2\"><obj mult=\"2\"/></objectives>"
           "<constraints numberOfConstraints=\"2\"><con mult=\"2\"/></constraints>" +
           grammarPart + "</instanceData></kyil>";
}

std::string oneNl(const std::string& node) {
    return withBulk("<nonlinearExpressions numberOfNonlinearExpressions=\"1\"><nl idx=\"0\">" + node +
                    "</nl></nonlinearExpressions>");
}

std::string stages(const std::string& body) {
    // Two stages are declared whatever the body holds. A body with one or three stages therefore
    // tests the count, and a test of another rule must supply two stages if its failure is found
    // only at the end.
    return withBulk("<timeDomain><stages numberOfStages=\"2\">" + body + "</stages></timeDomain>");
}

KyExpressionTree* treeOf(const ReadDocument& read, int position = 0) {
    // The position counts nl elements in document order and is not the row index. The pointer is
    // the instance's own, so it is used only while the ReadDocument is alive.
    return read.data().nonlinearExpressions->nl[position]->expressionTree;
}

// The three terms vary what the language leaves free: attribute order, single or double quotes,
// blanks around the equals sign, a separate end tag, and a comment between terms. The last term
// leaves out coef, which must then read as 0.
TEST(KyiLReaderGrammar, QuadraticTerms) {
    ReadDocument read(withBulk("<quadraticCoefficients numberOfQuadraticTerms=\"3\" >"
                               "<qTerm idx=\"-1\" idxOne=\"0\" idxTwo=\"0\" coef=\"2\"/>\n"
                               "<!-- between terms -->\n"
                               "<qTerm idxTwo = '2' idx='1' idxOne='1' coef='-1.5e0'></qTerm>"
                               "<qTerm idx=\"-2\" idxOne=\"2\" idxTwo=\"1\"/></quadraticCoefficients>"));
    ASSERT_NE(read.instance, nullptr);
    const QuadraticCoefficients& q = *read.data().quadraticCoefficients;
    ASSERT_EQ(q.numberOfQuadraticTerms, 3);
    // Each row lists idx, idxOne, idxTwo and coef of one term in document order, whatever order
    // the attributes were written in.
    struct Term {
        int idx, one, two;
        double coef;
    } expected[] = {{-1, 0, 0, 2}, {1, 1, 2, -1.5}, {-2, 2, 1, 0}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(q.qTerm[i]->idx, expected[i].idx);
        EXPECT_EQ(q.qTerm[i]->idxOne, expected[i].one);
        EXPECT_EQ(q.qTerm[i]->idxTwo, expected[i].two);
        EXPECT_EQ(q.qTerm[i]->coef, expected[i].coef);
    }
}

// Each node is read and then written again by the tree itself, which checks structure, child order
// and defaults with one string comparison. A missing coef comes back as 1 and a missing number
// type as real, while a type given as empty stays empty. The element squareRoot comes back as
// sqrt.
TEST(KyiLReaderGrammar, ExpressionTrees) {
    struct Case {
        const char* node;
        const char* xml; // the tree's own text
        // Expected true in the cases that contain max, min, if, abs or allDiff, and false in those
        // built only from plus, sum, square root, variables and constants.
        bool mustRetape;
    } cases[] = {
        {"<plus><variable idx=\"0\"/><number value=\"1\"/></plus>",
         "<plus><variable  idx=\"0\"  coef=\"1\"/><number  value=\"1\" type=\"real\"/></plus>", false},
        {"<max><variable idx=\"0\"/><number value=\"1\"/></max>",
         "<max><variable  idx=\"0\"  coef=\"1\"/><number  value=\"1\" type=\"real\"/></max>", true},
        {"<variable idx=\"1\" coef=\"2\"><variable idx=\"2\"/></variable>",
         "<variable  idx=\"1\"  coef=\"2\"><variable  idx=\"2\"  coef=\"1\"/></variable>", false},
        {"<sum><number value=\"1\"/><number value=\"2\"/><number value=\"3\"/></sum>",
         "<sum><number  value=\"1\" type=\"real\"/><number  value=\"2\" type=\"real\"/>"
         "<number  value=\"3\" type=\"real\"/></sum>", false},
        {"<sum >\n<number value=\"1\"/></sum>", "<sum><number  value=\"1\" type=\"real\"/></sum>", false},
        {"<squareRoot><variable idx=\"0\"/></squareRoot>", "<sqrt><variable  idx=\"0\"  coef=\"1\"/></sqrt>", false},
        {"<sqrt><E/></sqrt>", "<sqrt><E/></sqrt>", false},
        {"<if><PI></PI><E/><number type='real' value='-.5' id=\"c\"></number></if>",
         "<if><PI/><E/><number  value=\"-.5\" type=\"real\"  id=\"c\"/></if>", true},
        {"<times><abs><variable idx='2' coef='-INF'/></abs><power><ln><exp><number value=\"2\"/></exp></ln>"
         "<negate><cos><sin><square><erf><divide><minus><E/><E/></minus><E/></divide></erf></square></sin></cos>"
         "</negate></power></times>",
         "<times><abs><variable  idx=\"2\"  coef=\"-INF\"/></abs><power><ln><exp><number  value=\"2\" type=\"real\"/>"
         "</exp></ln><negate><cos><sin><square><erf><divide><minus><E/><E/></minus><E/></divide></erf></square>"
         "</sin></cos></negate></power></times>", true},
        {"<allDiff><product><E/><PI/></product><min><E/></min></allDiff>",
         "<allDiff><product><E/><PI/></product><min><E/></min></allDiff>", true},
        {"<number value=\"1\" type=\"\"/>", "<number  value=\"1\" type=\"\"/>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        ReadDocument read(oneNl(c.node));
        ASSERT_NE(read.instance, nullptr);
        const Nl& nl = *read.data().nonlinearExpressions->nl[0];
        EXPECT_EQ(nl.idx, 0);
        // The root is used by the next checks, so a missing one must end the test first.
        ASSERT_NE(nl.expressionTree->root, nullptr);
        // The comparison is exact, so the doubled blanks in the expected strings belong to the
        // format that the nodes write.
        EXPECT_EQ(nl.expressionTree->root->getNonlinearExpressionInXML(), c.xml);
        EXPECT_EQ(nl.expressionTree->mustRetape, c.mustRetape);
    }
}

// A digit string is a double wherever one is allowed, also beyond the range
// of an int; the node text writes such doubles as digit strings.
TEST(KyiLReaderGrammar, DigitStringsBeyondAnIntAreDoubles) {
    // The longest digit string lies beyond the range of a double and is expected to read as this
    // largest finite value, not as infinity.
    const double largest = std::numeric_limits<double>::max();
    // The first entry, 2147483648, is one more than the largest 32-bit int, so it is the smallest
    // positive value that an integer conversion would lose.
    struct Case {
        const char* digits;
        double value;
    } cases[] = {
        {"2147483648", 2147483648.0},
        {"-99999999999", -99999999999.0},
        {"100000000000000000000", 1e20},
        {"1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
         largest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        const std::string digits = c.digits;
        // The same digits go into a qTerm coef, a number value and a variable coef, since each of
        // these attributes has to accept an integer-looking text as a double.
        ReadDocument read(withBulk("<quadraticCoefficients numberOfQuadraticTerms=\"1\">"
                                   "<qTerm idx=\"0\" idxOne=\"0\" idxTwo=\"0\" coef=\"" + digits + "\"/>"
                                   "</quadraticCoefficients><nonlinearExpressions numberOfNonlinearExpressions=\"2\">"
                                   "<nl idx=\"0\"><number value=\"" + digits + "\"/></nl>"
                                   "<nl idx=\"1\"><variable idx=\"0\" coef=\"" + digits + "\"/></nl>"
                                   "</nonlinearExpressions>"));
        ASSERT_NE(read.instance, nullptr);
        EXPECT_EQ(read.data().quadraticCoefficients->qTerm[0]->coef, c.value);
        // The cast relies on the document above: the number element stands directly in its nl and
        // is thus the root of the first tree. The same holds for the variable in the second.
        EXPECT_EQ(static_cast<KynLNodeNumber*>(treeOf(read, 0)->root)->value, c.value);
        EXPECT_EQ(static_cast<KynLNodeVariable*>(treeOf(read, 1)->root)->coef, c.value);
    }
}

// Both trees are evaluated at one point. Nodes that leaked from one expression into the other
// would change at least one of the two results.
TEST(KyiLReaderGrammar, TreesOfSeveralRowsAreKeptApart) {
    ReadDocument read(withBulk("<nonlinearExpressions numberOfNonlinearExpressions=\"2\">"
                               "<nl idx=\"-2\"><square><variable idx=\"1\"/></square></nl>"
                               "<nl idx=\"1\"><variable idx=\"2\" coef=\"3\"/></nl></nonlinearExpressions>"));
    ASSERT_NE(read.instance, nullptr);
    const double x[] = {1, 2, 5};
    EXPECT_EQ(read.data().nonlinearExpressions->nl[0]->idx, -2);
    // The first tree squares x1, which is 2 here, and gives 4.
    EXPECT_EQ(treeOf(read, 0)->calculateFunction(x, true), 4);
    EXPECT_EQ(read.data().nonlinearExpressions->nl[1]->idx, 1);
    // The second tree is 3 * x2, and x2 is 5, which gives 15.
    EXPECT_EQ(treeOf(read, 1)->calculateFunction(x, true), 15);
}

// Reading 2000 nested elements needs a parser stack that can grow, and evaluating the tree
// afterwards shows that no level was lost on the way.
TEST(KyiLReaderGrammar, DeepNestingGrowsBeyondTheFirstStackSize) {
    std::string node = "<E/>";
    // Wraps the node from the inside out. The number of negations is even, so the signs cancel and
    // the result is plus e; losing a single level would turn it negative.
    for (int i = 0; i < 2000; ++i) node = "<negate>" + node + "</negate>";
    ReadDocument read(oneNl(node));
    ASSERT_NE(read.instance, nullptr);
    const double x[] = {0, 0, 0};
    EXPECT_DOUBLE_EQ(treeOf(read)->calculateFunction(x, true), 2.718281828459045);
}

// Together with the test above this brackets the limit: 2000 levels must be read and 6000 must end
// in an ordinary error message.
TEST(KyiLReaderGrammar, NestingBeyondTheStackLimitIsRefused) {
    std::string node = "<E/>";
    for (int i = 0; i < 6000; ++i) node = "<negate>" + node + "</negate>";
    // The text is well formed, so the only reason to refuse it is its depth.
    EXPECT_EQ(reasonOf(failureOf(oneNl(node))), "memory exhausted");
}

// A stage names its members either as a run, with startIdx and a count, or as a list of idx
// elements. The first stage mixes both forms and the second leaves two sections out. Objective -2
// ends up in both stages, which is allowed, while a variable may belong to one stage only.
TEST(KyiLReaderGrammar, TimeDomainStages) {
    ReadDocument read(stages("<stage name=\"first\"><variables startIdx=\"0\" numberOfVariables=\"2\"/>"
                             "<constraints numberOfConstraints=\"2\"><con idx=\"1\"/><con idx=\"0\"></con></constraints>"
                             "<objectives numberOfObjectives=\"1\" startIdx=\"-2\"></objectives></stage>"
                             "<stage><variables numberOfVariables=\"1\"><var idx=\"2\"/></variables></stage>"));
    ASSERT_NE(read.instance, nullptr);
    ASSERT_NE(read.data().timeDomain, nullptr);
    const TimeDomainStages& s = *read.data().timeDomain->stages;
    ASSERT_EQ(s.numberOfStages, 2);
    const TimeDomainStage& first = *s.stage[0];
    EXPECT_EQ(first.name, "first");
    ASSERT_EQ(first.variables->numberOfVariables, 2);
    // The run is expanded into single entries: it starts at 0, so entry 1 holds index 1.
    EXPECT_EQ(first.variables->var[1]->idx, 1);
    ASSERT_EQ(first.constraints->numberOfConstraints, 2);
    // A list keeps its written order, here 1 before 0, and is not sorted.
    EXPECT_EQ(first.constraints->con[0]->idx, 1);
    ASSERT_EQ(first.objectives->numberOfObjectives, 1);
    // Objective indices are negative, so a run of one that starts at -2 holds just the second
    // objective.
    EXPECT_EQ(first.objectives->obj[0]->idx, -2);
    // Without an objectives element a stage holds every objective.
    const TimeDomainStage& second = *s.stage[1];
    EXPECT_EQ(second.variables->var[0]->idx, 2);
    // A missing constraints element means none, unlike a missing objectives element. The stage may
    // stay empty because the first one holds both constraints.
    EXPECT_EQ(second.constraints->numberOfConstraints, 0);
    ASSERT_EQ(second.objectives->numberOfObjectives, 2);
    // The default list runs downwards from -1, one entry for each of the two declared objectives.
    EXPECT_EQ(second.objectives->obj[0]->idx, -1);
    EXPECT_EQ(second.objectives->obj[1]->idx, -2);
}

// An empty time domain still creates its object, so callers can tell it from an absent one, but
// both of its possible contents stay null.
TEST(KyiLReaderGrammar, TimeDomainForms) {
    for (const char* form : {"<timeDomain/>", "<timeDomain></timeDomain>", "<timeDomain>\n</timeDomain>"}) {
        SCOPED_TRACE(form);
        ReadDocument read(withBulk(form));
        ASSERT_NE(read.instance, nullptr);
        ASSERT_NE(read.data().timeDomain, nullptr);
        EXPECT_EQ(read.data().timeDomain->stages, nullptr);
        EXPECT_EQ(read.data().timeDomain->interval, nullptr);
    }
}

TEST(KyiLReaderGrammar, IntervalIsValidatedButNotKept) {
    // The notice is printed while the document is being read, so the capture has to start before
    // the ReadDocument is built.
    testing::internal::CaptureStdout();
    // Both values are written as decimals on purpose, since plain digits such as 10 are refused
    // for these attributes.
    ReadDocument read(withBulk("<timeDomain><interval horizon=\"10.0\" start='1e1'/></timeDomain>"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Interval not yet supported.\n\n");
    ASSERT_NE(read.instance, nullptr);
    ASSERT_NE(read.data().timeDomain->interval, nullptr);
    // The document says 10, yet the object keeps 0: the text is checked and its value dropped.
    EXPECT_EQ(read.data().timeDomain->interval->horizon, 0);
    EXPECT_EQ(read.data().timeDomain->interval->start, 0);
}

// Opens the section for one term and leaves it open, so each case adds its own terms and, where
// its failure comes late enough to need it, the end tag.
const std::string kQTermsOne = "<quadraticCoefficients numberOfQuadraticTerms=\"1\">";

// The indices sit just outside the ranges set up by withBulk: variables end at 2, so 3 fails, and
// rows run from -2 to 1, so -3 and 2 fail. The integers 2147483648 and -2147483649 are one step
// beyond the two ends of a 32-bit int.
TEST(KyiLReaderGrammar, RefusedQuadraticTerms) {
    // Each case gives a name, the text, the expected reason and the expected line. Many texts
    // break off after the faulty spot, so the reason must be raised there and not at the end of
    // the section. The count 2000000000 fits an int but is refused because the remaining text is
    // too short for so many terms.
    const FailureCase cases[] = {
        {"quotes differ, integer", withBulk(kQTermsOne + "<qTerm idx=\"0\" idxOne=\"0\" idxTwo=\"0\" coef=\"2'/>"),
         "start and end quotes are not the same", 1},
        {"quotes differ, decimal", withBulk(kQTermsOne + "<qTerm idx=\"0\" idxOne=\"0\" idxTwo=\"0\" coef=\"2.5'/>"),
         "start and end quotes are not the same", 1},
        {"too many", withBulk(kQTermsOne + "<qTerm idx=\"0\" idxOne=\"0\" idxTwo=\"0\"/>\n"
                                            "<qTerm idx=\"0\" idxOne=\"0\" idxTwo=\"0\"/></quadraticCoefficients>"),
         "too many QuadraticTerms", 2},
        {"too few", withBulk("<quadraticCoefficients numberOfQuadraticTerms=\"2\">"
                             "<qTerm idx=\"0\" idxOne=\"0\" idxTwo=\"0\"/></quadraticCoefficients>"),
         "actual number of qterms less than numberOfQuadraticTerms", 1},
        {"no idxTwo", withBulk(kQTermsOne + "<qTerm idx=\"0\" idxOne=\"0\"/></quadraticCoefficients>"),
         "the qTerm attribute idxTwo is required", 1},
        {"no idx", withBulk(kQTermsOne + "<qTerm idxOne=\"0\" idxTwo=\"0\"/></quadraticCoefficients>"),
         "the qTerm attribute idx is required", 1},
        {"coef twice", withBulk(kQTermsOne + "<qTerm coef=\"1\" coef=\"1\"/>"), "too many qTerm coef attributes", 1},
        {"variable too large", withBulk(kQTermsOne + "<qTerm idx=\"0\" idxOne=\"3\" idxTwo=\"0\"/>"),
         "variable index exceeds number of variables", 1},
        {"negative variable", withBulk(kQTermsOne + "<qTerm idx=\"0\" idxOne=\"0\" idxTwo=\"-1\"/>"),
         "variable index cannot be negative", 1},
        {"row beyond the constraints", withBulk(kQTermsOne + "<qTerm idx=\"2\" idxOne=\"0\" idxTwo=\"0\"/>"),
         "qTerm idx is not the index of an objective or a constraint", 1},
        {"row beyond the objectives", withBulk(kQTermsOne + "<qTerm idx=\"-3\" idxOne=\"0\" idxTwo=\"0\"/>"),
         "qTerm idx is not the index of an objective or a constraint", 1},
        {"negative count", withBulk("<quadraticCoefficients numberOfQuadraticTerms=\"-1\">"),
         "the number of quadratic terms cannot be negative", 1},
        {"count beyond the text", withBulk("<quadraticCoefficients numberOfQuadraticTerms=\"2000000000\">"),
         "numberOfQuadraticTerms asks for more <qTerm> elements than the rest of the text can hold", 1},
        {"integer out of range", withBulk("<quadraticCoefficients numberOfQuadraticTerms=\"2147483648\">"),
         "integer value outside the range of an int", 1},
        {"index out of range", withBulk(kQTermsOne + "<qTerm idx=\"0\" idxOne=\"-2147483649\""),
         "integer value outside the range of an int", 1},
        {"no blank before an attribute", withBulk(kQTermsOne + "<qTerm idx=\"0\"idxOne=\"0\""),
         "encountered a spurious character in the lexer", 1},
    };
    for (const FailureCase& c : cases) expectFailure(c);
}

// These cases separate three kinds of refusal: characters the scanner does not know, such as NaN
// or an attribute on plus; token orders the grammar does not allow; and rules checked on values,
// such as index ranges, repeated attributes and the number of nl elements.
TEST(KyiLReaderGrammar, RefusedExpressions) {
    const FailureCase cases[] = {
        {"variable index too large", oneNl("<variable idx=\"3\"/>"), "variable index exceeds number of variables", 1},
        {"negative variable index", oneNl("<variable idx=\"-1\"/>"), "variable index cannot be negative", 1},
        {"variable without idx", oneNl("<variable coef=\"2\"/>"), "the variable attribute idx is required", 1},
        {"idx twice", oneNl("<variable idx=\"1\" idx=\"1\"/>"), "too many variable idx attributes", 1},
        {"number value twice", oneNl("<number value=\"1\" value=\"2\"/>"), "too many number value attributes", 1},
        {"number id twice", oneNl("<number id=\"a\" id='b'/>"), "too many number id attributes", 1},
        {"NaN is no number", oneNl("<number value=\"NaN\"/>"), "encountered a spurious character in the lexer", 1},
        {"row out of range", withBulk("<nonlinearExpressions numberOfNonlinearExpressions=\"1\"><nl idx=\"2\">"),
         "nl idx is not the index of an objective or a constraint", 1},
        {"more nl than declared", withBulk("<nonlinearExpressions numberOfNonlinearExpressions=\"0\"><nl idx=\"0\">"),
         "actual number of nl terms greater than number attribute", 1},
        {"fewer nl than declared",
         withBulk("<nonlinearExpressions numberOfNonlinearExpressions=\"2\">\n<nl idx=\"0\"><E/></nl>\n"
                  "</nonlinearExpressions>"),
         "actual number of nl terms less than number attribute", 3},
        {"one child of two", oneNl("<plus><E/></plus>"), "syntax error, unexpected PLUSEND", 1},
        {"sum without children", oneNl("<sum></sum>"), "syntax error, unexpected SUMEND", 1},
        {"empty sum as the node writes it", oneNl("<sum/>"), "encountered a spurious character in the lexer", 1},
        {"attribute on an operator", oneNl("<plus a=\"1\">"), "encountered a spurious character in the lexer", 1},
        {"double dot", oneNl("<number value=\"1.5.5\"/>"), "syntax error, unexpected DOUBLE, expecting QUOTE", 1},
    };
    for (const FailureCase& c : cases) expectFailure(c);
}

// The checks that every member has a stage run after the last stage, variables first, then
// constraints, then objectives. A case aimed at a later check must therefore satisfy the earlier
// ones, which is why some of them assign all three variables and both constraints.
TEST(KyiLReaderGrammar, RefusedTimeDomains) {
    // For the objective case the first stage states a count of 0, because leaving the element out
    // would give it every objective. The second stage takes only -1, so -2 remains unassigned. A
    // run of two from index 2 would need variable 3, one past the last.
    const FailureCase cases[] = {
        {"variable in two stages",
         stages("<stage><variables startIdx=\"0\" numberOfVariables=\"2\"/></stage>"
                "<stage><variables numberOfVariables=\"1\"><var idx=\"1\"/></variables></stage>"),
         "variable belongs to two stages", 1},
        {"variable in no stage", stages("<stage><variables numberOfVariables=\"1\"><var idx=\"1\"/></variables></stage>"
                                        "<stage/>"),
         "some variables not assigned to any stage", 1},
        {"constraint in no stage",
         stages("<stage><variables startIdx=\"0\" numberOfVariables=\"3\"/></stage><stage/>"),
         "some constraints not assigned to any stage", 1},
        {"objective in no stage",
         stages("<stage><variables startIdx=\"0\" numberOfVariables=\"3\"/>"
                "<constraints startIdx=\"0\" numberOfConstraints=\"2\"/><objectives numberOfObjectives=\"0\"/>"
                "</stage><stage><objectives numberOfObjectives=\"1\"><obj idx=\"-1\"/></objectives></stage>"),
         "some objectives not assigned to any stage", 1},
        {"run beyond the variables", stages("<stage><variables startIdx=\"2\" numberOfVariables=\"2\"/></stage>"),
         "variable index out of range", 1},
        {"list and run", stages("<stage><variables startIdx=\"0\" numberOfVariables=\"1\"><var idx=\"0\"/>"),
         "no varlist expected", 1},
        {"list missing", stages("<stage><constraints numberOfConstraints=\"1\"/>"), "conlist missing", 1},
        {"too few", stages("<stage><objectives numberOfObjectives=\"2\"><obj idx=\"-1\"/></objectives>"),
         "too few objectives supplied", 1},
        {"objective index", stages("<stage><objectives numberOfObjectives=\"1\"><obj idx=\"0\"/>"),
         "objective index out of range", 1},
        {"count twice", stages("<stage><variables numberOfVariables=\"1\" numberOfVariables=\"1\">"),
         "duplicate attribute numberOfVariables", 1},
        {"stage count too large", stages("<stage><variables numberOfVariables=\"4\">"),
         "too many variables in this stage", 1},
        {"stage count beyond an int", stages("<stage><variables numberOfVariables=\"99999999999\">"),
         "integer value outside the range of an int", 1},
        {"too many stages", stages("<stage/><stage/><stage/>"), "too many stages", 1},
        {"too few stages", stages("<stage/>"), "actual number of stages less than numberOfStages", 1},
        {"no stages", withBulk("<timeDomain><stages numberOfStages=\"0\">"), "number of stages must be positive", 1},
        {"integer horizon", withBulk("<timeDomain><interval horizon=\"10\"/>"),
         "syntax error, unexpected INTEGER, expecting DOUBLE", 1},
        {"horizon twice", withBulk("<timeDomain><interval horizon=\"1.\" horizon=\"2.\"/>"),
         "too many interval horizon attributes", 1},
    };
    for (const FailureCase& c : cases) expectFailure(c);
}

// After the end of instanceData only the root end tag may follow, and after that nothing but
// blanks, comments and instructions. The cases break this at different places, so the expected
// reason changes with how far the reader got.
TEST(KyiLReaderGrammar, EndOfTheDocument) {
    // Leaves instanceData open, so each case decides how the document goes on or where it stops.
    const std::string bulk = "<kyil><instanceData><variables numberOfVariables=\"1\"><var/></variables>";
    // The term names row 0 although no constraint is declared. It is used only where the section
    // itself is out of place, so the expected reason comes before any check of the index.
    const std::string qTerms = "<quadraticCoefficients numberOfQuadraticTerms=\"1\">"
                               "<qTerm idx=\"0\" idxOne=\"0\" idxTwo=\"0\"/></quadraticCoefficients>";
    const FailureCase cases[] = {
        {"no root end tag", bulk + "</instanceData>\n", "unexpected end of file, expecting </kyil>", 2},
        {"a term after instanceData", bulk + "</instanceData>" + qTerms, "unexpected end of file, expecting </kyil>", 1},
        {"a term after the root", bulk + "</instanceData></kyil>" + qTerms,
         "syntax error, unexpected QUADRATICCOEFFICIENTSSTART, expecting $end", 1},
        {"cut inside a section", bulk + "<quadraticCoefficients numberOfQuadraticTerms=\"1\">",
         "syntax error, unexpected $end, expecting QTERMSTART", 1},
        {"sections out of order", bulk + "<timeDomain/>" + qTerms + "</instanceData></kyil>",
         "syntax error, unexpected QUADRATICCOEFFICIENTSSTART, expecting INSTANCEDATAEND or INSTANCEDATASTARTEND", 1},
        {"blank in the empty form", "<kyil><instanceData />", "encountered a spurious character in the lexer", 1},
        {"open comment", bulk + "<!-- never closed",
         "syntax error, unexpected $end, expecting INSTANCEDATAEND or INSTANCEDATASTARTEND", 1},
    };
    for (const FailureCase& c : cases) expectFailure(c);
}

// Skipped text must still advance the line count, or errors after a long comment would point too
// high. The second document puts comments and an instruction where the grammar part starts and
// after the root end tag, and all of them are accepted.
TEST(KyiLReaderGrammar, CommentsAndInstructionsAreSkippedAndCounted) {
    const FailureCase c = {
        "three-line comment",
        "<kyil><instanceData><variables numberOfVariables=\"1\"><var/></variables>\n"
        "<!-- one\ntwo\nthree --><?pi\n?>\n"
        "<quadraticCoefficients numberOfQuadraticTerms=\"1\"><qTerm idx=\"5\"/>",
        "qTerm idx is not the index of an objective or a constraint", 6};
    expectFailure(c);
    ReadDocument read("<kyil><instanceData><!-- grammar part starts here --></instanceData><?after?></kyil>\n"
                      "<!-- trailing comment -->");
    EXPECT_NE(read.instance, nullptr);
}

// Pins the full message in both forms, since most other tests compare only the reason and the
// line. A scanner failure names the first character it could not use; a failure in the grammar
// pass adds a prefix and the offending text.
TEST(KyiLReaderGrammar, ScannerFailureText) {
    EXPECT_EQ(failureOf(oneNl("<number value=\"NaN\"/>")),
              "encountered a spurious character in the lexer\nThe first character is: N\nSee line number: 1\n");
    EXPECT_EQ(failureOf(withBulk("\n<quadraticCoefficients numberOfQuadraticTerms=\"1\"><qTerm idx=\"9\"")),
              "PARSER ERROR:  Input is either not valid or well formed: "
              "qTerm idx is not the index of an objective or a constraint\n\n"
              "See line number: 2\nThe offending text is: \"\n");
}

} // namespace
