/*
 * Reads a draw's prize figures in two ways. lineFigures finds them in a line of results text by
 * the tier and money words in it; fieldOf and cellFigure read them from the columns a header row
 * named. Every figure is stored through setFigure, which never replaces a known figure with a
 * different one. Such a difference is reported instead, as a false return or, in mergeFigures, as
 * a clash named by fieldName. dropAmountsOfNoWinners clears the amount of any tier with no
 * winners.
 */
#include "history/importprizes.h"

#include "history/importtokens.h"

#include <QStringList>

namespace sorabako::importprizes {

using importtokens::isDigit;

namespace {

// Beyond this many digits a figure is none that a draw's results hold.
constexpr int kMaxFigureDigits = 15;

bool isBlank(QChar c) {
    return c.isSpace();
}

// A figure at `i` ("9,866,800": digits, commas only between groups of digits): its value and
// where it ends; nothing when there are too many digits.
std::optional<qint64> figureAt(QStringView s, qsizetype& i) {
    qint64 v = 0;
    int digits = 0;
    while (i < s.size()) {
        if (isDigit(s[i])) {
            if (++digits <= kMaxFigureDigits)
                v = v * 10 + (s[i].unicode() - u'0');
            ++i;
        } else if (s[i] == u',' && digits > 0 && i + 1 < s.size() && isDigit(s[i + 1])) {
            ++i;
        } else {
            break;
        }
    }
    if (digits == 0 || digits > kMaxFigureDigits)
        return std::nullopt;
    return v;
}

// What a part of a line names; `tier` for a tier ("1等"), from which a segment's figures run
// up to the next such name.
struct Mark {
    qsizetype at = 0;
    qsizetype end = 0;
    Field field = Field::None; // Winners for a tier (its figures both 口 and 円)
    int tier = 0;
};

// Finds tier names and the sales and carry-over words, left to right and without overlap. A digit
// just before the tier digit rules the tier out, so "11等" gives no mark. "販売実績額" is tried before
// "販売実績", so the longer word is taken whole. "0等" is still marked; lineFigures skips it.
std::vector<Mark> marksOf(QStringView s) {
    std::vector<Mark> marks;
    static const QStringView sales[] = {u"販売実績額", u"販売実績"};
    static const QStringView carry[] = {u"キャリーオーバー", u"ｷｬﾘｰｵｰﾊﾞｰ"};
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (isDigit(c) && i + 1 < s.size() && s[i + 1] == u'等' && (i == 0 || !isDigit(s[i - 1]))) {
            marks.push_back({i, i + 2, Field::Winners, c.unicode() - u'0'});
            ++i;
            continue;
        }
        bool found = false;
        for (const QStringView w : sales)
            if (!found && s.mid(i).startsWith(w)) {
                marks.push_back({i, i + w.size(), Field::Sales, 0});
                i += w.size() - 1;
                found = true;
            }
        for (const QStringView w : carry)
            if (!found && s.mid(i).startsWith(w)) {
                marks.push_back({i, i + w.size(), Field::CarryOver, 0});
                i += w.size() - 1;
                found = true;
            }
    }
    return marks;
}

// Maps a field and tier to the record's optional; for a const record the reference is const, which
// lets mergeFigures read `from` through it. None lands on carryOver.
template <typename Record> auto& slot(Record& r, Field field, int tier) {
    switch (field) {
    case Field::Winners:
        return r.winners[static_cast<size_t>(tier)];
    case Field::Amount:
        return r.amounts[static_cast<size_t>(tier)];
    case Field::Sales:
        return r.sales;
    case Field::CarryOver:
    case Field::None:
        break;
    }
    return r.carryOver;
}

} // namespace

// Each mark owns the text from its end to the next mark's start. "1等 10口 9,866,800円 2等 該当なし"
// therefore gives tier 1 a count of 10 and an amount of 9866800, and tier 2 a count of 0. A figure
// followed by another unit, or by none, is passed over.
LineFigures lineFigures(QStringView s) {
    LineFigures out;
    const std::vector<Mark> marks = marksOf(s);
    for (size_t m = 0; m < marks.size(); ++m) {
        const Mark& mark = marks[m];
        // An out-of-range tier takes no figures, but its position still ends the segment before
        // it.
        if (mark.field == Field::Winners && (mark.tier < 1 || mark.tier > kTiers))
            continue;
        const qsizetype end = m + 1 < marks.size() ? marks[m + 1].at : s.size();
        const QStringView part = s.mid(mark.end, end - mark.end);
        bool winners = false;
        bool amount = false;
        // "該当なし" sets the count to 0 and marks both figures as taken, so no figure in that segment
        // is read.
        if (mark.field == Field::Winners &&
            (part.contains(u"該当なし") || part.contains(u"該当者なし"))) {
            // A false from setFigure, meaning an earlier mark gave this slot a different value,
            // keeps the first value.
            out.any = setFigure(out.figures, Field::Winners, mark.tier, 0) || out.any;
            winners = amount = true;
        }
        for (qsizetype i = 0; i < part.size();) {
            // A figure starts only at the first digit of a run; figureAt then moves i past the
            // run, including on failure.
            if (!isDigit(part[i]) || (i > 0 && isDigit(part[i - 1]))) {
                ++i;
                continue;
            }
            const std::optional<qint64> v = figureAt(part, i);
            qsizetype k = i;
            while (k < part.size() && isBlank(part[k]))
                ++k;
            const QChar unit = k < part.size() ? part[k] : QChar();
            if (!v)
                continue;
            if (mark.field == Field::Winners) {
                // In a tier segment, only the first figure before 口 and the first before 円 count;
                // for sales and carry-over, only the first 円 figure counts.
                if (unit == u'口' && !winners) {
                    winners = true;
                    out.any = setFigure(out.figures, Field::Winners, mark.tier, *v) || out.any;
                } else if (unit == u'円' && !amount) {
                    amount = true;
                    out.any = setFigure(out.figures, Field::Amount, mark.tier, *v) || out.any;
                }
            } else if (unit == u'円' && !amount) {
                amount = true;
                out.any = setFigure(out.figures, mark.field, 0, *v) || out.any;
            }
        }
    }
    // A tier with no winners keeps no amount, whatever amount the line gave.
    dropAmountsOfNoWinners(out.figures);
    return out;
}

// A header name "1等口数" gives the count and a name with 金, such as "1等賞金", gives the amount; 口 is
// checked first. A lone "1等", or a tier outside 1..kTiers, names nothing. Unlike marksOf,
// carry-over matches only in full-width katakana.
FieldColumn fieldOf(const QString& name) {
    if (name.size() >= 3 && isDigit(name[0]) && name[1] == u'等') {
        const int tier = name[0].unicode() - u'0';
        const QStringView rest = QStringView(name).mid(2);
        if (tier < 1 || tier > kTiers)
            return {};
        if (rest.contains(u'口'))
            return {Field::Winners, tier};
        if (rest.contains(u'金'))
            return {Field::Amount, tier};
        return {};
    }
    if (name.contains(QStringLiteral("販売実績")))
        return {Field::Sales, 0};
    if (name.contains(QStringLiteral("キャリーオーバー")))
        return {Field::CarryOver, 0};
    return {};
}

// Returns false only for a cell that holds something other than one figure. A blank or dash cell,
// and "該当なし" outside a count column, are true with out empty. One pair of double quotes is
// stripped, and the figure may carry its column's unit: "\"1,234,500円\"" gives 1234500 in an
// amount column, while "10口" there is false.
bool cellFigure(QStringView cell, Field field, std::optional<qint64>& out) {
    out.reset();
    QStringView c = cell.trimmed();
    if (c.size() >= 2 && c.startsWith(u'"') && c.endsWith(u'"'))
        c = c.mid(1, c.size() - 2).trimmed();
    if (c.isEmpty() || c == u"-" || c == u"―" || c == u"ー" || c == u"—" || c == u"－")
        return true;
    if (c == u"該当なし" || c == u"該当者なし") {
        if (field == Field::Winners)
            out = 0;
        return true;
    }
    qsizetype i = 0;
    const std::optional<qint64> v = figureAt(c, i);
    if (!v)
        return false;
    while (i < c.size() && isBlank(c[i]))
        ++i;
    if (i < c.size() && c[i] == (field == Field::Winners ? u'口' : u'円'))
        ++i;
    if (i != c.size())
        return false;
    out = v;
    return true;
}

// The same value given twice returns true and changes nothing; a different value leaves the stored
// one in place.
bool setFigure(PrizeRecord& record, Field field, int tier, qint64 value) {
    std::optional<qint64>& s = slot(record, field, tier);
    if (s && *s != value)
        return false;
    s = value;
    return true;
}

// Every field that `from` knows is tried on `into`, so a clash on one field does not stop the
// others from merging. Clashing fields keep into's value, and their names are appended by tier,
// then sales, then carry-over.
void mergeFigures(PrizeRecord& into, const PrizeRecord& from, QStringList& clash) {
    const auto one = [&](Field field, int tier) {
        const std::optional<qint64>& v = slot(from, field, tier);
        if (v && !setFigure(into, field, tier, *v))
            clash.append(fieldName(field, tier));
    };
    for (int t = 1; t <= kTiers; ++t) {
        one(Field::Winners, t);
        one(Field::Amount, t);
    }
    one(Field::Sales, 0);
    one(Field::CarryOver, 0);
}

void dropAmountsOfNoWinners(PrizeRecord& record) {
    for (int t = 1; t <= kTiers; ++t)
        if (record.winners[static_cast<size_t>(t)] == 0)
            record.amounts[static_cast<size_t>(t)].reset();
}

// The names match the header columns fieldOf reads, such as "1等口数" and "1等賞金".
QString fieldName(Field field, int tier) {
    switch (field) {
    case Field::Winners:
        return QStringLiteral("%1等口数").arg(tier);
    case Field::Amount:
        return QStringLiteral("%1等賞金").arg(tier);
    case Field::Sales:
        return QStringLiteral("販売実績額");
    case Field::CarryOver:
        return QStringLiteral("キャリーオーバー");
    case Field::None:
        break;
    }
    return {};
}

} // namespace sorabako::importprizes
