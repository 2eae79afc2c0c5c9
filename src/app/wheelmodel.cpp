/*
 * Keeps the wheel window's state in a plain WheelModel and derives every text and table the window
 * shows. The pool is a bit mask, bit n for number n, mirrored by the typed text and the sheet's
 * emphasis. Each edit path (sheet click, typing, setWheelPool) updates the other two, and
 * showSheet repaints the sheet from the mask. wheelCaseChanged clears the shown set, wheelFound
 * admits only proven, smaller sets, and wheelSearchEnded picks Done or Stopped from the bounds.
 * The rest format odds, cost and bounds, and send lines to the clipboard, CSV or purchase list.
 */
#include "app/wheelmodel.h"

#include "makers/blocks.h"
#include "model/fields.h"
#include "model/form1.h"
#include "model/programfiles.h"
#include "model/sheetlayout.h"
#include "platform/platform.h"
#include "platform/textfile.h"
#include "purchases/ledger.h"
#include "purchases/odds.h"
#include "purchases/purchase.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace sorabako {

namespace {

// Bit n stands for number n, so bit 0 holds no number; setWheelPool clears it.
NumberMask bit(int n) {
    return NumberMask(1) << n;
}

// The sheet as the pool stands: every number in its place, the pool's numbers marked.
void showSheet(WheelModel& model) {
    GridModel& sheet = model.sheet;
    for (int c = 0; c < kSheetCols; ++c) {
        sheet.setColWidth(c, kSheetColumnWidth);
        sheet.setColAlignment(c, CellAlign::Center);
        for (int r = 0; r < kSheetRows; ++r) {
            const int n = sheetNumber(r, c);
            const QString text = n > 0 ? numberField(n) : kNoNumber;
            // Cells are written only when they differ, so a repaint after one toggle changes just
            // one cell's emphasis.
            if (sheet.text(r, c) != text)
                sheet.setText(r, c, text);
            // A place whose sheetNumber is 0 shows kNoNumber and is never emphasized.
            const bool inPool = n > 0 && (model.wheel.pool & bit(n)) != 0;
            if (sheet.emphasized(r, c) != inPool)
                sheet.setEmphasized(r, c, inPool);
        }
    }
}

QString tierName(int tier) {
    // Tiers 1..kTiers get their own name; tier kTiers+1 is the any-prize row.
    return tier <= kTiers ? QStringLiteral("%1等").arg(tier) : QStringLiteral("いずれか");
}

QString outcomesText(qint64 count) {
    return QStringLiteral("%1 / %2").arg(yen(count), yen(kOutcomes));
}

QString secondsText(double seconds) {
    // Whole seconds, rounded down and never negative: 2.9 gives "2" and -0.1 gives "0".
    return QString::number(static_cast<qint64>(std::floor(std::max(0.0, seconds))));
}

} // namespace

int wheelLinePrice(const QString& startdir) {
    const Ledger ledger = readLedger(ledgerPath(startdir));
    // An unreadable ledger falls back to kDefaultLinePrice.
    return ledger.ok ? ledger.lastPrice() : kDefaultLinePrice;
}

WheelModel openWheel(const QString& startdir) {
    WheelModel model;
    model.price = wheelLinePrice(startdir);
    showSheet(model);
    return model;
}

bool wheelSheetClick(WheelModel& model, int row, int col) {
    const int n = sheetNumber(row, col);
    if (n == 0)
        return false;
    // XOR toggles: a pooled number leaves, and a second click brings it back. The text is then
    // rewritten from the mask, which drops any typed error.
    model.wheel.pool ^= bit(n);
    model.typed = poolText(model.wheel.pool);
    model.typedError.clear();
    showSheet(model);
    return true;
}

bool wheelPoolTyped(WheelModel& model, const QString& text) {
    model.typed = text;
    const PoolText read = parsePool(text);
    // A text that does not read keeps the old pool and sheet, so the case itself has not changed
    // and the result is false.
    if (!read.error.isEmpty()) {
        model.typedError = read.error;
        return false;
    }
    const bool hadError = !model.typedError.isEmpty();
    model.typedError.clear();
    // A text that reads to the same pool reports a change only when it clears an earlier error,
    // since that error had made wheelProblem report no case.
    if (read.pool == model.wheel.pool)
        return hadError; // the case is whole again
    model.wheel.pool = read.pool;
    showSheet(model);
    return true;
}

void setWheelPool(WheelModel& model, NumberMask pool) {
    model.wheel.pool = pool & ~NumberMask(1); // bits 1..31 only
    model.typed = poolText(model.wheel.pool);
    model.typedError.clear();
    showSheet(model);
}

void setWheelMatch(WheelModel& model, int match) {
    model.wheel.match = std::clamp(match, 2, 5);
    // Raising match pushes ifDrawn up: match 4 with 3 if 3 gives 4 if 4. Lowering match leaves
    // ifDrawn alone.
    model.wheel.ifDrawn = std::max(model.wheel.ifDrawn, model.wheel.match);
}

void setWheelIfDrawn(WheelModel& model, int ifDrawn) {
    model.wheel.ifDrawn = std::clamp(ifDrawn, 2, 5);
    // Lowering ifDrawn drags match down: 4 if 5 set to 3 gives 3 if 3.
    model.wheel.match = std::min(model.wheel.match, model.wheel.ifDrawn);
}

void wheelCaseChanged(WheelModel& model) {
    model.shown = {};
    model.odds.reset();
    model.searchLines = 0;
    model.searchSeconds = 0;
    model.searchRuns = 0;
    // Searching only when wheelProblem finds nothing wrong, else NoCase.
    model.phase = wheelProblem(model).isEmpty() ? WheelPhase::Searching : WheelPhase::NoCase;
}

bool wheelFound(WheelModel& model, ProvenWheel found) {
    // Unproven or empty sets never reach the screen. A later set must be strictly smaller, so of
    // equal sizes the first is kept, and the odds of the old set are dropped.
    if (!found.verdict.holds || found.lines.empty())
        return false;
    if (!model.shown.lines.empty() && found.lines.size() >= model.shown.lines.size())
        return false;
    model.shown = std::move(found);
    model.odds.reset();
    return true;
}

WheelBounds wheelModelBounds(const WheelModel& model) {
    return wheelBounds(model.wheel.poolSize(), model.wheel.match, model.wheel.ifDrawn);
}

void wheelSearchEnded(WheelModel& model) {
    // Done needs a shown set whose size is a proven minimum for this case's bounds; with no set
    // shown the search ends Stopped.
    const bool minimal =
        !model.shown.lines.empty() &&
        wheelProvenMinimal(wheelModelBounds(model), static_cast<int>(model.shown.lines.size()));
    model.phase = minimal ? WheelPhase::Done : WheelPhase::Stopped;
}

QString wheelProblem(const WheelModel& model) {
    // Checked in order: the typed text's error, then an empty pool, then the case itself.
    if (!model.typedError.isEmpty())
        return model.typedError;
    if (model.wheel.pool == 0)
        return QStringLiteral("プールの数字を選ぶか、入力して下さい(6個以上)");
    return wheelCaseError(model.wheel);
}

QString wheelGuarantee(const WheelModel& model) {
    return guaranteeText(model.wheel);
}

QString wheelProgressText(int lines, double seconds) {
    return QStringLiteral("%1 行 (%2 秒)").arg(yen(lines), secondsText(seconds));
}

QString wheelStatusText(const WheelModel& model) {
    switch (model.phase) {
    case WheelPhase::NoCase:
        return {};
    case WheelPhase::Searching:
        // Until the search reports a size, only the seconds are shown.
        if (model.searchLines == 0)
            return QStringLiteral("探しています… (%1 秒)").arg(secondsText(model.searchSeconds));
        return QStringLiteral("探しています… ") +
               wheelProgressText(model.searchLines, model.searchSeconds);
    case WheelPhase::Stopped:
        if (model.shown.carried)
            return QStringLiteral("用意してある組合せです。「もっと探す」で、より少ない組合せを"
                                  "探します");
        if (model.shown.lines.empty())
            return QStringLiteral("まだ見つかっていません。「もっと探す」で続けます");
        return QStringLiteral("探すのを止めました: ") +
               wheelProgressText(static_cast<int>(model.shown.lines.size()), model.searchSeconds) +
               QStringLiteral("。「もっと探す」で続けます");
    case WheelPhase::Done:
        if (model.shown.carried)
            return QStringLiteral("用意してある組合せです");
        return QStringLiteral("これ以上少なくはできません: ") +
               wheelProgressText(static_cast<int>(model.shown.lines.size()), model.searchSeconds);
    }
    // Reached only when phase holds a value outside the four named ones.
    return {};
}

QString wheelCostText(int lines, int price) {
    // The product is taken in qint64, so a large set times the price cannot overflow int.
    return QStringLiteral("%1 口 × %2円 = %3円")
        .arg(yen(lines), yen(price), yen(static_cast<qint64>(lines) * price));
}

bool wheelProvenMinimal(const WheelBounds& bounds, int size) {
    // A size equal to the lower bound is minimal even without a published best. For example, lower
    // 7 and size 7 give true, while size 8 with a best of 8 counts only if that best is marked
    // proven.
    return (bounds.best && bounds.bestProven && size == *bounds.best) || size == bounds.lower;
}

QStringList wheelBoundsLines(const WheelBounds& bounds, int size) {
    QStringList out;
    out.append(
        QStringLiteral("どの組合せも %1 口以上 (%2)").arg(yen(bounds.lower), bounds.lowerName));
    if (bounds.best) {
        // The source follows a comma only when it is named; an unproven best with no source falls
        // back to a generic literature label.
        const QString source =
            bounds.bestSource.isEmpty() ? QString() : QStringLiteral(", ") + bounds.bestSource;
        out.append(bounds.bestProven
                       ? QStringLiteral("最小は %1 口 (証明済み%2)").arg(yen(*bounds.best), source)
                       : QStringLiteral("知られている最少 %1 口 (%2)")
                             .arg(yen(*bounds.best), bounds.bestSource.isEmpty()
                                                         ? QStringLiteral("文献")
                                                         : bounds.bestSource));
    }
    if (wheelProvenMinimal(bounds, size))
        out.append(QStringLiteral("最小(証明済み)"));
    return out;
}

namespace {

// Of so many outcomes, the share as a percentage with three significant digits; only a certain
// one reads 100%.
QString shareText(qint64 count, qint64 of) {
    // With no outcomes to share, the cell shows "-".
    if (of <= 0)
        return QStringLiteral("-");
    if (count >= of)
        return QStringLiteral("100%");
    const QString figure =
        plainFigure(100.0 * static_cast<double>(count) / static_cast<double>(of), 3);
    // Three significant digits can round 99.96% to "100", so that case reads ">99.9" and only
    // count ≥ of reads 100%.
    return (figure == QStringLiteral("100") ? QStringLiteral(">99.9") : figure) + u'%';
}

// The tables with their headings; with no odds yet, the same rows with their figures blank.
WheelOddsView oddsView(const Odds* odds) {
    WheelOddsView view;
    view.tierColumns = {QStringLiteral("等級"), QStringLiteral("当選する組合せ"),
                        QStringLiteral("確率")};
    for (int t = 1; t <= kTiers + 1; ++t) {
        if (!odds) {
            view.tiers.push_back({tierName(t), QString(), QString()});
            continue;
        }
        // Tier rows read outcomes[t]; the extra row reads anyPrize.
        const qint64 count = t <= kTiers ? odds->outcomes[static_cast<size_t>(t)] : odds->anyPrize;
        view.tiers.push_back({tierName(t), outcomesText(count), oddsChanceText(count)});
    }
    view.poolColumns = {QStringLiteral("プールに"), QStringLiteral("その確率")};
    for (int t = 1; t <= kTiers + 1; ++t)
        view.poolColumns.append(tierName(t));
    // One row for each count of drawn numbers in the pool, from 0 to kNumbersDrawn.
    for (int h = 0; h <= kNumbersDrawn; ++h) {
        QStringList row{QStringLiteral("%1個").arg(h)};
        if (!odds) {
            // Pending rows are padded with blanks to the full column count, so the table keeps its
            // shape.
            view.poolHits.push_back(row + QStringList(view.poolColumns.size() - 1, QString()));
            continue;
        }
        const PoolHits& hits = odds->byPoolHits[static_cast<size_t>(h)];
        // This scaled count is the row's chance and the denominator of each tier's share in the
        // row.
        const qint64 outcomes = hits.sets * (kHighestNumber - kNumbersDrawn);
        row.append(oddsChanceText(outcomes));
        for (int t = 1; t <= kTiers + 1; ++t)
            row.append(shareText(
                t <= kTiers ? hits.outcomes[static_cast<size_t>(t)] : hits.anyPrize, outcomes));
        view.poolHits.push_back(row);
    }
    if (!odds) {
        view.expected = QStringLiteral("当選確率を計算しています…");
        return view;
    }
    // The return rate has one decimal; with nothing paid it reads "0" instead of dividing by zero.
    view.expected = QStringLiteral("期待される当選金 %1円 (目安の金額で)、購入額 %2円、還元率 %3%")
                        .arg(yen(std::llround(odds->expectedReturn)), yen(odds->paid),
                             odds->paid > 0 ? QString::number(100.0 * odds->expectedReturn /
                                                                  static_cast<double>(odds->paid),
                                                              'f', 1)
                                            : QStringLiteral("0"));
    return view;
}

} // namespace

WheelOddsView wheelOddsPending() {
    return oddsView(nullptr);
}

WheelOddsView wheelOdds(const std::vector<NumberMask>& lines, int price, NumberMask pool) {
    std::vector<OddsLine> asLines;
    asLines.reserve(lines.size());
    // Each line goes to computeOdds with a blank character as its label.
    for (const NumberMask line : lines)
        asLines.push_back({QChar(u' '), line});
    const Odds odds = computeOdds(asLines, price, pool);
    return oddsView(&odds);
}

QString wheelCopyText(const std::vector<NumberMask>& lines) {
    QString out;
    for (const NumberMask line : lines)
        out += wheelLineText(line) + u'\n';
    return out;
}

QStringList wheelCsvLines(const std::vector<NumberMask>& lines) {
    QStringList out;
    for (const NumberMask line : lines)
        out.append(wheelLineText(line).replace(u' ', u','));
    return out;
}

void saveWheelCsv(Platform& platform, const std::vector<NumberMask>& lines, const QString& startdir,
                  const QString& datadir) {
    saveCsvLines(platform, QStringLiteral("組合せ保証の保存"), wheelCsvLines(lines), startdir,
                 datadir);
}

QString wheelToListPrompt(int lines) {
    // Over kPurchaseRows lines, only the first ten go in, and the prompt says so.
    if (lines > kPurchaseRows)
        return QStringLiteral("この組合せは %1 行です。最初の10行を組合せデータの A～J に"
                              "入れます(今の A～J は消えます)。よろしいですか？")
            .arg(yen(lines));
    // Names the last row filled: 3 lines give 'C', and rest then names D onward as emptied;
    // exactly ten lines leave no rest.
    const QChar last(u'A' + lines - 1);
    const QString rest = lines < kPurchaseRows
                             ? QStringLiteral("、%1～J は空にします").arg(QChar(last.unicode() + 1))
                             : QString();
    return QStringLiteral("この組合せは %1 行です。組合せデータの A～%2 に入れます(今の A～J "
                          "は消えます%3)。よろしいですか？")
        .arg(lines)
        .arg(last)
        .arg(rest);
}

void putWheelInList(Form1& form, const std::vector<NumberMask>& lines) {
    for (int r = 1; r <= kPurchaseRows; ++r) {
        const auto i = static_cast<size_t>(r - 1);
        // Rows beyond the set's size are emptied, so nothing from the old list remains.
        form.MSFlexGrid2.setText(r, 1, i < lines.size() ? combtext(lines[i]) : QString());
    }
    // The list's cursor goes back to its first row.
    form.MSFlexGrid2.setRow(1);
    form.MSFlexGrid2.setCol(1);
}

NumberMask listPoolNumbers(const Form1& form) {
    NumberMask pool = 0;
    for (int r = 1; r <= kPurchaseRows; ++r)
        if (const std::optional<NumberMask> numbers = listRowNumbers(form.MSFlexGrid2.text(r, 1)))
            pool |= *numbers;
    return pool;
}

} // namespace sorabako
