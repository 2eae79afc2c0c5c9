// Finds the wheels the program carries, offline: for each case asked for, searches for the
// given time (starting from the set carried now, when there is one), keeps the smaller set,
// proves it, and writes every set to src/wheels/carriedsets.cpp.
//
//   sorabako-wheelsearch OUT.cpp [SECONDS] [m,t,vmin-vmax ...]
//
// Without cases, every guarantee for pools of 6 to 20 numbers. A case stops early once it
// reaches the best size published or a lower bound.
#include "wheels/bounds.h"
#include "wheels/carried.h"
#include "wheels/carriedsets.h"
#include "wheels/check.h"
#include "wheels/search.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <map>
#include <string>
#include <tuple>

using namespace sorabako;

namespace {

using Key = std::tuple<int, int, int>; // m, t, v

std::string encode(const std::vector<NumberMask>& lines) {
    static const char* const kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
    std::string out;
    for (const NumberMask line : lines)
        for (int n = 1; n <= 31; ++n)
            if (line >> n & 1u)
                out += kDigits[n];
    return out;
}

NumberMask firstNumbers(int v) {
    return ((NumberMask(1) << v) - 1) << 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.cpp [SECONDS] [m,t,vmin-vmax ...]\n", argv[0]);
        return 2;
    }
    const double seconds = argc > 2 ? std::atof(argv[2]) : 30;
    std::vector<Key> cases;
    for (int i = 3; i < argc; ++i) {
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
        sets[{set.match, set.ifDrawn, set.v}] = decodeCarriedLines(set.lines);

    for (const auto& [m, t, v] : cases) {
        const WheelCase c{firstNumbers(v), m, t};
        const WheelBounds bounds = wheelBounds(v, m, t);
        WheelSearchOptions options;
        options.seconds = seconds;
        options.stallSeconds = std::max(5.0, seconds / 6);
        options.seed = static_cast<std::uint64_t>(v * 100 + m * 10 + t);
        options.target = static_cast<int>(bounds.best ? std::max<qint64>(*bounds.best, bounds.lower)
                                                      : bounds.lower);
        if (bounds.best)
            options.target = *bounds.best;
        std::vector<NumberMask>& kept = sets[{m, t, v}];
        if (!kept.empty() && static_cast<int>(kept.size()) <= options.target) {
            std::printf("%d if %d, %2d numbers: %zu (kept)\n", m, t, v, kept.size());
            continue;
        }
        options.start = kept;
        const std::atomic<bool> stop = false;
        std::vector<NumberMask> found = searchWheel(c, options, stop, nullptr);
        if (!found.empty() && (kept.empty() || found.size() < kept.size()))
            kept = found;
        const bool proven = verifyWheel(c, kept).holds;
        std::printf("%d if %d, %2d numbers: %zu (bound %lld, best %d)%s\n", m, t, v, kept.size(),
                    static_cast<long long>(bounds.lower), bounds.best.value_or(0),
                    proven ? "" : " NOT PROVEN");
        std::fflush(stdout);
        if (!proven)
            return 1;
    }

    std::string out =
        "// Written by tools/wheelsearch (docs/wheels.md says how to run it again); not edited by "
        "hand.\n#include \"wheels/carriedsets.h\"\n\nnamespace sorabako {\nnamespace {\n"
        "// clang-format off\nconstexpr CarriedSet kSets[] = {\n    {0, 0, 0, \"\"},\n";
    for (const auto& [key, lines] : sets) {
        if (lines.empty())
            continue;
        const auto& [m, t, v] = key;
        out += "    {" + std::to_string(v) + ", " + std::to_string(m) + ", " + std::to_string(t) +
               ",\n";
        const std::string text = encode(lines);
        for (size_t at = 0; at < text.size(); at += 90)
            out += "     \"" + text.substr(at, 90) + "\"\n";
        out += "    },\n";
    }
    out += "};\n// clang-format on\n} // namespace\n\nstd::span<const CarriedSet> carriedSets() {\n"
           "    return std::span<const CarriedSet>(kSets).subspan(1);\n}\n\n} // namespace "
           "sorabako\n";
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(out.data(), static_cast<qint64>(out.size())) !=
            static_cast<qint64>(out.size())) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
