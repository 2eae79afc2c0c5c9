// The main window on a first run: the start view, where the controls stand and how they look,
// and the way widget events and commands reach the model and back.

#include "app/qt/grid/gridtablemodel.h"
#include "app/qt/grid/gridview.h"
#include "app/qt/look.h"
#include "app/qt/memotext.h"
#include "app/qt/twips.h"
#include "firstrun.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

// Registers MsgAnswer with the meta-type system so that exitCommand_data can use it as a QTest
// data column with addColumn<MsgAnswer>.
Q_DECLARE_METATYPE(sorabako::MsgAnswer)

using namespace sorabako;

namespace {

// Returns the caption a user sees on the widget: the group box title, the label text, or the
// button text. Push buttons and radio buttons are both matched through QAbstractButton. Grids, the
// scroll bar and the memo return an empty string, so their controlLooks rows expect "".
QString captionOf(const QWidget* widget) {
    if (const auto* frame = qobject_cast<const QGroupBox*>(widget))
        return frame->title();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return {};
}

} // namespace

// Each private slot runs on a fresh first-run setup. init builds it before every test function and
// every data row, and cleanup destroys it afterwards, so the model, the recorded messages and the
// settings folder never carry over from one test to the next.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Owned here and replaced in init. The window, the fake platform with its queued answers and
    // recorded messages, and the temporary folder are all reached through it.
    std::unique_ptr<test::FirstRun> run_;

    MainWindow& window() { return *run_->window; }
    template <typename T> T* find(const QString& name) { return run_->find<T>(name); }
    // Keyboard tests need the window to be active, not just shown. Without that, focus and
    // shortcuts would not reach the memo or the list.
    void showActive() {
        window().show();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
    }

private slots:
    void initTestCase() { registerFontSubstitutions(); }
    void init() { run_ = std::make_unique<test::FirstRun>(); }
    void cleanup() { run_.reset(); }

    // Nothing is triggered here. The single message and the Sorabako.ini file come from building
    // the first run in init, and the folder it wrote to becomes the model's startdir.
    void firstRunAsksOnceAndWritesTheSettings() {
        QCOMPARE(run_->platform.messages().size(), 1);
        QVERIFY(!run_->platform.messages().front().isEmpty());
        QVERIFY(QFileInfo::exists(run_->folder.filePath(QStringLiteral("Sorabako.ini"))));
        QCOMPARE(window().form().startdir, run_->folder.path());
    }

    void startView() {
        showActive();
        QCOMPARE(window().windowTitle(), QStringLiteral("Sorabako"));
        const auto* list = find<GridView>(QStringLiteral("MSFlexGrid2"));
        QVERIFY(list);
        const QAbstractItemModel* cells = list->model();
        // There are 11 rows: the header row 0 plus the ten rows A to J. There are 2 columns: the
        // row letter and the combination. For example, row i = 1 shows 'A' + 0 = "A" and row 10
        // shows "J".
        QCOMPARE(cells->rowCount(), 11);
        QCOMPARE(cells->columnCount(), 2);
        QCOMPARE(cells->index(0, 1).data().toString(), QStringLiteral("組合せデータ"));
        for (int i = 1; i <= 10; ++i) {
            QCOMPARE(cells->index(i, 0).data().toString(), QString(QChar(u'A' + i - 1)));
            QCOMPARE(cells->index(i, 1).data().toString(), QString());
        }
        // These controls make up the start view.
        for (const char* name :
             {"Frame3", "HScroll1", "Label4", "Command1", "MSFlexGrid2", "Text1"})
            QVERIFY2(find<QWidget>(QLatin1String(name))->isVisible(), name);
        // These belong to the other views and must stay hidden until a command shows them.
        for (const char* name :
             {"MSFlexGrid1", "MSFlexGrid3", "MSFlexGrid4", "MSFlexGrid5", "Label1", "Label2",
              "Label5", "Command2", "Frame1", "Frame2", "Frame4"})
            QVERIFY2(!find<QWidget>(QLatin1String(name))->isVisible(), name);
        // No history is loaded on a first run, so the newest-draw label starts empty.
        QCOMPARE(find<QLabel>(QStringLiteral("Label4"))->text(), QString());
        QCOMPARE(find<QPlainTextEdit>(QStringLiteral("Text1"))->toPlainText(),
                 QStringLiteral("簡易メモ\n"));
        // The model keeps the memo with CR LF while the editor holds LF only. Both sides are
        // checked so that the conversion is covered in both places.
        QCOMPARE(window().form().Text1.text, QStringLiteral("簡易メモ\r\n"));
    }

    void windowFrame() {
        showActive();
        const MainWindow& w = window();
        // Equal minimum and maximum sizes mean the window cannot be resized. The width is 11940
        // twips. At 96 DPI that is 11940 × 96 / 1440 = 796 pixels. The height is only bounded from
        // below.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QCOMPARE(w.width(), twipsToPixels(11940, w.logicalDpiX()));
        QVERIFY(w.height() >= twipsToPixels(7635, w.logicalDpiY()));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        const QWidget* area = w.centralWidget();
        QCOMPARE(area->palette().color(QPalette::Window), kDesktopColor);
        const auto* memo = find<QWidget>(QStringLiteral("Text1"));
        // The memo must end inside the central area, not be clipped by it.
        QVERIFY(memo->geometry().bottom() < area->height());
    }

    // The rectangles are in twips relative to each control's parent, so the options are placed
    // inside their frames. Frame1 and Frame2 share one rectangle, and so do MSFlexGrid3 and
    // MSFlexGrid4, because only one of each pair is shown at a time.
    void controlPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips"); // left, top, width, height
        QTest::newRow("Frame3") << "Frame3" << QRect(195, 180, 3825, 825);
        QTest::newRow("HScroll1") << "HScroll1" << QRect(0, 585, 3788, 220);
        QTest::newRow("Label4") << "Label4" << QRect(45, 240, 3735, 330);
        QTest::newRow("Command1") << "Command1" << QRect(240, 1395, 340, 290);
        QTest::newRow("Command2") << "Command2" << QRect(2965, 1395, 340, 290);
        QTest::newRow("MSFlexGrid2") << "MSFlexGrid2" << QRect(195, 1350, 2600, 3225);
        QTest::newRow("MSFlexGrid1") << "MSFlexGrid1" << QRect(2920, 1350, 8835, 3510);
        QTest::newRow("Label1") << "Label1" << QRect(5840, 675, 3300, 330);
        QTest::newRow("Label2") << "Label2" << QRect(4320, 1120, 1815, 330);
        QTest::newRow("Frame1") << "Frame1" << QRect(3060, 1345, 960, 3210);
        QTest::newRow("Frame2") << "Frame2" << QRect(3060, 1345, 960, 3210);
        QTest::newRow("Option1(0)") << "Option1(0)" << QRect(270, 360, 555, 195);
        QTest::newRow("Option2(9)") << "Option2(9)" << QRect(270, 2925, 555, 195);
        QTest::newRow("MSFlexGrid3") << "MSFlexGrid3" << QRect(4320, 1615, 1815, 2940);
        QTest::newRow("MSFlexGrid4") << "MSFlexGrid4" << QRect(4320, 1615, 1815, 2940);
        QTest::newRow("Frame4") << "Frame4" << QRect(9840, 240, 1532, 915);
        QTest::newRow("Option3(2)") << "Option3(2)" << QRect(225, 630, 1215, 210);
        QTest::newRow("MSFlexGrid5") << "MSFlexGrid5" << QRect(9840, 1125, 1530, 6090);
        QTest::newRow("Text1") << "Text1" << QRect(195, 5099, 3825, 2205);
        QTest::newRow("Label5") << "Label5" << QRect(4200, 4965, 5520, 660);
    }

    // The newest draw's line lies where no other control of any view stands.
    void newestWinsLabelCoversNothing() {
        // findChildren also returns hidden widgets, so this one check covers the controls of every
        // view, not only the start view. The window is never shown here; only the geometry is
        // compared.
        const auto* label = find<QLabel>(QStringLiteral("Label5"));
        QVERIFY(label);
        for (const QWidget* other :
             label->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other != label)
                QVERIFY2(!other->geometry().intersects(label->geometry()),
                         qPrintable(other->objectName()));
        }
    }

    void controlPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        const auto* control = find<QWidget>(name);
        QVERIFY(control);
        // The control's own DPI is used for the conversion, so the expected pixels match whatever
        // screen the test runs on.
        QCOMPARE(control->geometry(), twipsRect(twips.x(), twips.y(), twips.width(), twips.height(),
                                                control->logicalDpiX(), control->logicalDpiY()));
    }

    // In a row, an invalid colour, an empty family or a size of 0.0 means "don't check this". Bold
    // is compared in every row.
    void controlLooks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        // A default-constructed QColor is invalid, which is how the rows below skip the colour
        // check.
        const QColor none;
        QTest::newRow("Frame3") << "Frame3"
                                << "当選番号：右端は,ボーナス数字"
                                << "" << kCyan << kGothic << 9.75 << false;
        QTest::newRow("Label4") << "Label4"
                                << ""
                                << "" << kGreen << kGothic << 12.0 << false;
        QTest::newRow("Command1") << "Command1"
                                  << "？"
                                  << "昇順に整列" << none << "" << 0.0 << true;
        QTest::newRow("Command2") << "Command2"
                                  << "？"
                                  << "昇順・降順の切り換" << none << "" << 0.0 << true;
        QTest::newRow("MSFlexGrid2") << "MSFlexGrid2"
                                     << ""
                                     << "右ｸﾘｯｸ可" << none << kGothic << 12.0 << false;
        QTest::newRow("MSFlexGrid1") << "MSFlexGrid1"
                                     << ""
                                     << "右ｸﾘｯｸ可" << none << kGothic << 12.0 << false;
        QTest::newRow("Label1") << "Label1"
                                << "当選回数　（第ｍ回＝ｎ等）"
                                << "12=3(例) は,第12回で3等当選という意味" << kYellow << kPGothic
                                << 12.0 << true;
        QTest::newRow("Label2") << "Label2"
                                << "マウス入力盤"
                                << "" << kYellow << kGothic << 12.0 << false;
        QTest::newRow("Frame1") << "Frame1"
                                << " 択一式 "
                                << "1個を指定(ｸﾘｯｸ),入力盤で入力" << kYellow << "" << 0.0 << false;
        QTest::newRow("Frame2") << "Frame2"
                                << " 択一式 "
                                << "1個を指定(ｸﾘｯｸ)" << kYellow << "" << 0.0 << false;
        QTest::newRow("Option1(0)") << "Option1(0)"
                                    << "Ａ"
                                    << "" << kRed << "" << 0.0 << false;
        QTest::newRow("Option2(9)") << "Option2(9)"
                                    << "Ｊ"
                                    << "" << kRed << "" << 0.0 << false;
        QTest::newRow("MSFlexGrid3") << "MSFlexGrid3"
                                     << ""
                                     << "" << none << kGothic << 12.0 << false;
        QTest::newRow("Frame4") << "Frame4"
                                << " 参考( ﾍﾞｽﾄ25 )"
                                << "1個を指定(ｸﾘｯｸ)" << kYellow << "" << 0.0 << false;
        QTest::newRow("Option3(0)") << "Option3(0)"
                                    << "通 算 "
                                    << "" << kYellow << "" << 0.0 << false;
        QTest::newRow("Option3(1)") << "Option3(1)"
                                    << "最近20回"
                                    << "" << kYellow << "" << 0.0 << false;
        QTest::newRow("Option3(2)") << "Option3(2)"
                                    << "最近10回"
                                    << "" << kYellow << "" << 0.0 << false;
        QTest::newRow("MSFlexGrid5") << "MSFlexGrid5"
                                     << ""
                                     << "" << none << kGothic << 9.75 << false;
        QTest::newRow("Text1") << "Text1"
                               << ""
                               << "入力,右ｸﾘｯｸ可" << none << kGothic << 11.25 << false;
    }

    // Colour, family and size are checked where the row names them.
    void controlLooks() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, toolTip);
        QFETCH(QColor, color);
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(bool, bold);
        const auto* control = find<QWidget>(name);
        QVERIFY(control);
        QCOMPARE(captionOf(control), caption);
        QCOMPARE(control->toolTip(), toolTip);
        // Only the WindowText role is compared, because that is the role the caption colour is
        // drawn with.
        if (color.isValid())
            QCOMPARE(control->palette().color(QPalette::WindowText), color);
        if (!family.isEmpty())
            QCOMPARE(control->font().family(), family);
        if (points > 0)
            QCOMPARE(control->font().pointSizeF(), points);
        // Compared in every row, so a row that gives no font still asserts the weight. Only
        // Command1, Command2 and Label1 expect bold.
        QCOMPARE(control->font().bold(), bold);
    }

    // The Japanese font names reach a Japanese font that is there: Windows' own, else Noto CJK.
    void japaneseFontNamesFindAnInstalledFont() {
        // For each font name used by the controls, the family that is accepted is either the name
        // itself or one of the two listed installed families.
        const std::pair<QString, QStringList> names[] = {
            {kGothic, {QStringLiteral("MS Gothic"), QStringLiteral("Noto Sans Mono CJK JP")}},
            {kPGothic, {QStringLiteral("MS PGothic"), QStringLiteral("Noto Sans CJK JP")}},
            {kMincho, {QStringLiteral("MS Mincho"), QStringLiteral("Noto Serif CJK JP")}},
        };
        for (const auto& [name, installed] : names) {
            // QFontInfo reports the family the font database actually matched, which can differ
            // from the requested name.
            const QFontInfo info(namedFont(name, 12));
            QVERIFY2(info.family() == name || installed.contains(info.family()),
                     qPrintable(name + QStringLiteral(" → ") + info.family()));
            // A matched family that has no glyph for 当 would fail this check, even if the family
            // name passed above.
            QVERIFY(QFontMetrics(namedFont(name, 12)).inFont(u'当'));
        }
    }

    // The menu's shortcuts win over the memo's own clipboard and undo keys.
    void menuShortcutsBeatTheMemo_data() {
        // The key is stored as an int and turned back with Qt::Key(key) when it is sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("command");
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << "MnuYdatachk";
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << "mksprnd1";
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << "MnuFclose";
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << "mk1or2";
        QTest::newRow("Ctrl+K") << int(Qt::Key_K) << "MnuKtoroku";
    }

    // All of the memo is selected and the clipboard holds "clip". If the memo handled the key
    // itself instead, Ctrl+C would put the memo text on the clipboard, Ctrl+X or Ctrl+V would
    // change the text, and Ctrl+Z would undo. The three checks at the end catch each of these
    // cases.
    void menuShortcutsBeatTheMemo() {
        QFETCH(int, key);
        QFETCH(QString, command);
        showActive();
        auto* memo = find<QPlainTextEdit>(QStringLiteral("Text1"));
        memo->setFocus();
        QVERIFY(memo->hasFocus());
        memo->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
        run_->platform.answers.push_back(MsgAnswer::Cancel); // should the exit ask
        auto* action = find<QAction>(command);
        QVERIFY(action);
        QSignalSpy triggered(action, &QAction::triggered);
        // MnuKtoroku opens the modal settings dialog, as settingsCommandShowsTheDialogModally
        // shows. A handler is therefore registered before the key press, even though it does
        // nothing itself.
        if (command == QLatin1String("MnuKtoroku"))
            test::whenOpened([](QWidget*) {});
        QTest::keyClick(memo, Qt::Key(key), Qt::ControlModifier);
        // Exactly one trigger proves the shortcut reached the action once, and not also as a
        // second delivery.
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(memo->toPlainText(), QStringLiteral("簡易メモ\n"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("clip"));
    }

    void exitCommand_data() {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("stillOpen");
        QTest::newRow("OK ends") << MsgAnswer::Ok << false;
        QTest::newRow("Cancel stays") << MsgAnswer::Cancel << true;
    }

    // The queued answer decides the exit question. OK closes the window and Cancel keeps it
    // visible. The prompt, the buttons and the icon are read from the last recorded message.
    void exitCommand() {
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, stillOpen);
        showActive();
        run_->platform.answers.push_back(answer);
        find<QAction>(QStringLiteral("MnuFclose"))->trigger();
        const test::Shown& asked = run_->platform.shown.back();
        QCOMPARE(asked.prompt, QStringLiteral(" 終了します。 よろしいですか？"));
        QCOMPARE(asked.buttons, MsgButtons::OkCancel);
        QCOMPARE(asked.icon, MsgIcon::None);
        QCOMPARE(window().isVisible(), stillOpen);
    }

    // Closing through the window frame is accepted without a question. The only recorded message
    // is still the one shown at first start.
    void closeBoxAsksNothing() {
        showActive();
        QVERIFY(window().close());
        QCOMPARE(run_->platform.shown.size(), std::size_t{1}); // the first run's message only
    }

    // The handler may be called with a null widget. In that case nothing is recorded, and the
    // checks below then fail on empty values.
    void settingsCommandShowsTheDialogModally() {
        QString name, title;
        bool modal = false;
        test::whenOpened([&](QWidget* opened) {
            if (!opened)
                return;
            name = opened->objectName();
            title = opened->windowTitle();
            modal = opened->isModal();
        });
        find<QAction>(QStringLiteral("MnuKtoroku"))->trigger();
        QCOMPARE(name, QStringLiteral("Dialog"));
        QCOMPARE(title, QStringLiteral("環境設定"));
        QVERIFY(modal);
    }

    void rightPressOpensTheControlsMenu_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("menu");
        QTest::newRow("list") << "MSFlexGrid2"
                              << "mnupopup1";
        QTest::newRow("memo") << "Text1"
                              << "mnupopup2";
        QTest::newRow("results") << "MSFlexGrid1"
                                 << "mnupopup3";
    }

    // MSFlexGrid1 is hidden on the start view, so the model makes it visible first and showModel
    // applies that. The right press goes to the viewport, which is where the grids and the memo
    // receive mouse events.
    void rightPressOpensTheControlsMenu() {
        QFETCH(QString, control);
        QFETCH(QString, menu);
        window().form().MSFlexGrid1.setVisible(true);
        window().showModel();
        showActive();
        auto* area = find<QAbstractScrollArea>(control);
        QVERIFY(area && area->isVisible());
        QString opened;
        test::whenOpened(
            [&](QWidget* widget) { opened = widget ? widget->objectName() : QString(); });
        QTest::mousePress(area->viewport(), Qt::RightButton, {}, QPoint(30, 30));
        QCOMPARE(opened, menu);
    }

    // A key press the list receives while a menu or dialog is up, or one carrying a timestamp a
    // popup already got, must not type into the cell. Only a press with a timestamp no popup has
    // seen (6001) types. The current cell is set to (1, 1) so that any typing would show in one
    // known place.
    void aKeyThatClosedAMenuOrADialogNeverTypesIntoTheList() {
        showActive();
        auto* list = find<GridView>(QStringLiteral("MSFlexGrid2"));
        list->setFocus();
        Form1& form = window().form();
        form.MSFlexGrid2.setRow(1);
        form.MSFlexGrid2.setCol(1);
        // A key that types (Escape never does): the press is the menu's or the dialog's, and
        // they close afterwards.
        auto press = [](QWidget* to, quint64 timestamp) {
            // A real key event with the text "3" is built, because QTest key clicks would not
            // allow a chosen timestamp.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
            key.setTimestamp(timestamp);
            QApplication::sendEvent(to, &key);
        };
        // The press that closed the list's menu, handed on to the list afterwards; and a press
        // that reaches the list while the menu is still up.
        auto* menu = window().findChild<QMenu*>(QStringLiteral("mnupopup1"));
        QVERIFY(menu);
        test::whenOpened([&](QWidget* opened) {
            // This runs while the menu is open. The list gets a press of its own with 4000, and
            // the menu gets the press with 5000.
            press(list, 4000);
            press(opened, 5000);
        });
        // exec blocks until the menu closes. The handler above runs while it is open.
        menu->exec(list->mapToGlobal(QPoint(10, 10)));
        // This press carries the same timestamp the menu already received, so the list must ignore
        // it.
        press(list, 5000);
        // The same for a dialog.
        QDialog dialog(&window());
        test::whenOpened([&](QWidget* opened) { press(opened, 6000); });
        // The dialog handler sends 6000 to the dialog, and the press after exec repeats 6000 to
        // the list.
        dialog.exec();
        press(list, 6000);
        QCOMPARE(form.MSFlexGrid2.text(1, 1), QString());
        // A press of the user's own in the list is typing.
        press(list, 6001);
        QCOMPARE(form.MSFlexGrid2.text(1, 1), QStringLiteral("3"));
    }

    void gridPressMovesTheCurrentCell() {
        showActive();
        auto* list = find<GridView>(QStringLiteral("MSFlexGrid2"));
        // visualRect gives the cell in viewport coordinates, which is where the click is sent.
        // Model row 4 is form row 4, because the header counts as row 0 in both.
        const QRect cell = list->visualRect(list->model()->index(4, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(window().form().MSFlexGrid2.row(), 4);
        QCOMPARE(window().form().MSFlexGrid2.col(), 1);
    }

    void scrollBarChangeReachesTheModel() {
        auto* bar = find<QScrollBar>(QStringLiteral("HScroll1"));
        // One single step from the starting value must leave the model at 1.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCoreApplication::sendPostedEvents(); // the change runs from the event loop
        QCOMPARE(window().form().HScroll1.value, 1);

        // The three fields are the minimum, maximum and value, in that order, as the checks after
        // showModel show.
        window().form().HScroll1 = ScrollState{1, 50, 7};
        window().showModel();
        QCOMPARE(bar->minimum(), 1);
        QCOMPARE(bar->maximum(), 50);
        QCOMPARE(bar->value(), 7);
    }

    void optionClickReachesTheModel() {
        // The option belongs to Frame1, which is made visible before the click.
        window().form().Frame1Visible = true;
        window().showModel();
        auto* option = find<QRadioButton>(QStringLiteral("Option1(3)"));
        option->click();
        QCOMPARE(window().form().Option1Index, 3);
        option->click(); // a second click keeps it picked
        QVERIFY(option->isChecked());
        // -1 in the model means no option is picked. showModel has to clear the check, which a
        // click alone cannot do.
        window().form().Option1Index = -1;
        window().showModel();
        QVERIFY(!option->isChecked());
    }

    // The window is never shown here, so isVisible would be false for every widget. isHidden
    // checks only each widget's own flag, which showModel sets. viewreset runs first so the view
    // starts from a known state.
    void modelShowsInTheWidgets() {
        Form1& form = window().form();
        form.viewreset();
        form.Label2.visible = true;
        form.Label2.caption = QStringLiteral("ﾃﾞｰﾀ作成中");
        form.Label2.fontSize = 9.75;
        form.Label4.caption = QStringLiteral("第12回: 3, 7,13,22,30,11");
        form.Label1.visible = true;
        form.Command2Visible = true;
        form.MSFlexGrid5.setVisible(true);
        form.MSFlexGrid2.setText(3, 1, QStringLiteral(" 1, 2, 3, 4, 5"));
        window().showModel();
        auto* label2 = find<QLabel>(QStringLiteral("Label2"));
        QVERIFY(!label2->isHidden());
        QCOMPARE(label2->text(), form.Label2.caption);
        QCOMPARE(label2->font().pointSizeF(), 9.75);
        QCOMPARE(find<QLabel>(QStringLiteral("Label4"))->text(), form.Label4.caption);
        QVERIFY(!find<QWidget>(QStringLiteral("Label1"))->isHidden());
        QVERIFY(!find<QWidget>(QStringLiteral("Command2"))->isHidden());
        QVERIFY(!find<QWidget>(QStringLiteral("MSFlexGrid5"))->isHidden());
        QCOMPARE(find<GridView>(QStringLiteral("MSFlexGrid2"))->model()->index(3, 1).data(),
                 QVariant(QStringLiteral(" 1, 2, 3, 4, 5")));
    }

    // In the model, selStart counts CR LF as two characters. "語\r\n" is 3 characters, so 3 points
    // at 簡. In the editor, 簡 sits at 2 and selecting two characters gives "簡易".
    void memoTextGoesBothWays() {
        Form1& form = window().form();
        auto* memo = find<QPlainTextEdit>(QStringLiteral("Text1"));
        form.Text1.text = QStringLiteral("語\r\n簡易メモ\r\n");
        form.Text1.selStart = 3; // 簡
        form.Text1.selLength = 2;
        window().showModel();
        QCOMPARE(memo->toPlainText(), QStringLiteral("語\n簡易メモ\n"));
        QCOMPARE(memo->textCursor().selectedText(), QStringLiteral("簡易"));

        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, QStringLiteral("ab"));
        QTest::keyClick(memo, Qt::Key_Return);
        // The typed Return reaches the model as CR LF, and the caret ends at the model's full
        // length with nothing selected.
        QCOMPARE(form.Text1.text, QStringLiteral("語\r\n簡易メモ\r\nab\r\n"));
        QCOMPARE(form.Text1.selStart, form.Text1.text.size());
        QCOMPARE(form.Text1.selLength, 0);
    }

    // In "ab\r\ncd\r\n", position 4 ('c') maps to 3 in the editor and 5 maps to 4. The end, 8,
    // maps to 6, because each CR LF becomes one LF. A lone CR counts as one character on both
    // sides, so "a\rb" keeps 2.
    void memoPositions_data() {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<int>("memoPos");
        QTest::addColumn<int>("editorPos");
        const QString text = QStringLiteral("ab\r\ncd\r\n");
        QTest::newRow("start") << text << 0 << 0;
        QTest::newRow("before break") << text << 2 << 2;
        QTest::newRow("after break") << text << 4 << 3;
        QTest::newRow("second line") << text << 5 << 4;
        QTest::newRow("end") << text << 8 << 6;
        QTest::newRow("lone CR") << QStringLiteral("a\rb") << 2 << 2;
    }

    void memoPositions() {
        QFETCH(QString, memo);
        QFETCH(int, memoPos);
        QFETCH(int, editorPos);
        // Each row is checked in both directions, so the two mappings must be exact inverses at
        // these positions.
        QCOMPARE(memoPosToEditor(memo, memoPos), editorPos);
        QCOMPARE(memoPosFromEditor(memo, editorPos), memoPos);
    }

    void memoLineBreaks() {
        // CR LF, a lone CR and a lone LF all become LF in the editor. Going back, every LF becomes
        // CR LF, so a lone CR does not survive a round trip.
        QCOMPARE(memoToEditor(QStringLiteral("a\r\nb\rc\nd")), QStringLiteral("a\nb\nc\nd"));
        QCOMPARE(memoFromEditor(QStringLiteral("a\nb\n")), QStringLiteral("a\r\nb\r\n"));
        // Inside a CR LF counts as before it.
        QCOMPARE(memoPosToEditor(QStringLiteral("ab\r\ncd"), 3), 2);
    }
};

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
