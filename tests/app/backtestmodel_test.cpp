#include "app/backtestmodel.h"
#include "fakeplatform.h"
#include "historygen.h"
#include "model/form1.h"
#include "model/historyfile.h"
#include "testutil.h"

#include <gtest/gtest.h>

namespace sorabako {
namespace {

TEST(BacktestModel, CopyAndCsvHoldBothTablesUnderTheirHeadersAndTheSaveRefusesOurFiles) {
    test::TempFolder folder;
    ASSERT_TRUE(bench::writeSampleHistory(folder.file(kHistoryFileName), 30).isEmpty());
    test::FakePlatform platform;
    platform.randoms = {0.5f};
    Form1 form(platform);
    form.startdir = folder.path();
    test::setListRows(form, {QStringLiteral(" 1, 2, 3, 4, 5"), QStringLiteral("1,2"), QString()});
    BacktestModel model = openBacktest(form);
    EXPECT_EQ(model.seed, 500'000'000u);
    EXPECT_EQ(model.lastDraw, 30);
    ASSERT_EQ(model.list.lines.size(), 1u);
    EXPECT_EQ(model.setup().firstDraw, 1);
    model.range = 2; // the last 100: all 30 here
    EXPECT_EQ(model.setup().firstDraw, 1);
    EXPECT_EQ(model.walkCaption(), QStringLiteral("第1回～第30回 (30回)・種 500000000"));
    EXPECT_TRUE(model.notes().contains(leftOutText()));
    EXPECT_TRUE(model.notes().filter(QStringLiteral("組合せデータの B 行は")).size() == 1);

    WalkForwardProgress progress;
    model.walk = walkForward(model.table, model.setup(), progress);
    const QStringList copied = backtestCopyText(model).split(u'\n');
    ASSERT_EQ(copied.size(), 1 + 4 + 1 + 1 + 7 + 1);
    EXPECT_EQ(copied[0], QStringLiteral("方法\t回数\t口数\t1等\t2等\t3等\t4等\t期待1等\t期待2等\t期"
                                        "待3等\t期待4等\t当選金\t購入額\tp値\t補正後p値"));
    EXPECT_TRUE(copied[1].startsWith(QStringLiteral("強ランダム１\t27\t270\t")));
    EXPECT_TRUE(copied[4].startsWith(QStringLiteral("画面のリスト(固定)\t30\t30\t")));
    EXPECT_EQ(copied[5], QString());
    EXPECT_EQ(copied[6], QStringLiteral("検定\t観測\t期待\t統計量\t自由度\tp値\t補正後p値"));
    EXPECT_EQ(copied[7],
              QStringLiteral("出現回数(本数字)\t当選番号が足りません(31回以上必要)\t\t\t\t\t"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(copied[i].count(u'\t'), 14) << i;
    for (int i = 6; i < 14; ++i)
        EXPECT_EQ(copied[i].count(u'\t'), 6) << i;

    const QStringList csv = backtestCsvLines(model);
    EXPECT_EQ(csv[0], QStringLiteral("方法,回数,口数,1等,2等,3等,4等,期待1等,期待2等,期待3等,"
                                     "期待4等,当選金,購入額,p値,補正後p値"));
    for (const QString& line : csv)
        EXPECT_EQ(line.count(u'\t'), 0);

    // The history itself is no place for it: refused, then a name of the player's own.
    const QByteArray history = folder.read(kHistoryFileName);
    platform.files = {folder.file(kHistoryFileName), folder.file(QStringLiteral("kensho.csv"))};
    saveBacktestCsv(platform, model, QString());
    EXPECT_EQ(folder.read(kHistoryFileName), history);
    EXPECT_EQ(platform.messages().size(), 1);
    EXPECT_TRUE(folder.exists(QStringLiteral("kensho.csv")));
}

} // namespace
} // namespace sorabako
