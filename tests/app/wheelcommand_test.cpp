// `sorabako --wheel POOL --match M --if T [--seconds S]`: what the arguments ask for or why they
// are refused, one line in Japanese and English; the lines printed are proven.

#include "app/commandline.h"
#include "app/wheelcommand.h"
#include "testutil.h"
#include "wheels/check.h"

#include <gtest/gtest.h>

using namespace sorabako;

TEST(WheelCommandTest, ReadsTheRequest) {
    struct Case {
        QStringList arguments;
        NumberMask pool;
        int match, ifDrawn;
        double seconds;
    };
    const Case cases[] = {
        {{"--wheel", "1-12", "--match", "3", "--if", "4"}, test::numbersFromTo(1, 12), 3, 4, 10},
        {{"--if", "3", "--match", "3", "--wheel", "3 7 13 22 30 31"},
         test::numbersMask({3, 7, 13, 22, 30, 31}),
         3,
         3,
         10},
        {{"--wheel=1-20", "--match=4", "--if=5", "--seconds=2.5"},
         test::numbersFromTo(1, 20),
         4,
         5,
         2.5},
        {{"--wheel", "1-31", "--match", "2", "--if", "2", "--seconds", "3600"},
         test::numbersFromTo(1, 31),
         2,
         2,
         3600},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(asksForWheel(c.arguments)) << c.arguments.join(u' ').toStdString();
        const StartChoice choice = chooseStart(c.arguments, QString());
        ASSERT_EQ(choice.action, StartChoice::Action::Wheel)
            << c.arguments.join(u' ').toStdString() << ": " << choice.error.toStdString();
        EXPECT_EQ(choice.wheel.wheel.pool, c.pool);
        EXPECT_EQ(choice.wheel.wheel.match, c.match);
        EXPECT_EQ(choice.wheel.wheel.ifDrawn, c.ifDrawn);
        EXPECT_EQ(choice.wheel.seconds, c.seconds);
        // Seconds given: a carried case is searched on from its set.
        EXPECT_EQ(choice.wheel.searchOn, c.arguments.join(u' ').contains(u"--seconds"));
    }
    // After "--" it is a folder's name like any other.
    EXPECT_FALSE(asksForWheel({"--", "--wheel"}));
}

TEST(WheelCommandTest, RefusesABadArgumentWithOneLineSayingWhy) {
    struct Case {
        QStringList arguments;
        QString japanese; // in the refusal
    };
    const Case cases[] = {
        {{"--wheel", "1-12", "--match", "3"}, QStringLiteral("--if がありません")},
        {{"--wheel", "1-12", "--if", "3"}, QStringLiteral("--match がありません")},
        {{"--wheel"}, QStringLiteral("--wheel の値がありません")},
        {{"--wheel", "--match", "3", "--if", "3"}, QStringLiteral("--wheel の値がありません")},
        {{"--wheel", "1-12", "--match", "3", "--if"}, QStringLiteral("--if の値がありません")},
        {{"--wheel", "1-12", "--match", "3", "--if", "3", "--nope"},
         QStringLiteral("知らないｵﾌﾟｼｮﾝです")},
        {{"--wheel", "1-12", "--match", "3", "--if", "3", "folder"},
         QStringLiteral("一緒には使えない引数です")},
        {{"--wheel", "1-12", "--match", "3", "--if", "3", "--match", "3"},
         QStringLiteral("--match が2回あります")},
        {{"--wheel", "1-12", "--match", "6", "--if", "3"}, QStringLiteral("--match は 2 から 5")},
        {{"--wheel", "1-12", "--match", "1", "--if", "3"}, QStringLiteral("--match は 2 から 5")},
        {{"--wheel", "1-12", "--match", "3", "--if", "x"}, QStringLiteral("--if は 2 から 5")},
        {{"--wheel", "1-12", "--match", "3", "--if", "３"}, QStringLiteral("--if は 2 から 5")},
        {{"--wheel", "1-12", "--match", "3", "--if", "3", "--seconds", "0"},
         QStringLiteral("--seconds は 0 より大きく 3600 以下")},
        {{"--wheel", "1-12", "--match", "3", "--if", "3", "--seconds", "-1"},
         QStringLiteral("--seconds は")},
        {{"--wheel", "1-12", "--match", "3", "--if", "3", "--seconds", "3601"},
         QStringLiteral("--seconds は")},
        {{"--wheel", "1-12", "--match", "3", "--if", "3", "--seconds", "nan"},
         QStringLiteral("--seconds は")},
        {{"--wheel", "1-12", "--match", "3", "--if", "3", "--seconds", "inf"},
         QStringLiteral("--seconds は")},
        {{"--wheel", "1-12", "--match", "3", "--if", "3", "--seconds", "ten"},
         QStringLiteral("--seconds は")},
    };
    for (const Case& c : cases) {
        const StartChoice choice = chooseStart(c.arguments, QString());
        const std::string shown = c.arguments.join(u' ').toStdString();
        ASSERT_EQ(choice.action, StartChoice::Action::Refuse) << shown;
        EXPECT_TRUE(choice.error.startsWith(QStringLiteral("sorabako: "))) << shown;
        EXPECT_TRUE(choice.error.contains(c.japanese))
            << shown << ": " << choice.error.toStdString();
        EXPECT_FALSE(choice.error.contains(u'\n')) << shown;
    }

    // A pool or a case that cannot be wheeled is refused with the wheels' own reason.
    const struct {
        QStringList arguments;
        QString reason;
    } reasons[] = {
        {{"--wheel", "1-12 40", "--match", "3", "--if", "3"},
         parsePool(QStringLiteral("1-12 40")).error},
        {{"--wheel", "1-5", "--match", "3", "--if", "3"},
         wheelCaseError({test::numbersFromTo(1, 5), 3, 3})},
        {{"--wheel", "1-12", "--match", "4", "--if", "3"},
         wheelCaseError({test::numbersFromTo(1, 12), 4, 3})},
        // A part the reason quotes keeps its control characters escaped: still one line.
        {{"--wheel", "1-12 4\n0", "--match", "3", "--if", "3"},
         shownArgument(parsePool(QStringLiteral("1-12 4\n0")).error)},
    };
    for (const auto& c : reasons) {
        ASSERT_FALSE(c.reason.isEmpty());
        const StartChoice choice = chooseStart(c.arguments, QString());
        ASSERT_EQ(choice.action, StartChoice::Action::Refuse);
        EXPECT_TRUE(choice.error.startsWith(QStringLiteral("sorabako: ") + c.reason))
            << choice.error.toStdString();
        EXPECT_FALSE(choice.error.contains(u'\n')) << choice.error.toStdString();
    }
}

// What a refusal says of a pool: a number given twice, 「①」 or 「²」 for a number, bytes that
// are no UTF-8 (named as the pool, not as a folder); what was typed quoted once, cut when long.
// The command line arrives as bytes; on Windows they are in the system's code page (every
// sequence is text there, and 「①」 may have no bytes in it), so the text's refusals go through
// the decoded arguments and only Linux is given bytes that are not UTF-8.
TEST(WheelCommandTest, NamesWhatIsWrongWithThePoolOnce) {
    const auto refused = [](const StartChoice& choice) {
        EXPECT_EQ(choice.action, StartChoice::Action::Refuse);
        EXPECT_FALSE(choice.error.contains(u'\n'));
        return choice.error;
    };
    const auto refusal = [&](const QStringList& arguments) {
        return refused(chooseStart(arguments, QString()));
    };
    const QStringList rest = {QStringLiteral("--match"), QStringLiteral("3"),
                              QStringLiteral("--if"), QStringLiteral("3")};
    const QString wheel = QStringLiteral("--wheel");
    EXPECT_EQ(refusal(QStringList{wheel, QStringLiteral("1 2 3 4 5 6 6")} + rest),
              QStringLiteral("sorabako: 6 が2回あります / bad pool"));
    EXPECT_EQ(refusal(QStringList{wheel, QStringLiteral("1 1 2 3 4 5")} + rest),
              QStringLiteral("sorabako: 1 が2回あります / bad pool"));
    EXPECT_TRUE(refusal(QStringList{wheel, QStringLiteral("①②③ 4 5 6")} + rest)
                    .startsWith(QStringLiteral("sorabako: 「①」は丸数字です")));
    EXPECT_TRUE(refusal(QStringList{wheel, QStringLiteral("1-5 6²")} + rest)
                    .startsWith(QStringLiteral("sorabako: 「²」は上付きの数字です")));
    // Quoted once: the reason names the part, the pool is not repeated after it.
    const QString bad = refusal(QStringList{wheel, QStringLiteral("1-12 40")} + rest);
    EXPECT_EQ(bad.count(QStringLiteral("40")), 1) << bad.toStdString();
    EXPECT_EQ(bad.count(QStringLiteral("1-12")), 0) << bad.toStdString();
    // A long argument is cut, and quoted once.
    const QString cut = refusal(QStringList{wheel, QStringLiteral("1-12")} + rest +
                                QStringList{QStringLiteral("--seconds"), QString(500, u'9')});
    EXPECT_LT(cut.size(), 200) << cut.toStdString();
    EXPECT_TRUE(cut.endsWith(u'…')) << cut.toStdString();
    EXPECT_LT(refusal(QStringList{wheel, QStringLiteral("1 ") + QString(300, u'7')} + rest).size(),
              120);
#ifndef Q_OS_WIN
    const auto refusalOfBytes = [&](const QByteArrayList& arguments) {
        return refused(chooseStartFromBytes(arguments, QString()));
    };
    const QByteArrayList restBytes = {"--match", "3", "--if", "3"};
    // The same text as UTF-8 bytes: the same refusal.
    EXPECT_TRUE(
        refusalOfBytes(QByteArrayList{"--wheel", "\xE2\x91\xA0\xE2\x91\xA1\xE2\x91\xA2 4 5 6"} +
                       restBytes)
            .startsWith(QStringLiteral("sorabako: 「①」は丸数字です")));
    // Not UTF-8: the pool, with its bytes shown, whether as a value or after "=".
    EXPECT_EQ(refusalOfBytes(QByteArrayList{"--wheel", "1-5 \xE9"} + restBytes),
              QStringLiteral("sorabako: プールが UTF-8 ではありません / the pool is not UTF-8: "
                             "1-5 \\xe9"));
    EXPECT_TRUE(refusalOfBytes(QByteArrayList{"--wheel=1-5 \xFF"} + restBytes)
                    .startsWith(QStringLiteral("sorabako: プールが UTF-8 ではありません")));
    EXPECT_TRUE(refusalOfBytes({"--wheel", "1-12", "--match", "3\xE9", "--if", "3"})
                    .startsWith(QStringLiteral("sorabako: 引数が UTF-8 ではありません")));
    EXPECT_LT(
        refusalOfBytes({"--wheel", "1-5 " + QByteArray(300, '\xE9'), "--match", "3", "--if", "3"})
            .size(),
        200);
#endif
}

// With --seconds a carried case is searched on from its set: never a larger set, always proven.
TEST(WheelCommandTest, SearchesOnFromTheCarriedSetWhenGivenSeconds) {
    const WheelCase twenty{test::numbersFromTo(1, 20), 3, 3};
    const WheelAnswer carried = answerWheel({twenty, 10, false});
    const WheelAnswer onward = answerWheel({twenty, 0.2, true});
    ASSERT_TRUE(onward.error.isEmpty()) << onward.error.toStdString();
    EXPECT_LE(onward.lines.size(), carried.lines.size());
    std::vector<NumberMask> lines;
    for (const QString& line : onward.lines)
        lines.push_back(test::numbersInText(line));
    EXPECT_TRUE(verifyWheel(twenty, lines).holds);
}

TEST(WheelCommandTest, PrintsAProvenSetInTheCopysForm) {
    const WheelRequest request{{test::numbersFromTo(1, 9), 3, 4}, 10};
    const WheelAnswer answer = answerWheel(request);
    ASSERT_TRUE(answer.error.isEmpty()) << answer.error.toStdString();
    ASSERT_FALSE(answer.lines.isEmpty());
    std::vector<NumberMask> lines;
    for (const QString& line : answer.lines) {
        EXPECT_EQ(line, wheelLineText(test::numbersInText(line)));
        lines.push_back(test::numbersInText(line));
    }
    EXPECT_TRUE(verifyWheel(request.wheel, lines).holds);
}
