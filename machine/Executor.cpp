// Placeholder until the executor lands: every word halts.
#include "machine/Executor.h"

WORD EffectiveAddress(WORD word, WORD) { return word & 0x1FF; }
int ExecuteInstruction(WORD, MachineHost&) { return EXEC_HALT; }
