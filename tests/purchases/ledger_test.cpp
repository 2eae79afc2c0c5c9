// 購入の記録 and 収支: the ledger file (written only by appending, odd lines named and kept), the
// settlement of recorded lines against the history, entered prize amounts, deleted purchases,
// the purchase dialog (of the list's rows, or of a set's lines as one purchase), and what the
// window copies.

#include "app/drawsadded.h"
#include "fakeplatform.h"
#include "history/historystore.h"
#include "history/loader.h"
#include "model/form1.h"
#include "model/historyfile.h"
#include "model/programfiles.h"
#include "platform/savefile.h"
#include "platform/textfile.h"
#include "purchases/balance.h"
#include "purchases/ledger.h"
#include "purchases/purchase.h"
#include "testutil.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace sorabako;

namespace {

NumberMask mask(std::initializer_list<int> numbers) {
    return test::numbersMask(numbers);
}

// Each test gets a fake platform, a Form1 built on it, and a temporary folder. platform is
// declared first, so it exists when form is constructed. The constructor points form.startdir at
// the folder, so the history and ledger the form uses live there.
class LedgerTest : public ::testing::Test {
protected:
    LedgerTest() { form.startdir = dir.path(); }
    // A history of draws 1..n: draw k is 1,2,3,4,k+4 with bonus 31 (k+4 <= 30).
    void history(int n) {
        QStringList records;
        for (int k = 1; k <= n; ++k)
            records.append(QStringLiteral(" 1, 2, 3, 4,%1,31").arg(k + 4, 2));
        dir.write(kHistoryFileName, test::historyBytes(records));
    }
    QStringList ledgerLines() const {
        return splitLines(decodeText(dir.read(kLedgerFileName)).value_or(QString()));
    }
    // Records rows A..J of `texts` as bought for `first` and `draws` draws.
    void buy(const QStringList& texts, int first, int draws, int price = 200) {
        // The dialog opens on the rows just set; its first draw, draw count and price are then
        // overwritten. One OK is queued per question the dialog would ask, so purchaseOk records
        // without stopping.
        test::setListRows(form, texts);
        std::optional<PurchaseModel> dialog = openPurchase(form);
        ASSERT_TRUE(dialog);
        dialog->firstDraw = first;
        dialog->draws = draws;
        dialog->price = price;
        // Whatever the dialog asks about first (a draw already drawn, say) is answered OK.
        for (qsizetype q = dialog->questions().size(); q > 0; --q)
            platform.answers.push_back(MsgAnswer::Ok);
        // The fixed time text is what the ledger lines carry as their last field; the dialog
        // closing is how a recorded purchase shows.
        purchaseOk(form, *dialog, QStringLiteral("2026/12/13 15:50"));
        ASSERT_FALSE(dialog->visible);
    }

    test::FakePlatform platform;
    Form1 form{platform};
    test::TempFolder dir;
};

} // namespace

// Against 3,7,13,22,30 with bonus 15: five numbers give 1等, four and the bonus 2等, four without it
// 3等, three and the bonus 4等. Two with the bonus, or none at all, give 0, the value for no prize.
TEST(LedgerTiers, EachLineWinsTheTierTheWinCheckGives) {
    DrawRow draw;
    draw.main = mask({3, 7, 13, 22, 30});
    draw.bonus = 15;
    struct Case {
        std::initializer_list<int> line;
        int tier;
    };
    const Case cases[] = {
        {{3, 7, 13, 22, 30}, 1}, {{3, 7, 13, 22, 15}, 2}, {{3, 7, 13, 22, 31}, 3},
        {{3, 7, 13, 15, 31}, 4}, {{3, 7, 1, 15, 31}, 0},  {{1, 2, 4, 5, 6}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tierOf(mask(c.line), draw), c.tier);
}

TEST_F(LedgerTest, APurchaseIsAppendedAndSettledAsEachOfItsDrawsArrives) {
    history(3);
    // A: four numbers of draw 4 and its bonus (2等), B: three of them (4等).
    buy({QStringLiteral(" 1, 2, 3, 4,31"), QStringLiteral(" 1, 2, 3,20,21"), QStringLiteral("bad")},
        4, 2);
    // The row "bad" is left out, leaving the header and one line each for A and B. Their fields,
    // in order, are purchase 1, draw 4, two draws, the row letter, the numbers at two digits each,
    // the price and the time.
    const QStringList lines = ledgerLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], kLedgerHeader);
    EXPECT_EQ(lines[1], QStringLiteral("購入,1,第4回,2回,A,01 02 03 04 31,200円,2026/12/13 15:50"));
    EXPECT_EQ(lines[2], QStringLiteral("購入,1,第4回,2回,B,01 02 03 20 21,200円,2026/12/13 15:50"));
    EXPECT_TRUE(dir.read(kLedgerFileName).endsWith("\r\n"));

    // The balance has one row per draw, draws 4 and 5 here. Neither is drawn yet, so the running
    // total is only what was paid: 2 lines × 2 draws × 200 = 800.
    BalanceModel model = openBalance(dir.path());
    ASSERT_EQ(model.rows.size(), 2u);
    EXPECT_FALSE(model.rows[0].drawn);
    EXPECT_EQ(model.cells(model.rows[0])[3], QStringLiteral("未抽選"));
    EXPECT_EQ(model.rows[1].running, -800);

    // With draw 4 at 1,2,3,4,8 bonus 31, A wins 2等 and B wins 4等. At the reference amounts of
    // 150,000 and 1,000 that is 151,000, marked 目安.
    history(4); // draw 4 arrives: 1,2,3,4,8 bonus 31
    model.reload();
    ASSERT_TRUE(model.rows[0].drawn);
    EXPECT_EQ(model.rows[0].wins, (std::array<int, kTiers + 1>{0, 0, 1, 0, 1}));
    EXPECT_EQ(model.rows[0].prize, 151'000);
    EXPECT_EQ(wonText(model.rows[0]),
              QStringLiteral("第4回 購入2口: 2等 1口 4等 1口 151,000円(目安)"));
    EXPECT_FALSE(model.rows[1].drawn);

    history(5); // draw 5: 1,2,3,4,9 bonus 31 — the same wins
    model.reload();
    EXPECT_TRUE(model.rows[1].drawn);
    // Both draws are settled: 2 × 151,000 won, less the 800 paid, gives 301,200.
    EXPECT_EQ(model.rows[1].running, 2 * 151'000 - 800);
    EXPECT_EQ(model.totals.wins, (std::array<int, kTiers + 1>{0, 0, 2, 0, 2}));

    // The next purchase gets the next number and, by default, the price last recorded.
    buy({QStringLiteral(" 5, 6, 7, 8, 9")}, 6, 1, 300);
    // Purchase 3 follows purchases 1 and 2, and the price is the 300 just recorded. The first draw
    // defaults to 6, the one after the last draw in the history.
    std::optional<PurchaseModel> next = openPurchase(form);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->purchase, 3);
    EXPECT_EQ(next->price, 300);
    EXPECT_EQ(next->firstDraw, 6);
}

// Two purchases for draw 4 still make one balance row; its reference flag stays set while the
// prize comes from the built-in amounts.
TEST_F(LedgerTest, AmountsEnteredReplaceTheReferenceAndADeletedPurchaseLeavesTheTable) {
    history(4);
    buy({QStringLiteral(" 1, 2, 3, 4,31")}, 4, 1);
    buy({QStringLiteral(" 1, 2, 3,20,21")}, 4, 1);
    BalanceModel model = openBalance(dir.path());
    ASSERT_EQ(model.rows.size(), 1u);
    EXPECT_TRUE(model.rows[0].reference);
    // Entered amounts replace the estimate: 123,400 for 2等 plus 1,100 for 4等 is 124,500, and the
    // text drops its 目安 mark.
    PrizeAmounts amounts{0, 0, 123'400, 9'800, 1'100};
    EXPECT_EQ(setPrizeAmounts(model, 4, amounts), QString());
    EXPECT_FALSE(model.rows[0].reference);
    EXPECT_EQ(model.rows[0].prize, 123'400 + 1'100);
    EXPECT_EQ(wonText(model.rows[0]), QStringLiteral("第4回 購入2口: 2等 1口 4等 1口 124,500円"));

    platform.answers = {MsgAnswer::Ok};
    EXPECT_TRUE(deletePrompt(model.ledger, 4)
                    .contains(QStringLiteral("第4回を含む購入の記録を削除しますか?")));
    EXPECT_EQ(purchasesCovering(model.ledger, 4), (std::vector<int>{1, 2}));
    // Dropping purchase 1, the 2等 line, leaves one line whose 4等 pays 1,100.
    EXPECT_EQ(deletePurchases(model, {1}), QString());
    ASSERT_EQ(model.rows.size(), 1u);
    EXPECT_EQ(model.rows[0].lines, 1);
    EXPECT_EQ(model.rows[0].prize, 1'100);
    // Nothing was changed, only appended.
    const QStringList lines = ledgerLines();
    // Header, the two purchase lines, the amounts line and the deletion: the amounts and the
    // deletion went on the end, and the purchase lines are still there.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[3], QStringLiteral("賞金,第4回,1等=0円,2等=123400円,3等=9800円,4等=1100円"));
    EXPECT_EQ(lines[4], QStringLiteral("取消,1"));

    // The copy has the column header, the draw row and the totals row. 収支 is 1,100 − 200 = 900,
    // and the totals row leaves 累計 empty.
    const QStringList copy = balanceCopyText(model).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(copy.size(), 3); // the totals row too, as on screen
    EXPECT_EQ(copy[0], QStringLiteral("回\t口数\t購入額\t1等\t2等\t3等\t4等\t当選金\t収支\t累計"));
    EXPECT_EQ(copy[1], QStringLiteral("第4回\t1\t200\t0\t0\t0\t1\t1100\t900\t900"));
    EXPECT_EQ(copy[2], QStringLiteral("合計\t1\t200\t0\t0\t0\t1\t1100\t900\t"));
}

// A line that is no ledger record, "hello", becomes a fault carrying its 1-based line number and
// its text. The third line still reads as a record, although its time field is just x.
TEST_F(LedgerTest, OddLinesAreNamedAndKeptAndAnUnreadableLedgerIsNeverWritten) {
    const QByteArray odd = "[ Sorabako \x82\xCC\x8D\x77\x93\xFC\x8B\x4C\x98\x5E ]\r\n"
                           "hello\r\n"
                           "\x8D\x77\x93\xFC,1,\x91\xE6"
                           "4\x89\xF1,1\x89\xF1,A,01 02 03 04 31,200\x89\x7E,x\r\n";
    dir.write(kLedgerFileName, odd);
    const Ledger ledger = readLedger(ledgerPath(dir.path()));
    ASSERT_TRUE(ledger.ok);
    ASSERT_EQ(ledger.faults.size(), 1u);
    EXPECT_EQ(ledger.faults[0].line, 2);
    EXPECT_EQ(ledger.faults[0].text, QStringLiteral("hello"));
    ASSERT_EQ(ledger.lines.size(), 1u);
    history(3);
    test::setListRows(form, {QStringLiteral(" 5, 6, 7, 8, 9")});
    std::optional<PurchaseModel> dialog = openPurchase(form);
    ASSERT_TRUE(dialog);
    // The dialog's note names the faulty line before anything is recorded. Recording then leaves
    // the old bytes as the start of the file, fault and all.
    EXPECT_TRUE(dialog->note.contains(QStringLiteral("2行目")));
    purchaseOk(form, *dialog, QStringLiteral("t"));
    EXPECT_TRUE(dir.read(kLedgerFileName).startsWith(odd));
    EXPECT_EQ(openBalance(dir.path()).ledger.faults.size(), 1u);

    static const char kBinary[] = "\xFF\xFE\x00\x01 not text";
    // The length is taken from the array, so the zero byte inside is kept. A ledger that does not
    // decode is refused with one message and left byte for byte as it was.
    const QByteArray binary(kBinary, sizeof kBinary - 1);
    dir.write(kLedgerFileName, binary);
    EXPECT_FALSE(openPurchase(form));
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(dir.read(kLedgerFileName), binary);
}

// Line B, 9 to 13, wins nothing in draw 4, so only A's 2等 is told. No one bought for draw 5, so
// adding that draw hides the note.
TEST_F(LedgerTest, NewDrawsTellWhatTheLinesBoughtForThemWon) {
    history(3);
    ASSERT_TRUE(readtdata(form));
    buy({QStringLiteral(" 1, 2, 3, 4,31"), QStringLiteral(" 9,10,11,12,13")}, 4, 1);
    history(4);
    afterDrawsAdded(form);
    EXPECT_TRUE(form.wonNote.visible);
    EXPECT_EQ(form.wonNote.caption, QStringLiteral("第4回 購入2口: 2等 1口 150,000円(目安)"));
    history(5);
    afterDrawsAdded(form);
    EXPECT_FALSE(form.wonNote.visible);
}

// Another program writing kounyu.txt: since the dialog opened, before each of many tries, or in
// the very moment of the save. Its lines are all kept, ours follow them, and only a wait that
// happened shows the hourglass.
TEST_F(LedgerTest, LinesAnotherProgramWritesAreNeverLostAndAPurchaseStillGetsIn) {
    struct Case {
        const char* name;
        int beforeDialog; // lines written after the dialog read the file
        int beforeTries;  // lines written just before each of that many tries
        bool atRename;    // a line written in the moment of the rename
    };
    const Case cases[] = {
        {"since the dialog opened", 1, 0, false},
        {"before each of ten tries", 0, 10, false},
        {"both", 2, 4, false},
#ifndef Q_OS_WIN // the old file is held open through the rename on Linux alone
        {"in the moment of the rename", 0, 0, true},
#endif
    };
    const QString path = ledgerPath(dir.path());
    history(3);
    test::setListRows(form, {QStringLiteral(" 5, 6, 7, 8, 9")});
    int n = 0;
    // Stands for the other program: it opens the ledger for appending, outside the save, and adds
    // 取消 with the next n, encoded as encodeText chooses.
    auto theirs = [&] {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(encodeText(QStringLiteral("取消,%1\r\n").arg(++n)).value());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a ledger holding only the header, with n, the wait count and the
        // shown messages reset, so no case sees another's lines.
        dir.write(kLedgerFileName, encodeText(kLedgerHeader + QStringLiteral("\r\n")).value());
        n = 0;
        platform.busyCalls = 0;
        platform.shown.clear();
        std::optional<PurchaseModel> dialog = openPurchase(form);
        ASSERT_TRUE(dialog);
        for (int k = 0; k < c.beforeDialog; ++k)
            theirs();
        // theirs is given to the save's Write step for beforeTries runs and to its Rename step for
        // one run or none; both objects last until the end of this case.
        const SaveInterlude tries(SaveStep::Write, theirs, c.beforeTries);
        const SaveInterlude rename(SaveStep::Rename, theirs, c.atRename ? 1 : 0);
        purchaseOk(form, *dialog, QStringLiteral("t"));
        EXPECT_FALSE(dialog->visible);
        // Expected order: the header, every line the other writer added before or during the
        // tries, our line, then the line added at the rename. In "both", 取消,1 and 2 follow the
        // dialog opening and 3 to 6 come before the four tries.
        QStringList expected{kLedgerHeader};
        for (int k = 1; k <= c.beforeDialog + c.beforeTries; ++k)
            expected.append(QStringLiteral("取消,%1").arg(k));
        expected.append(QStringLiteral("購入,1,第4回,1回,A,05 06 07 08 09,200円,t"));
        if (c.atRename)
            expected.append(QStringLiteral("取消,%1").arg(n));
        EXPECT_EQ(ledgerLines(), expected);
        // Every busy call is undone, and there are busy calls only in cases where the other writer
        // got in before the save.
        EXPECT_EQ(platform.busyDepth, 0);
        EXPECT_EQ(platform.busyCalls > 0, c.beforeDialog + c.beforeTries > 0);
        // Lines that came in the moment of the save are told of; nothing else is.
        if (c.atRename) {
            // Only the rename case shows a message, and it names the late line and points to 収支.
            ASSERT_EQ(platform.shown.size(), 1u);
            EXPECT_TRUE(platform.messages().front().contains(QStringLiteral("取消,1")));
            EXPECT_TRUE(platform.messages().front().contains(QStringLiteral("収支")));
        } else {
            EXPECT_TRUE(platform.shown.empty()) << platform.messages().join(u'\n').toStdString();
        }
    }
}

// Each field has bounds: 継続 from 1 to 10, five different numbers, a row from A to J or a set line
// from 1 to 99999 with no leading zero, and a price up to 1,000,000. A line outside them becomes
// one fault and no record.
TEST(LedgerLines, EachFieldIsReadWithinItsBounds) {
    const struct {
        const char* line;
        bool read;
    } cases[] = {
        {"購入,1,第4回,1回,A,01 02 03 04 05,200円,t", true},
        {"購入,1,第4回,10回,A,01 02 03 04 05,200円,t", true}, // the longest 継続
        {"購入,1,第4回,11回,A,01 02 03 04 05,200円,t", false},
        {"購入,1,第4回,0回,A,01 02 03 04 05,200円,t", false},
        {"購入,1,第4回,1回,A,01 01 03 04 05,200円,t", false},
        {"購入,1,第4回,1回,A,01 02 03 04,200円,t", false},
        {"購入,1,第4回,1回,K,01 02 03 04 05,200円,t", false},
        {"購入,1,第4回,1回,J,01 02 03 04 05,200円,t", true},
        {"購入,1,第4回,1回,1,01 02 03 04 05,200円,t", true}, // a line of a set
        {"購入,1,第4回,1回,99999,01 02 03 04 05,200円,t", true},
        {"購入,1,第4回,1回,100000,01 02 03 04 05,200円,t", false},
        {"購入,1,第4回,1回,0,01 02 03 04 05,200円,t", false},
        {"購入,1,第4回,1回,012,01 02 03 04 05,200円,t", false}, // not as it is written again
        {"購入,1,第4回,1回,AB,01 02 03 04 05,200円,t", false},
        {"購入,1,第4回,1回,A,01 02 03 04 05,1000000円,t", true},
        {"購入,1,第4回,1回,A,01 02 03 04 05,1000001円,t", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Ledger ledger = parseLedger({kLedgerHeader, QString::fromUtf8(c.line)});
        EXPECT_EQ(ledger.lines.size(), c.read ? 1u : 0u);
        EXPECT_EQ(ledger.faults.size(), c.read ? 0u : 1u);
    }
}

TEST(LedgerLines, APurchaseCoversItsDrawsAndNoOther) {
    // Purchase 1 covers draw 4 alone. Purchase 2 covers 6, 7 and 8, its three draws from 6. Draws
    // 3, 5 and 9 are covered by neither.
    const Ledger ledger =
        parseLedger({kLedgerHeader, QStringLiteral("購入,1,第4回,1回,A,01 02 03 04 05,200円,t"),
                     QStringLiteral("購入,2,第6回,3回,A,01 02 03 04 05,200円,t")});
    const struct {
        int draw;
        std::vector<int> purchases;
    } cases[] = {{3, {}}, {4, {1}}, {5, {}}, {6, {2}}, {8, {2}}, {9, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        EXPECT_EQ(purchasesCovering(ledger, c.draw), c.purchases);
    }
}

TEST(LedgerLines, ADeletedPurchaseKeepsItsNumberAndSetsNoPrice) {
    const QString first = QStringLiteral("購入,1,第4回,1回,A,01 02 03 04 05,300円,t");
    const QString deleted = QStringLiteral("購入,2,第4回,1回,A,01 02 03 04 06,999999円,t");
    // The deleted purchase 2 still holds its number, so the next is 3. Its price of 999,999 is
    // passed over for the last price, 300; with no purchase left, the price is kDefaultLinePrice.
    Ledger ledger = parseLedger({kLedgerHeader, first, deleted, QStringLiteral("取消,2")});
    EXPECT_EQ(ledger.nextPurchase(), 3);
    EXPECT_EQ(ledger.lastPrice(), 300);
    EXPECT_EQ(parseLedger({kLedgerHeader, deleted, QStringLiteral("取消,2")}).lastPrice(),
              kDefaultLinePrice);
    // A deletion whose purchase lines were lost still holds its number.
    EXPECT_EQ(parseLedger({kLedgerHeader, first, QStringLiteral("取消,7")}).nextPurchase(), 8);
}

// Fractions keep the given number of significant digits and are written out in full. Whole values
// are grouped by thousands and not cut: 12,798,300.4 at three digits gives 12,798,300.
TEST(LedgerFigures, NeverInExponentForm) {
    const struct {
        double value;
        int significant;
        const char* text;
    } cases[] = {
        {0, 2, "0"},
        {5.885e-05, 2, "0.000059"},
        {5.8854e-06, 3, "0.00000589"},
        {0.5, 2, "0.5"},
        {0.019134, 3, "0.0191"},
        {2.0, 2, "2"},
        {169911.0, 2, "169,911"},
        {12798300.4, 3, "12,798,300"},
        {-47201240.0, 2, "-47,201,240"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(plainFigure(c.value, c.significant), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(drawRangeText(1402, 1402), QStringLiteral("第1402回"));
    EXPECT_EQ(drawRangeText(1402, 1404), QStringLiteral("第1402回～第1404回"));
}

// An empty or blank row has no fault but no numbers either. A valid row must be in the list's
// padded form, so 3,7,13,22,30 without spaces is refused.
TEST(LedgerRows, ARowThatCannotBeBoughtSaysWhy) {
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {" 3, 7,13,22,30", ""},
        {"", ""},
        {"   ", ""},
        {" 3, 7,13,22", "数字が4個"},
        {" 3, 7,13,22,30,31", "数字が6個"},
        {" 3, 3,13,22,30", "3 が2回あります"},
        {" 3, 7,13,22,32", "32 は1～31の数字ではありません"},
        {" 3, 7,13,22,3x", "数字でない文字があります"},
        {" 3, 7,13,22,30\x1b", "数字でない文字があります"},
        {"3,7,13,22,30", "一覧の書き方ではありません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(listRowFault(QString::fromUtf8(c.text)), QString::fromUtf8(c.fault));
        EXPECT_EQ(listRowNumbers(QString::fromUtf8(c.text)).has_value(),
                  QByteArray(c.fault).isEmpty() && !QString::fromUtf8(c.text).trimmed().isEmpty());
    }
}

TEST_F(LedgerTest, TheDialogShowsWhyARowIsLeftOutAndCountsEveryDraw) {
    history(3);
    test::setListRows(form,
                      {QStringLiteral(" 3, 7,13,22,30"), QStringLiteral(" 3, 3,13,22,30"),
                       QStringLiteral(" 1, 2, 4, 5"), QString(), QStringLiteral(" 9,10,11,12,13")});
    std::optional<PurchaseModel> dialog = openPurchase(form);
    ASSERT_TRUE(dialog);
    // Rows B and C have faults, so they are neither read nor checked, and their text shows the
    // fault after the row. Only A and E count in the total: 2 lines × 3 draws × 250 = 1,500.
    EXPECT_TRUE(dialog->rows[0] && dialog->checked[0]);
    EXPECT_FALSE(dialog->rows[1] || dialog->checked[1]);
    EXPECT_FALSE(dialog->rows[2] || dialog->checked[2]);
    EXPECT_EQ(dialog->rowText(1, QStringLiteral(" 3, 3,13,22,30")),
              QStringLiteral("B   3, 3,13,22,30  (3 が2回あります)"));
    EXPECT_EQ(dialog->rowText(2, QStringLiteral(" 1, 2, 4, 5")),
              QStringLiteral("C   1, 2, 4, 5  (数字が4個)"));
    EXPECT_EQ(dialog->rowText(3, QString()), QStringLiteral("D  (空き)"));
    dialog->draws = 3;
    dialog->price = 250;
    EXPECT_EQ(dialog->totalText(), QStringLiteral("2口 × 3回 × 250円 = 1,500円"));
    EXPECT_EQ(dialog->total(), 1'500);
}

// Purchase 1 is rows A and B for draws 11 and 12, and 11 is the next draw. A case asks only when
// its first draw is already drawn, lies more than 9 past 11, or repeats a row bought for a draw it
// covers. So 20 passes, and draw 13 repeats nothing.
TEST_F(LedgerTest, APurchaseOutOfTheOrdinaryIsRecordedOnlyWhenThePlayerSaysSo) {
    history(10);
    buy({QStringLiteral(" 3, 7,13,22,30"), QStringLiteral(" 9,10,11,12,13")}, 11, 2);
    const qsizetype recorded = ledgerLines().size();
    const struct {
        const char* name;
        int first;
        int draws;
        QStringList rows;
        QStringList questions;
    } cases[] = {
        {"the next draw, new rows", 11, 1, {QStringLiteral(" 1, 2, 4, 5, 6")}, {}},
        {"a draw already drawn",
         10,
         1,
         {QStringLiteral(" 1, 2, 4, 5, 6")},
         {QStringLiteral("第10回はもう抽せん済みです。記録しますか？")}},
        {"as far as 継続 reaches", 20, 1, {QStringLiteral(" 1, 2, 4, 5, 6")}, {}},
        {"beyond it",
         21,
         1,
         {QStringLiteral(" 1, 2, 4, 5, 6")},
         {QStringLiteral("第21回は次の抽せん(第11回)より 10 回も先です。記録しますか？")}},
        {"rows already bought for one of its draws",
         12,
         3,
         {QStringLiteral(" 9,10,11,12,13"), QStringLiteral(" 3, 7,13,22,30")},
         {QStringLiteral(
             "A ( 9,10,11,12,13) は第12回の分をもう記録してあります。\r"
             "B ( 3, 7,13,22,30) は第12回の分をもう記録してあります。\r記録しますか？")}},
        {"the same rows for the draws after", 13, 1, {QStringLiteral(" 3, 7,13,22,30")}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::setListRows(form, c.rows);
        std::optional<PurchaseModel> dialog = openPurchase(form);
        ASSERT_TRUE(dialog);
        dialog->firstDraw = c.first;
        dialog->draws = c.draws;
        EXPECT_EQ(dialog->questions(), c.questions);
        if (c.questions.isEmpty())
            continue;
        // ｷｬﾝｾﾙ records nothing and leaves the dialog open; OK records.
        platform.answers = {MsgAnswer::Cancel};
        purchaseOk(form, *dialog, QStringLiteral("t"));
        EXPECT_TRUE(dialog->visible);
        // recorded is the line count before the cases, so any line written under Cancel would
        // show; the last message shown must be the last question.
        EXPECT_EQ(ledgerLines().size(), recorded);
        EXPECT_EQ(platform.shown.back().prompt, c.questions.back());
    }
    // A purchase that was deleted is no reason to ask.
    BalanceModel model = openBalance(dir.path());
    // Once purchase 1 is deleted, the same row for the default draw 11 raises no question.
    ASSERT_EQ(deletePurchases(model, {1}), QString());
    test::setListRows(form, {QStringLiteral(" 3, 7,13,22,30")});
    std::optional<PurchaseModel> dialog = openPurchase(form);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->questions(), QStringList());
}

TEST_F(LedgerTest, AFailedWriteLeavesTheDialogOpenAndSaysWhy) {
    history(3);
    test::setListRows(form, {QStringLiteral(" 3, 7,13,22,30")});
    std::optional<PurchaseModel> dialog = openPurchase(form);
    ASSERT_TRUE(dialog);
    // The ledger's place is taken by a folder: no file can be written there.
    ASSERT_TRUE(QDir(dir.path()).mkdir(kLedgerFileName));
    purchaseOk(form, *dialog, QStringLiteral("t"));
    EXPECT_TRUE(dialog->visible);
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].icon, MsgIcon::Error);
    EXPECT_TRUE(platform.shown[0].prompt.contains(kLedgerFileName));
}

// One line for draw 4 and two lines each for draws 5 and 6 make five lines in all, and only the
// line for draw 4 is drawn.
TEST_F(LedgerTest, TheBalanceCountsOnlyDrawnDrawsAndCopiesWhatItShows) {
    history(4);
    buy({QStringLiteral(" 1, 2, 3, 4,31")}, 4, 1);
    buy({QStringLiteral(" 1, 2, 3,20,21"), QStringLiteral(" 9,10,11,12,13")}, 5, 2);
    BalanceModel model = openBalance(dir.path());
    ASSERT_EQ(model.rows.size(), 3u);
    EXPECT_EQ(model.totals.lines, 5);
    EXPECT_EQ(model.totals.drawnLines, 1);
    EXPECT_NEAR(model.totals.expected[4], 84'500.0 / 4'417'686.0, 1e-12);
    const QString expectation = model.expectationText();
    EXPECT_TRUE(expectation.startsWith(QStringLiteral(
        "抽せん済み 1口の当選: 1等 0口 (期待 約 0.0000059口)、2等 1口 (期待 約 0.000029口)")))
        << expectation.toStdString();
    EXPECT_TRUE(expectation.endsWith(QStringLiteral("購入額 200円"))) << expectation.toStdString();
    // Tiny expected counts are written out in full, 0.0000059 and not exponent form, so no e
    // appears.
    EXPECT_FALSE(expectation.contains(u'e'));

    const QStringList expected = {
        QStringLiteral("回\t口数\t購入額\t1等\t2等\t3等\t4等\t当選金\t収支\t累計"),
        QStringLiteral("第4回\t1\t200\t0\t1\t0\t0\t150000\t149800\t149800"),
        QStringLiteral("第5回\t2\t400\t\t\t\t\t\t-400\t149400"),
        QStringLiteral("第6回\t2\t400\t\t\t\t\t\t-400\t149000"),
        QStringLiteral("合計\t5\t1000\t0\t1\t0\t0\t150000\t149000\t"),
    };
    // Undrawn draws leave their tier and prize cells empty but still count their cost: 149,800 −
    // 400 − 400 = 149,000 for 累計 and the total 収支. The CSV lines are the same cells joined by
    // commas.
    EXPECT_EQ(balanceCopyText(model).split(u'\n', Qt::SkipEmptyParts), expected);
    QStringList csv = expected;
    for (QString& line : csv)
        line.replace(u'\t', u',');
    EXPECT_EQ(balanceCsvLines(model), csv);
    // On screen alike: the undrawn draw's 当選金 is empty, the totals row is there.
    EXPECT_EQ(model.cells(model.rows[1])[7], QString());
    EXPECT_EQ(model.totalCells()[0], QStringLiteral("合計"));

    // Amounts can be entered for the drawn draw 4 but not for the undrawn draw 5.
    EXPECT_EQ(amountsRefusal(model, 4), QString());
    EXPECT_EQ(amountsRefusal(model, 5),
              QStringLiteral("第5回はまだ抽せんされていないので、賞金は入力できません。"
                             "当選番号を追加したあとで入力します。"));
}

TEST_F(LedgerTest, DeletingAsksWhichPurchaseAndOffersADeletedOneNoMore) {
    history(3);
    buy({QStringLiteral(" 1, 2, 3, 4,31")}, 4, 1);
    buy({QStringLiteral(" 1, 2, 3,20,21"), QStringLiteral(" 9,10,11,12,13")}, 4, 3, 300);
    BalanceModel model = openBalance(dir.path());
    const std::vector<PurchaseSummary> both = purchaseSummaries(model.ledger, 4);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].text(), QStringLiteral("第4回 (継続1回)  1口 200円  2026/12/13 15:50 記録\n"
                                             "A  1, 2, 3, 4,31"));
    // Purchase 2 costs 2 lines × 3 draws × 300 = 1,800 and covers draws 4 to 6.
    EXPECT_EQ(both[1].text(),
              QStringLiteral("第4回～第6回 (継続3回)  2口 1,800円  2026/12/13 15:50 記録\n"
                             "A  1, 2, 3,20,21 / B  9,10,11,12,13"));
    EXPECT_EQ(deleteChoicePrompt(4, 2),
              QStringLiteral("第4回を含む購入が 2 件あります。削除する購入を選んでください。"));
    // With purchase 2 deleted, draw 4 is covered by purchase 1 alone and draw 5 by nothing, and
    // the prompt lists only purchase 1. The next purchase is 3 and its price is 200; the deleted
    // purchase's 300 does not count.
    EXPECT_EQ(deletePurchases(model, {2}), QString());
    EXPECT_EQ(purchasesCovering(model.ledger, 4), std::vector<int>{1});
    EXPECT_EQ(purchasesCovering(model.ledger, 5), std::vector<int>{});
    EXPECT_EQ(
        deletePrompt(model.ledger, 4),
        QStringLiteral("第4回を含む購入の記録を削除しますか?\r1口 第4回 (2026/12/13 15:50 記録)"));
    // The next purchase is not given a deleted one's number.
    std::optional<PurchaseModel> next = openPurchase(form);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->purchase, 3);
    EXPECT_EQ(next->price, 200);
}

// Ten rows, A to J, bought at once, are named in one summary with nine " / " between them.
TEST_F(LedgerTest, APurchaseOfTheWholeListNamesEveryRow) {
    history(3);
    QStringList rows;
    for (int k = 0; k < 10; ++k)
        rows.append(QStringLiteral(" 1, 2, 3, 4,%1").arg(k + 5, 2));
    buy(rows, 4, 1);
    const std::vector<PurchaseSummary> bought =
        purchaseSummaries(openBalance(dir.path()).ledger, 4);
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].lines, 10);
    EXPECT_TRUE(bought[0].rows.startsWith(QStringLiteral("A  1, 2, 3, 4, 5 / B  1, 2, 3, 4, 6")))
        << bought[0].rows.toStdString();
    EXPECT_TRUE(bought[0].rows.endsWith(QStringLiteral("J  1, 2, 3, 4,14")))
        << bought[0].rows.toStdString();
    EXPECT_EQ(bought[0].rows.count(QStringLiteral(" / ")), 9);
}

// Each case fails for its own reason, and the error gives the line and the cause. The causes are
// bytes that are neither code page 932 nor UTF-8, a UTF-8 mark followed by a line that is not
// UTF-8, and a UTF-8 line followed by one in another code.
TEST_F(LedgerTest, AnUndecodableLedgerNamesItsLine) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"neither on the third line", QByteArray("[ Sorabako ]\r\nhello\r\n\xFF\xFE x\r\nmore\r\n"),
         "kounyu.txt の 3 行目が読めません(シフトJISでもUTF-8でもありません)。"},
        {"UTF-8 marked, a Shift JIS line after",
         QByteArray("\xEF\xBB\xBF[ \xE8\xB3\xBC ]\nok\n\x8D\x77\x93\xFC\n"),
         "kounyu.txt の 3 行目が読めません(UTF-8の印があるのにUTF-8ではありません)。"},
        {"UTF-8 then Shift JIS", QByteArray("\xE3\x81\x82\r\n\x8D\x77\x93\xFC\x81\x40\r\n"),
         "kounyu.txt の 2 行目が読めません(前の行と文字コードが違います)。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write(kLedgerFileName, c.bytes);
        ASSERT_FALSE(decodeText(c.bytes));
        const Ledger ledger = readLedger(ledgerPath(dir.path()));
        EXPECT_FALSE(ledger.ok);
        EXPECT_TRUE(ledger.error.contains(QString::fromUtf8(c.reason)))
            << ledger.error.toStdString();
        // Nothing is ever appended to it.
        platform.shown.clear();
        EXPECT_FALSE(openPurchase(form));
        ASSERT_EQ(platform.shown.size(), 1u);
        EXPECT_EQ(platform.shown[0].prompt, ledger.error);
        EXPECT_EQ(dir.read(kLedgerFileName), c.bytes);
    }
}

// A line of 1,2,3,4 and k+4 is 1等 in draw k, so 4,12 wins draw 8. Bought for draw 10, 1,2,3,4,31
// is 2等 through the bonus. 1,2,3,20,21 is 4等 in each of draws 6 to 10.
TEST_F(LedgerTest, TheNoteNamesTheBestWinsFirstWhenNotAllFit) {
    history(5);
    ASSERT_TRUE(readtdata(form));
    // Draw k is 1,2,3,4,k+4 with bonus 31: a line of 1,2,3,4 and k+4 wins 1等 in draw k only.
    buy({QStringLiteral(" 1, 2, 3,20,21")}, 6, 5);  // 4等 each draw
    buy({QStringLiteral(" 1, 2, 3, 4,12")}, 8, 1);  // 1等
    buy({QStringLiteral(" 1, 2, 3, 4,31")}, 10, 1); // 2等
    history(10);
    afterDrawsAdded(form);
    EXPECT_TRUE(form.wonNote.visible);
    // Draw 8 comes first, with its 1等 at 10,000,000 plus 1,000, then draw 10 at 151,000. Draws 6,
    // 7 and 9, with only 4等, are counted in the last line.
    EXPECT_EQ(form.wonNote.caption,
              QStringLiteral("第8回 購入2口: 1等 1口 4等 1口 10,001,000円(目安)\n"
                             "第10回 購入2口: 2等 1口 4等 1口 151,000円(目安)\n"
                             "ほか 3 回 (収支 Ctrl+L にすべてあります)"));

    // As many as fit: all, in the order of the draws.
    std::vector<DrawBalance> settled = settle(readLedger(ledgerPath(dir.path())), form.tdata);
    // Three draws with room for three are listed in full, one line each, in draw order; an empty
    // list gives an empty note.
    settled.resize(3);
    EXPECT_EQ(wonNoteText(settled, 3).split(u'\n'),
              (QStringList{wonText(settled[0]), wonText(settled[1]), wonText(settled[2])}));
    EXPECT_EQ(wonNoteText({}, 3), QString());
}

TEST_F(LedgerTest, ASetsLinesAreOnePurchaseSettledLikeAnyOtherAndNamedInShort) {
    history(4); // draw 4: 1,2,3,4,8 bonus 31
    buy({QStringLiteral(" 9,10,11,12,13")}, 4, 1);
    // A 2等, a 4等, the list's row bought before, and ten lines that win nothing.
    std::vector<NumberMask> set = {mask({1, 2, 3, 4, 31}), mask({1, 2, 3, 20, 21}),
                                   mask({9, 10, 11, 12, 13})};
    for (int k = 14; k <= 23; ++k)
        set.push_back(mask({9, 10, 11, 12, k}));
    std::optional<PurchaseModel> dialog =
        openLinesPurchase(form, set, QStringLiteral("組合せ保証の 13 口"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->firstDraw, 5);
    EXPECT_EQ(dialog->totalText(), QStringLiteral("13口 × 1回 × 200円 = 2,600円"));
    dialog->firstDraw = 4;
    EXPECT_EQ(dialog->questions(),
              (QStringList{QStringLiteral("第4回はもう抽せん済みです。記録しますか？"),
                           QStringLiteral("3 ( 9,10,11,12,13) は第4回の分をもう記録してあります。"
                                          "\r記録しますか？")}));
    platform.answers = {MsgAnswer::Ok, MsgAnswer::Ok};
    purchaseOk(form, *dialog, QStringLiteral("t"));
    EXPECT_FALSE(dialog->visible);
    const QStringList lines = ledgerLines();
    // The header and purchase 1's line come first, then purchase 2's thirteen lines, numbered 1 to
    // 13 in place of row letters.
    ASSERT_EQ(lines.size(), 2 + 13);
    EXPECT_EQ(lines[2], QStringLiteral("購入,2,第4回,1回,1,01 02 03 04 31,200円,t"));
    EXPECT_EQ(lines[14], QStringLiteral("購入,2,第4回,1回,13,09 10 11 12 23,200円,t"));

    BalanceModel model = openBalance(dir.path());
    EXPECT_TRUE(model.ledger.faults.empty());
    ASSERT_EQ(model.rows.size(), 1u);
    EXPECT_EQ(model.rows[0].lines, 14);
    EXPECT_EQ(model.rows[0].wins, (std::array<int, kTiers + 1>{12, 0, 1, 0, 1}));
    EXPECT_EQ(model.rows[0].prize, 151'000);
    const std::vector<PurchaseSummary> both = purchaseSummaries(model.ledger, 4);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1].text(), QStringLiteral("第4回 (継続1回)  13口 2,600円  t 記録\n"
                                             "1  1, 2, 3, 4,31 / 2  1, 2, 3,20,21 / "
                                             "3  9,10,11,12,13 / 4  9,10,11,12,14 / "
                                             "5  9,10,11,12,15 / ほか 8 口"));

    // Bought again for the same draw: the first ten lines named, and how many more.
    dialog = openLinesPurchase(form, set, QStringLiteral("組合せ保証の 13 口"));
    ASSERT_TRUE(dialog);
    dialog->firstDraw = 4;
    // All thirteen lines are already bought for draw 4: ten are named, the eleventh part counts
    // the other three, and the last part asks. That makes twelve parts split at CR.
    const QStringList again = dialog->questions().last().split(u'\r');
    ASSERT_EQ(again.size(), 12);
    EXPECT_EQ(again[0], QStringLiteral("1 ( 1, 2, 3, 4,31) は第4回の分をもう記録してあります。"));
    EXPECT_EQ(again[10], QStringLiteral("ほか 3 口も、もう記録してあります。"));
}

// A set with no lines, with a line that is not five different numbers (named by its 1-based
// position), or with kMaxSetLines + 1 lines is refused with one message, and no ledger file is
// created.
TEST_F(LedgerTest, ASetThatCannotBeRecordedIsRefusedAndNothingOpens) {
    const struct {
        const char* name;
        std::vector<NumberMask> lines;
        const char* message;
    } cases[] = {
        {"no lines", {}, "記録する組合せがありません。"},
        {"a line of four numbers",
         {mask({1, 2, 3, 4, 5}), mask({1, 2, 3, 4})},
         "2 行目が1～31の違う5個の数字ではないので、記録できません。"},
        {"more lines than the ledger numbers",
         std::vector<NumberMask>(kMaxSetLines + 1, mask({1, 2, 3, 4, 5})),
         "100,000 口は記録できません。一度に記録できるのは 99,999 口までです。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform.shown.clear();
        EXPECT_FALSE(openLinesPurchase(form, c.lines, QStringLiteral("組合せ保証")));
        EXPECT_EQ(platform.messages(), QStringList{QString::fromUtf8(c.message)});
    }
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(kLedgerFileName)));
}

TEST_F(LedgerTest, ALineNoDrawCanGivePaysNothingAndIsNamed) {
    history(3);
    buy({QStringLiteral(" 5,12,19,23,31")}, 4, 2);
    QStringList records;
    for (int k = 1; k <= 3; ++k)
        records.append(QStringLiteral(" 1, 2, 3, 4,%1,31").arg(k + 4, 2));
    records.append(QStringLiteral(" 5,12,19,23,30,12")); // the bonus among the five
    records.append(QStringLiteral(" 5,12,19,23,30,15")); // four, no bonus: 3等
    dir.write(kHistoryFileName, test::historyBytes(records));

    // Draw 4's record is unreadable. Against draw 5, 5,12,19,23,30 with bonus 15, the line matches
    // four numbers, and its 31 is not the bonus, so it wins 3等.
    const BalanceModel model = openBalance(dir.path());
    ASSERT_EQ(model.rows.size(), 2u);
    EXPECT_FALSE(model.rows[0].drawn);
    // The line's draw 4 counts as neither drawn nor paid and shows 読めません. Only draw 5 settles, at
    // 10,000 for 3等.
    EXPECT_TRUE(model.rows[0].unread);
    EXPECT_EQ(model.rows[0].prize, 0);
    EXPECT_EQ(model.cells(model.rows[0])[3], QStringLiteral("読めません"));
    EXPECT_EQ(model.rows[1].wins, (std::array<int, kTiers + 1>{0, 0, 0, 1, 0}));
    EXPECT_EQ(model.totals.prize, 10'000);
    EXPECT_EQ(model.totals.drawnLines, 1);
    EXPECT_EQ(model.status,
              QStringLiteral("当選番号ﾌｧｲﾙの次の行は当選番号として読めないため、その回の当選は"
                             "数えていません(当選番号の点検 Ctrl+E): 5行目: 第4回のボーナス数字 "
                             "12 が本数字と重なっています"));
    EXPECT_TRUE(amountsRefusal(model, 4).startsWith(QStringLiteral("第4回の当選番号が読めない")));
    EXPECT_TRUE(amountsRefusal(model, 5).isEmpty());
}
