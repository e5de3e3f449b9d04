// Files the windows read: a dialog that asks for one, starting in the
// folder of the last file opened or saved (remembered across sessions),
// and that a test can answer in place of a user.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace kvir {

// Asks for an existing file; filters are dialog entries such as
// "CSV table (*.csv)". Empty when cancelled.
QString chooseOpenFile(QWidget* parent, const QString& title, const QStringList& filters);

// The dialog behind chooseOpenFile, replaceable so that tests can answer
// it; returns the one it replaces.
using OpenFileDialog = std::function<QString(QWidget* parent, const QString& title, const QString& startFolder,
                                             const QStringList& filters)>;
OpenFileDialog setOpenFileDialog(OpenFileDialog dialog);

}  // namespace kvir
