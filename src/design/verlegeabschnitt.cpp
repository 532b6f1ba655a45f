/*
 * Supplies the distance rules for laying studs along a string, and the split of its studs into
 * rails. The rules build on one another: the first spacing comes from the effective depth, the
 * first stud position from that spacing, and the second spacing shares the remaining extent among
 * the studs beyond area C. Results are whole numbers, mostly on a grid of five or ten, so the
 * direction of each rounding matters. The methods keep no state of their own, and derived lists
 * can override the virtual ones.
 */
#include "design/verlegeabschnitt.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/tolerance.h"
#include "parameter/core/custom_parameter.h"
#include "parameter/core/inits.h"
#include "parameter/seams/catalogue_access.h"
#include "units/checked_int.h"
#include "units/invariant.h"

namespace pzw {

void TCustomVerlegeabschnitt::Assign(const TCustomVerlegeabschnitt* aSource) {
    if (aSource == nullptr) return;
    FAnzahlRails = aSource->FAnzahlRails;
    FNoRails = aSource->FNoRails;
}

int RoundEven(double aValue) {
    return RoundToInt(aValue);
}

// Truncates toward zero, so -7 / 2 gives -3; a zero divisor violates the invariant.
int DivTrunc(int aValue, int aDivisor) {
    PZW_INVARIANT(aDivisor != 0, "the layout divides by a spacing or count it has checked");
    return aValue / aDivisor;
}

bool IsFundament(TBauteilposition aBauteilposition) {
    return aBauteilposition == btFundamentPlatte || aBauteilposition == btEinzelfundament ||
           aBauteilposition == btStreifenFundament;
}

bool TCustomVerlegeabschnittList::IsEinVerlegebereich(const TCustomStuetze&) const {
    return true;
}

// Halves go to the even number: a spacing of 125 gives 62, one of 135 gives 68.
int TCustomVerlegeabschnittList::GetErsteLaengeStandard(double aAnkerabstand, double, double,
                                                        TBauteilposition) const {
    return RoundEven(aAnkerabstand / 2.0);
}

// Puts the second distance, this result plus the spacing, at about the effective depth. For a
// depth of 250 and a spacing of 130 the result is 120.
int TCustomVerlegeabschnittList::GetErsteLaengeOptimiert(double aAnkerabstand, double aNutzhoehe, double,
                                                         TBauteilposition) const {
    return 5 * RoundEven((aNutzhoehe - aAnkerabstand) / 5.0);
}

namespace {

bool IsOptimiert(TVerlegeart aVerlegeart) {
    return aVerlegeart == vaGeteiltOptimiert || aVerlegeart == vaUnGeteiltOptimiert;
}

}  // namespace

// Rounds down to tens so the factor is not exceeded: a depth of 250 gives 187 and then 180, or 137
// and then 130 for the optimised layouts.
int TCustomVerlegeabschnittList::GetFirstAnkerabstand(TVerlegeart aVerlegeart, double aNutzhoehe, double,
                                                      TBauteilposition) const {
    const double f = IsOptimiert(aVerlegeart) ? 0.55 : 0.75;
    return 10 * DivTrunc(FloorToInt(f * aNutzhoehe), 10);
}

// Shares the extent beyond a among the studs outside area C and rounds up, so that they still
// reach ls. For a = 250, ls = 690 and five studs with two in area C, 440 / 3 becomes 147 and then
// 150, provided the minimum is not larger.
int TCustomVerlegeabschnittList::SecondSpacing(TVerlegeart aVerlegeart, double a, double ls, double aSlFirst,
                                               const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl,
                                               int aAnkerAnzahlC) {
    if (aVerlegeart == vaStandard || aVerlegeart == vaUnGeteilt) return 0;
    const int m = aAnkerAnzahlC == 3 ? 3 : 2;
    // A string without studs beyond area C has no further spacing to share ls over; it keeps
    // the first spacing instead of dividing by zero.
    const double c = (a >= ls || aAnkeranzahl <= m)
                         ? RoundEven(aSlFirst)
                         : std::ceil((ls - a) / static_cast<double>(aAnkeranzahl - m));
    // The lower bound also applies when the first spacing is reused above.
    const double minimum = RoundEven(TInits::PZW::AnkerZwischenabstand_() + aPZW.dk.Value());
    const double v = std::max(c, minimum);
    const double tens = std::ceil(v / 10.0);
    // A value already on the grid within tolerance is taken as it is.
    if (SameValue(tens * 10.0, v)) return TruncToInt(v);
    return TruncToInt(10.0 * tens);
}

int TCustomVerlegeabschnittList::GetSecondAnkerabstand(TVerlegeart aVerlegeart, double aNutzhoehe, double,
                                                       double ls, double aSlFirst,
                                                       const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl,
                                                       int aAnkerAnzahlC) const {
    return SecondSpacing(aVerlegeart, aNutzhoehe, ls, aSlFirst, aPZW, aAnkeranzahl, aAnkerAnzahlC);
}

int TCustomVerlegeabschnittList::GetSecondAnkerabstandFundament(TVerlegeart aVerlegeart, double aNutzhoehe,
                                                                double, double ls, double aSlFirst,
                                                                const catalogue::TAnchorEUDB& aPZW,
                                                                int aAnkeranzahl, int aAnkerAnzahlC) const {
    return SecondSpacing(aVerlegeart, 0.8 * aNutzhoehe, ls, aSlFirst, aPZW, aAnkeranzahl, aAnkerAnzahlC);
}

double TCustomVerlegeabschnittList::GetBereichC(double aNutzhoehe, double) const {
    return aNutzhoehe;
}

// The axis directions are tested first and with a tolerance, so a point a rounding off an axis
// still counts as on it. The origin has no direction and gives qNothing.
TPZWDirection TCustomVerlegeabschnittList::GetQuadrant(const TPoint3D& P) {
    if (P.x == 0.0 && P.y == 0.0 && P.z == 0.0) return qNothing;
    const double a = GetVectorAngle(P);
    if (SameValue(a, 0.0) || SameValue(a, 360.0)) return qRight;
    if (SameValue(a, 90.0)) return qTop;
    if (SameValue(a, 180.0)) return qLeft;
    if (SameValue(a, 270.0)) return qBottom;
    if (a >= 0.0 && a <= 90.0) return q1;
    if (a >= 90.0 && a <= 180.0) return q2;
    if (a >= 180.0 && a <= 270.0) return q3;
    if (a >= 270.0 && a <= 360.0) return q4;
    return qNothing;
}

// Four left over become 2 + 2, since 3 + 1 would leave a rail with a single stud. Seven studs give
// 3, 2, 2.
void TCustomVerlegeabschnittList::SplitAnchorsStandard(int aAnkeranzahl, TAnchorIntegerList& aList) {
    aList.clear();
    int n = aAnkeranzahl;
    while (n > 0) {
        int take;
        if (n <= 3)
            take = n;
        else if (n == 4)
            take = 2;
        else
            take = 3;
        aList.push_back(take);
        n -= take;
    }
}

// The choice depends on whether the rail is the first, which carries the studs of area C. With
// three of them, four studs stay on one rail and eight give 3, 2, 3; with two, five give 2, 3 and
// seven give 2, 3, 2.
void TCustomVerlegeabschnittList::SplitAnchorsOptimized(int aAnkeranzahl, TAnchorIntegerList& aList,
                                                        int aAnkerAnzahlC) {
    aList.clear();
    int n = aAnkeranzahl;
    while (n > 0) {
        int take;
        if (n < 2)
            take = n;
        else if (aAnkerAnzahlC == 3) {
            if (n == 3)
                take = 3;
            else if (n == 4 && aList.empty())
                take = 4;
            else if (n < 5 || !aList.empty())
                take = 2;
            else
                take = 3;
        } else {
            if (n <= 3)
                take = n;
            else if (n == 4)
                take = 2;
            else
                take = aList.empty() ? 2 : 3;
        }
        aList.push_back(take);
        n -= take;
    }
}

double GetMaxFirstAnkerabstand(double aNutzhoehe) {
    const double d = aNutzhoehe;
    double x;
    if (d < 140.0)
        x = 0.0;
    else if (d < 161.0)
        x = 0.6 * d;
    else if (d < 181.0)
        x = 0.66 * d;
    else if (d < 341.0)
        x = 0.75 * d;
    else
        x = d / 6.0 + 200.0;
    return 5.0 * std::floor(x / 5.0);
}

// The limit depends on the full depth, the factor on aDv. For 200 and 180 in the standard layout,
// the smaller of 150 and 135 is taken and cut to 130.
int SiaFirstAnkerabstand(TVerlegeart aVerlegeart, double aNutzhoehe, double aDv) {
    const double f = IsOptimiert(aVerlegeart) ? 0.55 : 0.75;
    return 10 * DivTrunc(RoundEven(std::min(GetMaxFirstAnkerabstand(aNutzhoehe), f * aDv)), 10);
}

}  // namespace pzw
