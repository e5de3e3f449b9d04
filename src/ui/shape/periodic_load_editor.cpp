/*
 * Holds the periodic load as a check box and plain text, without a parsed copy: harmonics() reads
 * the rows anew at each call and throws on those it cannot read. Typing in the rows sends nothing;
 * changed() goes out when the box is toggled or Apply is clicked.
 */
#include "ui/shape/periodic_load_editor.h"

#include "response/load_harmonics.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kvir {

namespace {

// The three harmonics of a machine running at ω with unbalance and its
// first multiples, to start from.
const char* const ExampleRows = "k,amplitude,phase_deg\n1,999,0\n2,300,0\n3,100,0\n";

}  // namespace

PeriodicLoadEditor::PeriodicLoadEditor(QWidget* parent)
    : QWidget(parent), m_periodic(new QCheckBox(tr("&Periodic load, ω = f"), this)),
      m_rows(new QPlainTextEdit(QString::fromLatin1(ExampleRows), this)), m_apply(new QPushButton(tr("Apply"), this))
{
    m_periodic->setObjectName(QStringLiteral("periodic"));
    m_periodic->setToolTip(tr("Show the response to the harmonics below, of the base frequency ω = f of the main "
                              "window, instead of the single harmonic of the run"));
    m_rows->setObjectName(QStringLiteral("harmonics"));
    m_rows->setToolTip(tr("One harmonic per line under the header k,amplitude,phase_deg: k = 0, 1, 2, ... "
                          "(0 the static part), amplitude [N or N·m], phase of the load [degrees]; "
                          "numbers with a decimal point"));
    // Tab moves on to the next control instead of putting a tab character into the rows.
    m_rows->setTabChangesFocus(true);
    m_rows->setMaximumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("k,amplitude,phase_deg  ")) + 30);
    m_apply->setObjectName(QStringLiteral("applyHarmonics"));
    m_apply->setToolTip(tr("Take the harmonics as written"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_periodic);
    layout->addWidget(m_rows, 1);
    layout->addWidget(m_apply);

    connect(m_periodic, &QCheckBox::toggled, this, &PeriodicLoadEditor::changed);
    // Checking the box already sends changed() through toggled, so emitting it here as well would
    // report one click twice. With the box already checked, setChecked(true) would send nothing,
    // hence the direct signal.
    connect(m_apply, &QPushButton::clicked, this, [this] {
        // Applying rows means wanting them shown.
        if (!periodic())
            m_periodic->setChecked(true);
        else
            emit changed();
    });
}

bool PeriodicLoadEditor::periodic() const
{
    return m_periodic->isChecked();
}

void PeriodicLoadEditor::setPeriodic(bool periodic)
{
    // Keeps toggled from reaching changed() until the function returns; otherwise a slot that
    // resets the box in answer to changed() would set off another round.
    const QSignalBlocker blocker(m_periodic);
    m_periodic->setChecked(periodic);
}

QString PeriodicLoadEditor::text() const
{
    return m_rows->toPlainText();
}

void PeriodicLoadEditor::setText(const QString& text)
{
    m_rows->setPlainText(text);
}

std::vector<LoadHarmonic> PeriodicLoadEditor::harmonics() const
{
    return readLoadHarmonics(text().toStdString(), "the harmonics");
}

}  // namespace kvir
