/*
 * Builds the settings dialog's controls at fixed twip positions, with their captions, colours and
 * fonts. The constructor sizes the dialog from twips at the logical DPI. It then calls
 * buildControls to create every widget into ui_, connectEvents to wire them, and showModel to fill
 * them from form_.Dialog. That order matters because the later two steps read the pointers in ui_.
 * The picture behind the program's name is painted to fit inside its framed label.
 */
#include "app/qt/dialogs/settingsdialog.h"

#include "app/qt/dialogs/folderlist.h"
#include "app/qt/look.h"
#include "app/qt/twips.h"
#include "app/qt/wrappedlabel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace sorabako {

namespace {

// The dialog's size as laid out.
constexpr int kDialogWidthTwips = 8760;
constexpr int kDialogHeightTwips = 6000;

// Only the WindowText role changes in a copy of the widget's palette; the other roles keep the
// values the copy already holds.
void setTextColor(QWidget* widget, const QColor& color) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color);
    widget->setPalette(pal);
}

// Plain-text format, so a caption holding '<' or '&' shows as typed instead of being read as
// markup.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, const QColor& color) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColor(label, color);
    return label;
}

// The twips rectangle gives both place and size, so long captions wrap inside it; the colour is
// always kYellow.
QLabel* makeHeading(QWidget* parent, const char* name, const QString& caption, const QRect& twips,
                    const QFont& font) {
    auto* label = new WrappedLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColor(label, kYellow);
    label->setFont(font);
    placeInTwips(label, twips.x(), twips.y(), twips.width(), twips.height());
    return label;
}

// A label that takes the size of its caption, lying on the picture.
QLabel* makeLabelAt(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    QLabel* label = makeLabel(parent, name, caption, Qt::black);
    // Sized to the caption first: the twips rectangle below has zero width and height, and only
    // its top-left corner is used.
    label->adjustSize();
    const QRect place = twipsRect(left, top, 0, 0, label->logicalDpiX(), label->logicalDpiY());
    label->move(place.topLeft());
    return label;
}

// The picture behind the program's name: a sky over the box the name speaks of.
QPixmap skyPicture(QSize size) {
    // A new pixmap's pixels are undefined; the gradient fill over the whole rectangle covers all
    // of them.
    QPixmap picture(size);
    QPainter painter(&picture);
    // A vertical gradient from the top edge to the bottom edge, blue at the top fading to near
    // white.
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0.0, QColor(0x6F, 0xA8, 0xDC));
    sky.setColorAt(1.0, QColor(0xF4, 0xF8, 0xFC));
    painter.fillRect(picture.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // White at alpha 200 of 255, so the sky shows faintly through the clouds.
    painter.setBrush(QColor(255, 255, 255, 200));
    const int w = size.width();
    const int h = size.height();
    // The ellipses are given as fractions of the size, so the clouds scale with the picture; each
    // overlapping pair makes one cloud.
    for (const QRectF& puff : {QRectF(w * 0.55, h * 0.30, w * 0.22, h * 0.09),
                               QRectF(w * 0.66, h * 0.26, w * 0.20, h * 0.10),
                               QRectF(w * 0.10, h * 0.52, w * 0.26, h * 0.08),
                               QRectF(w * 0.24, h * 0.49, w * 0.18, h * 0.09)})
        painter.drawEllipse(puff);
    return picture;
}

QRadioButton* makeOption(QWidget* parent, int index) {
    auto* option = new QRadioButton(parent);
    // Zero-based, Option1(0) to Option1(3), while the text boxes are named from one.
    option->setObjectName(QStringLiteral("Option1(%1)").arg(index));
    // The model decides which button is picked, and none may be.
    option->setAutoExclusive(false);
    return option;
}

QLineEdit* makeTextBox(QWidget* parent, int index, const QString& toolTip) {
    auto* box = new QLineEdit(parent);
    // One-based names, Text1 to Text4, for indices 0 to 3; the tooltip shows an example path.
    box->setObjectName(QStringLiteral("Text%1").arg(index + 1));
    box->setToolTip(toolTip);
    return box;
}

} // namespace

SettingsDialog::SettingsDialog(Form1& form, QWidget* parent) : QDialog(parent), form_(form) {
    setObjectName(QStringLiteral("Dialog"));
    setWindowTitle(QStringLiteral("環境設定"));
    applyDialogLook(*this, true);
    // The size is fixed, not resizable. At 96 dpi, 8760 × 96 / 1440 gives 584 pixels wide and 6000
    // twips gives 400 high.
    setFixedSize(twipsToPixels(kDialogWidthTwips, logicalDpiX()),
                 twipsToPixels(kDialogHeightTwips, logicalDpiY()));
    // Controls first, then the connections, then the values. showModel's setText and setChecked do
    // not emit textEdited or clicked, so filling the controls does not feed back into the model.
    buildControls();
    connectEvents();
    showModel();
}

void SettingsDialog::buildControls() {
    // The dialog's own font, for the two headings that take no named font.
    const QFont plain = font();
    // In the order Label1, Label2, Label3, Label13, matching the text boxes below them.
    ui_.headings = {
        makeHeading(this, "Label1",
                    QStringLiteral("・専用ｴﾃﾞｨﾀの指定　  　　　　　( ﾌｧｲﾙ名は付け足して下さい )"),
                    QRect(315, 400, 2760, 465), namedFont(kGothic, 9)),
        makeHeading(this, "Label2", QStringLiteral("･ ユーザーデータの ｄｉｒ"),
                    QRect(360, 1080, 2310, 285), plain),
        makeHeading(this, "Label3",
                    QStringLiteral("・表計算ｿﾌﾄの指定               ( 123w.exe,Excel.exe など  "
                                   "     ﾌｧｲﾙ名を付け足して下さい)"),
                    QRect(300, 1510, 3045, 645), namedFont(kMincho, 9.75)),
        makeHeading(this, "Label13", QStringLiteral("・ ブラウザーの指定"),
                    QRect(360, 2310, 2295, 255), plain),
    };

    // Per path: the option button's top and the text box's top, in twips.
    const int optionTops[4] = {480, 1080, 1700, 2290};
    const int boxTops[4] = {405, 1000, 1620, 2240};
    // Shown as each text box's tooltip, one per path in the same order as the tops above.
    const QString examples[4] = {
        QStringLiteral("C:\\Program Files\\Editor\\editor.exe <例>"),
        QStringLiteral("C:\\Sorabako\\Data <例>"),
        QStringLiteral("C:\\Program files\\Microsoft Office\\Office\\Excel.exe <例>"),
        QStringLiteral("C:\\Net\\Browser\\Firefox\\firefox.exe <例>"),
    };
    // Index i pairs option button i with text box i: the buttons sit in a column at x 3560 and the
    // boxes at x 3870.
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        ui_.Option1[k] = makeOption(this, i);
        placeInTwips(ui_.Option1[k], 3560, optionTops[i], 195, 195);
        ui_.Text[k] = makeTextBox(this, i, examples[i]);
        placeInTwips(ui_.Text[k], 3870, boxTops[i], 4480, 330);
    }

    // Starts empty; showModel fills it from the model's drive list.
    ui_.Drive1 = new QComboBox(this);
    ui_.Drive1->setObjectName(QStringLiteral("Drive1"));
    placeInTwips(ui_.Drive1, 3885, 3315, 2445, 300);
    ui_.Dir1 = new FolderList(this);
    ui_.Dir1->setObjectName(QStringLiteral("Dir1"));
    placeInTwips(ui_.Dir1, 3885, 3810, 2445, 1770);

    ui_.Label12 = makeHeading(this, "Label12",
                              QStringLiteral("   =注意=　　　　　　　　　　　　　設定後は      "
                                             "       Sorabako　　　　を再起動して下さい"),
                              QRect(6840, 3315, 1680, 1005), namedFont(kGothic, 9));

    ui_.OKButton = namedButton(this, "OKButton", QStringLiteral("OK"));
    placeInTwips(ui_.OKButton, 7110, 4650, 945, 375);
    ui_.CancelButton = namedButton(this, "CancelButton", QStringLiteral("ｷｬﾝｾﾙ"));
    placeInTwips(ui_.CancelButton, 7110, 5235, 945, 375);

    // The picture first, so that the labels lie on it.
    ui_.Image1 = new QLabel(this);
    ui_.Image1->setObjectName(QStringLiteral("Image1"));
    ui_.Image1->setFrameStyle(QFrame::Box | QFrame::Plain);
    placeInTwips(ui_.Image1, 435, 3315, 2550, 2265);
    // Taken after placement and framing, so the pixmap fits inside the box border rather than the
    // widget's default size.
    ui_.Image1->setPixmap(skyPicture(ui_.Image1->contentsRect().size()));
    // The returned labels are not kept; the dialog owns them as their parent. Because they are
    // created after Image1, they stack above it.
    makeLabelAt(this, "Label4", QStringLiteral("▼ ｿﾌﾄ名"), 525, 3450);
    makeLabelAt(this, "Label5", QStringLiteral("Sorabako   Ver 1.1 (Final)"), 705, 3675);
    makeLabelAt(this, "Label10", QStringLiteral("▼ Homepage"), 525, 5025);

    // The caption starts empty and comes from the model's Label11 in showModel.
    ui_.Label11 = makeLabel(this, "Label11", QString(), Qt::blue);
    QFont link = namedFont(kPGothic, 9);
    link.setUnderline(true);
    ui_.Label11->setFont(link);
    ui_.Label11->setToolTip(QStringLiteral("飛びます!"));
    ui_.Label11->setCursor(Qt::PointingHandCursor);
    placeInTwips(ui_.Label11, 615, 5250, 2265, 240);
    // The installed font's line is taller than the box; the underline must still show.
    ui_.Label11->resize(ui_.Label11->width(),
                        std::max(ui_.Label11->height(), ui_.Label11->sizeHint().height()));
}

} // namespace sorabako
