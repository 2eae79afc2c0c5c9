// Adding draws to a history file of any bytes: either it is refused with a reason, or the new
// bytes read back as the old draw lines (blank lines and a Ctrl-Z end mark after the last one
// gone) followed by exactly the new lines, numbered as the viewer will number them, and the old
// bytes before the end stay as they were.

#include "fuzzsupport.h"

#include "history/drawentry.h"
#include "history/historystore.h"
#include "history/loader.h"
#include "platform/textfile.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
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
    return 0;
}
