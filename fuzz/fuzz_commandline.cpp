// The command line: any arguments, as bytes the system passes, and any XDG_DATA_HOME and HOME.
// The choice is one of the four actions; a refusal is one line that starts with "sorabako: " and
// holds no control character; a chosen folder is absolute and exists; the per-user folder is
// empty or an absolute path ending in /Sorabako. Nothing is made: the per-user folder given is
// the scratch folder, which exists.

#include "fuzzsupport.h"

#include "app/commandline.h"

#include <QByteArrayList>
#include <QFileInfo>

#include <algorithm>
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
