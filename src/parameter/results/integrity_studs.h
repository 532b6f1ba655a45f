// Swiss slabs without protection against progressive collapse: where the punching check needs no
// studs, the code still asks for stud rails (or the integrity reinforcement). The result page, the
// message list and the reports give this one verdict.
#pragma once

namespace pzw {

class TPZWPosition;

// Whether the position's current result needs no punching studs while stud rails are still
// required for integrity: an SIA 262:2013 code, a solid or element slab, the protection against
// progressive collapse not provided, and either no constructive rails or constructive rails whose
// shear resistance stays below the studs' share V_Rd,Anker.
bool IntegrityStudsMissing(const TPZWPosition& aPosition);

// The text ids of that verdict and of its remedy (tick the protection or place constructive
// rails).
inline constexpr int kIntegrityStudsRequiredText = 20000314;
inline constexpr int kIntegrityStudsRemedyText = 20039101;

}  // namespace pzw
