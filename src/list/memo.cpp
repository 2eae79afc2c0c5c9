#include "list/memo.h"

#include "model/form1.h"
#include "platform/textfile.h"

#include <algorithm>
#include <utility>

namespace sorabako {

namespace {

QStringView selectedView(const MemoState& memo) {
    if (memo.selStart < 0 || memo.selLength <= 0)
        return {};
    return QStringView(memo.text).mid(memo.selStart, memo.selLength);
}

QString selectedText(const MemoState& memo) {
    return selectedView(memo).toString();
}

// `to` takes `text`, in the buffer it has where that serves (resizeForOverwrite).
void assign(QString& to, QStringView text) {
    if (text.isEmpty())
        to = QString();
    else
        std::copy(text.begin(), text.end(), resizeForOverwrite(to, text.size()));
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
    toCrLf(form.platform().clipboardText(), form.cbdata);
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
    assign(form.cbdata, selectedView(form.Text1));
    if (form.cbdata.isEmpty())
        return;
    // The selection's first occurrence taken out where the text stands: no second copy of a
    // memo of many megabytes.
    MemoState& memo = form.Text1;
    // An occurrence before the selection ends before the selection's last character; where the
    // text up to there holds none, the first is the selection itself, known without comparing
    // it with itself.
    const qsizetype before = memo.selStart + form.cbdata.size() - 1;
    const qsizetype earlier = QStringView(memo.text).first(before).indexOf(form.cbdata);
    memo.text.remove(earlier >= 0 ? earlier : memo.selStart, form.cbdata.size());
    caretToStart(memo);
}

} // namespace sorabako
