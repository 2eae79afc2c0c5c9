// The settings dialog on screen: its controls at their places with their captions, and the ways
// in: option buttons, the folder and drive lists, OK, ｷｬﾝｾﾙ, Esc and the home-page link.

#include "app/qt/dialogs/folderlist.h"
#include "app/qt/dialogs/settingsdialog.h"
#include "app/qt/look.h"
#include "app/qt/twips.h"
#include "app/qt/wrappedlabel.h"
#include "app/settingsmodel.h"
#include "firstrun.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace sorabako;

// Tests the settings dialog against a fresh first-run fixture that is rebuilt for every test. init
// creates test::FirstRun and opens the dialog as the menu command does, but shows it without a
// modal loop. cleanup destroys the dialog before the fixture that owns its parent window. Tests
// find controls by object name, check their places converted from twips at the control's DPI, and
// drive clicks and keys. They read the results back from the form's Dialog state, the settings
// file's bytes and the fake platform's recorded launches. The wrapAtBlanks rows exercise the
// caption line breaker with a synthetic width function.
class SettingsDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FirstRun> run_;
    // Declared after run_, so it is destroyed first even without cleanup, while the window it is
    // parented to still exists.
    std::unique_ptr<SettingsDialog> dialog_;

    Form1& form() { return run_->window->form(); }
    QString settingsFile() { return run_->folder.filePath(QStringLiteral("Sorabako.ini")); }
    // A missing or unreadable file reads as empty bytes, so a file that was never written still
    // compares equal before and after.
    QByteArray settingsBytes() {
        QFile file(settingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Returns null when no child has that name and type. Callers that dereference the result rely
    // on the name existing.
    template <typename T> T* find(const QString& name) { return dialog_->findChild<T*>(name); }
    // Opens the dialog as the menu command does, without its modal wait.
    void open() {
        // openSettingsDialog is run on the form first, as the menu path does, and only then is the
        // widget built over the form. show replaces a modal exec so the test keeps control.
        // Waiting for exposure ensures geometry is final before positions are checked.
        openSettingsDialog(form());
        dialog_ = std::make_unique<SettingsDialog>(form(), run_->window.get());
        dialog_->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
    }

private slots:
    void initTestCase() { registerFontSubstitutions(); }
    // A new fixture per test keeps settings writes and form state from carrying over between
    // tests.
    void init() {
        run_ = std::make_unique<test::FirstRun>();
        open();
    }
    void cleanup() {
        dialog_.reset();
        run_.reset();
    }

    // Minimum equal to maximum means the size is fixed. At 96 DPI with 1440 twips to the inch,
    // 8760 by 6000 twips is 584 by 400 pixels.
    void frame() {
        QCOMPARE(dialog_->objectName(), QStringLiteral("Dialog"));
        QCOMPARE(dialog_->windowTitle(), QStringLiteral("環境設定"));
        QCOMPARE(dialog_->minimumSize(), dialog_->maximumSize());
        QCOMPARE(dialog_->width(), twipsToPixels(8760, dialog_->logicalDpiX()));
        QCOMPARE(dialog_->height(), twipsToPixels(6000, dialog_->logicalDpiY()));
        QVERIFY(!(dialog_->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(dialog_->windowFlags() & Qt::WindowMinimizeButtonHint));
        QCOMPARE(dialog_->palette().color(QPalette::Window), kDesktopColor);
    }

    // Left, top, width and height in twips; a width of 0 leaves the size to the caption.
    void controls_data() {
        // Indexed names such as Option1(0) are the object names of the option group's buttons. A
        // null toolTip value stands for no tool tip.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolTip");
        const QString none;
        QTest::newRow("Label1") << "Label1" << QRect(315, 400, 2760, 465)
                                << "・専用ｴﾃﾞｨﾀの指定　  　　　　　( ﾌｧｲﾙ名は付け足して下さい )"
                                << none;
        QTest::newRow("Option1(0)") << "Option1(0)" << QRect(3560, 480, 195, 195) << "" << none;
        QTest::newRow("Text1") << "Text1" << QRect(3870, 405, 4480, 330) << ""
                               << "C:\\Program Files\\Editor\\editor.exe <例>";
        QTest::newRow("Label2") << "Label2" << QRect(360, 1080, 2310, 285)
                                << "･ ユーザーデータの ｄｉｒ" << none;
        QTest::newRow("Option1(1)") << "Option1(1)" << QRect(3560, 1080, 195, 195) << "" << none;
        QTest::newRow("Text2") << "Text2" << QRect(3870, 1000, 4480, 330) << ""
                               << "C:\\Sorabako\\Data <例>";
        QTest::newRow("Label3") << "Label3" << QRect(300, 1510, 3045, 645)
                                << "・表計算ｿﾌﾄの指定               ( 123w.exe,Excel.exe など      "
                                   " ﾌｧｲﾙ名を付け足して下さい)"
                                << none;
        QTest::newRow("Option1(2)") << "Option1(2)" << QRect(3560, 1700, 195, 195) << "" << none;
        QTest::newRow("Text3") << "Text3" << QRect(3870, 1620, 4480, 330) << ""
                               << "C:\\Program files\\Microsoft Office\\Office\\Excel.exe <例>";
        QTest::newRow("Label13") << "Label13" << QRect(360, 2310, 2295, 255)
                                 << "・ ブラウザーの指定" << none;
        QTest::newRow("Option1(3)") << "Option1(3)" << QRect(3560, 2290, 195, 195) << "" << none;
        QTest::newRow("Text4") << "Text4" << QRect(3870, 2240, 4480, 330) << ""
                               << "C:\\Net\\Browser\\Firefox\\firefox.exe <例>";
        QTest::newRow("Drive1") << "Drive1" << QRect(3885, 3315, 2445, 300) << "" << none;
        QTest::newRow("Dir1") << "Dir1" << QRect(3885, 3810, 2445, 1770) << "" << none;
        QTest::newRow("Label12") << "Label12" << QRect(6840, 3315, 1680, 1005)
                                 << "   =注意=　　　　　　　　　　　　　設定後は             "
                                    "Sorabako　　　　を再起動して下さい"
                                 << none;
        QTest::newRow("OKButton") << "OKButton" << QRect(7110, 4650, 945, 375) << "OK" << none;
        QTest::newRow("CancelButton")
            << "CancelButton" << QRect(7110, 5235, 945, 375) << "ｷｬﾝｾﾙ" << none;
        QTest::newRow("Image1") << "Image1" << QRect(435, 3315, 2550, 2265) << "" << none;
        QTest::newRow("Label4") << "Label4" << QRect(525, 3450, 0, 0) << "▼ ｿﾌﾄ名" << none;
        QTest::newRow("Label5") << "Label5" << QRect(705, 3675, 0, 0)
                                << "Sorabako   Ver 1.1 (Final)" << none;
        QTest::newRow("Label10") << "Label10" << QRect(525, 5025, 0, 0) << "▼ Homepage" << none;
        QTest::newRow("Label11") << "Label11" << QRect(615, 5250, 0, 0) << "sorabako.example/"
                                 << "飛びます!";
    }

    // Position is always checked, but size only when the row gives a width, so auto-sized labels
    // are checked by place alone. Only labels and buttons yield a caption; any other control reads
    // as empty, matching the empty caption for text boxes, lists and the image.
    void controls() {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, caption);
        QFETCH(QString, toolTip);
        const auto* control = find<QWidget>(name);
        QVERIFY(control);
        const QRect place = twipsRect(twips.x(), twips.y(), twips.width(), twips.height(),
                                      control->logicalDpiX(), control->logicalDpiY());
        QCOMPARE(control->pos(), place.topLeft());
        if (twips.width() > 0)
            QCOMPARE(control->size(), place.size());
        QString shown;
        if (const auto* label = qobject_cast<const QLabel*>(control))
            shown = label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            shown = button->text();
        QCOMPARE(shown, caption);
        QCOMPARE(control->toolTip(), toolTip);
    }

    // Option 1 ties the folder list to Text2. A single click only selects, leaving Text2 empty.
    // The double click must copy the full path into the form state and the visible box and move
    // the list into the folder, while Text1 stays untouched.
    void optionAndFolderFillTheTextBox() {
        QTemporaryDir data;
        QVERIFY(QDir(data.path()).mkdir(QStringLiteral("combos")));
        find<QRadioButton>(QStringLiteral("Option1(1)"))->click();
        QCOMPARE(form().Dialog.Option1Index, 1);
        // showModel pushes the form's Dir1 into the widgets, so the list shows the temporary
        // folder.
        form().Dialog.Dir1 = data.path();
        dialog_->showModel();

        auto* dir = find<FolderList>(QStringLiteral("Dir1"));
        const QList<QTreeWidgetItem*> items =
            dir->findItems(QStringLiteral("combos"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(items.size(), 1);
        // Scrolled into view first, so that the click point lies inside the viewport.
        dir->scrollToItem(items.front());
        const QPoint at = dir->visualItemRect(items.front()).center();
        QTest::mouseClick(dir->viewport(), Qt::LeftButton, {}, at); // a double click's first
        QCOMPARE(form().Dialog.Text2, QString());
        QTest::mouseDClick(dir->viewport(), Qt::LeftButton, {}, at);
        const QString combos = QDir(data.path()).filePath(QStringLiteral("combos"));
        QCOMPARE(form().Dialog.Text2, combos);
        QCOMPARE(find<QLineEdit>(QStringLiteral("Text2"))->text(), combos);
        QCOMPARE(dir->path(), combos);
        QCOMPARE(find<QLineEdit>(QStringLiteral("Text1"))->text(), QString());
    }

    // The combo must open on the form's Drive1 value. With option 3 chosen, the first drive's text
    // must land in Text4, and the folder list must hold the cleaned form of the same path.
    void driveOpensItsFolder() {
        auto* drive = find<QComboBox>(QStringLiteral("Drive1"));
        QVERIFY(drive->count() > 0);
        QCOMPARE(drive->currentText(), form().Dialog.Drive1);
        find<QRadioButton>(QStringLiteral("Option1(3)"))->click();
        // Emitted directly because QComboBox raises activated only for a user's choice, not for a
        // programmatic index change.
        emit drive->activated(0);
        QCOMPARE(form().Dialog.Text4, drive->itemText(0));
        QCOMPARE(find<FolderList>(QStringLiteral("Dir1"))->path(),
                 QDir::cleanPath(drive->itemText(0)));
    }

    // Typed text must reach the settings file as a CRLF-terminated key line when OK is pressed.
    // The dialog must then hide as Accepted and clear the form's loaded flag, while the form's
    // editdir stays as it was.
    void okWritesTheTypedPathsAndCloses() {
        QTest::keyClicks(find<QLineEdit>(QStringLiteral("Text1")), QStringLiteral("/usr/bin/ed"));
        find<QPushButton>(QStringLiteral("OKButton"))->click();
        QVERIFY(dialog_->isHidden());
        QCOMPARE(dialog_->result(), int(QDialog::Accepted));
        QVERIFY(!form().Dialog.loaded);
        QVERIFY(settingsBytes().contains("Your editor=/usr/bin/ed\r\n"));
        QCOMPARE(form().editdir, QString()); // until the next start
    }

    void escAndCancelCloseWithoutWriting_data() {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("Esc") << true;
        QTest::newRow("ｷｬﾝｾﾙ") << false;
    }

    // Escape sent to the line edit and the ｷｬﾝｾﾙ button must both hide the dialog and clear
    // loaded. Even after typing into Text3, the settings file must stay byte for byte the same.
    void escAndCancelCloseWithoutWriting() {
        QFETCH(bool, byEsc);
        const QByteArray before = settingsBytes();
        QTest::keyClicks(find<QLineEdit>(QStringLiteral("Text3")), QStringLiteral("/usr/bin/sc"));
        if (byEsc)
            QTest::keyClick(find<QLineEdit>(QStringLiteral("Text3")), Qt::Key_Escape);
        else
            find<QPushButton>(QStringLiteral("CancelButton"))->click();
        QVERIFY(dialog_->isHidden());
        QVERIFY(!form().Dialog.loaded);
        QCOMPARE(settingsBytes(), before);
    }

    // A single press on the link label must record exactly one launch through the fake platform,
    // with the home page URL as its argument, and leave the dialog open.
    void homePageLinkOpensTheBrowser() {
        QTest::mousePress(find<QLabel>(QStringLiteral("Label11")), Qt::LeftButton);
        QCOMPARE(run_->platform.launches.size(), std::size_t{1});
        QCOMPARE(run_->platform.launches.front().argument, kHomePageUrl);
        QVERIFY(dialog_->isVisible());
    }

    // The captions' runs of blanks decide their lines: half a character for a blank, a whole
    // one for a full-width blank; here every other character is as wide as its kind.
    void wrapAtBlanks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("lines");
        const QString note = QStringLiteral("   =注意=　　　　　　　　　　　　　設定後は           "
                                            "  Sorabako　　　　を再起動して下さい");
        QTest::newRow("restart note")
            << note << 112
            << QStringList{QStringLiteral("   =注意=　　　　　　　　　　　　　"),
                           QStringLiteral("設定後は             "),
                           QStringLiteral("Sorabako　　　　"),
                           QStringLiteral("を再起動して下さい")};
        QTest::newRow("fits") << "ab cd" << 100 << QStringList{"ab cd"};
        QTest::newRow("word wider than the box")
            << "abcdefgh ij" << 20 << QStringList{"abcdefgh ", "ij"};
        // A run with no blank is never split, even though its 48 exceeds the width of 30.
        QTest::newRow("no break inside a word") << "設定後は" << 30 << QStringList{"設定後は"};
        // Empty text yields no lines at all, not one empty line.
        QTest::newRow("empty") << "" << 50 << QStringList{};
    }

    void wrapAtBlanks() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QStringList, lines);
        // An em of 12 makes each ASCII character 6 wide and any other 12. For example, ab cd is 30
        // and fits 100 on one line. abcdefgh with its blank is 54, wider than 20, yet it stays
        // whole with its trailing blank, and ij starts the next line.
        const qreal em = 12;
        const auto advance = [em](const QString& run) {
            qreal w = 0;
            for (const QChar c : run)
                w += c.unicode() < 0x80 ? em / 2 : em;
            return w;
        };
        QCOMPARE(sorabako::wrapAtBlanks(text, width, em, advance), lines);
    }
};

// QTEST_MAIN creates the QApplication that the dialog's widgets need.
QTEST_MAIN(SettingsDialogTest)
#include "settingsdialog_test.moc"
