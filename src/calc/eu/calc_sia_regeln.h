// The rules of the Swiss calculators that need no position: size factor, stud spacing and
// admissible stud diameters by effective depth, placing types, the SIA 262:2003 resistance with
// its rotation term, stud counts per rail, and the searches on a fixed grid (load steps, stud
// diameters). Lengths in mm, forces in kN, stresses in N/mm2.
#pragma once

#include <functional>

#include "parameter/core/domain_enums.h"

namespace pzw {

// Smallest effective depth (mm) of a Swiss stud-rail design. Below it the Swiss layout rules give
// a stud spacing of 0, so no rail can be laid: the design is "not possible".
inline constexpr double kSiaMinNutzhoehe = 140.0;
// Furthest (mm) the outer perimeter and the stud rows are searched beyond their start. A design
// that needs more is not a stud-rail design: the result becomes rkPZWLeistenZuLang.
inline constexpr int kSiaMaxOuterSearch = 10000;
// Most passes of the SIA 262:2003 resistance iteration; the last averaged value stands when it
// is reached.
inline constexpr int kSiaMaxVrdPasses = 200;
// Most load steps (kN) of the utilisation search and most 0.1 mm steps of the diameter search.
inline constexpr int kSiaMaxLoadSteps = 1000000;
inline constexpr int kSiaMaxDiameterSteps = 10000;

// Size factor eta of the stud force (SIA 262:2003): 1 up to d = 200 mm, 1.6 from 800 mm,
// linear between.
double GetEtaSIA2003(double aNutzhoehe);

// Largest stud spacing (SIA 262:2013) by effective depth, rounded down to a multiple of 5 mm;
// 0 below 140 mm.
double GetSmaxSIA(double aNutzhoehe);

// Whether a stud of diameter da (mm) may be used at effective depth d (mm); a negative d admits
// nothing.
bool IsAnkerdurchmesserZulaessigSIA(double aNutzhoehe, double aAnkerdurchmesser);

// The placing type of the plain SIA calculators: on solid slabs and foundation plates the
// divided types become vaGeteiltOptimiert and the undivided ones vaUnGeteiltOptimiert; on every
// other member aTemplate (the answer of the calculation template) stands.
TVerlegeart SiaVerlegeart(TVerlegeart aVerlegeart, TBauteilposition aBauteilposition, TVerlegeart aTemplate);

// The rail-length check after the stud count: a last stud exactly at the longest rail
// (relative tolerance 1e-12) is too long only for the standard and the undivided placing, a
// stud beyond it always.
bool IsRailTooLongSIA(double aMaxStranglaenge, double aMaxAnkerabstand, TVerlegeart aVerlegeart);

// Required flexural reinforcement (mm2/m) for the moment m (Nmm/m) of a 1 m strip with
// effective depth d (mm) and fcd (N/mm2), fsd = 435 N/mm2.
double CalcAsErfSIA2003(double fcd, double d, double m);

// The inputs of the SIA 262:2003 resistance at a perimeter of length u: the reinforcement in x
// and y (mm2/m), the strip widths (mm), the aggregate factor kg, dv (mm), the factor k on the
// resistance, tau_cd (N/mm2) and ke.
struct TVrdSIA2003Input {
    double Asx = 0;
    double Asy = 0;
    double bx = 0;
    double by = 0;
    double kg = 0;
    double dv = 0;
    double k = 1;
    double taucd = 0;
    double u = 0;
    double ke = 1;
};

struct TVrdSIA2003 {
    double VRd = 0;  // kN, the averaged value of the last pass
    double kr = 0;
    double ry = 0;  // mm
    int Passes = 0;
    bool Converged = false;  // false: the pass limit ended the iteration
};

// The fixed point of the resistance and its rotation term: each pass takes the required
// reinforcement of the averaged load (aAsErf, mm2/m for a shear force in kN, halved), until the
// new value exceeds the averaged one by less than 10 kN, at most kSiaMaxVrdPasses passes.
TVrdSIA2003 CalcVrdSIA2003(const TVrdSIA2003Input& input, const std::function<double(double V)>& aAsErf);

// Studs per rail of the optimised placing: 2 up to L = start, then one per spacing s beyond it
// (base studs at least); s = 0 answers -1 (no stud row can be laid).
int OptimisedStudCount(double L, double start, double s, int base);

// A search on the grid x_0 = start, x_k = x_(k-1) + step (the values a walk adding the step
// gives, bit for bit) for the first k >= 1 at which reached(x_k) holds, at most maxSteps steps.
// With monotone (once reached, reached for every further step) it doubles and halves the step
// count and answers what the walk answers with a few evaluations; otherwise it walks.
struct TGridSearch {
    double Value = 0;  // x_k (x_maxSteps when the bound was reached)
    int Steps = 0;
    bool BoundReached = false;
    int Evaluations = 0;  // calls of reached
};
TGridSearch SearchGrid(double start, double step, int maxSteps, bool monotone,
                       const std::function<bool(double x)>& reached);

}  // namespace pzw
