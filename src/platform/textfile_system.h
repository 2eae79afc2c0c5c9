#pragma once
// The system's half of reading and converting text (textfile_posix.cpp, textfile_win.cpp): code
// page 932 by the system's own converter where Qt has none, and the raw reading of a file. Which
// encoding a file is read in, and what the user is told, is textfile.cpp's.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace sorabako::textsystem {

// Code page 932 both ways, strict: bytes or characters it has no place for give nothing, and
// every control code stands for itself, the same on every system.
std::optional<QString> strictCp932(QByteArrayView bytes);
std::optional<QByteArray> cp932Bytes(QStringView text);
#ifndef Q_OS_WIN
// The codec's own reading of a whole text, which strictCp932 gives character by character.
std::optional<QString> codecCp932(QByteArrayView bytes);
#endif

// A whole file's bytes. `code` is the system's error number (EISDIR for a folder);
// `notRegular` a pipe or a device, which is never read, since it could block or never end.
struct SystemRead {
    QByteArray bytes;
    int code = 0;
    bool notRegular = false;
};
SystemRead readWholeFile(const QString& path);

inline SystemRead readFailure(int code) {
    SystemRead read;
    read.code = code;
    return read;
}

inline SystemRead notRegularFile() {
    SystemRead read;
    read.notRegular = true;
    return read;
}

} // namespace sorabako::textsystem
