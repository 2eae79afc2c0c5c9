// `sorabako --popularity [--folder FOLDER] LINE...`: what the arguments ask for or why they are
// refused; the figures from the real history and its real prize results.

#include "app/commandline.h"
#include "app/popularitycommand.h"
#include "testutil.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace sorabako;

// Each argument list either asks for popularity figures of the given lines, printed as sorted
// two-digit numbers, or is refused with a reason.
TEST(PopularityCommandTest, ReadsTheLinesOrSaysWhyNot) {
    test::TempFolder folder;
    struct Case {
        QStringList arguments;
        // An empty list of lines marks a case that must be refused.
        QStringList lines; // as printed; empty: refused
        QString reason;    // a part of the refusal
    };
    const Case cases[] = {
        {{"--popularity", "06 12 18 24 30"}, {"06 12 18 24 30"}, {}},
        {{"--popularity", "30,24,18,12,6", "1 2 3 4 5"}, {"06 12 18 24 30", "01 02 03 04 05"}, {}},
        {{"--popularity", "--folder", folder.path(), "3 9 14 22 29"}, {"03 09 14 22 29"}, {}},
        {{"--popularity"}, {}, "組合せがありません"},
        {{"--popularity", "1 2 3 4"}, {}, "数字が4個です"},
        {{"--popularity", "1 2 3 4 32"}, {}, "32 は1～31の数字ではありません"},
        {{"--popularity", "1 2 3 4 4"}, {}, "4 が2回あります"},
        {{"--popularity", "① 2 3 4 5"}, {}, "① は1～31の数字ではありません"},
        {{"--popularity", "--folder"}, {}, "--folder の値がありません"},
        {{"--popularity", "--folder", folder.file("none"), "1 2 3 4 5"}, {}, "ﾌｫﾙﾀﾞｰがありません"},
        {{"--popularity", "--seconds", "1"}, {}, "知らないｵﾌﾟｼｮﾝです"},
    };
    for (const Case& c : cases) {
        // The fixture's folder is passed as the per-user folder, so a request without --folder
        // must end up with it too.
        const StartChoice choice = chooseStart(c.arguments, folder.path());
        const std::string what = c.arguments.join(u' ').toStdString();
        if (c.lines.isEmpty()) {
            ASSERT_EQ(choice.action, StartChoice::Action::Refuse) << what;
            EXPECT_TRUE(choice.error.startsWith(QStringLiteral("sorabako: "))) << what;
            EXPECT_TRUE(choice.error.contains(c.reason)) << choice.error.toStdString();
            EXPECT_FALSE(choice.error.contains(u'\n'));
            // A refusal carries no lines to compare, so the case ends here.
            continue;
        }
        ASSERT_EQ(choice.action, StartChoice::Action::Popularity) << what;
        // Whether given by --folder or taken from the per-user folder, the folder is the same
        // temporary one.
        EXPECT_EQ(choice.popularity.folder, folder.path());
        QStringList shown;
        // lineText gives each line as the test expects it, sorted and zero-padded, for example
        // 30,24,18,12,6 as "06 12 18 24 30".
        for (const Line5& line : choice.popularity.lines)
            shown.append(lineText(line));
        EXPECT_EQ(shown, c.lines) << what;
    }
}

TEST(PopularityCommandTest, TheRealResultsGiveTheCheckAndTheFigures) {
    test::TempFolder folder;
    // SORABAKO_FIXTURES names the folder of test data files; this history is copied in as
    // atarimgrp.txt.
    QFile history(QStringLiteral(SORABAKO_FIXTURES "/real-history-1400.txt"));
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    folder.write(QStringLiteral("atarimgrp.txt"), history.readAll());

    // No prize results yet: the reason, not figures.
    PopularityRequest request{folder.path(), {Line5{6, 12, 18, 24, 30}, Line5{3, 9, 14, 22, 29}}};
    PopularityAnswer answer = answerPopularity(request);
    // Without the prize file no draw has prize records, so the answer is a reason and no lines.
    EXPECT_TRUE(answer.lines.isEmpty());
    EXPECT_TRUE(answer.error.contains(QStringLiteral("当せん金の記録がある回が 0回しかありません")))
        << answer.error.toStdString();

    // The prize results are turned from CSV into the program's prize file, after which the same
    // request gives figures.
    folder.write(QStringLiteral("tousenkin.txt"),
                 test::prizeFileFromCsv(QStringLiteral(SORABAKO_FIXTURES "/real-prizes-1353.csv")));
    answer = answerPopularity(request);
    ASSERT_TRUE(answer.error.isEmpty()) << answer.error.toStdString();
    // The answer holds one checking line and then one line for each requested combination, in
    // request order.
    ASSERT_EQ(answer.lines.size(), 3);
    // Fitted to draws 1..947, checked on the newest 406 of the 1,353 with results.
    EXPECT_EQ(answer.lines[0],
              QStringLiteral("# 順位相関 0.36 (第948回～第1353回、当てはめに使っていない 406回)"));
    const QStringList crowded = answer.lines[1].split(u'\t');
    const QStringList plain = answer.lines[2].split(u'\t');
    ASSERT_EQ(crowded.size(), 3);
    ASSERT_EQ(plain.size(), 3);
    EXPECT_EQ(crowded[0], QStringLiteral("06 12 18 24 30"));
    // Draw 621 had these numbers and 1,129 winning lines, some 47 times an average line's.
    EXPECT_GT(crowded[1].toDouble(), 20.0);
    EXPECT_LT(plain[1].toDouble(), 3.0);
    // The last field of the first line must be less than a fifth of the second line's.
    EXPECT_LT(crowded[2].toLongLong() * 5, plain[2].toLongLong());
}
