#include "response/sweep_csv.h"

#include "model/number_text.h"
#include "numerics/parallel_indices.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <sstream>

namespace kvir {

namespace {

constexpr std::size_t FieldsPerLine = 5;
constexpr std::size_t LineChars = FieldsPerLine * (RoundTripChars + 1);

// Lines per piece of text that one thread forms at a time: small enough
// that a piece's room is reused from the heap, not mapped afresh.
constexpr std::size_t LinesPerPiece = 256;

// Pieces formed at once per thread before they go out in order.
constexpr std::size_t PiecesPerThread = 8;

// Forms the lines begin..end-1 at `at`; returns the end of the text.
char* formLines(char* at, const std::vector<double>& frequencies, const std::vector<TComplex>& values,
                std::size_t begin, std::size_t end)
{
    for (std::size_t i = begin; i < end; ++i) {
        const TComplex z = values[i];
        const double phase = std::atan2(z.Imag, z.Re) * (180 / std::numbers::pi);
        for (const double field : {frequencies[i], z.Re, z.Imag, CAbs(z), phase}) {
            at = writeRoundTrip(at, field);
            *at++ = ',';
        }
        at[-1] = '\n';
    }
    return at;
}

}  // namespace

void writeSweepCsv(std::ostream& out, const std::vector<double>& frequencies, const std::vector<TComplex>& values,
                   int threads)
{
    out << "f,re,im,abs,phase_deg\n";
    const std::size_t lines = std::min(frequencies.size(), values.size());
    const std::size_t pieces = (lines + LinesPerPiece - 1) / LinesPerPiece;
    if (pieces == 0)
        return;
    // Threads form a wave of pieces side by side; the wave goes out in the
    // order of its lines while nothing else is held.
    const std::size_t wave = PiecesPerThread * std::size_t(workerCount(pieces, threads));
    std::vector<std::vector<char>> room(std::min(wave, pieces), std::vector<char>(LinesPerPiece * LineChars));
    std::vector<std::size_t> length(room.size());
    for (std::size_t first = 0; first < pieces; first += wave) {
        const std::size_t count = std::min(wave, pieces - first);
        const auto formPiece = [&](int, std::size_t k) {
            const std::size_t begin = (first + k) * LinesPerPiece;
            char* text = room[k].data();
            length[k] = std::size_t(formLines(text, frequencies, values, begin, std::min(begin + LinesPerPiece, lines)) - text);
        };
        forEachIndexInParallel(count, threads, formPiece, {});
        for (std::size_t k = 0; k < count; ++k)
            out.write(room[k].data(), std::streamsize(length[k]));
    }
}

std::string sweepCsv(const std::vector<double>& frequencies, const std::vector<TComplex>& values)
{
    std::ostringstream text;
    writeSweepCsv(text, frequencies, values, 1);
    return std::move(text).str();
}

}  // namespace kvir
