/*
 * Drives the live windows through their own fields and buttons and saves each as a PNG. Every
 * picture begins with a run of the main window, because the other windows are then fed from its
 * last run or model. Where a window computes in the background, the code keeps an event loop
 * turning until the work ends, and processes pending events once more before the grab.
 */
#include "screenshot.h"

#include "ui/axial_force/axial_force_window.h"
#include "ui/calculator/Unit1.h"
#include "ui/common/error_report.h"
#include "ui/common/open_file.h"
#include "ui/response/response_window.h"
#include "ui/shape/periodic_load_editor.h"
#include "ui/shape/shape_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFile>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>

namespace kvir {

namespace {

void runAt(Tww& window, const QString& f)
{
    // The run reads f from this field, so the text must be set before the click handler is called.
    window.Ew->setText(f);
    guarded([&window] { window.bSClick(); });
    QApplication::processEvents();
}

void runDefault(Tww& window)
{
    runAt(window, QStringLiteral("100"));
}

QString savePicture(QWidget& widget, const QString& path)
{
    // grab renders the widget itself, so other windows covering it on the screen do not show in
    // the picture.
    return widget.grab().save(path, "PNG") ? QString() : QStringLiteral("cannot write the picture %1").arg(path);
}

}  // namespace

QString saveScreenshot(Tww& window, const QString& path)
{
    runDefault(window);
    return savePicture(window, path);
}

QString saveShapeScreenshot(Tww& window, const QString& path)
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
    return savePicture(shape, path);
}

QString savePeriodicScreenshot(Tww& window, const QString& path)
{
    runAt(window, QStringLiteral("40"));
    ShapeWindow& shape = *window.shape();
    shape.follow(window.lastRun());
    shape.show();
    // The rows are multiples of the run's frequency: with 40 rad/s they act at 40, 80 and 120
    // rad/s.
    shape.loadEditor()->setText(QStringLiteral("k,amplitude,phase_deg\n1,999,0\n2,300,0\n3,100,0\n"));
    shape.loadEditor()->findChild<QPushButton*>(QStringLiteral("applyHarmonics"))->click();
    shape.setAngle(60);
    // Both the solver check and the periodic computation must end before the grab; waiting for
    // events keeps the loop from spinning.
    while (shape.checking() || shape.computingPeriodic())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    return savePicture(shape, path);
}

QString saveRandomScreenshot(Tww& window, const QString& path)
{
    runDefault(window);
    const QTemporaryDir folder;
    const QString psd = folder.filePath(QStringLiteral("band.csv"));
    QFile file(psd);
    if (!file.open(QIODevice::WriteOnly) || file.write("f_hz,S\n5,2\n60,2\n") < 0)
        return QStringLiteral("cannot write the density %1").arg(psd);
    // Closing writes out the buffered text, so that the window finds the whole table when it opens
    // the file by its path.
    file.close();
    const OpenFileDialog previous =
        setOpenFileDialog([psd](QWidget*, const QString&, const QString&, const QStringList&) { return psd; });
    ResponseWindow& response = *window.response();
    QEventLoop finished;
    // Connected before the request, and each wait is entered only while busy: a sweep that has
    // already ended would not signal again, and exec would never return.
    QObject::connect(&response, &ResponseWindow::sweepFinished, &finished, &QEventLoop::quit);
    response.request([beam = window.lastRun().beam] { return beam; });
    response.show();
    if (response.busy())
        finished.exec();
    response.findChild<QPushButton*>(QStringLiteral("psdFile"))->click();
    if (response.busy())
        finished.exec();
    // The chooser is global to the program, so the earlier one is put back; the early return above
    // comes before it is replaced.
    setOpenFileDialog(previous);
    QApplication::processEvents();
    return savePicture(response, path);
}

QString saveAxialForceScreenshot(Tww& window, const QString& path)
{
    runDefault(window);
    AxialForceWindow& map = *window.axialForce();
    map.findChild<QCheckBox*>(QStringLiteral("logF"))->setChecked(true);
    // The map ends shown or failed; either ends the wait.
    QEventLoop computed;
    QString failure;
    QObject::connect(&map, &AxialForceWindow::mapFinished, &computed, &QEventLoop::quit);
    // Keeps the reason before ending the wait, since after exec the two outcomes differ only in
    // whether this text is empty.
    QObject::connect(&map, &AxialForceWindow::mapFailed, &computed, [&](const QString& message) {
        failure = QStringLiteral("the axial-force map failed: ") + message;
        computed.quit();
    });
    map.request(window.model(), window.model().Variant, window.lastRun().beam.T, window.lastRun().f);
    map.show();
    if (map.busy())
        computed.exec();
    if (!failure.isEmpty())
        return failure;
    QApplication::processEvents();
    return savePicture(map, path);
}

}  // namespace kvir
