// The draw viewer's scroll bar in the real window, with Qt's own message boxes: one click on an
// arrow runs the viewer's change once, whatever boxes the load shows, and a range of 1 to 0
// still answers clicks.

#include "app/qt/mainwindow.h"
#include "app/qt/qtplatform.h"
#include "app/settingsfile.h"
#include "history/loader.h"
#include "platform/textfile.h"
#include "testutil.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QtTest>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace sorabako;

namespace {

// The scroll bar's auto-repeat, which Qt keeps to itself.
struct SliderPeek : QAbstractSlider {
    using QAbstractSlider::repeatAction;
};

bool stillRepeating(const QAbstractSlider* bar) {
    return (bar->*(&SliderPeek::repeatAction))() != QAbstractSlider::SliderNoAction;
}

// The middle of one of the bar's arrows, where the style puts it.
QPoint arrowCentre(const QScrollBar* bar, QStyle::SubControl arrow) {
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = bar->orientation();
    opt.state |= QStyle::State_Horizontal;
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, arrow, bar).center();
}

const QStyle::SubControl kLeftArrow = QStyle::SC_ScrollBarSubLine;
const QStyle::SubControl kRightArrow = QStyle::SC_ScrollBarAddLine;

// Distinct records for draws 1..count.
QStringList records(int count) {
    QStringList out;
    for (int m = 1; m <= count; ++m)
        out.append(QStringLiteral("%1,10,20,25,31, 9").arg(m, 2));
    return out;
}

struct Box {
    QString text;
    bool windowShown; // the main window, while the box was up
    bool barHeld;     // the scroll bar still auto-repeating while the box was up
    bool insidePress; // opened before the bar had done with the mouse press
};

} // namespace

class ViewerTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TempFolder> folder_;
    std::unique_ptr<MainWindow> window_;
    QTimer answerer_;
    std::vector<Box> boxes_;
    bool pressing_ = false;
    // Runs once, from inside the first box's event loop, before that box is answered.
    std::function<void()> duringFirstBox_;

    QScrollBar* bar() const { return window_->findChild<QScrollBar*>(QStringLiteral("HScroll1")); }
    QString label() const { return window_->findChild<QLabel*>(QStringLiteral("Label4"))->text(); }
    QStringList boxTexts() const {
        QStringList texts;
        for (const Box& box : boxes_)
            texts.append(box.text);
        return texts;
    }

    // The file message as its box shows it, for the window's folder.
    QString fileMessage() const { return promptForDisplay(historyMissingMessage(folder_->path())); }
    // Expected box texts from a data row: "FILE" stands for the file message, "ABSENT" and
    // "EMPTY" for the message on a missing or an empty history.
    QStringList withFileMessage(QStringList texts) const {
        for (QString& text : texts)
            if (text == QStringLiteral("FILE"))
                text = fileMessage();
            else if (text == QStringLiteral("ABSENT") || text == QStringLiteral("EMPTY"))
                text = promptForDisplay(
                    historyAbsentMessage(folder_->path(), text == QStringLiteral("EMPTY")));
        return texts;
    }

    void writeHistory(const QByteArray& bytes) const { folder_->write(kHistoryFileName, bytes); }

    // Answers every box as the user would, after noting what stood on the screen meanwhile.
    void answerBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (!box->property("seen").toBool()) {
            box->setProperty("seen", true);
            boxes_.push_back({box->text(), window_->isVisible(), stillRepeating(bar()), pressing_});
            // A timer of its own, so that this one can answer the boxes it opens.
            if (auto during = std::exchange(duringFirstBox_, nullptr)) {
                QTimer::singleShot(0, this, during);
                return;
            }
        }
        box->buttons().constFirst()->click();
    }

    // Lets the window run what the last event queued, boxes and all.
    static void settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    void click(QStyle::SubControl arrow) {
        QTest::mouseClick(bar(), Qt::LeftButton, {}, arrowCentre(bar(), arrow));
        settle();
    }

private slots:
    void init() {
        folder_ = std::make_unique<test::TempFolder>();
        // A settings file in place: a normal run, not the first one.
        QCOMPARE(writeTextLines(settingsPath(folder_->path()), settingsLines({})), QString());
        boxes_.clear();
        duringFirstBox_ = nullptr;
        answerer_.setInterval(1);
        connect(&answerer_, &QTimer::timeout, this, &ViewerTest::answerBox);
        answerer_.start();
        window_ = std::make_unique<MainWindow>(folder_->path()); // Qt's own dialogs
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QVERIFY(boxes_.empty());
    }

    void cleanup() {
        answerer_.stop();
        disconnect(&answerer_, nullptr, this, nullptr);
        window_.reset();
        folder_.reset();
    }

    // The arrow is pressed and, as with a real box, the release never reaches the bar.
    void pressWithAFailingLoad_data() {
        QTest::addColumn<bool>("emptyFile"); // else no file at all
        QTest::addColumn<bool>("errorMode");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("windowStays");
        // A missing or empty history is said once, in either mode, and never ends the program.
        QTest::newRow("missing file")
            << false << false << QStringList{QStringLiteral("ABSENT")} << true;
        QTest::newRow("empty file")
            << true << false << QStringList{QStringLiteral("EMPTY")} << true;
        QTest::newRow("missing file, error mode")
            << false << true << QStringList{QStringLiteral("ABSENT")} << true;
        QTest::newRow("empty file, error mode")
            << true << true << QStringList{QStringLiteral("EMPTY")} << true;
    }

    void pressWithAFailingLoad() {
        QFETCH(bool, emptyFile);
        QFETCH(bool, errorMode);
        QFETCH(QStringList, expected);
        QFETCH(bool, windowStays);
        if (emptyFile)
            writeHistory({});
        expected = withFileMessage(expected);
        if (errorMode)
            window_->form().msg = 1;

        pressing_ = true;
        QTest::mousePress(bar(), Qt::LeftButton, {}, arrowCentre(bar(), kRightArrow));
        pressing_ = false;
        settle();
        // The bar let go before the first box: no further step, no further load.
        QTRY_COMPARE(boxTexts(), expected);
        settle();
        QCOMPARE(boxTexts(), expected);
        for (const Box& box : boxes_) {
            QVERIFY2(box.windowShown, qPrintable(box.text));
            QVERIFY2(!box.barHeld, qPrintable(box.text));
            QVERIFY2(!box.insidePress, qPrintable(box.text));
        }
        QVERIFY(!stillRepeating(bar()));
        QCOMPARE(window_->isVisible(), windowStays);
        if (windowStays) {
            // The bar took one step; the range is the one the failed load left.
            QCOMPARE(window_->form().HScroll1.value, 1);
            QCOMPARE(window_->form().HScroll1.max, 0);
        }
    }

    // What a box's event loop may run while the change that opened it waits.
    void strayStepDuringABoxIsNoSecondChange() {
        window_->form().msg = 1; // no file: one box, the window stays
        duringFirstBox_ = [this] {
            bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            settle();
        };
        click(kRightArrow);
        QCOMPARE(boxTexts(), withFileMessage({QStringLiteral("ABSENT")}));
        QCOMPARE(window_->form().HScroll1.value, 1);
        QCOMPARE(bar()->value(), bar()->minimum()); // back where the model has it
    }

    void closeWaitsForTheOutermostCommand() {
        // A command started from a box asks to end the program (as 終　了 does) and shows a
        // box of its own: the window stays until the outer command has returned too.
        duringFirstBox_ = [this] {
            window_->form().closeRequested = true;
            window_->runEvent(QStringLiteral("HScroll1_Change"));
        };
        click(kRightArrow);
        QCOMPARE(boxTexts(), withFileMessage({QStringLiteral("ABSENT"), QStringLiteral("ABSENT")}));
        for (const Box& box : boxes_)
            QVERIFY2(box.windowShown, qPrintable(box.text));
        QVERIFY(!window_->isVisible());
    }

    void holdingAnArrowWalksTheDraws() {
        writeHistory(test::historyBytes(records(5)));
        QTest::mousePress(bar(), Qt::LeftButton, {}, arrowCentre(bar(), kRightArrow));
        settle();
        QCOMPARE(window_->form().HScroll1.value, 1);
        QCOMPARE(label(), QStringLiteral("第5回:") + records(5)[4]);
        // Without a box in the way the bar keeps its auto-repeat until the release.
        QVERIFY(stillRepeating(bar()));
        QTest::mouseRelease(bar(), Qt::LeftButton, {}, arrowCentre(bar(), kRightArrow));
        QVERIFY(!stillRepeating(bar()));
        QVERIFY(boxes_.empty());
    }

    // After 1 to 0 the bar runs backwards, as the classic control did: the left end is 1 and the
    // right arrow moves to 0. Each click is a change; a history that grew shows its newest draw.
    void rangeOneToZeroStillAnswers_data() {
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<QByteArray>("history");
        QTest::addColumn<bool>("errorMode");
        QTest::addColumn<QStringList>("boxesPerClick");
        QTest::newRow("header only") << true << test::historyBytes({}) << false << QStringList{};
        QTest::newRow("missing file, error mode")
            << false << QByteArray() << true << QStringList{QStringLiteral("ABSENT")};
        QTest::newRow("empty file, error mode")
            << true << QByteArray() << true << QStringList{QStringLiteral("EMPTY")};
    }

    void rangeOneToZeroStillAnswers() {
        QFETCH(bool, fileThere);
        QFETCH(QByteArray, history);
        QFETCH(bool, errorMode);
        QFETCH(QStringList, boxesPerClick);
        boxesPerClick = withFileMessage(boxesPerClick);
        if (fileThere)
            writeHistory(history);
        if (errorMode)
            window_->form().msg = 1;
        const ScrollState& model = window_->form().HScroll1;

        click(kRightArrow); // the untouched bar: 0 to 1
        QCOMPARE(model.min, 1);
        QCOMPARE(model.max, 0);
        QCOMPARE(model.value, 1);
        QVERIFY(bar()->minimum() < bar()->maximum()); // arrows that still work
        QCOMPARE(bar()->value(), bar()->minimum());   // 1 stands at the left end

        click(kRightArrow);
        QCOMPARE(model.value, 0);
        QCOMPARE(bar()->value(), bar()->maximum());
        QCOMPARE(boxTexts(), boxesPerClick + boxesPerClick);

        click(kLeftArrow);
        QCOMPARE(model.value, 1);
        QCOMPARE(boxTexts(), boxesPerClick + boxesPerClick + boxesPerClick);
        QCOMPARE(label(), QString());

        // One draw added (or the file put in place): the range grows by one.
        const QStringList draws = records(1);
        writeHistory(test::historyBytes(draws));
        click(kRightArrow);
        QCOMPARE(model.min, 1);
        QCOMPARE(model.max, 1);
        QCOMPARE(model.value, 1);
        QCOMPARE(label(), QStringLiteral("第1回:") + draws[0]);
        QCOMPARE(boxTexts().size(), 3 * boxesPerClick.size());
        QVERIFY(window_->isVisible());
    }

    void grownFromZeroShowsTheNewestDraw() {
        writeHistory(test::historyBytes({}));
        click(kRightArrow);
        click(kRightArrow); // at 0, the right end
        const QStringList draws = records(3);
        writeHistory(test::historyBytes(draws));
        click(kLeftArrow);
        QCOMPARE(window_->form().HScroll1.max, 3);
        QCOMPARE(window_->form().HScroll1.value, 1);
        QCOMPARE(bar()->minimum(), 1);
        QCOMPARE(bar()->maximum(), 3);
        QCOMPARE(bar()->value(), 1);
        QCOMPARE(label(), QStringLiteral("第3回:") + draws[2]);
        click(kRightArrow);
        QCOMPARE(label(), QStringLiteral("第2回:") + draws[1]);
        QVERIFY(boxes_.empty());
    }
};

QTEST_MAIN(ViewerTest)
#include "viewer_test.moc"
