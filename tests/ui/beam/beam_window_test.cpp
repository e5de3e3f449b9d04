// The beam window (F9) as the calculator opens it: its values taking effect
// at the next run, the section and material fillers, the refusal of values
// no beam can have, the fields it mirrors from the parameter window, undo
// and redo of parameter changes, and the keys every window answers.
#include "model/beam_values.h"
#include "model/parameter_intake.h"
#include "ui/axial_force/axial_force_window.h"
#include "ui/beam/beam_window.h"
#include "ui/calculator/help_window.h"
#include "ui/calculator/window_edits.h"
#include "ui/common/locale_numbers.h"
#include "ui/common/radio_group.h"
#include "ui/response/response_window.h"
#include "ui/shape/shape_window.h"
#include "variant_a/variant_a.h"
#include "windows_fixture.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QLocale>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvir;

namespace {

// True when a text of the window says it.
bool explained(const BeamWindow& beam, const QString& text)
{
    const QList<QLabel*> labels = beam.findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(),
                       [&text](const QLabel* label) { return label->text().contains(text); });
}

const QString PlainCaption = QString::fromUtf8("KVIR_T c демпфированием");

void type(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// The results of the default-beam solver for the model, as kvir-cli solve
// computes them: the intake corrections, then Variant A.
TResults solvedAlone(TBeamModel model, double f)
{
    model.f = f;
    correctIntake(model, SolverVariant::A);
    VariantASolver solver;
    TResults results;
    solver.SolveVariantA(model, 0.0, 0, results);
    return results;
}

}  // namespace

class BeamWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    }
    void userBeamTakesEffectAtTheNextRun();
    void defaultBeamKeepsThePlainCaption();
    void valuesNoBeamCanHaveChangeNothing_data();
    void valuesNoBeamCanHaveChangeNothing();
    void sectionFillerRefusesWallsThatDoNotFit();
    void ownMaterialIsKeptWithoutAPreset();
    void positionsAreThoseOfTheParameterWindow();
    void plotAndTableFollowAnyNumberOfElements_data();
    void plotAndTableFollowAnyNumberOfElements();
    void undoAndRedoRerunEveryChange();
    void keysActInEveryWindow();
    void badPositionOrDampingIsNamed_data();
    void badPositionOrDampingIsNamed();
    void shiftTypesInTextFieldsOfOtherWindows_data();
    void shiftTypesInTextFieldsOfOtherWindows();
    void loadTableTakesEffectAtTheNextRun();
    void badLoadRowIsNamed_data();
    void badLoadRowIsNamed();

private:
    QTemporaryDir m_settings;
};

void BeamWindowTest::userBeamTakesEffectAtTheNextRun()
{
    // The tube of 60 x 4 mm in aluminium, 3.2 m long on 240 elements and
    // soft supports: the plot is that beam's, number for number.
    WindowsFixture w;
    QTest::keyClick(w.main.bS, Qt::Key_F9);
    BeamWindow* beam = w.main.beam();
    QVERIFY(beam->isVisible());
    beam->sectionChoice()->setCurrentIndex(2);
    type(beam->dimension(0), "60");
    type(beam->dimension(1), "4");
    QTest::keyClick(beam->dimension(1), Qt::Key_Return);
    QVERIFY2(beam->note()->text().contains("circular tube D = 60 mm, t = 4 mm"), qPrintable(beam->note()->text()));
    // So and Jo show whole in their fields.
    for (BeamField filled : {BeamField::So, BeamField::Jo}) {
        const QLineEdit* edit = beam->field(filled);
        QVERIFY2(edit->fontMetrics().horizontalAdvance(edit->text()) < edit->contentsRect().width() - 4,
                 qPrintable(edit->text()));
    }
    beam->materialChoice()->setCurrentIndex(3);
    emit beam->materialChoice()->activated(3);
    QCOMPARE(beam->field(BeamField::Eo)->text(), QStringLiteral("7e+10"));
    type(beam->field(BeamField::L), "3.2");
    type(beam->field(BeamField::n), "240");
    type(beam->field(BeamField::c1), "5e6");
    type(beam->field(BeamField::c2), "5e6");
    // Nothing acts before the run.
    QCOMPARE(w.main.model().L, 2.0);
    showNumberText(*w.main.Ew, "100");
    QTest::keyClick(beam->field(BeamField::c2), Qt::Key_Return);
    QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));

    TBeamModel want;
    want.So = 7.037167544041138e-4;
    want.Jo = 2.7726440123522074e-7;
    want.Eo = 7e10;
    want.Go = 2.6e10;
    want.Po = 2700;
    want.L = 3.2;
    want.kE = 240;
    want.c1 = want.c2 = 5e6;
    const TBeamModel& got = w.main.model();
    QCOMPARE(got.kE, 240);
    QCOMPARE(got.L, 3.2);
    QCOMPARE(got.Eo, 7e10);
    QVERIFY(std::abs(got.So / want.So - 1) < 1e-14);
    QVERIFY(std::abs(got.Jo / want.Jo - 1) < 1e-14);
    want.So = got.So;
    want.Jo = got.Jo;
    const TResults alone = solvedAlone(want, 100);
    QCOMPARE(w.main.results().ResW, alone.ResW);
    QCOMPARE(w.main.results().ResM, alone.ResM);
    QCOMPARE(w.main.windowTitle(), "* " + PlainCaption);
}

void BeamWindowTest::defaultBeamKeepsThePlainCaption()
{
    // The beam window's defaults are the default beam: nothing is marked,
    // and a beam set back to them loses its mark.
    WindowsFixture w;
    QTest::keyClick(w.main.bS, Qt::Key_Return);
    QCOMPARE(w.main.windowTitle(), PlainCaption);
    type(w.main.beam()->field(BeamField::Po), "7900");
    QTest::keyClick(w.main.bS, Qt::Key_Return);
    QCOMPARE(w.main.windowTitle(), "* " + PlainCaption);
    type(w.main.beam()->field(BeamField::Po), "7800");
    QTest::keyClick(w.main.bS, Qt::Key_Return);
    QCOMPARE(w.main.windowTitle(), PlainCaption);
}

void BeamWindowTest::valuesNoBeamCanHaveChangeNothing_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("So = 0") << int(BeamField::So) << "0"
                            << "So must be greater than 0, not 0";
    QTest::newRow("Jo < 0") << int(BeamField::Jo) << "-1e-8"
                            << "Jo must be greater than 0";
    QTest::newRow("Eo = 0") << int(BeamField::Eo) << "0"
                            << "Eo must be greater than 0";
    QTest::newRow("Go < 0") << int(BeamField::Go) << "-5"
                            << "Go must be greater than 0";
    QTest::newRow("L = 0") << int(BeamField::L) << "0"
                           << "L: length must be greater than 0, not 0";
    QTest::newRow("Po < 0") << int(BeamField::Po) << "-1"
                            << "Po must not be negative";
    QTest::newRow("c1 < 0") << int(BeamField::c1) << "-1e6"
                            << "c1 must not be negative";
    QTest::newRow("c2 < 0") << int(BeamField::c2) << "-1"
                            << "c2 must not be negative";
    QTest::newRow("n = 0") << int(BeamField::n) << "0"
                           << "n must be a whole number from 1 to 10000, not '0'";
    QTest::newRow("n too large") << int(BeamField::n) << "10001"
                                 << "n must be a whole number from 1 to 10000";
    QTest::newRow("n not whole") << int(BeamField::n) << "2.5"
                                 << "n must be a whole number";
    QTest::newRow("no number") << int(BeamField::Eo) << "steel"
                               << "Eo: 'steel' is not a number";
    QTest::newRow("empty") << int(BeamField::LoadAmp) << ""
                           << "Q, M: '' is not a number";
    QTest::newRow("beyond a double") << int(BeamField::Eo) << "1e400"
                                     << "Eo: '1e400' is out of range";
}

void BeamWindowTest::valuesNoBeamCanHaveChangeNothing()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    WindowsFixture w;
    showNumberText(*w.main.Ew, "100");
    QTest::keyClick(w.main.bS, Qt::Key_Return);
    const TResults before = w.main.results();
    const QImage plot = w.main.Im->canvas().copy();
    // A valid L with an invalid value beside it: neither is taken.
    type(w.main.beam()->field(BeamField::L), "3");
    type(w.main.beam()->field(BeamField(field)), text);
    // Leaving the field names the value at once.
    QTest::keyClick(w.main.bS, Qt::Key_F9);
    // The offscreen platform activates a window only when told.
    QApplication::setActiveWindow(w.main.beam());
    w.main.beam()->field(BeamField(field))->setFocus();
    QTest::keyClick(w.main.beam()->field(BeamField(field)), Qt::Key_Tab);
    QVERIFY2(w.main.beam()->note()->text().contains(message), qPrintable(w.main.beam()->note()->text()));
    showNumberText(*w.main.Ew, "150");
    QTest::keyClick(w.main.bS, Qt::Key_Return);
    QCOMPARE(w.errors.size(), 1);
    QVERIFY2(w.errors[0].contains(message), qPrintable(w.errors[0]));
    QVERIFY2(w.main.beam()->note()->text().contains(message), qPrintable(w.main.beam()->note()->text()));
    QCOMPARE(w.main.model().L, 2.0);
    QCOMPARE(w.main.model().f, 100.0);
    QCOMPARE(w.main.results().ResW, before.ResW);
    QCOMPARE(w.main.Im->canvas(), plot);
    QCOMPARE(w.main.windowTitle(), PlainCaption);
    // The step keys still act once the value is put right.
    QCOMPARE(w.main.model().Ready, 1);
}

void BeamWindowTest::sectionFillerRefusesWallsThatDoNotFit()
{
    WindowsFixture w;
    BeamWindow* beam = w.main.beam();
    beam->sectionChoice()->setCurrentIndex(2);
    type(beam->dimension(0), "60");
    type(beam->dimension(1), "30");
    QTest::keyClick(beam->dimension(1), Qt::Key_Return);
    QVERIFY2(beam->note()->text().contains("t must be less than D/2"), qPrintable(beam->note()->text()));
    QCOMPARE(beam->field(BeamField::So)->text(), QStringLiteral("0.006"));
    QCOMPARE(beam->field(BeamField::Jo)->text(), QStringLiteral("4.5e-08"));
    // Only the dimensions of the shape chosen are shown.
    beam->sectionChoice()->setCurrentIndex(1);
    QVERIFY(!beam->dimension(1)->isVisibleTo(beam));
    beam->sectionChoice()->setCurrentIndex(4);
    QVERIFY(beam->dimension(3)->isVisibleTo(beam));
}

void BeamWindowTest::ownMaterialIsKeptWithoutAPreset()
{
    WindowsFixture w;
    BeamWindow* beam = w.main.beam();
    beam->materialChoice()->setCurrentIndex(5);
    emit beam->materialChoice()->activated(5);
    QCOMPARE(beam->field(BeamField::Po)->text(), QStringLiteral("2400"));
    // A value typed by hand makes the material the user's own; choosing
    // "own values" then keeps it.
    type(beam->field(BeamField::Eo), "2.5e10");
    QCOMPARE(beam->materialChoice()->currentIndex(), 0);
    emit beam->materialChoice()->activated(0);
    QCOMPARE(beam->field(BeamField::Eo)->text(), QStringLiteral("2.5e10"));
    QCOMPARE(beam->field(BeamField::Po)->text(), QStringLiteral("2400"));
}

void BeamWindowTest::positionsAreThoseOfTheParameterWindow()
{
    // One field, shown twice: an edit in either window is the other's, and
    // the intake's corrections show in both and are explained.
    WindowsFixture w;
    BeamWindow* beam = w.main.beam();
    QCOMPARE(beam->mirrored(ParameterEdit::eU1)->text(), QStringLiteral("0.5"));
    type(beam->mirrored(ParameterEdit::eU3), "0.6");
    QCOMPARE(w.parameters.eU3->text(), QStringLiteral("0.6"));
    w.parameters.e_bM->setText("0.01");
    QCOMPARE(beam->mirrored(ParameterEdit::e_bM)->text(), QStringLiteral("0.01"));
    // u2 beyond a shorter beam is set to its end.
    type(beam->field(BeamField::L), "1.2");
    type(beam->mirrored(ParameterEdit::eU2), "1.5");
    QTest::keyClick(beam->field(BeamField::L), Qt::Key_Return);
    QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
    QCOMPARE(w.main.model().u2, 1.2);
    QCOMPARE(w.main.model().u3, 0.6);
    QCOMPARE(w.main.model().bM, 0.01);
    QCOMPARE(w.parameters.eU2->text(), QStringLiteral("1.20"));
    QCOMPARE(beam->mirrored(ParameterEdit::eU2)->text(), QStringLiteral("1.20"));
    QVERIFY(explained(*beam, "u2: 1.5 → 1.20 (beyond the end of the beam)"));
    // Supports in the wrong order, and a load between nodes.
    type(beam->field(BeamField::L), "2");
    type(beam->mirrored(ParameterEdit::eU1), "1.6");
    type(beam->mirrored(ParameterEdit::eU2), "0.4");
    type(beam->mirrored(ParameterEdit::eU3), "0.806");
    QTest::keyClick(beam->mirrored(ParameterEdit::eU3), Qt::Key_Return);
    QCOMPARE(w.main.model().u1, 0.4);
    QCOMPARE(w.main.model().u3, 0.8);
    QVERIFY(explained(*beam, "u1: 1.6 → 0.40 (u1 is the left support: the two swapped)"));
    QVERIFY(explained(*beam, "u3: 0.806 → 0.8 (moved to the nearest node)"));
}

void BeamWindowTest::plotAndTableFollowAnyNumberOfElements_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("1") << 1;
    QTest::newRow("7") << 7;
    QTest::newRow("10000") << 10000;
}

void BeamWindowTest::plotAndTableFollowAnyNumberOfElements()
{
    QFETCH(int, n);
    WindowsFixture w;
    type(w.main.beam()->field(BeamField::n), QString::number(n));
    showNumberText(*w.main.Ew, "100");
    QTest::keyClick(w.main.bS, Qt::Key_Return);
    QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
    QCOMPARE(w.main.model().kE, n);
    QCOMPARE(int(w.main.results().ResW.size()), n + 1);
    TBeamModel model;
    model.kE = n;
    QCOMPARE(w.main.results().ResW, solvedAlone(model, 100).ResW);
    // The table lists every node after its header and an empty line.
    QTest::keyClick(w.main.bS, Qt::Key_F4);
    QCOMPARE(w.table.LB->count(), n + 1 + 2);
    // The deflection curve (yellow) reaches across the plot.
    QVERIFY(w.count(QColor(255, 255, 0), QRect(0, 0, 874, 267)) > 0);
}

void BeamWindowTest::undoAndRedoRerunEveryChange()
{
    WindowsFixture w;
    QTest::keyClick(w.main.bS, Qt::Key_Return);
    QTest::keyClick(w.main.bS, Qt::Key_Equal, Qt::ControlModifier);  // f = 1
    type(w.main.beam()->field(BeamField::Eo), "7e10");
    QCOMPARE(w.main.beam()->materialChoice()->currentText(), QStringLiteral("own values"));
    type(w.main.beam()->field(BeamField::L), "2.5");
    QTest::keyClick(w.main.beam()->field(BeamField::L), Qt::Key_Return);
    w.main.VAB->setItemIndex(1);  // runs with Variant B+
    QCOMPARE(w.main.model().Variant, 1);
    QCOMPARE(w.main.history().stack().count(), 3);

    // Ctrl+Z, in any window, steps back one change at a time and reruns.
    QTest::keyClick(w.main.bS, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.main.model().Variant, 0);
    QCOMPARE(w.main.VAB->itemIndex(), 0);
    QCOMPARE(w.main.model().L, 2.5);
    QTest::keyClick(w.main.beam()->field(BeamField::L), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.main.beam()->field(BeamField::L)->text(), QStringLiteral("2"));
    QCOMPARE(w.main.model().L, 2.0);
    QCOMPARE(w.main.beam()->materialChoice()->currentText(), QStringLiteral("structural steel"));
    QCOMPARE(w.main.windowTitle(), PlainCaption);
    QTest::keyClick(w.main.bS, Qt::Key_F5);
    w.parameters.eU1->setFocus();
    QTest::keyClick(w.parameters.eU1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.main.Ew->text(), QStringLiteral("0"));
    QCOMPARE(w.main.model().f, 0.0);
    const TResults atStart = w.main.results();
    // Nothing older to undo.
    QTest::keyClick(w.main.bS, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.main.model().f, 0.0);
    // Ctrl+Y and Ctrl+Shift+Z redo.
    QTest::keyClick(w.main.bS, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(w.main.model().f, 1.0);
    QTest::keyClick(w.main.bS, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.main.model().L, 2.5);
    QCOMPARE(w.main.windowTitle(), "* " + PlainCaption);
    // A new change drops the steps redo would have taken.
    QTest::keyClick(w.main.bS, Qt::Key_Underscore, Qt::ShiftModifier);  // T = -100
    QCOMPARE(w.main.history().stack().count(), 3);
    QVERIFY(!w.main.history().stack().canRedo());
    QVERIFY(w.errors.isEmpty());
    QVERIFY(atStart.ResW != w.main.results().ResW);
}

void BeamWindowTest::keysActInEveryWindow()
{
    WindowsFixture w;
    QTest::keyClick(w.main.bS, Qt::Key_Return);
    // The function keys open the windows from any other one.
    QTest::keyClick(w.table.LB, Qt::Key_F9);
    QVERIFY(w.main.beam()->isVisible());
    QTest::keyClick(w.main.beam(), Qt::Key_F7);
    QVERIFY(w.main.shape()->isVisible());
    QTest::keyClick(w.main.shape(), Qt::Key_F1);
    QVERIFY(w.main.help()->isVisible());
    QVERIFY(HelpWindow::text().contains("Ctrl+E"));
    QVERIFY(HelpWindow::text().contains("rad/s"));
    // It names the SVG export, the shape window's keys, the "_" Shift and
    // minus type on a US keyboard, and the sign of the table's w.
    for (const char* named : {"SVG", "Space; W, V, N, M", "on a US keyboard, _", "−W"})
        QVERIFY2(HelpWindow::text().contains(QString::fromUtf8(named)), named);
    // The step keys step the main window's f and T and run.
    QTest::keyClick(w.main.shape(), Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(w.main.model().f, 1.0);
    QTest::keyClick(w.main.help(), Qt::Key_Plus, Qt::ShiftModifier);
    QCOMPARE(w.main.eT->text(), QStringLiteral("100"));
    // In a text field of another window Shift types its character.
    type(w.main.beam()->field(BeamField::Eo), "2.1e");
    QTest::keyClick(w.main.beam()->field(BeamField::Eo), Qt::Key_Plus, Qt::ShiftModifier);
    QCOMPARE(w.main.beam()->field(BeamField::Eo)->text(), QStringLiteral("2.1e+"));
    QCOMPARE(w.main.eT->text(), QStringLiteral("100"));
    // Escape and Ctrl+W close the windows beside the main one.
    QTest::keyClick(w.main.beam()->field(BeamField::Eo), Qt::Key_Escape);
    QVERIFY(!w.main.beam()->isVisible());
    QTest::keyClick(w.main.shape(), Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!w.main.shape()->isVisible());
    QTest::keyClick(w.main.help(), Qt::Key_Escape);
    QVERIFY(!w.main.help()->isVisible());
    // ... and Escape leaves the main window open.
    QTest::keyClick(w.main.bS, Qt::Key_Escape);
    QVERIFY(w.main.isVisible());
    QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
}

void BeamWindowTest::badPositionOrDampingIsNamed_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("name");
    QTest::newRow("u1") << int(ParameterEdit::eU1) << "u1";
    QTest::newRow("u2") << int(ParameterEdit::eU2) << "u2";
    QTest::newRow("u3") << int(ParameterEdit::eU3) << "u3";
    QTest::newRow("bE") << int(ParameterEdit::e_bE) << "bE";
    QTest::newRow("bM") << int(ParameterEdit::e_bM) << "bM";
}

void BeamWindowTest::badPositionOrDampingIsNamed()
{
    // A text that is no number in a field of the parameter window: the
    // main window's message box as always, and the beam window names the
    // field as it does its own.
    QFETCH(int, edit);
    QFETCH(QString, name);
    WindowsFixture w;
    QTest::keyClick(w.main.bS, Qt::Key_Return);
    showNumberText(*w.main.beam()->mirrored(ParameterEdit(edit)), "x");
    w.main.beam()->mirrored(ParameterEdit(edit))->textEdited("x");
    QTest::keyClick(w.main.bS, Qt::Key_Return);
    QCOMPARE(w.errors, QStringList{QString::fromUtf8("'x' ist kein gültiger Gleitkommawert.")});
    QCOMPARE(w.main.beam()->note()->text(), "Not run: " + name + ": 'x' is not a number. Nothing was changed.");
    // The next good run clears it.
    w.main.beam()->mirrored(ParameterEdit(edit))->textEdited("0.5");
    QTest::keyClick(w.main.bS, Qt::Key_Return);
    QVERIFY(w.main.beam()->note()->text().isEmpty());
}

void BeamWindowTest::shiftTypesInTextFieldsOfOtherWindows_data()
{
    // Every kind of text field of the windows beside the main one: after
    // `before` typed, Shift with the key types its character on a US
    // keyboard where the field takes it. The F6 range boxes take "2e+"
    // but no "_", the F8 force boxes (no exponent) a leading "+" but no "_".
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    const int minus = Qt::Key_Underscore;
    const int plus = Qt::Key_Plus;
    QTest::newRow("F6 range box, Shift+minus") << "F6 to"
                                               << "2e" << minus << "2e";
    QTest::newRow("F6 range box, Shift+plus") << "F6 to"
                                              << "2e" << plus << "2e+";
    QTest::newRow("F8 T box, Shift+minus") << "F8 from"
                                           << "" << minus << "";
    QTest::newRow("F8 T box, Shift+plus") << "F8 from"
                                          << "" << plus << "+";
    QTest::newRow("F7 harmonics editor, Shift+minus") << "F7 harmonics"
                                                      << "phase" << minus << "phase_";
    QTest::newRow("F7 harmonics editor, Shift+plus") << "F7 harmonics"
                                                     << "2e" << plus << "2e+";
    QTest::newRow("beam field, Shift+minus") << "F9 Eo"
                                             << "2e" << minus << "2e_";
    QTest::newRow("beam field, Shift+plus") << "F9 Eo"
                                            << "2e" << plus << "2e+";
}

void BeamWindowTest::shiftTypesInTextFieldsOfOtherWindows()
{
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(int, key);
    WindowsFixture w;
    QTest::keyClick(w.main.bS, Qt::Key_Return);
    QWidget* target = nullptr;
    QLineEdit* line = nullptr;  // where the text of a one-line field stands
    if (field == "F6 to") {
        QTest::keyClick(w.main.bS, Qt::Key_F6);
        auto* box = w.main.response()->findChild<QDoubleSpinBox*>("to");
        target = box;
        line = box->findChild<QLineEdit*>();
    } else if (field == "F8 from") {
        QTest::keyClick(w.main.bS, Qt::Key_F8);
        auto* box = w.main.axialForce()->findChild<QDoubleSpinBox*>("from");
        target = box;
        line = box->findChild<QLineEdit*>();
    } else if (field == "F7 harmonics") {
        QTest::keyClick(w.main.bS, Qt::Key_F7);
        target = w.main.shape()->findChild<QPlainTextEdit*>("harmonics");
    } else {
        QTest::keyClick(w.main.bS, Qt::Key_F9);
        target = line = w.main.beam()->field(BeamField::Eo);
    }
    QVERIFY(target != nullptr);
    target->activateWindow();
    target->setFocus();
    QVERIFY(QTest::qWaitFor([target] { return target->hasFocus(); }));
    if (auto* editor = qobject_cast<QPlainTextEdit*>(target))
        editor->clear();
    else
        line->clear();
    QTest::keyClicks(target, before);
    QTest::keyClick(target, Qt::Key(key), Qt::ShiftModifier);

    // T stays and nothing runs: the key typed, or the field refused it.
    QCOMPARE(w.main.eT->text(), QStringLiteral("0"));
    QCOMPARE(w.main.model().f, 0.0);
    const QString text = line != nullptr ? line->text() : qobject_cast<QPlainTextEdit*>(target)->toPlainText();
    QTEST(text.section(u' ', 0, 0), "typed");
}

QTEST_MAIN(BeamWindowTest)
#include "beam_window_test.moc"

void BeamWindowTest::loadTableTakesEffectAtTheNextRun()
{
    // A force of 999 N between nodes: placed on the node at 1 m as u3 is,
    // written back into the table, named among the corrections, and the
    // default beam's results bit for bit; the picture shows the set.
    WindowsFixture w;
    showNumberText(*w.main.Ew, "100");
    QTest::keyClick(w.main.bS, Qt::Key_Return);
    const TResults single = w.main.results();
    const QImage singlePicture = w.main.Im->canvas().copy();
    BeamWindow* beam = w.main.beam();
    beam->addLoadRow({"force", "1.006", "", "999", "", "0"});
    QTest::keyClick(w.main.bS, Qt::Key_Return);
    QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
    QCOMPARE(w.main.model().loads.size(), std::size_t(1));
    QCOMPARE(w.main.model().loads[0].position, 1.0);
    QCOMPARE(beam->loadTable()->item(0, 1)->text(), QStringLiteral("1"));
    QVERIFY(explained(*beam, QStringLiteral("load 1 position: 1.006 → 1")));
    QCOMPARE(w.main.results().ResW, single.ResW);
    QCOMPARE(w.main.results().ResM, single.ResM);
    QVERIFY(w.main.Im->canvas() != singlePicture);  // F1 in place of Q(t), no u3
    QVERIFY(!w.main.QM->isEnabled());               // the set says each load's kind
    QCOMPARE(w.main.windowTitle(), "* " + PlainCaption);

    // A second load changes the response by its own; undo takes it away.
    beam->addLoadRow({"distributed", "0", "1.5", "200", "", "90"});
    QTest::keyClick(w.main.bS, Qt::Key_Return);
    QCOMPARE(w.main.model().loads.size(), std::size_t(2));
    QCOMPARE(w.main.model().loads[1].q2, 200.0);
    QVERIFY(w.main.results().ResW != single.ResW);
    QTest::keyClick(w.main.bS, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(beam->loadTable()->rowCount(), 1);
    QCOMPARE(w.main.model().loads.size(), std::size_t(1));
    QCOMPARE(w.main.results().ResW, single.ResW);
    QTest::keyClick(w.main.bS, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(beam->loadTable()->rowCount(), 0);
    QVERIFY(w.main.model().loads.empty());
    QCOMPARE(w.main.Im->canvas(), singlePicture);
    QVERIFY(w.main.QM->isEnabled());
    QCOMPARE(w.main.windowTitle(), PlainCaption);
}

void BeamWindowTest::badLoadRowIsNamed_data()
{
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QString>("message");
    QTest::newRow("position") << QStringList{"force", "x", "", "1", "", "0"}
                              << QStringLiteral("load 1, x, from [m]: 'x' is not a number");
    QTest::newRow("end") << QStringList{"distributed", "0", "", "1", "", ""} << QStringLiteral("load 1, to [m]: '' is");
    QTest::newRow("phase") << QStringList{"moment", "1", "", "1", "", "1e999"}
                           << QStringLiteral("load 1, phase [°]: '1e999'");
}

void BeamWindowTest::badLoadRowIsNamed()
{
    QFETCH(QStringList, row);
    QFETCH(QString, message);
    WindowsFixture w;
    QTest::keyClick(w.main.bS, Qt::Key_Return);
    const TResults before = w.main.results();
    LoadRowTexts cells;
    for (int i = 0; i < LoadRowCells; ++i)
        cells[std::size_t(i)] = row[i].toStdString();
    w.main.beam()->addLoadRow(cells);
    QTest::keyClick(w.main.bS, Qt::Key_Return);
    QCOMPARE(w.errors.size(), 1);
    QVERIFY2(w.main.beam()->note()->text().contains(message), qPrintable(w.main.beam()->note()->text()));
    QVERIFY(w.main.model().loads.empty());
    QCOMPARE(w.main.results().ResW, before.ResW);
}
