// The rules of the Eurocode 2 calculators that need no position: the size factor of the stud
// force, the coefficients C_Rk,c and C_Rd,c of the perimeters, the reduced load factor of the
// outer perimeter, the resistance without studs, the axis distance and largest spacing of the
// studs and the overhang of a footing. Lengths in mm, forces in kN, stresses in N/mm2.
#pragma once

#include "parameter/core/domain_enums.h"

namespace pzw {

class TEinstellung;

// Size factor eta of the stud force: 1 up to d = 200 mm, 1.6 from 800 mm, 0.8 + 0.001 d between.
double GetEtaEC2(double aNutzhoehe);

// C_Rk,c of the design perimeter of a column of type aTyp with perimeter u0 at depth d: 0.18,
// reduced to 0.18 (0.1 u0 / d + 0.6) but not below 0.15 for compact (rectangular, round, oval)
// columns with u0 / d < 4.
double GetCRkcEC2(TStuetzentyp aTyp, double u0, double d);

// The reduced load factor of the outer perimeter at lw beyond the studded zone's start:
// beta / (beta lw / (k d) + 1.2), at least 1.1; k = 15 at a corner, 20 at an edge, 40 inside.
double GetBetaRedEC2(double lw, double d, double beta, bool aEcke, bool aRand);

// C_Rd,c of the outer perimeter: 0.18 / 1.5 or 0.18 / 1.4 when the setting chooses one
// (aGewaehlt), else 0.15 / gamma_c.
double GetCRdcOutEC2(bool aGewaehlt, TRundschnittCrkcType aCRkc, double aGammaC);
// The same with the choice of the setting aEinstellung.
double GetCRdcOutEC2(const TEinstellung& aEinstellung, double aGammaC);

// The resistance without studs C_Rd,c kappa (100 rho fck)^(1/3) (N/mm2).
double ResistanceEC2(double aCRdc, double aKappa, double aRho, double aFck);

// Minimum axis distance (mm) of studs of diameter da (mm) for the grade fck (N/mm2).
double GetAqminEC2(double fck, double da);

// Whether a footing overhangs its column by more than 2 d.
bool IsFundamentueberstandGrossEC2(double aUeberstand, double aNutzhoehe);

// Largest stud spacing of the approval designs for the slab thickness h, the reinforcement
// ratios aRhoX, aRhoY and the grade fck, by the load v_Ed against v_Rd,max.
double CalcMaxAbstandEC2(double aVRdmax, double aVEd, double h, double aRhoX, double aRhoY, double fck);

}  // namespace pzw
