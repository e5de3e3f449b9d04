// Frequency sweep: the complex amplitudes of a beam case at many
// frequencies, computed on all cores.
//
// Every frequency is an independent solve, which marches only as far along
// the beam as the kept nodes need: by default on the frequency engine, a
// block of frequencies in SIMD lanes; in the case's Extended arithmetic by
// the single solve, whose output it equals bit for bit. Each thread owns
// one workspace and writes only the rows of the frequencies it solved, so
// the output is the same, bit for bit, whatever the number of threads.
#pragma once

#include "model/response_case.h"
#include "model/results.h"
#include "numerics/parallel_indices.h"
#include "response/first_touch_rows.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kvir {

// A solve met a floating-point fault at one frequency. The message names
// the frequency and carries the solver's own message, for example
// "f = 1500 rad/s: Gleitkommaüberlauf".
class SweepError : public std::runtime_error {
public:
    SweepError(double f, const std::string& message);
    double frequency() const { return m_frequency; }  // [rad/s]
    const std::string& solverMessage() const { return m_solverMessage; }

private:
    double m_frequency;
    std::string m_solverMessage;
};

struct SweepResult {
    std::vector<double> frequencies;  // circular [rad/s], as requested
    std::vector<int> nodes;           // the nodes kept, in this order
    // Row i holds the amplitudes at frequencies[i], one per kept node:
    // amplitudes[i·nodes.size() + j] belongs to nodes[j].
    std::vector<NodeAmplitude, FirstTouchAllocator<NodeAmplitude>> amplitudes;
    // unbounded[i] is 1 where the response at frequencies[i] is unbounded
    // (undamped resonance, buckling, unresisted rigid-body motion): row i
    // then holds what rounding and the division floor left.
    std::vector<std::uint8_t> unbounded;

    const NodeAmplitude& at(std::size_t frequency, std::size_t node) const
    {
        return amplitudes[frequency * nodes.size() + node];
    }

    // |quantity| at the kept node nodes[column], one value per frequency,
    // in the quantity's unit; +infinity where the response is unbounded.
    std::vector<double> magnitudes(std::size_t column, ResponseQuantity quantity) const;

    // The complex quantity at the kept node nodes[column], one value per
    // frequency.
    std::vector<TComplex> values(std::size_t column, ResponseQuantity quantity) const;
};

// Solves the case at every frequency [rad/s] and keeps the amplitudes of
// the given nodes (all nodes 0..n when the list is empty). threads <= 0
// uses one thread per core. progress (may be empty) is called on the
// calling thread with the number of frequencies done; when it returns
// false the sweep stops and throws Cancelled. A solve that meets a
// floating-point fault throws SweepError for the lowest failing frequency;
// anything else a solve throws (std::bad_alloc) passes as it is; a node
// outside 0..n throws std::invalid_argument.
SweepResult sweepFrequencies(const ResponseCase& c, const std::vector<double>& frequencies, std::vector<int> nodes,
                             int threads = 0, const ProgressCallback& progress = {});

}  // namespace kvir
