/*
 * Builds the 購入の記録 dialog from layouts: spin boxes for the first draw, 継続 and price, then either
 * ten row check boxes or one label for a set of lines, then the total and a note. Each change
 * writes the new value straight into PurchaseModel and calls showModel, which redraws the total,
 * the note and OK's enabled state from the model. OK hands the model to purchaseOk with the
 * current time, and the dialog closes once the model is no longer visible. runLinesPurchase opens
 * the same dialog for a set of lines.
 */
#include "app/qt/dialogs/purchasedialog.h"

#include "app/qt/look.h"
#include "model/form1.h"
#include "purchases/purchase.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace sorabako {

PurchaseDialog::PurchaseDialog(Form1& form, PurchaseModel& model, QWidget* parent)
    : QDialog(parent), form_(form), model_(model) {
    setObjectName(QStringLiteral("PurchaseDialog"));
    setWindowTitle(QStringLiteral("購入の記録"));
    applyDialogLook(*this, true);
    buildControls();
    connectEvents();
    showModel();
    // Focus starts on OK, so Enter records the purchase with the values the model proposed.
    ui_.OKButton->setFocus();
}

// The controls at their places, holding the model's first values.
void PurchaseDialog::buildControls() {
    const QFont font = namedFont(kPGothic, 10.5, true);

    ui_.firstDraw = new QSpinBox(this);
    ui_.firstDraw->setObjectName(QStringLiteral("FirstDraw"));
    // The spin box's first value comes from model_.firstDraw, and the prefix and suffix make it
    // read 第1401回.
    ui_.firstDraw->setRange(1, 999'999'999);
    ui_.firstDraw->setPrefix(QStringLiteral("第"));
    ui_.firstDraw->setSuffix(QStringLiteral("回"));
    ui_.firstDraw->setValue(model_.firstDraw);
    ui_.draws = new QSpinBox(this);
    ui_.draws->setObjectName(QStringLiteral("Draws"));
    // 継続 is limited to 1..kMaxRunDraws draws.
    ui_.draws->setRange(1, kMaxRunDraws);
    ui_.draws->setSuffix(QStringLiteral("回"));
    ui_.draws->setValue(model_.draws);
    ui_.price = new QSpinBox(this);
    ui_.price->setObjectName(QStringLiteral("Price"));
    // The price moves in steps of 10 yen with the arrows, but typing accepts any whole value from
    // 1 to 1,000,000.
    ui_.price->setRange(1, 1'000'000);
    ui_.price->setSingleStep(10);
    ui_.price->setSuffix(QStringLiteral("円"));
    ui_.price->setValue(model_.price);

    auto* head = new QGridLayout;
    QLabel* draw = namedLabel(this, "DrawLabel", font, kYellow);
    draw->setText(QStringLiteral("購入した回"));
    head->addWidget(draw, 0, 0);
    head->addWidget(ui_.firstDraw, 0, 1);
    QLabel* runs = namedLabel(this, "DrawsLabel", font, kYellow);
    runs->setText(QStringLiteral("継続"));
    head->addWidget(runs, 0, 2);
    head->addWidget(ui_.draws, 0, 3);
    QLabel* price = namedLabel(this, "PriceLabel", font, kYellow);
    price->setText(QStringLiteral("1口の価格"));
    head->addWidget(price, 1, 0);
    head->addWidget(ui_.price, 1, 1);

    auto* rows = new QGridLayout;
    // For a set, a single label replaces the rows, and no row check box is created.
    if (model_.ofSet()) {
        ui_.setLines = namedLabel(this, "SetLines", namedFont(kGothic, 10.5), Qt::white);
        ui_.setLines->setText(model_.setTitle);
        rows->addWidget(ui_.setLines, 0, 0);
    }
    // connectEvents must loop under the same !ofSet() condition, because for a set ui_.rows stays
    // filled with null pointers.
    for (int r = 0; r < kPurchaseRows && !model_.ofSet(); ++r) {
        // Each check box shows the model's text for row r, built from the list grid's column 1 at
        // row r + 1.
        auto* box = new QCheckBox(model_.rowText(r, form_.MSFlexGrid2.text(r + 1, 1)), this);
        // The boxes are named RowA to RowJ, one for each row index 0 to 9.
        box->setObjectName(QStringLiteral("Row%1").arg(QChar(u'A' + r)));
        box->setFont(namedFont(kGothic, 10.5));
        QPalette pal = box->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        // A row that cannot be bought is greyed, its reason beside it.
        pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(150, 150, 150));
        box->setPalette(pal);
        // A row without a line in the model cannot be checked; its box is greyed and shows the
        // reason from rowText.
        const bool valid = model_.rows[static_cast<size_t>(r)].has_value();
        box->setEnabled(valid);
        box->setChecked(model_.checked[static_cast<size_t>(r)]);
        ui_.rows[static_cast<size_t>(r)] = box;
        // Five rows to a column: A to E stand in column 0 and F to J in column 1, so F (r = 5)
        // sits at row 0, column 1.
        rows->addWidget(box, r % 5, r / 5);
    }

    ui_.total = namedLabel(this, "Total", font, Qt::white);
    ui_.note = namedLabel(this, "Note", namedFont(kPGothic, 9), kCyan);
    ui_.note->setWordWrap(true);
    ui_.OKButton = namedButton(this, "OKButton", QStringLiteral("OK"));
    ui_.OKButton->setDefault(true);
    ui_.CancelButton = namedButton(this, "CancelButton", QStringLiteral("ｷｬﾝｾﾙ"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ui_.OKButton);
    buttons->addWidget(ui_.CancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(rows);
    layout->addWidget(ui_.total);
    layout->addWidget(ui_.note);
    layout->addLayout(buttons);
}

// Each control changes the model, and the model is shown again.
void PurchaseDialog::connectEvents() {
    for (int r = 0; r < kPurchaseRows && !model_.ofSet(); ++r)
        connect(ui_.rows[static_cast<size_t>(r)], &QCheckBox::toggled, this, [this, r](bool on) {
            model_.checked[static_cast<size_t>(r)] = on;
            showModel();
        });
    connect(ui_.firstDraw, &QSpinBox::valueChanged, this, [this](int v) {
        model_.firstDraw = v;
        showModel();
    });
    connect(ui_.draws, &QSpinBox::valueChanged, this, [this](int v) {
        model_.draws = v;
        showModel();
    });
    connect(ui_.price, &QSpinBox::valueChanged, this, [this](int v) {
        model_.price = v;
        showModel();
    });
    connect(ui_.OKButton, &QPushButton::clicked, this, [this] {
        // The recording time is passed as text in the form yyyy/MM/dd HH:mm.
        purchaseOk(form_, model_,
                   QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm")));
        // The dialog closes only when purchaseOk has hidden the model; otherwise it stays open.
        if (!model_.visible)
            accept();
    });
    // Cancel leaves the model's values unrecorded.
    connect(ui_.CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void PurchaseDialog::showModel() {
    ui_.total->setText(QStringLiteral("合計 ") + model_.totalText());
    ui_.note->setText(model_.note);
    // An empty note is hidden, and its line gives way to the rest of the layout.
    ui_.note->setVisible(!model_.note.isEmpty());
    ui_.OKButton->setEnabled(model_.okEnabled());
}

// When openLinesPurchase gives no model, no dialog opens and the result is false.
bool runLinesPurchase(Form1& form, QWidget* parent, const std::vector<NumberMask>& lines) {
    std::optional<PurchaseModel> model = openLinesPurchase(
        form, lines,
        QStringLiteral("組合せ保証の %1 口").arg(yen(static_cast<qint64>(lines.size()))));
    if (!model)
        return false;
    PurchaseDialog dialog(form, *model, parent);
    // Only an accepted dialog counts as recorded; ｷｬﾝｾﾙ or Escape gives false.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace sorabako
