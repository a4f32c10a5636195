#pragma once
// The document of the program. It holds no data: the machine, the tapes and
// the console text are not the document's. What it gives is the window title
// (kUntitled, or the name of a file named on the command line or dropped on
// the frame) and the check that such a file can be opened; nothing is read
// from it.
#include <QString>
#include <functional>

#include "machine/Types.h"

class CZintalDoc {
public:
    // The title of a new document, which the frame also shows before it has
    // one.
    static inline const QString kUntitled = QStringLiteral("Untitled");

    // A new document, titled kUntitled.
    BOOL OnNewDocument();
    // Opens the file for reading and closes it again; FALSE with the file
    // error's message in *error when it cannot be opened or is no ordinary
    // file (a named pipe, a device, a folder), which is never opened.
    BOOL OnOpenDocument(const QString& path, QString* error);
    // The file's name becomes the title.
    void SetPathName(const QString& path);

    const QString& GetTitle() const { return m_strTitle; }

    // The message shown for a file that cannot be opened.
    static QString FileErrorText(const QString& path);

    // Called whenever the title changes.
    std::function<void(const QString&)> m_onTitleChanged;

private:
    void SetTitle(const QString& title);

    QString m_strTitle = kUntitled;
};
