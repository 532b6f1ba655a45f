/*
 * Carries the candidates of the US design from and to the result list. Each candidate writes to
 * its list entry through a plain pointer, so the entries must outlive the candidates. The
 * calculation works in mm, N/mm2, kN and N m, with stud heights in inches; copying back attaches
 * the units, works out the utilisation and rebuilds the rails from the rail starts. Column and
 * wall differ in their sections, utilisation and rails, which the shared copy reaches by virtual
 * calls. Once all entries are written, the workable candidate of lowest cost is marked.
 */
#include "calc/us/calc_result_us.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "parameter/model/schienenstrang.h"
#include "parameter/results/result_us.h"
#include "units/checked_int.h"

namespace pzw {

namespace {

// Stress limits are in N/mm^2, forces in kN and moments in N m here; the entry keeps its own
// units and converts.
void CopySection(const TCalcResultSection& s, TResultCriticalSection& r) {
    const TGeometrieKennwerteUS& k = s.GeometrieKennwerte;
    r.FA_c.SetValueAndUnit(s.FA_c, su_mm2, true);
    r.Fe_x_NaturalAxis.SetValueAndUnit(k.S.x, lu_mm, true);
    r.Fe_y_NaturalAxis.SetValueAndUnit(k.S.y, lu_mm, true);
    r.FI_x_NaturalAxis.SetValueAndUnit(k.Jx, amu_mm4, true);
    r.FI_y_NaturalAxis.SetValueAndUnit(k.Jy, amu_mm4, true);
    r.FI_xy_NaturalAxis.SetValueAndUnit(k.Jxy, amu_mm4, true);
    r.FV_u_NaturalAxis.SetValueAndUnit(s.FV_u_NaturalAxis, fu_kN, true);
    r.FM_ux_NaturalAxis.SetValueAndUnit(s.FM_ux_NaturalAxis, mu_Nm, true);
    r.FM_uy_NaturalAxis.SetValueAndUnit(s.FM_uy_NaturalAxis, mu_Nm, true);
    r.Fv_u.SetValueAndUnit(s.FBemessungslast, su_N_mm2, true);
    r.Fx.SetValueAndUnit(s.Fx, lu_mm, true);
    r.Fy.SetValueAndUnit(s.Fy, lu_mm, true);
    r.Fb_0.SetValueAndUnit(k.Laenge, lu_mm, true);
    r.Fe_1_PrincipalAxis.SetValueAndUnit(s.Fe_1_PrincipalAxis, lu_mm, true);
    r.Fe_2_PrincipalAxis.SetValueAndUnit(s.Fe_2_PrincipalAxis, lu_mm, true);
    r.FI_1_PrincipalAxis.SetValueAndUnit(k.J1, amu_mm4, true);
    r.FI_2_PrincipalAxis.SetValueAndUnit(k.J2, amu_mm4, true);
    // Radians to degrees, by 180 / pi: 0.7854 becomes 45.
    r.FTheta_PrincipalAxis = k.Theta * 57.295779513082320877;
    r.FGamma_v1_PrincipalAxis = s.FGamma_Ny1;
    r.FGamma_v2_PrincipalAxis = s.FGamma_Ny2;
    r.FV_u_PrincipalAxis.SetValueAndUnit(s.FV_u_PrincipalAxis, fu_kN, true);
    r.FM_u1_PrincipalAxis.SetValueAndUnit(s.FM_u1_PrincipalAxis, mu_Nm, true);
    r.FM_u2_PrincipalAxis.SetValueAndUnit(s.FM_u2_PrincipalAxis, mu_Nm, true);
    r.FPhi_v_c.SetValueAndUnit(s.FPhi_v_ConcreteOnly, su_N_mm2, true);
    r.FPhi_v_n.SetValueAndUnit(s.FPhi_v_WithStudrails, su_N_mm2, true);
    r.FPhi_v_n_max.SetValueAndUnit(s.FPhi_v_UpperLimit, su_N_mm2, true);
}

// The entry's sections, made where a read list left them out.
TResultCriticalSection& InnerOf(TResultUS& r) {
    if (!r.FInnerCriticalSection) r.FInnerCriticalSection = std::make_unique<TResultCriticalSection>();
    return *r.FInnerCriticalSection;
}

TResultCriticalSection& OuterOf(TResultUS& r) {
    if (!r.FOuterCriticalSection) r.FOuterCriticalSection = std::make_unique<TResultCriticalSection>();
    return *r.FOuterCriticalSection;
}

// N/mm is numerically kN/m.
void SetLineLoad(TLineLoadValue& aValue, double aNPerMm) {
    aValue.SetValueAndUnit(aNPerMm, llu_kN_m, true);
}

}  // namespace

double Auslastung(TResultKind aKind, double aBemessungslast, double aPhiConcreteOnly, double aPhiUpperLimit) {
    if (aKind != rkPZWNichtErforderlich && aPhiUpperLimit != 0.0) return aBemessungslast / aPhiUpperLimit;
    if (aKind == rkPZWNichtErforderlich && aPhiConcreteOnly != 0.0) return aBemessungslast / aPhiConcreteOnly;
    return 0.0;
}

// ---- one candidate ----

TCalcResultUS::TCalcResultUS(TResultUS* aAssResult) {
    // Clear also drops the entry, so the pointer is set after it. A derived Clear cannot run yet
    // during this constructor, hence the class name in the call.
    TCalcResultUS::Clear();
    FAssociatedResult = aAssResult;
}

// Detaches the candidate from its entry too; FAssociatedResult must be set again before a height
// is set or anything is copied.
void TCalcResultUS::Clear() {
    FAssociatedResult = nullptr;
    FSchienenStartList.clear();
    FResultKind = rkNichtBerechnet;
    FMinErsterAnker = FMaxErsterAnker = FErsterAnker = 0.0;
    FMinAnkerabstand = FMaxAnkerabstand = FAnkerAbstand = 0.0;
    FRasterAnkerAbstand = 0.0;
    FAnkerhoeheInch = 0.0;
    FAnzahlLeisten = FAnzahlLeistenMin = FAnzahlLeistenMax = 0;
    FAnzahlAnker = 0;
    FLeistenLaengeLs = FLeistenLaengeLa = 0.0;
    FMaxLeistenAbstand = 0.0;
    FBereichAussen = 0.0;
}

// Counts one FApzw per rail. mm2 times N/mm2 gives N, so 71 mm2, 8 rails and 350 N/mm2 give 198800
// N.
double TCalcResultUS::NrkGesamt() const {
    return FAssociatedResult->FApzw.GetValueIn(su_mm2) * FAnzahlLeisten *
           FAssociatedResult->Ffyt.GetValueIn(su_N_mm2);
}

// A limit of 0 means there is none, and a height exactly at a limit passes. A failing height
// overwrites the kind, while a fitting one leaves it as it was, so an earlier failure is not
// lifted here.
void TCalcResultUS::SetAnkerhoeheInch(double aValue) {
    FAnkerhoeheInch = aValue;
    const double lmin = FAssociatedResult->Flmin.GetValueIn(lu_in);
    const double lmax = FAssociatedResult->Flmax.GetValueIn(lu_in);
    if (lmin != 0.0 && aValue < lmin) FResultKind = rkPZWAnkerlaengeZuKlein;
    if (lmax != 0.0 && aValue > lmax) FResultKind = rkPZWAnkerlaengeZuGross;
}

double TCalcResultUS::AnkerdurchmesserInch() const {
    return FAssociatedResult->FAnkerdurchmesser.GetValueIn(lu_in);
}

double TCalcResultUS::AnkerKopfdurchmesserInch() const {
    return FAssociatedResult->FD_head.GetValueIn(lu_in);
}

const TLengthValue& TCalcResultUS::Leistenbreite() const {
    return FAssociatedResult->Fb_rail;
}

double TCalcResultUS::LeistenbreiteMM() const {
    return FAssociatedResult->Fb_rail.GetValueIn(lu_mm);
}

// Lengths go out in mm and the stud height in inches, each with its unit, so aToUnit matters here
// only for the rails. FAutoresult is switched off for each entry and set again for one of them by
// SelectAutoResult, which must therefore run after all copies.
void TCalcResultUS::CopyToResult(TLengthUnit aToUnit) {
    TResultUS& r = *FAssociatedResult;
    r.FResultKind = FResultKind;
    r.FAutoresult = false;
    r.FAnzahlStraenge = FAnzahlLeisten;
    r.FStudrailCount_Min = FAnzahlLeistenMin;
    r.FStudrailCount_Max = FAnzahlLeistenMax;
    r.S_0().SetValueAndUnit(FErsterAnker, lu_mm, true);
    r.FS_0_Min.SetValueAndUnit(FMinErsterAnker, lu_mm, true);
    r.FS_0_Max.SetValueAndUnit(FMaxErsterAnker, lu_mm, true);
    r.FS_0_Raster.SetValueAndUnit(FRasterAnkerAbstand, lu_mm, true);
    r.S().SetValueAndUnit(FAnkerAbstand, lu_mm, true);
    r.FS_Min.SetValueAndUnit(FMinAnkerabstand, lu_mm, true);
    r.FS_Max.SetValueAndUnit(FMaxAnkerabstand, lu_mm, true);
    r.FS_Raster.SetValueAndUnit(FRasterAnkerAbstand, lu_mm, true);
    r.Fls.SetValueAndUnit(FLeistenLaengeLs, lu_mm, true);
    r.FOAH.SetValueAndUnit(FAnkerhoeheInch, lu_in, true);
    r.FAuslastung = 100.0 * GetAuslastung();
    BuildRails(aToUnit);
}

// Leaves an empty list, made first if the entry has none. The derived versions call this before
// adding rails; otherwise a second copy would append to the rails of the first.
void TCalcResultUS::BuildRails(TLengthUnit /*aUnit*/) {
    if (!FAssociatedResult->FSchienenstrangList)
        FAssociatedResult->FSchienenstrangList = std::make_unique<TCustomSchienenstrangList>();
    FAssociatedResult->FSchienenstrangList->Clear();
}

// Appends one string with a single rail for every start. Count, rail length and spacing are
// parameters because the two sides of a wall have their own, while the first stud, the starts and
// the widest rail distance come from the candidate and serve both sides.
void TCalcResultUS::AddRails(TLengthUnit aUnit, int aAnzahlAnker, double aLeistenLaengeLa,
                             double aAnkerAbstand) {
    TResultUS& r = *FAssociatedResult;
    const auto toUnit = [aUnit](double mm) { return TLengthValue::ConvertValue(mm, lu_mm, aUnit); };
    const double height = TLengthValue::ConvertValue(FAnkerhoeheInch, lu_in, aUnit);
    for (const TSchienenStart& start : FSchienenStartList) {
        TSchienenstrang* s = r.FSchienenstrangList->NewStrang(leaOrthogonal);
        s->FWidth = r.Fb_rail.GetValueIn(aUnit);
        s->FAngle = start.AngleDeg;
        s->FIndexVerlegebereich = RoundToInt(static_cast<double>(start.AngleDeg));
        s->FEinVerlegebereich = false;
        s->FGroupIndex = 0;
        s->FM = TPoint3D{toUnit(start.Start.X), toUnit(start.Start.Y), 0.0};
        s->FMaxAbstandC = toUnit(FMaxLeistenAbstand);
        TAnkerschiene* rail = s->SchienenList().NewRail(s);
        rail->FStart = 0.0;
        // Width and height carry their own unit and are assigned unconverted, unlike the plain
        // numbers around them.
        rail->FWidth.Assign(r.Fb_rail);
        rail->FHeight.Assign(r.Ft_rail);
        rail->FLength = toUnit(aLeistenLaengeLa);
        rail->FAnkertyp = r.FAnkertyp;
        for (int i = 0; i < aAnzahlAnker; ++i) {
            TAnker* a = rail->AnkerList().NewAnker();
            // Stud i sits i spacings beyond the first: 50 and 100 mm give 50, 150 and 250 before
            // the conversion.
            a->FPosition = toUnit(FErsterAnker + i * aAnkerAbstand);
            a->FHeight = height;
            a->FDurchmesserMax = 0.0;
            a->FBereich = beUS;
        }
    }
}

// ---- column ----

TCalcResultUS_Stuetze::TCalcResultUS_Stuetze(TResultUS* aAssResult) : TCalcResultUS(aAssResult) {}

void TCalcResultUS_Stuetze::Clear() {
    TCalcResultUS::Clear();
    FInnerSection.Clear();
    FOuterSection.Clear();
}

void TCalcResultUS_Stuetze::CopyToResult(TLengthUnit aToUnit) {
    TCalcResultUS::CopyToResult(aToUnit);
    CopySection(FInnerSection, InnerOf(*FAssociatedResult));
    CopySection(FOuterSection, OuterOf(*FAssociatedResult));
    // This field is a plain number without a unit, so it is converted here.
    FAssociatedResult->FBereichAussen = TLengthValue::ConvertValue(FBereichAussen, lu_mm, aToUnit);
}

void TCalcResultUS_Stuetze::BuildRails(TLengthUnit aUnit) {
    TCalcResultUS::BuildRails(aUnit);
    AddRails(aUnit, FAnzahlAnker, FLeistenLaengeLa, FAnkerAbstand);
}

// The inner section alone decides; the outer one is copied but does not enter the utilisation.
double TCalcResultUS_Stuetze::GetAuslastung() const {
    return Auslastung(FResultKind, FInnerSection.FBemessungslast, FInnerSection.FPhi_v_ConcreteOnly,
                      FInnerSection.FPhi_v_UpperLimit);
}

// ---- continuous wall ----

TCalcResultUS_Wand::TCalcResultUS_Wand(TResultUS* aAssResult) : TCalcResultUS(aAssResult) {}

void TCalcResultUS_Wand::Clear() {
    TCalcResultUS::Clear();
    FWandRechts.Clear();
    FWandLinks.Clear();
}

void TCalcResultUS_Wand::CopyToResult(TLengthUnit aToUnit) {
    TCalcResultUS::CopyToResult(aToUnit);
    TResultUS& r = *FAssociatedResult;
    TResultCriticalSection& s = InnerOf(r);
    // FWandRechts fills its own fields and also the general ones for the concrete, the studs and
    // the upper limit; FWandLinks fills only its own two and its stud spacing.
    SetLineLoad(s.FPhi_v_c_LineLoad, FWandRechts.FPhi_v_ConcreteOnly);
    SetLineLoad(s.FPhi_v_nr_LineLoad, FWandRechts.FPhi_v_WithStudrails);
    SetLineLoad(s.FPhi_v_nr_max_LineLoad, FWandRechts.FPhi_v_UpperLimit);
    SetLineLoad(s.FPhi_v_nl_LineLoad, FWandLinks.FPhi_v_WithStudrails);
    SetLineLoad(s.FPhi_v_nl_max_LineLoad, FWandLinks.FPhi_v_UpperLimit);
    SetLineLoad(s.FPhi_v_n_LineLoad, FWandRechts.FPhi_v_WithStudrails);
    SetLineLoad(s.FPhi_v_n_max_LineLoad, FWandRechts.FPhi_v_UpperLimit);
    r.FS_l.SetValueAndUnit(FWandLinks.FAnkerAbstand, lu_mm, true);
    r.FS_r.SetValueAndUnit(FWandRechts.FAnkerAbstand, lu_mm, true);
}

void TCalcResultUS_Wand::BuildRails(TLengthUnit aUnit) {
    TCalcResultUS::BuildRails(aUnit);
    TCustomSchienenstrangList& list = *FAssociatedResult->FSchienenstrangList;
    // The left side goes in first because the loop below turns every string in the list;
    // right-hand strings already present would be mirrored too. A start at x = 100 ends at -100,
    // pointing to 180 degrees.
    if (FWandLinks.FResultKind == rkPZWErforderlich) {
        AddRails(aUnit, FWandLinks.FAnkerAnzahl, FWandLinks.FLeistenlaengeLa, FWandLinks.FAnkerAbstand);
        for (const auto& s : list.FItems) {
            s->FAngle = 180.0;
            s->FIndexVerlegebereich = 180;
            s->FM.x = -s->FM.x;
        }
    }
    const std::size_t left = list.Count();
    if (FWandRechts.FResultKind == rkPZWErforderlich)
        AddRails(aUnit, FWandRechts.FAnkerAnzahl, FWandRechts.FLeistenlaengeLa, FWandRechts.FAnkerAbstand);
    // The left strings behind the right ones, the last left string first.
    auto& items = list.FItems;
    // Reversing the left part and rotating it to the end turns L1 L2 R1 R2 into L2 L1 R1 R2 and
    // then R1 R2 L2 L1. When only one side has rails the rotation changes nothing.
    std::reverse(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(left));
    std::rotate(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(left), items.end());
}

double TCalcResultUS_Wand::GetAuslastung() const {
    return std::max(Auslastung(FWandRechts.FResultKind, FWandRechts.FBemessungslast,
                               FWandRechts.FPhi_v_ConcreteOnly, FWandRechts.FPhi_v_UpperLimit),
                    Auslastung(FWandLinks.FResultKind, FWandLinks.FBemessungslast,
                               FWandLinks.FPhi_v_ConcreteOnly, FWandLinks.FPhi_v_UpperLimit));
}

// ---- cost ----

double GetKostenfaktor(double aDurchmesserInch, double aHoeheInch) {
    // Rows run from the highest limit down, and the first one the height exceeds applies: at 4/8
    // in, a height of 9 passes over 14.5 and 9.5 and takes 0.75 from the row of 8.5. A height
    // exactly at a limit falls to the next row; at or below the last limit the factor is 100.
    struct TRow {
        double limit, factor;
    };
    static constexpr TRow k3[] = {{14.5, 100.0}, {3.25, 1.0}};
    static constexpr TRow k4[] = {{14.5, 1.0}, {9.5, 1.2}, {8.5, 0.75}, {3.75, 1.5}};
    static constexpr TRow k5[] = {{16.5, 0.85}, {14.5, 1.5}, {8.5, 1.9}, {4.25, 2.1}};
    static constexpr TRow k6[] = {{16.5, 1.0}, {14.5, 1.7}, {8.5, 2.0}, {4.25, 4.0}};
    const auto first = [aHoeheInch](const auto& rows) {
        for (const TRow& row : rows)
            if (aHoeheInch > row.limit) return row.factor;
        return 100.0;
    };
    // Eighths of an inch; a diameter that is no number or beyond any product matches no row.
    const double eighths = std::nearbyint(aDurchmesserInch * 8.0);
    // The range is tested before the cast because turning a NaN or a far too large double into an
    // int is undefined. A NaN fails the comparison and ends as 0 in the default case.
    switch (std::fabs(eighths) <= 1000.0 ? static_cast<int>(eighths) : 0) {
        case 3:
            return first(k3);
        case 4:
            return first(k4);
        case 5:
            return first(k5);
        case 6:
            return first(k6);
        default:
            return 100.0;
    }
}

// ---- list ----

void TCalcResultUSList::InitFromResultList(TResultListUS& aList) {
    FItems.clear();
    FSelectedDiameterInch = aList.FCurrentD.GetValueIn(lu_in);
    const double s0 = aList.FCurrentS_0.GetValueIn(lu_mm);
    const double s = aList.FCurrentS.GetValueIn(lu_mm);
    const int n = aList.FCurrentStudrailCount;
    // A preset within 0.01 mm of zero, or a rail count of 0, counts as automatic; any other preset
    // is written into every candidate below.
    FAutomatic_s0 = std::fabs(s0) <= 0.01;
    FAutomatic_sw = std::fabs(s) <= 0.01;
    FAutomatic_mA = n == 0;
    for (std::size_t i = 0; i < aList.Count(); ++i) {
        std::unique_ptr<TCalcResultUS> item = NewItem(aList[i]);
        if (!FAutomatic_s0) item->FErsterAnker = s0;
        if (!FAutomatic_sw) item->FAnkerAbstand = s;
        if (!FAutomatic_mA) item->FAnzahlLeisten = n;
        FItems.push_back(std::move(item));
    }
}

void TCalcResultUSList::CopyToResultList(TLengthUnit aLengthUnit) {
    for (const auto& item : FItems) item->CopyToResult(aLengthUnit);
    SelectAutoResult();
}

// Considers only candidates that work, with or without studs, and compares the cost factor per mm
// of spacing: 1.2 at 150 mm is 0.008, 1.9 at 250 mm is 0.0076 and wins. On equal cost the smaller
// diameter wins. If none works, no entry is marked.
void TCalcResultUSList::SelectAutoResult() {
    TCalcResultUS* best = nullptr;
    double bestCost = std::numeric_limits<double>::max();
    for (const auto& item : FItems) {
        if (item->FResultKind != rkPZWErforderlich && item->FResultKind != rkPZWNichtErforderlich) continue;
        const double diameter = item->AnkerdurchmesserInch();
        double cost = 0.0;
        // A candidate of the selected diameter keeps cost 0, which puts it ahead of the other
        // diameters.
        if (std::fabs(diameter - FSelectedDiameterInch) > 0.001) {
            // A spacing of 0 cannot be divided by; infinity is never below the starting cost, so
            // such a candidate is not chosen.
            cost = item->FAnkerAbstand == 0.0
                       ? std::numeric_limits<double>::infinity()
                       : GetKostenfaktor(diameter, item->AnkerhoeheInch()) / item->FAnkerAbstand;
        }
        if (cost < bestCost || (best && cost == bestCost && diameter < best->AnkerdurchmesserInch())) {
            best = item.get();
            bestCost = cost;
        }
    }
    if (best) best->FAssociatedResult->FAutoresult = true;
}

}  // namespace pzw
