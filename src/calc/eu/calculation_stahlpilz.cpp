/*
 * Sizes a steel shear head for the perimeter that the load requires, then checks its webs, frame
 * channels, welds and bearing area and condenses the outcome into one result kind. The Eurocode 2
 * and SIA entry points differ in how they size the head; both then hand over to one shared check,
 * which reads the size back from the position's head. The Eurocode 2 search drives this over a
 * candidate list, rebuilding the position's sections for each candidate it checks. Position and
 * result are changed in place, so they carry values from one candidate to the next. The flat-plate
 * width search stands apart and works through a callback.
 */
#include "calc/eu/calculation_stahlpilz.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "parameter/model/position.h"
#include "parameter/results/stahlpilz_result.h"
#include "units/checked_int.h"

namespace pzw {

namespace {

// Enters the moment resistance and, through Ffsd, the tie reinforcement under the head. Rho1 takes
// the reinforcement's own fsd instead.
constexpr double kfsd = 435.0;

TLengthRecord SteelHeadMm(double aValue) {
    return TLengthRecord(aValue, lu_mm);
}

double SteelHeadInMm(const TLengthRecord& aValue) {
    return aValue.GetValueIn(lu_mm);
}

// The reference cast throws std::bad_cast when the position holds another kind of concrete, so the
// functions here need a position of the EU family. The two accessors below behave alike.
TBetonEU& BetonOf(const TPZWPosition& aPosition) {
    return dynamic_cast<TBetonEU&>(*aPosition.FBeton);
}

TBewehrungEU& BewehrungOf(const TPZWPosition& aPosition) {
    return dynamic_cast<TBewehrungEU&>(*aPosition.FBewehrung);
}

TLoadEU& LoadOf(const TPZWPosition& aPosition) {
    return dynamic_cast<TLoadEU&>(*aPosition.FLoad);
}

// dp in mm: the mean effective depth less the embedment.
double dpOf(const TPZWPosition& aPosition) {
    const TCustomBeton& beton = *aPosition.FBeton;
    return SteelHeadInMm(
        TStahlpilz::Getdp(beton.NutzhoeheAsLengthValue(), beton.EinbindetiefeAsLengthValue()));
}

// rho1 = min(Rho / 100, 0.5 fcd / fsd, 0.02).
double Rho1(const TPZWPosition& aPosition) {
    // FRho is in percent. With FRho 2.5, fcd 14 and fsd 435 the terms are 0.025, 0.0161 and 0.02,
    // so the concrete term governs; with fcd 20 it rises to 0.023 and the fixed cap of 0.02 takes
    // over.
    const TBetonEU& beton = BetonOf(aPosition);
    const TBewehrungEU& bewehrung = BewehrungOf(aPosition);
    const TBemessungsvorschriftPZW code = aPosition.FBemessungsvorschrift;
    const double fsd = bewehrung.Getfsd(beton.FEinwirkungsdauer, code);
    return std::min({bewehrung.FRho / 100.0, 0.5 * beton.fcd(code) / fsd, 0.02});
}

// The web width w of the partial-area check: the flat plate's width, else the web thickness.
double Stegbreite(const TStahlpilz& aStahlpilz, double aStegdicke) {
    return aStahlpilz.FIsFlachblech ? SteelHeadInMm(aStahlpilz.Fbbl) : aStegdicke;
}

}  // namespace

// ---- rules ----

double StahlpilzFyk(double aStegdicke) {
    // Exactly 40 mm still counts as 355. Check asks separately for x and y, since vsp2 doubles the
    // y thickness: t = 25 gives 355 in x but 335 for the 50 mm in y.
    return aStegdicke > 40.0 ? 335.0 : 355.0;
}

double StahlpilzSchweissnaht(double aawmin) {
    // Infinity makes the later comparison with the web's limit come out as too large. A NaN passed
    // on would compare false there and hide the failed weld.
    if (!std::isfinite(aawmin)) return std::numeric_limits<double>::infinity();
    // 4.2 becomes 5, while 2.3 is raised to the minimum of 4.
    return std::max(std::ceil(aawmin), 4.0);
}

double StahlpilzSchweissnahtGrenze(double agw_tw) {
    // Doubling before the floor gives the half-millimetre grid: 7.3 becomes 14.6, then 14, then
    // 7.0.
    return std::floor(2.0 * agw_tw) / 2.0;
}

double StahlpilzFcdFertigteil(TEinwirkungsdauerType aEinwirkungsdauer) {
    // The values are 33.5 times the duration factor: 33.5 * 0.85 = 28.475 and 33.5 * 1.2 = 40.2.
    // An unlisted duration counts as 1.0.
    switch (aEinwirkungsdauer) {
        case ewdt0_85:
            return 28.475;
        case ewdt1_2:
            return 40.2;
        case ewdt1_0:
        default:
            return 33.5;
    }
}

// The comparison is strict, so a spacing of exactly 100 mm passes. Types other than vsp2 and vsp4
// have no minimum here.
bool IsStegabstandUnterMinimum(TVSPType aVSPType, double aasx, double aasy) {
    if (aVSPType == vsp2) return aasx < 100.0;
    if (aVSPType == vsp4) return aasx < 100.0 || aasy < 100.0;
    return false;
}

TStahlPilzResultKind StahlpilzResultKind(double aEtaTeilflaeche, bool aTraegerUndNaehteOk,
                                         bool aasxyUnterMinimum, bool aawZuGross, bool aAussparungImPilz) {
    // The order of the assignments is the priority: an opening in the head hides every other
    // finding, and a failed girder or weld hides the partial-area ratio.
    TStahlPilzResultKind kind = srkNotOK;
    if (aTraegerUndNaehteOk) kind = aEtaTeilflaeche <= 1.0 ? srkOK : srkTeilflaechenPressung;
    if (aasxyUnterMinimum) kind = srkNotPossibleasxymin;
    if (aawZuGross) kind = srkNotPossibleaw;
    if (aAussparungImPilz) kind = srkNotPossibleOpening;
    return kind;
}

// ---- the checks of one configuration ----

// What the two codes do differently in the shared frame.
struct TCalculation_Stahlpilz::TCode {
    // Selects the weld branch in Check, where the result is cast to the matching class; a flag
    // that disagrees with the result type throws there.
    bool IsEC2 = true;
    double Gamma = 1.0;  // of the steel
    // Eurocode 2 puts the eccentricity here as beta * Vd with k = 1; SIA passes the plain Vd and
    // lowers the resistances through k = ke.
    double V = 0.0;      // the load of the moment distribution and the girders
    double k = 1.0;      // of the girder and partial-area checks
};

void TCalculation_Stahlpilz::CalcEC2(TPZWPosition& aPosition, const TStahlpilzCalcItem& aItem, double abeta,
                                     double aVd, TStahlpilzResultEC2& aResult) {
    TStahlpilz& pilz = *aPosition.FStahlpilz;
    const TBetonEU& beton = BetonOf(aPosition);
    const double dp = dpOf(aPosition);
    catalogue::TStahlProfil_UNP profil;
    // Loads into a local profile without contour lists, so the profile stored in the position's
    // head is left alone.
    catalogue::LoadProfilByID(aItem.ProfilID, profil, nullptr);

    const TStressRecord vrd = TStahlpilz::GetvrdEC2(aPosition.FBemessungsvorschrift, SteelHeadMm(dp),
                                                    aPosition.FStuetze->Umfang(), Rho1(aPosition), beton);
    auto* stuetzeEC2 = dynamic_cast<TStuetzeEC2*>(aPosition.FStuetze.get());
    auto* loadEC2 = dynamic_cast<TLoadEC2*>(aPosition.FLoad.get());
    // A TLoadEC2 works out beta again for the head now in the position; other loads keep abeta.
    // This value sizes the perimeter, whereas the girders get abeta * aVd below.
    const double betaLoad =
        loadEC2 ? loadEC2->GetBetaValue(aVd, stuetzeEC2, aPosition.GetStahlPilzInfo()) : abeta;
    const TLengthRecord uerf =
        TStahlpilz::GetuerfEC2(TForceRecord(aVd, fu_kN), vrd, betaLoad, SteelHeadMm(dp));
    // Writes the head size into the position, from where Check reads Fx and Fy, so it has to run
    // first.
    pilz.CalcxyEC2(uerf, SteelHeadMm(dp), *aPosition.FStuetze, &profil);
    // Must stay equal to the Gamma handed to Check in the next statement.
    aResult.FGammaM0 = 1.0;
    Check(aPosition, aItem, TCode{true, 1.0, abeta * aVd, 1.0}, aVd, dp, uerf, aResult);
}

void TCalculation_Stahlpilz::CalcSIA(TPZWPosition& aPosition, const TStahlpilzCalcItem& aItem, double akr,
                                     double ake, double aVd, TStahlpilzResultSIA& aResult) {
    TStahlpilz& pilz = *aPosition.FStahlpilz;
    const TBetonEU& beton = BetonOf(aPosition);
    const TLoadEU& load = LoadOf(aPosition);
    const double dp = dpOf(aPosition);
    catalogue::TStahlProfil_UNP profil;
    catalogue::LoadProfilByID(aItem.ProfilID, profil, nullptr);

    const TLengthRecord lmax =
        TStahlpilz::GetMaxl(SteelHeadMm(load.MaxLx(lu_mm)), SteelHeadMm(load.MaxLy(lu_mm)), SteelHeadMm(dp));
    aResult.Flmax = lmax.GetValueIn(lu_m);
    const double fcd = beton.fcd(aPosition.FBemessungsvorschrift);
    // Stored for the result; the resisting stress below uses akr exactly as the caller passed it.
    aResult.Fry = SteelHeadInMm(
        TStahlpilz::Getry(SteelHeadMm(dp), TForceRecord(aVd, fu_kN), lmax, BewehrungOf(aPosition).FRho, fcd));
    aResult.Fkrmin = akr;
    const TStressRecord vrd =
        TStahlpilz::GetvrdSIA(aPosition.FBemessungsvorschrift, akr, beton.Taucd(), SteelHeadMm(dp));
    const TLengthRecord uerf = TStahlpilz::GetuerfSIA(TForceRecord(aVd, fu_kN), vrd, ake, SteelHeadMm(dp));
    pilz.CalcxySIA(uerf, SteelHeadMm(dp), *aPosition.FStuetze, &profil);
    Check(aPosition, aItem, TCode{false, 1.05, aVd, ake}, aVd, dp, uerf, aResult);
}

// Precondition: the position's head has already been sized for auerf. The early returns set the
// result kind but leave the remaining fields as they were, possibly from an earlier candidate.
void TCalculation_Stahlpilz::Check(TPZWPosition& aPosition, const TStahlpilzCalcItem& aItem,
                                   const TCode& aCode, double aVd, double adp, const TLengthRecord& auerf,
                                   TCustomStahlpilzResult& R) {
    const TStahlpilz& pilz = *aPosition.FStahlpilz;
    R.Fuerf = auerf.GetValueIn(lu_m);
    R.Fx = SteelHeadInMm(pilz.Fx);
    R.Fy = SteelHeadInMm(pilz.Fy);
    const TBetonEU& beton = BetonOf(aPosition);
    const TCustomStuetze& stuetze = *aPosition.FStuetze;
    const TCustomLoad& load = *aPosition.FLoad;
    catalogue::TStahlProfil_UNP profil;
    catalogue::LoadProfilByID(aItem.ProfilID, profil, nullptr);

    // Does the head fit?
    if (aPosition.GetMaxStahlPilzHoehe() < profil.Fgw_h) {
        R.FStahlPilzResultKind = srkNotPossibleHeight;
        return;
    }
    // A head with user parameters skips the width limit. R.Fx has to be filled before this point.
    if (!pilz.FIsUserParameter && SteelHeadInMm(pilz.GetxpMax(SteelHeadMm(adp))) < R.Fx) {
        R.FStahlPilzResultKind = srkNotPossibleWidth;
        return;
    }

    R.FVSPType = aItem.VSPType;
    R.FProfilID = aItem.ProfilID;
    R.Fhp = profil.Fgw_h;
    // From mm2 to m2: a 300 x 300 column gives 0.09.
    R.FALoad = stuetze.Flaeche() * 1e-6;
    R.Ffsd = kfsd;
    R.FStegdickeX = aItem.t;
    R.FStegdickeY = aItem.VSPType == vsp2 ? 2.0 * aItem.t : aItem.t;

    const int nx = TStahlpilz::GetAnzahlStegeX(aItem.VSPType);
    const int ny = TStahlpilz::GetAnzahlStegeY(aItem.VSPType);
    // A head type without webs in one direction cannot carry the load to its frame that way:
    // such a candidate is never accepted.
    if (nx == 0 || ny == 0) {
        R.FStahlPilzResultKind = srkNotOK;
        return;
    }

    const double A = stuetze.A(), B = stuetze.B(), x = R.Fx, y = R.Fy;
    R.Fmrd = TStahlpilz::GetMrd(BewehrungOf(aPosition).FRho, SteelHeadMm(adp), kfsd,
                                beton.fcd(aPosition.FBemessungsvorschrift));
    const TLengthValuePoint as = pilz.Calcasxy(A, B, aItem.VSPType, R.FStegdickeX, R.FStegdickeY);
    R.Fasx = SteelHeadInMm(as.x);
    R.Fasy = SteelHeadInMm(as.y);
    // The overhang beyond the outer web on each side: x = 800 with a spacing of 200 leaves 300.
    R.Fax = (x - R.Fasx) / 2.0;
    R.Fay = (y - R.Fasy) / 2.0;
    // From the column face to the frame channel: x = 800, A = 300 and a channel width of 60 leave
    // 250 - 60 = 190.
    R.Fcx = (x - A) / 2.0 - profil.Fgw_b;
    R.Fcy = (y - B) / 2.0 - profil.Fgw_b;

    // Main girders: the webs.
    TNachweisHaupttraeger& haupt = *R.FNachweisHaupttraeger;
    TMomentenverlauf& m = *R.FMomentenverlauf;
    // The height reduced for a flat plate carries through to the section moduli, the shear areas
    // and the weld length.
    const double hw = pilz.FIsFlachblech ? profil.Fgw_h - 15.0 : profil.Fgw_h;
    haupt.Fnx = nx;
    haupt.Fny = ny;
    haupt.Ffykx = StahlpilzFyk(R.FStegdickeX);
    haupt.Ffyky = StahlpilzFyk(R.FStegdickeY);
    haupt.FSigmardx = haupt.Ffykx / aCode.Gamma;
    haupt.FSigmardy = haupt.Ffyky / aCode.Gamma;
    haupt.FTaurdx = haupt.Ffykx / (std::sqrt(3.0) * aCode.Gamma);
    haupt.FTaurdy = haupt.Ffyky / (std::sqrt(3.0) * aCode.Gamma);
    // Plastic modulus t * h² / 4, turned from mm3 into cm3 by 0.001: t = 20 and hw = 200 give 200
    // cm3. The areas below use 0.01 for mm2 to cm2, here 40 cm2.
    haupt.Fwplx = R.FStegdickeX * 0.001 * hw * hw / 4.0;
    haupt.Fwply = R.FStegdickeY * 0.001 * hw * hw / 4.0;
    m.FAhx = R.FStegdickeX * 0.01 * hw;
    m.FAhy = R.FStegdickeY * 0.01 * hw;
    haupt.Fhpx = hw;
    haupt.Fhpy = hw;

    // Edge girders: the frame channels.
    TNachweisRandtraeger& rand = *R.FNachweisRandtraeger;
    rand.Ffyk = 355.0;
    rand.FSigmard = 355.0 / aCode.Gamma;
    rand.Ftaurd = 355.0 / (std::sqrt(3.0) * aCode.Gamma);
    // The first moment of half the section is half the plastic modulus, also in cm3, so it can be
    // added to Fwplx and Fwply below.
    rand.FSy = profil.Fsw_Wply * 0.001 / 2.0;
    rand.FA = profil.Fsw_A * 0.01;

    // Moment distribution.
    const double Sy = rand.FSy;
    // The shares of nx webs and two edge girders add up to 1 in each direction. With Fwplx = 200,
    // nx = 2 and Sy = 50 the denominator is 600: each web takes 1/3 and each edge girder 1/6.
    m.Falphahx = haupt.Fwplx / (haupt.Fwplx * nx + 4.0 * Sy);
    m.Falphahy = haupt.Fwply / (haupt.Fwply * ny + 4.0 * Sy);
    m.Falpharx = 2.0 * Sy / (4.0 * Sy + nx * haupt.Fwplx);
    m.Falphary = 2.0 * Sy / (4.0 * Sy + ny * haupt.Fwply);
    // kN over m2 times 0.001 is N/mm2: 900 kN on 0.09 m2 gives 10.
    m.Fp = aCode.V * 0.001 / R.FALoad;
    // Radius in mm of the circle with the column's area: 0.09 m2 gives about 169.
    m.Fb = std::sqrt(R.FALoad / std::numbers::pi) * 1000.0;
    m.Fa = 0.22 * std::max(load.MaxLx(lu_mm), load.MaxLy(lu_mm));
    m.Fmue = 0.2;
    // mr is passed just a distance from the centre, so keep the assignments to m above ahead of
    // these calls.
    m.FDeltamr = (m.mr(A / 2.0) - m.mr(x / 2.0)) * 0.001;
    m.FDeltamp = (m.mr(0.0) - m.mr(x / 2.0)) * 0.001;
    m.FDeltaM = m.FDeltamp * x / 3000.0;

    rand.Calc(m, aCode.V, x, y, R.Fax, R.Fay, aCode.k);
    haupt.Calc(m, aCode.V, aCode.k);
    CalcTeilflaechenpressung(aPosition, aItem, aCode.k, aVd, R);

    // Welds.
    TCustomNachweisSchweissnaehte& naehte = *R.FNachweisSchweissnaehte;
    // Needs the shear forces from haupt.Calc, so the welds come after the girders.
    naehte.Ffed = std::max(haupt.FVedx, haupt.FVedy);
    naehte.FDeltaL = 2.0 * hw * (aItem.VSPType == vsp4 ? 2.0 : 1.0);
    bool naehteOk = false;
    if (aCode.IsEC2) {
        auto& ec = dynamic_cast<TNachweisSchweissnaehteEC&>(naehte);
        auto& ec2 = dynamic_cast<TStahlpilzResultEC2&>(R);
        ec.Ffue = 490.0;
        ec.Fbw = 0.9;
        ec2.FGammaM2 = 1.25;
        // 490 / (0.9 * 1.25 * √3) is about 251 N/mm2. A force of 300 kN on 800 mm of weld then
        // needs 1.5 mm, which the minimum raises to 4.
        const double fvw = ec.Ffue / (ec.Fbw * ec2.FGammaM2 * std::sqrt(3.0));
        ec.Fawmin = ec.Ffed * 1000.0 / (fvw * ec.FDeltaL);
        ec.Faw = StahlpilzSchweissnaht(ec.Fawmin);
        ec.FTau = ec.Ffed * 1000.0 / (ec.Faw * ec.FDeltaL);
        naehteOk = ec.eta() <= 1.0;
    } else {
        auto& sia = dynamic_cast<TNachweisSchweissnaehteSIA&>(naehte);
        const double ke = aCode.k;
        sia.Ffue = 510.0;
        sia.ffw = 0.6 * 510.0;
        sia.ffy = 355.0;
        sia.ffs = 0.8 * 355.0;
        const double a1 = sia.Ffed * 1000.0 / (sia.FDeltaL * sia.ffw / 1.25 * ke);
        // The leg face is checked for half the force. A leg is √2 times the throat, hence the √2
        // here and the conversion to Fsmin below, where a throat of 5 gives a leg of 7.07.
        const double a2 = (sia.Ffed * 1000.0 / 2.0) / (std::sqrt(2.0) * sia.FDeltaL * sia.ffs / 1.25 * ke);
        sia.Fawmin = std::max(a1, a2);
        sia.Faw = StahlpilzSchweissnaht(sia.Fawmin);
        sia.Fsmin = 2.0 * sia.Faw / std::sqrt(2.0);
        sia.FFRda = 0.001 * sia.Faw * sia.FDeltaL * sia.ffw / 1.25 * ke;
        sia.FFRds = 0.001 * sia.Fsmin * sia.FDeltaL * sia.ffs / 1.25 * ke;
        naehteOk = sia.etaa() <= 1.0 && sia.etas() <= 1.0;
    }

    const bool traegerOk = TCustomNachweisTraeger::MaxAuslastung(rand) <= 1.0 &&
                           TCustomNachweisTraeger::MaxAuslastung(haupt) <= 1.0;
    bool aussparung = false;
    const TAussparungList& gaps = aPosition.FBeton->FAussparungen;
    for (int i = 0; i < gaps.Count() && !aussparung; ++i)
        aussparung = aPosition.IsAussparungInStahlpilz(gaps[i], &R);
    // By now every check has run, so a rejected head still carries its full set of values.
    R.FStahlPilzResultKind =
        StahlpilzResultKind(R.FNachweisTeilflaechenpressung->eta(), traegerOk && naehteOk,
                            IsStegabstandUnterMinimum(aItem.VSPType, R.Fasx, R.Fasy),
                            naehte.Faw > StahlpilzSchweissnahtGrenze(profil.Fgw_tw), aussparung);
}

// Reads the web thicknesses and Ffsd from R, which Check fills beforehand; a direct caller has to
// supply them.
void TCalculation_Stahlpilz::CalcTeilflaechenpressung(TPZWPosition& aPosition,
                                                      const TStahlpilzCalcItem& aItem, double ake, double aVd,
                                                      TCustomStahlpilzResult& R) {
    const TStahlpilz& pilz = *aPosition.FStahlpilz;
    const TBetonEU& beton = BetonOf(aPosition);
    const TCustomStuetze& stuetze = *aPosition.FStuetze;
    TNachweisTeilflaechenpressung& t = *R.FNachweisTeilflaechenpressung;
    if (pilz.FPilzauflagerung == paPlatte) {
        // Zero load against a huge resistance keeps the ratio at nothing without a division by
        // zero. The other fields of the check are not touched.
        t.FVed = 0.0;
        t.FFru = 2147483647.0;
        return;
    }
    t.Ffcd = pilz.FPilzauflagerung == paFertigteil ? StahlpilzFcdFertigteil(beton.FEinwirkungsdauer)
                                                   : beton.fcd(aPosition.FBemessungsvorschrift);
    const double A = stuetze.A(), B = stuetze.B();
    t.Fxc = A;
    t.Fyc = B;
    const int nx = TStahlpilz::GetAnzahlStegeX(aItem.VSPType);
    const int ny = TStahlpilz::GetAnzahlStegeY(aItem.VSPType);
    const double wx = Stegbreite(pilz, R.FStegdickeX), wy = Stegbreite(pilz, R.FStegdickeY);
    // Area of the crossing webs within the column, the crossings counted once. Two webs each way,
    // 20 mm wide, under 300 x 300 give 12000 + 10400 mm2 = 224 cm2.
    t.FAc0 = (ny * wy * t.Fxc + nx * wx * (t.Fyc - ny * wy)) * 0.01;
    // N/mm2 times cm2 is 0.1 kN, so 0.3 contains a threefold strength: fcd 20 on 224 cm2 gives
    // 1344 kN at ake = 1.
    t.FFru = t.Ffcd * 0.3 * t.FAc0 * ake;
    t.FVed = aVd;
    const double bbl = SteelHeadInMm(pilz.Fbbl);
    // A quarter of the load is shared among the webs and reduced by the plate width. Vd = 1000, nx
    // = 2, bbl = 75 and A = 300 give 125 * 0.75 = 93.75 kN, or 2.16 cm2 at 435. The zero guard
    // serves direct callers, as Check has returned by then.
    t.FZsx = nx > 0 ? aVd * 0.25 / nx * (1.0 - bbl / A) : 0.0;
    t.FAsx = t.FZsx * 10.0 / R.Ffsd;
    t.FZsy = ny > 0 ? aVd * 0.25 / ny * (1.0 - bbl / B) : 0.0;
    t.FAsy = t.FZsy * 10.0 / R.Ffsd;
}

// ---- the search ----

std::vector<TStahlpilzCalcItem> LoadStahlpilzKandidaten(const TPZWPosition& aPosition) {
    const TStahlpilz& pilz = *aPosition.FStahlpilz;
    int minVSP = 0, maxVSP = 0;
    switch (pilz.FVSPTyp) {
        case vspAuto:
            minVSP = vsp1;
            maxVSP = vsp4;
            break;
        case vsp1:
        case vsp2:
        case vsp4:
            minVSP = maxVSP = pilz.FVSPTyp;
            break;
        default:
            return {};
    }
    int minH = 0, maxH = 0;
    if (pilz.FProfilID != 0) {
        catalogue::TStahlProfil_UNP profil;
        // If the catalogue does not know the ID, the height stored in the head's own profile is
        // used.
        const double h =
            catalogue::LoadProfilByID(pilz.FProfilID, profil, nullptr) ? profil.Fgw_h : pilz.FUProfil->Fgw_h;
        minH = maxH = RoundToInt(h);
    } else {
        minH = RoundToInt(TPZWPosition::GetMinStahlPilzHoehe());
        maxH = RoundToInt(aPosition.GetMaxStahlPilzHoehe());
    }
    TStahlpilzCalcItemList list;
    list.LoadFromDB(minH, maxH, minVSP, maxVSP);
    // Overwrites the thickness after loading, so the list keeps the order it had with the
    // catalogue thicknesses.
    if (pilz.FIsUserParameter && SteelHeadInMm(pilz.FStegdickeUser) > 0.0)
        for (TStahlpilzCalcItem& item : list) item.t = SteelHeadInMm(pilz.FStegdickeUser);
    return list;
}

bool CalculateStahlpilzEC2(TPZWPosition& aPosition, TStahlpilzResultEC2& aResult, double aVd, double abeta,
                           const std::vector<TStahlpilzCalcItem>& aKandidaten,
                           const std::function<bool(const TStahlpilzCalcItem&)>& aIsStegabstandOk) {
    if (aKandidaten.empty()) return false;
    TStahlpilz& pilz = *aPosition.FStahlpilz;
    const TBetonEU& beton = BetonOf(aPosition);
    // Remains the answer when every candidate is skipped before its checks.
    aResult.FStahlPilzResultKind = srkNotPossibleasxymin;
    for (const TStahlpilzCalcItem& item : aKandidaten) {
        // Unlike the local loads in the checks, this fills the head's own profile and contours,
        // which must belong to the candidate before its outline is used.
        catalogue::LoadProfilByID(item.ProfilID, *pilz.FUProfil, pilz.FKonturLists.get());
        aResult.FVSPType = item.VSPType;
        const double dp = dpOf(aPosition);
        const TStressRecord vrd = TStahlpilz::GetvrdEC2(aPosition.FBemessungsvorschrift, SteelHeadMm(dp),
                                                        aPosition.FStuetze->Umfang(), Rho1(aPosition), beton);
        const TLengthRecord uerf =
            TStahlpilz::GetuerfEC2(TForceRecord(aVd, fu_kN), vrd, abeta, SteelHeadMm(dp));
        pilz.CalcxyEC2(uerf, SteelHeadMm(dp), *aPosition.FStuetze, pilz.FUProfil.get());
        aResult.Fx = SteelHeadInMm(pilz.Fx);
        aResult.Fy = SteelHeadInMm(pilz.Fy);
        // The product is zero as soon as one side is, so a head without a size is passed over. The
        // result kind then stays as it was.
        if (!aIsStegabstandOk(item) || aResult.Fx * aResult.Fy == 0.0) continue;
        // The sections have to follow the outline just sized; otherwise the checks would run on
        // those of the preceding candidate.
        aPosition.CalcSchnitte(TStahlpilzInfo{true, pilz.Points()});
        TCalculation_Stahlpilz().CalcEC2(aPosition, item, abeta, aVd, aResult);
        // A head that fails just in partial-area compression also ends the search with true, so
        // callers must read the kind to tell the two apart.
        if (aResult.FStahlPilzResultKind == srkOK || aResult.FStahlPilzResultKind == srkTeilflaechenPressung)
            return true;
    }
    return false;
}

// ---- flat plate ----

double SearchFlachblechBreite(double aBreite0, const std::function<bool(double aBreite)>& aTry) {
    // A plate narrower than nothing does not exist; starting at 0 mm also keeps the steps finite
    // (at -1e300 a step of 10 mm would not move the width).
    if (aBreite0 < 0.0) aBreite0 = 0.0;
    // One step back, so that the first pass tries the start width itself. From 95 the widths are
    // 95 and 105; from 0 they run up to 100, eleven tries at most.
    double breite = aBreite0 - 10.0;
    bool tried = false;
    while (breite < 100.0) {
        breite += 10.0;
        tried = true;
        if (aTry(breite)) return breite;
    }
    // A start width of 110 mm or more (or one that is not a number) is tried as it stands.
    if (!tried) {
        breite = aBreite0;
        aTry(breite);
    }
    // Also reached when no try succeeded; the width alone does not tell the caller which case it
    // was.
    return breite;
}

}  // namespace pzw
