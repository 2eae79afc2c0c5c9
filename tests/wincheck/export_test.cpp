/*
 * Exercises how win-check results leave the program. exportText turns the result grid
 * (MSFlexGrid1) and the list grid (MSFlexGrid2) into quoted CSV text. saveCsvCommand asks the fake
 * platform for a file name and writes that text plus a CRLF. printCommand rewrites the print file
 * in startdir and launches the program named by calcdir on it. resultClick keeps the two grids on
 * the same row. The fake platform answers the file dialogs from its files list in order and
 * records dialogs, messages and launches for the checks.
 */
#include "fakeplatform.h"
#include "list/sorting.h"
#include "model/form1.h"
#include "platform/textfile.h"
#include "testutil.h"
#include "wincheck/export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <filesystem>

using namespace sorabako;

namespace {

// The spreadsheet program put into calcdir. The print tests expect the launch to name exactly this
// string.
const QString kCalc = QStringLiteral("/opt/calc/bin/calc");

class ExportTest : public ::testing::Test {
protected:
    // The grid as a win check leaves it: letters in column 0, entries from column 1.
    ExportTest() {
        // printCommand writes kPrintFileName under startdir, and printPath below builds the same
        // location in the temp folder.
        form.startdir = dir.path();
        form.calcdir = kCalc;
        // The row letters A..J in column 0. For r = 1 this is 'A' + 0, and r = 10 gives 'J'.
        for (int r = 1; r <= 10; ++r)
            form.MSFlexGrid1.setText(r, 0, QString(QChar(u'A' + r - 1)));
        // Row A of the list and two of its wins. An entry reads draw=tier, so "12=3" is draw 12 at
        // tier 3.
        form.MSFlexGrid2.setText(1, 1, QStringLiteral(" 3, 7,13,22,30"));
        form.MSFlexGrid1.setText(1, 1, QStringLiteral("12=3"));
        form.MSFlexGrid1.setText(1, 2, QStringLiteral("40=4"));
        // Row B of the list has no wins, so its export line holds only the list text and the
        // closing empty field.
        form.MSFlexGrid2.setText(2, 1, QStringLiteral("13,22,23,25,29"));
    }
    // What a written file must hold: the export text as UTF-8 plus one CRLF. Save and print both
    // write this.
    static QByteArray fileBytes(const QString& text) { return text.toUtf8() + "\r\n"; }
    QString printPath() const { return dir.file(kPrintFileName); }

    test::FakePlatform platform;
    // Bound to platform at construction. Members are built in declaration order, so platform must
    // stay above form.
    Form1 form{platform};
    test::TempFolder dir;
};

// Rows C..J, each an empty list field, the closing empty field and an LF. Ten rows less the two
// filled gives eight.
const QString kEightEmptyLines = QStringLiteral("\"\",\"\"\n").repeated(8);

} // namespace

// Each of the ten rows becomes the quoted list text, then each quoted entry, then an empty quoted
// field, ending in LF rather than CRLF.
TEST_F(ExportTest, TextHasOneQuotedLinePerRowEndedByAnEmptyFieldAndLf) {
    EXPECT_EQ(exportText(form), "\" 3, 7,13,22,30\",\"12=3\",\"40=4\",\"\"\n"
                                "\"13,22,23,25,29\",\"\"\n" +
                                    kEightEmptyLines);

    // The list as it is now, the entries as the grid shows them; nothing is escaped.
    form.MSFlexGrid2.setText(2, 1, QStringLiteral("say \"hi\""));
    // After toggleResultOrder, row A reads 40=4 then 12=3, and the export follows the grid as
    // shown. The embedded quotes in row B pass through unchanged.
    toggleResultOrder(form);
    EXPECT_EQ(exportText(form), "\" 3, 7,13,22,30\",\"40=4\",\"12=3\",\"\"\n"
                                "\"say \"hi\"\",\"\"\n" +
                                    kEightEmptyLines);
}

// With 21 columns the entry columns are 1..20, and the export must not lose the entry in column
// 20, the grid's last.
TEST_F(ExportTest, RowFullToTheLastColumnKeepsItsLastWin) {
    // The win check widens the grid to the longest row, so a row may fill every entry column.
    form.MSFlexGrid1.setCols(21);
    form.MSFlexGrid2.setText(3, 1, QStringLiteral(" 1, 2, 3, 4, 5"));
    QString line = QStringLiteral("\" 1, 2, 3, 4, 5\",");
    for (int c = 1; c < form.MSFlexGrid1.cols(); ++c) {
        // Columns 1..19 get 100=4 .. 1900=4, and column 20 gets 2000=1. This makes the last entry
        // distinct, so the contains check below can find it.
        const QString entry = QStringLiteral("%1=%2").arg(100 * c).arg(c == 20 ? 1 : 4);
        form.MSFlexGrid1.setText(3, c, entry);
        line += u'"' + entry + QStringLiteral("\",");
    }
    const QString text = exportText(form);
    // The last column's entry must be followed directly by the closing empty field.
    EXPECT_TRUE(text.contains(QStringLiteral("\"2000=1\",\"\"\n"))) << text.toStdString();
    // Rows A and B are unchanged, row C is the full line, and seven empty rows follow for D..J.
    EXPECT_EQ(text, "\" 3, 7,13,22,30\",\"12=3\",\"40=4\",\"\"\n"
                    "\"13,22,23,25,29\",\"\"\n" +
                        line + "\"\"\n" + QStringLiteral("\"\",\"\"\n").repeated(7));
}

// The click starts at row D, column 3. It must select the whole row from column 1 to the last
// column, and it must move the list to the same row at column 1.
TEST_F(ExportTest, ClickHighlightsTheResultRowAndMovesTheList) {
    form.MSFlexGrid1.setRow(4);
    form.MSFlexGrid1.setCol(3);
    resultClick(form);
    EXPECT_EQ(form.MSFlexGrid1.row(), 4);
    EXPECT_EQ(form.MSFlexGrid1.col(), 1);
    EXPECT_EQ(form.MSFlexGrid1.colSel(), form.MSFlexGrid1.cols() - 1);
    EXPECT_EQ(form.MSFlexGrid2.row(), 4);
    EXPECT_EQ(form.MSFlexGrid2.col(), 1);
}

// Save uses datadir for the dialog's starting folder, not startdir. The two calls test a cancel,
// then a real name.
TEST_F(ExportTest, SaveAsksForANameAndWritesTheTextAndAFinalCrLf) {
    form.datadir = dir.path();
    // The dialogs are answered in order: nullopt stands for a cancel, then out.csv.
    platform.files = {std::nullopt, dir.file(QStringLiteral("out.csv"))};
    saveCsvCommand(form); // cancelled
    EXPECT_FALSE(dir.exists(QStringLiteral("out.csv")));
    saveCsvCommand(form);
    EXPECT_EQ(dir.read(QStringLiteral("out.csv")), fileBytes(exportText(form)));

    // Both calls showed a dialog, the cancelled one included. Only the second dialog's setup is
    // checked.
    ASSERT_EQ(platform.shown.size(), 2u);
    const FileDialogSetup& setup = platform.shown[1].fileSetup;
    EXPECT_EQ(setup.mode, FileDialogSetup::Mode::Save);
    EXPECT_EQ(setup.title, kSaveDialogTitle);
    EXPECT_EQ(setup.initialFolder, form.datadir);
    EXPECT_EQ(setup.defaultSuffix, QStringLiteral("csv"));
    // csv comes first, and filterIndex 0 preselects it. The second filter matches every file.
    EXPECT_EQ(setup.filters, (QStringList{"csv(*.csv)", "全て (*)"}));
    EXPECT_EQ(setup.filterIndex, 0);
    EXPECT_TRUE(setup.confirmOverwrite);
}

// The folder "missing" does not exist, so the write fails with ENOENT.
TEST_F(ExportTest, SaveFailureSaysWhatFailedAndWhyOnceAndLeavesErrorModeAlone) {
    platform.files = {dir.file(QStringLiteral("missing/out.csv"))};
    saveCsvCommand(form);
    // The expected result is one message naming the action, the path and the errno.
    EXPECT_EQ(platform.messages(),
              QStringList{fileErrorText(FileAction::Save,
                                        dir.file(QStringLiteral("missing/out.csv")), ENOENT)});
    // An empty msg means the failure entered no error mode.
    EXPECT_TRUE(form.msg.isEmpty());
}

// The old print file is made read-only first. Print must still replace its contents and launch
// calcdir on it, with no dialog shown.
TEST_F(ExportTest, PrintReplacesAReadOnlyFileAndStartsTheSpreadsheetOnIt) {
    dir.write(kPrintFileName, "old contents");
    QFile::setPermissions(printPath(), QFile::ReadOwner | QFile::ReadGroup);
    printCommand(form);
    EXPECT_TRUE(platform.shown.empty());
    EXPECT_EQ(dir.read(kPrintFileName), fileBytes(exportText(form)));
    ASSERT_EQ(platform.launches.size(), 1u);
    EXPECT_EQ(platform.launches[0].program, kCalc);
    // QDir::toNativeSeparators gives backslashes on Windows and leaves the path as it is
    // elsewhere.
    EXPECT_EQ(platform.launches[0].argument, QDir::toNativeSeparators(printPath()));
    EXPECT_TRUE(form.msg.isEmpty());
}

// Two cases. An empty calcdir launches nothing. A path that does not exist launches once and fails
// with launchError.
TEST_F(ExportTest, FailingLaunchAsksToResetThePathAndKeepsTheFile) {
    const struct {
        QString calcdir;
        QString launchError;
        size_t launches;
    } cases[] = {
        {QString(), QString(), 0},
        {QStringLiteral("/no/such/program"), QStringLiteral("No such file or directory"), 1},
    };
    for (const auto& c : cases) {
        // The recordings are cleared so that each case counts only its own dialogs and launches.
        platform.shown.clear();
        platform.launches.clear();
        form.calcdir = c.calcdir;
        platform.launchError = c.launchError;
        // msg starts at 1 so the test can see print set it to the number 0.
        form.msg = 1;
        printCommand(form);
        // Either way the reset-path message is shown once, and the print file written before the
        // launch stays.
        EXPECT_EQ(platform.messages(), QStringList{kResetPathMessage});
        EXPECT_EQ(platform.launches.size(), c.launches);
        EXPECT_TRUE(form.msg.isNumber(0));
        EXPECT_EQ(dir.read(kPrintFileName), fileBytes(exportText(form)));
    }
}

// printFailureText returns the close-file advice for in-use codes, the full error text otherwise.
// EACCES and EPERM are in-use codes only with a writable folder; EBUSY and ETXTBSY are in-use
// codes in any case.
TEST_F(ExportTest, AFileHeldByAnotherProgramGetsTheAdviceOtherFailuresSayWhatFailedAndWhy) {
    // One errno a line, the notes aligned.
    // clang-format off
    const struct {
        int code;
        bool folderWritable;
        bool advice;
    } cases[] = {
        {EACCES, true, true},   // the spreadsheet holds the file
        {EPERM, true, true},
        {EBUSY, false, true},   // a file in use, whatever the folder
        {ETXTBSY, true, true},
        {EACCES, false, false}, // a folder the player may not write: the table's reason
        {EPERM, false, false},
        {ENOSPC, true, false},
        {EROFS, false, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        // The failure output then names the errno of the failing case.
        SCOPED_TRACE(c.code);
        const QString full = fileErrorText(FileAction::Save, printPath(), c.code);
        EXPECT_EQ(printFailureText(c.code, full, c.folderWritable),
                  c.advice ? kCloseFileMessage : full);
    }

    // A full disk at the write: the old print file was removed, the new one never appears.
    const SaveFault fault(SaveStep::Write, ENOSPC);
    // The fault object lives to the end of the test, so this print meets ENOSPC at the write.
    // ENOSPC is no in-use code, so the full text is expected rather than the advice.
    printCommand(form);
    EXPECT_EQ(platform.messages(),
              QStringList{fileErrorText(FileAction::Save, printPath(), ENOSPC)});
    // A failed write must start no spreadsheet.
    EXPECT_TRUE(platform.launches.empty());
}

// setRowSel(8) after setRow(4) stands for a drag from D to H. The click must narrow the selection
// to row D while still spanning every entry column.
TEST_F(ExportTest, ClickAfterADragHighlightsOnlyTheClickedRow) {
    GridModel& results = form.MSFlexGrid1;
    results.setRow(4);
    results.setCol(3);
    results.setRowSel(8); // a drag from D down to H, then the click on D
    resultClick(form);
    EXPECT_EQ(results.row(), 4);
    EXPECT_EQ(results.rowSel(), 4);
    EXPECT_EQ(results.colSel(), results.cols() - 1);
    EXPECT_EQ(form.MSFlexGrid2.row(), 4);
}

// The rows hold half-width katakana, CJK, accented Latin and an emoji outside the Basic
// Multilingual Plane. decodeText of the saved bytes must give back exactly the export text plus
// CRLF.
TEST_F(ExportTest, CsvOfAnyRowTextReadsBackAsTheExportText) {
    for (const QString& row : {QStringLiteral(" 3, 7 ﾃｽ"), QStringLiteral("本命 Données 🎯")}) {
        form.MSFlexGrid2.setText(3, 1, row);
        // Each save uses one dialog answer, so the list is refilled on every pass.
        platform.files = {dir.file(QStringLiteral("out.csv"))};
        saveCsvCommand(form);
        const std::optional<QString> read = decodeText(dir.read(QStringLiteral("out.csv")));
        // A nullopt would mean the bytes did not decode as text at all.
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, exportText(form) + QStringLiteral("\r\n"));
    }
}

// The print path is a link to a read-only file in another folder. Print must put a regular file in
// place of the link. The target keeps its bytes and its owner and group read permissions.
TEST_F(ExportTest, PrintReplacesALinkAndLeavesWhatItPointsToAsItWas) {
    // The test is skipped where the platform cannot make links.
    SORABAKO_SKIP_WITHOUT_SYMLINKS();
    test::TempFolder elsewhere;
    elsewhere.write(QStringLiteral("theirs.csv"), "theirs");
    const QString target = elsewhere.file(QStringLiteral("theirs.csv"));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup);
    ASSERT_TRUE(QFile::link(target, printPath()));
    printCommand(form);
    EXPECT_TRUE(platform.shown.empty());
    EXPECT_EQ(std::filesystem::status(target.toStdString()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    EXPECT_EQ(elsewhere.read(QStringLiteral("theirs.csv")), QByteArray("theirs"));
    EXPECT_FALSE(QFileInfo(printPath()).isSymLink());
    EXPECT_EQ(dir.read(kPrintFileName), fileBytes(exportText(form)));
    EXPECT_EQ(platform.launches.size(), 1u);
}

// A non-empty directory under the print file's name can be neither removed nor written over.
TEST_F(ExportTest, PrintThatCannotWriteTheFileStartsNoSpreadsheet) {
    ASSERT_TRUE(QDir(dir.path()).mkpath(kPrintFileName + QStringLiteral("/keep")));
    printCommand(form);
    EXPECT_EQ(platform.messages().size(), 2); // the removal and the write each say why
    EXPECT_TRUE(platform.launches.empty());
    // The directory's content survives, so print removed nothing it could not replace.
    EXPECT_TRUE(QFileInfo(dir.file(kPrintFileName + QStringLiteral("/keep"))).isDir());
}

// The dialog names atarimgrp.txt in startdir, then the print file, then cancels. Both program
// files must be refused in that order, and nothing is written over them or created.
TEST_F(ExportTest, TheCsvNeverGoesOverTheProgramsOwnFiles) {
    dir.write(QStringLiteral("atarimgrp.txt"), "hdr\r\n");
    platform.files = {dir.file(QStringLiteral("atarimgrp.txt")), printPath(), std::nullopt};
    saveCsvCommand(form);
    EXPECT_EQ(dir.read(QStringLiteral("atarimgrp.txt")), QByteArray("hdr\r\n"));
    EXPECT_FALSE(dir.exists(kPrintFileName));
    EXPECT_EQ(platform.messages(),
              (QStringList{saveTargetRefusal(dir.file(QStringLiteral("atarimgrp.txt")), dir.path()),
                           saveTargetRefusal(printPath(), dir.path())}));
}
