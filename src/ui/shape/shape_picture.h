// The picture of the vibration shape window, as large as the main plot
// (874 x 267 px) and in its look:
//  - on the left the model drawn as in the main plot, the envelope ±|Q(x)|
//    in a faint colour and the line Q(x, t) = Re(Q(x)·e^(i·f·t)) at the
//    phase angle ωt, scaled like the main plot (the largest amplitude lies
//    100 px from the beam axis, a deflection drawn downwards when
//    positive);
//  - on the right |Q| and arg Q along the beam;
//  - below the largest amplitude with its position, the frequency, the
//    solver and the phase angle.
// Under a periodic load the line is the sum over the harmonics at the
// angle ωt of the base frequency, the faint lines are the envelope (the
// largest |value| over the period), and on the right stand the envelope
// along the beam and one period at the node where it is largest.
// What stays over a period (the still part) and the line at one angle (the
// motion) are drawn separately, so that an animation draws only the motion
// on a copy of the still part.
#pragma once

#include "response/beam_run.h"
#include "ui/common/plot_canvas.h"
#include "ui/common/plot_geometry.h"
#include "ui/shape/periodic_shape.h"
#include "ui/shape/shape_motion.h"

#include <QSize>

#include <optional>

namespace kvir {

class ShapePicture {
public:
    static QSize size() { return {874, 267}; }

    // The run to show (may be empty: no run yet) and its quantity; with
    // periodic, the run's beam under that periodic load.
    void setRun(const BeamRun& run, std::optional<PeriodicShape> periodic = {});
    const std::optional<PeriodicShape>& periodic() const { return m_periodic; }
    // No run to show because the newest one failed; message says why.
    void setFailure(const QString& message);
    const QString& failure() const { return m_failure; }
    void setQuantity(ResponseQuantity quantity);
    const BeamRun& run() const { return m_run; }
    ResponseQuantity quantity() const { return m_quantity; }

    // The values of the quantity along the beam, their amplitude and
    // phase, and the largest amplitude.
    const std::vector<TComplex>& values() const { return m_values; }
    const AmplitudePhase& amplitudePhase() const { return m_amplitudePhase; }
    LargestAmplitude largest() const { return m_largest; }

    // The quantity along the beam at the phase angle [degrees]: the line
    // the motion draws.
    std::vector<double> lineAt(double degrees) const;

    // Where the beam lies on the picture.
    const PlotGeometry& geometry() const { return m_geometry; }

    // Black background, model, envelope, amplitude and phase, texts.
    void drawStill(PlotCanvas& Canvas) const;

    // The line at the phase angle [degrees] and the angle's text, over the
    // still part.
    void drawMotion(PlotCanvas& Canvas, double degrees) const;

    // The whole picture at the phase angle [degrees].
    void draw(QPaintDevice& device, double degrees) const;

private:
    void update();
    void drawEnvelope(PlotCanvas& Canvas) const;
    void drawAmplitude(PlotCanvas& Canvas) const;
    void drawPhase(PlotCanvas& Canvas) const;
    void drawTexts(PlotCanvas& Canvas) const;
    int curveY(double value) const;
    void drawPeriodicGraphs(PlotCanvas& Canvas) const;

    BeamRun m_run;
    QString m_failure;  // why the newest run shows nothing; empty when it completed
    ResponseQuantity m_quantity = ResponseQuantity::W;
    std::vector<TComplex> m_values;
    std::optional<PeriodicShape> m_periodic;
    std::vector<double> m_envelope;  // under a periodic load: the largest |value| over the period per node
    std::vector<double> m_history;   // and one period at the node where that is largest
    AmplitudePhase m_amplitudePhase;
    LargestAmplitude m_largest;
    PlotGeometry m_geometry;
    double m_k = 0;   // pixels per unit of the quantity
    double m_dx = 0;  // pixels per element
};

// The name of a quantity as the picture writes it: "W", "V", "N", "M".
QString quantityName(ResponseQuantity quantity);

// The solver's name as the main window's choice shows it.
QString variantName(SolverVariant variant);

}  // namespace kvir
