#pragma once
// Line-oriented text files as the program keeps them. Written in CP932 with CR LF after every
// line whenever CP932 carries the text and reads back as the same text; otherwise in UTF-8 with
// a byte order mark. Read: a byte order mark means UTF-8; valid UTF-8 is read as UTF-8 unless
// its only non-ASCII bytes are two-byte sequences that are also valid CP932 (half-width
// katakana pairs such as ﾃｽ are C3 BD, far likelier here than accented Latin); anything else as
// CP932. A line ends at CR LF, CR or LF. What the program writes, it reads back identical; bytes
// that are neither UTF-8 nor CP932 are refused, never replaced.

#include "platform/fileerror.h"
#include "platform/savefile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace sorabako {

struct TextReadResult {
    bool ok = false;
    QStringList lines; // a final line break adds no empty line; an empty file has no lines
    QString error;     // what failed and why (fileErrorText) when !ok
    QByteArray bytes;  // the file as read (also when it could not be decoded), for a save
                       // that must find it unchanged
};

inline const QString kUndecodableText =
    QStringLiteral("文字コードが読めないファイルです。(UTF-8 でもシフトJIS でもありません)");
inline const QString kUnwritableTextError =
    QStringLiteral("ファイルに書けない文字が含まれています。");
inline const QString kLineBreakInLineError = QStringLiteral("改行を含む行はファイルに書けません。");

// A Ctrl-Z at the very end of a file (the end mark of old DOS editors) is not part of its text.
TextReadResult readTextLines(const QString& path);

// The same reading before the text is cut into lines: for a reader that makes its own records
// of a large file's lines (with forEachLine) instead of a string a line.
struct TextFileRead {
    bool ok = false;
    QString text; // the whole text, without the end mark
    QString error;
    QByteArray bytes;
};
TextFileRead readTextFile(const QString& path);

// The bytes of a regular file (or of the one a link names), or what failed and why in `error`.
struct FileBytes {
    bool ok = false;
    QByteArray bytes;
    QString error;
};
FileBytes readFileBytes(const QString& path);

// Writes each line followed by CR LF, replacing the file through the save routine (saveFile).
// A line that holds a CR or LF would come back as two lines, so it is refused. Returns what
// failed and why, or the empty text on success.
QString writeTextLines(const QString& path, const QStringList& lines,
                       const SaveOptions& options = {});

// Writes `text` as it stands (line ends included), replacing the file; the result as above.
QString writeTextFile(const QString& path, const QString& text, const SaveOptions& options = {});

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

// Calls `line(QStringView)` for each line of `text`: a line ends at CR LF, CR or LF, a final line
// break adds no empty line, an empty text has no lines.
template <typename LineFn> void forEachLine(QStringView text, LineFn&& line) {
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c != u'\r' && c != u'\n')
            continue;
        line(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        line(text.sliced(start));
}

QStringList splitLines(const QString& text);
// `text` without a Ctrl-Z end mark at its very end.
QString withoutEndMark(const QString& text);
// Every line end (LF, CR or CR LF) made CR LF, as the list, the memo and the files keep them.
QString toCrLf(const QString& text);
// The same, written into `out` (see resizeForOverwrite).
void toCrLf(const QString& text, QString& out);
// Makes `text` `size` characters long for the caller to write every one of them, and returns
// where to write. Its own buffer is kept where no other string shares it and it is large enough
// but at most about twice the size: a large text written again and again takes no fresh memory,
// and a small one keeps no room a large one needed.
QChar* resizeForOverwrite(QString& text, qsizetype size);

} // namespace sorabako
