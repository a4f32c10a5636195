// "Set IPL" writes the bootstrap's eight words and nothing else.
#include <gtest/gtest.h>

#include <memory>

#include "loading/IplBootstrap.h"

namespace {

TEST(IplBootstrapTest, PlantsItsWordsAndTouchesNothingElse)
{
    auto m = std::make_unique<MachineState>();
    InitMachineState(*m);
    // Every word starts as 0x5555, so any word the plant changes stands out.
    for (int i = 0; i < kMemoryWords; ++i)
        m->awMemory[i] = 0x5555;
    m->PC = 0x321;
    m->AC = 0x1111;
    m->CAR = 1;
    m->byPtrBuffer = 0x80;
    IplBootstrap::Plant(*m);

    const WORD want[] = {0x0000, 0x7026, 0x3C63, 0x6C61, 0x5063, 0x8809, 0x4006};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(m->awMemory[i], want[i]) << i;
    EXPECT_EQ(m->awMemory[0x63], 0x0060);
    // Word 0x63 is the only word above 6 allowed to change; ASSERT stops at the first stray word.
    for (int i = 7; i < kMemoryWords; ++i) {
        if (i != 0x63) {
            ASSERT_EQ(m->awMemory[i], 0x5555) << i;
        }
    }
    // Registers and the reader buffer keep their values; the plant writes memory only.
    EXPECT_EQ(m->PC, 0x321);
    EXPECT_EQ(m->AC, 0x1111);
    EXPECT_EQ(m->CAR, 1);
    EXPECT_EQ(m->byPtrBuffer, 0x80);
}

}  // namespace
