/*
 * Reads numbers out of the history's text and writes them back: fixed fields by their digits, free
 * text as a decimal with an optional exponent, read without regard to the locale.
 */
#include "history/fields.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace sorabako {

// Leading blanks are skipped and digits read up to the first other character: " 7" gives 7, "12x"
// gives 12, and a field with no digit gives 0.
int fieldValue(QStringView f) {
    qsizetype i = 0;
    while (i < f.size() && f[i] == u' ')
        ++i;
    int value = 0;
    bool any = false;
    for (; i < f.size() && f[i] >= u'0' && f[i] <= u'9'; ++i) {
        value = value * 10 + (f[i].unicode() - u'0');
        any = true;
    }
    return any ? value : 0;
}

double readNumber(QStringView text) {
    std::string s;
    // Blanks, tabs and newlines are dropped anywhere, and the first non-ASCII character ends the
    // text, so "1 2.5e3" reads as 12500.
    for (QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        if (c.unicode() > 127)
            break;
        s.push_back(static_cast<char>(c.unicode()));
    }
    // The longest prefix of the form [sign] digits [. digits] [(e|E) [sign] digits].
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const size_t mantissaStart = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i;
    }
    const size_t mantissaEnd = i;
    if (mantissaEnd == mantissaStart || (mantissaEnd == mantissaStart + 1 && s[mantissaStart] == '.'))
        return 0.0;
    // An exponent counts only with a digit after it: "3e" and "3e+" read as 3.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
                ++j;
            i = j;
        }
    }
    // from_chars ignores the locale, unlike strtod; it takes no leading '+'.
    size_t from = s[0] == '+' ? 1 : 0;
    double value = 0.0;
    const auto [end, error] = std::from_chars(s.data() + from, s.data() + i, value);
    if (error == std::errc::result_out_of_range)
        return s[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    return value;
}

QString numberText(long long n) {
    // A non-negative number gets a leading blank where a minus would stand: 5 gives " 5", -5 gives
    // "-5".
    return n >= 0 ? QStringLiteral(" ") + QString::number(n) : QString::number(n);
}

double roundHalfEven(double x) {
    // 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(x);  // the default rounding mode rounds halves to even
}

} // namespace sorabako
