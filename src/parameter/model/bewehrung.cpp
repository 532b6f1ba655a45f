/*
 * Holds the slab's bending reinforcement and derives areas, ratios, strengths, minimum amounts and
 * collapse resistance from it. Initialize and Assign both run the base class step first and then
 * add what the derived class owns. The on/off flags are consulted again on every area sum, so
 * switching a layer off keeps its stored numbers but drops its share. One order matters:
 * InitializeAsxges and InitializeAsyges store an area made from the ratios, and CalcRhoX and
 * CalcRhoY read that stored area, not the sum of the layers. The US class only translates between
 * bar sizes and millimetres.
 */
#include "parameter/model/bewehrung.h"

#include <algorithm>
#include <cmath>

#include "geometry/tolerance.h"
#include "parameter/core/inits.h"
#include "parameter/model/beton.h"
#include "parameter/model/stuetze.h"
#include "parameter/persistence/quantity_persist.h"

namespace pzw {

// Every data member of the class is listed here. A new member needs a line here, a copy in Assign
// and a starting value in Initialize, or it is lost on one of these paths.
PZW_PERSIST_REGISTER(TCustomBewehrung, TCustomParameter, "Bewehrung.TCustomBewehrung") {
    PZW_FIELD(FStahlsorte);
    PZW_FIELD(FStabbewehrung);
    PZW_FIELD(FStabbewehrung1_ax);
    PZW_FIELD(FStabbewehrung1_ay);
    PZW_FIELD(FStabbewehrung1_dx);
    PZW_FIELD(FStabbewehrung1_dy);
    PZW_FIELD(FEingabeAbstand1);
    PZW_FIELD(FStabbewehrung1_Asx);
    PZW_FIELD(FStabbewehrung1_Asy);
    PZW_FIELD(FMattenbewehrung);
    PZW_FIELD(FMattensorte);
}

// Lists only what this class adds; the fields of the base are registered with TCustomBewehrung,
// named here as the parent.
PZW_PERSIST_REGISTER(TBewehrungEU, TCustomBewehrung, "Bewehrung.TBewehrungEU") {
    PZW_FIELD(FEingabeAbstand2);
    PZW_FIELD(FMattenbewehrung_Asx);
    PZW_FIELD(FMattenbewehrung_Asy);
    PZW_FIELD(FStabbewehrung2_Asx);
    PZW_FIELD(FStabbewehrung2_Asy);
    PZW_FIELD(FStabbewehrung2_dx);
    PZW_FIELD(FStabbewehrung2_ax);
    PZW_FIELD(FStabbewehrung2_dy);
    PZW_FIELD(FStabbewehrung2_ay);
    PZW_FIELD(FBiegebewehrung_Asxges);
    PZW_FIELD(FBiegebewehrung_Asyges);
    PZW_FIELD(FRhoX);
    PZW_FIELD(FRhoY);
    PZW_FIELD(FRho);
    PZW_FIELD(FKollapsbewehrung_dx);
    PZW_FIELD(FKollapsbewehrung_ax);
    PZW_FIELD(FKollapsbewehrung_dy);
    PZW_FIELD(FKollapsbewehrung_ay);
    PZW_FIELD(FSicherungTotaleinsturz);
    PZW_FIELD(FDintx);
    PZW_FIELD(FDinty);
    PZW_FIELD(FSintx);
    PZW_FIELD(FSinty);
    PZW_FIELD(FBetaTotaleinsturz);
    PZW_FIELD(FRhoXErforderlich);
    PZW_FIELD(FRhoYErforderlich);
}

// No fields of its own, but a separate registered type, which TBewehrungEU::Assign tells apart by
// dynamic_cast.
PZW_PERSIST_REGISTER(TBewehrungSIA, TBewehrungEU, "Bewehrung.TBewehrungSIA") {}

PZW_PERSIST_REGISTER(TBewehrungUS, TCustomBewehrung, "Bewehrung.TBewehrungUS") {}

namespace {

// Uses the tolerance of IsZero, so a diameter that is zero but for rounding counts as no bar.
bool NotZero(const TLengthValue& v) {
    return !IsZero(v.Value());
}

}  // namespace

// ---- TCustomBewehrung ----

TCustomBewehrung::TCustomBewehrung()
    : FStabbewehrung1_ax(0.0, lu_mm),
      FStabbewehrung1_ay(0.0, lu_mm),
      FStabbewehrung1_dx(0.0, lu_mm),
      FStabbewehrung1_dy(0.0, lu_mm),
      FStabbewehrung1_Asx(0.0, su_mm2),
      FStabbewehrung1_Asy(0.0, su_mm2) {}

// Both flags start off, so IsBewehrung is false after this call, whatever diameters and areas
// TInits supplies.
void TCustomBewehrung::Initialize() {
    FMattenbewehrung = false;
    FStabbewehrung = false;
    FMattensorte = mstNone;
    FStahlsorte = sstB500B;
    FEingabeAbstand1 = eatAbstand;
    FStabbewehrung1_Asx.SetValueInGlobalUnit(TInits::Bewehrung::Stabbewehrung1_Asx_(), false);
    FStabbewehrung1_Asy.SetValueInGlobalUnit(TInits::Bewehrung::Stabbewehrung1_Asy_(), false);
    FStabbewehrung1_ax.SetValueInGlobalUnit(TInits::Bewehrung::Stabbewehrung1_ax_(), false);
    FStabbewehrung1_ay.SetValueInGlobalUnit(TInits::Bewehrung::Stabbewehrung1_ay_(), false);
    FStabbewehrung1_dx.SetValueInGlobalUnit(TInits::Bewehrung::Stabbewehrung1_dx_(), false);
    FStabbewehrung1_dy.SetValueInGlobalUnit(TInits::Bewehrung::Stabbewehrung1_dy_(), false);
}

void TCustomBewehrung::Assign(const TCustomBewehrung& aSource) {
    FStahlsorte = aSource.FStahlsorte;
    FStabbewehrung = aSource.FStabbewehrung;
    FStabbewehrung1_ax.Assign(aSource.FStabbewehrung1_ax);
    FStabbewehrung1_ay.Assign(aSource.FStabbewehrung1_ay);
    FStabbewehrung1_dx.Assign(aSource.FStabbewehrung1_dx);
    FStabbewehrung1_dy.Assign(aSource.FStabbewehrung1_dy);
    FEingabeAbstand1 = aSource.FEingabeAbstand1;
    FStabbewehrung1_Asx.Assign(aSource.FStabbewehrung1_Asx);
    FStabbewehrung1_Asy.Assign(aSource.FStabbewehrung1_Asy);
    FMattenbewehrung = aSource.FMattenbewehrung;
    FMattensorte = aSource.FMattensorte;
}

// A layer exists when bars are switched on and its diameter is not zero. Spacing and area are not
// consulted, so a layer with a diameter but zero area still counts as present.
bool TCustomBewehrung::IsGrundbewehrungX() const {
    return FStabbewehrung && NotZero(FStabbewehrung1_dx);
}
bool TCustomBewehrung::IsGrundbewehrungY() const {
    return FStabbewehrung && NotZero(FStabbewehrung1_dy);
}
bool TCustomBewehrung::IsBewehrung() const {
    return IsGrundbewehrungX() || IsGrundbewehrungY() || IsMattenbewehrung();
}

// The switch lists only the grades that differ from 500 N/mm2. A new grade without a case of its
// own gets 500, as sstB500B does.
double TCustomBewehrung::Getfyk(TStressUnit aStressUnit) const {
    double v = 500.0;
    switch (FStahlsorte) {
        case sstQRB:
        case sstB600A:
        case sstB600B:
        case sstB500BQRB:
        case sstB500CQRB:
            v = 600.0;
            break;
        case sstB450C:
            v = 450.0;
            break;
        case sstB550A:
        case sstB550B:
            v = 550.0;
            break;
        case sstB700B:
            v = 700.0;
            break;
        default:
            break;
    }
    return TStressValue::ConvertValue(v, su_N_mm2, aStressUnit);
}

// The same modulus of 205000 N/mm2 applies to every grade; only the unit of the result varies.
double TCustomBewehrung::GetEs(TStressUnit aStressUnit) const {
    return TStressValue::ConvertValue(205000.0, su_N_mm2, aStressUnit);
}

// ---- TBewehrungEU ----

TBewehrungEU::TBewehrungEU()
    : FStabbewehrung2_Asx(0.0, su_mm2),
      FStabbewehrung2_Asy(0.0, su_mm2),
      FStabbewehrung2_dx(0.0, lu_mm),
      FStabbewehrung2_ax(0.0, lu_mm),
      FStabbewehrung2_dy(0.0, lu_mm),
      FStabbewehrung2_ay(0.0, lu_mm) {}

// The base runs first because some of its settings are written again below. Layer 1 starts in
// spacing mode and layer 2 in bar count mode, and the ratios start at 1 percent.
void TBewehrungEU::Initialize() {
    TCustomBewehrung::Initialize();
    FStabbewehrung2_Asx.SetValueInGlobalUnit(TInits::Bewehrung::Stabbewehrung2_Asx_(), false);
    FStabbewehrung2_Asy.SetValueInGlobalUnit(TInits::Bewehrung::Stabbewehrung2_Asy_(), false);
    FStabbewehrung2_ax.SetValueInGlobalUnit(TInits::Bewehrung::Stabbewehrung2_ax_(), false);
    FStabbewehrung2_ay.SetValueInGlobalUnit(TInits::Bewehrung::Stabbewehrung2_ay_(), false);
    FStabbewehrung2_dx.SetValueInGlobalUnit(TInits::Bewehrung::Stabbewehrung2_dx_(), false);
    FStabbewehrung2_dy.SetValueInGlobalUnit(TInits::Bewehrung::Stabbewehrung2_dy_(), false);
    FMattensorte = mstNone;
    FMattenbewehrung = false;
    FMattenbewehrung_Asx = TInits::Bewehrung::Mattenbewehrung_Asx_();
    FMattenbewehrung_Asy = TInits::Bewehrung::Mattenbewehrung_Asy_();
    FEingabeAbstand1 = eatAbstand;
    FEingabeAbstand2 = eatAnzahl;
    FRhoX = FRhoY = FRho = 1.0;
    FRhoXErforderlich = FRhoYErforderlich = 0.0;
    FSicherungTotaleinsturz = false;
    FDintx = TInits::Bewehrung::Dintx_();
    FDinty = TInits::Bewehrung::Dinty_();
    FSintx = TInits::Bewehrung::sintx_();
    FSinty = TInits::Bewehrung::sinty_();
    FBetaTotaleinsturz = bnwt0Grad;
}

void TBewehrungEU::Assign(const TCustomBewehrung& aSource) {
    TCustomBewehrung::Assign(aSource);
    // The cast gives null when the source is of another family, such as TBewehrungUS. Then only
    // the common fields copied above change and the rest of this object keeps its values.
    const auto* src = dynamic_cast<const TBewehrungEU*>(&aSource);
    if (!src || src == this) return;
    // The mode eatAnzahlGesamt is taken over only from a TBewehrungSIA source. From any other
    // source in that mode the target keeps the mode it had, while the areas, diameters and
    // spacings are still copied.
    if (src->FEingabeAbstand2 != eatAnzahlGesamt || dynamic_cast<const TBewehrungSIA*>(src))
        FEingabeAbstand2 = src->FEingabeAbstand2;
    FMattenbewehrung_Asx = src->FMattenbewehrung_Asx;
    FMattenbewehrung_Asy = src->FMattenbewehrung_Asy;
    FStabbewehrung2_Asx.Assign(src->FStabbewehrung2_Asx);
    FStabbewehrung2_Asy.Assign(src->FStabbewehrung2_Asy);
    FStabbewehrung2_dx.Assign(src->FStabbewehrung2_dx);
    FStabbewehrung2_ax.Assign(src->FStabbewehrung2_ax);
    FStabbewehrung2_dy.Assign(src->FStabbewehrung2_dy);
    FStabbewehrung2_ay.Assign(src->FStabbewehrung2_ay);
    FBiegebewehrung_Asxges = src->FBiegebewehrung_Asxges;
    FBiegebewehrung_Asyges = src->FBiegebewehrung_Asyges;
    FRhoX = src->FRhoX;
    FRhoY = src->FRhoY;
    FRho = src->FRho;
    FKollapsbewehrung_dx = src->FKollapsbewehrung_dx;
    FKollapsbewehrung_ax = src->FKollapsbewehrung_ax;
    FKollapsbewehrung_dy = src->FKollapsbewehrung_dy;
    FKollapsbewehrung_ay = src->FKollapsbewehrung_ay;
    FSicherungTotaleinsturz = src->FSicherungTotaleinsturz;
    FDintx = src->FDintx;
    FDinty = src->FDinty;
    FSintx = src->FSintx;
    FSinty = src->FSinty;
    FBetaTotaleinsturz = src->FBetaTotaleinsturz;
    FRhoXErforderlich = src->FRhoXErforderlich;
    FRhoYErforderlich = src->FRhoYErforderlich;
}

bool TBewehrungEU::IsZulagenbewehrungX() const {
    return FStabbewehrung && NotZero(FStabbewehrung2_dx);
}
bool TBewehrungEU::IsZulagenbewehrungY() const {
    return FStabbewehrung && NotZero(FStabbewehrung2_dy);
}
// Extends the base test by the second layer, so additional bars alone are enough to count as
// reinforcement.
bool TBewehrungEU::IsBewehrung() const {
    return TCustomBewehrung::IsBewehrung() || IsZulagenbewehrung();
}

// Total of mesh, layer 1 and layer 2. With the mesh off, bars on and areas of 524 and 393, the
// result is 524 + 393 = 917; with the bars off as well it is 0.
double TBewehrungEU::CalcAsxges() const {
    return CalcAsxgesOhneZulage() + (FStabbewehrung ? FStabbewehrung2_Asx.Value() : 0.0);
}
double TBewehrungEU::CalcAsyges() const {
    return CalcAsygesOhneZulage() + (FStabbewehrung ? FStabbewehrung2_Asy.Value() : 0.0);
}
// Each share depends on its own flag, so an area left over from a layer that is switched off does
// not enter the sum.
double TBewehrungEU::CalcAsxgesOhneZulage() const {
    return (FMattenbewehrung ? FMattenbewehrung_Asx : 0.0) +
           (FStabbewehrung ? FStabbewehrung1_Asx.Value() : 0.0);
}
double TBewehrungEU::CalcAsygesOhneZulage() const {
    return (FMattenbewehrung ? FMattenbewehrung_Asy : 0.0) +
           (FStabbewehrung ? FStabbewehrung1_Asy.Value() : 0.0);
}
// Geometric mean of both directions: 400 and 900 give sqrt(360000) = 600. If one direction has no
// steel, the result is 0.
double TBewehrungEU::GetAsges() const {
    return std::sqrt(CalcAsxges() * CalcAsyges());
}

// Area of one bar times the number of bars per metre, 1000 / a. For d = 10 and a = 150 this is
// 78.54 / 0.15 = 523.6 mm2/m. The early return keeps a zero spacing from dividing by zero.
double TBewehrungEU::GetStabbewehrungAs(double d, double a) {
    if (a <= 0.0) return 0.0;
    return kPi * (d / 2) * (d / 2) / (a / 1000);
}

// One percent of a strip 1000 mm wide is 10 mm2 per mm of depth, hence the factor 10: a ratio of
// 1.0 and a depth of 200 mm give 2000 mm2/m. FRhoX must be set before the call, as a later change
// does not update the stored area.
void TBewehrungEU::InitializeAsxges(double aNutzhoehe) {
    FBiegebewehrung_Asxges = FRhoX * aNutzhoehe * 10;
}
void TBewehrungEU::InitializeAsyges(double aNutzhoehe) {
    FBiegebewehrung_Asyges = FRhoY * aNutzhoehe * 10;
}
// Inverse of InitializeAsxges: 2000 / (10 * 200) = 1.0 percent. The depth d must not be zero.
double TBewehrungEU::CalcRhoX(double d) const {
    return FBiegebewehrung_Asxges / (10 * d);
}
double TBewehrungEU::CalcRhoY(double d) const {
    return FBiegebewehrung_Asyges / (10 * d);
}
// Works from the stored FRhoX and FRhoY and does not write FRho; a caller who wants FRho current
// has to assign the result.
double TBewehrungEU::CalcRho() const {
    return std::sqrt(FRhoX * FRhoY);
}
// The depth is ignored, because the stored ratios already relate to one.
double TBewehrungEU::CalcRho(double) const {
    return CalcRho();
}
// Evaluated from left to right, this is the product of the two ratios under the root. With 1000
// mm2/m each way and d = 200 both are 0.5, and so is the result. Unlike CalcRho, it starts from
// the mesh and layer 1 areas. The depth d must not be zero.
double TBewehrungEU::CalcRhoOhneZulage(double d) const {
    return std::sqrt(CalcAsxgesOhneZulage() / (10 * d) * CalcAsygesOhneZulage() / (10 * d));
}

double TBewehrungEU::GammaMs() const {
    return (FStahlsorte == sstB500BQRB || FStahlsorte == sstB500CQRB) ? 1.0 : 1.15;
}

// With a SIA 2013 code and the duration ewdt1_2 the characteristic strength is used undivided.
// Otherwise 500 N/mm2 becomes 500 / 1.15 = 434.8.
double TBewehrungEU::Getfsd(TEinwirkungsdauerType etat, TBemessungsvorschriftPZW aCode) const {
    const double fyk = Getfyk(su_N_mm2);
    if (IsSIA2013Code(aCode) && etat == ewdt1_2) return fyk;
    return fyk / GammaMs();
}

TLengthRecord TBewehrungEU::Getlbdnet(double aStabdurchmesser, double fbd, TEinwirkungsdauerType etat,
                                      TBemessungsvorschriftPZW aCode) const {
    // For a 10 mm bar with fsd = 434.8 and fbd = 6 this is 434.8 / 6 * 10 / 4 = 181.2 mm. The
    // lower limit below is 100 mm in general but 250 mm under a SIA code, so only there does the
    // limit govern. fbd must not be zero.
    const double l = Getfsd(etat, aCode) / fbd * aStabdurchmesser / 4;
    const double m = IsSIACode(aCode) ? 25.0 : 10.0;
    const double mm = std::max(l, m * aStabdurchmesser);
    // All lengths up to here are in mm; the record carries value and unit together, both in the
    // current global unit.
    return TLengthRecord(TLengthValue::ConvertValue(mm, lu_mm, TLengthValue::GlobalUnit),
                         TLengthValue::GlobalUnit);
}

double TBewehrungEU::MinAs(double d, double h, const TBetonEU& aBeton) const {
    const double fctm = aBeton.fctm(), fyk = Getfyk(su_N_mm2);
    const double a1 = std::max(0.26 * fctm / fyk * 1000 * d, 1.3 * d);
    // Steel that carries the cracking moment fctm * 1000 * h^2 / 6 at a lever arm of 0.9 d; 6 *
    // 0.9 gives the 5.4.
    const double a2 = fctm * 1000 * h * h / (5.4 * d * fyk);
    return std::max(a1, a2);
}

// Only the concrete object is read; the unnamed parameters serve overrides of this virtual method,
// so they may be null here. The y version differs only in its effective depth.
double TBewehrungEU::GetMinAsxges(const TCustomStuetze*, const TCustomBewehrung*, const TBetonEU& aBeton,
                                  const TCustomLoad*) const {
    return MinAs(aBeton.FNutzhoehe_dx.GetValueIn(lu_mm), aBeton.FPlattendicke.GetValueIn(lu_mm), aBeton);
}

double TBewehrungEU::GetMinAsyges(const TCustomStuetze*, const TCustomBewehrung*, const TBetonEU& aBeton,
                                  const TCustomLoad*) const {
    return MinAs(aBeton.FNutzhoehe_dy.GetValueIn(lu_mm), aBeton.FPlattendicke.GetValueIn(lu_mm), aBeton);
}

double TBewehrungEU::GetKappaBeta() const {
    static constexpr double kB[] = {0.37, 0.54, 0.69};
    static constexpr double kC[] = {0.49, 0.58, 0.74};
    const auto i = static_cast<std::size_t>(FBetaTotaleinsturz);
    // The angle type serves as an index into both tables, so this check must come before they are
    // read. A new angle needs a third limit here and an entry in each table.
    if (i > 2) return 0.0;
    switch (FStahlsorte) {
        case sstB500B:
        case sstB550B:
        case sstB600B:
        case sstB700B:
        case sstB500BQRB:
        case sstB500CQRB:
            return kB[i];
        case sstB450C:
        case sstB500C:
            return kC[i];
        default:
            return 0.0;
    }
}

double TBewehrungEU::Getdint() const {
    return (FDintx + FDinty) / 2;
}

// Sums up legs of length diameter * pi / 2 + straight part. With 180 and 200 in both directions
// one leg is 482.7, so an interior column gets four legs, 1931, and a corner column two, 965.5.
double TBewehrungEU::CalcuintTotaleinsturz(const TCustomStuetze& s, TGrafikRotation90 aGrafikRotation) const {
    const double tx = FDintx * kPi / 2 + FSintx;
    const double ty = FDinty * kPi / 2 + FSinty;
    switch (s.FTyp) {
        case stEckig:
        case stRund:
        case stOval:
            if (s.IsEcke()) return tx + ty;
            // At a left or right edge one x leg falls away, at a top or bottom edge one y leg is
            // left and both x legs remain.
            if (s.IsRandLinks() || s.IsRandRechts()) return tx + 2 * ty;
            if (s.IsRandOben() || s.IsRandUnten()) return 2 * tx + ty;
            return 2 * tx + 2 * ty;
        case stWandEnde:
            // A quarter or three-quarter turn of the drawing swaps the roles of x and y for a wall
            // end.
            return (aGrafikRotation == gr90 || aGrafikRotation == gr270) ? tx + 2 * ty : 2 * tx + ty;
        case stWandEcke:
            return tx + ty;
        default:
            return 0.0;
    }
}

// Proportional to taucd, the mean diameter and the perimeter. It is 0 for column types without a
// perimeter in CalcuintTotaleinsturz.
double TBewehrungEU::CalcVresmaxTotaleinsturz(double taucd, const TCustomStuetze& aStuetze,
                                              TGrafikRotation90 aGrafikRotation) const {
    return Getdint() * 0.0017 * taucd * CalcuintTotaleinsturz(aStuetze, aGrafikRotation);
}

// The unnamed factor is not used; the partial factor comes from GammaMs through Getfsd. With Vd =
// 700000 N, a factor of 0.37 and fsd = 434.8 the area is 500000 / 160.9 = 3108 mm2. GetKappaBeta
// must not be 0 for the chosen grade and angle.
double TBewehrungEU::CalcAsminTotaleinsturz(double Vd, double, TEinwirkungsdauerType etat,
                                            TBemessungsvorschriftPZW aCode) const {
    return CalcVresTotaleinsturz(Vd) / (GetKappaBeta() * Getfsd(etat, aCode));
}

void TBewehrungSIA::Initialize() {
    TBewehrungEU::Initialize();
    // Has to follow the inherited call, which sets eatAnzahl.
    FEingabeAbstand2 = eatAnzahlGesamt;
}

// ---- TBewehrungUS ----

namespace {

constexpr struct {
    TReinforcementBarSizeTypeUS size;
    double mm;
} kUSBars[] = {{rbst2, 6.35},   {rbst3, 9.525},  {rbst4, 12.7},  {rbst5, 15.875},
               {rbst6, 19.05},  {rbst7, 22.225}, {rbst8, 25.4},  {rbst9, 28.65},
               {rbst10, 32.26}, {rbst11, 35.81}, {rbst14, 43.0}, {rbst18, 57.3}};

constexpr struct {
    TReinforcementBarSizeTypeCA size;
    double mm;
} kCABars[] = {{rbCA10M, 11.3}, {rbCA15M, 16.0}, {rbCA20M, 19.5}, {rbCA25M, 25.2},
               {rbCA30M, 29.9}, {rbCA35M, 35.7}, {rbCA45M, 43.7}, {rbCA55M, 56.4}};

// Returns the size whose diameter agrees within the tolerance of SameValue, not the nearest one:
// 12.7 finds rbst4, while 12.0 gives aNone.
template <typename Table, typename E>
E Lookup(const Table& aTable, double aMm, E aNone) {
    for (const auto& row : aTable)
        if (SameValue(aMm, row.mm)) return row.size;
    return aNone;
}

}  // namespace

void TBewehrungUS::Initialize() {
    TCustomBewehrung::Initialize();
    // Replaces the diameters the base took from TInits. Zero matches no table row, so Phi_x and
    // Phi_y report no size until a bar is chosen.
    FStabbewehrung1_dx.SetValueAndUnit(0.0, lu_mm, false);
    FStabbewehrung1_dy.SetValueAndUnit(0.0, lu_mm, false);
}

// Inverse of Phi_x and Phi_y. A size without a row, such as rbstNone, gives 0.
double TBewehrungUS::GetPhiValue(TReinforcementBarSizeTypeUS aPhi, TLengthUnit aLengthUnit) {
    for (const auto& row : kUSBars)
        if (row.size == aPhi) return TLengthValue::ConvertValue(row.mm, lu_mm, aLengthUnit);
    return 0.0;
}

double TBewehrungUS::GetPhiValue(TReinforcementBarSizeTypeCA aPhi, TLengthUnit aLengthUnit) {
    for (const auto& row : kCABars)
        if (row.size == aPhi) return TLengthValue::ConvertValue(row.mm, lu_mm, aLengthUnit);
    return 0.0;
}

TReinforcementBarSizeTypeUS TBewehrungUS::Phi_x() const {
    return Lookup(kUSBars, FStabbewehrung1_dx.GetValueIn(lu_mm), rbstNone);
}
TReinforcementBarSizeTypeUS TBewehrungUS::Phi_y() const {
    return Lookup(kUSBars, FStabbewehrung1_dy.GetValueIn(lu_mm), rbstNone);
}
// Reads the same diameter as Phi_x but searches the Canadian table. No diameter occurs in both
// tables, so a US bar yields rbCANone here.
TReinforcementBarSizeTypeCA TBewehrungUS::Phi_x_CA() const {
    return Lookup(kCABars, FStabbewehrung1_dx.GetValueIn(lu_mm), rbCANone);
}
TReinforcementBarSizeTypeCA TBewehrungUS::Phi_y_CA() const {
    return Lookup(kCABars, FStabbewehrung1_dy.GetValueIn(lu_mm), rbCANone);
}

}  // namespace pzw
