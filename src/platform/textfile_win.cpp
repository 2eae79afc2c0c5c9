// Text on Windows: code page 932 by the system's own conversion, and files read with CreateFileW,
// shared with other programs that have them open.

#include "platform/textfile_system.h"

#include "platform/fileerror.h"

#include <QDir>

#include <cerrno>

#include <windows.h>

namespace sorabako::textsystem {

namespace {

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

} // namespace

std::optional<QString> strictCp932(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return QString();
    if (hasWindowsOnlySingleByte(bytes))
        return std::nullopt;
    const int size = static_cast<int>(bytes.size());
    const int n =
        MultiByteToWideChar(kWindowsCp932, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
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

SystemRead readWholeFile(const QString& path) {
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return readFailure(errorCodeFromWindows(GetLastError()));
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return readFailure(EISDIR);
    HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return readFailure(errorCodeFromWindows(GetLastError()));
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return notRegularFile();
    }
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &n, nullptr)) {
            const int code = errorCodeFromWindows(GetLastError());
            CloseHandle(file);
            return readFailure(code);
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<qsizetype>(n));
    }
    CloseHandle(file);
    SystemRead result;
    result.bytes = std::move(bytes);
    return result;
}

} // namespace sorabako::textsystem
