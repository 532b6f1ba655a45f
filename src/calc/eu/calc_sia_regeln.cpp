/*
 * Supplies the Swiss rules as free functions that keep no state between calls: limits by effective
 * depth, stud counts, the iterated 2003 resistance and a grid search. The iteration and the search
 * get the caller's physics as callbacks. Such a callback may write to the caller's data, and the
 * search need not end on the value it returns, so callers that need matching data must evaluate
 * that value again.
 */
#include "calc/eu/calc_sia_regeln.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/eu/calc_gutachten.h"
#include "geometry/tolerance.h"
#include "units/checked_int.h"

namespace pzw {

double GetEtaSIA2003(double aNutzhoehe) {
    if (aNutzhoehe <= 200) return 1.0;
    if (aNutzhoehe >= 800) return 1.6;
    // A depth of 500 mm gives 1 + 300 * 0.001 = 1.3, and both ends meet the constant branches
    // without a jump.
    return 1 + (aNutzhoehe - 200) * 0.001;
}

double GetSmaxSIA(double aNutzhoehe) {
    const double d = aNutzhoehe;
    // Examples after rounding: d = 170 gives 112.2 and so 110 mm, d = 400 gives 266.7 and so 265
    // mm.
    double s = 0;
    if (d < 140)
        s = 0;
    else if (d < 161)
        s = 0.6 * d;
    else if (d < 181)
        s = 0.66 * d;
    else if (d < 341)
        s = 0.75 * d;
    else
        s = d / 6 + 200;
    // Down to a multiple of 5 mm; a product like 0.6 * 150 must not lose its last 5 mm to the
    // last bit of the factor.
    return 5 * std::floor(s / 5 + 1e-9);
}

bool IsAnkerdurchmesserZulaessigSIA(double aNutzhoehe, double aAnkerdurchmesser) {
    const double d = aNutzhoehe;
    if (d < 0) return false;
    if (d > 600) return true;
    // Holds for depths from 341 to 600 mm; deeper members have returned already.
    double largest = 26;
    if (d < 140)
        largest = 10;
    else if (d < 161)
        largest = 12;
    else if (d < 181)
        largest = 14;
    else if (d < 221)
        largest = 16;
    else if (d < 261)
        largest = 18;
    else if (d < 341)
        largest = 20;
    return aAnkerdurchmesser <= largest;
}

TVerlegeart SiaVerlegeart(TVerlegeart aVerlegeart, TBauteilposition aBauteilposition, TVerlegeart aTemplate) {
    if (aBauteilposition != btMassivDecke && aBauteilposition != btFundamentPlatte) return aTemplate;
    return VerlegeartOptimiert(aVerlegeart);
}

bool IsRailTooLongSIA(double aMaxStranglaenge, double aMaxAnkerabstand, TVerlegeart aVerlegeart) {
    if (SameValue(aMaxStranglaenge, aMaxAnkerabstand, std::fabs(aMaxStranglaenge) * 1e-12))
        return aVerlegeart == vaStandard || aVerlegeart == vaUnGeteilt;
    return aMaxStranglaenge < aMaxAnkerabstand;
}

double CalcAsErfSIA2003(double fcd, double d, double m) {
    constexpr double b = 1000;
    constexpr double q = 0.42 / 0.81;
    constexpr double fsd = 435;
    // The result is the smaller root of the quadratic moment equilibrium. If the moment exceeds
    // what the strip can carry there is no real root; the clamp then avoids the square root of a
    // negative number.
    const double s = std::max(b * fcd * d * d - 4 * q * m, 0.0);
    return (b * fcd * d - std::sqrt(b * fcd) * std::sqrt(s)) / (2 * fsd * q);
}

namespace {

double Verhaeltnis(double As, double X) {
    // Capping As at 8 * X keeps the ratio from falling below 1/8 for positive inputs. A zero X, as
    // in the first pass, or zero reinforcement gives 0 and not a division by zero.
    const double t = std::min(As, 8 * X);
    return IsZero(t) ? 0.0 : X / t;
}

}  // namespace

TVrdSIA2003 CalcVrdSIA2003(const TVrdSIA2003Input& e, const std::function<double(double V)>& aAsErf) {
    TVrdSIA2003 r;
    double X = 0;
    double V = 0;
    while (r.Passes < kSiaMaxVrdPasses) {
        ++r.Passes;
        const double ryx = e.bx * 0.15 * std::pow(2 * Verhaeltnis(e.Asx, X), 1.5);
        const double ryy = e.by * 0.15 * std::pow(2 * Verhaeltnis(e.Asy, X), 1.5);
        r.ry = std::max(ryx, ryy);
        r.kr = 1000 * std::min(1 / (450 + 0.9 * r.ry * e.kg), 1 / (1000 + 2.2 * e.dv));
        const double Vnew = e.dv * e.k * r.kr * e.taucd * e.u * e.ke / 1000;
        // The difference is signed, so a new value below the averaged one ends the iteration as
        // well.
        const double diff = Vnew - V;
        V = (V + Vnew) / 2;
        X = aAsErf(V) / 2;
        if (diff < 10) {
            r.Converged = true;
            break;
        }
    }
    r.VRd = V;
    return r;
}

int OptimisedStudCount(double L, double start, double s, int base) {
    // A short L needs no further row, so it is answered before the spacing is looked at. L = 500,
    // start = 100, s = 150 and base 2 give 2.67, rounded up to 3, and so 5 studs.
    if (start >= L) return base;
    if (!(s > 0)) return -1;
    return TruncToInt(CeilRatio((L - start) / s) + base);
}

TGridSearch SearchGrid(double start, double step, int maxSteps, bool monotone,
                       const std::function<bool(double x)>& reached) {
    TGridSearch r;
    if (maxSteps < 1) return {start, 0, true, 0};
    if (!monotone) {
        double x = start;
        for (int k = 1; k <= maxSteps; ++k) {
            x += step;
            ++r.Evaluations;
            if (reached(x)) {
                r.Value = x;
                r.Steps = k;
                return r;
            }
        }
        return {x, maxSteps, true, r.Evaluations};
    }
    // The grid values by the walk's own additions, made as far as a probe needs them.
    std::vector<double> raster{start};
    const auto at = [&](int k) {
        while (static_cast<int>(raster.size()) <= k) raster.push_back(raster.back() + step);
        return raster[static_cast<std::size_t>(k)];
    };
    const auto probe = [&](int k) {
        ++r.Evaluations;
        return reached(at(k));
    };
    int lo = 0;  // last step known not to reach (0: none tried)
    int hi = 1;
    // Doubling brackets the answer, halving then narrows it. If step 11 is the first to reach, the
    // probes are 1, 2, 4, 8, 16, 12, 10 and 11.
    for (;;) {
        if (probe(hi)) break;
        lo = hi;
        if (hi == maxSteps) return {at(maxSteps), maxSteps, true, r.Evaluations};
        // Comparing with half the limit avoids overflow when doubling and makes the last probe
        // fall exactly on maxSteps.
        hi = hi > maxSteps / 2 ? maxSteps : 2 * hi;
    }
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (probe(mid))
            hi = mid;
        else
            lo = mid;
    }
    r.Value = at(hi);
    r.Steps = hi;
    return r;
}

}  // namespace pzw
