// The two ways a run can fail, each carrying the calculator's own message.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace kvir {

// A text that is not a floating-point number. The message names the text
// as it stood in its field.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string& text)
        : std::runtime_error("'" + text + "' ist kein gültiger Gleitkommawert"), m_text(text)
    {
    }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

// An overflow, a division by zero or an invalid operation during a solve
// or a drawing step.
class FloatingPointError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline const char* const DivisionByZeroMessage = "Gleitkommadivision durch Null";
inline const char* const OverflowMessage = "Gleitkommaüberlauf";
inline const char* const InvalidOperationMessage = "Ungültige Gleitkommaoperation";

// A message with the fault texts above in English, as the command-line tool
// and the Python package speak ("f = 1e+200 rad/s: floating-point
// overflow"); the windows keep the texts above.
inline std::string inEnglish(std::string message)
{
    const std::pair<std::string, std::string> words[] = {
        {DivisionByZeroMessage, "floating-point division by zero"},
        {OverflowMessage, "floating-point overflow"},
        {InvalidOperationMessage, "invalid floating-point operation"},
    };
    for (const auto& [german, english] : words)
        for (auto at = message.find(german); at != std::string::npos; at = message.find(german, at + english.size()))
            message.replace(at, german.size(), english);
    return message;
}

}  // namespace kvir
