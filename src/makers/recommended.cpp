/*
 * Builds the ten rows of the recommended maker from the draw history. startHistories counts, for
 * each start number, the draws it began and sums their other four fields. usableStarts keeps the
 * ranked start numbers in form.stdata that began a draw and are 26 or less, and chooseStarts takes
 * ten of them. Each row is then a start number with its rounded means, one to three of them
 * replaced, sorted and written to the grid. The command checks for ten usable start numbers before
 * asking anything, and runs stmake when sttoukei is 0 before myosomk.
 */
#include "makers/recommended.h"

#include "history/statistics.h"
#include "makers/frame.h"
#include "model/fields.h"
#include "model/form1.h"

#include <algorithm>

namespace sorabako {

namespace {

constexpr int kHighestUsableStart = 26;

bool usable(int s, const StartHistories& histories) {
    return s >= 1 && s <= kHighestUsableStart && histories[static_cast<size_t>(s)].draws > 0;
}

QString tooFewStartsMessage() {
    return QStringLiteral("スタート番号(最小番号)になった数字が10種類に足りません。\r"
                          "atarimgrp.txt に当選番号を登録してから、もう一度実行して下さい。");
}

std::vector<int> chooseStarts(Platform& platform, const std::vector<int>& ranked,
                              StartChoice mode) {
    std::vector<int> starts;
    if (mode == StartChoice::TopTen) {
        // ranked holds at least ten entries here, because myosomk returns before calling this when
        // it holds fewer.
        starts.assign(ranked.begin(), ranked.begin() + 10);
        return starts;
    }
    // Each of the first min(15, size) ranks is equally likely, and a number already chosen is
    // drawn again, so each start number appears once; with exactly ten usable starts both modes
    // take the same ten, only in another order.
    const int ranks = std::min(15, static_cast<int>(ranked.size()));
    while (starts.size() < 10) {
        int s = 0;
        do
            s = ranked[static_cast<size_t>(pickUpTo(platform, ranks) - 1)];
        while (std::find(starts.begin(), starts.end(), s) != starts.end());
        starts.push_back(s);
    }
    return starts;
}

} // namespace

QString startChoiceQuestion() {
    const QChar cr(13);
    return QStringLiteral("各データのスタート番号の選択") + cr +
           QStringLiteral("　　はい(Y)   ： 上位１０ を選出") + cr +
           QStringLiteral("　　いいえ(N) ： 上位１５ から任意選出");
}

StartHistories startHistories(const DrawTable& table, int maxn) {
    StartHistories histories{};
    for (int m = 1; m <= maxn; ++m) {
        const QStringView record = table.record(m);
        const int s = fieldValue(field(record, 1));
        if (s > 31)
            continue; // no start number of this program
        StartHistory& h = histories[static_cast<size_t>(s)];
        ++h.draws;
        for (int k = 2; k <= 5; ++k)
            h.sums[static_cast<size_t>(k - 2)] += fieldValue(field(record, k));
    }
    return histories;
}

Five myosoMeans(int s, const StartHistory& history) {
    Five w{};
    w[0] = static_cast<std::int16_t>(s);
    const long long n = history.draws;
    for (size_t k = 0; k < 4; ++k)
        w[k + 1] = static_cast<std::int16_t>((5 * history.sums[k] + 2 * n) / (5 * n));
    return w;
}

void replaceSome(Platform& platform, Five& w) {
    // count is 1..3, and replaced keeps a place from being drawn twice, so exactly count places
    // change.
    const int count = pickUpTo(platform, 3);
    std::array<bool, 5> replaced{};
    for (int t = 0; t < count; ++t) {
        size_t p = 0;
        do
            p = static_cast<size_t>(pickUpTo(platform, 4)); // places 2..5 are 1..4 here
        while (replaced[p]);
        std::int16_t x = 0;
        bool taken = true;
        while (taken) {
            x = pick31(platform);
            // The search also covers w[p] itself, so the new number differs from the mean it
            // replaces as well.
            taken = x <= w[0] || std::find(w.begin() + 1, w.end(), x) != w.end();
        }
        w[p] = x;
        replaced[p] = true;
    }
}

std::vector<int> usableStarts(const Form1& form, const StartHistories& histories) {
    std::vector<int> ranked;
    // The rank order is that of form.stdata rows 1..31, so stdata has to be filled before this
    // runs.
    for (size_t p = 1; p <= 31; ++p)
        if (usable(form.stdata[p][0], histories))
            ranked.push_back(form.stdata[p][0]);
    return ranked;
}

int startVariety(const StartHistories& histories) {
    int count = 0;
    for (int s = 1; s <= kHighestUsableStart; ++s)
        if (usable(s, histories))
            ++count;
    return count;
}

bool myosomk(Form1& form, StartChoice mode) {
    Platform& platform = form.platform();
    const StartHistories histories = startHistories(form.tdata, lastDrawRow(form));
    const std::vector<int> ranked = usableStarts(form, histories);
    // Returns before seeding or setting the busy state, so nothing has to be undone.
    if (ranked.size() < 10)
        return false;
    platform.seedFromClock();
    platform.setBusy(true);
    const std::vector<int> starts = chooseStarts(platform, ranked, mode);
    for (int i = 1; i <= 10; ++i) {
        const int s = starts[static_cast<size_t>(i - 1)];
        Five w = myosoMeans(s, histories[static_cast<size_t>(s)]);
        replaceSome(platform, w);
        sort5(w);
        form.MSFlexGrid2.setText(i, 1, combtext(w));
    }
    form.MSFlexGrid2.setCol(1);
    form.MSFlexGrid2.sortAscending();
    platform.setBusy(false);
    return true;
}

void recommendedRandomCommand(Form1& form) {
    if (!loadForMaker(form) || !enoughDraws(form))
        return;
    // Known before anything is asked: the means need ten start numbers that began past draws.
    if (startVariety(startHistories(form.tdata, lastDrawRow(form))) < 10) {
        form.platform().messageBox(tooFewStartsMessage(), MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    form.Label2.visible = false;
    if (!offerToClear(form))
        return;
    form.viewreset();
    form.msg = startChoiceQuestion();
    const MsgAnswer answer =
        form.platform().messageBox(form.msg.text(), MsgButtons::YesNoCancel, MsgIcon::Question);
    clearList(form); // whatever the answer
    if (answer != MsgAnswer::Yes && answer != MsgAnswer::No)
        return;
    const StartChoice mode =
        answer == MsgAnswer::Yes ? StartChoice::TopTen : StartChoice::AnyOfFifteen;
    showWorking(form);
    // myosomk reads its ranking from form.stdata, so stmake is called before it whenever sttoukei
    // is 0.
    if (form.sttoukei == 0)
        stmake(form);
    if (!myosomk(form, mode)) {
        reportNoCombination(form, kAdviceCheckHistory);
        return;
    }
    finishMaker(form, false); // every row is filled
}

} // namespace sorabako
