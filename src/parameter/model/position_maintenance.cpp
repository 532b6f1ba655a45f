// The repairs of a position's inputs after a change of its design code or other inputs, and
// the quantities that follow from the entered reinforcement.

#include <algorithm>

#include "parameter/core/inits.h"
#include "parameter/model/position.h"
#include "parameter/seams/catalogue_access.h"
#include "parameter/seams/code_classes.h"

namespace pzw {

namespace {

// Raises a length below aMinMm mm to aMinMm mm (notifying its owner).
void RaiseToMm(TLengthValue& aValue, double aMinMm) {
    // The test is strict, so a cover equal to or above the minimum is not written and keeps the
    // value and unit it was entered with.
    if (aValue.GetValueIn(lu_mm) < aMinMm) aValue.SetValueAndUnit(aMinMm, lu_mm, false);
}

// Writes unconditionally, unlike RaiseToMm, so whatever was entered before is lost.
void SetMm(TLengthValue& aValue, double aMm) {
    aValue.SetValueAndUnit(aMm, lu_mm, false);
}

// Bar layer 1 back to spacings with the default bars, when it was entered as counts.
void ResetLayer1(TCustomBewehrung& aBewehrung) {
    // A layer already entered as spacings is left untouched, which keeps the user's bars when one
    // slab type replaces another. Only the counts that btEinzelfundament sets have to go, because
    // they would otherwise be read as spacings.
    if (aBewehrung.FEingabeAbstand1 != eatAnzahl) return;
    aBewehrung.FStabbewehrung = false;
    aBewehrung.FEingabeAbstand1 = eatAbstand;
    // The default spacings come in the display unit and the zero diameters in mm, hence the two
    // different setters.
    aBewehrung.FStabbewehrung1_ax.SetValueInGlobalUnit(TInits::Bewehrung::Stabbewehrung1_ax_(), false);
    aBewehrung.FStabbewehrung1_ay.SetValueInGlobalUnit(TInits::Bewehrung::Stabbewehrung1_ay_(), false);
    SetMm(aBewehrung.FStabbewehrung1_dx, 0);
    SetMm(aBewehrung.FStabbewehrung1_dy, 0);
}

}  // namespace

// Called by ReinitPosition once the member type has been adapted to the new code. FBeton and
// FBewehrung must exist, as neither is checked here. Covers are only ever raised, while the bar
// inputs can be replaced outright.
void TPZWPosition::ApplyBauteilpositionDefaults() {
    TCustomBeton& beton = *FBeton;
    TCustomBewehrung& bewehrung = *FBewehrung;
    switch (beton.FBauteilposition) {
        case btMassivDecke:
        case btElementDecke:
            RaiseToMm(beton.FBetondeckungOben, 20);
            RaiseToMm(beton.FBetondeckungUnten, 20);
            ResetLayer1(bewehrung);
            break;
        case btFundamentPlatte:
            RaiseToMm(beton.FBetondeckungOben, 25);
            RaiseToMm(beton.FBetondeckungUnten, 35);
            ResetLayer1(bewehrung);
            break;
        case btEinzelfundament:
            RaiseToMm(beton.FBetondeckungOben, 35);
            RaiseToMm(beton.FBetondeckungUnten, 35);
            // Switching the bars off makes EnteredBars report no diameters until they are switched
            // on again.
            bewehrung.FStabbewehrung = false;
            bewehrung.FEingabeAbstand1 = eatAnzahl;
            // With eatAnzahl set, the 5 is a number of bars and not a distance, although it is
            // stored in a length field. SetBewehrungsgradFromReinforcement turns it into a spacing
            // before it computes an area.
            SetMm(bewehrung.FStabbewehrung1_ax, 5);
            SetMm(bewehrung.FStabbewehrung1_ay, 5);
            SetMm(bewehrung.FStabbewehrung1_dx, 0);
            SetMm(bewehrung.FStabbewehrung1_dy, 0);
            if (auto* eu = dynamic_cast<TBewehrungEU*>(&bewehrung)) {
                // In the SIA class the second layer is a total count over the support strip, in
                // the other classes a count per metre. The mode must match the class, because it
                // selects the conversion in SetBewehrungsgradFromReinforcement.
                eu->FEingabeAbstand2 = dynamic_cast<TBewehrungSIA*>(eu) ? eatAnzahlGesamt : eatAnzahl;
                SetMm(eu->FStabbewehrung2_ax, 5);
                SetMm(eu->FStabbewehrung2_ay, 5);
                SetMm(eu->FStabbewehrung2_dx, 0);
                SetMm(eu->FStabbewehrung2_dy, 0);
            }
            break;
        case btStreifenFundament:
            RaiseToMm(beton.FBetondeckungOben, 25);
            RaiseToMm(beton.FBetondeckungUnten, 35);
            ResetLayer1(bewehrung);
            // The overhang follows the slab thickness at this moment: 400 mm gives 2.5 * 400 =
            // 1000 mm. It is not linked to the thickness afterwards.
            if (auto* eu = dynamic_cast<TBetonEU*>(&beton))
                SetMm(eu->FFundamentueberstand_x, 2.5 * beton.FPlattendicke.GetValueIn(lu_mm));
            // The punching force is shared equally between the two sides of the wall, so 600
            // becomes 300 and 300. UpdatePosition derives one soil pressure per side from these
            // halves.
            if (auto* ec = dynamic_cast<TLoadEC2*>(FLoad.get())) {
                ec->Fvd_r = ec->FVd / 2;
                ec->Fvd_l = ec->FVd / 2;
            }
            break;
    }
}

// Adapts the inputs to FBemessungsvorschrift by comparing it with FBemessungsvorschriftAlt, the
// code that applied before. The member type is corrected first, because the defaults applied
// further down depend on it.
void TPZWPosition::ReinitPosition() {
    ++fRebuildCounts.Reinit;
    // The selected result belongs to the old inputs. It is dropped before the check for FBeton, so
    // this happens even when there is nothing else to repair.
    FResultList->SetCurrentResult(nullptr);
    if (!FBeton) return;
    const TBemessungsvorschriftPZW code = FBemessungsvorschrift;
    TCustomBeton& beton = *FBeton;
    const TBauteilposition member = beton.FBauteilposition;
    // These three member types exist only under the Eurocode family; under any other code they
    // fall back to a solid slab.
    if ((member == btElementDecke || member == btEinzelfundament || member == btStreifenFundament) &&
        !IsEC2Code(code))
        beton.FBauteilposition = btMassivDecke;

    // Between the SIA and the Eurocode families: grades and steels the other family lacks.
    const TBemessungsvorschriftPZW alt = FBemessungsvorschriftAlt;
    if ((IsSIACode(alt) && IsEC2Code(code)) || (IsEC2Code(alt) && IsSIACode(code))) {
        // This grade has no counterpart in the Eurocode family and is replaced by the plain
        // C30/37. In the other direction the grade can stay.
        if (beton.FBetonGuete == bgC30_37_QRB94 && IsEC2Code(code)) beton.FBetonGuete = bgC30_37;
        // The mesh is switched off and its type cleared together, since mesh types differ between
        // the two catalogues that LoadMattenStaebe reads.
        FBewehrung->FMattenbewehrung = false;
        FBewehrung->FStahlsorte = sstB500B;
        FBewehrung->FMattensorte = mstNone;
        FBemessungsvorschriftAlt = code;
    }
    // Only an element slab has a joint. The test comes after the member type was corrected, so a
    // slab that has just become btMassivDecke loses its joint width too.
    if (beton.FBauteilposition != btElementDecke) beton.FFugenbreite.SetValueInGlobalUnit(0, false);

    const TBemessungsvorschriftPZW old = FBemessungsvorschriftAlt;
    if (IsSIA2013Code(code) && !IsSIA2013Code(old)) {
        ApplyBauteilpositionDefaults();
        // The static_cast does no check at run time. It relies on FLoad having already been
        // replaced by the load class that belongs to the new code.
        auto& load = static_cast<TLoadSIA2013&>(*FLoad);
        load.FBodenpressung = 100;
        // SetSpan refreshes the same two values whenever a span is initialised, so both places
        // must use the same formula.
        load.FRsx = TLoadSIA2013::GetRsxValue(load.MaxLx());
        load.FRsy = TLoadSIA2013::GetRsyValue(load.MaxLy());
        load.FPlattenrotation = prtNaeherungsstufe2;
        beton.FAussparungManuell = false;
    }
    if (IsEC2Code(code) && !IsEC2Code(old)) {
        ApplyBauteilpositionDefaults();
        auto& load = static_cast<TLoadEC2&>(*FLoad);
        load.FBodenpressung = 100;
        load.FBeta = 1.1;
    }
    if (IsSIA2003Code(code) && !IsSIA2003Code(old)) {
        ApplyBauteilpositionDefaults();
        static_cast<TLoadEU&>(*FLoad).FBodenpressung = 100;
    }
    // The US and SI variants count as one code, so changing only the unit system does not reset
    // covers and bars.
    const auto isACI = [](TBemessungsvorschriftPZW c) { return c == bvACI318_11_US || c == bvACI318_11_SI; };
    const auto isCSA = [](TBemessungsvorschriftPZW c) {
        return c == bvCSAA23_3_04_US || c == bvCSAA23_3_04_SI;
    };
    if (isACI(code) && !isACI(old)) ApplyBauteilpositionDefaults();
    if (isCSA(code) && !isCSA(old)) ApplyBauteilpositionDefaults();

    // Non-Eurocode positions lost their strip footing near the top of this method. What is caught
    // here is the strip footing under the other Eurocode variants, and it happens after the
    // defaults have run for the strip footing.
    if (code != bvEC2_Z_90_9_901 && beton.FBauteilposition == btStreifenFundament)
        beton.FBauteilposition = btFundamentPlatte;
    if (IsUSCode(code)) FEinstellung->FPositionSchienen = pstUnten;
}

// Gives the SIA 262:2013 moments a minimum of a tenth of the slab thickness and reports whether it
// changed anything. For other load classes, or without concrete, it returns false.
bool TPZWPosition::InitBiegemomente() {
    auto* load = dynamic_cast<TLoadSIA2013*>(FLoad.get());
    if (!load || !FBeton) return false;
    const double m = FBeton->Plattendicke() / 10;
    // The two moments are written as a pair, even if just one was below the minimum. A thickness
    // of 300 gives m = 30: moments of 30 and 40 stay, moments of 20 and 25 both become 30.
    if (m > load->FMsdx || m > load->FMsdy) {
        load->FMsdx = m;
        load->FMsdy = m;
        return true;
    }
    return false;
}

}  // namespace pzw

namespace pzw {

// Derives the lever arm from the current effective depth and the lower cover, so it has to run
// again after either of them changes.
void TPZWPosition::UpdateHebelarmElementdeckeZ() {
    if (!FBeton) return;
    // Worked in mm (the cover and the 30 mm allowance are mm values), stored in the display unit.
    const double d = FBeton->Nutzhoehe(lu_mm);
    double z;
    switch (FElementdecke->FECMode) {
        case ecPure:
            z = 0.9 * d;
            break;
        case ecNAD: {
            const double c = FBeton->FBetondeckungUnten.GetValueIn(lu_mm);
            // The first term is the larger one once the cover exceeds 30 mm, and 0.9 d caps both.
            // For d = 200 and c = 20 the terms are 150 and 160, below the cap of 180, so z = 160.
            // For c = 40 they are 130 and 120, so z = 130.
            z = std::min(std::max(d - c - 30, d - 2 * c), 0.9 * d);
            break;
        }
        default:
            // Any other mode keeps the lever arm already stored.
            return;
    }
    FElementdecke->Fz = TLengthValue::ConvertValue(z, lu_mm, TLengthValue::GlobalUnit);
}

}  // namespace pzw

namespace pzw {

namespace {

// A span: the edge span at a slab edge, else the default; then the SIA 262:2013 r_s of the
// direction (x for left and right, y for top and bottom).
void SetSpan(TCustomLoad& aLoad, TLengthValue TCustomLoad::*aSpan, bool aEdge, double aEdgeSpan,
             double aDefault, bool aInX) {
    (aLoad.*aSpan).SetValueInGlobalUnit(aEdge ? aEdgeSpan : aDefault, false);
    // Only this load class carries r_s. The refresh follows the store above, so that MaxLx or
    // MaxLy is called with the new span in place.
    auto* sia = dynamic_cast<TLoadSIA2013*>(&aLoad);
    if (!sia) return;
    if (aInX)
        sia->FRsx = TLoadSIA2013::GetRsxValue(sia->MaxLx());
    else
        sia->FRsy = TLoadSIA2013::GetRsyValue(sia->MaxLy());
}

}  // namespace

// At an edge the span is the slab width that remains when the edge distance is mirrored about the
// column: a RandA() of 200 and an A() of 300 give 2 * 200 + 300 = 700. FStuetze must exist; only
// InitSpannweiten checks that.
void TPZWPosition::InitSpannweiteLinks() {
    const TCustomStuetze& s = *FStuetze;
    SetSpan(*FLoad, &TCustomLoad::FLLinks, s.IsRandLinks(), 2 * s.RandA() + s.A(), TInits::Load::Links_(),
            true);
}

void TPZWPosition::InitSpannweiteRechts() {
    const TCustomStuetze& s = *FStuetze;
    SetSpan(*FLoad, &TCustomLoad::FLRechts, s.IsRandRechts(), 2 * s.RandA() + s.A(), TInits::Load::Rechts_(),
            true);
}

// The y direction works like the x direction but takes the edge distance RandB() and the column
// size B().
void TPZWPosition::InitSpannweiteOben() {
    const TCustomStuetze& s = *FStuetze;
    SetSpan(*FLoad, &TCustomLoad::FLOben, s.IsRandOben(), 2 * s.RandB() + s.B(), TInits::Load::Oben_(),
            false);
}

void TPZWPosition::InitSpannweiteUnten() {
    const TCustomStuetze& s = *FStuetze;
    SetSpan(*FLoad, &TCustomLoad::FLUnten, s.IsRandUnten(), 2 * s.RandB() + s.B(), TInits::Load::Unten_(),
            false);
}

// Touches only the sides that have an edge. The other spans keep what was entered, whereas calling
// their method directly would overwrite them with the default.
void TPZWPosition::InitSpannweiten() {
    if (!FStuetze) return;
    if (FStuetze->IsRandLinks()) InitSpannweiteLinks();
    if (FStuetze->IsRandRechts()) InitSpannweiteRechts();
    if (FStuetze->IsRandOben()) InitSpannweiteOben();
    if (FStuetze->IsRandUnten()) InitSpannweiteUnten();
}

void TPZWPosition::UpdateAnchorLength() {
    if (!FBeton) return;
    // The length is computed once from the concrete and the rounding type, then handed to each
    // stored result, not just to the current one.
    const double length = FBeton->GetAnkerlaenge(FEinstellung->FAnkerLaengeRundungstype).GetValue();
    for (std::size_t i = 0; i < FResultList->Count(); ++i) (*FResultList)[i]->UpdateAnchorLength(length);
}

}  // namespace pzw

namespace pzw {

// Sizes the steel head from the punching force: the depth dp leads to the resistance vrd, and
// force, resistance and ke give the perimeter from which CalcxySIA sets the dimensions.
// UpdatePosition calls it after checking the code and the head's switch.
void TPZWPosition::SizeStahlpilzSIA2013() {
    auto* load = dynamic_cast<TLoadSIA2013*>(FLoad.get());
    auto* stuetze = dynamic_cast<TStuetzeSIA2013*>(FStuetze.get());
    auto* beton = dynamic_cast<TBetonEU*>(FBeton.get());
    // The factor kr comes through a registered function. Without one, or with classes of another
    // code, the head keeps its present size.
    const TKrFunction krOf = TCodeClasses::Kr();
    if (!load || !stuetze || !beton || !krOf) return;
    const TLengthRecord dp =
        TStahlpilz::Getdp(beton->NutzhoeheAsLengthValue(), beton->EinbindetiefeAsLengthValue());
    // An empty TStahlpilzInfo is passed because the head is still to be sized here.
    const double kr = krOf(*this, TStahlpilzInfo{}, load->FVd);
    const TStressRecord vrd = TStahlpilz::GetvrdSIA(FBemessungsvorschrift, kr, beton->Taucd(), dp);
    const double ke = load->GetkeValue(*stuetze, load->FVd);
    // A resistance or factor of 0 leaves no perimeter to size the head for.
    if (!(vrd.FValue > 0) || !(ke > 0)) return;
    const TLengthRecord uerf = TStahlpilz::GetuerfSIA(TForceRecord(load->FVd, fu_kN), vrd, ke, dp);
    // A profile is handed over only when one is selected; an ID of 0 passes nullptr.
    FStahlpilz->CalcxySIA(uerf, dp, *FStuetze,
                          FStahlpilz->FProfilID != 0 ? FStahlpilz->FUProfil.get() : nullptr);
}

// Brings dependent inputs back into their permitted range after an edit. US codes and positions
// without concrete are left alone.
void TPZWPosition::UpdatePosition() {
    if (!FBeton || IsBemessungsvorschriftUS()) return;
    // Has to come before the sizing, so that a head which is no longer possible is switched off
    // and not sized.
    if (FStahlpilz->FIsChecked && !CanStahlpilz()) FStahlpilz->FIsChecked = false;
    if (FStahlpilz->FIsChecked && IsSIA2013Code(FBemessungsvorschrift)) SizeStahlpilzSIA2013();
    TCustomBeton& beton = *FBeton;
    if (beton.FBauteilposition == btElementDecke) SetMm(beton.FEinbindetiefe, 0);
    const double h = beton.FPlattendicke.GetValueIn(lu_mm);
    // The girder spacing is limited to twice the slab thickness and at most 750 mm: h = 300 gives
    // 600, h = 400 gives 750.
    const double limit = 2 * h < 750 ? 2 * h : 750;
    if (TGittertraeger* girder = FElementdecke->FSchubgittertraeger.get())
        if (girder->FAbstandGittertraeger > limit) girder->FAbstandGittertraeger = limit;
    // The two options exclude each other, and the support type wins.
    if (FStahlpilz->FPilzauflagerung == paPlatte) FStahlpilz->FIsFlachblech = false;
    if (beton.FBauteilposition == btStreifenFundament) {
        auto* load = dynamic_cast<TLoadEC2*>(FLoad.get());
        auto* eu = dynamic_cast<TBetonEU*>(FBeton.get());
        if (load && eu) {
            const double ue = eu->FFundamentueberstand_x.GetValueIn(lu_mm);
            // Overhang on both sides plus the column size, divided by 1000: ue = 1000 and A() =
            // 300 give 2.0 + 0.3 = 2.3.
            const double width = 0.002 * ue + 0.001 * FStuetze->A();
            // Each side force is doubled to stand for the full width. With equal halves both
            // pressures therefore equal FVd / width.
            load->FBodenpressung_r = 2 * load->Fvd_r / width;
            load->FBodenpressung_l = 2 * load->Fvd_l / width;
        }
    }
}

}  // namespace pzw

// ---- flexural reinforcement: depth, areas and ratios ----

namespace pzw {

namespace {

// A zero means that no bar takes up depth in that direction.
struct TBarDiameters {
    double x = 0;
    double y = 0;
};

// The largest bar diameters entered in x and y over both layers, in aUnit; none while the bars
// are switched off.
TBarDiameters EnteredBars(const TCustomBewehrung& aBewehrung, TLengthUnit aUnit) {
    // Diameters may still be stored while the switch is off, so the switch decides and not the
    // values.
    if (!aBewehrung.FStabbewehrung) return {};
    TBarDiameters d{aBewehrung.FStabbewehrung1_dx.GetValueIn(aUnit),
                    aBewehrung.FStabbewehrung1_dy.GetValueIn(aUnit)};
    // The larger layer governs and the two are not added: 12 in layer 1 and 16 in layer 2 give 16.
    if (const auto* eu = dynamic_cast<const TBewehrungEU*>(&aBewehrung)) {
        d.x = std::max(d.x, eu->FStabbewehrung2_dx.GetValueIn(aUnit));
        d.y = std::max(d.y, eu->FStabbewehrung2_dy.GetValueIn(aUnit));
    }
    return d;
}

}  // namespace

// Returns in mm what is left of the slab thickness for a steel head after cover, embedment, mesh
// and bars. It returns 0 for codes without this limit, and the difference itself has no lower
// bound.
double TPZWPosition::GetMaxStahlPilzHoehe() const {
    const TBemessungsvorschriftPZW code = FBemessungsvorschrift;
    if (!FBeton || !(IsEC2Code(code) || IsSIA2013Code(code))) return 0;
    const TCustomBeton& beton = *FBeton;
    const double h = beton.FPlattendicke.GetValueIn(lu_mm);
    const catalogue::TMattenStaebe mesh =
        catalogue::LoadMattenStaebe(FBewehrung->FMattensorte, IsEC2Code(code) ? pktEU : pktCH);
    TBarDiameters bars = EnteredBars(*FBewehrung, lu_mm);
    if (!FBewehrung->FStabbewehrung) {
        // With no bars entered, a usual diameter for the thickness is assumed in both directions,
        // so that room for them is still kept: 16 up to 250 mm, 20 up to 400 mm, 26 beyond.
        const double usual = h <= 250 ? 16 : (h <= 400 ? 20 : 26);
        bars = {usual, usual};
    }
    return h - beton.FBetondeckungOben.GetValueIn(lu_mm) - beton.FEinbindetiefe.GetValueIn(lu_mm) -
           (mesh.Stabdurchmesser_x + mesh.Stabdurchmesser_y) - (bars.x + bars.y);
}

// Returns the distance from the concrete face to the middle of the bar stack, not the depth
// measured from the opposite face. Bars of 16 in x and y without a mesh give r = 16, and a cover
// of 20 makes it 36.
double TPZWPosition::CalcNutzhoeheFromReinforcement(TProjektKennungType aProjektKennung) const {
    if (!FBeton) return 0;
    double r = 0;
    if (dynamic_cast<const TBewehrungEU*>(FBewehrung.get())) {
        const catalogue::TMattenStaebe mesh =
            catalogue::LoadMattenStaebe(FBewehrung->FMattensorte, aProjektKennung);
        const TBarDiameters bars = EnteredBars(*FBewehrung, TLengthValue::GlobalUnit);
        // The catalogue gives mesh diameters in mm while the bars were read in the display unit,
        // so the mesh is converted before the sum.
        r = (bars.x + bars.y + TLengthValue::ConvertedValue(mesh.Stabdurchmesser_x, lu_mm) +
             TLengthValue::ConvertedValue(mesh.Stabdurchmesser_y, lu_mm)) /
            2;
    } else if (dynamic_cast<const TBewehrungUS*>(FBewehrung.get())) {
        const TBarDiameters bars = EnteredBars(*FBewehrung, TLengthValue::GlobalUnit);
        r = (bars.x + bars.y) / 2;
    }
    // Slabs over a column have these bars at the top, foundations at the bottom, which decides the
    // cover that counts.
    switch (FBeton->FBauteilposition) {
        case btMassivDecke:
        case btElementDecke:
            return r + FBeton->BetondeckungOben();
        case btFundamentPlatte:
        case btEinzelfundament:
        case btStreifenFundament:
            return r + FBeton->BetondeckungUnten();
    }
    return r;
}

// Turns the entered mesh and bars into areas, totals and ratios and stores them in the
// reinforcement. It does nothing for reinforcement outside the TBewehrungEU classes.
void TPZWPosition::SetBewehrungsgradFromReinforcement(TProjektKennungType aProjektKennung) {
    auto* eu = dynamic_cast<TBewehrungEU*>(FBewehrung.get());
    if (!eu || !FBeton) return;
    const catalogue::TMattenStaebe mesh = catalogue::LoadMattenStaebe(eu->FMattensorte, aProjektKennung);
    eu->FMattenbewehrung_Asx = mesh.Querschnitt_x;
    eu->FMattenbewehrung_Asy = mesh.Querschnitt_y;

    // Layer 1 is entered as spacings or as counts per metre.
    const bool perMetre1 = eu->FEingabeAbstand1 == eatAnzahl;
    const double s1x = perMetre1 ? GetBewehrungAbstandX_Anzahl_m(eu->FStabbewehrung1_ax.Value())
                                 : eu->FStabbewehrung1_ax.Value();
    const double s1y = perMetre1 ? GetBewehrungAbstandY_Anzahl_m(eu->FStabbewehrung1_ay.Value())
                                 : eu->FStabbewehrung1_ay.Value();
    eu->FStabbewehrung1_Asx.SetValueInGlobalUnit(
        TBewehrungEU::GetStabbewehrungAs(eu->FStabbewehrung1_dx.Value(), s1x), false);
    eu->FStabbewehrung1_Asy.SetValueInGlobalUnit(
        TBewehrungEU::GetStabbewehrungAs(eu->FStabbewehrung1_dy.Value(), s1y), false);

    // Layer 2 also as a total count over the support strip.
    const double n2x = eu->FStabbewehrung2_ax.Value();
    const double n2y = eu->FStabbewehrung2_ay.Value();
    // In the eatAbstand mode the entered values already are spacings and pass through unchanged.
    double s2x = n2x;
    double s2y = n2y;
    switch (eu->FEingabeAbstand2) {
        case eatAbstand:
            break;
        case eatAnzahl:
            s2x = GetBewehrungAbstandX_Anzahl_m(n2x);
            s2y = GetBewehrungAbstandY_Anzahl_m(n2y);
            break;
        case eatAnzahlGesamt:
            s2x = GetBewehrungAbstandX_Anzahl_ges(n2x);
            s2y = GetBewehrungAbstandY_Anzahl_ges(n2y);
            break;
    }
    eu->FStabbewehrung2_Asx.SetValueInGlobalUnit(
        TBewehrungEU::GetStabbewehrungAs(eu->FStabbewehrung2_dx.Value(), s2x), false);
    eu->FStabbewehrung2_Asy.SetValueInGlobalUnit(
        TBewehrungEU::GetStabbewehrungAs(eu->FStabbewehrung2_dy.Value(), s2y), false);

    // Totals and ratios are requested only now, when the areas of the mesh and of both layers are
    // in place.
    eu->FBiegebewehrung_Asxges = eu->CalcAsxges();
    eu->FBiegebewehrung_Asyges = eu->CalcAsyges();
    eu->FRhoX = eu->CalcRhoX(FBeton->FNutzhoehe_dx.GetValueIn(lu_mm));
    eu->FRhoY = eu->CalcRhoY(FBeton->FNutzhoehe_dy.GetValueIn(lu_mm));
    eu->FRho = eu->CalcRho(FBeton->Nutzhoehe());
}

}  // namespace pzw
