#include "devices/FileBytes.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

FolderSyncFn s_pfnSyncFolder = fsync;
AttributeSetFn s_pfnSetAttribute = fsetxattr;

// A save that would lose one of the file's extended attributes writes the
// file in place instead.
constexpr int kAttributesNotCopied = -1;

std::string Failure(const char* strVerb, const char* strWhat, const std::string& strPath, int nErr)
{
    return std::string("Cannot ") + strVerb + " the " + strWhat + " \"" + strPath +
           "\": " + std::strerror(nErr) + ".";
}

std::string Refusal(const char* strVerb, const char* strWhat, const std::string& strPath,
                    const std::string& strWhy)
{
    return std::string("Cannot ") + strVerb + " the " + strWhat + " \"" + strPath + "\": " + strWhy + ".";
}

std::string NotOrdinary(mode_t mode, bool bThroughLink)
{
    const char* kind = S_ISDIR(mode)                    ? "a folder"
                       : S_ISFIFO(mode)                 ? "a named pipe"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                       : S_ISSOCK(mode)                 ? "a socket"
                                                        : "something other than a file";
    return std::string(bThroughLink ? "it links to " : "it is ") + kind + ", not an ordinary file";
}

bool WriteAllAt(int fd, const BYTE* pData, std::size_t nSize, off_t nAt)
{
    while (nSize > 0) {
        const ssize_t n = pwrite(fd, pData, nSize, nAt);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        pData += n;
        nSize -= static_cast<std::size_t>(n);
        nAt += n;
    }
    return true;
}

bool ReadAllAt(int fd, BYTE* pData, std::size_t nSize, off_t nAt)
{
    while (nSize > 0) {
        const ssize_t n = pread(fd, pData, nSize, nAt);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        pData += n;
        nSize -= static_cast<std::size_t>(n);
        nAt += n;
    }
    return true;
}

// What a save writes to: the file a path names once its links are followed.
struct Target {
    std::string strPath;    // no link: the file itself, or the name it will get
    bool bExists = false;
    struct stat st {};
    std::string strRefusal; // why it is not saved to, when it is no file
};

std::string FolderOf(const std::string& strPath)
{
    const std::size_t slash = strPath.rfind('/');
    return slash == std::string::npos ? std::string("./") : strPath.substr(0, slash + 1);
}

// The system's guard against links planted in shared folders such as /tmp:
// while it is on, a link in a sticky folder that others may write is
// followed only for its owner or the folder's.
bool LinkIsGuarded(const std::string& strLink, const struct stat& link)
{
    static const bool bOn = [] {
        const int fd = open("/proc/sys/fs/protected_symlinks", O_RDONLY | O_CLOEXEC);
        char c = '0';
        if (fd >= 0) {
            if (read(fd, &c, 1) != 1)
                c = '0';
            close(fd);
        }
        return c != '0';
    }();
    struct stat folder;
    return bOn && link.st_uid != geteuid() && stat(FolderOf(strLink).c_str(), &folder) == 0 &&
           (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH) && link.st_uid != folder.st_uid;
}

// Follows the links one at a time, so that a link to a name that does not
// exist yet gives that name. Returns 0 or the error that stopped it.
int FindTarget(const std::string& strPath, Target& target)
{
    std::string path = strPath;
    bool bLinked = false;
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return errno;
            target.strPath = path;
            return 0;
        }
        if (!S_ISLNK(st.st_mode)) {
            target.strPath = path;
            target.bExists = true;
            target.st = st;
            if (!S_ISREG(st.st_mode))
                target.strRefusal = NotOrdinary(st.st_mode, bLinked);
            return 0;
        }
        if (LinkIsGuarded(path, st))
            return EACCES;
        std::string to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = readlink(path.c_str(), to.data(), to.size());
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOENT;
        if (static_cast<std::size_t>(n) >= to.size())
            return ENAMETOOLONG;
        to.resize(static_cast<std::size_t>(n));
        path = to.front() == '/' ? to : FolderOf(path) + to;
        bLinked = true;
    }
    return ELOOP;
}

// Replacing the file by a new one keeps everything but its bytes only when
// the file has no second name, a new file would get its owner and group (its
// mode is copied), and the user may rename in its folder.
bool ReplacingKeepsAllButTheBytes(const Target& target, const std::string& strFolder)
{
    struct stat folder;
    if (stat(strFolder.c_str(), &folder) != 0)
        return false;
    const gid_t newGroup = (folder.st_mode & S_ISGID) ? folder.st_gid : getegid();
    return target.st.st_nlink == 1 && target.st.st_uid == geteuid() && target.st.st_gid == newGroup &&
           faccessat(AT_FDCWD, strFolder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// A name for a moment beside the target: short, so it fits wherever the
// target's own name does.
std::string ShortTempName(const std::string& strFolder)
{
    static unsigned nCount = 0;
    unsigned long long x = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    x ^= (static_cast<unsigned long long>(getpid()) << 32) ^ (++nCount * 0x9E3779B97F4A7C15ull);
    std::string name = strFolder + ".zintal.";
    for (int i = 0; i < 6; ++i, x /= 36)
        name += "0123456789abcdefghijklmnopqrstuvwxyz"[x % 36];
    return name;
}

// Gives the unnamed file of fd the name strName; 0 or the error.
int LinkUnnamed(int fd, const std::string& strName)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, strName.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    const int nErr = errno;
    if (nErr == EEXIST)
        return nErr;
    if (linkat(fd, "", AT_FDCWD, strName.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
    return nErr;
}

// Puts the finished unnamed file in the target's place.
int LinkIn(int fd, const Target& target, const std::string& strFolder)
{
    if (!target.bExists) {
        const int nErr = LinkUnnamed(fd, target.strPath);
        if (nErr != EEXIST)
            return nErr;
    }
    for (int tries = 0; tries < 100; ++tries) {
        const std::string temp = ShortTempName(strFolder);
        const int nErr = LinkUnnamed(fd, temp);
        if (nErr == EEXIST)
            continue;
        if (nErr)
            return nErr;
        if (rename(temp.c_str(), target.strPath.c_str()) != 0) {
            const int nRenameErr = errno;
            unlink(temp.c_str());
            return nRenameErr;
        }
        return 0;
    }
    return EEXIST;
}

// Reads what an attribute call gives (a list of names, a value) whole:
// asked with no room it tells the size, asked again it fills the room.
// False, with errno set, when it fails.
template <typename Call>
bool ReadWhole(Call call, std::vector<char>& bytes)
{
    for (;;) {
        const ssize_t n = call(nullptr, 0);
        if (n < 0)
            return false;
        bytes.resize(static_cast<std::size_t>(n));
        const ssize_t got = n ? call(bytes.data(), bytes.size()) : 0;
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE)   // ERANGE: it grew meanwhile
            return false;
    }
}

// The names of a file's extended attributes; none where the file system
// keeps none. False when they cannot be listed.
template <typename List>
bool AttributeNames(List list, std::vector<std::string>& names)
{
    std::vector<char> all;
    if (!ReadWhole(list, all))
        return errno == ENOTSUP;
    for (std::size_t at = 0; at < all.size(); at += names.back().size() + 1)
        names.emplace_back(all.data() + at);
    return true;
}

bool CopyAttribute(const std::string& strFrom, const std::string& name, int fdTo)
{
    std::vector<char> value;
    return ReadWhole([&](char* p, std::size_t n) { return lgetxattr(strFrom.c_str(), name.c_str(), p, n); },
                     value) &&
           s_pfnSetAttribute(fdTo, name.c_str(), value.data(), value.size(), 0) == 0;
}

// Gives the new file exactly the extended attributes of the one it replaces,
// its access list among them: those it is about to lose are copied, those it
// got on its own (from a folder's default access list) removed. False when
// one cannot be read, set or removed: a security or trusted attribute a user
// may not set, or a file system that refuses it.
bool CopyAttributes(const std::string& strFrom, int fdTo)
{
    std::vector<std::string> from, to;
    if (!AttributeNames([&](char* p, std::size_t n) { return llistxattr(strFrom.c_str(), p, n); }, from) ||
        !AttributeNames([&](char* p, std::size_t n) { return flistxattr(fdTo, p, n); }, to))
        return false;
    for (const std::string& name : to)
        if (std::find(from.begin(), from.end(), name) == from.end() && fremovexattr(fdTo, name.c_str()) != 0)
            return false;
    return std::all_of(from.begin(), from.end(),
                       [&](const std::string& name) { return CopyAttribute(strFrom, name, fdTo); });
}

// A new file is made with the mode any program's new file gets (the
// umask and the folder's defaults decide); one that replaces a file takes
// that file's mode and extended attributes, else it does not replace it.
int WriteAndSync(int fd, const Target& target, const BYTE* pData, std::size_t nSize)
{
    if (target.bExists) {
        if (fchmod(fd, target.st.st_mode & 07777) != 0)
            return errno;
        if (!CopyAttributes(target.strPath, fd))
            return kAttributesNotCopied;
    }
    if (!WriteAllAt(fd, pData, nSize, 0) || fsync(fd) != 0)
        return errno;
    return 0;
}

// Makes the file's new name in the folder last as its bytes do, so that a
// save reported done survives a power cut. A folder the user may write but
// not read cannot be opened to be synced: the file system that holds it is
// synced instead, through the saved file. A file system that keeps nothing
// of a folder to sync refuses with EINVAL; that is no failure of the save.
int SyncFolder(const std::string& strFolder, int fdFile)
{
    const int fd = open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != EACCES)
            return errno;
        return syncfs(fdFile) == 0 ? 0 : errno;
    }
    const int nErr = s_pfnSyncFolder(fd) == 0 ? 0 : errno;
    close(fd);   // only read: nothing is lost whatever close says
    return nErr == EINVAL ? 0 : nErr;
}

// A new file, complete before it takes the target's place, and its name
// synced into the folder before the save counts as done. Where the file
// system makes unnamed files it has no name until then, so a kill leaves
// nothing; elsewhere it has a short hidden name that a failure removes.
int SaveThroughNewFile(const Target& target, const std::string& strFolder, const BYTE* pData,
                       std::size_t nSize)
{
    int fd = open(strFolder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) {
        int nErr = WriteAndSync(fd, target, pData, nSize);
        bool bLinkFailed = false;
        if (!nErr) {
            nErr = LinkIn(fd, target, strFolder);
            bLinkFailed = nErr != 0;
        }
        if (!nErr)
            nErr = SyncFolder(strFolder, fd);
        if (close(fd) != 0 && !nErr)
            nErr = errno;
        fd = -1;
        if (!bLinkFailed || nErr == EACCES || nErr == EROFS || nErr == ENOSPC || nErr == EDQUOT)
            return nErr;
        // The file could not be linked in by this system's means: go by name.
    }

    std::string temp;
    for (int tries = 0; tries < 100 && fd < 0; ++tries) {
        temp = ShortTempName(strFolder);
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return errno;
    }
    if (fd < 0)
        return EEXIST;
    int nErr = WriteAndSync(fd, target, pData, nSize);
    bool bRenamed = false;
    if (!nErr) {
        bRenamed = rename(temp.c_str(), target.strPath.c_str()) == 0;
        if (!bRenamed)
            nErr = errno;
    }
    if (bRenamed)
        nErr = SyncFolder(strFolder, fd);
    if (close(fd) != 0 && !nErr)
        nErr = errno;
    if (!bRenamed)
        unlink(temp.c_str());
    return nErr;
}

// Writes over the file itself, keeping the bytes it replaces so that a
// failed write can put them back.
std::string SaveInPlace(const Target& target, const std::string& strPath, const BYTE* pData,
                        std::size_t nSize, const char* strWhat)
{
    bool bKept = true;
    int fd = open(target.strPath.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0 && errno == EACCES) {
        // Writable but not readable: its old bytes cannot be kept.
        bKept = false;
        fd = open(target.strPath.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    }
    if (fd < 0)
        return Failure("save", strWhat, strPath, errno);
    struct stat st;
    if (fstat(fd, &st) != 0) {
        const int nErr = errno;
        close(fd);
        return Failure("save", strWhat, strPath, nErr);
    }
    if (!S_ISREG(st.st_mode)) {
        // Something else took the file's place since it was looked at.
        close(fd);
        return Refusal("save", strWhat, strPath, NotOrdinary(st.st_mode, false));
    }

    std::vector<BYTE> old(bKept ? std::min(static_cast<std::size_t>(st.st_size), nSize) : 0);
    if (bKept && !ReadAllAt(fd, old.data(), old.size(), 0)) {
        const int nErr = errno;
        close(fd);
        return Failure("save", strWhat, strPath, nErr);
    }

    if (!WriteAllAt(fd, pData, nSize, 0) || fsync(fd) != 0) {
        const int nErr = errno;
        const bool bBack = bKept && WriteAllAt(fd, old.data(), old.size(), 0) &&
                           ftruncate(fd, st.st_size) == 0 && fsync(fd) == 0;
        const bool bClosed = close(fd) == 0;
        return Failure("save", strWhat, strPath, nErr) +
               (bBack && bClosed ? "" : " Its old contents could not be written back.");
    }
    int nErr = 0;
    if (ftruncate(fd, static_cast<off_t>(nSize)) != 0 || fsync(fd) != 0)
        nErr = errno;
    if (close(fd) != 0 && !nErr)
        nErr = errno;
    return nErr ? Failure("save", strWhat, strPath, nErr) : std::string();
}

}  // namespace

FolderSyncFn SetFolderSync(FolderSyncFn fn)
{
    const FolderSyncFn previous = s_pfnSyncFolder;
    s_pfnSyncFolder = fn ? fn : fsync;
    return previous;
}

AttributeSetFn SetAttributeSet(AttributeSetFn fn)
{
    const AttributeSetFn previous = s_pfnSetAttribute;
    s_pfnSetAttribute = fn ? fn : fsetxattr;
    return previous;
}

std::string NotAnOrdinaryFile(const std::string& strPath)
{
    struct stat st;
    if (lstat(strPath.c_str(), &st) != 0)
        return {};
    const bool bLink = S_ISLNK(st.st_mode);
    if (bLink && stat(strPath.c_str(), &st) != 0)
        return {};
    return S_ISREG(st.st_mode) ? std::string() : NotOrdinary(st.st_mode, bLink);
}

int OpenForReading(const std::string& strPath, const char* strWhat, std::string& strError)
{
    // A named pipe or a device is refused before it is opened: opening one
    // may wait for a writer or set the device going.
    const std::string why = NotAnOrdinaryFile(strPath);
    if (!why.empty()) {
        strError = Refusal("open", strWhat, strPath, why);
        return -1;
    }
    // Not blocking in open() keeps one that took the file's place meanwhile
    // from hanging the program; it is then refused.
    const int fd = open(strPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        strError = Failure("open", strWhat, strPath, errno);
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
        strError = Refusal("open", strWhat, strPath, NotOrdinary(st.st_mode, false));
        close(fd);
        return -1;
    }
    return fd;
}

FileRead ReadFileBytes(const std::string& strPath, std::size_t nLimit, const char* strWhat)
{
    FileRead result;
    const int fd = OpenForReading(strPath, strWhat, result.strError);
    if (fd < 0)
        return result;

    // One byte beyond the limit tells whether the file goes on.
    result.bytes.resize(nLimit + 1);
    std::size_t nHave = 0;
    while (nHave < result.bytes.size()) {
        const ssize_t n = read(fd, result.bytes.data() + nHave, result.bytes.size() - nHave);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result.strError = Failure("read", strWhat, strPath, errno);
            close(fd);
            result.bytes.clear();
            return result;
        }
        if (n == 0)
            break;
        nHave += static_cast<std::size_t>(n);
    }
    close(fd);
    result.bLonger = nHave > nLimit;
    result.bytes.resize(result.bLonger ? nLimit : nHave);
    return result;
}

std::string WriteFileBytes(const std::string& strPath, const BYTE* pData, std::size_t nSize,
                           const char* strWhat)
{
    if (strPath.empty())
        return Failure("save", strWhat, strPath, ENOENT);
    Target target;
    if (const int nErr = FindTarget(strPath, target))
        return Failure("save", strWhat, strPath, nErr);
    if (!target.strRefusal.empty())
        return Refusal("save", strWhat, strPath, target.strRefusal);
    if (target.strPath.back() == '/')
        return Failure("save", strWhat, strPath, EISDIR);
    const std::string folder = FolderOf(target.strPath);

    if (target.bExists) {
        // A file the user may not write is refused, as opening it would be.
        if (faccessat(AT_FDCWD, target.strPath.c_str(), W_OK, AT_EACCESS) != 0)
            return Failure("save", strWhat, strPath, errno);
        if (!ReplacingKeepsAllButTheBytes(target, folder))
            return SaveInPlace(target, strPath, pData, nSize, strWhat);
    }
    const int nErr = SaveThroughNewFile(target, folder, pData, nSize);
    if (nErr == kAttributesNotCopied)
        return SaveInPlace(target, strPath, pData, nSize, strWhat);
    return nErr ? Failure("save", strWhat, strPath, nErr) : std::string();
}
