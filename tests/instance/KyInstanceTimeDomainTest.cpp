/*
 * Checks how an instance keeps its time domain, which is absent, an interval or a list of stages.
 * The stage setters take variables, constraints and objectives either as ordered runs (a start and
 * a count per stage) or as explicit member lists, and the tests read the result back through the
 * getters. The return value and the stored data are checked separately, because a setter may
 * refuse an incomplete assignment and still store it, whereas unusable arguments leave the
 * instance as it was. Variables and constraints have to be split among the stages without overlap,
 * while objectives may belong to several stages and are numbered downwards from -1.
 */
#include "instance/KyInstanceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Ints = std::vector<int>;
using Rows = std::vector<Ints>;

// An instance with the given numbers of variables, constraints and objectives.
std::unique_ptr<KyInstance> makeInstance(int variables, int constraints, int objectives) {
    // Nothing is added beyond the counts, because the stage setters compare members with these
    // numbers and not with the variables or constraints themselves.
    auto instance = std::make_unique<KyInstance>();
    instance->setVariableNumber(variables);
    instance->setConstraintNumber(constraints);
    instance->setObjectiveNumber(objectives);
    return instance;
}

// The size of each stage, in the form the setters take beside the member lists.
Ints countsOf(const Rows& rows) {
    Ints counts;
    for (const Ints& row : rows) counts.push_back(static_cast<int>(row.size()));
    return counts;
}

// The pointers lead into the vectors of rows, so they are valid only as long as rows exists and is
// not changed.
std::vector<const int*> pointersTo(const Rows& rows) {
    std::vector<const int*> pointers;
    for (const Ints& row : rows) pointers.push_back(row.data());
    return pointers;
}

// The rows a list getter returned, one per stage, cut by the data's counts.
Rows rowsOf(int** list, const Ints& counts) {
    Rows rows;
    // A missing list becomes an empty result, so a test reports a plain mismatch instead of
    // reading through a null pointer.
    if (list == nullptr) return rows;
    // The lists carry no length of their own. A count larger than the stored stage would read past
    // its end, so the caller has to pass the right sizes.
    for (size_t i = 0; i < counts.size(); ++i) rows.push_back(asVector(list[i], counts[i]));
    return rows;
}

using UnorderedSetter = bool (KyInstance::*)(int, const int*, const int* const*);
using CountGetter = int* (KyInstance::*)();
using ListGetter = int** (KyInstance::*)();

bool setUnordered(KyInstance& instance, UnorderedSetter setter, const Rows& rows) {
    // Both helper arrays end with this call, so the instance cannot rely on them when its getters
    // are used later.
    const Ints counts = countsOf(rows);
    const std::vector<const int*> pointers = pointersTo(rows);
    // The parentheses around instance.*setter are needed, because a call binds more tightly than
    // the member pointer operator.
    return (instance.*setter)(static_cast<int>(rows.size()), counts.data(), pointers.data());
}

TEST(KyInstanceTimeDomain, NewInstanceHasNone) {
    KyInstance instance;
    EXPECT_EQ(instance.getTimeDomainFormat(), "");
    // Without a time domain the model counts as a single stage, yet the stage arrays stay null.
    // Code that loops over the stage number has to check them.
    EXPECT_EQ(instance.getTimeDomainStageNumber(), 1);
    EXPECT_EQ(instance.getTimeDomainIntervalStart(), 0);
    EXPECT_EQ(instance.getTimeDomainIntervalHorizon(), 0);
    EXPECT_EQ(instance.getTimeDomainStageNames(), nullptr);
    EXPECT_EQ(instance.getTimeDomainStageNumberOfVariables(), nullptr);
    EXPECT_EQ(instance.getTimeDomainStageNumberOfConstraints(), nullptr);
    EXPECT_EQ(instance.getTimeDomainStageNumberOfObjectives(), nullptr);
    EXPECT_EQ(instance.getTimeDomainStageVarList(), nullptr);
    EXPECT_EQ(instance.getTimeDomainStageConList(), nullptr);
    EXPECT_EQ(instance.getTimeDomainStageObjList(), nullptr);
}

TEST(KyInstanceTimeDomain, FormatsExcludeEachOther) {
    KyInstance instance;
    EXPECT_FALSE(instance.setTimeDomain("months"));
    // An unknown format is refused before a time domain object is created.
    EXPECT_EQ(instance.instanceData->timeDomain, nullptr);

    ASSERT_TRUE(instance.setTimeDomain("interval"));
    EXPECT_EQ(instance.getTimeDomainFormat(), "interval");
    const std::string names[2] = {"a", "b"};
    // While the interval format is set, stage data is refused. The caller has to change the format
    // with setTimeDomain first.
    EXPECT_FALSE(instance.setTimeDomainStages(2, names));
    const int counts[1] = {0};
    EXPECT_FALSE(instance.setTimeDomainStageObjectivesOrdered(1, counts, counts));

    ASSERT_TRUE(instance.setTimeDomain("stages"));
    // Changing the format drops the data of the old one, so the two kinds never exist side by side
    // here.
    EXPECT_EQ(instance.instanceData->timeDomain->interval, nullptr);
    EXPECT_EQ(instance.getTimeDomainFormat(), "stages");
    EXPECT_FALSE(instance.setTimeDomainInterval(0, 10));

    ASSERT_TRUE(instance.setTimeDomain("none"));
    // "none" empties the time domain but keeps the object, so a null test on timeDomain does not
    // tell whether a format is set. The getters answer as for a new instance.
    ASSERT_NE(instance.instanceData->timeDomain, nullptr);
    EXPECT_EQ(instance.getTimeDomainFormat(), "");
    EXPECT_EQ(instance.getTimeDomainStageNumber(), 1);
}

TEST(KyInstanceTimeDomain, IntervalOnANewInstance) {
    KyInstance instance;
    // No format has to be chosen beforehand: on an instance without a time domain this call
    // selects "interval" itself.
    ASSERT_TRUE(instance.setTimeDomainInterval(2.5, 10));
    EXPECT_EQ(instance.getTimeDomainFormat(), "interval");
    EXPECT_EQ(instance.getTimeDomainIntervalStart(), 2.5);
    EXPECT_EQ(instance.getTimeDomainIntervalHorizon(), 10);
    EXPECT_EQ(instance.getTimeDomainStageNumber(), 1);
    EXPECT_EQ(instance.getTimeDomainStageNames(), nullptr);
}

TEST(KyInstanceTimeDomain, NewStagesHoldEveryObjective) {
    auto instance = makeInstance(0, 0, 2);
    ASSERT_TRUE(instance->setTimeDomainStages(3, nullptr));
    EXPECT_EQ(instance->getTimeDomainFormat(), "stages");
    EXPECT_EQ(instance->getTimeDomainStageNumber(), 3);
    EXPECT_EQ(asVector(instance->getTimeDomainStageNames(), 3), (std::vector<std::string>{"", "", ""}));
    // New stages each start with both objectives, listed as -1, -2, while their variable and
    // constraint counts start at 0.
    EXPECT_EQ(asVector(instance->getTimeDomainStageNumberOfObjectives(), 3), (Ints{2, 2, 2}));
    EXPECT_EQ(rowsOf(instance->getTimeDomainStageObjList(), {2, 2, 2}), (Rows{{-1, -2}, {-1, -2}, {-1, -2}}));
    EXPECT_EQ(asVector(instance->getTimeDomainStageNumberOfVariables(), 3), (Ints{0, 0, 0}));
    EXPECT_EQ(asVector(instance->getTimeDomainStageNumberOfConstraints(), 3), (Ints{0, 0, 0}));

    const std::string names[2] = {"spring", "autumn"};
    // A second call replaces the stages, here three by two, and takes the given names in place of
    // empty ones.
    ASSERT_TRUE(instance->setTimeDomainStages(2, names));
    EXPECT_EQ(asVector(instance->getTimeDomainStageNames(), 2), (std::vector<std::string>{"spring", "autumn"}));

    ASSERT_TRUE(instance->setTimeDomainStages(0, nullptr));
    // Zero stages is different from no time domain, which reports 1.
    EXPECT_EQ(instance->getTimeDomainStageNumber(), 0);
    EXPECT_EQ(instance->getTimeDomainStageNames(), nullptr);
    EXPECT_EQ(instance->getTimeDomainStageNumberOfObjectives(), nullptr);
    EXPECT_EQ(instance->getTimeDomainStageObjList(), nullptr);
}

TEST(KyInstanceTimeDomain, OrderedRunsMustCoverTheCount) {
    struct Kind {
        const char* what;
        bool (KyInstance::*setter)(int, const int*, const int*);
        CountGetter counts;
        ListGetter list;
    };
    const Kind kinds[] = {
        {"variables", &KyInstance::setTimeDomainStageVariablesOrdered,
         &KyInstance::getTimeDomainStageNumberOfVariables, &KyInstance::getTimeDomainStageVarList},
        {"constraints", &KyInstance::setTimeDomainStageConstraintsOrdered,
         &KyInstance::getTimeDomainStageNumberOfConstraints, &KyInstance::getTimeDomainStageConList},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        // Five variables and five constraints, so that the same runs and expected lists serve both
        // kinds.
        auto instance = makeInstance(5, 5, 0);
        // Stage 0 takes 2 members from 0 on and stage 1 takes 3 from 2 on: 0 1 | 2 3 4. The counts
        // add up to 5, so the runs are accepted.
        const int covering[2] = {2, 3};
        const int starts[2] = {0, 2};
        EXPECT_TRUE(((*instance).*kind.setter)(2, covering, starts));
        EXPECT_EQ(asVector(((*instance).*kind.counts)(), 2), (Ints{2, 3}));
        EXPECT_EQ(rowsOf(((*instance).*kind.list)(), {2, 3}), (Rows{{0, 1}, {2, 3, 4}}));

        // Stored although refused; the list follows the data without a new
        // call of the count getter.
        const int short_[2] = {3, 1};
        // With the counts 3 and 1 the runs are 2 3 4 | 0. That is four of the five members, 1
        // being in no stage, so the setter returns false.
        const int otherStarts[2] = {2, 0};
        EXPECT_FALSE(((*instance).*kind.setter)(2, short_, otherStarts));
        // The list is read before the counts on purpose: the other order could hide a list getter
        // that still cuts by the sizes of the previous call.
        EXPECT_EQ(rowsOf(((*instance).*kind.list)(), {3, 1}), (Rows{{2, 3, 4}, {0}}));
        EXPECT_EQ(asVector(((*instance).*kind.counts)(), 2), (Ints{3, 1}));
    }
}

TEST(KyInstanceTimeDomain, OrderedObjectivesRunDownwards) {
    auto instance = makeInstance(0, 0, 3);
    const int counts[2] = {1, 2};
    // Objective runs count down from their start: stage 1 starts at -2 with 2 members and holds -2
    // and -3.
    const int starts[2] = {-1, -2};
    ASSERT_TRUE(instance->setTimeDomainStageObjectivesOrdered(2, counts, starts));
    EXPECT_EQ(rowsOf(instance->getTimeDomainStageObjList(), {1, 2}), (Rows{{-1}, {-2, -3}}));
    // setTimeDomainStages was never called, so the setter created the two stages itself, with
    // empty names.
    EXPECT_EQ(instance->getTimeDomainStageNames()[1], "");
}

TEST(KyInstanceTimeDomain, UnorderedMembersMustFormAPartition) {
    struct Case {
        const char* what;
        Rows rows;
        bool accepted;
    };
    // Each row set has four variables or constraints to place. "twice in one stage" lists four
    // members, so the total alone looks right; it fails because 0 occurs twice and 2 is missing.
    // Valid indexes are 0 to 3, which makes 4 the first one too high.
    const Case cases[] = {
        {"partition", {{0, 2}, {1, 3}}, true},
        {"shared member", {{0, 2}, {2, 3}}, false},
        {"twice in one stage", {{0, 0}, {1, 3}}, false},
        {"one missing", {{0, 1}, {2}}, false},
        {"index past the count", {{0, 4}, {1, 2}}, false},
        {"negative index", {{0, -1}, {1, 2}}, false},
    };
    struct Kind {
        const char* what;
        UnorderedSetter setter;
        ListGetter list;
    };
    const Kind kinds[] = {
        {"variables", &KyInstance::setTimeDomainStageVariablesUnordered, &KyInstance::getTimeDomainStageVarList},
        {"constraints", &KyInstance::setTimeDomainStageConstraintsUnordered,
         &KyInstance::getTimeDomainStageConList},
    };
    for (const Kind& kind : kinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.what) + ": " + c.what);
            auto instance = makeInstance(4, 4, 0);
            EXPECT_EQ(setUnordered(*instance, kind.setter, c.rows), c.accepted);
            // The lists are compared for refused cases too, since the data is stored whatever the
            // verdict.
            EXPECT_EQ(rowsOf(((*instance).*kind.list)(), countsOf(c.rows)), c.rows);
        }
}

TEST(KyInstanceTimeDomain, UnorderedObjectivesMustAllBeInAStage) {
    struct Case {
        const char* what;
        Rows rows;
        bool accepted;
    };
    // The first case lists four members for three objectives and is accepted, as sharing -2 is
    // allowed. The last two cover -1, -2 and -3 completely and are refused only for the extra row,
    // -4 or 0.
    const Case cases[] = {
        {"overlapping cover", {{-1, -2}, {-2, -3}}, true},
        {"row -3 in no stage", {{-1}, {-1, -2}}, false},
        {"row past the objectives", {{-1, -4}, {-2, -3}}, false},
        {"a constraint row", {{-1, 0}, {-2, -3}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto instance = makeInstance(0, 0, 3);
        EXPECT_EQ(setUnordered(*instance, &KyInstance::setTimeDomainStageObjectivesUnordered, c.rows), c.accepted);
        EXPECT_EQ(asVector(instance->getTimeDomainStageNumberOfObjectives(), 2), countsOf(c.rows));
        EXPECT_EQ(rowsOf(instance->getTimeDomainStageObjList(), countsOf(c.rows)), c.rows);
    }
}

TEST(KyInstanceTimeDomain, StageCountMustMatchTheList) {
    auto instance = makeInstance(4, 0, 1);
    ASSERT_TRUE(instance->setTimeDomainStages(2, nullptr));
    // Three lists for two existing stages are refused without storing anything: the variable
    // counts below are still 0, and each stage keeps its objective.
    EXPECT_FALSE(setUnordered(*instance, &KyInstance::setTimeDomainStageVariablesUnordered, {{0}, {1}, {2, 3}}));
    EXPECT_EQ(instance->getTimeDomainStageNumber(), 2);
    EXPECT_EQ(asVector(instance->getTimeDomainStageNumberOfVariables(), 2), (Ints{0, 0}));
    EXPECT_EQ(rowsOf(instance->getTimeDomainStageObjList(), {1, 1}), (Rows{{-1}, {-1}}));
}

TEST(KyInstanceTimeDomain, UnusableArgumentsChangeNothing) {
    auto instance = makeInstance(4, 0, 0);
    // The counts add up to 4, the number of variables, so only a test of each count can refuse
    // them.
    const int negative[2] = {-1, 5};
    const int starts[2] = {0, 0};
    EXPECT_FALSE(instance->setTimeDomainStageVariablesOrdered(2, negative, starts));
    EXPECT_FALSE(instance->setTimeDomainStageVariablesOrdered(2, nullptr, starts));
    const int counts[2] = {2, 2};
    const int first[2] = {0, 1};
    // The second stage claims two members but has no list.
    const int* rows[2] = {first, nullptr};
    EXPECT_FALSE(instance->setTimeDomainStageVariablesUnordered(2, counts, rows));
    EXPECT_FALSE(instance->setTimeDomainStageVariablesOrdered(-1, counts, starts));
    // Still null, as in a new instance: none of the refused calls has created stages.
    EXPECT_EQ(instance->getTimeDomainStageNumberOfVariables(), nullptr);
}

}  // namespace
