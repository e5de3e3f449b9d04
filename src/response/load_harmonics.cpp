#include "response/load_harmonics.h"

#include "model/errors.h"
#include "model/number_text.h"

#include <charconv>
#include <sstream>
#include <stdexcept>

namespace kvir {

namespace {

std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ','))
        out.push_back(field);
    if (!line.empty() && line.back() == ',')
        out.emplace_back();
    return out;
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

int harmonicOrder(const std::string& text)
{
    int k = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), k);
    if (error != std::errc() || end != text.data() + text.size() || k < 0 || k > MaxHarmonicOrder)
        throw std::invalid_argument("k must be a whole number from 0 to " + std::to_string(MaxHarmonicOrder) + ", not '"
                                    + text + "'");
    return k;
}

}  // namespace

std::vector<LoadHarmonic> readLoadHarmonics(const std::string& text, const std::string& source)
{
    const NumberText numbers(".");
    std::vector<LoadHarmonic> harmonics;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool header = false;
    while (std::getline(lines, line)) {
        ++number;
        line = trimmed(line);
        if (line.empty() || line.front() == '#')
            continue;
        const std::string where = source + ", line " + std::to_string(number) + ": ";
        if (!header) {
            if (line != "k,amplitude,phase_deg")
                throw std::invalid_argument(where + "the header must be k,amplitude,phase_deg");
            header = true;
            continue;
        }
        const std::vector<std::string> f = fields(line);
        if (f.size() != 3)
            throw std::invalid_argument(where + "expected k,amplitude,phase_deg, found " + std::to_string(f.size())
                                        + " fields");
        if (harmonics.size() == MaxLoadHarmonics)
            throw std::invalid_argument(where + "more than " + std::to_string(MaxLoadHarmonics) + " harmonics");
        try {
            harmonics.push_back({harmonicOrder(trimmed(f[0])), numbers.toDouble(f[1]), numbers.toDouble(f[2])});
        } catch (const ConversionError& e) {
            throw std::invalid_argument(where + "'" + e.text() + "' is not a number");
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument(where + e.what());
        }
    }
    if (!header)
        throw std::invalid_argument(source + ": no header k,amplitude,phase_deg");
    if (harmonics.empty())
        throw std::invalid_argument(source + ": no harmonics after the header");
    return harmonics;
}

}  // namespace kvir
