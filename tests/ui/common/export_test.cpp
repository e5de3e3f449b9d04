// Results that leave the program: the table as CSV that reads back to the
// solver's values, the selected lines on the clipboard in columns, the
// plots as PNG, SVG and frame series, and saves that fail without leaving
// anything behind.
#include "save_dialogs.h"
#include "ui/common/picture_export.h"
#include "ui/common/save_file.h"
#include "ui/shape/shape_plot.h"
#include "ui/shape/shape_window.h"
#include "ui_tests.h"
#include "windows_fixture.h"

#include "ui/common/radio_group.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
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
    bool empty() const { return QDir(path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty(); }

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

}  // namespace

class ExportTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Ctrl+S in the table writes every node with x, W, V, N, M in real and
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
        QTest::keyClick(w.table.LB, Qt::Key_S, Qt::ControlModifier);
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

    // Ctrl+S in the main window saves the plot as it is on the screen;
    // Ctrl+C puts it on the clipboard. The next dialog starts in the
    // folder of this save.
    void mainPlotAsPngAndOnTheClipboard()
    {
        WindowsFixture w;
        QTest::mouseClick(w.main.bS, Qt::LeftButton);
        QTemporaryDir dir;
        DialogAnswers answers(dir.filePath(QStringLiteral("plot")));
        QTest::keyClick(w.main.bS, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(w.errors.isEmpty());
        const QImage saved(dir.filePath(QStringLiteral("plot.png")));
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), w.main.Im->canvas());

        QTest::keyClick(w.main.bS, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), w.main.Im->canvas());

        QTest::keyClick(w.main.bS, Qt::Key_S, Qt::ControlModifier);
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
            QTest::keyClick(shape, Qt::Key_S, Qt::ControlModifier);
        }
        {
            DialogAnswers answers(dir.filePath(QStringLiteral("shape.png")));
            QTest::keyClick(shape, Qt::Key_S, Qt::ControlModifier);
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
        DialogAnswers answers(QDir(folder.path()).filePath(QStringLiteral("out.png")));
        QTest::keyClick(w.main.bS, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(w.table.LB, Qt::Key_S, Qt::ControlModifier);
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
