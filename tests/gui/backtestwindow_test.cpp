// 成績の検証 on screen, through the real window: Ctrl+F opens it beside the main window; the
// history's tests show at once and the makers' rows once the walk ends; a seed typed and Enter
// walk again with that seed; ｺﾋﾟｰ copies both tables; Escape closes it and stops a walk.

#include "app/qt/look.h"
#include "app/qt/windows/backtestwindow.h"
#include "app/windowplacement.h"
#include "firstrun.h"
#include "historygen.h"
#include "model/historyfile.h"
#include "testutil.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextLayout>
#include <QtTest>

using namespace sorabako;

namespace {

constexpr int kWaitMs = 120'000;

} // namespace

class BacktestWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FirstRun> run_;

    BacktestWindow* openByKey() {
        run_->window->activateWindow();
        if (!QTest::qWaitForWindowActive(run_->window.get()))
            return nullptr;
        QTest::keyClick(run_->window.get(), Qt::Key_F, Qt::ControlModifier);
        return run_->window->backtestWindow();
    }
    template <typename T> T* in(QWidget* window, const char* name) {
        return window->findChild<T*>(QLatin1String(name));
    }

private slots:
    void initTestCase() { registerFontSubstitutions(); }
    void init() {
        run_ = std::make_unique<test::FirstRun>();
        QVERIFY(bench::writeSampleHistory(run_->folder.filePath(kHistoryFileName), 40).isEmpty());
        QVERIFY(run_->showWindow());
        run_->platform.seeded = true; // the seed the window starts with
    }
    void cleanup() { run_.reset(); }

    void ctrlFShowsBothTablesAndTheSeedRepeatsAWalk() {
        BacktestWindow* window = openByKey();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("成績の検証"));
        QCOMPARE(window->frameGeometry().topLeft(),
                 besideWindow(run_->window->frameGeometry(), window->frameGeometry().size(),
                              run_->window->screen()->availableGeometry()));
        auto* tests = in<QTableWidget>(window, "HistoryTable");
        QCOMPARE(tests->rowCount(), 7);
        QCOMPARE(tests->item(0, 0)->text(), QStringLiteral("出現回数(本数字)"));

        auto* methods = in<QTableWidget>(window, "MethodTable");
        QTRY_COMPARE_WITH_TIMEOUT(methods->rowCount(), 3, kWaitMs); // no list on screen
        QVERIFY(!window->running());
        const QStringList first = [&] {
            QStringList rows;
            for (int r = 0; r < methods->rowCount(); ++r)
                rows.append(methods->item(r, 4)->text() + methods->item(r, 6)->text());
            return rows;
        }();

        // Another seed, then the first one again: the same counts.
        auto* seed = in<QLineEdit>(window, "SeedEdit");
        const QString firstSeed = seed->text();
        seed->setFocus();
        seed->selectAll();
        QTest::keyClicks(seed, QStringLiteral("12345"));
        QTest::keyClick(seed, Qt::Key_Return);
        QVERIFY(in<QLabel>(window, "Caption")->text().contains(QStringLiteral("種 12345")));
        QTRY_VERIFY_WITH_TIMEOUT(!window->running(), kWaitMs);
        seed->selectAll();
        QTest::keyClicks(seed, firstSeed);
        QTest::keyClick(seed, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!window->running(), kWaitMs);
        for (int r = 0; r < methods->rowCount(); ++r)
            QCOMPARE(methods->item(r, 4)->text() + methods->item(r, 6)->text(), first[r]);

        QTest::mouseClick(in<QPushButton>(window, "CopyButton"), Qt::LeftButton);
        const QStringList copied = run_->platform.clipboard.split(u'\n');
        QCOMPARE(copied[0], kMethodColumns.join(u'\t'));
        QCOMPARE(copied[4], QString());
        QCOMPARE(copied[5], kHistoryTestColumns.join(u'\t'));
    }

    // On the real history with a list whose rows are partly left out (the notes run long), after
    // the walk: every test row in sight without scrolling, and the long cells broken only
    // between their parts.
    void everyTestIsInSightAndNoCellBreaksInsideAWord() {
        QFile real(QStringLiteral(SORABAKO_FIXTURES "/real-history-1400.txt"));
        QVERIFY(real.open(QIODevice::ReadOnly));
        QFile history(run_->folder.filePath(kHistoryFileName));
        QVERIFY(history.open(QIODevice::WriteOnly));
        history.write(real.readAll());
        history.close();
        // With prize results 人気の少ない組合せ walks too, and its sentences run long.
        QFile prizes(run_->folder.filePath(QStringLiteral("tousenkin.txt")));
        QVERIFY(prizes.open(QIODevice::WriteOnly));
        prizes.write(
            test::prizeFileFromCsv(QStringLiteral(SORABAKO_FIXTURES "/real-prizes-1353.csv")));
        prizes.close();
        test::setListRows(run_->window->form(),
                          {QStringLiteral(" 4,17,24,28,29"), QStringLiteral("11,17,20,23,29"),
                           QStringLiteral("1,2"), QStringLiteral("32, 1, 2, 3, 4")});
        BacktestWindow* window = openByKey();
        QVERIFY(window);
        // 直近500回: the walk with 人気 over every draw is long for a test's build.
        auto* range = in<QComboBox>(window, "RangeBox");
        range->setCurrentIndex(1);
        emit range->activated(1);
        auto* methods = in<QTableWidget>(window, "MethodTable");
        QTRY_COMPARE_WITH_TIMEOUT(methods->rowCount(), 5, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!window->running(), kWaitMs);
        QCoreApplication::processEvents();
        QCOMPARE(methods->item(3, 0)->text(), QStringLiteral("人気の少ない組合せ"));
        // Every method's row in sight, and nothing laid over anything below it.
        QVERIFY(!methods->verticalScrollBar()->isVisible());
        QVERIFY(methods->rowViewportPosition(4) + methods->rowHeight(4) <=
                methods->viewport()->height());
        const QList<QWidget*> column = {
            methods, in<QLabel>(window, "Verdicts"), in<QTableWidget>(window, "HistoryTable"),
            in<QLabel>(window, "Conclusion"), in<QPushButton>(window, "CopyButton")};
        for (qsizetype i = 0; i + 1 < column.size(); ++i)
            QVERIFY2(column[i]->geometry().bottom() < column[i + 1]->geometry().top(),
                     qPrintable(column[i]->objectName()));
        // At whatever size the window was given beside the main one on this screen:
        auto* tests = in<QTableWidget>(window, "HistoryTable");
        QCOMPARE(tests->rowCount(), 7);
        QVERIFY(!tests->verticalScrollBar()->isVisible());
        const int last = tests->rowCount() - 1;
        QVERIFY(tests->rowViewportPosition(last) + tests->rowHeight(last) <=
                tests->viewport()->height());
        QVERIFY(tests->mapTo(window, QPoint(0, tests->height())).y() <= window->height());

        for (int r = 0; r < tests->rowCount(); ++r)
            for (int c = 1; c <= 2; ++c) {
                const QString text = tests->item(r, c)->text();
                QTextLayout layout(text, tests->font());
                QTextOption option;
                option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
                layout.setTextOption(option);
                layout.beginLayout();
                QStringList broken;
                for (QTextLine line = layout.createLine(); line.isValid();
                     line = layout.createLine()) {
                    line.setLineWidth(tests->columnWidth(c) - 8);
                    broken.append(text.mid(line.textStart(), line.textLength()));
                }
                layout.endLayout();
                for (int i = 0; i + 1 < broken.size(); ++i) {
                    QString end = broken[i];
                    end.remove(QChar(0x200B)).remove(QChar(0x2060));
                    QVERIFY2(end.endsWith(u'・'), qPrintable(broken.join(u'|')));
                }
            }
    }

    // 0 and Enter: the range is said, the seed stays as typed for the player to put right, and
    // no walk starts with another seed in its place.
    void aSeedOutsideItsRangeIsRefusedWithTheRange() {
        BacktestWindow* window = openByKey();
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(!window->running(), kWaitMs);
        const std::uint64_t before = window->model().seed;
        auto* seed = in<QLineEdit>(window, "SeedEdit");
        seed->setFocus();
        seed->selectAll();
        QTest::keyClicks(seed, QStringLiteral("0"));
        run_->platform.shown.clear();
        QTest::keyClick(seed, Qt::Key_Return);
        QCOMPARE(run_->platform.messages(), QStringList{seedRefusal(QStringLiteral("0"))});
        QCOMPARE(seed->text(), QStringLiteral("0"));
        QVERIFY(!window->running());
        QCOMPARE(window->model().seed, before);
    }

    void escapeClosesTheWindowAndStopsItsWalk() {
        BacktestWindow* window = openByKey();
        QVERIFY(window);
        QVERIFY(window->running());
        QTest::keyClick(in<QTableWidget>(window, "MethodTable"), Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        QVERIFY(!window->running());
    }
};

QTEST_MAIN(BacktestWindowTest)
#include "backtestwindow_test.moc"
