#include "response/sweep_csv.h"

#include "model/number_text.h"

#include <cmath>
#include <numbers>

namespace kvir {

std::string sweepCsv(const std::vector<double>& frequencies, const std::vector<TComplex>& values)
{
    std::string text = "f,re,im,abs,phase_deg\n";
    for (std::size_t i = 0; i < frequencies.size() && i < values.size(); ++i) {
        const TComplex z = values[i];
        const double phase = std::atan2(z.Imag, z.Re) * (180 / std::numbers::pi);
        text += roundTrip(frequencies[i]) + ',' + roundTrip(z.Re) + ',' + roundTrip(z.Imag) + ','
                + roundTrip(CAbs(z)) + ',' + roundTrip(phase) + '\n';
    }
    return text;
}

}  // namespace kvir
