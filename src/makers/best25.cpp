#include "makers/best25.h"

#include "model/fields.h"
#include "model/form1.h"

#include <utility>

namespace sorabako {

namespace {

constexpr int kShownRanks = 25;

// 21 is the integer part of 21.7; each next gap is the integer part of 0.7 times the last,
// down to the first one of 3 or less, which is not used.
constexpr int kGaps[] = {21, 14, 9, 6, 4};

} // namespace

void best25init(Form1& form) {
    GridModel& grid = form.MSFlexGrid5;
    grid.setColWidth(0, 600);
    grid.setColWidth(1, 840);
    grid.setColAlignment(0, CellAlign::Center);
    grid.setColAlignment(1, CellAlign::Center);
}

void toukeisort(ToukeiTable& toukei, int w) {
    const auto value = [&](int slot) {
        return toukei[static_cast<size_t>(slot)][static_cast<size_t>(w)];
    };
    const auto exchange = [&](int a, int b) {
        std::swap(toukei[static_cast<size_t>(a)], toukei[static_cast<size_t>(b)]);
    };
    for (const int gap : kGaps)
        for (int i = 1; i <= 31 - gap; ++i)
            if (value(i) < value(i + gap))
                exchange(i, i + gap);
    for (int i = 1; i <= 30; ++i)
        for (int j = i; j >= 1; --j)
            if (value(j) < value(j + 1))
                exchange(j, j + 1);
}

void best25Pick(Form1& form, int index) {
    if (index < 0 || index > 2)
        return;
    form.Option3Index = index;
    const int w = index + 1;
    toukeisort(form.toukei, w);
    for (int k = 1; k <= kShownRanks; ++k) {
        const auto& slot = form.toukei[static_cast<size_t>(k)];
        form.MSFlexGrid5.setText(k - 1, 0, QString::number(slot[0]));
        form.MSFlexGrid5.setText(k - 1, 1,
                                 numberText(slot[static_cast<size_t>(w)]) + QStringLiteral(" 回"));
    }
}

} // namespace sorabako
