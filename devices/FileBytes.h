#pragma once
// Whole files in and out, for the tape files and memory images. A read takes
// the whole file (up to a limit) before the caller changes anything, so a
// file that breaks off half way changes nothing. A write goes to a temporary
// file beside the target, which replaces the target only once every byte is
// on disk, so a failed save never leaves a truncated file where a good one
// stood. Failures come back as a sentence for a message box, naming what
// failed and the path.
#include <cstddef>
#include <string>
#include <vector>

#include "machine/Types.h"

struct FileRead {
    std::vector<BYTE> bytes;   // what was read, at most the limit
    bool bLonger = false;      // the file goes on beyond the limit
    std::string strError;      // empty when the read worked
    bool Ok() const { return strError.empty(); }
};

// Reads the file from its start: at most nLimit bytes; bLonger tells whether
// more follow. strWhat names the file for the user ("tape file").
FileRead ReadFileBytes(const std::string& strPath, std::size_t nLimit, const char* strWhat);

// Replaces (or creates) the file with exactly these bytes. Returns an empty
// text on success, else what failed.
std::string WriteFileBytes(const std::string& strPath, const BYTE* pData, std::size_t nSize,
                           const char* strWhat);
