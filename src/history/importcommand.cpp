#include "history/importcommand.h"

#include "history/appendoutcome.h"
#include "history/loader.h"
#include "model/form1.h"
#include "platform/textfile.h"

#include <QDir>

namespace sorabako {

namespace {

void preview(ImportDrawsModel& dialog, const QStringList& lines, const QString& source) {
    dialog.source = source;
    dialog.sourceLines = static_cast<int>(lines.size());
    dialog.text = importDraws(lines);
    dialog.preview = previewImport(dialog.history.lines, dialog.text);
}

void previewAgain(ImportDrawsModel& dialog) {
    dialog.preview = previewImport(dialog.history.lines, dialog.text);
}

} // namespace

bool ImportDrawsModel::okEnabled() const {
    return visible && history.ok && !preview.added.empty();
}

QString ImportDrawsModel::status() const {
    if (source.isEmpty())
        return QStringLiteral("まだ何も読んでいません");
    if (preview.added.empty())
        return QStringLiteral("追加する当選番号はありません");
    return QStringLiteral("OK で%1の %2 回分を atarimgrp.txt に追加します")
        .arg(drawRange(preview.added.front().number, preview.added.back().number),
             QString::number(preview.added.size()));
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
    if (const QString text = form.platform().clipboardText(); !text.trimmed().isEmpty())
        preview(dialog, splitLines(text), kClipboardSource);
    return dialog;
}

void importFromClipboard(Form1& form, ImportDrawsModel& dialog) {
    const QString text = form.platform().clipboardText();
    if (text.trimmed().isEmpty()) {
        form.platform().messageBox(QStringLiteral("クリップボードに文字がありません。"));
        return;
    }
    preview(dialog, splitLines(text), kClipboardSource);
}

FileDialogSetup importFileDialogSetup(const Form1& form) {
    FileDialogSetup setup;
    setup.mode = FileDialogSetup::Mode::Open;
    setup.title = kOpenDialogTitle;
    setup.initialFolder = fileDialogFolder(form.datadir, form.startdir);
    setup.filters =
        QStringList{QStringLiteral("当選番号の表(*.csv *.txt *.tsv)"), QStringLiteral("全て (*)")};
    setup.filterIndex = 0;
    setup.confirmOverwrite = false;
    setup.fileMustExist = true;
    return setup;
}

void importFromFile(Form1& form, ImportDrawsModel& dialog) {
    const std::optional<QString> chosen = form.platform().fileDialog(importFileDialogSetup(form));
    if (!chosen || chosen->isEmpty())
        return;
    const TextReadResult read = readTextLines(*chosen);
    if (!read.ok) {
        form.platform().messageBox(read.error, MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    preview(dialog, read.lines, QDir::toNativeSeparators(*chosen));
}

void importDrawsOk(Form1& form, ImportDrawsModel& dialog) {
    if (!dialog.okEnabled())
        return;
    const AppendOutcome outcome =
        appendDrawLines(form, dialog.preview.appendLines(), dialog.history.bytes);
    if (outcome.reread) {
        // Numbered against a file that is gone: number again, show it, and let the user decide.
        dialog.history = *outcome.reread;
        dialog.note = kHistoryChangedNote;
        if (!dialog.history.ok)
            return;
        previewAgain(dialog);
        form.platform().messageBox(dialog.note);
        return;
    }
    if (outcome.added)
        dialog.visible = false;
}

} // namespace sorabako
