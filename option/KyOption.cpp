/*
 * Builds, changes and reads the tree of option elements under KyOption: general, system, service,
 * job and optimization sections, whose lists are counted arrays of owned pointers or strings. Many
 * setters create missing parents through ensure, then hand the data to a list element that checks
 * it and copies it by way of fillList or appendEntry. Scalar getters answer a neutral value when a
 * section is missing, while array getters built on required throw ErrorClass. Dense getters spread
 * a sparse list over an array cached in the document, so a result lives until the next call that
 * refills that cache.
 */
#include "option/KyOption.h"

#include <algorithm>
#include <initializer_list>
#include <iostream>
#include <limits>
#include <memory>
#include <utility>

namespace {

// The largest finite double. InitObjBound starts with minus and plus this value, so an entry whose
// bounds were not given spans the whole finite range.
const double kLargest = std::numeric_limits<double>::max();
// Marks a number that was not given, both in new entries and in dense arrays. NaN compares unequal
// to everything, itself included, so a reader must test with std::isnan and not with ==.
const double kQuietNaN = std::numeric_limits<double>::quiet_NaN();

// Index rules by kind: variables and constraints from 0, objectives below 0.
enum class Kind { Variable, Objective, Constraint };

// Zero is the first valid index of a variable or constraint but is refused for an objective, whose
// first index is -1. There is no upper limit at this point; the dense views compare an index with
// the number of positions when they are built.
bool indexAccepted(Kind kind, int idx)
{
    return kind == Kind::Objective ? idx < 0 : idx >= 0;
}

// Gives the message that belongs to a failed indexAccepted for the same kind. The texts are
// literals, so the pointer stays valid for the whole run and nobody has to release it.
const char* indexRefusal(Kind kind)
{
    switch (kind) {
    case Kind::Variable: return "the index of a variable cannot be negative.";
    case Kind::Objective: return "the index of an objective must be negative.";
    // Leaves the switch for the return below it, so the function yields a text on every path, even
    // for a value that matches no enumerator.
    case Kind::Constraint: break;
    }
    return "the index of a constraint cannot be negative.";
}

// A reported refusal: the message and a line feed on standard output. A null
// message refuses silently.
bool refuse(const char* message)
{
    if (message) std::cout << message << std::endl;
    // The constant false lets a caller report and leave in one statement, as in return
    // refuse(text).
    return false;
}

// Serves messages put together at run time. A literal picks the pointer overload, because that
// needs no conversion to a class type. The temporary string outlives the call, so its c_str stays
// valid while it is printed.
bool refuse(const std::string& message)
{
    return refuse(message.c_str());
}

// Creates the child on first use and returns it. The slot keeps ownership, so callers must not
// delete the result. Calls are nested to build a path from the top down, for instance the general
// section first and then its contact.
template <class T>
T* ensure(T*& slot)
{
    if (!slot) slot = new T();
    return slot;
}

// Deleting null does nothing, so a child that was never created needs no test. Clearing the slot
// afterwards lets a later ensure build a new child in place of the deleted one.
template <class T>
void deleteChild(T*& slot)
{
    delete slot;
    slot = nullptr;
}

// Deletes the entries of a list and its array; the list is then empty.
template <class T>
void releaseEntries(int& count, T**& array)
{
    // With a null array the count is not used, so a list that carries a negative count and no
    // array is simply reset to 0. Null entries inside the array are fine as well, since
    // deleteChild accepts them.
    if (array) {
        for (int i = 0; i < count; ++i) deleteChild(array[i]);
        delete[] array;
        array = nullptr;
    }
    count = 0;
}

// The strings lie in the array by value, so one delete[] frees them together with it. This differs
// from releaseEntries, which has to delete the entries one by one before it frees the array.
void releaseTexts(int& count, std::string*& array)
{
    delete[] array;
    array = nullptr;
    count = 0;
}

// The number of slots that may really be read. The stored count alone is not enough: a list can
// hold -1 with no array, which gives 0 here, and a positive count beside a null array gives 0 too.
// The untyped pointer lets pointer arrays and string arrays share the function.
int entryCount(int count, const void* array)
{
    return array ? std::max(count, 0) : 0;
}

// The list becomes n new default entries, each passed to fill(entry, i).
// The new list is complete before the old one is released, so fill may
// read the old entries. A negative n is stored as the count with no array.
template <class T, class Fill>
void fillList(int& count, T**& array, int n, Fill fill)
{
    // Stays null for n of 0 or less, so an empty list is represented by a null array and not by an
    // array of length zero. Setters that test the array therefore treat such a list as unused.
    T** built = nullptr;
    if (n > 0) {
        // The trailing parentheses set the slots to null. If creating entry 2 of 5 throws, slots 2
        // to 4 are still null and the handler can delete the whole range without touching
        // undefined pointers.
        built = new T*[n]();
        try {
            for (int i = 0; i < n; ++i) {
                built[i] = new T();
                fill(*built[i], i);
            }
        } catch (...) {
            // releaseEntries takes its count by reference and sets it to 0, so it gets a local
            // copy here. The caller's count and array have not been changed yet, which means the
            // old list survives an exception in full.
            int made = n;
            releaseEntries(made, built);
            throw;
        }
    }
    // From here on nothing allocates: the old entries go, then the array and count are switched
    // together. Moving this above the building loop would pull the source away when a list is
    // refilled from its own entries.
    releaseEntries(count, array);
    array = built;
    count = n;
}

// Resets a list to n untouched entries, dropping what it held. The counts-first setters use it to
// reserve positions that later calls fill one by one.
template <class T>
void fillDefaults(int& count, T**& array, int n)
{
    fillList(count, array, n, [](T&, int) {});
}

// The array grows by exactly one slot; existing entries keep their identity.
template <class T>
void appendEntry(int& count, T**& array, std::unique_ptr<T> entry)
{
    // Goes through entryCount so that a stored negative count does not shift the new slot. A list
    // with count -1 and no array yields n = 0, gets one slot, and ends with count 1.
    const int n = entryCount(count, array);
    // Allocated while the unique_ptr still owns the entry, so a failed allocation frees the entry
    // and leaves the list as it was. With 2 entries the new array has 3 slots: the old pointers go
    // to 0 and 1, the new one to 2. Each append copies the pointer array once, so building a long
    // list this way costs quadratic time, which the whole-list setters avoid.
    T** grown = new T*[n + 1];
    if (n > 0) std::copy(array, array + n, grown);
    grown[n] = entry.release();
    delete[] array;
    array = grown;
    count = n + 1;
}

// Grows a text list by one string. The old strings are moved and not copied, which is allowed
// because their array is deleted right after.
void appendText(int& count, std::string*& array, const std::string& text)
{
    const int n = entryCount(count, array);
    std::string* grown = new std::string[n + 1];
    grown[n] = text;  // first: text may be one of the list's own strings
    if (n > 0) std::move(array, array + n, grown);
    delete[] array;
    array = grown;
    count = n + 1;
}

// The shared path of the index-based add methods. The index rule is tested before anything is
// allocated, so a refused index leaves the list unchanged. Duplicate indexes are not looked for;
// entries stay in the order they were added.
template <class T, class Fill>
bool appendIndexed(int& count, T**& array, Kind kind, int idx, Fill fill)
{
    if (!indexAccepted(kind, idx)) return refuse(indexRefusal(kind));
    auto entry = std::make_unique<T>();
    entry->idx = idx;
    // Runs while the entry is still outside the list, so an exception from fill frees the entry
    // and the list does not show a half-filled one.
    fill(*entry);
    appendEntry(count, array, std::move(entry));
    return true;
}

// The shared path of the add methods for single texts. An empty text is refused with the caller's
// message, whereas the whole-list setters based on copyTexts accept empty strings.
bool appendNamed(int& count, std::string*& array, const std::string& text, const char* emptyRefusal)
{
    if (text.empty()) return refuse(emptyRefusal);
    appendText(count, array, text);
    return true;
}

// ---- copying entries

// Entries without owned children copy by assignment.
template <class T>
void copyFields(T& to, const T& from)
{
    // Plain assignment is enough for flat entries. Types that own arrays have overloads of their
    // own, and overload resolution prefers those non-template functions when the argument types
    // match equally well.
    to = from;
}

// Declared ahead of copyEntries and copyOf so that the calls inside those templates can see them.
// Without these declarations the generic assignment above would be chosen for entries that own
// child lists. A new entry type with owned arrays needs a declaration in this group.
void copyFields(SolverOption& to, const SolverOption& from);
void copyFields(SOSWeights& to, const SOSWeights& from);
void copyFields(OtherVariableOption& to, const OtherVariableOption& from);
void copyFields(OtherObjectiveOption& to, const OtherObjectiveOption& from);
void copyFields(OtherConstraintOption& to, const OtherConstraintOption& from);

// Makes n deep copies. A null source, or a null slot in it, gives a default entry at that
// position, so positions in the copy match positions in the source. A negative n ends up as the
// count with no array, as fillList defines it.
template <class T>
void copyEntries(int& count, T**& array, int n, const T* const* source)
{
    fillList(count, array, n, [&](T& entry, int i) {
        if (source && source[i]) copyFields(entry, *source[i]);
    });
}

// One deep copy, owned by the result until it is released into a list. The target is new, which
// the copyFields overloads rely on because they overwrite array pointers without freeing them.
template <class T>
std::unique_ptr<T> copyOf(const T& from)
{
    auto copy = std::make_unique<T>();
    copyFields(*copy, from);
    return copy;
}

// The count refusal of a composite entry, null when it can be copied.
template <class T>
const char* countRefusal(const T&)
{
    // The answer for entry types that hold no counted list of their own, so copyList can ask the
    // same question of all its entry types.
    return nullptr;
}

// A negative count inside an entry would be carried along as it is by the copy, so list setters
// ask here first and refuse the whole list.
const char* countRefusal(const SOSWeights& entry)
{
    return entry.numberOfVar < 0 ? "the number of variables in the SOS cannot be negative." : nullptr;
}

// Announced early for the same reason as the copyFields overloads: copyList must find them, or the
// generic version would accept these entries unchecked.
const char* countRefusal(const OtherVariableOption& entry);
const char* countRefusal(const OtherObjectiveOption& entry);
const char* countRefusal(const OtherConstraintOption& entry);

// A list setter: refused when the list already holds an array or n is
// negative, and when an entry's own count is refused; then n copies.
template <class T>
bool copyList(int& count, T**& array, int n, const T* const* source, const char* usedRefusal,
              const char* negativeRefusal)
{
    // The test looks at the array and not at the count. A list that was set with n = 0 has no
    // array, so it can still be set once more, while a list with entries has to be replaced
    // through KyOption or filled by adding.
    if (array) return refuse(usedRefusal);
    if (n < 0) return refuse(negativeRefusal);
    // Goes through the whole source before copying starts, so a bad entry at position 4 leaves no
    // trace of entries 0 to 3. A null source skips the loop and leads to n default entries.
    for (int i = 0; source && i < n; ++i) {
        if (!source[i]) continue;
        if (const char* refusal = countRefusal(*source[i])) return refuse(refusal);
    }
    copyEntries(count, array, n, source);
    return true;
}

// A new array of n texts copied from source (empty texts without one), or
// null for n <= 0.
std::string* copiedTexts(int n, const std::string* source)
{
    if (n <= 0) return nullptr;
    // The strings start out empty, which is the result when no source is given. The array is
    // handed to the caller, who must store it in a field that releaseTexts frees later.
    std::string* texts = new std::string[n];
    if (source) std::copy(source, source + n, texts);
    return texts;
}

// The text counterpart of copyList, with the same refusals in the same order. For n = 0 it
// succeeds and stores a null array.
bool copyTexts(int& count, std::string*& array, int n, const std::string* source, const char* usedRefusal,
               const char* negativeRefusal)
{
    if (array) return refuse(usedRefusal);
    if (n < 0) return refuse(negativeRefusal);
    // The copy is made before the count is written. If it throws, the list still reads as an empty
    // one and not as n texts without an array.
    array = copiedTexts(n, source);
    count = n;
    return true;
}

// A list setter from parallel arrays, refused silently.
template <class T, class Fill>
bool fillParallel(int& count, T**& array, int n, const int* idx, Fill fill)
{
    // Used lists and negative lengths are refused without a message here, unlike in copyList. For
    // n of 1 or more the caller must pass idx, and the arrays that fill reads, with at least n
    // elements; for n = 0 none of them is read.
    if (array || n < 0) return false;
    fillList(count, array, n, [&](T& entry, int i) {
        // The index is stored as given. A value outside the document's range shows up later, when
        // a dense view of the list meets it and throws.
        entry.idx = idx[i];
        fill(entry, i);
    });
    return true;
}

// ---- the three kinds of <other> option of the optimization section

template <class Other>
struct OtherKind;

// Traits that let one template serve the three parallel class families. They name the entry and
// section types and hold member pointers, so other.*K::count reads numberOfVar, numberOfObj or
// numberOfCon depending on the class. Changing a member name in one family means changing it here,
// not in the templates.
template <>
struct OtherKind<OtherVariableOption> {
    using Entry = OtherVarOption;
    using Section = VariableOption;
    // Selects the index rule, so entries of this option take indexes from 0 upwards.
    static constexpr Kind kind = Kind::Variable;
    // A pointer to a member, not an address in some object: it yields a field only when it is
    // combined with an object through .* or ->*.
    static constexpr int OtherVariableOption::*count = &OtherVariableOption::numberOfVar;
    static constexpr OtherVarOption** OtherVariableOption::*entries = &OtherVariableOption::var;
    // The way from the optimization section down to the section that holds these options. The
    // counts-first setters follow it and create that section when it is missing.
    static constexpr VariableOption* OptimizationOption::*section = &OptimizationOption::variables;
    static constexpr int VariableOption::*sectionCount = &VariableOption::numberOfOtherVariableOptions;
    static constexpr const char* countNegative = "the number of variables in otherVariableOption cannot be negative.";
    static constexpr const char* enumerationsNegative = nullptr;  // accepted and copied as it is
    static constexpr const char* entriesUsed = "OtherVarOption array previously used.";
    static constexpr const char* entriesNegative = "length of <var> array cannot be negative.";
    static constexpr const char* othersUsed = "otherVariableOptions array previously used.";
};

// The objective family. It differs from the variable family in its index rule, negative indexes
// only, and in having a refusal for a negative number of enumerations.
template <>
struct OtherKind<OtherObjectiveOption> {
    using Entry = OtherObjOption;
    using Section = ObjectiveOption;
    static constexpr Kind kind = Kind::Objective;
    static constexpr int OtherObjectiveOption::*count = &OtherObjectiveOption::numberOfObj;
    static constexpr OtherObjOption** OtherObjectiveOption::*entries = &OtherObjectiveOption::obj;
    static constexpr ObjectiveOption* OptimizationOption::*section = &OptimizationOption::objectives;
    static constexpr int ObjectiveOption::*sectionCount = &ObjectiveOption::numberOfOtherObjectiveOptions;
    static constexpr const char* countNegative =
        "the number of objectives in otherObjectiveOption cannot be negative.";
    // Consulted by addOtherCopy when a single option is appended. A null text in this place, as
    // the variable family has it, switches the check off.
    static constexpr const char* enumerationsNegative =
        "the number of enumerations in otherObjectiveOption cannot be negative.";
    static constexpr const char* entriesUsed = "OtherObjOption array previously used.";
    static constexpr const char* entriesNegative = "length of <obj> array cannot be negative.";
    static constexpr const char* othersUsed = "otherObjectiveOptions array previously used.";
};

// The constraint family: indexes from 0 as for variables, and a refusal text for negative
// enumeration counts as for objectives.
template <>
struct OtherKind<OtherConstraintOption> {
    using Entry = OtherConOption;
    using Section = ConstraintOption;
    static constexpr Kind kind = Kind::Constraint;
    static constexpr int OtherConstraintOption::*count = &OtherConstraintOption::numberOfCon;
    static constexpr OtherConOption** OtherConstraintOption::*entries = &OtherConstraintOption::con;
    static constexpr ConstraintOption* OptimizationOption::*section = &OptimizationOption::constraints;
    static constexpr int ConstraintOption::*sectionCount = &ConstraintOption::numberOfOtherConstraintOptions;
    static constexpr const char* countNegative =
        "the number of constraints in otherConstraintOption cannot be negative.";
    static constexpr const char* enumerationsNegative =
        "the number of enumerations in otherConstraintOption cannot be negative.";
    static constexpr const char* entriesUsed = "OtherConOption array previously used.";
    static constexpr const char* entriesNegative = "length of <con> array cannot be negative.";
    static constexpr const char* othersUsed = "otherConstraintOptions array previously used.";
};

// The common destructor body of the three option classes. Entries and enumerations are separate
// owned lists, so both have to be released.
template <class Other>
void releaseOther(Other& other)
{
    using K = OtherKind<Other>;
    releaseEntries(other.*K::count, other.*K::entries);
    releaseEntries(other.numberOfEnumerations, other.enumeration);
}

void copyEnumeration(OtherOptionEnumeration& to, const OtherOptionEnumeration& from)
{
    // When the source has no el array the length is passed as 0 whatever its stored count says, so
    // the receiving object is not told to expect elements that do not exist.
    to.setOtherOptionEnumeration(from.value, from.description, from.el, from.el ? from.numberOfEl : 0);
}

// Deep copy of one option: the texts by assignment, the entry list and the enumeration list as new
// objects. Afterwards the two options share no pointer, so either can be destroyed first.
template <class Other>
void copyOther(Other& to, const Other& from)
{
    using K = OtherKind<Other>;
    to.name = from.name;
    to.value = from.value;
    to.solver = from.solver;
    to.category = from.category;
    to.type = from.type;
    to.description = from.description;
    // Works with the count as stored. Callers that must keep negative counts out ask
    // otherCountRefusal before they come here.
    copyEntries(to.*K::count, to.*K::entries, from.*K::count, from.*K::entries);
    // Not done with copyEntries, because that would go through the generic assignment.
    // Enumerations are copied by way of their own setter instead, and a null slot in the source
    // leaves a default enumeration at its position.
    fillList(to.numberOfEnumerations, to.enumeration, from.numberOfEnumerations,
             [&](OtherOptionEnumeration& enumeration, int i) {
                 if (from.enumeration && from.enumeration[i]) copyEnumeration(enumeration, *from.enumeration[i]);
             });
}

// Looks at the number of entries alone. The number of enumerations is a separate question that
// addOtherCopy puts for the families which have a text for it.
template <class Other>
const char* otherCountRefusal(const Other& entry)
{
    using K = OtherKind<Other>;
    return entry.*K::count < 0 ? K::countNegative : nullptr;
}

const char* countRefusal(const OtherVariableOption& entry) { return otherCountRefusal(entry); }
const char* countRefusal(const OtherObjectiveOption& entry) { return otherCountRefusal(entry); }
const char* countRefusal(const OtherConstraintOption& entry) { return otherCountRefusal(entry); }

void copyFields(OtherVariableOption& to, const OtherVariableOption& from) { copyOther(to, from); }
void copyFields(OtherObjectiveOption& to, const OtherObjectiveOption& from) { copyOther(to, from); }
void copyFields(OtherConstraintOption& to, const OtherConstraintOption& from) { copyOther(to, from); }

// Expects a new target: the item pointer is overwritten without freeing what it held. The callers,
// copyEntries and copyOf, both pass an entry they have just created.
void copyFields(SolverOption& to, const SolverOption& from)
{
    to.numberOfItems = from.numberOfItems;
    to.name = from.name;
    to.value = from.value;
    to.solver = from.solver;
    to.category = from.category;
    to.type = from.type;
    to.description = from.description;
    // Takes the texts into an array of the copy's own. With a count of 0 or less the pointer is
    // null, and with a count but no source array the texts are empty.
    to.item = copiedTexts(from.numberOfItems, from.item);
}

// Copies a group together with its own list of weights, so the nested entries belong to the copy.
// It is reached when whole lists of groups are set.
void copyFields(SOSWeights& to, const SOSWeights& from)
{
    to.sosIdx = from.sosIdx;
    to.groupWeight = from.groupWeight;
    copyEntries(to.numberOfVar, to.var, from.numberOfVar, from.var);
}

// Appends a deep copy, so the caller keeps ownership of what it passed in. The section type is not
// deduced; it follows from the option type through OtherKind, which stops an objective option from
// being put into the variables section at compile time.
template <class Other>
bool addOtherCopy(typename OtherKind<Other>::Section& section, const Other* entry)
{
    using K = OtherKind<Other>;
    // A null option is refused without a message, while the count checks that follow do print one.
    if (!entry) return false;
    if (const char* refusal = otherCountRefusal(*entry)) return refuse(refusal);
    // The first operand skips the test for the family whose text is null, and refuse is then not
    // reached with a negative variable enumeration count.
    if (K::enumerationsNegative && entry->numberOfEnumerations < 0) return refuse(K::enumerationsNegative);
    appendEntry(section.*K::sectionCount, section.other, copyOf(*entry));
    return true;
}

// ------------------------------------------------------------- value sets

bool isOneOf(const std::string& value, std::initializer_list<const char*> set)
{
    // Compares whole strings and is case-sensitive, so "Solver" does not match "solver" and
    // surrounding blanks make a value unknown.
    return std::any_of(set.begin(), set.end(), [&](const char* member) { return value == member; });
}

}  // namespace

// The value sets from here on are public predicates. Setters of KyOption use them to decide
// whether a text may be stored, so adding a permitted value here is enough to make the matching
// setter accept it.
bool isOptionServiceType(const std::string& value)
{
    return isOneOf(value, {"analyzer", "solver", "scheduler", "modeler", "registry", "agent", "simulations"});
}

bool isOptionTransportType(const std::string& value)
{
    return isOneOf(value, {"kyp", "http", "smtp", "ftp", "other"});
}

// Does not share the set of transport types: "smtp" is a transport but not a location, and "local"
// is a location but not a transport.
bool isOptionLocationType(const std::string& value)
{
    return isOneOf(value, {"local", "http", "ftp"});
}

bool isOptionTimeUnit(const std::string& value)
{
    return isOneOf(value, {"tick", "millisecond", "second", "minute", "hour", "day", "week", "month", "year"});
}

// Used for both disk space and memory size, so the two settings accept the same units.
bool isOptionStorageUnit(const std::string& value)
{
    return isOneOf(value, {"byte", "kilobyte", "megabyte", "gigabyte", "terabyte", "petabyte", "exabyte",
                           "zettabyte", "yottabyte"});
}

// Covers two families of units, frequency and operations per second. No conversion between them
// takes place here; the unit is kept beside the number as text.
bool isOptionCPUSpeedUnit(const std::string& value)
{
    return isOneOf(value, {"hertz", "kilohertz", "megahertz", "gigahertz", "terahertz", "flops", "kiloflops",
                           "megaflops", "gigaflops", "teraflops", "petaflops"});
}

// ------------------------------------------------------- general, system

InstanceLocationOption::InstanceLocationOption() : locationType("local") {}
InstanceLocationOption::~InstanceLocationOption() = default;

// Starts with a member of the set that isOptionTransportType accepts, so a contact given without a
// type already has a valid one.
ContactOption::ContactOption() : transportType("kyp") {}
ContactOption::~ContactOption() = default;

OtherOption::OtherOption() = default;
OtherOption::~OtherOption() = default;

OtherOptions::OtherOptions() : numberOfOtherOptions(0), other(nullptr) {}
// The list owns its entries, so pointers obtained from the getters for other options become
// invalid when this element is destroyed or replaced.
OtherOptions::~OtherOptions() { releaseEntries(numberOfOtherOptions, other); }

// Fills the list once with copies. To exchange the contents of a list in use, go through the
// KyOption setters, which build a new element and drop the old one.
bool OtherOptions::setOther(int n, OtherOption* const* entries)
{
    return copyList(numberOfOtherOptions, other, n, entries, "otherOptions array previously used.",
                    "length of otherOptions array cannot be negative.");
}

// Only the name is mandatory. Value and description are stored as given, empty ones included, and
// a name that already occurs is added a second time.
bool OtherOptions::addOther(const std::string& name, const std::string& value, const std::string& description)
{
    if (name.empty()) return refuse("the name of an option cannot be empty.");
    auto entry = std::make_unique<OtherOption>();
    entry->name = name;
    entry->value = value;
    entry->description = description;
    appendEntry(numberOfOtherOptions, other, std::move(entry));
    return true;
}

GeneralOption::GeneralOption() : instanceLocation(nullptr), contact(nullptr), otherOptions(nullptr) {}

// The section owns its three child elements. The texts beside them are string members and free
// themselves.
GeneralOption::~GeneralOption()
{
    deleteChild(instanceLocation);
    deleteChild(contact);
    deleteChild(otherOptions);
}

SystemOption::SystemOption()
    : minDiskSpace(nullptr), minMemorySize(nullptr), minCPUSpeed(nullptr), minCPUNumber(nullptr),
      otherOptions(nullptr)
{
}

SystemOption::~SystemOption()
{
    deleteChild(minDiskSpace);
    deleteChild(minMemorySize);
    deleteChild(minCPUSpeed);
    deleteChild(minCPUNumber);
    deleteChild(otherOptions);
}

// A new service section already carries a type. Creating the section for some other reason, such
// as adding another option, therefore makes getServiceType answer "solver" where it answered an
// empty text before.
ServiceOption::ServiceOption() : type("solver"), otherOptions(nullptr) {}
ServiceOption::~ServiceOption() { deleteChild(otherOptions); }

// -------------------------------------------------------------------- job

JobDependencies::JobDependencies() : numberOfJobIDs(0), jobID(nullptr) {}
JobDependencies::~JobDependencies() { releaseTexts(numberOfJobIDs, jobID); }

// Sets the list once from copies; a second call is refused while an array is present. A null
// source with n = 3 gives three empty texts.
bool JobDependencies::setJobID(int n, const std::string* jobIDs)
{
    return copyTexts(numberOfJobIDs, jobID, n, jobIDs, "jobID array previously used.",
                     "length of jobID array cannot be negative.");
}

bool JobDependencies::addJobID(const std::string& id)
{
    return appendNamed(numberOfJobIDs, jobID, id, "the name of a jobID cannot be empty.");
}

DirectoriesAndFiles::DirectoriesAndFiles() : numberOfPaths(0), path(nullptr) {}
DirectoriesAndFiles::~DirectoriesAndFiles() { releaseTexts(numberOfPaths, path); }

// One list class serves required, created and deleted paths alike. Which of these a list stands
// for depends on the field of JobOption that points to it.
bool DirectoriesAndFiles::setPath(int n, const std::string* paths)
{
    return copyTexts(numberOfPaths, path, n, paths, "path array previously used.",
                     "length of path array cannot be negative.");
}

bool DirectoriesAndFiles::addPath(const std::string& text)
{
    return appendNamed(numberOfPaths, path, text, "the path cannot be empty.");
}

PathPair::PathPair() : makeCopy(false) {}
PathPair::~PathPair() = default;

PathPairs::PathPairs() : numberOfPathPairs(0), pathPair(nullptr) {}
PathPairs::~PathPairs() { releaseEntries(numberOfPathPairs, pathPair); }

// Refuses a list that already holds pairs, in contrast to the overload for parallel arrays, which
// replaces them.
bool PathPairs::setPathPair(int n, PathPair* const* entries)
{
    return copyList(numberOfPathPairs, pathPair, n, entries, "pathPair array previously used.",
                    "length of pathPair array cannot be negative.");
}

// Replaces whatever the list held, because fillList drops the old entries once the new ones are
// complete. For n = 0 the list becomes empty and the three arrays are not read; otherwise each
// must have n elements. Empty paths are stored as they are, a check that addPathPair does make.
bool PathPairs::setPathPair(const std::string* from, const std::string* to, const bool* makeCopy, int n)
{
    if (n < 0) return false;
    fillList(numberOfPathPairs, pathPair, n, [&](PathPair& pair, int i) {
        pair.from = from[i];
        pair.to = to[i];
        pair.makeCopy = makeCopy[i];
    });
    return true;
}

// Both ends of the pair must be given. The source path is checked first, so when both are empty
// only the message about "from" is printed.
bool PathPairs::addPathPair(const std::string& from, const std::string& to, bool makeCopy)
{
    if (from.empty()) return refuse("the \"from\" path cannot be empty.");
    if (to.empty()) return refuse("the \"to\" path cannot be empty.");
    auto entry = std::make_unique<PathPair>();
    entry->from = from;
    entry->to = to;
    entry->makeCopy = makeCopy;
    appendEntry(numberOfPathPairs, pathPair, std::move(entry));
    return true;
}

Processes::Processes() : numberOfProcesses(0), process(nullptr) {}
Processes::~Processes() { releaseTexts(numberOfProcesses, process); }

bool Processes::setProcess(int n, const std::string* processes)
{
    return copyTexts(numberOfProcesses, process, n, processes, "process array previously used.",
                     "length of process array cannot be negative.");
}

// Appends one name; the check and the growth of the array are left to appendNamed.
bool Processes::addProcess(const std::string& name)
{
    return appendNamed(numberOfProcesses, process, name, "the name of a process cannot be empty.");
}

JobOption::JobOption()
    : maxTime(nullptr), dependencies(nullptr), requiredDirectories(nullptr), requiredFiles(nullptr),
      directoriesToMake(nullptr), filesToMake(nullptr), inputDirectoriesToMove(nullptr), inputFilesToMove(nullptr),
      outputFilesToMove(nullptr), outputDirectoriesToMove(nullptr), filesToDelete(nullptr),
      directoriesToDelete(nullptr), processesToKill(nullptr), otherOptions(nullptr)
{
}

// Frees the fourteen child elements. A new pointer member of this class has to be added both here
// and to the constructor's null list, since ensure and deleteChild read the pointer before
// anything else sets it.
JobOption::~JobOption()
{
    deleteChild(maxTime);
    deleteChild(dependencies);
    deleteChild(requiredDirectories);
    deleteChild(requiredFiles);
    deleteChild(directoriesToMake);
    deleteChild(filesToMake);
    deleteChild(inputDirectoriesToMove);
    deleteChild(inputFilesToMove);
    deleteChild(outputDirectoriesToMove);
    deleteChild(outputFilesToMove);
    deleteChild(filesToDelete);
    deleteChild(directoriesToDelete);
    deleteChild(processesToKill);
    deleteChild(otherOptions);
}

// ----------------------------------------------------- optimization entries

InitVarValue::InitVarValue() : idx(-1), value(kQuietNaN) {}
InitVarValue::~InitVarValue() = default;

InitVarValueString::InitVarValueString() : idx(-1) {}
InitVarValueString::~InitVarValueString() = default;

// The index -1 is not valid for a variable, so an entry that was created but not filled makes a
// dense view throw and is not mistaken for variable 0.
BranchingWeight::BranchingWeight() : idx(-1), value(0.0) {}
BranchingWeight::~BranchingWeight() = default;

// A group weight of 1.0 stands until another one is given. The group's own index starts at -1,
// which addSOS would not accept from a caller.
SOSWeights::SOSWeights() : sosIdx(-1), groupWeight(1.0), numberOfVar(0), var(nullptr) {}
SOSWeights::~SOSWeights() { releaseEntries(numberOfVar, var); }

bool SOSWeights::setVar(int n, BranchingWeight* const* entries)
{
    return copyList(numberOfVar, var, n, entries, "BranchingWeight array previously used.",
                    "length of var array cannot be negative.");
}

// Adds one weighted variable to the group. The lambda sets the value after appendIndexed has
// checked and stored the index.
bool SOSWeights::addVar(int idx, double value)
{
    return appendIndexed(numberOfVar, var, Kind::Variable, idx, [&](BranchingWeight& e) { e.value = value; });
}

InitObjValue::InitObjValue() : idx(-1), value(kQuietNaN) {}
InitObjValue::~InitObjValue() = default;

// For objectives -1 is a valid index, the first one, so a default entry counts as a statement
// about the first objective with the widest finite bounds.
InitObjBound::InitObjBound() : idx(-1), lbValue(-kLargest), ubValue(kLargest) {}
InitObjBound::~InitObjBound() = default;

// Constraint entries begin at index 0, a valid position. A default entry therefore appears in the
// dense view as the first constraint with a NaN value.
InitConValue::InitConValue() : idx(0), value(kQuietNaN) {}
InitConValue::~InitConValue() = default;

// Zero bounds are the default on both sides. The dense getters fill unnamed positions with 0.0 to
// match, and the dense setter leaves zero pairs out.
InitDualVarValue::InitDualVarValue() : idx(0), lbDualValue(0.0), ubDualValue(0.0) {}
InitDualVarValue::~InitDualVarValue() = default;

OtherVarOption::OtherVarOption() : idx(0) {}
OtherVarOption::~OtherVarOption() = default;

OtherObjOption::OtherObjOption() : idx(-1) {}
OtherObjOption::~OtherObjOption() = default;

OtherConOption::OtherConOption() : idx(0) {}
OtherConOption::~OtherConOption() = default;

SolverOption::SolverOption() : numberOfItems(0), item(nullptr) {}
SolverOption::~SolverOption() { releaseTexts(numberOfItems, item); }

// ---- <other> options of variables, objectives and constraints

namespace {

// The list setter of the three option classes in one place. The traits supply the right members
// and messages, and the public methods only pass themselves in.
template <class Other>
bool setOtherEntries(Other& other, int n, const typename OtherKind<Other>::Entry* const* entries)
{
    using K = OtherKind<Other>;
    return copyList(other.*K::count, other.*K::entries, n, entries, K::entriesUsed, K::entriesNegative);
}

// Appends one entry with an index checked by the rule of the option's kind. The value and both
// bounds are texts and are not checked for being numbers.
template <class Other>
bool addOtherEntry(Other& other, int idx, const std::string& value, const std::string& lbValue,
                   const std::string& ubValue)
{
    using K = OtherKind<Other>;
    return appendIndexed(other.*K::count, other.*K::entries, K::kind, idx, [&](typename K::Entry& e) {
        e.value = value;
        e.lbValue = lbValue;
        e.ubValue = ubValue;
    });
}

}  // namespace

// The type starts as "string". Setting the attributes through KyOption overwrites it with the
// given text, even when that text is empty.
OtherVariableOption::OtherVariableOption()
    : numberOfVar(0), numberOfEnumerations(0), type("string"), var(nullptr), enumeration(nullptr)
{
}

OtherVariableOption::~OtherVariableOption() { releaseOther(*this); }

bool OtherVariableOption::setVar(int n, OtherVarOption* const* entries)
{
    return setOtherEntries(*this, n, entries);
}

// Takes indexes from 0 upwards; a negative one is reported and the list stays as it is.
bool OtherVariableOption::addVar(int idx, const std::string& value, const std::string& lbValue,
                                 const std::string& ubValue)
{
    return addOtherEntry(*this, idx, value, lbValue, ubValue);
}

OtherObjectiveOption::OtherObjectiveOption()
    : numberOfObj(0), numberOfEnumerations(0), type("string"), obj(nullptr), enumeration(nullptr)
{
}

OtherObjectiveOption::~OtherObjectiveOption() { releaseOther(*this); }

bool OtherObjectiveOption::setObj(int n, OtherObjOption* const* entries)
{
    return setOtherEntries(*this, n, entries);
}

// Takes negative indexes only, so the first objective is passed as -1 and passing 0 is reported
// and refused.
bool OtherObjectiveOption::addObj(int idx, const std::string& value, const std::string& lbValue,
                                  const std::string& ubValue)
{
    return addOtherEntry(*this, idx, value, lbValue, ubValue);
}

OtherConstraintOption::OtherConstraintOption()
    : numberOfCon(0), numberOfEnumerations(0), type("string"), con(nullptr), enumeration(nullptr)
{
}

OtherConstraintOption::~OtherConstraintOption() { releaseOther(*this); }

bool OtherConstraintOption::setCon(int n, OtherConOption* const* entries)
{
    return setOtherEntries(*this, n, entries);
}

// Follows the index rule of constraints, from 0 upwards. Otherwise it runs through the same code
// as its two counterparts.
bool OtherConstraintOption::addCon(int idx, const std::string& value, const std::string& lbValue,
                                   const std::string& ubValue)
{
    return addOtherEntry(*this, idx, value, lbValue, ubValue);
}

// ------------------------------------------------------- optimization lists

InitVariableValues::InitVariableValues() : numberOfVar(0), var(nullptr) {}
InitVariableValues::~InitVariableValues() { releaseEntries(numberOfVar, var); }

// Copies the entries, so the caller may free them afterwards. Works once per list, as copyList
// refuses a list in use.
bool InitVariableValues::setVar(int n, InitVarValue* const* entries)
{
    return copyList(numberOfVar, var, n, entries, "InitVarValue array previously used.",
                    "length of var array cannot be negative.");
}

// Builds the list from two arrays read in step: entry i gets idx[i] and value[i]. With idx {4, 1}
// and values {0.5, 2.0} the list keeps that order, variable 4 first, since nothing is sorted.
bool InitVariableValues::setVar(int n, const int* idx, const double* value)
{
    return fillParallel(numberOfVar, var, n, idx, [&](InitVarValue& e, int i) { e.value = value[i]; });
}

bool InitVariableValues::addVar(int idx, double value)
{
    return appendIndexed(numberOfVar, var, Kind::Variable, idx, [&](InitVarValue& e) { e.value = value; });
}

InitVariableValuesString::InitVariableValuesString() : numberOfVar(0), var(nullptr) {}
InitVariableValuesString::~InitVariableValuesString() { releaseEntries(numberOfVar, var); }

bool InitVariableValuesString::setVar(int n, InitVarValueString* const* entries)
{
    return copyList(numberOfVar, var, n, entries, "InitVarValueString array previously used.",
                    "length of var array cannot be negative.");
}

// The text variant of the parallel-array setter. Strings are copied into the entries, so the
// source array need not outlive the call.
bool InitVariableValuesString::setVar(int n, const int* idx, const std::string* value)
{
    return fillParallel(numberOfVar, var, n, idx, [&](InitVarValueString& e, int i) { e.value = value[i]; });
}

bool InitVariableValuesString::addVar(int idx, const std::string& value)
{
    return appendIndexed(numberOfVar, var, Kind::Variable, idx, [&](InitVarValueString& e) { e.value = value; });
}

IntegerVariableBranchingWeights::IntegerVariableBranchingWeights() : numberOfVar(0), var(nullptr) {}
IntegerVariableBranchingWeights::~IntegerVariableBranchingWeights() { releaseEntries(numberOfVar, var); }

// Passes no messages, so a list in use or a negative length is refused silently here, unlike in
// the neighbouring list classes.
bool IntegerVariableBranchingWeights::setVar(int n, BranchingWeight* const* entries)
{
    return copyList(numberOfVar, var, n, entries, nullptr, nullptr);
}

bool IntegerVariableBranchingWeights::setVar(int n, const int* idx, const double* value)
{
    return fillParallel(numberOfVar, var, n, idx, [&](BranchingWeight& e, int i) { e.value = value[i]; });
}

bool IntegerVariableBranchingWeights::addVar(int idx, double value)
{
    return appendIndexed(numberOfVar, var, Kind::Variable, idx, [&](BranchingWeight& e) { e.value = value; });
}

SOSVariableBranchingWeights::SOSVariableBranchingWeights() : numberOfSOS(0), sos(nullptr) {}
SOSVariableBranchingWeights::~SOSVariableBranchingWeights() { releaseEntries(numberOfSOS, sos); }

// Each group is checked for a negative variable count before any group is copied, so one bad group
// refuses the whole list.
bool SOSVariableBranchingWeights::setSOS(int n, SOSWeights* const* entries)
{
    return copyList(numberOfSOS, sos, n, entries, "SOS array previously used.",
                    "length of sos array cannot be negative.");
}

// Appends one group built from parallel arrays. Both arrays must hold numberOfVar elements; a
// group without variables is allowed and then neither array is read. Whether a group with the same
// index exists already is not examined.
bool SOSVariableBranchingWeights::addSOS(int sosIdx, int numberOfVar, double groupWeight, const int* idx,
                                         const double* value)
{
    if (sosIdx < 0) return refuse("the index of the SOS cannot be negative.");
    if (numberOfVar < 0) return refuse("the number of variables in the SOS cannot be negative.");
    // The group is completed outside the list. If filling its weights throws, the unique_ptr frees
    // it and the list of groups is unchanged.
    auto group = std::make_unique<SOSWeights>();
    group->sosIdx = sosIdx;
    group->groupWeight = groupWeight;
    fillList(group->numberOfVar, group->var, numberOfVar, [&](BranchingWeight& e, int i) {
        e.idx = idx[i];
        e.value = value[i];
    });
    appendEntry(numberOfSOS, sos, std::move(group));
    return true;
}

InitObjectiveValues::InitObjectiveValues() : numberOfObj(0), obj(nullptr) {}
InitObjectiveValues::~InitObjectiveValues() { releaseEntries(numberOfObj, obj); }

bool InitObjectiveValues::setObj(int n, InitObjValue* const* entries)
{
    return copyList(numberOfObj, obj, n, entries, "InitObjValue array previously used.",
                    "length of obj array cannot be negative.");
}

// Builds the list from parallel arrays. The index array carries objective numbers, -1 for the
// first objective, and not array positions.
bool InitObjectiveValues::setObj(int n, const int* idx, const double* value)
{
    return fillParallel(numberOfObj, obj, n, idx, [&](InitObjValue& e, int i) { e.value = value[i]; });
}

bool InitObjectiveValues::addObj(int idx, double value)
{
    return appendIndexed(numberOfObj, obj, Kind::Objective, idx, [&](InitObjValue& e) { e.value = value; });
}

InitObjectiveBounds::InitObjectiveBounds() : numberOfObj(0), obj(nullptr) {}
InitObjectiveBounds::~InitObjectiveBounds() { releaseEntries(numberOfObj, obj); }

bool InitObjectiveBounds::setObj(int n, InitObjBound* const* entries)
{
    return copyList(numberOfObj, obj, n, entries, "InitObjBound array previously used.",
                    "length of obj array cannot be negative.");
}

// Reads three arrays in step, so both bounds must be supplied for each of the n objectives. Use
// the entry-based overload to leave a bound at its wide default.
bool InitObjectiveBounds::setObj(int n, const int* idx, const double* lbValue, const double* ubValue)
{
    return fillParallel(numberOfObj, obj, n, idx, [&](InitObjBound& e, int i) {
        e.lbValue = lbValue[i];
        e.ubValue = ubValue[i];
    });
}

// Stores the two bounds as given, without comparing them, so a lower bound above the upper one is
// accepted.
bool InitObjectiveBounds::addObj(int idx, double lbValue, double ubValue)
{
    return appendIndexed(numberOfObj, obj, Kind::Objective, idx, [&](InitObjBound& e) {
        e.lbValue = lbValue;
        e.ubValue = ubValue;
    });
}

InitConstraintValues::InitConstraintValues() : numberOfCon(0), con(nullptr) {}
InitConstraintValues::~InitConstraintValues() { releaseEntries(numberOfCon, con); }

bool InitConstraintValues::setCon(int n, InitConValue* const* entries)
{
    return copyList(numberOfCon, con, n, entries, "InitConValue array previously used.",
                    "length of con array cannot be negative.");
}

bool InitConstraintValues::setCon(int n, const int* idx, const double* value)
{
    return fillParallel(numberOfCon, con, n, idx, [&](InitConValue& e, int i) { e.value = value[i]; });
}

bool InitConstraintValues::addCon(int idx, double value)
{
    return appendIndexed(numberOfCon, con, Kind::Constraint, idx, [&](InitConValue& e) { e.value = value; });
}

InitDualVariableValues::InitDualVariableValues() : numberOfCon(0), con(nullptr) {}
InitDualVariableValues::~InitDualVariableValues() { releaseEntries(numberOfCon, con); }

bool InitDualVariableValues::setCon(int n, InitDualVarValue* const* entries)
{
    return copyList(numberOfCon, con, n, entries, "InitDualVarValue array previously used.",
                    "length of con array cannot be negative.");
}

// Reads the index array and two bound arrays in step. An empty call with n = 0 succeeds and leaves
// the list open for another setter.
bool InitDualVariableValues::setCon(int n, const int* idx, const double* lbDualValue, const double* ubDualValue)
{
    return fillParallel(numberOfCon, con, n, idx, [&](InitDualVarValue& e, int i) {
        e.lbDualValue = lbDualValue[i];
        e.ubDualValue = ubDualValue[i];
    });
}

// Appends one pair of dual bounds. A pair of zeros is stored too here, whereas the dense setter of
// the document drops it.
bool InitDualVariableValues::addCon(int idx, double lbDualValue, double ubDualValue)
{
    return appendIndexed(numberOfCon, con, Kind::Constraint, idx, [&](InitDualVarValue& e) {
        e.lbDualValue = lbDualValue;
        e.ubDualValue = ubDualValue;
    });
}

SolverOptions::SolverOptions() : numberOfSolverOptions(0), solverOption(nullptr) {}
SolverOptions::~SolverOptions() { releaseEntries(numberOfSolverOptions, solverOption); }

// Takes copies, including the item texts of each option, through the overload of copyFields for
// this type.
bool SolverOptions::setSolverOptions(int n, SolverOption* const* entries)
{
    return copyList(numberOfSolverOptions, solverOption, n, entries, "solverOptions array previously used.",
                    "length of <solverOption> array cannot be negative.");
}

// Only the name is required. The new option has no items; those come with copied entries or with
// setSolverOptionContent.
bool SolverOptions::addSolverOption(const std::string& name, const std::string& value, const std::string& solver,
                                    const std::string& category, const std::string& type,
                                    const std::string& description)
{
    if (name.empty()) return refuse("the name of a solver option cannot be empty.");
    auto entry = std::make_unique<SolverOption>();
    entry->name = name;
    entry->value = value;
    entry->solver = solver;
    entry->category = category;
    entry->type = type;
    entry->description = description;
    appendEntry(numberOfSolverOptions, solverOption, std::move(entry));
    return true;
}

// ---------------------------------------------------- optimization sections

namespace {

// Shared by the three sections. Their array member has the same name, other, while the count
// members differ and are reached through the traits.
template <class Section, class Other>
bool setSectionOthers(Section& section, int n, const Other* const* entries)
{
    using K = OtherKind<Other>;
    return copyList(section.*K::sectionCount, section.other, n, entries, K::othersUsed,
                    "length of <other> array cannot be negative.");
}

}  // namespace

VariableOption::VariableOption()
    : numberOfOtherVariableOptions(0), initialVariableValues(nullptr), initialVariableValuesString(nullptr),
      initialBasisStatus(nullptr), integerVariableBranchingWeights(nullptr), sosVariableBranchingWeights(nullptr),
      other(nullptr)
{
}

// The basis, the value lists and the other options are separate owned objects, and each one has to
// be released here. The last call also frees the array that holds the other options.
VariableOption::~VariableOption()
{
    deleteChild(initialVariableValues);
    deleteChild(initialVariableValuesString);
    deleteChild(initialBasisStatus);
    deleteChild(integerVariableBranchingWeights);
    deleteChild(sosVariableBranchingWeights);
    releaseEntries(numberOfOtherVariableOptions, other);
}

bool VariableOption::setOther(int n, OtherVariableOption* const* entries)
{
    return setSectionOthers(*this, n, entries);
}

// Leaves the checks and the deep copy to addOtherCopy, so the passed object may be changed or
// freed afterwards without effect on the section.
bool VariableOption::addOther(const OtherVariableOption* entry)
{
    return addOtherCopy(*this, entry);
}

ObjectiveOption::ObjectiveOption()
    : numberOfOtherObjectiveOptions(0), initialObjectiveValues(nullptr), initialObjectiveBounds(nullptr),
      initialBasisStatus(nullptr), other(nullptr)
{
}

ObjectiveOption::~ObjectiveOption()
{
    deleteChild(initialObjectiveValues);
    deleteChild(initialObjectiveBounds);
    deleteChild(initialBasisStatus);
    releaseEntries(numberOfOtherObjectiveOptions, other);
}

bool ObjectiveOption::setOther(int n, OtherObjectiveOption* const* entries)
{
    return setSectionOthers(*this, n, entries);
}

bool ObjectiveOption::addOther(const OtherObjectiveOption* entry)
{
    return addOtherCopy(*this, entry);
}

ConstraintOption::ConstraintOption()
    : numberOfOtherConstraintOptions(0), initialConstraintValues(nullptr), initialDualValues(nullptr),
      initialBasisStatus(nullptr), other(nullptr)
{
}

ConstraintOption::~ConstraintOption()
{
    deleteChild(initialConstraintValues);
    deleteChild(initialDualValues);
    deleteChild(initialBasisStatus);
    releaseEntries(numberOfOtherConstraintOptions, other);
}

bool ConstraintOption::setOther(int n, OtherConstraintOption* const* entries)
{
    return setSectionOthers(*this, n, entries);
}

bool ConstraintOption::addOther(const OtherConstraintOption* entry)
{
    return addOtherCopy(*this, entry);
}

// The value -1 means that a count was not given, which is different from 0. The dense getters
// without a size argument throw for -1, while 0 gives them an array without elements.
OptimizationOption::OptimizationOption()
    : numberOfVariables(-1), numberOfObjectives(-1), numberOfConstraints(-1), variables(nullptr),
      objectives(nullptr), constraints(nullptr), solverOptions(nullptr)
{
}

OptimizationOption::~OptimizationOption()
{
    deleteChild(variables);
    deleteChild(objectives);
    deleteChild(constraints);
    deleteChild(solverOptions);
}

// ------------------------------------- classes that hold no document element

InitBasStatus::InitBasStatus() : idx(-1), value("unknown") {}
InitBasStatus::~InitBasStatus() = default;

InitialBasisStatus::InitialBasisStatus() : numberOfVar(0), var(nullptr) {}
InitialBasisStatus::~InitialBasisStatus() { releaseEntries(numberOfVar, var); }

// The status texts of copied entries are not compared with the permitted words here; that
// comparison belongs to addVar.
bool InitialBasisStatus::setVar(int n, InitBasStatus* const* entries)
{
    return copyList(numberOfVar, var, n, entries, "InitBasStatus array previously used.",
                    "length of var array cannot be negative.");
}

// The index is tested before the status, so when both are wrong only the index is reported.
// appendIndexed tests it once more and passes.
bool InitialBasisStatus::addVar(int idx, const std::string& value)
{
    if (idx < 0) return refuse(indexRefusal(Kind::Variable));
    // The words are matched exactly, including the capital in atLower and atUpper. The refusal
    // names the rejected text, which is why it needs the string overload of refuse.
    if (!isOneOf(value, {"atLower", "basic", "unknown", "atUpper", "superbasic"}))
        return refuse("Illegal basis status " + value);
    return appendIndexed(numberOfVar, var, Kind::Variable, idx, [&](InitBasStatus& e) { e.value = value; });
}

MinCPUNumber::MinCPUNumber() : value(0) {}
MinCPUNumber::~MinCPUNumber() = default;

// Units start as the smallest of their set, so a value stored without a unit is read as plain
// hertz here and as plain bytes in the two classes below.
MinCPUSpeed::MinCPUSpeed() : unit("hertz"), value(0.0) {}
MinCPUSpeed::~MinCPUSpeed() = default;

MinMemorySize::MinMemorySize() : unit("byte"), value(0.0) {}
MinMemorySize::~MinMemorySize() = default;

MinDiskSpace::MinDiskSpace() : unit("byte"), value(0.0) {}
MinDiskSpace::~MinDiskSpace() = default;

// --------------------------------------------------------------- document

KyOption::KyOption()
    : optionHeader(nullptr), general(nullptr), system(nullptr), service(nullptr), job(nullptr),
      optimization(nullptr), initVarValuesDense(nullptr), initVarValuesStringDense(nullptr),
      initialBasisStatusDense(nullptr), integerVariableBranchingWeightsDense(nullptr), initObjValuesDense(nullptr),
      initObjLowerBoundsDense(nullptr), initObjUpperBoundsDense(nullptr), initConValuesDense(nullptr),
      initDualVarLowerBoundsDense(nullptr), initDualVarUpperBoundsDense(nullptr)
{
}

// Frees the sections, which free their own children in turn, and then the ten dense caches.
// Pointers returned by the dense getters and by the list getters must not be used after this.
KyOption::~KyOption()
{
    deleteChild(optionHeader);
    deleteChild(general);
    deleteChild(system);
    deleteChild(service);
    deleteChild(job);
    deleteChild(optimization);
    // The caches are arrays of values, so delete[] without a loop is enough, and it accepts the
    // null of a view that was never requested.
    delete[] initVarValuesDense;
    delete[] initVarValuesStringDense;
    delete[] initialBasisStatusDense;
    delete[] integerVariableBranchingWeightsDense;
    delete[] initObjValuesDense;
    delete[] initObjLowerBoundsDense;
    delete[] initObjUpperBoundsDense;
    delete[] initConValuesDense;
    delete[] initDualVarLowerBoundsDense;
    delete[] initDualVarUpperBoundsDense;
}

// ---- texts, numbers and counts

std::string KyOption::getFileName() const { return optionHeader ? optionHeader->name : ""; }
// These text getters return copies and do not create sections. An absent section and an empty
// stored text give the same answer, so the result does not tell whether the element exists.
std::string KyOption::getFileSource() const { return optionHeader ? optionHeader->source : ""; }
std::string KyOption::getFileDescription() const { return optionHeader ? optionHeader->description : ""; }
std::string KyOption::getFileCreator() const { return optionHeader ? optionHeader->fileCreator : ""; }
std::string KyOption::getFileLicence() const { return optionHeader ? optionHeader->licence : ""; }
std::string KyOption::getServiceURI() const { return general ? general->serviceURI : ""; }
std::string KyOption::getServiceName() const { return general ? general->serviceName : ""; }
std::string KyOption::getInstanceName() const { return general ? general->instanceName : ""; }
std::string KyOption::getJobID() const { return general ? general->jobID : ""; }
std::string KyOption::getSolverToInvoke() const { return general ? general->solverToInvoke : ""; }
std::string KyOption::getLicense() const { return general ? general->license : ""; }
std::string KyOption::getUserName() const { return general ? general->userName : ""; }
std::string KyOption::getPassword() const { return general ? general->password : ""; }

// Needs two levels to be present. The conditional operator binds weaker than &&, so both pointers
// are tested before either value is read.
std::string KyOption::getInstanceLocation() const
{
    return general && general->instanceLocation ? general->instanceLocation->value : "";
}

// Answers an empty text while no location element exists, but "local" as soon as one has been
// created without a type.
std::string KyOption::getInstanceLocationType() const
{
    return general && general->instanceLocation ? general->instanceLocation->locationType : "";
}

std::string KyOption::getContact() const
{
    return general && general->contact ? general->contact->value : "";
}

std::string KyOption::getContactTransportType() const
{
    return general && general->contact ? general->contact->transportType : "";
}

std::string KyOption::getMinDiskSpaceUnit() const
{
    return system && system->minDiskSpace ? system->minDiskSpace->unit : "";
}

std::string KyOption::getMinDiskSpaceDescription() const
{
    return system && system->minDiskSpace ? system->minDiskSpace->description : "";
}

std::string KyOption::getMinMemoryUnit() const
{
    return system && system->minMemorySize ? system->minMemorySize->unit : "";
}

std::string KyOption::getMinMemoryDescription() const
{
    return system && system->minMemorySize ? system->minMemorySize->description : "";
}

std::string KyOption::getMinCPUSpeedUnit() const
{
    return system && system->minCPUSpeed ? system->minCPUSpeed->unit : "";
}

std::string KyOption::getMinCPUSpeedDescription() const
{
    return system && system->minCPUSpeed ? system->minCPUSpeed->description : "";
}

std::string KyOption::getMinCPUNumberDescription() const
{
    return system && system->minCPUNumber ? system->minCPUNumber->description : "";
}

std::string KyOption::getServiceType() const { return service ? service->type : ""; }
std::string KyOption::getMaxTimeUnit() const { return job && job->maxTime ? job->maxTime->unit : ""; }
std::string KyOption::getRequestedStartTime() const { return job ? job->requestedStartTime : ""; }

// The answer 0.0 covers both a missing element and one created with its default value.
double KyOption::getMinDiskSpace() const
{
    return system && system->minDiskSpace ? system->minDiskSpace->value : 0.0;
}

double KyOption::getMinMemorySize() const
{
    return system && system->minMemorySize ? system->minMemorySize->value : 0.0;
}

double KyOption::getMinCPUSpeed() const
{
    return system && system->minCPUSpeed ? system->minCPUSpeed->value : 0.0;
}

int KyOption::getMinCPUNumber() const
{
    return system && system->minCPUNumber ? system->minCPUNumber->value : 0;
}

double KyOption::getMaxTime() const { return job && job->maxTime ? job->maxTime->value : 0.0; }

namespace {

// A count of a list that may be absent.
template <class List, class Count>
int countOf(const List* list, Count List::*count, int absent)
{
    // The pointer to member picks the count, so one function serves lists with differently named
    // counts. The stored number is returned unchanged; the caller chooses what absence looks like,
    // 0 for job lists and -1 for the optimization lists.
    return list ? list->*count : absent;
}

int otherOptionsCount(const OtherOptions* list)
{
    return countOf(list, &OtherOptions::numberOfOtherOptions, 0);
}

}  // namespace

// For other options a missing section, a missing list and an empty list all count as 0.
int KyOption::getNumberOfOtherGeneralOptions() const { return general ? otherOptionsCount(general->otherOptions) : 0; }
int KyOption::getNumberOfOtherSystemOptions() const { return system ? otherOptionsCount(system->otherOptions) : 0; }
int KyOption::getNumberOfOtherServiceOptions() const { return service ? otherOptionsCount(service->otherOptions) : 0; }
int KyOption::getNumberOfOtherJobOptions() const { return job ? otherOptionsCount(job->otherOptions) : 0; }

int KyOption::getNumberOfJobDependencies() const
{
    return job ? countOf(job->dependencies, &JobDependencies::numberOfJobIDs, 0) : 0;
}

namespace {

// Turns a field of JobOption into a parameter, so the six path counts share one null-tolerant
// lookup.
int pathCount(const JobOption* job, DirectoriesAndFiles* JobOption::*list)
{
    return job ? countOf(job->*list, &DirectoriesAndFiles::numberOfPaths, 0) : 0;
}

int pathPairCount(const JobOption* job, PathPairs* JobOption::*list)
{
    return job ? countOf(job->*list, &PathPairs::numberOfPathPairs, 0) : 0;
}

}  // namespace

int KyOption::getNumberOfRequiredDirectories() const { return pathCount(job, &JobOption::requiredDirectories); }
int KyOption::getNumberOfRequiredFiles() const { return pathCount(job, &JobOption::requiredFiles); }
int KyOption::getNumberOfDirectoriesToMake() const { return pathCount(job, &JobOption::directoriesToMake); }
int KyOption::getNumberOfFilesToMake() const { return pathCount(job, &JobOption::filesToMake); }
int KyOption::getNumberOfFilesToDelete() const { return pathCount(job, &JobOption::filesToDelete); }
int KyOption::getNumberOfDirectoriesToDelete() const { return pathCount(job, &JobOption::directoriesToDelete); }

int KyOption::getNumberOfInputDirectoriesToMove() const
{
    return pathPairCount(job, &JobOption::inputDirectoriesToMove);
}

int KyOption::getNumberOfInputFilesToMove() const { return pathPairCount(job, &JobOption::inputFilesToMove); }

int KyOption::getNumberOfOutputDirectoriesToMove() const
{
    return pathPairCount(job, &JobOption::outputDirectoriesToMove);
}

int KyOption::getNumberOfOutputFilesToMove() const { return pathPairCount(job, &JobOption::outputFilesToMove); }

int KyOption::getNumberOfProcessesToKill() const
{
    return job ? countOf(job->processesToKill, &Processes::numberOfProcesses, 0) : 0;
}

// Gives -1 both when the section is missing and when the count was not set, so callers can treat a
// negative answer as unknown.
int KyOption::getNumberOfVariables() const { return optimization ? optimization->numberOfVariables : -1; }
int KyOption::getNumberOfObjectives() const { return optimization ? optimization->numberOfObjectives : -1; }
int KyOption::getNumberOfConstraints() const { return optimization ? optimization->numberOfConstraints : -1; }

namespace {

// Looks without creating anything, unlike variablesOf, which builds the missing sections. Const
// getters depend on this so that asking for a value does not alter the document.
const VariableOption* variablesIn(const OptimizationOption* optimization)
{
    return optimization ? optimization->variables : nullptr;
}

const ObjectiveOption* objectivesIn(const OptimizationOption* optimization)
{
    return optimization ? optimization->objectives : nullptr;
}

const ConstraintOption* constraintsIn(const OptimizationOption* optimization)
{
    return optimization ? optimization->constraints : nullptr;
}

// The count of a list held by a section of the optimization section, -1
// when the section or the list is absent.
template <class Section, class List>
int sectionListCount(const Section* section, List* Section::*list, int List::*count)
{
    // Separates a missing list, -1, from an existing one without entries, 0.
    return section ? countOf(section->*list, count, -1) : -1;
}

}  // namespace

int KyOption::getNumberOfInitVarValues() const
{
    return sectionListCount(variablesIn(optimization), &VariableOption::initialVariableValues,
                            &InitVariableValues::numberOfVar);
}

int KyOption::getNumberOfInitVarValuesString() const
{
    return sectionListCount(variablesIn(optimization), &VariableOption::initialVariableValuesString,
                            &InitVariableValuesString::numberOfVar);
}

int KyOption::getNumberOfIntegerVariableBranchingWeights() const
{
    return sectionListCount(variablesIn(optimization), &VariableOption::integerVariableBranchingWeights,
                            &IntegerVariableBranchingWeights::numberOfVar);
}

int KyOption::getNumberOfSOS() const
{
    return sectionListCount(variablesIn(optimization), &VariableOption::sosVariableBranchingWeights,
                            &SOSVariableBranchingWeights::numberOfSOS);
}

// The argument is the position in the list of groups, not the index stored in a group. A missing
// list, a position outside 0 to numberOfSOS - 1 or a null slot gives -1, so the answer 0 means a
// group that exists without variables.
int KyOption::getNumberOfSOSVarBranchingWeights(int position) const
{
    const VariableOption* variables = variablesIn(optimization);
    const SOSVariableBranchingWeights* list = variables ? variables->sosVariableBranchingWeights : nullptr;
    if (!list || !list->sos || position < 0 || position >= list->numberOfSOS || !list->sos[position]) return -1;
    return list->sos[position]->numberOfVar;
}

// Other options sit directly in the section and not in a list element of their own, so a missing
// section counts as 0 here.
int KyOption::getNumberOfOtherVariableOptions() const
{
    const VariableOption* variables = variablesIn(optimization);
    return variables ? variables->numberOfOtherVariableOptions : 0;
}

int KyOption::getNumberOfInitObjValues() const
{
    return sectionListCount(objectivesIn(optimization), &ObjectiveOption::initialObjectiveValues,
                            &InitObjectiveValues::numberOfObj);
}

int KyOption::getNumberOfInitObjBounds() const
{
    return sectionListCount(objectivesIn(optimization), &ObjectiveOption::initialObjectiveBounds,
                            &InitObjectiveBounds::numberOfObj);
}

int KyOption::getNumberOfOtherObjectiveOptions() const
{
    const ObjectiveOption* objectives = objectivesIn(optimization);
    return objectives ? objectives->numberOfOtherObjectiveOptions : 0;
}

int KyOption::getNumberOfInitConValues() const
{
    return sectionListCount(constraintsIn(optimization), &ConstraintOption::initialConstraintValues,
                            &InitConstraintValues::numberOfCon);
}

int KyOption::getNumberOfInitDualVarValues() const
{
    return sectionListCount(constraintsIn(optimization), &ConstraintOption::initialDualValues,
                            &InitDualVariableValues::numberOfCon);
}

// Without a constraints section the answer is -1, while the variable and objective counterparts
// answer 0. Code that adds the three numbers has to allow for that.
int KyOption::getNumberOfOtherConstraintOptions() const
{
    const ConstraintOption* constraints = constraintsIn(optimization);
    return constraints ? constraints->numberOfOtherConstraintOptions : -1;
}

int KyOption::getNumberOfSolverOptions() const
{
    return optimization ? countOf(optimization->solverOptions, &SolverOptions::numberOfSolverOptions, -1) : -1;
}

// ---- other options of the four sections

namespace {

template <class Section>
OtherOption** otherOptionsOf(Section* section)
{
    // Returns the live array and not a copy. The caller may change entries through it, but the
    // document keeps ownership and replacing the list makes the pointer invalid.
    return section && section->otherOptions ? section->otherOptions->other : nullptr;
}

// Uses entryCount and not the stored number, so the result can be used directly as an array length
// when the lists are joined.
template <class Section>
int otherOptionsLength(const Section* section)
{
    const OtherOptions* list = section ? section->otherOptions : nullptr;
    return list ? entryCount(list->numberOfOtherOptions, list->other) : 0;
}

}  // namespace

OtherOption** KyOption::getOtherGeneralOptions() { return otherOptionsOf(general); }
OtherOption** KyOption::getOtherSystemOptions() { return otherOptionsOf(system); }
OtherOption** KyOption::getOtherServiceOptions() { return otherOptionsOf(service); }
OtherOption** KyOption::getOtherJobOptions() { return otherOptionsOf(job); }

// Selects by the exact lower-case section name. An unknown name gives null, the same answer as a
// known section without other options.
OtherOption** KyOption::getOtherOptions(const std::string& section)
{
    if (section == "general") return getOtherGeneralOptions();
    if (section == "system") return getOtherSystemOptions();
    if (section == "service") return getOtherServiceOptions();
    if (section == "job") return getOtherJobOptions();
    return nullptr;
}

// Returns one new array with the pointers of all four lists. The caller must free the array with
// delete[] but not the entries, which still belong to the document. The length is not returned; it
// is the sum of the four list lengths.
OtherOption** KyOption::getAllOtherOptions()
{
    // The order general, system, service, job must be the same in lengths and lists, since both
    // are read with the same subscript below.
    const int lengths[] = {otherOptionsLength(general), otherOptionsLength(system), otherOptionsLength(service),
                           otherOptionsLength(job)};
    OtherOption** const lists[] = {getOtherGeneralOptions(), getOtherSystemOptions(), getOtherServiceOptions(),
                                   getOtherJobOptions()};
    OtherOption** all = new OtherOption*[lengths[0] + lengths[1] + lengths[2] + lengths[3]];
    OtherOption** next = all;
    // With lengths 2, 0, 1 and 3 the array has 6 slots: general fills 0 and 1, service slot 2 and
    // job 3 to 5. The test skips empty lists, whose array pointer may be null.
    for (int s = 0; s < 4; ++s)
        if (lengths[s] > 0) next = std::copy(lists[s], lists[s] + lengths[s], next);
    return all;
}

// ---- the document's own arrays

namespace {

const char* const kOptimizationUndefined = "<optimization> object must be defined before getting the data";
const char* const kVariablesUndefined = "<variables> object must be defined before getting the data";
const char* const kObjectivesUndefined = "<objectives> object must be defined before getting the data";
const char* const kConstraintsUndefined = "<constraints> object must be defined before getting the data";
const char* const kJobUndefinedPaths = "<job> object must be defined before getting the paths";

// Turns a possibly missing element into a reference or an ErrorClass. Calls are nested from the
// outside in, so the exception names the first element missing on the way and the inner ones are
// not touched.
template <class T>
T& required(T* object, const char* message)
{
    if (!object) throw ErrorClass(message);
    return *object;
}

// Checks the optimization section before it looks at the variables inside it. The other helpers of
// this group follow the same pattern for their own section.
VariableOption& requiredVariables(OptimizationOption* optimization)
{
    return required(required(optimization, kOptimizationUndefined).variables, kVariablesUndefined);
}

ObjectiveOption& requiredObjectives(OptimizationOption* optimization)
{
    return required(required(optimization, kOptimizationUndefined).objectives, kObjectivesUndefined);
}

ConstraintOption& requiredConstraints(OptimizationOption* optimization)
{
    return required(required(optimization, kOptimizationUndefined).constraints, kConstraintsUndefined);
}

SolverOptions& requiredSolverOptions(OptimizationOption* optimization)
{
    return required(required(optimization, kOptimizationUndefined).solverOptions,
                    "<solverOptions> object must be defined before getting the data");
}

// Returns the array inside the list, which is null for a list that exists but is empty. Callers
// should take the matching count as their loop limit.
std::string* requiredPaths(JobOption* job, DirectoriesAndFiles* JobOption::*list, const char* message)
{
    return required(required(job, kJobUndefinedPaths).*list, message).path;
}

PathPair** requiredPathPairs(JobOption* job, PathPairs* JobOption::*list, const char* message)
{
    return required(required(job, kJobUndefinedPaths).*list, message).pathPair;
}

}  // namespace

// Throws when an element on the way is missing, but may still return null when the list has no
// entries. The array remains the property of the document.
SolverOption** KyOption::getAllSolverOptions() { return requiredSolverOptions(optimization).solverOption; }
OtherVariableOption** KyOption::getAllOtherVariableOptions() { return requiredVariables(optimization).other; }
OtherObjectiveOption** KyOption::getAllOtherObjectiveOptions() { return requiredObjectives(optimization).other; }
OtherConstraintOption** KyOption::getAllOtherConstraintOptions() { return requiredConstraints(optimization).other; }

// Gives the entries as stored, in insertion order and with their own indexes.
// getInitVarValuesDense offers the same data arranged by variable index.
InitVarValue** KyOption::getInitVarValuesSparse()
{
    return required(requiredVariables(optimization).initialVariableValues,
                    "<initialVariableValues> object must be defined before getting the data")
        .var;
}

InitVarValueString** KyOption::getInitVarValuesStringSparse()
{
    return required(requiredVariables(optimization).initialVariableValuesString,
                    "<initialVariableValuesString> object must be defined before getting the data")
        .var;
}

BranchingWeight** KyOption::getIntegerVariableBranchingWeightsSparse()
{
    return required(requiredVariables(optimization).integerVariableBranchingWeights,
                    "<integerVariableBranchingWeights> object must be defined before getting the data")
        .var;
}

// The result points to groups, and each group carries its own array of weights with its own count.
SOSWeights** KyOption::getSOSVariableBranchingWeightsSparse()
{
    return required(requiredVariables(optimization).sosVariableBranchingWeights,
                    "<sosVariableBranchingWeights> object must be defined before getting the data")
        .sos;
}

InitObjValue** KyOption::getInitObjValuesSparse()
{
    return required(requiredObjectives(optimization).initialObjectiveValues,
                    "<initialObjectiveValues> object must be defined before getting the data")
        .obj;
}

InitObjBound** KyOption::getInitObjBoundsSparse()
{
    return required(requiredObjectives(optimization).initialObjectiveBounds,
                    "<initialObjectiveBounds> object must be defined before getting the data")
        .obj;
}

InitConValue** KyOption::getInitConValuesSparse()
{
    return required(requiredConstraints(optimization).initialConstraintValues,
                    "<initialConstraintValues> object must be defined before getting the data")
        .con;
}

InitDualVarValue** KyOption::getInitDualVarValuesSparse()
{
    return required(requiredConstraints(optimization).initialDualValues,
                    "<initialDualValues> object must be defined before getting the data")
        .con;
}

// Has its own message for a missing job section, because the shared one speaks of paths.
std::string* KyOption::getJobDependencies()
{
    return required(required(job, "<job> object must be defined before getting the jobIDs").dependencies,
                    "<dependencies> object must be defined before getting the jobIDs")
        .jobID;
}

std::string* KyOption::getRequiredDirectories()
{
    return requiredPaths(job, &JobOption::requiredDirectories,
                         "<requiredDirectories> object must be defined before getting the paths");
}

std::string* KyOption::getRequiredFiles()
{
    return requiredPaths(job, &JobOption::requiredFiles,
                         "<requiredFiles> object must be defined before getting the paths");
}

std::string* KyOption::getDirectoriesToMake()
{
    return requiredPaths(job, &JobOption::directoriesToMake,
                         "<directoriesToMake> object must be defined before getting the paths");
}

std::string* KyOption::getFilesToMake()
{
    return requiredPaths(job, &JobOption::filesToMake,
                         "<filesToMake> object must be defined before getting the paths");
}

// The pairs are returned as live objects, so changing one through the result changes the document.
PathPair** KyOption::getInputDirectoriesToMove()
{
    return requiredPathPairs(job, &JobOption::inputDirectoriesToMove,
                             "<inputDirectoriesToMove> object must be defined before getting the paths");
}

PathPair** KyOption::getInputFilesToMove()
{
    return requiredPathPairs(job, &JobOption::inputFilesToMove,
                             "<inputFilesToMove> object must be defined before getting the paths");
}

PathPair** KyOption::getOutputFilesToMove()
{
    return requiredPathPairs(job, &JobOption::outputFilesToMove,
                             "<outputFilesToMove> object must be defined before getting the paths");
}

PathPair** KyOption::getOutputDirectoriesToMove()
{
    return requiredPathPairs(job, &JobOption::outputDirectoriesToMove,
                             "<outputDirectoriesToMove> object must be defined before getting the paths");
}

std::string* KyOption::getFilesToDelete()
{
    return requiredPaths(job, &JobOption::filesToDelete,
                         "<filesToDelete> object must be defined before getting the paths");
}

std::string* KyOption::getDirectoriesToDelete()
{
    return requiredPaths(job, &JobOption::directoriesToDelete,
                         "<directoriesToDelete> object must be defined before getting the paths");
}

std::string* KyOption::getProcessesToKill()
{
    return required(required(job, "<job> object must be defined before getting the processes").processesToKill,
                    "<processesToKill> object must be defined before getting the processes")
        .process;
}

// ---- by-solver selections

namespace {

// Collects pointers to the options whose solver text equals the given name exactly. The order of
// the list is kept, null slots are skipped, and no match gives an empty vector. The options stay
// owned by the document, so the vector must not be used after the list has been replaced.
template <class T>
std::vector<T*> addressedTo(const std::string& solverName, int count, T* const* entries)
{
    std::vector<T*> selected;
    const int n = entryCount(count, entries);
    for (int i = 0; i < n; ++i)
        if (entries[i] && entries[i]->solver == solverName) selected.push_back(entries[i]);
    return selected;
}

}  // namespace

// A missing solverOptions element throws, while a present one without a match gives an empty
// vector.
std::vector<SolverOption*> KyOption::getSolverOptions(const std::string& solverName)
{
    const SolverOptions& list = requiredSolverOptions(optimization);
    return addressedTo(solverName, list.numberOfSolverOptions, list.solverOption);
}

std::vector<OtherVariableOption*> KyOption::getOtherVariableOptions(const std::string& solverName)
{
    const VariableOption& section = requiredVariables(optimization);
    return addressedTo(solverName, section.numberOfOtherVariableOptions, section.other);
}

std::vector<OtherObjectiveOption*> KyOption::getOtherObjectiveOptions(const std::string& solverName)
{
    const ObjectiveOption& section = requiredObjectives(optimization);
    return addressedTo(solverName, section.numberOfOtherObjectiveOptions, section.other);
}

std::vector<OtherConstraintOption*> KyOption::getOtherConstraintOptions(const std::string& solverName)
{
    const ConstraintOption& section = requiredConstraints(optimization);
    return addressedTo(solverName, section.numberOfOtherConstraintOptions, section.other);
}

// ---- single values

namespace {

// The creating counterpart of variablesIn: it builds the optimization section and the section
// below it when they are missing. Setters call it before their data is checked, so a refused call
// can still leave new empty sections behind.
VariableOption* variablesOf(KyOption& option) { return ensure(ensure(option.optimization)->variables); }
ObjectiveOption* objectivesOf(KyOption& option) { return ensure(ensure(option.optimization)->objectives); }
ConstraintOption* constraintsOf(KyOption& option) { return ensure(ensure(option.optimization)->constraints); }

// Accepts any text. The constant true lets simple setters have the same form as those that can
// refuse.
bool store(std::string& field, const std::string& value)
{
    field = value;
    return true;
}

// Both arguments must have the same numeric type, since the type is deduced from each of them.
// Passing an int for a double field would fail to compile here.
template <class Number>
bool storeNumber(Number& field, Number value)
{
    field = value;
    return true;
}

// A value of a closed set; a null refusal refuses silently.
bool storeChecked(std::string& field, const std::string& value, bool (*accepted)(const std::string&),
                  const char* refusal)
{
    // The old value stays when the new one is not in the set. The field itself was reached by the
    // caller beforehand, so the element that holds it exists by now even if the value is refused.
    if (!accepted(value)) return refuse(refusal);
    field = value;
    return true;
}

// Writes unit, description and value of a size or speed together. It does no checking, so callers
// must test the unit first.
template <class Measure>
bool storeMeasure(Measure& measure, const std::string& unit, const std::string& description, double value)
{
    measure.unit = unit;
    measure.description = description;
    measure.value = value;
    return true;
}

}  // namespace

bool KyOption::setOptionHeader(const std::string& name, const std::string& source, const std::string& description,
                               const std::string& fileCreator, const std::string& licence)
{
    return ensure(optionHeader)->setHeader(name, source, description, fileCreator, licence);
}

// Creates the general section when needed and overwrites the earlier value. The other text setters
// of this group work in the same way.
bool KyOption::setServiceURI(const std::string& value) { return store(ensure(general)->serviceURI, value); }
bool KyOption::setServiceName(const std::string& value) { return store(ensure(general)->serviceName, value); }
bool KyOption::setInstanceName(const std::string& value) { return store(ensure(general)->instanceName, value); }
bool KyOption::setJobID(const std::string& value) { return store(ensure(general)->jobID, value); }
bool KyOption::setSolverToInvoke(const std::string& value) { return store(ensure(general)->solverToInvoke, value); }
bool KyOption::setLicense(const std::string& value) { return store(ensure(general)->license, value); }
bool KyOption::setUserName(const std::string& value) { return store(ensure(general)->userName, value); }
bool KyOption::setPassword(const std::string& value) { return store(ensure(general)->password, value); }

// Changes the location text and keeps the type, which is "local" for an element created by this
// call.
bool KyOption::setInstanceLocation(const std::string& value)
{
    return store(ensure(ensure(general)->instanceLocation)->value, value);
}

bool KyOption::setContact(const std::string& value) { return store(ensure(ensure(general)->contact)->value, value); }

bool KyOption::setRequestedStartTime(const std::string& value)
{
    return store(ensure(job)->requestedStartTime, value);
}

// Stores the number without a range check. A negative value has the effect of an unset count, for
// which the dense getters without a size argument throw.
bool KyOption::setNumberOfVariables(int n) { return storeNumber(ensure(optimization)->numberOfVariables, n); }
bool KyOption::setNumberOfObjectives(int n) { return storeNumber(ensure(optimization)->numberOfObjectives, n); }
bool KyOption::setNumberOfConstraints(int n) { return storeNumber(ensure(optimization)->numberOfConstraints, n); }

bool KyOption::setMinDiskSpace(double value)
{
    return storeNumber(ensure(ensure(system)->minDiskSpace)->value, value);
}

bool KyOption::setMinMemorySize(double value)
{
    return storeNumber(ensure(ensure(system)->minMemorySize)->value, value);
}

bool KyOption::setMinCPUSpeed(double value) { return storeNumber(ensure(ensure(system)->minCPUSpeed)->value, value); }

bool KyOption::setMinCPUNumber(int value) { return storeNumber(ensure(ensure(system)->minCPUNumber)->value, value); }

// Also replaces the description, which the overload with one argument leaves as it was.
bool KyOption::setMinCPUNumber(int value, const std::string& description)
{
    CPUNumber* number = ensure(ensure(system)->minCPUNumber);
    number->description = description;
    return storeNumber(number->value, value);
}

bool KyOption::setMaxTime(double value) { return storeNumber(ensure(ensure(job)->maxTime)->value, value); }

// ---- enumerated values

bool KyOption::setServiceType(const std::string& type)
{
    // On a document without a service section, an unknown type is reported and returns false, yet
    // the section now exists. getServiceType then answers "solver", the default of the new
    // section, and not an empty text.
    return storeChecked(ensure(service)->type, type, isOptionServiceType, "service type not recognized.");
}

bool KyOption::setContactTransportType(const std::string& transportType)
{
    return storeChecked(ensure(ensure(general)->contact)->transportType, transportType, isOptionTransportType,
                        "transport type not recognized.");
}

bool KyOption::setMinDiskSpaceUnit(const std::string& unit)
{
    // Changes the unit alone. The stored number is not converted, so 4 with unit "gigabyte"
    // becomes 4 of the new unit.
    return storeChecked(ensure(ensure(system)->minDiskSpace)->unit, unit, isOptionStorageUnit,
                        "disk space unit not recognized.");
}

bool KyOption::setMinMemoryUnit(const std::string& unit)
{
    return storeChecked(ensure(ensure(system)->minMemorySize)->unit, unit, isOptionStorageUnit,
                        "memory size unit not recognized.");
}

bool KyOption::setMinCPUSpeedUnit(const std::string& unit)
{
    return storeChecked(ensure(ensure(system)->minCPUSpeed)->unit, unit, isOptionCPUSpeedUnit,
                        "CPU speed unit not recognized.");
}

bool KyOption::setMaxTimeUnit(const std::string& unit)
{
    return storeChecked(ensure(ensure(job)->maxTime)->unit, unit, isOptionTimeUnit, "time unit not recognized.");
}

bool KyOption::setInstanceLocationType(const std::string& locationType)
{
    // The null text makes a refusal silent, in contrast to the other setters for enumerated
    // values.
    return storeChecked(ensure(ensure(general)->instanceLocation)->locationType, locationType,
                        isOptionLocationType, nullptr);
}

bool KyOption::setInstanceLocation(const std::string& value, const std::string& locationType)
{
    // Tested before any element is created, so a refused type changes nothing at all and the
    // location and its type are stored together or not at all.
    if (!isOptionLocationType(locationType)) return false;
    InstanceLocationOption* location = ensure(ensure(general)->instanceLocation);
    location->locationType = locationType;
    return store(location->value, value);
}

bool KyOption::setContact(const std::string& value, const std::string& transportType)
{
    // Same order as for the instance location: an unknown transport type leaves the contact and
    // even the general section untouched.
    if (!isOptionTransportType(transportType)) return false;
    ContactOption* contact = ensure(ensure(general)->contact);
    contact->transportType = transportType;
    return store(contact->value, value);
}

bool KyOption::setMinDiskSpace(const std::string& unit, const std::string& description, double value)
{
    // The && keeps the right side from running when the unit is unknown, so no system section or
    // disk space element is created for a refused call. The refusal prints nothing, unlike
    // setMinDiskSpaceUnit.
    return isOptionStorageUnit(unit) && storeMeasure(*ensure(ensure(system)->minDiskSpace), unit, description, value);
}

bool KyOption::setMinMemorySize(const std::string& unit, const std::string& description, double value)
{
    return isOptionStorageUnit(unit) &&
           storeMeasure(*ensure(ensure(system)->minMemorySize), unit, description, value);
}

bool KyOption::setMinCPUSpeed(const std::string& unit, const std::string& description, double value)
{
    return isOptionCPUSpeedUnit(unit) && storeMeasure(*ensure(ensure(system)->minCPUSpeed), unit, description, value);
}

bool KyOption::setMaxTime(double value, const std::string& unit)
{
    // Checked up front, so unit and value change together or stay as they were.
    if (!isOptionTimeUnit(unit)) return false;
    TimeSpan* maxTime = ensure(ensure(job)->maxTime);
    maxTime->unit = unit;
    return storeNumber(maxTime->value, value);
}

// ---- whole lists

namespace {

// The list element is replaced by a new one that fill(list) fills; the old
// one is released afterwards, so the entries handed in may be its own.
template <class List, class Fill>
bool replaceList(List*& slot, Fill fill)
{
    // A new element is needed because the list setters refuse one that already holds an array.
    // Until the swap below the document still has the old list, so an exception from fill leaves
    // it in place.
    auto made = std::make_unique<List>();
    // The swap follows whatever the outcome is. A call with n = -1, for instance, returns false,
    // and the document then holds a new empty list in place of the old entries.
    const bool stored = fill(*made);
    delete slot;
    slot = made.release();
    return stored;
}

// The shared body of the path setters. The reference to the slot lets it exchange the list element
// itself and not only the texts in it.
bool replacePaths(DirectoriesAndFiles*& slot, int n, const std::string* paths)
{
    return replaceList(slot, [&](DirectoriesAndFiles& list) { return list.setPath(n, paths); });
}

bool replacePathPairs(PathPairs*& slot, int n, PathPair* const* pairs)
{
    return replaceList(slot, [&](PathPairs& list) { return list.setPathPair(n, pairs); });
}

bool replaceOtherOptions(OtherOptions*& slot, int n, OtherOption* const* entries)
{
    return replaceList(slot, [&](OtherOptions& list) { return list.setOther(n, entries); });
}

// Other options have no list element that could be swapped, as their array and count lie directly
// in the section. The helper therefore does by hand what replaceList does for the other lists.
template <class Section, class Other>
bool replaceSectionOthers(Section& section, int n, const Other* const* entries)
{
    using K = OtherKind<Other>;
    // The old list is set aside and the section emptied first, because copyList refuses a section
    // whose array is not null.
    int oldCount = section.*K::sectionCount;
    Other** oldEntries = section.other;
    section.*K::sectionCount = 0;
    section.other = nullptr;
    const bool stored = setSectionOthers(section, n, entries);
    // Freed only after copying, so the given entries may be those of the old list. The old options
    // are released even when the new ones were refused, and the section is then empty.
    releaseEntries(oldCount, oldEntries);
    return stored;
}

}  // namespace

// Replaces the whole list, in contrast to setAnotherJobDependency, which adds to it. The texts are
// copied, and the job section is created when missing.
bool KyOption::setJobDependencies(int n, const std::string* jobIDs)
{
    return replaceList(ensure(job)->dependencies, [&](JobDependencies& list) { return list.setJobID(n, jobIDs); });
}

bool KyOption::setRequiredDirectories(int n, const std::string* paths)
{
    return replacePaths(ensure(job)->requiredDirectories, n, paths);
}

bool KyOption::setRequiredFiles(int n, const std::string* paths)
{
    return replacePaths(ensure(job)->requiredFiles, n, paths);
}

bool KyOption::setDirectoriesToMake(int n, const std::string* paths)
{
    return replacePaths(ensure(job)->directoriesToMake, n, paths);
}

bool KyOption::setFilesToMake(int n, const std::string* paths)
{
    return replacePaths(ensure(job)->filesToMake, n, paths);
}

bool KyOption::setFilesToDelete(int n, const std::string* paths)
{
    return replacePaths(ensure(job)->filesToDelete, n, paths);
}

bool KyOption::setDirectoriesToDelete(int n, const std::string* paths)
{
    return replacePaths(ensure(job)->directoriesToDelete, n, paths);
}

// Exchanges the complete list of process names; passing n = 0 leaves an existing but empty list.
bool KyOption::setProcessesToKill(int n, const std::string* processes)
{
    return replaceList(ensure(job)->processesToKill,
                       [&](Processes& list) { return list.setProcess(n, processes); });
}

bool KyOption::setInputDirectoriesToMove(int n, PathPair* const* pairs)
{
    return replacePathPairs(ensure(job)->inputDirectoriesToMove, n, pairs);
}

bool KyOption::setInputFilesToMove(int n, PathPair* const* pairs)
{
    return replacePathPairs(ensure(job)->inputFilesToMove, n, pairs);
}

// The output files list and the output directories list are separate fields. Setting one does not
// affect the other.
bool KyOption::setOutputFilesToMove(int n, PathPair* const* pairs)
{
    return replacePathPairs(ensure(job)->outputFilesToMove, n, pairs);
}

bool KyOption::setOutputDirectoriesToMove(int n, PathPair* const* pairs)
{
    return replacePathPairs(ensure(job)->outputDirectoriesToMove, n, pairs);
}

// Copies the given options into a new list element. The array and the objects passed in stay with
// the caller.
bool KyOption::setOtherGeneralOptions(int n, OtherOption* const* entries)
{
    return replaceOtherOptions(ensure(general)->otherOptions, n, entries);
}

bool KyOption::setOtherSystemOptions(int n, OtherOption* const* entries)
{
    return replaceOtherOptions(ensure(system)->otherOptions, n, entries);
}

bool KyOption::setOtherServiceOptions(int n, OtherOption* const* entries)
{
    return replaceOtherOptions(ensure(service)->otherOptions, n, entries);
}

bool KyOption::setOtherJobOptions(int n, OtherOption* const* entries)
{
    return replaceOtherOptions(ensure(job)->otherOptions, n, entries);
}

// Replaces the list with deep copies, so options obtained earlier from getAllSolverOptions become
// invalid.
bool KyOption::setSolverOptions(int n, SolverOption* const* entries)
{
    return replaceList(ensure(optimization)->solverOptions,
                       [&](SolverOptions& list) { return list.setSolverOptions(n, entries); });
}

// Creates the sections on the way if necessary, then exchanges the options inside the variables
// section without touching its value lists or its basis.
bool KyOption::setOtherVariableOptions(int n, OtherVariableOption* const* entries)
{
    return replaceSectionOthers(*variablesOf(*this), n, entries);
}

bool KyOption::setOtherObjectiveOptions(int n, OtherObjectiveOption* const* entries)
{
    return replaceSectionOthers(*objectivesOf(*this), n, entries);
}

bool KyOption::setOtherConstraintOptions(int n, OtherConstraintOption* const* entries)
{
    return replaceSectionOthers(*constraintsOf(*this), n, entries);
}

// Takes entries with explicit indexes and replaces an existing list. setInitVarValues, which reads
// parallel arrays, refuses instead when a list exists.
bool KyOption::setInitVarValuesSparse(int n, InitVarValue* const* entries)
{
    return replaceList(variablesOf(*this)->initialVariableValues,
                       [&](InitVariableValues& list) { return list.setVar(n, entries); });
}

bool KyOption::setInitVarValuesStringSparse(int n, InitVarValueString* const* entries)
{
    return replaceList(variablesOf(*this)->initialVariableValuesString,
                       [&](InitVariableValuesString& list) { return list.setVar(n, entries); });
}

bool KyOption::setIntegerVariableBranchingWeightsSparse(int n, BranchingWeight* const* entries)
{
    return replaceList(variablesOf(*this)->integerVariableBranchingWeights,
                       [&](IntegerVariableBranchingWeights& list) { return list.setVar(n, entries); });
}

bool KyOption::setSOSVariableBranchingWeights(int n, SOSWeights* const* entries)
{
    return replaceList(variablesOf(*this)->sosVariableBranchingWeights,
                       [&](SOSVariableBranchingWeights& list) { return list.setSOS(n, entries); });
}

bool KyOption::setInitObjValuesSparse(int n, InitObjValue* const* entries)
{
    return replaceList(objectivesOf(*this)->initialObjectiveValues,
                       [&](InitObjectiveValues& list) { return list.setObj(n, entries); });
}

// Takes over both bounds from each entry, so an entry whose bounds were left alone brings the
// widest finite range along.
bool KyOption::setInitObjBoundsSparse(int n, InitObjBound* const* entries)
{
    return replaceList(objectivesOf(*this)->initialObjectiveBounds,
                       [&](InitObjectiveBounds& list) { return list.setObj(n, entries); });
}

bool KyOption::setInitConValuesSparse(int n, InitConValue* const* entries)
{
    return replaceList(constraintsOf(*this)->initialConstraintValues,
                       [&](InitConstraintValues& list) { return list.setCon(n, entries); });
}

bool KyOption::setInitDualVarValuesSparse(int n, InitDualVarValue* const* entries)
{
    return replaceList(constraintsOf(*this)->initialDualValues,
                       [&](InitDualVariableValues& list) { return list.setCon(n, entries); });
}

// ---- lists from parallel arrays

namespace {

// Attaches a new empty list element; null (nothing changed) when one exists.
template <class List>
List* attachNew(List*& slot)
{
    // Refuses to replace. The caller sees null and returns false, so the setters below work once
    // per list element and leave earlier data alone, even a list that exists without entries.
    if (slot) return nullptr;
    slot = new List();
    return slot;
}

}  // namespace

bool KyOption::setInitVarValues(int n, const int* idx, const double* value)
{
    InitVariableValues* list = attachNew(variablesOf(*this)->initialVariableValues);
    // The && returns false when a list was already there. A negative n also gives false, but by
    // then the new empty element is attached to its section.
    return list && list->setVar(n, idx, value);
}

bool KyOption::setInitVarValuesString(int n, const int* idx, const std::string* value)
{
    InitVariableValuesString* list = attachNew(variablesOf(*this)->initialVariableValuesString);
    return list && list->setVar(n, idx, value);
}

bool KyOption::setIntegerVariableBranchingWeights(int n, const int* idx, const double* value)
{
    IntegerVariableBranchingWeights* list = attachNew(variablesOf(*this)->integerVariableBranchingWeights);
    return list && list->setVar(n, idx, value);
}

bool KyOption::setInitObjValues(int n, const int* idx, const double* value)
{
    InitObjectiveValues* list = attachNew(objectivesOf(*this)->initialObjectiveValues);
    return list && list->setObj(n, idx, value);
}

bool KyOption::setInitObjBounds(int n, const int* idx, const double* lbValue, const double* ubValue)
{
    InitObjectiveBounds* list = attachNew(objectivesOf(*this)->initialObjectiveBounds);
    // Both bound arrays are needed, each with n elements, in the order of the index array.
    return list && list->setObj(n, idx, lbValue, ubValue);
}

bool KyOption::setInitConValues(int n, const int* idx, const double* value)
{
    InitConstraintValues* list = attachNew(constraintsOf(*this)->initialConstraintValues);
    return list && list->setCon(n, idx, value);
}

bool KyOption::setInitDualValues(int n, const int* idx, const double* lbDualValue, const double* ubDualValue)
{
    InitDualVariableValues* list = attachNew(constraintsOf(*this)->initialDualValues);
    return list && list->setCon(n, idx, lbDualValue, ubDualValue);
}

// ---- counts first, then entries by position

namespace {

// First step of building options by position. It needs an existing optimization section, which the
// setters for the numbers of variables, objectives or constraints create, and makes the inner
// section itself.
template <class Other>
bool setOtherCount(OptimizationOption* optimization, int n)
{
    using K = OtherKind<Other>;
    if (!optimization) return false;
    typename K::Section* section = ensure(optimization->*K::section);
    // A reference, so fillDefaults writes the new number straight into the section. Options that
    // were there before are dropped, and the section then holds n default ones to be filled by
    // position.
    int& count = section->*K::sectionCount;
    if (count < 0) return false;
    fillDefaults(count, section->other, n);
    return true;
}

// Other option i of its section, null when anything on the way is missing.
template <class Other>
Other* existingOther(OptimizationOption* optimization, int i)
{
    using K = OtherKind<Other>;
    // The null test covers a missing optimization section, and the next line covers the section,
    // its array and the position. The callers can therefore treat everything that is missing in
    // the same way, by returning false.
    const typename K::Section* section = optimization ? optimization->*K::section : nullptr;
    if (!section || !section->other || i < 0 || i >= section->*K::sectionCount) return nullptr;
    return section->other[i];
}

// Second step: sets the texts of option i and reserves its entries and enumerations. It has to run
// before setOtherEntry and setEnumerationOf, because those fill reserved positions and do not add
// new ones.
template <class Other>
bool setOtherAttributes(OptimizationOption* optimization, int i, int count, int numberOfEnumerations,
                        const std::string& name, const std::string& value, const std::string& solver,
                        const std::string& category, const std::string& type, const std::string& description)
{
    using K = OtherKind<Other>;
    Other* other = existingOther<Other>(optimization, i);
    if (!other) return false;
    // Replaces both inner lists with default entries. Calling this again for the same option
    // therefore discards the entries and enumerations filled in so far.
    fillDefaults(other->*K::count, other->*K::entries, count);
    fillDefaults(other->numberOfEnumerations, other->enumeration, numberOfEnumerations);
    other->name = name;
    other->value = value;
    other->solver = solver;
    other->category = category;
    other->type = type;
    other->description = description;
    return true;
}

template <class Other>
bool setOtherEntry(OptimizationOption* optimization, int i, int j, int idx, const std::string& value,
                   const std::string& lbValue, const std::string& ubValue)
{
    using K = OtherKind<Other>;
    Other* other = existingOther<Other>(optimization, i);
    if (!other) return false;
    typename K::Entry** entries = other->*K::entries;
    // Everything is tested before the first write, so a refused call leaves entry j as it was. The
    // position j must be below the count reserved earlier, and idx must follow the rule of the
    // option's kind.
    if (!entries || j < 0 || j >= other->*K::count || !entries[j] || !indexAccepted(K::kind, idx)) return false;
    entries[j]->idx = idx;
    entries[j]->value = value;
    entries[j]->lbValue = lbValue;
    entries[j]->ubValue = ubValue;
    return true;
}

template <class Other>
bool setEnumerationOf(OptimizationOption* optimization, int i, int k, int numberOfEl, const std::string& value,
                      const std::string& description, const int* el)
{
    using K = OtherKind<Other>;
    Other* other = existingOther<Other>(optimization, i);
    if (!other) return false;
    // The elements of an enumeration are indexes of variables, objectives or constraints, so they
    // follow the same sign rule as entries. One wrong element refuses the whole enumeration. With
    // numberOfEl = 0 the array is not read.
    for (int m = 0; m < numberOfEl; ++m)
        if (!indexAccepted(K::kind, el[m])) return false;
    // The enumeration must have been reserved by setOtherAttributes; k counts from 0 within option
    // i.
    if (!other->enumeration || k < 0 || k >= other->numberOfEnumerations || !other->enumeration[k]) return false;
    return other->enumeration[k]->setOtherOptionEnumeration(value, description, el, numberOfEl);
}

}  // namespace

bool KyOption::setNumberOfSolverOptions(int n)
{
    // Works once: it needs an optimization section without a solverOptions element. A second call
    // is refused even after n = 0, since the element exists from then on.
    if (!optimization || optimization->solverOptions || n < 0) return false;
    SolverOptions* list = ensure(optimization->solverOptions);
    fillDefaults(list->numberOfSolverOptions, list->solverOption, n);
    return true;
}

// Fills a position reserved by setNumberOfSolverOptions or made in another way. Unlike
// addSolverOption it accepts an empty name, and it can set item texts.
bool KyOption::setSolverOptionContent(int i, int numberOfItems, const std::string& name, const std::string& value,
                                      const std::string& solver, const std::string& category,
                                      const std::string& type, const std::string& description,
                                      const std::string* items)
{
    const SolverOptions* list = optimization ? optimization->solverOptions : nullptr;
    if (!list || !list->solverOption || i < 0 || i >= list->numberOfSolverOptions) return false;
    SolverOption* entry = list->solverOption[i];
    if (!entry) return false;
    std::string* copied = copiedTexts(numberOfItems, items);  // before the old items go: items may be them
    // Sets the entry's count to 0 as well, so the new count must be written after this call.
    releaseTexts(entry->numberOfItems, entry->item);
    entry->item = copied;
    entry->numberOfItems = numberOfItems;
    entry->name = name;
    entry->value = value;
    entry->solver = solver;
    entry->category = category;
    entry->type = type;
    entry->description = description;
    return true;
}

// The template argument chooses the family, as the number alone does not tell which section is
// meant.
bool KyOption::setNumberOfOtherVariableOptions(int n) { return setOtherCount<OtherVariableOption>(optimization, n); }
bool KyOption::setNumberOfOtherObjectiveOptions(int n) { return setOtherCount<OtherObjectiveOption>(optimization, n); }

bool KyOption::setNumberOfOtherConstraintOptions(int n)
{
    return setOtherCount<OtherConstraintOption>(optimization, n);
}

bool KyOption::setOtherVariableOptionAttributes(int i, int numberOfVar, int numberOfEnumerations,
                                                const std::string& name, const std::string& value,
                                                const std::string& solver, const std::string& category,
                                                const std::string& type, const std::string& description)
{
    // For example, after setNumberOfVariables and setNumberOfOtherVariableOptions(2), calling this
    // with i = 0, 3 variables and 1 enumeration allows positions j from 0 to 2 and k = 0 of option
    // 0 to be filled.
    return setOtherAttributes<OtherVariableOption>(optimization, i, numberOfVar, numberOfEnumerations, name, value,
                                                   solver, category, type, description);
}

bool KyOption::setOtherObjectiveOptionAttributes(int i, int numberOfObj, int numberOfEnumerations,
                                                 const std::string& name, const std::string& value,
                                                 const std::string& solver, const std::string& category,
                                                 const std::string& type, const std::string& description)
{
    return setOtherAttributes<OtherObjectiveOption>(optimization, i, numberOfObj, numberOfEnumerations, name, value,
                                                    solver, category, type, description);
}

bool KyOption::setOtherConstraintOptionAttributes(int i, int numberOfCon, int numberOfEnumerations,
                                                  const std::string& name, const std::string& value,
                                                  const std::string& solver, const std::string& category,
                                                  const std::string& type, const std::string& description)
{
    return setOtherAttributes<OtherConstraintOption>(optimization, i, numberOfCon, numberOfEnumerations, name,
                                                     value, solver, category, type, description);
}

bool KyOption::setOtherVariableOptionVar(int i, int j, int idx, const std::string& value,
                                         const std::string& lbValue, const std::string& ubValue)
{
    return setOtherEntry<OtherVariableOption>(optimization, i, j, idx, value, lbValue, ubValue);
}

bool KyOption::setOtherObjectiveOptionObj(int i, int j, int idx, const std::string& value,
                                          const std::string& lbValue, const std::string& ubValue)
{
    // Here j is a position in the option's list counted from 0, while idx is the objective's own
    // negative number.
    return setOtherEntry<OtherObjectiveOption>(optimization, i, j, idx, value, lbValue, ubValue);
}

bool KyOption::setOtherConstraintOptionCon(int i, int j, int idx, const std::string& value,
                                           const std::string& lbValue, const std::string& ubValue)
{
    return setOtherEntry<OtherConstraintOption>(optimization, i, j, idx, value, lbValue, ubValue);
}

// The code object selects the family: 1 for variables, 2 for objectives, 3 for constraints.
// Positions i and k must have been reserved before.
bool KyOption::setOtherOptionEnumeration(int object, int i, int k, int numberOfEl, const std::string& value,
                                         const std::string& description, const int* el)
{
    // Comes before the switch, so without an optimization section, or with a negative length, even
    // an unknown object code returns false and does not throw.
    if (!optimization || numberOfEl < 0) return false;
    switch (object) {
    case 1: return setEnumerationOf<OtherVariableOption>(optimization, i, k, numberOfEl, value, description, el);
    case 2: return setEnumerationOf<OtherObjectiveOption>(optimization, i, k, numberOfEl, value, description, el);
    case 3: return setEnumerationOf<OtherConstraintOption>(optimization, i, k, numberOfEl, value, description, el);
    default: throw ErrorClass("target object not implemented in setOtherOptionEnumeration");
    }
}

bool KyOption::setPathPairs(int object, const std::string* from, const std::string* to, const bool* makeCopy,
                            int n)
{
    // A negative length returns before the job section is created. An unknown object code is
    // noticed later and throws after the section has been created.
    if (n < 0) return false;
    JobOption* jobSection = ensure(job);
    // The switch only chooses a field: 1 input directories, 2 input files, 3 output files, 4
    // output directories. The outputs have files first, the inputs directories first.
    PathPairs* JobOption::*list = nullptr;
    switch (object) {
    case 1: list = &JobOption::inputDirectoriesToMove; break;
    case 2: list = &JobOption::inputFilesToMove; break;
    case 3: list = &JobOption::outputFilesToMove; break;
    case 4: list = &JobOption::outputDirectoriesToMove; break;
    default: throw ErrorClass("target object not implemented in setPathPairs");
    }
    // Replaces the pairs of the chosen list, because this overload of setPathPair does not refuse
    // a list in use.
    return ensure(jobSection->*list)->setPathPair(from, to, makeCopy, n);
}

// ---- one more other option

bool KyOption::setAnOtherGeneralOption(const std::string& name, const std::string& value,
                                       const std::string& description)
{
    // The otherOptions element is created before the name is checked. An empty name is refused,
    // but an empty list may remain, and the count getter shows 0 either way.
    return ensure(ensure(general)->otherOptions)->addOther(name, value, description);
}

bool KyOption::setAnOtherSystemOption(const std::string& name, const std::string& value,
                                      const std::string& description)
{
    return ensure(ensure(system)->otherOptions)->addOther(name, value, description);
}

bool KyOption::setAnOtherServiceOption(const std::string& name, const std::string& value,
                                       const std::string& description)
{
    return ensure(ensure(service)->otherOptions)->addOther(name, value, description);
}

bool KyOption::setAnOtherJobOption(const std::string& name, const std::string& value,
                                   const std::string& description)
{
    return ensure(ensure(job)->otherOptions)->addOther(name, value, description);
}

bool KyOption::setAnOtherVariableOption(const OtherVariableOption* entry)
{
    // Stores a deep copy. A null entry returns false without a message, though the variables
    // section exists afterwards.
    return variablesOf(*this)->addOther(entry);
}

bool KyOption::setAnOtherObjectiveOption(const OtherObjectiveOption* entry)
{
    return objectivesOf(*this)->addOther(entry);
}

bool KyOption::setAnOtherConstraintOption(const OtherConstraintOption* entry)
{
    return constraintsOf(*this)->addOther(entry);
}

// ---- appenders

bool KyOption::setAnotherInitVarValue(int idx, double value)
{
    // The list is created before the index is checked. On an empty document
    // getNumberOfInitVarValues gives -1; after a refused call with index -3 it gives 0, because
    // the empty list is now there.
    return ensure(variablesOf(*this)->initialVariableValues)->addVar(idx, value);
}

bool KyOption::setAnotherInitVarValueString(int idx, const std::string& value)
{
    return ensure(variablesOf(*this)->initialVariableValuesString)->addVar(idx, value);
}

bool KyOption::setAnotherIntegerVariableBranchingWeight(int idx, double weight)
{
    return ensure(variablesOf(*this)->integerVariableBranchingWeights)->addVar(idx, weight);
}

// Adds a complete group in one call. Single variables cannot be added to an existing group this
// way; that takes addVar on the group itself.
bool KyOption::setAnotherSOSVariableBranchingWeight(int sosIdx, int numberOfVar, double groupWeight,
                                                    const int* idx, const double* weight)
{
    return ensure(variablesOf(*this)->sosVariableBranchingWeights)
        ->addSOS(sosIdx, numberOfVar, groupWeight, idx, weight);
}

bool KyOption::setAnotherInitObjValue(int idx, double value)
{
    // Expects -1 for the first objective, -2 for the second. An index of 0 is reported and not
    // stored.
    return ensure(objectivesOf(*this)->initialObjectiveValues)->addObj(idx, value);
}

bool KyOption::setAnotherInitObjBound(int idx, double lbValue, double ubValue)
{
    return ensure(objectivesOf(*this)->initialObjectiveBounds)->addObj(idx, lbValue, ubValue);
}

bool KyOption::setAnotherInitConValue(int idx, double value)
{
    return ensure(constraintsOf(*this)->initialConstraintValues)->addCon(idx, value);
}

bool KyOption::setAnotherInitDualVarValue(int idx, double lbDualValue, double ubDualValue)
{
    // Appends without looking for an entry with the same index. When there are two, the dense
    // getters show the later one.
    return ensure(constraintsOf(*this)->initialDualValues)->addCon(idx, lbDualValue, ubDualValue);
}

bool KyOption::setAnotherSolverOption(const std::string& name, const std::string& value, const std::string& solver,
                                      const std::string& category, const std::string& type,
                                      const std::string& description)
{
    // Works after setNumberOfSolverOptions too, but then adds a position at the end and does not
    // fill one of the reserved ones.
    return ensure(ensure(optimization)->solverOptions)->addSolverOption(name, value, solver, category, type,
                                                                        description);
}

bool KyOption::setAnotherJobDependency(const std::string& jobID)
{
    // Appends to the existing list and creates job section and list when missing. An empty id is
    // reported and refused.
    return ensure(ensure(job)->dependencies)->addJobID(jobID);
}

bool KyOption::setAnotherRequiredDirectory(const std::string& path)
{
    return ensure(ensure(job)->requiredDirectories)->addPath(path);
}

bool KyOption::setAnotherRequiredFile(const std::string& path)
{
    return ensure(ensure(job)->requiredFiles)->addPath(path);
}

bool KyOption::setAnotherDirectoryToMake(const std::string& path)
{
    return ensure(ensure(job)->directoriesToMake)->addPath(path);
}

bool KyOption::setAnotherFileToMake(const std::string& path)
{
    return ensure(ensure(job)->filesToMake)->addPath(path);
}

bool KyOption::setAnotherDirectoryToDelete(const std::string& path)
{
    return ensure(ensure(job)->directoriesToDelete)->addPath(path);
}

bool KyOption::setAnotherFileToDelete(const std::string& path)
{
    return ensure(ensure(job)->filesToDelete)->addPath(path);
}

bool KyOption::setAnotherProcessToKill(const std::string& process)
{
    return ensure(ensure(job)->processesToKill)->addProcess(process);
}

bool KyOption::setAnotherInputDirectoryToMove(const std::string& from, const std::string& to, bool makeCopy)
{
    // Keeps the pairs that are already there, in contrast to setInputDirectoriesToMove and
    // setPathPairs, which replace them.
    return ensure(ensure(job)->inputDirectoriesToMove)->addPathPair(from, to, makeCopy);
}

bool KyOption::setAnotherInputFileToMove(const std::string& from, const std::string& to, bool makeCopy)
{
    return ensure(ensure(job)->inputFilesToMove)->addPathPair(from, to, makeCopy);
}

bool KyOption::setAnotherOutputFileToMove(const std::string& from, const std::string& to, bool makeCopy)
{
    return ensure(ensure(job)->outputFilesToMove)->addPathPair(from, to, makeCopy);
}

bool KyOption::setAnotherOutputDirectoryToMove(const std::string& from, const std::string& to, bool makeCopy)
{
    return ensure(ensure(job)->outputDirectoriesToMove)->addPathPair(from, to, makeCopy);
}

// ---- dense views

namespace {

// Dense position of an index: i for variables and constraints, k-1 for
// objective -k; computed wide so that no index overflows.
long long positionOf(Kind kind, int idx)
{
    // The smallest int, -2147483648, gives position 2147483647. Negating it as an int would
    // overflow, so the widening must come before the minus sign. A wrong sign leads to a negative
    // position, which callers treat as out of range: objective index 0 gives -1.
    return kind == Kind::Objective ? -static_cast<long long>(idx) - 1 : idx;
}

// The inverse of positionOf for positions from 0: 0 becomes -1 and 2 becomes -3 for objectives,
// while variables and constraints keep the number.
int indexAt(Kind kind, int position)
{
    return kind == Kind::Objective ? -(position + 1) : position;
}

const char* countAbsent(Kind kind)
{
    switch (kind) {
    case Kind::Variable: return "\"numberOfVariables\" must be present to use dense methods";
    case Kind::Objective: return "\"numberOfObjectives\" must be present to use dense methods";
    case Kind::Constraint: break;
    }
    return "\"numberOfConstraints\" must be present to use dense methods";
}

const char* indexOutOfRange(Kind kind)
{
    switch (kind) {
    case Kind::Variable: return "Variable index out of range";
    case Kind::Objective: return "Objective index out of range";
    case Kind::Constraint: break;
    }
    return "Constraint index out of range";
}

// Supplies the array size for the dense getters that take no argument. A missing section and an
// unset count look the same here and throw; 0 is a valid count.
int documentCount(const OptimizationOption* optimization, Kind kind)
{
    int count = -1;
    if (optimization) {
        switch (kind) {
        case Kind::Variable: count = optimization->numberOfVariables; break;
        case Kind::Objective: count = optimization->numberOfObjectives; break;
        case Kind::Constraint: count = optimization->numberOfConstraints; break;
        }
    }
    if (count < 0) throw ErrorClass(countAbsent(kind));
    return count;
}

// Finds a list without creating it, so asking for a dense view does not change the tree of
// elements.
template <class Section, class List>
const List* listIn(const Section* section, List* Section::*list)
{
    return section ? section->*list : nullptr;
}

// A new array of n elements in the cache, filled with fill; the old array
// is released first.
template <class T>
T* freshCache(T*& cache, int n, const T& fill)
{
    // Frees the array from the previous call, which ends the life of the pointer returned then.
    // The null in the next line matters when the allocation throws: the destructor would otherwise
    // free the same array a second time.
    delete[] cache;
    cache = nullptr;
    cache = new T[n];
    std::fill(cache, cache + n, fill);
    return cache;
}

// One field of every entry at its index's position; null without the list.
template <class T, class List, class Entry>
T* denseView(T*& cache, int n, Kind kind, const T& fill, const List* list, int List::*count,
             Entry** List::*entries, T Entry::*field)
{
    // The order matters to callers: a negative size throws even without a list, and a missing list
    // returns null and keeps the cache of an earlier call.
    if (n < 0) throw ErrorClass(countAbsent(kind));
    if (!list) return nullptr;
    freshCache(cache, n, fill);
    Entry* const* entry = list->*entries;
    // An entry list may be empty while the element exists. The result is then an array with the
    // fill value at all n positions, which differs from the null for a missing list.
    const int length = entryCount(list->*count, entry);
    // With n = 3 and entries (0, 5.0) and (2, 7.0) the array becomes 5.0, fill, 7.0. Entries are
    // taken in list order, so for a repeated index the later one stays.
    for (int i = 0; i < length; ++i) {
        if (!entry[i]) continue;
        const long long position = positionOf(kind, entry[i]->idx);
        // An index that does not fit in n positions is an error and is not dropped. The cache has
        // been refilled in part by then and stays with the document.
        if (position < 0 || position >= n) throw ErrorClass(indexOutOfRange(kind));
        cache[position] = entry[i]->*field;
    }
    return cache;
}

}  // namespace

// Uses the number of variables set in the document as the size, so that number must have been set
// before, even when no initial values exist.
double* KyOption::getInitVarValuesDense() { return getInitVarValuesDense(documentCount(optimization, Kind::Variable)); }

// Positions without an entry hold NaN. The array belongs to the document and is replaced by the
// next call of this getter that finds a list.
double* KyOption::getInitVarValuesDense(int n)
{
    return denseView(initVarValuesDense, n, Kind::Variable, kQuietNaN,
                     listIn(variablesIn(optimization), &VariableOption::initialVariableValues),
                     &InitVariableValues::numberOfVar, &InitVariableValues::var, &InitVarValue::value);
}

std::string* KyOption::getInitVarValuesStringDense()
{
    return getInitVarValuesStringDense(documentCount(optimization, Kind::Variable));
}

std::string* KyOption::getInitVarValuesStringDense(int n)
{
    // An empty text marks a variable without an entry. The dense setter follows the same
    // convention and skips empty texts.
    return denseView(initVarValuesStringDense, n, Kind::Variable, std::string(),
                     listIn(variablesIn(optimization), &VariableOption::initialVariableValuesString),
                     &InitVariableValuesString::numberOfVar, &InitVariableValuesString::var,
                     &InitVarValueString::value);
}

double* KyOption::getIntegerVariableBranchingWeightsDense()
{
    return getIntegerVariableBranchingWeightsDense(documentCount(optimization, Kind::Variable));
}

double* KyOption::getIntegerVariableBranchingWeightsDense(int n)
{
    return denseView(integerVariableBranchingWeightsDense, n, Kind::Variable, kQuietNaN,
                     listIn(variablesIn(optimization), &VariableOption::integerVariableBranchingWeights),
                     &IntegerVariableBranchingWeights::numberOfVar, &IntegerVariableBranchingWeights::var,
                     &BranchingWeight::value);
}

double* KyOption::getInitObjValuesDense() { return getInitObjValuesDense(documentCount(optimization, Kind::Objective)); }

double* KyOption::getInitObjValuesDense(int n)
{
    // Position 0 belongs to objective -1 and position 1 to objective -2; the conversion is done by
    // positionOf.
    return denseView(initObjValuesDense, n, Kind::Objective, kQuietNaN,
                     listIn(objectivesIn(optimization), &ObjectiveOption::initialObjectiveValues),
                     &InitObjectiveValues::numberOfObj, &InitObjectiveValues::obj, &InitObjValue::value);
}

double* KyOption::getInitObjLowerBoundsDense()
{
    return getInitObjLowerBoundsDense(documentCount(optimization, Kind::Objective));
}

double* KyOption::getInitObjLowerBoundsDense(int n)
{
    // Objectives without an entry show NaN, not the wide default bounds that a new InitObjBound
    // would have. Lower and upper bounds use separate caches, so both arrays can be held at the
    // same time.
    return denseView(initObjLowerBoundsDense, n, Kind::Objective, kQuietNaN,
                     listIn(objectivesIn(optimization), &ObjectiveOption::initialObjectiveBounds),
                     &InitObjectiveBounds::numberOfObj, &InitObjectiveBounds::obj, &InitObjBound::lbValue);
}

double* KyOption::getInitObjUpperBoundsDense()
{
    return getInitObjUpperBoundsDense(documentCount(optimization, Kind::Objective));
}

double* KyOption::getInitObjUpperBoundsDense(int n)
{
    return denseView(initObjUpperBoundsDense, n, Kind::Objective, kQuietNaN,
                     listIn(objectivesIn(optimization), &ObjectiveOption::initialObjectiveBounds),
                     &InitObjectiveBounds::numberOfObj, &InitObjectiveBounds::obj, &InitObjBound::ubValue);
}

double* KyOption::getInitConValuesDense() { return getInitConValuesDense(documentCount(optimization, Kind::Constraint)); }

double* KyOption::getInitConValuesDense(int n)
{
    // Fills with NaN, so a constraint without an initial value can be told from one whose value is
    // 0.
    return denseView(initConValuesDense, n, Kind::Constraint, kQuietNaN,
                     listIn(constraintsIn(optimization), &ConstraintOption::initialConstraintValues),
                     &InitConstraintValues::numberOfCon, &InitConstraintValues::con, &InitConValue::value);
}

double* KyOption::getInitDualVarLowerBoundsDense()
{
    return getInitDualVarLowerBoundsDense(documentCount(optimization, Kind::Constraint));
}

double* KyOption::getInitDualVarLowerBoundsDense(int n)
{
    // Fills with 0.0 and not with NaN, because a pair of zero bounds is the default for dual
    // values and the dense setter omits such pairs.
    return denseView(initDualVarLowerBoundsDense, n, Kind::Constraint, 0.0,
                     listIn(constraintsIn(optimization), &ConstraintOption::initialDualValues),
                     &InitDualVariableValues::numberOfCon, &InitDualVariableValues::con,
                     &InitDualVarValue::lbDualValue);
}

double* KyOption::getInitDualVarUpperBoundsDense()
{
    return getInitDualVarUpperBoundsDense(documentCount(optimization, Kind::Constraint));
}

double* KyOption::getInitDualVarUpperBoundsDense(int n)
{
    return denseView(initDualVarUpperBoundsDense, n, Kind::Constraint, 0.0,
                     listIn(constraintsIn(optimization), &ConstraintOption::initialDualValues),
                     &InitDualVariableValues::numberOfCon, &InitDualVariableValues::con,
                     &InitDualVarValue::ubDualValue);
}

// ---- dense setters

namespace {

// The indexes of the positions that keep(i) accepts, in position order.
template <class Keep>
std::vector<int> keptIndexes(int n, Kind kind, Keep keep)
{
    // Holds real indexes and not positions, so for objectives the list reads -1, -2 and so on.
    // With n of 0 or less it stays empty, which makes the dense setters store an empty list.
    std::vector<int> indexes;
    for (int i = 0; i < n; ++i)
        if (keep(i)) indexes.push_back(indexAt(kind, i));
    return indexes;
}

// Keeps each position, whatever its value, so numeric setters also store entries for NaN.
std::vector<int> allIndexes(int n, Kind kind)
{
    return keptIndexes(n, kind, [](int) { return true; });
}

// The values at the kept positions, in position order.
template <class T>
std::vector<T> keptValues(const std::vector<int>& indexes, Kind kind, const T* values)
{
    // Goes back from index to position to fetch the value, so kept[i] belongs to indexes[i]. With
    // kept variable indexes 0 and 2 and values a, b, c the result is a, c.
    std::vector<T> kept;
    kept.reserve(indexes.size());
    for (int idx : indexes) kept.push_back(values[positionOf(kind, idx)]);
    return kept;
}

// Negative zero equals 0.0 and counts as zero. NaN does not, so a pair with a NaN bound is kept.
bool isZero(double value)
{
    return value == 0.0;
}

}  // namespace

// Replaces the list with one entry per position. The values array can be passed on unfiltered, as
// position i and entry i agree when nothing is left out. The result is true in all cases, and a
// negative n leaves an empty list.
bool KyOption::setInitVarValuesDense(int n, const double* values)
{
    const std::vector<int> idx = allIndexes(n, Kind::Variable);
    replaceList(variablesOf(*this)->initialVariableValues,
                [&](InitVariableValues& list) { return list.setVar(int(idx.size()), idx.data(), values); });
    return true;
}

bool KyOption::setInitVarValuesStringDense(int n, const std::string* values)
{
    // Leaves out empty texts, so for "x", "" and "y" the list gets the entries 0 and 2. The getter
    // returns an empty text for position 1 again.
    const std::vector<int> idx = keptIndexes(n, Kind::Variable, [&](int i) { return !values[i].empty(); });
    // Needed because setVar reads its two arrays in step: after skipping, the original array no
    // longer lines up with the index array.
    const std::vector<std::string> kept = keptValues(idx, Kind::Variable, values);
    replaceList(variablesOf(*this)->initialVariableValuesString, [&](InitVariableValuesString& list) {
        return list.setVar(int(idx.size()), idx.data(), kept.data());
    });
    return true;
}

bool KyOption::setIntegerVariableBranchingWeightsDense(int n, const double* weights)
{
    const std::vector<int> idx = allIndexes(n, Kind::Variable);
    replaceList(variablesOf(*this)->integerVariableBranchingWeights, [&](IntegerVariableBranchingWeights& list) {
        return list.setVar(int(idx.size()), idx.data(), weights);
    });
    return true;
}

bool KyOption::setInitObjValuesDense(int n, const double* values)
{
    // values[0] is stored under objective -1, values[1] under -2, matching the order in which the
    // dense getter returns them.
    const std::vector<int> idx = allIndexes(n, Kind::Objective);
    replaceList(objectivesOf(*this)->initialObjectiveValues,
                [&](InitObjectiveValues& list) { return list.setObj(int(idx.size()), idx.data(), values); });
    return true;
}

bool KyOption::setInitObjBoundsDense(int n, const double* lbValues, const double* ubValues)
{
    // Both bound arrays are read at the same positions, n elements each. An entry is made for each
    // objective even if its bounds are infinite or NaN.
    const std::vector<int> idx = allIndexes(n, Kind::Objective);
    replaceList(objectivesOf(*this)->initialObjectiveBounds, [&](InitObjectiveBounds& list) {
        return list.setObj(int(idx.size()), idx.data(), lbValues, ubValues);
    });
    return true;
}

bool KyOption::setInitConValuesDense(int n, const double* values)
{
    const std::vector<int> idx = allIndexes(n, Kind::Constraint);
    replaceList(constraintsOf(*this)->initialConstraintValues,
                [&](InitConstraintValues& list) { return list.setCon(int(idx.size()), idx.data(), values); });
    return true;
}

bool KyOption::setInitDualVarValuesDense(int n, const double* lbValues, const double* ubValues)
{
    // A pair of zeros (of either sign) is the default and is left out.
    const std::vector<int> idx = keptIndexes(
        n, Kind::Constraint, [&](int i) { return !(isZero(lbValues[i]) && isZero(ubValues[i])); });
    // With lower bounds 0, 1, 0 and upper bounds 0, 2, 3 constraint 0 is dropped. The indexes are
    // 1 and 2, lower becomes 1, 0 and upper 2, 3. Both are filtered by the same index list so that
    // they stay in step.
    const std::vector<double> lower = keptValues(idx, Kind::Constraint, lbValues);
    const std::vector<double> upper = keptValues(idx, Kind::Constraint, ubValues);
    replaceList(constraintsOf(*this)->initialDualValues, [&](InitDualVariableValues& list) {
        return list.setCon(int(idx.size()), idx.data(), lower.data(), upper.data());
    });
    return true;
}

// ---- initial basis

namespace {

// Any code other than 1 and 2 falls to constraints. Callers therefore run createdBasis or
// existingBasis first, which throw for codes outside 1 to 3.
Kind kindOfObject(int object)
{
    return object == 1 ? Kind::Variable : object == 2 ? Kind::Objective : Kind::Constraint;
}

// The basis of the object's section, both created when missing.
BasisStatus* createdBasis(OptimizationOption& optimization, int object, const char* operation)
{
    // Maps the object code to a section and builds the section and its basis if needed. The
    // operation name goes into the message for an unknown code, because several public methods
    // share this helper.
    switch (object) {
    case 1: return ensure(ensure(optimization.variables)->initialBasisStatus);
    case 2: return ensure(ensure(optimization.objectives)->initialBasisStatus);
    case 3: return ensure(ensure(optimization.constraints)->initialBasisStatus);
    default: throw ErrorClass(std::string("target object not implemented in ") + operation);
    }
}

// The reading counterpart: it creates nothing and throws at the first element that is missing,
// from the optimization section down to the basis itself.
const BasisStatus& existingBasis(const OptimizationOption* optimization, int object, const char* operation)
{
    const OptimizationOption& present = required(optimization, "<optimization> element was never set");
    const BasisStatus* basis = nullptr;
    switch (object) {
    case 1:
        basis = required(present.variables, "<optimization> <variables> element was never set").initialBasisStatus;
        break;
    case 2:
        basis = required(present.objectives, "<optimization> <objectives> element was never set").initialBasisStatus;
        break;
    case 3:
        basis = required(present.constraints, "<optimization> <constraints> element was never set")
                    .initialBasisStatus;
        break;
    default: throw ErrorClass(std::string("target object not implemented in ") + operation);
    }
    return required(basis, "initial basis was never set");
}

// Chosen by object code, since denseBasis reports a negative size before the code has been checked
// and turned into a kind.
const char* countUnset(int object)
{
    switch (object) {
    case 1: return "\"numberOfVariables\" must be set to use dense methods";
    case 2: return "\"numberOfObjectives\" must be set to use dense methods";
    default: break;
    }
    return "\"numberOfConstraints\" must be set to use dense methods";
}

// One status code per position, 6 (unknown) where no list names it; a later
// list in code order wins. The unknown list itself is not read.
int* denseBasis(int*& cache, const OptimizationOption* optimization, int object, int n, const char* operation)
{
    if (n < 0) throw ErrorClass(countUnset(object));
    const BasisStatus& basis = existingBasis(optimization, object, operation);
    const Kind kind = kindOfObject(object);
    // Starts from 6 at all positions. The cache is refilled only after the basis was found, so a
    // document without one keeps the earlier array.
    freshCache(cache, n, 6);
    // The order fixes the status codes: 1 basic, 2 atLower, 3 atUpper, 4 isFree, 5 superbasic.
    // Reordering the array would change the numbers that callers receive.
    const IntVector* lists[] = {basis.basic, basis.atLower, basis.atUpper, basis.isFree, basis.superbasic};
    for (int status = 1; status <= 5; ++status) {
        const IntVector* list = lists[status - 1];
        // A status without a list, or with an empty one, contributes nothing and leaves the
        // positions as they are.
        const int length = list ? entryCount(list->numberOfEl, list->el) : 0;
        for (int i = 0; i < length; ++i) {
            const long long position = positionOf(kind, list->el[i]);
            if (position < 0 || position >= n) throw ErrorClass(indexOutOfRange(kind));
            // Overwrites an earlier status. An index found in both the basic and the atUpper list
            // ends as 3, because list 3 is read after list 1.
            cache[position] = status;
        }
    }
    return cache;
}

}  // namespace

bool KyOption::setInitBasisStatus(int object, int status, const int* idx, int n)
{
    // Needs an existing optimization section and does not create one. The sections below it are
    // created by the next call, before the length and the indexes are checked.
    if (!optimization) return false;
    BasisStatus* basis = createdBasis(*optimization, object, "setInitBasisStatus");
    if (n < 0) return false;
    const Kind kind = kindOfObject(object);
    // All indexes are checked before the basis receives any of them, so one wrong sign refuses the
    // whole array. The status code is passed on unchecked to the basis.
    for (int i = 0; i < n; ++i)
        if (!indexAccepted(kind, idx[i])) return false;
    return basis->setIntVector(status, idx, n);
}

bool KyOption::setAnotherInitBasisStatus(int object, int idx, int status)
{
    if (!optimization) return false;
    BasisStatus* basis = createdBasis(*optimization, object, "setAnotherInitBasisStatus");
    // The rule for the index depends on the object: -1 is right for the first objective but
    // refused for variables and constraints.
    if (!indexAccepted(kindOfObject(object), idx)) return false;
    return basis->addIdx(status, idx);
}

// Throws when no basis was ever set, so it does not answer with a number for absence as the counts
// of the other lists do.
int KyOption::getNumberOfInitialBasisElements(int object, int status) const
{
    return existingBasis(optimization, object, "getNumberOfInitialBasisElements").getNumberOfEl(status);
}

// Writes into an array that the caller provides. Missing sections or an unknown object code throw
// before anything is written.
bool KyOption::getInitialBasisElements(int object, int status, int* out) const
{
    return existingBasis(optimization, object, "getInitialBasisElements").getIntVector(status, out);
}

// Shares one cache with the objective and slack variants below. Asking for any of the three frees
// the array that the previous call returned, so a caller who needs two of them together must copy
// the first.
int* KyOption::getVariableInitialBasisStatusDense(int n)
{
    return denseBasis(initialBasisStatusDense, optimization, 1, n, "getVariableInitialBasisStatusDense");
}

int* KyOption::getObjectiveInitialBasisStatusDense(int n)
{
    return denseBasis(initialBasisStatusDense, optimization, 2, n, "getObjectiveInitialBasisStatusDense");
}

int* KyOption::getSlackVariableInitialBasisStatusDense(int n)
{
    // Slack variables take their status from the basis of the constraints section, so position i
    // stands for the slack of constraint i.
    return denseBasis(initialBasisStatusDense, optimization, 3, n, "getSlackVariableInitialBasisStatusDense");
}
