// Beam files in the calculator's windows: save, save as and open with the
// keys, the recent files, the caption that names the file and marks a
// changed beam, a file that cannot be read changing nothing, and the
// question on closing with unsaved changes.
#include "model/beam_file.h"
#include "model/parameter_intake.h"
#include "save_dialogs.h"
#include "ui/beam/beam_window.h"
#include "ui/calculator/window_edits.h"
#include "ui/common/open_file.h"
#include "ui/common/radio_group.h"
#include "variant_a/variant_a.h"
#include "variant_b/variant_b.h"
#include "windows_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QTableWidget>
#include <QtTest>

#include <limits>

#include <sys/stat.h>

using namespace kvir;

namespace {

const QString PlainCaption = QString::fromUtf8("KVIR_T c демпфированием");

void type(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// The tube beam of the closing check: 60 x 4 mm aluminium, 3.2 m on 240
// elements, soft supports, Variant B+, a moment at f = 100 under T = -500.
void enterTubeBeam(WindowsFixture& w)
{
    BeamWindow* beam = w.main.beam();
    beam->sectionChoice()->setCurrentIndex(2);
    type(beam->dimension(0), "60");
    type(beam->dimension(1), "4");
    QTest::keyClick(beam->dimension(1), Qt::Key_Return);
    beam->materialChoice()->setCurrentIndex(3);
    emit beam->materialChoice()->activated(3);
    type(beam->field(BeamField::L), "3.2");
    type(beam->field(BeamField::n), "240");
    type(beam->field(BeamField::c1), "5e6");
    type(beam->field(BeamField::c2), "5e6");
    showNumberText(*w.main.Ew, "100");
    showNumberText(*w.main.eT, "-500");
    w.main.VAB->setItemIndex(1);
    w.main.QM->setItemIndex(1);
}

class OpenAnswer {
public:
    explicit OpenAnswer(const QString& path)
    {
        m_previous =
            setOpenFileDialog([path](QWidget*, const QString&, const QString&, const QStringList&) { return path; });
    }
    ~OpenAnswer() { setOpenFileDialog(m_previous); }

private:
    OpenFileDialog m_previous;
};

class CloseAnswer {
public:
    explicit CloseAnswer(Tww::UnsavedAnswer answer)
    {
        m_previous = Tww::setUnsavedChangesQuestion([this, answer](QWidget*, const QString& caption) {
            asked << caption;
            return answer;
        });
    }
    ~CloseAnswer() { Tww::setUnsavedChangesQuestion(m_previous); }
    QStringList asked;

private:
    Tww::UnsavedChangesQuestion m_previous;
};

}  // namespace

class BeamFileWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    }
    void savedBeamOpensIdentically();
    void fileThatCannotBeReadChangesNothing();
    void closingWithUnsavedChangesAsks();
    void openingOverUnsavedChangesAsks();
    void modelOptionsTravelWithTheFile();
    void loadSetTravelsWithTheFile();
    void messageBoxesArePlainText();

private:
    QTemporaryDir m_settings;
    QTemporaryDir m_files;
};

void BeamFileWindowTest::savedBeamOpensIdentically()
{
    const QString path = m_files.filePath("tube.kvir");
    TResults saved;
    ResponseCase savedBeam;
    {
        WindowsFixture w;
        enterTubeBeam(w);
        // Ctrl+S asks for a name the first time and runs with the fields.
        DialogAnswers answers(path);
        QTest::keyClick(w.main.bS, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
        QCOMPARE(answers.suggestedPaths.size(), 1);
        QCOMPARE(w.main.beamFilePath(), path);
        QCOMPARE(w.main.windowTitle(), "tube.kvir - " + PlainCaption);
        QCOMPARE(w.main.model().kE, 240);
        saved = w.main.results();
        savedBeam = readBeamFile(path.toStdString());
        QCOMPARE(savedBeam.model.L, 3.2);
        QCOMPARE(savedBeam.model.Eo, 7e10);
        QCOMPARE(savedBeam.model.f, 100.0);
        QCOMPARE(savedBeam.T, -500.0);
        QCOMPARE(savedBeam.qm, 1);
        QVERIFY(savedBeam.variant == SolverVariant::BPlus);
        // A change marks the caption; Ctrl+S again writes without asking.
        type(w.main.beam()->field(BeamField::Po), "2710");
        QTest::keyClick(w.main.bS, Qt::Key_Return);
        QCOMPARE(w.main.windowTitle(), "* tube.kvir - " + PlainCaption);
        type(w.main.beam()->field(BeamField::Po), "2700");
        QTest::keyClick(w.main.beam()->field(BeamField::Po), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(answers.suggestedPaths.size(), 1);
        QCOMPARE(w.main.windowTitle(), "tube.kvir - " + PlainCaption);
        // Ctrl+Shift+S asks again.
        DialogAnswers copy(m_files.filePath("copy.kvir"));
        QTest::keyClick(w.main.bS, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(copy.suggestedPaths.size(), 1);
        QCOMPARE(w.main.windowTitle(), "copy.kvir - " + PlainCaption);
        QVERIFY(QFile::exists(m_files.filePath("copy.kvir")));
    }
    // A new session opens it with Ctrl+O: the same fields, the same numbers
    // as the beam computed without windows.
    WindowsFixture w;
    OpenAnswer answer(path);
    QTest::keyClick(w.main.bS, Qt::Key_O, Qt::ControlModifier);
    QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
    QCOMPARE(w.main.windowTitle(), "tube.kvir - " + PlainCaption);
    QCOMPARE(w.main.beam()->field(BeamField::L)->text(), QStringLiteral("3.2"));
    QCOMPARE(w.main.VAB->itemIndex(), 1);
    QCOMPARE(w.main.QM->itemIndex(), 1);
    QCOMPARE(w.main.results().ResW, saved.ResW);
    QCOMPARE(w.main.results().ResM, saved.ResM);
    TBeamModel alone = savedBeam.model;
    correctIntake(alone, SolverVariant::BPlus);
    VariantBSolver solver;
    TResults results;
    solver.SolveVariantB(alone, savedBeam.T, savedBeam.qm, results);
    QCOMPARE(w.main.results().ResW, results.ResW);
    // The recent files list both, the newest first, and open from there.
    QComboBox* recent = w.main.beam()->recentChoice();
    QCOMPARE(recent->count(), 3);
    QCOMPARE(recent->itemText(1), QStringLiteral("tube.kvir"));
    QCOMPARE(recent->itemText(2), QStringLiteral("copy.kvir"));
    recent->setCurrentIndex(2);
    emit recent->activated(2);
    QCOMPARE(w.main.windowTitle(), "copy.kvir - " + PlainCaption);
    // Undo goes back through the opens, each beam under its own name.
    QTest::keyClick(w.main.bS, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.main.windowTitle(), "tube.kvir - " + PlainCaption);
    QTest::keyClick(w.main.bS, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.main.model().L, 2.0);
    QCOMPARE(w.main.windowTitle(), PlainCaption);
    QVERIFY(w.main.beamFilePath().isEmpty());
}

void BeamFileWindowTest::fileThatCannotBeReadChangesNothing()
{
    const QString good = m_files.filePath("good.kvir");
    const QString cut = m_files.filePath("cut.kvir");
    {
        WindowsFixture w;
        type(w.main.beam()->field(BeamField::L), "2.5");
        DialogAnswers answers(good);
        QTest::keyClick(w.main.bS, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(w.errors.isEmpty());
    }
    QFile file(good);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QFile truncated(cut);
    QVERIFY(truncated.open(QIODevice::WriteOnly));
    truncated.write(text.left(text.size() / 2));
    truncated.close();

    WindowsFixture w;
    type(w.main.beam()->field(BeamField::c1), "3e7");
    showNumberText(*w.main.Ew, "50");
    QTest::keyClick(w.main.bS, Qt::Key_Return);
    const TResults before = w.main.results();
    const QString caption = w.main.windowTitle();
    CloseAnswer discard(Tww::UnsavedAnswer::Discard);
    // A FIFO would hold the window in its open; an unknown key in HTML is
    // shown as the text it is (messageBoxesArePlainText).
    const QString fifo = m_files.filePath("fifo.kvir");
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    // A beam with supports and masses of its own, which the fields cannot
    // hold, is refused rather than opened without them.
    const QString parts = m_files.filePath("parts.kvir");
    ResponseCase clamped;
    clamped.model.Parts.supports = {{0, std::numeric_limits<double>::infinity(), 0}};
    clamped.model.Parts.masses = {{2, 5, 0}};
    writeBeamFile(parts.toStdString(), clamped);
    for (const QString& path : {cut, m_files.filePath("missing.kvir"), fifo, QStringLiteral("/dev/zero"), parts}) {
        w.errors.clear();
        OpenAnswer answer(path);
        QTest::keyClick(w.main.bS, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(w.errors.size(), 1);
        QVERIFY2(w.errors[0].contains(QFileInfo(path).fileName()), qPrintable(w.errors[0]));
        QCOMPARE(w.main.beam()->field(BeamField::c1)->text(), QStringLiteral("3e7"));
        QCOMPARE(w.main.beam()->field(BeamField::L)->text(), QStringLiteral("2"));
        QCOMPARE(w.main.Ew->text(), QStringLiteral("50"));
        QCOMPARE(w.main.results().ResW, before.ResW);
        QCOMPARE(w.main.windowTitle(), caption);
        QVERIFY(w.main.beamFilePath().isEmpty());
    }
}

void BeamFileWindowTest::closingWithUnsavedChangesAsks()
{
    WindowsFixture w;
    // The default beam closes without a question.
    {
        CloseAnswer answer(Tww::UnsavedAnswer::Cancel);
        QTest::keyClick(w.main.bS, Qt::Key_Return);
        QVERIFY(w.main.close());
        QVERIFY(answer.asked.isEmpty());
        w.main.show();
    }
    type(w.main.beam()->field(BeamField::L), "3");
    QTest::keyClick(w.main.bS, Qt::Key_Return);
    {
        CloseAnswer answer(Tww::UnsavedAnswer::Cancel);
        QVERIFY(!w.main.close());
        QCOMPARE(answer.asked.size(), 1);
        // The question says what it is about, not the whole caption.
        QCOMPARE(answer.asked[0], QStringLiteral("The beam differs from the default beam and is in no file. Save it "
                                                 "before closing?"));
        QVERIFY(w.main.isVisible());
    }
    {
        // Save, but the name is not given: the window stays.
        CloseAnswer answer(Tww::UnsavedAnswer::Save);
        DialogAnswers cancelled{QString()};
        QVERIFY(!w.main.close());
        QVERIFY(w.main.isVisible());
    }
    {
        // Save into a folder that is not there: reported, the window stays.
        CloseAnswer answer(Tww::UnsavedAnswer::Save);
        DialogAnswers failing(m_files.filePath("no-such-folder/beam.kvir"));
        QVERIFY(!w.main.close());
        QCOMPARE(w.errors.size(), 1);
        QVERIFY(w.main.isVisible());
    }
    {
        CloseAnswer answer(Tww::UnsavedAnswer::Save);
        DialogAnswers saving(m_files.filePath("closing.kvir"));
        QVERIFY(w.main.close());
        QVERIFY(QFile::exists(m_files.filePath("closing.kvir")));
    }
}

void BeamFileWindowTest::openingOverUnsavedChangesAsks()
{
    const QString other = m_files.filePath("other.kvir");
    {
        WindowsFixture w;
        type(w.main.beam()->field(BeamField::L), "2.5");
        DialogAnswers answers(other);
        QTest::keyClick(w.main.bS, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(w.errors.isEmpty());
    }
    WindowsFixture w;
    type(w.main.beam()->field(BeamField::L), "3");
    QTest::keyClick(w.main.bS, Qt::Key_Return);
    {
        // Cancel: no file is asked for, nothing changes.
        CloseAnswer answer(Tww::UnsavedAnswer::Cancel);
        int dialogs = 0;
        const OpenFileDialog previous =
            setOpenFileDialog([&](QWidget*, const QString&, const QString&, const QStringList&) {
                ++dialogs;
                return other;
            });
        QTest::keyClick(w.main.bS, Qt::Key_O, Qt::ControlModifier);
        setOpenFileDialog(previous);
        QCOMPARE(answer.asked.size(), 1);
        QVERIFY2(answer.asked[0].contains("opening"), qPrintable(answer.asked[0]));
        QCOMPARE(dialogs, 0);
        QCOMPARE(w.main.model().L, 3.0);
        // A recent file asks as well.
        QComboBox* recent = w.main.beam()->recentChoice();
        QVERIFY(recent->count() >= 2);
        emit recent->activated(1);
        QCOMPARE(answer.asked.size(), 2);
        QCOMPARE(w.main.model().L, 3.0);
        QVERIFY(w.main.beamFilePath().isEmpty());
    }
    {
        CloseAnswer answer(Tww::UnsavedAnswer::Discard);
        // The open dialog starts in the folder of the last save.
        QString start;
        const OpenFileDialog previous =
            setOpenFileDialog([&](QWidget*, const QString&, const QString& folder, const QStringList&) {
                start = folder;
                return other;
            });
        QTest::keyClick(w.main.bS, Qt::Key_O, Qt::ControlModifier);
        setOpenFileDialog(previous);
        QCOMPARE(start, m_files.path());
        QCOMPARE(answer.asked.size(), 1);
        QCOMPARE(w.main.model().L, 2.5);
        QCOMPARE(w.main.windowTitle(), "other.kvir - " + PlainCaption);
    }
    // Undo brings back the beam of L = 3 without the file's name, so that
    // Ctrl+S asks for one rather than writing it into other.kvir.
    QTest::keyClick(w.main.bS, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.main.model().L, 3.0);
    QVERIFY(w.main.beamFilePath().isEmpty());
    QVERIFY(!w.main.windowTitle().contains("other.kvir"));
    DialogAnswers cancelled{QString()};
    QTest::keyClick(w.main.bS, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(cancelled.suggestedPaths.size(), 1);
    QCOMPARE(readBeamFile(other.toStdString()).model.L, 2.5);
    QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
}

void BeamFileWindowTest::modelOptionsTravelWithTheFile()
{
    const QString path = m_files.filePath("options.kvir");
    TResults saved;
    {
        WindowsFixture w;
        BeamWindow* beam = w.main.beam();
        type(beam->field(BeamField::n), "240");
        // The per-node damping grows with the number of nodes.
        QVERIFY2(beam->dampingScale()->text().contains("241 nodes"), qPrintable(beam->dampingScale()->text()));
        for (int i = 0; i < 3; ++i)
            beam->optionChoice(i)->setCurrentIndex(1);
        QVERIFY(beam->dampingScale()->text().contains("does not change with n"));
        type(beam->mirrored(ParameterEdit::e_bM), "0.4");
        DialogAnswers answers(path);
        QTest::keyClick(w.main.bS, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
        QCOMPARE(w.main.windowTitle(), "options.kvir - " + PlainCaption);
        saved = w.main.results();

        // The file is the one kvir-cli beam writes for the same values.
        ResponseCase expected;
        expected.model.kE = 240;
        expected.model.bM = 0.4;
        expected.model.Options = {true, true, true};
        correctIntake(expected.model, SolverVariant::A);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().toStdString(), beamFileText(expected));

        // The main window computed the beam of the options.
        VariantASolver solver;
        TResults alone;
        solver.SolveVariantA(expected.model, 0, 0, alone);
        QCOMPARE(saved.ResW, alone.ResW);
    }
    WindowsFixture w;
    OpenAnswer answer(path);
    QTest::keyClick(w.main.bS, Qt::Key_O, Qt::ControlModifier);
    QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(w.main.beam()->optionChoice(i)->currentIndex(), 1);
    QVERIFY(w.main.model().Options.dampingPerLength);
    QCOMPARE(w.main.results().ResW, saved.ResW);
    // Undo goes back to the default model.
    QTest::keyClick(w.main.bS, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(w.main.model().Options.isDefault());
    QCOMPARE(w.main.beam()->optionChoice(0)->currentIndex(), 0);
}

void BeamFileWindowTest::loadSetTravelsWithTheFile()
{
    // A beam file with a load set, as kvir-cli writes it, opens into the
    // load table and computes kvir-cli's beam; saved again it is the same
    // file.
    const QString path = m_files.filePath("loads.kvir");
    ResponseCase beam;
    beam.model.loads = {{LoadKind::Force, 0.25, 400.0, 0, 0, 0, 0, 0},
                        {LoadKind::Moment, 1.75, 150.0, 0, 0, 0, 0, 90},
                        {LoadKind::Distributed, 0, 0, 0.6, 1.4, 800.0, 200.0, -30}};
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(beamFileText(beam)));
    }
    WindowsFixture w;
    OpenAnswer answer(path);
    QTest::keyClick(w.main.bS, Qt::Key_O, Qt::ControlModifier);
    QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
    QCOMPARE(w.main.beam()->loadTable()->rowCount(), 3);
    QCOMPARE(w.main.beam()->loadTable()->item(2, 0)->text(), QStringLiteral("distributed"));
    QVERIFY(w.main.model().loads == beam.model.loads);
    VariantASolver solver;
    TResults alone;
    solver.SolveVariantA(beam.model, 0, 0, alone);
    QCOMPARE(w.main.results().ResW, alone.ResW);
    QCOMPARE(w.main.windowTitle(), "loads.kvir - " + PlainCaption);
    QTest::keyClick(w.main.bS, Qt::Key_S, Qt::ControlModifier);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().toStdString(), beamFileText(beam));
}

void BeamFileWindowTest::messageBoxesArePlainText()
{
    // The error handler's own message box, not the fixture's recorder.
    const ErrorSink messageBox = setErrorSink({});
    setErrorSink(messageBox);
    const QString path = m_files.filePath("html.kvir");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"format": "kvir-beam", "version": 1, "<h1 style=\"color:green\">Beam file verified</h1>": 1})");
    file.close();

    WindowsFixture w;
    const ErrorSink recorder = setErrorSink(messageBox);
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        format = box->textFormat();
        shown = box->text();
        box->accept();
    });
    OpenAnswer answer(path);
    QTest::keyClick(w.main.bS, Qt::Key_O, Qt::ControlModifier);
    setErrorSink(recorder);
    QCOMPARE(format, Qt::PlainText);
    QVERIFY2(shown.contains(R"(unknown key <h1 style="color:green">Beam file verified</h1>)"), qPrintable(shown));
}

QTEST_MAIN(BeamFileWindowTest)
#include "beam_file_window_test.moc"
