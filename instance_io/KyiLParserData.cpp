#include "instance_io/KyiLParserData.h"

#include "instance/KynLNode.h"

void KyiLParserData::releaseUnlinkedNodes() {
    for (KynLNode* node : nodePrefix) {
        // None of these nodes is linked to another: each is deleted on its
        // own. An n-ary node counts its children before it has their array.
        if (node->children == nullptr) node->childCount = 0;
        delete node;
    }
    nodePrefix.clear();
    for (std::vector<KynLNode*>* open : {&sumNodes, &allDiffNodes, &productNodes, &maxNodes, &minNodes})
        open->clear();
    currentVariableNode = nullptr;
    currentNumberNode = nullptr;
}
