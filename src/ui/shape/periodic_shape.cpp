/*
 * Solves a beam under several harmonics of one base frequency and samples the response for
 * drawing, along the beam at one phase angle or at one node over time. The harmonics are gathered
 * in one response whose lists must stay in step, since the warnings read them by a common index.
 * The envelope comes last because it needs all harmonics.
 */
#include "ui/shape/periodic_shape.h"

#include "response/rounding_limit.h"
#include "response/unbounded_warning.h"

#include <QStringList>

#include <algorithm>
#include <numbers>

namespace kvir {

namespace {

// Orders named one by one before "..." takes over.
constexpr std::size_t NamedOrders = 8;

}  // namespace

int envelopeTimes(const std::vector<LoadHarmonic>& harmonics)
{
    int highest = 0;
    for (const LoadHarmonic& h : harmonics)
        highest = std::max(highest, h.k);
    // Eight instants per cycle of the highest order, within limits: k = 3 gives 24, raised to 360;
    // k = 100 gives 800; above k = 2500 the cap of 20000 holds.
    return std::clamp(8 * highest, 360, 20000);
}

PeriodicShape solvePeriodicShape(const ResponseCase& c, double omega, const std::vector<LoadHarmonic>& harmonics,
                                 const std::function<bool()>& stop)
{
    // One harmonic at a time, so that a newer request need not wait for
    // all of them; the solves are those of solvePeriodic.
    PeriodicShape shape;
    // The list must not be empty. The first solve supplies the whole response, and the loop below
    // appends only the entries that belong to each further harmonic.
    shape.response = solvePeriodic(c, omega, {harmonics.front()});
    for (std::size_t h = 1; h < harmonics.size(); ++h) {
        // Stopping throws nothing: the shape comes back with the harmonics solved so far and no
        // envelope computed, so it must not be taken for a complete one.
        if (stop())
            return shape;
        PeriodicResponse one = solvePeriodic(c, omega, {harmonics[h]});
        shape.response.harmonics.push_back(harmonics[h]);
        shape.response.amplitudes.push_back(std::move(one.amplitudes.front()));
        shape.response.unbounded.push_back(one.unbounded.front());
        shape.response.roundingLimited.push_back(one.roundingLimited.front());
    }
    if (!stop())
        shape.envelope = periodicEnvelope(shape.response, envelopeTimes(harmonics));
    return shape;
}

std::vector<double> periodicLine(const PeriodicResponse& response, ResponseQuantity quantity, double degrees)
{
    // The angle counts along the base period: 90 is a quarter of it.
    const double t = response.period() * degrees / 360;
    std::vector<double> line;
    line.reserve(response.x.size());
    for (std::size_t i = 0; i < response.x.size(); ++i)
        line.push_back(quantityOf(response.at(int(i), t), quantity));
    return line;
}

std::vector<double> periodicHistory(const PeriodicResponse& response, ResponseQuantity quantity, int node, int times)
{
    std::vector<double> history;
    history.reserve(std::size_t(times));
    for (int j = 0; j < times; ++j)
        history.push_back(quantityOf(response.at(node, response.time(j, times)), quantity));
    return history;
}

QString harmonicOrders(const std::vector<LoadHarmonic>& harmonics)
{
    QStringList orders;
    // Eight orders are named in full; of ten, the first eight are followed by ", ... (10
    // harmonics)".
    for (std::size_t h = 0; h < std::min(harmonics.size(), NamedOrders); ++h)
        orders << QString::number(harmonics[h].k);
    QString text = QStringLiteral("k = ") + orders.join(QStringLiteral(", "));
    if (harmonics.size() > NamedOrders)
        text += QStringLiteral(", ... (%1 harmonics)").arg(harmonics.size());
    return text;
}

QString periodicWarnings(const PeriodicResponse& response)
{
    QStringList warnings;
    for (std::size_t h = 0; h < response.harmonics.size(); ++h) {
        const LoadHarmonic& harmonic = response.harmonics[h];
        // Warnings give the harmonic's own frequency: k = 3 at omega = 100 is reported with 300.
        // One harmonic can bring both warnings.
        const double f = harmonic.k * response.omega;
        if (response.unbounded[h])
            warnings << QStringLiteral("Harmonic k = %1: %2.")
                            .arg(harmonic.k)
                            .arg(QString::fromStdString(unboundedWarning(f)));
        if (response.roundingLimited[h])
            warnings << QStringLiteral("Harmonic k = %1: %2.")
                            .arg(harmonic.k)
                            .arg(QString::fromStdString(roundingLimitedWarning(f)));
    }
    return warnings.join(QStringLiteral(" "));
}

}  // namespace kvir
