// Files a user names for kvir to read (beam files, load tables): the one
// way in for every front end. Only a regular file is read, after following
// links; opening never waits (a FIFO without a writer, a device); a file
// larger than the reader's cap is refused before it is read; and every
// failure is one line naming the file.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace kvir {

// A file that could not be read. The message names the file (as printable
// text) and the reason: "psd.csv: not a regular file but a FIFO",
// "b.kvir: cannot open: No such file or directory".
class InputFileError : public std::runtime_error {
public:
    InputFileError(const std::string& message, int error) : std::runtime_error(message), m_error(error) {}
    // The system's errno, 0 where the system reported no error (not a
    // regular file, larger than the cap).
    int error() const { return m_error; }

private:
    int m_error;
};

// The contents of the regular file at path, at most maxBytes [bytes].
// Throws InputFileError.
std::string readInputFile(const std::string& path, std::size_t maxBytes);

}  // namespace kvir
