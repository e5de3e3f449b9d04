#include "response/sweep_csv.h"

#include "model/number_text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kvir {

std::string sweepCsv(const std::vector<double>& frequencies, const std::vector<TComplex>& values)
{
    constexpr std::size_t FieldsPerLine = 5;
    const std::size_t lines = std::min(frequencies.size(), values.size());
    std::string text = "f,re,im,abs,phase_deg\n";
    text.reserve(text.size() + lines * FieldsPerLine * (RoundTripChars + 1));
    // Each line is formed in place, without a string per number.
    char line[FieldsPerLine * (RoundTripChars + 1)];
    for (std::size_t i = 0; i < lines; ++i) {
        const TComplex z = values[i];
        const double phase = std::atan2(z.Imag, z.Re) * (180 / std::numbers::pi);
        char* end = line;
        for (const double field : {frequencies[i], z.Re, z.Imag, CAbs(z), phase}) {
            end = writeRoundTrip(end, field);
            *end++ = ',';
        }
        end[-1] = '\n';
        text.append(line, end);
    }
    return text;
}

}  // namespace kvir
