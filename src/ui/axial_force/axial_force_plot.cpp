/*
 * Draws the natural frequencies against the axial force and turns clicks back into values. setMap,
 * clear and setLogarithmic change the data and ask for a redraw; placeAxes derives both axes from
 * the map and the widget size for draw and drawMarker. curvePixel and mousePressEvent read those
 * same axes, so a click is judged against the image as last laid out. An empty map is the state
 * without a plot: draw shows only the reason, and clicks and the cross are ignored.
 */
#include "ui/axial_force/axial_force_plot.h"

#include "ui/axial_force/force_map_axes.h"
#include "ui/common/plot_canvas.h"
#include "ui/common/plot_axes.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kvir {

namespace {

// Margins of the plot area inside the widget [pixels].
constexpr int LeftMargin = 80;
constexpr int RightMargin = 28;
constexpr int TopMargin = 28;
constexpr int BottomMargin = 44;

// A click this close to a curve [pixels] picks its mode.
constexpr double CurveSnap = 8;

// Half the size of the cross [pixels].
constexpr int CrossArm = 7;

}  // namespace

// The eight colours repeat, so mode 8 is yellow again like mode 0. k must not be negative, or the
// remainder could index before the array.
QColor modeColour(int k)
{
    static const QColor colours[] = {
        PlotColour::Yellow,  PlotColour::Red,     PlotColour::LightBlue, PlotColour::Lime,
        QColor(255, 0, 255), QColor(0, 255, 255), QColor(255, 160, 0),   PlotColour::Silver,
    };
    return colours[k % int(std::size(colours))];
}

AxialForcePlot::AxialForcePlot(QWidget* parent) : BufferedPlot(parent) {}

void AxialForcePlot::setMap(AxialForceMap map, std::optional<double> bucklingLoad)
{
    m_map = std::move(map);
    m_bucklingLoad = bucklingLoad;
    redraw();
}

// The reason is stored before setMap, which asks for the redraw that shows it.
void AxialForcePlot::clear(const QString& reason)
{
    m_reason = reason;
    setMap({}, std::nullopt);
}

void AxialForcePlot::setLogarithmic(bool frequencyAxis)
{
    m_logF = frequencyAxis;
    redraw();
}

// Redraws only the marker, since axes and curves do not depend on the cross. The point is kept
// even when it lies outside the axes; drawMarker decides whether it shows.
void AxialForcePlot::setCross(double T, double f)
{
    m_cross = std::pair{T, f};
    redrawMarker();
}

// Finds the grid interval around T and interpolates between the pixels of its two ends, not
// between the frequencies, so the result lies on the straight segment that drawCurves paints, on a
// log axis too. The range test is written as a negation so that a NaN force also gives no value.
std::optional<double> AxialForcePlot::curvePixel(int k, double T) const
{
    const std::vector<double>& forces = m_map.forces;
    if (forces.size() < 2 || k < 0 || k >= m_map.modes || !(T >= forces.front() && T <= forces.back()))
        return std::nullopt;
    // Leaving the last force out of the search keeps i + 1 inside the grid. With forces -100, 0,
    // 100, T = 100 gives i = 1 and t = 1 below, and T = 0 gives i = 1 and t = 0.
    const auto upper = std::upper_bound(forces.begin(), forces.end() - 1, T);
    const std::size_t i = std::size_t(upper - forces.begin()) - 1;
    const NaturalMode& a = m_map.at(i, k);
    const NaturalMode& b = m_map.at(i + 1, k);
    if (a.unstable() || b.unstable() || (m_fAxis.logarithmic && !(a.f > 0 && b.f > 0)))
        return std::nullopt;
    const double t = (T - forces[i]) / (forces[i + 1] - forces[i]);
    const double ya = m_fAxis.toPixel(a.f);
    return ya + t * (m_fAxis.toPixel(b.f) - ya);
}

void AxialForcePlot::mousePressEvent(QMouseEvent* event)
{
    if (m_map.forces.empty() || event->button() != Qt::LeftButton)
        return;
    const QPointF at = event->position();
    // Pixel y grows downwards, so the frequency axis starts at the larger pixel p0 and ends at p1.
    if (at.x() < m_TAxis.p0 || at.x() > m_TAxis.p1 || at.y() > m_fAxis.p0 || at.y() < m_fAxis.p1)
        return;
    const double T = m_TAxis.fromPixel(at.x());
    int nearest = -1;
    double distance = CurveSnap;
    // Each hit narrows the distance, so the nearest curve within CurveSnap wins; at equal
    // distances the higher mode does.
    for (int k = 0; k < m_map.modes; ++k) {
        const std::optional<double> y = curvePixel(k, T);
        if (y && std::abs(*y - at.y()) <= distance) {
            distance = std::abs(*y - at.y());
            nearest = k;
        }
    }
    emit pointClicked(T, m_fAxis.fromPixel(at.y()), nearest);
}

void AxialForcePlot::draw(QPainter& p) const
{
    // Without a map there is no range to draw axes for: only the reason.
    if (m_map.forces.empty()) {
        p.setPen(QColor(192, 192, 192));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_reason);
        return;
    }
    drawAxes(p);
    drawBucklingLoad(p);
    drawCurves(p);
}

void AxialForcePlot::placeAxes()
{
    m_TAxis.logarithmic = false;
    m_TAxis.lo = m_map.forces.empty() ? -1 : m_map.forces.front();
    m_TAxis.hi = m_map.forces.empty() ? 1 : m_map.forces.back();
    m_TAxis.p0 = LeftMargin;
    m_TAxis.p1 = width() - RightMargin;

    const ValueRange range = frequencyRange(m_map, m_logF);
    m_fAxis.logarithmic = m_logF;
    m_fAxis.lo = range.lo;
    m_fAxis.hi = range.hi;
    m_fAxis.p0 = height() - BottomMargin;
    m_fAxis.p1 = TopMargin;
}

void AxialForcePlot::drawAxes(QPainter& p) const
{
    kvir::drawAxes(p, m_TAxis, m_fAxis, forceTickLabel);
    const QFontMetrics metrics(p.font());
    const QString TLabel = "T [N]";
    p.drawText(int(m_TAxis.p1) - metrics.horizontalAdvance(TLabel), height() - 4, TLabel);
    p.drawText(4, metrics.ascent() + 2, "f [rad/s]");
}

void AxialForcePlot::drawBucklingLoad(QPainter& p) const
{
    if (!m_bucklingLoad || !(*m_bucklingLoad >= m_TAxis.lo && *m_bucklingLoad <= m_TAxis.hi))
        return;
    const int x = int(std::lround(m_TAxis.toPixel(*m_bucklingLoad)));
    // The beam is unstable in the compression beyond the buckling load.
    p.fillRect(QRect(QPoint(int(m_TAxis.p0) + 1, int(m_fAxis.p1) + 1), QPoint(x - 1, int(m_fAxis.p0) - 1)),
               QColor(48, 48, 48));
    p.setPen(QPen(Qt::white, 1, Qt::DashLine));
    p.drawLine(x, int(m_fAxis.p0), x, int(m_fAxis.p1));
    const QString label = QString("T_cr = %1 N").arg(*m_bucklingLoad, 0, 'g', 6);
    const QFontMetrics metrics(p.font());
    // Starts the label right of the line, but shifts it left where it would run past the right
    // edge of the plot area.
    const int left = std::min(x + 4, int(m_TAxis.p1) - metrics.horizontalAdvance(label) - 2);
    p.setPen(Qt::white);
    p.drawText(left, int(m_fAxis.p1) + metrics.ascent() + 2, label);
}

void AxialForcePlot::drawCurves(QPainter& p) const
{
    p.setClipRect(QRectF(QPointF(m_TAxis.p0, m_fAxis.p1), QPointF(m_TAxis.p1, m_fAxis.p0)));
    std::vector<int> labelled;    // modes with a label at the right end
    std::vector<double> labelAt;  // where their curves end [pixels]
    for (int k = 0; k < m_map.modes; ++k) {
        p.setPen(QPen(modeColour(k), 2));
        // A curve is drawn in runs, broken at points that cannot be placed. If only point 2 of 0
        // to 4 is unstable, two lines appear with a gap between them. A run of one point draws
        // nothing, yet still counts as the curve's last point.
        QPolygonF line;
        std::optional<QPointF> last;
        auto flush = [&] {
            if (line.size() > 1)
                p.drawPolyline(line);
            line.clear();
        };
        for (std::size_t i = 0; i < m_map.forces.size(); ++i) {
            const NaturalMode& mode = m_map.at(i, k);
            // An unstable mode has no frequency; a log axis has no place for 0.
            if (mode.unstable() || !std::isfinite(mode.f) || (m_fAxis.logarithmic && !(mode.f > 0))) {
                flush();
                continue;
            }
            line << QPointF(m_TAxis.toPixel(m_map.forces[i]), m_fAxis.toPixel(mode.f));
            last = line.back();
        }
        flush();
        if (last && last->y() >= m_fAxis.p1 && last->y() <= m_fAxis.p0) {
            labelled.push_back(k);
            labelAt.push_back(last->y());
        }
    }
    // The labels lie right of the clip rectangle and would be cut off by it.
    p.setClipping(false);
    // The mode numbers beside the curves' right ends, moved apart where
    // curves end close together.
    const QFontMetrics metrics(p.font());
    const std::vector<double> y = spreadLabels(labelAt, metrics.ascent());
    for (std::size_t j = 0; j < labelled.size(); ++j) {
        p.setPen(modeColour(labelled[j]));
        p.drawText(QPointF(m_TAxis.p1 + 4, y[j] + metrics.ascent() / 2.0 - 1), QString::number(labelled[j] + 1));
    }
}

void AxialForcePlot::drawMarker(QPainter& p) const
{
    if (!m_cross || m_map.forces.empty())
        return;
    const auto [T, f] = *m_cross;
    if (!(T >= m_TAxis.lo && T <= m_TAxis.hi) || !(f >= m_fAxis.lo && f <= m_fAxis.hi))
        return;
    const int x = int(std::lround(m_TAxis.toPixel(T)));
    const int y = int(std::lround(m_fAxis.toPixel(f)));
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(x - CrossArm, y, x + CrossArm, y);
    p.drawLine(x, y - CrossArm, x, y + CrossArm);
}

}  // namespace kvir
