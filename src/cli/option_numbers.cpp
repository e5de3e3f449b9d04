/*
 * Takes one named option at a time from the command line and reads it as a number or refuses it; a
 * missing option gives an empty optional, while a bad value throws.
 */
#include "cli/option_numbers.h"

#include "model/errors.h"
#include "model/number_text.h"

namespace kvir::cli {

std::optional<double> numberOption(CommandLine& options, const std::string& name)
{
    const auto text = options.take(name);
    if (!text)
        return std::nullopt;
    try {
        return NumberText(".").toDouble(*text);
    } catch (const ConversionError&) {
        throw UsageError("--" + name + ": " + quoted(*text) + " is not a number");
    }
}

std::optional<int> wholeNumberOption(CommandLine& options, const std::string& name, int lowest, int highest)
{
    const auto text = options.take(name);
    if (!text)
        return std::nullopt;
    return int(wholeNumber(name, *text, lowest, highest));
}

void refuseOption(CommandLine& options, const std::string& name, const std::string& command, const std::string& reason)
{
    // Only presence is tested; the option's value is never looked at.
    if (options.take(name))
        throw UsageError("--" + name + " does not go with " + command + ": " + reason);
}

}  // namespace kvir::cli
