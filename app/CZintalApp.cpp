/*
 * Runs the program's start-up and its application-level commands. InitInstance installs the theme
 * and the message-box handler, checks the resources, then builds the main frame and links it both
 * ways: the frame routes commands here last, and document title changes and dropped files come
 * back here. The command line, read by ParseCommandLine with IsSwitch, chooses one of three
 * starts: a new document, an opened file, or a direct print that ends the run without showing the
 * window. The destructor cuts those links before the frame it owns is destroyed.
 */
#include "app/CZintalApp.h"

#include <QApplication>

#include "app/CAboutDlg.h"
#include "app/CMainFrame.h"
#include "app/CommandRouter.h"
#include "app/ToolBarImages.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "platform/Printing.h"
#include "platform/Resources.h"
#include "platform/Themes.h"
#include "res/resource.h"

namespace {

// Switches of the original command line that name no file. The print
// switches are acted on; the others, and any unknown "/word", are accepted
// and ignored.
bool IsSwitch(const QString& arg, QString* name)
{
    // Any argument starting with a dash counts as a switch, even a lone "-", whose name is then
    // empty.
    if (arg.startsWith(QLatin1Char('-'))) {
        *name = arg.mid(1).toLower();
        return true;
    }
    static const QStringList known = {QStringLiteral("p"),          QStringLiteral("pt"),
                                      QStringLiteral("dde"),        QStringLiteral("automation"),
                                      QStringLiteral("embedding"),  QStringLiteral("unregister"),
                                      QStringLiteral("unregserver"), QStringLiteral("register"),
                                      QStringLiteral("regserver")};
    if (!arg.startsWith(QLatin1Char('/')))
        return false;
    const QString word = arg.mid(1);
    if (known.contains(word.toLower())) {
        *name = word.toLower();
        return true;
    }
    // A slash and a word of letters is a switch this program does not know,
    // ignored as unknown switches are; anything else after a slash is a
    // path.
    if (word.isEmpty())
        return false;
    // Example: "/Quiet" becomes the switch "quiet". "/tmp/a.zt" holds a second slash, which is not
    // a letter, so it is returned as a path. A bare "/" is a path too.
    for (QChar c : word)
        if (!c.isLetter())
            return false;
    *name = word.toLower();
    return true;
}

} // namespace

CZintalApp::CZintalApp() = default;

CZintalApp::~CZintalApp()
{
    // The handler's lambda captures this object, and the frame in m_pMainWnd outlives this body,
    // so both links back to this object are cut first.
    SetMessageBoxHandler(nullptr);
    if (m_pMainWnd)
        m_pMainWnd->SetApplication(nullptr);
}

CZintalApp::CommandLine CZintalApp::ParseCommandLine(const QStringList& arguments)
{
    CommandLine info;
    bool print = false;
    int skip = 0;  // the printer's driver and port after "/pt", not used
    // Index 0, the program itself, is skipped.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        QString name;
        if (skip > 0) {
            --skip;
            continue;
        }
        if (IsSwitch(arg, &name)) {
            if (name == QLatin1String("p") || name == QLatin1String("pt")) {
                print = true;
                if (name == QLatin1String("pt")) {
                    // The file, unless it came first, then the printer.
                    if (info.m_strFileName.isEmpty() && i + 1 < arguments.size())
                        info.m_strFileName = arguments[++i];
                    if (i + 1 < arguments.size())
                        info.m_strPrinterName = arguments[++i];
                    // Example: "/pt a.zt Lab drv port" sets the file to a.zt and the printer to
                    // Lab, then the skip passes over drv and port. Once a file is set, any later
                    // plain arguments are ignored.
                    skip = 2;
                }
            }
            continue;
        }
        if (info.m_strFileName.isEmpty())
            info.m_strFileName = arg;
    }
    // A print switch given with no file name prints nothing, because the shell command keeps its
    // default.
    if (!info.m_strFileName.isEmpty())
        info.m_nShellCommand = print ? CommandLine::FilePrint : CommandLine::FileOpen;
    return info;
}

void CZintalApp::SetupUiKit()
{
    Themes::Install(Themes::kDefaultTheme);
    QApplication::setWindowIcon(ApplicationIcon());
    // Menus open at once, without animation or fading.
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
}

BOOL CZintalApp::InitInstance(const QStringList& arguments)
{
    KeepNoFileDialogState();
    SetupUiKit();
    SetMessageBoxHandler([this](const QString& text, UINT nType, UINT nIDHelp) {
        return DoMessageBox(text, nType, nIDHelp);
    });
    if (!Resources::CheckAll()) {
        m_nExitCode = 1;
        return FALSE;
    }

    m_pMainWnd = std::make_unique<CMainFrame>();
    m_pMainWnd->SetApplication(this);
    // Set before the document is created or opened below, so that its first title already reaches
    // the caption.
    m_document.m_onTitleChanged = [this](const QString& title) { m_pMainWnd->SetDocumentTitle(title); };
    m_pMainWnd->m_onOpenDocument = [this](const QString& path) { OpenDocumentFile(path); };

    const CommandLine cmd = ParseCommandLine(arguments);
    if (cmd.m_nShellCommand == CommandLine::FileNew) {
        m_document.OnNewDocument();
    } else if (!OpenDocumentFile(cmd.m_strFileName)) {
        m_nExitCode = 1;
        return FALSE;
    }
    if (cmd.m_nShellCommand == CommandLine::FilePrint) {
        // Print the console without a dialog, then end without showing.
        Printing::SetPrintToPrinter(cmd.m_strPrinterName);
        m_pMainWnd->Router().Execute(ID_FILE_PRINT_DIRECT);
        Printing::SetPrintToPrinter(QString());
        m_nExitCode = 0;
        return FALSE;
    }

    m_pMainWnd->show();
    m_pMainWnd->setAcceptDrops(true);
    return TRUE;
}

int CZintalApp::DoMessageBox(const QString& prompt, UINT nType, UINT nIDHelp)
{
    return ShowZintalMessageBox(prompt, nType, nIDHelp);
}

void CZintalApp::OnAppAbout()
{
    CAboutDlg dlg(m_pMainWnd.get());
    RunModal(dlg);
}

BOOL CZintalApp::OpenDocumentFile(const QString& path)
{
    QString error;
    if (!m_document.OnOpenDocument(path, &error)) {
        AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The path is recorded only after a successful load.
    m_document.SetPathName(path);
    return TRUE;
}

bool CZintalApp::OnCommand(UINT id)
{
    switch (id) {
    case ID_APP_ABOUT:
        OnAppAbout();
        return true;
    case ID_APP_EXIT:
        // close() goes through CMainFrame::closeEvent, which refuses to close while the machine
        // runs.
        if (m_pMainWnd)
            m_pMainWnd->close();
        return true;
    case ID_FILE_PRINT_SETUP:
        Printing::OnFilePrintSetup(m_pMainWnd.get());
        return true;
    default:
        return false;
    }
}

bool CZintalApp::OnUpdateCommand(CCmdUI& cmdUI)
{
    if (cmdUI.m_nID == ID_FILE_MRU_FILE1) {
        // There is no recent-file list.
        cmdUI.Enable(false);
        return true;
    }
    // No other command's update is handled here.
    return false;
}
