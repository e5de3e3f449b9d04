// A text file named on kvir-cli's command line, read whole. Only its text
// is used: it is parsed as numbers, never run or trusted further.
#pragma once

#include <cstddef>
#include <string>

namespace kvir::cli {

// Largest input file kvir-cli reads [bytes].
inline constexpr std::size_t MaxInputFileBytes = std::size_t(16) << 20;

// The contents of the regular file at path. Throws UsageError naming the
// option and the file when it cannot be read, is not a regular file or is
// larger than MaxInputFileBytes.
std::string readInputFile(const std::string& option, const std::string& path);

}  // namespace kvir::cli
