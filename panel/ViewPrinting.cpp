// Printing the console's text with numbered lines. The panel itself is never
// printed. The pages are laid out before the print dialog opens, from the
// application's printer paper; a paper chosen in that dialog serves the next
// job. A job stops a running machine before anything else happens to it.
#include "panel/CZintalView.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>

#include "devices/CTTYEdit.h"
#include "platform/ConsoleFont.h"
#include "platform/MessageBox.h"
#include "platform/Printing.h"

namespace {

// The console's lines as its edit counts them: an empty console is one
// empty line.
int ConsoleLineCount(const CTTYEdit* console)
{
    return console ? console->document()->blockCount() : 1;
}

QString ConsoleLine(const CTTYEdit* console, int nLine)
{
    return console ? console->document()->findBlockByNumber(nLine).text() : QString();
}

// The printout's face: the typewriter face at 12 points in the
// twips mapping, where 240 units make 12 points.
QFont PrintFont()
{
    return ConsoleFont(240);
}

void Print(CZintalView& view, CPrintInfo& info)
{
    if (!view.OnPreparePrinting(info))
        return;
    const auto printPage = [&view](QPainter& dc, CPrintInfo& page) { view.OnPrint(dc, page); };
    if (info.m_bPreview)
        Printing::PrintPreview(info, printPage, &view);
    else
        Printing::PrintJob(info, printPage);
}

} // namespace

void CZintalView::OnFilePrint()
{
    CPrintInfo info;
    Print(*this, info);
}

void CZintalView::OnFilePrintDirect()
{
    CPrintInfo info;
    info.m_bDirect = TRUE;
    Print(*this, info);
}

void CZintalView::OnFilePrintPreview()
{
    CPrintInfo info;
    info.m_bPreview = TRUE;
    Print(*this, info);
}

BOOL CZintalView::OnPreparePrinting(CPrintInfo& info)
{
    int nPaperCode = 0;
    if (!Printing::GetPrinterDeviceDefaults(&nPaperCode))
        nPaperCode = kNoPrinterPaperCode;
    const PrintLayout layout = LayoutForPaper(nPaperCode);
    if (!layout.bKnownPaper)
        AfxMessageBox(QStringLiteral("Zintal can not print with specified size !"), MB_OK);
    m_rcPrint = layout.rcPrint;
    m_nLinesPerPage = layout.nLinesPerPage;

    // The run loop ends when this command returns.
    if (g_machine.RUN) {
        g_machine.RUN = 0;
        AfxMessageBox(QStringLiteral("Zintal HALTED !  "), MB_OK);
    }

    const int nLineCount = ConsoleLineCount(m_devices.m_wndTTYEdit);
    info.SetMaxPage(static_cast<UINT>(PageCount(nLineCount, m_nLinesPerPage)));
    return Printing::DoPreparePrinting(info, this);
}

void CZintalView::OnPrint(QPainter& painter, CPrintInfo& info)
{
    TwipsDC dc(painter);
    const QFont previous = dc.SelectObject(PrintFont());
    const int nLineHeight = dc.LineHeight();

    // Read anew: the console may have grown since the job was laid out.
    const CTTYEdit* console = m_devices.m_wndTTYEdit;
    const int nLineCount = ConsoleLineCount(console);
    const int x = m_rcPrint.left;
    int y = m_rcPrint.top;
    int nOnPage = 0;
    for (int i = FirstLineOfPage(static_cast<int>(info.m_nCurPage), m_nLinesPerPage);
         i < nLineCount && nOnPage < m_nLinesPerPage; ++i, ++nOnPage) {
        const QString text = ConsoleLine(console, i);
        const std::u16string line =
            FormatPrintedLine(i, std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                     static_cast<size_t>(text.size())));
        y -= nLineHeight;
        dc.TextOut(x, y, QString::fromStdU16String(line));
    }
    dc.SelectObject(previous);
}
