// The beam window (F9): every parameter of the beam with its unit and
// default — length, number of elements, section, material, supports, load
// amplitude — and the support and load positions and dampings of the
// parameter window (F5), which it mirrors: those five stay the parameter
// window's fields, and an edit in either window shows in both. A section
// given by its dimensions fills So and Jo, a material preset Eo, Go and Po.
// The model options choose how the nodes lump the continuous beam. The
// load table holds a load set: point forces and moments and distributed
// loads, which act together in place of the load amplitude at u3. The
// values take effect at the next run of the main window, as the
// parameter window's do; Enter in a field starts that run.
#pragma once

#include "model/beam_model.h"
#include "model/beam_section.h"
#include "model/number_text.h"
#include "model/parameter_edits.h"
#include "ui/beam/beam_fields.h"
#include "ui/beam/load_rows.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QTableWidget;

namespace kvir {

// A value the intake of the last run changed in the parameter window.
struct FieldCorrection {
    QString name;    // "u1", ..., "bM"
    QString before;  // the text as it stood
    QString after;   // the text written back
};

class BeamWindow : public QWidget {
    Q_OBJECT
public:
    explicit BeamWindow(QWidget* owner);

    // Mirrors one field of the parameter window (u1, u2, u3, bE or bM):
    // its text shows here and an edit here goes into it.
    void mirror(ParameterEdit edit, QLineEdit& source);

    // model with the values of this window's fields; throws, naming the
    // field, for a text that is no number or a value no beam can have, and
    // the message then also stands in the window.
    TBeamModel beamValues(const TBeamModel& model, const NumberText& numbers);

    // Says that a run was refused for the reason given, which names the
    // field ("bM: 'x' is not a number").
    void showRefusal(const QString& reason);

    // Says which values the last run's intake corrected, and why; an empty
    // list clears the note.
    void showCorrections(const std::vector<FieldCorrection>& corrections, double L);

    // The texts of the window's own fields, the words of its model options
    // ("equal", "halved", ...) and one text per row of the load table
    // (joinedRow), for undo.
    QStringList texts() const;
    void setTexts(const QStringList& texts);

    QLineEdit* field(BeamField field) const { return m_fields[static_cast<int>(field)]; }
    QLineEdit* mirrored(ParameterEdit edit) const;
    QComboBox* sectionChoice() const { return m_section; }
    QLineEdit* dimension(int index) const { return m_dimensions[index]; }
    QComboBox* materialChoice() const { return m_material; }
    QComboBox* optionChoice(int index) const { return m_options[index]; }
    QLabel* dampingScale() const { return m_dampingScale; }

    // The load table: its rows as texts, set whole or added one at a time
    // (kind "force", "moment" or "distributed", the other cells empty or
    // as given), and the positions the last run placed its point loads at.
    QTableWidget* loadTable() const { return m_loads; }
    std::vector<LoadRowTexts> loadRows() const;
    void setLoadRows(const std::vector<LoadRowTexts>& rows);
    void addLoadRow(const LoadRowTexts& row);
    void showLoadPositions(const std::vector<BeamLoad>& loads);

    // The model options chosen, and their words as texts() gives them.
    BeamOptions options() const;
    static QStringList optionWords(const BeamOptions& options);
    QLabel* note() const { return m_note; }

    // The beam files opened or saved last, newest first, offered to open.
    void setRecentFiles(const QStringList& paths);
    QComboBox* recentChoice() const { return m_recent; }

signals:
    // Enter in a field: run with the values now in the fields.
    void runRequested();
    // The file buttons, and a file picked from the recent ones.
    void openRequested();
    void saveRequested();
    void saveAsRequested();
    void recentFileChosen(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* parameterBox();
    QGroupBox* positionBox();
    QGroupBox* sectionBox();
    QGroupBox* materialBox();
    QGroupBox* modelBox();
    QGroupBox* fileBox();
    QGroupBox* loadBox();
    void showDampingScale();
    QLineEdit* numberField(const QString& text);
    void showSectionDimensions();
    void fillSection();
    void fillMaterial(int index);
    void setFieldNumber(BeamField field, double value);
    void say(const QString& text, bool fault);
    BeamFieldTexts fieldTexts() const;
    void showMatchingMaterial();
    void checkFields();

    std::array<QLineEdit*, BeamFieldCount> m_fields{};
    std::array<QLineEdit*, 5> m_mirrors{};
    QComboBox* m_section = nullptr;
    std::array<QLabel*, 4> m_dimensionLabels{};
    std::array<QLabel*, 4> m_dimensionUnits{};
    std::array<QLineEdit*, 4> m_dimensions{};
    QComboBox* m_material = nullptr;
    QComboBox* m_recent = nullptr;
    std::array<QComboBox*, 3> m_options{};
    QLabel* m_dampingScale = nullptr;
    QLabel* m_bMUnit = nullptr;
    QLabel* m_note = nullptr;
    QLabel* m_corrections = nullptr;
    QTableWidget* m_loads = nullptr;
};

}  // namespace kvir
