#pragma once
// The bootstrap that "Set IPL" plants: seven instruction words at 0x000-0x006
// and the load pointer at 0x063. Run from word 1, it reads the reader's tape
// frame by frame under reader interrupts: every frame f, after a frame p,
// stores ((p AND 0x7F) << 9) OR f at the word the pointer names, and the
// pointer moves on when p has bit 7 set. Every loadable tape begins with a
// loader block written in this code.
#include <array>

#include "machine/MachineState.h"

namespace IplBootstrap {

struct Word {
    WORD wAddress;
    WORD wValue;
};

inline constexpr std::array<Word, 8> kWords = {{
    {0x000, 0x0000},   // the interrupt entry's return address
    {0x001, 0x7026},   // IOT reader: AC |= buffer, read the next frame
    {0x002, 0x3C63},   // STA indirect through the load pointer
    {0x003, 0x6C61},   // ION; skip the advance when CAR is 0
    {0x004, 0x5063},   // ISZ the load pointer
    {0x005, 0x8809},   // LSL 9: CAR = bit 7 of the frame, AC = bits 6-0 high
    {0x006, 0x4006},   // B self, until the reader interrupts
    {0x063, 0x0060},   // the load pointer
}};

// "Set IPL" once the user said OK: writes these words and nothing else;
// registers, flags and the reader are left alone.
void Plant(MachineState& m = g_machine);

}  // namespace IplBootstrap
