/*
 * Splits colon-separated option values into fields and fills supports, point masses and absorbers
 * from them. takePartOptions takes the options of all three kinds in one pass and hands each text
 * to the parser for its kind; that parser has the number of fields checked first, then reads them
 * in order through fieldNumber. A wrong count or a field that is not a number ends in a
 * UsageError.
 */
#include "cli/part_options.h"

#include "model/errors.h"
#include "model/number_text.h"

#include <limits>
#include <sstream>
#include <vector>

namespace kvir::cli {

namespace {

const NumberText pointNumbers(".");

// The fields of "a:b:c", each named for the messages.
std::vector<std::string> fields(const std::string& option, const std::string& text, std::size_t least, std::size_t most,
                                const char* form)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string field; std::getline(in, field, ':');)
        out.push_back(field);
    // getline yields nothing after a closing colon, so the empty last field is added by hand:
    // "2:500:" gives "2", "500" and "", three fields and not two. An empty text gives no fields
    // and is refused by the count below.
    if (!text.empty() && text.back() == ':')
        out.push_back("");
    if (out.size() < least || out.size() > most)
        throw UsageError("--" + option + " " + quoted(text) + " must be " + form);
    return out;
}

// A field that is a number, or "inf" where a support holds its direction.
double fieldNumber(const std::string& option, const std::string& name, const std::string& text, bool infinityHolds)
{
    // Where infinity is not allowed, "inf" gets no special case and goes to the number parser like
    // other text.
    if (infinityHolds && text == "inf")
        return std::numeric_limits<double>::infinity();
    try {
        return pointNumbers.toDouble(text);
    } catch (const ConversionError&) {
        throw UsageError("--" + option + ": " + name + " " + quoted(text) + " is not a number"
                         + (infinityHolds ? " or inf" : ""));
    }
}

}  // namespace

Support supportOption(const std::string& text)
{
    const std::vector<std::string> f = fields("support", text, 2, 5, "POS:K[:KR[:C[:CR]]]");
    Support s;
    s.x = fieldNumber("support", "POS", f[0], false);
    s.K = fieldNumber("support", "K", f[1], true);
    // A field left out keeps the default the Support was built with; fields can only be left out
    // from the end.
    if (f.size() > 2)
        s.KR = fieldNumber("support", "KR", f[2], true);
    if (f.size() > 3)
        s.C = fieldNumber("support", "C", f[3], false);
    if (f.size() > 4)
        s.CR = fieldNumber("support", "CR", f[4], false);
    return s;
}

PointMass massOption(const std::string& text)
{
    const std::vector<std::string> f = fields("mass", text, 2, 3, "POS:M[:J]");
    PointMass m;
    m.x = fieldNumber("mass", "POS", f[0], false);
    m.M = fieldNumber("mass", "M", f[1], false);
    if (f.size() > 2)
        m.J = fieldNumber("mass", "J", f[2], false);
    return m;
}

Absorber absorberOption(const std::string& text)
{
    const std::vector<std::string> f = fields("tmd", text, 3, 4, "POS:M:K[:C]");
    Absorber a;
    a.x = fieldNumber("tmd", "POS", f[0], false);
    a.M = fieldNumber("tmd", "M", f[1], false);
    a.K = fieldNumber("tmd", "K", f[2], false);
    if (f.size() > 3)
        a.C = fieldNumber("tmd", "C", f[3], false);
    return a;
}

PartOptions takePartOptions(CommandLine& options)
{
    PartOptions out;
    // Each list keeps the order within its own kind; the order between kinds is lost.
    for (const auto& [name, text] : options.takeEach({"support", "mass", "tmd"})) {
        if (name == "support")
            out.parts.supports.push_back(supportOption(text));
        else if (name == "mass")
            out.parts.masses.push_back(massOption(text));
        else
            out.parts.absorbers.push_back(absorberOption(text));
    }
    out.supportsGiven = !out.parts.supports.empty();
    out.massesGiven = !out.parts.masses.empty();
    out.absorbersGiven = !out.parts.absorbers.empty();
    return out;
}

}  // namespace kvir::cli
