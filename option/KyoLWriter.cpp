/*
 * Builds KyoL text by joining strings: small helpers make attributes and elements, list helpers
 * repeat them, and one function per section puts them in a fixed order. writeKyoL writes the
 * prologue, which opens the root element, then asks each section function for its text and closes
 * the root. A section function answers a null section with the empty text, so absent parts leave
 * no trace. The two formatting flags travel by value to the functions that write basis statuses
 * and enumerations. Counts in the document must match its arrays, since the loops run up to them.
 */
#include "option/KyoLWriter.h"

#include "foundation/KyGeneral.h"
#include "foundation/KygLWriter.h"
#include "foundation/Kydtoa.h"
#include "foundation/KyXmlText.h"
#include "option/KyOption.h"

namespace {

// Carries the writer's two switches to the free functions here, which have no access to the
// KyoLWriter object.
struct Flags {
    bool addWhiteSpace;
    bool writeBase64;
};

// Texts and attribute values are written with their markup characters as
// references.
std::string attribute(const char* name, const std::string& value)
{
    // The leading blank is part of the result, so attributes can be joined to an element name or
    // to each other without separators.
    return std::string(" ") + name + "=\"" + xmlEscaped(value, XmlEscapes::attribute) + "\"";
}

// The int and double forms end in the string form above. A literal such as "second" also lands
// there, because a character pointer converts to neither int nor double.
std::string attribute(const char* name, int value) { return attribute(name, std::to_string(value)); }

std::string attribute(const char* name, double value) { return attribute(name, ky_dtoa_format(value)); }

std::string attributeIfAny(const char* name, const std::string& value)
{
    // An empty text is taken as not given. Callers use attribute instead where the attribute has
    // to appear even when empty, as for the name of an other option.
    return value.empty() ? std::string() : attribute(name, value);
}

std::string startTag(const char* name, const std::string& attributes = std::string())
{
    // The line break after the tag is harmless only for elements that hold child elements;
    // textElement builds its own start tag so that no line break enters the text.
    return std::string("<") + name + attributes + ">\n";
}

std::string endTag(const char* name) { return std::string("</") + name + ">\n"; }

std::string emptyElement(const char* name, const std::string& attributes)
{
    return std::string("<") + name + attributes + "/>\n";
}

std::string textElement(const char* name, const std::string& text, const std::string& attributes = std::string())
{
    // The attributes are expected to be escaped already, as attribute does; only the text is
    // escaped here.
    return std::string("<") + name + attributes + ">" + xmlEscaped(text, XmlEscapes::text) + "</" + name + ">\n";
}

std::string textElementIfAny(const char* name, const std::string& text)
{
    return text.empty() ? std::string() : textElement(name, text);
}

// ------------------------------------------------------------ shared parts

// A counted list of empty entry elements; attributesOf gives the attributes
// of one entry.
template <class Entry, class Attributes>
std::string entryList(const char* name, const char* countName, const char* entryName, int count,
                      Entry* const* entries, Attributes attributesOf, const char* entryEnd = "/>\n")
{
    // The count attribute and the loop use the same number, so the list always announces as many
    // entries as it writes. A count of 0 still gives a start and an end tag with the count 0
    // between them and no entries.
    std::string out = startTag(name, attribute(countName, count));
    // attributesOf receives the entry pointer and reads through it, so the first count pointers
    // must not be null. entryEnd closes each entry and is replaced only for initial objective
    // values.
    for (int i = 0; i < count; ++i) out += std::string("<") + entryName + attributesOf(entries[i]) + entryEnd;
    return out + endTag(name);
}

std::string otherOptions(const OtherOptions* list)
{
    // A null list leaves the element out, while a list object with no entries is written with the
    // count 0.
    if (!list) return std::string();
    return entryList("otherOptions", "numberOfOtherOptions", "other", list->numberOfOtherOptions, list->other,
                     [](const OtherOption* other) {
                         return attribute("name", other->name) + attributeIfAny("value", other->value)
                                + attributeIfAny("description", other->description);
                     });
}

std::string initialBasisStatus(const BasisStatus* status, Flags flags)
{
    // Shared by variables, objectives and constraints, which hold the same kind of status object.
    if (!status) return std::string();
    return startTag("initialBasisStatus") + writeBasisStatus(status, flags.addWhiteSpace, flags.writeBase64)
           + endTag("initialBasisStatus");
}

// -------------------------------------------------------- header, general

std::string optionHeader(const GeneralFileHeader* header)
{
    if (!header) return std::string();
    return startTag("optionHeader") + writeGeneralFileHeader(header, true) + endTag("optionHeader");
}

std::string generalSection(const GeneralOption* g)
{
    if (!g) return std::string();
    std::string out = startTag("general");
    // The order of the lines below is the order of the elements in the text, so moving a line
    // changes the output. Empty texts are skipped one by one.
    out += textElementIfAny("serviceURI", g->serviceURI);
    out += textElementIfAny("serviceName", g->serviceName);
    out += textElementIfAny("instanceName", g->instanceName);
    // The location is tested as an object, not by its text: a location with an empty value still
    // gives an element.
    if (g->instanceLocation)
        out += textElement("instanceLocation", g->instanceLocation->value,
                           attributeIfAny("locationType", g->instanceLocation->locationType));
    out += textElementIfAny("jobID", g->jobID);
    out += textElementIfAny("solverToInvoke", g->solverToInvoke);
    out += textElementIfAny("license", g->license);
    out += textElementIfAny("userName", g->userName);
    out += textElementIfAny("password", g->password);
    if (g->contact)
        out += textElement("contact", g->contact->value, attributeIfAny("transportType", g->contact->transportType));
    out += otherOptions(g->otherOptions);
    return out + endTag("general");
}

// ---------------------------------------------------------- system, service

// A measure's unit is left out when it holds its default.
std::string measure(const char* name, const std::string& unit, const char* defaultUnit,
                    const std::string& description, double value)
{
    // With the default "byte", a unit of "byte" gives no attribute and "gigabyte" gives one. An
    // empty unit differs from the default, so it is written as an empty attribute.
    const std::string unitAttribute = unit == defaultUnit ? std::string() : attribute("unit", unit);
    return textElement(name, ky_dtoa_format(value), unitAttribute + attributeIfAny("description", description));
}

std::string systemSection(const SystemOption* s)
{
    if (!s) return std::string();
    std::string out = startTag("system");
    // Each measure is optional by its pointer. Disk space and memory default to bytes and CPU
    // speed to hertz, and these literals decide which units are dropped.
    if (s->minDiskSpace)
        out += measure("minDiskSpace", s->minDiskSpace->unit, "byte", s->minDiskSpace->description,
                       s->minDiskSpace->value);
    if (s->minMemorySize)
        out += measure("minMemorySize", s->minMemorySize->unit, "byte", s->minMemorySize->description,
                       s->minMemorySize->value);
    if (s->minCPUSpeed)
        out += measure("minCPUSpeed", s->minCPUSpeed->unit, "hertz", s->minCPUSpeed->description,
                       s->minCPUSpeed->value);
    // A CPU number has no unit, so it is written directly as a text element and its integer goes
    // through std::to_string.
    if (s->minCPUNumber)
        out += textElement("minCPUNumber", std::to_string(s->minCPUNumber->value),
                           attributeIfAny("description", s->minCPUNumber->description));
    out += otherOptions(s->otherOptions);
    return out + endTag("system");
}

std::string serviceSection(const ServiceOption* s)
{
    if (!s) return std::string();
    // A service section that exists but holds nothing still gives its two tags.
    return startTag("service") + textElementIfAny("type", s->type) + otherOptions(s->otherOptions)
           + endTag("service");
}

// -------------------------------------------------------------------- job

std::string textList(const char* name, const char* countName, const char* entryName, int count,
                     const std::string* entries)
{
    // The counterpart of entryList for plain strings: the array holds the texts themselves and not
    // pointers, and each becomes an element with content.
    std::string out = startTag(name, attribute(countName, count));
    for (int i = 0; i < count; ++i) out += textElement(entryName, entries[i]);
    return out + endTag(name);
}

std::string paths(const char* name, const DirectoriesAndFiles* list)
{
    if (!list) return std::string();
    // The path lists for required items, items to make and items to delete share this form and
    // differ only in the element name.
    return textList(name, "numberOfPaths", "path", list->numberOfPaths, list->path);
}

std::string pathPairs(const char* name, const PathPairs* list)
{
    if (!list) return std::string();
    return entryList(name, "numberOfPathPairs", "pathPair", list->numberOfPathPairs, list->pathPair,
                     [](const PathPair* pair) {
                         // from and to are written even when empty. makeCopy appears only when it
                         // is true, so a pair without the attribute stands for false.
                         return attribute("from", pair->from) + attribute("to", pair->to)
                                + (pair->makeCopy ? attribute("makeCopy", "true") : std::string());
                     });
}

// Takes a pointer to a non-const section, unlike the other section functions, because the maxTime
// unit may be filled in below.
std::string jobSection(JobOption* j)
{
    if (!j) return std::string();
    std::string out = startTag("job");
    if (j->maxTime) {
        // The default is stored in the document and not just in the text, so a caller sees
        // "second" there after writing.
        if (j->maxTime->unit.empty()) j->maxTime->unit = "second";
        // The unit is written here even when it is the default, whereas measure leaves a default
        // unit out.
        out += textElement("maxTime", ky_dtoa_format(j->maxTime->value), attribute("unit", j->maxTime->unit));
    }
    out += textElementIfAny("requestedStartTime", j->requestedStartTime);
    if (j->dependencies)
        out += textList("dependencies", "numberOfJobIDs", "jobID", j->dependencies->numberOfJobIDs,
                        j->dependencies->jobID);
    // The eight path lists keep this order in the text: required items, items to make, input
    // moves, output moves, then deletions. For output moves the files come before the directories,
    // the reverse of the input moves.
    out += paths("requiredDirectories", j->requiredDirectories);
    out += paths("requiredFiles", j->requiredFiles);
    out += paths("directoriesToMake", j->directoriesToMake);
    out += paths("filesToMake", j->filesToMake);
    out += pathPairs("inputDirectoriesToMove", j->inputDirectoriesToMove);
    out += pathPairs("inputFilesToMove", j->inputFilesToMove);
    out += pathPairs("outputFilesToMove", j->outputFilesToMove);
    out += pathPairs("outputDirectoriesToMove", j->outputDirectoriesToMove);
    out += paths("filesToDelete", j->filesToDelete);
    out += paths("directoriesToDelete", j->directoriesToDelete);
    if (j->processesToKill)
        out += textList("processesToKill", "numberOfProcesses", "process", j->processesToKill->numberOfProcesses,
                        j->processesToKill->process);
    out += otherOptions(j->otherOptions);
    return out + endTag("job");
}

// ----------------------------------------------------------- optimization

// An <other> of variables, objectives or constraints with its entries
// (var, obj or con) and enumerations.
template <class Other, class Entry>
std::string otherEntryBlock(const Other* other, const char* countName, const char* entryName, int count,
                            Entry* const* entries, Flags flags)
{
    // Both counts are written as attributes ahead of the entries, and the optional texts follow
    // only when they hold something.
    std::string out = startTag(
        "other", attribute("name", other->name) + attribute(countName, count)
                     + attribute("numberOfEnumerations", other->numberOfEnumerations)
                     + attributeIfAny("value", other->value) + attributeIfAny("solver", other->solver)
                     + attributeIfAny("category", other->category) + attributeIfAny("type", other->type)
                     + attributeIfAny("description", other->description));
    // Entry is deduced from the array, so the same loop serves var, obj and con entries; each type
    // needs idx, value, lbValue and ubValue members.
    for (int i = 0; i < count; ++i) {
        const Entry* entry = entries[i];
        out += emptyElement(entryName, attribute("idx", entry->idx) + attributeIfAny("value", entry->value)
                                           + attributeIfAny("lbValue", entry->lbValue)
                                           + attributeIfAny("ubValue", entry->ubValue));
    }
    // Enumerations come after all entries, inside the same element, and use the formatting flags.
    for (int k = 0; k < other->numberOfEnumerations; ++k)
        out += writeOtherOptionEnumeration(other->enumeration[k], flags.addWhiteSpace, flags.writeBase64);
    return out + endTag("other");
}

// The idx and value attributes of an entry.
template <class Entry>
std::string indexAndValue(const Entry* entry)
{
    // The type of the value member picks the attribute overload, so numeric values are formatted
    // by ky_dtoa_format and text values are escaped, with no separate code for either.
    return attribute("idx", entry->idx) + attribute("value", entry->value);
}

std::string variables(const VariableOption* v, Flags flags)
{
    // The count of other options is left out when it is 0. The objectives and constraints elements
    // write theirs in that case too.
    std::string out = startTag("variables", v->numberOfOtherVariableOptions > 0
                                                ? attribute("numberOfOtherVariableOptions",
                                                            v->numberOfOtherVariableOptions)
                                                : std::string());
    // Each list is named inside its own condition, so it is visible only where it is known not to
    // be null.
    if (const InitVariableValues* list = v->initialVariableValues)
        out += entryList("initialVariableValues", "numberOfVar", "var", list->numberOfVar, list->var,
                         indexAndValue<InitVarValue>);
    if (const InitVariableValuesString* list = v->initialVariableValuesString)
        out += entryList("initialVariableValuesString", "numberOfVar", "var", list->numberOfVar, list->var,
                         indexAndValue<InitVarValueString>);
    out += initialBasisStatus(v->initialBasisStatus, flags);
    if (const IntegerVariableBranchingWeights* list = v->integerVariableBranchingWeights)
        out += entryList("integerVariableBranchingWeights", "numberOfVar", "var", list->numberOfVar, list->var,
                         indexAndValue<BranchingWeight>);
    // Two levels of counted lists: the outer element counts the sets, and each set counts its own
    // variables and carries a group weight. A set with two variables gives one sos element holding
    // two var entries.
    if (const SOSVariableBranchingWeights* list = v->sosVariableBranchingWeights) {
        out += startTag("sosVariableBranchingWeights", attribute("numberOfSOS", list->numberOfSOS));
        for (int i = 0; i < list->numberOfSOS; ++i) {
            const SOSWeights* sos = list->sos[i];
            out += startTag("sos", attribute("sosIdx", sos->sosIdx) + attribute("numberOfVar", sos->numberOfVar)
                                       + attribute("groupWeight", sos->groupWeight));
            for (int k = 0; k < sos->numberOfVar; ++k) out += emptyElement("var", indexAndValue(sos->var[k]));
            out += endTag("sos");
        }
        out += endTag("sosVariableBranchingWeights");
    }
    // The entry count and array are passed separately because their member names differ between
    // variables, objectives and constraints.
    for (int i = 0; i < v->numberOfOtherVariableOptions; ++i)
        out += otherEntryBlock(v->other[i], "numberOfVar", "var", v->other[i]->numberOfVar, v->other[i]->var, flags);
    return out + endTag("variables");
}

std::string objectives(const ObjectiveOption* o, Flags flags)
{
    std::string out =
        startTag("objectives", attribute("numberOfOtherObjectiveOptions", o->numberOfOtherObjectiveOptions));
    // An initial objective value ends on a line of its own.
    if (const InitObjectiveValues* list = o->initialObjectiveValues)
        out += entryList("initialObjectiveValues", "numberOfObj", "obj", list->numberOfObj, list->obj,
                         indexAndValue<InitObjValue>, "\n/>\n");
    // Bounds have two numbers instead of one value, so indexAndValue does not fit and a lambda
    // supplies the three attributes.
    if (const InitObjectiveBounds* list = o->initialObjectiveBounds)
        out += entryList("initialObjectiveBounds", "numberOfObj", "obj", list->numberOfObj, list->obj,
                         [](const InitObjBound* bound) {
                             return attribute("idx", bound->idx) + attribute("lbValue", bound->lbValue)
                                    + attribute("ubValue", bound->ubValue);
                         });
    out += initialBasisStatus(o->initialBasisStatus, flags);
    for (int i = 0; i < o->numberOfOtherObjectiveOptions; ++i)
        out += otherEntryBlock(o->other[i], "numberOfObj", "obj", o->other[i]->numberOfObj, o->other[i]->obj, flags);
    return out + endTag("objectives");
}

std::string constraints(const ConstraintOption* c, Flags flags)
{
    std::string out =
        startTag("constraints", attribute("numberOfOtherConstraintOptions", c->numberOfOtherConstraintOptions));
    if (const InitConstraintValues* list = c->initialConstraintValues)
        out += entryList("initialConstraintValues", "numberOfCon", "con", list->numberOfCon, list->con,
                         indexAndValue<InitConValue>);
    // Dual values are written as a lower and an upper number for each constraint index.
    if (const InitDualVariableValues* list = c->initialDualValues)
        out += entryList("initialDualValues", "numberOfCon", "con", list->numberOfCon, list->con,
                         [](const InitDualVarValue* dual) {
                             return attribute("idx", dual->idx) + attribute("lbDualValue", dual->lbDualValue)
                                    + attribute("ubDualValue", dual->ubDualValue);
                         });
    out += initialBasisStatus(c->initialBasisStatus, flags);
    for (int i = 0; i < c->numberOfOtherConstraintOptions; ++i)
        out += otherEntryBlock(c->other[i], "numberOfCon", "con", c->other[i]->numberOfCon, c->other[i]->con, flags);
    return out + endTag("constraints");
}

std::string solverOptions(const SolverOptions* list)
{
    std::string out = startTag("solverOptions", attribute("numberOfSolverOptions", list->numberOfSolverOptions));
    for (int i = 0; i < list->numberOfSolverOptions; ++i) {
        const SolverOption* option = list->solverOption[i];
        // The tag is left open here because only the item count, tested next, decides whether the
        // element is closed at once or gets children.
        out += "<solverOption" + attribute("name", option->name) + attributeIfAny("value", option->value)
               + attributeIfAny("solver", option->solver) + attributeIfAny("category", option->category)
               + attributeIfAny("type", option->type) + attributeIfAny("description", option->description);
        // An option without items ends here and shows no numberOfItems attribute; with 2 items the
        // attribute is written, followed by two item elements and the end tag.
        if (option->numberOfItems == 0) {
            out += "/>\n";
            continue;
        }
        out += attribute("numberOfItems", option->numberOfItems) + ">";
        for (int k = 0; k < option->numberOfItems; ++k) out += textElement("item", option->item[k]);
        out += endTag("solverOption");
    }
    return out + endTag("solverOptions");
}

// Each count that is given is followed by one extra blank.
std::string optimizationStartTag(const OptimizationOption* o)
{
    std::string out = "<optimization";
    // A negative count means that none was given, while 0 is a real count and is written. With 3
    // variables, -1 objectives and 0 constraints, the tag shows the first and the last of them.
    if (o->numberOfVariables >= 0) out += attribute("numberOfVariables", o->numberOfVariables) + " ";
    if (o->numberOfObjectives >= 0) out += attribute("numberOfObjectives", o->numberOfObjectives) + " ";
    if (o->numberOfConstraints >= 0) out += attribute("numberOfConstraints", o->numberOfConstraints) + " ";
    return out + ">\n";
}

std::string optimizationSection(const OptimizationOption* o, Flags flags)
{
    if (!o) return std::string();
    // The section's tags are written even when all four parts below are absent.
    std::string out = optimizationStartTag(o);
    if (o->variables) out += variables(o->variables, flags);
    if (o->objectives) out += objectives(o->objectives, flags);
    if (o->constraints) out += constraints(o->constraints, flags);
    if (o->solverOptions) out += solverOptions(o->solverOptions);
    return out + endTag("optimization");
}

std::string prologue()
{
    // The root tag is left open on purpose; writeKyoL supplies the matching end tag. The schema
    // location is a pair, the namespace and the schema address, joined by one blank.
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><?xml-stylesheet")
           + attribute("type", "text/xsl") + attribute("href", std::string(kyStylesheetBase) + "KyoL.xslt") + "?>\n"
           + "<kyol" + attribute("xmlns", kyNamespaceURI) + "  " + attribute("xmlns:xsi", kyXsiNamespace)
           + attribute("xsi:schemaLocation", std::string(kyNamespaceURI) + " " + kySchemaBase + "2.0/KyoL.xsd") + " >\n";
}

}  // namespace

KyoLWriter::KyoLWriter() : writeBase64(false), addWhiteSpace(false), m_kyOption(nullptr) {}

KyoLWriter::~KyoLWriter() = default;

std::string KyoLWriter::writeKyoL(KyOption* option)
{
    // Stored before the null test, so the member shows the latest document passed in, even a null
    // one.
    m_kyOption = option;
    if (!option) return std::string();
    const Flags flags{addWhiteSpace, writeBase64};
    // C++ does not fix the order in which these calls run, only the order in which the texts are
    // joined. That is harmless because jobSection alone changes the document, and no other section
    // reads the maxTime unit.
    return prologue() + optionHeader(option->optionHeader) + generalSection(option->general)
           + systemSection(option->system) + serviceSection(option->service) + jobSection(option->job)
           + optimizationSection(option->optimization, flags)
           + endTag("kyol");
}
