#include "makers/oneortwo.h"

#include "makers/blocks.h"
#include "makers/frame.h"
#include "makers/weak.h"
#include "model/form1.h"

namespace sorabako {

namespace {

std::array<int, 10> fixedStarts(StartKind kind) {
    std::array<int, 10> t{};
    for (int i = 1; i <= 9; ++i)
        t[static_cast<size_t>(i - 1)] = kind == StartKind::Odd ? 2 * i - 1 : 2 * i;
    return t;
}

std::array<int, 10> choiceStarts(const std::vector<StartChance>& chances) {
    std::array<int, 10> t{};
    for (size_t k = 0; k < chances.size(); ++k)
        t[k] = chances[k].start;
    return t;
}

// The equally likely fillings of a row that starts with s: four numbers from s+1..31.
double fillings(int s) {
    const double n = 31 - s;
    return n * (n - 1) * (n - 2) * (n - 3) / 24.0;
}

constexpr int kTenthRow = 10;
constexpr int kTenthKey = 0; // no start number is 0

} // namespace

QString oddEvenQuestion() {
    const QChar cr(13);
    return QStringLiteral("貴方は次回の当選番号の") + cr +
           QStringLiteral("   『 スタート(最小番号)は 奇数 である 』 ") + cr +
           QStringLiteral("と予想しますか？");
}

int drawTenthStart(Platform& platform, StartKind kind) {
    // Every try starts again with the first draw, until the number is not one of the nine.
    const int highestFixed = kind == StartKind::Odd ? 17 : 18;
    int v = 0;
    do {
        if (kind == StartKind::Odd) {
            v = pickUpTo(platform, 14) + 9;
            while (v % 2 == 0)
                v = pickUpTo(platform, 12) + 9;
        } else {
            v = pickUpTo(platform, 12) + 10;
            while (v % 2 == 1)
                v = pickUpTo(platform, 12) + 10;
        }
    } while (v <= highestFixed);
    return v;
}

std::vector<StartChance> tenthStartChances(StartKind kind) {
    // Odd: the first draw gives each of 10..23 with 1/14; an even one is replaced by an odd one
    // of 11..21, each with 1/6. So 11..21 come with 13/84 each and 23 with 6/84; given that the
    // number is above 17, 19 and 21 have 13/32 each and 23 has 6/32. Even: the even numbers of
    // 12..22 alike, hence 20 and 22 alike.
    if (kind == StartKind::Odd)
        return {{19, 13.0 / 32.0}, {21, 13.0 / 32.0}, {23, 6.0 / 32.0}};
    return {{20, 0.5}, {22, 0.5}};
}

std::array<int, 10> oddEvenStarts(Platform& platform, StartKind kind) {
    std::array<int, 10> t = fixedStarts(kind);
    t[9] = drawTenthStart(platform, kind);
    return t;
}

OddEvenRows::OddEvenRows(Form1& form, StartKind kind, const WinLimits& limits)
    : platform_(form.platform()), kind_(kind), tenth_(tenthStartChances(kind)),
      fixed_(form, fixedStarts(kind), limits), choices_(form, choiceStarts(tenth_), limits) {}

std::optional<NumberMask> OddEvenRows::attempt(int row) {
    if (row != kTenthRow)
        return fixed_.attempt(row);
    const int v = drawTenthStart(platform_, kind_);
    for (size_t k = 0; k < tenth_.size(); ++k)
        if (tenth_[k].start == v)
            return choices_.attempt(static_cast<int>(k) + 1);
    return std::nullopt;
}

std::vector<WeightedCandidate> OddEvenRows::everyCandidate(int row) {
    if (row != kTenthRow)
        return fixed_.everyCandidate(row);
    std::vector<WeightedCandidate> all;
    for (size_t k = 0; k < tenth_.size(); ++k) {
        const double weight = tenth_[k].chance / fillings(tenth_[k].start);
        for (const WeightedCandidate& c : choices_.everyCandidate(static_cast<int>(k) + 1))
            all.push_back({c.combination, weight});
    }
    return all;
}

int OddEvenRows::candidateKey(int row) const {
    return row == kTenthRow ? kTenthKey : fixed_.candidateKey(row);
}

bool oddevenmk(Form1& form, StartKind kind, const WinLimits& limits) {
    OddEvenRows rows(form, kind, limits);
    return oddevenmk(form, rows);
}

bool oddevenmk(Form1& form, OddEvenRows& rows) {
    return tenfill(form, rows, FillRules{true, 2}) == FillResult::Filled;
}

void oneOrTwoRandomCommand(Form1& form) {
    if (!loadForMaker(form) || !enoughDraws(form))
        return;
    if (!offerToClear(form))
        return; // the status line is left as it was
    form.viewreset();
    form.msg = oddEvenQuestion();
    const MsgAnswer answer =
        form.platform().messageBox(form.msg.text(), MsgButtons::YesNoCancel, MsgIcon::Question);
    if (answer != MsgAnswer::Yes && answer != MsgAnswer::No)
        return;
    showWorking(form);
    const StartKind kind = answer == MsgAnswer::Yes ? StartKind::Odd : StartKind::Even;
    if (!oddevenmk(form, kind, roundedFifth(*form.maxn))) {
        reportNoCombination(form, kAdviceCheckHistory);
        return;
    }
    finishMaker(form);
}

} // namespace sorabako
