#pragma once
// Whole files in and out, for the tape files and memory images. A read takes
// the whole file (up to a limit) before the caller changes anything, so a
// file that breaks off half way changes nothing. Only ordinary files are read
// or written: a named pipe, a device, a socket or a folder (or a link to one)
// is refused before it is opened, so nothing blocks and nothing but a file is
// ever replaced. Failures come back as a sentence for a message box, naming
// what failed, the path and why.
//
// A save takes one of three routes, chosen for the target as it stands:
// - none yet, or the user's own file with one link in a folder the user may
//   write: the bytes go to a new file that takes the target's place only
//   once every byte is on disk. The new file has no name until then where
//   the file system allows it, else a short hidden one beside the target, so
//   a failed or killed save never leaves a truncated file where a good one
//   stood, and mostly leaves nothing at all. Once it has its name the folder
//   is synced too, so that a save reported done survives a power cut.
//   The new file takes the old one's mode and extended attributes, its
//   access list among them.
// - an ordinary file that replacing would change in more than its bytes (a
//   folder the user may not write, a second link, another owner or group,
//   an extended attribute the new file cannot be given): written in place,
//   so its owner, links, mode and attributes stay; the bytes it is about to
//   lose are kept first and written back if the write fails.
// - a link whose file does not exist: that file is made, as above.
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
[[nodiscard]] std::string WriteFileBytes(const std::string& strPath, const BYTE* pData,
                                         std::size_t nSize, const char* strWhat);

// Opens the file for reading, never blocking: what is not an ordinary file
// is refused before it is opened, and again after, should one have taken
// the file's place meanwhile. The descriptor, for the caller to close; or
// -1, with what failed in strError.
int OpenForReading(const std::string& strPath, const char* strWhat, std::string& strError);

// Why a path cannot be opened as an ordinary file ("it is a named pipe, not
// an ordinary file"), looked at without opening it; empty for an ordinary
// file or one that does not exist.
[[nodiscard]] std::string NotAnOrdinaryFile(const std::string& strPath);

// Test seam: the call that syncs a folder once a saved file has its name in
// it, fsync by default; 0, or -1 with errno set. A test puts its own in
// place to watch the call or to make it fail. Returns the one replaced;
// nullptr puts fsync back.
using FolderSyncFn = int (*)(int fdFolder);
FolderSyncFn SetFolderSync(FolderSyncFn fn);

// Test seam: the call that gives a new file an extended attribute of the
// file it replaces, fsetxattr by default; 0, or -1 with errno set. Returns
// the one replaced; nullptr puts fsetxattr back.
using AttributeSetFn = int (*)(int fd, const char* name, const void* value, std::size_t size, int flags);
AttributeSetFn SetAttributeSet(AttributeSetFn fn);
