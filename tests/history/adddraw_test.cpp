/*
 * Tests the add-draw dialog's model against a history file in a temporary folder, with a fake
 * platform that collects every message box. Each test writes the history first, opens the dialog
 * with openAddDraw, changes it by sheet clicks or typed text, and presses OK through pressOk,
 * which follows the window's order of steps. The tests cover how picks and errors show on the
 * sheet and in the status line, what OK writes and refreshes (viewer, statistics, win check), and
 * how a history changed, unreadable or unwritable while the dialog is open is handled.
 */
#include "app/drawsadded.h"
#include "fakeplatform.h"
#include "history/adddraw.h"
#include "history/historycheck.h"
#include "history/loader.h"
#include "history/statistics.h"
#include "model/form1.h"
#include "platform/textfile.h"
#include "testutil.h"
#include "wincheck/wincheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace sorabako;

namespace {

// OK as the window runs it: the views follow once the dialog reports the draw added.
void pressOk(Form1& form, AddDrawModel& dialog) {
    // OK may leave the dialog open, when OK is off or the file changed meanwhile; afterDrawsAdded
    // runs only once it has closed, so the views stay as they were otherwise.
    addDrawOk(form, dialog);
    if (!dialog.visible)
        afterDrawsAdded(form);
}

// A missing fixture gives empty bytes rather than an error, so a test would then see an empty
// history, not stop here.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(SORABAKO_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sheet's place of number n: down columns of ten, as on the mark sheet.
std::pair<int, int> placeOf(int n) {
    // Returns (row, column). For example 31 gives (0, 3) and 15 gives (4, 1); 32 would be (1, 3),
    // the cell the first test expects to hold ×.
    return {(n - 1) % 10, (n - 1) / 10};
}

class AddDrawTest : public ::testing::Test {
protected:
    // The form looks for its files in startdir, so this points openAddDraw and readtdata at the
    // temporary folder.
    AddDrawTest() { form.startdir = dir.path(); }
    QString path() const { return dir.file(kHistoryFileName); }
    // Each number is one sheet click, in the order given; that order decides which number becomes
    // the bonus.
    void click(AddDrawModel& dialog, std::initializer_list<int> numbers) {
        for (const int n : numbers)
            addDrawSheetClick(dialog, placeOf(n).first, placeOf(n).second);
    }
    QString sheetAt(const AddDrawModel& dialog, int n) const {
        return dialog.sheet.text(placeOf(n).first, placeOf(n).second);
    }

    test::FakePlatform platform;
    // The form is built on the platform, so the platform must be declared first; members are built
    // in declaration order.
    Form1 form{platform};
    test::TempFolder dir;
};

} // namespace

TEST_F(AddDrawTest, ClicksPickFiveNumbersThenTheBonusAndTakeThemBack) {
    dir.write(kHistoryFileName, fixture("real-history-1400.txt"));
    std::optional<AddDrawModel> opened = openAddDraw(form);
    ASSERT_TRUE(opened);
    AddDrawModel& dialog = *opened;
    EXPECT_EQ(dialog.drawNumber, 1401);
    EXPECT_EQ(dialog.note, QString());
    EXPECT_EQ(sheetAt(dialog, 31), QStringLiteral("31"));
    EXPECT_EQ(dialog.sheet.text(1, 3), QStringLiteral("×")); // 32: no such number
    EXPECT_EQ(dialog.status(), QStringLiteral("本数字をあと5個選んで下さい"));
    EXPECT_FALSE(dialog.okEnabled());

    // The typed text lists the main numbers sorted, whatever order they were clicked in.
    click(dialog, {30, 3, 22, 7, 13});
    EXPECT_EQ(dialog.typed, QStringLiteral("3,7,13,22,30"));
    EXPECT_EQ(dialog.status(), QStringLiteral("ボーナス数字を選んで下さい"));
    click(dialog, {15});
    EXPECT_EQ(sheetAt(dialog, 3), kPickedMain);
    EXPECT_EQ(sheetAt(dialog, 15), kPickedBonus);
    EXPECT_EQ(dialog.typed, QStringLiteral("3,7,13,22,30,15"));
    EXPECT_EQ(dialog.preview(), QStringLiteral("第1401回= 3, 7,13,22,30,15"));
    EXPECT_TRUE(dialog.okEnabled());

    // A seventh pick is refused while six are chosen, so the cell for 16 keeps its plain text.
    click(dialog, {16}); // all six picked: one must come back first
    EXPECT_EQ(sheetAt(dialog, 16), QStringLiteral("16"));
    click(dialog, {7}); // taken back; the bonus stays
    EXPECT_EQ(sheetAt(dialog, 7), QStringLiteral(" 7"));
    EXPECT_EQ(sheetAt(dialog, 15), kPickedBonus);
    EXPECT_EQ(dialog.typed, QStringLiteral("3,13,22,30")); // 15 typed fifth would be a main one
    EXPECT_EQ(dialog.status(), QStringLiteral("本数字をあと1個選んで下さい"));
    EXPECT_EQ(dialog.preview(), QString());
    click(dialog, {8});
    EXPECT_EQ(dialog.preview(), QStringLiteral("第1401回= 3, 8,13,22,30,15"));
    // Clicking the bonus again takes it back, which leaves five numbers and turns OK off.
    click(dialog, {15});
    EXPECT_EQ(sheetAt(dialog, 15), QStringLiteral("15"));
    EXPECT_FALSE(dialog.okEnabled());
    // Picking through the sheet never opens a box; every fault goes to the status line.
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(AddDrawTest, TypingShowsOnTheSheetAndSaysWhatIsWrong) {
    dir.write(kHistoryFileName, fixture("real-history-1400.txt"));
    AddDrawModel dialog = *openAddDraw(form);
    // The text stays as typed, while the preview lists the main numbers sorted with the bonus
    // last.
    addDrawTyped(dialog, QStringLiteral("30,3,22,7,13,15"));
    EXPECT_EQ(sheetAt(dialog, 30), kPickedMain);
    EXPECT_EQ(sheetAt(dialog, 15), kPickedBonus);
    EXPECT_EQ(dialog.typed, QStringLiteral("30,3,22,7,13,15")); // the user's text stays
    EXPECT_EQ(dialog.preview(), QStringLiteral("第1401回= 3, 7,13,22,30,15"));

    addDrawTyped(dialog, QStringLiteral("3,7,13,22,30,x"));
    EXPECT_EQ(dialog.status(), QStringLiteral("数字と「,」で入力して下さい"));
    EXPECT_FALSE(dialog.okEnabled());
    addDrawTyped(dialog, QStringLiteral("3,7,13,22,30,30"));
    EXPECT_EQ(dialog.status(), QStringLiteral("ボーナス数字が本数字と同じです(30)"));
    EXPECT_FALSE(dialog.okEnabled());
    // With OK off the history file stays byte for byte as it was.
    pressOk(form, dialog); // OK is off: nothing happens
    EXPECT_TRUE(dialog.visible);
    EXPECT_EQ(dir.read(kHistoryFileName), fixture("real-history-1400.txt"));
}

TEST_F(AddDrawTest, ANumberOutOfRangeIsNamedAsTyped) {
    dir.write(kHistoryFileName, fixture("real-history-1400.txt"));
    AddDrawModel dialog = *openAddDraw(form);
    // A number over eight characters is cut to its first eight plus an ellipsis, eight or fewer
    // are shown whole, and full-width digits and leading zeros appear as typed.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("99999999999999999999999,7,13,22,30,15"), QStringLiteral("99999999…")},
        {QStringLiteral("3,7,13,22,30,123456789"), QStringLiteral("12345678…")},
        {QStringLiteral("3,7,13,22,30,12345678"), QStringLiteral("12345678")},
        {QStringLiteral("032,7,13,22,30,15"), QStringLiteral("032")},
        {QStringLiteral("3,7,13,22,30,00"), QStringLiteral("00")},
        {QStringLiteral("３２,7,13,22,30,15"), QStringLiteral("３２")},
        {QStringLiteral("3,7,40,22,99,15"), QStringLiteral("40")}, // the first one, as typed
    };
    for (const auto& [typed, shown] : cases) {
        SCOPED_TRACE(typed.toStdString());
        addDrawTyped(dialog, typed);
        EXPECT_EQ(dialog.status(), QStringLiteral("1～31の数字にして下さい(%1)").arg(shown));
        EXPECT_FALSE(dialog.okEnabled());
    }
    // 03 reads as 3, so only its value, not its spelling, is judged against the range.
    addDrawTyped(dialog, QStringLiteral("03,7,13,22,30,15")); // a leading zero is no fault
    EXPECT_TRUE(dialog.okEnabled());
}

TEST_F(AddDrawTest, ResultsOnScreenAreCheckedAgainWithTheListTheyJudged) {
    dir.write(kHistoryFileName, fixture("real-history-1400.txt"));
    form.msg = 0;
    form.MSFlexGrid2.setText(1, 1, QStringLiteral(" 3, 7,13,22,30"));
    form.MSFlexGrid2.setText(2, 1, QStringLiteral(" 1, 2, 4, 5, 6"));
    winCheckCommand(form);
    ASSERT_TRUE(form.Label5.visible);
    ASSERT_TRUE(form.Label5.caption.startsWith(QStringLiteral("第1400回: ")));
    // The check has already judged row 1 as " 3, 7,13,22,30"; this edit must not change what the
    // next check sees.
    form.MSFlexGrid2.setText(1, 1, QStringLiteral(" 8, 9,10,11,12")); // edited after the check

    AddDrawModel dialog = *openAddDraw(form);
    // With draw 1401 as 3,7,13,22,31 and bonus 15, the judged row shares four main numbers; the
    // edited row would share none.
    addDrawTyped(dialog, QStringLiteral("3,7,13,22,31,15"));
    pressOk(form, dialog);
    EXPECT_FALSE(dialog.visible);
    EXPECT_TRUE(form.MSFlexGrid1.visible());
    EXPECT_EQ(form.Label5.caption, QStringLiteral("第1401回: A 3等"));
    EXPECT_TRUE(form.Label5.visible);
    // The results grid gets a column header for the new draw, placed at entryColumns(1401).
    EXPECT_EQ(form.MSFlexGrid1.text(0, entryColumns(1401)), QString::number(entryColumns(1401)));

    // Another view on screen: no check runs, nothing is shown again.
    form.viewreset();
    dialog = *openAddDraw(form);
    addDrawTyped(dialog, QStringLiteral("3,7,13,22,30,15"));
    pressOk(form, dialog);
    EXPECT_FALSE(form.MSFlexGrid1.visible());
    EXPECT_FALSE(form.Label5.visible);
    EXPECT_EQ(form.Label5.caption, QStringLiteral("第1401回: A 3等"));
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(AddDrawTest, OkAppendsTheLineAndReloadsViewerAndStatistics) {
    dir.write(kHistoryFileName, fixture("real-history-1400.txt"));
    ASSERT_TRUE(readtdata(form));
    toukeimake(form);
    const ToukeiTable before = form.toukei;
    // A viewer position away from the newest draw, to show that OK moves it back to 1.
    form.HScroll1.value = 7;
    AddDrawModel dialog = *openAddDraw(form);
    addDrawTyped(dialog, QStringLiteral("3,7,13,22,30,15"));
    pressOk(form, dialog);
    EXPECT_FALSE(dialog.visible);
    EXPECT_TRUE(platform.shown.empty());
    EXPECT_EQ(form.maxn, 1401);
    EXPECT_EQ(form.HScroll1.max, 1401);
    // Value 1 is the newest draw, which Label4 then shows.
    EXPECT_EQ(form.HScroll1.value, 1);
    EXPECT_EQ(form.Label4.caption, QStringLiteral("第1401回: 3, 7,13,22,30,15"));
    EXPECT_EQ(form.sttoukei, 1);
    // Every number of the new draw, the bonus too, counts once more over all draws.
    for (int n = 1; n <= 31; ++n) {
        const bool drawn = n == 3 || n == 7 || n == 13 || n == 22 || n == 30 || n == 15;
        EXPECT_EQ(form.toukei[static_cast<size_t>(n)][1],
                  before[static_cast<size_t>(n)][1] + (drawn ? 1 : 0))
            << n;
    }
    // 1402 lines: the header plus 1401 draws.
    EXPECT_EQ(readHistoryFile(path()).lines.size(), 1402);
}

TEST_F(AddDrawTest, AMissingHistoryIsCreatedWithItsHeader) {
    AddDrawModel dialog = *openAddDraw(form);
    // With no file, numbering starts at 1 and the note says a new history will be made.
    EXPECT_EQ(dialog.drawNumber, 1);
    EXPECT_EQ(dialog.note, kNewHistoryNote);
    addDrawTyped(dialog, QStringLiteral("1,2,3,4,5,6"));
    pressOk(form, dialog);
    EXPECT_FALSE(dialog.visible);
    EXPECT_EQ(readHistoryFile(path()).lines,
              QStringList({kNewHistoryHeader, QStringLiteral("第1回= 1, 2, 3, 4, 5, 6")}));
    EXPECT_EQ(form.Label4.caption, QStringLiteral("第1回: 1, 2, 3, 4, 5, 6"));
}

TEST_F(AddDrawTest, AHistoryEditedMeanwhileGetsTheNextNumber) {
    // A line starting with "D1" still counts as a draw for numbering.
    dir.write(kHistoryFileName, "No.\r\nD1= 1, 2, 3, 4, 5, 6\r\n");
    AddDrawModel dialog = *openAddDraw(form);
    EXPECT_EQ(dialog.drawNumber, 2);
    addDrawTyped(dialog, QStringLiteral("3,7,13,22,30,15"));
    // A second draw is written between opening and OK: the first OK only renumbers to 3 and says
    // so, and nothing is written until OK is pressed again.
    dir.write(kHistoryFileName, "No.\r\nD1= 1, 2, 3, 4, 5, 6\r\nD2= 1, 2, 3, 4, 5, 7\r\n");
    pressOk(form, dialog);
    EXPECT_TRUE(dialog.visible);
    EXPECT_EQ(dialog.drawNumber, 3);
    EXPECT_EQ(platform.messages(), QStringList{QStringLiteral(
                                       "atarimgrp.txt ﾌｧｲﾙが変わりました。第3回として追加します")});
    EXPECT_EQ(readHistoryFile(path()).lines.size(), 3);
    pressOk(form, dialog);
    EXPECT_FALSE(dialog.visible);
    EXPECT_EQ(readHistoryFile(path()).lines.last(), QStringLiteral("第3回= 3, 7,13,22,30,15"));
}

TEST_F(AddDrawTest, AnEditThatKeepsTheDrawCountIsNoticedTooAndTrailingBlankLinesAreSaid) {
    // The two trailing blank lines are named in the note and dropped before the new line is added.
    dir.write(kHistoryFileName, "No.\r\nD1= 1, 2, 3, 4, 5, 6\r\n\r\n\r\n");
    AddDrawModel dialog = *openAddDraw(form);
    EXPECT_EQ(dialog.drawNumber, 2);
    // "D1" is no draw number the history check accepts: it is counted too.
    EXPECT_EQ(dialog.note, QStringLiteral("最後の空行(2行)を消して、その後に追加します。") +
                               historyFaultsNote(1));
    addDrawTyped(dialog, QStringLiteral("3,7,13,22,30,15"));
    EXPECT_EQ(dialog.preview(), QStringLiteral("第2回= 3, 7,13,22,30,15"));

    // Another program corrects draw 1 meanwhile: its correction stays, nothing is written yet.
    const QByteArray corrected = "No.\r\nD1= 1, 2, 3, 4, 5, 9\r\n";
    dir.write(kHistoryFileName, corrected);
    pressOk(form, dialog);
    EXPECT_TRUE(dialog.visible);
    EXPECT_EQ(dir.read(kHistoryFileName), corrected);
    EXPECT_EQ(platform.messages(), QStringList{QStringLiteral(
                                       "atarimgrp.txt ﾌｧｲﾙが変わりました。第2回として追加します")});
    pressOk(form, dialog);
    EXPECT_FALSE(dialog.visible);
    // The new line follows the corrected bytes directly and ends with CR LF; the earlier text is
    // kept unchanged.
    EXPECT_EQ(dir.read(kHistoryFileName), corrected + "\x91\xE6"
                                                      "2"
                                                      "\x89\xF1"
                                                      "= 3, 7,13,22,30,15\r\n");
    EXPECT_EQ(form.maxn, 2);
}

TEST_F(AddDrawTest, FailuresAreSaidAndTheFileStaysWhole) {
    // Bytes the program cannot read: nothing opens.
    const QByteArray unreadable = "No.\r\n\x81\x20\xFF\r\n";
    dir.write(kHistoryFileName, unreadable);
    EXPECT_FALSE(openAddDraw(form));
    EXPECT_EQ(platform.messages(),
              QStringList{fileErrorText(FileAction::Read, path(), kUndecodableText)});
    EXPECT_TRUE(form.msg.isEmpty());

    // A file marked read-only after the dialog opened: what failed and why, the dialog stays.
    const QByteArray old = "No.\r\nD1= 1, 2, 3, 4, 5, 6\r\n";
    dir.write(kHistoryFileName, old);
    AddDrawModel dialog = *openAddDraw(form);
    addDrawTyped(dialog, QStringLiteral("3,7,13,22,30,15"));
    // A save that fails with EACCES is reported with an error icon; the file keeps its old bytes
    // and maxn stays unset, since no reload ran.
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner));
    pressOk(form, dialog);
    EXPECT_TRUE(dialog.visible);
    EXPECT_EQ(platform.messages().last(), fileErrorText(FileAction::Save, path(), EACCES));
    EXPECT_EQ(platform.shown.back().icon, MsgIcon::Error);
    EXPECT_EQ(dir.read(kHistoryFileName), old);
    EXPECT_FALSE(form.maxn.has_value());

    // A folder in the file's place.
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(QFile::remove(path()));
    ASSERT_TRUE(QDir(dir.path()).mkdir(kHistoryFileName));
    pressOk(form, dialog);
    EXPECT_TRUE(dialog.visible);
    EXPECT_EQ(platform.messages().last(), fileErrorText(FileAction::Read, path(), EISDIR));
    // Opening fails as well, and the folder in the file's place is left as it is.
    EXPECT_FALSE(openAddDraw(form));
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

TEST_F(AddDrawTest, LinesThatAreNoDrawsAreCountedWhereTheNumberIsGiven) {
    dir.write(kHistoryFileName,
              "No.\r\n第1回= 1, 2, 3, 4, 5, 6\r\n"
              "\xE3\x83\xA1\xE3\x83\xA2\xEF\xBC\x9A\xE6\xAC\xA1\xE3\x81\xAF 3,7,13\r\n");
    const AddDrawModel dialog = *openAddDraw(form);
    // The note takes a number as every line does: the next draw is the third.
    EXPECT_EQ(dialog.drawNumber, 3);
    EXPECT_EQ(dialog.note, historyFaultsNote(1));
}
