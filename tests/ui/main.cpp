// Runs every test class of the window layer in one application.
#include "ui_tests.h"

#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The folder remembered by the save dialogs stays out of the user's
    // settings.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    // Tests that need a comma set their own locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    int failures = 0;
    failures += kvir::runPlotArithmeticTest(argc, argv);
    failures += kvir::runPlotTest(argc, argv);
    failures += kvir::runRunCycleTest(argc, argv);
    failures += kvir::runTableAndParametersTest(argc, argv);
    failures += kvir::runShapeWindowTest(argc, argv);
    failures += kvir::runPeriodicShapeTest(argc, argv);
    failures += kvir::runExportTest(argc, argv);
    failures += kvir::runMainWindowTest(argc, argv);
#ifdef KVIR_XKB_KEYMAP
    failures += kvir::runKeyLayoutTest(argc, argv);
#endif
    return failures == 0 ? 0 : 1;
}
