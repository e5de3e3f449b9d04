/*
 * Hands out arguments by name and marks each one as taken, value included. The three taking
 * methods share these marks, so an argument handed out once is not found again by a later search.
 * A command takes all it knows and then calls finish, which reports the first unmarked argument.
 */
#include "cli/command_line.h"

#include <charconv>

namespace kvir::cli {

// The marks are sized from m_arguments, not from the moved-from parameter; this relies on
// m_arguments being declared before m_taken.
CommandLine::CommandLine(std::vector<std::string> arguments)
    : m_arguments(std::move(arguments)), m_taken(m_arguments.size(), false)
{
}

std::optional<std::string> CommandLine::take(const std::string& name)
{
    const std::string option = "--" + name;
    std::optional<std::string> value;
    for (std::size_t i = 0; i < m_arguments.size(); ++i) {
        if (m_taken[i])
            continue;
        const std::string& argument = m_arguments[i];
        // The "=" belongs to the compared prefix, so a search for --u1 does not match --u10=3.
        const bool separate = argument == option;
        if (!separate && argument.rfind(option + "=", 0) != 0)
            continue;
        // A value given twice would silently lose one of them, as a beam
        // file's key given twice is refused.
        if (value)
            throw UsageError(option + " is given twice");
        if (separate) {
            // The next argument is the value whatever it looks like, which lets "--T -5" pass a
            // negative number.
            if (i + 1 >= m_arguments.size())
                throw UsageError(option + " needs a value");
            m_taken[i] = m_taken[i + 1] = true;
            value = m_arguments[++i];
        } else {
            m_taken[i] = true;
            value = argument.substr(option.size() + 1);
        }
    }
    return value;
}

// The arguments form the outer loop, so values of different names come back in the order of the
// line; repeats are kept.
std::vector<std::pair<std::string, std::string>> CommandLine::takeEach(const std::vector<std::string>& names)
{
    std::vector<std::pair<std::string, std::string>> values;
    for (std::size_t i = 0; i < m_arguments.size(); ++i) {
        if (m_taken[i])
            continue;
        for (const std::string& name : names) {
            const std::string option = "--" + name;
            const std::string& argument = m_arguments[i];
            if (argument == option) {
                if (i + 1 >= m_arguments.size())
                    throw UsageError(option + " needs a value");
                m_taken[i] = m_taken[i + 1] = true;
                values.emplace_back(name, m_arguments[i + 1]);
                ++i;
                break;
            }
            if (argument.rfind(option + "=", 0) == 0) {
                m_taken[i] = true;
                values.emplace_back(name, argument.substr(option.size() + 1));
                break;
            }
        }
    }
    return values;
}

bool CommandLine::takeFlag(const std::string& name)
{
    bool given = false;
    for (std::size_t i = 0; i < m_arguments.size(); ++i) {
        // Only the bare form counts: "--estimate=1" stays untaken and is reported by finish.
        if (!m_taken[i] && m_arguments[i] == "--" + name) {
            if (given)
                throw UsageError("--" + name + " is given twice");
            m_taken[i] = true;
            given = true;
        }
    }
    return given;
}

void CommandLine::finish() const
{
    for (std::size_t i = 0; i < m_arguments.size(); ++i)
        if (!m_taken[i])
            throw UsageError("unknown option " + quoted(m_arguments[i]) + " (see --help)");
}

long long wholeNumber(const std::string& name, const std::string& text, long long lowest, long long highest)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool whole = end == text.data() + text.size() && !text.empty();
    // On overflow from_chars leaves value at 0 but still consumes all the digits. A value just
    // past the matching bound sends the text to the range message instead: with lowest 1, a huge
    // negative number becomes 0. The bounds must therefore leave room for one step beyond them in
    // a long long.
    if (whole && error == std::errc::result_out_of_range)
        value = text[0] == '-' ? lowest - 1 : highest + 1;
    else if (!whole || error != std::errc())
        throw UsageError("--" + name + ": " + quoted(text) + " is not a whole number");
    if (value < lowest || value > highest)
        throw UsageError("--" + name + " must lie between " + std::to_string(lowest) + " and "
                         + std::to_string(highest));
    return value;
}

}  // namespace kvir::cli
