// The application's side of printing: Print Setup keeps the paper the next
// job reads, and the command line's print switches print the console and end
// the program without showing it.
#include "app/CZintalApp.h"

#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/CMainFrame.h"
#include "app/CommandRouter.h"
#include "devices/CTTYEdit.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "platform/PrintSetupDialog.h"
#include "platform/Printing.h"
#include "res/resource.h"

namespace {

// The box the first direct print raises while the job has no paper of its own; printing still goes
// ahead after it.
const QString kSizeMessage = QStringLiteral("Zintal can not print with specified size !");

// Lines(3) is "L0\nL1\nL2": count lines with no trailing newline.
QString Lines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("L%1").arg(i);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

TEST(PrintSetup, ChoosesThePaperTheNextJobReads)
{
    PrintingSeam printing(false);   // no printer installed
    MessageBoxSeam boxes;
    CZintalApp app;
    // With only the program name, start-up ends normally and returns true, leaving the main window
    // in place.
    ASSERT_TRUE(app.InitInstance(QStringList{QStringLiteral("zintal")}));
    app.m_pMainWnd->m_wndTTYEdit->setPlainText(Lines(60));
    CommandRouter& router = app.m_pMainWnd->Router();

    // Cancel chooses nothing: the job still has no paper of its own.
    {
        // Answers every modal dialog with Rejected and records its title; the scope ends the seam.
        ModalSeam dialogs{QDialog::Rejected};
        EXPECT_TRUE(router.Execute(ID_FILE_PRINT_SETUP));
        EXPECT_EQ(dialogs.m_titles, std::vector<QString>{QStringLiteral("Print Setup")});
    }
    // Prints straight away, with no dialog.
    router.Execute(ID_FILE_PRINT_DIRECT);
    ASSERT_EQ(boxes.m_calls.size(), 1u);
    EXPECT_EQ(boxes.m_calls[0].text, kSizeMessage);
    EXPECT_EQ(printing.m_pages.size(), 7u);   // 10 lines a page on the 100 mm square

    // With no printer the dialog says so and chooses the PDF file's paper.
    {
        ModalSeam dialogs{QDialog::Accepted};
        // Runs on the dialog before its answer is given, so the choices made here are the ones
        // Accepted keeps.
        dialogs.m_inspect = [&](QDialog& d) {
            auto* setup = qobject_cast<PrintSetupDialog*>(&d);
            ASSERT_NE(setup, nullptr);
            EXPECT_TRUE(setup->m_lblNoPrinter->isVisibleTo(setup));
            EXPECT_EQ(setup->m_lblNoPrinter->text(), QString::fromLatin1(PrintSetupDialog::kNoPrinter));
            EXPECT_FALSE(setup->m_cmbPrinter->isEnabled());
            EXPECT_TRUE(setup->PrinterName().isEmpty());
            ASSERT_TRUE(setup->SelectPaper(QPageSize::Letter));   // the user's choice
        };
        router.Execute(ID_FILE_PRINT_SETUP);
    }
    printing.m_pages.clear();
    printing.m_lines.clear();
    router.Execute(ID_FILE_PRINT_DIRECT);
    // Still only the first box: with Letter chosen, the second job raises none.
    EXPECT_EQ(boxes.m_calls.size(), 1u);
    ASSERT_EQ(printing.m_pages.size(), 2u);
    EXPECT_EQ(printing.LinesOfPage(1).size(), 49u);
    // With no printer installed, the job is given no printer name.
    EXPECT_TRUE(printing.m_strJobPrinter.isEmpty());
}

TEST(PrintSetup, ChoosesThePrinterAndPaperTheNextJobUses)
{
    PrintingSeam printing;
    printing.m_printerNames = {QStringLiteral("Office Laser"), QStringLiteral("Back Room")};
    // The printer starts on A4, so the dialog should open on A4.
    printing.Printer().setPageSize(QPageSize(QPageSize::A4));
    MessageBoxSeam boxes;
    CZintalApp app;
    ASSERT_TRUE(app.InitInstance(QStringList{QStringLiteral("zintal")}));
    // 70 lines: at 66 a Legal page, they fill one page and put 4 on a second.
    app.m_pMainWnd->m_wndTTYEdit->setPlainText(Lines(70));
    CommandRouter& router = app.m_pMainWnd->Router();

    {
        ModalSeam dialogs{QDialog::Accepted};
        dialogs.m_inspect = [&](QDialog& d) {
            auto* setup = qobject_cast<PrintSetupDialog*>(&d);
            ASSERT_NE(setup, nullptr);
            EXPECT_FALSE(setup->m_lblNoPrinter->isVisibleTo(setup));
            ASSERT_EQ(setup->m_cmbPrinter->count(), 2);
            EXPECT_EQ(setup->PrinterName(), QStringLiteral("Office Laser"));
            EXPECT_EQ(setup->PageSize().id(), QPageSize::A4);
            ASSERT_TRUE(setup->SelectPrinter(QStringLiteral("Back Room")));
            ASSERT_TRUE(setup->SelectPaper(QPageSize::Legal));
            // These three choices take effect when the dialog is accepted.
            setup->SelectOrientation(QPageLayout::Landscape);
        };
        router.Execute(ID_FILE_PRINT_SETUP);
    }
    // Nothing printed by the set-up itself.
    EXPECT_TRUE(printing.m_pages.empty());
    router.Execute(ID_FILE_PRINT_DIRECT);
    EXPECT_TRUE(boxes.m_calls.empty());
    // The job goes to the chosen printer, turned to Landscape.
    EXPECT_EQ(printing.m_strJobPrinter, QStringLiteral("Back Room"));
    EXPECT_EQ(printing.Printer().pageLayout().orientation(), QPageLayout::Landscape);
    ASSERT_EQ(printing.m_pages.size(), 2u);   // 66 lines a Legal page
    EXPECT_EQ(printing.LinesOfPage(1).size(), 66u);

    // The next set-up opens on what was chosen; Cancel keeps it.
    ModalSeam dialogs{QDialog::Rejected};
    dialogs.m_inspect = [&](QDialog& d) {
        auto* setup = qobject_cast<PrintSetupDialog*>(&d);
        ASSERT_NE(setup, nullptr);
        EXPECT_EQ(setup->PrinterName(), QStringLiteral("Back Room"));
        EXPECT_EQ(setup->PageSize().id(), QPageSize::Legal);
        EXPECT_EQ(setup->Orientation(), QPageLayout::Landscape);
        setup->SelectPrinter(QStringLiteral("Office Laser"));
    };
    router.Execute(ID_FILE_PRINT_SETUP);
    // The printer chosen inside the cancelled dialog is dropped.
    EXPECT_EQ(printing.m_strPrinterName, QStringLiteral("Back Room"));
}

// name labels the case; args follow the program name; printTo is the printer name expected in
// m_strPrintTo, empty for /p.
struct PrintSwitchCase {
    const char* name;
    QStringList args;
    const char* printTo;
};

// Names a failing case by its name instead of a byte dump.
void PrintTo(const PrintSwitchCase& c, std::ostream* os) { *os << c.name; }

class PrintSwitches : public ::testing::TestWithParam<PrintSwitchCase> {};

TEST_P(PrintSwitches, PrintTheConsoleAndEndWithoutShowing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file lives in the temporary directory and is removed with it at the end of the test.
    const QString file = dir.filePath(QStringLiteral("prog.znt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, '\x01'));
    f.close();

    PrintingSeam printing;
    printing.Printer().setPageSize(QPageSize(QPageSize::A4));
    MessageBoxSeam boxes;
    // Records the title of any dialog; the test expects none.
    ModalSeam dialogs;
    CZintalApp app;
    QStringList args{QStringLiteral("zintal")};
    for (const QString& a : GetParam().args)
        args << (a == QLatin1String("FILE") ? file : a);
    // A print switch makes start-up return false with exit code 0, having printed without showing
    // the window.
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_EQ(app.m_nExitCode, 0);
    EXPECT_FALSE(app.m_pMainWnd->isVisible());
    EXPECT_TRUE(dialogs.m_titles.empty());
    EXPECT_TRUE(boxes.m_calls.empty());
    ASSERT_EQ(printing.m_pages.size(), 1u);
    ASSERT_EQ(printing.m_lines.size(), 1u);
    EXPECT_EQ(printing.m_lines[0].text, QStringLiteral("0000  "));   // the console of a plain start
    EXPECT_EQ(printing.m_strPrintTo, QString::fromLatin1(GetParam().printTo));
}

// The third case puts the file before /pt, so the order of switch and file must not matter. The
// lambda names each case by its name field.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, PrintSwitches,
    ::testing::Values(PrintSwitchCase{"p", {"/p", "FILE"}, ""},
                      PrintSwitchCase{"pt", {"/pt", "FILE", "Office Laser", "driver", "port"}, "Office Laser"},
                      PrintSwitchCase{"file_then_pt", {"FILE", "/pt", "Office Laser", "driver", "port"},
                                      "Office Laser"}),
    [](const ::testing::TestParamInfo<PrintSwitchCase>& info) { return std::string(info.param.name); });
