#include "ui/response/frequency_box.h"

#include <QLocale>
#include <QRegularExpression>

namespace kvir {

namespace {

// Significant digits a frequency is shown with, as a picked one is.
constexpr int ShownDigits = 7;

QLocale numberLocale(QLocale locale)
{
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

}  // namespace

FrequencyBox::FrequencyBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    // As many decimals as a double has, so that the box keeps a small
    // value such as 1e-5 instead of rounding it to two decimals.
    setDecimals(323);
    setStepType(QAbstractSpinBox::AdaptiveDecimalStepType);
}

QString FrequencyBox::numberPart(const QString& text) const
{
    QString number = text;
    if (!suffix().isEmpty() && number.endsWith(suffix()))
        number.chop(suffix().size());
    return number.trimmed();
}

QString FrequencyBox::textFromValue(double value) const
{
    return numberLocale(locale()).toString(value, 'g', ShownDigits);
}

double FrequencyBox::valueFromText(const QString& text) const
{
    return numberLocale(locale()).toDouble(numberPart(text));
}

QValidator::State FrequencyBox::validate(QString& text, int&) const
{
    const QString number = numberPart(text);
    bool ok = false;
    const double value = numberLocale(locale()).toDouble(number, &ok);
    if (ok)
        return value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
    // A number being typed: digits, one separator, an exponent begun.
    const QString separator = QRegularExpression::escape(locale().decimalPoint());
    const QRegularExpression partial(QStringLiteral("^[+]?\\d*(%1\\d*)?([eE][+-]?\\d*)?$").arg(separator));
    return partial.match(number).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

}  // namespace kvir
