#pragma once
// The sets tools/wheelsearch keeps in carriedsets.cpp: each line five numbers of 1..v as its bit
// mask (bit n for the number n), four bytes a line, in constant data that costs nothing at
// start-up.

#include "model/drawtable.h"

#include <span>

namespace sorabako {

struct CarriedSet {
    int v;
    int match;
    int ifDrawn;
    std::span<const NumberMask> lines;
};

std::span<const CarriedSet> carriedSets();

} // namespace sorabako
