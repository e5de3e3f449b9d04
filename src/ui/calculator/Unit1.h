// The main window `ww`: the plot of the beam and its response, the inputs
// used at every run (axial force T, frequency f, solver, load kind), the
// Start button and the hints for the keys. Every computation starts in the
// run cycle `bSClick`; every other command that changes an input ends in it.
#pragma once

#include "modal/beam_stability.h"
#include "model/beam_model.h"
#include "model/number_text.h"
#include "model/response_case.h"
#include "model/results.h"
#include "response/beam_run.h"
#include "ui/calculator/key_commands.h"
#include "ui/calculator/parameter_history.h"
#include "ui/common/plot_geometry.h"
#include "variant_a/variant_a.h"
#include "variant_b/variant_b.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QKeyEvent;

namespace kvir {

class AxialForceWindow;
class BeamWindow;
class HelpWindow;
class KeyboardLayout;
class PlotImage;
class RadioGroup;
class ResponseWindow;
class ShapeWindow;

class Tww : public QWidget {
    Q_OBJECT
public:
    Tww();
    ~Tww() override;

    // The run cycle: takes in the parameters, clears the plot, draws the
    // frame, runs the selected solver, draws the results and repaints.
    // Ready is 0 while it runs and stays 0 when a failure ends it.
    void bSClick();

    // Clears the plot and draws the frame and legend without curves; no
    // solver runs. Also runs when the focus leaves the T or f field.
    void FormShow();

    // The parameter block: the model defaults, the values of the last run,
    // the solver choice and the Ready flag.
    const TBeamModel& model() const { return m_model; }

    // The result arrays of the last run.
    const TResults& results() const { return m_results; }

    // The frequency response window that F6 opens.
    ResponseWindow* response() const { return m_response; }

    // The vibration shape window that F7 opens.
    ShapeWindow* shape() const { return m_shape; }

    // The natural frequencies against the axial force, opened by F8.
    AxialForceWindow* axialForce() const { return m_axialForce; }

    // Every parameter of the beam, opened by F9.
    BeamWindow* beam() const { return m_beam; }

    // The keys, the windows and the units, opened by F1.
    HelpWindow* help() const { return m_help; }

    // The parameter changes of the runs, for undo and redo.
    ParameterHistory& history() { return m_history; }

    // The caption as specified, with "* " in front once the beam of the
    // last run differs from the default beam.
    static QString caption(const TBeamModel& model);

    // The last solve that completed: its case, f and complex amplitudes.
    const BeamRun& lastRun() const { return m_lastRun; }

    // The layout in which the step keys find the plus and minus keys; the
    // platform's unless another is set.
    void setKeyboardLayout(std::unique_ptr<KeyboardLayout> layout);

    QFrame* Pa;          // panel carrying the plot
    PlotImage* Im;       // the plot image
    QPushButton* bS;     // "Start"
    QLineEdit* Ew;       // frequency f [rad/s]
    QLineEdit* eT;       // axial force T [N]
    RadioGroup* VAB;     // solver: "Variant A", "Variant B+"
    RadioGroup* QM;      // load kind: "Q(t)" force, "M(t)" moment
    QLabel* L1;          // F4 hint
    QLabel* L9;          // F5 hint
    QLabel* L2;          // "Частота"
    QLabel* L3;          // "Сила T"
    QLabel* L4;          // T step keys
    QLabel* L5;          // f step keys

    // Plot geometry fixed by the last frame drawing [px].
    int PlotX0 = 70;
    int PlotY0 = 125;
    int PlotX1 = 70;
    int PlotY1 = 125;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setWindowProperties();
    QFrame* plotPanel();
    RadioGroup* choice(const QStringList& items, const QSize& size);
    QLabel* hintLabel(const char* text, bool bold, const QColor& colour);
    QLineEdit* numberEdit(int width);
    void orderTabs();
    void connectCommands();
    void FormCreate();

    bool FormKeyDown(const QKeyEvent& Key, QWidget& window);
    bool isCalculatorWindow(const QWidget& window) const;
    void ShowBeam();
    void connectParameterWindows();
    ParameterState parameterState() const;
    void applyParameterState(const ParameterState& state);
    std::vector<std::string> parameterTexts() const;
    void explainCorrections(const std::vector<std::string>& before);
    void eTKeyDown();
    void StepDown(QLineEdit* Edit);
    void StepUp(QLineEdit* Edit);
    void VABClick();
    void QMClick();
    void ShowResponse();
    void ShowShape();
    void recordRun(const NumberText& numbers);
    bool exportsOrCopiesPlot(KeyCommand command);
    ResponseCase responseBeam() const;
    void runAtFrequency(double f);
    void ShowAxialForce();
    void runAtForceAndFrequency(double T, double f);

    void moveFocusToStart();
    bool previewsKeysOf(QObject* watched) const;
    void clearPlot();
    void DrawFrame();
    PlotGeometry plotGeometry() const;
    void solve(const NumberText& numbers);

    TBeamModel m_model;
    TResults m_results;
    VariantASolver m_variantA;
    VariantBSolver m_variantB;
    bool m_focusMovedByRun = false;
    bool m_placed = false;
    ResponseWindow* m_response;  // a window of its own, owned by this one
    ShapeWindow* m_shape;        // likewise
    AxialForceWindow* m_axialForce;  // likewise
    BeamWindow* m_beam;              // likewise
    HelpWindow* m_help;              // likewise
    ParameterHistory m_history;
    bool m_restoring = false;  // undo or redo is putting inputs back
    BeamRun m_lastRun;
    // The instability of the last run's beam under its T, if it has buckled.
    std::optional<Instability> m_instability;
    std::unique_ptr<KeyboardLayout> m_keyboardLayout;
};

// The main window, from its creation at start-up to the end.
extern Tww* ww;

}  // namespace kvir
