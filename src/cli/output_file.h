// kvir-cli's standard output: a buffer over a file descriptor that
// remembers the first write that failed, so that the tool can say so
// instead of losing output silently.
#pragma once

#include <array>
#include <streambuf>
#include <string>

namespace kvir::cli {

class OutputFile : public std::streambuf {
public:
    explicit OutputFile(int descriptor);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes what is buffered and closes the descriptor. False when this or
    // any earlier write, or the close, failed; nothing more is written then.
    bool close();

    // Writes what is buffered and leaves the descriptor open. False when
    // this or any earlier write failed.
    bool flush();

    // The errno of the first failure, 0 while all went well.
    int errorNumber() const { return m_error; }

    // The system's text for the first failure ("No space left on device").
    std::string error() const;

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool flushBuffer();

    int m_descriptor;
    int m_error = 0;  // errno of the first failure, 0 while all went well
    std::array<char, 1 << 16> m_buffer;
};

}  // namespace kvir::cli
