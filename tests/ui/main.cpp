// Runs every test class of the window layer in one application.
#include "ui_tests.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Tests that need a comma set their own locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    int failures = 0;
    failures += kvir::runPlotArithmeticTest(argc, argv);
    failures += kvir::runPlotTest(argc, argv);
    failures += kvir::runRunCycleTest(argc, argv);
    failures += kvir::runTableAndParametersTest(argc, argv);
    return failures == 0 ? 0 : 1;
}
