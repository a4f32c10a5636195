#pragma once
// The teletype's own tape unit: while "ON" is checked, typed keys are
// punched onto its tape and the teletype reads its input from it. "Rub Out"
// punches every hole of the frame under the head, with the key click;
// "New Tape" and "Cut ( Save )" are the punch's.
#include "devices/CTapePanel.h"
#include "platform/WaveResource.h"

class QCheckBox;
class QPushButton;

class CDialogTape : public CTapePanel {
    Q_OBJECT
public:
    explicit CDialogTape(TeletypeTape& tape, QWidget* parent = nullptr);

    void OnRubOut();

    WaveResource m_waveKey;
    QPushButton* m_btnNewTape = nullptr;
    QPushButton* m_btnCutSave = nullptr;
    QPushButton* m_btnRubOut = nullptr;
    QCheckBox* m_chkOn = nullptr;

protected:
    // The box follows the unit's state as well as the tape.
    void OnTapeChanged() override;

private:
    TeletypeTape& m_teletypeTape;
};
