/*
 * Moves tapes between files and frames. Read returns a file's bytes without touching any tape, and
 * Write puts frames into a file. WriteRun first trims the requested run with SavedRun, then writes
 * that slice of the tape.
 */
#include "devices/TapeFile.h"

#include <algorithm>

#include "devices/FileBytes.h"

namespace TapeFile {

namespace {
constexpr char kWhat[] = "tape file";
}

Run SavedRun(int nFirst, int nCount)
{
    nFirst = std::clamp(nFirst, 0, kLastTapeFrame);
    nCount = std::max(nCount, 0);
    // A run that reaches the last frame is stretched to the tape's end: nFirst 65530 with nCount 5
    // gives 65535, so nCount becomes 65536 - 65530 = 6.
    if (nFirst + nCount >= kLastTapeFrame)
        nCount = kTapeFrames - nFirst;
    return {nFirst, nCount};
}

ReadResult Read(const std::string& strPath)
{
    ReadResult result;
    FileRead file = ReadFileBytes(strPath, kTapeFrames, kWhat);
    if (!file.Ok()) {
        result.strMessage = std::move(file.strError);
        return result;
    }
    if (file.bLonger) {
        result.status = ReadResult::TOO_LARGE;
        result.strMessage = kFileTooLarge;
        return result;
    }
    result.status = ReadResult::OK;
    result.frames = std::move(file.bytes);
    return result;
}

std::string Write(const std::string& strPath, const BYTE* pFrames, std::size_t nCount)
{
    return WriteFileBytes(strPath, pFrames, nCount, kWhat);
}

std::string WriteRun(const std::string& strPath, const PaperTape& tape, int nFirst, int nCount)
{
    const Run run = SavedRun(nFirst, nCount);
    return Write(strPath, tape.abFrames + run.nFirst, static_cast<std::size_t>(run.nCount));
}

}  // namespace TapeFile
