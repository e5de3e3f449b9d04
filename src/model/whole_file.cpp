#include "model/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvir {

namespace {

[[noreturn]] void fail(const std::string& what, int error = errno)
{
    throw std::system_error(error, std::generic_category(), what);
}

// A target that a file must not replace: a folder, a FIFO, a device or a
// socket, named by its kind.
class TargetKind : public std::error_category {
public:
    const char* name() const noexcept override { return "target"; }
    std::string message(int mode) const override
    {
        const mode_t type = mode_t(mode) & S_IFMT;
        const char* kind = type == S_IFDIR    ? "a folder"
                           : type == S_IFIFO  ? "a FIFO"
                           : type == S_IFCHR  ? "a character device"
                           : type == S_IFBLK  ? "a block device"
                           : type == S_IFSOCK ? "a socket"
                                              : "a special file";
        return std::string("it is ") + kind + ", not a regular file";
    }
};

const TargetKind targetKind;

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

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

std::string nameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file at the end of path's chain of symbolic links; it need not
// exist (a link to a file not yet written). Throws ELOOP for a chain that
// does not end.
std::string linkTarget(std::string path)
{
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        std::vector<char> target(std::size_t(status.st_size > 0 ? status.st_size : 4096) + 1);
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            fail("cannot follow the link");
        if (std::size_t(length) == target.size())
            fail("cannot follow the link", ENAMETOOLONG);
        const std::string next(target.data(), std::size_t(length));
        path = next.front() == '/' || path.find('/') == std::string::npos ? next : folderOf(path) + "/" + next;
    }
    fail("cannot follow the link", ELOOP);
}

// Removes the temporary files of saves to target whose process no longer
// runs (killed while it saved): files of this user, named by
// temporaryPrefix for a process id that is gone.
void removeStaleTemporaries(const std::string& target)
{
    const std::string folder = folderOf(target);
    const std::string start = "." + nameOf(target) + ".kvir-";
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.rfind(start, 0) != 0)
            continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + start.size(), &end, 10);
        if (pid <= 0 || *end != '-' || name.size() != std::size_t(end + 7 - name.c_str()))
            continue;
        const std::string path = folder + "/" + name;
        struct stat status {};
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH && ::lstat(path.c_str(), &status) == 0
            && S_ISREG(status.st_mode) && status.st_uid == ::geteuid())
            ::unlink(path.c_str());
    }
    ::closedir(listing);
}

}  // namespace

std::string temporaryPrefix(const std::string& target, long pid)
{
    return folderOf(target) + "/." + nameOf(target) + ".kvir-" + std::to_string(pid) + "-";
}

WholeFile::WholeFile(const std::string& path) : m_target(linkTarget(path))
{
    // The new file takes the old one's permissions and owners; a target
    // that is no regular file stays what it is.
    m_replacing = ::stat(m_target.c_str(), &m_old) == 0;
    if (m_replacing && !S_ISREG(m_old.st_mode))
        throw std::system_error(int(m_old.st_mode), targetKind, "cannot replace it");
    // A file this process may not write stays as it is, as it would under
    // a write in place; the rename alone would replace it all the same.
    if (m_replacing && ::access(m_target.c_str(), W_OK) != 0)
        fail("cannot replace it");
    removeStaleTemporaries(m_target);
    m_temporary = temporaryPrefix(m_target, long(::getpid())) + "XXXXXX";
    m_descriptor = mkostemp(m_temporary.data(), O_CLOEXEC);
    if (m_descriptor < 0)
        fail("cannot create a file beside it");
}

WholeFile::~WholeFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    if (!m_committed)
        ::unlink(m_temporary.c_str());
}

void WholeFile::write(std::string_view contents)
{
    for (std::size_t written = 0; written < contents.size();) {
        const ssize_t n = ::write(m_descriptor, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail("cannot write");
        written += std::size_t(n);
    }
}

void WholeFile::commit()
{
    // Owner first: a change of owner clears the set-id bits that the mode
    // then sets again. Only root may give a file away; a group of its own
    // the owner may choose, so a refusal leaves this process's.
    if (m_replacing && (m_old.st_uid != ::geteuid() || m_old.st_gid != ::getegid()))
        if (fchown(m_descriptor, m_old.st_uid, m_old.st_gid) != 0)
            (void)fchown(m_descriptor, uid_t(-1), m_old.st_gid);
    if (fchmod(m_descriptor, m_replacing ? m_old.st_mode & 07777 : newFileMode()) != 0 || fsync(m_descriptor) != 0)
        fail("cannot write");
    const int descriptor = std::exchange(m_descriptor, -1);
    if (::close(descriptor) != 0)
        fail("cannot write");
    if (std::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        fail("cannot replace it");
    m_committed = true;
}

void writeWholeFile(const std::string& path, std::string_view contents)
{
    WholeFile file(path);
    file.write(contents);
    file.commit();
}

}  // namespace kvir
