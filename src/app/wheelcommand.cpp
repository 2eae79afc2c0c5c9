/*
 * Turns command-line arguments into a wheel request and the request into printed lines.
 * asksForWheel decides whether this path applies at all. parseWheelArguments collects each option
 * once, then checks the pool, both guarantee figures, the case as a whole and the optional
 * seconds, stopping at the first fault with one refusal line. answerWheel hands the request to
 * findWheel with a stop flag that is never raised and formats each proven line.
 */
#include "app/wheelcommand.h"

#include "app/shownargument.h"
#include "wheels/findwheel.h"

#include <atomic>
#include <cmath>
#include <map>

namespace sorabako {

namespace {

const QString kWheel = QStringLiteral("--wheel");
const QString kMatch = QStringLiteral("--match");
const QString kIf = QStringLiteral("--if");
const QString kSeconds = QStringLiteral("--seconds");

// Builds a refusal: no request, and one line with both reasons and, when given, the quoted
// argument. A 70-character argument, for example, is shown as its first 60 characters followed by
// an ellipsis.
WheelArguments refuse(const QString& japanese, const QString& english, const QString& what = {}) {
    // The reason may quote what was typed (a pool's part): control characters stay escaped, so
    // the refusal is one line.
    // A long argument is cut: the line is read, not parsed.
    constexpr qsizetype kLongest = 60;
    QString line = QStringLiteral("sorabako: %1 / %2").arg(shownArgument(japanese), english);
    if (!what.isEmpty())
        line += QStringLiteral(": ") +
                shownArgument(what.size() <= kLongest ? what : what.left(kLongest) + u'…');
    return {std::nullopt, line};
}

// A guarantee's figure: 2..5, written as plain digits.
std::optional<int> guaranteeFigure(const QString& text) {
    // Only a single character from '2' to '5' passes: "3" gives 3, while "03", "3 ", "1" and "6"
    // give nothing.
    if (text.size() != 1 || text[0] < u'2' || text[0] > u'5')
        return std::nullopt;
    return text[0].unicode() - u'0';
}

} // namespace

// Scans in order and gives up at a literal "--", so a "--wheel" after it counts as a plain
// argument. "--wheels" never matches, because only "--wheel" itself or the "--wheel=" prefix
// counts.
bool asksForWheel(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument == QStringLiteral("--"))
            return false;
        if (argument == kWheel || argument.startsWith(kWheel + u'='))
            return true;
    }
    return false;
}

WheelArguments parseWheelArguments(const QStringList& arguments) {
    // Keyed by option name, the map serves both to detect repeats and to look values up once every
    // argument has been read.
    std::map<QString, QString> given;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        QString name = argument;
        std::optional<QString> value;
        // Only a "--" option with at least one name character before "=" is split: "--match=3"
        // gives "--match" and "3", and "--match=" gives an empty value that later checks refuse.
        // "--=3" (equals at index 2) stays whole and is refused as unknown.
        if (const qsizetype equals = argument.indexOf(u'=');
            argument.startsWith(QStringLiteral("--")) && equals > 2) {
            name = argument.left(equals);
            value = argument.mid(equals + 1);
        }
        if (name != kWheel && name != kMatch && name != kIf && name != kSeconds) {
            // A lone "-" or any word without a leading dash falls through to the
            // unexpected-argument refusal instead.
            if (argument.startsWith(u'-') && argument.size() > 1)
                return refuse(QStringLiteral("知らないｵﾌﾟｼｮﾝです"),
                              QStringLiteral("unknown option"),
                              argument + QStringLiteral(" (sorabako --help)"));
            return refuse(QStringLiteral("--wheel と一緒には使えない引数です"),
                          QStringLiteral("unexpected argument"), argument);
        }
        if (!value) {
            // An option's name is never the value of another: "--wheel --match 3" lacks a pool.
            if (i + 1 >= arguments.size() || arguments[i + 1].startsWith(QStringLiteral("--")))
                return refuse(QStringLiteral("%1 の値がありません").arg(name),
                              QStringLiteral("missing value"), name);
            value = arguments[++i];
        }
        // Repeats are refused even when the values agree and the spellings differ: "--if 3 --if=3"
        // is given twice.
        if (given.count(name) > 0)
            return refuse(QStringLiteral("%1 が2回あります").arg(name),
                          QStringLiteral("given twice"), name);
        given[name] = *value;
    }
    // Required options are checked only after every argument is read, so an unknown or repeated
    // option is reported before a missing one.
    for (const QString& needed : {kWheel, kMatch, kIf})
        if (given.count(needed) == 0)
            return refuse(QStringLiteral("%1 がありません").arg(needed),
                          QStringLiteral("missing option"),
                          QStringLiteral("sorabako --wheel POOL --match M --if T [--seconds S]"));

    WheelRequest request;
    // parsePool's message becomes the Japanese reason as it stands.
    const PoolText pool = parsePool(given[kWheel]);
    // The reason names the part of the pool at fault: the pool is not quoted again.
    if (!pool.error.isEmpty())
        return refuse(pool.error, QStringLiteral("bad pool"));
    request.wheel.pool = pool.pool;
    // Each figure is checked only for its range here; the pair and the pool are judged together by
    // wheelCaseError below.
    const std::optional<int> match = guaranteeFigure(given[kMatch]);
    if (!match)
        return refuse(QStringLiteral("--match は 2 から 5 の数字です"),
                      QStringLiteral("--match must be 2 to 5"), given[kMatch]);
    const std::optional<int> ifDrawn = guaranteeFigure(given[kIf]);
    if (!ifDrawn)
        return refuse(QStringLiteral("--if は 2 から 5 の数字です"),
                      QStringLiteral("--if must be 2 to 5"), given[kIf]);
    request.wheel.match = *match;
    request.wheel.ifDrawn = *ifDrawn;
    // The refusal quotes the three values as typed, so the reader sees the whole case that failed.
    if (const QString error = wheelCaseError(request.wheel); !error.isEmpty())
        return refuse(error, QStringLiteral("no such wheel"),
                      QStringLiteral("--wheel %1 --match %2 --if %3")
                          .arg(given[kWheel], given[kMatch], given[kIf]));
    // Without --seconds the request keeps its default seconds and searchOn stays false.
    if (given.count(kSeconds) > 0) {
        bool ok = false;
        const double seconds = given[kSeconds].toDouble(&ok);
        // A not-a-number value would slip past both comparisons, so isfinite is needed. The range
        // keeps 0 < s ≤ kWheelSecondsMax: "0" and "3600.5" are refused, while "0.5" and "3600"
        // pass.
        if (!ok || !std::isfinite(seconds) || seconds <= 0 || seconds > kWheelSecondsMax)
            return refuse(QStringLiteral("--seconds は 0 より大きく 3600 以下の秒数です"),
                          QStringLiteral("--seconds must be over 0 and at most 3600"),
                          given[kSeconds]);
        request.seconds = seconds;
        request.searchOn = true;
    }
    return {request, {}};
}

WheelAnswer answerWheel(const WheelRequest& request) {
    WheelFindOptions options;
    options.seconds = request.seconds;
    options.searchOn = request.searchOn;
    // Nothing ever sets this flag, so the command waits until findWheel ends by itself.
    const std::atomic<bool> stop{false};
    const std::optional<ProvenWheel> proven = findWheel(request.wheel, options, stop);
    // With no proven wheel, the answer has no lines and only the error line.
    if (!proven)
        return {{},
                QStringLiteral("sorabako: 保証を確かめられる組合せが見つかりませんでした / "
                               "no proven wheel found")};
    WheelAnswer answer;
    // The lines are printed in the order the proven set holds them.
    for (const NumberMask line : proven->lines)
        answer.lines.append(wheelLineText(line));
    return answer;
}

} // namespace sorabako
