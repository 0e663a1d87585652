/*
 * Fills records with random test content. withProbability(density) guards the optional draws, and
 * a part that is not drawn keeps what it held. Texts, counts and sample values come from the
 * KyRandom.h helpers, vector elements straight from std::rand, so adding or reordering draws can
 * change the later ones. The three measures with a unit share fillMeasure; BasisStatus and
 * OtherOptionEnumeration build on IntVector::setRandom.
 */
#include "foundation/KyGeneral.h"
#include "foundation/KyRandom.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A unit by the table of its type, then (for the measures that have one) a
// description, then a sample value.
template <class Measure>
void fillMeasure(Measure& measure, double density, bool conformant, const char* const (&units)[4],
                 std::string* description)
{
    if (withProbability(density))
        measure.unit = randomChoice(conformant, units[0], units[1], units[2], units[3]);
    if (description) fillRandomText(*description, density);
    if (withProbability(density)) measure.value = randomSampleNumber();
}

const char* const kTimeUnits[4] = {"second", "tick", "", "flea"};
const char* const kSpeedUnits[4] = {"hertz", "gigaflops", "", "bellyflops"};
const char* const kStorageUnits[4] = {"byte", "megabyte", "", "overbyte"};

}  // namespace

bool IntVector::setRandom(double, bool conformant, int iMin, int iMax)
{
    const int count = randomSmallCount();
    // Example when not conformant: count 3 with drawn 1 gives one value and two zeros; count 1
    // with drawn 3 leaves two values past numberOfEl.
    const int drawn = conformant ? count : randomSmallCount();
    // Computed in long long because the span of two ints can exceed int. iMin 2 and iMax 5 give
    // range 4 and elements 2 .. 5.
    const long long range = static_cast<long long>(iMax) - iMin + 1;
    if (ownsArrays) delete[] el;
    // The trailing () zeroes the array, so elements that are not drawn read as 0.
    el = new int[std::max(count, drawn)]();
    for (int i = 0; i < drawn; ++i)
        el[i] = range > 0 ? static_cast<int>(iMin + std::rand() % range) : iMin;
    numberOfEl = count;
    ownsArrays = true;
    return true;
}

bool BasisStatus::setRandom(double density, bool conformant, int iMin, int iMax)
{
    for (IntVector** list : {&basic, &atLower, &atUpper, &isFree, &superbasic, &unknown}) {
        if (!withProbability(density)) continue;
        // A repeated call replaces a chosen list whole; a list not chosen stays as it was, absent
        // in a fresh object.
        delete *list;
        *list = new IntVector();
        (*list)->setRandom(density, conformant, iMin, iMax);
    }
    return true;
}

bool OtherOptionEnumeration::setRandom(double density, bool conformant, int iMin, int iMax)
{
    fillRandomText(value, density);
    fillRandomText(description, density);
    // Qualified to reach the base version, which has the same parameters as this method.
    if (withProbability(density)) IntVector::setRandom(density, conformant, iMin, iMax);
    return true;
}

bool GeneralFileHeader::setRandom(double density, bool)
{
    for (std::string* text : {&name, &source, &description, &fileCreator, &licence})
        fillRandomText(*text, density);
    return true;
}

bool CPUNumber::setRandom(double density, bool)
{
    fillRandomText(description, density);
    if (withProbability(density)) value = randomSmallCount();
    return true;
}

bool TimeSpan::setRandom(double density, bool conformant)
{
    fillMeasure(*this, density, conformant, kTimeUnits, nullptr);
    return true;
}

bool CPUSpeed::setRandom(double density, bool conformant)
{
    fillMeasure(*this, density, conformant, kSpeedUnits, &description);
    return true;
}

bool StorageCapacity::setRandom(double density, bool conformant)
{
    fillMeasure(*this, density, conformant, kStorageUnits, &description);
    return true;
}
