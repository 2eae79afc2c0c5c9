#include "backtest/figures.h"

#include "purchases/ledger.h"

namespace sorabako {

QString decimalText(double value, int significant) {
    return plainFigure(value, significant).remove(u',');
}

QString pValueText(double p) {
    constexpr double kSmallest = 1e-12;
    if (p >= 0.001)
        return QString::number(p, 'f', 3);
    if (p < kSmallest)
        return QStringLiteral("0.000000000001未満");
    return decimalText(p, 2);
}

} // namespace sorabako
