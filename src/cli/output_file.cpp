/*
 * Collects characters in a fixed buffer and hands them to a descriptor with write() when the
 * buffer fills, on a flush or at close, keeping the errno of the first failure for good.
 */
#include "cli/output_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kvir::cli {

OutputFile::OutputFile(int descriptor) : m_descriptor(descriptor)
{
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

bool OutputFile::flushBuffer()
{
    const char* data = pbase();
    std::size_t left = std::size_t(pptr() - pbase());
    // The put area is emptied first, while data and left still describe the old bytes; if a write
    // fails, those bytes are dropped.
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    while (left > 0 && m_error == 0) {
        const ssize_t written = ::write(m_descriptor, data, left);
        if (written < 0) {
            if (errno != EINTR)
                m_error = errno;
            continue;
        }
        // write() may take only part: of 65536 bytes, 4096 taken leaves 61440 for the next pass.
        data += written;
        left -= std::size_t(written);
    }
    return m_error == 0;
}

OutputFile::int_type OutputFile::overflow(int_type c)
{
    if (!flushBuffer())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int OutputFile::sync()
{
    return flushBuffer() ? 0 : -1;
}

bool OutputFile::flush()
{
    return flushBuffer();
}

bool OutputFile::close()
{
    flushBuffer();
    if (m_descriptor >= 0) {
        if (::close(m_descriptor) != 0 && m_error == 0 && errno != EINTR)
            m_error = errno;
        m_descriptor = -1;
    }
    return m_error == 0;
}

std::string OutputFile::error() const
{
    return std::strerror(m_error);
}

}  // namespace kvir::cli
