// The save dialogs answered by a test instead of a user.
#pragma once

#include "ui/common/save_file.h"

namespace kvir {

// Answers the save dialogs with a fixed file or folder, the file with the
// filter entry of the given number chosen, and records where they would
// have started.
class DialogAnswers {
public:
    explicit DialogAnswers(const QString& answer, int filter = 0)
    {
        m_file = setSaveFileDialog(
            [this, answer, filter](QWidget*, const QString&, const QString& suggested, const QStringList& filters) {
                suggestedPaths << suggested;
                return SaveChoice{answer, filters.value(filter)};
            });
        m_folder = setSaveFolderDialog([answer](QWidget*, const QString&, const QString&) { return answer; });
    }
    ~DialogAnswers()
    {
        setSaveFileDialog(m_file);
        setSaveFolderDialog(m_folder);
    }
    QStringList suggestedPaths;

private:
    SaveFileDialog m_file;
    SaveFolderDialog m_folder;
};

}  // namespace kvir
