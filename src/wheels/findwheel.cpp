#include "wheels/findwheel.h"

#include "model/rules.h"
#include "wheels/carried.h"

#include <algorithm>

namespace sorabako {

std::optional<ProvenWheel> provenWheel(const WheelCase& c, std::vector<NumberMask> lines,
                                       bool carried) {
    if (lines.empty())
        return std::nullopt;
    sortLines(lines); // as the player reads them
    WheelVerdict verdict = verifyWheel(c, lines);
    if (!verdict.holds)
        return std::nullopt;
    return ProvenWheel{std::move(lines), std::move(verdict), carried};
}

std::optional<ProvenWheel> provenCarriedWheel(const WheelCase& c) {
    std::optional<std::vector<NumberMask>> carried = carriedWheel(c);
    if (!carried)
        return std::nullopt;
    return provenWheel(c, std::move(*carried), true);
}

int wheelTarget(const WheelBounds& bounds) {
    if (bounds.best && bounds.bestProven)
        return *bounds.best;
    return static_cast<int>(std::min<qint64>(bounds.lower, kFiveSets));
}

} // namespace sorabako
