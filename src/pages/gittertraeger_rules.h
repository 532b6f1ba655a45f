// The decisions of the lattice girder editor without its widgets: the item ids, the limits of
// its edits, the diameter lists, copying a catalogue type into the girder and back, the toolbar
// commands on the catalogue list, the geometry that follows a typed value, and what it shows.
// Plain code, tested without a display.
#pragma once

#include <string>
#include <vector>

namespace pzw {

class TElementdecke;
class TGittertraeger;
class TGittertraegerDBItem;
class TGittertraegerDBList;

namespace gittertraegerpage {

inline constexpr int kSchubgittertraeger = 2002;
inline constexpr int kDurchmesserUntergurt = 2003;
inline constexpr int kDurchmesserObergurt = 2004;
inline constexpr int kDurchmesserDiagonalstab = 2005;
inline constexpr int kTraegerbreite = 2006;
inline constexpr int kTraegerhoehe = 2007;
inline constexpr int kAbstandDiagonalen = 2008;
inline constexpr int kAbstandGittertraeger = 2009;
inline constexpr int kDiagonalstabStreckgrenze = 2010;
inline constexpr int kDiagonalstabNeigung = 2011;
inline constexpr int kTraegertyp = 2012;
inline constexpr int kImportiert = 2013;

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

// Rename and delete are offered for a selected user type only.
bool CanRenameOrDelete(const TGittertraegerDBItem* aSelected);
// The shear girder editor shows its fields and toolbar only while the shear girder is enabled;
// the assembly girder's always; the check box only on the shear girder's editor.
bool ShowsMainLayout(const TGittertraeger& aGirder, const TElementdecke& aElementdecke);
bool ShowsCheckBox(const TGittertraeger& aGirder);

}  // namespace gittertraegerpage
}  // namespace pzw
