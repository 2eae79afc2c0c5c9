// The command line: any arguments, as bytes the system passes, and any XDG_DATA_HOME and HOME.
// The choice is one of the five actions; a refusal is one line that starts with "sorabako: " and
// holds no control character; a chosen folder is absolute and exists; the per-user folder is
// empty or an absolute path ending in /Sorabako. Nothing is made: the per-user folder given is
// the scratch folder, which exists. Then 組合せ保証's options, put together from the options'
// names and any values: a request accepted is a case that can be wheeled (a pool of 6 to 31
// numbers from 1 to 31, 2 ≤ m ≤ t ≤ 5) and seconds over 0 up to 3600, read back from the very
// values given; anything else is a refusal of one line.

#include "fuzzsupport.h"

#include "app/commandline.h"
#include "app/wheelcommand.h"
#include "wheels/wheel.h"

#include <QByteArrayList>
#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

using namespace sorabako;
using namespace sorabako::fuzz;

namespace {

bool hasControl(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F) ||
            c.unicode() == 0x2028 || c.unicode() == 0x2029)
            return true;
    return false;
}

// What an accepted 組合せ保証 request must be: a case that can be wheeled and a search time
// within bounds, the pool read from the value given.
void checkWheel(const StartChoice& choice, const QStringList& arguments, const QString& context) {
    const WheelRequest& r = choice.wheel;
    const WheelCase& c = r.wheel;
    // The pool is the one --wheel was given, read as the window reads it.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString value;
        if (arguments[i] == QStringLiteral("--wheel") && i + 1 < arguments.size())
            value = arguments[i + 1];
        else if (arguments[i].startsWith(QStringLiteral("--wheel=")))
            value = arguments[i].mid(8);
        else
            continue;
        FUZZ_CHECK(parsePool(value).pool == c.pool,
                   QStringLiteral("pool of ") + escaped(value) + context);
        break;
    }
    FUZZ_CHECK(choice.error.isEmpty() && choice.folder.isEmpty(),
               QStringLiteral("a wheel with a folder or an error") + context);
    FUZZ_CHECK((c.pool & 1u) == 0 && c.poolSize() >= kWheelPoolMin && c.poolSize() <= 31,
               QStringLiteral("pool of %1 numbers").arg(c.poolSize()) + context);
    FUZZ_CHECK(2 <= c.match && c.match <= c.ifDrawn && c.ifDrawn <= 5 && c.ifDrawn <= c.poolSize(),
               QStringLiteral("%1 if %2").arg(c.match).arg(c.ifDrawn) + context);
    FUZZ_CHECK(wheelCaseError(c).isEmpty(), wheelCaseError(c) + context);
    FUZZ_CHECK(std::isfinite(r.seconds) && r.seconds > 0 && r.seconds <= kWheelSecondsMax,
               QStringLiteral("seconds %1").arg(r.seconds) + context);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const QByteArray xdg = QByteArray::fromStdString(input.ConsumeRandomLengthString(64));
    const QByteArray home = QByteArray::fromStdString(input.ConsumeRandomLengthString(64));
    const QString user = xdgUserFolder(xdg, home);
    FUZZ_CHECK(user.isEmpty() ||
                   (user.startsWith(u'/') && user.endsWith(QStringLiteral("/Sorabako"))),
               QStringLiteral("per-user folder ") + escaped(user));

    QByteArrayList arguments;
    const int count = input.ConsumeIntegralInRange<int>(0, 3);
    for (int i = 0; i < count; ++i) {
        std::string argument = input.ConsumeRandomLengthString(48);
        argument.erase(std::remove(argument.begin(), argument.end(), '\0'), argument.end());
        arguments.append(QByteArray::fromStdString(argument));
    }
    const StartChoice choice = chooseStartFromBytes(arguments, scratchFolder());
    const QString context =
        QStringLiteral(" for ") + escaped(QString::fromLatin1(arguments.join('|')));
    switch (choice.action) {
    case StartChoice::Action::Refuse:
        FUZZ_CHECK(choice.error.startsWith(QStringLiteral("sorabako: ")) &&
                       !hasControl(choice.error),
                   QStringLiteral("refusal ") + escaped(choice.error) + context);
        FUZZ_CHECK(choice.folder.isEmpty(), QStringLiteral("a folder with a refusal") + context);
        // What was typed is quoted cut, so a refusal stays a readable line.
        FUZZ_CHECK(choice.error.size() <= 600, QStringLiteral("a long refusal") + context);
        break;
    case StartChoice::Action::Run:
        FUZZ_CHECK(choice.folder.startsWith(u'/') && QFileInfo(choice.folder).isDir(),
                   QStringLiteral("folder ") + escaped(choice.folder) + context);
        // A folder reached by its bytes is shown on one line too.
        FUZZ_CHECK(!hasControl(choice.shownFolder), escaped(choice.shownFolder) + context);
        break;
    case StartChoice::Action::PrintVersion:
    case StartChoice::Action::PrintHelp:
        FUZZ_CHECK(choice.error.isEmpty(), escaped(choice.error) + context);
        break;
    case StartChoice::Action::Popularity:
        // Only lines of five different numbers 1..31, ascending, and a folder to read them in.
        FUZZ_CHECK(!choice.popularity.lines.empty() && choice.popularity.folder.startsWith(u'/'),
                   QStringLiteral("popularity without lines or folder") + context);
        for (const Line5& line : choice.popularity.lines)
            FUZZ_CHECK(line[0] >= 1 && line[4] <= 31 &&
                           std::adjacent_find(line.begin(), line.end(),
                                              [](int a, int b) { return a >= b; }) == line.end(),
                       QStringLiteral("popularity line ") + lineText(line) + context);
        break;
    case StartChoice::Action::Wheel: {
        QStringList decoded;
        for (const QByteArray& argument : arguments)
            decoded.append(QString::fromUtf8(argument));
        checkWheel(choice, decoded, context);
        break;
    }
    }

    // 組合せ保証's options in any order, each name often right, with values of any kind.
    QStringList wheelArguments;
    const int parts = input.ConsumeIntegralInRange<int>(0, 6);
    for (int i = 0; i < parts; ++i) {
        static const char* const kNames[] = {"--wheel",      "--match",  "--if",
                                             "--seconds",    "--nope",   "--",
                                             "--popularity", "--folder", ""};
        const QString name = QString::fromLatin1(
            kNames[input.ConsumeIntegralInRange<size_t>(0, std::size(kNames) - 1)]);
        const QString value = QString::fromUtf8(input.ConsumeRandomLengthString(24));
        switch (input.ConsumeIntegralInRange<int>(0, 2)) {
        case 0: // --name value
            wheelArguments << name << value;
            break;
        case 1: // --name=value
            wheelArguments << name + u'=' + value;
            break;
        default: // the name alone
            wheelArguments << name;
            break;
        }
    }
    if (asksForWheel(wheelArguments)) {
        const StartChoice wheel = chooseStart(wheelArguments, scratchFolder());
        const QString wheelContext =
            QStringLiteral(" for ") + escaped(wheelArguments.join(QStringLiteral(" | ")));
        FUZZ_CHECK(wheel.action == StartChoice::Action::Wheel ||
                       wheel.action == StartChoice::Action::Refuse,
                   QStringLiteral("neither a wheel nor a refusal") + wheelContext);
        if (wheel.action == StartChoice::Action::Wheel)
            checkWheel(wheel, wheelArguments, wheelContext);
        else
            FUZZ_CHECK(wheel.error.startsWith(QStringLiteral("sorabako: ")) &&
                           !hasControl(wheel.error),
                       QStringLiteral("refusal ") + escaped(wheel.error) + wheelContext);
    }
    // 人気's options among them, when no wheel is asked for: lines to estimate or a refusal.
    if (!asksForWheel(wheelArguments) && asksForPopularity(wheelArguments)) {
        const StartChoice popularity = chooseStart(wheelArguments, scratchFolder());
        const QString popularityContext =
            QStringLiteral(" for ") + escaped(wheelArguments.join(QStringLiteral(" | ")));
        FUZZ_CHECK(popularity.action == StartChoice::Action::Popularity ||
                       (popularity.action == StartChoice::Action::Refuse &&
                        popularity.error.startsWith(QStringLiteral("sorabako: ")) &&
                        !hasControl(popularity.error)),
                   QStringLiteral("neither lines nor a refusal ") + escaped(popularity.error) +
                       popularityContext);
    }

    // Every byte shows: valid UTF-8 as itself unless it is a control, any other as \xHH.
    const QByteArray bytes = QByteArray::fromStdString(input.ConsumeRemainingBytesAsString());
    const QString shown = shownBytes(bytes);
    FUZZ_CHECK(!hasControl(shown), QStringLiteral("shown ") + escaped(shown));
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() == bytes && !hasControl(text))
        FUZZ_CHECK(shown == text, QStringLiteral("shown ") + escaped(shown) +
                                      QStringLiteral(" for ") + escaped(text));
    return 0;
}
