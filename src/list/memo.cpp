#include "list/memo.h"

#include "model/form1.h"
#include "platform/textfile.h"

namespace sorabako {

namespace {

QString selectedText(const MemoState& memo) {
    if (memo.selStart < 0 || memo.selLength <= 0)
        return {};
    return memo.text.mid(memo.selStart, memo.selLength);
}

// A text box given new text puts the caret at the start.
void setMemoText(MemoState& memo, const QString& text) {
    memo.text = text;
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
    setMemoText(form.Text1, form.cbdata + QStringLiteral("\r\n") + form.Text1.text);
}

void memoDelete(Form1& form) {
    form.cbdata = selectedText(form.Text1);
    if (form.cbdata.isEmpty())
        return;
    // The text without the selection's first occurrence, made in one copy.
    const QString& text = form.Text1.text;
    const qsizetype at = text.indexOf(form.cbdata);
    QString rest;
    if (at < 0) {
        rest = text;
    } else {
        rest.reserve(text.size() - form.cbdata.size());
        rest += QStringView(text).first(at);
        rest += QStringView(text).sliced(at + form.cbdata.size());
    }
    setMemoText(form.Text1, rest);
}

} // namespace sorabako
