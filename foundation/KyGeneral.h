#pragma once

#include <string>

// Plain containers shared by the instance, option and result models, and the
// general-language records. Public members; a holder with ownsArrays set
// releases its arrays (allocated with new[]) in its destructor, one with
// ownsArrays cleared lends arrays that belong to someone else. Copying is
// disabled: a copy would release the same arrays twice.
//
// IsEqual compares content (doubles: NaN equals NaN, 0 equals -0); a null
// argument is an absent element and differs from any present one. setRandom
// fills a fresh object with test data drawn from KyRand (foundation/KyRandom.h).

class IntVector {
public:
    bool ownsArrays;
    int numberOfEl;
    int* el;

    IntVector();
    // n elements, contents unset.
    explicit IntVector(int n);
    ~IntVector();
    IntVector(const IntVector&) = delete;
    IntVector& operator=(const IntVector&) = delete;

    int getNumberOfEl() const;
    // Element j; j outside 0 .. numberOfEl - 1 throws ErrorClass.
    int getEl(int j) const;
    // Copies the numberOfEl elements into elements.
    bool getEl(int* elements) const;
    // The list becomes a copy of the n given values.
    bool setIntVector(const int* values, int n);
    // Appends one value.
    bool extendIntVector(int value);

    bool IsEqual(const IntVector* that) const;
    // Up to 4 values from iMin .. iMax (iMin alone when iMax < iMin). When
    // not conformant, numberOfEl and the number of values are drawn apart;
    // the array always holds numberOfEl values (0 past the drawn ones).
    bool setRandom(double density, bool conformant, int iMin, int iMax);
};

class DoubleVector {
public:
    bool ownsArrays;
    int numberOfEl;
    double* el;

    DoubleVector();
    ~DoubleVector();
    DoubleVector(const DoubleVector&) = delete;
    DoubleVector& operator=(const DoubleVector&) = delete;

    bool IsEqual(const DoubleVector* that) const;
};

class SparseVector {
public:
    bool ownsArrays;
    int count;
    int* indexes;
    double* values;

    SparseVector();
    // n entries, contents unset.
    explicit SparseVector(int n);
    ~SparseVector();
    SparseVector(const SparseVector&) = delete;
    SparseVector& operator=(const SparseVector&) = delete;
};

// Compressed sparse matrix. Example, the 2 x 3 matrix
//     [ 0 6 8 ]
//     [ 5 7 0 ]
// column-major: starts 0 1 3 4, indexes 1 0 1 0, values 5 6 7 8;
// row-major:    starts 0 2 4,   indexes 1 2 0 1, values 6 8 5 7.
// startCount is the number of major lines plus one; starts[startCount - 1]
// is the number of entries.
class SparseMatrix {
public:
    bool ownsArrays;
    bool columnMajor;
    int startCount;
    int valueCount;
    int* starts;
    int* indexes;
    double* values;

    SparseMatrix();
    SparseMatrix(bool isColumnMajor, int startSize, int valueSize);
    ~SparseMatrix();
    SparseMatrix(const SparseMatrix&) = delete;
    SparseMatrix& operator=(const SparseMatrix&) = delete;

    // Prints nothing; returns true.
    bool display(int figure);
};

// Constraint Jacobian by row. constantCounts[i] is how many of row i's
// leading entries have a constant derivative; they come first in the row.
class SparseJacobianMatrix {
public:
    bool ownsArrays;
    int startCount;
    int valueCount;
    int* starts;
    int* constantCounts;
    int* indexes;
    double* values;

    SparseJacobianMatrix();
    SparseJacobianMatrix(int startSize, int valueSize);
    ~SparseJacobianMatrix();
    SparseJacobianMatrix(const SparseJacobianMatrix&) = delete;
    SparseJacobianMatrix& operator=(const SparseJacobianMatrix&) = delete;
};

// Lagrangian Hessian entries one by one: rowIndexes[k], columnIndexes[k],
// values[k].
class SparseHessianMatrix {
public:
    bool ownsArrays;
    int valueCount;
    int* rowIndexes;
    int* columnIndexes;
    double* values;

    SparseHessianMatrix();
    ~SparseHessianMatrix();
    SparseHessianMatrix(const SparseHessianMatrix&) = delete;
    SparseHessianMatrix& operator=(const SparseHessianMatrix&) = delete;
};

// Quadratic terms as parallel arrays (row, first and second variable,
// coefficient); the holder knows their length. The arrays are always owned.
class QuadraticTerms {
public:
    int* qTermIdx;
    int* qTermIdxOne;
    int* qTermIdxTwo;
    double* qTermCoef;

    QuadraticTerms();
    ~QuadraticTerms();
    QuadraticTerms(const QuadraticTerms&) = delete;
    QuadraticTerms& operator=(const QuadraticTerms&) = delete;
};

class GeneralFileHeader {
public:
    std::string name;
    std::string source;
    std::string description;
    std::string fileCreator;
    std::string licence;

    GeneralFileHeader();
    ~GeneralFileHeader();

    bool setHeader(std::string name, std::string source, std::string description,
                   std::string fileCreator, std::string licence);

    bool IsEqual(const GeneralFileHeader* that) const;
    bool setRandom(double density, bool conformant);
};

// Index lists by basis status. Status codes: 1 basic, 2 atLower, 3 atUpper,
// 4 isFree, 5 superbasic, 6 unknown; any other code throws ErrorClass.
// A null list is absent. The lists own their arrays.
class BasisStatus {
public:
    IntVector* basic;
    IntVector* atLower;
    IntVector* atUpper;
    IntVector* isFree;
    IntVector* superbasic;
    IntVector* unknown;

    BasisStatus();
    ~BasisStatus();
    BasisStatus(const BasisStatus&) = delete;
    BasisStatus& operator=(const BasisStatus&) = delete;

    // The status's list (created when absent) becomes a copy of n indexes.
    bool setIntVector(int status, const int* indexes, int n);
    // Appends idx to the status's list (created when absent).
    bool addIdx(int status, int idx);
    // Copies the list into indexes; false (indexes untouched) when absent.
    bool getIntVector(int status, int* indexes) const;
    // Element j of the list; an absent list or j out of range throws.
    int getEl(int status, int j) const;
    // numberOfEl of the list, -1 when absent.
    int getNumberOfEl(int status) const;

    bool IsEqual(const BasisStatus* that) const;
    bool setRandom(double density, bool conformant, int iMin, int iMax);
};

// An enumerated value of an other result or option and the indexes that take
// it (numberOfEl and el of the IntVector base).
class OtherOptionEnumeration : public IntVector {
public:
    std::string value;
    std::string description;

    OtherOptionEnumeration();
    // n indexes, contents unset.
    explicit OtherOptionEnumeration(int n);
    ~OtherOptionEnumeration();

    std::string getValue() const;
    std::string getDescription() const;
    bool setOtherOptionEnumeration(std::string value, std::string description,
                                   const int* indexes, int n);

    bool IsEqual(const OtherOptionEnumeration* that) const;
    bool setRandom(double density, bool conformant, int iMin, int iMax);
};

class TimeSpan {
public:
    std::string unit;
    double value;

    TimeSpan();
    ~TimeSpan();

    bool IsEqual(const TimeSpan* that) const;
    bool setRandom(double density, bool conformant);
};

class CPUNumber {
public:
    std::string description;
    int value;

    CPUNumber();
    ~CPUNumber();

    bool IsEqual(const CPUNumber* that) const;
    bool setRandom(double density, bool conformant);
};

class CPUSpeed {
public:
    std::string unit;
    std::string description;
    double value;

    CPUSpeed();
    ~CPUSpeed();

    bool IsEqual(const CPUSpeed* that) const;
    bool setRandom(double density, bool conformant);
};

class StorageCapacity {
public:
    std::string unit;
    std::string description;
    double value;

    StorageCapacity();
    ~StorageCapacity();

    bool IsEqual(const StorageCapacity* that) const;
    bool setRandom(double density, bool conformant);
};

class IndexValuePair {
public:
    int idx = 0;
    double value = 0.0;
};
