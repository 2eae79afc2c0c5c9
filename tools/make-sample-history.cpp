// sorabako-sample-history: writes a made-up draw history in the program's file format
// (CP932, CR LF), for demos and benchmarks.
//
//   sorabako-sample-history FILE [DRAWS [SEED]]
//
// DRAWS defaults to 1300; the same DRAWS and SEED always give the same bytes.

#include "historygen.h"

#include <QString>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

void usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: sorabako-sample-history FILE [DRAWS [SEED]]\n"
                 "Writes a generated sample draw history (not real draws) to FILE in CP932 with\n"
                 "CR LF line ends. DRAWS defaults to %d, SEED to %u.\n",
                 sorabako::bench::kDefaultDraws, sorabako::bench::kDefaultSeed);
}

// Accepts only a non-empty text that is wholly a number in T's range: "12x" stops parsing at 'x',
// so the end pointer differs and it fails; a value too large for T fails too.
template <typename T> bool parseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

} // namespace

int main(int argc, char** argv) {
    // Help is checked before the argument count, so "-h" wins even with extra arguments and exits
    // 0.
    if (argc >= 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
        usage(stdout);
        return 0;
    }
    // Exit 2 means bad arguments; exit 1 is kept for a failed write.
    if (argc < 2 || argc > 4) {
        usage(stderr);
        return 2;
    }
    int draws = sorabako::bench::kDefaultDraws;
    std::uint32_t seed = sorabako::bench::kDefaultSeed;
    // Zero draws passes; "-5" parses as an int and is then rejected by the range check.
    if (argc >= 3 && (!parseNumber(argv[2], draws) || draws < 0 || draws > 10'000'000)) {
        std::fprintf(stderr, "sorabako-sample-history: bad draw count '%s'\n", argv[2]);
        return 2;
    }
    // The seed is unsigned 32-bit, so "-1" or anything above 4294967295 fails to parse.
    if (argc >= 4 && !parseNumber(argv[3], seed)) {
        std::fprintf(stderr, "sorabako-sample-history: bad seed '%s'\n", argv[3]);
        return 2;
    }

    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString error = sorabako::bench::writeSampleHistory(path, draws, seed);
    // An empty message means the file was written.
    if (!error.isEmpty()) {
        std::fprintf(stderr, "sorabako-sample-history: %s: %s\n", argv[1],
                     error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
