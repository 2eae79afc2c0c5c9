/*
 * Builds the 当選番号の取り込み dialog from layouts and turns its four buttons into model calls: reading
 * from the clipboard, reading from a file, OK, and ｷｬﾝｾﾙ. After each model call, afterEvent
 * redraws the dialog from ImportDrawsModel with showModel and accepts the dialog once the model is
 * no longer visible. The report box is a read-only preview, filled only when the model's report
 * text changes. Unlike the fixed add dialog, this one starts at a twip size and lets the layout
 * resize its controls.
 */
#include "app/qt/dialogs/importdrawsdialog.h"

#include "app/qt/look.h"
#include "app/qt/twips.h"
#include "history/importcommand.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sorabako {

namespace {

constexpr int kDialogWidthTwips = 10200;
constexpr int kDialogHeightTwips = 6600;

QLabel* makeLabel(QWidget* parent, const char* name, const QFont& font, const QColor& color) {
    QLabel* label = namedLabel(parent, name, font, color);
    label->setWordWrap(true);
    return label;
}

} // namespace

ImportDrawsDialog::ImportDrawsDialog(Form1& form, ImportDrawsModel& model, QWidget* parent)
    : QDialog(parent), form_(form), model_(model) {
    setObjectName(QStringLiteral("ImportDrawsDialog"));
    setWindowTitle(kImportTitle);
    applyDialogLook(*this, false);
    // This is only the starting size; the layouts let the user resize the dialog, and the report
    // grows with it.
    resize(twipsToPixels(kDialogWidthTwips, logicalDpiX()),
           twipsToPixels(kDialogHeightTwips, logicalDpiY()));
    buildControls();
    connectEvents();
    showModel();
    // Focus starts on OK, so Enter takes the shown preview at once.
    ui_.OKButton->setFocus();
}

void ImportDrawsDialog::buildControls() {
    ui_.source = makeLabel(this, "Label1", namedFont(kPGothic, 10.5, true), kYellow);
    ui_.note = makeLabel(this, "Label2", namedFont(kPGothic, 9), kCyan);

    ui_.report = new QPlainTextEdit(this);
    ui_.report->setObjectName(QStringLiteral("Text1"));
    ui_.report->setReadOnly(true);
    ui_.report->setLineWrapMode(QPlainTextEdit::NoWrap);
    ui_.report->setFont(namedFont(kGothic, 10.5));
    // Enter and Escape belong to the dialog's buttons, as everywhere else in it.
    ui_.report->setTabChangesFocus(true);

    ui_.status = makeLabel(this, "Label3", namedFont(kPGothic, 10.5, true), Qt::white);

    ui_.ClipboardButton =
        namedButton(this, "ClipboardButton", QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞから読む"));
    ui_.FileButton = namedButton(this, "FileButton", QStringLiteral("ﾌｧｲﾙから読む..."));
    ui_.OKButton = namedButton(this, "OKButton", QStringLiteral("OK"));
    ui_.OKButton->setDefault(true);
    ui_.CancelButton = namedButton(this, "CancelButton", QStringLiteral("ｷｬﾝｾﾙ"));
    // Both buttons are at least 1080 twips wide, the width of the classic buttons.
    for (QPushButton* b : {ui_.OKButton, ui_.CancelButton})
        b->setMinimumWidth(twipsToPixels(1080, logicalDpiX()));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ui_.ClipboardButton);
    buttons->addWidget(ui_.FileButton);
    buttons->addStretch();
    buttons->addWidget(ui_.OKButton);
    buttons->addWidget(ui_.CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui_.source);
    layout->addWidget(ui_.note);
    // The stretch factor 1 gives the report all the height the labels and buttons leave free.
    layout->addWidget(ui_.report, 1);
    layout->addWidget(ui_.status);
    layout->addLayout(buttons);
}

void ImportDrawsDialog::connectEvents() {
    // Reading from either source only fills the model; nothing is written until OK.
    connect(ui_.ClipboardButton, &QPushButton::clicked, this, [this] {
        importFromClipboard(form_, model_);
        afterEvent();
    });
    connect(ui_.FileButton, &QPushButton::clicked, this, [this] {
        importFromFile(form_, model_);
        afterEvent();
    });
    connect(ui_.OKButton, &QPushButton::clicked, this, [this] {
        importDrawsOk(form_, model_);
        afterEvent();
    });
    connect(ui_.CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void ImportDrawsDialog::afterEvent() {
    showModel();
    // A model that is no longer visible has written its draws, so the dialog closes as accepted.
    if (!model_.visible)
        accept();
}

void ImportDrawsDialog::showModel() {
    // For a source of 12 lines the label reads "読み込み元: <source> (12 行)"; with no source read yet
    // it reads "読み込み元: なし".
    ui_.source->setText(model_.source.isEmpty()
                            ? QStringLiteral("読み込み元: なし")
                            : QStringLiteral("読み込み元: %1 (%2 行)")
                                  .arg(model_.source, QString::number(model_.sourceLines)));
    ui_.note->setText(model_.note);
    // An empty note is hidden, and the layout gives its height to the report.
    ui_.note->setVisible(!model_.note.isEmpty());
    const QString report = model_.report();
    // The text is reset only when the report changed, so an unchanged preview keeps its scroll
    // place and selection.
    if (ui_.report->toPlainText() != report)
        ui_.report->setPlainText(report);
    ui_.status->setText(model_.status());
    ui_.OKButton->setEnabled(model_.okEnabled());
}

} // namespace sorabako
