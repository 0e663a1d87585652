/*
 * Finds which second derivatives of a set of expression trees may be nonzero and returns them as
 * compressed rows of the upper triangle, diagonal included. addTree() walks a tree from the leaves
 * up, and dependenceOf() turns the operands' positions into the node's own, coupling pairs
 * according to its kind. One PairUnion collects the pairs of all trees, so a pair found twice
 * counts once.
 */
#include "instance/KyHessianStructure.h"

#include "foundation/KyErrorClass.h"
#include "instance/KyExpressionTree.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// What a subtree depends on: its domain positions, ascending, and whether
// it is the constant 0.
struct Dependence {
    std::vector<int> positions;
    // Set only with positions empty. A nonzero constant has no positions either but leaves this
    // false, so 3 * x keeps x while 0 * x drops it.
    bool zero = false;
};

using Operands = std::vector<Dependence>::iterator;

// The union of the pairs, each kept once as (low, high) position.
class PairUnion {
public:
    void couple(const std::vector<int>& a, const std::vector<int>& b) {
        for (int i : a)
            for (int j : b) add(i, j);
    }
    // Starting q at p includes the diagonal: positions 1 and 4 give (1, 1), (1, 4) and (4, 4).
    void coupleAmong(const std::vector<int>& a) {
        for (std::size_t p = 0; p < a.size(); ++p)
            for (std::size_t q = p; q < a.size(); ++q) add(a[p], a[q]);
    }
    // Counts row r in starts[r + 1], then sums. With n = 3 and the pairs (0, 0), (0, 2), (2, 2),
    // starts goes from 0 2 0 1 to 0 2 2 3 and columns is 0 2 2. Positions must lie in 0 .. n - 1.
    KySparseRows upperRows(int n) const {
        std::vector<std::uint64_t> sorted(pairs.begin(), pairs.end());
        std::sort(sorted.begin(), sorted.end());
        KySparseRows rows;
        rows.starts.assign(n + 1, 0);
        rows.columns.reserve(sorted.size());
        for (std::uint64_t pair : sorted) {
            ++rows.starts[(pair >> 32) + 1];
            rows.columns.push_back(static_cast<int>(pair & 0xffffffffu));
        }
        for (int j = 0; j < n; ++j) rows.starts[j + 1] += rows.starts[j];
        return rows;
    }

private:
    void add(int i, int j) {
        if (i > j) std::swap(i, j);
        // The lower position fills the high half of the key, so sorting the keys as numbers orders
        // the pairs by row and then by column, as upperRows() needs.
        pairs.insert(static_cast<std::uint64_t>(i) << 32 | static_cast<std::uint32_t>(j));
    }
    std::unordered_set<std::uint64_t> pairs;
};

// Two sorted operands merge in one pass, so that a balanced sum of many
// variables costs n log n; more are gathered and sorted.
std::vector<int> unionOf(Operands first, Operands last) {
    std::vector<int> all;
    if (last - first == 2) {
        all.reserve(first->positions.size() + (first + 1)->positions.size());
        std::set_union(first->positions.begin(), first->positions.end(), (first + 1)->positions.begin(),
                       (first + 1)->positions.end(), std::back_inserter(all));
        return all;
    }
    for (Operands operand = first; operand != last; ++operand)
        all.insert(all.end(), operand->positions.begin(), operand->positions.end());
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

bool anyZero(Operands first, Operands last) {
    return std::any_of(first, last, [](const Dependence& d) { return d.zero; });
}

// True without operands, so an empty sum is the constant 0, whereas anyZero() is false there and
// an empty product is a nonzero constant.
bool allZero(Operands first, Operands last) {
    return std::all_of(first, last, [](const Dependence& d) { return d.zero; });
}

Dependence zeroConstant() {
    Dependence zero;
    zero.zero = true;
    return zero;
}

Dependence variableDependence(const KynLNodeVariable& variable, const std::map<int, int>& positions) {
    // A coefficient of 0 or NaN ends here, before the lookup, so such a variable needs no
    // position.
    if (!(variable.coef > 0 || variable.coef < 0)) return zeroConstant();
    const auto position = positions.find(variable.idx);
    if (position == positions.end())
        throw ErrorClass("variable " + std::to_string(variable.idx) + " has no position among the independent variables");
    Dependence dependence;
    dependence.positions.push_back(position->second);
    return dependence;
}

// The operands' union, coupled among itself when the kind is nonlinear.
Dependence joined(Operands first, Operands last, bool nonlinear, PairUnion& pairs) {
    Dependence result;
    result.positions = unionOf(first, last);
    if (nonlinear) pairs.coupleAmong(result.positions);
    return result;
}

Dependence product(Operands first, Operands last, PairUnion& pairs) {
    // The factors' positions stop here, so no ancestor couples them through this product; pairs
    // coupled inside the factors stay.
    if (anyZero(first, last)) return zeroConstant();
    for (Operands a = first; a != last; ++a)
        for (Operands b = a + 1; b != last; ++b) pairs.couple(a->positions, b->positions);
    return joined(first, last, false, pairs);
}

Dependence quotient(Operands numerator, PairUnion& pairs) {
    if (numerator->zero) return zeroConstant();
    const Operands denominator = numerator + 1;
    // A quotient is linear in its numerator, so x / y adds (x, y) and (y, y) but not (x, x).
    pairs.couple(numerator->positions, denominator->positions);
    pairs.coupleAmong(denominator->positions);
    return joined(numerator, denominator + 1, false, pairs);
}

Dependence power(const KynLNode& node, Operands base, PairUnion& pairs) {
    int k = 0;
    // Without a fixed integer exponent, base and exponent are coupled together. Otherwise x ^ 0 is
    // a nonzero constant, x ^ 1 is x itself with no new pairs, and other powers couple the base.
    if (!integralNumberExponent(node.children[1], k)) return joined(base, base + 2, true, pairs);
    if (k == 0) return Dependence();
    if (k == 1) return std::move(*base);
    return joined(base, base + 1, true, pairs);
}

// The node's dependence from its operands', with the pairs its kind adds.
Dependence dependenceOf(const KynLNode& node, Operands first, Operands last, const std::map<int, int>& positions,
                        PairUnion& pairs) {
    switch (node.kindCode) {
    case 1001: // plus
    case 1002: // sum
    case 1003: // minus
        if (allZero(first, last)) return zeroConstant();
        return joined(first, last, false, pairs);
    case 1004: // negate
    case 2001: // abs
        return std::move(*first);
    case 1005: // times
    case 1010: // product
        return product(first, last, pairs);
    case 1006: return quotient(first, pairs);
    case 1009: return power(node, first, pairs);
    case 5001: return static_cast<const KynLNodeNumber&>(node).value == 0.0 ? zeroConstant() : Dependence();
    case 5003:
    case 5004: return Dependence();
    case 6001: return variableDependence(static_cast<const KynLNodeVariable&>(node), positions);
    // An unlisted kind counts as nonlinear in all its operands, which can add pairs too many but
    // does not miss one.
    default: return joined(first, last, true, pairs);
    }
}

// Post-order over the tree with a stack of frames; finished subtrees leave
// their dependence on a second stack until their parent takes it. The
// children of a variable are not part of its value.
void addTree(const KynLNode* root, const std::map<int, int>& positions, PairUnion& pairs) {
    struct Frame {
        const KynLNode* node;
        unsigned int next;
    };
    std::vector<Frame> frames{{root, 0}};
    std::vector<Dependence> finished;
    while (!frames.empty()) {
        // The push below may move the frames and invalidate this reference, so next is advanced
        // first and the loop starts over afterwards.
        Frame& frame = frames.back();
        const KynLNode* node = frame.node;
        const unsigned int operands = node->kindCode == 6001 ? 0 : node->childCount;
        if (frame.next < operands) {
            const KynLNode* child = node->children[frame.next++];
            // A null child still leaves an empty entry, so that the parent finds one entry for
            // each operand.
            if (child != nullptr) frames.push_back({child, 0});
            else finished.emplace_back();
            continue;
        }
        // The last entries are this node's operands in child order. They are removed only after
        // dependenceOf() has read them, or moved one out as its result.
        const std::size_t first = finished.size() - operands;
        Dependence result = dependenceOf(*node, finished.begin() + first, finished.end(), positions, pairs);
        finished.resize(first);
        finished.push_back(std::move(result));
        frames.pop_back();
    }
}

} // namespace

KySparseRows hessianStructure(const std::map<int, KyExpressionTree*>& trees, const std::map<int, int>& positions,
                              int n) {
    PairUnion pairs;
    for (const auto& entry : trees)
        if (entry.second != nullptr && entry.second->root != nullptr) addTree(entry.second->root, positions, pairs);
    return pairs.upperRows(n);
}
