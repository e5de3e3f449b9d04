#include "response/sweep_csv.h"

#include "model/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <ostream>
#include <sstream>

namespace kvir {

void writeSweepCsv(std::ostream& out, const std::vector<double>& frequencies, const std::vector<TComplex>& values)
{
    constexpr std::size_t FieldsPerLine = 5;
    constexpr std::size_t LineChars = FieldsPerLine * (RoundTripChars + 1);
    out << "f,re,im,abs,phase_deg\n";
    // Lines are formed in place in one block of text, which goes out
    // whenever it could not take another line: no string per number or
    // per table. (Forming them on several threads was slower: starting a
    // thread costs more than the lines of a sweep take to form.)
    std::array<char, std::size_t(1) << 16> block;
    char* end = block.data();
    const std::size_t lines = std::min(frequencies.size(), values.size());
    for (std::size_t i = 0; i < lines; ++i) {
        if (std::size_t(block.data() + block.size() - end) < LineChars) {
            out.write(block.data(), end - block.data());
            end = block.data();
        }
        const TComplex z = values[i];
        const double phase = std::atan2(z.Imag, z.Re) * (180 / std::numbers::pi);
        for (const double field : {frequencies[i], z.Re, z.Imag, CAbs(z), phase}) {
            end = writeRoundTrip(end, field);
            *end++ = ',';
        }
        end[-1] = '\n';
    }
    out.write(block.data(), end - block.data());
}

std::string sweepCsv(const std::vector<double>& frequencies, const std::vector<TComplex>& values)
{
    std::ostringstream text;
    writeSweepCsv(text, frequencies, values);
    return std::move(text).str();
}

}  // namespace kvir
