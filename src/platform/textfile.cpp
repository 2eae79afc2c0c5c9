#include "platform/textfile.h"

#include "platform/textfile_system.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>

namespace sorabako {

namespace {

using namespace textsystem;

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

// False when the bytes break UTF-8's structure (a byte that never stands in it, a continuation
// byte out of place, a sequence cut short), which every strict decoder refuses. A code page 932
// file fails within its first characters, so it is not decoded in full as UTF-8 first.
bool mayBeUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = p[i++];
        if (b < 0x80)
            continue;
        int follow = 0;
        if (b >= 0xC2 && b <= 0xDF)
            follow = 1;
        else if (b >= 0xE0 && b <= 0xEF)
            follow = 2;
        else if (b >= 0xF0 && b <= 0xF4)
            follow = 3;
        else
            return false;
        for (; follow > 0; --follow, ++i)
            if (i >= n || (p[i] & 0xC0) != 0x80)
                return false;
    }
    return true;
}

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
    if (std::optional<QString> utf8 = mayBeUtf8(bytes) ? strictUtf8(bytes) : std::nullopt) {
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
    if (const std::optional<QByteArray> bytes = cp932Bytes(text);
        bytes && decodeText(*bytes) == text)
        return bytes;
    QStringEncoder utf8(QStringEncoder::Utf8);
    const QByteArray marked = kUtf8Bom + utf8.encode(text);
    if (!utf8.hasError() && decodeText(marked) == text)
        return marked;
    return std::nullopt;
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    forEachLine(text, [&lines](QStringView line) { lines.append(line.toString()); });
    return lines;
}

QChar* resizeForOverwrite(QString& text, qsizetype size) {
    // Within twice the size: a small text does not hold on to the room a large one needed.
    const bool reuse =
        text.isDetached() && text.capacity() >= size && text.capacity() <= 2 * size + 64;
    if (reuse)
        text.resize(size);
    else
        text = QString(size, Qt::Uninitialized);
    return text.data();
}

void toCrLf(const QString& text, QString& out) {
    if (&text == &out) {
        out = toCrLf(text);
        return;
    }
    // Measured first, then written into a string of its final size: a pasted text of many
    // megabytes is allocated once, or not at all where `out` already has the room.
    const char16_t* in = QStringView(text).utf16();
    const qsizetype n = text.size();
    // A lone CR or LF becomes two characters: every CR and LF adds one, and each CR LF pair
    // takes back its two. Counted without branches, which the compiler turns into vector code.
    qsizetype added = 0;
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const bool cr = in[i] == u'\r';
        added +=
            qsizetype(cr) + qsizetype(in[i] == u'\n') - 2 * qsizetype(cr & (in[i + 1] == u'\n'));
    }
    if (n > 0)
        added += qsizetype(in[n - 1] == u'\r' || in[n - 1] == u'\n');
    if (added == 0) {
        out = text; // already CR LF throughout: shared, not copied
        return;
    }
    QChar* o = resizeForOverwrite(out, n + added);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i];
        if (c == u'\r' || c == u'\n') {
            *o++ = u'\r';
            *o++ = u'\n';
            if (c == u'\r' && i + 1 < n && in[i + 1] == u'\n')
                ++i;
        } else {
            *o++ = QChar(c);
        }
    }
}

QString toCrLf(const QString& text) {
    QString out;
    toCrLf(text, out);
    return out;
}

QString withoutEndMark(const QString& text) {
    return text.endsWith(QChar(0x1A)) ? text.chopped(1) : text;
}

FileBytes readFileBytes(const QString& path) {
    FileBytes result;
    auto fail = [&](int code, const QString& reason = {}) {
        result.error = fileErrorText(FileAction::Read, path,
                                     reason.isEmpty() ? errorReasonText(code) : reason);
        return result;
    };
    SystemRead read = readWholeFile(path);
    if (read.notRegular)
        return fail(EINVAL, kNotRegularFileText);
    if (read.code != 0)
        return fail(read.code);
    result.ok = true;
    result.bytes = std::move(read.bytes);
    return result;
}

TextFileRead readTextFile(const QString& path) {
    TextFileRead result;
    FileBytes file = readFileBytes(path);
    if (!file.ok) {
        result.error = std::move(file.error);
        return result;
    }
    result.bytes = std::move(file.bytes);
    std::optional<QString> text = decodeText(result.bytes);
    if (!text) {
        result.error = fileErrorText(FileAction::Read, path, kUndecodableText);
        return result;
    }
    result.text = withoutEndMark(*text);
    result.ok = true;
    return result;
}

TextReadResult readTextLines(const QString& path) {
    TextFileRead file = readTextFile(path);
    TextReadResult result;
    result.ok = file.ok;
    result.error = std::move(file.error);
    result.bytes = std::move(file.bytes);
    if (file.ok)
        result.lines = splitLines(file.text);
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
