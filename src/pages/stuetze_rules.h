// The decisions of the column page without its widgets: the limits and highlighted
// constructions of its edits, which rows a support shows, and how a typed influence length is
// taken. Plain code, tested without a display.
#pragma once

#include "data/window_reaction.h"
#include "pages/number_format.h"
#include "parameter/core/domain_enums.h"
#include "parameter/core/item_ids.h"

namespace pzw {

class TPZWPosition;

namespace stuetzepage {

// Item ids of the column page.
using item::kAussparungenAlleLoeschen;
using item::kQuerkraftbereiche;
using item::kSpannweiteLinks;
using item::kSpannweiteOben;
using item::kSpannweiteRechts;
using item::kSpannweiteUnten;
using item::kStuetzeA;
using item::kStuetzeB;
using item::kStuetzeC;
using item::kStuetzeDurchmesser;
using item::kStuetzeRandA;
using item::kStuetzeRandB;

// The limits of an edit in the global length unit: one set for millimetres, one for any
// other unit (inches).
TNumberLimits Limits(int aItem, bool aMillimetres);
// The sort order of the construction an edit highlights; 0 for none.
int SortOrder(int aItem);

// The edit a clicked construction focuses.
enum class TEdit { None, Durchmesser, Wandbreite, A, B, C, RandA, RandB };
TEdit EditOfConstruction(int aSortOrder, TStuetzentyp aTyp);

// How a typed influence length is taken (aValue typed, aC stored, aComputed the value the
// column computes).
struct TEinflusslaengeStep {
    enum TKind {
        Nothing,  // the stored value was typed again
        Store,    // stored without a question
        Ask,      // stored when the question (TextId) is answered with OK
        Refuse,   // not stored, no question
    };
    TKind Kind = Nothing;
    int TextId = 0;
};
TEinflusslaengeStep EinflusslaengeStep(double aValue, double aC, double aComputed,
                                       TBemessungsvorschriftPZW aBemessungsvorschrift);

// The rows the page shows for a position.
struct TRows {
    bool Durchmesser = false;
    bool Wandbreite = false;
    bool A = false;
    bool B = false;
    bool C = false;
    bool RandA = false;
    bool RandB = false;
    bool Querkraftbereiche = false;
    bool QuerkraftbereicheEnabled = false;
    bool Spannweiten = false;
    bool SpannweiteLinks = false;
    bool SpannweiteRechts = false;
    bool SpannweiteOben = false;
    bool SpannweiteUnten = false;
};
// aMehrereBereiche: the influence area consists of more than one polygon.
TRows Rows(const TPZWPosition& aPosition, bool aMehrereBereiche);

// What the page's window tells its rules: whether it is being set up.
struct TPageState {
    bool SettingUp = false;
};

// What the page shows of an item, in this order: label B for the column type, the note that the
// influence length C was taken back, every editor bound anew, C marked where it differs from
// the computed value, and the drawing's update.
struct TShow {
    bool LabelB = false;
    bool InfluenceLengthNotice = false;
    bool InitEditoren = false;
    bool DeviationC = false;
    TGrafikUpdateAction Grafik = uaNone;
};
using TReaction = TPageReaction<TShow>;

// What an item makes of the position (the change handler writes it) and what the page shows: a
// new column type or situation and a changed span show the drawing unturned and rebind the page;
// a chosen member initialises the position anew; a side of an EC2 wall end has the influence
// length checked; the influence length to be reviewed (and a confirmed reinforcement at a wall
// end or corner) takes the computed influence length C back, unless the page is being set up;
// after any item an EC2 column designs its shear zones only while it has more than one and no
// steel shear head.
TReaction Reaction(int aItem, const TPZWPosition& aPosition, const TPageState& aPage);

// Whether the column's influence area consists of more than one polygon.
bool MehrereQuerkraftbereiche(const TPZWPosition& aPosition);
// Whether a steel shear head is switched on.
bool IsStahlpilzEin(const TPZWPosition& aPosition);

}  // namespace stuetzepage
}  // namespace pzw
