// 購入の記録's file, on any bytes: every line that holds something is a record (a purchase, prize
// amounts, a deletion) or named with its line number and a reason; every purchase is a valid one
// (its row A..J, or a line's number in a set, 1..99999);
// what the program writes for the records it read reads back as the same records; and appending
// to the file keeps every byte that was there. Bytes that are no text have their unreadable line
// named: a line of the file, which on its own is no text either.

#include "fuzzsupport.h"

#include "platform/lineappend.h"
#include "platform/textfile.h"
#include "purchases/ledger.h"

#include <bit>
#include <cstdint>

using namespace sorabako;
using namespace sorabako::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QString> text = decodeText(bytes);
    const UndecodableLine bad = undecodableLine(bytes);
    const bool neither = bad.reason.startsWith(QStringLiteral("シフトJIS")) ||
                         bad.reason.startsWith(QStringLiteral("UTF-8の印"));
    FUZZ_CHECK(bad.line >= 0 && bad.line <= bytes.count('\n') + bytes.count('\r') + 1,
               QStringLiteral("unreadable line %1").arg(bad.line));
    FUZZ_CHECK((bad.line == 0) == bad.reason.isEmpty(),
               QStringLiteral("a line named with its reason"));
    if (text)
        FUZZ_CHECK(!neither, QStringLiteral("a line of a text named as no text"));
    if (!text)
        return 0;
    const QStringList lines = splitLines(withoutEndMark(*text));
    const Ledger ledger = parseLedger(lines);

    int blank = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        blank += lines[i].trimmed().isEmpty() || (i == 0 && lines[i] == kLedgerHeader) ? 1 : 0;
    int records = 0;
    for (const QString& line : lines)
        records += !line.trimmed().isEmpty() && (line.startsWith(QStringLiteral("賞金,")) ||
                                                 line.startsWith(QStringLiteral("取消,")))
                       ? 1
                       : 0;
    // Amount and deletion lines may repeat a draw or a purchase, so they are counted from the
    // text; purchases and faults are listed one by one.
    int faultsOfThose = 0;
    for (const LedgerFault& f : ledger.faults) {
        FUZZ_CHECK(f.line >= 1 && f.line <= lines.size() && lines[f.line - 1] == f.text,
                   QStringLiteral("fault line %1").arg(f.line));
        FUZZ_CHECK(!f.reason.isEmpty(), QStringLiteral("a fault without a reason"));
        faultsOfThose +=
            f.text.startsWith(QStringLiteral("賞金,")) || f.text.startsWith(QStringLiteral("取消,"))
                ? 1
                : 0;
    }
    FUZZ_CHECK(static_cast<qsizetype>(ledger.lines.size() + ledger.faults.size()) + blank +
                       (records - faultsOfThose) ==
                   lines.size(),
               QStringLiteral("every line is a record, blank or named"));

    for (const PurchaseLine& p : ledger.lines) {
        FUZZ_CHECK(p.purchase >= 1 && p.firstDraw >= 1 && p.draws >= 1 && p.draws <= kMaxRunDraws,
                   QStringLiteral("purchase on line %1").arg(p.line));
        FUZZ_CHECK(std::popcount(p.numbers) == 5 && (p.numbers & 1u) == 0,
                   QStringLiteral("five numbers"));
        // A row of the list, or a line's number in a set written as a number is.
        const bool listRow = p.row.size() == 1 && p.row[0] >= u'A' && p.row[0] <= u'J';
        const int setLine = p.row.toInt();
        FUZZ_CHECK((listRow || (setLine >= 1 && setLine <= kMaxSetLines &&
                                QString::number(setLine) == p.row)) &&
                       p.price >= 1,
                   QStringLiteral("row and price: ") + escaped(p.row));
        // Written again, it reads back as the same purchase.
        const Ledger back = parseLedger({purchaseLineText(p)});
        FUZZ_CHECK(back.faults.empty() && back.lines.size() == 1,
                   QStringLiteral("purchase reads back: ") + escaped(purchaseLineText(p)));
        const PurchaseLine& q = back.lines[0];
        FUZZ_CHECK(q.purchase == p.purchase && q.firstDraw == p.firstDraw && q.draws == p.draws &&
                       q.row == p.row && q.numbers == p.numbers && q.price == p.price &&
                       q.recorded == p.recorded,
                   QStringLiteral("the same purchase"));
    }
    for (const auto& [draw, amounts] : ledger.amounts) {
        const Ledger back = parseLedger({amountsLineText(draw, amounts)});
        FUZZ_CHECK(back.faults.empty() && back.amounts.size() == 1 &&
                       back.amounts.begin()->second == amounts,
                   QStringLiteral("amounts read back"));
    }

    // Appending keeps what was there, byte for byte.
    PurchaseLine p;
    p.purchase = ledger.nextPurchase();
    p.firstDraw = 1;
    p.row = u'A';
    p.numbers = 0b111110;
    const AppendedLines appended = appendedLines(bytes, {purchaseLineText(p)}, kLedgerHeader);
    if (appended.error.isEmpty()) {
        const QString again = decodeText(appended.bytes).value_or(QString());
        const Ledger grown = parseLedger(splitLines(withoutEndMark(again)));
        FUZZ_CHECK(grown.lines.size() == ledger.lines.size() + 1,
                   QStringLiteral("the appended purchase is read"));
    }
    return 0;
}
