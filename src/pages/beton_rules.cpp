/*
 * Works out, as plain return values, which grades, limits, rows and captions the slab and concrete
 * page gets and what a changed item leads to. Reaction is the centre: it reads the position
 * without altering it and returns closures, follow-up items and show flags for the caller to carry
 * out. For a new column type it asks MemberCorrection, and a corrected member goes out as
 * kMemberPositionChosen, whose own reaction asks RailPositionDefault. Rows and SpanCaptions choose
 * what is visible from the column type and the member.
 */
#include "pages/beton_rules.h"

#include <cmath>

#include "pages/us_page_rules.h"
#include "parameter/core/item_ids.h"
#include "parameter/core/types_to_str.h"
#include "parameter/model/position.h"
#include "units/quantities.h"

namespace pzw::betonpage {

// An entry's value is the grade's enum number, so the order and the numbering of TBetonGuete
// decide what ends up in a list.
std::vector<TListEntry> Betongueten(TProjektKennungType aProjektKennung, bool aSIA2013) {
    std::vector<TListEntry> list;
    // Both ends of the range are included, so a single grade is added by naming it twice.
    const auto add = [&list](TBetonGuete aFrom, TBetonGuete aTo) {
        for (int g = aFrom; g <= aTo; ++g)
            list.push_back({TToStr::ConcreteStrength(static_cast<TBetonGuete>(g)), g});
    };
    switch (aProjektKennung) {
        case pktCH:
            add(bgC12_15, bgC50_60);
            if (aSIA2013) {
                add(bgC25_30_QRB, bgC25_30_QRB);
                add(bgC30_37_QRB, bgC30_37_QRB);
            }
            add(bgLC12_13, bgLC50_55);
            break;
        case pktEU: {
            static const char* const cTexts[] = {"C12/15", "C16/20", "C20/25", "C25/30", "C30/37",
                                                 "C35/45", "C40/50", "C45/55", "C50/60", "C55/67",
                                                 "C60/75", "C70/85", "C80/95", "C90/105"};
            // The counter runs beside the texts, so their order must match the enum: C12/15 takes
            // bgC12_15 and C25/30, the fourth text, takes bgC12_15 + 3. A text put in the middle
            // would shift the value of each one after it.
            int g = bgC12_15;
            for (const char* text : cTexts) list.push_back({text, g++});
            break;
        }
        default:
            break;
    }
    return list;
}

std::vector<TListEntry> Einwirkungsdauern() {
    return {{TToStr::Einwirkungsdauer(ewdt0_85), ewdt0_85},
            {TToStr::Einwirkungsdauer(ewdt1_0), ewdt1_0},
            {TToStr::Einwirkungsdauer(ewdt1_2), ewdt1_2}};
}

std::vector<TListEntry> Druckstrebenwinkel(const std::string& aAutomatisch) {
    return {{aAutomatisch, dwAuto}, {"1,0", dw1_0}, {"1,2", dw1_2}};
}

// aDecimals is written only for the covers of foundations, so the caller must set it to its own
// default before the call.
TNumberLimits Limits(int aItem, TBauteilposition aBauteilposition, int& aDecimals) {
    switch (aItem) {
        case kFundamentueberstandX:
        case kFundamentueberstandY:
            return {0, 10000};
        case kFugenbreite:
            return {0, 100};
        case kPlattendicke:
            return {160, 9999};
        case kNutzhoehe:
        case kNutzhoeheX:
        case kNutzhoeheY:
            return {1, 9999};
        case kBetondeckungOben:
        case kBetondeckungUnten:
            // The lower limit of the cover is 25 for a foundation slab, 35 for single and strip
            // footings and 20 for the other members, with 100 as the common upper limit.
            switch (aBauteilposition) {
                case btFundamentPlatte:
                    aDecimals = 0;
                    return {25, 100};
                case btEinzelfundament:
                case btStreifenFundament:
                    aDecimals = 0;
                    return {35, 100};
                default:
                    return {20, 100};
            }
        case kSpannweiteX:
        case kSpannweiteY:
            return {1000, 50000};
        case kEinbindetiefe:
            return {0, 999};
        case kGroesstkorn:
            return {0, 40};
        case kPlattenbreite:
            return {200, 10000};
        default:
            return {0, 0, false, false};
    }
}

// Items that share one construction share its sort order, so the three effective depths give the
// same number, as do the two kFundamentueberstand items.
int SortOrder(int aItem) {
    switch (aItem) {
        case kFundamentueberstandX:
        case kFundamentueberstandY:
            return sortorder::kMassketteFundamentueberstand;
        case kFugenbreite:
            return sortorder::kMassketteFugenbreite;
        case kPlattendicke:
            return sortorder::kMasskettePlattendicke;
        case kNutzhoehe:
        case kNutzhoeheX:
        case kNutzhoeheY:
            return sortorder::kMassketteNutzhoehe;
        case kBetondeckungOben:
            return sortorder::kMassketteBetondeckungOben;
        case kBetondeckungUnten:
            return sortorder::kMassketteBetondeckungUnten;
        case kSpannweiteX:
            return sortorder::kMassketteSpannweiteX;
        case kSpannweiteY:
            return sortorder::kMassketteSpannweiteY;
        case kEinbindetiefe:
            return sortorder::kMassketteEinbindetiefe;
        default:
            return 0;
    }
}

// Goes back from SortOrder's result, but not exactly: kNutzhoeheY gives kMassketteNutzhoehe, which
// comes back as kNutzhoehe. The two span sort orders have no case here and so give 0.
int ItemOfConstruction(int aSortOrder) {
    switch (aSortOrder) {
        case sortorder::kMassketteFugenbreite:
            return kFugenbreite;
        case sortorder::kMasskettePlattendicke:
            return kPlattendicke;
        case sortorder::kMassketteNutzhoehe:
        case sortorder::kMassketteNutzhoeheEinbindetiefe:
            return kNutzhoehe;
        case sortorder::kMassketteBetondeckungOben:
            return kBetondeckungOben;
        case sortorder::kMassketteBetondeckungUnten:
        case sortorder::kMassketteBetondeckungSeite:
            return kBetondeckungUnten;
        case sortorder::kMassketteEinbindetiefe:
            return kEinbindetiefe;
        case sortorder::kMassketteFundamentueberstand:
            return kFundamentueberstandX;
        default:
            return 0;
    }
}

// aCurrent serves only to detect that nothing changes; the result is built from the other
// arguments. A nullopt tells the caller that there is nothing to write.
std::optional<TSpans> SpanRule(bool aX, double aValue, TStuetzentyp aTyp, TSpans aCurrent, double aA,
                               double aRand, bool aAtFirst, bool aAtSecond) {
    const auto equal = [](double a, double b) { return TLengthValue::Equal(a, b); };
    // In x a corner wall has a span on the first side only, so the second is set to 0 and is not
    // compared.
    if (aX && aTyp == stWandEcke) {
        if (equal(aValue, aCurrent.First)) return std::nullopt;
        return TSpans{aValue, 0};
    }
    if (!aX && (aTyp == stWandEnde || aTyp == stWandEcke)) {
        // the span upwards is none, the value goes downwards
        if (equal(aValue, aCurrent.Second)) return std::nullopt;
        return TSpans{0, aValue};
    }
    if (equal(aValue, aCurrent.First) && equal(aValue, aCurrent.Second)) return std::nullopt;
    // A side at a slab edge takes twice the edge distance plus the column dimension instead of the
    // typed span. With aA 300, aRand 200, aValue 6000 and only aAtFirst set, the result is 2 * 200
    // + 300 = 700 and 6000.
    const double atEdge = 2 * aRand + aA;
    return TSpans{aAtFirst ? atEdge : aValue, aAtSecond ? atEdge : aValue};
}

// The decision is taken on the position as it is now, while the closures made here are handed the
// position again when they run. That is why they capture values and no reference to aPosition.
TReaction Reaction(int aItem, const TPZWPosition& aPosition, const TPageState& aPage) {
    TReaction reaction;
    if (!aPosition.FBeton || !aPosition.FStuetze) return reaction;
    TModelReaction& r = reaction.Model;
    TShow& show = reaction.Show;
    const bool us = aPage.US;
    // The North American codes bind the page anew, with a strength the new code's list offers.
    if (aItem >= item::kCodeACI318USChosen && aItem <= item::kCodeCSAA233SIChosen) {
        if (!us) return reaction;
        r = betonus::CodeChosenReaction(aItem, aPosition);
        show.InitEditoren = true;
        return reaction;
    }
    const TStuetzentyp typ = aPosition.FStuetze->FTyp;
    const bool wallEnd = typ == stWandEnde || typ == stWandEcke;
    const auto leverArm = [](TPZWPosition& aP) { aP.UpdateHebelarmElementdeckeZ(); };
    switch (aItem) {
        case item::kCodeGutachtenChosen:
        case item::kCodeSIAChosen:
        case item::kCodeSIA2013GutachtenChosen:
        case item::kCodeSIA2013Chosen:
        case item::kCodeEC2Chosen:
            show.InitEditoren = !us;
            break;
        case item::kInitEditoren:
        case item::kStuetzensituation:
        case item::kStahlpilzVorhanden:
            show.InitEditoren = true;
            break;
        case item::kColumnTypeChosen: {
            const TMemberCorrection correction = MemberCorrection(typ, aPosition.FBeton->FBauteilposition);
            if (correction.Bauteilposition) r.FollowUps.push_back(item::kMemberPositionChosen);
            // The correction is captured by value, since the write runs after this scope has
            // ended.
            r.Write = [correction](TPZWPosition& aP) {
                if (correction.AnkeranzahlC2 && aP.FEinstellung) aP.FEinstellung->FAnkeranzahlC = 2;
                if (correction.Bauteilposition) aP.FBeton->FBauteilposition = *correction.Bauteilposition;
            };
            show.Plattenbreite = true;
            break;
        }
        case item::kMemberPositionChosen:
            r.ReinitPosition = true;
            // The rails' place for the member as the new initialisation left it.
            if (!us)
                r.Write = [](TPZWPosition& aP) {
                    if (!aP.FEinstellung) return;
                    const auto rail = RailPositionDefault(
                        aP.FBeton->FBauteilposition, aP.FEinstellung->FVerlegeart, aP.Bemessungsvorschrift());
                    // A nullopt from RailPositionDefault keeps the rail position that the
                    // initialisation set.
                    if (rail) aP.FEinstellung->FPositionSchienen = *rail;
                };
            show.Captions = show.InitEditoren = true;
            show.Grafik = uaReset;
            break;
        case kFundamentueberstandX:
        case kFundamentueberstandY:
        case kFugenbreite:
        case kBetondeckungOben:
        case kSpannweiteX:
        case kSpannweiteY:
        case kBetonguete:
            // kBewehrungNeu makes the reinforcement page recalculate bar areas that were entered
            // as counts, see CalcStabbewehrungAnzahl.
            if (!us) r.FollowUps.push_back(item::kBewehrungNeu);
            show.Grafik = uaRebuild;
            break;
        case kPlattendicke:
            show.Grafik = uaRebuild;
            // On the North American page a new thickness only redraws; for the other codes it
            // falls through and is treated like a changed effective depth.
            if (us) break;
            [[fallthrough]];
        case kNutzhoehe:
        case kNutzhoeheX:
        case kNutzhoeheY:
            if (wallEnd) r.FollowUps.push_back(item::kEinflusslaengePruefen);
            r.Write = leverArm;
            show.Depths = true;
            show.Grafik = uaRebuild;
            break;
        case kBetondeckungUnten:
            r.Write = leverArm;
            show.Grafik = uaRebuild;
            break;
        case kEinbindetiefe:
            show.Grafik = uaReset;
            break;
        case kEinwirkungsdauer:
            show.Betonguete = true;
            break;
        case item::kNormalConcrete:
        case item::kSandLightweightConcrete:
        case item::kAllLightweightConcrete:
            show.ConcreteTypes = show.Betonguete = us;
            break;
        case item::kDurchstanzlastUebernommen:
            show.Spannweiten = !us;
            break;
        case item::kPhiX:
        case item::kPhiY:
            show.Depths = us;
            break;
        case item::kBewehrungBestaetigt:
            show.Depths = true;
            break;
        default:
            break;
    }
    return reaction;
}

// An empty Bauteilposition means that the member fits the column type. For example,
// stWandEinseitig on btElementDecke gives btMassivDecke and AnkeranzahlC2 true, whereas stEckig
// there leaves both as they are.
TMemberCorrection MemberCorrection(TStuetzentyp aTyp, TBauteilposition aBauteilposition) {
    TMemberCorrection c;
    const bool footing = aBauteilposition == btEinzelfundament || aBauteilposition == btStreifenFundament;
    switch (aTyp) {
        case stEckig:
        case stRund:
        case stOval:
            if (aBauteilposition == btStreifenFundament) c.Bauteilposition = btFundamentPlatte;
            break;
        case stWandEnde:
        case stWandEcke:
            if (footing) c.Bauteilposition = btFundamentPlatte;
            break;
        case stWandEinseitig:
            c.AnkeranzahlC2 = true;
            if (footing) c.Bauteilposition = btFundamentPlatte;
            if (aBauteilposition == btElementDecke) c.Bauteilposition = btMassivDecke;
            break;
        case stWandZweiseitig:
            c.AnkeranzahlC2 = true;
            // This wall type may stand on a strip footing, so only btEinzelfundament is moved to
            // the foundation slab; the footing flag would be too wide a test here.
            if (aBauteilposition == btEinzelfundament) c.Bauteilposition = btFundamentPlatte;
            if (aBauteilposition == btElementDecke) c.Bauteilposition = btMassivDecke;
            break;
        default:
            break;
    }
    return c;
}

std::optional<TPositionSchienenType> RailPositionDefault(TBauteilposition aBauteilposition,
                                                         TVerlegeart aVerlegeart,
                                                         TBemessungsvorschriftPZW aBemessungsvorschrift) {
    // On an element slab the code plays no part: two laying types give pstFT_KL and the others
    // leave the rail where it is.
    if (aBauteilposition == btElementDecke) {
        if (aVerlegeart == vaStandard || aVerlegeart == vaUnGeteilt) return pstFT_KL;
        return std::nullopt;
    }
    return IsSIACode(aBemessungsvorschrift) || IsUSCode(aBemessungsvorschrift) ? pstUnten : pstOben;
}

TRows Rows(const TPZWPosition& aPosition, bool aShowNutzhoeheErweitert) {
    TRows rows;
    if (!aPosition.FBeton || !aPosition.FStuetze) return rows;
    const TBauteilposition member = aPosition.FBeton->FBauteilposition;
    const TStuetzentyp typ = aPosition.FStuetze->FTyp;
    const bool wall = typ == stWandEinseitig || typ == stWandZweiseitig;
    rows.FundamentueberstandX = member == btEinzelfundament || member == btStreifenFundament;
    rows.FundamentueberstandY = member == btEinzelfundament;
    rows.Fugenbreite = member == btElementDecke;
    // The head must exist, be checked and carry user parameters, all three, before it takes the
    // kEinbindetiefe row away.
    const bool userHead =
        aPosition.FStahlpilz && aPosition.FStahlpilz->FIsChecked && aPosition.FStahlpilz->FIsUserParameter;
    rows.Einbindetiefe = (member == btMassivDecke || member == btFundamentPlatte) && !userHead;
    rows.NutzhoeheXY = aShowNutzhoeheErweitert;
    rows.Plattenbreite = wall;
    // FQuerkraftbereicheBemessen is read through TStuetzeEC2; for a column of another class the
    // cast gives null and zones becomes false.
    const auto* ec2 = dynamic_cast<const TStuetzeEC2*>(aPosition.FStuetze.get());
    const bool zones = aPosition.IsBemessungsvorschriftETA_Z_90_9_901() &&
                       (typ == stEckig || typ == stOval) && ec2 && ec2->FQuerkraftbereicheBemessen;
    rows.Spannweiten = !zones && !wall &&
                       (member == btMassivDecke || member == btElementDecke || member == btFundamentPlatte);
    rows.Einwirkungsdauer = aPosition.IsBemessungsvorschriftSIA262_2013();
    rows.Groesstkorn = aPosition.IsBemessungsvorschriftSIA262();
    rows.Druckstrebenwinkel = aPosition.IsBemessungsvorschriftETA_Z_90_9_901() && wall;
    return rows;
}

// The fields are the text id, suffix and formula for x, then the same for y. A straight wall has
// one span caption, except stWandZweiseitig away from a strip footing, which has one for each
// side, {l}_{x,r} and {l}_{x,l}, both in x.
TSpanCaptions SpanCaptions(TStuetzentyp aTyp, TBauteilposition aBauteilposition) {
    if (aTyp == stWandEinseitig) return {400117, "", "{l}_{x}", 0, "", "{l}_{x}"};
    if (aTyp == stWandZweiseitig) {
        if (aBauteilposition == btStreifenFundament) return {400117, " X", "{l}_{x}", 0, "", "{l}_{x}"};
        return {20000242, "", "{l}_{x,r}", 20000243, "", "{l}_{x,l}"};
    }
    return {400232, " X", "{l}_{x}", 400232, " Y", "{l}_{y}"};
}

}  // namespace pzw::betonpage
