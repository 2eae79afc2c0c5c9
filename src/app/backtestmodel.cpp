/*
 * Builds the state of the 成績の検証 window and formats it. openBacktest reads the history, ledger and
 * prize files from the start folder and the list from the grid, and runs the history tests at
 * once. setup() packs that state into the input for walkForward. BacktestRun runs the walk on a
 * Background thread that shares a progress object with the window: stop() raises its flag and
 * percent() reads its counts. methodRows and historyTestCells build the table rows, which the
 * screen, the copy and the CSV share through plainTables.
 */
#include "app/backtestmodel.h"

#include "backtest/figures.h"
#include "history/historycheck.h"
#include "history/loader.h"
#include "model/form1.h"
#include "model/programfiles.h"
#include "platform/platform.h"
#include "platform/textfile.h"
#include "purchases/ledger.h"
#include "purchases/purchase.h"

#include <algorithm>
#include <cmath>

namespace sorabako {

// Maps the range choice's index to a count of draws. Index 0, and any index not listed, gives 0,
// which setup() reads as every draw.
int rangeDraws(int choice) {
    switch (choice) {
    case 1:
        return 500;
    case 2:
        return 100;
    default:
        return 0;
    }
}

std::optional<std::uint64_t> typedSeed(const QString& text) {
    // NFKC folding turns full-width digits into ASCII ones, so "１２３" becomes "123"; trimming drops
    // only the blanks around the digits.
    const QString digits = text.normalized(QString::NormalizationForm_KC).trimmed();
    // The length check comes before the parse, so at most nine digits reach toULongLong and the
    // value cannot overflow.
    if (digits.isEmpty() || digits.size() > 9)
        return std::nullopt;
    // Any character that is not a digit refuses the seed, so "12 3", "+5" and "-1" all give
    // nothing.
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const std::uint64_t seed = digits.toULongLong();
    // Only zero can fail here after the length check, for example "000"; the upper bound matches
    // the nine-digit limit.
    if (seed < 1 || seed > kMaxSeed)
        return std::nullopt;
    return seed;
}

// The allowed range is always stated; the typed text is quoted after it only when it is not blank.
QString seedRefusal(const QString& text) {
    const QString range = QStringLiteral("種には1～%1の整数を入力して下さい。")
                              .arg(yen(static_cast<qint64>(kMaxSeed)));
    const QString typed = text.trimmed();
    return typed.isEmpty() ? range : range + QStringLiteral("「%1」は使えません。").arg(typed);
}

QStringList methodScreenColumns() {
    QStringList columns = kMethodColumns;
    // Overwrites the last three headers by position, so it relies on kMethodColumns ending with
    // the p値, 補正後p値 and 等級 columns.
    columns[columns.size() - 3] = QStringLiteral("p値(等級の)");
    columns[columns.size() - 2] = QStringLiteral("補正後p値(等級の)");
    columns[columns.size() - 1] = QStringLiteral("等級(最も外れた数)");
    return columns;
}

QStringList methodColumnTips() {
    QStringList tips;
    // One empty tip for each column before the last three, so the tips list lines up with the
    // headers one to one.
    for (qsizetype c = 0; c < kMethodColumns.size() - 3; ++c)
        tips.append(QString());
    const QString which = QStringLiteral(
        "いずれかの当選口数と1等～4等の口数のうち、でたらめに選んだ場合から最も外れているもの"
        "(補正後p値が最も小さいもの)");
    tips.append(QStringLiteral("%1のp値です。").arg(which));
    tips.append(QStringLiteral("%1の補正後p値です(すべての方法と等級をまとめて補正)。").arg(which));
    tips.append(QStringLiteral("p値と補正後p値がどの口数のものか: %1。").arg(which));
    return tips;
}

WalkForwardSetup BacktestModel::setup() const {
    WalkForwardSetup s;
    const int draws = rangeDraws(range);
    s.lastDraw = lastDraw;
    // With lastDraw 1400 and the 500 choice, firstDraw is 1400 - 500 + 1 = 901. With lastDraw 300
    // it would be -199, so it is clamped to 1. The "all" choice starts at 1.
    s.firstDraw = draws > 0 ? std::max(1, lastDraw - draws + 1) : 1;
    s.seed = seed;
    for (const OddsLine& l : list.lines)
        s.list.push_back(l.numbers);
    s.price = price;
    s.amounts = amounts;
    s.imported = imported;
    return s;
}

QStringList BacktestModel::notes() const {
    QStringList out{leftOutText()};
    const QString leastPopular = methodName(Method::LeastPopular);
    if (imported.empty())
        out.append(QStringLiteral("%1 は、当せん金の記録がないため対象外です(当選番号の取り込みで"
                                  "当せん金も取り込めます)。")
                       .arg(leastPopular));
    else
        out.append(QStringLiteral("%1 は、%2回ごとに、その前の回までの当せん金の記録だけから人気を"
                                  "推定し直して作っています。")
                       .arg(leastPopular)
                       .arg(kPopularityRefitDraws));
    if (list.lines.empty())
        out.append(QStringLiteral("組合せデータに正しい組合せの行がないため、%1は確かめません。")
                       .arg(kListMethod));
    for (const OddsLeftOut& l : list.leftOut)
        out.append(
            QStringLiteral("組合せデータの %1 行は除きました(%2)。").arg(l.row).arg(l.reason));
    if (!unreadable.empty())
        out.append(QStringLiteral("当選番号として読めない行があります(当選番号の点検 Ctrl+E で"
                                  "確かめて下さい): %1。")
                       .arg(unreadDrawItems(table, unreadable).join(QStringLiteral("、"))));
    if (walk && !walk->unread.empty())
        out.append(
            QStringLiteral("成績は、範囲(%1)のうち当選番号の読めない%2を除いて確かめ"
                           "ました。")
                .arg(drawRangeText(walk->firstDraw, walk->lastDraw), drawsText(walk->unread)));
    // A single note covers every method that counted any reference prize. Its wording depends on
    // whether prize amounts were imported.
    bool reference = false;
    if (walk)
        for (const MethodResult& r : walk->methods)
            reference = reference || r.referencePrizes;
    if (reference)
        out.append(imported.empty()
                       ? QStringLiteral(
                             "当選金は、収支で賞金を入力していない回を目安の金額で数えています。")
                       : QStringLiteral("当選金は、収支で賞金を入力しておらず、当せん金も取り込んで"
                                        "いない回を目安の金額で数えています。"));
    return out;
}

QString BacktestModel::historyClosing() const {
    QStringList out;
    // When the file could not be read, this sentence replaces the whole closing, including the
    // conclusion.
    if (!error.isEmpty()) {
        out.append(QStringLiteral("当選番号ﾌｧｲﾙを読めないため、検定できません。"));
        return out.join(u'\n');
    }
    if (!history.unread.empty()) {
        out.append(QStringLiteral("検定は、全回のうち本数字の読めない%1を除いて行いました。")
                       .arg(drawsText(history.unread)));
        // The walk needs the bonus too: a line whose five can be read but not its bonus is
        // used here and left out there.
        if (unreadable.size() > history.unread.size())
            out.append(QStringLiteral("ボーナス数字だけが読めない回は、検定には使い、"
                                      "成績からは除いています。"));
    }
    out.append(history.conclusion);
    return out.join(u'\n');
}

QString BacktestModel::walkCaption() const {
    const WalkForwardSetup s = setup();
    if (s.lastDraw < s.firstDraw)
        return QStringLiteral("当選番号がありません");
    return QStringLiteral("第%1回～第%2回 (%3回)・種 %4")
        .arg(s.firstDraw)
        .arg(s.lastDraw)
        .arg(s.lastDraw - s.firstDraw + 1)
        .arg(seed);
}

BacktestModel openBacktest(Form1& form) {
    BacktestModel model;
    model.startdir = form.startdir;
    QString error;
    // On a read failure the table stays default-constructed and only the error is kept. The steps
    // below still run, so the tests and the list are filled either way.
    if (std::optional<DrawTable> table = loadHistoryTable(form.startdir, &error)) {
        model.table = std::move(*table);
    } else {
        model.error = error;
    }
    // Blank lines at the end are no draws.
    int last = model.table.rowCount() - 1;
    // Row indices are draw numbers. For example, 1403 rows whose last two are blank give last =
    // 1400. Row 0 is never checked as a draw.
    while (last > 0 && model.table.record(last).trimmed().isEmpty())
        --last;
    // An empty table gives rowCount() - 1 = -1; clamping it to 0 leaves no draws for the tests and
    // the walk.
    model.lastDraw = std::max(last, 0);
    model.history = historyTests(model.table, model.lastDraw);
    for (int d = 1; d <= model.lastDraw; ++d)
        if (!model.table.row(d).wellFormed)
            model.unreadable.push_back(d);
    // With no readable file, each test's observed cell says so instead of showing a figure.
    if (!model.error.isEmpty())
        for (HistoryTest& t : model.history.tests)
            t.observed = QStringLiteral("当選番号ﾌｧｲﾙを読めません");

    QStringList texts;
    // The list is read from rows 1 to 10 of column 1 of the grid. oddsRows decides which of these
    // rows are usable lines.
    for (int r = 1; r <= 10; ++r)
        texts.append(form.MSFlexGrid2.text(r, 1));
    model.list = oddsRows(texts);
    const Ledger ledger = readLedger(ledgerPath(form.startdir));
    // An unreadable ledger keeps the default line price and leaves the amounts empty.
    if (ledger.ok) {
        model.price = ledger.lastPrice();
        model.amounts = ledger.amounts;
    }
    if (const PrizeFile prizes = readPrizeFile(prizeFilePath(form.startdir)); prizes.ok)
        model.imported = prizes.draws;
    // The random value is scaled onto the seed range. For example, 0.5 gives 1 +
    // floor(499999999.5) = 500000000.
    model.seed = 1 + static_cast<std::uint64_t>(
                         std::floor(static_cast<double>(form.platform().random()) * kMaxSeed));
    return model;
}

size_t mostDepartingKind(const MethodResult& r) {
    // The comparisons are strict, so on a full tie in both adjusted and raw p the earlier kind,
    // kAnyPrize, is kept.
    size_t most = kAnyPrize;
    for (size_t k = 1; k < kWinKinds; ++k)
        if (r.adjusted[k] < r.adjusted[most] ||
            (r.adjusted[k] == r.adjusted[most] && r.p[k] < r.p[most]))
            most = k;
    return most;
}

QString winKindName(size_t kind) {
    return kind == kAnyPrize ? QStringLiteral("いずれか") : QStringLiteral("%1等").arg(kind);
}

std::vector<QStringList> methodRows(const std::vector<MethodResult>& results, FigureStyle style) {
    std::array<int, kWinKinds> decimals{};
    // Each 期待 column gets one decimal count, worked out across all methods, so the figures in that
    // column line up. Index 0 is skipped because the loop starts at 1.
    for (size_t t = 1; t < kWinKinds; ++t) {
        std::vector<double> column;
        for (const MethodResult& r : results)
            column.push_back(r.expected[t]);
        decimals[t] = sharedDecimals(column);
    }
    const auto amount = [style](qint64 yenAmount) {
        return style == FigureStyle::Screen ? yen(yenAmount) : QString::number(yenAmount);
    };
    std::vector<QStringList> rows;
    for (const MethodResult& r : results) {
        QStringList c{r.name, QString::number(r.draws), QString::number(r.lines)};
        for (size_t t = 1; t < kWinKinds; ++t)
            c.append(QString::number(r.wins[t]));
        for (size_t t = 1; t < kWinKinds; ++t)
            c.append(r.expected[t] == 0 ? QStringLiteral("0")
                                        : QString::number(r.expected[t], 'f', decimals[t]));
        c.append(amount(r.prize));
        c.append(amount(r.cost));
        // A method that walked no draws has no p values to show, so its last three cells are left
        // blank.
        if (r.draws > 0) {
            const size_t k = mostDepartingKind(r);
            c << pValueText(r.p[k]) << pValueText(r.adjusted[k]) << winKindName(k);
        } else {
            c << QString() << QString() << QString();
        }
        rows.push_back(c);
    }
    return rows;
}

QStringList historyTestCells(const HistoryTest& t) {
    // An untested row still has seven cells: the four numeric cells are blank, so it lines up
    // under kHistoryTestColumns.
    if (!t.tested)
        return {t.name, t.observed, t.expected, QString(), QString(), QString(), QString()};
    return {t.name,
            t.observed,
            t.expected,
            QString::number(t.statistic, 'f', 2),
            QString::number(t.df),
            pValueText(t.p),
            pValueText(t.adjusted)};
}

namespace {

QStringList plainTables(const BacktestModel& model, QChar separator) {
    QStringList out{kMethodColumns.join(separator)};
    // The makers' header is always written, but its rows appear only once a walk has run to its
    // end.
    if (model.walk)
        for (const QStringList& row : methodRows(model.walk->methods, FigureStyle::Plain))
            out.append(row.join(separator));
    out.append(QString());
    out.append(kHistoryTestColumns.join(separator));
    for (const HistoryTest& t : model.history.tests)
        out.append(historyTestCells(t).join(separator));
    return out;
}

} // namespace

QString backtestCopyText(const BacktestModel& model) {
    // The joined lines end with a newline, so the copied text ends on a complete line.
    return plainTables(model, u'\t').join(u'\n') + u'\n';
}

QStringList backtestCsvLines(const BacktestModel& model) {
    return plainTables(model, u',');
}

void saveBacktestCsv(Platform& platform, const BacktestModel& model, const QString& datadir) {
    saveCsvLines(platform, QStringLiteral("成績の検証の保存"), backtestCsvLines(model),
                 model.startdir, datadir);
}

BacktestRun::BacktestRun(const BacktestModel& model)
    : progress_(std::make_shared<WalkForwardProgress>()),
      work_([progress = progress_, table = model.table, setup = model.setup()] {
          return walkForward(table, setup, *progress);
      }) {}

BacktestRun::~BacktestRun() {
    // The stop flag is raised before the members are destroyed, so an unfinished walk is told to
    // end while Background detaches its thread.
    stop();
}

int BacktestRun::percent() const {
    const int total = progress_->total;
    // Integer percent. For example, 37 done of 120 gives 3700 / 120 = 30. A total of 0 before the
    // walk has counted its work gives 0, and the result is capped at 100.
    return total > 0 ? std::min(100, progress_->done * 100 / total) : 0;
}

} // namespace sorabako
