#include "purchases/odds.h"

#include "history/loader.h"
#include "history/popularity.h"
#include "model/form1.h"
#include "purchases/ledger.h"
#include "purchases/purchase.h"

#include <QStringList>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace sorabako {

namespace {

NumberMask bit(int n) {
    return NumberMask(1) << n;
}

// C(n - 1, k) for the numbers n = 1..31 and k = 1..4. A set of k numbers n1 < .. < nk is the
// C(n1-1,1) + .. + C(nk-1,k)-th of all such sets, in the order the counting below runs through
// them: 31,465 sets of four, 4,495 of three.
class Ranks {
public:
    Ranks() {
        for (int n = 1; n <= kHighestNumber; ++n)
            for (int k = 1; k <= 4; ++k) {
                qint64 c = 1;
                for (int i = 0; i < k; ++i)
                    c = c * (n - 1 - i) / (i + 1);
                of_[static_cast<size_t>(n)][static_cast<size_t>(k)] =
                    n - 1 < k ? 0 : static_cast<int>(c);
            }
    }
    int operator()(int n, int k) const {
        return of_[static_cast<size_t>(n)][static_cast<size_t>(k)];
    }
    // The rank of the numbers of `numbers` but those at `leftOut` (bits of the indexes).
    int of(const std::array<int, kNumbersDrawn>& numbers, unsigned leftOut) const {
        int rank = 0;
        int k = 0;
        for (size_t i = 0; i < numbers.size(); ++i)
            if ((leftOut & (1u << i)) == 0)
                rank += (*this)(numbers[i], ++k);
        return rank;
    }

private:
    std::array<std::array<int, 5>, kHighestNumber + 1> of_{};
};

constexpr size_t kFourSets = 31'465;
constexpr size_t kThreeSets = 4'495;

// The lines holding one set of three numbers, each by the pair of its other two numbers. A set
// of five holding the three shares exactly those three with such a line when the line's pair
// misses the set's other two numbers x and y; no line does when every pair holds x or y, that is
// when the pairs holding x and those holding y, the pair {x, y} counted once, are all of them.
struct PairsOfThree {
    int pairs = 0;
    std::array<std::uint16_t, kHighestNumber + 1> holding{}; // the pairs holding each number
    std::array<NumberMask, kHighestNumber + 1> partners{};   // the numbers paired with each
    void add(int x, int y) {
        ++pairs;
        ++holding[static_cast<size_t>(x)];
        ++holding[static_cast<size_t>(y)];
        partners[static_cast<size_t>(x)] |= NumberMask(1) << y;
        partners[static_cast<size_t>(y)] |= NumberMask(1) << x;
    }
    bool someMisses(int x, int y) const {
        const int meeting = holding[static_cast<size_t>(x)] + holding[static_cast<size_t>(y)] -
                            static_cast<int>((partners[static_cast<size_t>(x)] >> y) & 1u);
        return meeting != pairs;
    }
};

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

Odds computeOdds(const std::vector<OddsLine>& lines, int price, NumberMask pool) {
    Odds odds;
    odds.lines = static_cast<int>(lines.size());
    odds.paid = static_cast<qint64>(price) * odds.lines;
    odds.pool = pool;
    // The same numbers twice win the same outcomes (and each line's pairs below must differ).
    std::vector<NumberMask> masks;
    for (const OddsLine& l : lines)
        if (std::popcount(l.numbers) == kNumbersDrawn && (l.numbers & 1u) == 0)
            masks.push_back(l.numbers);
    std::sort(masks.begin(), masks.end());
    masks.erase(std::unique(masks.begin(), masks.end()), masks.end());

    // What each line holds, by the sets of four and of three numbers in it: for a set of four,
    // the numbers that make a line of it; for a set of three, the pairs that do. A set of five
    // then finds the lines it shares five or four numbers with among its five sets of four, and
    // those it shares three with among its ten sets of three, whatever the number of lines.
    static const Ranks rank;
    std::vector<NumberMask> fifths(kFourSets);
    std::vector<int> threeAt(kThreeSets, -1);
    std::vector<PairsOfThree> threes;
    for (const NumberMask line : masks) {
        std::array<int, kNumbersDrawn> n{};
        size_t i = 0;
        for (int number = 1; number <= kHighestNumber; ++number)
            if (line & bit(number))
                n[i++] = number;
        for (size_t w = 0; w < n.size(); ++w)
            fifths[static_cast<size_t>(rank.of(n, 1u << w))] |= bit(n[w]);
        for (size_t p = 0; p < n.size(); ++p)
            for (size_t q = p + 1; q < n.size(); ++q) {
                int& at = threeAt[static_cast<size_t>(rank.of(n, (1u << p) | (1u << q)))];
                if (at < 0) {
                    at = static_cast<int>(threes.size());
                    threes.emplace_back();
                }
                threes[static_cast<size_t>(at)].add(n[p], n[q]);
            }
    }
    const auto threeOnly = [&](int three, int x, int y) {
        const int at = threeAt[static_cast<size_t>(three)];
        return at >= 0 && threes[static_cast<size_t>(at)].someMisses(x, y);
    };

    for (int e = 5; e <= kHighestNumber; ++e)
        for (int d = 4; d < e; ++d)
            for (int c = 3; c < d; ++c)
                for (int b = 2; b < c; ++b)
                    for (int a = 1; a < b; ++a) {
                        const NumberMask set = bit(a) | bit(b) | bit(c) | bit(d) | bit(e);
                        const int a1 = rank(a, 1);
                        const int b1 = rank(b, 1), b2 = rank(b, 2);
                        const int c1 = rank(c, 1), c2 = rank(c, 2), c3 = rank(c, 3);
                        const int d2 = rank(d, 2), d3 = rank(d, 3), d4 = rank(d, 4);
                        const int e3 = rank(e, 3), e4 = rank(e, 4);
                        const auto fifth = [&](int four) {
                            return fifths[static_cast<size_t>(four)];
                        };
                        // A line's fifth number inside the set: it is the set; outside: the
                        // line shares four, and misses the bonus that makes it 2等.
                        const NumberMask fours =
                            fifth(b1 + c2 + d3 + e4) | fifth(a1 + c2 + d3 + e4) |
                            fifth(a1 + b2 + d3 + e4) | fifth(a1 + b2 + c3 + e4) |
                            fifth(a1 + b2 + c3 + d4);
                        const bool five = (fours & set) != 0;
                        const bool three =
                            threeOnly(a1 + b2 + c3, d, e) || threeOnly(a1 + b2 + d3, c, e) ||
                            threeOnly(a1 + b2 + e3, c, d) || threeOnly(a1 + c2 + d3, b, e) ||
                            threeOnly(a1 + c2 + e3, b, d) || threeOnly(a1 + d2 + e3, b, c) ||
                            threeOnly(b1 + c2 + d3, a, e) || threeOnly(b1 + c2 + e3, a, d) ||
                            threeOnly(b1 + d2 + e3, a, c) || threeOnly(c1 + d2 + e3, a, b);
                        // Any bonus among the numbers four-match lines miss makes a 2等; any other
                        // a 3等, and with two or more such numbers every bonus does.
                        const int bonuses = std::popcount(fours & ~set);
                        PoolHits& row =
                            odds.byPoolHits[static_cast<size_t>(std::popcount(set & pool))];
                        ++row.sets;
                        row.outcomes[1] += five ? 26 : 0;
                        row.outcomes[2] += bonuses;
                        row.outcomes[3] += bonuses >= 2 ? 26 : bonuses == 1 ? 25 : 0;
                        row.outcomes[4] += three ? 26 : 0;
                        row.anyPrize += five || three || bonuses > 0 ? 26 : 0;
                    }
    for (const PoolHits& row : odds.byPoolHits) {
        for (int t = 1; t <= kTiers; ++t)
            odds.outcomes[static_cast<size_t>(t)] += row.outcomes[static_cast<size_t>(t)];
        odds.anyPrize += row.anyPrize;
    }
    for (int t = 1; t <= kTiers; ++t) {
        const auto k = static_cast<size_t>(t);
        odds.expectedLines[k] =
            odds.lines * static_cast<double>(kOneLineOutcomes[k]) / static_cast<double>(kOutcomes);
        odds.expectedReturn += odds.expectedLines[k] * static_cast<double>(kReferencePrizes[k]);
    }
    for (size_t i = 0; i < lines.size() && lines.size() <= static_cast<size_t>(kOverlapLines); ++i)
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
    out.append(
        odds.amountsBasis.isEmpty()
            ? QStringLiteral("期待される当選金: %1円 (目安の金額 1等 1,000万円・2等 15万円・3等 "
                             "1万円・4等 1,000円で)")
                  .arg(yen(static_cast<qint64>(odds.expectedReturn + 0.5)))
            : QStringLiteral("期待される当選金: %1円 (%2)")
                  .arg(yen(static_cast<qint64>(odds.expectedReturn + 0.5)),
                       expectedReturnBasis(odds)));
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

void priceOdds(Odds& odds, const RecentAmounts& recent) {
    if (!recent.any())
        return;
    odds.amounts = recent.amounts;
    odds.amountsBasis = recentAmountsText(recent);
    odds.expectedReturn = 0;
    for (int t = 1; t <= kTiers; ++t) {
        const auto k = static_cast<size_t>(t);
        odds.expectedReturn += odds.expectedLines[k] * static_cast<double>(odds.amounts[k]);
    }
}

QString expectedReturnBasis(const Odds& odds) {
    if (odds.amountsBasis.isEmpty())
        return QStringLiteral("目安の金額で");
    QStringList tiers;
    for (int t = 1; t <= kTiers; ++t)
        tiers.append(
            QStringLiteral("%1等 %2円").arg(t).arg(yen(odds.amounts[static_cast<size_t>(t)])));
    return odds.amountsBasis + u' ' + tiers.join(QStringLiteral("・")) + QStringLiteral("で");
}

std::optional<double> popularityExpectedReturn(const Odds& odds, const std::vector<OddsLine>& lines,
                                               const Popularity& popularity) {
    if (popularity.state != Popularity::State::Ready || !(popularity.pool > 0))
        return std::nullopt;
    // One line wins 1等 in 26 of the 4,417,686 outcomes, whatever the others hold.
    const double chance = static_cast<double>(kOneLineOutcomes[1]) / static_cast<double>(kOutcomes);
    double first = 0;
    for (const OddsLine& l : lines)
        if (const std::optional<Line5> line = lineOf(l.numbers))
            first += chance * static_cast<double>(popularity.firstPrizeEstimate(*line));
    return odds.expectedReturn - odds.expectedLines[1] * static_cast<double>(odds.amounts[1]) +
           first;
}

QString popularityReport(const Popularity& popularity, const std::vector<OddsLine>& lines) {
    if (const QString why = popularityUnavailableText(popularity); !why.isEmpty())
        return why;
    QStringList out;
    out.append(
        QStringLiteral("人気 (当せん金の記録から推定、%1)").arg(popularityCheckText(popularity)));
    for (const OddsLine& l : lines) {
        const std::optional<Line5> line = lineOf(l.numbers);
        if (!line)
            continue;
        QString text = QStringLiteral("%1  %2  人気 %3")
                           .arg(l.row)
                           .arg(lineText(*line))
                           .arg(popularity.factor(*line), 5, 'f', 2);
        if (const qint64 amount = popularity.firstPrizeEstimate(*line); amount > 0)
            text += QStringLiteral("  1等の目安額 約 %1円").arg(yen(amount));
        out.append(text);
    }
    out.append(QStringLiteral(
        "人気は、ふつうの組合せと比べて何倍の人が同じ組合せを選んでいるかの目安です。"));
    out.append(QStringLiteral(
        "当たる確率はどの組合せも同じです。変わるのは、当たったときに何人で分けるかです。"));
    return out.join(u'\n');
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
    Odds odds = computeOdds(rows.lines, price);
    const PrizeFile prizes = readPrizeFile(prizeFilePath(form.startdir));
    if (prizes.ok)
        priceOdds(odds, recentAmounts(prizes, kRecentAmountDraws));
    QString report = oddsReport(odds, rows.lines, rows.leftOut);
    if (const std::optional<DrawTable> table = loadHistoryTable(form.startdir); table && prizes.ok)
        report +=
            QStringLiteral("\n\n") + popularityReport(popularityFor(*table, prizes), rows.lines);
    return {{}, report, oddsCopyText(odds)};
}

} // namespace sorabako
