/*
 * Reads the repeatable load options into one list of loads. The table gives each option its kind
 * and its permitted number of pieces; takeEach delivers the values in line order, pieces splits
 * and converts them, and loadOf assigns the numbers to fields by position.
 */
#include "cli/load_options.h"

#include "model/errors.h"
#include "model/number_text.h"

#include <string>

namespace kvir::cli {

namespace {

// One option of the load set: its kind, and how many pieces its value has
// at least and at most.
struct LoadOption {
    const char* name;
    LoadKind kind;
    std::size_t fewest, most;
    const char* form;
};

// The piece counts must agree with the indexes loadOf uses: it reads the first `fewest` numbers
// without a check and tests the size for the rest.
const LoadOption loadOptions[] = {
    {"force", LoadKind::Force, 2, 3, "POS:AMP[:PHASE_DEG]"},
    {"moment", LoadKind::Moment, 2, 3, "POS:AMP[:PHASE_DEG]"},
    {"distributed", LoadKind::Distributed, 3, 5, "FROM:TO:Q1[:Q2[:PHASE_DEG]]"},
};

const NumberText pointNumbers(".");

// The numbers of the value of --name, split at each colon.
std::vector<double> pieces(const LoadOption& option, const std::string& value)
{
    // Starting with one empty text makes n colons give n + 1 pieces. "1::3" gives three, the
    // middle one empty, and the conversion then refuses it as no number.
    std::vector<std::string> texts(1);
    for (const char c : value) {
        if (c == ':')
            texts.emplace_back();
        else
            texts.back() += c;
    }
    // The count is checked before any conversion, so a value with too few or too many pieces gets
    // the message showing the expected form.
    if (texts.size() < option.fewest || texts.size() > option.most)
        throw UsageError(std::string("--") + option.name + " " + quoted(value) + " must be " + option.form);
    std::vector<double> numbers;
    for (const std::string& text : texts) {
        try {
            numbers.push_back(pointNumbers.toDouble(text));
        } catch (const ConversionError&) {
            throw UsageError(std::string("--") + option.name + " " + quoted(value) + ": " + quoted(text)
                             + " is not a number");
        }
    }
    return numbers;
}

// Fields are purely positional, so a phase on a distributed load needs Q2 written out. "0:2:10"
// gives q1 = q2 = 10 and phase 0, while "0:2:10:0:90" falls from 10 to 0 with phase 90.
BeamLoad loadOf(const LoadOption& option, const std::vector<double>& p)
{
    BeamLoad load;
    load.kind = option.kind;
    if (option.kind == LoadKind::Distributed) {
        load.from = p[0];
        load.to = p[1];
        load.q1 = p[2];
        load.q2 = p.size() > 3 ? p[3] : p[2];
        load.phaseDeg = p.size() > 4 ? p[4] : 0;
    } else {
        load.position = p[0];
        load.amplitude = p[1];
        load.phaseDeg = p.size() > 2 ? p[2] : 0;
    }
    return load;
}

}  // namespace

std::vector<BeamLoad> readLoadOptions(CommandLine& options)
{
    std::vector<std::string> names;
    for (const LoadOption& option : loadOptions)
        names.push_back(option.name);
    std::vector<BeamLoad> loads;
    // The inner loop finds the table row of the name; the names are distinct, so each value adds
    // exactly one load.
    for (const auto& [name, value] : options.takeEach(names))
        for (const LoadOption& option : loadOptions)
            if (name == option.name)
                loads.push_back(loadOf(option, pieces(option, value)));
    // The limit applies to the three kinds together and is tested after parsing, so a malformed
    // value is reported before an excess of loads.
    if (loads.size() > MaxLoads)
        throw UsageError("a beam carries at most " + std::to_string(MaxLoads) + " loads, not "
                         + std::to_string(loads.size()));
    return loads;
}

const char* const LoadOptionsHelp =
    "  --force POS:AMP[:PHASE_DEG]\n"
    "                  a transverse point force AMP [N] at POS [m] with its phase [degrees]\n"
    "                  (0); repeatable, each placed on a node as --u3 is\n"
    "  --moment POS:AMP[:PHASE_DEG]\n"
    "                  a point bending moment AMP [N m] at POS [m]; repeatable\n"
    "  --distributed FROM:TO:Q1[:Q2[:PHASE_DEG]]\n"
    "                  a transverse load [N/m] from FROM to TO [m], linear from Q1 to Q2\n"
    "                  (Q2 = Q1: uniform), lumped on the nodes; repeatable. The loads act\n"
    "                  together in place of --u3, --amp and --load, which do not go with\n"
    "                  them; loads are counted from 1 in the order given\n";

}  // namespace kvir::cli
