#pragma once
// The main menu, the two tool bars, the accelerators and the prompt strings
// of the main frame, as data. The frame builds its menu bar and tool bars
// from these tables; each command's prompt gives the status-bar text (before
// "\n") and the tool tip (after it).
#include <span>

#include "machine/Types.h"

enum class MenuKind { Popup, EndPopup, Item, Separator };

struct MenuEntry {
    MenuKind kind;
    const char* text;  // a tab separates the accelerator's text
    UINT id;
    bool grayed = false;  // disabled in the resource, whatever the handlers say
};

struct CommandPrompt {
    UINT id;
    const char* prompt;
};

struct Accelerator {
    const char* keys;  // in QKeySequence's portable form
    UINT id;
};

std::span<const MenuEntry> MainMenu();
std::span<const UINT> MainToolBar();     // 0 is a separator
std::span<const UINT> MachineToolBar();  // 0 is a separator
std::span<const Accelerator> Accelerators();

// The prompt string of a command; nullptr when it has none.
const char* PromptOf(UINT id);
