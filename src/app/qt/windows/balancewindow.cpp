#include "app/qt/windows/balancewindow.h"

#include "app/qt/windows/filefollower.h"
#include "app/qt/look.h"
#include "model/historyfile.h"
#include "model/programfiles.h"
#include "platform/platform.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace sorabako {

namespace {

const QStringList kColumns = {QStringLiteral("回"),   QStringLiteral("口数"), QStringLiteral("購入額"),
                              QStringLiteral("1等"),  QStringLiteral("2等"),  QStringLiteral("3等"),
                              QStringLiteral("4等"),  QStringLiteral("当選金"), QStringLiteral("収支"),
                              QStringLiteral("累計")};

// One draw's actual amounts for one winning line of each tier, starting from those in use.
std::optional<PrizeAmounts> askAmounts(QWidget* parent, int draw, const PrizeAmounts& now) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("AmountsDialog"));
    dialog.setWindowTitle(QStringLiteral("第%1回の賞金").arg(draw));
    applyDialogLook(dialog, true);
    auto* form = new QFormLayout;
    std::array<QSpinBox*, kTiers + 1> boxes{};
    for (int t = 1; t <= kTiers; ++t) {
        auto* box = new QSpinBox(&dialog);
        box->setObjectName(QStringLiteral("Tier%1").arg(t));
        box->setRange(0, 2'000'000'000);
        box->setGroupSeparatorShown(true);
        box->setSuffix(QStringLiteral("円"));
        box->setValue(static_cast<int>(now[static_cast<size_t>(t)]));
        boxes[static_cast<size_t>(t)] = box;
        QLabel* label = namedLabel(&dialog, "TierLabel", namedFont(kPGothic, 10.5, true), kYellow);
        label->setText(QStringLiteral("%1等 1口").arg(t));
        form->addRow(label, box);
    }
    auto* ok = namedButton(&dialog, "OKButton", QStringLiteral("OK"));
    ok->setDefault(true);
    auto* cancel = namedButton(&dialog, "CancelButton", QStringLiteral("ｷｬﾝｾﾙ"));
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addLayout(buttons);
    boxes[1]->setFocus();
    boxes[1]->selectAll();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PrizeAmounts amounts{};
    for (int t = 1; t <= kTiers; ++t)
        amounts[static_cast<size_t>(t)] = boxes[static_cast<size_t>(t)]->value();
    return amounts;
}

// Which of the purchases covering `draw` to delete: the index of the one chosen, or nothing.
std::optional<size_t> askWhichPurchase(QWidget* parent, int draw,
                                       const std::vector<PurchaseSummary>& purchases) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PurchaseChoiceDialog"));
    dialog.setWindowTitle(QStringLiteral("購入の削除"));
    applyDialogLook(dialog, true);
    QLabel* prompt = namedLabel(&dialog, "Prompt", namedFont(kPGothic, 10.5, true), kYellow);
    prompt->setText(deleteChoicePrompt(draw, static_cast<int>(purchases.size())));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("Purchases"));
    list->setFont(namedFont(kGothic, 10));
    for (const PurchaseSummary& p : purchases)
        list->addItem(p.text());
    auto* remove = namedButton(&dialog, "DeleteButton", QStringLiteral("削除"));
    auto* cancel = namedButton(&dialog, "CancelButton", QStringLiteral("ｷｬﾝｾﾙ"));
    cancel->setDefault(true);
    // Nothing is deleted before the player picks one.
    remove->setEnabled(false);
    QObject::connect(list, &QListWidget::currentRowChanged, remove,
                     [remove](int row) { remove->setEnabled(row >= 0); });
    QObject::connect(remove, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(remove);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(prompt);
    layout->addWidget(list);
    layout->addLayout(buttons);
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() + 24);
    // Focus on the list would pick its first purchase by itself.
    cancel->setFocus();
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
        return std::nullopt;
    return static_cast<size_t>(list->currentRow());
}

} // namespace

BalanceChart::BalanceChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BalanceChart"));
    setMinimumHeight(120);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void BalanceChart::setRows(const std::vector<DrawBalance>& rows) {
    rows_ = rows;
    update();
}

QFont BalanceChart::labelFont() {
    return namedFont(kGothic, 8);
}

std::pair<qint64, qint64> BalanceChart::range() const {
    qint64 low = 0;
    qint64 high = 0;
    for (const DrawBalance& r : rows_) {
        low = std::min(low, r.running);
        high = std::max(high, r.running);
    }
    if (high == low)
        high = low + 1;
    return {low, high};
}

QRectF BalanceChart::plotArea() const {
    // The axis labels are as wide as the wider of them needs, sign and all.
    const std::pair<qint64, qint64> span = range();
    const QFontMetricsF metrics(labelFont(), this);
    const double labels = std::max(metrics.horizontalAdvance(yen(span.second)),
                                   metrics.horizontalAdvance(yen(span.first)));
    return QRectF(rect()).adjusted(std::ceil(labels) + 4 + kLabelGap, 12, -12, -20);
}

void BalanceChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const std::pair<qint64, qint64> span = range();
    const qint64 low = span.first;
    const qint64 high = span.second;
    const QRectF area = plotArea();
    const double labels = area.left() - kLabelGap;
    const auto y = [&](qint64 v) {
        return area.bottom() - area.height() * static_cast<double>(v - low) / static_cast<double>(high - low);
    };
    p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    p.drawLine(QPointF(area.left(), y(0)), QPointF(area.right(), y(0)));
    p.setPen(Qt::black);
    p.setFont(labelFont());
    p.drawText(QRectF(0, y(high) - 8, labels, 16), Qt::AlignRight | Qt::AlignVCenter, yen(high));
    p.drawText(QRectF(0, y(low) - 8, labels, 16), Qt::AlignRight | Qt::AlignVCenter, yen(low));
    if (rows_.empty())
        return;
    p.drawText(QRectF(area.left(), area.bottom() + 2, 120, 16), Qt::AlignLeft,
               QStringLiteral("第%1回").arg(rows_.front().draw));
    p.drawText(QRectF(area.right() - 120, area.bottom() + 2, 120, 16), Qt::AlignRight,
               QStringLiteral("第%1回").arg(rows_.back().draw));
    QPainterPath path;
    const double step = rows_.size() > 1 ? area.width() / static_cast<double>(rows_.size() - 1) : 0;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const QPointF at(area.left() + step * static_cast<double>(i), y(rows_[i].running));
        if (i == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    p.setPen(QPen(QColor(0, 0, 160), 2));
    p.drawPath(path);
}

BalanceWindow::BalanceWindow(Platform& platform, const QString& startdir, const QString& datadir,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), platform_(platform), datadir_(datadir) {
    setObjectName(QStringLiteral("BalanceWindow"));
    setWindowTitle(kBalanceTitle);
    model_.startdir = startdir;
    resize(760, 560);

    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("BalanceTable"));
    table_->setColumnCount(static_cast<int>(kColumns.size()));
    table_->setHorizontalHeaderLabels(kColumns);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setFont(namedFont(kGothic, 10));

    expectation_ = namedLabel(this, "Expectation", namedFont(kPGothic, 9.75), Qt::black);
    expectation_->setWordWrap(true);
    status_ = namedLabel(this, "Status", namedFont(kPGothic, 9.75), QColor(160, 0, 0));
    status_->setWordWrap(true);
    chart_ = new BalanceChart(this);

    amountsButton_ = namedButton(this, "AmountsButton", QStringLiteral("賞金の入力..."));
    deleteButton_ = namedButton(this, "DeleteButton", QStringLiteral("購入の削除"));
    copyButton_ = namedButton(this, "CopyButton", QStringLiteral("ｺﾋﾟｰ(&C)"));
    saveButton_ = namedButton(this, "SaveButton", QStringLiteral("保存(csv形式)"));
    reloadButton_ = namedButton(this, "ReloadButton", QStringLiteral("更新"));
    closeButton_ = namedButton(this, "CloseButton", QStringLiteral("閉じる"));
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(amountsButton_, &QPushButton::clicked, this, &BalanceWindow::editAmounts);
    connect(deleteButton_, &QPushButton::clicked, this, &BalanceWindow::deletePurchase);
    connect(copyButton_, &QPushButton::clicked, this, &BalanceWindow::copyTable);
    connect(saveButton_, &QPushButton::clicked, this,
            [this] { saveBalanceCsv(platform_, model_, datadir_); });
    connect(reloadButton_, &QPushButton::clicked, this, &BalanceWindow::refresh);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(amountsButton_);
    buttons->addWidget(deleteButton_);
    buttons->addStretch();
    buttons->addWidget(copyButton_);
    buttons->addWidget(saveButton_);
    buttons->addWidget(reloadButton_);
    // 閉じる under the chart at the right, as in a dialog; the top row keeps its width.
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(status_);
    layout->addWidget(table_, 3);
    layout->addWidget(expectation_);
    layout->addWidget(chart_, 2);
    layout->addLayout(closing);

    follower_ = new FileFollower(
        {model_.startdir + u'/' + kLedgerFileName, model_.startdir + u'/' + kHistoryFileName}, 300,
        [this] { refresh(); }, this);
    refresh();
}

void BalanceWindow::refresh() {
    follower_->markRead();
    model_.reload();
    showModel();
}

void BalanceWindow::showModel() {
    const int selected = selectedDraw();
    const int rows = static_cast<int>(model_.rows.size());
    table_->setRowCount(rows + (rows > 0 ? 1 : 0));
    const auto put = [this](int r, const QStringList& cells, bool bold) {
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(c == 0 ? (Qt::AlignLeft | Qt::AlignVCenter)
                                          : (Qt::AlignRight | Qt::AlignVCenter));
            if (bold) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            if (cells[c].startsWith(u'-'))
                item->setForeground(QColor(192, 0, 0));
            table_->setItem(r, c, item);
        }
    };
    for (int r = 0; r < rows; ++r) {
        put(r, model_.cells(model_.rows[static_cast<size_t>(r)]), false);
        if (model_.rows[static_cast<size_t>(r)].draw == selected)
            table_->selectRow(r);
    }
    if (rows > 0)
        put(rows, model_.totalCells(), true);
    table_->resizeColumnsToContents();
    expectation_->setText(rows > 0 ? model_.expectationText() : QString());
    status_->setText(model_.status);
    status_->setVisible(!model_.status.isEmpty());
    chart_->setRows(model_.rows);
    amountsButton_->setEnabled(rows > 0);
    deleteButton_->setEnabled(rows > 0);
    copyButton_->setEnabled(rows > 0);
    saveButton_->setEnabled(rows > 0);
}

int BalanceWindow::selectedDraw() const {
    if (model_.rows.empty())
        return 0;
    const int r = table_->currentRow();
    if (r >= 0 && r < static_cast<int>(model_.rows.size()))
        return model_.rows[static_cast<size_t>(r)].draw;
    return model_.rows.back().draw;
}

void BalanceWindow::copyTable() {
    platform_.setClipboardText(balanceCopyText(model_));
}

std::function<void()> BalanceWindow::waitingShown() {
    return [this] {
        busy_ = true;
        platform_.setBusy(true);
    };
}

void BalanceWindow::tell(const QString& error, const QString& notice) {
    if (busy_)
        platform_.setBusy(false);
    busy_ = false;
    if (!error.isEmpty())
        platform_.messageBox(error, MsgButtons::Ok, MsgIcon::Error);
    else if (!notice.isEmpty())
        platform_.messageBox(notice);
}

void BalanceWindow::editAmounts() {
    const int draw = selectedDraw();
    if (draw == 0)
        return;
    if (const QString refused = amountsRefusal(model_, draw); !refused.isEmpty()) {
        platform_.messageBox(refused, MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    const auto entered = model_.ledger.amounts.find(draw);
    const PrizeAmounts now = entered != model_.ledger.amounts.end() ? entered->second : kReferencePrizes;
    const std::optional<PrizeAmounts> amounts = askAmounts(this, draw, now);
    if (!amounts)
        return;
    QString notice;
    const QString error = setPrizeAmounts(model_, draw, *amounts, &notice, waitingShown());
    tell(error, notice);
    follower_->markRead();
    showModel();
}

void BalanceWindow::deletePurchase() {
    const int draw = selectedDraw();
    const std::vector<PurchaseSummary> purchases = purchaseSummaries(model_.ledger, draw);
    if (purchases.empty())
        return;
    int chosen = purchases.front().purchase;
    if (purchases.size() == 1) {
        if (platform_.messageBox(deletePrompt(model_.ledger, draw), MsgButtons::OkCancel,
                                 MsgIcon::Question) != MsgAnswer::Ok)
            return;
    } else {
        // Two or more: the player says which; the others stay.
        const std::optional<size_t> picked = askWhichPurchase(this, draw, purchases);
        if (!picked)
            return;
        chosen = purchases[*picked].purchase;
    }
    QString notice;
    const QString error = deletePurchases(model_, {chosen}, &notice, waitingShown());
    tell(error, notice);
    follower_->markRead();
    showModel();
}

// Escape closes it, as it does a dialog, wherever the focus is in it.
void BalanceWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace sorabako
