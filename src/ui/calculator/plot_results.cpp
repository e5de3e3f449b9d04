#include "ui/calculator/plot_results.h"

#include "model/floating_point.h"

#include <cmath>
#include <vector>

namespace kvir {

namespace {

struct Quantity {
    const std::vector<double>& values;
    QColor colour;
    bool positiveIsDown;  // a positive deflection is drawn below the axis
    const char* prefix;
    const char* unit;
    int textAboveBottom;  // the text's top lies this far above the image bottom [px]
};

double largestMagnitude(const std::vector<double>& values, int kE)
{
    double m = 0;
    for (int i = 0; i <= kE; ++i)
        if (std::fabs(values[std::size_t(i)]) > m)
            m = std::fabs(values[std::size_t(i)]);
    return m;
}

}  // namespace

void DrawResults(PlotCanvas& Canvas, const TResults& results, int kE, const PlotGeometry& geometry,
                 const NumberText& numbers)
{
    const Quantity quantities[] = {
        {results.ResW, PlotColour::Yellow, true, " W(max) = ", " m", 110},
        {results.ResV, PlotColour::Red, false, " V(max) = ", " rad", 95},
        {results.ResM, PlotColour::LightBlue, false, " M(max) = ", " N*m", 80},
        {results.ResN, PlotColour::Lime, false, " N(max) = ", " N", 65},
    };
    double maxima[4];
    for (int q = 0; q < 4; ++q)
        maxima[q] = largestMagnitude(quantities[q].values, kE);

    const double dx = double(geometry.PlotX1 - geometry.PlotX0) / kE;

    for (int q = 0; q < 4; ++q) {
        const Quantity& quantity = quantities[q];
        Canvas.setFontColour(quantity.colour);
        const std::string text = quantity.prefix + numbers.format("0.00e+00", maxima[q]) + quantity.unit;
        Canvas.textOut(geometry.PlotX0 + 550, Canvas.height() - quantity.textAboveBottom, QString::fromStdString(text));
    }

    for (int q = 0; q < 4; ++q) {
        const Quantity& quantity = quantities[q];
        Canvas.setPen(quantity.colour, 1);
        // The scale puts the largest magnitude 100 px from the axis. A
        // quantity that is zero everywhere has no scale and stays on the
        // axis; a magnitude so small that 100/m overflows is a fault.
        const FloatingPointWatch watch;
        const double k = maxima[q] > 0 ? 100 / maxima[q] : 0;
        watch.check();
        Canvas.moveTo(geometry.PlotX0, CurveY(geometry.PlotY0, k, quantity.values[0], quantity.positiveIsDown));
        for (int i = 0; i <= kE; ++i)
            Canvas.lineTo(CurveX(geometry.PlotX0, i, dx),
                          CurveY(geometry.PlotY0, k, quantity.values[std::size_t(i)], quantity.positiveIsDown));
    }
}

void DrawWarningNote(PlotCanvas& Canvas, const PlotGeometry& geometry, const QString& note)
{
    // The curves reach 100 px below the beam axis, the dimensions end
    // above this line.
    Canvas.setFontColour(PlotColour::Red);
    Canvas.textOut(geometry.PlotX0, Canvas.height() - 22, note);
}

}  // namespace kvir
