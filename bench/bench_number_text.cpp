// Throughput of the double-text layer next to the C library on the same
// values: writing (ky_dtoa_format vs snprintf "%.17g") and reading
// (ky_strtod vs strtod on the same texts).
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "foundation/Kydtoa.h"

namespace {

constexpr int kValues = 200000;
constexpr int kRounds = 7;

// Draws until kValues finite numbers are found. Patterns with all exponent bits set are infinities
// or NaNs, about 1 in 2048, and are skipped. memcpy reinterprets the bits without breaking the
// aliasing rules.
std::vector<double> randomBitPatterns(std::mt19937_64& random)
{
    std::vector<double> values;
    while (values.size() < kValues) {
        const std::uint64_t bits = random();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        if (std::isfinite(x)) values.push_back(x);
    }
    return values;
}

// Numbers as they appear in models: few significant digits, moderate range.
std::vector<double> modelLikeNumbers(std::mt19937_64& random)
{
    std::vector<double> values;
    std::uniform_int_distribution<int> mantissa(-999999, 999999);
    std::uniform_int_distribution<int> exponent(-8, 8);
    // A mantissa of 1234 with exponent -2 gives about 12.34.
    for (int i = 0; i < kValues; ++i) values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    return values;
}

// Best time over several rounds, in nanoseconds per call.
template <typename Body>
double nanosecondsPerCall(int calls, Body body)
{
    // The minimum discards rounds slowed by other activity on the machine. The body must make
    // exactly the given number of calls: 20,000,000 ns over 200000 calls is 100 ns each.
    double best = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        body();
        const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count() / calls);
    }
    return best;
}

// Writes to a volatile cannot be dropped, so the totals stored here keep the compiler from
// removing the timed loops.
volatile std::size_t sink;

void report(const char* what, double ours, double library)
{
    // 1e3 over nanoseconds is millions per second: 50 ns is 20 M/s. A speed-up above 1 means ours
    // is faster.
    std::printf("  %-8s ours %7.1f ns (%6.2f M/s)   C library %7.1f ns (%6.2f M/s)   speed-up %.2fx\n", what, ours,
                1e3 / ours, library, 1e3 / library, library / ours);
}

void run(const char* name, const std::vector<double>& values)
{
    std::vector<std::string> texts;
    for (double x : values) {
        // The longest "%.17g" text of a finite double has 24 characters, so 32 leaves room for the
        // terminator.
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", x);
        texts.push_back(text);
    }
    const int n = static_cast<int>(values.size());
    std::printf("%s (%d values)\n", name, n);

    const double formatOurs = nanosecondsPerCall(n, [&] {
        std::size_t total = 0;
        for (double x : values) total += ky_dtoa_format(x).size();
        sink = total;
    });
    const double formatLibrary = nanosecondsPerCall(n, [&] {
        std::size_t total = 0;
        char text[32];
        for (double x : values) total += static_cast<std::size_t>(std::snprintf(text, sizeof text, "%.17g", x));
        sink = total;
    });
    report("write", formatOurs, formatLibrary);

    const double readOurs = nanosecondsPerCall(n, [&] {
        double total = 0;
        for (const std::string& text : texts) total += ky_strtod(text.c_str(), nullptr);
        // The sum of random bit patterns can overflow to infinity, and converting that to an
        // integer is undefined, so the comparison is stored instead.
        sink = static_cast<std::size_t>(total != 0);
    });
    const double readLibrary = nanosecondsPerCall(n, [&] {
        double total = 0;
        for (const std::string& text : texts) total += std::strtod(text.c_str(), nullptr);
        sink = static_cast<std::size_t>(total != 0);
    });
    report("read", readOurs, readLibrary);
}

}  // namespace

int main()
{
    // The fixed seed repeats the same values on each run with the same library. The second set
    // continues from the generator state left by the first, so swapping the calls changes both.
    std::mt19937_64 random(2026);
    run("random bit patterns", randomBitPatterns(random));
    run("model-like numbers", modelLikeNumbers(random));
    return 0;
}
