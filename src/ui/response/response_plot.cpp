#include "ui/response/response_plot.h"

#include "ui/common/plot_axes.h"
#include "ui/common/plot_canvas.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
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

QString magnitudeLabel(ResponseQuantity quantity)
{
    static const char* const names[] = {"W", "V", "N", "M"};
    return QString("|%1| [%2]").arg(names[int(quantity)], QString::fromUtf8(unitOf(quantity)));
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

void ResponsePlot::clear(const QString& reason)
{
    m_reason = reason;
    setCurve({}, {}, {}, m_quantity);
}

void ResponsePlot::setCurveLabel(const QString& label)
{
    m_label = label;
    redraw();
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
    // Without a curve there is no range to draw axes for: only the reason.
    if (m_frequencies.empty()) {
        p.setPen(QColor(192, 192, 192));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_reason);
        return;
    }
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
    p.setPen(curveColour(m_quantity));
    p.drawText(4, metrics.ascent() + 2, m_label.isEmpty() ? magnitudeLabel(m_quantity) : m_label);
}

void ResponsePlot::drawCurve(QPainter& p) const
{
    if (m_frequencies.empty())
        return;
    p.setPen(QPen(curveColour(m_quantity), 1));
    p.setClipRect(QRectF(QPointF(m_fAxis.p0, m_mAxis.p1), QPointF(m_fAxis.p1, m_mAxis.p0)));
    QPolygonF line;
    auto flush = [&] {
        if (line.size() > 1)
            p.drawPolyline(line);
        line.clear();
    };
    // The refined peaks are points of the curve too, so that each marker
    // sits on the line rather than above the coarse samples around it.
    std::vector<std::pair<double, double>> points;
    for (std::size_t i = 0; i < m_frequencies.size(); ++i)
        points.emplace_back(m_frequencies[i], m_magnitudes[i]);
    for (const Resonance& peak : m_peaks)
        if (std::isfinite(peak.magnitude) && peak.f > m_frequencies.front() && peak.f < m_frequencies.back())
            points.emplace_back(peak.f, peak.magnitude);
    std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [f, m] : points) {
        // A log axis has no place for zero; a fault has no place anywhere.
        if (!std::isfinite(m) || (m_mAxis.logarithmic && !(m > 0))) {
            flush();
            continue;
        }
        line << QPointF(m_fAxis.toPixel(f), m_mAxis.toPixel(m));
    }
    flush();
    p.setClipping(false);
}

void ResponsePlot::drawPeaks(QPainter& p) const
{
    // An unbounded peak rises beyond any axis: a dashed line over the whole
    // height at its frequency, numbered at the top.
    for (std::size_t k = 0; k < m_peaks.size(); ++k) {
        if (m_peaks[k].kind == ResonanceKind::Peak)
            continue;
        const double x = m_fAxis.toPixel(m_peaks[k].f);
        p.setPen(QPen(Qt::white, 1, Qt::DashLine));
        p.drawLine(QPointF(x, m_mAxis.p0), QPointF(x, m_mAxis.p1));
        p.setPen(Qt::white);
        p.drawText(QPointF(x + 3, m_mAxis.p1 + 10), QString::number(k + 1));
    }
    p.setPen(Qt::white);
    for (const Resonance& peak : m_peaks)
        if (std::isfinite(peak.magnitude) && (peak.magnitude > 0 || !m_mAxis.logarithmic))
            p.drawEllipse(QPointF(m_fAxis.toPixel(peak.f), m_mAxis.toPixel(peak.magnitude)), 3, 3);
    const QFontMetrics metrics(p.font());
    for (const PeakLabel& label : peakLabels(metrics))
        p.drawText(label.box.bottomLeft() - QPoint(0, metrics.descent()), label.text);
}

std::vector<ResponsePlot::PeakLabel> ResponsePlot::peakLabels(const QFontMetrics& metrics) const
{
    // Every marker is numbered as in the peak list where the number has
    // room; where numbers would overlap, the larger peak keeps its own.
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < m_peaks.size(); ++k)
        if (std::isfinite(m_peaks[k].magnitude) && (m_peaks[k].magnitude > 0 || !m_mAxis.logarithmic))
            order.push_back(k);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return m_peaks[a].magnitude > m_peaks[b].magnitude; });
    std::vector<PeakLabel> labels;
    for (const std::size_t k : order) {
        const QString text = QString::number(k + 1);
        const QPointF at(m_fAxis.toPixel(m_peaks[k].f), m_mAxis.toPixel(m_peaks[k].magnitude));
        const int width = metrics.horizontalAdvance(text);
        const QRect box(int(std::lround(at.x())) - width / 2, int(std::lround(at.y())) - 6 - metrics.height(), width,
                        metrics.height());
        const auto overlaps = [&](const PeakLabel& l) { return l.box.adjusted(-2, 0, 2, 0).intersects(box); };
        if (std::none_of(labels.begin(), labels.end(), overlaps))
            labels.push_back({k, text, box});
    }
    return labels;
}

std::vector<std::size_t> ResponsePlot::labelledPeaks() const
{
    std::vector<std::size_t> peaks;
    for (const PeakLabel& label : peakLabels(QFontMetrics(drawingFont())))
        peaks.push_back(label.peak);
    std::sort(peaks.begin(), peaks.end());
    return peaks;
}

}  // namespace kvir
