/*
 * Builds, fills and releases the array holders of the header, and gives access by status code to
 * six optional index lists. Constructors either allocate the arrays at once or leave the pointers
 * null; destructors go through releaseArray, which obeys ownsArrays. The operations of IntVector
 * that replace its array build the new one first and release the old one after, so the vector then
 * owns what it holds even if it had borrowed before. BasisStatus checks a status code, then maps
 * it to one member list, which the writing methods create on demand and the reading methods may
 * find null.
 */
#include "foundation/KyGeneral.h"

#include <algorithm>
#include <utility>

#include "foundation/KyErrorClass.h"

namespace {

// Releases an array when its holder owns it and clears the pointer.
template <typename T>
void releaseArray(T*& array, bool owned)
{
    // delete[] of a null pointer does nothing, so holders that never got an array pass through
    // here too. A borrowed array stays with its owner and is merely forgotten.
    if (owned) delete[] array;
    array = nullptr;
}

}  // namespace

IntVector::IntVector() : ownsArrays(true), numberOfEl(0), el(nullptr) {}

// With n = 0 the pointer is still non-null, since new int[0] returns a valid pointer to no
// elements; a negative n throws std::bad_array_new_length.
IntVector::IntVector(int n) : ownsArrays(true), numberOfEl(n), el(new int[n]) {}

IntVector::~IntVector()
{
    releaseArray(el, ownsArrays);
}

int IntVector::getNumberOfEl() const
{
    return numberOfEl;
}

int IntVector::getEl(int j) const
{
    // numberOfEl and el are public and can be set apart from each other, so a positive count does
    // not prove that there is an array.
    if (j < 0 || j >= numberOfEl || !el)
        throw ErrorClass("Attempting to access undefined memory in IntVector::getEl(j)");
    return el[j];
}

bool IntVector::getEl(int* elements) const
{
    // The caller provides room for numberOfEl ints; a count of 0 writes nothing, even when el is
    // null.
    std::copy(el, el + numberOfEl, elements);
    return true;
}

bool IntVector::setIntVector(const int* values, int n)
{
    // The copy is complete before the old array goes, so values may point into el itself, and a
    // failed allocation leaves the vector as it was.
    int* copy = new int[n];
    std::copy(values, values + n, copy);
    releaseArray(el, ownsArrays);
    el = copy;
    numberOfEl = n;
    ownsArrays = true;
    return true;
}

bool IntVector::extendIntVector(int value)
{
    // A null el counts as empty whatever numberOfEl says. Example: el = {4, 7} and value 9 give a
    // new array of 3, with the old two copied and 9 at index 2. The array grows by exactly one
    // slot, so each append copies the whole list; setIntVector takes many values in one step.
    const int oldCount = el ? numberOfEl : 0;
    int* grown = new int[oldCount + 1];
    std::copy(el, el + oldCount, grown);
    grown[oldCount] = value;
    releaseArray(el, ownsArrays);
    el = grown;
    numberOfEl = oldCount + 1;
    ownsArrays = true;
    return true;
}

DoubleVector::DoubleVector() : ownsArrays(true), numberOfEl(0), el(nullptr) {}

DoubleVector::~DoubleVector()
{
    releaseArray(el, ownsArrays);
}

SparseVector::SparseVector() : ownsArrays(true), count(0), indexes(nullptr), values(nullptr) {}

SparseVector::SparseVector(int n) : ownsArrays(true), count(n), indexes(new int[n]), values(new double[n]) {}

SparseVector::~SparseVector()
{
    releaseArray(indexes, ownsArrays);
    releaseArray(values, ownsArrays);
}

SparseMatrix::SparseMatrix()
    : ownsArrays(true), columnMajor(true), startCount(0), valueCount(0),
      starts(nullptr), indexes(nullptr), values(nullptr)
{
}

// The arrays are sized but not initialized; the caller fills them. The column-major example in the
// header, with 3 columns and 4 entries, takes startSize 4 and valueSize 4.
SparseMatrix::SparseMatrix(bool isColumnMajor, int startSize, int valueSize)
    : ownsArrays(true), columnMajor(isColumnMajor), startCount(startSize), valueCount(valueSize),
      starts(new int[startSize]), indexes(new int[valueSize]), values(new double[valueSize])
{
}

SparseMatrix::~SparseMatrix()
{
    releaseArray(starts, ownsArrays);
    releaseArray(indexes, ownsArrays);
    releaseArray(values, ownsArrays);
}

bool SparseMatrix::display(int)
{
    return true;
}

SparseJacobianMatrix::SparseJacobianMatrix()
    : ownsArrays(true), startCount(0), valueCount(0), starts(nullptr), constantCounts(nullptr),
      indexes(nullptr), values(nullptr)
{
}

// constantCounts gets the same length as starts, and none of the four arrays is initialized here.
SparseJacobianMatrix::SparseJacobianMatrix(int startSize, int valueSize)
    : ownsArrays(true), startCount(startSize), valueCount(valueSize), starts(new int[startSize]),
      constantCounts(new int[startSize]), indexes(new int[valueSize]), values(new double[valueSize])
{
}

SparseJacobianMatrix::~SparseJacobianMatrix()
{
    releaseArray(starts, ownsArrays);
    releaseArray(constantCounts, ownsArrays);
    releaseArray(indexes, ownsArrays);
    releaseArray(values, ownsArrays);
}

SparseHessianMatrix::SparseHessianMatrix()
    : ownsArrays(true), valueCount(0), rowIndexes(nullptr), columnIndexes(nullptr), values(nullptr)
{
}

SparseHessianMatrix::~SparseHessianMatrix()
{
    releaseArray(rowIndexes, ownsArrays);
    releaseArray(columnIndexes, ownsArrays);
    releaseArray(values, ownsArrays);
}

QuadraticTerms::QuadraticTerms()
    : qTermIdx(nullptr), qTermIdxOne(nullptr), qTermIdxTwo(nullptr), qTermCoef(nullptr)
{
}

QuadraticTerms::~QuadraticTerms()
{
    // There is no ownsArrays flag in this type, hence the fixed true: arrays put into these
    // members must come from new[] and belong to this object alone.
    releaseArray(qTermIdx, true);
    releaseArray(qTermIdxOne, true);
    releaseArray(qTermIdxTwo, true);
    releaseArray(qTermCoef, true);
}

GeneralFileHeader::GeneralFileHeader() = default;

GeneralFileHeader::~GeneralFileHeader() = default;

bool GeneralFileHeader::setHeader(std::string name_, std::string source_, std::string description_,
                                  std::string fileCreator_, std::string licence_)
{
    // The strings arrive by value and are moved on, so a caller that passes temporaries pays for
    // no second copy.
    name = std::move(name_);
    source = std::move(source_);
    description = std::move(description_);
    fileCreator = std::move(fileCreator_);
    licence = std::move(licence_);
    return true;
}

namespace {

// Indexed by status code minus 1, so the order must follow the cases of listOf.
const char* const kStatusNames[] = {"basic", "atLower", "atUpper", "isFree", "superbasic", "unknown"};

// The member that holds the list of a valid status code.
template <typename Status>
auto& listOf(Status& bs, int status)
{
    // The auto& return yields a reference to the pointer member itself, const when bs is const, so
    // presentListOf can store a new list through it. Code 6 lands in the default branch, as would
    // an invalid code, which is why callers run requireStatusCode first.
    switch (status) {
    case 1: return bs.basic;
    case 2: return bs.atLower;
    case 3: return bs.atUpper;
    case 4: return bs.isFree;
    case 5: return bs.superbasic;
    default: return bs.unknown;
    }
}

// Accepts 1 to 6; the name of the calling routine goes into the message.
void requireStatusCode(int status, const char* routine)
{
    if (status < 1 || status > 6)
        throw ErrorClass(std::string("Unknown basis status encountered in ") + routine);
}

// `list` is a reference to the member, so a list made here stays in bs and is deleted by its
// destructor.
IntVector& presentListOf(BasisStatus& bs, int status)
{
    IntVector*& list = listOf(bs, status);
    if (!list) list = new IntVector();
    return *list;
}

}  // namespace

BasisStatus::BasisStatus()
    : basic(nullptr), atLower(nullptr), atUpper(nullptr), isFree(nullptr), superbasic(nullptr),
      unknown(nullptr)
{
}

BasisStatus::~BasisStatus()
{
    // Deleting an absent (null) list does nothing. A list placed in a member by hand must come
    // from new and be held by one member only.
    for (IntVector* list : {basic, atLower, atUpper, isFree, superbasic, unknown}) delete list;
}

bool BasisStatus::setIntVector(int status, const int* indexes, int n)
{
    requireStatusCode(status, "BasisStatus::setIntVector");
    // With n = 0 the list becomes present but empty, so getNumberOfEl then gives 0 and not -1.
    return presentListOf(*this, status).setIntVector(indexes, n);
}

bool BasisStatus::addIdx(int status, int idx)
{
    requireStatusCode(status, "BasisStatus::addIdx");
    // idx is not looked up first, neither in this list nor in the other five, so duplicates are
    // kept.
    return presentListOf(*this, status).extendIntVector(idx);
}

bool BasisStatus::getIntVector(int status, int* indexes) const
{
    requireStatusCode(status, "BasisStatus::getIntVector");
    const IntVector* list = listOf(*this, status);
    // The caller needs room for getNumberOfEl(status) ints. A present but empty list gives true
    // with nothing written.
    return list && list->getEl(indexes);
}

int BasisStatus::getEl(int status, int j) const
{
    requireStatusCode(status, "BasisStatus::getEl");
    const IntVector* list = listOf(*this, status);
    if (!list)
        throw ErrorClass(std::string("\"") + kStatusNames[status - 1] +
                         "\" index array never defined in routine BasisStatus::getEl()");
    // The range test here lets the message name the list: for status 2, j equal to numberOfEl
    // throws with "atLower" in the text.
    if (j < 0 || j >= list->numberOfEl)
        throw ErrorClass(std::string("Index out of range for the \"") + kStatusNames[status - 1] +
                         "\" index array in routine BasisStatus::getEl()");
    return list->el[j];
}

int BasisStatus::getNumberOfEl(int status) const
{
    requireStatusCode(status, "getBasisStatusNumberOfEl");
    const IntVector* list = listOf(*this, status);
    return list ? list->numberOfEl : -1;
}

OtherOptionEnumeration::OtherOptionEnumeration() = default;

OtherOptionEnumeration::OtherOptionEnumeration(int n) : IntVector(n) {}

OtherOptionEnumeration::~OtherOptionEnumeration() = default;

std::string OtherOptionEnumeration::getValue() const
{
    return value;
}

std::string OtherOptionEnumeration::getDescription() const
{
    return description;
}

bool OtherOptionEnumeration::setOtherOptionEnumeration(std::string value_, std::string description_,
                                                       const int* indexes, int n)
{
    value = std::move(value_);
    description = std::move(description_);
    // The base class copies the indexes, so the caller keeps its own array.
    return setIntVector(indexes, n);
}

// The measures with a unit start at 0 in second, hertz or byte; that unit stands when only the
// value is set afterwards.
TimeSpan::TimeSpan() : unit("second"), value(0.0) {}

TimeSpan::~TimeSpan() = default;

CPUNumber::CPUNumber() : value(0) {}

CPUNumber::~CPUNumber() = default;

CPUSpeed::CPUSpeed() : unit("hertz"), value(0.0) {}

CPUSpeed::~CPUSpeed() = default;

StorageCapacity::StorageCapacity() : unit("byte"), value(0.0) {}

StorageCapacity::~StorageCapacity() = default;
