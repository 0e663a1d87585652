/*
 * Builds and frees a result document: a tree of sections, solutions, value lists and named other
 * results. Setters make missing parents, check the input and store it, in an order that varies,
 * and return false for a refusal; a few throw ErrorClass instead. Shared templates do the list
 * work, and three family structs let one template serve variables, objectives and constraints.
 * Counts come first: solutions, lists and items need their number set before single entries can be
 * filled. Each object's destructor frees the parts below it.
 */
#include "result/KyResult.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "foundation/KyErrorClass.h"

namespace {

// The starting value of the time fields in ServiceResult and JobResult. A field that still holds
// it cannot be told from one set to this very time.
const char* const kEpochTime = "1970-01-01T00:00:00-00:00";

// Accepted texts, in the order in which they are tried.
const char* const kStorageUnits[] = {"byte",     "kilobyte", "megabyte",  "gigabyte", "terabyte",
                                     "petabyte", "exabyte",  "zettabyte", "yottabyte"};
// Two scales share this list, so a speed may be given in hertz or in flops. The flops scale
// reaches one step further, to petaflops.
const char* const kSpeedUnits[] = {"hertz",     "kilohertz", "megahertz", "gigahertz",
                                   "terahertz", "flops",     "kiloflops", "megaflops",
                                   "gigaflops", "teraflops", "petaflops"};
const char* const kJobStatuses[] = {"waiting", "running", "killed", "finished", "unknown"};
const char* const kServiceStates[] = {"busy", "busyButAccepting", "idle", "idleButNotAccepting",
                                      "noResponse"};
const char* const kGeneralStatusTypes[] = {"error", "warning", "normal"};
// A new status type must be added here before setSolutionStatus and setSolutionStatusType accept
// it.
const char* const kSolutionStatusTypes[] = {"unbounded", "globallyOptimal", "locallyOptimal",
                                            "optimal",   "bestSoFar",       "feasible",
                                            "infeasible", "unsure",         "error",
                                            "other"};
const char* const kSolutionSubstatusTypes[] = {"stoppedByLimit", "stoppedByBounds", "other"};
const char* const kTimeUnits[] = {"tick", "millisecond", "second", "minute", "hour",
                                  "day",  "week",        "month",  "year"};
const char* const kTimeTypes[] = {"cpuTime", "elapsedTime", "other"};
const char* const kTimeCategories[] = {"total",          "input",  "preprocessing", "optimization",
                                       "postprocessing", "output", "other"};

template <std::size_t N>
bool isOneOf(const std::string& text, const char* const (&accepted)[N])
{
    // N is deduced from the array, so a list can grow without a separate length to update. The
    // comparison is by characters and respects case: "hertz" passes as a speed unit and "Hertz"
    // does not.
    return std::find(std::begin(accepted), std::end(accepted), text) != std::end(accepted);
}

// The part held by p, made with its initial values when absent.
template <class T>
T* ensure(T*& p)
{
    // Taking the pointer by reference stores the new part straight in its owner and lets calls be
    // nested, as in ensure(ensure(job)->usedMemory). A part made here stays in the document even
    // when the caller refuses its input afterwards.
    if (!p) p = new T();
    return p;
}

template <class T>
T** newNullArray(int n)
{
    // A new pointer array starts with undefined contents. The null fill matters because the list
    // helpers later delete whatever a slot holds.
    T** array = new T*[n];
    std::fill(array, array + n, nullptr);
    return array;
}

template <class T>
T** newDefaultArray(int n)
{
    // Each entry is an object of its own, so its address stays the same when only the pointer
    // array around it is replaced.
    T** array = new T*[n];
    for (int i = 0; i < n; ++i) array[i] = new T();
    return array;
}

// Deletes the first length entries (null ones are passed over) and the array.
template <class T>
void destroyList(T**& array, int length)
{
    // length has to cover each slot that may hold an entry, since entries beyond it would not be
    // freed. Resizable lists pass their capacity and the others their count. The pointer is nulled
    // at the end, so a second call does nothing.
    if (!array) return;
    for (int i = 0; i < length; ++i) delete array[i];
    delete[] array;
    array = nullptr;
}

// Entry pos of a list of count entries; null when outside it or absent.
template <class T>
T* entryAt(T** array, int count, int pos)
{
    // For a count of 3, position 2 gives its entry and position 3 gives null. A slot inside the
    // range can hold null too, so callers need just one test on the result.
    if (!array || pos < 0 || pos >= count) return nullptr;
    return array[pos];
}

// Lists that record their array length: grow, shrink and refill them
// without losing or leaking entries.

template <class T>
void ensureCapacity(T**& array, int& capacity, int needed)
{
    // Without an array nothing is stored, whatever the capacity field says; the reset keeps the
    // copy below from reading a null array.
    if (!array) capacity = 0;
    // The capacity does not fall: asking for 2 slots in an array of 4 leaves all 4 in place.
    if (needed <= capacity) return;
    T** grown = newNullArray<T>(needed);
    // Only the pointers move to the longer array. The old array is then freed without its entries,
    // which now belong to the new one.
    std::copy(array, array + capacity, grown);
    delete[] array;
    array = grown;
    capacity = needed;
}

// The list keeps its first n entries and gets room for n; entries past n
// are deleted.
template <class T>
void resizeList(int& count, T**& array, int& capacity, int n)
{
    ensureCapacity(array, capacity, n);
    // n must be 0 or more, which the callers check, because the loop starts at slot n. With a
    // capacity of 5 and n of 2, slots 2, 3 and 4 are emptied and the array stays 5 long. Slots
    // gained by growth are null until something fills them.
    for (int i = n; i < capacity; ++i) {
        delete array[i];
        // The null keeps a later resize or the destructor from deleting the same entry again.
        array[i] = nullptr;
    }
    count = n;
}

// The list becomes the n entries make(0) .. make(n - 1); a null one is absent.
template <class T, class Make>
void refillList(int& count, T**& array, int& capacity, int n, Make make)
{
    // The resize keeps the old entries below n, so the loop deletes each one before putting the
    // new entry in its slot. After the call nothing of the former contents is left.
    resizeList(count, array, capacity, n);
    for (int i = 0; i < n; ++i) {
        delete array[i];
        array[i] = make(i);
    }
}

template <class T>
T* cappedEntryAt(T** array, int count, int capacity, int pos)
{
    // The count and the capacity are separate fields, so the smaller one limits access. With a
    // count of 5 over an array of 3, position 3 already gives null.
    return entryAt(array, std::min(count, capacity), pos);
}

template <class Entry>
Entry* newNumericEntry(int idx, double value)
{
    // VarValue, ObjValue, DualVarValue and ConValue all have idx and value members, so one
    // template makes any of them.
    Entry* entry = new Entry();
    entry->idx = idx;
    entry->value = value;
    return entry;
}

template <class Entry>
Entry* newTextEntry(int idx, const std::string& value)
{
    Entry* entry = new Entry();
    entry->idx = idx;
    entry->value = value;
    return entry;
}

int rowIndex(int position)
{
    // The identity, written as a function so that the dense helpers can take it as their index
    // rule in the same way as objectiveIndex.
    return position;
}

int objectiveIndex(int position)
{
    // Objectives are numbered downwards from -1: position 0 gives -1 and position 2 gives -3.
    // Their indexes therefore never coincide with those of variables or constraints, which start
    // at 0.
    return -(position + 1);
}

bool rowIndexValid(int idx)
{
    // Only the sign is tested. The index is not compared with the number of variables or
    // constraints.
    return idx >= 0;
}

bool objectiveIndexValid(int idx)
{
    // There is no lower limit, so -50 passes even when the result has two objectives.
    return idx < 0;
}

bool allIndexes(const int* idx, int n, bool (*valid)(int))
{
    // An empty range counts as valid, so n of 0 passes with a null idx. A null idx with a positive
    // n must be refused before this call, as both callers do.
    return std::all_of(idx, idx + n, valid);
}

// Cached count of the result, taken from the optimization section while it
// is still -1.
int cachedCount(int& cache, const OptimizationResult* optimization,
                int OptimizationResult::*sectionCount)
{
    // The pointer to member selects which section count is read. Once a count of 0 or more is
    // stored, later changes to the section do not show here: after 5 was cached,
    // setVariableNumber(8) still yields 5. Without an optimization section the answer stays -1,
    // which callers treat as unknown.
    if (cache == -1 && optimization) cache = optimization->*sectionCount;
    return cache;
}

int cachedVariableCount(KyResult& r)
{
    // The result is taken by non-const reference because asking for the count may store it.
    return cachedCount(r.m_iVariableNumber, r.optimization, &OptimizationResult::numberOfVariables);
}

int cachedObjectiveCount(KyResult& r)
{
    return cachedCount(r.m_iObjectiveNumber, r.optimization,
                       &OptimizationResult::numberOfObjectives);
}

int cachedConstraintCount(KyResult& r)
{
    return cachedCount(r.m_iConstraintNumber, r.optimization,
                       &OptimizationResult::numberOfConstraints);
}

bool solutionSlotValid(const KyResult& r, int solIdx)
{
    // This checks the position only. The pointer in a valid slot may still be null, and the two
    // helpers below differ in how they treat that case.
    const OptimizationResult* optimization = r.optimization;
    return optimization && optimization->solution && solIdx >= 0 &&
           solIdx < optimization->numberOfSolutions;
}

// The solution at solIdx; a missing one is made. Null when the section or
// its list is absent or solIdx lies outside the list.
OptimizationSolution* creatingSolution(KyResult& r, int solIdx)
{
    // The section and its list are not made here; they come from setSolutionNumber. Only a null
    // slot in an existing list is filled.
    if (!solutionSlotValid(r, solIdx)) return nullptr;
    return ensure(r.optimization->solution[solIdx]);
}

// The solution at solIdx, null when it or anything above it is absent.
OptimizationSolution* existingSolution(KyResult& r, int solIdx)
{
    // For setters that fill an entry made earlier. Making a new solution for them would be
    // pointless, since it would hold no lists to fill.
    if (!solutionSlotValid(r, solIdx)) return nullptr;
    return r.optimization->solution[solIdx];
}

// Items of an other solution result or a solver output.
template <class T>
bool setItemCount(T* holder, int n)
{
    // A positive count can be given once. After 3 items a second call is refused, but a first
    // count of 0 leaves no array, so a later count of 3 is still accepted.
    if (n < 0 || holder->numberOfItems > 0 || holder->item) return false;
    holder->numberOfItems = n;
    // The strings are held by value, so the items start empty and the holder's destructor frees
    // them with one delete[].
    if (n > 0) holder->item = new std::string[n];
    return true;
}

template <class T>
bool setItem(T* holder, int itemIdx, std::string item)
{
    // The holder may be null because callers pass a lookup result on without testing it. The array
    // test covers a holder whose item count was not set.
    if (!holder || !holder->item || itemIdx < 0 || itemIdx >= holder->numberOfItems) return false;
    holder->item[itemIdx] = std::move(item);
    return true;
}

template <class T>
bool setText(T* holder, std::string T::*field, std::string text)
{
    // Null is how the lookups report a missing entry, and it becomes false here, so the many text
    // setters need no test of their own. The pointer to member names the field to change.
    if (!holder) return false;
    holder->*field = std::move(text);
    return true;
}

// Other results of the general, system, service and job sections.
bool setOtherResultsCount(OtherResults*& otherResults, int n)
{
    // The holder is made before n is tested, so a negative count from a caller that has not
    // checked it leaves an empty OtherResults object in the section.
    OtherResults* others = ensure(otherResults);
    // An existing array is neither resized nor replaced. After a count of 0 there is no array, and
    // a later positive count works.
    if (n < 0 || others->other) return false;
    others->numberOfOtherResults = n;
    if (n > 0) others->other = newDefaultArray<OtherResult>(n);
    return true;
}

OtherResult* otherResultAt(const OtherResults* others, int idx)
{
    // Null covers a missing holder, a missing array and a position out of range, which setText
    // then turns into false.
    return others ? entryAt(others->other, others->numberOfOtherResults, idx) : nullptr;
}

// Time entries: the list becomes n entries, the first `kept` of them the
// entries held before, the rest new defaults.
void resizeTimes(TimingInformation* timing, int n, int kept)
{
    // Without an array the old length counts as 0, so nothing is read or deleted through a null
    // pointer.
    const int held = timing->time ? timing->numberOfTimes : 0;
    // The limit to the old and the new length keeps the copy inside both arrays. With 3 held, n 5
    // and kept 3, three entries move and two are made; with 3 held, n 2 and kept 2, two move and
    // the third is deleted.
    kept = std::min({kept, held, n});
    // n of 0 gives a null array, the same state that a new TimingInformation starts in.
    TimeMeasurement** times = n > 0 ? new TimeMeasurement*[n] : nullptr;
    std::copy(timing->time, timing->time + kept, times);
    // Entries that were not carried over are deleted while the old array can still be read. The
    // delete[] below frees only the pointers, as the kept entries now belong to the new array.
    for (int i = kept; i < held; ++i) delete timing->time[i];
    for (int i = kept; i < n; ++i) times[i] = new TimeMeasurement();
    delete[] timing->time;
    timing->time = times;
    timing->numberOfTimes = n;
}

template <class Substatus, class Status>
bool setSubstatusCount(Status* status, int n)
{
    // Serves the general status and the solution status. The caller has to name the substatus type
    // because it appears in no parameter; the status type is deduced. An existing list is not
    // replaced.
    if (n < 0 || status->substatus) return false;
    status->numberOfSubstatuses = n;
    if (n > 0) status->substatus = newDefaultArray<Substatus>(n);
    return true;
}

// The three families of other results over variables, objectives and
// constraints differ only in their member names and index rule.
struct VariableFamily {
    using Part = VariableSolution;
    using Other = OtherVariableResult;
    using Entry = OtherVarResult;
    // The accessors return references, so the shared templates can create a missing part or change
    // a count through them as if they named the member directly.
    static Part*& part(OptimizationSolution* s) { return s->variables; }
    static int& otherCount(Part* p) { return p->numberOfOtherVariableResults; }
    static int& entryCount(Other* o) { return o->numberOfVar; }
    static Entry**& entries(Other* o) { return o->var; }
    static int& entryCapacity(Other* o) { return o->varCapacity; }
    static int count(KyResult& r) { return cachedVariableCount(r); }
    // The index of an entry in an other variable result may be any integer, but the indexes of its
    // enumerations must be 0 or more.
    static bool entryIdxValid(int) { return true; }
    static bool enumerationIdxValid(int idx) { return rowIndexValid(idx); }
};

struct ObjectiveFamily {
    using Part = ObjectiveSolution;
    using Other = OtherObjectiveResult;
    using Entry = OtherObjResult;
    static Part*& part(OptimizationSolution* s) { return s->objectives; }
    static int& otherCount(Part* p) { return p->numberOfOtherObjectiveResults; }
    static int& entryCount(Other* o) { return o->numberOfObj; }
    static Entry**& entries(Other* o) { return o->obj; }
    static int& entryCapacity(Other* o) { return o->objCapacity; }
    static int count(KyResult& r) { return cachedObjectiveCount(r); }
    // Objectives restrict both kinds of index to negative numbers, where the other two families
    // restrict only enumerations.
    static bool entryIdxValid(int idx) { return objectiveIndexValid(idx); }
    static bool enumerationIdxValid(int idx) { return objectiveIndexValid(idx); }
};

struct ConstraintFamily {
    using Part = ConstraintSolution;
    using Other = OtherConstraintResult;
    using Entry = OtherConResult;
    static Part*& part(OptimizationSolution* s) { return s->constraints; }
    static int& otherCount(Part* p) { return p->numberOfOtherConstraintResults; }
    static int& entryCount(Other* o) { return o->numberOfCon; }
    static Entry**& entries(Other* o) { return o->con; }
    static int& entryCapacity(Other* o) { return o->conCapacity; }
    static int count(KyResult& r) { return cachedConstraintCount(r); }
    // Same rules as for variables: entry indexes are unrestricted, enumeration indexes start at 0.
    static bool entryIdxValid(int) { return true; }
    static bool enumerationIdxValid(int idx) { return rowIndexValid(idx); }
};

template <class F>
bool setNumberOfOthers(KyResult& r, int solIdx, int n)
{
    OptimizationSolution* solution = creatingSolution(r, solIdx);
    if (!solution) return false;
    // The part is made ahead of the test on n, so a refused count can leave an empty variables,
    // objectives or constraints part in the solution.
    typename F::Part* part = ensure(F::part(solution));
    // The number of other results is fixed once their array exists, unlike the number of entries
    // inside each of them, which can be set again.
    if (n < 0 || part->other) return false;
    F::otherCount(part) = n;
    if (n > 0) part->other = newDefaultArray<typename F::Other>(n);
    return true;
}

// Other result otherIdx of an existing solution, null when any level is absent.
template <class F>
typename F::Other* existingOther(KyResult& r, int solIdx, int otherIdx)
{
    // Nothing is made on this walk, so a setter that finds no other result leaves the tree
    // unchanged.
    OptimizationSolution* solution = existingSolution(r, solIdx);
    typename F::Part* part = solution ? F::part(solution) : nullptr;
    return part ? entryAt(part->other, F::otherCount(part), otherIdx) : nullptr;
}

template <class F>
bool setOtherText(KyResult& r, int solIdx, int otherIdx, std::string F::Other::*field,
                  std::string text)
{
    // The family's overall count must be known first: an other variable result gets no name while
    // the number of variables is still -1. The lookup may also fix the cached count, as explained
    // at cachedCount.
    if (F::count(r) < 0) return false;
    return setText(existingOther<F>(r, solIdx, otherIdx), field, std::move(text));
}

template <class F>
bool setOtherEntryCount(KyResult& r, int solIdx, int otherIdx, int n)
{
    if (n < 0) return false;
    typename F::Other* other = existingOther<F>(r, solIdx, otherIdx);
    if (!other) return false;
    // Setting the count again replaces all entries with new default ones, including entries
    // already filled, so the count has to come before indexes and values.
    refillList(F::entryCount(other), F::entries(other), F::entryCapacity(other), n,
               [](int) { return new typename F::Entry(); });
    return true;
}

template <class F>
bool setOtherEnumerationCount(KyResult& r, int solIdx, int otherIdx, int n)
{
    if (n < 0) return false;
    typename F::Other* other = existingOther<F>(r, solIdx, otherIdx);
    if (!other) return false;
    // A repeated count discards enumerations already filled in the same way. The new ones are
    // default objects that setOtherOptionEnumeration completes.
    refillList(other->numberOfEnumerations, other->enumeration, other->enumerationCapacity, n,
               [](int) { return new OtherOptionEnumeration(); });
    return true;
}

template <class F>
typename F::Entry* existingOtherEntry(KyResult& r, int solIdx, int otherIdx, int pos)
{
    typename F::Other* other = existingOther<F>(r, solIdx, otherIdx);
    if (!other) return nullptr;
    // pos is a position in the list, not the index stored in the entry.
    return cappedEntryAt(F::entries(other), F::entryCount(other), F::entryCapacity(other), pos);
}

template <class F>
bool setOtherEntryIdx(KyResult& r, int solIdx, int otherIdx, int pos, int idx)
{
    typename F::Entry* entry = existingOtherEntry<F>(r, solIdx, otherIdx, pos);
    // Both tests come before the assignment, so a refused index leaves the old one in the entry.
    if (!entry || !F::entryIdxValid(idx)) return false;
    entry->idx = idx;
    return true;
}

template <class F>
bool setOtherEntryValue(KyResult& r, int solIdx, int otherIdx, int pos, std::string value)
{
    typename F::Entry* entry = existingOtherEntry<F>(r, solIdx, otherIdx, pos);
    if (!entry) return false;
    entry->value = std::move(value);
    return true;
}

template <class F>
bool setEnumeration(OptimizationSolution* solution, int otherIdx, int enumIdx, std::string value,
                    std::string description, int* idx, int n)
{
    // The caller has already looked up the solution, so the walk starts at the family's part.
    typename F::Part* part = F::part(solution);
    typename F::Other* other = part ? entryAt(part->other, F::otherCount(part), otherIdx) : nullptr;
    // entryAt would not tell an empty slot from a bad position. The slot itself is needed here,
    // because an absent enumeration is made in it, so the bounds are tested by hand against both
    // the count and the capacity.
    if (!other || !other->enumeration || enumIdx < 0 || enumIdx >= other->numberOfEnumerations ||
        enumIdx >= other->enumerationCapacity)
        return false;
    // This happens before the index list is checked, so a refused list can leave a new default
    // enumeration in a slot that was empty.
    OtherOptionEnumeration* enumeration = ensure(other->enumeration[enumIdx]);
    // One wrong index refuses the whole list. For objectives -1 and -2 pass while 0 fails; for
    // variables and constraints it is the other way round.
    if (n < 0 || (n > 0 && !idx) || !allIndexes(idx, n, F::enumerationIdxValid)) return false;
    return enumeration->setOtherOptionEnumeration(std::move(value), std::move(description), idx, n);
}

// Stores n entries (index idxOf(i), text s[i]) in other variable result otherIdx.
template <class IdxOf>
bool fillOtherVariableResult(KyResult& r, int solIdx, int otherIdx, std::string name,
                             std::string value, std::string description, IdxOf idxOf,
                             const std::string* s, int n)
{
    // The sparse and the dense setter both end here and differ only in idxOf: the sparse one reads
    // an array, the dense one uses the position.
    OtherVariableResult* other = existingOther<VariableFamily>(r, solIdx, otherIdx);
    // Tested before any field is written, so a refusal leaves name, value, description and entries
    // as they were.
    if (!other || (n > 0 && !s)) return false;
    other->name = std::move(name);
    other->value = std::move(value);
    other->description = std::move(description);
    // The old entries are dropped as a whole. With indexes 4 and 9 and texts "a" and "b", the list
    // ends with two entries, (4, "a") and (9, "b").
    refillList(other->numberOfVar, other->var, other->varCapacity, n,
               [&](int i) { return newTextEntry<OtherVarResult>(idxOf(i), s[i]); });
    return true;
}

// Dense values: one value per row of the cached count, stored with index
// indexOf(i); a null array leaves n absent entries.
template <class Entry>
void storeDense(int& count, Entry**& array, int& capacity, int n, const double* values,
                int (*indexOf)(int))
{
    // The position in the array decides the index. For the values 4.5 and 6.0 with objectiveIndex,
    // the stored entries are (-1, 4.5) and (-2, 6.0); with rowIndex they would be (0, 4.5) and (1,
    // 6.0).
    refillList(count, array, capacity, n, [&](int i) {
        return values ? newNumericEntry<Entry>(indexOf(i), values[i]) : nullptr;
    });
}

template <class Entry>
void storeSparse(int& count, Entry**& array, int& capacity, const std::vector<IndexValuePair*>& v)
{
    // The place in the list and the stored index are independent: a pair (7, 2.5) in first place
    // becomes entry 0 with idx 7. Numbers are copied out of the pairs, so the pairs stay with the
    // caller. A null pair gives an absent entry.
    refillList(count, array, capacity, static_cast<int>(v.size()), [&](int i) {
        return v[i] ? newNumericEntry<Entry>(v[i]->idx, v[i]->value) : nullptr;
    });
}

// First kind of count setter: n default entries in a list that has none.
template <class Entry>
bool setDefaultEntries(int& count, Entry**& array, int& capacity, int n)
{
    // A list that already has a count or an array is refused. n of 0 succeeds without making an
    // array, so a positive count may still follow.
    if (count > 0 || n < 0 || array) return false;
    count = n;
    if (n > 0) {
        array = newDefaultArray<Entry>(n);
        // The capacity has to be recorded with the array, because both cappedEntryAt and the
        // destructor rely on it.
        capacity = n;
    }
    return true;
}

// Second kind of count setter: the check shared by the three of them.
OptimizationSolution* solutionForCount(KyResult& r, int solIdx, int n, int cached)
{
    // n must lie between 1 and the cached count: with 4 variables, 1 to 4 pass. An unknown count
    // is -1 and refuses all n. The test precedes creatingSolution, so a refused n makes no
    // solution.
    if (n <= 0 || n > cached) return nullptr;
    return creatingSolution(r, solIdx);
}

template <class Entry>
bool setNumericEntry(Entry* entry, int idx, double value, bool (*valid)(int))
{
    // The index rule comes from the caller as a function, which lets variables, duals and
    // objectives share this code.
    if (!entry || !valid(idx)) return false;
    entry->idx = idx;
    entry->value = value;
    return true;
}

BasisStatus*& basisStatusOf(OptimizationSolution* solution, int object, const char* routine)
{
    // The result is a reference to the pointer member, so the caller can store a new status
    // through it. The codes 1, 2 and 3 match those of setOtherOptionEnumeration. The chosen part
    // is made when absent; another code throws, with the routine's name in the message.
    switch (object) {
    case 1:
        return ensure(solution->variables)->basisStatus;
    case 2:
        return ensure(solution->objectives)->basisStatus;
    case 3:
        return ensure(solution->constraints)->basisStatus;
    default:
        throw ErrorClass(std::string("target object not implemented in ") + routine);
    }
}

}  // namespace

GeneralSubstatus::GeneralSubstatus() = default;
GeneralSubstatus::~GeneralSubstatus() = default;

// A count of 0 with a null array is the state from which setSubstatusCount accepts a number.
GeneralStatus::GeneralStatus() : numberOfSubstatuses(0), substatus(nullptr) {}
GeneralStatus::~GeneralStatus()
{
    // This list is made once at its full length and not resized, so the count is also the length
    // of the array.
    destroyList(substatus, numberOfSubstatuses);
}

OtherResult::OtherResult() = default;
OtherResult::~OtherResult() = default;

OtherResults::OtherResults() : numberOfOtherResults(0), other(nullptr) {}
OtherResults::~OtherResults()
{
    destroyList(other, numberOfOtherResults);
}

GeneralResult::GeneralResult() : generalStatus(nullptr), otherResults(nullptr) {}
GeneralResult::~GeneralResult()
{
    // Deleting a null pointer does nothing, so absent parts need no test, here and in the
    // destructors below.
    delete generalStatus;
    delete otherResults;
}

SystemResult::SystemResult()
    : availableDiskSpace(nullptr),
      availableMemory(nullptr),
      availableCPUSpeed(nullptr),
      availableCPUNumber(nullptr),
      otherResults(nullptr)
{
}
SystemResult::~SystemResult()
{
    delete availableDiskSpace;
    delete availableMemory;
    delete availableCPUSpeed;
    delete availableCPUNumber;
    delete otherResults;
}

// The two job counts and the utilization start at -1, which no real count has, so a section made
// by some other setter does not appear to report zero jobs.
ServiceResult::ServiceResult()
    : currentState("unknown"),
      currentJobCount(-1),
      totalJobsSoFar(-1),
      timeServiceStarted(kEpochTime),
      serviceUtilization(-1.0),
      otherResults(nullptr)
{
}
ServiceResult::~ServiceResult()
{
    delete otherResults;
}

// These are the type and category that setTime uses, so an entry made by setNumberOfTimes already
// stands for total elapsed time.
TimeMeasurement::TimeMeasurement() : type("elapsedTime"), category("total") {}
TimeMeasurement::~TimeMeasurement() = default;

TimingInformation::TimingInformation() : numberOfTimes(0), time(nullptr) {}
TimingInformation::~TimingInformation()
{
    destroyList(time, numberOfTimes);
}

// A job section made for any reason, for example to store a disk space value, reads as a finished
// job until setJobStatus changes it.
JobResult::JobResult()
    : status("finished"),
      submitTime(kEpochTime),
      scheduledStartTime(kEpochTime),
      actualStartTime(kEpochTime),
      endTime(kEpochTime),
      timingInformation(nullptr),
      usedDiskSpace(nullptr),
      usedMemory(nullptr),
      usedCPUSpeed(nullptr),
      usedCPUNumber(nullptr),
      otherResults(nullptr)
{
}
JobResult::~JobResult()
{
    delete timingInformation;
    delete usedDiskSpace;
    delete usedMemory;
    delete usedCPUSpeed;
    delete usedCPUNumber;
    delete otherResults;
}

// -1 is no valid variable index, so an entry whose index was not set differs from one for variable
// 0.
VarValue::VarValue() : idx(-1), value(0.0) {}
VarValue::~VarValue() = default;

VariableValues::VariableValues() : numberOfVar(0), var(nullptr), varCapacity(0) {}
VariableValues::~VariableValues()
{
    // Freed by capacity because the array can be longer than numberOfVar after the list has
    // shrunk. Slots without an entry are null and are passed over.
    destroyList(var, varCapacity);
}

VarValueString::VarValueString() : idx(-1) {}
VarValueString::~VarValueString() = default;

VariableValuesString::VariableValuesString() : numberOfVar(0), var(nullptr), varCapacity(0) {}
VariableValuesString::~VariableValuesString()
{
    destroyList(var, varCapacity);
}

// For objectives -1 is the index of the first one, so an entry left at its default looks like an
// entry for that objective with the value 0.
ObjValue::ObjValue() : idx(-1), value(0.0) {}
ObjValue::~ObjValue() = default;

ObjectiveValues::ObjectiveValues() : numberOfObj(0), obj(nullptr), objCapacity(0) {}
ObjectiveValues::~ObjectiveValues()
{
    destroyList(obj, objCapacity);
}

DualVarValue::DualVarValue() : idx(-1), value(0.0) {}
DualVarValue::~DualVarValue() = default;

DualVariableValues::DualVariableValues() : numberOfCon(0), con(nullptr), conCapacity(0) {}
DualVariableValues::~DualVariableValues()
{
    destroyList(con, conCapacity);
}

ConValue::ConValue() : idx(-1), value(0.0) {}
ConValue::~ConValue() = default;

ConstraintValues::ConstraintValues() : numberOfCon(0), con(nullptr), conCapacity(0) {}
ConstraintValues::~ConstraintValues()
{
    destroyList(con, conCapacity);
}

OtherVarResult::OtherVarResult() : idx(-1) {}
OtherVarResult::~OtherVarResult() = default;

// Entries and enumerations are two independent lists, each with its own count and capacity,
// because each can be resized without the other.
OtherVariableResult::OtherVariableResult()
    : numberOfVar(0),
      numberOfEnumerations(0),
      var(nullptr),
      enumeration(nullptr),
      varCapacity(0),
      enumerationCapacity(0)
{
}
OtherVariableResult::~OtherVariableResult()
{
    destroyList(var, varCapacity);
    destroyList(enumeration, enumerationCapacity);
}

OtherObjResult::OtherObjResult() : idx(-1) {}
OtherObjResult::~OtherObjResult() = default;

OtherObjectiveResult::OtherObjectiveResult()
    : numberOfObj(0),
      numberOfEnumerations(0),
      obj(nullptr),
      enumeration(nullptr),
      objCapacity(0),
      enumerationCapacity(0)
{
}
OtherObjectiveResult::~OtherObjectiveResult()
{
    destroyList(obj, objCapacity);
    destroyList(enumeration, enumerationCapacity);
}

OtherConResult::OtherConResult() : idx(-1) {}
OtherConResult::~OtherConResult() = default;

OtherConstraintResult::OtherConstraintResult()
    : numberOfCon(0),
      numberOfEnumerations(0),
      con(nullptr),
      enumeration(nullptr),
      conCapacity(0),
      enumerationCapacity(0)
{
}
OtherConstraintResult::~OtherConstraintResult()
{
    destroyList(con, conCapacity);
    destroyList(enumeration, enumerationCapacity);
}

VariableSolution::VariableSolution()
    : numberOfOtherVariableResults(0),
      values(nullptr),
      valuesString(nullptr),
      basisStatus(nullptr),
      other(nullptr)
{
}
VariableSolution::~VariableSolution()
{
    delete values;
    delete valuesString;
    delete basisStatus;
    // Unlike the entry lists inside it, this list has no capacity field: setNumberOfOthers makes
    // it once, so its count gives the length to free.
    destroyList(other, numberOfOtherVariableResults);
}

ObjectiveSolution::ObjectiveSolution()
    : numberOfOtherObjectiveResults(0), values(nullptr), basisStatus(nullptr), other(nullptr)
{
}
ObjectiveSolution::~ObjectiveSolution()
{
    delete values;
    delete basisStatus;
    destroyList(other, numberOfOtherObjectiveResults);
}

ConstraintSolution::ConstraintSolution()
    : numberOfOtherConstraintResults(0),
      values(nullptr),
      dualValues(nullptr),
      basisStatus(nullptr),
      other(nullptr)
{
}
ConstraintSolution::~ConstraintSolution()
{
    delete values;
    delete dualValues;
    delete basisStatus;
    destroyList(other, numberOfOtherConstraintResults);
}

OptimizationSolutionSubstatus::OptimizationSolutionSubstatus() = default;
OptimizationSolutionSubstatus::~OptimizationSolutionSubstatus() = default;

OptimizationSolutionStatus::OptimizationSolutionStatus()
    : numberOfSubstatuses(0), substatus(nullptr)
{
}
OptimizationSolutionStatus::~OptimizationSolutionStatus()
{
    destroyList(substatus, numberOfSubstatuses);
}

OtherSolutionResult::OtherSolutionResult() : numberOfItems(0), item(nullptr) {}
OtherSolutionResult::~OtherSolutionResult()
{
    // The items are one array of strings and not a list of pointers, so delete[] replaces
    // destroyList.
    delete[] item;
}

OtherSolutionResults::OtherSolutionResults()
    : numberOfOtherSolutionResults(0), otherSolutionResult(nullptr)
{
}
OtherSolutionResults::~OtherSolutionResults()
{
    destroyList(otherSolutionResult, numberOfOtherSolutionResults);
}

SolverOutput::SolverOutput() : numberOfItems(0), item(nullptr) {}
SolverOutput::~SolverOutput()
{
    delete[] item;
}

OtherSolverOutput::OtherSolverOutput() : numberOfSolverOutputs(0), solverOutput(nullptr) {}
OtherSolverOutput::~OtherSolverOutput()
{
    destroyList(solverOutput, numberOfSolverOutputs);
}

// The target index starts at -1, the index of the first objective in the numbering of
// objectiveIndex.
OptimizationSolution::OptimizationSolution()
    : targetObjectiveIdx(-1),
      weightedObjectives(false),
      status(nullptr),
      variables(nullptr),
      objectives(nullptr),
      constraints(nullptr),
      otherSolutionResults(nullptr)
{
}
OptimizationSolution::~OptimizationSolution()
{
    delete status;
    delete variables;
    delete objectives;
    delete constraints;
    delete otherSolutionResults;
}

// -1 says that a count was not given, whereas 0 says that there are none. The dense setters refuse
// the first and treat the second case by case.
OptimizationResult::OptimizationResult()
    : numberOfSolutions(0),
      numberOfVariables(-1),
      numberOfObjectives(-1),
      numberOfConstraints(-1),
      solution(nullptr),
      otherSolverOutput(nullptr)
{
}
OptimizationResult::~OptimizationResult()
{
    destroyList(solution, numberOfSolutions);
    delete otherSolverOutput;
}

// The three cached counts start at -1 so that cachedCount fetches them from the optimization
// section on first use.
KyResult::KyResult()
    : resultHeader(nullptr),
      general(nullptr),
      system(nullptr),
      service(nullptr),
      job(nullptr),
      optimization(nullptr),
      m_iVariableNumber(-1),
      m_iObjectiveNumber(-1),
      m_iConstraintNumber(-1)
{
}

KyResult::~KyResult()
{
    // The document owns each section, including parts that callers made themselves and passed in,
    // such as the status given to setGeneralStatus.
    delete resultHeader;
    delete general;
    delete system;
    delete service;
    delete job;
    delete optimization;
}

// ---- Header and general section ----

bool KyResult::setResultHeader(std::string name, std::string source, std::string description,
                               std::string fileCreator, std::string licence)
{
    // The answer is that of setHeader. The header object exists afterwards whatever that answer
    // is.
    return ensure(resultHeader)
        ->setHeader(std::move(name), std::move(source), std::move(description),
                    std::move(fileCreator), std::move(licence));
}

bool KyResult::setGeneralStatus(GeneralStatus* status)
{
    GeneralResult* g = ensure(general);
    // The document takes ownership of status and deletes the one it replaces. The comparison
    // matters when the same object is set again: without it the object would be deleted and then
    // kept. A null status removes the current one.
    if (g->generalStatus != status) delete g->generalStatus;
    g->generalStatus = status;
    return true;
}

bool KyResult::setGeneralStatusType(std::string type)
{
    // The general section is made even when the type is refused, but the status inside it is made
    // only for an accepted type.
    GeneralResult* g = ensure(general);
    if (!isOneOf(type, kGeneralStatusTypes)) return false;
    ensure(g->generalStatus)->type = std::move(type);
    return true;
}

bool KyResult::setGeneralStatusDescription(std::string description)
{
    ensure(ensure(general)->generalStatus)->description = std::move(description);
    return true;
}

bool KyResult::setNumberOfGeneralSubstatuses(int n)
{
    // setSubstatusCount refuses a negative n as well; testing it first keeps such a call from
    // making the section and the status.
    if (n < 0) return false;
    return setSubstatusCount<GeneralSubstatus>(ensure(ensure(general)->generalStatus), n);
}

bool KyResult::setGeneralSubstatusName(int idx, std::string name)
{
    // The section is made when absent, but the status is only looked up. Without an earlier
    // setNumberOfGeneralSubstatuses there is no entry, and the call returns false.
    const GeneralStatus* status = ensure(general)->generalStatus;
    GeneralSubstatus* substatus =
        status ? entryAt(status->substatus, status->numberOfSubstatuses, idx) : nullptr;
    return setText(substatus, &GeneralSubstatus::name, std::move(name));
}

bool KyResult::setGeneralSubstatusDescription(int idx, std::string description)
{
    const GeneralStatus* status = ensure(general)->generalStatus;
    GeneralSubstatus* substatus =
        status ? entryAt(status->substatus, status->numberOfSubstatuses, idx) : nullptr;
    return setText(substatus, &GeneralSubstatus::description, std::move(description));
}

bool KyResult::setGeneralMessage(std::string message)
{
    // This text and the ones set below, up to the time stamp, are stored as given. An empty text
    // is accepted and replaces the old one.
    ensure(general)->message = std::move(message);
    return true;
}

bool KyResult::setServiceURI(std::string serviceURI)
{
    ensure(general)->serviceURI = std::move(serviceURI);
    return true;
}

bool KyResult::setServiceName(std::string serviceName)
{
    ensure(general)->serviceName = std::move(serviceName);
    return true;
}

bool KyResult::setInstanceName(std::string instanceName)
{
    ensure(general)->instanceName = std::move(instanceName);
    return true;
}

bool KyResult::setJobID(std::string jobID)
{
    ensure(general)->jobID = std::move(jobID);
    return true;
}

bool KyResult::setSolverInvoked(std::string solverInvoked)
{
    ensure(general)->solverInvoked = std::move(solverInvoked);
    return true;
}

bool KyResult::setTimeStamp(std::string timeStamp)
{
    // The format of the time is not checked.
    ensure(general)->timeStamp = std::move(timeStamp);
    return true;
}

bool KyResult::setNumberOfOtherGeneralResults(int n)
{
    // The pointer member goes in by reference, so the helper can make the holder inside the
    // section. A second call after a positive count returns false.
    return setOtherResultsCount(ensure(general)->otherResults, n);
}

bool KyResult::setOtherGeneralResultName(int idx, std::string name)
{
    // The count must have been set. An idx beyond it returns false, though the general section is
    // made by the lookup when it was absent.
    return setText(otherResultAt(ensure(general)->otherResults, idx), &OtherResult::name,
                   std::move(name));
}

bool KyResult::setOtherGeneralResultValue(int idx, std::string value)
{
    return setText(otherResultAt(ensure(general)->otherResults, idx), &OtherResult::value,
                   std::move(value));
}

bool KyResult::setOtherGeneralResultDescription(int idx, std::string description)
{
    return setText(otherResultAt(ensure(general)->otherResults, idx), &OtherResult::description,
                   std::move(description));
}

// ---- System section ----

bool KyResult::setSystemInformation(std::string systemInformation)
{
    ensure(system)->systemInformation = std::move(systemInformation);
    return true;
}

bool KyResult::setAvailableDiskSpaceUnit(std::string unit)
{
    // The section and the measure are made before the unit is tested, so a refused unit still
    // leaves a disk space measure with its defaults. The setters for used resources in the job
    // section test first.
    StorageCapacity* measure = ensure(ensure(system)->availableDiskSpace);
    if (!isOneOf(unit, kStorageUnits)) return false;
    measure->unit = std::move(unit);
    return true;
}

bool KyResult::setAvailableDiskSpaceValue(double value)
{
    // The number is stored without a range check, and the unit keeps its present text; value and
    // unit can be set in either order.
    ensure(ensure(system)->availableDiskSpace)->value = value;
    return true;
}

bool KyResult::setAvailableDiskSpaceDescription(std::string description)
{
    ensure(ensure(system)->availableDiskSpace)->description = std::move(description);
    return true;
}

bool KyResult::setAvailableMemoryUnit(std::string unit)
{
    // Memory accepts the same units as disk space, from byte to yottabyte.
    StorageCapacity* measure = ensure(ensure(system)->availableMemory);
    if (!isOneOf(unit, kStorageUnits)) return false;
    measure->unit = std::move(unit);
    return true;
}

bool KyResult::setAvailableMemoryValue(double value)
{
    ensure(ensure(system)->availableMemory)->value = value;
    return true;
}

bool KyResult::setAvailableMemoryDescription(std::string description)
{
    ensure(ensure(system)->availableMemory)->description = std::move(description);
    return true;
}

// Creates the system section when absent, as its sister setters do.
bool KyResult::setAvailableCPUSpeedUnit(std::string unit)
{
    CPUSpeed* measure = ensure(ensure(system)->availableCPUSpeed);
    // A refused unit leaves the one stored before, so a wrong call does not lose an earlier
    // setting.
    if (!isOneOf(unit, kSpeedUnits)) return false;
    measure->unit = std::move(unit);
    return true;
}

bool KyResult::setAvailableCPUSpeedValue(double value)
{
    ensure(ensure(system)->availableCPUSpeed)->value = value;
    return true;
}

bool KyResult::setAvailableCPUSpeedDescription(std::string description)
{
    ensure(ensure(system)->availableCPUSpeed)->description = std::move(description);
    return true;
}

bool KyResult::setAvailableCPUNumberValue(int value)
{
    // A CPU number is a plain integer and has no unit setter beside it.
    ensure(ensure(system)->availableCPUNumber)->value = value;
    return true;
}

bool KyResult::setAvailableCPUNumberDescription(std::string description)
{
    ensure(ensure(system)->availableCPUNumber)->description = std::move(description);
    return true;
}

bool KyResult::setNumberOfOtherSystemResults(int n)
{
    // Works on the system section's own list; the other results of the general, service and job
    // sections are counted separately.
    return setOtherResultsCount(ensure(system)->otherResults, n);
}

bool KyResult::setOtherSystemResultName(int idx, std::string name)
{
    // Needs a count from setNumberOfOtherSystemResults above idx; the first result has idx 0.
    return setText(otherResultAt(ensure(system)->otherResults, idx), &OtherResult::name,
                   std::move(name));
}

bool KyResult::setOtherSystemResultValue(int idx, std::string value)
{
    return setText(otherResultAt(ensure(system)->otherResults, idx), &OtherResult::value,
                   std::move(value));
}

bool KyResult::setOtherSystemResultDescription(int idx, std::string description)
{
    return setText(otherResultAt(ensure(system)->otherResults, idx), &OtherResult::description,
                   std::move(description));
}

// ---- Service section ----

bool KyResult::setCurrentState(std::string state)
{
    // Here the test comes first, so a refused state does not make a service section.
    if (!isOneOf(state, kServiceStates)) return false;
    ensure(service)->currentState = std::move(state);
    return true;
}

bool KyResult::setCurrentJobCount(int jobCount)
{
    // Any integer is stored, including -1, which puts the field back to its starting value.
    ensure(service)->currentJobCount = jobCount;
    return true;
}

bool KyResult::setTotalJobsSoFar(int number)
{
    ensure(service)->totalJobsSoFar = number;
    return true;
}

bool KyResult::setTimeServiceStarted(std::string startTime)
{
    ensure(service)->timeServiceStarted = std::move(startTime);
    return true;
}

bool KyResult::setServiceUtilization(double value)
{
    // The value is not limited to a range, so whether it is a fraction or a percentage is left to
    // the caller.
    ensure(service)->serviceUtilization = value;
    return true;
}

bool KyResult::setNumberOfOtherServiceResults(int n)
{
    // Refusing a negative n ahead of ensure keeps the service section from being made, which the
    // general, system and job versions do not prevent.
    if (n < 0) return false;
    return setOtherResultsCount(ensure(service)->otherResults, n);
}

bool KyResult::setOtherServiceResultName(int idx, std::string name)
{
    // A false return means that idx has no result yet. The entry itself was made with its siblings
    // when the count was set.
    return setText(otherResultAt(ensure(service)->otherResults, idx), &OtherResult::name,
                   std::move(name));
}

bool KyResult::setOtherServiceResultValue(int idx, std::string value)
{
    return setText(otherResultAt(ensure(service)->otherResults, idx), &OtherResult::value,
                   std::move(value));
}

bool KyResult::setOtherServiceResultDescription(int idx, std::string description)
{
    return setText(otherResultAt(ensure(service)->otherResults, idx), &OtherResult::description,
                   std::move(description));
}

// ---- Job section ----

bool KyResult::setJobStatus(std::string status)
{
    // Tested before ensure, so a refused status leaves no job section behind; an accepted one
    // replaces the default "finished".
    if (!isOneOf(status, kJobStatuses)) return false;
    ensure(job)->status = std::move(status);
    return true;
}

bool KyResult::setJobSubmitTime(std::string time)
{
    // The four job times are independent texts. Their order is not checked, so an end before the
    // start is stored without complaint.
    ensure(job)->submitTime = std::move(time);
    return true;
}

bool KyResult::setScheduledStartTime(std::string time)
{
    ensure(job)->scheduledStartTime = std::move(time);
    return true;
}

bool KyResult::setActualStartTime(std::string time)
{
    ensure(job)->actualStartTime = std::move(time);
    return true;
}

bool KyResult::setJobEndTime(std::string time)
{
    ensure(job)->endTime = std::move(time);
    return true;
}

bool KyResult::setNumberOfTimes(int n)
{
    if (n < 0) return false;
    // A kept of 0 drops all measurements held so far. With 3 entries held and n of 3, all three
    // come back as defaults, whereas setTimeNumber(3) would leave them as they are.
    resizeTimes(ensure(ensure(job)->timingInformation), n, 0);
    return true;
}

// The time list follows the count: entries held before are kept up to n,
// missing ones are made with their defaults.
bool KyResult::setTimeNumber(int n)
{
    if (n < 0) return false;
    // n is passed as the number to keep as well, and resizeTimes lowers it to what is held. Going
    // from 2 to 4 keeps both entries and adds two; going from 4 to 2 deletes the last two.
    resizeTimes(ensure(ensure(job)->timingInformation), n, n);
    return true;
}

bool KyResult::setTimingInformation(int idx, std::string type, std::string category,
                                    std::string unit, std::string description, double value)
{
    // All three texts are tested before anything is touched, so a wrong one leaves the entry
    // unchanged and makes no job section.
    if (!isOneOf(unit, kTimeUnits) || !isOneOf(type, kTimeTypes) ||
        !isOneOf(category, kTimeCategories))
        return false;
    // The entry must exist already: after setNumberOfTimes(2), idx 0 and 1 are accepted and 2 is
    // refused. To append an entry, use addTimingInformation.
    const TimingInformation* timing = ensure(job)->timingInformation;
    TimeMeasurement* entry = timing ? entryAt(timing->time, timing->numberOfTimes, idx) : nullptr;
    if (!entry) return false;
    entry->type = std::move(type);
    entry->category = std::move(category);
    entry->unit = std::move(unit);
    entry->description = std::move(description);
    entry->value = value;
    return true;
}

bool KyResult::addTimingInformation(std::string type, std::string category, std::string unit,
                                    std::string description, double value)
{
    // An unknown unit throws here, where setTimingInformation returns false. The test comes before
    // the list grows, so a failed call adds no entry.
    if (!isOneOf(unit, kTimeUnits))
        throw ErrorClass("Invalid unit of time in addTimingInformation()");
    TimingInformation* timing = ensure(ensure(job)->timingInformation);
    // n is both the old length and the position of the new entry. With two entries held, the list
    // grows to three, the first two are kept and position 2 is filled.
    const int n = timing->time ? timing->numberOfTimes : 0;
    resizeTimes(timing, n + 1, n);
    TimeMeasurement* entry = timing->time[n];
    entry->type = std::move(type);
    entry->category = std::move(category);
    entry->unit = std::move(unit);
    entry->description = std::move(description);
    entry->value = value;
    return true;
}

bool KyResult::setTime(double value)
{
    // Appends on each call and does not overwrite: two calls leave two total elapsed times, both
    // in seconds.
    return addTimingInformation("elapsedTime", "total", "second", "", value);
}

bool KyResult::setUsedDiskSpaceUnit(std::string unit)
{
    // A refused unit returns before the job section or the measure is made.
    if (!isOneOf(unit, kStorageUnits)) return false;
    ensure(ensure(job)->usedDiskSpace)->unit = std::move(unit);
    return true;
}

bool KyResult::setUsedDiskSpaceValue(double value)
{
    // Makes the measure when it is absent, so a value can be stored ahead of its unit and
    // description.
    ensure(ensure(job)->usedDiskSpace)->value = value;
    return true;
}

bool KyResult::setUsedDiskSpaceDescription(std::string description)
{
    ensure(ensure(job)->usedDiskSpace)->description = std::move(description);
    return true;
}

bool KyResult::setUsedMemoryUnit(std::string unit)
{
    if (!isOneOf(unit, kStorageUnits)) return false;
    ensure(ensure(job)->usedMemory)->unit = std::move(unit);
    return true;
}

bool KyResult::setUsedMemoryValue(double value)
{
    ensure(ensure(job)->usedMemory)->value = value;
    return true;
}

bool KyResult::setUsedMemoryDescription(std::string description)
{
    ensure(ensure(job)->usedMemory)->description = std::move(description);
    return true;
}

bool KyResult::setUsedCPUSpeedUnit(std::string unit)
{
    // Speeds in hertz and in flops are both accepted, as for the available CPU speed.
    if (!isOneOf(unit, kSpeedUnits)) return false;
    ensure(ensure(job)->usedCPUSpeed)->unit = std::move(unit);
    return true;
}

bool KyResult::setUsedCPUSpeedValue(double value)
{
    ensure(ensure(job)->usedCPUSpeed)->value = value;
    return true;
}

bool KyResult::setUsedCPUSpeedDescription(std::string description)
{
    ensure(ensure(job)->usedCPUSpeed)->description = std::move(description);
    return true;
}

bool KyResult::setUsedCPUNumberValue(int value)
{
    // Stored in the job section, apart from the available CPU number, which belongs to the system
    // section.
    ensure(ensure(job)->usedCPUNumber)->value = value;
    return true;
}

bool KyResult::setUsedCPUNumberDescription(std::string description)
{
    ensure(ensure(job)->usedCPUNumber)->description = std::move(description);
    return true;
}

bool KyResult::setNumberOfOtherJobResults(int n)
{
    // This makes the job section with its default status and times when none exists, even if n is
    // then refused.
    return setOtherResultsCount(ensure(job)->otherResults, n);
}

bool KyResult::setOtherJobResultName(int idx, std::string name)
{
    // As in the other sections, entries exist only after the count was set, and idx starts at 0.
    return setText(otherResultAt(ensure(job)->otherResults, idx), &OtherResult::name,
                   std::move(name));
}

bool KyResult::setOtherJobResultValue(int idx, std::string value)
{
    return setText(otherResultAt(ensure(job)->otherResults, idx), &OtherResult::value,
                   std::move(value));
}

bool KyResult::setOtherJobResultDescription(int idx, std::string description)
{
    return setText(otherResultAt(ensure(job)->otherResults, idx), &OtherResult::description,
                   std::move(description));
}

// ---- Optimization section: counts and solutions ----

bool KyResult::setVariableNumber(int n)
{
    if (n < 0) return false;
    // Call this before anything that reads the count, such as a dense setter or the name of an
    // other variable result. The first such read fixes the cached value, and a later call here
    // changes only the section.
    ensure(optimization)->numberOfVariables = n;
    return true;
}

bool KyResult::setObjectiveNumber(int n)
{
    if (n < 0) return false;
    // 0 is a valid count and differs from unknown: setObjectiveValuesDense then returns true
    // without storing anything.
    ensure(optimization)->numberOfObjectives = n;
    return true;
}

bool KyResult::setConstraintNumber(int n)
{
    if (n < 0) return false;
    // This count governs the constraint values and the dual values alike, since there is one dual
    // for each constraint.
    ensure(optimization)->numberOfConstraints = n;
    return true;
}

bool KyResult::setSolutionNumber(int n)
{
    if (n < 0) return false;
    // A count of 0 changes nothing: no section is made, and solutions that exist already stay.
    if (n == 0) return true;
    OptimizationResult* opt = ensure(optimization);
    // Earlier solutions are deleted with everything in them, even when n equals the old count, so
    // pointers to them are no longer valid afterwards.
    destroyList(opt->solution, opt->numberOfSolutions);
    opt->numberOfSolutions = n;
    // All solutions are made at once with their defaults, so solIdx 0 to n - 1 can be used from
    // here on.
    opt->solution = newDefaultArray<OptimizationSolution>(n);
    return true;
}

bool KyResult::setSolutionMessage(int solIdx, std::string message)
{
    // A null solution from the lookup becomes false in setText, which covers both a missing
    // section and a solIdx out of range.
    return setText(creatingSolution(*this, solIdx), &OptimizationSolution::message,
                   std::move(message));
}

bool KyResult::setSolutionWeightedObjectives(int solIdx, bool weighted)
{
    OptimizationSolution* solution = creatingSolution(*this, solIdx);
    if (!solution) return false;
    solution->weightedObjectives = weighted;
    return true;
}

bool KyResult::setSolutionTargetObjectiveIdx(int solIdx, int idx)
{
    OptimizationSolution* solution = creatingSolution(*this, solIdx);
    // Objective indexes are negative, so -1 selects the first objective and 0 is refused, with the
    // old target kept.
    if (!solution || !objectiveIndexValid(idx)) return false;
    solution->targetObjectiveIdx = idx;
    return true;
}

bool KyResult::setSolutionStatus(int solIdx, std::string type, std::string description)
{
    OptimizationSolution* solution = creatingSolution(*this, solIdx);
    if (!solution) return false;
    OptimizationSolutionStatus* status = ensure(solution->status);
    // The status object exists by now, so a refused type can leave an empty status. Neither its
    // type nor its description changes.
    if (!isOneOf(type, kSolutionStatusTypes)) return false;
    status->type = std::move(type);
    status->description = std::move(description);
    return true;
}

bool KyResult::setSolutionStatusType(int solIdx, std::string type)
{
    OptimizationSolution* solution = creatingSolution(*this, solIdx);
    if (!solution) return false;
    OptimizationSolutionStatus* status = ensure(solution->status);
    if (!isOneOf(type, kSolutionStatusTypes)) return false;
    status->type = std::move(type);
    // The description is left alone, which lets type and description be set separately through
    // this setter and the next one.
    return true;
}

bool KyResult::setSolutionStatusDescription(int solIdx, std::string description)
{
    OptimizationSolution* solution = creatingSolution(*this, solIdx);
    if (!solution) return false;
    // No type is needed first: the status is made here when absent and keeps the type it starts
    // with.
    ensure(solution->status)->description = std::move(description);
    return true;
}

bool KyResult::setNumberOfSolutionSubstatuses(int solIdx, int n)
{
    OptimizationSolution* solution = creatingSolution(*this, solIdx);
    // The && stops before solution->status is read when there is no solution. The count can be
    // given once for each solution's status.
    return solution &&
           setSubstatusCount<OptimizationSolutionSubstatus>(ensure(solution->status), n);
}

namespace {

OptimizationSolutionSubstatus* existingSolutionSubstatus(KyResult& r, int solIdx,
                                                         int substatusIdx)
{
    // Gives null unless setNumberOfSolutionSubstatuses was called for this solution with a number
    // above substatusIdx. Nothing is made on the way.
    OptimizationSolution* solution = existingSolution(r, solIdx);
    const OptimizationSolutionStatus* status = solution ? solution->status : nullptr;
    return status ? entryAt(status->substatus, status->numberOfSubstatuses, substatusIdx)
                  : nullptr;
}

}  // namespace

bool KyResult::setSolutionSubstatusType(int solIdx, int substatusIdx, std::string type)
{
    // The text is checked against the three substatus types before the entry is looked up; either
    // failure gives false.
    if (!isOneOf(type, kSolutionSubstatusTypes)) return false;
    return setText(existingSolutionSubstatus(*this, solIdx, substatusIdx),
                   &OptimizationSolutionSubstatus::type, std::move(type));
}

bool KyResult::setSolutionSubstatusDescription(int solIdx, int substatusIdx,
                                               std::string description)
{
    return setText(existingSolutionSubstatus(*this, solIdx, substatusIdx),
                   &OptimizationSolutionSubstatus::description, std::move(description));
}

// ---- Value lists ----

bool KyResult::setPrimalVariableValuesDense(int solIdx, double* x)
{
    // x must hold as many values as there are variables. With 3 variables, x[0] to x[2] are stored
    // under the indexes 0 to 2.
    const int n = cachedVariableCount(*this);
    if (n < 0) return false;
    OptimizationSolution* solution = creatingSolution(*this, solIdx);
    if (!solution) return false;
    VariableValues* values = ensure(ensure(solution->variables)->values);
    // Old entries are replaced. A null x leaves a list of n absent entries, whereas the dual and
    // constraint setters remove their list in that case.
    storeDense(values->numberOfVar, values->var, values->varCapacity, n, x, rowIndex);
    return true;
}

bool KyResult::setDualVariableValuesDense(int solIdx, double* y)
{
    const int n = cachedConstraintCount(*this);
    if (n < 0) return false;
    // With no constraints there is nothing to store, and the call succeeds before solIdx is looked
    // at, so even an index out of range returns true.
    if (n == 0) return true;
    OptimizationSolution* solution = creatingSolution(*this, solIdx);
    if (!solution) return false;
    ConstraintSolution* constraints = ensure(solution->constraints);
    // A null y means that there are no dual values. The list object is removed, and the pointer is
    // nulled so that a later call makes a new one.
    if (!y) {
        delete constraints->dualValues;
        constraints->dualValues = nullptr;
        return true;
    }
    DualVariableValues* values = ensure(constraints->dualValues);
    storeDense(values->numberOfCon, values->con, values->conCapacity, n, y, rowIndex);
    return true;
}

bool KyResult::setObjectiveValuesDense(int solIdx, double* z)
{
    const int n = cachedObjectiveCount(*this);
    if (n < 0) return false;
    // Zero objectives succeed even with a null z, because this test stands before the one for z.
    if (n == 0) return true;
    if (!z) return false;
    OptimizationSolution* solution = creatingSolution(*this, solIdx);
    if (!solution) return false;
    ObjectiveValues* values = ensure(ensure(solution->objectives)->values);
    // objectiveIndex supplies the negative numbering: z[0] is stored under -1 and z[1] under -2.
    storeDense(values->numberOfObj, values->obj, values->objCapacity, n, z, objectiveIndex);
    return true;
}

bool KyResult::setConstraintValuesDense(int solIdx, double* values)
{
    const int n = cachedConstraintCount(*this);
    // Zero constraints are refused here, while setDualVariableValuesDense returns true for them.
    if (n <= 0) return false;
    OptimizationSolution* solution = creatingSolution(*this, solIdx);
    if (!solution) return false;
    ConstraintSolution* constraints = ensure(solution->constraints);
    // A null array removes values set earlier and still counts as success.
    if (!values) {
        delete constraints->values;
        constraints->values = nullptr;
        return true;
    }
    ConstraintValues* list = ensure(constraints->values);
    storeDense(list->numberOfCon, list->con, list->conCapacity, n, values, rowIndex);
    return true;
}

bool KyResult::setPrimalVariableValuesSparse(int solIdx, std::vector<IndexValuePair*> v)
{
    OptimizationSolution* solution = creatingSolution(*this, solIdx);
    if (!solution) return false;
    // No variable count is needed, as the length comes from v. An empty v is not skipped: it
    // empties the stored list, whereas the dual and objective versions below leave theirs
    // untouched.
    VariableValues* values = ensure(ensure(solution->variables)->values);
    storeSparse(values->numberOfVar, values->var, values->varCapacity, v);
    return true;
}

bool KyResult::setDualVariableValuesSparse(int solIdx, std::vector<IndexValuePair*> v)
{
    // Returns before the solution is looked up, so an empty v succeeds for any solIdx and keeps
    // dual values stored earlier.
    if (v.empty()) return true;
    OptimizationSolution* solution = creatingSolution(*this, solIdx);
    if (!solution) return false;
    DualVariableValues* values = ensure(ensure(solution->constraints)->dualValues);
    storeSparse(values->numberOfCon, values->con, values->conCapacity, v);
    return true;
}

bool KyResult::setObjectiveValuesSparse(int solIdx, std::vector<IndexValuePair*> v)
{
    if (v.empty()) return true;
    OptimizationSolution* solution = creatingSolution(*this, solIdx);
    if (!solution) return false;
    ObjectiveValues* values = ensure(ensure(solution->objectives)->values);
    // The indexes are stored as they come. Unlike setObjValue, this path does not test that they
    // are negative.
    storeSparse(values->numberOfObj, values->obj, values->objCapacity, v);
    return true;
}

bool KyResult::setNumberOfVarValues(int solIdx, int n)
{
    OptimizationSolution* solution = creatingSolution(*this, solIdx);
    if (!solution) return false;
    VariableValues* values = ensure(ensure(solution->variables)->values);
    // Makes real default entries, which setVarValue can fill directly. The list object is made
    // even when the count is refused.
    return setDefaultEntries(values->numberOfVar, values->var, values->varCapacity, n);
}

bool KyResult::setNumberOfObjValues(int solIdx, int n)
{
    OptimizationSolution* solution = creatingSolution(*this, solIdx);
    if (!solution) return false;
    ObjectiveValues* values = ensure(ensure(solution->objectives)->values);
    // Each new entry starts with idx -1 and value 0, so setObjValue has to give each one its own
    // index.
    return setDefaultEntries(values->numberOfObj, values->obj, values->objCapacity, n);
}

bool KyResult::setNumberOfDualValues(int solIdx, int n)
{
    OptimizationSolution* solution = creatingSolution(*this, solIdx);
    if (!solution) return false;
    DualVariableValues* values = ensure(ensure(solution->constraints)->dualValues);
    // Independent of the constraint count: n is not compared with it, which
    // setNumberOfDualVariableValues does.
    return setDefaultEntries(values->numberOfCon, values->con, values->conCapacity, n);
}

bool KyResult::setNumberOfVarValuesString(int solIdx, int n)
{
    OptimizationSolution* solution = creatingSolution(*this, solIdx);
    if (!solution) return false;
    VariableValuesString* values = ensure(ensure(solution->variables)->valuesString);
    // Text values live in a list of their own beside the numeric ones, so a solution can hold
    // both.
    return setDefaultEntries(values->numberOfVar, values->var, values->varCapacity, n);
}

bool KyResult::setNumberOfPrimalVariableValues(int solIdx, int n)
{
    OptimizationSolution* solution = solutionForCount(*this, solIdx, n, cachedVariableCount(*this));
    if (!solution) return false;
    VariableValues* values = ensure(ensure(solution->variables)->values);
    // An existing array is refused here, while the dual and objective versions below resize
    // theirs.
    if (values->var) return false;
    // This gives n empty slots and no entries. setVarValue refuses an empty slot, so the slots
    // have to be filled by a dense or sparse setter, or setNumberOfVarValues used in the first
    // place.
    resizeList(values->numberOfVar, values->var, values->varCapacity, n);
    return true;
}

bool KyResult::setNumberOfDualVariableValues(int solIdx, int n)
{
    OptimizationSolution* solution =
        solutionForCount(*this, solIdx, n, cachedConstraintCount(*this));
    if (!solution) return false;
    DualVariableValues* values = ensure(ensure(solution->constraints)->dualValues);
    // Entries below n are kept. Going from 5 to 3 deletes the last two; going from 3 to 5 adds two
    // empty slots.
    resizeList(values->numberOfCon, values->con, values->conCapacity, n);
    return true;
}

bool KyResult::setNumberOfObjectiveValues(int solIdx, int n)
{
    OptimizationSolution* solution =
        solutionForCount(*this, solIdx, n, cachedObjectiveCount(*this));
    if (!solution) return false;
    ObjectiveValues* values = ensure(ensure(solution->objectives)->values);
    // As with the duals, n may not exceed the cached count, here the number of objectives, and
    // repeated calls are allowed.
    resizeList(values->numberOfObj, values->obj, values->objCapacity, n);
    return true;
}

bool KyResult::setVarValue(int solIdx, int varIdx, int idx, double value)
{
    OptimizationSolution* solution = existingSolution(*this, solIdx);
    const VariableSolution* part = solution ? solution->variables : nullptr;
    const VariableValues* values = part ? part->values : nullptr;
    // varIdx is the position in the list and idx the variable index to store there. Position 0 may
    // hold idx 7, which is how sparse values are built one at a time.
    VarValue* entry =
        values ? cappedEntryAt(values->var, values->numberOfVar, values->varCapacity, varIdx)
               : nullptr;
    return setNumericEntry(entry, idx, value, rowIndexValid);
}

bool KyResult::setObjValue(int solIdx, int objIdx, int idx, double value)
{
    OptimizationSolution* solution = existingSolution(*this, solIdx);
    const ObjectiveSolution* part = solution ? solution->objectives : nullptr;
    const ObjectiveValues* values = part ? part->values : nullptr;
    ObjValue* entry =
        values ? cappedEntryAt(values->obj, values->numberOfObj, values->objCapacity, objIdx)
               : nullptr;
    // The index must be negative: position 0 usually goes with -1, but any negative index is
    // stored.
    return setNumericEntry(entry, idx, value, objectiveIndexValid);
}

bool KyResult::setDualValue(int solIdx, int conIdx, int idx, double value)
{
    OptimizationSolution* solution = existingSolution(*this, solIdx);
    const ConstraintSolution* part = solution ? solution->constraints : nullptr;
    const DualVariableValues* values = part ? part->dualValues : nullptr;
    DualVarValue* entry =
        values ? cappedEntryAt(values->con, values->numberOfCon, values->conCapacity, conIdx)
               : nullptr;
    // Dual entries carry constraint indexes, so they follow the row rule and start at 0.
    return setNumericEntry(entry, idx, value, rowIndexValid);
}

bool KyResult::setVarValueString(int solIdx, int varIdx, int idx, std::string value)
{
    OptimizationSolution* solution = existingSolution(*this, solIdx);
    const VariableSolution* part = solution ? solution->variables : nullptr;
    const VariableValuesString* values = part ? part->valuesString : nullptr;
    VarValueString* entry =
        values ? cappedEntryAt(values->var, values->numberOfVar, values->varCapacity, varIdx)
               : nullptr;
    // setNumericEntry takes a double, so its two tests are repeated here for a text value.
    if (!entry || !rowIndexValid(idx)) return false;
    entry->idx = idx;
    entry->value = std::move(value);
    return true;
}

bool KyResult::setBasisStatus(int solIdx, int object, int status, int* idx, int n)
{
    OptimizationSolution* solution = creatingSolution(*this, solIdx);
    if (!solution) return false;
    // An unknown object code throws from basisStatusOf. The status object is made before the index
    // list is checked, so a refused list can leave a new one in the part.
    BasisStatus* basis = ensure(basisStatusOf(solution, object, "setBasisStatus"));
    // Only code 2, objectives, uses negative indexes; variables and constraints use the row rule.
    bool (*valid)(int) = object == 2 ? objectiveIndexValid : rowIndexValid;
    if (n < 0 || (n > 0 && !idx) || !allIndexes(idx, n, valid)) return false;
    // The checks above guarantee a list of valid indexes, possibly empty. The result of
    // setIntVector is passed on unchanged.
    return basis->setIntVector(status, idx, n);
}

// ---- Other variable, objective and constraint results ----

bool KyResult::setNumberOfOtherVariableResults(int solIdx, int n)
{
    // The family argument alone decides which part, count and index rule the shared template uses.
    // This must come before the name, value and entry setters below, and it works once for a
    // positive n.
    return setNumberOfOthers<VariableFamily>(*this, solIdx, n);
}

bool KyResult::setOtherVariableResultName(int solIdx, int otherIdx, std::string name)
{
    // Refused while the number of variables is unknown, even if the other result itself exists.
    return setOtherText<VariableFamily>(*this, solIdx, otherIdx, &OtherVariableResult::name,
                                        std::move(name));
}

bool KyResult::setOtherVariableResultValue(int solIdx, int otherIdx, std::string value)
{
    return setOtherText<VariableFamily>(*this, solIdx, otherIdx, &OtherVariableResult::value,
                                        std::move(value));
}

bool KyResult::setOtherVariableResultDescription(int solIdx, int otherIdx,
                                                 std::string description)
{
    return setOtherText<VariableFamily>(*this, solIdx, otherIdx,
                                        &OtherVariableResult::description,
                                        std::move(description));
}

bool KyResult::setOtherVariableResultNumberOfVar(int solIdx, int otherIdx, int n)
{
    // Can be called again, but each call drops all var entries of this other result. Its name,
    // value and enumerations are not affected.
    return setOtherEntryCount<VariableFamily>(*this, solIdx, otherIdx, n);
}

bool KyResult::setOtherVariableResultNumberOfEnumerations(int solIdx, int otherIdx, int n)
{
    return setOtherEnumerationCount<VariableFamily>(*this, solIdx, otherIdx, n);
}

bool KyResult::setOtherVariableResultVarIdx(int solIdx, int otherIdx, int varIdx, int idx)
{
    // varIdx selects the entry by position; idx is stored unchecked, as this family accepts any
    // integer.
    return setOtherEntryIdx<VariableFamily>(*this, solIdx, otherIdx, varIdx, idx);
}

bool KyResult::setOtherVariableResultVar(int solIdx, int otherIdx, int varIdx,
                                         std::string value)
{
    // Index and value are set by separate calls, in either order, once the number of entries is
    // known.
    return setOtherEntryValue<VariableFamily>(*this, solIdx, otherIdx, varIdx, std::move(value));
}

bool KyResult::setAnOtherVariableResultSparse(int solIdx, int otherIdx, std::string name,
                                              std::string value, std::string description,
                                              int* idx, std::string* s, int n)
{
    // n of 0 is accepted with null arrays and leaves the other result without entries. Its texts
    // are still replaced.
    if (n < 0 || (n > 0 && !idx)) return false;
    return fillOtherVariableResult(
        *this, solIdx, otherIdx, std::move(name), std::move(value), std::move(description),
        [idx](int i) { return idx[i]; }, s, n);
}

bool KyResult::setAnOtherVariableResultDense(int solIdx, int otherIdx, std::string name,
                                             std::string value, std::string description,
                                             std::string* s)
{
    // s must hold one text for each variable. With 3 variables, s[0] to s[2] are stored under the
    // indexes 0 to 2; a null s is accepted only when the count is 0.
    const int n = cachedVariableCount(*this);
    if (n < 0) return false;
    return fillOtherVariableResult(*this, solIdx, otherIdx, std::move(name), std::move(value),
                                   std::move(description), rowIndex, s, n);
}

bool KyResult::setNumberOfOtherObjectiveResults(int solIdx, int n)
{
    // Objectives keep their own list of other results, so an otherIdx here has nothing to do with
    // one used for variables.
    return setNumberOfOthers<ObjectiveFamily>(*this, solIdx, n);
}

bool KyResult::setOtherObjectiveResultName(int solIdx, int otherIdx, std::string name)
{
    // Depends on the number of objectives being known, not on the number of variables.
    return setOtherText<ObjectiveFamily>(*this, solIdx, otherIdx, &OtherObjectiveResult::name,
                                         std::move(name));
}

bool KyResult::setOtherObjectiveResultValue(int solIdx, int otherIdx, std::string value)
{
    return setOtherText<ObjectiveFamily>(*this, solIdx, otherIdx, &OtherObjectiveResult::value,
                                         std::move(value));
}

bool KyResult::setOtherObjectiveResultDescription(int solIdx, int otherIdx,
                                                  std::string description)
{
    return setOtherText<ObjectiveFamily>(*this, solIdx, otherIdx,
                                         &OtherObjectiveResult::description,
                                         std::move(description));
}

bool KyResult::setOtherObjectiveResultNumberOfObj(int solIdx, int otherIdx, int n)
{
    // New entries start at idx -1, which already names the first objective, so each entry needs
    // its index set.
    return setOtherEntryCount<ObjectiveFamily>(*this, solIdx, otherIdx, n);
}

bool KyResult::setOtherObjectiveResultNumberOfEnumerations(int solIdx, int otherIdx, int n)
{
    return setOtherEnumerationCount<ObjectiveFamily>(*this, solIdx, otherIdx, n);
}

bool KyResult::setOtherObjectiveResultObjIdx(int solIdx, int otherIdx, int objIdx, int idx)
{
    // The index must be below 0; otherwise the entry keeps its old index and the call returns
    // false.
    return setOtherEntryIdx<ObjectiveFamily>(*this, solIdx, otherIdx, objIdx, idx);
}

bool KyResult::setOtherObjectiveResultObj(int solIdx, int otherIdx, int objIdx,
                                          std::string value)
{
    return setOtherEntryValue<ObjectiveFamily>(*this, solIdx, otherIdx, objIdx, std::move(value));
}

bool KyResult::setNumberOfOtherConstraintResults(int solIdx, int n)
{
    // Makes the constraints part of the solution when it is absent, so it can be called before any
    // constraint values are stored.
    return setNumberOfOthers<ConstraintFamily>(*this, solIdx, n);
}

bool KyResult::setOtherConstraintResultName(int solIdx, int otherIdx, std::string name)
{
    // Depends on the number of constraints being known.
    return setOtherText<ConstraintFamily>(*this, solIdx, otherIdx, &OtherConstraintResult::name,
                                          std::move(name));
}

bool KyResult::setOtherConstraintResultValue(int solIdx, int otherIdx, std::string value)
{
    return setOtherText<ConstraintFamily>(*this, solIdx, otherIdx, &OtherConstraintResult::value,
                                          std::move(value));
}

bool KyResult::setOtherConstraintResultDescription(int solIdx, int otherIdx,
                                                   std::string description)
{
    return setOtherText<ConstraintFamily>(*this, solIdx, otherIdx,
                                          &OtherConstraintResult::description,
                                          std::move(description));
}

bool KyResult::setOtherConstraintResultNumberOfCon(int solIdx, int otherIdx, int n)
{
    return setOtherEntryCount<ConstraintFamily>(*this, solIdx, otherIdx, n);
}

bool KyResult::setOtherConstraintResultNumberOfEnumerations(int solIdx, int otherIdx, int n)
{
    // The new enumerations are empty; setOtherOptionEnumeration with object 3 fills them.
    return setOtherEnumerationCount<ConstraintFamily>(*this, solIdx, otherIdx, n);
}

bool KyResult::setOtherConstraintResultConIdx(int solIdx, int otherIdx, int conIdx, int idx)
{
    // Stores any integer. The rule that indexes start at 0 applies to this result's enumerations
    // only.
    return setOtherEntryIdx<ConstraintFamily>(*this, solIdx, otherIdx, conIdx, idx);
}

bool KyResult::setOtherConstraintResultCon(int solIdx, int otherIdx, int conIdx,
                                           std::string value)
{
    return setOtherEntryValue<ConstraintFamily>(*this, solIdx, otherIdx, conIdx,
                                                std::move(value));
}

bool KyResult::setOtherOptionEnumeration(int solIdx, int otherIdx, int object, int enumIdx,
                                         std::string value, std::string description, int* idx,
                                         int n)
{
    OptimizationSolution* solution = existingSolution(*this, solIdx);
    // The solution is tested before the object code, so with a missing solution an unknown code
    // returns false and does not throw.
    if (!solution) return false;
    switch (object) {
    case 1:
        // The codes 1, 2 and 3 select the family, and with it the index rule. value and
        // description are moved on, which is sound because only one branch runs.
        return setEnumeration<VariableFamily>(solution, otherIdx, enumIdx, std::move(value),
                                              std::move(description), idx, n);
    case 2:
        return setEnumeration<ObjectiveFamily>(solution, otherIdx, enumIdx, std::move(value),
                                               std::move(description), idx, n);
    case 3:
        return setEnumeration<ConstraintFamily>(solution, otherIdx, enumIdx, std::move(value),
                                                std::move(description), idx, n);
    default:
        throw ErrorClass("target object not implemented in setOtherOptionEnumeration");
    }
}

// ---- Other solution results and solver output ----

namespace {

OtherSolutionResults* existingOtherSolutionResults(KyResult& r, int solIdx)
{
    // Null both for a missing solution and for one without such results, so callers need a single
    // test.
    OptimizationSolution* solution = existingSolution(r, solIdx);
    return solution ? solution->otherSolutionResults : nullptr;
}

OtherSolutionResult* existingOtherSolutionResult(KyResult& r, int solIdx, int otherIdx)
{
    const OtherSolutionResults* results = existingOtherSolutionResults(r, solIdx);
    return results ? entryAt(results->otherSolutionResult, results->numberOfOtherSolutionResults,
                             otherIdx)
                   : nullptr;
}

SolverOutput* existingSolverOutput(const KyResult& r, int otherIdx)
{
    // Solver outputs hang on the optimization section and not on a solution, which is why these
    // setters take no solIdx.
    const OtherSolverOutput* outputs = r.optimization ? r.optimization->otherSolverOutput : nullptr;
    return outputs ? entryAt(outputs->solverOutput, outputs->numberOfSolverOutputs, otherIdx)
                   : nullptr;
}

}  // namespace

bool KyResult::setNumberOfOtherSolutionResults(int solIdx, int n)
{
    OptimizationSolution* solution = creatingSolution(*this, solIdx);
    if (!solution) return false;
    OtherSolutionResults* results = ensure(solution->otherSolutionResults);
    // Given once for each solution; a repeated count is refused once the array exists. The holder
    // made above stays even after a refusal.
    if (n < 0 || results->otherSolutionResult) return false;
    results->numberOfOtherSolutionResults = n;
    if (n > 0) results->otherSolutionResult = newDefaultArray<OtherSolutionResult>(n);
    return true;
}

bool KyResult::setOtherSolutionResultNumberOfItems(int solIdx, int otherIdx, int n)
{
    OtherSolutionResults* results = existingOtherSolutionResults(*this, solIdx);
    // The bounds are tested here and not by entryAt, because setItemCount needs an object even for
    // an empty slot, and ensure makes one in place.
    if (!results || !results->otherSolutionResult || otherIdx < 0 ||
        otherIdx >= results->numberOfOtherSolutionResults)
        return false;
    return setItemCount(ensure(results->otherSolutionResult[otherIdx]), n);
}

bool KyResult::setOtherSolutionResultName(int solIdx, int otherIdx, std::string name)
{
    // Needs setNumberOfOtherSolutionResults before it, but not the number of items.
    return setText(existingOtherSolutionResult(*this, solIdx, otherIdx),
                   &OtherSolutionResult::name, std::move(name));
}

bool KyResult::setOtherSolutionResultCategory(int solIdx, int otherIdx, std::string category)
{
    return setText(existingOtherSolutionResult(*this, solIdx, otherIdx),
                   &OtherSolutionResult::category, std::move(category));
}

bool KyResult::setOtherSolutionResultDescription(int solIdx, int otherIdx,
                                                 std::string description)
{
    return setText(existingOtherSolutionResult(*this, solIdx, otherIdx),
                   &OtherSolutionResult::description, std::move(description));
}

bool KyResult::setOtherSolutionResultItem(int solIdx, int otherIdx, int itemIdx,
                                          std::string item)
{
    // The number of items must be set first. After a count of 2, itemIdx 0 and 1 are accepted and
    // 2 is refused.
    return setItem(existingOtherSolutionResult(*this, solIdx, otherIdx), itemIdx,
                   std::move(item));
}

bool KyResult::setNumberOfSolverOutputs(int n)
{
    // The optimization section is not made here, unlike in setVariableNumber, so some setter that
    // makes it has to run first.
    if (!optimization) return false;
    OtherSolverOutput* outputs = ensure(optimization->otherSolverOutput);
    // A negative n or an existing array is refused, but the holder has been made by then.
    if (n < 0 || outputs->solverOutput) return false;
    outputs->numberOfSolverOutputs = n;
    if (n > 0) outputs->solverOutput = newDefaultArray<SolverOutput>(n);
    return true;
}

bool KyResult::setSolverOutputNumberOfItems(int otherIdx, int n)
{
    OtherSolverOutput* outputs = optimization ? optimization->otherSolverOutput : nullptr;
    // As for other solution results, the slot is needed so that an absent output can be made in
    // it.
    if (!outputs || !outputs->solverOutput || otherIdx < 0 ||
        otherIdx >= outputs->numberOfSolverOutputs)
        return false;
    // The number of items of one output can be given once when it is positive. It does not affect
    // the other outputs.
    return setItemCount(ensure(outputs->solverOutput[otherIdx]), n);
}

bool KyResult::setSolverOutputName(int otherIdx, std::string name)
{
    // The output exists with empty items as soon as setNumberOfSolverOutputs has run, so texts and
    // items can be set in any order.
    return setText(existingSolverOutput(*this, otherIdx), &SolverOutput::name, std::move(name));
}

bool KyResult::setSolverOutputCategory(int otherIdx, std::string category)
{
    return setText(existingSolverOutput(*this, otherIdx), &SolverOutput::category,
                   std::move(category));
}

bool KyResult::setSolverOutputDescription(int otherIdx, std::string description)
{
    return setText(existingSolverOutput(*this, otherIdx), &SolverOutput::description,
                   std::move(description));
}

bool KyResult::setSolverOutputItem(int otherIdx, int itemIdx, std::string item)
{
    // Replaces the text of one existing item. The array does not grow, so the full number of items
    // has to be known when setSolverOutputNumberOfItems is called.
    return setItem(existingSolverOutput(*this, otherIdx), itemIdx, std::move(item));
}
