// The axial-force window: the first K natural frequencies of the beam
// against the axial force T, the buckling load marked, and the main
// window's (T, f) as a cross. The map is computed on a worker thread (and
// on all cores below it), so the window keeps answering; a new beam or
// closing the window cancels the work under way. A click on the map
// chooses that T and f; a click near a curve chooses the exact natural
// frequency of that mode at the force clicked. The line above the map
// names the beam. Ctrl+E saves the plot, with that line, as PNG or SVG,
// or the map as CSV T,mode,f; Ctrl+C copies the plot.
#pragma once

#include "modal/axial_force_map.h"
#include "modal/continuum_estimate.h"
#include "model/beam_model.h"
#include "model/response_case.h"
#include "ui/common/background_job.h"

#include <QWidget>

#include <optional>
#include <string>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace kvir {

class AxialForcePlot;
class InfoLine;

class AxialForceWindow : public QWidget {
    Q_OBJECT

public:
    explicit AxialForceWindow(QWidget* parent = nullptr);

    // Takes the beam as the calculator has it (variant: 0 Variant A, 1
    // Variant B+, which decides where the supports act) and the main
    // window's axial force T [N] and frequency f [rad/s] for the cross.
    // The map is computed anew when the beam differs from the last one
    // (its force range then starts from the buckling load), and when the
    // map the controls ask for was never finished (closing the window cut
    // it short).
    void request(const TBeamModel& model, int variant, double T, double f);

    // Moves the cross to the main window's T [N] and f [rad/s].
    void setCurrentPoint(double T, double f);

    // True from a request that computes until the map has been shown,
    // has failed or has been cancelled.
    bool busy() const { return m_job.busy(); }

    // The buckling load of the beam [N], once known.
    const std::optional<double>& bucklingLoad() const { return m_bucklingLoad; }

    AxialForcePlot* plot() const { return m_plot; }

signals:
    // The user picked the axial force T [N] and the frequency f [rad/s].
    void pointChosen(double T, double f);
    // A map has been computed and is shown.
    void mapFinished();
    // Computing the map failed; the message says why, as the status line does.
    void mapFailed(const QString& message);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createPlot();
    void createStatusLine();
    void arrangeLayout();
    void connectControls();
    void createShortcuts();
    void save();

    void startMap(bool automaticRange);
    void showMap(AxialForceMap map, std::optional<double> bucklingLoad, bool automaticRange);
    void showFailure(const std::string& message);
    void showBucklingLoad();
    // " (continuous beam about ... N: ...)" after the buckling load, empty
    // without a valid estimate.
    QString bucklingEstimateText() const;
    // Finds whether the beam has buckled under the cross's force T [N] and
    // says so in the status line once the map is shown.
    void noteInstability(double T);
    void pointClicked(double T, double f, int mode);

    ResponseCase m_case;  // the beam; its qm, T and the model's f play no part
    bool m_caseKnown = false;
    std::optional<double> m_bucklingLoad;
    std::optional<ContinuumEstimate> m_bucklingEstimate;  // from n, 2n and 4n elements, if any
    bool m_mapCurrent = false;                            // the map shown is the one the controls ask for
    bool m_automaticRange = true;  // the last map asked for takes its range from the buckling load
    QString m_unstable;            // the warning of a beam buckled under the cross's T, or empty

    QSpinBox* m_modes = nullptr;
    QDoubleSpinBox* m_from = nullptr;
    QDoubleSpinBox* m_to = nullptr;
    QSpinBox* m_steps = nullptr;
    QCheckBox* m_logF = nullptr;
    QPushButton* m_automatic = nullptr;
    InfoLine* m_info = nullptr;  // the beam the map is of
    AxialForcePlot* m_plot = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;

    BackgroundJob m_job;  // last member: stopped and joined before the rest goes
};

// True when the natural frequencies of the two models are the same: the
// same section, material, length, elements, supports, node masses and
// rotary inertia (model/beam_options.h) and variant (the
// damping, the load and f play no part).
bool sameModalBeam(const TBeamModel& a, const TBeamModel& b);

}  // namespace kvir
