#pragma once
// Printing for the program: the application's one printer setting, the
// print dialog, the print job with its page loop and the preview window.
// A view supplies only the page count and a routine that draws one page;
// the job calls it for each page with the page's number in CPrintInfo.
//
// The printer setting is a single QPrinter for the whole run. The print
// dialog, Print Setup and the preview's own page setup all work on it, so a
// printer or paper chosen there is what the next job reads. Nothing of it is
// kept between runs.
//
// TwipsDC gives a page the twips mapping the printout is laid out in: one
// unit a twip, y growing upward from the printable area's top-left corner,
// text upright with its cell's top-left corner at the point given.
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "machine/Types.h"
#include "platform/ScopedSeam.h"

class QPainter;
class QPrinter;
class QWidget;

// One print job or preview as the view's printing routines see it.
struct CPrintInfo {
    BOOL m_bPreview = FALSE;    // drawn for the preview window
    BOOL m_bDirect = FALSE;     // printed without the print dialog
    UINT m_nCurPage = 1;        // the page being drawn, from 1
    UINT m_nFromPage = 1;       // the pages the user asked for in the dialog
    UINT m_nToPage = 0xFFFF;

    // The job's last page; the count is kept in 16 bits.
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = static_cast<WORD>(nMaxPage); }
    UINT GetMaxPage() const { return m_nMaxPage; }

private:
    WORD m_nMaxPage = 0xFFFF;
};

using PrintPageRoutine = std::function<void(QPainter&, CPrintInfo&)>;

namespace Printing {

// The application's printer setting.
QPrinter& ApplicationPrinter();

// The paper code of the application's printer defaults. FALSE when it has
// none: no printer is installed and none was chosen in a dialog.
BOOL GetPrinterDeviceDefaults(int* pnPaperCode);

// A plain Print asks with the print dialog, whose printer and paper become
// the application's setting; FALSE on Cancel. The preview and direct
// printing ask nothing and return TRUE.
BOOL DoPreparePrinting(CPrintInfo& info, QWidget* parent);

// Prints pages from..to of the job on the application's printer. A printer
// that cannot start the job is reported in a message box.
void PrintJob(CPrintInfo& info, const PrintPageRoutine& printPage);

// Shows the job's pages in the preview window, modally. Its Print button
// prints the pages its print dialog asks for, reported like a job.
void PrintPreview(CPrintInfo& info, const PrintPageRoutine& printPage, QWidget* parent);

// Print Setup: chooses the printer, its paper and orientation for the
// application's setting, which Print, Print Preview and direct printing
// use. With no printer it keeps the PDF file and chooses its paper.
void OnFilePrintSetup(QWidget* parent);

// The printer that direct printing uses instead of the application's, for
// the command line's print-to switch; empty for the application's own.
void SetPrintToPrinter(const QString& printerName);

} // namespace Printing

// The twips mapping on a painter, for the length of one page's drawing.
class TwipsDC {
public:
    explicit TwipsDC(QPainter& painter);
    ~TwipsDC();
    TwipsDC(const TwipsDC&) = delete;
    TwipsDC& operator=(const TwipsDC&) = delete;

    // Selects the font (sized in twips) and returns the one it replaces.
    QFont SelectObject(const QFont& font);
    // The selected font's character height plus its external leading.
    int LineHeight() const;
    // Draws the text with its cell's top-left corner at (x, y).
    void TextOut(int x, int y, const QString& text);

private:
    QPainter& m_painter;
};

// Test seam: while one exists, printing uses the seam's own printer setting
// and its "installed printer" flag, a print job draws each page onto an
// image of the paper instead of a printer, and every line of text drawn
// (for a job or a preview) is recorded in twips with its page.
class PrintingSeam : public ScopedSeam<PrintingSeam> {
public:
    struct Line {
        UINT nPage;
        int x;
        int y;
        QString text;
    };
    // Images are made at this resolution, the paper's corner at 0, 0.
    static constexpr int kImageDpi = 72;

    explicit PrintingSeam(bool bPrinterInstalled = true);
    ~PrintingSeam();

    QPrinter& Printer() { return *m_printer; }
    // The lines drawn on one page, in drawing order.
    std::vector<Line> LinesOfPage(UINT nPage) const;

    bool m_bPrinterInstalled;
    bool m_bPrinterChosen = false;   // a dialog set the printer
    QStringList m_printerNames;      // the printers Print Setup offers
    QString m_strPrinterName;        // the printer Print Setup chose
    QString m_strJobPrinter;         // the printer the last job went to
    UINT m_nPage = 0;                // the page being drawn
    std::vector<QImage> m_pages;     // pages a print job drew
    std::vector<Line> m_lines;       // text drawn, by job and preview alike
    QString m_strPrintTo;            // the printer a direct job was sent to

private:
    std::unique_ptr<QPrinter> m_printer;
};
