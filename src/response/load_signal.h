// One period of a periodic load given as samples Q(t) (CSV "t,Q", t [s],
// Q [N or N·m]) and its harmonics: the Fourier coefficients of the
// samples, taken by a real-to-complex FFT, as the amplitudes A_k and
// phases φ_k of Q(t) = Σ_k A_k·cos(k·omega·t + φ_k).
#pragma once

#include "response/periodic_response.h"

#include <string>
#include <vector>

namespace kvir {

// Most samples a period may have.
inline constexpr std::size_t MaxSignalSamples = 1 << 22;

// Samples of one period, equally spaced.
struct LoadSignal {
    std::vector<double> t;  // [s], rising by a constant step
    std::vector<double> Q;  // [N or N·m]
};

// Reads the text: the header "t,Q", then one sample a line; blank lines
// and lines starting with '#' are skipped. The times must rise by a
// constant step (to 1e-6 of it). Throws std::invalid_argument naming
// `source`, the line and what is wrong.
LoadSignal readLoadSignal(const std::string& text, const std::string& source);

// The harmonics of a signal, the highest kept, and the share of the
// signal's mean square that they carry (1 for a signal that is all kept).
struct SignalHarmonics {
    std::vector<LoadHarmonic> harmonics;  // k = 0 .. limit
    double powerShare = 1;
};

// The harmonics k = 0..limit of the signal as one period of the base
// frequency omega [rad/s], below the Nyquist limit of its samples. The
// samples span one period: n samples with step 2π/(omega·n), a closing
// sample at t_0 + 2π/omega (the first once more) is left out. Throws
// std::invalid_argument naming `source` when the samples do not span one
// period of omega (to 1e-6 of it), number fewer than 2, or their mean
// square is beyond the largest number.
SignalHarmonics signalHarmonics(const LoadSignal& signal, double omega, int limit, const std::string& source);

}  // namespace kvir
