/*
 * Shows the newest run as a moving vibration shape and lets the user choose quantity, phase angle
 * and periodic load. A run or failure enters by follow or followFailure and is shown at once, or
 * kept until showEvent when the window is hidden. showRun hands the run to the plot, directly or,
 * under a periodic load, after a background solve, and asks for the comparison of the two solvers.
 * The angle comes from the timer or the slider and goes to the plot. Title and file names are read
 * from the picture on show, not from m_current, which may already be ahead of it.
 */
#include "ui/shape/shape_window.h"

#include "response/rounding_limit.h"
#include "response/unbounded_warning.h"
#include "ui/common/error_report.h"
#include "ui/common/fonts.h"
#include "ui/common/info_line.h"
#include "ui/common/locale_numbers.h"
#include "ui/common/picture_export.h"
#include "ui/common/save_file.h"
#include "ui/shape/frame_series.h"
#include "ui/shape/periodic_load_editor.h"
#include "ui/shape/periodic_shape.h"
#include "ui/shape/shape_plot.h"
#include "ui/shape/solver_check.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace kvir {

namespace {

// A frame every 15 ms: about 66 frames a second.
constexpr int FrameInterval = 15;

// After this time [ms] a check of the two solvers under way is shown as such.
constexpr int CheckNoticeDelay = 300;

// The index is the id of the radio button, and setQuantity turns the enum value into that id, so
// this list, the button texts and the enum must keep one order.
constexpr ResponseQuantity Quantities[] = {ResponseQuantity::W, ResponseQuantity::V, ResponseQuantity::N,
                                           ResponseQuantity::M};

}  // namespace

// The font is set first because the create methods measure text with it, and the widgets have to
// exist before arrangeLayout places them. The timer is only prepared here; showEvent starts it
// through setPlaying.
ShapeWindow::ShapeWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_plot(new ShapePlot(this)), m_load(new PeriodicLoadEditor(this)),
      m_periodicJob([](std::size_t) {},
                    [this](const std::string& message) { showPeriodicFailure(QString::fromStdString(message)); }),
      m_frames([this](std::size_t done) { m_framesBar->setValue(int(done)); },
               [this](const std::string& message) {
                   // The progress dialog is closed before the error is reported, so that it does
                   // not stay open over work that has ended.
                   m_framesProgress->reset();
                   reportError(message);
               })
{
    setFont(windowFont());
    createQuantityChoice();
    createPlayControls();
    createInfoLine();
    arrangeLayout();
    createShortcuts();
    createFramesProgress();
    // With PeriodOnScreen at 1500 ms a step of 15 ms turns the phase by 3.6°, which makes 100
    // frames per period.
    m_timer.setInterval(FrameInterval);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ShapeWindow::tick);
    connect(m_load, &PeriodicLoadEditor::changed, this, &ShapeWindow::applyLoad);
    updateTitle();
    // The picture at its own size to begin with, as far as the screen has
    // room for it (showBeside).
    resize(sizeHint());
}

void ShapeWindow::createQuantityChoice()
{
    m_quantities = new QButtonGroup(this);
    const char* const texts[] = {QT_TR_NOOP("&W deflection"), QT_TR_NOOP("&V rotation"),
                                 QT_TR_NOOP("&N transverse force"), QT_TR_NOOP("&M bending moment")};
    for (int q = 0; q < 4; ++q) {
        auto* button = new QRadioButton(tr(texts[q]), this);
        m_quantities->addButton(button, q);
    }
    // Checked before the signal is connected, so the plot is not redrawn here; it starts with W
    // anyway.
    m_quantities->button(0)->setChecked(true);
    connect(m_quantities, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // A change of choice toggles two buttons, the old one off and the new one on; only the
        // second redraws the plot.
        if (checked)
            m_plot->setQuantity(Quantities[id]);
    });
}

void ShapeWindow::createPlayControls()
{
    m_play = new QPushButton(tr("Pause"), this);
    m_play->setObjectName(QStringLiteral("play"));
    m_play->setToolTip(tr("Play or pause (Space)"));
    connect(m_play, &QPushButton::clicked, this, [this] { setPlaying(!m_playing); });
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("angle"));
    // 360° is the same position as 0° and is left out.
    m_slider->setRange(0, 359);
    m_slider->setPageStep(15);
    m_slider->setToolTip(tr("Phase angle ωt; moving it pauses the motion"));
    // Meant for moves by the user. showAngleControls blocks this signal when it sets the slider
    // itself.
    connect(m_slider, &QSlider::valueChanged, this, [this](int degrees) { setAngle(degrees); });
    m_angleText = new QLabel(this);
    // Wide enough for the longest text, so the slider beside it does not change its length as the
    // angle gains or loses digits.
    m_angleText->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("ωt = 360°  ")));
}

void ShapeWindow::createFramesProgress()
{
    // The bar is set directly: the dialog's own setValue would run the
    // event loop inside every progress report.
    m_framesProgress = new QProgressDialog(tr("Writing the frames of one period..."), tr("Cancel"), 0, 1, this);
    m_framesProgress->setObjectName(QStringLiteral("framesProgress"));
    m_framesProgress->setWindowTitle(tr("Frames of one period"));
    m_framesProgress->setWindowModality(Qt::WindowModal);
    m_framesBar = new QProgressBar(m_framesProgress);
    m_framesProgress->setBar(m_framesBar);
    // A new QProgressDialog would show itself after its minimum duration; the reset keeps it
    // hidden until startSavingFrames shows it.
    m_framesProgress->reset();
    // Cancel stops the worker after its frame and takes back what it wrote.
    connect(m_framesProgress, &QProgressDialog::canceled, this, [this] { m_frames.cancel(); });
}

void ShapeWindow::createInfoLine()
{
    m_info = new InfoLine(this);
    m_info->setObjectName(QStringLiteral("info"));
    // Room for two lines from the start, so that the window keeps its
    // height when the first run brings the first text or when the text
    // needs a second line.
    m_info->setMinimumHeight(2 * m_info->fontMetrics().lineSpacing());
    m_info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_info->setPiece("agreement", QString());
    m_info->setPiece("unbounded", QString());
    m_info->setPiece("periodic", QString());
    m_check = new SolverCheck(this);
    connect(m_check, &SolverCheck::checked, this, [this](const QString& text) { m_info->setPiece("agreement", text); });
}

bool ShapeWindow::checking() const
{
    return m_check->busy();
}

// From top to bottom: the picture with the load editor, the info line, the controls. The picture
// row alone has a stretch factor and takes the spare height, as the slider takes the spare width
// of its row.
void ShapeWindow::arrangeLayout()
{
    auto* controls = new QHBoxLayout;
    for (QAbstractButton* button : m_quantities->buttons())
        controls->addWidget(button);
    controls->addSpacing(20);
    controls->addWidget(m_play);
    controls->addWidget(m_slider, 1);
    controls->addWidget(m_angleText);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    auto* picture = new QHBoxLayout;
    picture->addWidget(m_plot, 1);
    picture->addWidget(m_load);
    layout->addLayout(picture, 1);
    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(8, 0, 8, 0);
    strip->addLayout(controls);
    auto* info = new QHBoxLayout;
    info->setContentsMargins(8, 0, 8, 0);
    info->addWidget(m_info);
    layout->addLayout(info);
    layout->addLayout(strip);
}

void ShapeWindow::createShortcuts()
{
    const auto shortcut = [this](const QKeySequence& keys, auto&& action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence(Qt::Key_Space), [this] { setPlaying(!m_playing); });
    // The letters stand in the order of the button ids. Checking the button is enough, since its
    // toggle passes the quantity on to the plot.
    for (int q = 0; q < 4; ++q)
        shortcut(QKeySequence(QStringLiteral("WVNM").at(q).unicode()),
                 [this, q] { m_quantities->button(q)->setChecked(true); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_E), [this] { guarded([this] { savePicture(); }); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copyPicture(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), [this] { guarded([this] { askAndSaveFrames(); }); });
}

// While the window is hidden only the newest run is kept and nothing is solved or drawn. Clearing
// the pending failure matters, because showEvent chooses between run and failure by that text.
void ShapeWindow::follow(const BeamRun& run)
{
    if (!isVisible()) {
        m_pending = run;
        m_pendingFailure.clear();
        m_hasPending = true;
        return;
    }
    showRun(run);
}

// Replaces a pending run in the same way. The message must not be empty, or showEvent would take
// the failure for a run.
void ShapeWindow::followFailure(const QString& message)
{
    if (!isVisible()) {
        m_pending = BeamRun{};
        m_pendingFailure = message;
        m_hasPending = true;
        return;
    }
    showFailure(message);
}

void ShapeWindow::showFailure(const QString& message)
{
    // Both jobs are cancelled first, so that a late result of an earlier run does not write over
    // the failure.
    m_check->cancel();
    m_periodicJob.cancel();
    m_current = BeamRun{};
    m_info->setPiece("periodic", QString());
    m_plot->setFailure(message);
    updateTitle();
    m_info->setPiece("unbounded", QString());
    m_info->setPiece("agreement", QString());
}

// Brings picture, title and info line to this run. showShape comes before updateTitle because the
// title is read from the picture; while a periodic response is being computed both still show the
// former run, and showPeriodic renews the title.
void ShapeWindow::showRun(const BeamRun& run)
{
    m_current = run;
    showShape();
    updateTitle();
    // Under a periodic load the harmonics have their own warnings.
    QString unbounded =
        run.solution.unbounded && m_harmonics.empty() ? QString::fromStdString(unboundedWarning(run.f)) : QString();
    if (!unbounded.isEmpty())
        unbounded[0] = unbounded[0].toUpper();
    m_info->setPiece("unbounded", unbounded);
    QString unstable = QString::fromStdString(run.unstable);
    if (!unstable.isEmpty())
        unstable = unstable[0].toUpper() + unstable.mid(1) + '.';
    m_info->setPiece("stability", unstable);
    QString rounding = run.solution.roundingLimited ? QString::fromStdString(roundingLimitedWarning(run.f)) : QString();
    if (!rounding.isEmpty())
        rounding = rounding[0].toUpper() + rounding.mid(1) + '.';
    m_info->setPiece("rounding", rounding);
    // Where the response is unbounded, or rounding near f = 0 spoils it,
    // rounding sets both solvers' answers, and comparing them says nothing
    // about the solvers.
    if (run.empty() || run.solution.unbounded || run.solution.roundingLimited) {
        // A comparison still under way belongs to an earlier run, and its answer would fill the
        // piece that is emptied here.
        m_check->cancel();
        m_info->setPiece("agreement", QString());
        return;
    }
    m_check->request(run.beam, run.f);
    // The figure of the last run stays while the new one is computed, so
    // that a held step key does not make the line flicker; a check that
    // takes longer (a beam of many elements) says so.
    QTimer::singleShot(CheckNoticeDelay, this, [this] {
        // Asked only when the delay is over, so a comparison that ends within 300 ms shows its
        // result without this notice before it.
        if (m_check->busy())
            m_info->setPiece("agreement", tr("Variant A and B+ being compared..."));
    });
}

// An empty m_harmonics means no periodic load: the run is then shown as it is. Otherwise the solve
// goes to the background job, with the run's frequency as the base frequency.
void ShapeWindow::showShape()
{
    if (m_harmonics.empty() || m_current.empty()) {
        // A periodic solve still under way would otherwise replace this picture when it ends.
        m_periodicJob.cancel();
        m_info->setPiece("periodic", QString());
        m_plot->setRun(m_current);
        return;
    }
    // The picture of the last run stays until the new one is computed.
    m_periodicJob.start([this, run = m_current, harmonics = m_harmonics](const BackgroundJob::Worker& worker) {
        // The worker has its own copies of run and harmonics, so m_current and m_harmonics may
        // change while it solves.
        PeriodicShape shape =
            solvePeriodicShape(run.beam, run.f, harmonics, [&worker] { return worker.stopRequested(); });
        // After a stop the solve has ended early and its shape is incomplete, so it is not passed
        // on.
        if (worker.stopRequested())
            return;
        // Takes along the run that was solved, so that shape and run belong together. The lambda
        // is mutable because the shape is moved out of it.
        worker.finish([this, run, shape = std::move(shape)]() mutable { showPeriodic(run, std::move(shape)); });
    });
    QTimer::singleShot(CheckNoticeDelay, this, [this] {
        if (m_periodicJob.busy())
            m_info->setPiece("periodic", tr("Periodic response being computed..."));
    });
}

void ShapeWindow::showPeriodic(const BeamRun& run, PeriodicShape shape)
{
    // A reference into shape: all that is read from it has to be read before shape is moved into
    // the plot below.
    const PeriodicResponse& response = shape.response;
    QString text =
        tr("Periodic load: harmonics %1 of ω = %2 rad/s")
            .arg(harmonicOrders(response.harmonics), QString::fromStdString(localeNumbers().general(response.omega)));
    const QString warnings = periodicWarnings(response);
    if (!warnings.isEmpty())
        text += QStringLiteral(". ") + warnings;
    m_info->setPiece("periodic", text);
    m_plot->setRun(run, std::move(shape));
    updateTitle();
}

// The chosen harmonics stay in force, so the next run tries the periodic solve again.
void ShapeWindow::showPeriodicFailure(const QString& message)
{
    // The run's own harmonic rather than an older periodic picture.
    m_plot->setRun(m_current);
    updateTitle();
    m_info->setPiece("periodic", tr("No periodic response: %1").arg(message));
}

// Takes over the load set in the editor and shows the current run under it. The harmonics are
// gathered in a local list first, so rows that cannot be read leave m_harmonics untouched; with
// the periodic choice off the list stays empty, which selects the single harmonic.
void ShapeWindow::applyLoad()
{
    std::vector<LoadHarmonic> harmonics;
    if (m_load->periodic()) {
        try {
            harmonics = m_load->harmonics();
        } catch (const std::invalid_argument& e) {
            // Bad rows change nothing: the picture and the choice stay.
            m_load->setPeriodic(!m_harmonics.empty());
            m_info->setPiece("periodic", tr("Harmonics not taken: %1").arg(QString::fromUtf8(e.what())));
            return;
        }
    }
    m_harmonics = std::move(harmonics);
    // A run or failure still to be shown takes the load when it is; a
    // failure shown has no beam to load.
    if (!m_hasPending && m_plot->picture().failure().isEmpty())
        follow(m_current);
}

// Goes through the button, so that choice and picture agree; the toggle signal sets the plot. If
// the button is already checked, nothing happens.
void ShapeWindow::setQuantity(ResponseQuantity quantity)
{
    m_quantities->button(int(quantity))->setChecked(true);
}

ResponseQuantity ShapeWindow::quantity() const
{
    return m_plot->picture().quantity();
}

// Also sets the origin of the motion anew, at the angle on show and the present time, so play goes
// on where it stopped: from 90°, 375 ms later the angle is 90 + 360 * 375 / 1500 = 180°. In a
// hidden window the wish to play is noted but the timer stays off.
void ShapeWindow::setPlaying(bool playing)
{
    m_playing = playing;
    m_play->setText(playing ? tr("Pause") : tr("Play"));
    m_startAngle = m_plot->angle();
    m_clock.start();
    if (playing && isVisible())
        m_timer.start();
    else
        m_timer.stop();
}

// Pauses first, since the next tick would otherwise overwrite the chosen angle.
void ShapeWindow::setAngle(double degrees)
{
    if (m_playing)
        setPlaying(false);
    m_plot->showAngle(degrees);
    showAngleControls(degrees);
}

double ShapeWindow::angle() const
{
    return m_plot->angle();
}

// Takes the angle from the clock and not from a count of ticks, so late or lost ticks make the
// motion jump ahead but do not slow it down.
void ShapeWindow::tick()
{
    const double degrees = angleAfter(m_startAngle, m_clock.elapsed());
    m_plot->showAngle(degrees);
    showAngleControls(degrees);
}

void ShapeWindow::showAngleControls(double degrees)
{
    // 359.6° rounds to 360 and is shown as 0, which keeps the value within the slider's range.
    const int whole = int(std::lround(degrees)) % 360;
    // Without the blocker the slider would call setAngle, which would pause the motion at each
    // tick and round the plot's angle to whole degrees.
    const QSignalBlocker blocker(m_slider);
    m_slider->setValue(whole);
    m_angleText->setText(tr("ωt = %1°").arg(whole));
}

// Has to be called after the plot has changed. The failure is tested first, because a failed run
// is empty too.
void ShapeWindow::updateTitle()
{
    const BeamRun& run = m_plot->picture().run();
    if (!m_plot->picture().failure().isEmpty()) {
        setWindowTitle(tr("Vibration shape: the last run failed"));
        return;
    }
    if (run.empty()) {
        setWindowTitle(tr("Vibration shape: no run yet"));
        return;
    }
    if (const auto& periodic = m_plot->picture().periodic()) {
        setWindowTitle(tr("Vibration shape: periodic load of ω = %1 rad/s, %2")
                           .arg(QString::fromStdString(localeNumbers().general(periodic->response.omega)),
                                variantName(run.beam.variant)));
        return;
    }
    setWindowTitle(tr("Vibration shape: f = %1 rad/s, %2")
                       .arg(QString::fromStdString(localeNumbers().general(run.f)), variantName(run.beam.variant)));
}

QString ShapeWindow::fileStem() const
{
    const BeamRun& run = m_plot->picture().run();
    QString f = QString::fromStdString(localeNumbers().general(run.f));
    // A decimal comma of the locale becomes a point: a frequency written 12,5 gives shape-W-f12.5.
    f.replace(u',', u'.');
    return QStringLiteral("shape-%1-f%2").arg(quantityName(quantity()), f);
}

void ShapeWindow::savePicture()
{
    // Read once, so that the drawing callback uses the angle of the moment the picture was asked
    // for, even if the motion goes on.
    const double degrees = angle();
    const ShapePicture& picture = m_plot->picture();
    // The namespace is written out because the member of the same name hides the free function.
    kvir::savePicture(this, m_plot->frame(), fileStem() + QStringLiteral(".png"),
                      [&picture, degrees](QPaintDevice& device) { picture.draw(device, degrees); });
}

void ShapeWindow::copyPicture()
{
    kvir::copyPicture(m_plot->frame());
}

void ShapeWindow::askAndSaveFrames()
{
    bool ok = false;
    // Starts at 24 frames and accepts 2 to 3600. Giving up here or in the folder dialog writes
    // nothing.
    const int K =
        QInputDialog::getInt(this, tr("Frames of one period"), tr("Number of frames K:"), 24, 2, 3600, 1, &ok);
    if (!ok)
        return;
    const QString folder = chooseSaveFolder(this, tr("Folder for the frames"));
    if (!folder.isEmpty())
        startSavingFrames(folder, K);
}

// Writes in the calling thread, without progress reports, and returns when the series is done;
// startSavingFrames does the same work in the background.
void ShapeWindow::saveFrames(const QString& folder, int K) const
{
    writeFrameSeries(m_plot->picture(), folder, fileStem(), K, {});
}

void ShapeWindow::startSavingFrames(const QString& folder, int K)
{
    m_framesBar->setRange(0, K);
    m_framesBar->setValue(0);
    m_framesProgress->show();
    // Picture and file stem are copied for the worker, so all frames show the same run and
    // quantity even if a new run arrives while they are written.
    m_frames.start(
        [this, picture = m_plot->picture(), folder, stem = fileStem(), K](const BackgroundJob::Worker& worker) {
            writeFrameSeries(picture, folder, stem, K, worker.progress());
            worker.finish([this] { m_framesProgress->reset(); });
        });
}

// Shows what arrived while the window was hidden, then lets setPlaying restart the clock and, if
// playing, the timer, so the hidden time does not count as motion. Qt marks the widget visible
// before it sends this event, so the isVisible test in setPlaying holds.
void ShapeWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_hasPending) {
        m_hasPending = false;
        if (m_pendingFailure.isEmpty())
            showRun(m_pending);
        else
            showFailure(m_pendingFailure);
    }
    setPlaying(m_playing);
}

// Stops the timer but leaves m_playing as it is, so that showEvent knows whether to go on.
void ShapeWindow::hideEvent(QHideEvent* event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

}  // namespace kvir
