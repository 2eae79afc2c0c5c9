#pragma once
// 当選番号の取り込み, the prize results: the figures a results page or table gives with a draw
// (口数 and 賞金 per tier, 販売実績額, キャリーオーバー). A page writes them as lines of their own
// within a draw's record ("1等 10口 9,866,800円", "1等 該当なし", "キャリーオーバー 0円"); a table
// as columns a header row names (1等口数, 1等賞金, …). Which record a line belongs to is
// importdraws.cpp's; what they would add to tousenkin.txt is importpreview.cpp's.

#include "history/prizefile.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace sorabako::importprizes {

// The figures of one line of a page (full-width characters already folded); `any` when the line
// names a tier, the sales or the carry-over with a figure.
struct LineFigures {
    PrizeRecord figures; // draw not set
    bool any = false;
};
LineFigures lineFigures(QStringView line);

// What a header row's cell names, among the prize columns.
enum class Field { None, Winners, Amount, Sales, CarryOver };
struct FieldColumn {
    Field field = Field::None;
    int tier = 0; // Winners and Amount: 1..4
};
// "1等口数", "1等賞金" (also 当せん金, 金額, 当選金額), "販売実績額", "キャリーオーバー"; the
// cell's name as the header holds it (NFKC and without blanks).
FieldColumn fieldOf(const QString& name);

// One cell of such a column: empty (or a dash) is not known, 該当なし is 0口, else a figure with
// commas and 口 or 円 after it. False when the cell is none of these.
bool cellFigure(QStringView cell, Field field, std::optional<qint64>& out);

// Sets `field` of `record` to `value`; false when it held another value (which it keeps).
bool setFigure(PrizeRecord& record, Field field, int tier, qint64 value);

// Merges `from` into `into`; the fields both know differently are named ("1等賞金") in `clash`.
void mergeFigures(PrizeRecord& into, const PrizeRecord& from, QStringList& clash);

// A tier no line won has no amount, whatever the text wrote there ("0円").
void dropAmountsOfNoWinners(PrizeRecord& record);

// "1等口数", "2等賞金", "販売実績額", "キャリーオーバー".
QString fieldName(Field field, int tier);

} // namespace sorabako::importprizes
