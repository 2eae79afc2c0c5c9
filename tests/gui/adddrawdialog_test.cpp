// 当選番号の追加 and 当選番号の点検 on screen: the menu items open their modal dialogs, clicks on
// the sheet and typing reach the model, OK writes the draw and the window shows it; the check's
// report can be selected and copied. The newest draw's wins stand out in the result grid.

#include "app/qt/dialogs/adddrawdialog.h"
#include "app/qt/dialogs/textreportdialog.h"
#include "app/qt/grid/gridtablemodel.h"
#include "app/qt/grid/gridview.h"
#include "app/qt/look.h"
#include "firstrun.h"
#include "history/adddraw.h"
#include "history/loader.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace sorabako;

namespace {

// Returns the fixture's bytes, or empty bytes if the file cannot be opened.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(SORABAKO_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// init gives each test a fresh FirstRun holding the 1400-draw real history. Each test hands
// test::whenOpened a callback that drives the dialog once the menu action opens it. The checks
// after trigger() read what that callback captured.
class AddDrawDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FirstRun> run_;

    Form1& form() { return run_->window->form(); }
    QString historyFile() { return run_->folder.filePath(kHistoryFileName); }
    void writeHistory(const QByteArray& bytes) {
        QFile file(historyFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray history() {
        QFile file(historyFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The sheet lays numbers out in columns of ten: 13 is row 2, column 1, and 30 is row 9, column
    // 2.
    static void clickNumber(GridView* sheet, int n) {
        const QModelIndex cell = sheet->model()->index((n - 1) % 10, (n - 1) / 10);
        QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, sheet->visualRect(cell).center());
    }

private slots:
    void initTestCase() { registerFontSubstitutions(); }
    void init() {
        run_ = std::make_unique<test::FirstRun>();
        // Clears what the first run had already shown, so later checks see only this test's
        // output.
        run_->platform.shown.clear();
        writeHistory(fixture("real-history-1400.txt"));
    }
    void cleanup() { run_.reset(); }

    void clicksAddDraw1401AndTheViewerShowsIt() {
        QString title;
        bool modal = false;
        QStringList seen;
        test::whenOpened([&](QWidget* opened) {
            auto* dialog = qobject_cast<AddDrawDialog*>(opened);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            modal = dialog->isModal();
            const AddDrawControls& ui = dialog->controls();
            seen << ui.drawTitle->text();
            QVERIFY(!ui.OKButton->isEnabled());
            QCOMPARE(ui.CancelButton->text(), QStringLiteral("ｷｬﾝｾﾙ"));
            for (const int n : {30, 3, 22, 7, 13, 15})
                clickNumber(ui.sheet, n);
            seen << ui.typedDraw->text() << ui.preview->text();
            QVERIFY(ui.OKButton->isEnabled());
            QTest::mouseClick(ui.OKButton, Qt::LeftButton);
            QVERIFY(!dialog->isVisible());
        });
        run_->find<QAction>(QStringLiteral("MnuTbanadd"))->trigger();
        QCOMPARE(title, QStringLiteral("当選番号の追加"));
        QVERIFY(modal);
        // The clicks came in the order 30,3,22,7,13,15. The typed text sorts the first five and
        // keeps the last pick, 15, as the bonus. The draw number is 1401, one past the fixture's
        // last draw.
        QCOMPARE(seen, QStringList({QStringLiteral("第1401回 の当選番号"),
                                    QStringLiteral("3,7,13,22,30,15"),
                                    QStringLiteral("第1401回= 3, 7,13,22,30,15")}));
        // The file must end with the new draw in the file's own byte form, closed by CRLF.
        QVERIFY(history().endsWith("\x91\xE6"
                                   "1401\x89\xF1= 3, 7,13,22,30,15\r\n"));
        QCOMPARE(run_->find<QLabel>(QStringLiteral("Label4"))->text(),
                 QStringLiteral("第1401回: 3, 7,13,22,30,15"));
        QCOMPARE(run_->platform.messages(), QStringList());
    }

    void typingAndCancelLeaveTheFileAlone() {
        const QByteArray before = history();
        test::whenOpened([&](QWidget* opened) {
            auto* dialog = qobject_cast<AddDrawDialog*>(opened);
            QVERIFY(dialog);
            const AddDrawControls& ui = dialog->controls();
            // A bonus of 30 repeats a main number, so the status names it and OK stays off.
            // Backspace turns 30 into 3, and typing 1 makes 31, which is valid.
            QTest::keyClicks(ui.typedDraw, QStringLiteral("3,7,13,22,30,30"));
            QCOMPARE(ui.status->text(), QStringLiteral("ボーナス数字が本数字と同じです(30)"));
            QVERIFY(!ui.OKButton->isEnabled());
            QTest::keyClick(ui.typedDraw, Qt::Key_Backspace);
            QTest::keyClicks(ui.typedDraw, QStringLiteral("1"));
            QVERIFY(ui.OKButton->isEnabled());
            QCOMPARE(ui.preview->text(), QStringLiteral("第1401回= 3, 7,13,22,30,31"));
            QTest::mouseClick(ui.CancelButton, Qt::LeftButton);
        });
        run_->find<QAction>(QStringLiteral("MnuTbanadd"))->trigger();
        QCOMPARE(history(), before);
    }

    // From the first moment typing goes to the text box and Enter adds the draw: no click.
    void typingAndEnterAddTheDrawWithoutAClick() {
        QString focused;
        test::whenOpened([&](QWidget* opened) {
            auto* dialog = qobject_cast<AddDrawDialog*>(opened);
            QVERIFY(dialog);
            QWidget* focus = dialog->focusWidget();
            QVERIFY(focus);
            focused = focus->objectName();
            QTest::keyClicks(focus, QStringLiteral("3,7,13,22,30"));
            // Return does nothing while OK is disabled, so the dialog stays open.
            QTest::keyClick(focus, Qt::Key_Return); // OK is off: nothing happens
            QVERIFY(dialog->isVisible());
            QTest::keyClicks(focus, QStringLiteral(",15"));
            QTest::keyClick(focus, Qt::Key_Return);
            QVERIFY(!dialog->isVisible());
        });
        run_->find<QAction>(QStringLiteral("MnuTbanadd"))->trigger();
        // The text box Text1 holds the focus from the start.
        QCOMPARE(focused, QStringLiteral("Text1"));
        QVERIFY(history().endsWith("1401\x89\xF1= 3, 7,13,22,30,15\r\n"));
    }

    // On the sheet: Space picks the current number, typing goes on in the text box, Enter adds.
    void theSheetTakesSpaceTypingAndEnter() {
        test::whenOpened([&](QWidget* opened) {
            auto* dialog = qobject_cast<AddDrawDialog*>(opened);
            QVERIFY(dialog);
            const AddDrawControls& ui = dialog->controls();
            ui.sheet->setFocus();
            QTest::keyClick(ui.sheet, Qt::Key_Down);
            QTest::keyClick(ui.sheet, Qt::Key_Down);
            QTest::keyClick(ui.sheet, Qt::Key_Space); // 3, in the first column's third row
            QCOMPARE(ui.typedDraw->text(), QStringLiteral("3"));
            // Characters typed on the sheet go on into the text box after the 3 that Space picked.
            QTest::keyClicks(ui.sheet, QStringLiteral(",7,13,22,30,15"));
            QCOMPARE(ui.typedDraw->text(), QStringLiteral("3,7,13,22,30,15"));
            QVERIFY(ui.OKButton->isEnabled());
            ui.sheet->setFocus();
            QTest::keyClick(ui.sheet, Qt::Key_Enter);
            QVERIFY(!dialog->isVisible());
        });
        run_->find<QAction>(QStringLiteral("MnuTbanadd"))->trigger();
        QVERIFY(history().endsWith("1401\x89\xF1= 3, 7,13,22,30,15\r\n"));
    }

    // Escape cancels with the focus on any control, and Enter on ｷｬﾝｾﾙ cancels too.
    void escapeCancelsFromEveryControl_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        // One row per control for Escape, plus Return on the cancel button.
        for (const char* name : {"Text1", "MSFlexGrid1", "OKButton", "CancelButton"})
            QTest::newRow(name) << QString::fromLatin1(name) << int(Qt::Key_Escape);
        QTest::newRow("Enter on CancelButton")
            << QStringLiteral("CancelButton") << int(Qt::Key_Return);
    }

    void escapeCancelsFromEveryControl() {
        QFETCH(QString, control);
        QFETCH(int, key);
        const QByteArray before = history();
        int result = -1;
        test::whenOpened([&](QWidget* opened) {
            auto* dialog = qobject_cast<AddDrawDialog*>(opened);
            QVERIFY(dialog);
            // A valid draw is typed first so OK is enabled. Cancelling must still give Rejected
            // and leave the file as it was.
            QTest::keyClicks(dialog->controls().typedDraw, QStringLiteral("3,7,13,22,30,15"));
            QVERIFY(dialog->controls().OKButton->isEnabled());
            auto* widget = dialog->findChild<QWidget*>(control);
            QVERIFY(widget);
            widget->setFocus();
            QCOMPARE(dialog->focusWidget(), widget);
            QTest::keyClick(widget, Qt::Key(key));
            QVERIFY(!dialog->isVisible());
            result = dialog->result();
        });
        run_->find<QAction>(QStringLiteral("MnuTbanadd"))->trigger();
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(history(), before);
    }

    void checkReportCanBeCopied() {
        // The faults fixture yields a report. Opening the check must leave the file byte for byte
        // the same.
        writeHistory(fixture("history-faults.txt"));
        QString text;
        bool readOnly = false;
        test::whenOpened([&](QWidget* opened) {
            auto* dialog = qobject_cast<TextReportDialog*>(opened);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("当選番号の点検"));
            text = dialog->text()->toPlainText();
            readOnly = dialog->text()->isReadOnly();
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CopyButton")),
                              Qt::LeftButton);
        });
        run_->find<QAction>(QStringLiteral("MnuTbancheck"))->trigger();
        QVERIFY(readOnly);
        // The report opens with how many of the 15 lines are faulty (11) and then starts listing
        // them.
        QVERIFY(text.startsWith(QStringLiteral("15 行のうち 11 行に異常があります。\n3行目「")));
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        QCOMPARE(history(), fixture("history-faults.txt"));
    }

    void newestWinsStandOutInTheHighlightedRowToo() {
        Form1& f = form();
        f.msg = 0; // as after a start with a settings file: the win check runs
        // Puts a line holding four of draw 1400's numbers into row 1 and makes that row current,
        // then runs the win check, which shows 3等 in Label5.
        f.MSFlexGrid2.setText(1, 1, QStringLiteral(" 1,14,15,17,20")); // four of draw 1400
        f.MSFlexGrid2.setRow(1);
        run_->window->runMenuCommand(QStringLiteral("MnuYdatachk"));
        const auto* label = run_->find<QLabel>(QStringLiteral("Label5"));
        run_->window->show();
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), QStringLiteral("第1400回: A 3等"));
        const auto* grid = run_->find<GridView>(QStringLiteral("MSFlexGrid1"));
        int newest = 0;
        // Finds the column whose row-1 text starts with "1400=", the newest draw, which must have
        // an older column before it.
        for (int c = 1; c < f.MSFlexGrid1.cols(); ++c)
            if (f.MSFlexGrid1.text(1, c).startsWith(QStringLiteral("1400=")))
                newest = c;
        QVERIFY(newest > 1);
        const QModelIndex cell = grid->model()->index(1, newest);
        const QModelIndex older = grid->model()->index(1, newest - 1);
        // Only the newest cell carries EmphasisRole. In the current row it takes
        // kEmphasisSelectedText, while the background stays the same as its neighbour's, so the
        // emphasis shows only in the text colour.
        QVERIFY(cell.data(GridTableModel::EmphasisRole).toBool());
        QVERIFY(!older.data(GridTableModel::EmphasisRole).toBool());
        // Row A is the highlighted row: the mark keeps its own text colour there.
        QCOMPARE(cell.data(Qt::ForegroundRole).value<QBrush>().color(),
                 GridTableModel::kEmphasisSelectedText);
        QVERIFY(older.data(Qt::ForegroundRole).value<QBrush>().color() !=
                GridTableModel::kEmphasisSelectedText);
        QCOMPARE(cell.data(Qt::BackgroundRole), older.data(Qt::BackgroundRole));
    }
};

QTEST_MAIN(AddDrawDialogTest)
#include "adddrawdialog_test.moc"
