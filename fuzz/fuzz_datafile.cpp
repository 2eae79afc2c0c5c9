// The combination data files, through the "ﾃﾞｰﾀ 保存" and "ﾃﾞｰﾀ 呼出し" commands: ten rows saved
// and opened again come back identical, and a data file of any bytes opens without harm and
// then saves and opens the same.

#include "fuzzplatform.h"
#include "fuzzsupport.h"

#include "list/datafiles.h"
#include "model/form1.h"
#include "platform/textfile.h"

#include <QFile>

#include <cstdint>

using namespace sorabako;
using namespace sorabako::fuzz;

namespace {

// The list is grid rows 1 to 10 of column 1. Row 0 holds the header and column 0 the letters A to
// J, as checkLabels expects.
constexpr int kRows = 10;

QStringList rowsOf(const Form1& form) {
    QStringList rows;
    for (int r = 1; r <= kRows; ++r)
        rows.append(form.MSFlexGrid2.text(r, 1));
    return rows;
}

// rows.value(r - 1) gives an empty string past the list's end, so a short or empty list (such as
// before = {}) leaves the remaining rows blank.
void setRows(Form1& form, const QStringList& rows) {
    for (int r = 1; r <= kRows; ++r)
        form.MSFlexGrid2.setText(r, 1, rows.value(r - 1));
}

void checkLabels(const Form1& form) {
    FUZZ_CHECK(form.MSFlexGrid2.text(0, 1) == QStringLiteral("組合せデータ"),
               QStringLiteral("the list's header is ") + escaped(form.MSFlexGrid2.text(0, 1)));
    for (int r = 1; r <= kRows; ++r)
        FUZZ_CHECK(form.MSFlexGrid2.text(r, 0) == QString(QChar(u'A' + r - 1)),
                   QStringLiteral("row letter %1 is ").arg(r) +
                       escaped(form.MSFlexGrid2.text(r, 0)));
}

QString messagesOf(const FuzzPlatform& platform) {
    QStringList prompts;
    for (const ShownMessage& m : platform.messages)
        prompts.append(m.prompt);
    return escaped(prompts);
}

// The name typed in the dialog: with ".txt" or without, which the commands then add.
struct FileChoice {
    // What the dialog hands back. It carries ".txt" only when the suffix was typed.
    QString chosen;
    // Where the file must be found afterwards, always ending in ".txt".
    QString path;
};

// With typedSuffix false, chosen is "<scratch>/組合せ data" while path is "<scratch>/組合せ data.txt",
// so the checks confirm that the commands add the suffix themselves.
FileChoice fileChoice(bool typedSuffix) {
    const QString base = scratchFolder() + QStringLiteral("/組合せ data");
    return {typedSuffix ? base + QStringLiteral(".txt") : base, base + QStringLiteral(".txt")};
}

// Opens the file into a list that held `before`: the question to clear it is answered OK.
QStringList openInto(const QStringList& before, const FileChoice& file, FuzzPlatform& platform) {
    Form1 form(platform);
    form.listinit();
    setRows(form, before);
    // Taken before the open, because a list with data must first ask one question to clear it,
    // which the platform answers OK.
    const bool hadData = form.hasdata() != 0;
    platform.files = {file.chosen};
    openDataCommand(form);
    FUZZ_CHECK(platform.fileDialogs == 1, QStringLiteral("open asked for no file"));
    const size_t questions = hadData ? 1 : 0;
    FUZZ_CHECK(platform.messages.size() >= questions,
               QStringLiteral("open did not offer to clear the list"));
    // Labels are checked only when no message beyond that question appeared, that is, when the
    // open reported nothing.
    if (platform.messages.size() == questions)
        checkLabels(form);
    return rowsOf(form);
}

void checkSaveAndOpen(const QStringList& rows, const QStringList& before, bool typedSuffix) {
    const FileChoice file = fileChoice(typedSuffix);
    // Removed first so a file left by an earlier input cannot satisfy the exists check below.
    removeFile(file.path);

    FuzzPlatform platform;
    Form1 form(platform);
    form.listinit();
    setRows(form, rows);
    platform.files = {file.chosen};
    saveDataCommand(form);
    // An empty list is never saved: no dialog is shown and no file is written.
    if (form.hasdata() == 0) {
        FUZZ_CHECK(platform.fileDialogs == 0 && !QFile::exists(file.path),
                   QStringLiteral("an empty list was saved"));
        return;
    }
    FUZZ_CHECK(platform.fileDialogs == 1, QStringLiteral("save asked for no file"));
    // Rows holding a lone surrogate cannot be encoded, so the save must end in exactly one message
    // carrying kUnwritableTextError.
    if (!isWellFormed(rows)) {
        FUZZ_CHECK(platform.messages.size() == 1 &&
                       platform.messages[0].prompt.endsWith(kUnwritableTextError),
                   QStringLiteral("rows with a lone surrogate: ") + messagesOf(platform));
        return;
    }
    FUZZ_CHECK(platform.messages.empty(), QStringLiteral("saving ") + escaped(rows) +
                                              QStringLiteral(" said ") + messagesOf(platform));
    FUZZ_CHECK(QFile::exists(file.path), QStringLiteral("no file at ") + file.path);

    FuzzPlatform openPlatform;
    const QStringList opened = openInto(before, file, openPlatform);
    // Derived from the rows themselves, unlike openInto's hasdata. If before is {"", "x"}, one
    // question is expected; if it is all blank, none.
    const size_t questions = before.join(QString()).isEmpty() ? 0 : 1;
    FUZZ_CHECK(openPlatform.messages.size() == questions,
               QStringLiteral("opening said ") + messagesOf(openPlatform));
    FUZZ_CHECK(opened == rows, QStringLiteral("saved ") + escaped(rows) +
                                   QStringLiteral(", opened ") + escaped(opened));
}

// A file from elsewhere: the first ten lines become the rows, or nothing changes but the clear.
void checkForeignFile(const QByteArray& bytes, const QStringList& before) {
    // With the suffix typed, chosen and path are the same file, so the bytes written here are
    // exactly what the open reads.
    const FileChoice file = fileChoice(true);
    {
        // The inner scope closes out before the open, so every byte is on disk by then.
        removeFile(file.path);
        QFile out(file.path);
        FUZZ_CHECK(out.open(QIODevice::WriteOnly | QIODevice::Truncate),
                   QStringLiteral("cannot write ") + file.path);
        out.write(bytes);
    }
    FuzzPlatform platform;
    const QStringList opened = openInto(before, file, platform);
    const size_t questions = before.join(QString()).isEmpty() ? 0 : 1;
    const std::optional<QString> text = decodeText(bytes);
    // An undecodable file adds one message after any clear question, and it leaves all ten rows
    // empty because the list was already cleared.
    if (!text) {
        FUZZ_CHECK(platform.messages.size() == questions + 1 &&
                       platform.messages.back().prompt.endsWith(kUndecodableText),
                   QStringLiteral("an unreadable file said ") + messagesOf(platform));
        FUZZ_CHECK(opened == QStringList(kRows, QString()),
                   QStringLiteral("an unreadable file left rows ") + escaped(opened));
        return;
    }
    FUZZ_CHECK(platform.messages.size() == questions,
               QStringLiteral("opening said ") + messagesOf(platform));
    // A Ctrl-Z at the very end is the end mark of old editors, not part of the last row.
    QStringList expected = splitLines(withoutEndMark(*text)).mid(0, kRows);
    // A file of three lines gives three rows and seven blanks. Lines past the tenth are ignored.
    while (expected.size() < kRows)
        expected.append(QString());
    FUZZ_CHECK(opened == expected, QStringLiteral("the file's lines ") + escaped(expected) +
                                       QStringLiteral(" opened as ") + escaped(opened));
    // The opened rows are then saved without a typed suffix and reopened into an empty list, so
    // any decodable file must also survive a round trip.
    checkSaveAndOpen(opened, {}, false);
}

QStringList takeRows(FuzzedDataProvider& input) {
    QStringList rows;
    for (int r = 0; r < kRows; ++r)
        rows.append(input.ConsumeBool() ? takeLine(input, 48) : QString());
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    // The order of consumption is fixed: first the foreign flag, then the suffix flag, then the
    // optional previous rows, and last either the file's bytes or the rows to save. typedSuffix
    // goes unused for a foreign file.
    const bool foreign = input.ConsumeBool();
    const bool typedSuffix = input.ConsumeBool();
    const QStringList before = input.ConsumeBool() ? takeRows(input) : QStringList();
    if (foreign) {
        const std::string rest = input.ConsumeRemainingBytesAsString();
        checkForeignFile(QByteArray(rest.data(), static_cast<qsizetype>(rest.size())), before);
    } else {
        checkSaveAndOpen(takeRows(input), before, typedSuffix);
    }
    return 0;
}
