/*
 * Tests the semi-auto maker, whose command shows an input box for fixed numbers. The answer either
 * yields ten different rows holding every fixed field, is an input error, or is ignored. Each
 * command test scripts one answer in platform.inputs and reads the list afterwards.
 * readFixedNumbers parses an answer into fixed fields, semione draws one row from them, and semimk
 * either makes the rows or shows the no-combination message, returning whether rows were made.
 */
#include "makerfixture.h"
#include "makers/frame.h"
#include "makers/semiauto.h"

using namespace sorabako;

namespace {

class SemiAutoTest : public test::MakerTest {};

} // namespace

TEST_F(SemiAutoTest, AsksForFixedNumbersWithItsSixLinePrompt) {
    platform.inputs = {kSemiDefault};
    semiAutoCommand(form);
    ASSERT_EQ(platform.shown.size(), 1u);
    const test::Shown& box = platform.shown[0];
    EXPECT_EQ(box.kind, test::Shown::Kind::Input);
    EXPECT_EQ(box.title, QStringLiteral("固定数字入力"));
    // The default answer shows the format: each number takes two characters, with a leading space
    // for a single digit.
    EXPECT_EQ(box.defaultText, QStringLiteral(" 7,17"));
    EXPECT_EQ(
        box.prompt.split(QChar(13)),
        (QStringList{QStringLiteral("例のように、固定数字を入力して下さい。"),
                     QStringLiteral("ただし、9以下の入力は、"),
                     QStringLiteral("　　　半角ｽﾍﾟｰｽ＋9以下の数字"),
                     QStringLiteral("となりますので、注意して下さい。"),
                     QStringLiteral("　<例1>  13, 1,22"), QStringLiteral("　<例2>  27, 7, 3")}));
    EXPECT_EQ(platform.seeds, 0); // the generator seeded at start-up goes on
}

TEST_F(SemiAutoTest, AnswersFixNumbersOrAreInputErrorsOrAreIgnored) {
    enum class Outcome { Rows, InputError, Ignored };
    struct Case {
        const char* answer;
        Outcome outcome;
        QStringList fixed; // fields every row holds, as often as listed
    };
    const Case cases[] = {
        {" 7,17", Outcome::Rows, {" 7", "17"}},
        {"13, 1,22", Outcome::Rows, {" 1", "13", "22"}},
        {"13", Outcome::Rows, {"13"}},
        {"13,", Outcome::Rows, {"13"}},
        {"13, 1,22,30", Outcome::Rows, {" 1", "13", "22", "30"}},  // 11 characters
        {"13, 1,22,30,", Outcome::Rows, {" 1", "13", "22", "30"}}, // 12
        {"13 22", Outcome::Rows, {"13"}},                          // no comma: one number
        {"13,13", Outcome::Rows, {"13", "13"}},                    // kept twice in every row
        {"5,13", Outcome::InputError, {}}, // its second field has one character
        {"13,2", Outcome::InputError, {}},
        {"13,32", Outcome::InputError, {}},
        {" 0,13", Outcome::InputError, {}},
        {",", Outcome::InputError, {}},
        {"13,1,,", Outcome::InputError, {}},       // would read a 0 from an empty field
        {"13,22,30,1,,", Outcome::InputError, {}}, // would ask for five fixed numbers
        {"13, 1,22,30, 5", Outcome::Ignored, {}},  // five numbers: 14 characters
        {"13, 1,22,30,31", Outcome::Ignored, {}},
        {"13, 1,22,30, ", Outcome::Ignored, {}}, // 13 characters
        {"", Outcome::Ignored, {}},              // Cancel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // shown is cleared so that back() below refers to this case's boxes only.
        platform.shown.clear();
        // A previous case that made rows leaves data in the list, so an Ok is queued for the box
        // shown before the input.
        if (form.hasdata())
            platform.answers.push_back(MsgAnswer::Ok);
        platform.inputs = {QString::fromUtf8(c.answer)};
        // Setting a tip lets the input-error branch prove that the tip is cleared.
        form.Label2.toolTip = QStringLiteral("old tip");
        semiAutoCommand(form);
        const QStringList rows = list();
        switch (c.outcome) {
        case Outcome::Rows: {
            for (const QString& row : rows) {
                const QStringList fields = row.split(u',');
                for (const QString& f : c.fixed)
                    EXPECT_GE(fields.count(f), c.fixed.count(f)) << row.toStdString();
            }
            QStringList distinct = rows;
            distinct.removeDuplicates();
            // The ten rows must all differ from one another.
            EXPECT_EQ(distinct.size(), 10);
            expectFinishedList();
            EXPECT_TRUE(form.msg.isNumber(0));
            break;
        }
        case Outcome::InputError:
            EXPECT_EQ(platform.messages().last(), QStringLiteral("入力ミスです。"));
            EXPECT_EQ(platform.shown.back().buttons, MsgButtons::Ok);
            EXPECT_EQ(form.hasdata(), 0);
            EXPECT_TRUE(form.msg.isNumber(0));
            EXPECT_EQ(form.Label2.caption, QStringLiteral("Try again !"));
            EXPECT_TRUE(form.Label2.toolTip.isEmpty());
            EXPECT_TRUE(form.Label2.visible);
            EXPECT_EQ(form.Label2.fontSize, 11);
            break;
        case Outcome::Ignored:
            // An ignored answer leaves the input box as the last box shown, with the list empty
            // and msg still holding the prompt.
            EXPECT_EQ(platform.shown.back().kind, test::Shown::Kind::Input);
            EXPECT_EQ(form.hasdata(), 0);
            EXPECT_EQ(form.msg.text(), semiPrompt());
            EXPECT_FALSE(form.Label2.visible);
            break;
        }
        if (HasFailure())
            return;
    }
}

TEST_F(SemiAutoTest, RowsHoldEachFixedFieldWhole) {
    // " 3" must stand as a field of its own, not inside 13 or 23.
    for (int run = 0; run < 20; ++run) {
        // " 3,30" parses into two fixed fields; rows are split before comparing, so 13 or 23
        // cannot stand in for " 3".
        const std::optional<FixedNumbers> fixed = readFixedNumbers(QStringLiteral(" 3,30"));
        ASSERT_TRUE(fixed);
        EXPECT_EQ(fixed->count, 2);
        const QStringList fields = semione(platform, *fixed).split(u',');
        EXPECT_TRUE(fields.contains(QStringLiteral(" 3")));
        EXPECT_TRUE(fields.contains(QStringLiteral("30")));
    }
}

TEST_F(SemiAutoTest, CoreEndsOnEveryCountOfFixedNumbersItReads) {
    // The command ignores answers of 13 or more characters; the core still reads them.
    struct Case {
        const char* answer;
        bool rows; // ten different rows, or the no-combination message
    };
    const Case cases[] = {
        {"13,22,30, 1", true}, // one number left to draw: 27 choices
        {"13,13,13,13", true},      {"13,22,30, 1, 5", false}, // five: only one combination
        {"13,22,30, 1, 5,", false}, {"13,13,13,13,13", false}, {"13,22,30, 1, 5,17", false}, // six
    };
    // The ten old rows are restored before each case, so a failing case can be shown to leave them
    // untouched.
    const QStringList old(10, QStringLiteral(" 1, 2, 3, 4, 5"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const QString answer = QString::fromUtf8(c.answer);
        const std::optional<FixedNumbers> fixed = readFixedNumbers(answer);
        ASSERT_TRUE(fixed);
        platform.shown.clear();
        test::setListRows(form, old);
        // msg starts as the prompt, so the failure branch can check that it is not switched to
        // one.
        form.msg = semiPrompt();
        EXPECT_EQ(semimk(form, answer), c.rows);
        const QStringList rows = list();
        if (c.rows) {
            EXPECT_TRUE(platform.shown.empty());
            QStringList distinct = rows;
            distinct.removeDuplicates();
            EXPECT_EQ(distinct.size(), 10);
            for (const QString& row : rows)
                for (int f = 1; f <= fixed->count; ++f)
                    EXPECT_TRUE(row.split(u',').contains(fixed->text.mid(3 * f - 3, 2)))
                        << row.toStdString();
        } else {
            // With five or six fixed fields, semimk returns false, shows only the no-combination
            // message with kAdviceFewerFixed under an error icon, and keeps the old rows.
            EXPECT_EQ(platform.messages(), QStringList{noCombinationMessage(kAdviceFewerFixed)});
            EXPECT_EQ(platform.shown.back().icon, MsgIcon::Error);
            EXPECT_EQ(rows, old);
            EXPECT_FALSE(form.msg.isOne()); // not an input error
            EXPECT_FALSE(form.Label2.visible);
        }
    }
}
