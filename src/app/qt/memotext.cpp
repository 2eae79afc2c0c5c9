#include "app/qt/memotext.h"

#include "app/qt/qtplatform.h"

namespace sorabako {

namespace {

// Length in the memo of the unit starting at `i`: 2 for CR LF, else 1.
int unitLength(const QString& memo, int i) {
    return memo.at(i) == u'\r' && i + 1 < memo.size() && memo.at(i + 1) == u'\n' ? 2 : 1;
}

} // namespace

QString memoToEditor(const QString& memo) {
    return promptForDisplay(memo); // the same CR LF / CR to LF as the dialogs' prompts
}

QString memoFromEditor(const QString& editor) {
    QString text = editor;
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

int memoPosToEditor(const QString& memo, int memoPos) {
    int editor = 0;
    for (int i = 0; i < memo.size();) {
        const int next = i + unitLength(memo, i);
        if (next > memoPos)
            break;
        i = next;
        ++editor;
    }
    return editor;
}

int memoPosFromEditor(const QString& memo, int editorPos) {
    int i = 0;
    for (int editor = 0; editor < editorPos && i < memo.size(); ++editor)
        i += unitLength(memo, i);
    return i;
}

} // namespace sorabako
