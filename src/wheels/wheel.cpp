#include "wheels/wheel.h"

#include "model/rules.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <bit>

namespace sorabako {

int WheelCase::poolSize() const {
    return std::popcount(pool);
}

namespace {

// A part of the pool as a refusal quotes it: a long one cut, so the reason stays readable.
QString quotedPart(const QString& part) {
    constexpr qsizetype kLongest = 16;
    return part.size() <= kLongest ? part : part.left(kLongest) + u'…';
}

// Why a character that reads as a digit is no number a player types (「①」, 「²」), or nothing.
QString digitLikeError(const QString& text) {
    for (const char32_t u : text.toUcs4()) {
        const QChar::Category category = QChar::category(u);
        if (category != QChar::Number_Other && category != QChar::Number_Letter)
            continue;
        const QString one = QString::fromUcs4(&u, 1);
        static const QRegularExpression digit(QStringLiteral("[0-9]"));
        if (!one.normalized(QString::NormalizationForm_KC).contains(digit))
            continue;
        switch (QChar::decompositionTag(u)) {
        case QChar::Circle:
            return QStringLiteral("「%1」は丸数字です。数字は 1～31 を半角か全角で入力してください")
                .arg(one);
        case QChar::Super:
            return QStringLiteral(
                       "「%1」は上付きの数字です。数字は 1～31 を半角か全角で入力してください")
                .arg(one);
        case QChar::Sub:
            return QStringLiteral(
                       "「%1」は下付きの数字です。数字は 1～31 を半角か全角で入力してください")
                .arg(one);
        default:
            return QStringLiteral(
                       "「%1」は数字の記号です。数字は 1～31 を半角か全角で入力してください")
                .arg(one);
        }
    }
    return {};
}

} // namespace

PoolText parsePool(const QString& text) {
    PoolText out;
    // ①, ² and the like become digits below, but a player does not type them as numbers: the
    // pool was likely pasted from something else.
    out.error = digitLikeError(text);
    if (!out.error.isEmpty())
        return out;
    // Full-width digits and marks become their half-width forms; the wave dash and the
    // ideographic comma are the Japanese way to write a range and a list.
    QString plain = text.normalized(QString::NormalizationForm_KC);
    plain.replace(u'〜', u'-').replace(u'~', u'-').replace(u'−', u'-').replace(u'‐', u'-');
    plain.replace(u'、', u' ').replace(u',', u' ').replace(u'・', u' ');
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    static const QRegularExpression part(QStringLiteral("^(\\d{1,2})(?:-(\\d{1,2}))?$"));
    // A blank around the range mark ("1 - 12") belongs to the range.
    static const QRegularExpression rangeBlanks(QStringLiteral("\\s*-\\s*"));
    plain.replace(rangeBlanks, QStringLiteral("-"));
    const QStringList parts = plain.split(spaces, Qt::SkipEmptyParts);
    for (const QString& p : parts) {
        const QRegularExpressionMatch m = part.match(p);
        const int from = m.hasMatch() ? m.captured(1).toInt() : 0;
        const int to = m.hasMatch() && m.hasCaptured(2) ? m.captured(2).toInt() : from;
        // A part that cannot be read refuses the whole pool, not only itself.
        if (from < 1 || from > kHighestNumber || to < 1 || to > kHighestNumber)
            return {0, QStringLiteral("「%1」は1～31の数字ではありません").arg(quotedPart(p))};
        if (to < from)
            return {0, QStringLiteral("「%1」は範囲の始めが終わりより大きくなっています")
                           .arg(quotedPart(p))};
        // A number given twice is likely a slip in typing another: refused, not merged.
        for (int n = from; n <= to; ++n) {
            if (out.pool >> n & 1u)
                return {0, QStringLiteral("%1 が2回あります").arg(n)};
            out.pool |= NumberMask(1) << n;
        }
    }
    return out;
}

QString poolText(NumberMask pool) {
    QStringList parts;
    for (int n = 1; n <= kHighestNumber; ++n) {
        if (!(pool >> n & 1u))
            continue;
        int end = n;
        while (end < kHighestNumber && (pool >> (end + 1) & 1u))
            ++end;
        if (end - n >= 2) {
            parts.append(QStringLiteral("%1-%2").arg(n).arg(end));
            n = end;
        } else {
            parts.append(QString::number(n));
        }
    }
    return parts.join(u' ');
}

QString wheelCaseError(const WheelCase& c) {
    const int v = c.poolSize();
    if ((c.pool & 1u) != 0)
        return QStringLiteral("プールに1～31でない数字があります");
    if (v < kWheelPoolMin)
        return QStringLiteral("プールの数字が%1個です。%2個以上選んでください")
            .arg(v)
            .arg(kWheelPoolMin);
    if (c.match < 2 || c.match > kNumbersDrawn)
        return QStringLiteral("一致する数は2～5個です(%1個)").arg(c.match);
    if (c.ifDrawn < 2 || c.ifDrawn > kNumbersDrawn)
        return QStringLiteral("当たる数は2～5個です(%1個)").arg(c.ifDrawn);
    if (c.match > c.ifDrawn)
        return QStringLiteral(
                   "一致する数(%1個)が、プールの数字が当たる数(%2個)より多くなっています")
            .arg(c.match)
            .arg(c.ifDrawn);
    if (c.ifDrawn > v)
        return QStringLiteral("当たる数(%1個)が、プールの数字(%2個)より多くなっています")
            .arg(c.ifDrawn)
            .arg(v);
    return {};
}

QString guaranteeText(const WheelCase& c) {
    // The least tier a line with m of the five wins.
    static const char16_t* const kTierWords[] = {u"賞の保証はありません",
                                                 u"賞の保証はありません",
                                                 u"賞の保証はありません",
                                                 u"4等以上",
                                                 u"3等以上",
                                                 u"1等"};
    const int m = std::clamp(c.match, 0, 5);
    return QStringLiteral("プールの数字が%1個当たれば、%2個以上一致する行が必ずあります(%3)")
        .arg(c.ifDrawn)
        .arg(c.match)
        .arg(QString::fromUtf16(kTierWords[m]));
}

qint64 choose(int n, int k) {
    if (k < 0 || n < 0 || k > n)
        return 0;
    qint64 r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

void sortLines(std::vector<NumberMask>& lines) {
    // The lowest number in which two lines differ decides.
    std::sort(lines.begin(), lines.end(), [](NumberMask a, NumberMask b) {
        const NumberMask differ = a ^ b;
        return differ != 0 && (a & differ & (~differ + 1)) != 0;
    });
}

QString wheelLineText(NumberMask line) {
    QString out;
    for (int n = 1; n <= kHighestNumber; ++n)
        if (line >> n & 1u) {
            if (!out.isEmpty())
                out += u' ';
            out += QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
        }
    return out;
}

} // namespace sorabako
