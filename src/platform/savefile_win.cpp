// The Windows half of a save: the temporary file hidden from the start (Windows has no unnamed
// files), ReplaceFileW over an old file, which keeps its access list and gets its marks back,
// MoveFileExW with write-through for a new one.

#include "platform/savefile_system.h"

#include "platform/fileerror.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <string>

#include <windows.h>

namespace sorabako::savesystem {

namespace {

std::wstring native(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

// The last Windows error as the error number that fileerror.h tells the user about.
int lastError() {
    return errorCodeFromWindows(GetLastError());
}

} // namespace

struct Replacement::Impl {
    Target target;
    DWORD attributes = INVALID_FILE_ATTRIBUTES;
    std::wstring temp;
    HANDLE file = INVALID_HANDLE_VALUE;

    void discard() {
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
        file = INVALID_HANDLE_VALUE;
        if (!temp.empty())
            DeleteFileW(temp.c_str());
        temp.clear();
    }
    ~Impl() { discard(); }
};

Replacement::Replacement(const QString& absolutePath, bool /*replaceLink*/) : impl_(new Impl) {
    Target& t = impl_->target;
    t.path = absolutePath;
    impl_->attributes = GetFileAttributesW(native(t.path).c_str());
    t.exists = impl_->attributes != INVALID_FILE_ATTRIBUTES;
    t.folder = t.exists && (impl_->attributes & FILE_ATTRIBUTE_DIRECTORY);
    t.regular = t.exists && !t.folder;
}

Replacement::~Replacement() = default;

const Target& Replacement::target() const {
    return impl_->target;
}

int Replacement::writeRefusal() const {
    return (impl_->attributes & FILE_ATTRIBUTE_READONLY) ? EACCES : 0;
}

bool Replacement::write(const std::vector<QByteArrayView>& pieces) {
    const QFileInfo targetInfo(impl_->target.path);
    HANDLE& file = impl_->file;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        impl_->temp =
            native(targetInfo.absolutePath() + u'/' + leftoverPrefix(targetInfo.fileName()) +
                   QString::number(QRandomGenerator::global()->generate(), 36));
        // Shared for reading alone: a sweep of leftovers opens files exclusively, so it cannot
        // take this one while the save holds it.
        file = CreateFileW(impl_->temp.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (file == INVALID_HANDLE_VALUE) {
        errno = lastError();
        impl_->temp.clear(); // nothing was made under that name
        return false;
    }
    traced(SaveStep::NamedFile);
    auto fails = [this](int code) {
        impl_->discard();
        errno = code;
        return false;
    };

    for (const QByteArrayView bytes : pieces) {
        for (qsizetype done = 0; done < bytes.size();) {
            if (injected(SaveStep::Write)) {
                if (errno == EINTR)
                    continue;
                return fails(errno);
            }
            const DWORD chunk =
                static_cast<DWORD>(std::min<qsizetype>(bytes.size() - done, 1 << 20));
            DWORD written = 0;
            if (!WriteFile(file, bytes.constData() + done, chunk, &written, nullptr) ||
                written == 0)
                return fails(lastError());
            traced(SaveStep::Write);
            done += written;
        }
    }
    if (injected(SaveStep::Flush))
        return fails(errno);
    if (!FlushFileBuffers(file))
        return fails(lastError());
    traced(SaveStep::Flush);
    // Held open, and so kept from a sweep of leftovers, until the replace.
    return true;
}

Replacement::Comparison Replacement::compare(const QByteArray& expected) {
    Comparison result;
    result.since = compareByName(impl_->target.path, expected);
    if (result.since == Since::Unreadable)
        result.code = EIO;
    return result;
}

bool Replacement::replace() {
    // ReplaceFileW needs the new file closed: it is, at the last moment.
    if (impl_->file != INVALID_HANDLE_VALUE)
        CloseHandle(impl_->file);
    impl_->file = INVALID_HANDLE_VALUE;
    const std::wstring target = native(impl_->target.path);
    // ReplaceFileW keeps the old file's access list but refuses to replace a read-only file, and
    // may leave the temporary file's hidden mark: the old file's marks (read-only, hidden, ...)
    // are lifted for the replace and given to the new file afterwards; a new file gets none.
    constexpr DWORD kMarks = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                             FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                             FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const bool exists = impl_->target.exists;
    const DWORD marks = exists ? impl_->attributes & kMarks : 0;
    if (marks & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesW(target.c_str(), marks & ~FILE_ATTRIBUTE_READONLY);
    const bool moved =
        exists ? ReplaceFileW(target.c_str(), impl_->temp.c_str(), nullptr,
                              REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                              nullptr, nullptr)
               : MoveFileExW(impl_->temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    if (!moved) {
        const int code = lastError();
        if (marks & FILE_ATTRIBUTE_READONLY)
            SetFileAttributesW(target.c_str(), marks);
        errno = code;
        return false;
    }
    impl_->temp.clear(); // the name is the target's now
    SetFileAttributesW(target.c_str(), marks ? marks : FILE_ATTRIBUTE_NORMAL);
    return true;
}

bool Replacement::tempGone() const {
    return !impl_->temp.empty() &&
           GetFileAttributesW(impl_->temp.c_str()) == INVALID_FILE_ATTRIBUTES &&
           GetLastError() == ERROR_FILE_NOT_FOUND;
}

void removeIfAbandoned(const QString& path) {
    // Opened exclusively and removed on close: a file a running save holds open cannot be
    // opened so, and stays.
    const HANDLE file =
        CreateFileW(native(path).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                    FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
}

void Replacement::findLateBytes(const QByteArray& /*expected*/, SaveResult& /*result*/) {
    // The old file is not held open here: Windows would refuse the replace.
}

bool Replacement::flushFolder() {
    // The move itself went through to the disk (write-through): there is no folder to flush.
    return true;
}

} // namespace sorabako::savesystem
