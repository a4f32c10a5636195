#pragma once
// The instruction executor: one call executes one instruction (or, with the
// cycle-stop latch set, one machine cycle of it) on g_machine.
#include "machine/MachineHost.h"
#include "machine/MachineState.h"

enum ExecResult : int {
    EXEC_NEXT = 0,     // done; the run loop adds 1 to PC
    EXEC_JUMPED = 1,   // PC already holds the next address
    EXEC_STOP = 2,     // cycle stop: the instruction is not finished
    EXEC_HALT = -1,    // halt
};

enum MajorState : int {
    MS_RESET = 0,
    MS_FET = 1,
    MS_IND = 2,
    MS_EX1 = 3,
    MS_EX2 = 4,
    MS_MAN = 5,
    MS_INT = 6,   // never entered; its lamp lights only in the lamp test
    MS_DSC = 7,
};

enum IoDevice : int {
    IO_PTR = 1,
    IO_HTP = 2,
    IO_TTY_IN = 3,
    IO_TTY_OUT = 4,
};

// The effective address of a memory-reference word at pc; may set ADE.
WORD EffectiveAddress(WORD word, WORD pc);

// Executes the word at PC (the caller guarantees PC < 4096) and says how the
// run loop goes on.
int ExecuteInstruction(WORD word, MachineHost& host);

// Drops what a cycle stop left unfinished, so that the next call begins a new
// instruction whatever the major state says. A fresh machine has nothing
// stopped: InitMachineState calls it for g_machine.
void ForgetStoppedInstruction();
