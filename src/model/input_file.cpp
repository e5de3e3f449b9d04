#include "model/input_file.h"

#include "model/printable_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvir {

namespace {

// What a file that is not a regular one is, for the message.
const char* kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "a special file";
}

std::string sizeText(std::size_t bytes)
{
    return bytes % (1u << 20) == 0 ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
}

class Descriptor {
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { ::close(m_descriptor); }
    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

}  // namespace

std::string readInputFile(const std::string& path, std::size_t maxBytes)
{
    const auto fail = [&](const std::string& reason, int error) {
        throw InputFileError(printable(path) + ": " + reason, error);
    };
    const auto refuseKind = [&](const struct stat& status) {
        if (!S_ISREG(status.st_mode))
            fail(std::string("not a regular file but ") + kindOf(status.st_mode), 0);
        if (std::uint64_t(status.st_size) > maxBytes)
            fail("larger than " + sizeText(maxBytes), 0);
    };
    // The kind is looked at before the open, which a device may answer
    // with an action of its own, and again on what was opened, which
    // may have been put in its place since.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        fail(std::string("cannot open: ") + std::strerror(errno), errno);
    refuseKind(status);
    // Without O_NONBLOCK a FIFO's open would wait for a writer.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        fail(std::string("cannot open: ") + std::strerror(errno), errno);
    if (::fstat(file.get(), &status) != 0)
        fail(std::string("cannot read: ") + std::strerror(errno), errno);
    refuseKind(status);

    // One byte beyond the cap shows a file that grew since.
    std::string text(std::size_t(status.st_size) + 1, '\0');
    std::size_t length = 0;
    for (;;) {
        if (length == text.size()) {
            if (text.size() > maxBytes)
                break;
            text.resize(std::min(2 * text.size(), maxBytes + 1));
        }
        const ssize_t n = ::read(file.get(), text.data() + length, text.size() - length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(std::string("cannot read: ") + std::strerror(errno), errno);
        if (n == 0)
            break;
        length += std::size_t(n);
    }
    if (length > maxBytes)
        fail("larger than " + sizeText(maxBytes), 0);
    text.resize(length);
    return text;
}

}  // namespace kvir
