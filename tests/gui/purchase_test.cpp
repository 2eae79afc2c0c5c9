// 購入の記録, 収支 and 当選確率 on screen, through the real window: the purchase dialog records on
// Enter and nothing on Escape, with a spin box focused too; the balance window opens beside the
// main one and copies its table; the odds dialog copies its table with Alt+C.

#include "analysis/ledger.h"
#include "app/qt/balancewindow.h"
#include "app/qt/look.h"
#include "app/qt/purchasedialog.h"
#include "firstrun.h"
#include "model/programfiles.h"
#include "platform/textfile.h"
#include "testutil.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

using namespace sorabako;

class PurchaseTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FirstRun> run_;

    Form1& form() { return run_->window->form(); }
    QString ledgerFile() { return run_->folder.filePath(kLedgerFileName); }
    void trigger(const char* name) { run_->find<QAction>(QLatin1String(name))->trigger(); }

private slots:
    void initTestCase() { registerFontSubstitutions(); }
    void init() {
        run_ = std::make_unique<test::FirstRun>();
        QVERIFY(run_->showWindow());
        test::setListRows(form(), {QStringLiteral(" 3, 7,13,22,30"), QStringLiteral("x"),
                                   QStringLiteral(" 1, 2, 4, 5, 6")});
    }
    void cleanup() { run_.reset(); }

    void enterRecordsTheCheckedRowsAndEscapeNothing() {
        bool escaped = false;
        test::whenOpened([&](QWidget* opened) {
            auto* dialog = qobject_cast<PurchaseDialog*>(opened);
            QVERIFY(dialog);
            QTest::keyClick(dialog, Qt::Key_Escape);
            escaped = !dialog->isVisible();
        });
        trigger("MnuKounyu");
        QVERIFY(escaped);
        QVERIFY(!QFile::exists(ledgerFile()));

        bool rowsAsListed = false;
        test::whenOpened([&](QWidget* opened) {
            auto* dialog = qobject_cast<PurchaseDialog*>(opened);
            QVERIFY(dialog);
            const PurchaseControls& ui = dialog->controls();
            rowsAsListed = ui.rows[0]->isChecked() && !ui.rows[1]->isEnabled() &&
                           ui.rows[2]->isChecked() && !ui.rows[3]->isEnabled();
            ui.draws->setFocus();
            QTest::keyClick(ui.draws, Qt::Key_Up);
            QTest::keyClick(ui.draws, Qt::Key_Up);
            QTest::keyClick(ui.draws, Qt::Key_Return); // Enter in a spin box is OK too
            QVERIFY(!dialog->isVisible());
        });
        trigger("MnuKounyu");
        QVERIFY(rowsAsListed);
        const QStringList lines = readTextLines(ledgerFile()).lines;
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[1].startsWith(QStringLiteral("購入,1,第1回,3回,A,03 07 13 22 30,200円,")));
        QVERIFY(lines[2].startsWith(QStringLiteral("購入,1,第1回,3回,C,01 02 04 05 06,200円,")));

        // 収支: a window beside the main one; its copy is the table.
        trigger("MnuShushi");
        BalanceWindow* balance = run_->window->balanceWindow();
        QVERIFY(balance);
        QVERIFY(balance->isVisible());
        QVERIFY(!balance->isModal());
        QCOMPARE(balance->table()->rowCount(), 4); // three draws and the totals
        QTest::mouseClick(balance->findChild<QPushButton*>(QStringLiteral("CopyButton")),
                          Qt::LeftButton);
        QVERIFY(run_->platform.clipboard.startsWith(
            QStringLiteral("回\t口数\t購入額\t1等\t2等\t3等\t4等\t当選金\t収支\t累計\n第1回\t2\t400\t")));
    }

    void theOddsCopyAsATableWithAltC() {
        QKeySequence key;
        test::whenOpened([&](QWidget* opened) {
            QVERIFY(opened);
            auto* copy = opened->findChild<QPushButton*>(QStringLiteral("CopyButton"));
            QVERIFY(copy);
            key = copy->shortcut();
            QTest::mouseClick(copy, Qt::LeftButton);
        });
        trigger("MnuKakuritsu");
        QCOMPARE(key, QKeySequence(Qt::ALT | Qt::Key_C));
        const QStringList rows = run_->platform.clipboard.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[0], QStringLiteral("等級\t当選する組合せ\t確率\t期待口数"));
        QVERIFY(rows[1].startsWith(QStringLiteral("1等\t52\t")));
    }
};

QTEST_MAIN(PurchaseTest)
#include "purchase_test.moc"
