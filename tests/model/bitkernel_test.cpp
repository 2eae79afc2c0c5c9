#include "model/bitkernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace sorabako;

namespace {

std::vector<BitKernel> kernelsHere() {
    std::vector<BitKernel> kernels;
    for (const BitKernel k : {BitKernel::Plain, BitKernel::Popcnt, BitKernel::Avx512})
        if (processorHas(k))
            kernels.push_back(k);
    return kernels;
}

// A mask of `size` distinct numbers from 1..31.
NumberMask randomMask(std::mt19937& random, int size) {
    NumberMask mask = 0;
    while (std::popcount(mask) < size)
        mask |= NumberMask(1) << std::uniform_int_distribution<int>(1, 31)(random);
    return mask;
}

// Draws of five with now and then an empty one (a draw that is not well formed) or a mask of
// another size, so every threshold 0..6 has matches and misses.
std::vector<NumberMask> randomMasks(std::mt19937& random, int count) {
    std::vector<NumberMask> masks;
    for (int i = 0; i < count; ++i) {
        const int kind = std::uniform_int_distribution<int>(0, 9)(random);
        masks.push_back(kind == 0 ? 0
                        : kind == 1
                            ? randomMask(random, std::uniform_int_distribution<int>(1, 9)(random))
                            : randomMask(random, 5));
    }
    return masks;
}

// Every kind of tail, and more than one block of the AVX-512 kernel (1,024 masks).
const int kLengths[] = {0, 1, 15, 16, 17, 63, 64, 65, 100, 1001, 2065};

} // namespace

TEST(BitKernel, EveryKernelFindsWhatACountOfEachMaskFinds) {
    std::mt19937 random(20240531);
    for (const int length : kLengths) {
        const std::vector<NumberMask> masks = randomMasks(random, length);
        for (int round = 0; round < 4; ++round) {
            const NumberMask mask = randomMask(random, round == 0 ? 8 : 5);
            for (int atLeast = 0; atLeast <= 6; ++atLeast) {
                std::vector<int> sharing;
                int first = -1;
                for (int i = 0; i < length; ++i) {
                    const int shared = std::popcount(mask & masks[static_cast<size_t>(i)]);
                    if (masks[static_cast<size_t>(i)] == 0 || shared >= atLeast)
                        sharing.push_back(i);
                    if (first < 0 && shared >= atLeast)
                        first = i;
                }
                for (const BitKernel kernel : kernelsHere()) {
                    SCOPED_TRACE(testing::Message() << bitKernelName(kernel) << ", " << length
                                                    << " masks, at least " << atLeast);
                    std::vector<int> out = {-7}; // appended to, never cleared
                    sharingAtLeastWith(kernel, mask, masks.data(), length, atLeast, out);
                    ASSERT_EQ(out.front(), -7);
                    out.erase(out.begin());
                    EXPECT_EQ(out, sharing);
                    EXPECT_EQ(firstSharingAtLeastWith(kernel, mask, masks.data(), length, atLeast),
                              first);
                }
            }
        }
    }
}

// The first match at every place a vector or a round of vectors can hold it, with a second one
// after it; nothing past the count is read as a match.
TEST(BitKernel, FirstMatchAtEveryPlace) {
    const NumberMask mask = 0b111110;            // 1..5
    const NumberMask miss = NumberMask(3) << 20; // shares nothing
    for (const int length : {1, 15, 16, 17, 63, 64, 65, 130}) {
        std::vector<NumberMask> masks(static_cast<size_t>(length) + 16, miss);
        masks[static_cast<size_t>(length)] = mask; // just past the end
        for (const BitKernel kernel : kernelsHere()) {
            SCOPED_TRACE(testing::Message() << bitKernelName(kernel) << ", " << length << " masks");
            EXPECT_EQ(firstSharingAtLeastWith(kernel, mask, masks.data(), length, 3), -1);
            std::vector<int> out;
            sharingAtLeastWith(kernel, mask, masks.data(), length, 3, out);
            EXPECT_TRUE(out.empty());
            for (int at = 0; at < length; ++at) {
                masks[static_cast<size_t>(length - 1)] = 0b111000; // 3..5
                masks[static_cast<size_t>(at)] = 0b1110;           // 1..3
                EXPECT_EQ(firstSharingAtLeastWith(kernel, mask, masks.data(), length, 3), at);
                masks[static_cast<size_t>(at)] = miss;
                masks[static_cast<size_t>(length - 1)] = miss;
            }
        }
    }
}

TEST(BitKernel, ChoiceFallsBackToWhatTheProcessorHas) {
    struct Case {
        bool popcnt;
        bool avx512;
        const char* request;
        BitKernel chosen;
    };
    const Case cases[] = {
        {true, true, nullptr, BitKernel::Avx512},
        {true, false, nullptr, BitKernel::Popcnt},
        {false, false, nullptr, BitKernel::Plain},
        {true, true, "popcnt", BitKernel::Popcnt},
        {true, true, "plain", BitKernel::Plain},
        {true, false, "plain", BitKernel::Plain},
        {true, false, "avx512", BitKernel::Popcnt}, // not on this processor: the best it has
        {false, false, "avx512", BitKernel::Plain},
        {false, false, "popcnt", BitKernel::Plain},
        {false, true, "popcnt", BitKernel::Plain}, // never one the processor lacks
        {true, true, "", BitKernel::Avx512},
        {true, true, "AVX512x", BitKernel::Avx512}, // names no kernel: ignored
        {true, false, "Plain", BitKernel::Popcnt},
        {true, true, "fastest", BitKernel::Avx512},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseBitKernel(c.popcnt, c.avx512, c.request), c.chosen)
            << c.popcnt << c.avx512 << " " << (c.request ? c.request : "(none)");
}

// What the processor reports, by the names it is asked: the AVX-512 kernel only with both the
// foundation and the vector popcount (a processor with AVX-512F alone would stop at its first
// vector popcount on an illegal instruction).
TEST(BitKernel, KernelsFollowWhatTheProcessorReports) {
    struct Case {
        std::vector<std::string_view> reported;
        BitKernel best;
    };
    const Case cases[] = {
        {{}, BitKernel::Plain},
        {{"popcnt"}, BitKernel::Popcnt},
        {{"popcnt", "avx512f"}, BitKernel::Popcnt},
        {{"popcnt", "avx512vpopcntdq"}, BitKernel::Popcnt},
        {{"avx512f", "avx512vpopcntdq"}, BitKernel::Plain},
        {{"popcnt", "avx512f", "avx512vpopcntdq"}, BitKernel::Avx512},
        {{"popcnt", "avx512f", "avx512bw", "avx512vl", "avx2"}, BitKernel::Popcnt},
    };
    for (const Case& c : cases) {
        const KernelSupport s = kernelSupport([&](std::string_view feature) {
            return std::find(c.reported.begin(), c.reported.end(), feature) != c.reported.end();
        });
        std::string named;
        for (const std::string_view f : c.reported)
            named += std::string(f) + " ";
        EXPECT_EQ(chooseBitKernel(s.popcnt, s.avx512, nullptr), c.best) << named;
    }
#if defined(__GNUC__) && defined(__x86_64__)
    // This processor, asked directly.
    EXPECT_EQ(processorHas(BitKernel::Avx512), __builtin_cpu_supports("popcnt") &&
                                                   __builtin_cpu_supports("avx512f") &&
                                                   __builtin_cpu_supports("avx512vpopcntdq"));
#endif
}

// ctest runs these once more with SORABAKO_BIT_KERNEL=plain and =popcnt (tests/CMakeLists.txt).
TEST(BitKernel, TheRunTakesTheProcessorsBestOrTheOneTheEnvironmentAsks) {
    const BitKernel chosen = bitKernel();
    EXPECT_TRUE(processorHas(chosen));
    EXPECT_EQ(chosen,
              chooseBitKernel(processorHas(BitKernel::Popcnt), processorHas(BitKernel::Avx512),
                              std::getenv("SORABAKO_BIT_KERNEL")));
    const std::vector<NumberMask> masks = {0b1110, 0, 0b1100, 0b111000};
    std::vector<int> out;
    sharingAtLeast(0b111110, masks.data(), 4, 3, out);
    EXPECT_EQ(out, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(firstSharingAtLeast(0b111110, masks.data(), 4, 2), 0);
    EXPECT_EQ(firstSharingAtLeast(0b110000, masks.data(), 4, 2), 3);
}
