/*
 * Serialises an in-memory instance as an XML document in one forward pass. writeDocument emits the
 * prolog, the root tag and the header, then writeData calls one writer per section, and they all
 * append to the same Document. Document owns the text buffer and the two format choices, and it
 * passes full blocks to the sink when there is one. Variables, objectives and constraints go
 * through writeRuns, which folds equal neighbours into one element, while number arrays go through
 * intList and doubleList. With a sink, the tail left in the buffer after writeDocument must still
 * be sent by the caller.
 */
#include "instance_io/KyiLWriter.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "foundation/KyBase64.h"
#include "foundation/KyGeneral.h"
#include "foundation/KygLWriter.h"
#include "foundation/Kydtoa.h"
#include "foundation/KyXmlText.h"
#include "instance_io/KyBufferedOutput.h"
#include "instance/KyExpressionTree.h"
#include "instance/KyInstance.h"
#include "instance/KynLNode.h"

// Base64 blocks carry the values as they lie in memory, which must be the
// language's 32-bit little-endian form.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "Base64 number lists need a little-endian machine");
static_assert(sizeof(int) == 4, "Base64 integer lists need 32-bit ints");

namespace {

// This is the largest finite double, not the IEEE infinity. Bounds are compared with it exactly,
// so a bound holding an IEEE infinity does not match and is written as an attribute.
const double kInfinity = std::numeric_limits<double>::max();

// The text is built in `text`; with a sink it goes there in blocks at
// element ends, so that a large document is never held whole.
class Document {
public:
    Document(bool addWhiteSpace, bool writeBase64, KyBufferedOutput* sink = nullptr)
        : m_addWhiteSpace(addWhiteSpace), m_writeBase64(writeBase64), m_sink(sink)
    {
    }

    // Writers append here directly. With a sink it holds just what has not been handed over yet,
    // so no writer may keep a position in it or look back at earlier output.
    std::string text;

    // Ends an element. The hand-over happens whether or not white space is on, so blocks keep
    // flowing when the output has no line breaks at all.
    void lineBreak()
    {
        if (m_addWhiteSpace) text += '\n';
        handOver();
    }

    void handOver()
    {
        // Without a sink nothing is ever cleared and the text grows to the whole document. The
        // size is tested after appending, so a block can be longer than kBlock: 65,530 characters
        // stay, and 20 more send all 65,550.
        if (m_sink != nullptr && text.size() >= kBlock) {
            *m_sink << text;
            text.clear();
        }
    }

    void line(const char* markup)
    {
        text += markup;
        lineBreak();
    }

    // A value the writer makes itself (a number, a fixed text), in double quotes.
    void attribute(const char* blanks, const char* name, const std::string& value)
    {
        text += blanks;
        text += name;
        text += "=\"";
        text += value;
        text += '"';
    }

    void attribute(const char* name, const std::string& value) { attribute(" ", name, value); }

    // A stored text, its markup characters written as references.
    void textAttribute(const char* name, const std::string& value)
    {
        text += ' ';
        text += name;
        text += "=\"";
        appendXmlEscaped(text, value, XmlEscapes::attribute);
        text += '"';
    }
    // Doubles go through ky_dtoa_format here as they do in element contents, so the same value has
    // the same text everywhere.
    void number(const char* name, double value) { attribute(name, ky_dtoa_format(value)); }
    void count(const char* name, int value) { attribute(name, std::to_string(value)); }

    void startTagWithCount(const char* name, const char* countName, int value)
    {
        text += '<';
        text += name;
        count(countName, value);
        text += '>';
        lineBreak();
    }

    // Both lists write just the entries; the enclosing element is the caller's job. A null array
    // or a count of zero or less writes nothing.
    void intList(const int* x, int m);
    void doubleList(const double* v, int m);

private:
    // Threshold for a hand-over, 65,536 characters; it is not a limit on the buffer.
    static constexpr std::size_t kBlock = 1 << 16;
    bool m_addWhiteSpace;
    bool m_writeBase64;
    // Not owned, and null when the text is collected in memory. The sink must outlive the
    // Document.
    KyBufferedOutput* m_sink;

    void base64Block(const void* bytes, int m, int sizeOf);
    void el(int mult, std::int64_t incr, const std::string& value);
};

// Encodes m values of sizeOf bytes each as one block, so 10 doubles make 80 bytes of input. The
// encoded block is built in full before any of it can be handed over, unlike the el lists, which
// can be sent between elements.
void Document::base64Block(const void* bytes, int m, int sizeOf)
{
    text += "<base64BinaryData sizeOf=\"" + std::to_string(sizeOf) + "\"  >";
    text += Base64::encodeb64(bytes, m * sizeOf);
    text += "</base64BinaryData>";
    lineBreak();
}

// Writes one run: value is the text of its first entry, mult its length and incr the step between
// neighbours. The hand-over after each element keeps a long list from piling up in the buffer.
void Document::el(int mult, std::int64_t incr, const std::string& value)
{
    appendElElement(text, mult, incr, value, m_addWhiteSpace);
    handOver();
}

// Steps are taken in 64 bits, as the step between two ints may not fit one;
// the step of a run of three or more always does.
std::int64_t step(const int* x, int i)
{
    // Reads x[i + 1], so the caller must know that i is not the last position. The cast comes
    // before the subtraction, which is therefore done in 64 bits: from -2000000000 to 2000000000
    // gives 4000000000.
    return static_cast<std::int64_t>(x[i + 1]) - x[i];
}

// Length of the run of steps d from position i: at least `least` entries
// are known to be in it.
int runLength(const int* x, int i, int m, std::int64_t d, int least)
{
    // At each turn i + k is the first position not yet in the run, and step compares it with the
    // last one that is. The bound is tested first, so the read stays inside the array.
    int k = least;
    while (i + k < m && step(x, i + k - 1) == d) ++k;
    return k;
}

// A step of +1 is merged from two entries on, any other step from three.
void Document::intList(const int* x, int m)
{
    if (m <= 0 || !x) return;
    if (m_writeBase64) {
        base64Block(x, m, 4);
        return;
    }
    // Greedy from the left: each turn writes one run and moves past it. For 3 4 5 9 it writes 3
    // with mult 3 and incr 1, then 9 alone. For 1 2 4 6 the pair 1 2 is taken first, which leaves
    // 4 and 6 as single entries.
    for (int i = 0; i < m;) {
        const int left = m - i;
        int k = 1;
        std::int64_t d = 0;
        // The counts of entries left are tested before the steps because step(x, i) needs two
        // entries and step(x, i + 1) needs three. Two equal entries at the end, such as 7 7, fit
        // neither case and are written one by one.
        if (left >= 2 && step(x, i) == 1) {
            d = 1;
            k = runLength(x, i, m, d, 2);
        } else if (left >= 3 && step(x, i) == step(x, i + 1)) {
            d = step(x, i);
            k = runLength(x, i, m, d, 3);
        }
        el(k, d, std::to_string(x[i]));
        i += k;
    }
}

// Equal doubles are merged from two entries on; NaN equals nothing.
void Document::doubleList(const double* v, int m)
{
    if (m <= 0 || !v) return;
    if (m_writeBase64) {
        base64Block(v, m, 8);
        return;
    }
    // Entries are compared with the first of the run, whose text stands for all of them: 1.5 1.5 2
    // gives 1.5 with mult 2, then 2. Since k starts at 1, the loop also moves on at a NaN, which
    // gets an element of its own.
    for (int i = 0; i < m;) {
        int k = 1;
        while (i + k < m && v[i + k] == v[i]) ++k;
        el(k, 0, ky_dtoa_format(v[i]));
        i += k;
    }
}

// Walks slots[0 .. count-1] and calls write(entry, mult) once per run of
// consecutive present entries that `same` finds equal to the run's first;
// an absent slot is a run of one that writes nothing.
template <class T, class Same, class Write>
void writeRuns(T* const* slots, int count, Same same, Write write)
{
    // For slots A, A, null, A this calls write(A, 2), skips the null and calls write(A, 1). Runs
    // never reach across an absent slot, and i grows by at least 1 each turn.
    for (int i = 0; i < count;) {
        const T* first = slots[i];
        int k = 1;
        if (first) {
            while (i + k < count && slots[i + k] && same(*first, *slots[i + k])) ++k;
            write(*first, k);
        }
        i += k;
    }
}

// A run of one carries no mult attribute.
void multAttribute(Document& doc, int mult)
{
    if (mult > 1) doc.count("mult", mult);
}

// Just the first variable of a run is written, so every field that writeVariable puts out has to
// be compared here. A field written but not compared would be lost for the rest of the run. The
// same holds for sameObjective and sameConstraint.
bool sameVariable(const Variable& a, const Variable& b)
{
    return a.name == b.name && a.type == b.type && a.lb == b.lb && a.ub == b.ub;
}

// Attributes are left out at type 'C', lower bound 0 and upper bound kInfinity, so a continuous
// variable with those bounds and no name becomes a bare var element.
void writeVariable(Document& doc, const Variable& v, int mult)
{
    doc.text += "<var";
    if (!v.name.empty()) doc.textAttribute("name", v.name);
    if (v.type != 'C') doc.textAttribute("type", std::string(1, v.type));
    if (v.lb != 0.0) doc.number("lb", v.lb);
    // The reader sets the bound of a binary to 1 at its type, so there an
    // infinite bound is written too.
    if (v.ub != kInfinity || v.type == 'B') doc.number("ub", v.ub);
    multAttribute(doc, mult);
    doc.line("/>");
}

void writeVariables(Document& doc, const Variables* variables)
{
    if (!variables || variables->numberOfVariables <= 0 || !variables->var) return;
    doc.startTagWithCount("variables", "numberOfVariables", variables->numberOfVariables);
    writeRuns(variables->var, variables->numberOfVariables, sameVariable,
              [&doc](const Variable& v, int mult) { writeVariable(doc, v, mult); });
    doc.line("</variables>");
}

// The coefficients that are written: present, with a variable index. The
// count written with them is their number, so that the reader finds exactly
// as many coef elements as numberOfObjCoef announces.
bool isWrittenCoef(const ObjCoef* c)
{
    return c && c->idx >= 0;
}

// Uses the same test as the loop in writeObjective, which keeps the announced count and the
// elements in step. Stored entries with a null pointer or a negative index do not count.
int writtenCoefCount(const Objective& o)
{
    if (!o.coef) return 0;
    int n = 0;
    for (int j = 0; j < o.numberOfObjCoef; ++j)
        if (isWrittenCoef(o.coef[j])) ++n;
    return n;
}

// Compares what would be written rather than what is stored: indexes 0, null, 3 match 0, 3 when
// the values agree. Order matters, so 0, 3 and 3, 0 differ even with the same values.
bool sameWrittenCoefs(const Objective& a, const Objective& b)
{
    if (writtenCoefCount(a) != writtenCoefCount(b)) return false;
    if (!a.coef || !b.coef) return true;   // both write none
    int j = 0;
    int l = 0;
    while (true) {
        while (j < a.numberOfObjCoef && !isWrittenCoef(a.coef[j])) ++j;
        while (l < b.numberOfObjCoef && !isWrittenCoef(b.coef[l])) ++l;
        // The counts were found equal above, so both cursors run out of written entries together
        // and testing either end is enough.
        if (j == a.numberOfObjCoef || l == b.numberOfObjCoef) return true;
        if (a.coef[j]->idx != b.coef[l]->idx || a.coef[j]->value != b.coef[l]->value) return false;
        ++j;
        ++l;
    }
}

// A NaN weight equals nothing, itself included, so objectives whose weight is NaN are never
// merged, however alike they are.
bool sameObjective(const Objective& a, const Objective& b)
{
    return a.name == b.name && a.maxOrMin == b.maxOrMin && a.constant == b.constant &&
           a.weight == b.weight && sameWrittenCoefs(a, b);
}

// The weight is left out only when it is the reader's default, NaN; a
// weight of 1 is written so that it does not come back as NaN.
void writeObjective(Document& doc, const Objective& o, int mult)
{
    doc.text += "<obj";
    if (!o.maxOrMin.empty()) doc.textAttribute("maxOrMin", o.maxOrMin);
    if (o.constant != 0.0) doc.number("constant", o.constant);
    if (!std::isnan(o.weight)) doc.number("weight", o.weight);
    if (!o.name.empty()) doc.textAttribute("name", o.name);
    doc.count("numberOfObjCoef", writtenCoefCount(o));
    multAttribute(doc, mult);
    doc.line(">");
    if (o.coef) {
        for (int j = 0; j < o.numberOfObjCoef; ++j) {
            const ObjCoef* c = o.coef[j];
            // Must skip exactly what writtenCoefCount left out, as the count has already been
            // written in the start tag.
            if (!isWrittenCoef(c)) continue;
            doc.text += "<coef idx=\"" + std::to_string(c->idx) + "\">";
            doc.text += ky_dtoa_format(c->value);
            doc.line("</coef>");
        }
    }
    doc.line("</obj>");
}

void writeObjectives(Document& doc, const Objectives* objectives)
{
    if (!objectives || objectives->numberOfObjectives <= 0 || !objectives->obj) return;
    doc.startTagWithCount("objectives", "numberOfObjectives", objectives->numberOfObjectives);
    writeRuns(objectives->obj, objectives->numberOfObjectives, sameObjective,
              [&doc](const Objective& o, int mult) { writeObjective(doc, o, mult); });
    doc.line("</objectives>");
}

bool sameConstraint(const Constraint& a, const Constraint& b)
{
    return a.name == b.name && a.constant == b.constant && a.lb == b.lb && a.ub == b.ub;
}

// A side without a limit is recognised by -kInfinity or kInfinity exactly and left out, so a
// constraint with no name, no constant and both sides open carries no attributes of its own.
void writeConstraint(Document& doc, const Constraint& c, int mult)
{
    doc.text += "<con";
    if (!c.name.empty()) doc.textAttribute("name", c.name);
    if (c.constant != 0.0) doc.number("constant", c.constant);
    if (c.lb != -kInfinity) doc.number("lb", c.lb);
    if (c.ub != kInfinity) doc.number("ub", c.ub);
    multAttribute(doc, mult);
    doc.line("/>");
}

void writeConstraints(Document& doc, const Constraints* constraints)
{
    if (!constraints || constraints->numberOfConstraints <= 0 || !constraints->con) return;
    doc.startTagWithCount("constraints", "numberOfConstraints", constraints->numberOfConstraints);
    writeRuns(constraints->con, constraints->numberOfConstraints, sameConstraint,
              [&doc](const Constraint& c, int mult) { writeConstraint(doc, c, mult); });
    doc.line("</constraints>");
}

// The element is written even when the list is empty, with nothing between its tags.
void writeIntListElement(Document& doc, const char* name, const int* x, int m)
{
    doc.text += '<';
    doc.text += name;
    doc.text += '>';
    doc.lineBreak();
    doc.intList(x, m);
    doc.text += "</";
    doc.text += name;
    doc.text += '>';
    doc.lineBreak();
}

// Start entries: one per major line (variables for column-major storage,
// constraints for row-major) plus one, none without such lines.
void writeMatrixIndexes(Document& doc, const LinearConstraintCoefficients& lcc, const char* name,
                        const IntVector& indexes, int majorLines)
{
    // With 3 variables and a rowIdx matrix the start list has 4 entries, the last being the end of
    // the third column. The start array must hold that many, as its length is not checked here.
    if (lcc.start && lcc.start->el)
        writeIntListElement(doc, "start", lcc.start->el, majorLines > 0 ? majorLines + 1 : 0);
    writeIntListElement(doc, name, indexes.el, lcc.numberOfValues);
}

int countOf(const Variables* v) { return v ? v->numberOfVariables : 0; }
int countOf(const Constraints* c) { return c ? c->numberOfConstraints : 0; }

void writeLinearConstraintCoefficients(Document& doc, const InstanceData& data)
{
    // rowIdx is looked at first and wins if both index arrays are there. It means column-major
    // storage, so the start entries follow the variables; colIdx means row-major storage, and they
    // follow the constraints.
    const LinearConstraintCoefficients* lcc = data.linearConstraintCoefficients;
    if (!lcc || lcc->numberOfValues <= 0) return;
    doc.startTagWithCount("linearConstraintCoefficients", "numberOfValues", lcc->numberOfValues);
    if (lcc->rowIdx && lcc->rowIdx->el)
        writeMatrixIndexes(doc, *lcc, "rowIdx", *lcc->rowIdx, countOf(data.variables));
    else if (lcc->colIdx && lcc->colIdx->el)
        writeMatrixIndexes(doc, *lcc, "colIdx", *lcc->colIdx, countOf(data.constraints));
    if (lcc->value) {
        doc.line("<value>");
        doc.doubleList(lcc->value->el, lcc->numberOfValues);
        doc.line("</value>");
    }
    doc.line("</linearConstraintCoefficients>");
}

void writeQuadraticCoefficients(Document& doc, const QuadraticCoefficients* q)
{
    if (!q || q->numberOfQuadraticTerms <= 0 || !q->qTerm) return;
    doc.text += "<quadraticCoefficients";
    doc.attribute("  ", "numberOfQuadraticTerms", std::to_string(q->numberOfQuadraticTerms));
    doc.line(" >");
    for (int i = 0; i < q->numberOfQuadraticTerms; ++i) {
        const QuadraticTerm* t = q->qTerm[i];
        if (!t) continue;
        doc.text += "<qTerm";
        doc.attribute("  ", "idx", std::to_string(t->idx));
        doc.attribute("  ", "idxOne", std::to_string(t->idxOne));
        doc.attribute("  ", "idxTwo", std::to_string(t->idxTwo));
        // A zero coefficient is left out, while the term itself and its three indexes are still
        // written.
        if (t->coef != 0.0) doc.attribute("  ", "coef", ky_dtoa_format(t->coef));
        doc.line("/>");
    }
    doc.line("</quadraticCoefficients>");
}

void writeNonlinearExpressions(Document& doc, const NonlinearExpressions* nle)
{
    if (!nle || nle->numberOfNonlinearExpressions <= 0 || !nle->nl) return;
    doc.text += "<nonlinearExpressions";
    doc.attribute("  ", "numberOfNonlinearExpressions", std::to_string(nle->numberOfNonlinearExpressions));
    doc.line(" >");
    for (int i = 0; i < nle->numberOfNonlinearExpressions; ++i) {
        const Nl* nl = nle->nl[i];
        if (nl) {
            doc.text += "<nl";
            doc.attribute("  ", "idx", std::to_string(nl->idx));
            doc.text += '>';
            // The expression is appended straight to the buffer, and no hand-over happens before
            // the line break below, so a single tree is held whole, however large it is.
            if (nl->expressionTree && nl->expressionTree->root)
                nl->expressionTree->root->appendNonlinearExpressionInXML(doc.text);
            doc.text += "</nl>";
        }
        doc.lineBreak();
    }
    doc.line("</nonlinearExpressions>");
}

void writeRootStartTag(Document& doc)
{
    doc.text += "<kyil";
    doc.attribute("xmlns", kyNamespaceURI);
    doc.attribute("   ", "xmlns:xsi", kyXsiNamespace);
    // XML Schema takes schemaLocation as a pair, the namespace and then the place of its schema,
    // separated by a blank.
    doc.attribute("xsi:schemaLocation", std::string(kyNamespaceURI) + " " + kySchemaBase + "2.0/KyiL.xsd");
    doc.line(" >");
}

// The instanceHeader element is written even without a header, with nothing between its tags.
void writeHeader(Document& doc, const GeneralFileHeader* header, bool addWhiteSpace)
{
    doc.line("<instanceHeader>");
    if (header) doc.text += writeGeneralFileHeader(header, addWhiteSpace);
    doc.line("</instanceHeader>");
}

// Each section writer returns before writing anything when its section is missing or empty, so the
// sections need no checks here.
void writeData(Document& doc, const InstanceData* data)
{
    if (!data) return;
    doc.line("<instanceData>");
    writeVariables(doc, data->variables);
    writeObjectives(doc, data->objectives);
    writeConstraints(doc, data->constraints);
    writeLinearConstraintCoefficients(doc, *data);
    writeQuadraticCoefficients(doc, data->quadraticCoefficients);
    writeNonlinearExpressions(doc, data->nonlinearExpressions);
    doc.line("</instanceData>");
}

void writeDocument(Document& doc, const KyInstance& instance, bool addWhiteSpace)
{
    doc.line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    writeRootStartTag(doc);
    writeHeader(doc, instance.instanceHeader, addWhiteSpace);
    writeData(doc, instance.instanceData);
    doc.line("</kyil>");
    // Added whatever the white space setting is. It comes after the last possible hand-over, so
    // with a sink at least this character is still in the buffer when writeDocument returns.
    doc.text += '\n';
}

}  // namespace

KyiLWriter::KyiLWriter() : m_instance(nullptr), writeBase64(false), addWhiteSpace(false) {}

KyiLWriter::~KyiLWriter() = default;

std::string KyiLWriter::writeKyiL(const KyInstance* instance)
{
    m_instance = instance;
    if (!instance) return std::string();
    // No sink is given, so the buffer ends up holding the whole document and is the result.
    Document doc(addWhiteSpace, writeBase64);
    writeDocument(doc, *instance, addWhiteSpace);
    return doc.text;
}

void KyiLWriter::writeKyiL(const KyInstance* instance, KyBufferedOutput& out)
{
    m_instance = instance;
    if (!instance) return;
    Document doc(addWhiteSpace, writeBase64, &out);
    writeDocument(doc, *instance, addWhiteSpace);
    // Sends what remains since the last full block; without it the end of the document would be
    // missing.
    out << doc.text;
}
