// The view's commands on memory: memory images, the bootstrap and loadable
// tapes. They act at once, also on a running machine (the run loop calls
// them between two instructions), and touch no register, flag or device.
// The file models read a whole file before memory changes and replace a file
// only once the new one is complete, so a failed read or write is reported
// here and loses nothing.
#include <string>
#include <vector>

#include "devices/CTapePanel.h"
#include "loading/CDialogLoadableTape.h"
#include "loading/IplBootstrap.h"
#include "loading/LoadableTape.h"
#include "loading/MemoryImage.h"
#include "panel/CZintalView.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

namespace {

const char kOpenImageFilter[] = "Zintal Memory Image|*.znt|Zintal Memory Image(*.*)|*.*||";
const char kOpenImageCaption[] = "Open Zintal Memory Image";
const char kSaveImageFilter[] = "Zintal Memory Image (znt)|*.znt||";
const char kSaveImageCaption[] = "Save Zintal Memory Image";
const char kClearQuestion[] = "Clear Zintal Memory ?";
const char kSetIplQuestion[] = "Set IPL ?";
const char kLoadableTapeFilter[] = "Tape file (ptp)|*.ptp||";

} // namespace

void CZintalView::OnOpenMemoryImage()
{
    const QString path = RunFileDialog(FileDialogMode::OpenExisting, QString::fromLatin1(kOpenImageFilter),
                                       QString::fromLatin1(kOpenImageCaption));
    if (path.isEmpty())
        return;
    const std::string strError = MemoryImage::Open(LocalPath(path));
    if (!strError.empty()) {
        ReportFileError(strError);
        return;
    }
    // Memory shows nowhere on the panel, yet the whole view is repainted.
    RedrawCells();
    viewport()->update();
}

void CZintalView::OnSaveMemoryImage()
{
    const QString path = RunFileDialog(FileDialogMode::Save, QString::fromLatin1(kSaveImageFilter),
                                       QString::fromLatin1(kSaveImageCaption));
    if (path.isEmpty())
        return;
    const std::string strError = MemoryImage::Save(LocalPath(path));
    if (!strError.empty())
        ReportFileError(strError);
}

void CZintalView::OnClearMemory()
{
    if (AfxMessageBox(QString::fromLatin1(kClearQuestion), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    MemoryImage::Clear();
}

void CZintalView::OnSetIpl()
{
    if (AfxMessageBox(QString::fromLatin1(kSetIplQuestion), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    IplBootstrap::Plant();
    RedrawCells();
    viewport()->update();
}

void CZintalView::OnMakeLoadableTape()
{
    CDialogLoadableTape dlg;
    if (dlg.DoModal() != IDOK)
        return;
    // A rejected entry opens the dialog again, with its defaults.
    LoadableTape::Request request = LoadableTape::ReadEntries(dlg.Entries());
    while (!LoadableTape::RangeIsValid(request)) {
        if (AfxMessageBox(QString::fromLatin1(LoadableTape::kRangeMessage), MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
            return;
        if (dlg.DoModal() != IDOK)
            return;
        request = LoadableTape::ReadEntries(dlg.Entries());
    }

    // Memory as it stands now; a running machine waits for the command.
    const std::vector<BYTE> frames = LoadableTape::Build(request);
    const QString path = RunFileDialog(FileDialogMode::Save, QString::fromLatin1(kLoadableTapeFilter),
                                       QString::fromLatin1(CTapePanel::kSaveTapeCaption));
    if (path.isEmpty())
        return;
    const std::string strError = LoadableTape::Save(LocalPath(path), frames);
    if (!strError.empty())
        ReportFileError(strError);
}
