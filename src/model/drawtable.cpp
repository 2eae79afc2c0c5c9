/*
 * Reads each history record once into a DrawRow. The row holds the bit masks of the five drawn
 * numbers and the bonus when their fields are canonical, and a flag for numbers that cannot be a
 * draw. DrawTable joins all records into one string, then appends a view and a row for each
 * record. It also keeps the mains and bonus bits in flat arrays for the bit kernels.
 */
#include "model/drawtable.h"

#include <algorithm>

namespace sorabako {

namespace {

// canonicalFieldNumber on the characters themselves, for the loop that reads every record.
inline int fieldNumber(char16_t first, char16_t second) {
    // " 5" gives 5 and "31" gives 31; "05", "32", " 0" and "3x" give 0, the same as a field that
    // is not a number.
    if (second < u'0' || second > u'9')
        return 0;
    const int units = second - u'0';
    if (first == u' ')
        return units;
    if (first < u'1' || first > u'3')
        return 0;
    const int n = (first - u'0') * 10 + units;
    return n <= 31 ? n : 0;
}

} // namespace

int canonicalFieldNumber(QChar first, QChar second) {
    return fieldNumber(first.unicode(), second.unicode());
}

bool impossibleRecord(QStringView record) {
    NumberMask seen = 0;
    for (QStringView piece : record.tokenize(u',')) {
        piece = piece.trimmed();
        if (piece.isEmpty())
            continue;
        int value = 0;
        bool number = true;
        for (const QChar c : piece) {
            if (c < u'0' || c > u'9') {
                number = false;
                break;
            }
            // The cap keeps a long run of digits from overflowing int; every value over 31 is
            // rejected alike.
            value = std::min(value * 10 + (c.unicode() - u'0'), 100); // 100: beyond 31 in any case
        }
        if (!number)
            continue;
        // All pieces, the bonus among them, go through the same check, so a bonus equal to a drawn
        // number is caught as a repeat.
        if (value < 1 || value > 31 || (seen >> value & 1u) != 0)
            return true;
        seen |= NumberMask{1} << value;
    }
    return false;
}

DrawRow analyseRecord(QStringView text) {
    DrawRow row;
    row.record = text;
    row.impossible = impossibleRecord(text);
    const qsizetype size = text.size();
    // 14 characters cover the five fields at offsets 0, 3, 6, 9 and 12, with commas at 2, 5, 8 and
    // 11, so the reads below stay in range.
    if (size < 14)
        return row;
    const char16_t* record = text.utf16();
    NumberMask main = 0;
    for (int k = 0; k < 5; ++k) {
        const int at = 3 * k;
        if (k > 0 && record[at - 1] != u',')
            return row;
        const int n = fieldNumber(record[at], record[at + 1]);
        if (n == 0 || (main & (NumberMask{1} << n)))
            return row;
        main |= NumberMask{1} << n;
    }
    row.mainWellFormed = true;
    row.main = main;
    // The bonus is read only from an exact 17-character record with a comma at 14; longer text
    // keeps mainWellFormed alone.
    if (size != 17 || record[14] != u',')
        return row;
    const int bonus = fieldNumber(record[15], record[16]);
    if (bonus == 0 || (main >> bonus & 1u) != 0)
        return row;
    row.wellFormed = true;
    row.bonus = bonus;
    row.all = main | (NumberMask{1} << bonus);
    return row;
}

DrawTable::DrawTable(const QStringList& records) {
    qsizetype size = 0;
    for (const QString& record : records)
        size += record.size();
    // The whole text is built before any view is taken, since appending to it later could move the
    // string's data and leave the views dangling.
    text_.reserve(size);
    for (const QString& record : records)
        text_ += record;
    reserve(records.size());
    qsizetype at = 0;
    for (const QString& record : records) {
        append(QStringView(text_).sliced(at, record.size()));
        at += record.size();
    }
}

void DrawTable::reserve(qsizetype rows) {
    rows_.reserve(static_cast<size_t>(rows));
    mains_.reserve(static_cast<size_t>(rows));
    bonusBits_.reserve(static_cast<size_t>(rows));
}

void DrawTable::append(QStringView record) {
    Q_ASSERT(record.isEmpty() ||
             (record.data() >= text_.constData() &&
              record.data() + record.size() <= text_.constData() + text_.size()));
    const DrawRow& row = rows_.emplace_back(analyseRecord(record));
    // Zero marks a row that the kernels must not judge by its bits.
    mains_.push_back(row.mainWellFormed ? row.main : 0);
    bonusBits_.push_back(row.wellFormed ? NumberMask(1) << row.bonus : 0);
}

} // namespace sorabako
