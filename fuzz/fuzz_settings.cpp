// The settings file: four paths written and read back identical, by the file functions and by
// the settings dialog's OK and the next start; a settings file of any bytes read, written and
// read again the same.

#include "fuzzplatform.h"
#include "fuzzsupport.h"

#include "app/settingsfile.h"
#include "app/settingsmodel.h"
#include "app/startup.h"
#include "model/form1.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>

#include <cstdint>

using namespace sorabako;
using namespace sorabako::fuzz;

namespace {

// Two settings are equal when all four folder strings match; the comparison uses the same four
// fields, in the same order, as describe, holdsBreak and wellFormed.
bool operator==(const Settings& a, const Settings& b) {
    return a.editdir == b.editdir && a.datadir == b.datadir && a.calcdir == b.calcdir &&
           a.browsdir == b.browsdir;
}

// Builds the text a failed check reports: the four values in comparison order, passed through
// escaped as one list.
QString describe(const Settings& s) {
    return escaped(QStringList{s.editdir, s.datadir, s.calcdir, s.browsdir});
}

// True when any of the four values holds a CR or an LF; checkDialog expects such values to be
// refused by OK before anything reaches the file.
bool holdsBreak(const Settings& s) {
    for (const QString* v : {&s.editdir, &s.datadir, &s.calcdir, &s.browsdir})
        if (v->contains(u'\r') || v->contains(u'\n'))
            return true;
    return false;
}

// Judges all four values as one list, so a single ill-formed value makes the whole setting
// unwritable in both checkFileFunctions and checkDialog.
bool wellFormed(const Settings& s) {
    return isWellFormed(QStringList{s.editdir, s.datadir, s.calcdir, s.browsdir});
}

// A file that cannot be opened reads as an empty array, so a missing file and an empty one compare
// equal in the before-and-after checks.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The old file is removed before opening with Truncate, so the bytes on disk after the call are
// exactly the given ones; a failed open fails the check.
void writeBytes(const QString& path, const QByteArray& bytes) {
    removeFile(path);
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate),
               QStringLiteral("cannot write ") + path);
    file.write(bytes);
}

// The folder is made once, on first use, and every later run reuses it; its name mixes non-ASCII
// text and a space, so settingsPath and the file functions see such paths on each run.
QString startFolder() {
    static const QString folder = [] {
        const QString path = scratchFolder() + QStringLiteral("/起動 start");
        QDir().mkpath(path);
        return path;
    }();
    return folder;
}

// Turns read lines into settings through settingsSlots and then settingsFromSlots, the pair the
// checks compare the start's values against.
Settings settingsOf(const TextReadResult& read) {
    return settingsFromSlots(settingsSlots(read.lines));
}

// The file functions alone, as the start-up writes a fresh file.
void checkFileFunctions(const Settings& settings) {
    const QString path = settingsPath(startFolder());
    // Removed first so the write creates a new file rather than replacing one.
    removeFile(path);
    const QString error = writeTextLines(path, settingsLines(settings));
    // Ill-formed values must make the write fail with the unwritable-text error, and nothing is
    // read back in that case.
    if (!wellFormed(settings)) {
        FUZZ_CHECK(error.endsWith(kUnwritableTextError), QStringLiteral("unexpected: ") + error);
        return;
    }
    FUZZ_CHECK(error.isEmpty(), QStringLiteral("writing ") + describe(settings) +
                                    QStringLiteral(" failed: ") + error);
    const TextReadResult read = readTextLines(path);
    FUZZ_CHECK(read.ok, QStringLiteral("reading back failed: ") + read.error);
    FUZZ_CHECK(settingsOf(read) == settings, QStringLiteral("wrote ") + describe(settings) +
                                                 QStringLiteral(", read ") +
                                                 describe(settingsOf(read)));
}

// OK in the settings dialog, then the dialog opened again and the next start.
void checkDialog(const Settings& settings) {
    const QString path = settingsPath(startFolder());
    // An old file to replace: a missing one is rightly reported, which is not the case here.
    if (!QFile::exists(path))
        writeBytes(path, {});
    // Snapshot of the file before OK, so a refused OK can be shown to leave it byte for byte.
    const QByteArray before = fileBytes(path);
    // A fresh platform records every message this OK produces; the four text boxes are filled as
    // if typed, with the dialog marked loaded and visible.
    FuzzPlatform platform;
    Form1 form(platform);
    form.startdir = startFolder();
    form.Dialog.loaded = true;
    form.Dialog.visible = true;
    form.Dialog.Text1 = settings.editdir;
    form.Dialog.Text2 = settings.datadir;
    form.Dialog.Text3 = settings.calcdir;
    form.Dialog.Text4 = settings.browsdir;
    settingsOk(form);

    // A value with a line break gets exactly one message, the dialog stays loaded and visible with
    // its text intact, and the file is untouched.
    if (holdsBreak(settings)) {
        FUZZ_CHECK(platform.messages.size() == 1 &&
                       platform.messages[0].prompt.endsWith(kLineBreakInSettingMessage),
                   QStringLiteral("a value with a line break was not refused: ") +
                       describe(settings));
        FUZZ_CHECK(form.Dialog.loaded && form.Dialog.visible &&
                       form.Dialog.Text1 == settings.editdir,
                   QStringLiteral("the refusing dialog lost its values"));
        FUZZ_CHECK(fileBytes(path) == before, QStringLiteral("a refused OK touched the file"));
        return;
    }
    // Values with a lone surrogate give two messages, the first ending in the unwritable-text
    // error, and leave the dialog loaded but hidden with its values kept.
    if (!wellFormed(settings)) {
        FUZZ_CHECK(platform.messages.size() == 2 &&
                       platform.messages[0].prompt.endsWith(kUnwritableTextError),
                   QStringLiteral("a lone surrogate was not reported twice"));
        FUZZ_CHECK(form.Dialog.loaded && !form.Dialog.visible &&
                       form.Dialog.Text4 == settings.browsdir,
                   QStringLiteral("the failed dialog lost its values"));
        return;
    }
    // On success OK shows no message and unloads the dialog.
    FUZZ_CHECK(platform.messages.empty(),
               QStringLiteral("OK said: ") + escaped(platform.messages.front().prompt));
    FUZZ_CHECK(!form.Dialog.loaded, QStringLiteral("the dialog stayed loaded after OK"));

    // Loading the dialog again must show exactly what OK saved.
    settingsDialogLoad(form);
    FUZZ_CHECK(platform.messages.empty(), QStringLiteral("loading the dialog said: ") +
                                              escaped(platform.messages.front().prompt));
    const Settings shown{form.Dialog.Text1, form.Dialog.Text2, form.Dialog.Text3,
                         form.Dialog.Text4};
    FUZZ_CHECK(shown == settings, QStringLiteral("OK with ") + describe(settings) +
                                      QStringLiteral(", the dialog shows ") + describe(shown));

    // A new platform and form started from the same folder act as the next start, and must come up
    // silent with the four saved folders.
    FuzzPlatform nextPlatform;
    Form1 next(nextPlatform);
    startup(next, startFolder());
    const Settings started{next.editdir, next.datadir, next.calcdir, next.browsdir};
    FUZZ_CHECK(nextPlatform.messages.empty(),
               QStringLiteral("the start said: ") + escaped(nextPlatform.messages.front().prompt));
    FUZZ_CHECK(started == settings, QStringLiteral("OK with ") + describe(settings) +
                                        QStringLiteral(", the next start has ") +
                                        describe(started));
}

// A settings file from elsewhere: what the start reads, OK writes back and reads the same.
void checkForeignFile(const QByteArray& bytes) {
    const QString path = settingsPath(startFolder());
    writeBytes(path, bytes);
    FuzzPlatform platform;
    Form1 form(platform);
    startup(form, startFolder());
    // The file is read directly to decide the case: if that read fails, the start must report
    // once, leave the bytes as they were and keep default settings.
    const TextReadResult read = readTextLines(path);
    const Settings settings{form.editdir, form.datadir, form.calcdir, form.browsdir};
    if (!read.ok) {
        // Reported, and the user's file left as it is for them to mend.
        FUZZ_CHECK(platform.messages.size() == 1 && fileBytes(path) == bytes &&
                       settings == Settings{},
                   QStringLiteral("an unreadable settings file was not left alone"));
        return;
    }
    // Otherwise the start must hold what the lines give, and checkDialog then saves those values
    // through OK and checks one more start.
    FUZZ_CHECK(settings == settingsOf(read),
               QStringLiteral("the start took ") + describe(settings));
    checkDialog(settings);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    // The first value picks the path: 0 runs takeLine values through the file functions and the
    // dialog, 1 runs texts of up to 64 characters, line breaks allowed, through the dialog only,
    // and 2 treats the rest of the input as a settings file.
    switch (input.ConsumeIntegralInRange<int>(0, 2)) {
    case 0: {
        Settings settings{takeLine(input), takeLine(input), takeLine(input), takeLine(input)};
        checkFileFunctions(settings);
        checkDialog(settings);
        break;
    }
    case 1: {
        // Values as typed into the dialog, line breaks included.
        Settings settings{takeText(input, 64), takeText(input, 64), takeText(input, 64),
                          takeText(input, 64)};
        checkDialog(settings);
        break;
    }
    default: {
        const std::string rest = input.ConsumeRemainingBytesAsString();
        checkForeignFile(QByteArray(rest.data(), static_cast<qsizetype>(rest.size())));
        break;
    }
    }
    return 0;
}
