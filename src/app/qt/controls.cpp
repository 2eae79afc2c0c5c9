/*
 * Builds the main window's widgets on `area` and returns pointers to them in a Controls struct.
 * The helper makers set each objectName, font, colour and tool tip. Positions are given in twips
 * through placeInTwips. Qt's parent–child rule makes `area` or a frame the owner of every widget.
 * The grids are GridView objects over the GridModel members of `form`, passed by reference. Later
 * siblings are stacked above earlier ones, so the creation order decides what overlaps what.
 * Frame1 and Frame2 share one rectangle, as do MSFlexGrid3 and MSFlexGrid4.
 */
#include "app/qt/controls.h"

#include "app/qt/grid/gridview.h"
#include "app/qt/look.h"
#include "app/qt/twips.h"
#include "app/qt/viewerscrollbar.h"
#include "model/form1.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace sorabako {

namespace {

// The tool tip of the two list grids, MSFlexGrid1 and MSFlexGrid2.
const QString kRightClickTip = QStringLiteral("右ｸﾘｯｸ可");

// WindowText is the colour that group-box captions and label text are drawn in.
void setTextColor(QWidget* widget, const QColor& color) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color);
    widget->setPalette(pal);
}

QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& caption, const QColor& color,
                     const QString& toolTip) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QLatin1String(name));
    frame->setToolTip(toolTip);
    setTextColor(frame, color);
    return frame;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QFont& font, const QColor& color,
                  bool border) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Plain text, so text shown from data is never read as rich text or HTML.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    setTextColor(label, color);
    if (border)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

QPushButton* makeSortButton(QWidget* parent, const char* name, const QString& toolTip) {
    auto* button = new QPushButton(QStringLiteral("？"), parent);
    button->setObjectName(QLatin1String(name));
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    button->setToolTip(toolTip);
    // Reached by Tab only, so a mouse click does not take the focus away from the grid or the
    // memo.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

GridView* makeGrid(QWidget* parent, const char* name, GridModel& grid, const QRect& twips,
                   const QString& toolTip) {
    // The font size comes from the grid model. refresh runs after placement, so the view shows the
    // model's contents right away.
    auto* view = new GridView(grid, namedFont(kGothic, grid.fontSize()), parent);
    view->setObjectName(QLatin1String(name));
    view->setToolTip(toolTip);
    placeInTwips(view, twips.x(), twips.y(), twips.width(), twips.height());
    view->refresh();
    return view;
}

QRadioButton* makeOption(QGroupBox* frame, const QString& baseName, int index,
                         const QString& caption, const QColor& color) {
    auto* option = new QRadioButton(caption, frame);
    // Names take the "Option1(3)" form, the group name plus the index that EventArgs carries.
    option->setObjectName(QStringLiteral("%1(%2)").arg(baseName).arg(index));
    // The window decides which button is picked, and none may be.
    option->setAutoExclusive(false);
    QPalette pal = option->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, Qt::black);
    option->setPalette(pal);
    return option;
}

// The row pickers of the manual entry and of the mark-sheet diagram: ten buttons Ａ..Ｊ.
template <std::size_t N>
void fillRowPicker(QGroupBox* frame, const QString& baseName,
                   std::array<QRadioButton*, N>& options) {
    // Top edges, in twips inside the frame, of the ten rows Ａ to Ｊ; every button sits 270 twips
    // from the frame's left edge.
    static const int tops[10] = {360, 630, 945, 1215, 1485, 1800, 2070, 2340, 2655, 2925};
    for (int i = 0; i < 10; ++i) {
        const QString letter(QChar(0xFF21 + i)); // full-width Ａ..Ｊ
        options[static_cast<std::size_t>(i)] = makeOption(frame, baseName, i, letter, kRed);
        placeInTwips(options[static_cast<std::size_t>(i)], 270, tops[i], 555, 195);
    }
}

} // namespace

Controls buildControls(QWidget* area, Form1& form) {
    Controls c;
    c.area = area;
    // The area is filled with the desktop colour; its child widgets are placed over it.
    area->setAutoFillBackground(true);
    QPalette pal = area->palette();
    pal.setColor(QPalette::Window, kDesktopColor);
    area->setPalette(pal);

    c.Frame3 =
        makeFrame(area, "Frame3", QStringLiteral("当選番号：右端は,ボーナス数字"), kCyan, {});
    c.Frame3->setFont(namedFont(kGothic, 9.75));
    placeInTwips(c.Frame3, 195, 180, 3825, 825);
    c.HScroll1 = new ViewerScrollBar(c.Frame3);
    c.HScroll1->setObjectName(QStringLiteral("HScroll1"));
    // A click or a page press moves the value by exactly one.
    c.HScroll1->setSingleStep(1);
    c.HScroll1->setPageStep(1);
    // The value changes when the user lets the thumb go, not while dragging.
    c.HScroll1->setTracking(false);
    placeInTwips(c.HScroll1, 0, 585, 3788, 220);
    c.Label4 = makeLabel(c.Frame3, "Label4", namedFont(kGothic, 12), kGreen, false);
    placeInTwips(c.Label4, 45, 240, 3735, 330);

    c.MSFlexGrid2 = makeGrid(area, "MSFlexGrid2", form.MSFlexGrid2, QRect(195, 1350, 2600, 3225),
                             kRightClickTip);
    c.MSFlexGrid1 = makeGrid(area, "MSFlexGrid1", form.MSFlexGrid1, QRect(2920, 1350, 8835, 3510),
                             kRightClickTip);
    // The sort buttons lie on the corner cells of their grids, so they come after them.
    c.Command1 = makeSortButton(area, "Command1", QStringLiteral("昇順に整列"));
    placeInTwips(c.Command1, 240, 1395, 340, 290);
    c.Command2 = makeSortButton(area, "Command2", QStringLiteral("昇順・降順の切り換"));
    placeInTwips(c.Command2, 2965, 1395, 340, 290);

    c.Label1 = makeLabel(area, "Label1", namedFont(kPGothic, 12, true), kYellow, true);
    placeInTwips(c.Label1, 5840, 675, 3300, 330);
    c.Label2 = makeLabel(area, "Label2", namedFont(kGothic, 12), kYellow, true);
    placeInTwips(c.Label2, 4320, 1120, 1815, 330);
    // Below the results, right of the memo and left of the best-25 column, so that it covers
    // nothing of any view; a rare list with many winning rows wraps into a second line.
    c.Label5 = makeLabel(area, "Label5", namedFont(kPGothic, 12, true), kYellow, false);
    c.Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    c.Label5->setWordWrap(true);
    placeInTwips(c.Label5, 4200, 4965, 5520, 660);
    c.wonNote = makeLabel(area, "WonNote", namedFont(kPGothic, 10.5, true), kGreen, false);
    c.wonNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    c.wonNote->setWordWrap(true);
    // Down to the memo's bottom: room for three draws whose lines wrap.
    placeInTwips(c.wonNote, 4200, 5640, 5520, 1664);

    c.Frame1 = makeFrame(area, "Frame1", QStringLiteral(" 択一式 "), kYellow,
                         QStringLiteral("1個を指定(ｸﾘｯｸ),入力盤で入力"));
    placeInTwips(c.Frame1, 3060, 1345, 960, 3210);
    fillRowPicker(c.Frame1, QStringLiteral("Option1"), c.Option1);
    c.Frame2 = makeFrame(area, "Frame2", QStringLiteral(" 択一式 "), kYellow,
                         QStringLiteral("1個を指定(ｸﾘｯｸ)"));
    placeInTwips(c.Frame2, 3060, 1345, 960, 3210);
    fillRowPicker(c.Frame2, QStringLiteral("Option2"), c.Option2);

    // Placed in the same rectangle as MSFlexGrid4, and neither grid has a tool tip.
    c.MSFlexGrid3 =
        makeGrid(area, "MSFlexGrid3", form.MSFlexGrid3, QRect(4320, 1615, 1815, 2940), {});
    c.MSFlexGrid4 =
        makeGrid(area, "MSFlexGrid4", form.MSFlexGrid4, QRect(4320, 1615, 1815, 2940), {});

    c.Frame4 = makeFrame(area, "Frame4", QStringLiteral(" 参考( ﾍﾞｽﾄ25 )"), kYellow,
                         QStringLiteral("1個を指定(ｸﾘｯｸ)"));
    placeInTwips(c.Frame4, 9840, 240, 1532, 915);
    const QString windows[3] = {QStringLiteral("通 算 "), QStringLiteral("最近20回"),
                                QStringLiteral("最近10回")};
    const int windowTops[3] = {180, 405, 630};
    // The three windows for the best 25 become Option3(0) to Option3(2), in the order 通算, 最近20回,
    // 最近10回.
    for (int i = 0; i < 3; ++i) {
        auto*& option = c.Option3[static_cast<std::size_t>(i)];
        option = makeOption(c.Frame4, QStringLiteral("Option3"), i, windows[i], kYellow);
        placeInTwips(option, 225, windowTops[i], 1215, 210);
    }
    c.MSFlexGrid5 =
        makeGrid(area, "MSFlexGrid5", form.MSFlexGrid5, QRect(9840, 1125, 1530, 6090), {});

    c.Text1 = new QPlainTextEdit(area);
    c.Text1->setObjectName(QStringLiteral("Text1"));
    c.Text1->setFont(namedFont(kGothic, 11.25));
    c.Text1->setToolTip(QStringLiteral("入力,右ｸﾘｯｸ可"));
    // Lines never wrap; both scroll bars stay visible even when the memo's text fits.
    c.Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    c.Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    c.Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The selection stays visible while another control has the focus.
    QPalette memo = c.Text1->palette();
    // Copies the active highlight colours into the inactive group.
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        memo.setColor(QPalette::Inactive, role, memo.color(QPalette::Active, role));
    c.Text1->setPalette(memo);
    // Only the program's own menu may open on the memo.
    c.Text1->setContextMenuPolicy(Qt::PreventContextMenu);
    placeInTwips(c.Text1, 195, 5099, 3825, 2205);

    // As with the memo, no context-menu event reaches these grids or passes on to their parent.
    // The mouse press itself still arrives.
    for (GridView* grid :
         {c.MSFlexGrid1, c.MSFlexGrid2, c.MSFlexGrid3, c.MSFlexGrid4, c.MSFlexGrid5})
        grid->setContextMenuPolicy(Qt::PreventContextMenu);
    return c;
}

} // namespace sorabako
