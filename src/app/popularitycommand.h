#pragma once
// 人気 from the command line: `sorabako --popularity [--folder FOLDER] LINE...` prints the check's
// rank correlation, then for each line its popularity factor and 1等の目安額, and opens no window.
// Reading the arguments is one pure function; the figures come from the history and tousenkin.txt
// of the folder, as the window's do.

#include "history/popularity.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sorabako {

struct PopularityRequest {
    QString folder; // absolute
    std::vector<Line5> lines;
};

// Whether the arguments ask for popularity: --popularity before any "--".
bool asksForPopularity(const QStringList& arguments);

// The request, or why not: one line starting "sorabako: " in Japanese and English (an unknown
// option, --folder without a folder or given twice, no line, a line that is not five different
// numbers from 1 to 31). Without --folder the folder is `userFolder`.
struct PopularityArguments {
    std::optional<PopularityRequest> request;
    QString error;
};
PopularityArguments parsePopularityArguments(const QStringList& arguments,
                                             const QString& userFolder);

// What the command prints: `lines` on standard output and exit 0, or `error` on standard error
// and exit 1 (no history, no prize results or too few of them, an estimate that fails its check).
struct PopularityAnswer {
    QStringList lines;
    QString error;
};
PopularityAnswer answerPopularity(const PopularityRequest& request);
// The same from a history and prize results already read.
PopularityAnswer popularityAnswer(const Popularity& popularity, const std::vector<Line5>& lines);

} // namespace sorabako
