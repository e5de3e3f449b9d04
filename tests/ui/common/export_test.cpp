// Results that leave the program: the table as CSV that reads back to the
// solver's values, the selected lines on the clipboard in columns, the
// plots as PNG, SVG and frame series, and saves that fail without leaving
// anything behind.
#include "save_dialogs.h"
#include "ui/common/picture_export.h"
#include "ui/common/save_file.h"
#include "ui/axial_force/axial_force_plot.h"
#include "ui/axial_force/axial_force_window.h"
#include "ui/response/response_plot.h"
#include "ui/response/response_window.h"
#include "ui/shape/shape_plot.h"
#include "ui/shape/shape_window.h"
#include "ui_tests.h"
#include "windows_fixture.h"

#include "ui/common/radio_group.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace kvir {

namespace {

// A folder that nobody may write into, the superuser included: without
// write permission, and immutable where the file system allows it.
class ReadOnlyFolder {
public:
    ReadOnlyFolder()
    {
        QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (geteuid() == 0)
            m_immutable = setImmutable(true);
    }
    ~ReadOnlyFolder()
    {
        if (m_immutable)
            setImmutable(false);
        QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString path() const { return m_dir.path(); }
    bool writable() const { return geteuid() != 0 || m_immutable; }
    bool empty() const
    {
        return QDir(path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty();
    }

private:
    bool setImmutable(bool on)
    {
        const int fd = ::open(QFile::encodeName(path()).constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        bool done = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0)
            ::close(fd);
        return done;
    }
    QTemporaryDir m_dir;
    bool m_immutable = false;
};

// Files larger than limit bytes cannot be written while it lives: the
// disk is full as far as this process can tell.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit lower = m_previous;
        lower.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_previous{};
    void (*m_signal)(int);
};

QStringList fileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

double readBack(const QString& text)
{
    return std::strtod(text.toLatin1().constData(), nullptr);
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes window the active one, so that its keys reach it.
void activate(QWidget* window)
{
    window->raise();
    window->activateWindow();
    [&] { QTRY_COMPARE(QApplication::activeWindow(), window); }();
}

// F6 opened from the main window, with its sweep finished.
ResponseWindow* openResponse(WindowsFixture& w)
{
    ResponseWindow* response = w.main.response();
    QSignalSpy finished(response, &ResponseWindow::sweepFinished);
    QTest::keyClick(w.main.bS, Qt::Key_F6);
    if (response->busy())
        [&] { QVERIFY(finished.wait(60000)); }();
    return response;
}

// F8 opened from the main window, with its map finished.
AxialForceWindow* openAxialForce(WindowsFixture& w)
{
    AxialForceWindow* map = w.main.axialForce();
    QSignalSpy finished(map, &AxialForceWindow::mapFinished);
    QTest::keyClick(w.main.bS, Qt::Key_F8);
    if (map->busy())
        [&] { QVERIFY(finished.wait(60000)); }();
    return map;
}

}  // namespace

class ExportTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Ctrl+E in the table writes every node with x, W, V, N, M in real and
    // imaginary parts; the numbers read back to the solver's bit for bit.
    void tableCsvReadsBackToTheSolver()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        WindowsFixture w;
        w.main.Ew->setText(QStringLiteral("100"));
        w.main.VAB->setItemIndex(1);
        w.main.QM->setItemIndex(1);
        QTest::keyClick(w.main.bS, Qt::Key_F4);
        QTemporaryDir dir;
        DialogAnswers answers(dir.filePath(QStringLiteral("beam.csv")));
        QTest::keyClick(w.table.LB, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(w.errors.isEmpty());

        const QStringList lines = fileLines(dir.filePath(QStringLiteral("beam.csv")));
        QCOMPARE(lines.size(), 2 + 161);
        // A comment with the beam in one spreadsheet cell, then the units.
        QVERIFY(lines[0].startsWith(QStringLiteral("# kvir results; Variant B+; f = 100 rad/s; T = 0 N; M = 999 N*m")));
        QVERIFY(!lines[0].contains(u','));
        QCOMPARE(lines[1], QStringLiteral("node,x [m],W re [m],W im [m],V re [rad],V im [rad],N re [N],N im [N],"
                                          "M re [N*m],M im [N*m]"));
        const BeamRun& run = w.main.lastRun();
        for (int i = 0; i <= 160; ++i) {
            const QStringList cells = lines[2 + i].split(u',');
            QCOMPARE(cells.size(), 10);
            QCOMPARE(cells[0].toInt(), i);
            QVERIFY(readBack(cells[1]) == NodeAbscissa(2.0, 160, i));
            const NodeAmplitude& a = run.solution.amplitude[std::size_t(i)];
            const TComplex parts[] = {a.W, a.V, a.N, a.M};
            for (int q = 0; q < 4; ++q) {
                QVERIFY(readBack(cells[2 + 2 * q]) == parts[q].Re);
                QVERIFY(readBack(cells[3 + 2 * q]) == parts[q].Imag);
            }
            QVERIFY(readBack(cells[2]) == w.main.results().ResW[std::size_t(i)]);
        }
    }

    // Ctrl+C copies the selected lines as tab-separated columns n, x, N,
    // M, v, w in the locale's numbers; the header line names them.
    void selectedLinesReachTheClipboardInColumns()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        WindowsFixture w;
        w.main.Ew->setText(QStringLiteral("100"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QTest::keyClick(w.main.bS, Qt::Key_F4);
        for (int row : {0, 1, 2, 82, 162})
            w.table.LB->item(row)->setSelected(true);
        QTest::keyClick(w.table.LB, Qt::Key_C, Qt::ControlModifier);

        const QStringList rows = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0], QStringLiteral("n\tx [m]\tN [N]\tM [N*m]\tv [rad]\tw [m]"));
        const TResults& r = w.main.results();
        const QLocale locale;
        int k = 1;
        for (int node : {0, 80, 160}) {
            const QStringList cells = rows[k++].split(u'\t');
            QCOMPARE(cells.size(), 6);
            QCOMPARE(cells[0].toInt(), node);
            const auto i = std::size_t(node);
            const double expected[] = {r.ResX[i], r.ResN[i], r.ResM[i], r.ResV[i], -r.ResW[i]};
            for (int c = 0; c < 5; ++c) {
                bool ok = false;
                QVERIFY(locale.toDouble(cells[1 + c], &ok) == expected[c]);
                QVERIFY(ok);
            }
        }
        QVERIFY(rows[2].contains(u','));  // the German decimal comma
    }

    // Ctrl+E in the main window saves the plot as it is on the screen;
    // Ctrl+C puts it on the clipboard. The next dialog starts in the
    // folder of this save.
    void mainPlotAsPngAndOnTheClipboard()
    {
        WindowsFixture w;
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QTemporaryDir dir;
        DialogAnswers answers(dir.filePath(QStringLiteral("plot")));
        QTest::keyClick(w.main.bS, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(w.errors.isEmpty());
        const QImage saved(dir.filePath(QStringLiteral("plot.png")));
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), w.main.Im->canvas());

        QTest::keyClick(w.main.bS, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), w.main.Im->canvas());

        QTest::keyClick(w.main.bS, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(answers.suggestedPaths.size(), 2);
        QCOMPARE(QFileInfo(answers.suggestedPaths[1]).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    }

    // The shape window saves its picture as PNG or as an SVG drawing, and
    // K frames of one period drawn by its own code.
    void shapePictureAndFrames()
    {
        WindowsFixture w;
        w.main.Ew->setText(QStringLiteral("100"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QTest::keyClick(w.main.bS, Qt::Key_F7);
        ShapeWindow* shape = w.main.shape();
        QTRY_COMPARE(QApplication::activeWindow(), shape);
        shape->setAngle(30);
        QTemporaryDir dir;
        {
            DialogAnswers answers(dir.filePath(QStringLiteral("shape.svg")));
            QTest::keyClick(shape, Qt::Key_E, Qt::ControlModifier);
        }
        {
            DialogAnswers answers(dir.filePath(QStringLiteral("shape.png")));
            QTest::keyClick(shape, Qt::Key_E, Qt::ControlModifier);
        }
        QVERIFY(w.errors.isEmpty());
        QCOMPARE(QImage(dir.filePath(QStringLiteral("shape.png"))).convertToFormat(QImage::Format_RGB32),
                 shape->plot()->frame());
        const QStringList svg = fileLines(dir.filePath(QStringLiteral("shape.svg")));
        QVERIFY(svg.join(u' ').contains(QStringLiteral("<svg")));
        QVERIFY(svg.join(u' ').contains(QStringLiteral("largest amplitude")));  // texts stay texts

        QTemporaryDir frames;
        shape->saveFrames(frames.path(), 4);
        const QStringList names = entries(frames.path());
        QCOMPARE(names, (QStringList{"shape-W-f100-000.png", "shape-W-f100-001.png", "shape-W-f100-002.png",
                                     "shape-W-f100-003.png"}));
        QImage quarter(ShapePicture::size(), QImage::Format_RGB32);
        shape->plot()->picture().draw(quarter, 90);
        QCOMPARE(QImage(QDir(frames.path()).filePath(names[1])).convertToFormat(QImage::Format_RGB32), quarter);
    }

    // F6 with a range that does not rise and F8 with a force range that
    // does not rise have no numbers: Ctrl+E says so before asking for a
    // name, and writes nothing, neither the table nor a picture of an
    // empty frame.
    void plotWindowsWithoutNumbersSaveNothing()
    {
        WindowsFixture w;
        ResponseWindow* response = openResponse(w);
        response->findChild<QDoubleSpinBox*>(QStringLiteral("from"))->setValue(6000);
        AxialForceWindow* map = openAxialForce(w);
        map->findChild<QDoubleSpinBox*>(QStringLiteral("to"))
            ->setValue(map->findChild<QDoubleSpinBox*>(QStringLiteral("from"))->value() - 1);
        QVERIFY(!response->busy() && !map->busy());
        QTemporaryDir dir;
        DialogAnswers answers(dir.filePath(QStringLiteral("bad.csv")));
        activate(response);
        QTest::keyClick(response, Qt::Key_E, Qt::ControlModifier);
        activate(map);
        QTest::keyClick(map, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(w.errors, (QStringList{"No sweep to save yet.", "No map to save yet."}));
        QVERIFY(answers.suggestedPaths.isEmpty());
        QCOMPARE(entries(dir.path()), QStringList());
    }

    // The extension of the name decides the format, and a name without one
    // takes that of the chosen filter (PNG, SVG, CSV); an extension that
    // names no format is refused and nothing is written. Alike in F6 and F8.
    void plotWindowsSaveTheFormatTheNameSays()
    {
        WindowsFixture w;
        ResponseWindow* response = openResponse(w);
        AxialForceWindow* map = openAxialForce(w);
        struct Save {
            QString name;
            int filter;        // 0 PNG, 1 SVG, 2 CSV
            QByteArray start;  // of the file written; empty: nothing written
            QString file;      // the name written
        };
        const QList<Save> saves{
            {"a.csv", 0, "", "a.csv"},  // the name wins over the filter
            {"b.svg", 2, "<?xml", "b.svg"},      {"c.PNG", 1, "\x89PNG", "c.PNG"},
            {"d", 1, "<?xml", "d.svg"},          {"e", 2, "", "e.csv"},
            {"f.jpg", 0, QByteArray(), "f.jpg"}, {"g.csv.txt", 2, QByteArray(), "g.csv.txt"},
        };
        for (QWidget* window : {static_cast<QWidget*>(response), static_cast<QWidget*>(map)}) {
            const QByteArray csvStart = window == response ? "f,re,im" : "T,mode,f";
            activate(window);
            QTemporaryDir dir;
            for (const Save& save : saves) {
                w.errors.clear();
                DialogAnswers answers(dir.filePath(save.name), save.filter);
                QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
                const QByteArray bytes = fileBytes(dir.filePath(save.file));
                const bool refused = save.start.isNull();
                if (refused) {
                    QCOMPARE(w.errors.size(), 1);
                    QVERIFY2(w.errors[0].startsWith(QStringLiteral("Not saved")), qPrintable(w.errors[0]));
                    QVERIFY(!QFile::exists(dir.filePath(save.file)));
                } else {
                    QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('|')));
                    QVERIFY2(bytes.startsWith(save.start.isEmpty() ? csvStart : save.start), qPrintable(save.name));
                }
            }
        }
    }

    // A picture saved from F6 or F8 names the beam: the window's info line
    // stands above the plot, which follows as shown.
    void plotWindowPicturesNameTheBeam()
    {
        WindowsFixture w;
        ResponseWindow* response = openResponse(w);
        AxialForceWindow* map = openAxialForce(w);
        const std::pair<QWidget*, const BufferedPlot*> windows[] = {{response, response->plot()}, {map, map->plot()}};
        for (const auto& [window, plot] : windows) {
            const QString info = window->findChild<QLabel*>(QStringLiteral("info"))->text().replace(QChar::Nbsp, u' ');
            QVERIFY2(info.contains(QStringLiteral("Variant A")), qPrintable(info));
            activate(window);
            QTemporaryDir dir;
            {
                DialogAnswers answers(dir.filePath(QStringLiteral("p.png")));
                QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
            }
            {
                DialogAnswers answers(dir.filePath(QStringLiteral("p.svg")));
                QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
            }
            QVERIFY(w.errors.isEmpty());
            const QImage png = QImage(dir.filePath(QStringLiteral("p.png"))).convertToFormat(QImage::Format_RGB32);
            const int top = png.height() - plot->height();
            QVERIFY(top > 10);
            QCOMPARE(png.copy(0, top, plot->width(), plot->height()), plot->image());
            int lit = 0;  // the caption's text
            for (int y = 0; y < top; ++y)
                for (int x = 0; x < png.width(); ++x)
                    lit += png.pixelColor(x, y) != QColor(Qt::black);
            QVERIFY(lit > 50);
            QVERIFY(fileBytes(dir.filePath(QStringLiteral("p.svg"))).contains("Variant"));
        }
    }

    // Ctrl+C copies the plot also while a spin box has the focus (F8 opens
    // with it in "modes", F6 in "from"), but leaves text selected there to
    // the field.
    void plotWindowsCopyThePlotFromASpinBox()
    {
        WindowsFixture w;
        ResponseWindow* response = openResponse(w);
        AxialForceWindow* map = openAxialForce(w);
        const std::pair<QWidget*, const BufferedPlot*> windows[] = {{response, response->plot()}, {map, map->plot()}};
        for (const auto& [window, plot] : windows) {
            activate(window);
            auto* box = window->findChild<QAbstractSpinBox*>(window == response ? "from" : "modes");
            box->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), box);
            QGuiApplication::clipboard()->setText(QStringLiteral("old"));
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), plot->image());

            box->selectAll();
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            const QString selected = box->findChild<QLineEdit*>()->selectedText();
            QVERIFY(!selected.isEmpty());
            QCOMPARE(QGuiApplication::clipboard()->text(), selected);
        }
    }

    // Ctrl+Ehift+E writes the frames on a worker thread: the window and its
    // animation go on, a progress dialog counts the frames, Cancel stops
    // the series and takes back what it wrote; a series let run writes all.
    void frameSeriesKeepsTheWindowAnswering()
    {
        WindowsFixture w;
        w.main.Ew->setText(QStringLiteral("100"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QTest::keyClick(w.main.bS, Qt::Key_F7);
        ShapeWindow* shape = w.main.shape();
        QTRY_COMPARE(QApplication::activeWindow(), shape);
        QTemporaryDir dir;
        DialogAnswers answers(dir.path());
        const auto saveSeries = [&](int K) {
            // The number of frames typed into the dialog that asks for it.
            QTimer answerK;
            QObject::connect(&answerK, &QTimer::timeout, [&] {
                if (auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                    input->setIntValue(K);
                    input->accept();
                }
            });
            answerK.start(10);
            QTest::keyClick(shape, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        };

        saveSeries(600);
        QVERIFY(shape->savingFrames());
        auto* progress = shape->findChild<QProgressDialog*>(QStringLiteral("framesProgress"));
        QVERIFY(progress != nullptr && progress->isVisible());
        QCOMPARE(progress->maximum(), 600);
        const double angle = shape->angle();
        QTRY_VERIFY(shape->angle() != angle);  // the animation goes on
        QTRY_VERIFY(progress->value() > 0);
        QVERIFY(shape->savingFrames());
        QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
        QVERIFY(!shape->savingFrames());
        QVERIFY(!progress->isVisible());
        QCOMPARE(entries(dir.path()), QStringList());

        activate(shape);
        saveSeries(30);
        QTRY_VERIFY_WITH_TIMEOUT(!shape->savingFrames(), 30000);
        QVERIFY(!progress->isVisible());
        QVERIFY(w.errors.isEmpty());
        QCOMPARE(entries(dir.path()).size(), 30);
        QCOMPARE(entries(dir.path()).last(), QStringLiteral("shape-W-f100-029.png"));
    }

    // A save into a folder nobody may write gives a message naming the
    // file, and the folder stays empty: in the main window, the shape
    // window, the table and for a frame series.
    void saveIntoReadOnlyFolder()
    {
        WindowsFixture w;
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QTest::keyClick(w.main.bS, Qt::Key_F4);
        ReadOnlyFolder folder;
        if (!folder.writable())
            QSKIP("the superuser writes anywhere on this file system");
        {
            DialogAnswers answers(QDir(folder.path()).filePath(QStringLiteral("out.png")));
            QTest::keyClick(w.main.bS, Qt::Key_E, Qt::ControlModifier);
        }
        {
            DialogAnswers answers(QDir(folder.path()).filePath(QStringLiteral("out.csv")));
            QTest::keyClick(w.table.LB, Qt::Key_E, Qt::ControlModifier);
        }
        QCOMPARE(w.errors.size(), 2);
        for (const QString& message : w.errors)
            QVERIFY2(message.startsWith(QStringLiteral("Could not save \"%1").arg(folder.path())), qPrintable(message));
        QVERIFY_THROWS_EXCEPTION(SaveError, w.main.shape()->saveFrames(folder.path(), 3));
        QVERIFY(folder.empty());
    }

    // A disk that fills up in the middle of a save: the temporary file
    // goes and no file appears under the chosen name; a frame series that
    // fails takes back the frames it had written.
    void diskFullLeavesNothingBehind()
    {
        WindowsFixture w;
        w.main.Ew->setText(QStringLiteral("100"));
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QTest::keyClick(w.main.bS, Qt::Key_F7);
        QTemporaryDir dir;
        const QByteArray frame = pngBytes(w.main.shape()->plot()->frame());
        {
            const FileSizeLimit limit(rlim_t(frame.size() / 2));
            QVERIFY_THROWS_EXCEPTION(SaveError, writeFileSafely(dir.filePath(QStringLiteral("big.png")), frame));
            QVERIFY_THROWS_EXCEPTION(SaveError, w.main.shape()->saveFrames(dir.path(), 3));
        }
        QCOMPARE(entries(dir.path()), QStringList());
        // A series that fails at its second frame (its name is taken by a
        // folder) takes back the first.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("shape-W-f100-001.png")));
        QVERIFY_THROWS_EXCEPTION(SaveError, w.main.shape()->saveFrames(dir.path(), 3));
        QCOMPARE(entries(dir.path()), QStringList());
    }
};

int runExportTest(int argc, char** argv)
{
    ExportTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kvir

#include "export_test.moc"
