// Numeric option values of the modal commands (modes, buckling, check),
// read with a decimal point. Every failure is a UsageError naming the
// option.
#pragma once

#include "cli/command_line.h"

#include <optional>
#include <string>

namespace kvir::cli {

// The value of --name as a finite number, if given.
std::optional<double> numberOption(CommandLine& options, const std::string& name);

// The value of --name as a whole number from lowest to highest, if given.
std::optional<int> wholeNumberOption(CommandLine& options, const std::string& name, int lowest, int highest);

// Throws UsageError "--name does not go with <command>: <reason>" when
// --name is given.
void refuseOption(CommandLine& options, const std::string& name, const std::string& command, const std::string& reason);

}  // namespace kvir::cli
