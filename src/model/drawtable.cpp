#include "model/drawtable.h"

namespace sorabako {

int canonicalFieldNumber(QChar first, QChar second) {
    if (!second.isDigit() || second.unicode() > u'9')
        return 0;
    const int units = second.unicode() - u'0';
    if (first == u' ')
        return units == 0 ? 0 : units;
    if (first.unicode() < u'1' || first.unicode() > u'3')
        return 0;
    const int n = (first.unicode() - u'0') * 10 + units;
    return n <= 31 ? n : 0;
}

DrawRow analyseRecord(const QString& record) {
    DrawRow row;
    row.record = record;
    if (record.size() < 14)
        return row;
    NumberMask main = 0;
    for (int k = 0; k < 5; ++k) {
        const int at = 3 * k;
        if (k > 0 && record.at(at - 1) != u',')
            return row;
        const int n = canonicalFieldNumber(record.at(at), record.at(at + 1));
        if (n == 0 || (main & (NumberMask{1} << n)))
            return row;
        main |= NumberMask{1} << n;
    }
    row.mainWellFormed = true;
    row.main = main;
    if (record.size() != 17 || record.at(14) != u',')
        return row;
    const int bonus = canonicalFieldNumber(record.at(15), record.at(16));
    if (bonus == 0)
        return row;
    row.wellFormed = true;
    row.bonus = bonus;
    row.all = main | (NumberMask{1} << bonus);
    return row;
}

DrawTable::DrawTable(const QStringList& records) {
    rows_.reserve(static_cast<size_t>(records.size()));
    mains_.reserve(static_cast<size_t>(records.size()));
    bonusBits_.reserve(static_cast<size_t>(records.size()));
    for (const QString& record : records) {
        const DrawRow& row = rows_.emplace_back(analyseRecord(record));
        mains_.push_back(row.mainWellFormed ? row.main : 0);
        bonusBits_.push_back(row.wellFormed ? NumberMask(1) << row.bonus : 0);
    }
}

} // namespace sorabako
