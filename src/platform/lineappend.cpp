#include "platform/lineappend.h"

#include "platform/fileerror.h"
#include "platform/textfile.h"
#include "platform/textfile_system.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringDecoder>
#include <QThread>

#include <optional>
#include <utility>

namespace sorabako {

bool isBlankLine(QStringView line) {
    for (const QChar c : line)
        if (c != u' ' && c != u'\t' && c != u'\u3000')
            return false;
    return true;
}

namespace {

bool isLineBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

// The line end of the line that ends at `end` (its first break character), or nothing.
QString lineEndAt(const QString& text, qsizetype end) {
    if (end >= text.size() || !isLineBreak(text.at(end)))
        return {};
    if (text.at(end) == u'\r')
        return end + 1 < text.size() && text.at(end + 1) == u'\n' ? QStringLiteral("\r\n")
                                                                  : QStringLiteral("\r");
    return QStringLiteral("\n");
}

// The text of bytes another program wrote, for the user: decoded as the file is, else shown
// as the bytes they are.
QString lateLinesText(const QByteArray& bytes) {
    const std::optional<QString> text = decodeText(bytes);
    return text ? *text : QString::fromLatin1(bytes.toPercentEncoding(" \r\n"));
}

} // namespace

namespace {

// Where the new lines go in `text` (the file's text, or its last part when `partial`): the kept
// text is its first `keptSize` characters, everything up to the end of the last line that is not
// blank; blank lines and a Ctrl-Z end mark after it go, so that new draws are numbered as the
// viewer will show them and a reader that stops at the mark still sees them. Nothing when a part
// does not hold all that decides it.
struct Placement {
    qsizetype keptSize = 0;
    QString added; // the header of a new file, a missing line end, and the lines
};
std::optional<Placement> placeLines(const QString& text, bool partial, const QStringList& lines,
                                    const QString& header) {
    qsizetype keptEnd = text.size();
    if (keptEnd > 0 && text.at(keptEnd - 1) == QChar(0x1A))
        --keptEnd;
    for (;;) {
        qsizetype lineStart = keptEnd;
        while (lineStart > 0 && !isLineBreak(text.at(lineStart - 1)))
            --lineStart;
        if (lineStart == 0 && partial)
            return std::nullopt; // the line may go on before the part
        if (!isBlankLine(QStringView(text).sliced(lineStart, keptEnd - lineStart)))
            break;
        // A blank line: drop it with the break before it.
        if (lineStart == 0) {
            keptEnd = 0;
            break;
        }
        keptEnd = lineStart - 1;
        if (keptEnd > 0 && text.at(keptEnd) == u'\n' && text.at(keptEnd - 1) == u'\r')
            --keptEnd;
    }
    // The kept text ends with its last line; its line end, if it had one, is kept with it.
    const QString lineEndAfter = lineEndAt(text, keptEnd);
    Placement placement;
    placement.keptSize = keptEnd == 0 ? 0 : keptEnd + lineEndAfter.size();

    // The new lines end as the last line ends; a last line without an end takes the end of the
    // line before it; a file without any line end gets CR LF.
    QString lineEnd = lineEndAfter;
    if (lineEnd.isEmpty()) {
        qsizetype i = keptEnd - 1;
        while (i >= 0 && !isLineBreak(text.at(i)))
            --i;
        if (i >= 0) {
            if (text.at(i) == u'\n' && i > 0 && text.at(i - 1) == u'\r')
                --i;
            lineEnd = lineEndAt(text, i);
        } else if (partial) {
            return std::nullopt;
        } else {
            lineEnd = QStringLiteral("\r\n");
        }
    }

    if (keptEnd == 0)
        placement.added = header + lineEnd;
    else if (lineEndAfter.isEmpty())
        placement.added = lineEnd;
    for (const QString& line : lines)
        placement.added += line + lineEnd;
    return placement;
}

// The appended file as the old file's first `kept` bytes and the `added` bytes after them, or
// why it cannot be written.
struct AppendedParts {
    qsizetype kept = 0;
    QByteArray added;
    QString error;
};

// How many of the old bytes are kept, and the added text in the file's encoding; nothing when
// the encoding cannot carry it. What goes is blanks, line breaks and the mark, one byte each in
// either encoding except the ideographic space, so its length in bytes is the length of what
// goes, encoded.
std::optional<AppendedParts> placedParts(qsizetype oldSize, const QString& text,
                                         const Placement& placement, TextEncoding encoding) {
    const std::optional<QByteArray> droppedBytes =
        encodeTextAs(text.mid(placement.keptSize), encoding);
    std::optional<QByteArray> addedBytes = encodeTextAs(placement.added, encoding);
    if (!droppedBytes || !addedBytes)
        return std::nullopt;
    return AppendedParts{oldSize - droppedBytes->size(), std::move(*addedBytes), {}};
}

const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

// Where UTF-8's structure first breaks, or the size: a file that breaks it early is no UTF-8,
// before and after lines are added to its end.
qsizetype utf8BreaksAt(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const qsizetype start = i;
        const unsigned char b = p[i++];
        if (b < 0x80)
            continue;
        int follow = b >= 0xC2 && b <= 0xDF   ? 1
                     : b >= 0xE0 && b <= 0xEF ? 2
                     : b >= 0xF0 && b <= 0xF4 ? 3
                                              : -1;
        if (follow < 0)
            return start;
        for (; follow > 0; --follow, ++i)
            if (i >= n || (p[i] & 0xC0) != 0x80)
                return start;
    }
    return n;
}

// Whether `bytes` decode in `encoding`, read a piece at a time (each ending after a line feed,
// where both encodings start a character afresh), so that a large file needs no text of its
// size.
bool decodesInPieces(QByteArrayView bytes, TextEncoding encoding) {
    // Small enough for each piece's text to reuse the memory the last one freed.
    constexpr qsizetype kPiece = 1 << 15;
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype end = bytes.size();
        if (end - at > kPiece) {
            const qsizetype lf = bytes.sliced(0, at + kPiece).lastIndexOf('\n');
            if (lf >= at)
                end = lf + 1;
        }
        const QByteArrayView piece = bytes.sliced(at, end - at);
        if (encoding == TextEncoding::Cp932) {
            if (!textsystem::strictCp932(piece))
                return false;
        } else {
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                          QStringDecoder::Flag::ConvertInitialBom);
            const QString text = utf8.decode(piece); // decoded only as it becomes a text
            if (utf8.hasError())
                return false;
        }
        at = end;
    }
    return true;
}

// The same bytes as appendedLines gives, worked out from the file's last part alone where that
// decides them: a large file in code page 932 whose first part is no UTF-8, or in UTF-8 with a
// byte order mark. The first part is only checked to decode (both encodings start afresh after
// a line feed, so it reads the same before and after the new lines), unless `oldDecodes` says
// the whole was found to decode already; nothing where another case holds, or the last part
// does not hold the last line.
std::optional<AppendedParts> appendedToLargeFile(const QByteArray& old, const QStringList& lines,
                                                 const QString& header, bool oldDecodes) {
    constexpr qsizetype kTail = 1 << 16;
    if (old.size() < 4 * kTail)
        return std::nullopt;
    const qsizetype lf = old.lastIndexOf('\n', old.size() - kTail);
    if (lf < 16)
        return std::nullopt;
    const qsizetype split = lf + 1;
    const QByteArrayView head(old.constData(), split);
    TextEncoding encoding;
    if (old.startsWith(kBom))
        encoding = TextEncoding::Utf8WithBom;
    else if (utf8BreaksAt(head) < split)
        encoding = TextEncoding::Cp932;
    else
        return std::nullopt;
    auto decodeTail = [encoding](QByteArrayView tail) -> std::optional<QString> {
        if (encoding == TextEncoding::Cp932)
            return textsystem::strictCp932(tail);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                      QStringDecoder::Flag::ConvertInitialBom);
        QString text = utf8.decode(tail);
        return utf8.hasError() ? std::nullopt : std::optional<QString>(std::move(text));
    };
    AppendedParts result;
    const std::optional<QString> tail = decodeTail(QByteArrayView(old).sliced(split));
    const QByteArrayView body = encoding == TextEncoding::Cp932 ? head : head.sliced(kBom.size());
    if (!tail || (!oldDecodes && !decodesInPieces(body, encoding))) {
        result.error = kUndecodableText;
        return result;
    }
    const std::optional<Placement> placement = placeLines(*tail, true, lines, header);
    if (!placement)
        return std::nullopt;
    std::optional<AppendedParts> parts =
        placedParts(old.size() - split, *tail, *placement, encoding);
    // What stays must read back unchanged, with the lines after it; the first part does.
    if (!parts || decodeTail(old.sliced(split, parts->kept) + parts->added) !=
                      tail->left(placement->keptSize) + placement->added) {
        result.error = kUnwritableTextError;
        return result;
    }
    parts->kept += split;
    return parts;
}

// appendedLines in its two parts. `oldDecodes`: the caller found the whole of `old` to decode.
AppendedParts appendedParts(const QByteArray& old, const QStringList& lines, const QString& header,
                            bool oldDecodes) {
    if (std::optional<AppendedParts> large = appendedToLargeFile(old, lines, header, oldDecodes))
        return *large;
    AppendedParts result;
    const std::optional<DecodedText> decoded = decodeTextAs(old);
    if (!decoded) {
        result.error = kUndecodableText;
        return result;
    }
    const QString& text = decoded->text;
    const Placement placement = *placeLines(text, false, lines, header);
    // An empty file decodes as CP932; a new file is written as the program writes files.
    std::optional<AppendedParts> parts =
        placedParts(old.size(), text, placement, decoded->encoding);
    // What stays must read back unchanged, with the lines after it.
    if (!parts || decodeText(old.left(parts->kept) + parts->added) !=
                      text.left(placement.keptSize) + placement.added) {
        result.error = kUnwritableTextError;
        return result;
    }
    return std::move(*parts);
}

} // namespace

AppendedLines appendedLines(const QByteArray& old, const QStringList& lines,
                            const QString& header) {
    const AppendedParts parts = appendedParts(old, lines, header, false);
    if (!parts.error.isEmpty())
        return {{}, parts.error};
    return {old.left(parts.kept) + parts.added, {}};
}

QString bringInLateLines(const QString& path, const QByteArray& written, const SaveResult& saved,
                         const QString& checkHint) {
    const QString file = QStringLiteral("「%1」").arg(shownPath(path));
    if (saved.lateRewrite)
        return file +
               QStringLiteral("に追加しましたが、その瞬間にほかのプログラムが元のファイルを"
                              "書き換えたため、その変更は入っていません。\r") +
               checkHint;
    if (saved.lateBytes.isEmpty())
        return {};
    // Their lines go after everything the file holds now, in as many rounds as they keep coming.
    QByteArray late = saved.lateBytes;
    QByteArray ours = written;
    QByteArray broughtIn; // every round's, for the notice
    for (int round = 0; round < 5; ++round) {
        const FileBytes now = readFileBytes(path);
        if (!now.ok || !now.bytes.startsWith(ours))
            break;
        SaveOptions options;
        options.expected = now.bytes;
        const QByteArray merged = now.bytes + late;
        const SaveResult again = saveFile(path, merged, options);
        if (again.changed)
            continue;
        if (!again.ok() || again.lateRewrite)
            break;
        broughtIn += late;
        if (again.lateBytes.isEmpty())
            return file +
                   QStringLiteral("に追加する間に、ほかのプログラムが書き加えた行を、"
                                  "ファイルの最後に移しました:\r%1\r")
                       .arg(lateLinesText(broughtIn).trimmed()) +
                   checkHint;
        late = again.lateBytes;
        ours = merged;
    }
    return file + QStringLiteral("に追加する間に、ほかのプログラムが書き加えた次の行は、"
                                 "ファイルに入っていません。必要なら書き足して下さい:\r%1")
                      .arg(lateLinesText(late).trimmed());
}

namespace {

// Waits until the file at `path` has stood still (the same size and time of change) for a
// moment; false when it did not before `deadline` ran out.
bool waitUntilStill(const QString& path, const QElapsedTimer& clock, qint64 deadline) {
    auto state = [&path] {
        const QFileInfo info(path);
        return std::pair(info.size(), info.lastModified().toMSecsSinceEpoch());
    };
    auto last = state();
    for (int still = 0; still < 10;) {
        if (clock.elapsed() >= deadline)
            return false;
        QThread::msleep(2);
        const auto now = state();
        still = now == last ? still + 1 : 0;
        last = now;
    }
    return true;
}

} // namespace

LineAppend appendLinesToFile(const QString& path, const QStringList& lines,
                             const QByteArray& expected, const LineAppendOptions& options) {
    LineAppend result;
    QByteArray old = expected;
    bool oldDecodes = true; // what the caller read, and decoded
    QElapsedTimer clock;
    bool waited = false;
    for (;;) {
        // The caller decoded what it read; the save writes only over those very bytes, so what
        // is kept of them need not be decoded again. Bytes read here afresh are.
        const AppendedParts appended = appendedParts(old, lines, options.header, oldDecodes);
        if (!appended.error.isEmpty()) {
            result.error = fileErrorText(FileAction::Save, path, appended.error);
            return result;
        }
        SaveOptions save;
        save.expected = old;
        const SaveResult saved = saveFilePieces(
            path, {QByteArrayView(old).first(appended.kept), QByteArrayView(appended.added)}, save);
        if (!saved.changed) {
            result.error = saved.error;
            if (saved.ok() && (saved.lateRewrite || !saved.lateBytes.isEmpty()))
                result.notice = bringInLateLines(path, old.left(appended.kept) + appended.added,
                                                 saved, options.checkHint);
            return result;
        }
        if (!options.retryWhenChanged) {
            result.changed = true;
            return result;
        }
        // Another program is writing it: once it has stood still for a moment, the lines go
        // after what it holds then.
        if (!waited) {
            waited = true;
            clock.start();
            if (options.waiting)
                options.waiting();
        }
        if (!waitUntilStill(path, clock, options.patienceMs)) {
            result.error = fileErrorText(
                FileAction::Save, path,
                QStringLiteral("ほかのプログラムがファイルを書き換え続けているため、%1秒待っても"
                               "書き込めませんでした。")
                    .arg(options.patienceMs / 1000.0));
            return result;
        }
        // Read again: what it holds now is what the lines go after.
        const FileBytes now = QFileInfo::exists(path) || QFileInfo(path).isSymLink()
                                  ? readFileBytes(path)
                                  : FileBytes{true, {}, {}};
        if (!now.ok) {
            result.error = now.error;
            return result;
        }
        old = now.bytes;
        oldDecodes = false;
    }
}

} // namespace sorabako
