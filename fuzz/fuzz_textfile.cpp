// The text file functions: any bytes read without harm, what is written reads back identical,
// and line ends are split and made CR LF consistently.

#include "fuzzsupport.h"

#include "history/loader.h"
#include "platform/textfile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <bit>
#include <cstdint>
#include <optional>

using namespace sorabako;
using namespace sorabako::fuzz;

namespace {

const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

// Strict UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF), written out here so
// that the reader's choice is checked against something other than itself. The length of the
// longest sequence is kept: 0 for ASCII only.
struct Utf8Scan {
    bool valid = true;
    int longest = 0;
};

Utf8Scan scanUtf8(const QByteArray& bytes) {
    Utf8Scan scan;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = p[i];
        int len = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            cp = b & 0x07;
        } else {
            scan.valid = false;
            return scan;
        }
        if (i + len > n) {
            scan.valid = false;
            return scan;
        }
        for (int k = 1; k < len; ++k) {
            const unsigned char c = p[i + k];
            if ((c & 0xC0) != 0x80) {
                scan.valid = false;
                return scan;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
        if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            scan.valid = false;
            return scan;
        }
        scan.longest = std::max(scan.longest, len);
        i += len;
    }
    return scan;
}

// CP932 through and through. Stateless: bytes left over at the end (half a character) are an
// error, not kept for a next call that never comes. Bytes that read as a character which is
// written with other bytes (one of CP932's twin codes) do not count, as the reader takes them.
// Qt's codec reads the control bytes 0x1A, 0x1C and 0x7F as U+001C, U+007F and U+001A; nothing
// else reads as those three, so undoing the swap gives each control byte as itself.
std::optional<QString> strictCp932(const QByteArray& bytes) {
    QStringDecoder cp932("windows-31j", QStringDecoder::Flag::Stateless);
    QString text = cp932.decode(bytes);
    if (!cp932.isValid() || cp932.hasError())
        return std::nullopt;
    for (QChar& c : text) {
        if (c == QChar(0x1C))
            c = QChar(0x1A);
        else if (c == QChar(0x7F))
            c = QChar(0x1C);
        else if (c == QChar(0x1A))
            c = QChar(0x7F);
    }
    return text;
}

// Valid UTF-8 as text, a leading U+FEFF kept (QString::fromUtf8 would drop it).
QString utf8Text(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return utf8.decode(bytes);
}

// Any bytes: read or refused, never harmed; what was read writes and reads back identical.
void checkBytes(const QByteArray& bytes) {
    const std::optional<QString> text = decodeText(bytes);
    const Utf8Scan scan = scanUtf8(bytes);
    if (bytes.startsWith(kBom)) {
        const Utf8Scan rest = scanUtf8(bytes.mid(kBom.size()));
        FUZZ_CHECK(text.has_value() == rest.valid,
                   QStringLiteral("a byte order mark, then %1 UTF-8, was %2")
                       .arg(rest.valid ? u"valid" : u"invalid", text ? u"read" : u"refused"));
        if (text)
            FUZZ_CHECK(*text == utf8Text(bytes.mid(kBom.size())),
                       QStringLiteral("read as ") + escaped(*text));
    } else if (scan.valid && scan.longest >= 3) {
        // Three- and four-byte sequences are never CP932 by chance: the text is UTF-8.
        FUZZ_CHECK(text && *text == utf8Text(bytes),
                   QStringLiteral("UTF-8 with long sequences read as ") +
                       (text ? escaped(*text) : QStringLiteral("(refused)")));
    } else if (scan.valid && scan.longest == 0) {
        FUZZ_CHECK(text && *text == QString::fromLatin1(bytes),
                   QStringLiteral("ASCII read as ") +
                       (text ? escaped(*text) : QStringLiteral("(refused)")));
    } else if (!scan.valid) {
        // Not UTF-8: strict CP932 or nothing.
        const std::optional<QString> cp932 = strictCp932(bytes);
        FUZZ_CHECK(text == cp932, QStringLiteral("not UTF-8, read as ") +
                                      (text ? escaped(*text) : QStringLiteral("(refused)")) +
                                      QStringLiteral(", CP932 gives ") +
                                      (cp932 ? escaped(*cp932) : QStringLiteral("(nothing)")));
    } else {
        // Two-byte UTF-8 only: CP932 when that reads it, else UTF-8.
        const std::optional<QString> cp932 = strictCp932(bytes);
        const QString expected = cp932 ? *cp932 : utf8Text(bytes);
        FUZZ_CHECK(text && *text == expected,
                   QStringLiteral("two-byte UTF-8 read as ") +
                       (text ? escaped(*text) : QStringLiteral("(refused)")) +
                       QStringLiteral(", expected ") + escaped(expected));
    }
    if (!text)
        return;
    FUZZ_CHECK(isWellFormed(*text),
               QStringLiteral("a read text holds a lone surrogate: ") + escaped(*text));
    const std::optional<QByteArray> again = encodeText(*text);
    FUZZ_CHECK(again.has_value(),
               QStringLiteral("a read text cannot be written: ") + escaped(*text));
    const std::optional<QString> back = decodeText(*again);
    FUZZ_CHECK(back && *back == *text, QStringLiteral("read ") + escaped(*text) +
                                           QStringLiteral(", written and read again as ") +
                                           (back ? escaped(*back) : QStringLiteral("(refused)")));
}

// Any text: written only in a form that reads back identical, CP932 whenever that does.
void checkEncoding(const QString& text) {
    const std::optional<QByteArray> bytes = encodeText(text);
    if (!bytes) {
        FUZZ_CHECK(!isWellFormed(text),
                   QStringLiteral("a well-formed text cannot be written: ") + escaped(text));
        return;
    }
    const std::optional<QString> back = decodeText(*bytes);
    FUZZ_CHECK(back && *back == text, QStringLiteral("wrote ") + escaped(text) +
                                          QStringLiteral(", read back ") +
                                          (back ? escaped(*back) : QStringLiteral("(refused)")));
    if (bytes->startsWith(kBom)) {
        // UTF-8 only when CP932 cannot carry the text or would read back as another text.
        QStringEncoder cp932("windows-31j");
        const QByteArray asCp932 = cp932.encode(text);
        FUZZ_CHECK(cp932.hasError() || decodeText(asCp932) != text,
                   QStringLiteral("written as UTF-8 though CP932 reads back: ") + escaped(text));
    } else {
        FUZZ_CHECK(strictCp932(*bytes) == text,
                   QStringLiteral("written without a byte order mark but not as CP932: ") +
                       escaped(text));
    }
}

bool isBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

void checkLineEnds(const QString& text) {
    const QStringList lines = splitLines(text);
    for (const QString& line : lines)
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'),
                   QStringLiteral("a split line holds a line break: ") + escaped(line));
    const QString crlf = toCrLf(text);
    for (qsizetype i = 0; i < crlf.size(); ++i) {
        if (crlf.at(i) == u'\r')
            FUZZ_CHECK(i + 1 < crlf.size() && crlf.at(i + 1) == u'\n',
                       QStringLiteral("a CR without LF after toCrLf: ") + escaped(crlf));
        if (crlf.at(i) == u'\n')
            FUZZ_CHECK(i > 0 && crlf.at(i - 1) == u'\r',
                       QStringLiteral("an LF without CR after toCrLf: ") + escaped(crlf));
    }
    FUZZ_CHECK(toCrLf(crlf) == crlf, QStringLiteral("toCrLf twice changes ") + escaped(text));
    // Written into a buffer of its own with room to spare, or into the text itself, the same.
    QString into(crlf.size() + text.size() % 7, u'x');
    toCrLf(text, into);
    FUZZ_CHECK(into == crlf, QStringLiteral("toCrLf into a buffer differs for ") + escaped(text));
    QString itself = text;
    itself.detach();
    toCrLf(itself, itself);
    FUZZ_CHECK(itself == crlf, QStringLiteral("toCrLf into itself differs for ") + escaped(text));
    FUZZ_CHECK(splitLines(crlf) == lines,
               QStringLiteral("CR LF made of the line ends changes the lines of ") + escaped(text));
    const bool endsWithBreak = !text.isEmpty() && isBreak(text.back());
    const QString joined =
        lines.join(QStringLiteral("\r\n")) + (endsWithBreak ? QStringLiteral("\r\n") : QString());
    FUZZ_CHECK(joined == crlf,
               QStringLiteral("the lines joined by CR LF are not toCrLf of ") + escaped(text));
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly), QStringLiteral("cannot open ") + path);
    return file.readAll();
}

void checkFiles(const QString& text) {
    const QString path = scratchFolder() + QStringLiteral("/行 lines.txt");
    const QStringList lines = splitLines(text);

    removeFile(path);
    const QString error = writeTextLines(path, lines);
    if (!isWellFormed(lines)) {
        FUZZ_CHECK(error.endsWith(kUnwritableTextError),
                   QStringLiteral("lines with a lone surrogate: ") + escaped(error));
    } else {
        FUZZ_CHECK(error.isEmpty(), QStringLiteral("writing ") + escaped(lines) +
                                        QStringLiteral(" failed: ") + error);
        const TextReadResult read = readTextLines(path);
        FUZZ_CHECK(read.ok, QStringLiteral("reading back failed: ") + read.error);
        FUZZ_CHECK(read.lines == lines, QStringLiteral("wrote ") + escaped(lines) +
                                            QStringLiteral(", read ") + escaped(read.lines));

        // A line with a break inside is refused and the file stays as it was.
        if (text.contains(u'\r') || text.contains(u'\n')) {
            const QByteArray before = fileBytes(path);
            FUZZ_CHECK(writeTextLines(path, {text}).endsWith(kLineBreakInLineError),
                       QStringLiteral("a line with a break was not refused: ") + escaped(text));
            FUZZ_CHECK(fileBytes(path) == before,
                       QStringLiteral("a refused write changed the file"));
        }
    }

    removeFile(path);
    const QString fileError = writeTextFile(path, text);
    if (!isWellFormed(text)) {
        FUZZ_CHECK(fileError.endsWith(kUnwritableTextError),
                   QStringLiteral("a text with a lone surrogate: ") + escaped(fileError));
        return;
    }
    FUZZ_CHECK(fileError.isEmpty(), QStringLiteral("writing ") + escaped(text) +
                                        QStringLiteral(" failed: ") + fileError);
    const std::optional<QString> back = decodeText(fileBytes(path));
    FUZZ_CHECK(back && *back == text, QStringLiteral("wrote ") + escaped(text) +
                                          QStringLiteral(", the file reads ") +
                                          (back ? escaped(*back) : QStringLiteral("(refused)")));
    // A Ctrl-Z at the very end of a file is its end mark, not text.
    const TextReadResult read = readTextLines(path);
    FUZZ_CHECK(read.ok && read.lines == splitLines(withoutEndMark(text)),
               QStringLiteral("the lines of ") + escaped(text) + QStringLiteral(" read as ") +
                   escaped(read.lines));
    const TextFileRead whole = readTextFile(path);
    FUZZ_CHECK(whole.ok && whole.text == withoutEndMark(text),
               QStringLiteral("the whole text of ") + escaped(text) + QStringLiteral(" read as ") +
                   escaped(whole.text));

    // The history's table of the same text: a row a line, its record the text after the line's
    // first "=" (the whole line without one), each row judged as the record alone is.
    const DrawTable table = historyTable(whole.text);
    FUZZ_CHECK(
        table.rowCount() == read.lines.size(),
        QStringLiteral("%1 rows of %2 lines: ").arg(table.rowCount()).arg(read.lines.size()) +
            escaped(text));
    for (int r = 0; r < table.rowCount() && r < read.lines.size(); ++r) {
        const QString& line = read.lines[r];
        const QString record = line.mid(line.indexOf(u'=') + 1);
        const DrawRow alone = analyseRecord(record);
        const DrawRow& row = table.row(r);
        FUZZ_CHECK(row.record == record && row.mainWellFormed == alone.mainWellFormed &&
                       row.wellFormed == alone.wellFormed && row.main == alone.main &&
                       row.bonus == alone.bonus && row.impossible == alone.impossible,
                   QStringLiteral("row %1 of the table is not the record ").arg(r) +
                       escaped(record));
        // A well-formed draw is a possible one: its six numbers are distinct and 1..31.
        FUZZ_CHECK(!row.wellFormed ||
                       (!row.impossible && std::popcount(row.all) == 6 && (row.all & 1u) == 0),
                   QStringLiteral("row %1 is well formed but no draw: ").arg(r) + escaped(record));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string raw(reinterpret_cast<const char*>(data), size);
    checkBytes(QByteArray(raw.data(), static_cast<qsizetype>(raw.size())));
    for (const TextForm form : {TextForm::Utf16, TextForm::Utf8}) {
        const QString text = textFromBytes(raw, form);
        checkEncoding(text);
        checkLineEnds(text);
        checkFiles(text);
    }
    return 0;
}
