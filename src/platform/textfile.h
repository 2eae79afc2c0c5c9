#pragma once
// Line-oriented text files as the program keeps them. Written in CP932 with CR LF after every
// line whenever CP932 carries the text and reads back as the same text; otherwise in UTF-8 with
// a byte order mark. Read: a byte order mark means UTF-8; valid UTF-8 is read as UTF-8 unless
// its only non-ASCII bytes are two-byte sequences that are also valid CP932 (half-width
// katakana pairs such as ﾃｽ are C3 BD, far likelier here than accented Latin); anything else as
// CP932. A line ends at CR LF, CR or LF. What the program writes, it reads back identical; bytes
// that are neither UTF-8 nor CP932 are refused, never replaced.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace sorabako {

struct TextReadResult {
    bool ok = false;
    QStringList lines;  // a final line break adds no empty line; an empty file has no lines
    QString error;      // the system's text (or the program's own) when !ok
};

inline const QString kUndecodableText =
    QStringLiteral("文字コードが読めないファイルです。(UTF-8 でもシフトJIS でもありません)");
inline const QString kNotRegularFileText =
    QStringLiteral("通常のファイルではないため読めません。");
inline const QString kUnwritableTextError =
    QStringLiteral("ファイルに書けない文字が含まれています。");
inline const QString kLineBreakInLineError =
    QStringLiteral("改行を含む行はファイルに書けません。");

TextReadResult readTextLines(const QString& path);

// Writes each line followed by CR LF, replacing the file. A line that holds a CR or LF would
// come back as two lines, so it is refused. Returns the error text, or the empty text on success.
QString writeTextLines(const QString& path, const QStringList& lines);

// Like writeTextLines, but in one step: the new file is written beside the old one and then
// takes its place, so a full disk or a crash leaves the old file whole. A link in the file's
// place is replaced, never followed; the old file's permissions are kept.
QString replaceTextLines(const QString& path, const QStringList& lines);

// Writes `text` as it stands (line ends included), replacing the file; the error text as above.
QString writeTextFile(const QString& path, const QString& text);

// The bytes a file holding `text` gets, or nothing when no form reads back identical (a lone
// surrogate, say).
std::optional<QByteArray> encodeText(const QString& text);
// The text of a file's bytes, or nothing when they are neither UTF-8 nor CP932.
std::optional<QString> decodeText(const QByteArray& bytes);

// How decodeText read a file: what appends to it must be written the same way. A file of ASCII
// alone counts as CP932, the program's own form.
enum class TextEncoding { Cp932, Utf8, Utf8WithBom };
struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Cp932;
};
std::optional<DecodedText> decodeTextAs(const QByteArray& bytes);
// `text` in the given encoding (no byte order mark: that stands once, at the file's start), or
// nothing when the encoding cannot carry it.
std::optional<QByteArray> encodeTextAs(const QString& text, TextEncoding encoding);

QStringList splitLines(const QString& text);
// Every line end (LF, CR or CR LF) made CR LF, as the list, the memo and the files keep them.
QString toCrLf(const QString& text);

} // namespace sorabako
