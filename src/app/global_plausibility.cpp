// The input checks. Every length the European set compares is read in millimetres (the
// European and Swiss codes show millimetres); the US set compares in the display unit and shows
// its values with their unit.
#include <cmath>

#include "app/plausibility_checks.h"
#include "app/plausibility_format.h"
#include "design/helper_sia2013.h"
#include "parameter/core/check_message_ids.h"
#include "parameter/model/position.h"
#include "platform/language_texts.h"
#include "units/custom_unit.h"

namespace pzw {

namespace {

using plausi::Format;

constexpr const char* kMm = "mm";

// a > b, where values within the tolerance of equal floating values count as equal.
bool Greater(double a, double b) {
    return unitmath::GreaterThan(a, b);
}
// Values that are equal within the tolerance are neither Greater nor Less, so a value lying
// exactly on a limit raises no finding through these two.
bool Less(double a, double b) {
    return unitmath::LessThan(a, b);
}

// Both overloads drop the unit and hand back a plain double, so the figures compared below have to
// pass through here, or be asked for in lu_mm, before they meet each other.
double PlausibilityMm(const TLengthValue& aValue) {
    return aValue.GetValueIn(lu_mm);
}
double PlausibilityMm(const TLengthRecord& aValue) {
    return aValue.GetValueIn(lu_mm);
}
// A length given in the display unit, in millimetres.
double DisplayToMm(double aValue) {
    // The argument carries no unit of its own; a value already in millimetres must not be passed,
    // or it would be converted a second time.
    return TLengthValue::GetValueIn(aValue, lu_mm);
}

// Files each finding of these checks under pmtInput, so that the callers choose just the id, the
// severity and the text.
void AddInputCheck(TPlausibilityList& aList, int aId, TPlausibilityType aTyp, const std::string& aText) {
    aList.AddPlausibility(aId, aTyp, pmtInput, aText);
}

std::string InputText(int aTextId) {
    return GetRes(aTextId);
}

// A length of the display unit as the US set shows it: with its unit.
std::string UnitString(double aDisplayValue) {
    return TLengthValue::AsString(aDisplayValue, true, false, false, 0);
}

// The order matters only as a fallthrough: whatever is neither a Swiss nor an EC2 code counts as
// US. Swiss codes get pktCH, so a test for pktEU, as in CheckSeitenverhaeltnis, leaves them out.
TProjektKennungType ProjektKennungOf(TBemessungsvorschriftPZW aCode) {
    if (IsSIACode(aCode)) return pktCH;
    if (IsEC2Code(aCode)) return pktEU;
    return pktUS;
}

// The wall types give false; the exemption for shear-force zones and the limit of 12 d on the
// perimeter apply to these three shapes alone.
bool IsPlausibilityColumnShape(TStuetzentyp aTyp) {
    return aTyp == stEckig || aTyp == stRund || aTyp == stOval;
}

// Foundation plates and footings give false. The answer picks the wording of the thickness message
// and is one of the conditions for the shear-force zone exemption.
bool IsSlabMember(TBauteilposition aMember) {
    return aMember == btMassivDecke || aMember == btElementDecke;
}

bool IsFooting(TBauteilposition aMember) {
    return aMember == btEinzelfundament || aMember == btStreifenFundament;
}

// The load-increase mode of a European load; simplified for a load without one.
TBetaModeType BetaModeOf(const TPZWPosition& aPosition) {
    // The cast gives null for a load of another family. Answering "simplified" then keeps the
    // checks that ask for the simplified mode active, such as the one on the overhang ratio of a
    // single footing.
    const auto* load = dynamic_cast<const TLoadEU*>(aPosition.FLoad.get());
    return load ? load->FBetaMode : bmtVereinfacht;
}

// The column designs separate shear-force zones (approval code, designed, and zones found).
bool DesignsShearZones(const TPZWPosition& aPosition) {
    const auto* column = dynamic_cast<const TStuetzeEC2*>(aPosition.FStuetze.get());
    // Without the EC2 column type or with the option off there is nothing to look for, so the zone
    // calculation below is not run.
    if (!column || !column->FQuerkraftbereicheBemessen) return false;
    const TStahlpilz& head = *aPosition.FStahlpilz;
    // The head's position is handed over by pointer, and as null while the head is switched off,
    // so coordinates left over in the input do not influence the zones.
    TdblPoint headXY{PlausibilityMm(head.Fx), PlausibilityMm(head.Fy)};
    TLengthRecord d;
    d.SetValueAndUnit(aPosition.FBeton->Nutzhoehe(lu_mm), lu_mm, true);
    const TQuerkraftBereicheInfo info = column->Querkraftbereiche(
        d, aPosition.FBeton->EinbindetiefeAsLengthValue(), head.FIsChecked ? &headXY : nullptr);
    // The option alone is not enough: the answer is true only if the calculation really finds
    // zones for this column and depth.
    return info.HasBereiche();
}

}  // namespace

void TGlobalPlausibility::Check(TPZWPosition& aPosition) {
    // Findings are added to the position's own list. Nothing here empties it first; the other
    // overload lets a caller check a const position into a list of its own.
    Check(aPosition, *aPosition.FPlausibilityList);
}

void TGlobalPlausibility::Check(const TPZWPosition& aPosition, TPlausibilityList& aList) {
    // The checks dereference these four objects without asking again, so a position lacking one of
    // them gets no findings at all.
    if (!aPosition.FStuetze || !aPosition.FBeton || !aPosition.FLoad || !aPosition.FBewehrung) return;
    // The US set stands alone and returns; European and Swiss codes share the longer list below,
    // where the single checks sort out by code what applies to them.
    if (aPosition.IsBemessungsvorschriftUS()) {
        CheckAussparungenUS(aPosition, aList);
        CheckPlattendickeUS(aPosition, aList);
        CheckWandUS(aPosition, aList);
        return;
    }
    CheckAussparungen(aPosition, aList);
    CheckBewehrung(aPosition, aList);
    CheckRhoSIA2013(aPosition, aList);
    CheckPlattendicke(aPosition, aList);
    CheckSeitenverhaeltnis(aPosition, aList);
    CheckStahlpilz(aPosition, aList);
    CheckUmfang(aPosition, aList);
    CheckVerlegeart(aPosition, aList);
    CheckAnkerlaenge(aPosition, aList);
    CheckElementdecke(aPosition, aList);
}

// ---- European set ----

void TGlobalPlausibility::CheckAussparungen(const TPZWPosition& aPosition, TPlausibilityList& aList) {
    const TStahlpilz& head = *aPosition.FStahlpilz;
    // Openings are tested against the steel head only for SIA 262 (2013) and only where the user
    // describes the head; a checked head without user parameters is left out.
    const bool checkHead =
        aPosition.IsBemessungsvorschriftSIA262_2013() && head.FIsChecked && head.FIsUserParameter;
    // The head as the user describes it: its type, both webs of the user's thickness.
    TStahlpilzResultSIA userHead;
    // The containment test expects a result object, so one is filled by hand from the input; no
    // design has to have run before this check.
    userHead.FVSPType = head.FVSPTyp;
    userHead.FStegdickeX = userHead.FStegdickeY = PlausibilityMm(head.FStegdickeUser);
    userHead.FIsVorhanden = true;
    const TAussparungList& openings = aPosition.FBeton->FAussparungen;
    for (int i = 0; i < openings.Count(); ++i) {
        const TAussparung& opening = openings[i];
        // One opening inside the column settles the matter and ends the loop, so later openings
        // are not looked at. If opening 0 lies in the head and opening 1 in the column, both
        // errors appear; in the reverse order only the column error does.
        if (aPosition.IsAussparungInStuetze(opening)) {
            AddInputCheck(aList, checkmessage::kOpeningOverlapsColumn, ptError, InputText(400307));
            break;
        }
        // There is no break here: the loop goes on, since a later opening may still overlap the
        // column.
        if (checkHead && aPosition.IsAussparungInStahlpilz(opening, &userHead))
            AddInputCheck(aList, checkmessage::kOpeningInSteelHead, ptError, InputText(20000173));
    }
}

void TGlobalPlausibility::CheckBewehrung(const TPZWPosition& aPosition, TPlausibilityList& aList) {
    const auto* bew = dynamic_cast<const TBewehrungEU*>(aPosition.FBewehrung.get());
    const auto* beton = dynamic_cast<const TBetonEU*>(aPosition.FBeton.get());
    // Reinforcement or concrete of another family ends the check, since the fields read below
    // exist only in the European types.
    if (!bew || !beton) return;
    const TCustomStuetze& column = *aPosition.FStuetze;
    const double minX = bew->GetMinAsxges(&column, bew, *beton, aPosition.FLoad.get());
    // The minimum is rounded to whole mm²/m, as the message prints it, before it is compared. With
    // 523 provided, a minimum of 523.4 becomes 523 and passes, while 523.6 becomes 524 and is
    // reported; without the rounding the message could demand the very number already entered.
    if (Greater(std::nearbyint(minX), bew->FBiegebewehrung_Asxges))
        AddInputCheck(aList, checkmessage::kBiegebewehrungMinX, ptError,
                      Format("%s %.0f %s", {InputText(400318), minX, "mm²/m"}));
    const double minY = bew->GetMinAsyges(&column, bew, *beton, aPosition.FLoad.get());
    if (Greater(std::nearbyint(minY), bew->FBiegebewehrung_Asyges))
        AddInputCheck(aList, checkmessage::kBiegebewehrungMinY, ptError,
                      Format("%s %.0f %s", {InputText(400319), minY, "mm²/m"}));

    // The limits on the integrity reinforcement apply to SIA 262 (2013) only, and only while the
    // user has switched that reinforcement on. Diameter, spacing, factor and load are tested
    // independently, so several errors can appear together.
    if (aPosition.IsBemessungsvorschriftSIA262_2013() && bew->FSicherungTotaleinsturz) {
        const double dx = PlausibilityMm(beton->FNutzhoehe_dx), dy = PlausibilityMm(beton->FNutzhoehe_dy);
        if (Greater(bew->FDintx, dx))
            AddInputCheck(aList, checkmessage::kIntegrityDiameterX, ptError,
                          Format("%s: dint,x = %.0f %s > dx = %.0f %s",
                                 {InputText(20000068), bew->FDintx, kMm, dx, kMm}));
        if (Greater(bew->FDinty, dy))
            AddInputCheck(aList, checkmessage::kIntegrityDiameterY, ptError,
                          Format("%s: dint,y = %.0f %s > dy = %.0f %s",
                                 {InputText(20000069), bew->FDinty, kMm, dy, kMm}));
        // The spacing in each direction may not exceed the size of the support in that direction.
        // The sizes start at 0, so a type the switch does not name would have any positive spacing
        // reported.
        double sizeX = 0, sizeY = 0;
        switch (column.FTyp) {
            case stEckig:
            case stRund:
            case stOval:
            case stWandEinseitig:
            case stWandZweiseitig:
                sizeX = PlausibilityMm(column.FA);
                sizeY = PlausibilityMm(column.FB);
                break;
            // A wall end takes its x size from FB and its y size from FC, unlike the types above,
            // which use FA and FB.
            case stWandEnde:
                sizeX = PlausibilityMm(column.FB);
                sizeY = PlausibilityMm(column.FC);
                break;
            // A wall corner uses the one size FC for both directions.
            case stWandEcke:
                sizeX = sizeY = PlausibilityMm(column.FC);
                break;
        }
        if (Greater(bew->FSintx, sizeX))
            AddInputCheck(aList, checkmessage::kIntegritySpacingX, ptError,
                          Format("%s: sint,x = %.0f %s > %.0f %s",
                                 {InputText(20000070), bew->FSintx, kMm, sizeX, kMm}));
        if (Greater(bew->FSinty, sizeY))
            AddInputCheck(aList, checkmessage::kIntegritySpacingY, ptError,
                          Format("%s: sint,y = %.0f %s > %.0f %s",
                                 {InputText(20000071), bew->FSinty, kMm, sizeY, kMm}));
        // The comparison with 0 is exact: zero stands for "no factor available", and a small
        // factor is not meant.
        if (bew->GetKappaBeta() == 0)
            AddInputCheck(aList, checkmessage::kIntegrityNoFactor, ptError, InputText(20000072));
        if (const auto* load = dynamic_cast<const TLoadEU*>(aPosition.FLoad.get())) {
            // The resistance is calculated for the load FVd and held against an upper bound that
            // depends on the concrete's shear stress in N/mm², the column and its rotation in the
            // drawing.
            const double vres = bew->CalcVresTotaleinsturz(load->FVd);
            const double vresMax = bew->CalcVresmaxTotaleinsturz(beton->Taucd().GetValueIn(su_N_mm2), column,
                                                                 aPosition.FGrafikRotation);
            if (Greater(vres, vresMax))
                AddInputCheck(aList, checkmessage::kIntegrityLoad, ptError, InputText(20000073));
        }
    }
    // Neither ratio may be less than a fifth of the other, whichever is larger. With 1.0 and 0.15
    // the first test gives 0.2 > 0.15 and an error; 1.0 and 0.25 pass. Two zeros pass as well, but
    // zero beside a positive ratio does not. This applies to all codes of the European set.
    if (Greater(0.2 * bew->FRhoX, bew->FRhoY) || Greater(0.2 * bew->FRhoY, bew->FRhoX))
        AddInputCheck(aList, checkmessage::kReinforcementRatiosDiffer, ptError, InputText(20000247));
}

void TGlobalPlausibility::CheckRhoSIA2013(const TPZWPosition& aPosition, TPlausibilityList& aList) {
    if (!aPosition.IsBemessungsvorschriftSIA262_2013()) return;
    const auto* bew = dynamic_cast<const TBewehrungEU*>(aPosition.FBewehrung.get());
    if (!bew) return;
    // The largest of the three stored ratios is used, so it does not matter whether the single
    // value or one direction governs.
    const double rho = std::max({bew->FRho, bew->FRhoX, bew->FRhoY});
    const double rhoxCalc = THelperSIA2013::GetRhoxcalc(aPosition);
    const double rhoyCalc = THelperSIA2013::GetRhoycalc(aPosition);
    // The comparison uses the larger of the two calculated values, though the message shows both.
    // With 1.2 and 1.5 calculated, a ratio of 1.4 gives no warning, and 1.6 does.
    if (Greater(rho, std::max(rhoxCalc, rhoyCalc)))
        AddInputCheck(aList, checkmessage::kReinforcementRatioLimit, ptWarning,
                      Format(InputText(20000612), {rhoxCalc, rhoyCalc}));
}

void TGlobalPlausibility::CheckPlattendicke(const TPZWPosition& aPosition, TPlausibilityList& aList) {
    const TCustomBeton& beton = *aPosition.FBeton;
    const TBauteilposition member = beton.FBauteilposition;
    const double h = PlausibilityMm(beton.FPlattendicke);
    const double d = beton.Nutzhoehe(lu_mm);
    // CalcNutzhoeheFromReinforcement answers in the display unit and must be converted before it
    // is added to d. With d = 160 mm and 45 mm from the reinforcement, 205 mm are required, so a
    // slab of 200 mm is reported as 205.00 mm > 200.00 mm.
    const double required = d + DisplayToMm(aPosition.CalcNutzhoeheFromReinforcement(
                                    ProjektKennungOf(aPosition.FBemessungsvorschrift)));
    if (Less(h, required)) {
        const int textId = IsSlabMember(member) ? 400277 : 400278;
        AddInputCheck(aList, checkmessage::kThinnerThanDepthAndCover, ptError,
                      Format("%s (%.2f %s > %.2f %s)", {InputText(textId), required, kMm, h, kMm}));
    }
    // The overhang has to lie between h and 2.5 h. For h = 400 mm, 400 to 1000 mm pass, 300 mm
    // fails the first test and 1100 mm the second; for a positive h the two cannot both fail in
    // one direction, so they can share an id.
    if (IsFooting(member)) {
        const auto* eu = dynamic_cast<const TBetonEU*>(&beton);
        // A concrete object of another type counts as having no overhang, and the lower limit then
        // reports it for any positive h.
        const double ux = eu ? PlausibilityMm(eu->FFundamentueberstand_x) : 0.0;
        const double uy = eu ? PlausibilityMm(eu->FFundamentueberstand_y) : 0.0;
        // The y direction is tested for single footings only; a strip footing is held to the
        // limits in x alone.
        const bool single = member == btEinzelfundament;
        if (Greater(h, ux))
            AddInputCheck(aList, checkmessage::kFootingOverhangX, ptError,
                          Format("%s (%.2f %s < %.2f %s)", {InputText(400410), ux, kMm, h, kMm}));
        if (single && Greater(h, uy))
            AddInputCheck(aList, checkmessage::kFootingOverhangY, ptError,
                          Format("%s (%.2f %s < %.2f %s)", {InputText(400411), uy, kMm, h, kMm}));
        if (Greater(ux, 2.5 * h))
            AddInputCheck(aList, checkmessage::kFootingOverhangX, ptError,
                          Format("%s (%.2f %s > %.1f * %.2f = %.2f %s)",
                                 {InputText(400413), ux, kMm, 2.5, h, 2.5 * h, kMm}));
        if (single && Greater(uy, 2.5 * h))
            AddInputCheck(aList, checkmessage::kFootingOverhangY, ptError,
                          Format("%s (%.2f %s > %.1f * %.2f = %.2f %s)",
                                 {InputText(400414), uy, kMm, 2.5, h, 2.5 * h, kMm}));
    }
    // The depth is also compared on its own, apart from the sum above, and under another id, so a
    // slab thinner than d can bring both errors.
    if (Less(h, d))
        AddInputCheck(aList, checkmessage::kDepthOrEmbedding, ptError,
                      Format("%s (%.2f %s > %.2f %s)", {InputText(400279), d, kMm, h, kMm}));
    const double e = PlausibilityMm(beton.FEinbindetiefe);
    // An embedding deeper than 0.4 h only warns, though it shares its id with the error above. For
    // h = 250 mm the limit is 100 mm.
    if (Greater(e, 0.4 * h))
        AddInputCheck(aList, checkmessage::kDepthOrEmbedding, ptWarning,
                      Format("%s (%.2f %s > %.2f %s)", {InputText(400281), e, kMm, 0.4 * h, kMm}));
    const TBetonGuete grade = beton.FBetonGuete;
    // The range tests rely on the order of the enumeration: grades before bgC20_25 and those from
    // bgC55_67 to bgC90_105 get the note. A grade added to the enumeration has to be placed with
    // this in mind.
    if (grade < bgC20_25 || (grade >= bgC55_67 && grade <= bgC90_105))
        AddInputCheck(aList, checkmessage::kConcreteGradeOutside, ptNote, InputText(400363));
    if (aPosition.IsBemessungsvorschriftSIA262_2013()) {
        const auto* load = dynamic_cast<const TLoadSIA2013*>(aPosition.FLoad.get());
        // With the rotation taken from prtNaeherungsstufe3 the span ratio is not limited.
        // Otherwise it must lie from 0.5 to 2, compared without tolerance; 8 m to 4 m gives 2 and
        // still passes.
        if (load && load->FPlattenrotation != prtNaeherungsstufe3) {
            const double ratio = load->MaxLx() / load->MaxLy();
            if (ratio < 0.5 || ratio > 2)
                AddInputCheck(aList, checkmessage::kSpanRatioOrHeadSides, ptError, InputText(20000138));
        }
    }
}

void TGlobalPlausibility::CheckSeitenverhaeltnis(const TPZWPosition& aPosition, TPlausibilityList& aList) {
    const TCustomStuetze& column = *aPosition.FStuetze;
    const TBauteilposition member = aPosition.FBeton->FBauteilposition;
    const TBetaModeType mode = BetaModeOf(aPosition);
    const TCustomLoad* load = aPosition.FLoad.get();
    if (dynamic_cast<const TLoadEC2*>(load) && mode == bmtVereinfacht) {
        const double ratio = aPosition.GetSeitenverhaeltnis();
        // The limits are reciprocals, so it does not matter which span is the numerator: 4 m to 5
        // m gives 0.8, 5 m to 4 m gives 1.25, and both pass. 6.5 m to 5 m gives 1.3 and fails.
        if (ratio < 0.8 || ratio > 1.25) {
            // Under the approval code a column in a slab is exempt if its shear-force zones are
            // designed. The zone test stands last because it runs a calculation, which the cheaper
            // conditions before it can save.
            const bool zones = aPosition.IsBemessungsvorschriftETA_Z_90_9_901() &&
                               IsPlausibilityColumnShape(column.FTyp) && IsSlabMember(member) &&
                               DesignsShearZones(aPosition);
            if (!zones)
                AddInputCheck(aList, checkmessage::kSpanRatioSimplified, ptError, InputText(20000257));
        }
    }
    // Swiss loads have the wider range from 0.5 to 2. The finding has the id of the EC2 check but
    // its own text; since the two tests ask for different load types, they serve as alternatives.
    if ((dynamic_cast<const TLoadSIA2003*>(load) || dynamic_cast<const TLoadSIA2013*>(load)) &&
        mode == bmtVereinfacht) {
        const double ratio = aPosition.GetSeitenverhaeltnis();
        if (ratio < 0.5 || ratio > 2)
            AddInputCheck(aList, checkmessage::kSpanRatioSimplified, ptError, InputText(20000258));
    }
    // This concerns the overhangs and not the spans, and it does not ask for the load type; it
    // runs in addition to the checks above.
    if (member == btEinzelfundament && mode == bmtVereinfacht) {
        const double ratio = aPosition.GetSeitenverhaeltnisFundamentueberstaende();
        if (ratio < 0.8 || ratio > 1.25)
            AddInputCheck(aList, checkmessage::kFootingOverhangRatio, ptError, InputText(400412));
    }
    // The extended factor rules out a manual reduction for openings, and with a head it demands
    // that the head is forced and has a width from the user. Swiss codes are excluded by pktEU.
    // The three tests are independent, so all their errors can appear at once.
    if (ProjektKennungOf(aPosition.FBemessungsvorschrift) == pktEU && mode == bmtErweitert) {
        const TStahlpilz& head = *aPosition.FStahlpilz;
        if (aPosition.FBeton->FAussparungManuell)
            AddInputCheck(aList, checkmessage::kManualReductionExtended, ptError, InputText(400389));
        if (head.FIsChecked && !head.FForceStahlpilz)
            AddInputCheck(aList, checkmessage::kExtendedFactorHeadChosen, ptError, InputText(20001177));
        // An exact 0 is taken as no width entered.
        if (head.FIsChecked && PlausibilityMm(head.FPilzbreiteUser) == 0)
            AddInputCheck(aList, checkmessage::kExtendedFactorHeadWidth, ptError, InputText(20001178));
    }
}

void TGlobalPlausibility::CheckStahlpilz(const TPZWPosition& aPosition, TPlausibilityList& aList) {
    const TStahlpilz& head = *aPosition.FStahlpilz;
    if (!head.FIsChecked) return;
    const TCustomStuetze& column = *aPosition.FStuetze;
    const TVSPType type = head.FVSPTyp;
    const double A = PlausibilityMm(column.FA), B = PlausibilityMm(column.FB);
    // For these types side b may not be longer than side a; equal sides pass.
    if ((type == vspAuto || type == vsp2) && Greater(B, A))
        AddInputCheck(aList, checkmessage::kSpanRatioOrHeadSides, ptError,
                      Format("%s (b = %.0f %s > a = %.0f %s)", {InputText(20000171), B, kMm, A, kMm}));
    const double asx = PlausibilityMm(head.FStegabstandasx), asy = PlausibilityMm(head.FStegabstandasy);
    // The upper limits are tested only when both spacings are given; a 0 in either direction
    // switches off both tests.
    if ((type == vspAuto || type == vsp2 || type == vsp4) && asx != 0 && asy != 0) {
        const auto shown = [](double aMm) {
            return TLengthValue::ConvertedValueAsString(aMm, lu_mm, true, false, 0);
        };
        const double asxMax = head.Calcasxmax(A, type, 20);
        // A maximum of zero or less is not used as a limit, otherwise every spacing would be
        // reported against it. The same holds for y below.
        if (Greater(asx, asxMax) && asxMax > 0)
            AddInputCheck(aList, checkmessage::kSteelHeadWebSpacingX, ptError,
                          plausi::FormatStrings("%s (asx = %s > asx,max = %s)",
                                                {InputText(20000281), shown(asx), shown(asxMax)}));
        // The y limit is calculated from side B. Both directions use the same text, and only the
        // asx or asy in the brackets tells them apart.
        const double asyMax = head.Calcasymax(B, type, 20);
        if (Greater(asy, asyMax) && asyMax > 0)
            AddInputCheck(aList, checkmessage::kSteelHeadWebSpacingY, ptError,
                          plausi::FormatStrings("%s (asy = %s > asy,max = %s)",
                                                {InputText(20000281), shown(asy), shown(asyMax)}));
    }
    // Unlike the upper limits, each lower limit needs only its own spacing to be given. 90 mm is
    // reported and 100 mm passes. The x spacing is tested for vsp2 and vsp4, the y spacing for
    // vsp4 only, and vspAuto has no lower limit.
    if ((type == vsp2 || type == vsp4) && asx != 0 && Less(asx, 100))
        AddInputCheck(aList, checkmessage::kSteelHeadWebSpacingMinX, ptError, InputText(20000282));
    if (type == vsp4 && asy != 0 && Less(asy, 100))
        AddInputCheck(aList, checkmessage::kSteelHeadWebSpacingMinY, ptError, InputText(20000282));
}

void TGlobalPlausibility::CheckUmfang(const TPZWPosition& aPosition, TPlausibilityList& aList) {
    const TCustomStuetze& column = *aPosition.FStuetze;
    const TCustomBeton& beton = *aPosition.FBeton;
    if (IsPlausibilityColumnShape(column.FTyp)) {
        const TStahlpilz& head = *aPosition.FStahlpilz;
        // A head described by the user replaces the column, and its perimeter is then the one
        // compared; a head without user parameters leaves the column's own.
        const TLengthRecord u = head.FIsChecked && head.FIsUserParameter ? head.Umfang() : column.Umfang();
        const double d = beton.Nutzhoehe();
        // Both values are in the display unit, which UnitString expects below; the unit does not
        // affect the result as long as both share it. With d = 200 mm the limit is 2400 mm, so a
        // perimeter of 2400 mm passes and 2800 mm is reported.
        if (Greater(u.GetValue(), 12 * d)) {
            const TBemessungsvorschriftPZW code = aPosition.FBemessungsvorschrift;
            const auto* ec2Column = dynamic_cast<const TStuetzeEC2*>(&column);
            // The first matching branch picks the text, and only this one shows the figures. Under
            // a code that no branch covers, a rectangular or oval column above the limit gets no
            // finding.
            if (column.FTyp == stRund || aPosition.IsBemessungsvorschriftSIA262()) {
                AddInputCheck(aList, checkmessage::kColumnPerimeter12d, ptError,
                              plausi::FormatStrings("%s (%s > 12 * %s = %s)",
                                                    {InputText(400409), UnitString(u.GetValue()),
                                                     UnitString(d), UnitString(12 * d)}));
            } else if (code == bvEC2) {
                AddInputCheck(aList, checkmessage::kColumnPerimeter12d, ptError, InputText(20000305) + " ");
            } else if (code == bvEC2_Z_90_9_901 && !(ec2Column && ec2Column->FQuerkraftbereicheBemessen)) {
                // Only the option counts here, whereas DesignsShearZones, used for the span ratio,
                // also asks that zones were found.
                AddInputCheck(aList, checkmessage::kColumnPerimeter12d, ptError, InputText(20000313) + " ");
            }
        }
    }
    // Only a continuous wall with both the upper and the lower edge free of slab is held to this
    // limit. For h = 200 mm, a B of 1000 mm passes and 900 mm is too short.
    if (column.IsWandDurchgehend() && column.IsRandOben() && column.IsRandUnten()) {
        const double B = PlausibilityMm(column.FB), h = PlausibilityMm(beton.FPlattendicke);
        if (Less(B, 5 * h))
            AddInputCheck(
                aList, checkmessage::kWallTooShort, ptError,
                Format("%s (%.0f %s < 5 * %.0f = %.0f %s)", {InputText(20000284), B, kMm, h, 5 * h, kMm}));
    }
}

void TGlobalPlausibility::CheckVerlegeart(const TPZWPosition& aPosition, TPlausibilityList& aList) {
    const TBauteilposition member = aPosition.FBeton->FBauteilposition;
    const TBemessungsvorschriftPZW code = aPosition.FBemessungsvorschrift;
    // The note depends on pairs of code and member: foundation plates and single footings under
    // the approvals, solid slabs and foundation plates under the two Swiss codes named. Element
    // slabs and strip footings never get it.
    const bool ec2Footing =
        aPosition.IsBemessungsvorschriftETA() && (member == btFundamentPlatte || member == btEinzelfundament);
    const bool siaSlab =
        (code == bvSIA || code == bvSIA262_2013) && (member == btMassivDecke || member == btFundamentPlatte);
    const TVerlegeart art = aPosition.FEinstellung->FVerlegeart;
    // Only the standard and the undivided placing lead to the note; any other choice stays without
    // one.
    if ((ec2Footing || siaSlab) && (art == vaStandard || art == vaUnGeteilt))
        AddInputCheck(aList, checkmessage::kOptimisedPlacing, ptNote, InputText(400364));
}

void TGlobalPlausibility::CheckAnkerlaenge(const TPZWPosition& aPosition, TPlausibilityList& aList) {
    // The length is obtained with the rounding type from the settings, so changing that setting
    // can decide whether the limit of 125 mm is met.
    const double length =
        PlausibilityMm(aPosition.FBeton->GetAnkerlaenge(aPosition.FEinstellung->FAnkerLaengeRundungstype));
    if (Less(length, 125))
        AddInputCheck(aList, checkmessage::kAnchorBelowShortestStud, ptError, InputText(20001152));
}

void TGlobalPlausibility::CheckElementdecke(const TPZWPosition& aPosition, TPlausibilityList& aList) {
    const TCustomBeton& beton = *aPosition.FBeton;
    if (beton.FBauteilposition != btElementDecke || !aPosition.FElementdecke) return;
    const TElementdecke& element = *aPosition.FElementdecke;
    // The higher of the two girders counts. The assembly girder counts whenever it is present, the
    // shear girder only when enabled: 160 mm and an enabled 180 mm give 180 mm. Without any girder
    // the height is 0. Heights are used as millimetres, without conversion.
    double girder = element.FMontagegittertraeger ? element.FMontagegittertraeger->FTraegerhoehe : 0.0;
    if (element.FSchubgittertraeger && element.FSchubgittertraeger->FEnable &&
        element.FSchubgittertraeger->FTraegerhoehe >= girder)
        girder = element.FSchubgittertraeger->FTraegerhoehe;
    const TCustomBewehrung& bew = *aPosition.FBewehrung;
    const double top = PlausibilityMm(beton.FBetondeckungOben);
    // The height left below the upper reinforcement. With bars it is the slab less the top cover
    // and both layers: 240 - 30 - 12 - 12 = 186 mm, so a girder of 190 mm is too high. Without
    // bars the effective depth less the cover is used instead.
    const double space = bew.FStabbewehrung ? PlausibilityMm(beton.FPlattendicke) - top -
                                                  PlausibilityMm(bew.FStabbewehrung1_dx) -
                                                  PlausibilityMm(bew.FStabbewehrung1_dy)
                                            : beton.Nutzhoehe(lu_mm) - top;
    if (Greater(girder, space))
        AddInputCheck(aList, checkmessage::kGirdersAboveReinforcement, ptError, InputText(20001179));
}

// ---- US set ----

void TGlobalPlausibility::CheckAussparungenUS(const TPZWPosition& aPosition, TPlausibilityList& aList) {
    const TAussparungList& openings = aPosition.FBeton->FAussparungen;
    for (int i = 0; i < openings.Count(); ++i) {
        // As in the European set, the first opening inside the column is enough; there is no test
        // against a steel head here.
        if (aPosition.IsAussparungInStuetze(openings[i])) {
            AddInputCheck(aList, checkmessage::kOpeningOverlapsColumn, ptError, InputText(400307));
            return;
        }
    }
}

void TGlobalPlausibility::CheckPlattendickeUS(const TPZWPosition& aPosition, TPlausibilityList& aList) {
    const TCustomBeton& beton = *aPosition.FBeton;
    const TBauteilposition member = beton.FBauteilposition;
    // Called without a unit, these getters answer in the display unit, the same as
    // CalcNutzhoeheFromReinforcement, so the sum below needs no conversion.
    const double h = beton.Plattendicke();
    const double d = beton.Nutzhoehe();
    const double required = d + aPosition.CalcNutzhoeheFromReinforcement(pktUS);
    if (Less(h, required)) {
        const std::string values = plausi::FormatStrings(" (%s > %s)", {UnitString(required), UnitString(h)});
        // The text depends on the member, and a member that is neither a slab nor a foundation
        // plate gets no finding from this comparison.
        if (IsSlabMember(member))
            AddInputCheck(aList, checkmessage::kThinnerThanDepthAndCover, ptError,
                          InputText(400277) + values);
        if (member == btFundamentPlatte)
            AddInputCheck(aList, checkmessage::kThinnerThanDepthAndCover, ptError,
                          InputText(400278) + values);
    }
    // Its own check with its own values: the slab against the effective depth alone.
    if (Less(h, d))
        AddInputCheck(
            aList, checkmessage::kDepthOrEmbedding, ptError,
            plausi::FormatStrings("%s (%s > %s)", {InputText(400279), UnitString(d), UnitString(h)}));
    const double e = beton.Einbindetiefe();
    // The message shows the factor and the thickness separately and not their product: for a slab
    // of 10 in the limit is 4 in, written as 0.40 times the thickness.
    if (Greater(e, 0.4 * h))
        AddInputCheck(aList, checkmessage::kDepthOrEmbedding, ptWarning,
                      Format("%s (%s > %.2f * %s)", {InputText(400281), UnitString(e), 0.4, UnitString(h)}));
}

void TGlobalPlausibility::CheckWandUS(const TPZWPosition& aPosition, TPlausibilityList& aList) {
    const TCustomStuetze& column = *aPosition.FStuetze;
    if (!column.IsWandDurchgehend() || !column.IsRandOben() || !column.IsRandUnten()) return;
    const double B = column.B(), h = aPosition.FBeton->Plattendicke();
    // The same limit as in CheckUmfang, but in the display unit: a slab of 8 in needs a wall of at
    // least 40 in.
    if (Greater(5 * h, B))
        AddInputCheck(
            aList, checkmessage::kWallTooShort, ptError,
            plausi::FormatStrings("%s (%s < 5 * %s)", {InputText(20000284), UnitString(B), UnitString(h)}));
}

}  // namespace pzw
