// The SIA 262:2013 quantities several places take from a whole position: the reinforcement
// ratios of the formulas, the bending resistances m_Rd, the design moments m_sd, the load
// eccentricities e_u and the factor k_r. Stateless; every call reads the position afresh.
#pragma once

#include "parameter/model/position.h"

namespace pzw {

class THelperSIA2013 {
  public:
    // rho_x and rho_y (percent) capped at 42.5 fcd / fsd; 0 unless European slab and bars.
    static double GetRhoxcalc(const TPZWPosition& aPosition);
    static double GetRhoycalc(const TPZWPosition& aPosition);
    // m_Rd,x (from rho_y and d_y) and m_Rd,y (from rho_x and d_x), kNm/m.
    static double GetMrdx(const TPZWPosition& aPosition);
    static double GetMrdy(const TPZWPosition& aPosition);
    // e_u,x and e_u,y (mm) of the design section's centroid, with the moments for the extended
    // mode. The load must be the SIA 262:2013 kind.
    static double Geteux(const TPZWPosition& aPosition, double Vdred);
    static double Geteuy(const TPZWPosition& aPosition, double Vdred);
    // m_sd,x and m_sd,y (kNm/m) by the approximation level.
    static double Getmsdx(const TPZWPosition& aPosition, const TStahlpilzInfo& aStahlPilzInfo, double Vdred);
    static double Getmsdy(const TPZWPosition& aPosition, const TStahlpilzInfo& aStahlPilzInfo, double Vdred);
    // k_r = 1 / (0.45 + 0.18 max(psi_x, psi_y) d k_g), at most 2; 0 unless the SIA 262:2013
    // load with European slab and bars.
    static double Calckr(const TPZWPosition& aPosition, const TStahlpilzInfo& aStahlPilzInfo, double Vdred);
};

}  // namespace pzw
