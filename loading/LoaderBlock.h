#pragma once
// The loader block: 30 fixed words punched after the leader of every loadable
// tape, each high byte first. Read in through the bootstrap's frame code they
// set the bootstrap's load pointer to 0x4C, lay down the second-stage loader
// in words 0x4C-0x62 and finally store a branch to it into word 1, so the
// next reader interrupt hands control over.
#include <array>

#include "machine/Types.h"

inline constexpr std::array<WORD, 30> kLoaderBlock = {
    0x00AD, 0x0062, 0x8000, 0x6280, 0x004C, 0x844F, 0x9C63, 0xA054, 0x8060, 0x9E63,
    0xA863, 0x9461, 0x9C61, 0xB821, 0xA054, 0xB836, 0xC408, 0xB821, 0xA058, 0xB826,
    0xA862, 0xA050, 0x9461, 0xB442, 0xA05F, 0x8000, 0x8000, 0x8000, 0x0080, 0x204C,
};

// The exclusive-or of the 30 words; the first check word is this XOR the
// action word.
constexpr WORD LoaderBlockXor()
{
    WORD x = 0;
    for (WORD w : kLoaderBlock)
        x ^= w;
    return x;
}
static_assert(LoaderBlockXor() == 0x088D);
