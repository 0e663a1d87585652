// Instances with nonlinear and quadratic parts for the tests of the tree
// maps, the Jacobian structure, the values and the texts.
#pragma once

#include "instance/KyExpressionTree.h"
#include "instance/KyInstanceTestSupport.h"
#include "instance/KynLNodeTestTrees.h"

#include <cmath>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

// n unnamed continuous variables in [0, INF), `objectives` objectives
// without coefficients and m free constraints without a linear part.
inline std::unique_ptr<KyInstance> makeBareModel(int n, int m, int objectives = 1) {
    auto instance = std::make_unique<KyInstance>();
    instance->setVariableNumber(n);
    for (int j = 0; j < n; ++j) instance->addVariable(j, "", 0, kInf, 'C');
    instance->setObjectiveNumber(objectives);
    for (int k = 0; k < objectives; ++k) instance->addObjective(-k - 1, "", "min", 0, 1, nullptr);
    instance->setConstraintNumber(m);
    for (int i = 0; i < m; ++i) instance->addConstraint(i, "", -kInf, kInf, 0);
    return instance;
}

// Makes the one objective: min, named `name`, with the constant and the
// (variable, coefficient) entries in order.
inline void setOneObjective(KyInstance& instance, const std::string& name, double constant,
                            const std::vector<std::pair<int, double>>& entries) {
    instance.setObjectiveNumber(1);
    SparseVector coefficients(static_cast<int>(entries.size()));
    for (size_t k = 0; k < entries.size(); ++k) {
        coefficients.indexes[k] = entries[k].first;
        coefficients.values[k] = entries[k].second;
    }
    instance.addObjective(-1, name, "min", constant, 1, &coefficients);
}

// Replaces the nonlinear expressions by one nl per (row, root); each nl owns
// its new tree.
inline void setNonlinear(KyInstance& instance, const std::vector<std::pair<int, KynLNode*>>& rows) {
    NonlinearExpressions* list = instance.instanceData->nonlinearExpressions;
    list->numberOfNonlinearExpressions = static_cast<int>(rows.size());
    list->nl = new Nl*[rows.size()];
    for (size_t i = 0; i < rows.size(); ++i) {
        list->nl[i] = new Nl();
        list->nl[i]->idx = rows[i].first;
        list->nl[i]->expressionTree = new KyExpressionTree();
        list->nl[i]->expressionTree->root = rows[i].second;
    }
}

struct QTerm {
    int row, one, two;
    double coef;
};

inline void setQuadratic(KyInstance& instance, const std::vector<QTerm>& terms) {
    std::vector<int> rows, ones, twos;
    std::vector<double> coefs;
    for (const QTerm& t : terms) {
        rows.push_back(t.row);
        ones.push_back(t.one);
        twos.push_back(t.two);
        coefs.push_back(t.coef);
    }
    const int n = static_cast<int>(terms.size());
    ASSERT_TRUE(instance.setQuadraticTerms(n, rows.data(), ones.data(), twos.data(), coefs.data(), 0, n - 1));
}

// The linear part by major lines: for a row-major matrix one list of
// (variable, value) per constraint, for a column-major one one list of
// (row, value) per variable.
inline void setMatrix(KyInstance& instance, bool columnMajor,
                      const std::vector<std::vector<std::pair<int, double>>>& lines) {
    std::vector<int> starts{0}, indexes;
    std::vector<double> values;
    for (const auto& line : lines) {
        for (const auto& entry : line) {
            indexes.push_back(entry.first);
            values.push_back(entry.second);
        }
        starts.push_back(static_cast<int>(indexes.size()));
    }
    const int count = static_cast<int>(values.size());
    const int startCount = static_cast<int>(starts.size());
    ASSERT_TRUE(instance.setLinearConstraintCoefficients(count, columnMajor, newArray(values), 0, count - 1,
                                                         newArray(indexes), 0, count - 1, newArray(starts), 0,
                                                         startCount - 1));
}

inline void setRowMajorMatrix(KyInstance& instance, const std::vector<std::vector<std::pair<int, double>>>& rows) {
    setMatrix(instance, false, rows);
}

// A tree in a short readable form: variables as x4 or 2*x4, numbers by
// value, every other kind as name(children).
inline std::string describe(KynLNode* node) {
    if (node == nullptr) return "null";
    std::ostringstream out;
    if (node->kindCode == 6001) {
        auto* variable = static_cast<KynLNodeVariable*>(node);
        if (variable->coef != 1) out << variable->coef << "*";
        out << "x" << variable->idx;
        return out.str();
    }
    if (node->kindCode == 5001) {
        out << static_cast<KynLNodeNumber*>(node)->value;
        return out.str();
    }
    out << node->getTokenName();
    if (node->childCount == 0) return out.str();
    out << "(";
    for (unsigned int i = 0; i < node->childCount; ++i) out << (i ? "," : "") << describe(node->children[i]);
    out << ")";
    return out.str();
}

inline std::string describe(KyExpressionTree* tree) { return tree == nullptr ? "no tree" : describe(tree->root); }

inline std::vector<int> keysOf(const std::map<int, int>& map) {
    std::vector<int> keys;
    for (const auto& entry : map) keys.push_back(entry.first);
    return keys;
}
