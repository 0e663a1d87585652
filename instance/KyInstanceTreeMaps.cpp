// The instance's expression trees gathered by row: the tree map, the
// working map with the quadratic terms folded in, the nonlinear-variable
// map, the row lists and the node lists of a row.
#include "instance/KyInstance.h"

#include "foundation/KyErrorClass.h"
#include "instance/KyExpressionTree.h"
#include "instance/KyPlusJoin.h"
#include "instance/KyTreeOfRow.h"

#include <limits>
#include <memory>
#include <set>

namespace {

using TreeMap = std::map<int, KyExpressionTree*>;

KynLNodeVariable* variableNode(int idx, double coef) {
    auto* node = new KynLNodeVariable();
    node->idx = idx;
    node->coef = coef;
    return node;
}

// coef * x[one] * x[two] as times(variable(one, coef), variable(two, 1)).
KynLNode* quadraticProduct(int one, double coef, int two) {
    // Operands come before their operator, and the call is made on the times node, the last in the
    // list. The coefficient sits on the first factor alone; on both it would be squared.
    std::vector<KynLNode*> postfix{variableNode(one, coef), variableNode(two, 1.0), new KynLNodeTimes()};
    return postfix.back()->createExpressionTreeFromPostfix(postfix);
}

// The tree's root changed and may bring new variables: the variable map is
// rebuilt on the next request.
void discardVariableMap(KyExpressionTree* tree) {
    delete tree->variableMap;
    // The Jacobian code reads this pointer directly and takes null for a tree without variables,
    // so getVariableIndiciesMap must run again before that code counts variables.
    tree->variableMap = nullptr;
    tree->mapBuilt = false;
}

// Entries that fail this test are passed over both by the row check and by the grouping in
// getAllNonlinearExpressionTrees; the two loops must use the same test, or an unchecked row could
// reach the map.
bool mappable(const Nl* nl) {
    return nl != nullptr && nl->expressionTree != nullptr && nl->expressionTree->root != nullptr;
}

// Objectives take the rows from -objectives to -1 and constraints those from 0 to constraints - 1.
bool isRow(int row, int objectives, int constraints) {
    return row >= -objectives && row < constraints;
}

bool isVariable(int idx, int variables) { return idx >= 0 && idx < variables; }

// Once: the rows of a map, ascending.
int* rowList(const TreeMap& map, int*& rows, int& count, bool& built) {
    // The parameters refer to the instance's own members, so the first call fills them and later
    // calls return the same array, even if the map has gained rows since. Keys -1, 0 and 3 give
    // the array -1, 0, 3 and a count of 3.
    if (built) return rows;
    rows = new int[map.size()];
    count = 0;
    for (const auto& entry : map) rows[count++] = entry.first;
    built = true;
    return rows;
}

std::vector<KynLNode*> nodeList(const TreeMap& map, int row, bool prefix, const char* failure) {
    KyExpressionTree* tree = treeOfRow(map, row);
    if (tree == nullptr) throw ErrorClass(failure);
    return prefix ? tree->getPrefixFromExpressionTree() : tree->getPostfixFromExpressionTree();
}

double* notANumbers(int count) {
    double* values = new double[count > 0 ? count : 0];
    // NaN carries through arithmetic, so a value used before it has been computed shows in the
    // result instead of passing for a real number.
    std::fill(values, values + (count > 0 ? count : 0), std::numeric_limits<double>::quiet_NaN());
    return values;
}

// Every variable of the working map's trees, positioned by ascending index.
void buildNonlinearVariableMap(KyInstance& instance) {
    if (instance.m_bNonlinearVariableMapBuilt) return;
    const int variables = instance.getVariableNumber();
    std::map<int, int> positions;
    for (const auto& entry : instance.m_mapNonlinearExpressionTreesMod)
        for (const auto& variable : *entry.second->getVariableIndiciesMap()) {
            // The check runs before the array is allocated and before the instance is changed, so
            // a throw leaves nothing half built.
            if (!isVariable(variable.first, variables))
                throw ErrorClass("variable index out of range in KyInstance::getAllNonlinearVariablesIndexMap");
            // This pass only collects the distinct indexes; the 0 is a placeholder until the loop
            // below numbers them. Trees holding x_7, x_2 and x_5 give the indexes 2, 5, 7 and the
            // positions 2 to 0, 5 to 1, 7 to 2.
            positions[variable.first] = 0;
        }
    int* indexes = new int[positions.size()];
    int position = 0;
    for (auto& entry : positions) {
        indexes[position] = entry.first;
        entry.second = position++;
    }
    instance.m_mapNonlinearVariablePosition = positions;
    instance.m_miNonlinearVariableIndexes = indexes;
    instance.m_iNumberOfNonlinearVariables = position;
    instance.m_bNonlinearVariableMapBuilt = true;
}

}  // namespace

// The entries of a row join under plus nodes, in entry order, as a balanced
// sum (plus(plus(e1, e2), e3) for three): the row ends with the tree of its
// last entry. Each earlier entry owns its tree object again but no longer
// its nodes, which now live under the plus nodes.
std::map<int, KyExpressionTree*> KyInstance::getAllNonlinearExpressionTrees() {
    if (m_bTreeMapBuilt) return m_mapNonlinearExpressionTrees;
    NonlinearExpressions* list = instanceData == nullptr ? nullptr : instanceData->nonlinearExpressions;
    const int n = list == nullptr || list->nl == nullptr ? 0 : list->numberOfNonlinearExpressions;
    const int objectives = getObjectiveNumber();
    const int constraints = getConstraintNumber();
    // All rows are checked before any ownership flag or root changes, so a throw leaves the
    // entries as they were.
    for (int i = 0; i < n; ++i)
        if (mappable(list->nl[i]) && !isRow(list->nl[i]->idx, objectives, constraints))
            throw ErrorClass("nonlinear expression row out of range in KyInstance::getAllNonlinearExpressionTrees");

    std::map<int, std::vector<Nl*>> entriesOfRow;
    for (int i = 0; i < n; ++i)
        if (mappable(list->nl[i])) entriesOfRow[list->nl[i]->idx].push_back(list->nl[i]);
    for (const auto& row : entriesOfRow) {
        Nl* last = row.second.back();
        // The map takes over the last entry's tree, so its Nl must not delete it as well.
        last->ownsTree = false;
        std::vector<KynLNode*> roots;
        roots.reserve(row.second.size());
        for (Nl* entry : row.second) {
            roots.push_back(entry->expressionTree->root);
            if (entry == last) continue;
            entry->ownsTree = true;
            // Nodes of earlier entries become children in the last entry's tree; destroying them
            // with their old tree object would leave that tree with dangling children.
            entry->expressionTree->destroyNodes = false;
        }
        // A row with a single entry keeps its root and any variable map already built.
        if (row.second.size() > 1) {
            last->expressionTree->root = joinedUnderPlus(roots);
            discardVariableMap(last->expressionTree);
        }
        m_mapNonlinearExpressionTrees[row.first] = last->expressionTree;
    }
    m_iNumberOfNonlinearObjectives = 0;
    m_iNumberOfNonlinearConstraints = 0;
    for (const auto& entry : m_mapNonlinearExpressionTrees)
        ++(entry.first < 0 ? m_iNumberOfNonlinearObjectives : m_iNumberOfNonlinearConstraints);
    m_bTreeMapBuilt = true;
    return m_mapNonlinearExpressionTrees;
}

// Copies the pointers, not the trees. A root changed through the working map is therefore changed
// in the tree map too, while a row added to the working map stays out of the tree map unless it is
// copied back.
void KyInstance::duplicateExpressionTreesMap() {
    if (m_bTreeModMapBuilt) return;
    if (!m_bTreeMapBuilt) getAllNonlinearExpressionTrees();
    m_mapNonlinearExpressionTreesMod = m_mapNonlinearExpressionTrees;
    m_bTreeModMapBuilt = true;
}

KyExpressionTree* KyInstance::getNonlinearExpressionTree(int rowIdx) {
    if (!m_bTreeMapBuilt) getAllNonlinearExpressionTrees();
    return treeOfRow(m_mapNonlinearExpressionTrees, rowIdx);
}

// The count starts from the rows of the tree map and grows when addQTermsToExressionTree creates a
// tree for an objective that had none, so the result can differ before and after that call.
int KyInstance::getNumberOfNonlinearObjectives() {
    if (!m_bTreeMapBuilt) getAllNonlinearExpressionTrees();
    return m_iNumberOfNonlinearObjectives;
}

int KyInstance::getNumberOfNonlinearConstraints() {
    if (!m_bTreeMapBuilt) getAllNonlinearExpressionTrees();
    return m_iNumberOfNonlinearConstraints;
}

int* KyInstance::getNonlinearExpressionTreeIndexes() {
    if (!m_bTreeMapBuilt) getAllNonlinearExpressionTrees();
    return rowList(m_mapNonlinearExpressionTrees, m_miNonlinearExpressionTreeIndexes,
                   m_iNumberOfNonlinearExpressionTreeIndexes, m_bNonlinearExpressionTreeIndexesBuilt);
}

int KyInstance::getNumberOfNonlinearExpressionTreeIndexes() {
    // Builds the list first, since the count is set along with it.
    getNonlinearExpressionTreeIndexes();
    return m_iNumberOfNonlinearExpressionTreeIndexes;
}

std::vector<KynLNode*> KyInstance::getNonlinearExpressionTreeInPrefix(int rowIdx) {
    if (!m_bTreeMapBuilt) getAllNonlinearExpressionTrees();
    return nodeList(m_mapNonlinearExpressionTrees, rowIdx, true,
                    "Error in getNonlinearExpressionTreeInPrefix, rowIdx not valid");
}

// Children come before their parents in this list, which is what the stack in
// getNonlinearExpressionTreeInInfix relies on.
std::vector<KynLNode*> KyInstance::getNonlinearExpressionTreeInPostfix(int rowIdx) {
    if (!m_bTreeMapBuilt) getAllNonlinearExpressionTrees();
    return nodeList(m_mapNonlinearExpressionTrees, rowIdx, false,
                    "Error in getNonlinearExpressionTreeInPostfix, rowIdx not valid");
}

int* KyInstance::getQuadraticRowIndexes() {
    if (m_bQuadraticRowIndexesBuilt) return m_miQuadraticRowIndexes;
    const int n = getNumberOfQuadraticTerms();
    const QuadraticTerms* terms = n > 0 ? getQuadraticTerms() : nullptr;
    if (terms != nullptr && terms->qTermIdx != nullptr) {
        // The set drops repeated rows and sorts the rest: terms in rows 3, -1, 3 give -1, 3 and a
        // count of 2.
        const std::set<int> rows(terms->qTermIdx, terms->qTermIdx + n);
        m_miQuadraticRowIndexes = new int[rows.size()];
        std::copy(rows.begin(), rows.end(), m_miQuadraticRowIndexes);
        m_iNumberOfQuadraticRowIndexes = static_cast<int>(rows.size());
    }
    // Set even when there are no terms, so the section is looked at once.
    m_bQuadraticRowIndexesBuilt = true;
    return m_miQuadraticRowIndexes;
}

int KyInstance::getNumberOfQuadraticRowIndexes() {
    getQuadraticRowIndexes();
    return m_iNumberOfQuadraticRowIndexes;
}

// Each term becomes times(variable(one, coef), variable(two, 1)). A row's
// terms, in term order, join its tree's root under plus nodes, or make the
// root of a new tree for a row without one.
bool KyInstance::addQTermsToExressionTree() {
    // A second pass would join the same products to the roots again and double the quadratic part.
    if (m_bQuadraticTermsInTrees) return true;
    const int n = getNumberOfQuadraticTerms();
    if (n <= 0) return true;
    const QuadraticTerms* terms = getQuadraticTerms();
    if (terms == nullptr || terms->qTermIdx == nullptr) return true;
    const int objectives = getObjectiveNumber();
    const int constraints = getConstraintNumber();
    const int variables = getVariableNumber();
    // Every index is checked before the first root is touched, so a bad term cannot leave some
    // rows folded and others not.
    for (int i = 0; i < n; ++i)
        if (!isRow(terms->qTermIdx[i], objectives, constraints) ||
            !isVariable(terms->qTermIdxOne[i], variables) || !isVariable(terms->qTermIdxTwo[i], variables))
            throw ErrorClass("quadratic term index out of range in KyInstance::addQTermsToExressionTree");

    duplicateExpressionTreesMap();
    std::map<int, std::vector<KynLNode*>> termsOfRow;
    for (int i = 0; i < n; ++i) {
        std::vector<KynLNode*>& row = termsOfRow[terms->qTermIdx[i]];
        KyExpressionTree* tree = treeOfRow(m_mapNonlinearExpressionTreesMod, terms->qTermIdx[i]);
        // The existing root goes in once, ahead of the row's first term. A tree T with terms q1
        // and q2 gives the list T, q1, q2, which is joined as plus(plus(T, q1), q2).
        if (row.empty() && tree != nullptr) row.push_back(tree->root);
        row.push_back(quadraticProduct(terms->qTermIdxOne[i], terms->qTermCoef[i], terms->qTermIdxTwo[i]));
    }
    for (const auto& row : termsOfRow) {
        KyExpressionTree* tree = treeOfRow(m_mapNonlinearExpressionTreesMod, row.first);
        if (tree != nullptr) {
            tree->root = joinedUnderPlus(row.second);
            // The products may hold variables the old tree lacked, so its cached variable map no
            // longer fits.
            discardVariableMap(tree);
            continue;
        }
        tree = new KyExpressionTree();
        tree->root = joinedUnderPlus(row.second);
        tree->getVariableIndiciesMap();
        m_mapNonlinearExpressionTreesMod[row.first] = tree;
        // Only rows that had no tree are added here; the others were counted when the tree map was
        // built.
        ++(row.first < 0 ? m_iNumberOfNonlinearObjectives : m_iNumberOfNonlinearConstraints);
    }
    // Without nonlinear expressions the tree map takes the rows made from quadratic terms, so the
    // lookups on that map find them. When expressions exist, a row with quadratic terms alone
    // stays in the working map only.
    if (getNumberOfNonlinearExpressions() == 0) m_mapNonlinearExpressionTrees = m_mapNonlinearExpressionTreesMod;
    m_bQuadraticTermsInTrees = true;
    return true;
}

// The counts of the three sections stay those cached when the views were
// built: the view arrays are sized by them.
bool KyInstance::initializeNonLinearStructures() {
    if (m_bNonlinearStructuresInitialized) return true;
    processVariables();
    processObjectives();
    processConstraints();
    duplicateExpressionTreesMap();
    for (auto& entry : m_mapNonlinearExpressionTreesMod) entry.second->getVariableIndiciesMap();
    // Must come before the nonlinear-variable map is built, or a variable that occurs only in
    // quadratic terms would get no position.
    if (getNumberOfQuadraticTerms() > 0) addQTermsToExressionTree();
    // The Jacobian code later folds linear terms into these trees, but only for variables a tree
    // already holds, so the positions given here stay valid.
    buildNonlinearVariableMap(*this);
    getDenseObjectiveCoefficients();
    m_mdConstraintValues = notANumbers(getConstraintNumber());
    m_mdObjectiveValues = notANumbers(getObjectiveNumber());
    // Set last, so a throw in an earlier step does not mark the structures as ready.
    m_bNonlinearStructuresInitialized = true;
    return true;
}

std::map<int, int> KyInstance::getAllNonlinearVariablesIndexMap() {
    initializeNonLinearStructures();
    return m_mapNonlinearVariablePosition;
}

std::map<int, KyExpressionTree*> KyInstance::getAllNonlinearExpressionTreesMod() {
    // This flag differs from m_bTreeModMapBuilt, which is set as soon as the pointers are copied
    // and before the quadratic terms are folded in. The accessors of the working map test this
    // one, so that they see the finished trees.
    if (!m_bTreeModMapRequested) {
        initializeNonLinearStructures();
        m_bTreeModMapRequested = true;
    }
    return m_mapNonlinearExpressionTreesMod;
}

KyExpressionTree* KyInstance::getNonlinearExpressionTreeMod(int rowIdx) {
    if (!m_bTreeModMapRequested) getAllNonlinearExpressionTreesMod();
    return treeOfRow(m_mapNonlinearExpressionTreesMod, rowIdx);
}

int* KyInstance::getNonlinearExpressionTreeModIndexes() {
    if (!m_bTreeModMapRequested) getAllNonlinearExpressionTreesMod();
    // The list is cached apart from that of the tree map, as the working map can hold more rows.
    return rowList(m_mapNonlinearExpressionTreesMod, m_miNonlinearExpressionTreeModIndexes,
                   m_iNumberOfNonlinearExpressionTreeModIndexes, m_bNonlinearExpressionTreeModIndexesBuilt);
}

int KyInstance::getNumberOfNonlinearExpressionTreeModIndexes() {
    getNonlinearExpressionTreeModIndexes();
    return m_iNumberOfNonlinearExpressionTreeModIndexes;
}

std::vector<KynLNode*> KyInstance::getNonlinearExpressionTreeModInPrefix(int rowIdx) {
    if (!m_bTreeModMapRequested) getAllNonlinearExpressionTreesMod();
    return nodeList(m_mapNonlinearExpressionTreesMod, rowIdx, true,
                    "Error in getNonlinearExpressionTreeInPrefix, rowIdx not valid");
}

std::vector<KynLNode*> KyInstance::getNonlinearExpressionTreeModInPostfix(int rowIdx) {
    if (!m_bTreeModMapRequested) getAllNonlinearExpressionTreesMod();
    return nodeList(m_mapNonlinearExpressionTreesMod, rowIdx, false,
                    "Error in getNonlinearExpressionTreeModInPostfix, rowIdx not valid");
}

// What the section held before is released; trees already mapped stay
// with the maps (their Nl entries no longer own them).
bool KyInstance::setQuadraticTermsInNonlinearExpressions(int n, const int* rowIdx, const int* varOneIdx,
                                                         const int* varTwoIdx, const double* coef) {
    // A count of 0 is accepted even with null arrays and empties the section.
    if (n < 0) return false;
    if (n > 0 && (rowIdx == nullptr || varOneIdx == nullptr || varTwoIdx == nullptr || coef == nullptr))
        return false;
    if (instanceData == nullptr) instanceData = new InstanceData();
    if (instanceData->nonlinearExpressions == nullptr) instanceData->nonlinearExpressions = new NonlinearExpressions();
    NonlinearExpressions* list = instanceData->nonlinearExpressions;
    // The new entries are complete before the old ones are deleted, so an exception while building
    // them frees the new ones and leaves the old section in place. Rows are not checked here;
    // getAllNonlinearExpressionTrees checks them when it gathers the entries, which it does only
    // until the tree map is built.
    std::vector<std::unique_ptr<Nl>> entries(n);
    for (int i = 0; i < n; ++i) {
        entries[i] = std::make_unique<Nl>();
        entries[i]->idx = rowIdx[i];
        entries[i]->expressionTree = new KyExpressionTree();
        entries[i]->expressionTree->root = quadraticProduct(varOneIdx[i], coef[i], varTwoIdx[i]);
    }
    for (int i = 0; i < list->numberOfNonlinearExpressions && list->nl != nullptr; ++i) delete list->nl[i];
    delete[] list->nl;
    list->nl = n > 0 ? new Nl*[n] : nullptr;
    // The list takes ownership from the unique_ptr, and the loop above deletes these entries on
    // the next call.
    for (int i = 0; i < n; ++i) list->nl[i] = entries[i].release();
    list->numberOfNonlinearExpressions = n;
    return true;
}
