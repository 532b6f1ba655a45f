// The note of a report that tells the site how the rails are laid: it names the layout the design
// placed (radial, half-orthogonal, orthogonal, along a wall) and stands only where rails were
// placed at all. A position that needs no studs, or whose design failed, places none.
#pragma once

#include <cstdint>

namespace pzw {

class TCustomSchienenstrangList;

enum class TRailLayout { None, Radial, HalfOrthogonal, Orthogonal, AlongWall };

// The layout of the strings that hold at least one stud. aRailsDesigned: the result's verdict lays
// rails out (studs required, or constructive rails asked for); aContinuousWall: the rails stand
// across a continuous wall whatever the strings' own arrangement. Strings of several arrangements
// (the corner sectors of a wall end) name the one that governs the site's work: along a wall
// before half-orthogonal before orthogonal before radial.
TRailLayout PlacedRailLayout(const TCustomSchienenstrangList* aStrings, bool aRailsDesigned,
                             bool aContinuousWall);

// The text ids of the note, 0 for TRailLayout::None: the European and Swiss reports (placed as the
// arrangement scheme shows) and the North American ones (fixed to the top reinforcement).
std::int32_t RailLayoutNoteEU(TRailLayout aLayout);
std::int32_t RailLayoutNoteUS(TRailLayout aLayout);

}  // namespace pzw
