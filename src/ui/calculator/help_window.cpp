// The help window's text: the function keys from their one list, the
// other keys, and the units.
#include "ui/calculator/help_window.h"

#include "ui/calculator/function_keys.h"
#include "ui/common/window_icon.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kvir {

namespace {

// A row of two cells, used for the keys and for the units; the texts are UTF-8, as the units need
// characters such as π and ².
struct KeyHelp {
    const char* keys;
    const char* does;
};

// The keys beyond the function keys, which act in every window of the
// calculator unless said otherwise.
constexpr KeyHelp OtherKeys[] = {
    {"Enter", "runs from the T and f fields, the Start button, the parameter window and the beam window's fields"},
    {"Ctrl + plus / minus", "f + 1 / f - 1 rad/s (not below 0), and run; Ctrl+Shift with them too (how a US keyboard "
                            "types Ctrl and +); a held key steps once per picture shown"},
    {"Shift + plus / minus", "T + 100 / T - 100 N, and run; in a text field of another window it types its "
                             "character instead: + and, on a US keyboard, _ (on a German one * and _)"},
    {"Ctrl+O", "open a beam file (.kvir)"},
    {"Ctrl+S", "save the beam to its file, run first with the values in the fields (the first time asks for a name)"},
    {"Ctrl+Shift+S", "save the beam to a new file"},
    {"Ctrl+Z", "undo the last change of the parameters, and run"},
    {"Ctrl+Shift+Z, Ctrl+Y", "redo, and run"},
    {"Ctrl+E", "export: the plot as PNG; in the shape, response and axial-force windows also as SVG (lines and "
               "texts); in the table, response and axial-force windows the numbers as CSV"},
    {"Ctrl+Shift+E", "shape window: the frames of one period as PNG files"},
    {"Ctrl+C", "copy the plot, or the selected lines of the table"},
    {"Space; W, V, N, M", "shape window: play or pause; show W, V, N or M"},
    {"Escape, Ctrl+W", "close the table and the parameter, response, shape, axial-force, beam and help windows"},
};

// Here `keys` holds the symbols and `does` their meaning and unit. As f is circular, 50 Hz is
// entered as 2π·50, about 314.16 rad/s.
constexpr KeyHelp Units[] = {
    {"f", "circular frequency [rad/s], no factor 2π"},
    {"T", "axial force [N], tension positive"},
    {"L, u1, u2, u3, x", "[m]"},
    {"So, Jo", "[m²], [m⁴]"},
    {"Eo, Go", "[N/m²]"},
    {"Po", "density [kg/m³]"},
    {"c1, c2", "support stiffness [N/m]"},
    {"Q, M", "load amplitude [N] or [N·m]"},
    {"bE, bM", "stiffness damping factor [s], node damping [N·s/m]"},
    {"W, V, N, M", "deflection [m], rotation [rad], transverse force [N], bending moment [N·m]"},
    {"w in the table (F4)", "−W, the deflection with its sign reversed; the table's CSV (Ctrl+E) and kvir-cli give W"},
};

// Gives only the table rows for the half-open range from begin to end; the caller supplies the
// table tags around them. Escaping keeps a "<" or "&" in a text from being read as markup.
QString rows(const KeyHelp* begin, const KeyHelp* end)
{
    QString html;
    for (const KeyHelp* k = begin; k != end; ++k)
        html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                    .arg(QString::fromUtf8(k->keys).toHtmlEscaped(), QString::fromUtf8(k->does).toHtmlEscaped());
    return html;
}

}  // namespace

// Needs no window, as it only joins strings. The function keys and OtherKeys share one table,
// which stays open until the paragraph after them; the units get a second one.
QString HelpWindow::text()
{
    QString html = QStringLiteral("<h3>Windows and their keys</h3><table cellspacing=3>");
    for (const QString& line : functionKeysToolTip().split(u'\n')) {
        // Drops the closing "Ctrl+O, ..." line of the tooltip, whose keys OtherKeys explains one
        // by one.
        if (!line.startsWith(u'F'))
            continue;
        // The first " - " ends the key name, so a later one stays in the description. For "F1 -
        // help: ..." dash is 2: left(2) gives "F1" and mid(5), past the three separator
        // characters, gives "help: ...".
        const qsizetype dash = line.indexOf(QStringLiteral(" - "));
        html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                    .arg(line.left(dash).toHtmlEscaped(), line.mid(dash + 3).toHtmlEscaped());
    }
    html += rows(std::begin(OtherKeys), std::end(OtherKeys));
    html += QStringLiteral("</table><p>The main window plots the beam and the real parts of W, V, N and M of "
                           "the last run; type T and f and press Start or Enter.</p>"
                           "<h3>Units</h3><table cellspacing=3>");
    html += rows(std::begin(Units), std::end(Units));
    html += QStringLiteral("</table>");
    return html;
}

// Qt::Window makes it a window of its own although it has a parent; the owner still deletes it.
HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setWindowTitle(QStringLiteral("Keys, windows and units"));
    setWindowIcon(calculatorIcon());
    // An open help window does not keep the program running once the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Created without a parent: setWidget hands the label to the scroll area, and addWidget hands
    // the scroll area to this window.
    auto* label = new QLabel(text());
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setMargin(8);
    auto* scroll = new QScrollArea;
    scroll->setWidget(label);
    // The label follows the width of the view, so its text wraps anew when the window is resized
    // and long help scrolls vertically.
    scroll->setWidgetResizable(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    resize(620, 480);
}

}  // namespace kvir
