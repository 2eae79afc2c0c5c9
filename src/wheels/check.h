#pragma once
// The proof of a wheel's guarantee, by exhaustion: every one of the C(v, t) ways the draw can
// fall in the pool is tried. Two checkers that share no code with each other or with the search
// must both agree before a set is shown: one walks the ways and asks each line (bit masks and
// the bit-count kernel), the other marks the ways each line covers by their rank and then looks
// for a way left unmarked (numbers as sorted lists, no masks).

#include "wheels/wheel.h"

#include <vector>

namespace sorabako {

struct WheelVerdict {
    bool holds = false;
    qint64 ways = 0;          // C(v, t): the ways tried
    qint64 uncovered = 0;     // ways that no line matches m of
    NumberMask firstMiss = 0; // the first such way (its t numbers), when there is one
    QString error;            // a line that is no five numbers of the pool, named
};

// Walks every t-subset of the pool and asks the lines in turn.
WheelVerdict checkByWays(const WheelCase& c, const std::vector<NumberMask>& lines);
// Marks, for each line, every t-subset it covers, then counts those left unmarked.
WheelVerdict checkByMarks(const WheelCase& c, const std::vector<NumberMask>& lines);

// Both checkers, and only a verdict both reach; a disagreement is reported as a failure (and
// names itself), never as a proof.
WheelVerdict verifyWheel(const WheelCase& c, const std::vector<NumberMask>& lines);

// 「保証を確かめました(全 495 通り)」, or what failed.
QString verdictText(const WheelVerdict& v);

} // namespace sorabako
