#pragma once
// The program's file dialogs: Qt's own widget dialog (never the desktop's),
// run modally without a parent, with a filter in the "Name|*.ext|...||" form
// the commands are written with, a caption and an initial name; the first
// file type is selected. Save dialogs ask "Overwrite this file?" (Yes/No)
// through the program's message box before an existing file is chosen; No
// returns to the dialog.
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/ScopedSeam.h"

class QFileDialog;

enum class FileDialogMode {
    Open,          // any name may be typed; the caller reports a missing file
    OpenExisting,  // only an existing file is accepted
    Save,
};

// "Tape file (ptp)|*.ptp|Text file (txt)|*.txt||" -> {"Tape file (ptp) (*.ptp)",
// "Text file (txt) (*.txt)"}. "*.*" lists every file, as it does on Windows.
QStringList QtFileFilters(const QString& filter);

// The extension the first pattern of a Qt filter gives a name typed without
// one ("ptp" for "... (*.ptp)"), or empty.
QString DefaultSuffixOf(const QString& qtFilter);

// Runs the dialog; the chosen path, or an empty string when it did not end
// with OK.
QString RunFileDialog(FileDialogMode mode, const QString& filter, const QString& caption,
                      const QString& initialName = QString());

// A chosen path as the file models take it (the file system's own bytes).
std::string LocalPath(const QString& path);
// A failed read or write, in the words the file model gave it (which name
// the path in the file system's bytes), in an exclamation box.
void ReportFileError(const std::string& strError);

// The dialog RunFileDialog runs, made but not shown. Its accept() asks the
// overwrite question of a save and stays open on No.
std::unique_ptr<QFileDialog> MakeFileDialog(FileDialogMode mode, const QString& filter, const QString& caption,
                                            const QString& initialName = QString());

// Qt's widget dialog keeps its last folder, history and size in the user's
// settings. The program keeps nothing between runs, so those settings are
// pointed where no file can ever be made or read: the dialogs start afresh
// each time, and nothing is written anywhere, whatever the user's folders
// allow. Call before any dialog.
void KeepNoFileDialogState();

// Test seam: while one exists no dialog is shown. Each dialog takes the next
// queued path ("" stands for Cancel; none left is Cancel too) and is
// recorded. A save onto an existing file still asks its question through
// the message box (answer it with a MessageBoxSeam); No takes the next path.
class FileDialogSeam : public ScopedSeam<FileDialogSeam> {
public:
    struct Call {
        FileDialogMode mode;
        QStringList filters;
        QString caption;
        QString initialName;
    };

    explicit FileDialogSeam(std::initializer_list<QString> answers = {}) : m_answers(answers) {}

    void Queue(const QString& path) { m_answers.push_back(path); }

    std::deque<QString> m_answers;
    std::vector<Call> m_calls;
};
