// The amounts every yen is worked out with: entered in 賞金の入力 first, else brought in with the
// draws (tousenkin.txt), else the reference; in 収支, 成績の検証, and the expected returns of
// 当選確率 and 組合せ保証 (the average of the recent real amounts).

#include "backtest/walkforward.h"
#include "fakeplatform.h"
#include "history/loader.h"
#include "history/prizeamounts.h"
#include "history/prizefile.h"
#include "model/form1.h"
#include "model/historyfile.h"
#include "platform/textfile.h"
#include "purchases/balance.h"
#include "purchases/ledger.h"
#include "purchases/odds.h"
#include "testutil.h"

#include <gtest/gtest.h>

using namespace sorabako;

namespace {

// The amounts and winners arrays are indexed by tier, 1 to kTiers. A missing amount is nullopt,
// and winners default to all unknown.
PrizeRecord prizes(int draw, std::array<std::optional<qint64>, kTiers + 1> amounts,
                   std::array<std::optional<qint64>, kTiers + 1> winners = {}) {
    PrizeRecord r;
    r.draw = draw;
    r.amounts = amounts;
    r.winners = winners;
    return r;
}

QByteArray prizeFileBytes(const std::vector<PrizeRecord>& records) {
    // The header, then one line per record, each ended with CRLF, encoded with encodeText.
    QString text = kPrizeFileHeader + QStringLiteral("\r\n");
    for (const PrizeRecord& r : records)
        text += prizeLineText(r) + QStringLiteral("\r\n");
    return encodeText(text).value();
}

} // namespace

TEST(PrizeAmounts, EnteredFirstThenImportedThenTheReferenceTierByTier) {
    // Index 0 is unused. Tiers 1–4 get 1, 2, 3 and 4, so any entered amount is easy to tell apart.
    const TierAmounts entered{0, 1, 2, 3, 4};
    // There is no 1等 amount and nobody won it, so 1等 falls back to the reference 10,000,000 while
    // tiers 2–4 come from the file.
    const PrizeRecord imported = prizes(9, {std::nullopt, std::nullopt, 145'400, 12'300, 900},
                                        {std::nullopt, 0, 48, 1306, 37418});
    const struct {
        const char* name;
        const TierAmounts* entered;
        const PrizeRecord* imported;
        TierAmounts amounts;
        std::array<AmountSource, kTiers + 1> source;
    } cases[] = {
        {"nothing known",
         nullptr,
         nullptr,
         kReferencePrizes,
         {AmountSource::Reference, AmountSource::Reference, AmountSource::Reference,
          AmountSource::Reference, AmountSource::Reference}},
        {"imported, 1等 not won",
         nullptr,
         &imported,
         {0, 10'000'000, 145'400, 12'300, 900},
         {AmountSource::Reference, AmountSource::Reference, AmountSource::Imported,
          AmountSource::Imported, AmountSource::Imported}},
        {"entered beats imported",
         &entered,
         &imported,
         entered,
         {AmountSource::Reference, AmountSource::Entered, AmountSource::Entered,
          AmountSource::Entered, AmountSource::Entered}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Null pointers stand for "nothing entered" and "nothing imported". The third case shows
        // entered amounts winning every tier, 1等 included, even though the import has none there.
        const DrawAmounts a = drawAmounts(c.entered, c.imported);
        for (int t = 1; t <= kTiers; ++t) {
            EXPECT_EQ(a.amounts[static_cast<size_t>(t)], c.amounts[static_cast<size_t>(t)]) << t;
            EXPECT_EQ(a.source[static_cast<size_t>(t)], c.source[static_cast<size_t>(t)]) << t;
        }
    }
}

TEST(PrizeAmounts, TheRecentAverageIsOverTheNewestDrawsThatHaveTheAmount) {
    PrizeFile file;
    file.ok = true;
    // Draws 1..30: 1等 won on every third draw; 4等 amounts 1,000 + draw.
    for (int d = 1; d <= 30; ++d) {
        // Every draw has a 4等 amount, but only multiples of 3 have a 1等 amount, so each tier's
        // newest five reach back a different distance.
        PrizeRecord r =
            prizes(d, {std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1000 + d});
        if (d % 3 == 0) {
            r.winners[1] = 1;
            r.amounts[1] = 1'000'000 * d;
        }
        file.draws[d] = r;
    }
    // Five draws, looking no further than draw 28, so draws 29 and 30 are ignored.
    const RecentAmounts r = recentAmounts(file, 5, 28);
    // Brute force: the five newest up to 28 that have each amount.
    EXPECT_EQ(r.amounts[4], (1024 + 1025 + 1026 + 1027 + 1028) / 5);
    EXPECT_EQ(r.draws[4], 5);
    // For 1等 the newest five draws with an amount are 27, 24, 21, 18 and 15, averaging 21,000,000.
    // Draws 24 to 28 average 1,026 for 4等.
    EXPECT_EQ(r.amounts[1], 1'000'000 * (27 + 24 + 21 + 18 + 15) / 5);
    EXPECT_EQ(r.draws[1], 5);
    // Tiers 2 and 3 have no amounts at all, so they fall back to the reference with a count of 0,
    // and the text names them as 目安.
    EXPECT_EQ(r.amounts[2], kReferencePrizes[2]);
    EXPECT_EQ(r.draws[2], 0);
    EXPECT_EQ(r.lastDraw, 28);
    EXPECT_EQ(
        recentAmountsText(r),
        QStringLiteral("第28回までの直近 5 回の当せん金の平均 (2等は目安の金額、3等は目安の金額)"));
    // With no file nothing is averaged, and the text is the bare reference label.
    EXPECT_FALSE(recentAmounts(PrizeFile{}, 5).any());
    EXPECT_EQ(recentAmountsText(recentAmounts(PrizeFile{}, 5)), QStringLiteral("目安の金額"));
}

namespace {

class PrizeAmountsFiles : public ::testing::Test {
protected:
    // Points the form at the temp folder, so the files written there, such as the prize file, are
    // what listOdds reads.
    PrizeAmountsFiles() { form.startdir = dir.path(); }
    // Draw k is 1,2,3,4,k+4 with bonus 31.
    void history(int n) {
        QStringList records;
        for (int k = 1; k <= n; ++k)
            records.append(QStringLiteral(" 1, 2, 3, 4,%1,31").arg(k + 4, 2));
        dir.write(kHistoryFileName, test::historyBytes(records));
    }
    // Adds one ledger line per purchase, all on row A with a fixed recording time. Ledger lines
    // and amount lines share `lines`, and writeLedger writes them together.
    void buy(int draw, const QString& numbers, int purchase) {
        PurchaseLine l;
        l.purchase = purchase;
        l.firstDraw = draw;
        l.row = QStringLiteral("A");
        l.numbers = test::numbersInText(numbers);
        l.recorded = QStringLiteral("2026/12/13 15:50");
        lines.append(purchaseLineText(l));
    }
    void writeLedger() {
        // The header, then every line, each ended with CRLF.
        dir.write(kLedgerFileName,
                  encodeText(QStringList{kLedgerHeader}.join(QString()) + QStringLiteral("\r\n") +
                             lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))
                      .value());
    }
    test::FakePlatform platform;
    Form1 form{platform};
    test::TempFolder dir;
    QStringList lines;
};

} // namespace

TEST_F(PrizeAmountsFiles, TheBalanceUsesImportedAmountsAndMarksOnlyTheReference) {
    // Draws 1–4 run from 1,2,3,4,5 to 1,2,3,4,8 with bonus 31. So "1 2 3 20 21" wins 4等 in each
    // draw, and "1 2 3 4 20" wins 3等 in draw 4.
    history(4);
    // Draw 2: 4等 (three numbers), imported. Draw 3: 4等, nothing imported. Draw 4: 3等 and
    // 4等, imported amounts but the 3等 amount missing there; entered for draw 4 too? No: entered
    // for draw 1 only, which also has imported amounts.
    buy(1, QStringLiteral("1 2 3 20 21"), 1);
    buy(2, QStringLiteral("1 2 3 20 21"), 2);
    buy(3, QStringLiteral("1 2 3 20 21"), 3);
    buy(4, QStringLiteral("1 2 3 4 20"), 4);
    buy(4, QStringLiteral("1 2 3 20 21"), 5);
    // An entered 4等 amount for draw 1 only.
    lines.append(amountsLineText(1, {0, 0, 0, 0, 1'500}));
    writeLedger();
    dir.write(kPrizeFileName,
              prizeFileBytes({prizes(1, {std::nullopt, 1, 1, 1, 900}),
                              prizes(2, {std::nullopt, 1, 1, 1, 900}),
                              prizes(4, {std::nullopt, 1, 1, std::nullopt, 1'100})}));
    BalanceModel model = openBalance(dir.path());
    ASSERT_EQ(model.rows.size(), 4u);
    // Draw 1 takes the entered 1,500 over the imported 900, and draw 2 the imported 900. Draw 3
    // gets the reference 1,000, as nothing was imported for it. Draw 4's two purchases together
    // give 10,000 (the reference, since 3等 is missing) plus the imported 1,100.
    const qint64 want[] = {1'500, 900, 1'000, 10'000 + 1'100};
    const bool reference[] = {false, false, true, true};
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(model.rows[k].prize, want[k]);
        EXPECT_EQ(model.rows[k].reference, reference[k]);
        // The eighth cell ends with "(目安)" exactly on the rows that use a reference amount.
        EXPECT_EQ(model.cells(model.rows[k])[7].endsWith(QStringLiteral("(目安)")), reference[k]);
    }
    EXPECT_TRUE(model.amountsNote().contains(QStringLiteral("(目安)は目安の金額です")));
    EXPECT_TRUE(model.amountsNote().contains(QStringLiteral("取り込んだ当せん金 (tousenkin.txt)")));
    EXPECT_TRUE(model.status.isEmpty()) << model.status.toStdString();

    // Prizes brought in later are there as soon as the window reads again.
    dir.write(kPrizeFileName, prizeFileBytes({prizes(2, {std::nullopt, 1, 1, 1, 900}),
                                              prizes(3, {std::nullopt, 1, 1, 1, 1'200}),
                                              prizes(4, {std::nullopt, 1, 1, 9'700, 1'100})}));
    // Draw 3 now imports 1,200 and draw 4 its 3等 amount of 9,700, so no reference amount is left
    // and the note drops its 目安 line.
    model.reload();
    EXPECT_EQ(model.rows[2].prize, 1'200);
    EXPECT_EQ(model.rows[3].prize, 9'700 + 1'100);
    EXPECT_FALSE(model.rows[3].reference);
    EXPECT_FALSE(model.amountsNote().contains(QStringLiteral("(目安)")));

    // A damaged line is named, as the ledger's are.
    dir.write(kPrizeFileName, prizeFileBytes({}) + "3,x,,,,,,,,,\r\n");
    model.reload();
    EXPECT_EQ(model.status,
              QStringLiteral("tousenkin.txt に当せん金の記録として読めない行があります"
                             "(そのままにしてあります)。 2行目: 1等口数が数ではありません「x」"));
}

TEST_F(PrizeAmountsFiles, TheOddsExpectedReturnUsesTheRecentRealAmounts) {
    test::setListRows(form, {QStringLiteral(" 1, 2, 3, 4, 5")});
    // With no prize file yet, the report prices with the reference amounts.
    const ListOdds reference = listOdds(form);
    EXPECT_TRUE(reference.report.contains(QStringLiteral("(目安の金額 1等 1,000万円")));
    dir.write(kPrizeFileName,
              prizeFileBytes({prizes(7, {std::nullopt, 20'000'000, 200'000, 20'000, 2'000}),
                              prizes(8, {std::nullopt, 10'000'000, 100'000, 10'000, 1'000})}));
    // Two imported draws give averages of 15,000,000, 150,000, 15,000 and 1,500 yen.
    const ListOdds real = listOdds(form);
    EXPECT_TRUE(real.report.contains(
        QStringLiteral("(第8回までの直近 2 回の当せん金の平均 1等 15,000,000円・2等 150,000円・3等 "
                       "15,000円・4等 1,500円で)")))
        << real.report.toStdString();
    // Exactly: one line's chance of each tier times the average amount.
    Odds odds = computeOdds({{QChar(u'A'), test::numbersMask({1, 2, 3, 4, 5})}});
    PrizeFile file = readPrizeFile(prizeFilePath(dir.path()));
    // priceOdds reprices an already computed Odds with the recent averages, using the one-line
    // counts worked out in the odds tests.
    priceOdds(odds, recentAmounts(file, kRecentAmountDraws));
    const double want =
        (26.0 * 15'000'000 + 130.0 * 150'000 + 3'250.0 * 15'000 + 84'500.0 * 1'500) / 4'417'686.0;
    EXPECT_NEAR(odds.expectedReturn, want, 1e-6);
}

TEST(PrizeAmountsWalk, TheWalkPaysImportedAmountsWhereNoneWereEntered) {
    // A header line, then draws 1–6 as 1,2,3,4,d+4 with bonus 31.
    QStringList lines{QStringLiteral("[ header ]")};
    for (int d = 1; d <= 6; ++d)
        lines.append(QStringLiteral("第%1回= 1, 2, 3, 4,%2,31").arg(d).arg(d + 4, 2));
    const DrawTable table = historyTable(lines.join(u'\n'));
    WalkForwardSetup setup;
    setup.lastDraw = 6;
    setup.list = {test::numbersMask({1, 2, 3, 20, 21})}; // 4等 in every draw
    // Draw 5 has both an entered 1,200 and an imported 999, and the entered amount wins.
    setup.amounts[5] = {0, 0, 0, 0, 1'200};
    setup.imported[5] = prizes(5, {std::nullopt, 1, 1, 1, 999});
    setup.imported[6] = prizes(6, {std::nullopt, 1, 1, 1, 800});
    setup.threads = 1;
    WalkForwardProgress progress;
    const WalkForwardReport report = walkForward(table, setup, progress);
    // The list's own result is the last method in the report.
    const MethodResult& list = report.methods.back();
    ASSERT_EQ(list.name, kListMethod);
    ASSERT_EQ(list.draws, 6);
    // Draws 1–4 have nothing entered or imported, so each pays the reference 1,000. Draw 5 pays
    // the entered 1,200 and draw 6 the imported 800. Those four reference draws are what set
    // referencePrizes.
    EXPECT_EQ(list.prize, 4 * 1'000 + 1'200 + 800);
    EXPECT_TRUE(list.referencePrizes);
}
