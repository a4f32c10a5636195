/*
 * Converts between memory words and the image's byte layout: Open reads the whole file through
 * ReadFileBytes and only then passes its bytes to Apply, Save lays memory out with Bytes and
 * writes it through WriteFileBytes, and Clear zeroes memory without any file.
 */
#include "loading/MemoryImage.h"

#include <algorithm>
#include <cstring>

#include "devices/FileBytes.h"

namespace MemoryImage {

namespace {
constexpr char kWhat[] = "memory image";
}

void Apply(const BYTE* pBytes, std::size_t nCount, MachineState& m)
{
    // Clamping keeps k / 2 below kMemoryWords, so a longer buffer never writes past memory.
    nCount = std::min(nCount, kBytes);
    for (std::size_t k = 0; k < nCount; ++k) {
        // Example: k = 5 merges pBytes[5] into the high byte of word 2 and keeps that word's low
        // byte.
        WORD& w = m.awMemory[k / 2];
        if (k % 2 == 0)
            w = static_cast<WORD>((w & 0xFF00) | pBytes[k]);
        else
            w = static_cast<WORD>((w & 0x00FF) | (pBytes[k] << 8));
    }
}

std::array<BYTE, kBytes> Bytes(const MachineState& m)
{
    std::array<BYTE, kBytes> bytes;
    for (int i = 0; i < kMemoryWords; ++i) {
        bytes[2 * i] = static_cast<BYTE>(m.awMemory[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<BYTE>(m.awMemory[i] >> 8);
    }
    return bytes;
}

std::string Open(const std::string& strPath, MachineState& m)
{
    const FileRead file = ReadFileBytes(strPath, kBytes, kWhat);
    if (!file.Ok())
        return file.strError;
    Apply(file.bytes.data(), file.bytes.size(), m);
    return {};
}

std::string Save(const std::string& strPath, const MachineState& m)
{
    const std::array<BYTE, kBytes> bytes = Bytes(m);
    return WriteFileBytes(strPath, bytes.data(), bytes.size(), kWhat);
}

void Clear(MachineState& m)
{
    std::fill(std::begin(m.awMemory), std::end(m.awMemory), WORD{0});
}

}  // namespace MemoryImage
