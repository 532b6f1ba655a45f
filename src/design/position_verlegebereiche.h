// The placing sectors of a position's current European result and the placing of a single rail
// string by the user: the position's layout steps that need the design layer's sector lists.
#pragma once

#include "geometry/point3d.h"

namespace pzw {

class TPZWPosition;
class TSchienenstrang;
class TCustomVerlegeabschnittList;

// Clears aList and fills it with the placing sectors of the current European result when aList
// is an angular list (else nothing happens). Only the European and Swiss codes fill it. With
// aManuelleVerlegung at an inner support the sectors come from the column's own perimeter,
// otherwise from a perimeter built at the result's outer-area reach. The position must hold a
// current European result.
void GetVerlegebereiche(const TPZWPosition& aPosition, bool aManuelleVerlegung,
                        TCustomVerlegeabschnittList* aList);

// Assigns every rail string of the current calculated European result to the first sector
// (sorted by start angle) with its centre whose range holds its angle; -1 when none does.
// Nothing happens without such a result, without strings or for another rail arrangement
// than the angular one.
void ReindexStraenge(TPZWPosition& aPosition, bool aManuelleVerlegung);

// Places aStrang at aAngle: in a sector (angular arrangement) or a strip (half-orthogonal
// arrangement), and lays its rails out from the support outline. The first form places about
// the string's own centre and may move it to the closest sector centre; the second insists on
// aMittelpunkt. False, with the string unchanged, when the placement is rejected or the
// arrangement is neither of the two. The position must hold a current European result with a
// standard string.
bool SetSchienenstrang(TPZWPosition& aPosition, TSchienenstrang& aStrang, double aAngle);
bool SetSchienenstrang(TPZWPosition& aPosition, TSchienenstrang& aStrang, double aAngle,
                       const TPoint3D& aMittelpunkt);

}  // namespace pzw
