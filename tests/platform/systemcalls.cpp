/*
 * In the test program on Linux, fsync, rename and usleep are defined with the C library's names,
 * and each passes the call on to the real one found by dlsym with RTLD_NEXT. While a
 * SystemCallTrace is current, SystemCallRecorder, as its friend, appends each call to its calls_
 * with the file's device and inode. Elsewhere, constructing a trace does nothing and it records
 * nothing.
 */
#include "systemcalls.h"

#if defined(__linux__)

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace sorabako::test {

namespace {
// Only one trace is current at a time. A newer trace takes over, and an older one's destructor
// leaves the newer in place.
SystemCallTrace* gTrace = nullptr;
} // namespace

SystemCallTrace::SystemCallTrace() {
    gTrace = this;
}

SystemCallTrace::~SystemCallTrace() {
    if (gTrace == this)
        gTrace = nullptr;
}

struct SystemCallRecorder {
    // fstat decides whether a folder or a file was flushed. If fstat fails, nothing is recorded.
    static void fsynced(int fd) {
        if (!gTrace)
            return;
        struct stat info {};
        if (::fstat(fd, &info) != 0)
            return;
        gTrace->calls_.push_back(
            {S_ISDIR(info.st_mode) ? SystemCall::Kind::FsyncFolder : SystemCall::Kind::FsyncFile,
             info.st_dev,
             info.st_ino,
             {}});
    }
    // Runs before the real rename, so the source still exists under its old name.
    // AT_SYMLINK_NOFOLLOW records a link's own inode.
    static void renaming(int dirfd, const char* from, const char* to) {
        if (!gTrace)
            return;
        struct stat info {};
        if (::fstatat(dirfd, from, &info, AT_SYMLINK_NOFOLLOW) == 0)
            gTrace->calls_.push_back({SystemCall::Kind::Rename, info.st_dev, info.st_ino, to});
    }
    static void sleeping() {
        if (!gTrace)
            return;
        gTrace->calls_.push_back({SystemCall::Kind::Sleep, 0, 0, {}});
        // The callback gets the number of earlier sleeps and runs before the real sleep starts.
        const int before = gTrace->sleeps_++;
        if (gTrace->beforeSleep)
            gTrace->beforeSleep(before);
    }
};

} // namespace sorabako::test

namespace {

// RTLD_NEXT skips this program's own definition and finds the next one, the C library's.
template <typename F> F real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

using sorabako::test::SystemCallRecorder;

extern "C" int fsync(int fd) {
    static const auto next = real<int (*)(int)>("fsync");
    const int result = next(fd);
    // Recorded only when it was made: a call the code replaced by success is not there.
    if (result == 0) {
        // fstat in the recorder may change errno, so the caller's value is restored.
        const int saved = errno;
        SystemCallRecorder::fsynced(fd);
        errno = saved;
    }
    return result;
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto next = real<int (*)(const char*, const char*)>("rename");
    // Recorded before the real call, so a rename that then fails is still in the trace.
    SystemCallRecorder::renaming(AT_FDCWD, from, to);
    return next(from, to);
}

extern "C" int usleep(useconds_t microseconds) {
    static const auto next = real<int (*)(useconds_t)>("usleep");
    SystemCallRecorder::sleeping();
    return next(microseconds);
}

#else

namespace sorabako::test {
SystemCallTrace::SystemCallTrace() = default;
SystemCallTrace::~SystemCallTrace() = default;
} // namespace sorabako::test

#endif
