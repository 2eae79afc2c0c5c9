#pragma once
// The two questions of 収支: one draw's actual prize amounts (賞金の入力), and which purchase to
// delete when several cover the chosen draw (購入の削除).

#include "purchases/balance.h"

#include <optional>
#include <vector>

class QWidget;

namespace sorabako {

// One draw's actual amounts for one winning line of each tier, starting from those in use;
// nothing when cancelled.
std::optional<PrizeAmounts> askAmounts(QWidget* parent, int draw, const PrizeAmounts& now);

// Which of the purchases covering `draw` to delete: the index of the one chosen, or nothing.
std::optional<size_t> askWhichPurchase(QWidget* parent, int draw,
                                       const std::vector<PurchaseSummary>& purchases);

} // namespace sorabako
