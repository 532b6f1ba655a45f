// The decisions of the project page and its dialogs without their widgets: where a new
// position goes, the names the add and duplicate commands propose, the duplicate-name check and
// the picture of a design code's family. Plain code, tested without a display.
#pragma once

#include <cstddef>
#include <string>

#include "parameter/core/domain_enums.h"
#include "parameter/core/item_ids.h"

namespace pzw {

class TPZWPositions;

namespace projektpage {

// Item ids of the page's commands and of its dialogs.
inline constexpr int kProjektdaten = 29;
inline constexpr int kPositionNeu = 2118;
inline constexpr int kPositionDuplizieren = 2119;
inline constexpr int kPositionLoeschen = 2120;
inline constexpr int kPositionUmbenennen = 2122;
inline constexpr int kAnzahlAendern = 2123;
inline constexpr int kName = 2500;
inline constexpr int kEinfuegen = 2501;
inline constexpr int kBezugsposition = 2502;
inline constexpr int kBauvorhaben = 2102;
inline constexpr int kBauteil = 2103;
inline constexpr int kBearbeiter = 2104;

// The index a new position takes beside the reference position at aReference of aCount.
std::size_t InsertIndex(std::size_t aReference, TDirectionType aDirection, std::size_t aCount);

// aPrefix, a blank and the number of positions plus one (the add command's proposal).
std::string ProposedName(const std::string& aPrefix, std::size_t aCount);

// Whether a position of aPositions is named aName (exact, case-sensitive).
bool IsNameTaken(const TPZWPositions& aPositions, const std::string& aName);

// The picture of a design code's family in the position grid.
enum class TCodeIcon { None, ETA, ACI, CSA, SIA };
TCodeIcon IconOf(TBemessungsvorschriftPZW aBemessungsvorschrift);

}  // namespace projektpage
}  // namespace pzw
