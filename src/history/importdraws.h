#pragma once
// "当選番号の取り込み", the reading half: past draws out of the text of a result table, line by
// line, as they come from a CSV file, a web page copied to the clipboard or another history
// file. Nothing here knows the history file or the window; the preview (importpreview.h) says
// what the draws would add.
//
// A line is understood when it holds a draw number, five main numbers and the bonus:
//   第1401回= 3, 7,13,22,30,15                       the history's own lines
//   1401,2026/12/08,3,7,13,22,30,15,1,200000000     CSV, further columns ignored
//   第1401回<TAB>2026年12月8日<TAB>03 07 13 22 30<TAB>(15)   a copied web table
// Dates (2026/12/08, 26/12/08, 12/08(火), 2026年12月8日, 令和8年12月8日, R8.12.8, with a time),
// money (1,234,500円) and the words of results tables are skipped; full-width digits and blanks
// count as plain ones. A header row naming the columns (回, 本数字, ボーナス, 日付) decides which
// column is which for the lines after it.
//
// The text as a whole decides the rest. Where most draw numbers stand on lines without their
// numbers, a draw is a record over several lines, from its draw number to the next one:
//   第1391回 / 2026年12月8日(火) / 04 17 24 28 29 / (07) / 1等 該当なし / 2等 3口 1,234,500円
// Otherwise a line is a draw only when it shows what most draw lines show (第N回, a date). A
// line with a word that no results table holds (前へ, 次へ, a page title) is never a draw.

#include "history/drawentry.h"
#include "history/prizefile.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace sorabako {

struct ImportedDraw {
    int number = 0;            // the draw number, 1 or more
    std::array<int, 5> main{}; // five different numbers 1..31, ascending
    int bonus = 0;             // 1..31, not one of the five
    int line = 0;              // 1-based line of the text it came from
    bool byColumns = false;    // read by the columns a header row named

    DrawEntry entry() const;
    // The history's record form: " 3, 7,13,22,30,15".
    QString record() const;
    friend bool operator==(const ImportedDraw&, const ImportedDraw&) = default;
};

struct UnreadLine {
    int line = 0;   // 1-based
    QString text;   // the line as it stands
    QString reason; // why it is not a draw, in the user's words
};

// A draw's prize results as the text gave them within its record: lines such as
// 「1等 10口 9,866,800円」「1等 該当なし」「キャリーオーバー 0円」, or the columns a header row
// names (1等口数, 1等賞金, …).
struct ImportedPrize {
    PrizeRecord record;     // record.draw: the draw of the record the figures stand in
    int line = 0;           // the draw's line (ImportedDraw::line)
    std::vector<int> lines; // the 1-based lines the figures were read from
};

struct ImportedText {
    std::vector<ImportedDraw> draws;   // in the order of the text
    std::vector<UnreadLine> unread;    // lines that hold something but are not draws
    std::vector<ImportedPrize> prizes; // of the draws read with prize figures, in text order
    // Prize lines and cells left out, with why: in no draw's record, a figure given twice
    // differently, a cell that holds no figure.
    std::vector<UnreadLine> prizeFaults;
    int headerRows = 0; // header rows taken as column names
    int partLines = 0;  // lines read as part of a record over several lines
    QString layout;     // what the lines were taken as, in the user's words
};

// Reads every line; blank lines are passed over.
ImportedText importDraws(const QStringList& lines);

} // namespace sorabako
