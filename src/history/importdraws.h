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
// Dates (2026/12/08, 2026-12-08, 2026年12月8日, 2026.12.8) and words are skipped; full-width
// digits and blanks count as plain ones. A header row naming the columns (回, 本数字, ボーナス,
// 日付) decides which column is which for the lines after it.

#include "history/drawentry.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace sorabako {

struct ImportedDraw {
    int number = 0;             // the draw number, 1 or more
    std::array<int, 5> main{};  // five different numbers 1..31, ascending
    int bonus = 0;              // 1..31, not one of the five
    int line = 0;               // 1-based line of the text it came from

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

struct ImportedText {
    std::vector<ImportedDraw> draws; // in the order of the text
    std::vector<UnreadLine> unread;  // lines that hold something but are not draws
    int headerRows = 0;              // header rows taken as column names
};

// Reads every line; blank lines are passed over.
ImportedText importDraws(const QStringList& lines);

} // namespace sorabako
