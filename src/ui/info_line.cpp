#include "ui/info_line.h"

#include <QStringList>

#include <algorithm>

namespace kvir {

InfoLine::InfoLine(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // One line in a window of the usual width; a narrower window wraps it
    // rather than being held wide by it.
    setWordWrap(true);
}

void InfoLine::setPiece(const QString& name, const QString& text)
{
    auto it = std::find_if(m_pieces.begin(), m_pieces.end(), [&](const auto& p) { return p.first == name; });
    if (it != m_pieces.end())
        it->second = text;
    else
        m_pieces.append({name, text});
    QStringList texts;
    for (const auto& p : m_pieces)
        if (!p.second.isEmpty())
            texts << p.second;
    setText(texts.join(QStringLiteral("   |   ")));
}

}  // namespace kvir
