#pragma once
// What 当選番号の追加 and 当選番号の取り込み do with the outcome of appending their lines: the
// same failure, the same word about lines another program wrote meanwhile, and the same reading
// again when the file changed since the lines were numbered.

#include "history/historystore.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace sorabako {

class Form1;

struct AppendOutcome {
    bool added = false; // the lines are in the file; the window brings the views up to date
    // The file changed since `expected`: nothing was written and here it is as it is now (a file
    // that could not be read again has been reported, and is not ok).
    std::optional<HistoryFile> reread;
};

// Appends `lines` to the history of the start folder, numbered against `expected` (the file's
// bytes when they were numbered). A failure is reported with its reason; after a write, lines
// another program wrote meanwhile are told of.
AppendOutcome appendDrawLines(Form1& form, const QStringList& lines, const QByteArray& expected);

} // namespace sorabako
