// Nodes of nonlinear expression trees.
//
// A node owns its child array and, through it, its children: deleting a root
// deletes the whole subtree. Fixed-arity kinds are made with `arity` null
// child slots; n-ary kinds (arity -1) are made with no array, and whoever
// builds the tree sets `childCount` and gives them an array made with
// `new KynLNode*[childCount]` before linking children into it.
//
// Node lists (prefix or postfix) are vectors of pointers that the tree still
// owns. Example: plus(x0, times(x1, x2)) in prefix order is
//   [plus, x0, times, x1, x2]
// and in postfix order
//   [x0, x1, x2, times, plus].
#ifndef KY_INSTANCE_KYNLNODE_H
#define KY_INSTANCE_KYNLNODE_H

#include "instance/KyADValue.h"

#include <map>
#include <string>
#include <vector>

class KynLNode {
public:
    unsigned int childCount;
    int kindCode;
    int arity; // -1: any number of children
    KynLNode** children;
    double lastValue; // value of the last evaluation; NaN until then
    double adValue;   // value of the last AD recording (the node keeps no tape value)

    KynLNode(const KynLNode&) = delete;
    KynLNode& operator=(const KynLNode&) = delete;

    // "1001[2]" for a plus; number, PI and E give the code alone.
    virtual std::string getTokenNumber();
    // The element name of the kind.
    virtual std::string getTokenName() = 0;
    // The subtree as KyiL text, without white space between elements.
    std::string getNonlinearExpressionInXML();
    // The same text added at the end of `text`.
    virtual void appendNonlinearExpressionInXML(std::string& text);
    // Adds each variable of the subtree that the map lacks, valued by the
    // map's size at insertion (order of first occurrence, depth first).
    virtual void getVariableIndexMap(std::map<int, int>* map);
    // Evaluates the subtree at x (indexed by variable), stores the result in
    // lastValue and returns it. Never fails: bad arguments give NaN or
    // infinities as IEEE arithmetic does.
    virtual double calculateFunction(const double* x) = 0;
    // Records the subtree on the active tape (computes its value when none
    // is active), stores the value in adValue and returns the recorded value.
    // positions maps a variable index to its place in X, the independents.
    // if, min, max and allDiff have no recording and throw ErrorClass.
    virtual KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) = 0;
    // A new node of the same kind in its freshly made state; nothing is copied.
    virtual KynLNode* cloneKynLNode() = 0;
    virtual ~KynLNode();

    std::vector<KynLNode*> getPrefixFromExpressionTree();
    std::vector<KynLNode*> getPostfixFromExpressionTree();
    // Append the subtree to *list and return a copy of it.
    std::vector<KynLNode*> preOrderKynLNodeTraversal(std::vector<KynLNode*>* list);
    std::vector<KynLNode*> postOrderKynLNodeTraversal(std::vector<KynLNode*>* list);

    // Link the nodes of a prefix or postfix list into a tree and return its
    // root. Each node's childCount says how many children it takes and its
    // child array must have room for them. Nothing is linked and null is
    // returned when the list is empty or not a complete list.
    KynLNode* createExpressionTreeFromPrefix(std::vector<KynLNode*> list);
    KynLNode* createExpressionTreeFromPostfix(std::vector<KynLNode*> list);

    // Same shape and kinds; numbers' values and variables' indexes and
    // coefficients are not compared. A null `that` differs from this node.
    bool IsEqual(KynLNode* that);

protected:
    // Fixed-arity kinds get `arity` null child slots, the others none.
    KynLNode(int kindCode, int arity);

    double childValue(unsigned int i, const double* x);
    KyADValue childTape(unsigned int i, std::map<int, int>* positions, std::vector<KyADValue>* X);
    KyADValue keepTape(KyADValue value);
    // Closes the open tag at the end of `text`: "/>" without children, else
    // ">" + the children's texts + "</name>".
    void closeElementInXML(std::string& text, const std::string& name);

private:
    void appendPreOrder(std::vector<KynLNode*>& list);
    void appendPostOrder(std::vector<KynLNode*>& list);
    static bool sameShape(const KynLNode* a, const KynLNode* b);
};

class KynLNodePlus : public KynLNode {
public:
    KynLNodePlus();
    std::string getTokenName() override;
    double calculateFunction(const double* x) override;
    KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) override;
    KynLNode* cloneKynLNode() override;
};

class KynLNodeSum : public KynLNode {
public:
    KynLNodeSum();
    std::string getTokenName() override;
    double calculateFunction(const double* x) override;
    KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) override;
    KynLNode* cloneKynLNode() override;
};

class KynLNodeMinus : public KynLNode {
public:
    KynLNodeMinus();
    std::string getTokenName() override;
    double calculateFunction(const double* x) override;
    KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) override;
    KynLNode* cloneKynLNode() override;
};

class KynLNodeNegate : public KynLNode {
public:
    KynLNodeNegate();
    std::string getTokenName() override;
    double calculateFunction(const double* x) override;
    KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) override;
    KynLNode* cloneKynLNode() override;
};

class KynLNodeTimes : public KynLNode {
public:
    KynLNodeTimes();
    std::string getTokenName() override;
    double calculateFunction(const double* x) override;
    KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) override;
    KynLNode* cloneKynLNode() override;
};

class KynLNodeDivide : public KynLNode {
public:
    KynLNodeDivide();
    std::string getTokenName() override;
    double calculateFunction(const double* x) override;
    KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) override;
    KynLNode* cloneKynLNode() override;
};

class KynLNodePower : public KynLNode {
public:
    KynLNodePower();
    std::string getTokenName() override;
    double calculateFunction(const double* x) override;
    KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) override;
    KynLNode* cloneKynLNode() override;
};

class KynLNodeProduct : public KynLNode {
public:
    KynLNodeProduct();
    std::string getTokenName() override;
    double calculateFunction(const double* x) override;
    KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) override;
    KynLNode* cloneKynLNode() override;
};

class KynLNodeAbs : public KynLNode {
public:
    KynLNodeAbs();
    std::string getTokenName() override;
    double calculateFunction(const double* x) override;
    KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) override;
    KynLNode* cloneKynLNode() override;
};

class KynLNodeSquare : public KynLNode {
public:
    KynLNodeSquare();
    std::string getTokenName() override;
    double calculateFunction(const double* x) override;
    KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) override;
    KynLNode* cloneKynLNode() override;
};

class KynLNodeSqrt : public KynLNode {
public:
    KynLNodeSqrt();
    std::string getTokenName() override;
    double calculateFunction(const double* x) override;
    KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) override;
    KynLNode* cloneKynLNode() override;
};

class KynLNodeLn : public KynLNode {
public:
    KynLNodeLn();
    std::string getTokenName() override;
    double calculateFunction(const double* x) override;
    KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) override;
    KynLNode* cloneKynLNode() override;
};

class KynLNodeExp : public KynLNode {
public:
    KynLNodeExp();
    std::string getTokenName() override;
    double calculateFunction(const double* x) override;
    KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) override;
    KynLNode* cloneKynLNode() override;
};

class KynLNodeSin : public KynLNode {
public:
    KynLNodeSin();
    std::string getTokenName() override;
    double calculateFunction(const double* x) override;
    KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) override;
    KynLNode* cloneKynLNode() override;
};

class KynLNodeCos : public KynLNode {
public:
    KynLNodeCos();
    std::string getTokenName() override;
    double calculateFunction(const double* x) override;
    KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) override;
    KynLNode* cloneKynLNode() override;
};

// Smallest child value; among equal values the earliest child's, and a NaN
// after the first child never wins. NaN without children.
class KynLNodeMin : public KynLNode {
public:
    KynLNodeMin();
    std::string getTokenName() override;
    double calculateFunction(const double* x) override;
    KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) override;
    KynLNode* cloneKynLNode() override;
};

// Largest child value, by the same rule as KynLNodeMin.
class KynLNodeMax : public KynLNode {
public:
    KynLNodeMax();
    std::string getTokenName() override;
    double calculateFunction(const double* x) override;
    KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) override;
    KynLNode* cloneKynLNode() override;
};

// tanh(((c * 89/880) * c + 993/880) * c), an approximation of erf(c).
class KynLNodeErf : public KynLNode {
public:
    KynLNodeErf();
    std::string getTokenName() override;
    double calculateFunction(const double* x) override;
    KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) override;
    KynLNode* cloneKynLNode() override;
};

class KynLNodeNumber : public KynLNode {
public:
    double value;
    std::string type;
    std::string id; // written only when not empty

    KynLNodeNumber();
    std::string getTokenNumber() override;
    std::string getTokenName() override;
    void appendNonlinearExpressionInXML(std::string& text) override;
    double calculateFunction(const double* x) override;
    KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) override;
    KynLNode* cloneKynLNode() override;
};

class KynLNodePI : public KynLNode {
public:
    KynLNodePI();
    std::string getTokenNumber() override;
    std::string getTokenName() override;
    void appendNonlinearExpressionInXML(std::string& text) override;
    double calculateFunction(const double* x) override;
    KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) override;
    KynLNode* cloneKynLNode() override;
};

class KynLNodeE : public KynLNode {
public:
    KynLNodeE();
    std::string getTokenNumber() override;
    std::string getTokenName() override;
    void appendNonlinearExpressionInXML(std::string& text) override;
    double calculateFunction(const double* x) override;
    KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) override;
    KynLNode* cloneKynLNode() override;
};

// coef * x[idx]. A variable may carry children: they are owned and appear in
// the XML text, the traversals and the comparison, but are not evaluated and
// not entered in the variable map.
class KynLNodeVariable : public KynLNode {
public:
    double coef;
    int idx; // variable index, from 0

    KynLNodeVariable();
    // "6001[0]:3:1:real:" for variable 3 with coefficient 1.
    std::string getTokenNumber() override;
    // "variable[0]:3:1:real:" for the same variable.
    std::string getTokenName() override;
    void appendNonlinearExpressionInXML(std::string& text) override;
    void getVariableIndexMap(std::map<int, int>* map) override;
    double calculateFunction(const double* x) override;
    KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) override;
    KynLNode* cloneKynLNode() override;

private:
    std::string tokenSuffix() const;
};

// Child 1 when child 0 is >= 0, else child 2 (also for NaN); only the
// chosen branch is evaluated.
class KynLNodeIf : public KynLNode {
public:
    KynLNodeIf();
    std::string getTokenName() override;
    double calculateFunction(const double* x) override;
    KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) override;
    KynLNode* cloneKynLNode() override;
};

// 1 when the children's values differ pairwise (NaN differs from all,
// 0 equals -0), else 0.
class KynLNodeAllDiff : public KynLNode {
public:
    KynLNodeAllDiff();
    std::string getTokenName() override;
    double calculateFunction(const double* x) override;
    KyADValue constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) override;
    KynLNode* cloneKynLNode() override;
};

// The exponent as an int when it is a number node holding an integral value
// that fits one: such a power is recorded as products of its base.
bool integralNumberExponent(const KynLNode* exponent, int& k);

#endif
