/*
 * Draws the shape of one run onto a canvas. The setters store the run, its periodic shape, a
 * failure message or the quantity, and update then derives from them the amplitudes, the envelope,
 * the largest value, the history and the scales. The drawing methods are const and only read these
 * results, so a new frame costs no new analysis. drawStill paints what does not depend on the
 * phase angle and clears the canvas first; drawMotion adds the line and the angle text and so has
 * to come second. A run and a failure message exclude each other.
 */
#include "ui/shape/shape_picture.h"

#include "ui/common/locale_numbers.h"
#include "ui/common/plot_frame.h"

#include <QCoreApplication>

#include <cmath>

namespace kvir {

namespace {

// ShapePicture is no QObject and has no tr of its own, so the methods below and the free functions
// reach this one, which names the translation context itself.
QString tr(const char* text)
{
    return QCoreApplication::translate("kvir::ShapePicture", text);
}

// The amplitude and phase graphs on the right, where the main plot has its
// legend [px]: x along the beam from GraphX0 (node 0) to GraphX1 (node n).
constexpr int GraphX0 = 600;
// The graphs are 260 px wide.
constexpr int GraphX1 = 860;
constexpr int AmplitudeTop = 22;      // the largest amplitude
// The full height of 90 px stands for the largest amplitude.
constexpr int AmplitudeBottom = 112;  // zero
constexpr int PhaseTop = 137;         // PhaseHigh
// 90 px for the 360° between PhaseHigh and PhaseLow make 4° per pixel.
constexpr int PhaseBottom = 227;      // PhaseLow

// The two text lines below the beam, their tops this far above the bottom.
constexpr int LargestLine = 30;
constexpr int StatusLine = 15;
// drawMotion writes the angle on the same line as the frequency text of the still part, which
// starts at x = 10, so this column has to stay clear of that text.
constexpr int AngleTextX = 360;

// Times of the period at which the graph of one period is drawn: two per
// pixel of the graph.
constexpr int HistoryTimes = 2 * (GraphX1 - GraphX0);

// Multiplies before it divides, since the integer quotient 2 / 5 alone would be 0: a channel of
// 255 becomes 102.
QColor faint(const QColor& colour)
{
    return QColor(colour.red() * 2 / 5, colour.green() * 2 / 5, colour.blue() * 2 / 5);
}

// Maps node 0 to GraphX0 and node n to GraphX1; n has to be positive. With n = 10, node 5 lies at
// 600 + 5 * 260 / 10 = 730.
int graphX(int i, int n)
{
    return GraphX0 + roundHalfEven(double(i) * (GraphX1 - GraphX0) / n);
}

// Larger phases lie higher. For -90° the offset is 135 * 90 / 360 = 33.75 px, so y = 137 + 34 =
// 171. A NaN phase must not get here; drawPhase keeps it out by drawing only the nodes of
// phaseRuns.
int phaseY(double phase)
{
    return PhaseTop + roundHalfEven((PhaseHigh - phase) * (PhaseBottom - PhaseTop) / (PhaseHigh - PhaseLow));
}

}  // namespace

// The enum value is the index, so the list has to keep the order of ResponseQuantity.
QString quantityName(ResponseQuantity quantity)
{
    static const char* const names[] = {"W", "V", "N", "M"};
    return QString::fromLatin1(names[int(quantity)]);
}

QString variantName(SolverVariant variant)
{
    return variant == SolverVariant::A ? QStringLiteral("Variant A") : QStringLiteral("Variant B+");
}

// Without a periodic argument an earlier periodic shape is dropped, and the picture goes back to
// the run's single harmonic.
void ShapePicture::setRun(const BeamRun& run, std::optional<PeriodicShape> periodic)
{
    m_run = run;
    m_periodic = std::move(periodic);
    m_failure.clear();
    update();
}

// The message must not be empty, because drawStill tells a failure from a missing run by this text
// alone.
void ShapePicture::setFailure(const QString& message)
{
    m_run = BeamRun{};
    m_periodic.reset();
    m_failure = message;
    update();
}

// Solves nothing again: the stored run and periodic shape hold all four quantities, and update
// picks out the new one.
void ShapePicture::setQuantity(ResponseQuantity quantity)
{
    m_quantity = quantity;
    update();
}

// Has to run after every change of run, periodic shape or quantity. The order inside counts: the
// amplitudes give the largest value, and that gives the node of the history and the vertical
// scale.
void ShapePicture::update()
{
    m_values = quantityAlongBeam(m_run, m_quantity);
    m_amplitudePhase = amplitudeAndPhase(m_values);
    // Emptied in both cases, since the envelope is filled by appending and a run without a
    // periodic load must not keep old values.
    m_envelope.clear();
    m_history.clear();
    if (m_periodic && !m_run.empty()) {
        for (const NodeValues& peak : m_periodic->envelope)
            m_envelope.push_back(quantityOf(peak, m_quantity));
        m_largest = largestAmplitude(m_envelope);
        // Follows largestAmplitude because it needs the node found there; an envelope of zeros
        // gives node 0.
        m_history = periodicHistory(m_periodic->response, m_quantity, m_largest.node, HistoryTimes);
    } else {
        m_largest = largestAmplitude(m_amplitudePhase.amplitude);
    }
    const TBeamModel& model = m_run.beam.model;
    m_geometry = ComputePlotGeometry(size().width(), model.L, model.u1, model.u2, model.u3);
    // The largest amplitude lies 100 px from the axis; one too small to
    // scale leaves the line on the axis.
    const double k = m_largest.value > 0 ? 100 / m_largest.value : 0;
    // A largest value of 1e-307 would ask for 1e309 pixels per unit, which overflows to infinity;
    // 0 is taken instead.
    m_k = std::isfinite(k) ? k : 0;
    m_dx = m_run.empty() ? 0 : double(m_geometry.PlotX1 - m_geometry.PlotX0) / m_run.lastNode();
}

// The last argument is true for W alone, the quantity drawn downwards when positive.
int ShapePicture::curveY(double value) const
{
    return CurveY(m_geometry.PlotY0, m_k, value, m_quantity == ResponseQuantity::W);
}

void ShapePicture::draw(QPaintDevice& device, double degrees) const
{
    PlotCanvas Canvas(device);
    drawStill(Canvas);
    drawMotion(Canvas, degrees);
}

// Leaves early without a run, so the graph methods below may read element 0 and divide by the last
// node number.
void ShapePicture::drawStill(PlotCanvas& Canvas) const
{
    Canvas.clear();
    // Tested before the empty run, because setFailure empties the run too and the text for no run
    // yet would hide the reason.
    if (!m_failure.isEmpty()) {
        Canvas.setFontColour(PlotColour::Red);
        Canvas.textOut(70, 100, tr("The last run of the main window failed: %1").arg(m_failure));
        Canvas.setFontColour(PlotColour::Silver);
        Canvas.textOut(70, 115, tr("No shape to show; this window shows the next run that completes."));
        return;
    }
    if (m_run.empty()) {
        Canvas.setFontColour(PlotColour::Silver);
        Canvas.textOut(70, 100, tr("No run yet: start one in the main window (Start or Enter);"));
        Canvas.textOut(70, 115, tr("this window then follows every run."));
        return;
    }
    const double S = Canvas.height() / 150.0;
    DrawModel(Canvas, m_geometry, S, truncatedSign(m_run.beam.T), m_run.beam.qm, m_run.beam.model.loads,
              m_run.beam.model.L);
    drawEnvelope(Canvas);
    if (m_periodic) {
        drawPeriodicGraphs(Canvas);
    } else {
        drawAmplitude(Canvas);
        drawPhase(Canvas);
    }
    drawTexts(Canvas);
}

// Draws the same amplitudes twice, once on each side of the axis. The largest one reaches 100 px
// from it, the same scale as the moving line, which therefore touches the envelope but does not
// leave it.
void ShapePicture::drawEnvelope(PlotCanvas& Canvas) const
{
    Canvas.setPen(faint(curveColour(m_quantity)), 1);
    const std::vector<double>& amplitude = m_periodic ? m_envelope : m_amplitudePhase.amplitude;
    for (const double side : {1.0, -1.0}) {
        Canvas.moveTo(m_geometry.PlotX0, curveY(side * amplitude[0]));
        for (int i = 0; i <= m_run.lastNode(); ++i)
            Canvas.lineTo(CurveX(m_geometry.PlotX0, i, m_dx), curveY(side * amplitude[std::size_t(i)]));
    }
}

void ShapePicture::drawAmplitude(PlotCanvas& Canvas) const
{
    const QString name = quantityName(m_quantity);
    const QString unit = QString::fromUtf8(unitOf(m_quantity));
    Canvas.setFontColour(curveColour(m_quantity));
    Canvas.textOut(GraphX0, 4, tr("|%1| [%2]").arg(name, unit));
    Canvas.setPen(PlotColour::Gray, 1);
    Canvas.rectangle(GraphX0, AmplitudeTop, GraphX1 + 1, AmplitudeBottom + 1);

    const int n = m_run.lastNode();
    const double scale = m_largest.value > 0 ? (AmplitudeBottom - AmplitudeTop) / m_largest.value : 0;
    Canvas.setPen(curveColour(m_quantity), 1);
    Canvas.moveTo(GraphX0, AmplitudeBottom - roundHalfEven(scale * m_amplitudePhase.amplitude[0]));
    for (int i = 0; i <= n; ++i)
        Canvas.lineTo(graphX(i, n),
                      AmplitudeBottom - roundHalfEven(scale * m_amplitudePhase.amplitude[std::size_t(i)]));
}

void ShapePicture::drawPhase(PlotCanvas& Canvas) const
{
    const QString name = quantityName(m_quantity);
    Canvas.setFontColour(curveColour(m_quantity));
    Canvas.textOut(GraphX0, PhaseTop - 18, tr("arg %1 [°]").arg(name));
    Canvas.setPen(PlotColour::Gray, 1);
    Canvas.rectangle(GraphX0, PhaseTop, GraphX1 + 1, PhaseBottom + 1);
    // Grid lines every 90° inside the frame, labelled on the left.
    Canvas.setFontColour(PlotColour::Gray);
    // Gives 0, -90, -180 and -270 at y = 148, 171, 193 and 216; -360 would lie below PhaseLow.
    for (int phase = 0; phase > int(PhaseLow); phase -= 90) {
        const int y = phaseY(phase);
        for (int x = GraphX0 + 3; x < GraphX1 - 2; x += 5)
            Canvas.line(x, y, x + 1, y);
        const QString label = QString::number(phase);
        Canvas.textOut(GraphX0 - 4 - Canvas.textWidth(label), y - Canvas.textHeight() / 2, label);
    }

    // The phase as lines along the runs where it is known and steady: a
    // vanishing amplitude or a jump leaves a gap.
    const int n = m_run.lastNode();
    const std::vector<double>& phase = m_amplitudePhase.phase;
    Canvas.setPen(curveColour(m_quantity), 1);
    // A run of a single node has first equal to last and still gets one lineTo, at its own point.
    for (const auto& [first, last] : phaseRuns(phase)) {
        Canvas.moveTo(graphX(first, n), phaseY(phase[std::size_t(first)]));
        for (int i = first; i <= last; ++i)
            Canvas.lineTo(graphX(i, n), phaseY(phase[std::size_t(i)]));
    }
}

void ShapePicture::drawTexts(PlotCanvas& Canvas) const
{
    // Under a periodic load the largest value over the period and the base
    // frequency; otherwise the largest amplitude and the run's frequency.
    const NumberText numbers = localeNumbers();
    // Only the node number of the largest value is kept, so its position in metres is worked out
    // here from the beam length.
    const double x = NodeAbscissa(m_run.beam.model.L, m_run.lastNode(), m_largest.node);
    Canvas.setFontColour(curveColour(m_quantity));
    Canvas.textOut(10, Canvas.height() - LargestLine,
                   (m_periodic ? tr("%1: largest |value| over the period %2 %3 at x = %4 m")
                               : tr("%1: largest amplitude %2 %3 at x = %4 m"))
                       .arg(quantityName(m_quantity),
                            QString::fromStdString(numbers.format("0.00e+00", m_largest.value)),
                            QString::fromUtf8(unitOf(m_quantity)), QString::fromStdString(numbers.format("0.00", x))));
    Canvas.setFontColour(PlotColour::Silver);
    const QString frequency =
        QString::fromStdString(numbers.general(m_periodic ? m_periodic->response.omega : m_run.f));
    Canvas.textOut(10, Canvas.height() - StatusLine,
                   (m_periodic ? tr("periodic, ω = %1 rad/s, %2") : tr("f = %1 rad/s, %2"))
                       .arg(frequency, variantName(m_run.beam.variant)));
}

// With one harmonic the rotation is the same for the whole beam and is computed once: 0° gives Re
// Q at every node, 90° gives -Im Q. Under a periodic load each harmonic turns at its own rate, so
// the sum is left to periodicLine.
std::vector<double> ShapePicture::lineAt(double degrees) const
{
    if (m_periodic)
        return periodicLine(m_periodic->response, m_quantity, degrees);
    const TComplex rotation = phasor(degrees);
    std::vector<double> line;
    line.reserve(m_values.size());
    for (const TComplex& Q : m_values)
        line.push_back(valueAt(Q, rotation));
    return line;
}

// Uses the two frames that otherwise hold amplitude and phase. Both graphs share the peak of the
// envelope as their scale, so they can be compared.
void ShapePicture::drawPeriodicGraphs(PlotCanvas& Canvas) const
{
    const QString name = quantityName(m_quantity);
    const QString unit = QString::fromUtf8(unitOf(m_quantity));
    const int n = m_run.lastNode();
    const double peak = m_largest.value;

    // Above: the envelope along the beam, from 0 to its largest value.
    Canvas.setFontColour(curveColour(m_quantity));
    Canvas.textOut(GraphX0, 4, tr("largest |%1| over the period [%2]").arg(name, unit));
    Canvas.setPen(PlotColour::Gray, 1);
    Canvas.rectangle(GraphX0, AmplitudeTop, GraphX1 + 1, AmplitudeBottom + 1);
    const double envelopeScale = peak > 0 ? (AmplitudeBottom - AmplitudeTop) / peak : 0;
    Canvas.setPen(curveColour(m_quantity), 1);
    Canvas.moveTo(GraphX0, AmplitudeBottom - roundHalfEven(envelopeScale * m_envelope[0]));
    for (int i = 0; i <= n; ++i)
        Canvas.lineTo(graphX(i, n), AmplitudeBottom - roundHalfEven(envelopeScale * m_envelope[std::size_t(i)]));

    // Below: one period at the node of the largest value, ωt from 0 to
    // 360° left to right, positive upwards about the dotted zero line.
    const double x = NodeAbscissa(m_run.beam.model.L, n, m_largest.node);
    Canvas.setFontColour(curveColour(m_quantity));
    Canvas.textOut(
        GraphX0, PhaseTop - 18,
        tr("%1(t) at x = %2 m, one period").arg(name, QString::fromStdString(localeNumbers().format("0.00", x))));
    Canvas.setPen(PlotColour::Gray, 1);
    Canvas.rectangle(GraphX0, PhaseTop, GraphX1 + 1, PhaseBottom + 1);
    const int zero = (PhaseTop + PhaseBottom) / 2;
    for (int px = GraphX0 + 3; px < GraphX1 - 2; px += 5)
        Canvas.line(px, zero, px + 1, zero);
    // The zero line lies at y = 182, 45 px below the top of the frame; the peak gets 43 px, which
    // keeps the curve 2 px off the frame on either side.
    const double historyScale = peak > 0 ? (zero - PhaseTop - 2) / peak : 0;
    const int times = int(m_history.size());
    Canvas.setPen(curveColour(m_quantity), 1);
    for (int j = 0; j < times; ++j) {
        // Value j belongs to the angle 360 * j / times. With 520 times, j = 130 stands for 90° and
        // lies at x = 600 + 65 = 665.
        const int px = GraphX0 + roundHalfEven(double(j) * (GraphX1 - GraphX0) / times);
        const int py = zero - roundHalfEven(historyScale * m_history[std::size_t(j)]);
        if (j == 0)
            Canvas.moveTo(px, py);
        Canvas.lineTo(px, py);
    }
}

// Draws nothing without a run, so the messages of drawStill stay as they are.
void ShapePicture::drawMotion(PlotCanvas& Canvas, double degrees) const
{
    if (m_run.empty())
        return;
    const std::vector<double> line = lineAt(degrees);
    Canvas.setPen(curveColour(m_quantity), 1);
    Canvas.moveTo(m_geometry.PlotX0, curveY(line[0]));
    for (int i = 0; i <= m_run.lastNode(); ++i)
        Canvas.lineTo(CurveX(m_geometry.PlotX0, i, m_dx), curveY(line[std::size_t(i)]));
    if (m_periodic) {
        // Where in the period the beam is: a mark on the graph of one period.
        const int px = GraphX0 + roundHalfEven(std::fmod(degrees, 360.0) * (GraphX1 - GraphX0) / 360);
        // At 90° the mark stands at x = 600 + 90 * 260 / 360 = 665, the column where
        // drawPeriodicGraphs puts the value of that angle.
        Canvas.setPen(PlotColour::Silver, 1);
        Canvas.line(px, PhaseTop + 1, px, PhaseBottom);
    }
    Canvas.setFontColour(PlotColour::Silver);
    // Rounding comes before the remainder, so 359.7° reads 0 and not 360. The field width of 3
    // pads shorter numbers.
    Canvas.textOut(AngleTextX, Canvas.height() - StatusLine, tr("ωt = %1°").arg(std::lround(degrees) % 360, 3));
}

}  // namespace kvir
