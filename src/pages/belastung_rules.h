// The decisions of the loads page and of the punching-load dialog without their widgets: the
// limits of the edits, the entries of the mode lists, the rows and symbols a position shows,
// the shear resistance of a slab along a wall, and what a change in the dialog recomputes.
// Plain code, tested without a display.
#pragma once

#include <string>
#include <vector>

#include "data/window_reaction.h"
#include "pages/number_format.h"
#include "parameter/core/domain_enums.h"
#include "parameter/core/item_ids.h"

namespace pzw {

class TPZWPosition;

namespace belastungpage {

// Item ids of the loads page.
using item::kBeta;
using item::kBetaMode;
using item::kBewehrterBereich1;
using item::kBewehrterBereich2;
using item::kBodenpressung;
using item::kBodenpressung1;
using item::kBodenpressung2;
using item::kDurchstanzlast;
using item::kEinspannmomentMx;
using item::kEinspannmomentMy;
using item::kErdbeben;
using item::kKe;
using item::kKeMode;
using item::kLastschwingbreite;
using item::kLastschwingbreite1;
using item::kLastschwingbreite2;
using item::kMsdx;
using item::kMsdy;
using item::kPlattenrotation;
using item::kQuerkraft1;
using item::kQuerkraft2;
using item::kRsx;
using item::kRsy;
using item::kStreifenlast;
using item::kStreifenSchwingbreite;

// Item ids of the punching-load dialog besides 1105 (slab thickness) and 1201.
using item::kFlaechenlastQk1;
using item::kFlaechenlastQk2;
using item::kGammaQ1;
using item::kGammaQ2;
using item::kLasteinleitungsflaeche;
using item::kPlattendicke;
using item::kSpannweiteLinks;
using item::kSpannweiteOben;
using item::kSpannweiteRechts;
using item::kSpannweiteUnten;
// The dialog's recalculation when it is shown.
inline constexpr int kAnzeigen = 1;

// The unit of every soil pressure of a European load: the model keeps it as a number in kN/m²
// (the wall proof and the report read it so), whatever the global stress unit is. Its edits
// take the decimals of the stress unit and this suffix.
inline constexpr const char* kBodenpressungSuffix = "kN/m²";

// The limits of a number edit of the page; aPlattendicke (slab thickness in the display unit)
// sets the lower limit of the design moments.
TNumberLimits Limits(int aItem, double aPlattendicke);

// One entry of a list: its text id (0: aText) and the value it carries.
struct TListEntry {
    int TextId = 0;
    std::string Text;
    int Value = 0;
};

// The mode list of the load-increase factor. For SIA 262 codes the simplified entry is offered
// for SIA 262:2013 and, under SIA 262:2003, only for an inner column that is no wall end or
// corner; aInnenStuetze says that.
std::vector<TListEntry> BetaModes(TBemessungsvorschriftPZW aBemessungsvorschrift, bool aInnenStuetze);
// The k_e mode the SIA 262 mode list of the position shows: a simplified mode the list does not
// offer (SIA 262:2003 at a support that is no plain inner column) is input; any other stored
// mode as it is (European loads: their mode).
TBetaModeType ShownKeMode(const TPZWPosition& aPosition);

// The level list of SIA 262:2013 (its texts are those of the levels 1, 2 and 3).
std::vector<TListEntry> Plattenrotationen();

// The shear resistance of the slab next to a wall in kN/m: d the mean effective depth and t the
// embedding depth in mm, f_ck in N/mm2, gamma_c, rho_x in per cent.
double WandWiderstand(double d, double t, double fck, double aGammaC, double aRhoX);

// The rows the page shows.
struct TRows {
    bool Belastung = false;
    bool BelastungWand = false;
    bool BelastungStreifenfundament = false;
    bool BtnDurchstanzlast = false;
    bool Einspannmomente = false;
    bool Bodenpressung = false;
    bool BetaEnabled = false;
    bool Beta = false;
    bool Lastschwingbreite = false;
    bool Plattenrotation = false;
    bool Biegemomente = false;
    bool Erdbeben = false;
    bool Querkraft2 = false;
    bool Lastschwingbreite2 = false;
    bool Bodenpressung1 = false;
    bool Bodenpressung2 = false;
    bool BewehrterBereich1 = false;
    bool BewehrterBereich2 = false;
    bool Widerstand = false;
};
TRows Rows(const TPZWPosition& aPosition);

// The code-dependent caption and symbols.
struct TSymbols {
    int BetaModusText = 0;  // 0: unchanged (US codes)
    std::string Einspannmoment_Mx;
    std::string Einspannmoment_My;
    std::string Beta;
};
TSymbols Symbols(TBemessungsvorschriftPZW aBemessungsvorschrift);

// What the page's window tells its rules: whether its punching-load dialog is open.
struct TPageState {
    bool DurchstanzlastOffen = false;
};

// What the open punching-load dialog shows of an item: its editors bound anew (7); after one of
// its edits (IsDurchstanzlastEdit) A_ges where it was taken from the spans and V_Ed where it was
// recomputed (RecalcOf), then its groups, its sketch and the drawing rebuilt.
struct TDurchstanzlastShow {
    bool InitEditoren = false;
    bool Lasteinleitungsflaeche = false;
    bool Durchstanzlast = false;
    bool Edit = false;
};

// What the page shows of an item, in this order: every editor bound anew, the moment zero points
// of SIA 262:2013 bound anew (x, y), the note that one was taken anew from its span (at its edit),
// and the drawing's update.
struct TShow {
    bool InitEditoren = false;
    bool Rsx = false;
    bool Rsy = false;
    bool RsxNotice = false;
    bool RsyNotice = false;
    TGrafikUpdateAction Grafik = uaNone;
    // The punching-load dialog's part, while it is open.
    TDurchstanzlastShow Dialog;
};
using TReaction = TPageReaction<TShow>;

// What the loads page makes of an item in the model (European codes; nothing for US loads) and
// what it shows: the earthquake load dropped for a member that is no slab, the design moments
// cleared when the mode of the load-increase factor changes, the moment zero points of
// SIA 262:2013 taken anew from the spans when a span or the level changes (a span's said at
// level 3), and, with any item, a simplified k_e mode the mode list no longer offers made input
// (ShownKeMode), without an item of its own. While the punching-load dialog is open its reaction
// follows (DurchstanzlastReaction).
TReaction Reaction(int aItem, const TPZWPosition& aPosition, const TPageState& aPage);

// The items of the punching-load dialog's edits: the four spans, the two area loads and their
// factors, the slab thickness, A_ges and V_Ed. Told of one of them, the dialog shows what the
// loads page's reaction recomputed (DurchstanzlastReaction).
bool IsDurchstanzlastEdit(int aItem);

// What a notified item recomputes in the punching-load dialog: an edit of the dialog (as
// IsDurchstanzlastEdit), its showing (kAnzeigen) and the column's edge distances.
enum class TRecalc {
    None,            // a typed V_Ed stays
    Durchstanzlast,  // the typed area: V_Ed only
    Alles,           // A_ges from the spans, then V_Ed
};
TRecalc RecalcOf(int aItem);
// Writes what aRecalc recomputes into the position's European load: A_ges from the spans
// (Alles), then V_Ed from A_ges, the area loads and the slab thickness.
void Recalc(TRecalc aRecalc, TPZWPosition& aPosition);
// The self-weight of the slab over A_ges that the computed V_Ed holds (kN): the partial factor
// kGammaEigengewicht times 25 kN/m3 times h and A_ges; 0 without a European load.
inline constexpr double kGammaEigengewicht = 1.35;
inline constexpr double kWichteStahlbeton = 25;  // kN/m3
double EigengewichtDurchstanzlast(const TPZWPosition& aPosition);
// What the open punching-load dialog makes of an item in the model and what it shows: a change
// of one of its edits (IsDurchstanzlastEdit) recomputes as RecalcOf says (in a European load); a
// typed V_Ed and any other item nothing.
using TDurchstanzlastReaction = TPageReaction<TDurchstanzlastShow>;
TDurchstanzlastReaction DurchstanzlastReaction(int aItem, const TPZWPosition& aPosition);

// The span rows of the dialog (left, right, top, bottom) for a support; rows a rule does not
// name keep aCurrent.
struct TSpanRows {
    bool Links = true;
    bool Rechts = true;
    bool Oben = true;
    bool Unten = true;
};
TSpanRows DialogSpanRows(const TPZWPosition& aPosition, TSpanRows aCurrent);

// The span (0 left, 1 right, 2 top, 3 bottom) of a construction picked in the dialog's sketch:
// the span's dimension chain (514 ... 517) or the neighbouring support on that side
// (519 ... 522); -1 for any other construction.
int SketchSpan(int aSortOrder);
// The sort order the sketch highlights for span aSpan (0 ... 3), 0 for none (-1).
int SketchSpanSortOrder(int aSpan);

// The limits of a dialog edit and its decimals.
TNumberLimits DialogLimits(int aItem, int& aDecimals);

}  // namespace belastungpage
}  // namespace pzw
