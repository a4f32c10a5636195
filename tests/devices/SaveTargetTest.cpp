// Saving meets the file system: for each kind of target and each kind of
// save, whether the bytes are written, whether the file keeps its owner,
// links, mode and extended attributes (its access list among them), that
// what is no file is refused and left as it was, and that a new name is
// synced into its folder before the save counts as done. Cases that a user without
// privileges must meet run in a child that has dropped to such a user when
// the tests run as root.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "devices/FileBytes.h"
#include "devices/PaperTape.h"
#include "devices/TapeFile.h"
#include "loading/LoadableTape.h"
#include "loading/MemoryImage.h"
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
    std::string strUnsupported;   // what this file system cannot set up, if anything
};

struct Case {
    const char* name;
    bool bUnprivileged;   // saved by a user without privileges
    bool bNeedsRoot;      // its files belong to two users
    std::function<void(Scene&)> setup;
    Outcome outcome;
    std::function<void(const Scene&)> afterwards = nullptr;   // what else must hold once saved
};

// The extended attributes of a file, by name.
using Attributes = std::map<std::string, std::string>;

Attributes AttributesOf(const std::string& path)
{
    Attributes attributes;
    std::string names(65536, '\0');
    const ssize_t n = llistxattr(path.c_str(), names.data(), names.size());
    for (std::size_t at = 0; n > 0 && at < static_cast<std::size_t>(n); at += std::strlen(&names[at]) + 1) {
        std::string value(65536, '\0');
        const ssize_t size = lgetxattr(path.c_str(), &names[at], value.data(), value.size());
        value.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
        attributes[&names[at]] = size < 0 ? "(unreadable)" : value;
    }
    return attributes;
}

// An access list as the system stores it: owner read and write, one more
// user read and write, group and others read. Setting it as a file's access
// list makes the file's mode 0664.
std::string AccessList(uid_t user)
{
    const posix_acl_xattr_entry entries[] = {
        {ACL_USER_OBJ, ACL_READ | ACL_WRITE, static_cast<__u32>(ACL_UNDEFINED_ID)},
        {ACL_USER, ACL_READ | ACL_WRITE, user},
        {ACL_GROUP_OBJ, ACL_READ, static_cast<__u32>(ACL_UNDEFINED_ID)},
        {ACL_MASK, ACL_READ | ACL_WRITE, static_cast<__u32>(ACL_UNDEFINED_ID)},
        {ACL_OTHER, ACL_READ, static_cast<__u32>(ACL_UNDEFINED_ID)},
    };
    const posix_acl_xattr_header header{POSIX_ACL_XATTR_VERSION};
    return std::string(reinterpret_cast<const char*>(&header), sizeof header) +
           std::string(reinterpret_cast<const char*>(entries), sizeof entries);
}

// Sets an attribute of the case's setup; a file system that keeps no such
// attribute leaves the case out.
void SetAttribute(Scene& s, const std::string& path, const char* name, const std::string& value)
{
    if (setxattr(path.c_str(), name, value.data(), value.size(), 0) != 0)
        s.strUnsupported = std::string(name) + ": " + std::strerror(errno);
}

// The user an access list gives the file to besides its owner: the one the
// unprivileged saves run as, so that a root run can try the file as that user.
constexpr uid_t kSecondUser = kNobody;

bool MayWrite(const std::string& path)
{
    return RunInChild(true, [&] {
               const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
               if (fd < 0)
                   return std::string(std::strerror(errno));
               close(fd);
               return std::string("yes");
           }).strText == "yes";
}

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
    // A folder its user may write but not read cannot be opened to be
    // synced; the save goes on all the same. Only root can list it here.
    {"a new file in a folder the user may write but not read", true, true,
     [](Scene& s) {
         s.target = s.file = s.folder + "new.ptp";
         chmod(s.folder.c_str(), 0333);
     },
     Outcome::Created},
    {"one's own file in a folder the user may write but not read", true, true,
     [](Scene& s) {
         s.target = s.file = Put(s, "own.ptp", true, 0640);
         chmod(s.folder.c_str(), 0333);
     },
     Outcome::Replaced},
    {"one's own file with a user attribute", true, false,
     [](Scene& s) {
         s.target = s.file = Put(s, "attr.ptp", true, 0640);
         SetAttribute(s, s.file, "user.origin", "punched at the desk");
     },
     Outcome::Replaced},
    {"one's own file whose access list lets another user write", false, false,
     [](Scene& s) {
         s.target = s.file = Put(s, "shared.ptp", false, 0640);
         SetAttribute(s, s.file, "system.posix_acl_access", AccessList(kSecondUser));
     },
     Outcome::Replaced,
     [](const Scene& s) {
         if (geteuid() == 0) {
             EXPECT_TRUE(MayWrite(s.file)) << "the second user may still write the file";
         }
     }},
    // The new file must not keep what it got from its folder either.
    {"one's own file without an access list in a folder with a default one", true, false,
     [](Scene& s) {
         s.target = s.file = Put(s, "plain.ptp", true, 0600);
         SetAttribute(s, s.folder, "system.posix_acl_default", AccessList(kSecondUser));
     },
     Outcome::Replaced},
};

// What each kind of save writes: a memory image, a stretch of a tape, a
// loadable tape; each through the call its command makes.
struct Saver {
    const char* name;
    std::function<std::string(const std::string&)> save;
};

const PaperTape& SomeTape()
{
    static const PaperTape* tape = [] {
        auto* t = new PaperTape{};
        for (int i = 0; i < kTapeFrames; ++i)
            t->abFrames[i] = static_cast<BYTE>(i * 7);
        t->nStart = 10;
        t->nLength = 100;
        return t;
    }();
    return *tape;
}

const Saver kSavers[] = {
    {"Save Memory Image", [](const std::string& path) { return MemoryImage::Save(path, g_machine); }},
    {"a tape's Save", [](const std::string& path) { return TapeFile::WriteRun(path, SomeTape(), 20, 50); }},
    {"Make Loadable Tape",
     [](const std::string& path) {
         return LoadableTape::Save(path, LoadableTape::Build(1, 0x20, 0, g_machine));
     }},
};

// The bytes the save writes, as it writes them to a new file.
std::vector<BYTE> BytesOf(const Saver& saver)
{
    ScratchDir dir;
    const std::string path = dir.File("reference");
    EXPECT_EQ(saver.save(path), "");
    return ScratchDir::Get(path);
}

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
    for (const Saver& saver : kSavers) {
        const std::vector<BYTE> bytes = BytesOf(saver);
        ASSERT_NE(bytes, kOld);
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(saver.name) + ", " + c.name);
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
            if (!s.strUnsupported.empty()) {
                std::printf("[ NOTE ] \"%s\" left out: %s\n", c.name, s.strUnsupported.c_str());
                chmod(s.folder.c_str(), 0755);
                continue;
            }

            const Seen target = Look(s.target);
            const Seen file = Look(s.file);
            const Attributes attributes = AttributesOf(s.file);
            const std::set<std::string> names = Names(s.folder);

            const ChildResult r = RunInChild(c.bUnprivileged, [&] { return saver.save(s.target); });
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
                EXPECT_EQ(ScratchDir::Get(s.file), bytes);
                EXPECT_EQ(after.st.st_uid, file.st.st_uid);
                EXPECT_EQ(after.st.st_gid, file.st.st_gid);
                EXPECT_EQ(after.st.st_mode, file.st.st_mode);
                EXPECT_EQ(after.st.st_nlink, file.st.st_nlink);
                EXPECT_EQ(AttributesOf(s.file), attributes);
                if (c.outcome == Outcome::InPlace)
                    EXPECT_EQ(after.st.st_ino, file.st.st_ino) << "written in place";
                else
                    EXPECT_NE(after.st.st_ino, file.st.st_ino) << "replaced by a complete new file";
                if (!s.other.empty()) {
                    EXPECT_EQ(ScratchDir::Get(s.other), bytes) << "the second link sees the new bytes";
                }
                break;
            case Outcome::Created:
                EXPECT_EQ(err, "");
                ASSERT_TRUE(after.bExists);
                EXPECT_TRUE(S_ISREG(after.st.st_mode));
                EXPECT_EQ(after.st.st_mode & 07777, CreatedMode());
                EXPECT_EQ(after.st.st_uid, c.bUnprivileged && bRoot ? kNobody : geteuid());
                EXPECT_EQ(ScratchDir::Get(s.file), bytes);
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
            if (c.afterwards)
                c.afterwards(s);
            // Nothing is left beside the target.
            EXPECT_EQ(Names(s.folder), expectedNames);
            chmod(s.folder.c_str(), 0755);
        }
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

// The folder sync as a save calls it, seen from inside the call: which
// folder, and whether the saved name already held the new bytes. It answers
// with the error the case gives it.
struct FolderSyncSpy {
    inline static int s_nCalls = 0;
    inline static std::string s_strFolder;
    inline static std::string s_strFile;
    inline static bool s_bNamed = false;
    inline static int s_nAnswer = 0;

    static int Sync(int fd)
    {
        ++s_nCalls;
        s_strFolder = fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).string();
        s_bNamed = ScratchDir::Get(s_strFile) == kNew;
        if (s_nAnswer) {
            errno = s_nAnswer;
            return -1;
        }
        return fsync(fd);
    }
};

// What a save and its folder sync came to, as one text for one comparison.
std::string SaveSeen(const std::string& strError, int nCalls, const std::string& strFolder, bool bNamed)
{
    return "error \"" + strError + "\", synced " + std::to_string(nCalls) + " time(s)" +
           (nCalls ? ", folder " + strFolder + (bNamed ? ", after the name" : ", BEFORE the name") : "");
}

// Makes this process's file system refuse unnamed files, as one that has
// none does, so that a save goes by a hidden name. False where the filter
// cannot be set.
bool RefuseUnnamedFiles()
{
#if defined(__x86_64__) || defined(__aarch64__)
#if defined(__x86_64__)
    constexpr std::uint32_t kArch = AUDIT_ARCH_X86_64;
#else
    constexpr std::uint32_t kArch = AUDIT_ARCH_AARCH64;
#endif
    // The flag that only an unnamed file's open carries; little-endian, so
    // the argument's low half is where it is.
    constexpr std::uint32_t kUnnamed = O_TMPFILE & ~O_DIRECTORY;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kUnnamed, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
#else
    return false;
#endif
}

// A save that puts a new file in the target's place syncs the folder that
// the name is in, once the name is there, and a failed sync fails the save
// with the system's reason; a save in place makes no new name and syncs no
// folder. Both ways of naming the file: linking an unnamed one, and renaming
// a hidden one where unnamed files are refused.
TEST(SaveTargetTest, ANewNameIsSyncedIntoItsFolderAndAFailedSyncFailsTheSave)
{
    struct Target {
        const char* name;
        std::function<void(Scene&)> setup;
        bool bNewName;
    };
    const Target targets[] = {
        {"a new file", [](Scene& s) { s.target = s.file = s.folder + "new.ptp"; }, true},
        {"one's own file", [](Scene& s) { s.target = s.file = Put(s, "own.ptp", false); }, true},
        {"a link into another folder",
         [](Scene& s) {
             fs::create_directory(s.dir.File("other"));
             s.file = s.dir.File("other/real.ptp");
             ScratchDir::Put(s.file, kOld);
             s.target = s.folder + "link.ptp";
             fs::create_symlink(s.file, s.target);
         },
         true},
        {"a file with a second link",
         [](Scene& s) {
             s.target = s.file = Put(s, "a.ptp", false);
             fs::create_hard_link(s.file, s.folder + "b.ptp");
         },
         false},
    };
    struct Answer {
        int nErr;
        const char* reason;   // the save's failure, or nullptr
    };
    const Answer answers[] = {
        {0, nullptr},
        {EIO, "Input/output error"},
        {ENOSPC, "No space left on device"},
        // The file system keeps nothing of a folder to sync.
        {EINVAL, nullptr},
    };
    for (const bool bHiddenName : {false, true}) {
        for (const Target& t : targets) {
            for (const Answer& a : answers) {
                SCOPED_TRACE(std::string(t.name) + (bHiddenName ? ", by a hidden name" : ", unnamed first") +
                             ", the sync answering " + std::to_string(a.nErr));
                Scene s;
                s.folder = s.dir.File("f") + "/";
                ASSERT_TRUE(fs::create_directory(s.folder));
                t.setup(s);
                const std::string folder = fs::path(s.file).parent_path().string();
                std::set<std::string> names = Names(folder);
                names.insert(fs::path(s.file).filename().string());

                const ChildResult r = RunInChild(false, [&] {
                    if (bHiddenName && !RefuseUnnamedFiles())
                        return std::string("no filter");
                    FolderSyncSpy::s_strFile = s.file;
                    FolderSyncSpy::s_nAnswer = a.nErr;
                    SetFolderSync(FolderSyncSpy::Sync);
                    const std::string err = WriteFileBytes(s.target, kNew.data(), kNew.size(), "tape file");
                    return SaveSeen(err, FolderSyncSpy::s_nCalls, FolderSyncSpy::s_strFolder,
                                    FolderSyncSpy::s_bNamed);
                });
                ASSERT_TRUE(r.bExited);
                if (r.strText == "no filter") {
                    std::printf("[ NOTE ] unnamed files cannot be refused here: hidden names left out\n");
                    return;
                }
                const std::string error =
                    a.reason && t.bNewName
                        ? "Cannot save the tape file \"" + s.target + "\": " + a.reason + "."
                        : "";
                EXPECT_EQ(r.strText, SaveSeen(error, t.bNewName ? 1 : 0, folder, true));
                // The bytes are under their name whatever the sync said, and
                // no hidden name is left.
                EXPECT_EQ(ScratchDir::Get(s.file), kNew);
                EXPECT_EQ(Names(folder), names);
            }
        }
    }
}

// The new file's attribute call, answering every call with the case's
// refusal.
struct AttributeRefusal {
    inline static int s_nErr = 0;
    static int Set(int, const char*, const void*, std::size_t, int)
    {
        errno = s_nErr;
        return -1;
    }
};

// Where the new file cannot be given an attribute of the file it would
// replace (a trusted or security attribute the user may not set, a file
// system that refuses it), the file is written in place instead and keeps
// every attribute it had; no name is left beside it. Both ways of naming
// the new file.
TEST(SaveTargetTest, AnAttributeTheNewFileCannotTakeHasTheFileWrittenInPlace)
{
    for (const bool bHiddenName : {false, true}) {
        for (const int nRefusal : {EPERM, ENOTSUP, ENOSPC}) {
            SCOPED_TRACE(std::string(bHiddenName ? "by a hidden name" : "unnamed first") + ", refused with " +
                         std::strerror(nRefusal));
            ScratchDir dir;
            const std::string path = dir.File("t.ptp");
            ScratchDir::Put(path, kOld);
            const std::string origin = "punched at the desk";
            if (setxattr(path.c_str(), "user.origin", origin.data(), origin.size(), 0) != 0)
                GTEST_SKIP() << "this file system keeps no user attributes: " << std::strerror(errno);
            struct stat before;
            ASSERT_EQ(stat(path.c_str(), &before), 0);
            const Attributes attributes = AttributesOf(path);

            const ChildResult r = RunInChild(false, [&] {
                if (bHiddenName && !RefuseUnnamedFiles())
                    return std::string("no filter");
                AttributeRefusal::s_nErr = nRefusal;
                SetAttributeSet(AttributeRefusal::Set);
                return WriteFileBytes(path, kNew.data(), kNew.size(), "tape file");
            });
            ASSERT_TRUE(r.bExited);
            if (r.strText == "no filter") {
                std::printf("[ NOTE ] unnamed files cannot be refused here: hidden names left out\n");
                return;
            }
            EXPECT_EQ(r.strText, "");
            EXPECT_EQ(ScratchDir::Get(path), kNew);
            struct stat after;
            ASSERT_EQ(stat(path.c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino) << "written in place";
            EXPECT_EQ(AttributesOf(path), attributes);
            EXPECT_EQ(dir.Names(), std::vector<std::string>{"t.ptp"});
        }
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
