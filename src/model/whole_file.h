// A file written whole or not at all: the contents go to a temporary file
// beside the target, are flushed to the disk and only then renamed onto
// the target, so that a failed write (no permission, disk full) leaves the
// old file as it was and no temporary file behind.
#pragma once

#include <string>
#include <string_view>

namespace kvir {

// Replaces path by a file holding contents. Throws std::system_error with
// the system's reason when any step fails.
void writeWholeFile(const std::string& path, std::string_view contents);

}  // namespace kvir
