// Clicks, presses and menu items reach their commands: each goes in through the real widget or
// action and leaves the model as its command does. What the commands do in detail is the
// logic's tests' business.

#include "app/qt/grid/gridview.h"
#include "app/qt/look.h"
#include "firstrun.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace sorabako;

class CommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FirstRun> run_;

    MainWindow& window() { return *run_->window; }
    Form1& form() { return run_->window->form(); }
    template <typename T> T* find(const QString& name) {
        T* found = run_->find<T>(name);
        if (!found)
            qWarning() << "no control" << name;
        return found;
    }
    void showActive() {
        window().show();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
    }
    QPoint cellCenter(GridView* grid, int row, int col) {
        return grid->visualRect(grid->model()->index(row, col)).center();
    }

private slots:
    void initTestCase() { registerFontSubstitutions(); }
    void init() { run_ = std::make_unique<test::FirstRun>(); }
    void cleanup() { run_.reset(); }

    // Every menu item that is not a separator has a command, so no shortcut does nothing.
    void everyMenuItemHasACommand() {
        for (const QAction* action : window().menus().commands)
            QVERIFY2(findMenuCommand(action->objectName()), qPrintable(action->objectName()));
    }

    // The pop-up menus' items on the same list, memo and clipboard. Rows A and B are selected;
    // the memo's "memo" is selected.
    void popupItems_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("rowA");
        QTest::addColumn<QString>("rowB");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("clipboard");
        const QString a = QStringLiteral(" 1, 2, 3, 4, 5");
        const QString b = QStringLiteral(" 6, 7, 8, 9,10");
        const QString memo = QStringLiteral("memo\r\n");
        const QString clip = QStringLiteral("11,12,13,14,15");
        QTest::newRow("list copy") << "mnucopy1" << a << b << memo << a + "\r\n" + b + "\r\n";
        QTest::newRow("list paste") << "mnupaste1" << clip << b << memo << clip;
        QTest::newRow("list delete") << "mnudelete1"
                                     << ""
                                     << "" << memo << clip;
        QTest::newRow("memo copy") << "mnucopy2" << a << b << memo << "memo";
        QTest::newRow("memo paste") << "mnupaste2" << a << b << clip + "\r\n" + memo << clip;
        QTest::newRow("memo delete") << "mnudelete2" << a << b << "\r\n" << clip;
        QTest::newRow("results cancel") << "pmnu3cancell" << a << b << memo << clip;
    }

    void popupItems() {
        QFETCH(QString, item);
        QFETCH(QString, rowA);
        QFETCH(QString, rowB);
        QFETCH(QString, memo);
        QFETCH(QString, clipboard);
        Form1& f = form();
        f.MSFlexGrid2.setText(1, 1, QStringLiteral(" 1, 2, 3, 4, 5"));
        f.MSFlexGrid2.setText(2, 1, QStringLiteral(" 6, 7, 8, 9,10"));
        f.MSFlexGrid2.setRow(1);
        f.MSFlexGrid2.setCol(1);
        f.MSFlexGrid2.setRowSel(2);
        f.Text1 = MemoState{QStringLiteral("memo\r\n"), 0, 4};
        run_->platform.clipboard = QStringLiteral("11,12,13,14,15");
        window().showModel();
        find<QAction>(item)->trigger();
        QCOMPARE(f.MSFlexGrid2.text(1, 1), rowA);
        QCOMPARE(f.MSFlexGrid2.text(2, 1), rowB);
        QCOMPARE(f.Text1.text, memo);
        QCOMPARE(run_->platform.clipboard, clipboard);
    }

    // The whole way: a right press on the list opens its menu, and its item runs.
    void rightPressAndMenuItem() {
        showActive();
        form().MSFlexGrid2.setText(1, 1, QStringLiteral(" 1, 2, 3, 4, 5"));
        window().showModel();
        auto* list = find<GridView>(QStringLiteral("MSFlexGrid2"));
        QTimer::singleShot(0, qApp, [] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                menu->findChild<QAction*>(QStringLiteral("mnucopy1"))->trigger();
                menu->close();
            }
        });
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, cellCenter(list, 1, 1));
        QCOMPARE(run_->platform.clipboard, QStringLiteral(" 1, 2, 3, 4, 5\r\n"));
    }

    void resultExport() {
        QTemporaryDir data;
        const QString csv = data.filePath(QStringLiteral("results.csv"));
        run_->platform.files.push_back(csv);
        find<QAction>(QStringLiteral("pmnu3save"))->trigger();
        QVERIFY(QFileInfo::exists(csv));

        find<QAction>(QStringLiteral("pmnu3prt"))->trigger(); // no spreadsheet program set
        QVERIFY(QFileInfo::exists(run_->folder.filePath(QStringLiteral("tmptxt.csv"))));
        QCOMPARE(run_->platform.messages().back(),
                 QStringLiteral("環境設定でﾊﾟｽの再設定をして下さい｡"));
    }

    void typingIntoTheList() {
        showActive();
        auto* list = find<GridView>(QStringLiteral("MSFlexGrid2"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCenter(list, 3, 1));
        QTest::keyClicks(list, QStringLiteral("12,3"));
        QTest::keyClick(list, Qt::Key_Backspace);
        QCOMPARE(form().MSFlexGrid2.text(3, 1), QStringLiteral("12,"));
    }

    // Keys pressed to dismiss or to move never change a row: Escape, Delete, Ctrl+letter and Tab,
    // as the test sends them and with the text a desktop puts in them. Enter moves down, and
    // stays on J; typing and Backspace work on.
    void strayKeysNeverChangeARow() {
        showActive();
        Form1& f = form();
        const QString a = QStringLiteral(" 3, 7,13,22,30");
        const QString j = QStringLiteral("\x1b1,2"); // read from a file as it is
        f.MSFlexGrid2.setText(1, 1, a);
        f.MSFlexGrid2.setText(10, 1, j);
        window().showModel();
        auto* list = find<GridView>(QStringLiteral("MSFlexGrid2"));
        QCOMPARE(list->model()->index(10, 1).data().toString(), j);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCenter(list, 1, 1));
        QTest::keyClick(list, Qt::Key_Escape);
        QTest::keyClick(list, Qt::Key_Delete);
        QTest::sendKeyEvent(QTest::Click, list, Qt::Key_Delete, QStringLiteral("\x7f"), {});
        QTest::keyClick(list, Qt::Key_U, Qt::ControlModifier);
        QTest::sendKeyEvent(QTest::Click, list, Qt::Key_U, QStringLiteral("\x15"),
                            Qt::ControlModifier);
        QTest::sendKeyEvent(QTest::Click, list, Qt::Key_Tab, QStringLiteral("\t"), {});
        QCOMPARE(f.MSFlexGrid2.text(1, 1), a);
        QCOMPARE(f.MSFlexGrid2.row(), 1);

        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(f.MSFlexGrid2.row(), 2);
        QTest::keyClicks(list, QStringLiteral("12,3"));
        QTest::keyClick(list, Qt::Key_Backspace);
        QTest::keyClick(list, Qt::Key_Enter);
        QCOMPARE(f.MSFlexGrid2.row(), 3);
        f.MSFlexGrid2.setRow(10);
        window().showModel();
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(f.MSFlexGrid2.row(), 10);
        QTest::keyClick(list, Qt::Key_Tab);
        QStringList texts;
        for (int r = 1; r <= 10; ++r)
            texts << f.MSFlexGrid2.text(r, 1);
        QCOMPARE(texts, (QStringList{a, QStringLiteral("12,"), "", "", "", "", "", "", "", j}));
    }

    void sortButtons() {
        Form1& f = form();
        f.MSFlexGrid2.setText(1, 1, QStringLiteral("22, 3,30, 7,13"));
        f.MSFlexGrid1.setText(1, 1, QStringLiteral("12=3"));
        f.MSFlexGrid1.setText(1, 2, QStringLiteral("40=4"));
        f.MSFlexGrid1.setVisible(true);
        f.Command2Visible = true;
        window().showModel();
        find<QPushButton>(QStringLiteral("Command1"))->click();
        QCOMPARE(f.MSFlexGrid2.text(10, 1), QStringLiteral(" 3, 7,13,22,30"));
        QCOMPARE(f.MSFlexGrid2.text(1, 1), QString());
        find<QPushButton>(QStringLiteral("Command2"))->click();
        QCOMPARE(f.MSFlexGrid1.text(1, 1), QStringLiteral("40=4"));
        QCOMPARE(f.MSFlexGrid1.text(1, 2), QStringLiteral("12=3"));
    }

    // A click on a result row moves the list there; a press on the list moves the results back.
    void listAndResultsKeepInStep() {
        showActive();
        Form1& f = form();
        f.MSFlexGrid1.setVisible(true);
        window().showModel();
        auto* results = find<GridView>(QStringLiteral("MSFlexGrid1"));
        auto* list = find<GridView>(QStringLiteral("MSFlexGrid2"));
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, cellCenter(results, 5, 3));
        QCOMPARE(f.MSFlexGrid2.row(), 5);
        QCOMPARE(f.MSFlexGrid1.col(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCenter(list, 8, 1));
        QCOMPARE(f.MSFlexGrid1.row(), 8);
    }

    // The manual entry: its command, a row picked, a number clicked on the panel; the best-25
    // picker; the mark-sheet's row picker.
    void manualEntryAndMarkSheet() {
        showActive();
        Form1& f = form();
        find<QAction>(QStringLiteral("MnuHdmake"))->trigger();
        QVERIFY(find<QWidget>(QStringLiteral("MSFlexGrid3"))->isVisible());
        QVERIFY(find<QWidget>(QStringLiteral("MSFlexGrid2"))->hasFocus());
        QVERIFY(!f.MSFlexGrid2FocusRequested);

        find<QRadioButton>(QStringLiteral("Option1(2)"))->click();
        QCOMPARE(f.MSFlexGrid2.row(), 3);
        auto* panel = find<GridView>(QStringLiteral("MSFlexGrid3"));
        QTest::mouseClick(panel->viewport(), Qt::LeftButton, {}, cellCenter(panel, 2, 0));
        QCOMPARE(f.MSFlexGrid2.text(3, 1), QStringLiteral(" 3"));

        find<QRadioButton>(QStringLiteral("Option3(1)"))->click();
        QCOMPARE(f.Option3Index, 1);

        f.MSFlexGrid2.setText(3, 1, QStringLiteral(" 3,13,22,25,30"));
        find<QAction>(QStringLiteral("MnuMs1b1"))->trigger();
        QVERIFY(find<QWidget>(QStringLiteral("Frame2"))->isVisible());
        find<QRadioButton>(QStringLiteral("Option2(2)"))->click();
        QCOMPARE(f.MSFlexGrid4.text(2, 0), QStringLiteral("■")); // the 3
    }
};

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
