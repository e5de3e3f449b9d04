/*
 * Lets the user switch the response window to a random load and pick the file of its density.
 * Checking the box without a density opens the file dialog. A chosen file is read and parsed in a
 * background job, whose closing step stores the density, checks the box and emits changed. A file
 * that fails leaves the density and the box as they were and ends in refused.
 */
#include "ui/response/random_load_choice.h"

#include "model/input_file.h"
#include "response/csv_table.h"
#include "ui/common/open_file.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <stdexcept>
#include <string>

namespace kvir {

// The reading shows no progress, so the first callback does nothing; the second passes a failure's
// message on as refused.
RandomLoadChoice::RandomLoadChoice(QWidget* parent)
    : QWidget(parent), m_random(new QCheckBox(tr("random load"), this)),
      m_file(new QPushButton(tr("PSD file..."), this)), m_name(new QLabel(this)),
      m_reading([](std::size_t) {},
                [this](const std::string& message) { emit refused(QString::fromStdString(message)); })
{
    m_random->setObjectName(QStringLiteral("randomLoad"));
    m_random->setToolTip(tr("Show the response density |H|²·S of the quantity at the node under a random load "
                            "given by its power spectral density S, with its RMS"));
    m_file->setObjectName(QStringLiteral("psdFile"));
    m_file->setToolTip(tr("CSV f,S (rad/s, N²/(rad/s)) or f_hz,S (Hz, N²/Hz), log-log between the points"));
    m_name->setObjectName(QStringLiteral("psdName"));
    m_name->setTextFormat(Qt::PlainText);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_random);
    layout->addWidget(m_file);
    layout->addWidget(m_name, 1);

    connect(m_file, &QPushButton::clicked, this, &RandomLoadChoice::chooseFile);
    connect(m_random, &QCheckBox::toggled, this, [this](bool checked) {
        // The mode needs a density: without one the box asks for it first.
        if (checked && !m_spectrum) {
            // Unblocked, unchecking would emit toggled again and so changed, although the mode was
            // never entered.
            const QSignalBlocker blocker(m_random);
            m_random->setChecked(false);
            chooseFile();
            return;
        }
        emit changed();
    });
}

bool RandomLoadChoice::active() const
{
    return m_random->isChecked() && m_spectrum.has_value();
}

void RandomLoadChoice::chooseFile()
{
    const QString path =
        chooseOpenFile(this, tr("Power spectral density of the load"), {tr("CSV table (*.csv)"), tr("All files (*)")});
    if (path.isEmpty())
        return;
    // The worker's refusals carry the words the info line shows.
    m_reading.start([this, path, name = QFileInfo(path).fileName()](const BackgroundJob::Worker& worker) {
        std::string text;
        try {
            text = readInputFile(path.toStdString(), MaxTableFileBytes);
        } catch (const InputFileError& e) {
            throw std::runtime_error(tr("Not read: %1").arg(QString::fromStdString(e.what())).toStdString());
        }
        LoadDensity spectrum;
        try {
            spectrum = readLoadDensity(text, name.toStdString());
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(tr("Not taken: %1").arg(QString::fromStdString(e.what())).toStdString());
        }
        // The widgets and m_spectrum are changed here and not in the reading itself, the density
        // before the box, as active() needs both.
        worker.finish([this, name, spectrum = std::move(spectrum)]() mutable {
            m_spectrum = std::move(spectrum);
            m_name->setText(name);
            // One changed for one file: toggled would add a second when the box was unchecked, and
            // would stay silent when it was already checked.
            const QSignalBlocker blocker(m_random);
            m_random->setChecked(true);
            emit changed();
        });
    });
}

}  // namespace kvir
