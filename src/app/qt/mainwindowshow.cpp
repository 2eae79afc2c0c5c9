// Shows the model: after every command the widgets take the state of sorabako::Form1.

#include "app/qt/mainwindow.h"

#include "app/drawsadded.h"
#include "app/qt/grid/gridview.h"
#include "app/qt/memotext.h"
#include "app/qt/viewerscrollbar.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>

#include <algorithm>

namespace sorabako {

namespace {

void showVisible(QWidget* widget, bool visible) {
    if (widget->isHidden() == visible)
        widget->setVisible(visible);
}

constexpr double kSmallestNotePoints = 8;

void showLabel(QLabel* label, const LabelState& state) {
    if (label->text() != state.caption)
        label->setText(state.caption);
    if (label->toolTip() != state.toolTip)
        label->setToolTip(state.toolTip);
    if (label->font().pointSizeF() != state.fontSize) {
        QFont font = label->font();
        font.setPointSizeF(state.fontSize);
        label->setFont(font);
    }
    showVisible(label, state.visible);
}

// The note of what purchases won: wrapped only at spaces, and in a smaller size when the whole
// of it would not fit in its place at the size asked.
void showNote(QLabel* label, const LabelState& state) {
    const QString text = wordsKeptWhole(state.caption);
    if (label->text() != text)
        label->setText(text);
    QFont font = label->font();
    for (double size = state.fontSize;; size -= 0.5) {
        font.setPointSizeF(size);
        if (label->font() != font)
            label->setFont(font);
        if (size <= kSmallestNotePoints || label->heightForWidth(label->width()) <= label->height())
            break;
    }
    showVisible(label, state.visible);
}

template <std::size_t N> void showPicked(const std::array<QRadioButton*, N>& options, int picked) {
    for (int i = 0; i < static_cast<int>(N); ++i) {
        QRadioButton* option = options[static_cast<std::size_t>(i)];
        if (option->isChecked() != (i == picked))
            option->setChecked(i == picked);
    }
}

} // namespace

void MainWindow::showModel() {
    for (GridView* grid :
         {ui_.MSFlexGrid1, ui_.MSFlexGrid2, ui_.MSFlexGrid3, ui_.MSFlexGrid4, ui_.MSFlexGrid5})
        grid->refresh();
    showLabel(ui_.Label1, form_.Label1);
    showLabel(ui_.Label2, form_.Label2);
    showLabel(ui_.Label4, form_.Label4);
    showLabel(ui_.Label5, form_.Label5);
    showNote(ui_.wonNote, form_.wonNote);
    showVisible(ui_.Command1, form_.Command1Visible);
    showVisible(ui_.Command2, form_.Command2Visible);
    showVisible(ui_.Frame1, form_.Frame1Visible);
    showVisible(ui_.Frame2, form_.Frame2Visible);
    showVisible(ui_.Frame4, form_.Frame4Visible);
    showPicked(ui_.Option1, form_.Option1Index);
    showPicked(ui_.Option2, form_.Option2Index);
    showPicked(ui_.Option3, form_.Option3Index);
    ui_.HScroll1->setState(form_.HScroll1.min, form_.HScroll1.max, form_.HScroll1.value);
    showMemo();
    // A command that leaves the user typing into the list asks for the keyboard focus once.
    if (form_.MSFlexGrid2FocusRequested) {
        form_.MSFlexGrid2FocusRequested = false;
        ui_.MSFlexGrid2->setFocus(Qt::OtherFocusReason);
    }
}

void MainWindow::showMemo() {
    MemoState& memo = form_.Text1;
    const bool textChanged = memo.text != shownMemo_.text;
    if (textChanged) {
        // A new text puts the caret at the start, as in the classic text box, unless the command
        // chose a selection of its own.
        if (memo.selStart == shownMemo_.selStart && memo.selLength == shownMemo_.selLength)
            memo.selStart = memo.selLength = 0;
        memoSyncing_ = true;
        ui_.Text1->setPlainText(memoToEditor(memo.text));
        memoSyncing_ = false;
        shownMemo_.text = memo.text;
    }
    if (textChanged || memo.selStart != shownMemo_.selStart ||
        memo.selLength != shownMemo_.selLength) {
        const int length = ui_.Text1->document()->characterCount() - 1;
        const int start = std::clamp(memoPosToEditor(memo.text, memo.selStart), 0, length);
        const int end =
            std::clamp(memoPosToEditor(memo.text, memo.selStart + memo.selLength), start, length);
        QTextCursor cursor = ui_.Text1->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        memoSyncing_ = true;
        ui_.Text1->setTextCursor(cursor);
        memoSyncing_ = false;
        shownMemo_.selStart = memo.selStart;
        shownMemo_.selLength = memo.selLength;
    }
}

} // namespace sorabako
