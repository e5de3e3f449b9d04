#include "ui/response/response_plot.h"

#include "ui/common/plot_canvas.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kvir {

namespace {

// Margins of the plot area inside the widget [pixels].
constexpr int LeftMargin = 80;
constexpr int RightMargin = 20;
constexpr int TopMargin = 28;
constexpr int BottomMargin = 44;

// A click this close to a peak marker [pixels] picks the peak.
constexpr double PeakSnap = 6;

}  // namespace

QColor quantityColor(ResponseQuantity quantity)
{
    return curveColour(quantity);
}

QString magnitudeLabel(ResponseQuantity quantity)
{
    static const char* const names[] = {"W", "V", "N", "M"};
    return QString("|%1| [%2]").arg(names[int(quantity)], QString::fromUtf8(unitOf(quantity)));
}

void drawAxes(QPainter& p, const PlotAxis& x, const PlotAxis& y, std::string (*xLabel)(double))
{
    const QColor gray(128, 128, 128);
    const int x0 = int(x.p0), x1 = int(x.p1);
    const int y0 = int(y.p0), y1 = int(y.p1);
    const QFontMetrics metrics(p.font());

    for (double value : axisTicks(x.lo, x.hi, x.logarithmic)) {
        const int px = int(std::lround(x.toPixel(value)));
        p.setPen(QPen(gray, 1, value == 0 ? Qt::SolidLine : Qt::DotLine));
        p.drawLine(px, y0, px, y1);
        p.setPen(Qt::white);
        p.drawLine(px, y0, px, y0 + 4);
        const QString label = QString::fromStdString(xLabel(value));
        p.drawText(px - metrics.horizontalAdvance(label) / 2, y0 + 4 + metrics.ascent(), label);
    }
    for (double value : axisTicks(y.lo, y.hi, y.logarithmic)) {
        const int py = int(std::lround(y.toPixel(value)));
        p.setPen(QPen(gray, 1, Qt::DotLine));
        p.drawLine(x0, py, x1, py);
        p.setPen(Qt::white);
        p.drawLine(x0 - 4, py, x0, py);
        const QString label = QString::fromStdString(tickLabel(value));
        p.drawText(x0 - 6 - metrics.horizontalAdvance(label), py + metrics.ascent() / 2, label);
    }

    p.setPen(QPen(Qt::white, 1));
    p.drawRect(x0, y1, x1 - x0, y0 - y1);
}

ResponsePlot::ResponsePlot(QWidget* parent) : BufferedPlot(parent) {}

void ResponsePlot::setCurve(std::vector<double> frequencies, std::vector<double> magnitudes,
                            std::vector<Resonance> peaks, ResponseQuantity quantity)
{
    m_frequencies = std::move(frequencies);
    m_magnitudes = std::move(magnitudes);
    m_peaks = std::move(peaks);
    m_quantity = quantity;
    redraw();
}

void ResponsePlot::clear()
{
    setCurve({}, {}, {}, m_quantity);
}

void ResponsePlot::setLogarithmic(bool frequencyAxis, bool magnitudeAxis)
{
    m_logF = frequencyAxis;
    m_logM = magnitudeAxis;
    redraw();
}

void ResponsePlot::mousePressEvent(QMouseEvent* event)
{
    if (m_frequencies.empty() || event->button() != Qt::LeftButton)
        return;
    const QPointF at = event->position();
    if (at.x() < m_fAxis.p0 || at.x() > m_fAxis.p1 || at.y() > m_mAxis.p0 || at.y() < m_mAxis.p1)
        return;
    for (const Resonance& peak : m_peaks)
        if (std::abs(m_fAxis.toPixel(peak.f) - at.x()) <= PeakSnap) {
            emit frequencyClicked(peak.f);
            return;
        }
    emit frequencyClicked(m_fAxis.fromPixel(at.x()));
}

void ResponsePlot::draw(QPainter& p) const
{
    drawAxes(p);
    drawCurve(p);
    drawPeaks(p);
}

void ResponsePlot::placeAxes()
{
    const bool logF = m_logF && !m_frequencies.empty() && m_frequencies.front() > 0;
    m_fAxis.logarithmic = logF;
    m_fAxis.lo = m_frequencies.empty() ? 0 : m_frequencies.front();
    m_fAxis.hi = m_frequencies.empty() ? 1 : m_frequencies.back();
    m_fAxis.p0 = LeftMargin;
    m_fAxis.p1 = width() - RightMargin;

    // A refined peak rises above the samples around it: the axis takes in
    // every peak, so that each marker sits at its listed height.
    std::vector<double> shown = m_magnitudes;
    for (const Resonance& peak : m_peaks)
        shown.push_back(peak.magnitude);
    const ValueRange range = magnitudeRange(shown, m_logM);
    m_mAxis.logarithmic = m_logM && range.lo > 0;
    m_mAxis.lo = range.lo;
    m_mAxis.hi = range.hi;
    m_mAxis.p0 = height() - BottomMargin;
    m_mAxis.p1 = TopMargin;
}

void ResponsePlot::drawAxes(QPainter& p) const
{
    kvir::drawAxes(p, m_fAxis, m_mAxis, tickLabel);
    const QFontMetrics metrics(p.font());
    const QString fLabel = "f [rad/s]";
    p.drawText(int(m_fAxis.p1) - metrics.horizontalAdvance(fLabel), height() - 4, fLabel);
    p.setPen(quantityColor(m_quantity));
    p.drawText(4, metrics.ascent() + 2, magnitudeLabel(m_quantity));
}

void ResponsePlot::drawCurve(QPainter& p) const
{
    if (m_frequencies.empty())
        return;
    p.setPen(QPen(quantityColor(m_quantity), 1));
    p.setClipRect(QRectF(QPointF(m_fAxis.p0, m_mAxis.p1), QPointF(m_fAxis.p1, m_mAxis.p0)));
    QPolygonF line;
    auto flush = [&] {
        if (line.size() > 1)
            p.drawPolyline(line);
        line.clear();
    };
    for (std::size_t i = 0; i < m_frequencies.size(); ++i) {
        const double m = m_magnitudes[i];
        // A log axis has no place for zero; a fault has no place anywhere.
        if (!std::isfinite(m) || (m_mAxis.logarithmic && !(m > 0))) {
            flush();
            continue;
        }
        line << QPointF(m_fAxis.toPixel(m_frequencies[i]), m_mAxis.toPixel(m));
    }
    flush();
    p.setClipping(false);
}

void ResponsePlot::drawPeaks(QPainter& p) const
{
    for (std::size_t k = 0; k < m_peaks.size(); ++k) {
        const Resonance& peak = m_peaks[k];
        // An unbounded peak rises beyond any axis: a dashed line over the
        // whole height at its frequency, numbered at the top.
        if (peak.kind != ResonanceKind::Peak) {
            const double x = m_fAxis.toPixel(peak.f);
            p.setPen(QPen(Qt::white, 1, Qt::DashLine));
            p.drawLine(QPointF(x, m_mAxis.p0), QPointF(x, m_mAxis.p1));
            p.setPen(Qt::white);
            p.drawText(QPointF(x + 3, m_mAxis.p1 + 10), QString::number(k + 1));
            continue;
        }
        p.setPen(Qt::white);
        if (!std::isfinite(peak.magnitude) || (!(peak.magnitude > 0) && m_mAxis.logarithmic))
            continue;
        const QPointF at(m_fAxis.toPixel(peak.f), m_mAxis.toPixel(peak.magnitude));
        p.drawEllipse(at, 3, 3);
        p.drawText(at + QPointF(-4, -7), QString::number(k + 1));
    }
}

}  // namespace kvir
