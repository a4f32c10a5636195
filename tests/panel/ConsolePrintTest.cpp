// Printing the console from the view: pages laid out from the printer's
// paper, numbered lines at their places, the messages for an unknown paper
// and a running machine, Cancel, direct printing and the preview. Pages are
// drawn onto images by the printing seam, which also records every line.
#include "PanelFixture.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>

#include "machine/Executor.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "platform/Printing.h"
#include "res/resource.h"

namespace {

// The three texts are compared whole against what the message-box seam records, so every character
// counts, including the two trailing spaces of the halted message.
const QString kSizeMessage = QStringLiteral("Zintal can not print with specified size !");
const QString kHaltedMessage = QStringLiteral("Zintal HALTED !  ");
const QString kNotStartedMessage = QStringLiteral("Could not start the print job.");

// The pages a print dialog asks for, as it leaves them on its printer.
void AskForPages(QPrinter& printer, int nFrom, int nTo)
{
    // The range kind and the page pair are both set, as a print dialog leaves them on its printer;
    // the tests below then expect lines only on pages nFrom to nTo.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(nFrom, nTo);
}

// Builds count lines, "L0" to "L<count-1>", joined by newlines with no newline at the end, so the
// console holds exactly count lines; for example, Lines(3) is "L0\nL1\nL2".
QString Lines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("L%1").arg(i);
    return lines.join(QLatin1Char('\n'));
}

// Keeps only the recorded texts and drops page and position, so a whole job's output can be
// compared against one expected list.
std::vector<QString> Texts(const std::vector<PrintingSeam::Line>& lines)
{
    std::vector<QString> texts;
    for (const PrintingSeam::Line& l : lines)
        texts.push_back(l.text);
    return texts;
}

// Lists the message texts in the order they were shown, so a test can check both which messages
// appeared and that no other one did.
std::vector<QString> MessageTexts(const MessageBoxSeam& boxes)
{
    std::vector<QString> texts;
    for (const MessageBoxSeam::Call& c : boxes.m_calls)
        texts.push_back(c.text);
    return texts;
}

} // namespace

// The printing seam and the message-box seam are fixture members, so each test starts with no
// recorded pages, lines or messages.
class ConsolePrint : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // A4 is set explicitly, so the 53-lines-a-page results below do not rest on whatever paper
        // the printer starts with.
        m_printing.Printer().setPageSize(QPageSize(QPageSize::A4));
    }
    void TearDown() override
    {
        // g_machine is shared by every test, so a test that left RUN set would hand a running
        // machine to the next one.
        g_machine.RUN = 0;
        PanelTest::TearDown();
    }

    // Newlines in the text separate the lines that the printout numbers, one number per line.
    void SetConsole(const QString& text) { m_tty->setPlainText(text); }

    // The printing seam holds the printer the view prints to, the page images it drew and every
    // line with its page and twip position.
    PrintingSeam m_printing;
    MessageBoxSeam m_boxes;
};

TEST_F(ConsolePrint, PrintsNumberedLinesOnA4PagesAtTheirPlaces)
{
    SetConsole(Lines(100));
    ModalSeam dialogs{QDialog::Accepted};
    QDialog* shown = nullptr;
    dialogs.m_inspect = [&](QDialog& d) { shown = &d; EXPECT_TRUE(qobject_cast<QPrintDialog*>(&d)); };
    // The inspector records that the dialog shown was a print dialog, and Accepted lets the job go
    // ahead.
    m_view->OnCommand(ID_FILE_PRINT);
    EXPECT_NE(shown, nullptr);
    EXPECT_TRUE(m_boxes.m_calls.empty());

    ASSERT_EQ(m_printing.m_pages.size(), 2u);
    const std::vector<PrintingSeam::Line> first = m_printing.LinesOfPage(1);
    const std::vector<PrintingSeam::Line> second = m_printing.LinesOfPage(2);
    // 100 lines on 53-line A4 pages: 53 on page one and the remaining 47 on page two.
    ASSERT_EQ(first.size(), 53u);
    ASSERT_EQ(second.size(), 47u);
    EXPECT_EQ(first.front().text, QStringLiteral("0000  L0"));
    EXPECT_EQ(first.back().text, QStringLiteral("0052  L52"));
    EXPECT_EQ(second.front().text, QStringLiteral("0053  L53"));
    EXPECT_EQ(second.back().text, QStringLiteral("0099  L99"));

    // Line n's top edge is one line height below the last, the first one
    // line height below the top margin; the height is the font's, near 12 pt.
    const int lineHeight = -1440 - first[0].y;
    // Positions are in twips with y growing negative downward, so the first line's top, one line
    // height below the top margin at -1440, gives the height; 240 twips is exactly 12 points and
    // 300 is 15.
    EXPECT_GE(lineHeight, 240);
    EXPECT_LE(lineHeight, 300);
    for (size_t n = 0; n < first.size(); ++n) {
        EXPECT_EQ(first[n].x, 1440);
        EXPECT_EQ(first[n].y, -1440 - int(n + 1) * lineHeight);
    }
    // Every page starts again at the top margin, so page two's first line shares page one's first
    // y.
    EXPECT_EQ(second[0].y, first[0].y);
}

TEST_F(ConsolePrint, PrintsOnlyThePagesTheDialogAsksFor)
{
    SetConsole(Lines(120));   // A4: 53, 53 and 14 lines
    ModalSeam dialogs{QDialog::Accepted};
    // Stands in for the user choosing pages 2 to 3, set on the very printer the view then prints
    // to.
    dialogs.m_inspect = [&](QDialog&) { AskForPages(m_printing.Printer(), 2, 3); };
    m_view->OnCommand(ID_FILE_PRINT);
    ASSERT_EQ(m_printing.m_pages.size(), 2u);
    EXPECT_TRUE(m_printing.LinesOfPage(1).empty());
    EXPECT_EQ(m_printing.LinesOfPage(2).size(), 53u);
    ASSERT_EQ(m_printing.LinesOfPage(3).size(), 14u);
    // Numbering follows the whole console even when page 1 is skipped: page 3 starts at 2 x 53 =
    // 106.
    EXPECT_EQ(m_printing.LinesOfPage(3).front().text, QStringLiteral("0106  L106"));

    // The next job offers every page again.
    dialogs.m_inspect = nullptr;
    // Only this job's pages are counted next; no range is chosen now, and all three pages are
    // expected.
    m_printing.m_pages.clear();
    m_view->OnCommand(ID_FILE_PRINT);
    EXPECT_EQ(m_printing.m_pages.size(), 3u);
}

TEST_F(ConsolePrint, InkLandsInsideTheMarginsTopDown)
{
    SetConsole(Lines(53));
    // Direct printing shows no dialog and draws straight to the seam's printer.
    m_view->OnCommand(ID_FILE_PRINT_DIRECT);
    // 53 lines fill one A4 page exactly, and PageCount then adds an empty last page.
    ASSERT_EQ(m_printing.m_pages.size(), 2u);   // the second one empty
    const int lineHeight = -1440 - m_printing.m_lines.front().y;

    // A 72 dpi page: 20 twips a pixel, the paper's corner at 0, 0.
    const QImage& page = m_printing.m_pages[0];
    // Tracks the topmost, bottommost and leftmost dark pixels, which is the ink's bounding box
    // without its right edge.
    int top = page.height(), bottom = -1, left = page.width();
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
            }
    const double firstCellTop = (1440 + lineHeight) / 20.0;
    const double lastCellBottom = (1440 + 54 * lineHeight) / 20.0;
    EXPECT_GE(top, firstCellTop - 1);
    // Glyph ink can start lower than its cell's top, by up to one line height.
    EXPECT_LE(top, firstCellTop + lineHeight / 20.0);
    EXPECT_LE(bottom, lastCellBottom + 1);
    EXPECT_GE(bottom, lastCellBottom - lineHeight / 20.0);
    // The one-inch margin of 1440 twips is 72 pixels; the glyph's side bearing may push ink a few
    // pixels right of it.
    EXPECT_GE(left, 72 - 1);
    EXPECT_LE(left, 72 + 3);

    const QImage& empty = m_printing.m_pages[1];
    EXPECT_EQ(empty.pixel(0, 0), QColor(Qt::white).rgb());
    EXPECT_TRUE(m_printing.LinesOfPage(2).empty());
}

namespace {

// One printer paper, whether it should raise the size message, and the lines a page it should
// give.
struct PrinterPaper {
    const char* name;
    QPageSize paper;
    bool bSizeMessage;
    size_t nLinesPerPage;
};

void PrintTo(const PrinterPaper& c, std::ostream* os) { *os << c.name; }

// Joins the fixture with the parameter, so each paper runs with fresh seams and A4 replaced in the
// test body.
class ConsolePrintPapers : public ConsolePrint, public ::testing::WithParamInterface<PrinterPaper> {};

} // namespace

TEST_P(ConsolePrintPapers, FillPagesWithTheirCapacity)
{
    const PrinterPaper& c = GetParam();
    m_printing.Printer().setPageSize(c.paper);
    SetConsole(Lines(120));
    m_view->OnCommand(ID_FILE_PRINT_DIRECT);
    // Only the 123 x 45 mm paper raises the message, and the job still goes ahead, on the 10-line
    // fallback.
    EXPECT_EQ(MessageTexts(m_boxes), c.bSizeMessage ? std::vector<QString>{kSizeMessage} : std::vector<QString>{});
    if (c.bSizeMessage) {
        EXPECT_EQ(m_boxes.m_calls[0].nType, MB_OK);
    }
    // Worked example: A4 gives 120/53 + 1 = 3 pages, Letter 120/49 + 1 = 3, Legal 120/66 + 1 = 2,
    // and the custom paper 120/10 + 1 = 13, the last of them empty.
    EXPECT_EQ(m_printing.m_pages.size(), 120 / c.nLinesPerPage + 1);
    EXPECT_EQ(m_printing.LinesOfPage(1).size(), c.nLinesPerPage);
    // Page two's first line is numbered nLinesPerPage, padded with zeros to four digits, for
    // example "0049  L49" for Letter.
    EXPECT_EQ(m_printing.LinesOfPage(2).front().text,
              QStringLiteral("%1  L%2").arg(c.nLinesPerPage, 4, 10, QLatin1Char('0')).arg(c.nLinesPerPage));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ConsolePrintPapers,
    ::testing::Values(PrinterPaper{"A4", QPageSize(QPageSize::A4), false, 53},
                      PrinterPaper{"Letter", QPageSize(QPageSize::Letter), false, 49},
                      PrinterPaper{"Legal", QPageSize(QPageSize::Legal), false, 66},
                      PrinterPaper{"Custom", QPageSize(QSizeF(123, 45), QPageSize::Millimeter), true, 10}),
    [](const ::testing::TestParamInfo<PrinterPaper>& info) { return std::string(info.param.name); });

TEST_F(ConsolePrint, WithoutAPrinterTheSizeMessageComesBeforeTheDialog)
{
    // While noPrinter lives, the view prints through it, as the empty m_printing checked below
    // shows.
    PrintingSeam noPrinter(false);
    SetConsole(Lines(25));
    ModalSeam dialogs{QDialog::Accepted};
    // 99 marks an inspector that never ran; 1 is expected because the size message must come
    // before the dialog.
    size_t boxesBeforeDialog = 99;
    dialogs.m_inspect = [&](QDialog&) { boxesBeforeDialog = m_boxes.m_calls.size(); };
    m_view->OnCommand(ID_FILE_PRINT);
    EXPECT_EQ(boxesBeforeDialog, 1u);
    EXPECT_EQ(MessageTexts(m_boxes), std::vector<QString>{kSizeMessage});
    // 25 lines at 10 a page give 10, 10 and 5.
    ASSERT_EQ(noPrinter.m_pages.size(), 3u);   // the 100 mm square holds 10 lines
    EXPECT_EQ(noPrinter.LinesOfPage(3).size(), 5u);
    EXPECT_TRUE(m_printing.m_lines.empty());

    // The paper chosen in that dialog is what the next job reads.
    noPrinter.Printer().setPageSize(QPageSize(QPageSize::Letter));
    noPrinter.m_pages.clear();
    m_view->OnCommand(ID_FILE_PRINT_DIRECT);
    // Letter is a known paper: no second message, and 25 lines fit on one 49-line page.
    EXPECT_EQ(m_boxes.m_calls.size(), 1u);
    EXPECT_EQ(noPrinter.m_pages.size(), 1u);
}

TEST_F(ConsolePrint, CancelPrintsNothingAndTheMachineStaysStopped)
{
    SetConsole(Lines(5));
    // RUN is set with no run loop behind it, so only the halt message and the cleared flag are
    // checked.
    g_machine.RUN = 1;
    // Rejected stands for Cancel in the print dialog.
    ModalSeam dialogs{QDialog::Rejected};
    m_view->OnCommand(ID_FILE_PRINT);
    EXPECT_EQ(dialogs.m_titles.size(), 1u);
    // The halt comes before the dialog, so it is reported even though the job is then cancelled.
    EXPECT_EQ(MessageTexts(m_boxes), std::vector<QString>{kHaltedMessage});
    EXPECT_FALSE(g_machine.RUN);
    EXPECT_TRUE(m_printing.m_pages.empty());
    EXPECT_TRUE(m_printing.m_lines.empty());
}

TEST_F(ConsolePrint, ConsoleLinesPrintAsTheyStand)
{
    // An empty console is one line.
    ModalSeam dialogs;
    // Direct printing opens no dialog, so no title is recorded.
    m_view->OnCommand(ID_FILE_PRINT_DIRECT);
    EXPECT_TRUE(dialogs.m_titles.empty());
    ASSERT_EQ(m_printing.m_pages.size(), 1u);
    EXPECT_EQ(Texts(m_printing.m_lines), std::vector<QString>{QStringLiteral("0000  ")});

    const QString longLine(300, QLatin1Char('x'));
    // Blank lines keep their numbers, the 300-character line is cut at 255, and the accented and
    // currency characters pass through unchanged.
    SetConsole(longLine + QStringLiteral("\nSHORT\n\nA\u00e9\u20ac\n\n\n\nHELLO"));
    m_printing.m_lines.clear();
    m_view->OnCommand(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(Texts(m_printing.m_lines),
              (std::vector<QString>{QStringLiteral("0000  ") + longLine.left(255), QStringLiteral("0001  SHORT"),
                                    QStringLiteral("0002  "), QStringLiteral("0003  A\u00e9\u20ac"),
                                    QStringLiteral("0004  "), QStringLiteral("0005  "), QStringLiteral("0006  "),
                                    QStringLiteral("0007  HELLO")}));
}

TEST_F(ConsolePrint, LineNumbersPastFourDigitsTakeFive)
{
    // Page 233 of an A4 job starts at line 232 x 53 = 12296; only that page
    // is drawn.
    SetConsole(QString(12345, QLatin1Char('\n')) + QStringLiteral("LAST"));
    // Preparing and printing directly, without a dialog, draws only page 233 onto a small scratch
    // image.
    CPrintInfo info;
    info.m_bDirect = TRUE;
    ASSERT_TRUE(m_view->OnPreparePrinting(info));
    // 12345 newlines plus LAST make 12346 lines, and 12346 / 53 + 1 = 233 pages.
    EXPECT_EQ(info.GetMaxPage(), 12346u / 53 + 1);
    QImage image(200, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    info.m_nCurPage = 233;
    m_view->OnPrint(painter, info);
    ASSERT_EQ(m_printing.m_lines.size(), 50u);
    EXPECT_EQ(m_printing.m_lines.front().text, QStringLiteral("12296  "));
    EXPECT_EQ(m_printing.m_lines.back().text, QStringLiteral("12345  LAST"));
}

TEST_F(ConsolePrint, PrintingWhileRunningHaltsTheMachineFirst)
{
    g_machine.awMemory[0] = 0x4000;   // B 0: runs until stopped
    g_machine.PC = 0;
    SetConsole(Lines(3));
    ModalSeam dialogs{QDialog::Accepted};
    size_t boxesBeforeDialog = 99;
    BOOL runAtDialog = 1;
    dialogs.m_inspect = [&](QDialog&) {
        boxesBeforeDialog = m_boxes.m_calls.size();
        runAtDialog = g_machine.RUN;
    };
    // The print command is queued 50 ms ahead so it arrives while the run started by the START
    // click below is still going; the watchdog flag tells whether the run had to be broken from
    // outside.
    QTimer::singleShot(50, m_view.get(), [this] { m_view->OnCommand(ID_FILE_PRINT); });
    ArmWatchdog();
    Click(CELL_START);
    ASSERT_FALSE(m_bWatchdogFired);
    EXPECT_FALSE(g_machine.RUN);
    EXPECT_EQ(MessageTexts(m_boxes), std::vector<QString>{kHaltedMessage});
    EXPECT_EQ(m_boxes.m_calls[0].nType, MB_OK);
    EXPECT_EQ(boxesBeforeDialog, 1u);
    // The machine had already stopped by the time the dialog came up.
    EXPECT_FALSE(runAtDialog);
    EXPECT_EQ(m_printing.m_pages.size(), 1u);
    EXPECT_EQ(m_printing.m_lines.size(), 3u);
    // The RUN lamp is redrawn off after the halt.
    EXPECT_TRUE(CellShows(CELL_RUN, CZintalView::IMG_LAMP_OFF));
}

TEST_F(ConsolePrint, PreviewPagesTheConsoleAsPrintingDoes)
{
    SetConsole(Lines(106));
    // A direct print first gives the baseline that the preview must match line for line.
    m_view->OnCommand(ID_FILE_PRINT_DIRECT);
    const std::vector<PrintingSeam::Line> printed = m_printing.m_lines;
    ASSERT_EQ(m_printing.m_pages.size(), 3u);
    m_printing.m_lines.clear();
    m_printing.m_pages.clear();

    ModalSeam dialogs;
    int previewPages = -1;
    // Forces the preview to render while the dialog is still open, and counts its pages.
    dialogs.m_inspect = [&](QDialog& d) {
        ASSERT_TRUE(qobject_cast<QPrintPreviewDialog*>(&d));
        QPrintPreviewWidget* preview = d.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        preview->updatePreview();
        previewPages = preview->pageCount();
    };
    m_view->OnCommand(ID_FILE_PRINT_PREVIEW);
    // Only one modal dialog was shown.
    EXPECT_EQ(dialogs.m_titles.size(), 1u);   // the preview alone, no print dialog
    EXPECT_EQ(previewPages, 3);
    // The preview renders to its own surface: the seam still records its lines, but no page image
    // reaches the printer.
    EXPECT_TRUE(m_printing.m_pages.empty());   // nothing went to the printer
    ASSERT_EQ(m_printing.m_lines.size(), printed.size());
    for (size_t i = 0; i < printed.size(); ++i) {
        EXPECT_EQ(m_printing.m_lines[i].nPage, printed[i].nPage);
        EXPECT_EQ(m_printing.m_lines[i].x, printed[i].x);
        EXPECT_EQ(m_printing.m_lines[i].y, printed[i].y);
        EXPECT_EQ(m_printing.m_lines[i].text, printed[i].text);
    }
}

TEST_F(ConsolePrint, PreviewPrintsThePagesItsDialogAsksForAndReportsAFailedStart)
{
    SetConsole(Lines(120));
    // The range is left on the printer to show the preview ignores it: all three pages are
    // expected.
    AskForPages(m_printing.Printer(), 2, 2);   // left over from an earlier job
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    ModalSeam dialogs;
    int previewPages = -1;
    dialogs.m_inspect = [&](QDialog& d) {
        QPrintPreviewWidget* preview = d.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        preview->updatePreview();
        previewPages = preview->pageCount();

        // Its Print button, after its print dialog asked for pages 2 to 3.
        m_printing.m_lines.clear();
        // Output goes to a PDF in the temporary directory so the Print button's job can really run
        // and leave a file.
        m_printing.Printer().setOutputFileName(dir.filePath(QStringLiteral("console.pdf")));
        AskForPages(m_printing.Printer(), 2, 3);
        // Calls the preview's print, as its Print button does after its dialog has set pages 2 to
        // 3.
        preview->print();
        EXPECT_TRUE(m_boxes.m_calls.empty());
        EXPECT_TRUE(m_printing.LinesOfPage(1).empty());
        EXPECT_EQ(m_printing.LinesOfPage(2).size(), 53u);
        EXPECT_EQ(m_printing.LinesOfPage(3).size(), 14u);
        // A non-empty file shows the job started and wrote its pages.
        EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("console.pdf"))).size(), 0);

        // A printer that cannot start the job says so.
        m_printing.m_lines.clear();
        // The "missing" directory does not exist, so the job cannot start; the view reports this
        // and draws no lines.
        m_printing.Printer().setOutputFileName(dir.filePath(QStringLiteral("missing/console.pdf")));
        preview->print();
        EXPECT_EQ(MessageTexts(m_boxes), std::vector<QString>{kNotStartedMessage});
        EXPECT_TRUE(m_printing.m_lines.empty());
    };
    m_view->OnCommand(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(previewPages, 3);
}
