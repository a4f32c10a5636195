#include "app/CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QWindow>
#include <vector>

#include "app/CZintalDoc.h"
#include "app/CommandRouter.h"
#include "app/LockKeyIndicators.h"
#include "app/MenuTable.h"
#include "app/ToolBarImages.h"
#include "devices/CDialogHTP.h"
#include "devices/CDialogPTR.h"
#include "devices/CDialogTape.h"
#include "devices/CTTYEdit.h"
#include "machine/MachineState.h"
#include "panel/CZintalView.h"
#include "platform/MessageBox.h"
#include "platform/Themes.h"
#include "res/resource.h"

namespace {

const char* const kStopBeforeClose = "STOP Zintal before close. ";
const char* const kIdleMessage = "Ready";
constexpr int kThemeButtonSize = 24;

// The theme a command of the theme list switches to, or -1.
int ThemeOf(UINT id)
{
    return id >= ID_THEME_FIRST && id < ID_THEME_FIRST + static_cast<UINT>(Themes::Count())
               ? static_cast<int>(id - ID_THEME_FIRST)
               : -1;
}

// The View menu's commands that show and hide a bar.
bool IsBarCommand(UINT id)
{
    switch (id) {
    case ID_VIEW_MENUBAR:
    case ID_VIEW_TTY:
    case ID_VIEW_MTR:
    case ID_VIEW_PTR:
    case ID_VIEW_HTP:
    case ID_VIEW_UI_THEME:
    case ID_VIEW_MACHINE_TOOLBAR:
    case AFX_IDW_TOOLBAR:
    case AFX_IDW_STATUS_BAR:
        return true;
    default:
        return false;
    }
}

QString BarCaption(const char* text)
{
    QString caption = QString::fromLatin1(text);
    caption.remove(QLatin1Char('&'));
    return caption;
}

} // namespace

CMainFrame::CMainFrame(QWidget* parent) : DevicesAndMainWindow(parent)
{
    setObjectName(QStringLiteral("MainFrame"));
    resize(kInitialWidth, kInitialHeight);
    setWindowIcon(ApplicationIcon());
    SetDocumentTitle(CZintalDoc::kUntitled);

    m_pRouter = new CommandRouter(this);
    m_wndTTYEdit = new CTTYEdit;
    m_pView = new CZintalView(DeviceSet{&m_reader, &m_punch, &m_ttyTape, m_wndTTYEdit}, this);
    m_pView->setObjectName(QStringLiteral("ZintalView"));
    setCentralWidget(m_pView);
    m_wndTTYEdit->SetTeletypeTape(&m_ttyTape);
    m_wndTTYEdit->SetKeyTarget([view = m_pView](BYTE ch) { view->OnTtyKey(ch); });
    SetApplication(nullptr);

    CreateMenuBar();
    CreateToolBars();
    CreateStatusBar();
    CreateDockingBars();
    CreateAccelerators();
    // Installed after the menu bar's own filter on this window, so that it
    // is asked first.
    menuBar()->installEventFilter(this);
    installEventFilter(this);

    // The menu bar takes the keyboard while a menu is worked from the keys;
    // the bar the focus came from stays the active one meanwhile.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window()->windowType() != Qt::Popup && now != menuWidget())
            m_pLastFocus = now;
    });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { m_bClipboardChecked = false; });
    UpdateCommandUI();
}

CMainFrame::~CMainFrame()
{
    // QWidget deletes the children after this frame's own members are gone:
    // hear no more of focus and clipboard changes, keys or commands while it
    // does.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
    m_wndTTYEdit->SetKeyTarget(nullptr);
    m_pRouter->SetChain({});
}

bool CMainFrame::event(QEvent* e)
{
    // The prompts go to the message pane, not to the status bar's own
    // message, for which an empty prompt would mean none.
    if (e->type() == QEvent::StatusTip) {
        const QString prompt = static_cast<QStatusTipEvent*>(e)->tip();
        if (prompt.isEmpty())
            ShowHighlightedPrompt();
        else
            ShowPrompt(prompt);
        return true;
    }
    const bool result = QMainWindow::event(e);
    switch (e->type()) {
    case QEvent::Show:
        // The window manager frames the window some time after it maps;
        // a frame reported later than kFrameFitWindowMs is left alone.
        if (!m_bFrameSizeFitted && !m_tFirstShown.isValid())
            m_tFirstShown.start();
        FitFrameSize();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Expose:
    case QEvent::WindowActivate:
        FitFrameSize();
        break;
    default:
        break;
    }
    return result;
}

void CMainFrame::FitFrameSize()
{
    // The start size is the whole window's, its frame included, as far as
    // the window manager tells the frame.
    if (m_bFrameSizeFitted || !m_tFirstShown.isValid() || m_tFirstShown.hasExpired(kFrameFitWindowMs) ||
        !windowHandle())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull())
        return;
    m_bFrameSizeFitted = true;
    resize(kInitialWidth - frame.left() - frame.right(), kInitialHeight - frame.top() - frame.bottom());
}

void CMainFrame::SetApplication(CmdTarget* app)
{
    m_pApp = app;
    m_pRouter->SetChain({m_pView, this, m_pApp});
}

void CMainFrame::SetDocumentTitle(const QString& title)
{
    setWindowTitle(title + QStringLiteral(" - ") + QLatin1String(kAppTitle));
}

void CMainFrame::UpdateCommandUI() { m_pRouter->UpdateAll(); }

void CMainFrame::CreateMenuBar()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    std::vector<QMenu*> open;
    for (const MenuEntry& e : MainMenu()) {
        switch (e.kind) {
        case MenuKind::Popup: {
            const QString title = QString::fromLatin1(e.text);
            QMenu* menu = open.empty() ? bar->addMenu(title) : open.back()->addMenu(title);
            menu->setObjectName(BarCaption(e.text));
            // Menus open at once, cast no shadow and show no tips.
            menu->setWindowFlag(Qt::NoDropShadowWindowHint);
            menu->setToolTipsVisible(false);
            m_pRouter->Watch(menu);
            menu->installEventFilter(this);
            open.push_back(menu);
            break;
        }
        case MenuKind::EndPopup:
            open.pop_back();
            break;
        case MenuKind::Separator:
            open.back()->addSeparator();
            break;
        case MenuKind::Item:
            if (e.id == ID_THEME_LIST_PLACEHOLDER) {
                // The theme list takes the placeholder's place.
                for (int i = 0; i < Themes::Count(); ++i)
                    open.back()->addAction(m_pRouter->Action(ID_THEME_FIRST + i));
                break;
            }
            QAction* action = m_pRouter->Action(e.id);
            action->setText(QString::fromLatin1(e.text));
            if (e.grayed)
                m_pRouter->SetGrayed(e.id);
            open.back()->addAction(action);
            break;
        }
    }
}

QToolBar* CMainFrame::MakeToolBar(const QString& title, const char* name, std::span<const UINT> buttons)
{
    auto* bar = new QToolBar(title, this);
    bar->setObjectName(QLatin1String(name));
    bar->setIconSize(QSize(kButtonImageWidth, kButtonImageHeight));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (UINT id : buttons) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = m_pRouter->Action(id);
        action->setIcon(ToolBarIcon(id));
        bar->addAction(action);
    }
    return bar;
}

void CMainFrame::CreateToolBars()
{
    m_wndToolBar = MakeToolBar(QStringLiteral("Toolbar"), "Toolbar", MainToolBar());
    m_wndMachineToolBar = MakeToolBar(QStringLiteral("Zintal Bar"), "ZintalBar", MachineToolBar());
    // Consecutive bars share a row: the machine bar stands right of the main one.
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
    addToolBar(Qt::TopToolBarArea, m_wndMachineToolBar);

    m_wndThemeSwitcher = new QToolBar(QStringLiteral("UI theme"), this);
    m_wndThemeSwitcher->setObjectName(QStringLiteral("UITheme"));
    m_wndThemeSwitcher->setIconSize(QSize(kThemeButtonSize, kThemeButtonSize));
    for (int i = 0; i < Themes::Count(); ++i) {
        QAction* action = m_pRouter->Action(ID_THEME_FIRST + i);
        const QString name = QString::fromLatin1(Themes::All()[static_cast<size_t>(i)].name);
        action->setText(name);
        action->setToolTip(name);
        action->setStatusTip(QStringLiteral("Switch to the %1 theme").arg(name));
        action->setIcon(Themes::SwatchOf(i, kThemeButtonSize));
        action->setCheckable(true);
        action->setIconVisibleInMenu(false);  // the menu shows a check mark instead
        m_wndThemeSwitcher->addAction(action);
    }
    addToolBar(Qt::RightToolBarArea, m_wndThemeSwitcher);
    m_wndThemeSwitcher->hide();
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    // The message pane: "Ready" unless a highlighted item shows its prompt.
    m_pMessagePane = new QLabel(QString::fromLatin1(kIdleMessage), bar);
    m_pMessagePane->setObjectName(QStringLiteral("MessagePane"));
    bar->addWidget(m_pMessagePane, 1);
    new LockKeyIndicators(bar);   // the status bar owns it
}

QDockWidget* CMainFrame::MakeDockBar(const QString& title, QWidget* content)
{
    auto* bar = new QDockWidget(title, this);
    bar->setObjectName(title);
    bar->setAllowedAreas(Qt::AllDockWidgetAreas);
    bar->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                     QDockWidget::DockWidgetFloatable);
    bar->setWidget(content);
    return bar;
}

void CMainFrame::CreateDockingBars()
{
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);
    // The bottom bar runs the frame's whole width, under the side bars.
    setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::BottomDockWidgetArea);
    setCorner(Qt::TopLeftCorner, Qt::TopDockWidgetArea);
    setCorner(Qt::TopRightCorner, Qt::TopDockWidgetArea);

    m_wndTTYBar = MakeDockBar(QStringLiteral("TTY"), m_wndTTYEdit);
    m_dlgTape = new CDialogTape(m_ttyTape);
    m_dlgPTR = new CDialogPTR(m_reader);
    m_dlgHTP = new CDialogHTP(m_punch);
    m_wndMTRBar = MakeDockBar(QStringLiteral("MTR"), m_dlgTape);
    m_wndPTRBar = MakeDockBar(QStringLiteral("PTR"), m_dlgPTR);
    m_wndHTPBar = MakeDockBar(QStringLiteral("HTP"), m_dlgHTP);

    addDockWidget(Qt::BottomDockWidgetArea, m_wndTTYBar);
    addDockWidget(Qt::LeftDockWidgetArea, m_wndMTRBar);
    addDockWidget(Qt::RightDockWidgetArea, m_wndPTRBar);
    tabifyDockWidget(m_wndPTRBar, m_wndHTPBar);
    m_wndPTRBar->raise();

    resizeDocks({m_wndTTYBar}, {kDockDepth}, Qt::Vertical);
    resizeDocks({m_wndMTRBar, m_wndPTRBar}, {kDockDepth, kDockDepth}, Qt::Horizontal);
}

void CMainFrame::CreateAccelerators()
{
    // Separate from the actions so that they can be refused while the
    // machine runs: its loop dispatches events, and a key there must not
    // become a command.
    for (const Accelerator& a : Accelerators()) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(a.keys)), this);
        shortcut->setContext(Qt::WindowShortcut);
        const UINT id = a.id;
        connect(shortcut, &QShortcut::activated, this, [this, id] { OnAccelerator(id); });
    }
}

void CMainFrame::OnAccelerator(UINT id)
{
    if (g_machine.RUN)
        return;
    m_pRouter->Execute(id);
}

void CMainFrame::ShowPrompt(const QString& text)
{
    if (m_pMessagePane->text() != text)
        m_pMessagePane->setText(text);
}

const QAction* CMainFrame::HighlightedItem() const
{
    // The innermost open menu first; a submenu with nothing highlighted
    // leaves its own item highlighted in the menu it opened from.
    for (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu;
         menu = qobject_cast<QMenu*>(menu->parentWidget())) {
        const QAction* action = menu->activeAction();
        if (!action && menu == m_pPointerMenu)
            action = m_pDisabledUnderPointer;
        if (action && !action->isSeparator())
            return action;
    }
    return nullptr;
}

void CMainFrame::ShowHighlightedPrompt()
{
    const QAction* item = HighlightedItem();
    ShowPrompt(item ? item->statusTip() : QString::fromLatin1(kIdleMessage));
}

void CMainFrame::FollowPointerInMenu(QMenu* menu, QEvent* event)
{
    // The menus highlight only enabled items, and say nothing when the
    // pointer goes onto a disabled one, not even when it jumps there from
    // a highlighted item (they then take that item's prompt away): the
    // disabled item under the pointer is kept here, to count as highlighted.
    QAction* action = nullptr;
    if (event->type() == QEvent::MouseMove)
        action = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    else if (event->type() != QEvent::Leave && event->type() != QEvent::Hide)
        return;
    QAction* disabled = action && !action->isEnabled() ? action : nullptr;
    if (disabled == m_pDisabledUnderPointer && menu == m_pPointerMenu)
        return;
    m_pPointerMenu = menu;
    m_pDisabledUnderPointer = disabled;
    ShowHighlightedPrompt();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
        FollowPointerInMenu(menu, event);
        return QMainWindow::eventFilter(watched, event);
    }
    // While the machine runs the keyboard does not reach the menu bar: its
    // mnemonics (Alt+F) open nothing, and Alt alone does not take the focus
    // away from the console the program may be reading. The mouse still
    // opens the menus.
    if (g_machine.RUN) {
        if (event->type() == QEvent::Shortcut && watched == menuWidget())
            return true;
        if (event->type() == QEvent::ShortcutOverride && watched == this) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Alt || key == Qt::Key_Meta)
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

QDockWidget* CMainFrame::DockBarOf(UINT id) const
{
    switch (id) {
    case ID_VIEW_TTY:
        return m_wndTTYBar;
    case ID_VIEW_MTR:
        return m_wndMTRBar;
    case ID_VIEW_PTR:
        return m_wndPTRBar;
    case ID_VIEW_HTP:
        return m_wndHTPBar;
    default:
        return nullptr;
    }
}

QWidget* CMainFrame::BarOf(UINT id) const
{
    switch (id) {
    case AFX_IDW_TOOLBAR:
        return m_wndToolBar;
    case ID_VIEW_MACHINE_TOOLBAR:
        return m_wndMachineToolBar;
    case ID_VIEW_UI_THEME:
        return m_wndThemeSwitcher;
    case AFX_IDW_STATUS_BAR:
        return statusBar();
    default:
        return DockBarOf(id);
    }
}

bool CMainFrame::IsTTYBarActive() const
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window()->windowType() == Qt::Popup || focus == menuWidget())
        focus = m_pLastFocus ? m_pLastFocus.data() : focusWidget();
    return focus && (focus == m_wndTTYBar || m_wndTTYBar->isAncestorOf(focus));
}

bool CMainFrame::OnCommand(UINT id)
{
    if (const int theme = ThemeOf(id); theme >= 0) {
        Themes::Install(theme);
        return true;
    }
    if (IsBarCommand(id))
        return OnBarCheck(id);
    switch (id) {
    case ID_EDIT_CUT:
        if (IsTTYBarActive())
            m_wndTTYEdit->cut();
        return true;
    case ID_EDIT_COPY:
        if (IsTTYBarActive())
            m_wndTTYEdit->copy();
        return true;
    case ID_EDIT_PASTE:
        if (IsTTYBarActive())
            m_wndTTYEdit->paste();
        return true;
    case ID_EDIT_UNDO:
        if (IsTTYBarActive())
            m_wndTTYEdit->undo();
        return true;
    default:
        return false;
    }
}

bool CMainFrame::OnUpdateCommand(CCmdUI& cmdUI)
{
    const UINT id = cmdUI.m_nID;
    if (const int theme = ThemeOf(id); theme >= 0) {
        cmdUI.Enable(true);
        cmdUI.SetCheck(Themes::Current() == theme ? 1 : 0);
        return true;
    }
    if (IsBarCommand(id)) {
        OnUpdateControlBarMenu(cmdUI);
        return true;
    }
    switch (id) {
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
        OnUpdateEditCutCopy(cmdUI);
        return true;
    case ID_EDIT_PASTE:
        OnUpdateEditPaste(cmdUI);
        return true;
    case ID_EDIT_UNDO:
        OnUpdateEditUndo(cmdUI);
        return true;
    default:
        return false;
    }
}

bool CMainFrame::OnBarCheck(UINT id)
{
    if (QDockWidget* dock = DockBarOf(id)) {
        // A docking bar is never hidden by its command: it is shown, its tab
        // brought to the front, its floating window raised, and it gets the
        // keyboard focus.
        dock->show();
        dock->raise();
        if (dock->isFloating())
            dock->activateWindow();
        QWidget* content = dock->widget();
        if (content) {
            QWidget* target = content;
            if (!(content->focusPolicy() & Qt::TabFocus)) {
                for (QWidget* child : content->findChildren<QWidget*>())
                    if (child->focusPolicy() & Qt::TabFocus && child->isVisibleTo(content)) {
                        target = child;
                        break;
                    }
            }
            target->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    QWidget* bar = BarOf(id);
    if (!bar)
        return false;
    bar->setVisible(bar->isHidden());
    return true;
}

void CMainFrame::OnUpdateControlBarMenu(CCmdUI& cmdUI)
{
    if (cmdUI.m_nID == ID_VIEW_MENUBAR) {
        cmdUI.Enable(false);
        return;
    }
    QWidget* bar = BarOf(cmdUI.m_nID);
    cmdUI.Enable(bar != nullptr);
    // Docking bars carry no check mark; fixed bars show whether they are up.
    if (bar && !DockBarOf(cmdUI.m_nID))
        cmdUI.SetCheck(bar->isHidden() ? 0 : 1);
}

void CMainFrame::OnUpdateEditCutCopy(CCmdUI& cmdUI)
{
    cmdUI.Enable(IsTTYBarActive() && m_wndTTYEdit->textCursor().hasSelection());
}

void CMainFrame::OnUpdateEditPaste(CCmdUI& cmdUI)
{
    if (!IsTTYBarActive()) {
        cmdUI.Enable(false);
        return;
    }
    // Asking the clipboard may mean a round trip to its owner: ask once per
    // change of its contents.
    if (!m_bClipboardChecked) {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        m_bClipboardHasText = data && data->hasText();
        m_bClipboardChecked = true;
    }
    cmdUI.Enable(m_bClipboardHasText);
}

void CMainFrame::OnUpdateEditUndo(CCmdUI& cmdUI)
{
    cmdUI.Enable(IsTTYBarActive() && m_wndTTYEdit->document()->isUndoAvailable());
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (g_machine.RUN) {
        AfxMessageBox(QString::fromLatin1(kStopBeforeClose), MB_OK);
        event->ignore();
        return;
    }
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls()) {
        for (const QUrl& url : event->mimeData()->urls())
            if (!url.isLocalFile())
                return;
        event->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        paths << url.toLocalFile();
    event->acceptProposedAction();
    // The files open once the drop has returned: the program the files came
    // from is not held while a file's message box is up.
    QMetaObject::invokeMethod(
        this,
        [this, paths] {
            for (const QString& path : paths)
                if (m_onOpenDocument)
                    m_onOpenDocument(path);
        },
        Qt::QueuedConnection);
}
