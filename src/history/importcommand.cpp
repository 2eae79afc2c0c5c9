/*
 * Holds the import dialog's state between reads and OK. Each read, from the clipboard when the
 * dialog opens or on request, or from a chosen file, replaces the source and the parsed text and
 * rebuilds the preview against the history read at opening and a freshly read prize file. OK
 * writes the previewed draws against the exact history bytes they were numbered on, and the prize
 * records against the prize file's previewed bytes. A read that fails or finds nothing leaves the
 * previous preview in place.
 */
#include "history/importcommand.h"

#include "history/appendoutcome.h"
#include "history/loader.h"
#include "model/form1.h"
#include "platform/textfile.h"

#include <QDir>

namespace sorabako {

namespace {

void previewAgain(const Form1& form, ImportDrawsModel& dialog) {
    // Read again with every preview: what OK appends is checked against these bytes.
    dialog.prizeFile = readPrizeFile(prizeFilePath(form.startdir));
    dialog.preview = previewImport(dialog.history.lines, dialog.text, &dialog.prizeFile);
}

void preview(const Form1& form, ImportDrawsModel& dialog, const QStringList& lines,
             const QString& source) {
    dialog.source = source;
    dialog.sourceLines = static_cast<int>(lines.size());
    // The text is parsed before previewAgain, which compares it with the history lines.
    dialog.text = importDraws(lines);
    previewAgain(form, dialog);
}

} // namespace

bool ImportDrawsModel::okEnabled() const {
    // Needs a readable history and at least one draw or prize record to write; false once OK has
    // closed the dialog, so a second OK does nothing.
    return visible && history.ok && (!preview.added.empty() || !preview.prizes.written.empty());
}

QString ImportDrawsModel::status() const {
    if (source.isEmpty())
        return QStringLiteral("まだ何も読んでいません");
    const std::vector<PrizeRecord>& prizes = preview.prizes.written;
    // Built once for both the prizes-only and the draws-and-prizes texts; the range runs from the
    // first to the last written record.
    const QString prizesText = prizes.empty()
                                   ? QString()
                                   : QStringLiteral("%1の当せん金 %2 回分を %3 に")
                                         .arg(drawRange(prizes.front().draw, prizes.back().draw),
                                              QString::number(prizes.size()), kPrizeFileName);
    // No new draw: either nothing is written at all or only the prize file is.
    if (preview.added.empty()) {
        if (prizes.empty())
            return QStringLiteral("追加する当選番号はありません");
        return QStringLiteral("OK で") + prizesText +
               QStringLiteral("書きます (atarimgrp.txt はそのままです)");
    }
    const QString draws =
        QStringLiteral("OK で%1の %2 回分を atarimgrp.txt に追加")
            .arg(drawRange(preview.added.front().number, preview.added.back().number),
                 QString::number(preview.added.size()));
    if (prizes.empty())
        return draws + QStringLiteral("します");
    return draws + QStringLiteral("し、") + prizesText + QStringLiteral("書きます");
}

QString ImportDrawsModel::report() const {
    if (source.isEmpty())
        return kImportHint;
    return importReport(preview);
}

std::optional<ImportDrawsModel> openImportDraws(Form1& form) {
    HistoryFile history = readHistoryFile(historyPath(form.startdir));
    if (!history.ok) {
        // Not stored in `msg`: the other commands read the history on their own terms.
        form.platform().messageBox(history.error);
        return std::nullopt;
    }
    ImportDrawsModel dialog;
    dialog.history = std::move(history);
    // A clipboard of blanks only opens the dialog with nothing read, so status and report show
    // their starting texts.
    if (const QString text = form.platform().clipboardText(); !text.trimmed().isEmpty())
        preview(form, dialog, splitLines(text), kClipboardSource);
    return dialog;
}

void importFromClipboard(Form1& form, ImportDrawsModel& dialog) {
    const QString text = form.platform().clipboardText();
    // An empty clipboard is reported and the earlier preview, if any, is kept.
    if (text.trimmed().isEmpty()) {
        form.platform().messageBox(QStringLiteral("クリップボードに文字がありません。"));
        return;
    }
    preview(form, dialog, splitLines(text), kClipboardSource);
}

FileDialogSetup importFileDialogSetup(const Form1& form) {
    FileDialogSetup setup;
    setup.mode = FileDialogSetup::Mode::Open;
    setup.title = kOpenDialogTitle;
    setup.initialFolder = fileDialogFolder(form.datadir, form.startdir);
    setup.filters =
        QStringList{QStringLiteral("当選番号の表(*.csv *.txt *.tsv)"), QStringLiteral("全て (*)")};
    // Index 0 opens on the table filter; the file must exist because the dialog only reads it.
    setup.filterIndex = 0;
    setup.confirmOverwrite = false;
    setup.fileMustExist = true;
    return setup;
}

void importFromFile(Form1& form, ImportDrawsModel& dialog) {
    const std::optional<QString> chosen = form.platform().fileDialog(importFileDialogSetup(form));
    // A cancelled dialog, giving no path or an empty one, changes nothing.
    if (!chosen || chosen->isEmpty())
        return;
    const TextReadResult read = readTextLines(*chosen);
    if (!read.ok) {
        form.platform().messageBox(read.error, MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    preview(form, dialog, read.lines, QDir::toNativeSeparators(*chosen));
}

void importDrawsOk(Form1& form, ImportDrawsModel& dialog) {
    if (!dialog.okEnabled())
        return;
    bool added = false;
    if (!dialog.preview.added.empty()) {
        // Appended against the history bytes the preview was numbered on, so appendDrawLines can
        // tell whether the file changed since.
        const AppendOutcome outcome =
            appendDrawLines(form, dialog.preview.appendLines(), dialog.history.bytes);
        if (outcome.reread) {
            // Numbered against a file that is gone: number again, show it, and let the user
            // decide.
            dialog.history = *outcome.reread;
            dialog.note = kHistoryChangedNote;
            // An unreadable reread history leaves the dialog open with okEnabled false and no
            // prizes written.
            if (!dialog.history.ok)
                return;
            previewAgain(form, dialog);
            form.platform().messageBox(dialog.note);
            return;
        }
        // A failed append leaves the dialog open and writes no prizes.
        if (!outcome.added)
            return;
        added = true;
    }
    if (!dialog.preview.prizes.written.empty()) {
        QString notice;
        // Compared against the prize file's bytes as read for the last preview.
        const QString error =
            appendPrizeRecords(prizeFilePath(form.startdir), dialog.preview.prizes.written,
                               dialog.prizeFile.bytes, &notice);
        if (!error.isEmpty()) {
            form.platform().messageBox(error, MsgButtons::Ok, MsgIcon::Error);
            // The draws are written; the prizes can be brought in again later.
            if (!added)
                return;
        } else if (!notice.isEmpty()) {
            form.platform().messageBox(notice);
        }
    }
    // Reached when every planned write succeeded, or when the draws were written and only the
    // prizes failed.
    dialog.visible = false;
}

} // namespace sorabako
