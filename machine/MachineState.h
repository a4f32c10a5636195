#pragma once
// The whole state of the emulated Zintal and of its drawn front panel. One
// instance, g_machine, read and written directly by every part of the
// program; it has no operations of its own.
#include "machine/Types.h"

constexpr int kMemoryWords = 4096;        // addressable memory
constexpr int kMemoryStorage = 32768;     // words held; 4096 on are never written

struct MachineState {
    BOOL bSound;
    WORD PC;
    BOOL IM;
    WORD AC;
    BOOL CAR;
    WORD wSwitchRegister;
    WORD EC;
    WORD awMemory[kMemoryStorage];
    WORD MA;
    WORD MB;
    BOOL abStateLamp[7];
    WORD wLastOp;
    int bLastQ;
    int bLastP;
    BOOL MPE;
    BOOL ADE;
    BOOL TRP;
    int nPtrDelay;
    int nHtpDelay;
    int nTtyInDelay;
    int nTtyOutDelay;
    BOOL MP1;
    BOOL MP0;
    BOOL RUN;
    BOOL abDataSwitch[16];
    BOOL ICSP;
    BOOL SFSP;
    int nMajorState;
    BOOL bRdmHeld;
    BOOL bWrmHeld;
    BOOL bStopHeld;
    BOOL bGresHeld;
    BOOL bSetpcHeld;
    BOOL bStartHeld;
    BOOL bRightKey;
    BOOL bPanelLocked;
    int nKnob;
    BYTE byIoReady;
    BYTE byIoBusy;
    WORD wDisplay;
    BOOL bImPending;
    BOOL bPtrEndOfTape;
    BOOL bPtrStatus2;
    BOOL bHtpTapeFull;
    BYTE byPtrBuffer;
    BYTE byHtpBuffer;
    BYTE byTtyInBuffer;
    BYTE byTtyOutBuffer;
};

extern MachineState g_machine;

// Gives every field its start value: all zero, memory included, but the
// sound switch and the right key switch on. The view calls it once when it
// is made; tests call it to begin from a known machine.
void InitMachineState(MachineState& m = g_machine);
