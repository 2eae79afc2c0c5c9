/*
 * Builds the 当選番号の追加 dialog at fixed twip places and turns its input into calls of AddDrawModel's
 * handlers. Each event calls one model function (addDrawSheetClick, addDrawTyped or addDrawOk) and
 * then afterEvent, which redraws every control from the model with showModel and accepts the
 * dialog once the model is no longer visible. Apart from its controls, the dialog keeps no state:
 * what the controls show always comes from the model. The sheet passes keys on, so that typing
 * over it lands in the text box.
 */
#include "app/qt/dialogs/adddrawdialog.h"

#include "app/qt/grid/gridview.h"
#include "app/qt/look.h"
#include "app/qt/twips.h"
#include "history/adddraw.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sorabako {

namespace {

constexpr int kDialogWidthTwips = 6120;
// The notes above the sheet take up to three lines; everything below them starts this far down.
constexpr int kBelowNotes = 1320;
// With room for the notes, the height is 4380 + 1320 - 960 = 4740 twips; moving kBelowNotes moves
// the dialog's bottom by the same amount.
constexpr int kDialogHeightTwips = 4380 + kBelowNotes - 960;

// A label placed by a rectangle in twips, left-aligned and vertically centred; a caller that needs
// another alignment sets it afterwards, as the note does.
QLabel* makeLabel(QWidget* parent, const char* name, const QFont& font, const QColor& color,
                  const QRect& twips) {
    QLabel* label = namedLabel(parent, name, font, color);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    placeInTwips(label, twips.x(), twips.y(), twips.width(), twips.height());
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

// The order matters: connectEvents and showModel both use the controls that buildControls creates,
// and showModel fills them with the model's first state.
AddDrawDialog::AddDrawDialog(Form1& form, AddDrawModel& model, QWidget* parent)
    : QDialog(parent), form_(form), model_(model) {
    setObjectName(QStringLiteral("AddDrawDialog"));
    setWindowTitle(kAddDrawTitle);
    applyDialogLook(*this, true);
    // The size is fixed and converted from twips at the screen's DPI, to match the absolute twip
    // places that buildControls uses.
    setFixedSize(twipsToPixels(kDialogWidthTwips, logicalDpiX()),
                 twipsToPixels(kDialogHeightTwips, logicalDpiY()));
    buildControls();
    connectEvents();
    showModel();
    // Typing goes to the text box from the first moment: the draw is typed, Enter adds it.
    setTabOrder(ui_.typedDraw, ui_.sheet);
    setTabOrder(ui_.sheet, ui_.OKButton);
    setTabOrder(ui_.OKButton, ui_.CancelButton);
    ui_.typedDraw->setFocus();
}

void AddDrawDialog::buildControls() {
    ui_.drawTitle = makeLabel(this, "Label1", namedFont(kPGothic, 14, true), kYellow,
                              QRect(240, 90, 5640, 390));
    // Room for three lines: notes on the file's blank lines and on its lines that are no draws.
    ui_.note = makeLabel(this, "Label2", namedFont(kPGothic, 9), kCyan,
                         QRect(240, 470, 5640, kBelowNotes - 20 - 470));
    ui_.note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui_.note->setWordWrap(true);

    // The grid shows model_.sheet itself, so each refresh draws whatever the model's handlers left
    // in it.
    ui_.sheet = new GridView(model_.sheet, namedFont(kGothic, model_.sheet.fontSize()), this);
    ui_.sheet->setObjectName(QStringLiteral("MSFlexGrid1"));
    ui_.sheet->setToolTip(QStringLiteral("本数字5個, ﾎﾞｰﾅｽ数字の順にｸﾘｯｸ (もう一度ｸﾘｯｸで取消し)"));
    ui_.sheet->setContextMenuPolicy(Qt::PreventContextMenu);
    ui_.sheet->setTabKeyNavigation(false); // Tab moves on to the next control
    placeInTwips(ui_.sheet, 240, kBelowNotes, 1815, 2940);
    ui_.sheet->refresh();

    // The right column starts at 2280 twips, just past the sheet, which ends at 240 + 1815 = 2055.
    const int left = 2280;
    const int width = 3600;
    ui_.typedHeading = makeLabel(this, "Label3", namedFont(kPGothic, 9), kYellow,
                                 QRect(left, kBelowNotes, width, 255));
    ui_.typedHeading->setText(QStringLiteral("入力 (本数字5個,ﾎﾞｰﾅｽ数字)"));
    ui_.typedDraw = new QLineEdit(this);
    ui_.typedDraw->setObjectName(QStringLiteral("Text1"));
    ui_.typedDraw->setFont(namedFont(kGothic, 11.25));
    ui_.typedDraw->setToolTip(QStringLiteral("3,7,13,22,30,15 <例>"));
    placeInTwips(ui_.typedDraw, left, kBelowNotes + 270, width, 360);
    ui_.sheetLegend = makeLabel(this, "Label4", namedFont(kPGothic, 9), kYellow,
                                QRect(left, kBelowNotes + 720, width, 255));
    ui_.sheetLegend->setText(kPickedMain + QStringLiteral(" 本数字　") + kPickedBonus +
                             QStringLiteral(" ﾎﾞｰﾅｽ数字"));
    ui_.status = makeLabel(this, "Label5", namedFont(kPGothic, 10.5, true), Qt::white,
                           QRect(left, kBelowNotes + 1080, width, 510));
    ui_.status->setWordWrap(true);
    ui_.previewHeading = makeLabel(this, "Label6", namedFont(kPGothic, 9), kYellow,
                                   QRect(left, kBelowNotes + 1680, width, 255));
    ui_.previewHeading->setText(QStringLiteral("追加する行:"));
    ui_.preview = makeLabel(this, "Label7", namedFont(kGothic, 11.25), kGreen,
                            QRect(left, kBelowNotes + 1950, width, 330));

    ui_.OKButton = makeButton(this, "OKButton", QStringLiteral("OK"));
    // The buttons sit at 3480 and 4680 twips and end at 5760, inside the column's right edge of
    // 2280 + 3600 = 5880.
    placeInTwips(ui_.OKButton, left + 1200, kBelowNotes + 2565, 1080, 375);
    // Enter presses OK, so a draw typed into the text box is added by Enter alone.
    ui_.OKButton->setDefault(true);
    ui_.CancelButton = makeButton(this, "CancelButton", QStringLiteral("ｷｬﾝｾﾙ"));
    placeInTwips(ui_.CancelButton, left + 2400, kBelowNotes + 2565, 1080, 375);
    ui_.CancelButton->setAutoDefault(true); // Enter on a focused ｷｬﾝｾﾙ cancels
}

void AddDrawDialog::connectEvents() {
    // The click is handed to the model as the sheet grid's current row and column.
    connect(ui_.sheet, &GridView::gridClicked, this, [this] {
        addDrawSheetClick(model_, model_.sheet.row(), model_.sheet.col());
        afterEvent();
    });
    // The sheet takes keys for itself: Esc and Enter act as they do everywhere in the dialog,
    // Space picks the current number, and typing goes on in the text box.
    connect(ui_.sheet, &GridView::keyPressed, this, [this](int key) {
        // The keys arrive as character codes: 27 is Escape, 13 is Enter, 8 is Backspace.
        switch (key) {
        case 27:
            reject();
            return;
        case 13:
            // Enter obeys the same okEnabled rule as the button, so an incomplete draw is never
            // submitted from the sheet.
            if (ui_.OKButton->isEnabled())
                ui_.OKButton->click();
            return;
        case u' ':
            addDrawSheetClick(model_, model_.sheet.row(), model_.sheet.col());
            afterEvent();
            return;
        case 8:
            ui_.typedDraw->setFocus();
            // end(false) moves the cursor to the end without selecting, so the edit always applies
            // after what was typed.
            ui_.typedDraw->end(false);
            ui_.typedDraw->backspace();
            break;
        default:
            // Keys that are not printable characters are dropped, and the model is not called for
            // them.
            if (!QChar(key).isPrint())
                return;
            ui_.typedDraw->setFocus();
            ui_.typedDraw->end(false);
            ui_.typedDraw->insert(QString(QChar(key)));
            break;
        }
        // After an edit made from the sheet, the whole text goes to the model, just as typing in
        // the box would send it.
        addDrawTyped(model_, ui_.typedDraw->text());
        afterEvent();
    });
    // textEdited fires only on the user's edits, so showModel's setText on the box does not feed
    // back into the model.
    connect(ui_.typedDraw, &QLineEdit::textEdited, this, [this](const QString& text) {
        addDrawTyped(model_, text);
        afterEvent();
    });
    connect(ui_.OKButton, &QPushButton::clicked, this, [this] {
        addDrawOk(form_, model_);
        afterEvent();
    });
    // Cancel rejects the dialog without calling any model handler.
    connect(ui_.CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void AddDrawDialog::afterEvent() {
    showModel();
    // A model that is no longer visible has finished its work (OK wrote the draw), so the dialog
    // closes as accepted.
    if (!model_.visible)
        accept();
}

void AddDrawDialog::showModel() {
    // For drawNumber 1401 the title reads "第1401回 の当選番号".
    ui_.drawTitle->setText(QStringLiteral("第%1回 の当選番号").arg(model_.drawNumber));
    ui_.note->setText(model_.note);
    ui_.sheet->refresh();
    // The text is set only when it differs, so text that already matches keeps its cursor place
    // while the user types.
    if (ui_.typedDraw->text() != model_.typed)
        ui_.typedDraw->setText(model_.typed);
    ui_.status->setText(model_.status());
    ui_.preview->setText(model_.preview());
    ui_.OKButton->setEnabled(model_.okEnabled());
}

} // namespace sorabako
