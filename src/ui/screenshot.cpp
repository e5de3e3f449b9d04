#include "screenshot.h"

#include "ui/Unit1.h"
#include "ui/error_report.h"
#include "ui/shape/shape_window.h"

#include <QApplication>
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
    QApplication::processEvents();
    return shape.grab().save(path, "PNG");
}

}  // namespace kvir
