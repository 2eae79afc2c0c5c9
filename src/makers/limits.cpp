/*
 * Handles the limit prompt: `askLimits` shows the text `limitPrompt` builds from `limitHints`. It
 * reads the answer with `parseLimits` and makes sure the statistics exist before handing back the
 * limits. An answer without a comma ends the command silently. An answer outside the 16-bit range
 * hides the status line and shows an error.
 */
#include "makers/limits.h"

#include "history/statistics.h"
#include "model/fields.h"
#include "model/form1.h"

#include <cmath>

namespace sorabako {

namespace {

bool fitsInt16(double v) {
    return v >= -32768.0 && v <= 32767.0;
}

QString limitInputError() {
    return QStringLiteral(
        "入力ミスです。\r当選回数の制限は -32768 から 32767 までの数で入力して下さい。");
}

} // namespace

LimitHints limitHints(int maxn) {
    // Integer division truncates; for maxn = 500 this gives shown 43, advised 35 - 4 = 31 and cap
    // 46.
    const int ninePercent = 9 * maxn / 100;
    return {ninePercent - 2, 7 * maxn / 100 - 4, ninePercent + 1};
}

QString limitPrompt(int maxn) {
    const LimitHints hints = limitHints(maxn);
    const QChar cr(13);
    return QStringLiteral("当選回数の制限をします。例のように入力して下さい。") + cr +
           QStringLiteral("<例 1>  x,y  （ただし、 0≦x,y≦") + numberText(hints.shown) +
           QStringLiteral(")") + cr + QStringLiteral("<例 2>　3,5") + cr +
           QStringLiteral("注意 1：x は") + numberText(hints.advised) +
           QStringLiteral(" 以下にして下さい。") + cr +
           QStringLiteral("注意 2：x=y でも良いが、その場合には") + numberText(hints.advised) +
           QStringLiteral(" 以下を入力") + cr +
           QStringLiteral("　　　　   して下さい。(それ以外は、危険です。)");
}

LimitAnswer parseLimits(const QString& answer, int maxn) {
    LimitAnswer result;
    const qsizetype comma = answer.indexOf(u',');
    if (comma < 0)
        return result;
    double x = readNumber(QStringView(answer).left(comma));
    double y = readNumber(QStringView(answer).mid(comma + 1));
    result.status = LimitAnswer::Status::OutOfRange;
    // Both numbers are kept as 16-bit integers.
    if (!fitsInt16(roundHalfEven(x)) || !fitsInt16(roundHalfEven(y)))
        return result;
    // Example: "2.6,1.2" makes x = 1.2 and y = 3, because 2.6 rounds half to even to 3. Flooring
    // later gives limits 1..3.
    if (x > y) {
        const double rounded = roundHalfEven(x);
        x = y;
        y = rounded;
    }
    const int cap = limitHints(maxn).cap;
    // The else means a capped y leaves a negative x as it is. For maxn = 500, "-5,60" gives
    // -5..46, which acts as no lower limit.
    if (y > cap)
        y = cap;
    else if (x < 0)
        x = 0;
    const double lower = std::floor(x);
    const double upper = std::floor(y);
    // Flooring can leave the range even though rounding stayed inside it: -32768.4 rounds to
    // -32768 but floors to -32769.
    if (!fitsInt16(lower) || !fitsInt16(upper))
        return result;
    result.status = LimitAnswer::Status::Ok;
    result.limits = {static_cast<int>(lower), static_cast<int>(upper)};
    return result;
}

WinLimits roundedFifth(int maxn) {
    // Example: maxn = 13 gives 2.6, which rounds to 3 here; `truncatedFifth` gives 2.
    return {0, static_cast<int>(roundHalfEven(maxn * 0.2))};
}

WinLimits truncatedFifth(int maxn) {
    return {0, static_cast<int>(std::floor(maxn * 0.2))};
}

bool askLimits(Form1& form, WinLimits& limits) {
    const int maxn = form.maxn.value_or(0);
    form.msg = limitPrompt(maxn);
    const QString answer = form.platform().inputBox(form.msg.text(), kLimitTitle, kLimitDefault);
    if (!answer.contains(u','))
        return false; // the status line keeps its text
    form.Label2.fontSize = 11;
    const LimitAnswer parsed = parseLimits(answer, maxn);
    if (parsed.status != LimitAnswer::Status::Ok) {
        form.Label2.visible = false;
        form.platform().messageBox(limitInputError(), MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    // The statistics are built only while `sttoukei` is 0, so repeated commands do not rebuild
    // them.
    if (form.sttoukei == 0)
        stmake(form);
    limits = parsed.limits;
    return true;
}

} // namespace sorabako
