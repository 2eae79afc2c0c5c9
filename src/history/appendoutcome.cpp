#include "history/appendoutcome.h"

#include "model/form1.h"

namespace sorabako {

AppendOutcome appendDrawLines(Form1& form, const QStringList& lines, const QByteArray& expected) {
    AppendOutcome outcome;
    const QString path = historyPath(form.startdir);
    // The file is read again just before it is replaced: if it was edited since, the lines must
    // be numbered again, and nothing another program wrote may be lost.
    const HistoryAppend result = appendHistoryLines(path, lines, expected);
    if (result.changed) {
        outcome.reread = readHistoryFile(path);
        if (!outcome.reread->ok)
            form.platform().messageBox(outcome.reread->error, MsgButtons::Ok, MsgIcon::Error);
        return outcome;
    }
    if (!result.error.isEmpty()) {
        form.platform().messageBox(result.error, MsgButtons::Ok, MsgIcon::Error);
        return outcome;
    }
    if (!result.notice.isEmpty())
        form.platform().messageBox(result.notice);
    outcome.added = true;
    return outcome;
}

} // namespace sorabako
