#include "devices/FileBytes.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Failure(const char* strVerb, const char* strWhat, const std::string& strPath, int nErr)
{
    return std::string("Cannot ") + strVerb + " the " + strWhat + " \"" + strPath +
           "\": " + std::strerror(nErr) + ".";
}

// A target that is a symbolic link is replaced through the link, so the link
// keeps pointing at the saved file.
std::string ResolveTarget(const std::string& strPath)
{
    struct stat st;
    if (lstat(strPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(strPath.c_str(), resolved))
            return resolved;
    }
    return strPath;
}

mode_t NewFileMode(const std::string& strTarget)
{
    struct stat st;
    if (stat(strTarget.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, const BYTE* pData, std::size_t nSize)
{
    while (nSize > 0) {
        const ssize_t n = write(fd, pData, nSize);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        pData += n;
        nSize -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

FileRead ReadFileBytes(const std::string& strPath, std::size_t nLimit, const char* strWhat)
{
    FileRead result;
    // Not blocking in open() keeps a FIFO without a writer from hanging the
    // program; reads then block as usual.
    const int fd = open(strPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.strError = Failure("open", strWhat, strPath, errno);
        return result;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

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
    const std::string strTarget = ResolveTarget(strPath);
    const std::size_t slash = strTarget.rfind('/');
    const std::string strDir = slash == std::string::npos ? "." : strTarget.substr(0, slash + 1);
    const std::string strBase = slash == std::string::npos ? strTarget : strTarget.substr(slash + 1);
    if (strBase.empty())
        return Failure("save", strWhat, strPath, EISDIR);

    // The new file replaces the old by a rename, which only the folder's
    // permissions govern: a file the user may not write is refused here, as
    // writing it in place would be.
    if (access(strTarget.c_str(), F_OK) == 0 && access(strTarget.c_str(), W_OK) != 0)
        return Failure("save", strWhat, strPath, errno);

    std::string strTemp = strDir + (slash == std::string::npos ? "/." : ".") + strBase + ".XXXXXX";
    const int fd = mkostemp(strTemp.data(), O_CLOEXEC);
    if (fd < 0)
        return Failure("save", strWhat, strPath, errno);

    int nErr = 0;
    if (fchmod(fd, NewFileMode(strTarget)) != 0)
        nErr = errno;
    if (!nErr && !WriteAll(fd, pData, nSize))
        nErr = errno;
    if (!nErr && fsync(fd) != 0)
        nErr = errno;
    if (close(fd) != 0 && !nErr)
        nErr = errno;
    if (!nErr && rename(strTemp.c_str(), strTarget.c_str()) != 0)
        nErr = errno;
    if (nErr) {
        unlink(strTemp.c_str());
        return Failure("save", strWhat, strPath, nErr);
    }
    return {};
}
