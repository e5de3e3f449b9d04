// The beam window: its fields in two boxes (the beam's own parameters and
// the mirrored ones of the parameter window), the section and material
// fillers, the beam file buttons, and the notes on what the last fill or
// run did.
#include "ui/beam/beam_window.h"

#include "model/material_presets.h"
#include "ui/common/fonts.h"
#include "ui/common/locale_numbers.h"
#include "ui/common/window_icon.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

namespace kvir {

namespace {

// Section dimensions are typed in millimetres, the unit drawings give.
constexpr double MetresPerMillimetre = 1e-3;

// Ties one edit of the parameter window to its row here: the texts shown and the model member its
// default is read from. A row's position in the table is also its index in m_mirrors.
struct MirroredField {
    ParameterEdit edit;
    const char* symbol;
    const char* unit;
    const char* meaning;
    double TBeamModel::*value;
};

const MirroredField MirroredFields[] = {
    {ParameterEdit::eU1, "u1", "m", "position of the support c1", &TBeamModel::u1},
    {ParameterEdit::eU2, "u2", "m", "position of the support c2", &TBeamModel::u2},
    {ParameterEdit::eU3, "u3", "m", "position of the load", &TBeamModel::u3},
    {ParameterEdit::e_bE, "bE", "s", "stiffness damping (1 + i·bE·f)", &TBeamModel::bE},
    {ParameterEdit::e_bM, "bM", "N·s/m", "node damping i·bM·f", &TBeamModel::bM},
};

// The model options: what the box says, the choices (the default
// model's first) and the words kvir-cli and the beam files use for them.
struct ModelOptionChoice {
    // The box puts plain at index 0 and other at index 1, and the flag is false for the first and
    // true for the second. options, optionWords and setTexts all rely on this pairing.
    const char* label;
    const char* plain;
    const char* other;
    const char* plainWord;
    const char* otherWord;
    bool BeamOptions::*flag;
};

// The order here is also the order of m_options and of the option words in a saved text list, so
// moving a row changes how existing lists are read.
const ModelOptionChoice ModelOptionChoices[] = {
    {"Node masses", "equal: L·So·Po/(n+1) at every node", "halved at the end nodes: L·So·Po/n inside", "equal",
     "halved", &BeamOptions::halvedEndMasses},
    {"Rotary inertia", "mass-Jo: node mass · Jo", "physical: node mass · Jo/So", "mass-Jo", "physical",
     &BeamOptions::physicalRotaryInertia},
    {"Node damping bM", "per node [N·s/m]", "per unit length [N·s/m²]", "per-node", "per-length",
     &BeamOptions::dampingPerLength},
};

// Throws for an edit that has no row in the table, so mirror and mirrored accept only the five
// parameters listed above.
int mirrorIndex(ParameterEdit edit)
{
    for (int i = 0; i < 5; ++i)
        if (MirroredFields[i].edit == edit)
            return i;
    throw std::invalid_argument("the frequency is no field of the beam window");
}

QLabel* bold(const QString& text)
{
    // The label starts without a parent; the widget whose layout it is added to becomes its owner.
    auto* label = new QLabel(text);
    label->setFont(boldWindowFont());
    return label;
}

// One row of a parameter: symbol, field, unit and meaning with the default.
void addRow(QGridLayout& grid, int row, const QString& symbol, QLineEdit* field, const QString& unit,
            const QString& meaning)
{
    grid.addWidget(bold(symbol), row, 0);
    grid.addWidget(field, row, 1);
    grid.addWidget(new QLabel(unit), row, 2);
    auto* text = new QLabel(meaning);
    // Disabled only to grey the explanation out against the field.
    text->setEnabled(false);
    grid.addWidget(text, row, 3);
}

}  // namespace

// The boxes are built in a fixed order. modelBox ends by calling showDampingScale, which reads the
// n field from parameterBox and writes the bM unit label found by positionBox, so both must come
// first. showMatchingMaterial needs the fields and the material list and therefore runs last.
// Qt::Window makes this a window of its own although the owner is its parent.
BeamWindow::BeamWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setWindowTitle(QStringLiteral("Beam"));
    setWindowIcon(calculatorIcon());
    setFont(windowFont());
    // Without this, closing this window when no other is open could end the application.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(parameterBox());
    left->addWidget(positionBox());
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(sectionBox());
    right->addWidget(materialBox());
    right->addWidget(modelBox());
    right->addWidget(fileBox());
    right->addWidget(loadBox(), 1);
    columns->addLayout(left);
    columns->addLayout(right);
    layout->addLayout(columns);

    m_corrections = new QLabel;
    m_corrections->setWordWrap(true);
    layout->addWidget(m_corrections);
    m_note = new QLabel;
    m_note->setWordWrap(true);
    layout->addWidget(m_note);
    auto* hint = new QLabel(QStringLiteral(
        "The values take effect at the next run: Enter here, or Start, Enter or a step key in the main window."));
    hint->setWordWrap(true);
    hint->setEnabled(false);
    layout->addWidget(hint);
    showMatchingMaterial();
}

// Makes the number edits of all the boxes. The event filter installed here is what gives Enter its
// meaning in them, so an edit made some other way would not start a run or fill a section.
QLineEdit* BeamWindow::numberField(const QString& text)
{
    auto* edit = new QLineEdit(text);
    // Wide enough for the shortest text that reads back to a double, as a
    // filled So or Jo is written ("0.0011309733552923255").
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0.00000000000000000000e-300"))
                        + 2 * edit->fontMetrics().averageCharWidth());
    // With the cursor at the start, a text too long for the field shows its leading digits instead
    // of its tail.
    edit->setCursorPosition(0);
    edit->installEventFilter(this);
    return edit;
}

// Fills m_fields in the order of beamFields, which fieldTexts, texts and setTexts count on. A
// default-constructed model supplies both the starting text and the default named beside it.
QGroupBox* BeamWindow::parameterBox()
{
    auto* box = new QGroupBox(QStringLiteral("Beam"));
    auto* grid = new QGridLayout(box);
    const TBeamModel defaults;
    int row = 0;
    for (const BeamFieldInfo& info : beamFields()) {
        const QString value = roundTripText(beamFieldValue(defaults, info.field));
        QLineEdit* edit = numberField(value);
        m_fields[row] = edit;
        edit->setObjectName(QString::fromLatin1(info.symbol));
        addRow(*grid, row, QString::fromUtf8(info.symbol), edit, QString::fromUtf8(info.unit),
               QStringLiteral("%1, default %2").arg(QString::fromUtf8(info.meaning), value));
        ++row;
    }
    // Eo, Go and Po typed by hand are the user's own material.
    for (BeamField f : {BeamField::Eo, BeamField::Go, BeamField::Po})
        connect(field(f), &QLineEdit::textEdited, this, [this] { m_material->setCurrentIndex(0); });
    // A value no beam can have is named as soon as its field is left, not
    // only at the next run.
    for (QLineEdit* edit : m_fields)
        connect(edit, &QLineEdit::editingFinished, this, [this] { checkFields(); });
    return box;
}

// The mirrored edits start empty; each takes its text when mirror ties it to an edit of the
// parameter window.
QGroupBox* BeamWindow::positionBox()
{
    auto* box = new QGroupBox(QStringLiteral("Supports, load and damping (also in the Daten window, F5)"));
    auto* grid = new QGridLayout(box);
    const TBeamModel defaults;
    for (int i = 0; i < 5; ++i) {
        const MirroredField& m = MirroredFields[i];
        m_mirrors[i] = numberField(QString());
        m_mirrors[i]->setObjectName(QString::fromLatin1(m.symbol));
        addRow(*grid, i, QString::fromLatin1(m.symbol), m_mirrors[i], QString::fromUtf8(m.unit),
               QStringLiteral("%1, default %2").arg(QString::fromUtf8(m.meaning), roundTripText(defaults.*m.value)));
    }
    // addRow hands back no labels, so the unit label is fetched from column 2 of the bM row.
    // showDampingScale rewrites it when the damping option changes.
    m_bMUnit = qobject_cast<QLabel*>(grid->itemAtPosition(mirrorIndex(ParameterEdit::e_bM), 2)->widget());
    return box;
}

// Builds the load table with one button for each kind and one to remove the current row. The table
// itself is the only store of the loads: loadRows reads them from it when they are needed.
QGroupBox* BeamWindow::loadBox()
{
    auto* box = new QGroupBox(QStringLiteral("Loads, in place of the load at u3"));
    auto* grid = new QGridLayout(box);
    m_loads = new QTableWidget(0, LoadRowCells);
    m_loads->setObjectName(QStringLiteral("loads"));
    QStringList headers;
    for (const char* header : loadRowHeaders())
        headers << QString::fromUtf8(header);
    m_loads->setHorizontalHeaderLabels(headers);
    m_loads->horizontalHeaderItem(3)->setToolTip(
        QStringLiteral("amplitude A of a force [N] or moment [N·m]; q1 [N/m] of a distributed load at x, from"));
    m_loads->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_loads->setMinimumHeight(70);
    grid->addWidget(m_loads, 0, 0, 1, 4);
    // The lambda below copies the pointer to the literal, not a reference to this array, because
    // the array is gone when the button is clicked.
    const char* kinds[] = {"force", "moment", "distributed"};
    for (int i = 0; i < 3; ++i) {
        auto* add = new QPushButton(QStringLiteral("+ %1").arg(QLatin1String(kinds[i])));
        grid->addWidget(add, 1, i);
        // The new row's position is edited at once: typing goes into it.
        connect(add, &QPushButton::clicked, this, [this, kind = kinds[i]] {
            addLoadRow({kind, "", "", "", "", "0"});
            m_loads->setFocus();
            m_loads->editItem(m_loads->item(m_loads->rowCount() - 1, 1));
        });
    }
    auto* remove = new QPushButton(QStringLiteral("Remove"));
    grid->addWidget(remove, 1, 3);
    connect(remove, &QPushButton::clicked, this, [this] {
        // The current row is -1 when no cell is current, for example in an empty table.
        if (m_loads->currentRow() >= 0)
            m_loads->removeRow(m_loads->currentRow());
    });
    return box;
}

// Gives the rows in table order with surrounding blanks removed. A cell without an item stays an
// empty text, and nothing is checked here; loadsOfRows does the reading in beamValues.
std::vector<LoadRowTexts> BeamWindow::loadRows() const
{
    std::vector<LoadRowTexts> rows(std::size_t(m_loads->rowCount()));
    for (int r = 0; r < m_loads->rowCount(); ++r)
        for (int c = 0; c < LoadRowCells; ++c)
            if (const QTableWidgetItem* item = m_loads->item(r, c))
                rows[std::size_t(r)][std::size_t(c)] = item->text().trimmed().toStdString();
    return rows;
}

// Replaces the whole table; an empty list leaves it without rows.
void BeamWindow::setLoadRows(const std::vector<LoadRowTexts>& rows)
{
    m_loads->setRowCount(0);
    for (const LoadRowTexts& row : rows)
        addLoadRow(row);
}

// Appends one row, whether from a button or from a restored list. The first cell decides which of
// the others can be edited.
void BeamWindow::addLoadRow(const LoadRowTexts& row)
{
    const int r = m_loads->rowCount();
    m_loads->insertRow(r);
    for (int c = 0; c < LoadRowCells; ++c) {
        auto* item = new QTableWidgetItem(QString::fromStdString(row[std::size_t(c)]));
        // The kind is chosen by the button that added the row; a point
        // load has no end and no q2.
        const bool point = row[0] != loadKindName(LoadKind::Distributed);
        // Taking the flag away only stops the user from typing in the cell; the text given in row
        // is still shown and still returned by loadRows.
        if (c == 0 || (point && (c == 2 || c == 4)))
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        m_loads->setItem(r, c, item);
    }
    // The new row becomes current, so Remove pressed right after adding takes away that row.
    m_loads->setCurrentCell(r, 1);
}

// Writes back the positions of point loads, matched to rows by index, so loads must be in the
// order of the table. The row limit matters because item gives null beyond the last row.
// Distributed loads keep their typed texts.
void BeamWindow::showLoadPositions(const std::vector<BeamLoad>& loads)
{
    for (std::size_t i = 0; i < loads.size() && int(i) < m_loads->rowCount(); ++i)
        if (loads[i].isPoint())
            m_loads->item(int(i), 1)->setText(roundTripText(loads[i].position));
}

// The four dimension rows are made once and reused by every shape; showSectionDimensions relabels
// or hides them. The combo box lists the shapes in the order of sectionShapes, so its index leads
// straight back to the shape.
QGroupBox* BeamWindow::sectionBox()
{
    auto* box = new QGroupBox(QStringLiteral("Section from dimensions"));
    auto* grid = new QGridLayout(box);
    m_section = new QComboBox;
    for (SectionShape shape : sectionShapes())
        m_section->addItem(QString::fromLatin1(sectionName(shape)));
    grid->addWidget(m_section, 0, 0, 1, 3);
    for (int i = 0; i < 4; ++i) {
        m_dimensionLabels[i] = bold(QString());
        m_dimensions[i] = numberField(QString());
        grid->addWidget(m_dimensionLabels[i], i + 1, 0);
        grid->addWidget(m_dimensions[i], i + 1, 1);
        m_dimensionUnits[i] = new QLabel(QStringLiteral("mm"));
        grid->addWidget(m_dimensionUnits[i], i + 1, 2);
    }
    auto* fill = new QPushButton(QStringLiteral("Fill So and Jo"));
    grid->addWidget(fill, 5, 0, 1, 3);
    connect(m_section, &QComboBox::currentIndexChanged, this, [this] { showSectionDimensions(); });
    connect(fill, &QPushButton::clicked, this, [this] { fillSection(); });
    // The first shape became current while the items were being added, before the signal was
    // connected, so the rows have to be set up by hand once.
    showSectionDimensions();
    return box;
}

QGroupBox* BeamWindow::materialBox()
{
    auto* box = new QGroupBox(QStringLiteral("Material"));
    auto* grid = new QVBoxLayout(box);
    m_material = new QComboBox;
    // This entry takes index 0, which puts preset i at index i + 1; fillMaterial and
    // showMatchingMaterial both count with that shift.
    m_material->addItem(QStringLiteral("own values"));
    for (const MaterialPreset& preset : materialPresets())
        m_material->addItem(QString::fromLatin1(preset.name));
    grid->addWidget(m_material);
    auto* text = new QLabel(QStringLiteral("A preset fills Eo, Go and Po with typical values."));
    text->setEnabled(false);
    text->setWordWrap(true);
    grid->addWidget(text);
    // activated comes only from the user's choice. With currentIndexChanged, the calls of
    // setCurrentIndex made while typing or restoring would fill the fields as well.
    connect(m_material, &QComboBox::activated, this, [this](int index) { fillMaterial(index); });
    return box;
}

// Builds the option boxes and the note on damping. The signals are connected after the items are
// added, so showDampingScale does not run before its label exists.
QGroupBox* BeamWindow::modelBox()
{
    auto* box = new QGroupBox(QStringLiteral("Model of the continuous beam"));
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < 3; ++i) {
        const ModelOptionChoice& choice = ModelOptionChoices[i];
        grid->addWidget(new QLabel(QString::fromUtf8(choice.label)), i, 0);
        m_options[i] = new QComboBox;
        m_options[i]->addItem(QString::fromUtf8(choice.plain));
        m_options[i]->addItem(QString::fromUtf8(choice.other));
        grid->addWidget(m_options[i], i, 1);
        connect(m_options[i], &QComboBox::currentIndexChanged, this, [this] { showDampingScale(); });
    }
    m_dampingScale = new QLabel;
    m_dampingScale->setWordWrap(true);
    m_dampingScale->setEnabled(false);
    grid->addWidget(m_dampingScale, 3, 0, 1, 2);
    // textChanged covers text set by setTexts as well as typed text, so the note follows a
    // restored beam too.
    connect(m_fields[static_cast<int>(BeamField::n)], &QLineEdit::textChanged, this, [this] { showDampingScale(); });
    showDampingScale();
    return box;
}

// Index 1 is the choice that sets the flag; index 0 leaves the behaviour of the default model.
BeamOptions BeamWindow::options() const
{
    BeamOptions options;
    for (int i = 0; i < 3; ++i)
        options.*ModelOptionChoices[i].flag = m_options[i]->currentIndex() == 1;
    return options;
}

// Brings the bM unit and the damping note in line with the option boxes and the n field. It runs
// on every change of either, so it has to cope with a half-typed n.
void BeamWindow::showDampingScale()
{
    // bM's unit follows the damping option, and the per-node damping
    // says that it grows with the number of nodes.
    const bool perLength = options().dampingPerLength;
    m_bMUnit->setText(perLength ? QStringLiteral("N·s/m²") : QStringLiteral("N·s/m"));
    long long n = 0;
    try {
        n = static_cast<long long>(localeNumbers().toDouble(field(BeamField::n)->text().toStdString()));
    } catch (const std::exception&) {
        // An empty or unreadable n counts as 0, which leads to the branch without a node count.
        n = 0;
    }
    const TBeamModel defaults;
    // With the default n the ratio would be 1 and the note would say nothing, so it is left empty.
    if (perLength || n < 1 || n == defaults.kE) {
        m_dampingScale->setText(perLength ? QStringLiteral("Each node gets bM times its length share: the beam's "
                                                           "damping does not change with n.")
                                          : QString());
        return;
    }
    // n elements have n + 1 nodes, so the factor compares node counts, not element counts. If the
    // default were n = 20, n = 41 would give 42 / 21 = 2 times the damping.
    m_dampingScale->setText(QStringLiteral("bM acts at each of the %1 nodes: with n = %2 the beam has %3 times the "
                                           "node damping of n = %4. Per unit length keeps it as n changes.")
                                .arg(n + 1)
                                .arg(n)
                                .arg(QString::number(double(n + 1) / (defaults.kE + 1), 'g', 3))
                                .arg(defaults.kE));
}

// Gives one word for each option in table order; texts stores them and setTexts reads them back by
// position.
QStringList BeamWindow::optionWords(const BeamOptions& options)
{
    QStringList words;
    for (const ModelOptionChoice& choice : ModelOptionChoices)
        words << QString::fromLatin1(options.*choice.flag ? choice.otherWord : choice.plainWord);
    return words;
}

// Only passes requests on: the buttons and the list emit signals of this window, and no file is
// opened or written here.
QGroupBox* BeamWindow::fileBox()
{
    auto* box = new QGroupBox(QStringLiteral("Beam file"));
    auto* grid = new QGridLayout(box);
    const auto button = [this, grid](const char* text, int column, void (BeamWindow::*signal)()) {
        auto* b = new QPushButton(QString::fromUtf8(text));
        // A mouse click leaves the focus in the field being edited, so clicking a file button does
        // not count as leaving that field.
        b->setFocusPolicy(Qt::TabFocus);
        grid->addWidget(b, 0, column);
        connect(b, &QPushButton::clicked, this, signal);
    };
    button("Open…", 0, &BeamWindow::openRequested);
    button("Save", 1, &BeamWindow::saveRequested);
    button("Save as…", 2, &BeamWindow::saveAsRequested);
    m_recent = new QComboBox;
    grid->addWidget(m_recent, 1, 0, 1, 3);
    connect(m_recent, &QComboBox::activated, this, [this](int index) {
        // Index 0 is the heading and not a file.
        if (index > 0)
            emit recentFileChosen(m_recent->itemData(index).toString());
    });
    setRecentFiles({});
    return box;
}

// Shows only file names but keeps the full path as item data, which is what recentFileChosen
// sends. The path is also the tooltip, to tell files of the same name apart. Refilling the list
// emits no activated signal, so it opens nothing.
void BeamWindow::setRecentFiles(const QStringList& paths)
{
    m_recent->clear();
    m_recent->addItem(paths.isEmpty() ? QStringLiteral("no recent files") : QStringLiteral("recent files"));
    for (const QString& path : paths)
        m_recent->addItem(QFileInfo(path).fileName(), path);
    // The shift by one skips the heading at index 0.
    for (int i = 0; i < paths.size(); ++i)
        m_recent->setItemData(i + 1, paths[i], Qt::ToolTipRole);
    m_recent->setEnabled(!paths.isEmpty());
}

// Shows as many rows as the chosen shape has dimensions and hides the rest. The typed numbers are
// not cleared, so they are still there after switching to another shape and back.
void BeamWindow::showSectionDimensions()
{
    const std::vector<SectionDimension> dimensions =
        sectionDimensions(sectionShapes()[std::size_t(m_section->currentIndex())]);
    for (std::size_t i = 0; i < m_dimensions.size(); ++i) {
        const bool used = i < dimensions.size();
        m_dimensionLabels[i]->setVisible(used);
        m_dimensions[i]->setVisible(used);
        m_dimensionUnits[i]->setVisible(used);
        if (used) {
            m_dimensionLabels[i]->setText(QString::fromLatin1(dimensions[i].name));
            m_dimensions[i]->setToolTip(QString::fromUtf8(dimensions[i].description));
        }
    }
}

// Computes So and Jo from the typed dimensions. Every dimension is read and the section computed
// before the first field is written, which is what makes the failure note below true: an error
// leaves both values as they were.
void BeamWindow::fillSection()
{
    const SectionShape shape = sectionShapes()[std::size_t(m_section->currentIndex())];
    const std::vector<SectionDimension> names = sectionDimensions(shape);
    const NumberText numbers = localeNumbers();
    std::vector<double> dimensions;
    QStringList given;
    try {
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string text = m_dimensions[i]->text().toStdString();
            double millimetres = 0;
            try {
                millimetres = numbers.toDouble(text);
            } catch (const std::exception&) {
                // Any reading error is turned into the type the outer handler catches, with the
                // name of the dimension added.
                throw std::invalid_argument(std::string(names[i].name) + ": '" + text + "' "
                                            + whyNoValue(text, numbers));
            }
            // A typed 120 is passed on as 0.12.
            dimensions.push_back(millimetres * MetresPerMillimetre);
            given << QStringLiteral("%1 = %2 mm").arg(QString::fromLatin1(names[i].name), m_dimensions[i]->text());
        }
        const SectionProperties section = sectionProperties(shape, dimensions);
        setFieldNumber(BeamField::So, section.So);
        setFieldNumber(BeamField::Jo, section.Jo);
        say(QStringLiteral("So and Jo are those of a %1 %2, bending about the horizontal axis "
                           "(the load acts along the height).")
                .arg(QString::fromLatin1(sectionName(shape)), given.join(QStringLiteral(", "))),
            false);
    } catch (const std::invalid_argument& e) {
        say(QStringLiteral("No section: %1; So and Jo are unchanged.").arg(QString::fromStdString(e.what())), true);
    }
}

// Copies the preset behind the chosen entry into the three fields; index 1 is the first preset.
void BeamWindow::fillMaterial(int index)
{
    // The first entry keeps the values in the fields.
    if (index <= 0)
        return;
    const MaterialPreset& preset = materialPresets()[std::size_t(index - 1)];
    // Setting a text from code does not emit textEdited, so the preset stays selected instead of
    // falling back to the user's own values.
    setFieldNumber(BeamField::Eo, preset.Eo);
    setFieldNumber(BeamField::Go, preset.Go);
    setFieldNumber(BeamField::Po, preset.Po);
    say(QStringLiteral("Eo, Go and Po are typical values of %1.").arg(QString::fromLatin1(preset.name)), false);
}

// The number is written so that it reads back as the same double. showMatchingMaterial compares
// with ==, so a rounded text would no longer be recognised as its preset.
void BeamWindow::setFieldNumber(BeamField f, double value)
{
    QLineEdit* edit = field(f);
    edit->setText(roundTripText(value));
    edit->setCursorPosition(0);
}

// Replaces the note under the boxes. Its opening words also serve as state: checkFields and
// beamValues look for "Not run:" or "Check:" to decide whether they may clear it, so those words
// must match wherever they are written.
void BeamWindow::say(const QString& text, bool fault)
{
    QPalette palette = m_note->palette();
    // A note that is no fault takes the palette's normal text colour, because the red of an
    // earlier fault would otherwise remain.
    palette.setColor(QPalette::WindowText, fault ? QColor(192, 0, 0) : palette.color(QPalette::Text));
    m_note->setPalette(palette);
    m_note->setText(text);
}

// Keeps an edit of the parameter window and its copy here equal in both directions. Call it once
// for each parameter, since every call adds another pair of connections.
void BeamWindow::mirror(ParameterEdit edit, QLineEdit& source)
{
    QLineEdit* shown = m_mirrors[mirrorIndex(edit)];
    shown->setText(source.text());
    shown->setCursorPosition(0);
    connect(&source, &QLineEdit::textChanged, shown, [shown](const QString& text) {
        // Typing in the copy changes the source, which reports back here with the same text.
        // Without the comparison the cursor would jump to the start after each key.
        if (shown->text() != text) {
            shown->setText(text);
            shown->setCursorPosition(0);
        }
    });
    // textEdited is emitted only for the user's typing, so the setText above does not send the
    // text back to the source.
    connect(shown, &QLineEdit::textEdited, &source, [&source](const QString& text) { source.setText(text); });
}

QLineEdit* BeamWindow::mirrored(ParameterEdit edit) const
{
    return m_mirrors[mirrorIndex(edit)];
}

// Checks the fields of the first box as a run would and throws the resulting beam away; only the
// exception matters. The load table and the mirrored fields are not read here.
void BeamWindow::checkFields()
{
    try {
        withBeamFields(TBeamModel(), fieldTexts(), localeNumbers());
        // Only notes about a refusal or a check are cleared. A note on a section or material just
        // filled stays when the focus moves on.
        if (m_note->text().startsWith(QStringLiteral("Not run:"))
            || m_note->text().startsWith(QStringLiteral("Check:")))
            say(QString(), false);
    } catch (const std::invalid_argument& e) {
        // A run refused for it already says so.
        const QString message = QString::fromStdString(e.what());
        if (!(m_note->text().startsWith(QStringLiteral("Not run:")) && m_note->text().contains(message)))
            say(QStringLiteral("Check: %1. The next run will refuse it.").arg(message), true);
    }
}

// Returns model with everything this window holds put into it, or throws and leaves model
// unchanged. The error is shown here and then passed on, so the caller still learns that there is
// no beam to run.
TBeamModel BeamWindow::beamValues(const TBeamModel& model, const NumberText& numbers)
{
    try {
        TBeamModel beam = model;
        // The loads go in first because withBeamFields ends with the check of the whole beam,
        // which then sees the new loads and not those of model.
        beam.loads = loadsOfRows(loadRows(), numbers);
        beam = withBeamFields(beam, fieldTexts(), numbers);
        beam.Options = options();
        // The reason for the last refusal no longer holds once all values have been read; other
        // notes stay.
        if (m_note->text().startsWith(QStringLiteral("Not run:")))
            say(QString(), false);
        return beam;
    } catch (const std::invalid_argument& e) {
        showRefusal(QString::fromStdString(e.what()));
        throw;
    }
}

// The opening words are those that checkFields and beamValues search for.
void BeamWindow::showRefusal(const QString& reason)
{
    say(QStringLiteral("Not run: %1. Nothing was changed.").arg(reason), true);
}

// Lists what the last run changed and works out a reason for each change from the values before
// and after. The reasons are tested in order and the first that fits is used. An empty list clears
// the line.
void BeamWindow::showCorrections(const std::vector<FieldCorrection>& corrections, double L)
{
    // The supports as given, where both were given as numbers.
    const NumberText numbers = localeNumbers();
    // Finds the value a parameter had before its correction. It is empty when the parameter was
    // not corrected or its text was no number.
    const auto given = [&](const char* name) -> std::optional<double> {
        for (const FieldCorrection& c : corrections)
            if (c.name == QLatin1String(name)) {
                try {
                    return numbers.toDouble(c.before.toStdString());
                } catch (const std::exception&) {
                    return std::nullopt;
                }
            }
        return std::nullopt;
    };
    const std::optional<double> u1 = given("u1"), u2 = given("u2");
    // The reasons that concern both supports need both values. On a beam of length 2, u1 = 1.5 and
    // u2 = 0.5 are both reported as swapped; if only u1 was corrected, its line names the nearest
    // node.
    const bool supports = u1.has_value() && u2.has_value();
    QStringList lines;
    for (const FieldCorrection& c : corrections) {
        // The test for the end of the beam compares texts, so L is formatted with two decimals
        // before it is compared with the corrected value. With L = 2 and a decimal point, u3
        // corrected from 2.5 to "2.00" is reported as beyond the end.
        const bool support = c.name == QLatin1String("u1") || c.name == QLatin1String("u2");
        QString why;
        if (c.name == QLatin1String("bE") || c.name == QLatin1String("bM"))
            why = QStringLiteral("damping cannot be negative");
        else if ((c.name == QLatin1String("u2") || c.name == QLatin1String("u3"))
                 && c.after == QString::fromStdString(numbers.format("0.00", L)))
            why = QStringLiteral("beyond the end of the beam");
        else if (support && supports && *u1 == *u2)
            why = QStringLiteral("two supports at one point: u1 moved one element to the left");
        else if (support && supports && *u1 > *u2)
            why = QStringLiteral("u1 is the left support: the two swapped");
        else
            why = QStringLiteral("moved to the nearest node");
        // All four texts are put in by one call, so a percent sign in what the user typed is not
        // taken for a placeholder.
        lines << QStringLiteral("%1: %2 → %3 (%4)").arg(c.name, c.before, c.after, why);
    }
    m_corrections->setText(
        lines.isEmpty() ? QString() : QStringLiteral("The last run corrected ") + lines.join(QStringLiteral("; ")));
}

// Flattens the window's state into one list: the field texts, then three option words, then one
// joined text for each load row. setTexts depends on exactly this order. The mirrored fields are
// left out because they belong to the parameter window.
QStringList BeamWindow::texts() const
{
    QStringList list;
    for (const QLineEdit* edit : m_fields)
        list << edit->text();
    list += optionWords(options());
    for (const LoadRowTexts& row : loadRows())
        list << QString::fromStdString(joinedRow(row));
    return list;
}

// Restores a list made by texts. A shorter list is accepted: fields and options it does not reach
// keep their values, but the load table is always replaced and ends up empty if the list has no
// rows.
void BeamWindow::setTexts(const QStringList& texts)
{
    for (int i = 0; i < BeamFieldCount && i < texts.size(); ++i) {
        m_fields[i]->setText(texts[i]);
        m_fields[i]->setCursorPosition(0);
    }
    // A word that is not the other choice, including an unknown one, selects index 0, the default
    // model's choice.
    for (int i = 0; i < 3 && BeamFieldCount + i < texts.size(); ++i)
        m_options[i]->setCurrentIndex(texts[BeamFieldCount + i] == QLatin1String(ModelOptionChoices[i].otherWord));
    std::vector<LoadRowTexts> rows;
    // With ten fields and three options the load rows start at index 13.
    for (int i = BeamFieldCount + 3; i < texts.size(); ++i)
        rows.push_back(splitRow(texts[i].toStdString()));
    setLoadRows(rows);
    // The texts were set from code, which does not reset the material box, so it has to be matched
    // again once all fields are in place.
    showMatchingMaterial();
    say(QString(), false);
}

// Selects the preset whose three values equal the fields exactly. Only the box changes:
// setCurrentIndex emits no activated signal, so no field is filled.
void BeamWindow::showMatchingMaterial()
{
    // The material shown is the preset the values are, else the user's own.
    m_material->setCurrentIndex(0);
    const NumberText numbers = localeNumbers();
    try {
        // The whole beam is read, not just the three material fields, so an unreadable length also
        // leaves the box at the user's own values.
        const TBeamModel beam = withBeamFields(TBeamModel(), fieldTexts(), numbers);
        for (std::size_t i = 0; i < materialPresets().size(); ++i) {
            const MaterialPreset& preset = materialPresets()[i];
            if (beam.Eo == preset.Eo && beam.Go == preset.Go && beam.Po == preset.Po)
                m_material->setCurrentIndex(int(i) + 1);
        }
    } catch (const std::invalid_argument&) {
        // Values no beam can have are no preset's.
    }
}

// Collects the texts as typed, in the order of beamFields; withBeamFields does the reading and
// checking.
BeamFieldTexts BeamWindow::fieldTexts() const
{
    BeamFieldTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = m_fields[i]->text().toStdString();
    return texts;
}

// Handles Enter for every edit made by numberField. In a dimension field it fills So and Jo; in
// any other, the mirrored ones included, it asks for a run.
bool BeamWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (std::find(m_dimensions.begin(), m_dimensions.end(), watched) != m_dimensions.end())
                fillSection();
            else
                emit runRequested();
            // The key is used up here, so the edit does not also emit editingFinished, which would
            // call checkFields on top of the run.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kvir
