/*
 * Reduces the rail strings of a design to one layout and turns that layout into a text id.
 * PlacedRailLayout translates each string's arrangement with LayoutOf and keeps the one Precedence
 * ranks highest; the two note functions take such a result. None means no note throughout and ends
 * as id 0.
 */
#include "reports/rail_layout_note.h"

#include <algorithm>

#include "parameter/model/schienenstrang.h"

namespace pzw {

namespace {

// The order in which a mixed layout is named: the higher one wins.
int Precedence(TRailLayout aLayout) {
    switch (aLayout) {
        case TRailLayout::AlongWall:
            return 4;
        case TRailLayout::HalfOrthogonal:
            return 3;
        case TRailLayout::Orthogonal:
            return 2;
        case TRailLayout::Radial:
            return 1;
        case TRailLayout::None:
            break;
    }
    // None ranks below every real layout, so the first real one found replaces it.
    return 0;
}

TRailLayout LayoutOf(TLeistenanordnung aArrangement) {
    switch (aArrangement) {
        case leaAngular:
            return TRailLayout::Radial;
        case leaHalfOrthogonal:
            return TRailLayout::HalfOrthogonal;
        case leaHalfOrthogonalWand:
            return TRailLayout::AlongWall;
        case leaOrthogonal:
            return TRailLayout::Orthogonal;
    }
    return TRailLayout::None;
}

}  // namespace

TRailLayout PlacedRailLayout(const TCustomSchienenstrangList* aStrings, bool aRailsDesigned,
                             bool aContinuousWall) {
    if (!aRailsDesigned || !aStrings) return TRailLayout::None;
    TRailLayout layout = TRailLayout::None;
    for (std::size_t i = 0; i < aStrings->Count(); ++i) {
        const TSchienenstrang* string = (*aStrings)[i];
        // A string without studs must not name the layout, however high its arrangement ranks.
        if (string->AnchorCount() == 0) continue;
        const TRailLayout own = LayoutOf(string->FLeistenanordnung);
        // The order of the strings does not matter: radial (1), along wall (4), orthogonal (2)
        // ends as along wall.
        if (Precedence(own) > Precedence(layout)) layout = own;
    }
    // Tested after the loop, so a continuous wall overrides a layout found but never creates one
    // where no string holds studs.
    if (layout != TRailLayout::None && aContinuousWall) return TRailLayout::AlongWall;
    return layout;
}

std::int32_t RailLayoutNoteEU(TRailLayout aLayout) {
    switch (aLayout) {
        case TRailLayout::Radial:
            return 20038400;
        case TRailLayout::HalfOrthogonal:
            return 20038401;
        case TRailLayout::Orthogonal:
            return 20038402;
        case TRailLayout::AlongWall:
            return 20038403;
        case TRailLayout::None:
            break;
    }
    return 0;
}

// The ids do not follow the enumerator order, so they cannot be computed from an offset.
std::int32_t RailLayoutNoteUS(TRailLayout aLayout) {
    switch (aLayout) {
        case TRailLayout::Radial:
            return 20000453;
        case TRailLayout::HalfOrthogonal:
            return 20038405;
        case TRailLayout::Orthogonal:
            return 20038404;
        case TRailLayout::AlongWall:
            return 20037701;
        case TRailLayout::None:
            break;
    }
    return 0;
}

}  // namespace pzw
