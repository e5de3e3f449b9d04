// The two ways a run can fail, each carrying the calculator's own message.
#pragma once

#include <stdexcept>
#include <string>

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

}  // namespace kvir
