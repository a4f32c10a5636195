#include "app/CZintalDoc.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

#include "devices/FileBytes.h"
#include "platform/FileDialog.h"

BOOL CZintalDoc::OnNewDocument()
{
    SetTitle(kUntitled);
    return TRUE;
}

BOOL CZintalDoc::OnOpenDocument(const QString& path, QString* error)
{
    // Only an ordinary file is opened, and never blocking: a named pipe
    // without a writer would otherwise hold the start before the window
    // shows. The message is the class library's, not the file model's.
    std::string ignored;
    const int fd = OpenForReading(LocalPath(path), "file", ignored);
    if (fd < 0) {
        if (error)
            *error = FileErrorText(path);
        return FALSE;
    }
    close(fd);
    return TRUE;
}

void CZintalDoc::SetPathName(const QString& path)
{
    SetTitle(QFileInfo(path).fileName());
}

void CZintalDoc::SetTitle(const QString& title)
{
    m_strTitle = title;
    if (m_onTitleChanged)
        m_onTitleChanged(m_strTitle);
}

QString CZintalDoc::FileErrorText(const QString& path)
{
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    if (!info.exists())
        return QStringLiteral("%1 was not found.").arg(shown);
    if (info.isFile() && !info.isReadable())
        return QStringLiteral("Access to %1 was denied.").arg(shown);
    return QStringLiteral("%1 cannot be opened.").arg(shown);
}
