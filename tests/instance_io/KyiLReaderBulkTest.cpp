// The bulk pass of the KyiL reader: root, header, variables, objectives,
// constraints and the linear coefficients.
#include "KyiLReaderTestSupport.h"

#include "instance_io/KyParsekyil.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace kyiltest;

namespace {

// The reader stores INF as the largest finite double, not as an IEEE infinity, so the expected
// bounds are compared with this value.
const double kInf = std::numeric_limits<double>::max();

// The count is text, not a number, so that tests can also write counts such as "-" or
// "99999999999".
std::string variables(const std::string& count, const std::string& body) {
    return "<variables numberOfVariables=\"" + count + "\">" + body + "</variables>";
}

// Two variables, two constraints and a linear section with the given lists.
std::string matrix(const std::string& values, const std::string& lists) {
    // With two variables and two constraints, three start entries are right for both majors, so
    // one frame serves row and column storage. The lists go in unchanged, which lets the refusal
    // tests pass broken ones.
    return document(variables("2", "<var mult=\"2\"/>") +
                    "<constraints numberOfConstraints=\"2\"><con mult=\"2\"/></constraints>"
                    "<linearConstraintCoefficients numberOfValues=\"" + values + "\">" + lists +
                    "</linearConstraintCoefficients>");
}

// Copying the lists into vectors lets one EXPECT_EQ compare length and contents and print both on
// failure.
std::vector<int> intsOf(const IntVector* list) { return std::vector<int>(list->el, list->el + list->numberOfEl); }
std::vector<double> doublesOf(const DoubleVector* list) {
    return std::vector<double>(list->el, list->el + list->numberOfEl);
}

// Blanks and line breaks inside the texts are kept, as the name's trailing blank and the source's
// leading line break show. An empty element gives an empty string, and a blank before the ">" of a
// start tag is allowed.
TEST(KyiLReaderBulk, HeaderTextsAreTakenWithReferencesDecoded) {
    ReadDocument read("<?xml version=\"1.0\"?>\n<kyil xmlns=\"x\">\n<instanceHeader>\n"
                      "<name>a &amp; b </name><source>\nline</source><description/>"
                      "<fileCreator >me</fileCreator><licence>free</licence>\n</instanceHeader>"
                      "<instanceData/></kyil>");
    ASSERT_NE(read.instance, nullptr);
    const GeneralFileHeader& header = *read.instance->instanceHeader;
    EXPECT_EQ(header.name, "a & b ");
    EXPECT_EQ(header.source, "\nline");
    EXPECT_EQ(header.description, "");
    EXPECT_EQ(header.fileCreator, "me");
    EXPECT_EQ(header.licence, "free");
}

// Covers the forms an empty document may take: self-closing tags, blanks before the ">" of an end
// tag, comments around the root and stray text ahead of the instance data. In the last text the
// count "-" reads as 0, which is accepted because the section is empty.
TEST(KyiLReaderBulk, EmptyDocumentsGiveEmptyInstances) {
    for (const char* text : {"<kyil><instanceData></instanceData></kyil>", "<kyil><instanceData/></kyil>",
                             "<kyil><instanceHeader/><instanceData>\n</instanceData ></kyil >",
                             "<!-- before --><kyil>junk<instanceData></instanceData></kyil><!-- after -->",
                             "<kyil><instanceData><variables numberOfVariables=\"-\"/></instanceData></kyil>"}) {
        SCOPED_TRACE(text);
        ReadDocument read(text);
        // A failed ASSERT leaves the whole test, so the lines below never follow a null instance.
        ASSERT_NE(read.instance, nullptr);
        // The four sections exist as objects even when the document does not mention them; only
        // the time domain stays null.
        EXPECT_EQ(read.data().variables->numberOfVariables, 0);
        EXPECT_EQ(read.data().objectives->numberOfObjectives, 0);
        EXPECT_EQ(read.data().constraints->numberOfConstraints, 0);
        EXPECT_EQ(read.data().linearConstraintCoefficients->numberOfValues, 0);
        EXPECT_EQ(read.data().timeDomain, nullptr);
    }
}

// Attributes take effect in the order they are written. Type B sets the upper bound to 1, so a
// ub="5" after it gives 5, while the same ub before it is overwritten and gives 1. An empty bound
// reads as 0, blanks around a number are skipped, and a value in single quotes may contain double
// quotes.
TEST(KyiLReaderBulk, VariableAttributesAndDefaults) {
    struct Case {
        const char* var;
        double lb, ub;
        char type;
        const char* name;
    } cases[] = {
        {"<var/>", 0, kInf, 'C', ""},
        {"<var type=\"B\" ub=\"5\"/>", 0, 5, 'B', ""},
        {"<var ub=\"5\" type=\"B\"/>", 0, 1, 'B', ""},
        {"<var lb=\"\" ub=\" -INF \"/>", 0, -kInf, 'C', ""},
        {"<var lb = ' 1.5e1' type=\"Integer\"></var>", 15, kInf, 'I', ""},
        {"<var name='say \"hi\" ' type='J'   />", 0, kInf, 'J', "say \"hi\" "},
        {"<var lb=\"inf\" ub=\"+2\" type=\"S\"></var >", kInf, 2, 'S', ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.var);
        ReadDocument read(document(variables("1", c.var)));
        ASSERT_NE(read.instance, nullptr);
        const Variable& v = *read.data().variables->var[0];
        EXPECT_EQ(v.lb, c.lb);
        EXPECT_EQ(v.ub, c.ub);
        EXPECT_EQ(v.type, c.type);
        EXPECT_EQ(v.name, c.name);
    }
}

// The counts include the copies: mult 3 and one plain element make 4 variables, and mult 2 and one
// plain element make 3 constraints.
TEST(KyiLReaderBulk, MultMakesSeparateCopies) {
    ReadDocument read(document(variables("4", "<var mult=\"+3\" name=\"x\" lb=\"-INF\"/><var name=\"y\"/>") +
                               "<constraints numberOfConstraints=\"3\"><con lb=\"1\" mult=\"2\"/><con/></constraints>"));
    ASSERT_NE(read.instance, nullptr);
    const Variables& vars = *read.data().variables;
    // The count has to hold before the loop and the index 3 below may be used.
    ASSERT_EQ(vars.numberOfVariables, 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(vars.var[i]->name, "x");
        EXPECT_EQ(vars.var[i]->lb, -kInf);
    }
    // Copies must be distinct objects, so that changing or deleting one leaves the others alone.
    EXPECT_NE(vars.var[0], vars.var[1]);
    EXPECT_EQ(vars.var[3]->name, "y");
    const Constraints& cons = *read.data().constraints;
    ASSERT_EQ(cons.numberOfConstraints, 3);
    EXPECT_EQ(cons.con[1]->lb, 1);
    // A constraint without bounds is free on both sides, unlike a variable, whose lower bound
    // defaults to 0.
    EXPECT_EQ(cons.con[2]->lb, -kInf);
    EXPECT_EQ(cons.con[2]->ub, kInf);
}

// The count 3 is made of an element with mult 2 and a plain one, which also shows the defaults of
// an objective. The blanks around 2.5 in the coefficient's text are skipped.
TEST(KyiLReaderBulk, ObjectivesWithCoefficientsAndMult) {
    ReadDocument read(document(variables("2", "<var mult=\"2\"/>") +
                               "<objectives numberOfObjectives=\"3\">"
                               "<obj mult=\"2\" maxOrMin=\"max\" numberOfObjCoef=\"1\" constant=\"3\" name=\"f\">"
                               "<coef idx=\"1\"> 2.5 </coef></obj><obj weight=\"1\"/></objectives>"));
    ASSERT_NE(read.instance, nullptr);
    const Objectives& objs = *read.data().objectives;
    ASSERT_EQ(objs.numberOfObjectives, 3);
    for (int k = 0; k < 2; ++k) {
        const Objective& o = *objs.obj[k];
        EXPECT_EQ(o.maxOrMin, "max");
        EXPECT_EQ(o.name, "f");
        EXPECT_EQ(o.constant, 3);
        // A weight that was not given is NaN, which can only be tested with isnan because it
        // compares unequal to itself.
        EXPECT_TRUE(std::isnan(o.weight));
        ASSERT_EQ(o.numberOfObjCoef, 1);
        EXPECT_EQ(o.coef[0]->idx, 1);
        EXPECT_EQ(o.coef[0]->value, 2.5);
    }
    // The copy made by mult goes down to the coefficients: the two objectives do not share them.
    EXPECT_NE(objs.obj[0]->coef[0], objs.obj[1]->coef[0]);
    EXPECT_EQ(objs.obj[2]->maxOrMin, "min");
    EXPECT_EQ(objs.obj[2]->weight, 1);
    EXPECT_EQ(objs.obj[2]->numberOfObjCoef, 0);
}

// A missing count stands for one objective, whereas an explicit 0 goes with a self-closing element
// and gives none.
TEST(KyiLReaderBulk, ObjectivesCountForms) {
    ReadDocument one(document(variables("1", "<var/>") + "<objectives><obj/></objectives>"));
    ASSERT_NE(one.instance, nullptr);
    EXPECT_EQ(one.data().objectives->numberOfObjectives, 1);
    ReadDocument none(document(variables("1", "<var/>") + "<objectives numberOfObjectives=\"0\"/>"));
    ASSERT_NE(none.instance, nullptr);
    EXPECT_EQ(none.data().objectives->numberOfObjectives, 0);
}

// An el element stands for mult values that begin at its text and grow by incr. So mult 3 and incr
// 2 from 0 gives the starts 0, 2, 4, and mult 3 with incr .5 from 1 gives 1, 1.5, 2. Without incr
// the value is repeated, and without mult it stands once.
TEST(KyiLReaderBulk, ListsExpandAndKeepTheirMajor) {
    struct Case {
        const char* name;
        std::string text;
        bool columnMajor;
        std::vector<int> starts, indexes;
        std::vector<double> values;
    } cases[] = {
        {"column major", matrix("4", "<start><el mult=\"3\" incr=\"2\">0</el></start>"
                                     "<rowIdx><el mult=\"2\" incr=\"1\">0</el><el mult=\"2\">1</el></rowIdx>"
                                     "<value><el mult=\"3\" incr=\".5\">1</el><el>-INF</el></value>"),
         true, {0, 2, 4}, {0, 1, 1, 1}, {1, 1.5, 2, -kInf}},
        {"row major", matrix("3", "<start>\n<el>0</el>\n<el>1</el> <el>3</el></start>"
                                  "<colIdx><el>1</el><el mult='2' incr='1'>0</el></colIdx>"
                                  "<value><el>4</el><el mult=\"2\">5</el></value>"),
         false, {0, 1, 3}, {1, 0, 1}, {4, 5, 5}},
        // 0 1 2 as ints, 0 0 1 as ints, 1.5 and -2 and 3 as doubles.
        {"Base64", matrix("3", "<start><base64BinaryData sizeOf=\"4\">AAAAAAIAAAADAAAA</base64BinaryData></start>"
                               "<rowIdx><base64BinaryData sizeOf=\"4\">AAAAAAAAAAABAAAA</base64BinaryData></rowIdx>"
                               "<value><base64BinaryData sizeOf='8'>AAAAAAAA+D8AAAAAAAAAwAAAAAAAAAhA"
                               "</base64BinaryData></value>"),
         true, {0, 2, 3}, {0, 0, 1}, {1.5, -2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadDocument read(c.text);
        ASSERT_NE(read.instance, nullptr);
        const LinearConstraintCoefficients& m = *read.data().linearConstraintCoefficients;
        EXPECT_EQ(intsOf(m.start), c.starts);
        // Two lines plus the closing entry, whichever the major.
        EXPECT_EQ(m.numberOfStartEntries, 3);
        const IntVector* used = c.columnMajor ? m.rowIdx : m.colIdx;
        // The list of the other major exists but has a null array and no entries. Code that looks
        // for the major depends on this, as it can only tell it from which array is present.
        const IntVector* unused = c.columnMajor ? m.colIdx : m.rowIdx;
        EXPECT_EQ(intsOf(used), c.indexes);
        EXPECT_EQ(unused->el, nullptr);
        EXPECT_EQ(unused->numberOfEl, 0);
        EXPECT_EQ(doublesOf(m.value), c.values);
    }
}

// Pins a side effect of reading: values given in Base64 are also printed, one to a line.
TEST(KyiLReaderBulk, Base64ValuesAreShownOnStandardOutput) {
    // The capture has to start before the document is read, because the printing happens while it
    // is parsed.
    testing::internal::CaptureStdout();
    ReadDocument read(matrix("2", "<start><el mult=\"3\" incr=\"1\">0</el></start><rowIdx><el>0</el><el>1</el></rowIdx>"
                                  "<value><base64BinaryData sizeOf=\"8\">AAAAAAAA+D8AAAAAAAAAwA==</base64BinaryData>"
                                  "</value>"));
    // Ends the capture as well as returning the text, so it stands before the ASSERT, which could
    // otherwise leave the test with output still captured.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "1.5\n-2\n");
    ASSERT_NE(read.instance, nullptr);
    EXPECT_EQ(doublesOf(read.data().linearConstraintCoefficients->value), (std::vector<double>{1.5, -2}));
}

// A valid section of one variable for the refusal tests that need variables to get past the
// earlier checks.
const std::string kOneVariable = variables("1", "<var/>");
const std::string kCountedVariables = "\n" + variables("2", "<var mult=\"2\"/>");

// A case holds a name, the document, the expected reason and the expected line. The messages are
// matched word for word, odd spellings included, so a change to a reader message has to be made
// here too.
TEST(KyiLReaderBulk, RefusedHeadersAndVariables) {
    const FailureCase cases[] = {
        {"empty text", "", "<kyil> element missing", 1},
        {"no root end", "<kyil", "end of <kyil> element missing", 1},
        {"no instanceData", "<kyil></kyil>", "cannot find the <instanceData> element", 1},
        {"header start", "<kyil><instanceHeader x>", "improperly formed <instanceHeader> element", 1},
        {"header child", "<kyil><instanceHeader><author/></instanceHeader>",
         "improperly formed </instanceHeader> element", 1},
        {"name start", "<kyil><instanceHeader><name/ ></instanceHeader>", "improperly formed <name> element", 1},
        {"licence end", "<kyil><instanceHeader><licence>x</licence", "improperly formed </licence> element", 1},
        {"fifth line", "<?xml version=\"1.0\"?>\n<kyil>\n<instanceData>\n<variables numberOfVariables=\"1\">\n"
                       "<var lb=\"1x\"/>\n</variables></instanceData></kyil>",
         "error in parsing an XSD:double", 5},
        {"instanceData", "<kyil><instanceHeader></instanceHeader> x", "improperly formed <instanceData element", 1},
        {"mult too large", document(variables("2", "<var mult=\"3\" name=\"x\"/>")),
         "attribute numberOfVariables is less than actual number found", 1},
        {"count too large", document(variables("3", "<var mult=\"2\"/>")),
         "attribute numberOfVariables is greater than actual number found", 1},
        {"comment between", document(variables("2", "<var/><!-- no --><var/>")),
         "attribute numberOfVariables is greater than actual number found", 1},
        {"empty mult", document(variables("1", "<var mult=\"\"/>")), "error in parsing an XSD:int", 1},
        {"mult zero", document(variables("1", "<var mult=\"0\"/>")), "the mult attribute must be at least 1", 1},
        {"mult overflows", document(variables("1", "<var mult=\"2147483648\"/>")), "error in parsing an XSD:int", 1},
        {"count overflows", document(variables("99999999999", "<var/>")), "error in parsing an XSD:int", 1},
        {"largest mult", document(variables("2", "<var mult=\"2147483647\"/>")),
         "attribute numberOfVariables is less than actual number found", 1},
        {"sign alone needs an empty section", document(variables("-", "<var/>")), "cannot find </variables> tag", 1},
        {"negative count", document(variables("-1", "")), "there must be a nonnegative number of variables", 1},
        {"no var", document(variables("1", "")), "there must be at least one <var> element", 1},
        {"type b", document(variables("1", "<var type=\"b\"/>")), "variable type not recognized", 1},
        {"empty type", document(variables("1", "<var type=\"\"/>")), "variable type not recognized", 1},
        {"name twice", document(variables("1", "<var name=\"a\" name=\"b\"/>")),
         "too many variable name attributes", 1},
        {"name misspelt", document(variables("1", "<var nam=\"a\"/>")), "error in variables name attribute", 1},
        {"lower bound misspelt", document(variables("1", "<var lx=\"1\"/>")),
         "error in variables lower bound attribute", 1},
        {"unknown attribute", document(variables("1", "<var x=\"1\"/>")), "invalid attribute character", 1},
        {"no equals", document(variables("1", "<var lb 1/>")), "found an attribute not defined", 1},
        {"no quote", document(variables("1", "<var lb=1/>")), "missing quote on attribute", 1},
        {"no closing quote", document(variables("1", "<var lb=\"1/>")), "attribute value without its closing quote", 1},
        {"var end", document(variables("1", "<var/ >")), "incorrect end of <var> element", 1},
        {"var end tag", document(variables("1", "<var></vr>")), "</var> element missing", 1},
        {"section end", "<kyil><instanceData>\n<variables numberOfVariables=\"1\"><var/></variable>",
         "cannot find </variables> tag", 2},
        {"line break in a type", "<kyil><instanceData><variables numberOfVariables=\"1\"><var type=\"Integer\n\"/>"
                                 "</variables>\n<x",
         "encountered a spurious character in the lexer", 3},
        {"blank in the empty instanceData", "<kyil><instanceData\n/></kyil>",
         "encountered a spurious character in the lexer", 1},
    };
    for (const FailureCase& c : cases) expectFailure(c);
}

TEST(KyiLReaderBulk, RefusedObjectivesAndConstraints) {
    // Declares two coefficients and leaves the element open, so the cases can supply one too few
    // or one too many and close it themselves.
    const std::string objCoef = "<objectives><obj numberOfObjCoef=\"2\">";
    // With two variables the valid indexes are 0 and 1, so idx 2 is refused, and so is -1. The
    // count 100000 is refused because the remaining text is too short to hold that many elements.
    // The case with cut text is put together without document(), so that the input really ends
    // inside the coefficient.
    const FailureCase cases[] = {
        {"one coef of two", document(kOneVariable + objCoef + "<coef idx=\"0\">1</coef></obj></objectives>"),
         "improper <coef> element", 1},
        {"three coefs of two",
         document(kOneVariable + objCoef +
                  "<coef idx=\"0\">1</coef><coef idx=\"0\">1</coef><coef idx=\"0\">1</coef></obj></objectives>"),
         "</obj> element missing", 1},
        {"coefs without children", document(kOneVariable + "<objectives><obj numberOfObjCoef=\"1\"/></objectives>"),
         "numberOfObjCoef is positive, but the <obj> element has no <coef> children", 1},
        {"coef beyond the variables",
         document(kCountedVariables + "<objectives><obj numberOfObjCoef=\"1\"><coef idx=\"2\">1</coef></obj>"
                                      "</objectives>"),
         "objective coefficient index out of range", 2},
        {"negative coef index",
         document(kOneVariable + "<objectives><obj numberOfObjCoef=\"1\"><coef idx=\"-1\">1</coef></obj>"
                                 "</objectives>"),
         "objective coefficient index out of range", 1},
        {"coef value", document(kOneVariable + "<objectives><obj numberOfObjCoef=\"1\"><coef idx=\"0\">1 2</coef>"),
         "error in parsing an XSD:double", 1},
        {"coef end", document(kOneVariable + "<objectives><obj numberOfObjCoef=\"1\"><coef idx=\"0\">1"),
         "improper </coef> element", 1},
        {"coef text cut", "<kyil><instanceData>" + kOneVariable + "<objectives><obj numberOfObjCoef=\"1\"><coef idx=\"0\">1          ",
         "improper </coef> tag", 1},
        {"coefs beyond the text", document(kOneVariable + "<objectives><obj numberOfObjCoef=\"100000\">"),
         "numberOfObjCoef asks for more <coef> elements than the rest of the text can hold", 1},
        {"negative coef count", document(kOneVariable + "<objectives><obj numberOfObjCoef=\"-1\"/>"),
         "numberOfObjCoef cannot be negative", 1},
        {"coefs without variables", document("<objectives><obj numberOfObjCoef=\"1\"/></objectives>"),
         "we have zero variables, but have objective function coefficients", 1},
        {"sense", document("<objectives><obj maxOrMin=\"maximize\"/></objectives>"),
         "maxOrMin attribute in objective must be a max or min", 1},
        {"objective mult", document("<objectives numberOfObjectives=\"1\"><obj mult=\"2\"/></objectives>"),
         "attribute numberOfObjectives is less than actual number found", 1},
        {"weight twice", document("<objectives><obj weight=\"1\" weight=\"2\"/></objectives>"),
         "too many obj weight attributes", 1},
        {"maxOrMin misspelt", document("<objectives><obj maxOrMan=\"max\"/></objectives>"),
         "error in objective maxOrMin attribute", 1},
        {"objectives closing", document("<objectives numberOfObjectives=\"1\"/>"),
         "the objectives element does not have a proper closing", 1},
        {"objectives attribute", document("<objectives count=\"1\">"),
         "incorrect numberOfObjectives attribute in <objectives> tag", 1},
        {"constraints count",
         document("<constraints numberOfConstraints=\"2\"><con/></constraints>"),
         "attribute numberOfConstraints is greater than actual number found", 1},
        {"constraint lb misspelt", document("<constraints numberOfConstraints=\"1\"><con lx=\"1\"/></constraints>"),
         "error in constraint lb attribute", 1},
        {"constraint mult twice",
         document("<constraints numberOfConstraints=\"2\"><con mult=\"1\" mult=\"1\"/></constraints>"),
         "too many con mult attributes", 1},
        {"no con", document("<constraints numberOfConstraints=\"1\"></constraints>"),
         "there must be at least one <con> element", 1},
    };
    for (const FailureCase& c : cases) expectFailure(c);
}

TEST(KyiLReaderBulk, RefusedLinearCoefficients) {
    // Starts 0, 1, 2 give each of the two lines one value and end at the declared count 2. They
    // are valid for both majors, so the cases using them fail for what follows.
    const std::string start = "<start><el>0</el><el>1</el><el>2</el></start>";
    // Expands to two values, matching the declared count.
    const std::string value = "<value><el mult=\"2\">1</el></value>";
    // The start cases are chosen so that one rule fails at a time: 0, 3, 2 ends correctly at 2 but
    // decreases, while 0, 1, 3 increases but ends at the wrong count. Two starts where three are
    // needed are noticed only at the index list, which decides the major, and four are too many
    // for either. Surplus rows give different messages for el runs and for Base64 data.
    const FailureCase cases[] = {
        {"both majors", matrix("2", start + "<colIdx><el>0</el><el>1</el></colIdx><rowIdx><el>0</el></rowIdx>"),
         "cannot store by both row and column", 1},
        {"both majors, rows first",
         matrix("2", start + "<rowIdx><el>0</el><el>1</el></rowIdx><colIdx><el>0</el></colIdx>"),
         "cannot store by both row and column", 1},
        {"no major", matrix("2", start + value), "must have either RowIdx or ColIdx", 1},
        {"last start", matrix("2", "<start><el>0</el><el>1</el><el>3</el></start>"),
         "the value of the last start element is not equal to numberOfValues", 1},
        {"decreasing starts", matrix("2", "<start><el>0</el><el>3</el><el>2</el></start>"),
         "<start> entries must be at least 0 and must not decrease", 1},
        {"negative first start", matrix("2", "<start><el>-1</el><el>1</el><el>2</el></start>"),
         "<start> entries must be at least 0 and must not decrease", 1},
        {"start count", matrix("2", "<start><el>0</el><el>2</el></start><rowIdx><el>0</el>"),
         "we are storing in column major format, but number of start elements not equal number of variables + 1", 1},
        {"start count, row major", matrix("2", "<start><el>0</el><el>2</el></start><colIdx><el>0</el>"),
         "we are storing in row major format, but number of start elements not equal number of rows + 1", 1},
        {"too many starts", matrix("2", "<start><el mult=\"4\">0</el></start>"),
         "number of start elements exceeds the maximum number of rows or columns plus  1", 1},
        {"row out of range", matrix("2", start + "<rowIdx><el>0</el><el>2</el></rowIdx>" + value),
         "a <rowIdx> entry is not the index of a constraint", 1},
        // 0, 2147483647, then -2 in 32-bit arithmetic: refused, not overflowed.
        {"wrapping run", matrix("2", start + "<rowIdx><el mult=\"2\" incr=\"2147483647\">0</el></rowIdx>" + value),
         "a <rowIdx> entry is not the index of a constraint", 1},
        {"column out of range", matrix("2", start + "<colIdx><el>-1</el><el>0</el></colIdx>" + value),
         "a <colIdx> entry is not the index of a variable", 1},
        {"too few rows", matrix("2", start + "<rowIdx><el>0</el></rowIdx>"),
         "numberOfLinearCoefficients attribute greater than number of row indices found", 1},
        {"too many rows", matrix("2", start + "<rowIdx><el mult=\"3\">0</el></rowIdx>"),
         "number of rowIdx elements exceeds the number declared", 1},
        {"too many Base64 rows",
         matrix("2", start + "<rowIdx><base64BinaryData sizeOf=\"4\">AAAAAAAAAAABAAAA</base64BinaryData></rowIdx>"),
         "numberOfLinearCoefficients attribute less than number of row indices found", 1},
        {"too few values", matrix("2", start + "<rowIdx><el>0</el><el>1</el></rowIdx><value><el>1</el></value>"),
         "numberOfLinearCoefficients greater than number of values found", 1},
        {"int size", matrix("2", "<start><base64BinaryData sizeOf=\"8\">AAAAAAAAAAA=</base64BinaryData></start>"),
         "base 64 encoded with a size of int different than on this machine", 1},
        {"double size",
         matrix("2", start + "<rowIdx><el>0</el><el>1</el></rowIdx>"
                             "<value><base64BinaryData sizeOf=\"4\">AAAAAAAAAAA=</base64BinaryData></value>"),
         "base 64 encoded with a size of double different than on this machine", 1},
        {"Base64 end", matrix("2", "<start><base64BinaryData sizeOf=\"4\">AAAAAA==</base64Binary></start>"),
         " problem with <base64BinaryData> element", 1},
        {"Base64 size", matrix("2", "<start><base64BinaryData sizeOf=\"0\">AAAAAA==</base64BinaryData></start>"),
         "incorrect sizeOf attribute in <base64BinaryData> element", 1},
        {"no children", matrix("2", "<start></start>"), "<start> must have children or base64 data", 1},
        {"cut in an el", document(kOneVariable + "<linearConstraintCoefficients numberOfValues=\"1\">"
                                                 "<start><el>0</el><el>1"),
         "cannot find an </el>", 1},
        {"el attribute", matrix("2", "<start><el mul=\"2\">0</el></start>"), "error in starts mult attribute", 1},
        {"el incr twice", matrix("2", "<start><el incr=\"1\" incr=\"1\">0</el></start>"),
         "too many el incr attributes", 1},
        {"el form", matrix("2", "<start><el/></start>"), "improperly formed <el> tag", 1},
        {"el end", matrix("2", "<start><el>0</el <el>"), "improperly formed </el> tag", 1},
        {"values without variables", document("<linearConstraintCoefficients numberOfValues=\"1\">"),
         "we have zero variables, but A matrix coefficients", 1},
        {"no values", document(kOneVariable + "<linearConstraintCoefficients numberOfValues=\"1\"/>"),
         "numberOfValues positive, but there are no values", 1},
        {"zero values", document(kOneVariable + "<linearConstraintCoefficients numberOfValues=\"0\">"),
         "the number of nonlinear nonzeros must be positive", 1},
    };
    for (const FailureCase& c : cases) expectFailure(c);
}

// A value as it stands between its quotes; the closing quote ends it.
struct Value {
    // The closing quote is part of the buffer, because the number readers get a range inside a
    // larger text. For 12 the buffer holds three characters and end() points at the quote, two
    // past begin(). The object must outlive the call that uses the pointers.
    std::string text;
    explicit Value(const char* value) : text(std::string(value) + "\"") {}
    const char* begin() const { return text.c_str(); }
    const char* end() const { return text.c_str() + text.size() - 1; }
};

// A sign without digits reads as 0, but an empty or blank value is refused. Blanks and line breaks
// may surround the number but not split it, and leading zeros do not make it octal.
TEST(KyiLReaderBulk, IntRules) {
    // The smallest int is written as a subtraction because 2147483648 alone does not fit an int.
    const struct {
        const char* value;
        int expected;
    } reads[] = {{"12", 12}, {" \n+7 ", 7}, {"-", 0}, {"+", 0}, {"-2147483648", -2147483647 - 1},
                 {"2147483647", 2147483647}, {"007", 7}};
    for (const auto& r : reads) {
        SCOPED_TRACE(r.value);
        const Value value(r.value);
        // The readers take the line counter by pointer. Starting afresh for every value keeps one
        // value's line break from counting for the next.
        int line = 1;
        EXPECT_EQ(atoimod1(&line, value.begin(), value.end()), r.expected);
    }
    // Both neighbours of the int range are here, 2147483648 and -2147483649, together with a
    // number far too long, so overflow must be refused and not wrapped.
    for (const char* refused : {"", " ", "1 2", "1.5", "0x1", "2147483648", "-2147483649", "99999999999999999999"}) {
        SCOPED_TRACE(refused);
        const Value value(refused);
        int line = 1;
        try {
            atoimod1(&line, value.begin(), value.end());
            // Reached only if the call returned without throwing, which is the failure being
            // tested for.
            ADD_FAILURE() << "read";
        } catch (const ErrorClass& error) {
            // Just the reason is compared; the full message also quotes the input and the line.
            EXPECT_EQ(reasonOf(error.message), "error in parsing an XSD:int");
        }
    }
}

// Unlike integers, an empty or blank double reads as 0. Values beyond the range are not refused
// but clamped: 1e999 gives the largest double and -1e999 its negative, the same as INF and -INF.
TEST(KyiLReaderBulk, DoubleRules) {
    // The last value lies just below the smallest normal double, where rounding is easy to get
    // wrong.
    const struct {
        const char* value;
        double expected;
    } reads[] = {{"", 0},
                 {" ", 0},
                 {"1.5", 1.5},
                 {"+1.5", 1.5},
                 {"-.5e1", -5},
                 {"INF", kInf},
                 {"-Infinity", -kInf},
                 {"1e999", kInf},
                 {"-1e999", -kInf},
                 {"0.1", 0.1},
                 {"2.2250738585072011e-308", 2.2250738585072011e-308}};
    for (const auto& r : reads) {
        SCOPED_TRACE(r.value);
        const Value value(r.value);
        int line = 1;
        EXPECT_EQ(atofmod1(&line, value.begin(), value.end()), r.expected);
    }
    // NaN is tested apart from the table because EXPECT_EQ can never hold for it.
    const Value nan("nan");
    int line = 1;
    EXPECT_TRUE(std::isnan(atofmod1(&line, nan.begin(), nan.end())));
    // A number must be complete and fill the whole value: a lone point, an exponent without
    // digits, a hexadecimal form and trailing characters are all refused.
    for (const char* refused : {"1x", "1 2", ".", "0x10", "1e", "--1"}) {
        SCOPED_TRACE(refused);
        const Value value(refused);
        try {
            atofmod1(&line, value.begin(), value.end());
            ADD_FAILURE() << "read";
        } catch (const ErrorClass& error) {
            EXPECT_EQ(reasonOf(error.message), "error in parsing an XSD:double");
        }
    }
}

// Decimals a modelling tool writes ("-1.689", "0.1", 15 digits and more)
// read to the very double std::from_chars gives, sign of zero included.
TEST(KyiLReaderBulk, DecimalsReadToTheCorrectlyRoundedDouble) {
    // Picked around the limits of exact arithmetic: 9007199254740993 is 2^53 + 1, which no double
    // can hold, so it has to be rounded. Others have 15 or 16 digits, a point at either end, a
    // negative zero or many leading zeros.
    std::vector<std::string> texts = {"0", "-0", "-0.000", "1.", ".5", "-.5", "0.1", "0.3", "2.675",
                                      "123456789012345", "1234567890123456", "9007199254740993",
                                      "0.000000000000001", "99999999999999.9", "999999999999999.9",
                                      "1.7976931348623157", "4.35", "-1.689", "00000000000000000001.5"};
    // The fixed seed repeats the same numbers from run to run, so a failure can be reproduced.
    std::mt19937 random(20);
    for (int k = 0; k < 20000; ++k) {
        std::string digits = std::to_string(std::uniform_int_distribution<long long>(0, 999999999999999999LL)(random));
        // Keeps between one and all of the leading digits, so that short numbers are as well
        // covered as long ones; the draw alone would nearly always have 17 or 18 digits.
        digits.resize(std::uniform_int_distribution<std::size_t>(1, digits.size())(random));
        // The point may land before the first digit or after the last. For example, 402117 cut to
        // 402 with position 1 becomes 4.02.
        digits.insert(std::uniform_int_distribution<std::size_t>(0, digits.size())(random), ".");
        if (digits == ".") digits = "0.";
        texts.push_back((random() % 2 ? "-" : "") + digits);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        double expected = 0;
        const std::from_chars_result parsed = std::from_chars(text.data(), text.data() + text.size(), expected);
        // from_chars must have used the whole text, or the expected value would belong to just a
        // part of it.
        ASSERT_EQ(parsed.ptr, text.data() + text.size());
        const Value value(text.c_str());
        int line = 1;
        const double read = atofmod1(&line, value.begin(), value.end());
        // The bytes are compared because == would accept 0.0 for -0.0, and because the result has
        // to match to the last bit.
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << read << " against " << expected;
    }
}

// Checks the whole message, not just its reason. Reading stops after the 1, so the excerpt begins
// at the x and runs for 20 characters, up to the f of "fault". The name is long enough to fill the
// excerpt and show where it is cut.
TEST(KyiLReaderBulk, FailureTextShowsTheTextAtTheFault) {
    const std::string message = failureOf(document(variables("1", "<var lb=\"1x\" name=\"after the fault\"/>")));
    EXPECT_EQ(message,
              "PARSER ERROR:  Input is either not valid or well formed: error in parsing an XSD:double\n"
              "Here are 20 characters currently being pointed to in the input string: x\" name=\"after the f\n"
              "See line number: 1\n");
}

} // namespace
