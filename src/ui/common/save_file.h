// Files the windows write: pictures, tables, sweeps.
//
// Every file is written as the core writes beam files (model/whole_file.h):
// to a temporary file in the chosen folder, renamed onto the chosen name
// only when it is complete, so a failed save (no permission, disk full)
// leaves neither a half-written file under that name nor the temporary
// file behind; a link is followed, permissions and owner are kept, and a
// FIFO or a device is never replaced.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

class QWidget;

namespace kvir {

// A save that failed; the message names the file and the reason.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes contents to path as one complete file; throws SaveError.
void writeFileSafely(const QString& path, const QByteArray& contents);

// What the user picked in the save dialog: an empty path when cancelled.
struct SaveChoice {
    QString path;
    QString filter;  // the chosen entry of the filter list
};

// Asks for a file name, starting in the folder of the last save
// (remembered across sessions) with suggestedName. filters are dialog
// entries such as "PNG image (*.png)"; a name typed without an extension
// gets the one of the chosen filter, so that the extension always names
// the format. Throws SaveError for an extension that matches none of the
// filters.
SaveChoice chooseSaveFile(QWidget* parent, const QString& title, const QString& suggestedName,
                          const QStringList& filters);

// Asks for a folder, starting in the folder of the last save; empty when
// cancelled.
QString chooseSaveFolder(QWidget* parent, const QString& title);

// The folder of the last file opened or saved (remembered across
// sessions), where the open and save dialogs start; the home folder at
// first.
QString lastUsedFolder();
void rememberUsedFolder(const QString& folder);

// The dialogs behind chooseSaveFile and chooseSaveFolder, replaceable so
// that tests can answer them; each setter returns the one it replaces.
using SaveFileDialog = std::function<SaveChoice(QWidget* parent, const QString& title, const QString& suggestedPath,
                                                const QStringList& filters)>;
using SaveFolderDialog = std::function<QString(QWidget* parent, const QString& title, const QString& startFolder)>;
SaveFileDialog setSaveFileDialog(SaveFileDialog dialog);
SaveFolderDialog setSaveFolderDialog(SaveFolderDialog dialog);

}  // namespace kvir
