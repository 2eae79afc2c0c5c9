/*
 * Answers, for one number mask against an array of masks, which entries share at least a given
 * number of bits, or which is the first to do so. The plain and popcount kernels inline the same
 * scalar loops under different instruction targets, while the AVX-512 kernels test sixteen 32-bit
 * lanes at a time. processor() asks the CPU once, and bitKernel() picks the kernel once from that
 * and from SORABAKO_BIT_KERNEL. The public calls dispatch through a switch that falls back to the
 * plain loop. On builds that are not GCC-style x86-64, every kernel runs the plain loop and the
 * processor reports no features.
 */
#include "model/bitkernel.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__GNUC__) && defined(__x86_64__)
// Only GCC-compatible compilers on x86-64 get the target attributes and intrinsics; elsewhere the
// fallbacks further down stand in.
#define SORABAKO_X86_KERNELS 1
#include <immintrin.h>
#else
#define SORABAKO_X86_KERNELS 0
#endif

namespace sorabako {

namespace {

// The loops of the scalar kernels. Inlined into each kernel always, so that the bit count is
// built with the kernel's instructions.
#define SORABAKO_INLINE __attribute__((always_inline)) inline

SORABAKO_INLINE void scanSharing(NumberMask mask, const NumberMask* masks, int count, int atLeast,
                                 std::vector<int>& out) {
    for (int i = 0; i < count; ++i) {
        const NumberMask other = masks[i];
        // A zero mask is reported whatever the threshold, so the caller can judge malformed draws
        // by text; scanFirst has no such case.
        if (other == 0 || __builtin_popcount(mask & other) >= atLeast)
            out.push_back(i);
    }
}

// Returns the lowest matching index; here a zero mask matches only when atLeast is 0 or less.
SORABAKO_INLINE int scanFirst(NumberMask mask, const NumberMask* masks, int count, int atLeast) {
    for (int i = 0; i < count; ++i)
        if (__builtin_popcount(mask & masks[i]) >= atLeast)
            return i;
    return -1;
}

void sharingPlain(NumberMask mask, const NumberMask* masks, int count, int atLeast,
                  std::vector<int>& out) {
    scanSharing(mask, masks, count, atLeast, out);
}

int firstPlain(NumberMask mask, const NumberMask* masks, int count, int atLeast) {
    return scanFirst(mask, masks, count, atLeast);
}

#if SORABAKO_X86_KERNELS

// Same loop as sharingPlain, but the target attribute lets __builtin_popcount compile to the
// popcnt instruction.
__attribute__((target("popcnt"))) void sharingPopcnt(NumberMask mask, const NumberMask* masks,
                                                     int count, int atLeast,
                                                     std::vector<int>& out) {
    scanSharing(mask, masks, count, atLeast, out);
}

__attribute__((target("popcnt"))) int firstPopcnt(NumberMask mask, const NumberMask* masks,
                                                  int count, int atLeast) {
    return scanFirst(mask, masks, count, atLeast);
}

// Sixteen masks a vector: AND, count the bits of each lane, compare with the threshold, and one
// bit per lane in a mask register says which match. The tail is loaded with a lane mask, so no
// read goes past the array.
#define SORABAKO_AVX512 __attribute__((target("avx512f,avx512vpopcntdq,popcnt")))

SORABAKO_AVX512 inline __mmask16 matching(__m512i mask, __m512i atLeast, __m512i masks) {
    // For each lane, the popcount of mask AND masks[i] is compared with atLeast as signed 32-bit
    // values; bit j of the result stands for lane j.
    return _mm512_cmpge_epi32_mask(_mm512_popcnt_epi32(_mm512_and_si512(mask, masks)), atLeast);
}

SORABAKO_AVX512 inline __mmask16 sharingOrEmpty(__m512i mask, __m512i atLeast, __m512i masks) {
    // testn sets the bit of every lane that is zero, adding the empty draws that the scalar loop
    // also reports.
    return matching(mask, atLeast, masks) | _mm512_testn_epi32_mask(masks, masks);
}

// Sixteen draws hold one that shares three with a row about one time in four, too often and too
// unpredictably to branch on: a block's matches are first written as bits, a 16-bit word a vector,
// with no branch, and then the few bits set are read out, four words at a time.
constexpr int kBlock = 1024;

SORABAKO_AVX512 void sharingAvx512(NumberMask mask, const NumberMask* masks, int count, int atLeast,
                                   std::vector<int>& out) {
    const __m512i wanted = _mm512_set1_epi32(static_cast<int>(mask));
    const __m512i least = _mm512_set1_epi32(atLeast);
    // 64 words: one 16-bit word for each 16 masks of a 1024-mask block.
    std::uint16_t lanes[kBlock / 16];
    for (int from = 0; from < count; from += kBlock) {
        const int to = std::min(count, from + kBlock);
        int written = 0;
        int i = from;
        for (; i + 16 <= to; i += 16)
            lanes[written++] = sharingOrEmpty(wanted, least, _mm512_loadu_si512(masks + i));
        if (i < to) {
            // For example, 5 masks left gives a tail of 0b11111. The masked load fills the other
            // lanes with zero, which sharingOrEmpty would report as empty draws, so the AND with
            // tail drops them.
            const __mmask16 tail = static_cast<__mmask16>((1u << (to - i)) - 1);
            lanes[written++] =
                sharingOrEmpty(wanted, least, _mm512_maskz_loadu_epi32(tail, masks + i)) & tail;
        }
        for (int w = 0; w < written; w += 4) {
            // Packs words w..w+3 into 64 bits, so bit 16k+j stands for mask from + 16(w+k) + j.
            // Clearing the lowest set bit on each turn appends the indices in ascending order.
            std::uint64_t bits = 0;
            for (int k = 0; k < 4 && w + k < written; ++k)
                bits |= std::uint64_t(lanes[w + k]) << (16 * k);
            for (; bits != 0; bits &= bits - 1)
                out.push_back(from + 16 * w + std::countr_zero(bits));
        }
    }
}

// Four vectors a round while nothing matches, since a checker mostly scans far before it finds
// a line or learns there is none.
SORABAKO_AVX512 int firstAvx512(NumberMask mask, const NumberMask* masks, int count, int atLeast) {
    const __m512i wanted = _mm512_set1_epi32(static_cast<int>(mask));
    const __m512i least = _mm512_set1_epi32(atLeast);
    int i = 0;
    for (; i + 64 <= count; i += 64) {
        const unsigned a = matching(wanted, least, _mm512_loadu_si512(masks + i));
        const unsigned b = matching(wanted, least, _mm512_loadu_si512(masks + i + 16));
        const unsigned c = matching(wanted, least, _mm512_loadu_si512(masks + i + 32));
        const unsigned d = matching(wanted, least, _mm512_loadu_si512(masks + i + 48));
        // The lane order puts a before b, c and d, so the lowest set bit is the first match among
        // the 64.
        const std::uint64_t lanes = a | b << 16 | std::uint64_t(c) << 32 | std::uint64_t(d) << 48;
        if (lanes != 0)
            return i + std::countr_zero(lanes);
    }
    // At most three whole vectors remain after the 64-wide rounds.
    for (; i + 16 <= count; i += 16)
        if (const unsigned lanes = matching(wanted, least, _mm512_loadu_si512(masks + i)))
            return i + std::countr_zero(lanes);
    if (i < count) {
        const __mmask16 tail = static_cast<__mmask16>((1u << (count - i)) - 1);
        // Zero-filled tail lanes would match when atLeast is 0 or less; the AND with tail keeps
        // them out.
        const unsigned lanes =
            matching(wanted, least, _mm512_maskz_loadu_epi32(tail, masks + i)) & tail;
        if (lanes != 0)
            return i + std::countr_zero(lanes);
    }
    return -1;
}

KernelSupport askProcessor() {
    // Called first, so that __builtin_cpu_supports has the processor's features to report.
    __builtin_cpu_init();
    // __builtin_cpu_supports takes a literal only; a name it is not asked here is not there.
    return kernelSupport([](std::string_view feature) {
        if (feature == "popcnt")
            return __builtin_cpu_supports("popcnt") != 0;
        if (feature == "avx512f")
            return __builtin_cpu_supports("avx512f") != 0;
        if (feature == "avx512vpopcntdq")
            return __builtin_cpu_supports("avx512vpopcntdq") != 0;
        return false;
    });
}

#else

void sharingPopcnt(NumberMask mask, const NumberMask* masks, int count, int atLeast,
                   std::vector<int>& out) {
    sharingPlain(mask, masks, count, atLeast, out);
}
int firstPopcnt(NumberMask mask, const NumberMask* masks, int count, int atLeast) {
    return firstPlain(mask, masks, count, atLeast);
}
void sharingAvx512(NumberMask mask, const NumberMask* masks, int count, int atLeast,
                   std::vector<int>& out) {
    sharingPlain(mask, masks, count, atLeast, out);
}
int firstAvx512(NumberMask mask, const NumberMask* masks, int count, int atLeast) {
    return firstPlain(mask, masks, count, atLeast);
}

KernelSupport askProcessor() {
    // No x86 features are reported here, so processorHas is true only for Plain.
    return {};
}

#endif

const KernelSupport& processor() {
    // A function-local static: the processor is asked once, on first use, with an initialisation
    // the language makes thread-safe.
    static const KernelSupport p = askProcessor();
    return p;
}

} // namespace

KernelSupport kernelSupport(const std::function<bool(std::string_view feature)>& reports) {
    KernelSupport s;
    s.popcnt = reports("popcnt");
    // Through short-circuit evaluation, avx512f and avx512vpopcntdq are asked only when popcnt is
    // present.
    s.avx512 = s.popcnt && reports("avx512f") && reports("avx512vpopcntdq");
    return s;
}

const char* bitKernelName(BitKernel kernel) {
    switch (kernel) {
    case BitKernel::Plain:
        return "plain";
    case BitKernel::Popcnt:
        return "popcnt";
    case BitKernel::Avx512:
        return "avx512";
    }
    // Reached only for a value outside the enumerators.
    return "plain";
}

BitKernel chooseBitKernel(bool hasPopcnt, bool hasAvx512Vpopcntdq, const char* request) {
    // With no request, or one that names no kernel, the ceiling stays at the top, so only the
    // processor limits the choice.
    BitKernel ceiling = BitKernel::Avx512;
    if (request) {
        for (const BitKernel k : {BitKernel::Plain, BitKernel::Popcnt, BitKernel::Avx512})
            if (std::strcmp(request, bitKernelName(k)) == 0)
                ceiling = k;
    }
    // The comparisons follow the enum order. For example, "popcnt" on an AVX-512 processor gives
    // Popcnt, "avx512" on a popcount-only one gives Popcnt, and "plain" always gives Plain.
    if (hasAvx512Vpopcntdq && ceiling >= BitKernel::Avx512)
        return BitKernel::Avx512;
    if (hasPopcnt && ceiling >= BitKernel::Popcnt)
        return BitKernel::Popcnt;
    return BitKernel::Plain;
}

bool processorHas(BitKernel kernel) {
    switch (kernel) {
    case BitKernel::Plain:
        return true;
    case BitKernel::Popcnt:
        return processor().popcnt;
    case BitKernel::Avx512:
        return processor().avx512;
    }
    return false;
}

BitKernel bitKernel() {
    // The environment variable is read on the first call only; later changes to it have no effect
    // during this run.
    static const BitKernel chosen =
        chooseBitKernel(processor().popcnt, processor().avx512, std::getenv("SORABAKO_BIT_KERNEL"));
    return chosen;
}

void sharingAtLeastWith(BitKernel kernel, NumberMask mask, const NumberMask* masks, int count,
                        int atLeast, std::vector<int>& out) {
    switch (kernel) {
    case BitKernel::Avx512:
        return sharingAvx512(mask, masks, count, atLeast, out);
    case BitKernel::Popcnt:
        return sharingPopcnt(mask, masks, count, atLeast, out);
    case BitKernel::Plain:
        // Plain, and any value outside the enumerators, run the scalar loop.
        break;
    }
    sharingPlain(mask, masks, count, atLeast, out);
}

int firstSharingAtLeastWith(BitKernel kernel, NumberMask mask, const NumberMask* masks, int count,
                            int atLeast) {
    switch (kernel) {
    case BitKernel::Avx512:
        return firstAvx512(mask, masks, count, atLeast);
    case BitKernel::Popcnt:
        return firstPopcnt(mask, masks, count, atLeast);
    case BitKernel::Plain:
        break;
    }
    return firstPlain(mask, masks, count, atLeast);
}

void sharingAtLeast(NumberMask mask, const NumberMask* masks, int count, int atLeast,
                    std::vector<int>& out) {
    sharingAtLeastWith(bitKernel(), mask, masks, count, atLeast, out);
}

int firstSharingAtLeast(NumberMask mask, const NumberMask* masks, int count, int atLeast) {
    return firstSharingAtLeastWith(bitKernel(), mask, masks, count, atLeast);
}

} // namespace sorabako
