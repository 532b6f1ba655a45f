// The position's three control perimeters, built by the perimeter class of its design code.
#pragma once

namespace pzw {

class TPZWPosition;
struct TStahlpilzInfo;

// Rebuilds the column's section at 6d, design section and custom section for the position's
// code, each cut at the slab openings. The steel-head info is used as passed (the position
// empties it for the codes that know no steel head). A code without perimeters builds nothing.
void BuildPositionSchnitte(TPZWPosition& aPosition, const TStahlpilzInfo& aStahlPilzInfo);

}  // namespace pzw
