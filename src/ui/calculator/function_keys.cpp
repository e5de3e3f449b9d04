/*
 * Builds the list of keys from one table, which feeds the tooltips and the help window alike.
 * HelpWindow::text takes the joined string apart again, at the line breaks and at the first " - "
 * of a line, so a row needs a key name starting with "F" and texts without line breaks.
 */
#include "ui/calculator/function_keys.h"

#include <QStringList>

namespace kvir {

namespace {

struct FunctionKey {
    const char* key;
    const char* opens;
};

// Every function key of the calculator; a new window's key joins here.
constexpr FunctionKey FunctionKeys[] = {
    {"F1", "help: every key, what each window does, the units"},
    {"F4", "result table: W, V, N, M of the last run at every node"},
    {"F5", "parameters: support positions u1, u2, load position u3, damping bE, bM"},
    {"F6", "frequency response: |W|, |V|, |N|, |M| at one node against f, resonance peaks"},
    {"F7", "vibration shape: the beam moving at the chosen frequency, amplitude and phase"},
    {"F8", "axial force: natural frequencies against the axial force T, buckling load"},
    {"F9", "beam: length, elements, section, material, supports, load amplitude, with presets"},
};

}  // namespace

QString functionKeysToolTip()
{
    QStringList lines;
    for (const FunctionKey& k : FunctionKeys)
        lines << QStringLiteral("%1 - %2").arg(QLatin1String(k.key), QLatin1String(k.opens));
    // Begins with "C", so HelpWindow::text leaves it out; the help has its own rows for these
    // keys.
    lines << QStringLiteral("Ctrl+O, Ctrl+S, Ctrl+Shift+S - open, save, save as a beam file; Ctrl+E - export the "
                            "plot (or the table); Ctrl+Z, Ctrl+Y - undo, redo");
    return lines.join(u'\n');
}

}  // namespace kvir
