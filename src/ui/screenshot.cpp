#include "screenshot.h"

#include "ui/Unit1.h"
#include "ui/error_report.h"

#include <QApplication>
#include <QPixmap>

namespace kvir {

bool saveScreenshot(Tww& window, const QString& path)
{
    window.Ew->setText(QStringLiteral("100"));
    guarded([&window] { window.bSClick(); });
    QApplication::processEvents();
    return window.grab().save(path, "PNG");
}

}  // namespace kvir
