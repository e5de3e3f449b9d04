#include "ui/calculator/Unit2.h"

#include "ui/common/fonts.h"
#include "ui/common/locale_numbers.h"
#include "ui/common/window_icon.h"

#include <QWindow>

namespace kvir {

TDaten* Daten = nullptr;

namespace {
const QColor Navy(0, 0, 128);
const QColor Maroon(128, 0, 0);
}  // namespace

TDaten::TDaten()
{
    Daten = this;
    setWindowTitle(QStringLiteral("Daten"));
    setWindowIcon(calculatorIcon());
    // A dialog's window, not modal, so that the window manager keeps it in
    // front of the main window (its transient parent).
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Wide enough for a corrected position such as "0.50625".
    setFixedSize(236, 103);
    setFont(windowFont());
    // Closing the main window ends the program even while this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    // Rows from the top: u1, u3, u2, then bE and bM side by side; the tab
    // order follows the rows.
    label("u1", 44, 6, 15);
    eU1 = edit(localeText("0.5"), 74, 2, 90, Maroon, true);
    label("m", 179, 6, 10);
    label("u3", 44, 29, 15);
    eU3 = edit(localeText("1.0"), 74, 25, 90, Maroon, true);
    label("m", 179, 29, 10);
    label("u2", 44, 51, 15);
    eU2 = edit(localeText("1.5"), 74, 48, 90, Maroon, true);
    label("m", 179, 51, 10);
    label("bE", 7, 80, 16);
    e_bE = edit(localeText("0.75e-5"), 28, 77, 82, Navy, false);
    label("bM", 122, 80, 18);
    e_bM = edit(localeText("0.5e-2"), 147, 77, 82, Navy, false);

    setTabOrder(eU1, eU3);
    setTabOrder(eU3, eU2);
    setTabOrder(eU2, e_bE);
    setTabOrder(e_bE, e_bM);
}

TDaten::~TDaten()
{
    Daten = nullptr;
}

QLabel* TDaten::label(const char* text, int left, int top, int width)
{
    auto* label = new QLabel(QString::fromUtf8(text), this);
    label->setFont(boldWindowFont());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Navy);
    label->setPalette(palette);
    label->setGeometry(left, top, width, 13);
    return label;
}

QLineEdit* TDaten::edit(const QString& text, int left, int top, int width, const QColor& colour, bool bold)
{
    auto* edit = new QLineEdit(text, this);
    edit->setFont(bold ? boldWindowFont() : windowFont());
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, colour);
    edit->setPalette(palette);
    edit->setGeometry(left, top, width, 21);
    return edit;
}

void TDaten::showCentredOver(const QWidget& owner)
{
    if (!m_placed) {
        const QRect frame = owner.frameGeometry();
        move(frame.center() - QPoint(width() / 2, height() / 2));
        m_placed = true;
        // The window manager keeps it in front of the main window.
        winId();
        windowHandle()->setTransientParent(owner.window()->windowHandle());
    }
    show();
    raise();
    activateWindow();
}

}  // namespace kvir
