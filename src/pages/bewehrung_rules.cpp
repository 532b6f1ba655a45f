/*
 * Keeps the reinforcement of a position consistent: mesh and bar input, steel areas, ratios and
 * effective depths depend on one another, and these functions carry a change of one to the rest.
 * Reaction joins PageReaction with MattenStabReaction, the dialog's share, and both return
 * closures that work on the position later instead of changing it at once. Typing a ratio, an area
 * or a depth drops the mesh and bar input through ResetBewehrung, while typing mesh or bars
 * recalculates depths and ratios. TakeSnapshot and RestoreSnapshot let an edit be undone. The rest
 * fills the lists and decides which rows are visible.
 */
#include "pages/bewehrung_rules.h"

#include <cmath>

#include "parameter/core/inits.h"
#include "parameter/core/types_to_str.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/position.h"
#include "parameter/model/stuetze.h"
#include "persist/persist_utils.h"

namespace pzw::bewehrungpage {

namespace {

// The dash with value 0 stands first, for nothing chosen; aSuffix goes into the text only, so the
// value stays the bare number.
std::vector<TEntry> Numbers(std::initializer_list<int> aValues, const char* aSuffix) {
    std::vector<TEntry> entries{{"-", 0}};
    for (int value : aValues) entries.push_back({std::to_string(value) + aSuffix, value});
    return entries;
}

bool HasValue(const std::vector<TEntry>& aEntries, long long aValue) {
    for (const TEntry& entry : aEntries)
        if (entry.Value == aValue) return true;
    return false;
}

std::vector<TEntry> SpacingEntries() {
    std::vector<TEntry> entries{{"-", 0}};
    for (int mm = 50; mm <= 300; mm += 25) entries.push_back({std::to_string(mm) + " mm", mm});
    return entries;
}

// A count of 1 is not offered: the values are 0 for the dash and then 2 to 20, which is also what
// SpacingListHolds tests against.
std::vector<TEntry> CountEntries() {
    std::vector<TEntry> entries{{"-", 0}};
    for (int n = 2; n <= 20; ++n) entries.push_back({std::to_string(n), n});
    return entries;
}

double Nutzhoehe(const TPZWPosition& aPosition) {
    return aPosition.FBeton ? aPosition.FBeton->Nutzhoehe() : 0.0;
}

}  // namespace

std::vector<TEntry> Stahlsorten(bool aSIA2013) {
    std::vector<TStahlsorteType> grades = {sstB450C, sstB500A, sstB500B, sstB500C, sstB550A,
                                           sstB550B, sstB600A, sstB600B, sstB700B};
    if (aSIA2013) {
        grades.push_back(sstB500BQRB);
        grades.push_back(sstB500CQRB);
    }
    std::vector<TEntry> entries;
    for (TStahlsorteType grade : grades) entries.push_back({TToStr::Stahlsorte(grade), grade});
    return entries;
}

std::vector<TEntry> Neigungen() {
    std::vector<TEntry> entries;
    for (TBewehrungsneigungswinkelType beta : {bnwt0Grad, bnwt30Grad, bnwt45Grad})
        entries.push_back({TToStr::BetaTotaleinsturz(beta) + "\xC2\xB0", beta});
    return entries;
}

// aAustrian counts only together with an EC2 code. That list starts at 8 and goes up to 50, the
// general EC2 list runs from 6 to 40, and the list of the other codes lacks 25, 28 and 32.
std::vector<TEntry> Durchmesser(TBemessungsvorschriftPZW aCode, bool aAustrian) {
    const bool ec2 = aCode == bvEC2 || aCode == bvEC2_Z_90_9_901;
    if (ec2 && aAustrian) return Numbers({8, 10, 12, 14, 16, 20, 26, 30, 36, 40, 50}, " mm");
    if (ec2) return Numbers({6, 8, 10, 12, 14, 16, 18, 20, 22, 25, 26, 28, 30, 32, 34, 40}, " mm");
    return Numbers({6, 8, 10, 12, 14, 16, 18, 20, 22, 26, 30, 34, 40}, " mm");
}

std::vector<TModeEntry> Modi1(TBauteilposition aMember) {
    if (aMember == btEinzelfundament) return {{400111, "", eatAnzahl}};
    return {{400110, "", eatAbstand}};
}

// A single footing under SIA 262, for example, gets the count per metre and the total count but no
// spacing; a slab under another code gets the count per metre and the spacing.
std::vector<TModeEntry> Modi2(TBauteilposition aMember, bool aSIA262) {
    std::vector<TModeEntry> modes{{400111, "/m", eatAnzahl}};
    if (aSIA262) modes.push_back({400111, " ges.", eatAnzahlGesamt});
    if (aMember != btEinzelfundament) modes.push_back({400110, "", eatAbstand});
    return modes;
}

// nearbyint follows the current rounding mode, which by default takes halves to the even
// neighbour: 112.5 becomes 112 and 113.5 becomes 114.
long long RoundHalfEven(double aValue) {
    return static_cast<long long>(std::nearbyint(aValue));
}

// In a count mode the list is fixed and not editable. In spacing mode a stored value missing from
// the list is added with its stored text, so that the edit can show it: 125.3 rounds to 125 and is
// found, 110 is added. Added tells the caller which case applied.
TSpacingList SpacingList(TEingabeAbstandType aMode, double aStored, const std::string& aStoredText,
                         bool aLayer1) {
    TSpacingList list;
    if (aMode != eatAbstand) {
        list.Entries = CountEntries();
        return list;
    }
    list.Editable = true;
    list.Entries = SpacingEntries();
    const long long mm = RoundHalfEven(aStored);
    if (HasValue(list.Entries, mm)) return list;
    list.Added = true;
    TEntry added{aStoredText, static_cast<int>(mm)};
    if (!aLayer1) {
        list.Entries.push_back(added);
        return list;
    }
    // a stable insertion: before the first entry that compares greater
    auto at = list.Entries.begin();
    while (at != list.Entries.end() && CompareLogical(at->Text, added.Text) <= 0) ++at;
    list.Entries.insert(at, added);
    return list;
}

// In spacing mode the answer is yes for each value, because SpacingList adds a missing one. In a
// count mode a number left over from a spacing, such as 150, is not held.
bool SpacingListHolds(TEingabeAbstandType aMode, double aStored) {
    if (aMode == eatAbstand) return true;
    return HasValue(CountEntries(), RoundHalfEven(aStored));
}

// The stored side is rounded before the comparison: a typed 1257 equals a stored 1256.6 and counts
// as no change, which lets a caller keep the unrounded area.
bool TotalDiffers(double aTyped, double aStored) {
    return aTyped != static_cast<double>(RoundHalfEven(aStored));
}

bool RatioDiffers(double aTyped, double aStored) {
    return RoundHalfEven(100 * aTyped) != RoundHalfEven(100 * aStored);
}

// Puts the mesh and bar input back to the defaults of TInits and the ratios to 1. The bending
// areas FBiegebewehrung_Asxges and FBiegebewehrung_Asyges are not touched, so a caller must set
// them to match; it must also save the ratios it wants to keep before the call, as the functions
// below do.
void ResetBewehrung(TBewehrungEU& aBewehrung) {
    using I = TInits::Bewehrung;
    TBewehrungEU& b = aBewehrung;
    b.FMattenbewehrung = false;
    b.FStabbewehrung = false;
    b.FEingabeAbstand1 = eatAbstand;
    b.FStabbewehrung1_Asx.SetValueInGlobalUnit(I::Stabbewehrung1_Asx_(), false);
    b.FStabbewehrung1_Asy.SetValueInGlobalUnit(I::Stabbewehrung1_Asy_(), false);
    b.FStabbewehrung1_ax.SetValueInGlobalUnit(I::Stabbewehrung1_ax_(), false);
    b.FStabbewehrung1_ay.SetValueInGlobalUnit(I::Stabbewehrung1_ay_(), false);
    b.FStabbewehrung1_dx.SetValueInGlobalUnit(I::Stabbewehrung1_dx_(), false);
    b.FStabbewehrung1_dy.SetValueInGlobalUnit(I::Stabbewehrung1_dy_(), false);
    // The SIA reinforcement class starts with the total count, other classes with the count per
    // metre.
    b.FEingabeAbstand2 = dynamic_cast<const TBewehrungSIA*>(&b) ? eatAnzahlGesamt : eatAnzahl;
    b.FStabbewehrung2_Asx.SetValueInGlobalUnit(I::Stabbewehrung2_Asx_(), false);
    b.FStabbewehrung2_Asy.SetValueInGlobalUnit(I::Stabbewehrung2_Asy_(), false);
    b.FStabbewehrung2_ax.SetValueInGlobalUnit(I::Stabbewehrung2_ax_(), false);
    b.FStabbewehrung2_ay.SetValueInGlobalUnit(I::Stabbewehrung2_ay_(), false);
    b.FStabbewehrung2_dx.SetValueInGlobalUnit(I::Stabbewehrung2_dx_(), false);
    b.FStabbewehrung2_dy.SetValueInGlobalUnit(I::Stabbewehrung2_dy_(), false);
    b.FMattenbewehrung_Asx = I::Mattenbewehrung_Asx_();
    b.FMattenbewehrung_Asy = I::Mattenbewehrung_Asy_();
    b.FRhoX = 1;
    b.FRhoY = 1;
    b.FRho = 1;
    b.FRhoXErforderlich = 0;
    b.FRhoYErforderlich = 0;
}

// Takes the mean ratio as the input and derives the rest from it. FRho is read before the reset,
// which would put 1 in its place. The area is depth times ratio times 10: a depth of 200 and a
// ratio of 0.5 give 200 * 0.5 * 10 = 1000 in both directions.
void SetBewehrungsgradMittel(TBewehrungEU& aBewehrung, double aNutzhoehe) {
    const double rho = aBewehrung.FRho;
    ResetBewehrung(aBewehrung);
    aBewehrung.FRhoX = rho;
    aBewehrung.FRhoY = rho;
    aBewehrung.FRho = rho;
    aBewehrung.FBiegebewehrung_Asxges = aNutzhoehe * rho * 10;
    aBewehrung.FBiegebewehrung_Asyges = aNutzhoehe * rho * 10;
}

// Works like SetBewehrungsgradMittel but keeps the two directions apart. The mean is the geometric
// one: ratios of 0.4 and 0.9 give sqrt(0.36) = 0.6, and a 0 in one direction makes the mean 0.
void SetBewehrungsgradXY(TBewehrungEU& aBewehrung, double aNutzhoehe) {
    const double rhoX = aBewehrung.FRhoX;
    const double rhoY = aBewehrung.FRhoY;
    ResetBewehrung(aBewehrung);
    aBewehrung.FBiegebewehrung_Asxges = aNutzhoehe * rhoX * 10;
    aBewehrung.FBiegebewehrung_Asyges = aNutzhoehe * rhoY * 10;
    aBewehrung.FRhoX = rhoX;
    aBewehrung.FRhoY = rhoY;
    aBewehrung.FRho = std::sqrt(rhoX * rhoY);
}

// The opposite direction to SetBewehrungsgradXY: the areas are the input and stay, and the ratios
// are recalculated with the given depth after the reset has set them to 1.
void ApplyBiegebewehrung(TBewehrungEU& aBewehrung, double aNutzhoehe) {
    const double asx = aBewehrung.FBiegebewehrung_Asxges;
    const double asy = aBewehrung.FBiegebewehrung_Asyges;
    ResetBewehrung(aBewehrung);
    aBewehrung.FBiegebewehrung_Asxges = asx;
    aBewehrung.FBiegebewehrung_Asyges = asy;
    aBewehrung.FRhoX = aBewehrung.CalcRhoX(aNutzhoehe);
    aBewehrung.FRhoY = aBewehrung.CalcRhoY(aNutzhoehe);
    aBewehrung.FRho = aBewehrung.CalcRho();
}

// Steps in only where at least one ratio is 0. With mesh or bars entered, the ratios come from
// that input, which is kept; otherwise the mean ratio is taken and SetBewehrungsgradMittel
// rewrites areas and ratios.
void UpdateOnSetup(TBewehrungEU& aBewehrung, double aNutzhoehe) {
    if (aBewehrung.FRhoX != 0 && aBewehrung.FRhoY != 0) return;
    if (aBewehrung.FMattenbewehrung || aBewehrung.FStabbewehrung) {
        aBewehrung.FRhoX = aBewehrung.CalcRhoX(aNutzhoehe);
        aBewehrung.FRhoY = aBewehrung.CalcRhoY(aNutzhoehe);
    } else {
        SetBewehrungsgradMittel(aBewehrung, aNutzhoehe);
    }
}

// A new depth keeps the ratios and changes the areas: at a ratio of 0.5, going from 200 to 250
// raises the area from 1000 to 1250. Mesh and bar input is not kept; it is folded into one mean
// ratio for both directions and then reset, and true reports that loss.
bool UpdateOnNeueNutzhoehe(TBewehrungEU& aBewehrung, double aNutzhoehe) {
    if (!aBewehrung.FMattenbewehrung && !aBewehrung.FStabbewehrung) {
        SetBewehrungsgradXY(aBewehrung, aNutzhoehe);
        return false;
    }
    const double mean = aBewehrung.CalcRho();
    // A mean of 0 leaves the stored ratios in force instead of wiping them out.
    if (mean > 0) {
        aBewehrung.FRho = mean;
        aBewehrung.FRhoX = mean;
        aBewehrung.FRhoY = mean;
    }
    SetBewehrungsgradXY(aBewehrung, aNutzhoehe);
    return true;
}

// Tells beforehand what UpdateOnNeueNutzhoehe will return, since the notice is decided while the
// write is still to come.
bool DropsMattenStabEingabe(const TPZWPosition& aPosition) {
    const auto* b = dynamic_cast<const TBewehrungEU*>(aPosition.FBewehrung.get());
    return b && (b->FMattenbewehrung || b->FStabbewehrung);
}

TReaction PageReaction(int aItem, const TPZWPosition& aPosition) {
    TReaction reaction;
    const auto* b = dynamic_cast<const TBewehrungEU*>(aPosition.FBewehrung.get());
    if (!b || !aPosition.FBeton) return reaction;
    TModelReaction& r = reaction.Model;
    TShow& show = reaction.Show;
    // the reinforcement and the mean effective depth as the write finds them
    const auto on = [](void (*aStep)(TBewehrungEU&, double)) {
        return [aStep](TPZWPosition& aP) {
            aStep(dynamic_cast<TBewehrungEU&>(*aP.FBewehrung), aP.FBeton->Nutzhoehe());
        };
    };
    switch (aItem) {
        case item::kInitEditoren:
        case kPlattendicke:
            show.InitEditoren = true;
            break;
        case item::kMemberPositionChosen: {
            const TBauteilposition member = aPosition.FBeton->FBauteilposition;
            // ShowSicherung does not offer the protection for these members, so the flag goes off
            // with the change.
            if (member == btFundamentPlatte || member == btEinzelfundament) {
                r.Write = [](TPZWPosition& aP) {
                    dynamic_cast<TBewehrungEU&>(*aP.FBewehrung).FSicherungTotaleinsturz = false;
                };
                show.Sicherung = true;
            }
            break;
        }
        case kNutzhoehe:
        case kNutzhoeheX:
        case kNutzhoeheY:
            r.Write = on([](TBewehrungEU& aB, double aD) { UpdateOnNeueNutzhoehe(aB, aD); });
            show.NutzhoeheNotice = DropsMattenStabEingabe(aPosition);
            show.InitEditoren = true;
            show.Grafik = uaRebuild;
            break;
        case kSpannweiteX:
        case kSpannweiteY:
        case kDurchstanzlastUebernommen:
            r.Write = [](TPZWPosition& aP) { CalcStabbewehrungAnzahl(aP); };
            show.InitEditoren = true;
            show.Grafik = uaRebuild;
            break;
        case item::kBewehrungNeu:
            r.Write = [](TPZWPosition& aP) { CalcStabbewehrungAnzahl(aP); };
            show.InitEditoren = true;
            break;
        case kRhoX:
        case kRhoY:
            r.Write = on(SetBewehrungsgradXY);
            show.InitEditoren = true;
            show.Grafik = uaRebuild;
            break;
        case kRho:
            r.Write = on(SetBewehrungsgradMittel);
            show.InitEditoren = true;
            show.Grafik = uaRebuild;
            break;
        case kAsxges:
        case kAsyges:
        case kStahlsorte:
            show.Grafik = uaRebuild;
            break;
        case kSicherung:
            if (b->FSicherungTotaleinsturz) {
                r.Write = [](TPZWPosition& aP) { SetSicherungsWerte(aP); };
                show.SicherungsWerte = true;
            }
            break;
        case kBewehrungBestaetigt:
            show.InitEditoren = true;
            show.Grafik = uaRebuild;
            break;
        default:
            break;
    }
    return reaction;
}

TReaction Reaction(int aItem, const TPZWPosition& aPosition, const TPageState& aPage) {
    TReaction reaction = PageReaction(aItem, aPosition);
    if (!dynamic_cast<const TBewehrungEU*>(aPosition.FBewehrung.get()) || !aPosition.FBeton) return reaction;
    // the mesh and bar dialog, which the page tells of every item after itself
    TMattenStabReaction dialog = MattenStabReaction(aItem, aPosition, aPage.ProjektKennung);
    // For kBewehrungNeu, for example, the page contributes CalcStabbewehrungAnzahl and the dialog
    // the repair of the layer 2 spacings. Only Model is moved out of dialog, so its Show can still
    // be read below.
    AppendModelReaction(reaction.Model, std::move(dialog.Model));
    reaction.Show.MattenStab = dialog.Show;
    return reaction;
}

// Chooses one of four fields by layer and direction and replaces its value with the TInits default
// if the list of the current mode cannot hold it. A count of 25, for example, is past the end of
// CountEntries and is replaced. True tells the caller that areas worked out from the old value no
// longer fit.
bool RepairSpacing(TBewehrungEU& aBewehrung, bool aLayer1, bool aX) {
    TLengthValue& field = aLayer1 ? (aX ? aBewehrung.FStabbewehrung1_ax : aBewehrung.FStabbewehrung1_ay)
                                  : (aX ? aBewehrung.FStabbewehrung2_ax : aBewehrung.FStabbewehrung2_ay);
    const TEingabeAbstandType mode = aLayer1 ? aBewehrung.FEingabeAbstand1 : aBewehrung.FEingabeAbstand2;
    if (SpacingListHolds(mode, field.Value())) return false;
    using I = TInits::Bewehrung;
    const double fallback = aLayer1 ? (aX ? I::Stabbewehrung1_ax_() : I::Stabbewehrung1_ay_())
                                    : (aX ? I::Stabbewehrung2_ax_() : I::Stabbewehrung2_ay_());
    field.SetValueInGlobalUnit(fallback, false);
    return true;
}

TMattenStabReaction MattenStabReaction(int aItem, const TPZWPosition& aPosition, TProjektKennungType aKind) {
    TMattenStabReaction reaction;
    if (!dynamic_cast<const TBewehrungEU*>(aPosition.FBewehrung.get()) || !aPosition.FBeton) return reaction;
    TModelReaction& r = reaction.Model;
    TMattenStabShow& show = reaction.Show;
    const auto bewehrung = [](TPZWPosition& aP) -> TBewehrungEU& {
        return dynamic_cast<TBewehrungEU&>(*aP.FBewehrung);
    };
    // the depths and the ratios from the reinforcement entered
    const auto fromReinforcement = [aKind, bewehrung](TPZWPosition& aP) {
        // With no reinforcement entered there is nothing to derive from, and the present depths
        // and ratios stay. Otherwise the depths go first, so that the new ones are in place when
        // the ratios are worked out.
        if (!bewehrung(aP).IsBewehrung()) return;
        ApplyDepthsFromReinforcement(aP, aKind);
        aP.SetBewehrungsgradFromReinforcement(aKind);
    };
    switch (aItem) {
        case kModus1:
            r.Write = [bewehrung, fromReinforcement](TPZWPosition& aP) {
                TBewehrungEU& b = bewehrung(aP);
                // The same field holds a spacing or a count depending on the mode, so the old
                // number would be misread after a switch: 150 mm would become 150 bars. It
                // restarts at 0, the dash, for a spacing and at 2, the smallest count offered, for
                // a count.
                const double value = b.FEingabeAbstand1 == eatAbstand ? 0 : 2;
                b.FStabbewehrung1_ax.SetValueInGlobalUnit(value, false);
                b.FStabbewehrung1_ay.SetValueInGlobalUnit(value, false);
                RepairSpacing(b, true, true);
                RepairSpacing(b, true, false);
                fromReinforcement(aP);
            };
            show.Grundbewehrung = show.NumberEdits = show.RatioLabels = true;
            show.Grafik = uaRebuild;
            break;
        case item::kBewehrungNeu:
            r.Write = [bewehrung, fromReinforcement](TPZWPosition& aP) {
                RepairSpacing(bewehrung(aP), false, true);
                RepairSpacing(bewehrung(aP), false, false);
                fromReinforcement(aP);
            };
            show.Zulagebewehrung = show.NumberEdits = show.RatioLabels = true;
            show.Grafik = uaRebuild;
            break;
        case kAsxges:
        case kAsyges:
            r.Write = [bewehrung](TPZWPosition& aP) {
                ApplyBiegebewehrung(bewehrung(aP), aP.FBeton->Nutzhoehe());
            };
            show.InitEditoren = show.RatioLabels = true;
            break;
        case kRhoX:
        case kRhoY:
            r.Write = [bewehrung](TPZWPosition& aP) {
                SetBewehrungsgradXY(bewehrung(aP), aP.FBeton->Nutzhoehe());
            };
            show.InitEditoren = show.RatioLabels = true;
            break;
        case kMatteAsx:
        case kMatteAsy:
        case kStahlsorte:
            show.RatioLabels = true;
            show.Grafik = uaRebuild;
            break;
        case item::kInitEditoren:
            show.InitEditoren = true;
            break;
        default:
            // Relies on the item ids of each range being consecutive. Ids with a case of their own
            // above do not get here, even if they lie inside a range.
            if ((aItem >= kMattenbewehrung && aItem <= kGrundY) ||
                (aItem >= kStab2Asx && aItem <= kStab2DY)) {
                r.Write = fromReinforcement;
                show.NumberEdits = show.RatioLabels = true;
                show.Grafik = uaRebuild;
            }
            break;
    }
    // the items that bind the dialog's editors anew: the spacing lists take only what they hold;
    // a replaced spacing changes the areas, so the ratios follow it (the depths stay)
    switch (aItem) {
        case item::kInitEditoren:
        case kAsxges:
        case kAsyges:
        case kRhoX:
        case kRhoY:
            r.Repair = [aKind, bewehrung](TPZWPosition& aP) {
                TBewehrungEU& b = bewehrung(aP);
                bool replaced = false;
                // The call stands left of the or, so it runs for each of the four fields even
                // after one has been replaced.
                for (const bool layer1 : {true, false})
                    for (const bool x : {true, false}) replaced = RepairSpacing(b, layer1, x) || replaced;
                if (replaced && b.IsBewehrung()) aP.SetBewehrungsgradFromReinforcement(aKind);
                return std::vector<int>{};
            };
            break;
        default:
            break;
    }
    return reaction;
}

// In the count modes the spacing fields hold numbers of bars, so each count is first turned into a
// spacing and then, with the diameter, into an area. With both layers in spacing mode the function
// changes nothing.
void CalcStabbewehrungAnzahl(TPZWPosition& aPosition) {
    auto* b = dynamic_cast<TBewehrungEU*>(aPosition.FBewehrung.get());
    if (!b || !aPosition.FBeton) return;
    const auto area = [](double aDiameter, double aCount, double aSpacing) {
        return aCount <= 0 ? 0.0 : TBewehrungEU::GetStabbewehrungAs(aDiameter, aSpacing);
    };
    const bool counts1 = b->FEingabeAbstand1 == eatAnzahl;
    const bool counts2 = b->FEingabeAbstand2 == eatAnzahl || b->FEingabeAbstand2 == eatAnzahlGesamt;
    if (counts1) {
        const double nx = b->FStabbewehrung1_ax.Value();
        const double ny = b->FStabbewehrung1_ay.Value();
        b->FStabbewehrung1_Asx.SetValueInGlobalUnit(
            area(b->FStabbewehrung1_dx.Value(), nx,
                 nx > 0 ? TPZWPosition::GetBewehrungAbstandX_Anzahl_m(nx) : 0),
            false);
        b->FStabbewehrung1_Asy.SetValueInGlobalUnit(
            area(b->FStabbewehrung1_dy.Value(), ny,
                 ny > 0 ? TPZWPosition::GetBewehrungAbstandY_Anzahl_m(ny) : 0),
            false);
    }
    if (counts2) {
        const double nx = b->FStabbewehrung2_ax.Value();
        const double ny = b->FStabbewehrung2_ay.Value();
        const bool total = b->FEingabeAbstand2 == eatAnzahlGesamt;
        const double sx = nx <= 0 ? 0
                          : total ? aPosition.GetBewehrungAbstandX_Anzahl_ges(nx)
                                  : TPZWPosition::GetBewehrungAbstandX_Anzahl_m(nx);
        const double sy = ny <= 0 ? 0
                          : total ? aPosition.GetBewehrungAbstandY_Anzahl_ges(ny)
                                  : TPZWPosition::GetBewehrungAbstandY_Anzahl_m(ny);
        b->FStabbewehrung2_Asx.SetValueInGlobalUnit(area(b->FStabbewehrung2_dx.Value(), nx, sx), false);
        b->FStabbewehrung2_Asy.SetValueInGlobalUnit(area(b->FStabbewehrung2_dy.Value(), ny, sy), false);
    }
    if (!counts1 && !counts2) return;
    const double d = Nutzhoehe(aPosition);
    // Mesh and bars determine the areas; without them the ratios do, by the same depth times ratio
    // times 10 as in SetBewehrungsgradXY. The ratios are recalculated afterwards in either case.
    if (b->FMattenbewehrung || b->FStabbewehrung) {
        b->FBiegebewehrung_Asxges = b->CalcAsxges();
        b->FBiegebewehrung_Asyges = b->CalcAsyges();
    } else {
        b->FBiegebewehrung_Asxges = d * b->FRhoX * 10;
        b->FBiegebewehrung_Asyges = d * b->FRhoY * 10;
    }
    b->FRhoX = b->CalcRhoX(d);
    b->FRhoY = b->CalcRhoY(d);
    b->FRho = std::sqrt(b->FRhoX * b->FRhoY);
}

// Subtracts the bottom cover once from a depth and twice from a column side: a depth of 210 and a
// cover of 30 give 180, a side of 300 gives 300 - 60 = 240.
void SetSicherungsWerte(TPZWPosition& aPosition) {
    auto* b = dynamic_cast<TBewehrungEU*>(aPosition.FBewehrung.get());
    if (!b || !aPosition.FBeton || !aPosition.FStuetze) return;
    const TCustomBeton& beton = *aPosition.FBeton;
    const TCustomStuetze& stuetze = *aPosition.FStuetze;
    const double cu = beton.FBetondeckungUnten.Value();
    b->FDintx = beton.FNutzhoehe_dx.Value() - cu;
    b->FDinty = beton.FNutzhoehe_dy.Value() - cu;
    switch (stuetze.FTyp) {
        case stEckig:
        case stRund:
        case stOval:
            b->FSintx = stuetze.A() - 2 * cu;
            b->FSinty = stuetze.B() - 2 * cu;
            break;
        // These walls take B and C as their sides instead of A and B. Straight walls reach the
        // default and keep the old FSintx and FSinty.
        case stWandEnde:
        case stWandEcke:
            b->FSintx = stuetze.B() - 2 * cu;
            b->FSinty = stuetze.C() - 2 * cu;
            break;
        default:
            break;
    }
}

// A field added here must also be added to RestoreSnapshot, or undoing an edit would leave it
// changed. Without a TBewehrungEU the snapshot keeps its defaults, the depths included.
TTempParameter TakeSnapshot(const TPZWPosition& aPosition) {
    TTempParameter s;
    const auto* b = dynamic_cast<const TBewehrungEU*>(aPosition.FBewehrung.get());
    if (!b) return s;
    s.Mattenbewehrung = b->FMattenbewehrung;
    s.Stabbewehrung = b->FStabbewehrung;
    s.Mattensorte = b->FMattensorte;
    s.MatteAsx = b->FMattenbewehrung_Asx;
    s.MatteAsy = b->FMattenbewehrung_Asy;
    s.Stab1Asx = b->FStabbewehrung1_Asx.Value();
    s.Stab1Asy = b->FStabbewehrung1_Asy.Value();
    s.Stab2Asx = b->FStabbewehrung2_Asx.Value();
    s.Stab2Asy = b->FStabbewehrung2_Asy.Value();
    s.Stab1dx = b->FStabbewehrung1_dx.Value();
    s.Stab1dy = b->FStabbewehrung1_dy.Value();
    s.Stab2dx = b->FStabbewehrung2_dx.Value();
    s.Stab2dy = b->FStabbewehrung2_dy.Value();
    s.Stab1ax = b->FStabbewehrung1_ax.Value();
    s.Stab1ay = b->FStabbewehrung1_ay.Value();
    s.Stab2ax = b->FStabbewehrung2_ax.Value();
    s.Stab2ay = b->FStabbewehrung2_ay.Value();
    s.Modus1 = b->FEingabeAbstand1;
    s.Modus2 = b->FEingabeAbstand2;
    s.Asxges = b->FBiegebewehrung_Asxges;
    s.Asyges = b->FBiegebewehrung_Asyges;
    s.RhoX = b->FRhoX;
    s.RhoY = b->FRhoY;
    s.Rho = b->FRho;
    if (aPosition.FBeton) {
        s.Nutzhoehe_dx = aPosition.FBeton->FNutzhoehe_dx.Value();
        s.Nutzhoehe_dy = aPosition.FBeton->FNutzhoehe_dy.Value();
    }
    return s;
}

// Writes derived values such as areas and ratios straight back instead of recalculating them, so
// they return as they were even if they did not follow exactly from the input.
void RestoreSnapshot(TPZWPosition& aPosition, const TTempParameter& aSnapshot) {
    auto* b = dynamic_cast<TBewehrungEU*>(aPosition.FBewehrung.get());
    if (!b) return;
    const TTempParameter& s = aSnapshot;
    b->FMattenbewehrung = s.Mattenbewehrung;
    b->FStabbewehrung = s.Stabbewehrung;
    b->FMattensorte = s.Mattensorte;
    b->FMattenbewehrung_Asx = s.MatteAsx;
    b->FMattenbewehrung_Asy = s.MatteAsy;
    b->FStabbewehrung1_Asx.SetValueInGlobalUnit(s.Stab1Asx, false);
    b->FStabbewehrung1_Asy.SetValueInGlobalUnit(s.Stab1Asy, false);
    b->FStabbewehrung2_Asx.SetValueInGlobalUnit(s.Stab2Asx, false);
    b->FStabbewehrung2_Asy.SetValueInGlobalUnit(s.Stab2Asy, false);
    b->FStabbewehrung1_dx.SetValueInGlobalUnit(s.Stab1dx, false);
    b->FStabbewehrung1_dy.SetValueInGlobalUnit(s.Stab1dy, false);
    b->FStabbewehrung2_dx.SetValueInGlobalUnit(s.Stab2dx, false);
    b->FStabbewehrung2_dy.SetValueInGlobalUnit(s.Stab2dy, false);
    b->FStabbewehrung1_ax.SetValueInGlobalUnit(s.Stab1ax, false);
    b->FStabbewehrung1_ay.SetValueInGlobalUnit(s.Stab1ay, false);
    b->FStabbewehrung2_ax.SetValueInGlobalUnit(s.Stab2ax, false);
    b->FStabbewehrung2_ay.SetValueInGlobalUnit(s.Stab2ay, false);
    b->FEingabeAbstand1 = s.Modus1;
    b->FEingabeAbstand2 = s.Modus2;
    b->FBiegebewehrung_Asxges = s.Asxges;
    b->FBiegebewehrung_Asyges = s.Asyges;
    b->FRhoX = s.RhoX;
    b->FRhoY = s.RhoY;
    b->FRho = s.Rho;
    if (aPosition.FBeton) {
        aPosition.FBeton->FNutzhoehe_dx.SetValueInGlobalUnit(s.Nutzhoehe_dx, false);
        aPosition.FBeton->FNutzhoehe_dy.SetValueInGlobalUnit(s.Nutzhoehe_dy, false);
    }
}

// Both directions get the same depth: a thickness of 240 and a distance of 40 give 200 for x and
// y.
TDepths DepthsFromReinforcement(double aH, double aAbstand) {
    return {aH - aAbstand, aH - aAbstand};
}

TDepths ShownDepths(const TPZWPosition& aPosition) {
    if (!aPosition.FBeton) return {};
    return {aPosition.FBeton->FNutzhoehe_dx.Value(), aPosition.FBeton->FNutzhoehe_dy.Value()};
}

bool ApplyDepthsFromReinforcement(TPZWPosition& aPosition, TProjektKennungType aKind) {
    if (!aPosition.FBeton) return false;
    TCustomBeton& beton = *aPosition.FBeton;
    const TDepths depths =
        DepthsFromReinforcement(beton.Plattendicke(), aPosition.CalcNutzhoeheFromReinforcement(aKind));
    const bool changed = !TLengthValue::Equal(depths.X, beton.FNutzhoehe_dx.Value()) ||
                         !TLengthValue::Equal(depths.Y, beton.FNutzhoehe_dy.Value());
    if (!changed) return false;
    beton.FNutzhoehe_dx.SetValueInGlobalUnit(depths.X, false);
    beton.FNutzhoehe_dy.SetValueInGlobalUnit(depths.Y, false);
    return true;
}

// Compares exactly, which works because ApplyDepthsFromReinforcement leaves the fields alone when
// the new depths lie within the tolerance of the old ones.
bool NutzhoeheChanged(const TPZWPosition& aPosition, const TTempParameter& aSnapshot) {
    if (!aPosition.FBeton) return false;
    return aPosition.FBeton->FNutzhoehe_dx.Value() != aSnapshot.Nutzhoehe_dx ||
           aPosition.FBeton->FNutzhoehe_dy.Value() != aSnapshot.Nutzhoehe_dy;
}

// Code, member and column type must all allow it. The column types are those of ShowVerlegebreite,
// the same ones for which SetSicherungsWerte works out FSintx and FSinty.
bool ShowSicherung(TBemessungsvorschriftPZW aCode, TBauteilposition aMember, TStuetzentyp aColumn) {
    const bool code = aCode == bvEC2 || aCode == bvSIA262_2013 || aCode == bvSIA262_2013Gutachten ||
                      aCode == bvEC2_Z_90_9_901;
    const bool member = aMember == btMassivDecke || aMember == btElementDecke;
    return code && member && ShowVerlegebreite(aColumn);
}

bool ShowIntegritaet(TBemessungsvorschriftPZW aCode, bool aSicherung) {
    return aSicherung && (aCode == bvSIA262_2013 || aCode == bvSIA262_2013Gutachten);
}

bool ShowVerlegebreite(TStuetzentyp aColumn) {
    return aColumn == stEckig || aColumn == stRund || aColumn == stOval || aColumn == stWandEnde ||
           aColumn == stWandEcke;
}

}  // namespace pzw::bewehrungpage
