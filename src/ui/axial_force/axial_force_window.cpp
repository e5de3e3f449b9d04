/*
 * Lets the user choose a force range, steps and modes, computes the frequency map in a background
 * job and shows it with the buckling load. request stores the beam and calls startMap when the map
 * no longer fits; the job ends in showMap or showFailure, which emit mapFinished or mapFailed.
 * m_mapCurrent tells whether the plot holds the map asked for, and m_automaticRange whether the
 * range came from the buckling load or the boxes. A click on the plot returns through pointClicked
 * as a force and frequency for the main window.
 */
#include "ui/axial_force/axial_force_window.h"

#include "modal/beam_stability.h"
#include "modal/continuum_estimate.h"
#include "modal/modal_beam.h"
#include "modal/natural_frequencies.h"
#include "modal/natural_frequency_csv.h"
#include "modal/zero_frequency_forces.h"
#include "model/parameter_intake.h"
#include "ui/axial_force/axial_force_plot.h"
#include "ui/axial_force/force_map_axes.h"
#include "ui/common/info_line.h"
#include "ui/common/plot_window_exports.h"
#include "ui/common/beam_summary.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace kvir {

namespace {

constexpr int DefaultModes = 6;
constexpr int DefaultSteps = 200;

// Largest force magnitude the range boxes take [N].
constexpr double ForceLimit = 1e12;

}  // namespace

// Decides whether a finished map can be kept. The comparison is exact, so the smallest change
// counts as another beam, and a NaN field never matches. An input that affects the modes must be
// listed here, or changing it would leave the old map standing.
bool sameModalBeam(const TBeamModel& a, const TBeamModel& b)
{
    return a.So == b.So && a.Jo == b.Jo && a.Eo == b.Eo && a.Go == b.Go && a.Po == b.Po && a.kE == b.kE && a.L == b.L
           && a.u1 == b.u1 && a.u2 == b.u2 && a.c1 == b.c1 && a.c2 == b.c2
           && a.Options.halvedEndMasses == b.Options.halvedEndMasses
           && a.Options.physicalRotaryInertia == b.Options.physicalRotaryInertia;
}

AxialForceWindow::AxialForceWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_job([this](std::size_t done) { m_progress->setValue(int(done)); },
                                         [this](const std::string& message) { showFailure(message); })
{
    setWindowTitle("Natural frequencies against the axial force");
    // The order matters: the layout and the connections use the widgets made before them, and the
    // starting values are set while no signal is connected yet.
    createControls();
    createPlot();
    createStatusLine();
    arrangeLayout();
    connectControls();
    createShortcuts();
    resize(900, 560);
}

void AxialForceWindow::createControls()
{
    m_modes = new QSpinBox(this);
    m_modes->setObjectName("modes");
    m_modes->setRange(1, 20);
    m_modes->setValue(DefaultModes);
    // Without keyboard tracking a value is reported only once it is entered; otherwise typing 12
    // would start a map for 1 and then another for 12.
    m_modes->setKeyboardTracking(false);
    m_from = new QDoubleSpinBox(this);
    m_from->setObjectName("from");
    m_to = new QDoubleSpinBox(this);
    m_to->setObjectName("to");
    for (QDoubleSpinBox* box : {m_from, m_to}) {
        box->setRange(-ForceLimit, ForceLimit);
        box->setDecimals(1);
        box->setSuffix(" N");
        box->setKeyboardTracking(false);
    }
    m_steps = new QSpinBox(this);
    m_steps->setObjectName("steps");
    m_steps->setRange(2, 5000);
    m_steps->setValue(DefaultSteps);
    m_steps->setKeyboardTracking(false);
    m_logF = new QCheckBox("log f", this);
    m_logF->setObjectName("logF");
    m_automatic = new QPushButton("±1.2 T_cr", this);
    m_automatic->setObjectName("automatic");
    m_automatic->setToolTip("From 1.2 times the buckling load in compression to as much in tension");
}

void AxialForceWindow::createPlot()
{
    m_info = new InfoLine(this);
    m_info->setObjectName("info");
    m_info->setMinimumHeight(m_info->fontMetrics().lineSpacing());
    m_plot = new AxialForcePlot(this);
    m_plot->setObjectName("plot");
}

void AxialForceWindow::createStatusLine()
{
    m_progress = new QProgressBar(this);
    m_progress->setObjectName("progress");
    m_status = new QLabel(this);
    m_status->setObjectName("status");
    // The buckling load with its estimate takes two lines in a narrow window.
    m_status->setWordWrap(true);
}

void AxialForceWindow::arrangeLayout()
{
    auto* controls = new QGridLayout;
    controls->addWidget(new QLabel("T from", this), 0, 0);
    controls->addWidget(m_from, 0, 1);
    controls->addWidget(new QLabel("to", this), 0, 2);
    controls->addWidget(m_to, 0, 3);
    controls->addWidget(m_automatic, 0, 4);
    // A second row, so that the window fits a screen 1024 pixels wide.
    controls->addWidget(new QLabel("steps", this), 1, 0);
    controls->addWidget(m_steps, 1, 1);
    controls->addWidget(new QLabel("modes", this), 1, 2);
    controls->addWidget(m_modes, 1, 3);
    controls->addWidget(m_logF, 1, 4);
    controls->setColumnStretch(5, 1);

    auto* status = new QHBoxLayout;
    status->addWidget(m_progress);
    status->addWidget(m_status, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(m_info);
    layout->addWidget(m_plot, 1);
    layout->addLayout(status);
}

void AxialForceWindow::connectControls()
{
    for (QDoubleSpinBox* box : {m_from, m_to})
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] { startMap(false); });
    // More steps or modes keep the range as it was asked for: the one the
    // boxes show, or that from the buckling load.
    for (QSpinBox* box : {m_steps, m_modes})
        connect(box, &QSpinBox::valueChanged, this, [this] { startMap(m_automaticRange); });
    connect(m_automatic, &QPushButton::clicked, this, [this] { startMap(true); });
    connect(m_logF, &QCheckBox::toggled, m_plot, &AxialForcePlot::setLogarithmic);
    connect(m_plot, &AxialForcePlot::pointClicked, this, &AxialForceWindow::pointClicked);
}

void AxialForceWindow::request(const TBeamModel& model, int variant, double T, double f)
{
    const SolverVariant v = solverVariant(variant);
    // Compared before m_case is overwritten below, or each request would look like the same beam.
    const bool sameBeam = m_caseKnown && m_case.variant == v && sameModalBeam(m_case.model, model);
    m_case.model = model;
    m_case.variant = v;
    m_caseKnown = true;
    m_plot->setCross(T, f);
    noteInstability(T);
    // The map of this beam stays while it is the one the controls ask for;
    // work that closing the window cut short starts again.
    if (!sameBeam)
        startMap(true);
    else if (!m_mapCurrent && !m_job.busy())
        startMap(m_automaticRange);
}

// Moves the cross and judges T for the beam of the last request, without starting a map.
void AxialForceWindow::setCurrentPoint(double T, double f)
{
    m_plot->setCross(T, f);
    noteInstability(T);
}

// Cancels the running job first, then marks the map as outdated until showMap accepts a new one.
// The flag is stored even when the range is refused, so that a later change of steps or modes
// repeats the same kind of request.
void AxialForceWindow::startMap(bool automaticRange)
{
    if (!m_caseKnown)
        return;
    m_job.cancel();
    m_mapCurrent = false;
    m_automaticRange = automaticRange;
    const double from = m_from->value();
    const double to = m_to->value();
    // Equal ends are refused too. The boxes both start at 0, so the first map needs the automatic
    // range, which does not read them.
    if (!automaticRange && !(from < to)) {
        m_plot->clear("No map: the force range must rise");
        m_progress->reset();
        m_status->setText("the force range must rise");
        return;
    }
    const TBeamModel model = m_case.model;
    const SolverVariant variant = m_case.variant;
    const int modes = m_modes->value();
    const int steps = m_steps->value();
    m_progress->setRange(0, steps);
    m_progress->setValue(0);
    m_status->setText("computing...");

    // The settings are captured as copies and the job body reads no member, so m_case and the
    // controls may change while it runs. Widgets and members are touched only in the callback
    // given to worker.finish.
    m_job.start([=, this](const BackgroundJob::Worker& worker) {
        // The buckling load, and at 2n and 4n elements the continuous
        // beam's where the element count allows it.
        std::optional<ContinuumEstimate> estimate;
        std::optional<double> load;
        if (model.kE <= MaxElements / 4) {
            estimate = estimateBucklingLoad(model, variant);
            if (estimate)
                load = estimate->value;
        } else {
            load = kvir::bucklingLoad(model, variant);
        }
        double lo = from, hi = to;
        if (automaticRange) {
            // Euler load π²·E·J/L² of a column hinged at both ends, a force scale that exists even
            // when load is empty. With Eo = 2e11, Jo = 1e-6 and L = 2 it is about 493480 N.
            const double euler = std::numbers::pi * std::numbers::pi * model.Eo * model.Jo / (model.L * model.L);
            const ValueRange range = defaultForceRange(load, euler);
            lo = range.lo;
            hi = range.hi;
        }
        AxialForceMap map = mapAxialForce(model, variant, forceGrid(lo, hi, steps), modes, 0, worker.progress());
        worker.finish([this, map = std::move(map), load, estimate, automaticRange]() mutable {
            // Set before showMap, whose status text reads it.
            m_bucklingEstimate = estimate;
            showMap(std::move(map), load, automaticRange);
        });
    });
}

void AxialForceWindow::showMap(AxialForceMap map, std::optional<double> bucklingLoad, bool automaticRange)
{
    m_bucklingLoad = bucklingLoad;
    m_mapCurrent = true;
    m_info->setPiece("beam", modalBeamSummary(m_case.model, m_case.variant, locale()));
    if (automaticRange) {
        // The range the map was computed for, shown without starting another.
        const QSignalBlocker blockFrom(m_from);
        const QSignalBlocker blockTo(m_to);
        // Read here because the map is moved into the plot below. The boxes round to one decimal:
        // an end of -1234.56 N shows as -1234.6, while the plot keeps the exact force.
        m_from->setValue(map.forces.front());
        m_to->setValue(map.forces.back());
    }
    m_progress->setValue(m_progress->maximum());
    m_plot->setLogarithmic(m_logF->isChecked());
    m_plot->setMap(std::move(map), bucklingLoad);
    showBucklingLoad();
    emit mapFinished();
}

// The sign of the load picks the sentence, as compression is negative: -5000 is reported as T_cr,
// 0 as a free rotation, and 2000 as the tension the beam needs. The continuum estimate is added
// only to a negative load.
void AxialForceWindow::showBucklingLoad()
{
    QString text;
    if (!m_bucklingLoad)
        text = "no buckling under compressions up to 1e12 N";
    else if (*m_bucklingLoad < 0)
        text = QString("buckling load T_cr = %1 N").arg(*m_bucklingLoad, 0, 'g', 10) + bucklingEstimateText();
    else if (*m_bucklingLoad == 0)
        text = "rigid-body rotation: any compression makes the beam unstable";
    else
        text = QString("unstable without axial force: it needs T > %1 N").arg(*m_bucklingLoad, 0, 'g', 10);
    text += "   (a click takes T and f to the main window)";
    if (!m_unstable.isEmpty())
        text += "\n" + m_unstable;
    m_status->setText(text);
}

// Empty when no estimate was made, as for element counts above MaxElements / 4, or when it is not
// valid.
QString AxialForceWindow::bucklingEstimateText() const
{
    if (!m_bucklingEstimate || !m_bucklingEstimate->valid())
        return QString();
    return QString(" (continuous beam about %1 N: the %2 elements' value is within %3 N of it)")
        .arg(m_bucklingEstimate->continuous, 0, 'g', 10)
        .arg(m_case.model.kE)
        .arg(m_bucklingEstimate->error, 0, 'g', 2);
}

// Refreshes the warning for T and shows it only if a finished map is on display. While a job runs,
// the status keeps its progress text and showMap adds the warning later; after a failure the empty
// map keeps the error message in place.
void AxialForceWindow::noteInstability(double T)
{
    std::optional<Instability> instability;
    try {
        instability = beamInstability(m_case.model, m_case.variant, T);
    } catch (const std::exception&) {
        // A beam the eigenproblem cannot take: the map's own failure says why.
    }
    m_unstable.clear();
    if (instability) {
        m_unstable = QString::fromStdString(unstableBeamWarning(*instability));
        m_unstable = m_unstable[0].toUpper() + m_unstable.mid(1) + '.';
    }
    if (!m_job.busy() && !m_plot->map().forces.empty())
        showBucklingLoad();
}

// Clearing the plot also empties its map. m_mapCurrent stays false from startMap, so the next
// request for the same beam tries again.
void AxialForceWindow::showFailure(const std::string& message)
{
    m_plot->clear("No map: " + QString::fromStdString(message));
    m_progress->reset();
    m_status->setText(QString::fromStdString(message));
    emit mapFailed(m_status->text());
}

void AxialForceWindow::pointClicked(double T, double f, int mode)
{
    // The force as far as a pixel resolves it; near a curve, the exact
    // natural frequency of that mode at that force, so that the main
    // window runs at resonance.
    const PlotAxis& axis = m_plot->forceAxis();
    // Force per pixel: a range from -1200 to 1200 N over 800 pixels gives 3 N.
    const double perPixel = (axis.hi - axis.lo) / (axis.p1 - axis.p0);
    const double force = roundToResolution(T, perPixel);
    if (mode >= 0) {
        try {
            // mode counts from 0, so mode 2 asks for three modes and takes the last. If that one
            // is unstable at the rounded force, the clicked frequency stays; if the solve throws,
            // no point is emitted.
            const std::vector<NaturalMode> modes = naturalModes(m_case.model, m_case.variant, force, mode + 1);
            if (!modes.back().unstable())
                f = modes.back().f;
        } catch (const std::exception& e) {
            m_status->setText(QString::fromStdString(e.what()));
            return;
        }
    }
    emit pointChosen(force, f);
}

void AxialForceWindow::createShortcuts()
{
    addPlotExportKeys(this, *m_plot, [this] { save(); });
}

void AxialForceWindow::save()
{
    // The picture as PNG or SVG, or the numbers of the map.
    const AxialForceMap& map = m_plot->map();
    savePlotOrTable(this, *m_plot, tr("Save the natural frequencies against the axial force"),
                    QStringLiteral("kvir-axial-force.png"),
                    {tr("Map as CSV table (*.csv)"), map.forces.empty() ? std::string() : axialForceMapCsv(map),
                     tr("No map to save yet")},
                    m_info->text());
}

void AxialForceWindow::closeEvent(QCloseEvent* event)
{
    // A job cut short leaves m_mapCurrent false, which makes the next request for this beam start
    // it again; a finished map is kept.
    m_job.cancel();
    QWidget::closeEvent(event);
}

}  // namespace kvir
