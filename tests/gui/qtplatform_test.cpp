// The real platform's dialogs, launches, clipboard, random numbers and cursor.

#include "app/qt/japanese.h"
#include "app/qt/qtplatform.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

using namespace sorabako;

// Drives the desktop platform's real Qt dialogs, launches, clipboard, random numbers and busy
// cursor under QtTest. Each dialog test arms whenOpened before the blocking call. A zero-delay
// timer then fires inside that dialog's own modal loop, inspects the active modal widget, copies
// what it saw into locals captured by reference, and closes the dialog. The test compares those
// values once the call returns. The three metatype declarations let the platform's enums serve as
// columns of data-driven rows. The remaining tests call the platform directly and check the
// returned error string or Qt's global clipboard and cursor state.
Q_DECLARE_METATYPE(sorabako::MsgButtons)
Q_DECLARE_METATYPE(sorabako::MsgIcon)
Q_DECLARE_METATYPE(sorabako::MsgAnswer)

namespace {

// Runs `act` on the modal dialog that the next call opens, from inside its event loop.
template <typename Act> void whenOpened(Act act) {
    // The timer is queued now but runs only once an event loop spins, which is the modal loop of
    // the next dialog call. whenOpened must therefore be called before that call, and each arming
    // fires once. activeModalWidget can be null, so callers check their cast.
    QTimer::singleShot(0, qApp, [act] { act(QApplication::activeModalWidget()); });
}

// Sorting makes the comparison independent of the order in which the style lays out the buttons.
QStringList buttonTexts(const QMessageBox* box) {
    QStringList out;
    for (const QAbstractButton* button : box->findChild<QDialogButtonBox*>()->buttons())
        out << button->text();
    out.sort();
    return out;
}

} // namespace

class QtPlatformTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs the requested buttons and icon with the caption to press, the expected
    // answer, the sorted captions and the QMessageBox icon expected. An empty press means Escape,
    // which must give Ok for a lone OK and Cancel for the three-button set.
    void messageBox_data() {
        QTest::addColumn<MsgButtons>("buttons");
        QTest::addColumn<MsgIcon>("icon");
        QTest::addColumn<QString>("press"); // button text; empty: Esc
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<QStringList>("texts"); // sorted
        QTest::addColumn<int>("shownIcon");
        const QStringList ok{"OK"};
        const QStringList okCancel{"OK", "キャンセル"};
        const QStringList yesNoCancel{"いいえ(&N)", "はい(&Y)", "キャンセル"};
        QTest::newRow("ok") << MsgButtons::Ok << MsgIcon::None << "OK" << MsgAnswer::Ok << ok
                            << int(QMessageBox::NoIcon);
        QTest::newRow("ok by Esc") << MsgButtons::Ok << MsgIcon::Error << "" << MsgAnswer::Ok << ok
                                   << int(QMessageBox::Critical);
        QTest::newRow("ok of two") << MsgButtons::OkCancel << MsgIcon::Question << "OK"
                                   << MsgAnswer::Ok << okCancel << int(QMessageBox::Question);
        QTest::newRow("cancel") << MsgButtons::OkCancel << MsgIcon::None << "キャンセル"
                                << MsgAnswer::Cancel << okCancel << int(QMessageBox::NoIcon);
        QTest::newRow("yes") << MsgButtons::YesNoCancel << MsgIcon::Question << "はい(&Y)"
                             << MsgAnswer::Yes << yesNoCancel << int(QMessageBox::Question);
        QTest::newRow("no") << MsgButtons::YesNoCancel << MsgIcon::Question << "いいえ(&N)"
                            << MsgAnswer::No << yesNoCancel << int(QMessageBox::Question);
        QTest::newRow("Esc cancels")
            << MsgButtons::YesNoCancel << MsgIcon::Question << "" << MsgAnswer::Cancel
            << yesNoCancel << int(QMessageBox::Question);
    }

    // The prompt mixes a lone CR and a CRLF, and both must reach the box as LF: the three parts
    // joined by two newlines.
    void messageBox() {
        QFETCH(MsgButtons, buttons);
        QFETCH(MsgIcon, icon);
        QFETCH(QString, press);
        QFETCH(MsgAnswer, answer);
        QFETCH(QStringList, texts);
        QFETCH(int, shownIcon);
        QtPlatform platform;
        QStringList seenTexts;
        QString seenTitle, seenPrompt;
        // -1 matches no QMessageBox icon, so the final comparison fails if no message box was ever
        // seen.
        int seenIcon = -1;
        // Values are copied out rather than compared here, because a failing QCOMPARE inside the
        // lambda would only return from the lambda, not end the test.
        whenOpened([&](QWidget* opened) {
            auto* box = qobject_cast<QMessageBox*>(opened);
            if (!box)
                return;
            seenTexts = buttonTexts(box);
            seenTitle = box->windowTitle();
            seenPrompt = box->text();
            seenIcon = box->icon();
            if (press.isEmpty()) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            // Buttons are matched by exact caption, mnemonic ampersand included, as in the row
            // data.
            for (QAbstractButton* button : box->buttons())
                if (button->text() == press)
                    button->click();
        });
        QCOMPARE(platform.messageBox(QStringLiteral("一行目\r二行目\r\n三行目"), buttons, icon,
                                     kAppName),
                 answer);
        QCOMPARE(seenTexts, texts);
        QCOMPARE(seenTitle, QStringLiteral("Sorabako"));
        QCOMPARE(seenPrompt, QStringLiteral("一行目\n二行目\n三行目"));
        QCOMPARE(seenIcon, shownIcon);
    }

    // Ctrl+C copies a text block made of the title, the prompt with LF line breaks, and the
    // captions with their ampersands dropped, each part framed by a dashed rule. The key must
    // leave the box open, so the callback rejects the box itself.
    void messageBoxCopiesTitleTextAndButtonsWithCtrlC() {
        QtPlatform platform;
        // Cleared first, so that text left by an earlier test cannot satisfy the comparison.
        QGuiApplication::clipboard()->clear();
        whenOpened([&](QWidget* opened) {
            auto* box = qobject_cast<QMessageBox*>(opened);
            if (!box)
                return;
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            QVERIFY(box->isVisible()); // the copy does not answer the question
            box->reject();
        });
        platform.messageBox(QStringLiteral("保存できませんでした。\r理由"), MsgButtons::YesNoCancel,
                            MsgIcon::Error, kAppName);
        // The expected caption line keeps the dialog's Yes, No, Cancel order, each caption
        // followed by three blanks, unlike the sorted list used in messageBox.
        const QString rule = QStringLiteral("---------------------------\n");
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 rule + QStringLiteral("Sorabako\n") + rule +
                     QStringLiteral("保存できませんでした。\n理由\n") + rule +
                     QStringLiteral("はい(Y)   いいえ(N)   キャンセル   \n") + rule);
    }

    void inputBox_data() {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("result");
        QTest::newRow("OK gives the text") << true << "typed";
        QTest::newRow("Cancel gives nothing") << false << "";
    }

    // The callback overwrites the default 5 with typed before closing. Accepting must return
    // typed, and rejecting must return an empty string rather than the default. The empty second
    // argument still leaves the window titled as checked below.
    void inputBox() {
        QFETCH(bool, accept);
        QFETCH(QString, result);
        QtPlatform platform;
        QString seenTitle, seenLabel, seenDefault;
        QStringList seenButtons;
        whenOpened([&](QWidget* opened) {
            auto* dialog = qobject_cast<QInputDialog*>(opened);
            if (!dialog)
                return;
            seenTitle = dialog->windowTitle();
            seenLabel = dialog->labelText();
            seenDefault = dialog->textValue();
            seenButtons = QStringList{dialog->okButtonText(), dialog->cancelButtonText()};
            dialog->setTextValue(QStringLiteral("typed"));
            accept ? dialog->accept() : dialog->reject();
        });
        QCOMPARE(platform.inputBox(QStringLiteral("数字?\r1-31"), QString(), QStringLiteral("5")),
                 result);
        QCOMPARE(seenTitle, QStringLiteral("Sorabako"));
        QCOMPARE(seenLabel, QStringLiteral("数字?\n1-31"));
        QCOMPARE(seenDefault, QStringLiteral("5"));
        QCOMPARE(seenButtons, QStringList({"OK", "キャンセル"}));
    }

    // Each FileDialogSetup field is checked on the opened dialog: Save mode, title, start folder
    // and default suffix. filterIndex 1 must select the second filter, 全て (*), and
    // confirmOverwrite false must map to DontConfirmOverwrite. Selecting list and accepting must
    // return a path whose name gained the default suffix, list.txt.
    void fileDialogTakesItsSetup() {
        QTemporaryDir folder;
        QtPlatform platform;
        FileDialogSetup setup;
        setup.mode = FileDialogSetup::Mode::Save;
        setup.title = QStringLiteral("保存");
        setup.initialFolder = folder.path();
        setup.defaultSuffix = QStringLiteral("txt");
        setup.filters = QStringList{QStringLiteral("ﾃｷｽﾄ (*.txt)"), QStringLiteral("全て (*)")};
        setup.filterIndex = 1;
        setup.confirmOverwrite = false;
        QFileDialog* seen = nullptr;
        QString filter, directory;
        bool noOverwriteQuestion = false;
        whenOpened([&](QWidget* opened) {
            seen = qobject_cast<QFileDialog*>(opened);
            if (!seen)
                return;
            filter = seen->selectedNameFilter();
            directory = seen->directory().absolutePath();
            noOverwriteQuestion = seen->testOption(QFileDialog::DontConfirmOverwrite);
            QCOMPARE(seen->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(seen->defaultSuffix(), QStringLiteral("txt"));
            QCOMPARE(seen->windowTitle(), QStringLiteral("保存"));
            seen->selectFile(QStringLiteral("list"));
            static_cast<QDialog*>(seen)->accept(); // the button's way in
        });
        const std::optional<QString> chosen = platform.fileDialog(setup);
        QVERIFY(seen);
        QCOMPARE(filter, QStringLiteral("全て (*)"));
        QCOMPARE(directory, QDir(folder.path()).absolutePath());
        QVERIFY(noOverwriteQuestion);
        QVERIFY(chosen.has_value());
        QCOMPARE(QFileInfo(*chosen).fileName(), QStringLiteral("list.txt"));
    }

    // The header and tool tip are looked up through Qt's own widget-based dialog, the tree view
    // and the tool button named newFolderButton. If either widget is absent, its string stays
    // empty and the comparison fails.
    void fileDialogSpeaksJapanese() {
        QVERIFY(installJapanese(*qApp));
        QtPlatform platform;
        QString header, newFolder;
        whenOpened([&](QWidget* opened) {
            if (auto* tree = opened->findChild<QTreeView*>())
                header = tree->model()->headerData(0, Qt::Horizontal).toString();
            if (auto* button = opened->findChild<QToolButton*>(QStringLiteral("newFolderButton")))
                newFolder = button->toolTip();
            static_cast<QDialog*>(opened)->reject();
        });
        FileDialogSetup setup;
        setup.mode = FileDialogSetup::Mode::Save;
        platform.fileDialog(setup);
        QCOMPARE(header, QStringLiteral("名前"));
        QCOMPARE(newFolder, QStringLiteral("新しいフォルダの作成"));
    }

    // The list of files too: a folder's type and every date in Japanese, whatever the desktop's
    // language (the tests run in the C locale).
    void fileDialogListsTypesAndDatesInJapanese() {
        // The folder holds exactly one subfolder, so row 0 of the list must be it. Its time is
        // read before the dialog opens, so the expected date uses the same value the model shows.
        QVERIFY(installJapanese(*qApp));
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        const QDateTime modified = QFileInfo(folder.filePath(QStringLiteral("sub"))).lastModified();
        QtPlatform platform;
        QString type, date;
        whenOpened([&](QWidget* opened) {
            auto* tree = opened->findChild<QTreeView*>();
            QVERIFY(tree);
            QAbstractItemModel* model = tree->model();
            // The file system model fills in rows and columns asynchronously. QTRY_VERIFY
            // processes events until the single row appears, and again until the type column, 2,
            // has text; column 3 holds the date.
            QTRY_VERIFY(model->rowCount(tree->rootIndex()) == 1);
            const QModelIndex sub = model->index(0, 0, tree->rootIndex());
            QCOMPARE(sub.data().toString(), QStringLiteral("sub"));
            QTRY_VERIFY(!model->index(0, 2, tree->rootIndex()).data().toString().isEmpty());
            type = model->index(0, 2, tree->rootIndex()).data().toString();
            date = model->index(0, 3, tree->rootIndex()).data().toString();
            static_cast<QDialog*>(opened)->reject();
        });
        FileDialogSetup setup;
        setup.initialFolder = folder.path();
        platform.fileDialog(setup);
#ifdef Q_OS_WIN
        QCOMPARE(type, QStringLiteral("ファイル フォルダー")); // as Windows' own Explorer says
#else
        QCOMPARE(type, QStringLiteral("フォルダー"));
#endif
        // The expectation is formatted with an explicit Japan Japanese locale, so it does not
        // follow the process's own locale.
        QCOMPARE(
            date,
            QLocale(QLocale::Japanese, QLocale::Japan).toString(modified, QLocale::ShortFormat));
    }

    // A rejected dialog must give an empty optional, not an empty string.
    void fileDialogCancelGivesNothing() {
        QtPlatform platform;
        whenOpened([](QWidget* opened) {
            if (auto* dialog = qobject_cast<QDialog*>(opened))
                dialog->reject();
        });
        QVERIFY(!platform.fileDialog(FileDialogSetup{}).has_value());
    }

    // A command that stops to ask lets the window show its state first, before the box is up.
    void beforeDialogRunsBeforeEachDialog() {
        // The hook records whether a modal widget is already up when it runs. Three before entries
        // show it ran once for each kind of dialog, each time ahead of the dialog's appearance.
        QtPlatform platform;
        QStringList calls;
        platform.setBeforeDialog(
            [&calls] { calls << (QApplication::activeModalWidget() ? "after" : "before"); });
        // Each dialog consumes its own timer, so the closer is armed again before every call.
        auto closeIt = [] {
            whenOpened([](QWidget* opened) {
                if (auto* dialog = qobject_cast<QDialog*>(opened))
                    dialog->reject();
            });
        };
        closeIt();
        platform.messageBox(QStringLiteral("?"), MsgButtons::OkCancel, MsgIcon::None, kAppName);
        closeIt();
        platform.inputBox(QStringLiteral("?"), QString(), QString());
        closeIt();
        platform.fileDialog(FileDialogSetup{});
        QCOMPARE(calls, QStringList({"before", "before", "before"}));
    }

    // Every failing row must yield a non-empty error string: a missing path, an unknown bare name,
    // a folder and an empty program. On Windows the working program is reached through SystemRoot
    // in both separator spellings, and a folder is also tried with native separators.
    void launchReportsWhatFailed_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("fails");
        QTest::newRow("missing path") << "/nonexistent/editor" << true;
        QTest::newRow("missing name") << "sorabako-no-such-program" << true;
        QTest::newRow("a folder") << "/tmp" << true;
        QTest::newRow("empty") << "" << true;
#ifdef Q_OS_WIN
        // A small program every Windows has, by its path in either spelling.
        const QString hostname = QDir::fromNativeSeparators(qEnvironmentVariable("SystemRoot")) +
                                 QStringLiteral("/System32/hostname.exe");
        QTest::newRow("a program") << hostname << false;
        QTest::newRow("a program, Windows path") << QDir::toNativeSeparators(hostname) << false;
        QTest::newRow("a folder, Windows path")
            << QDir::toNativeSeparators(QDir::tempPath()) << true;
#else
        QTest::newRow("a program") << "/bin/true" << false;
#endif
    }

    void launchReportsWhatFailed() {
        QFETCH(QString, program);
        QFETCH(bool, fails);
        QtPlatform platform;
        // The argument contains a blank. Only whether an error string comes back is checked, not
        // its wording.
        const QString error = platform.launch(program, QStringLiteral("with blank.txt"));
        QCOMPARE(!error.isEmpty(), fails);
    }

    void openWithDesktopReportsAMissingFile() {
        QtPlatform platform;
        QVERIFY(!platform.openWithDesktop(QStringLiteral("/nonexistent/tmptxt.csv")).isEmpty());
    }

    // Clipboard text must round-trip unchanged, with its leading blank and CRLF. random must stay
    // within [0, 1) over 1000 draws after seedFromClock. setBusy(true) must install a wait
    // override cursor that a single setBusy(false) removes.
    void clipboardRandomAndCursor() {
        QtPlatform platform;
        platform.setClipboardText(QStringLiteral(" 1, 2, 3, 4, 5\r\n"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(" 1, 2, 3, 4, 5\r\n"));
        QCOMPARE(platform.clipboardText(), QStringLiteral(" 1, 2, 3, 4, 5\r\n"));

        platform.seedFromClock();
        for (int i = 0; i < 1000; ++i) {
            const float r = platform.random();
            QVERIFY(r >= 0.0f && r < 1.0f);
        }

        platform.setBusy(true);
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        platform.setBusy(false);
        QVERIFY(!QApplication::overrideCursor());
        platform.setBusy(false); // one too many is harmless
        QVERIFY(!QApplication::overrideCursor());
    }
};

// QTEST_MAIN creates the QApplication that the real dialogs and the clipboard need.
QTEST_MAIN(QtPlatformTest)
#include "qtplatform_test.moc"
