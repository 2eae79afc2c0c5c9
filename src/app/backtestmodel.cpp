#include "app/backtestmodel.h"

#include "backtest/figures.h"
#include "history/loader.h"
#include "model/form1.h"
#include "model/programfiles.h"
#include "platform/platform.h"
#include "platform/textfile.h"
#include "purchases/ledger.h"
#include "purchases/purchase.h"

#include <cmath>

namespace sorabako {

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

WalkForwardSetup BacktestModel::setup() const {
    WalkForwardSetup s;
    const int draws = rangeDraws(range);
    s.lastDraw = lastDraw;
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
    if (list.lines.empty())
        out.append(QStringLiteral("組合せデータに正しい組合せの行がないため、%1は確かめません。")
                       .arg(kListMethod));
    for (const OddsLeftOut& l : list.leftOut)
        out.append(
            QStringLiteral("組合せデータの %1 行は%2ため、除きました。").arg(l.row).arg(l.reason));
    if (walk && !walk->unread.empty())
        out.append(QStringLiteral("%1の当選番号は読めないため、確かめていません。")
                       .arg(drawsText(walk->unread)));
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
    if (std::optional<DrawTable> table = loadHistoryTable(form.startdir, &error)) {
        model.table = std::move(*table);
    } else {
        model.error = error;
    }
    // Blank lines at the end are no draws.
    int last = model.table.rowCount() - 1;
    while (last > 0 && model.table.record(last).trimmed().isEmpty())
        --last;
    model.lastDraw = std::max(last, 0);
    model.history = historyTests(model.table, model.lastDraw);

    QStringList texts;
    for (int r = 1; r <= 10; ++r)
        texts.append(form.MSFlexGrid2.text(r, 1));
    model.list = oddsRows(texts);
    const Ledger ledger = readLedger(ledgerPath(form.startdir));
    if (ledger.ok) {
        model.price = ledger.lastPrice();
        model.amounts = ledger.amounts;
    }
    if (const PrizeFile prizes = readPrizeFile(prizeFilePath(form.startdir)); prizes.ok)
        model.imported = prizes.draws;
    model.seed = 1 + static_cast<std::uint64_t>(
                         std::floor(static_cast<double>(form.platform().random()) * kMaxSeed));
    return model;
}

QStringList methodCells(const MethodResult& r) {
    QStringList c{r.name, QString::number(r.draws), QString::number(r.lines)};
    for (int t = 1; t <= kTiers; ++t)
        c.append(QString::number(r.wins[static_cast<size_t>(t)]));
    for (int t = 1; t <= kTiers; ++t)
        c.append(decimalText(r.expected[static_cast<size_t>(t)], 4));
    c.append(QString::number(r.prize));
    c.append(QString::number(r.cost));
    const bool checked = r.draws > 0;
    c.append(checked ? pValueText(r.p[kAnyPrize]) : QString());
    c.append(checked ? pValueText(r.adjusted[kAnyPrize]) : QString());
    return c;
}

QStringList historyTestCells(const HistoryTest& t) {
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
    if (model.walk)
        for (const MethodResult& r : model.walk->methods)
            out.append(methodCells(r).join(separator));
    out.append(QString());
    out.append(kHistoryTestColumns.join(separator));
    for (const HistoryTest& t : model.history.tests)
        out.append(historyTestCells(t).join(separator));
    return out;
}

} // namespace

QString backtestCopyText(const BacktestModel& model) {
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
    stop();
}

int BacktestRun::percent() const {
    const int total = progress_->total;
    return total > 0 ? std::min(100, progress_->done * 100 / total) : 0;
}

} // namespace sorabako
