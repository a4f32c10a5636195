#pragma once
// A loadable tape: a tape file the machine loads by itself through the
// bootstrap of "Set IPL". Its frames, every word high byte first:
//
//   8 blank frames of leader
//   the 30 words of the loader block
//   the action word            executed after a good load
//   the first check word       loader block XOR action word (never verified)
//   the count word             INITIAL - FINAL - 3, that is -(N + 2)
//   the base word              INITIAL - 1
//   N data words               memory INITIAL .. FINAL as it stands now
//   the second check word      base XOR count XOR every data word
//   8 blank frames of trailer
//
// 2N + 86 frames in all. INITIAL = FINAL = 0x100 holding 0x1234 with Halt
// gives 88 frames ending 6F 00, 67 8D, FF FD, 00 FF, 12 34, ED 36 and the
// trailer.
#include <cstdint>
#include <string>
#include <vector>

#include "machine/MachineState.h"

namespace LoadableTape {

inline constexpr int kLeaderFrames = 8;
inline constexpr WORD kHaltAction = 0x6F00;   // QSS

// Shown with OK and Cancel when a range check fails; OK opens the dialog
// again with its defaults.
inline constexpr char kRangeMessage[] =
    " INITIAL > 0\n INITIAL <= FINAL\n FINAL < 1000 (HEX)\n G <= 1FF (HEX)";
static_assert(kMemoryWords == 0x1000, "the message names the end of memory");

// What the loadable-tape dialog hands over: its four entry texts as typed
// and its check states (nonzero: checked). The defaults are what the
// dialog shows each time it opens.
struct Entries {
    std::string strInitial = "0001";
    std::string strFinal = "0FFF";
    std::string strG = "05F";
    std::string strCode = "6F00";
    int nBranch = 0;
    int nHalt = 1;
    int nIndirect = 0;
    int nPage = 0;
};

// The entries read as numbers (see ReadHexEntry) with the action formed.
struct Request {
    std::int32_t nInitial;
    std::int32_t nFinal;
    std::int32_t nG;
    WORD wAction;
};

// Branch: 0x4000 OR (G AND 0x1FF), with 0x0400 for Q and 0x0200 for P.
// Otherwise Halt: 0x6F00. Otherwise Code: the low 16 bits of the code entry
// (read only in this case). Code is whatever is neither Branch nor Halt.
WORD ActionWord(const Entries& entries, std::int32_t nG);

Request ReadEntries(const Entries& entries);

// The four range checks, the same for every action (G is checked even for
// Halt and Code): INITIAL >= 1, INITIAL <= FINAL, FINAL < 0x1000,
// G <= 0x1FF, on signed 32-bit values.
bool RangeIsValid(const Request& request);

inline constexpr int FrameCount(int nWords) { return 2 * nWords + 86; }

// The tape's frames for memory INITIAL .. FINAL; empty when the range fails
// the checks above (G aside).
std::vector<BYTE> Build(std::int32_t nInitial, std::int32_t nFinal, WORD wAction,
                        const MachineState& m = g_machine);
inline std::vector<BYTE> Build(const Request& request, const MachineState& m = g_machine)
{
    return Build(request.nInitial, request.nFinal, request.wAction, m);
}

// Writes the frames as a tape file; an existing file is replaced only when
// the whole tape has been written. Empty text on success, else what failed.
[[nodiscard]] std::string Save(const std::string& strPath, const std::vector<BYTE>& frames);

}  // namespace LoadableTape
