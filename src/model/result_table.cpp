/*
 * Turns the result arrays into text lines, one row per node, each cell formatted by numbers and
 * then padded on the left so that the columns line up.
 */
#include "model/result_table.h"

#include <algorithm>

namespace kvir {

namespace {

// Right-aligns text in a field of the given width; a longer text is kept whole.
std::string padLeft(const std::string& text, std::size_t width)
{
    // Returning here keeps the unsigned subtraction below from wrapping around.
    if (text.size() >= width)
        return text;
    return std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::vector<std::string> ResultTableLines(const TResults& results, int lastNode, double beamLength,
                                          const NumberText& numbers)
{
    std::vector<std::string> lines;
    lines.push_back("     n      x             N              M              v              w");
    lines.push_back("");
    // The shortest of these four arrays bounds the rows: with lastNode 10 and one array of 5
    // entries, nodes 0 to 4 are listed. ResX is left out because x has a fallback.
    const std::size_t listed =
        std::min({results.ResW.size(), results.ResV.size(), results.ResN.size(), results.ResM.size()});
    for (int i = 0; i <= lastNode && std::size_t(i) < listed; ++i) {
        const std::size_t k = std::size_t(i);
        const double x = k < results.ResX.size() ? results.ResX[k] : NodeAbscissa(beamLength, lastNode, i);
        std::string line = padLeft(std::to_string(i), 6);
        line += padLeft(numbers.format("0.000", x), 9);
        line += padLeft(numbers.format("0.00e+00", results.ResN[k]), 15);
        line += padLeft(numbers.format("0.00e+00", results.ResM[k]), 15);
        line += padLeft(numbers.format("0.00e+00", results.ResV[k]), 15);
        line += padLeft(numbers.format("0.00e+00", -results.ResW[k]), 15);
        lines.push_back(line);
    }
    return lines;
}

}  // namespace kvir
