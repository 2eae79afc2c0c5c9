// Adding draws to a history file of any bytes: either it is refused with a reason, or the new
// bytes read back as the old draw lines (blank lines and a Ctrl-Z end mark after the last one
// gone) followed by exactly the new lines, numbered as the viewer will number them, and the old
// bytes before the end stay as they were.
//
// The same lines are then appended to the file on disk while another program appends lines in
// the moment of each replace, for up to seven rounds: the file ends as our bytes followed by
// theirs, each once and in order (the first five rounds'), and the notice quotes every line
// brought in, or the line it could not bring in.
//
// The input: the last byte the rounds and the form of their lines; then the lines; the rest the
// old file.

#include "fuzzsupport.h"

#include "history/drawentry.h"
#include "history/historystore.h"
#include "history/loader.h"
#include "platform/savefile.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdint>

using namespace sorabako;
using namespace sorabako::fuzz;

namespace {

bool isBlank(const QString& line) {
    for (const QChar c : line)
        if (c != u' ' && c != u'\t' && c != u'\u3000')
            return false;
    return true;
}

HistoryFile historyOf(const QByteArray& bytes) {
    HistoryFile file;
    file.ok = true;
    file.bytes = bytes;
    file.lines = splitLines(withoutEndMark(decodeText(bytes).value()));
    return file;
}

// Another program's line of round k: a mark the notice must show, whichever way it shows bytes,
// then a draw, in UTF-8 or ASCII, with a line end or none.
QByteArray theirLine(int k, std::uint8_t form) {
    const QByteArray end = form % 3 == 0 ? "\r\n" : form % 3 == 1 ? "\n" : "";
    const QByteArray draw = form / 3 % 2 == 0 ? "= 2, 4, 6, 8,10,12" : "\xE7\xAC\xAC 2, 4";
    return "late" + QByteArray::number(k) + draw + end;
}

// appendHistoryLines on a file holding `old`, another program appending in `rounds` saves.
void appendWithLateLines(const QByteArray& old, const QStringList& lines, const QByteArray& ours,
                         int rounds, std::uint8_t form) {
    const QString path = QDir(scratchFolder()).filePath(QStringLiteral("atarimgrp.txt"));
    removeFile(path);
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly) && file.write(old) == old.size(),
                   QStringLiteral("scratch file"));
    }
    int round = 0;
    const SaveInterlude theirs(
        SaveStep::Rename,
        [&] {
            QFile file(path);
            if (file.open(QIODevice::Append))
                file.write(theirLine(++round, form));
        },
        rounds);
    const HistoryAppend appended = appendHistoryLines(path, lines, old);
    FUZZ_CHECK(appended.ok(), appended.error);
    constexpr int kRoundsBroughtIn = 5;
    QByteArray expected = ours;
    for (int k = 1; k <= std::min(rounds, kRoundsBroughtIn); ++k)
        expected += theirLine(k, form);
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly) && file.readAll() == expected,
               QStringLiteral("the file after %1 rounds").arg(rounds));
    if (rounds == 0) {
        FUZZ_CHECK(appended.notice.isEmpty(), appended.notice);
        return;
    }
    if (rounds <= kRoundsBroughtIn) {
        for (int k = 1; k <= rounds; ++k)
            FUZZ_CHECK(appended.notice.contains(QStringLiteral("late%1").arg(k)), appended.notice);
        FUZZ_CHECK(appended.notice.contains(QStringLiteral("ファイルの最後に移しました")),
                   appended.notice);
    } else {
        FUZZ_CHECK(appended.notice.contains(QStringLiteral("late%1").arg(kRoundsBroughtIn + 1)),
                   appended.notice);
        FUZZ_CHECK(appended.notice.contains(QStringLiteral("ファイルに入っていません")),
                   appended.notice);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::uint8_t late = input.ConsumeIntegral<std::uint8_t>();
    QStringList lines;
    const int count = input.ConsumeIntegralInRange(1, 3);
    for (int k = 0; k < count; ++k)
        lines.append(input.ConsumeBool() ? takeLine(input)
                                         : QStringLiteral("第%1回= 3, 7,13,22,30,15").arg(k + 1));
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArray old(rest.data(), static_cast<qsizetype>(rest.size()));

    const AppendedHistory appended = appendedHistory(old, lines);
    const std::optional<QString> oldText = decodeText(old);
    if (!appended.error.isEmpty()) {
        FUZZ_CHECK(appended.bytes.isEmpty(), QStringLiteral("bytes with a refusal"));
        return 0;
    }
    FUZZ_CHECK(oldText.has_value(), QStringLiteral("appended to bytes that do not read"));
    FUZZ_CHECK(isWellFormed(lines), escaped(lines));

    const HistoryFile before = historyOf(old);
    QStringList kept = before.lines.mid(0, before.lines.size() - before.droppedBlankLines());
    if (kept.isEmpty())
        kept = {kNewHistoryHeader};
    const std::optional<QString> newText = decodeText(appended.bytes);
    FUZZ_CHECK(newText.has_value(), QStringLiteral("the new bytes do not read"));
    FUZZ_CHECK(splitLines(*newText) == kept + lines,
               escaped(splitLines(*newText)) + QStringLiteral(" vs ") + escaped(kept + lines));
    FUZZ_CHECK(!kept.isEmpty() && !isBlank(kept.last()), escaped(kept));

    // The draws are numbered as the viewer numbers rows: the first new line is draw nextDraw().
    const HistoryFile after = historyOf(appended.bytes);
    FUZZ_CHECK(after.nextDraw() == static_cast<int>(kept.size() + lines.size()) ||
                   isBlank(lines.last()),
               QString::number(after.nextDraw()));
    FUZZ_CHECK(before.nextDraw() == static_cast<int>(kept.size()),
               QString::number(before.nextDraw()));

    // Nothing dropped: the old bytes stand unchanged at the start.
    if (before.droppedBlankLines() == 0 && !oldText->endsWith(QChar(0x1A)) && !old.isEmpty())
        FUZZ_CHECK(appended.bytes.startsWith(old), QStringLiteral("old bytes changed"));

    appendWithLateLines(old, lines, appended.bytes, late % 8, static_cast<std::uint8_t>(late / 8));
    return 0;
}
