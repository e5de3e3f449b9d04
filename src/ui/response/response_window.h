// The frequency response window: |quantity| at one node of the beam
// against the circular frequency f, with the resonance peaks marked and
// listed. Sweeps run on a worker thread (and on all cores below it), so
// the window keeps answering; a new request or closing the window cancels
// the sweep under way. The line above the plot names the beam and says how
// well Variant A and B+ agree on it at the frequency of the largest peak.
//
// In the random-load mode the window shows instead the response density
// |H|²·S of the quantity at the node under a load given by its power
// spectral density S, at the frequencies the integration over the band
// took, and states the RMS, 3σ, the rate of zero crossings and the
// integral's estimated error.
//
// ResponseWindow's members live in response_window.cpp (the window, its
// controls and the sweep) and random_mode.cpp (the random-load mode).
#pragma once

#include "model/beam_model.h"
#include "model/response_case.h"
#include "response/resonance_search.h"
#include "ui/common/background_job.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace kvir {

class InfoLine;
class RandomLoadChoice;
class ResponsePlot;

// Where each sweep takes its beam from, at the moment it starts. May throw
// an exception; the window then shows its message instead of a curve.
using BeamSource = std::function<ResponseCase()>;

class ResponseWindow : public QWidget {
    Q_OBJECT

public:
    explicit ResponseWindow(QWidget* parent = nullptr);

    // Sweeps the beam that source gives, and every later sweep (a new
    // range, node or quantity, or the Sweep button) asks source again, so
    // the curve follows the beam as the calculator has it then. node: 0..n,
    // -1 for the node the user last picked (kept across sessions, like the
    // range, the quantity and the axes) or else the load node of the beam
    // given now.
    void request(BeamSource source, int node = -1);

    // After a run of the main window: sweeps anew, while the window is
    // shown, when the beam the source gives differs from that of the last
    // sweep (f plays no part), so that the curve follows T, the solver and
    // every parameter; the sweep under way is dropped.
    void follow();

    // Sweeps one fixed beam. variant: 0 Variant A, 1 Variant B+; qm: 0
    // transverse force, otherwise bending moment; T axial force [N].
    void request(const TBeamModel& model, int variant, int qm, double T, int node = -1);

    // True from a request until its sweep has finished, failed or been
    // cancelled, and while a density file chosen is read.
    bool busy() const;

    // Peaks of the last finished sweep, in order of frequency.
    const std::vector<Resonance>& peaks() const { return m_peaks; }

    ResponsePlot* plot() const { return m_plot; }
    RandomLoadChoice* randomLoad() const { return m_random; }

    // The last finished sweep as CSV text: f, re, im, abs, phase_deg of the
    // quantity at the node, like kvir-cli sweep; empty before the first.
    std::string sweepCsvText() const;

signals:
    // The user picked the frequency f [rad/s] on the curve or in the list.
    void frequencyChosen(double f);
    // A sweep has finished and its curve and peaks are shown.
    void sweepFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createRangeControls();
    void createProbeControls();
    void createPlot();
    void createPeakList();
    void createStatusLine();
    void arrangeLayout();
    void restoreChoices();
    void rememberChoices() const;
    void connectControls();

    void startSweep();
    void showCurve(std::vector<double> frequencies, std::vector<TComplex> values, std::vector<Resonance> peaks,
                   const QString& agreement, const QString& stability, bool zeroAtNode);
    void showProblem(const QString& message);
    void startRandom(const ResponseCase& c);
    void showDensity(std::vector<double> frequencies, std::vector<double> density, const QString& summary,
                     const QString& warnings, bool zeroAtNode);
    void showNodePosition(const TBeamModel& model);
    void peakClicked(QListWidgetItem* item);
    void createShortcuts();
    void save();
    ResponseQuantity quantity() const;

    BeamSource m_source;
    std::optional<ResponseCase> m_swept;  // the beam of the last sweep started
    std::vector<Resonance> m_peaks;
    std::vector<double> m_frequencies;  // of the last finished sweep [rad/s]
    std::vector<TComplex> m_values;     // its quantity at the node, one per frequency

    QDoubleSpinBox* m_from = nullptr;
    QDoubleSpinBox* m_to = nullptr;
    QSpinBox* m_steps = nullptr;
    QCheckBox* m_logF = nullptr;
    QCheckBox* m_logM = nullptr;
    QSpinBox* m_node = nullptr;
    QLabel* m_nodeX = nullptr;  // where the node lies on the beam
    QComboBox* m_quantity = nullptr;
    QPushButton* m_sweep = nullptr;
    RandomLoadChoice* m_random = nullptr;
    InfoLine* m_info = nullptr;  // the beam of the curve shown and the solvers' agreement on it
    ResponsePlot* m_plot = nullptr;
    QListWidget* m_peakList = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;

    BackgroundJob m_job;  // last member: stopped and joined before the rest goes
};

}  // namespace kvir
