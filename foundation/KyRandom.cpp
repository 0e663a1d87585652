/*
 * Turns draws from the process-wide rand() sequence into probabilities, counts, sample numbers and
 * texts. The functions here draw through KyRand or a passed draw function, so adding or reordering
 * draws changes what later calls yield.
 */
#include "foundation/KyRandom.h"

#include <cstdlib>

const char* const kRandomText = "random string";

double KyRand()
{
    return static_cast<double>(std::rand()) / 2147483647.0;
}

void fillRandomText(std::string& text, double density)
{
    if (withProbability(density)) text = kRandomText;
}

bool withProbability(double probability)
{
    return probability >= KyRand();
}

int randomCount()
{
    return static_cast<int>(4 * KyRand()) + 1;
}

int randomSmallCount()
{
    return static_cast<int>(4 * KyRand());
}

double randomSampleNumber()
{
    return KyRand() <= 0.5 ? 3.14156 : 2.71828;
}

int randomObjectiveIdx()
{
    return KyRand() <= 0.5 ? -1 : -2;
}

std::string randomChoice(bool conformant, const char* first, const char* second, const char* third,
                         const char* fourth)
{
    double r = KyRand();
    if (conformant) r /= 2;
    if (r <= 0.25) return first;
    if (r <= 0.5) return second;
    if (r <= 0.75) return third;
    return fourth;
}

RandomListSize randomListSize(bool conformant, int (*draw)())
{
    return randomListSize(conformant, draw(), draw);
}

RandomListSize randomListSize(bool conformant, int count, int (*draw)())
{
    // Conformant data skips the second draw, so the two cases advance the sequence differently.
    // Count 3 gives {3, 1} after a second draw of 1.
    const int filled = conformant ? count : draw();
    return {count, filled < count ? filled : count};
}
