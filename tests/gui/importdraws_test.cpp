// 当選番号の取り込み on screen, through the real window: the menu item opens a modal dialog that
// has read the clipboard at once; Enter appends and the window shows the newest draw, Escape
// writes nothing. And the first start without a history: a maker says what is missing, the
// window, the list and the memo stay, and after the import the same maker works at once.

#include "app/qt/dialogs/importdrawsdialog.h"
#include "app/qt/look.h"
#include "firstrun.h"
#include "history/importcommand.h"
#include "history/loader.h"
#include "platform/textfile.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace sorabako;

namespace {

QString realHistoryText() {
    QFile file(QStringLiteral(SORABAKO_FIXTURES "/real-history-1400.txt"));
    return file.open(QIODevice::ReadOnly) ? decodeText(file.readAll()).value_or(QString())
                                          : QString();
}

} // namespace

class ImportDrawsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FirstRun> run_;

    Form1& form() { return run_->window->form(); }
    QString historyFile() { return run_->folder.filePath(kHistoryFileName); }
    void trigger() { run_->find<QAction>(QStringLiteral("MnuTbanimport"))->trigger(); }

private slots:
    void initTestCase() { registerFontSubstitutions(); }
    void init() {
        run_ = std::make_unique<test::FirstRun>();
        QVERIFY(run_->showWindow());
    }
    void cleanup() { run_.reset(); }

    void firstStartMissingHistoryThenImportThenAMakerAtOnce() {
        // A maker before any draws: said once, nothing ends, the list and the memo stay.
        form().Text1.text = QStringLiteral("簡易メモ\r\n買う日: 金曜");
        form().MSFlexGrid2.setText(1, 1, QStringLiteral(" 1, 2, 3, 4, 5"));
        run_->window->runMenuCommand(QStringLiteral("mkjrnd1"));
        QCOMPARE(run_->platform.messages(),
                 QStringList{historyAbsentMessage(run_->folder.path(), false)});
        QVERIFY(run_->window->isVisible());
        QCOMPARE(form().MSFlexGrid2.text(1, 1), QStringLiteral(" 1, 2, 3, 4, 5"));
        QCOMPARE(run_->find<QPlainTextEdit>(QStringLiteral("Text1"))->toPlainText(),
                 QStringLiteral("簡易メモ\n買う日: 金曜"));

        // The real history copied to the clipboard: read as the dialog opens, Enter adds it.
        run_->platform.clipboard = realHistoryText();
        QString status;
        bool modal = false;
        bool okFocused = false;
        test::whenOpened([&](QWidget* opened) {
            auto* dialog = qobject_cast<ImportDrawsDialog*>(opened);
            QVERIFY(dialog);
            modal = dialog->isModal();
            QCOMPARE(dialog->windowTitle(), QStringLiteral("当選番号の取り込み"));
            const ImportDrawsControls& ui = dialog->controls();
            status = ui.status->text();
            QVERIFY(ui.source->text().startsWith(QStringLiteral("読み込み元: クリップボード")));
            QVERIFY(ui.report->toPlainText().contains(QStringLiteral("読めた当選番号: 1400 回分")));
            QVERIFY(ui.OKButton->isEnabled());
            okFocused = dialog->focusWidget() == ui.OKButton;
            // Enter from the preview too: it is read-only, the key belongs to OK.
            ui.report->setFocus();
            QTest::keyClick(ui.report, Qt::Key_Return);
            QVERIFY(!dialog->isVisible());
        });
        trigger();
        QVERIFY(modal);
        QVERIFY(okFocused);
        QCOMPARE(status,
                 QStringLiteral("OK で第1回～第1400回の 1400 回分を atarimgrp.txt に追加します"));
        QCOMPARE(readTextLines(historyFile()).lines.size(), 1401);
        QCOMPARE(form().maxn, 1400);
        QCOMPARE(run_->find<QLabel>(QStringLiteral("Label4"))->text(),
                 QStringLiteral("第1400回: 1,14,15,17,29,30"));
        QCOMPARE(run_->platform.messages().size(), 1); // only the maker's, before

        // The same maker in the same run: ten rows.
        run_->platform.seeded = true;
        run_->platform.answers.push_back(MsgAnswer::Ok); // clear the list
        run_->window->runMenuCommand(QStringLiteral("mkjrnd1"));
        for (int r = 1; r <= 10; ++r)
            QCOMPARE(form().MSFlexGrid2.text(r, 1).size(), 14);
        QCOMPARE(run_->platform.messages().size(), 2); // and the clear question
    }

    void escapeWritesNothing() {
        run_->platform.clipboard = QStringLiteral("1,3,7,13,22,30,15\n2,1,2,3,4,5,6\n");
        bool enabled = false;
        test::whenOpened([&](QWidget* opened) {
            auto* dialog = qobject_cast<ImportDrawsDialog*>(opened);
            QVERIFY(dialog);
            enabled = dialog->controls().OKButton->isEnabled();
            QTest::keyClick(dialog, Qt::Key_Escape);
            QVERIFY(!dialog->isVisible());
        });
        trigger();
        QVERIFY(enabled);
        QVERIFY(!QFile::exists(historyFile()));
        QVERIFY(!form().maxn.has_value());
    }

    void withNothingNewEnterDoesNothingAndTheClipboardCanBeReadAgain() {
        run_->platform.clipboard.clear();
        QString hint;
        QString after;
        test::whenOpened([&](QWidget* opened) {
            auto* dialog = qobject_cast<ImportDrawsDialog*>(opened);
            QVERIFY(dialog);
            const ImportDrawsControls& ui = dialog->controls();
            hint = ui.report->toPlainText();
            QVERIFY(!ui.OKButton->isEnabled());
            QTest::keyClick(dialog, Qt::Key_Return);
            QVERIFY(dialog->isVisible());
            run_->platform.clipboard = QStringLiteral("第1回 2026/01/08 03 07 13 22 30 (15)");
            QTest::mouseClick(ui.ClipboardButton, Qt::LeftButton);
            after = ui.status->text();
            QVERIFY(ui.OKButton->isEnabled());
        });
        trigger();
        QCOMPARE(hint, kImportHint);
        QCOMPARE(after, QStringLiteral("OK で第1回の 1 回分を atarimgrp.txt に追加します"));
        QVERIFY(!QFile::exists(historyFile())); // closed without OK
    }
};

QTEST_MAIN(ImportDrawsTest)
#include "importdraws_test.moc"
