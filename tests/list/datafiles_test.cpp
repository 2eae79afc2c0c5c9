/*
 * Tests opening and saving the ten-row combination list through openDataCommand and
 * saveDataCommand on a fake platform. The fixture's open and save put one chosen path in
 * platform.files, which the fake hands to the next file dialog, so each command runs as if the
 * user had picked that file; a std::nullopt entry stands for a cancelled dialog. Opening over a
 * list that holds data first asks whether to clear it, so tests that open a filled list queue an
 * answer in platform.answers. platform.shown records every dialog and message in order.
 */
#include "fakeplatform.h"
#include "list/datafiles.h"
#include "makers/frame.h"
#include "model/form1.h"
#include "model/programfiles.h"
#include "platform/fileerror.h"
#include "testutil.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace sorabako;

namespace {

// Two combinations in the list's own padded form. They are plain ASCII, so toLatin1 gives the
// exact bytes a saved file holds.
const QString kRowA = QStringLiteral(" 3, 7,13,22,30");
const QString kRowC = QStringLiteral(" 1, 2,10,20,31");

class DataFilesTest : public ::testing::Test {
protected:
    // listinit prepares the list grid that setList and list then fill and read.
    DataFilesTest() { form.listinit(); }
    void setList(const QStringList& rows) { test::setListRows(form, rows); }
    QStringList list() const { return test::listRows(form); }
    // Rows A.. as given, the rest empty.
    static QStringList rows(QStringList filled) {
        while (filled.size() < 10)
            filled.append(QString());
        return filled;
    }
    // Queues one path for the next dialog. The caller must also queue an answer when the list
    // holds data, because the clear question comes before the dialog.
    void open(const QString& name) {
        platform.files = {dir.file(name)};
        openDataCommand(form);
    }
    void save(const QString& name) {
        platform.files = {dir.file(name)};
        saveDataCommand(form);
    }

    test::FakePlatform platform;
    Form1 form{platform};
    test::TempFolder dir;
};

} // namespace

// With an empty list, saving shows no dialog. With rows, the file holds all ten rows and each
// empty row is a bare CR LF: A, an empty line, C, then seven empty lines. The list stays as it was
// and the third grid is hidden.
TEST_F(DataFilesTest, SavingWritesExactlyTenLinesAndAnEmptyListNothing) {
    saveDataCommand(form); // no dialog: the fake would fail on one
    EXPECT_TRUE(platform.shown.empty());

    setList({kRowA, QString(), kRowC});
    form.MSFlexGrid3.setVisible(true);
    save(QStringLiteral("set.txt"));
    EXPECT_EQ(dir.read(QStringLiteral("set.txt")), kRowA.toLatin1() + "\r\n\r\n" +
                                                       kRowC.toLatin1() + "\r\n" +
                                                       QByteArray("\r\n").repeated(7));
    EXPECT_EQ(platform.messages(), QStringList());
    EXPECT_FALSE(form.MSFlexGrid3.visible());
    EXPECT_EQ(list(), rows({kRowA, QString(), kRowC}));
}

// Without a data folder, both the open and the save dialog start in the start folder.
TEST_F(DataFilesTest, WithoutADataFolderTheDialogsOpenInTheStartFolder) {
    form.startdir = dir.path();
    for (const FileDialogSetup::Mode mode :
         {FileDialogSetup::Mode::Open, FileDialogSetup::Mode::Save})
        EXPECT_EQ(dataFileDialogSetup(form, mode).initialFolder, dir.path());
}

// The save dialog is cancelled. The first open gets Cancel on the clear question and shows no
// dialog. The second gets OK and its dialog is cancelled. That leaves four entries in order: save
// dialog, question, question, open dialog, so indexes 0 and 3 are the dialogs.
TEST_F(DataFilesTest, BothDialogsOpenInTheDataFolderWithTheTextFilter) {
    form.datadir = dir.path();
    setList({kRowA});
    platform.files = {std::nullopt, std::nullopt};
    saveDataCommand(form);
    platform.answers = {MsgAnswer::Cancel};
    openDataCommand(form); // Cancel on the question: no dialog
    platform.answers = {MsgAnswer::Ok};
    openDataCommand(form);
    ASSERT_EQ(platform.shown.size(), 4u);
    for (const size_t i : {0u, 3u}) {
        const FileDialogSetup& setup = platform.shown[i].fileSetup;
        EXPECT_EQ(platform.shown[i].kind, test::Shown::Kind::FileDialog);
        EXPECT_EQ(setup.mode, i == 0 ? FileDialogSetup::Mode::Save : FileDialogSetup::Mode::Open);
        EXPECT_EQ(setup.initialFolder, dir.path());
        EXPECT_EQ(setup.defaultSuffix, QStringLiteral("txt"));
        EXPECT_EQ(setup.filters, (QStringList{"ﾃｷｽﾄ(*.txt)", "全て (*)"}));
        EXPECT_EQ(setup.filterIndex, 0);
        // Only the save dialog confirms an overwrite. Both dialogs use the txt suffix and have the
        // text filter selected first.
        EXPECT_EQ(setup.confirmOverwrite, i == 0);
    }
    EXPECT_EQ(platform.shown[1].prompt, kClearQuestion);
    EXPECT_EQ(platform.shown[1].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(platform.shown[1].icon, MsgIcon::Question);
    // Cancel on the question kept the rows; OK then cancelling the dialog left them empty.
    EXPECT_EQ(form.hasdata(), 0);
}

// Loading keeps each line as read, with leading and trailing blanks, fills rows A to J from the
// first ten lines and ignores the rest. A shorter file leaves the remaining rows empty. The list
// starts empty, so only the dialog is shown.
TEST_F(DataFilesTest, LoadingFillsRowsFromTheFirstTenLinesAsTheyStand) {
    struct Case {
        QByteArray bytes;
        QStringList expected;
    };
    QByteArray twelve;
    QStringList firstTen;
    for (int i = 1; i <= 12; ++i) {
        twelve += QByteArray::number(i) + "\r\n";
        if (i <= 10)
            firstTen.append(QString::number(i));
    }
    const Case cases[] = {
        {kRowA.toLatin1() + "\r\n memo text \r\n" + kRowC.toLatin1() + "\r\n",
         rows({kRowA, QStringLiteral(" memo text "), kRowC})},
        {twelve, firstTen},
    };
    for (const Case& c : cases) {
        dir.write(QStringLiteral("in.txt"), c.bytes);
        setList({});
        // The header cell is blanked first, so the check after opening proves the load writes it
        // again.
        form.MSFlexGrid2.setText(0, 1, QString());
        form.MSFlexGrid3.setVisible(true);
        open(QStringLiteral("in.txt"));
        EXPECT_EQ(platform.shown.size(), 1u); // the dialog only
        EXPECT_EQ(list(), c.expected);
        EXPECT_EQ(form.MSFlexGrid2.text(0, 1), QStringLiteral("組合せデータ"));
        EXPECT_EQ(form.MSFlexGrid2.text(10, 0), QStringLiteral("J"));
        EXPECT_FALSE(form.MSFlexGrid3.visible());
        platform.shown.clear();
    }
}

// Blank-only rows, empty rows between filled ones and non-ASCII text all survive a save and
// reopen. The only message is the clear question, because the list holds data when it is opened.
TEST_F(DataFilesTest, SavedRowsLoadBackUnchanged) {
    const QStringList saved =
        rows({kRowA, QString(), kRowC, QStringLiteral("ﾒﾓ 22,3"), QStringLiteral("  "), QString(),
              QString(), QString(), QString(), QStringLiteral("31")});
    setList(saved);
    save(QStringLiteral("round.txt"));
    platform.answers = {MsgAnswer::Ok};
    open(QStringLiteral("round.txt"));
    EXPECT_EQ(list(), saved);
    EXPECT_EQ(platform.messages(), QStringList{kClearQuestion});
}

// A missing file, a hidden file and a folder all get the same not-present message, with only OK,
// after the clear question. The list stays empty because it was cleared before the check, and
// error mode is not entered.
TEST_F(DataFilesTest, AMissingOrHiddenFileIsNotThere) {
    dir.write(QStringLiteral(".hidden.txt"), kRowA.toLatin1() + "\r\n");
    QDir(dir.path()).mkdir(QStringLiteral("folder.txt"));
    for (const QString& name : {QStringLiteral("missing.txt"), QStringLiteral(".hidden.txt"),
                                QStringLiteral("folder.txt")}) {
        SCOPED_TRACE(name.toStdString());
        setList({kRowC});
        platform.shown.clear();
        platform.answers = {MsgAnswer::Ok};
        open(name);
        EXPECT_EQ(platform.messages(),
                  (QStringList{kClearQuestion, QStringLiteral("存在しないﾌｧｲﾙです。")}));
        EXPECT_EQ(platform.shown.back().buttons, MsgButtons::Ok);
        EXPECT_EQ(form.hasdata(), 0); // as the clear step left it
        EXPECT_FALSE(form.msg.isOne());
    }
}

TEST_F(DataFilesTest, ABareNameGetsTxt) {
    setList({kRowA});
    save(QStringLiteral("bare"));
    EXPECT_FALSE(dir.exists(QStringLiteral("bare")));
    ASSERT_TRUE(dir.exists(QStringLiteral("bare.txt")));
    platform.answers = {MsgAnswer::Ok};
    open(QStringLiteral("bare"));
    EXPECT_EQ(list(), rows({kRowA}));
}

// A failed write shows the file error text for EISDIR with the full path. The list keeps its rows
// and error mode is not entered.
TEST_F(DataFilesTest, AFileThatCannotBeWrittenSaysWhyAndKeepsTheList) {
    // A folder stands where the file should go; that fails even for the superuser.
    QDir(dir.path()).mkdir(QStringLiteral("taken.txt"));
    setList({kRowA, kRowC});
    save(QStringLiteral("taken.txt"));
    ASSERT_EQ(platform.messages(),
              QStringList{
                  fileErrorText(FileAction::Save, dir.file(QStringLiteral("taken.txt")), EISDIR)});
    EXPECT_EQ(list(), rows({kRowA, kRowC}));
    EXPECT_FALSE(form.msg.isOne());
}

TEST_F(DataFilesTest, SaveThenOpenGivesBackEveryRowAsItWas) {
    // Half-width katakana pairs whose CP932 bytes are valid UTF-8 (ﾃｽ is C3 BD, ﾏｲ is CF B2),
    // kanji, the wave dash Japanese input methods type here, Latin, Hangul, an emoji.
    const QStringList texts{kRowA + QStringLiteral(" ﾏｲ"), QStringLiteral("ﾃｽﾄ"),
                            QStringLiteral("本命 13,22"),  QStringLiteral("3〜7"),
                            QStringLiteral("Données"),     QStringLiteral("데이터"),
                            QStringLiteral("🎯 1, 2"),      QString(),
                            QStringLiteral("\t,\"\\"),     kRowC};
    // Each text alone (it decides the file's form) and all of them together.
    std::vector<QStringList> cases{texts};
    for (const QString& text : texts)
        if (!text.isEmpty())
            cases.push_back(rows({text}));
    {
        // Every case saves to and reopens the same file. The clear question is the only message,
        // because the list holds data when it is opened.
        for (const QStringList& before : cases) {
            SCOPED_TRACE(before.join(u'|').toStdString());
            setList(before);
            save(QStringLiteral("set.txt"));
            platform.answers = {MsgAnswer::Ok};
            open(QStringLiteral("set.txt"));
            EXPECT_EQ(list(), before);
            EXPECT_EQ(platform.messages(), QStringList({kClearQuestion}));
            platform.shown.clear();
        }
    }
}

TEST_F(DataFilesTest, FilesOfEarlierVersionsAndEditorsLoadAsBefore) {
    // CP932 with CR LF as the program always wrote it, katakana pairs included; UTF-8 with LF.
    dir.write(QStringLiteral("cp932.txt"), QByteArray("\xC3\xBD\r\n 3, 7,13,22,30 \xCF\xB2\r\n"));
    open(QStringLiteral("cp932.txt"));
    EXPECT_EQ(list(), rows({QStringLiteral("ﾃｽ"), kRowA + QStringLiteral(" ﾏｲ")}));
    dir.write(QStringLiteral("utf8.txt"), QStringLiteral("本命\n3〜7\n").toUtf8());
    platform.answers = {MsgAnswer::Ok};
    // This file is opened over the list the first open filled, so the clear question needs OK
    // here.
    open(QStringLiteral("utf8.txt"));
    EXPECT_EQ(list(), rows({QStringLiteral("本命"), QStringLiteral("3〜7")}));
}

// Picking the history, the settings file or the purchase ledger in the start folder is refused
// with a message that names the file and the folder, and the dialog comes back with the next
// queued path. So four paths give three refusals and one save to mine.txt, and the refused files
// keep their bytes.
TEST_F(DataFilesTest, TheProgramsOwnFilesAreNeverSavedOverAndTheDialogAsksAgain) {
    form.startdir = dir.path();
    const QByteArray history = "hdr\r\n第1回= 1, 2, 3, 4, 5, 6\r\n";
    dir.write(QStringLiteral("atarimgrp.txt"), history);
    dir.write(QStringLiteral("Sorabako.ini"), "[ settings ]\r\n");
    const QByteArray ledger = "1401,1,A, 3, 7,13,22,30,200\r\n";
    dir.write(QStringLiteral("kounyu.txt"), ledger);
    setList({kRowA});
    // Typed without the suffix, the name becomes the history's all the same.
    platform.files = {dir.file(QStringLiteral("atarimgrp")),
                      dir.file(QStringLiteral("Sorabako.ini")), dir.file(QStringLiteral("kounyu")),
                      dir.file(QStringLiteral("mine.txt"))};
    saveDataCommand(form);
    EXPECT_EQ(dir.read(QStringLiteral("atarimgrp.txt")), history);
    EXPECT_EQ(dir.read(QStringLiteral("Sorabako.ini")), QByteArray("[ settings ]\r\n"));
    EXPECT_EQ(dir.read(QStringLiteral("kounyu.txt")), ledger);
    EXPECT_TRUE(dir.read(QStringLiteral("mine.txt")).startsWith(kRowA.toLatin1()));
    EXPECT_EQ(platform.messages(),
              (QStringList{saveTargetRefusal(dir.file(QStringLiteral("atarimgrp.txt")), dir.path()),
                           saveTargetRefusal(dir.file(QStringLiteral("Sorabako.ini")), dir.path()),
                           saveTargetRefusal(dir.file(QStringLiteral("kounyu.txt")), dir.path())}));
    // The refusal text names the kind of file; this is checked for the history and for the ledger.
    EXPECT_TRUE(platform.messages().front().contains(QStringLiteral("当選番号の履歴ﾌｧｲﾙ")));
    EXPECT_TRUE(platform.messages().back().contains(QStringLiteral("購入の記録ﾌｧｲﾙ")));

    // Opening it as a list reads it as before.
    platform.shown.clear();
    platform.answers = {MsgAnswer::Ok};
    // The protected history can still be opened as a list, and its header line becomes row A.
    open(QStringLiteral("atarimgrp.txt"));
    EXPECT_EQ(list().front(), QStringLiteral("hdr"));
}
