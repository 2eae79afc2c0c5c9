#pragma once
// 当選番号の取り込み, the scanning of one line of a result table: its parts as tokens (dates,
// draw numbers 第N回 / N回, numbers, "(15)", words and junk), full-width digits and blanks
// counting as plain ones. What the tokens make (a draw, a header row) is importdraws.cpp's.

#include <QString>
#include <QStringView>

#include <vector>

namespace sorabako::importtokens {

// One part of a line.
struct Token {
    enum class Kind { Date, DrawNo, Number, Word, Junk };
    Kind kind = Kind::Word;
    int value = 0;       // DrawNo, Number
    bool paren = false;  // a Number written "(15)"
    QStringView text;    // Junk
};

// Full-width ASCII (digits, letters, "，", "（", "／") and the ideographic blank as plain ones,
// so that the scanner needs to know only ASCII.
QString folded(const QString& line);

inline bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Appends the tokens of `text`, in order, to `out`. Blanks, commas of every kind, "=", ":", ";",
// "|", quotes and "。" only separate them.
void scan(QStringView text, std::vector<Token>& out);

} // namespace sorabako::importtokens
