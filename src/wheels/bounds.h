#pragma once
// How good a wheel is: the fewest lines any set could have (a sound lower bound), the best size
// published for the case, and whether that size is a proven minimum.

#include <QString>

#include <optional>

namespace sorabako {

struct WheelBounds {
    qint64 lower = 1;        // no set of fewer lines can hold the guarantee
    QString lowerName;       // 「Schönheim の下限」 or 「数え上げの下限」
    std::optional<int> best; // the smallest size published, where there is one
    bool bestProven = false; // `best` is known to be the minimum
    QString bestSource;      // where `best` comes from
};

// For m = t, the Schönheim bound and the La Jolla Covering Repository's best-known size; for
// m < t, the counting bound (no line covers more ways than it holds) and the minima proven in the
// literature for small pools.
WheelBounds wheelBounds(int poolSize, int match, int ifDrawn);

// The Schönheim bound for covering every t-subset of v numbers with lines of k.
qint64 schoenheimBound(int v, int k, int t);

} // namespace sorabako
