#pragma once
// The front panel of the Zintal: the drawn panel with its lamps, switches,
// buttons, knob and key switches, and the home of the run loop.
#include <QAbstractScrollArea>

#include "devices/DeviceSet.h"
#include "machine/MachineHost.h"
#include "platform/CmdTarget.h"

class CZintalView : public QAbstractScrollArea, public MachineHost, public CmdTarget {
    Q_OBJECT
public:
    explicit CZintalView(const DeviceSet& devices, QWidget* parent = nullptr);

    // A key typed on the console reaches the machine (sound, buffer, lamps).
    void OnTtyKey(BYTE ch);

    // MachineHost
    BYTE ReaderReadFrame() override;
    void PunchFrame() override;
    BOOL TeletypeTapeReadFrame(BYTE* frame) override;
    void PrintCharacter(BYTE ch) override;
    void RepaintStatusLamps() override;
    void WaitForMessage() override;

protected:
    DeviceSet m_devices;
};
