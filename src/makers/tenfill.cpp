#include "makers/tenfill.h"

#include "app/form1.h"
#include "makers/blocks.h"

#include <map>

namespace sorabako {

namespace {

NumberMask lowestNumber(NumberMask mask) {
    return mask & (~mask + 1);
}

bool fits(NumberMask candidate, const std::vector<NumberMask>& rows, const FillRules& rules) {
    for (NumberMask row : rows) {
        if (row == candidate)
            return false;
        if (rules.headRule && lowestNumber(row) == lowestNumber(candidate))
            return false;
        if (popcount(row & candidate) > rules.shareLimit)
            return false;
    }
    return true;
}

class Fill {
public:
    Fill(Form1& form, RowBuilder& builder, const FillRules& rules)
        : form_(form), builder_(builder), rules_(rules) {}

    // The ten rows, or nothing when no fill exists or none was found within the restarts.
    std::optional<std::vector<NumberMask>> run() {
        for (int start = 0; start <= tuning::kRestarts; ++start) {
            std::vector<NumberMask> rows;
            bool deadEnd = false;
            for (int i = 1; i <= 10 && !deadEnd; ++i) {
                const std::optional<NumberMask> row = nextRow(i, rows);
                if (row)
                    rows.push_back(*row);
                else
                    deadEnd = true;
            }
            if (!deadEnd)
                return rows;
            if (hopeless_)
                return std::nullopt;
        }
        return std::nullopt;
    }

private:
    std::optional<NumberMask> nextRow(int row, const std::vector<NumberMask>& rows) {
        const int key = builder_.candidateKey(row);
        // Once a row has needed the exact draw, later fills go straight to it.
        if (!exact_.contains(key)) {
            for (int a = 0; a < tuning::kAttemptsPerRow; ++a) {
                const std::optional<NumberMask> candidate = builder_.attempt(row);
                if (candidate && fits(*candidate, rows, rules_))
                    return candidate;
            }
        }
        const std::vector<WeightedCandidate>& all = candidates(key, row);
        if (all.empty()) {
            hopeless_ = true;  // the builder can give nothing at all for this row
            return std::nullopt;
        }
        double total = 0.0;
        std::vector<const WeightedCandidate*> fitting;
        for (const WeightedCandidate& c : all) {
            if (fits(c.combination, rows, rules_)) {
                fitting.push_back(&c);
                total += c.weight;
            }
        }
        if (fitting.empty() || total <= 0.0)
            return std::nullopt;
        double target = static_cast<double>(form_.platform().random()) * total;
        for (const WeightedCandidate* c : fitting) {
            target -= c->weight;
            if (target < 0.0)
                return c->combination;
        }
        return fitting.back()->combination;
    }

    const std::vector<WeightedCandidate>& candidates(int key, int row) {
        auto it = exact_.find(key);
        if (it == exact_.end())
            it = exact_.emplace(key, builder_.everyCandidate(row)).first;
        return it->second;
    }

    Form1& form_;
    RowBuilder& builder_;
    FillRules rules_;
    std::map<int, std::vector<WeightedCandidate>> exact_;
    bool hopeless_ = false;
};

} // namespace

FillResult tenfill(Form1& form, RowBuilder& builder, const FillRules& rules) {
    Platform& platform = form.platform();
    platform.seedFromClock();
    platform.setBusy(true);
    const std::optional<std::vector<NumberMask>> rows = Fill(form, builder, rules).run();
    if (rows) {
        for (int i = 1; i <= 10; ++i)
            form.MSFlexGrid2.setText(i, 1, combtext((*rows)[static_cast<size_t>(i - 1)]));
        form.MSFlexGrid2.setCol(1);
        form.MSFlexGrid2.sortAscending();
    }
    platform.setBusy(false);
    return rows ? FillResult::Filled : FillResult::Impossible;
}

} // namespace sorabako
