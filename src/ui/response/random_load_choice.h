// The random load of the frequency response window: a check box that
// switches the window from the sweep of |H| to the response density
// |H|²·S under a load given by its power spectral density S, and the
// button that picks the density's file (CSV f,S in rad/s and N²/(rad/s),
// or f_hz,S in Hz and N²/Hz).
#pragma once

#include "response/load_density.h"
#include "ui/common/background_job.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace kvir {

class RandomLoadChoice : public QWidget {
    Q_OBJECT
public:
    explicit RandomLoadChoice(QWidget* parent = nullptr);

    // True while the window is to show the response to the random load:
    // the box is checked and a density has been read.
    bool active() const;
    const std::optional<LoadDensity>& spectrum() const { return m_spectrum; }

    // Asks for a density file and reads it on a worker thread (a file on a
    // slow disk keeps the window answering); a file that cannot be read,
    // is no regular file or is no density changes nothing and is told by
    // refused.
    void chooseFile();

    // True while a chosen file is read.
    bool reading() const { return m_reading.busy(); }

signals:
    // The mode was entered or left, or a new density was read in it.
    void changed();
    // A file was not taken; message says which and why.
    void refused(const QString& message);

private:
    QCheckBox* m_random;
    QPushButton* m_file;
    QLabel* m_name;
    std::optional<LoadDensity> m_spectrum;
    BackgroundJob m_reading;
};

}  // namespace kvir
