#include "list/memo.h"

#include "model/form1.h"
#include "platform/textfile.h"

#include <utility>

namespace sorabako {

namespace {

QString selectedText(const MemoState& memo) {
    if (memo.selStart < 0 || memo.selLength <= 0)
        return {};
    return memo.text.mid(memo.selStart, memo.selLength);
}

// A text box whose text changes puts the caret at the start.
void caretToStart(MemoState& memo) {
    memo.selStart = 0;
    memo.selLength = 0;
}

} // namespace

void memoCopy(Form1& form) {
    form.platform().setClipboardText(selectedText(form.Text1));
}

void memoPaste(Form1& form) {
    // The memo keeps CR LF line ends whatever the other program put on the clipboard.
    form.cbdata = toCrLf(form.platform().clipboardText());
    // Made in one allocation of its final size: a paste of many megabytes is copied once.
    const QString& old = form.Text1.text;
    QString text;
    text.reserve(form.cbdata.size() + 2 + old.size());
    text += form.cbdata;
    text += QStringLiteral("\r\n");
    text += old;
    form.Text1.text = std::move(text);
    caretToStart(form.Text1);
}

void memoDelete(Form1& form) {
    form.cbdata = selectedText(form.Text1);
    if (form.cbdata.isEmpty())
        return;
    // The selection's first occurrence taken out where the text stands: no second copy of a
    // memo of many megabytes.
    MemoState& memo = form.Text1;
    const qsizetype at = memo.text.indexOf(form.cbdata);
    if (at >= 0)
        memo.text.remove(at, form.cbdata.size());
    caretToStart(memo);
}

} // namespace sorabako
