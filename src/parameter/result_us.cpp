/*
 * Holds the results of a design run: a critical section with its quantities, a result that owns an
 * inner and an outer section, and a list of results with a current one and the running values
 * beside it. The registrations bind stored names to members, the constructors give the quantities
 * their starting units, and the Assign methods make deep copies. The list creates its results
 * itself, and callers work with plain pointers into it. A result can be found by its GUID, or by a
 * ranking that prefers the one flagged as automatic.
 */
#include "parameter/result_us.h"

#include "parameter/custom_result_list_impl.h"
#include "parameter/inits.h"
#include "parameter/quantity_persist.h"
#include "persist/persist_exceptions.h"

namespace pzw {

// Each string names the member in stored data, so a renamed member should keep its old string if
// existing data is to be read. A new quantity needs an entry here, a unit in the constructor and a
// line in Assign.
PZW_PERSIST_REGISTER(TResultCriticalSection, TObject, "ResultUS.TResultCriticalSection") {
    c.Field("FA_c", &TResultCriticalSection::FA_c);
    c.Field("Fe_x_NaturalAxis", &TResultCriticalSection::Fe_x_NaturalAxis);
    c.Field("Fe_y_NaturalAxis", &TResultCriticalSection::Fe_y_NaturalAxis);
    c.Field("FI_x_NaturalAxis", &TResultCriticalSection::FI_x_NaturalAxis);
    c.Field("FI_y_NaturalAxis", &TResultCriticalSection::FI_y_NaturalAxis);
    c.Field("FI_xy_NaturalAxis", &TResultCriticalSection::FI_xy_NaturalAxis);
    c.Field("FV_u_NaturalAxis", &TResultCriticalSection::FV_u_NaturalAxis);
    c.Field("FM_ux_NaturalAxis", &TResultCriticalSection::FM_ux_NaturalAxis);
    c.Field("FM_uy_NaturalAxis", &TResultCriticalSection::FM_uy_NaturalAxis);
    c.Field("Fv_u", &TResultCriticalSection::Fv_u);
    c.Field("Fx", &TResultCriticalSection::Fx);
    c.Field("Fy", &TResultCriticalSection::Fy);
    c.Field("Fb_0", &TResultCriticalSection::Fb_0);
    c.Field("Fe_1_PrincipalAxis", &TResultCriticalSection::Fe_1_PrincipalAxis);
    c.Field("Fe_2_PrincipalAxis", &TResultCriticalSection::Fe_2_PrincipalAxis);
    c.Field("FI_1_PrincipalAxis", &TResultCriticalSection::FI_1_PrincipalAxis);
    c.Field("FI_2_PrincipalAxis", &TResultCriticalSection::FI_2_PrincipalAxis);
    c.Field("FTheta_PrincipalAxis", &TResultCriticalSection::FTheta_PrincipalAxis);
    c.Field("FGamma_v1_PrincipalAxis", &TResultCriticalSection::FGamma_v1_PrincipalAxis);
    c.Field("FGamma_v2_PrincipalAxis", &TResultCriticalSection::FGamma_v2_PrincipalAxis);
    c.Field("FV_u_PrincipalAxis", &TResultCriticalSection::FV_u_PrincipalAxis);
    c.Field("FM_u1_PrincipalAxis", &TResultCriticalSection::FM_u1_PrincipalAxis);
    c.Field("FM_u2_PrincipalAxis", &TResultCriticalSection::FM_u2_PrincipalAxis);
    c.Field("FPhi_v_c", &TResultCriticalSection::FPhi_v_c);
    c.Field("FPhi_v_n", &TResultCriticalSection::FPhi_v_n);
    c.Field("FPhi_v_n_max", &TResultCriticalSection::FPhi_v_n_max);
    c.Field("FPhi_v_c_LineLoad", &TResultCriticalSection::FPhi_v_c_LineLoad);
    c.Field("FPhi_v_n_LineLoad", &TResultCriticalSection::FPhi_v_n_LineLoad);
    c.Field("FPhi_v_n_max_LineLoad", &TResultCriticalSection::FPhi_v_n_max_LineLoad);
    c.Field("FPhi_v_nl_LineLoad", &TResultCriticalSection::FPhi_v_nl_LineLoad);
    c.Field("FPhi_v_nr_LineLoad", &TResultCriticalSection::FPhi_v_nr_LineLoad);
    c.Field("FPhi_v_nl_max_LineLoad", &TResultCriticalSection::FPhi_v_nl_max_LineLoad);
    c.Field("FPhi_v_nr_max_LineLoad", &TResultCriticalSection::FPhi_v_nr_max_LineLoad);
}

// The base class is named in the registration, so only the members added by this class are listed.
// The two critical sections are registered through their owning pointers.
PZW_PERSIST_REGISTER(TResultUS, TCustomResult, "ResultUS.TResultUS") {
    c.Field("Ffyt", &TResultUS::Ffyt);
    c.Field("Flmin", &TResultUS::Flmin);
    c.Field("Flmax", &TResultUS::Flmax);
    c.Field("FD_head", &TResultUS::FD_head);
    c.Field("Ft_head", &TResultUS::Ft_head);
    c.Field("Fb_rail", &TResultUS::Fb_rail);
    c.Field("Ft_rail", &TResultUS::Ft_rail);
    c.Field("FInnerCriticalSection", &TResultUS::FInnerCriticalSection);
    c.Field("FOuterCriticalSection", &TResultUS::FOuterCriticalSection);
    c.Field("FS_l", &TResultUS::FS_l);
    c.Field("FS_r", &TResultUS::FS_r);
    c.Field("FS_0_Min", &TResultUS::FS_0_Min);
    c.Field("FS_Min", &TResultUS::FS_Min);
    c.Field("FS_0_Max", &TResultUS::FS_0_Max);
    c.Field("FS_Max", &TResultUS::FS_Max);
    c.Field("FS_0_Raster", &TResultUS::FS_0_Raster);
    c.Field("FS_Raster", &TResultUS::FS_Raster);
    c.Field("FStudrailCount_Min", &TResultUS::FStudrailCount_Min);
    c.Field("FStudrailCount_Max", &TResultUS::FStudrailCount_Max);
    c.Field("FOAH", &TResultUS::FOAH);
}

// Instantiates the list template for this result type here, where the implementation header is
// included, so that its member functions are generated in this source file.
template class TCustomResultList<TResultUS>;

// Unlike the fields of the two classes above, the list's own fields carry an explicit Persist()
// attribute; a further field to be stored should follow the same pattern.
PZW_PERSIST_REGISTER(TResultListUS, TCustomResultList<TResultUS>, "ResultUS.TResultListUS") {
    c.Attributes(PersistObjectList(true, false));
    c.Field("FCurrentStudrailCount", &TResultListUS::FCurrentStudrailCount, Persist());
    c.Field("FCurrentS_0", &TResultListUS::FCurrentS_0, Persist());
    c.Field("FCurrentS", &TResultListUS::FCurrentS, Persist());
    c.Field("FCurrentMinGap", &TResultListUS::FCurrentMinGap, Persist());
    c.Field("FCurrentD", &TResultListUS::FCurrentD, Persist());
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

// Copies member by member. Quantities go through their own Assign, while the angle and the two
// gamma factors are plain values.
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
    // Plain values without a unit, hence simple assignment.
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
    // Assign dereferences both sections without a test, in the source as well as in the target, so
    // each result must own them from construction on.
    FInnerCriticalSection = std::make_unique<TResultCriticalSection>();
    FOuterCriticalSection = std::make_unique<TResultCriticalSection>();
    FSchienenstrangList = std::make_unique<TCustomSchienenstrangList>();
}

// Accepts any result type. The base part is copied first in every case; the members of this class
// follow only if the source is a TResultUS too.
void TResultUS::Assign(const TCustomResult& aSource) {
    TCustomResult::Assign(aSource);
    const auto* s = dynamic_cast<const TResultUS*>(&aSource);
    // A source of another result type is no error: the members declared here simply keep their
    // values.
    if (!s) return;
    Ffyt.Assign((*s).Ffyt);
    Flmin.Assign((*s).Flmin);
    Flmax.Assign((*s).Flmax);
    FD_head.Assign((*s).FD_head);
    Ft_head.Assign((*s).Ft_head);
    Fb_rail.Assign((*s).Fb_rail);
    Ft_rail.Assign((*s).Ft_rail);
    // Copies the contents and not the pointer, so two results never share a section and a later
    // change to one leaves the other alone.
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
    // Runs after the members have their units, and replaces the zero minimum gap from the
    // initializer list with the default from TInits. The qualified name makes plain that this
    // class's version runs, as virtual dispatch in a constructor would not reach a derived one.
    TResultListUS::Initialize();
}

// Resets the running values only; the stored results and FCurrentResult are not touched. The
// minimum gap goes back to its default from TInits, the others to zero.
void TResultListUS::Initialize() {
    FCurrentStudrailCount = 0;
    FCurrentS_0.SetValueInGlobalUnit(0.0, true);
    FCurrentS.SetValueInGlobalUnit(0.0, true);
    FCurrentMinGap.SetValueInGlobalUnit(TInits::Result::MinGap_(), true);
    FCurrentD.SetValueInGlobalUnit(0.0, true);
}

// Replaces the contents with a deep copy: the running values are taken over, and each source
// result is copied into a newly created one, so the two lists share no results.
void TResultListUS::Assign(const TResultListUS& aSource) {
    Clear();
    // The old pointer referred to a result of the cleared list. It stays null if the source has no
    // current result, or one that is not among its items.
    FCurrentResult = nullptr;
    FCurrentStudrailCount = aSource.FCurrentStudrailCount;
    FCurrentS_0.Assign(aSource.FCurrentS_0);
    FCurrentS.Assign(aSource.FCurrentS);
    FCurrentMinGap.Assign(aSource.FCurrentMinGap);
    FCurrentD.Assign(aSource.FCurrentD);
    // The current result is translated from source to copy by comparing addresses. With items A,
    // B, C and B as current, FCurrentResult ends up at the copy of B and not at B itself, which
    // belongs to the source.
    for (const auto& src : aSource.FItems) {
        TResultUS* copy = AddResult();
        copy->Assign(*src);
        if (src.get() == aSource.FCurrentResult) FCurrentResult = copy;
    }
}

// Adds the running values of this class to what the base class takes over from a list that was
// read.
void TResultListUS::TakeOver(TCustomResultList<TResultUS>& aRead) {
    // The cast is unchecked, so aRead must really be a TResultListUS.
    auto& read = static_cast<TResultListUS&>(aRead);
    FCurrentStudrailCount = read.FCurrentStudrailCount;
    FCurrentS_0.Assign(read.FCurrentS_0);
    FCurrentS.Assign(read.FCurrentS);
    FCurrentMinGap.Assign(read.FCurrentMinGap);
    FCurrentD.Assign(read.FCurrentD);
    // Comes last, so the fields above are copied before the base class does anything to aRead.
    TCustomResultList<TResultUS>::TakeOver(aRead);
}

// Ownership passes to Add with the unique_ptr. The returned pointer is for access only and must
// not be deleted by the caller.
TResultUS* TResultListUS::AddResult() {
    return Add(std::make_unique<TResultUS>());
}

// Stores a copy, so aResultUS stays with the caller and later changes to it do not reach the list.
TResultUS* TResultListUS::AddAutoResult(const TResultUS& aResultUS) {
    TResultUS* r = AddResult();
    r->Assign(aResultUS);
    // Set after Assign, so that the mark holds whatever the copied result brought with it.
    r->FAutoresult = true;
    return r;
}

// Searches from the front, parsing the FAnkertyp text of each result, and returns the first match.
// Comparing GUIDs instead of texts means that differences in letter case do not matter.
TResultUS* TResultListUS::GetResultByGUID(const TGUID& aGUID) const {
    for (const auto& item : FItems) {
        try {
            // The try block sits inside the loop, so a text that is no GUID skips just this
            // result. If the first item holds "abc" and the second the wanted GUID, the second is
            // returned. Other exceptions pass through to the caller.
            if (StringToGUID(item->FAnkertyp) == aGUID) return item.get();
        } catch (const EConvertError&) {
            // not a product of the catalogue
        }
    }
    // Callers must expect null when no result matches, which includes the empty list.
    return nullptr;
}

// Picks a result in three steps: the first one flagged as automatic, else the first calculated
// one, else the first in the list. With A not calculated, B calculated and C flagged, the answer
// is C; without the flag it is B; if B were not calculated either, it is A.
TResultUS* TResultListUS::GetAutoResult() const {
    for (const auto& item : FItems)
        if (item->FAutoresult) return item.get();
    // A separate pass, because a flagged result further back must win over a calculated one nearer
    // the front.
    for (const auto& item : FItems)
        if (item->IsCalculated()) return item.get();
    // front() on an empty container is undefined, so an empty list gives null. The result returned
    // here may be one that is not calculated.
    return FItems.empty() ? nullptr : FItems.front().get();
}

// Looks at the current result only: without one the answer is false, even if other results in the
// list are calculated.
bool TResultListUS::IsBerechnet() const {
    return FCurrentResult && FCurrentResult->IsCalculated();
}

}  // namespace pzw
