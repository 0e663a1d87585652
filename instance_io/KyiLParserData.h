#pragma once

#include <cstddef>
#include <string>
#include <vector>

class KynLNode;
class KynLNodeNumber;
class KynLNodeVariable;

// Bookkeeping of one KyiL read: the scanner handle, the line count handed
// from the bulk pass to the grammar pass, and the state of the grammar
// parser's actions (attribute flags, counters, the nodes of the expression
// being read and the stage assignments).
//
// The node vectors only point at nodes; the nodes belong to the expression
// trees once an `nl` is complete. Until then they are nobody's, and a failed
// read hands them to releaseUnlinkedNodes.
class KyiLParserData {
public:
    void* scanner = nullptr; // the reentrant scanner; created and destroyed by the reader
    int lineNumber = 0;

    int qTermCount = 0;
    bool qTermIdxOneSeen = false;
    bool qTermIdxTwoSeen = false;
    bool qTermIdxSeen = false;
    bool qTermCoefSeen = false;

    KynLNodeVariable* currentVariableNode = nullptr;
    KynLNodeNumber* currentNumberNode = nullptr;
    int nlCount = 0;
    int nlDeclared = 0;
    bool numberTypeSeen = false;
    bool numberValueSeen = false;
    bool numberIdSeen = false;
    bool variableIdxSeen = false;
    bool variableCoefSeen = false;

    // Every node of the current nl in the order of their start tags.
    std::vector<KynLNode*> nodePrefix;
    // Open n-ary nodes per kind, innermost last; their childCount grows as
    // children are read and their child array is made at the end tag.
    std::vector<KynLNode*> sumNodes;
    std::vector<KynLNode*> allDiffNodes;
    std::vector<KynLNode*> productNodes;
    std::vector<KynLNode*> maxNodes;
    std::vector<KynLNode*> minNodes;

    int stageCount = 0;
    bool stageHasVariables = false;
    bool stageHasConstraints = false;
    bool stageHasObjectives = false;
    bool stageVarStartIdxSeen = false;
    bool stageConStartIdxSeen = false;
    bool stageObjStartIdxSeen = false;
    int stageVarStartIdx = 0;
    int stageConStartIdx = 0;
    int stageObjStartIdx = 0;
    int stageVarsRead = 0;
    int stageConsRead = 0;
    int stageObjsRead = 0;
    int stagedVariableTotal = 0;
    int stagedConstraintTotal = 0;
    // Stage of each variable, constraint and objective (-1: none yet);
    // made when the stages end.
    std::vector<int> variableStage;
    std::vector<int> constraintStage;
    std::vector<int> objectiveStage;

    bool intervalHorizonSeen = false;
    double intervalHorizon = 0.0;
    bool intervalStartSeen = false;
    double intervalStart = 0.0;

    // Scanner copy of the last attribute text, valid until the next one.
    std::string attributeText;
    // The end of instanceData has been read and the root's end tag is due.
    bool instanceDataEnded = false;
    // Bytes handed to the grammar pass; a count that asks for more elements
    // than this could hold is refused before anything is allocated.
    std::size_t grammarTextLength = 0;

    KyiLParserData() = default;
    ~KyiLParserData() = default;
    KyiLParserData(const KyiLParserData&) = delete;
    KyiLParserData& operator=(const KyiLParserData&) = delete;

    // Deletes the nodes of an nl whose tree was not completed and empties
    // the node vectors.
    void releaseUnlinkedNodes();
};
