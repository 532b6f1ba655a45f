// The results of the ACI 318 and CSA A23.3 designs. The US result list is also the input of
// the US calculation: one result per catalogue product with the product's data, and the layout
// choices currently in force.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "parameter/results/custom_result.h"
#include "persist/persist_types.h"
#include "units/quantities.h"

namespace pzw {

// One critical section of the two-way shear check with its properties, actions and resistances.
class TResultCriticalSection : public TObject {
    PZW_PERSIST_CLASS(TResultCriticalSection)
  public:
    TResultCriticalSection();
    void Assign(const TResultCriticalSection& aSource);

    TSurfaceValue FA_c;
    TLengthValue Fe_x_NaturalAxis;
    TLengthValue Fe_y_NaturalAxis;
    TAreaMomentOfInertiaValue FI_x_NaturalAxis;
    TAreaMomentOfInertiaValue FI_y_NaturalAxis;
    TAreaMomentOfInertiaValue FI_xy_NaturalAxis;
    TForceValue FV_u_NaturalAxis;
    TMomentValue FM_ux_NaturalAxis;
    TMomentValue FM_uy_NaturalAxis;
    TStressValue Fv_u;
    TLengthValue Fx;
    TLengthValue Fy;
    TLengthValue Fb_0;
    TLengthValue Fe_1_PrincipalAxis;
    TLengthValue Fe_2_PrincipalAxis;
    TAreaMomentOfInertiaValue FI_1_PrincipalAxis;
    TAreaMomentOfInertiaValue FI_2_PrincipalAxis;
    double FTheta_PrincipalAxis = 0.0;
    double FGamma_v1_PrincipalAxis = 0.0;
    double FGamma_v2_PrincipalAxis = 0.0;
    TForceValue FV_u_PrincipalAxis;
    TMomentValue FM_u1_PrincipalAxis;
    TMomentValue FM_u2_PrincipalAxis;
    TStressValue FPhi_v_c;
    TStressValue FPhi_v_n;
    TStressValue FPhi_v_n_max;
    TLineLoadValue FPhi_v_c_LineLoad;
    TLineLoadValue FPhi_v_n_LineLoad;
    TLineLoadValue FPhi_v_n_max_LineLoad;
    TLineLoadValue FPhi_v_nl_LineLoad;
    TLineLoadValue FPhi_v_nr_LineLoad;
    TLineLoadValue FPhi_v_nl_max_LineLoad;
    TLineLoadValue FPhi_v_nr_max_LineLoad;
};

class TResultUS : public TCustomResult {
    PZW_PERSIST_CLASS(TResultUS)
  public:
    TResultUS();
    void Assign(const TCustomResult& aSource) override;

    // The first stud's distance from the face and the stud spacing.
    TLengthValue& S_0() { return FErsterAnker; }
    TLengthValue& S() { return FErsterAbstand; }

    TStressValue Ffyt;
    TLengthValue Flmin;
    TLengthValue Flmax;
    TLengthValue FD_head;
    TLengthValue Ft_head;
    TLengthValue Fb_rail;
    TLengthValue Ft_rail;
    std::unique_ptr<TResultCriticalSection> FInnerCriticalSection;
    std::unique_ptr<TResultCriticalSection> FOuterCriticalSection;
    TLengthValue FS_l;
    TLengthValue FS_r;
    TLengthValue FS_0_Min;
    TLengthValue FS_Min;
    TLengthValue FS_0_Max;
    TLengthValue FS_Max;
    TLengthValue FS_0_Raster;
    TLengthValue FS_Raster;
    std::int32_t FStudrailCount_Min = 0;
    std::int32_t FStudrailCount_Max = 0;
    TLengthValue FOAH;
};

class TResultListUS : public TCustomResultList<TResultUS> {
    PZW_PERSIST_CLASS(TResultListUS)
  public:
    explicit TResultListUS(bool aOwnsObjects = true);

    // Rail count 0, S_0 and S 0, the default minimum gap, D 0, each in the display unit.
    void Initialize() override;
    // The current values and a copy of every result; the current result by its position.
    void Assign(const TResultListUS& aSource);
    using TCustomResultList<TResultUS>::Assign;
    TResultUS* AddResult();
    // Appends a flagged copy of aResultUS.
    TResultUS* AddAutoResult(const TResultUS& aResultUS);
    // The first result whose anchor type names this GUID; results whose anchor type is no GUID
    // are passed over.
    TResultUS* GetResultByGUID(const TGUID& aGUID) const;
    // The first flagged result, else the first calculated one, else the first; null when empty.
    TResultUS* GetAutoResult() const;
    bool IsBerechnet() const;

    std::int32_t FCurrentStudrailCount = 0;
    TLengthValue FCurrentS_0;
    TLengthValue FCurrentS;
    TLengthValue FCurrentMinGap;
    TLengthValue FCurrentD;

  protected:
    void TakeOver(TCustomResultList<TResultUS>& aRead) override;
};

}  // namespace pzw

namespace pzw {

class TPZWPosition;

// A result page's or report's text of a failed North American result: the language text of Id
// with the Values filled into its blanks in turn.
struct TFailedTextUS {
    std::int32_t Id = 0;
    std::vector<std::string> Values;
};

// The text that names why aResult of aPosition has no solution (Id 0 for a solution and for a
// kind without a text of its own). A wall without a rail arrangement names the cause that applies:
// the largest stud spacing allowed (S_Max) below the least spacing of the product's studs (S_Min);
// else a side that needs studs on an elevated slab without its extent l_S; else neither.
TFailedTextUS FailedTextUS(const TPZWPosition& aPosition, const TResultUS& aResult);

// The moments a critical section's stresses take about its principal axes through its centroid
// (N mm): the shear moved there from the column centre adds V e, M_1 - V e_2 and M_2 + V e_1. A
// corner or edge column gets them without any moment entered.
struct TCentroidMoments {
    double M1 = 0;
    double M2 = 0;
};
TCentroidMoments CentroidMomentsUS(const TResultCriticalSection& aSection);

}  // namespace pzw
