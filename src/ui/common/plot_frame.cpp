/*
 * Draws the sketch of the beam: axial forces, beam, two supports, loads and dimension lines.
 * DrawModel sets the order, and the functions it calls share one PlotCanvas and with it the
 * current pen, so a changed pen stays in force for what follows unless it is put back, as
 * DrawSupport does. Supports and a single load stand at places from PlotGeometry, the loads of a
 * set at places that LoadX works out.
 */
#include "ui/common/plot_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace kvir {

// The tip stands Gap pixels from X, and two strokes open away from it, four times as long as they
// are high. Pointing left from X = 100 with Size 2 and Gap 1, the tip is at 101 and the strokes
// end at 109, Y + 2 and Y - 2.
void DrawArrow(PlotCanvas& Canvas, int X, int Y, int Size, int Gap, bool PointsLeft)
{
    if (PointsLeft) {
        const int tip = X + Gap;
        Canvas.line(tip, Y, tip + 4 * Size, Y + Size);
        Canvas.line(tip, Y, tip + 4 * Size, Y - Size);
    } else {
        const int tip = X - Gap;
        Canvas.line(tip, Y, tip - 4 * Size, Y - Size);
        Canvas.line(tip, Y, tip - 4 * Size, Y + Size);
    }
}

// X is the middle of the text and Y its bottom edge, whereas textOut takes the top left corner.
void TextCentered(PlotCanvas& Canvas, int X, int Y, const QString& Text)
{
    const int w = Canvas.textWidth(Text);
    const int h = Canvas.textHeight();
    Canvas.textOut(truncateToInt(X - w / 2.0), Y - h, Text);
}

// Pin, spring, ground and dimension each start from where the part above ended, so a change to one
// size moves all that hangs below it. The caller's pen is noted first and restored last, because
// the dimension is drawn in gray.
void DrawSupport(PlotCanvas& Canvas, int Index, int XS, int Y, int X0, double S)
{
    const QColor penColour = Canvas.penColour();
    const int penWidth = Canvas.penWidth();
    const SupportSizes sizes = ComputeSupportSizes(S);
    const int a = sizes.a;
    const int b = sizes.b;
    const int h = sizes.h;
    const int r = sizes.r;

    // Pin: a triangle hanging from the beam axis.
    Canvas.moveTo(XS, Y);
    Canvas.lineTo(XS + b, Y + h);
    Canvas.lineTo(XS - b, Y + h);
    Canvas.lineTo(XS, Y);
    const int yb = Y + h;

    // Spring: a zigzag of five segments below the pin.
    Canvas.moveTo(XS - 1, yb);
    const int y1 = yb + a;
    Canvas.lineTo(XS - 1, y1);
    const int y2 = y1 + r;
    Canvas.lineTo(XS + b, y2);
    const int y3 = y2 + a;
    Canvas.lineTo(XS - b, y3);
    const int y4 = y3 + r;
    Canvas.lineTo(XS + 1, y4);
    const int y5 = y4 + a;
    Canvas.lineTo(XS + 1, y5);
    const int ye = y5;

    const QString label = QStringLiteral("c%1").arg(Index);
    if (Index == 1)
        Canvas.textOut(XS - 2 * b - Canvas.textWidth(QStringLiteral("c1")), yb - 5, label);
    else
        Canvas.textOut(XS + 2 * b, yb - 5, label);

    // Ground under the spring.
    Canvas.line(XS - b - a, ye, XS + b + a, ye);
    Canvas.line(XS - b + a, ye + a, XS + b - a, ye + a);

    // Dimension of the support position from the left end; the second
    // support's line lies one b lower than the first one's.
    Canvas.setPen(PlotColour::Gray, 1);
    const int yd = ye + Index * b;
    Canvas.line(XS, Y - b, XS, yd + r);
    Canvas.line(X0, yd, XS, yd);
    DrawArrow(Canvas, X0, yd, 2, 1, true);
    DrawArrow(Canvas, XS, yd, 2, 1, false);
    int labelX = truncateToInt((double(XS) + X0) / 2);
    // A short dimension has no room for its label between the arrows, so the label moves left: X0
    // = 60 and XS = 70 shift it from 65 to 40.
    if (std::abs(X0 - XS) < 25)
        labelX -= 25;
    TextCentered(Canvas, labelX, yd, QStringLiteral("u%1").arg(Index));

    Canvas.setPen(penColour, penWidth);
}

void DrawLoad(PlotCanvas& Canvas, int X, int Y, int loadKind)
{
    DrawLoad(Canvas, X, Y, loadKind, loadKind == 0 ? QStringLiteral("Q(t)") : QStringLiteral("M(t)"));
}

// Both kinds leave the pen changed, so callers set it again before drawing on. A force keeps the
// colour of the current pen, while a moment sets its own gray and white.
void DrawLoad(PlotCanvas& Canvas, int X, int Y, int loadKind, const QString& label)
{
    if (loadKind == 0) {
        // A transverse force: a vertical arrow pointing down onto the beam.
        Canvas.setPenWidth(3);
        Canvas.line(X, Y, X, Y - 40);
        Canvas.setPenWidth(2);
        Canvas.moveTo(X + 3, Y - 15);
        Canvas.lineTo(X, Y - 4);
        Canvas.lineTo(X - 3, Y - 15);
        TextCentered(Canvas, X + 22, Y - 40, label);
        return;
    }
    // A bending moment: a thin marker above the beam and a vertical bar
    // with two opposite arms turning about the load point.
    Canvas.setPen(PlotColour::Gray, 1);
    Canvas.line(X, Y, X, Y - 40);
    Canvas.setPen(PlotColour::White, 3);
    Canvas.line(X, Y + 25, X, Y - 25);
    Canvas.line(X, Y + 25, X + 15, Y + 25);
    Canvas.moveTo(X + 12, Y + 23);
    Canvas.lineTo(X + 15, Y + 25);
    Canvas.lineTo(X + 12, Y + 27);
    Canvas.line(X, Y - 25, X - 15, Y - 25);
    Canvas.moveTo(X - 12, Y - 23);
    Canvas.lineTo(X - 15, Y - 25);
    Canvas.lineTo(X - 12, Y - 27);
    TextCentered(Canvas, X + 22, Y - 40, label);
}

int LoadX(int x0, int x1, double L, double u)
{
    const double offset = u / L * (double(x1) - x0);
    // The offset is clamped before it becomes an int, since a u far off the beam could exceed what
    // an int holds. With x0 = 100, x1 = 500 and L = 2, u = 0.5 lands at 200.
    return x0 + truncateToInt(std::clamp(offset, -double(FarOff), double(FarOff)));
}

void DrawLoadSet(PlotCanvas& Canvas, const PlotGeometry& geometry, const std::vector<BeamLoad>& loads, double L)
{
    const int x0 = geometry.PlotX0, x1 = geometry.PlotX1, Y = geometry.PlotY0;
    double qmax = 0;
    for (const BeamLoad& load : loads)
        if (!load.isPoint())
            qmax = std::max({qmax, std::abs(load.q1), std::abs(load.q2)});
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const BeamLoad& load = loads[i];
        const QString number = QString::number(i + 1);
        Canvas.setPen(PlotColour::White, 2);
        if (load.isPoint()) {
            const int X = LoadX(x0, x1, L, std::clamp(load.position, 0.0, L));
            const bool force = load.kind == LoadKind::Force;
            DrawLoad(Canvas, X, Y, force ? 0 : 1, (force ? QStringLiteral("F") : QStringLiteral("M")) + number);
            continue;
        }
        // The part on the beam, from its left end a (q = qa) to b.
        double a = load.from, b = load.to, qa = load.q1, qb = load.q2;
        // Ends given from right to left are swapped together with their intensities, so that each
        // value stays at its own end.
        if (b < a) {
            std::swap(a, b);
            std::swap(qa, qb);
        }
        const double left = std::max(a, 0.0), right = std::min(b, L);
        // Skips a load with no length on the beam, and any distributed load when all intensities
        // are zero. Beyond this point b - a and qmax are above zero, so q and length can divide by
        // them.
        if (!(left < right) || qmax == 0)
            continue;
        // Interpolates over the whole load rather than its part on the beam, so cutting it at an
        // end keeps the slope.
        const auto q = [&](double x) { return qa + (qb - qa) * (x - a) / (b - a); };
        const auto length = [&](double x) { return 8 + truncateToInt(27 * std::abs(q(x)) / qmax); };
        const int XL = LoadX(x0, x1, L, left), XR = LoadX(x0, x1, L, right);
        // About one arrow every 12 px, and at least two because the loop divides by arrows - 1: XL
        // = 100 and XR = 160 give 6.
        const int arrows = std::max(2, (XR - XL) / 12 + 1);
        Canvas.setPenWidth(1);
        int previousX = XL, previousTop = Y - 3 - length(left);
        for (int k = 0; k < arrows; ++k) {
            const double x = left + (right - left) * k / (arrows - 1);
            const int X = LoadX(x0, x1, L, x);
            const int top = Y - 3 - length(x);
            Canvas.line(X, Y - 3, X, top);
            Canvas.moveTo(X + 2, Y - 9);
            Canvas.lineTo(X, Y - 3);
            Canvas.lineTo(X - 2, Y - 9);
            Canvas.line(previousX, previousTop, X, top);
            previousX = X;
            previousTop = top;
        }
        // The longest arrow reaches up to Y - 38, so a label whose bottom edge is at Y - 48 stays
        // clear of it.
        TextCentered(Canvas, XL, Y - 48, QStringLiteral("q") + number);
    }
}

void DrawAxialForce(PlotCanvas& Canvas, int Tsign, int PlotX1)
{
    if (Tsign == 0)
        return;
    Canvas.line(10, 125, 55, 125);
    // A negative Tsign turns both arrowheads inward to the beam, a positive one turns both
    // outward, away from it.
    if (Tsign < 0)
        DrawArrow(Canvas, 55, 125, 3, 1, false);
    else
        DrawArrow(Canvas, 10, 125, 3, 1, true);
    TextCentered(Canvas, 35, 117, QStringLiteral("T"));

    Canvas.line(PlotX1 + 15, 125, PlotX1 + 60, 125);
    if (Tsign > 0)
        DrawArrow(Canvas, PlotX1 + 60, 125, 3, 1, false);
    else
        DrawArrow(Canvas, PlotX1 + 15, 125, 3, 1, true);
    TextCentered(Canvas, PlotX1 + 35, 117, QStringLiteral("T"));
}

void DrawDimensions(PlotCanvas& Canvas, const PlotGeometry& geometry, bool loadPosition)
{
    const int x0 = geometry.PlotX0;
    const int x1 = geometry.PlotX1;
    const int x3 = geometry.X3;
    Canvas.setPen(PlotColour::Gray, 1);
    Canvas.line(x0, 80, x0, 225);
    Canvas.line(x1, 105, x1, 225);

    Canvas.line(x0, 215, x1, 215);
    DrawArrow(Canvas, x0, 215, 2, 1, true);
    DrawArrow(Canvas, x1, 215, 2, 1, false);
    TextCentered(Canvas, truncateToInt((x0 + x1) / 2.0), 215, QStringLiteral("L"));

    // DrawModel passes false for a set of loads, as u3 measures the place of the single load only.
    if (!loadPosition)
        return;
    Canvas.line(x0, 90, x3, 90);
    DrawArrow(Canvas, x0, 90, 2, 1, true);
    DrawArrow(Canvas, x3, 90, 2, 1, false);
    TextCentered(Canvas, truncateToInt((x0 + x3) / 2.0), 90, QStringLiteral("u3"));
}

void DrawModel(PlotCanvas& Canvas, const PlotGeometry& geometry, double S, int Tsign, int loadKind,
               const std::vector<BeamLoad>& loads, double L)
{
    Canvas.setPen(PlotColour::White, 2);
    DrawAxialForce(Canvas, Tsign, geometry.PlotX1);
    Canvas.setPenWidth(4);
    Canvas.line(geometry.PlotX0, geometry.PlotY0, geometry.PlotX1, geometry.PlotY1);
    // DrawSupport restores the pen it finds, so this width still holds for the second support.
    Canvas.setPenWidth(2);
    DrawSupport(Canvas, 1, geometry.X1, geometry.PlotY0, geometry.PlotX0, S);
    DrawSupport(Canvas, 2, geometry.X2, geometry.PlotY0, geometry.PlotX0, S);
    if (loads.empty()) {
        DrawLoad(Canvas, geometry.X3, geometry.PlotY0, loadKind);
        DrawDimensions(Canvas, geometry);
        return;
    }
    DrawLoadSet(Canvas, geometry, loads, L);
    DrawDimensions(Canvas, geometry, false);
}

}  // namespace kvir
