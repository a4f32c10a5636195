#pragma once
// A memory image ("znt"): the first 4096 memory words, each low byte first,
// word 0 first, with no header: 8192 bytes. Opening reads at most 8192 bytes
// onto memory from word 0 on; a shorter file replaces only what it holds (an
// odd length replaces the low byte of its last word and keeps the high byte),
// and the bytes of a longer one beyond 8192 are ignored. The content is not
// examined. Registers, flags and devices are never touched.
#include <array>
#include <cstddef>
#include <string>

#include "machine/MachineState.h"

namespace MemoryImage {

inline constexpr std::size_t kBytes = 2 * kMemoryWords;

// Puts image bytes onto memory: byte k onto the low byte of word k / 2 when k
// is even, its high byte when k is odd. At most kBytes are used.
void Apply(const BYTE* pBytes, std::size_t nCount, MachineState& m = g_machine);

// Memory words 0 to 4095 in the image's layout.
std::array<BYTE, kBytes> Bytes(const MachineState& m = g_machine);

// "Open Memory Image" once a path is chosen. The file is read whole before
// memory changes, so a file that cannot be read changes nothing. Empty text
// on success, else what failed and the path.
[[nodiscard]] std::string Open(const std::string& strPath, MachineState& m = g_machine);

// "Save Memory Image" once a path is chosen: 8192 bytes; an existing file is
// replaced only when the whole image has been written. Empty text on
// success, else what failed and the path.
[[nodiscard]] std::string Save(const std::string& strPath, const MachineState& m = g_machine);

// "Clear Memory" once the user said OK: every memory word 0.
void Clear(MachineState& m = g_machine);

}  // namespace MemoryImage
