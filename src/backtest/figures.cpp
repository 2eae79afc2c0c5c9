#include "backtest/figures.h"

#include "purchases/ledger.h"

#include <algorithm>
#include <cmath>

namespace sorabako {

QString decimalText(double value, int significant) {
    return plainFigure(value, significant).remove(u',');
}

int sharedDecimals(const std::vector<double>& values, int significant) {
    int decimals = 0;
    for (const double v : values)
        if (v != 0 && std::isfinite(v))
            decimals = std::max(
                decimals,
                std::clamp(significant - 1 - static_cast<int>(std::floor(std::log10(std::abs(v)))),
                           0, 12));
    return decimals;
}

QString pValueText(double p) {
    constexpr double kSmallest = 0.0001;
    if (!(p >= kSmallest)) // NaN too: no figure below the smallest one shown is meant
        return QStringLiteral("0.0001未満");
    p = std::min(p, 1.0);
    int decimals = 2 - static_cast<int>(std::floor(std::log10(p)));
    // Rounding up to the next power of ten (0.09996 to 0.1000) needs one decimal less.
    if (std::round(p * std::pow(10.0, decimals)) >= 1000.0)
        --decimals;
    return QString::number(p, 'f', std::max(decimals, 0));
}

} // namespace sorabako
