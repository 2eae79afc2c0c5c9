// Text on POSIX systems: Qt's code page 932 with its three swapped control codes put right,
// and files read with open(2), never blocking on a pipe.

#include "platform/textfile_system.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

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

// What the codec makes of one character's bytes (one byte, or a lead byte and its trail),
// asked once per process: code page 932 keeps no state between characters, so a text read
// character by character through this table reads as the codec reads it whole. 0 means not yet
// asked; kNone that the bytes are no character.
constexpr char16_t kNone = 0xFFFF;

struct Cp932Table {
    std::array<char16_t, 256> single{};
    std::vector<char16_t> pairs = std::vector<char16_t>(1 << 16, 0);
    // The codec reads every printable ASCII byte (0x20..0x7E) as that character, so runs of
    // them are widened eight at a time. Asked once, with all of them in one text.
    bool printableAsItself = false;

    Cp932Table() {
        QByteArray printable;
        for (char b = 0x20; b < 0x7F; ++b)
            printable += b;
        QStringDecoder cp932(kCodePage, QStringDecoder::Flag::Stateless);
        const QString text = cp932.decode(printable);
        printableAsItself = text == QLatin1StringView(printable) && !cp932.hasError();
    }
};

// True when each of the eight bytes in `w` is 0x20..0x7E. No borrow or carry crosses a byte
// unless some byte is already out of range.
bool allPrintable(std::uint64_t w) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHigh = 0x8080808080808080;
    return (((w - 0x20 * kOnes) | w | (w + kOnes)) & kHigh) == 0;
}

char16_t learn(QByteArrayView character) {
    QStringDecoder cp932(kCodePage, QStringDecoder::Flag::Stateless);
    const QString text = cp932.decode(character);
    return cp932.hasError() || text.size() != 1 || text[0].unicode() == kNone ? kNone
                                                                              : text[0].unicode();
}

bool isLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

} // namespace

// The codec's reading of the whole text at once, around the swapped control codes.
std::optional<QString> codecCp932(QByteArrayView bytes) {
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

std::optional<QString> strictCp932(QByteArrayView bytes) {
    // A history file is ASCII but for a few characters a line: read through the table, the codec
    // is asked about each character once rather than for every run between them. Anything the
    // table cannot tell (a byte that is no character) is left to the codec, as before.
    thread_local Cp932Table table;
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        for (std::uint64_t w = 0;
             table.printableAsItself && i + 8 <= n && (std::memcpy(&w, in + i, 8), allPrintable(w));
             i += 8, out += 8)
            for (int k = 0; k < 8; ++k)
                out[k] = QChar(in[i + k]);
        // A run of characters of one byte the table knows: a load and a store each.
        for (char16_t known = 0;
             i < n && in[i] < 0x80 && (known = table.single[in[i]]) != 0 && known != kNone; ++i)
            *out++ = QChar(known);
        if (i == n)
            break;
        const unsigned char b = in[i];
        char16_t c = 0;
        if (isSwappedControl(b)) {
            c = b;
        } else if (isLeadByte(b) && i + 1 < n) {
            const std::uint16_t key = static_cast<std::uint16_t>(b << 8 | in[i + 1]);
            char16_t& known = table.pairs[key];
            if (known == 0)
                known = learn(bytes.sliced(i, 2));
            c = known;
            ++i;
        } else if (b == 0) {
            return codecCp932(bytes); // the table's 0 means "not asked": NUL as the codec has it
        } else if (!isLeadByte(b)) {
            char16_t& known = table.single[b];
            if (known == 0)
                known = learn(bytes.sliced(i, 1));
            c = known;
        } else {
            c = kNone; // a lead byte at the very end
        }
        if (c == kNone)
            return codecCp932(bytes);
        *out++ = QChar(c);
    }
    text.resize(out - text.constData());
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
