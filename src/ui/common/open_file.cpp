#include "ui/common/open_file.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

#include <utility>

namespace kvir {

namespace {

const QString FolderKey = QStringLiteral("import/folder");

QSettings settings()
{
    return QSettings(QStringLiteral("kvir"), QStringLiteral("kvir"));
}

QString fileDialog(QWidget* parent, const QString& title, const QString& startFolder, const QStringList& filters)
{
    return QFileDialog::getOpenFileName(parent, title, startFolder, filters.join(QStringLiteral(";;")));
}

OpenFileDialog& currentDialog()
{
    static OpenFileDialog dialog = fileDialog;
    return dialog;
}

}  // namespace

QString chooseOpenFile(QWidget* parent, const QString& title, const QStringList& filters)
{
    const QString remembered = settings().value(FolderKey).toString();
    const QString start = !remembered.isEmpty() && QDir(remembered).exists() ? remembered : QDir::homePath();
    const QString path = currentDialog()(parent, title, start, filters);
    if (!path.isEmpty())
        settings().setValue(FolderKey, QFileInfo(path).absolutePath());
    return path;
}

OpenFileDialog setOpenFileDialog(OpenFileDialog dialog)
{
    return std::exchange(currentDialog(), std::move(dialog));
}

}  // namespace kvir
