// The decisions of the slab and concrete page without its widgets: the grade lists per project
// kind, the limits of its edits, the span rule, the corrections that follow a new column type or
// member position, the rows it shows and its span captions. Plain code, tested without a
// display.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/window_reaction.h"
#include "pages/number_format.h"
#include "parameter/core/domain_enums.h"
#include "parameter/core/item_ids.h"

namespace pzw {

class TPZWPosition;

namespace betonpage {

// Item ids of the slab page.
using item::kBetondeckungOben;
using item::kBetondeckungUnten;
using item::kBetonguete;
using item::kDruckstrebenwinkel;
using item::kEinbindetiefe;
using item::kEinwirkungsdauer;
using item::kFugenbreite;
using item::kFundamentueberstandX;
using item::kFundamentueberstandY;
using item::kGroesstkorn;
using item::kNutzhoehe;
using item::kNutzhoeheX;
using item::kNutzhoeheY;
using item::kPlattenbreite;
using item::kPlattendicke;
using item::kSpannweiteX;
using item::kSpannweiteY;

// One entry of a list: its text and the value it carries.
struct TListEntry {
    std::string Text;
    int Value = 0;
};

// The grade list of a project kind: the Swiss list (nine normal grades, for SIA 262:2013 codes
// the two QRB grades, nine lightweight grades), the European list (14 grades), none for the US.
std::vector<TListEntry> Betongueten(TProjektKennungType aProjektKennung, bool aSIA2013);
inline constexpr TBetonGuete kDefaultBetonguete = bgC25_30;
// Load duration (0.85 with two decimals, 1.0 and 1.2 with one, in the process's number format).
std::vector<TListEntry> Einwirkungsdauern();
// Strut angle: the automatic entry, "1,0" and "1,2".
std::vector<TListEntry> Druckstrebenwinkel(const std::string& aAutomatisch);

// The limits of a number edit by item; the covers depend on the member. aDecimals becomes the
// number of decimals where the page fixes them (covers of foundations: 0), else stays.
TNumberLimits Limits(int aItem, TBauteilposition aBauteilposition, int& aDecimals);
// The sort order of the construction an edit highlights; 0 for none.
int SortOrder(int aItem);
// The edit a clicked construction focuses (an item id; 0 for none).
int ItemOfConstruction(int aSortOrder);

// The span rule of the largest span in x (aX) or in y: the new spans of the two sides
// (left/right or top/bottom); none when nothing changes. aA and aRand are the column's
// dimension and edge distance of the direction, aAtFirst and aAtSecond its slab edges there.
struct TSpans {
    double First = 0;
    double Second = 0;
};
std::optional<TSpans> SpanRule(bool aX, double aValue, TStuetzentyp aTyp, TSpans aCurrent, double aA,
                               double aRand, bool aAtFirst, bool aAtSecond);

// The member a new column type leaves (none: unchanged) and whether the anchor count of zone C
// becomes 2.
struct TMemberCorrection {
    std::optional<TBauteilposition> Bauteilposition;
    bool AnkeranzahlC2 = false;
};
TMemberCorrection MemberCorrection(TStuetzentyp aTyp, TBauteilposition aBauteilposition);

// The rail position a new member takes; none: unchanged.
std::optional<TPositionSchienenType> RailPositionDefault(TBauteilposition aBauteilposition,
                                                         TVerlegeart aVerlegeart,
                                                         TBemessungsvorschriftPZW aBemessungsvorschrift);

// What the page's window tells its rules: whether it is the slab page of the North American
// codes.
struct TPageState {
    bool US = false;
};

// What the page shows of an item, in this order: the captions of a new member, every editor
// bound anew, the slab width bound anew and every caption set again (a new column type), the
// three effective depths bound anew, the US concrete type buttons bound anew, the grade list
// bound anew, the largest spans bound anew, and the drawing's update.
struct TShow {
    bool Captions = false;
    bool InitEditoren = false;
    bool Plattenbreite = false;
    bool Depths = false;
    bool ConcreteTypes = false;
    bool Betonguete = false;
    bool Spannweiten = false;
    TGrafikUpdateAction Grafik = uaNone;
};
using TReaction = TPageReaction<TShow>;

// What an item makes of the position (the change handler writes it) and what the page shows: a
// column type the member does not allow corrects the member (announced as chosen) and may set
// zone C's anchor count to 2; a chosen member initialises the position anew and takes its rails'
// default place; the inputs of the reinforcement's anchorage announce it as new; the depths
// work out the lever arm of an element slab again and have a wall end check its influence
// length; a North American code chosen keeps a strength its list offers
// (betonus::CodeChosenReaction).
TReaction Reaction(int aItem, const TPZWPosition& aPosition, const TPageState& aPage);

// The rows the page shows.
struct TRows {
    bool FundamentueberstandX = false;
    bool FundamentueberstandY = false;
    bool Fugenbreite = false;
    bool Einbindetiefe = false;
    bool NutzhoeheXY = false;
    bool Plattenbreite = false;
    bool Spannweiten = false;
    bool Einwirkungsdauer = false;
    bool Groesstkorn = false;
    bool Druckstrebenwinkel = false;
};
TRows Rows(const TPZWPosition& aPosition, bool aShowNutzhoeheErweitert);

// The captions of the span rows: text ids (0: empty label), the suffix of the x label and the
// formulas.
struct TSpanCaptions {
    int XText = 0;
    std::string XSuffix;
    std::string XFormel;
    int YText = 0;
    std::string YSuffix;
    std::string YFormel;
};
TSpanCaptions SpanCaptions(TStuetzentyp aTyp, TBauteilposition aBauteilposition);

}  // namespace betonpage
}  // namespace pzw
