/*
 * Builds each table in one string, header first, and leaves a missing value as an empty field with
 * its comma kept, so columns stay aligned.
 */
#include "modal/natural_frequency_csv.h"

#include "model/number_text.h"

namespace kvir {

namespace {

std::string frequencyText(const NaturalMode& mode)
{
    return mode.unstable() ? std::string() : roundTrip(mode.f);
}

}  // namespace

std::string naturalModesCsv(const std::vector<NaturalMode>& modes)
{
    std::string text = "mode,f\n";
    for (std::size_t k = 0; k < modes.size(); ++k)
        text += std::to_string(k + 1) + ',' + frequencyText(modes[k]) + '\n';
    return text;
}

std::string continuumEstimateFields(const ContinuumEstimate& e)
{
    // Only NaN differs from itself, so NaN alone gives an empty field; an estimate with just a
    // value of 5 ends in three bare commas.
    const auto field = [](double x) { return x == x ? roundTrip(x) : std::string(); };
    return field(e.value) + ',' + field(e.continuous) + ',' + field(e.error) + ',' + field(e.order);
}

std::string naturalModeEstimatesCsv(const std::vector<ContinuumEstimate>& modes)
{
    std::string text = "mode,f,f_continuous,error,order\n";
    for (std::size_t k = 0; k < modes.size(); ++k)
        text += std::to_string(k + 1) + ',' + continuumEstimateFields(modes[k]) + '\n';
    return text;
}

std::string axialForceMapCsv(const AxialForceMap& map)
{
    std::string text = "T,mode,f\n";
    // Rows run through all modes of one force before the next: 2 forces and 3 modes give 6 rows,
    // modes 1, 2, 3, 1, 2, 3.
    for (std::size_t i = 0; i < map.forces.size(); ++i)
        for (int k = 0; k < map.modes; ++k)
            text += roundTrip(map.forces[i]) + ',' + std::to_string(k + 1) + ',' + frequencyText(map.at(i, k)) + '\n';
    return text;
}

}  // namespace kvir
