/*
 * Keeps one QAction per command number and routes both its trigger and its state through m_chain.
 * Action makes and caches the action and wires its triggered signal to Execute. Update builds a
 * CCmdUI, lets the first target that claims it fill it in (or forces it disabled when the id is
 * grayed), and copies the result onto the action. UpdateAll repeats that for every known action,
 * at idle and after each executed command, and Watch does it for one menu's actions before the
 * menu opens.
 */
#include "app/CommandRouter.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QMenu>

#include "app/MenuTable.h"

CommandRouter::CommandRouter(QObject* parent) : QObject(parent)
{
    // Idle time: the event loop is about to wait for the next event.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &CommandRouter::UpdateAll);
}

QAction* CommandRouter::Action(UINT id)
{
    // A second call for the same id returns the cached action, so the menu bar, the tool bars and
    // the accelerators share one enabled and checked state.
    auto found = m_actions.find(id);
    if (found != m_actions.end())
        return found->second;
    auto* action = new QAction(this);
    action->setData(id);
    if (const char* prompt = PromptOf(id)) {
        const QString text = QString::fromLatin1(prompt);
        // With the prompt "Create a new document\nNew", newline is 21: the status tip is the text
        // before it and the tool tip is "New". With no newline, left(-1) keeps the whole prompt as
        // the status tip and no tool tip is set.
        const qsizetype newline = text.indexOf(QLatin1Char('\n'));
        action->setStatusTip(text.left(newline));
        if (newline >= 0)
            action->setToolTip(text.mid(newline + 1));
    }
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    m_actions.emplace(id, action);
    return action;
}

CCmdUI CommandRouter::Update(UINT id)
{
    CCmdUI ui(id);
    if (m_grayed.count(id)) {
        ui.Enable(false);
    } else {
        for (CmdTarget* target : m_chain)
            if (target && target->OnUpdateCommand(ui))
                break;
    }
    auto found = m_actions.find(id);
    if (found != m_actions.end())
        Apply(found->second, ui);
    return ui;
}

void CommandRouter::Apply(QAction* action, const CCmdUI& ui)
{
    if (action->isEnabled() != ui.m_bEnabled)
        action->setEnabled(ui.m_bEnabled);
    if (ui.m_nCheck && !action->isCheckable())
        action->setCheckable(true);
    if (action->isCheckable() && action->isChecked() != (ui.m_nCheck != 0))
        action->setChecked(ui.m_nCheck != 0);
}

void CommandRouter::UpdateAll()
{
    for (const auto& [id, action] : m_actions)
        Update(id);
}

bool CommandRouter::Execute(UINT id)
{
    // Checking the state first keeps a disabled or grayed command from reaching any handler, even
    // through an accelerator.
    if (!Update(id).m_bEnabled)
        return false;
    bool handled = false;
    for (CmdTarget* target : m_chain) {
        if (target && target->OnCommand(id)) {
            handled = true;
            break;
        }
    }
    UpdateAll();
    return handled;
}

void CommandRouter::Watch(QMenu* menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        for (QAction* action : menu->actions()) {
            bool ok = false;
            const UINT id = action->data().toUInt(&ok);
            if (ok && m_actions.count(id))
                Update(id);
        }
    });
}
