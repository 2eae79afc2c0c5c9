/*
 * Checks a new draw and turns it into text: parseDrawText splits typed text into an entry,
 * drawNumbersFault and drawProblem judge it, and the three text functions write it back.
 * drawProblem runs the number rules before it counts, so a wrong number is named ahead of what is
 * still missing. The typed text and the file record both list the main numbers ascending, whatever
 * order they were picked in.
 */
#include "history/drawentry.h"

#include <QStringList>

#include <algorithm>

namespace sorabako {

namespace {

// Blanks of any kind count through isSpace, so "3 7、13" reads as three numbers.
bool isSeparator(QChar c) {
    return c == u',' || c == u'、' || c == u'，' || c.isSpace();
}

QString twoCharacterField(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u' '));
}

std::vector<int> sortedMain(const DrawEntry& entry) {
    std::vector<int> main = entry.main;
    std::sort(main.begin(), main.end());
    return main;
}

} // namespace

ParsedDraw parseDrawText(const QString& text) {
    ParsedDraw parsed;
    std::vector<int> numbers;
    qsizetype i = 0;
    while (i < text.size()) {
        if (isSeparator(text.at(i))) {
            ++i;
            continue;
        }
        if (!text.at(i).isDigit()) {
            parsed.problem = QStringLiteral("数字と「,」で入力して下さい");
            return parsed;
        }
        int value = 0;
        // isDigit and digitValue take full-width digits too. A run of digits is held at 999, so
        // "00012345" cannot overflow and later fails the 1～31 rule as 999.
        for (; i < text.size() && text.at(i).isDigit(); ++i)
            value = std::min(value * 10 + text.at(i).digitValue(), 999); // 999: out of range
        numbers.push_back(value);
    }
    if (numbers.size() > 6) {
        parsed.problem = QStringLiteral("数字は6個までです");
        return parsed;
    }
    // Five numbers or fewer all stay main; with six, the sixth becomes the bonus.
    for (size_t k = 0; k < numbers.size(); ++k) {
        if (k < 5)
            parsed.entry.main.push_back(numbers[k]);
        else
            parsed.entry.bonus = numbers[k];
    }
    return parsed;
}

QString drawNumbersFault(const std::vector<int>& main, std::optional<int> bonus) {
    for (const int n : main)
        if (n < 1 || n > 31)
            return QStringLiteral("1～31でない数字があります(%1)").arg(n);
    if (bonus && (*bonus < 1 || *bonus > 31))
        return QStringLiteral("1～31でない数字があります(%1)").arg(*bonus);
    std::vector<int> sorted = main;
    std::sort(sorted.begin(), sorted.end());
    // Sorting first makes adjacent_find report the smallest repeated number: main 5,3,5,3 sorts to
    // 3,3,5,5 and names 3.
    const auto twice = std::adjacent_find(sorted.begin(), sorted.end());
    if (twice != sorted.end())
        return QStringLiteral("同じ数字が2度あります(%1)").arg(*twice);
    if (bonus && std::find(main.begin(), main.end(), *bonus) != main.end())
        return QStringLiteral("ボーナス数字が本数字と同じです(%1)").arg(*bonus);
    return {};
}

QString drawProblem(const DrawEntry& entry) {
    if (const QString fault = drawNumbersFault(entry.main, entry.bonus); !fault.isEmpty())
        return fault;
    if (entry.main.size() > 5)
        return QStringLiteral("本数字は5個です");
    // With two main numbers picked this asks for 3 more.
    if (entry.main.size() < 5)
        return QStringLiteral("本数字をあと%1個選んで下さい").arg(5 - entry.main.size());
    if (!entry.bonus)
        return QStringLiteral("ボーナス数字を選んで下さい");
    return {};
}

bool isCompleteDraw(const DrawEntry& entry) {
    return drawProblem(entry).isEmpty();
}

QString drawEntryText(const DrawEntry& entry) {
    QStringList parts;
    for (const int n : sortedMain(entry))
        parts.append(QString::number(n));
    // The sixth typed number is the bonus: while a main number is missing, the bonus is left out
    // rather than read back as a main one.
    if (entry.bonus && entry.main.size() >= 5)
        parts.append(QString::number(*entry.bonus));
    return parts.join(u',');
}

QString drawRecordText(const DrawEntry& entry) {
    QStringList fields;
    for (const int n : sortedMain(entry))
        fields.append(twoCharacterField(n));
    // A missing bonus would be written as " 0"; a complete entry has one.
    fields.append(twoCharacterField(entry.bonus.value_or(0)));
    return fields.join(u',');
}

QString drawLineText(int drawNumber, const DrawEntry& entry) {
    return QStringLiteral("第%1回=").arg(drawNumber) + drawRecordText(entry);
}

} // namespace sorabako
