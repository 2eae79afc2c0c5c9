/*
 * Builds the 収支 window: the button row, a status line, the table of draws, the expectation text,
 * the chart, and 閉じる at the bottom right. refresh() reads the model and showModel() puts it on
 * screen. A FileFollower watches the ledger, history and prize files and calls refresh() once
 * changes have been quiet for 300 ms, and only when the files' size or times differ from those
 * recorded by markRead(). editAmounts and deletePurchase both act on selectedDraw(). They pass
 * waitingShown()'s hook to the model call and report the result through tell().
 */
#include "app/qt/windows/balancewindow.h"

#include "app/qt/dialogs/amountsdialog.h"
#include "app/qt/look.h"
#include "app/qt/windows/balancechart.h"
#include "app/qt/windows/filefollower.h"
#include "model/historyfile.h"
#include "model/programfiles.h"
#include "platform/platform.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace sorabako {

namespace {

// showModel() places cells by position under these headings. Column 0 is left-aligned and the rest
// are right-aligned.
const QStringList kColumns = {QStringLiteral("回"),     QStringLiteral("口数"),
                              QStringLiteral("購入額"), QStringLiteral("1等"),
                              QStringLiteral("2等"),    QStringLiteral("3等"),
                              QStringLiteral("4等"),    QStringLiteral("当選金"),
                              QStringLiteral("収支"),   QStringLiteral("累計")};

} // namespace

BalanceWindow::BalanceWindow(Platform& platform, const QString& startdir, const QString& datadir,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), platform_(platform), datadir_(datadir) {
    setObjectName(QStringLiteral("BalanceWindow"));
    setWindowTitle(kBalanceTitle);
    model_.startdir = startdir;
    resize(760, 560);

    table_ = namedTable(this, "BalanceTable", kColumns);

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

    // Must exist before the first refresh(), which calls follower_->markRead().
    follower_ = new FileFollower(
        {model_.startdir + u'/' + kLedgerFileName, model_.startdir + u'/' + kHistoryFileName,
         model_.startdir + u'/' + kPrizeFileName},
        300, [this] { refresh(); }, this);
    refresh();
}

void BalanceWindow::refresh() {
    // The stamps are taken before reading. If a file changes during reload, it then differs from
    // them and brings another refresh.
    follower_->markRead();
    model_.reload();
    showModel();
}

void BalanceWindow::showModel() {
    // Taken before the rows are rebuilt, so the same draw is selected again. With no current row
    // this is the last draw, so a new window selects its last row.
    const int selected = selectedDraw();
    const int rows = static_cast<int>(model_.rows.size());
    // One extra row holds the totals, and only when there are draws.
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
            // Any cell whose text begins with '-' is shown in red.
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
    const QString note = model_.amountsNote();
    // The amounts note goes on its own line under the expectation. With no rows the label is
    // emptied.
    expectation_->setText(rows > 0 ? model_.expectationText() +
                                         (note.isEmpty() ? QString() : u'\n' + note)
                                   : QString());
    status_->setText(model_.status);
    status_->setVisible(!model_.status.isEmpty());
    chart_->setRows(model_.rows);
    // All four actions need at least one draw; the status line above is hidden while empty.
    amountsButton_->setEnabled(rows > 0);
    deleteButton_->setEnabled(rows > 0);
    copyButton_->setEnabled(rows > 0);
    saveButton_->setEnabled(rows > 0);
}

int BalanceWindow::selectedDraw() const {
    if (model_.rows.empty())
        return 0;
    // currentRow() may be -1 or the totals row (index rows.size()). Both fall back to the last
    // draw.
    const int r = table_->currentRow();
    if (r >= 0 && r < static_cast<int>(model_.rows.size()))
        return model_.rows[static_cast<size_t>(r)].draw;
    return model_.rows.back().draw;
}

void BalanceWindow::copyTable() {
    platform_.setClipboardText(balanceCopyText(model_));
}

std::function<void()> BalanceWindow::waitingShown() {
    // The hook runs only if the model call invokes it. busy_ records whether the hourglass was
    // set, so tell() clears only what was set.
    return [this] {
        busy_ = true;
        platform_.setBusy(true);
    };
}

void BalanceWindow::tell(const QString& error, const QString& notice) {
    if (busy_)
        platform_.setBusy(false);
    busy_ = false;
    // An error outranks a notice: the notice is shown only when there is no error.
    if (!error.isEmpty())
        platform_.messageBox(error, MsgButtons::Ok, MsgIcon::Error);
    else if (!notice.isEmpty())
        platform_.messageBox(notice);
}

void BalanceWindow::editAmounts() {
    const int draw = selectedDraw();
    // 0 means the table has no draws.
    if (draw == 0)
        return;
    if (const QString refused = amountsRefusal(model_, draw); !refused.isEmpty()) {
        platform_.messageBox(refused, MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    const auto entered = model_.ledger.amounts.find(draw);
    // A draw with no amounts entered yet opens the dialog with kReferencePrizes.
    const PrizeAmounts now =
        entered != model_.ledger.amounts.end() ? entered->second : kReferencePrizes;
    const std::optional<PrizeAmounts> amounts = askAmounts(this, draw, now);
    // A cancelled dialog writes nothing.
    if (!amounts)
        return;
    QString notice;
    const QString error = setPrizeAmounts(model_, draw, *amounts, &notice, waitingShown());
    tell(error, notice);
    // Takes the stamps the write left behind, so the follower does not reload for this window's
    // own change. showModel() then redraws from model_ as setPrizeAmounts left it.
    follower_->markRead();
    showModel();
}

void BalanceWindow::deletePurchase() {
    const int draw = selectedDraw();
    const std::vector<PurchaseSummary> purchases = purchaseSummaries(model_.ledger, draw);
    // If no purchase is found for the selected draw, nothing happens.
    if (purchases.empty())
        return;
    int chosen = purchases.front().purchase;
    if (purchases.size() == 1) {
        // Any answer other than Ok cancels the deletion.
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
    // Only the one chosen purchase is deleted, even when several cover the draw.
    const QString error = deletePurchases(model_, {chosen}, &notice, waitingShown());
    tell(error, notice);
    follower_->markRead();
    showModel();
}

// Escape closes it, as it does a dialog, wherever the focus is in it.
void BalanceWindow::keyPressEvent(QKeyEvent* event) {
    // Only Escape without modifiers closes the window; Escape with modifiers goes on to QWidget.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace sorabako
