#include "app/qt/windows/backtestwindow.h"

#include "app/qt/look.h"
#include "model/form1.h"
#include "platform/platform.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace sorabako {

namespace {

constexpr int kPollMilliseconds = 100;
constexpr int kMethodRows = 5; // four makers and the list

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
    // Wider than it is shown: the scroll bar along the bottom takes a row's room otherwise.
    const int wide = table->horizontalHeader()->length() +
                     (table->verticalHeader()->isVisible() ? table->verticalHeader()->width() : 0) +
                     2 * table->frameWidth();
    if (wide > table->width())
        height += table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
    table->setFixedHeight(height);
}

// Long texts wrap within a column this wide, at the ・ between their parts.
constexpr int kWidestTextColumn = 260;

// A cell's text that may break only after a ・: each part (「2個以上 52」) stays on one line.
QString partsKeptWhole(const QString& text) {
    static constexpr QChar kWordJoiner(0x2060);
    static constexpr QChar kBreak(0x200B);
    static constexpr QChar kFixedBlank(0x00A0);
    QString out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0)
            out += text[i - 1] == u'・' ? kBreak : kWordJoiner;
        out += text[i] == u' ' ? kFixedBlank : text[i];
    }
    return out;
}

// Whether a line of Japanese prose may break before or after the character.
bool breaksAround(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) ||
           (u >= 0xFF01 && u <= 0xFF60);
}

// A sentence that may break between its Japanese characters but keeps a figure with its unit and
// a word of Latin letters or half-width kana whole (「35口」, 「0.00400」, 「ﾗﾝﾀﾞﾑ」).
QString figuresKeptWhole(const QString& text) {
    static constexpr QChar kWordJoiner(0x2060);
    QString out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0 && !text[i - 1].isSpace() && !text[i].isSpace() &&
            !(breaksAround(text[i - 1]) && breaksAround(text[i])))
            out += kWordJoiner;
        out += text[i];
    }
    return out;
}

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
    // Whatever is typed is taken, and a seed that cannot be used is refused with the range.
    seed_->setMaxLength(20);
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

    methods_ = namedTable(this, "MethodTable", methodScreenColumns());
    const QStringList tips = methodColumnTips();
    for (int c = 0; c < tips.size(); ++c)
        if (!tips[c].isEmpty())
            methods_->horizontalHeaderItem(c)->setToolTip(tips[c]);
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
    layout->addWidget(tests_);
    layout->addWidget(conclusion_);
    layout->addStretch(1);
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
    const std::optional<std::uint64_t> typed = typedSeed(seed_->text());
    if (!typed) {
        form_.platform().messageBox(seedRefusal(seed_->text()), MsgButtons::Ok, MsgIcon::Error);
        seed_->setFocus();
        seed_->selectAll();
        return;
    }
    letRunGo();
    model_.seed = *typed;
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
    const std::vector<QStringList> cells = methodRows(rows, FigureStyle::Screen);
    for (size_t r = 0; r < rows.size(); ++r) {
        putRow(methods_, static_cast<int>(r), cells[r], 1);
        verdicts.append(QStringLiteral("%1: %2").arg(rows[r].name, rows[r].verdict));
    }
    methods_->resizeColumnsToContents();
    methods_->resizeRowsToContents();
    verdicts.append(model_.notes());
    verdicts_->setText(figuresKeptWhole(verdicts.join(u'\n')));

    const std::vector<HistoryTest>& tests = model_.history.tests;
    tests_->setRowCount(static_cast<int>(tests.size()));
    for (size_t r = 0; r < tests.size(); ++r) {
        QStringList texts = historyTestCells(tests[r]);
        for (int c = 1; c <= 2; ++c)
            texts[c] = partsKeptWhole(texts[c]);
        putRow(tests_, static_cast<int>(r), texts, 3);
    }
    tests_->resizeColumnsToContents();
    for (int c = 1; c <= 2; ++c)
        tests_->setColumnWidth(c, std::min(tests_->columnWidth(c), kWidestTextColumn));
    tests_->resizeRowsToContents();
    conclusion_->setText(figuresKeptWhole(model_.historyClosing()));
    fitToContents();
}

// Both tables as tall as their rows, at the window's width.
void BacktestWindow::fitTables() {
    fitHeight(methods_, kMethodRows);
    fitHeight(tests_, tests_->rowCount());
}

// Every row of both tables and every sentence in sight: the tables as tall as their rows, and
// the window taller (as far as the screen goes) rather than lay the sentences over a table.
void BacktestWindow::fitToContents() {
    fitTables();
    QLayout* content = layout();
    const int needed = content->hasHeightForWidth() ? content->totalHeightForWidth(width())
                                                    : content->totalSizeHint().height();
    // The makers' table whole across, too, where the screen has the room.
    const QMargins margins = content->contentsMargins();
    const int wide = methods_->horizontalHeader()->length() + 2 * methods_->frameWidth() +
                     margins.left() + margins.right();
    const QScreen* shown = screen();
    const QRect screenRoom = shown ? shown->availableGeometry() : QRect();
    const int frameHeight = frameGeometry().height() - height();
    const int frameWidth = frameGeometry().width() - width();
    const int tall = shown ? std::min(needed, screenRoom.height() - frameHeight) : needed;
    const int across = shown ? std::min(wide, screenRoom.width() - frameWidth) : wide;
    if (tall <= height() && across <= width())
        return;
    resize(std::max(width(), across), std::max(height(), tall));
    // Grown past the screen's edge: back in, so that its buttons stay in reach.
    if (shown) {
        const QRect now = frameGeometry();
        move(
            std::max(screenRoom.left(), std::min(now.left(), screenRoom.right() - now.width() + 1)),
            std::max(screenRoom.top(),
                     std::min(now.top(), screenRoom.bottom() - now.height() + 1)));
    }
}

void BacktestWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitTables();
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
