#include "instance_io/Kymps2kyil.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

#include <coin/CoinError.hpp>
#include <coin/CoinFileIO.hpp>
#include <coin/CoinMpsIO.hpp>
#include <coin/CoinPackedMatrix.hpp>

#include "foundation/KyErrorClass.h"
#include "foundation/KyGeneral.h"
#include "instance/KyInstance.h"

// The instance adopts the matrix's start array as its int list.
static_assert(std::is_same<CoinBigIndex, int>::value, "CoinBigIndex must be int");

namespace {

// readMps returns -1 for a file it cannot open, other negative values and
// values from this one up for a fatal error, and otherwise the number of
// errors it passed over.
const int kFatalReadError = 100000;

std::string readFailure(const std::string& name, int returnCode)
{
    const std::string file = "The MPS file " + name;
    if (returnCode == -1) return file + " cannot be opened";
    if (returnCode > 0 && returnCode < kFatalReadError)
        return file + " has " + std::to_string(returnCode) + (returnCode == 1 ? " error" : " errors");
    return file + " cannot be read: the MPS reader stopped at a fatal error";
}

// CoinMpsIO copies the NAME card into a buffer of 160 characters without a
// bound: a longer card is refused before it reads the file. The card is the
// first line that is neither empty nor a comment; the file is read through
// the same decompression CoinMpsIO uses. A file that does not open is left
// to CoinMpsIO to report.
const std::size_t kLongestNameCard = 160;

void refuseLongNameCard(const std::string& name)
{
    std::unique_ptr<CoinFileInput> input;
    try {
        input.reset(CoinFileInput::create(name));
    } catch (const CoinError&) {
        return;
    }
    char line[kLongestNameCard + 2];
    while (input->gets(line, sizeof line) != nullptr) {
        const std::size_t length = std::strlen(line);
        const bool whole = length > 0 && line[length - 1] == '\n';
        if (line[0] == '*' || line[0] == '\n' || (line[0] == '\r' && line[1] == '\n')) {
            // A comment may be longer than the buffer: pass its rest.
            while (!whole && input->gets(line, sizeof line) != nullptr && line[std::strlen(line) - 1] != '\n') {
            }
            continue;
        }
        if (!whole && length > kLongestNameCard && std::strncmp(line, "NAME", 4) == 0)
            throw ErrorClass("The MPS file " + name + " cannot be read: its NAME line is longer than " +
                             std::to_string(kLongestNameCard) + " characters");
        return;
    }
}

}  // namespace

Kymps2kyil::Kymps2kyil(std::string mpsFileName) : instance(nullptr), mpsReader(new CoinMpsIO())
{
    refuseLongNameCard(mpsFileName);
    const int returnCode = mpsReader->readMps(mpsFileName.c_str(), "mps");
    const CoinPackedMatrix* matrix = mpsReader->getMatrixByCol();
    if (returnCode != 0 || !matrix) throw ErrorClass(readFailure(mpsFileName, returnCode));
    copyColumns(*matrix);
    mpsReader->releaseMatrixInformation();
}

Kymps2kyil::~Kymps2kyil()
{
    delete instance;
    instance = nullptr;
}

// The instance takes the arrays as one gap-free run of entries.
void Kymps2kyil::copyColumns(const CoinPackedMatrix& matrix)
{
    columnCount = matrix.getMajorDim();
    elementCount = matrix.getNumElements();
    columnStarts.reset(new int[columnCount + 1]);
    rowIndexes.reset(new int[elementCount]);
    elements.reset(new double[elementCount]);
    const CoinBigIndex* starts = matrix.getVectorStarts();
    const int* lengths = matrix.getVectorLengths();
    int kept = 0;
    for (int j = 0; j < columnCount; ++j) {
        columnStarts[j] = kept;
        std::copy(matrix.getIndices() + starts[j], matrix.getIndices() + starts[j] + lengths[j], &rowIndexes[kept]);
        std::copy(matrix.getElements() + starts[j], matrix.getElements() + starts[j] + lengths[j], &elements[kept]);
        kept += lengths[j];
    }
    columnStarts[columnCount] = kept;
}

bool Kymps2kyil::createKyInstance()
{
    if (instance) return true;
    const CoinMpsIO& mps = *mpsReader;
    const int n = mps.getNumCols();
    const int m = mps.getNumRows();
    instance = new KyInstance();
    instance->setInstanceName(mps.getProblemName());

    instance->setVariableNumber(n);
    for (int j = 0; j < n; ++j)
        instance->addVariable(j, mps.columnName(j), mps.getColLower()[j], mps.getColUpper()[j],
                              mps.isInteger(j) ? 'I' : 'C');

    SparseVector objective(n);
    for (int j = 0; j < n; ++j) {
        objective.indexes[j] = j;
        objective.values[j] = mps.getObjCoefficients()[j];
    }
    instance->setObjectiveNumber(1);
    instance->addObjective(-1, mps.getObjectiveName(), "min", -mps.objectiveOffset(), 1.0, &objective);

    instance->setConstraintNumber(m);
    for (int i = 0; i < m; ++i)
        instance->addConstraint(i, mps.rowName(i), mps.getRowLower()[i], mps.getRowUpper()[i], 0.0);

    // Handed over, not copied: all begin positions 0 make the instance adopt
    // the arrays.
    if (elementCount > 0 &&
        instance->setLinearConstraintCoefficients(elementCount, true, elements.get(), 0, elementCount - 1,
                                                  rowIndexes.get(), 0, elementCount - 1, columnStarts.get(), 0,
                                                  columnCount)) {
        elements.release();
        rowIndexes.release();
        columnStarts.release();
    }
    // The instance holds all it needs of what the reader read.
    mpsReader.reset();
    return true;
}
