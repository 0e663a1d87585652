// Queries of the optimization section's counts and solutions.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "foundation/KyErrorClass.h"
#include "result/KyResult.h"
#include "result/KyResultLookup.h"

namespace {

// Answers questions about the optimization section: problem counts, solution status, value lists,
// further results, basis statuses and optimal values. Small descriptor structs tell shared
// templates where a list hangs in a solution and how to read it, so one lookup serves primal,
// string, objective and dual values. Most getters fetch their solution through checkedSolution;
// getSolutionMessage and the optimal value getters use the non-throwing solutionOrNull instead.
// List entries are addressed by position, and each carries its own idx, which may differ from that
// position. Only the three problem counts write to the object, as they keep a cached copy.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A cache of -1 means "not read yet". Once filled, it wins over the section: after a count of 5
// was read, a later change to 8 still gives 5 until the cache is set back to -1. Without a section
// the cache stays at -1, so a later call tries again.
int cachedCount(int& cache, const OptimizationResult* optimization, int OptimizationResult::*count)
{
    if (cache == -1 && optimization) cache = optimization->*count;
    return cache;
}

// One value list of a solution: where it hangs and its count, entries and
// array length.
struct PrimalValues {
    using List = VariableValues;
    using Entry = VarValue;
    // Accepts a null solution, so callers can pass on the result of checkedSolution or
    // solutionOrNull untested.
    static const List* of(const OptimizationSolution* s) { return s && s->variables ? s->variables->values : nullptr; }
    static int count(const List& l) { return l.numberOfVar; }
    static Entry* const* entries(const List& l) { return l.var; }
    // The array length is kept apart from the count, so code that walks the entries must respect
    // both.
    static int capacity(const List& l) { return l.varCapacity; }
    // The index name handed to checkedEntry for its error text; it matches the parameter name of
    // the public getters.
    static constexpr const char* word = "varIdx";
};

// Hangs off the same variables part as PrimalValues but has its own list and count, so a solution
// can have one without the other.
struct PrimalStrings {
    using List = VariableValuesString;
    using Entry = VarValueString;
    static const List* of(const OptimizationSolution* s) { return s && s->variables ? s->variables->valuesString : nullptr; }
    static int count(const List& l) { return l.numberOfVar; }
    static Entry* const* entries(const List& l) { return l.var; }
    static int capacity(const List& l) { return l.varCapacity; }
    static constexpr const char* word = "varIdx";
};

// Besides feeding the templates, its of() is called directly by getOptimalObjValue, which needs
// the raw list for a lookup by objective index.
struct ObjectiveValuesList {
    using List = ObjectiveValues;
    using Entry = ObjValue;
    static const List* of(const OptimizationSolution* s) { return s && s->objectives ? s->objectives->values : nullptr; }
    static int count(const List& l) { return l.numberOfObj; }
    static Entry* const* entries(const List& l) { return l.obj; }
    static int capacity(const List& l) { return l.objCapacity; }
    static constexpr const char* word = "objIdx";
};

// Dual values belong to constraints, hence the constraints part and the name conIdx.
struct DualValues {
    using List = DualVariableValues;
    using Entry = DualVarValue;
    static const List* of(const OptimizationSolution* s) { return s && s->constraints ? s->constraints->dualValues : nullptr; }
    static int count(const List& l) { return l.numberOfCon; }
    static Entry* const* entries(const List& l) { return l.con; }
    static int capacity(const List& l) { return l.conCapacity; }
    static constexpr const char* word = "conIdx";
};

// Returns the stored count without limiting it to the array length. A missing list gives -1, an
// empty one 0.
template <class L>
int valueCount(const KyResult& r, int solIdx, const char* routine)
{
    const typename L::List* list = L::of(checkedSolution(r, solIdx, routine));
    return list ? L::count(*list) : -1;
}

// A field of the entry at position pos of the solution's list.
template <class L, class T>
T valueField(const KyResult& r, int solIdx, int pos, T L::Entry::*field, T absent, const char* routine)
{
    const typename L::List* list = L::of(checkedSolution(r, solIdx, routine));
    // Without a list, pos is not examined and the absent value is returned.
    if (!list) return absent;
    // Count and capacity both go along, since a count larger than the array must not lead to a
    // read past its end.
    const typename L::Entry* entry =
        checkedEntry(L::entries(*list), L::count(*list), L::capacity(*list), pos, L::word, routine);
    return entry ? entry->*field : absent;
}

const OptimizationSolutionStatus* statusOf(const OptimizationSolution* solution)
{
    return solution ? solution->status : nullptr;
}

// A solution without a status counts as not optimal.
bool isOptimal(const OptimizationSolution* solution)
{
    const OptimizationSolutionStatus* status = statusOf(solution);
    // Leaving out the first letter lets both "optimal" and "globallyOptimal" match, since find is
    // case-sensitive. An all-capitals "OPTIMAL" does not match.
    return status && status->type.find("ptimal") != std::string::npos;
}

// The solution at solIdx when it exists; never throws.
const OptimizationSolution* solutionOrNull(const KyResult& r, int solIdx)
{
    const OptimizationResult* optimization = r.optimization;
    // The index may be used only after the section, the array and the range have been tested; the
    // slot it selects can still be null.
    if (!optimization || !optimization->solution || solIdx < 0 || solIdx >= optimization->numberOfSolutions)
        return nullptr;
    return optimization->solution[solIdx];
}

// Collects index and value pairs without reporting errors: a bad solIdx, a missing list and a
// solution that is not optimal all give an empty vector.
template <class L>
std::vector<IndexValuePair> optimalValues(const KyResult& r, int solIdx)
{
    std::vector<IndexValuePair> pairs;
    const OptimizationSolution* solution = solutionOrNull(r, solIdx);
    const typename L::List* list = L::of(solution);
    if (!list || !isOptimal(solution)) return pairs;
    // The smaller bound wins: a count of 5 with room for 3 reads three entries. A negative bound
    // reads none.
    const int n = std::min(L::count(*list), L::capacity(*list));
    // Null slots are skipped, so the vector can be shorter than the list. Callers must identify a
    // value by the pair's index, not by its place in the vector.
    for (int i = 0; i < n; ++i)
        if (const typename L::Entry* entry = L::entries(*list)[i]) pairs.push_back({entry->idx, entry->value});
    return pairs;
}

const OtherSolutionResults* otherSolutionResultsOf(const KyResult& r, int solIdx, const char* routine)
{
    const OptimizationSolution* solution = checkedSolution(r, solIdx, routine);
    return solution ? solution->otherSolutionResults : nullptr;
}

// solIdx is dealt with first. If that solution has no further results, null is returned without
// looking at otherIdx.
const OtherSolutionResult* otherSolutionResultAt(const KyResult& r, int solIdx, int otherIdx, const char* routine)
{
    const OtherSolutionResults* others = otherSolutionResultsOf(r, solIdx, routine);
    if (!others) return nullptr;
    return checkedEntry(others->otherSolutionResult, others->numberOfOtherSolutionResults, otherIdx, "otherIdx",
                        routine);
}

template <class T>
T otherSolutionField(const KyResult& r, int solIdx, int otherIdx, T OtherSolutionResult::*field, T absent,
                     const char* routine)
{
    const OtherSolutionResult* other = otherSolutionResultAt(r, solIdx, otherIdx, routine);
    return other ? other->*field : absent;
}

// Indexed by object - 1, so the order must match the cases in basisOf: object 2 selects entry 1,
// "objectives result".
const char* const kPartWords[] = {"variables result", "objectives result", "constraints result"};

// The basis status of part `object` (1 variables, 2 objectives, 3
// constraints); null when the part or its basis is absent.
const BasisStatus* basisOf(const OptimizationSolution& solution, int object, const char* routine)
{
    switch (object) {
    case 1:
        return solution.variables ? solution.variables->basisStatus : nullptr;
    case 2:
        return solution.objectives ? solution.objectives->basisStatus : nullptr;
    case 3:
        return solution.constraints ? solution.constraints->basisStatus : nullptr;
    // Any other object number throws, which callers rely on before they use object as an index.
    default:
        throw ErrorClass(std::string("target object not implemented in ") + routine);
    }
}

// Needed because a null from basisOf does not say whether the part or its basis is missing. Every
// object other than 1 and 2 is taken as constraints, so call it only after basisOf has accepted
// the number.
bool partPresent(const OptimizationSolution& solution, int object)
{
    return object == 1 ? solution.variables != nullptr
                       : object == 2 ? solution.objectives != nullptr : solution.constraints != nullptr;
}

}  // namespace

// ---- Counts

int KyResult::getVariableNumber()
{
    // Fills the cache on first use, which is why this getter and the next two are not const.
    return cachedCount(m_iVariableNumber, optimization, &OptimizationResult::numberOfVariables);
}

int KyResult::getObjectiveNumber()
{
    return cachedCount(m_iObjectiveNumber, optimization, &OptimizationResult::numberOfObjectives);
}

int KyResult::getConstraintNumber()
{
    return cachedCount(m_iConstraintNumber, optimization, &OptimizationResult::numberOfConstraints);
}

// Absence gives 0 here, not -1. A count stored without a solution array also gives 0, so loops up
// to this number never index a missing array.
int KyResult::getSolutionNumber() const
{
    return optimization && optimization->solution ? optimization->numberOfSolutions : 0;
}

// ---- Solution fields and status

int KyResult::getSolutionTargetObjectiveIdx(int solIdx) const
{
    const OptimizationSolution* solution = checkedSolution(*this, solIdx, __func__);
    // Objective indexes are negative (see getOptimalObjValue), so 0 names no objective and can
    // stand for a missing solution.
    return solution ? solution->targetObjectiveIdx : 0;
}

// False covers both a missing solution and one whose objectives are not weighted.
bool KyResult::getSolutionWeightedObjectives(int solIdx) const
{
    const OptimizationSolution* solution = checkedSolution(*this, solIdx, __func__);
    return solution && solution->weightedObjectives;
}

// A bad solIdx yields the fixed text instead of an error. An existing solution with no message
// still gives an empty string.
std::string KyResult::getSolutionMessage(int solIdx) const
{
    const OptimizationSolution* solution = solutionOrNull(*this, solIdx);
    return solution ? solution->message : "there is no solution";
}

// Returns the stored status, not a copy, so changes made through it affect the status getters
// below. May be null.
OptimizationSolutionStatus* KyResult::getSolutionStatus(int solIdx) const
{
    const OptimizationSolution* solution = checkedSolution(*this, solIdx, __func__);
    return solution ? solution->status : nullptr;
}

std::string KyResult::getSolutionStatusType(int solIdx) const
{
    const OptimizationSolutionStatus* status = statusOf(checkedSolution(*this, solIdx, __func__));
    return status ? status->type : "";
}

std::string KyResult::getSolutionStatusDescription(int solIdx) const
{
    const OptimizationSolutionStatus* status = statusOf(checkedSolution(*this, solIdx, __func__));
    return status ? status->description : "";
}

// -1 means the solution or its status is missing, 0 that the status has no substatuses.
int KyResult::getNumberOfSolutionSubstatuses(int solIdx) const
{
    const OptimizationSolutionStatus* status = statusOf(checkedSolution(*this, solIdx, __func__));
    return status ? status->numberOfSubstatuses : -1;
}

std::string KyResult::getSolutionSubstatusType(int solIdx, int substatusIdx) const
{
    const OptimizationSolutionStatus* status = statusOf(checkedSolution(*this, solIdx, __func__));
    if (!status) return "";
    // Once a status exists, a bad index throws; without a status the same index gave "" above.
    if (substatusIdx < 0 || substatusIdx >= status->numberOfSubstatuses)
        throw ErrorClass("solution substatus index is outside of range in routine getSolutionSubstatusType()");
    // An index within the count can still meet a missing array or a null slot; both give an empty
    // string.
    const OptimizationSolutionSubstatus* substatus = status->substatus ? status->substatus[substatusIdx] : nullptr;
    return substatus ? substatus->type : "";
}

// More lenient than getSolutionSubstatusType: a substatusIdx outside the range gives "" instead of
// throwing. solIdx still goes through checkedSolution.
std::string KyResult::getSolutionSubstatusDescription(int solIdx, int substatusIdx) const
{
    const OptimizationSolutionStatus* status = statusOf(checkedSolution(*this, solIdx, __func__));
    if (!status || !status->substatus || substatusIdx < 0 || substatusIdx >= status->numberOfSubstatuses)
        return "";
    const OptimizationSolutionSubstatus* substatus = status->substatus[substatusIdx];
    return substatus ? substatus->description : "";
}

// ---- Value lists

int KyResult::getNumberOfVarValues(int solIdx) const { return valueCount<PrimalValues>(*this, solIdx, __func__); }
// Gives the same number as getNumberOfVarValues.
int KyResult::getNumberOfPrimalVariableValues(int solIdx) const { return valueCount<PrimalValues>(*this, solIdx, __func__); }

// varIdx is a position in the list, not the variable's own index. If the list holds entries for
// variables 4 and 7, position 1 gives the value of variable 7, and getVarValueIdx at position 1
// gives 7.
double KyResult::getVarValue(int solIdx, int varIdx) const
{
    return valueField<PrimalValues>(*this, solIdx, varIdx, &VarValue::value, kNaN, __func__);
}

int KyResult::getVarValueIdx(int solIdx, int varIdx) const
{
    return valueField<PrimalValues>(*this, solIdx, varIdx, &VarValue::idx, -1, __func__);
}

int KyResult::getNumberOfVarValuesString(int solIdx) const { return valueCount<PrimalStrings>(*this, solIdx, __func__); }

// An empty string can be a stored value as well as a missing one; getVarValueStringIdx gives -1
// when the entry is missing.
std::string KyResult::getVarValueString(int solIdx, int varIdx) const
{
    return valueField<PrimalStrings>(*this, solIdx, varIdx, &VarValueString::value, std::string(), __func__);
}

int KyResult::getVarValueStringIdx(int solIdx, int varIdx) const
{
    return valueField<PrimalStrings>(*this, solIdx, varIdx, &VarValueString::idx, -1, __func__);
}

int KyResult::getNumberOfObjValues(int solIdx) const { return valueCount<ObjectiveValuesList>(*this, solIdx, __func__); }

// objIdx is a position counted from 0, unlike the negative objective index that getOptimalObjValue
// takes.
double KyResult::getObjValue(int solIdx, int objIdx) const
{
    return valueField<ObjectiveValuesList>(*this, solIdx, objIdx, &ObjValue::value, kNaN, __func__);
}

// Absence is 0 here, because -1 is the index of the first objective.
int KyResult::getObjValueIdx(int solIdx, int objIdx) const
{
    return valueField<ObjectiveValuesList>(*this, solIdx, objIdx, &ObjValue::idx, 0, __func__);
}

int KyResult::getNumberOfDualValues(int solIdx) const { return valueCount<DualValues>(*this, solIdx, __func__); }

// conIdx is a position in the dual value list; getDualValueIdx gives the index stored with the
// entry there. NaN marks a missing value.
double KyResult::getDualValue(int solIdx, int conIdx) const
{
    return valueField<DualValues>(*this, solIdx, conIdx, &DualVarValue::value, kNaN, __func__);
}

int KyResult::getDualValueIdx(int solIdx, int conIdx) const
{
    return valueField<DualValues>(*this, solIdx, conIdx, &DualVarValue::idx, -1, __func__);
}

// ---- Other solution results

int KyResult::getNumberOfOtherSolutionResults(int solIdx) const
{
    const OtherSolutionResults* others = otherSolutionResultsOf(*this, solIdx, __func__);
    // -1 means that the solution has no such block, 0 that the block is empty.
    return others ? others->numberOfOtherSolutionResults : -1;
}

std::string KyResult::getOtherSolutionResultName(int solIdx, int otherIdx) const
{
    return otherSolutionField(*this, solIdx, otherIdx, &OtherSolutionResult::name, std::string(), __func__);
}

std::string KyResult::getOtherSolutionResultCategory(int solIdx, int otherIdx) const
{
    return otherSolutionField(*this, solIdx, otherIdx, &OtherSolutionResult::category, std::string(), __func__);
}

std::string KyResult::getOtherSolutionResultDescription(int solIdx, int otherIdx) const
{
    return otherSolutionField(*this, solIdx, otherIdx, &OtherSolutionResult::description, std::string(), __func__);
}

// The result bounds itemIdx in getOtherSolutionResultItem.
int KyResult::getOtherSolutionResultNumberOfItems(int solIdx, int otherIdx) const
{
    return otherSolutionField(*this, solIdx, otherIdx, &OtherSolutionResult::numberOfItems, -1, __func__);
}

std::string KyResult::getOtherSolutionResultItem(int solIdx, int otherIdx, int itemIdx) const
{
    const OtherSolutionResult* other = otherSolutionResultAt(*this, solIdx, otherIdx, __func__);
    // The missing array is handled before itemIdx is checked, so any itemIdx gives "" in that
    // case. getSolverOutputItem checks in the opposite order.
    if (!other || !other->item) return "";
    if (itemIdx < 0 || itemIdx >= other->numberOfItems) throwOutOfRange("itemIdx", __func__);
    return other->item[itemIdx];
}

// ---- Basis statuses

int KyResult::getBasisStatusNumberOfEl(int solIdx, int object, int status) const
{
    const OptimizationSolution* solution = checkedSolution(*this, solIdx, __func__);
    // A missing solution answers -1 before object is looked at, so an unknown object number throws
    // only when a solution exists.
    if (!solution) return -1;
    const BasisStatus* basis = basisOf(*solution, object, __func__);
    return basis ? basis->getNumberOfEl(status) : -1;
}

// Has no marker for absence: a missing solution, part or basis is reported through
// throwNeverDefined, each under its own name.
int KyResult::getBasisStatusEl(int solIdx, int object, int status, int j) const
{
    const OptimizationSolution* solution = checkedSolution(*this, solIdx, __func__);
    if (!solution) throwNeverDefined("solution", __func__);
    // Must come before the next line, since it throws for an object outside 1 to 3. Otherwise
    // object 0 would read kPartWords[-1].
    const BasisStatus* basis = basisOf(*solution, object, __func__);
    if (!partPresent(*solution, object)) throwNeverDefined(kPartWords[object - 1], __func__);
    if (!basis) throwNeverDefined("basis status", __func__);
    // Only statuses 1 to 6 are asked for their size. For others n stays at -1, which skips the
    // check of j and leaves the status to getEl.
    const int n = status >= 1 && status <= 6 ? basis->getNumberOfEl(status) : -1;
    // With n at 0 every j is out of range; with n at 4, j may run from 0 to 3.
    if (n >= 0 && (j < 0 || j >= n)) throwOutOfRange("j", __func__);
    return basis->getEl(status, j);
}

// ---- Optimal values

std::vector<IndexValuePair> KyResult::getOptimalPrimalVariableValues(int solIdx) const
{
    // The result is empty unless the status type passes isOptimal, so an empty vector does not
    // prove that the solution has no values.
    return optimalValues<PrimalValues>(*this, solIdx);
}

// Follows the same rules as the primal version, but the index in each pair comes from a dual value
// entry.
std::vector<IndexValuePair> KyResult::getOptimalDualVariableValues(int solIdx) const
{
    return optimalValues<DualValues>(*this, solIdx);
}

// The objective comes first and the solution second, the reverse of the other getters; both are
// int, so swapped arguments still compile.
double KyResult::getOptimalObjValue(int objIdx, int solIdx) const
{
    if (!optimization || !optimization->solution) throw ErrorClass("No optimization or solution object defined");
    const OptimizationSolution* solution = solutionOrNull(*this, solIdx);
    // The objective must be the one the solution was aimed at. Asking for -2 when the target is -1
    // throws, even if the solution is optimal.
    if (!solution || solution->targetObjectiveIdx != objIdx || !isOptimal(solution))
        throw ErrorClass("There is no optimal solution");
    const ObjectiveValues* values = ObjectiveValuesList::of(solution);
    if (!values) return kNaN;
    // Objective indexes run downwards from -1 while positions run upwards from 0: -1 becomes 0 and
    // -3 becomes 2. The smallest int maps exactly to the largest, where negating it first would
    // overflow.
    const int position = -1 - objIdx;  // no overflow for any objIdx
    // The entry is found by position alone, so the value of objective -1 has to sit first in the
    // list.
    const ObjValue* entry =
        checkedEntry(values->obj, values->numberOfObj, values->objCapacity, position, "objIdx", __func__);
    return entry ? entry->value : kNaN;
}
