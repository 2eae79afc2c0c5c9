#include "history/loader.h"

#include "model/form1.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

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

QStringList historyRecords(const QStringList& lines) {
    return historyRecords(QStringList(lines));
}

QStringList historyRecords(QStringList&& lines) {
    // Each line loses its prefix where it stands: no second string a draw.
    QStringList records = std::move(lines);
    for (QString& line : records) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0)
            line.remove(0, eq + 1);
    }
    return records;
}

std::optional<DrawTable> loadHistoryTable(const QString& startdir, QString* error) {
    TextReadResult read = readTextLines(historyPath(startdir));
    QString why = read.ok ? QString() : read.error;
    if (read.ok && read.lines.isEmpty())
        why = kNoRowsError;
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return std::nullopt;
    }
    return DrawTable(historyRecords(std::move(read.lines)));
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
    if (read.ok)
        return read.lines.isEmpty() ? HistoryAbsence::Empty : HistoryAbsence::None;
    const QFileInfo info(path);
    return !info.exists() && !info.isSymLink() ? HistoryAbsence::Missing : HistoryAbsence::None;
}

bool readtdata(Form1& form) {
    // The file is read once; its lines give both the count and the records.
    const QString path = historyPath(form.startdir);
    TextReadResult read = readTextLines(path);
    const HistoryAbsence absence = historyAbsence(path, read);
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

    const QStringList records = historyRecords(std::move(read.lines));
    form.maxn = static_cast<int>(records.size()) - 1;
    form.tdata = DrawTable(records);
    if (form.msgFromHistory && form.msg.isOne())
        form.msg = 0;
    form.msgFromHistory = false;
    return true;
}

} // namespace sorabako
