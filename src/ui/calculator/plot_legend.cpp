// The parameter legend of the main plot, drawn text by text at fixed
// places that long values push to the right.
#include "ui/calculator/plot_legend.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kvir {

namespace {

struct LegendText {
    int dx;  // from the frame's left edge [px]
    int y;
    const char* label;
    double value;
    const char* pattern;
    const char* suffix;
};

}  // namespace

std::vector<LegendPlace> legendPlaces(const TBeamModel& model, int loadKind, const NumberText& numbers, int X,
                                      const std::function<int(const QString&)>& textWidth)
{
    const bool force = loadKind == 0;
    std::vector<LegendText> texts = {
        {15, 8, "L= ", model.L, "0.00", " m;"},
        {100, 8, "kE= ", double(model.kE), "000", ";"},
        {205, 8, force ? "Q= " : "M= ", model.LoadAmp, "000", force ? " N;" : " Nm;"},
        {7, 23, "u1= ", model.u1, "0.00", " m;"},
        {100, 23, "u2= ", model.u2, "0.00", " m;"},
        {198, 23, "u3= ", model.u3, "0.00", " m;"},
        {7, 48, "So= ", model.So, "0.00e+00", " m^2;"},
        {155, 48, "Jo= ", model.Jo, "0.00e+00", " m^4;"},
        {7, 63, "Eo= ", model.Eo, "0.00e+00", " N/m^2;"},
        {7, 78, "Po= ", model.Po, "0.00e+00", " kg/m^3;"},
        {7, 101, "c1= ", model.c1, "0.00e+00", " N/m;"},
        {155, 101, "c2= ", model.c2, "0.00e+00", " N/m;"},
        {7, 117, "bE= ", model.bE, "0.00e+00", ""},
        {155, 117, "bM= ", model.bM, "0.00e+00", ""},
    };
    // A load set in place of the single load: how many loads, and no u3.
    const std::string loadCount = std::to_string(model.loads.size()) + " loads;";
    if (!model.loads.empty()) {
        texts[2] = {205, 8, loadCount.c_str(), 0, "", ""};
        texts.erase(texts.begin() + 5);
    }
    // A length or position of 1000 m or more loses its centimetres.
    std::vector<LegendPlace> places;
    for (const LegendText& t : texts) {
        const bool whole = std::string(t.pattern) == "0.00" && std::abs(t.value) >= 1000;
        const std::string number = *t.pattern == 0 ? "" : numbers.format(whole ? "0" : t.pattern, t.value);
        const QString text = QString::fromStdString(t.label + number + t.suffix);
        int x = X + t.dx;
        if (!places.empty() && places.back().y == t.y)
            x = std::max(x, places.back().x + textWidth(places.back().text) + textWidth(QStringLiteral(" ")));
        places.push_back({x, t.y, text});
    }
    return places;
}

void DrawLegend(PlotCanvas& Canvas, const TBeamModel& model, int loadKind, const NumberText& numbers)
{
    Canvas.setPen(PlotColour::Silver, 1);
    const int X = Canvas.width() - 300;
    Canvas.rectangle(X, 3, X + 296, 138);
    Canvas.setFontColour(PlotColour::Silver);
    const auto width = [&Canvas](const QString& text) { return Canvas.textWidth(text); };
    for (const LegendPlace& place : legendPlaces(model, loadKind, numbers, X, width))
        Canvas.textOut(place.x, place.y, place.text);
}

}  // namespace kvir
