#pragma once

#include <map>

class KyExpressionTree;

// The tree that a row-to-tree map holds for the row; null when it has none.
inline KyExpressionTree* treeOfRow(const std::map<int, KyExpressionTree*>& map, int row) {
    const auto found = map.find(row);
    return found == map.end() ? nullptr : found->second;
}
