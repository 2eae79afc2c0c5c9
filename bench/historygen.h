#pragma once
// Deterministic sample draw histories for the benchmarks and the sample-history tool.
// The numbers come from a small generator of our own (splitmix64), so the same draw count and
// seed give the same file on every system and with every standard library.
// The output is made up: its header line says so, and it is no lottery's real record.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace sorabako::bench {

// splitmix64: tiny, fast and good enough for sample data.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // Uniform in [0, bound), bound >= 1, without modulo bias.
    std::uint32_t below(std::uint32_t bound);

private:
    std::uint64_t state_;
};

struct SampleDraw {
    std::array<int, 5> main{}; // five distinct numbers 1..31, ascending
    int bonus = 0;             // 1..31, not among the five
};

// One draw: six distinct numbers 1..31, the first five sorted.
SampleDraw sampleDraw(SplitMix64& rng);

// The draw record: six two-character fields joined by "," (17 characters), a one-digit number
// written as a blank and its digit: 3, 7, 13, 22, 30 and 15 give " 3, 7,13,22,30,15".
QString drawRecord(const std::array<int, 5>& main, int bonus);
QString drawRecord(const SampleDraw& draw);

// The first line of every generated file.
QString sampleHeaderLine();

// The header line and one line per draw, "第1回= 3, 7,13,22,30,15", oldest first.
QStringList sampleHistoryLines(int draws, std::uint32_t seed);

inline constexpr int kDefaultDraws = 1300;
inline constexpr std::uint32_t kDefaultSeed = 20240531;

// Writes a sample history in CP932 with CR LF. Returns the system's error text, or the empty
// text on success.
QString writeSampleHistory(const QString& path, int draws, std::uint32_t seed = kDefaultSeed);

} // namespace sorabako::bench
