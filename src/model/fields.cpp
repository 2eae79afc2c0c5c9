#include "model/fields.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace sorabako {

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
    if (mantissaEnd == mantissaStart ||
        (mantissaEnd == mantissaStart + 1 && s[mantissaStart] == '.'))
        return 0.0;
    long long exponent = 0; // capped far beyond a double's range, so a long one cannot overflow
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        const bool negative = j < s.size() && s[j] == '-';
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            for (; j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])); ++j)
                exponent = std::min(exponent * 10 + (s[j] - '0'), 1'000'000'000LL);
            if (negative)
                exponent = -exponent;
            i = j;
        }
    }
    // from_chars ignores the locale, unlike strtod; it takes no leading '+'.
    size_t from = s[0] == '+' ? 1 : 0;
    double value = 0.0;
    const auto [end, error] = std::from_chars(s.data() + from, s.data() + i, value);
    if (error != std::errc::result_out_of_range)
        return value;
    // Out of range either way: too large when the number is 1 or more, else too small, which
    // reads as 0. The mantissa's first nonzero digit tells its power of ten.
    // Before the exponent, the number lies in [10^(magnitude-1), 10^magnitude).
    long long magnitude = 0;
    bool point = false;
    bool significant = false;
    for (size_t k = mantissaStart; k < mantissaEnd; ++k) {
        if (s[k] == '.') {
            point = true;
            continue;
        }
        if (!significant && s[k] == '0') {
            if (point)
                --magnitude;
            continue;
        }
        significant = true;
        if (point)
            break; // digits after the point leave the power of ten alone
        ++magnitude;
    }
    const double zeroOrHuge = magnitude + exponent > 0 ? HUGE_VAL : 0.0;
    return s[0] == '-' ? -zeroOrHuge : zeroOrHuge;
}

QString numberText(long long n) {
    return n >= 0 ? QStringLiteral(" ") + QString::number(n) : QString::number(n);
}

double roundHalfEven(double x) {
    return std::nearbyint(x); // the default rounding mode rounds halves to even
}

} // namespace sorabako
