#pragma once
// The teletype console: the machine's keyboard and printer in one plain-text
// edit. Typed keys are punched onto the teletype tape while its unit is on,
// handed to the machine, then echoed; what the machine prints is appended.
#include <QPlainTextEdit>
#include <functional>

#include "machine/Types.h"

class TeletypeTape;

class CTTYEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CTTYEdit(QWidget* parent = nullptr);

    // The teletype printer: appends ch at the end while the text is below
    // the console's limit; 0 appends nothing.
    void PrintCharacter(BYTE ch);

    // Where typed keys go: the tape unit they are punched onto while it is
    // on, and the view that hands them to the machine.
    void SetTeletypeTape(TeletypeTape* tape) { m_pTape = tape; }
    void SetKeyTarget(std::function<void(BYTE)> target) { m_keyTarget = std::move(target); }

private:
    TeletypeTape* m_pTape = nullptr;
    std::function<void(BYTE)> m_keyTarget;
};
