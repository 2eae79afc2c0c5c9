// 当選番号の取り込み as a command: the clipboard is read as the dialog opens, a file through the
// file dialog; OK appends the new draws in the file's own form, encoding and line ends, reloads
// the history, and writes nothing when the file changed since the preview.

#include "app/drawsadded.h"
#include "fakeplatform.h"
#include "history/importcommand.h"
#include "history/loader.h"
#include "model/form1.h"
#include "platform/fileerror.h"
#include "platform/textfile.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace sorabako;

namespace {

// OK as the window runs it: the views follow once the dialog reports the draws added.
void pressOk(Form1& form, ImportDrawsModel& dialog) {
    // importDrawsOk either writes the draws and closes the dialog, or keeps it open, as it does
    // when the file changed since the preview. afterDrawsAdded runs only in the first case, so a
    // refused OK leaves the views as they were.
    importDrawsOk(form, dialog);
    if (!dialog.visible)
        afterDrawsAdded(form);
}

// Raw bytes of the 1,400-draw fixture. A fixture that cannot be opened gives an empty array, which
// the first test stops on before building its cases.
QByteArray realHistory() {
    QFile file(QStringLiteral(SORABAKO_FIXTURES "/real-history-1400.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two new draws after the real 1,400, copied from a web table, newest first, with one that
// agrees with the history.
const QString kClipboard = QStringLiteral("回\t抽選日\t本数字\tボーナス数字\n"
                                          "第1402回\t2026/12/15\t02 09 16 24 31\t(05)\n"
                                          "第1401回\t2026/12/08\t03 07 13 22 30\t(15)\n"
                                          "第1400回\t2026/12/01\t01 14 15 17 29\t(30)\n");

class ImportCommandTest : public ::testing::Test {
protected:
    // The start folder is the temporary folder, so openImportDraws looks for kHistoryFileName
    // there, and the file dialog falls back to dir.path() when there is no data folder.
    ImportCommandTest() { form.startdir = dir.path(); }

    test::FakePlatform platform;
    // form takes platform, so clipboard reads, file dialog answers and messages all go through the
    // fake. Members are built in declaration order, so platform must stay declared above form.
    Form1 form{platform};
    // dir is declared after form, but the constructor body runs only once every member is built,
    // so dir.path() is already valid when the body sets form.startdir.
    test::TempFolder dir;
};

} // namespace

TEST_F(ImportCommandTest, AppendedBytesFollowTheFilesOwnEncodingAndLineEnds) {
    // The fixture as stored on disk. The expected bytes of the first case below are written in the
    // same encoding.
    const QByteArray cp932 = realHistory();
    ASSERT_FALSE(cp932.isEmpty());
    // The same history as UTF-8 with LF ends. value() requires decodeText to succeed on the
    // fixture, and collapsing CR LF leaves the second case with no CR at all.
    QByteArray utf8 = decodeText(cp932).value().toUtf8();
    utf8.replace("\r\n", "\n");
    struct Case {
        const char* name;
        QByteArray before;
        QByteArray added;
    };
    // Each case pairs a starting file with the exact bytes OK must append, in that file's own
    // encoding and line ends. The newer draw comes last even though the clipboard lists it first.
    const Case cases[] = {
        {"cp932 with CR LF", cp932,
         "\x91\xE6"
         "1401\x89\xF1= 3, 7,13,22,30,15\r\n"
         "\x91\xE6"
         "1402\x89\xF1= 2, 9,16,24,31, 5\r\n"},
        {"utf-8 with LF", utf8, "第1401回= 3, 7,13,22,30,15\n第1402回= 2, 9,16,24,31, 5\n"},
    };
    // Both cases share one fixture, so the file, the clipboard and the list of shown dialogs are
    // reset at the top of each pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write(kHistoryFileName, c.before);
        platform.clipboard = kClipboard;
        platform.shown.clear();
        // The clipboard is read as the dialog opens. Of its three draws, 1400 agrees with the
        // history, so only 1401 and 1402 are to be added.
        std::optional<ImportDrawsModel> dialog = openImportDraws(form);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->source, kClipboardSource);
        EXPECT_EQ(dialog->preview.read, 3);
        EXPECT_EQ(dialog->preview.agreeing, 1);
        EXPECT_EQ(dialog->status(),
                  QStringLiteral("OK で第1401回～第1402回の 2 回分を atarimgrp.txt に追加します"));
        // Opening the dialog only previews. The file must stay byte for byte as it was until OK.
        EXPECT_EQ(dir.read(kHistoryFileName), c.before); // nothing before OK
        pressOk(form, *dialog);
        EXPECT_FALSE(dialog->visible);
        // The old bytes are kept exactly and the new lines follow them, so OK appends and never
        // rewrites what was there.
        EXPECT_EQ(dir.read(kHistoryFileName), c.before + c.added);
        EXPECT_EQ(platform.messages(), QStringList{});
        // Reloaded everywhere: the table, the viewer's newest draw.
        EXPECT_EQ(form.maxn, 1402);
        EXPECT_EQ(form.Label4.caption, QStringLiteral("第1402回: 2, 9,16,24,31, 5"));
    }
}

TEST_F(ImportCommandTest, AMissingHistoryIsStartedWithItsHeaderAndFilledFromDrawOne) {
    // Comma lines with dates and CR LF ends, newest first, starting at draw 1, so a history with
    // no file can be filled from the start.
    platform.clipboard =
        QStringLiteral("2,2026/01/08,1,2,3,4,5,6\r\n1,2026/01/01,7,8,9,10,11,12\r\n");
    std::optional<ImportDrawsModel> dialog = openImportDraws(form);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->report().contains(QStringLiteral("第1回から取り込みます")));
    pressOk(form, *dialog);
    const QByteArray bytes = dir.read(kHistoryFileName);
    // A new file gets CR LF ends, and its lines are the header followed by draws in ascending
    // order, whatever order the clipboard gave.
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(splitLines(decodeText(bytes).value_or(QString())),
              (QStringList{kNewHistoryHeader, QStringLiteral("第1回= 7, 8, 9,10,11,12"),
                           QStringLiteral("第2回= 1, 2, 3, 4, 5, 6")}));
    EXPECT_EQ(form.maxn, 2);
}

TEST_F(ImportCommandTest, AFileChangedSinceThePreviewGetsANewPreviewAndNothingWritten) {
    // A history holding only draw 1, so the clipboard's draws 2 and 3 are both new at preview
    // time.
    dir.write(kHistoryFileName, test::historyBytes({QStringLiteral(" 1, 2, 3, 4, 5, 6")}));
    platform.clipboard = QStringLiteral("2,7,8,9,10,11,12\n3,1,2,3,4,5,7\n");
    std::optional<ImportDrawsModel> dialog = openImportDraws(form);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->preview.added.size(), 2u);
    // The user added draw 2 by hand meanwhile.
    const QByteArray edited = test::historyBytes(
        {QStringLiteral(" 1, 2, 3, 4, 5, 6"), QStringLiteral(" 7, 8, 9,10,11,12")});
    // The file is rewritten between the preview and OK, now holding draw 2 as well.
    dir.write(kHistoryFileName, edited);
    // The first OK sees the change. It writes nothing, keeps the dialog open, shows
    // kHistoryChangedNote both as a message and in the dialog, and previews again: draw 2 now
    // agrees and only draw 3 is left to add.
    pressOk(form, *dialog);
    EXPECT_TRUE(dialog->visible);
    EXPECT_EQ(dir.read(kHistoryFileName), edited);
    EXPECT_EQ(platform.messages(), QStringList{kHistoryChangedNote});
    EXPECT_EQ(dialog->note, kHistoryChangedNote);
    ASSERT_EQ(dialog->preview.added.size(), 1u);
    EXPECT_EQ(dialog->preview.added[0].number, 3);
    EXPECT_EQ(dialog->preview.agreeing, 1);
    // The second OK works from the fresh preview and appends only draw 3, in the file's form and
    // with CR LF.
    pressOk(form, *dialog);
    EXPECT_FALSE(dialog->visible);
    EXPECT_EQ(dir.read(kHistoryFileName), edited + "\x91\xE6"
                                                   "3\x89\xF1= 1, 2, 3, 4, 5, 7\r\n");
}

TEST_F(ImportCommandTest, AFileIsPickedInTheDataFolderAndAnEmptyClipboardReadsNothing) {
    // A CSV with a header line given as raw bytes, then one draw line numbered 1, read only
    // through the file dialog.
    dir.write(QStringLiteral("draws.csv"),
              "\xEF\xBB\xBF\xE5\x9B\x9E,\xE6\x9C\xAC\xE6\x95\xB0\xE5\xAD\x97,"
              "\xE3\x83\x9C\xE3\x83\xBC\xE3\x83\x8A\xE3\x82\xB9\r\n"
              "1,03 07 13 22 30,15\r\n");
    form.datadir = dir.path();
    // A clipboard holding only blanks counts as empty: no source, the hint as the report, and OK
    // disabled.
    platform.clipboard = QStringLiteral("  \n");
    std::optional<ImportDrawsModel> dialog = openImportDraws(form);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->source.isEmpty());
    EXPECT_EQ(dialog->report(), kImportHint);
    EXPECT_FALSE(dialog->okEnabled());

    // The fake answers each file dialog from this queue, one entry per showing; this entry picks
    // the CSV.
    platform.files.push_back(dir.file(QStringLiteral("draws.csv")));
    importFromFile(form, *dialog);
    // Each shown dialog's setup is recorded, so the initial folder and the open mode can be
    // checked.
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].fileSetup.initialFolder, dir.path());
    EXPECT_EQ(platform.shown[0].fileSetup.mode, FileDialogSetup::Mode::Open);
    EXPECT_EQ(dialog->source, shownPath(dir.file(QStringLiteral("draws.csv"))));
    ASSERT_EQ(dialog->preview.added.size(), 1u);
    // The CSV's zero-padded main numbers come out in the history's record form.
    EXPECT_EQ(dialog->preview.added[0].record(), QStringLiteral(" 3, 7,13,22,30,15"));

    // Without a data folder the dialog opens in the start folder; Cancel changes nothing.
    form.datadir.clear();
    // nullopt answers the dialog as Cancel, so the preview read from the CSV stays.
    platform.files.push_back(std::nullopt);
    importFromFile(form, *dialog);
    EXPECT_EQ(platform.shown.back().fileSetup.initialFolder, dir.path());
    EXPECT_EQ(dialog->preview.added.size(), 1u);

    // A data folder that is gone, or given relative to the start folder, as the other dialogs.
    form.datadir = dir.file(QStringLiteral("gone"));
    // A data folder that does not exist falls back to the start folder.
    EXPECT_EQ(importFileDialogSetup(form).initialFolder, dir.path());
    QDir(dir.path()).mkdir(QStringLiteral("data"));
    // A relative data folder is resolved against the start folder.
    form.datadir = QStringLiteral("data");
    EXPECT_EQ(importFileDialogSetup(form).initialFolder, dir.file(QStringLiteral("data")));
}

TEST_F(ImportCommandTest, AHistoryThatCannotBeReadIsNeverWrittenTo) {
    // A header line followed by bytes that decodeText rejects, reported with kUndecodableText.
    dir.write(kHistoryFileName, "hdr\r\n\x80\xFF\r\n");
    platform.clipboard = QStringLiteral("1,1,2,3,4,5,6");
    // The import stops before any dialog: one read error naming the file is shown, and the file
    // keeps its bytes.
    EXPECT_FALSE(openImportDraws(form));
    EXPECT_EQ(
        platform.messages(),
        QStringList{fileErrorText(FileAction::Read, dir.file(kHistoryFileName), kUndecodableText)});
    EXPECT_EQ(dir.read(kHistoryFileName), QByteArray("hdr\r\n\x80\xFF\r\n"));
}
