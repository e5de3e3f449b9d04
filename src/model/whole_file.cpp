#include "model/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvir {

namespace {

[[noreturn]] void fail(const std::string& what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

// The permissions a new file gets from this process: rw for everyone the
// umask lets through, as an ordinary create would give. The umask is read,
// not set and restored, which would race with other threads' creates.
mode_t newFileMode()
{
    mode_t mask = 022;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Umask:", 0) == 0)
            mask = mode_t(std::stoul(line.substr(6), nullptr, 8));
    return 0666 & ~mask;
}

}  // namespace

void writeWholeFile(const std::string& path, std::string_view contents)
{
    std::vector<char> temporary(path.begin(), path.end());
    for (char c : std::string_view(".XXXXXX"))
        temporary.push_back(c);
    temporary.push_back('\0');
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        fail("cannot create a file beside it");
    const auto discard = [&] {
        const int saved = errno;
        close(descriptor);
        unlink(temporary.data());
        errno = saved;
    };
    for (std::size_t written = 0; written < contents.size();) {
        const ssize_t n = write(descriptor, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            discard();
            fail("cannot write");
        }
        written += std::size_t(n);
    }
    if (fchmod(descriptor, newFileMode()) != 0 || fsync(descriptor) != 0) {
        discard();
        fail("cannot write");
    }
    if (close(descriptor) != 0) {
        const int saved = errno;
        unlink(temporary.data());
        errno = saved;
        fail("cannot write");
    }
    if (std::rename(temporary.data(), path.c_str()) != 0) {
        const int saved = errno;
        unlink(temporary.data());
        errno = saved;
        fail("cannot replace it");
    }
}

}  // namespace kvir
