// The KyiL reader as a whole: the line count carried from the bulk pass to
// the grammar pass, one document per reader, clean failures on every cut of
// a document, and sample models read back as CoinMpsIO reads them.
#include "KyiLReaderTestSupport.h"

#include "foundation/Kydtoa.h"
#include "instance/KyExpressionTree.h"
#include "instance/KynLNode.h"

#include <CoinMpsIO.hpp>
#include <CoinPackedMatrix.hpp>

#include <sstream>
#include <string>

using namespace kyiltest;

namespace {

// Every section of the language, over several lines.
const std::string kFullDocument = R"kyil(<?xml version="1.0" encoding="UTF-8"?>
<kyil xmlns="urn:ky">
<instanceHeader><name>full</name><source>tests</source></instanceHeader>
<instanceData>
<variables numberOfVariables="3"><var name="x" ub="4"/><var type="I" mult="2"/></variables>
<objectives numberOfObjectives="1"><obj maxOrMin="max" numberOfObjCoef="2">
<coef idx="0">1</coef><coef idx="2">-2.5</coef></obj></objectives>
<constraints numberOfConstraints="2"><con ub="10"/><con lb="1" ub="1"/></constraints>
<linearConstraintCoefficients numberOfValues="3">
<start><el>0</el><el mult="2" incr="1">1</el><el>3</el></start>
<rowIdx><el>0</el><el>1</el><el>0</el></rowIdx>
<value><el mult="2">1</el><el>2</el></value>
</linearConstraintCoefficients>
<quadraticCoefficients numberOfQuadraticTerms="1"><qTerm idx="-1" idxOne="0" idxTwo="1" coef="3"/>
</quadraticCoefficients>
<nonlinearExpressions numberOfNonlinearExpressions="1">
<nl idx="1"><times><variable idx="0"/><sum><number value="2"/><variable idx="2" coef="3"/></sum></times></nl>
</nonlinearExpressions>
<timeDomain><stages numberOfStages="1"><stage name="all"><variables numberOfVariables="3" startIdx="0"/>
<constraints startIdx="0" numberOfConstraints="2"/></stage></stages></timeDomain>
</instanceData>
</kyil>)kyil";

// One or two values stand for each section, so a section that is skipped or misread shows up here.
// Positions count entries after mult is expanded, not elements as written.
TEST(KyiLReaderFront, ReadsEverySection) {
    ReadDocument read(kFullDocument);
    // Stops the test here on a failed read, because the checks below go through the instance.
    ASSERT_NE(read.instance, nullptr);
    EXPECT_EQ(read.instance->instanceHeader->source, "tests");
    // The second var element has mult 2 and fills entries 1 and 2, so entry 2 exists only if the
    // copy was made and kept its type.
    EXPECT_EQ(read.data().variables->var[2]->type, 'I');
    // The position is that of the coef element, not its idx: the second element carries idx 2 and
    // the value -2.5.
    EXPECT_EQ(read.data().objectives->obj[0]->coef[1]->value, -2.5);
    EXPECT_EQ(read.data().constraints->con[1]->lb, 1);
    // The value list is written as 1 with mult 2, then 2, which expands to 1, 1, 2.
    EXPECT_EQ(read.data().linearConstraintCoefficients->value->el[2], 2);
    EXPECT_EQ(read.data().quadraticCoefficients->qTerm[0]->coef, 3);
    const double x[] = {2, 0, 1};
    // The tree is x0 * (2 + 3 * x2), so the point (2, 0, 1) gives 2 * (2 + 3) = 10.
    EXPECT_EQ(read.data().nonlinearExpressions->nl[0]->expressionTree->calculateFunction(x, true), 10);
    EXPECT_EQ(read.data().timeDomain->stages->stage[0]->variables->numberOfVariables, 3);
}

// Cutting after each character stops the reader inside tags, names, numbers, quotes and element
// content in turn. An empty message means that the shortened text was accepted.
TEST(KyiLReaderFront, EveryCutOfADocumentFailsCleanly) {
    // Starts with the empty text and stops one character short of the whole document, which is
    // valid. The longest cut lacks only the final > of the root end tag.
    for (std::size_t length = 0; length < kFullDocument.size(); ++length) {
        const std::string message = failureOf(kFullDocument.substr(0, length));
        EXPECT_FALSE(message.empty()) << "a cut after " << length << " characters was read";
    }
}

TEST(KyiLReaderFront, GrammarPassContinuesTheLineCount) {
    std::string text = "<kyil><instanceData><variables numberOfVariables=\"1\">";
    for (int line = 1; line < 40; ++line) text += "\n";
    // With no objectives or constraints declared, row 7 does not exist, which forces an error on
    // this line.
    text += "<var/></variables><quadraticCoefficients numberOfQuadraticTerms=\"1\"><qTerm idx=\"7\"/>";
    const std::string message = failureOf(text);
    EXPECT_EQ(lineOf(message), 40) << message;
}

// The first document is valid in one round and broken in the other, since a failed read must use
// up the reader just as a successful one does.
TEST(KyiLReaderFront, AReaderReadsOneDocument) {
    for (const char* first : {"<kyil><instanceData/></kyil>", "<kyil>"}) {
        SCOPED_TRACE(first);
        KyiLReader reader;
        // The outcome of the first read does not matter here, so its error is dropped.
        try {
            reader.readKyiL(first);
        } catch (const ErrorClass&) {
        }
        try {
            reader.readKyiL("<kyil><instanceData/></kyil>");
            // Reached only when the second call returns without throwing, even though its text is
            // valid by itself.
            ADD_FAILURE() << "a second document was read";
        } catch (const ErrorClass& error) {
            EXPECT_EQ(error.message, "KyiLReader reads one document; use a new reader for another");
        }
    }
}

// The model of an MPS file as a KyiL document, one el per entry.
std::string kyilOf(const CoinMpsIO& mps) {
    std::ostringstream out;
    const int n = mps.getNumCols();
    const int m = mps.getNumRows();
    out << "<kyil><instanceHeader><name>" << mps.getProblemName() << "</name></instanceHeader><instanceData>"
        << "<variables numberOfVariables=\"" << n << "\">";
    // The bounds are later compared with exact equality, so their text form must read back to the
    // same double.
    for (int j = 0; j < n; ++j)
        out << "<var name=\"" << mps.columnName(j) << "\" lb=\"" << ky_dtoa_format(mps.getColLower()[j])
            << "\" ub=\"" << ky_dtoa_format(mps.getColUpper()[j]) << "\" type=\"" << (mps.isInteger(j) ? 'I' : 'C')
            << "\"/>\n";
    out << "</variables><objectives><obj numberOfObjCoef=\"" << n << "\">";
    // Zero coefficients are written too. That keeps coef position j equal to column j, which the
    // comparison by position in the test below depends on.
    for (int j = 0; j < n; ++j) out << "<coef idx=\"" << j << "\">" << ky_dtoa_format(mps.getObjCoefficients()[j]) << "</coef>";
    out << "</obj></objectives><constraints numberOfConstraints=\"" << m << "\">";
    for (int i = 0; i < m; ++i)
        out << "<con lb=\"" << ky_dtoa_format(mps.getRowLower()[i]) << "\" ub=\"" << ky_dtoa_format(mps.getRowUpper()[i])
            << "\"/>\n";
    // Column order makes the indices row numbers, as rowIdx needs. Reading entries 0 to
    // getNumElements() - 1 in one run also requires that the columns are stored without gaps.
    const CoinPackedMatrix& matrix = *mps.getMatrixByCol();
    out << "</constraints><linearConstraintCoefficients numberOfValues=\"" << matrix.getNumElements() << "\"><start>";
    // There is one more start than there are columns; the last one marks the end of the last
    // column.
    for (int j = 0; j <= n; ++j) out << "<el>" << matrix.getVectorStarts()[j] << "</el>";
    out << "</start><rowIdx>";
    for (int k = 0; k < matrix.getNumElements(); ++k) out << "<el>" << matrix.getIndices()[k] << "</el>\n";
    out << "</rowIdx><value>";
    for (int k = 0; k < matrix.getNumElements(); ++k) out << "<el>" << ky_dtoa_format(matrix.getElements()[k]) << "</el>\n";
    out << "</value></linearConstraintCoefficients></instanceData></kyil>";
    return out.str();
}

TEST(KyiLReaderFront, SampleModelsReadBackAsCoinMpsIOReadsThem) {
    for (const char* model : {"afiro", "p0033", "exmip1"}) {
        SCOPED_TRACE(model);
        CoinMpsIO mps;
        mps.messageHandler()->setLogLevel(0);
        // readMps returns the number of errors, so 0 means the model was read in full.
        ASSERT_EQ(mps.readMps((std::string(KY_SAMPLE_DIR) + "/" + model + ".mps").c_str(), "mps"), 0);
        ReadDocument read(kyilOf(mps));
        ASSERT_NE(read.instance, nullptr);
        const InstanceData& data = read.data();
        // The counts are asserted before each loop because the loops index the arrays of both
        // sides by the same number.
        ASSERT_EQ(data.variables->numberOfVariables, mps.getNumCols());
        for (int j = 0; j < mps.getNumCols(); ++j) {
            EXPECT_EQ(data.variables->var[j]->name, mps.columnName(j));
            EXPECT_EQ(data.variables->var[j]->lb, mps.getColLower()[j]);
            EXPECT_EQ(data.variables->var[j]->ub, mps.getColUpper()[j]);
            EXPECT_EQ(data.variables->var[j]->type, mps.isInteger(j) ? 'I' : 'C');
            // Holds by position because kyilOf writes one coef per column, in column order.
            EXPECT_EQ(data.objectives->obj[0]->coef[j]->value, mps.getObjCoefficients()[j]);
        }
        ASSERT_EQ(data.constraints->numberOfConstraints, mps.getNumRows());
        for (int i = 0; i < mps.getNumRows(); ++i) {
            EXPECT_EQ(data.constraints->con[i]->lb, mps.getRowLower()[i]);
            EXPECT_EQ(data.constraints->con[i]->ub, mps.getRowUpper()[i]);
        }
        const CoinPackedMatrix& matrix = *mps.getMatrixByCol();
        const LinearConstraintCoefficients& read_matrix = *data.linearConstraintCoefficients;
        ASSERT_EQ(read_matrix.numberOfValues, matrix.getNumElements());
        // Runs to getNumCols() inclusive to check the closing start as well.
        for (int j = 0; j <= mps.getNumCols(); ++j) EXPECT_EQ(read_matrix.start->el[j], matrix.getVectorStarts()[j]);
        for (int k = 0; k < matrix.getNumElements(); ++k) {
            EXPECT_EQ(read_matrix.rowIdx->el[k], matrix.getIndices()[k]);
            EXPECT_EQ(read_matrix.value->el[k], matrix.getElements()[k]);
        }
    }
}

} // namespace
