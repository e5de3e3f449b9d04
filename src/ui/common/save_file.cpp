/*
 * Asks where to save, completes and checks the name, and writes bytes with failures turned into
 * SaveError. Choosing and writing are separate steps: chooseSaveFile only returns a path, which
 * the caller then hands to writeFileSafely. Both choosers call their dialog through a replaceable
 * function object, start it in the folder kept in the settings and store the folder of an accepted
 * choice there for the next time.
 */
#include "ui/common/save_file.h"

#include "model/whole_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <string_view>
#include <system_error>
#include <utility>

namespace kvir {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("kvir::SaveFile", text);
}

// The folder of the last save, kept in the user's settings.
QSettings settings()
{
    return QSettings(QStringLiteral("kvir"), QStringLiteral("kvir"));
}

const QString FolderKey = QStringLiteral("files/folder");

// The extension of a filter entry: "png" for "PNG image (*.png)".
QString extensionOf(const QString& filter)
{
    // Only the first pattern counts: "Images (*.png *.jpg)" gives "png", and "All files (*.*)"
    // gives an empty string.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

SaveChoice fileDialog(QWidget* parent, const QString& title, const QString& suggestedPath, const QStringList& filters)
{
    SaveChoice choice;
    // Preselects the first entry; the dialog overwrites it with the one the user picks.
    choice.filter = filters.value(0);
    choice.path =
        QFileDialog::getSaveFileName(parent, title, suggestedPath, filters.join(QStringLiteral(";;")), &choice.filter);
    return choice;
}

QString folderDialog(QWidget* parent, const QString& title, const QString& startFolder)
{
    return QFileDialog::getExistingDirectory(parent, title, startFolder);
}

SaveFileDialog& currentFileDialog()
{
    // Created on first use and returned by reference, which is how the setter replaces it.
    static SaveFileDialog dialog = fileDialog;
    return dialog;
}

SaveFolderDialog& currentFolderDialog()
{
    static SaveFolderDialog dialog = folderDialog;
    return dialog;
}

}  // namespace

QString lastUsedFolder()
{
    // The stored folder may have been removed since the last session.
    const QString folder = settings().value(FolderKey).toString();
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath();
}

void rememberUsedFolder(const QString& folder)
{
    settings().setValue(FolderKey, folder);
}

void writeFileSafely(const QString& path, const QByteArray& contents)
{
    try {
        // The view carries its length, so zero bytes in the contents are written too.
        writeWholeFile(QFile::encodeName(path).toStdString(), std::string_view(contents.data(), contents.size()));
    } catch (const std::system_error& e) {
        // One arg call with both texts fills both places at once, so a "%2" within the path is not
        // taken for a placeholder.
        throw SaveError(tr("Could not save \"%1\": %2")
                            .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(e.what()))
                            .toStdString());
    }
}

SaveChoice chooseSaveFile(QWidget* parent, const QString& title, const QString& suggestedName,
                          const QStringList& filters)
{
    SaveChoice choice = currentFileDialog()(parent, title, QDir(lastUsedFolder()).filePath(suggestedName), filters);
    // A cancelled dialog leaves before the extension check and keeps the remembered folder.
    if (choice.path.isEmpty())
        return choice;
    const QString extension = extensionOf(choice.filter);
    // With the PNG filter "plot" becomes "plot.png", but "plot.v2" already has the suffix "v2",
    // stays as it is and is refused below unless that is offered.
    if (QFileInfo(choice.path).suffix().isEmpty() && !extension.isEmpty())
        choice.path += u'.' + extension;
    // The extension names the format; one that names none of those offered
    // would give a file whose name says something else than its contents.
    QStringList offered;
    for (const QString& filter : filters)
        offered << extensionOf(filter);
    const QString suffix = QFileInfo(choice.path).suffix();
    // Case is ignored, so "plot.PNG" passes for "png".
    if (!offered.contains(suffix, Qt::CaseInsensitive))
        throw SaveError(tr("Not saved: \"%1\" ends in .%2, which is none of the formats offered (%3)")
                            .arg(QDir::toNativeSeparators(choice.path), suffix, offered.join(QStringLiteral(", ")))
                            .toStdString());
    // Reached only by an accepted name; a refused one does not change the next start folder.
    rememberUsedFolder(QFileInfo(choice.path).absolutePath());
    return choice;
}

QString chooseSaveFolder(QWidget* parent, const QString& title)
{
    const QString folder = currentFolderDialog()(parent, title, lastUsedFolder());
    if (!folder.isEmpty())
        rememberUsedFolder(folder);
    return folder;
}

SaveFileDialog setSaveFileDialog(SaveFileDialog dialog)
{
    // Hands back the previous dialog, so that a test can put it back afterwards.
    return std::exchange(currentFileDialog(), std::move(dialog));
}

SaveFolderDialog setSaveFolderDialog(SaveFolderDialog dialog)
{
    return std::exchange(currentFolderDialog(), std::move(dialog));
}

}  // namespace kvir
