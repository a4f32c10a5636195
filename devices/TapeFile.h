#pragma once
// A tape file ("ptp" or "txt", the same bytes either way): a run of tape
// frames, one byte per frame, the run's first frame first, with no header,
// trailer or line-end translation. 0 to 65536 bytes; the reader refuses
// longer files. Opening puts file byte k into frame k.
#include <cstddef>
#include <string>
#include <vector>

#include "devices/PaperTape.h"

namespace TapeFile {

// Shown with the stop icon when a file is longer than a tape.
inline constexpr char kFileTooLarge[] = "FILE TOO LARGE ! ? ( CANCEL OPEN )";

struct Run {
    int nFirst;
    int nCount;
};

// The frames a save of (nFirst, nCount) writes: nCount of them while the run
// ends below frame 65535; once it reaches frame 65535 (as a cut with the head
// on the last frame does), every frame from nFirst through 65535.
Run SavedRun(int nFirst, int nCount);

struct ReadResult {
    enum Status { OK, TOO_LARGE, FAILED };
    Status status = FAILED;
    std::vector<BYTE> frames;   // the file's bytes when OK
    std::string strMessage;     // kFileTooLarge, or what failed and the path
};

// Reads the whole file; nothing is mounted here, so a refused or broken file
// leaves every tape as it was.
ReadResult Read(const std::string& strPath);

// Writes exactly these frames. Empty text on success, else what failed.
[[nodiscard]] std::string Write(const std::string& strPath, const BYTE* pFrames, std::size_t nCount);

// Writes the run SavedRun(nFirst, nCount) of the tape.
[[nodiscard]] std::string WriteRun(const std::string& strPath, const PaperTape& tape, int nFirst,
                                   int nCount);

}  // namespace TapeFile
