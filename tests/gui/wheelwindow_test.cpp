// 組合せ保証 on screen, through the real window: Ctrl+U opens it beside the main window (once,
// brought back when open); a typed pool and the chosen m and t show proven lines; Escape closes it
// wherever the focus is and stops a search that runs; リストへ fills the list only after the
// question, which says how many lines the set has; 購入の記録 records all the set's lines as one
// purchase.

#include "app/qt/dialogs/purchasedialog.h"
#include "app/qt/grid/gridview.h"
#include "app/qt/look.h"
#include "app/qt/windows/wheelwindow.h"
#include "app/windowplacement.h"
#include "firstrun.h"
#include "makers/blocks.h"
#include "model/programfiles.h"
#include "platform/textfile.h"
#include "purchases/ledger.h"
#include "testutil.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

using namespace sorabako;

namespace {

// Long enough for any search the tests start to show a set on a loaded machine.
constexpr int kWaitMs = 60'000;

} // namespace

class WheelWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FirstRun> run_;

    template <typename T> T* in(QWidget* window, const char* name) {
        auto* found = window->findChild<T*>(QLatin1String(name));
        if (!found)
            qWarning("no %s", name);
        return found;
    }
    WheelWindow* openByKey() {
        run_->window->activateWindow();
        if (!QTest::qWaitForWindowActive(run_->window.get()))
            return nullptr;
        QTest::keyClick(run_->window.get(), Qt::Key_U, Qt::ControlModifier);
        return run_->window->wheelWindow();
    }
    // The menu item once more (the offscreen platform leaves a closed window the active one, so
    // its key would not reach the main window).
    void reopen() { run_->find<QAction>(QStringLiteral("MnuWheel"))->trigger(); }
    // The lines the window lists, as they read on screen.
    std::vector<NumberMask> listedLines(WheelWindow* window) {
        std::vector<NumberMask> lines;
        const QAbstractItemModel* model = in<QListView>(window, "Lines")->model();
        for (int r = 0; r < model->rowCount(); ++r)
            lines.push_back(test::numbersInText(model->index(r, 0).data().toString()));
        return lines;
    }
    // Types the pool and picks t then m, as a player does.
    void ask(WheelWindow* window, const QString& pool, int match, int ifDrawn) {
        auto* edit = in<QLineEdit>(window, "PoolText");
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, pool);
        in<QSpinBox>(window, "IfDrawnBox")->setValue(ifDrawn);
        in<QSpinBox>(window, "MatchBox")->setValue(match);
    }

private slots:
    void initTestCase() { registerFontSubstitutions(); }
    void init() {
        run_ = std::make_unique<test::FirstRun>();
        QVERIFY(run_->showWindow());
    }
    void cleanup() { run_.reset(); }

    void ctrlUOpensOneWindowBesideTheMainOne() {
        WheelWindow* window = openByKey();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(!window->isModal());
        QCOMPARE(window->windowTitle(), QStringLiteral("組合せ保証"));
        QCOMPARE(window->frameGeometry().topLeft(),
                 besideWindow(run_->window->frameGeometry(), window->frameGeometry().size(),
                              run_->window->screen()->availableGeometry()));
        // Again: the same window, brought to the front.
        reopen();
        QCOMPARE(run_->window->wheelWindow(), window);
        QCOMPARE(run_->window->findChildren<WheelWindow*>().size(), 1);
    }

    void aTypedPoolShowsProvenLines() {
        WheelWindow* window = openByKey();
        QVERIFY(window);
        ask(window, QStringLiteral("7 13 22 30 31 1-3"), 3, 4); // eight numbers, 3 if 4
        const WheelCase wanted{test::numbersFromTo(1, 3) | test::numbersMask({7, 13, 22, 30, 31}),
                               3, 4};
        QCOMPARE(window->model().wheel, wanted);
        // The sheet shows the pool the text says.
        const GridModel& sheet = window->model().sheet;
        QVERIFY(sheet.emphasized(6, 0));  // 7
        QVERIFY(!sheet.emphasized(3, 0)); // 4
        QVERIFY(in<QLabel>(window, "PoolError")->isHidden());
        QCOMPARE(in<QLabel>(window, "Guarantee")->text(), guaranteeText(wanted));

        QTRY_VERIFY_WITH_TIMEOUT(!listedLines(window).empty(), kWaitMs);
        const std::vector<NumberMask> lines = listedLines(window);
        const WheelVerdict proof = verifyWheel(wanted, lines);
        QVERIFY(proof.holds);
        QCOMPARE(in<QLabel>(window, "Verdict")->text(), verdictText(proof));
        QVERIFY(in<QLabel>(window, "HowGood")
                    ->text()
                    .startsWith(wheelCostText(static_cast<int>(lines.size()), 200)));
        // The odds follow, worked out off the window's thread.
        auto* odds = in<QTableWidget>(window, "OddsTable");
        QTRY_VERIFY_WITH_TIMEOUT(odds->item(0, 2) && !odds->item(0, 2)->text().isEmpty(), kWaitMs);
        QVERIFY(odds->item(0, 2)->text().startsWith(QStringLiteral("約 1/")));

        // A typing error is said beside the box and the lines stay those of the pool before.
        QTest::keyClicks(in<QLineEdit>(window, "PoolText"), QStringLiteral(" 40"));
        QVERIFY(in<QLabel>(window, "PoolError")->isVisible());
        QCOMPARE(in<QLabel>(window, "PoolError")->text(),
                 parsePool(QStringLiteral("7 13 22 30 31 1-3 40")).error);
        QVERIFY(run_->platform.shown.empty()); // no box while typing
    }

    void escapeClosesTheWindowAndStopsTheSearch() {
        WheelWindow* window = openByKey();
        QVERIFY(window);
        // 31 numbers: the carried set at once, then もっと探す searches on from it.
        ask(window, QStringLiteral("1-31"), 3, 5);
        QTRY_VERIFY_WITH_TIMEOUT(in<QPushButton>(window, "MoreButton")->isEnabled(), kWaitMs);
        QVERIFY(window->model().shown.carried);
        QTest::mouseClick(in<QPushButton>(window, "MoreButton"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(in<QPushButton>(window, "StopButton")->isEnabled(), kWaitMs);
        QCOMPARE(window->model().phase, WheelPhase::Searching);
        for (const char* focus : {"PoolText", "Lines", "PoolSheet"}) {
            if (!window->isVisible()) {
                reopen();
                QVERIFY(window->isVisible());
            }
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            auto* target = in<QWidget>(window, focus);
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Escape);
            QVERIFY2(!window->isVisible(), focus);
            QVERIFY(window->model().phase != WheelPhase::Searching);
            // The threads end by themselves; the window never waited for them.
            QTRY_VERIFY_WITH_TIMEOUT(!window->working(), kWaitMs);
        }
    }

    void toTheListFillsTheRowsOnlyAfterTheQuestion() {
        test::setListRows(run_->window->form(), {QStringLiteral(" 1, 2, 3, 4, 5")});
        WheelWindow* window = openByKey();
        QVERIFY(window);
        ask(window, QStringLiteral("1-12"), 3, 3);
        QTRY_VERIFY_WITH_TIMEOUT(in<QPushButton>(window, "ToListButton")->isEnabled(), kWaitMs);
        const std::vector<NumberMask> lines = window->model().shown.lines;
        QVERIFY(lines.size() > 10);

        run_->platform.answers.push_back(MsgAnswer::Cancel);
        QTest::mouseClick(in<QPushButton>(window, "ToListButton"), Qt::LeftButton);
        QCOMPARE(run_->platform.messages(),
                 QStringList{wheelToListPrompt(static_cast<int>(lines.size()))});
        QCOMPARE(test::listRows(run_->window->form()).front(), QStringLiteral(" 1, 2, 3, 4, 5"));

        run_->platform.answers.push_back(MsgAnswer::Ok);
        QTest::mouseClick(in<QPushButton>(window, "ToListButton"), Qt::LeftButton);
        QStringList want;
        for (size_t i = 0; i < 10; ++i)
            want.append(combtext(lines[i]));
        QCOMPARE(test::listRows(run_->window->form()), want);
        // The main window shows the list at once.
        auto* list = run_->find<GridView>(QStringLiteral("MSFlexGrid2"));
        QVERIFY(list);
        QCOMPARE(list->model()->index(1, 1).data().toString(), want.front());
    }

    void aPurchaseRecordsEveryLineOfTheSet() {
        WheelWindow* window = openByKey();
        QVERIFY(window);
        ask(window, QStringLiteral("1-12"), 3, 4);
        auto* purchase = in<QPushButton>(window, "PurchaseButton");
        QTRY_VERIFY_WITH_TIMEOUT(purchase->isEnabled(), kWaitMs);
        const std::vector<NumberMask> lines = window->model().shown.lines;
        QVERIFY(lines.size() > 10); // more than the list's rows
        // Its odds at the usual price first.
        QTRY_VERIFY_WITH_TIMEOUT(
            in<QLabel>(window, "Expected")
                ->text()
                .contains(QStringLiteral("購入額 %1円")
                              .arg(yen(static_cast<qint64>(lines.size()) * 200))),
            kWaitMs);
        bool opened = false;
        test::whenOpened([&](QWidget* opened_) {
            auto* dialog = qobject_cast<PurchaseDialog*>(opened_);
            opened = dialog != nullptr;
            if (!dialog)
                return;
            dialog->controls().price->setValue(250); // a price of its own
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        QTest::mouseClick(purchase, Qt::LeftButton);
        QVERIFY(opened);
        // The set now costs what was just paid, in the cost and in the odds' expected return.
        const int size = static_cast<int>(lines.size());
        QVERIFY(in<QLabel>(window, "HowGood")->text().startsWith(wheelCostText(size, 250)));
        QTRY_VERIFY_WITH_TIMEOUT(in<QLabel>(window, "Expected")
                                     ->text()
                                     .contains(QStringLiteral("購入額 %1円").arg(yen(size * 250))),
                                 kWaitMs);
        const QStringList ledger = readTextLines(run_->folder.filePath(kLedgerFileName))
                                       .lines; // a header, then a line each
        QCOMPARE(ledger.size(), static_cast<qsizetype>(lines.size()) + 1);
        for (size_t i = 0; i < lines.size(); ++i)
            QVERIFY2(ledger[static_cast<qsizetype>(i) + 1].contains(wheelLineText(lines[i])),
                     qPrintable(ledger[static_cast<qsizetype>(i) + 1]));
    }
};

QTEST_MAIN(WheelWindowTest)
#include "wheelwindow_test.moc"
