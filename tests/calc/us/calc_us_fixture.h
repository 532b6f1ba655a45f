// Positions and seeded result lists for the North American calculation, shared by its tests and
// its benchmark. Every value is set with its unit, so the fixtures do not depend on the display
// units in force.
#pragma once

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

#include "parameter/model/beton.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_us.h"
#include "persist/storage_stream.h"
#include "units/unit_system.h"

namespace pzw::calcus_test {

// The project's four US stud products (data/catalogues/VPZW.sql): diameter, area, fyt, lmin,
// lmax, head diameter, head thickness, rail width and rail thickness in inches, in2 and psi.
struct TUSAnchor {
    double D, A, fyt, lmin, lmax, Dhead, thead, brail, trail;
    const char* Guid;
};
inline constexpr TUSAnchor kUSAnchors[] = {
    {0.375, 0.11, 51000, 3.5, 14.5, 1.1875, 0.1875, 1.0, 0.1875, "{6F1D3C52-0001-4000-8000-000000000101}"},
    {0.5, 0.196, 51000, 4.0, 20.0, 1.5625, 0.3125, 1.0, 0.25, "{6F1D3C52-0001-4000-8000-000000000102}"},
    {0.625, 0.307, 51000, 4.5, 20.0, 2.0, 0.375, 1.25, 0.25, "{6F1D3C52-0001-4000-8000-000000000103}"},
    {0.75, 0.442, 51000, 4.5, 20.0, 2.375, 0.4375, 1.5, 0.3125, "{6F1D3C52-0001-4000-8000-000000000104}"},
};

inline void Seed(TResultUS& r, const TUSAnchor& a) {
    r.FAnkerdurchmesser.SetValueAndUnit(a.D, lu_in, true);
    r.FApzw.SetValueAndUnit(a.A, su_in2, true);
    r.Ffyt.SetValueAndUnit(a.fyt, su_psi, true);
    r.Flmin.SetValueAndUnit(a.lmin, lu_in, true);
    r.Flmax.SetValueAndUnit(a.lmax, lu_in, true);
    r.FD_head.SetValueAndUnit(a.Dhead, lu_in, true);
    r.Ft_head.SetValueAndUnit(a.thead, lu_in, true);
    r.Fb_rail.SetValueAndUnit(a.brail, lu_in, true);
    r.Ft_rail.SetValueAndUnit(a.trail, lu_in, true);
    r.FAnkertyp = a.Guid;
}

// One candidate per product, every choice automatic.
inline void SeedAll(TResultListUS& aList) {
    aList.Clear();
    for (const TUSAnchor& a : kUSAnchors) Seed(*aList.AddResult(), a);
    aList.FCurrentStudrailCount = 0;
    aList.FCurrentS_0.SetValueAndUnit(0, lu_mm, true);
    aList.FCurrentS.SetValueAndUnit(0, lu_mm, true);
    aList.FCurrentD.SetValueAndUnit(0, lu_in, true);
}

inline std::unique_ptr<TPZWPosition> NewPosition(TBemessungsvorschriftPZW aCode) {
    auto p = std::make_unique<TPZWPosition>(aCode);
    p->UpdateUnitSystem();
    p->Initialize();
    return p;
}

// A slab of thickness h and effective depth d (mm) with 20 mm covers, the concrete grade, on
// an elevated slab.
inline void Slab(TPZWPosition& p, double h, double d, TBetonGuete aGrade) {
    TCustomBeton& b = *p.FBeton;
    b.FPlattendicke.SetValueAndUnit(h, lu_mm, true);
    b.FNutzhoehe_dx.SetValueAndUnit(d, lu_mm, true);
    b.FNutzhoehe_dy.SetValueAndUnit(d, lu_mm, true);
    b.FBetondeckungOben.SetValueAndUnit(20, lu_mm, true);
    b.FBetondeckungUnten.SetValueAndUnit(20, lu_mm, true);
    b.FBetonGuete = aGrade;
    b.FBauteilposition = btMassivDecke;
}

// A rectangular column A x B (mm) with slab edges flush at the given sides.
inline void Column(TPZWPosition& p, TStuetzentyp aTyp, double A, double B, TStuetzeRaenderSet aRaender = {}) {
    TCustomStuetze& s = *p.FStuetze;
    s.FTyp = aTyp;
    s.FA.SetValueAndUnit(A, lu_mm, true);
    s.FB.SetValueAndUnit(B, lu_mm, true);
    s.FRandA.SetValueAndUnit(0, lu_mm, true);
    s.FRandB.SetValueAndUnit(0, lu_mm, true);
    s.FRaender = aRaender;
}

// Factored shear (kN) and moments (kN m), no soil pressure, not seismic.
inline void Loads(TPZWPosition& p, double aV_kN, double aMux_kNm = 0, double aMuy_kNm = 0) {
    auto& l = dynamic_cast<TLoadUS&>(*p.FLoad);
    l.FV_u.SetValueAndUnit(aV_kN, fu_kN, true);
    l.FM_ux.SetValueAndUnit(aMux_kNm, mu_kNm, true);
    l.FM_uy.SetValueAndUnit(aMuy_kNm, mu_kNm, true);
    l.FSigma_u.SetValueAndUnit(0, su_N_mm2, true);
    l.FIsseismic = false;
}

inline TLoadUS& LoadOf(TPZWPosition& p) {
    return dynamic_cast<TLoadUS&>(*p.FLoad);
}

// ACI 318-11 in US units: a 16 in square interior column, slab 9 in, d = 7 in, 4000 psi, V_u =
// 180 kip.
inline std::unique_ptr<TPZWPosition> AciInteriorColumn() {
    auto p = NewPosition(bvACI318_11_US);
    Column(*p, stEckig, 16 * 25.4, 16 * 25.4);
    Slab(*p, 9 * 25.4, 7 * 25.4, bgPsi4000);
    Loads(*p, 0);
    LoadOf(*p).FV_u.SetValueAndUnit(180, fu_kipf, true);
    return p;
}

// CSA A23.3-04 in SI units: a 400 x 400 edge column at the right slab edge, slab 250, d = 200,
// 30 MPa, V_f = 450 kN.
inline std::unique_ptr<TPZWPosition> CsaEdgeColumn() {
    auto p = NewPosition(bvCSAA23_3_04_SI);
    Column(*p, stEckig, 400, 400, {srtRechts});
    Slab(*p, 250, 200, bg30Mpa);
    Loads(*p, 450);
    return p;
}

// The benchmark's position: an ACI 318-11 corner column of 16 x 16 in (US units, display lengths
// in inches) at the left and bottom slab edges, slab 9 in, d = 7 in, 4000 psi, V_u = 30 kip with
// moments, and two openings nearby.
inline std::unique_ptr<TPZWPosition> AciCornerColumnWithOpenings() {
    auto p = NewPosition(bvACI318_11_US);
    Column(*p, stEckig, 16 * 25.4, 16 * 25.4, {srtLinks, srtUnten});
    Slab(*p, 9 * 25.4, 7 * 25.4, bgPsi4000);
    Loads(*p, 0, 5, 4);
    LoadOf(*p).FV_u.SetValueAndUnit(30, fu_kipf, true);
    p->FBeton->FAussparungen.NewRect(TPoint3D{30, 12, 0}, 8, 8);
    p->FBeton->FAussparungen.NewRect(TPoint3D{14, 34, 0}, 10, 6);
    return p;
}

// The built library from PZW_CALC_US_MODULE, else from <build>/lib, three folders above the
// program (tests and benchmarks live in <build>/<tests|bench>/calc/us).
inline std::string ModulePath() {
    if (const char* p = std::getenv("PZW_CALC_US_MODULE"); p && *p) return p;
    char self[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string exe = n > 0 ? std::string(self, static_cast<std::size_t>(n)) : std::string();
    return exe.substr(0, exe.rfind('/')) + "/../../../lib/libPZWCalcUS.so";
}

inline TBytes ListBytes(TResultListUS& aList) {
    TPersistMemoryStream s;
    aList.SaveToStream(s);
    return s.Bytes();
}

}  // namespace pzw::calcus_test
