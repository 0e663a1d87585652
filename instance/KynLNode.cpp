/*
 * Implements the nodes of expression trees: ownership, traversal, linking from lists, comparison,
 * XML text and evaluation. The base class does the recursive work and calls the virtual methods of
 * each kind, while a macro supplies constructor, name and clone for the kinds without data of
 * their own. Evaluation runs depth first, and each node reached stores its result in lastValue, so
 * evaluating writes to the tree and two threads must not evaluate the same tree at once. Child
 * arrays have to exist and be filled before a tree is walked.
 */
#include "instance/KynLNode.h"

#include "foundation/Kydtoa.h"
#include "foundation/KyXmlText.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace {

const double notANumber = std::numeric_limits<double>::quiet_NaN();

// Values in double quotes, their markup characters written as references.
void appendAttribute(std::string& text, const char* blanks, const char* name, const std::string& value) {
    text += blanks;
    text += name;
    text += "=\"";
    text += xmlEscaped(value, XmlEscapes::attribute);
    text += '"';
}

// The standard stream's default form: six significant digits, '.' as point.
std::string streamForm(double value) {
    std::ostringstream out;
    // A new stream takes the global locale, which could bring in a decimal comma or digit
    // grouping. With the classic one 2.5 gives 2.5 and 1234567 gives 1.23457e+06.
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// Number, PI and E: code alone, no children, an empty element.
std::string leafTokenNumber(const KynLNode& node) {
    return std::to_string(node.kindCode);
}

} // namespace

// ---------------------------------------------------------------- base

KynLNode::KynLNode(int kindCode, int arity)
    : childCount(arity > 0 ? static_cast<unsigned int>(arity) : 0),
      kindCode(kindCode),
      arity(arity),
      children(nullptr),
      lastValue(notANumber),
      adValue(0.0) {
    if (childCount > 0) {
        // The trailing parentheses set the slots to null, so a node can be destroyed before its
        // children are linked, as deleting null does nothing.
        children = new KynLNode*[childCount]();
    }
}

// A node whose child array was never made (a reader stopped half-way)
// owns no children.
KynLNode::~KynLNode() {
    if (children == nullptr) {
        return;
    }
    // Every slot up to childCount is deleted, so childCount must match the array, and a node must
    // not hang under two parents or it would be deleted twice.
    for (unsigned int i = 0; i < childCount; i++) {
        delete children[i];
    }
    delete[] children;
}

// Evaluates the child anew on each call; its lastValue is not used as a cache, so a second call
// costs a second walk of the subtree.
double KynLNode::childValue(unsigned int i, const double* x) {
    return children[i]->calculateFunction(x);
}

std::string KynLNode::getTokenNumber() {
    return std::to_string(kindCode) + "[" + std::to_string(childCount) + "]";
}

// The caller leaves the start tag open so that a kind can add its attributes first. For a plus
// over PI and E, "<plus" grows to "<plus><PI/><E/></plus>".
void KynLNode::closeElementInXML(std::string& text, const std::string& name) {
    if (childCount == 0) {
        text += "/>";
        return;
    }
    text += '>';
    for (unsigned int i = 0; i < childCount; i++) {
        children[i]->appendNonlinearExpressionInXML(text);
    }
    text += "</";
    text += name;
    text += '>';
}

std::string KynLNode::getNonlinearExpressionInXML() {
    std::string text;
    // One string is handed down the whole recursion, so no level builds and copies a text of its
    // own.
    appendNonlinearExpressionInXML(text);
    return text;
}

void KynLNode::appendNonlinearExpressionInXML(std::string& text) {
    const std::string name = getTokenName();
    text += '<';
    text += name;
    closeElementInXML(text, name);
}

// An inner node adds nothing itself and just passes the map on; the entries come from the override
// in KynLNodeVariable.
void KynLNode::getVariableIndexMap(std::map<int, int>* map) {
    for (unsigned int i = 0; i < childCount; i++) {
        children[i]->getVariableIndexMap(map);
    }
}

void KynLNode::appendPreOrder(std::vector<KynLNode*>& list) {
    list.push_back(this);
    for (unsigned int i = 0; i < childCount; i++) {
        children[i]->appendPreOrder(list);
    }
}

void KynLNode::appendPostOrder(std::vector<KynLNode*>& list) {
    for (unsigned int i = 0; i < childCount; i++) {
        children[i]->appendPostOrder(list);
    }
    list.push_back(this);
}

std::vector<KynLNode*> KynLNode::preOrderKynLNodeTraversal(std::vector<KynLNode*>* list) {
    appendPreOrder(*list);
    // The copy holds the whole list, including whatever the caller had in it before the call.
    return *list;
}

std::vector<KynLNode*> KynLNode::postOrderKynLNodeTraversal(std::vector<KynLNode*>* list) {
    appendPostOrder(*list);
    return *list;
}

std::vector<KynLNode*> KynLNode::getPrefixFromExpressionTree() {
    std::vector<KynLNode*> list;
    appendPreOrder(list);
    return list;
}

std::vector<KynLNode*> KynLNode::getPostfixFromExpressionTree() {
    std::vector<KynLNode*> list;
    appendPostOrder(list);
    return list;
}

namespace {

// Walking the list in linking order, every node pops its children and pushes
// itself; a complete list never pops from an empty stack and leaves exactly
// the root. Checked before any slot is written, so a bad list stays unlinked.
template <class Iterator>
bool isCompleteList(Iterator first, Iterator last) {
    // depth is the number of finished subtrees waiting for a parent. For [plus, x0, times, x1, x2]
    // read backwards it runs 1, 2, 1, 2, 1, which is complete; an end at 2 would mean two roots.
    std::size_t depth = 0;
    for (Iterator it = first; it != last; ++it) {
        const KynLNode* node = *it;
        // depth is unsigned, so it must be compared with childCount before the subtraction below,
        // which would otherwise wrap round.
        if (node == nullptr || (node->childCount > 0 && node->children == nullptr) ||
            depth < node->childCount) {
            return false;
        }
        depth = depth - node->childCount + 1;
    }
    return depth == 1;
}

} // namespace

KynLNode* KynLNode::createExpressionTreeFromPrefix(std::vector<KynLNode*> list) {
    // Checks the whole list first, so the loop below can pop without testing for an empty stack.
    // Linking overwrites slots without deleting what they held, so nodes that already form a tree
    // can be linked again.
    if (!isCompleteList(list.rbegin(), list.rend())) {
        return nullptr;
    }
    std::vector<KynLNode*> stack;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        KynLNode* node = *it;
        for (unsigned int i = 0; i < node->childCount; i++) {
            // Read backwards, the first child was pushed last and lies on top, so slot 0 is filled
            // first: for times, x1, x2 the pops give x1, then x2.
            node->children[i] = stack.back();
            stack.pop_back();
        }
        stack.push_back(node);
    }
    return list.front();
}

KynLNode* KynLNode::createExpressionTreeFromPostfix(std::vector<KynLNode*> list) {
    if (!isCompleteList(list.begin(), list.end())) {
        return nullptr;
    }
    std::vector<KynLNode*> stack;
    for (KynLNode* node : list) {
        // In postfix order the last child lies on top, so the slots are filled from the last down.
        // The index is unsigned, hence the count from childCount to 1 with i - 1 as the slot.
        for (unsigned int i = node->childCount; i > 0; i--) {
            node->children[i - 1] = stack.back();
            stack.pop_back();
        }
        stack.push_back(node);
    }
    return list.back();
}

bool KynLNode::sameShape(const KynLNode* a, const KynLNode* b) {
    // Two empty slots count as equal, so partly linked trees can be compared too.
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    // Equal child counts are settled first, because the loop below indexes both arrays by the
    // count of a.
    if (a->childCount != b->childCount || a->kindCode != b->kindCode || a->arity != b->arity) {
        return false;
    }
    for (unsigned int i = 0; i < a->childCount; i++) {
        if (!sameShape(a->children[i], b->children[i])) {
            return false;
        }
    }
    return true;
}

bool KynLNode::IsEqual(KynLNode* that) {
    return sameShape(this, that);
}

// ---------------------------------------------------------------- kinds

#define KY_NODE_KIND(Class, name, code, arity)                          \
    Class::Class() : KynLNode(code, arity) {}                           \
    std::string Class::getTokenName() { return name; }                  \
    KynLNode* Class::cloneKynLNode() { return new Class(); }

// Kinds with arity -1, such as sum, start with childCount 0 and no array. A clone is such a fresh
// node too, so whoever clones a sum of three terms has to set the count and the array again.
KY_NODE_KIND(KynLNodePlus, "plus", 1001, 2)
KY_NODE_KIND(KynLNodeSum, "sum", 1002, -1)
KY_NODE_KIND(KynLNodeMinus, "minus", 1003, 2)
KY_NODE_KIND(KynLNodeNegate, "negate", 1004, 1)
KY_NODE_KIND(KynLNodeTimes, "times", 1005, 2)
KY_NODE_KIND(KynLNodeDivide, "divide", 1006, 2)
KY_NODE_KIND(KynLNodePower, "power", 1009, 2)
KY_NODE_KIND(KynLNodeProduct, "product", 1010, -1)
KY_NODE_KIND(KynLNodeAbs, "abs", 2001, 1)
KY_NODE_KIND(KynLNodeSquare, "square", 2005, 1)
KY_NODE_KIND(KynLNodeSqrt, "sqrt", 2006, 1)
KY_NODE_KIND(KynLNodeLn, "ln", 2007, 1)
KY_NODE_KIND(KynLNodeExp, "exp", 2010, 1)
KY_NODE_KIND(KynLNodeSin, "sin", 3001, 1)
KY_NODE_KIND(KynLNodeCos, "cos", 3002, 1)
KY_NODE_KIND(KynLNodeMin, "min", 4010, -1)
KY_NODE_KIND(KynLNodeMax, "max", 4011, -1)
KY_NODE_KIND(KynLNodeErf, "erf", 4625, 1)
KY_NODE_KIND(KynLNodePI, "PI", 5003, 0)
KY_NODE_KIND(KynLNodeE, "E", 5004, 0)
KY_NODE_KIND(KynLNodeIf, "if", 7001, 3)
KY_NODE_KIND(KynLNodeAllDiff, "allDiff", 7016, -1)

#undef KY_NODE_KIND

double KynLNodePlus::calculateFunction(const double* x) {
    // Slots are used without a null test, here and in the other kinds that evaluate children, so
    // the tree must be fully linked before evaluation.
    return lastValue = childValue(0, x) + childValue(1, x);
}

double KynLNodeSum::calculateFunction(const double* x) {
    // A sum without children is 0.
    double sum = 0.0;
    for (unsigned int i = 0; i < childCount; i++) {
        sum += childValue(i, x);
    }
    return lastValue = sum;
}

double KynLNodeMinus::calculateFunction(const double* x) {
    return lastValue = childValue(0, x) - childValue(1, x);
}

double KynLNodeNegate::calculateFunction(const double* x) {
    return lastValue = -childValue(0, x);
}

double KynLNodeTimes::calculateFunction(const double* x) {
    return lastValue = childValue(0, x) * childValue(1, x);
}

double KynLNodeDivide::calculateFunction(const double* x) {
    // Division by zero does not throw: 1/0 gives infinity and 0/0 gives NaN.
    return lastValue = childValue(0, x) / childValue(1, x);
}

double KynLNodePower::calculateFunction(const double* x) {
    const double exponent = childValue(1, x);
    // A negative base with a fractional exponent gives NaN, while pow(-2, 3) is -8. An exponent of
    // 0 gives 1 for any base, even NaN.
    return lastValue = std::pow(childValue(0, x), exponent);
}

double KynLNodeProduct::calculateFunction(const double* x) {
    // Starting from 1 makes a product without children 1.
    double product = 1.0;
    for (unsigned int i = 0; i < childCount; i++) {
        product *= childValue(i, x);
    }
    return lastValue = product;
}

double KynLNodeAbs::calculateFunction(const double* x) {
    return lastValue = std::fabs(childValue(0, x));
}

double KynLNodeSquare::calculateFunction(const double* x) {
    // Held in a local so that the subtree is evaluated once, not once per factor.
    const double c = childValue(0, x);
    return lastValue = c * c;
}

double KynLNodeSqrt::calculateFunction(const double* x) {
    return lastValue = std::sqrt(childValue(0, x));
}

double KynLNodeLn::calculateFunction(const double* x) {
    // The logarithm of 0 is minus infinity and that of a negative number NaN; both pass up the
    // tree as ordinary values.
    return lastValue = std::log(childValue(0, x));
}

double KynLNodeExp::calculateFunction(const double* x) {
    return lastValue = std::exp(childValue(0, x));
}

double KynLNodeSin::calculateFunction(const double* x) {
    return lastValue = std::sin(childValue(0, x));
}

double KynLNodeCos::calculateFunction(const double* x) {
    return lastValue = std::cos(childValue(0, x));
}

namespace {

// The running extreme: a later child replaces it only when strictly better,
// so ties keep the earliest child and a NaN after the first never wins.
template <class Better>
double extremeOfChildren(KynLNode& node, const double* x, Better better) {
    if (node.childCount == 0) {
        return node.lastValue = notANumber;
    }
    // A NaN in the first child stays to the end, since every comparison with it is false: min(NaN,
    // 1) is NaN, but min(1, NaN) is 1.
    node.lastValue = node.children[0]->calculateFunction(x);
    for (unsigned int i = 1; i < node.childCount; i++) {
        const double value = node.children[i]->calculateFunction(x);
        if (better(value, node.lastValue)) {
            node.lastValue = value;
        }
    }
    return node.lastValue;
}

} // namespace

double KynLNodeMin::calculateFunction(const double* x) {
    return extremeOfChildren(*this, x, [](double a, double b) { return a < b; });
}

double KynLNodeMax::calculateFunction(const double* x) {
    return extremeOfChildren(*this, x, [](double a, double b) { return a > b; });
}

double KynLNodeErf::calculateFunction(const double* x) {
    const double c = childValue(0, x);
    // The argument is an odd polynomial in c, so the result changes sign with c and stays within
    // -1 and 1. For c = 1 it is tanh(1.2295), about 0.8425, where erf(1) is about 0.8427.
    return lastValue = std::tanh(((c * 0.10113636363636364) * c + 1.128409090909091) * c);
}

double KynLNodePI::calculateFunction(const double*) {
    return lastValue = 3.141592653589793;
}

double KynLNodeE::calculateFunction(const double*) {
    return lastValue = 2.718281828459045;
}

// The base form would add the child count and give "5003[0]".
std::string KynLNodePI::getTokenNumber() {
    return leafTokenNumber(*this);
}

std::string KynLNodeE::getTokenNumber() {
    return leafTokenNumber(*this);
}

void KynLNodePI::appendNonlinearExpressionInXML(std::string& text) {
    text += "<PI/>";
}

void KynLNodeE::appendNonlinearExpressionInXML(std::string& text) {
    text += "<E/>";
}

double KynLNodeIf::calculateFunction(const double* x) {
    // The branch not taken keeps its earlier lastValue, so values stored below an if may belong to
    // another point.
    return lastValue = childValue(0, x) >= 0 ? childValue(1, x) : childValue(2, x);
}

double KynLNodeAllDiff::calculateFunction(const double* x) {
    // Written as i + 1 < childCount because childCount - 1 would wrap round for an unsigned 0.
    // With no child or a single one there is no pair, and the result is 1.
    for (unsigned int i = 0; i + 1 < childCount; i++) {
        for (unsigned int j = i + 1; j < childCount; j++) {
            // Both children are evaluated again for every pair, so n differing children take n(n -
            // 1) evaluations. The first equal pair ends the search.
            if (childValue(i, x) == childValue(j, x)) {
                return lastValue = 0.0;
            }
        }
    }
    return lastValue = 1.0;
}

// ---------------------------------------------------------------- number

KynLNodeNumber::KynLNodeNumber() : KynLNode(5001, 0), value(0.0), type("real"), id() {}

std::string KynLNodeNumber::getTokenName() {
    return "number";
}

std::string KynLNodeNumber::getTokenNumber() {
    return leafTokenNumber(*this);
}

void KynLNodeNumber::appendNonlinearExpressionInXML(std::string& text) {
    text += "<number";
    appendAttribute(text, "  ", "value", ky_dtoa_format(value));
    appendAttribute(text, " ", "type", type);
    if (!id.empty()) {
        appendAttribute(text, "  ", "id", id);
    }
    text += "/>";
}

double KynLNodeNumber::calculateFunction(const double*) {
    return lastValue = value;
}

KynLNode* KynLNodeNumber::cloneKynLNode() {
    // The clone of a number 3.5 holds 0.0, type "real" and an empty id; the caller has to carry
    // the data over.
    return new KynLNodeNumber();
}

// ---------------------------------------------------------------- variable

KynLNodeVariable::KynLNodeVariable() : KynLNode(6001, -1), coef(1.0), idx(-1) {}

// Shared by the token name and the token number. The coefficient is cut to six significant digits
// here, so 0.12345678 reads 0.123457 and the exact value cannot be recovered from a token.
std::string KynLNodeVariable::tokenSuffix() const {
    return "[" + std::to_string(childCount) + "]:" + std::to_string(idx) + ":" + streamForm(coef) +
           ":real:";
}

std::string KynLNodeVariable::getTokenName() {
    return "variable" + tokenSuffix();
}

std::string KynLNodeVariable::getTokenNumber() {
    return std::to_string(kindCode) + tokenSuffix();
}

void KynLNodeVariable::appendNonlinearExpressionInXML(std::string& text) {
    // The element name is spelled out because getTokenName of a variable also carries the child
    // count, index and coefficient.
    text += "<variable";
    appendAttribute(text, "  ", "idx", std::to_string(idx));
    appendAttribute(text, "  ", "coef", ky_dtoa_format(coef));
    closeElementInXML(text, "variable");
}

void KynLNodeVariable::getVariableIndexMap(std::map<int, int>* map) {
    if (map->find(idx) == map->end()) {
        // The size is read before the insertion, so the new entry does not count itself. From an
        // empty map, variables met in the order 7, 2, 7 give 7 position 0 and 2 position 1.
        const int position = static_cast<int>(map->size());
        (*map)[idx] = position;
    }
}

double KynLNodeVariable::calculateFunction(const double* x) {
    // idx is -1 in a new node and is not checked here, so it must be set before evaluation and x
    // must reach at least that far.
    return lastValue = coef * x[idx];
}

KynLNode* KynLNodeVariable::cloneKynLNode() {
    // The clone starts with coef 1 and idx -1, so both must be set before it is evaluated.
    return new KynLNodeVariable();
}
