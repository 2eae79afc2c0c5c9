#include "platform/lineappend.h"

#include "platform/fileerror.h"
#include "platform/textfile.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <optional>
#include <utility>

namespace sorabako {

namespace {

// A line of blanks alone: no draw, though the loader would count it as one.
bool isBlankLine(QStringView line) {
    for (const QChar c : line)
        if (c != u' ' && c != u'\t' && c != u'\u3000')
            return false;
    return true;
}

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

AppendedLines appendedLines(const QByteArray& old, const QStringList& lines,
                            const QString& header) {
    AppendedLines result;
    const std::optional<DecodedText> decoded = decodeTextAs(old);
    if (!decoded) {
        result.error = kUndecodableText;
        return result;
    }
    const QString& text = decoded->text;

    // What stays: everything up to the end of the last line that is not blank. Blank lines and
    // a Ctrl-Z end mark after it go, so that the new draws are numbered as the viewer will show
    // them and a reader that stops at the mark still sees them.
    qsizetype keptEnd = text.size();
    if (keptEnd > 0 && text.at(keptEnd - 1) == QChar(0x1A))
        --keptEnd;
    for (;;) {
        qsizetype lineStart = keptEnd;
        while (lineStart > 0 && !isLineBreak(text.at(lineStart - 1)))
            --lineStart;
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
    QString kept = text.left(keptEnd) + lineEndAfter;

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
        } else {
            lineEnd = QStringLiteral("\r\n");
        }
    }

    QString added;
    if (keptEnd == 0) {
        kept.clear();
        added = header + lineEnd;
    } else if (lineEndAfter.isEmpty()) {
        added = lineEnd;
    }
    for (const QString& line : lines)
        added += line + lineEnd;

    // The kept part is the old file's first bytes: what goes is blanks, line breaks and the mark,
    // one byte each in either encoding except the ideographic space, so its length in bytes is
    // the length of what goes, encoded.
    const QString dropped = text.mid(kept.size());
    const std::optional<QByteArray> droppedBytes = encodeTextAs(dropped, decoded->encoding);
    const std::optional<QByteArray> addedBytes = encodeTextAs(added, decoded->encoding);
    if (!droppedBytes || !addedBytes) {
        result.error = kUnwritableTextError;
        return result;
    }
    // An empty file decodes as CP932; a new history is written as the program writes files.
    QByteArray bytes = old.left(old.size() - droppedBytes->size()) + *addedBytes;
    // What stays must read back unchanged, with the lines after it.
    if (decodeText(bytes) != kept + added) {
        result.error = kUnwritableTextError;
        return result;
    }
    result.bytes = bytes;
    return result;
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
        if (again.lateBytes.isEmpty())
            return file +
                   QStringLiteral("に追加する間に、ほかのプログラムが書き加えた行を、"
                                  "ファイルの最後に移しました:\r%1\r")
                       .arg(lateLinesText(saved.lateBytes).trimmed()) +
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
    QElapsedTimer clock;
    bool waited = false;
    for (;;) {
        const AppendedLines appended = appendedLines(old, lines, options.header);
        if (!appended.error.isEmpty()) {
            result.error = fileErrorText(FileAction::Save, path, appended.error);
            return result;
        }
        SaveOptions save;
        save.expected = old;
        const SaveResult saved = saveFile(path, appended.bytes, save);
        if (!saved.changed) {
            result.error = saved.error;
            if (saved.ok())
                result.notice = bringInLateLines(path, appended.bytes, saved, options.checkHint);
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
    }
}

} // namespace sorabako
