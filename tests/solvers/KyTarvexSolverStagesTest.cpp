// The adapter's stages: refusals and their error documents, the options
// reaching the solvers, and the life of an adapter.

#include "KySolverTestSupport.h"

#include "foundation/KyErrorClass.h"
#include "instance/KyInstance.h"
#include "instance_io/KyiLReader.h"
#include "instance_io/Kymps2kyil.h"
#include "solvers/KyOsiDylpSolverInterface.h"
#include "solvers/KyOsiVolSolverInterface.h"
#include "solvers/KyTarvexSolver.h"

#include <CoinError.hpp>
#include <OsiClpSolverInterface.hpp>
#include <OsiSymSolverInterface.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace {

using kytest::kGeneral;
using kytest::KyilChoices;
using kytest::kSolution;
using kytest::kVariables;
using kytest::KyrlDocument;
using kytest::initialValues;
using kytest::kyol;
using kytest::solverOption;
using kytest::solverOptions;

// Four variables of the given types and bounds [2, 10], [-5, -1], [-3, 4],
// [0, 5]; one row x0 + x1 + x2 + x3 <= 20; min x0 + x1 + x2 + x3 + 7.5.
std::string fourVariables(const std::string& types = "CCCC", const std::string& sense = "min",
                          const std::string& extra = "")
{
    // types holds one letter per variable and must have four of them; extra goes in after the
    // linear coefficients. With min, each variable sits at its lower bound: 2 - 5 - 3 + 0 + 7.5 =
    // 1.5, and the row sum -6 stays well under 20.
    const double lower[] = {2, -5, -3, 0};
    const double upper[] = {10, -1, 4, 5};
    std::string variables;
    for (int j = 0; j < 4; ++j)
        variables += "<var type=\"" + types.substr(j, 1) + "\" lb=\"" + ky_dtoa_format(lower[j]) +
                     "\" ub=\"" + ky_dtoa_format(upper[j]) + "\"/>\n";
    // One row over four columns: the starts 0 to 4 give each column one entry, and mult 4 stands
    // for the row index 0 and the value 1 four times over.
    return "<kyil><instanceHeader><name>four</name></instanceHeader><instanceData>\n"
           "<variables numberOfVariables=\"4\">\n" +
           variables +
           "</variables>\n"
           "<objectives numberOfObjectives=\"1\"><obj maxOrMin=\"" +
           sense +
           "\" constant=\"7.5\" numberOfObjCoef=\"4\">"
           "<coef idx=\"0\">1</coef><coef idx=\"1\">1</coef><coef idx=\"2\">1</coef>"
           "<coef idx=\"3\">1</coef></obj></objectives>\n"
           "<constraints numberOfConstraints=\"1\"><con ub=\"20\"/></constraints>\n"
           "<linearConstraintCoefficients numberOfValues=\"4\">"
           "<start><el>0</el><el>1</el><el>2</el><el>3</el><el>4</el></start>"
           "<rowIdx><el mult=\"4\">0</el></rowIdx><value><el mult=\"4\">1</el></value>"
           "</linearConstraintCoefficients>\n" +
           extra + "</instanceData></kyil>\n";
}

// The same with the first variable's upper bound infinite.
std::string withInfiniteBound()
{
    std::string kyil = fourVariables();
    // The text ub="10" is seven characters long and occurs once, for x0. If that bound changes in
    // fourVariables, find returns npos and replace throws std::out_of_range.
    return kyil.replace(kyil.find("ub=\"10\""), 7, "ub=\"INF\"");
}

// One continuous variable in [0, 1], no rows, and optionally no objective.
std::string oneVariable(const std::string& type, bool withObjective)
{
    // The type is the caller's, so the same model serves refusals ("S", or "I" without an
    // objective) and, with "C", a model that clp loads. It has no instance header and no
    // constraints element.
    return "<kyil><instanceData><variables numberOfVariables=\"1\"><var type=\"" + type +
           "\" ub=\"1\"/></variables>" +
           (withObjective ? "<objectives><obj numberOfObjCoef=\"1\"><coef idx=\"0\">1</coef></obj>"
                            "</objectives>"
                          : "") +
           "</instanceData></kyil>";
}

// Listed in calling order; the refusal test moves through these to record how far an adapter came.
enum class Stage { build, options, solve };

struct RefusalCase {
    const char* name;
    std::string kyil;
    std::string solver;
    std::string kyol;
    // The stage that must throw; the earlier ones must return normally.
    Stage failing;
    std::string message;
};

TEST(TarvexSolver, RefusalsGiveErrorDocumentsWithTheirTexts)
{
    // The model is fourVariables plus a single quadratic term, and the plain form loads elsewhere
    // in these tests, so the refusal rests on that term. The nonlinear model below is built the
    // same way.
    const std::string quadratic = fourVariables(
        "CCCC", "min",
        "<quadraticCoefficients numberOfQuadraticTerms=\"1\"><qTerm idx=\"-1\" idxOne=\"0\" "
        "idxTwo=\"1\" coef=\"2\"/></quadraticCoefficients>\n");
    const std::string nonlinear = fourVariables(
        "CCCC", "min",
        "<nonlinearExpressions numberOfNonlinearExpressions=\"1\"><nl idx=\"0\"><exp><variable "
        "idx=\"0\"/></exp></nl></nonlinearExpressions>\n");
    // x1 alone is of type I; one integer variable is enough for clp, vol and dylp to refuse the
    // model.
    const std::string integer = fourVariables("CICC");
    // clp accepts this model in LoadsARowMajorMatrixAndAnEmptyOne, so the glpk and cplex cases
    // fail on the solver name.
    const std::string unboundedBox = oneVariable("C", true);
    // The initial values fail on index 4, one past the last variable, and on 6, above x3's upper
    // bound 5; the entry for x0 in the same list is valid. The vol case gets through build and
    // options, since the infinite bound is refused in initialSolve. Errors raised in a solver
    // interface come out as "Tarvex Solver Error:" with the method and class named.
    const RefusalCase cases[] = {
        {"no instance", "", "clp", "", Stage::build, "there is no instance"},
        {"quadratic", quadratic, "cbc", "", Stage::build,
         "This Tarvex Solver is not configured for nonlinear programming"},
        {"nonlinear", nonlinear, "clp", "", Stage::build,
         "This Tarvex Solver is not configured for nonlinear programming"},
        {"integer by clp", integer, "clp", "", Stage::build, "Clp cannot do integer programming"},
        {"integer by vol", integer, "vol", "", Stage::build, "Vol cannot do integer programming"},
        {"integer by dylp", integer, "dylp", "", Stage::build, "DyLP cannot do integer programming"},
        {"semi-continuous", fourVariables("CDCC"), "cbc", "", Stage::build,
         "Semi-integer and semi-continuous variables not supported"},
        {"no objective", oneVariable("I", false), "cbc", "", Stage::build,
         "Tarvex solver:cbc needs an objective function"},
        {"string variable", oneVariable("S", true), "clp", "", Stage::build,
         "Tarvex solver:clp can only handle numeric variables"},
        {"symphony without coefficients", oneVariable("C", true), "symphony", "", Stage::build,
         "Tarvex solver:symphony needs a positive number of variables"},
        {"glpk", unboundedBox, "glpk", "", Stage::build, "a supported solver was not defined"},
        {"cplex", unboundedBox, "cplex", "", Stage::build, "a supported solver was not defined"},
        {"initial index", fourVariables(), "clp",
         kyol(solverOptions({solverOption("OsiDoScale", "true", "osi", "OsiHintParam")}),
              initialValues({{0, "3"}, {4, "1"}})),
         Stage::options, "Illegal index value in variable initialization"},
        {"initial value", fourVariables(), "clp", kyol("", initialValues({{0, "3"}, {3, "6"}})),
         Stage::options, "Initial value outside of bounds"},
        {"forced hint", fourVariables(), "clp",
         kyol(solverOptions({solverOption("OsiDoScale", "true", "osi", "OsiHintParam"),
                             solverOption("OsiForceDo", "", "osi", "OsiHintStrength")})),
         Stage::options,
         "Tarvex Solver Error: OsiForceDo illegal\n see method setHintParam in class "
         "OsiSolverInterface"},
        {"vol and an infinite bound", withInfiniteBound(), "vol", "", Stage::solve,
         "Tarvex Solver Error: the volume algorithm needs finite bounds on every variable\n"
         " see method initialSolve in class KyOsiVolSolverInterface"},
        {"cbc option without its value", kytest::kyilFromMps("p0033.mps"), "cbc",
         kyol(solverOptions({solverOption("preprocess", "", "cbc")})), Stage::solve,
         "Cbc did not solve the problem; check the cbc solver options"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        TarvexSolver adapter;
        adapter.solverName = c.solver;
        adapter.instanceText = c.kyil;
        adapter.optionText = c.kyol;
        std::string thrown;
        // Moved on only after a stage returns, so at a throw it names the stage that threw.
        Stage reached = Stage::build;
        try {
            adapter.buildSolverInstance();
            reached = Stage::options;
            adapter.setSolverOptions();
            reached = Stage::solve;
            adapter.solve();
            ADD_FAILURE() << "no failure";
        } catch (const ErrorClass& failure) {
            thrown = failure.message;
        }
        EXPECT_EQ(reached, c.failing);
        // The exception and resultText must carry the same document, so a caller can use either.
        EXPECT_EQ(thrown, adapter.resultText);
        const KyrlDocument document(adapter.resultText);
        ASSERT_TRUE(document.wellFormed());
        EXPECT_EQ(document.text(kGeneral + "/k:generalStatus/@type"), "error");
        EXPECT_EQ(document.text(kGeneral + "/k:message"), c.message);
        // A refusal in a later stage leaves the built instance in place.
        EXPECT_EQ(adapter.instanceBuilt, c.failing != Stage::build);
    }
}

TEST(TarvexSolver, SolveFailureKeepsTheResultHeader)
{
    TarvexSolver adapter;
    adapter.solverName = "vol";
    adapter.instanceText = withInfiniteBound();
    // solve() runs the build itself here. By the time the volume solver refuses the infinite
    // bound, the solver name, instance name and sizes are known, and the error document must keep
    // them.
    EXPECT_THROW(adapter.solve(), ErrorClass);
    const KyrlDocument document(adapter.resultText);
    EXPECT_EQ(document.text(kGeneral + "/k:solverInvoked"), "Tarvex vol");
    EXPECT_EQ(document.text(kGeneral + "/k:instanceName"), "four");
    EXPECT_EQ(document.text("/k:kyrl/k:optimization/@numberOfVariables"), "4");
}

TEST(TarvexSolver, ChoosesTheSolverFromItsName)
{
    struct Case {
        const char* requested;
        std::string kyil;
        // The adapter writes its choice back: cbc becomes clp when no variable is integer, and an
        // empty name becomes clp.
        const char* nameAfter;
        // The class expected behind osiSolver. cbc has no flag of its own, since its models are
        // loaded into an OsiClpSolverInterface too.
        bool clp, dylp, vol, symphony;
    } cases[] = {
        {"cbc", fourVariables(), "clp", true, false, false, false},
        {"cbc", fourVariables("CIBI"), "cbc", true, false, false, false},
        {"", fourVariables(), "clp", true, false, false, false},
        {"dylp", fourVariables(), "dylp", false, true, false, false},
        {"volanddylp", fourVariables(), "volanddylp", false, false, true, false},
        {"symphony", fourVariables("CIBI"), "symphony", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        TarvexSolver adapter;
        adapter.solverName = c.requested;
        adapter.instanceText = c.kyil;
        adapter.buildSolverInstance();
        EXPECT_EQ(adapter.solverName, c.nameAfter);
        // The name alone would not show which solver was made, so the casts test the object's
        // class; in each case exactly one of the four must succeed.
        EXPECT_EQ(dynamic_cast<OsiClpSolverInterface*>(adapter.osiSolver) != nullptr, c.clp);
        EXPECT_EQ(dynamic_cast<KyOsiDylpSolverInterface*>(adapter.osiSolver) != nullptr, c.dylp);
        EXPECT_EQ(dynamic_cast<KyOsiVolSolverInterface*>(adapter.osiSolver) != nullptr, c.vol);
        EXPECT_EQ(dynamic_cast<OsiSymSolverInterface*>(adapter.osiSolver) != nullptr, c.symphony);
    }
}

TEST(TarvexSolver, LoadsBoundsSenseIntegersAndTheObjectiveConstant)
{
    TarvexSolver adapter;
    adapter.solverName = "cbc";
    // The letters make x0 continuous, x1 and x3 integer and x2 binary; type B must reach the
    // solver as integer too.
    adapter.instanceText = fourVariables("CIBI", "max");
    adapter.buildSolverInstance();
    adapter.setSolverOptions();
    OsiSolverInterface* solver = adapter.osiSolver;
    EXPECT_EQ(solver->getObjSense(), -1.0);
    EXPECT_FALSE(solver->isInteger(0));
    EXPECT_TRUE(solver->isInteger(1));
    EXPECT_TRUE(solver->isInteger(2));
    EXPECT_TRUE(solver->isInteger(3));
    EXPECT_EQ(solver->getColLower()[1], -5.0);
    EXPECT_EQ(solver->getColUpper()[1], -1.0);
    EXPECT_EQ(solver->getRowUpper()[0], 20.0);
    // Osi subtracts this offset from c.x, so the constant 7.5 is stored as -7.5.
    double offset = 0.0;
    solver->getDblParam(OsiObjOffset, offset);
    EXPECT_EQ(offset, -7.5);
}

TEST(TarvexSolver, LoadsARowMajorMatrixAndAnEmptyOne)
{
    KyilChoices rowMajor;
    rowMajor.rowMajor = true;
    struct Case {
        const char* name;
        std::string kyil;
        // afiro has 27 rows and 83 elements whichever way its matrix is written; the one-variable
        // model has neither rows nor elements.
        int rows;
        int elements;
    } cases[] = {
        {"row-major afiro", kytest::kyilFromMps("afiro.mps", rowMajor), 27, 83},
        {"no coefficients", oneVariable("C", true), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TarvexSolver adapter;
        adapter.solverName = "clp";
        adapter.instanceText = c.kyil;
        adapter.buildSolverInstance();
        EXPECT_EQ(adapter.osiSolver->getNumRows(), c.rows);
        EXPECT_EQ(adapter.osiSolver->getNumElements(), c.elements);
        adapter.solve();
        EXPECT_EQ(KyrlDocument(adapter.resultText).text(kSolution + "/k:status/@type"), "optimal");
    }
}

std::unique_ptr<TarvexSolver> optionsSet(const std::string& kyil, const std::string& solver,
                                         const std::string& options)
{
    // Stops after the options stage, so tests can look at what the solver was given before a solve
    // changes it. The returned pointer keeps the adapter and its osiSolver alive for the test, and
    // a refusal leaves through here as an exception.
    auto adapter = std::make_unique<TarvexSolver>();
    adapter->solverName = solver;
    adapter->instanceText = kyil;
    adapter->optionText = options;
    adapter->buildSolverInstance();
    adapter->setSolverOptions();
    return adapter;
}

TEST(TarvexSolver, OsiOptionsReachTheSolver)
{
    // "True" with a capital does not count as "true", so OsiDoScale ends up off. The strength
    // entries follow the hints in the list yet apply to them, and of the two the later, OsiHintDo,
    // is in force. The unknown hint must not stop the options after it.
    const auto adapter = optionsSet(
        fourVariables(), "clp",
        kyol(solverOptions({
            solverOption("OsiDoScale", "True", "osi", "OsiHintParam"),
            solverOption("OsiDoCrash", "true", "osi", "OsiHintParam"),
            solverOption("OsiNoSuchHint", "true", "osi", "OsiHintParam"),
            solverOption("OsiHintIgnore", "", "osi", "OsiHintStrength"),
            solverOption("OsiHintDo", "", "osi", "OsiHintStrength"),
            solverOption("OsiProbName", "renamed", "osi", "OsiStrParam"),
            solverOption("OsiPrimalTolerance", "1e-5", "osi", "OsiDblParam"),
            solverOption("OsiMaxNumIteration", "250", "osi", "OsiIntParam"),
            solverOption("OsiLastIntParam", "3", "osi", "OsiIntParam"),
            solverOption("OsiMaxNumIterationHotStart", "7", "clp", "OsiIntParam"),
        })));
    OsiSolverInterface* solver = adapter->osiSolver;
    // Both start at values other than the expected ones, so the checks pass only if getHintParam
    // fills them in.
    bool yesNo = true;
    OsiHintStrength strength = OsiHintIgnore;
    solver->getHintParam(OsiDoScale, yesNo, strength);
    EXPECT_FALSE(yesNo);
    EXPECT_EQ(strength, OsiHintDo);
    solver->getHintParam(OsiDoCrash, yesNo, strength);
    EXPECT_TRUE(yesNo);
    EXPECT_EQ(strength, OsiHintDo);
    std::string name;
    solver->getStrParam(OsiProbName, name);
    EXPECT_EQ(name, "renamed");
    double tolerance = 0.0;
    solver->getDblParam(OsiPrimalTolerance, tolerance);
    EXPECT_EQ(tolerance, 1e-5);
    int limit = 0;
    solver->getIntParam(OsiMaxNumIteration, limit);
    EXPECT_EQ(limit, 250);
    // Only options addressed to "osi" are applied.
    solver->getIntParam(OsiMaxNumIterationHotStart, limit);
    EXPECT_NE(limit, 7);
}

TEST(TarvexSolver, IterationLimitStopsClpAndDylp)
{
    // Five iterations end the run on brandy before an optimum is found.
    const std::string options =
        kyol(solverOptions({solverOption("OsiMaxNumIteration", "5", "osi", "OsiIntParam")}));
    struct Case {
        const char* solver;
        // clp still reports a basis when it is stopped early; dylp gives no basis lists, as in the
        // sample models.
        bool basis;
    } cases[] = {{"clp", true}, {"dylp", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.solver);
        auto adapter = optionsSet(kytest::kyilFromMps("brandy.mps"), c.solver, options);
        adapter->solve();
        const KyrlDocument result(adapter->resultText);
        EXPECT_EQ(result.text(kSolution + "/k:status/@type"), "other");
        EXPECT_EQ(result.text(kSolution + "/k:status/@description"), "iteration limit reached");
        EXPECT_EQ(result.count(kVariables + "/k:basisStatus"), c.basis ? 1 : 0);
    }
}

TEST(TarvexSolver, CbcOptionsBuildTheDriverArguments)
{
    struct Case {
        const char* name;
        std::string options;
        // An option with a value becomes -name=value and one without becomes -name. The list
        // starts with "Ky", in the place where a main function finds the program name, and ends
        // with -solve and -quit. Options for other solvers add nothing but still give this frame,
        // while text without solver options gives an empty vector.
        std::vector<std::string> arguments;
    } cases[] = {
        {"two cbc options",
         kyol(solverOptions({solverOption("cutsOnOff", "off", "cbc"), solverOption("preprocess", "", "cbc")})),
         {"Ky", "-cutsOnOff=off", "-preprocess", "-solve", "-quit"}},
        {"options for others only", kyol(solverOptions({solverOption("OsiDoScale", "true", "osi")})),
         {"Ky", "-solve", "-quit"}},
        {"no solver options", kyol(""), {}},
        {"no option text", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto adapter = optionsSet(fourVariables("CIBI"), "cbc", c.options);
        EXPECT_EQ(adapter->cbcArgv, c.arguments);
        EXPECT_EQ(adapter->cbcArgc, static_cast<int>(c.arguments.size()));
    }
}

TEST(TarvexSolver, CbcOptionsReachTheDriver)
{
    // Both limits leave p0548 unfinished: zero nodes, or 0.0001 seconds with cuts, heuristics and
    // preprocessing off. Either must come back as a result with status "other", not as an error
    // document.
    struct Case {
        const char* name;
        std::vector<std::string> options;
        const char* description;
    } cases[] = {
        {"node limit", {solverOption("log", "0", "cbc"), solverOption("maxNodes", "0", "cbc")},
         "node limit reached"},
        {"time limit",
         {solverOption("log", "0", "cbc"), solverOption("cuts", "off", "cbc"),
          solverOption("heuristics", "off", "cbc"), solverOption("preprocess", "off", "cbc"),
          solverOption("seconds", "0.0001", "cbc")},
         "time limit reached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto adapter = optionsSet(kytest::kyilFromMps("p0548.mps"), "cbc", kyol(solverOptions(c.options)));
        adapter->solve();
        const KyrlDocument result(adapter->resultText);
        EXPECT_EQ(result.text(kSolution + "/k:status/@type"), "other");
        EXPECT_EQ(result.text(kSolution + "/k:status/@description"), c.description);
        // The vector is used once; a second solve runs the default one.
        EXPECT_EQ(adapter->cbcArgc, 0);
        // Reaching the optimum also shows that the limit did not stay behind in the solver.
        adapter->solve();
        EXPECT_EQ(KyrlDocument(adapter->resultText).text(kSolution + "/k:status/@type"), "optimal");
    }
}

TEST(TarvexSolver, SymphonyOptionsAreReadBack)
{
    // The last entry names time_limit again but is addressed to cbc, so 12.5 must stand and not
    // 99.
    const auto adapter = optionsSet(
        kytest::kyilFromMps("p0033.mps"), "symphony",
        kyol(solverOptions({solverOption("time_limit", "12.5", "symphony"),
                            solverOption("node_limit", "40", "symphony"),
                            solverOption("time_limit", "99", "cbc")})));
    auto* symphony = dynamic_cast<OsiSymSolverInterface*>(adapter->osiSolver);
    ASSERT_NE(symphony, nullptr);
    double timeLimit = 0.0;
    symphony->getSymParam(std::string("time_limit"), timeLimit);
    EXPECT_EQ(timeLimit, 12.5);
    int nodeLimit = 0;
    symphony->getSymParam(std::string("node_limit"), nodeLimit);
    EXPECT_EQ(nodeLimit, 40);
    // No option in the list touches verbosity, so this reads the value in force without one.
    int verbosity = 0;
    symphony->getSymParam(std::string("verbosity"), verbosity);
    EXPECT_EQ(verbosity, -2);
}

TEST(TarvexSolver, InitialValuesBecomeTheStartingPoint)
{
    struct Case {
        const char* name;
        std::string options;
        // Variables without an initial value start at the point of their range nearest zero: 2 for
        // [2, 10], -1 for [-5, -1] and 0 for the other two. When an index is given twice the later
        // value counts, so x2 starts at -3 and not at 4.
        std::vector<double> start;
    } cases[] = {
        {"one value", kyol("", initialValues({{3, "1"}})), {2, -1, 0, 1}},
        {"later entry wins", kyol("", initialValues({{2, "4"}, {0, "10"}, {2, "-3"}})), {10, -1, -3, 0}},
        {"with solver options",
         kyol(solverOptions({solverOption("OsiDoScale", "true", "osi", "OsiHintParam")}),
              initialValues({{1, "-5"}})),
         {2, -5, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto adapter = optionsSet(fourVariables(), "clp", c.options);
        // Read before a solve, while the column solution is still the starting point.
        const double* start = adapter->osiSolver->getColSolution();
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(start[j], c.start[j]) << "variable " << j;
    }
}

TEST(TarvexSolver, SolveAloneRunsTheMissingStagesOnce)
{
    TarvexSolver adapter;
    adapter.solverName = "clp";
    adapter.instanceText = fourVariables();
    adapter.optionText = kyol("", initialValues({{3, "1"}}));
    // Neither earlier stage was called, so the two flags below show that solve() ran them.
    adapter.solve();
    EXPECT_TRUE(adapter.instanceBuilt);
    EXPECT_TRUE(adapter.optionsSet);
    ASSERT_NE(adapter.option, nullptr);
    const KyrlDocument first(adapter.resultText);
    EXPECT_EQ(first.text(kSolution + "/k:status/@type"), "optimal");
    // Each variable ends at its lower bound, x3 at 0 although its initial value was 1; the total
    // is 1.5.
    EXPECT_DOUBLE_EQ(first.number(kSolution + "/k:objectives/k:values/k:obj"), 2 - 5 - 3 + 0 + 7.5);
    // A second solve writes a new result, not one with two timings.
    adapter.solve();
    const KyrlDocument second(adapter.resultText);
    EXPECT_EQ(second.count(kSolution), 1);
    EXPECT_EQ(second.count("/k:kyrl/k:job/k:timingInformation/k:time"), 1);
    EXPECT_EQ(second.text(kSolution + "/k:status/@type"), "optimal");
    // An exact comparison: the time must be written with enough digits to read back as the same
    // double.
    EXPECT_EQ(second.number("/k:kyrl/k:job/k:timingInformation/k:time"), adapter.cpuTime);
}

TEST(TarvexSolver, EchoesTheLoadedInstance)
{
    TarvexSolver adapter;
    adapter.solverName = "clp";
    adapter.instanceText = fourVariables();
    adapter.buildSolverInstance();
    // Capturing starts after the build, so the captured text is that of the echo.
    testing::internal::CaptureStdout();
    adapter.dataEchoCheck();
    const std::string printed = testing::internal::GetCapturedStdout();
    // The strings are matched with their exact spacing. Major 4 and minor 1 mean storage by
    // column, with vec 0 holding x0's single entry; the lower bound that the row does not give
    // prints as -INF.
    for (const char* line : {"Instance name: four\n", "Number of variables: 4\n", "Number of rows: 1\n",
                             "Variable 1  type C lower bound -5 upper bound -1\n",
                             "Objective sense: min\n", "Row 0  lower bound -INF upper bound 20\n",
                             "major: 4   minor: 1\nvec 0 has length 1 with entries:\n"})
        EXPECT_NE(printed.find(line), std::string::npos) << line;
    // The solver has the matrix; the adapter prints it all the same.
    EXPECT_EQ(adapter.matrix, nullptr);
}

TEST(TarvexSolver, CallersInstanceOutlivesTheAdapter)
{
    KyiLReader reader;
    KyInstance* instance = reader.readKyiL(fourVariables());
    {
        TarvexSolver adapter;
        adapter.solverName = "clp";
        // No instanceText is given, so the adapter works on this instance and makes no reader of
        // its own.
        adapter.instance = instance;
        adapter.solve();
        EXPECT_EQ(adapter.kyilReader, nullptr);
    }
    // The adapter is gone by now; had it deleted the instance, these calls would read freed
    // memory.
    EXPECT_EQ(instance->getVariableNumber(), 4);
    EXPECT_EQ(instance->getInstanceName(), "four");
}

TEST(TarvexSolver, BuildAgainAfterARefusal)
{
    TarvexSolver adapter;
    adapter.instanceText = fourVariables("CIBI");
    adapter.solverName = "clp";
    EXPECT_THROW(adapter.buildSolverInstance(), ErrorClass);
    EXPECT_FALSE(adapter.instanceBuilt);
    // The solver object is already made when the integer variables are refused, so osiSolver is
    // set although instanceBuilt is false, and the next build has to cope with what is left over.
    EXPECT_NE(adapter.osiSolver, nullptr);
    adapter.solverName = "glpk";
    EXPECT_THROW(adapter.buildSolverInstance(), ErrorClass);
    adapter.solverName = "cbc";
    // As instanceBuilt is still false, solve() runs the build again, now with a solver that takes
    // integers; neither refusal may leave anything behind that stops it.
    adapter.solve();
    EXPECT_EQ(KyrlDocument(adapter.resultText).text(kSolution + "/k:status/@type"), "optimal");
}

TEST(TarvexSolver, ReaderMessageQuotingAResultDocumentIsStillWrapped)
{
    // A result document given as the instance: the reader's message quotes
    // the text it stopped at, "<kyrl" included.
    TarvexSolver adapter;
    adapter.solverName = "clp";
    // The reader's message then contains "<kyrl". Looking for that text alone would take the
    // message for a finished result and pass it on without an error document around it.
    adapter.instanceText = "<kyrl></kyrl>";
    std::string thrown;
    try {
        adapter.buildSolverInstance();
    } catch (const ErrorClass& failure) {
        thrown = failure.message;
    }
    EXPECT_EQ(thrown, adapter.resultText);
    const KyrlDocument document(adapter.resultText);
    ASSERT_TRUE(document.wellFormed());
    EXPECT_EQ(document.text(kGeneral + "/k:generalStatus/@type"), "error");
    // The parsed message holds the quoted tags as text, so they were escaped when the document was
    // written.
    EXPECT_NE(document.text(kGeneral + "/k:message").find("<kyrl></kyrl>"), std::string::npos);
}

TEST(TarvexSolver, BrokenOptionTextGivesTheReadersMessage)
{
    TarvexSolver adapter;
    adapter.solverName = "clp";
    adapter.instanceText = fourVariables();
    // The count announces two options and the element holds none, which the reader must reject.
    adapter.optionText = "<kyol><optimization><solverOptions numberOfSolverOptions=\"2\">"
                         "</solverOptions></optimization></kyol>";
    adapter.buildSolverInstance();
    testing::internal::CaptureStdout();
    EXPECT_THROW(adapter.setSolverOptions(), ErrorClass);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("THERE IS AN ERROR\n"), std::string::npos);
    // The stage counts as run even though it failed.
    EXPECT_TRUE(adapter.optionsSet);
    const KyrlDocument document(adapter.resultText);
    EXPECT_EQ(document.text(kGeneral + "/k:generalStatus/@type"), "error");
    EXPECT_FALSE(document.text(kGeneral + "/k:message").empty());
}

// The result text without its one timing element.
std::string withoutTime(std::string text)
{
    // The closing tag stays behind, so the text is no longer well-formed XML and serves for
    // comparing strings. Without a timing element the text is returned unchanged.
    const std::size_t begin = text.find("<timingInformation");
    const std::size_t end = text.find("</timingInformation>");
    if (begin != std::string::npos && end != std::string::npos)
        text.erase(begin, end - begin);
    return text;
}

std::string solved(KyInstance* instance, const std::string& solver, bool releasable)
{
    TarvexSolver adapter;
    adapter.solverName = solver;
    adapter.instance = instance;
    adapter.instanceCoefficientsReleasable = releasable;
    try {
        adapter.solve();
    } catch (const ErrorClass& failure) {
        // Recorded rather than thrown on, so the caller still gets a text to compare, here the
        // error document.
        ADD_FAILURE() << failure.message;
    }
    return withoutTime(adapter.resultText);
}

TEST(TarvexSolver, AReleasableInstanceLosesItsCoefficientsNotTheResult)
{
    const struct {
        const char* model;
        const char* solver;
    } cases[] = {{"afiro.mps", "clp"}, {"afiro.mps", "symphony"}, {"brandy.mps", "dylp"},
                 {"p0033.mps", "cbc"}, {"p0033.mps", "symphony"}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::string(entry.model) + " " + entry.solver);
        // The model is read twice because the releasable solve uses up the coefficients of its
        // instance.
        Kymps2kyil kept(kytest::samplePath(entry.model));
        Kymps2kyil released(kytest::samplePath(entry.model));
        kept.createKyInstance();
        released.createKyInstance();
        KyInstance* instance = released.instance;
        // With the timing removed the two texts must match character for character, so releasing
        // the coefficients may change nothing in the result.
        EXPECT_EQ(solved(instance, entry.solver, true), solved(kept.instance, entry.solver, false));
        // The coefficient arrays are gone after the solve, but the counts and variable bounds must
        // stay readable for the caller.
        EXPECT_EQ(instance->getLinearConstraintCoefficientsInColumnMajor(), nullptr);
        EXPECT_EQ(instance->getDenseObjectiveCoefficients(), nullptr);
        EXPECT_GT(instance->getLinearConstraintCoefficientNumber(), 0);
        EXPECT_GT(instance->getVariableNumber(), 0);
        EXPECT_NE(instance->getVariableLowerBounds(), nullptr);
    }
}

} // namespace
