#pragma once

#include <memory>
#include <string>

class KyInstance;

// Reads a text AMPL nl file with the AMPL Solver Library and builds an
// instance from it: variables in the library's order with types, bounds
// and names, objectives (row -1, -2, ...), constraints, the linear part as
// a column-major matrix and every nonlinear part as an expression tree.
// Progress lines and the whole model (its KyiL text and algebraic print)
// go to standard output.
//
// The library never ends the process and never loads code: the header and
// the body are checked before the library sees them (nesting deeper than
// it recurses, function calls, number fields that are NaN or infinite are
// refused with their line), a file that is not a regular file, cannot be
// opened, read or that lacks a segment its header promises throws
// ErrorClass naming the file, and a file that declares imported functions
// is refused. Logical
// constraints, complementarity conditions and operators the instance has
// no node for are refused too, never dropped.
//
// The instance owns copies of everything it holds: the library's model is
// freed as soon as the instance is built.
class Kynl2kyil {
public:
    // Null until createKyInstance; owned by the converter.
    KyInstance* instance;

    // Reads the file; ".nl" is tried appended first, then the name itself
    // when it ends in ".nl".
    explicit Kynl2kyil(std::string nlFileName);
    ~Kynl2kyil();
    Kynl2kyil(const Kynl2kyil&) = delete;
    Kynl2kyil& operator=(const Kynl2kyil&) = delete;

    // Builds the instance and returns true; a second call keeps the
    // instance of the first. An expression the instance cannot hold throws
    // ErrorClass; the part built so far stays with the converter.
    bool createKyInstance();

private:
    class NlReading;   // the library's side, kept out of this header
    std::unique_ptr<NlReading> reading_;
};
