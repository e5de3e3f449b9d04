// The main window `ww`: its controls, the run cycle `bSClick` and the
// commands that end in it, the drawing of the plot into its image, and the
// windows beside it that follow each run.
#include "ui/calculator/Unit1.h"

#include "modal/beam_stability.h"
#include "model/errors.h"
#include "model/floating_point.h"
#include "model/parameter_intake.h"
#include "ui/axial_force/axial_force_window.h"
#include "ui/beam/beam_window.h"
#include "ui/calculator/LB_Result.h"
#include "ui/calculator/Unit2.h"
#include "ui/calculator/function_keys.h"
#include "ui/calculator/help_window.h"
#include "ui/calculator/keyboard_layout.h"
#include "ui/calculator/plot_image.h"
#include "ui/calculator/plot_legend.h"
#include "ui/calculator/plot_results.h"
#include "ui/calculator/window_edits.h"
#include "ui/calculator/window_placement.h"
#include "ui/common/error_report.h"
#include "ui/common/fonts.h"
#include "ui/common/locale_numbers.h"
#include "ui/common/plot_canvas.h"
#include "ui/common/plot_frame.h"
#include "ui/common/radio_group.h"
#include "ui/common/window_icon.h"
#include "ui/response/response_window.h"
#include "ui/shape/shape_window.h"

#include <QApplication>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>

#include <charconv>
#include <stdexcept>

namespace kvir {

Tww* ww = nullptr;

namespace {

const QColor Navy(0, 0, 128);
const QColor Maroon(128, 0, 0);
const QColor Gray(128, 128, 128);

// The window's fixed client area [px]; the plot image is 874 x 267.
constexpr int ClientWidth = 876;
constexpr int ClientHeight = 324;

// The parameter window's fields the intake may correct, and their names.
constexpr ParameterEdit CorrectedEdits[] = {ParameterEdit::eU1, ParameterEdit::eU2, ParameterEdit::eU3,
                                            ParameterEdit::e_bE, ParameterEdit::e_bM};
constexpr const char* CorrectedEditNames[] = {"u1", "u2", "u3", "bE", "bM"};

// Significant digits of a frequency picked in the response or the
// axial-force window: the resonance refinement resolves 1e-6 of the
// frequency, and the f field shows them whole.
constexpr int PickedDigits = 7;

// The decimal number of `digits` significant digits nearest to value.
double toSignificantDigits(double value, int digits)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits - 1);
    double rounded = value;
    std::from_chars(text, written.ptr, rounded);
    return rounded;
}

}  // namespace

Tww::Tww()
    : Pa(plotPanel()), Im(new PlotImage(Pa)), bS(new QPushButton(QStringLiteral("Start"), this)), Ew(numberEdit(65)),
      eT(numberEdit(68)), VAB(choice({QStringLiteral("Variant A"), QStringLiteral("Variant B+")}, QSize(89, 54))),
      QM(choice({QStringLiteral("Q(t)"), QStringLiteral("M(t)")}, QSize(64, 48))),
      L1(hintLabel("F4 - Числовой вывод результатов", true, Maroon)),
      L9(hintLabel("F5 - Изменение параметров", true, Maroon)), L2(hintLabel("Частота", true, Navy)),
      L3(hintLabel("Сила T", true, Navy)), L4(hintLabel("( Shift+\"-\" <  T  >Shift+\"+\" )", false, Navy)),
      L5(hintLabel("( Crtl+\"-\" <  f  > Crtl+\"+\" )", false, Navy)), m_response(new ResponseWindow(this)),
      m_shape(new ShapeWindow(this)), m_axialForce(new AxialForceWindow(this)), m_beam(new BeamWindow(this)),
      m_help(new HelpWindow(this)),
      m_history([this](const ParameterState& state) { guarded([this, &state] { applyParameterState(state); }); }),
      m_keyboardLayout(platformKeyboardLayout())
{
    ww = this;
    setWindowProperties();
    bS->resize(75, 25);
    // The labels show F4 and F5; their tooltips name every function key.
    L1->setToolTip(functionKeysToolTip());
    L9->setToolTip(functionKeysToolTip());
    QM->setFont(loadChoiceFont());
    orderTabs();
    connectCommands();
    FormCreate();
    bS->setFocus();
}

Tww::~Tww()
{
    qApp->removeEventFilter(this);
    ww = nullptr;
}

void Tww::setKeyboardLayout(std::unique_ptr<KeyboardLayout> layout)
{
    m_keyboardLayout = std::move(layout);
}

void Tww::setWindowProperties()
{
    // A fixed client area: the plot image is 874 x 267 pixels.
    setWindowTitle(caption(QString(), false));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(calculatorIcon());
    setFont(windowFont());
    setFixedSize(ClientWidth, ClientHeight);
}

QFrame* Tww::plotPanel()
{
    // Gray, with one pixel of lowered bevel around the image.
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Gray);
    panel->setPalette(palette);
    return panel;
}

RadioGroup* Tww::choice(const QStringList& items, const QSize& size)
{
    auto* group = new RadioGroup(items, this);
    group->resize(size);
    group->setItemIndex(0);
    return group;
}

void Tww::orderTabs()
{
    // Start, f, T, solver, load kind; the panel takes no focus.
    setTabOrder(bS, Ew);
    setTabOrder(Ew, eT);
    setTabOrder(eT, VAB->item(0));
    setTabOrder(VAB->item(0), VAB->item(1));
    setTabOrder(VAB->item(1), QM->item(0));
    setTabOrder(QM->item(0), QM->item(1));
}

void Tww::connectCommands()
{
    connect(bS, &QPushButton::clicked, this, [this] { guarded([this] { bSClick(); }); });
    // Undo and redo choose the solver and the load kind and then run once.
    connect(VAB, &RadioGroup::itemSelected, this, [this] {
        if (!m_restoring)
            guarded([this] { VABClick(); });
    });
    connect(QM, &RadioGroup::itemSelected, this, [this] {
        if (!m_restoring)
            guarded([this] { QMClick(); });
    });
    connect(m_beam, &BeamWindow::runRequested, this, [this] { guarded([this] { bSClick(); }); });
    connectFileCommands();
    connect(m_response, &ResponseWindow::frequencyChosen, this,
            [this](double f) { guarded([this, f] { runAtFrequency(f); }); });
    connect(m_axialForce, &AxialForceWindow::pointChosen, this,
            [this](double T, double f) { guarded([this, T, f] { runAtForceAndFrequency(T, f); }); });
    // Key preview, Enter in the T and f fields and their focus leaving.
    qApp->installEventFilter(this);
}

QLabel* Tww::hintLabel(const char* text, bool bold, const QColor& colour)
{
    auto* label = new QLabel(QString::fromUtf8(text), this);
    label->setFont(bold ? boldWindowFont() : windowFont());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->adjustSize();
    return label;
}

QLineEdit* Tww::numberEdit(int width)
{
    auto* edit = new QLineEdit(this);
    edit->setFont(boldWindowFont());
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, Navy);
    edit->setPalette(palette);
    edit->resize(width, 21);
    return edit;
}

void Tww::FormCreate()
{
    // The lower strip keeps its distances to the bottom edge; CH is the
    // client height.
    const int CW = width();
    const int CH = height();
    Pa->setGeometry(0, 0, CW, CH - 55);
    bS->move(CW - bS->width() - 40, CH - bS->height() - 12);
    L1->move(114, bS->y() - 3);
    L9->move(114, L1->y() + 17);
    Ew->move(bS->x() - Ew->width() - 50, CH - 45);
    showNumberText(*Ew, QStringLiteral("0"));
    eT->move(Ew->x() - 150, Ew->y());
    showNumberText(*eT, QStringLiteral("0"));
    L2->move(Ew->x() - 55, Ew->y() + 3);
    L3->move(eT->x() - 55, Ew->y() + 3);
    L4->move(L3->x() - 3, eT->y() + 26);
    L5->move(L2->x() + 7, Ew->y() + 26);
    VAB->move(8, CH - VAB->height() - 2);
    m_model.Variant = VAB->itemIndex();
    QM->move(L3->x() - 84, eT->y() - 7);
    // The image fills the panel inside its bevel.
    Im->setGeometry(Pa->contentsRect());
    // The other parameters keep the defaults the block starts with.
    m_model.Ready = 1;
}

void Tww::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Restoring a minimized window shows the plot as it was.
    if (event->spontaneous())
        return;
    if (!m_placed) {
        move(screen()->availableGeometry().center() - rect().center());
        m_placed = true;
        connectParameterWindows();
    }
    guarded([this] { FormShow(); });
}

void Tww::connectParameterWindows()
{
    // The beam window shows the parameter window's five fields; the
    // history starts from the inputs as first shown.
    if (Daten != nullptr) {
        m_beam->mirror(ParameterEdit::eU1, *Daten->eU1);
        m_beam->mirror(ParameterEdit::eU2, *Daten->eU2);
        m_beam->mirror(ParameterEdit::eU3, *Daten->eU3);
        m_beam->mirror(ParameterEdit::e_bE, *Daten->e_bE);
        m_beam->mirror(ParameterEdit::e_bM, *Daten->e_bM);
        m_history.start(parameterState());
    }
}

bool Tww::isDefaultBeam(const TBeamModel& model)
{
    const TBeamModel d;
    return model.So == d.So && model.Jo == d.Jo && model.Eo == d.Eo && model.Go == d.Go && model.Po == d.Po
           && model.kE == d.kE && model.u1 == d.u1 && model.u2 == d.u2 && model.u3 == d.u3 && model.L == d.L
           && model.c1 == d.c1 && model.c2 == d.c2 && model.LoadAmp == d.LoadAmp && model.bE == d.bE && model.bM == d.bM
           && model.Options.isDefault() && model.loads.empty();
}

QString Tww::caption(const QString& fileName, bool changed)
{
    QString text = QStringLiteral("KVIR_T c демпфированием");
    if (!fileName.isEmpty())
        text = fileName + QStringLiteral(" - ") + text;
    return changed ? QStringLiteral("* ") + text : text;
}

void Tww::bSClick()
{
    // The beam window's values are read and checked first: a value no beam
    // can have is refused before anything changes.
    const TBeamModel beam = m_beam->beamValues(m_model, localeNumbers());
    moveFocusToStart();
    m_model = beam;
    m_model.Ready = 0;
    try {
        const NumberText numbers = localeNumbers();
        WindowEdits edits(*Daten, *Ew);
        const double previousF = m_model.f;
        const std::vector<std::string> given = parameterTexts();
        try {
            m_model.ReadParameters(edits, numbers);
        } catch (const ConversionError&) {
            nameUnreadableParameter(given, numbers);
            throw;
        }
        // A negative frequency is refused, as the step keys never reach one
        // and kvir-cli refuses it; the plot stays as it was.
        if (m_model.f < 0) {
            m_model.f = previousF;
            throw std::invalid_argument("'" + Ew->text().toStdString()
                                        + "' ist keine gültige Frequenz: f darf nicht negativ sein");
        }
        placeOnNodes(m_model, solverVariant(m_model.Variant), edits, numbers);
        // The point loads of a load set on nodes as u3, their positions
        // written back into the beam window's table.
        const std::vector<IntakeCorrection> loadCorrections =
            placeLoadsOnNodes(m_model, solverVariant(m_model.Variant));
        m_beam->showLoadPositions(m_model.loads);
        explainCorrections(given, loadCorrections);
        clearPlot();
        DrawFrame();
        solve(numbers);
        recordRun(numbers);
        PlotCanvas Canvas(Im->canvas());
        DrawResults(Canvas, m_results, m_model.kE, plotGeometry(), numbers);
        // A beam that has buckled, or a response that rounding spoils near
        // f = 0, gets its word in red; any other picture is as it always was.
        QStringList notes;
        if (m_instability)
            notes << QString::fromStdString(unstableBeamNote(*m_instability));
        if (m_lastRun.solution.roundingLimited)
            notes << QStringLiteral("limited by rounding near f = 0");
        if (!notes.isEmpty())
            DrawWarningNote(Canvas, plotGeometry(), notes.join(QStringLiteral("; ")));
    } catch (const std::exception& e) {
        // The shape window shows no older run as if it were this one.
        m_shape->followFailure(reportedText(e.what()));
        throw;
    }
    // The new plot is on the screen before the handler returns, so that a
    // held step key animates.
    Im->repaint();
    m_model.Ready = 1;
    // A load set says the kind of each of its loads: the choice of Q(t) or
    // M(t) has nothing to choose while it acts.
    QM->setEnabled(m_model.loads.empty());
    m_history.record(parameterState());
    updateCaption();
    // The windows beside this one follow the new beam on their worker
    // threads; work for an older beam is dropped.
    m_shape->follow(m_lastRun);
    m_response->follow();
    if (m_axialForce->isVisible())
        m_axialForce->request(m_model, m_model.Variant, m_lastRun.beam.T, m_lastRun.f);
}

void Tww::nameUnreadableParameter(const std::vector<std::string>& texts, const NumberText& numbers)
{
    // The message box keeps the intake's own words; the beam window, which
    // shows these fields too, names the one that stopped the run.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        try {
            numbers.toDouble(texts[i]);
        } catch (const ConversionError&) {
            m_beam->showRefusal(QStringLiteral("%1: '%2' %3")
                                    .arg(QLatin1String(CorrectedEditNames[i]), QString::fromStdString(texts[i]),
                                         QString::fromStdString(whyNoValue(texts[i], numbers))));
            return;
        }
    }
}

void Tww::solve(const NumberText& numbers)
{
    // Each solver reads T from its field and the load kind from QM itself.
    const std::string T = eT->text().toStdString();
    if (m_model.Variant == 0)
        m_variantA.SolveVariantA(m_model, T, numbers, QM->itemIndex(), m_results);
    else
        m_variantB.SolveVariantB(m_model, T, numbers, QM->itemIndex(), m_results);
}

PlotGeometry Tww::plotGeometry() const
{
    PlotGeometry geometry;
    geometry.PlotX0 = PlotX0;
    geometry.PlotY0 = PlotY0;
    geometry.PlotX1 = PlotX1;
    geometry.PlotY1 = PlotY1;
    return geometry;
}

void Tww::FormShow()
{
    Im->discard();
    clearPlot();
    DrawFrame();
}

void Tww::clearPlot()
{
    PlotCanvas Canvas(Im->canvas());
    Canvas.clear();
}

void Tww::DrawFrame()
{
    // T is read first: a text that is no number leaves the plot as it is.
    const NumberText numbers = localeNumbers();
    const int Tsign = truncatedSign(numbers.toDouble(eT->text().toStdString()));

    PlotCanvas Canvas(Im->canvas());
    Canvas.setPen(PlotColour::White, 2);
    const FloatingPointWatch watch;
    const PlotGeometry geometry = ComputePlotGeometry(Canvas.width(), m_model.L, m_model.u1, m_model.u2, m_model.u3);
    const double S = Canvas.height() / 150.0;
    watch.check();
    PlotX0 = geometry.PlotX0;
    PlotY0 = geometry.PlotY0;
    PlotX1 = geometry.PlotX1;
    PlotY1 = geometry.PlotY1;

    DrawModel(Canvas, geometry, S, Tsign, QM->itemIndex(), m_model.loads, m_model.L);
    DrawLegend(Canvas, m_model, QM->itemIndex(), numbers);
}

void Tww::moveFocusToStart()
{
    // Leaving the T or f field clears the curves at this moment, before
    // anything else of the command happens.
    if (focusWidget() == bS)
        return;
    const bool leavesField = focusWidget() == eT || focusWidget() == Ew;
    m_focusMovedByRun = true;
    bS->setFocus();
    m_focusMovedByRun = false;
    if (leavesField)
        FormShow();
}

void Tww::VABClick()
{
    m_model.Variant = VAB->itemIndex();
    bSClick();
}

void Tww::QMClick()
{
    bSClick();
}

void Tww::ShowResponse()
{
    // Every sweep takes the beam as this window has it when the sweep
    // starts; a T that is no number is reported here first.
    responseBeam();
    m_response->request([this] {
        try {
            return responseBeam();
        } catch (const ConversionError& e) {
            // The response window names the field the text stands in.
            throw std::runtime_error("T in the main window: " + std::string(e.what()));
        }
    });
    showBeside(*m_response, *this, controlStrip());
}

void Tww::ShowShape()
{
    // Every run has told the window what to show, a failure included.
    showBeside(*m_shape, *this, controlStrip());
}

void Tww::recordRun(const NumberText& numbers)
{
    // The solve just completed, with the values it was computed with.
    m_lastRun.beam.model = m_model;
    m_lastRun.beam.variant = solverVariant(m_model.Variant);
    m_lastRun.beam.qm = QM->itemIndex();
    m_lastRun.beam.T = numbers.toDouble(eT->text().toStdString());
    m_lastRun.f = m_model.f;
    m_lastRun.solution =
        m_model.Variant == 0 ? solutionOf(m_variantA, m_model, m_results) : solutionOf(m_variantB, m_model, m_results);
    m_instability = beamInstability(m_model, m_lastRun.beam.variant, m_lastRun.beam.T);
    m_lastRun.unstable = m_instability ? unstableBeamWarning(*m_instability) : std::string();
}

ResponseCase Tww::responseBeam() const
{
    // The beam as the plot shows it: the parameters of the last run, the
    // solver and load kind now selected, and the axial force now in eT.
    ResponseCase beam;
    beam.model = m_model;
    beam.variant = solverVariant(m_model.Variant);
    beam.qm = QM->itemIndex();
    beam.T = localeNumbers().toDouble(eT->text().toStdString());
    return beam;
}

void Tww::runAtFrequency(double f)
{
    // A frequency picked in the response window [rad/s] becomes the text
    // of Ew with the digits the resonance refinement resolves, and the run
    // cycle takes it from there.
    showNumberText(*Ew, QString::fromStdString(localeNumbers().general(toSignificantDigits(f, PickedDigits))));
    bSClick();
}

void Tww::ShowAxialForce()
{
    // The beam of the last run with the solver now selected (which decides
    // where the supports act), and the cross at the force now in eT and
    // the frequency of the last run; every later run moves the cross.
    const double T = localeNumbers().toDouble(eT->text().toStdString());
    m_axialForce->request(m_model, m_model.Variant, T, m_model.f);
    showBeside(*m_axialForce, *this, controlStrip());
}

QRect Tww::controlStrip() const
{
    // Below the plot: the choices, the hints, T, f and Start.
    return QRect(0, Pa->geometry().bottom() + 1, width(), height() - Pa->geometry().bottom() - 1);
}

void Tww::ShowBeam()
{
    showBeside(*m_beam, *this, controlStrip());
}

ParameterState Tww::parameterState() const
{
    ParameterState state;
    state.texts << Ew->text() << eT->text();
    if (Daten != nullptr)
        state.texts << Daten->eU1->text() << Daten->eU2->text() << Daten->eU3->text() << Daten->e_bE->text()
                    << Daten->e_bM->text();
    state.texts << m_beam->texts();
    state.variant = VAB->itemIndex();
    state.loadKind = QM->itemIndex();
    state.file = m_filePath;
    return state;
}

void Tww::applyParameterState(const ParameterState& state)
{
    // The order of parameterState: f, T, the parameter window's five
    // fields, the beam window's.
    QLineEdit* fields[] = {Ew, eT, Daten->eU1, Daten->eU2, Daten->eU3, Daten->e_bE, Daten->e_bM};
    int i = 0;
    for (QLineEdit* field : fields)
        showNumberText(*field, state.texts[i++]);
    m_beam->setTexts(state.texts.mid(i));
    m_filePath = state.file;
    updateCaption();
    m_restoring = true;
    VAB->setItemIndex(state.variant);
    QM->setItemIndex(state.loadKind);
    m_restoring = false;
    m_model.Variant = VAB->itemIndex();
    bSClick();
}

std::vector<std::string> Tww::parameterTexts() const
{
    WindowEdits edits(*Daten, *Ew);
    std::vector<std::string> texts;
    for (ParameterEdit edit : CorrectedEdits)
        texts.push_back(edits.text(edit));
    return texts;
}

void Tww::explainCorrections(const std::vector<std::string>& before, const std::vector<IntakeCorrection>& loads)
{
    const std::vector<std::string> after = parameterTexts();
    std::vector<FieldCorrection> corrections;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i])
            corrections.push_back({QString::fromLatin1(CorrectedEditNames[i]), QString::fromStdString(before[i]),
                                   QString::fromStdString(after[i])});
    for (const IntakeCorrection& c : loads)
        corrections.push_back({QString::fromStdString(c.name), roundTripText(c.given), roundTripText(c.corrected)});
    m_beam->showCorrections(corrections, m_model.L);
}

void Tww::runAtForceAndFrequency(double T, double f)
{
    // A point picked on the map: T [N] into eT, f [rad/s] into Ew with the
    // digits a frequency picked in the response window has, and the run
    // cycle takes them from there (and moves the map's cross).
    const NumberText numbers = localeNumbers();
    showNumberText(*eT, QString::fromStdString(numbers.general(T)));
    showNumberText(*Ew, QString::fromStdString(numbers.general(toSignificantDigits(f, PickedDigits))));
    bSClick();
}

}  // namespace kvir
