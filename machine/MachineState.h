#pragma once
// The whole state of the emulated Zintal and of its drawn front panel. One
// instance, g_machine, read and written directly by every part of the
// program. Its own operations, at the end of this file, are the few that
// act on the machine as a whole from outside the executor: the start
// values, the general reset and a typed key's arrival.
#include <cstddef>

#include "machine/Types.h"

constexpr int kMemoryWords = 4096;        // addressable memory
constexpr int kMemoryStorage = 32768;     // words held; 4096 on are never written

// What a cycle stop leaves behind. A stop keeps only nMajorState and PC in
// the machine, and B, JMS and a taken skip have already moved PC, so the word
// at PC says nothing about the stopped instruction. The executor notes here
// what the next call needs to finish it:
//   - MS_IND: the word and its effective address; the operation is still due.
//   - MS_EX1: the result (EXEC_JUMPED after B and JMS); only the end of the
//     instruction is due.
//   - MS_EX2 / MS_MAN: the operate skip decided before the stop, the result
//     (EXEC_HALT after a halt) and whether the word was ION.
// The next call continues only when it finds nMajorState equal to nState, so
// a GRES (MS_RESET) in between makes it begin a new instruction, and the
// record is dropped whenever a call does not continue it.
struct StoppedInstruction {
    int nState;   // the major state the stop left; 0 = nothing stopped
    WORD wWord;   // the stopped instruction word
    WORD wEA;     // its effective address (memory-reference group)
    BOOL bSkip;   // operate group: the skip, not yet taken
    int nResult;  // the result so far: EXEC_NEXT, EXEC_JUMPED or EXEC_HALT
    BOOL bIon;    // the stopped word was ION
};

// A gap after memory, so that no field shares its low twelve address bits
// with a word the machine commonly fetches. A processor takes a load whose
// address matches a recent store in those bits to depend on that store, so
// MA, MB and the decode record, written by every instruction, would slow the
// fetch of every word that aliases them. Without the gap the fields after
// memory alias the words from 0x000 on: the interrupt entry, the bootstrap
// and the loader. With it the record is a whole number of 4 KiB pages, so
// the fields before memory (PC, AC, CAR...) alias the last words of memory
// and those after it the words just below: every field aliases a word at the
// top of memory, and no field aliases another. Memory being 8 KiB, the
// words 0x800 lower share the same bits. Today: the fields before memory
// words 0xFF4-0xFFF, those after it 0xF7C-0xFF3 (MA, MB and the decode record
// 0xF7C-0xF91), and 0x77C-0x7FF below.
//
// The gap is the rest of the last page, so a field added or removed changes
// it: the check after the record then fails and names the new value.
constexpr int kAliasGapBytes = 3832;

struct MachineState {
    BOOL bSound;
    WORD PC;
    BOOL IM;
    WORD AC;
    BOOL CAR;
    WORD wSwitchRegister;
    WORD EC;
    WORD awMemory[kMemoryStorage];
    BYTE abAliasGap[kAliasGapBytes];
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
    StoppedInstruction stopped;   // the instruction a cycle stop left unfinished
};

// The gap that makes the record whole 4 KiB pages is the one it has, less
// what the record runs over a whole page, modulo a page. When that differs,
// the compiler stops in AliasGapMustBe<N>, and N is the value for
// kAliasGapBytes.
template <std::size_t N>
struct AliasGapMustBe {
    static_assert(N == kAliasGapBytes, "set kAliasGapBytes to the N of AliasGapMustBe<N> named here");
    static constexpr bool kChecked = true;
};
static_assert(AliasGapMustBe<(kAliasGapBytes + 4096 - sizeof(MachineState) % 4096) % 4096>::kChecked);
static_assert(sizeof(MachineState) % 4096 == 0, "kAliasGapBytes keeps the record whole 4 KiB pages");
// The fields after memory, MA first, stay among the top 256 words' aliases
// (0xF00-0xFFF, 0x700-0x7FF), clear of the low words programs run in.
static_assert((offsetof(MachineState, MA) - offsetof(MachineState, awMemory)) % 4096 >= 2 * 0xF00 % 4096,
              "the fields after memory reach below the aliases of the top 256 words");

extern MachineState g_machine;

// Gives every field its start value: all zero, memory included and nothing
// stopped, but the sound switch and the right key switch on. The view calls
// it once when it is made; tests call it to begin from a known machine.
void InitMachineState(MachineState& m = g_machine);

// The general reset (the panel's GRES): the machine stops, the carry, the
// interrupt enable, the three error flags and the device ready flags are
// cleared, and the next executor call begins a new instruction at PC, leaving
// one that a cycle stop left unfinished. Everything else stays: registers,
// memory, the device buffers, busy bits and delays, a pending interrupt
// enable, the latches and the panel's own fields.
void GeneralReset(MachineState& m = g_machine);

// A key typed on the console reaches the machine: it replaces any character
// the program has not taken yet and raises the teletype input ready flag.
void ReceiveTypedKey(MachineState& m, BYTE ch);
