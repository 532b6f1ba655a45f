/*
 * Supplies the entries, limits, units, visible rows and reactions of the reinforcement, concrete,
 * loads and result pages under the ACI and CSA codes, one namespace per page. Most functions are
 * plain lookups by design code, column type or item id. The others repair the model: when a stored
 * choice is missing from the list the page now offers, they replace it and return the ids of the
 * items affected, or an empty list if nothing changed. On the result page the repairs depend on
 * each other, because the list of stud counts comes from the current result, which the anchor
 * repair may exchange.
 */
#include "pages/us_page_rules.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "pages/beton_rules.h"
#include "pages/text_format.h"
#include "parameter/core/item_ids.h"
#include "parameter/core/types_to_str.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/position.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_texts.h"
#include "parameter/results/result_us.h"
#include "parameter/seams/catalogue_access.h"
#include "persist/persist_exceptions.h"
#include "persist/persist_types.h"
#include "platform/language_texts.h"

namespace pzw {

namespace {

// Relative slack of the spacing raster: a value that is a whole multiple up to rounding counts
// as one.
constexpr double kRasterSlack = 1e-9;

// Only the one- and two-sided walls count here. Wall ends and wall corners are treated like
// columns by the rows built on this test.
bool IsWand(TStuetzentyp aTyp) {
    return aTyp == stWandEinseitig || aTyp == stWandZweiseitig;
}

bool IsACI(TBemessungsvorschriftPZW aCode) {
    return aCode == bvACI318_11_US || aCode == bvACI318_11_SI;
}

bool IsCSA(TBemessungsvorschriftPZW aCode) {
    return aCode == bvCSAA23_3_04_US || aCode == bvCSAA23_3_04_SI;
}

}  // namespace

// ---- reinforcement page ---------------------------------------------------------------------------

namespace bewehrungus {

// The entry value is the number of an enumerator, and which enumeration it belongs to depends on
// the code. The same number may be a different bar under ACI and CSA, so it must be read back with
// the code it was listed for. Any other code yields an empty list.
std::vector<TUSListEntry> BarSizeEntries(TBemessungsvorschriftPZW aCode) {
    std::vector<TUSListEntry> entries;
    if (IsACI(aCode)) {
        for (TReinforcementBarSizeTypeUS size : {rbstNone, rbst2, rbst3, rbst4, rbst5, rbst6, rbst7, rbst8,
                                                 rbst9, rbst10, rbst11, rbst14, rbst18})
            entries.push_back({TToStr::ReinforcementBarSizeUS(size), static_cast<int>(size)});
    } else if (IsCSA(aCode)) {
        for (TReinforcementBarSizeTypeCA size :
             {rbCANone, rbCA10M, rbCA15M, rbCA20M, rbCA25M, rbCA30M, rbCA35M, rbCA45M, rbCA55M})
            entries.push_back({TToStr::ReinforcementBarSizeCA(size), static_cast<int>(size)});
    }
    return entries;
}

// Returns the enumerator as a number in the numbering of BarSizeEntries for the position's own
// code. Reinforcement that is not of the US class, or none at all, gives 0.
int DerivedBarSize(const TPZWPosition& aPosition, bool aX) {
    const auto* bewehrung = dynamic_cast<const TBewehrungUS*>(aPosition.FBewehrung.get());
    if (!bewehrung) return 0;
    if (IsCSA(aPosition.Bemessungsvorschrift()))
        return static_cast<int>(aX ? bewehrung->Phi_x_CA() : bewehrung->Phi_y_CA());
    return static_cast<int>(aX ? bewehrung->Phi_x() : bewehrung->Phi_y());
}

// The cast chooses the overload and with it the bar table, so aSize must come from the list of the
// same code. Every code other than CSA is read as a US size.
double NominalDiameterMm(TBemessungsvorschriftPZW aCode, int aSize) {
    if (IsCSA(aCode))
        return TBewehrungUS::GetPhiValue(static_cast<TReinforcementBarSizeTypeCA>(aSize), lu_mm);
    return TBewehrungUS::GetPhiValue(static_cast<TReinforcementBarSizeTypeUS>(aSize), lu_mm);
}

TNumberLimits SpacingLimits() {
    return {0, 100, true, true};
}

// Returns one depth meant for both directions as soon as either exceeds the limit. With a slab of
// 200 and a distance of 30 the limit is 170: depths of 175 and 160 give 170, while 165 and 170
// give no value, because reaching the limit is allowed. All arguments must be in the same unit.
std::optional<double> AdjustedEffectiveDepth(double aPlattendicke, double aAbstandBewehrung, double aDx,
                                             double aDy) {
    const double limit = aPlattendicke - aAbstandBewehrung;
    if (aDx > limit || aDy > limit) return limit;
    return std::nullopt;
}

}  // namespace bewehrungus

// ---- concrete page --------------------------------------------------------------------------------

namespace betonus {

std::vector<TSlabTypeEntry> SlabTypeEntries() {
    return {{betonustext::kMassivdecke, btMassivDecke}, {betonustext::kFundamentplatte, btFundamentPlatte}};
}

std::vector<TUSListEntry> StrengthEntries(TBemessungsvorschriftPZW aCode, TConcreteType aConcreteType) {
    // Each lightweight grade is listed with the text of its normal-weight twin.
    std::vector<std::pair<TBetonGuete, TBetonGuete>> grades;
    // Sand-lightweight and all-lightweight concrete share one set of grades; whatever is not
    // normal takes it.
    const bool light = aConcreteType != ctNormal;
    if (IsUSCustomaryCode(aCode)) {
        // Relies on the enumerators: the psi grades must be consecutive, and the lightweight block
        // must follow the same steps. The third normal grade, bgPsi2500 + 2, maps to bgLPsi2500 +
        // 2. A grade inserted in one block only would shift every later pair.
        for (int g = bgPsi2500; g <= bgPsi8500; ++g)
            grades.emplace_back(static_cast<TBetonGuete>(light ? g - bgPsi2500 + bgLPsi2500 : g),
                                static_cast<TBetonGuete>(g));
    } else {
        // This array and the next are paired by index, so both need the same length and order. A
        // new grade goes into both at the same place.
        const TBetonGuete normal[] = {bg15Mpa, bg20Mpa, bg25Mpa, bg28Mpa, bg30Mpa, bg32Mpa,
                                      bg35Mpa, bg40Mpa, bg50Mpa, bg60Mpa, bg70Mpa};
        const TBetonGuete lightweight[] = {bgL15Mpa, bgL20Mpa, bgL25MPa, bgL28MPa, bgL30MPa, bgL32MPa,
                                           bgL35MPa, bgL40MPa, bgL50MPa, bgL60MPa, bgL70MPa};
        for (std::size_t i = 0; i < std::size(normal); ++i)
            grades.emplace_back(light ? lightweight[i] : normal[i], normal[i]);
    }
    std::vector<TUSListEntry> entries;
    for (const auto& [grade, twin] : grades)
        entries.push_back({TToStr::ConcreteStrength(twin), static_cast<int>(grade)});
    return entries;
}

// Each default is itself an entry of StrengthEntries for the same code and concrete type.
// CodeChosenReaction depends on this: after its repair the stored grade is found in the list.
TBetonGuete DefaultStrength(TBemessungsvorschriftPZW aCode, TConcreteType aConcreteType) {
    const bool light = aConcreteType != ctNormal;
    if (IsUSCustomaryCode(aCode)) return light ? bgLPsi2500 : bgPsi2500;
    return light ? bgL30MPa : bg30Mpa;
}

TModelReaction CodeChosenReaction(int aItem, const TPZWPosition& aPosition) {
    TModelReaction r;
    // The range test takes the ids of the code items as one consecutive block from ACI US to CSA
    // SI. A code item numbered outside it would get no repair.
    if (aItem < item::kCodeACI318USChosen || aItem > item::kCodeCSAA233SIChosen) return r;
    if (!dynamic_cast<const TBetonUS*>(aPosition.FBeton.get())) return r;
    r.Repair = [](TPZWPosition& aP) -> std::vector<int> {
        // The cast to a reference throws for any other concrete class, which is why the repair is
        // only installed after the test above.
        auto& beton = dynamic_cast<TBetonUS&>(*aP.FBeton);
        const TBemessungsvorschriftPZW code = aP.Bemessungsvorschrift();
        const std::vector<TUSListEntry> entries = StrengthEntries(code, beton.FConcreteType);
        // The grades are compared against the list for the new code. A psi grade kept from a US
        // customary code is missing from the metric list, so normal concrete then gets bg30Mpa and
        // the strength item is reported; a grade that is listed stays untouched.
        const bool listed = std::any_of(entries.begin(), entries.end(), [&beton](const TUSListEntry& aEntry) {
            return aEntry.Value == static_cast<int>(beton.FBetonGuete);
        });
        if (listed) return {};
        beton.FBetonGuete = DefaultStrength(code, beton.FConcreteType);
        return {kBetonguete};
    };
    return r;
}

// Only the metric CSA code names a unit here; the metric ACI code gets none, like the US customary
// ones.
std::optional<TStressUnit> StressUnit(TBemessungsvorschriftPZW aCode) {
    if (aCode == bvCSAA23_3_04_SI) return su_mpa;
    return std::nullopt;
}

TNumberLimits Limits(int aItem, TBemessungsvorschriftPZW aCode) {
    const bool us = IsUSCustomaryCode(aCode);
    // The metric pair comes first, the US pair second. The inch bounds are rounded figures of
    // their own: 180 mm would be 7.09 in, the table has 7. A change to one pair does not carry
    // over to the other.
    const auto pick = [us](double aMinMm, double aMaxMm, double aMinIn, double aMaxIn) {
        return us ? TNumberLimits{aMinIn, aMaxIn, true, true} : TNumberLimits{aMinMm, aMaxMm, true, true};
    };
    switch (aItem) {
        case kPlattendicke:
            return pick(180, 9999, 7, 400);
        case kNutzhoehe:
        case kNutzhoeheX:
        case kNutzhoeheY:
            return pick(1, 9999, 0.03, 400);
        case kPlattenbreite:
            return pick(200, 10000, 7.8, 400);
        case kBetondeckungOben:
        case kBetondeckungUnten:
            return pick(20, 100, 0.7, 16);
        case kPrestress:
            return pick(0, 10, 0, 4000);
        case kEinbindetiefe:
            return pick(0, 999, 0, 39);
        default:
            return {};
    }
}

// The edits shared with the European slab page highlight and take the focus alike.
int SortOrder(int aItem) {
    return betonpage::SortOrder(aItem);
}

// The European page may answer with an edit that this page does not handle. Only the items listed
// here are let through, the others become 0, meaning no edit.
int ItemOfConstruction(int aSortOrder) {
    const int item = betonpage::ItemOfConstruction(aSortOrder);
    switch (item) {
        case kPlattendicke:
        case kNutzhoehe:
        case kBetondeckungOben:
        case kBetondeckungUnten:
        case kEinbindetiefe:
            return item;
        default:
            return 0;
    }
}

TConcreteType ConcreteTypeOf(int aItem) {
    switch (aItem) {
        case kSandLightweightConcrete:
            return ctSandLightweight;
        case kAllLightweightConcrete:
            return ctAllLightweight;
        default:
            return ctNormal;
    }
}

TRows Rows(TStuetzentyp aTyp, bool aShowNutzhoeheErweitert) {
    TRows rows;
    rows.NutzhoeheXY = aShowNutzhoeheErweitert;
    rows.Plattenbreite = IsWand(aTyp);
    // Embedding depths belong to the European codes only.
    rows.Einbindetiefe = false;
    return rows;
}

}  // namespace betonus

// ---- loads page -----------------------------------------------------------------------------------

namespace belastungus {

TNumberLimits Limits(int aItem, TBemessungsvorschriftPZW aCode) {
    const bool us = IsUSCustomaryCode(aCode);
    // Same helper as on the concrete page, metric pair before US pair. The moments may have either
    // sign, whereas the soil pressure has to be above zero in both systems.
    const auto pick = [us](double aMinSI, double aMaxSI, double aMinUS, double aMaxUS) {
        return us ? TNumberLimits{aMinUS, aMaxUS, true, true} : TNumberLimits{aMinSI, aMaxSI, true, true};
    };
    switch (aItem) {
        case kVu:
            return pick(0, 100000, 0, 1000000);
        case kMux:
        case kMuy:
            return pick(-100000, 100000, -1000000, 1000000);
        case kSigmaU:
            return pick(0.001, 1, 15, 1000000);
        case kVuR:
        case kVuL:
            return pick(0, 100000, -1000000, 1000000);
        case kLSR:
        case kLSL:
            return pick(0, 100000, 0, 1000000);
        default:
            return {};
    }
}

std::optional<TStressUnit> SoilPressureUnit(TBemessungsvorschriftPZW aCode) {
    if (IsUSCustomaryCode(aCode)) return std::nullopt;
    return su_kPa;
}

TLoadSymbols Symbols(TBemessungsvorschriftPZW aCode) {
    // The texts fill TLoadSymbols by position, so both lists must keep the order of its fields:
    // force, two moments, soil pressure, the stresses and finally the resistance.
    if (aCode == bvCSAA23_3_04_US || aCode == bvCSAA23_3_04_SI)
        return {"{V}_{f}", "{M}_{fx}",  "{M}_{fy}",  "{\u03C3}_{f}",
                "{v}_{f}", "{v}_{f,r}", "{v}_{f,l}", "{v}_{c}"};
    return {"{V}_{u}", "{M}_{ux}",  "{M}_{uy}",  "{\u03C3}_{u}",
            "{v}_{u}", "{v}_{u,r}", "{v}_{u,l}", "{\u03A6v}_{c}"};
}

int SortOrder(int aItem) {
    if (aItem == kMux) return sortorder::kMomentenpfeilX;
    if (aItem == kMuy) return sortorder::kMomentenpfeilY;
    return 0;
}

// The inverse of SortOrder. Only the two moment arrows can be clicked; the forces and stresses
// have no construction, and 0 stands for none in both directions.
int ItemOfConstruction(int aSortOrder) {
    if (aSortOrder == sortorder::kMomentenpfeilX) return kMux;
    if (aSortOrder == sortorder::kMomentenpfeilY) return kMuy;
    return 0;
}

// Walls swap the force and moment rows for the stress rows of their side. A one-sided wall on a
// floor slab shows WandEinseitig, Phivc and ReinforcedZone; on a foundation slab it shows SigmaU
// in place of ReinforcedZone.
TRows Rows(TStuetzentyp aTyp, TBauteilposition aBauteilposition) {
    TRows rows;
    rows.VuMoments = !IsWand(aTyp);
    rows.SigmaU = aBauteilposition == btFundamentPlatte;
    rows.WandEinseitig = aTyp == stWandEinseitig;
    rows.WandZweiseitig = aTyp == stWandZweiseitig;
    rows.Phivc = IsWand(aTyp);
    rows.ReinforcedZone = IsWand(aTyp) && aBauteilposition == btMassivDecke;
    return rows;
}

}  // namespace belastungus

// ---- result page ----------------------------------------------------------------------------------

namespace ergebnisus {

// Equal bounds also give an empty list, since there is nothing to choose: 8 to 10 gives 8, 9 and
// 10, but 8 to 8 gives none. The length is capped at kMaxSpacingEntries.
std::vector<int> StudrailCounts(int aMin, int aMax) {
    std::vector<int> counts;
    if (aMin >= aMax) return counts;
    for (int n = aMin; n <= aMax && counts.size() < static_cast<std::size_t>(kMaxSpacingEntries); ++n)
        counts.push_back(n);
    return counts;
}

namespace {

// The automatic count for a stored one the current result's count list lacks; calculate then.
std::vector<int> RepairStudrailCount(TPZWPosition& aPosition) {
    TResultListUS& list = *aPosition.FResultListUS;
    // 0 is the automatic count and is accepted even without a current result. With a range of 8 to
    // 10, a stored 12 is not in the list and becomes 0, followed by a calculation.
    std::vector<int> counts{0};
    if (const TResultUS* current = list.CurrentResult())
        for (int n : StudrailCounts(current->FStudrailCount_Min, current->FStudrailCount_Max))
            counts.push_back(n);
    if (std::find(counts.begin(), counts.end(), list.FCurrentStudrailCount) != counts.end()) return {};
    list.FCurrentStudrailCount = 0;
    return {item::kCalculate};
}

// The rail position list offers top (0) and bottom (1); another stored value becomes bottom.
std::vector<int> RepairRailPosition(TPZWPosition& aPosition) {
    TPositionSchienenType& side = aPosition.FEinstellung->FPositionSchienen;
    if (side == pstOben || side == pstUnten) return {};
    side = pstUnten;
    return {kPositionSchienen};
}

// A current result whose anchor the catalogue does not know (or none) shows the automatic
// entry: the automatic result becomes current where it is another one.
std::vector<int> RepairAnchor(TPZWPosition& aPosition, const ICatalogueAccess* aCatalogue) {
    TResultListUS& list = *aPosition.FResultListUS;
    const TResultUS* current = list.CurrentResult();
    // Without a catalogue the anchor cannot be confirmed, so the automatic result is taken just as
    // for an unknown one. A type text that does not convert to a GUID throws EConvertError, which
    // counts as unknown too.
    if (current && aCatalogue) {
        try {
            if (aCatalogue->GetAnchorUSByGUID(StringToGUID(current->FAnkertyp))) return {};
        } catch (const EConvertError&) {
        }
    }
    TResultUS* automatic = list.GetAutoResult();
    // With no automatic result, or with one that is already current, there is nothing to switch to
    // and no item is reported.
    if (!automatic || automatic == current) return {};
    list.SetCurrentResult(automatic);
    // The selected diameter has to follow the new current result, otherwise the list would keep
    // the diameter of the one just replaced.
    list.FCurrentD.SetValueInGlobalUnit(automatic->FAnkerdurchmesser.Value(), false);
    return {kAnchor};
}

}  // namespace

TReaction Reaction(int aItem, const TPZWPosition& aPosition, const ICatalogueAccess* aCatalogue) {
    TReaction reaction;
    TModelReaction& r = reaction.Model;
    TShow& show = reaction.Show;
    const bool us = aPosition.IsBemessungsvorschriftUS();
    switch (aItem) {
        case item::kInitEditoren:
            // The repairs dereference the US result list without a test, so they are attached only
            // under a US code. The closure keeps the bare catalogue pointer, which must stay valid
            // until the fallback has run.
            if (us)
                r.Fallback = [aCatalogue](TPZWPosition& aP) {
                    // The anchor must come before the stud count: it may make another result
                    // current, and the permitted counts are read from that result. In the opposite
                    // order a count could be checked against the result being replaced.
                    std::vector<int> items = RepairRailPosition(aP);
                    for (int i : RepairAnchor(aP, aCatalogue)) items.push_back(i);
                    for (int i : RepairStudrailCount(aP)) items.push_back(i);
                    return items;
                };
            show.InitEditoren = true;
            break;
        case kPositionSchienen:
            show.Grafik = uaRebuild;
            break;
        case kAnchor:
            // Another anchor can bring another range of counts, so the stored count is checked
            // again.
            if (us) r.Fallback = RepairStudrailCount;
            show.RailLists = show.Result = true;
            show.Grafik = uaRebuild;
            break;
        default:
            break;
    }
    return reaction;
}

TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition, const ICatalogueAccess* aCatalogue) {
    return Reaction(aItem, aPosition, aCatalogue).Model;
}

std::vector<double> SpacingValues(double aMin, double aMax, double aRaster) {
    std::vector<double> values;
    // Written as negated comparisons so that NaN in any argument also ends with an empty list.
    // Equal bounds leave nothing to choose either.
    if (!(aMin < aMax) || !(aRaster > 0)) return values;
    // Whole multiples counted, not summed, so that the last one is not lost to rounding.
    const double first = std::ceil(aMin / aRaster - kRasterSlack);
    // With 50 to 200 and a raster of 25 the first multiple is 2, and the list runs 50, 75 and so
    // on up to 200. The slack subtracted before rounding up lets a quotient of 3.0000000001 start
    // at 3 instead of 4. The slack at the upper end keeps a maximum that is itself a multiple.
    for (int k = 0; k < kMaxSpacingEntries; ++k) {
        const double value = (first + k) * aRaster;
        if (value > aMax + kRasterSlack * std::max(1.0, std::abs(aMax))) break;
        values.push_back(value);
    }
    return values;
}

// Index 0 is the automatic entry, so the values start at 1. For 50, 75 and 100, a current 75 gives
// 2, and 80, which matches none, gives the last entry, 3. With an empty list the answer is 0.
int SpacingSelection(const std::vector<double>& aValues, double aCurrent) {
    if (aCurrent == 0) return 0;
    for (std::size_t i = 0; i < aValues.size(); ++i)
        if (std::abs(aValues[i] - aCurrent) <= kRasterSlack * std::max(1.0, std::abs(aCurrent)))
            return static_cast<int>(i) + 1;
    return static_cast<int>(aValues.size());
}

TKindText KindText(TResultKind aKind, bool aWand) {
    switch (aKind) {
        case rkPZWErforderlich:
            return {0, false, true};
        case rkPZWNichtErforderlich:
            return {aWand ? 20000293 : 20000283, false, true};
        default: {
            // An id of 0 means the kind has no failure text, and both flags then stay false. Among
            // the kinds that have one, only rkPZWNichtMoeglich sets the last flag.
            const int id = FailedResultKindText(aKind, aWand, true);
            return {id, id != 0, id != 0 && aKind == rkPZWNichtMoeglich};
        }
    }
}

std::string FailedKindLine(const TPZWPosition& aPosition, const TResultUS& aResult) {
    const TFailedTextUS text = FailedTextUS(aPosition, aResult);
    if (text.Id == 0) return {};
    const std::string format = GetRes(text.Id);
    // Only a text with exactly two values is filled in; with any other number it is returned as it
    // stands.
    if (text.Values.size() == 2) return FormatText(format, {text.Values[0], text.Values[1]});
    return format;
}

std::vector<std::string> SectionStressLines(const TPZWPosition& aPosition, const TResultUS& aResult) {
    const TResultKind kind = aResult.FResultKind;
    const TResultCriticalSection* section = aResult.FInnerCriticalSection.get();
    // The section is tested before anything reads it. Continuous walls get no lines at all, and
    // neither does a position without a column.
    if (!section || !aPosition.FStuetze || aPosition.FStuetze->IsWandDurchgehend()) return {};
    if (kind != rkPZWErforderlich && kind != rkPZWNichtErforderlich && kind != rkPZWNichtMoeglich) return {};
    // A section without a stress was not checked.
    if (!(section->Fv_u.Value() > 0)) return {};
    const TBemessungsvorschriftPZW code = aPosition.Bemessungsvorschrift();
    const bool csa = code == bvCSAA23_3_04_US || code == bvCSAA23_3_04_SI;
    const std::string factored = csa ? "f" : "u";
    // In the shortest form, as the report prints the same values.
    const auto stress = [](const TStressValue& aValue) {
        return TStressValue::AsString(aValue.Value(), true, true, false, 0);
    };
    std::string v = "v_" + factored + " = " + stress(section->Fv_u);
    // The comparison is added only when the stress exceeds a maximum above zero; otherwise the
    // line ends after the stress. Both values are compared before formatting, so rounding in the
    // text cannot decide it.
    if (section->Fv_u.Value() > section->FPhi_v_n_max.Value() && section->FPhi_v_n_max.Value() > 0)
        v += (csa ? " > v_r,max = " : " > \u03C6v_n,max = ") + stress(section->FPhi_v_n_max);
    const TCentroidMoments centroid = CentroidMomentsUS(*section);
    const auto moment = [](double aNmm) {
        TMomentValue value(0.0, mu_Nmm);
        value.SetValueAndUnit(aNmm, mu_Nmm, true);
        return value.AsString(true, true, false, 0);
    };
    const std::string m = "M_" + factored;
    return {v, GetRes(20037705) + ":",
            m + ",1 = " + moment(centroid.M1) + " / " + m + ",2 = " + moment(centroid.M2)};
}

TUtilisationDisplay UtilisationDisplay(double aAuslastung) {
    TUtilisationDisplay d;
    // A tenth of a percent up; the slack keeps 82.3 from becoming 82.4 by binary rounding.
    d.Percent = std::ceil(aAuslastung * 10 - 1e-9) / 10;
    // Taken from the rounded percentage, so colour and text agree: 100.01 is rounded up to 100.1
    // and is red, exactly 100 is not.
    d.Red = d.Percent > 100;
    d.Text = FormatText("%.1f %%", {d.Percent});
    return d;
}

// Both heights scale with the resolution and are rounded up. At 96 pixels per inch two items need
// 50 and get the minimum of 68, three get 75; at 144 a line is 38 and the minimum 102.
int ResultTextHeight(int aPixelsPerInch, int aItems) {
    const int minimum = static_cast<int>(std::ceil(aPixelsPerInch * 68.0 / 96.0));
    const int line = static_cast<int>(std::ceil(aPixelsPerInch * 25.0 / 96.0));
    return std::max(minimum, line * aItems);
}

// Without a current result every row is hidden. An impossible result shows Main, Anchor and
// Utilisation only, since the count and spacing rows need rkPZWErforderlich.
TRows Rows(const TResultUS* aCurrent, TStuetzentyp aTyp) {
    TRows rows;
    if (!aCurrent) return rows;
    const TResultKind kind = aCurrent->FResultKind;
    rows.Main = true;
    rows.Anchor = kind != rkPZWNichtErforderlich;
    rows.AnchorCount = kind == rkPZWErforderlich;
    rows.S0 = kind == rkPZWErforderlich && aTyp != stWandZweiseitig;
    rows.S = rows.S0;
    rows.Gap = false;
    rows.Utilisation =
        kind == rkPZWErforderlich || kind == rkPZWNichtErforderlich || kind == rkPZWNichtMoeglich;
    return rows;
}

}  // namespace ergebnisus

}  // namespace pzw
