#include "app/qt/windows/backtestwindow.h"

#include "app/qt/look.h"
#include "model/form1.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace sorabako {

namespace {

constexpr int kPollMilliseconds = 100;
constexpr int kMethodRows = 4; // three makers and the list

// The first column as text, the rest as figures.
void putRow(QTableWidget* table, int row, const QStringList& cells, int textColumns) {
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        item->setTextAlignment(c < textColumns ? (Qt::AlignLeft | Qt::AlignVCenter)
                                               : (Qt::AlignRight | Qt::AlignVCenter));
        table->setItem(row, c, item);
    }
}

// As tall as its header and `rows` rows: the makers' table has a few rows, and the room below is
// the history's.
void fitHeight(QTableWidget* table, int rows) {
    int height = table->horizontalHeader()->height() + 2 * table->frameWidth();
    for (int r = 0; r < std::max(rows, table->rowCount()); ++r)
        height += r < table->rowCount() ? table->rowHeight(r)
                                        : table->verticalHeader()->defaultSectionSize();
    if (table->horizontalScrollBar()->isVisible())
        height += table->horizontalScrollBar()->height();
    table->setFixedHeight(height);
}

// Long texts wrap within a column this wide, at the ・ between their parts.
constexpr int kWidestTextColumn = 260;

} // namespace

BacktestWindow::BacktestWindow(Form1& form, QWidget* parent)
    : QWidget(parent, Qt::Window), form_(form) {
    setObjectName(QStringLiteral("BacktestWindow"));
    setWindowTitle(kBacktestTitle);
    resize(980, 680);
    buildControls();
    poller_.setInterval(kPollMilliseconds);
    connect(&poller_, &QTimer::timeout, this, &BacktestWindow::poll);
    refresh();
}

BacktestWindow::~BacktestWindow() = default;

void BacktestWindow::buildControls() {
    const QFont font = namedFont(kPGothic, 9.75);
    range_ = new QComboBox(this);
    range_->setObjectName(QStringLiteral("RangeBox"));
    range_->addItems(kRangeChoices);
    seed_ = new QLineEdit(this);
    seed_->setObjectName(QStringLiteral("SeedEdit"));
    seed_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,9}")), seed_));
    seed_->setMaximumWidth(110);
    auto* rangeLabel = namedLabel(this, "RangeLabel", font, Qt::black);
    rangeLabel->setText(QStringLiteral("範囲(&N):"));
    rangeLabel->setBuddy(range_);
    auto* seedLabel = namedLabel(this, "SeedLabel", font, Qt::black);
    seedLabel->setText(QStringLiteral("種(&E):"));
    seedLabel->setBuddy(seed_);
    runButton_ = namedButton(this, "RunButton", QStringLiteral("検証(&R)"));
    stopButton_ = namedButton(this, "StopButton", QStringLiteral("中止(&S)"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("Progress"));
    progress_->setRange(0, 100);
    caption_ = namedLabel(this, "Caption", font, Qt::black);

    methods_ = namedTable(this, "MethodTable", kMethodColumns);
    verdicts_ = namedLabel(this, "Verdicts", font, Qt::black);
    verdicts_->setWordWrap(true);
    verdicts_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    tests_ = namedTable(this, "HistoryTable", kHistoryTestColumns);
    conclusion_ = namedLabel(this, "Conclusion", font, Qt::black);
    conclusion_->setWordWrap(true);
    conclusion_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    copyButton_ = namedButton(this, "CopyButton", QStringLiteral("ｺﾋﾟｰ(&C)"));
    saveButton_ = namedButton(this, "SaveButton", QStringLiteral("保存(csv形式)"));
    closeButton_ = namedButton(this, "CloseButton", QStringLiteral("閉じる"));

    connect(range_, &QComboBox::activated, this, [this] { start(); });
    connect(seed_, &QLineEdit::returnPressed, this, &BacktestWindow::start);
    connect(runButton_, &QPushButton::clicked, this, &BacktestWindow::start);
    connect(stopButton_, &QPushButton::clicked, this, &BacktestWindow::stop);
    connect(copyButton_, &QPushButton::clicked, this,
            [this] { form_.platform().setClipboardText(backtestCopyText(model_)); });
    connect(saveButton_, &QPushButton::clicked, this,
            [this] { saveBacktestCsv(form_.platform(), model_, form_.datadir); });
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);

    auto* top = new QHBoxLayout;
    top->addWidget(rangeLabel);
    top->addWidget(range_);
    top->addSpacing(12);
    top->addWidget(seedLabel);
    top->addWidget(seed_);
    top->addWidget(runButton_);
    top->addWidget(progress_, 1);
    top->addWidget(stopButton_);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(copyButton_);
    bottom->addWidget(saveButton_);
    bottom->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(caption_);
    layout->addWidget(methods_);
    layout->addWidget(verdicts_);
    layout->addWidget(tests_, 1);
    layout->addWidget(conclusion_);
    layout->addLayout(bottom);
}

void BacktestWindow::refresh() {
    const std::uint64_t seed = model_.seed;
    const int range = model_.range;
    const bool reopened = !model_.startdir.isEmpty();
    model_ = openBacktest(form_);
    if (reopened) {
        model_.seed = seed;
        model_.range = range;
    }
    seed_->setText(QString::number(model_.seed));
    range_->setCurrentIndex(model_.range);
    if (!model_.error.isEmpty()) {
        letRunGo();
        showModel();
        return;
    }
    start();
}

void BacktestWindow::start() {
    letRunGo();
    bool ok = false;
    const qulonglong typed = seed_->text().toULongLong(&ok);
    if (ok && typed >= 1 && typed <= kMaxSeed)
        model_.seed = typed;
    seed_->setText(QString::number(model_.seed));
    model_.range = range_->currentIndex();
    model_.walk.reset();
    stoppedByUser_ = false;
    if (model_.error.isEmpty())
        run_ = std::make_unique<BacktestRun>(model_);
    poller_.start();
    showModel();
}

void BacktestWindow::stop() {
    if (!run_)
        return;
    letRunGo();
    stoppedByUser_ = true;
    showModel();
}

void BacktestWindow::letRunGo() {
    if (!run_)
        return;
    run_->stop();
    stopping_.push_back(std::move(run_));
    poller_.start();
}

void BacktestWindow::poll() {
    if (run_ && run_->finished()) {
        std::optional<WalkForwardReport> report = run_->take();
        run_.reset();
        if (report && !report->stopped)
            model_.walk = std::move(report);
    }
    std::erase_if(stopping_, [](const std::unique_ptr<BacktestRun>& r) { return r->finished(); });
    if (!run_ && stopping_.empty())
        poller_.stop();
    showModel();
}

void BacktestWindow::showModel() {
    if (!model_.error.isEmpty())
        caption_->setText(model_.error);
    else if (run_)
        caption_->setText(QStringLiteral("%1  検証中…").arg(model_.walkCaption()));
    else if (stoppedByUser_)
        caption_->setText(QStringLiteral("%1  中止しました").arg(model_.walkCaption()));
    else
        caption_->setText(model_.walkCaption());
    progress_->setValue(run_ ? run_->percent() : (model_.walk ? 100 : 0));
    stopButton_->setEnabled(run_ != nullptr);

    const std::vector<MethodResult> none;
    const std::vector<MethodResult>& rows = model_.walk ? model_.walk->methods : none;
    methods_->setRowCount(static_cast<int>(rows.size()));
    QStringList verdicts;
    for (size_t r = 0; r < rows.size(); ++r) {
        putRow(methods_, static_cast<int>(r), methodCells(rows[r]), 1);
        verdicts.append(QStringLiteral("%1: %2").arg(rows[r].name, rows[r].verdict));
    }
    methods_->resizeColumnsToContents();
    methods_->resizeRowsToContents();
    fitHeight(methods_, kMethodRows);
    verdicts.append(model_.notes());
    verdicts_->setText(verdicts.join(u'\n'));

    const std::vector<HistoryTest>& tests = model_.history.tests;
    tests_->setRowCount(static_cast<int>(tests.size()));
    for (size_t r = 0; r < tests.size(); ++r)
        putRow(tests_, static_cast<int>(r), historyTestCells(tests[r]), 3);
    tests_->resizeColumnsToContents();
    for (int c = 1; c <= 2; ++c)
        tests_->setColumnWidth(c, std::min(tests_->columnWidth(c), kWidestTextColumn));
    tests_->resizeRowsToContents();
    QStringList closing;
    if (!model_.history.unread.empty())
        closing.append(QStringLiteral("%1の当選番号は読めないため、除きました。")
                           .arg(drawsText(model_.history.unread)));
    closing.append(model_.history.conclusion);
    conclusion_->setText(closing.join(u'\n'));
}

// Escape closes it, as it does a dialog, wherever the focus is in it.
void BacktestWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// A walk stops with the window; opened again, it walks anew.
void BacktestWindow::closeEvent(QCloseEvent* event) {
    letRunGo();
    QWidget::closeEvent(event);
}

} // namespace sorabako
