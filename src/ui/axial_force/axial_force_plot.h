// The plot of the axial-force window: the first K natural frequencies f
// against the axial force T, one curve per mode, the buckling load marked
// and the main window's (T, f) as a cross, in the curve colours of the
// main plot.
#pragma once

#include "modal/axial_force_map.h"
#include "ui/common/buffered_plot.h"
#include "ui/common/plot_axis.h"

#include <QColor>

#include <optional>
#include <utility>

namespace kvir {

class AxialForcePlot : public BufferedPlot {
    Q_OBJECT

public:
    explicit AxialForcePlot(QWidget* parent = nullptr);

    // The map over a rising grid of forces [N], and the buckling load [N]
    // if the beam has one.
    void setMap(AxialForceMap map, std::optional<double> bucklingLoad);
    // No map; the plot shows only the reason, e.g. why there is none.
    void clear(const QString& reason = QString());
    void setLogarithmic(bool frequencyAxis);

    // The main window's axial force T [N] and frequency f [rad/s].
    void setCross(double T, double f);
    const std::optional<std::pair<double, double>>& cross() const { return m_cross; }

    const AxialForceMap& map() const { return m_map; }

    // The axes of the current image, in widget pixels.
    const PlotAxis& forceAxis() const { return m_TAxis; }
    const PlotAxis& frequencyAxis() const { return m_fAxis; }

    // Pixel of mode k's curve (0-based) at the force T, interpolated
    // between the forces of the map; empty where the mode is unstable or
    // T lies outside the map.
    std::optional<double> curvePixel(int k, double T) const;

signals:
    // The user clicked the plot area at T [N] and f [rad/s]; mode is the
    // 0-based mode whose curve lies within a few pixels of the click, or
    // -1 when none does.
    void pointClicked(double T, double f, int mode);

protected:
    void placeAxes() override;
    void draw(QPainter& p) const override;
    void drawMarker(QPainter& p) const override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void drawAxes(QPainter& p) const;
    void drawBucklingLoad(QPainter& p) const;
    void drawCurves(QPainter& p) const;

    PlotAxis m_TAxis;
    PlotAxis m_fAxis;
    bool m_logF = false;
    AxialForceMap m_map;
    std::optional<double> m_bucklingLoad;
    std::optional<std::pair<double, double>> m_cross;
    QString m_reason;  // shown while there is no map
};

// Colour of mode k's curve (0-based): the plots' yellow, red, light blue
// and lime first.
QColor modeColour(int k);

}  // namespace kvir
