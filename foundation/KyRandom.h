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

// One of four texts by r, halved when conformant, so conformant data only
// ever gets the first two: r <= 0.25 the first, <= 0.5 the second, <= 0.75
// the third, otherwise the fourth.
std::string randomChoice(bool conformant, const char* first, const char* second, const char* third,
                         const char* fourth);

// The text every fill uses for a string member.
extern const char* const kRandomText;
