#pragma once
// The paper-tape reader's panel: the tape the running program reads, and
// "Open Tape" to mount a tape file in its place.
#include "devices/CTapePanel.h"

class QPushButton;

class CDialogPTR : public CTapePanel {
    Q_OBJECT
public:
    explicit CDialogPTR(TapeReader& reader, QWidget* parent = nullptr);

    // Asks for a tape file and mounts it with the head on frame 0. A file
    // longer than a tape, or one that cannot be read, is reported and the
    // mounted tape stays as it was.
    void OnOpenTape();

    QPushButton* m_btnOpenTape = nullptr;

private:
    TapeReader& m_reader;
};
