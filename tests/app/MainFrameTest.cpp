/*
 * Tests for the main frame. Each test builds a fresh CMainFrame in the fixture, which also turns
 * sound off and stops the machine in the process-wide g_machine. The tests compare the menus row
 * by row with a table, and check the tool bars, the dock layout, the status panes and the command
 * states the frame's router reports. They also cover how focus decides whether Edit commands reach
 * the console, how keys reach the machine while it runs, the refusal to close, and the order of
 * destruction. g_machine and the installed theme are global, so any test that sets RUN or changes
 * the theme puts it back before it ends.
 */
#include "app/CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include "app/CommandRouter.h"
#include "devices/CTTYEdit.h"
#include "machine/MachineState.h"
#include "panel/CZintalView.h"
#include "platform/MessageBox.h"
#include "platform/Themes.h"
#include "res/resource.h"

namespace {

// Records the commands that reach the end of the chain.
struct RecordingApp : CmdTarget {
    // Commands in the order they arrive; tests compare the whole vector, so one extra or missing
    // command fails them.
    std::vector<UINT> commands;
    // Accepts every id and records it, so a command the frame passes on appears here exactly once.
    bool OnCommand(UINT id) override
    {
        commands.push_back(id);
        return true;
    }
};

// A new frame per test, so check marks, focus and bar visibility never carry over from one test to
// the next.
class MainFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = std::make_unique<CMainFrame>();
        g_machine.bSound = 0;  // no clicks from typed keys
        // Accelerators and menu keys only act while RUN is 0, so every test starts stopped unless
        // it sets RUN itself.
        g_machine.RUN = 0;
    }
    void TearDown() override
    {
        // Cleared before the frame goes, so a test that fails while RUN is 1 cannot hand a running
        // machine to the next test.
        g_machine.RUN = 0;
        m_frame.reset();
    }

    // Key clicks sent to the window handle, and hasFocus checks, need the frame to be the active
    // window first.
    void ShowActive()
    {
        m_frame->show();
        m_frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    }

    // The router owns one QAction per command, and this is the same object the menus and tool bars
    // show.
    QAction* ActionOf(UINT id) { return m_frame->Router().Action(id); }
    // Returns the state the router computes now, by value, so a test can compare it before and
    // after a command.
    CCmdUI State(UINT id) { return m_frame->Router().Update(id); }

    std::unique_ptr<CMainFrame> m_frame;
};

// Each menu item as the program's description lists it: its menu, its text
// with the accelerator after a tab, its command number, and its prompt
// string, whose part before "\n" is the status-bar text and whose part after
// it the tool tip.
struct MenuRow {
    const char* menu;
    const char* item;    // "-" for a separator
    UINT id;             // 0 for a submenu
    const char* prompt;  // nullptr for none
};

// Every top-level menu flattened into one list in menu-bar order, separators included. Rows are
// compared by position, so an item added anywhere shifts every later row. The one row with id 0 is
// the theme submenu at the end of View.
const MenuRow kExpectedMenu[] = {
    {"&File", "&New\tCtrl+N", 57600, "Create a new document\nNew"},
    {"&File", "&Open...\tCtrl+O", 57601, "Open an existing document\nOpen"},
    {"&File", "&Save\tCtrl+S", 57603, "Save the active document\nSave"},
    {"&File", "Save &As...", 57604, "Save the active document with a new name\nSave As"},
    {"&File", "-", 0, nullptr},
    {"&File", "&Print...\tCtrl+P", 57607, "Print the active document\nPrint"},
    {"&File", "Print Pre&view", 57609, "Display full pages\nPrint Preview"},
    {"&File", "P&rint Setup...", 57606, "Change the printer and printing options\nPrint Setup"},
    {"&File", "-", 0, nullptr},
    {"&File", "Recent File", 57616, "Open this document"},
    {"&File", "-", 0, nullptr},
    {"&File", "E&xit", 57665, "Quit the application; prompts to save documents\nExit"},
    {"&Edit", "&Undo\tCtrl+Z", 57643, "Undo the last action\nUndo"},
    {"&Edit", "-", 0, nullptr},
    {"&Edit", "Cu&t\tCtrl+X", 57635, "Cut the selection and put it on the Clipboard\nCut"},
    {"&Edit", "&Copy\tCtrl+C", 57634, "Copy the selection and put it on the Clipboard\nCopy"},
    {"&Edit", "&Paste\tCtrl+V", 57637, "Insert Clipboard contents\nPaste"},
    {"Zintal", "Open Memory Image", 308, "Open Memory Image\nOpen Memory Image"},
    {"Zintal", "Save Memory Image", 309, "Save Memory Image\nSave Memory Image"},
    {"Zintal", "Clear Memory", 312, "Clear Memory\nClear Memory"},
    {"Zintal", "-", 0, nullptr},
    {"Zintal", "Set IPL", 313, "Set IPL\nSet IPL"},
    {"Zintal", "-", 0, nullptr},
    {"Zintal", "Make Loadable Tape", 323, "Make Loadable Tape\nMake Loadable Tape"},
    {"Zintal", "-", 0, nullptr},
    {"Zintal", "Sound", 321, nullptr},
    {"&View", "&Menubar", 1019, "Show / hide the Menubar\nShow / hide the Menubar"},
    {"&View", "&Toolbar", 59392, "Show or hide the toolbar\nToggle ToolBar"},
    {"&View", "Zintal Toolbar", 320, "Show or hide the Zintal toolbar\nToggle Zintal ToolBar"},
    {"&View", "TTY", 1020, "Show / hide the Editor Resizable Bar\nShow / hide the Editor Resizable Bar"},
    {"&View", "MTR", 1017, "Show / hide the MTR\nShow / hide the MTR"},
    {"&View", "PTR", 1021, "Show / hide the PTR\nShow / hide the PTR"},
    {"&View", "HTP", 1023, "Show / hide the HTP\nShow / hide the HTP"},
    {"&View", "&Status Bar", 59393, "Show or hide the status bar\nToggle StatusBar"},
    {"&View", "-", 0, nullptr},
    {"&View", "&UI theme", 303, "heme Switcher toolbar\nToggle UI Theme Switcher ToolBar"},
    {"&View", "UI Theme S&witcher Tool", 0, nullptr},
    {"&Help", "&About Zintal...", 57664, "Display program information, version number and copyright\nAbout"},
};

TEST_F(MainFrame, MenusHoldEveryItemInOrderWithItsPrompt)
{
    std::vector<std::pair<QString, QAction*>> items;
    // Pairs each item with its menu's title, so the check also sees which menu an item sits in.
    for (QAction* top : m_frame->menuBar()->actions())
        for (QAction* item : top->menu()->actions())
            items.emplace_back(top->text(), item);
    // Checked first so the loop below cannot index past either list.
    ASSERT_EQ(items.size(), std::size(kExpectedMenu));
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuRow& row = kExpectedMenu[i];
        const auto& [menu, action] = items[i];
        SCOPED_TRACE(row.item);
        EXPECT_EQ(menu, QString::fromLatin1(row.menu));
        // A separator is matched by kind alone; its text is not compared.
        if (row.item == std::string("-")) {
            EXPECT_TRUE(action->isSeparator());
            continue;
        }
        EXPECT_EQ(action->text(), QString::fromLatin1(row.item));
        // A submenu has no command of its own; the test only checks that a menu hangs from it.
        if (row.id == 0) {
            EXPECT_NE(action->menu(), nullptr);
            continue;
        }
        // The command number rides in the action's data, and the router hands back this very
        // action for it. Enabling or checking through the router therefore shows in the menu.
        EXPECT_EQ(action->data().toUInt(), row.id);
        EXPECT_EQ(action, ActionOf(row.id));
        // "Create a new document\nNew" gives status tip "Create a new document" and tool tip
        // "New". "Open this document" has no "\n", so only the status tip is checked. A null
        // prompt becomes "", so the status tip must be empty.
        const QStringList prompt = QString::fromLatin1(row.prompt ? row.prompt : "").split(QLatin1Char('\n'));
        EXPECT_EQ(action->statusTip(), prompt[0]);
        if (prompt.size() > 1) {
            EXPECT_EQ(action->toolTip(), prompt[1]);
        }
    }
}

TEST_F(MainFrame, ThemeSubmenuListsEveryThemeInPlaceOfItsPlaceholder)
{
    // Menu bar order is File, Edit, Zintal, View, Help, and the themes submenu is the last item in
    // View.
    QMenu* view = m_frame->menuBar()->actions()[3]->menu();
    QMenu* themes = view->actions().last()->menu();
    ASSERT_NE(themes, nullptr);
    ASSERT_EQ(themes->actions().size(), Themes::Count());
    for (int i = 0; i < Themes::Count(); ++i)
        EXPECT_EQ(themes->actions()[i]->text(), QString::fromLatin1(Themes::All()[i].name));

    // Themes are global; installing the default before and after keeps the test from depending on,
    // or leaving behind, another theme.
    Themes::Install(Themes::kDefaultTheme);
    // Triggering the third item makes theme 2 current and moves the check mark onto it, away from
    // item 0.
    themes->actions()[2]->trigger();
    EXPECT_EQ(Themes::Current(), 2);
    EXPECT_TRUE(themes->actions()[2]->isChecked());
    EXPECT_FALSE(themes->actions()[0]->isChecked());
    Themes::Install(Themes::kDefaultTheme);
}

// Returns the ids in bar order, with 0 for each separator; 0 can't clash with a command, since no
// command number in the resource header is 0.
std::vector<UINT> ButtonsOf(QToolBar* bar)
{
    std::vector<UINT> ids;
    for (QAction* a : bar->actions())
        ids.push_back(a->isSeparator() ? 0 : a->data().toUInt());
    return ids;
}

TEST_F(MainFrame, ToolBarsCarryTheirButtonsSideBySide)
{
    EXPECT_EQ(ButtonsOf(m_frame->m_wndToolBar),
              (std::vector<UINT>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0,
                                 ID_FILE_PRINT, ID_APP_ABOUT}));
    EXPECT_EQ(ButtonsOf(m_frame->m_wndMachineToolBar),
              (std::vector<UINT>{ID_OPEN_MEMORY_IMAGE, ID_SAVE_MEMORY_IMAGE, ID_CLEAR_MEMORY, 0, ID_SET_IPL, 0,
                                 ID_MAKE_LOADABLE_TAPE}));
    // Only the main bar is required to have an icon on every button.
    for (QAction* a : m_frame->m_wndToolBar->actions())
        EXPECT_TRUE(a->isSeparator() || !a->icon().isNull());
    EXPECT_EQ(m_frame->m_wndMachineToolBar->windowTitle(), QStringLiteral("Zintal Bar"));

    // Geometry is only laid out once the frame is shown and pending events have been handled.
    m_frame->show();
    QApplication::processEvents();
    const QRect main = m_frame->m_wndToolBar->geometry();
    const QRect machine = m_frame->m_wndMachineToolBar->geometry();
    // Both bars share one row below the menu bar, with the machine bar to the right of the main
    // bar.
    EXPECT_EQ(main.top(), machine.top());
    EXPECT_GT(machine.left(), main.left());
    EXPECT_GT(main.top(), m_frame->menuBar()->geometry().top());
}

TEST_F(MainFrame, StartsWithItsSizeTitleLayoutAndHiddenThemeSwitcher)
{
    EXPECT_EQ(m_frame->size(), QSize(CMainFrame::kInitialWidth, CMainFrame::kInitialHeight));
    EXPECT_EQ(m_frame->windowTitle(), QStringLiteral("Untitled - Zintal"));
    EXPECT_TRUE(m_frame->m_wndThemeSwitcher->isHidden());
    // Hidden at start but already placed in the right area, so showing it puts it there.
    EXPECT_EQ(m_frame->toolBarArea(m_frame->m_wndThemeSwitcher), Qt::RightToolBarArea);
    EXPECT_EQ(m_frame->dockWidgetArea(m_frame->m_wndTTYBar), Qt::BottomDockWidgetArea);
    EXPECT_EQ(m_frame->dockWidgetArea(m_frame->m_wndMTRBar), Qt::LeftDockWidgetArea);
    EXPECT_EQ(m_frame->dockWidgetArea(m_frame->m_wndPTRBar), Qt::RightDockWidgetArea);
    EXPECT_EQ(m_frame->dockWidgetArea(m_frame->m_wndHTPBar), Qt::RightDockWidgetArea);
    // PTR and HTP share the frame's only tabbed group, which FrontTabOf depends on.
    EXPECT_EQ(m_frame->tabifiedDockWidgets(m_frame->m_wndPTRBar), QList<QDockWidget*>{m_frame->m_wndHTPBar});
    EXPECT_EQ(m_frame->m_wndTTYBar->widget(), m_frame->m_wndTTYEdit);
    EXPECT_EQ(m_frame->centralWidget(), m_frame->m_pView);
    // Every docking bar can be dragged and torn off.
    for (QDockWidget* bar : {m_frame->m_wndTTYBar, m_frame->m_wndMTRBar, m_frame->m_wndPTRBar, m_frame->m_wndHTPBar})
        EXPECT_TRUE(bar->features().testFlags(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable));

    m_frame->show();
    QApplication::processEvents();
    // The console bar runs the whole width under the side bars, which are
    // as deep as it is high.
    const QRect tty = m_frame->m_wndTTYBar->geometry();
    EXPECT_EQ(tty.width(), m_frame->width());
    EXPECT_EQ(m_frame->m_wndTTYBar->height(), CMainFrame::kDockDepth);
    EXPECT_EQ(m_frame->m_wndMTRBar->width(), CMainFrame::kDockDepth);
    EXPECT_EQ(m_frame->m_wndPTRBar->width(), CMainFrame::kDockDepth);
    EXPECT_LE(m_frame->m_wndMTRBar->geometry().bottom(), tty.top());
    EXPECT_LE(m_frame->m_wndPTRBar->geometry().bottom(), tty.top());
    // The view sits between the MTR bar on its left and the PTR bar on its right.
    EXPECT_LT(m_frame->m_wndMTRBar->geometry().right(), m_frame->m_pView->geometry().left());
    EXPECT_GT(m_frame->m_wndPTRBar->geometry().left(), m_frame->m_pView->geometry().right());
}

TEST_F(MainFrame, StatusBarShowsReadyAndTheLockPanes)
{
    EXPECT_EQ(m_frame->m_pMessagePane->text(), QStringLiteral("Ready"));
    // Panes are found by object name; the Caps, Num and Scroll panes must all exist.
    auto* caps = m_frame->statusBar()->findChild<QLabel*>(QStringLiteral("CapsPane"));
    ASSERT_NE(caps, nullptr);
    EXPECT_NE(m_frame->statusBar()->findChild<QLabel*>(QStringLiteral("NumPane")), nullptr);
    EXPECT_NE(m_frame->statusBar()->findChild<QLabel*>(QStringLiteral("ScrollPane")), nullptr);
    EXPECT_TRUE(caps->text().isEmpty());

    // Scroll Lock follows the presses of its key.
    ShowActive();
    auto* scroll = m_frame->statusBar()->findChild<QLabel*>(QStringLiteral("ScrollPane"));
    // Sent to the window rather than to one widget. Two presses turn the pane's text on and back
    // to empty.
    QTest::keyClick(m_frame->windowHandle(), Qt::Key_ScrollLock);
    EXPECT_EQ(scroll->text(), QStringLiteral("SCRL"));
    QTest::keyClick(m_frame->windowHandle(), Qt::Key_ScrollLock);
    EXPECT_TRUE(scroll->text().isEmpty());
}

struct BarCase {
    UINT id;
    bool checkedAtStart;
    bool checkable;  // false: a docking bar, which never carries a check mark
};

// Names a failing case by its command number instead of a byte dump.
void PrintTo(const BarCase& c, std::ostream* os) { *os << "command " << c.id; }

class MainFrameBars : public MainFrame, public ::testing::WithParamInterface<BarCase> {};

// Each view command starts enabled, with its bar's starting check, and executing it must report
// success.
TEST_P(MainFrameBars, CommandsShowAndCheckTheirBars)
{
    const BarCase& c = GetParam();
    CCmdUI ui = State(c.id);
    EXPECT_TRUE(ui.m_bEnabled);
    EXPECT_EQ(ui.m_nCheck, c.checkedAtStart ? 1 : 0);
    ASSERT_TRUE(m_frame->Router().Execute(c.id));
    ui = State(c.id);
    // A checkable bar toggles its check; a second Execute restores the starting state.
    if (c.checkable) {
        EXPECT_EQ(ui.m_nCheck, c.checkedAtStart ? 0 : 1);  // toggled
        m_frame->Router().Execute(c.id);
        EXPECT_EQ(State(c.id).m_nCheck, c.checkedAtStart ? 1 : 0);
    } else {
        EXPECT_EQ(ui.m_nCheck, 0);
        // DockBarOf maps the command to its dock widget, which the command must have shown.
        EXPECT_FALSE(m_frame->DockBarOf(c.id)->isHidden());
    }
}

// The main tool bar, the machine tool bar and the status bar start shown and checked, and the
// theme switcher starts hidden. The four docking bars never carry a check mark.
INSTANTIATE_TEST_SUITE_P(ViewMenu, MainFrameBars,
                         ::testing::Values(BarCase{AFX_IDW_TOOLBAR, true, true},
                                           BarCase{ID_VIEW_MACHINE_TOOLBAR, true, true},
                                           BarCase{AFX_IDW_STATUS_BAR, true, true},
                                           BarCase{ID_VIEW_UI_THEME, false, true}, BarCase{ID_VIEW_TTY, false, false},
                                           BarCase{ID_VIEW_MTR, false, false}, BarCase{ID_VIEW_PTR, false, false},
                                           BarCase{ID_VIEW_HTP, false, false}));

TEST_F(MainFrame, MenubarItemIsAlwaysDisabled)
{
    // The router reports the item as disabled. UpdateCommandUI then copies that state onto the
    // QAction, and only after that is the action disabled.
    EXPECT_FALSE(State(ID_VIEW_MENUBAR).m_bEnabled);
    m_frame->UpdateCommandUI();
    EXPECT_FALSE(ActionOf(ID_VIEW_MENUBAR)->isEnabled());
}

// The caption of the front tab of the frame's one tabbed group.
QString FrontTabOf(CMainFrame& frame)
{
    // Only a tab bar with two or more tabs counts, which here is the PTR/HTP group. With none, the
    // result is empty.
    const QList<QTabBar*> bars = frame.findChildren<QTabBar*>();
    for (QTabBar* bar : bars)
        if (bar->count() > 1)
            return bar->tabText(bar->currentIndex());
    return QString();
}

TEST_F(MainFrame, DockingBarCommandShowsAClosedBarBringsItsTabForwardAndFocusesIt)
{
    ShowActive();
    // A closed dock widget is only hidden, so the command can show it again.
    m_frame->m_wndTTYBar->close();
    ASSERT_TRUE(m_frame->m_wndTTYBar->isHidden());
    m_frame->Router().Execute(ID_VIEW_TTY);
    EXPECT_FALSE(m_frame->m_wndTTYBar->isHidden());
    // The command also puts the focus into the console, which makes the TTY bar the active one.
    EXPECT_TRUE(m_frame->m_wndTTYEdit->hasFocus());
    EXPECT_TRUE(m_frame->IsTTYBarActive());

    // PTR is in front at start. The HTP command brings its tab forward and takes the focus, so the
    // TTY bar is no longer active.
    EXPECT_EQ(FrontTabOf(*m_frame), QStringLiteral("PTR"));
    m_frame->Router().Execute(ID_VIEW_HTP);
    QApplication::processEvents();
    EXPECT_EQ(FrontTabOf(*m_frame), QStringLiteral("HTP"));
    EXPECT_TRUE(m_frame->m_wndHTPBar->widget()->hasFocus());
    EXPECT_FALSE(m_frame->IsTTYBarActive());
}

TEST_F(MainFrame, EditCommandsWorkOnTheConsoleOnlyWhileItHasTheFocus)
{
    ShowActive();
    // A non-empty clipboard is what enables Paste while the console has the focus.
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    CTTYEdit* tty = m_frame->m_wndTTYEdit;
    tty->setFocus();
    ASSERT_TRUE(m_frame->IsTTYBarActive());

    // Focus in the console, nothing selected, nothing to undo.
    EXPECT_FALSE(State(ID_EDIT_CUT).m_bEnabled);
    EXPECT_FALSE(State(ID_EDIT_COPY).m_bEnabled);
    EXPECT_TRUE(State(ID_EDIT_PASTE).m_bEnabled);
    EXPECT_FALSE(State(ID_EDIT_UNDO).m_bEnabled);

    // Typing gives something to undo, and selecting all gives something to cut and copy.
    QTest::keyClicks(tty, QStringLiteral("abc"));
    tty->selectAll();
    EXPECT_TRUE(State(ID_EDIT_CUT).m_bEnabled);
    EXPECT_TRUE(State(ID_EDIT_COPY).m_bEnabled);
    EXPECT_TRUE(State(ID_EDIT_UNDO).m_bEnabled);
    m_frame->Router().Execute(ID_EDIT_COPY);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));

    // Focus in a tape panel: every Edit command is off and does nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    m_frame->m_wndPTRBar->widget()->setFocus();
    ASSERT_FALSE(m_frame->IsTTYBarActive());
    for (UINT id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_UNDO})
        EXPECT_FALSE(State(id).m_bEnabled) << id;
    // Called directly, skipping the router's enabled check, so the frame itself must ignore Edit
    // commands while a tape panel has the focus.
    m_frame->OnCommand(ID_EDIT_PASTE);
    m_frame->OnCommand(ID_EDIT_CUT);
    EXPECT_EQ(tty->toPlainText(), QStringLiteral("abc"));
    // Pushes the router's state onto the actions, which must then show Paste disabled too.
    m_frame->UpdateCommandUI();
    EXPECT_FALSE(ActionOf(ID_EDIT_PASTE)->isEnabled());
}

TEST_F(MainFrame, ToolBarButtonsFollowTheConsoleWhenTheProgramFallsIdle)
{
    ShowActive();
    CTTYEdit* tty = m_frame->m_wndTTYEdit;
    tty->setFocus();
    QTest::keyClicks(tty, QStringLiteral("abc"));
    tty->selectAll();
    QAction* copy = ActionOf(ID_EDIT_COPY);
    // The action's state changes only when the frame updates command UI, not as the selection
    // changes.
    EXPECT_FALSE(copy->isEnabled());  // not updated yet
    QEventLoop idle;
    // Runs the event loop for 20 ms so the frame's idle update can run and enable Copy.
    QTimer::singleShot(20, &idle, &QEventLoop::quit);
    idle.exec();
    EXPECT_TRUE(copy->isEnabled());
}

TEST_F(MainFrame, TypedKeysReachTheMachineAndAreEchoed)
{
    ShowActive();
    m_frame->m_wndTTYEdit->setFocus();
    // Cleared first, so the test can see the key press set bit 2.
    g_machine.byIoReady = 0;
    QTest::keyClicks(m_frame->m_wndTTYEdit, QStringLiteral("A"));
    EXPECT_EQ(g_machine.byTtyInBuffer, 'A');
    // Only bit 2 is checked; the other bits are ignored.
    EXPECT_EQ(g_machine.byIoReady & (1u << 2), 1u << 2);
    EXPECT_EQ(m_frame->m_wndTTYEdit->toPlainText(), QStringLiteral("A"));

    // While the teletype tape unit is on, the key is punched as well.
    m_frame->m_ttyTape.m_bOn = TRUE;
    QTest::keyClicks(m_frame->m_wndTTYEdit, QStringLiteral("B"));
    EXPECT_EQ(m_frame->m_ttyTape.m_tape.abFrames[0], 'B');
    EXPECT_EQ(g_machine.byTtyInBuffer, 'B');
}

TEST_F(MainFrame, AcceleratorsActOnlyWhileTheMachineIsStopped)
{
    RecordingApp app;
    m_frame->SetApplication(&app);
    ShowActive();
    m_frame->m_pView->setFocus();

    // Stopped, F6 in the view is turned into ID_NEXT_PANE and passed to the application.
    QTest::keyClick(m_frame->m_pView, Qt::Key_F6);
    EXPECT_EQ(app.commands, std::vector<UINT>{ID_NEXT_PANE});

    g_machine.RUN = 1;
    QTest::keyClick(m_frame->m_pView, Qt::Key_F6);
    // While running, both the key and a direct OnAccelerator call are dropped, so the list still
    // holds only the first command.
    m_frame->OnAccelerator(ID_PREV_PANE);
    g_machine.RUN = 0;
    EXPECT_EQ(app.commands, std::vector<UINT>{ID_NEXT_PANE});
    // The frame outlives this local app until TearDown, so its pointer is cleared first.
    m_frame->SetApplication(nullptr);
}

TEST_F(MainFrame, MenuBarKeysActOnlyWhileTheMachineIsStopped)
{
    ShowActive();
    CTTYEdit* tty = m_frame->m_wndTTYEdit;
    tty->setFocus();

    // Running: Alt alone leaves the focus in the console and Alt+F opens
    // nothing, so the next key still goes to the machine.
    g_machine.RUN = 1;
    // Running: Alt pressed and released alone must not activate the menu bar.
    QTest::keyPress(tty, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(tty, Qt::Key_Alt, Qt::NoModifier);
    QTest::keyClick(tty, Qt::Key_F, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(m_frame->menuBar()->activeAction(), nullptr);
    EXPECT_TRUE(tty->hasFocus());
    // The key still reaches the machine, lower case because Shift is not held.
    QTest::keyClick(tty, Qt::Key_K);
    EXPECT_EQ(g_machine.byTtyInBuffer, 'k');
    g_machine.RUN = 0;

    // Stopped: Alt+F opens the File menu.
    QTest::keyClick(tty, Qt::Key_F, Qt::AltModifier);
    QApplication::processEvents();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    // Once stopped, Alt+F opens the File menu, the first in the menu bar.
    EXPECT_EQ(popup, m_frame->menuBar()->actions()[0]->menu());
    popup->close();
}

TEST_F(MainFrame, EditMenuOpenedFromTheKeysFollowsTheConsole)
{
    ShowActive();
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    CTTYEdit* tty = m_frame->m_wndTTYEdit;
    tty->setFocus();
    // Opening the menu must not take the TTY bar's active state away, so the Edit items are worked
    // out for the console.
    QTest::keyClick(tty, Qt::Key_E, Qt::AltModifier);
    QApplication::processEvents();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup, m_frame->menuBar()->actions()[1]->menu());
    EXPECT_TRUE(m_frame->IsTTYBarActive());
    EXPECT_TRUE(ActionOf(ID_EDIT_PASTE)->isEnabled());
    EXPECT_FALSE(ActionOf(ID_EDIT_COPY)->isEnabled());  // nothing selected
    popup->close();
    QApplication::processEvents();
    // Closing the popup leaves the console as the active bar.
    EXPECT_TRUE(m_frame->IsTTYBarActive());
}

TEST_F(MainFrame, DisabledItemsShowTheirPromptUnderThePointer)
{
    ShowActive();
    // With the focus in the view, every Edit item is disabled.
    m_frame->m_pView->setFocus();   // the Edit items are off
    QMenu* file = m_frame->menuBar()->actions()[0]->menu();
    QMenu* edit = m_frame->menuBar()->actions()[1]->menu();
    struct Row {
        QMenu* menu;
        UINT id;
        const char* prompt;
    };
    for (const Row& row : {Row{file, ID_FILE_MRU_FILE1, "Open this document"},
                           Row{edit, ID_EDIT_PASTE, "Insert Clipboard contents"}}) {
        SCOPED_TRACE(row.prompt);
        // Each menu is opened at a point near the frame's top-left corner.
        row.menu->popup(m_frame->mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(row.menu));
        QAction* item = ActionOf(row.id);
        ASSERT_FALSE(item->isEnabled());
        QTest::mouseMove(row.menu, row.menu->actionGeometry(item).center());
        // The pane shows the prompt's part before "\n", even for a disabled item.
        EXPECT_EQ(m_frame->m_pMessagePane->text(), QString::fromLatin1(row.prompt));
        // Off the item again, the prompt goes.
        QTest::mouseMove(row.menu, QPoint(row.menu->width() / 2, row.menu->height() + 20));
        QApplication::processEvents();
        EXPECT_EQ(m_frame->m_pMessagePane->text(), QStringLiteral("Ready"));
        row.menu->close();
    }
}

// The prompt follows the highlight however it moves, the pointer jumping
// from one item straight onto another (a disabled one too) or the keys.
TEST_F(MainFrame, MessagePaneShowsTheHighlightedItemsPromptAndNothingForAnItemWithout)
{
    ShowActive();
    QMenuBar* bar = m_frame->menuBar();
    QMenu* zintal = bar->actions()[2]->menu();
    QMenu* view = bar->actions()[3]->menu();
    QAction* themes = view->actions().last();
    ASSERT_NE(themes->menu(), nullptr);
    QAction* menubar = ActionOf(ID_VIEW_MENUBAR);
    ASSERT_FALSE(menubar->isEnabled());
    // Each step in turn: the item the pointer goes to in one move (nullptr
    // is off the menu's items), or the key pressed.
    struct Step {
        QMenu* menu;
        QAction* item;
        const char* pane;
        // A zero key means the step is a pointer move; any other value is a key press.
        Qt::Key key = {};
    };
    // Sound has no prompt, so the pane is empty rather than "Ready". Keys follow View's order:
    // Down from TTY reaches MTR, and Down from Menubar reaches Toolbar. The themes submenu item
    // shows nothing.
    const Step steps[] = {
        {zintal, ActionOf(ID_CLEAR_MEMORY), "Clear Memory"},
        {zintal, ActionOf(ID_SOUND), ""},
        {zintal, ActionOf(ID_SET_IPL), "Set IPL"},
        {zintal, nullptr, "Ready"},
        {zintal, ActionOf(ID_SOUND), ""},
        {view, ActionOf(AFX_IDW_TOOLBAR), "Show or hide the toolbar"},
        {view, ActionOf(ID_VIEW_PTR), "Show / hide the PTR"},
        {view, menubar, "Show / hide the Menubar"},
        {view, ActionOf(ID_VIEW_HTP), "Show / hide the HTP"},
        {view, menubar, "Show / hide the Menubar"},
        {view, ActionOf(ID_VIEW_TTY), "Show / hide the Editor Resizable Bar"},
        {view, nullptr, "Show / hide the MTR", Qt::Key_Down},
        {view, nullptr, "Show / hide the Editor Resizable Bar", Qt::Key_Up},
        {view, menubar, "Show / hide the Menubar"},
        {view, nullptr, "Show or hide the toolbar", Qt::Key_Down},
        {view, themes, ""},
    };
    QMenu* open = nullptr;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key ? QKeySequence(step.key).toString().toStdString()
                     : step.item ? step.item->text().toStdString()
                                 : std::string("off the items"));
        // A step in another menu closes the open one and clicks that menu's title in the bar:
        // index 2 for Zintal, 3 for View.
        if (step.menu != open) {
            if (open)
                open->close();
            // Opened from the menu bar, as the user opens it.
            const int index = step.menu == zintal ? 2 : 3;
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions()[index]).center());
            ASSERT_TRUE(QTest::qWaitForWindowExposed(step.menu));
            open = step.menu;
        }
        if (step.key)
            QTest::keyClick(open, step.key);
        else
            QTest::mouseMove(open, step.item ? open->actionGeometry(step.item).center()
                                             : QPoint(open->width() / 2, open->height() + 20));
        QApplication::processEvents();
        // Compared as std::string, so an empty pane and "Ready" show up as different in a failure.
        EXPECT_EQ(m_frame->m_pMessagePane->text().toStdString(), step.pane);
    }
    open->close();
    QApplication::processEvents();
    // Once the last menu closes, the pane goes back to "Ready".
    EXPECT_EQ(m_frame->m_pMessagePane->text(), QStringLiteral("Ready"));
}

TEST_F(MainFrame, CtrlCInTheConsoleIsAKeystrokeNotACommand)
{
    RecordingApp app;
    m_frame->SetApplication(&app);
    ShowActive();
    CTTYEdit* tty = m_frame->m_wndTTYEdit;
    tty->setFocus();
    QTest::keyClicks(tty, QStringLiteral("xy"));
    // In the console, Ctrl+C is the character 0x03 for the machine, not ID_EDIT_COPY. F6 there is
    // also kept from the application, unlike F6 in the view.
    QTest::keyClick(tty, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(tty, Qt::Key_F6);
    EXPECT_EQ(g_machine.byTtyInBuffer, 0x03);
    EXPECT_TRUE(app.commands.empty());
    m_frame->SetApplication(nullptr);
}

TEST_F(MainFrame, CloseIsRefusedWhileTheMachineRuns)
{
    ShowActive();
    {
        // Records message boxes instead of showing them; the inner scope ends this seam before the
        // second close.
        MessageBoxSeam boxes;
        g_machine.RUN = 1;
        // The refusal leaves the window open and the machine running, after one OK box.
        EXPECT_FALSE(m_frame->close());
        EXPECT_TRUE(m_frame->isVisible());
        EXPECT_TRUE(g_machine.RUN);
        ASSERT_EQ(boxes.m_calls.size(), 1u);
        EXPECT_EQ(boxes.m_calls[0].text, QStringLiteral("STOP Zintal before close. "));
        EXPECT_EQ(boxes.m_calls[0].nType, MB_OK);
    }
    MessageBoxSeam boxes;
    g_machine.RUN = 0;  // STOP
    // Once stopped, close is accepted with no box.
    EXPECT_TRUE(m_frame->close());
    EXPECT_TRUE(boxes.m_calls.empty());
}

// A widget added to the frame may still use the device models as it goes,
// whenever QWidget gets round to deleting it: the models are destroyed
// only after every child.
TEST_F(MainFrame, DeviceModelsOutliveEveryWidget)
{
    class LastWidget : public QWidget {
    public:
        // A child of the frame, so Qt deletes it while the frame is being destroyed.
        LastWidget(CMainFrame& frame, int& headSeen) : QWidget(&frame), m_frame(frame), m_headSeen(headSeen) {}
        ~LastWidget() override
        {
            // Both device models must still be alive here, when child widgets are deleted.
            m_frame.m_punch.PunchFrame();
            m_frame.m_reader.ReadFrame();
            m_headSeen = m_frame.m_punch.Head() + m_frame.m_reader.Head();
        }

    private:
        CMainFrame& m_frame;
        int& m_headSeen;
    };
    // Starts at -1, so a destructor that never ran fails the check.
    int headSeen = -1;
    // Not deleted here; the frame owns it as its parent.
    new LastWidget(*m_frame, headSeen);
    m_frame.reset();
    // The test expects the two heads to add up to 2 after one punch and one read on a fresh frame.
    EXPECT_EQ(headSeen, 2);
}

} // namespace
