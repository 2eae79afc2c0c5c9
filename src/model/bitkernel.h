#pragma once
// The one place that ANDs a number mask with many others and counts the shared bits. Three
// builds of the same loops, picked once at run time by what the processor has: plain code for
// the baseline x86-64 the packages are built for, the popcount instruction, and AVX-512's vector
// popcount over sixteen masks at a time. Every kernel gives the same answers.

#include "model/drawtable.h"

#include <functional>
#include <string_view>
#include <vector>

namespace sorabako {

// In order of speed; a lower one runs on every processor a higher one runs on.
enum class BitKernel { Plain, Popcnt, Avx512 };

// "plain", "popcnt", "avx512": the names SORABAKO_BIT_KERNEL takes.
const char* bitKernelName(BitKernel kernel);

// The fastest kernel the processor has, lowered to `request` (a kernel's name, or null) where
// that names a slower one. A request never picks a kernel the processor lacks; text that names
// no kernel is ignored.
BitKernel chooseBitKernel(bool hasPopcnt, bool hasAvx512Vpopcntdq, const char* request);

// The kernels a processor can run, from the features it reports, asked by the names GCC and
// clang give them ("popcnt", "avx512f", "avx512vpopcntdq"): the AVX-512 kernel needs the
// foundation, the vector popcount and popcount itself, since it is built with all three.
struct KernelSupport {
    bool popcnt = false;
    bool avx512 = false;
};
KernelSupport kernelSupport(const std::function<bool(std::string_view feature)>& reports);

// Whether this processor (and this build) can run `kernel`.
bool processorHas(BitKernel kernel);

// The kernel this run uses: chosen at the first call from the processor and the environment
// variable SORABAKO_BIT_KERNEL (for tests and benchmarks), then kept.
BitKernel bitKernel();

// Appends to `out`, in order, every index i in [0, count) where masks[i] is 0 or shares at least
// `atLeast` numbers with `mask`. (A zero mask is a draw whose numbers are not well formed: the
// caller judges it another way.)
void sharingAtLeast(NumberMask mask, const NumberMask* masks, int count, int atLeast,
                    std::vector<int>& out);

// The first index i in [0, count) where masks[i] shares at least `atLeast` numbers with `mask`;
// -1 where none does.
int firstSharingAtLeast(NumberMask mask, const NumberMask* masks, int count, int atLeast);

// The same with a kernel named, which the processor must have (processorHas).
void sharingAtLeastWith(BitKernel kernel, NumberMask mask, const NumberMask* masks, int count,
                        int atLeast, std::vector<int>& out);
int firstSharingAtLeastWith(BitKernel kernel, NumberMask mask, const NumberMask* masks, int count,
                            int atLeast);

} // namespace sorabako
