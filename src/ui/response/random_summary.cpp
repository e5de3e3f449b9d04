#include "ui/response/random_summary.h"

namespace kvir {

namespace {

const char* const Names[] = {"W", "V", "N", "M"};

}  // namespace

QString densityLabel(ResponseQuantity quantity)
{
    const QString unit = QString::fromUtf8(unitOf(quantity));
    const QString squared = unit.size() > 1 && quantity == ResponseQuantity::M ? "(" + unit + ")²" : unit + "²";
    return QStringLiteral("S_%1 [%2/(rad/s)]").arg(QLatin1String(Names[int(quantity)]), squared);
}

QString randomSummary(const RandomResponse& response, int node, ResponseQuantity quantity, QLocale locale)
{
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    const auto number = [&locale](double v) { return locale.toString(v, 'e', 3); };
    const QString unit = QString::fromUtf8(unitOf(quantity));
    const std::size_t i = std::size_t(node);
    const double rms = quantityOf(response.rms[i], quantity);
    const double nu = quantityOf(response.crossings[i], quantity);
    QString text = QStringLiteral("Random load: %1 at x = %2 m: RMS %3 %4, 3σ %5 %4, ")
                       .arg(QLatin1String(Names[int(quantity)]), locale.toString(response.x[i], 'g', 6), number(rms),
                            unit, number(3 * rms));
    text += rms > 0 ? QStringLiteral("zero up-crossings %1 1/s").arg(locale.toString(nu, 'g', 4))
                    : QStringLiteral("no response here, so no zero crossings");
    text +=
        QStringLiteral("; integrated at %1 frequencies from %2 to %3 rad/s, estimated relative error of the "
                       "mean square %4")
            .arg(response.frequencies.size())
            .arg(locale.toString(response.frequencies.front(), 'g', 6),
                 locale.toString(response.frequencies.back(), 'g', 6), locale.toString(response.relativeError, 'e', 1));
    if (response.unbounded)
        text += QStringLiteral(". The response is unbounded: an undamped natural frequency, buckling or a rigid-body "
                               "motion lies in the band; the values are limited by rounding");
    return text;
}

}  // namespace kvir
