#pragma once

#include <string>

// Test data for the document models. Every draw takes one rand() result from
// the process-wide sequence, so srand(seed) makes a fill repeatable.

// rand() / 2147483647: a value in [0, 1] where RAND_MAX is 2147483647.
double KyRand();

// Draws r and tells whether probability >= r.
bool withProbability(double probability);

// int(4r) + 1: 1 to 4 (5 only for r = 1).
int randomCount();

// int(4r): 0 to 3 (4 only for r = 1).
int randomSmallCount();

// 3.14156 when r <= 0.5, else 2.71828.
double randomSampleNumber();

// An objective index: -1 when r <= 0.5, else -2.
int randomObjectiveIdx();

// One of four texts by r, halved when conformant, so conformant data only
// ever gets the first two: r <= 0.25 the first, <= 0.5 the second, <= 0.75
// the third, otherwise the fourth.
std::string randomChoice(bool conformant, const char* first, const char* second, const char* third,
                         const char* fourth);

// The text every fill uses for a string member.
extern const char* const kRandomText;

// A randomly filled list: its count, and how many of its entries get random
// content. Conformant lists fill them all; otherwise the second number is
// drawn apart with the same draw and capped at the count, the entries past
// it keeping their defaults, so the list never holds fewer entries than its
// count says.
struct RandomListSize {
    int count;
    int filled;
};
RandomListSize randomListSize(bool conformant, int (*draw)());
RandomListSize randomListSize(bool conformant, int count, int (*draw)());

// The text member becomes kRandomText with probability density.
void fillRandomText(std::string& text, double density);

// A new part filled by its own setRandom.
template <class T>
T* newRandomPart(double density, bool conformant)
{
    T* part = new T();
    part->setRandom(density, conformant);
    return part;
}

// With probability density, part becomes a new part filled by its setRandom.
template <class T>
void fillRandomPart(T*& part, double density, bool conformant)
{
    if (withProbability(density)) part = newRandomPart<T>(density, conformant);
}

// size.count new entries, the first size.filled of them passed to fill;
// null for none.
template <class T, class Fill>
T** newRandomEntries(const RandomListSize& size, Fill fill)
{
    if (size.count <= 0) return nullptr;
    T** entries = new T*[size.count];
    for (int i = 0; i < size.count; ++i) {
        entries[i] = new T();
        if (i < size.filled) fill(*entries[i]);
    }
    return entries;
}

// A list of owned entries filled by their setRandom, its count drawn by draw.
template <class T>
void fillRandomList(int& count, T**& entries, double density, bool conformant, int (*draw)() = randomCount)
{
    const RandomListSize size = randomListSize(conformant, draw);
    count = size.count;
    entries = newRandomEntries<T>(size, [&](T& entry) { entry.setRandom(density, conformant); });
}
