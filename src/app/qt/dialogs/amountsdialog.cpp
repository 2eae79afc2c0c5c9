/*
 * Asks the two questions of 収支 in modal dialogs built on the spot from layouts. askAmounts shows
 * one spin box per tier, filled with the amounts in use, and returns what the player leaves in
 * them. askWhichPurchase lists the purchase summaries and returns the index of the row picked.
 * Each question runs with exec() and returns nothing unless the dialog is accepted, so a caller
 * acts only on a value it actually received.
 */
#include "app/qt/dialogs/amountsdialog.h"

#include "app/qt/look.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <array>

namespace sorabako {

std::optional<PrizeAmounts> askAmounts(QWidget* parent, int draw, const PrizeAmounts& now) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("AmountsDialog"));
    dialog.setWindowTitle(QStringLiteral("第%1回の賞金").arg(draw));
    applyDialogLook(dialog, true);
    auto* form = new QFormLayout;
    // Slot 0 stays empty so that tiers 1..kTiers index the array directly, as they index
    // PrizeAmounts.
    std::array<QSpinBox*, kTiers + 1> boxes{};
    for (int t = 1; t <= kTiers; ++t) {
        auto* box = new QSpinBox(&dialog);
        box->setObjectName(QStringLiteral("Tier%1").arg(t));
        // QSpinBox holds an int, so the upper bound stays below the int maximum of 2,147,483,647.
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
    // With the first tier focused and selected, typing at once replaces its amount.
    boxes[1]->setFocus();
    boxes[1]->selectAll();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The array starts zeroed, so slot 0 of the result stays 0.
    PrizeAmounts amounts{};
    for (int t = 1; t <= kTiers; ++t)
        amounts[static_cast<size_t>(t)] = boxes[static_cast<size_t>(t)]->value();
    return amounts;
}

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
    // Cancel is the default button, so pressing Enter before any choice deletes nothing.
    cancel->setDefault(true);
    // Nothing is deleted before the player picks one.
    remove->setEnabled(false);
    // The row is -1 when no item is current, which disables 削除 again.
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
    // The list is widened to its widest summary plus both frame edges and 24 pixels, so each line
    // shows whole without scrolling sideways.
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() + 24);
    // Focus on the list would pick its first purchase by itself.
    cancel->setFocus();
    // A rejected dialog, or an accepted one with no current row, both give nothing.
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
        return std::nullopt;
    // The rows were added in the order of `purchases`, so the row number is also that vector's
    // index.
    return static_cast<size_t>(list->currentRow());
}

} // namespace sorabako
