// 購入の記録, 収支 and 当選確率 on screen, through the real window: the purchase dialog records on
// Enter and nothing on Escape, with a spin box focused too, and greys a row it cannot record; it
// records a set's lines the same way, naming them in place of the rows; the
// balance window opens beside the main one each time, closes with Escape or 閉じる, copies its
// table, asks which purchase to delete, refuses amounts for a draw not yet drawn and draws its
// axis labels whole; the odds dialog copies its table with Alt+C and opens large enough for its
// text.

#include "app/qt/dialogs/purchasedialog.h"
#include "app/qt/dialogs/textreportdialog.h"
#include "app/qt/look.h"
#include "app/qt/windows/balancechart.h"
#include "app/qt/windows/balancewindow.h"
#include "app/qt/windows/numberchartwindow.h"
#include "app/windowplacement.h"
#include "firstrun.h"
#include "model/programfiles.h"
#include "platform/textfile.h"
#include "purchases/balance.h"
#include "purchases/ledger.h"
#include "testutil.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextLayout>
#include <QtTest>

using namespace sorabako;

// Each test starts with a fresh FirstRun whose main window is shown. Its number list holds three
// rows, the middle one "x", and there is no ledger file yet.
class PurchaseTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FirstRun> run_;

    Form1& form() { return run_->window->form(); }
    QString ledgerFile() { return run_->folder.filePath(kLedgerFileName); }
    // Runs a menu command by objectName. A modal dialog it opens keeps it from returning until
    // that dialog closes, which is why tests register test::whenOpened before calling it.
    void trigger(const char* name) { run_->find<QAction>(QLatin1String(name))->trigger(); }
    // Purchases 1 (row A, 第1回) and 2 (rows A and B, 第1回 for 2 draws), nothing drawn yet.
    void twoPurchases() {
        // writeTextLines returns an empty result when every line was written. Purchase 2 runs two
        // draws from 第1回, so 第2回 is covered by purchase 2 alone.
        QVERIFY(writeTextLines(
                    ledgerFile(),
                    {kLedgerHeader,
                     QStringLiteral("購入,1,第1回,1回,A,03 07 13 22 30,200円,2026/12/13 15:50"),
                     QStringLiteral("購入,2,第1回,2回,A,01 02 04 05 06,200円,2026/12/14 10:00"),
                     QStringLiteral("購入,2,第1回,2回,B,09 10 11 12 13,200円,2026/12/14 10:00")})
                    .isEmpty());
    }
    // Where a window of its own of this size opens beside the main window as it stands.
    QPoint besideMain(const QWidget* window) {
        // besideWindow places the window from the main frame as it stands now, the window's frame
        // size and the screen's free area.
        return besideWindow(run_->window->frameGeometry(), window->frameGeometry().size(),
                            run_->window->screen()->availableGeometry());
    }

private slots:
    void initTestCase() { registerFontSubstitutions(); }
    void init() {
        run_ = std::make_unique<test::FirstRun>();
        QVERIFY(run_->showWindow());
        test::setListRows(form(), {QStringLiteral(" 3, 7,13,22,30"), QStringLiteral("x"),
                                   QStringLiteral(" 1, 2, 4, 5, 6")});
    }
    void cleanup() { run_.reset(); }

    void enterRecordsTheCheckedRowsAndEscapeNothing() {
        bool escaped = false;
        // The callback runs while trigger is still inside the dialog. A QVERIFY failing there
        // returns only from the callback, so flags such as escaped carry the outcome back to the
        // test body.
        test::whenOpened([&](QWidget* opened) {
            auto* dialog = qobject_cast<PurchaseDialog*>(opened);
            QVERIFY(dialog);
            QTest::keyClick(dialog, Qt::Key_Escape);
            escaped = !dialog->isVisible();
        });
        trigger("MnuKounyu");
        QVERIFY(escaped);
        // Escape recorded nothing: the ledger file was never created.
        QVERIFY(!QFile::exists(ledgerFile()));

        bool rowsAsListed = false;
        test::whenOpened([&](QWidget* opened) {
            auto* dialog = qobject_cast<PurchaseDialog*>(opened);
            QVERIFY(dialog);
            const PurchaseControls& ui = dialog->controls();
            // rows[1] is the "x" list row and rows[3] lies past the three list rows; both are
            // disabled. The two valid rows start out checked.
            rowsAsListed = ui.rows[0]->isChecked() && !ui.rows[1]->isEnabled() &&
                           ui.rows[2]->isChecked() && !ui.rows[3]->isEnabled();
            ui.draws->setFocus();
            // Two Up presses from 1 draw give 3, which matches the 3回 in the recorded lines.
            QTest::keyClick(ui.draws, Qt::Key_Up);
            QTest::keyClick(ui.draws, Qt::Key_Up);
            // Return pressed while the spin box has focus still accepts and closes the dialog.
            QTest::keyClick(ui.draws, Qt::Key_Return); // Enter in a spin box is OK too
            QVERIFY(!dialog->isVisible());
        });
        trigger("MnuKounyu");
        QVERIFY(rowsAsListed);
        const QStringList lines = readTextLines(ledgerFile()).lines;
        // A header plus one line per checked row. Rows keep their letters, so the third list row
        // is recorded as C and B is absent.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[1].startsWith(QStringLiteral("購入,1,第1回,3回,A,03 07 13 22 30,200円,")));
        QVERIFY(lines[2].startsWith(QStringLiteral("購入,1,第1回,3回,C,01 02 04 05 06,200円,")));

        // 収支: a window beside the main one; its copy is the table.
        trigger("MnuShushi");
        BalanceWindow* balance = run_->window->balanceWindow();
        QVERIFY(balance);
        QVERIFY(balance->isVisible());
        QVERIFY(!balance->isModal());
        // The purchase runs 3回 from 第1回, which gives three draw rows plus a totals row.
        QCOMPARE(balance->table()->rowCount(), 4); // three draws and the totals
        QTest::mouseClick(balance->findChild<QPushButton*>(QStringLiteral("CopyButton")),
                          Qt::LeftButton);
        // Two lines at 200円 give 400 for 第1回.
        QVERIFY(run_->platform.clipboard.startsWith(QStringLiteral(
            "回\t口数\t購入額\t1等\t2等\t3等\t4等\t当選金\t収支\t累計\n第1回\t2\t400\t")));
    }

    // A set's lines (組合せ保証): the same dialog, its lines named in place of the rows; Escape
    // records nothing, Enter all the lines as one purchase.
    void aSetsLinesAreRecordedThroughTheSameDialog() {
        // Builds 26 lines: 1, 2, 3, 4 plus each k from 6 to 31.
        std::vector<NumberMask> set;
        for (int k = 6; k <= 31; ++k)
            set.push_back(test::numbersMask({1, 2, 3, 4, k}));
        // The first pass presses Escape and the second Return. The ledger is read only after both,
        // so the first pass must have written nothing.
        for (const bool record : {false, true}) {
            QString shown;
            QString total;
            bool noRows = false;
            test::whenOpened([&](QWidget* opened) {
                auto* dialog = qobject_cast<PurchaseDialog*>(opened);
                QVERIFY(dialog);
                const PurchaseControls& ui = dialog->controls();
                QVERIFY(ui.setLines);
                shown = ui.setLines->text();
                total = ui.total->text();
                // The dialog has no check boxes at all, because the set's lines replace the rows.
                noRows = !dialog->findChild<QCheckBox*>();
                QTest::keyClick(dialog, record ? Qt::Key_Return : Qt::Key_Escape);
                QVERIFY(!dialog->isVisible());
            });
            // runLinesPurchase returns whether it recorded, so the result must be false after
            // Escape and true after Return.
            QCOMPARE(runLinesPurchase(form(), run_->window.get(), set), record);
            QCOMPARE(shown, QStringLiteral("組合せ保証の 26 口"));
            QCOMPARE(total, QStringLiteral("合計 26口 × 1回 × 200円 = 5,200円"));
            QVERIFY(noRows);
        }
        const QStringList lines = readTextLines(ledgerFile()).lines;
        // A header plus 26 lines, all recorded as purchase 1, so the cancelled pass used no
        // number. The row letter is replaced by the line's index, 1 to 26.
        QCOMPARE(lines.size(), 1 + 26);
        QVERIFY(lines[1].startsWith(QStringLiteral("購入,1,第1回,1回,1,01 02 03 04 06,200円,")));
        QVERIFY(lines[26].startsWith(QStringLiteral("購入,1,第1回,1回,26,01 02 03 04 31,200円,")));
    }

    void aRowThatCannotBeBoughtIsGreyedWithItsReason() {
        QString text;
        bool enabled = true;
        QColor greyed;
        test::whenOpened([&](QWidget* opened) {
            auto* dialog = qobject_cast<PurchaseDialog*>(opened);
            QVERIFY(dialog);
            // rows[1] is the "x" row from the list.
            QCheckBox* row = dialog->controls().rows[1];
            text = row->text();
            enabled = row->isEnabled();
            greyed = row->palette().color(QPalette::Disabled, QPalette::WindowText);
        });
        trigger("MnuKounyu");
        QCOMPARE(text, QStringLiteral("B  x  (数字でない文字があります)"));
        QVERIFY(!enabled);
        // The palette's disabled text colour must not be white.
        QVERIFY(greyed != QColor(Qt::white));
    }

    void balanceAndChartCloseWithEscapeOrCloseAndOpenBesideTheMainWindowEachTime() {
        trigger("MnuShushi");
        trigger("MnuGraph");
        // Both windows are opened first, so each one is closed while the other stays open.
        QWidget* windows[] = {run_->window->balanceWindow(), run_->window->numberChartWindow()};
        const char* commands[] = {"MnuShushi", "MnuGraph"};
        for (int w = 0; w < 2; ++w) {
            QWidget* window = windows[w];
            QVERIFY(window);
            QVERIFY(window->isVisible());
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            // Wherever the focus is in it.
            QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
            QVERIFY(!window->isVisible());
            // Moved away while it was open, and the main window moved since: it opens beside the
            // main window again.
            trigger(commands[w]);
            // Moves the window off its place while it is open; the next opening must ignore this
            // position.
            window->move(123, 77);
            auto* close = window->findChild<QPushButton*>(QStringLiteral("CloseButton"));
            QVERIFY(close);
            QCOMPARE(close->text(), QStringLiteral("閉じる"));
            QTest::mouseClick(close, Qt::LeftButton);
            QVERIFY(!window->isVisible());
            run_->window->move(run_->window->pos() + QPoint(10, 5));
            trigger(commands[w]);
            QVERIFY(window->isVisible());
            // Reopening recomputes the place from the main frame at that moment, after the main
            // window moved by (10, 5).
            QCOMPARE(window->frameGeometry().topLeft(), besideMain(window));
            const QRect room = window->screen()->availableGeometry();
            // The window is only required to lie within the screen when it fits; a larger window
            // cannot.
            if (window->frameGeometry().width() <= room.width() &&
                window->frameGeometry().height() <= room.height())
                QVERIFY(room.contains(window->frameGeometry()));
        }
    }

    void deletingAsksWhichOfThePurchasesCoveringTheDraw() {
        twoPurchases();
        trigger("MnuShushi");
        BalanceWindow* balance = run_->window->balanceWindow();
        QVERIFY(balance);
        // Row 0 is 第1回, which both purchases cover, so the choice dialog must offer two.
        balance->table()->selectRow(0); // 第1回
        QStringList offered;
        bool chooseFirst = false;
        test::whenOpened([&](QWidget* opened) {
            QVERIFY(opened);
            QCOMPARE(opened->objectName(), QStringLiteral("PurchaseChoiceDialog"));
            auto* list = opened->findChild<QListWidget*>(QStringLiteral("Purchases"));
            auto* remove = opened->findChild<QPushButton*>(QStringLiteral("DeleteButton"));
            QVERIFY(list && remove);
            for (int i = 0; i < list->count(); ++i)
                offered.append(list->item(i)->text());
            // Read before setCurrentRow: Delete stays disabled until a purchase is picked.
            chooseFirst = !remove->isEnabled(); // nothing deleted before one is picked
            // Row 1 is purchase 2.
            list->setCurrentRow(1);
            QTest::mouseClick(remove, Qt::LeftButton);
        });
        QTest::mouseClick(balance->findChild<QPushButton*>(QStringLiteral("DeleteButton")),
                          Qt::LeftButton);
        QVERIFY(chooseFirst);
        QCOMPARE(offered.size(), 2);
        QVERIFY(offered[0].startsWith(QStringLiteral("第1回 (継続1回)  1口 200円")));
        // Purchase 2 has two lines over two draws at 200円 each: 2 × 2 × 200 = 800円.
        QVERIFY(offered[1].startsWith(QStringLiteral("第1回～第2回 (継続2回)  2口 800円")));
        QVERIFY(offered[1].contains(QStringLiteral("A  1, 2, 4, 5, 6 / B  9,10,11,12,13")));
        const QStringList lines = readTextLines(ledgerFile()).lines;
        // Deleting appends a 取消 line naming the purchase instead of removing its lines.
        QCOMPARE(lines.last(), QStringLiteral("取消,2"));
        // Only 第1回 is left, because 第2回 came from purchase 2 alone.
        QCOMPARE(balance->model().rows.size(), size_t(1)); // 第2回 was purchase 2's alone

        // One purchase left: the question names its one draw as 第1回.
        run_->platform.answers = {MsgAnswer::Cancel};
        // With a single purchase covering the draw, a message question replaces the choice dialog.
        // The queued Cancel answers it.
        balance->table()->selectRow(0);
        QTest::mouseClick(balance->findChild<QPushButton*>(QStringLiteral("DeleteButton")),
                          Qt::LeftButton);
        // \r separates the lines of the message.
        QCOMPARE(run_->platform.messages().last(),
                 QStringLiteral(
                     "第1回を含む購入の記録を削除しますか?\r1口 第1回 (2026/12/13 15:50 記録)"));
        // After Cancel, the ledger is exactly as it was.
        QCOMPARE(readTextLines(ledgerFile()).lines, lines);
    }

    void amountsForADrawNotYetDrawnAreRefused() {
        twoPurchases();
        trigger("MnuShushi");
        BalanceWindow* balance = run_->window->balanceWindow();
        QVERIFY(balance);
        balance->table()->selectRow(0);
        bool dialogOpened = false;
        test::whenOpened([&](QWidget* opened) { dialogOpened = opened != nullptr; });
        // No draw has been entered, so 第1回 has not been drawn yet.
        QTest::mouseClick(balance->findChild<QPushButton*>(QStringLiteral("AmountsButton")),
                          Qt::LeftButton);
        // Lets any queued dialog open before checking that none did.
        QApplication::processEvents();
        QVERIFY(!dialogOpened);
        QCOMPARE(
            run_->platform.messages(),
            QStringList{QStringLiteral("第1回はまだ抽せんされていないので、賞金は入力できません。"
                                       "当選番号を追加したあとで入力します。")});
    }

    void theChartsAxisLabelsAreWhole() {
        // Builds the chart on its own, without a window. One large gain and one large loss set the
        // axis range.
        BalanceChart chart;
        std::vector<DrawBalance> rows(2);
        rows[0].draw = 1;
        rows[0].running = 12'798'300;
        rows[1].draw = 2;
        rows[1].running = -47'201'240;
        chart.setRows(rows);
        chart.resize(600, 200);
        const QFontMetricsF metrics(BalanceChart::labelFont(), &chart);
        // Each label must fit left of the plot area with 4 pixels to spare, so none is cut.
        for (const qint64 label : {rows[0].running, rows[1].running})
            QVERIFY2(metrics.horizontalAdvance(yen(label)) < chart.plotArea().left() - 4,
                     qPrintable(yen(label)));
        // The labels must not crowd out the plot: more than 400 of the 600 pixels stay for it.
        QVERIFY(chart.plotArea().width() > 400);
    }

    void theOddsDialogOpensLargeEnoughForItsText() {
        int horizontal = -1;
        int vertical = -1;
        test::whenOpened([&](QWidget* opened) {
            auto* dialog = qobject_cast<TextReportDialog*>(opened);
            QVERIFY(dialog);
            QApplication::processEvents();
            // Scroll maxima of 0 mean the text shows whole without scrolling. processEvents runs
            // first so the layout settles.
            horizontal = dialog->text()->horizontalScrollBar()->maximum();
            vertical = dialog->text()->verticalScrollBar()->maximum();
            // The report names the "x" row it left out.
            QVERIFY(dialog->text()->toPlainText().contains(
                QStringLiteral("入れなかった行: B (数字でない文字があります)")));
        });
        trigger("MnuKakuritsu");
        QCOMPARE(horizontal, 0);
        QCOMPARE(vertical, 0);
    }

    // The note of wins after new draws: every line whole, broken only at a space, and the whole
    // note within its place.
    void theWinsNoteFitsAndBreaksOnlyAtSpaces() {
        // Three lines; the first is long enough to wrap at the label's width.
        form().wonNote.caption =
            QStringLiteral("第1398回 購入10口: 1等 1口 2等 1口 3等 1口 4等 3口 10,163,000円(目安)\n"
                           "第1400回 購入10口: 2等 1口 4等 2口 152,000円(目安)\n"
                           "ほか 3 回 (収支 Ctrl+L にすべてあります)");
        form().wonNote.visible = true;
        run_->window->showModel();
        auto* note = run_->find<QLabel>(QStringLiteral("WonNote"));
        QVERIFY(note);
        QVERIFY(note->isVisible());
        // heightForWidth at the label's own width must not exceed its height, or the last lines
        // would be clipped.
        QVERIFY(note->heightForWidth(note->width()) <= note->height());
        QVERIFY(note->font().pointSizeF() >= 8);
        int wrapped = 0;
        // Redoes the wrapping for each paragraph with the label's font and content width, to find
        // where the lines break.
        for (const QString& paragraph : note->text().split(u'\n')) {
            QTextLayout layout(paragraph, note->font());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(note->contentsRect().width());
                const int start = line.textStart();
                // A line starting at 0 is the paragraph's first line, not a break.
                if (start == 0)
                    continue;
                ++wrapped;
                // A break is accepted only next to a space, on either side of it.
                QVERIFY2(paragraph[start - 1].isSpace() || paragraph[start].isSpace(),
                         qPrintable(paragraph.mid(start - 2, 4)));
            }
            layout.endLayout();
        }
        QVERIFY(wrapped > 0); // the long line did wrap
        // The label may hold U+2060 word joiners to prevent breaks. Once they are removed, the
        // text must equal the caption.
        QCOMPARE(note->text().remove(QChar(0x2060)), form().wonNote.caption);
    }

    void theOddsCopyAsATableWithAltC() {
        QKeySequence key;
        test::whenOpened([&](QWidget* opened) {
            QVERIFY(opened);
            auto* copy = opened->findChild<QPushButton*>(QStringLiteral("CopyButton"));
            QVERIFY(copy);
            key = copy->shortcut();
            QTest::mouseClick(copy, Qt::LeftButton);
        });
        trigger("MnuKakuritsu");
        QCOMPARE(key, QKeySequence(Qt::ALT | Qt::Key_C));
        // SkipEmptyParts drops the empty piece after the final newline, leaving the header plus
        // five rows.
        const QStringList rows = run_->platform.clipboard.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[0], QStringLiteral("等級\t当選する組合せ\t確率\t期待口数"));
        QVERIFY(rows[1].startsWith(QStringLiteral("1等\t52\t")));
    }
};

QTEST_MAIN(PurchaseTest)
#include "purchase_test.moc"
