/*
 * Records a callback's arithmetic on an ADOL-C tape and runs value, gradient and
 * Hessian-times-vector sweeps over it. record() sizes the buffers from an estimate and tapes again
 * at measured sizes if they proved too small, so the callback may run twice. After that forward(0)
 * has to come first, since it fixes the point the other sweeps start from. Between calls
 * taylorOrder says which forward sweep the caller has made and kept what the library still holds;
 * reverse sweeps use that up and keepForReverse() restores it.
 */
#include "instance/KyADFunction.h"

#include "foundation/KyErrorClass.h"

#include <adolc/adolc.h>
#include <adolc/adolc_fatalerror.h>

#include <climits>
#include <limits>
#include <set>

namespace {

// Tags of the functions alive in this process.
std::set<short>& tagsInUse() {
    static std::set<short> tags;
    return tags;
}

// Returns the lowest unused tag: the set iterates in ascending order, so the first mismatch with
// the counter is a gap. With 0, 1 and 3 in use the loop stops at 3 and tag is 2.
short takeFreeTag() {
    std::set<short>& tags = tagsInUse();
    short tag = 0;
    for (short used : tags) {
        if (used != tag) break;
        ++tag;
    }
    if (tag == std::numeric_limits<short>::max())
        throw ErrorClass("no tape tag is free for another automatic-differentiation function");
    tags.insert(tag);
    return tag;
}

// The library reports failures by throwing FatalError (after a line on
// standard error) and some by a negative return code; codes 0 to 3 only
// describe the function.
template <class Call>
void sweep(const char* what, Call call) {
    int code = 0;
    try {
        code = call();
    } catch (const std::exception& failure) {
        throw ErrorClass(std::string("automatic differentiation failed in ") + what + ": " + failure.what());
    } catch (...) { // the library's exit routine throws a bare value
        throw ErrorClass(std::string("automatic differentiation failed in ") + what);
    }
    if (code < 0) throw ErrorClass(std::string("automatic differentiation failed in ") + what);
}

enum Buffer { kOperations, kLocations, kValues, kTaylors, kBuffers };

// A plain cast would wrap a large size to a small buffer. An estimate of 1,100,000,000 operations
// asks for 4,400,000,000 locations, above the usual UINT_MAX of 4,294,967,295, and throws.
uint bufferSize(std::size_t wanted) {
    if (wanted > UINT_MAX) throw ErrorClass("the expressions are too large to record for automatic differentiation");
    return static_cast<uint>(wanted);
}

// Sizes from an upper bound of the operations: an operation stores at most
// three locations and one constant, and the stack of Taylor values grows by
// at most one per operation (two for a reverse sweep of order 2).
void estimatedSizes(std::size_t operations, std::size_t sizes[kBuffers]) {
    sizes[kOperations] = operations;
    sizes[kLocations] = 4 * operations;
    sizes[kValues] = operations;
    sizes[kTaylors] = 3 * operations;
}

// Whether the tape stayed in its buffers, and the sizes it really needs.
bool stayedInMemory(short tag, std::size_t needed[kBuffers]) {
    size_t stats[STAT_SIZE];
    tapestats(tag, stats);
    needed[kOperations] = stats[NUM_OPERATIONS] + 64;
    needed[kLocations] = stats[NUM_LOCATIONS] + 64;
    needed[kValues] = stats[NUM_VALUES] + 64;
    needed[kTaylors] = 2 * stats[TAY_STACK_SIZE] + 64;
    // A nonzero file flag means that part of the tape spilled. The stack size counts one value per
    // entry and a reverse sweep of order 2 needs two, hence the factor 2 here and in needed.
    return stats[OP_FILE_ACCESS] == 0 && stats[LOC_FILE_ACCESS] == 0 && stats[VAL_FILE_ACCESS] == 0 &&
           2 * stats[TAY_STACK_SIZE] <= stats[TAY_BUFFER_SIZE];
}

void removeTapeOf(short tag) {
    try {
        removeTape(tag, ADOLC_REMOVE_COMPLETELY);
    } catch (const FatalError&) {
        // Nothing was left of it.
    }
}

} // namespace

KyADFunction::KyADFunction() : tapeTag(takeFreeTag()) {}

// The tape goes before the tag: once the tag is free, another function may take it and must not
// find this tape under it.
KyADFunction::~KyADFunction() {
    release();
    tagsInUse().erase(tapeTag);
}

// Resetting taylorOrder makes the sweeps insist on a new forward(0). point, n and m keep their old
// values, which the sweeps do not read while recorded is false.
void KyADFunction::release() {
    if (recorded) removeTapeOf(tapeTag);
    recorded = false;
    taylorOrder = -1;
    kept = 0;
}

void KyADFunction::record(const std::vector<double>& at, std::size_t operationEstimate, const Body& body) {
    std::size_t sizes[kBuffers];
    // The independents write to the tape as well as body, so they are added to the estimate: 100
    // operations at a point of 10 values become 184, giving room for 736 locations and 552 Taylor
    // values.
    estimatedSizes(operationEstimate + 2 * at.size() + 64, sizes);
    ++recordCount;
    recordOnce(at, sizes, body);
    std::size_t needed[kBuffers];
    if (!stayedInMemory(tapeTag, needed)) {
        recordOnce(at, needed, body);
        if (!stayedInMemory(tapeTag, needed)) {
            release();
            throw ErrorClass("the recording of the expressions does not fit in memory");
        }
    }
    size_t stats[STAT_SIZE];
    tapestats(tapeTag, stats);
    taylorBuffer = stats[TAY_BUFFER_SIZE];
    taylorStack = stats[TAY_STACK_SIZE];
}

void KyADFunction::recordOnce(const std::vector<double>& at, const std::size_t sizes[kBuffers], const Body& body) {
    // The tag is reused, so the earlier tape has to go first; a failed recording therefore leaves
    // no function at all, not the previous one.
    release();
    recorded = true;
    try {
        recordOn(tapeTag, at, sizes, body, m);
    } catch (...) {
        recorded = false;
        throw;
    }
    n = static_cast<int>(at.size());
}

// One recording on the tape `tag`; a failure leaves no tape behind.
void KyADFunction::recordOn(short tag, const std::vector<double>& at, const std::size_t sizes[kBuffers],
                            const Body& body, int& rangeSize) {
    trace_on(tag, 0, bufferSize(sizes[kOperations]), bufferSize(sizes[kLocations]), bufferSize(sizes[kValues]),
             bufferSize(sizes[kTaylors]));
    try {
        std::vector<KyADValue> independents;
        independents.reserve(at.size());
        for (double value : at) {
            // Order matters: the j-th value marked with <<= becomes domain position j in the
            // sweeps. Copies of the KyADValue share this one location.
            auto location = std::make_shared<adouble>();
            *location <<= value;
            independents.push_back(KyADValue(std::shared_ptr<const adouble>(std::move(location))));
        }
        std::vector<KyADValue> range;
        body(independents, range);
        // Each entry is copied to an adouble of its own, so a constant, an untouched independent
        // or a value listed twice can be a dependent. The number read into value is dropped;
        // callers get theirs from forward().
        for (const KyADValue& entry : range) {
            adouble dependent = entry.isConstant() ? adouble(entry.constant) : adouble(*entry.recorded);
            double value;
            dependent >>= value;
        }
        rangeSize = static_cast<int>(range.size());
    } catch (const FatalError& failure) {
        trace_off();
        removeTapeOf(tag);
        throw ErrorClass(std::string("automatic differentiation failed while recording: ") + failure.what());
    } catch (...) {
        // Errors thrown by body keep their type, unlike the library's FatalError above. The trace
        // is closed before its tape is removed.
        trace_off();
        removeTapeOf(tag);
        throw;
    }
    trace_off();
}

// A zero-order sweep drops the old direction, so reverse(2) is refused until forward(1) has run at
// the new point. A first-order sweep leaves the point alone and can be repeated with other
// directions.
std::vector<double> KyADFunction::forward(int order, const std::vector<double>& taylor) {
    if (!recorded) throw ErrorClass("no function has been recorded for a forward sweep");
    if (taylor.size() != static_cast<std::size_t>(n))
        throw ErrorClass("a forward sweep needs one value per domain position");
    if (order == 1 && taylorOrder < 0)
        throw ErrorClass("a first-order forward sweep needs a zero-order sweep first");
    if (order != 0 && order != 1) throw ErrorClass("forward sweeps are of order 0 or 1");
    std::vector<double> values(m);
    std::vector<double> derivatives(m);
    if (order == 0) {
        sweep("a zero-order forward sweep", [&] { return zos_forward(tapeTag, m, n, 1, taylor.data(), values.data()); });
        point = taylor;
        direction.clear();
        kept = 1;
    } else {
        sweep("a first-order forward sweep", [&] {
            return fos_forward(tapeTag, m, n, 2, point.data(), const_cast<double*>(taylor.data()), values.data(),
                               derivatives.data());
        });
        direction = taylor;
        kept = 2;
    }
    taylorOrder = order;
    ++forwardCount;
    return order == 0 ? values : derivatives;
}

// Sweeps forward again when the library does not keep what a reverse sweep
// of this order needs: the point (keep 1) or the point and the direction
// (keep 2). A reverse sweep after the wrong keep gives wrong numbers.
void KyADFunction::keepForReverse(int order) {
    // After forward(0), forward(1) and reverse(1), kept has gone 1, 2, back to 1 through a new
    // zero-order sweep, and to 0 once used; a following reverse(2) repeats the first-order sweep
    // along the stored direction.
    if (kept == order) return;
    std::vector<double> values(m);
    if (order == 1) {
        sweep("a zero-order forward sweep", [&] { return zos_forward(tapeTag, m, n, 1, point.data(), values.data()); });
    } else {
        std::vector<double> derivatives(m);
        sweep("a first-order forward sweep", [&] {
            return fos_forward(tapeTag, m, n, 2, point.data(), direction.data(), values.data(), derivatives.data());
        });
    }
    kept = order;
}

std::vector<double> KyADFunction::reverse(int order, const std::vector<double>& weights) {
    if (!recorded) throw ErrorClass("no function has been recorded for a reverse sweep");
    if (weights.size() != static_cast<std::size_t>(m))
        throw ErrorClass("a reverse sweep needs one weight per range position");
    if (order != 1 && order != 2) throw ErrorClass("reverse sweeps are of order 1 or 2");
    if (taylorOrder < order - 1)
        throw ErrorClass("a reverse sweep of this order needs a forward sweep of the order below first");
    keepForReverse(order);
    std::vector<double> result(static_cast<std::size_t>(order) * n);
    std::vector<double> weightCopy = weights;
    if (order == 1) {
        sweep("a first-order reverse sweep",
              [&] { return fos_reverse(tapeTag, m, n, weightCopy.data(), result.data()); });
    } else {
        std::vector<double*> rows(n);
        // Row j takes two numbers side by side, so for j = 3 the first-order part lands in
        // result[6] and the second-order part in result[7].
        for (int j = 0; j < n; ++j) rows[j] = result.data() + 2 * j;
        sweep("a second-order reverse sweep",
              [&] { return hos_reverse(tapeTag, m, n, 1, weightCopy.data(), rows.data()); });
    }
    kept = 0;
    ++reverseCount;
    return result;
}

const std::vector<double>& KyADFunction::reverseMany(int count, const std::vector<double>& weights) {
    if (!recorded) throw ErrorClass("no function has been recorded for a reverse sweep");
    if (count < 1 || weights.size() != static_cast<std::size_t>(count) * m)
        throw ErrorClass("a reverse sweep needs one weight per range position");
    if (taylorOrder < 0) throw ErrorClass("a reverse sweep of this order needs a forward sweep of the order below first");
    keepForReverse(1);
    manyResult.resize(static_cast<std::size_t>(count) * n);
    weightRows.resize(count);
    resultRows.resize(count);
    for (int k = 0; k < count; ++k) {
        // Points into the caller's weights without copying: with m = 4, weighting 2 starts at
        // weights[8].
        weightRows[k] = const_cast<double*>(weights.data()) + static_cast<std::size_t>(k) * m;
        resultRows[k] = manyResult.data() + static_cast<std::size_t>(k) * n;
    }
    sweep("a first-order reverse sweep",
          [&] { return fov_reverse(tapeTag, m, n, count, weightRows.data(), resultRows.data()); });
    kept = 0;
    reverseCount += count;
    return manyResult;
}

// A sweep of order 2 along d directions keeps 1 + d Taylor values per
// value written: as many directions as the buffer holds go together.
int KyADFunction::directionsPerSweep(int count) const {
    // record() accepts only a buffer of at least twice the stack, so with a nonempty stack one
    // direction fits. With 3000 buffer values and a stack of 500, fitting is 6; one share goes to
    // the values themselves, which leaves 5 directions, and a count of 12 runs as 5, 5 and 2.
    const std::size_t fitting = taylorStack == 0 ? count : taylorBuffer / taylorStack;
    return static_cast<int>(std::max<std::size_t>(1, std::min<std::size_t>(count, fitting > 1 ? fitting - 1 : 1)));
}

const std::vector<double>& KyADFunction::hessianTimes(int count, const std::vector<double>& seeds,
                                                      const std::vector<double>& weights) {
    if (!recorded) throw ErrorClass("no function has been recorded for a reverse sweep");
    if (weights.size() != static_cast<std::size_t>(m))
        throw ErrorClass("a reverse sweep needs one weight per range position");
    if (count < 1 || seeds.size() != static_cast<std::size_t>(count) * n)
        throw ErrorClass("a forward sweep needs one value per domain position");
    if (taylorOrder < 0) throw ErrorClass("a first-order forward sweep needs a zero-order sweep first");
    manyResult.resize(static_cast<std::size_t>(count) * n);
    weightPairData.resize(2 * static_cast<std::size_t>(m));
    weightPairs.resize(m);
    for (int i = 0; i < m; ++i) {
        // The zero beside each weight is its change along a direction: the weights stay fixed, so
        // the second-order part is the Hessian product alone.
        weightPairData[2 * i] = weights[i];
        weightPairData[2 * i + 1] = 0.0;
        weightPairs[i] = weightPairData.data() + 2 * i;
    }
    const int step = directionsPerSweep(count);
    for (int first = 0; first < count; first += step)
        hessianTimesChunk(first, std::min(step, count - first), count, seeds);
    kept = 0;
    forwardCount += count;
    reverseCount += count;
    return manyResult;
}

// Directions first .. first + d - 1 of the `total` in seeds, into manyResult.
void KyADFunction::hessianTimesChunk(int first, int d, int total, const std::vector<double>& seeds) {
    const std::size_t nd = static_cast<std::size_t>(n) * d;
    const std::size_t md = static_cast<std::size_t>(m) * d;
    // The library takes these matrices through arrays of pointers. They are rebuilt for each chunk
    // because resize may move the data and a last partial chunk has a smaller d, which changes the
    // row offsets.
    seedData.resize(nd);
    seedPointers.resize(nd);
    seedTop.resize(n);
    imageData.resize(md);
    imagePointers.resize(md);
    imageTop.resize(m);
    zeroOrder.resize(m);
    secondOrderData.resize(2 * nd);
    secondOrderPointers.resize(nd);
    secondOrderTop.resize(d);
    for (int j = 0; j < n; ++j) {
        seedTop[j] = seedPointers.data() + static_cast<std::size_t>(j) * d;
        for (int k = 0; k < d; ++k) {
            const std::size_t at = static_cast<std::size_t>(j) * d + k;
            // Takes d columns out of rows of `total`: with total 5, first 3 and d 2, position 1
            // reads seeds[8] and seeds[9] into seedData[2] and seedData[3].
            seedData[at] = seeds[static_cast<std::size_t>(j) * total + first + k];
            seedPointers[at] = seedData.data() + at;
        }
    }
    for (int i = 0; i < m; ++i) {
        imageTop[i] = imagePointers.data() + static_cast<std::size_t>(i) * d;
        for (int k = 0; k < d; ++k)
            imagePointers[static_cast<std::size_t>(i) * d + k] = imageData.data() + static_cast<std::size_t>(i) * d + k;
    }
    for (int k = 0; k < d; ++k) {
        secondOrderTop[k] = secondOrderPointers.data() + static_cast<std::size_t>(k) * n;
        for (int j = 0; j < n; ++j) {
            const std::size_t at = static_cast<std::size_t>(k) * n + j;
            secondOrderPointers[at] = secondOrderData.data() + 2 * at;
        }
    }
    sweep("a first-order forward sweep", [&] {
        return hov_wk_forward(tapeTag, m, n, 1, 2, d, point.data(), seedTop.data(), zeroOrder.data(), imageTop.data());
    });
    sweep("a second-order reverse sweep",
          [&] { return hos_ov_reverse(tapeTag, m, n, 1, d, weightPairs.data(), secondOrderTop.data()); });
    // The sweep's output runs by direction, position and order, and only the second of each two
    // numbers is the Hessian product. With n = 3, k = 1 and j = 2 that is secondOrderData[11].
    for (int k = 0; k < d; ++k)
        for (int j = 0; j < n; ++j)
            manyResult[static_cast<std::size_t>(first + k) * n + j] =
                secondOrderData[2 * (static_cast<std::size_t>(k) * n + j) + 1];
}

