// Text on POSIX systems: Qt's code page 932 with its three swapped control codes put right,
// and files read with open(2), never blocking on a pipe.

#include "platform/textfile_system.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorabako::textsystem {

namespace {

constexpr const char* kCodePage = "windows-31j";

// Qt's code page 932 swaps three control codes (0x1A, 0x1C and 0x7F read as U+001C, U+007F and
// U+001A, and write back so). Control bytes are never part of a two-byte character in CP932,
// so they are taken as themselves around the codec.
bool isSwappedControl(char16_t c) {
    return c == 0x1A || c == 0x1C || c == 0x7F;
}

} // namespace

std::optional<QString> strictCp932(QByteArrayView bytes) {
    QStringDecoder cp932(kCodePage, QStringDecoder::Flag::Stateless);
    QString text;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && !isSwappedControl(static_cast<unsigned char>(bytes[i])))
            continue;
        text += cp932.decode(bytes.sliced(start, i - start));
        if (cp932.hasError())
            return std::nullopt;
        if (i < bytes.size())
            text += QChar(static_cast<unsigned char>(bytes[i]));
        start = i + 1;
    }
    return text;
}

std::optional<QByteArray> cp932Bytes(QStringView text) {
    QStringEncoder cp932(kCodePage);
    QByteArray bytes;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isSwappedControl(text[i].unicode()))
            continue;
        bytes += cp932.encode(text.sliced(start, i - start));
        if (cp932.hasError())
            return std::nullopt;
        if (i < text.size())
            bytes += static_cast<char>(text[i].unicode());
        start = i + 1;
    }
    return bytes;
}

SystemRead readWholeFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return readFailure(errno);
    // A named pipe or a device would block in open() or never end; only regular files (or links
    // to them) are read.
    if (S_ISDIR(info.st_mode))
        return readFailure(EISDIR);
    if (!S_ISREG(info.st_mode))
        return notRegularFile();
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return readFailure(errno);
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            return readFailure(code);
        }
        if (n == 0)
            break;
        bytes.append(buffer, n);
    }
    ::close(fd);
    SystemRead result;
    result.bytes = std::move(bytes);
    return result;
}

} // namespace sorabako::textsystem
