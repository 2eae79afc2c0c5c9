// 出現回数グラフ on real widgets: the menu item opens the window beside the main one, its buttons
// reach the model, and the chart draws and saves whatever the history holds. The figures
// themselves are the logic's tests' business.

#include "app/qt/barchart.h"
#include "app/qt/look.h"
#include "app/qt/numberchartwindow.h"
#include "firstrun.h"
#include "history/loader.h"
#include "platform/fileerror.h"
#include "platform/savefile.h"
#include "testutil.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace sorabako;

namespace {

void writeHistory(const QString& folder, const QStringList& records) {
    QFile file(folder + u'/' + kHistoryFileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(test::historyBytes(records));
}

const QStringList kDraws = {QStringLiteral(" 1, 2, 3, 4, 5, 6"),
                            QStringLiteral(" 7, 8, 9,10,11,12")};

} // namespace

class NumberChartTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FirstRun> run_;

    QString folder() const { return run_->folder.path(); }
    NumberChartWindow* openChart() {
        auto* item = run_->find<QAction>(QStringLiteral("MnuGraph"));
        if (!item)
            return nullptr;
        item->trigger();
        return run_->window->numberChartWindow();
    }
    template <typename T>
    T* inChart(const QString& name) {
        return run_->window->numberChartWindow()->findChild<T*>(name);
    }

private slots:
    void initTestCase() { registerFontSubstitutions(); }
    void init() { run_ = std::make_unique<test::FirstRun>(); }
    void cleanup() { run_.reset(); }

    void opensBesideTheMainWindowAndFollowsTheHistory() {
        writeHistory(folder(), kDraws);
        run_->window->show();
        NumberChartWindow* chart = openChart();
        QVERIFY(chart);
        QVERIFY(chart->isVisible());
        QVERIFY(chart->isWindow());
        QCOMPARE(chart->windowTitle(), QStringLiteral("出現回数グラフ"));
        QVERIFY(!chart->isModal());
        QVERIFY(chart->minimumSize() != chart->maximumSize()); // it resizes
        QCOMPARE(inChart<QLabel>("Label5")->text(), QStringLiteral("2回分　最新: 7, 8, 9,10,11,12"));

        // 更新 reads the file again; opening it again reuses the window and reads it too.
        writeHistory(folder(), kDraws.mid(0, 1));
        QTest::mouseClick(inChart<QPushButton>("Command3"), Qt::LeftButton);
        QCOMPARE(chart->model().chart().draws, 1);
        writeHistory(folder(), kDraws);
        QCOMPARE(openChart(), chart);
        QCOMPARE(chart->model().chart().draws, 2);
    }

    void optionsPickTheBars_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tip");
        QTest::newRow("overall") << 0 << "通 算" << "7: 1回";
        QTest::newRow("last 20") << 1 << "最近20回" << "7: 1回";
        QTest::newRow("last 10") << 2 << "最近10回" << "7: 1回";
        QTest::newRow("gaps") << 3 << "未出現回数" << "7: 未出現 0回";
    }

    void optionsPickTheBars() {
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(QString, tip);
        writeHistory(folder(), kDraws);
        NumberChartWindow* chart = openChart();
        QVERIFY(chart);
        auto* option = inChart<QRadioButton>(QStringLiteral("Option4(%1)").arg(index));
        QVERIFY(option);
        QCOMPARE(option->text(), caption);
        QTest::mouseClick(option, Qt::LeftButton);
        QVERIFY(option->isChecked());
        QCOMPARE(static_cast<int>(chart->model().view()), index);
        QCOMPARE(chart->chart()->toolTipFor(7), tip);
    }

    // Every bar answers the mouse with its own number, at any width.
    void everyBarIsFoundUnderTheMouse() {
        writeHistory(folder(), kDraws);
        NumberChartWindow* chart = openChart();
        QVERIFY(chart);
        for (const int width : {420, 800, 1500}) {
            chart->resize(width, 480);
            BarChart* bars = chart->chart();
            const int left = 44, right = bars->width() - 12;
            const double slot = (right - left) / 31.0;
            for (int n = 1; n <= 31; ++n)
                QCOMPARE(bars->numberAt(QPoint(left + static_cast<int>((n - 0.5) * slot),
                                               bars->height() / 2)),
                         n);
            QCOMPARE(bars->numberAt(QPoint(left - 10, bars->height() / 2)), 0);
        }
    }

    void copiesTheFiguresAsText() {
        writeHistory(folder(), kDraws);
        NumberChartWindow* chart = openChart();
        QVERIFY(chart);
        QTest::mouseClick(inChart<QPushButton>("Command4"), Qt::LeftButton);
        QVERIFY(run_->platform.clipboard.startsWith(
            QStringLiteral("数字\t出現回数(通 算)\t未出現回数\r\n1\t1\t1\r\n")));
    }

    // A header alone draws and saves all zeros; a cancelled dialog saves nothing.
    void savesThePictureAsPng() {
        writeHistory(folder(), {});
        NumberChartWindow* chart = openChart();
        QVERIFY(chart);
        chart->resize(800, 480);
        QCOMPARE(chart->model().chart().draws, 0);
        run_->platform.files.push_back(folder() + QStringLiteral("/chart"));
        QTest::mouseClick(inChart<QPushButton>("Command5"), Qt::LeftButton);
        const QImage saved(folder() + QStringLiteral("/chart.png"), "png");
        QVERIFY(!saved.isNull());
        QCOMPARE(saved.size(), chart->chart()->size() * chart->devicePixelRatio());
        QCOMPARE(run_->platform.shown.back().fileSetup.title, QStringLiteral("名前を付けて保存"));

        run_->platform.files.push_back(std::nullopt);
        QTest::mouseClick(inChart<QPushButton>("Command5"), Qt::LeftButton);
        QVERIFY(run_->platform.files.empty());
    }

    // What failed and why; a picture saved before stays whole when the disk is full.
    void anUnwritableNameSaysWhatFailedAndWhy() {
        writeHistory(folder(), kDraws);
        QVERIFY(openChart());
        run_->platform.shown.clear();
        const QString missing = folder() + QStringLiteral("/no-such-folder/chart.png");
        run_->platform.files.push_back(missing);
        QTest::mouseClick(inChart<QPushButton>("Command5"), Qt::LeftButton);
        QCOMPARE(run_->platform.shown.size(), size_t{2}); // the dialog, then the error
        QCOMPARE(run_->platform.shown.back().prompt, fileErrorText(FileAction::Save, missing, ENOENT));

        const QString old = folder() + QStringLiteral("/old.png");
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("an earlier picture");
        file.close();
        const SaveFault fault(SaveStep::Write, ENOSPC);
        run_->platform.files.push_back(old);
        QTest::mouseClick(inChart<QPushButton>("Command5"), Qt::LeftButton);
        QCOMPARE(run_->platform.shown.back().prompt, fileErrorText(FileAction::Save, old, ENOSPC));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("an earlier picture"));
    }
};

QTEST_MAIN(NumberChartTest)
#include "numberchart_test.moc"
