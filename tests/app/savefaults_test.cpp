// Every kind of file the program writes, under a fault at each step of its save: the old file
// stays whole (or no file appears), no temporary file is left, and the user is told which file
// failed and why.

#include "app/settingsfile.h"
#include "app/settingsmodel.h"
#include "app/startup.h"
#include "fakeplatform.h"
#include "history/adddraw.h"
#include "history/loader.h"
#include "history/viewer.h"
#include "list/datafiles.h"
#include "model/form1.h"
#include "model/programfiles.h"
#include "platform/fileerror.h"
#include "platform/savefile.h"
#include "purchases/purchase.h"
#include "testutil.h"
#include "wincheck/export.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

using namespace sorabako;

namespace {

// One kind of file the program saves, with the command that saves it and the file state it starts
// from.
struct Kind {
    const char* name;
    QString file;      // in the start folder
    QByteArray old;    // the file before the command; empty: none
    bool removedFirst; // the command removes the old file before it writes (the print file)
    // The command under test, run against the form and the fake platform, which supplies any
    // answers its dialogs need.
    std::function<void(Form1&, test::FakePlatform&)> run;
};

void fillList(Form1& form) {
    form.listinit();
    test::setListRows(form, {QStringLiteral(" 3, 7,13,22,30"), QStringLiteral(" 1, 2,10,20,31")});
}

// 購入の記録 with the list's rows, OK at once.
void recordPurchase(Form1& form) {
    fillList(form);
    std::optional<PurchaseModel> dialog = openPurchase(form);
    ASSERT_TRUE(dialog);
    purchaseOk(form, *dialog, QStringLiteral("2026/12/13 15:50"));
}

// The list is built again for each folder because some commands capture that folder to answer
// their save dialog.
std::vector<Kind> kinds(const QString& folder) {
    // A history with one draw, for the command that appends a draw to it.
    const QByteArray history = "No.\r\n1= 1, 2, 3, 4, 5, 6\r\n";
    return {
        {"data file", QStringLiteral("list.txt"), "old\r\n", false,
         [folder](Form1& form, test::FakePlatform& platform) {
             fillList(form);
             // The fake save dialog answers with this path, so the data file is written over the
             // old one.
             platform.files = {folder + QStringLiteral("/list.txt")};
             saveDataCommand(form);
         }},
        {"settings", kSettingsFileName, "[ old ]\r\n", false,
         [](Form1& form, test::FakePlatform&) {
             openSettingsDialog(form);
             // The dialog field is changed so that OK has something new to save.
             form.Dialog.Text1 = QStringLiteral("/usr/bin/mousepad");
             settingsOk(form);
         }},
        {"first-start settings",
         kSettingsFileName,
         {},
         false,
         [folder](Form1& form, test::FakePlatform&) { startup(form, folder); }},
        {"CSV export", QStringLiteral("results.csv"), "old\r\n", false,
         [folder](Form1& form, test::FakePlatform& platform) {
             fillList(form);
             platform.files = {folder + QStringLiteral("/results.csv")};
             saveCsvCommand(form);
         }},
        {"print file", kPrintFileName, "old\r\n", true,
         [](Form1& form, test::FakePlatform&) {
             fillList(form);
             // A set calcdir makes the print command write its file, which it removes first if it
             // exists.
             form.calcdir = QStringLiteral("localc");
             printCommand(form);
         }},
        {"added draw", kHistoryFileName, history, false,
         [](Form1& form, test::FakePlatform&) {
             std::optional<AddDrawModel> dialog = openAddDraw(form);
             ASSERT_TRUE(dialog);
             addDrawTyped(*dialog, QStringLiteral("3,7,13,22,30,15"));
             addDrawOk(form, *dialog);
         }},
        {"purchase", kLedgerFileName, "[ old ]\r\n", false,
         [](Form1& form, test::FakePlatform&) { recordPurchase(form); }},
        {"new ledger",
         kLedgerFileName,
         {},
         false,
         [](Form1& form, test::FakePlatform&) { recordPurchase(form); }},
        {"new history",
         kHistoryFileName,
         {},
         false,
         [](Form1& form, test::FakePlatform& platform) {
             // The OK answer accepts the question about making a new history file.
             platform.answers = {MsgAnswer::Ok};
             editHistoryCommand(form);
         }},
    };
}

QStringList entries(const QString& folder) {
    // Hidden and system entries are listed too, so a leftover temporary file cannot go unnoticed.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace

// Each kind is run once with a fault injected at each step of the save, every time in a fresh
// folder.
TEST(SaveFaults, EveryFileKeepsItsOldSelfAndLeavesNoTemporaryFile) {
    struct Step {
        const char* name;
        SaveStep step;
        int code;
        FileAction action;
    };
    const Step steps[] = {
        {"write", SaveStep::Write, ENOSPC, FileAction::Save},
        {"flush", SaveStep::Flush, EIO, FileAction::Save},
        {"rename", SaveStep::Rename, EACCES, FileAction::Save},
        {"folder flush", SaveStep::FolderFlush, EIO, FileAction::Flush},
    };
    test::TempFolder probe;
    // The kinds are built for a probe folder only to count them; each run builds them again for
    // its own folder.
    const size_t kindCount = kinds(probe.path()).size();
    for (size_t k = 0; k < kindCount; ++k) {
        for (const Step& step : steps) {
            test::TempFolder dir;
            const Kind kind = kinds(dir.path())[k];
            SCOPED_TRACE(std::string(kind.name) + ", fault at the " + step.name);
            test::FakePlatform platform;
            Form1 form{platform};
            form.startdir = dir.path();
            // Every kind except the two settings kinds starts with a settings file already in
            // place.
            if (kind.file != kSettingsFileName)
                dir.write(kSettingsFileName, "[ settings ]\r\n");
            if (!kind.old.isEmpty())
                dir.write(kind.file, kind.old);
            QStringList before = entries(dir.path());
            // The expected list after a save that succeeds holds the kind's file even when it did
            // not exist before.
            if (!before.contains(kind.file))
                before.append(kind.file);
            before.sort();
            {
                // The fault is active only in this scope, so checks after the command read files
                // normally.
                const SaveFault fault(step.step, step.code);
                kind.run(form, platform);
            }
            const QString path = dir.file(kind.file);
            // A failed rename of the print file is reported with the advice to close the file,
            // instead of the usual error text.
            const QString told = step.step == SaveStep::Rename && kind.removedFirst
                                     ? kCloseFileMessage // the print file's advice for EACCES
                                     : fileErrorText(step.action, path, step.code);
            EXPECT_TRUE(platform.messages().contains(told))
                << platform.messages().join(u'|').toStdString();

            // A fault in flushing the folder comes after the rename, so the new file is already in
            // place.
            const bool replaced = step.step == SaveStep::FolderFlush;
            QStringList after = entries(dir.path());
            after.sort();
            // The file is there after the run if the rename happened, or if an old file existed
            // and was not removed first.
            if (replaced || (!kind.old.isEmpty() && !kind.removedFirst)) {
                EXPECT_EQ(after, before);
            } else {
                // Otherwise the file must not exist: it had no old version, or it is the print
                // file removed before the failed write.
                before.removeOne(kind.file);
                EXPECT_EQ(after, before);
            }
            if (!replaced && !kind.old.isEmpty() && !kind.removedFirst) {
                // The old file must survive whole when the save failed before replacing it.
                EXPECT_EQ(dir.read(kind.file), kind.old);
            }
            if (replaced) {
                // After a folder-flush fault the new contents are in place, so they differ from
                // the old ones.
                EXPECT_NE(dir.read(kind.file), kind.old);
            }
        }
    }
}
