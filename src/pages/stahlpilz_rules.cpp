/*
 * Turns item ids, typed text and model state into plain values that a page and a dialog act on:
 * list entries, rebinding flags, visible rows and changes to the position. In both namespaces
 * Reaction maps an item id to flags and ModelReaction yields the part that changes the model. The
 * steel-head ModelReaction builds its write from Reaction's flags, while the dialog's Reaction
 * builds the write itself and its ModelReaction passes it on. These writes are returned as
 * closures to be run later, so the position being examined stays const. ApplySettings instead
 * changes the registry and the settings at once.
 */
#include "pages/stahlpilz_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "data/pzw_registry.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/position.h"
#include "parameter/model/stahlpilz.h"
#include "units/checked_int.h"

namespace pzw {

namespace stahlpilzpage {

// Signs, separators and units are dropped before the digits are joined: "1.250 mm" with limits 500
// and 1500 gives 1250, "300" gives 500. aMin must not exceed aMax, as std::clamp requires.
std::optional<int> ExtractInteger(std::string_view aText, int aMin, int aMax) {
    std::string digits;
    // The cast matters for bytes above 127, such as those of UTF-8 text: std::isdigit is undefined
    // for negative values.
    for (const char c : aText)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    if (digits.empty()) return std::nullopt;
    // leading zeros do not count towards the length
    const auto first = digits.find_first_not_of('0');
    // Text of zeros only becomes "0"; an empty string would make std::stoll throw.
    const std::string significant = first == std::string::npos ? "0" : digits.substr(first);
    long long value = std::numeric_limits<int>::max();
    // Ten digits fit a long long, so std::stoll cannot overflow here; longer strings keep the
    // integer maximum set above.
    if (significant.size() <= 10) value = std::stoll(significant);
    // Ten digits can still exceed an int, for example 9999999999, so the value is lowered before
    // the narrowing cast below.
    if (value > std::numeric_limits<int>::max()) value = std::numeric_limits<int>::max();
    return std::clamp(static_cast<int>(value), aMin, aMax);
}

// In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. RoundToInt then receives an
// already whole number.
int WholeMm(double aMillimetres) {
    return RoundToInt(std::nearbyint(aMillimetres));
}

namespace {

// The current value goes to the end, not into sorted place: 175 on the web spacing list gives 0,
// 150, 200, 250, 300, 175. A value already listed is not added twice.
std::vector<int> WithCurrent(std::vector<int> aList, int aCurrent) {
    if (std::find(aList.begin(), aList.end(), aCurrent) == aList.end()) aList.push_back(aCurrent);
    return aList;
}

}  // namespace

std::vector<int> StegabstandEntries(int aCurrent) {
    return WithCurrent({0, 150, 200, 250, 300}, aCurrent);
}

// Zero, then 21 widths from 500 to 1500 in steps of 50. The bounds equal kPilzbreiteMin and
// kPilzbreiteMax but are written out here, so the two places have to change together.
std::vector<int> PilzbreiteEntries(int aCurrent) {
    std::vector<int> list{0};
    for (int w = 500; w <= 1500; w += 50) list.push_back(w);
    return WithCurrent(std::move(list), aCurrent);
}

std::vector<int> StegdickeEntries(int aCurrent) {
    return WithCurrent({0, 20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100}, aCurrent);
}

// Has neither an automatic entry nor the current value appended. Its first entry, 60, is also the
// width that ModelReaction writes on a flat plate reset.
std::vector<int> BblEntries() {
    return {60, 70, 80, 90, 100};
}

std::vector<TVSPType> VSPTypEntries() {
    return {vspAuto, vsp1, vsp2, vsp4};
}

TReaction Reaction(int aLastChangedItem) {
    TReaction r;
    const int i = aLastChangedItem;
    switch (i) {
        case item::kInitEditoren:
            r.InitEditoren = true;
            break;
        case item::kMemberPositionChosen:
        case item::kEinbindetiefe:
            r.RebindPp = true;
            r.RebindIsVorhanden = true;
            break;
        case item::kColumnTypeChosen:
        case item::kStuetzeA:
        case item::kStuetzeB:
        case item::kStuetzeRandA:
        case item::kStuetzeRandB:
        case item::kStuetzensituation:
        case item::kStahlpilzEingefuegt:
            r.RebindIsVorhanden = true;
            break;
        case item::kNutzhoehe:
        case item::kNutzhoeheX:
        case item::kNutzhoeheY:
            r.RebindPp = true;
            break;
        case item::kStahlpilzVorhanden:
            r.RebindErzwingen = true;
            r.Rebuild = r.Reset = true;
            break;
        // Choosing the support also resets the flat plate in the model, so its check box is bound
        // anew together with the web spacing.
        case kPilzauflagerung:
            r.ResetFlachblech = true;
            r.RebindIsFlachblech = true;
            r.RebindStegabstand = true;
            r.Rebuild = r.Reset = true;
            break;
        case item::kStahlpilzAuflager:
            r.RebindIsFlachblech = true;
            r.RebindPilzauflagerung = true;
            r.RebindBbl = true;
            r.Rebuild = r.Reset = true;
            break;
        case item::kStegabstandReduziert:
            r.RebindStegabstand = true;
            break;
        default:
            // Compares item ids by number, so renumbering them in the id table changes which items
            // rebuild the page. Ids with their own case above do not get here.
            if (i >= kVSPTyp && i <= kbbl) r.Rebuild = r.Reset = true;
            break;
    }
    // Decided apart from the switch, so it can join the flags of any case. Both ends of the two
    // ranges count, and they too rest on the numeric order of the ids.
    r.ResetDimension =
        (i >= item::kStahlpilzVorhanden && i <= kIsUserParameter) || (i >= kPilzbreite && i <= kErzwingen);
    return r;
}

TRows Rows(bool aIsChecked, bool aIsUserParameter, TPilzauflagerung aPilzauflagerung) {
    TRows r;
    r.Vorhanden = aIsChecked;
    r.Parameter = aIsUserParameter;
    r.Flachblech = aPilzauflagerung == paFertigteil || aPilzauflagerung == paBeton;
    return r;
}

// CanStahlpilz is asked now, on the position as it stands, and its answer is frozen in the
// closure. Write stays unset when there is no steel head or nothing to reset.
TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition) {
    TModelReaction m;
    const TReaction r = Reaction(aItem);
    const bool flachblech = r.ResetFlachblech && aPosition.CanStahlpilz();
    if (!aPosition.FStahlpilz || !(flachblech || r.ResetDimension)) return m;
    m.Write = [flachblech, dimension = r.ResetDimension](TPZWPosition& aP) {
        // The closure runs later on the position it is given, so the steel head is tested again
        // before it is used.
        if (!aP.FStahlpilz) return;
        if (flachblech) {
            aP.FStahlpilz->FIsFlachblech = false;
            aP.FStahlpilz->Fbbl = TLengthRecord(60, lu_mm);
        }
        if (dimension) aP.FStahlpilz->ResetDimension();
    };
    return m;
}

}  // namespace stahlpilzpage

namespace einstellungendialog {

// ApplySettings later compares this copy with the registry, so a field left out here would look
// like a user's change there.
TEinstellungInfo FromRegistry(const TPZWRegistry& aRegistry) {
    TEinstellungInfo s;
    s.Verlegeart = aRegistry.Verlegeart;
    s.Abstandhalter = aRegistry.Abstandhalter;
    s.Schienenposition = aRegistry.PositionSchienen;
    s.Ankerdurchmesser = aRegistry.Ankerdurchmesser;
    s.Zwischenelemente = aRegistry.Zwischenelemente;
    s.IsAeussererRundschnittCRkc = aRegistry.IsAeussererRundschnittCRkc;
    s.AeussererRundschnittCRkc = aRegistry.AeussererRundschnittCRkc;
    s.IsInnererRundschnittCRkc = aRegistry.IsInnererRundschnittCRkc;
    s.InnererRundschnittCRkc = aRegistry.InnererRundschnittCRkc;
    return s;
}

TBriefkopfTexte LeereZeilenTexte(TProjektKennungType aKind) {
    switch (aKind) {
        case pktCH:
            return {400222, 400223, 400224, 400225};
        case pktEU:
            return {400332, 400333, 400334, 400335};
        default:
            return {};
    }
}

// Kinds other than the Swiss one are mapped to pktEU before the lookup, so the empty default of
// LeereZeilenTexte is not reached from here.
TBriefkopfTexte VoreinstellungTexte(TProjektKennungType aKind) {
    return aKind == pktCH ? LeereZeilenTexte(pktCH) : LeereZeilenTexte(pktEU);
}

// The first three values are copied without comparison and are neither written to the position nor
// reported in the result.
std::vector<int> ApplySettings(const TEinstellungInfo& aSettings, TPZWRegistry& aRegistry,
                               TEinstellung& aEinstellung) {
    aRegistry.Abstandhalter = aSettings.Abstandhalter;
    aRegistry.PositionSchienen = aSettings.Schienenposition;
    aRegistry.Verlegeart = aSettings.Verlegeart;
    std::vector<int> changed;
    const auto take = [&changed](auto aValue, auto& aRegistryField, auto& aPositionField, int aItem) {
        // The comparison is with the registry, not the position. With 10 in the registry, 12 in
        // the position and 10 in the dialog, the position keeps 12 and no id is returned.
        if (aValue == aRegistryField) return;
        aRegistryField = aValue;
        aPositionField = aValue;
        changed.push_back(aItem);
    };
    take(aSettings.Ankerdurchmesser, aRegistry.Ankerdurchmesser, aEinstellung.FAnkerdurchmesser,
         kAnkerdurchmesser);
    take(aSettings.Zwischenelemente, aRegistry.Zwischenelemente, aEinstellung.FZwischenelemente,
         kZwischenelemente);
    take(aSettings.IsAeussererRundschnittCRkc, aRegistry.IsAeussererRundschnittCRkc,
         aEinstellung.FIsAeussererRundschnittCRkc, kAeussererRundschnitt);
    take(aSettings.AeussererRundschnittCRkc, aRegistry.AeussererRundschnittCRkc,
         aEinstellung.FAeussererRundschnittCRkc, kAeussererRundschnittCrkc);
    take(aSettings.IsInnererRundschnittCRkc, aRegistry.IsInnererRundschnittCRkc,
         aEinstellung.FIsInnererRundschnittCRkc, kKritischerRundschnitt);
    take(aSettings.InnererRundschnittCRkc, aRegistry.InnererRundschnittCRkc,
         aEinstellung.FInnererRundschnittCRkc, kInnererRundschnittCrkc);
    return changed;
}

// The position tab is ruled out by naming codes, the perimeter groups are granted by naming them.
// Under bvEC2 with only the outer box ticked, all flags but InnererCrkcListe are true.
TRows Rows(TBemessungsvorschriftPZW aCode, const TEinstellungInfo& aSettings) {
    TRows r;
    r.Position = aCode != bvACI318_11_US && aCode != bvACI318_11_SI && aCode != bvCSAA23_3_04_US &&
                 aCode != bvCSAA23_3_04_SI;
    r.Rundschnitte = aCode == bvEC2 || aCode == bvEC2_Z_90_9_901;
    r.AeussererCrkcListe = r.Rundschnitte && aSettings.IsAeussererRundschnittCRkc;
    r.InnererCrkcListe = r.Rundschnitte && aSettings.IsInnererRundschnittCRkc;
    return r;
}

int VerlegeartTipText(TVerlegeart aVerlegeart) {
    switch (aVerlegeart) {
        case vaGeteiltOptimiert:
            return 400180;
        case vaUnGeteiltOptimiert:
            return 400181;
        case vaUnGeteilt:
            return 400182;
        default:
            return 400179;
    }
}

TReaction Reaction(int aItem, const TPZWPosition* aPosition) {
    TReaction reaction;
    TShow& show = reaction.Show;
    switch (aItem) {
        case kVoreinstellungPosition:
            // Without a position or its settings there is no write, yet the editors are still
            // bound anew.
            if (aPosition && aPosition->FEinstellung)
                reaction.Model.Write = [](TPZWPosition& aP) { aP.FEinstellung->Initialize(); };
            show.InitEditoren = true;
            break;
        case item::kInitEditoren:
            show.InitEditoren = true;
            break;
        case kVoreinstellungReport:
            show.ReportDefaults = show.InitEditoren = show.Logo = true;
            break;
        case kLogoLoeschen:
            show.LogoCleared = show.Logo = true;
            break;
        case kAeussererRundschnitt:
            show.OuterCrkc = true;
            break;
        case kKritischerRundschnitt:
            show.InnerCrkc = true;
            break;
        default:
            break;
    }
    return reaction;
}

TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition) {
    return Reaction(aItem, &aPosition).Model;
}

}  // namespace einstellungendialog

}  // namespace pzw
