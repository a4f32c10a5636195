#pragma once
// Command routing: a menu item, tool-bar button or accelerator carries a
// command number; the frame offers it to the active view first, then to
// itself, then to the application. Before a menu shows and at idle the same
// chain is asked to update each command's enabled state and check mark.
#include "machine/Types.h"

// The state of one command's user-interface items, as an update handler
// leaves it.
class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}
    void Enable(bool on = true) { m_bEnabled = on; }
    void SetCheck(int check = 1) { m_nCheck = check; }

    UINT m_nID;
    bool m_bEnabled = true;
    int m_nCheck = 0;
};

class CmdTarget {
public:
    virtual ~CmdTarget() = default;
    // Returns true when the command was handled here.
    virtual bool OnCommand(UINT /*id*/) { return false; }
    // Returns true when this target updated the command's state.
    virtual bool OnUpdateCommand(CCmdUI& /*cmdUI*/) { return false; }
};
