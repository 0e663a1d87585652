/*
 * Builds the text of a result document by appending to one string from top to bottom. writeKyrL
 * writes the prolog and the root element, then passes the string to one write function per part,
 * in a fixed order. The general, system, service and job parts collect their children in a local
 * string first, so that a part without content leaves no element; the optimization part is
 * appended directly. Lists may hold null entries, which are skipped both when counting and when
 * writing, so that a list's count attribute agrees with the elements after it.
 */
#include "result/KyrLWriter.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "foundation/KyGeneral.h"
#include "foundation/KygLWriter.h"
#include "foundation/Kydtoa.h"
#include "foundation/KyXmlText.h"
#include "result/KyResult.h"

namespace {

// Stands for a time that was never set. writeService and writeJob compare texts with it character
// by character, so the same instant written in another form, such as with a final Z, is still
// written out.
const char* const kEpochTime = "1970-01-01T00:00:00-00:00";

// Stored texts with the five XML entity references, so that a message
// holding markup characters cannot break the document that carries it.
// Bytes that no XML document can carry (control characters, broken UTF-8,
// as in a failure text that quotes raw input) become U+FFFD, one per byte.
void appendXmlText(std::string& escaped, const std::string& text)
{
    appendXmlCarriedAndEscaped(escaped, text);
}

std::string xmlText(const std::string& text)
{
    std::string escaped;
    // Only a lower bound: a reference is longer than the character it replaces. The 3 characters
    // of a<b become the 6 of a&lt;b, and the string then grows by itself.
    escaped.reserve(text.size());
    appendXmlText(escaped, text);
    return escaped;
}

// The value is copied as it stands, so the caller must pass text that is already escaped or a
// constant without quotes and markup. Stored texts go through textAttribute instead. The leading
// blank separates the attribute from whatever the tag holds so far.
void attribute(std::string& out, const char* name, const std::string& value)
{
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
}

void textAttribute(std::string& out, const char* name, const std::string& text)
{
    attribute(out, name, xmlText(text));
}

void textAttributeIfSet(std::string& out, const char* name, const std::string& text)
{
    // An empty text and an absent one therefore look the same in the document.
    if (!text.empty()) textAttribute(out, name, text);
}

void countAttribute(std::string& out, const char* name, int count)
{
    // Room for every 32-bit int: the longest, -2147483648, takes 11 characters, so to_chars cannot
    // run out of space and its error code is not looked at. It writes no terminating null, which
    // is why the length is taken from the returned end.
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, count).ptr;
    out += ' ';
    out += name;
    out += "=\"";
    out.append(digits, static_cast<std::size_t>(end - digits));
    out += '"';
}

// The content is not escaped here, since it may be a formatted number; callers with stored text
// pass it through xmlText first. No line break is put inside the element, because it would become
// part of the content.
void element(std::string& out, const char* name, const std::string& content)
{
    out += '<';
    out += name;
    out += '>';
    out += content;
    out += "</";
    out += name;
    out += ">\n";
}

void textElementIfSet(std::string& out, const char* name, const std::string& text)
{
    if (!text.empty()) element(out, name, xmlText(text));
}

// A section element around its written children; nothing when there are none.
void section(std::string& out, const char* name, const std::string& children)
{
    // The test is on the written text, not on the fields behind it. A child that is written even
    // when its own fields are empty, such as generalStatus, is enough to keep the section.
    if (children.empty()) return;
    out += '<';
    out += name;
    out += ">\n";
    out += children;
    out += "</";
    out += name;
    out += ">\n";
}

// Entries present among the first count positions of a list.
template <class T>
int presentCount(T* const* array, int count)
{
    // A negative count has to stop here, because it would put the end of the range before its
    // start. For the entries a, null, b and a count of 3 the result is 2.
    if (!array || count <= 0) return 0;
    return static_cast<int>(std::count_if(array, array + count, [](T* e) { return e != nullptr; }));
}

template <class T, class Write>
void forEachPresent(T* const* array, int count, Write write)
{
    // Visits the same positions as presentCount and in array order, so a count taken with the same
    // arguments equals the number of calls to write. A count of zero or less makes no call.
    if (!array) return;
    for (int i = 0; i < count; ++i)
        if (array[i]) write(array[i]);
}

void writeHeader(std::string& out, const GeneralFileHeader* header)
{
    if (!header) return;
    // The texts are cleaned in a local copy because writeGeneralFileHeader takes a whole header
    // object; the caller's header stays as it was.
    GeneralFileHeader carriable;
    carriable.setHeader(xmlCarriableText(header->name), xmlCarriableText(header->source),
                        xmlCarriableText(header->description), xmlCarriableText(header->fileCreator),
                        xmlCarriableText(header->licence));
    const std::string children = writeGeneralFileHeader(&carriable, true);
    if (children.empty()) return;
    out += "<resultHeader>\n";
    out += children;
    out += "</resultHeader>\n";
}

void writeOtherResults(std::string& out, const OtherResults* others)
{
    if (!others) return;
    // The count is needed before anything is written: it goes into the opening tag, and a list
    // whose positions are all null must leave no element at all.
    const int n = presentCount(others->other, others->numberOfOtherResults);
    if (n == 0) return;
    out += "<otherResults";
    countAttribute(out, "numberOfOtherResults", n);
    out += ">\n";
    forEachPresent(others->other, others->numberOfOtherResults, [&](const OtherResult* other) {
        out += "<other";
        textAttributeIfSet(out, "name", other->name);
        textAttributeIfSet(out, "value", other->value);
        textAttributeIfSet(out, "description", other->description);
        out += " />\n";
    });
    out += "</otherResults>\n";
}

// Substatuses of the general and the solution status: `label` names the
// substatus's first text (name or type).
template <class Substatus>
void writeSubstatuses(std::string& out, Substatus* const* substatus, int count,
                      const char* label, std::string Substatus::*first)
{
    forEachPresent(substatus, count, [&](const Substatus* s) {
        out += "<substatus";
        // The member pointer selects the field at the call: writeGeneral passes
        // GeneralSubstatus::name with the label "name", writeSolution passes
        // OptimizationSolutionSubstatus::type with the label "type". Label and member must be
        // changed together.
        textAttributeIfSet(out, label, s->*first);
        textAttributeIfSet(out, "description", s->description);
        out += "/>\n";
    });
}

void writeGeneral(std::string& out, const GeneralResult* general)
{
    if (!general) return;
    std::string children;
    // A status object is written even when its texts are empty and it has no substatus, so its
    // presence alone keeps the general section in the document.
    if (const GeneralStatus* status = general->generalStatus) {
        const int n = presentCount(status->substatus, status->numberOfSubstatuses);
        children += "<generalStatus";
        textAttributeIfSet(children, "type", status->type);
        textAttributeIfSet(children, "description", status->description);
        // Left out at zero, unlike the counts of timingInformation and the value lists, which are
        // written as 0.
        if (n > 0) countAttribute(children, "numberOfSubstatuses", n);
        children += ">\n";
        writeSubstatuses(children, status->substatus, status->numberOfSubstatuses, "name",
                         &GeneralSubstatus::name);
        children += "</generalStatus>\n";
    }
    textElementIfSet(children, "message", general->message);
    textElementIfSet(children, "serviceURI", general->serviceURI);
    textElementIfSet(children, "serviceName", general->serviceName);
    textElementIfSet(children, "instanceName", general->instanceName);
    textElementIfSet(children, "jobID", general->jobID);
    textElementIfSet(children, "solverInvoked", general->solverInvoked);
    textElementIfSet(children, "timeStamp", general->timeStamp);
    writeOtherResults(children, general->otherResults);
    section(out, "general", children);
}

// StorageCapacity and CPUSpeed.
template <class Measure>
void writeMeasure(std::string& out, const char* name, const Measure* measure)
{
    // Only a null pointer leaves the measure out. A value of 0 is written like any other, so it is
    // not mistaken for a missing measurement.
    if (!measure) return;
    out += '<';
    out += name;
    textAttributeIfSet(out, "unit", measure->unit);
    textAttributeIfSet(out, "description", measure->description);
    out += '>';
    out += ky_dtoa_format(measure->value);
    out += "</";
    out += name;
    out += ">\n";
}

// Laid out like writeMeasure, but without a unit attribute and with the value formatted by
// std::to_string.
void writeCPUNumber(std::string& out, const char* name, const CPUNumber* number)
{
    if (!number) return;
    out += '<';
    out += name;
    textAttributeIfSet(out, "description", number->description);
    out += '>';
    out += std::to_string(number->value);
    out += "</";
    out += name;
    out += ">\n";
}

void writeSystem(std::string& out, const SystemResult* system)
{
    if (!system) return;
    std::string children;
    textElementIfSet(children, "systemInformation", system->systemInformation);
    writeMeasure(children, "availableDiskSpace", system->availableDiskSpace);
    writeMeasure(children, "availableMemory", system->availableMemory);
    writeMeasure(children, "availableCPUSpeed", system->availableCPUSpeed);
    writeCPUNumber(children, "availableCPUNumber", system->availableCPUNumber);
    writeOtherResults(children, system->otherResults);
    section(out, "system", children);
}

// A text left out when it is empty or holds its default.
void textElementIfNot(std::string& out, const char* name, const std::string& text,
                      const char* defaultText)
{
    // Both the default and the empty text give no element. For the job status, "finished" and ""
    // write nothing while "waiting" is written, so a reader of the document has to assume the
    // default when the element is missing.
    if (text != defaultText) textElementIfSet(out, name, text);
}

void countElementIfSet(std::string& out, const char* name, int count)
{
    // A negative count means not set. For example, -1 writes nothing, but 0 is a real count and is
    // written as 0.
    if (count >= 0) element(out, name, std::to_string(count));
}

void writeService(std::string& out, const ServiceResult* service)
{
    if (!service) return;
    std::string children;
    textElementIfNot(children, "currentState", service->currentState, "unknown");
    countElementIfSet(children, "currentJobCount", service->currentJobCount);
    countElementIfSet(children, "totalJobsSoFar", service->totalJobsSoFar);
    textElementIfNot(children, "timeServiceStarted", service->timeServiceStarted, kEpochTime);
    // Exactly -1.0 marks a utilization that was not set. The comparison is not a range test: other
    // negative values and NaN are written.
    if (service->serviceUtilization != -1.0)
        element(children, "serviceUtilization", ky_dtoa_format(service->serviceUtilization));
    writeOtherResults(children, service->otherResults);
    section(out, "service", children);
}

// Time attributes are each followed by a blank, so the tag reads "<time >"
// when all four texts are empty.
void timeAttribute(std::string& out, const char* name, const std::string& text)
{
    // Differs from textAttribute in where the blank goes: the caller has already written one after
    // the tag name, so here it follows the attribute.
    if (text.empty()) return;
    out += name;
    out += "=\"";
    out += xmlText(text);
    out += "\" ";
}

void writeTimingInformation(std::string& out, const TimingInformation* timing)
{
    if (!timing) return;
    out += "<timingInformation";
    // Written even when the count is 0, so a timing object without entries still yields an element
    // and keeps the job section.
    countAttribute(out, "numberOfTimes", presentCount(timing->time, timing->numberOfTimes));
    out += ">\n";
    forEachPresent(timing->time, timing->numberOfTimes, [&](const TimeMeasurement* time) {
        out += "<time ";
        timeAttribute(out, "type", time->type);
        timeAttribute(out, "unit", time->unit);
        timeAttribute(out, "category", time->category);
        timeAttribute(out, "description", time->description);
        out += ">\n";
        out += ky_dtoa_format(time->value);
        out += "</time>\n";
    });
    out += "</timingInformation>\n";
}

void writeJob(std::string& out, const JobResult* job)
{
    if (!job) return;
    std::string children;
    // A job that has this status, only unset times and no other parts adds no child, and section
    // then drops the whole job element.
    textElementIfNot(children, "status", job->status, "finished");
    textElementIfNot(children, "submitTime", job->submitTime, kEpochTime);
    textElementIfNot(children, "scheduledStartTime", job->scheduledStartTime, kEpochTime);
    textElementIfNot(children, "actualStartTime", job->actualStartTime, kEpochTime);
    textElementIfNot(children, "endTime", job->endTime, kEpochTime);
    writeTimingInformation(children, job->timingInformation);
    writeMeasure(children, "usedDiskSpace", job->usedDiskSpace);
    writeMeasure(children, "usedMemory", job->usedMemory);
    writeMeasure(children, "usedCPUSpeed", job->usedCPUSpeed);
    writeCPUNumber(children, "usedCPUNumber", job->usedCPUNumber);
    writeOtherResults(children, job->otherResults);
    section(out, "job", children);
}

// The `<entryName idx="i">value</entryName>` lines of one list. The fixed
// parts are made once per list, and a line with a number goes to the text
// in one piece: a result holds one line per variable and row.
class IndexedLines {
public:
    // The buffer is sized once for the longest numeric line. For the entry name var, the opening
    // part takes 10 characters and the closing part 7 with its line break, to which the room for
    // the index and for the number is added. The string passed in must outlive this object, which
    // keeps a reference to it.
    IndexedLines(std::string& out, const char* entryName)
        : out(out), open(std::string("<") + entryName + " idx=\""), close(std::string("</") + entryName + ">\n"),
          line(open.size() + kIdxRoom + kDtoaFormatRoom + close.size())
    {
    }

    void write(int idx, double value)
    {
        // Nothing checks the space here: the number must fit in kDtoaFormatRoom, or the closing
        // part would be copied past the end of the buffer.
        char* end = ky_dtoa_format_to(head(idx), value);
        end = std::copy(close.begin(), close.end(), end);
        out.append(line.data(), static_cast<std::size_t>(end - line.data()));
    }

    void write(int idx, const std::string& text)
    {
        // A text has no upper length, so only the part before it is built in the buffer; the text
        // and the closing part go straight to the output.
        out.append(line.data(), static_cast<std::size_t>(head(idx) - line.data()));
        appendXmlText(out, text);
        out += close;
    }

private:
    // A 32-bit int needs at most 11 characters with its sign, and the two that follow make 13,
    // which leaves some to spare.
    static constexpr int kIdxRoom = 16;   // the digits of an int and '">'

    char* head(int idx)
    {
        // Each line is built again from the start of the buffer. The returned pointer is where the
        // value goes, and it is good only until the next call, which overwrites the same
        // characters.
        char* end = std::copy(open.begin(), open.end(), line.data());
        end = std::to_chars(end, end + kIdxRoom, idx).ptr;
        *end++ = '"';
        *end++ = '>';
        return end;
    }

    std::string& out;
    // Members are initialised in the order declared here, and the size of the buffer is computed
    // from the two fixed parts, so both must stay above it.
    const std::string open;
    const std::string close;
    std::vector<char> line;
};

// `<name countName="n">` with one `<entryName idx="i">value</entryName>` per
// present entry.
template <class Entry>
void writeValueList(std::string& out, const char* name, const char* countName,
                    const char* entryName, Entry* const* entries, int count, int capacity)
{
    // Bounds the loop by the capacity as well as by the stated count. With a count of 5 and a
    // capacity of 3, positions 0 to 2 are looked at, and if one of them is null the count
    // attribute says 2.
    const int positions = std::min(count, capacity);
    out += '<';
    out += name;
    countAttribute(out, countName, presentCount(entries, positions));
    out += ">\n";
    IndexedLines lines(out, entryName);
    // The type of the entry's value picks the overload of write: numbers are formatted in the
    // buffer, texts are escaped. The index written is the entry's own idx, not its position in the
    // array, so skipped entries do not shift the others.
    forEachPresent(entries, positions, [&](const Entry* entry) { lines.write(entry->idx, entry->value); });
    out += "</";
    out += name;
    out += ">\n";
}

void writeBasis(std::string& out, const BasisStatus* basis, bool addWhiteSpace, bool writeBase64)
{
    // The enclosing element is written here and its content comes from writeBasisStatus, which
    // gets the two settings unchanged.
    if (!basis) return;
    out += "<basisStatus>\n";
    out += writeBasisStatus(basis, addWhiteSpace, writeBase64);
    out += "</basisStatus>\n";
}

void writeEnumeration(std::string& out, const OtherOptionEnumeration* enumeration,
                      bool addWhiteSpace, bool writeBase64)
{
    OtherOptionEnumeration carriable;
    // The copy borrows the caller's el array so that only the two texts need copying. Ownership is
    // switched off before the pointer is taken over, since the array still belongs to the original
    // when the copy goes out of scope.
    carriable.ownsArrays = false;
    carriable.numberOfEl = enumeration->numberOfEl;
    carriable.el = enumeration->el;
    carriable.value = xmlCarriableText(enumeration->value);
    carriable.description = xmlCarriableText(enumeration->description);
    out += writeOtherOptionEnumeration(&carriable, addWhiteSpace, writeBase64);
}

// Carries the writer's two settings down to writeBasis and writeEnumeration. Both fields are bool
// and writeKyrL fills them by position, so reordering them would swap the settings without a
// compile error.
struct Flags {
    bool addWhiteSpace;
    bool writeBase64;
};

// One other result over variables, objectives or constraints: its entries
// when it has any, else its enumerations.
template <class Other, class Entry>
void writeOther(std::string& out, const Other* other, const char* countName, const char* entryName,
                Entry* const* entries, int count, int capacity, bool nameAlways, Flags flags)
{
    // The count attribute and the loop below must use the same bounded number of positions, here
    // and for the enumerations, or the attribute could disagree with the content.
    const int positions = std::min(count, capacity);
    const int entryCount = presentCount(entries, positions);
    const int enumerationPositions =
        std::min(other->numberOfEnumerations, other->enumerationCapacity);
    const int enumerationCount = presentCount(other->enumeration, enumerationPositions);
    // At most one count attribute is written, and it tells a reader which kind of content follows.
    // With 2 entries and 3 enumerations the entries win: the count says 2 and the enumerations are
    // left out. With neither, the element has no count and no content.
    out += "<other";
    if (entryCount > 0)
        countAttribute(out, countName, entryCount);
    else if (enumerationCount > 0)
        countAttribute(out, "numberOfEnumerations", enumerationCount);
    // Variables and constraints pass true, so an empty name still appears as an empty attribute.
    // Objectives pass false, and an empty name is left out.
    if (nameAlways)
        textAttribute(out, "name", other->name);
    else
        textAttributeIfSet(out, "name", other->name);
    textAttributeIfSet(out, "value", other->value);
    textAttributeIfSet(out, "description", other->description);
    out += ">\n";
    if (entryCount > 0) {
        IndexedLines lines(out, entryName);
        forEachPresent(entries, positions, [&](const Entry* entry) { lines.write(entry->idx, entry->value); });
    } else {
        forEachPresent(other->enumeration, enumerationPositions,
                       [&](const OtherOptionEnumeration* enumeration) {
                           writeEnumeration(out, enumeration, flags.addWhiteSpace,
                                            flags.writeBase64);
                       });
    }
    out += "</other>\n";
}

// "<name " then the count attribute of the other results when there are any.
template <class Other>
void openSolutionPart(std::string& out, const char* name, const char* countName,
                      Other* const* others, int count)
{
    // The count has to be known before the tag is closed. The blank after the name is written in
    // either case, so without other results the tag ends in a blank before its bracket.
    const int n = presentCount(others, count);
    out += '<';
    out += name;
    out += ' ';
    if (n > 0) {
        out += countName;
        out += "=\"";
        out += std::to_string(n);
        out += '"';
    }
    out += ">\n";
}

void writeVariables(std::string& out, const VariableSolution* variables, Flags flags)
{
    // Only a null pointer suppresses the element. A solution part whose values, basis and other
    // results are all missing is still written, with nothing inside.
    if (!variables) return;
    const int others = variables->numberOfOtherVariableResults;
    openSolutionPart(out, "variables", "numberOfOtherVariableResults", variables->other, others);
    if (const VariableValues* v = variables->values)
        writeValueList(out, "values", "numberOfVar", "var", v->var, v->numberOfVar,
                       v->varCapacity);
    if (const VariableValuesString* v = variables->valuesString)
        writeValueList(out, "valuesString", "numberOfVar", "var", v->var, v->numberOfVar,
                       v->varCapacity);
    writeBasis(out, variables->basisStatus, flags.addWhiteSpace, flags.writeBase64);
    forEachPresent(variables->other, others, [&](const OtherVariableResult* o) {
        writeOther(out, o, "numberOfVar", "var", o->var, o->numberOfVar, o->varCapacity, true,
                   flags);
    });
    out += "</variables>\n";
}

void writeObjectives(std::string& out, const ObjectiveSolution* objectives, Flags flags)
{
    if (!objectives) return;
    const int others = objectives->numberOfOtherObjectiveResults;
    openSolutionPart(out, "objectives", "numberOfOtherObjectiveResults", objectives->other,
                     others);
    if (const ObjectiveValues* v = objectives->values)
        writeValueList(out, "values", "numberOfObj", "obj", v->obj, v->numberOfObj,
                       v->objCapacity);
    writeBasis(out, objectives->basisStatus, flags.addWhiteSpace, flags.writeBase64);
    forEachPresent(objectives->other, others, [&](const OtherObjectiveResult* o) {
        writeOther(out, o, "numberOfObj", "obj", o->obj, o->numberOfObj, o->objCapacity, false,
                   flags);
    });
    out += "</objectives>\n";
}

void writeConstraints(std::string& out, const ConstraintSolution* constraints, Flags flags)
{
    if (!constraints) return;
    const int others = constraints->numberOfOtherConstraintResults;
    openSolutionPart(out, "constraints", "numberOfOtherConstraintResults", constraints->other,
                     others);
    if (const ConstraintValues* v = constraints->values)
        writeValueList(out, "values", "numberOfCon", "con", v->con, v->numberOfCon,
                       v->conCapacity);
    // Dual values use the same entry name and count attribute as the values above, so only the
    // list's own name tells the two apart.
    if (const DualVariableValues* v = constraints->dualValues)
        writeValueList(out, "dualValues", "numberOfCon", "con", v->con, v->numberOfCon,
                       v->conCapacity);
    writeBasis(out, constraints->basisStatus, flags.addWhiteSpace, flags.writeBase64);
    forEachPresent(constraints->other, others, [&](const OtherConstraintResult* o) {
        writeOther(out, o, "numberOfCon", "con", o->con, o->numberOfCon, o->conCapacity, true,
                   flags);
    });
    out += "</constraints>\n";
}

// An OtherSolutionResult or SolverOutput with its items.
template <class Holder>
void writeItems(std::string& out, const char* name, const Holder* holder)
{
    // A missing array counts as no items whatever the stated number is, and a negative number
    // counts as 0. Items are not tested for presence one by one: an empty text still gets its
    // element, which keeps the count right.
    const int items = holder->item ? std::max(holder->numberOfItems, 0) : 0;
    out += '<';
    out += name;
    textAttribute(out, "name", holder->name);
    countAttribute(out, "numberOfItems", items);
    textAttributeIfSet(out, "category", holder->category);
    textAttributeIfSet(out, "description", holder->description);
    out += ">\n";
    for (int i = 0; i < items; ++i) element(out, "item", xmlText(holder->item[i]));
    out += "</";
    out += name;
    out += ">\n";
}

// A list of item holders: `<name countName="n">` and one element per holder.
template <class Holder>
void writeItemList(std::string& out, const char* name, const char* countName,
                   const char* holderName, Holder* const* holders, int count)
{
    out += '<';
    out += name;
    // The list element is written with a count of 0 when it has no holders; the callers leave it
    // out only when the list object itself is null.
    countAttribute(out, countName, presentCount(holders, count));
    out += ">\n";
    forEachPresent(holders, count, [&](const Holder* h) { writeItems(out, holderName, h); });
    out += "</";
    out += name;
    out += ">\n";
}

void writeSolution(std::string& out, const OptimizationSolution* solution, Flags flags)
{
    out += "<solution";
    // Written for every solution, whatever its value, whereas weightedObjectives below appears
    // only when it is true, so its absence means false.
    countAttribute(out, "targetObjectiveIdx", solution->targetObjectiveIdx);
    if (solution->weightedObjectives) attribute(out, "weightedObjectives", "true");
    out += ">\n";
    if (const OptimizationSolutionStatus* status = solution->status) {
        const int n = presentCount(status->substatus, status->numberOfSubstatuses);
        out += "<status";
        if (n > 0) countAttribute(out, "numberOfSubstatuses", n);
        textAttributeIfSet(out, "type", status->type);
        textAttributeIfSet(out, "description", status->description);
        out += ">\n";
        writeSubstatuses(out, status->substatus, status->numberOfSubstatuses, "type",
                         &OptimizationSolutionSubstatus::type);
        out += "</status>\n";
    }
    textElementIfSet(out, "message", solution->message);
    writeVariables(out, solution->variables, flags);
    writeObjectives(out, solution->objectives, flags);
    writeConstraints(out, solution->constraints, flags);
    if (const OtherSolutionResults* results = solution->otherSolutionResults)
        writeItemList(out, "otherSolutionResults", "numberOfOtherSolutionResults",
                      "otherSolutionResult", results->otherSolutionResult,
                      results->numberOfOtherSolutionResults);
    out += "</solution>\n";
}

void writeOptimization(std::string& out, const OptimizationResult* optimization, Flags flags)
{
    if (!optimization) return;
    out += "<optimization";
    // This count is taken from the entries present. The three that follow are numbers stored in
    // the result: they are written as they are, without comparing them with the solutions, and a
    // negative one counts as not set and is left out.
    countAttribute(out, "numberOfSolutions",
                   presentCount(optimization->solution, optimization->numberOfSolutions));
    if (optimization->numberOfVariables >= 0)
        countAttribute(out, "numberOfVariables", optimization->numberOfVariables);
    if (optimization->numberOfConstraints >= 0)
        countAttribute(out, "numberOfConstraints", optimization->numberOfConstraints);
    if (optimization->numberOfObjectives >= 0)
        countAttribute(out, "numberOfObjectives", optimization->numberOfObjectives);
    out += ">\n";
    forEachPresent(optimization->solution, optimization->numberOfSolutions,
                   [&](const OptimizationSolution* s) { writeSolution(out, s, flags); });
    if (const OtherSolverOutput* outputs = optimization->otherSolverOutput)
        writeItemList(out, "otherSolverOutput", "numberOfSolverOutputs", "solverOutput",
                      outputs->solverOutput, outputs->numberOfSolverOutputs);
    out += "</optimization>\n";
}

}  // namespace

KyrLWriter::KyrLWriter() : m_result(nullptr), writeBase64(false), addWhiteSpace(false) {}

// There is nothing to release, as m_result only points to the caller's result.
KyrLWriter::~KyrLWriter() = default;

std::string KyrLWriter::writeKyrL(KyResult* result)
{
    m_result = result;
    if (!result) return std::string();
    std::string out;
    // XML allows nothing before this declaration, not even a blank, so it must stay the first text
    // appended. isResultDocument also looks for it when it decides whether a text is already a
    // document.
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    out += "<?xml-stylesheet type=\"text/xsl\" href=\"";
    out += kyStylesheetBase;
    out += "KyrL.xslt\"?>\n";
    out += "<kyrl";
    attribute(out, "xmlns", kyNamespaceURI);
    out += "  ";
    attribute(out, "xmlns:xsi", kyXsiNamespace);
    // The attribute holds a pair, the namespace and the place of its schema, separated by a blank.
    attribute(out, "xsi:schemaLocation",
              std::string(kyNamespaceURI) + " " + kySchemaBase + "2.0/KyrL.xsd");
    out += " >\n";
    const Flags flags{addWhiteSpace, writeBase64};
    // Each of these functions returns without writing when its part is null, so no tests are
    // needed here. The order of the calls is the order of the parts in the document, and a result
    // without any part still gives a complete root element.
    writeHeader(out, result->resultHeader);
    writeGeneral(out, result->general);
    writeSystem(out, result->system);
    writeService(out, result->service);
    writeJob(out, result->job);
    writeOptimization(out, result->optimization, flags);
    out += "</kyrl>\n";
    return out;
}
