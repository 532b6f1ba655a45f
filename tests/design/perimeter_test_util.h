// Columns and measures shared by the tests of the per-code perimeters.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "parameter/model/beton.h"
#include "parameter/model/custom_rundschnitt.h"
#include "parameter/model/stuetze.h"

namespace pzw {

constexpr double kPiD = 3.14159265358979323846;

// Initialize comes first, so a column that is dimensioned again keeps nothing from its earlier
// shape or edges. The measures carry lu_mm themselves and so do not depend on the global unit.
inline void Dimension(TCustomStuetze& s, TStuetzentyp t, double A, double B, double C = 0,
                      TStuetzeRaenderSet aRaender = {}, double RandA = 0, double RandB = 0) {
    s.Initialize();
    s.FTyp = t;
    s.FA.SetValueAndUnit(A, lu_mm, true);
    s.FB.SetValueAndUnit(B, lu_mm, true);
    s.FC.SetValueAndUnit(C, lu_mm, true);
    s.FRandA.SetValueAndUnit(RandA, lu_mm, true);
    s.FRandB.SetValueAndUnit(RandB, lu_mm, true);
    s.FRaender = aRaender;
}

inline double LengthOf(const TCustomRundschnitt& r, TRundschnitttyp aTyp) {
    double sum = 0;
    for (const auto& s : r.List()) {
        if (s->Typ() != aTyp) continue;
        // Adding 4 pi before the remainder keeps the sweep of an arc that crosses angle zero
        // positive: from 350 to 10 degrees gives -340 + 720 = 380, and so 20 degrees. Straight
        // pieces count with the distance of their end points.
        sum += s->IsArc()
                   ? s->Radius() *
                         std::fmod(s->EndAngleLokalRad() - s->StartAngleLokalRad() + 4 * kPiD, 2 * kPiD)
                   : s->P1().Distance(s->P2());
    }
    return sum;
}

inline int CountOf(const TCustomRundschnitt& r, TRundschnitttyp aTyp) {
    return static_cast<int>(
        std::count_if(r.List().begin(), r.List().end(), [&](const auto& s) { return s->Typ() == aTyp; }));
}

// A US slab 250 thick with d = 200 and a top cover of 20 (global unit).
inline void InitUSSlab(TBetonUS& aSlab) {
    // The numbers are read in the global unit, so a caller who means millimetres has to set lu_mm
    // beforehand, as the fixture below does.
    aSlab.Initialize();
    aSlab.FPlattendicke.SetValueInGlobalUnit(250, true);
    aSlab.FNutzhoehe_dx.SetValueInGlobalUnit(200, true);
    aSlab.FNutzhoehe_dy.SetValueInGlobalUnit(200, true);
    aSlab.FBetondeckungOben.SetValueInGlobalUnit(20, true);
}

// Lengths in millimetres; the perimeters (of class TDefault unless told) are built around a
// column with an unused concrete.
template <typename TDefault>
class PerimeterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FBeton.Initialize();
        // The global unit is shared by the whole program; it is kept here and put back in
        // TearDown, so later tests do not inherit millimetres.
        FKeep = TLengthValue::GlobalUnit;
        TLengthValue::GlobalUnit = lu_mm;
    }
    void TearDown() override { TLengthValue::GlobalUnit = FKeep; }
    template <typename T = TDefault>
    std::unique_ptr<T> Build(const TCustomStuetze& s, double d, double R) {
        // Each call makes a new perimeter that the caller owns, so several can be compared side by
        // side.
        auto r = std::make_unique<T>();
        r->InitRundschnitt(s, FBeton, d, R, false);
        return r;
    }
    TBetonEU FBeton;
    TLengthUnit FKeep = lu_mm;
};

}  // namespace pzw
