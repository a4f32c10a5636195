/*
 * Builds the paper-tape reader's panel on the shared tape panel. Its one button asks for a tape
 * file and mounts it on the reader this panel holds.
 */
#include "devices/CDialogPTR.h"

#include <QPushButton>

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

CDialogPTR::CDialogPTR(TapeReader& reader, QWidget* parent)
    : CTapePanel(reader, "PTRPanel", QSize(112, 151), parent), m_reader(reader)
{
    AddDisplay(IDC_PTR_DISPLAY, QRect(4, 4, 90, 120));
    AddScrollBar(IDC_PTR_SCROLL, QRect(97, 4, 11, 120));
    m_btnOpenTape = AddButton(IDC_PTR_OPEN_TAPE, "OpenTape", "Open Tape", QRect(4, 132, 50, 14));

    connect(m_btnOpenTape, &QPushButton::clicked, this, [this] { OnOpenTape(); });
    OnTapeChanged();
}

void CDialogPTR::OnOpenTape()
{
    // An empty path means the dialog was cancelled, and nothing is mounted.
    const QString path = RunFileDialog(FileDialogMode::Open, QString::fromLatin1(kTapeFilter),
                                       QStringLiteral("Open Tape File"));
    if (path.isEmpty())
        return;
    // Whether the tape mounted is known only from the result's status, so each failing case
    // reports on its own here.
    const TapeFile::ReadResult result = m_reader.OpenTape(LocalPath(path));
    switch (result.status) {
    case TapeFile::ReadResult::OK:
        break;
    case TapeFile::ReadResult::TOO_LARGE:
        // An oversized file gets a fixed message; a file that could not be read gets the reader's
        // own message through ReportFileError.
        AfxMessageBox(QString::fromLatin1(TapeFile::kFileTooLarge), MB_OK | MB_ICONHAND);
        break;
    case TapeFile::ReadResult::FAILED:
        ReportFileError(result.strMessage);
        break;
    }
}
