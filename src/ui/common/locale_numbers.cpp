/*
 * Converts between numbers and text with the decimal separator of the default QLocale, which is
 * asked anew on each call. whyNoValue expects a text whose conversion has already failed, and only
 * looks for the reason.
 */
#include "ui/common/locale_numbers.h"

#include <QLocale>

namespace kvir {

NumberText localeNumbers()
{
    return NumberText(QLocale().decimalPoint().toStdString());
}

QString localeText(const char* pointText)
{
    return QString::fromLatin1(pointText).replace(u'.', QLocale().decimalPoint());
}

std::string whyNoValue(const std::string& text, const NumberText& numbers)
{
    // The same digits with an exponent that fits read as a number: only the
    // size was wrong.
    const std::size_t e = text.find_first_of("eE");
    if (e != std::string::npos) {
        try {
            numbers.toDouble(text.substr(0, e));
            std::size_t digits = e + 1;
            if (digits < text.size() && (text[digits] == '+' || text[digits] == '-'))
                ++digits;
            const std::string exponent = text.substr(digits);
            const bool wholeNumber =
                !exponent.empty() && exponent.find_first_not_of("0123456789 ") == std::string::npos;
            if (wholeNumber)
                return "is out of range (beyond about 1.8e308)";
        } catch (const std::exception&) {
        }
    }
    return "is not a number";
}

QString roundTripText(double value)
{
    return localeText(roundTrip(value).c_str());
}

}  // namespace kvir
