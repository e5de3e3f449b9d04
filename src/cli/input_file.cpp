/*
 * Checks a file's kind and size before opening it, then reads it in one piece and reports each
 * failure as a usage error.
 */
#include "cli/input_file.h"

#include "cli/command_line.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace kvir::cli {

std::string readInputFile(const std::string& option, const std::string& path)
{
    const std::string which = "--" + option + " " + quoted(path) + ": ";
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        throw UsageError(which + std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        throw UsageError(which + "not a regular file");
    if (std::size_t(status.st_size) > MaxInputFileBytes)
        throw UsageError(which + "larger than " + std::to_string(MaxInputFileBytes >> 20) + " MiB");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw UsageError(which + std::strerror(errno));
    std::string text;
    // The size seen by stat caps the read. If the file has shrunk since, the read comes up short
    // without setting bad, and the resize to gcount drops the unused tail.
    text.resize(std::size_t(status.st_size));
    in.read(text.data(), std::streamsize(text.size()));
    if (in.bad())
        throw UsageError(which + "cannot be read");
    text.resize(std::size_t(in.gcount()));
    return text;
}

}  // namespace kvir::cli
