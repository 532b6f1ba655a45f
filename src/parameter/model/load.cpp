/*
 * Fills, copies and evaluates the loads of a position for the European, Swiss and US codes and
 * registers their stored fields. Each Initialize and Assign first runs that of its base class and
 * then adds its own fields, so values a derived class needs, such as the spans, are in place
 * before it reads them. The mode FBetaMode, kept once in TLoadEU, chooses between a simplified, an
 * extended and an entered load-increase factor. The extended rules combine moments and load with
 * the geometry of the column or its design perimeter, and mostly fall back to a fixed value when
 * the load is zero.
 */
#include "parameter/model/load.h"

#include <algorithm>
#include <cmath>

#include "geometry/tolerance.h"
#include "parameter/core/inits.h"
#include "parameter/model/beton.h"
#include "parameter/model/custom_rundschnitt.h"
#include "parameter/model/stuetze.h"
#include "parameter/persistence/quantity_persist.h"

namespace pzw {

// The stored order follows the registration, so moving a line here changes the stored form as
// well.
PZW_PERSIST_REGISTER(TCustomLoad, TCustomParameter, "Load.TCustomLoad") {
    PZW_FIELD(FLLinks);
    PZW_FIELD(FLRechts);
    PZW_FIELD(FLOben);
    PZW_FIELD(FLUnten);
    PZW_FIELD(FLasteinleitungsflaeche);
}

// FBetaMode is registered at this level because the SIA loads read it as the mode for ke and the
// EC2 load as the mode for beta.
PZW_PERSIST_REGISTER(TLoadEU, TCustomLoad, "Load.TLoadEU") {
    PZW_FIELD(FVd);
    PZW_FIELD(FVddyn);
    PZW_FIELD(FBodenpressung);
    PZW_FIELD(FErdbebenbelastung);
    PZW_FIELD(FMdx);
    PZW_FIELD(FMdy);
    PZW_FIELD(FFlaechenlast_qk1);
    PZW_FIELD(FFlaechenlast_qk2);
    PZW_FIELD(FTeilsicherheitsbeiwert_Gammaq1);
    PZW_FIELD(FTeilsicherheitsbeiwert_Gammaq2);
    PZW_FIELD(FBetaMode);
}

PZW_PERSIST_REGISTER(TCustomLoadSIA, TLoadEU, "Load.TCustomLoadSIA") {
    PZW_FIELD(FKe);
}

PZW_PERSIST_REGISTER(TLoadSIA2003, TCustomLoadSIA, "Load.TLoadSIA2003") {
    PZW_FIELD(FKoeffizientKe);
}

PZW_PERSIST_REGISTER(TLoadSIA2013, TCustomLoadSIA, "Load.TLoadSIA2013") {
    PZW_FIELD(FMsdx);
    PZW_FIELD(FMsdy);
    PZW_FIELD(FRsx);
    PZW_FIELD(FRsy);
    PZW_FIELD(FPlattenrotation);
}

// The two extended moments are results of GetBetaValue, yet they are stored with the inputs.
PZW_PERSIST_REGISTER(TLoadEC2, TLoadEU, "Load.TLoadEC2") {
    PZW_FIELD(FBeta);
    PZW_FIELD(FMEdxErweitert);
    PZW_FIELD(FMEdyErweitert);
    PZW_FIELD(Fvd_r);
    PZW_FIELD(Fvd_l);
    PZW_FIELD(Fvddyn_r);
    PZW_FIELD(Fvddyn_l);
    PZW_FIELD(FBodenpressung_r);
    PZW_FIELD(FBodenpressung_l);
    PZW_FIELD(FBewehrterBereich_r);
    PZW_FIELD(FBewehrterBereich_l);
}

PZW_PERSIST_REGISTER(TLoadUS, TCustomLoad, "Load.TLoadUS") {
    PZW_FIELD(FV_u);
    PZW_FIELD(FM_ux);
    PZW_FIELD(FM_uy);
    PZW_FIELD(FSigma_u);
    PZW_FIELD(FIsseismic);
    PZW_FIELD(Fv_ur);
    PZW_FIELD(Fv_ul);
    PZW_FIELD(Fl_Sr);
    PZW_FIELD(Fl_Sl);
}

// ---- TCustomLoad ----

TCustomLoad::TCustomLoad()
    : FLLinks(0.0, lu_mm),
      FLRechts(0.0, lu_mm),
      FLOben(0.0, lu_mm),
      FLUnten(0.0, lu_mm),
      FLasteinleitungsflaeche(0.0, su_mm2) {}

void TCustomLoad::Initialize() {
    FLasteinleitungsflaeche.SetValueAndUnit(CalcLasteinleitungsflaeche(), su_mm2, false);
}

// Copies the area as it stands instead of recomputing it from the copied spans, so a value that
// differs from the spans survives the copy.
void TCustomLoad::Assign(const TCustomLoad& aSource) {
    FLLinks.Assign(aSource.FLLinks);
    FLRechts.Assign(aSource.FLRechts);
    FLOben.Assign(aSource.FLOben);
    FLUnten.Assign(aSource.FLUnten);
    FLasteinleitungsflaeche.Assign(aSource.FLasteinleitungsflaeche);
}

// Half of each neighbouring span counts towards this column. Spans of 5000 and 7000 in x and twice
// 6000 in y give 6000 x 6000 = 36,000,000.
double TCustomLoad::CalcLasteinleitungsflaeche() const {
    return (FLLinks.Value() / 2 + FLRechts.Value() / 2) * (FLOben.Value() / 2 + FLUnten.Value() / 2);
}

double TCustomLoad::Maxl() const {
    return std::max({FLLinks.Value(), FLRechts.Value(), FLOben.Value(), FLUnten.Value()});
}
double TCustomLoad::MaxLx() const {
    return std::max(FLLinks.Value(), FLRechts.Value());
}
double TCustomLoad::MaxLy() const {
    return std::max(FLOben.Value(), FLUnten.Value());
}
// Both spans are converted before the comparison, so the result is in aUnit whatever the display
// unit is.
double TCustomLoad::MaxLx(TLengthUnit aUnit) const {
    return std::max(FLLinks.GetValueIn(aUnit), FLRechts.GetValueIn(aUnit));
}
double TCustomLoad::MaxLy(TLengthUnit aUnit) const {
    return std::max(FLOben.GetValueIn(aUnit), FLUnten.GetValueIn(aUnit));
}

namespace {

// Default spans for the SIA, EC2 and US loads; TLoadEU::Initialize leaves them alone. The defaults
// are numbers in the display unit.
void InitSpans(TCustomLoad& aLoad) {
    aLoad.FLLinks.SetValueInGlobalUnit(TInits::Load::Links_(), false);
    aLoad.FLRechts.SetValueInGlobalUnit(TInits::Load::Rechts_(), false);
    aLoad.FLOben.SetValueInGlobalUnit(TInits::Load::Oben_(), false);
    aLoad.FLUnten.SetValueInGlobalUnit(TInits::Load::Unten_(), false);
}

}  // namespace

// ---- TLoadEU ----

void TLoadEU::Initialize() {
    TCustomLoad::Initialize();
    FVd = TInits::Load::Vd_();
    FVddyn = TInits::Load::Vddyn_();
    FMdx = TInits::Load::Mx_();
    FMdy = TInits::Load::My_();
    FBodenpressung = 100.0;
    FErdbebenbelastung = false;
}

// Any TLoadEU source passes on the common fields, so an EC2 load can be copied into a SIA load;
// another kind gives only spans and area. FBetaMode is left out here: the SIA and EC2 classes copy
// it only from a source of their own family.
void TLoadEU::Assign(const TCustomLoad& aSource) {
    TCustomLoad::Assign(aSource);
    const auto* src = dynamic_cast<const TLoadEU*>(&aSource);
    if (!src) return;
    FVd = src->FVd;
    FVddyn = src->FVddyn;
    FBodenpressung = src->FBodenpressung;
    FErdbebenbelastung = src->FErdbebenbelastung;
    FMdx = src->FMdx;
    FMdy = src->FMdy;
    FFlaechenlast_qk1 = src->FFlaechenlast_qk1;
    FFlaechenlast_qk2 = src->FFlaechenlast_qk2;
    FTeilsicherheitsbeiwert_Gammaq1 = src->FTeilsicherheitsbeiwert_Gammaq1;
    FTeilsicherheitsbeiwert_Gammaq2 = src->FTeilsicherheitsbeiwert_Gammaq2;
}

double TLoadEU::Md() const {
    return std::sqrt(FMdx * FMdx + FMdy * FMdy);
}

// The result is in kN, as area is taken in m2 and thickness in m. With A = 36 m2, h = 0.25 m, qk1
// = 5, factor 1.5 and qk2 = 0 it is 270 + 303.75 = 573.75 kN.
double TLoadEU::GetDurchstanzlast(double aPlattendicke) const {
    const double A = FLasteinleitungsflaeche.GetValueIn(su_m2);
    const double h = TLengthValue::ConvertValue(aPlattendicke, TLengthValue::GlobalUnit, lu_m);
    return A * FFlaechenlast_qk1 * FTeilsicherheitsbeiwert_Gammaq1 + h * A * 33.75 +
           A * FFlaechenlast_qk2 * FTeilsicherheitsbeiwert_Gammaq2;
}

double TLoadEU::GetDeltaVdBodenpressung(const TStahlpilz* aStahlPilz, const TCustomStuetze& aStuetze,
                                        const TCustomBeton& aBeton, double Radius) const {
    if (aBeton.FBauteilposition != btFundamentPlatte) return 0.0;
    return aStuetze.A_Bodenpressung(aStahlPilz, aBeton, Radius, this) * FBodenpressung;
}

// The factor 0.00044 holds both the 0.44 and the step from mm to m. A largest span of 5000 gives a
// diameter of 2.2 m, and Vd = 500 kN then gives about 131.5 kN/m2. The largest span must not be 0,
// since its square is the divisor.
void TLoadEU::InitDefaultBodenpressung() {
    const double diameter = 0.00044 * Maxl();
    FBodenpressung = 4 * FVd / (kPi * diameter * diameter);
}

// ---- SIA ----

void TCustomLoadSIA::Initialize() {
    TLoadEU::Initialize();
    InitSpans(*this);
    FKe = 0.9;
}

// Ke and its mode pass between SIA 2003 and SIA 2013 loads too, because the cast asks only for the
// common base.
void TCustomLoadSIA::Assign(const TCustomLoad& aSource) {
    TLoadEU::Assign(aSource);
    if (const auto* src = dynamic_cast<const TCustomLoadSIA*>(&aSource)) {
        FKe = src->FKe;
        FBetaMode = src->FBetaMode;
    }
}

void TLoadSIA2003::Initialize() {
    TCustomLoadSIA::Initialize();
    FBetaMode = bmtVereinfacht;
    FKoeffizientKe = kktSIA;
}

void TLoadSIA2003::Assign(const TCustomLoad& aSource) {
    TCustomLoadSIA::Assign(aSource);
    if (const auto* src = dynamic_cast<const TLoadSIA2003*>(&aSource)) FKoeffizientKe = src->FKoeffizientKe;
}

double TLoadSIA2003::GetkeValue(TBemessungsvorschriftPZW aBemessungsvorschrift,
                                const TStuetzeSIA2003& aStuetze) const {
    // Both the design rule and the coefficient setting must ask for this branch; if only one does,
    // FBetaMode decides below.
    if (aBemessungsvorschrift == bvGutachten && FKoeffizientKe == kktGutachten) {
        // An inner column gets 1 / 1.1 = 0.909 whatever its moments are.
        if (aStuetze.IsInnen()) return 1.0 / (1.0 * 1.1);
        if (FVd == 0.0) return 0.9;
        // The eccentricity Md / Vd comes in metres; it is compared with column sides in the
        // display length unit.
        const double e = TLengthValue::ConvertValue(Md() / FVd, lu_m, TLengthValue::GlobalUnit);
        const double A = aStuetze.A(), B = aStuetze.B();
        double a = 0, b = 0, d = 0, dk = 0;
        // At a corner a is the longer side, so a / b is at least 1. A 300 x 400 column gives d =
        // sqrt((400² + 300²) / 2) = 353.6 and dk = 442.
        if (aStuetze.IsEcke()) {
            a = std::max(A, B);
            b = std::min(A, B);
            d = aStuetze.IsRund() ? 0.9 * A : std::sqrt((a * a + b * b) / 2);
            dk = 1.25 * d;
        } else {
            // Away from a corner the edge decides which side is a: A at a left or right edge, B
            // otherwise. So a / b can fall below 1 here, and k1 with it.
            const bool seitlich =
                aStuetze.FRaender.Contains(srtLinks) || aStuetze.FRaender.Contains(srtRechts);
            a = seitlich ? A : B;
            b = seitlich ? B : A;
            d = aStuetze.IsRund() ? 0.9 * A : a;
            dk = 1.09 * d;
        }
        const double r = a / b;
        // A square column has r = 1 and so k1 = 1, whatever the eccentricity. For a 300 x 300
        // corner column with e = 375, dk is 375 too, k2 = 2^0.2 = 1.149 and ke = 0.871.
        const double k1 = std::pow(r, 0.15 * e / d);
        const double k2 = std::pow(1 + std::pow(e / dk, 5), 0.2);
        return 1.0 / (k1 * k2);
    }
    switch (FBetaMode) {
        case bmtErweitert: {
            // Diameter in m of the circle with the area Aeff given in mm2, to match Md / Vd in m.
            // An area of 125,664 mm2 gives 0.4 m; with Md = 50 and Vd = 500 the eccentricity is
            // 0.1 m and ke = 1 / 1.25 = 0.8.
            const double b = std::sqrt(4 * aStuetze.Aeff() / kPi) * 0.001;
            const double md = Md();
            if (md == 0.0 || FVd == 0.0) return 0.9;
            return 1.0 / (1.0 + (md / FVd) / b);
        }
        case bmtEingabe:
            return FKe;
        default:
            return 0.9;
    }
}

// Takes a fraction of the load left after soil relief: for 800 kN without relief 100 at an inner
// column, 200 at an edge and 400 at a corner. Corner and edge are asked before the column type, so
// a wall end at a corner gets 0.5.
double TLoadSIA2003::GetM0d(const TCustomStuetze& aStuetze, const TCustomBeton& aBeton, double V) const {
    // The marker is compared with a tolerance, so a load of -1 kN cannot be asked for as such.
    if (IsZero(V + 1.0)) V = FVd;
    double factor = 0.125;
    if (aStuetze.IsEcke()) {
        factor = 0.5;
    } else if (aStuetze.IsRand()) {
        factor = 0.25;
    } else {
        switch (aStuetze.FTyp) {
            case stWandEnde:
                factor = 0.25;
                break;
            case stWandEcke:
                factor = 0.5;
                break;
            // These wall types have no m0d; the early return also skips the soil relief.
            case stWandEinseitig:
            case stWandZweiseitig:
                return 0.0;
            default:
                factor = 0.125;
        }
    }
    // The relief is taken without a steel mushroom and with the slab thickness in mm as the
    // radius.
    return (V - GetDeltaVdBodenpressung(nullptr, aStuetze, aBeton, aBeton.FPlattendicke.GetValueIn(lu_mm))) *
           factor;
}

void TLoadSIA2013::Initialize() {
    TCustomLoadSIA::Initialize();
    FMsdx = TInits::Load::Mx_();
    FMsdy = TInits::Load::My_();
    // Needs the spans set by the base call above. The distances are stored, so later changes to
    // the spans do not reach them by themselves: a span of 5000 gives 1100 here.
    FRsx = GetRsxValue(MaxLx());
    FRsy = GetRsyValue(MaxLy());
    FPlattenrotation = prtNaeherungsstufe2;
}

void TLoadSIA2013::Assign(const TCustomLoad& aSource) {
    TCustomLoadSIA::Assign(aSource);
    if (const auto* src = dynamic_cast<const TLoadSIA2013*>(&aSource)) {
        FMsdx = src->FMsdx;
        FMsdy = src->FMsdy;
        FRsx = src->FRsx;
        FRsy = src->FRsy;
        FPlattenrotation = src->FPlattenrotation;
    }
}

// The order of the tests matters: wall ends and wall corners inside the slab must skip the first
// test to reach 0.75, while those at an edge or corner of the slab take 0.7 or 0.65 like a column.
double TLoadSIA2013::SimplifiedKe(const TStuetzeSIA2013& s) const {
    const bool wand = s.IsWandende() || s.IsWandecke();
    if (s.IsInnen() && !wand) return 0.9;
    if (s.IsRand() && !s.IsEcke()) return 0.7;
    if (s.IsEcke()) return 0.65;
    if (wand) return 0.75;
    return 0.9;
}

double TLoadSIA2013::GetkeValue(const TStuetzeSIA2013& aStuetze, double aVd) const {
    switch (FBetaMode) {
        case bmtVereinfacht:
            return SimplifiedKe(aStuetze);
        case bmtErweitert: {
            const TCustomRundschnitt& p = aStuetze.Nachweisschnitt();
            const double area = p.A();
            // The negated comparison also catches an area that is not a number.
            if (aVd == 0.0 || !(area > 0.0)) return SimplifiedKe(aStuetze);
            const double b = std::sqrt(4 * area / kPi);
            // The distance in mm between the load resultant and the perimeter's line centroid S,
            // both in the plane; the moments pair with S's coordinates as in the extended beta
            // rule (Mdy with x, Mdx with y). Subtracting the two distances from the centre
            // would give it only where both lie on one ray, and too little elsewhere.
            const TPoint3D S = p.Linienschwerpunkt();
            // The factor 1000 turns kNm / kN into mm. With Mdy = 50, aVd = 500, S at the origin
            // and b = 800 the distance is 100 and ke = 1 / 1.125 = 0.889; a resultant passing
            // through S gives 1.
            const double eu = std::hypot(1000 * FMdy / aVd - S.x, 1000 * FMdx / aVd - S.y);
            return 1.0 / (1.0 + eu / b);
        }
        case bmtEingabe:
            return FKe;
        default:
            return 0.9;
    }
}

// Capped by the larger span of each direction. Rsx = Rsy = 1100 gives 1650 as long as both of
// those spans are at least that long.
double TLoadSIA2013::Getbs0() const {
    return std::min({1.5 * std::sqrt(FRsx * FRsy), MaxLx(), MaxLy()});
}

// For rs = 1100, d = 200, fsd = 435 and Es = 205,000 the base is 0.01167, so level 1 gives 0.0175;
// with msd / mrd = 0.5 level 2 gives 0.0062 and level 3 0.0050. msd / mrd must not be negative, as
// the power 1.5 then has no real value.
double TLoadSIA2013::Psi(double aRs, double d, double fsd, double Es, double msd, double mrd) const {
    const double base = aRs / d * fsd / Es;
    switch (FPlattenrotation) {
        case prtNaeherungsstufe1:
            return 1.5 * base;
        case prtNaeherungsstufe2:
            return 1.5 * base * std::pow(msd / mrd, 1.5);
        case prtNaeherungsstufe3:
            // Without a moment level 3 counts the ratio as 1 and so gives its upper value, whereas
            // level 2 gives 0.
            if (IsZero(msd)) return 1.2 * base;
            return 1.2 * base * std::pow(msd / mrd, 1.5);
        default:
            return 0.0;
    }
}

// The x distance goes with the moments named for y, and GetPsiy crosses them the other way. The
// moments come from the caller; FMsdx and FMsdy are not read here.
double TLoadSIA2013::GetPsix(double aNutzhoehe_dx, double fsd, double Es, double amsdy, double amrdy) const {
    return Psi(FRsx, aNutzhoehe_dx, fsd, Es, amsdy, amrdy);
}

double TLoadSIA2013::GetPsiy(double aNutzhoehe_dy, double fsd, double Es, double amsdx, double amRdx) const {
    return Psi(FRsy, aNutzhoehe_dy, fsd, Es, amsdx, amRdx);
}

// ---- Eurocode 2 ----

void TLoadEC2::Initialize() {
    TLoadEU::Initialize();
    InitSpans(*this);
    FBetaMode = bmtVereinfacht;
    FBeta = 1.1;
    // Each side gets half of the default load.
    Fvd_r = Fvd_l = TInits::Load::Vd_() / 2;
    Fvddyn_r = Fvddyn_l = TInits::Load::Vddyn_() / 2;
    FBewehrterBereich_r = FBewehrterBereich_l = TInits::Load::BewehrterBereich_();
    FBodenpressung_r = FBodenpressung_l = 100.0;
}

void TLoadEC2::Assign(const TCustomLoad& aSource) {
    TLoadEU::Assign(aSource);
    const auto* src = dynamic_cast<const TLoadEC2*>(&aSource);
    if (!src) return;
    FBeta = src->FBeta;
    FBetaMode = src->FBetaMode;
    FMEdxErweitert = src->FMEdxErweitert;
    FMEdyErweitert = src->FMEdyErweitert;
    Fvd_r = src->Fvd_r;
    Fvd_l = src->Fvd_l;
    Fvddyn_r = src->Fvddyn_r;
    Fvddyn_l = src->Fvddyn_l;
    FBodenpressung_r = src->FBodenpressung_r;
    FBodenpressung_l = src->FBodenpressung_l;
    FBewehrterBereich_r = src->FBewehrterBereich_r;
    FBewehrterBereich_l = src->FBewehrterBereich_l;
}

// A corner is asked before an edge, and a steel mushroom gives an inner column 1.1 whatever its
// shape. Otherwise a side ratio above 2 raises beta: 300 x 700 gives 1.35, while 300 x 600,
// exactly 2, stays at 1.1. Columns with FQuerkraftbereicheBemessen set keep 1.1 as well.
double TLoadEC2::SimplifiedBeta(const TStuetzeEC2* s, const TStahlpilzInfo& aStahlPilzInfo) const {
    if (!s) return 1.0;
    switch (s->FTyp) {
        case stEckig:
        case stRund:
        case stOval: {
            if (s->IsEcke()) return 1.5;
            if (s->IsRand()) return 1.4;
            if (aStahlPilzInfo.IsVorhanden) return 1.1;
            const double A = s->A(), B = s->B();
            const bool lang = A / B > 2 || B / A > 2;
            return lang && !s->FQuerkraftbereicheBemessen ? 1.35 : 1.1;
        }
        case stWandEnde:
            return 1.35;
        case stWandEcke:
            return 1.2;
        case stWandEinseitig:
        case stWandZweiseitig:
            return 0.0;
        default:
            return 1.0;
    }
}

TLoadEC2::TPerimeterEccentricity TLoadEC2::GetPerimeterEccentricity(
    const TCustomRundschnitt& aNachweisschnitt) const {
    const TPoint3D S = aNachweisschnitt.Linienschwerpunkt();
    // The factor 0.001 turns kN times mm into kNm. Vd = 500 and S.x = -120 give 60 kNm without any
    // entered moment, and an entered Mdy of -60 cancels it. The stored Vd is used, not the Ved
    // passed to GetBetaValue.
    return {S.x, S.y, std::fabs(FMdx - 0.001 * FVd * S.y), std::fabs(FMdy - 0.001 * FVd * S.x)};
}

double TLoadEC2::GetBetaValue(double Ved, TStuetzeEC2* aStuetze, const TStahlpilzInfo& aStahlPilzInfo) {
    switch (FBetaMode) {
        case bmtVereinfacht:
            return SimplifiedBeta(aStuetze, aStahlPilzInfo);
        case bmtErweitert: {
            if (!aStuetze) return SimplifiedBeta(aStuetze, aStahlPilzInfo);
            TCustomRundschnitt& p = aStuetze->Nachweisschnitt();
            const TPerimeterEccentricity e = GetPerimeterEccentricity(p);
            // Changes the column's own perimeter, and comes before u and W1 are read so that they
            // belong to the split perimeter.
            p.IntersectSchwerpunkt(TPoint3D{e.ex, e.ey, 0});
            // Stored ahead of the check below, so the moments are up to date even when the
            // simplified value is returned. The other modes leave the last stored moments in
            // place.
            FMEdxErweitert = e.MEdx;
            FMEdyErweitert = e.MEdy;
            const double u = p.u();
            const TPoint3D W1 = p.W1();
            if (Ved == 0.0 || !(u > 0.0) || !(W1.x > 0.0) || !(W1.y > 0.0))
                return SimplifiedBeta(aStuetze, aStahlPilzInfo);
            const double kx = aStuetze->kx(aStahlPilzInfo), ky = aStuetze->ky(aStahlPilzInfo);
            // Each term is eccentricity in mm times u / W1, hence without unit. With k = 0.6, Ved
            // = 500, u = 3000 and both W1 = 600,000, moments of 60 and 45 kNm give tx = 0.36 and
            // ty = 0.27, so beta = 1.45. The result never falls below 1.1.
            const double tx = kx * 1000 * FMEdyErweitert / Ved * u / W1.x;
            const double ty = ky * 1000 * FMEdxErweitert / Ved * u / W1.y;
            return std::max(1.0 + std::sqrt(tx * tx + ty * ty), 1.1);
        }
        case bmtEingabe:
            return FBeta;
        default:
            return 1.0;
    }
}

// ---- US ----

void TLoadUS::Initialize() {
    TCustomLoad::Initialize();
    InitSpans(*this);
    FV_u.SetValueInGlobalUnit(TInits::Load::Vd_(), false);
    FM_ux.SetValueInGlobalUnit(TInits::Load::Mx_(), false);
    FM_uy.SetValueInGlobalUnit(TInits::Load::My_(), false);
    FSigma_u.SetValueInGlobalUnit(TInits::Load::Bodenpressung_(), false);
    Fl_Sr.SetValueInGlobalUnit(TInits::Load::BewehrterBereich_(), false);
    Fl_Sl.SetValueInGlobalUnit(TInits::Load::BewehrterBereich_(), false);
    const double width = TInits::Stuetze::Plattenbreite_();
    const double vd = TInits::Load::Vd_();
    // In inches the factor 1000 turns thousands of pounds into pounds: 100 on a width of 40 in
    // gives 1250 lbf/in per side. Otherwise the width is taken in mm: 500 kN on 1000 mm gives 250
    // per side. The default width must not be 0.
    if (TLengthValue::GlobalUnit == lu_in) {
        Fv_ur.SetValueAndUnit(vd * 1000 / 2 / width, llu_lbf_in, false);
        Fv_ul.SetValueAndUnit(vd * 1000 / 2 / width, llu_lbf_in, false);
    } else {
        Fv_ur.SetValueInGlobalUnit(vd / 2 / (width / 1000), false);
        Fv_ul.SetValueInGlobalUnit(vd / 2 / (width / 1000), false);
    }
    FIsseismic = false;
}

// A source that is not a TLoadUS passes on only spans and area; the forces and moments here keep
// their values.
void TLoadUS::Assign(const TCustomLoad& aSource) {
    TCustomLoad::Assign(aSource);
    const auto* src = dynamic_cast<const TLoadUS*>(&aSource);
    if (!src) return;
    FV_u.Assign(src->FV_u);
    FM_ux.Assign(src->FM_ux);
    FM_uy.Assign(src->FM_uy);
    FSigma_u.Assign(src->FSigma_u);
    FIsseismic = src->FIsseismic;
    Fv_ur.Assign(src->Fv_ur);
    Fv_ul.Assign(src->Fv_ul);
    Fl_Sr.Assign(src->Fl_Sr);
    Fl_Sl.Assign(src->Fl_Sl);
}

}  // namespace pzw
