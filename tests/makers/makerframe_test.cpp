// What the five makers share around their cores: the error mode, a history too short to score
// against, and Cancel on the clear question.

#include "makerfixture.h"
#include "makers/amazing.h"
#include "makers/frame.h"
#include "makers/oneortwo.h"
#include "makers/recommended.h"
#include "makers/semiauto.h"
#include "makers/weak.h"

#include <QFile>

using namespace sorabako;

namespace {

struct Maker {
    const char* name;
    void (*command)(Form1&);
    std::vector<MsgAnswer> answers; // after the clear question
    QStringList inputs;
    bool loadsFirst = true;        // false: tests `msg` before anything is loaded
    bool scoresLatestDraws = true; // needs the three latest draws
    bool hidesStatusOnCancel = true;
};

const Maker kMakers[] = {
    {"weak 1", weakRandom1Command, {}, {}},
    {"weak 2", weakRandom2Command, {}, {QStringLiteral("0,7")}},
    {"recommended", recommendedRandomCommand, {MsgAnswer::Yes}, {}},
    {"amazing", amazingRandomCommand, {}, {}, false},
    {"one or two", oneOrTwoRandomCommand, {MsgAnswer::Yes}, {}, true, true, false},
    {"semi-automatic", semiAutoCommand, {}, {kSemiDefault}, true, false},
};

class MakerFrameTest : public test::MakerTest {};

} // namespace

TEST_F(MakerFrameTest, ErrorModeEndsAtOnceAndTheAmazingMakerLoadsNothing) {
    QFile::remove(dir.file(kHistoryFileName));
    for (const Maker& m : kMakers) {
        SCOPED_TRACE(m.name);
        platform.shown.clear();
        form.msg = 1;
        fillList();
        m.command(form);
        EXPECT_EQ(platform.messages(), m.loadsFirst
                                           ? QStringList{historyAbsentMessage(dir.path(), false)}
                                           : QStringList{});
        EXPECT_EQ(form.hasdata(), 1);
        EXPECT_TRUE(form.msg.isOne());
    }
}

// Without any history each maker says so every time it is chosen (no silent error mode after
// the first try) and leaves the list as it was.
TEST_F(MakerFrameTest, WithoutAHistoryEveryMakerSaysSoEachTimeAndKeepsTheList) {
    QFile::remove(dir.file(kHistoryFileName));
    const QString absent = historyAbsentMessage(dir.path(), false);
    for (const Maker& m : kMakers) {
        SCOPED_TRACE(m.name);
        platform.shown.clear();
        // The amazing maker asks to clear before it loads: an empty list asks nothing.
        if (m.loadsFirst)
            fillList();
        else
            test::setListRows(form, {});
        m.command(form);
        m.command(form);
        EXPECT_EQ(platform.messages(), (QStringList{absent, absent}));
        EXPECT_EQ(form.hasdata(), m.loadsFirst ? 1 : 0);
        EXPECT_FALSE(form.msg.isOne());
        EXPECT_FALSE(form.closeRequested);
    }
}

TEST_F(MakerFrameTest, WithoutThreeLatestRowsTheMakersEndWithAMessage) {
    useRecords({QStringLiteral(" 1, 2, 3, 4, 5, 6")}); // the header and one draw
    for (const Maker& m : kMakers) {
        SCOPED_TRACE(m.name);
        platform.shown.clear();
        fillList();
        // The amazing maker loads the history only after the clear question.
        if (!m.loadsFirst || !m.scoresLatestDraws)
            platform.answers.push_back(MsgAnswer::Ok);
        if (!m.scoresLatestDraws) {
            platform.answers.insert(platform.answers.end(), m.answers.begin(), m.answers.end());
            platform.inputs.insert(platform.inputs.end(), m.inputs.begin(), m.inputs.end());
        }
        m.command(form);
        if (!m.scoresLatestDraws) {
            EXPECT_EQ(form.MSFlexGrid2.text(10, 1).size(), 14); // it needs no latest draws
            continue;
        }
        EXPECT_EQ(platform.messages().last(), tooFewDrawsMessage());
        EXPECT_EQ(form.hasdata(), m.loadsFirst ? 1 : 0);
        EXPECT_FALSE(form.msg.isOne());
        if (!m.loadsFirst) {
            EXPECT_FALSE(form.Label2.visible);
        }
    }
}

TEST_F(MakerFrameTest, CancelOnTheClearQuestionKeepsTheList) {
    for (const Maker& m : kMakers) {
        SCOPED_TRACE(m.name);
        platform.shown.clear();
        fillList();
        form.Label2.visible = true;
        platform.answers = {MsgAnswer::Cancel};
        m.command(form);
        ASSERT_EQ(platform.shown.size(), 1u);
        EXPECT_EQ(platform.shown[0].prompt, kClearQuestion);
        EXPECT_EQ(platform.shown[0].buttons, MsgButtons::OkCancel);
        EXPECT_EQ(platform.shown[0].icon, MsgIcon::Question);
        EXPECT_EQ(list(), QStringList(10, QStringLiteral(" 1, 2, 3, 4, 5")));
        EXPECT_EQ(form.Label2.visible, !m.hidesStatusOnCancel);
    }
}
