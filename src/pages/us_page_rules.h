// The decisions of the four pages of the North American codes (ACI 318 and CSA A23.3, each in US
// customary and in SI units) without their widgets: the bar-size and strength lists, the limits
// of the edits in both unit systems, the effective-depth correction after a new bar size, the
// rows each page shows, and the result page's lists, verdict texts and utilisation display.
// Plain code, tested without a display.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/model_reaction.h"
#include "data/window_reaction.h"
#include "pages/number_format.h"
#include "parameter/core/domain_enums.h"
#include "parameter/core/item_ids.h"
#include "units/quantities.h"

namespace pzw {

class TPZWPosition;
class TResultUS;
class ICatalogueAccess;

// One entry of a fixed list: its text and the value (an ordinal) it carries.
struct TUSListEntry {
    std::string Text;
    int Value = 0;
};

// ---- reinforcement page ---------------------------------------------------------------------------

namespace bewehrungus {

// The ids of this window's editors and commands, from the one table of item ids.
using item::kPhiX;
using item::kPhiY;
using item::kStabbewehrung;
using item::kSX;
using item::kSY;

// The bar sizes of the code family, by size: the # series of ACI 318, the M series of CSA
// A23.3, each after the entry "-" (none); nothing for other codes. Values are the ordinals of
// TReinforcementBarSizeTypeUS or TReinforcementBarSizeTypeCA.
std::vector<TUSListEntry> BarSizeEntries(TBemessungsvorschriftPZW aCode);
// The size derived from the stored diameter of the direction (aX: x), as an ordinal of the
// code family's enumeration; 0 (none) for a position without US reinforcement.
int DerivedBarSize(const TPZWPosition& aPosition, bool aX);
// The nominal diameter of a size ordinal of the code family, in mm.
double NominalDiameterMm(TBemessungsvorschriftPZW aCode, int aSize);
// The spacing limits in the display unit (in or mm alike).
TNumberLimits SpacingLimits();

// The effective depth both directions take when one of them leaves too little room for the
// reinforcement: h minus the distance from the face to the bar centre; none when both fit.
// All values in one unit.
std::optional<double> AdjustedEffectiveDepth(double aPlattendicke, double aAbstandBewehrung, double aDx,
                                             double aDy);

}  // namespace bewehrungus

namespace bewehrungustext {
inline constexpr int kStabbewehrung = 20000375;
inline constexpr int kBewehrung = 20000374;
inline constexpr int kStabdurchmesser = 20000372;
inline constexpr int kStababstand = 20000373;
inline constexpr int kNutzhoeheAngepasst = 20000308;
inline constexpr int kTexts[] = {kStabbewehrung, kBewehrung, kStabdurchmesser, kStababstand,
                                 kNutzhoeheAngepasst};
}  // namespace bewehrungustext

// ---- concrete page --------------------------------------------------------------------------------

namespace betonus {

// The ids of this window's editors and commands, from the one table of item ids.
using item::kAllLightweightConcrete;
using item::kBetondeckungOben;
using item::kBetondeckungUnten;
using item::kBetonguete;
using item::kEinbindetiefe;
using item::kMemberPositionChosen;
using item::kNormalConcrete;
using item::kNutzhoehe;
using item::kNutzhoeheX;
using item::kNutzhoeheY;
using item::kPlattenbreite;
using item::kPlattendicke;
using item::kPrestress;
using item::kSandLightweightConcrete;

// The two member types the page offers (texts by id).
struct TSlabTypeEntry {
    int TextId = 0;
    TBauteilposition Value = btMassivDecke;
};
std::vector<TSlabTypeEntry> SlabTypeEntries();

// The strength list of the code's unit system and the concrete type, and its default.
std::vector<TUSListEntry> StrengthEntries(TBemessungsvorschriftPZW aCode, TConcreteType aConcreteType);
TBetonGuete DefaultStrength(TBemessungsvorschriftPZW aCode, TConcreteType aConcreteType);

// What the page's rules make of a code chosen on the start tab (its own item, 107 to 110), after
// which the page binds its editors anew: a stored strength the new code's list lacks becomes the
// list's default, as the user's choice of it stores it, and the strength's item (1114) is
// delivered next. Nothing for other items.
TModelReaction CodeChosenReaction(int aItem, const TPZWPosition& aPosition);

// The limits of a number edit in the display unit of the code's unit system.
TNumberLimits Limits(int aItem, TBemessungsvorschriftPZW aCode);
// The unit in which the page shows and reads the concrete's stresses (the prestress): MPa under
// CSA A23.3 in SI units, as that code writes them; none otherwise (the unit system's own).
std::optional<TStressUnit> StressUnit(TBemessungsvorschriftPZW aCode);
// The sort order an entered edit highlights (0: none), the edit a clicked construction focuses.
int SortOrder(int aItem);
int ItemOfConstruction(int aSortOrder);
// The concrete type of a radio button's item id.
TConcreteType ConcreteTypeOf(int aItem);

struct TRows {
    bool NutzhoeheXY = false;
    bool Plattenbreite = false;
    bool Einbindetiefe = false;
};
TRows Rows(TStuetzentyp aTyp, bool aShowNutzhoeheErweitert);

}  // namespace betonus

namespace betonustext {
inline constexpr int kMassivdecke = 400064;
inline constexpr int kFundamentplatte = 400066;
inline constexpr int kSlabType = 400091;
inline constexpr int kPlattendicke = 400093;
inline constexpr int kFundamentdicke = 400094;
inline constexpr int kNutzhoehe = 400095;
inline constexpr int kDeckungOben = 400097;
inline constexpr int kDeckungUnten = 400098;
inline constexpr int kEinbindetiefe = 400156;
inline constexpr int kConcreteStrength = 400099;
inline constexpr int kPlattenbreite = 20000241;
inline constexpr int kPrestress = 20000368;
inline constexpr int kNormalConcrete = 20000369;
inline constexpr int kSandLightweight = 20000370;
inline constexpr int kAllLightweight = 20000371;
inline constexpr int kTexts[] = {kMassivdecke,    kFundamentplatte,  kSlabType,      kPlattendicke,
                                 kFundamentdicke, kNutzhoehe,        kDeckungOben,   kDeckungUnten,
                                 kEinbindetiefe,  kConcreteStrength, kPlattenbreite, kPrestress,
                                 kNormalConcrete, kSandLightweight,  kAllLightweight};
}  // namespace betonustext

// ---- loads page -----------------------------------------------------------------------------------

namespace belastungus {

// The ids of this window's editors and commands, from the one table of item ids.
using item::kIsSeismic;
using item::kLSL;
using item::kLSR;
using item::kMux;
using item::kMuy;
using item::kSigmaU;
using item::kVu;
using item::kVuL;
using item::kVuR;

// The limits of a number edit in the display unit of the code's unit system (a page that shows
// the soil pressure in another unit, SoilPressureUnit, converts them).
TNumberLimits Limits(int aItem, TBemessungsvorschriftPZW aCode);
int SortOrder(int aItem);
int ItemOfConstruction(int aSortOrder);

// The unit in which the page shows and reads the soil pressure: kPa in SI units, as soil
// pressures are written; none in US customary units (the unit system's own).
std::optional<TStressUnit> SoilPressureUnit(TBemessungsvorschriftPZW aCode);

// The formula labels of the page in the code's notation: ACI 318 writes the factored actions with
// the index u and the slab's resistance as phi v_c, CSA A23.3 the factored actions with f and the
// factored resistance v_c, as the report of each code does.
struct TLoadSymbols {
    const char* Vu;
    const char* Mux;
    const char* Muy;
    const char* SigmaU;
    const char* vu;
    const char* vuR;
    const char* vuL;
    const char* Phivc;
};
TLoadSymbols Symbols(TBemessungsvorschriftPZW aCode);

struct TRows {
    bool VuMoments = false;
    bool SigmaU = false;
    bool WandEinseitig = false;
    bool WandZweiseitig = false;
    bool Phivc = false;
    bool ReinforcedZone = false;
};
TRows Rows(TStuetzentyp aTyp, TBauteilposition aBauteilposition);

}  // namespace belastungus

namespace belastungustext {
inline constexpr int kVu = 400105;
inline constexpr int kMoment = 400258;
inline constexpr int kSigmaU = 400148;
inline constexpr int kIsSeismic = 400149;
inline constexpr int kVuWand = 20000379;
inline constexpr int kLS = 20000376;
inline constexpr int kVuR = 20000380;
inline constexpr int kVuL = 20000381;
inline constexpr int kLSR = 20000377;
inline constexpr int kLSL = 20000378;
inline constexpr int kPhivc = 400175;
inline constexpr int kTexts[] = {kVu,  kMoment, kSigmaU, kIsSeismic, kVuWand, kLS,
                                 kVuR, kVuL,    kLSR,    kLSL,       kPhivc};
}  // namespace belastungustext

// ---- result page ----------------------------------------------------------------------------------

namespace ergebnisus {

// The ids of this window's editors and commands, from the one table of item ids.
using item::kAnchor;
using item::kAnchorCount;
using item::kErgebnisText;
using item::kGap;
using item::kPositionSchienen;
using item::kS;
using item::kS0;

// The stud-rail counts offered after the automatic entry (0): every count from the minimum to
// the maximum when the minimum is below the maximum, else none.
std::vector<int> StudrailCounts(int aMin, int aMax);
// The spacings offered after the automatic entry: the whole multiples of the raster from the
// first one not below the minimum up to the maximum; none when the minimum is not below the
// maximum or the raster is not positive. At most kMaxSpacingEntries entries.
inline constexpr int kMaxSpacingEntries = 1000;
std::vector<double> SpacingValues(double aMin, double aMax, double aRaster);
// The index in the whole list (0 = automatic with the value 0) of the first entry equal to
// aCurrent; the last entry when none is.
int SpacingSelection(const std::vector<double>& aValues, double aCurrent);

// The message of a result kind: its text id (0: none), whether it is red, whether the
// utilisation is shown. aWand: a continuous wall.
struct TKindText {
    int TextId = 0;
    bool Red = false;
    bool ShowUtilisation = false;
};
TKindText KindText(TResultKind aKind, bool aWand);
// The text of a failed result as the page shows it: the kind's text, for a wall without a rail
// arrangement the one naming its cause with the values it names.
std::string FailedKindLine(const TPZWPosition& aPosition, const TResultUS& aResult);
// The lines that trace a column's verdict: the stress of the inner critical section (with its
// upper limit where it exceeds it) and the moments about the section's centroid that the stress
// takes, in the code's notation (ACI 318 v_u and M_u, CSA A23.3 v_f and M_f). None for a wall,
// which is checked on line loads, and none for a result without a section or a verdict.
std::vector<std::string> SectionStressLines(const TPZWPosition& aPosition, const TResultUS& aResult);

// The utilisation as shown: rounded up to a tenth of a percent, red above 100.
struct TUtilisationDisplay {
    double Percent = 0;
    bool Red = false;
    std::string Text;
};
TUtilisationDisplay UtilisationDisplay(double aAuslastung);

// The result text's height in pixels at aPixelsPerInch for aItems lines.
int ResultTextHeight(int aPixelsPerInch, int aItems);

// The rows the page shows; none but the main group's absence without a current result.
struct TRows {
    bool Main = false;
    bool Anchor = false;
    bool AnchorCount = false;
    bool S0 = false;
    bool S = false;
    bool Gap = false;
    bool Utilisation = false;
};
TRows Rows(const TResultUS* aCurrent, TStuetzentyp aTyp);

// What the page shows of an item, in this order: every editor bound anew, the stud-rail count
// and the spacing lists bound anew, the result shown anew, and the drawing's update.
struct TShow {
    bool InitEditoren = false;
    bool RailLists = false;
    bool Result = false;
    TGrafikUpdateAction Grafik = uaNone;
    bool operator==(const TShow&) const = default;
};
using TReaction = TPageReaction<TShow>;

// What the page makes of a delivered item in the model, before the change handler rebuilds the
// derived state, and what it shows. The model (US codes only): a new anchor whose stud-rail
// counts do not hold the stored count takes the automatic count (0), and the calculation runs
// with it (follow-up: calculate). When the editors are bound anew (7), the same for the count,
// after a rail position the list lacks (it takes the bottom, follow-up 1610) and a current
// result whose anchor aCatalogue does not know (the automatic result becomes current, follow-up
// 1650). Shown: the editors bound anew (7), the drawing rebuilt after a new rail position, and
// after a new anchor its lists, the result and the drawing.
TReaction Reaction(int aItem, const TPZWPosition& aPosition, const ICatalogueAccess* aCatalogue = nullptr);
// The model's part of Reaction.
TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition,
                             const ICatalogueAccess* aCatalogue = nullptr);

}  // namespace ergebnisus

namespace ergebnisustext {
inline constexpr int kAutomatischAnker = 20000047;
inline constexpr int kAutomatisch = 400189;
inline constexpr int kOben = 400120;
inline constexpr int kUnten = 400121;
inline constexpr int kAnchor = 20000046;
inline constexpr int kNumberStudrails = 20000385;
inline constexpr int kS0 = 20000382;
inline constexpr int kS = 20000383;
inline constexpr int kGap = 20000384;
inline constexpr int kConcreteUtilisation = 20000315;
inline constexpr int kPositionSchienen = 400207;
inline constexpr int kStudRails = 20000433;
inline constexpr int kCaptions[] = {kAutomatischAnker, kAutomatisch, kOben, kUnten, kAnchor,
                                    kNumberStudrails,  kS0,          kS,    kGap,   kConcreteUtilisation,
                                    kPositionSchienen, kStudRails};
// Every text of a result kind.
inline constexpr int kKindTexts[] = {20000283, 20000293, 400266,   20000287, 20000428, 400417,
                                     400418,   400419,   400421,   400422,   20000015, 20000045,
                                     20000174, 20000248, 20000429, 20009101, 20009102};
}  // namespace ergebnisustext

}  // namespace pzw
