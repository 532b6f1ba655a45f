// The decisions of the flexural reinforcement page of the European and Swiss codes and of its
// mesh and bar dialog without their widgets: item ids, the lists they offer, the steps that keep
// totals and ratios consistent, the integrity-reinforcement values, the snapshot the dialog
// restores on Cancel and which rows are shown. Plain code, tested without a display.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/window_reaction.h"
#include "parameter/core/domain_enums.h"
#include "parameter/core/item_ids.h"

namespace pzw {

class TBewehrungEU;
class TPZWPosition;

namespace bewehrungpage {

// ---- item ids ----
using item::kAsxges;
using item::kAsyges;
using item::kBetaTotaleinsturz;
using item::kBewehrungBestaetigt;
using item::kDintx;
using item::kDinty;
using item::kDurchstanzlastUebernommen;
using item::kGrundX;
using item::kGrundY;
using item::kMatteAsx;
using item::kMatteAsy;
using item::kMattenbewehrung;
using item::kMattensorte;
using item::kModus1;
using item::kRho;
using item::kRhoX;
using item::kRhoY;
using item::kSicherung;
using item::kSintx;
using item::kSinty;
using item::kStab1Asx;
using item::kStab1Asy;
using item::kStab1DX;
using item::kStab1DY;
using item::kStab2Asx;
using item::kStab2Asy;
using item::kStab2DX;
using item::kStab2DY;
using item::kStabbewehrung;
using item::kStahlsorte;
using item::kZulageX;
using item::kZulageY;
// The slab page's thickness, effective depth and depths in x and y; its spans.
using item::kNutzhoehe;
using item::kNutzhoeheX;
using item::kNutzhoeheY;
using item::kPlattendicke;
using item::kSpannweiteX;
using item::kSpannweiteY;
// BeginSetup's pass of UpdateBewehrungsgrad.
inline constexpr int kSetup = 1;

// One entry of a list: its text and the value it carries.
struct TEntry {
    std::string Text;
    int Value = 0;
};

// Steel grades in the page's order; the two QRB grades only for SIA 262:2013 codes.
std::vector<TEntry> Stahlsorten(bool aSIA2013);
// The three inclinations 0, 30 and 45 degrees, each with the degree sign.
std::vector<TEntry> Neigungen();
// Bar diameters in millimetres, "-" first (0): by code family and, for Eurocode 2, by whether
// the user interface speaks Austrian German.
std::vector<TEntry> Durchmesser(TBemessungsvorschriftPZW aCode, bool aAustrian);
// The input modes of layer 1 and layer 2: text id, text suffix and mode.
struct TModeEntry {
    int TextId = 0;
    std::string Suffix;
    TEingabeAbstandType Mode = eatAbstand;
};
std::vector<TModeEntry> Modi1(TBauteilposition aMember);
std::vector<TModeEntry> Modi2(TBauteilposition aMember, bool aSIA262);

// The spacing or count list of a layer: "-" and 50 ... 300 mm in steps of 25 for spacings
// (editable), "-" and 2 ... 20 for counts (fixed). A stored spacing without an entry gets one
// (aStoredText, its value the rounded millimetres): layer 1 sorts it in naturally, layer 2
// appends it.
struct TSpacingList {
    std::vector<TEntry> Entries;
    bool Editable = false;
    bool Added = false;
};
TSpacingList SpacingList(TEingabeAbstandType aMode, double aStored, const std::string& aStoredText,
                         bool aLayer1);
// Whether a list of aMode holds the stored value (rounded); a count list replaces a value it
// cannot show by the layer's default.
bool SpacingListHolds(TEingabeAbstandType aMode, double aStored);
// A stored spacing of layer 1 or 2 in x or y that the spacing list of its mode does not hold is
// replaced by the initial spacing of that layer and direction; true when it was.
bool RepairSpacing(TBewehrungEU& aBewehrung, bool aLayer1, bool aX);

// Rounding to the nearest integer, halves to the even neighbour.
long long RoundHalfEven(double aValue);
// Whether a typed total differs from the stored one taken to the nearest integer; whether a
// typed ratio differs from the stored one in hundredths.
bool TotalDiffers(double aTyped, double aStored);
bool RatioDiffers(double aTyped, double aStored);

// ---- the steps on the reinforcement ----
// Mesh and bar input back to the defaults; steel grade, mesh type and the integrity fields stay.
void ResetBewehrung(TBewehrungEU& aBewehrung);
// A mean ratio entered: reset, all three ratios that value, totals d rho 10.
void SetBewehrungsgradMittel(TBewehrungEU& aBewehrung, double aNutzhoehe);
// Ratios in x and y entered (page and dialog alike): reset, totals d rho 10, rho their mean.
void SetBewehrungsgradXY(TBewehrungEU& aBewehrung, double aNutzhoehe);
// Totals entered in the dialog: reset, totals kept, ratios from them.
void ApplyBiegebewehrung(TBewehrungEU& aBewehrung, double aNutzhoehe);
// The setup pass: a missing ratio is taken from the totals (with mesh or bars) or from the mean.
void UpdateOnSetup(TBewehrungEU& aBewehrung, double aNutzhoehe);
// A new effective depth on the slab page: the ratios are kept, totals follow; true when the
// mesh and bar input was dropped (the user is told).
bool UpdateOnNeueNutzhoehe(TBewehrungEU& aBewehrung, double aNutzhoehe);
// Bar areas of layers given by counts recomputed, then totals and ratios.
void CalcStabbewehrungAnzahl(TPZWPosition& aPosition);
// The integrity values from depths, bottom cover and column when protection is switched on.
void SetSicherungsWerte(TPZWPosition& aPosition);

// What the mesh and bar dialog shows of an item (the page tells it of every item, open or not),
// in this order: every editor bound anew, the lists of the base reinforcement and of the extra
// reinforcement bound anew, the number edits bound anew, the ratio labels set again, and the
// drawing's update.
struct TMattenStabShow {
    bool InitEditoren = false;
    bool Grundbewehrung = false;
    bool Zulagebewehrung = false;
    bool NumberEdits = false;
    bool RatioLabels = false;
    TGrafikUpdateAction Grafik = uaNone;
};
using TMattenStabReaction = TPageReaction<TMattenStabShow>;

// What the page's window tells its rules: the project kind of its data module (the mesh list).
struct TPageState {
    TProjektKennungType ProjektKennung = pktEU;
};

// What the page shows of an item, in this order: the note that a new depth dropped the mesh and
// bar input (DropsMattenStabEingabe before the item's writes), every editor bound anew, the
// protection box bound anew, the integrity values bound anew, and the drawing's update; then
// what its mesh and bar dialog shows.
struct TShow {
    bool NutzhoeheNotice = false;
    bool InitEditoren = false;
    bool Sicherung = false;
    bool SicherungsWerte = false;
    TGrafikUpdateAction Grafik = uaNone;
    TMattenStabShow MattenStab;
};
using TReaction = TPageReaction<TShow>;

// What the page makes of an item in the model (European and Swiss reinforcement) and what it
// shows: integrity protection switched off for a foundation plate or single footing (item 11);
// a new effective depth keeps the ratios and the totals follow (UpdateOnNeueNutzhoehe); a span,
// the punching load taken over from its dialog or a new reinforcement recompute the bar areas of
// layers given by counts; typed ratios in x and y or a mean ratio set the totals; protection
// switched on takes the integrity values. The reaction of the page's mesh and bar dialog follows
// (MattenStabReaction, with the page's project kind).
TReaction Reaction(int aItem, const TPZWPosition& aPosition, const TPageState& aPage);
// What the page itself makes of an item, without its dialog's reaction (TShow::MattenStab empty).
TReaction PageReaction(int aItem, const TPZWPosition& aPosition);
// Whether that depth step drops the mesh and bar input of aPosition (the user is told).
bool DropsMattenStabEingabe(const TPZWPosition& aPosition);
// What the page's mesh and bar dialog makes of an item in the model and what it shows: the
// spacing mode of layer 1 sets both spacings (0 for spacings, 2 for counts); typed totals give
// the ratios (ApplyBiegebewehrung), typed ratios the totals (SetBewehrungsgradXY); a new
// reinforcement and the mesh and bar inputs (1301 ... 1309 but the mesh areas, 1312 ... 1319)
// take the depths and the ratios from the reinforcement entered, with the project kind aKind; a
// new spacing mode of layer 1 and a new reinforcement first repair the spacings of layer 1 and
// layer 2 that their lists do not hold (RepairSpacing), as the dialog's lists show them; the
// items that bind the dialog anew (7, the totals and the ratios) repair all four after their
// write, and a replaced spacing takes the ratios from the reinforcement entered (no item of its
// own). The page's rules answer for it (after their own).
TMattenStabReaction MattenStabReaction(int aItem, const TPZWPosition& aPosition, TProjektKennungType aKind);

// ---- the snapshot of the dialog ----
struct TTempParameter {
    bool Mattenbewehrung = false;
    bool Stabbewehrung = false;
    TMattensorteType Mattensorte = mstNone;
    double MatteAsx = 0, MatteAsy = 0;
    double Stab1Asx = 0, Stab1Asy = 0, Stab2Asx = 0, Stab2Asy = 0;
    double Stab1dx = 0, Stab1dy = 0, Stab2dx = 0, Stab2dy = 0;
    double Stab1ax = 0, Stab1ay = 0, Stab2ax = 0, Stab2ay = 0;
    TEingabeAbstandType Modus1 = eatAbstand;
    TEingabeAbstandType Modus2 = eatAnzahl;
    double Asxges = 0, Asyges = 0;
    double RhoX = 0, RhoY = 0, Rho = 0;
    double Nutzhoehe_dx = 0, Nutzhoehe_dy = 0;
};
TTempParameter TakeSnapshot(const TPZWPosition& aPosition);
void RestoreSnapshot(TPZWPosition& aPosition, const TTempParameter& aSnapshot);
// Whether an effective depth differs from the snapshot (the OK message).
bool NutzhoeheChanged(const TPZWPosition& aPosition, const TTempParameter& aSnapshot);

// ---- the effective depths the reinforcement gives ----
// The depths after the reinforcement, the slab thickness or a cover changed: both directions
// become the thickness aH less aAbstand (the cover and half of the bars of both directions,
// TPZWPosition::CalcNutzhoeheFromReinforcement, the distance to the middle of the two layers).
// A difference between x and y typed before belonged to the bars of that time, not to the new
// ones; the distance counts both layers, so the bars give one depth for both directions (and the
// mean ratio sqrt(rho_x rho_y) taken with one depth is never above the one of a split of the same
// mean). An entered split stays until the bars, the thickness or a cover change.
struct TDepths {
    double X = 0;
    double Y = 0;
};
TDepths DepthsFromReinforcement(double aH, double aAbstand);
// The depths the mesh and bar dialog shows beside its ratios: the slab's d_x and d_y as they
// stand (the dialog writes them live, so they are what OK keeps and what the ratios were taken
// with), in the global length unit.
TDepths ShownDepths(const TPZWPosition& aPosition);
// The same on the position's slab, in the global length unit; true when a depth changed.
bool ApplyDepthsFromReinforcement(TPZWPosition& aPosition, TProjektKennungType aKind);

// ---- rows shown ----
bool ShowSicherung(TBemessungsvorschriftPZW aCode, TBauteilposition aMember, TStuetzentyp aColumn);
bool ShowIntegritaet(TBemessungsvorschriftPZW aCode, bool aSicherung);
bool ShowVerlegebreite(TStuetzentyp aColumn);

}  // namespace bewehrungpage

namespace bewehrungtext {
inline constexpr int kRho = 400114;
inline constexpr int kStahlsorte = 400112;
inline constexpr int kSicherung = 20000060;
inline constexpr int kDint = 20000061;
inline constexpr int kSint = 20000062;
inline constexpr int kBeta = 20000063;
inline constexpr int kBewehrungsgrad = 20000010;
inline constexpr int kNeueNutzhoehe = 400357;
// dialog
inline constexpr int kCaption = 400109;
inline constexpr int kMatte = 400106;
inline constexpr int kStaebe = 400107;
inline constexpr int kLage1 = 400259;
inline constexpr int kLage2 = 400260;
inline constexpr int kXRichtung = 400115;
inline constexpr int kYRichtung = 400116;
inline constexpr int kDurchmesser = 400071;
inline constexpr int kBiegebewehrung = 400108;
inline constexpr int kVerlegebreite = 400400;
inline constexpr int kErforderlich = 20000178;
inline constexpr int kMaximal = 20000841;
inline constexpr int kAbstand = 400110;
inline constexpr int kAnzahl = 400111;
inline constexpr int kNutzhoeheNeu = 20000308;
inline constexpr int kNutzhoehe = 400095;
inline constexpr int kTexts[] = {kRho,         kStahlsorte,     kSicherung,     kDint,         kSint,
                                 kBeta,        kBewehrungsgrad, kNeueNutzhoehe, kCaption,      kMatte,
                                 kStaebe,      kLage1,          kLage2,         kXRichtung,    kYRichtung,
                                 kDurchmesser, kBiegebewehrung, kVerlegebreite, kErforderlich, kMaximal,
                                 kAbstand,     kAnzahl,         kNutzhoeheNeu,  kNutzhoehe};
}  // namespace bewehrungtext

}  // namespace pzw
