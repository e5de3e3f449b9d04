// The periodic load of the vibration shape window: a check box that
// switches the window from the run's single harmonic to the response of
// the same beam under a load of several harmonics of the base frequency
// ω = the main window's f, and the harmonics as CSV rows
// "k,amplitude,phase_deg" under that header (k = 0 the static part,
// amplitude [N or N·m], phase of the load [degrees], decimal points).
#pragma once

#include "response/periodic_response.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace kvir {

class PeriodicLoadEditor : public QWidget {
    Q_OBJECT
public:
    explicit PeriodicLoadEditor(QWidget* parent = nullptr);

    // True while the check box asks for the periodic load.
    bool periodic() const;
    // Sets the check box without telling anyone: a choice that was refused.
    void setPeriodic(bool periodic);

    // The rows as the user wrote them.
    QString text() const;
    void setText(const QString& text);

    // The harmonics the rows give; throws std::invalid_argument naming the
    // line and what is wrong with it.
    std::vector<LoadHarmonic> harmonics() const;

signals:
    // The user switched the periodic load on or off, or applied new rows.
    void changed();

private:
    QCheckBox* m_periodic;
    QPlainTextEdit* m_rows;
    QPushButton* m_apply;
};

}  // namespace kvir
