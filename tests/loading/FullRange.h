#pragma once
// A memory that loads through the largest range, 0x001-0xFFF. That range
// also covers the running loader (0x4C-0x5F), its action cell and its three
// working cells (0x60-0x63), and each of those words is stored over the
// loader while it runs. It loads when memory held there what the loader
// holds at that moment, as after an earlier load: the loader's own words,
// the action word, the check so far, the count so far and the pointer itself.
#include <cstdint>

#include "machine/MachineState.h"

// The second-stage loader as the loader block leaves it in words 0x4C-0x5F.
inline constexpr WORD kLoaderWords[20] = {
    0x084F, 0x3863, 0x4054, 0x0060, 0x3C63, 0x5063, 0x2861, 0x3861, 0x7021, 0x4054,
    0x7036, 0x8808, 0x7021, 0x4058, 0x7026, 0x5062, 0x4050, 0x2861, 0x6842, 0x405F,
};

// Words that differ from address to address in INITIAL..FINAL.
inline void FillRandomWords(MachineState& m, int initial, int final, std::uint32_t seed)
{
    for (int a = initial; a <= final; ++a) {
        seed = seed * 1103515245u + 12345u;
        m.awMemory[a] = static_cast<WORD>(seed >> 12);
    }
}

// Random words everywhere but in 0x4C-0x63, which get what the loader holds
// when each of them is stored; the action word is the halt.
inline void FillFullRangeMemory(MachineState& m, std::uint32_t seed)
{
    FillRandomWords(m, 0x001, 0xFFF, seed);
    for (int i = 0; i < 20; ++i)
        m.awMemory[0x4C + i] = kLoaderWords[i];
    const WORD wCount = 0xEFFF, wBase = 0x0000;   // -(4095 + 2) and INITIAL - 1
    m.awMemory[0x60] = 0x6F00;
    WORD check = wCount ^ wBase;
    for (int a = 1; a <= 0x60; ++a)
        check ^= m.awMemory[a];
    m.awMemory[0x61] = check;
    m.awMemory[0x62] = static_cast<WORD>(wCount + 1 + 0x62);
    m.awMemory[0x63] = 0x0063;
}
