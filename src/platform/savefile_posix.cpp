// The POSIX half of a save: an unnamed temporary file where Linux has them, the old file's owner,
// group and mode carried over, rename(2) over the old file, which stays open to see what another
// program appends in that moment, and fsync of the folder.

#include "platform/savefile_system.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorabako::savesystem {

namespace {

QByteArray nativeName(const QString& path) {
    return QFile::encodeName(path);
}

mode_t newFileMode() {
    // The umask can only be read by setting it; it is read once, before any window opens.
    static const mode_t mask = [] {
        const mode_t m = ::umask(022);
        ::umask(m);
        return m;
    }();
    return 0666 & ~mask;
}

bool writeAll(int fd, QByteArrayView bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n =
            injected(SaveStep::Write) ? -1 : ::write(fd, p, static_cast<size_t>(left));
        // Only an interrupted call is tried again: any other error is the save's failure.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        traced(SaveStep::Write);
        p += n;
        left -= n;
    }
    return true;
}

// The size of a file that another program may be appending to: a program that opened it just
// before it was replaced writes a moment later, so the size counts once it has stood still for a
// few milliseconds (a quarter of a second at most).
bool settledSize(int fd, struct stat* info) {
    if (::fstat(fd, info) != 0)
        return false;
    for (int still = 0, waited = 0; still < 5 && waited < 250; ++waited) {
        ::usleep(1000);
        struct stat again {};
        if (::fstat(fd, &again) != 0)
            return false;
        still = again.st_size == info->st_size ? still + 1 : 0;
        *info = again;
    }
    return true;
}

// The whole of an open file, read from its start; nothing when it cannot be read.
std::optional<QByteArray> readWhole(int fd) {
    QByteArray bytes;
    char buffer[1 << 16];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return bytes;
        bytes.append(buffer, n);
        at += n;
    }
}

// Whether an open file holds exactly `expected`, read a piece at a time and compared as it comes:
// a large file is not held twice.
Since compareOpen(int fd, const QByteArray& expected) {
    constexpr qsizetype kPiece = 1 << 20;
    QByteArray buffer(kPiece, Qt::Uninitialized);
    for (qsizetype at = 0;;) {
        const ssize_t n = ::pread(fd, buffer.data(), static_cast<size_t>(kPiece), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Since::Unreadable;
        if (n == 0)
            return at == expected.size() ? Since::Same : Since::Changed;
        if (at + n > expected.size() ||
            std::memcmp(buffer.constData(), expected.constData() + at, static_cast<size_t>(n)) != 0)
            return Since::Changed;
        at += n;
    }
}

// The file being written: unnamed (Linux's O_TMPFILE) until it is complete, then given a hidden
// name beside the target; or named from the start where the file system has no unnamed files.
class TempFile {
public:
    explicit TempFile(QString folder, QString fileName)
        : folder_(std::move(folder)), prefix_(leftoverPrefix(fileName)) {}
    ~TempFile() { discard(); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool open(bool allowUnnamed) {
#ifdef O_TMPFILE
        if (allowUnnamed && !injected(SaveStep::UnnamedFile)) {
            fd_ = ::open(nativeName(folder_).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
            // Locked before it has a name, so that no sweep of leftovers can take it for one.
            if (fd_ >= 0 && ::flock(fd_, LOCK_EX) == 0) {
                traced(SaveStep::UnnamedFile);
                return true;
            }
            if (fd_ >= 0)
                ::close(fd_);
            fd_ = -1;
        }
#else
        (void)allowUnnamed;
#endif
        return openNamed();
    }
    int fd() const {
        return fd_;
    }
    bool unnamed() const {
        return name_.isEmpty();
    }

    // Gives an unnamed file its hidden name. False with errno set when the system cannot.
    bool link() {
        if (!unnamed())
            return true;
        if (injected(SaveStep::Link))
            return false;
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = candidate();
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(),
                         AT_SYMLINK_FOLLOW) == 0) {
                name_ = name;
                traced(SaveStep::Link);
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }
    const QByteArray& name() const {
        return name_;
    }
    // The rename took the name: nothing is left to remove, and the lock can go.
    void release() {
        name_.clear();
        discard();
    }
    void discard() {
        // Removed while still locked: a sweep never sees it unlocked under its name.
        if (!name_.isEmpty())
            ::unlink(name_.constData());
        name_.clear();
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    bool openNamed() {
        if (injected(SaveStep::NamedFile))
            return false;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = candidate();
            fd_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd_ < 0 && errno != EEXIST)
                return false;
            if (fd_ < 0)
                continue;
            // Locked at once; a sweep of leftovers that came between the open and the lock has
            // removed the name, and another one is taken.
            if (::flock(fd_, LOCK_EX) == 0 && namesThisFile(name)) {
                name_ = name;
                traced(SaveStep::NamedFile);
                return true;
            }
            ::close(fd_);
            fd_ = -1;
        }
        return false;
    }
    bool namesThisFile(const QByteArray& name) const {
        struct stat byName {
        }, byFd{};
        return ::stat(name.constData(), &byName) == 0 && ::fstat(fd_, &byFd) == 0 &&
               byName.st_dev == byFd.st_dev && byName.st_ino == byFd.st_ino;
    }
    QByteArray candidate() const {
        const quint32 r = QRandomGenerator::global()->generate();
        return nativeName(folder_ + u'/' + prefix_ + QString::number(r, 36));
    }

    QString folder_;
    QString prefix_;
    QByteArray name_;
    int fd_ = -1;
};

} // namespace

void removeIfAbandoned(const QString& path) {
    const QByteArray name = nativeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        // A link by a leftover's name is no save's file; one that cannot be opened is no running
        // save of this user's either.
        if (errno != ENOENT)
            ::unlink(name.constData());
        return;
    }
    // A running save holds its file locked until the rename.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(name.constData());
    ::close(fd);
}

namespace {

bool flushFolderAt(const QString& folder) {
    const int fd = ::open(nativeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Some file systems cannot flush a folder and say so; the rename is as safe as they make it.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

} // namespace

struct Replacement::Impl {
    Target target;
    struct stat old {};
    std::optional<TempFile> temp;
    int oldFd = -1; // the old file, held from the comparison through the rename

    ~Impl() {
        if (oldFd >= 0)
            ::close(oldFd);
    }
};

Replacement::Replacement(const QString& absolutePath, bool replaceLink) : impl_(new Impl) {
    Target& t = impl_->target;
    struct stat& old = impl_->old;
    // Where the bytes go: the file a link names, unless the link itself is to be replaced.
    t.path = absolutePath;
    t.exists = ::lstat(nativeName(t.path).constData(), &old) == 0;
    if (t.exists && S_ISLNK(old.st_mode) && !replaceLink) {
        if (::stat(nativeName(t.path).constData(), &old) != 0) {
            t.error = errno;
            return;
        }
        t.path = QFileInfo(t.path).canonicalFilePath();
    }
    t.folder = t.exists && S_ISDIR(old.st_mode);
    t.other = t.exists && !S_ISDIR(old.st_mode) && !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode);
    t.regular = t.exists && S_ISREG(old.st_mode);
}

Replacement::~Replacement() = default;

const Target& Replacement::target() const {
    return impl_->target;
}

int Replacement::writeRefusal() const {
    if (!(impl_->old.st_mode & S_IWUSR))
        return EACCES;
    // The system's own reason: a read-only drive is not a matter of permissions.
    if (::access(nativeName(impl_->target.path).constData(), W_OK) != 0)
        return errno;
    return 0;
}

bool Replacement::write(const std::vector<QByteArrayView>& pieces) {
    const QFileInfo targetInfo(impl_->target.path);
    const struct stat& old = impl_->old;
    const bool oldFile = impl_->target.regular;
    TempFile& temp = impl_->temp.emplace(targetInfo.absolutePath(), targetInfo.fileName());
    // Written, flushed and given its hidden name; an unnamed file that cannot be given a name
    // (no /proc, say) is written again under a name.
    bool unnamedNotLinked = false;
    auto writeTemp = [&](bool allowUnnamed) {
        if (!temp.open(allowUnnamed))
            return false;
        if (oldFile) {
            // Owner and group first: a change of owner clears the set-id bits that the mode
            // restores. Only root may give a file away; for anyone else the file stays theirs.
            struct stat mine {};
            if (::fstat(temp.fd(), &mine) == 0 &&
                (mine.st_uid != old.st_uid || mine.st_gid != old.st_gid) &&
                ::fchown(temp.fd(), old.st_uid, old.st_gid) != 0)
                (void)::fchown(temp.fd(), static_cast<uid_t>(-1), old.st_gid);
            (void)::fchmod(temp.fd(), old.st_mode & 07777);
        } else {
            (void)::fchmod(temp.fd(), newFileMode());
        }
        for (const QByteArrayView piece : pieces)
            if (!writeAll(temp.fd(), piece))
                return false;
        if (injected(SaveStep::Flush) || ::fsync(temp.fd()) != 0)
            return false;
        traced(SaveStep::Flush);
        if (!temp.link()) {
            unnamedNotLinked = true;
            return false;
        }
        // The file stays open, and locked, until the rename: a sweep of leftovers by another
        // copy of the program leaves it alone.
        return true;
    };
    bool written = writeTemp(true);
    if (!written && unnamedNotLinked) {
        temp.discard();
        written = writeTemp(false);
    }
    if (!written) {
        const int code = errno;
        temp.discard();
        errno = code;
    }
    return written;
}

Replacement::Comparison Replacement::compare(const QByteArray& expected) {
    // The old file stays open through the rename: what another program appends to it after the
    // comparison would otherwise vanish with it, unseen.
    Comparison result;
    if (impl_->target.regular)
        impl_->oldFd = ::open(nativeName(impl_->target.path).constData(), O_RDONLY | O_CLOEXEC);
    if (impl_->oldFd >= 0) {
        result.since = compareOpen(impl_->oldFd, expected);
    } else {
        result.since = compareByName(impl_->target.path, expected);
    }
    if (result.since != Since::Same) {
        result.code = errno != 0 ? errno : EIO;
        if (impl_->oldFd >= 0)
            ::close(impl_->oldFd);
        impl_->oldFd = -1;
    }
    return result;
}

bool Replacement::replace() {
    if (::rename(impl_->temp->name().constData(), nativeName(impl_->target.path).constData()) != 0)
        return false;
    impl_->temp->release();
    return true;
}

void Replacement::findLateBytes(const QByteArray& expected, SaveResult& result) {
    const int fd = impl_->oldFd;
    if (fd < 0)
        return;
    struct stat now {};
    if (settledSize(fd, &now) && now.st_size != expected.size()) {
        const std::optional<QByteArray> after = readWhole(fd);
        if (after && after->startsWith(expected))
            result.lateBytes = after->mid(expected.size());
        else
            result.lateRewrite = true;
    }
    ::close(fd);
    impl_->oldFd = -1;
}

bool Replacement::flushFolder() {
    return flushFolderAt(QFileInfo(impl_->target.path).absolutePath());
}

bool Replacement::tempGone() const {
    const TempFile& temp = *impl_->temp;
    struct stat info {};
    return !temp.name().isEmpty() && ::stat(temp.name().constData(), &info) != 0 && errno == ENOENT;
}

} // namespace sorabako::savesystem
