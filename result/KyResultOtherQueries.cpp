// Queries of the other results over the variables, objectives and
// constraints of a solution. The three families differ only in names.
#include "result/KyResult.h"
#include "result/KyResultLookup.h"

namespace {

// Tells the templates below, which take it as F, where the variable results keep their list,
// counts and error words. The members are static, so no object is created. The three family
// structs must offer the same member names, because a template uses a name for whichever family it
// is given; a name missing from one breaks the build of that family's queries.
struct VariableFamily {
    using Part = VariableSolution;
    using Other = OtherVariableResult;
    using Entry = OtherVarResult;
    // May be null, so callers test it before they form the reference that otherCount takes.
    static const Part* part(const OptimizationSolution& s) { return s.variables; }
    static int otherCount(const Part& p) { return p.numberOfOtherVariableResults; }
    static int entryCount(const Other& o) { return o.numberOfVar; }
    static Entry* const* entries(const Other& o) { return o.var; }
    // Kept apart from entryCount: the count decides which positions are valid, the capacity which
    // slots may be read. With a count of 5 and a capacity of 3, position 4 is accepted but yields
    // a null entry.
    static int entryCapacity(const Other& o) { return o.varCapacity; }
    static constexpr const char* entryWord = "varIdx";
    static constexpr const char* partWords = "variables result";
    static constexpr const char* otherWords = "other variable";
    // Per-index idx when the solution, part or list of others is absent.
    static constexpr int upperIdxAbsent = -1;
};

struct ObjectiveFamily {
    using Part = ObjectiveSolution;
    using Other = OtherObjectiveResult;
    using Entry = OtherObjResult;
    static const Part* part(const OptimizationSolution& s) { return s.objectives; }
    static int otherCount(const Part& p) { return p.numberOfOtherObjectiveResults; }
    static int entryCount(const Other& o) { return o.numberOfObj; }
    static Entry* const* entries(const Other& o) { return o.obj; }
    static int entryCapacity(const Other& o) { return o.objCapacity; }
    static constexpr const char* entryWord = "objIdx";
    static constexpr const char* partWords = "objectives result";
    static constexpr const char* otherWords = "other objective";
    // An absent solution, part or list gives objective index 0, while a missing entry further down
    // gives -1. Changing this value changes what getOtherObjectiveResultObjIdx returns to callers.
    static constexpr int upperIdxAbsent = 0;
};

struct ConstraintFamily {
    using Part = ConstraintSolution;
    using Other = OtherConstraintResult;
    using Entry = OtherConResult;
    static const Part* part(const OptimizationSolution& s) { return s.constraints; }
    static int otherCount(const Part& p) { return p.numberOfOtherConstraintResults; }
    static int entryCount(const Other& o) { return o.numberOfCon; }
    static Entry* const* entries(const Other& o) { return o.con; }
    static int entryCapacity(const Other& o) { return o.conCapacity; }
    static constexpr const char* entryWord = "conIdx";
    static constexpr const char* partWords = "constraints result";
    static constexpr const char* otherWords = "other constraint";
    // Equal to the value for a missing entry, so the constraint index query answers -1 at
    // whichever level the data stops.
    static constexpr int upperIdxAbsent = -1;
};

// Folds an empty solution slot and a missing part into one null. A missing solution list or a bad
// solIdx does not come back as null: checkedSolution throws for those.
template <class F>
const typename F::Part* partOf(const KyResult& r, int solIdx, const char* routine)
{
    const OptimizationSolution* solution = checkedSolution(r, solIdx, routine);
    return solution ? F::part(*solution) : nullptr;
}

template <class F>
int otherResultCount(const KyResult& r, int solIdx, const char* routine)
{
    const typename F::Part* part = partOf<F>(r, solIdx, routine);
    // The count is reported only when the array exists, so a stored count of 3 with a null array
    // still gives -1. A result of 0 means that the array is there and holds no entries.
    return part && part->other ? F::otherCount(*part) : -1;
}

// Outcome of walking down to other result otherIdx.
template <class F>
struct OtherLookup {
    // Starts as true so that an early return reports absence. Once it is false, a null other means
    // that the list exists but its slot is empty, which entryField answers with a different
    // default.
    bool upperAbsent = true;  // the solution, the part or its list is absent
    const typename F::Other* other = nullptr;
};

// Absence is settled before the index is tested: without a list, otherIdx 7 returns quietly with
// upperAbsent set, while with a list of 3 it throws. The otherWord parameter lets a query put its
// own wording into the range text.
template <class F>
OtherLookup<F> otherAt(const KyResult& r, int solIdx, int otherIdx, const char* routine,
                       const char* otherWord = "otherIdx")
{
    OtherLookup<F> lookup;
    const typename F::Part* part = partOf<F>(r, solIdx, routine);
    if (!part || !part->other) return lookup;
    lookup.upperAbsent = false;
    lookup.other = checkedEntry(part->other, F::otherCount(*part), otherIdx, otherWord, routine);
    return lookup;
}

// Reads one member of an other result through a pointer to member, so one body serves texts and
// counts. T is deduced from both field and absent, which must agree: a text query has to pass
// std::string(), since a plain literal would not compile.
template <class F, class T>
T otherField(const KyResult& r, int solIdx, int otherIdx, T F::Other::*field, T absent, const char* routine)
{
    const typename F::Other* other = otherAt<F>(r, solIdx, otherIdx, routine).other;
    return other ? other->*field : absent;
}

// Goes one level deeper than otherField and takes two defaults: upperAbsent when the walk stops
// above the list of others, absent when the other result, its entry array or the entry is missing.
template <class F, class T>
T entryField(const KyResult& r, int solIdx, int otherIdx, int pos, T F::Entry::*field, T upperAbsent,
             T absent, const char* routine)
{
    const OtherLookup<F> lookup = otherAt<F>(r, solIdx, otherIdx, routine);
    if (lookup.upperAbsent) return upperAbsent;
    const typename F::Other* other = lookup.other;
    // With no entry array the position is not tested, so even pos -5 returns absent. The range
    // error needs an array to be present.
    if (!other || !F::entries(*other)) return absent;
    const typename F::Entry* entry = checkedEntry(F::entries(*other), F::entryCount(*other),
                                                  F::entryCapacity(*other), pos, F::entryWord, routine);
    return entry ? entry->*field : absent;
}

// The enumeration at enumIdx; every absent level throws.
template <class F>
const OtherOptionEnumeration& enumerationAt(const KyResult& r, int solIdx, int otherIdx, int enumIdx,
                                            const char* routine)
{
    // Unlike the lookups above, this walk names the level that is missing in its exception. The
    // throw helpers do not return, so each dereference is reached only after its pointer was
    // tested.
    const OptimizationSolution* solution = checkedSolution(r, solIdx, routine);
    if (!solution) throwNeverDefined("solution", routine);
    const typename F::Part* part = F::part(*solution);
    if (!part) throwNeverDefined(F::partWords, routine);
    // The index is tested before the array, the reverse of otherAt. With a count of 2 and a null
    // array, otherIdx 1 reports the array as never defined, but otherIdx 2 reports the range.
    if (otherIdx < 0 || otherIdx >= F::otherCount(*part)) throwOutOfRange("otherIdx", routine);
    if (!part->other) throwNeverDefined(std::string(F::otherWords) + " array", routine);
    const typename F::Other* other = part->other[otherIdx];
    if (!other) throwNeverDefined(std::string(F::otherWords) + " result", routine);
    // Tested here because checkedEntry returns null for a missing array too, and the message would
    // then speak of a single enumeration.
    if (!other->enumeration) throwNeverDefined("enumerations array", routine);
    const OtherOptionEnumeration* enumeration = checkedEntry(
        other->enumeration, other->numberOfEnumerations, other->enumerationCapacity, enumIdx, "enumIdx", routine);
    if (!enumeration) throwNeverDefined("enumeration", routine);
    // The reference points into the result's own data and is usable only as long as that
    // enumeration exists; the queries below copy the member they need at once.
    return *enumeration;
}

}  // namespace

// Defines the twelve public queries of one family by pasting Kind and EntryName into the method
// names. The bodies pass __func__ from here because it names the enclosing function: inside a
// helper it would put the helper's name into the error texts. The first eight return defaults for
// absent data, the four enumeration queries throw. Every line but the last must end in a
// backslash.
#define KY_OTHER_RESULT_QUERIES(Family, Kind, Entries, EntryName, EntryCount)                              \
    int KyResult::getNumberOfOther##Kind##Results(int solIdx) const                                         \
    {                                                                                                       \
        return otherResultCount<Family>(*this, solIdx, __func__);                                           \
    }                                                                                                       \
    std::string KyResult::getOther##Kind##ResultName(int solIdx, int otherIdx) const                        \
    {                                                                                                       \
        return otherField<Family>(*this, solIdx, otherIdx, &Family::Other::name, std::string(), __func__);  \
    }                                                                                                       \
    std::string KyResult::getOther##Kind##ResultValue(int solIdx, int otherIdx) const                       \
    {                                                                                                       \
        return otherField<Family>(*this, solIdx, otherIdx, &Family::Other::value, std::string(), __func__); \
    }                                                                                                       \
    std::string KyResult::getOther##Kind##ResultDescription(int solIdx, int otherIdx) const                 \
    {                                                                                                       \
        return otherField<Family>(*this, solIdx, otherIdx, &Family::Other::description, std::string(),      \
                                  __func__);                                                                \
    }                                                                                                       \
    int KyResult::getOther##Kind##ResultNumberOf##EntryName(int solIdx, int otherIdx) const                 \
    {                                                                                                       \
        return otherField<Family>(*this, solIdx, otherIdx, &Family::Other::EntryCount, -1, __func__);       \
    }                                                                                                       \
    int KyResult::getOther##Kind##ResultNumberOfEnumerations(int solIdx, int otherIdx) const                \
    {                                                                                                       \
        return otherField<Family>(*this, solIdx, otherIdx, &Family::Other::numberOfEnumerations, -1,        \
                                  __func__);                                                                \
    }                                                                                                       \
    int KyResult::getOther##Kind##Result##EntryName##Idx(int solIdx, int otherIdx, int pos) const           \
    {                                                                                                       \
        return entryField<Family>(*this, solIdx, otherIdx, pos, &Family::Entry::idx,                        \
                                  int(Family::upperIdxAbsent), -1, __func__);                               \
    }                                                                                                       \
    std::string KyResult::getOther##Kind##Result##EntryName(int solIdx, int otherIdx, int pos) const        \
    {                                                                                                       \
        return entryField<Family>(*this, solIdx, otherIdx, pos, &Family::Entry::value, std::string(),       \
                                  std::string(), __func__);                                                 \
    }                                                                                                       \
    int KyResult::getOther##Kind##ResultEnumerationNumberOfEl(int solIdx, int otherIdx, int enumIdx) const  \
    {                                                                                                       \
        return enumerationAt<Family>(*this, solIdx, otherIdx, enumIdx, __func__).numberOfEl;                \
    }                                                                                                       \
    std::string KyResult::getOther##Kind##ResultEnumerationValue(int solIdx, int otherIdx, int enumIdx)     \
        const                                                                                               \
    {                                                                                                       \
        return enumerationAt<Family>(*this, solIdx, otherIdx, enumIdx, __func__).value;                     \
    }                                                                                                       \
    std::string KyResult::getOther##Kind##ResultEnumerationDescription(int solIdx, int otherIdx,            \
                                                                      int enumIdx) const                    \
    {                                                                                                       \
        return enumerationAt<Family>(*this, solIdx, otherIdx, enumIdx, __func__).description;               \
    }                                                                                                       \
    int KyResult::getOther##Kind##ResultEnumerationEl(int solIdx, int otherIdx, int enumIdx, int j) const   \
    {                                                                                                       \
        return enumerationAt<Family>(*this, solIdx, otherIdx, enumIdx, __func__).getEl(j);                  \
    }

// For example, Variable and Var produce getOtherVariableResultVarIdx, whose range error names that
// method and varIdx. The kind and entry names must match the declarations in KyResult, or the
// definitions do not compile.
KY_OTHER_RESULT_QUERIES(VariableFamily, Variable, var, Var, numberOfVar)
KY_OTHER_RESULT_QUERIES(ObjectiveFamily, Objective, obj, Obj, numberOfObj)
KY_OTHER_RESULT_QUERIES(ConstraintFamily, Constraint, con, Con, numberOfCon)

int KyResult::getAnOtherVariableResultNumberOfVar(int solIdx, int otherIdx) const
{
    // Gives the same count as getOtherVariableResultNumberOfVar, but a bad otherIdx throws "other
    // variables result index is outside of range" instead of the otherIdx text.
    const OtherVariableResult* other =
        otherAt<VariableFamily>(*this, solIdx, otherIdx, __func__, "other variables result index").other;
    return other ? other->numberOfVar : -1;
}
