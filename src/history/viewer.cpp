#include "history/viewer.h"

#include "history/loader.h"
#include "model/form1.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace sorabako {

QString drawLabelText(int n, QStringView record) {
    QString text = QStringLiteral("第") + QString::number(n) + QStringLiteral("回:");
    text += record;
    return text;
}

void scrollChanged(Form1& form) {
    // A failed load has been reported; the range follows what the table then holds.
    readtdata(form);

    // A failed load may leave maxn unset or at -1; the range then ends at 0 like a history of
    // the header alone. The range is not capped at the classic control's 32767, so every draw
    // of a long history stays reachable.
    const int maxn = std::max(form.maxn.value_or(0), 0);
    ScrollState& scroll = form.HScroll1;
    scroll.min = 1;
    scroll.max = maxn;
    // With the range 1..0 the value may stand at either end.
    scroll.value = std::clamp(scroll.value, std::min(scroll.min, scroll.max),
                              std::max(scroll.min, scroll.max));
    if (maxn < 1)
        return;

    const int n = maxn - scroll.value + 1;
    if (n < 1 || n >= form.tdata.rowCount())
        return; // never read outside the table
    form.Label4.caption = drawLabelText(n, form.tdata.record(n));
}

void editHistoryCommand(Form1& form) {
    const QString path = historyPath(form.startdir);
    if (!form.editdir.isEmpty() && QFileInfo(form.editdir).isFile()) {
        // The editor is given the path whether or not the file is there yet: it creates it. It
        // gets the path as the system writes it (\ on Windows), as it would from Explorer.
        const QString error = form.platform().launch(form.editdir, QDir::toNativeSeparators(path));
        if (error.isEmpty())
            return;
        form.notify(error);
        form.notify(historyMissingMessage(form.startdir));
        return;
    }
    // The desktop opens only what exists: a first history is offered, with the header line the
    // loader skips.
    if (!QFileInfo(path).exists()) {
        if (form.platform().messageBox(kNewHistoryQuestion, MsgButtons::OkCancel,
                                       MsgIcon::Question) != MsgAnswer::Ok)
            return;
        if (const QString error = writeTextLines(path, {kNewHistoryHeader}); !error.isEmpty()) {
            form.platform().messageBox(error);
            return;
        }
    }
    // Nothing on this desktop opens text files: say what to set instead. The makers stay on.
    if (const QString error = form.platform().openWithDesktop(path); !error.isEmpty())
        form.platform().messageBox(error + u'\r' + kSetEditorAdvice);
}

} // namespace sorabako
