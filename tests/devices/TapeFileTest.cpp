// Tape files: which frames a save writes, and that reading and writing keep
// every byte, refuse what does not fit and never leave a broken file behind.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "devices/TapeFile.h"
#include "tests/devices/ChildProcess.h"
#include "tests/devices/ScratchDir.h"

namespace {

// Each case gives a save's first frame and count, and the count SavedRun must give back. A run
// ending exactly at frame 65535 gains one frame: 0+65535 gives 65536, 41+65494 gives 65495, and
// 65535+0 gives 1. A run such as 31+65505, which ends at 65536, stays as asked.
TEST(TapeFileTest, SavedRun)
{
    struct Case {
        int nFirst;
        int nCount;
        int nWritten;
    } cases[] = {
        {0, 100, 100},           // a cut at frame 100
        {101, 49, 49},           // a second cut at frame 150
        {0, 0, 0},               // a cut on the tape's first frame
        {0, 65534, 65534},       // a cut at frame 65534
        {0, 65535, 65536},       // a cut at frame 65535 takes that frame too
        {41, 65494, 65495},      // the same after an earlier cut
        {65535, 0, 1},
        {0, 65536, 65536},       // "New Tape"
        {31, 65505, 65505},
    };
    for (const Case& c : cases) {
        const TapeFile::Run run = TapeFile::SavedRun(c.nFirst, c.nCount);
        EXPECT_EQ(run.nFirst, c.nFirst);
        // The first frame always comes back as given; the streamed pair names the failing case.
        EXPECT_EQ(run.nCount, c.nWritten) << c.nFirst << "+" << c.nCount;
    }
}

TEST(TapeFileTest, BytesGoThroughUnchanged)
{
    ScratchDir dir;
    // The sizes run from an empty file to a full 65536 bytes.
    for (std::size_t n : {0u, 1u, 3u, 256u, 65535u, 65536u}) {
        std::vector<BYTE> bytes(n);
        for (std::size_t i = 0; i < n; ++i)
            bytes[i] = static_cast<BYTE>(i * 7 + (i % 3 == 0 ? 0x0D : 0x0A));
        // Both a .ptp and a .txt name are written, so the extension must not change what is
        // stored.
        for (const char* name : {"t.ptp", "t.txt"}) {
            ASSERT_EQ(TapeFile::Write(dir.File(name), bytes.data(), n), "");
            // The bytes on disk are checked directly, not only through Read, so a matching change
            // on write and on read could not hide itself.
            EXPECT_EQ(ScratchDir::Get(dir.File(name)), bytes) << n;
            const TapeFile::ReadResult r = TapeFile::Read(dir.File(name));
            ASSERT_EQ(r.status, TapeFile::ReadResult::OK) << r.strMessage;
            EXPECT_EQ(r.frames, bytes) << n;
        }
    }
}

TEST(TapeFileTest, LongerThanATapeIsRefused)
{
    ScratchDir dir;
    // 100000 frames is more than a tape holds, so the read must give TOO_LARGE, the library's own
    // message and no frames at all.
    ScratchDir::Put(dir.File("big.ptp"), std::vector<BYTE>(100000, 1));
    const TapeFile::ReadResult r = TapeFile::Read(dir.File("big.ptp"));
    EXPECT_EQ(r.status, TapeFile::ReadResult::TOO_LARGE);
    EXPECT_EQ(r.strMessage, TapeFile::kFileTooLarge);
    EXPECT_TRUE(r.frames.empty());
}

TEST(TapeFileTest, AFailedWriteKeepsTheOldFileAndLeavesNoLitter)
{
    ScratchDir dir;
    const std::string path = dir.File("good.ptp");
    const std::vector<BYTE> good(100, 0x42);
    ScratchDir::Put(path, good);
    const std::vector<BYTE> bigger(5000, 0x99);
    std::string err;
    {
        // While this limit is in scope, the 5000-byte write cannot complete; the braces end it
        // before the file is read back and listed.
        FileSizeLimit limit(1000);
        err = TapeFile::Write(path, bigger.data(), bigger.size());
    }
    EXPECT_NE(err.find("tape file"), std::string::npos) << err;
    EXPECT_NE(err.find(path), std::string::npos) << err;
    // The old 100 bytes must still be there and the directory must hold no other name, so no
    // partly written or temporary file stays behind.
    EXPECT_EQ(ScratchDir::Get(path), good);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"good.ptp"});
}

TEST(TapeFileTest, WritesThatCannotBeginSayWhy)
{
    ScratchDir dir;
    const BYTE b = 1;
    // These are three paths that cannot be opened for writing: one inside a missing directory, the
    // scratch directory itself, and an empty path.
    for (const std::string& path : {dir.File("no/such/dir.ptp"), dir.Path().string(), std::string()}) {
        const std::string err = TapeFile::Write(path, &b, 1);
        EXPECT_FALSE(err.empty()) << path;
        EXPECT_NE(err.find("Cannot"), std::string::npos) << err;
    }
    // None of the failed attempts may leave a file in the directory.
    EXPECT_TRUE(dir.Names().empty());
}

TEST(TapeFileTest, SavingThroughALinkReplacesTheFileItNames)
{
    ScratchDir dir;
    ScratchDir::Put(dir.File("real.ptp"), {1});
    std::filesystem::create_symlink(dir.File("real.ptp"), dir.File("link.ptp"));
    const BYTE frames[] = {7, 8, 9};
    ASSERT_EQ(TapeFile::Write(dir.File("link.ptp"), frames, 3), "");
    // The link must still be a link afterwards, and the new frames must be in the file it points
    // to, not in a new file put in its place.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.ptp")));
    EXPECT_EQ(ScratchDir::Get(dir.File("real.ptp")), (std::vector<BYTE>{7, 8, 9}));
}

TEST(TapeFileTest, ASavedFileKeepsThePermissionsOfTheOneItReplaces)
{
    ScratchDir dir;
    const std::string path = dir.File("p.ptp");
    ScratchDir::Put(path, {1});
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    const BYTE b = 2;
    ASSERT_EQ(TapeFile::Write(path, &b, 1), "");
    // Masking with perms::all keeps the nine read, write and execute bits and drops set-user-ID,
    // set-group-ID and sticky.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0640));
}

TEST(TapeFileTest, AFileTheUserMayNotWriteIsNotReplaced)
{
    // Root may write any file, so a root run checks this as an unprivileged user.
    ScratchDir dir;
    // The directory is open to everyone, so the child could create a file beside ro.ptp; the
    // refusal must then come from the file's mode 0444 alone.
    chmod(dir.Path().c_str(), 0777);
    const std::string path = dir.File("ro.ptp");
    ScratchDir::Put(path, {1, 2});
    GiveTo(path, true);
    std::filesystem::permissions(path, std::filesystem::perms(0444));
    const ChildResult r = RunInChild(true, [&] {
        const BYTE b = 9;
        return TapeFile::Write(path, &b, 1);
    });
    // The child must have exited normally for its text to count. That text must carry "Permission
    // denied", and the file keeps its two bytes with nothing left beside it.
    ASSERT_TRUE(r.bExited);
    EXPECT_NE(r.strText.find("Permission denied"), std::string::npos) << r.strText;
    EXPECT_EQ(ScratchDir::Get(path), (std::vector<BYTE>{1, 2}));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"ro.ptp"});
}

}  // namespace
