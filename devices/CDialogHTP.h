#pragma once
// The high-speed punch's panel: the tape the running program punches, with
// "New Tape" and "Cut ( Save )" to start a fresh tape or cut off and save
// what was punched before the head.
#include "devices/CTapePanel.h"

class QPushButton;

class CDialogHTP : public CTapePanel {
    Q_OBJECT
public:
    explicit CDialogHTP(TapePunch& punch, QWidget* parent = nullptr);

    QPushButton* m_btnNewTape = nullptr;
    QPushButton* m_btnCutSave = nullptr;
    // Never shown, so never pressed.
    QPushButton* m_btnPunchSL = nullptr;
};
