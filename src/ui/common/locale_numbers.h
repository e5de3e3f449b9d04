// Numbers in the windows are read and written with the decimal separator
// of the user's locale (QLocale, which tests may set with setDefault).
#pragma once

#include "model/number_text.h"

#include <QString>

#include <string>

namespace kvir {

// The conversions and patterns with the locale's decimal separator.
NumberText localeNumbers();

// A number written with a point, such as a default text "0.75e-5", with
// the locale's separator in place of the point.
QString localeText(const char* pointText);

// Why a text that NumberText refuses is no value: "is out of range" for
// a number beyond the largest double (about 1.8e308), else "is not a
// number".
std::string whyNoValue(const std::string& text, const NumberText& numbers);

// The shortest text that reads back to exactly value, with the locale's
// separator: what a field shows of a number from a file or a preset.
QString roundTripText(double value);

}  // namespace kvir
