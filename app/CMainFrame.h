#pragma once
// The program's one main window. It owns every bar and every device object
// for the whole run: the menu bar, the main tool bar and the machine tool bar
// ("Zintal Bar") side by side, the status bar with its lock panes, the theme
// switcher (hidden at start) and four docking bars: "TTY" across the bottom
// holding the console, "MTR" on the left, "PTR" and "HTP" tabbed on the
// right. The panel view fills the middle.
//
// It routes the commands of the View and Edit menus, applies the
// accelerators and the menu bar's keyboard access only while the machine is
// stopped, and refuses to close while the machine runs.
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <span>

#include "devices/TapeDevice.h"
#include "platform/CmdTarget.h"

class CDialogHTP;
class CDialogPTR;
class CDialogTape;
class CTTYEdit;
class CZintalView;
class CommandRouter;
class QDockWidget;
class QLabel;
class QMenu;
class QShortcut;
class QToolBar;

// The device models the machine reaches through the view and the panels.
struct FrameDevices {
    TapeReader m_reader;
    TapePunch m_punch;
    TeletypeTape m_ttyTape;
};

// The models as the base before the window: made before any widget and
// gone only after QMainWindow has deleted every child, so no widget ever
// points at a model already destroyed, whatever is added later. (The frame
// itself must name its QObject base first, hence this step between.)
class DevicesAndMainWindow : public FrameDevices, public QMainWindow {
protected:
    using QMainWindow::QMainWindow;
};

class CMainFrame : public DevicesAndMainWindow, public CmdTarget {
    Q_OBJECT
public:
    // The start size of the whole window, frame included.
    static constexpr int kInitialWidth = 1260;
    static constexpr int kInitialHeight = 760;
    // Depth of each docking bar across its side at start.
    static constexpr int kDockDepth = 200;

    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    CZintalView* m_pView = nullptr;
    CTTYEdit* m_wndTTYEdit = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    QToolBar* m_wndMachineToolBar = nullptr;
    QToolBar* m_wndThemeSwitcher = nullptr;
    QDockWidget* m_wndTTYBar = nullptr;
    QDockWidget* m_wndMTRBar = nullptr;
    QDockWidget* m_wndPTRBar = nullptr;
    QDockWidget* m_wndHTPBar = nullptr;
    // The tape panels over the device models, one in each of their bars.
    CDialogTape* m_dlgTape = nullptr;
    CDialogPTR* m_dlgPTR = nullptr;
    CDialogHTP* m_dlgHTP = nullptr;
    QLabel* m_pMessagePane = nullptr;

    // The last target of command routing, after the view and the frame.
    void SetApplication(CmdTarget* app);
    // The caption: the document's title, " - ", "Zintal".
    void SetDocumentTitle(const QString& title);
    // Where dropped files go, one at a time, after the drop has returned.
    std::function<void(const QString&)> m_onOpenDocument;

    CommandRouter& Router() { return *m_pRouter; }
    // Runs every command's update now, as idle time does.
    void UpdateCommandUI();
    // Acts on an accelerator's command: nothing while the machine runs.
    void OnAccelerator(UINT id);
    // The docking bar of a View command, or nullptr.
    QDockWidget* DockBarOf(UINT id) const;
    // True while the keyboard focus is in the TTY bar or the console.
    bool IsTTYBarActive() const;

    // CmdTarget
    bool OnCommand(UINT id) override;
    bool OnUpdateCommand(CCmdUI& cmdUI) override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateMenuBar();
    void CreateToolBars();
    void CreateStatusBar();
    void CreateDockingBars();
    void CreateAccelerators();
    QToolBar* MakeToolBar(const QString& title, const char* name, std::span<const UINT> buttons);
    QDockWidget* MakeDockBar(const QString& title, QWidget* content);
    QWidget* BarOf(UINT id) const;
    // The message pane shows the prompt of the highlighted menu item (blank
    // for an item that has none) or of the tool bar button under the
    // pointer, and "Ready" otherwise.
    void ShowPrompt(const QString& text);
    void ShowHighlightedPrompt();
    const QAction* HighlightedItem() const;
    void FollowPointerInMenu(QMenu* menu, QEvent* event);
    // Once the window manager has framed the window, sizes it so that the
    // frame is the start size.
    void FitFrameSize();
    static constexpr int kFrameFitWindowMs = 2000;

    bool OnBarCheck(UINT id);
    void OnUpdateControlBarMenu(CCmdUI& cmdUI);
    void OnUpdateEditCutCopy(CCmdUI& cmdUI);
    void OnUpdateEditPaste(CCmdUI& cmdUI);
    void OnUpdateEditUndo(CCmdUI& cmdUI);

    CommandRouter* m_pRouter = nullptr;
    CmdTarget* m_pApp = nullptr;
    QPointer<QWidget> m_pLastFocus;
    // The disabled menu item under the pointer, and its menu.
    QPointer<QMenu> m_pPointerMenu;
    QPointer<QAction> m_pDisabledUnderPointer;
    QElapsedTimer m_tFirstShown;   // a clock, not a timer: nothing fires
    bool m_bFrameSizeFitted = false;
    bool m_bClipboardChecked = false;
    bool m_bClipboardHasText = false;
};
