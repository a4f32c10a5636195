/*
 * Turns the dialog's entry texts into a Request, and a Request's memory range into tape frames.
 * The tape holds leader frames, the loader block with the action word and a checksum, then a
 * count, a base, the words and a second checksum, and leader frames again.
 */
#include "loading/LoadableTape.h"

#include "devices/TapeFile.h"
#include "loading/HexEntry.h"
#include "loading/LoaderBlock.h"

namespace LoadableTape {

namespace {

void PutWord(std::vector<BYTE>& frames, WORD w)
{
    frames.push_back(static_cast<BYTE>(w >> 8));
    frames.push_back(static_cast<BYTE>(w & 0xFF));
}

// The range a tape may carry, one rule for the check the user meets and for
// the builder: word 1 up to the last word of memory, INITIAL not above FINAL.
bool WordsFit(std::int32_t nInitial, std::int32_t nFinal)
{
    return nInitial >= 1 && nInitial <= nFinal && nFinal < kMemoryWords;
}

}  // namespace

WORD ActionWord(const Entries& entries, std::int32_t nG)
{
    if (entries.nBranch) {
        // G keeps its low 9 bits; with both options set, G 0x1FF gives 0x47FF.
        WORD w = static_cast<WORD>(0x4000 | (nG & 0x1FF));
        if (entries.nIndirect)
            w |= 0x0400;
        if (entries.nPage)
            w |= 0x0200;
        return w;
    }
    if (entries.nHalt)
        return kHaltAction;
    // When neither branch nor halt is chosen, the action is the code entry's low 16 bits, so "-1"
    // gives 0xFFFF.
    return static_cast<WORD>(ReadHexEntry(entries.strCode) & 0xFFFF);
}

Request ReadEntries(const Entries& entries)
{
    Request r;
    r.nInitial = ReadHexEntry(entries.strInitial);
    r.nFinal = ReadHexEntry(entries.strFinal);
    r.nG = ReadHexEntry(entries.strG);
    r.wAction = ActionWord(entries, r.nG);
    return r;
}

bool RangeIsValid(const Request& r)
{
    return WordsFit(r.nInitial, r.nFinal) && r.nG <= 0x1FF;
}

std::vector<BYTE> Build(std::int32_t nInitial, std::int32_t nFinal, WORD wAction,
                        const MachineState& m)
{
    if (!WordsFit(nInitial, nFinal))
        return {};
    const int nWords = nFinal - nInitial + 1;
    std::vector<BYTE> frames;
    frames.reserve(static_cast<std::size_t>(FrameCount(nWords)));

    frames.insert(frames.end(), kLeaderFrames, BYTE{0});
    WORD wCheck = 0;
    for (WORD w : kLoaderBlock) {
        PutWord(frames, w);
        wCheck ^= w;
    }
    PutWord(frames, wAction);
    // The first checksum is the XOR of every loader word and the action word.
    PutWord(frames, static_cast<WORD>(wCheck ^ wAction));

    // The count is minus (words + 2) in 16 bits: INITIAL 0x100 and FINAL 0x10F give 0x100 - 0x10F
    // - 3 = -18, stored as 0xFFEE.
    const WORD wCount = static_cast<WORD>(nInitial - nFinal - 3);
    const WORD wBase = static_cast<WORD>(nInitial - 1);
    PutWord(frames, wCount);
    PutWord(frames, wBase);
    // The second checksum starts afresh, as the XOR of the base, the count and every data word.
    wCheck = wBase ^ wCount;
    for (int a = nInitial; a <= nFinal; ++a) {
        PutWord(frames, m.awMemory[a]);
        wCheck ^= m.awMemory[a];
    }
    PutWord(frames, wCheck);
    frames.insert(frames.end(), kLeaderFrames, BYTE{0});
    return frames;
}

std::string Save(const std::string& strPath, const std::vector<BYTE>& frames)
{
    return TapeFile::Write(strPath, frames.data(), frames.size());
}

}  // namespace LoadableTape
