/*
 * Runs the 組合せ保証 window. The pool and the ifDrawn/match figures feed the model, a WheelJob
 * searches for a set of lines, and a Background job works out the odds of the set shown. The jobs
 * send no signals. poller_ runs every 100 ms while working() holds: it copies the job's snapshot
 * into the model, starts or collects the odds job, and drops stopped jobs once they finish.
 * Replaced or stopped jobs are kept in stopping_ until they finish. startSoon_ is a single-shot
 * timer restarted on each edit, so a search waits for a 250 ms pause. showModel sets every control
 * from the model after each change.
 */
#include "app/qt/windows/wheelwindow.h"

#include "app/qt/dialogs/purchasedialog.h"
#include "app/qt/grid/gridview.h"
#include "app/qt/look.h"
#include "app/qt/windows/wheellinesmodel.h"
#include "model/form1.h"
#include "platform/platform.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>

namespace sorabako {

namespace {

// How often the window looks at the search and the odds while they work.
constexpr int kPollMilliseconds = 100;
// How long typing or clicking may pause before the search starts.
constexpr int kStartDelayMilliseconds = 250;

// Fills a table and fixes its size to exactly its contents, so it never scrolls. Cells beyond the
// column count are dropped, and short rows leave their last cells empty.
void fillTable(QTableWidget* table, const QStringList& columns,
               const std::vector<QStringList>& rows) {
    table->setColumnCount(static_cast<int>(columns.size()));
    table->setHorizontalHeaderLabels(columns);
    table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < table->rowCount(); ++r) {
        const QStringList& cells = rows[static_cast<size_t>(r)];
        for (int c = 0; c < cells.size() && c < table->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(c == 0 ? (Qt::AlignLeft | Qt::AlignVCenter)
                                          : (Qt::AlignRight | Qt::AlignVCenter));
            table->setItem(r, c, item);
        }
    }
    table->resizeColumnsToContents();
    // The width is the frame on both sides plus every column. The height is the frame, the header
    // and every row.
    int width = 2 * table->frameWidth();
    for (int c = 0; c < table->columnCount(); ++c)
        width += table->columnWidth(c);
    int height = 2 * table->frameWidth() + table->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < table->rowCount(); ++r)
        height += table->rowHeight(r);
    table->setFixedSize(width, height);
}

} // namespace

WheelWindow::WheelWindow(Form1& form, QWidget* parent)
    : QWidget(parent, Qt::Window), form_(form), model_(openWheel(form.startdir)) {
    setObjectName(QStringLiteral("WheelWindow"));
    setWindowTitle(kWheelTitle);
    resize(860, 760);
    // Both timers are set up before connectEvents, so any connections made there see their final
    // intervals.
    poller_.setInterval(kPollMilliseconds);
    startSoon_.setSingleShot(true);
    startSoon_.setInterval(kStartDelayMilliseconds);
    buildControls();
    connectEvents();
    showModel();
    // The pool is the first thing to type into.
    poolEdit_->setFocus();
}

WheelWindow::~WheelWindow() {
    // Stopped first, all of them, then waited for: the searches end together.
    if (job_)
        job_->stop();
    // Jobs that were already let go are stopped again too. The unique_ptrs themselves are
    // destroyed with the members after this body.
    for (const auto& job : stopping_)
        job->stop();
}

void WheelWindow::showModel() {
    sheet_->refresh();
    // Only a real difference is written back, because setText would move the cursor of a user who
    // is typing.
    if (poolEdit_->text() != model_.typed)
        poolEdit_->setText(model_.typed);
    const QString problem = wheelProblem(model_);
    poolError_->setText(problem);
    poolError_->setVisible(!problem.isEmpty());
    {
        // Setting the values would emit valueChanged and feed the model's own figures back as
        // edits; the blockers hold those signals for this scope only.
        const QSignalBlocker blockIf(ifDrawnBox_);
        const QSignalBlocker blockMatch(matchBox_);
        ifDrawnBox_->setValue(model_.wheel.ifDrawn);
        matchBox_->setValue(model_.wheel.match);
    }
    guarantee_->setText(wheelGuarantee(model_));

    const bool searching = model_.phase == WheelPhase::Searching;
    const bool haveLines = !model_.shown.lines.empty();
    status_->setText(wheelStatusText(model_));
    // Stop is enabled only while a job exists in the Searching phase.
    stopButton_->setEnabled(searching && job_ != nullptr);
    // もっと探す is enabled only once the search has stopped.
    moreButton_->setEnabled(model_.phase == WheelPhase::Stopped);
    verdict_->setText(haveLines ? verdictText(model_.shown.verdict) : QString());
    lines_->setLines(model_.shown.lines);

    const int size = static_cast<int>(model_.shown.lines.size());
    // The cost line comes first, then the bounds lines, one per text line.
    howGood_->setText(haveLines ? (QStringList{wheelCostText(size, model_.price)} +
                                   wheelBoundsLines(wheelModelBounds(model_), size))
                                      .join(u'\n')
                                : QString());
    // The attribution is shown only when the bounds include a best known value.
    attribution_->setVisible(haveLines && wheelModelBounds(model_).best.has_value());
    showOdds();

    copyButton_->setEnabled(haveLines);
    saveButton_->setEnabled(haveLines);
    toListButton_->setEnabled(haveLines);
    purchaseButton_->setEnabled(haveLines);
}

void WheelWindow::showOdds() {
    const bool haveLines = !model_.shown.lines.empty();
    // Until odds are worked out, the tables show the pending layout.
    const WheelOddsView odds = model_.odds ? *model_.odds : wheelOddsPending();
    fillTable(oddsTable_, odds.tierColumns, odds.tiers);
    fillTable(poolHitsTable_, odds.poolColumns, odds.poolHits);
    // Word-wrapped labels above make the window's layout share heights by their widths, which
    // can give this frame less than its tables need: it asks for its height outright.
    goodFrame_->setMinimumHeight(goodFrame_->minimumSizeHint().height());
    // While the search runs its set changes too often to be worth the work.
    const bool searching = model_.phase == WheelPhase::Searching;
    // The expected return is shown once odds exist, or when nothing is searching.
    expected_->setText(haveLines && (model_.odds || !searching) ? odds.expected : QString());
}

// Any edit lets the running search go and drops the odds job. If the model is still searching,
// startSoon_ restarts, so each further edit pushes the start back another 250 ms; otherwise it is
// cancelled.
void WheelWindow::caseEdited() {
    letJobGo();
    oddsJob_.reset();
    wheelCaseChanged(model_);
    if (model_.phase == WheelPhase::Searching)
        startSoon_.start();
    else
        startSoon_.stop();
    showModel();
}

// more continues from the lines shown; a fresh search starts from none, with tryCarried set.
void WheelWindow::startSearch(bool more) {
    letJobGo();
    WheelJobStart start;
    start.wheel = model_.wheel;
    start.tryCarried = !more;
    start.from = more ? model_.shown.lines : std::vector<NumberMask>{};
    // A search that goes on takes other paths than the one before it.
    start.seed = 1 + static_cast<std::uint64_t>(model_.searchRuns);
    // A continued search keeps the time spent before it; poll adds the new job's seconds to this.
    secondsBefore_ = more ? model_.searchSeconds : 0;
    ++model_.searchRuns;
    model_.phase = WheelPhase::Searching;
    job_ = std::make_unique<WheelJob>(std::move(start));
    poller_.start();
    showModel();
}

// Stops the job without waiting. It moves into stopping_, and the poller runs until poll sees it
// finished and erases it.
void WheelWindow::letJobGo() {
    if (!job_)
        return;
    job_->stop();
    stopping_.push_back(std::move(job_));
    poller_.start();
}

void WheelWindow::poll() {
    if (job_) {
        const WheelJob::Snapshot now = job_->snapshot();
        model_.searchSeconds = secondsBefore_ + now.seconds;
        model_.searchLines = now.searchLines;
        // A smaller set: the odds worked out for the one before are not its odds.
        if (now.best && wheelFound(model_, *now.best))
            oddsJob_.reset();
        // Only when finished does the model leave the Searching phase.
        if (now.finished) {
            job_.reset(); // its threads have ended: nothing to wait for
            wheelSearchEnded(model_);
        }
    }
    // Odds are worked out only once no search job remains, none are known and lines exist. The
    // lambda captures copies, so the background work never reads the model.
    if (!job_ && !oddsJob_ && !model_.odds && !model_.shown.lines.empty()) {
        const std::vector<NumberMask> lines = model_.shown.lines;
        const int price = model_.price;
        const NumberMask pool = model_.wheel.pool;
        oddsJob_ = std::make_unique<Background<WheelOddsView>>(
            [lines, price, pool] { return wheelOdds(lines, price, pool); });
    }
    // Collected on the same tick it finishes, so showModel below shows it at once.
    if (oddsJob_ && oddsJob_->finished()) {
        model_.odds = oddsJob_->take();
        oddsJob_.reset();
    }
    std::erase_if(stopping_, [](const std::unique_ptr<WheelJob>& job) { return job->finished(); });
    // With nothing left to watch, the poller stops until something starts it again.
    if (!working())
        poller_.stop();
    showModel();
}

bool WheelWindow::working() const {
    return job_ || oddsJob_ || !stopping_.empty();
}

// The price is read from the start folder. If it has not changed, the odds stay as they are.
void WheelWindow::readPrice() {
    const int price = wheelLinePrice(form_.startdir);
    if (price == model_.price)
        return;
    // The cost and the expected return change with it.
    model_.price = price;
    // Dropping both the odds and the odds job, then starting the poller, makes poll work out new
    // odds at the new price.
    model_.odds.reset();
    oddsJob_.reset();
    poller_.start();
}

void WheelWindow::refresh() {
    readPrice();
    // A search starts by itself only when the window holds no set and no job, as when it is first
    // opened.
    if (model_.phase == WheelPhase::Stopped && model_.shown.lines.empty() && !job_)
        startSearch(false);
    showModel();
}

void WheelWindow::stopSearch() {
    // Only asks the job to stop. It stays in job_ until poll sees it finished and calls
    // wheelSearchEnded.
    if (job_)
        job_->stop();
}

void WheelWindow::searchMore() {
    // With lines shown it continues from them; otherwise it searches afresh.
    if (model_.phase == WheelPhase::Stopped)
        startSearch(!model_.shown.lines.empty());
}

void WheelWindow::takeListNumbers() {
    const NumberMask pool = listPoolNumbers(form_);
    // A pool of 0 means the list gave no valid line, and the case is left unchanged.
    if (pool == 0) {
        form_.platform().messageBox(
            QStringLiteral("組合せデータに、正しい組合せの行がありません。"), MsgButtons::Ok,
            MsgIcon::Error);
        return;
    }
    setWheelPool(model_, pool);
    caseEdited();
}

void WheelWindow::copyLines() {
    if (!model_.shown.lines.empty())
        form_.platform().setClipboardText(wheelCopyText(model_.shown.lines));
}

void WheelWindow::saveLines() {
    if (!model_.shown.lines.empty())
        saveWheelCsv(form_.platform(), model_.shown.lines, form_.startdir, form_.datadir);
}

void WheelWindow::putInList() {
    // The set as it stands when asked is the one that goes into the list.
    const std::vector<NumberMask> lines = model_.shown.lines;
    if (lines.empty())
        return;
    if (form_.platform().messageBox(wheelToListPrompt(static_cast<int>(lines.size())),
                                    MsgButtons::OkCancel, MsgIcon::Question) != MsgAnswer::Ok)
        return;
    putWheelInList(form_, lines);
    emit listChanged();
}

void WheelWindow::recordPurchase() {
    if (model_.shown.lines.empty())
        return;
    // Returns false when no purchase was recorded, and nothing else happens.
    if (!runLinesPurchase(form_, this, model_.shown.lines))
        return;
    readPrice(); // the price just recorded
    showModel();
    emit purchased();
}

// Escape closes it, as it does a dialog, wherever the focus is in it.
void WheelWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// A search stops with the window: its best set stays on screen for もっと探す.
void WheelWindow::closeEvent(QCloseEvent* event) {
    // Stopped first so no search starts after the window has gone. Ending the Searching phase
    // leaves the best set shown and enables もっと探す when the window is shown again.
    startSoon_.stop();
    letJobGo();
    if (model_.phase == WheelPhase::Searching)
        wheelSearchEnded(model_);
    QWidget::closeEvent(event);
}

} // namespace sorabako
