/*
 * Derives material strengths, stud lengths and outline points from the grade, thickness, covers
 * and depths held in TCustomBeton, with TBetonEU and TBetonUS supplying what differs by code
 * family. Lengths carry their own unit: formulas convert to a fixed unit such as mm or inches,
 * while plain accessors answer in the global display unit. In TBetonEU nearly everything flows
 * from fck() through fctm() and GammaMc() to the design values, and in TBetonUS from
 * ConcreteStregth() to the wall resistance. The AddRand functions use no slab object and append to
 * one shared point list, so they are called in the order top, left, bottom, right to get a
 * counter-clockwise outline.
 */
#include "parameter/model/beton.h"

#include <algorithm>
#include <cmath>

#include "geometry/cube_points.h"
#include "parameter/core/inits.h"
#include "parameter/persistence/quantity_persist.h"

namespace pzw {

// The base fields are registered here once for both derived classes. A new member of TCustomBeton
// needs an entry here to be persisted and a line in Assign to be copied.
PZW_PERSIST_REGISTER(TCustomBeton, TCustomParameter, "Beton.TCustomBeton") {
    PZW_FIELD(FAussparungen);
    PZW_FIELD(FBauteilposition);
    PZW_FIELD(FPlattendicke);
    PZW_FIELD(FBetonGuete);
    PZW_FIELD(FBetondeckungOben);
    PZW_FIELD(FBetondeckungUnten);
    PZW_FIELD(FNutzhoehe_dx);
    PZW_FIELD(FNutzhoehe_dy);
    PZW_FIELD(FAussparungManuell);
    PZW_FIELD(FDeltaUKritManuell);
    PZW_FIELD(FDeltaUaManuell);
    PZW_FIELD(FEinbindetiefe);
    PZW_FIELD(FFugenbreite);
}

PZW_PERSIST_REGISTER(TBetonEU, TCustomBeton, "Beton.TBetonEU") {
    PZW_FIELD(FFundamentueberstand_x);
    PZW_FIELD(FFundamentueberstand_y);
    PZW_FIELD(FGroesstkorn);
    PZW_FIELD(FDruckstrebenwinkel);
    PZW_FIELD(FEinwirkungsdauer);
}

PZW_PERSIST_REGISTER(TBetonUS, TCustomBeton, "Beton.TBetonUS") {
    PZW_FIELD(FPrestress);
    PZW_FIELD(FConcreteType);
}

namespace {

// The number is taken in the display unit in force at the moment of the call, so a default passed
// in must already be expressed in that unit.
void SetGlobal(TLengthValue& aValue, double aNumber) {
    aValue.SetValueInGlobalUnit(aNumber, false);
}

TLengthRecord RecordOf(double aValue, TLengthUnit aUnit) {
    return TLengthRecord(aValue, aUnit);
}

// Rounds away the noise of unit conversions (1e-6 of the unit) before a value is stepped up or
// down to a whole multiple, so 195.00000000001 mm stays 195.
double Snap(double aValue) {
    // Without this step, noise would cost a whole increment: 195.00000000001 plus 5, divided by
    // 10, lies just above 20, and ceil would make it 21, giving a stud of 205 mm instead of 195
    // mm.
    return std::nearbyint(aValue * 1e6) / 1e6;
}

}  // namespace

// ---- TCustomBeton ----

TCustomBeton::TCustomBeton()
    : FPlattendicke(0.0, lu_mm),
      FBetondeckungOben(0.0, lu_mm),
      FBetondeckungUnten(0.0, lu_mm),
      FNutzhoehe_dx(0.0, lu_mm),
      FNutzhoehe_dy(0.0, lu_mm),
      FDeltaUKritManuell(0.0, lu_mm),
      FDeltaUaManuell(0.0, lu_mm),
      FEinbindetiefe(0.0, lu_mm),
      FFugenbreite(0.0, lu_mm) {}

// The openings are not touched either, so a reset slab keeps those it has. The embedment depth
// depends on the design code and is set by InitializeEinbindetiefe.
void TCustomBeton::Initialize() {
    FBauteilposition = btMassivDecke;
    FBetonGuete = bgC25_30;
    FAussparungManuell = false;
    SetGlobal(FDeltaUKritManuell, TInits::Beton::DeltaUKritManuell_());
    SetGlobal(FDeltaUaManuell, TInits::Beton::DeltaUaManuell_());
    SetGlobal(FPlattendicke, TInits::Beton::Plattendicke_());
    SetGlobal(FNutzhoehe_dx, TInits::Beton::Nutzhoehe_dx_());
    SetGlobal(FNutzhoehe_dy, TInits::Beton::Nutzhoehe_dy_());
    SetGlobal(FBetondeckungOben, TInits::Beton::BetondeckungOben_());
    SetGlobal(FBetondeckungUnten, TInits::Beton::BetondeckungUnten_());
}

void TCustomBeton::InitializeEinbindetiefe(TBemessungsvorschriftPZW aBemessungsvorschrift) {
    // The SIA default is the starting value, so a code that is neither Eurocode 2 nor US keeps it.
    double value = TInits::Beton::EinbindetiefeSIA_();
    if (IsEC2Code(aBemessungsvorschrift))
        value = TInits::Beton::EinbindetiefeEC_();
    else if (IsUSCode(aBemessungsvorschrift))
        value = 0.0;
    SetGlobal(FEinbindetiefe, value);
}

void TCustomBeton::Assign(const TCustomBeton& aSource) {
    // The openings list empties itself before it copies, so assigning a slab to itself would lose
    // its openings without this exit.
    if (&aSource == this) return;
    FAussparungen.Assign(aSource.FAussparungen);
    FBauteilposition = aSource.FBauteilposition;
    FPlattendicke.Assign(aSource.FPlattendicke);
    FBetonGuete = aSource.FBetonGuete;
    FBetondeckungOben.Assign(aSource.FBetondeckungOben);
    FBetondeckungUnten.Assign(aSource.FBetondeckungUnten);
    FNutzhoehe_dx.Assign(aSource.FNutzhoehe_dx);
    FNutzhoehe_dy.Assign(aSource.FNutzhoehe_dy);
    FAussparungManuell = aSource.FAussparungManuell;
    FDeltaUKritManuell.Assign(aSource.FDeltaUKritManuell);
    FDeltaUaManuell.Assign(aSource.FDeltaUaManuell);
    FEinbindetiefe.Assign(aSource.FEinbindetiefe);
    FFugenbreite.Assign(aSource.FFugenbreite);
}

double TCustomBeton::Nutzhoehe() const {
    return (FNutzhoehe_dx.Value() + FNutzhoehe_dy.Value()) / 2.0;
}

// Both depths are converted before averaging, so they may be stored in different units. Depths of
// 170 mm and 150 mm give 160 mm.
double TCustomBeton::Nutzhoehe(TLengthUnit aLengthUnit) const {
    return (FNutzhoehe_dx.GetValueIn(aLengthUnit) + FNutzhoehe_dy.GetValueIn(aLengthUnit)) / 2.0;
}

// The record is tagged with the display unit of this moment, the same one Nutzhoehe() has just
// answered in.
TLengthRecord TCustomBeton::NutzhoeheAsLengthValue() const {
    return RecordOf(Nutzhoehe(), TLengthValue::GlobalUnit);
}

TLengthRecord TCustomBeton::EinbindetiefeAsLengthValue() const {
    return RecordOf(FEinbindetiefe.Value(), TLengthValue::GlobalUnit);
}

// A 240 mm slab with covers of 25 mm and 20 mm leaves 195 mm. Covers that add up to more than the
// thickness give a negative height, which the stud length functions take as it is.
double TCustomBeton::FreieAnkerhoehe() const {
    return FPlattendicke.Value() - FBetondeckungOben.Value() - FBetondeckungUnten.Value();
}

TLengthRecord TCustomBeton::GetAnkerlaenge(TAnkerLaengeRundungstype) const {
    return RecordOf(0.0, TLengthValue::GlobalUnit);
}

double TCustomBeton::GetVdRc_Wand(TBemessungsvorschriftPZW, TLineLoadUnit) const {
    return 0.0;
}

// The 300 mm margin is converted because the other terms are in the display unit. In mm, d = 160
// and a support of 300 give 960 + 150 + 300 = 1410.
double TCustomBeton::GetBetonDrawingSize(double aStuetze) const {
    return 6.0 * Nutzhoehe() + aStuetze / 2.0 + TLengthValue::ConvertedValue(300.0, lu_mm);
}

// ---- slab outline ----

namespace {

// Signed coordinates about the support centre: xL and yB are normally negative, while the
// distances they come from are positive.
struct TRandExtents {
    double xR, xL, yT, yB;
};

// A side named in the set is a real slab edge and lies at aRight or aTop; any other side is only
// where the drawing stops and lies at the distance in aRect. With aRight = 500 and aRect.Left =
// 1200, the left side is at -500 when it is an edge and at -1200 when it is not. Opposite edges
// share one distance, so aRight also places the left edge.
TRandExtents Extents(double aRight, double aTop, const TDblRect& aRect, TStuetzeRaenderSet r) {
    TRandExtents e;
    e.xR = (r.Contains(srtRechts) || r.Contains(srtWandRechts)) ? aRight : aRect.Right;
    e.xL = (r.Contains(srtLinks) || r.Contains(srtWandLinks)) ? -aRight : -aRect.Left;
    e.yT = (r.Contains(srtOben) || r.Contains(srtWandOben)) ? aTop : aRect.Top;
    e.yB = (r.Contains(srtUnten) || r.Contains(srtWandUnten)) ? -aTop : -aRect.Bottom;
    return e;
}

void Ragged(TPoint3DList& aList, double x1, double y1, double x2, double y2) {
    // The amplitude is converted from 50 mm, so a torn line looks the same in whichever display
    // unit is active.
    aList.AddList(GetRaggedLinePoints(TPoint3D{x1, y1, 0.0}, TPoint3D{x2, y2, 0.0}, 10,
                                      TLengthValue::ConvertedValue(50.0, lu_mm)));
}

// Distance of the free wall-corner leg end from the support centre.
double WandEckeH(double B, double C) {
    // The leg of length B starts at the outer wall face, C / 2 before the centre, so it ends at B
    // - C / 2. With B = 300 and C = 200 that is 200; with B = 200 and C = 300 the wall thickness
    // governs and the result is 150.
    return C < B ? B - C / 2.0 : C / 2.0;
}

}  // namespace

// Runs from right to left, so its last point is where AddRandLinks begins. For the wall types the
// line is interrupted where the wall passes through it.
void TCustomBeton::AddRandOben(TPoint3DList& aList, double aRight, double aTop, double A, double B, double C,
                               const TDblRect& aRect, TStuetzentyp aTyp, TStuetzeRaenderSet aRaender) {
    TRandExtents e = Extents(aRight, aTop, aRect, aRaender);
    // A real edge is drawn straight between two corner points and returns before the wall types
    // are looked at, so they shape torn sides only.
    if (aRaender.Contains(srtOben) || aRaender.Contains(srtWandOben)) {
        aList.Add(e.xR, e.yT, 0.0);
        aList.Add(e.xL, e.yT, 0.0);
        return;
    }
    const double W = TInits::Beton::Wandende_();
    switch (aTyp) {
        case stWandEnde:
            // The slab must reach at least W beyond the wall face at C / 2, otherwise too little
            // of the wall would show. With W = 500, C = 200 and aRect.Top = 450, the side moves up
            // to 600.
            e.yT = std::max(aRect.Top, C / 2.0 + W);
            Ragged(aList, e.xR, e.yT, B / 2.0, e.yT);
            Ragged(aList, -B / 2.0, e.yT, e.xL, e.yT);
            break;
        case stWandEcke: {
            const double h = WandEckeH(B, C);
            e.yT = std::max(aRect.Top, W + h);
            // The right end moves out with the top, because the corner wall has a leg in each
            // direction. AddRandUnten and AddRandRechts repeat the same maximum so that the
            // corners meet.
            e.xR = std::max(aRect.Right, W + h);
            // The gap from B - C / 2 to -C / 2 is the full leg length B, placed off centre because
            // the support centre lies in the corner of the wall.
            Ragged(aList, e.xR, e.yT, B - C / 2.0, e.yT);
            Ragged(aList, -C / 2.0, e.yT, e.xL, e.yT);
            break;
        }
        case stWandEinseitig:
            Ragged(aList, e.xR, e.yT, A / 2.0, e.yT);
            aList.Add(-A / 2.0, e.yT, 0.0);
            break;
        case stWandZweiseitig:
            Ragged(aList, e.xR, e.yT, A / 2.0, e.yT);
            Ragged(aList, -A / 2.0, e.yT, e.xL, e.yT);
            break;
        default:
            Ragged(aList, e.xR, e.yT, e.xL, e.yT);
    }
}

// Runs from top to bottom, starting at the top left corner.
void TCustomBeton::AddRandLinks(TPoint3DList& aList, double aRight, double aTop, double B, double C,
                                const TDblRect& aRect, TStuetzentyp aTyp, TStuetzeRaenderSet aRaender) {
    TRandExtents e = Extents(aRight, aTop, aRect, aRaender);
    if (aRaender.Contains(srtLinks) || aRaender.Contains(srtWandLinks)) {
        aList.Add(e.xL, e.yT, 0.0);
        aList.Add(e.xL, e.yB, 0.0);
        return;
    }
    const double W = TInits::Beton::Wandende_();
    // The top is raised by the same formulas as in AddRandOben. If one is changed without the
    // other, the left side no longer starts where the top side ends.
    if (aTyp == stWandEnde) e.yT = std::max(aRect.Top, C / 2.0 + W);
    if (aTyp == stWandEcke) e.yT = std::max(aRect.Top, W + WandEckeH(B, C));
    Ragged(aList, e.xL, e.yT, e.xL, e.yB);
}

// Runs from left to right, continuing from the lower end of the left side.
void TCustomBeton::AddRandUnten(TPoint3DList& aList, double aRight, double aTop, double A, double B, double C,
                                const TDblRect& aRect, TStuetzentyp aTyp, TStuetzeRaenderSet aRaender) {
    TRandExtents e = Extents(aRight, aTop, aRect, aRaender);
    if (aRaender.Contains(srtUnten) || aRaender.Contains(srtWandUnten)) {
        aList.Add(e.xL, e.yB, 0.0);
        aList.Add(e.xR, e.yB, 0.0);
        return;
    }
    const double W = TInits::Beton::Wandende_();
    switch (aTyp) {
        case stWandEcke:
            // Only the right end needs adjusting for a corner wall, since its legs point up and to
            // the right and do not cross the bottom side.
            e.xR = std::max(aRect.Right, W + WandEckeH(B, C));
            Ragged(aList, e.xL, e.yB, e.xR, e.yB);
            break;
        case stWandEinseitig:
            aList.Add(A / 2.0, e.yB, 0.0);
            Ragged(aList, A / 2.0, e.yB, e.xR, e.yB);
            break;
        // The wall crosses the slab from top to bottom, so the torn line leaves out the strip from
        // -A / 2 to A / 2, as the top side does.
        case stWandZweiseitig:
            Ragged(aList, e.xL, e.yB, -A / 2.0, e.yB);
            Ragged(aList, A / 2.0, e.yB, e.xR, e.yB);
            break;
        default:
            Ragged(aList, e.xL, e.yB, e.xR, e.yB);
    }
}

// Runs from bottom to top and closes the outline at the top right corner where AddRandOben
// started.
void TCustomBeton::AddRandRechts(TPoint3DList& aList, double aRight, double aTop, double B, double C,
                                 const TDblRect& aRect, TStuetzentyp aTyp, TStuetzeRaenderSet aRaender) {
    TRandExtents e = Extents(aRight, aTop, aRect, aRaender);
    if (aRaender.Contains(srtRechts) || aRaender.Contains(srtWandRechts)) {
        aList.Add(e.xR, e.yB, 0.0);
        aList.Add(e.xR, e.yT, 0.0);
        return;
    }
    const double W = TInits::Beton::Wandende_();
    if (aTyp == stWandEcke) {
        const double h = WandEckeH(B, C);
        e.xR = std::max(aRect.Right, W + h);
        e.yT = std::max(aRect.Top, W + h);
        // The horizontal leg of the corner wall leaves through this side, so the torn line stops
        // at its lower face -C / 2 and resumes at B - C / 2, mirroring the gap in the top side.
        Ragged(aList, e.xR, e.yB, e.xR, -C / 2.0);
        Ragged(aList, e.xR, B - C / 2.0, e.xR, e.yT);
        return;
    }
    if (aTyp == stWandEnde) e.yT = std::max(aRect.Top, C / 2.0 + W);
    Ragged(aList, e.xR, e.yB, e.xR, e.yT);
}

// ---- TBetonEU ----

void TBetonEU::Initialize() {
    // The base goes first and leaves the joint width alone; it is set below, for European and
    // Swiss codes only.
    TCustomBeton::Initialize();
    FEinwirkungsdauer = ewdt1_0;
    FDruckstrebenwinkel = dwAuto;
    SetGlobal(FFugenbreite, TInits::Beton::Fugenbreite_());
    SetGlobal(FFundamentueberstand_x, TInits::Beton::FundamentUeberstand_x_());
    SetGlobal(FFundamentueberstand_y, TInits::Beton::FundamentUeberstand_y_());
    SetGlobal(FGroesstkorn, TInits::Beton::Groesstkorn_());
}

void TBetonEU::Assign(const TCustomBeton& aSource) {
    TCustomBeton::Assign(aSource);
    // A source of another class passes on only the shared slab data, and the fields declared in
    // TBetonEU keep their values.
    const auto* src = dynamic_cast<const TBetonEU*>(&aSource);
    if (!src || src == this) return;
    FFundamentueberstand_x.Assign(src->FFundamentueberstand_x);
    FFundamentueberstand_y.Assign(src->FFundamentueberstand_y);
    FGroesstkorn.Assign(src->FGroesstkorn);
    FDruckstrebenwinkel = src->FDruckstrebenwinkel;
    FEinwirkungsdauer = src->FEinwirkungsdauer;
}

TLengthRecord TBetonEU::GetAnkerlaenge(TAnkerLaengeRundungstype aRundung) const {
    // The height is brought to mm first because the 10 mm steps below are meant in mm, whatever
    // the display unit is.
    const double x = Snap(TLengthValue::ConvertValue(FreieAnkerhoehe(), TLengthValue::GlobalUnit, lu_mm));
    double L = x;
    // Shifting by 5 before and after the rounding makes the steps end in 5. A height of 203 mm
    // becomes 205 rounded up and 195 rounded down, while 195 stays 195 both ways. Other rounding
    // kinds return the exact height.
    if (aRundung == alAufrunden)
        L = std::ceil((x + 5.0) / 10.0) * 10.0 - 5.0;
    else if (aRundung == alabrunden)
        L = std::floor((x - 5.0) / 10.0) * 10.0 + 5.0;
    return RecordOf(L, lu_mm);
}

// Lightweight grades share the value of the normal grade with the same first number. Grades of the
// US family end in the default, and the resulting 0 carries on into the tensile strength.
double TBetonEU::fck() const {
    switch (FBetonGuete) {
        case bgC12_15:
        case bgLC12_13:
            return 12;
        case bgC16_20:
        case bgLC16_18:
            return 16;
        case bgC20_25:
        case bgLC20_22:
            return 20;
        case bgC25_30:
        case bgLC25_28:
        case bgC25_30_QRB:
            return 25;
        case bgC30_37:
        case bgLC30_33:
        case bgC30_37_QRB:
            return 30;
        case bgC35_45:
        case bgLC35_38:
            return 35;
        case bgC40_50:
        case bgLC40_44:
            return 40;
        case bgC45_55:
        case bgLC45_50:
        case bgC30_37_QRB94:
            return 45;
        case bgC50_60:
        case bgLC50_55:
            return 50;
        case bgC55_67:
            return 55;
        case bgC60_75:
            return 60;
        case bgC70_85:
            return 70;
        case bgC80_95:
            return 80;
        case bgC90_105:
            return 90;
        default:
            return 0;
    }
}

double TBetonEU::fcm() const {
    return fck() + 8.0;
}

double TBetonEU::fctm() const {
    const double f = fck();
    // Up to 50 N/mm2 the power law applies, above it the logarithm of the mean strength. A value
    // of 30 gives about 2.90 and 60 gives about 4.36.
    if (f <= 50.0) return 0.30 * std::pow(f, 2.0 / 3.0);
    return 2.12 * std::log(1.0 + fcm() / 10.0);
}

// Lower fractile of the tensile strength, 70 % of the mean: 2.90 becomes about 2.03.
double TBetonEU::fctk0_5() const {
    return 0.7 * fctm();
}

double TBetonEU::fctd() const {
    return 0.85 * fctk0_5() / GammaMc();
}

double TBetonEU::GammaMc() const {
    // Two of the QRB grades use a factor of 1.0, so formulas that divide by it leave their
    // strengths unreduced. bgC30_37_QRB94 stays at 1.5.
    return (FBetonGuete == bgC25_30_QRB || FBetonGuete == bgC30_37_QRB) ? 1.0 : 1.5;
}

double TBetonEU::fcd(TBemessungsvorschriftPZW aBerechnungsverfahren) const {
    // SIA 2003 values are tabulated by grade, not computed from fck(). From C50/60 upwards the
    // normal grades stay at 28.
    if (IsSIA2003Code(aBerechnungsverfahren)) {
        switch (FBetonGuete) {
            case bgC12_15:
            case bgLC12_13:
                return 8.0;
            case bgC16_20:
            case bgLC16_18:
                return 10.5;
            case bgC20_25:
            case bgLC20_22:
                return 13.5;
            case bgC25_30:
            case bgLC25_28:
                return 16.5;
            case bgC30_37:
            case bgLC30_33:
                return 20;
            case bgC35_45:
            case bgLC35_38:
                return 22;
            case bgC40_50:
            case bgLC40_44:
                return 24;
            case bgC45_55:
            case bgLC45_50:
                return 26;
            case bgC50_60:
            case bgC55_67:
            case bgC60_75:
            case bgC70_85:
            case bgC80_95:
            case bgC90_105:
            case bgLC50_55:
                return 28;
            case bgC30_37_QRB94:
                return 30;
            case bgC25_30_QRB:
                return 38;
            case bgC30_37_QRB:
                return 44;
            default:
                return 0;
        }
    }
    if (IsSIA2013Code(aBerechnungsverfahren)) {
        // The two QRB grades have fixed values and must leave before the general formula, which
        // would also apply the load duration factor to them.
        if (FBetonGuete == bgC25_30_QRB) return 38;
        if (FBetonGuete == bgC30_37_QRB) return 44;
        const double f = std::min(fck(), 50.0);
        // A grade without a strength would otherwise divide by zero in the cube root below.
        if (f <= 0.0) return 0.0;
        // Reduction for strengths above 30: fck = 40 gives a factor of about 0.909 and, at normal
        // duration, 0.909 x 40 / 1.5 = 24.2. With the cap at 50 the result levels off near 28.1.
        const double etaFc = std::min(std::cbrt(30.0 / f), 1.0);
        const double etaT = FEinwirkungsdauer == ewdt0_85 ? 0.85 : FEinwirkungsdauer == ewdt1_2 ? 1.2 : 1.0;
        return etaT * etaFc * f / GammaMc();
    }
    return 0.85 * fck() / GammaMc();
}

double TBetonEU::fbd(TBemessungsvorschriftPZW aBerechnungsverfahren) const {
    if (IsEC2Branch(aBerechnungsverfahren)) {
        const bool decke = FBauteilposition == btMassivDecke || FBauteilposition == btElementDecke;
        // 1.575 is 0.7 x 2.25, the reduction for poorer bond in slabs thicker than 250 mm; exactly
        // 250 mm still takes the full value. For fck = 30 the results are about 2.13 and 3.04.
        const double eta = decke && FPlattendicke.GetValueIn(lu_mm) > 250.0 ? 1.575 : 2.25;
        return eta * fctk0_5() / 1.5;
    }
    if (FBetonGuete == bgC30_37_QRB94 || FBetonGuete == bgC30_37_QRB) return 4.0;
    if (FBetonGuete == bgC25_30_QRB) return 3.6;
    return 1.4 * fctm() / 1.5;
}

TStressRecord TBetonEU::Taucd() const {
    double v = 0.0;
    if (FBetonGuete == bgC30_37_QRB94)
        v = 1.2;
    else if (FBetonGuete == bgC25_30_QRB)
        v = 1.6;
    else if (FBetonGuete == bgC30_37_QRB)
        v = 1.7;
    else {
        // The base factor 0.3 is already multiplied by the duration factor, 0.85 or 1.2. For fck =
        // 30 at normal duration the result is 0.3 x 5.48 / 1.5 = 1.10. The fixed values above do
        // not depend on the duration.
        const double a = FEinwirkungsdauer == ewdt0_85 ? 0.255 : FEinwirkungsdauer == ewdt1_2 ? 0.36 : 0.3;
        v = a * std::sqrt(fck()) / GammaMc();
    }
    return TStressRecord(v, su_N_mm2);
}

double TBetonEU::Kappa(bool aMitEindringung) const {
    double d = Nutzhoehe(lu_mm);
    if (aMitEindringung) d -= FEinbindetiefe.GetValueIn(lu_mm);
    // Written as a negation so that a depth that is not a number also ends here instead of
    // reaching the square root. The cap of 2 holds up to d = 200 mm; d = 800 mm gives 1.5.
    if (!(d > 0.0)) return 2.0;
    return std::min(1.0 + std::sqrt(200.0 / d), 2.0);
}

double TBetonEU::GetFaktorGroestkorn() const {
    // Equals 1 for a grain of 32 mm and grows for finer aggregate: 16 mm gives 1.5.
    return 48.0 / (FGroesstkorn.GetValueIn(lu_mm) + 16.0);
}

double TBetonEU::GetFaktorvmin() const {
    const double d = Nutzhoehe(lu_mm);
    if (d <= 600.0) return 0.0525;
    if (d > 800.0) return 0.0375;
    // Straight line between the two constants, meeting 0.0525 at 600 mm and 0.0375 at 800 mm, so
    // there is no jump; 700 mm gives 0.045. Changing one constant means changing the line too.
    return 0.0975 - 0.075 * d / 1000.0;
}

// The overhang counts on both sides of the support. A support of 0.3 m by 0.4 m with 0.5 m
// overhang each way gives 1.3 x 1.4 = 1.82 m2. Converting to metres first makes the product square
// metres.
TSurfaceRecord TBetonEU::GetFundamentflaeche(double aStuetzeA, double aStuetzeB) const {
    const double a = TLengthValue::ConvertValue(aStuetzeA, TLengthValue::GlobalUnit, lu_m);
    const double b = TLengthValue::ConvertValue(aStuetzeB, TLengthValue::GlobalUnit, lu_m);
    return TSurfaceRecord((a + 2.0 * FFundamentueberstand_x.GetValueIn(lu_m)) *
                              (b + 2.0 * FFundamentueberstand_y.GetValueIn(lu_m)),
                          su_m2);
}

TLengthRecord TBetonEU::GetFundamentueberstand() const {
    const TLengthValue* v = &FFundamentueberstand_x;
    // The smaller overhang governs, compared in mm because the two may carry different units. A
    // strip footing uses the x value regardless of y, and equal values also give x.
    if (FBauteilposition != btStreifenFundament &&
        FFundamentueberstand_y.GetValueIn(lu_mm) < FFundamentueberstand_x.GetValueIn(lu_mm))
        v = &FFundamentueberstand_y;
    return TLengthRecord(*v);
}

// ---- TBetonUS ----

void TBetonUS::Initialize() {
    TCustomBeton::Initialize();
    FPrestress.SetValueAndUnit(0.0, su_mpa, false);
    FConcreteType = ctNormal;
}

void TBetonUS::Assign(const TCustomBeton& aSource) {
    TCustomBeton::Assign(aSource);
    // As in TBetonEU, a source of another class leaves prestress and concrete type unchanged.
    const auto* src = dynamic_cast<const TBetonUS*>(&aSource);
    if (!src || src == this) return;
    FPrestress.Assign(src->FPrestress);
    FConcreteType = src->FConcreteType;
}

TLengthRecord TBetonUS::GetAnkerlaenge(TAnkerLaengeRundungstype) const {
    if (TLengthValue::GlobalUnit == lu_in) {
        // In inch display the height is already in inches, so four times it counts quarter inches:
        // 7.6 in gives 30.4, rounded up to 31, hence 7.75 in.
        const double x = Snap(FreieAnkerhoehe() * 4.0);
        return RecordOf(std::ceil(x) / 4.0, lu_in);
    }
    const double x =
        Snap(TLengthValue::ConvertValue(FreieAnkerhoehe(), TLengthValue::GlobalUnit, lu_mm) / 5.0);
    // In 5 mm steps, 196 mm gives 39.2, rounded up to 40, hence 200 mm. The result is in mm even
    // when the display unit is another metric one.
    return RecordOf(std::ceil(x) * 5.0, lu_mm);
}

double TBetonUS::ConcreteStregth(TStressUnit aStressUnit) const {
    const int g = static_cast<int>(FBetonGuete);
    double v = 0.0;
    TStressUnit unit = su_mpa;
    // Indexed by the distance from the first MPa grade, for normal and lightweight grades alike,
    // so the order and number of entries must match the enumerators.
    static constexpr double kMPa[] = {15, 20, 25, 28, 30, 32, 35, 40, 50, 60, 70};
    if (g >= bgPsi2500 && g <= bgPsi8500) {
        // Relies on consecutive enumerators 500 psi apart: the third after bgPsi2500 gives 4000.
        // The unit is remembered so that the conversion at the end starts from the right one.
        v = 2500.0 + 500.0 * (g - bgPsi2500);
        unit = su_psi;
    } else if (g >= bgLPsi2500 && g <= bgLPsi8500) {
        v = 2500.0 + 500.0 * (g - bgLPsi2500);
        unit = su_psi;
    } else if (g >= bg15Mpa && g <= bg70Mpa) {
        v = kMPa[g - bg15Mpa];
    } else if (g >= bgL15Mpa && g <= bgL70MPa) {
        v = kMPa[g - bgL15Mpa];
    }
    return TStressValue::ConvertValue(v, unit, aStressUnit);
}

double TBetonUS::GetLambda() const {
    switch (FConcreteType) {
        case ctSandLightweight:
            return 0.85;
        case ctAllLightweight:
            return 0.75;
        default:
            return 1.0;
    }
}

double TBetonUS::GetVdRc_Wand(TBemessungsvorschriftPZW aBemessungsVorschrift, TLineLoadUnit aUnit) const {
    const double lambda = GetLambda();
    switch (aBemessungsVorschrift) {
        case bvACI318_11_US: {
            // Works in psi and inches, so the result per unit of wall length is lbf/in. With 4000
            // psi, normal concrete and d = 6 in: 0.75 x 2 x 63.2 x 6 = 569. The root is capped at
            // 100.
            const double v =
                0.75 * lambda * 2.0 * std::min(std::sqrt(ConcreteStregth(su_psi)), 100.0) * Nutzhoehe(lu_in);
            return TLineLoadValue::ConvertValue(v, llu_lbf_in, aUnit);
        }
        case bvACI318_11_SI: {
            // The divisor 12 turns the psi coefficient into its metric form, and the cap on the
            // root is scaled likewise. With 30 MPa and d = 160 mm the result is about 109.5 N/mm,
            // which is the same number in kN/m.
            const double v = 0.75 * lambda * 2.0 *
                             std::min(std::sqrt(ConcreteStregth(su_mpa)), 100.0 / 12.0) * Nutzhoehe(lu_mm) /
                             12.0;
            return TLineLoadValue::ConvertValue(v, llu_kN_m, aUnit);
        }
        case bvCSAA23_3_04_US:
        case bvCSAA23_3_04_SI: {
            // Over the shear depth d_v, as the calculator takes it.
            const double h = FPlattendicke.GetValueIn(lu_mm);
            const double dv = CsaShearDepth(Nutzhoehe(lu_mm), h);
            // Both CSA variants compute in mm and MPa and differ only in the unit asked for. With
            // h = 200 and d = 160, d_v is 144 and beta 0.21, so 30 MPa gives about 107.7 kN/m. The
            // root is capped at 8, reached at 64 MPa.
            const double v =
                0.65 * lambda * CsaShearBeta(h, dv) * std::min(std::sqrt(ConcreteStregth(su_mpa)), 8.0) * dv;
            return TLineLoadValue::ConvertValue(v, llu_kN_m, aUnit);
        }
        default:
            return 0.0;
    }
}

double CsaShearDepth(double aNutzhoehe, double aPlattendicke) {
    // With d = 450 and h = 500 the candidates are 405 and 360, so the thickness governs.
    return std::min(0.9 * aNutzhoehe, 0.72 * aPlattendicke);
}

double CsaShearBeta(double aPlattendicke, double aShearDepth) {
    // The thickness picks the branch but the shear depth sets the value, so beta drops in a step
    // just above 350 mm. A member 500 mm thick with d_v = 360 gets 230 / 1360 = 0.169.
    return aPlattendicke <= 350.0 ? 0.21 : 230.0 / (1000.0 + aShearDepth);
}

double TBetonUS::GetBetonDrawingSize(double aStuetze) const {
    // Uses the slab thickness where the base class uses the effective depth. In mm, h = 200 and a
    // support of 300 give 2000 + 150 + 300 = 2450.
    return 10.0 * Plattendicke() + aStuetze / 2.0 + TLengthValue::ConvertedValue(300.0, lu_mm);
}

}  // namespace pzw
