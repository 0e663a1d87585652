// A function recorded from the instance's expressions on a tape of the AD
// library (ADOL-C), with the sweeps the instance needs: forward of order 0
// and 1, reverse of order 1 and 2. An instance owns at most one, through
// KyInstance::m_adFunction.
//
// Sweeps follow Taylor-coefficient rules: forward(0, x) sets the point,
// forward(1, dx) a direction at that point, reverse(1, w) needs the point and
// reverse(2, w) the direction. The tape library keeps what a reverse sweep
// needs only from the forward sweep just before it, and a reverse sweep uses
// it up; this class remembers the point and the direction and sweeps forward
// again itself whenever the kept state does not fit the reverse sweep asked
// for, so any order of calls that meets the rules gives the right numbers.
//
// Each function has a tape tag of its own for its whole life; the tape is
// held in memory only (buffers sized for the whole tape, so nothing is
// written to ADOLC-*.tap files, whatever a .adolcrc says) and released with
// the function. Failures of the library come out as ErrorClass.
#ifndef KY_INSTANCE_KYADFUNCTION_H
#define KY_INSTANCE_KYADFUNCTION_H

#include "instance/KyADValue.h"

#include <cstddef>
#include <functional>
#include <vector>

class KyADFunction {
public:
    // Fills the range values from the independents (one per point value).
    using Body = std::function<void(std::vector<KyADValue>& independents, std::vector<KyADValue>& range)>;

    KyADFunction();
    ~KyADFunction();
    KyADFunction(const KyADFunction&) = delete;
    KyADFunction& operator=(const KyADFunction&) = delete;

    // Records body at point, replacing any earlier recording. operationEstimate
    // is an upper bound of the tape operations (a few per expression node):
    // it sizes the buffers. A recording that outgrew them anyway (its tape
    // spilled to files in the working directory) is made once more at its
    // measured size, and the files are removed. A failure inside body ends the recording,
    // leaves no function recorded and passes on.
    void record(const std::vector<double>& point, std::size_t operationEstimate, const Body& body);
    bool isRecorded() const { return recorded; }
    int domainSize() const { return n; }
    int rangeSize() const { return m; }

    // Order 0: the m range values at the point taylor; order 1: their m
    // derivatives along the direction taylor at the last order-0 point.
    std::vector<double> forward(int order, const std::vector<double>& taylor);
    // Order 1: the n partials of the weighted range sum at the last point.
    // Order 2: 2n values, at 2j the first-order and at 2j + 1 the
    // second-order part of position j (the weighted Hessian's row j times
    // the last direction).
    std::vector<double> reverse(int order, const std::vector<double>& weights);
    // Order 1 for `count` weightings at once at the last point, in one
    // sweep: weights holds them one after the other (m each), the result
    // the n partials of each in the same order. The result is reused by
    // the next call.
    const std::vector<double>& reverseMany(int count, const std::vector<double>& weights);
    // The weighted Hessian times `count` directions at the last point:
    // seeds holds, position by position, the `count` direction entries of
    // each domain position (n * count); the result, direction by
    // direction, the n entries of each product. One forward and one
    // reverse sweep of order 2 for as many directions as the Taylor
    // buffer holds. The result is reused by the next call.
    const std::vector<double>& hessianTimes(int count, const std::vector<double>& seeds,
                                            const std::vector<double>& weights);

    short tag() const { return tapeTag; }
    // Sweeps asked for since the function was made (repeats made inside
    // to restore the kept state are not counted); a sweep along several
    // directions or weightings counts once for each.
    long forwardSweeps() const { return forwardCount; }
    long reverseSweeps() const { return reverseCount; }
    long recordings() const { return recordCount; }

private:
    void recordOnce(const std::vector<double>& point, const std::size_t sizes[4], const Body& body);
    static void recordOn(short tag, const std::vector<double>& point, const std::size_t sizes[4], const Body& body, int& range);
    void release();
    void keepForReverse(int order);
    int directionsPerSweep(int count) const;
    void hessianTimesChunk(int first, int count, int total, const std::vector<double>& seeds);

    const short tapeTag;
    bool recorded = false;
    int n = 0;
    int m = 0;
    std::vector<double> point;
    std::vector<double> direction;
    int taylorOrder = -1; // highest order of forward sweep at the point
    int kept = 0;         // what the library keeps for a reverse sweep: 0, 1 or 2
    // Buffers of the sweeps of several directions, sized once per shape.
    std::vector<double> manyResult;
    std::vector<double*> weightRows;
    std::vector<double*> resultRows;
    std::vector<double> seedData, imageData, zeroOrder, secondOrderData;
    std::vector<double*> seedPointers, imagePointers, secondOrderPointers, weightPairs;
    std::vector<double**> seedTop, imageTop, secondOrderTop;
    std::vector<double> weightPairData;
    std::size_t taylorBuffer = 0;   // Taylor values the buffers hold
    std::size_t taylorStack = 0;    // Taylor values one zero-order sweep writes
    long forwardCount = 0;
    long reverseCount = 0;
    long recordCount = 0;
};

#endif
