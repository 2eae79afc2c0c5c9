// 組合せ保証's window: its controls, where they stand, and what each of them calls. What the
// window shows and does is wheelwindow.cpp's.

#include "app/qt/windows/wheelwindow.h"

#include "app/qt/grid/gridview.h"
#include "app/qt/look.h"
#include "app/qt/twips.h"
#include "app/qt/windows/wheellinesmodel.h"
#include "model/sheetlayout.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace sorabako {

namespace {

// Builds both tables of the odds frame as displays only: no row header, no editing, no selection
// and no focus. With a fixed size policy and no scroll bars, the layout gives each table exactly
// the size set for it rather than stretching it.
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
    // Each row is the font's line height plus 6 pixels, so the text sits with some room and the
    // height does not depend on the style's default.
    table->verticalHeader()->setDefaultSectionSize(QFontMetrics(table->font()).height() + 6);
    table->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return table;
}

QSpinBox* makeFigureBox(QWidget* parent, const char* name) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // The t and m boxes accept only 2 to 5, so the model setters wired in connectEvents never
    // receive a value outside that range from these boxes.
    box->setRange(2, 5);
    box->setFont(namedFont(kGothic, 11.25));
    return box;
}

} // namespace

// Creates every child widget and keeps the ones the window later reads or fills in the member
// pointers. All are parented to this window or to one of its group boxes, so Qt deletes them with
// the window. It must run before connectEvents, which connects to these pointers while they would
// otherwise still be null.
void WheelWindow::buildControls() {
    const QFont labelFont = namedFont(kPGothic, 9.75);

    auto* poolFrame = new QGroupBox(QStringLiteral(" プール "), this);
    poolFrame->setObjectName(QStringLiteral("PoolFrame"));
    // The sheet view draws model_.sheet, the window's own sheet, in a font whose size the sheet
    // itself gives.
    sheet_ = new GridView(model_.sheet, namedFont(kGothic, model_.sheet.fontSize()), poolFrame);
    sheet_->setObjectName(QStringLiteral("PoolSheet"));
    sheet_->setToolTip(QStringLiteral("ｸﾘｯｸでﾌﾟｰﾙに入れる (もう一度ｸﾘｯｸで外す)"));
    sheet_->setContextMenuPolicy(Qt::PreventContextMenu);
    // Tab moves focus out of the sheet instead of between its cells, so the keyboard reaches the
    // text field next.
    sheet_->setTabKeyNavigation(false);
    // The size is given in twips and converted at the screen's logical DPI on each axis, so the
    // sheet keeps the same physical size on screens of different density.
    sheet_->setFixedSize(twipsToPixels(1815, logicalDpiX()), twipsToPixels(2940, logicalDpiY()));
    sheet_->refresh();

    auto* typedHeading = namedLabel(poolFrame, "PoolHeading", labelFont, Qt::black);
    typedHeading->setText(QStringLiteral("数字 (例: 1-12 / 3 7 13 22 30 31)"));
    poolEdit_ = new QLineEdit(poolFrame);
    poolEdit_->setObjectName(QStringLiteral("PoolText"));
    poolEdit_->setFont(namedFont(kGothic, 11.25));
    poolError_ = namedLabel(poolFrame, "PoolError", labelFont, QColor(192, 0, 0));
    // Wrapping lets a long error spread over several lines instead of widening the pool side.
    poolError_->setWordWrap(true);
    listNumbersButton_ =
        namedButton(poolFrame, "ListNumbersButton", QStringLiteral("リストの数字"));
    listNumbersButton_->setToolTip(QStringLiteral("組合せデータ A～J の正しい行の数字すべて"));

    ifDrawnBox_ = makeFigureBox(poolFrame, "IfDrawnBox");
    matchBox_ = makeFigureBox(poolFrame, "MatchBox");
    auto* figures = new QHBoxLayout;
    // Makes a black caption in the pool frame. The lambda captures poolFrame and labelFont by
    // reference, which is fine because it is used only inside this function.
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
    // The stretch keeps both boxes and their captions packed at the left.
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
    // The sheet keeps its fixed size at the top left, and the column beside it takes stretch 1, so
    // any spare width goes to the text field and the labels.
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
    // The model belongs to the window, not to the frame; the list view only shows it, since
    // setModel does not take ownership.
    lines_ = new WheelLinesModel(this);
    linesView_ = new QListView(linesFrame);
    linesView_->setObjectName(QStringLiteral("Lines"));
    linesView_->setModel(lines_);
    linesView_->setFont(namedFont(kGothic, 11.25));
    // Uniform sizes let the view measure one row for all of them, which keeps a long list of lines
    // cheap to lay out.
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
    // The list takes all the height the frame has left after the status, the buttons and the
    // verdict.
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

    // The "&C" makes Alt+C the shortcut for copying.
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
    // The pool and lines frames split the top row's spare width 3 to 2. The top row takes all
    // spare height, while the odds frame and the button row keep their natural heights.
    top->addWidget(poolFrame, 3);
    top->addWidget(linesFrame, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(goodFrame);
    layout->addLayout(buttons);
}

// Connects each control either to a model function or to one of the window's commands. The sheet
// and the text field reach caseEdited only when their model function reports that the case
// changed, so clicks or typing that change nothing start no search.
void WheelWindow::connectEvents() {
    connect(&poller_, &QTimer::timeout, this, &WheelWindow::poll);
    connect(&startSoon_, &QTimer::timeout, this, [this] {
        // The delayed start acts only while the model still wants a search and no job is running.
        // A timeout that fires after a search has begun, or after the case stopped needing one,
        // does nothing.
        if (model_.phase == WheelPhase::Searching && !job_)
            startSearch(false);
    });
    connect(sheet_, &GridView::gridClicked, this, [this] {
        // wheelSheetClick works on the sheet's current row and column, not on a position passed by
        // the signal.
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
    // textEdited fires only for the user's own typing, not when the field's text is set from code,
    // so filling the field from the model does not loop back here. When wheelPoolTyped reports no
    // change, the window is only redrawn from the model and no search is asked for.
    connect(poolEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (wheelPoolTyped(model_, text))
            caseEdited();
        else
            showModel();
    });
    connect(ifDrawnBox_, &QSpinBox::valueChanged, this, [this](int value) {
        // A change of t or m always counts as an edit of the case, unlike a sheet click or typed
        // text, where the model decides whether anything changed.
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
    // 閉じる goes through QWidget::close, so it takes the same closeEvent path as Escape and the
    // window's close box.
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
}

} // namespace sorabako
