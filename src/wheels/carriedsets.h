#pragma once
// The sets tools/wheelsearch found, as it writes them to carriedsets.cpp: each line five
// numbers of 1..v, one character each (1-9, then A = 10 .. V = 31).

#include "model/drawtable.h"

#include <span>
#include <vector>

namespace sorabako {

struct CarriedSet {
    int v;
    int match;
    int ifDrawn;
    const char* lines;
};

std::span<const CarriedSet> carriedSets();

// The lines of one set on 1..v; empty for text that is not whole lines of those characters.
std::vector<NumberMask> decodeCarriedLines(const char* text);

} // namespace sorabako
