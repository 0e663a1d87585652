#pragma once

#include <string>

// The ten header lines of a text AMPL nl file, as the nl library reads
// them. Fields a line leaves out are 0 (equations and nonlinearInBoth:
// -1, unknown).
struct NlHeader {
    int variables = 0, constraints = 0, objectives = 0, ranges = 0, equations = -1, logicalConstraints = 0;
    int nonlinearConstraints = 0, nonlinearObjectives = 0, complementarities = 0;
    int nonlinearNetworkConstraints = 0, linearNetworkConstraints = 0;
    int nonlinearInConstraints = 0, nonlinearInObjectives = 0, nonlinearInBoth = 0;
    int networkVariables = 0, importedFunctions = 0, arithmetic = 0;
    int binaryVariables = 0, integerVariables = 0, integerNonlinearInBoth = 0, integerNonlinearInConstraints = 0, integerNonlinearInObjectives = 0;
    int jacobianNonzeros = 0, gradientNonzeros = 0;
    int maxRowNameLength = 0, maxColNameLength = 0;
    long long headerBytes = 0;   // the ten lines with their line ends
    int definedInBoth = 0, definedInConstraints = 0, definedInObjectives = 0, definedOnceInConstraints = 0, definedOnceInObjectives = 0;
};

// The file the nl library opens for a name: the name with ".nl" appended,
// else the name itself when it ends in ".nl"; "" when neither opens.
std::string nlFileToOpen(const std::string& name);

// Reads and checks the header of the nl file at path, the way the nl
// library parses it. Everything on which that library would end the
// process (a file cut inside its header, a line with too few numbers, bad
// counts, an unknown arithmetic) is refused here with ErrorClass naming the
// file, as are counts that a file of this length cannot back (so nothing
// is allocated for them) and content an instance cannot hold: logical
// constraints, complementarity conditions and imported functions (named in
// the text; they are never loaded).
NlHeader readNlHeader(const std::string& path, const std::string& fileName);

// Checks, before the library reads the body, what it stores into arrays
// sized by the header without checking it itself: the one column-count
// segment (k) against the Jacobian nonzeros, the Jacobian entries (J)
// column by column against those counts, the variables named by gradient
// entries (G) and by linear terms of defined variables (V), and the kind
// of each definition against the row its V line names. Expressions are
// read as the library reads them (see scanNlExpression), and number fields
// that are NaN, or infinite where no infinity means "no bound", are
// refused with their line. Throws ErrorClass naming the file; returns the
// number of expression nodes and definition terms the file holds.
long long checkNlSegments(const std::string& path, const NlHeader& header, const std::string& fileName);
