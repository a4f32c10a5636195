#pragma once
// The instruction executor: one call executes one instruction (or, with the
// cycle-stop latch set, one machine cycle of it) on g_machine.
//
// Where one instruction goes, top to bottom; no file calls up:
//
//   RunMachineLoop (RunLoop.h) / ExecuteInstruction (Executor.cpp)
//   |  QuietMachine? ........................................ ExecutorInline.h
//   +- fast path: DispatchInstruction<false> ................ ExecutorInline.h
//   |    decode record, then the operation group:
//   |      ExecuteMemoryReference, ExecuteOperate ........... Operations.h
//   |      ExecuteInputOutput ............................... InputOutput.cpp
//   |    the major-state steps compile to nothing; the end of the
//   |    instruction is noting ION (input/output: FinishInstruction)
//   +- stepped path: ExecuteInstructionByCycles ............. Executor.cpp
//        the start step after a reset; ContinueStopped for an instruction
//        a cycle stop left (m.stopped); else DispatchInstruction<true>,
//        the same groups taking every major-state step
//   beside the groups: IndirectStep, MemoryExecuteStep,
//     RegisterExecuteStep, CycleStop ......................... CycleSteps.h
//   below both: FinishInstruction, EndOfInstruction .......... EndOfInstruction.h
//   at the bottom: the record g_machine ...................... MachineState.h
#include "machine/MachineHost.h"
#include "machine/MachineState.h"

// Executes the word at PC (the caller guarantees PC < 4096) and says how the
// run loop goes on.
int ExecuteInstruction(WORD word, MachineHost& host);

// The stepped path: a call that does not find a quiet machine. The start
// step after a reset, the continuation of a stopped instruction, or a new
// instruction with every step taken as it stands. Works on g_machine.PC.
int ExecuteInstructionByCycles(WORD word, MachineHost& host);

// The effective address of a memory-reference word at pc; may set ADE.
WORD EffectiveAddress(WORD word, WORD pc);
