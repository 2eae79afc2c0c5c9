/*
 * Tests the memo commands on `form.Text1` against the fake platform's clipboard. `memoPaste` puts
 * the clipboard text and a CRLF on top whatever the selection, and keeps the pasted text in
 * `cbdata`. `memoCopy` copies only the selected text and leaves `Text1` as it was. `memoDelete`
 * removes the first occurrence of the selected text anywhere in the memo and keeps it in `cbdata`.
 * Each test gets a fresh form, and `select` sets the selection fields directly.
 */
#include "fakeplatform.h"
#include "list/memo.h"
#include "model/form1.h"

#include <gtest/gtest.h>

using namespace sorabako;

namespace {

class MemoTest : public ::testing::Test {
protected:
    // Writes the selection fields without checking them against the text, so a case can set a
    // length that runs past the end.
    void select(int start, int length) {
        form.Text1.selStart = start;
        form.Text1.selLength = length;
    }

    test::FakePlatform platform;
    // Members initialise in declaration order, so `platform` must stay declared above `form`,
    // which is built from it.
    Form1 form{platform};
};

} // namespace

TEST_F(MemoTest, PastesGoToTheTopAboveTheInitialText) {
    EXPECT_EQ(form.Text1.text, QStringLiteral("簡易メモ\r\n"));
    // This selection has no effect on where the paste goes, which is always the top.
    select(3, 1);
    platform.clipboard = QStringLiteral("first");
    memoPaste(form);
    EXPECT_EQ(form.Text1.text, QStringLiteral("first\r\n簡易メモ\r\n"));
    platform.clipboard = QStringLiteral("second");
    memoPaste(form);
    EXPECT_EQ(form.Text1.text, QStringLiteral("second\r\nfirst\r\n簡易メモ\r\n"));
    // `cbdata` keeps the last pasted text without the CRLF that paste adds after it.
    EXPECT_EQ(form.cbdata, QStringLiteral("second"));
    platform.clipboard.clear();
    memoPaste(form);
    // An empty clipboard still adds a CRLF, so an empty line goes on top.
    EXPECT_EQ(form.Text1.text, QStringLiteral("\r\nsecond\r\nfirst\r\n簡易メモ\r\n"));
}

TEST_F(MemoTest, CopyThenPastePutsTheSelectionOnTop) {
    form.Text1.text = QStringLiteral("abc 13,22\r\n");
    select(4, 5);
    memoCopy(form);
    EXPECT_EQ(platform.clipboard, QStringLiteral("13,22"));
    EXPECT_EQ(form.Text1.text, QStringLiteral("abc 13,22\r\n"));
    memoPaste(form);
    EXPECT_EQ(form.Text1.text, QStringLiteral("13,22\r\nabc 13,22\r\n"));
}

TEST_F(MemoTest, DeleteRemovesTheFirstOccurrenceOfTheSelectedText) {
    form.Text1.text = QStringLiteral("12 x 12 y\r\n");
    select(5, 2); // the second "12"
    memoDelete(form);
    // The "12" at index 0 goes even though the one at 5 was selected, and the space after it
    // stays.
    EXPECT_EQ(form.Text1.text, QStringLiteral(" x 12 y\r\n"));
    EXPECT_EQ(form.cbdata, QStringLiteral("12"));
    EXPECT_EQ(platform.clipboard, QString());
}

// The first occurrence may overlap the selection, or the selection run past the text's end.
TEST_F(MemoTest, DeleteFindsAnEarlierOccurrenceEvenWhereItOverlapsTheSelection) {
    struct Case {
        QString text;
        int start, length;
        QString left, taken;
    };
    // For "ababa" with start 2 and length 3, the selected "aba" first occurs at 0, so "ba" is
    // left. For "12 34" with start 3 and length 9, the selection is cut at the text's end to "34".
    const Case cases[] = {
        {QStringLiteral("aaaa"), 1, 2, QStringLiteral("aa"), QStringLiteral("aa")},
        {QStringLiteral("abab"), 2, 2, QStringLiteral("ab"), QStringLiteral("ab")},
        {QStringLiteral("ababa"), 2, 3, QStringLiteral("ba"), QStringLiteral("aba")},
        {QStringLiteral("12 34"), 3, 9, QStringLiteral("12 "), QStringLiteral("34")},
        {QStringLiteral("34 34"), 3, 9, QStringLiteral(" 34"), QStringLiteral("34")},
    };
    for (const Case& c : cases) {
        form.Text1.text = c.text;
        select(c.start, c.length);
        memoDelete(form);
        EXPECT_EQ(form.Text1.text, c.left) << c.text.toStdString();
        EXPECT_EQ(form.cbdata, c.taken) << c.text.toStdString();
    }
}

TEST_F(MemoTest, AnEmptySelectionCopiesNothingAndDeletesNothing) {
    select(2, 0);
    platform.clipboard = QStringLiteral("old");
    memoCopy(form);
    // With a zero-length selection, copy empties the clipboard rather than leaving "old" there.
    EXPECT_EQ(platform.clipboard, QString());
    memoDelete(form);
    EXPECT_EQ(form.Text1.text, QStringLiteral("簡易メモ\r\n"));
    EXPECT_EQ(form.Text1.selStart, 2);
}

TEST_F(MemoTest, PastedLineEndsBecomeCrLfSoTheListTakesTheMemosLines) {
    // LF, lone CR and CRLF each become CRLF, and paste's own CRLF after the final one leaves an
    // empty line above the old text.
    platform.clipboard = QStringLiteral("3,7,13,22,30\n1,2,3,4,5\r6,7,8,9,10\r\n");
    memoPaste(form);
    EXPECT_EQ(form.Text1.text,
              QStringLiteral("3,7,13,22,30\r\n1,2,3,4,5\r\n6,7,8,9,10\r\n\r\n簡易メモ\r\n"));
    EXPECT_EQ(form.cbdata, QStringLiteral("3,7,13,22,30\r\n1,2,3,4,5\r\n6,7,8,9,10\r\n"));
}
