#pragma once
// Runs a piece of a test in a child process: as an unprivileged user when
// the tests run as root (so checks of what a user may not do run there too),
// or under limits and signals that must not touch the test program itself.
// The child hands back one text through a pipe.
#include <functional>
#include <string>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The user a root test drops to.
constexpr uid_t kNobody = 65534;

struct ChildResult {
    bool bExited = false;  // ended by returning, not by a signal
    int nSignal = 0;       // the signal that ended it, else 0
    std::string strText;   // what the child's function returned
};

inline ChildResult RunInChild(bool bUnprivileged, const std::function<std::string()>& fn)
{
    ChildResult result;
    int fds[2];
    if (pipe(fds) != 0)
        return result;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (bUnprivileged && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(3);
        const std::string text = fn();
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0)
                _exit(4);
            done += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        result.strText.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid) {
        result.bExited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        result.nSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    return result;
}

// The owner a file gets so that the user who saves (nobody in a root run's
// child, else this user) holds it.
inline void GiveTo(const std::string& path, bool bUnprivileged)
{
    if (bUnprivileged && geteuid() == 0 && chown(path.c_str(), kNobody, kNobody) != 0)
        std::abort();
}
