#include "ui/common/fonts.h"

#include <QFontInfo>
#include <QStringList>

namespace kvir {

namespace {

// A sans-serif family of similar width stands in where the named one is
// not installed.
QFont sansFont(int pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(pixelSize);
    return font;
}

// Full hinting snaps every advance to whole pixels, so that a character
// of the fixed-pitch font at 13 px is exactly 8 px wide.
QFont monospaceFont(const QStringList& families, int pixelSize)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// The plot's texts are drawn in their pure colours, like its lines.
QFont withoutAntialiasing(QFont font)
{
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

}  // namespace

QFont windowFont()
{
    return sansFont(11);
}

QFont boldWindowFont()
{
    QFont font = windowFont();
    font.setBold(true);
    return font;
}

QFont plotFont()
{
    return withoutAntialiasing(monospaceFont({QStringLiteral("Courier new")}, 13));
}

QFont tableFont()
{
    return monospaceFont({QStringLiteral("Courier New")}, 12);
}

QFont loadChoiceFont()
{
    // Where "Courier" itself is not installed, the system would put some
    // other fixed-pitch face in its place; it takes the face that "Courier
    // New" resolves to instead, and is drawn in pure colours like the plot.
    const QString courierNew = QFontInfo(monospaceFont({QStringLiteral("Courier New")}, 11)).family();
    return withoutAntialiasing(monospaceFont({QStringLiteral("Courier"), courierNew}, 11));
}

}  // namespace kvir
