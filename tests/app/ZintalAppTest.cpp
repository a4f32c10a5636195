/*
 * Exercises the application's start-up, command-line parsing, dropped-file opening, About box and
 * exit command. A table of argument lists is run through the static ParseCommandLine on its own.
 * The ZintalApp fixture writes a real document into a temporary folder; each test then runs
 * InitInstance and checks the main window's title and visibility, the machine's memory, and the
 * message boxes that MessageBoxSeam records. Drops go through SendDrop, which only delivers the
 * events, or Drop, which also lets the event loop run, because failures on a dropped file are
 * reported only after the drop handler has returned. g_machine is global state, so TearDown clears
 * its RUN flag after every fixture test.
 */
#include "app/CZintalApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "app/CAboutDlg.h"
#include "app/CMainFrame.h"
#include "app/CommandRouter.h"
#include "machine/MachineState.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "res/resource.h"

namespace {

// One row of the parse table: the arguments after the program name, the command expected, and the
// file name expected, where "" means no document is named.
struct CommandLineCase {
    QStringList args;
    CZintalApp::CommandLine::Command command;
    const char* file;
};

// Found by gtest through argument-dependent lookup, so a failing row is named by its arguments
// rather than printed as raw bytes.
void PrintTo(const CommandLineCase& c, std::ostream* os)
{
    *os << (c.args.isEmpty() ? std::string("no arguments") : c.args.join(QLatin1Char(' ')).toStdString());
}

class CommandLines : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLines, NameTheDocumentAndTheCommand)
{
    const CommandLineCase& c = GetParam();
    // ParseCommandLine takes the whole argument list with the program name first, so "zintal" is
    // prepended to every row.
    const CZintalApp::CommandLine info = CZintalApp::ParseCommandLine(QStringList{QStringLiteral("zintal")} + c.args);
    EXPECT_EQ(info.m_nShellCommand, c.command);
    EXPECT_EQ(info.m_strFileName, QString::fromLatin1(c.file));
}

using Cmd = CZintalApp::CommandLine;
// The rows show the rules: only the first file counts; "/p" and "/pt" print the file after them,
// and the printer, driver and port words after "/pt" change nothing; "/dde" or an unknown switch
// on its own leaves a new document; "-style" is skipped; a switch followed by a file opens that
// file; "/foo.znt", "/tmp/foo" and a lone "/" are taken as paths.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLines,
    ::testing::Values(CommandLineCase{{}, Cmd::FileNew, ""},
                      CommandLineCase{{"/home/op/prog.znt"}, Cmd::FileOpen, "/home/op/prog.znt"},
                      CommandLineCase{{"a.znt", "b.znt"}, Cmd::FileOpen, "a.znt"},
                      CommandLineCase{{"/p", "a.znt"}, Cmd::FilePrint, "a.znt"},
                      CommandLineCase{{"/pt", "a.znt", "printer", "driver", "port"}, Cmd::FilePrint, "a.znt"},
                      CommandLineCase{{"/dde"}, Cmd::FileNew, ""},
                      CommandLineCase{{"-style", "/x/y.znt"}, Cmd::FileOpen, "/x/y.znt"},
                      CommandLineCase{{"/foo"}, Cmd::FileNew, ""},
                      CommandLineCase{{"/Unknown", "a.znt"}, Cmd::FileOpen, "a.znt"},
                      CommandLineCase{{"/foo.znt"}, Cmd::FileOpen, "/foo.znt"},
                      CommandLineCase{{"/tmp/foo"}, Cmd::FileOpen, "/tmp/foo"},
                      CommandLineCase{{"/"}, Cmd::FileOpen, "/"}));

class ZintalApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The temporary folder can fail to be created, and every test here needs it.
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("prog.znt"));
        QFile f(m_file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 8192 bytes of 0x01: were the file ever loaded, memory would hold nonzero words, which
        // AFileOnTheCommandLineOnlyNamesTheWindow checks against.
        f.write(QByteArray(8192, '\x01'));
    }
    // RUN lives in the global machine state, so a test that leaves it set would make a later
    // test's exit command refuse to close.
    void TearDown() override { g_machine.RUN = 0; }

    // With no file, the list holds only the program name, which parses as a plain start.
    QStringList Args(const QString& file = QString()) const
    {
        QStringList args{QStringLiteral("zintal")};
        if (!file.isEmpty())
            args << file;
        return args;
    }

    // The drag enters and the files are dropped; returns when the frame's
    // drop handler has.
    void SendDrop(CMainFrame* frame, const QStringList& paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(600, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(frame, &enter);
        // The frame must accept the drag's entry, or the drop that follows would test nothing;
        // inside this void helper a failed ASSERT only leaves the helper.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(600, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(frame, &drop);
        EXPECT_TRUE(drop.isAccepted());
    }
    // The drop, and what follows it once the event loop has had its turn.
    void Drop(CMainFrame* frame, const QStringList& paths)
    {
        SendDrop(frame, paths);
        // Lets the work the drop handler queued run: opening the files and reporting any that
        // failed.
        QCoreApplication::processEvents();
    }

    QTemporaryDir m_dir;
    QString m_file;
};

TEST_F(ZintalApp, PlainStartShowsAnUntitledFrame)
{
    CZintalApp app;
    ASSERT_TRUE(app.InitInstance(Args()));
    EXPECT_TRUE(app.m_pMainWnd->isVisible());
    EXPECT_EQ(app.m_pMainWnd->windowTitle(), QStringLiteral("Untitled - Zintal"));
    // Drops must be enabled from the start, or no file could be dragged onto the frame.
    EXPECT_TRUE(app.m_pMainWnd->acceptDrops());
}

TEST_F(ZintalApp, AnUnknownSwitchIsIgnored)
{
    MessageBoxSeam boxes;
    CZintalApp app;
    // "/foo" parses as a new document, and the unknown switch brings up no box.
    ASSERT_TRUE(app.InitInstance(QStringList{QStringLiteral("zintal"), QStringLiteral("/foo")}));
    EXPECT_TRUE(app.m_pMainWnd->isVisible());
    EXPECT_EQ(app.m_pMainWnd->windowTitle(), QStringLiteral("Untitled - Zintal"));
    EXPECT_TRUE(boxes.m_calls.empty());
}

TEST_F(ZintalApp, AFileOnTheCommandLineOnlyNamesTheWindow)
{
    CZintalApp app;
    ASSERT_TRUE(app.InitInstance(Args(m_file)));
    EXPECT_EQ(app.m_pMainWnd->windowTitle(), QStringLiteral("prog.znt - Zintal"));
    // Nothing is read from it: memory is that of a plain start.
    EXPECT_EQ(g_machine.awMemory[0], 0);
    // First and last words sampled: both still 0 shows the 0x01 bytes were never read.
    EXPECT_EQ(g_machine.awMemory[4095], 0);
}

struct BadFileCase {
    const char* name;
    enum Kind { None, Folder, Pipe, DeviceLink } kind;
    const char* message;
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class ZintalAppBadFiles : public ZintalApp, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(ZintalAppBadFiles, EndTheStartBeforeTheWindowShows)
{
    // Each kind puts a different thing at this path; None creates nothing, so the name is missing.
    const QString path = m_dir.filePath(QString::fromLatin1(GetParam().name));
    switch (GetParam().kind) {
    case BadFileCase::None:
        break;
    case BadFileCase::Folder:
        ASSERT_TRUE(QDir().mkpath(path));
        break;
    case BadFileCase::Pipe:
        // A named pipe with no writer; opening it for reading in blocking mode would wait forever.
        ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0666), 0);
        break;
    case BadFileCase::DeviceLink:
        // A symbolic link to a device, which exists but is no regular file.
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path));
        break;
    }
    MessageBoxSeam boxes;
    CZintalApp app;
    EXPECT_FALSE(app.InitInstance(Args(path)));
    // A failed start sets a nonzero exit code; the window is either never made or never shown.
    EXPECT_NE(app.m_nExitCode, 0);
    EXPECT_FALSE(app.m_pMainWnd && app.m_pMainWnd->isVisible());
    ASSERT_EQ(boxes.m_calls.size(), 1u);
    EXPECT_EQ(boxes.m_calls[0].text, QDir::toNativeSeparators(path) + QString::fromLatin1(GetParam().message));
    // Only the button group is compared, so any icon bits in nType are ignored.
    EXPECT_EQ(boxes.m_calls[0].nType & MB_TYPEMASK, MB_OK);
}

INSTANTIATE_TEST_SUITE_P(Files, ZintalAppBadFiles,
                         ::testing::Values(BadFileCase{"missing.znt", BadFileCase::None, " was not found."},
                                           BadFileCase{"folder", BadFileCase::Folder, " cannot be opened."},
                                           BadFileCase{"x.ptp", BadFileCase::Pipe, " cannot be opened."},
                                           BadFileCase{"null.ptp", BadFileCase::DeviceLink,
                                                       " cannot be opened."}));

// A named pipe with no writer, named on the command line or dropped, is
// refused at once; were it opened blocking, the alarm would end the test.
TEST_F(ZintalApp, ANamedPipeIsRefusedWithoutWaiting)
{
    const QString pipe = m_dir.filePath(QStringLiteral("x.ptp"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
    // If the start blocked on the pipe, SIGALRM's default action would end the whole test program
    // after 20 seconds; alarm(0) below cancels it.
    alarm(20);
    {
        MessageBoxSeam boxes;
        CZintalApp app;
        EXPECT_FALSE(app.InitInstance(Args(pipe)));
        EXPECT_NE(app.m_nExitCode, 0);
        ASSERT_EQ(boxes.m_calls.size(), 1u);
        EXPECT_EQ(boxes.m_calls[0].text, QDir::toNativeSeparators(pipe) + QStringLiteral(" cannot be opened."));
    }
    {
        CZintalApp app;
        ASSERT_TRUE(app.InitInstance(Args(m_file)));
        MessageBoxSeam boxes;
        // Dropped on a frame that already has prog.znt open, so the unchanged title shows the
        // refusal kept the old document.
        Drop(app.m_pMainWnd.get(), {pipe});
        ASSERT_EQ(boxes.m_calls.size(), 1u);
        EXPECT_EQ(boxes.m_calls[0].text, QDir::toNativeSeparators(pipe) + QStringLiteral(" cannot be opened."));
        EXPECT_EQ(app.m_pMainWnd->windowTitle(), QStringLiteral("prog.znt - Zintal"));
    }
    alarm(0);
}

TEST_F(ZintalApp, DroppedFilesOpenOneAfterTheOther)
{
    const QString second = m_dir.filePath(QStringLiteral("second.ptp"));
    QFile f(second);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    CZintalApp app;
    ASSERT_TRUE(app.InitInstance(Args()));
    // Both files open in turn, and the last one's name ends up in the title.
    Drop(app.m_pMainWnd.get(), {m_file, second});
    EXPECT_EQ(app.m_pMainWnd->windowTitle(), QStringLiteral("second.ptp - Zintal"));

    // A file that cannot be opened is reported and changes nothing.
    MessageBoxSeam boxes;
    Drop(app.m_pMainWnd.get(), {m_dir.filePath(QStringLiteral("gone.znt"))});
    EXPECT_EQ(boxes.m_calls.size(), 1u);
    EXPECT_EQ(app.m_pMainWnd->windowTitle(), QStringLiteral("second.ptp - Zintal"));
    // The document's own title stays too, not just the window's caption.
    EXPECT_EQ(app.m_document.GetTitle(), QStringLiteral("second.ptp"));
}

// The drag's source waits for the drop to return: a file that cannot be
// opened is reported after that, not while the drop is being handled.
TEST_F(ZintalApp, ADroppedFileThatCannotBeOpenedIsReportedAfterTheDrop)
{
    CZintalApp app;
    ASSERT_TRUE(app.InitInstance(Args(m_file)));
    const QString gone = m_dir.filePath(QStringLiteral("gone.znt"));
    MessageBoxSeam boxes;
    SendDrop(app.m_pMainWnd.get(), {gone});
    // No box yet: the report is held back until the event loop runs.
    EXPECT_TRUE(boxes.m_calls.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.m_calls.size(), 1u);
    EXPECT_EQ(boxes.m_calls[0].text, QDir::toNativeSeparators(gone) + QStringLiteral(" was not found."));
    EXPECT_EQ(app.m_pMainWnd->windowTitle(), QStringLiteral("prog.znt - Zintal"));
}

TEST_F(ZintalApp, AboutBoxShowsIconVersionAndOK)
{
    CZintalApp app;
    ASSERT_TRUE(app.InitInstance(Args()));
    ModalSeam seam;
    bool inspected = false;
    // Runs on the dialog while it is modal; the dynamic_cast throws std::bad_cast if the dialog is
    // not the About box.
    seam.m_inspect = [&](QDialog& d) {
        auto& about = dynamic_cast<CAboutDlg&>(d);
        EXPECT_EQ(about.m_pVersion->text(), QStringLiteral("Zintal Version 0.01a"));
        EXPECT_FALSE(about.m_pIcon->pixmap().isNull());
        EXPECT_TRUE(about.m_btnOK->isDefault());
        EXPECT_EQ(about.m_btnOK->text(), QStringLiteral("OK"));
        EXPECT_FALSE(about.isSizeGripEnabled());
        // Equal minimum and maximum sizes mean the box cannot be resized.
        EXPECT_EQ(about.minimumSize(), about.maximumSize());
        inspected = true;
    };
    // Execute returns whether the command was handled.
    EXPECT_TRUE(app.m_pMainWnd->Router().Execute(ID_APP_ABOUT));
    EXPECT_TRUE(inspected);
    // Exactly one modal dialog was run, with this caption.
    EXPECT_EQ(seam.m_titles, std::vector<QString>{QStringLiteral("About Zintal")});
}

// The flags the platform's window gets: a modal frame whose caption holds
// the system menu and the close button alone, the platform adding none of
// its own buttons.
TEST(AboutBox, CaptionHasTheCloseButtonAlone)
{
    CAboutDlg about;
    // Forces the native window to be created, so windowHandle() is non-null and its flags are the
    // ones the platform got.
    about.winId();
    ASSERT_NE(about.windowHandle(), nullptr);
    const Qt::WindowFlags flags = about.windowHandle()->flags();
    // The mask keeps only the window type, apart from the hint bits tested below.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    for (Qt::WindowType hint : {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint})
        EXPECT_TRUE(flags.testFlag(hint)) << std::hex << hint;
    for (Qt::WindowType hint : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                Qt::WindowContextHelpButtonHint, Qt::WindowFullscreenButtonHint})
        EXPECT_FALSE(flags.testFlag(hint)) << std::hex << hint;
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
    EXPECT_TRUE(about.isModal());
}

// The version text stands where a static text puts its line: from the top
// of its box, however much taller the box is.
TEST(AboutBox, VersionTextStandsAtTheTopOfItsBox)
{
    CAboutDlg about;
    const QLabel* label = about.m_pVersion;
    const QRect box = label->geometry();
    const QImage image = about.grab().toImage();
    // The top-right corner of the label's box is taken as background, since the text does not
    // reach it.
    const QRgb background = image.pixel(box.right(), box.top());
    int inkTop = -1;
    for (int y = box.top(); y <= box.bottom() && inkTop < 0; ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (qGray(image.pixel(x, y)) < qGray(background) - 64) {
                inkTop = y;
                break;
            }
    ASSERT_GE(inkTop, 0) << "no text drawn";
    const QFontMetrics fm = label->fontMetrics();
    // The baseline lies ascent below the box's top, and the tight box's top (negative) reaches
    // from the baseline up to the tallest glyph; e.g. ascent 13 and tight top -10 put the ink at
    // box.top() + 3.
    const int expected = box.top() + fm.ascent() + fm.tightBoundingRect(label->text()).top();
    // One pixel of slack for antialiased edges.
    EXPECT_NEAR(inkTop, expected, 1) << "the text's top stands " << inkTop - box.top() << " pixels into its box";
}

TEST_F(ZintalApp, RecentFileIsAlwaysDisabled)
{
    CZintalApp app;
    ASSERT_TRUE(app.InitInstance(Args()));
    // Update returns the command's UI state without running it.
    EXPECT_FALSE(app.m_pMainWnd->Router().Update(ID_FILE_MRU_FILE1).m_bEnabled);
}

TEST_F(ZintalApp, ExitClosesUnlessTheMachineRuns)
{
    CZintalApp app;
    ASSERT_TRUE(app.InitInstance(Args()));
    MessageBoxSeam boxes;
    // A running machine makes exit refuse with one message box and leave the frame shown.
    g_machine.RUN = 1;
    app.m_pMainWnd->Router().Execute(ID_APP_EXIT);
    EXPECT_TRUE(app.m_pMainWnd->isVisible());
    EXPECT_EQ(boxes.m_calls.size(), 1u);
    g_machine.RUN = 0;
    app.m_pMainWnd->Router().Execute(ID_APP_EXIT);
    // Once the machine stops, the same command closes the frame.
    EXPECT_FALSE(app.m_pMainWnd->isVisible());
}

} // namespace
