#pragma once
// The application: starts the program (the theme, the menus' manner, the
// main window with its view, the command line), owns the message-box
// routine every box goes through and the About command, and is the last
// target of command routing. It keeps no settings: nothing is read or
// written between runs.
#include <QStringList>
#include <memory>

#include "app/CZintalDoc.h"
#include "platform/CmdTarget.h"

class CMainFrame;

class CZintalApp : public CmdTarget {
public:
    // What the command line asks for.
    struct CommandLine {
        enum Command { FileNew, FileOpen, FilePrint };
        Command m_nShellCommand = FileNew;
        QString m_strFileName;
        QString m_strPrinterName;   // "/pt": the printer the file goes to
    };

    CZintalApp();
    ~CZintalApp() override;
    CZintalApp(const CZintalApp&) = delete;
    CZintalApp& operator=(const CZintalApp&) = delete;

    // Runs the start-up on the QApplication already made; FALSE ends the
    // program, its cause already reported. arguments[0] is the program.
    BOOL InitInstance(const QStringList& arguments);
    // The exit status when InitInstance returned FALSE.
    int m_nExitCode = 0;

    // The message-box routine: a box titled "Zintal" owned by the active
    // window; the identifier of the button that closed it.
    int DoMessageBox(const QString& prompt, UINT nType, UINT nIDHelp);
    // Shows the About box modally.
    void OnAppAbout();
    // Opens a file as the document: only the title changes. FALSE, after the
    // file-error message, when it cannot be opened.
    BOOL OpenDocumentFile(const QString& path);

    static CommandLine ParseCommandLine(const QStringList& arguments);

    CZintalDoc m_document;
    // The main window, made by InitInstance and owned here alone; declared
    // after the document so that it goes first.
    std::unique_ptr<CMainFrame> m_pMainWnd;

    // CmdTarget
    bool OnCommand(UINT id) override;
    bool OnUpdateCommand(CCmdUI& cmdUI) override;

private:
    void SetupUiKit();
};
