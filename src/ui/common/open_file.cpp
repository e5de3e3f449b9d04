/*
 * Asks for a file through a replaceable function object and remembers the folder of the chosen
 * file for the next dialog. A cancelled dialog leaves the remembered folder as it was.
 */
#include "ui/common/open_file.h"

#include "ui/common/save_file.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <utility>

namespace kvir {

namespace {

QString fileDialog(QWidget* parent, const QString& title, const QString& startFolder, const QStringList& filters)
{
    return QFileDialog::getOpenFileName(parent, title, startFolder, filters.join(QStringLiteral(";;")));
}

OpenFileDialog& currentDialog()
{
    // Built on first use, so setOpenFileDialog works before a dialog was ever shown.
    static OpenFileDialog dialog = fileDialog;
    return dialog;
}

}  // namespace

QString chooseOpenFile(QWidget* parent, const QString& title, const QStringList& filters)
{
    const QString path = currentDialog()(parent, title, lastUsedFolder(), filters);
    if (!path.isEmpty())
        rememberUsedFolder(QFileInfo(path).absolutePath());
    return path;
}

OpenFileDialog setOpenFileDialog(OpenFileDialog dialog)
{
    return std::exchange(currentDialog(), std::move(dialog));
}

}  // namespace kvir
