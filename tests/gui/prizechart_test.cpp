// 当せん金の推移 on real widgets: the menu item and its shortcut open the window beside the main
// one, it shows tousenkin.txt as a chart and a table, follows the file, copies the table and
// closes on Escape. The figures themselves are the logic's tests' business.

#include "app/qt/look.h"
#include "app/qt/windows/prizechartwindow.h"
#include "firstrun.h"
#include "history/prizefile.h"
#include "platform/textfile.h"
#include "testutil.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace sorabako;

namespace {

// Writes the prize file afresh each time: the header first, then the lines, all joined with CRLF
// and ending in a final CRLF, as bytes from encodeText.
void writePrizes(const QString& folder, const QStringList& lines) {
    QFile file(folder + u'/' + kPrizeFileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(encodeText((QStringList{kPrizeFileHeader} + lines).join(QStringLiteral("\r\n")) +
                          QStringLiteral("\r\n"))
                   .value());
}

} // namespace

// Each test starts with a new FirstRun, and the prize file is written into that run's own folder.
class PrizeChartTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FirstRun> run_;

    QString folder() const { return run_->folder.path(); }
    // Dereferences prizeChartWindow() without a check, so call it only after the window has been
    // opened.
    template <typename T> T* inChart(const QString& name) {
        return run_->window->prizeChartWindow()->findChild<T*>(name);
    }

private slots:
    void initTestCase() { registerFontSubstitutions(); }
    void init() { run_ = std::make_unique<test::FirstRun>(); }
    void cleanup() { run_.reset(); }

    void theShortcutOpensItAndItShowsTheFile() {
        // Two draws. The first has a first prize of 6,090,500. The second has an empty first prize
        // and 6,090,500 in its last field.
        writePrizes(folder(), {QStringLiteral("1,29,6090500,46,275800,2331,9400,59593,900,,"),
                               QStringLiteral("2,0,,35,380800,1672,13800,50969,1100,,6090500")});
        // The main window must be shown and active for the Ctrl+Shift+G key click to reach its
        // shortcut.
        QVERIFY(run_->showWindow());
        run_->window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(run_->window.get()));
        auto* item = run_->find<QAction>(QStringLiteral("MnuTousenkin"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("当せん金の推移"));
        // Opens the window through the key rather than trigger(), so this also checks the binding.
        QTest::keyClick(run_->window.get(), Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
        PrizeChartWindow* chart = run_->window->prizeChartWindow();
        QVERIFY(chart);
        QVERIFY(chart->isVisible());
        QVERIFY(chart->isWindow());
        QVERIFY(!chart->isModal());
        QCOMPARE(chart->windowTitle(), QStringLiteral("当せん金の推移"));
        QCOMPARE(inChart<QLabel>("Status")->text(),
                 QStringLiteral("第1回～第2回の 2 回分 (tousenkin.txt)"));
        QTableWidget* table = chart->table();
        QCOMPARE(table->rowCount(), 2);
        // Newest first.
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("第2回"));
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("該当なし"));
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("6,090,500円"));
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("6,090,500円"));

        QTest::mouseClick(inChart<QPushButton>("CopyButton"), Qt::LeftButton);
        // The copy is in file order, oldest first. It holds raw numbers without 円 or digit
        // grouping, and the empty prize stays an empty field.
        QCOMPARE(run_->platform.clipboard,
                 QStringLiteral("回\t1等賞金\t1等口数\tキャリーオーバー\r\n1\t6090500\t29\t\r\n"
                                "2\t\t0\t6090500\r\n"));

        // 更新 reads the file again.
        writePrizes(folder(), {QStringLiteral("1,29,6090500,46,275800,2331,9400,59593,900,,")});
        // The same table pointer is read after the reload, so the window refills its existing
        // table.
        QTest::mouseClick(inChart<QPushButton>("ReloadButton"), Qt::LeftButton);
        QCOMPARE(table->rowCount(), 1);

        // Escape sent to the chart window itself hides it.
        QTest::keyClick(chart, Qt::Key_Escape);
        QVERIFY(!chart->isVisible());
    }

    // No prize file is written in this test, so the window opens on a folder without one.
    void withoutPrizesItSaysHowToBringThemIn() {
        auto* item = run_->find<QAction>(QStringLiteral("MnuTousenkin"));
        QVERIFY(item);
        item->trigger();
        PrizeChartWindow* chart = run_->window->prizeChartWindow();
        QVERIFY(chart);
        QVERIFY(
            inChart<QLabel>("Status")->text().contains(QStringLiteral("「当選番号の取り込み」")));
        QCOMPARE(chart->table()->rowCount(), 0);
        // With no rows to copy, CopyButton is disabled.
        QVERIFY(!inChart<QPushButton>("CopyButton")->isEnabled());
    }
};

QTEST_MAIN(PrizeChartTest)
#include "prizechart_test.moc"
