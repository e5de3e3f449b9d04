// Resonances: the peaks of a response magnitude over frequency.
//
// A sweep samples |quantity| at a node; every sample larger than its left
// neighbour and not smaller than its right one brackets a peak between
// those neighbours. The bracket is then narrowed by golden-section steps,
// each a solve of the beam at one frequency, until its width is at most
// 1e-6 of the frequency (no width is narrow enough around the pole of an
// undamped beam), a few ulps, or MaxRefinementSolves solves. A peak
// narrower than the sampling step can hide between samples, and two peaks
// within one step show as one: the sweep must resolve the peaks it is to
// find.
//
// Where a solve finds the response unbounded (an undamped resonance or
// buckling met within rounding, numerics/pivot_watch.h), the peak is
// unbounded there; unbounded at f = 0, it is a rigid-body motion of the
// beam that nothing resists. On an undamped beam (bE = bM = 0) the poles
// are its natural frequencies: given them, a peak whose bracket holds one
// is unbounded exactly there, whatever the sampling, and any other peak is
// a finite extremum of a response away from the load. Without them a peak
// across whose bracket the real response changes sign is taken for a pole,
// located to the ulps.
//
// Rounding makes no peaks: a sample where the response is limited by
// rounding near f = 0 (response/rounding_limit.h), or one that rises above
// its neighbours by no more than PeakRiseLimit of its magnitude (the
// ripple of rounding on a flat response), is no peak.
//
// A quantity that vanishes at the node for every frequency (by the
// symmetry of the beam and its load, or at a node of the response) has
// no peaks: what a sweep shows of it is rounding (vanishesAtNode).
#pragma once

#include "model/response_case.h"
#include "response/frequency_sweep.h"

#include <span>
#include <string>
#include <vector>

namespace kvir {

enum class ResonanceKind {
    Peak,       // a finite peak, refined
    Unbounded,  // the response is unbounded at f
    RigidBody,  // f = 0: the beam moves as a rigid body that nothing resists
};

// "peak", "unbounded" or "rigid-body", as the tools write the kind.
const char* resonanceKindName(ResonanceKind kind);

struct Resonance {
    double f = 0;          // circular frequency of the peak [rad/s]
    double magnitude = 0;  // |quantity| there, in the quantity's unit; +infinity unless a Peak
    ResonanceKind kind = ResonanceKind::Peak;
};

// A sampled peak rises above both neighbours by more than this fraction of
// its magnitude, or it is rounding.
inline constexpr double PeakRiseLimit = 1e-7;

// Relative width of the final bracket around a peak frequency.
inline constexpr double ResonanceTolerance = 1e-6;

// Most solves the refinement of one peak takes; a bracket of any width
// reaches ResonanceTolerance in about 30.
inline constexpr int MaxRefinementSolves = 100;

// Indices of the peaks of m: the interior samples with m[i-1] < m[i] >=
// m[i+1], and the first sample of every run of +infinity (unbounded).
std::vector<std::size_t> sampledPeaks(std::span<const double> magnitudes);

// Refines the peaks of magnitudes (+infinity where the response is
// unbounded), sampled at the strictly increasing frequencies [rad/s], for
// the probe of the case, in order of frequency. threads and progress
// (counting peaks) work as in sweepFrequencies. poles: for an undamped
// beam its natural frequencies over the band [rad/s], increasing (the
// modal library's undampedPoles), or empty.
std::vector<Resonance> refineResonances(const ResponseCase& c, const ResponseProbe& probe,
                                        const std::vector<double>& frequencies, const std::vector<double>& magnitudes,
                                        int threads = 0, const ProgressCallback& progress = {},
                                        const std::vector<double>& poles = {});

// Sweeps the frequencies [rad/s] at the probe's node, then refines every
// peak. Throws std::invalid_argument unless the frequencies increase
// strictly, and what sweepFrequencies throws.
std::vector<Resonance> findResonances(const ResponseCase& c, const ResponseProbe& probe,
                                      const std::vector<double>& frequencies, int threads = 0,
                                      const ProgressCallback& progress = {}, const std::vector<double>& poles = {});

// Below this fraction of its largest magnitude along the beam a quantity
// at a node cannot be told from zero: the solvers' accuracy.
inline constexpr double ZeroAtNodeLevel = 1e-9;

// Frequencies vanishesAtNode looks at, and nodes along the beam at most.
inline constexpr std::size_t ZeroCheckFrequencies = 16;
inline constexpr int ZeroCheckNodes = 2049;

// True when |quantity| at the probe's node stays below ZeroAtNodeLevel of
// its largest magnitude along the beam (over up to ZeroCheckNodes nodes
// spread evenly from 0 to n) at up to ZeroCheckFrequencies of
// the frequencies [rad/s], spread evenly over them (frequencies where the
// response is unbounded or vanishes along the whole beam tell nothing and
// are passed over; false when none is left). Throws
// std::invalid_argument unless the frequencies increase strictly, and what
// sweepFrequencies throws.
bool vanishesAtNode(const ResponseCase& c, const ResponseProbe& probe, const std::vector<double>& frequencies);

// "V is zero at node 80 at every frequency (by symmetry or a node of the
// response): it has no peaks", as kvir-cli and the Python package say it.
std::string zeroAtNodeNote(const ResponseProbe& probe);

}  // namespace kvir
