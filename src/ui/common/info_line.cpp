/*
 * Keeps named texts in a list and rebuilds the label from it when a piece is set or the widget is
 * resized. Both paths end in showPieces, which chooses between one line and one line per piece by
 * the current width.
 */
#include "ui/common/info_line.h"

#include <QStringList>

#include <algorithm>

namespace kvir {

InfoLine::InfoLine(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // A piece wider than the window wraps rather than holding the window
    // wide.
    setWordWrap(true);
}

void InfoLine::setPiece(const QString& name, const QString& text)
{
    auto it = std::find_if(m_pieces.begin(), m_pieces.end(), [&](const auto& p) { return p.first == name; });
    if (it != m_pieces.end())
        it->second = text;
    else
        m_pieces.append({name, text});
    showPieces();
}

void InfoLine::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showPieces();
}

void InfoLine::showPieces()
{
    QStringList texts;
    for (const auto& p : m_pieces)
        if (!p.second.isEmpty())
            texts << p.second;
    const QString oneLine = texts.join(QStringLiteral("   |   "));
    const bool fits = fontMetrics().horizontalAdvance(oneLine) <= contentsRect().width();
    const QString shown = fits ? oneLine : texts.join(u'\n');
    // Setting a text can change the layout and cause another resize event, so an unchanged text is
    // left alone.
    if (shown != text())
        setText(shown);
}

}  // namespace kvir
