#include "cli/option_numbers.h"

#include "model/errors.h"
#include "model/number_text.h"

#include <charconv>

namespace kvir::cli {

std::optional<double> numberOption(CommandLine& options, const std::string& name)
{
    const auto text = options.take(name);
    if (!text)
        return std::nullopt;
    try {
        return NumberText(".").toDouble(*text);
    } catch (const ConversionError&) {
        throw UsageError("--" + name + ": '" + *text + "' is not a number");
    }
}

std::optional<int> wholeNumberOption(CommandLine& options, const std::string& name, int lowest, int highest)
{
    const auto text = options.take(name);
    if (!text)
        return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error == std::errc::result_out_of_range || (error == std::errc() && end == text->data() + text->size()
                                                    && (value < lowest || value > highest)))
        throw UsageError("--" + name + " must lie between " + std::to_string(lowest) + " and "
                         + std::to_string(highest));
    if (error != std::errc() || end != text->data() + text->size())
        throw UsageError("--" + name + ": '" + *text + "' is not a whole number");
    return int(value);
}

void refuseOption(CommandLine& options, const std::string& name, const std::string& command,
                  const std::string& reason)
{
    if (options.take(name))
        throw UsageError("--" + name + " does not go with " + command + ": " + reason);
}

}  // namespace kvir::cli
