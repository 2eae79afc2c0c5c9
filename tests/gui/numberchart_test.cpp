// 出現回数グラフ on real widgets: the menu item opens the window beside the main one, its buttons
// reach the model, and the chart draws and saves whatever the history holds. The figures
// themselves are the logic's tests' business.

#include "app/qt/dialogs/adddrawdialog.h"
#include "app/qt/look.h"
#include "app/qt/windows/barchart.h"
#include "app/qt/windows/numberchartwindow.h"
#include "firstrun.h"
#include "history/loader.h"
#include "historygen.h"
#include "platform/fileerror.h"
#include "platform/savefile.h"
#include "testutil.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <filesystem>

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
    template <typename T> T* inChart(const QString& name) {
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
        QCOMPARE(inChart<QLabel>("Label5")->text(),
                 QStringLiteral("2回分　最新: 7, 8, 9,10,11,12"));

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
        QTest::newRow("overall") << 0 << "通 算"
                                 << "7: 1回";
        QTest::newRow("last 20") << 1 << "最近20回"
                                 << "7: 1回";
        QTest::newRow("last 10") << 2 << "最近10回"
                                 << "7: 1回";
        QTest::newRow("gaps") << 3 << "未出現回数"
                              << "7: 未出現 0回";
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
            const QRect plot = bars->plotRect();
            const double slot = plot.width() / 31.0;
            for (int n = 1; n <= 31; ++n)
                QCOMPARE(bars->numberAt(QPoint(plot.left() + static_cast<int>((n - 0.5) * slot),
                                               bars->height() / 2)),
                         n);
            QCOMPARE(bars->numberAt(QPoint(plot.left() - 10, bars->height() / 2)), 0);
        }
    }

    // No label overlaps another or leaves the picture, at the least size the window allows and
    // larger, from a short history to one whose counts run to five digits; the captions of the
    // options and buttons stay whole.
    void labelsNeverOverlapAndCaptionsStayWhole_data() {
        QTest::addColumn<int>("draws");
        QTest::newRow("2 draws") << 2;
        QTest::newRow("1,400 draws") << 1400;
        QTest::newRow("100,000 draws") << 100000;
    }

    void labelsNeverOverlapAndCaptionsStayWhole() {
        QFETCH(int, draws);
        if (draws == 1400) {
            QFile::remove(folder() + u'/' + kHistoryFileName);
            QVERIFY(QFile::copy(QStringLiteral(SORABAKO_FIXTURES "/real-history-1400.txt"),
                                folder() + u'/' + kHistoryFileName));
        } else {
            QStringList records;
            for (const QString& line : bench::sampleHistoryLines(draws, 11).mid(1))
                records.append(line.mid(line.indexOf(u'=') + 1));
            writeHistory(folder(), records);
        }
        NumberChartWindow* chart = openChart();
        QVERIFY(chart);
        QCOMPARE(chart->model().chart().draws, draws);
        const QSize least = chart->minimumSize();
        QVERIFY(least.isValid());
        for (const QSize& size : {QSize(1, 1), least, QSize(least.width(), 800),
                                  QSize(800, least.height()), QSize(800, 480), QSize(1900, 1000)}) {
            for (int view = 0; view < kChartViews; ++view) {
                chart->pick(static_cast<ChartView>(view));
                chart->resize(size);
                chart->layout()->activate();
                const QString where = QStringLiteral("%1x%2 view %3")
                                          .arg(chart->width())
                                          .arg(chart->height())
                                          .arg(view);
                // The least size is the view's own (a pixel may differ between views).
                QVERIFY2(chart->width() >= chart->minimumWidth() &&
                             chart->height() >= chart->minimumHeight(),
                         qPrintable(where));
                for (auto* control : chart->findChildren<QAbstractButton*>())
                    QVERIFY2(control->width() >= control->sizeHint().width(),
                             qPrintable(where + u' ' + control->text()));
                const BarChart::Layout at = chart->chart()->layout();
                QList<QRect> labels(at.numberRects.begin(), at.numberRects.end());
                if (at.values != BarChart::ValueLabels::ToolTipOnly)
                    labels.append(QList<QRect>(at.valueRects.begin(), at.valueRects.end()));
                labels += at.scaleRects;
                labels << at.heading << at.legend;
                const QRect picture = chart->chart()->rect();
                for (qsizetype i = 0; i < labels.size(); ++i) {
                    QVERIFY2(picture.contains(labels[i]),
                             qPrintable(where + QStringLiteral(" label %1 cut").arg(i)));
                    for (qsizetype j = 0; j < i; ++j)
                        QVERIFY2(
                            !labels[i].intersects(labels[j]),
                            qPrintable(where + QStringLiteral(" labels %1 and %2").arg(j).arg(i)));
                }
            }
        }
        // At the usual size the values stand upright on a short history.
        if (draws == 1400) {
            chart->resize(800, 480);
            QCOMPARE(chart->chart()->layout().values, BarChart::ValueLabels::Upright);
        }
    }

    // Another program changing the file (an editor writing a new one in its place) is seen
    // without 更新; so is a draw added in the program.
    void followsTheFileWithoutUpdate() {
        writeHistory(folder(), kDraws);
        NumberChartWindow* chart = openChart();
        QVERIFY(chart);
        QCOMPARE(chart->model().chart().draws, 2);

        const QString file = folder() + u'/' + kHistoryFileName;
        const QString fresh = file + QStringLiteral(".new");
        {
            QFile replacement(fresh);
            QVERIFY(replacement.open(QIODevice::WriteOnly));
            replacement.write(test::historyBytes(kDraws + kDraws));
        }
        // As editors replace a file: one rename over it (std::rename will not replace on Windows).
        std::error_code renamed;
        std::filesystem::rename(fresh.toStdU16String(), file.toStdU16String(), renamed);
        QVERIFY(!renamed);
        QTRY_COMPARE(chart->model().chart().draws, 4);
        // Written in place, once more after the replacement: the watch was renewed.
        writeHistory(folder(), kDraws.mid(0, 1));
        QTRY_COMPARE(chart->model().chart().draws, 1);
        // Other files of the folder do not make it read again.
        const int before = chart->reloads();
        QFile other(folder() + QStringLiteral("/tmptxt.csv"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("x");
        other.close();
        QTest::qWait(500);
        QCOMPARE(chart->reloads(), before);

        // 当選番号の追加 from the menu: the chart shows the new draw when the dialog closes.
        QTimer::singleShot(0, qApp, [] {
            auto* dialog = qobject_cast<AddDrawDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QTest::keyClicks(dialog->controls().typedDraw, QStringLiteral("3,7,13,22,30,15"));
            QTest::keyClick(dialog->controls().typedDraw, Qt::Key_Return);
        });
        run_->find<QAction>(QStringLiteral("MnuTbanadd"))->trigger();
        QCOMPARE(chart->model().chart().draws, 2);
        QCOMPARE(chart->chart()->toolTipFor(3), QStringLiteral("3: 2回"));
    }

    // With the chart window in front the menu's shortcuts still work, on the main window's
    // commands.
    void menuShortcutsWorkFromTheChart() {
        writeHistory(folder(), kDraws);
        run_->window->show();
        NumberChartWindow* chart = openChart();
        QVERIFY(chart);
        for (const auto& [key, command] :
             {std::pair{Qt::Key_N, "MnuTbanadd"}, std::pair{Qt::Key_E, "MnuTbancheck"},
              std::pair{Qt::Key_C, "MnuYdatachk"}, std::pair{Qt::Key_H, "MnuHdmake"}}) {
            auto* action = run_->find<QAction>(QLatin1String(command));
            QVERIFY(action);
            QSignalSpy triggered(action, &QAction::triggered);
            QTimer::singleShot(0, qApp, [] {
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
            });
            // The chart window in front, as when the user works in it.
            QApplication::setActiveWindow(chart);
            QCOMPARE(QApplication::activeWindow(), chart);
            QTest::keyClick(inChart<QPushButton>("Command3"), key, Qt::ControlModifier);
            QVERIFY2(triggered.count() == 1, command);
        }
        // The command ran on the main window: the manual entry's panel shows there.
        QVERIFY(run_->window->form().MSFlexGrid3.visible());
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
        QCOMPARE(run_->platform.shown.back().prompt,
                 fileErrorText(FileAction::Save, missing, ENOENT));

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
