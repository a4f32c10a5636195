#include "platform/Printing.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cstdint>

#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "platform/PrintSetupDialog.h"
#include "platform/Twips.h"

namespace {

// The run's printer setting, made at first use (a printer needs the
// application object) and deleted with the application.
QPrinter* g_pPrinter = nullptr;
bool g_bPrinterChosen = false;
QString g_strPrintTo;

void DeletePrinter()
{
    delete g_pPrinter;
    g_pPrinter = nullptr;
}

bool PrinterInstalled()
{
    if (PrintingSeam* seam = PrintingSeam::Active())
        return seam->m_bPrinterInstalled;
    return !QPrinterInfo::defaultPrinter().isNull() || !QPrinterInfo::availablePrinterNames().isEmpty();
}

QStringList PrinterNames()
{
    if (PrintingSeam* seam = PrintingSeam::Active())
        return seam->m_printerNames;
    return QPrinterInfo::availablePrinterNames();
}

// The printer of the application's setting; empty for none (a PDF file).
QString ApplicationPrinterName()
{
    if (PrintingSeam* seam = PrintingSeam::Active())
        return seam->m_strPrinterName;
    QPrinter& printer = Printing::ApplicationPrinter();
    return printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
}

bool& PrinterChosen()
{
    if (PrintingSeam* seam = PrintingSeam::Active())
        return seam->m_bPrinterChosen;
    return g_bPrinterChosen;
}

void BeginPage(CPrintInfo& info, UINT nPage)
{
    info.m_nCurPage = nPage;
    if (PrintingSeam* seam = PrintingSeam::Active())
        seam->m_nPage = nPage;
}

void DrawPage(QPainter& painter, CPrintInfo& info, const PrintPageRoutine& printPage)
{
    // Each page starts from the painter's own state, whatever the last left.
    painter.save();
    printPage(painter, info);
    painter.restore();
}

void ReportJobNotStarted()
{
    AfxMessageBox(QStringLiteral("Could not start the print job."), MB_OK | MB_ICONEXCLAMATION);
}

void ReportJobNotFinished()
{
    AfxMessageBox(QStringLiteral("Could not finish the print job."), MB_OK | MB_ICONEXCLAMATION);
}

// Pages nFrom..nTo on the printer, a new sheet before every page but the
// first; a job that cannot start, or fails on the way, is reported.
void PrintPages(QPrinter& printer, CPrintInfo& info, UINT nFrom, UINT nTo, const PrintPageRoutine& printPage)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        ReportJobNotStarted();
        return;
    }
    bool ok = true;
    for (UINT page = nFrom; page <= nTo; ++page) {
        if (page != nFrom && !printer.newPage()) {
            ok = false;
            break;
        }
        BeginPage(info, page);
        DrawPage(painter, info, printPage);
    }
    // Ending the job sends it; a printer that refuses it fails the job too.
    if (!painter.end())
        ok = false;
    if (!ok)
        ReportJobNotFinished();
}

// Under the test seam a job draws onto images of the paper.
void PrintPagesToImages(PrintingSeam& seam, CPrintInfo& info, UINT nFrom, UINT nTo,
                        const PrintPageRoutine& printPage)
{
    const QRect paper = seam.Printer().pageLayout().fullRectPixels(PrintingSeam::kImageDpi);
    const int dotsPerMeter = qRound(PrintingSeam::kImageDpi / 0.0254);
    for (UINT page = nFrom; page <= nTo; ++page) {
        QImage image(paper.size(), QImage::Format_RGB32);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(Qt::white);
        QPainter painter(&image);
        BeginPage(info, page);
        DrawPage(painter, info, printPage);
        painter.end();
        seam.m_pages.push_back(image);
    }
}

} // namespace

namespace Printing {

QPrinter& ApplicationPrinter()
{
    if (PrintingSeam* seam = PrintingSeam::Active())
        return seam->Printer();
    if (!g_pPrinter) {
        g_pPrinter = new QPrinter(QPrinter::HighResolution);
        qAddPostRoutine(DeletePrinter);
    }
    return *g_pPrinter;
}

BOOL GetPrinterDeviceDefaults(int* pnPaperCode)
{
    if (!PrinterInstalled() && !PrinterChosen())
        return FALSE;
    // The code travels in a 16-bit signed field.
    *pnPaperCode = static_cast<std::int16_t>(ApplicationPrinter().pageLayout().pageSize().windowsId());
    return TRUE;
}

BOOL DoPreparePrinting(CPrintInfo& info, QWidget* parent)
{
    if (info.m_bPreview || info.m_bDirect)
        return TRUE;
    QPrinter& printer = ApplicationPrinter();
    // Every job offers all its pages first, whatever the last one printed.
    printer.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, static_cast<int>(info.GetMaxPage()));
    if (RunModal(dialog) != QDialog::Accepted)
        return FALSE;
    PrinterChosen() = true;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        info.m_nFromPage = static_cast<UINT>(printer.fromPage());
        info.m_nToPage = static_cast<UINT>(std::max(printer.toPage(), printer.fromPage()));
    }
    return TRUE;
}

void PrintJob(CPrintInfo& info, const PrintPageRoutine& printPage)
{
    const UINT nFrom = std::max<UINT>(info.m_nFromPage, 1);
    const UINT nTo = std::min(info.m_nToPage, info.GetMaxPage());
    const QString printTo = info.m_bDirect ? g_strPrintTo : QString();

    if (PrintingSeam* seam = PrintingSeam::Active()) {
        seam->m_strPrintTo = printTo;
        seam->m_strJobPrinter = printTo.isEmpty() ? seam->m_strPrinterName : printTo;
        PrintPagesToImages(*seam, info, nFrom, nTo, printPage);
        return;
    }

    // The print-to switch names a printer for this job alone, with its own
    // paper; the application's setting stays as it was.
    std::unique_ptr<QPrinter> named;
    QPrinter* printer = &ApplicationPrinter();
    if (!printTo.isEmpty()) {
        named = std::make_unique<QPrinter>(QPrinter::HighResolution);
        named->setPrinterName(printTo);
        printer = named.get();
    }
    printer->setDocName(QString::fromLatin1(kAppTitle));
    PrintPages(*printer, info, nFrom, nTo, printPage);
}

void PrintPreview(CPrintInfo& info, const PrintPageRoutine& printPage, QWidget* parent)
{
    QPrinter& target = ApplicationPrinter();
    // The window shows every page, whatever range the last job printed; a
    // range on the printer afterwards is its own print dialog's.
    target.setPrintRange(QPrinter::AllPages);
    QPrintPreviewDialog dialog(&target, parent);
    // The window asks for the pages again whenever it lays them out anew;
    // the preview's own Print button prints them the same way.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* printer) {
        UINT nFrom = 1;
        UINT nTo = info.GetMaxPage();
        if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
            nFrom = static_cast<UINT>(printer->fromPage());
            nTo = std::min(nTo, static_cast<UINT>(std::max(printer->toPage(), printer->fromPage())));
        }
        PrintPages(*printer, info, nFrom, nTo, printPage);
    });
    RunModal(dialog);
}

void OnFilePrintSetup(QWidget* parent)
{
    QPrinter& printer = ApplicationPrinter();
    PrintSetupDialog dialog(PrinterNames(), ApplicationPrinterName(), printer.pageLayout(), parent);
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    // The printer first: choosing one gives the setting that printer's own
    // paper, which the choice below then replaces.
    const QString name = dialog.PrinterName();
    if (PrintingSeam* seam = PrintingSeam::Active())
        seam->m_strPrinterName = name;
    else if (!name.isEmpty())
        printer.setPrinterName(name);
    printer.setPageSize(dialog.PageSize());
    printer.setPageOrientation(dialog.Orientation());
    PrinterChosen() = true;
}

void SetPrintToPrinter(const QString& printerName) { g_strPrintTo = printerName; }

} // namespace Printing

TwipsDC::TwipsDC(QPainter& painter) : m_painter(painter)
{
    m_painter.save();
    const QPaintDevice* device = m_painter.device();
    const double twipsPerInch = kTwipsPerInch;
    m_painter.scale(device->logicalDpiX() / twipsPerInch, device->logicalDpiY() / twipsPerInch);
}

TwipsDC::~TwipsDC() { m_painter.restore(); }

QFont TwipsDC::SelectObject(const QFont& font)
{
    const QFont previous = m_painter.font();
    m_painter.setFont(font);
    return previous;
}

int TwipsDC::LineHeight() const
{
    const QFontMetrics metrics = m_painter.fontMetrics();
    return metrics.height() + metrics.leading();
}

void TwipsDC::TextOut(int x, int y, const QString& text)
{
    // The painter's y grows downward, the mapping's upward; the painter
    // places text by its baseline, the mapping by its cell's top.
    m_painter.drawText(QPointF(x, -y + m_painter.fontMetrics().ascent()), text);
    if (PrintingSeam* seam = PrintingSeam::Active())
        seam->m_lines.push_back({seam->m_nPage, x, y, text});
}

PrintingSeam::PrintingSeam(bool bPrinterInstalled)
    : m_bPrinterInstalled(bPrinterInstalled), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
}

// Here, where QPrinter is complete, for the unique_ptr.
PrintingSeam::~PrintingSeam() = default;

std::vector<PrintingSeam::Line> PrintingSeam::LinesOfPage(UINT nPage) const
{
    std::vector<Line> lines;
    for (const Line& line : m_lines)
        if (line.nPage == nPage)
            lines.push_back(line);
    return lines;
}
