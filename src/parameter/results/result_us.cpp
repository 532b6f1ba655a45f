/*
 * Holds the behaviour of the results for the ACI and CSA codes: which values are persisted, in
 * which unit each quantity starts, how results are deep-copied, and how one is picked from a list.
 * A result owns an inner and an outer critical section, and the list holds results along with the
 * current selection: a pointer to one of its items plus rail count, spacings, gap and diameter.
 * Copying runs from list to result to section, each level copying its own values. Two free
 * functions at the end read a finished result without changing it: one picks the message for a
 * failed design, the other shifts the section's moments.
 */
#include "parameter/results/result_us.h"

#include "parameter/core/inits.h"
#include "parameter/model/beton.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/stuetze.h"
#include "parameter/persistence/quantity_persist.h"
#include "parameter/results/custom_result_list_impl.h"
#include "parameter/results/result_texts.h"
#include "persist/persist_exceptions.h"

namespace pzw {

// The quantities of a section are listed by hand in three places: here, in the constructor with
// their starting unit, and in Assign. A new one has to be added to all three, or it is lost on
// saving or on copying.
PZW_PERSIST_REGISTER(TResultCriticalSection, TObject, "ResultUS.TResultCriticalSection") {
    PZW_FIELD(FA_c);
    PZW_FIELD(Fe_x_NaturalAxis);
    PZW_FIELD(Fe_y_NaturalAxis);
    PZW_FIELD(FI_x_NaturalAxis);
    PZW_FIELD(FI_y_NaturalAxis);
    PZW_FIELD(FI_xy_NaturalAxis);
    PZW_FIELD(FV_u_NaturalAxis);
    PZW_FIELD(FM_ux_NaturalAxis);
    PZW_FIELD(FM_uy_NaturalAxis);
    PZW_FIELD(Fv_u);
    PZW_FIELD(Fx);
    PZW_FIELD(Fy);
    PZW_FIELD(Fb_0);
    PZW_FIELD(Fe_1_PrincipalAxis);
    PZW_FIELD(Fe_2_PrincipalAxis);
    PZW_FIELD(FI_1_PrincipalAxis);
    PZW_FIELD(FI_2_PrincipalAxis);
    PZW_FIELD(FTheta_PrincipalAxis);
    PZW_FIELD(FGamma_v1_PrincipalAxis);
    PZW_FIELD(FGamma_v2_PrincipalAxis);
    PZW_FIELD(FV_u_PrincipalAxis);
    PZW_FIELD(FM_u1_PrincipalAxis);
    PZW_FIELD(FM_u2_PrincipalAxis);
    PZW_FIELD(FPhi_v_c);
    PZW_FIELD(FPhi_v_n);
    PZW_FIELD(FPhi_v_n_max);
    PZW_FIELD(FPhi_v_c_LineLoad);
    PZW_FIELD(FPhi_v_n_LineLoad);
    PZW_FIELD(FPhi_v_n_max_LineLoad);
    PZW_FIELD(FPhi_v_nl_LineLoad);
    PZW_FIELD(FPhi_v_nr_LineLoad);
    PZW_FIELD(FPhi_v_nl_max_LineLoad);
    PZW_FIELD(FPhi_v_nr_max_LineLoad);
}

PZW_PERSIST_REGISTER(TResultUS, TCustomResult, "ResultUS.TResultUS") {
    PZW_FIELD(Ffyt);
    PZW_FIELD(Flmin);
    PZW_FIELD(Flmax);
    PZW_FIELD(FD_head);
    PZW_FIELD(Ft_head);
    PZW_FIELD(Fb_rail);
    PZW_FIELD(Ft_rail);
    PZW_FIELD(FInnerCriticalSection);
    PZW_FIELD(FOuterCriticalSection);
    PZW_FIELD(FS_l);
    PZW_FIELD(FS_r);
    PZW_FIELD(FS_0_Min);
    PZW_FIELD(FS_Min);
    PZW_FIELD(FS_0_Max);
    PZW_FIELD(FS_Max);
    PZW_FIELD(FS_0_Raster);
    PZW_FIELD(FS_Raster);
    PZW_FIELD(FStudrailCount_Min);
    PZW_FIELD(FStudrailCount_Max);
    PZW_FIELD(FOAH);
}

// Emits the members of the list template for TResultUS in this translation unit, from the
// definitions in custom_result_list_impl.h.
template class TCustomResultList<TResultUS>;

PZW_PERSIST_REGISTER(TResultListUS, TCustomResultList<TResultUS>, "ResultUS.TResultListUS") {
    c.Attributes(PersistObjectList(true, false));
    PZW_FIELD(FCurrentStudrailCount, Persist());
    PZW_FIELD(FCurrentS_0, Persist());
    PZW_FIELD(FCurrentS, Persist());
    PZW_FIELD(FCurrentMinGap, Persist());
    PZW_FIELD(FCurrentD, Persist());
}

// ---- critical section ----

TResultCriticalSection::TResultCriticalSection()
    : FA_c(0.0, su_in2),
      Fe_x_NaturalAxis(0.0, lu_in),
      Fe_y_NaturalAxis(0.0, lu_in),
      FI_x_NaturalAxis(0.0, amu_in4),
      FI_y_NaturalAxis(0.0, amu_in4),
      FI_xy_NaturalAxis(0.0, amu_in4),
      FV_u_NaturalAxis(0.0, fu_kipf),
      FM_ux_NaturalAxis(0.0, mu_kipfft),
      FM_uy_NaturalAxis(0.0, mu_kipfft),
      Fv_u(0.0, su_psi),
      Fx(0.0, lu_in),
      Fy(0.0, lu_in),
      Fb_0(0.0, lu_in),
      Fe_1_PrincipalAxis(0.0, lu_in),
      Fe_2_PrincipalAxis(0.0, lu_in),
      FI_1_PrincipalAxis(0.0, amu_in4),
      FI_2_PrincipalAxis(0.0, amu_in4),
      FV_u_PrincipalAxis(0.0, fu_kipf),
      FM_u1_PrincipalAxis(0.0, mu_kipfft),
      FM_u2_PrincipalAxis(0.0, mu_kipfft),
      FPhi_v_c(0.0, su_psi),
      FPhi_v_n(0.0, su_psi),
      FPhi_v_n_max(0.0, su_psi),
      FPhi_v_c_LineLoad(0.0, llu_kipf_ft),
      FPhi_v_n_LineLoad(0.0, llu_kipf_ft),
      FPhi_v_n_max_LineLoad(0.0, llu_kipf_ft),
      FPhi_v_nl_LineLoad(0.0, llu_kipf_ft),
      FPhi_v_nr_LineLoad(0.0, llu_kipf_ft),
      FPhi_v_nl_max_LineLoad(0.0, llu_kipf_ft),
      FPhi_v_nr_max_LineLoad(0.0, llu_kipf_ft) {}

void TResultCriticalSection::Assign(const TResultCriticalSection& aSource) {
    FA_c.Assign(aSource.FA_c);
    Fe_x_NaturalAxis.Assign(aSource.Fe_x_NaturalAxis);
    Fe_y_NaturalAxis.Assign(aSource.Fe_y_NaturalAxis);
    FI_x_NaturalAxis.Assign(aSource.FI_x_NaturalAxis);
    FI_y_NaturalAxis.Assign(aSource.FI_y_NaturalAxis);
    FI_xy_NaturalAxis.Assign(aSource.FI_xy_NaturalAxis);
    FV_u_NaturalAxis.Assign(aSource.FV_u_NaturalAxis);
    FM_ux_NaturalAxis.Assign(aSource.FM_ux_NaturalAxis);
    FM_uy_NaturalAxis.Assign(aSource.FM_uy_NaturalAxis);
    Fv_u.Assign(aSource.Fv_u);
    Fx.Assign(aSource.Fx);
    Fy.Assign(aSource.Fy);
    Fb_0.Assign(aSource.Fb_0);
    Fe_1_PrincipalAxis.Assign(aSource.Fe_1_PrincipalAxis);
    Fe_2_PrincipalAxis.Assign(aSource.Fe_2_PrincipalAxis);
    FI_1_PrincipalAxis.Assign(aSource.FI_1_PrincipalAxis);
    FI_2_PrincipalAxis.Assign(aSource.FI_2_PrincipalAxis);
    // The angle and the two factors are plain values without a unit object, hence the simple
    // assignment here and their absence from the constructor's unit list.
    FTheta_PrincipalAxis = aSource.FTheta_PrincipalAxis;
    FGamma_v1_PrincipalAxis = aSource.FGamma_v1_PrincipalAxis;
    FGamma_v2_PrincipalAxis = aSource.FGamma_v2_PrincipalAxis;
    FV_u_PrincipalAxis.Assign(aSource.FV_u_PrincipalAxis);
    FM_u1_PrincipalAxis.Assign(aSource.FM_u1_PrincipalAxis);
    FM_u2_PrincipalAxis.Assign(aSource.FM_u2_PrincipalAxis);
    FPhi_v_c.Assign(aSource.FPhi_v_c);
    FPhi_v_n.Assign(aSource.FPhi_v_n);
    FPhi_v_n_max.Assign(aSource.FPhi_v_n_max);
    FPhi_v_c_LineLoad.Assign(aSource.FPhi_v_c_LineLoad);
    FPhi_v_n_LineLoad.Assign(aSource.FPhi_v_n_LineLoad);
    FPhi_v_n_max_LineLoad.Assign(aSource.FPhi_v_n_max_LineLoad);
    FPhi_v_nl_LineLoad.Assign(aSource.FPhi_v_nl_LineLoad);
    FPhi_v_nr_LineLoad.Assign(aSource.FPhi_v_nr_LineLoad);
    FPhi_v_nl_max_LineLoad.Assign(aSource.FPhi_v_nl_max_LineLoad);
    FPhi_v_nr_max_LineLoad.Assign(aSource.FPhi_v_nr_max_LineLoad);
}

// ---- result ----

TResultUS::TResultUS()
    : Ffyt(0.0, su_psi),
      Flmin(0.0, lu_in),
      Flmax(0.0, lu_in),
      FD_head(0.0, lu_in),
      Ft_head(0.0, lu_in),
      Fb_rail(0.0, lu_in),
      Ft_rail(0.0, lu_in),
      FS_l(0.0, lu_in),
      FS_r(0.0, lu_in),
      FS_0_Min(0.0, lu_in),
      FS_Min(0.0, lu_in),
      FS_0_Max(0.0, lu_in),
      FS_Max(0.0, lu_in),
      FS_0_Raster(0.0, lu_in),
      FS_Raster(0.0, lu_in),
      FOAH(0.0, lu_in) {
    // Assign dereferences both sections without a null test, so they have to exist from
    // construction on.
    FInnerCriticalSection = std::make_unique<TResultCriticalSection>();
    FOuterCriticalSection = std::make_unique<TResultCriticalSection>();
    FSchienenstrangList = std::make_unique<TCustomSchienenstrangList>();
}

// Copies as much as the source offers. The common part is taken over first; a source of another
// result class, such as a European one, then ends the copy, and the values declared for this class
// keep their previous state.
void TResultUS::Assign(const TCustomResult& aSource) {
    TCustomResult::Assign(aSource);
    const auto* s = dynamic_cast<const TResultUS*>(&aSource);
    if (!s) return;
    Ffyt.Assign((*s).Ffyt);
    Flmin.Assign((*s).Flmin);
    Flmax.Assign((*s).Flmax);
    FD_head.Assign((*s).FD_head);
    Ft_head.Assign((*s).Ft_head);
    Fb_rail.Assign((*s).Fb_rail);
    Ft_rail.Assign((*s).Ft_rail);
    // The sections are copied by content into the objects this result already owns, so the two
    // results never share a section and later changes to one do not reach the other.
    FInnerCriticalSection->Assign(*(*s).FInnerCriticalSection);
    FOuterCriticalSection->Assign(*(*s).FOuterCriticalSection);
    FS_l.Assign((*s).FS_l);
    FS_r.Assign((*s).FS_r);
    FS_0_Min.Assign((*s).FS_0_Min);
    FS_Min.Assign((*s).FS_Min);
    FS_0_Max.Assign((*s).FS_0_Max);
    FS_Max.Assign((*s).FS_Max);
    FS_0_Raster.Assign((*s).FS_0_Raster);
    FS_Raster.Assign((*s).FS_Raster);
    FStudrailCount_Min = (*s).FStudrailCount_Min;
    FStudrailCount_Max = (*s).FStudrailCount_Max;
    FOAH.Assign((*s).FOAH);
}

// ---- list ----

TResultListUS::TResultListUS(bool aOwnsObjects)
    : TCustomResultList<TResultUS>(aOwnsObjects),
      FCurrentS_0(0.0, lu_mm),
      FCurrentS(0.0, lu_mm),
      FCurrentMinGap(0.0, lu_mm),
      FCurrentD(0.0, lu_mm) {
    TResultListUS::Initialize();
}

// Resets the selection values only; the results in the list and FCurrentResult stay as they are.
// The gap starts from the configured default, the other values from zero.
void TResultListUS::Initialize() {
    FCurrentStudrailCount = 0;
    FCurrentS_0.SetValueInGlobalUnit(0.0, true);
    FCurrentS.SetValueInGlobalUnit(0.0, true);
    FCurrentMinGap.SetValueInGlobalUnit(TInits::Result::MinGap_(), true);
    FCurrentD.SetValueInGlobalUnit(0.0, true);
}

// Replaces the contents with deep copies. FCurrentResult is reset along with Clear because it
// points at one of the items being dropped, and it stays null if the source has no current result.
void TResultListUS::Assign(const TResultListUS& aSource) {
    Clear();
    FCurrentResult = nullptr;
    FCurrentStudrailCount = aSource.FCurrentStudrailCount;
    FCurrentS_0.Assign(aSource.FCurrentS_0);
    FCurrentS.Assign(aSource.FCurrentS);
    FCurrentMinGap.Assign(aSource.FCurrentMinGap);
    FCurrentD.Assign(aSource.FCurrentD);
    for (const auto& src : aSource.FItems) {
        TResultUS* copy = AddResult();
        copy->Assign(*src);
        // The source's pointer refers to the source's own object, so the matching copy is found by
        // identity: if the third source item is current, the third copy becomes current here.
        if (src.get() == aSource.FCurrentResult) FCurrentResult = copy;
    }
}

// The downcast is unchecked, so the caller must pass a list that really is a TResultListUS. The
// selection values are copied here, while the results themselves are left to the base class.
void TResultListUS::TakeOver(TCustomResultList<TResultUS>& aRead) {
    auto& read = static_cast<TResultListUS&>(aRead);
    FCurrentStudrailCount = read.FCurrentStudrailCount;
    FCurrentS_0.Assign(read.FCurrentS_0);
    FCurrentS.Assign(read.FCurrentS);
    FCurrentMinGap.Assign(read.FCurrentMinGap);
    FCurrentD.Assign(read.FCurrentD);
    TCustomResultList<TResultUS>::TakeOver(aRead);
}

// The list receives the unique_ptr; the returned plain pointer is for filling in the new result
// and must not be deleted by the caller.
TResultUS* TResultListUS::AddResult() {
    return Add(std::make_unique<TResultUS>());
}

// The mark is set after the copy, so no value from aResultUS can overwrite it. Marks on earlier
// results are not removed, and GetAutoResult returns the first marked one in list order.
TResultUS* TResultListUS::AddAutoResult(const TResultUS& aResultUS) {
    TResultUS* r = AddResult();
    r->Assign(aResultUS);
    r->FAutoresult = true;
    return r;
}

// Compares parsed GUIDs and returns the first match, or null without one. The try block sits
// inside the loop so that an anchor type that is not a GUID skips just that result and the search
// goes on.
TResultUS* TResultListUS::GetResultByGUID(const TGUID& aGUID) const {
    for (const auto& item : FItems) {
        try {
            if (StringToGUID(item->FAnkertyp) == aGUID) return item.get();
        } catch (const EConvertError&) {
            // not a product of the catalogue
        }
    }
    return nullptr;
}

// Falls back in three steps: the first marked result, even if it is not calculated, then the first
// calculated one, then simply the first. For a list of uncalculated, calculated and marked results
// the third is returned. Null comes back only for an empty list.
TResultUS* TResultListUS::GetAutoResult() const {
    for (const auto& item : FItems)
        if (item->FAutoresult) return item.get();
    for (const auto& item : FItems)
        if (item->IsCalculated()) return item.get();
    return FItems.empty() ? nullptr : FItems.front().get();
}

// Looks at the current result alone: without one the answer is false, even if other results in the
// list are calculated.
bool TResultListUS::IsBerechnet() const {
    return FCurrentResult && FCurrentResult->IsCalculated();
}

// ---- texts of failed results ----

TFailedTextUS FailedTextUS(const TPZWPosition& aPosition, const TResultUS& aResult) {
    // False also when the position has no column. Past the early returns below, wall is true,
    // which is why FStuetze can be dereferenced there without another test.
    const bool wall = aPosition.FStuetze && aPosition.FStuetze->IsWandDurchgehend();
    const TResultKind kind = aResult.FResultKind;
    // IsFailedResultKind is also true for a design not calculated yet, so that kind is excluded
    // separately and gets no text.
    if (!IsFailedResultKind(kind) || kind == rkNichtBerechnet) return {};
    // Everything except a wall without a rail arrangement takes its text from the shared table:
    // rkPZWNichtMoeglich gives 20000287 at a wall and 400266 elsewhere. A kind without a text
    // there yields id 0.
    if (kind != rkPZWKeineLeistenanordnung || !wall) return {FailedResultKindText(kind, wall, true), {}};
    // The spacing first: with it out of range no extent l_S would help.
    const double sMax = aResult.FS_Max.GetValueIn(lu_mm), sMin = aResult.FS_Min.GetValueIn(lu_mm);
    // Spacings start at zero, so both must be positive before they are compared. The relative
    // tolerance keeps conversion rounding from turning equal spacings into a conflict: with sMin =
    // 50 mm, sMax has to lie below 49.99999995 mm.
    if (sMax > 0 && sMin > 0 && sMax < sMin * (1 - 1e-9))
        return {
            // The largest spacing goes first and the least second, matching the order of the
            // blanks in the text.
            kKeineLeistenanordnungAbstandText,
            {aResult.FS_Max.AsString(true, true, false, 0), aResult.FS_Min.AsString(true, true, false, 0)}};
    // A side needs studs where its line load exceeds the concrete's share.
    const auto* load = dynamic_cast<const TLoadUS*>(aPosition.FLoad.get());
    // Either cast gives null for a missing object or one of another class. The extent check is
    // then skipped, as it is for a slab that is not elevated, and the general wall text is
    // returned.
    const auto* beton = dynamic_cast<const TBetonUS*>(aPosition.FBeton.get());
    const TResultCriticalSection* section = aResult.FInnerCriticalSection.get();
    if (load && beton && section && beton->IsElevatedSlab()) {
        const double concrete = section->FPhi_v_c_LineLoad.GetValueIn(llu_N_mm);
        // Load and concrete share are both read in N/mm, whatever units they are held in. With a
        // share of 150, a load of 200 and an extent of 0 count as missing, while a load of exactly
        // 150 needs no extent. The negated comparison also treats a negative or NaN extent as
        // missing.
        const auto withoutExtent = [&](const TLineLoadValue& aLoad, const TLengthValue& aExtent) {
            return aLoad.GetValueIn(llu_N_mm) > concrete && !(aExtent.GetValueIn(lu_mm) > 0);
        };
        // The Fv_ul and Fl_Sl pair counts only at a two-sided wall; at other walls its values are
        // ignored, so they cannot trigger the message.
        const bool twoSided = aPosition.FStuetze->FTyp == stWandZweiseitig;
        if (withoutExtent(load->Fv_ur, load->Fl_Sr) || (twoSided && withoutExtent(load->Fv_ul, load->Fl_Sl)))
            return {kKeineLeistenanordnungText, {}};
    }
    return {kKeineLeistenanordnungWandText, {}};
}

// Shifts the principal-axis moments by shear times eccentricity. Each moment uses the eccentricity
// of the other axis, and the signs differ, so neither may be swapped alone. Reading N and mm makes
// the products N mm, like the moments. With V = 100000 N, e1 = 10 mm, e2 = 20 mm, M1 = 5000000 and
// M2 = 1000000 N mm, the results are 3000000 and 2000000 N mm.
TCentroidMoments CentroidMomentsUS(const TResultCriticalSection& aSection) {
    const double shear = aSection.FV_u_PrincipalAxis.GetValueIn(fu_N);
    return {aSection.FM_u1_PrincipalAxis.GetValueIn(mu_Nmm) -
                shear * aSection.Fe_2_PrincipalAxis.GetValueIn(lu_mm),
            aSection.FM_u2_PrincipalAxis.GetValueIn(mu_Nmm) +
                shear * aSection.Fe_1_PrincipalAxis.GetValueIn(lu_mm)};
}

}  // namespace pzw
