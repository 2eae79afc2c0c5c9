#include "makers/tenfill.h"

#include "makers/blocks.h"
#include "model/form1.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace sorabako {

namespace {

using Rows = std::vector<NumberMask>;
using Candidates = std::vector<const WeightedCandidate*>;

NumberMask lowestNumber(NumberMask mask) {
    return mask & (~mask + 1);
}

bool fitsRow(NumberMask candidate, NumberMask row, const FillRules& rules) {
    if (row == candidate)
        return false;
    if (rules.headRule && lowestNumber(row) == lowestNumber(candidate))
        return false;
    return popcount(row & candidate) <= rules.shareLimit;
}

bool fits(NumberMask candidate, const Rows& rows, const FillRules& rules) {
    for (NumberMask row : rows)
        if (!fitsRow(candidate, row, rules))
            return false;
    return true;
}

class Fill {
public:
    Fill(Form1& form, RowBuilder& builder, const FillRules& rules)
        : form_(form), builder_(builder), rules_(rules) {}

    // The ten rows, or nothing when no fill exists or none was found within the bounds.
    std::optional<Rows> run() {
        std::optional<Rows> found;
        bool searched = false;
        for (int start = 0; start <= tuning::kRestarts; ++start) {
            std::optional<Rows> rows = fillOnce();
            if (rows)
                return rows;
            if (hopeless_)
                return std::nullopt;
            // Dead ends keep coming: find out whether any list exists at all. Starting again
            // still gives the builders' own distribution, so the list found waits until every
            // start has failed.
            if (!searched && start + 1 >= tuning::kRestartsBeforeSearch) {
                searched = true;
                found = search();
                if (!found && steps_ <= tuning::kSearchSteps)
                    return std::nullopt; // proven: no ten rows fit together
            }
        }
        return found;
    }

private:
    // What a builder key has left in this fill: its candidates that fit the rows accepted so
    // far, narrowed as rows are added, so the later rows of a fill scan ever shorter lists.
    struct Pool {
        Candidates fitting;
        size_t rowsApplied = 0;
    };

    std::optional<Rows> fillOnce() {
        pools_.clear();
        Rows rows;
        for (int i = 1; i <= 10; ++i) {
            const std::optional<NumberMask> row = nextRow(i, rows);
            if (!row)
                return std::nullopt;
            rows.push_back(*row);
        }
        return rows;
    }

    std::optional<NumberMask> nextRow(int row, const Rows& rows) {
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
            hopeless_ = true; // the builder can give nothing at all for this row
            return std::nullopt;
        }
        auto [it, fresh] = pools_.try_emplace(key);
        Pool& pool = it->second;
        if (fresh)
            for (const WeightedCandidate& c : all)
                pool.fitting.push_back(&c);
        for (; pool.rowsApplied < rows.size(); ++pool.rowsApplied) {
            const NumberMask accepted = rows[pool.rowsApplied];
            std::erase_if(pool.fitting, [&](const WeightedCandidate* c) {
                return !fitsRow(c->combination, accepted, rules_);
            });
        }
        double total = 0.0;
        for (const WeightedCandidate* c : pool.fitting)
            total += c->weight;
        if (pool.fitting.empty() || total <= 0.0)
            return std::nullopt;
        double target = static_cast<double>(form_.platform().random()) * total;
        for (const WeightedCandidate* c : pool.fitting) {
            target -= c->weight;
            if (target < 0.0)
                return c->combination;
        }
        return pool.fitting.back()->combination;
    }

    const std::vector<WeightedCandidate>& candidates(int key, int row) {
        auto it = exact_.find(key);
        if (it == exact_.end())
            it = exact_.emplace(key, builder_.everyCandidate(row)).first;
        return it->second;
    }

    // The candidates of a key in a random order in which each comes early in proportion to its
    // weight (exponential clocks), so the search tries likely rows first.
    const Candidates& weightedOrder(int key, int row) {
        auto it = orders_.find(key);
        if (it != orders_.end())
            return it->second;
        std::vector<std::pair<double, const WeightedCandidate*>> clocks;
        for (const WeightedCandidate& c : candidates(key, row)) {
            const double u = 1.0 - static_cast<double>(form_.platform().random());
            clocks.emplace_back(-std::log(u) / c.weight, &c);
        }
        std::sort(clocks.begin(), clocks.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        Candidates order;
        order.reserve(clocks.size());
        for (const auto& clock : clocks)
            order.push_back(clock.second);
        return orders_.emplace(key, std::move(order)).first->second;
    }

    bool spend(long long steps) {
        steps_ += steps;
        return steps_ <= tuning::kSearchSteps;
    }

    // Every restart ended in a dead end: look for ten rows that fit together by a complete
    // search, so a list that exists is found however rare it is.
    std::optional<Rows> search() {
        std::vector<Candidates> domains;
        bool alike = true;
        for (int i = 1; i <= 10; ++i) {
            const int key = builder_.candidateKey(i);
            alike = alike && key == builder_.candidateKey(1);
            domains.push_back(weightedOrder(key, i));
        }
        Rows rows;
        const bool found = alike ? searchAlike(domains.front(), rows) : searchApart(domains, rows);
        if (!found)
            return std::nullopt;
        return rows;
    }

    // Rows that all draw from one list: any fitting set of ten can be taken in list order, so
    // each row comes from the candidates after the one before it.
    bool searchAlike(const Candidates& domain, Rows& rows) {
        const size_t need = 10 - rows.size();
        if (need == 0)
            return true;
        // suffix[j]: the smallest numbers that domain[j..] still offers (with the head rule,
        // the rows still to come need that many different ones).
        std::vector<NumberMask> suffix(domain.size() + 1, 0);
        for (size_t j = domain.size(); j-- > 0;)
            suffix[j] = suffix[j + 1] | lowestNumber(domain[j]->combination);
        for (size_t j = 0; j < domain.size(); ++j) {
            const size_t left = domain.size() - j;
            if (left < need || (rules_.headRule && static_cast<size_t>(popcount(suffix[j])) < need))
                return false;
            const NumberMask chosen = domain[j]->combination;
            if (!spend(static_cast<long long>(left)))
                return false;
            Candidates next;
            for (size_t k = j + 1; k < domain.size(); ++k)
                if (fitsRow(domain[k]->combination, chosen, rules_))
                    next.push_back(domain[k]);
            rows.push_back(chosen);
            if (searchAlike(next, rows))
                return true;
            rows.pop_back();
            if (steps_ > tuning::kSearchSteps)
                return false;
        }
        return false;
    }

    // Rows with lists of their own: fill first the row with the fewest candidates left, and
    // drop a choice as soon as it leaves another row with none.
    bool searchApart(const std::vector<Candidates>& domains, Rows& rows) {
        if (domains.empty())
            return true;
        size_t row = 0;
        for (size_t i = 1; i < domains.size(); ++i)
            if (domains[i].size() < domains[row].size())
                row = i;
        for (const WeightedCandidate* c : domains[row]) {
            std::vector<Candidates> next;
            bool deadEnd = false;
            for (size_t i = 0; i < domains.size() && !deadEnd; ++i) {
                if (i == row)
                    continue;
                if (!spend(static_cast<long long>(domains[i].size())))
                    return false;
                Candidates& narrowed = next.emplace_back();
                for (const WeightedCandidate* other : domains[i])
                    if (fitsRow(other->combination, c->combination, rules_))
                        narrowed.push_back(other);
                deadEnd = narrowed.empty();
            }
            if (deadEnd)
                continue;
            rows.push_back(c->combination);
            if (searchApart(next, rows))
                return true;
            rows.pop_back();
            if (steps_ > tuning::kSearchSteps)
                return false;
        }
        return false;
    }

    Form1& form_;
    RowBuilder& builder_;
    FillRules rules_;
    std::map<int, std::vector<WeightedCandidate>> exact_;
    std::map<int, Pool> pools_;
    std::map<int, Candidates> orders_;
    long long steps_ = 0;
    bool hopeless_ = false;
};

} // namespace

FillResult tenfill(Form1& form, RowBuilder& builder, const FillRules& rules) {
    Platform& platform = form.platform();
    platform.seedFromClock();
    platform.setBusy(true);
    const std::optional<Rows> rows = Fill(form, builder, rules).run();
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
