// Any text typed into the loadable-tape dialog: the entry rule gives what
// the C library's hexadecimal reading gives, saturated to 32 bits; a value
// written back as text reads the same again; and whatever the four entries
// say, the tape is either refused by the range checks or has 2N + 86 frames.
#include <cinttypes>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/FuzzFiles.h"
#include "loading/HexEntry.h"
#include "loading/LoadableTape.h"

namespace {

std::int32_t Reference(const std::string& text)
{
    const long long v = std::strtoll(text.c_str(), nullptr, 16);
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::int32_t value = ReadHexEntry(text);
    FUZZ_CHECK(value == Reference(text));

    // Written back in each form the rule accepts, it reads the same.
    const std::int64_t v = value;
    const std::uint64_t mag = static_cast<std::uint64_t>(v < 0 ? -v : v);
    const char* sign = v < 0 ? "-" : "";
    char buf[64];
    for (const char* form : {"%s%" PRIX64, "  %s0x%" PRIx64, "\t%s0X%016" PRIX64 "zz"}) {
        std::snprintf(buf, sizeof buf, form, sign, mag);
        FUZZ_CHECK(ReadHexEntry(buf) == value);
    }

    // The four entries cut from the text, every action tried.
    static auto m = std::make_unique<MachineState>();
    LoadableTape::Entries e;
    const std::size_t q = size / 4;
    e.strInitial = text.substr(0, q);
    e.strFinal = text.substr(q, q);
    e.strG = text.substr(2 * q, q);
    e.strCode = text.substr(3 * q);
    for (int action = 0; action < 3; ++action) {
        e.nBranch = action == 0;
        e.nHalt = action == 1;
        e.nIndirect = size % 2;
        e.nPage = size % 3 == 0;
        const LoadableTape::Request r = LoadableTape::ReadEntries(e);
        if (action == 1)
            FUZZ_CHECK(r.wAction == 0x6F00);
        if (action == 0)
            FUZZ_CHECK((r.wAction & 0xF800) == 0x4000 && (r.wAction & 0x1FF) == (r.nG & 0x1FF));
        const std::vector<BYTE> frames = LoadableTape::Build(r, *m);
        if (LoadableTape::RangeIsValid(r))
            FUZZ_CHECK(frames.size() ==
                       static_cast<std::size_t>(LoadableTape::FrameCount(r.nFinal - r.nInitial + 1)));
        if (r.nInitial < 1 || r.nInitial > r.nFinal || r.nFinal >= 0x1000)
            FUZZ_CHECK(frames.empty());
    }
    return 0;
}
