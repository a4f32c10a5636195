// Saving meets the file system: for each kind of target, whether the bytes
// are written, whether the file keeps its owner, links and mode, and that
// what is no file is refused and left as it was. Cases that a user without
// privileges must meet run in a child that has dropped to such a user when
// the tests run as root.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "devices/FileBytes.h"
#include "tests/devices/ChildProcess.h"
#include "tests/devices/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

const std::vector<BYTE> kOld = {1, 2, 3, 4, 5, 6, 7, 8};
const std::vector<BYTE> kNew = {0x80, 0x81, 0x82};

enum class Outcome {
    Replaced,  // a new file took the old one's place, with its mode, owner and group
    InPlace,   // the same file, rewritten: owner, group, links and mode as they were
    Created,   // a file that was not there
    Refused,   // no file: the message says why; nothing changed
    Denied,    // the system's "Permission denied"; nothing changed
};

struct Scene {
    ScratchDir dir;
    std::string folder;   // where the case's files are
    std::string target;   // the name saved to
    std::string file;     // the ordinary file behind it, whose bytes are checked
    std::string other;    // a second name of the same file, if any
};

struct Case {
    const char* name;
    bool bUnprivileged;   // saved by a user without privileges
    bool bNeedsRoot;      // its files belong to two users
    std::function<void(Scene&)> setup;
    Outcome outcome;
};

std::string Put(Scene& s, const std::string& name, bool bUnprivileged, mode_t mode = 0644)
{
    const std::string path = s.folder + name;
    ScratchDir::Put(path, kOld);
    chmod(path.c_str(), mode);
    GiveTo(path, bUnprivileged);
    return path;
}

std::string LongName(char c) { return std::string(251, c) + ".ptp"; }

void MakeSocket(const std::string& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    path.copy(addr.sun_path, sizeof addr.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << path;
    close(fd);
}

const Case kCases[] = {
    {"a new file", true, false, [](Scene& s) { s.target = s.file = s.folder + "new.ptp"; }, Outcome::Created},
    {"one's own file", true, false, [](Scene& s) { s.target = s.file = Put(s, "own.ptp", true, 0640); },
     Outcome::Replaced},
    {"one's own file, as root may", false, false,
     [](Scene& s) { s.target = s.file = Put(s, "own.ptp", false, 0600); }, Outcome::Replaced},
    {"a writable file in a folder the user may not write", true, false,
     [](Scene& s) {
         s.target = s.file = Put(s, "ro.ptp", true, 0664);
         chmod(s.folder.c_str(), 0555);
     },
     Outcome::InPlace},
    {"another user's world-writable file in a sticky folder", true, true,
     [](Scene& s) {
         chown(s.folder.c_str(), 0, 0);
         chmod(s.folder.c_str(), 01777);
         s.target = s.file = Put(s, "theirs.ptp", false, 0666);
     },
     Outcome::InPlace},
    {"one's own file in a sticky folder", true, false,
     [](Scene& s) {
         chmod(s.folder.c_str(), 01777);
         s.target = s.file = Put(s, "mine.ptp", true, 0644);
     },
     Outcome::Replaced},
    {"a file with a second link", false, false,
     [](Scene& s) {
         s.target = s.file = Put(s, "a.ptp", false);
         s.other = s.folder + "b.ptp";
         fs::create_hard_link(s.file, s.other);
     },
     Outcome::InPlace},
    {"another user's file saved by root", false, true,
     [](Scene& s) { s.target = s.file = Put(s, "users.ptp", true, 0640); }, Outcome::InPlace},
    {"one's own file of another group", false, true,
     [](Scene& s) {
         s.target = s.file = Put(s, "group.ptp", false, 0664);
         ASSERT_EQ(chown(s.file.c_str(), static_cast<uid_t>(-1), kNobody), 0);
     },
     Outcome::InPlace},
    {"a dangling symbolic link", false, false,
     [](Scene& s) {
         s.target = s.folder + "link.ptp";
         s.file = s.folder + "made.ptp";
         fs::create_symlink("made.ptp", s.target);
     },
     Outcome::Created},
    {"a symbolic link to a file", true, false,
     [](Scene& s) {
         s.file = Put(s, "real.ptp", true, 0600);
         s.target = s.folder + "link.ptp";
         fs::create_symlink(s.file, s.target);
     },
     Outcome::Replaced},
    {"a named pipe", false, false,
     [](Scene& s) {
         s.target = s.folder + "pipe.ptp";
         ASSERT_EQ(mkfifo(s.target.c_str(), 0666), 0);
     },
     Outcome::Refused},
    {"a symbolic link to a named pipe", true, false,
     [](Scene& s) {
         ASSERT_EQ(mkfifo((s.folder + "pipe").c_str(), 0666), 0);
         s.target = s.folder + "pipe.ptp";
         fs::create_symlink("pipe", s.target);
     },
     Outcome::Refused},
    // Saved by a user who may not write /dev, so that a save that wrongly
    // replaced the link's target could not harm the system's device.
    {"a symbolic link to a device node", true, false,
     [](Scene& s) {
         s.target = s.folder + "null.ptp";
         fs::create_symlink("/dev/null", s.target);
     },
     Outcome::Refused},
    {"a folder", false, false,
     [](Scene& s) {
         s.target = s.folder + "dir.ptp";
         fs::create_directory(s.target);
     },
     Outcome::Refused},
    {"a socket", false, false,
     [](Scene& s) {
         s.target = s.folder + "s.ptp";
         MakeSocket(s.target);
     },
     Outcome::Refused},
    {"a new file with a name of 255 bytes", true, false,
     [](Scene& s) { s.target = s.file = s.folder + LongName('n'); }, Outcome::Created},
    {"a file with a name of 255 bytes", true, false,
     [](Scene& s) { s.target = s.file = Put(s, LongName('o'), true); }, Outcome::Replaced},
    {"one's own file that is read-only", true, false,
     [](Scene& s) { s.target = s.file = Put(s, "ro.ptp", true, 0444); }, Outcome::Denied},
};

struct Seen {
    bool bExists = false;
    struct stat st {};
    std::string strLink;
};

Seen Look(const std::string& path)
{
    Seen seen;
    seen.bExists = lstat(path.c_str(), &seen.st) == 0;
    if (seen.bExists && S_ISLNK(seen.st.st_mode))
        seen.strLink = fs::read_symlink(path).string();
    return seen;
}

std::set<std::string> Names(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

mode_t CreatedMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

TEST(SaveTargetTest, EachKindOfTargetIsWrittenKeptOrRefused)
{
    const bool bRoot = geteuid() == 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        if (c.bNeedsRoot && !bRoot) {
            // Only root can make a file that belongs to someone else.
            std::printf("[ NOTE ] not root: \"%s\" left out\n", c.name);
            continue;
        }
        Scene s;
        chmod(s.dir.Path().c_str(), 0755);
        s.folder = s.dir.File("f") + "/";
        ASSERT_TRUE(fs::create_directory(s.folder));
        GiveTo(s.folder, c.bUnprivileged);
        c.setup(s);
        if (::testing::Test::HasFatalFailure())
            return;

        const Seen target = Look(s.target);
        const Seen file = Look(s.file);
        const std::set<std::string> names = Names(s.folder);

        const ChildResult r = RunInChild(c.bUnprivileged, [&] {
            return WriteFileBytes(s.target, kNew.data(), kNew.size(), "tape file");
        });
        ASSERT_TRUE(r.bExited);
        const std::string& err = r.strText;

        // The name saved to stays what it was: a link stays the same link.
        const Seen targetAfter = Look(s.target);
        if (target.bExists) {
            EXPECT_EQ(targetAfter.st.st_mode & S_IFMT, target.st.st_mode & S_IFMT);
            EXPECT_EQ(targetAfter.strLink, target.strLink);
        }
        const Seen after = Look(s.file);
        std::set<std::string> expectedNames = names;
        switch (c.outcome) {
        case Outcome::Replaced:
        case Outcome::InPlace:
            EXPECT_EQ(err, "");
            EXPECT_EQ(ScratchDir::Get(s.file), kNew);
            EXPECT_EQ(after.st.st_uid, file.st.st_uid);
            EXPECT_EQ(after.st.st_gid, file.st.st_gid);
            EXPECT_EQ(after.st.st_mode, file.st.st_mode);
            EXPECT_EQ(after.st.st_nlink, file.st.st_nlink);
            if (c.outcome == Outcome::InPlace)
                EXPECT_EQ(after.st.st_ino, file.st.st_ino) << "written in place";
            else
                EXPECT_NE(after.st.st_ino, file.st.st_ino) << "replaced by a complete new file";
            if (!s.other.empty()) {
                EXPECT_EQ(ScratchDir::Get(s.other), kNew) << "the second link sees the new bytes";
            }
            break;
        case Outcome::Created:
            EXPECT_EQ(err, "");
            ASSERT_TRUE(after.bExists);
            EXPECT_TRUE(S_ISREG(after.st.st_mode));
            EXPECT_EQ(after.st.st_mode & 07777, CreatedMode());
            EXPECT_EQ(after.st.st_uid, c.bUnprivileged && bRoot ? kNobody : geteuid());
            EXPECT_EQ(ScratchDir::Get(s.file), kNew);
            expectedNames.insert(fs::path(s.file).filename().string());
            break;
        case Outcome::Refused:
            EXPECT_NE(err.find("\"" + s.target + "\""), std::string::npos) << err;
            EXPECT_NE(err.find("not an ordinary file"), std::string::npos) << err;
            EXPECT_EQ(targetAfter.st.st_ino, target.st.st_ino);
            EXPECT_EQ(targetAfter.st.st_mtime, target.st.st_mtime);
            break;
        case Outcome::Denied:
            EXPECT_NE(err.find("Permission denied"), std::string::npos) << err;
            EXPECT_EQ(ScratchDir::Get(s.file), kOld);
            EXPECT_EQ(after.st.st_ino, file.st.st_ino);
            break;
        }
        // Nothing is left beside the target.
        EXPECT_EQ(Names(s.folder), expectedNames);
        chmod(s.folder.c_str(), 0755);
    }
    // The device a link named is still the device.
    struct stat null;
    ASSERT_EQ(stat("/dev/null", &null), 0);
    EXPECT_TRUE(S_ISCHR(null.st_mode));
}

// A write that fails half way (a file-size limit makes it fail as a full
// disk would) leaves a file written in place with its old bytes.
TEST(SaveTargetTest, AFailedWriteInPlacePutsTheOldBytesBack)
{
    ScratchDir dir;
    const std::string path = dir.File("a.ptp");
    const std::vector<BYTE> old(3000, 0x42);
    ScratchDir::Put(path, old);
    fs::create_hard_link(path, dir.File("b.ptp"));
    struct stat before;
    ASSERT_EQ(stat(path.c_str(), &before), 0);

    const ChildResult r = RunInChild(false, [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lim{5000, 5000};
        setrlimit(RLIMIT_FSIZE, &lim);
        const std::vector<BYTE> bigger(20000, 0x99);
        return WriteFileBytes(path, bigger.data(), bigger.size(), "tape file");
    });
    ASSERT_TRUE(r.bExited);
    EXPECT_NE(r.strText.find("File too large"), std::string::npos) << r.strText;
    EXPECT_NE(r.strText.find(path), std::string::npos) << r.strText;
    EXPECT_EQ(r.strText.find("could not be written back"), std::string::npos) << r.strText;
    EXPECT_EQ(ScratchDir::Get(path), old);
    struct stat after;
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(dir.Names().size(), 2u);
}

bool MakesUnnamedFiles(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

// A save killed while it writes (the limit's signal kills it as a kill
// would) leaves the old file and nothing beside it.
TEST(SaveTargetTest, ASaveKilledHalfWayLeavesNothingBehind)
{
    ScratchDir dir;
    if (!MakesUnnamedFiles(dir.Path().string()))
        GTEST_SKIP() << "this file system makes no unnamed files; a short hidden name is used";
    const std::string path = dir.File("t.ptp");
    const std::vector<BYTE> old(100, 0x42);
    ScratchDir::Put(path, old);
    for (const std::string& target : {path, dir.File("new.ptp")}) {
        const ChildResult r = RunInChild(false, [&] {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit core{0, 0};
            setrlimit(RLIMIT_CORE, &core);
            const rlimit lim{1000, 1000};
            setrlimit(RLIMIT_FSIZE, &lim);
            const std::vector<BYTE> bigger(5000, 0x99);
            return WriteFileBytes(target, bigger.data(), bigger.size(), "tape file");
        });
        EXPECT_EQ(r.nSignal, SIGXFSZ) << r.strText;
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"t.ptp"});
        EXPECT_EQ(ScratchDir::Get(path), old);
    }
}

// Opening what is no file is refused before it is opened, so a named pipe
// without a writer cannot hang the program.
TEST(SaveTargetTest, ReadingRefusesWhatIsNoFile)
{
    ScratchDir dir;
    ASSERT_EQ(mkfifo(dir.File("pipe.ptp").c_str(), 0666), 0);
    fs::create_symlink("/dev/zero", dir.File("zero.ptp"));
    fs::create_directory(dir.File("dir.ptp"));
    for (const char* name : {"pipe.ptp", "zero.ptp", "dir.ptp"}) {
        const FileRead r = ReadFileBytes(dir.File(name), 65536, "tape file");
        EXPECT_NE(r.strError.find("Cannot open the tape file \"" + dir.File(name) + "\""), std::string::npos)
            << r.strError;
        EXPECT_NE(r.strError.find("not an ordinary file"), std::string::npos) << r.strError;
        EXPECT_TRUE(r.bytes.empty());
    }
    EXPECT_EQ(NotAnOrdinaryFile(dir.File("pipe.ptp")), "it is a named pipe, not an ordinary file");
    EXPECT_EQ(NotAnOrdinaryFile(dir.File("zero.ptp")), "it links to a device, not an ordinary file");
    EXPECT_EQ(NotAnOrdinaryFile(dir.File("dir.ptp")), "it is a folder, not an ordinary file");
    EXPECT_EQ(NotAnOrdinaryFile(dir.File("none.ptp")), "");
}

}  // namespace
