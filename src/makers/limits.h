#pragma once
// Past-win limits: the bounds on how many past draws a combination would have won, and the
// prompt in which the user sets them.

#include <QString>

namespace sorabako {

class Form1;

struct WinLimits {
    int lower = 0; // below 0 acts as no lower limit
    int upper = 0;

    bool admit(int wins) const { return lower <= wins && wins <= upper; }
};

// The values the prompt shows and applies, worked out from the number of draws.
struct LimitHints {
    int shown;   // A: the range the prompt names
    int advised; // B: the largest lower limit the prompt advises
    int cap;     // Y: the largest upper limit applied
};
LimitHints limitHints(int maxn);

inline const QString kLimitTitle = QStringLiteral("当選回数の制限");
inline const QString kLimitDefault = QStringLiteral("0,7");
QString limitPrompt(int maxn);

struct LimitAnswer {
    enum class Status { NoComma, OutOfRange, Ok };
    Status status = Status::NoComma;
    WinLimits limits;
};
// Reads "x,y": the numbers before and after the first ",", exchanged when x > y (y then takes x
// rounded half to even), y capped, a negative x raised to 0 unless y was capped, both rounded
// down. Numbers beyond the 16-bit range are an input error; one too small for a double is 0.
LimitAnswer parseLimits(const QString& answer, int maxn);

// The fixed limits of the makers that do not ask: 0 to maxn / 5, rounded or cut.
WinLimits roundedFifth(int maxn);
WinLimits truncatedFifth(int maxn);

// The whole prompt step of the asking makers, after the status line shows "ﾃﾞｰﾀ作成中": `msg`
// holds the prompt while it is asked; the font of the status line becomes 11 once the answer
// has a ","; `stdata` is built if it has not been. False when the command ends here.
bool askLimits(Form1& form, WinLimits& limits);

} // namespace sorabako
