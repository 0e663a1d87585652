/*
 * Converts MPS files to instances and checks the counts, names, bounds and matrix, as well as the
 * message when a file is refused. The constructor of Kymps2kyil reads the file and throws on
 * failure; createKyInstance then builds the instance that the tests look at through the converter.
 * Refusal tests therefore just construct the converter and compare the whole error text, with file
 * name and line or byte offset. The inputs are sample models from a folder set by the build and
 * small files written by the tests, some of them one step inside the limits that the refused ones
 * cross.
 */
#include "instance_io/Kymps2kyil.h"

#include "foundation/KyErrorClass.h"
#include "foundation/KyFileUtil.h"
#include "instance/KyInstance.h"
#include "instance/KyInstanceTestSupport.h"
#include "support/KyTestFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <coin/CoinMpsIO.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// CoinMpsIO itself leaks its work arrays when it gives up on a file at a
// fatal error; that is the library's, not ours.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer looks this function up by name, which is why it has C linkage. Leaks with
    // readMps in their stack are dropped; others are still reported.
    return "leak:CoinMpsIO::readMps\n";
}

namespace {

std::string sample(const std::string& name)
{
    return std::string(KY_SAMPLE_DIR) + "/" + name;
}

// A file in the test's working folder with the given text.
std::string fixtureFile(const std::string& name, const std::string& text)
{
    FileUtil().writeFileFromString(name, text);
    return name;
}

struct SampleFacts {
    const char* file;
    const char* problemName;
    const char* objectiveName;
    int variables;
    int constraints;
    int values;
    // Integer columns with bounds 0 and 1 are counted here and not as binary: exmip1 has two of
    // them, and the binary count is expected to be 0 for every sample.
    int integerVariables;
    double objectiveConstant;
};

// Counts and names as the files state them; e226's right-hand side on the
// objective row is -7.113, so its objective constant is 7.113.
const SampleFacts kSamples[] = {
    {"afiro.mps", "AFIRO", "COST", 32, 27, 83, 0, 0.0},
    {"e226.mps", "E226", "...000", 282, 223, 2578, 0, 7.113},
    {"p0033.mps", "P0033", "R100", 33, 16, 98, 33, 0.0},
    {"exmip1.mps", "EXAMPLE", "OBJ", 8, 5, 14, 2, 0.0},
};

TEST(Kymps2kyil, SampleModelsGiveTheirCountsNamesAndConstant)
{
    for (const SampleFacts& facts : kSamples) {
        SCOPED_TRACE(facts.file);
        Kymps2kyil converter(sample(facts.file));
        // Building the instance is a step of its own after reading, and converter.instance is
        // looked at once it has succeeded.
        ASSERT_TRUE(converter.createKyInstance());
        KyInstance* instance = converter.instance;
        ASSERT_NE(nullptr, instance);
        EXPECT_EQ(facts.problemName, instance->instanceHeader->name);
        EXPECT_EQ(facts.variables, instance->getVariableNumber());
        EXPECT_EQ(facts.constraints, instance->getConstraintNumber());
        EXPECT_EQ(facts.values, instance->getLinearConstraintCoefficientNumber());
        EXPECT_EQ(facts.integerVariables, instance->getNumberOfIntegerVariables());
        EXPECT_EQ(0, instance->getNumberOfBinaryVariables());

        ASSERT_EQ(1, instance->getObjectiveNumber());
        const Objective* objective = instance->instanceData->objectives->obj[0];
        EXPECT_EQ(facts.objectiveName, objective->name);
        EXPECT_EQ("min", objective->maxOrMin);
        EXPECT_EQ(1.0, objective->weight);
        EXPECT_DOUBLE_EQ(facts.objectiveConstant, objective->constant);
        // Dense: every column's coefficient, zeros included, in column order.
        ASSERT_EQ(facts.variables, objective->numberOfObjCoef);
        // Together with the count above, this shows that coefficient j belongs to column j, with
        // none skipped for being zero.
        for (int j = 0; j < facts.variables; ++j) EXPECT_EQ(j, objective->coef[j]->idx);
    }
}

// exmip1: columns 2 and 3 are integer with bounds 0 and 1; row 3 is a range.
TEST(Kymps2kyil, BoundsTypesAndMatrixComeFromTheFile)
{
    Kymps2kyil converter(sample("exmip1.mps"));
    converter.createKyInstance();
    KyInstance* instance = converter.instance;
    const std::vector<char> types{'C', 'C', 'I', 'I', 'C', 'C', 'C', 'C'};
    const std::vector<double> lower{2.5, 0, 0, 0, 0.5, 0, 0, 0};
    const std::vector<double> upper{kInf, 4.1, 1, 1, 4, kInf, kInf, 4.3};
    EXPECT_EQ(types, asVector(instance->getVariableTypes(), 8));
    EXPECT_EQ(lower, asVector(instance->getVariableLowerBounds(), 8));
    EXPECT_EQ(upper, asVector(instance->getVariableUpperBounds(), 8));
    EXPECT_EQ("COL01", instance->getVariableNames()[0]);

    // The two lists together give the row types: 2.5 to infinity is G, minus infinity to 2.1 is L,
    // 4 to 4 is E, and 1.8 to 5 and 3 to 15 are ranges, R.
    EXPECT_EQ((std::vector<double>{2.5, -kInf, 4, 1.8, 3}), asVector(instance->getConstraintLowerBounds(), 5));
    EXPECT_EQ((std::vector<double>{kInf, 2.1, 4, 5, 15}), asVector(instance->getConstraintUpperBounds(), 5));
    EXPECT_EQ("ROW04", instance->getConstraintNames()[3]);
    // The length is given because the types are an array of single characters, with no promise of
    // a closing NUL.
    EXPECT_EQ(std::string("GLERR"), std::string(instance->getConstraintTypes(), 5));

    // Index 0 picks the first objective; its array has a place for each of the 8 columns, zeros
    // included.
    const double* objective = instance->getDenseObjectiveCoefficients()[0];
    EXPECT_EQ((std::vector<double>{1, 0, 0, 0, 2, 0, 0, -1}), asVector(objective, 8));

    // The matrix is the converter's own column-ordered copy, lent to the instance.
    ASSERT_TRUE(instance->getLinearConstraintCoefficientMajor());
    const LinearConstraintCoefficients* lcc = instance->instanceData->linearConstraintCoefficients;
    // Eight columns take nine starts, the last being the number of values. Column 7 owns positions
    // 12 and 13, which are rows 0 and 4 with the values -1 and 1.9.
    EXPECT_EQ((std::vector<int>{0, 2, 4, 6, 8, 10, 11, 12, 14}), asVector(lcc->start->el, 9));
    EXPECT_EQ((std::vector<int>{0, 4, 0, 1, 1, 2, 0, 3, 0, 4, 2, 3, 0, 4}), asVector(lcc->rowIdx->el, 14));
    EXPECT_EQ((std::vector<double>{3, 5.6, 1, 2, 1.1, 1, -2, 2.8, -1, 1, 1, -1.2, -1, 1.9}),
              asVector(lcc->value->el, 14));
}

TEST(Kymps2kyil, FileWithoutMatrixEntriesHasNoLinearValues)
{
    // Column X stands in the objective row alone, and that row is not a constraint. The model thus
    // has one variable and one constraint but an empty matrix, and the bound must still arrive.
    const std::string file = fixtureFile("no_entries.mps",
                                         "NAME          EMPTY\n"
                                         "ROWS\n"
                                         " N  COST\n"
                                         " L  LIM\n"
                                         "COLUMNS\n"
                                         "    X         COST         1.0\n"
                                         "RHS\n"
                                         "    RHS       LIM          4.0\n"
                                         "BOUNDS\n"
                                         " UP BND       X            3.0\n"
                                         "ENDATA\n");
    Kymps2kyil converter(file);
    converter.createKyInstance();
    KyInstance* instance = converter.instance;
    EXPECT_EQ(1, instance->getVariableNumber());
    EXPECT_EQ(1, instance->getConstraintNumber());
    EXPECT_EQ(0, instance->instanceData->linearConstraintCoefficients->numberOfValues);
    EXPECT_EQ(3.0, instance->getVariableUpperBounds()[0]);
}

TEST(Kymps2kyil, UnreadableFilesFailNamingTheFile)
{
    struct Case {
        const char* name;
        std::string file;
        std::string expected;
    };
    const std::string missing = sample("no_such_model.mps");
    // The text zz stands where a number belongs. The reader counts such an error and goes on, so
    // the message gives a number of errors, unlike the fatal cases below.
    const std::string badColumns = fixtureFile("bad_columns.mps",
                                               "NAME X\nROWS\n N obj\n L c1\nCOLUMNS\n"
                                               " x obj 1 c1 zz\nRHS\n rhs c1 1\nENDATA\n");
    const std::string badRowsAndBounds = fixtureFile("bad_rows.mps",
                                                     "NAME X\nROWS\n N obj\n Q c1\n L c2\nCOLUMNS\n"
                                                     " x obj 1 c2 1\nRHS\nBOUNDS\n UP bnd y 4\nENDATA\n");
    const std::string noEnd = fixtureFile("no_end.mps", "NAME X\nROWS\n N obj\n L c1\nCOLUMNS\n x obj 1 c1 1\n");
    const std::string notMps = fixtureFile("not_mps.mps", "garbage\n");
    // Neither may hold the reader: a FIFO nobody writes to, a folder.
    std::filesystem::remove("unwritten.mps");
    // mkfifo fails on a name that exists, so a leftover from an earlier run is removed first.
    // Opening a FIFO for reading waits until somebody opens it for writing, which would hang the
    // test if the converter tried it.
    ASSERT_EQ(0, mkfifo("unwritten.mps", 0600));
    std::filesystem::create_directories("folder.mps");
    std::filesystem::remove("compressed_fifo.mps.gz");
    ASSERT_EQ(0, mkfifo("compressed_fifo.mps.gz", 0600));
    // The name compressed_fifo has no extension and no such file exists: the converter has to find
    // the .mps.gz variant and refuse it too. The message still names the file as it was given, not
    // the variant found.
    const Case cases[] = {
        {"missing", missing, "The MPS file " + missing + " cannot be opened"},
        {"one bad line", badColumns, "The MPS file bad_columns.mps has 1 error"},
        {"bad row type and unknown column", badRowsAndBounds, "The MPS file bad_rows.mps has 3 errors"},
        {"no ENDATA", noEnd, "The MPS file no_end.mps cannot be read: the MPS reader stopped at a fatal error"},
        {"not MPS", notMps, "The MPS file not_mps.mps cannot be read: the MPS reader stopped at a fatal error"},
        {"FIFO", "unwritten.mps", "The MPS file unwritten.mps is not a regular file"},
        {"folder", "folder.mps", "The MPS file folder.mps is not a regular file"},
        {"compressed variant a FIFO", "compressed_fifo", "The MPS file compressed_fifo is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Constructing the converter is enough to fail; createKyInstance is never reached.
        EXPECT_EQ(c.expected, failureText([&] { Kymps2kyil converter(c.file); }));
    }
}

// CoinMpsIO's own way in copies the name into a fixed buffer: names far
// beyond it are read (with ".mps" added as before) or reported missing.
TEST(Kymps2kyil, NamesOfAnyLengthAreTaken)
{
    TestFolder folder("mps");
    ASSERT_FALSE(folder.path().empty());
    const std::string deep = deepFolderIn(folder.path(), 424);
    std::filesystem::copy_file(sample("afiro.mps"), deep + "/afiro.mps");
    // The second name lacks its extension and must lead to the same file.
    for (const std::string& name : {deep + "/afiro.mps", deep + "/afiro"}) {
        SCOPED_TRACE(name.size());
        Kymps2kyil converter(name);
        converter.createKyInstance();
        EXPECT_EQ(32, converter.instance->getVariableNumber());
    }
    // The last part has 204 characters, below the usual limit of 255 for one name, so the file is
    // simply missing and the full path has to appear in the message uncut.
    const std::string missing = deep + "/" + std::string(200, 'm') + ".mps";
    EXPECT_EQ("The MPS file " + missing + " cannot be opened", failureText([&] { Kymps2kyil converter(missing); }));
}

// An MPS file is a text: the reader stops at its first NUL byte, wherever
// it stands (in the first block read or a later one), and names its offset.
TEST(Kymps2kyil, NulBytesAreRefusedWithTheirOffset)
{
    const std::string text = FileUtil::getFileAsString(sample("afiro.mps").c_str());
    // The offset of COLUMNS is also where the NUL goes in the second case, since everything before
    // it keeps its place.
    const std::size_t columns = text.find("COLUMNS");
    std::string comments;
    // Each line has 81 bytes, so the loop stops after 1235 lines with 100035 bytes. The NUL behind
    // them lies well past the start of the file.
    while (comments.size() < 100000)
        comments += "* " + std::string(78, 'c') + "\n";
    struct Case {
        const char* file;
        std::string content;
        std::size_t offset;
    };
    // The NUL is added as a character or by count, because a C string literal would end at it and
    // add nothing. With three at the end, the offset is that of the first, which is the length of
    // the text.
    const Case cases[] = {
        {"nul_first.mps", std::string(1, '\0') + text, 0},
        {"nul_in_columns.mps", text.substr(0, columns) + '\0' + text.substr(columns), columns},
        {"nul_at_end.mps", text + std::string(3, '\0'), text.size()},
        {"nul_after_comments.mps", comments + '\0' + text, comments.size()},
    };
    TestFolder folder("mps");
    ASSERT_FALSE(folder.path().empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = folder.path() + "/" + c.file;
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before the converter opens it. Binary mode keeps the offsets exact.
        std::ofstream(file, std::ios::binary) << c.content;
        EXPECT_EQ("The MPS file " + file + " cannot be read: it holds a NUL byte at offset " + std::to_string(c.offset),
                  failureText([&] { Kymps2kyil converter(file); }));
    }
}

// The start of a small model, seven lines long, in COLUMNS, and its RHS.
const std::string kHead =
    "NAME          T\nROWS\n N  OBJ\n G  R1\nCOLUMNS\n    X         R1        1.0\n    Y         R1        1.0\n";
const std::string kRhs = "RHS\n    RHS       R1        1.0\n";

// Each of these made CoinMpsIO crash, abort or ask for gigabytes; they are
// refused before the reader takes the line.
TEST(Kymps2kyil, CardsTheReaderCannotTakeAreRefusedWithTheirLine)
{
    struct Case {
        const char* name;
        std::string content;
        // The part of the message after the file name and "cannot be read: ", which the loop puts
        // in front.
        const char* expected;
    };
    // Sixteen characters up to and including the tab, 70 blanks and 3 digits and point make 89,
    // above the limit of 80.
    const std::string tabbed = " UP BND       X\t" + std::string(70, ' ') + "4.0\n";
    const Case cases[] = {
        {"nothing after a first ENDATA", "* comment\n# comment\nENDATA\n",
         "line 3 starts a section before the NAME line"},
        {"counts after a first ROWS", "ROWS\n2 3 4\n1 2\n3 4\n", "line 1 starts a section before the NAME line"},
        {"a first RHS card with more on it", "*\n*\nRHS1 ***\n", "line 3 starts a section before the NAME line"},
        {"a long last name at column 15", kHead + "    X         ABCDEFGHI\n" + kRhs + "ENDATA\n",
         "line 8 ends in a name of more than 8 characters at column 15 with no value after it"},
        {"the same cut by a control character", kHead + "    X         ABCDEFGHI\x01 1.0\n" + kRhs + "ENDATA\n",
         "line 8 ends in a name of more than 8 characters at column 15 with no value after it"},
        {"a marker inside the field at column 40",
         kHead + "    y         profit    -5             c1'MARKER'2\r\n" + kRhs + "ENDATA\n",
         "line 8 ends in a name of more than 8 characters at column 40 with no value after it"},
        {"a long last name at column 15 in RHS", kHead + "RHS\n    RHS       R1ABCDEFGH\nENDATA\n",
         "line 9 ends in a name of more than 8 characters at column 15 with no value after it"},
        {"a long last name at column 15 in BOUNDS without a type",
         kHead + kRhs + "BOUNDS\n    INT       20.ABCDEFGH\nENDATA\n",
         "line 11 ends in a name of more than 8 characters at column 15 with no value after it"},
        {"a bound with a value ending in a long name at column 15",
         kHead + kRhs + "BOUNDS\n UP BND       XBV******\nENDATA\n",
         "line 11 ends in a name of more than 8 characters at column 15 with no value after it"},
        {"a field longer than the reader's buffers", kHead + "    Z   " + std::string(160, 'z') + " 1.0\n" + kRhs + "ENDATA\n",
         "line 8 has a field of 160 characters or more"},
        {"a set marker in COLUMNS", kHead + "    S         'MARKER'                 'SOSORG'\n" + kRhs + "ENDATA\n",
         "line 8 marks a special ordered set in COLUMNS; such sets are read only from an SOS section"},
        {"a set marker after other fields", kHead + "    x5  (      'MARKER'                 'SOSEND'\n" + kRhs + "ENDATA\n",
         "line 8 marks a special ordered set in COLUMNS; such sets are read only from an SOS section"},
        {"a second COLUMNS section", kHead + "COLUMNS\n    Z         R1        1.0\n" + kRhs + "ENDATA\n",
         "line 8 starts a second COLUMNS section"},
        {"a long tabbed card in BOUNDS", kHead + kRhs + "BOUNDS\n" + tabbed + "ENDATA\n",
         "line 11 in BOUNDS holds a tab and is longer than 80 characters"},
        {"a second SOS section", kHead + kRhs + "SOS\n S1 SOS\n    X 1\nSOS\n S1 SOS\n    Y 1\nENDATA\n",
         "line 13 starts a second SOS section"},
        {"a set longer than the columns", kHead + kRhs + "SOS\n S1 SOS\n    X 1\n    Y 2\n    X 3\nENDATA\n",
         "line 14 puts more entries in a special ordered set than there are columns (2)"},
        {"more sets than columns", kHead + kRhs + "SOS\n S1 A\n    X 1\n S1 B\n    X 1\n S2 C\n    Y 1\nENDATA\n",
         "line 16 opens more special ordered sets than there are columns (2)"},
        {"a tabbed BOUNDS line cut short by a control character",
         kHead + kRhs + "BOUNDS\n UP BND       X         4.0\x11" + std::string(80, '\t') + ".\nENDATA\n",
         "line 11 in BOUNDS holds a tab and is longer than 80 characters"},
        {"a tabbed section card after BOUNDS", kHead + kRhs + "BOUNDS\nUAoo\to\t\to\nENDATA\n",
         "line 11 ends BOUNDS with a section card that holds a tab"},
        {"a set card of two pairs", kHead + kRhs + "SOS\n S1 SOS\n    X         OBJ       1    Y         2\n    X 3\nENDATA\n",
         "line 13 puts more entries in a special ordered set than there are columns (2)"},
    };
    TestFolder folder("mps");
    ASSERT_FALSE(folder.path().empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder.path() + "/refused.mps";
        // Every case reuses one file name, so the old content must be cut off. The stream closes
        // at the end of the statement, before the file is read.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        EXPECT_EQ("The MPS file " + file + " cannot be read: " + c.expected,
                  failureText([&] { Kymps2kyil converter(file); }));
    }
}

// Shapes next to the refused ones: a long name with its value, a tabbed
// bound of 80 characters, a set as long as the columns.
TEST(Kymps2kyil, CardsNextToTheRefusedShapesStillRead)
{
    // Each shape sits just inside its limit: the long row name at column 15 is followed by a
    // value, and the tabbed card has 16 characters up to the tab, 60 blanks and 4 more, exactly
    // 80. The set has two entries for two columns.
    const std::string file = fixtureFile("near_refused.mps",
                                         "NAME          T\nROWS\n N  OBJ\n G  LONGROWNAME1\nCOLUMNS\n"
                                         "    X         LONGROWNAME1  1.0\n    Y         OBJ       1.0\n"
                                         "RHS\n    RHS       LONGROWNAME1  1.0\nBOUNDS\n"
                                         " UP BND       X\t" + std::string(60, ' ') + " 4.0\n"
                                         "SOS\n S1 SOS\n    X         1\n    Y         2\nENDATA\n");
    Kymps2kyil converter(file);
    converter.createKyInstance();
    KyInstance* instance = converter.instance;
    EXPECT_EQ(2, instance->getVariableNumber());
    EXPECT_EQ("LONGROWNAME1", instance->getConstraintNames()[0]);
    // The value behind the tab has to arrive as the bound, not merely be let through.
    EXPECT_EQ(4.0, instance->getVariableUpperBounds()[0]);
}

// Every sample the library ships reads through our input as through the
// library's own, to the same counts.
TEST(Kymps2kyil, EverySampleReadsAsTheLibraryReadsIt)
{
    for (const auto& entry : std::filesystem::directory_iterator(KY_SAMPLE_DIR)) {
        if (entry.path().extension() != ".mps")
            continue;
        const std::string file = entry.path().string();
        SCOPED_TRACE(file);
        CoinMpsIO plain;
        // Keeps the library from printing messages for samples that it cannot read cleanly.
        plain.messageHandler()->setLogLevel(0);
        // The path already has its extension, so an empty one is passed.
        const int plainCode = plain.readMps(file.c_str(), "");
        // A sample that the library reports errors for must be refused by the converter as well.
        // There are no counts to compare then, so the loop moves on.
        if (plainCode != 0) {
            EXPECT_THROW(Kymps2kyil converter(file), ErrorClass);
            continue;
        }
        Kymps2kyil converter(file);
        converter.createKyInstance();
        EXPECT_EQ(plain.getNumCols(), converter.instance->getVariableNumber());
        EXPECT_EQ(plain.getNumRows(), converter.instance->getConstraintNumber());
        EXPECT_EQ(plain.getNumElements(), converter.instance->getLinearConstraintCoefficientNumber());
    }
}

// Under AddressSanitizer: the reader and matrix are released without an
// instance, and the lent arrays are not released twice with one.
TEST(Kymps2kyil, DestroysWithAndWithoutAnInstance)
{
    { Kymps2kyil unused(sample("afiro.mps")); }
    Kymps2kyil converter(sample("afiro.mps"));
    converter.createKyInstance();
    KyInstance* first = converter.instance;
    // A second call must keep the instance it has: a new one would leave first dangling or lost,
    // and the arrays lent to two owners.
    converter.createKyInstance();
    EXPECT_EQ(first, converter.instance);
}

}  // namespace
