#pragma once
// 当選番号の取り込み, a result table with a header row: the row that names the columns (回,
// 本数字, ボーナス, 日付) and the draws read by those columns in the lines after it. Turning
// what a row holds into a draw, and the text as a whole, is importdraws.cpp's.

#include "history/importprizes.h"
#include "history/importtokens.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace sorabako::importcolumns {

enum class Column { None, Draw, Main, Bonus, Date, Other };

enum class Split { Tab, Comma, Blank };

// How a line's cells are marked off: tabs, commas, or blanks.
Split splitOf(const QString& line);

struct Header {
    Split split = Split::Comma;
    std::vector<Column> columns;
    int draw = -1;
    int bonus = -1;
    std::vector<int> mainCells; // the main numbers' columns and the unnamed ones after them
    // The prize results' columns (1等口数, 1等賞金, …, 販売実績額, キャリーオーバー).
    std::vector<std::pair<int, importprizes::FieldColumn>> prizeCells;
};

// A row naming the draw column and the numbers' columns.
std::optional<Header> headerOf(const QString& line);

// What a line holds in the header's columns: the draw number and the numbers, or why not.
struct ColumnRow {
    std::optional<int> number;
    std::vector<int> main;
    std::optional<int> bonus;
    QString reason;
    bool otherGame = false;  // more main numbers or bonus numbers than a draw of ours holds
    PrizeRecord prize;       // the figures of the prize columns (of a row that is a draw)
    QStringList prizeFaults; // prize cells that hold no figure, named with their column
};
ColumnRow readByColumns(const Header& h, const QString& line,
                        std::vector<importtokens::Token>& tokens, std::vector<QStringView>& cells);

// "見出し行の列: 回=1列目、本数字=3～7列目、ボーナス数字=8列目".
QString columnsText(const Header& h);

} // namespace sorabako::importcolumns
