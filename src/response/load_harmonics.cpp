/*
 * Turns CSV text into a list of load harmonics, one per row and in row order; a repeated k stays
 * as a separate entry. Any bad field throws, so a caller gets either the whole list or none.
 */
#include "response/load_harmonics.h"

#include "model/printable_text.h"
#include "response/csv_table.h"

#include <charconv>
#include <stdexcept>

namespace kvir {

namespace {

// Spaces around the number are trimmed first; a blank field becomes empty and fails the parse.
// Comparing end with the end of the text refuses trailing characters: "3.5" parses as 3 but stops
// at the point.
int harmonicOrder(const CsvRow& row, const std::string& source)
{
    std::string text = row.fields[0];
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    int k = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), k);
    if (error != std::errc() || end != text.data() + text.size() || k < 0 || k > MaxHarmonicOrder)
        throw std::invalid_argument(csvWhere(row, source) + "k must be a whole number from 0 to "
                                    + std::to_string(MaxHarmonicOrder) + ", not '" + text + "'");
    return k;
}

}  // namespace

std::vector<LoadHarmonic> readLoadHarmonics(const std::string& text, const std::string& source)
{
    const CsvTable table = readCsvTable(text, source, {"k,amplitude,phase_deg"}, MaxLoadHarmonics);
    if (table.rows.empty())
        throw std::invalid_argument(printable(source) + ": no harmonics after the header");
    std::vector<LoadHarmonic> harmonics;
    for (const CsvRow& row : table.rows)
        harmonics.push_back({harmonicOrder(row, source), csvNumber(row, 1, source), csvNumber(row, 2, source)});
    return harmonics;
}

}  // namespace kvir
