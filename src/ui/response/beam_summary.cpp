/*
 * Writes a beam and its load case as one line of text: pieces in a fixed order, joined by
 * semicolons, with the numbers in the form of the given locale.
 */
#include "ui/response/beam_summary.h"

#include <QStringList>

namespace kvir {

namespace {

QString quantity(const char* symbol, double value, const char* unit, const QLocale& locale)
{
    // Six significant digits, so 0.12345678 reads 0.123457 and 2.0 reads 2.
    QString text = QStringLiteral("%1 = %2").arg(QLatin1String(symbol), locale.toString(value, 'g', 6));
    // A symbol without a unit ends at its number, with no trailing space.
    if (*unit != '\0')
        text += u' ' + QString::fromUtf8(unit);
    return text;
}

}  // namespace

QString beamSummary(const ResponseCase& beam, const QLocale& numberLocale)
{
    // The separator of the locale, no thousands separators.
    QLocale locale = numberLocale;
    // Set on the copy; 12000 would otherwise read 12,000 in an English locale.
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    const TBeamModel& m = beam.model;
    const QStringList pieces{
        quantity("L", m.L, "m", locale),
        QStringLiteral("n = %1").arg(m.kE),
        quantity("u1", m.u1, "m", locale),
        quantity("u2", m.u2, "m", locale),
        quantity("u3", m.u3, "m", locale),
        quantity("c1", m.c1, "N/m", locale),
        quantity("c2", m.c2, "N/m", locale),
        quantity("bE", m.bE, "s", locale),
        quantity("bM", m.bM, "N·s/m", locale),
        quantity("T", beam.T, "N", locale),
        beam.variant == SolverVariant::A ? QStringLiteral("Variant A") : QStringLiteral("Variant B+"),
        beam.qm == 0 ? QStringLiteral("Q(t) force") : QStringLiteral("M(t) moment"),
    };
    return pieces.join(QStringLiteral("; "));
}

}  // namespace kvir
