#pragma once

#include <memory>
#include <string>

class MpsReader;
class CoinPackedMatrix;
class KyInstance;

// Reads an MPS file with CoinUtils' MPS reader and builds an instance from
// it. The converter owns the instance; the instance owns the arrays of its
// linear coefficients, the reader's column-ordered matrix copied once.
//
// The instance has one objective, row -1, to be minimised with weight 1 and
// a dense coefficient list; its constant is the negative of CoinMpsIO's
// objective offset (the file's right-hand side on the objective row), as
// the Osi solvers take it.
class Kymps2kyil {
public:
    // Null until createKyInstance; owned by the converter, valid until the
    // converter is destroyed.
    KyInstance* instance;

    // Reads the file (CoinMpsIO's rules for the name apply: ".mps" is
    // added when the name has no extension, compressed variants are
    // tried; a name of any length is taken). A file that cannot be opened,
    // one that holds a NUL byte, and one for which the reader reports
    // errors throw ErrorClass naming the file.
    explicit Kymps2kyil(std::string mpsFileName);
    ~Kymps2kyil();
    Kymps2kyil(const Kymps2kyil&) = delete;
    Kymps2kyil& operator=(const Kymps2kyil&) = delete;

    // Builds the instance from what was read and lets the reader's data go;
    // a second call keeps the instance of the first. Returns true.
    bool createKyInstance();

private:
    std::unique_ptr<MpsReader> mpsReader;
    // The reader's column-ordered matrix without gaps, until the instance
    // takes the arrays over.
    int columnCount = 0;
    int elementCount = 0;
    std::unique_ptr<int[]> columnStarts;
    std::unique_ptr<int[]> rowIndexes;
    std::unique_ptr<double[]> elements;

    void copyColumns(const CoinPackedMatrix& matrix);
};
