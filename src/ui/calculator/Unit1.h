// The main window `ww`: the plot of the beam and its response, the inputs
// used at every run (axial force T, frequency f, solver, load kind), the
// Start button and the hints for the keys. Every computation starts in the
// run cycle `bSClick`; every other command that changes an input ends in it.
//
// Tww's members live in three files: Unit1.cpp (the window, the run cycle
// and the plot), main_window_keys.cpp (the keys of every window of the
// calculator, as a table of commands) and beam_file_commands.cpp (the beam
// files, the caption and the question on closing).
#pragma once

#include "modal/beam_stability.h"
#include "model/beam_model.h"
#include "model/parameter_intake.h"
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
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <functional>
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

    // The caption as it always was; in front of it the name of the beam file
    // open, and before all "* " when the beam has changed: since the file
    // was opened or saved, or without a file, from the default beam.
    static QString caption(const QString& fileName, bool changed);

    // True for the beam of the default parameter block.
    static bool isDefaultBeam(const TBeamModel& model);

    // Beam files (.kvir). Opening asks first what becomes of unsaved
    // changes (Save, Discard, Cancel, as closing does), then reads the file
    // whole and puts its values into the fields of the main, parameter and
    // beam windows and runs; a file that cannot be read changes nothing
    // (throws BeamFileError). Undoing an open puts back the beam and the
    // name of the file before it. Saving
    // runs with the values in the fields and writes the beam of that run
    // whole or not at all; the first save asks for a name.
    void openBeamFile(const QString& path);
    void openBeamFile();
    void saveBeamFile();
    void saveBeamFileAs();

    // The beam file open, empty for none.
    const QString& beamFilePath() const { return m_filePath; }

    // True when closing would lose a changed beam.
    bool hasUnsavedChanges() const;

    // The question asked when the main window closes, or another beam file
    // opens, over unsaved changes ("The beam of tube.kvir has changed. Save
    // it before closing?"), replaceable so that tests can answer it;
    // returns the one it replaces.
    enum class UnsavedAnswer { Save, Discard, Cancel };
    using UnsavedChangesQuestion = std::function<UnsavedAnswer(QWidget* parent, const QString& question)>;
    static UnsavedChangesQuestion setUnsavedChangesQuestion(UnsavedChangesQuestion question);

    // The last solve that completed: its case, f and complex amplitudes.
    const BeamRun& lastRun() const { return m_lastRun; }

    // The layout in which the step keys find the plus and minus keys; the
    // platform's unless another is set.
    void setKeyboardLayout(std::unique_ptr<KeyboardLayout> layout);

    QFrame* Pa;       // panel carrying the plot
    PlotImage* Im;    // the plot image
    QPushButton* bS;  // "Start"
    QLineEdit* Ew;    // frequency f [rad/s]
    QLineEdit* eT;    // axial force T [N]
    RadioGroup* VAB;  // solver: "Variant A", "Variant B+"
    RadioGroup* QM;   // load kind: "Q(t)" force, "M(t)" moment
    QLabel* L1;       // F4 hint
    QLabel* L9;       // F5 hint
    QLabel* L2;       // "Частота"
    QLabel* L3;       // "Сила T"
    QLabel* L4;       // T step keys
    QLabel* L5;       // f step keys

    // Plot geometry fixed by the last frame drawing [px].
    int PlotX0 = 70;
    int PlotY0 = 125;
    int PlotX1 = 70;
    int PlotY1 = 125;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setWindowProperties();
    QFrame* plotPanel();
    RadioGroup* choice(const QStringList& items, const QSize& size);
    QLabel* hintLabel(const char* text, bool bold, const QColor& colour);
    QLineEdit* numberEdit(int width);
    void orderTabs();
    void connectCommands();
    void FormCreate();

    // Where a keyboard command acts: in every window of the calculator,
    // only in the main window, or only in the windows beside it.
    enum class KeyReach { EveryWindow, MainWindow, OtherWindows };
    struct KeyAction {
        KeyCommand command;
        KeyReach reach;
        bool typesInTextField;  // in a text field of another window the key types its character
        bool step;              // a step key: acts after a completed run, a held one once per picture
        bool (*act)(Tww& main, QWidget& window);
    };
    static const KeyAction KeyActions[];

    bool FormKeyDown(const QKeyEvent& Key, QWidget& window);
    bool step(void (Tww::*stepEdit)(QLineEdit* Edit), QLineEdit* Edit);
    void ShowTable();
    bool isCalculatorWindow(const QWidget& window) const;
    void ShowBeam();
    // The controls below the plot, which the other windows open clear of.
    QRect controlStrip() const;
    void connectParameterWindows();
    ParameterState parameterState() const;
    void applyParameterState(const ParameterState& state);
    std::vector<std::string> parameterTexts() const;
    void explainCorrections(const std::vector<std::string>& before, const std::vector<IntakeCorrection>& loads);
    void nameUnreadableParameter(const std::vector<std::string>& texts, const NumberText& numbers);
    void updateCaption();
    void saveBeamTo(const QString& path);
    void readBeamFileIntoFields(const QString& path);
    // Asks what becomes of unsaved changes before `doing` ("closing",
    // "opening another beam file"); true when the command may go on.
    bool settleUnsavedChanges(const QString& doing);
    void rememberRecentFile(const QString& path);
    void connectFileCommands();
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
    // When the picture of the last step key's run was shown, on the clock
    // of the key events' timestamps [ms]: repeats of a held key pressed
    // before it are dropped.
    double m_stepShownAt = 0;
    bool m_placed = false;
    ResponseWindow* m_response;      // a window of its own, owned by this one
    ShapeWindow* m_shape;            // likewise
    AxialForceWindow* m_axialForce;  // likewise
    BeamWindow* m_beam;              // likewise
    HelpWindow* m_help;              // likewise
    ParameterHistory m_history;
    bool m_restoring = false;                      // undo or redo is putting inputs back
    QString m_filePath;                            // the beam file open, empty for none
    QHash<QString, ParameterState> m_savedStates;  // the inputs of each file as last opened or saved
    BeamRun m_lastRun;
    // The instability of the last run's beam under its T, if it has buckled.
    std::optional<Instability> m_instability;
    std::unique_ptr<KeyboardLayout> m_keyboardLayout;
};

// The main window, from its creation at start-up to the end.
extern Tww* ww;

}  // namespace kvir
