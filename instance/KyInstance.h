#pragma once

#include "foundation/KyGeneral.h"
#include "instance/KyADFunction.h"
#include "instance/KySparseRows.h"

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

class KyExpressionTree;
class KynLNode;

template <class T>
bool instancePartsEqual(const T* a, const T* b);

// The data tree of an instance document. Plain classes with public members;
// a pointer member owns what it points to, and a count goes with an array of
// that many owned slots (a slot may be null while the instance is built).
// Copying is disabled throughout: a copy would release the same parts twice.
//
// IsEqual (tests only) compares two documents member by member down the
// tree, NaN equal to NaN, and writes "Start comparing in <class>" for every
// object it visits to standard output; the time domain and the derived views
// are not compared. The stored matrix compares as its arrays: index and value
// lists over numberOfValues entries, the start list over one entry per major
// line and one more, or over its known length when that is shorter (alone,
// over its known length). instancePartsEqual does the same for two pointers
// that may be null: both null are equal, one null is reported and differs.
//
// Rows: the objective in slot k of Objectives::obj is row -(k+1) (rows -1,
// -2, ...); the constraint in slot i is row i. QuadraticTerm::idx and
// Nl::idx are rows; ObjCoef::idx, idxOne, idxTwo and the stage variable
// indexes are variables 0 .. n-1.

class Variable {
public:
    double lb = 0.0;
    double ub = std::numeric_limits<double>::max();
    char type = 'C';    // C, B, I, D (semi-continuous), J (semi-integer), S
    std::string name;

    bool IsEqual(const Variable* that) const;
};

class Variables {
public:
    int numberOfVariables = 0;
    Variable** var = nullptr;

    Variables() = default;
    ~Variables();
    Variables(const Variables&) = delete;
    Variables& operator=(const Variables&) = delete;

    bool IsEqual(const Variables* that) const;
};

class ObjCoef {
public:
    int idx = -1;       // a variable
    double value = 0.0;

    bool IsEqual(const ObjCoef* that) const;
};

class Objective {
public:
    std::string name;
    std::string maxOrMin = "min";
    double constant = 0.0;
    double weight = std::numeric_limits<double>::quiet_NaN();
    int numberOfObjCoef = 0;
    ObjCoef** coef = nullptr;

    Objective() = default;
    ~Objective();
    Objective(const Objective&) = delete;
    Objective& operator=(const Objective&) = delete;

    bool IsEqual(const Objective* that) const;
};

class Objectives {
public:
    int numberOfObjectives = 0;
    Objective** obj = nullptr;

    Objectives() = default;
    ~Objectives();
    Objectives(const Objectives&) = delete;
    Objectives& operator=(const Objectives&) = delete;

    bool IsEqual(const Objectives* that) const;
};

class Constraint {
public:
    std::string name;
    double constant = 0.0;
    double lb = -std::numeric_limits<double>::max();
    double ub = std::numeric_limits<double>::max();

    bool IsEqual(const Constraint* that) const;
};

class Constraints {
public:
    int numberOfConstraints = 0;
    Constraint** con = nullptr;

    Constraints() = default;
    ~Constraints();
    Constraints(const Constraints&) = delete;
    Constraints& operator=(const Constraints&) = delete;

    bool IsEqual(const Constraints* that) const;
};

// The linear constraint matrix as stored. Column-major when rowIdx holds an
// array (start has numberOfVariables + 1 entries), row-major when colIdx
// does (numberOfConstraints + 1 entries); never both. Each list frees its
// array only while its ownsArrays is set.
class LinearConstraintCoefficients {
public:
    int numberOfValues = 0;
    IntVector* start = new IntVector();
    IntVector* rowIdx = new IntVector();
    IntVector* colIdx = new IntVector();
    DoubleVector* value = new DoubleVector();
    int numberOfStartEntries = 0;   // start entries stored by the KyiL reader or handed to the builder

    LinearConstraintCoefficients() = default;
    ~LinearConstraintCoefficients();
    LinearConstraintCoefficients(const LinearConstraintCoefficients&) = delete;
    LinearConstraintCoefficients& operator=(const LinearConstraintCoefficients&) = delete;

    // Entries the start array is known to hold: the list's numberOfEl when
    // set, else numberOfStartEntries; 0 when neither says.
    int knownStartLength() const;

    bool IsEqual(const LinearConstraintCoefficients* that) const;
};

// coef * x[idxOne] * x[idxTwo] in row idx.
class QuadraticTerm {
public:
    int idx = 0;
    int idxOne = -1;
    int idxTwo = -1;
    double coef = 0.0;

    bool IsEqual(const QuadraticTerm* that) const;
};

class QuadraticCoefficients {
public:
    int numberOfQuadraticTerms = 0;
    QuadraticTerm** qTerm = nullptr;

    QuadraticCoefficients() = default;
    ~QuadraticCoefficients();
    QuadraticCoefficients(const QuadraticCoefficients&) = delete;
    QuadraticCoefficients& operator=(const QuadraticCoefficients&) = delete;

    bool IsEqual(const QuadraticCoefficients* that) const;
};

// The nonlinear part of row idx. The tree is deleted with the Nl only while
// ownsTree is set; once the instance maps its trees it deletes them itself.
class Nl {
public:
    int idx = 0;
    bool ownsTree = true;
    KyExpressionTree* expressionTree = nullptr;

    Nl() = default;
    ~Nl();
    Nl(const Nl&) = delete;
    Nl& operator=(const Nl&) = delete;

    bool IsEqual(const Nl* that) const;
};

class NonlinearExpressions {
public:
    int numberOfNonlinearExpressions = 0;
    Nl** nl = nullptr;

    NonlinearExpressions() = default;
    ~NonlinearExpressions();
    NonlinearExpressions(const NonlinearExpressions&) = delete;
    NonlinearExpressions& operator=(const NonlinearExpressions&) = delete;

    bool IsEqual(const NonlinearExpressions* that) const;
};

class TimeDomainStageVar {
public:
    int idx = 0;
};

class TimeDomainStageCon {
public:
    int idx = 0;
};

class TimeDomainStageObj {
public:
    int idx = 0;    // an objective row: -1, -2, ...
};

// A stage set either lists its members (entries present) or, without
// entries, names the run of numberOf... indexes from startIdx: upwards for
// variables and constraints, downwards for objectives.
class TimeDomainStageVariables {
public:
    int numberOfVariables = 0;
    int startIdx = -1;
    TimeDomainStageVar** var = nullptr;

    TimeDomainStageVariables() = default;
    ~TimeDomainStageVariables();
    TimeDomainStageVariables(const TimeDomainStageVariables&) = delete;
    TimeDomainStageVariables& operator=(const TimeDomainStageVariables&) = delete;
};

class TimeDomainStageConstraints {
public:
    int numberOfConstraints = 0;
    int startIdx = -1;
    TimeDomainStageCon** con = nullptr;

    TimeDomainStageConstraints() = default;
    ~TimeDomainStageConstraints();
    TimeDomainStageConstraints(const TimeDomainStageConstraints&) = delete;
    TimeDomainStageConstraints& operator=(const TimeDomainStageConstraints&) = delete;
};

class TimeDomainStageObjectives {
public:
    int numberOfObjectives = 0;
    int startIdx = -1;
    TimeDomainStageObj** obj = nullptr;

    TimeDomainStageObjectives() = default;
    ~TimeDomainStageObjectives();
    TimeDomainStageObjectives(const TimeDomainStageObjectives&) = delete;
    TimeDomainStageObjectives& operator=(const TimeDomainStageObjectives&) = delete;
};

class TimeDomainStage {
public:
    std::string name;
    TimeDomainStageVariables* variables = nullptr;
    TimeDomainStageConstraints* constraints = nullptr;
    TimeDomainStageObjectives* objectives = nullptr;

    TimeDomainStage() = default;
    ~TimeDomainStage();
    TimeDomainStage(const TimeDomainStage&) = delete;
    TimeDomainStage& operator=(const TimeDomainStage&) = delete;
};

class TimeDomainStages {
public:
    int numberOfStages = 0;
    TimeDomainStage** stage = nullptr;

    TimeDomainStages() = default;
    ~TimeDomainStages();
    TimeDomainStages(const TimeDomainStages&) = delete;
    TimeDomainStages& operator=(const TimeDomainStages&) = delete;
};

class TimeDomainInterval {
public:
    double start = 0.0;
    double horizon = 0.0;
};

// At most one of stages and interval is set.
class TimeDomain {
public:
    TimeDomainStages* stages = nullptr;
    TimeDomainInterval* interval = nullptr;

    TimeDomain() = default;
    ~TimeDomain();
    TimeDomain(const TimeDomain&) = delete;
    TimeDomain& operator=(const TimeDomain&) = delete;
};

class InstanceData {
public:
    Variables* variables = new Variables();
    Objectives* objectives = new Objectives();
    Constraints* constraints = new Constraints();
    LinearConstraintCoefficients* linearConstraintCoefficients = new LinearConstraintCoefficients();
    QuadraticCoefficients* quadraticCoefficients = new QuadraticCoefficients();
    NonlinearExpressions* nonlinearExpressions = new NonlinearExpressions();
    TimeDomain* timeDomain = nullptr;

    InstanceData() = default;
    ~InstanceData();
    InstanceData(const InstanceData&) = delete;
    InstanceData& operator=(const InstanceData&) = delete;

    bool IsEqual(const InstanceData* that) const;
};

// One optimisation instance: the document (instanceHeader, instanceData) as
// its producer filled it, plus views derived from it on first request.
// Every view is owned by the instance, handed out as a borrowed pointer and
// never rebuilt, also when the data changes afterwards. Refused arguments
// give false; missing or inconsistent data throws ErrorClass.
class KyInstance {
public:
    GeneralFileHeader* instanceHeader = new GeneralFileHeader();
    InstanceData* instanceData = new InstanceData();

    std::string m_sCachedName;
    std::string m_sCachedSource;
    std::string m_sCachedDescription;

    bool m_bVariablesProcessed = false;
    int m_iNumberOfVariables = -1;
    int m_iNumberOfIntegerVariables = 0;
    int m_iNumberOfBinaryVariables = 0;
    int m_iNumberOfSemiContinuousVariables = 0;
    int m_iNumberOfSemiIntegerVariables = 0;
    int m_iNumberOfStringVariables = 0;

    int m_iNumberOfQuadraticRowIndexes = 0;
    bool m_bQuadraticRowIndexesBuilt = false;
    int* m_miQuadraticRowIndexes = nullptr;
    int m_iNumberOfNonlinearExpressionTreeIndexes = 0;
    bool m_bNonlinearExpressionTreeIndexesBuilt = false;
    int* m_miNonlinearExpressionTreeIndexes = nullptr;
    int m_iNumberOfNonlinearExpressionTreeModIndexes = 0;
    bool m_bNonlinearExpressionTreeModIndexesBuilt = false;
    int* m_miNonlinearExpressionTreeModIndexes = nullptr;

    std::string* m_msVariableName = nullptr;
    char* m_mcVariableType = nullptr;
    double* m_mdVariableLb = nullptr;
    double* m_mdVariableUb = nullptr;

    bool m_bObjectivesProcessed = false;
    int m_iNumberOfObjectives = -1;
    int m_iNumberOfNonlinearObjectives = 0;
    std::string* m_msObjectiveName = nullptr;
    std::string* m_msObjectiveMaxOrMin = nullptr;
    int* m_miObjectiveNumberOfObjCoef = nullptr;
    double* m_mdObjectiveConstant = nullptr;
    double* m_mdObjectiveWeight = nullptr;
    SparseVector** m_mObjectiveCoefficients = nullptr;
    bool m_bDenseObjectiveCoefficientsBuilt = false;
    double** m_mmdDenseObjectiveCoefficients = nullptr;

    bool m_bConstraintsProcessed = false;
    int m_iNumberOfConstraints = -1;
    int m_iNumberOfNonlinearConstraints = 0;
    std::string* m_msConstraintName = nullptr;
    double* m_mdConstraintLb = nullptr;
    double* m_mdConstraintUb = nullptr;
    double* m_mdConstraintConstant = nullptr;
    char* m_mcConstraintType = nullptr;

    bool m_bLinearCoefficientsProcessed = false;
    int m_iNumberOfLinearCoefficients = -1;
    bool m_bColumnMajor = true;
    bool m_bAlgDiffInitialized = false;
    SparseMatrix* m_coefficientsInColumnMajor = nullptr;
    SparseMatrix* m_coefficientsInRowMajor = nullptr;

    bool m_bQuadraticTermsBuilt = false;
    int m_iNumberOfQuadraticTerms = -1;

    double* m_mdConstraintValues = nullptr;
    double* m_mdObjectiveValues = nullptr;

    int m_iJacobianValueCount = 0;
    int* m_miJacobianStarts = nullptr;
    int* m_miJacobianIndexes = nullptr;
    double* m_mdJacobianValues = nullptr;
    int* m_miJacobianConstantCounts = nullptr;
    SparseJacobianMatrix* m_jacobianPattern = nullptr;   // lends the arrays above

    int m_iHighestTaylorOrder = -1;
    QuadraticTerms* m_quadraticTerms = nullptr;
    bool m_bQuadraticTermsInTrees = false;
    int m_iNumberOfNonlinearVariables = 0;
    int m_iNumberOfNonlinearExpressions = -1;

    bool m_bTreeMapBuilt = false;
    bool m_bTreeModMapRequested = false;
    std::map<int, KyExpressionTree*> m_mapNonlinearExpressionTrees;
    std::map<int, int> m_mapRangePosition;
    KyExpressionTree* m_lagrangianTree = nullptr;
    bool m_bLagrangianTreeBuilt = false;
    SparseHessianMatrix* m_lagrangianHessianPattern = nullptr;
    bool m_bLagrangianHessianPatternBuilt = false;
    std::map<int, int> m_mapNonlinearVariablePosition;
    int* m_miNonlinearVariableIndexes = nullptr;
    bool m_bNonlinearVariableMapBuilt = false;
    std::map<int, KyExpressionTree*> m_mapNonlinearExpressionTreesMod;

    bool m_bADFunctionMade = false;
    bool m_bMustRetape = false;
    bool m_bTreeModMapBuilt = false;
    bool m_bNonlinearStructuresInitialized = false;
    bool m_bJacobianPatternBuilt = false;
    int m_iHighestOrderEvaluated = -1;
    double** m_mmdObjectiveGradients = nullptr;

    std::vector<double> m_vdADPoint;
    std::vector<double> m_vdZeroOrderResults;
    std::vector<double> m_vdFirstOrderResults;
    std::vector<double> m_vdSecondOrderResults;
    std::vector<double> m_vdWeights;
    std::vector<double> m_vdDomainUnitVector;
    std::vector<double> m_vdRangeUnitVector;
    std::vector<double> m_vdSweepSeeds;   // directions or weightings of one set of sweeps

    int m_iNumberOfStageListRows = -1;
    std::string* m_msStageName = nullptr;
    int* m_miStageNumberOfVariables = nullptr;
    int** m_mmiStageVariables = nullptr;
    int* m_miStageNumberOfConstraints = nullptr;
    int** m_mmiStageConstraints = nullptr;
    int* m_miStageNumberOfObjectives = nullptr;
    int** m_mmiStageObjectives = nullptr;

    KyADFunction* m_adFunction = nullptr;   // meaningful only while m_bADFunctionMade
    bool m_bValuesFromTrees = false;        // order-0 values from the trees

    // Derived from the recording for the sweeps (KyInstanceAD.cpp): the
    // union Hessian structure by domain position (upper triangle, sorted
    // rows) with its column colours; per range position its row and, for
    // constraint rows, the domain positions of the row's tree; the colours
    // of the first-order sweeps; which objective gradients were computed at
    // the current point.
    KySparseRows m_hessianPositionPattern;
    KySymmetricColoring m_hessianColoring;
    bool m_bADCompressionBuilt = false;
    std::vector<int> m_viRangeRows;
    KySparseRows m_constraintRowPositions;
    KyColumnColoring m_jacobianColoring;
    bool m_bJacobianByReverse = false; // the colours are of rows, else of domain positions
    std::vector<bool> m_vbJacobianLongRows; // forward colours only: rows taken by a reverse sweep each
    std::vector<bool> m_vbObjectiveGradientAtPoint;

    // The point of the last request at a new point, by the trees or by the
    // AD road (one value per variable), and which of its results are
    // stored: the value of each objective and constraint, and whether the
    // AD sweeps are at it. Any request at a new point takes the point and
    // drops every stored result; a request without one computes what is
    // missing at the point taken.
    std::vector<double> m_vdPoint;
    bool m_bPointTaken = false;
    bool m_bADPointTaken = false;
    std::vector<bool> m_vbObjectiveValueAtPoint;
    std::vector<bool> m_vbConstraintValueAtPoint;

    KyInstance();
    // Writes trace lines on standard output when expression trees were mapped.
    ~KyInstance();
    KyInstance(const KyInstance&) = delete;
    KyInstance& operator=(const KyInstance&) = delete;

    // ---- Building. None of these touches a view built before.

    bool setInstanceName(const std::string& name);
    bool setInstanceSource(const std::string& source);
    bool setInstanceDescription(const std::string& description);

    // n slots, all empty; false for n < 0.
    bool setVariableNumber(int n);
    bool setObjectiveNumber(int n);
    bool setConstraintNumber(int n);

    // A type letter other than B, C, D, I, J, S is stored as C.
    bool addVariable(int index, const std::string& name, double lb, double ub, char type);
    bool addConstraint(int index, const std::string& name, double lb, double ub, double constant);
    // index is the objective's row (-1, -2, ...); maxOrMin must be "max" or
    // "min". The coefficients are copied; null means none.
    bool addObjective(int index, const std::string& name, const std::string& maxOrMin,
                      double constant, double weight, const SparseVector* coefficients);

    // Whole lists: number must equal the count already set (else ErrorClass);
    // each array may be null, leaving that field at its default.
    bool setVariables(int number, const std::string* names, const double* lbs,
                      const double* ubs, const char* types);
    bool setConstraints(int number, const std::string* names, const double* lbs,
                        const double* ubs, const double* constants);
    bool setObjectives(int number, const std::string* names, const std::string* maxOrMins,
                       const double* constants, const double* weights,
                       SparseVector* const* coefficients);

    // Each array comes with its first and last positions (inclusive). An array
    // whose first position is 0 is adopted: it belongs to the instance's list
    // from then on (a lender clears the list's ownsArrays before deleting the
    // instance); otherwise the range is copied. The start range's length is
    // kept as numberOfStartEntries.
    bool setLinearConstraintCoefficients(int numberOfValues, bool isColumnMajor,
                                         double* values, int valuesBegin, int valuesEnd,
                                         int* indexes, int indexesBegin, int indexesEnd,
                                         int* starts, int startsBegin, int startsEnd);
    // Replaces the quadratic terms by entries begin .. end of the arrays.
    bool setQuadraticTerms(int number, const int* rowIndexes, const int* varOneIndexes,
                           const int* varTwoIndexes, const double* coefficients,
                           int begin, int end);

    // ---- Views: counts, cached on first success.

    int getVariableNumber();
    int getObjectiveNumber();
    int getConstraintNumber();
    int getNumberOfQuadraticTerms();
    int getNumberOfNonlinearExpressions();
    // 0 (not cached) while there are no variables or no constraints.
    int getLinearConstraintCoefficientNumber();

    // Header copies; refreshed from the header while the copy is empty.
    std::string getInstanceName();
    std::string getInstanceSource();
    std::string getInstanceDescription();

    // Variables: one entry per variable, null without variables.
    bool processVariables();
    std::string* getVariableNames();
    char* getVariableTypes();
    double* getVariableLowerBounds();
    double* getVariableUpperBounds();
    int getNumberOfIntegerVariables();
    int getNumberOfBinaryVariables();
    int getNumberOfSemiContinuousVariables();
    int getNumberOfSemiIntegerVariables();
    int getNumberOfStringVariables();

    // Objectives: one entry per objective, entry 0 is row -1.
    bool processObjectives();
    std::string* getObjectiveNames();
    std::string* getObjectiveMaxOrMins();
    int* getObjectiveCoefficientNumbers();
    double* getObjectiveConstants();
    double* getObjectiveWeights();
    SparseVector** getObjectiveCoefficients();

    // Constraints. Type letters: U free, E equality, L upper bound only,
    // G lower bound only, R range.
    bool processConstraints();
    std::string* getConstraintNames();
    char* getConstraintTypes();
    double* getConstraintLowerBounds();
    double* getConstraintUpperBounds();

    // The stored matrix as a view sharing the document's arrays; the other
    // major is transposed once on first request and owned by the instance.
    bool processLinearConstraintCoefficients();
    bool getLinearConstraintCoefficientMajor();   // true: column-major
    SparseMatrix* getLinearConstraintCoefficientsInColumnMajor();
    SparseMatrix* getLinearConstraintCoefficientsInRowMajor();

    // Frees the stored coefficients of the linear constraints and of the
    // objectives, with their views, once a solver holds its own copy of
    // them: the counts stay, and the matrix, objective coefficient and dense
    // objective getters return null from then on. Bounds, types, names,
    // senses and constants are kept.
    void releaseLinearCoefficients();

    QuadraticTerms* getQuadraticTerms();
    // objectives x variables; row 0 is objective -1. Entries of one variable
    // add up, as they do where the objective is evaluated with its trees.
    double** getDenseObjectiveCoefficients();
    bool initObjGradients();

    // ---- Expression-tree maps (KyInstanceTreeMaps.cpp).
    //
    // The tree map gathers the nl entries by row (several entries of a row
    // joined under plus nodes). The working map starts as a copy of it (the
    // same tree objects) and also takes the quadratic terms, as products of
    // two variables, and the linear terms that the Jacobian structure folds
    // in. Once mapped, the trees belong to the instance: the destructor
    // deletes those of the working map when it exists, else those of the
    // tree map. Returned maps are copies; trees, arrays and node lists stay
    // the instance's.

    std::map<int, KyExpressionTree*> getAllNonlinearExpressionTrees();
    void duplicateExpressionTreesMap();
    KyExpressionTree* getNonlinearExpressionTree(int rowIdx);   // null without a tree
    int getNumberOfNonlinearObjectives();
    int getNumberOfNonlinearConstraints();
    int* getNonlinearExpressionTreeIndexes();                   // rows, ascending
    int getNumberOfNonlinearExpressionTreeIndexes();
    std::vector<KynLNode*> getNonlinearExpressionTreeInPrefix(int rowIdx);
    std::vector<KynLNode*> getNonlinearExpressionTreeInPostfix(int rowIdx);
    int* getQuadraticRowIndexes();                              // null without terms
    int getNumberOfQuadraticRowIndexes();
    bool addQTermsToExressionTree();
    // The one-time set-up of views, both maps, quadratic terms folded in,
    // nonlinear-variable map and the function-value arrays (NaN).
    bool initializeNonLinearStructures();
    // Variable index -> position, by ascending index over the working map.
    std::map<int, int> getAllNonlinearVariablesIndexMap();
    std::map<int, KyExpressionTree*> getAllNonlinearExpressionTreesMod();
    KyExpressionTree* getNonlinearExpressionTreeMod(int rowIdx);
    int* getNonlinearExpressionTreeModIndexes();
    int getNumberOfNonlinearExpressionTreeModIndexes();
    std::vector<KynLNode*> getNonlinearExpressionTreeModInPrefix(int rowIdx);
    std::vector<KynLNode*> getNonlinearExpressionTreeModInPostfix(int rowIdx);
    // Replaces (and releases) the nonlinear expressions by n products
    // coef[i] * x[varOneIdx[i]] * x[varTwoIdx[i]] of rows rowIdx[i].
    bool setQuadraticTermsInNonlinearExpressions(int n, const int* rowIdx, const int* varOneIdx,
                                                 const int* varTwoIdx, const double* coef);

    // ---- Jacobian structure (KyInstanceJacobian.cpp).
    //
    // Each row lists first its linear-only entries (constant derivative, the
    // coefficient stored at once), then the variables of its tree in
    // ascending index. A linear coefficient of a variable that the row's
    // tree holds is folded into the tree as plus(root, coef * x). Example:
    // row 0 = 3 x0 + 2 x4 + x4 x7 gives starts 0 3, constantCounts 1,
    // indexes 0 4 7, values 3 0 0, and the tree x4 x7 + 2 x4.
    // The returned view lends the instance's arrays; callers free nothing.
    SparseJacobianMatrix* getJacobianSparsityPattern();
    bool getSparseJacobianFromColumnMajor();
    bool getSparseJacobianFromRowMajor();

    // ---- Evaluation set-up and function values from the trees
    // (KyInstanceTreeValues.cpp). x holds one value per variable; with
    // newPoint false the values stored at the last point are returned.
    bool initForAlgDiff();
    double calculateFunctionValue(int idx, double* x, bool newPoint);
    double* calculateAllObjectiveFunctionValues(double* x, bool newPoint);
    double* calculateAllConstraintFunctionValues(double* x, bool newPoint);

    // ---- Texts (KyInstanceInfix.cpp, KyInstancePrint.cpp).
    // The row's tree as fully parenthesised infix text, variables as x_<idx>.
    std::string getNonlinearExpressionTreeInInfix(int rowIdx);
    // One row as a line of terms and bounds; the whole model.
    std::string printModel(int rowIdx);
    std::string printModel();
    // The same text, handed to write piece by piece (a row or a variable each).
    void printModel(const std::function<void(const std::string&)>& write);

    // ---- Lagrangian (KyInstanceLagrangian.cpp): sum over the working
    // map's rows of multiplier(row) * the row's tree, the multipliers being
    // variables n + r for constraint r and n + m - r - 1 for objective r.
    // The tree owns only the nodes made for it.
    KyExpressionTree* getLagrangianExpTree();

    // ---- Time domain: stages or an interval.

    // "stages", "interval" or "none".
    bool setTimeDomain(const std::string& format);
    bool setTimeDomainInterval(double start, double horizon);
    // number new stages named names[i] (empty when names is null), each
    // holding every objective.
    bool setTimeDomainStages(int number, const std::string* names);
    // Stage i gets the run of count[i] members from startIdx[i].
    bool setTimeDomainStageVariablesOrdered(int numberOfStages, const int* numberOfVariables,
                                            const int* startIdx);
    bool setTimeDomainStageConstraintsOrdered(int numberOfStages, const int* numberOfConstraints,
                                              const int* startIdx);
    bool setTimeDomainStageObjectivesOrdered(int numberOfStages, const int* numberOfObjectives,
                                             const int* startIdx);
    // Stage i gets the first count[i] indexes of row i. Variables and
    // constraints must form a partition, every objective must be in a stage.
    bool setTimeDomainStageVariablesUnordered(int numberOfStages, const int* numberOfVariables,
                                              const int* const* varIndexes);
    bool setTimeDomainStageConstraintsUnordered(int numberOfStages, const int* numberOfConstraints,
                                                const int* const* conIndexes);
    bool setTimeDomainStageObjectivesUnordered(int numberOfStages, const int* numberOfObjectives,
                                               const int* const* objIndexes);

    std::string getTimeDomainFormat();        // "interval", "stages" or ""
    int getTimeDomainStageNumber();           // 1 without a stage list
    double getTimeDomainIntervalStart();
    double getTimeDomainIntervalHorizon();
    // One entry (row) per stage, rebuilt from the data at each call and kept
    // until the next call of the same getter; null without stages.
    std::string* getTimeDomainStageNames();
    int* getTimeDomainStageNumberOfVariables();
    int* getTimeDomainStageNumberOfConstraints();
    int* getTimeDomainStageNumberOfObjectives();
    int** getTimeDomainStageVarList();
    int** getTimeDomainStageConList();
    int** getTimeDomainStageObjList();

    bool IsEqual(const KyInstance* that) const;

    // ---- Automatic differentiation (KyInstanceAD.cpp). The working map's
    // trees are recorded once as one function: domain position k is the
    // k-th nonlinear variable by ascending index, range position k the k-th
    // row of the working map (objectives first, -2 before -1). Multipliers
    // come one per objective and one per constraint; fewer are refused.

    bool createKyADFun(std::vector<double> point);
    // Order 0: the range values at taylor; order 1: their derivatives along
    // taylor. Order p needs the Taylor coefficients of order p - 1.
    std::vector<double> forwardAD(int p, std::vector<double> taylor);
    // Order 1: n partials of the weighted range; order 2: 2n values, first-
    // and second-order part of each domain position.
    std::vector<double> reverseAD(int p, std::vector<double> weights);
    bool getZeroOrderResults(double* x, const std::vector<double>* objMultipliers,
                             const std::vector<double>* conMultipliers);
    bool getFirstOrderResults(double* x, const std::vector<double>* objMultipliers,
                              const std::vector<double>* conMultipliers);
    bool getSecondOrderResults(double* x, const std::vector<double>* objMultipliers,
                               const std::vector<double>* conMultipliers);
    // Computes what the order asks for and the current point lacks.
    bool getIterateResults(double* x, const std::vector<double>* objMultipliers,
                           const std::vector<double>* conMultipliers, bool newPoint, int highestOrder);
    // Upper triangle, rows ascending then columns; null without nonlinear variables.
    SparseHessianMatrix* getLagrangianHessianSparsityPattern();
    // The Lagrangian Hessian's structure by domain position, from the trees of
    // the working map (see KyHessianStructure.h); returns its entry count.
    int getADSparsityHessian();

    // ---- Evaluation at a point (KyInstanceEvaluation.cpp). With newPoint
    // false an operation returns what was computed at the current point
    // whenever that suffices.

    double* calculateAllObjectiveFunctionValues(double* x, const std::vector<double>* objMultipliers,
                                                const std::vector<double>* conMultipliers, bool newPoint,
                                                int highestOrder);
    double* calculateAllConstraintFunctionValues(double* x, const std::vector<double>* objMultipliers,
                                                 const std::vector<double>* conMultipliers, bool newPoint,
                                                 int highestOrder);
    // objIdx is an objective row (-1, -2, ...); one value per variable.
    double* calculateObjectiveFunctionGradient(double* x, int objIdx, bool newPoint);
    double* calculateObjectiveFunctionGradient(double* x, const std::vector<double>* objMultipliers,
                                               const std::vector<double>* conMultipliers, int objIdx,
                                               bool newPoint, int highestOrder);
    double** calculateAllObjectiveFunctionGradients(double* x, const std::vector<double>* objMultipliers,
                                                    const std::vector<double>* conMultipliers, bool newPoint,
                                                    int highestOrder);
    // A new vector holding row idx of the Jacobian; the caller deletes it.
    SparseVector* calculateConstraintFunctionGradient(double* x, int idx, bool newPoint);
    SparseVector* calculateConstraintFunctionGradient(double* x, const std::vector<double>* objMultipliers,
                                                      const std::vector<double>* conMultipliers, int idx,
                                                      bool newPoint, int highestOrder);
    SparseJacobianMatrix* calculateAllConstraintFunctionGradients(double* x, const std::vector<double>* objMultipliers,
                                                                  const std::vector<double>* conMultipliers,
                                                                  bool newPoint, int highestOrder);
    // The Hessian structure holding the Hessian of row idx's tree.
    SparseHessianMatrix* calculateHessian(double* x, int idx, bool newPoint);
    SparseHessianMatrix* calculateLagrangianHessian(double* x, const std::vector<double>* objMultipliers,
                                                    const std::vector<double>* conMultipliers, bool newPoint,
                                                    int highestOrder);
    // The Lagrangian Hessian for new multipliers at the point taken (x is
    // taken when no point is): the values and first-order results already
    // there stay and are not computed again.
    SparseHessianMatrix* recalculateLagrangianHessian(double* x, const std::vector<double>* objMultipliers,
                                                      const std::vector<double>* conMultipliers);

private:
    // Deletes the Lagrangian tree with the nodes made for it, leaving the
    // row expressions under it to the working map.
    void releaseLagrangianTree();

    // Helpers of the two files above.
    void takePoint(double* x);
    // The point taken, after taking x when newPoint is set or no point is.
    double* evaluationPoint(double* x, bool newPoint);
    void markValuesAtPoint();
    void takeADPoint();
    void buildADCompression();
    void rowColorGradients();
    void objectiveGradientAt(int k, int rangePosition);
    double* objectiveGradient(double* x, int objIdx, bool newPoint);
    void checkMultipliers(const std::vector<double>* objMultipliers, const std::vector<double>* conMultipliers);
    SparseVector* constraintGradient(int idx, bool evaluate, double* x, const std::vector<double>* objMultipliers,
                                     const std::vector<double>* conMultipliers, bool newPoint, int highestOrder);
};
