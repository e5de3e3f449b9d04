/*
 * Drives the calculator's windows and saves a picture of each as a PNG. Every picture starts from
 * the same run at f = 100. The shape and axial force pictures then hand that run's results to a
 * second window and wait in the event loop for its background work, since an earlier grab would
 * catch an unfinished view.
 */
#include "screenshot.h"

#include "ui/Unit1.h"
#include "ui/error_report.h"
#include "ui/axial_force/axial_force_window.h"
#include "ui/shape/shape_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QPixmap>

namespace kvir {

namespace {

void runDefault(Tww& window)
{
    window.Ew->setText(QStringLiteral("100"));
    guarded([&window] { window.bSClick(); });
    QApplication::processEvents();
}

}  // namespace

bool saveScreenshot(Tww& window, const QString& path)
{
    runDefault(window);
    return window.grab().save(path, "PNG");
}

bool saveShapeScreenshot(Tww& window, const QString& path)
{
    runDefault(window);
    ShapeWindow& shape = *window.shape();
    shape.follow(window.lastRun());
    shape.show();
    shape.setAngle(60);
    // The solvers' agreement is checked in the background.
    while (shape.checking())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    return shape.grab().save(path, "PNG");
}

bool saveAxialForceScreenshot(Tww& window, const QString& path)
{
    runDefault(window);
    AxialForceWindow& map = *window.axialForce();
    map.findChild<QCheckBox*>(QStringLiteral("logF"))->setChecked(true);
    QEventLoop computed;
    // Connected before the request, so that the signal cannot be missed. Once the map is finished
    // no further signal would end exec(), hence the question to busy() first.
    QObject::connect(&map, &AxialForceWindow::mapFinished, &computed, &QEventLoop::quit);
    map.request(window.model(), window.model().Variant, window.lastRun().beam.T, window.lastRun().f);
    map.show();
    if (map.busy())
        computed.exec();
    QApplication::processEvents();
    return map.grab().save(path, "PNG");
}

}  // namespace kvir
