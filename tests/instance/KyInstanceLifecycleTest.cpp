/*
 * Checks what a new instance and its elements contain, and who deletes expression trees when an
 * instance goes away. A tree can be reachable from its Nl, from the main map and from the working
 * map at the same time, yet must be deleted exactly once; the ownsTree flag and the instance's
 * built flags decide by whom. The destructor's messages on standard output show which route was
 * taken, so most tests capture that text. The helpers set the maps and flags directly instead of
 * going through the instance's own mapping.
 */
#include "instance/KyInstanceTestSupport.h"

#include "instance/KyExpressionTree.h"
#include "instance/KynLNode.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A tree x[variable], owning its node.
KyExpressionTree* variableTree(int variable) {
    auto* node = new KynLNodeVariable();
    node->idx = variable;
    node->coef = 1;
    auto* tree = new KyExpressionTree();
    tree->root = node;
    return tree;
}

// What deleting the instance writes on standard output.
std::string destructorOutput(KyInstance* instance) {
    // Takes ownership: the instance must come from new and is gone when this returns.
    testing::internal::CaptureStdout();
    delete instance;
    return testing::internal::GetCapturedStdout();
}

// Puts a tree for each row into the instance's data (not owned by the Nl,
// as after mapping) and into the main map.
void mapTrees(KyInstance& instance, const std::vector<int>& rows) {
    // Expects a fresh instance, because the arrays and the count are overwritten without releasing
    // earlier ones.
    NonlinearExpressions* expressions = instance.instanceData->nonlinearExpressions;
    expressions->numberOfNonlinearExpressions = static_cast<int>(rows.size());
    expressions->nl = new Nl*[rows.size()];
    for (size_t i = 0; i < rows.size(); ++i) {
        Nl* nl = new Nl();
        nl->idx = rows[i];
        nl->expressionTree = variableTree(0);
        // The map entry below points to the same tree. If the Nl kept ownership, the tree would be
        // deleted twice.
        nl->ownsTree = false;
        expressions->nl[i] = nl;
        instance.m_mapNonlinearExpressionTrees[rows[i]] = nl->expressionTree;
    }
    instance.m_bTreeMapBuilt = true;
    instance.m_iNumberOfNonlinearExpressionTreeIndexes = static_cast<int>(rows.size());
    // Present only to be released by the destructor, so its elements are left unset.
    instance.m_miNonlinearExpressionTreeIndexes = new int[rows.size()];
    instance.m_bNonlinearExpressionTreeIndexesBuilt = true;
}

TEST(KyInstanceLifecycle, NewInstanceIsEmpty) {
    KyInstance instance;
    ASSERT_NE(instance.instanceHeader, nullptr);
    EXPECT_EQ(instance.instanceHeader->name, "");
    EXPECT_EQ(instance.instanceHeader->licence, "");
    const InstanceData* data = instance.instanceData;
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->variables->numberOfVariables, 0);
    EXPECT_EQ(data->objectives->numberOfObjectives, 0);
    EXPECT_EQ(data->constraints->numberOfConstraints, 0);
    EXPECT_EQ(data->linearConstraintCoefficients->numberOfValues, 0);
    EXPECT_EQ(data->quadraticCoefficients->numberOfQuadraticTerms, 0);
    EXPECT_EQ(data->nonlinearExpressions->numberOfNonlinearExpressions, 0);
    EXPECT_EQ(data->timeDomain, nullptr);
    // The cached count starts at -1, which cannot be mistaken for a real count, whereas the data
    // above already reports 0 variables.
    EXPECT_EQ(instance.m_iNumberOfVariables, -1);
    EXPECT_TRUE(instance.m_bColumnMajor);
    EXPECT_EQ(instance.m_adFunction, nullptr);
    EXPECT_FALSE(instance.m_bValuesFromTrees);
}

TEST(KyInstanceLifecycle, ElementDefaults) {
    const Variable variable;
    EXPECT_EQ(variable.lb, 0);
    EXPECT_EQ(variable.ub, kInf);
    EXPECT_EQ(variable.type, 'C');
    const Objective objective;
    EXPECT_EQ(objective.maxOrMin, "min");
    // NaN compares unequal even to itself, so an equality check could not test this default.
    EXPECT_TRUE(std::isnan(objective.weight));
    const Constraint constraint;
    EXPECT_EQ(constraint.lb, -kInf);
    EXPECT_EQ(constraint.ub, kInf);
    const QuadraticTerm term;
    EXPECT_EQ(term.idxOne, -1);
    const TimeDomainStageObjectives objectives;
    EXPECT_EQ(objectives.startIdx, -1);
}

TEST(KyInstanceLifecycle, DeletingWithoutMappedTreesIsSilent) {
    EXPECT_EQ(destructorOutput(new KyInstance()), "");

    // Trees that were never mapped belong to their Nl.
    auto* instance = new KyInstance();
    NonlinearExpressions* expressions = instance->instanceData->nonlinearExpressions;
    expressions->numberOfNonlinearExpressions = 1;
    expressions->nl = new Nl*[1];
    expressions->nl[0] = new Nl();
    // ownsTree keeps its default here, so the Nl deletes the tree itself and the instance, having
    // no mapped trees, prints nothing.
    expressions->nl[0]->expressionTree = variableTree(1);
    EXPECT_EQ(destructorOutput(instance), "");
}

TEST(KyInstanceLifecycle, MainMapTreesAreDeletedByRowWithTrace) {
    auto* instance = new KyInstance();
    // Given out of order to show that deletion follows the map's ascending keys: -1, 0, 2.
    mapTrees(*instance, {2, -1, 0});
    EXPECT_EQ(destructorOutput(instance),
              "Deleting an expression tree from the map for row  -1\n"
              "Deleting an expression tree from the map for row  0\n"
              "Deleting an expression tree from the map for row  2\n"
              "Deleting  m_miNonlinearExpressionTreeIndexes\n"
              "Done Deleting  m_miNonlinearExpressionTreeIndexes\n");
}

TEST(KyInstanceLifecycle, WorkingMapTreesAreDeletedWithoutRowLines) {
    auto* instance = new KyInstance();
    mapTrees(*instance, {-1, 1});
    // The working map holds the same trees plus one made for it.
    instance->m_mapNonlinearExpressionTreesMod = instance->m_mapNonlinearExpressionTrees;
    // Row 3 exists only in the working map, so deletion has to go through that map to reach it.
    // Rows -1 and 1 are in both maps and must not be deleted a second time through the main one.
    instance->m_mapNonlinearExpressionTreesMod[3] = variableTree(2);
    instance->m_bTreeModMapBuilt = true;
    // One element for each of the rows -1, 1 and 3.
    instance->m_miNonlinearExpressionTreeModIndexes = new int[3];
    instance->m_bNonlinearExpressionTreeModIndexesBuilt = true;
    EXPECT_EQ(destructorOutput(instance),
              "Deleting  m_miNonlinearExpressionTreeIndexes\n"
              "Done Deleting  m_miNonlinearExpressionTreeIndexes\n"
              "Deleting  m_miNonlinearExpressionTreeModIndexes\n"
              "Done Deleting  m_miNonlinearExpressionTreeModIndexes\n");
}

TEST(KyInstanceLifecycle, NlLeavesATreeItDoesNotOwn) {
    KyExpressionTree* tree = variableTree(4);
    auto* nl = new Nl();
    nl->expressionTree = tree;
    nl->ownsTree = false;
    delete nl;
    // Five values, because the tree reads x[4]. Getting 7 after the Nl is gone shows that the tree
    // survived, which leaves its deletion to the test.
    double x[5] = {0, 0, 0, 0, 7};
    EXPECT_EQ(tree->calculateFunction(x, true), 7);
    delete tree;
}

// Every view and cached list built, then released by the destructor.
TEST(KyInstanceLifecycle, DeletingReleasesEveryBuiltView) {
    // The silent output only confirms that no tree was mapped; a view that is leaked or freed
    // twice would show up under a memory checker. A getter added to the instance that caches its
    // result belongs in this list.
    auto instance = makeSmallModel();
    instance->setTimeDomainStages(2, nullptr);
    // Stage 0 takes one variable starting at 0 and stage 1 takes two starting at 1, so the stages
    // cover variables 0 to 2 without overlap.
    const int counts[2] = {1, 2};
    const int starts[2] = {0, 1};
    instance->setTimeDomainStageVariablesOrdered(2, counts, starts);
    const int rows[1] = {-1};
    const int vars[1] = {0};
    const double coefs[1] = {1};
    instance->setQuadraticTerms(1, rows, vars, vars, coefs, 0, 0);

    instance->getVariableNames();
    instance->getObjectiveNames();
    instance->getConstraintNames();
    instance->getDenseObjectiveCoefficients();
    instance->getLinearConstraintCoefficientsInRowMajor();
    instance->getQuadraticTerms();
    // Repeated on purpose, as is the stage variable list below: the second call meets storage that
    // already exists.
    instance->initObjGradients();
    instance->initObjGradients();
    instance->getTimeDomainStageNames();
    instance->getTimeDomainStageVarList();
    instance->getTimeDomainStageVarList();
    instance->getTimeDomainStageObjList();
    instance->getTimeDomainStageNumberOfConstraints();
    // release() gives up the smart pointer's ownership, since destructorOutput deletes the
    // instance itself.
    EXPECT_EQ(destructorOutput(instance.release()), "");
}

}  // namespace
