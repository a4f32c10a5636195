/*
 * Builds the teletype's tape-unit panel on the shared tape panel. It adds an ON box that drives
 * the unit's on state and a Rub Out button that plays the key click. It also overrides the
 * tape-change hook, so the box follows the unit when the unit changes state by other means.
 */
#include "devices/CDialogTape.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "machine/MachineState.h"
#include "platform/WavePlayer.h"
#include "res/resource.h"

CDialogTape::CDialogTape(TeletypeTape& tape, QWidget* parent)
    : CTapePanel(tape, "MTRPanel", QSize(112, 168), parent), m_teletypeTape(tape)
{
    // The click sound is loaded before the controls, so Rub Out can play it as soon as it is
    // pressed.
    m_waveKey.Load(IDR_WAVE_KEY);

    m_btnNewTape = AddButton(IDC_TAPE_NEW_TAPE, "NewTape", "New Tape", QRect(4, 132, 50, 14));
    m_chkOn = new QCheckBox(QStringLiteral("ON"), this);
    AddControl(m_chkOn, IDC_TAPE_ON, "On", QRect(6, 153, 26, 10), Anchor::BottomLeft);
    m_btnRubOut = AddButton(IDC_TAPE_RUB_OUT, "RubOut", "Rub Out", QRect(58, 149, 50, 14));
    AddDisplay(IDC_TAPE_DISPLAY, QRect(4, 4, 90, 120));
    AddScrollBar(IDC_TAPE_SCROLL, QRect(97, 4, 11, 120));
    m_btnCutSave = AddButton(IDC_TAPE_CUT_SAVE, "CutSave", "Cut ( Save )", QRect(58, 132, 50, 14));

    connect(m_btnNewTape, &QPushButton::clicked, this, [this] { OnNewTape(); });
    connect(m_btnCutSave, &QPushButton::clicked, this, [this] { OnCutSave(); });
    connect(m_btnRubOut, &QPushButton::clicked, this, [this] { OnRubOut(); });
    connect(m_chkOn, &QCheckBox::toggled, this, [this](bool on) { m_teletypeTape.SetOn(on ? TRUE : FALSE); });
    OnTapeChanged();
}

void CDialogTape::OnRubOut()
{
    // The machine's sound setting goes with the click, so the click follows that setting.
    WavePlayer::PlayClick(m_waveKey, g_machine.bSound);
    m_teletypeTape.RubOut();
}

void CDialogTape::OnTapeChanged()
{
    CTapePanel::OnTapeChanged();
    // m_chkOn is null until the constructor creates it, and the box is set only when it differs
    // from the unit.
    if (m_chkOn && m_chkOn->isChecked() != (m_teletypeTape.m_bOn != FALSE)) {
        // Blocking signals keeps toggled from calling SetOn back on the unit while the box is only
        // being brought in line with it.
        const QSignalBlocker block(m_chkOn);
        m_chkOn->setChecked(m_teletypeTape.m_bOn != FALSE);
    }
}
