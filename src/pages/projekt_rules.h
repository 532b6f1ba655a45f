// The decisions of the project page and its dialogs without their widgets: where a new
// position goes, the names the add and duplicate commands propose, the duplicate-name check and
// the picture of a design code's family. Plain code, tested without a display.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "parameter/core/domain_enums.h"
#include "parameter/core/item_ids.h"

namespace pzw {

class TPZWPositions;

namespace projektpage {

// Item ids of the page's commands and of its dialogs.
using item::kAnzahlAendern;
using item::kBauteil;
using item::kBauvorhaben;
using item::kBearbeiter;
using item::kBezugsposition;
using item::kEinfuegen;
using item::kName;
using item::kPositionAdded;
using item::kPositionDeleted;
using item::kPositionDuplicated;
using item::kPositionUmbenennen;
using item::kProjektdaten;

// The index a new position takes beside the reference position at aReference of aCount.
std::size_t InsertIndex(std::size_t aReference, TDirectionType aDirection, std::size_t aCount);

// aPrefix, a blank and the number of positions plus one (the add command's proposal).
std::string ProposedName(const std::string& aPrefix, std::size_t aCount);

// What the position picker's group row shows after its label "Construction project": the
// construction project the user typed, else the project number, else "-".
std::string PickerProjectName(const std::string& aBauvorhaben, const std::string& aProjektnummer);

// Whether a position of aPositions is named aName (exact, case-sensitive).
bool IsNameTaken(const TPZWPositions& aPositions, const std::string& aName);

// The question before positions are deleted, naming them: aOne (one "%s" for the quoted name)
// for a single position, aMany (one "%s" for the quoted names, separated by commas) for
// several; a position without a name is aUnnamed.
std::string DeleteQuestion(const std::string& aOne, const std::string& aMany, const std::string& aUnnamed,
                           const std::vector<std::string>& aNames);

// The picture of a design code's family in the position grid.
enum class TCodeIcon { None, ETA, ACI, CSA, SIA };
TCodeIcon IconOf(TBemessungsvorschriftPZW aBemessungsvorschrift);

}  // namespace projektpage
}  // namespace pzw
