// The main window's keys: the preview of every key pressed in a window of
// the calculator, the table of what each keyboard command does there, the
// step keys for f and T, and Enter in the T and f fields.
#include "ui/axial_force/axial_force_window.h"
#include "ui/beam/beam_window.h"
#include "ui/calculator/LB_Result.h"
#include "ui/calculator/Unit1.h"
#include "ui/calculator/Unit2.h"
#include "ui/calculator/help_window.h"
#include "ui/calculator/plot_image.h"
#include "ui/calculator/window_placement.h"
#include "ui/common/error_report.h"
#include "ui/common/locale_numbers.h"
#include "ui/common/picture_export.h"
#include "ui/response/response_window.h"
#include "ui/shape/shape_window.h"
#include "ui/calculator/window_edits.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kvir {

namespace {

// True for a control that takes typed text: a line edit, a spin box, a
// multi-line editor that is not read-only, an editable combo box.
bool isTextField(const QWidget* widget)
{
    if (qobject_cast<const QLineEdit*>(widget) != nullptr || qobject_cast<const QAbstractSpinBox*>(widget) != nullptr)
        return true;
    if (const auto* editor = qobject_cast<const QPlainTextEdit*>(widget))
        return !editor->isReadOnly();
    if (const auto* editor = qobject_cast<const QTextEdit*>(widget))
        return !editor->isReadOnly();
    if (const auto* box = qobject_cast<const QComboBox*>(widget))
        return box->isEditable();
    return false;
}

}  // namespace

// Every keyboard command of the calculator and what it does; a new
// command is a new row. act returns false when the key is left to the
// control or window it was pressed in.
const Tww::KeyAction Tww::KeyActions[] = {
    {KeyCommand::ShowTable, KeyReach::EveryWindow, false, false,
     [](Tww& w, QWidget&) {
         w.ShowTable();
         return true;
     }},
    {KeyCommand::ShowParameters, KeyReach::EveryWindow, false, false,
     [](Tww& w, QWidget&) {
         Daten->showCentredOver(w);
         return true;
     }},
    {KeyCommand::ShowResponse, KeyReach::EveryWindow, false, false,
     [](Tww& w, QWidget&) {
         guarded([&w] { w.ShowResponse(); });
         return true;
     }},
    {KeyCommand::ShowShape, KeyReach::EveryWindow, false, false,
     [](Tww& w, QWidget&) {
         w.ShowShape();
         return true;
     }},
    {KeyCommand::ShowAxialForce, KeyReach::EveryWindow, false, false,
     [](Tww& w, QWidget&) {
         guarded([&w] { w.ShowAxialForce(); });
         return true;
     }},
    {KeyCommand::ShowBeam, KeyReach::EveryWindow, false, false,
     [](Tww& w, QWidget&) {
         w.ShowBeam();
         return true;
     }},
    {KeyCommand::ShowHelp, KeyReach::EveryWindow, false, false,
     [](Tww& w, QWidget&) {
         showBeside(*w.m_help, w, w.controlStrip());
         return true;
     }},
    {KeyCommand::Undo, KeyReach::EveryWindow, false, false,
     [](Tww& w, QWidget&) {
         w.m_history.undo();
         return true;
     }},
    {KeyCommand::Redo, KeyReach::EveryWindow, false, false,
     [](Tww& w, QWidget&) {
         w.m_history.redo();
         return true;
     }},
    {KeyCommand::OpenFile, KeyReach::EveryWindow, false, false,
     [](Tww& w, QWidget&) {
         guarded([&w] { w.openBeamFile(); });
         return true;
     }},
    {KeyCommand::SaveFile, KeyReach::EveryWindow, false, false,
     [](Tww& w, QWidget&) {
         guarded([&w] { w.saveBeamFile(); });
         return true;
     }},
    {KeyCommand::SaveFileAs, KeyReach::EveryWindow, false, false,
     [](Tww& w, QWidget&) {
         guarded([&w] { w.saveBeamFileAs(); });
         return true;
     }},
    // The other windows keep their own exports and copies.
    {KeyCommand::ExportPlot, KeyReach::MainWindow, false, false,
     [](Tww& w, QWidget&) { return w.exportsOrCopiesPlot(KeyCommand::ExportPlot); }},
    {KeyCommand::CopyPlot, KeyReach::MainWindow, false, false,
     [](Tww& w, QWidget&) { return w.exportsOrCopiesPlot(KeyCommand::CopyPlot); }},
    // Closing the table hides it with its lines.
    {KeyCommand::CloseWindow, KeyReach::OtherWindows, false, false,
     [](Tww&, QWidget& window) {
         window.close();
         return true;
     }},
    // The step keys act only after a completed run; in a text field of
    // another window Shift with plus or minus types its character.
    {KeyCommand::FrequencyUp, KeyReach::EveryWindow, false, true,
     [](Tww& w, QWidget&) { return w.step(&Tww::StepUp, w.Ew); }},
    {KeyCommand::FrequencyDown, KeyReach::EveryWindow, false, true,
     [](Tww& w, QWidget&) { return w.step(&Tww::StepDown, w.Ew); }},
    {KeyCommand::ForceUp, KeyReach::EveryWindow, true, true,
     [](Tww& w, QWidget&) { return w.step(&Tww::StepUp, w.eT); }},
    {KeyCommand::ForceDown, KeyReach::EveryWindow, true, true,
     [](Tww& w, QWidget&) { return w.step(&Tww::StepDown, w.eT); }},
};

bool Tww::isCalculatorWindow(const QWidget& window) const
{
    return &window == this || &window == SSS || &window == Daten || &window == m_response || &window == m_shape
           || &window == m_axialForce || &window == m_beam || &window == m_help;
}

bool Tww::previewsKeysOf(QObject* watched) const
{
    // The first delivery of a key to a window of the calculator goes to its
    // focused control, or to the window itself when none has the focus.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() == nullptr || !isCalculatorWindow(*widget->window()))
        return false;
    QWidget* window = widget->window();
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    return widget == target;
}

bool Tww::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && previewsKeysOf(watched)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (FormKeyDown(*key, *static_cast<QWidget*>(watched)->window()))
            return true;
        // Enter in the parameter window runs, as in the beam window.
        if (static_cast<QWidget*>(watched)->window() == Daten && isEnterKey(key->key())) {
            guarded([this] { bSClick(); });
            return true;
        }
        if (static_cast<QWidget*>(watched)->window() != this)
            return QWidget::eventFilter(watched, event);
        if ((watched == eT || watched == Ew) && isEnterKey(key->key())) {
            guarded([this] { eTKeyDown(); });
            return true;
        }
        // Enter presses the focused Start button, as Space does.
        if (watched == bS && isEnterKey(key->key())) {
            guarded([this] { bSClick(); });
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut && (watched == eT || watched == Ew) && !m_focusMovedByRun) {
        // Only a move to another control of this window leaves the field;
        // switching windows or opening a popup does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            guarded([this] { FormShow(); });
    }
    return QWidget::eventFilter(watched, event);
}

bool Tww::FormKeyDown(const QKeyEvent& Key, QWidget& window)
{
    const KeyCommand command = keyCommand(Key, m_keyboardLayout.get());
    const bool inMain = &window == this;
    for (const KeyAction& action : KeyActions) {
        if (action.command != command)
            continue;
        if ((action.reach == KeyReach::MainWindow && !inMain) || (action.reach == KeyReach::OtherWindows && inMain))
            return false;
        if (action.typesInTextField && !inMain && isTextField(window.focusWidget()))
            return false;
        if (action.step && m_model.Ready == 0)
            return false;
        // A held step key steps once per picture seen: a repeat pressed
        // while the run of the step before was still under way is dropped,
        // so that no queue of runs goes on after the key is let go (events
        // without a timestamp are all taken).
        if (action.step && Key.isAutoRepeat() && Key.timestamp() != 0 && double(Key.timestamp()) < m_stepShownAt)
            return true;
        QElapsedTimer clock;
        clock.start();
        const bool done = action.act(*this, window);
        if (action.step)
            m_stepShownAt = double(Key.timestamp()) + double(clock.nsecsElapsed()) * 1e-6;
        return done;
    }
    return false;
}

bool Tww::step(void (Tww::*stepEdit)(QLineEdit* Edit), QLineEdit* Edit)
{
    guarded([this, stepEdit, Edit] { (this->*stepEdit)(Edit); });
    return true;
}

void Tww::ShowTable()
{
    if (SSS->isVisible())
        SSS->hide();
    SSS->setRun(m_lastRun);
    SSS->ShowTable(m_results, m_model.kE, m_model.L);
    SSS->show();
    SSS->raise();
    SSS->activateWindow();
}

void Tww::eTKeyDown()
{
    moveFocusToStart();
    bSClick();
}

void Tww::StepDown(QLineEdit* Edit)
{
    const NumberText numbers = localeNumbers();
    const double value = numbers.toDouble(Edit->text().toStdString());
    if (Edit == Ew) {
        // The frequency does not fall below 0.
        double v = value - 1;
        if (!(v >= 0))
            v = 0;
        showNumberText(*Ew, QString::fromStdString(numbers.general(v)));
    } else {
        showNumberText(*eT, QString::fromStdString(numbers.general(value - 100)));
    }
    bSClick();
}

void Tww::StepUp(QLineEdit* Edit)
{
    const NumberText numbers = localeNumbers();
    const double value = numbers.toDouble(Edit->text().toStdString());
    const double step = Edit == Ew ? 1 : 100;
    showNumberText(*Edit, QString::fromStdString(numbers.general(value + step)));
    bSClick();
}

bool Tww::exportsOrCopiesPlot(KeyCommand command)
{
    // Ctrl+C in a field with selected text copies the text.
    auto* edit = qobject_cast<QLineEdit*>(focusWidget());
    if (command == KeyCommand::CopyPlot && edit != nullptr && edit->hasSelectedText())
        return false;
    if (command == KeyCommand::CopyPlot)
        copyPicture(Im->canvas());
    else
        guarded([this] { savePicture(this, Im->canvas(), QStringLiteral("kvir-plot.png")); });
    return true;
}

}  // namespace kvir
