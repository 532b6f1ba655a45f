/*
 * Derives the bending quantities behind k_r from a whole position. Ratios and resistances go
 * through EUKinds and fall to 0 when slab or bars are of another kind. Moments go through Msd,
 * where the load's approximation level picks the formula; only level 2 needs the eccentricity from
 * Eu and the strip width, and so an up-to-date design section. Calckr joins both paths, one moment
 * and one resistance per direction.
 */
#include "design/helper_sia2013.h"

#include <algorithm>
#include <cmath>

#include "parameter/model/custom_rundschnitt.h"

namespace pzw {

namespace {

struct TEUKinds {
    const TBetonEU* Beton = nullptr;
    const TBewehrungEU* Bewehrung = nullptr;
    double fsd = 0;
    double fcd = 0;
};

// The European slab and bars with fsd and fcd of the code; empty pointers for other kinds.
TEUKinds EUKinds(const TPZWPosition& p) {
    TEUKinds k;
    k.Beton = dynamic_cast<const TBetonEU*>(p.FBeton.get());
    k.Bewehrung = dynamic_cast<const TBewehrungEU*>(p.FBewehrung.get());
    // One wrong kind clears both pointers, so callers need to test only Beton.
    if (!k.Beton || !k.Bewehrung) return {};
    k.fsd = k.Bewehrung->Getfsd(k.Beton->FEinwirkungsdauer, p.FBemessungsvorschrift);
    k.fcd = k.Beton->fcd(p.FBemessungsvorschrift);
    return k;
}

double Rhocalc(const TPZWPosition& p, bool aInX) {
    const TEUKinds k = EUKinds(p);
    if (!k.Beton) return 0;
    // With fcd 20 and fsd 435 the cap is 1.95, so a ratio of 2.5 percent enters as 1.95.
    return std::min(aInX ? k.Bewehrung->FRhoX : k.Bewehrung->FRhoY, 42.5 * k.fcd / k.fsd);
}

double Mrd(const TPZWPosition& p, double rho, double d) {
    const TEUKinds k = EUKinds(p);
    if (!k.Beton) return 0;
    // The 1e-5 turns percent into a ratio and N into kN: rho 1, d 200, fsd 435 and fcd 20 give 174
    // * 0.891 = 155. At the cap of Rhocalc the bracket reaches its lowest value, 0.7875.
    return d * d * (rho * 1e-5) * k.fsd * (1 - k.fsd * (rho * 0.01 / 2) / k.fcd);
}

// m_sd of one direction; aEdgeMax: the edges whose row takes max(1/8 + e / (2 b), 1/4).
double Msd(const TPZWPosition& p, double aInput, double e, double b, double Vdred, bool aEdgeMaxLR) {
    const auto& load = static_cast<const TLoadSIA2013&>(*p.FLoad);
    const TCustomStuetze& s = *p.FStuetze;
    switch (load.FPlattenrotation) {
        case prtNaeherungsstufe3:
            return aInput;
        case prtNaeherungsstufe1:
            return 0;
        case prtNaeherungsstufe2:
            break;
    }
    // e and b must share a unit: Vdred 800, e 100 and b 2000 give 800 * (0.125 + 0.025) = 120.
    if (s.IsInnen() || s.IsWandende() || s.IsWandecke()) return Vdred * (1.0 / 8 + e / (2 * b));
    if (s.IsEcke()) return Vdred * std::max(1.0 / 8 + e / b, 0.5);
    const bool lr = s.IsRandLinks() || s.IsRandRechts();
    const bool tb = s.IsRandOben() || s.IsRandUnten();
    // At left and right edges the x moment has the floor of 1/4, which governs up to e = b / 4;
    // the y moment takes the steeper e / b without a floor. Top and bottom edges swap the two.
    if (lr) return aEdgeMaxLR ? Vdred * std::max(1.0 / 8 + e / (2 * b), 0.25) : Vdred * (1.0 / 8 + e / b);
    if (tb) return aEdgeMaxLR ? Vdred * (1.0 / 8 + e / b) : Vdred * std::max(1.0 / 8 + e / (2 * b), 0.25);
    return 0;
}

double Eu(const TPZWPosition& p, double Vdred, bool aInX) {
    const auto& load = static_cast<const TLoadSIA2013&>(*p.FLoad);
    const TPoint3D c = p.FStuetze->Nachweisschnitt().Linienschwerpunkt();
    const double xc = TLengthValue::ConvertValue(aInX ? c.x : c.y, TLengthValue::GlobalUnit, lu_mm);
    // Moment over force is in metres, hence the factors of 1000. Signs count before fabs: 40 kNm,
    // 800 kN and a centroid at 10 mm give 40 mm. This mode needs a nonzero Vdred.
    if (load.FBetaMode == bmtErweitert)
        return std::fabs((aInX ? load.FMdy : load.FMdx) / Vdred - xc / 1000) * 1000;
    return std::fabs(xc);
}

}  // namespace

double THelperSIA2013::GetRhoxcalc(const TPZWPosition& aPosition) {
    return Rhocalc(aPosition, true);
}

double THelperSIA2013::GetRhoycalc(const TPZWPosition& aPosition) {
    return Rhocalc(aPosition, false);
}

double THelperSIA2013::GetMrdx(const TPZWPosition& aPosition) {
    if (!aPosition.FBeton) return 0;
    return Mrd(aPosition, GetRhoycalc(aPosition), aPosition.FBeton->FNutzhoehe_dy.GetValueIn(lu_mm));
}

double THelperSIA2013::GetMrdy(const TPZWPosition& aPosition) {
    if (!aPosition.FBeton) return 0;
    return Mrd(aPosition, GetRhoxcalc(aPosition), aPosition.FBeton->FNutzhoehe_dx.GetValueIn(lu_mm));
}

double THelperSIA2013::Geteux(const TPZWPosition& aPosition, double Vdred) {
    return Eu(aPosition, Vdred, true);
}

double THelperSIA2013::Geteuy(const TPZWPosition& aPosition, double Vdred) {
    return Eu(aPosition, Vdred, false);
}

double THelperSIA2013::Getmsdx(const TPZWPosition& aPosition, const TStahlpilzInfo& aStahlPilzInfo,
                               double Vdred) {
    const auto& load = static_cast<const TLoadSIA2013&>(*aPosition.FLoad);
    // Msd returns before using e and b at the other levels, so 0 and 1 are mere fillers.
    if (load.FPlattenrotation != prtNaeherungsstufe2) return Msd(aPosition, load.FMsdx, 0, 1, Vdred, true);
    return Msd(aPosition, load.FMsdx, Geteuy(aPosition, Vdred),
               aPosition.GetEffektiveVerlegebreiteX(aStahlPilzInfo), Vdred, true);
}

double THelperSIA2013::Getmsdy(const TPZWPosition& aPosition, const TStahlpilzInfo& aStahlPilzInfo,
                               double Vdred) {
    const auto& load = static_cast<const TLoadSIA2013&>(*aPosition.FLoad);
    if (load.FPlattenrotation != prtNaeherungsstufe2) return Msd(aPosition, load.FMsdy, 0, 1, Vdred, false);
    return Msd(aPosition, load.FMsdy, Geteux(aPosition, Vdred),
               aPosition.GetEffektiveVerlegebreiteY(aStahlPilzInfo), Vdred, false);
}

double THelperSIA2013::Calckr(const TPZWPosition& aPosition, const TStahlpilzInfo& aStahlPilzInfo,
                              double Vdred) {
    const auto* load = dynamic_cast<const TLoadSIA2013*>(aPosition.FLoad.get());
    const TEUKinds k = EUKinds(aPosition);
    // Must precede the Getmsd calls, which cast the load without testing its kind.
    if (!load || !k.Beton) return 0;
    const double d = k.Beton->Nutzhoehe();
    const double Es = k.Bewehrung->GetEs(su_N_mm2);
    const double psix = load->GetPsix(k.Beton->FNutzhoehe_dx.Value(), k.fsd, Es,
                                      Getmsdy(aPosition, aStahlPilzInfo, Vdred), GetMrdy(aPosition));
    const double psiy = load->GetPsiy(k.Beton->FNutzhoehe_dy.Value(), k.fsd, Es,
                                      Getmsdx(aPosition, aStahlPilzInfo, Vdred), GetMrdx(aPosition));
    const double kr = 1 / (0.45 + 0.18 * std::max(psix, psiy) * d * k.Beton->GetFaktorGroestkorn());
    // With psi 0 the quotient is 1 / 0.45 = 2.22, cut to 2; psi 0.01, d 200 and a grain factor of
    // 1 give 1 / 0.81 = 1.23.
    return kr >= 2 ? 2 : kr;
}

}  // namespace pzw
