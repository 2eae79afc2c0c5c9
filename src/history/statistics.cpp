#include "history/statistics.h"

#include "model/fields.h"
#include "model/form1.h"

#include <algorithm>
#include <utility>

namespace sorabako {

int lastDrawRow(const Form1& form) {
    return std::max(std::min(form.maxn.value_or(0), form.tdata.rowCount() - 1), 0);
}

ToukeiTable toukeiCounts(const DrawTable& tdata, int last, bool skipImpossible) {
    ToukeiTable toukei{};
    for (int n = 1; n <= 31; ++n)
        toukei[static_cast<size_t>(n)] = {n, 0, 0, 0};

    last = std::min(last, tdata.rowCount() - 1);
    if (last < 1)
        return toukei;
    std::array<QString, 32> keys;
    for (int n = 1; n <= 31; ++n)
        keys[static_cast<size_t>(n)] = numberField(n);

    for (int j = 1; j <= last; ++j) {
        const DrawRow& row = tdata.row(j);
        if (skipImpossible && row.impossible)
            continue;
        const bool last20 = j > last - 20;
        const bool last10 = j > last - 10;
        for (int n = 1; n <= 31; ++n) {
            // In a well-formed record a field can only match a whole field, so the mask says it.
            const bool occurs = row.wellFormed
                                    ? (row.all >> n & 1u) != 0
                                    : fieldOccurs(keys[static_cast<size_t>(n)], row.record);
            if (!occurs)
                continue;
            auto& counts = toukei[static_cast<size_t>(n)];
            ++counts[1];
            if (last20)
                ++counts[2];
            if (last10)
                ++counts[3];
        }
    }
    return toukei;
}

void toukeimake(Form1& form) {
    form.toukei = toukeiCounts(form.tdata, lastDrawRow(form));
}

void stmake(Form1& form) {
    StartTable& stdata = form.stdata;
    // Position 0 collects the draws whose first field reads 0; it takes no part in the ranking.
    for (int p = 0; p <= 31; ++p)
        stdata[static_cast<size_t>(p)] = {p, 0};

    const int last = lastDrawRow(form);
    for (int j = 1; j <= last; ++j) {
        const int s = fieldValue(QStringView(form.tdata.record(j)).left(2));
        if (s <= 31) // a number above 31 has no position
            ++stdata[static_cast<size_t>(s)][1];
    }

    // Exchanges only on a strict less-than, so equal counts keep their ascending numbers.
    for (int i = 1; i <= 30; ++i)
        for (int j = i; j >= 1; --j)
            if (stdata[static_cast<size_t>(j)][1] < stdata[static_cast<size_t>(j) + 1][1])
                std::swap(stdata[static_cast<size_t>(j)], stdata[static_cast<size_t>(j) + 1]);

    form.sttoukei = 1;
}

} // namespace sorabako
