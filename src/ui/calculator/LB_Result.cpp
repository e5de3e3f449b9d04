#include "ui/calculator/LB_Result.h"

#include "model/number_text.h"
#include "model/result_table.h"
#include "response/result_csv.h"
#include "ui/common/error_report.h"
#include "ui/common/fonts.h"
#include "ui/common/locale_numbers.h"
#include "ui/common/save_file.h"
#include "ui/common/window_icon.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QScreen>
#include <QVBoxLayout>

namespace kvir {

TSSS* SSS = nullptr;

namespace {

constexpr int LineHeight = 15;

// The list's lines above the first node: the header and an empty line.
constexpr int HeaderLines = 2;

// A zero is written without a sign.
QString fullNumber(double value)
{
    return QString::fromStdString(roundTrip(value + 0.0)).replace(u'.', QLocale().decimalPoint());
}

}  // namespace

TSSS::TSSS() : LB(new QListWidget(this))
{
    SSS = this;
    setWindowTitle(QStringLiteral("Result"));
    setWindowIcon(calculatorIcon());
    setFont(windowFont());
    resize(841, 371);
    // Closing the main window ends the program even while this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    // White fixed-pitch text on black, filling the window.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LB);
    LB->setFont(tableFont());
    QPalette palette = LB->palette();
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Text, Qt::white);
    LB->setPalette(palette);
    LB->setUniformItemSizes(true);
    LB->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lines are selected for copying (Shift and Ctrl with the mouse or the
    // arrow keys).
    LB->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The window previews its keys before the list sees them.
    LB->installEventFilter(this);

    FormCreate();
}

TSSS::~TSSS()
{
    SSS = nullptr;
}

void TSSS::FormCreate()
{
    // Near the top right corner of the screen.
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    move(screenWidth - width() - 10, 10);
}

QString TSSS::signConventionText()
{
    return tr("n node, x [m], N transverse force [N], M bending moment [N·m], v rotation [rad], w [m] = −W: the "
              "deflection with its sign reversed, as this table has always shown it. The CSV (Ctrl+E), kvir-cli and "
              "the other windows give W itself; Ctrl+C copies the columns as shown here.");
}

void TSSS::ShowTable(const TResults& results, int LastNode, double L)
{
    LB->clear();
    resize(600, height());
    const NumberText numbers = localeNumbers();
    for (const std::string& line : ResultTableLines(results, LastNode, L, numbers)) {
        auto* item = new QListWidgetItem(QString::fromStdString(line), LB);
        item->setSizeHint(QSize(0, LineHeight));
    }
    // The header says the sign of w, which differs from that of the CSV.
    if (LB->count() > 0)
        LB->item(0)->setToolTip(signConventionText());
    // No line is current, so none is highlighted when the list takes the
    // focus; the keys that scroll still make one current.
    LB->setCurrentIndex(QModelIndex());
}

bool TSSS::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LB && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            FormKeyDown(key);
            return true;
        }
        if (exportKey(key))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TSSS::keyPressEvent(QKeyEvent* event)
{
    if (!exportKey(event))
        FormKeyDown(event);
}

bool TSSS::exportKey(QKeyEvent* event)
{
    if (event->modifiers() != Qt::ControlModifier)
        return false;
    if (event->key() == Qt::Key_E) {
        guarded([this] { saveTable(); });
        return true;
    }
    if (event->key() == Qt::Key_C) {
        QGuiApplication::clipboard()->setText(selectedText());
        return true;
    }
    return false;
}

void TSSS::setRun(const BeamRun& run)
{
    m_run = run;
}

void TSSS::saveTable()
{
    if (m_run.empty())
        throw SaveError(tr("There are no results to save yet: run the calculation first").toStdString());
    const SaveChoice choice =
        chooseSaveFile(this, tr("Save the results"), QStringLiteral("kvir-results.csv"), {tr("CSV table (*.csv)")});
    if (!choice.path.isEmpty())
        writeFileSafely(choice.path, QByteArray::fromStdString(resultCsv(m_run)));
}

QString TSSS::selectedText() const
{
    QString text;
    const double L = m_run.beam.model.L;
    for (int row = 0; row < LB->count(); ++row) {
        if (!LB->item(row)->isSelected())
            continue;
        const int i = row - HeaderLines;
        if (row == 0) {
            text += tr("n\tx [m]\tN [N]\tM [N*m]\tv [rad]\tw [m]\n");
        } else if (i >= 0 && i <= m_run.lastNode()) {
            const NodeAmplitude& a = m_run.solution.amplitude[std::size_t(i)];
            const QStringList columns{QString::number(i), fullNumber(NodeAbscissa(L, m_run.lastNode(), i)),
                                      fullNumber(a.N.Re), fullNumber(a.M.Re),
                                      fullNumber(a.V.Re), fullNumber(-a.W.Re)};
            text += columns.join(u'\t') + u'\n';
        }
    }
    return text;
}

void TSSS::FormKeyDown(QKeyEvent* event)
{
    // Escape, with any modifiers, hides the window; its lines stay.
    if (event->key() == Qt::Key_Escape)
        close();
}

}  // namespace kvir
