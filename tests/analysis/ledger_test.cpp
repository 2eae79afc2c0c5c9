// 購入の記録 and 収支: the ledger file (written only by appending, odd lines named and kept), the
// settlement of recorded lines against the history, entered prize amounts, deleted purchases,
// the purchase dialog, and what the window copies.

#include "analysis/balance.h"
#include "analysis/drawsadded.h"
#include "analysis/ledger.h"
#include "analysis/purchase.h"
#include "fakeplatform.h"
#include "history/historystore.h"
#include "history/loader.h"
#include "model/form1.h"
#include "model/historyfile.h"
#include "model/programfiles.h"
#include "platform/savefile.h"
#include "platform/textfile.h"
#include "testutil.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace sorabako;

namespace {

NumberMask mask(std::initializer_list<int> numbers) {
    return test::numbersMask(numbers);
}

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
        test::setListRows(form, texts);
        std::optional<PurchaseModel> dialog = openPurchase(form);
        ASSERT_TRUE(dialog);
        dialog->firstDraw = first;
        dialog->draws = draws;
        dialog->price = price;
        purchaseOk(form, *dialog, QStringLiteral("2026/12/13 15:50"));
        ASSERT_FALSE(dialog->visible);
    }

    test::FakePlatform platform;
    Form1 form{platform};
    test::TempFolder dir;
};

} // namespace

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
    const QStringList lines = ledgerLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], kLedgerHeader);
    EXPECT_EQ(lines[1], QStringLiteral("購入,1,第4回,2回,A,01 02 03 04 31,200円,2026/12/13 15:50"));
    EXPECT_EQ(lines[2], QStringLiteral("購入,1,第4回,2回,B,01 02 03 20 21,200円,2026/12/13 15:50"));
    EXPECT_TRUE(dir.read(kLedgerFileName).endsWith("\r\n"));

    BalanceModel model = openBalance(dir.path());
    ASSERT_EQ(model.rows.size(), 2u);
    EXPECT_FALSE(model.rows[0].drawn);
    EXPECT_EQ(model.cells(model.rows[0])[3], QStringLiteral("未抽選"));
    EXPECT_EQ(model.rows[1].running, -800);

    history(4); // draw 4 arrives: 1,2,3,4,8 bonus 31
    model.reload();
    ASSERT_TRUE(model.rows[0].drawn);
    EXPECT_EQ(model.rows[0].wins, (std::array<int, kTiers + 1>{0, 0, 1, 0, 1}));
    EXPECT_EQ(model.rows[0].prize, 151'000);
    EXPECT_EQ(wonText(model.rows[0]), QStringLiteral("第4回 購入2口: 2等 1口 4等 1口 151,000円(目安)"));
    EXPECT_FALSE(model.rows[1].drawn);

    history(5); // draw 5: 1,2,3,4,9 bonus 31 — the same wins
    model.reload();
    EXPECT_TRUE(model.rows[1].drawn);
    EXPECT_EQ(model.rows[1].running, 2 * 151'000 - 800);
    EXPECT_EQ(model.totals.wins, (std::array<int, kTiers + 1>{0, 0, 2, 0, 2}));

    // The next purchase gets the next number and, by default, the price last recorded.
    buy({QStringLiteral(" 5, 6, 7, 8, 9")}, 6, 1, 300);
    std::optional<PurchaseModel> next = openPurchase(form);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->purchase, 3);
    EXPECT_EQ(next->price, 300);
    EXPECT_EQ(next->firstDraw, 6);
}

TEST_F(LedgerTest, AmountsEnteredReplaceTheReferenceAndADeletedPurchaseLeavesTheTable) {
    history(4);
    buy({QStringLiteral(" 1, 2, 3, 4,31")}, 4, 1);
    buy({QStringLiteral(" 1, 2, 3,20,21")}, 4, 1);
    BalanceModel model = openBalance(dir.path());
    ASSERT_EQ(model.rows.size(), 1u);
    EXPECT_TRUE(model.rows[0].reference);
    PrizeAmounts amounts{0, 0, 123'400, 9'800, 1'100};
    EXPECT_EQ(setPrizeAmounts(model, 4, amounts), QString());
    EXPECT_FALSE(model.rows[0].reference);
    EXPECT_EQ(model.rows[0].prize, 123'400 + 1'100);
    EXPECT_EQ(wonText(model.rows[0]), QStringLiteral("第4回 購入2口: 2等 1口 4等 1口 124,500円"));

    platform.answers = {MsgAnswer::Ok};
    EXPECT_TRUE(deletePrompt(model.ledger, 4).contains(QStringLiteral("第4回を含む購入の記録を削除しますか?")));
    EXPECT_EQ(purchasesCovering(model.ledger, 4), (std::vector<int>{1, 2}));
    EXPECT_EQ(deletePurchases(model, {1}), QString());
    ASSERT_EQ(model.rows.size(), 1u);
    EXPECT_EQ(model.rows[0].lines, 1);
    EXPECT_EQ(model.rows[0].prize, 1'100);
    // Nothing was changed, only appended.
    const QStringList lines = ledgerLines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[3], QStringLiteral("賞金,第4回,1等=0円,2等=123400円,3等=9800円,4等=1100円"));
    EXPECT_EQ(lines[4], QStringLiteral("取消,1"));

    const QStringList copy = balanceCopyText(model).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(copy.size(), 2);
    EXPECT_EQ(copy[0], QStringLiteral("回\t口数\t購入額\t1等\t2等\t3等\t4等\t当選金\t収支\t累計"));
    EXPECT_EQ(copy[1], QStringLiteral("第4回\t1\t200\t0\t0\t0\t1\t1100\t900\t900"));
}

TEST_F(LedgerTest, OddLinesAreNamedAndKeptAndAnUnreadableLedgerIsNeverWritten) {
    const QByteArray odd = "[ Sorabako \x82\xCC\x8D\x77\x93\xFC\x8B\x4C\x98\x5E ]\r\n"
                           "hello\r\n"
                           "\x8D\x77\x93\xFC,1,\x91\xE6" "4\x89\xF1,1\x89\xF1,A,01 02 03 04 31,200\x89\x7E,x\r\n";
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
    EXPECT_TRUE(dialog->note.contains(QStringLiteral("2行目")));
    purchaseOk(form, *dialog, QStringLiteral("t"));
    EXPECT_TRUE(dir.read(kLedgerFileName).startsWith(odd));
    EXPECT_EQ(openBalance(dir.path()).ledger.faults.size(), 1u);

    static const char kBinary[] = "\xFF\xFE\x00\x01 not text";
    const QByteArray binary(kBinary, sizeof kBinary - 1);
    dir.write(kLedgerFileName, binary);
    EXPECT_FALSE(openPurchase(form));
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(dir.read(kLedgerFileName), binary);
}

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
    auto theirs = [&] {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(encodeText(QStringLiteral("取消,%1\r\n").arg(++n)).value());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write(kLedgerFileName, encodeText(kLedgerHeader + QStringLiteral("\r\n")).value());
        n = 0;
        platform.busyCalls = 0;
        platform.shown.clear();
        std::optional<PurchaseModel> dialog = openPurchase(form);
        ASSERT_TRUE(dialog);
        for (int k = 0; k < c.beforeDialog; ++k)
            theirs();
        const SaveInterlude tries(SaveStep::Write, theirs, c.beforeTries);
        const SaveInterlude rename(SaveStep::Rename, theirs, c.atRename ? 1 : 0);
        purchaseOk(form, *dialog, QStringLiteral("t"));
        EXPECT_FALSE(dialog->visible);
        QStringList expected{kLedgerHeader};
        for (int k = 1; k <= c.beforeDialog + c.beforeTries; ++k)
            expected.append(QStringLiteral("取消,%1").arg(k));
        expected.append(QStringLiteral("購入,1,第4回,1回,A,05 06 07 08 09,200円,t"));
        if (c.atRename)
            expected.append(QStringLiteral("取消,%1").arg(n));
        EXPECT_EQ(ledgerLines(), expected);
        EXPECT_EQ(platform.busyDepth, 0);
        EXPECT_EQ(platform.busyCalls > 0, c.beforeDialog + c.beforeTries > 0);
        // Lines that came in the moment of the save are told of; nothing else is.
        if (c.atRename) {
            ASSERT_EQ(platform.shown.size(), 1u);
            EXPECT_TRUE(platform.messages().front().contains(QStringLiteral("取消,1")));
            EXPECT_TRUE(platform.messages().front().contains(QStringLiteral("収支")));
        } else {
            EXPECT_TRUE(platform.shown.empty()) << platform.messages().join(u'\n').toStdString();
        }
    }
}

