/*
 * Reads and writes the purchase ledger: a text file of comma-separated lines of three kinds,
 * namely purchases, prize amounts for a draw, and cancellations of a purchase number. parseLedger
 * turns the lines into a Ledger, keeping any unreadable line as a fault instead of failing.
 * readLedger treats a missing file as an empty ledger and, on a decoding failure, uses
 * undecodableLine to name the offending line. The *LineText writers produce exactly the forms the
 * parser accepts, and appendLedgerLines adds them to the end of the file. settle turns active
 * lines into per-draw results with a running balance, and the remaining helpers format amounts,
 * numbers and draws.
 */
#include "purchases/ledger.h"

#include "model/programfiles.h"
#include "platform/fileerror.h"
#include "platform/lineappend.h"
#include "platform/savefile.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <bit>
#include <cmath>

namespace sorabako {

namespace {

// Bit n stands for number n. Numbers are zero-padded to two digits, ascending and space-separated,
// so 3 and 7 give "03 07", the form readPurchase demands.
QString numbersText(NumberMask mask) {
    QStringList parts;
    for (int n = 1; n <= 31; ++n)
        if (mask & (NumberMask(1) << n))
            parts.append(QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')));
    return parts.join(u' ');
}

// "第1401回" → 1401; 0 when it is not that.
int drawOf(const QString& field) {
    // The first digit cannot be zero, and nine digits at most keeps the value within an int.
    static const QRegularExpression form(QStringLiteral("^第([1-9][0-9]{0,8})回$"));
    const QRegularExpressionMatch m = form.match(field);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// A whole number of yen with the given suffix ("200円"), or -1.
qint64 amountOf(const QString& field, const QString& prefix) {
    // The prefix must match exactly and may be empty. Twelve digits at most keeps the value well
    // within qint64.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,12})円$"));
    if (!field.startsWith(prefix))
        return -1;
    const QRegularExpressionMatch m = form.match(field.mid(prefix.size()));
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

QString readPurchase(const QStringList& f, PurchaseLine& p) {
    // Fields in order: tag, purchase number, first draw, run length, row, numbers, unit price,
    // recording time.
    if (f.size() != 8)
        return QStringLiteral("購入の行は8つの欄です(%1欄)").arg(f.size());
    bool ok = false;
    p.purchase = f[1].toInt(&ok);
    if (!ok || p.purchase < 1)
        return QStringLiteral("購入の番号が読めません「%1」").arg(f[1]);
    p.firstDraw = drawOf(f[2]);
    if (p.firstDraw == 0)
        return QStringLiteral("回が「第N回」ではありません「%1」").arg(f[2]);
    static const QRegularExpression run(QStringLiteral("^([1-9][0-9]?)回$"));
    const QRegularExpressionMatch m = run.match(f[3]);
    // The pattern accepts 1 to 99; kMaxRunDraws then narrows that range.
    p.draws = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (p.draws < 1 || p.draws > kMaxRunDraws)
        return QStringLiteral("継続が1～%1回ではありません「%2」").arg(kMaxRunDraws).arg(f[3]);
    // A row of the list, or a line's number in a set, written without leading zeros so that
    // what is written again reads the same.
    static const QRegularExpression row(QStringLiteral("^(?:[A-J]|[1-9][0-9]{0,4})$"));
    // Accepts a letter A to J, or a number of one to five digits with no leading zero.
    if (!row.match(f[4]).hasMatch())
        return QStringLiteral("行がA～Jでも1～%1の番号でもありません「%2」")
            .arg(kMaxSetLines)
            .arg(f[4]);
    p.row = f[4];
    const QStringList numbers = f[5].split(u' ');
    p.numbers = 0;
    for (const QString& n : numbers) {
        // Each number must be exactly two characters, from 01 to 31, and not repeated; anything
        // else yields 0, which fails the range test.
        const int v = n.size() == 2 ? n.toInt(&ok) : 0;
        if (!ok || v < 1 || v > 31 || (p.numbers & (NumberMask(1) << v)))
            return QStringLiteral("本数字が1～31の違う5個ではありません「%1」").arg(f[5]);
        p.numbers |= NumberMask(1) << v;
    }
    // The count is checked after the loop, so a bad or repeated number is reported before a wrong
    // count.
    if (numbers.size() != 5)
        return QStringLiteral("本数字が5個ではありません「%1」").arg(f[5]);
    const qint64 price = amountOf(f[6], QString());
    // The unit price has no prefix and must lie between 1 and 1,000,000 yen.
    if (price < 1 || price > 1'000'000)
        return QStringLiteral("単価が読めません「%1」").arg(f[6]);
    p.price = static_cast<int>(price);
    // The recording time is kept as written, without parsing.
    p.recorded = f[7];
    return {};
}

QString readAmounts(const QStringList& f, int& draw, PrizeAmounts& amounts) {
    // The draw field is followed by one "N等=金額円" field per tier, in tier order.
    if (f.size() != 2 + kTiers)
        return QStringLiteral("賞金の行は6つの欄です(%1欄)").arg(f.size());
    draw = drawOf(f[1]);
    if (draw == 0)
        return QStringLiteral("回が「第N回」ではありません「%1」").arg(f[1]);
    for (int t = 1; t <= kTiers; ++t) {
        // Each field must carry its own tier's prefix; an amount of zero is accepted.
        const qint64 v = amountOf(f[1 + t], QStringLiteral("%1等=").arg(t));
        if (v < 0)
            return QStringLiteral("%1等の賞金が読めません「%2」").arg(t).arg(f[1 + t]);
        amounts[static_cast<size_t>(t)] = v;
    }
    return {};
}

} // namespace

QString ledgerPath(const QString& startdir) {
    return QDir(startdir).filePath(kLedgerFileName);
}

// Cancelled numbers count as well as live lines, so a cancelled number is never handed out again.
// Lines up to 7 plus a cancellation of 9 give 10.
int Ledger::nextPurchase() const {
    int last = 0;
    for (const PurchaseLine& l : lines)
        last = std::max(last, l.purchase);
    for (const int c : cancelled)
        last = std::max(last, c);
    return last + 1;
}

// The latest active line in file order decides; with none, the default price is used.
int Ledger::lastPrice() const {
    for (auto l = lines.rbegin(); l != lines.rend(); ++l)
        if (active(*l))
            return l->price;
    return kDefaultLinePrice;
}

Ledger parseLedger(const QStringList& lines) {
    Ledger ledger;
    // Parsing itself never fails; lines it cannot read go into faults and the ledger stays usable.
    ledger.ok = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& text = lines[i];
        const int lineNumber = static_cast<int>(i) + 1;
        // The header is skipped only on the first line; anywhere else it is a fault.
        if (i == 0 && text == kLedgerHeader)
            continue;
        if (text.trimmed().isEmpty())
            continue;
        // The split does no quoting, so no field can hold a comma. The split always yields at
        // least one field, so f[0] exists.
        const QStringList f = text.split(u',');
        QString reason;
        if (f[0] == QStringLiteral("購入")) {
            PurchaseLine p;
            reason = readPurchase(f, p);
            if (reason.isEmpty()) {
                p.line = lineNumber;
                ledger.lines.push_back(p);
            }
        } else if (f[0] == QStringLiteral("賞金")) {
            int draw = 0;
            PrizeAmounts amounts{};
            reason = readAmounts(f, draw, amounts);
            // A later amounts line for the same draw overwrites an earlier one.
            if (reason.isEmpty())
                ledger.amounts[draw] = amounts;
        } else if (f[0] == QStringLiteral("取消")) {
            bool ok = false;
            const int purchase = f.size() == 2 ? f[1].toInt(&ok) : 0;
            // Exactly two fields and a positive number are required; a repeated cancellation
            // collapses in the set.
            if (ok && purchase >= 1)
                ledger.cancelled.insert(purchase);
            else
                reason = QStringLiteral("取消の行は「取消,購入の番号」です");
        } else {
            reason = QStringLiteral("「購入」「賞金」「取消」のどの行でもありません");
        }
        if (!reason.isEmpty())
            ledger.faults.push_back({lineNumber, text, reason});
    }
    return ledger;
}

Ledger readLedger(const QString& path) {
    Ledger ledger;
    // A missing file is an empty, readable ledger. A dangling symlink falls through to the read,
    // which reports the error.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        ledger.ok = true; // nothing bought yet
        return ledger;
    }
    TextReadResult read = readTextLines(path);
    if (!read.ok) {
        const UndecodableLine bad =
            read.bytes.isEmpty() ? UndecodableLine{} : undecodableLine(read.bytes);
        ledger.error = bad.line == 0
                           ? std::move(read.error)
                           : fileErrorText(FileAction::Read, path,
                                           QStringLiteral("%1 の %2 行目が読めません(%3)。")
                                               .arg(kLedgerFileName)
                                               .arg(bad.line)
                                               .arg(bad.reason));
        return ledger;
    }
    ledger = parseLedger(read.lines);
    ledger.exists = true;
    // The bytes are kept so that a later append can check the file has not changed since this
    // read.
    ledger.bytes = std::move(read.bytes);
    return ledger;
}

UndecodableLine undecodableLine(const QByteArray& bytes) {
    static const QByteArray bom("\xEF\xBB\xBF");
    const bool marked = bytes.startsWith(bom);
    std::optional<TextEncoding> first; // of the first line that is not ASCII alone
    int other = 0;                     // the first line read another way
    int line = 0;
    qsizetype at = 0;
    while (at < bytes.size()) {
        ++line;
        qsizetype end = at;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        QByteArray text = bytes.mid(at, end - at);
        // A file marked as UTF-8 is UTF-8 on every line.
        if (marked && line > 1)
            text.prepend(bom);
        const std::optional<DecodedText> decoded = decodeTextAs(text);
        if (!decoded)
            return {line, marked ? QStringLiteral("UTF-8の印があるのにUTF-8ではありません")
                                 : QStringLiteral("シフトJISでもUTF-8でもありません")};
        const bool ascii =
            std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
        if (!ascii && !first)
            first =
                decoded->encoding == TextEncoding::Cp932 ? TextEncoding::Cp932 : TextEncoding::Utf8;
        else if (!ascii && other == 0 &&
                 (decoded->encoding == TextEncoding::Cp932) != (*first == TextEncoding::Cp932))
            other = line;
        // A CRLF pair is stepped over as one break; any other break is one byte.
        at = end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
    }
    if (other > 0)
        return {other, QStringLiteral("前の行と文字コードが違います")};
    return {};
}

QString purchaseLineText(const PurchaseLine& l) {
    // Fields are written in the order readPurchase reads them, so a written line parses back to
    // the same values.
    return QStringLiteral("購入,%1,第%2回,%3回,%4,%5,%6円,%7")
        .arg(QString::number(l.purchase), QString::number(l.firstDraw), QString::number(l.draws),
             l.row, numbersText(l.numbers), QString::number(l.price), l.recorded);
}

QString amountsLineText(int draw, const PrizeAmounts& amounts) {
    QStringList parts{QStringLiteral("賞金"), QStringLiteral("第%1回").arg(draw)};
    // Writes one "N等=X円" field per tier, matching what readAmounts expects.
    for (int t = 1; t <= kTiers; ++t)
        parts.append(QStringLiteral("%1等=%2円").arg(t).arg(amounts[static_cast<size_t>(t)]));
    return parts.join(u',');
}

QString cancelLineText(int purchase) {
    return QStringLiteral("取消,%1").arg(purchase);
}

LedgerAppend appendLedgerLines(const QString& path, const QStringList& lines,
                               const QByteArray& expected, const std::function<void()>& waiting) {
    LineAppendOptions options;
    options.header = kLedgerHeader;
    options.checkHint = QStringLiteral("収支 (Ctrl+L) で確かめて下さい。");
    // A record does not depend on the lines before it: it goes after whatever the file holds.
    options.retryWhenChanged = true;
    options.waiting = waiting;
    const LineAppend appended = appendLinesToFile(path, lines, expected, options);
    return {appended.error, appended.notice};
}

// Keyed by draw, so the output is in ascending draw order. Each active line adds one line and its
// price to every draw in its run.
std::vector<DrawBalance> settle(const Ledger& ledger, const DrawTable& table) {
    std::map<int, DrawBalance> byDraw;
    for (const PurchaseLine& l : ledger.lines) {
        if (!ledger.active(l))
            continue;
        for (int d = l.firstDraw; d < l.firstDraw + l.draws; ++d) {
            DrawBalance& b = byDraw[d];
            b.draw = d;
            ++b.lines;
            b.cost += l.price;
            // A draw counts as drawn only if its history row exists and is well formed. An
            // existing row with nonblank text that is not well formed marks the draw unread. With
            // no row, the draw is simply not yet drawn.
            if (d < table.rowCount() && table.row(d).wellFormed) {
                b.drawn = true;
                ++b.wins[static_cast<size_t>(tierOf(l.numbers, table.row(d)))];
            } else if (d < table.rowCount() && !table.record(d).trimmed().isEmpty()) {
                b.unread = true;
            }
        }
    }
    std::vector<DrawBalance> out;
    out.reserve(byDraw.size());
    qint64 running = 0;
    for (auto& [draw, b] : byDraw) {
        const auto entered = ledger.amounts.find(draw);
        // Reference prizes apply when no amounts were entered for the draw. Undrawn draws have no
        // wins, so their prize stays 0.
        b.reference = entered == ledger.amounts.end();
        const PrizeAmounts& amounts = b.reference ? kReferencePrizes : entered->second;
        for (int t = 1; t <= kTiers; ++t)
            b.prize += amounts[static_cast<size_t>(t)] * b.wins[static_cast<size_t>(t)];
        b.balance = b.prize - b.cost;
        running += b.balance;
        // Running totals follow draw order: balances of -400 and +600 give -400 and then 200.
        b.running = running;
        out.push_back(b);
    }
    return out;
}

QString yen(qint64 amount) {
    // Commas are inserted every three digits from the right of the magnitude, and the sign is
    // added last, so -1234567 becomes "-1,234,567".
    QString digits = QString::number(amount < 0 ? -amount : amount);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return amount < 0 ? u'-' + digits : digits;
}

QString listNumbersText(NumberMask numbers) {
    QStringList parts;
    for (int n = 1; n <= 31; ++n)
        if (numbers & (NumberMask(1) << n))
            parts.append(QStringLiteral("%1").arg(n, 2));
    return parts.join(u',');
}

QString drawRangeText(int first, int last) {
    return first == last ? QStringLiteral("第%1回").arg(first)
                         : QStringLiteral("第%1回～第%2回").arg(first).arg(last);
}

// Non-finite values and zero both come out as "0".
QString plainFigure(double value, int significant) {
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const double size = std::abs(value);
    if (size == 0)
        return QStringLiteral("0");
    // Decimals enough for the significant digits of a small figure; none for a large one.
    const int decimals =
        std::clamp(significant - 1 - static_cast<int>(std::floor(std::log10(size))), 0, 12);
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(size * scale) / scale;
    QString text = QString::number(rounded, 'f', decimals);
    if (decimals > 0) {
        // Trailing zeros are trimmed only when there are decimals, so whole numbers keep their
        // zeros.
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    const qsizetype point = text.indexOf(u'.');
    // Commas go into the integer part only, never after the decimal point.
    for (qsizetype i = (point < 0 ? text.size() : point) - 3; i > 0; i -= 3)
        text.insert(i, u',');
    return value < 0 ? u'-' + text : text;
}

QString wonText(const DrawBalance& b) {
    // Lists only the tiers that won, followed by the prize; when nothing won, it says no win and
    // gives no amount.
    const QString head = QStringLiteral("第%1回 購入%2口: ").arg(b.draw).arg(b.lines);
    QStringList parts;
    for (int t = 1; t <= kTiers; ++t)
        if (const int n = b.wins[static_cast<size_t>(t)]; n > 0)
            parts.append(QStringLiteral("%1等 %2口").arg(t).arg(n));
    if (parts.isEmpty())
        return head + QStringLiteral("当選なし");
    return head + parts.join(u' ') +
           QStringLiteral(" %1円%2").arg(yen(b.prize),
                                         b.reference ? QStringLiteral("(目安)") : QString());
}

} // namespace sorabako
