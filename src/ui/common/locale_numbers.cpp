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

QString roundTripText(double value)
{
    return localeText(roundTrip(value).c_str());
}

}  // namespace kvir
