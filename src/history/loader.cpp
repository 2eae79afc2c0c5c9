#include "history/loader.h"

#include "model/form1.h"
#include "platform/textfile.h"

#include <QDir>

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
    form.closeRequested = true;
    return false;
}

} // namespace

QString historyPath(const QString& startdir) {
    return startdir + u'/' + kHistoryFileName;
}

QStringList historyRecords(const QStringList& lines) {
    QStringList records;
    records.reserve(lines.size());
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        records.append(eq < 0 ? line : line.mid(eq + 1));
    }
    return records;
}

std::optional<DrawTable> loadHistoryTable(const QString& startdir, QString* error) {
    const TextReadResult read = readTextLines(historyPath(startdir));
    QString why = read.ok ? QString() : read.error;
    if (read.ok && read.lines.isEmpty())
        why = kNoRowsError;
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return std::nullopt;
    }
    return DrawTable(historyRecords(read.lines));
}

QString historyMissingMessage(const QString& startdir) {
    return kHistoryMissingMessage + u'\r' + QDir::toNativeSeparators(startdir);
}

bool readtdata(Form1& form) {
    // The file is read once; its lines give both the count and the records.
    const TextReadResult read = readTextLines(historyPath(form.startdir));
    if (!read.ok) {
        if (fail(form, read.error))
            return false;
        // Without lines the table cannot be sized either; that failure finds `msg` at 1.
        form.maxn = -1;
        fail(form, kNoRowsError);
        return false;
    }
    if (read.lines.isEmpty()) {
        form.maxn = -1;
        fail(form, kNoRowsError);
        return false;
    }

    const QStringList records = historyRecords(read.lines);
    form.maxn = static_cast<int>(records.size()) - 1;
    form.tdata = DrawTable(records);
    return true;
}

} // namespace sorabako
