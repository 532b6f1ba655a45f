// The decisions of the lattice girder editor without its widgets: the item ids, the limits of
// its edits, the diameter lists, copying a catalogue type into the girder and back, the toolbar
// commands on the catalogue list, the geometry that follows a typed value, and what it shows.
// Plain code, tested without a display.
#pragma once

#include <string>
#include <vector>

#include "data/model_reaction.h"
#include "data/window_reaction.h"
#include "parameter/core/item_ids.h"

namespace pzw {

class TPZWPosition;
class TElementdecke;
class TGittertraeger;
class TGittertraegerDBItem;
class TGittertraegerDBList;

namespace gittertraegerpage {

// The ids of this window's editors and commands, from the one table of item ids.
using item::kAbstandDiagonalen;
// ... and of the joint-shear dialog around them.
using item::kAbstandGittertraeger;
using item::kAbzugsfaehigeLast;
using item::kAbzugsfaehigeLastManuell;
using item::kBetonBeiwert_c;
using item::kBetonBeiwert_v;
using item::kBetonOberflaeche;
using item::kBetonReibbeiwert;
using item::kDiagonalstabNeigung;
using item::kDiagonalstabStreckgrenze;
using item::kDurchmesserDiagonalstab;
using item::kDurchmesserObergurt;
using item::kDurchmesserUntergurt;
using item::kECMode;
using item::kEditorTexteNeu;
using item::kImportiert;
using item::kInitEditoren;
using item::kMontageAktiv;
using item::kSchubgittertraeger;
using item::kTraegerbreite;
using item::kTraegerhoehe;
using item::kTraegertyp;

// The diameters (mm) of the three diameter lists.
const std::vector<int>& Durchmesser(int aId);
// The entry shown for a stored diameter: the one equal to it rounded to the nearest integer,
// else the first.
int DurchmesserIndex(int aId, double aDurchmesser);

struct TLimits {
    double Min = 0, Max = 0;
    int Decimals = 0;
};
// The limits of an edit; the shear girder's spacing is also limited to twice the slab thickness
// (mm) and 750 mm.
TLimits Limits(int aId, bool aIsSchubgittertraeger, double aPlattendicke);

// The girder takes the type's values and GUID; spacing, kind and enable flag stay.
void CopyTypeToGirder(const TGittertraegerDBItem& aType, TGittertraeger& aGirder);
// The selected type takes the shown name and the girder's values and GUID.
void WriteBack(const TGittertraeger& aGirder, const std::string& aName, TGittertraegerDBItem& aType);
// A new user type named aName from the girder's values, appended to the list; the girder takes
// its GUID. Nothing for an empty name (answers null).
TGittertraegerDBItem* AddType(TGittertraegerDBList& aList, const std::string& aName, TGittertraeger& aGirder);
// A non-empty name renames; false otherwise.
bool RenameType(TGittertraegerDBItem& aType, const std::string& aName);
// Removes and frees a user type; factory types stay (false).
bool DeleteType(TGittertraegerDBList& aList, TGittertraegerDBItem* aType);
// The entry the type list selects for a girder: the first type with its GUID, else none (-1),
// so that the list never names a type whose values the girder does not hold; aMatched tells
// whether the girder names a type.
int SelectedIndex(const TGittertraegerDBList& aList, const TGittertraeger& aGirder, bool& aMatched);

// After a typed value: the width, height or diagonal spacing recompute the inclination (answers
// kDiagonalstabNeigung, the id to rebind), the inclination recomputes the height (answers
// kTraegerhoehe); other ids change nothing (0). Id 1 is the editor's showing.
int GeometryStep(int aId, TGittertraeger& aGirder);

// What the joint-shear dialog and its girder editors make of an item in the model (the dialog
// tells both editors of every id): a changed girder value (2002 ... 2011) takes both girders of
// the position's element slab through the geometry step; another design method (1909) takes the
// lever arm z anew (TPZWPosition::UpdateHebelarmElementdeckeZ). Written by the change handler
// before it rebuilds the derived state; the editors then only show it and copy the girder into
// the selected catalogue type.
TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition);
// What the editors' type lists make of an item: the editors bound anew (7), their texts and
// editors anew (161) or a catalogue file imported (2013) fill each editor's type list, and a
// girder whose GUID names a type of its editor's list takes that type's values
// (CopyTypeToGirder), which answers kTraegertyp for each girder that took one (the assembly
// girder first). A null list: that editor does not exist.
TModelReaction TypeListReaction(int aItem, const TGittertraegerDBList* aMontageList,
                                const TGittertraegerDBList* aSchubList);

// The girder the dialog's sketch turns to.
enum class TSketchGirder { None, Montage, Schub };

// What each girder editor shows of an item, applied in this order.
struct TEditorShow {
    bool Texte = false;         // its texts anew
    bool InitEditoren = false;  // every control bound anew (the girder keeps its values)
    bool TypeList = false;      // the type list filled anew from the catalogue
    bool WriteBack = false;     // the selected type takes the girder's values
    bool Values = false;        // the values shown anew
    bool Visibilities = false;  // fields, toolbar and buttons shown as the girder allows
    bool operator==(const TEditorShow&) const = default;
};

// What the joint-shear dialog shows of an item, the part of its girder editors included.
struct TShow {
    bool InitEditoren = false;     // the dialog's own editors bound anew
    bool GroupVisibility = false;  // the rows that follow the surface and the deductible load
    TSketchGirder Sketch = TSketchGirder::None;
    bool HebelarmZ = false;  // the lever arm the design method gave
    TEditorShow Editor;      // both editors hear every id
    bool operator==(const TShow&) const = default;
};

using TReaction = TPageReaction<TShow>;

// What the rules need of the dialog: the type lists of the editors it has (null: no editor).
struct TDialogState {
    const TGittertraegerDBList* MontageList = nullptr;
    const TGittertraegerDBList* SchubList = nullptr;
};

// The one answer of the dialog and its editors to an item: the model part is ModelReaction and
// TypeListReaction (nothing without a position); the shown part: the dialog's editors bound
// anew (7); its rows (1902 ... 1907); the sketch turns to the assembly girder (2001) or the
// shear girder (2002); the lever arm (1909). Each editor: texts, controls and visibilities
// anew (161); controls anew (7); a girder value (2002 ... 2011) written back into the selected
// type, then values and visibilities anew; values and visibilities anew for another type
// (2012); the type list and values anew after an import (2013).
TReaction Reaction(int aItem, const TPZWPosition* aPosition, const TDialogState& aDialog);

// Rename and delete are offered for a selected user type only.
bool CanRenameOrDelete(const TGittertraegerDBItem* aSelected);
// The shear girder editor shows its fields and toolbar only while the shear girder is enabled;
// the assembly girder's always; the check box only on the shear girder's editor.
bool ShowsMainLayout(const TGittertraeger& aGirder, const TElementdecke& aElementdecke);
bool ShowsCheckBox(const TGittertraeger& aGirder);

}  // namespace gittertraegerpage
}  // namespace pzw
