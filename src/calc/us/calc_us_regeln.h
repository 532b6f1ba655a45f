// The rules of the North American calculators that need no position and no run: the stresses of
// ACI 318-11 and CSA A23.3-04 from the plain values they depend on. Lengths in mm, stresses in
// N/mm^2, line values in N/mm; aWurzelFc is the square root of the concrete strength as the
// calculator forms it (N/mm^2), aLambda the lightweight-concrete factor, d the effective depth,
// b0 the length of the critical section, aAlphaS and aBetaC the factors of the support.
#pragma once

namespace pzw {

// ---- both codes ----

// The concrete share of a section with studs: aStudFactor lambda sqrt(f'c), halved under
// seismic load.
double GetVcWithStudrailsUS(double aStudFactor, double aLambda, double aWurzelFc, bool aSeismic);
// The least stress the studs carry under seismic load: sqrt(f'c) 3.5 / 12.
double GetVsMinSeismicUS(double aWurzelFc);
// The largest first stud distance: aFactor d, less 1/4 in at a round column.
double GetMaxErsterAnkerUS(double aFactor, double d, bool aRund);
// The largest stud spacing: 0.5 d at a continuous wall; otherwise 0.75 d when phi_c
// aStressFactor lambda sqrt(f'c) covers the inner section's v_u, else 0.5 d.
double GetMaxAnkerabstandUS(bool aWandDurchgehend, double aPhiC, double aStressFactor, double aLambda,
                            double aWurzelFc, double aV_u, double d);

// ---- ACI 318-11 ----

double GetVcBetaACI(double aBetaC, double aLambda, double aWurzelFc);
double GetVcAlphaACI(double aAlphaS, double d, double b0, double aLambda, double aWurzelFc);
double GetVcLimitACI(double aLambda, double aWurzelFc);
// The prestressed v_c: 0.3 f_pc + min(sqrt(f'c), aWurzelFcMax) lambda beta_p, beta_p =
// min((alpha_s d / b0 + 1.5) / 12, aBetaPMax); aFpc already limited by the caller.
double GetVcPrestressedACI(double aAlphaS, double d, double b0, double aFpc, double aLambda, double aWurzelFc,
                           double aBetaPMax, double aWurzelFcMax);
double GetVnMaxACI(double aLambda, double aWurzelFc);
// One-way shear of a wall per unit length: d lambda min(sqrt(f'c), aWurzelFcMax) / 6.
double GetVcWallACI(double d, double aLambda, double aWurzelFc, double aWurzelFcMax);
// Its upper limit: aVcWall + 2/3 sqrt(f'c) d.
double GetVnMaxWallACI(double aVcWall, double aWurzelFc, double d);
double GetVcOuterACI(double aLambda, double aWurzelFc);

// ---- CSA A23.3-04 ----

// The size factor 1300 / (1000 + d) beyond d = 300 mm, else 1.
double GetSizeFactorCSA(double d);
double GetVcBetaCSA(double aBetaC, double aLambda, double aWurzelFc, double d);
double GetVcAlphaCSA(double aAlphaS, double d, double b0, double aLambda, double aWurzelFc);
double GetVcLimitCSA(double aLambda, double aWurzelFc, double d);
// sqrt(1 + 0.9 f_pc / (phi_c 0.33 lambda sqrt(f'c))) min(sqrt(35), sqrt(f'c)) beta_p lambda,
// beta_p = min((alpha_s d / b0 + 1.5) / 10, 0.33).
double GetVcPrestressedCSA(double aAlphaS, double d, double b0, double aFpc, double aPhiC, double aLambda,
                           double aWurzelFc);
double GetVnMaxCSA(double aLambda, double aWurzelFc);
// One-way shear of a wall of thickness h per unit length: d_v lambda beta min(sqrt(f'c), 8),
// d_v and beta as the slab gives them.
double GetVcWallCSA(double d, double h, double aLambda, double aWurzelFc);
double GetVnMaxWallCSA(double d, double h, double aWurzelFc);
double GetVcOuterCSA(double aLambda, double aWurzelFc);
// The largest stud spacing along a wall (per unit length, N/mm): where the factored shear aV_f
// exceeds 0.125 lambda phi_c f'c d_v the spacing is limited to 0.35 d_v, at most 300 mm, else
// aSMax stands. d_v as the wall's one-way shear takes it.
double GetMaxWallSpacingCSA(double aSMax, double aV_f, double d, double h, double aLambda, double aPhiC,
                            double aWurzelFc);

}  // namespace pzw
