#include "app/CZintalDoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

BOOL CZintalDoc::OnNewDocument()
{
    m_strPathName.clear();
    SetTitle(QStringLiteral("Untitled"));
    return TRUE;
}

BOOL CZintalDoc::OnOpenDocument(const QString& path, QString* error)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = FileErrorText(path);
        return FALSE;
    }
    file.close();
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
    if (!info.isDir() && !info.isReadable())
        return QStringLiteral("Access to %1 was denied.").arg(shown);
    return QStringLiteral("%1 cannot be opened.").arg(shown);
}
