/*
 * Checks what setRandom puts into the general types: which members are filled at a given density,
 * which units and index ranges can come up, and what switching conformance off adds. Seeding with
 * std::srand makes a fill repeatable, and loops over many seeds collect the possible outcomes.
 * Where two fills should agree, the seed is set again before the second one and the objects are
 * compared, so the tests need no stored random values, which would differ between C libraries.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "foundation/KyGeneral.h"
#include "foundation/KyRandom.h"
#include "foundation/KygLWriter.h"

namespace {

// Must be large enough for each expected unit to turn up at least once; lowering it can make the
// set comparisons fail although setRandom is unchanged.
const int kSeeds = 200;

// Units are gathered over all seeds and compared as whole sets at the end, so a unit that is
// missing and a unit that should not occur both fail.
TEST(GeneralRandomFill, ConformantDensityOneSetsEveryMemberWithTheFirstTwoUnits)
{
    std::set<std::string> timeUnits, speedUnits, storageUnits;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        std::srand(seed);
        GeneralFileHeader header;
        header.setRandom(1.0, true);
        for (const std::string& text :
             {header.name, header.source, header.description, header.fileCreator, header.licence})
            EXPECT_EQ("random string", text);
        TimeSpan time;
        CPUSpeed speed;
        StorageCapacity storage;
        CPUNumber number;
        time.setRandom(1.0, true);
        speed.setRandom(1.0, true);
        storage.setRandom(1.0, true);
        number.setRandom(1.0, true);
        timeUnits.insert(time.unit);
        speedUnits.insert(speed.unit);
        storageUnits.insert(storage.unit);
        EXPECT_TRUE(time.value == 3.14156 || time.value == 2.71828);
        EXPECT_EQ("random string", speed.description);
        EXPECT_EQ("random string", storage.description);
        EXPECT_EQ("random string", number.description);
        EXPECT_GE(number.value, 0);
        EXPECT_LE(number.value, 4);
        BasisStatus basis;
        basis.setRandom(1.0, true, 0, 9);
        for (const IntVector* list :
             {basis.basic, basis.atLower, basis.atUpper, basis.isFree, basis.superbasic, basis.unknown}) {
            // ASSERT leaves the test here on a null list, since the loop below dereferences it.
            ASSERT_NE(nullptr, list);
            for (int i = 0; i < list->numberOfEl; ++i) {
                EXPECT_GE(list->el[i], 0);
                EXPECT_LE(list->el[i], 9);
            }
        }
    }
    EXPECT_EQ((std::set<std::string>{"second", "tick"}), timeUnits);
    EXPECT_EQ((std::set<std::string>{"hertz", "gigaflops"}), speedUnits);
    EXPECT_EQ((std::set<std::string>{"byte", "megabyte"}), storageUnits);
}

// Without conformance the empty text and "flea" join the two accepted units, which must still
// occur.
TEST(GeneralRandomFill, NonConformantUnitsLeaveTheAcceptedOnes)
{
    std::set<std::string> units;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        std::srand(seed);
        TimeSpan time;
        time.setRandom(1.0, false);
        units.insert(time.unit);
    }
    EXPECT_EQ((std::set<std::string>{"second", "tick", "", "flea"}), units);
}

// With density 0 the basis lists must stay null: an empty list would already make the basis
// unequal to a new one.
TEST(GeneralRandomFill, DensityZeroLeavesTheDefaults)
{
    std::srand(7);
    GeneralFileHeader header;
    header.setRandom(0.0, true);
    const GeneralFileHeader newHeader;
    EXPECT_TRUE(header.IsEqual(&newHeader));
    BasisStatus basis;
    basis.setRandom(0.0, true, 0, 9);
    const BasisStatus newBasis;
    EXPECT_TRUE(basis.IsEqual(&newBasis));
}

TEST(GeneralRandomFill, IndexRanges)
{
    struct Case {
        int iMin, iMax, lowest, highest;
    };
    // The range 3 to 1 is reversed and must yield just its lower argument, 3. The range 0 to
    // 2147483647 holds 2147483648 values, one more than a 32-bit int can count, so computing its
    // width in int would overflow.
    for (const Case& c : {Case{5, 5, 5, 5}, Case{-2, -1, -2, -1}, Case{3, 1, 3, 3}, Case{0, 2147483647, 0, 2147483647}}) {
        SCOPED_TRACE(std::to_string(c.iMin) + " .. " + std::to_string(c.iMax));
        for (int seed = 1; seed <= 50; ++seed) {
            std::srand(seed);
            IntVector v;
            v.setRandom(1.0, true, c.iMin, c.iMax);
            for (int i = 0; i < v.numberOfEl; ++i) {
                EXPECT_GE(v.el[i], c.lowest);
                EXPECT_LE(v.el[i], c.highest);
            }
        }
    }
}

// The count and the number of values are drawn apart; everything that walks
// the list by its count stays inside the array (AddressSanitizer watches).
TEST(GeneralRandomFill, NonConformantListsAreSafeToWriteCompareAndDestroy)
{
    // Becomes true once a conformant and a non-conformant fill from one seed differ in count or
    // elements; otherwise the flag would have no visible effect.
    bool countsDiffered = false;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        std::srand(seed);
        BasisStatus a;
        a.setRandom(0.7, false, 0, 9);
        OtherOptionEnumeration e;
        e.setRandom(0.7, false, 0, 4);
        // Reseeding makes b repeat the draws of a. This works because a was filled first after the
        // earlier srand; the draws for e came later and do not matter.
        std::srand(seed);
        BasisStatus b;
        b.setRandom(0.7, false, 0, 9);
        EXPECT_TRUE(a.IsEqual(&b));
        EXPECT_EQ(writeBasisStatus(&a, true, false), writeBasisStatus(&b, true, false));
        EXPECT_EQ(writeBasisStatus(&a, false, true), writeBasisStatus(&b, false, true));
        // The writer must print the stored count, even if a different number of values was drawn.
        const std::string count = "numberOfEl=\"" + std::to_string(e.numberOfEl) + "\"";
        EXPECT_NE(std::string::npos, writeOtherOptionEnumeration(&e, true, false).find(count));
        EXPECT_NE(std::string::npos, writeOtherOptionEnumeration(&e, false, true).find(count));
        std::srand(seed);
        IntVector first;
        first.setRandom(1.0, true, 0, 9);
        std::srand(seed);
        IntVector second;
        second.setRandom(1.0, false, 0, 9);
        countsDiffered = countsDiffered || first.numberOfEl != second.numberOfEl ||
                         !first.IsEqual(&second);
    }
    EXPECT_TRUE(countsDiffered);
}

TEST(GeneralRandomFill, SameSeedSameData)
{
    // A density of 0.5 also puts the choice of which members to fill under the seed's control.
    for (int seed = 1; seed <= 20; ++seed) {
        std::srand(seed);
        OtherOptionEnumeration a;
        a.setRandom(0.5, true, 0, 9);
        std::srand(seed);
        OtherOptionEnumeration b;
        b.setRandom(0.5, true, 0, 9);
        EXPECT_TRUE(a.IsEqual(&b));
    }
}

}  // namespace
