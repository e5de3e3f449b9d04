/*
 * Reads one period of a sampled load and breaks it into cosine harmonics by a real FFT.
 * readLoadSignal guarantees at least two evenly spaced samples, which signalHarmonics relies on
 * when it derives the step from the first and last time alone. signalHarmonics then matches the
 * samples to the period of omega, transforms them, drops negligible harmonics and reports how much
 * of the mean square the kept ones carry.
 */
#include "response/load_signal.h"

#include "model/number_text.h"
#include "model/printable_text.h"
#include "response/csv_table.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <mutex>
#include <numbers>
#include <stdexcept>

namespace kvir {

namespace {

// The planner of the FFT library keeps global state: one plan at a time.
std::mutex PlannerMutex;

// c_k = Σ_j Q_j·e^(-2πi·j·k/n), k = 0..n/2, of n real samples.
std::vector<std::complex<double>> forwardTransform(std::vector<double> samples)
{
    const int n = int(samples.size());
    std::vector<std::complex<double>> c(std::size_t(n / 2) + 1);
    fftw_plan plan = nullptr;
    {
        const std::lock_guard<std::mutex> lock(PlannerMutex);
        // With FFTW_ESTIMATE the planner leaves the arrays untouched, so the samples may already
        // be in place; other planning modes can overwrite them.
        plan = fftw_plan_dft_r2c_1d(n, samples.data(), reinterpret_cast<fftw_complex*>(c.data()),
                                    FFTW_ESTIMATE | FFTW_UNALIGNED);
    }
    if (plan == nullptr)
        throw std::bad_alloc();
    // Executing a plan is thread-safe in FFTW, so the transform runs outside the lock and only
    // planning and destroying are serialized.
    fftw_execute(plan);
    {
        const std::lock_guard<std::mutex> lock(PlannerMutex);
        fftw_destroy_plan(plan);
    }
    return c;
}

// An angle [degrees] in (-180, 180].
double principalDegrees(double radians)
{
    // remainder yields -180 to 180 with both ends possible: 270 becomes -90, while 540 becomes
    // -180 and is then turned into 180.
    double d = std::remainder(radians * (180 / std::numbers::pi), 360.0);
    return d == -180 ? 180 : d;
}

}  // namespace

LoadSignal readLoadSignal(const std::string& text, const std::string& source)
{
    LoadSignal s;
    for (const CsvRow& row : readCsvTable(text, source, {"t,Q"}, MaxSignalSamples).rows) {
        s.t.push_back(csvNumber(row, 0, source));
        s.Q.push_back(csvNumber(row, 1, source));
    }
    if (s.t.size() < 2)
        throw std::invalid_argument(printable(source) + ": one period needs at least 2 samples");
    const std::size_t n = s.t.size();
    const double step = (s.t.back() - s.t.front()) / double(n - 1);
    if (!(step > 0) || !std::isfinite(step))
        throw std::invalid_argument(printable(source) + ": the times must rise");
    // Each time is compared with its ideal place counted from the first sample, not with its
    // neighbour, so small deviations can't add up to a drift along the table.
    for (std::size_t j = 0; j < n; ++j)
        if (std::abs(s.t[j] - (s.t.front() + double(j) * step)) > 1e-6 * step)
            throw std::invalid_argument(printable(source)
                                        + ": the times must rise by a constant step; the sample at t = "
                                        + roundTrip(s.t[j]) + " is off the step " + roundTrip(step));
    return s;
}

SignalHarmonics signalHarmonics(const LoadSignal& signal, double omega, int limit, const std::string& source)
{
    const double period = 2 * std::numbers::pi / omega;
    std::size_t n = signal.t.size();
    const double step = (signal.t.back() - signal.t.front()) / double(n - 1);
    // Two layouts are accepted. For a period of 1 s and a step of 0.25 s, five samples from 0 to 1
    // include the closing one and n drops to 4; four samples from 0 to 0.75 already satisfy 4 ·
    // 0.25 = 1 and stay.
    if (std::abs(double(n - 1) * step - period) <= 1e-6 * period)
        --n;  // the closing sample repeats the first
    else if (std::abs(double(n) * step - period) > 1e-6 * period)
        throw std::invalid_argument(printable(source) + ": " + std::to_string(signal.t.size()) + " samples "
                                    + roundTrip(step)
                                    + " s apart do not span one period 2 pi/omega = " + roundTrip(period) + " s");
    if (n < 2)
        throw std::invalid_argument(printable(source) + ": one period needs at least 2 samples");

    const std::vector<double> Q(signal.Q.begin(), signal.Q.begin() + std::ptrdiff_t(n));
    // The mean square is the reference for powerShare below, so an overflow is refused before the
    // transform.
    double total = 0;
    for (double q : Q)
        total += q * q;
    total /= double(n);
    if (!std::isfinite(total))
        throw std::invalid_argument(printable(source) + ": the samples' mean square is beyond the largest number");
    const std::vector<std::complex<double>> c = forwardTransform(Q);
    const double t0 = signal.t.front();
    const double N = double(n);

    // Below the Nyquist limit k < n/2 a harmonic is told from its alias.
    const int highest = std::min(limit, int((n - 1) / 2));
    SignalHarmonics out;
    double largest = 0;
    std::vector<LoadHarmonic> all;
    for (int k = 0; k <= highest; ++k) {
        const std::complex<double> ck = c[std::size_t(k)];
        // A real signal splits each harmonic evenly between k and -k, hence the factor 2; the mean
        // has no such partner and keeps its sign, with phase 0.
        LoadHarmonic h{k, k == 0 ? ck.real() / N : 2 * std::abs(ck) / N, 0};
        // The transform measures phase from the first sample; subtracting k·omega·t0 refers it to
        // t = 0.
        if (k > 0)
            h.phaseDeg = principalDegrees(std::arg(ck) - k * omega * t0);
        largest = std::max(largest, std::abs(h.amplitude));
        all.push_back(h);
    }
    // Harmonics at the rounding level of the largest carry nothing.
    double kept = 0;
    for (const LoadHarmonic& h : all) {
        // The test uses <= so that a largest of 0 drops every entry.
        if (std::abs(h.amplitude) <= 1e-12 * largest)
            continue;
        // A cosine of amplitude A has mean square A²/2, a constant A²: a mean of 3 and a harmonic
        // of 4 give 9 + 8 = 17.
        kept += h.k == 0 ? h.amplitude * h.amplitude : h.amplitude * h.amplitude / 2;
        out.harmonics.push_back(h);
    }
    // Rounding can push the ratio just above 1, hence the cap; an all-zero signal counts as fully
    // represented.
    out.powerShare = total > 0 ? std::min(1.0, kept / total) : 1;
    // The list is never returned empty. Samples 1, -1 reach this point as well: their only content
    // is at the Nyquist limit, so the share is 0.
    if (out.harmonics.empty())
        out.harmonics.push_back({0, 0, 0});
    return out;
}

}  // namespace kvir
