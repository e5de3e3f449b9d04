#include "ui/response/random_load_choice.h"

#include "ui/common/open_file.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <stdexcept>

namespace kvir {

RandomLoadChoice::RandomLoadChoice(QWidget* parent)
    : QWidget(parent), m_random(new QCheckBox(tr("random load"), this)),
      m_file(new QPushButton(tr("PSD file..."), this)), m_name(new QLabel(this))
{
    m_random->setObjectName(QStringLiteral("randomLoad"));
    m_random->setToolTip(tr("Show the response density |H|²·S of the quantity at the node under a random load "
                            "given by its power spectral density S, with its RMS"));
    m_file->setObjectName(QStringLiteral("psdFile"));
    m_file->setToolTip(tr("CSV f,S (rad/s, N²/(rad/s)) or f_hz,S (Hz, N²/Hz), log-log between the points"));
    m_name->setObjectName(QStringLiteral("psdName"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_random);
    layout->addWidget(m_file);
    layout->addWidget(m_name, 1);

    connect(m_file, &QPushButton::clicked, this, &RandomLoadChoice::chooseFile);
    connect(m_random, &QCheckBox::toggled, this, [this](bool checked) {
        // The mode needs a density: without one the box asks for it first.
        if (checked && !m_spectrum) {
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        emit refused(tr("Not read: \"%1\": %2").arg(path, file.errorString()));
        return;
    }
    try {
        m_spectrum = readLoadDensity(file.readAll().toStdString(), QFileInfo(path).fileName().toStdString());
    } catch (const std::invalid_argument& e) {
        emit refused(tr("Not taken: %1").arg(QString::fromUtf8(e.what())));
        return;
    }
    m_name->setText(QFileInfo(path).fileName());
    const QSignalBlocker blocker(m_random);
    m_random->setChecked(true);
    emit changed();
}

}  // namespace kvir
