// The calculator's start-up: the main window, the result table and the
// parameter window are created in this order, the event loop runs until
// the main window is closed, and the windows are released at the end.
//
// kvir --screenshot FILE runs once at f = 100 and saves the main window as
// a PNG instead of waiting for the user; kvir --shape-screenshot FILE saves
// the vibration shape window of that run, kvir --axial-force-screenshot
// FILE the axial-force window. kvir FILE.kvir opens the beam file at start.

#include "screenshot.h"
#include "ui/calculator/LB_Result.h"
#include "ui/calculator/Unit1.h"
#include "ui/calculator/Unit2.h"
#include "ui/common/error_report.h"
#include "ui/common/window_icon.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

bool hasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!hasDisplay()) {
        std::fprintf(stderr, "kvir: no display to open the windows on (DISPLAY, WAYLAND_DISPLAY and "
                             "QT_QPA_PLATFORM are unset); without windows use: build/src/cli/kvir-cli solve\n");
        return 1;
    }
    QApplication application(argc, argv);
    // Windows and message boxes without an icon of their own show this one.
    QApplication::setWindowIcon(kvir::calculatorIcon());

    // Each window sets its module reference (ww, SSS, Daten) when created.
    const std::unique_ptr<kvir::Tww> mainWindow(new kvir::Tww);
    const std::unique_ptr<kvir::TSSS> tableWindow(new kvir::TSSS);
    const std::unique_ptr<kvir::TDaten> parameterWindow(new kvir::TDaten);
    kvir::ww->show();

    const QStringList arguments = QApplication::arguments();
    const std::pair<QString, QString (*)(kvir::Tww&, const QString&)> screenshots[] = {
        {QStringLiteral("--screenshot"), kvir::saveScreenshot},
        {QStringLiteral("--shape-screenshot"), kvir::saveShapeScreenshot},
        {QStringLiteral("--periodic-screenshot"), kvir::savePeriodicScreenshot},
        {QStringLiteral("--random-screenshot"), kvir::saveRandomScreenshot},
        {QStringLiteral("--axial-force-screenshot"), kvir::saveAxialForceScreenshot},
    };
    // The first argument that is no option nor an option's value is a beam
    // file; one that cannot be read is reported and the default beam stays.
    // Without a user to read a message (a screenshot is asked for), it is
    // one line on standard error and exit 2.
    const bool screenshot = std::any_of(std::begin(screenshots), std::end(screenshots),
                                        [&arguments](const auto& s) { return arguments.contains(s.first); });
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].startsWith(QStringLiteral("--"))) {
            ++i;
            continue;
        }
        try {
            kvir::ww->openBeamFile(arguments[i]);
        } catch (const std::exception& e) {
            if (screenshot) {
                std::fprintf(stderr, "kvir: %s\n", e.what());
                return 2;
            }
            kvir::reportError(e.what());
        }
        break;
    }
    for (const auto& [name, save] : screenshots) {
        const qsizetype option = arguments.indexOf(name);
        if (option <= 0)
            continue;
        if (option + 1 >= arguments.size()) {
            std::fprintf(stderr, "kvir: %s needs the name of a PNG file\n", qPrintable(name));
            return 2;
        }
        const QString failure = save(*kvir::ww, arguments[option + 1]);
        if (failure.isEmpty())
            return 0;
        std::fprintf(stderr, "kvir: %s\n", qPrintable(failure));
        return 1;
    }
    // On return the windows are released, in the reverse order of creation.
    return application.exec();
}
