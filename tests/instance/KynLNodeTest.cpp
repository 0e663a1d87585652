/*
 * Pins down the behaviour of expression tree nodes: construction, cloning, evaluation, XML and
 * token texts, collection of variables, conversion to and from prefix and postfix lists,
 * comparison and deletion. Most tests walk a table whose entries hold a function that builds a new
 * tree, and a NodePtr then owns the root and, through it, the subtree. Evaluation leaves each
 * visited node's result in lastValue, which starts as NaN, and several tests use that to tell
 * which nodes were visited. Lists hold borrowed pointers to the tree's own nodes, so the linking
 * tests take care over who owns a node at each step.
 */
#include "instance/KynLNode.h"

#include "KynLNodeTestTrees.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Equal as doubles, with NaN equal to NaN and the sign of zero significant.
void expectSameDouble(double expected, double actual) {
    // NaN compares unequal even to itself, so EXPECT_EQ would fail on a correct result.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << actual;
        return;
    }
    EXPECT_EQ(expected, actual);
    // 0.0 == -0.0 holds, so the comparison above cannot see a lost sign. This line is what
    // distinguishes the two.
    EXPECT_EQ(std::signbit(expected), std::signbit(actual)) << actual;
}

// ---------------------------------------------------------------- kinds

struct KindCase {
    // A positive arity is a fixed number of child slots, 0 marks a leaf, and -1 marks a kind that
    // takes any number of children.
    std::function<KynLNode*()> make;
    const char* name;
    int code;
    int arity;
};

// The codes are written out as literals, so renumbering a kind fails here. The variable's name
// carries its state: no children, index -1, coefficient 1 and type real are the values of a new
// node.
const KindCase kindCases[] = {
    {[] { return new KynLNodePlus(); }, "plus", 1001, 2},
    {[] { return new KynLNodeSum(); }, "sum", 1002, -1},
    {[] { return new KynLNodeMinus(); }, "minus", 1003, 2},
    {[] { return new KynLNodeNegate(); }, "negate", 1004, 1},
    {[] { return new KynLNodeTimes(); }, "times", 1005, 2},
    {[] { return new KynLNodeDivide(); }, "divide", 1006, 2},
    {[] { return new KynLNodePower(); }, "power", 1009, 2},
    {[] { return new KynLNodeProduct(); }, "product", 1010, -1},
    {[] { return new KynLNodeAbs(); }, "abs", 2001, 1},
    {[] { return new KynLNodeSquare(); }, "square", 2005, 1},
    {[] { return new KynLNodeSqrt(); }, "sqrt", 2006, 1},
    {[] { return new KynLNodeLn(); }, "ln", 2007, 1},
    {[] { return new KynLNodeExp(); }, "exp", 2010, 1},
    {[] { return new KynLNodeSin(); }, "sin", 3001, 1},
    {[] { return new KynLNodeCos(); }, "cos", 3002, 1},
    {[] { return new KynLNodeMin(); }, "min", 4010, -1},
    {[] { return new KynLNodeMax(); }, "max", 4011, -1},
    {[] { return new KynLNodeErf(); }, "erf", 4625, 1},
    {[] { return new KynLNodeNumber(); }, "number", 5001, 0},
    {[] { return new KynLNodePI(); }, "PI", 5003, 0},
    {[] { return new KynLNodeE(); }, "E", 5004, 0},
    {[] { return new KynLNodeVariable(); }, "variable[0]:-1:1:real:", 6001, -1},
    {[] { return new KynLNodeIf(); }, "if", 7001, 3},
    {[] { return new KynLNodeAllDiff(); }, "allDiff", 7016, -1},
};

// Shared by the constructor and clone tests, so a clone is held to the same standard as a newly
// built node.
void expectFreshState(const KindCase& kind, KynLNode* made) {
    EXPECT_EQ(kind.code, made->kindCode);
    EXPECT_EQ(kind.arity, made->arity);
    EXPECT_EQ(kind.name, made->getTokenName());
    // NaN stands for "not evaluated yet", and the tests on unvisited children further down rely on
    // it.
    EXPECT_TRUE(std::isnan(made->lastValue));
    if (kind.arity > 0) {
        // The two assertions guard the loop, which would otherwise read through a null or too
        // short array. A failed assertion returns from this helper only, and the calling test goes
        // on with its next step.
        ASSERT_EQ(static_cast<unsigned int>(kind.arity), made->childCount);
        ASSERT_NE(nullptr, made->children);
        for (int i = 0; i < kind.arity; i++) {
            EXPECT_EQ(nullptr, made->children[i]) << "slot " << i;
        }
    } else {
        // Leaves and kinds with any number of children look alike when new: a count of 0 and no
        // array at all, rather than an empty one.
        EXPECT_EQ(0u, made->childCount);
        EXPECT_EQ(nullptr, made->children);
    }
}

TEST(KynLNodeKinds, ConstructorsGiveCodeArityAndEmptySlots) {
    for (const KindCase& kind : kindCases) {
        SCOPED_TRACE(kind.name);
        NodePtr made(kind.make());
        expectFreshState(kind, made.get());
    }
}

TEST(KynLNodeKinds, CloneIsAFreshNodeOfTheSameKind) {
    for (const KindCase& kind : kindCases) {
        SCOPED_TRACE(kind.name);
        NodePtr original(kind.make());
        // A value other than NaN is planted so that a clone copying lastValue would fail
        // expectFreshState.
        original->lastValue = 5.0;
        NodePtr copy(original->cloneKynLNode());
        EXPECT_NE(original.get(), copy.get());
        expectFreshState(kind, copy.get());
        if (kind.arity > 0) {
            // Each node deletes its own children, so a shared slot array would be released twice.
            // Kinds without fixed slots are left out because both pointers are null there and
            // would compare equal.
            EXPECT_NE(original->children, copy->children);
        }
    }
}

TEST(KynLNodeKinds, CloneCopiesNeitherChildrenNorAttributes) {
    NodePtr number(num(3.5, "integer", "k"));
    NodePtr numberCopy(number->cloneKynLNode());
    // The copy falls back to the defaults: value 0, type real and no id, although the original had
    // 3.5, integer and k.
    EXPECT_EQ("<number  value=\"0\" type=\"real\"/>", numberCopy->getNonlinearExpressionInXML());

    // Index 7, coefficient 2 and the child are all dropped, leaving the index -1 of a new
    // variable.
    NodePtr variable(var(7, 2.0, {num(1)}));
    NodePtr variableCopy(variable->cloneKynLNode());
    EXPECT_EQ("<variable  idx=\"-1\"  coef=\"1\"/>", variableCopy->getNonlinearExpressionInXML());

    NodePtr sum(node<KynLNodeSum>({var(0), var(1)}));
    NodePtr sumCopy(sum->cloneKynLNode());
    // A kind without fixed arity has no slots until children are given, so its copy has neither
    // count nor array.
    EXPECT_EQ(0u, sumCopy->childCount);
    EXPECT_EQ(nullptr, sumCopy->children);

    NodePtr plus(node<KynLNodePlus>({var(0), var(1)}));
    NodePtr plusCopy(plus->cloneKynLNode());
    // With fixed arity the copy does have its two slots, but they are empty. A caller has to fill
    // them before evaluating the copy.
    EXPECT_EQ(nullptr, plusCopy->children[0]);
    EXPECT_EQ(nullptr, plusCopy->children[1]);
}

// ---------------------------------------------------------------- evaluation

struct EvalCase {
    // x is indexed by variable number and must reach the highest one in the tree: variable 2 with
    // coefficient 3 reads 5 from {0, 0, 5} and gives 15. Trees without variables use an empty x.
    const char* what;
    std::function<KynLNode*()> build;
    std::vector<double> x;
    double expected;
};

// Max and min replace the kept value only when a later child compares strictly better, so a
// leading NaN stays, a later NaN is passed over and the first of two equal zeros keeps its sign.
// The if takes its second child for a test >= 0, which includes -0.0, and its third otherwise,
// which includes NaN. AllDiff compares as doubles: two NaN differ, while 0 and -0 are equal. An
// empty sum is 0, an empty product 1 and an empty max NaN.
const EvalCase evalCases[] = {
    {"plus", [] { return node<KynLNodePlus>({var(0), var(1)}); }, {2, 3}, 5},
    {"sum of three", [] { return node<KynLNodeSum>({var(0), var(1), num(4)}); }, {2, 3}, 9},
    {"sum without children", [] { return node<KynLNodeSum>(); }, {}, 0},
    {"minus", [] { return node<KynLNodeMinus>({var(0), var(1)}); }, {2, 3}, -1},
    {"negate", [] { return node<KynLNodeNegate>({var(0)}); }, {2}, -2},
    {"negate of zero", [] { return node<KynLNodeNegate>({num(0)}); }, {}, -0.0},
    {"times", [] { return node<KynLNodeTimes>({var(0), var(1)}); }, {2, 3}, 6},
    {"divide", [] { return node<KynLNodeDivide>({var(0), var(1)}); }, {3, 2}, 1.5},
    {"divide by zero", [] { return node<KynLNodeDivide>({num(1), num(0)}); }, {}, inf},
    {"divide by minus zero", [] { return node<KynLNodeDivide>({num(1), num(-0.0)}); }, {}, -inf},
    {"zero by zero", [] { return node<KynLNodeDivide>({num(0), num(0)}); }, {}, nan},
    {"power", [] { return node<KynLNodePower>({var(0), num(10)}); }, {2}, 1024},
    {"power with variable exponent", [] { return node<KynLNodePower>({num(9), var(0)}); }, {0.5}, 3},
    {"power of negative to fraction", [] { return node<KynLNodePower>({num(-8), num(1.0 / 3)}); },
     {}, nan},
    {"product", [] { return node<KynLNodeProduct>({var(0), var(1), num(4)}); }, {2, 3}, 24},
    {"product without children", [] { return node<KynLNodeProduct>(); }, {}, 1},
    {"abs", [] { return node<KynLNodeAbs>({var(0)}); }, {-3}, 3},
    {"square", [] { return node<KynLNodeSquare>({var(0)}); }, {-3}, 9},
    {"sqrt", [] { return node<KynLNodeSqrt>({var(0)}); }, {6.25}, 2.5},
    {"sqrt of negative", [] { return node<KynLNodeSqrt>({num(-1)}); }, {}, nan},
    {"ln", [] { return node<KynLNodeLn>({node<KynLNodeE>()}); }, {}, 1},
    {"ln of zero", [] { return node<KynLNodeLn>({num(0)}); }, {}, -inf},
    {"ln of negative", [] { return node<KynLNodeLn>({num(-1)}); }, {}, nan},
    {"exp", [] { return node<KynLNodeExp>({num(0)}); }, {}, 1},
    {"sin", [] { return node<KynLNodeSin>({num(0.5)}); }, {}, std::sin(0.5)},
    {"cos", [] { return node<KynLNodeCos>({node<KynLNodePI>()}); }, {}, -1},
    {"min", [] { return node<KynLNodeMin>({num(3), var(0), num(2)}); }, {1}, 1},
    {"max", [] { return node<KynLNodeMax>({num(3), var(0), num(2)}); }, {5}, 5},
    {"max(NaN, 1)", [] { return node<KynLNodeMax>({num(nan), num(1)}); }, {}, nan},
    {"max(1, NaN)", [] { return node<KynLNodeMax>({num(1), num(nan)}); }, {}, 1},
    {"min(NaN, 1)", [] { return node<KynLNodeMin>({num(nan), num(1)}); }, {}, nan},
    {"min(1, NaN)", [] { return node<KynLNodeMin>({num(1), num(nan)}); }, {}, 1},
    {"max keeps the earliest of equals", [] { return node<KynLNodeMax>({num(-0.0), num(0)}); },
     {}, -0.0},
    {"min keeps the earliest of equals", [] { return node<KynLNodeMin>({num(0), num(-0.0)}); },
     {}, 0.0},
    {"max without children", [] { return node<KynLNodeMax>(); }, {}, nan},
    {"number", [] { return num(-2.75); }, {}, -2.75},
    {"PI", [] { return node<KynLNodePI>(); }, {}, 3.141592653589793},
    {"E", [] { return node<KynLNodeE>(); }, {}, 2.718281828459045},
    {"variable", [] { return var(2, 3); }, {0, 0, 5}, 15},
    {"variable ignores its children", [] { return var(0, 2, {node<KynLNodeSqrt>({num(-1)})}); },
     {4}, 8},
    {"if with positive test", [] { return node<KynLNodeIf>({var(0), num(1), num(2)}); }, {3}, 1},
    {"if with zero test", [] { return node<KynLNodeIf>({num(0), num(1), num(2)}); }, {}, 1},
    {"if with minus zero test", [] { return node<KynLNodeIf>({num(-0.0), num(1), num(2)}); }, {},
     1},
    {"if with negative test", [] { return node<KynLNodeIf>({var(0), num(1), num(2)}); }, {-3}, 2},
    {"if with NaN test", [] { return node<KynLNodeIf>({num(nan), num(1), num(2)}); }, {}, 2},
    {"allDiff without children", [] { return node<KynLNodeAllDiff>(); }, {}, 1},
    {"allDiff of one", [] { return node<KynLNodeAllDiff>({num(1)}); }, {}, 1},
    {"allDiff of two equal", [] { return node<KynLNodeAllDiff>({var(0), num(2)}); }, {2}, 0},
    {"allDiff of two NaN", [] { return node<KynLNodeAllDiff>({num(nan), num(nan)}); }, {}, 1},
    {"allDiff of 0 and -0", [] { return node<KynLNodeAllDiff>({num(0), num(-0.0)}); }, {}, 0},
    {"allDiff all differ", [] { return node<KynLNodeAllDiff>({num(1), num(2), num(3)}); }, {}, 1},
    {"allDiff last pair equal", [] { return node<KynLNodeAllDiff>({num(1), num(2), num(2)}); }, {},
     0},
    {"nested", [] {
         // Evaluates as 1 + 2 * 3^2 = 19.
         return node<KynLNodePlus>({var(0), node<KynLNodeTimes>({var(1), node<KynLNodeSquare>({var(2)})})});
     },
     {1, 2, 3}, 19},
};

TEST(KynLNodeEvaluation, EveryKindByItsRule) {
    for (const EvalCase& c : evalCases) {
        SCOPED_TRACE(c.what);
        NodePtr root(c.build());
        const double value = root->calculateFunction(c.x.data());
        expectSameDouble(c.expected, value);
        // The root has to remember exactly what it returned, down to NaN and the sign of zero.
        expectSameDouble(value, root->lastValue);
    }
}

// The compiler may fold tanh of a constant more exactly than the library
// computes it at run time: compare within a few units in the last place.
TEST(KynLNodeEvaluation, ErfIsTheTanhApproximation) {
    NodePtr root(node<KynLNodeErf>({var(0)}));
    for (double c : {-2.0, -0.7, 0.0, 0.3, 0.5, 1.0, 2.5}) {
        SCOPED_TRACE(c);
        // The tree reads variable 0 only, so the address of a single double serves as the whole
        // array.
        const double value = root->calculateFunction(&c);
        EXPECT_DOUBLE_EQ(std::tanh(((c * (89.0 / 880.0)) * c + 993.0 / 880.0) * c), value);
        // This bound is about the quality of the approximation, not rounding, and is therefore far
        // wider than the comparison above it.
        EXPECT_NEAR(std::erf(c), value, 2e-3);
        EXPECT_EQ(value, root->lastValue);
    }
}

TEST(KynLNodeEvaluation, ChildrenKeepTheirLastValues) {
    // The raw pointer only gives access to the inner node. Ownership passes to root on the next
    // line, so it must not be deleted here.
    KynLNode* product = node<KynLNodeTimes>({var(1), var(2)});
    NodePtr root(node<KynLNodePlus>({var(0), product}));
    const double x[] = {1, 2, 3};
    root->calculateFunction(x);
    EXPECT_EQ(1, root->children[0]->lastValue);
    // With x = {1, 2, 3} the product stores 2 * 3 = 6, while the root would hold 7. Each node
    // keeps its own result and not that of the whole tree.
    EXPECT_EQ(6, product->lastValue);
    EXPECT_EQ(3, product->children[1]->lastValue);
}

TEST(KynLNodeEvaluation, IfEvaluatesOnlyTheChosenBranch) {
    NodePtr root(node<KynLNodeIf>({var(0), var(1), var(2)}));
    const double x[] = {-1, 10, 20};
    EXPECT_EQ(20, root->calculateFunction(x));
    // The test value -1 selects the third child. The second one still holds the NaN it was built
    // with, which shows that it was skipped and not merely ignored. An invalid operation in the
    // branch not taken therefore has no effect.
    EXPECT_TRUE(std::isnan(root->children[1]->lastValue));
    EXPECT_EQ(20, root->children[2]->lastValue);
}

TEST(KynLNodeEvaluation, VariableChildrenAreNotEvaluated) {
    // The child would read x[1] = 5. The result stays 4 and the child's lastValue stays NaN, so
    // the variable neither adds nor visits it.
    NodePtr root(var(0, 1, {var(1)}));
    const double x[] = {4, 5};
    EXPECT_EQ(4, root->calculateFunction(x));
    EXPECT_TRUE(std::isnan(root->children[0]->lastValue));
}

// ---------------------------------------------------------------- XML text

struct XmlCase {
    // There is no separate label, as the expected text itself identifies the case in a failure
    // message.
    std::function<KynLNode*()> build;
    const char* xml;
};

// The texts are compared character by character, double spaces included. Numbers are written
// without a leading zero and with a bare point before an exponent: .5, 1.e5 and -1.e-3, and the
// largest finite double comes out as INF. An id appears only when one is set, and in attributes &,
// <, > and the double quote become entities while an apostrophe stays. An element without children
// closes itself.
const XmlCase xmlCases[] = {
    {[] { return node<KynLNodePlus>({var(0), var(1)}); },
     R"(<plus><variable  idx="0"  coef="1"/><variable  idx="1"  coef="1"/></plus>)"},
    {[] { return node<KynLNodeSum>(); }, "<sum/>"},
    {[] { return node<KynLNodeProduct>(); }, "<product/>"},
    {[] { return node<KynLNodeMax>({num(1)}); }, R"(<max><number  value="1" type="real"/></max>)"},
    {[] { return num(0.5); }, R"(<number  value=".5" type="real"/>)"},
    {[] { return new KynLNodeNumber(); }, R"(<number  value="0" type="real"/>)"},
    {[] { return num(1e5, "integer", "n1"); }, R"(<number  value="1.e5" type="integer"  id="n1"/>)"},
    {[] { return num(1.7976931348623157e308); }, R"(<number  value="INF" type="real"/>)"},
    // texts are written as stored, without escaping
    {[] { return num(1, "a&b", "<x>"); }, R"(<number  value="1" type="a&amp;b"  id="&lt;x&gt;"/>)"},
    {[] { return num(1, "a\"b", "q'"); }, R"(<number  value="1" type="a&quot;b"  id="q'"/>)"},
    {[] { return new KynLNodeVariable(); }, R"(<variable  idx="-1"  coef="1"/>)"},
    {[] { return var(3, -0.001); }, R"(<variable  idx="3"  coef="-1.e-3"/>)"},
    {[] { return var(2, 2.5, {node<KynLNodePI>()}); },
     R"(<variable  idx="2"  coef="2.5"><PI/></variable>)"},
    {[] { return node<KynLNodeSqrt>({node<KynLNodeE>()}); }, "<sqrt><E/></sqrt>"},
    {everyKindTree,
     "<sum>"
     R"(<plus><variable  idx="0"  coef="1"/><number  value="1.5" type="real"/></plus>)"
     R"(<minus><variable  idx="1"  coef="2"/><negate><variable  idx="2"  coef="1"/></negate></minus>)"
     "<times><PI/><E/></times>"
     R"(<divide><power><variable  idx="0"  coef="1"/><number  value="2" type="real"  id="two"/></power>)"
     R"(<variable  idx="3"  coef="1"/></divide>)"
     R"(<product><abs><variable  idx="1"  coef="1"/></abs><square><variable  idx="2"  coef="1"/></square>)"
     R"(<sqrt><variable  idx="3"  coef="1"/></sqrt></product>)"
     R"(<ln><exp><sin><cos><variable  idx="0"  coef="1"/></cos></sin></exp></ln>)"
     R"(<min><variable  idx="1"  coef="1"/><max><variable  idx="2"  coef="1"/>)"
     R"(<variable  idx="3"  coef="1"/></max></min>)"
     R"(<erf><variable  idx="0"  coef="1"/></erf>)"
     R"(<if><variable  idx="1"  coef="1"/><allDiff><variable  idx="2"  coef="1"/>)"
     R"(<variable  idx="3"  coef="1"/></allDiff><number  value="-4" type="real"/></if>)"
     R"(<variable  idx="4"  coef=".5"><number  value="7" type="real"/></variable>)"
     "<sum/>"
     "</sum>"},
};

TEST(KynLNodeXml, TextOfEveryKind) {
    for (const XmlCase& c : xmlCases) {
        SCOPED_TRACE(c.xml);
        NodePtr root(c.build());
        EXPECT_EQ(c.xml, root->getNonlinearExpressionInXML());
    }
}

TEST(KynLNodeXml, TextOfEveryKindIsWellFormed) {
    NodePtr root(everyKindTree());
    // The tree's text is only a fragment, so it is wrapped in a root element to form a document
    // the parser can accept.
    const std::string text = "<nl idx=\"0\">" + root->getNonlinearExpressionInXML() + "</nl>";
    // The parser returns null for text that is not well formed. The options keep it off the
    // network and stop it from printing its own messages, leaving the expectation below to report
    // the failure.
    xmlDocPtr document = xmlReadMemory(text.data(), static_cast<int>(text.size()), "nl.xml",
                                       nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR);
    EXPECT_NE(nullptr, document);
    // The parsed document belongs to the caller. xmlFreeDoc accepts null, so this line also holds
    // after a failed parse.
    xmlFreeDoc(document);
}

// ---------------------------------------------------------------- token texts

struct TokenCase {
    // Both texts describe the same node. number starts with the kind's code where name starts with
    // its word, and adds the child count in brackets except for leaf kinds.
    std::function<KynLNode*()> build;
    const char* name;
    const char* number;
};

// A variable's token is its child count, index, coefficient and type, so index 3 with coefficient
// 2.5 and one child reads variable[1]:3:2.5:real:. The coefficient is cut to six significant
// digits, 1234567 becoming 1.23457e+06, and it keeps the leading zero that the XML text drops. A
// token can therefore not restore a coefficient exactly. A number's token leaves out its value,
// type and id altogether.
const TokenCase tokenCases[] = {
    {[] { return node<KynLNodePlus>({var(0), var(1)}); }, "plus", "1001[2]"},
    {[] { return node<KynLNodeSum>(); }, "sum", "1002[0]"},
    {[] { return node<KynLNodeSum>({num(1), num(2), num(3)}); }, "sum", "1002[3]"},
    {[] { return node<KynLNodeMinus>({num(1), num(2)}); }, "minus", "1003[2]"},
    {[] { return node<KynLNodeNegate>({num(1)}); }, "negate", "1004[1]"},
    {[] { return node<KynLNodeTimes>({num(1), num(2)}); }, "times", "1005[2]"},
    {[] { return node<KynLNodeDivide>({num(1), num(2)}); }, "divide", "1006[2]"},
    {[] { return node<KynLNodePower>({num(1), num(2)}); }, "power", "1009[2]"},
    {[] { return node<KynLNodeProduct>({num(1)}); }, "product", "1010[1]"},
    {[] { return node<KynLNodeAbs>({num(1)}); }, "abs", "2001[1]"},
    {[] { return node<KynLNodeSquare>({num(1)}); }, "square", "2005[1]"},
    {[] { return node<KynLNodeSqrt>({num(1)}); }, "sqrt", "2006[1]"},
    {[] { return node<KynLNodeLn>({num(1)}); }, "ln", "2007[1]"},
    {[] { return node<KynLNodeExp>({num(1)}); }, "exp", "2010[1]"},
    {[] { return node<KynLNodeSin>({num(1)}); }, "sin", "3001[1]"},
    {[] { return node<KynLNodeCos>({num(1)}); }, "cos", "3002[1]"},
    {[] { return node<KynLNodeMin>({num(1), num(2)}); }, "min", "4010[2]"},
    {[] { return node<KynLNodeMax>({num(1), num(2)}); }, "max", "4011[2]"},
    {[] { return node<KynLNodeErf>({num(1)}); }, "erf", "4625[1]"},
    {[] { return num(2.5, "real", "id"); }, "number", "5001"},
    {[] { return node<KynLNodePI>(); }, "PI", "5003"},
    {[] { return node<KynLNodeE>(); }, "E", "5004"},
    {[] { return node<KynLNodeIf>({num(1), num(2), num(3)}); }, "if", "7001[3]"},
    {[] { return node<KynLNodeAllDiff>({num(1), num(2)}); }, "allDiff", "7016[2]"},
    {[] { return new KynLNodeVariable(); }, "variable[0]:-1:1:real:", "6001[0]:-1:1:real:"},
    {[] { return var(3); }, "variable[0]:3:1:real:", "6001[0]:3:1:real:"},
    {[] { return var(3, 2.5, {num(1)}); }, "variable[1]:3:2.5:real:", "6001[1]:3:2.5:real:"},
    {[] { return var(0, 0.0000001); }, "variable[0]:0:1e-07:real:", "6001[0]:0:1e-07:real:"},
    {[] { return var(0, 1234567); }, "variable[0]:0:1.23457e+06:real:",
     "6001[0]:0:1.23457e+06:real:"},
    {[] { return var(1, -0.5); }, "variable[0]:1:-0.5:real:", "6001[0]:1:-0.5:real:"},
};

TEST(KynLNodeTokens, NameAndNumberOfEveryKind) {
    for (const TokenCase& c : tokenCases) {
        // The number text is used as the label because it tells apart cases of one kind, such as a
        // sum with no children from one with three.
        SCOPED_TRACE(c.number);
        NodePtr root(c.build());
        EXPECT_EQ(c.name, root->getTokenName());
        EXPECT_EQ(c.number, root->getTokenNumber());
    }
}

// ---------------------------------------------------------------- variable map

struct MapCase {
    // before is what the caller already has in the map and after is the whole map once the tree
    // has been added. Keys are variable numbers and values are positions.
    const char* what;
    std::function<KynLNode*()> build;
    std::map<int, int> before;
    std::map<int, int> after;
};

// A new variable gets the number of entries already present as its position. Starting from {3: 10}
// the map has one entry, so variable 7 gets 1, and 3 then keeps its 10. In the first case the walk
// meets 5, 2 and 9 in that order, giving 0, 1 and 2, so positions follow the tree and not the size
// of the variable numbers.
const MapCase mapCases[] = {
    {"first occurrence, depth first",
     [] { return node<KynLNodePlus>({node<KynLNodeTimes>({var(5), var(2)}), var(9)}); },
     {},
     {{5, 0}, {2, 1}, {9, 2}}},
    {"repeated variable entered once",
     [] { return node<KynLNodeSum>({var(4), node<KynLNodeSquare>({var(4, 3)}), var(1), var(4)}); },
     {},
     {{4, 0}, {1, 1}}},
    {"existing entries keep their values",
     [] { return node<KynLNodePlus>({var(7), var(3)}); },
     {{3, 10}},
     {{3, 10}, {7, 1}}},
    {"variable children are not looked at", [] { return var(2, 1, {var(8)}); }, {}, {{2, 0}}},
    {"constants add nothing",
     [] { return node<KynLNodeTimes>({num(2), node<KynLNodePlus>({node<KynLNodePI>(), node<KynLNodeE>()})}); },
     {},
     {}},
    {"every kind", everyKindTree, {}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
};

TEST(KynLNodeVariableMap, EntriesInOrderOfFirstOccurrence) {
    for (const MapCase& c : mapCases) {
        SCOPED_TRACE(c.what);
        NodePtr root(c.build());
        // The method writes through the pointer it is given, so it works on a copy and leaves the
        // constant table as it was.
        std::map<int, int> map = c.before;
        root->getVariableIndexMap(&map);
        EXPECT_EQ(c.after, map);
    }
}

// ---------------------------------------------------------------- lists

std::vector<std::string> tokenNames(const std::vector<KynLNode*>& list) {
    std::vector<std::string> names;
    for (KynLNode* n : list) {
        names.push_back(n->getTokenName());
    }
    return names;
}

TEST(KynLNodeLists, PrefixAndPostfixOrder) {
    NodePtr root(node<KynLNodePlus>({var(0), node<KynLNodeTimes>({var(1), var(2)})}));
    // A parent comes before its children in prefix order and after them in postfix order. Children
    // go left to right in both, so the three variables appear in the same sequence in either list.
    const std::vector<std::string> prefix = {"plus", "variable[0]:0:1:real:", "times",
                                             "variable[0]:1:1:real:", "variable[0]:2:1:real:"};
    const std::vector<std::string> postfix = {"variable[0]:0:1:real:", "variable[0]:1:1:real:",
                                              "variable[0]:2:1:real:", "times", "plus"};
    EXPECT_EQ(prefix, tokenNames(root->getPrefixFromExpressionTree()));
    EXPECT_EQ(postfix, tokenNames(root->getPostfixFromExpressionTree()));
    // Comparing addresses shows that the lists hold the tree's own nodes and not copies. They are
    // valid only while the tree lives, and nothing in them may be deleted separately.
    EXPECT_EQ(root.get(), root->getPrefixFromExpressionTree().front());
    EXPECT_EQ(root.get(), root->getPostfixFromExpressionTree().back());
}

TEST(KynLNodeLists, TraversalsAppendToTheGivenList) {
    NodePtr root(node<KynLNodeNegate>({var(0)}));
    NodePtr other(node<KynLNodePI>());
    // The list starts with a node from elsewhere, so a traversal that cleared its argument first
    // would be noticed.
    std::vector<KynLNode*> pre = {other.get()};
    const std::vector<KynLNode*> preCopy = root->preOrderKynLNodeTraversal(&pre);
    EXPECT_EQ((std::vector<KynLNode*>{other.get(), root.get(), root->children[0]}), pre);
    // The list behind the pointer is extended in place, and the return value is a copy of the
    // extended list.
    EXPECT_EQ(pre, preCopy);

    std::vector<KynLNode*> post = {other.get()};
    const std::vector<KynLNode*> postCopy = root->postOrderKynLNodeTraversal(&post);
    EXPECT_EQ((std::vector<KynLNode*>{other.get(), root->children[0], root.get()}), post);
    EXPECT_EQ(post, postCopy);
}

// Clears every child slot of the nodes of a list, leaving the n-ary arrays.
void unlink(const std::vector<KynLNode*>& list) {
    for (KynLNode* n : list) {
        // childCount stays untouched on purpose. For kinds that take any number of children it is
        // the only record of how many nodes of a list belong to each, and relinking needs it.
        for (unsigned int i = 0; i < n->childCount; i++) {
            n->children[i] = nullptr;
        }
    }
}

// Pairs the method that flattens a tree with the one that rebuilds it. Member function pointers
// let one test body run for both orders, and a new order needs just another row in the table.
struct LinkCase {
    const char* order;
    std::vector<KynLNode*> (KynLNode::*list)();
    KynLNode* (KynLNode::*link)(std::vector<KynLNode*>);
};

const LinkCase linkCases[] = {
    {"prefix", &KynLNode::getPrefixFromExpressionTree, &KynLNode::createExpressionTreeFromPrefix},
    {"postfix", &KynLNode::getPostfixFromExpressionTree, &KynLNode::createExpressionTreeFromPostfix},
};

TEST(KynLNodeLists, RelinkingAListGivesTheSameTree) {
    for (const LinkCase& c : linkCases) {
        SCOPED_TRACE(c.order);
        NodePtr root(everyKindTree());
        // The text is taken before the links are cut and serves as the reference for the rebuilt
        // tree, as it covers values and attributes as well as shape.
        const std::string before = root->getNonlinearExpressionInXML();
        const std::vector<KynLNode*> list = (root.get()->*c.list)();
        // From here until the tree is linked again, list is the only way to reach the nodes below
        // the root, and deleting the root would no longer release them.
        unlink(list);
        // Linking is called on a node that is not in the list, which shows that the result depends
        // on the list alone and not on the object used for the call.
        NodePtr helper(node<KynLNodePI>());
        EXPECT_EQ(root.get(), (helper.get()->*c.link)(list));
        EXPECT_EQ(before, root->getNonlinearExpressionInXML());
        // Flattening once more has to give the same addresses in the same order, so the original
        // nodes were reused and none was replaced by an equal one.
        EXPECT_EQ(list, (root.get()->*c.list)());
    }
}

TEST(KynLNodeLists, LinkingGivesPlusOfAAndTimesOfBC) {
    const char* expected = R"(<plus><variable  idx="0"  coef="1"/><times><variable  idx="1"  coef="1"/>)"
                           R"(<variable  idx="2"  coef="1"/></times></plus>)";
    for (const LinkCase& c : linkCases) {
        SCOPED_TRACE(c.order);
        KynLNode* plus = new KynLNodePlus();
        KynLNode* times = new KynLNodeTimes();
        KynLNode* a = var(0);
        KynLNode* b = var(1);
        KynLNode* cc = var(2);
        // order is a C string, so it is turned into a std::string to compare its characters and
        // not its address.
        const bool prefix = std::string(c.order) == "prefix";
        // The same five nodes are laid out by hand in each order, so this test does not depend on
        // the flattening methods being right.
        std::vector<KynLNode*> list = prefix ? std::vector<KynLNode*>{plus, a, times, b, cc}
                                             : std::vector<KynLNode*>{a, b, cc, times, plus};
        // The call goes through the first node of the list, which is the plus in prefix order but
        // a leaf in postfix order. From here on root owns all five nodes.
        NodePtr root((list.front()->*c.link)(list));
        // The remaining check reads the tree through root, so the test stops if a different node
        // came back.
        ASSERT_EQ(plus, root.get());
        EXPECT_EQ(expected, root->getNonlinearExpressionInXML());
    }
}

TEST(KynLNodeLists, IncompleteListsAreLeftUnlinked) {
    for (const LinkCase& c : linkCases) {
        SCOPED_TRACE(c.order);
        // Each node has its own owner here, unlike in the test above, because no tree is expected
        // to form that could take them over.
        NodePtr plus(new KynLNodePlus());
        NodePtr a(var(0));
        NodePtr b(var(1));
        const bool prefix = std::string(c.order) == "prefix";
        // The three ways to fail are an empty list, a plus with one of its two operands missing,
        // and two leaves that do not join into a single tree.
        const std::vector<std::vector<KynLNode*>> badLists = {
            {},
            prefix ? std::vector<KynLNode*>{plus.get(), a.get()}
                   : std::vector<KynLNode*>{a.get(), plus.get()},
            {a.get(), b.get()},
        };
        for (const std::vector<KynLNode*>& list : badLists) {
            SCOPED_TRACE(list.size());
            EXPECT_EQ(nullptr, (plus.get()->*c.link)(list));
            // A failed attempt has to leave no link behind. If plus kept a pointer to a, both plus
            // and the NodePtr of a would delete it at the end of the test.
            EXPECT_EQ(nullptr, plus->children[0]);
            EXPECT_EQ(nullptr, plus->children[1]);
        }
    }
}

// ---------------------------------------------------------------- comparison

struct EqualCase {
    // Both sides are built by functions, so even the case that uses one builder twice compares two
    // separate trees and never a tree with itself.
    const char* what;
    std::function<KynLNode*()> left;
    std::function<KynLNode*()> right;
    bool equal;
};

// Equality covers the kind of each node, the number of children and the subtrees, but not
// contents: numbers may differ in value, type and id, and variables in index and coefficient. An
// empty slot matches only another empty slot, so unfinished trees can be compared too. Children of
// a variable count here even though evaluation ignores them.
const EqualCase equalCases[] = {
    {"values are not compared",
     [] { return node<KynLNodePlus>({num(1, "real", "a"), var(0, 2)}); },
     [] { return node<KynLNodePlus>({num(5, "integer"), var(9, -1)}); },
     true},
    {"every kind", everyKindTree, everyKindTree, true},
    {"different kind",
     [] { return node<KynLNodePlus>({var(0), var(1)}); },
     [] { return node<KynLNodeTimes>({var(0), var(1)}); },
     false},
    {"different child count",
     [] { return node<KynLNodeSum>({var(0), var(1)}); },
     [] { return node<KynLNodeSum>({var(0), var(1), var(2)}); },
     false},
    {"different deep kind",
     [] { return node<KynLNodeSum>({var(0), node<KynLNodeSin>({var(1)})}); },
     [] { return node<KynLNodeSum>({var(0), node<KynLNodeCos>({var(1)})}); },
     false},
    {"empty slots on both sides",
     [] { return node<KynLNodePlus>({var(0)}); },
     [] { return node<KynLNodePlus>({var(1)}); },
     true},
    {"empty slot against a child",
     [] { return node<KynLNodePlus>({var(0)}); },
     [] { return node<KynLNodePlus>({var(0), var(1)}); },
     false},
    {"variable with and without children", [] { return var(0); }, [] { return var(0, 1, {num(1)}); },
     false},
};

TEST(KynLNodeComparison, SameShapeAndKinds) {
    for (const EqualCase& c : equalCases) {
        SCOPED_TRACE(c.what);
        NodePtr left(c.left());
        NodePtr right(c.right());
        EXPECT_EQ(c.equal, left->IsEqual(right.get()));
        // Asked from the other side as well, because an empty slot against a child puts the null
        // once on the left and once on the right.
        EXPECT_EQ(c.equal, right->IsEqual(left.get()));
    }
}

TEST(KynLNodeComparison, AbsentNodeDiffers) {
    NodePtr root(num(1));
    // A null argument is a legal call that answers false.
    EXPECT_FALSE(root->IsEqual(nullptr));
}

// ---------------------------------------------------------------- ownership

TEST(KynLNodeOwnership, DeletingARootReleasesItsSubtree) {
    // Fresh fixed-arity nodes with null slots, n-ary nodes without arrays,
    // variables with children and full trees: all deleted through the root.
    for (const KindCase& kind : kindCases) {
        SCOPED_TRACE(kind.name);
        // There is nothing to expect here. A double release or a bad slot pointer shows up as a
        // crash, or as a report when the tests run under a memory checker.
        delete kind.make();
    }
    delete everyKindTree();
    // Only one of the three slots is filled, so deletion has to cope with null slots beside a real
    // child.
    KynLNode* partial = node<KynLNodeIf>({var(0)});
    delete partial;
}

} // namespace
