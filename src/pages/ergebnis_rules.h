// The decisions of the European result page, without Qt: the option lists and what a choice
// writes, which groups a result shows, the utilisation and V_Rd,max texts, the result text with
// its lines per result kind, and the rail type designations it stores in the report data of
// every position. The page and its binder only read the model, call these and set the widgets.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/anchor_catalogue.h"
#include "data/model_reaction.h"
#include "data/window_reaction.h"
#include "pages/number_format.h"
#include "parameter/core/domain_enums.h"
#include "parameter/core/item_ids.h"

namespace pzw {

class TPZWPosition;
class TProject;
class TCustomResultEU;
class TResultListEU;
class TAnkerschiene;
class TCustomSchienenstrangList;
class TErgebnisRTFItemList;
class ICatalogueAccess;

namespace ergebnispage {

// Item ids of the page and of its rail grid.
using item::kAbstandhalter;
using item::kAnchorLength;
using item::kAnkerverteilung;
using item::kAutoAnordnung;
using item::kDreiAnkerBereichC;
using item::kErgebnisText;
using item::kGewaehlteSchiene;
using item::kGleicheAnordnung;
using item::kGleicheAnordnungDone;
using item::kKonstruktiveLeisten;
using item::kLeistenHalborthogonal;
using item::kLeistenRadial;
using item::kManuellAnordnen;
using item::kPositionSchienen;
using item::kStrangEntfernt;
using item::kStrangHinzu;
using item::kZelleGeaendert;

// One entry of a fixed list: its text and the model value it stands for.
struct TListEntry {
    std::string Text;
    int Value = 0;
};

// ---- the chosen product (candidate list) ----
struct TProduktEntry {
    std::string Text;
    // Null for the automatic result.
    const catalogue::TAnchorEUDB* Anchor = nullptr;
};
// "automatic", then every catalogue anchor for which the list has a result, in catalogue order.
std::vector<TProduktEntry> ProduktEntries(const TResultListEU& aList, const TAnchorListEU& aAnchors,
                                          const ICatalogueAccess* aCatalogue);
// The entry to select: 0 when the current result is the list's last one, else the entry of the
// current result's product; -1 without a current result or when its product is not listed.
int ProduktSelection(const TResultListEU& aList, const std::vector<TProduktEntry>& aEntries);
// The result an entry stands for: the automatic result, or the result of the anchor's diameter.
TCustomResultEU* ResultOfEntry(const TResultListEU& aList, const TProduktEntry& aEntry,
                               const ICatalogueAccess* aCatalogue);

// ---- the other lists ----
// Top and bottom; the two element-slab sides for a slab element whose current result has
// studs below 20 mm and a standard or continuous placing.
std::vector<TListEntry> PositionSchienenEntries(const TPZWPosition& aPosition);
// The side selected when the stored one is not offered.
TPositionSchienenType PositionSchienenFallback(TBemessungsvorschriftPZW aCode);
// From the bottom cover and the insertion side.
std::vector<TListEntry> AbstandhalterEntries(const TPZWPosition& aPosition);
TAbstandhalterType AbstandhalterFallback(TBemessungsvorschriftPZW aCode);
std::vector<TListEntry> AnkerLaengeEntries();
std::vector<TListEntry> VerlegeartEntries();

// ---- what a choice writes ----
// The insertion side and, with it, the spacer (top: none; bottom: DS-KV under SIA 262:2013).
void SetPositionSchienen(TPZWPosition& aPosition, TPositionSchienenType aValue);
// Constructive rails; switching them off also ends the manual arrangement.
void SetKonstruktiveLeisten(TPZWPosition& aPosition, bool aValue);
// After a product change: the element-slab sides take no studs of 20 mm and more.
void KeepPositionSchienenForDiameter(TPZWPosition& aPosition);

// The value a list selects when it does not offer the stored aValue: the entry of aDefault where
// it is listed, else the first entry; none when aValue is listed or the list is empty.
std::optional<int> ListFallback(const std::vector<TListEntry>& aList, int aValue, int aDefault);

// ---- the rails of the current result changed by hand ----
// The current result after strings were added or removed by hand: an automatic result takes the
// product of the result with as many standard strings, zone C's stud area follows its anchors,
// the seismic ratio the new anchor count over aAnchorCount (the anchors of the result as the
// calculation left it; 0 keeps the ratio), the joint check of an element slab runs again, and a
// column result of the approval takes the values of the result it found.
void UpdateResultAfterRailChange(TPZWPosition& aPosition, const ICatalogueAccess* aCatalogue,
                                 double aAnchorCount);
// What the check of the rail strings found under the half-orthogonal arrangement.
struct TStringAreaCheck {
    // A string lies outside its permitted layout area.
    bool Outside = false;
    // Those strings were dropped from the current result.
    bool Dropped = false;
};
// The strings outside their layout area are dropped from the current result while the valid
// strings still reach the result's number of strings (and are fewer than all).
TStringAreaCheck DropStringsOutsideTheirArea(TPZWPosition& aPosition);

// What the repair after a new product or constructive rails found (the strings' area check), as
// the repair returns it: the page closes the progress display when a string lay outside its area.
using TStringAreaFound = std::function<void(const TStringAreaCheck& aFound)>;

// What the page's window tells its rules: the anchors of the current result as the calculation
// left it (UpdateResultAfterRailChange takes them as aAnchorCount).
struct TPageState {
    double AnchorCount = 0;
};

// What the rail grid shows of an item: its editors bound anew, the values of its rows refreshed
// (where there is a current result).
struct TGridShow {
    bool InitEditoren = false;
    bool RefreshValues = false;
    bool operator==(const TGridShow&) const = default;
};

// What the page shows of an item, in this order: every editor bound anew, the rail grid filled
// anew, the result text shown anew, the groups updated, the progress display closed when the
// item's repair found a string outside its area (what it found comes from the repair), the
// insertion side and the spacer lists and the manual-arrangement box bound anew, the
// visibilities updated, and the drawing's update; then the rail grid's part.
struct TShow {
    bool InitEditoren = false;
    bool FillRailGrid = false;
    bool ResultText = false;
    bool Groups = false;
    bool RepairNotice = false;
    bool InsertionSideList = false;
    bool SpacerList = false;
    bool ManualBox = false;
    bool Visibilities = false;
    TGrafikUpdateAction Grafik = uaNone;
    TGridShow Grid;
    bool operator==(const TShow&) const = default;
};
using TReaction = TPageReaction<TShow>;

// What the page makes of a delivered item, in the model before the change handler rebuilds the
// derived state, and what it shows. The model: zone C's anchors back to 2 for a slab element and
// for the SIA codes, the rail strings kept in order and the result marked as changed in its
// geometry after an edit in the grid or the drawing, the result brought in line with strings
// added or removed (with aPage's anchor count), the strings outside their area dropped after a
// new product or constructive rails (follow-up: the strings removed; what the check found goes
// to aFound, when given, each time the repair runs), the insertion side a new product no longer
// offers and the spacer a new side no longer offers repaired (follow-up: that list's item; both
// when the editors are bound anew), and the anchor length taken anew. Where the page shows the
// result text anew, the model part of that text is taken after those (TakeResultTextModel with
// aProject; none without a project).
//
// The page's own part holds for a position under a European code only (none without a
// position); the rail grid's part for every position: its editors with the page's, its values
// after a string was dragged, dropped or typed.
TReaction Reaction(int aItem, const TPZWPosition* aPosition, const TPageState& aPage,
                   const ICatalogueAccess* aCatalogue, TProject* aProject = nullptr,
                   TStringAreaFound aFound = {});
// The model's part of Reaction.
TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition, const ICatalogueAccess* aCatalogue,
                             double aAnchorCount, TProject* aProject = nullptr, TStringAreaFound aFound = {});

// What the result text takes into the model: the report data of every position of aProject
// with a current result built anew from its rails (when aPosition has a current result), and
// the manual arrangement of aPosition ended where EndsManualArrangement says.
void TakeResultTextModel(TProject& aProject, TPZWPosition& aPosition, const ICatalogueAccess* aCatalogue);
// A result that needs no reinforcement, beside a column and without constructive rails, has no
// rails to arrange by hand.
bool EndsManualArrangement(const TPZWPosition& aPosition);

// ---- visibilities ----
struct TErgebnisVisibility {
    bool Main = false;
    bool Arrangement = false;
    bool Product = false;
    bool AreaC = false;
    bool ConstructiveRails = false;
    bool Manual = false;
    bool RailGrid = false;
    bool Utilisation = false;
    bool Vrdmax = false;
    bool InsertionSide = false;
    bool Spacers = false;
    // False for the kinds whose groups stay as they were.
    bool Changes = true;
};
bool AreaCPossible(const TPZWPosition& aPosition);
TErgebnisVisibility ErgebnisVisibility(const TPZWPosition& aPosition);

// ---- the utilisation and V_Rd,max ----
struct TAuslastungDisplay {
    int Bar = 0;
    std::string Text;
    bool Red = false;
};
// The bar's value (rounded, halves to even) and the percentage raised to the next tenth, red
// above 100.
TAuslastungDisplay Auslastung(double aAuslastung);
// The maximum resistance as the page shows it: "%.2f N/mm2" (EC2), "%.2f kN" (SIA 262:2013, as the
// report prints it), empty for the other codes.
std::string VrdmaxText(TBemessungsvorschriftPZW aCode, double aVrdmax);
// The formula markup of the V_Rd,max label.
std::string VrdmaxFormula(TBemessungsvorschriftPZW aCode);
// The maximum resistance of aResult as the page shows it: a wall (a strip footing too) the limit
// V_Rd,max of the side that governs its verdict, in kN; every other position by its code.
std::string VrdmaxText(const TPZWPosition& aPosition, const TCustomResultEU& aResult);
std::string VrdmaxFormula(const TPZWPosition& aPosition);

// ---- rail type designations ----
struct TRailDesignation {
    std::string Kurz;
    std::string Voll;
};
// A rail of aStuds studs: "<prefix>-<n>/<da>/<stud height>-<length>" and the spacings, as
// " (70/150/150/70)" beside a column or "(70/2x150/70)" along a wall.
TRailDesignation RailDesignation(const std::string& aPrefix, const TAnkerschiene& aRail, double aDa,
                                 bool aWall);
// The designations of aList added to aPosition's current result's report data.
void CollectRailTypes(const TCustomSchienenstrangList& aList, TPZWPosition& aPosition,
                      const ICatalogueAccess* aCatalogue);
// The report data of every position with a current result built anew.
void CollectProjectRailTypes(TProject& aProject, const ICatalogueAccess* aCatalogue);

// ---- the result text ----
// What building the text asks of the page beyond its lines.
struct TResultTextEffects {
    // The rail grid is filled anew.
    bool FillRailGrid = false;
    // The utilisation display is updated.
    bool UpdateUtilisation = false;
    // The bond chart of the element slab is refreshed.
    bool RefreshBondChart = false;
};
// The lines of the current result of aPosition (one red line without a result). Clears the
// manual arrangement of a result that needs no reinforcement and has no constructive rails.
TResultTextEffects BuildResultLines(TPZWPosition& aPosition, const ICatalogueAccess* aCatalogue,
                                    TErgebnisRTFItemList& aItems);

// ---- the manual rail grid ----
// A typed angle (degrees) of a string in an arc section from aStart to aEnd, or in none
// (aInArc false: 0 to 360). An arc through 0 is unrolled (a value below its start is taken one
// turn further); short of a full circle the bounds keep 1 degree off the section's ends.
double ClampStringAngle(double aValue, bool aInArc, double aStart, double aEnd);

// The stud steel of one wall side after a string was added or removed by hand: the stud area
// per length As = n A / s_l (mm2/mm) of aRails strings of studs of area aApzw (mm2) at the stud
// spacing aSl (mm), and the resistances V_Rd,sy = f_yk As 0.001 cot(theta) z / gamma_s (kN/m)
// and its increase per 70 N/mm2, Delta V_Rd,sy = As 0.001 cot(theta) z 70 / gamma_s; theta in
// radians, z in mm, f_yk in N/mm2. A spacing of 0 gives no steel.
struct TWallSteel {
    double AsPZW = 0;
    double Vrdsy = 0;
    double DeltaVrdsy = 0;
};
TWallSteel WallSteel(int aRails, double aApzw, double aSl, double aFyk, double aTheta, double aZ,
                     double aGammaS);
// The angle a row shows: the string's angle brought into 0 to 360.
double RowAngle(double aAngle);
// The value of a cell left with aText: empty and "-" count as 0, a number below aMin (above
// aMax) becomes aMin (aMax) where those are set.
double ValidateCellText(const std::string& aText, bool aHasLimits, double aMin, double aMax);
// The same with what it made of the text: text that is no number (other than empty and "-")
// keeps aCurrent, the value the cell held.
TTypedValue ReadCellText(const std::string& aText, bool aHasLimits, double aMin, double aMax,
                         double aCurrent);

}  // namespace ergebnispage
}  // namespace pzw

namespace pzw::ergebnisdialog {

// ---- the no-solution question ----
struct TUmkonfektionierungTexts {
    int Caption = 0;
    // The minimum cross-section choice (0: hidden).
    int MinQuerschnitt = 0;
    // The note above the choices (0: empty).
    int Hinweis = 0;
};
// aReinforcement: the minimum cross-section is offered; aHead: the position has a steel head;
// aWebSpacing: a smaller web spacing of the steel head is offered. Without the minimum
// cross-section the title names the web spacing only when that is offered, else that no
// stud-rail solution is possible.
TUmkonfektionierungTexts UmkonfektionierungTexts(bool aReinforcement, bool aHead, bool aWebSpacing);
// "<area> mm²/m (<ratio> %)": the required area per metre d · ρ · 10 and the ratio in per cent.
std::string RequiredAreaText(double aNutzhoehe, double aRhoErforderlich);
// The OK button: "Reinforcement..." while the minimum cross-section is chosen and bars or a mesh
// are described (their dialog opens next), "Calculate" otherwise.
int OkCaption(bool aMinQuerschnittSelected, bool aBarsOrMesh);

}  // namespace pzw::ergebnisdialog
