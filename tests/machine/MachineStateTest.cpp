// The machine record: its start values, and where its fields lie against
// memory, so that no word a program commonly runs is slow to fetch.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>

#include "machine/MachineState.h"

namespace {

TEST(MachineState, StartValues)
{
    const auto m = std::make_unique<MachineState>();
    m->PC = 0x123;
    m->awMemory[0x7FF] = 0x4444;
    m->nMajorState = MS_EX1;
    m->stopped.nState = MS_EX1;
    InitMachineState(*m);
    EXPECT_EQ(m->bSound, 1);
    EXPECT_EQ(m->bRightKey, 1);
    EXPECT_EQ(m->PC, 0);
    EXPECT_EQ(m->awMemory[0x7FF], 0);
    EXPECT_EQ(m->nMajorState, MS_RESET);
    EXPECT_EQ(m->stopped.nState, 0);
}

// GRES: exactly its eight fields change, whatever the machine held.
TEST(MachineState, GeneralResetChangesItsFieldsAndNothingElse)
{
    for (const int fill : {0x00, 0x5A, 0xFF}) {
        const auto m = std::make_unique<MachineState>();
        std::memset(m.get(), fill, sizeof *m);
        m->nMajorState = MS_EX1;
        const auto expected = std::make_unique<MachineState>();
        std::memcpy(expected.get(), m.get(), sizeof *m);
        expected->RUN = expected->CAR = expected->IM = 0;
        expected->MPE = expected->ADE = expected->TRP = 0;
        expected->byIoReady = 0;
        expected->nMajorState = MS_RESET;
        GeneralReset(*m);
        EXPECT_EQ(std::memcmp(m.get(), expected.get(), sizeof *m), 0) << "fill " << fill;
    }
}

// The word of addressable memory whose low twelve address bits (mod 4 KiB)
// are those of the field at `offset`, taken in the lower 4 KiB of memory;
// the word 0x800 higher shares them too.
unsigned AliasedWord(std::size_t offset)
{
    const std::size_t memory = offsetof(MachineState, awMemory);
    return static_cast<unsigned>(((offset + 4096 - memory % 4096) % 4096) / 2);
}

TEST(MachineState, FieldsWrittenPerInstructionAliasOnlyTheTopOfMemory)
{
    struct Field {
        const char* name;
        std::size_t offset;
    };
    const Field fields[] = {
        {"PC", offsetof(MachineState, PC)},
        {"AC", offsetof(MachineState, AC)},
        {"CAR", offsetof(MachineState, CAR)},
        {"MA", offsetof(MachineState, MA)},
        {"MB", offsetof(MachineState, MB)},
        {"abStateLamp", offsetof(MachineState, abStateLamp)},
        {"wLastOp", offsetof(MachineState, wLastOp)},
        {"bLastQ", offsetof(MachineState, bLastQ)},
        {"bLastP", offsetof(MachineState, bLastP)},
        {"TRP", offsetof(MachineState, TRP)},
        {"RUN", offsetof(MachineState, RUN)},
        {"nMajorState", offsetof(MachineState, nMajorState)},
        {"byIoReady", offsetof(MachineState, byIoReady)},
        {"bImPending", offsetof(MachineState, bImPending)},
        {"stopped", offsetof(MachineState, stopped)},
        {"the last byte", sizeof(MachineState) - 1},
    };
    for (const Field& f : fields) {
        // The top 256 words (and those 0x800 lower): far from the interrupt
        // entry, the bootstrap and the loader at the bottom, and from the
        // usual program areas. Today MA is at 0x77C.
        EXPECT_GE(AliasedWord(f.offset), 0x700u) << f.name;
    }
    // The fields before memory take the last words, and those after it
    // end just below them: the record is whole pages.
    const std::size_t head = offsetof(MachineState, awMemory);
    EXPECT_EQ(AliasedWord(offsetof(MachineState, bSound)), 0x800u - head / 2);
    EXPECT_EQ(AliasedWord(sizeof(MachineState) - 1), AliasedWord(offsetof(MachineState, bSound)) - 1);
}

}  // namespace
