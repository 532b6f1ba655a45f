// The decisions of the openings page without its widgets: item ids, where a new opening goes,
// how an edited grid cell rebuilds its opening, the cell limits and which rows are shown.
// Plain code, tested without a display.
#pragma once

#include <vector>

#include "data/model_reaction.h"
#include "parameter/core/domain_enums.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/aussparung.h"

namespace pzw {

class TAussparung;
class TAussparungList;
class TPZWPosition;

namespace aussparungpage {

// The ids of this window's editors and commands, from the one table of item ids.
using item::kAussparungenAlleLoeschen;
using item::kAussparungGeaendert;
using item::kAussparungGeloescht;
using item::kAussparungHinzugefuegt;
using item::kAussparungKreisNeu;
using item::kAussparungLoeschen;
using item::kAussparungManuell;
using item::kAussparungRechteckNeu;
using item::kDeltaUa;
using item::kDeltaUKrit;
using item::kNutzhoeheX;
using item::kNutzhoeheY;
using item::kQuerkraftbereiche;

inline constexpr int kMaxAussparungen = TAussparungList::kMaxCount;
// Whether another opening may be added to aList (the add commands are off at the most).
inline bool CanAddAussparung(const TAussparungList& aList) {
    return aList.Count() < kMaxAussparungen;
}
// The largest width and height of an opening the grid takes, in mm.
inline constexpr double kMaxSizeMm = 10000;

// The grid's number columns.
enum class TColumn { X, Y, Width, Height };

// Adds a rectangle (atRect) or a circle (atCircle) below a column of dimension aB in y, in the
// global length unit; null when the list is full.
TAussparung* AddAussparung(TAussparungList& aList, TAussparungsTyp aTyp, double aB);
// Rebuilds aOpening after a new cell value in aColumn.
void EditAussparung(TAussparung& aOpening, TColumn aColumn, double aValue);
// Deletes the openings at the given rows (any order); true when one was deleted.
bool DeleteAussparungen(TAussparungList& aList, std::vector<int> aRows);

// The manual adjustment row and, with it switched on, the two reductions.
bool ShowManuell(TBemessungsvorschriftPZW aCode);
bool ShowDeltaU(TBemessungsvorschriftPZW aCode, bool aManuell);

// What the openings page makes of an item in the model: "delete all" asked from elsewhere (the
// column page's shear-zone box) removes every opening of the slab, then has the drawing rebuilt
// and the deletion announced.
TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition);

}  // namespace aussparungpage

namespace aussparungtext {
inline constexpr int kNr = 400134;
inline constexpr int kPosition = 400122;
inline constexpr int kBreite = 400131;
inline constexpr int kHoehe = 400132;
inline constexpr int kAddRectangle = 400125;
inline constexpr int kAddCircle = 400124;
inline constexpr int kDelete = 400126;
inline constexpr int kDeleteAll = 20000778;
inline constexpr int kManuell = 400127;
inline constexpr int kSummeWinkel = 400130;
inline constexpr int kDeltaU = 400133;
// The add commands' tip at the most openings ("%s": the number).
inline constexpr int kAddLimit = 20037762;
inline constexpr int kTexts[] = {kNr,     kPosition,  kBreite,  kHoehe,       kAddRectangle, kAddCircle,
                                 kDelete, kDeleteAll, kManuell, kSummeWinkel, kDeltaU,       kAddLimit};
}  // namespace aussparungtext

}  // namespace pzw
