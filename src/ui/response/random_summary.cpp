/*
 * Turns the integrated response at one node into a sentence for the user, and a quantity into the
 * title of the density's axis. The sentence gives the RMS and the crossing rate, or says why there
 * are none, and then the band, the count of frequencies and the error.
 */
#include "ui/response/random_summary.h"

namespace kvir {

namespace {

// In the order of ResponseQuantity, whose value is the index.
const char* const Names[] = {"W", "V", "N", "M"};

}  // namespace

QString densityLabel(ResponseQuantity quantity)
{
    const QString unit = QString::fromUtf8(unitOf(quantity));
    // Brackets make the square cover a compound unit: without them N·m² would square the metre
    // alone.
    const QString squared = unit.size() > 1 && quantity == ResponseQuantity::M ? "(" + unit + ")²" : unit + "²";
    return QStringLiteral("S_%1 [%2/(rad/s)]").arg(QLatin1String(Names[int(quantity)]), squared);
}

QString randomSummary(const RandomResponse& response, const LoadDensity& load, int node, ResponseQuantity quantity,
                      QLocale locale)
{
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    const auto number = [&locale](double v) { return locale.toString(v, 'e', 3); };
    const QString unit = QString::fromUtf8(unitOf(quantity));
    // The results hold one entry per node, so node must be one of the response's nodes.
    const std::size_t i = std::size_t(node);
    const double rms = quantityOf(response.rms[i], quantity);
    const double nu = quantityOf(response.crossings[i], quantity);
    QString text = QStringLiteral("Random load: %1 at x = %2 m: ")
                       .arg(QLatin1String(Names[int(quantity)]), locale.toString(response.x[i], 'g', 6));
    if (response.zeroAt(node, quantity))
        text += QStringLiteral("zero here by symmetry or a node of the response, RMS 0 %1").arg(unit);
    else
        text += QStringLiteral("RMS %1 %2, 3σ %3 %2, ").arg(number(rms), unit, number(3 * rms))
                + (rms > 0 ? QStringLiteral("zero up-crossings %1 1/s").arg(locale.toString(nu, 'g', 4))
                           : QStringLiteral("no response here, so no zero crossings"));
    // The band: from the first to the last point of the table next to a
    // density that is not 0.
    std::size_t first = 0, last = load.f.size() - 1;
    // One zero next to the band is kept at either end: S = 0, 0, 4, 2, 0, 0 gives first = 1 and
    // last = 4. In a table of zeros first runs up to last, and the band shrinks to the last point.
    while (first < last && load.S[first] == 0 && load.S[first + 1] == 0)
        ++first;
    while (last > first && load.S[last] == 0 && load.S[last - 1] == 0)
        --last;
    text += QStringLiteral("; integrated over the band %1 to %2 rad/s at %3 frequencies, estimated relative error of "
                           "the mean square %4")
                .arg(locale.toString(load.f[first], 'g', 6), locale.toString(load.f[last], 'g', 6))
                .arg(response.frequencies.size())
                .arg(locale.toString(response.relativeError, 'e', 1));
    if (response.unbounded)
        text += QStringLiteral(". The response is unbounded: an undamped natural frequency, buckling or a rigid-body "
                               "motion lies in the band; the values are limited by rounding");
    return text;
}

}  // namespace kvir
