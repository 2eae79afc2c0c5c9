#include "platform/textfile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>

#ifdef Q_OS_WIN
#include <QDir>

#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sorabako {

namespace {

const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// Both decoders are stateless, so a character cut off at the end of the bytes is an error rather
// than something kept back for a next call and lost.
std::optional<QString> strictUtf8(QByteArrayView bytes) {
    // A further byte order mark is a character of the text and stays.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

#ifdef Q_OS_WIN
// Qt without ICU has no code page 932 on Windows; the system's own conversion is strict with
// these flags and maps every control code to itself.
constexpr UINT kWindowsCp932 = 932;

// Windows also takes the single bytes 0x80, 0xA0 and 0xFD-0xFF as characters (U+0080 and
// private-use ones) where other systems' code page 932 refuses them; they are refused here too, so
// that a file reads the same on every system.
bool hasWindowsOnlySingleByte(QByteArrayView bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC))
            ++i; // a lead byte: the next one is its trail, checked by the conversion
        else if (byte == 0x80 || byte == 0xA0 || byte >= 0xFD)
            return true;
    }
    return false;
}

std::optional<QString> strictCp932(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return QString();
    if (hasWindowsOnlySingleByte(bytes))
        return std::nullopt;
    const int size = static_cast<int>(bytes.size());
    const int n = MultiByteToWideChar(kWindowsCp932, MB_ERR_INVALID_CHARS, bytes.data(), size,
                                      nullptr, 0);
    if (n <= 0)
        return std::nullopt;
    QString text(n, Qt::Uninitialized);
    MultiByteToWideChar(kWindowsCp932, MB_ERR_INVALID_CHARS, bytes.data(), size,
                        reinterpret_cast<wchar_t*>(text.data()), n);
    return text;
}

std::optional<QByteArray> cp932Bytes(QStringView text) {
    if (text.isEmpty())
        return QByteArray();
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    const int size = static_cast<int>(text.size());
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(kWindowsCp932, WC_NO_BEST_FIT_CHARS, wide, size, nullptr, 0,
                                      nullptr, &usedDefault);
    if (n <= 0 || usedDefault)
        return std::nullopt;
    QByteArray bytes(n, Qt::Uninitialized);
    WideCharToMultiByte(kWindowsCp932, WC_NO_BEST_FIT_CHARS, wide, size, bytes.data(), n, nullptr,
                        &usedDefault);
    if (usedDefault)
        return std::nullopt;
    return bytes;
}
#else
constexpr const char* kCodePage = "windows-31j";

// Qt's code page 932 swaps three control codes (0x1A, 0x1C and 0x7F read as U+001C, U+007F and
// U+001A, and write back so). Control bytes are never part of a two-byte character in CP932,
// so they are taken as themselves around the codec.
bool isSwappedControl(char16_t c) {
    return c == 0x1A || c == 0x1C || c == 0x7F;
}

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
#endif

// True when the bytes use no UTF-8 sequence longer than two bytes (assumes valid UTF-8).
bool onlyTwoByteSequences(QByteArrayView bytes) {
    for (const char c : bytes)
        if ((static_cast<unsigned char>(c) & 0xE0) == 0xE0)
            return false;
    return true;
}

bool isAscii(QByteArrayView bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

std::optional<DecodedText> decodeTextAs(const QByteArray& bytes) {
    auto as = [](std::optional<QString> text, TextEncoding encoding) -> std::optional<DecodedText> {
        if (!text)
            return std::nullopt;
        return DecodedText{std::move(*text), encoding};
    };
    if (bytes.startsWith(kUtf8Bom))
        return as(strictUtf8(QByteArrayView(bytes).sliced(kUtf8Bom.size())),
                  TextEncoding::Utf8WithBom);
    if (isAscii(bytes))
        return DecodedText{QString::fromLatin1(bytes), TextEncoding::Cp932};
    if (std::optional<QString> utf8 = strictUtf8(bytes)) {
        if (onlyTwoByteSequences(bytes))
            if (std::optional<QString> cp932 = strictCp932(bytes))
                return DecodedText{std::move(*cp932), TextEncoding::Cp932};
        return DecodedText{std::move(*utf8), TextEncoding::Utf8};
    }
    return as(strictCp932(bytes), TextEncoding::Cp932);
}

std::optional<QString> decodeText(const QByteArray& bytes) {
    std::optional<DecodedText> decoded = decodeTextAs(bytes);
    if (!decoded)
        return std::nullopt;
    return std::move(decoded->text);
}

std::optional<QByteArray> encodeTextAs(const QString& text, TextEncoding encoding) {
    if (encoding == TextEncoding::Cp932)
        return cp932Bytes(text);
    QStringEncoder utf8(QStringEncoder::Utf8);
    QByteArray bytes = utf8.encode(text);
    if (utf8.hasError())
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> encodeText(const QString& text) {
    if (const std::optional<QByteArray> bytes = cp932Bytes(text); bytes && decodeText(*bytes) == text)
        return bytes;
    QStringEncoder utf8(QStringEncoder::Utf8);
    const QByteArray marked = kUtf8Bom + utf8.encode(text);
    if (!utf8.hasError() && decodeText(marked) == text)
        return marked;
    return std::nullopt;
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString toCrLf(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / 8);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            out += QStringLiteral("\r\n");
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QString withoutEndMark(const QString& text) {
    return text.endsWith(QChar(0x1A)) ? text.chopped(1) : text;
}

FileBytes readFileBytes(const QString& path) {
    FileBytes result;
    auto fail = [&](int code, const QString& reason = {}) {
        result.error =
            fileErrorText(FileAction::Read, path, reason.isEmpty() ? errorReasonText(code) : reason);
        return result;
    };
#ifdef Q_OS_WIN
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return fail(errorCodeFromWindows(GetLastError()));
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return fail(EISDIR);
    HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return fail(errorCodeFromWindows(GetLastError()));
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return fail(EINVAL, kNotRegularFileText);
    }
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &n, nullptr)) {
            const int code = errorCodeFromWindows(GetLastError());
            CloseHandle(file);
            return fail(code);
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<qsizetype>(n));
    }
    CloseHandle(file);
    result.ok = true;
    result.bytes = std::move(bytes);
    return result;
#else
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return fail(errno);
    // A named pipe or a device would block in open() or never end; only regular files (or links
    // to them) are read.
    if (S_ISDIR(info.st_mode))
        return fail(EISDIR);
    if (!S_ISREG(info.st_mode))
        return fail(EINVAL, kNotRegularFileText);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fail(errno);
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
            return fail(code);
        }
        if (n == 0)
            break;
        bytes.append(buffer, n);
    }
    ::close(fd);
    result.ok = true;
    result.bytes = std::move(bytes);
    return result;
#endif
}

TextReadResult readTextLines(const QString& path) {
    TextReadResult result;
    FileBytes file = readFileBytes(path);
    if (!file.ok) {
        result.error = std::move(file.error);
        return result;
    }
    const std::optional<QString> text = decodeText(file.bytes);
    if (!text) {
        result.error = fileErrorText(FileAction::Read, path, kUndecodableText);
        return result;
    }
    result.lines = splitLines(withoutEndMark(*text));
    result.ok = true;
    return result;
}

QString writeTextFile(const QString& path, const QString& text, const SaveOptions& options) {
    const std::optional<QByteArray> bytes = encodeText(text);
    if (!bytes)
        return fileErrorText(FileAction::Save, path, kUnwritableTextError);
    return saveFile(path, *bytes, options).error;
}

namespace {

// The lines with CR LF after each; nothing when a line holds a line break of its own.
std::optional<QString> joinLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) {
        if (line.contains(u'\r') || line.contains(u'\n'))
            return std::nullopt;
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

} // namespace

QString writeTextLines(const QString& path, const QStringList& lines, const SaveOptions& options) {
    const std::optional<QString> text = joinLines(lines);
    return text ? writeTextFile(path, *text, options)
                : fileErrorText(FileAction::Save, path, kLineBreakInLineError);
}

} // namespace sorabako
