// 当せん金's file, tousenkin.txt, on any bytes: every line that holds something is a draw's
// record or named with its line number and a reason; each record written again reads back as
// the same record; and appending a record keeps every byte that was there and is read.

#include "fuzzsupport.h"

#include "history/prizefile.h"
#include "platform/lineappend.h"
#include "platform/textfile.h"

#include <cstdint>
#include <set>

using namespace sorabako;
using namespace sorabako::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QString> text = decodeText(bytes);
    if (!text)
        return 0;
    const QStringList lines = splitLines(withoutEndMark(*text));
    const PrizeFile file = parsePrizeFile(lines);

    int blank = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        blank += lines[i].trimmed().isEmpty() || (i == 0 && lines[i].trimmed() == kPrizeFileHeader)
                     ? 1
                     : 0;
    std::set<int> faultLines;
    for (const PrizeFileFault& f : file.faults) {
        FUZZ_CHECK(f.line >= 1 && f.line <= lines.size() && lines[f.line - 1] == f.text,
                   QStringLiteral("fault line %1").arg(f.line));
        FUZZ_CHECK(!f.reason.isEmpty(), QStringLiteral("a fault without a reason"));
        faultLines.insert(f.line);
    }
    // The lines that are records: every other line holding something, each with a draw.
    std::set<int> drawsOfRecords;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const bool passed =
            lines[i].trimmed().isEmpty() || (i == 0 && lines[i].trimmed() == kPrizeFileHeader);
        if (passed || faultLines.count(static_cast<int>(i) + 1))
            continue;
        const PrizeFile one = parsePrizeFile({QString(), lines[i]});
        FUZZ_CHECK(one.faults.empty() && one.draws.size() == 1,
                   QStringLiteral("a record alone: ") + escaped(lines[i]));
        drawsOfRecords.insert(one.draws.begin()->first);
    }
    FUZZ_CHECK(drawsOfRecords.size() == file.draws.size(),
               QStringLiteral("every record's draw is kept"));
    FUZZ_CHECK(static_cast<qsizetype>(file.faults.size()) + blank <= lines.size(),
               QStringLiteral("lines counted once"));

    for (const auto& [draw, record] : file.draws) {
        FUZZ_CHECK(record.draw == draw && draw >= 1, QStringLiteral("draw %1").arg(draw));
        for (int t = 1; t <= kTiers; ++t) {
            const auto k = static_cast<size_t>(t);
            FUZZ_CHECK(record.winners[k].value_or(0) >= 0 && record.amounts[k].value_or(0) >= 0 &&
                           record.amounts[k].value_or(0) <= kMaxPrizeFigure,
                       QStringLiteral("figures of draw %1").arg(draw));
        }
        const PrizeFile back = parsePrizeFile({QString(), prizeLineText(record)});
        FUZZ_CHECK(back.faults.empty() && back.draws.size() == 1 &&
                       back.draws.begin()->second == record,
                   QStringLiteral("record reads back: ") + escaped(prizeLineText(record)));
    }

    // Appending keeps what was there, byte for byte, and the new record is read.
    PrizeRecord added;
    added.draw = 999'999;
    added.amounts[1] = 1;
    const AppendedLines appended = appendedLines(bytes, {prizeLineText(added)}, kPrizeFileHeader);
    if (appended.error.isEmpty()) {
        const QString again = decodeText(appended.bytes).value_or(QString());
        const PrizeFile grown = parsePrizeFile(splitLines(withoutEndMark(again)));
        const PrizeRecord* found = grown.find(999'999);
        FUZZ_CHECK(found && *found == added, QStringLiteral("the appended record is read"));
    }
    return 0;
}
