/*
 * Builds the high-speed punch's panel on the shared tape panel: it lays out the display, scroll
 * bar and buttons, and wires the two visible buttons to the inherited tape handlers.
 */
#include "devices/CDialogHTP.h"

#include <QPushButton>

#include "res/resource.h"

CDialogHTP::CDialogHTP(TapePunch& punch, QWidget* parent)
    : CTapePanel(punch, "HTPPanel", QSize(112, 151), parent)
{
    m_btnNewTape = AddButton(IDC_HTP_NEW_TAPE, "NewTape", "New Tape", QRect(4, 132, 50, 14));
    AddDisplay(IDC_HTP_DISPLAY, QRect(4, 4, 90, 120));
    AddScrollBar(IDC_HTP_SCROLL, QRect(97, 4, 11, 120));
    m_btnCutSave = AddButton(IDC_HTP_CUT_SAVE, "CutSave", "Cut ( Save )", QRect(58, 132, 50, 14));
    m_btnPunchSL = AddButton(IDC_HTP_PUNCH_SL, "PunchSL", "Punch SL", QRect(4, 4, 50, 14));
    m_btnPunchSL->hide();

    connect(m_btnNewTape, &QPushButton::clicked, this, [this] { OnNewTape(); });
    connect(m_btnCutSave, &QPushButton::clicked, this, [this] { OnCutSave(); });
    // Runs once the controls exist, so the panel shows the punch's current tape from the start.
    OnTapeChanged();
}
