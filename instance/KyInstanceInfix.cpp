// A row's expression tree as fully parenthesised infix text, built from
// its postfix node list with a stack of texts.
#include "instance/KyInstance.h"

#include "foundation/KyErrorClass.h"
#include "foundation/Kydtoa.h"
#include "instance/KyExpressionTree.h"

#include <array>
#include <utility>
#include <vector>

namespace {

// How a kind with operands writes itself: open, the operands joined by the
// separator, close. operands -1 takes the node's childCount.
struct InfixForm {
    int kindCode;
    int operands;
    const char* open;
    const char* separator;
    const char* close;
    const char* shortOfOperands;
};

#define KY_TREE_ERROR "There is an error in the KyExpression Tree -- "

const std::array<InfixForm, 19> kForms = {{
    {1001, 2, "(", " + ", ")", KY_TREE_ERROR "Problem writing plus operater"},
    {1002, -1, "(", " + ", ")", KY_TREE_ERROR "Problem writing sum operater"},
    {1003, 2, "(", " - ", ")", KY_TREE_ERROR "Problem writing minus operater"},
    {1004, 1, "-", "", "", KY_TREE_ERROR "-- Problem writing negate operater"},
    {1005, 2, "(", "*", ")", KY_TREE_ERROR "Problem writing times operater"},
    {1006, 2, "(", " / ", ")", KY_TREE_ERROR "Problem writing divide operater"},
    {1009, 2, "(", " ^ ", ")", KY_TREE_ERROR "Problem writing power operater"},
    {1010, -1, "(", " * ", ")", KY_TREE_ERROR "Problem writing product operater"},
    {2001, 1, "abs( ", "", ")", KY_TREE_ERROR "Problem writing abs operater"},
    {2005, 1, "(", "", ")^2", KY_TREE_ERROR "Problem writing square operater "},
    {2006, 1, "sqrt( ", "", ")", KY_TREE_ERROR "Problem writing sqrt operater"},
    {2007, 1, "ln( ", "", ")", KY_TREE_ERROR "Problem writing ln operater"},
    {2010, 1, "exp( ", "", ")", KY_TREE_ERROR "Problem writing exp operater"},
    {3001, 1, "sin( ", "", ")", KY_TREE_ERROR "Problem writing sin operater"},
    {3002, 1, "cos( ", "", ")", KY_TREE_ERROR "Problem writing cos operater "},
    {4010, -1, "min(", " , ", ")", KY_TREE_ERROR "Problem writing min operater"},
    {4011, -1, "max(", " , ", ")", KY_TREE_ERROR "Problem writing max operater"},
    {4625, 1, "erf( ", "", ")", KY_TREE_ERROR "Problem writing erf operater"},
    {7001, 3, "if(", ",", ")", KY_TREE_ERROR "Problem writing if operater "},
}};

#undef KY_TREE_ERROR

const InfixForm* formOf(int kindCode) {
    for (const InfixForm& form : kForms)
        if (form.kindCode == kindCode) return &form;
    return nullptr;
}

std::string variableText(const KynLNodeVariable& variable) {
    const std::string name = "x_" + std::to_string(variable.idx);
    if (variable.coef > 1 || variable.coef < 1) return "(" + ky_dtoa_format(variable.coef) + "*" + name + ")";
    return name;
}

// The text of a node without operands; false for a kind that has none.
bool leafText(KynLNode* node, std::string& text) {
    switch (node->kindCode) {
        case 5001: text = ky_dtoa_format(static_cast<KynLNodeNumber*>(node)->value); return true;
        case 5003: text = "PI"; return true;
        case 5004: text = "E"; return true;
        case 6001: text = variableText(*static_cast<KynLNodeVariable*>(node)); return true;
        default: return false;
    }
}

// Pops the node's operands (the last pushed is the last child) and pushes
// its text. The stack must hold the node's childCount of texts, and at
// least as many as the form takes; an if node with its childCount of texts
// but not three children is refused as such.
void writeOperator(KynLNode* node, const InfixForm& form, std::vector<std::string>& stack) {
    const size_t wanted = node->childCount;
    if (stack.size() < wanted) throw ErrorClass(form.shortOfOperands);
    if (form.kindCode == 7001 && node->childCount != 3) throw ErrorClass("The if node must have three children");
    const size_t operands = form.operands < 0 ? wanted : static_cast<size_t>(form.operands);
    if (stack.size() < operands) throw ErrorClass(form.shortOfOperands);
    const size_t first = stack.size() - operands;
    std::string text = form.open;
    for (size_t k = first; k < stack.size(); ++k) {
        if (k > first) text += form.separator;
        text += stack[k];
    }
    text += form.close;
    stack.resize(first);
    stack.push_back(std::move(text));
}

std::string infixOf(const std::vector<KynLNode*>& postfix) {
    std::vector<std::string> stack;
    for (KynLNode* node : postfix) {
        std::string text;
        if (leafText(node, text)) {
            stack.push_back(std::move(text));
            continue;
        }
        const InfixForm* form = formOf(node->kindCode);
        if (form == nullptr) throw ErrorClass("operator " + node->getTokenName() + " not supported");
        writeOperator(node, *form, stack);
    }
    if (stack.size() != 1)
        throw ErrorClass("There is an error in the KyExpression Tree -- stack size should be 1 at end");
    return stack.front();
}

}  // namespace

std::string KyInstance::getNonlinearExpressionTreeInInfix(int rowIdx) {
    if (!m_bAlgDiffInitialized) initForAlgDiff();
    if (!m_bTreeMapBuilt) getAllNonlinearExpressionTrees();
    const auto found = m_mapNonlinearExpressionTrees.find(rowIdx);
    if (found == m_mapNonlinearExpressionTrees.end())
        throw ErrorClass("Error in getNonlinearExpressionTreeInInfix, rowIdx not valid");
    if (found->second == nullptr) return "";
    return infixOf(getNonlinearExpressionTreeInPostfix(rowIdx));
}
