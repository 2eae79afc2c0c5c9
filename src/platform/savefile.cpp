#include "platform/savefile.h"

#include "platform/fileerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sorabako {

namespace {

struct Fault {
    const SaveFault* owner;
    SaveStep step;
    int code;
    int times; // how many more times it fails; negative: every time
};
std::vector<Fault> gFaults;
std::vector<SaveStep>* gTrace = nullptr;

// True (with errno set) when a test has this step fail.
bool injected(SaveStep step) {
    for (Fault& fault : gFaults) {
        if (fault.step == step && fault.times != 0) {
            if (fault.times > 0)
                --fault.times;
            errno = fault.code;
            return true;
        }
    }
    return false;
}

struct Interlude {
    const SaveInterlude* owner;
    SaveStep step;
    std::function<void()> act;
};
std::vector<Interlude> gInterludes;

// Runs what a test wants done just before this step, once.
void beforeStep(SaveStep step) {
    for (Interlude& interlude : gInterludes) {
        if (interlude.step == step && interlude.act) {
            const std::function<void()> act = std::move(interlude.act);
            interlude.act = nullptr;
            act();
        }
    }
}

// A step the system took, for a test that watches the order.
void traced(SaveStep step) {
    if (gTrace)
        gTrace->push_back(step);
}

// What the user is told when a save fails, with the system's error number kept for the caller.
SaveResult failure(FileAction action, const QString& path, int code, const QString& reason) {
    SaveResult result;
    result.code = code;
    result.error = fileErrorText(action, path, reason.isEmpty() ? errorReasonText(code) : reason);
    return result;
}

// The hidden temporary names of a file's saves start with this; the name is cut short so that a
// long file name still leaves room for the suffix.
QString leftoverPrefix(const QString& fileName) {
    return u'.' + fileName.left(40) + QStringLiteral(".sorabako-");
}

std::optional<QByteArray> readAll(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// Whether the file still holds what the caller read (a missing file holds no bytes): someone
// else may have written it since, and then their bytes win.
enum class Since { Same, Changed, Unreadable };
Since compareWithExpected(const QString& target, const QByteArray& expected) {
    const std::optional<QByteArray> now =
        QFileInfo::exists(target) ? readAll(target) : QByteArray();
    if (!now)
        return Since::Unreadable;
    return *now == expected ? Since::Same : Since::Changed;
}

#ifndef Q_OS_WIN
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

bool writeAll(int fd, const QByteArray& bytes) {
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
            if (fd_ >= 0) {
                traced(SaveStep::UnnamedFile);
                return true;
            }
        }
#else
        (void)allowUnnamed;
#endif
        return openNamed();
    }
    int fd() const { return fd_; }
    bool unnamed() const { return name_.isEmpty(); }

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
    const QByteArray& name() const { return name_; }
    // The rename took the name: nothing is left to remove.
    void release() { name_.clear(); }
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void discard() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        if (!name_.isEmpty())
            ::unlink(name_.constData());
        name_.clear();
    }

private:
    bool openNamed() {
        if (injected(SaveStep::NamedFile))
            return false;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = candidate();
            fd_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd_ >= 0) {
                name_ = name;
                traced(SaveStep::NamedFile);
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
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

bool flushFolder(const QString& folder) {
    if (injected(SaveStep::FolderFlush))
        return false;
    const int fd = ::open(nativeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Some file systems cannot flush a folder and say so; the rename is as safe as they make it.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    if (ok)
        traced(SaveStep::FolderFlush);
    return ok;
}

#endif

} // namespace

SaveFault::SaveFault(SaveStep step, int code, int times) {
    gFaults.push_back({this, step, code, times});
}

SaveFault::~SaveFault() {
    std::erase_if(gFaults, [this](const Fault& fault) { return fault.owner == this; });
}

SaveInterlude::SaveInterlude(SaveStep step, std::function<void()> act) {
    gInterludes.push_back({this, step, std::move(act)});
}

SaveInterlude::~SaveInterlude() {
    std::erase_if(gInterludes, [this](const Interlude& interlude) { return interlude.owner == this; });
}

SaveTrace::SaveTrace() {
    gTrace = &steps_;
}

SaveTrace::~SaveTrace() {
    if (gTrace == &steps_)
        gTrace = nullptr;
}

void removeSaveLeftovers(const QString& path, bool earlierVersions) {
    const QFileInfo info(path);
    const QDir folder = info.dir();
    const QString prefix = leftoverPrefix(info.fileName());
    const QStringList hidden = folder.entryList({prefix + u'*'}, QDir::Files | QDir::Hidden |
                                                                     QDir::System);
    for (const QString& name : hidden)
        if (name.startsWith(prefix))
            QFile::remove(folder.filePath(name));
    if (!earlierVersions)
        return;
    static const QRegularExpression sixChars(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    const QStringList old = folder.entryList({info.fileName() + QStringLiteral(".??????")},
                                             QDir::Files | QDir::Hidden);
    for (const QString& name : old) {
        const QFileInfo leftover(folder.filePath(name));
        if (!leftover.isSymLink() && sixChars.match(name.mid(info.fileName().size())).hasMatch())
            QFile::remove(leftover.filePath());
    }
}

#ifdef Q_OS_WIN
SaveResult saveFile(const QString& path, const QByteArray& bytes, const SaveOptions& options) {
    SaveResult result;
    auto fail = [&path](FileAction action, int code, const QString& reason = {}) {
        return failure(action, path, code, reason);
    };
    auto lastError = [] { return errorCodeFromWindows(GetLastError()); };
    auto native = [](const QString& p) { return QDir::toNativeSeparators(p).toStdWString(); };

    const QString target = QFileInfo(path).absoluteFilePath();
    const std::wstring wtarget = native(target);
    const DWORD attributes = GetFileAttributesW(wtarget.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return fail(FileAction::Save, EISDIR);
    if (exists && options.keepReadOnly && (attributes & FILE_ATTRIBUTE_READONLY))
        return fail(FileAction::Save, EACCES);

    const QFileInfo targetInfo(target);
    removeSaveLeftovers(target);
    // Windows has no unnamed files: the temporary file is hidden from the start.
    std::wstring wtemp;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        wtemp = native(targetInfo.absolutePath() + u'/' + leftoverPrefix(targetInfo.fileName()) +
                       QString::number(QRandomGenerator::global()->generate(), 36));
        file = CreateFileW(wtemp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (file == INVALID_HANDLE_VALUE)
        return fail(FileAction::Save, lastError());
    traced(SaveStep::NamedFile);
    auto discard = [&](int code) {
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
        DeleteFileW(wtemp.c_str());
        return fail(FileAction::Save, code);
    };

    for (qsizetype done = 0; done < bytes.size();) {
        if (injected(SaveStep::Write)) {
            if (errno == EINTR)
                continue;
            return discard(errno);
        }
        const DWORD chunk = static_cast<DWORD>(std::min<qsizetype>(bytes.size() - done, 1 << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.constData() + done, chunk, &written, nullptr) || written == 0)
            return discard(lastError());
        traced(SaveStep::Write);
        done += written;
    }
    if (injected(SaveStep::Flush))
        return discard(errno);
    if (!FlushFileBuffers(file))
        return discard(lastError());
    traced(SaveStep::Flush);
    CloseHandle(file);
    file = INVALID_HANDLE_VALUE;

    if (options.expected) {
        const Since since = compareWithExpected(target, *options.expected);
        if (since == Since::Unreadable)
            return discard(EIO);
        if (since == Since::Changed) {
            DeleteFileW(wtemp.c_str());
            result.changed = true;
            return result;
        }
    }
    beforeStep(SaveStep::Rename);
    if (injected(SaveStep::Rename))
        return discard(errno);
    // ReplaceFileW keeps the old file's access list but refuses to replace a read-only file, and
    // may leave the temporary file's hidden mark: the old file's marks (read-only, hidden, ...)
    // are lifted for the replace and given to the new file afterwards; a new file gets none.
    constexpr DWORD kMarks = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                             FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                             FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD marks = exists ? attributes & kMarks : 0;
    if (marks & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesW(wtarget.c_str(), marks & ~FILE_ATTRIBUTE_READONLY);
    const bool moved =
        exists ? ReplaceFileW(wtarget.c_str(), wtemp.c_str(), nullptr,
                              REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                              nullptr, nullptr)
               : MoveFileExW(wtemp.c_str(), wtarget.c_str(), MOVEFILE_WRITE_THROUGH);
    if (!moved) {
        const int code = lastError();
        if (marks & FILE_ATTRIBUTE_READONLY)
            SetFileAttributesW(wtarget.c_str(), marks);
        return discard(code);
    }
    traced(SaveStep::Rename);
    SetFileAttributesW(wtarget.c_str(), marks ? marks : FILE_ATTRIBUTE_NORMAL);
    // The move itself went through to the disk (write-through): there is no folder to flush.
    if (injected(SaveStep::FolderFlush))
        return fail(FileAction::Flush, errno);
    traced(SaveStep::FolderFlush);
    return result;
}

#else
SaveResult saveFile(const QString& path, const QByteArray& bytes, const SaveOptions& options) {
    SaveResult result;
    auto fail = [&path](FileAction action, int code, const QString& reason = {}) {
        return failure(action, path, code, reason);
    };

    // Where the bytes go: the file a link names, unless the link itself is to be replaced.
    QString target = QFileInfo(path).absoluteFilePath();
    struct stat old {};
    const bool exists = ::lstat(nativeName(target).constData(), &old) == 0;
    if (exists && S_ISLNK(old.st_mode) && !options.replaceLink) {
        if (::stat(nativeName(target).constData(), &old) != 0)
            return fail(FileAction::Save, errno); // a link to nothing, or a loop of links
        target = QFileInfo(target).canonicalFilePath();
    }
    if (exists && S_ISDIR(old.st_mode))
        return fail(FileAction::Save, EISDIR);
    if (exists && !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode))
        return fail(FileAction::Save, EINVAL, kNotRegularFileText);
    const bool oldFile = exists && S_ISREG(old.st_mode);
    if (oldFile && options.keepReadOnly) {
        if (!(old.st_mode & S_IWUSR))
            return fail(FileAction::Save, EACCES);
        // The system's own reason: a read-only drive is not a matter of permissions.
        if (::access(nativeName(target).constData(), W_OK) != 0)
            return fail(FileAction::Save, errno);
    }

    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    removeSaveLeftovers(target);

    TempFile temp(folder, targetInfo.fileName());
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
        if (!writeAll(temp.fd(), bytes))
            return false;
        if (injected(SaveStep::Flush) || ::fsync(temp.fd()) != 0)
            return false;
        traced(SaveStep::Flush);
        if (!temp.link()) {
            unnamedNotLinked = true;
            return false;
        }
        return temp.close();
    };
    bool written = writeTemp(true);
    if (!written && unnamedNotLinked) {
        temp.discard();
        written = writeTemp(false);
    }
    if (!written) {
        const int code = errno;
        temp.discard();
        return fail(FileAction::Save, code);
    }

    // The old file stays open through the rename: what another program appends to it after the
    // comparison would otherwise vanish with it, unseen.
    int oldFd = -1;
    if (options.expected) {
        Since since = Since::Unreadable;
        if (oldFile)
            oldFd = ::open(nativeName(target).constData(), O_RDONLY | O_CLOEXEC);
        if (oldFd >= 0) {
            const std::optional<QByteArray> now = readWhole(oldFd);
            since = !now ? Since::Unreadable
                         : *now == *options.expected ? Since::Same : Since::Changed;
        } else {
            since = compareWithExpected(target, *options.expected);
        }
        if (since != Since::Same) {
            const int code = errno != 0 ? errno : EIO;
            if (oldFd >= 0)
                ::close(oldFd);
            if (since == Since::Unreadable)
                return fail(FileAction::Save, code);
            result.changed = true;
            return result;
        }
    }
    beforeStep(SaveStep::Rename);
    if (injected(SaveStep::Rename) ||
        ::rename(temp.name().constData(), nativeName(target).constData()) != 0) {
        const int code = errno;
        if (oldFd >= 0)
            ::close(oldFd);
        return fail(FileAction::Save, code);
    }
    traced(SaveStep::Rename);
    temp.release();
    if (oldFd >= 0) {
        struct stat now {};
        if (settledSize(oldFd, &now) && now.st_size != options.expected->size()) {
            const std::optional<QByteArray> after = readWhole(oldFd);
            if (after && after->startsWith(*options.expected))
                result.lateBytes = after->mid(options.expected->size());
            else
                result.lateRewrite = true;
        }
        ::close(oldFd);
    }

    if (!flushFolder(folder))
        return fail(FileAction::Flush, errno);
    return result;
}

#endif

} // namespace sorabako
