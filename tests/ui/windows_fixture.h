// The three windows as the start-up creates them, with every reported
// error recorded instead of shown in a message box.
#pragma once

#include "ui/calculator/LB_Result.h"
#include "ui/calculator/Unit1.h"
#include "ui/calculator/Unit2.h"
#include "ui/calculator/plot_image.h"
#include "ui/common/error_report.h"
#include "ui/common/plot_canvas.h"

#include <QColor>
#include <QImage>
#include <QSettings>
#include <QStringList>
#include <QTest>

namespace kvir {

class WindowsFixture {
public:
    WindowsFixture()
    {
        m_previousSink = setErrorSink([this](const QString& message) { errors << message; });
        main.show();
        // Without a window manager (a bare X server) the window becomes
        // active only when asked.
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
    }
    ~WindowsFixture() { setErrorSink(m_previousSink); }

    QColor pixel(int x, int y) const { return main.Im->canvas().pixelColor(x, y); }

    // The number of pixels of one colour inside a rectangle of the plot.
    int count(const QColor& colour, const QRect& area) const
    {
        int n = 0;
        const QImage& image = main.Im->canvas();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixelColor(x, y) == colour;
        return n;
    }

private:
    // The response window's choices and the windows' places of an earlier
    // test are not this one's: gone before the windows are made.
    struct ForgetChoices {
        ForgetChoices()
        {
            QSettings(QStringLiteral("kvir"), QStringLiteral("kvir")).remove(QStringLiteral("response"));
            QSettings(QStringLiteral("kvir"), QStringLiteral("kvir")).remove(QStringLiteral("windows"));
        }
    } m_forgetChoices;

public:
    Tww main;
    TSSS table;
    TDaten parameters;
    QStringList errors;

private:
    ErrorSink m_previousSink;
};

}  // namespace kvir
