// The main window's beam files: open (Ctrl+O, a recent file, or the file
// named at start), save (Ctrl+S), save as (Ctrl+Shift+S), the caption that
// names the file and marks a changed beam, and the question on closing
// with unsaved changes.
#include "model/beam_file.h"
#include "ui/beam/beam_window.h"
#include "ui/calculator/Unit1.h"
#include "ui/calculator/Unit2.h"
#include "ui/common/error_report.h"
#include "ui/common/locale_numbers.h"
#include "ui/common/open_file.h"
#include "ui/common/radio_group.h"
#include "ui/common/save_file.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

namespace kvir {

namespace {

const QString BeamFileFilter = QStringLiteral("kvir beam (*.kvir)");

// How many beam files the recent list keeps.
constexpr int RecentFileCount = 6;

QSettings settings()
{
    return QSettings(QStringLiteral("kvir"), QStringLiteral("kvir"));
}

const QString RecentKey = QStringLiteral("beamFiles/recent");

Tww::UnsavedAnswer askWhetherToSave(QWidget* parent, const QString& question)
{
    // Plain text: the question holds the file's name.
    QMessageBox box(QMessageBox::Question, QString::fromLatin1(ProgramTitle), question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Save);
    box.setTextFormat(Qt::PlainText);
    const auto answer = QMessageBox::StandardButton(box.exec());
    if (answer == QMessageBox::Save)
        return Tww::UnsavedAnswer::Save;
    return answer == QMessageBox::Discard ? Tww::UnsavedAnswer::Discard : Tww::UnsavedAnswer::Cancel;
}

Tww::UnsavedChangesQuestion& unsavedChangesQuestion()
{
    static Tww::UnsavedChangesQuestion question = askWhetherToSave;
    return question;
}

// The inputs of a beam as the fields hold them, in the order of
// Tww::parameterState: f, T, u1, u2, u3, bE, bM, then the beam window's.
ParameterState stateOf(const ResponseCase& beam)
{
    const TBeamModel& m = beam.model;
    ParameterState state;
    for (double value : {m.f, beam.T, m.u1, m.u2, m.u3, m.bE, m.bM})
        state.texts << roundTripText(value);
    for (const BeamFieldInfo& info : beamFields())
        state.texts << roundTripText(beamFieldValue(m, info.field));
    state.texts << BeamWindow::optionWords(m.Options);
    for (const LoadRowTexts& row : rowsOfLoads(m.loads))
        state.texts << QString::fromStdString(joinedRow(row));
    state.variant = beam.variant == SolverVariant::A ? 0 : 1;
    state.loadKind = beam.qm == 0 ? 0 : 1;
    return state;
}

}  // namespace

Tww::UnsavedChangesQuestion Tww::setUnsavedChangesQuestion(UnsavedChangesQuestion question)
{
    return std::exchange(unsavedChangesQuestion(), std::move(question));
}

void Tww::connectFileCommands()
{
    connect(m_beam, &BeamWindow::openRequested, this, [this] { guarded([this] { openBeamFile(); }); });
    connect(m_beam, &BeamWindow::saveRequested, this, [this] { guarded([this] { saveBeamFile(); }); });
    connect(m_beam, &BeamWindow::saveAsRequested, this, [this] { guarded([this] { saveBeamFileAs(); }); });
    connect(m_beam, &BeamWindow::recentFileChosen, this,
            [this](const QString& path) { guarded([this, &path] { openBeamFile(path); }); });
    m_beam->setRecentFiles(settings().value(RecentKey).toStringList());
}

void Tww::openBeamFile()
{
    if (!settleUnsavedChanges(QStringLiteral("opening another beam file")))
        return;
    const QString path = chooseOpenFile(this, QStringLiteral("Open beam"), {BeamFileFilter});
    if (!path.isEmpty())
        readBeamFileIntoFields(path);
}

void Tww::openBeamFile(const QString& path)
{
    if (settleUnsavedChanges(QStringLiteral("opening %1").arg(QFileInfo(path).fileName())))
        readBeamFileIntoFields(path);
}

void Tww::readBeamFileIntoFields(const QString& path)
{
    // The file is read and checked whole before any field changes.
    const ResponseCase beam = readBeamFile(path.toStdString());
    // The fields hold two supports and no point masses: a beam with its own
    // supports or masses is refused whole rather than opened without them.
    if (beam.model.hasParts())
        throw BeamFileError(path.toStdString()
                            + ": its supports and point masses cannot be edited in the windows yet; kvir-cli and "
                              "Python compute it");
    const ParameterState previous = parameterState();
    ParameterState opened = stateOf(beam);
    opened.file = path;
    try {
        applyParameterState(opened);
    } catch (...) {
        // A beam the run refuses leaves the fields, and the name, as they were.
        guarded([this, &previous] { applyParameterState(previous); });
        throw;
    }
    m_savedStates[path] = parameterState();
    rememberRecentFile(path);
    updateCaption();
}

bool Tww::settleUnsavedChanges(const QString& doing)
{
    if (!hasUnsavedChanges())
        return true;
    const QString question = m_filePath.isEmpty()
                                 ? QStringLiteral("The beam differs from the default beam and is in no file. Save it "
                                                  "before %1?")
                                       .arg(doing)
                                 : QStringLiteral("The beam of %1 has changed. Save it before %2?")
                                       .arg(QFileInfo(m_filePath).fileName(), doing);
    switch (unsavedChangesQuestion()(this, question)) {
    case UnsavedAnswer::Discard:
        return true;
    case UnsavedAnswer::Save:
        guarded([this] { saveBeamFile(); });
        // A save cancelled or failed keeps what there is.
        return !hasUnsavedChanges();
    case UnsavedAnswer::Cancel:
        break;
    }
    return false;
}

void Tww::saveBeamFile()
{
    if (m_filePath.isEmpty())
        saveBeamFileAs();
    else
        saveBeamTo(m_filePath);
}

void Tww::saveBeamFileAs()
{
    const QString suggested = m_filePath.isEmpty() ? QStringLiteral("beam.kvir") : m_filePath;
    const SaveChoice choice = chooseSaveFile(this, QStringLiteral("Save beam"), suggested, {BeamFileFilter});
    if (!choice.path.isEmpty())
        saveBeamTo(choice.path);
}

void Tww::saveBeamTo(const QString& path)
{
    // What is saved is the beam the fields give: run with them first.
    bSClick();
    ResponseCase beam = m_lastRun.beam;
    beam.model.f = m_lastRun.f;
    writeFileSafely(path, QByteArray::fromStdString(beamFileText(beam)));
    m_filePath = path;
    m_savedStates[path] = parameterState();
    m_history.rename(parameterState());
    rememberRecentFile(path);
    updateCaption();
}

void Tww::rememberRecentFile(const QString& path)
{
    QStringList recent = settings().value(RecentKey).toStringList();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > RecentFileCount)
        recent.removeLast();
    settings().setValue(RecentKey, recent);
    m_beam->setRecentFiles(recent);
}

bool Tww::hasUnsavedChanges() const
{
    if (!m_filePath.isEmpty())
        return parameterState() != m_savedStates.value(m_filePath);
    return !isDefaultBeam(m_model);
}

void Tww::updateCaption()
{
    const QString name = m_filePath.isEmpty() ? QString() : QFileInfo(m_filePath).fileName();
    setWindowTitle(caption(name, hasUnsavedChanges()));
}

void Tww::closeEvent(QCloseEvent* event)
{
    // A save cancelled or failed keeps the window open.
    if (settleUnsavedChanges(QStringLiteral("closing")))
        QWidget::closeEvent(event);
    else
        event->ignore();
}

}  // namespace kvir
