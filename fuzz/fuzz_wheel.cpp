// 組合せ保証: a pool typed as any text is read as numbers 1..31 or refused with a reason, and
// the pool as the program writes it reads back the same; any case and any lines get the
// checkers' verdict that a count over every draw of five from 1..31 gives.
//
// The input: the pool's text up to the first NUL; after it, m and t, then lines of five bytes,
// each the place of a number in the pool (a place twice makes a line of fewer numbers).

#include "fuzzsupport.h"

#include "wheels/check.h"
#include "wheels/wheel.h"

#include <bit>
#include <cstdint>
#include <cstring>

using namespace sorabako;
using namespace sorabako::fuzz;

namespace {

// Every draw of five with t or more numbers in the pool shares m with a line.
bool holdsOverEveryDraw(const WheelCase& c, const std::vector<NumberMask>& lines) {
    for (int a = 1; a <= 27; ++a)
        for (int b = a + 1; b <= 28; ++b)
            for (int d = b + 1; d <= 29; ++d)
                for (int e = d + 1; e <= 30; ++e)
                    for (int f = e + 1; f <= 31; ++f) {
                        const NumberMask draw =
                            (1u << a) | (1u << b) | (1u << d) | (1u << e) | (1u << f);
                        if (std::popcount(draw & c.pool) < c.ifDrawn)
                            continue;
                        bool met = false;
                        for (const NumberMask l : lines)
                            met = met || std::popcount(l & draw) >= c.match;
                        if (!met)
                            return false;
                    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* end = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
    const std::size_t textSize = end ? static_cast<std::size_t>(end - data) : size;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(textSize));
    const PoolText typed = parsePool(text);
    FUZZ_CHECK(typed.error.isEmpty() || typed.pool == 0, typed.error);
    FUZZ_CHECK((typed.pool & 1u) == 0, text);
    // A refusal quotes a cut part of the text, never the whole of a long one.
    FUZZ_CHECK(typed.error.size() <= 80, typed.error);
    // 「①」 and 「²」 are never taken for numbers.
    for (const char32_t u : text.toUcs4())
        if (QChar::category(u) == QChar::Number_Other &&
            QChar::decompositionTag(u) == QChar::Circle)
            FUZZ_CHECK(!typed.error.isEmpty(), text);
    FUZZ_CHECK(parsePool(poolText(typed.pool)).pool == typed.pool, poolText(typed.pool));
    FUZZ_CHECK(parsePool(poolText(typed.pool)).error.isEmpty(), poolText(typed.pool));
    if (!end || size - textSize < 3)
        return 0;
    const std::uint8_t* rest = end + 1;
    std::size_t left = size - textSize - 1;
    const WheelCase c{typed.pool, 2 + rest[0] % 4, 2 + rest[1] % 4};
    rest += 2;
    left -= 2;
    if (!wheelCaseError(c).isEmpty() || c.poolSize() > 12)
        return 0; // the count over every draw is slow; small pools show the same faults
    std::vector<int> numbers;
    for (int n = 1; n <= 31; ++n)
        if (c.pool >> n & 1u)
            numbers.push_back(n);
    std::vector<NumberMask> lines;
    for (; left >= 5 && lines.size() < 12; rest += 5, left -= 5) {
        NumberMask line = 0;
        for (int i = 0; i < 5; ++i)
            line |= NumberMask(1) << numbers[rest[i] % numbers.size()];
        lines.push_back(line);
    }
    const WheelVerdict verdict = verifyWheel(c, lines);
    bool allInPool = true;
    for (const NumberMask l : lines)
        allInPool = allInPool && std::popcount(l) == 5 && (l & ~c.pool) == 0;
    FUZZ_CHECK(verdict.error.isEmpty() == allInPool, verdict.error);
    if (allInPool) {
        FUZZ_CHECK(verdict.holds == holdsOverEveryDraw(c, lines), verdictText(verdict));
        FUZZ_CHECK(checkByWays(c, lines).uncovered == checkByMarks(c, lines).uncovered,
                   verdictText(verdict));
    }
    return 0;
}
