#pragma once
// One QAction per command number, shared by the menu bar, the tool bars and
// the accelerators. A triggered command is offered to the chain of targets in
// turn (the view, then the frame, then the application) unless its update
// leaves it disabled. Each action's enabled state and check mark come from
// the same chain: before a menu shows and whenever the program falls idle.
#include <QObject>
#include <map>
#include <set>
#include <vector>

#include "platform/CmdTarget.h"

class QAction;
class QMenu;

class CommandRouter : public QObject {
    Q_OBJECT
public:
    explicit CommandRouter(QObject* parent);

    void SetChain(std::vector<CmdTarget*> chain) { m_chain = std::move(chain); }

    // The command's action, made on first use: its status tip is the prompt
    // before "\n", its tool tip the prompt after it.
    QAction* Action(UINT id);
    // A command that stays disabled whatever its handlers say.
    void SetGrayed(UINT id) { m_grayed.insert(id); }

    // Asks the chain for the command's state and shows it on its action.
    // A command no target updates is enabled.
    CCmdUI Update(UINT id);
    void UpdateAll();
    // Offers the command to the chain unless it is disabled; true when a
    // target took it.
    bool Execute(UINT id);
    // Updates the menu's commands each time before it shows.
    void Watch(QMenu* menu);

private:
    void Apply(QAction* action, const CCmdUI& ui);

    std::map<UINT, QAction*> m_actions;
    std::set<UINT> m_grayed;
    std::vector<CmdTarget*> m_chain;
};
