/*
 * Translates an item id and the current position into what the column page may accept, show and
 * change. The lookups are pure functions that answer an id they do not know with a neutral value,
 * and Rows reads the position to choose the visible rows. Reaction only reads the position it is
 * given: changes to the model are collected as closures and run later, in the order collected, on
 * the writable position handed to them. A closure must therefore take its values from that
 * argument, not from the position seen when the reaction was built.
 */
#include "pages/stuetze_rules.h"

#include "parameter/core/item_ids.h"
#include "parameter/model/custom_einflussflaeche.h"
#include "parameter/model/position.h"
#include "units/quantities.h"

namespace pzw::stuetzepage {

// The millimetre and inch figures are two separate tables, not conversions of each other: 100 mm
// would be about 3.94 in, yet the inch set for the sides begins at 3. A changed bound has to be
// entered in both.
TNumberLimits Limits(int aItem, bool aMillimetres) {
    switch (aItem) {
        case kStuetzeA:
        case kStuetzeDurchmesser:
        case kStuetzeB:
            return aMillimetres ? TNumberLimits{100, 9999} : TNumberLimits{3, 400};
        case kStuetzeC:
            return aMillimetres ? TNumberLimits{100, 9999} : TNumberLimits{0, 400};
        case kStuetzeRandA:
        case kStuetzeRandB:
            return aMillimetres ? TNumberLimits{0, 9999} : TNumberLimits{0, 400};
        case kSpannweiteLinks:
        case kSpannweiteRechts:
        case kSpannweiteOben:
        case kSpannweiteUnten:
            return aMillimetres ? TNumberLimits{0, 50000} : TNumberLimits{0, 2000};
        default:
            return {0, 0, false, false};
    }
}

// A side and a diameter share one construction, so the way back in EditOfConstruction needs the
// column type as well. The spans have no construction here and fall to 0.
int SortOrder(int aItem) {
    switch (aItem) {
        case kStuetzeA:
        case kStuetzeDurchmesser:
            return sortorder::kMassketteStuetzeA;
        case kStuetzeB:
            return sortorder::kMassketteStuetzeB;
        case kStuetzeC:
            return sortorder::kMassketteStuetzeC;
        case kStuetzeRandA:
            return sortorder::kMassketteStuetzeRandA;
        case kStuetzeRandB:
            return sortorder::kMassketteStuetzeRandB;
        default:
            return 0;
    }
}

TEdit EditOfConstruction(int aSortOrder, TStuetzentyp aTyp) {
    switch (aSortOrder) {
        case sortorder::kMassketteStuetzeA:
            // One construction serves three edits. The type decides which of them is on the page:
            // the diameter for a round column, the wall width for a one- or two-sided wall, side A
            // for the rest.
            if (aTyp == stRund) return TEdit::Durchmesser;
            if (aTyp == stWandEinseitig || aTyp == stWandZweiseitig) return TEdit::Wandbreite;
            return TEdit::A;
        case sortorder::kMassketteStuetzeB:
            return TEdit::B;
        case sortorder::kMassketteStuetzeC:
            return TEdit::C;
        case sortorder::kMassketteStuetzeRandA:
            return TEdit::RandA;
        case sortorder::kMassketteStuetzeRandB:
            return TEdit::RandB;
        default:
            return TEdit::None;
    }
}

TEinflusslaengeStep EinflusslaengeStep(double aValue, double aC, double aComputed,
                                       TBemessungsvorschriftPZW aBemessungsvorschrift) {
    using K = TEinflusslaengeStep;
    // The order of the tests carries the rule. With 300 stored and 250 computed, typing 300 does
    // nothing, 250 is stored silently, 200 asks with text 400263 under any code, and 400 goes on
    // to the tests by code. Equality is settled before the plain comparison, so a value that Equal
    // takes for the computed one raises no question.
    if (TLengthValue::Equal(aValue, aC)) return {K::Nothing, 0};
    if (TLengthValue::Equal(aValue, aComputed)) return {K::Store, 0};
    if (aValue < aComputed) return {K::Ask, 400263};
    // From here the typed value is larger than the computed one. Each of the three code families
    // has its own question; under any other code the value is refused.
    if (IsSIA2003Code(aBemessungsvorschrift)) return {K::Ask, 400264};
    if (IsSIA2013Code(aBemessungsvorschrift)) return {K::Ask, 20000122};
    if (IsEC2Code(aBemessungsvorschrift)) return {K::Ask, 400373};
    return {K::Refuse, 0};
}

// Derives the polygons from the column, concrete, load and design code of the position passed in,
// so the answer belongs to its state at the time of the call. Without a column or concrete it is
// false.
bool MehrereQuerkraftbereiche(const TPZWPosition& aPosition) {
    if (!aPosition.FStuetze || !aPosition.FBeton) return false;
    const TCustomStuetze& stuetze = *aPosition.FStuetze;
    return stuetze.Einflussflaeche()
               .AsPointListArray(stuetze, *aPosition.FBeton, aPosition.FLoad.get(),
                                 aPosition.Bemessungsvorschrift())
               .size() > 1;
}

bool IsStahlpilzEin(const TPZWPosition& aPosition) {
    return aPosition.FStahlpilz && aPosition.FStahlpilz->FIsChecked;
}

// Without a column every row stays hidden. Whether there are several zones is passed in by the
// caller; this method does not work out the polygons itself.
TRows Rows(const TPZWPosition& aPosition, bool aMehrereBereiche) {
    TRows rows;
    if (!aPosition.FStuetze) return rows;
    const TCustomStuetze& stuetze = *aPosition.FStuetze;
    // the edge rows of a column: both at a corner, else the one of its edge
    const auto edges = [&] {
        // The corner is tested first because the later branches set one row only; a corner that
        // reached them could lose its second edge row.
        if (stuetze.IsEcke()) {
            rows.RandA = rows.RandB = true;
        } else if (stuetze.IsRandLinks() || stuetze.IsRandRechts()) {
            rows.RandA = true;
        } else if (stuetze.IsRandOben() || stuetze.IsRandUnten()) {
            rows.RandB = true;
        }
    };
    switch (stuetze.FTyp) {
        case stRund:
            rows.Durchmesser = true;
            edges();
            break;
        case stWandEnde:
        case stWandEcke:
            rows.B = rows.C = true;
            break;
        case stWandEinseitig:
        case stWandZweiseitig:
            rows.Wandbreite = true;
            break;
        case stEckig:
        case stOval:
            rows.A = rows.B = true;
            edges();
            break;
        default:
            break;
    }
    // Shear zones are offered under this approval alone, and there only for rectangular and oval
    // columns.
    const bool approvalColumn = aPosition.IsBemessungsvorschriftETA_Z_90_9_901() &&
                                (stuetze.FTyp == stEckig || stuetze.FTyp == stOval);
    rows.Querkraftbereiche = approvalColumn;
    // Set independently of whether the row is shown, so it has a meaning only together with
    // Querkraftbereiche.
    rows.QuerkraftbereicheEnabled = aMehrereBereiche || IsStahlpilzEin(aPosition);
    // The pointer cast gives null for a column of another code, which leaves zones false and hides
    // the spans.
    const auto* ec2 = dynamic_cast<const TStuetzeEC2*>(&stuetze);
    const bool zones = ec2 && ec2->FQuerkraftbereicheBemessen;
    if (approvalColumn) {
        // A column at the slab edge has no span beyond that edge. With the zones designed and the
        // column at the left edge, the right, upper and lower span rows appear and the left one
        // does not.
        rows.SpannweiteLinks = zones && !stuetze.IsRandLinks();
        rows.SpannweiteRechts = zones && !stuetze.IsRandRechts();
        rows.SpannweiteOben = zones && !stuetze.IsRandOben();
        rows.SpannweiteUnten = zones && !stuetze.IsRandUnten();
        rows.Spannweiten =
            rows.SpannweiteLinks || rows.SpannweiteRechts || rows.SpannweiteOben || rows.SpannweiteUnten;
    }
    return rows;
}

TReaction Reaction(int aItem, const TPZWPosition& aPosition, const TPageState& aPage) {
    TReaction reaction;
    TModelReaction& r = reaction.Model;
    TShow& show = reaction.Show;
    std::vector<std::function<void(TPZWPosition&)>> writes;
    switch (aItem) {
        case item::kInitEditoren:
            show.InitEditoren = true;
            break;
        case item::kColumnTypeChosen:
        case item::kStuetzensituation:
        case kSpannweiteLinks:
        case kSpannweiteRechts:
        case kSpannweiteOben:
        case kSpannweiteUnten:
            writes.emplace_back([](TPZWPosition& aP) { aP.FGrafikRotation = gr0; });
            show.LabelB = show.InitEditoren = true;
            show.Grafik = uaReset;
            break;
        case item::kMemberPositionChosen:
            r.ReinitPosition = true;
            break;
        case kStuetzeA:
        case kStuetzeB:
            // The influence length follows the new size; the check of the item resets it and
            // says so.
            if (aPosition.Bemessungsvorschrift() == bvEC2 && aPosition.FStuetze &&
                aPosition.FStuetze->FTyp == stWandEnde)
                r.FollowUps.push_back(item::kEinflusslaengePruefen);
            show.Grafik = uaReset;
            break;
        case kStuetzeDurchmesser:
        case kStuetzeRandA:
        case kStuetzeRandB:
            show.Grafik = uaReset;
            break;
        case kStuetzeC:
            show.DeviationC = true;
            show.Grafik = uaReset;
            break;
        case item::kBewehrungBestaetigt:
        case item::kEinflusslaengePruefen: {
            // Set before the guards below, so the page is refreshed even when the influence length
            // is left alone.
            show.InfluenceLengthNotice = show.InitEditoren = true;
            show.Grafik = uaReset;
            // This break leaves the switch, not the method: the shear zone step below is still
            // added. The test for column and concrete also covers the closure, which dereferences
            // both without asking again.
            if (aPage.SettingUp || !aPosition.FStuetze || !aPosition.FBeton) break;
            const TStuetzentyp typ = aPosition.FStuetze->FTyp;
            const bool wall = typ == stWandEnde || typ == stWandEcke;
            // A confirmed reinforcement concerns only wall ends and corners, while the explicit
            // check of the influence length goes on for every column type.
            if (aItem == item::kBewehrungBestaetigt && !wall) break;
            writes.emplace_back([](TPZWPosition& aP) {
                TCustomStuetze& stuetze = *aP.FStuetze;
                // Computed when the closure runs, from the effective depth the position has by
                // then.
                const double computed = stuetze.CalcC(aP.FBeton->Nutzhoehe());
                if (!TLengthValue::Equal(computed, stuetze.C()))
                    stuetze.FC.SetValueInGlobalUnit(computed, false);
            });
            break;
        }
        default:
            break;
    }
    // Designed shear zones need more than one zone and no steel shear head.
    if (const auto* ec2 = dynamic_cast<const TStuetzeEC2*>(aPosition.FStuetze.get());
        ec2 && ec2->FQuerkraftbereicheBemessen)
        writes.emplace_back([](TPZWPosition& aP) {
            // Column and switch are read anew from the position being written, since earlier
            // writes of the same reaction have already run on it.
            auto* column = dynamic_cast<TStuetzeEC2*>(aP.FStuetze.get());
            if (column && column->FQuerkraftbereicheBemessen && !IsStahlpilzEin(aP) &&
                !MehrereQuerkraftbereiche(aP))
                column->FQuerkraftbereicheBemessen = false;
        });
    // Write stays unset when nothing was collected. Otherwise the list moves into one closure that
    // keeps the order, so the zones are judged after the influence length is written.
    if (!writes.empty())
        r.Write = [writes = std::move(writes)](TPZWPosition& aP) {
            for (const auto& write : writes) write(aP);
        };
    return reaction;
}

}  // namespace pzw::stuetzepage
