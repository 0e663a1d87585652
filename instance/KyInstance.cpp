/*
 * Holds an optimization instance in two layers: an owned object tree under instanceData, which the
 * setters fill, and flat arrays derived from it, which the getters return as raw pointers that the
 * instance keeps owning. Counts, variables, constraints, objectives and the matrix are read from
 * the tree once and then cached, so later edits of the tree do not reach them; the stage getters
 * rebuild their arrays on each call. A size must be set before elements are added, and the slots
 * must be filled before the matching process method runs. Refused arguments usually make a setter
 * return false, while count mismatches and inconsistent trees throw ErrorClass.
 */
#include "instance/KyInstance.h"

#include "foundation/KyErrorClass.h"
#include "foundation/KyMathUtil.h"
#include "instance/KyExpressionTree.h"

#include <algorithm>
#include <iostream>
#include <memory>

namespace {

// An absent bound is the largest finite double, so bounds are compared with == against it. An IEEE
// infinity is a different value and does not match.
constexpr double kInfinity = std::numeric_limits<double>::max();

// The pointer is nulled after the release, so a second call or a later destructor finds nothing to
// delete. count must be the length the array was allocated with; it is left unchanged for the
// caller to reset.
template <class T>
void deleteSlots(T**& slots, int count) {
    if (slots == nullptr) return;
    for (int i = 0; i < count; ++i) delete slots[i];
    delete[] slots;
    slots = nullptr;
}

// Counterpart of deleteSlots for rows that are themselves arrays, which need delete[] instead of
// delete. count must again be the allocated number of rows.
template <class T>
void deleteRows(T**& rows, int count) {
    if (rows == nullptr) return;
    for (int i = 0; i < count; ++i) delete[] rows[i];
    delete[] rows;
    rows = nullptr;
}

// Releases what the slots held and leaves n empty slots (no array for 0).
template <class T>
void resetSlots(T**& slots, int& count, int n) {
    // The old count is needed here to free the old elements, so it may be overwritten only
    // afterwards.
    deleteSlots(slots, count);
    count = n;
    // The empty parentheses set the new slots to null. A slot that was never filled can therefore
    // be deleted without effect and is recognised as undefined by the process methods.
    if (n > 0) slots = new T*[n]();
}

// n slots, each holding a new default element.
template <class T>
void freshSlots(T**& slots, int& count, int n) {
    resetSlots(slots, count, n);
    for (int i = 0; i < n; ++i) slots[i] = new T();
}

// Slot i of a list of count slots; null when the list has no such slot (a
// count taken earlier may exceed a list made shorter since).
template <class T>
const T* slotAt(T* const* slots, int count, int i) {
    // i is not checked from below; the callers pass loop counters that start at 0.
    return slots == nullptr || i >= count ? nullptr : slots[i];
}

// The names of the first n elements of a list, copied when first asked
// for: the solvers never need them.
template <class T>
std::string* copiedNames(T* const* slots, int count, int n, const char* missing) {
    // The smart pointer owns the names until the last one is copied, so the throw for an empty
    // slot leaks nothing. After release() the array belongs to the caller.
    auto names = std::make_unique<std::string[]>(n);
    for (int i = 0; i < n; ++i) {
        const T* element = slotAt(slots, count, i);
        if (element == nullptr) throw ErrorClass(missing);
        names[i] = element->name;
    }
    return names.release();
}

// The list owns what its slots hold, so the old element is deleted before it is replaced; an empty
// slot is null and deletes as nothing. The caller must have checked index.
template <class T>
void replaceSlot(T** slots, int index, T* element) {
    delete slots[index];
    slots[index] = element;
}

// The outer array is allocated before any row is released. If that allocation throws, the vector
// still owns the rows and frees them.
template <class T>
T** handOverRows(std::vector<std::unique_ptr<T[]>>& rows) {
    T** out = new T*[rows.size()];
    for (size_t i = 0; i < rows.size(); ++i) out[i] = rows[i].release();
    return out;
}

// These letters must stay the same as the cases in processVariables, which throws on any other.
// The setters use this test to turn an unknown letter into 'C'.
bool isVariableType(char type) {
    return type == 'B' || type == 'C' || type == 'D' || type == 'I' || type == 'J' || type == 'S';
}

bool isObjectiveSense(const std::string& sense) {
    return sense == "max" || sense == "min";
}

// Creates the tree on first need, so setters work on a new instance. The instance owns the result
// and deletes it in its destructor.
InstanceData* ensureData(KyInstance& instance) {
    if (instance.instanceData == nullptr) instance.instanceData = new InstanceData();
    return instance.instanceData;
}

GeneralFileHeader* ensureHeader(KyInstance& instance) {
    if (instance.instanceHeader == nullptr) instance.instanceHeader = new GeneralFileHeader();
    return instance.instanceHeader;
}

// The pointer to member picks the branch of the tree, so one function creates any list that is
// still missing. The new list then exists but holds no elements, which the count getters treat
// differently from a missing list.
template <class List>
List* ensureList(KyInstance& instance, List* InstanceData::*list) {
    InstanceData* data = ensureData(instance);
    if (data->*list == nullptr) data->*list = new List();
    return data->*list;
}

// Read-only counterpart of ensureList: a missing tree and a missing list both come back as null
// and nothing is created.
template <class List>
List* listOf(const InstanceData* data, List* InstanceData::*list) {
    return data == nullptr ? nullptr : data->*list;
}

// A cache of -1 means the count was not read yet, so 0 is a valid cached count. A missing list
// throws and leaves -1 in place, so the call can succeed once the list exists. After a successful
// read the cache no longer follows the list.
template <class List>
int cachedCount(int& cache, const InstanceData* data, List* InstanceData::*list,
                int List::*count, const char* method) {
    if (cache == -1) {
        const List* present = listOf(data, list);
        if (present == nullptr)
            throw ErrorClass(std::string("data object undefined in method ") + method + "()");
        cache = present->*count;
    }
    return cache;
}

// Here the empty string means not read yet. A header field that is itself empty is therefore read
// again on each call, while a non-empty text stays cached even if the header changes later.
std::string cachedHeaderText(std::string& cache, const GeneralFileHeader* header,
                             std::string GeneralFileHeader::*field, const char* method) {
    if (cache.empty()) {
        if (header == nullptr)
            throw ErrorClass(std::string("instanceHeader object undefined in method ") + method + "()");
        cache = header->*field;
    }
    return cache;
}

// Replaces the objective's coefficients by the vector's entries.
void copyCoefficients(Objective* objective, const SparseVector* vector) {
    // The old elements are freed with the old count, which is then set to 0 before the early
    // return. A null or empty vector thus leaves a null array and a count of 0 that agree.
    deleteSlots(objective->coef, objective->numberOfObjCoef);
    objective->numberOfObjCoef = 0;
    if (vector == nullptr || vector->count <= 0 || vector->indexes == nullptr || vector->values == nullptr)
        return;
    objective->numberOfObjCoef = vector->count;
    objective->coef = new ObjCoef*[vector->count];
    for (int j = 0; j < vector->count; ++j) {
        objective->coef[j] = new ObjCoef();
        objective->coef[j]->idx = vector->indexes[j];
        objective->coef[j]->value = vector->values[j];
    }
}

// The caller's array itself when begin is 0, else a copy of begin .. end.
template <class T>
T* takeRange(T* array, int begin, int end) {
    if (begin == 0) return array;
    // end is inclusive: begin 2 and end 5 copy the 4 elements 2, 3, 4 and 5.
    T* copy = new T[end - begin + 1];
    std::copy(array + begin, array + end + 1, copy);
    return copy;
}

// Storing the array that is already there must not free it, hence the pointer comparison. A
// different old array is freed only if the list is marked as owning its arrays.
template <class List, class T>
void storeArray(List*& list, T* array) {
    if (list == nullptr) list = new List();
    if (list->el != array && list->ownsArrays) delete[] list->el;
    list->el = array;
}

// Derives the one-letter type from the bounds: 3 and 3 give 'E', 0 and 10 give 'R', an absent
// lower bound with 5 gives 'L', and 2 with an absent upper bound gives 'G'. The 'U' test must come
// before the 'L' test, because both have an absent lower bound.
char constraintType(double lb, double ub, int row) {
    // The first two tests catch bounds that lb > ub misses: with both bounds at kInfinity the pair
    // would otherwise pass as an equality.
    if (lb == kInfinity || ub == -kInfinity || lb > ub)
        throw ErrorClass("Constraint  " + std::to_string(row) + " is infeasible");
    if (lb == -kInfinity && ub == kInfinity) return 'U';
    if (lb == ub) return 'E';
    if (lb == -kInfinity) return 'L';
    if (ub != kInfinity) return 'R';
    return 'G';
}

const char* const kBadStarts =
    "linear constraint coefficient starts are inconsistent in KyInstance::processLinearConstraintCoefficients";
const char* const kBadIndex =
    "linear constraint coefficient index out of range in KyInstance::processLinearConstraintCoefficients";

// The stored matrix is handed to solvers and transposed: its starts must
// rise within 0 .. numberOfValues and its indexes lie in 0 .. minor - 1.
// Lengths are checked where they are known (the reader sets the lists',
// the builder records the start range's; its other ranges are exact).
void checkStoredMatrix(const LinearConstraintCoefficients& matrix, const IntVector* index, int major, int minor,
                       int numberOfValues) {
    // value is used below without a null test, because processLinearConstraintCoefficients returns
    // before this call when the value list is missing.
    const IntVector* start = matrix.start;
    const DoubleVector* value = matrix.value;
    const int* starts = start == nullptr ? nullptr : start->el;
    const int startLength = matrix.knownStartLength();
    // A length of 0 means unknown and is let through. A known length must cover major + 1 entries,
    // since vector k runs from starts[k] to starts[k + 1].
    if (starts == nullptr || (startLength > 0 && startLength < major + 1)) throw ErrorClass(kBadStarts);
    if (starts[0] < 0) throw ErrorClass(kBadStarts);
    // With a first start of at least 0 and no decrease, checking the last start is enough to bound
    // them all. For major 3, starts {0, 2, 2, 5} pass when there are at least 5 values; the
    // repeated 2 is an empty vector.
    for (int k = 0; k < major; ++k)
        if (starts[k + 1] < starts[k]) throw ErrorClass(kBadStarts);
    const int end = starts[major];
    if (end > numberOfValues || (value->numberOfEl > 0 && value->numberOfEl < end))
        throw ErrorClass(kBadStarts);
    // When the starts span no entries, no index is ever read, so a missing index list is accepted.
    if (end == starts[0]) return;
    const int* indexes = index == nullptr ? nullptr : index->el;
    if (indexes == nullptr || (index->numberOfEl > 0 && index->numberOfEl < end))
        throw ErrorClass(kBadIndex);
    // Runs over the entries the starts can reach, beginning at starts[0], which need not be 0.
    for (int k = starts[0]; k < end; ++k)
        if (indexes[k] < 0 || indexes[k] >= minor) throw ErrorClass(kBadIndex);
}

// Makes a matrix in the other order. dimension is the number of vectors in the result: rows when
// the input is by column, columns when it is by row.
SparseMatrix* transposed(const SparseMatrix* matrix, int dimension) {
    return MathUtil::convertLinearConstraintCoefficientMatrixToTheOtherMajor(
        matrix->columnMajor, matrix->startCount, matrix->valueCount, matrix->starts,
        matrix->indexes, matrix->values, dimension);
}

// ---- Time domain

TimeDomain* ensureTimeDomain(KyInstance& instance) {
    InstanceData* data = ensureData(instance);
    if (data->timeDomain == nullptr) data->timeDomain = new TimeDomain();
    return data->timeDomain;
}

// The stage list when the time domain is given as a non-empty list of stages.
const TimeDomainStages* readableStages(const InstanceData* data) {
    const TimeDomain* domain = listOf(data, &InstanceData::timeDomain);
    // An interval hides a stage list, in line with getTimeDomainFormat, which also tests the
    // interval first.
    if (domain == nullptr || domain->interval != nullptr || domain->stages == nullptr) return nullptr;
    const TimeDomainStages* stages = domain->stages;
    if (stages->numberOfStages <= 0 || stages->stage == nullptr) return nullptr;
    return stages;
}

// Reads the tree directly instead of calling getVariableNumber, which would throw when the list is
// missing and would freeze the count while the instance is still being built. The two functions
// below do the same.
int variableCount(const InstanceData* data) {
    const Variables* list = listOf(data, &InstanceData::variables);
    return list == nullptr ? 0 : list->numberOfVariables;
}

int constraintCount(const InstanceData* data) {
    const Constraints* list = listOf(data, &InstanceData::constraints);
    return list == nullptr ? 0 : list->numberOfConstraints;
}

int objectiveCount(const InstanceData* data) {
    const Objectives* list = listOf(data, &InstanceData::objectives);
    return list == nullptr ? 0 : list->numberOfObjectives;
}

// One kind of stage set: where a stage keeps it, its count, its entries, and
// the direction of its runs (objective rows run downwards).
template <class Set, class Entry>
struct StageKind {
    // Pointers to members, so that the templates below can reach the set, its count and its
    // entries without knowing the kind.
    Set* TimeDomainStage::*set;
    int Set::*count;
    Entry** Set::*entries;
    // Index distance between neighbours in a run: start 4 with step 1 gives 4, 5, 6, and start -1
    // with step -1 gives -1, -2, -3.
    int step;
};

// These three tables let the same templates store, count and list variables, constraints and
// objectives.
const StageKind<TimeDomainStageVariables, TimeDomainStageVar> kStageVariables{
    &TimeDomainStage::variables, &TimeDomainStageVariables::numberOfVariables,
    &TimeDomainStageVariables::var, 1};
const StageKind<TimeDomainStageConstraints, TimeDomainStageCon> kStageConstraints{
    &TimeDomainStage::constraints, &TimeDomainStageConstraints::numberOfConstraints,
    &TimeDomainStageConstraints::con, 1};
const StageKind<TimeDomainStageObjectives, TimeDomainStageObj> kStageObjectives{
    &TimeDomainStage::objectives, &TimeDomainStageObjectives::numberOfObjectives,
    &TimeDomainStageObjectives::obj, -1};

// The stage owns its set, so the previous one is deleted here; the new set becomes the stage's
// property.
template <class Set, class Entry>
void replaceSet(TimeDomainStage* stage, const StageKind<Set, Entry>& kind, Set* set) {
    delete (stage->*kind.set);
    stage->*kind.set = set;
}

// Stores a start and a count and allocates no entries. memberIndex relies on this, since it reads
// a set without entries as a run.
template <class Set, class Entry>
Set* runSet(const StageKind<Set, Entry>& kind, int count, int startIdx) {
    Set* set = new Set();
    set->*kind.count = count;
    set->startIdx = startIdx;
    return set;
}

// Copies the indexes into new entries, so the caller keeps its array. With a count of 0 no entry
// array is made and indexes may be null.
template <class Set, class Entry>
Set* listedSet(const StageKind<Set, Entry>& kind, int count, const int* indexes) {
    Set* set = new Set();
    set->*kind.count = count;
    if (count > 0) {
        Entry** entries = new Entry*[count];
        for (int j = 0; j < count; ++j) {
            entries[j] = new Entry();
            entries[j]->idx = indexes[j];
        }
        set->*kind.entries = entries;
    }
    return set;
}

// Every objective row -1 .. -objectives, as a new stage gets it.
TimeDomainStageObjectives* allObjectives(int objectives) {
    std::vector<int> rows(std::max(objectives, 0));
    // Slot k holds row -k - 1, so 3 objectives give -1, -2, -3.
    for (size_t k = 0; k < rows.size(); ++k) rows[k] = -static_cast<int>(k) - 1;
    return listedSet(kStageObjectives, static_cast<int>(rows.size()), rows.data());
}

// A missing stage or a stage without this set counts as empty. Stages may therefore carry one kind
// of set before the others are stored.
template <class Set, class Entry>
int setCount(const TimeDomainStage* stage, const StageKind<Set, Entry>& kind) {
    const Set* set = stage == nullptr ? nullptr : stage->*kind.set;
    return set == nullptr ? 0 : set->*kind.count;
}

// Member j of a set: its entry when the set lists entries, else the run.
template <class Set, class Entry>
int memberIndex(const Set* set, const StageKind<Set, Entry>& kind, int j) {
    // Entries take precedence over the run. set must not be null, which holds in buildStageRows
    // because a missing set has count 0 and its members are never asked for.
    Entry* const* entries = set->*kind.entries;
    if (entries != nullptr) return entries[j]->idx;
    return set->startIdx + kind.step * j;
}

// With no stages the arrays are not looked at and may be null. Negative counts are refused here,
// so the loops and allocations that follow need not test for them. perStage is only compared with
// null, hence the void pointer for both starts and index rows.
bool stageArgumentsUsable(int numberOfStages, const int* counts, const void* perStage) {
    if (numberOfStages <= 0) return true;
    if (counts == nullptr || perStage == nullptr) return false;
    return std::all_of(counts, counts + numberOfStages, [](int c) { return c >= 0; });
}

// A stage with count 0 may have a null row. This reads counts without a test and so must run after
// stageArgumentsUsable.
bool rowsUsable(int numberOfStages, const int* counts, const int* const* rows) {
    for (int i = 0; i < numberOfStages; ++i)
        if (counts[i] > 0 && rows[i] == nullptr) return false;
    return true;
}

// The common front of the stage-set setters: the stage list to write the
// sets into, or null when the call is refused.
TimeDomainStages* stagesForSets(KyInstance& instance, int numberOfStages) {
    // The time domain is created even if the call is refused further down.
    TimeDomain* domain = ensureTimeDomain(instance);
    if (domain->interval != nullptr) return nullptr;
    if (domain->stages == nullptr) domain->stages = new TimeDomainStages();
    TimeDomainStages* list = domain->stages;
    if (numberOfStages < 0) return nullptr;
    // Once stages exist their number is fixed for the set setters; replacing the stage list takes
    // setTimeDomainStages.
    if (list->numberOfStages > 0 && numberOfStages != list->numberOfStages) return nullptr;
    // With an empty list the first set setter creates the stages itself. They then carry no names
    // given by the caller and just the kind of set being stored.
    if (list->numberOfStages == 0) freshSlots(list->stage, list->numberOfStages, numberOfStages);
    return list;
}

// The arguments are checked before the tree is touched, so a refusal for bad arguments changes
// nothing. Earlier sets of this kind are replaced stage by stage.
template <class Set, class Entry>
bool storeRuns(KyInstance& instance, const StageKind<Set, Entry>& kind, int numberOfStages,
               const int* counts, const int* startIdx) {
    if (!stageArgumentsUsable(numberOfStages, counts, startIdx)) return false;
    TimeDomainStages* list = stagesForSets(instance, numberOfStages);
    if (list == nullptr) return false;
    for (int i = 0; i < numberOfStages; ++i)
        replaceSet(list->stage[i], kind, runSet(kind, counts[i], startIdx[i]));
    return true;
}

// As storeRuns, with the extra test of the index rows. That test stands after the check of counts,
// because it reads them.
template <class Set, class Entry>
bool storeLists(KyInstance& instance, const StageKind<Set, Entry>& kind, int numberOfStages,
                const int* counts, const int* const* indexes) {
    if (!stageArgumentsUsable(numberOfStages, counts, indexes)) return false;
    if (!rowsUsable(numberOfStages, counts, indexes)) return false;
    TimeDomainStages* list = stagesForSets(instance, numberOfStages);
    if (list == nullptr) return false;
    for (int i = 0; i < numberOfStages; ++i)
        replaceSet(list->stage[i], kind, listedSet(kind, counts[i], indexes[i]));
    return true;
}

// Adds in long long, so that large int counts cannot overflow before the sum is compared with an
// int.
long long countSum(int numberOfStages, const int* counts) {
    long long sum = 0;
    for (int i = 0; i < numberOfStages; ++i) sum += counts[i];
    return sum;
}

// Each of 0 .. members - 1 in exactly one stage.
bool formsPartition(int numberOfStages, const int* counts, const int* const* indexes, int members) {
    // When the sum equals members, finding no duplicate and no index out of range proves that none
    // is missing. For members 3, {0, 2} and {1} pass, while {0, 2} and {2} fail at the second 2.
    // The sum is never negative, so this also keeps a negative members from sizing the vector.
    if (countSum(numberOfStages, counts) != members) return false;
    std::vector<bool> seen(members, false);
    for (int i = 0; i < numberOfStages; ++i)
        for (int j = 0; j < counts[i]; ++j) {
            const int idx = indexes[i][j];
            if (idx < 0 || idx >= members || seen[idx]) return false;
            seen[idx] = true;
        }
    return true;
}

// Each objective row -1 .. -objectives in at least one stage, and no other row.
bool coversObjectives(int numberOfStages, const int* counts, const int* const* indexes, int objectives) {
    // Row -1 is tracked in slot 0 and row -objectives in the last slot. Repeats are allowed: with
    // 2 objectives, {-1} and {-1, -2} pass, whereas {-1} and {-1} fail because slot 1 stays false.
    std::vector<bool> seen(std::max(objectives, 0), false);
    for (int i = 0; i < numberOfStages; ++i)
        for (int j = 0; j < counts[i]; ++j) {
            const int row = indexes[i][j];
            if (row > -1 || row < -objectives) return false;
            seen[-row - 1] = true;
        }
    return std::all_of(seen.begin(), seen.end(), [](bool b) { return b; });
}

// The earlier array is freed first, so a pointer from a previous call dies with the next one.
// Without a readable stage list the cache ends up null.
template <class Set, class Entry>
int* buildStageCounts(int*& cache, const InstanceData* data, const StageKind<Set, Entry>& kind) {
    delete[] cache;
    cache = nullptr;
    const TimeDomainStages* list = readableStages(data);
    if (list == nullptr) return nullptr;
    cache = new int[list->numberOfStages];
    for (int i = 0; i < list->numberOfStages; ++i) cache[i] = setCount(list->stage[i], kind);
    return cache;
}

// A stage list's rows share one block that starts at row 0, so a list is
// released without knowing how many rows it had.
void releaseStageRows(int**& rows) {
    if (rows == nullptr) return;
    // Row 0 is the start of the shared block even if the first stage is empty, so this one delete
    // frees the members of every stage.
    delete[] rows[0];
    delete[] rows;
    rows = nullptr;
}

// Lays out the members of all stages one after another and points a row at each stage's part.
// Counts 2, 0 and 3 make a block of 5 with rows at offsets 0, 2 and 2.
template <class Set, class Entry>
int** buildStageRows(int**& cache, int& rowCount, const InstanceData* data,
                     const StageKind<Set, Entry>& kind) {
    // Frees the lists of the previous call, so callers must not keep them across a new call for
    // the same kind.
    releaseStageRows(cache);
    const TimeDomainStages* list = readableStages(data);
    if (list == nullptr) return nullptr;
    const int stages = list->numberOfStages;
    long long total = 0;
    for (int i = 0; i < stages; ++i) total += setCount(list->stage[i], kind);
    // A total of 0 still gives a pointer that delete[] accepts, so releaseStageRows needs no
    // special case.
    int* block = new int[total];
    cache = new int*[stages];
    rowCount = stages;
    int* row = block;
    for (int i = 0; i < stages; ++i) {
        cache[i] = row;
        const int count = setCount(list->stage[i], kind);
        for (int j = 0; j < count; ++j) row[j] = memberIndex(list->stage[i]->*kind.set, kind, j);
        // An empty stage does not advance the pointer, so its row equals the next stage's row. The
        // end of a row can only be told from the stage counts.
        row += count;
    }
    return cache;
}

// The array is freed in any case; built and mapEmpty only decide whether the two messages are
// printed.
void releaseTreeIndexes(int*& indexes, bool built, bool mapEmpty, const char* name) {
    const bool trace = built && !mapEmpty;
    if (trace) std::cout << "Deleting  " << name << std::endl;
    delete[] indexes;
    indexes = nullptr;
    if (trace) std::cout << "Done Deleting  " << name << std::endl;
}

}  // namespace

// ---- Data tree

Variables::~Variables() { deleteSlots(var, numberOfVariables); }

// Like the other list destructors here, this frees the elements with the stored count, so count
// and array must be changed together unless the array is null.
Objective::~Objective() { deleteSlots(coef, numberOfObjCoef); }

Objectives::~Objectives() { deleteSlots(obj, numberOfObjectives); }

Constraints::~Constraints() { deleteSlots(con, numberOfConstraints); }

LinearConstraintCoefficients::~LinearConstraintCoefficients() {
    delete start;
    delete rowIdx;
    delete colIdx;
    delete value;
}

// The length stored with the start list wins over the one recorded by
// setLinearConstraintCoefficients. checkStoredMatrix takes a result of 0 as unknown.
int LinearConstraintCoefficients::knownStartLength() const {
    if (start != nullptr && start->numberOfEl > 0) return start->numberOfEl;
    return numberOfStartEntries;
}

QuadraticCoefficients::~QuadraticCoefficients() { deleteSlots(qTerm, numberOfQuadraticTerms); }

// The destructor of KyInstance deletes the trees it walks in its maps. A tree reached there must
// not be owned here too, or it would be deleted twice.
Nl::~Nl() {
    if (ownsTree) delete expressionTree;
}

NonlinearExpressions::~NonlinearExpressions() { deleteSlots(nl, numberOfNonlinearExpressions); }

TimeDomainStageVariables::~TimeDomainStageVariables() { deleteSlots(var, numberOfVariables); }

TimeDomainStageConstraints::~TimeDomainStageConstraints() { deleteSlots(con, numberOfConstraints); }

TimeDomainStageObjectives::~TimeDomainStageObjectives() { deleteSlots(obj, numberOfObjectives); }

TimeDomainStage::~TimeDomainStage() {
    delete variables;
    delete constraints;
    delete objectives;
}

TimeDomainStages::~TimeDomainStages() { deleteSlots(stage, numberOfStages); }

TimeDomain::~TimeDomain() {
    delete stages;
    delete interval;
}

InstanceData::~InstanceData() {
    delete variables;
    delete objectives;
    delete constraints;
    delete linearConstraintCoefficients;
    delete quadraticCoefficients;
    delete nonlinearExpressions;
    delete timeDomain;
}

// ---- Construction and destruction

KyInstance::KyInstance() = default;

// Everything the getters handed out dies here, so callers must not use those pointers after the
// instance is gone.
KyInstance::~KyInstance() {
    delete[] m_msVariableName;
    delete[] m_mcVariableType;
    delete[] m_mdVariableLb;
    delete[] m_mdVariableUb;

    delete[] m_msConstraintName;
    delete[] m_mcConstraintType;
    delete[] m_mdConstraintConstant;
    delete[] m_mdConstraintLb;
    delete[] m_mdConstraintUb;

    // The cached count is the length these arrays were built with, since their builders read it
    // first. If it was never read, the arrays are null and the value -1 is not used.
    deleteSlots(m_mObjectiveCoefficients, m_iNumberOfObjectives);
    delete[] m_msObjectiveName;
    delete[] m_msObjectiveMaxOrMin;
    delete[] m_miObjectiveNumberOfObjCoef;
    delete[] m_mdObjectiveConstant;
    delete[] m_mdObjectiveWeight;

    deleteRows(m_mmdDenseObjectiveCoefficients, m_iNumberOfObjectives);

    delete m_coefficientsInColumnMajor;
    delete m_coefficientsInRowMajor;

    delete[] m_miNonlinearVariableIndexes;
    deleteRows(m_mmdObjectiveGradients, m_iNumberOfObjectives);

    delete[] m_mdObjectiveValues;
    delete[] m_mdConstraintValues;

    delete[] m_miJacobianStarts;
    delete[] m_miJacobianIndexes;
    delete[] m_mdJacobianValues;
    delete[] m_miJacobianConstantCounts;

    releaseLagrangianTree();
    delete m_lagrangianHessianPattern;
    delete m_jacobianPattern;

    delete m_quadraticTerms;
    delete[] m_miQuadraticRowIndexes;

    // Just one of the two maps is walked, so a tree that both hold is deleted once.
    if (m_bTreeModMapBuilt) {
        for (auto& entry : m_mapNonlinearExpressionTreesMod) delete entry.second;
    } else if (m_bTreeMapBuilt) {
        for (auto& entry : m_mapNonlinearExpressionTrees) {
            std::cout << "Deleting an expression tree from the map for row  " << entry.first << "\n";
            delete entry.second;
        }
    }
    // The maps still contain the deleted tree pointers at this point; they may be asked whether
    // they are empty, but their trees must not be touched.
    releaseTreeIndexes(m_miNonlinearExpressionTreeIndexes, m_bNonlinearExpressionTreeIndexesBuilt,
                       m_mapNonlinearExpressionTrees.empty(), "m_miNonlinearExpressionTreeIndexes");
    releaseTreeIndexes(m_miNonlinearExpressionTreeModIndexes, m_bNonlinearExpressionTreeModIndexesBuilt,
                       m_mapNonlinearExpressionTreesMod.empty(), "m_miNonlinearExpressionTreeModIndexes");

    delete m_adFunction;

    delete[] m_msStageName;
    delete[] m_miStageNumberOfVariables;
    // Needs no row count, which matters because the three stage lists share the single member
    // m_iNumberOfStageListRows.
    releaseStageRows(m_mmiStageVariables);
    delete[] m_miStageNumberOfConstraints;
    releaseStageRows(m_mmiStageConstraints);
    delete[] m_miStageNumberOfObjectives;
    releaseStageRows(m_mmiStageObjectives);

    delete instanceHeader;
    // The matrix stored by processLinearConstraintCoefficients points into arrays of this tree, so
    // the tree goes after the matrices.
    delete instanceData;
}

// ---- Building

bool KyInstance::setInstanceName(const std::string& name) {
    ensureHeader(*this)->name = name;
    return true;
}

bool KyInstance::setInstanceSource(const std::string& source) {
    ensureHeader(*this)->source = source;
    return true;
}

bool KyInstance::setInstanceDescription(const std::string& description) {
    ensureHeader(*this)->description = description;
    return true;
}

// Drops the variables held so far and leaves n empty slots, which must be filled before
// processVariables reads them, or it throws. A count already cached by getVariableNumber is not
// updated. The two setters below work the same way for their lists.
bool KyInstance::setVariableNumber(int n) {
    if (n < 0) return false;
    Variables* list = ensureList(*this, &InstanceData::variables);
    resetSlots(list->var, list->numberOfVariables, n);
    return true;
}

bool KyInstance::setObjectiveNumber(int n) {
    if (n < 0) return false;
    Objectives* list = ensureList(*this, &InstanceData::objectives);
    resetSlots(list->obj, list->numberOfObjectives, n);
    return true;
}

bool KyInstance::setConstraintNumber(int n) {
    if (n < 0) return false;
    Constraints* list = ensureList(*this, &InstanceData::constraints);
    resetSlots(list->con, list->numberOfConstraints, n);
    return true;
}

// Refused until setVariableNumber has made the slots. Adding to a filled slot replaces the
// variable in it.
bool KyInstance::addVariable(int index, const std::string& name, double lb, double ub, char type) {
    Variables* list = listOf(instanceData, &InstanceData::variables);
    if (list == nullptr || list->var == nullptr || index < 0 || index >= list->numberOfVariables)
        return false;
    Variable* variable = new Variable();
    variable->name = name;
    variable->lb = lb;
    variable->ub = ub;
    // An unknown type letter is stored as 'C' and does not make the call fail.
    variable->type = isVariableType(type) ? type : 'C';
    replaceSlot(list->var, index, variable);
    return true;
}

// The bounds are stored unchecked; a pair that cannot be met is reported later, by constraintType
// in processConstraints.
bool KyInstance::addConstraint(int index, const std::string& name, double lb, double ub, double constant) {
    Constraints* list = listOf(instanceData, &InstanceData::constraints);
    if (list == nullptr || list->con == nullptr || index < 0 || index >= list->numberOfConstraints)
        return false;
    Constraint* constraint = new Constraint();
    constraint->name = name;
    constraint->lb = lb;
    constraint->ub = ub;
    constraint->constant = constant;
    replaceSlot(list->con, index, constraint);
    return true;
}

bool KyInstance::addObjective(int index, const std::string& name, const std::string& maxOrMin,
                              double constant, double weight, const SparseVector* coefficients) {
    // Objectives are numbered downwards from -1: with 3 objectives, index -1 is slot 0 and index
    // -3 is slot 2. Index 0 and above are refused.
    Objectives* list = listOf(instanceData, &InstanceData::objectives);
    if (index >= 0 || list == nullptr || list->numberOfObjectives <= 0 || list->obj == nullptr ||
        index < -list->numberOfObjectives)
        return false;
    Objective* objective = new Objective();
    objective->name = name;
    // The objective enters its slot before the sense is tested. On a wrong sense the call returns
    // false, the previous objective is already gone and the new one has received nothing but its
    // name; the slot owns it, so it is not leaked.
    replaceSlot(list->obj, -index - 1, objective);
    if (!isObjectiveSense(maxOrMin)) return false;
    objective->maxOrMin = maxOrMin;
    objective->constant = constant;
    objective->weight = weight;
    copyCoefficients(objective, coefficients);
    return true;
}

// The number must match an earlier setVariableNumber. A mismatch or a missing list throws, whereas
// a number of 0 or less just returns false.
bool KyInstance::setVariables(int number, const std::string* names, const double* lbs,
                              const double* ubs, const char* types) {
    if (number <= 0) return false;
    Variables* list = listOf(instanceData, &InstanceData::variables);
    if (list == nullptr) throw ErrorClass("There is no variables object");
    if (number != list->numberOfVariables)
        throw ErrorClass("input number of variables not equal to number in class");
    // Existing variables are replaced by default ones, so a null argument array means the default
    // for that field, not the value set before.
    freshSlots(list->var, list->numberOfVariables, number);
    for (int i = 0; i < number; ++i) {
        Variable* variable = list->var[i];
        if (names != nullptr) variable->name = names[i];
        if (lbs != nullptr) variable->lb = lbs[i];
        if (ubs != nullptr) variable->ub = ubs[i];
        if (types != nullptr) variable->type = isVariableType(types[i]) ? types[i] : 'C';
    }
    return true;
}

bool KyInstance::setConstraints(int number, const std::string* names, const double* lbs,
                                const double* ubs, const double* constants) {
    if (number < 0) return false;
    // Zero succeeds before the list is looked up, so an instance without a constraints list passes
    // here.
    if (number == 0) return true;
    Constraints* list = listOf(instanceData, &InstanceData::constraints);
    if (list == nullptr) throw ErrorClass("there is no constraints object");
    if (number != list->numberOfConstraints)
        throw ErrorClass("input number of constraints not equal to number in class");
    freshSlots(list->con, list->numberOfConstraints, number);
    for (int i = 0; i < number; ++i) {
        Constraint* constraint = list->con[i];
        if (names != nullptr) constraint->name = names[i];
        if (lbs != nullptr) constraint->lb = lbs[i];
        if (ubs != nullptr) constraint->ub = ubs[i];
        if (constants != nullptr) constraint->constant = constants[i];
    }
    return true;
}

// Unlike setConstraints, a number of 0 must still match an existing list before it succeeds.
bool KyInstance::setObjectives(int number, const std::string* names, const std::string* maxOrMins,
                               const double* constants, const double* weights,
                               SparseVector* const* coefficients) {
    if (number < 0) return false;
    Objectives* list = listOf(instanceData, &InstanceData::objectives);
    if (list == nullptr) throw ErrorClass("there is no objectives object");
    if (number != list->numberOfObjectives)
        throw ErrorClass("input number of objective not equal to number in class");
    if (number == 0) return true;
    freshSlots(list->obj, list->numberOfObjectives, number);
    Objective** objectives = list->obj;
    if (names != nullptr)
        for (int i = 0; i < number; ++i) objectives[i]->name = names[i];
    if (maxOrMins != nullptr)
        for (int i = 0; i < number; ++i) {
            // A wrong sense ends the call midway. The names and the senses before it are already
            // set, while constants, weights and coefficients still have their defaults.
            if (!isObjectiveSense(maxOrMins[i])) return false;
            objectives[i]->maxOrMin = maxOrMins[i];
        }
    if (constants != nullptr)
        for (int i = 0; i < number; ++i) objectives[i]->constant = constants[i];
    if (weights != nullptr)
        for (int i = 0; i < number; ++i) objectives[i]->weight = weights[i];
    if (coefficients != nullptr)
        for (int i = 0; i < number; ++i) copyCoefficients(objectives[i], coefficients[i]);
    return true;
}

// The ranges are inclusive, so 5 values need a range such as 0 to 4. An array whose range begins
// at 0 is stored itself, not copied, and must stay valid as long as the list refers to it.
bool KyInstance::setLinearConstraintCoefficients(int numberOfValues, bool isColumnMajor,
                                                 double* values, int valuesBegin, int valuesEnd,
                                                 int* indexes, int indexesBegin, int indexesEnd,
                                                 int* starts, int startsBegin, int startsEnd) {
    if (numberOfValues < 0) return false;
    LinearConstraintCoefficients* matrix = ensureList(*this, &InstanceData::linearConstraintCoefficients);
    // Zero values still leave a list in the tree, so the count getter finds one and need not
    // throw. A matrix stored earlier is not changed.
    if (numberOfValues == 0) return true;
    if (values == nullptr || valuesBegin < 0 || valuesEnd - valuesBegin + 1 != numberOfValues) return false;
    if (indexes == nullptr || indexesBegin < 0 || indexesEnd - indexesBegin + 1 != numberOfValues) return false;
    // At least two starts are required, because one vector already needs its begin and its end.
    if (starts == nullptr || startsBegin >= startsEnd || startsBegin < 0) return false;

    matrix->numberOfValues = numberOfValues;
    // Kept for knownStartLength, as storeArray sets no length on the list. Three columns with
    // starts 0 to 3 record 4.
    matrix->numberOfStartEntries = startsEnd - startsBegin + 1;
    storeArray(matrix->start, takeRange(starts, startsBegin, startsEnd));
    storeArray(matrix->value, takeRange(values, valuesBegin, valuesEnd));
    // Both index lists exist afterwards, but the call fills one.
    // processLinearConstraintCoefficients tells the order from the list that has an array: row
    // indexes mean column order, column indexes mean row order.
    if (matrix->rowIdx == nullptr) matrix->rowIdx = new IntVector();
    if (matrix->colIdx == nullptr) matrix->colIdx = new IntVector();
    storeArray(isColumnMajor ? matrix->rowIdx : matrix->colIdx, takeRange(indexes, indexesBegin, indexesEnd));
    return true;
}

bool KyInstance::setQuadraticTerms(int number, const int* rowIndexes, const int* varOneIndexes,
                                   const int* varTwoIndexes, const double* coefficients,
                                   int begin, int end) {
    // Zero terms need an empty range such as begin 0 and end -1; the arrays may then be null.
    if (number < 0 || end - begin + 1 != number) return false;
    if (number > 0 && (rowIndexes == nullptr || varOneIndexes == nullptr || varTwoIndexes == nullptr ||
                       coefficients == nullptr || begin < 0))
        return false;
    // The new terms are completed outside the tree, so an exception while building them leaves the
    // old ones in place.
    auto terms = std::make_unique<QuadraticCoefficients>();
    freshSlots(terms->qTerm, terms->numberOfQuadraticTerms, number);
    for (int j = 0; j < number; ++j) {
        QuadraticTerm* term = terms->qTerm[j];
        term->idx = rowIndexes[begin + j];
        term->idxOne = varOneIndexes[begin + j];
        term->idxTwo = varTwoIndexes[begin + j];
        term->coef = coefficients[begin + j];
    }
    InstanceData* data = ensureData(*this);
    delete data->quadraticCoefficients;
    data->quadraticCoefficients = terms.release();
    return true;
}

// ---- Counts and header texts

int KyInstance::getVariableNumber() {
    return cachedCount(m_iNumberOfVariables, instanceData, &InstanceData::variables,
                       &Variables::numberOfVariables, "getVariableNumber");
}

int KyInstance::getObjectiveNumber() {
    return cachedCount(m_iNumberOfObjectives, instanceData, &InstanceData::objectives,
                       &Objectives::numberOfObjectives, "getObjectiveNumber");
}

int KyInstance::getConstraintNumber() {
    return cachedCount(m_iNumberOfConstraints, instanceData, &InstanceData::constraints,
                       &Constraints::numberOfConstraints, "getConstraintNumber");
}

int KyInstance::getNumberOfQuadraticTerms() {
    return cachedCount(m_iNumberOfQuadraticTerms, instanceData, &InstanceData::quadraticCoefficients,
                       &QuadraticCoefficients::numberOfQuadraticTerms, "getNumberOfQuadraticTerms");
}

int KyInstance::getNumberOfNonlinearExpressions() {
    return cachedCount(m_iNumberOfNonlinearExpressions, instanceData, &InstanceData::nonlinearExpressions,
                       &NonlinearExpressions::numberOfNonlinearExpressions,
                       "getNumberOfNonlinearExpressions");
}

int KyInstance::getLinearConstraintCoefficientNumber() {
    // Without variables or constraints there can be no coefficients, so 0 is returned without
    // demanding a matrix list, whose absence would throw below. This 0 is not cached.
    if (m_iNumberOfLinearCoefficients == -1 && (getVariableNumber() <= 0 || getConstraintNumber() <= 0))
        return 0;
    return cachedCount(m_iNumberOfLinearCoefficients, instanceData,
                       &InstanceData::linearConstraintCoefficients,
                       &LinearConstraintCoefficients::numberOfValues,
                       "getLinearConstraintCoefficientNumber");
}

std::string KyInstance::getInstanceName() {
    return cachedHeaderText(m_sCachedName, instanceHeader, &GeneralFileHeader::name, "getInstanceName");
}

std::string KyInstance::getInstanceSource() {
    return cachedHeaderText(m_sCachedSource, instanceHeader, &GeneralFileHeader::source,
                            "getInstanceSource");
}

std::string KyInstance::getInstanceDescription() {
    return cachedHeaderText(m_sCachedDescription, instanceHeader, &GeneralFileHeader::description,
                            "getInstanceDescription");
}

// ---- Variables

bool KyInstance::processVariables() {
    // The flag is set only after a complete pass. Later changes to the variables are therefore not
    // picked up.
    if (m_bVariablesProcessed) return true;
    const int n = getVariableNumber();
    // Counts as success but leaves the flag unset and the arrays as they were, so the array
    // getters return null for an instance without variables.
    if (n <= 0) return true;
    const Variables* list = listOf(instanceData, &InstanceData::variables);
    // Results stay in self-freeing locals until the loop has ended. A throw on a bad variable
    // leaves the members unchanged, and a later call starts again.
    auto types = std::make_unique<char[]>(n);
    auto lbs = std::make_unique<double[]>(n);
    auto ubs = std::make_unique<double[]>(n);
    int integer = 0, binary = 0, semiContinuous = 0, semiInteger = 0, string = 0;
    for (int i = 0; i < n; ++i) {
        const Variable* variable = list == nullptr ? nullptr : slotAt(list->var, list->numberOfVariables, i);
        if (variable == nullptr) throw ErrorClass("processVariables(): var element was never defined");
        switch (variable->type) {
            // Continuous variables have no counter of their own.
            case 'C': break;
            case 'I': ++integer; break;
            case 'B': ++binary; break;
            case 'D': ++semiContinuous; break;
            case 'J': ++semiInteger; break;
            case 'S': ++string; break;
            // The setters above store known letters only, so this catches a type written into the
            // tree by another route.
            default: throw ErrorClass("unknown variable type");
        }
        types[i] = variable->type;
        lbs[i] = variable->lb;
        ubs[i] = variable->ub;
    }
    m_mcVariableType = types.release();
    m_mdVariableLb = lbs.release();
    m_mdVariableUb = ubs.release();
    m_iNumberOfIntegerVariables = integer;
    m_iNumberOfBinaryVariables = binary;
    m_iNumberOfSemiContinuousVariables = semiContinuous;
    m_iNumberOfSemiIntegerVariables = semiInteger;
    m_iNumberOfStringVariables = string;
    m_bVariablesProcessed = true;
    return true;
}

std::string* KyInstance::getVariableNames() {
    processVariables();
    // Bounds being present shows that processVariables succeeded with at least one variable, so
    // the list can be used without a null test.
    if (m_msVariableName == nullptr && m_mdVariableLb != nullptr) {
        const Variables* list = listOf(instanceData, &InstanceData::variables);
        m_msVariableName = copiedNames(list->var, list->numberOfVariables, getVariableNumber(),
                                       "processVariables(): var element was never defined");
    }
    return m_msVariableName;
}

char* KyInstance::getVariableTypes() {
    processVariables();
    return m_mcVariableType;
}

double* KyInstance::getVariableLowerBounds() {
    processVariables();
    return m_mdVariableLb;
}

double* KyInstance::getVariableUpperBounds() {
    processVariables();
    return m_mdVariableUb;
}

int KyInstance::getNumberOfIntegerVariables() {
    processVariables();
    return m_iNumberOfIntegerVariables;
}

int KyInstance::getNumberOfBinaryVariables() {
    processVariables();
    return m_iNumberOfBinaryVariables;
}

int KyInstance::getNumberOfSemiContinuousVariables() {
    processVariables();
    return m_iNumberOfSemiContinuousVariables;
}

int KyInstance::getNumberOfSemiIntegerVariables() {
    processVariables();
    return m_iNumberOfSemiIntegerVariables;
}

int KyInstance::getNumberOfStringVariables() {
    processVariables();
    return m_iNumberOfStringVariables;
}

// ---- Objectives

bool KyInstance::processObjectives() {
    if (m_bObjectivesProcessed) return true;
    const int m = getObjectiveNumber();
    const Objectives* list = listOf(instanceData, &InstanceData::objectives);
    // Returns without setting the flag, so a later call looks at the list again.
    if (m <= 0 || list == nullptr || list->obj == nullptr) return true;
    // All slots are checked before any work starts, so the loop below can use list->obj[i]
    // directly.
    for (int k = 0; k < m; ++k)
        if (slotAt(list->obj, list->numberOfObjectives, k) == nullptr)
            throw ErrorClass("processObjectives(): obj element was never defined");

    auto names = std::make_unique<std::string[]>(m);
    auto senses = std::make_unique<std::string[]>(m);
    auto counts = std::make_unique<int[]>(m);
    auto constants = std::make_unique<double[]>(m);
    auto weights = std::make_unique<double[]>(m);
    // Owns the vectors while the checks in the loop can still throw; they move to the member array
    // only after the last objective has passed.
    std::vector<std::unique_ptr<SparseVector>> vectors(m);
    for (int i = 0; i < m; ++i) {
        const Objective* objective = list->obj[i];
        if (!isObjectiveSense(objective->maxOrMin)) throw ErrorClass("wrong objective maxOrMin");
        const int count = objective->numberOfObjCoef;
        // A null coefficient array is valid only together with a count of 0.
        if (count < 0 || (objective->coef == nullptr && count != 0))
            throw ErrorClass("objective coefficient number inconsistent with objective coefficient array");
        vectors[i] = std::make_unique<SparseVector>(count);
        for (int j = 0; j < count; ++j) {
            const ObjCoef* coefficient = objective->coef[j];
            if (coefficient == nullptr)
                throw ErrorClass("objective coefficient number inconsistent with objective coefficient array");
            vectors[i]->indexes[j] = coefficient->idx;
            vectors[i]->values[j] = coefficient->value;
        }
        senses[i] = objective->maxOrMin;
        counts[i] = count;
        constants[i] = objective->constant;
        weights[i] = objective->weight;
        names[i] = objective->name;
    }
    m_msObjectiveName = names.release();
    m_msObjectiveMaxOrMin = senses.release();
    m_miObjectiveNumberOfObjCoef = counts.release();
    m_mdObjectiveConstant = constants.release();
    m_mdObjectiveWeight = weights.release();
    m_mObjectiveCoefficients = new SparseVector*[m];
    for (int i = 0; i < m; ++i) m_mObjectiveCoefficients[i] = vectors[i].release();
    m_bObjectivesProcessed = true;
    return true;
}

std::string* KyInstance::getObjectiveNames() {
    processObjectives();
    return m_msObjectiveName;
}

std::string* KyInstance::getObjectiveMaxOrMins() {
    processObjectives();
    return m_msObjectiveMaxOrMin;
}

int* KyInstance::getObjectiveCoefficientNumbers() {
    processObjectives();
    return m_miObjectiveNumberOfObjCoef;
}

double* KyInstance::getObjectiveConstants() {
    processObjectives();
    return m_mdObjectiveConstant;
}

double* KyInstance::getObjectiveWeights() {
    processObjectives();
    return m_mdObjectiveWeight;
}

// After releaseLinearCoefficients this returns null, because the processed flag stays set and the
// vectors are not built again.
SparseVector** KyInstance::getObjectiveCoefficients() {
    processObjectives();
    return m_mObjectiveCoefficients;
}

// ---- Constraints

bool KyInstance::processConstraints() {
    if (m_bConstraintsProcessed) return true;
    const int m = getConstraintNumber();
    const Constraints* list = listOf(instanceData, &InstanceData::constraints);
    // No rows is a success without arrays; the flag stays unset, as in the other process methods.
    if (m <= 0 || list == nullptr || list->con == nullptr) return true;
    auto lbs = std::make_unique<double[]>(m);
    auto ubs = std::make_unique<double[]>(m);
    auto constants = std::make_unique<double[]>(m);
    auto types = std::make_unique<char[]>(m);
    for (int i = 0; i < m; ++i) {
        const Constraint* constraint = slotAt(list->con, list->numberOfConstraints, i);
        if (constraint == nullptr) throw ErrorClass("processConstraints(): con element was never defined");
        lbs[i] = constraint->lb;
        ubs[i] = constraint->ub;
        constants[i] = constraint->constant;
        types[i] = constraintType(constraint->lb, constraint->ub, i);
    }
    m_mdConstraintLb = lbs.release();
    m_mdConstraintUb = ubs.release();
    m_mdConstraintConstant = constants.release();
    m_mcConstraintType = types.release();
    m_bConstraintsProcessed = true;
    return true;
}

std::string* KyInstance::getConstraintNames() {
    processConstraints();
    // Names are copied on their first request. The test on the bounds shows that the constraints
    // were processed and that the list was there.
    if (m_msConstraintName == nullptr && m_mdConstraintLb != nullptr) {
        const Constraints* list = listOf(instanceData, &InstanceData::constraints);
        m_msConstraintName = copiedNames(list->con, list->numberOfConstraints, getConstraintNumber(),
                                         "processConstraints(): con element was never defined");
    }
    return m_msConstraintName;
}

char* KyInstance::getConstraintTypes() {
    processConstraints();
    return m_mcConstraintType;
}

double* KyInstance::getConstraintLowerBounds() {
    processConstraints();
    return m_mdConstraintLb;
}

double* KyInstance::getConstraintUpperBounds() {
    processConstraints();
    return m_mdConstraintUb;
}

// ---- Linear matrix, quadratic terms, dense objectives

bool KyInstance::processLinearConstraintCoefficients() {
    if (m_bLinearCoefficientsProcessed) return true;
    const int n = getLinearConstraintCoefficientNumber();
    const LinearConstraintCoefficients* matrix = listOf(instanceData, &InstanceData::linearConstraintCoefficients);
    if (n <= 0 || matrix == nullptr || matrix->value == nullptr) return true;
    const bool hasRowIdx = matrix->rowIdx != nullptr && matrix->rowIdx->el != nullptr;
    const bool hasColIdx = matrix->colIdx != nullptr && matrix->colIdx->el != nullptr;
    // The order is told by which index list has an array, so two filled lists leave it undecided.
    if (hasRowIdx && hasColIdx) throw ErrorClass("ambiguous linear constraint coefficient major");
    if (matrix->value->el == nullptr) return true;

    // With neither index list filled the matrix is taken as row order, and checkStoredMatrix then
    // accepts it only if its starts span no entries.
    const bool columnMajor = hasRowIdx;
    const int major = columnMajor ? getVariableNumber() : getConstraintNumber();
    const int minor = columnMajor ? getConstraintNumber() : getVariableNumber();
    const IntVector* index = columnMajor ? matrix->rowIdx : matrix->colIdx;
    // Must come before the view is made, because solvers and the transposition follow these starts
    // and indexes without further checks here.
    checkStoredMatrix(*matrix, index, major, minor, n);

    SparseMatrix* view = new SparseMatrix();
    // The arrays belong to the tree. Without this, deleting the view would free memory that the
    // tree still uses and later frees.
    view->ownsArrays = false;
    view->columnMajor = columnMajor;
    view->startCount = major + 1;
    view->valueCount = n;
    view->starts = matrix->start->el;
    view->indexes = index == nullptr ? nullptr : index->el;
    view->values = matrix->value->el;
    m_bColumnMajor = columnMajor;
    (columnMajor ? m_coefficientsInColumnMajor : m_coefficientsInRowMajor) = view;
    m_bLinearCoefficientsProcessed = true;
    return true;
}

bool KyInstance::getLinearConstraintCoefficientMajor() {
    processLinearConstraintCoefficients();
    return m_bColumnMajor;
}

SparseMatrix* KyInstance::getLinearConstraintCoefficientsInRowMajor() {
    processLinearConstraintCoefficients();
    // Transposes once and keeps the result. For a matrix of 3 constraints stored by column, the
    // dimension passed is 3, the number of rows in the result.
    if (m_coefficientsInRowMajor == nullptr && m_bColumnMajor && m_coefficientsInColumnMajor != nullptr)
        m_coefficientsInRowMajor = transposed(m_coefficientsInColumnMajor, getConstraintNumber());
    return m_coefficientsInRowMajor;
}

SparseMatrix* KyInstance::getLinearConstraintCoefficientsInColumnMajor() {
    processLinearConstraintCoefficients();
    if (getVariableNumber() == 0) return nullptr;
    // Returns the column matrix if there is one, and null when no row matrix exists to build it
    // from.
    if (m_coefficientsInColumnMajor != nullptr || m_bColumnMajor || m_coefficientsInRowMajor == nullptr)
        return m_coefficientsInColumnMajor;
    m_coefficientsInColumnMajor = transposed(m_coefficientsInRowMajor, getVariableNumber());
    return m_coefficientsInColumnMajor;
}

// Drops the coefficients in their flat and tree forms, while counts, names, senses, constants and
// weights stay available. Matrix and objective coefficient getters return null afterwards.
void KyInstance::releaseLinearCoefficients() {
    // Counts and flat objective data have to be cached before the release, since the tree can no
    // longer supply them. These calls throw if a required list is missing, before anything is
    // deleted.
    getLinearConstraintCoefficientNumber();
    getObjectiveNumber();
    processObjectives();
    processLinearConstraintCoefficients();
    // The view is deleted before the tree arrays it points to.
    delete m_coefficientsInColumnMajor;
    m_coefficientsInColumnMajor = nullptr;
    delete m_coefficientsInRowMajor;
    m_coefficientsInRowMajor = nullptr;
    if (instanceData != nullptr && instanceData->linearConstraintCoefficients != nullptr) {
        delete instanceData->linearConstraintCoefficients;
        // An empty list takes the place of the old one, so code that looks for the list still
        // finds it.
        instanceData->linearConstraintCoefficients = new LinearConstraintCoefficients();
    }
    deleteSlots(m_mObjectiveCoefficients, m_iNumberOfObjectives);
    deleteRows(m_mmdDenseObjectiveCoefficients, m_iNumberOfObjectives);
    // Marks the dense table as built although it is null. Otherwise getDenseObjectiveCoefficients
    // would try to build it from the vectors just deleted and read through a null pointer.
    m_bDenseObjectiveCoefficientsBuilt = true;
    const Objectives* list = listOf(instanceData, &InstanceData::objectives);
    if (list == nullptr || list->obj == nullptr)
        return;
    // The counts keep their old values next to the null arrays. The destructor of Objective copes
    // with that, because deleteSlots returns at once on null.
    for (int k = 0; k < list->numberOfObjectives; ++k)
        if (list->obj[k] != nullptr)
            deleteSlots(list->obj[k]->coef, list->obj[k]->numberOfObjCoef);
}

QuadraticTerms* KyInstance::getQuadraticTerms() {
    if (m_bQuadraticTermsBuilt) return m_quadraticTerms;
    const int n = getNumberOfQuadraticTerms();
    const QuadraticCoefficients* list = listOf(instanceData, &InstanceData::quadraticCoefficients);
    // A list without a term array yields null, and the flag remembers this so the list is not
    // looked at again. A missing list normally throws already in the count call above.
    if (list == nullptr || list->qTerm == nullptr) {
        m_bQuadraticTermsBuilt = true;
        return nullptr;
    }
    // Checks every slot first, so the copying loop needs no null tests.
    for (int j = 0; j < n; ++j)
        if (slotAt(list->qTerm, list->numberOfQuadraticTerms, j) == nullptr)
            throw ErrorClass("quadratic term was never defined in KyInstance::getQuadraticTerms");
    auto terms = std::make_unique<QuadraticTerms>();
    if (n > 0) {
        terms->qTermIdx = new int[n];
        terms->qTermIdxOne = new int[n];
        terms->qTermIdxTwo = new int[n];
        terms->qTermCoef = new double[n];
        for (int j = 0; j < n; ++j) {
            terms->qTermIdx[j] = list->qTerm[j]->idx;
            terms->qTermIdxOne[j] = list->qTerm[j]->idxOne;
            terms->qTermIdxTwo[j] = list->qTerm[j]->idxTwo;
            terms->qTermCoef[j] = list->qTerm[j]->coef;
        }
    }
    m_quadraticTerms = terms.release();
    m_bQuadraticTermsBuilt = true;
    return m_quadraticTerms;
}

double** KyInstance::getDenseObjectiveCoefficients() {
    if (m_bDenseObjectiveCoefficientsBuilt) return m_mmdDenseObjectiveCoefficients;
    const int m = getObjectiveNumber();
    const int n = getVariableNumber();
    const Objectives* list = listOf(instanceData, &InstanceData::objectives);
    // Nothing is marked as built here, so a later call tries again.
    if (m <= 0 || list == nullptr || list->obj == nullptr) return nullptr;
    processObjectives();
    std::vector<std::unique_ptr<double[]>> rows(m);
    for (int i = 0; i < m; ++i) {
        // make_unique sets the row to 0.0, which is the value of variables without a coefficient.
        rows[i] = std::make_unique<double[]>(std::max(n, 0));
        const SparseVector* coefficients = m_mObjectiveCoefficients[i];
        for (int k = 0; k < coefficients->count; ++k) {
            const int variable = coefficients->indexes[k];
            // Objective indexes come unchecked from the setters, so they are tested here before
            // they are used to write into the row.
            if (variable < 0 || variable >= n)
                throw ErrorClass("objective coefficient index out of range in KyInstance::getDenseObjectiveCoefficients");
            // Adds instead of assigning, so repeated indexes are summed: entries (2, 1.5) and (2,
            // 0.5) give 2.0 in column 2.
            rows[i][variable] += coefficients->values[k];
        }
    }
    m_mmdDenseObjectiveCoefficients = handOverRows(rows);
    m_bDenseObjectiveCoefficientsBuilt = true;
    return m_mmdDenseObjectiveCoefficients;
}

// Starts each gradient row from the objective's linear coefficients. The rows are copies, so
// writing to a gradient leaves the dense table intact.
bool KyInstance::initObjGradients() {
    const int m = getObjectiveNumber();
    const int n = getVariableNumber();
    double** dense = getDenseObjectiveCoefficients();
    // Discards the rows of an earlier call. When no dense table exists the gradients stay null and
    // the call still succeeds.
    deleteRows(m_mmdObjectiveGradients, m);
    if (m <= 0 || dense == nullptr) return true;
    std::vector<std::unique_ptr<double[]>> rows(m);
    for (int i = 0; i < m; ++i) {
        rows[i] = std::make_unique<double[]>(std::max(n, 0));
        std::copy(dense[i], dense[i] + std::max(n, 0), rows[i].get());
    }
    m_mmdObjectiveGradients = handOverRows(rows);
    return true;
}

// ---- Time domain

bool KyInstance::setTimeDomain(const std::string& format) {
    if (format != "stages" && format != "interval" && format != "none") return false;
    TimeDomain* domain = ensureTimeDomain(*this);
    if (format != "interval") {
        delete domain->interval;
        domain->interval = nullptr;
    }
    if (format != "stages") {
        delete domain->stages;
        domain->stages = nullptr;
    }
    if (format == "stages" && domain->stages == nullptr) domain->stages = new TimeDomainStages();
    if (format == "interval" && domain->interval == nullptr) domain->interval = new TimeDomainInterval();
    return true;
}

bool KyInstance::setTimeDomainInterval(double start, double horizon) {
    TimeDomain* domain = ensureTimeDomain(*this);
    // Existing stages are not dropped silently; setTimeDomain must remove them before an interval
    // can be stored.
    if (domain->stages != nullptr) return false;
    if (domain->interval == nullptr) domain->interval = new TimeDomainInterval();
    domain->interval->start = start;
    domain->interval->horizon = horizon;
    return true;
}

// Replaces all stages together with the sets stored in them, so it has to run before the stage-set
// setters.
bool KyInstance::setTimeDomainStages(int number, const std::string* names) {
    TimeDomain* domain = ensureTimeDomain(*this);
    if (domain->interval != nullptr || number < 0) return false;
    if (domain->stages == nullptr) domain->stages = new TimeDomainStages();
    TimeDomainStages* list = domain->stages;
    freshSlots(list->stage, list->numberOfStages, number);
    // Every new stage receives all objectives known at this moment. The objective number must be
    // set earlier, otherwise the stages start without any.
    const int objectives = objectiveCount(instanceData);
    for (int i = 0; i < number; ++i) {
        TimeDomainStage* stage = list->stage[i];
        if (names != nullptr) stage->name = names[i];
        stage->variables = new TimeDomainStageVariables();
        stage->constraints = new TimeDomainStageConstraints();
        stage->objectives = allObjectives(objectives);
    }
    return true;
}

bool KyInstance::setTimeDomainStageVariablesOrdered(int numberOfStages, const int* numberOfVariables,
                                                    const int* startIdx) {
    // Compares totals only; overlapping runs are not detected. The runs are stored before the
    // comparison, so a false result from it leaves them in the tree.
    return storeRuns(*this, kStageVariables, numberOfStages, numberOfVariables, startIdx) &&
           countSum(numberOfStages, numberOfVariables) == variableCount(instanceData);
}

bool KyInstance::setTimeDomainStageConstraintsOrdered(int numberOfStages, const int* numberOfConstraints,
                                                      const int* startIdx) {
    return storeRuns(*this, kStageConstraints, numberOfStages, numberOfConstraints, startIdx) &&
           countSum(numberOfStages, numberOfConstraints) == constraintCount(instanceData);
}

bool KyInstance::setTimeDomainStageObjectivesOrdered(int numberOfStages, const int* numberOfObjectives,
                                                     const int* startIdx) {
    // No total is compared, because an objective may stand in several stages and the sum can
    // exceed the number of objectives.
    return storeRuns(*this, kStageObjectives, numberOfStages, numberOfObjectives, startIdx);
}

bool KyInstance::setTimeDomainStageVariablesUnordered(int numberOfStages, const int* numberOfVariables,
                                                      const int* const* varIndexes) {
    // The partition test reads counts and rows without checks of its own, which storeLists has
    // done by then. If the test fails, the lists are already stored.
    return storeLists(*this, kStageVariables, numberOfStages, numberOfVariables, varIndexes) &&
           formsPartition(numberOfStages, numberOfVariables, varIndexes, variableCount(instanceData));
}

bool KyInstance::setTimeDomainStageConstraintsUnordered(int numberOfStages, const int* numberOfConstraints,
                                                        const int* const* conIndexes) {
    return storeLists(*this, kStageConstraints, numberOfStages, numberOfConstraints, conIndexes) &&
           formsPartition(numberOfStages, numberOfConstraints, conIndexes, constraintCount(instanceData));
}

bool KyInstance::setTimeDomainStageObjectivesUnordered(int numberOfStages, const int* numberOfObjectives,
                                                       const int* const* objIndexes) {
    // Objectives may repeat across stages, so coverage is tested here where variables and
    // constraints need a partition.
    return storeLists(*this, kStageObjectives, numberOfStages, numberOfObjectives, objIndexes) &&
           coversObjectives(numberOfStages, numberOfObjectives, objIndexes, objectiveCount(instanceData));
}

std::string KyInstance::getTimeDomainFormat() {
    const TimeDomain* domain = listOf(instanceData, &InstanceData::timeDomain);
    // The empty string stands both for no time domain and for one with neither stages nor
    // interval.
    if (domain == nullptr) return "";
    if (domain->interval != nullptr) return "interval";
    if (domain->stages != nullptr) return "stages";
    return "";
}

int KyInstance::getTimeDomainStageNumber() {
    const TimeDomain* domain = listOf(instanceData, &InstanceData::timeDomain);
    // An instance without a stage list counts as a single stage, whereas a list that is still
    // empty gives 0.
    if (domain == nullptr || domain->stages == nullptr) return 1;
    return domain->stages->numberOfStages;
}

double KyInstance::getTimeDomainIntervalStart() {
    const TimeDomain* domain = listOf(instanceData, &InstanceData::timeDomain);
    // 0.0 is also a possible start, so callers need getTimeDomainFormat to tell whether an
    // interval is present.
    if (domain == nullptr || domain->interval == nullptr || domain->stages != nullptr) return 0.0;
    return domain->interval->start;
}

double KyInstance::getTimeDomainIntervalHorizon() {
    const TimeDomain* domain = listOf(instanceData, &InstanceData::timeDomain);
    if (domain == nullptr || domain->interval == nullptr || domain->stages != nullptr) return 0.0;
    return domain->interval->horizon;
}

std::string* KyInstance::getTimeDomainStageNames() {
    // Rebuilt on each call, so a name array returned earlier becomes invalid. A missing stage
    // keeps an empty name.
    delete[] m_msStageName;
    m_msStageName = nullptr;
    const TimeDomainStages* list = readableStages(instanceData);
    if (list == nullptr) return nullptr;
    m_msStageName = new std::string[list->numberOfStages];
    for (int i = 0; i < list->numberOfStages; ++i)
        if (list->stage[i] != nullptr) m_msStageName[i] = list->stage[i]->name;
    return m_msStageName;
}

int* KyInstance::getTimeDomainStageNumberOfVariables() {
    return buildStageCounts(m_miStageNumberOfVariables, instanceData, kStageVariables);
}

int* KyInstance::getTimeDomainStageNumberOfConstraints() {
    return buildStageCounts(m_miStageNumberOfConstraints, instanceData, kStageConstraints);
}

int* KyInstance::getTimeDomainStageNumberOfObjectives() {
    return buildStageCounts(m_miStageNumberOfObjectives, instanceData, kStageObjectives);
}

int** KyInstance::getTimeDomainStageVarList() {
    // The three list getters write the same row count member, which therefore holds the number of
    // stages of the list built last.
    return buildStageRows(m_mmiStageVariables, m_iNumberOfStageListRows, instanceData, kStageVariables);
}

int** KyInstance::getTimeDomainStageConList() {
    return buildStageRows(m_mmiStageConstraints, m_iNumberOfStageListRows, instanceData, kStageConstraints);
}

int** KyInstance::getTimeDomainStageObjList() {
    return buildStageRows(m_mmiStageObjectives, m_iNumberOfStageListRows, instanceData, kStageObjectives);
}
