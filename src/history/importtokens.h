#pragma once
// 当選番号の取り込み, the scanning of one line of a result table: its parts as tokens (dates,
// draw numbers, numbers, a marked bonus, money, prize tiers, words and junk), full-width digits
// and blanks counting as plain ones. What the tokens make is importcolumns.cpp's (a header row
// and its columns) and importdraws.cpp's (a draw, a record over several lines). The words a
// line's tokens are judged by are importwords.h's.

#include "history/importwords.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace sorabako::importtokens {

// One part of a line.
struct Token {
    // Date: 2026/12/08, 26/12/08, 12/08, 2026年12月8日, 令和8年12月8日, R8.12.8, a time 20:00.
    // DrawNo: 第1401回, 第1,401回, 1401回, No.1401. Number: 15, or a marked bonus: (15), [15],
    // 【15】, <15>, B15, +15, ボーナス15. Skip: money (1,234,500円, 2億円, ¥1,000), passed over.
    // Prize: a tier or a count of winners (1等, 3口). Word: letters. Junk: digits and letters
    // that are none of these ("D7").
    enum class Kind { Date, DrawNo, Number, Skip, Prize, Word, Junk };
    Kind kind = Kind::Word;
    int value = 0;      // DrawNo, Number
    bool paren = false; // a Number marked as the bonus
    QStringView text;   // Word, Junk, Prize
};

// Full-width ASCII (digits, letters, "，", "（", "／") and the ideographic blank as plain ones,
// so that the scanner needs to know only ASCII.
QString folded(const QString& line);

inline bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Appends the tokens of `text`, in order, to `out`. Blanks, commas of every kind, "=", ":", ";",
// "|", "・", quotes, "。", a heading's marks (■ ◆ ● ★ ▼ …) and brackets that hold more than a
// number only separate them; so do "-" and "/" between numbers that make no date
// ("04-17-24-28-29").
void scan(QStringView text, std::vector<Token>& out);

} // namespace sorabako::importtokens
