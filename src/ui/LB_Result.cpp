#include "ui/LB_Result.h"

#include "model/result_table.h"
#include "ui/fonts.h"
#include "ui/locale_numbers.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace kvir {

TSSS* SSS = nullptr;

namespace {
constexpr int LineHeight = 15;
}

TSSS::TSSS()
    : LB(new QListWidget(this))
{
    SSS = this;
    setWindowTitle(QStringLiteral("Result"));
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

void TSSS::ShowTable(const TResults& results, int LastNode, double L)
{
    LB->clear();
    resize(600, height());
    const NumberText numbers = localeNumbers();
    for (const std::string& line : ResultTableLines(results, LastNode, L, numbers)) {
        auto* item = new QListWidgetItem(QString::fromStdString(line), LB);
        item->setSizeHint(QSize(0, LineHeight));
    }
}

bool TSSS::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LB && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            FormKeyDown(key);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TSSS::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event);
}

void TSSS::FormKeyDown(QKeyEvent* event)
{
    // Escape, with any modifiers, hides the window; its lines stay.
    if (event->key() == Qt::Key_Escape)
        close();
}

}  // namespace kvir
