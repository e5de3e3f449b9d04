/*
 * Builds one line of text from a beam's data: each number becomes a "symbol = value unit" piece,
 * and joinItems strings the pieces together. Both public functions first take a copy of the
 * caller's locale without digit grouping, format their numbers with it and put the pieces of
 * massOptions last. The two texts thus share one form and differ in the pieces they list.
 */
#include "ui/common/beam_summary.h"

#include <QStringList>

namespace kvir {

namespace {

QString quantity(const char* symbol, double value, const char* unit, const QLocale& locale)
{
    // Six significant digits: 0.1234567 reads 0.123457, and from a million up the number turns to
    // exponent form.
    QString text = QStringLiteral("%1 = %2").arg(QLatin1String(symbol), locale.toString(value, 'g', 6));
    // The units hold characters outside ASCII ("·", "²"), so they are read as UTF-8. An empty unit
    // leaves no trailing space.
    if (*unit != '\0')
        text += u' ' + QString::fromUtf8(unit);
    return text;
}

}  // namespace

namespace {

// Items joined into one line that breaks only after a semicolon: within
// an item the spaces do not break ("M(t) moment" stays together).
QString joinItems(const QStringList& pieces)
{
    QStringList items;
    for (const QString& piece : pieces)
        items << QString(piece).replace(u' ', QChar::Nbsp);
    return items.join(QStringLiteral("; "));
}

QLocale withoutGroups(QLocale locale)
{
    // Added to the options already set, so the caller's other number options stay in force.
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

QString variantText(SolverVariant variant)
{
    return variant == SolverVariant::A ? QStringLiteral("Variant A") : QStringLiteral("Variant B+");
}

// The model options that change the natural frequencies, named only where
// they differ from the default.
QStringList massOptions(const TBeamModel& m)
{
    QStringList items;
    if (m.Options.halvedEndMasses)
        items << QStringLiteral("end masses halved");
    if (m.Options.physicalRotaryInertia)
        items << QStringLiteral("physical rotary inertia");
    return items;
}

}  // namespace

QString beamSummary(const ResponseCase& beam, const QLocale& numberLocale)
{
    const QLocale locale = withoutGroups(numberLocale);
    const TBeamModel& m = beam.model;
    // A load set in place of the single load: how many loads, no u3.
    const bool loadSet = !m.loads.empty();
    // The load set is tested first: with three loads the text is "3 loads", whatever qm holds.
    const QString load = loadSet        ? QStringLiteral("%1 loads").arg(m.loads.size())
                         : beam.qm == 0 ? QStringLiteral("Q(t) force")
                                        : QStringLiteral("M(t) moment");
    QStringList items{
        quantity("L", m.L, "m", locale),
        QStringLiteral("n = %1").arg(m.kE),
        quantity("u1", m.u1, "m", locale),
        quantity("u2", m.u2, "m", locale),
        quantity("u3", m.u3, "m", locale),
        quantity("c1", m.c1, "N/m", locale),
        quantity("c2", m.c2, "N/m", locale),
        quantity("bE", m.bE, "s", locale),
        m.Options.dampingPerLength ? quantity("bM", m.bM, "N·s/m² per length", locale)
                                   : quantity("bM", m.bM, "N·s/m", locale),
        quantity("T", beam.T, "N", locale),
        variantText(beam.variant),
        load,
    };
    // The index counts the pieces listed above: L 0, n 1, u1 2, u2 3, u3 4. A piece put in before
    // u3 shifts it, and this line must follow.
    if (loadSet)
        items.removeAt(4);  // u3
    return joinItems(items + massOptions(m));
}

QString modalBeamSummary(const TBeamModel& m, SolverVariant variant, const QLocale& numberLocale)
{
    const QLocale locale = withoutGroups(numberLocale);
    return joinItems(QStringList{
                         quantity("L", m.L, "m", locale),
                         QStringLiteral("n = %1").arg(m.kE),
                         quantity("u1", m.u1, "m", locale),
                         quantity("u2", m.u2, "m", locale),
                         quantity("c1", m.c1, "N/m", locale),
                         quantity("c2", m.c2, "N/m", locale),
                         variantText(variant),
                     }
                     + massOptions(m));
}

}  // namespace kvir
