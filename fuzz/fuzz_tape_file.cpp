// Any file opened on the reader: up to 65536 bytes it is mounted frame for
// frame with the head on frame 0; beyond, it is refused and the mounted tape
// stays as it was. Saving the mounted frames and opening them again gives
// the same tape, and reading runs off its end the way the reader does.
#include <algorithm>
#include <memory>
#include <vector>

#include "devices/TapeDevice.h"
#include "fuzz/FuzzFiles.h"
#include "machine/MachineState.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    static FuzzFiles files;
    static auto reader = std::make_unique<TapeReader>();
    static auto again = std::make_unique<TapeReader>();

    // A known mounted tape to compare a refusal against.
    static const BYTE kOld[] = {0x11, 0x22, 0x33, 0x44, 0x55};
    reader->MountTape(kOld, 5);
    reader->SetHead(3);

    const std::string in = files.File("in.ptp");
    FuzzFiles::Put(in, data, size);
    const TapeFile::ReadResult r = reader->OpenTape(in);
    if (size > static_cast<std::size_t>(kTapeFrames)) {
        FUZZ_CHECK(r.status == TapeFile::ReadResult::TOO_LARGE);
        FUZZ_CHECK(r.strMessage == TapeFile::kFileTooLarge);
        FUZZ_CHECK(reader->Head() == 3 && reader->m_tape.nStart == 0 && reader->m_tape.nLength == 5);
        FUZZ_CHECK(std::equal(kOld, kOld + 5, reader->m_tape.abFrames));
        return 0;
    }
    FUZZ_CHECK(r.status == TapeFile::ReadResult::OK);
    const int n = static_cast<int>(size);
    FUZZ_CHECK(reader->Head() == 0 && reader->m_tape.nStart == 0 && reader->m_tape.nLength == n);
    FUZZ_CHECK(std::equal(data, data + size, reader->m_tape.abFrames));

    // Save and load again.
    const std::string out = files.File("out.ptp");
    FUZZ_CHECK(TapeFile::Write(out, reader->m_tape.abFrames, size).empty());
    FUZZ_CHECK(again->OpenTape(out).status == TapeFile::ReadResult::OK);
    FUZZ_CHECK(again->m_tape.nLength == n);
    FUZZ_CHECK(std::equal(data, data + size, again->m_tape.abFrames));

    // The reader hands over the frames in order and then its last one again.
    const int reads = std::min(n, 64) + 2;
    for (int i = 0; i < reads; ++i) {
        const BYTE b = again->ReadFrame();
        if (n == 0) {
            FUZZ_CHECK(b == 0 && g_machine.bPtrEndOfTape == 1 && again->Head() == 0);
            continue;
        }
        const int want = std::min(i, n - 1);
        FUZZ_CHECK(b == data[want]);
        FUZZ_CHECK(g_machine.bPtrEndOfTape == (i >= n - 1 ? 1 : 0));
    }
    return 0;
}
