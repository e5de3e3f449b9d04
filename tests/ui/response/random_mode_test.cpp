// The frequency response window's random-load mode: a density file picked
// through the open dialog turns the curve into the response density at
// the node with the RMS of the core, a bad file changes nothing, and
// leaving the mode brings the sweep back.
#include "modal/natural_frequencies.h"
#include "response/random_response.h"
#include "ui/common/info_line.h"
#include "ui/common/open_file.h"
#include "ui/response/random_load_choice.h"
#include "ui/response/random_summary.h"
#include "ui/response/response_plot.h"
#include "ui/response/response_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include <sys/stat.h>

using namespace kvir;

namespace {

// White noise over a band with the first two natural frequencies of the
// default beam (77 and 240 rad/s).
const char* const WhiteNoise = "f,S\n10,1\n300,1\n";

QString infoText(ResponseWindow& window)
{
    return window.findChild<QLabel*>(QStringLiteral("info"))->text();
}

}  // namespace

class RandomModeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        m_previous = setOpenFileDialog(
            [this](QWidget*, const QString&, const QString&, const QStringList&) { return m_answer; });
    }
    void cleanupTestCase() { setOpenFileDialog(m_previous); }
    void init() { QSettings(QStringLiteral("kvir"), QStringLiteral("kvir")).clear(); }

    // The density of W at the load node over the integration's
    // frequencies, and the RMS, 3σ and error the core computes.
    void showsTheResponseDensityAndItsRms()
    {
        ResponseWindow window;
        showSweep(window);
        QCOMPARE(window.plot()->frequencyAxis().hi, 5000.0);
        pick(window, writeFile("white.csv", WhiteNoise));
        QVERIFY(window.randomLoad()->active());

        const ResponseCase c;
        const LoadDensity load = readLoadDensity(WhiteNoise, "white");
        const RandomResponse r = randomResponse(c, load, naturalFrequenciesBelow(c.model, c.variant, c.T, 300));
        const int node = window.findChild<QSpinBox*>("node")->value();
        const QString expected = randomSummary(r, load, node, ResponseQuantity::W, window.locale());
        QVERIFY2(infoText(window).contains(expected), qPrintable(infoText(window) + "\n" + expected));
        QVERIFY(infoText(window).contains(QStringLiteral("RMS ")
                                          + window.locale().toString(r.rms[std::size_t(node)].W, 'e', 3)));
        QVERIFY(r.relativeError < 1e-3);
        // The band is the density's, not the integration's outer points.
        QVERIFY2(
            infoText(window).contains(
                QStringLiteral("integrated over the band 10 to 300 rad/s at %1 frequencies").arg(r.frequencies.size())),
            qPrintable(infoText(window)));

        // The plot spans the integration's frequencies and the density's values.
        QCOMPARE(window.plot()->frequencyAxis().lo, r.frequencies.front());
        QCOMPARE(window.plot()->frequencyAxis().hi, r.frequencies.back());
        const std::vector<double> S = responseSpectrum(c, load, node, ResponseQuantity::W, r.frequencies);
        const double largest = *std::max_element(S.begin(), S.end());
        QVERIFY(window.plot()->magnitudeAxis().hi >= largest && window.plot()->magnitudeAxis().hi < 10.0001 * largest);
        QVERIFY(window.peaks().empty());

        // Another quantity is integrated anew.
        window.findChild<QComboBox*>("quantity")->setCurrentIndex(int(ResponseQuantity::M));
        waitForSweep(window);
        QVERIFY2(infoText(window).contains(randomSummary(r, load, node, ResponseQuantity::M, window.locale())),
                 qPrintable(infoText(window)));
    }

    // V at the middle node of the symmetric beam under the force there is
    // zero: no density of rounding noise, and the window says why.
    void quantityZeroAtTheNodeIsSaidSo()
    {
        ResponseWindow window;
        showSweep(window);
        pick(window, writeFile("white.csv", WhiteNoise));
        QCOMPARE(window.findChild<QSpinBox*>("node")->value(), 80);
        window.findChild<QComboBox*>("quantity")->setCurrentIndex(int(ResponseQuantity::V));
        waitForSweep(window);
        QCOMPARE(window.findChild<QLabel*>("status")->text(),
                 QStringLiteral("zero at this node (by symmetry or a node of the response)"));
        QVERIFY2(infoText(window).contains("zero here by symmetry or a node of the response, RMS 0 rad"),
                 qPrintable(infoText(window)));
        QVERIFY(!infoText(window).contains("up-crossings"));
    }

    // Unchecking the box brings back the sweep of |W| with its peaks.
    void leavingTheModeReturnsToTheSweep()
    {
        ResponseWindow window;
        showSweep(window);
        pick(window, writeFile("white.csv", WhiteNoise));
        QVERIFY(infoText(window).contains("Random load"));
        window.findChild<QCheckBox*>("randomLoad")->click();
        waitForSweep(window);
        QVERIFY(!window.randomLoad()->active());
        QCOMPARE(window.plot()->frequencyAxis().hi, 5000.0);
        QVERIFY(!window.peaks().empty());
        QVERIFY(!infoText(window).contains("Random load"));

        // Checked again, the density read before is used without asking.
        m_answer.clear();
        window.findChild<QCheckBox*>("randomLoad")->click();
        waitForSweep(window);
        QVERIFY(infoText(window).contains("Random load"));
    }

    // A file that is no density, none at all, or no regular file (read
    // off the window's thread, whose open would wait on a FIFO) leaves the
    // sweep as it was and says why.
    void badFileChangesNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("one point") << "bad.csv"
                                   << "f,S\n10,1\n"
                                   << "Not taken: bad.csv";
        QTest::newRow("wrong header") << "bad.csv"
                                      << "f,Q\n10,1\n20,1\n"
                                      << "Not taken: bad.csv, line 1";
        QTest::newRow("no file") << "missing.csv" << QString() << "Not read: ";
        QTest::newRow("FIFO") << "fifo.csv" << QString() << "fifo.csv: not a regular file but a FIFO";
        QTest::newRow("device") << "/dev/zero" << QString() << "Not read: /dev/zero: not a regular file";
    }
    void badFileChangesNothing()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(QString, message);
        ResponseWindow window;
        showSweep(window);
        QString path = file.startsWith(u'/') ? file : m_files.filePath(file);
        if (!text.isEmpty())
            path = writeFile(file, text.toUtf8());
        if (file == "fifo.csv")
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 || errno == EEXIST);
        QSignalSpy finished(&window, &ResponseWindow::sweepFinished);
        QSignalSpy refused(window.randomLoad(), &RandomLoadChoice::refused);
        m_answer = path;
        QTest::mouseClick(window.findChild<QPushButton*>("psdFile"), Qt::LeftButton);
        QVERIFY(refused.wait(10000));
        QVERIFY(!window.busy());
        QCOMPARE(finished.size(), 0);
        QVERIFY(!window.randomLoad()->active());
        QVERIFY(!window.findChild<QCheckBox*>("randomLoad")->isChecked());
        QCOMPARE(window.plot()->frequencyAxis().hi, 5000.0);
        QVERIFY2(infoText(window).contains(message), qPrintable(infoText(window)));

        // A cancelled dialog leaves the box unchecked too.
        m_answer.clear();
        window.findChild<QCheckBox*>("randomLoad")->click();
        QVERIFY(!window.findChild<QCheckBox*>("randomLoad")->isChecked());
        QVERIFY(!window.busy());
    }

private:
    static void waitForSweep(ResponseWindow& window)
    {
        QSignalSpy finished(&window, &ResponseWindow::sweepFinished);
        if (window.busy())
            QVERIFY(finished.wait(60000));
    }
    static void showSweep(ResponseWindow& window)
    {
        window.resize(800, 600);
        window.show();
        window.request(TBeamModel{}, 0, 0, 0.0);
        waitForSweep(window);
    }
    QString writeFile(const QString& name, const QByteArray& text)
    {
        QFile file(m_files.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write the test file");
        return file.fileName();
    }
    void pick(ResponseWindow& window, const QString& path)
    {
        m_answer = path;
        QTest::mouseClick(window.findChild<QPushButton*>("psdFile"), Qt::LeftButton);
        waitForSweep(window);
    }

    QTemporaryDir m_settings;
    QTemporaryDir m_files;
    QString m_answer;  // what the open dialog answers
    OpenFileDialog m_previous;
};

QTEST_MAIN(RandomModeTest)
#include "random_mode_test.moc"
