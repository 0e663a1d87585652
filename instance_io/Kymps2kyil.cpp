/*
 * Converts an MPS file into an instance in two stages. The constructor opens and reads the file,
 * throws on a failure it detects, and copies the matrix into arrays of its own. createKyInstance
 * then takes names, bounds and objective from the reader, hands the arrays to the instance and
 * drops the reader. The instance remains the converter's and is deleted with it.
 */
#include "instance_io/Kymps2kyil.h"

#include <algorithm>
#include <memory>
#include <type_traits>

#include <coin/CoinPackedMatrix.hpp>

#include "foundation/KyErrorClass.h"
#include "foundation/KyGeneral.h"
#include "instance/KyInstance.h"
#include "instance_io/KyMpsInput.h"

// The instance adopts the matrix's start array as its int list.
static_assert(std::is_same<CoinBigIndex, int>::value, "CoinBigIndex must be int");

namespace {

// readMps returns -1 for a file it cannot open, other negative values and
// values from this one up for a fatal error, and otherwise the number of
// errors it passed over.
const int kFatalReadError = 100000;

// A return code of 3 gives "has 3 errors". Code 0 also gets here when the reader delivered no
// matrix, and takes the last text.
std::string readFailure(const std::string& name, int returnCode)
{
    const std::string file = "The MPS file " + name;
    if (returnCode == -1) return file + " cannot be opened";
    if (returnCode > 0 && returnCode < kFatalReadError)
        return file + " has " + std::to_string(returnCode) + (returnCode == 1 ? " error" : " errors");
    return file + " cannot be read: the MPS reader stopped at a fatal error";
}

}  // namespace

Kymps2kyil::Kymps2kyil(std::string mpsFileName) : instance(nullptr), mpsReader(new MpsReader())
{
    const std::string path = mpsFileToOpen(mpsFileName);
    std::unique_ptr<CoinFileInput> source = path.empty() ? nullptr : openMpsFile(path);
    if (!source) throw ErrorClass(readFailure(mpsFileName, -1));
    auto input = std::make_unique<MpsFileInput>(std::move(source), *mpsReader->messageHandler());
    // The reader takes the input over, so this reference is the way back to its fault text. It
    // relies on the reader keeping the input alive after readFrom returns.
    const MpsFileInput& checked = *input;
    const int returnCode = mpsReader->readFrom(std::move(input), path);
    // Tested before the return code, so that the more exact message wins when both report a
    // failure.
    if (!checked.fault().empty()) throw ErrorClass("The MPS file " + mpsFileName + " " + checked.fault());
    const CoinPackedMatrix* matrix = mpsReader->getMatrixByCol();
    if (returnCode != 0 || !matrix) throw ErrorClass(readFailure(mpsFileName, returnCode));
    copyColumns(*matrix);
    // The matrix pointer must not be used from here on; copyColumns has taken what is needed.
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
    // The source columns may have gaps between them. Starts 0 and 5 with lengths 2 and 3 become
    // columnStarts 0, 2, 5 with the five entries side by side.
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
    // Needed for more than speed: the first call drops the reader and gives the arrays away, so
    // there is nothing left to build from.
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

    // Each column gets an entry, zeros included, so position j and index j are the same.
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
        // Released just when the call reported success, since otherwise both the instance and the
        // converter would free the arrays. If it fails or there are no entries, the converter
        // still owns them.
        elements.release();
        rowIndexes.release();
        columnStarts.release();
    }
    // The instance holds all it needs of what the reader read.
    mpsReader.reset();
    return true;
}
