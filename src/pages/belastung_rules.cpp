/*
 * Decides what the loads page and its punching-load dialog offer, show and recompute for a
 * position. The queries read the position and return limits, lists or row flags. A notified item
 * goes through Reaction, which asks the page's rules first and, while the dialog is open, the
 * dialog's rules after them. Both leave the position untouched and return the model change as a
 * function to be run later, next to flags for what to show; Recalc is the one function here that
 * writes to the position directly.
 */
#include "pages/belastung_rules.h"

#include <cmath>

#include "parameter/core/item_ids.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"

namespace pzw::belastungpage {

namespace {

// Texts of the mode lists.
constexpr int kTextVereinfacht = 400375;
constexpr int kTextErweitert = 400376;
constexpr int kTextEingabe = 400377;
constexpr int kTextErweitertSIA = 400403;

// Wall ends and wall corners do not count as walls here, so Rows gives them the same group of rows
// as columns.
bool IsWall(TStuetzentyp aTyp) {
    return aTyp == stWandEinseitig || aTyp == stWandZweiseitig;
}

}  // namespace

TNumberLimits Limits(int aItem, double aPlattendicke) {
    switch (aItem) {
        case kDurchstanzlast:
        case kLastschwingbreite:
        case kBodenpressung:
        case kRsx:
        case kRsy:
        case kQuerkraft1:
        case kQuerkraft2:
        case kLastschwingbreite1:
        case kLastschwingbreite2:
        case kStreifenlast:
        case kStreifenSchwingbreite:
            return {0, 100000};
        case kEinspannmomentMx:
        case kEinspannmomentMy:
            return {-100000, 100000};
        case kBeta:
            return {1, 10};
        case kKe:
            return {0.4, 1};
        case kMsdx:
        case kMsdy:
            // The lower limit follows the slab: a thickness of 250 gives 25. A changed thickness
            // therefore needs the limits asked for again.
            return {aPlattendicke / 10, 100000};
        case kBodenpressung1:
        case kBodenpressung2:
            return {100, 100000};
        case kBewehrterBereich1:
        case kBewehrterBereich2:
            return {50, 100000};
        default:
            return {0, 0, false, false};
    }
}

// The simplified mode, where offered, must stay the first entry: ShownKeMode looks at the front of
// the list to learn whether it is there. The list is never empty, since the extended and the input
// mode are added for every code.
std::vector<TListEntry> BetaModes(TBemessungsvorschriftPZW aBemessungsvorschrift, bool aInnenStuetze) {
    if (IsEC2Code(aBemessungsvorschrift))
        return {{kTextVereinfacht, "", bmtVereinfacht},
                {kTextErweitert, "", bmtErweitert},
                {kTextEingabe, "", bmtEingabe}};
    std::vector<TListEntry> list;
    if (IsSIA2013Code(aBemessungsvorschrift) || aInnenStuetze)
        list.push_back({kTextVereinfacht, "", bmtVereinfacht});
    list.push_back({kTextErweitertSIA, "", bmtErweitert});
    list.push_back({kTextEingabe, "", bmtEingabe});
    return list;
}

TBetaModeType ShownKeMode(const TPZWPosition& aPosition) {
    const auto* load = dynamic_cast<const TLoadEU*>(aPosition.FLoad.get());
    // Without a European load there is no stored mode to show; callers that compare with the
    // stored mode have to rule out this case first, as PageReaction does.
    if (!load) return bmtVereinfacht;
    // Just a simplified mode on a SIA load can be missing from the list, and judging that takes a
    // support. Anything else is shown as stored.
    if (load->FBetaMode != bmtVereinfacht || !dynamic_cast<const TCustomLoadSIA*>(load) ||
        !aPosition.FStuetze)
        return load->FBetaMode;
    const TCustomStuetze& stuetze = *aPosition.FStuetze;
    // Wall ends and corners are taken out explicitly, so they are refused the simplified mode even
    // where IsInnen holds.
    const bool innen = stuetze.IsInnen() && !stuetze.IsWandende() && !stuetze.IsWandecke();
    // For SIA 262:2003 at an edge column the list starts with the extended mode, so a stored
    // simplified mode is shown as input.
    return BetaModes(aPosition.Bemessungsvorschrift(), innen).front().Value == bmtVereinfacht ? bmtVereinfacht
                                                                                              : bmtEingabe;
}

std::vector<TListEntry> Plattenrotationen() {
    return {{0, "", prtNaeherungsstufe1}, {0, "", prtNaeherungsstufe2}, {0, "", prtNaeherungsstufe3}};
}

// The size factor k is capped at 2, which it reaches at d - t = 200. With d 200, t 0, f_ck 27,
// gamma_c 1.5 and rho_x 1 the result is 0.1 * 2 * 3 * 200 = 120 kN/m, as N/mm equals kN/m. d must
// be greater than t and gamma_c must not be 0; a d below t puts a negative number under the root
// and gives NaN.
double WandWiderstand(double d, double t, double fck, double aGammaC, double aRhoX) {
    double k = 1 + std::sqrt(200 / (d - t));
    if (k >= 2) k = 2;
    return 0.15 / aGammaC * k * std::cbrt(fck * aRhoX) * d;
}

// Starts with every row off and switches rows on in one of three groups: supports that are no
// walls, walls on a strip foundation, and other walls. A position lacking support, slab or load
// shows no rows. The load may be of a non-European kind; the casts then give null and the rows
// that depend on its mode stay off.
TRows Rows(const TPZWPosition& aPosition) {
    TRows rows;
    if (!aPosition.FStuetze || !aPosition.FBeton || !aPosition.FLoad) return rows;
    const TStuetzentyp typ = aPosition.FStuetze->FTyp;
    const TBauteilposition member = aPosition.FBeton->FBauteilposition;
    const auto* load = dynamic_cast<const TLoadEU*>(aPosition.FLoad.get());
    if (!IsWall(typ)) {
        rows.Belastung = true;
        rows.BtnDurchstanzlast =
            member == btMassivDecke || member == btElementDecke || member == btFundamentPlatte;
        const bool erweitert = load && load->FBetaMode == bmtErweitert;
        rows.Einspannmomente = erweitert;
        rows.Bodenpressung = member == btFundamentPlatte;
        rows.BetaEnabled = load && load->FBetaMode == bmtEingabe;
        const bool ec2 = dynamic_cast<const TLoadEC2*>(load) != nullptr;
        const bool column = typ == stEckig || typ == stRund || typ == stOval;
        // The factor is hidden in one combination alone: EC2 load, foundation slab or single
        // footing, a true column and the extended mode. Wall ends and corners keep the row.
        rows.Beta =
            !(ec2 && (member == btFundamentPlatte || member == btEinzelfundament) && column && erweitert);
        const auto* stuetzeEC2 = dynamic_cast<const TStuetzeEC2*>(aPosition.FStuetze.get());
        // Hidden while an EC2 support has its shear zones designed separately; other supports keep
        // it.
        rows.Lastschwingbreite = !(stuetzeEC2 && stuetzeEC2->FQuerkraftbereicheBemessen);
        const auto* sia2013 = dynamic_cast<const TLoadSIA2013*>(load);
        rows.Plattenrotation = aPosition.IsBemessungsvorschriftSIA262_2013();
        rows.Biegemomente =
            rows.Plattenrotation && sia2013 && sia2013->FPlattenrotation == prtNaeherungsstufe3;
        rows.Erdbeben = member == btMassivDecke || member == btElementDecke;
    } else if (member == btStreifenFundament) {
        // A wall on a strip foundation gets this one group and none of the wall rows below.
        rows.BelastungStreifenfundament = true;
    } else {
        // The rows for the second side need a two-sided wall in addition to what their first-side
        // partners need.
        const bool twoSided = typ == stWandZweiseitig;
        rows.BelastungWand = true;
        rows.Querkraft2 = twoSided;
        rows.Lastschwingbreite2 = twoSided;
        rows.Bodenpressung1 = member == btFundamentPlatte;
        rows.Bodenpressung2 = member == btFundamentPlatte && twoSided;
        rows.BewehrterBereich1 = member == btMassivDecke;
        rows.Widerstand = member == btMassivDecke;
        rows.BewehrterBereich2 = member == btMassivDecke && twoSided;
    }
    return rows;
}

TSymbols Symbols(TBemessungsvorschriftPZW aBemessungsvorschrift) {
    if (IsEC2Code(aBemessungsvorschrift)) return {400321, "{M}_{Ed,x}", "{M}_{Ed,y}", "{β}_{ }"};
    if (IsSIACode(aBemessungsvorschrift)) return {400407, "{M}_{x}", "{M}_{y}", "{k}_{e}"};
    return {};
}

// Contains kDurchstanzlast although typing it recomputes nothing: the dialog still has to refresh
// its groups and sketch after that edit.
bool IsDurchstanzlastEdit(int aItem) {
    switch (aItem) {
        case kSpannweiteLinks:
        case kSpannweiteRechts:
        case kSpannweiteOben:
        case kSpannweiteUnten:
        case kFlaechenlastQk1:
        case kFlaechenlastQk2:
        case kGammaQ1:
        case kGammaQ2:
        case kPlattendicke:
        case kLasteinleitungsflaeche:
        case kDurchstanzlast:
            return true;
        default:
            return false;
    }
}

TRecalc RecalcOf(int aItem) {
    // a typed V_Ed stays as typed; a typed A_ges gives V_Ed only
    if (aItem == kDurchstanzlast) return TRecalc::None;
    // This check and the one above must come before the general one: both items are also dialog
    // edits and would otherwise recompute everything, overwriting the value just typed.
    if (aItem == kLasteinleitungsflaeche) return TRecalc::Durchstanzlast;
    const bool fromSpans = IsDurchstanzlastEdit(aItem) || aItem == kAnzeigen ||
                           aItem == item::kStuetzeRandA || aItem == item::kStuetzeRandB;
    return fromSpans ? TRecalc::Alles : TRecalc::None;
}

// Relies on the sort orders of each range being consecutive and in the order left, right, top,
// bottom: the third of either range gives 2, the top span.
int SketchSpan(int aSortOrder) {
    if (aSortOrder >= sortorder::kNachbarstuetzeLinks && aSortOrder <= sortorder::kNachbarstuetzeUnten)
        return aSortOrder - sortorder::kNachbarstuetzeLinks;
    if (aSortOrder >= sortorder::kNachbarauflagerLinks && aSortOrder <= sortorder::kNachbarauflagerUnten)
        return aSortOrder - sortorder::kNachbarauflagerLinks;
    return -1;
}

// The inverse of SketchSpan for the first of its two ranges. A pick from the second range is thus
// highlighted as its counterpart in the first.
int SketchSpanSortOrder(int aSpan) {
    return aSpan >= 0 && aSpan <= 3 ? sortorder::kNachbarstuetzeLinks + aSpan : 0;
}

// Columns set all four rows from their edges. Wall ends and corners only switch rows off and leave
// the others as passed in; further types change nothing, and so does a missing support.
TSpanRows DialogSpanRows(const TPZWPosition& aPosition, TSpanRows aCurrent) {
    if (!aPosition.FStuetze) return aCurrent;
    const TCustomStuetze& stuetze = *aPosition.FStuetze;
    TSpanRows rows = aCurrent;
    switch (stuetze.FTyp) {
        case stEckig:
        case stRund:
        case stOval:
            rows.Links = !stuetze.IsRandLinks();
            rows.Rechts = !stuetze.IsRandRechts();
            rows.Oben = !stuetze.IsRandOben();
            rows.Unten = !stuetze.IsRandUnten();
            break;
        case stWandEnde:
            rows.Oben = false;
            break;
        case stWandEcke:
            rows.Rechts = false;
            rows.Oben = false;
            break;
        default:
            break;
    }
    return rows;
}

// aDecimals is written on every path, so the caller need not set it beforehand.
TNumberLimits DialogLimits(int aItem, int& aDecimals) {
    switch (aItem) {
        case kSpannweiteLinks:
        case kSpannweiteRechts:
        case kSpannweiteOben:
        case kSpannweiteUnten:
            aDecimals = 0;
            return {1000, 50000};
        case kFlaechenlastQk1:
        case kFlaechenlastQk2:
        case kGammaQ1:
        case kGammaQ2:
            aDecimals = 2;
            return {0, 9999.9};
        case kPlattendicke:
            aDecimals = 0;
            return {0, 9999};
        case kLasteinleitungsflaeche:
        case kDurchstanzlast:
            aDecimals = 2;
            return {0, 99999.9};
        default:
            aDecimals = 0;
            return {0, 0, false, false};
    }
}

void Recalc(TRecalc aRecalc, TPZWPosition& aPosition) {
    auto* load = dynamic_cast<TLoadEU*>(aPosition.FLoad.get());
    if (!load || !aPosition.FBeton || aRecalc == TRecalc::None) return;
    // The area has to be written before V_Ed, which is computed from it. For a typed area this
    // step is skipped, so the typed value goes into V_Ed.
    if (aRecalc == TRecalc::Alles)
        load->FLasteinleitungsflaeche.SetValueInGlobalUnit(load->CalcLasteinleitungsflaeche(), false);
    load->FVd = load->GetDurchstanzlast(aPosition.FBeton->Plattendicke());
}

double EigengewichtDurchstanzlast(const TPZWPosition& aPosition) {
    const auto* load = dynamic_cast<const TLoadEU*>(aPosition.FLoad.get());
    if (!load || !aPosition.FBeton) return 0;
    // The thickness comes in the global length unit and is brought to metres to match kN/m3 and
    // m2. With h 0.2 m and 10 m2 the result is 1.35 * 25 * 0.2 * 10 = 67.5 kN.
    const double h =
        TLengthValue::ConvertValue(aPosition.FBeton->Plattendicke(), TLengthValue::GlobalUnit, lu_m);
    return kGammaEigengewicht * kWichteStahlbeton * h * load->FLasteinleitungsflaeche.GetValueIn(su_m2);
}

// A changed span or load factor shows area and V_Ed anew, a typed area shows V_Ed, and a typed
// V_Ed refreshes just the dependent displays. The item that binds the editors anew changes nothing
// in the model.
TDurchstanzlastReaction DurchstanzlastReaction(int aItem, const TPZWPosition& aPosition) {
    TDurchstanzlastReaction reaction;
    TDurchstanzlastShow& show = reaction.Show;
    if (aItem == item::kInitEditoren) {
        show.InitEditoren = true;
        return reaction;
    }
    if (!IsDurchstanzlastEdit(aItem)) return reaction;
    const TRecalc recalc = RecalcOf(aItem);
    show.Lasteinleitungsflaeche = recalc == TRecalc::Alles;
    show.Durchstanzlast = recalc != TRecalc::None;
    show.Edit = true;
    // recalc is captured by value because the function runs after this one has returned. It is
    // left out where Recalc would find no European load or slab to work on.
    if (recalc != TRecalc::None && dynamic_cast<const TLoadEU*>(aPosition.FLoad.get()) && aPosition.FBeton)
        reaction.Model.Write = [recalc](TPZWPosition& aP) { Recalc(recalc, aP); };
    return reaction;
}

namespace {

// What the loads page itself makes of an item.
TReaction PageReaction(int aItem, const TPZWPosition& aPosition) {
    TReaction reaction;
    const auto* load = dynamic_cast<const TLoadEU*>(aPosition.FLoad.get());
    if (!load || !aPosition.FBeton) return reaction;
    TModelReaction& r = reaction.Model;
    TShow& show = reaction.Show;
    const auto* loadSIA2013 = dynamic_cast<const TLoadSIA2013*>(load);
    const bool sia2013 = loadSIA2013 != nullptr;
    const bool level3 = sia2013 && loadSIA2013->FPlattenrotation == prtNaeherungsstufe3;
    // Builds the write that takes the moment zero points from the spans, for x, y or both. The
    // reference cast throws std::bad_cast for any other load, so the uses below are guarded by
    // sia2013.
    const auto rs = [](bool aX, bool aY) {
        return [aX, aY](TPZWPosition& aP) {
            auto& l = dynamic_cast<TLoadSIA2013&>(*aP.FLoad);
            if (aX) l.FRsx = TLoadSIA2013::GetRsxValue(l.MaxLx());
            if (aY) l.FRsy = TLoadSIA2013::GetRsyValue(l.MaxLy());
        };
    };
    switch (aItem) {
        case item::kInitEditoren:
        case item::kCodeGutachtenChosen:
        case item::kCodeSIAChosen:
        case item::kCodeSIA2013GutachtenChosen:
        case item::kCodeSIA2013Chosen:
        case item::kCodeEC2Chosen:
        case item::kCodeEC2Z909901Chosen:
        case kPlattendicke:
            show.InitEditoren = true;
            break;
        case item::kStuetzeRandA:
        case item::kStuetzeRandB:
            show.Grafik = uaRebuild;
            break;
        case item::kMemberPositionChosen: {
            const TBauteilposition member = aPosition.FBeton->FBauteilposition;
            // The earthquake flag is cleared just for members that are no slab; a slab keeps it,
            // and the editors are bound anew either way.
            if (member != btMassivDecke && member != btElementDecke)
                r.Write = [](TPZWPosition& aP) {
                    dynamic_cast<TLoadEU&>(*aP.FLoad).FErdbebenbelastung = false;
                };
            show.InitEditoren = true;
            show.Grafik = uaRebuild;
            break;
        }
        case kKeMode:
            r.Write = [](TPZWPosition& aP) {
                auto& l = dynamic_cast<TLoadEU&>(*aP.FLoad);
                l.FMdx = 0;
                l.FMdy = 0;
            };
            show.InitEditoren = true;
            show.Grafik = uaRebuild;
            break;
        case item::kColumnTypeChosen:
        case item::kStuetzensituation:
        case kDurchstanzlast:
        case kEinspannmomentMx:
        case kEinspannmomentMy:
        case kBetaMode:
        case item::kDurchstanzlastUebernommen:
            show.InitEditoren = true;
            show.Grafik = uaRebuild;
            break;
        case item::kSpannweiteX:
            if (sia2013) r.Write = rs(true, false);
            show.Rsx = sia2013;
            // The notice belongs to a span edit at level 3. A change of the level itself refreshes
            // both values without a notice.
            show.RsxNotice = level3;
            break;
        case item::kSpannweiteY:
            if (sia2013) r.Write = rs(false, true);
            show.Rsy = sia2013;
            show.RsyNotice = level3;
            break;
        case kPlattenrotation:
            if (sia2013) r.Write = rs(true, true);
            show.Rsx = show.Rsy = sia2013;
            break;
        default:
            break;
    }
    // Checked after the switch so that it applies to any item, even one the page otherwise
    // ignores. ShownKeMode differs from the stored mode just when it answers input, so writing
    // input makes the two agree and the next item adds no second repair.
    if (load->FBetaMode != ShownKeMode(aPosition)) {
        TModelReaction repair;
        repair.Write = [](TPZWPosition& aP) { dynamic_cast<TLoadEU&>(*aP.FLoad).FBetaMode = bmtEingabe; };
        AppendModelReaction(r, std::move(repair));
    }
    return reaction;
}

}  // namespace

TReaction Reaction(int aItem, const TPZWPosition& aPosition, const TPageState& aPage) {
    // the page first, then the dialog it forwards the item to
    TReaction reaction = PageReaction(aItem, aPosition);
    // Both parts are decided from the same unchanged position, and the dialog's change is appended
    // after the page's. A new slab thickness, for example, has the page bind its editors anew and
    // the dialog recompute area and V_Ed. With the dialog closed its flags stay off and nothing is
    // recomputed.
    if (aPage.DurchstanzlastOffen) {
        TDurchstanzlastReaction dialog = DurchstanzlastReaction(aItem, aPosition);
        AppendModelReaction(reaction.Model, std::move(dialog.Model));
        reaction.Show.Dialog = dialog.Show;
    }
    return reaction;
}

}  // namespace pzw::belastungpage
