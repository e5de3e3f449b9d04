/*
 * Runs the frequency response window. A change that affects the curve ends in startSweep(), which
 * cancels the running job, empties the display, asks m_source for the beam and hands copies of the
 * inputs to a worker. The worker sweeps, refines the peaks and composes the texts; its finishing
 * step calls showCurve(), which fills the window and emits sweepFinished. With a random load
 * active, startRandom() takes the place of the sweep. Errors of a run end in showProblem(). The
 * frequencies, values and peaks kept as members belong to the last finished sweep and are emptied
 * when the next run begins.
 */
#include "ui/response/response_window.h"

#include "modal/beam_stability.h"
#include "modal/continuum_estimate.h"
#include "modal/natural_frequencies.h"
#include "response/frequency_grid.h"
#include "response/frequency_sweep.h"
#include "response/rounding_limit.h"
#include "response/sweep_csv.h"
#include "model/results.h"
#include "ui/common/info_line.h"
#include "ui/common/plot_window_exports.h"
#include "ui/common/solver_agreement_text.h"
#include "ui/common/beam_summary.h"
#include "ui/response/frequency_box.h"
#include "ui/response/random_load_choice.h"
#include "ui/response/response_plot.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QSettings>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kvir {

namespace {

// The default range shows the first five resonances of the default beam
// (77 to 3400 rad/s) on a logarithmic frequency axis.
constexpr double DefaultFrom = 10;  // [rad/s]
constexpr double DefaultTo = 5000;  // [rad/s]
constexpr int DefaultSteps = 1500;
constexpr double MaxFrequency = 1e9;  // [rad/s]

// Numbers with the locale's decimal separator and no thousands
// separators, as in the spin boxes.
QString peakText(std::size_t k, const Resonance& peak, ResponseQuantity quantity, QLocale locale)
{
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // k counts from 0, the list and the plot's markers from 1: k = 0 at 77 rad/s begins with "1  f
    // = 77.000 rad/s", padded to two places.
    const QString where = QString("%1  f = %2 rad/s  ").arg(k + 1, 2).arg(locale.toString(peak.f, 'f', 3));
    const QString magnitude = magnitudeLabel(quantity).section(' ', 0, 0);
    switch (peak.kind) {
    case ResonanceKind::Unbounded:
        return where + magnitude + " unbounded: undamped resonance or buckling";
    case ResonanceKind::RigidBody:
        return where + magnitude + " unbounded: rigid-body motion that no support resists";
    case ResonanceKind::Peak:
        break;
    }
    return where + magnitude + " = " + locale.toString(peak.magnitude, 'e', 3) + " "
           + QString::fromUtf8(unitOf(quantity));
}

// Where the two solvers are checked against each other: at the largest
// finite peak, where the response is largest and the solves most
// sensitive; at the largest finite sample when the range holds no such
// peak [rad/s]. Where the response is unbounded, or limited by rounding
// near f = 0, rounding alone sets both answers, and comparing them says
// nothing about the solvers.
double checkFrequency(const ResponseCase& c, const std::vector<double>& frequencies,
                      const std::vector<double>& magnitudes, const std::vector<Resonance>& peaks)
{
    const auto finitePeak = [](const Resonance& r) { return r.kind == ResonanceKind::Peak; };
    const auto largerPeak = [](const Resonance& a, const Resonance& b) { return a.magnitude < b.magnitude; };
    std::vector<Resonance> finite;
    std::copy_if(peaks.begin(), peaks.end(), std::back_inserter(finite), finitePeak);
    if (!finite.empty())
        return std::max_element(finite.begin(), finite.end(), largerPeak)->f;
    // The agreement compares the single solves, whose rounding counts here.
    ResponseCase single = c;
    single.arithmetic = ResponseArithmetic::Extended;
    const EndRounding rounding(single);
    std::size_t largest = 0;
    // Starts below zero, so a magnitude of 0 counts too. If no sample qualifies, largest stays 0
    // and the first frequency is returned, so the lists must not be empty.
    double largestMagnitude = -1;
    for (std::size_t i = 0; i < magnitudes.size(); ++i)
        if (std::isfinite(magnitudes[i]) && magnitudes[i] > largestMagnitude && !rounding.limited(frequencies[i])) {
            largest = i;
            largestMagnitude = magnitudes[i];
        }
    return frequencies[largest];
}

// How far the largest finite peak's mode lies from the continuous beam's
// (modal/continuum_estimate.h); empty without a finite peak, a mode near it
// or an estimate.
QString discretisationPiece(const ResponseCase& c, const std::vector<Resonance>& peaks, QLocale locale)
{
    const Resonance* largest = nullptr;
    for (const Resonance& r : peaks)
        if (r.kind == ResonanceKind::Peak && (largest == nullptr || r.magnitude > largest->magnitude))
            largest = &r;
    if (largest == nullptr)
        return QString();
    std::optional<ModeNear> near;
    try {
        near = estimateModeNear(c.model, c.variant, c.T, largest->f);
    } catch (const std::exception&) {
        return QString();  // a beam without natural frequencies to count
    }
    if (!near || !near->estimate.valid())
        return QString();
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    const ContinuumEstimate& e = near->estimate;
    // The calls of arg() fill the markers in ascending order, so their order is that of the
    // numbers in the text. The distance is relative to the continuous beam: 98.5 against 100 rad/s
    // gives 1.5 % apart.
    return QStringLiteral("Largest peak: mode %1 at %2 rad/s with %3 elements, continuous beam about %4 rad/s "
                          "(%5 % apart)")
        .arg(near->mode)
        .arg(locale.toString(e.value, 'f', 3))
        .arg(c.model.kE)
        .arg(locale.toString(e.continuous, 'f', 3))
        .arg(locale.toString(100 * std::abs(e.value - e.continuous) / e.continuous, 'g', 2));
}

// A warning as a sentence of the info line: capitalised, with a full stop.
QString sentence(const std::string& text)
{
    // An empty text would become a lone full stop, so the worker tests the rounding warning before
    // it asks for a sentence.
    QString out = QString::fromStdString(text);
    if (!out.isEmpty())
        out[0] = out[0].toUpper();
    return out + '.';
}

// The solvers' agreement at the frequency f [rad/s], with the locale's
// decimal separator.
QString agreementPiece(const ResponseCase& c, double f, QLocale locale)
{
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return solverAgreementText(c, f) + QStringLiteral(" at f = %1 rad/s").arg(locale.toString(f, 'f', 3));
}

// True when a sweep of a gives the curve of b: all but f are the same.
bool sameSweptBeam(const ResponseCase& a, const ResponseCase& b)
{
    // Compared field by field and exactly, with no tolerance: the smallest edit counts as a new
    // beam. follow() relies on the answer, so a field that changes the response must be compared
    // here too, or an edit of it would leave the old curve standing.
    const TBeamModel& m = a.model;
    const TBeamModel& n = b.model;
    return a.variant == b.variant && a.qm == b.qm && a.T == b.T && a.arithmetic == b.arithmetic && m.So == n.So
           && m.Jo == n.Jo && m.Eo == n.Eo && m.Go == n.Go && m.Po == n.Po && m.kE == n.kE && m.u1 == n.u1
           && m.u2 == n.u2 && m.u3 == n.u3 && m.L == n.L && m.c1 == n.c1 && m.c2 == n.c2 && m.LoadAmp == n.LoadAmp
           && m.bE == n.bE && m.bM == n.bM && m.Options.halvedEndMasses == n.Options.halvedEndMasses
           && m.Options.physicalRotaryInertia == n.Options.physicalRotaryInertia
           && m.Options.dampingPerLength == n.Options.dampingPerLength && m.loads == n.loads;
}

// The window's choices, kept in the user's settings across sessions.
QSettings settings()
{
    return QSettings(QStringLiteral("kvir"), QStringLiteral("kvir"));
}

}  // namespace

// The order counts. The controls must exist before arrangeLayout() places them, and
// restoreChoices() runs before connectControls(), so that putting back a stored value neither
// starts a sweep nor writes the settings again. The callbacks of m_job use widgets that do not
// exist yet when the job is built; they have work to do once a run starts, which needs a source
// from request().
ResponseWindow::ResponseWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_job([this](std::size_t done) { m_progress->setValue(int(done)); },
            [this](const std::string& message) { showProblem(QString::fromStdString(message)); })
{
    setWindowTitle("Frequency response");
    createRangeControls();
    createProbeControls();
    createPlot();
    createPeakList();
    createStatusLine();
    arrangeLayout();
    restoreChoices();
    connectControls();
    // Wide enough for the line that names the beam to fit on one line.
    resize(std::max(sizeHint().width(), 1000), sizeHint().height());
    createShortcuts();
}

bool ResponseWindow::busy() const
{
    // A density file being read counts as well, since its arrival starts a run of its own.
    return m_job.busy() || m_random->reading();
}

void ResponseWindow::createRangeControls()
{
    m_from = new FrequencyBox(this);
    m_from->setObjectName("from");
    m_to = new FrequencyBox(this);
    m_to->setObjectName("to");
    for (QDoubleSpinBox* box : {m_from, m_to}) {
        // The range comes before the values below: a QDoubleSpinBox starts with a maximum of 99.99
        // and would cut 5000 down to it.
        box->setRange(0, MaxFrequency);
        box->setSuffix(" rad/s");
        // valueChanged waits for Enter, a step or the loss of focus; with tracking on, typing 5000
        // would start sweeps at 5, 50 and 500 on the way.
        box->setKeyboardTracking(false);
    }
    m_from->setValue(DefaultFrom);
    m_to->setValue(DefaultTo);
    m_steps = new QSpinBox(this);
    m_steps->setObjectName("steps");
    m_steps->setRange(2, 200000);
    m_steps->setValue(DefaultSteps);
    m_steps->setKeyboardTracking(false);
    m_logF = new QCheckBox("log f", this);
    m_logF->setObjectName("logF");
    m_logF->setChecked(true);
    m_logM = new QCheckBox("log |q|", this);
    m_logM->setObjectName("logM");
    m_logM->setChecked(true);
}

void ResponseWindow::createProbeControls()
{
    m_node = new QSpinBox(this);
    m_node->setObjectName("node");
    m_node->setKeyboardTracking(false);
    m_nodeX = new QLabel(this);
    m_nodeX->setObjectName("nodeX");
    m_quantity = new QComboBox(this);
    m_quantity->setObjectName("quantity");
    // The row is the value of ResponseQuantity: quantity() casts the index, so the rows must keep
    // the order W, V, N, M of the enumeration.
    m_quantity->addItems({"W deflection", "V rotation", "N transverse force", "M bending moment"});
    m_sweep = new QPushButton("Sweep", this);
    m_random = new RandomLoadChoice(this);
}

void ResponseWindow::createPlot()
{
    m_info = new InfoLine(this);
    m_info->setObjectName("info");
    // The beam and the solvers' agreement take two lines in a window of
    // the usual width; the plot keeps its height while a sweep runs and
    // the agreement is not yet known.
    m_info->setMinimumHeight(2 * m_info->fontMetrics().lineSpacing());
    m_info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_plot = new ResponsePlot(this);
    m_plot->setObjectName("plot");
}

void ResponseWindow::createPeakList()
{
    m_peakList = new QListWidget(this);
    m_peakList->setObjectName("peaks");
    m_peakList->setMaximumHeight(110);
}

void ResponseWindow::createStatusLine()
{
    m_progress = new QProgressBar(this);
    m_progress->setObjectName("progress");
    m_status = new QLabel(this);
    m_status->setObjectName("status");
}

void ResponseWindow::arrangeLayout()
{
    auto* controls = new QGridLayout;
    controls->addWidget(new QLabel("from", this), 0, 0);
    controls->addWidget(m_from, 0, 1);
    controls->addWidget(new QLabel("to", this), 0, 2);
    controls->addWidget(m_to, 0, 3);
    controls->addWidget(new QLabel("steps", this), 0, 4);
    controls->addWidget(m_steps, 0, 5);
    controls->addWidget(m_logF, 0, 6);
    controls->addWidget(new QLabel("node", this), 1, 0);
    controls->addWidget(m_node, 1, 1);
    controls->addWidget(m_quantity, 1, 2, 1, 2);
    controls->addWidget(m_nodeX, 1, 4);
    controls->addWidget(m_sweep, 1, 5);
    controls->addWidget(m_logM, 1, 6);
    controls->addWidget(m_random, 2, 0, 1, 7);

    auto* status = new QHBoxLayout;
    status->addWidget(m_progress);
    status->addWidget(m_status, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(m_info);
    layout->addWidget(m_plot, 1);
    layout->addWidget(m_peakList);
    layout->addLayout(status);
}

void ResponseWindow::restoreChoices()
{
    const QSettings stored = settings();
    // The boxes cut a stored value to the ranges set in createRangeControls(), so a spoiled
    // setting cannot leave them. Text that is no number reads as 0.
    m_from->setValue(stored.value(QStringLiteral("response/from"), DefaultFrom).toDouble());
    m_to->setValue(stored.value(QStringLiteral("response/to"), DefaultTo).toDouble());
    m_steps->setValue(stored.value(QStringLiteral("response/steps"), DefaultSteps).toInt());
    m_logF->setChecked(stored.value(QStringLiteral("response/logF"), true).toBool());
    m_logM->setChecked(stored.value(QStringLiteral("response/logM"), true).toBool());
    // A combo box does not clamp: an index it lacks selects nothing and reads back as -1, which
    // quantity() would cast to no valid quantity. A stored 7 becomes 3.
    m_quantity->setCurrentIndex(std::clamp(stored.value(QStringLiteral("response/quantity"), 0).toInt(), 0, 3));
}

void ResponseWindow::rememberChoices() const
{
    QSettings stored = settings();
    // The node is not written here but when the user changes it, so that a cut to a shorter beam
    // does not replace the remembered one.
    stored.setValue(QStringLiteral("response/from"), m_from->value());
    stored.setValue(QStringLiteral("response/to"), m_to->value());
    stored.setValue(QStringLiteral("response/steps"), m_steps->value());
    stored.setValue(QStringLiteral("response/logF"), m_logF->isChecked());
    stored.setValue(QStringLiteral("response/logM"), m_logM->isChecked());
    stored.setValue(QStringLiteral("response/quantity"), m_quantity->currentIndex());
}

void ResponseWindow::connectControls()
{
    // A node the user picks is the one the window opens with next time.
    connect(m_node, &QSpinBox::valueChanged, this,
            [](int node) { settings().setValue(QStringLiteral("response/node"), node); });
    // This box starts no sweep, and so does not reach the rememberChoices() in startSweep().
    connect(m_logM, &QCheckBox::toggled, this, &ResponseWindow::rememberChoices);
    connect(m_sweep, &QPushButton::clicked, this, &ResponseWindow::startSweep);
    for (QDoubleSpinBox* box : {m_from, m_to})
        connect(box, &QDoubleSpinBox::valueChanged, this, &ResponseWindow::startSweep);
    for (QSpinBox* box : {m_steps, m_node})
        connect(box, &QSpinBox::valueChanged, this, &ResponseWindow::startSweep);
    connect(m_quantity, &QComboBox::currentIndexChanged, this, &ResponseWindow::startSweep);
    // The frequency scale also spaces the grid, so the curve must be computed anew; the magnitude
    // scale below alters the drawing alone.
    connect(m_logF, &QCheckBox::toggled, this, &ResponseWindow::startSweep);
    connect(m_logM, &QCheckBox::toggled, this,
            [this] { m_plot->setLogarithmic(m_logF->isChecked(), m_logM->isChecked()); });
    connect(m_plot, &ResponsePlot::frequencyClicked, this, &ResponseWindow::frequencyChosen);
    connect(m_peakList, &QListWidget::itemClicked, this, &ResponseWindow::peakClicked);
    connect(m_random, &RandomLoadChoice::changed, this, &ResponseWindow::startSweep);
    connect(m_random, &RandomLoadChoice::refused, this,
            [this](const QString& message) { m_info->setPiece("random", message); });
}

void ResponseWindow::request(BeamSource source, int node)
{
    // Kept and not just called: startSweep() and follow() ask it anew, so that edits of the beam
    // are picked up.
    m_source = std::move(source);
    try {
        const TBeamModel model = m_source().model;
        // Both setRange() and setValue() can change the node; the signal would start a sweep ahead
        // of the one at the end and store a node the user never picked.
        const QSignalBlocker blocker(m_node);
        m_node->setRange(0, model.kE);
        const int remembered = settings().value(QStringLiteral("response/node"), -1).toInt();
        // A negative node leaves the choice to the window. With 15 remembered, a beam of 20
        // elements opens at node 15 and one of 10 at its load node; with nothing stored, -1 leads
        // to the load node too. A node given beyond the beam is cut to the range by setValue().
        if (node < 0)
            node = remembered >= 0 && remembered <= model.kE ? remembered : loadNode(model);
        m_node->setValue(node);
    } catch (const std::exception&) {
        // The sweep asks again and shows what is wrong.
    }
    startSweep();
}

void ResponseWindow::request(const TBeamModel& model, int variant, int qm, double T, int node)
{
    ResponseCase c;
    c.model = model;
    c.variant = solverVariant(variant);
    c.qm = qm;
    c.T = T;
    // The source returns this copy each time, so later edits of the caller's model do not reach
    // the window.
    request([c] { return c; }, node);
}

void ResponseWindow::follow()
{
    if (!isVisible() || !m_source)
        return;
    try {
        // m_swept is empty after a source that threw, so the next call tries again. It is set even
        // when the frequency range is then refused, as the same beam would be refused again.
        if (m_swept && sameSweptBeam(*m_swept, m_source()))
            return;
    } catch (const std::exception&) {
        // The sweep asks again and shows what is wrong.
    }
    startSweep();
}

ResponseQuantity ResponseWindow::quantity() const
{
    return ResponseQuantity(m_quantity->currentIndex());
}

void ResponseWindow::startSweep()
{
    if (!m_source)
        return;
    // Comes first, as the old run works for choices that no longer hold and its result has no
    // place in the emptied window.
    m_job.cancel();
    rememberChoices();
    // Nothing of the last curve stays, neither on the screen nor for a save.
    m_peakList->clear();
    m_peaks.clear();
    m_frequencies.clear();
    m_values.clear();
    m_plot->clear();
    m_info->setPiece("beam", QString());
    m_info->setPiece("agreement", QString());
    m_info->setPiece("stability", QString());
    m_info->setPiece("random", QString());
    m_info->setPiece("discretisation", QString());
    ResponseCase c;
    std::vector<double> frequencies;
    m_swept.reset();
    try {
        c = m_source();
        m_swept = c;
    } catch (const std::exception& e) {
        // No beam: the line that names it says why.
        m_info->setPiece("beam", QString::fromStdString(e.what()));
        showProblem(QString::fromStdString(e.what()));
        return;
    }
    try {
        // A beam with fewer elements can cut the node down: from 20 elements to 10, node 15
        // becomes 10. Unblocked, that signal would call startSweep() from within itself. The
        // position is shown after the cut.
        const QSignalBlocker blocker(m_node);
        m_node->setRange(0, c.model.kE);
        showNodePosition(c.model);
        m_info->setPiece("beam", beamSummary(c, locale()));
        // Branches off before the grid is built: from, to and steps have no part in a random run,
        // whose band comes from the density. startRandom() dereferences the density on the
        // strength of active().
        if (m_random->active()) {
            startRandom(c);
            return;
        }
        // A random run leaves the density's title on the axis; an empty one brings back the
        // magnitude's.
        m_plot->setCurveLabel(QString());
        frequencies = frequencyGrid(m_from->value(), m_to->value(), m_steps->value(), m_logF->isChecked());
    } catch (const std::exception& e) {
        showProblem(QString::fromStdString(e.what()));
        return;
    }
    // What the worker needs from the widgets is read here and captured by value, so that its
    // computation touches none of them.
    const ResponseProbe probe{m_node->value(), quantity()};
    const QLocale numberLocale = locale();
    m_progress->setRange(0, int(frequencies.size()));
    m_progress->setValue(0);
    m_status->setText("sweeping...");
    m_plot->clear("Sweeping...");

    m_job.start([this, c, probe, frequencies, numberLocale](const BackgroundJob::Worker& worker) {
        auto keepGoing = [&](std::size_t, std::size_t) { return !worker.stopRequested(); };
        // One node is swept, so its results stand at index 0 of the sweep, whatever the node's
        // number.
        const SweepResult sweep = sweepFrequencies(c, frequencies, {probe.node}, 0, worker.progress());
        std::vector<double> magnitudes = sweep.magnitudes(0, probe.quantity);
        // A quantity that is zero at the node shows rounding: no peaks, and
        // no check of the solvers at a peak of rounding.
        const bool zero = vanishesAtNode(c, probe, frequencies);
        // Left empty for a quantity that is zero: discretisationPiece() then finds no peak and
        // returns nothing.
        std::vector<Resonance> peaks;
        if (!zero)
            peaks = refineResonances(c, probe, frequencies, magnitudes, 0, keepGoing,
                                     undampedPoles(c, frequencies.front(), frequencies.back()));
        // Stopped: the solvers' check would be shown nowhere.
        if (worker.stopRequested())
            return;
        QString agreement =
            zero ? QString() : agreementPiece(c, checkFrequency(c, frequencies, magnitudes, peaks), numberLocale);
        const std::optional<Instability> instability = beamInstability(c.model, c.variant, c.T);
        QString stability = instability ? sentence(unstableBeamWarning(*instability)) : QString();
        const std::string rounding = roundingLimitedSweepWarning(c, frequencies);
        if (!rounding.empty())
            stability += (stability.isEmpty() ? QString() : QStringLiteral(" ")) + sentence(rounding);
        QString discretisation = discretisationPiece(c, peaks, numberLocale);
        // The peaks and the texts are moved last, after the checks above have read them. The
        // window is filled in this step, not in the computation.
        worker.finish([this, frequencies, values = sweep.values(0, probe.quantity), peaks = std::move(peaks),
                       agreement = std::move(agreement), stability = std::move(stability),
                       discretisation = std::move(discretisation), zero] {
            m_info->setPiece("discretisation", discretisation);
            showCurve(frequencies, values, peaks, agreement, stability, zero);
        });
    });
}

void ResponseWindow::showCurve(std::vector<double> frequencies, std::vector<TComplex> values,
                               std::vector<Resonance> peaks, const QString& agreement, const QString& stability,
                               bool zeroAtNode)
{
    std::vector<double> magnitudes;
    for (const TComplex& z : values)
        magnitudes.push_back(CAbs(z));
    m_frequencies = frequencies;
    m_values = std::move(values);
    // Copied here, because the list below still reads peaks and setCurve() takes them away at the
    // end.
    m_peaks = peaks;
    m_progress->setValue(m_progress->maximum());
    m_status->setText(zeroAtNode ? QString("zero at this node (by symmetry or a node of the response)")
                                 : QString("%1 peaks").arg(peaks.size()));
    m_info->setPiece("agreement", agreement);
    m_info->setPiece("stability", stability);
    m_peakList->clear();
    // Rows are added in the order of m_peaks, by which peakClicked() turns a row back into a peak.
    for (std::size_t k = 0; k < peaks.size(); ++k)
        m_peakList->addItem(peakText(k, peaks[k], quantity(), locale()));
    m_plot->setLogarithmic(m_logF->isChecked(), m_logM->isChecked());
    m_plot->setCurve(std::move(frequencies), std::move(magnitudes), std::move(peaks), quantity());
    // Comes last, so that a listener finds the curve, the list and sweepCsvText() complete.
    emit sweepFinished();
}

// Reads the node from the box, so the box's range must have been set to this beam first.
void ResponseWindow::showNodePosition(const TBeamModel& model)
{
    QLocale numbers = locale();
    numbers.setNumberOptions(numbers.numberOptions() | QLocale::OmitGroupSeparator);
    m_nodeX->setText(
        QStringLiteral("x = %1 m").arg(numbers.toString(NodeAbscissa(model.L, model.kE, m_node->value()), 'g', 6)));
}

void ResponseWindow::showProblem(const QString& message)
{
    // No curve, no progress, and what is wrong, on the plot too.
    m_plot->clear(QStringLiteral("No curve: ") + message);
    // A finite range stops the endless bar that a random run sets; reset() then shows it without
    // progress.
    m_progress->setRange(0, 1);
    m_progress->reset();
    m_status->setText(message);
}

void ResponseWindow::peakClicked(QListWidgetItem* item)
{
    const int k = m_peakList->row(item);
    if (k >= 0 && std::size_t(k) < m_peaks.size())
        emit frequencyChosen(m_peaks[std::size_t(k)].f);
}

void ResponseWindow::createShortcuts()
{
    addPlotExportKeys(this, *m_plot, [this] { save(); });
}

std::string ResponseWindow::sweepCsvText() const
{
    // Empty until a sweep has finished, and during and after a random run too, since showDensity()
    // fills neither list.
    return m_frequencies.empty() ? std::string() : sweepCsv(m_frequencies, m_values);
}

void ResponseWindow::save()
{
    // The picture as PNG or SVG, or the numbers of the sweep.
    savePlotOrTable(this, *m_plot, tr("Save the frequency response"), QStringLiteral("kvir-response.png"),
                    {tr("Sweep as CSV table (*.csv)"), sweepCsvText(), tr("No sweep to save yet")}, m_info->text());
}

void ResponseWindow::closeEvent(QCloseEvent* event)
{
    // A closed window has no use for the result, so the run is told to stop rather than left to
    // compute on.
    m_job.cancel();
    QWidget::closeEvent(event);
}

}  // namespace kvir
