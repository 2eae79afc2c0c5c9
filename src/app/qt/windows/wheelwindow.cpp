#include "app/qt/windows/wheelwindow.h"

#include "app/qt/dialogs/purchasedialog.h"
#include "app/qt/grid/gridview.h"
#include "app/qt/look.h"
#include "app/qt/twips.h"
#include "model/form1.h"
#include "model/sheetlayout.h"
#include "platform/platform.h"

#include <QAbstractListModel>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace sorabako {

// The lines of the set, one a row, made as they scroll into view: a set may hold thousands.
class WheelLinesModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setLines(const std::vector<NumberMask>& lines) {
        if (lines == lines_)
            return;
        beginResetModel();
        lines_ = lines;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(lines_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
            return {};
        return wheelLineText(lines_[static_cast<size_t>(index.row())]);
    }

private:
    std::vector<NumberMask> lines_;
};

namespace {

// How often the window looks at the search and the odds while they work.
constexpr int kPollMilliseconds = 100;
// How long typing or clicking may pause before the search starts.
constexpr int kStartDelayMilliseconds = 250;

QTableWidget* makeTable(QWidget* parent, const char* name) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(QLatin1String(name));
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setFont(namedFont(kGothic, 9.75));
    // As large as its cells (fillTable sizes it): a few rows that need no scrolling.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->verticalHeader()->setDefaultSectionSize(QFontMetrics(table->font()).height() + 6);
    table->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return table;
}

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
    int width = 2 * table->frameWidth();
    for (int c = 0; c < table->columnCount(); ++c)
        width += table->columnWidth(c);
    int height = 2 * table->frameWidth() + table->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < table->rowCount(); ++r)
        height += table->rowHeight(r);
    table->setFixedSize(width, height);
}

QSpinBox* makeFigureBox(QWidget* parent, const char* name) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(2, 5);
    box->setFont(namedFont(kGothic, 11.25));
    return box;
}

} // namespace

WheelWindow::WheelWindow(Form1& form, QWidget* parent)
    : QWidget(parent, Qt::Window), form_(form), model_(openWheel(form.startdir)) {
    setObjectName(QStringLiteral("WheelWindow"));
    setWindowTitle(kWheelTitle);
    resize(860, 760);
    poller_.setInterval(kPollMilliseconds);
    startSoon_.setSingleShot(true);
    startSoon_.setInterval(kStartDelayMilliseconds);
    buildControls();
    connectEvents();
    showModel();
    poolEdit_->setFocus();
}

WheelWindow::~WheelWindow() {
    // Stopped first, all of them, then waited for: the searches end together.
    if (job_)
        job_->stop();
    for (const auto& job : stopping_)
        job->stop();
}

void WheelWindow::buildControls() {
    const QFont labelFont = namedFont(kPGothic, 9.75);

    auto* poolFrame = new QGroupBox(QStringLiteral(" プール "), this);
    poolFrame->setObjectName(QStringLiteral("PoolFrame"));
    sheet_ = new GridView(model_.sheet, namedFont(kGothic, model_.sheet.fontSize()), poolFrame);
    sheet_->setObjectName(QStringLiteral("PoolSheet"));
    sheet_->setToolTip(QStringLiteral("ｸﾘｯｸでﾌﾟｰﾙに入れる (もう一度ｸﾘｯｸで外す)"));
    sheet_->setContextMenuPolicy(Qt::PreventContextMenu);
    sheet_->setTabKeyNavigation(false);
    sheet_->setFixedSize(twipsToPixels(1815, logicalDpiX()), twipsToPixels(2940, logicalDpiY()));
    sheet_->refresh();

    auto* typedHeading = namedLabel(poolFrame, "PoolHeading", labelFont, Qt::black);
    typedHeading->setText(QStringLiteral("数字 (例: 1-12 / 3 7 13 22 30 31)"));
    poolEdit_ = new QLineEdit(poolFrame);
    poolEdit_->setObjectName(QStringLiteral("PoolText"));
    poolEdit_->setFont(namedFont(kGothic, 11.25));
    poolError_ = namedLabel(poolFrame, "PoolError", labelFont, QColor(192, 0, 0));
    poolError_->setWordWrap(true);
    listNumbersButton_ =
        namedButton(poolFrame, "ListNumbersButton", QStringLiteral("リストの数字"));
    listNumbersButton_->setToolTip(QStringLiteral("組合せデータ A～J の正しい行の数字すべて"));

    ifDrawnBox_ = makeFigureBox(poolFrame, "IfDrawnBox");
    matchBox_ = makeFigureBox(poolFrame, "MatchBox");
    auto* figures = new QHBoxLayout;
    const auto words = [&](const char* name, const QString& text) {
        QLabel* label = namedLabel(poolFrame, name, labelFont, Qt::black);
        label->setText(text);
        return label;
    };
    figures->addWidget(words("IfDrawnLabel", QStringLiteral("当たり t")));
    figures->addWidget(ifDrawnBox_);
    figures->addSpacing(12);
    figures->addWidget(words("MatchLabel", QStringLiteral("一致 m")));
    figures->addWidget(matchBox_);
    figures->addStretch();
    guarantee_ =
        namedLabel(poolFrame, "Guarantee", namedFont(kPGothic, 9.75, true), QColor(0, 0, 128));
    guarantee_->setWordWrap(true);

    auto* poolSide = new QVBoxLayout;
    poolSide->addWidget(typedHeading);
    poolSide->addWidget(poolEdit_);
    poolSide->addWidget(poolError_);
    poolSide->addWidget(listNumbersButton_, 0, Qt::AlignLeft);
    poolSide->addSpacing(8);
    poolSide->addLayout(figures);
    poolSide->addWidget(guarantee_);
    poolSide->addStretch();
    auto* poolLayout = new QHBoxLayout(poolFrame);
    poolLayout->addWidget(sheet_, 0, Qt::AlignTop);
    poolLayout->addLayout(poolSide, 1);

    auto* linesFrame = new QGroupBox(QStringLiteral(" 組合せ "), this);
    linesFrame->setObjectName(QStringLiteral("LinesFrame"));
    status_ = namedLabel(linesFrame, "Status", labelFont, Qt::black);
    status_->setWordWrap(true);
    stopButton_ = namedButton(linesFrame, "StopButton", QStringLiteral("中止"));
    moreButton_ = namedButton(linesFrame, "MoreButton", QStringLiteral("もっと探す"));
    verdict_ =
        namedLabel(linesFrame, "Verdict", namedFont(kPGothic, 9.75, true), QColor(0, 112, 0));
    verdict_->setWordWrap(true);
    lines_ = new WheelLinesModel(this);
    linesView_ = new QListView(linesFrame);
    linesView_->setObjectName(QStringLiteral("Lines"));
    linesView_->setModel(lines_);
    linesView_->setFont(namedFont(kGothic, 11.25));
    linesView_->setUniformItemSizes(true);
    linesView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    linesView_->setMinimumWidth(200);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(stopButton_);
    searchRow->addWidget(moreButton_);
    searchRow->addStretch();
    auto* linesLayout = new QVBoxLayout(linesFrame);
    linesLayout->addWidget(status_);
    linesLayout->addLayout(searchRow);
    linesLayout->addWidget(verdict_);
    linesLayout->addWidget(linesView_, 1);

    goodFrame_ = new QGroupBox(QStringLiteral(" 評価と当選確率 (次の1回の抽せん) "), this);
    QGroupBox* goodFrame = goodFrame_;
    goodFrame->setObjectName(QStringLiteral("HowGoodFrame"));
    howGood_ = namedLabel(goodFrame, "HowGood", labelFont, Qt::black);
    attribution_ =
        namedLabel(goodFrame, "Attribution", namedFont(kPGothic, 8.25), QColor(96, 96, 96));
    attribution_->setText(kCoveringAttribution);
    oddsTable_ = makeTable(goodFrame, "OddsTable");
    expected_ = namedLabel(goodFrame, "Expected", labelFont, Qt::black);
    poolHitsTable_ = makeTable(goodFrame, "PoolHitsTable");
    poolHitsTable_->setToolTip(
        QStringLiteral("抽せんの本数字5個のうちﾌﾟｰﾙに入る個数ごとに: その確率と、"
                       "その時いずれかの行が各等級に当たる割合"));
    auto* tables = new QHBoxLayout;
    tables->addWidget(oddsTable_, 0, Qt::AlignTop);
    tables->addSpacing(12);
    tables->addWidget(poolHitsTable_, 0, Qt::AlignTop);
    tables->addStretch();
    auto* goodLayout = new QVBoxLayout(goodFrame);
    goodLayout->addWidget(howGood_);
    goodLayout->addLayout(tables);
    goodLayout->addWidget(expected_);
    goodLayout->addStretch();
    goodLayout->addWidget(attribution_);

    copyButton_ = namedButton(this, "CopyButton", QStringLiteral("ｺﾋﾟｰ(&C)"));
    saveButton_ = namedButton(this, "SaveButton", QStringLiteral("保存(csv形式)"));
    toListButton_ = namedButton(this, "ToListButton", QStringLiteral("リストへ"));
    toListButton_->setToolTip(QStringLiteral("最初の10行を組合せデータ A～J へ"));
    purchaseButton_ = namedButton(this, "PurchaseButton", QStringLiteral("購入の記録"));
    closeButton_ = namedButton(this, "CloseButton", QStringLiteral("閉じる"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copyButton_);
    buttons->addWidget(saveButton_);
    buttons->addWidget(toListButton_);
    buttons->addWidget(purchaseButton_);
    buttons->addStretch();
    buttons->addWidget(closeButton_);

    auto* top = new QHBoxLayout;
    top->addWidget(poolFrame, 3);
    top->addWidget(linesFrame, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(goodFrame);
    layout->addLayout(buttons);
}

void WheelWindow::connectEvents() {
    connect(&poller_, &QTimer::timeout, this, &WheelWindow::poll);
    connect(&startSoon_, &QTimer::timeout, this, [this] {
        if (model_.phase == WheelPhase::Searching && !job_)
            startSearch(false);
    });
    connect(sheet_, &GridView::gridClicked, this, [this] {
        if (wheelSheetClick(model_, model_.sheet.row(), model_.sheet.col()))
            caseEdited();
    });
    // The sheet takes keys for itself: Space puts the current number in or out, Escape closes.
    connect(sheet_, &GridView::keyPressed, this, [this](int key) {
        if (key == 27)
            close();
        else if (key == u' ' && wheelSheetClick(model_, model_.sheet.row(), model_.sheet.col()))
            caseEdited();
    });
    connect(poolEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (wheelPoolTyped(model_, text))
            caseEdited();
        else
            showModel();
    });
    connect(ifDrawnBox_, &QSpinBox::valueChanged, this, [this](int value) {
        setWheelIfDrawn(model_, value);
        caseEdited();
    });
    connect(matchBox_, &QSpinBox::valueChanged, this, [this](int value) {
        setWheelMatch(model_, value);
        caseEdited();
    });
    connect(listNumbersButton_, &QPushButton::clicked, this, &WheelWindow::takeListNumbers);
    connect(stopButton_, &QPushButton::clicked, this, &WheelWindow::stopSearch);
    connect(moreButton_, &QPushButton::clicked, this, &WheelWindow::searchMore);
    connect(copyButton_, &QPushButton::clicked, this, &WheelWindow::copyLines);
    connect(saveButton_, &QPushButton::clicked, this, &WheelWindow::saveLines);
    connect(toListButton_, &QPushButton::clicked, this, &WheelWindow::putInList);
    connect(purchaseButton_, &QPushButton::clicked, this, &WheelWindow::recordPurchase);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
}

void WheelWindow::showModel() {
    sheet_->refresh();
    if (poolEdit_->text() != model_.typed)
        poolEdit_->setText(model_.typed);
    const QString problem = wheelProblem(model_);
    poolError_->setText(problem);
    poolError_->setVisible(!problem.isEmpty());
    {
        const QSignalBlocker blockIf(ifDrawnBox_);
        const QSignalBlocker blockMatch(matchBox_);
        ifDrawnBox_->setValue(model_.wheel.ifDrawn);
        matchBox_->setValue(model_.wheel.match);
    }
    guarantee_->setText(wheelGuarantee(model_));

    const bool searching = model_.phase == WheelPhase::Searching;
    const bool haveLines = !model_.shown.lines.empty();
    status_->setText(wheelStatusText(model_));
    stopButton_->setEnabled(searching && job_ != nullptr);
    moreButton_->setEnabled(model_.phase == WheelPhase::Stopped);
    verdict_->setText(haveLines ? verdictText(model_.shown.verdict) : QString());
    lines_->setLines(model_.shown.lines);

    const int size = static_cast<int>(model_.shown.lines.size());
    howGood_->setText(haveLines ? (QStringList{wheelCostText(size, model_.price)} +
                                   wheelBoundsLines(wheelModelBounds(model_), size))
                                      .join(u'\n')
                                : QString());
    attribution_->setVisible(haveLines && wheelModelBounds(model_).best.has_value());
    showOdds();

    copyButton_->setEnabled(haveLines);
    saveButton_->setEnabled(haveLines);
    toListButton_->setEnabled(haveLines);
    purchaseButton_->setEnabled(haveLines);
}

void WheelWindow::showOdds() {
    const bool haveLines = !model_.shown.lines.empty();
    const WheelOddsView odds = model_.odds ? *model_.odds : wheelOddsPending();
    fillTable(oddsTable_, odds.tierColumns, odds.tiers);
    fillTable(poolHitsTable_, odds.poolColumns, odds.poolHits);
    // Word-wrapped labels above make the window's layout share heights by their widths, which
    // can give this frame less than its tables need: it asks for its height outright.
    goodFrame_->setMinimumHeight(goodFrame_->minimumSizeHint().height());
    // While the search runs its set changes too often to be worth the work.
    const bool searching = model_.phase == WheelPhase::Searching;
    expected_->setText(haveLines && (model_.odds || !searching) ? odds.expected : QString());
}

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

void WheelWindow::startSearch(bool more) {
    letJobGo();
    WheelJobStart start;
    start.wheel = model_.wheel;
    start.tryCarried = !more;
    start.from = more ? model_.shown.lines : std::vector<NumberMask>{};
    // A search that goes on takes other paths than the one before it.
    start.seed = 1 + static_cast<std::uint64_t>(model_.searchRuns);
    start.target = wheelTarget(wheelModelBounds(model_));
    secondsBefore_ = more ? model_.searchSeconds : 0;
    ++model_.searchRuns;
    model_.phase = WheelPhase::Searching;
    job_ = std::make_unique<WheelJob>(std::move(start));
    poller_.start();
    showModel();
}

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
        if (now.finished) {
            job_.reset(); // its threads have ended: nothing to wait for
            wheelSearchEnded(model_);
        }
    }
    if (!job_ && !oddsJob_ && !model_.odds && !model_.shown.lines.empty()) {
        const std::vector<NumberMask> lines = model_.shown.lines;
        const int price = model_.price;
        const NumberMask pool = model_.wheel.pool;
        oddsJob_ = std::make_unique<Background<WheelOddsView>>(
            [lines, price, pool] { return wheelOdds(lines, price, pool); });
    }
    if (oddsJob_ && oddsJob_->finished()) {
        model_.odds = oddsJob_->take();
        oddsJob_.reset();
    }
    std::erase_if(stopping_, [](const std::unique_ptr<WheelJob>& job) { return job->finished(); });
    if (!working())
        poller_.stop();
    showModel();
}

bool WheelWindow::working() const {
    return job_ || oddsJob_ || !stopping_.empty();
}

void WheelWindow::readPrice() {
    const int price = wheelLinePrice(form_.startdir);
    if (price == model_.price)
        return;
    // The cost and the expected return change with it.
    model_.price = price;
    model_.odds.reset();
    oddsJob_.reset();
    poller_.start();
}

void WheelWindow::refresh() {
    readPrice();
    if (model_.phase == WheelPhase::Stopped && model_.shown.lines.empty() && !job_)
        startSearch(false);
    showModel();
}

void WheelWindow::stopSearch() {
    if (job_)
        job_->stop();
}

void WheelWindow::searchMore() {
    if (model_.phase == WheelPhase::Stopped)
        startSearch(!model_.shown.lines.empty());
}

void WheelWindow::takeListNumbers() {
    const NumberMask pool = listPoolNumbers(form_);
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
    startSoon_.stop();
    letJobGo();
    if (model_.phase == WheelPhase::Searching)
        wheelSearchEnded(model_);
    QWidget::closeEvent(event);
}

} // namespace sorabako
