// Written by tools/wheelsearch (docs/wheels.md says how to run it again); not edited by hand.
#include "wheels/carriedsets.h"

namespace sorabako {
namespace {
// clang-format off
constexpr CarriedSet kSets[] = {
    {0, 0, 0, ""},
    {8, 3, 4,
     "123562457834678"
    },
    {9, 3, 4,
     "1234812579145672357834689"
    },
    {10, 3, 4,
     "1249A1345613467157892368A2579A45789"
    },
    {11, 3, 4,
     "1289B13458137AB14569236AB2457A2678B34579689AB"
    },
    {12, 3, 4,
     "1238B12479135691458A17ABC235AC246BC2689A3489C367AB4579B5678C"
    },
};
// clang-format on
} // namespace

std::span<const CarriedSet> carriedSets() {
    return std::span<const CarriedSet>(kSets).subspan(1);
}

} // namespace sorabako
