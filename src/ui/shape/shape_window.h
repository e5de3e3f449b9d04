// The vibration shape window (F7 in the main window): the beam of the last
// run swinging at the run's frequency, one period in about 1.5 s, between
// the envelopes ±|Q(x)|, with |Q| and arg Q beside it. It follows every
// run of the main window, also a frequency picked in the response window,
// where a resonance peak shows the mode shape. The line below the picture
// says how well Variant A and B+ agree on the beam at the run's f.
//
// Beside the picture a periodic load can be chosen: harmonics k of the
// base frequency ω = the run's f, each with its amplitude and phase. The
// window then shows the same beam under that load, summed over the
// harmonics (computed on a worker thread), with its envelope over the
// period, and says which harmonics it shows and which of them meet an
// unbounded response.
//
// Keys: Space plays or pauses, W V N M pick the quantity, Ctrl+E saves the
// picture (PNG or SVG), Ctrl+C copies it, Ctrl+Shift+E saves K frames of
// one period as PNG files into a folder, on a worker thread behind a
// progress dialog with Cancel, so that the animation goes on.
#pragma once

#include "response/beam_run.h"
#include "response/periodic_response.h"
#include "ui/common/background_job.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QProgressBar;
class QProgressDialog;
class QPushButton;
class QSlider;

namespace kvir {

class InfoLine;
class PeriodicLoadEditor;
struct PeriodicShape;
class ShapePlot;
class SolverCheck;

class ShapeWindow : public QWidget {
    Q_OBJECT
public:
    explicit ShapeWindow(QWidget* parent = nullptr);

    // The run the window shows from now on; a hidden window draws it when
    // it is shown, so that runs cost nothing while it is closed.
    void follow(const BeamRun& run);

    // The newest run of the main window failed with message: the window
    // shows no shape, and says so and why, until a run completes.
    void followFailure(const QString& message);

    void setQuantity(ResponseQuantity quantity);
    ResponseQuantity quantity() const;

    // The animation runs while the window is visible and playing.
    void setPlaying(bool playing);
    bool playing() const { return m_playing; }

    // Stops the animation at the phase angle [degrees].
    void setAngle(double degrees);
    double angle() const;

    ShapePlot* plot() const { return m_plot; }
    PeriodicLoadEditor* loadEditor() const { return m_load; }

    // True while the response to the periodic load is being computed.
    bool computingPeriodic() const { return m_periodicJob.busy(); }

    // True while the solvers' agreement on the run shown is being checked.
    bool checking() const;

    // Writes K pictures of one period, at the angles 360°·k/K, as PNG
    // files "<name>-000.png"... into folder. A failure removes the files
    // this series has written and throws SaveError.
    void saveFrames(const QString& folder, int K) const;

    // The same on a worker thread, while a progress dialog with Cancel
    // shows how far it is and the window keeps answering. Cancel removes
    // the frames written; a failure is reported as every command's is.
    void startSavingFrames(const QString& folder, int K);

    // True from startSavingFrames until the series is written, has failed
    // or was cancelled.
    bool savingFrames() const { return m_frames.busy(); }

    // The name a saved file starts with: "shape-W-f100".
    QString fileStem() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void createQuantityChoice();
    void createPlayControls();
    void createFramesProgress();
    void createInfoLine();
    void arrangeLayout();
    void createShortcuts();

    void tick();
    void showAngleControls(double degrees);
    void showRun(const BeamRun& run);
    void showFailure(const QString& message);
    void showShape();
    void applyLoad();
    void showPeriodic(const BeamRun& run, PeriodicShape shape);
    void showPeriodicFailure(const QString& message);
    void updateTitle();
    void savePicture();
    void copyPicture();
    void askAndSaveFrames();

    ShapePlot* m_plot;
    InfoLine* m_info = nullptr;  // the solvers' agreement on the run shown
    PeriodicLoadEditor* m_load = nullptr;
    SolverCheck* m_check = nullptr;
    QButtonGroup* m_quantities = nullptr;
    QPushButton* m_play = nullptr;
    QSlider* m_slider = nullptr;
    QLabel* m_angleText = nullptr;

    BeamRun m_current;                      // the run shown, or being computed under the periodic load
    std::vector<LoadHarmonic> m_harmonics;  // of the periodic load; empty: the run's single harmonic
    BeamRun m_pending;                      // the run to show when the window is next shown
    QString m_pendingFailure;               // or why the newest run failed
    bool m_hasPending = false;
    bool m_playing = true;
    double m_startAngle = 0;                      // where the running period started [degrees]
    QElapsedTimer m_clock;                        // time since then
    QTimer m_timer;                               // one frame per tick
    QProgressDialog* m_framesProgress = nullptr;  // of the frame series being written
    QProgressBar* m_framesBar = nullptr;          // its bar

    BackgroundJob m_periodicJob;  // the response to the periodic load
    BackgroundJob m_frames;       // last member: the frame series, stopped and joined before the rest goes
};

}  // namespace kvir
