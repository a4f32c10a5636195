/*
 * Holds the static tables behind the main frame's menu bar, tool bars, accelerators and prompts,
 * and hands them out as spans over the arrays, so callers get each length without a terminator
 * entry. The menu is one flat list: each Popup opens a submenu that the next unmatched EndPopup
 * closes, so nesting comes only from the order of the rows. PromptOf finds a command's prompt by a
 * linear search.
 */
#include "app/MenuTable.h"

#include <cstring>

#include "res/resource.h"

namespace {

using enum MenuKind;

// The theme-switcher Popup sits inside View: the first of the two EndPopup rows at the end of View
// closes it, and the second closes View itself. Popup, EndPopup and Separator rows carry id 0, and
// Recent File is the only row with grayed set. An "&" marks the letter that follows as the
// mnemonic, as in Qt menus.
const MenuEntry kMainMenu[] = {
    {Popup, "&File", 0},
    {Item, "&New\tCtrl+N", ID_FILE_NEW},
    {Item, "&Open...\tCtrl+O", ID_FILE_OPEN},
    {Item, "&Save\tCtrl+S", ID_FILE_SAVE},
    {Item, "Save &As...", ID_FILE_SAVE_AS},
    {Separator, nullptr, 0},
    {Item, "&Print...\tCtrl+P", ID_FILE_PRINT},
    {Item, "Print Pre&view", ID_FILE_PRINT_PREVIEW},
    {Item, "P&rint Setup...", ID_FILE_PRINT_SETUP},
    {Separator, nullptr, 0},
    {Item, "Recent File", ID_FILE_MRU_FILE1, true},
    {Separator, nullptr, 0},
    {Item, "E&xit", ID_APP_EXIT},
    {EndPopup, nullptr, 0},

    {Popup, "&Edit", 0},
    {Item, "&Undo\tCtrl+Z", ID_EDIT_UNDO},
    {Separator, nullptr, 0},
    {Item, "Cu&t\tCtrl+X", ID_EDIT_CUT},
    {Item, "&Copy\tCtrl+C", ID_EDIT_COPY},
    {Item, "&Paste\tCtrl+V", ID_EDIT_PASTE},
    {EndPopup, nullptr, 0},

    {Popup, "Zintal", 0},
    {Item, "Open Memory Image", ID_OPEN_MEMORY_IMAGE},
    {Item, "Save Memory Image", ID_SAVE_MEMORY_IMAGE},
    {Item, "Clear Memory", ID_CLEAR_MEMORY},
    {Separator, nullptr, 0},
    {Item, "Set IPL", ID_SET_IPL},
    {Separator, nullptr, 0},
    {Item, "Make Loadable Tape", ID_MAKE_LOADABLE_TAPE},
    {Separator, nullptr, 0},
    {Item, "Sound", ID_SOUND},
    {EndPopup, nullptr, 0},

    {Popup, "&View", 0},
    {Item, "&Menubar", ID_VIEW_MENUBAR},
    {Item, "&Toolbar", AFX_IDW_TOOLBAR},
    {Item, "Zintal Toolbar", ID_VIEW_MACHINE_TOOLBAR},
    {Item, "TTY", ID_VIEW_TTY},
    {Item, "MTR", ID_VIEW_MTR},
    {Item, "PTR", ID_VIEW_PTR},
    {Item, "HTP", ID_VIEW_HTP},
    {Item, "&Status Bar", AFX_IDW_STATUS_BAR},
    {Separator, nullptr, 0},
    {Item, "&UI theme", ID_VIEW_UI_THEME},
    {Popup, "UI Theme S&witcher Tool", 0},
    {Item, "<<< UI Themes List >>>", ID_THEME_LIST_PLACEHOLDER},
    {EndPopup, nullptr, 0},
    {EndPopup, nullptr, 0},

    {Popup, "&Help", 0},
    {Item, "&About Zintal...", ID_APP_ABOUT},
    {EndPopup, nullptr, 0},
};

// The 0 entries split the buttons into groups: file commands, clipboard, then print and About.
// Every nonzero id here and in kMachineToolBar has a drawing in ToolBarImages' picture table.
const UINT kMainToolBar[] = {
    ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_FILE_PRINT, ID_APP_ABOUT,
};

const UINT kMachineToolBar[] = {
    ID_OPEN_MEMORY_IMAGE, ID_SAVE_MEMORY_IMAGE, ID_CLEAR_MEMORY, 0, ID_SET_IPL, 0, ID_MAKE_LOADABLE_TAPE,
};

// Several commands have two keys, such as Ctrl+Z and Alt+Backspace for Undo. Both rows of a pair
// carry the same id, so both keys reach the same command.
const Accelerator kAccelerators[] = {
    {"Ctrl+N", ID_FILE_NEW},          {"Ctrl+O", ID_FILE_OPEN},        {"Ctrl+S", ID_FILE_SAVE},
    {"Ctrl+P", ID_FILE_PRINT},        {"Ctrl+Z", ID_EDIT_UNDO},        {"Ctrl+X", ID_EDIT_CUT},
    {"Ctrl+C", ID_EDIT_COPY},         {"Ctrl+V", ID_EDIT_PASTE},       {"Alt+Backspace", ID_EDIT_UNDO},
    {"Shift+Del", ID_EDIT_CUT},       {"Ctrl+Ins", ID_EDIT_COPY},      {"Shift+Ins", ID_EDIT_PASTE},
    // The pane keys belong to the table but do nothing here: they step
    // between the panes of a split view, and the view is never split, so no
    // target takes their commands.
    {"F6", ID_NEXT_PANE},             {"Shift+F6", ID_PREV_PANE},
};

// ID_FILE_MRU_FILE1 has no "\n", so it gets a status tip and no tool tip. Commands with no row
// here, such as the pane keys, Sound and the theme list, get neither.
const CommandPrompt kPrompts[] = {
    {ID_FILE_NEW, "Create a new document\nNew"},
    {ID_FILE_OPEN, "Open an existing document\nOpen"},
    {ID_FILE_SAVE, "Save the active document\nSave"},
    {ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As"},
    {ID_FILE_PRINT, "Print the active document\nPrint"},
    {ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview"},
    {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
    {ID_FILE_MRU_FILE1, "Open this document"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    {ID_EDIT_UNDO, "Undo the last action\nUndo"},
    {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
    {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
    {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
    {ID_OPEN_MEMORY_IMAGE, "Open Memory Image\nOpen Memory Image"},
    {ID_SAVE_MEMORY_IMAGE, "Save Memory Image\nSave Memory Image"},
    {ID_CLEAR_MEMORY, "Clear Memory\nClear Memory"},
    {ID_SET_IPL, "Set IPL\nSet IPL"},
    {ID_MAKE_LOADABLE_TAPE, "Make Loadable Tape\nMake Loadable Tape"},
    {ID_VIEW_MENUBAR, "Show / hide the Menubar\nShow / hide the Menubar"},
    {AFX_IDW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_MACHINE_TOOLBAR, "Show or hide the Zintal toolbar\nToggle Zintal ToolBar"},
    {ID_VIEW_TTY, "Show / hide the Editor Resizable Bar\nShow / hide the Editor Resizable Bar"},
    {ID_VIEW_MTR, "Show / hide the MTR\nShow / hide the MTR"},
    {ID_VIEW_PTR, "Show / hide the PTR\nShow / hide the PTR"},
    {ID_VIEW_HTP, "Show / hide the HTP\nShow / hide the HTP"},
    {AFX_IDW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
    {ID_VIEW_UI_THEME, "heme Switcher toolbar\nToggle UI Theme Switcher ToolBar"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
};

} // namespace

// Each array converts to a span of its full extent, so adding a row needs no count kept anywhere
// else.
std::span<const MenuEntry> MainMenu() { return kMainMenu; }
std::span<const UINT> MainToolBar() { return kMainToolBar; }
std::span<const UINT> MachineToolBar() { return kMachineToolBar; }
std::span<const Accelerator> Accelerators() { return kAccelerators; }

// A linear scan over the 28 prompts in which the first match wins. An id with no row returns
// nullptr, and Action then sets no tips.
const char* PromptOf(UINT id)
{
    for (const CommandPrompt& p : kPrompts)
        if (p.id == id)
            return p.prompt;
    return nullptr;
}
