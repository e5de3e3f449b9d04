#include "ui/common/plot_window_exports.h"

#include "ui/common/error_report.h"
#include "ui/common/picture_export.h"
#include "ui/common/save_file.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace kvir {

void savePlotOrTable(QWidget* window, const BufferedPlot& plot, const QString& dialogTitle,
                     const QString& suggestedName, const PlotTable& table)
{
    const bool haveTable = !table.csv.empty();
    QStringList filters = pictureFilters(true);
    if (haveTable)
        filters << table.filter;
    const SaveChoice choice = chooseSaveFile(window, dialogTitle, suggestedName, filters);
    if (choice.path.isEmpty())
        return;
    if (choice.path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) && haveTable)
        writeFileSafely(choice.path, QByteArray::fromStdString(table.csv));
    else
        writePicture(choice.path, plot.image(), window->windowTitle(),
                     [&plot](QPaintDevice& device) { plot.drawOn(device); });
}

void addPlotExportKeys(QWidget* window, const BufferedPlot& plot, std::function<void()> save)
{
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), window), &QShortcut::activated, window,
                     [save = std::move(save)] { guarded(save); });
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_C), window), &QShortcut::activated, window,
                     [&plot] { copyPicture(plot.image()); });
}

}  // namespace kvir
