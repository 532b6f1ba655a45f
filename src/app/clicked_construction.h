// What the user clicked in a drawing, as the pages get it: the construction's sort order and,
// for an opening or a rail string, which one of the current position's (Qt-free, no CAD object).
// The drawing makes it from the picked construction; a page finds the model object again through
// the position it shows.
#pragma once

namespace pzw {

class TAussparung;
class TPZWPosition;
class TSchienenstrang;

struct TClickedConstruction {
    // The sort order of the picked construction (parameter/core/item_ids.h, sortorder::...).
    int SortOrder = 0;
    // An opening (sortorder::kAussparung): its index in the slab's openings; a rail string
    // (sortorder::kSchienenstrang): its index among the current result's strings, the strings of
    // the shear zones after the others; -1 for any other construction or one not found.
    int Index = -1;

    bool operator==(const TClickedConstruction&) const = default;
};

// The value for a construction with that sort order whose data object is aData (an opening or a
// rail string of aPosition, or anything else).
TClickedConstruction ClickedConstruction(int aSortOrder, const void* aData, const TPZWPosition* aPosition);

// The opening or rail string of aPosition the value names; nullptr when it names none.
TAussparung* ClickedOpening(const TClickedConstruction& aClicked, const TPZWPosition* aPosition);
TSchienenstrang* ClickedRailString(const TClickedConstruction& aClicked, const TPZWPosition* aPosition);

}  // namespace pzw
