/*
 * Turns the commands' "Name|*.ext||" filters into Qt filter strings and runs Qt's widget file
 * dialog, whose accept() asks the overwrite question itself so that No keeps the dialog open.
 * While a FileDialogSeam exists, RunFileDialog records the call and takes queued paths instead,
 * with the same overwrite question through MayReplace. The remaining helpers carry a path between
 * Qt strings and the file system's bytes, report a file model's error, and point the dialog's
 * saved settings where nothing can be kept.
 */
#include "platform/FileDialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include "platform/MessageBox.h"

namespace {

const char* const kOverwriteQuestion = "Overwrite this file?";

// Only a save onto a path that already exists asks; open modes and new names pass at once, and a
// save goes ahead only on Yes.
bool MayReplace(FileDialogMode mode, const QString& path)
{
    if (mode != FileDialogMode::Save || !QFileInfo::exists(path))
        return true;
    return AfxMessageBox(QString::fromLatin1(kOverwriteQuestion), MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

// Qt's dialog that asks the overwrite question itself before it closes, so
// that No leaves it open on the same folder and name.
class ZintalFileDialog : public QFileDialog {
public:
    ZintalFileDialog(FileDialogMode mode) : m_mode(mode) {}

    // A folder is passed on without the question; returning before the base accept keeps the
    // dialog open on the same folder and name.
    void accept() override
    {
        const QStringList files = selectedFiles();
        if (!files.isEmpty() && !QFileInfo(files.front()).isDir() && !MayReplace(m_mode, files.front()))
            return;
        QFileDialog::accept();
    }

private:
    FileDialogMode m_mode;
};

// An empty queued path is Cancel and returns at once; a save onto an existing file answered No
// moves on to the next path; an empty queue ends as Cancel.
QString Answer(FileDialogSeam& seam, FileDialogMode mode)
{
    while (const std::optional<QString> path = NextAnswer(seam.m_answers))
        if (path->isEmpty() || MayReplace(mode, *path))
            return *path;
    return QString();
}

} // namespace

// Pieces come in name/pattern pairs: "Tape file (ptp)|*.ptp||" splits into "Tape file (ptp)",
// "*.ptp", "", "", so the pair at index 2 has an empty name and ends the loop, and a name with no
// pattern after it is dropped.
QStringList QtFileFilters(const QString& filter)
{
    QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString name = parts[i].trimmed();
        if (name.isEmpty())
            break;
        // Several patterns separated by ';' come out joined by spaces inside one pair of
        // parentheses.
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        result << QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
    }
    return result;
}

QString DefaultSuffixOf(const QString& qtFilter)
{
    static const QRegularExpression first(QStringLiteral("\\(\\*\\.([A-Za-z0-9_]+)[ )]"));
    // The search starts at the last '(' so that a name's own parentheses are skipped: "Tape file
    // (ptp) (*.ptp)" gives "ptp", while "(*)" matches nothing and gives no suffix.
    const QRegularExpressionMatch m = first.match(qtFilter, qtFilter.lastIndexOf(QLatin1Char('(')));
    return m.hasMatch() ? m.captured(1) : QString();
}

QString RunFileDialog(FileDialogMode mode, const QString& filter, const QString& caption,
                      const QString& initialName)
{
    const QStringList filters = QtFileFilters(filter);
    if (FileDialogSeam* seam = FileDialogSeam::Active()) {
        seam->m_calls.push_back({mode, filters, caption, initialName});
        return Answer(*seam, mode);
    }

    std::unique_ptr<QFileDialog> dialog = MakeFileDialog(mode, filter, caption, initialName);
    if (dialog->exec() != QDialog::Accepted)
        return QString();
    const QStringList files = dialog->selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

std::unique_ptr<QFileDialog> MakeFileDialog(FileDialogMode mode, const QString& filter, const QString& caption,
                                            const QString& initialName)
{
    const QStringList filters = QtFileFilters(filter);
    auto dialog = std::make_unique<ZintalFileDialog>(mode);
    // The widget dialog is needed for ZintalFileDialog::accept to run, and Qt's own overwrite
    // question is switched off so that only that one is asked.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    // The file-type list shows each filter's name as the command wrote it
    // ("Tape file (ptp)"), not followed by Qt's copy of its patterns.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setAcceptMode(mode == FileDialogMode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(mode == FileDialogMode::OpenExisting ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setWindowTitle(caption);
    dialog->setDirectory(QDir::currentPath());
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        dialog->selectNameFilter(filters.front());
        dialog->setDefaultSuffix(DefaultSuffixOf(filters.front()));
        QFileDialog* d = dialog.get();
        // The list shows names without their patterns, and the choice comes
        // back as such a name: find the filter it stands for.
        QObject::connect(d, &QFileDialog::filterSelected, d, [d, filters](const QString& shown) {
            // A full filter matches as it stands; a bare name matches the text before the filter's
            // last '(', compared with whitespace simplified.
            for (const QString& f : filters)
                if (f == shown || f.left(f.lastIndexOf(QLatin1Char('('))).simplified() == shown.simplified()) {
                    d->setDefaultSuffix(DefaultSuffixOf(f));
                    return;
                }
        });
    }
    if (!initialName.isEmpty())
        dialog->selectFile(initialName);
    return dialog;
}

void KeepNoFileDialogState()
{
    // Below a device node no folder can be made, not even by root, so every
    // write of these settings fails quietly and every read finds nothing.
    const QString nowhere = QStringLiteral("/dev/null/zintal");
    // Both scopes and both formats are redirected, so no settings file can be found or made.
    for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
        QSettings::setPath(QSettings::NativeFormat, scope, nowhere);
        QSettings::setPath(QSettings::IniFormat, scope, nowhere);
    }
}

std::string LocalPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

void ReportFileError(const std::string& strError)
{
    // The error names its path in the file system's bytes, so it is decoded the same way LocalPath
    // encoded it.
    AfxMessageBox(QFile::decodeName(QByteArray::fromStdString(strError)), MB_OK | MB_ICONEXCLAMATION);
}
