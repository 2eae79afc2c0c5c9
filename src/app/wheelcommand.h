#pragma once
// 組合せ保証 from the command line: `sorabako --wheel POOL --match M --if T [--seconds S]` prints
// the proven lines, one a line as ｺﾋﾟｰ writes them, and opens no window. Reading the arguments is
// one pure function; the lines come from findWheel, as the window's do (the carried set, searched
// on from for S seconds when --seconds is given; else the search for S seconds), and only a set
// that verifyWheel has proven is printed.

#include "wheels/wheel.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace sorabako {

// The longest search the command line takes.
constexpr double kWheelSecondsMax = 3600;

struct WheelRequest {
    WheelCase wheel;
    double seconds = 10;
    // --seconds given: a carried case is searched on from its set for that long.
    bool searchOn = false;
};

// Whether the arguments ask for a wheel: --wheel (or --wheel=POOL) before any "--".
bool asksForWheel(const QStringList& arguments);

// The request from the arguments after the program's name, each option given once, as
// "--name VALUE" or "--name=VALUE"; or why not, one line starting "sorabako: " in Japanese and
// English (a missing or unknown option, a missing value, a pool or a guarantee that cannot be
// wheeled, seconds that are no number over 0 up to 3600).
struct WheelArguments {
    std::optional<WheelRequest> request;
    QString error;
};
WheelArguments parseWheelArguments(const QStringList& arguments);

// The proven lines in the copy's form ("03 07 13 22 30"), or why none could be given.
struct WheelAnswer {
    QStringList lines;
    QString error;
};
WheelAnswer answerWheel(const WheelRequest& request);

} // namespace sorabako
