// A file written whole or not at all: the contents go to a temporary file
// beside the target, are flushed to the disk and only then renamed onto
// the target, so that a failed write (no permission, disk full, a killed
// process) leaves the old file as it was.
//
// The target is the file a symbolic link names (the link stays a link); a
// target that exists must be a regular file (a FIFO or a device is never
// replaced by a file) and the new file gets its permissions and, where the
// system lets this process give it, its owner and group. A file that has
// further hard links is replaced by a file of its own: the other names
// keep the old contents. A temporary file left by a process that was
// killed while it saved to the same target is removed by the next save.
#pragma once

#include <string>
#include <string_view>

#include <sys/stat.h>

namespace kvir {

// One file being written whole: the temporary file is made beside the
// target when it is constructed, takes what is written, and replaces the
// target on commit; destroyed without a commit, it goes and the target
// stays as it was. Every step throws std::system_error with the system's
// reason.
class WholeFile {
public:
    explicit WholeFile(const std::string& path);
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;
    ~WholeFile();

    // The temporary file's descriptor, for writes of its own; valid until
    // commit.
    int descriptor() const { return m_descriptor; }

    void write(std::string_view contents);

    // Flushes the file to the disk and renames it onto the target.
    void commit();

private:
    std::string m_target;
    std::string m_temporary;
    struct stat m_old {};
    bool m_replacing = false;
    int m_descriptor = -1;
    bool m_committed = false;
};

// Replaces the file path names by a file holding contents. Throws
// std::system_error with the system's reason when any step fails.
void writeWholeFile(const std::string& path, std::string_view contents);

// The name of the temporary file a save of target by process pid starts
// with: ".<name>.kvir-<pid>-" in the target's folder.
std::string temporaryPrefix(const std::string& target, long pid);

}  // namespace kvir
