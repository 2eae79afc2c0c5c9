/*
 * Holds the shared pieces of the random makers: random numbers, five distinct numbers, sorting,
 * combination text and hits on the latest three draws. `pickUpTo` turns one platform random value
 * into 1..n, and `drawFive` builds on it through `pick31`. `RecentDraws` reads the latest three
 * records once. `hits` then scores each candidate mask by bit counts, and uses the slower
 * substring test only for records not marked well formed. `recenthits` does the same test straight
 * from record text on every call.
 */
#include "makers/blocks.h"

#include "model/fields.h"
#include "platform/platform.h"

#include <algorithm>
#include <cmath>

namespace sorabako {

int pickUpTo(Platform& platform, int n) {
    const float r = platform.random();
    // Example for n = 31: r = 0 gives floor(1) = 1, and r = 0.5 gives floor(16.5) = 16.
    const int k = static_cast<int>(std::floor(static_cast<float>(n) * r + 1.0f));
    // For n a power of two the largest r below 1 makes n r + 1 round up to n + 1 in single
    // precision; that one value in 2^24 would fall outside 1..n.
    return std::min(k, n);
}

std::int16_t pick31(Platform& platform) {
    return static_cast<std::int16_t>(pickUpTo(platform, 31));
}

Five drawFive(Platform& platform) {
    Five numbers{};
    for (size_t i = 0; i < numbers.size(); ++i) {
        bool repeated = true;
        // A place is drawn again until it differs from every earlier place. At most four values
        // are taken out of 31, so each try repeats with a chance of at most 4/31.
        while (repeated) {
            numbers[i] = pick31(platform);
            repeated = false;
            for (size_t j = 0; j < i; ++j)
                if (numbers[j] == numbers[i])
                    repeated = true;
        }
    }
    return numbers;
}

void sort5(Five& numbers) {
    for (size_t i = 1; i < numbers.size(); ++i) {
        const std::int16_t value = numbers[i];
        size_t j = i;
        // Stops at the first earlier value that is not larger, so equal values keep their order.
        while (j > 0 && numbers[j - 1] > value) {
            numbers[j] = numbers[j - 1];
            --j;
        }
        numbers[j] = value;
    }
}

QString combtext(const Five& numbers) {
    QString text;
    text.reserve(15);
    for (std::int16_t n : numbers) {
        // Pads 1..9 with a space so each number takes two characters; {3,7,13,22,30} gives " 3,
        // 7,13,22,30" after the trailing comma goes.
        if (n >= 1 && n <= 9)
            text += u' ';
        text += QString::number(n);
        text += u',';
    }
    text.chop(1);
    return text;
}

Five numbersOf(NumberMask mask) {
    Five numbers{};
    size_t i = 0;
    // Walks bits 1..31 upward and stops after five, so bit 0 is ignored. With fewer than five bits
    // set, the last places stay 0.
    for (int n = 1; n <= 31 && i < numbers.size(); ++n)
        if (mask & (NumberMask{1} << n))
            numbers[i++] = static_cast<std::int16_t>(n);
    return numbers;
}

int samecount(QStringView c, QStringView t) {
    int count = 0;
    for (int k = 1; k <= 5; ++k)
        if (fieldOccurs(field(c, k), t))
            ++count;
    return count;
}

RecentDraws::RecentDraws(const DrawTable& table, int maxn, int fieldCount)
    : fieldCount_(fieldCount) {
    // i = 0 is the latest draw maxn, then maxn-1 and maxn-2.
    for (int i = 0; i < 3; ++i) {
        const DrawRow& row = table.row(maxn - i);
        Latest& latest = latest_[static_cast<size_t>(i)];
        // With five fields only the main numbers need to be well formed; with six the whole row,
        // bonus included, must be.
        latest.byMask = fieldCount == 5 ? row.mainWellFormed : row.wellFormed;
        latest.main = row.main;
        latest.bonus = fieldCount == 6 ? row.bonus : 0;
        for (int k = 1; k <= fieldCount; ++k)
            latest.fields[k - 1] = field(row.record, k).toString();
    }
}

int RecentDraws::hits(NumberMask combination) const {
    int total = 0;
    QString text; // built only when a malformed record needs the substring test
    for (const Latest& latest : latest_) {
        if (latest.byMask) {
            // Example: main {1,5,9,20,31} and combination {1,2,9,15,31} share 1, 9 and 31, which
            // adds 3.
            total += popcount(latest.main & combination);
            if (latest.bonus != 0 && (combination & (NumberMask{1} << latest.bonus)))
                ++total;
            continue;
        }
        // The text is built once, on the first malformed record, and reused for the others.
        if (text.isEmpty())
            text = combtext(combination);
        for (int k = 0; k < fieldCount_; ++k)
            if (fieldOccurs(latest.fields[k], text))
                ++total;
    }
    return total;
}

int recenthits(const DrawTable& table, int maxn, const QString& c, int fieldCount) {
    int total = 0;
    for (int i = 0; i < 3; ++i) {
        // Reads the record text each time, with no mask path, so every field is a substring test
        // on `c`.
        const QStringView record = table.record(maxn - i);
        for (int k = 1; k <= fieldCount; ++k)
            if (fieldOccurs(field(record, k), c))
                ++total;
    }
    return total;
}

} // namespace sorabako
