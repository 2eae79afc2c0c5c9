#include "history/loader.h"

#include "model/form1.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace sorabako {

namespace {

// The classic runtime's text for sizing a table to -1 rows.
const QString kNoRowsError = QStringLiteral("インデックスが有効範囲にありません。");

// One failing step. Returns true when the loader must stop at once.
bool fail(Form1& form, const QString& systemText) {
    if (form.msg.isOne()) {
        form.notify(historyMissingMessage(form.startdir));
        return true;
    }
    form.notify(systemText);
    return false;
}

} // namespace

DrawTable historyTable(const QString& text) {
    // The table keeps the text (shared, not copied) and each record is a view of its line.
    DrawTable table(text);
    table.reserve(std::count(text.constBegin(), text.constEnd(), u'\n') + 1);
    forEachLine(text, [&table](QStringView line) {
        // Found inline: a call to a search per line costs more than a short line's scan.
        const auto eq = std::find(line.begin(), line.end(), u'=');
        table.append(eq != line.end() ? line.sliced(eq - line.begin() + 1) : line);
    });
    return table;
}

std::optional<DrawTable> loadHistoryTable(const QString& startdir, QString* error) {
    TextFileRead read = readTextFile(historyPath(startdir));
    QString why = read.ok ? QString() : read.error;
    if (read.ok && read.text.isEmpty())
        why = kNoRowsError;
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return std::nullopt;
    }
    return historyTable(read.text);
}

QString historyMissingMessage(const QString& startdir) {
    return kHistoryMissingMessage + u'\r' + shownPath(startdir);
}

QString historyAbsentMessage(const QString& startdir, bool emptyFile) {
    const QString what = emptyFile ? QStringLiteral("当選番号の atarimgrp.txt ﾌｧｲﾙが空です。")
                                   : QStringLiteral("当選番号の atarimgrp.txt ﾌｧｲﾙがありません。");
    return what + u'\r' + shownPath(startdir) + u'\r' + kFillHistoryAdvice;
}

HistoryAbsence historyAbsence(const QString& path, const TextReadResult& read) {
    return historyAbsence(path, read.ok, read.lines.isEmpty());
}

HistoryAbsence historyAbsence(const QString& path, bool readOk, bool noLines) {
    if (readOk)
        return noLines ? HistoryAbsence::Empty : HistoryAbsence::None;
    const QFileInfo info(path);
    return !info.exists() && !info.isSymLink() ? HistoryAbsence::Missing : HistoryAbsence::None;
}

bool readtdata(Form1& form) {
    // The file is read once; its lines give both the count and the records.
    const QString path = historyPath(form.startdir);
    TextFileRead read = readTextFile(path);
    const HistoryAbsence absence = historyAbsence(path, read.ok, read.text.isEmpty());
    if (absence != HistoryAbsence::None) {
        const bool missing = absence == HistoryAbsence::Missing;
        // Not the error mode: the player only has no draws yet. Not stored in `msg` either, so
        // the makers that test it first still answer the next time.
        if (!missing)
            form.maxn = -1; // a table cannot be sized for no lines
        form.platform().messageBox(historyAbsentMessage(form.startdir, !missing));
        return false;
    }
    if (!read.ok) {
        if (!form.msg.isOne())
            form.msgFromHistory = true;
        if (fail(form, read.error))
            return false;
        // Without lines the table cannot be sized either; that failure finds `msg` at 1.
        form.maxn = -1;
        fail(form, kNoRowsError);
        return false;
    }

    form.tdata = historyTable(read.text);
    form.maxn = form.tdata.rowCount() - 1;
    if (form.msgFromHistory && form.msg.isOne())
        form.msg = 0;
    form.msgFromHistory = false;
    return true;
}

} // namespace sorabako
