// Keeps the wheels the program carries, offline: for each case asked for, searches for the
// given time with the program's own search (starting from the set carried now, when there is
// one), keeps the smaller set, proves it, and writes every set to src/wheels/carriedsets.cpp.
//
//   sorabako-wheelsearch OUT.cpp [SECONDS] [m,t,vmin-vmax ...]
//   sorabako-wheelsearch OUT.cpp take DIR   # the smaller sets sorabako-coversearch kept in DIR
//   sorabako-wheelsearch OUT.cpp table      # the sizes in OUT.cpp against the bounds, in Markdown
//
// Without cases, every guarantee for pools of 6 to 31 numbers. A case stops early once it
// reaches the best size published or a lower bound. 3 if 3 with 17 numbers and 2 if 2 with 25
// are built, not searched: Steiner systems are beyond the search. Every set is proven with
// verifyWheel before it is written, whatever its source.
#include "wheels/bounds.h"
#include "wheels/carried.h"
#include "wheels/carriedsets.h"
#include "wheels/check.h"
#include "wheels/search.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <bit>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>

using namespace sorabako;

namespace {

using Key = std::tuple<int, int, int>; // m, t, v

std::string hex(NumberMask line) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", line);
    return text;
}

NumberMask firstNumbers(int v) {
    return ((NumberMask(1) << v) - 1) << 1;
}

std::string arrayName(const Key& key) {
    const auto& [m, t, v] = key;
    return "kLines" + std::to_string(m) + "_" + std::to_string(t) + "_" + std::to_string(v);
}

// The whole file, rewritten after each case so that a long run keeps what it found: each set an
// array of its lines' masks, eight to a row.
bool write(const char* path, const std::map<Key, std::vector<NumberMask>>& sets) {
    std::string out =
        "// Written by tools/wheelsearch (docs/wheels.md says how to run it again); not edited by "
        "hand.\n#include \"wheels/carriedsets.h\"\n\nnamespace sorabako {\nnamespace {\n"
        "// clang-format off\n";
    std::string table = "constexpr CarriedSet kSets[] = {\n";
    for (const auto& [key, lines] : sets) {
        if (lines.empty())
            continue;
        const auto& [m, t, v] = key;
        out += "constexpr NumberMask " + arrayName(key) + "[] = {";
        for (size_t i = 0; i < lines.size(); ++i)
            out += (i % 8 == 0 ? "\n    " : " ") + hex(lines[i]) + ",";
        out += "\n};\n";
        table += "    {" + std::to_string(v) + ", " + std::to_string(m) + ", " + std::to_string(t) +
                 ", " + arrayName(key) + "},\n";
    }
    out += table + "};\n// clang-format on\n} // namespace\n\nstd::span<const CarriedSet> "
                   "carriedSets() {\n    return kSets;\n}\n\n} // namespace sorabako\n";
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(out.data(), static_cast<qint64>(out.size())) !=
            static_cast<qint64>(out.size())) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return false;
    }
    return true;
}

// Takes the set if it is proven and smaller than the one kept; says so.
bool offer(std::map<Key, std::vector<NumberMask>>& sets, const Key& key,
           std::vector<NumberMask> found, const char* from) {
    const auto& [m, t, v] = key;
    if (found.empty() || m < 2 || m > 4 || t < m || t > 5 || v < 6 || v > 31)
        return false;
    std::vector<NumberMask>& kept = sets[key];
    if (!kept.empty() && found.size() >= kept.size())
        return false;
    sortLines(found);
    if (!verifyWheel(WheelCase{firstNumbers(v), m, t}, found).holds) {
        std::fprintf(stderr, "%d if %d, %d numbers: the set from %s does not hold\n", m, t, v,
                     from);
        return false;
    }
    std::printf("%d if %d, %2d numbers: %zu -> %zu (%s)\n", m, t, v, kept.size(), found.size(),
                from);
    kept = std::move(found);
    return true;
}

// The sets sorabako-coversearch keeps in DIR, one file M-T-V.txt a case, a line of five numbers
// a row; whatever else a file holds, it is not taken.
void take(std::map<Key, std::vector<NumberMask>>& sets, const QString& dir) {
    static const QRegularExpression name(QStringLiteral("^(\\d)-(\\d)-(\\d+)\\.txt$"));
    for (const QString& entry : QDir(dir).entryList(QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch m = name.match(entry);
        if (!m.hasMatch())
            continue;
        QFile file(dir + u'/' + entry);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        std::vector<NumberMask> lines;
        bool whole = true;
        for (const QByteArray& row : file.readAll().split('\n')) {
            if (row.trimmed().isEmpty() || row.startsWith('#'))
                continue;
            NumberMask line = 0;
            int count = 0;
            for (const QByteArray& part : row.simplified().split(' ')) {
                bool ok = false;
                const int n = part.toInt(&ok);
                if (!ok || n < 1 || n > 31)
                    whole = false;
                else
                    line |= NumberMask(1) << n;
                ++count;
            }
            whole = whole && count == 5 && std::popcount(line) == 5;
            lines.push_back(line);
        }
        if (whole)
            offer(sets, {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()},
                  std::move(lines), entry.toLocal8Bit().constData());
    }
}

// Multiplication in GF(16), built on x^4 + x + 1.
int times16(int a, int b) {
    int product = 0;
    for (; b != 0; b >>= 1) {
        if (b & 1)
            product ^= a;
        a <<= 1;
        if (a & 16)
            a ^= 0b10011;
    }
    return product;
}

// 3 if 3 with 17 numbers: the Steiner system S(3,5,17), where every three numbers lie in exactly
// one line, so its 68 lines are the fewest possible. The numbers are the projective line over
// GF(16) (its 16 elements and infinity); the lines are the images of the subline over GF(4)
// under every map x -> (ax + b) / (cx + d).
std::vector<NumberMask> steiner3517() {
    constexpr int kInfinity = 16;
    int inverse[16] = {};
    for (int a = 1; a < 16; ++a)
        for (int b = 1; b < 16; ++b)
            if (times16(a, b) == 1)
                inverse[a] = b;
    int omega = 1; // x^5, a root of y^2 + y + 1: GF(4) inside GF(16)
    for (int i = 0; i < 5; ++i)
        omega = times16(omega, 2);
    const int base[5] = {0, 1, omega, times16(omega, omega), kInfinity};
    std::set<NumberMask> lines;
    for (int a = 0; a < 16; ++a)
        for (int b = 0; b < 16; ++b)
            for (int c = 0; c < 16; ++c)
                for (int d = 0; d < 16; ++d) {
                    if ((times16(a, d) ^ times16(b, c)) == 0)
                        continue;
                    NumberMask line = 0;
                    for (const int x : base) {
                        int y;
                        if (x == kInfinity) {
                            y = c == 0 ? kInfinity : times16(a, inverse[c]);
                        } else {
                            const int below = times16(c, x) ^ d;
                            y = below == 0 ? kInfinity : times16(times16(a, x) ^ b, inverse[below]);
                        }
                        line |= NumberMask(1) << (y + 1);
                    }
                    lines.insert(line);
                }
    std::vector<NumberMask> out(lines.begin(), lines.end());
    sortLines(out);
    return out;
}

// 3 if 3 with 18 numbers: S(3,5,17) and, for the triples with 18, lines of 18 and four numbers
// that cover every pair of 1..17 (greedy here; the search then shrinks those lines alone).
std::vector<NumberMask> steinerPlusOne() {
    std::vector<NumberMask> lines = steiner3517();
    std::set<std::pair<int, int>> pairs;
    for (int a = 1; a <= 17; ++a)
        for (int b = a + 1; b <= 17; ++b)
            pairs.insert({a, b});
    while (!pairs.empty()) {
        NumberMask best = 0;
        int most = -1;
        for (NumberMask four = 0b11110; four < (NumberMask(1) << 18); ++four) {
            if (std::popcount(four) != 4 || (four & 1u))
                continue;
            int count = 0;
            for (const auto& [a, b] : pairs)
                count += (four >> a & 1u) && (four >> b & 1u);
            if (count > most) {
                most = count;
                best = four;
            }
        }
        for (int a = 1; a <= 17; ++a)
            for (int b = a + 1; b <= 17; ++b)
                if ((best >> a & 1u) && (best >> b & 1u))
                    pairs.erase({a, b});
        lines.push_back(best | NumberMask(1) << 18);
    }
    return lines;
}

// 2 if 2 with 25 numbers: the affine plane over Z5, where every two numbers lie in exactly one
// line: y = ax + b and x = c, 30 lines.
std::vector<NumberMask> affinePlane5() {
    std::vector<NumberMask> lines;
    const auto number = [](int x, int y) { return NumberMask(1) << (1 + 5 * x + y); };
    for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 5; ++b) {
            NumberMask line = 0;
            for (int x = 0; x < 5; ++x)
                line |= number(x, (a * x + b) % 5);
            lines.push_back(line);
        }
    for (int c = 0; c < 5; ++c) {
        NumberMask line = 0;
        for (int y = 0; y < 5; ++y)
            line |= number(c, y);
        lines.push_back(line);
    }
    sortLines(lines);
    return lines;
}

// A set for v + 1 numbers is one for v, its number v + 1 replaced in each line by another: where
// the larger pool's set is the smaller one, it is taken (proven like any other).
void shrinkFromLarger(std::map<Key, std::vector<NumberMask>>& sets) {
    for (int v = 30; v >= 6; --v)
        for (int m = 2; m <= 4; ++m)
            for (int t = m; t <= 5; ++t) {
                const auto larger = sets.find({m, t, v + 1});
                if (larger == sets.end() || larger->second.empty())
                    continue;
                std::set<NumberMask> lines;
                for (NumberMask line : larger->second) {
                    const NumberMask extra = NumberMask(1) << (v + 1);
                    if (line & extra) {
                        line &= ~extra;
                        for (int n = 1; n <= v; ++n)
                            if (!(line >> n & 1u)) {
                                line |= NumberMask(1) << n;
                                break;
                            }
                    }
                    lines.insert(line);
                }
                offer(sets, {m, t, v}, {lines.begin(), lines.end()}, "the set for one more number");
            }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.cpp [SECONDS] [m,t,vmin-vmax ...]\n", argv[0]);
        return 2;
    }
    const double seconds = argc > 2 ? std::atof(argv[2]) : 30;
    const bool taking = argc == 4 && std::string(argv[2]) == "take";
    std::vector<Key> cases;
    for (int i = 3; i < argc && !taking; ++i) {
        int m = 0, t = 0, from = 0, to = 0;
        if (std::sscanf(argv[i], "%d,%d,%d-%d", &m, &t, &from, &to) != 4) {
            std::fprintf(stderr, "bad case %s\n", argv[i]);
            return 2;
        }
        for (int v = from; v <= to; ++v)
            cases.emplace_back(m, t, v);
    }
    if (argc <= 3)
        for (int m = 2; m <= 4; ++m)
            for (int t = m; t <= 5; ++t)
                for (int v = 6; v <= kCarriedPoolMax; ++v)
                    cases.emplace_back(m, t, v);

    std::map<Key, std::vector<NumberMask>> sets;
    for (const CarriedSet& set : carriedSets())
        sets[{set.match, set.ifDrawn, set.v}] = {set.lines.begin(), set.lines.end()};
    // What an earlier run wrote to the same file, where it is smaller, so runs go on from there.
    QFile earlier(QString::fromLocal8Bit(argv[1]));
    if (earlier.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromUtf8(earlier.readAll());
        static const QRegularExpression entry(
            QStringLiteral("kLines(\\d)_(\\d)_(\\d+)\\[\\] = \\{([^}]*)\\}"));
        for (auto it = entry.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            std::vector<NumberMask> found;
            for (const QString& part : m.captured(4).split(u',', Qt::SkipEmptyParts)) {
                bool ok = false;
                const uint line = part.trimmed().toUInt(&ok, 16);
                if (ok)
                    found.push_back(line);
            }
            offer(sets, {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()},
                  std::move(found), "the file");
        }
    }
    if (taking) {
        take(sets, QString::fromLocal8Bit(argv[3]));
        shrinkFromLarger(sets);
        return write(argv[1], sets) ? 0 : 1;
    }

    // "table": the sizes of the sets in OUT.cpp beside the bounds, as docs/wheels.md shows them.
    if (argc > 2 && std::string(argv[2]) == "table") {
        std::printf("| m if t | v | lines | lower bound | best published | gap |\n"
                    "|---|---|---|---|---|---|\n");
        for (const auto& [key, lines] : sets) {
            const auto& [m, t, v] = key;
            const WheelBounds b = wheelBounds(v, m, t);
            const int size = static_cast<int>(lines.size());
            std::string gap;
            if (b.best && size == *b.best)
                gap = "equal";
            else if (b.best)
                gap = (size > *b.best ? "+" : "") + std::to_string(size - *b.best) + " (" +
                      std::to_string((size - *b.best) * 1000 / *b.best / 10) + "." +
                      std::to_string(std::abs((size - *b.best) * 1000 / *b.best % 10)) + "%)";
            std::printf(
                "| %d if %d | %d | %d | %lld | %s | %s |\n", m, t, v, size,
                static_cast<long long>(b.lower),
                b.best ? (std::to_string(*b.best) + (b.bestProven ? " (proven)" : "")).c_str() : "",
                gap.c_str());
        }
        return 0;
    }
    for (const auto& [m, t, v] : cases) {
        const WheelCase c{firstNumbers(v), m, t};
        const WheelBounds bounds = wheelBounds(v, m, t);
        WheelSearchOptions options;
        options.seconds = seconds;
        options.stallSeconds = std::max(5.0, seconds / 2);
        options.seed = static_cast<std::uint64_t>(v * 100 + m * 10 + t);
        options.target = static_cast<int>(bounds.best ? std::max<qint64>(*bounds.best, bounds.lower)
                                                      : bounds.lower);
        if (bounds.best)
            options.target = *bounds.best;
        std::vector<NumberMask>& kept = sets[{m, t, v}];
        if (!kept.empty() && static_cast<int>(kept.size()) <= options.target) {
            write(argv[1], sets);
            std::printf("%d if %d, %2d numbers: %zu (kept)\n", m, t, v, kept.size());
            continue;
        }
        if (m == 2 && t == 2 && v == 25) {
            const std::vector<NumberMask> plane = affinePlane5();
            if (verifyWheel(c, plane).holds && (kept.empty() || plane.size() < kept.size()))
                kept = plane;
        }
        if (m == 3 && t == 3 && v == 17) {
            const std::vector<NumberMask> steiner = steiner3517();
            if (verifyWheel(c, steiner).holds && (kept.empty() || steiner.size() < kept.size()))
                kept = steiner;
        }
        options.start = kept;
        if (m == 3 && t == 3 && v == 18) {
            options.start = steinerPlusOne();
            options.keep = 68;
            if (!verifyWheel(c, options.start).holds)
                options.start = kept;
        }
        const std::atomic<bool> stop = false;
        std::vector<NumberMask> found = searchWheel(c, options, stop, nullptr);
        if (!found.empty() && (kept.empty() || found.size() < kept.size()))
            kept = found;
        const bool proven = verifyWheel(c, kept).holds;
        std::printf("%d if %d, %2d numbers: %zu (bound %lld, best %d)%s\n", m, t, v, kept.size(),
                    static_cast<long long>(bounds.lower), bounds.best.value_or(0),
                    proven ? "" : " NOT PROVEN");
        std::fflush(stdout);
        if (!proven || !write(argv[1], sets))
            return 1;
    }

    return write(argv[1], sets) ? 0 : 1;
}
