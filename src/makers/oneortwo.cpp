#include "makers/oneortwo.h"

#include "app/form1.h"
#include "makers/blocks.h"
#include "makers/frame.h"
#include "makers/weak.h"

namespace sorabako {

namespace {

bool among(int v, const std::array<int, 10>& t, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (t[i] == v)
            return true;
    return false;
}

} // namespace

QString oddEvenQuestion() {
    const QChar cr(13);
    return QStringLiteral("貴方は次回の当選番号の") + cr +
           QStringLiteral("   『 スタート(最小番号)は 奇数 である 』 ") + cr +
           QStringLiteral("と予想しますか？");
}

std::array<int, 10> oddEvenStarts(Platform& platform, StartKind kind) {
    std::array<int, 10> t{};
    const bool odd = kind == StartKind::Odd;
    for (int i = 1; i <= 9; ++i)
        t[static_cast<size_t>(i - 1)] = odd ? 2 * i - 1 : 2 * i;
    int v = 0;
    do {
        if (odd) {
            v = pickUpTo(platform, 14) + 9;
            while (v % 2 == 0)
                v = pickUpTo(platform, 12) + 9;
        } else {
            v = pickUpTo(platform, 12) + 10;
            while (v % 2 == 1)
                v = pickUpTo(platform, 12) + 10;
        }
    } while (among(v, t, 9));
    t[9] = v;
    return t;
}

bool oddevenmk(Form1& form, StartKind kind, const WinLimits& limits) {
    // The generator is seeded before the tenth start number is drawn, as the fill would.
    form.platform().seedFromClock();
    StartOne builder(form, oddEvenStarts(form.platform(), kind), limits);
    return tenfill(form, builder, FillRules{true, 2}) == FillResult::Filled;
}

void oneOrTwoRandomCommand(Form1& form) {
    if (!loadForMaker(form) || !enoughDraws(form))
        return;
    if (!offerToClear(form))
        return;  // the status line is left as it was
    form.viewreset();
    form.msg = oddEvenQuestion();
    const MsgAnswer answer = form.platform().messageBox(form.msg.text(), MsgButtons::YesNoCancel,
                                                        MsgIcon::Question);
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
