/*
 * Tests key entry, copy, paste, delete and mouse press on the list grid MSFlexGrid2 through
 * listKeyPress, listCopy, listPaste, listDelete and listMouseDown. The fake platform holds one
 * clipboard string, which copy writes and paste reads. select sets the current row, column 1 and
 * the far end of the selection, so a selection can run up or down. The paste tests start from rows
 * that each hold a distinct text and compare all ten rows, so any row a paste should not reach
 * shows up if it changed.
 */
#include "fakeplatform.h"
#include "list/listedit.h"
#include "model/form1.h"
#include "testutil.h"

#include <gtest/gtest.h>

using namespace sorabako;

namespace {

// A five-number combination in the list's padded form, used as a line a paste should keep.
const QString kCombo = QStringLiteral(" 1, 2, 3, 4, 5");

class ListEditTest : public ::testing::Test {
protected:
    ListEditTest() { form.listinit(); }
    QStringList rows() const { return test::listRows(form); }
    void setRows(const QStringList& texts) { test::setListRows(form, texts); }
    // Column 1 is the text column. rowSel may lie above or below row, as a drag up or down leaves
    // it.
    void select(int row, int rowSel) {
        form.MSFlexGrid2.setRow(row);
        form.MSFlexGrid2.setCol(1);
        form.MSFlexGrid2.setRowSel(rowSel);
    }

    test::FakePlatform platform;
    Form1 form{platform};
};

// Row r's text before a paste, so that a test sees which rows the paste reached; in the form a
// paste keeps (" 1,r" .. "10,r").
QString old(int r) {
    // Width 2 pads the row number: old(3) is " 3,r" and old(10) is "10,r".
    return QStringLiteral("%1,r").arg(r, 2);
}

QStringList oldRows() {
    QStringList out;
    for (int r = 1; r <= 10; ++r)
        out.append(old(r));
    return out;
}

// rows is taken by value and returned changed. Row numbers count from 1, so {1, x} replaces row A.
QStringList with(QStringList rows, std::initializer_list<std::pair<int, QString>> changes) {
    for (const auto& [row, text] : changes)
        rows[row - 1] = text;
    return rows;
}

// row is the single current row the paste starts at, and after holds all ten rows expected.
struct PasteCase {
    const char* name;
    int row;
    QStringList before;
    QString clipboard;
    QStringList after;
};

} // namespace

// Keys change only the current cell, even with rows 4..6 selected and FillStyle Repeat, and the
// fill style is Single afterwards. Printable characters, wide and no-break spaces included, are
// appended. Backspace removes the last character and does nothing on an empty cell. Other control
// keys add nothing, and a control character already in the cell stays.
TEST_F(ListEditTest, TypingAppendsEveryCharacterAndBackspaceRemovesTheLast) {
    struct Case {
        QString before;
        std::u16string keys;
        QString after;
    };
    const Case cases[] = {
        {QString(), u"12,", QStringLiteral("12,")},
        {QString(), u"\b", QString()},
        {QStringLiteral(" 3"), u"\b", QStringLiteral(" ")},
        {QStringLiteral("ab"), u"\b\bc\b", QString()},
        // Escape, Delete, Tab, Ctrl+U, a C1 control: keys that are no data change nothing.
        {QStringLiteral(" 3, 7,13,22,30"), u"\x1b\x7f\t\x15\x01\x1a\x85",
         QStringLiteral(" 3, 7,13,22,30")},
        {QStringLiteral("7"),
         u"\x1b,\x7f"
         u"8\x15",
         QStringLiteral("7,8")},
        {QStringLiteral("\x1b"), u"x\b", QStringLiteral("\x1b")}, // one already there stays
        {QStringLiteral("\x1b"), u"\b", QString()},
        {QString(), u"\u3000\u00a0\U0001F600\b", QStringLiteral("\u3000\u00a0")},
    };
    for (const Case& c : cases) {
        form.MSFlexGrid2.setFillStyle(FillStyle::Repeat);
        select(4, 6); // only the current cell changes, whatever the selection
        setRows({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), c.before,
                 QStringLiteral("E"), QStringLiteral("F")});
        // Keys go in one UTF-16 unit at a time, so the emoji arrives as two surrogate halves. The
        // last case shows that a single backspace removes both.
        for (char16_t key : c.keys)
            listKeyPress(form, QChar(key));
        EXPECT_EQ(rows(), (QStringList{"A", "B", "C", c.after, "E", "F", "", "", "", ""}));
        EXPECT_EQ(form.MSFlexGrid2.fillStyle(), FillStyle::Single);
    }
}

// Enter moves to the next row, as in a spreadsheet, and stays on J; no row changes.
TEST_F(ListEditTest, EnterMovesToTheNextRowAndChangesNoText) {
    const QStringList texts{QStringLiteral(" 3, 7,13,22,30"),
                            QStringLiteral("x"),
                            QString(),
                            QString(),
                            QString(),
                            QString(),
                            QString(),
                            QString(),
                            QStringLiteral("9"),
                            QStringLiteral("10")};
    // Enter is CR or LF. From any row and any selection it moves row and rowSel to the next row,
    // and on row 10 both stay at 10.
    const struct {
        int row, rowSel;
        char16_t key;
        int after;
    } cases[] = {{1, 1, u'\r', 2},  {1, 4, u'\r', 2},    {4, 1, u'\n', 5},
                 {9, 9, u'\r', 10}, {10, 10, u'\r', 10}, {10, 3, u'\n', 10}};
    for (const auto& c : cases) {
        setRows(texts);
        select(c.row, c.rowSel);
        listKeyPress(form, QChar(c.key));
        EXPECT_EQ(rows(), texts) << c.row;
        EXPECT_EQ(form.MSFlexGrid2.row(), c.after) << c.row;
        EXPECT_EQ(form.MSFlexGrid2.rowSel(), c.after) << c.row;
        EXPECT_EQ(form.MSFlexGrid2.col(), 1) << c.row;
    }
    // What follows goes into the new row.
    select(1, 1);
    // Backspace on the empty row B and then 5 write into B, which proves Enter left the current
    // cell there.
    for (char16_t key : std::u16string(u"\r\b5"))
        listKeyPress(form, QChar(key));
    EXPECT_EQ(rows().mid(0, 2), (QStringList{texts[0], QStringLiteral("5")}));
}

// Copy walks the selection from top to bottom, whichever way it was dragged, and ends every row
// with CR LF, empty rows included. Both the platform clipboard and form.cbdata get the same text.
TEST_F(ListEditTest, CopyPutsEachSelectedRowAndCrLfOnTheClipboard) {
    setRows({QStringLiteral("a"), QStringLiteral(" 3, 7,13,22,30"), QString(),
             QStringLiteral("13,22,25,28,30")});
    const struct {
        int row, rowSel;
        QString expected;
    } cases[] = {
        {2, 4, QStringLiteral(" 3, 7,13,22,30\r\n\r\n13,22,25,28,30\r\n")},
        {4, 2, QStringLiteral(" 3, 7,13,22,30\r\n\r\n13,22,25,28,30\r\n")},
        {1, 1, QStringLiteral("a\r\n")},
    };
    for (const auto& c : cases) {
        select(c.row, c.rowSel);
        listCopy(form);
        EXPECT_EQ(platform.clipboard, c.expected);
        EXPECT_EQ(form.cbdata, c.expected);
    }
}

TEST_F(ListEditTest, PasteFollowsTheLineRules) {
    const QStringList base = oldRows();
    const QString crlf = QStringLiteral("\r\n");
    const PasteCase cases[] = {
        {"word then a combination", 1, base, "word\r\n" + kCombo + crlf, with(base, {{1, kCombo}})},
        {"word and a line end", 1, base, QStringLiteral("word\r\n"), with(base, {{1, "word"}})},
        {"word without a line end", 1, base, QStringLiteral("word"), base},
        {"blank lines first", 1, base, "\r\n\r\n\r\n" + kCombo + "\r\n13,14\r\n",
         with(base, {{1, kCombo}, {2, "13,14"}})},
        {"blank lines between", 1, base, "11,12\r\n\r\n\r\n13,14\r\n\r\n15,16",
         with(base, {{1, "11,12"}, {2, "13,14"}, {3, "15,16"}})},
        {"five lines at H", 8, base, QStringLiteral("11,1\r\n12,2\r\n13,3\r\n14,4\r\n15,5\r\n"),
         with(base, {{8, "11,1"}, {9, "12,2"}, {10, "13,3"}})},
        {"leading comma", 1, base, QStringLiteral(",13,22,25,28,30"),
         with(base, {{1, "13,22,25,28,30"}})},
        {"no line end, one digit first", 2, base, QStringLiteral("3,7,13,22,30"),
         with(base, {{2, " 3,7,13,22,30"}})},
        {"label before the first number", 1, base, QStringLiteral("A\t 3, 7,13,22,30\r\n"),
         with(base, {{1, " 3, 7,13,22,30"}})},
        {"a line starting with a comma", 1, base, QStringLiteral("11,12\r\n,5,6\r\n"),
         with(base, {{1, "11,12"}, {2, " 5,6"}})},
        {"the first line's LF never reaches the row", 1, base, QStringLiteral("\r\n3,4\r\n"),
         with(base, {{1, " 3,4"}})},
        {"LF line ends, as other programs here copy", 1, base,
         QStringLiteral("3,7,13,22,30\n1,2,3,4,5\n"),
         with(base, {{1, " 3,7,13,22,30"}, {2, " 1,2,3,4,5"}})},
        {"LF line ends at H, blank lines between", 8, base,
         QStringLiteral("\n\n11,1\n\n12,2\n13,3\n14,4"),
         with(base, {{8, "11,1"}, {9, "12,2"}, {10, "13,3"}})},
        {"CR line ends", 2, base, QStringLiteral("11,1\r12,2\r"),
         with(base, {{2, "11,1"}, {3, "12,2"}})},
        {"mixed line ends", 1, base, QStringLiteral("word\n11,1\r\n12,2\r13,3"),
         with(base, {{1, "11,1"}, {2, "12,2"}, {3, "13,3"}})},
        {"comma-less line at C with B empty", 3, with(base, {{2, ""}}), "word\r\n" + kCombo + crlf,
         with(base, {{2, kCombo}, {3, "word"}})},
        {"lone CR inside", 1, base, QStringLiteral("13,22\r\r\r\n14,23"),
         with(base, {{1, "13,22"}, {2, "14,23"}})},
        {"lone CR alone", 1, base, QStringLiteral("\r"), base},
        {"empty clipboard", 1, base, QString(), base},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.name);
        setRows(c.before);
        select(c.row, c.row);
        platform.clipboard = c.clipboard;
        listPaste(form);
        EXPECT_EQ(rows(), c.after);
        // No row keeps a CR or LF, the current row does not move, and the header cell stays
        // intact.
        for (const QString& row : rows())
            EXPECT_FALSE(row.contains(u'\r') || row.contains(u'\n')) << row.toStdString();
        EXPECT_EQ(form.MSFlexGrid2.row(), c.row); // the current cell does not move
        EXPECT_EQ(form.MSFlexGrid2.text(0, 1), QStringLiteral("組合せデータ"));
    }
}

// Copy writes the empty row C as a bare CR LF, and paste skips that blank line. So nine lines fill
// rows 1..9 with rows 4..10 moved up by one, and J, which no line reaches, keeps "10,r".
TEST_F(ListEditTest, CopyAllThenPasteAtAClosesUpEmptyRows) {
    setRows(with(oldRows(), {{3, ""}}));
    select(1, 10);
    listCopy(form);
    select(1, 1);
    listPaste(form);
    EXPECT_EQ(rows(), (QStringList{old(1), old(2), old(4), old(5), old(6), old(7), old(8), old(9),
                                   old(10), old(10)}));
}

// Delete empties rows 3..7 whether the drag ran up or down, and shows nothing.
TEST_F(ListEditTest, DeleteEmptiesTheSelectionInEitherDragDirection) {
    for (const auto& [row, rowSel] : {std::pair{7, 3}, std::pair{3, 7}}) {
        setRows(oldRows());
        select(row, rowSel);
        listDelete(form);
        EXPECT_EQ(rows(),
                  (QStringList{old(1), old(2), "", "", "", "", "", old(8), old(9), old(10)}));
        EXPECT_TRUE(platform.shown.empty());
    }
}

// A press on the list moves the result grid only while it is visible. Hidden, its row stays 1.
// Shown, it selects list row 5 from column 1 to its last column.
TEST_F(ListEditTest, PressKeepsTheShownResultGridOnTheListRow) {
    GridModel& results = form.MSFlexGrid1;
    select(5, 5);
    results.setVisible(false);
    listMouseDown(form);
    EXPECT_EQ(results.row(), 1);

    results.setVisible(true);
    listMouseDown(form);
    EXPECT_EQ(results.row(), 5);
    EXPECT_EQ(results.rowSel(), 5);
    EXPECT_EQ(results.col(), 1);
    EXPECT_EQ(results.colSel(), results.cols() - 1);
}
