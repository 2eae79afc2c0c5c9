#pragma once
// The text conventions every part of the program shares: two-character fields, field
// occurrence as a substring test, and the classic ways of reading and writing numbers.

#include <QString>
#include <QStringView>

namespace sorabako {

// Field k (1-based) of a combination text or draw record: the two characters from position
// 3k-2; shorter, or empty, when the text does not reach that far.
inline QStringView field(QStringView text, int k) {
    const qsizetype at = 3 * k - 3;
    if (at >= text.size())
        return {};
    return text.mid(at, 2);
}

// Whether `f` stands in `text` as a substring. An empty field occurs in every non-empty text.
inline bool fieldOccurs(QStringView f, QStringView text) {
    if (text.isEmpty())
        return false;
    return f.isEmpty() || text.contains(f);
}

// The value of a field read as a leading number: blanks skipped, digits up to the first
// character that cannot continue a number, 0 when there are none (" 3" -> 3, "3," -> 3).
int fieldValue(QStringView f);

// Reads text as a number the classic way: blanks, tabs and line feeds are ignored wherever they
// stand; a decimal number (sign, digits, point, exponent) is read up to the first character that
// cannot continue it; a text that does not start with a number gives 0. ("3,5" -> 3, "1 2" -> 12)
// A number too large for a double gives an infinity, one too small a zero, each with its sign.
double readNumber(QStringView text);

// A number from 1 to 31 as a two-character field: " 3", "13".
inline QString numberField(int n) {
    return n < 10 ? QStringLiteral(" ") + QString::number(n) : QString::number(n);
}

// A number as text: a leading blank when it is 0 or more, a minus sign otherwise (" 43", "-1").
QString numberText(long long n);

// Round half to even, as the classic integer conversions do.
double roundHalfEven(double x);

} // namespace sorabako
