#pragma once
// Line-oriented text files as the program keeps them: written in CP932 with CR LF after every
// line; read as UTF-8 when the bytes are valid UTF-8 (editors here save UTF-8), else as CP932,
// with a line ending at CR LF, CR or LF.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace sorabako {

struct TextReadResult {
    bool ok = false;
    QStringList lines;  // a final line break adds no empty line; an empty file has no lines
    QString error;      // the system's text when !ok
};

TextReadResult readTextLines(const QString& path);

// Writes each line followed by CR LF, replacing the file. Returns the system's error text, or
// the empty text on success.
QString writeTextLines(const QString& path, const QStringList& lines);

// Writes `text` as it stands (line ends included) in CP932, replacing the file.
QString writeTextFile(const QString& path, const QString& text);

QByteArray encodeCp932(const QString& text);
QString decodeText(const QByteArray& bytes);
QStringList splitLines(const QString& text);

} // namespace sorabako
