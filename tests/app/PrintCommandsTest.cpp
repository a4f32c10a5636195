// The application's side of printing: Print Setup keeps the paper the next
// job reads, and the command line's print switches print the console and end
// the program without showing it.
#include "app/CZintalApp.h"

#include <QFile>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/CMainFrame.h"
#include "app/CommandRouter.h"
#include "devices/CTTYEdit.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "platform/Printing.h"
#include "res/resource.h"

namespace {

const QString kSizeMessage = QStringLiteral("Zintal can not print with specified size !");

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
    ASSERT_TRUE(app.InitInstance(QStringList{QStringLiteral("zintal")}));
    app.m_pMainWnd->m_wndTTYEdit->setPlainText(Lines(60));
    CommandRouter& router = app.m_pMainWnd->Router();

    // Cancel chooses nothing: the job still has no paper of its own.
    {
        ModalSeam dialogs{QDialog::Rejected};
        EXPECT_TRUE(router.Execute(ID_FILE_PRINT_SETUP));
        EXPECT_EQ(dialogs.m_titles, std::vector<QString>{QStringLiteral("Print Setup")});
    }
    router.Execute(ID_FILE_PRINT_DIRECT);
    ASSERT_EQ(boxes.m_calls.size(), 1u);
    EXPECT_EQ(boxes.m_calls[0].text, kSizeMessage);
    EXPECT_EQ(printing.m_pages.size(), 7u);   // 10 lines a page on the 100 mm square

    {
        ModalSeam dialogs{QDialog::Accepted};
        dialogs.m_inspect = [&](QDialog& d) {
            auto* setup = qobject_cast<QPageSetupDialog*>(&d);
            ASSERT_NE(setup, nullptr);
            EXPECT_EQ(setup->printer(), &printing.Printer());
            printing.Printer().setPageSize(QPageSize(QPageSize::Letter));   // the user's choice
        };
        router.Execute(ID_FILE_PRINT_SETUP);
    }
    printing.m_pages.clear();
    printing.m_lines.clear();
    router.Execute(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(boxes.m_calls.size(), 1u);
    ASSERT_EQ(printing.m_pages.size(), 2u);
    EXPECT_EQ(printing.LinesOfPage(1).size(), 49u);
}

struct PrintSwitchCase {
    const char* name;
    QStringList args;
    const char* printTo;
};

class PrintSwitches : public ::testing::TestWithParam<PrintSwitchCase> {};

TEST_P(PrintSwitches, PrintTheConsoleAndEndWithoutShowing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("prog.znt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, '\x01'));
    f.close();

    PrintingSeam printing;
    printing.Printer().setPageSize(QPageSize(QPageSize::A4));
    MessageBoxSeam boxes;
    ModalSeam dialogs;
    CZintalApp app;
    QStringList args{QStringLiteral("zintal")};
    for (const QString& a : GetParam().args)
        args << (a == QLatin1String("FILE") ? file : a);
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

INSTANTIATE_TEST_SUITE_P(
    CommandLine, PrintSwitches,
    ::testing::Values(PrintSwitchCase{"p", {"/p", "FILE"}, ""},
                      PrintSwitchCase{"pt", {"/pt", "FILE", "Office Laser", "driver", "port"}, "Office Laser"},
                      PrintSwitchCase{"file_then_pt", {"FILE", "/pt", "Office Laser", "driver", "port"},
                                      "Office Laser"}),
    [](const ::testing::TestParamInfo<PrintSwitchCase>& info) { return std::string(info.param.name); });
