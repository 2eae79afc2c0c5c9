#include "purchases/odds.h"

#include "model/form1.h"
#include "purchases/ledger.h"
#include "purchases/purchase.h"

#include <QStringList>

#include <algorithm>
#include <bit>
#include <cmath>

namespace sorabako {

namespace {

NumberMask bit(int n) {
    return NumberMask(1) << n;
}

QString numbersText(NumberMask mask) {
    QStringList parts;
    for (int n = 1; n <= 31; ++n)
        if (mask & bit(n))
            parts.append(QString::number(n));
    return parts.join(u',');
}

QString percent(qint64 count) {
    return plainFigure(100.0 * static_cast<double>(count) / static_cast<double>(kOutcomes), 3) +
           u'%';
}

QString expected(double lines) {
    return plainFigure(lines, 3);
}

// 「約 1/169,911」: one outcome in so many.
QString chance(qint64 count) {
    if (count <= 0)
        return QStringLiteral("0");
    return QStringLiteral("約 1/") +
           yen(std::llround(static_cast<double>(kOutcomes) / static_cast<double>(count)));
}

// Winning lines expected over all tiers.
double totalExpected(const Odds& odds) {
    double sum = 0;
    for (int t = 1; t <= kTiers; ++t)
        sum += odds.expectedLines[static_cast<size_t>(t)];
    return sum;
}

QString tierName(int t) {
    return t <= kTiers ? QStringLiteral("%1等").arg(t) : QStringLiteral("いずれか");
}

} // namespace

OddsRows oddsRows(const QStringList& listTexts) {
    OddsRows rows;
    for (qsizetype r = 0; r < listTexts.size(); ++r) {
        const QChar row(u'A' + static_cast<int>(r));
        if (const std::optional<NumberMask> numbers = listRowNumbers(listTexts[r]))
            rows.lines.push_back({row, *numbers});
        else if (const QString fault = listRowFault(listTexts[r]); !fault.isEmpty())
            rows.leftOut.push_back({row, fault});
    }
    return rows;
}

Odds computeOdds(const std::vector<OddsLine>& lines, int price) {
    Odds odds;
    odds.lines = static_cast<int>(lines.size());
    odds.paid = static_cast<qint64>(price) * odds.lines;
    std::vector<NumberMask> masks;
    for (const OddsLine& l : lines)
        masks.push_back(l.numbers);
    std::vector<int> sameOfFour(masks.size());
    // Every set of five numbers; for each, which lines match five, four (and the one number
    // they miss: the bonus that makes it 2等) or three. A line's matches with the first four
    // numbers are counted once for all the fifth numbers that follow.
    for (int a = 1; a <= 27; ++a)
        for (int b = a + 1; b <= 28; ++b)
            for (int c = b + 1; c <= 29; ++c)
                for (int d = c + 1; d <= 30; ++d) {
                    const NumberMask four = bit(a) | bit(b) | bit(c) | bit(d);
                    for (size_t i = 0; i < masks.size(); ++i)
                        sameOfFour[i] = std::popcount(masks[i] & four);
                    for (int e = d + 1; e <= 31; ++e) {
                        const NumberMask set = four | bit(e);
                        bool five = false;
                        bool three = false;
                        NumberMask missed = 0; // the numbers that four-match lines miss
                        for (size_t i = 0; i < masks.size(); ++i) {
                            const int same = sameOfFour[i] + static_cast<int>((masks[i] >> e) & 1u);
                            five = five || same == 5;
                            three = three || same == 3;
                            if (same == 4)
                                missed |= masks[i] & ~set;
                        }
                        const int bonuses = std::popcount(missed);
                        if (five)
                            odds.outcomes[1] += 26;
                        odds.outcomes[2] += bonuses;
                        odds.outcomes[3] += bonuses >= 2 ? 26 : bonuses == 1 ? 25 : 0;
                        if (three)
                            odds.outcomes[4] += 26;
                        if (five || three || bonuses > 0)
                            odds.anyPrize += 26;
                    }
                }
    for (int t = 1; t <= kTiers; ++t) {
        const auto k = static_cast<size_t>(t);
        odds.expectedLines[k] =
            odds.lines * static_cast<double>(kOneLineOutcomes[k]) / static_cast<double>(kOutcomes);
        odds.expectedReturn += odds.expectedLines[k] * static_cast<double>(kReferencePrizes[k]);
    }
    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t j = i + 1; j < lines.size(); ++j) {
            const NumberMask shared = lines[i].numbers & lines[j].numbers;
            if (std::popcount(shared) >= 2)
                odds.overlaps.push_back({lines[i].row, lines[j].row, shared});
        }
    return odds;
}

QString oddsReport(const Odds& odds, const std::vector<OddsLine>& lines,
                   const std::vector<OddsLeftOut>& leftOut) {
    QStringList rows;
    for (const OddsLine& l : lines)
        rows.append(QString(l.row));
    QStringList out;
    out.append(QStringLiteral("当選確率: %1 の %2 口 (次の1回の抽せん)")
                   .arg(rows.join(u','))
                   .arg(odds.lines));
    if (!leftOut.empty()) {
        QStringList named;
        for (const OddsLeftOut& l : leftOut)
            named.append(QStringLiteral("%1 (%2)").arg(l.row).arg(l.reason));
        out.append(QStringLiteral("入れなかった行: %1").arg(named.join(QStringLiteral("、"))));
    }
    out.append(
        QStringLiteral("どの組合せも当たる確率は同じです。手動でも自動でも、どの作り方で作った"
                       "組合せでも変わりません。"));
    out.append(QStringLiteral(
        "起こりうる結果: 4,417,686 通り (本数字5個の組 169,911 通り × ボーナス数字 26 通り)"));
    out.append(QString());
    // Each column as wide as its widest cell; a full-width character counts as two.
    std::vector<QStringList> table;
    table.push_back(kOddsColumns);
    for (int t = 1; t <= kTiers + 1; ++t) {
        const qint64 count = t <= kTiers ? odds.outcomes[static_cast<size_t>(t)] : odds.anyPrize;
        table.push_back({tierName(t), QStringLiteral("%1 / 4,417,686").arg(yen(count)),
                         oddsChanceText(count),
                         expected(t <= kTiers ? odds.expectedLines[static_cast<size_t>(t)]
                                              : totalExpected(odds))});
    }
    const auto width = [](const QString& text) {
        int w = 0;
        for (const QChar c : text)
            w += c.unicode() < 0x80 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F) ? 1 : 2;
        return w;
    };
    std::array<int, 4> widths{};
    for (const QStringList& row : table)
        for (size_t c = 0; c < widths.size(); ++c)
            widths[c] = std::max(widths[c], width(row[static_cast<qsizetype>(c)]));
    for (size_t r = 0; r < table.size(); ++r) {
        QString line;
        for (size_t c = 0; c < widths.size(); ++c) {
            const QString& cell = table[r][static_cast<qsizetype>(c)];
            const QString pad(widths[c] - width(cell), u' ');
            // Names to the left, figures to the right.
            line += c == 0 || r == 0 ? cell + pad : pad + cell;
            if (c + 1 < widths.size())
                line += QStringLiteral("  ");
        }
        while (line.endsWith(u' '))
            line.chop(1);
        out.append(line);
    }
    out.append(QString());
    out.append(QStringLiteral("期待される当選金: %1円 (目安の金額 1等 1,000万円・2等 15万円・3等 "
                              "1万円・4等 1,000円で)")
                   .arg(yen(static_cast<qint64>(odds.expectedReturn + 0.5))));
    out.append(QStringLiteral("購入額: %1円 (1口 %2円)、期待される還元率: %3%")
                   .arg(yen(odds.paid))
                   .arg(odds.lines > 0 ? yen(odds.paid / odds.lines) : QStringLiteral("0"))
                   .arg(odds.paid > 0 ? QString::number(100.0 * odds.expectedReturn /
                                                            static_cast<double>(odds.paid),
                                                        'f', 1)
                                      : QStringLiteral("0")));
    out.append(QString());
    if (odds.overlaps.empty()) {
        out.append(QStringLiteral("2個以上同じ数字のある行: なし"));
    } else {
        out.append(QStringLiteral("2個以上同じ数字のある行 (いっしょに当たりやすく、同じ購入額で"
                                  "いずれかが当たる確率は下がります):"));
        for (const Odds::Overlap& o : odds.overlaps)
            out.append(
                QStringLiteral("  %1 と %2: %3").arg(o.a).arg(o.b).arg(numbersText(o.shared)));
    }
    return out.join(u'\n');
}

QString oddsCopyText(const Odds& odds) {
    QStringList out{kOddsColumns.join(u'\t')};
    for (int t = 1; t <= kTiers + 1; ++t) {
        const qint64 count = t <= kTiers ? odds.outcomes[static_cast<size_t>(t)] : odds.anyPrize;
        out.append(QStringLiteral("%1\t%2\t%3\t%4")
                       .arg(tierName(t), QString::number(count), percent(count),
                            expected(t <= kTiers ? odds.expectedLines[static_cast<size_t>(t)]
                                                 : totalExpected(odds))));
    }
    return out.join(u'\n') + u'\n';
}

QString oddsChanceText(qint64 outcomes) {
    return QStringLiteral("%1 (%2)").arg(chance(outcomes), percent(outcomes));
}

ListOdds listOdds(const Form1& form) {
    QStringList texts;
    for (int r = 0; r < kPurchaseRows; ++r)
        texts.append(form.MSFlexGrid2.text(r + 1, 1));
    const OddsRows rows = oddsRows(texts);
    if (rows.lines.empty())
        return {QStringLiteral("組合せデータに、正しい組合せの行がありません。"), {}, {}};
    const Ledger ledger = readLedger(ledgerPath(form.startdir));
    const int price = ledger.ok ? ledger.lastPrice() : kDefaultLinePrice;
    const Odds odds = computeOdds(rows.lines, price);
    return {{}, oddsReport(odds, rows.lines, rows.leftOut), oddsCopyText(odds)};
}

} // namespace sorabako
