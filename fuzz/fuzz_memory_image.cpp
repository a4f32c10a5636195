// Any file opened as a memory image: the bytes it holds land on memory in the
// image's layout and nothing else changes; saving and opening again gives
// the same bytes.
#include <cstring>
#include <memory>

#include "fuzz/FuzzFiles.h"
#include "loading/MemoryImage.h"

namespace {

constexpr WORD Pattern(int i) { return static_cast<WORD>(0xA5C3 ^ (i * 0x9E37)); }

// The machine every input starts from, made once and copied in.
const MachineState& Pristine()
{
    static const auto m = [] {
        auto p = std::make_unique<MachineState>();
        std::memset(p.get(), 0, sizeof *p);
        for (int i = 0; i < kMemoryStorage; ++i)
            p->awMemory[i] = Pattern(i);
        return p;
    }();
    return *m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    static FuzzFiles files;
    static auto m = std::make_unique<MachineState>();
    static auto again = std::make_unique<MachineState>();
    std::memcpy(m.get(), &Pristine(), sizeof(MachineState));
    std::memcpy(again.get(), &Pristine(), sizeof(MachineState));

    const std::string in = files.File("in.znt");
    FuzzFiles::Put(in, data, size);
    FUZZ_CHECK(MemoryImage::Open(in, *m).empty());

    // Load: the file's first 8192 bytes over the pattern, nothing beyond.
    const std::size_t n = size < MemoryImage::kBytes ? size : MemoryImage::kBytes;
    const auto bytes = MemoryImage::Bytes(*m);
    for (std::size_t k = 0; k < MemoryImage::kBytes; ++k) {
        const WORD w = Pattern(static_cast<int>(k / 2));
        const BYTE old = static_cast<BYTE>(k % 2 ? w >> 8 : w & 0xFF);
        FUZZ_CHECK(bytes[k] == (k < n ? data[k] : old));
    }
    FUZZ_CHECK(std::memcmp(m->awMemory + kMemoryWords, Pristine().awMemory + kMemoryWords,
                           sizeof(WORD) * (kMemoryStorage - kMemoryWords)) == 0);

    // Save, load again: the same bytes, in a file of exactly 8192.
    const std::string out = files.File("out.znt");
    FUZZ_CHECK(MemoryImage::Save(out, *m).empty());
    FUZZ_CHECK(std::filesystem::file_size(out) == MemoryImage::kBytes);
    FUZZ_CHECK(MemoryImage::Open(out, *again).empty());
    FUZZ_CHECK(MemoryImage::Bytes(*again) == bytes);
    return 0;
}
