/*
 * Turns command-line arguments into a popularity request, and the request into the lines the
 * command prints. asksForPopularity decides whether the command runs at all.
 * parsePopularityArguments walks the arguments once, honouring "--", and collects --folder and the
 * lines; it returns either a request or a single refusal line built by refuse. answerPopularity
 * loads the history and the prize file from the request's folder and passes both to
 * popularityAnswer, which writes a "# " check line and then one tab-separated line for each
 * requested line. Failures come back as text starting "sorabako: " and are never thrown.
 */
#include "app/popularitycommand.h"

#include "app/shownargument.h"
#include "history/loader.h"
#include "history/prizefile.h"
#include "model/rules.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace sorabako {

namespace {

const QString kPopularity = QStringLiteral("--popularity");
const QString kFolder = QStringLiteral("--folder");

// Builds the failed result: no request, and one line "sorabako: <Japanese> / <English>". When
// `what` is given, ": " and the offending argument follow, cut to 80 characters and passed through
// shownArgument.
PopularityArguments refuse(const QString& japanese, const QString& english,
                           const QString& what = {}) {
    QString line = QStringLiteral("sorabako: %1 / %2").arg(japanese, english);
    if (!what.isEmpty())
        line += QStringLiteral(": ") + shownArgument(what.left(80));
    return {std::nullopt, line};
}

// Five different numbers 1..31 in ASCII digits, apart by blanks or commas; or why not.
std::optional<Line5> readLine(const QString& text, QString& why) {
    // Compiled once; any run of blanks, tabs and commas is one separator, so "06,12, 18" gives
    // three parts.
    static const QRegularExpression apart(QStringLiteral("[ ,\\t]+"));
    const QStringList parts = text.trimmed().split(apart, Qt::SkipEmptyParts);
    std::vector<int> numbers;
    for (const QString& part : parts) {
        const bool digits =
            std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        // A part with any non-digit, or with more than two digits, becomes 0, which the range
        // check then refuses. So "+5" and "031" fail, while "05" reads as 5.
        const int n = digits && part.size() <= 2 ? part.toInt() : 0;
        if (n < 1 || n > kHighestNumber) {
            why = QStringLiteral("%1 は1～31の数字ではありません").arg(part.left(20));
            return std::nullopt;
        }
        // Duplicates are compared by value and reported by the parsed number, so "5 05" says "5
        // が2回あります".
        if (std::count(numbers.begin(), numbers.end(), n) > 0) {
            why = QStringLiteral("%1 が2回あります").arg(n);
            return std::nullopt;
        }
        numbers.push_back(n);
    }
    // The count is checked only after every part has passed, so a bad number or a duplicate is
    // reported before a wrong count. Blank text gives zero parts and "数字が0個です".
    if (numbers.size() != kNumbersDrawn) {
        why = QStringLiteral("数字が%1個です(5個必要です)").arg(numbers.size());
        return std::nullopt;
    }
    // Input order does not matter: "30 6 18 12 24" is stored as 6 12 18 24 30.
    std::sort(numbers.begin(), numbers.end());
    Line5 line;
    std::copy(numbers.begin(), numbers.end(), line.begin());
    return line;
}

} // namespace

bool asksForPopularity(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        // Scanning stops at the first "--", so "-- --popularity" returns false.
        if (argument == QStringLiteral("--"))
            return false;
        if (argument == kPopularity)
            return true;
    }
    return false;
}

PopularityArguments parsePopularityArguments(const QStringList& arguments,
                                             const QString& userFolder) {
    std::optional<QString> folder;
    PopularityRequest request;
    // After the first "--", every argument is read as a line, even "--folder" or another "--", and
    // such an argument is refused as not being five numbers.
    bool optionsEnd = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!optionsEnd && argument == QStringLiteral("--")) {
            optionsEnd = true;
            continue;
        }
        // --popularity is only a switch for asksForPopularity; any number of copies are skipped
        // here.
        if (!optionsEnd && argument == kPopularity)
            continue;
        if (!optionsEnd && (argument == kFolder || argument.startsWith(kFolder + u'='))) {
            // A second --folder is refused even when it names the same folder.
            if (folder)
                return refuse(QStringLiteral("--folder が2回あります"),
                              QStringLiteral("given twice"));
            // "--folder=X" takes the text after '='. A bare "--folder" takes the next argument,
            // and ++i keeps that argument from being read as a line. At the end of the list the
            // folder stays unset.
            if (argument != kFolder)
                folder = argument.mid(kFolder.size() + 1);
            else if (i + 1 < arguments.size())
                folder = arguments[++i];
            // Both "--folder=" and a trailing "--folder" end up here.
            if (!folder || folder->isEmpty())
                return refuse(QStringLiteral("--folder の値がありません"),
                              QStringLiteral("missing value"), kFolder);
            continue;
        }
        if (!optionsEnd && argument.startsWith(QStringLiteral("--")))
            return refuse(QStringLiteral("知らないｵﾌﾟｼｮﾝです"), QStringLiteral("unknown option"),
                          argument + QStringLiteral(" (sorabako --help)"));
        QString why;
        const std::optional<Line5> line = readLine(argument, why);
        if (!line)
            return refuse(QStringLiteral("組合せを読めません(%1)").arg(shownArgument(why)),
                          QStringLiteral("not a line of five numbers 1-31"), argument);
        request.lines.push_back(*line);
    }
    // Checked after all arguments, so an option error met earlier wins over "no line".
    if (request.lines.empty())
        return refuse(QStringLiteral("組合せがありません(例: \"06 12 18 24 30\")"),
                      QStringLiteral("no line given"));
    if (folder) {
        // The folder is checked only after the lines have been read. It is made absolute against
        // the current directory and cleaned, so "a/../b" becomes "<cwd>/b". userFolder is used as
        // given.
        if (!QFileInfo(*folder).isDir())
            return refuse(QStringLiteral("ﾌｫﾙﾀﾞｰがありません"), QStringLiteral("no such folder"),
                          *folder);
        request.folder = QDir::cleanPath(QDir(*folder).absolutePath());
    } else {
        if (userFolder.isEmpty())
            return refuse(QStringLiteral("ﾃﾞｰﾀ用のﾌｫﾙﾀﾞｰが決まりません"),
                          QStringLiteral("no data folder"));
        request.folder = userFolder;
    }
    return {request, {}};
}

PopularityAnswer popularityAnswer(const Popularity& popularity, const std::vector<Line5>& lines) {
    PopularityAnswer answer;
    // Any non-empty reason from popularityUnavailableText ends the answer with that reason alone,
    // and no lines are printed.
    if (const QString why = popularityUnavailableText(popularity); !why.isEmpty()) {
        answer.error = QStringLiteral("sorabako: ") + why;
        return answer;
    }
    answer.lines.append(QStringLiteral("# ") + popularityCheckText(popularity));
    // Lines keep the request's order and are not deduplicated. Each is "lineText<TAB>factor with
    // two decimals<TAB>first-prize estimate".
    for (const Line5& line : lines)
        answer.lines.append(QStringLiteral("%1\t%2\t%3")
                                .arg(lineText(line))
                                .arg(popularity.factor(line), 0, 'f', 2)
                                .arg(popularity.firstPrizeEstimate(line)));
    return answer;
}

PopularityAnswer answerPopularity(const PopularityRequest& request) {
    QString error;
    // The history is read first, so a missing history hides any problem in the prize file.
    // simplified() folds line breaks into spaces, which keeps the error on one line.
    const std::optional<DrawTable> table = loadHistoryTable(request.folder, &error);
    if (!table)
        return {{},
                QStringLiteral("sorabako: 当選番号を読めません(%1)")
                    .arg(shownArgument(error.simplified()))};
    const PrizeFile prizes = readPrizeFile(prizeFilePath(request.folder));
    if (!prizes.ok)
        return {{},
                QStringLiteral("sorabako: 当せん金を読めません(%1)")
                    .arg(shownArgument(prizes.error.simplified()))};
    return popularityAnswer(popularityFor(*table, prizes), request.lines);
}

} // namespace sorabako
