#pragma once

#include "instance/KynLNode.h"

#include <cstddef>
#include <vector>

// Joins nodes[first .. first + count - 1], in order, under plus nodes. The
// plus nodes form a balanced tree, so that a row with very many terms stays
// shallow for the walks over it; up to three nodes the result reads as the
// chain plus(plus(a, b), c). count must be at least 1.
inline KynLNode* joinedUnderPlus(const std::vector<KynLNode*>& nodes, std::size_t first, std::size_t count) {
    if (count == 1) return nodes[first];
    const std::size_t left = (count + 1) / 2;
    auto* plus = new KynLNodePlus();
    plus->children[0] = joinedUnderPlus(nodes, first, left);
    plus->children[1] = joinedUnderPlus(nodes, first + left, count - left);
    return plus;
}

inline KynLNode* joinedUnderPlus(const std::vector<KynLNode*>& nodes) {
    return joinedUnderPlus(nodes, 0, nodes.size());
}
