/*
 * Tests `leastPopularCommand` on a fixture history of real draws. With a prize file, every one of
 * the ten rows must be among `leastPopularLines` at `kLeastPopularShare`, and any two rows may
 * share at most two numbers, over five seeds. Without prize results, one message explains why and
 * the list stays as it was.
 */
#include "history/popularity.h"
#include "history/prizefile.h"
#include "makerfixture.h"
#include "makers/blocks.h"
#include "makers/leastpopular.h"

#include <QFile>

#include <algorithm>

using namespace sorabako;

namespace {

class LeastPopularTest : public test::MakerTest {
protected:
    // An ASSERT in a void helper returns only from the helper, so the calling test goes on after a
    // failed open.
    void useRealHistory(bool withPrizes) {
        QFile history(QStringLiteral(SORABAKO_FIXTURES "/real-history-1400.txt"));
        ASSERT_TRUE(history.open(QIODevice::ReadOnly));
        dir.write(kHistoryFileName, history.readAll());
        if (withPrizes)
            dir.write(
                QStringLiteral("tousenkin.txt"),
                test::prizeFileFromCsv(QStringLiteral(SORABAKO_FIXTURES "/real-prizes-1353.csv")));
    }
};

} // namespace

TEST_F(LeastPopularTest, TenLinesFromTheLeastPopularFifthSharingAtMostTwo) {
    useRealHistory(true);
    readtdata(form);
    const Popularity popularity =
        popularityFor(form.tdata, readPrizeFile(prizeFilePath(form.startdir)));
    ASSERT_EQ(popularity.state, Popularity::State::Ready);
    // Sorted so that `std::binary_search` can look up each row's mask.
    std::vector<unsigned> least = leastPopularLines(popularity, kLeastPopularShare);
    std::sort(least.begin(), least.end());
    // The first seed starts from an empty list, and each later seed finds the previous list, so
    // the clear question has to be answered.
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        platform.generator.seed(seed);
        if (seed > 1)
            platform.answers.push_back(MsgAnswer::Ok); // the clear question
        leastPopularCommand(form);
        const QStringList rows = list();
        for (int i = 0; i < 10; ++i) {
            // Commas become spaces and `simplified` joins the runs of spaces, leaving plain
            // numbers for the mask.
            const NumberMask mask =
                test::numbersInText(QString(rows[i]).replace(u',', u' ').simplified());
            EXPECT_TRUE(std::binary_search(least.begin(), least.end(), mask))
                << rows[i].toStdString();
            for (int j = 0; j < i; ++j)
                EXPECT_LE(samecount(rows[j], rows[i]), 2);
        }
        expectFinishedList();
        // Stops at the first failing seed instead of repeating its failures.
        if (HasFailure())
            return;
    }
}

TEST_F(LeastPopularTest, WithoutEnoughPrizeResultsItSaysWhyAndLeavesTheList) {
    useRealHistory(false);
    fillList();
    const QStringList before = list();
    leastPopularCommand(form);
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(
        platform.shown[0].prompt,
        QStringLiteral("人気は推定できません。当せん金の記録がある回が 0回しかありません"
                       "(300回以上必要です)。当選番号の取り込みで当せん金も取り込んで下さい。"));
    EXPECT_EQ(list(), before);
}
