#include "ui/common/plot_window_exports.h"

#include "ui/common/error_report.h"
#include "ui/common/picture_export.h"
#include "ui/common/save_file.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace kvir {

namespace {

// True when the widget with the keyboard focus, a line edit or a spin box
// with its line edit inside, has selected text that Ctrl+C should copy.
bool hasSelectedText(const QWidget* focus)
{
    if (focus == nullptr)
        return false;
    const auto* edit = qobject_cast<const QLineEdit*>(focus);
    if (edit == nullptr)
        edit = focus->findChild<const QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return edit != nullptr && edit->hasSelectedText();
}

// An edit field claims Ctrl+C for itself even when it has nothing
// selected, and the window's shortcut never fires. This filter takes the
// claim back unless there is text to copy, as the main window does.
class CopyKeyClaim : public QObject {
public:
    explicit CopyKeyClaim(QWidget* window) : QObject(window), m_window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget->window() != m_window
            || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
            return false;
        // Filtered out, the claim is never made and the shortcut copies the plot.
        return !hasSelectedText(m_window->focusWidget());
    }

private:
    QWidget* m_window;
};

}  // namespace

namespace {

constexpr int CaptionMargin = 6;  // around the caption's lines [px]

QRect captionRect(const BufferedPlot& plot, const QString& caption)
{
    if (caption.isEmpty())
        return {};
    const QFontMetrics metrics(BufferedPlot::drawingFont());
    const QRect room(CaptionMargin, CaptionMargin, plot.width() - 2 * CaptionMargin, 10000);
    return metrics.boundingRect(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
}

}  // namespace

QSize captionedSize(const BufferedPlot& plot, const QString& caption)
{
    const QRect lines = captionRect(plot, caption);
    return plot.size() + QSize(0, lines.isEmpty() ? 0 : lines.bottom() + 1 + CaptionMargin);
}

void drawCaptioned(QPainter& p, const BufferedPlot& plot, const QString& caption)
{
    const QSize size = captionedSize(plot, caption);
    const int top = size.height() - plot.height();
    p.fillRect(QRect(0, 0, size.width(), top), Qt::black);
    if (top > 0) {
        p.setFont(BufferedPlot::drawingFont());
        p.setPen(QColor(192, 192, 192));
        p.drawText(captionRect(plot, caption), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
    }
    p.save();
    p.translate(0, top);
    plot.drawOn(p);
    p.restore();
}

void savePlotOrTable(QWidget* window, const BufferedPlot& plot, const QString& dialogTitle,
                     const QString& suggestedName, const PlotTable& table, const QString& caption)
{
    // Without numbers the plot is an empty frame: nothing worth a file.
    if (table.csv.empty())
        throw SaveError(table.missing.toStdString());
    const QStringList filters = pictureFilters(true) << table.filter;
    const SaveChoice choice = chooseSaveFile(window, dialogTitle, suggestedName, filters);
    if (choice.path.isEmpty())
        return;
    // The extension, which the dialog checked against the filters, names the format.
    if (QFileInfo(choice.path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0) {
        writeFileSafely(choice.path, QByteArray::fromStdString(table.csv));
        return;
    }
    // The PNG is the plot as shown, below its caption; the SVG draws both.
    QImage picture(captionedSize(plot, caption), QImage::Format_RGB32);
    QPainter p(&picture);
    drawCaptioned(p, plot, caption);
    p.end();
    writePicture(choice.path, picture, window->windowTitle(), [&](QPaintDevice& device) {
        QPainter svg(&device);
        drawCaptioned(svg, plot, caption);
    });
}

void addPlotExportKeys(QWidget* window, const BufferedPlot& plot, std::function<void()> save)
{
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), window), &QShortcut::activated, window,
                     [save = std::move(save)] { guarded(save); });
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_C), window), &QShortcut::activated, window,
                     [&plot] { copyPicture(plot.image()); });
    new CopyKeyClaim(window);
}

}  // namespace kvir
