#include "app/CZintalDoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "devices/FileBytes.h"

BOOL CZintalDoc::OnNewDocument()
{
    m_strPathName.clear();
    SetTitle(QStringLiteral("Untitled"));
    return TRUE;
}

BOOL CZintalDoc::OnOpenDocument(const QString& path, QString* error)
{
    // Only an ordinary file is opened, and never blocking: a named pipe
    // without a writer would otherwise hold the start before the window shows.
    const std::string local = QFile::encodeName(path).toStdString();
    const int fd = NotAnOrdinaryFile(local).empty()
                       ? open(local.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)
                       : -1;
    struct stat st;
    const bool ok = fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (fd >= 0)
        close(fd);
    if (!ok) {
        if (error)
            *error = FileErrorText(path);
        return FALSE;
    }
    return TRUE;
}

void CZintalDoc::SetPathName(const QString& path)
{
    const QFileInfo info(path);
    m_strPathName = QDir::toNativeSeparators(info.absoluteFilePath());
    SetTitle(info.fileName());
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
