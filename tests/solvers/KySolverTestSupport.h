/*
 * Turns sample models and option settings into the XML text the adapter takes, and reads the XML
 * it gives back. kyilFromMps writes a model as KyiL, the option helpers nest into one KyoL string,
 * and solveText feeds both to a fresh TarvexSolver and returns its result text. KyrlDocument
 * parses that text, and its queries take XPath strings that tests build from the path constants at
 * the end. Nothing is shared between calls, as each model, adapter and parsed document belongs to
 * the call or object that made it.
 */
#ifndef KY_TESTS_SOLVERS_KYSOLVERTESTSUPPORT_H
#define KY_TESTS_SOLVERS_KYSOLVERTESTSUPPORT_H

// Helpers for the adapter tests: KyiL text made from the sample MPS files,
// and XPath queries on KyrL text.

#include "foundation/KyErrorClass.h"
#include "foundation/Kydtoa.h"
#include "solvers/KyTarvexSolver.h"

#include <CoinMpsIO.hpp>

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace kytest {

// Runs the three stages the way the front end does; a failure leaves its
// document in resultText.
inline std::string solveText(const std::string& kyil, const std::string& solver,
                      const std::string& kyol = "")
{
    // An ErrorClass from one stage skips the later ones, and the caller then gets the error
    // document, so tests must look at the status in the text to tell success from failure. The
    // expectation inside the catch records a mismatch without ending the call.
    TarvexSolver adapter;
    adapter.solverName = solver;
    adapter.instanceText = kyil;
    adapter.optionText = kyol;
    try {
        adapter.buildSolverInstance();
        adapter.setSolverOptions();
        adapter.solve();
    } catch (const ErrorClass& failure) {
        EXPECT_EQ(failure.message, adapter.resultText);
    }
    return adapter.resultText;
}

inline std::string samplePath(const std::string& file) { return std::string(KY_SAMPLE_DIR) + "/" + file; }

// A sample MPS model as read by CoinMpsIO; the objective constant is the
// negated offset CoinMpsIO reports.
struct MpsModel {
    CoinMpsIO mps;
    explicit MpsModel(const std::string& file)
    {
        mps.messageHandler()->setLogLevel(0);
        // The names passed in already carry their suffix, hence the empty extension. A failed read
        // is recorded but does not stop the test.
        EXPECT_EQ(mps.readMps(samplePath(file).c_str(), ""), 0) << file;
    }
    double constant() const { return -mps.objectiveOffset(); }
};

// maxOrMin and negated act independently: "max" together with negated describes the same problem
// with the sign of the objective value turned, while either alone gives a different problem.
struct KyilChoices {
    bool rowMajor = false;     // colIdx instead of rowIdx
    bool allInteger = false;   // every variable of type I
    std::string maxOrMin = "min";
    bool negated = false;      // the objective -c (and the constant negated)
};

// The model as a KyiL document.
inline std::string kyilFromMps(const std::string& file, const KyilChoices& choices = {})
{
    MpsModel model(file);
    const CoinMpsIO& mps = model.mps;
    const int n = mps.getNumCols();
    const int m = mps.getNumRows();
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kyil>\n<instanceHeader>\n<name>"
        << file.substr(0, file.find('.')) << "</name>\n</instanceHeader>\n<instanceData>\n";
    out << "<variables numberOfVariables=\"" << n << "\">\n";
    for (int j = 0; j < n; ++j)
        out << "<var type=\"" << (choices.allInteger || mps.isInteger(j) ? "I" : "C") << "\" lb=\""
            << ky_dtoa_format(mps.getColLower()[j]) << "\" ub=\"" << ky_dtoa_format(mps.getColUpper()[j])
            << "\"/>\n";
    out << "</variables>\n";
    const double sign = choices.negated ? -1.0 : 1.0;
    // The count attribute is written before the coefficients, so the nonzero columns are gathered
    // first.
    std::vector<int> nonzero;
    for (int j = 0; j < n; ++j)
        if (mps.getObjCoefficients()[j] != 0.0)
            nonzero.push_back(j);
    out << "<objectives numberOfObjectives=\"1\">\n<obj maxOrMin=\"" << choices.maxOrMin
        << "\" constant=\"" << ky_dtoa_format(sign * model.constant()) << "\" numberOfObjCoef=\""
        << nonzero.size() << "\">\n";
    for (int j : nonzero)
        out << "<coef idx=\"" << j << "\">" << ky_dtoa_format(sign * mps.getObjCoefficients()[j]) << "</coef>\n";
    out << "</obj>\n</objectives>\n";
    out << "<constraints numberOfConstraints=\"" << m << "\">\n";
    for (int i = 0; i < m; ++i)
        out << "<con lb=\"" << ky_dtoa_format(mps.getRowLower()[i]) << "\" ub=\""
            << ky_dtoa_format(mps.getRowUpper()[i]) << "\"/>\n";
    out << "</constraints>\n";
    // The reader owns its matrix and hands it out as const, so the reordering and packing below
    // work on a copy.
    CoinPackedMatrix matrix = *mps.getMatrixByCol();
    if (choices.rowMajor)
        matrix.reverseOrdering();
    // The lists below read indices and values as one run from 0 to the element count, which holds
    // only when no unused slots lie between the vectors.
    matrix.removeGaps();
    if (matrix.getNumElements() > 0) {
        // Integers in decimal, doubles in their shortest exact text.
        auto list = [&out](const char* name, auto begin, auto end) {
            out << "<" << name << ">\n";
            for (auto p = begin; p != end; ++p)
                if constexpr (std::is_integral_v<std::decay_t<decltype(*p)>>)
                    out << "<el>" << *p << "</el>\n";
                else
                    out << "<el>" << ky_dtoa_format(*p) << "</el>\n";
            out << "</" << name << ">\n";
        };
        const int majors = matrix.getMajorDim();
        const int elements = matrix.getNumElements();
        out << "<linearConstraintCoefficients numberOfValues=\"" << elements << "\">\n";
        // There is one more start than major vectors, the last being the element count: for afiro
        // by rows, 27 rows give 28 starts ending in 83.
        list("start", matrix.getVectorStarts(), matrix.getVectorStarts() + majors + 1);
        list(choices.rowMajor ? "colIdx" : "rowIdx", matrix.getIndices(), matrix.getIndices() + elements);
        list("value", matrix.getElements(), matrix.getElements() + elements);
        out << "</linearConstraintCoefficients>\n";
    }
    out << "</instanceData>\n</kyil>\n";
    return out.str();
}

// A KyrL document with XPath queries; the prefix k names the document's
// namespace ("/k:kyrl/k:general/k:message").
class KyrlDocument {
public:
    explicit KyrlDocument(const std::string& text)
        : document_(xmlReadMemory(text.data(), static_cast<int>(text.size()), "result.kyrl", nullptr,
                                  XML_PARSE_NONET))
    {
        // After a failed parse context_ stays null, and texts() answers each query with an empty
        // list; wellFormed() tells this apart from a document without matches.
        if (document_ == nullptr)
            return;
        context_ = xmlXPathNewContext(document_);
        // Without a registered namespace, a path using k: cannot be evaluated and yields no
        // matches.
        const xmlNode* root = xmlDocGetRootElement(document_);
        if (root != nullptr && root->ns != nullptr)
            xmlXPathRegisterNs(context_, BAD_CAST "k", root->ns->href);
    }
    ~KyrlDocument()
    {
        // The context refers to the document, so it is freed first.
        if (context_ != nullptr)
            xmlXPathFreeContext(context_);
        if (document_ != nullptr)
            xmlFreeDoc(document_);
    }
    // Both pointers are owned, and a copy would free them twice.
    KyrlDocument(const KyrlDocument&) = delete;
    KyrlDocument& operator=(const KyrlDocument&) = delete;

    bool wellFormed() const { return document_ != nullptr; }

    // The texts of all matching nodes, in document order.
    std::vector<std::string> texts(const std::string& path) const
    {
        std::vector<std::string> found;
        if (context_ == nullptr)
            return found;
        // The node set is null for an expression whose result is a number or string, such as
        // count(...), so such paths give an empty list here.
        xmlXPathObject* matches = xmlXPathEvalExpression(BAD_CAST path.c_str(), context_);
        if (matches != nullptr && matches->nodesetval != nullptr)
            for (int k = 0; k < matches->nodesetval->nodeNr; ++k) {
                xmlChar* content = xmlNodeGetContent(matches->nodesetval->nodeTab[k]);
                found.emplace_back(content != nullptr ? reinterpret_cast<const char*>(content) : "");
                xmlFree(content);
            }
        xmlXPathFreeObject(matches);
        return found;
    }
    int count(const std::string& path) const { return static_cast<int>(texts(path).size()); }
    // The first match's text; empty when nothing matches.
    std::string text(const std::string& path) const
    {
        // A missing node and an empty one look alike here; count() separates them.
        const std::vector<std::string> found = texts(path);
        return found.empty() ? std::string() : found.front();
    }
    double number(const std::string& path) const { return ky_strtod(text(path).c_str(), nullptr); }

    // Entries (idx attribute, number content) of a value list such as
    // ".../k:variables/k:values/k:var".
    std::map<int, double> indexedValues(const std::string& entryPath) const
    {
        // Two queries run over the same entries and are paired by position, which needs an idx on
        // each entry. A repeated idx keeps the later value, so the map's size counts distinct
        // indexes, not entries.
        const std::vector<std::string> indexes = texts(entryPath + "/@idx");
        const std::vector<std::string> values = texts(entryPath);
        std::map<int, double> entries;
        for (std::size_t k = 0; k < indexes.size() && k < values.size(); ++k)
            entries[std::stoi(indexes[k])] = ky_strtod(values[k].c_str(), nullptr);
        return entries;
    }

    // An integer list written as el elements with mult and incr.
    std::vector<int> intList(const std::string& listPath) const
    {
        // Each el stands for a run: the value 5 with mult 3 and incr 2 gives 5, 7, 9. Without mult
        // the run has one entry, and without incr the value repeats. XPath positions start at 1,
        // and listPath must match a single list, since el[1] picks the first el of each matched
        // parent.
        std::vector<int> entries;
        const int elements = count(listPath + "/k:el");
        for (int k = 1; k <= elements; ++k) {
            const std::string el = listPath + "/k:el[" + std::to_string(k) + "]";
            const int value = std::stoi(text(el));
            const std::string mult = text(el + "/@mult");
            const std::string incr = text(el + "/@incr");
            const int times = mult.empty() ? 1 : std::stoi(mult);
            const int step = incr.empty() ? 0 : std::stoi(incr);
            for (int t = 0; t < times; ++t)
                entries.push_back(value + t * step);
        }
        return entries;
    }

private:
    xmlDoc* document_ = nullptr;
    xmlXPathContext* context_ = nullptr;
};

// A KyoL document with the given solver options and, optionally, initial
// variable values (made by the helpers below).
inline std::string kyol(const std::string& solverOptions, const std::string& initialValues = "")
{
    // kyol("") still gives a document, with an empty optimization element, which is not the same
    // as passing the adapter no option text. The arguments are pasted in as markup, not escaped.
    std::string text = "<kyol><optimization>";
    if (!initialValues.empty())
        text += "<variables>" + initialValues + "</variables>";
    if (!solverOptions.empty())
        text += solverOptions;
    return text + "</optimization></kyol>";
}

inline std::string solverOption(const std::string& name, const std::string& value, const std::string& solver,
                         const std::string& type = "")
{
    // The quote that closes the solver attribute comes from whichever piece follows: the final one
    // when there is no type, or else the one that opens the type piece.
    return "<solverOption name=\"" + name + "\" value=\"" + value + "\" solver=\"" + solver +
           (type.empty() ? "" : "\" type=\"" + type) + "\"/>";
}

inline std::string solverOptions(const std::vector<std::string>& options)
{
    std::string text = "<solverOptions numberOfSolverOptions=\"" + std::to_string(options.size()) + "\">";
    for (const std::string& option : options)
        text += option;
    return text + "</solverOptions>";
}

inline std::string initialValues(const std::vector<std::pair<int, std::string>>& values)
{
    std::string text = "<initialVariableValues numberOfVar=\"" + std::to_string(values.size()) + "\">";
    for (const auto& [idx, value] : values)
        text += "<var idx=\"" + std::to_string(idx) + "\" value=\"" + value + "\"/>";
    return text + "</initialVariableValues>";
}

// Paths into the one solution of an adapter's result.
const std::string kGeneral = "/k:kyrl/k:general";
const std::string kSolution = "/k:kyrl/k:optimization/k:solution";
// These two are built from kSolution at start-up, so they must stay below it.
const std::string kVariables = kSolution + "/k:variables";
const std::string kConstraints = kSolution + "/k:constraints";

} // namespace kytest

#endif
