/*
 * Checks a wall's shear per side and lays straight strings of studs for it, product by product.
 * Calc runs the check once into a record that does not depend on the product, then copies that
 * record into a new result for every product of the catalogue. The items of a result, one per
 * loaded side, carry the shear values from there on: InitItem derives spacings and studded length
 * from them, and VerlegenRichtung adds strings until the side passes. The helpers find an item
 * through the run's current result, so that result must hold its items, with the shear values
 * copied in, before they are called.
 */
#include "calc/eu/calc_gutachten_wand.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/eu/calc_ec2_regeln.h"
#include "data/pzw_db.h"
#include "design/verlegeabschnitt_wand.h"
#include "parameter/model/position.h"
#include "units/checked_int.h"

namespace pzw {

namespace {

// The cast is to a reference, so a position with another kind of load throws std::bad_cast instead
// of yielding null.
TLoadEC2& WallLoadEC2(const TPZWPosition& aPosition) {
    return dynamic_cast<TLoadEC2&>(*aPosition.FLoad);
}

// The two members whose reinforced length is worked out from the soil pressure.
bool IsFundamentBauteil(TBauteilposition aBauteil) {
    return aBauteil == btFundamentPlatte || aBauteil == btStreifenFundament;
}

}  // namespace

// ---- check record ----

void TCalcResultEC2_Z_90_9_901Wand::Initialize() {
    TCustomCalcResultEC2::Initialize();
    QuerkraftRechts.Initialize();
    QuerkraftLinks.Initialize();
    z = 0.0;
}

// Fills existing items and creates none: a side whose item is missing is skipped silently, so the
// caller adds the items first. Fz is set before the early return and is later the lever arm of the
// stud design.
void TCalcResultEC2_Z_90_9_901Wand::CopyToResult(TCustomResultEU& aResult) const {
    TCustomCalcResultEC2::CopyToResult(aResult);
    aResult.Fz = z;
    auto* wand = dynamic_cast<TResultEC2_Z90_9_901Wand*>(&aResult);
    if (!wand || !wand->FItems) return;
    if (auto* item = wand->FItems->GetItemByDirection(qRight))
        CopyQuerkraft(QuerkraftRechts, QuerkraftRechts.Kappa, true, *item);
    if (auto* item = wand->FItems->GetItemByDirection(qLeft))
        CopyQuerkraft(QuerkraftLinks, QuerkraftRechts.Kappa, true, *item);
}

// ---- calculator ----

TPZWCalcEC_Z90_9_901_Wand::TPZWCalcEC_Z90_9_901_Wand() = default;
TPZWCalcEC_Z90_9_901_Wand::~TPZWCalcEC_Z90_9_901_Wand() = default;

TVerlegeart TPZWCalcEC_Z90_9_901_Wand::GetVerlegeart(const TRunEU&, TVerlegeart aVerlegeart,
                                                     TBauteilposition) const {
    return VerlegeartOptimiert(aVerlegeart);
}

// Null when the current result is of another type. Verlegen and VerlegenRichtung dereference it
// unchecked, which holds because Calc skips such results before laying.
TResultEC2_Z90_9_901Wand* TPZWCalcEC_Z90_9_901_Wand::WandResult(const TRunEU& aRun) {
    return dynamic_cast<TResultEC2_Z90_9_901Wand*>(aRun.CurrentResult);
}

TResultEC2_Z90_9_901Item* TPZWCalcEC_Z90_9_901_Wand::ItemOf(const TRunEU& aRun, TPZWDirection aDirection) {
    const TResultEC2_Z90_9_901Wand* r = WandResult(aRun);
    return r && r->FItems ? r->FItems->GetItemByDirection(aDirection) : nullptr;
}

// Fills the record for one or both sides and derives one common verdict. Nothing here depends on a
// stud product.
void TPZWCalcEC_Z90_9_901_Wand::NachweisWand(TCalcResultEC2_Z_90_9_901Wand& r) const {
    const TBetonEU& beton = Beton();
    const TBewehrungEU& bewehrung = Bewehrung();
    const TLoadEC2& load = WallLoadEC2(*FPosition);
    const TCustomStuetze& stuetze = *FPosition->FStuetze;
    const bool zweiseitig = stuetze.FTyp == stWandZweiseitig;
    const double B = stuetze.B(), A = stuetze.A();
    const double dv = beton.Nutzhoehe() - beton.Einbindetiefe();
    const double c =
        beton.FBauteilposition == btMassivDecke ? beton.BetondeckungOben() : beton.BetondeckungUnten();

    r.Fu1 = B;
    r.z = QuerkraftHebelarm(dv, c);
    // The input is shared by both sides; the lambda below replaces nothing in it but the shear
    // force, so everything else must be set before the first side is computed.
    TQuerkraftEingabe e;
    e.bw = B;
    e.dv = dv;
    e.z = r.z;
    e.fck = beton.fck();
    e.fcd = beton.fcd(FPosition->FBemessungsvorschrift);
    e.GammaC = beton.GammaMc();
    e.Kappa = beton.Kappa(true);
    e.Faktorvmin = beton.GetFaktorvmin();
    e.RhoX = bewehrung.FRhoX;
    e.Druckstrebenwinkel = beton.FDruckstrebenwinkel;
    // The overhang and the wall thickness A set the reduction for strip footings; other members
    // keep the full shear.
    const double faktor = beton.FBauteilposition == btStreifenFundament
                              ? StreifenfundamentFaktor(beton.FFundamentueberstand_x.GetValueIn(lu_mm), A)
                              : 1.0;

    // The line load is per metre and B is in mm, so 200 kN/m on a wall of 3000 mm gives 600 kN.
    // Static and dynamic parts get the same factor, and the unreduced values stay in the record
    // beside the reduced ones.
    const auto side = [&](TCalcResultQuerkraft& s, double vd, double vddyn) {
        s.Ved = vd * 0.001 * B;
        s.DeltaVed = vddyn * 0.001 * B;
        s.Vedred = s.Ved * faktor;
        s.DeltaVedred = s.DeltaVed * faktor;
        e.Ved = s.Vedred;
        BerechneQuerkraft(e, s);
    };
    side(r.QuerkraftRechts, load.Fvd_r, load.Fvddyn_r);
    if (zweiseitig) side(r.QuerkraftLinks, load.Fvd_l, load.Fvddyn_l);

    // The left side of a one-sided wall is never computed, so it is left out here; its resistances
    // would otherwise enter the divisions below.
    const TCalcResultQuerkraft* sides[] = {&r.QuerkraftRechts, zweiseitig ? &r.QuerkraftLinks : nullptr};
    bool ohne = true, moeglich = true;
    double uOhne = 0.0, uMax = 0.0;
    // One side that fails decides for the wall, and the utilisation is that of the worst side.
    // With V_Rd,c = 400 and V_Rd,max = 900, reduced shears of 300 and 500 give studs required at
    // 500 / 900 = 55.6 %. With 300 and 350 no studs are needed, and the figure is 350 / 400 = 87.5
    // %.
    for (const TCalcResultQuerkraft* s : sides) {
        if (!s) continue;
        ohne = ohne && s->Vedred <= s->Vrdc;
        moeglich = moeglich && s->Vedred <= s->Vrdmax;
        uOhne = std::max(uOhne, 100 * s->Vedred / s->Vrdc);
        uMax = std::max(uMax, 100 * s->Vedred / s->Vrdmax);
    }
    if (ohne) {
        r.FResultKind = rkPZWNichtErforderlich;
        r.FAuslastung = uOhne;
    } else {
        r.FResultKind = moeglich ? rkPZWErforderlich : rkPZWNichtMoeglich;
        r.FAuslastung = uMax;
    }
}

// Returns 0 without an item, which VerlegenRichtung treats as a spacing no arrangement can meet.
double TPZWCalcEC_Z90_9_901_Wand::GetSqmax(const TRunEU& aRun, TPZWDirection aDirection) const {
    const TResultEC2_Z90_9_901Item* item = ItemOf(aRun, aDirection);
    if (!item) return 0.0;
    return CalcMaxAbstandEC2(item->FVrdmax, item->FVedred, Beton().Plattendicke(), Bewehrung().FRhoX,
                             Bewehrung().FRhoY, Beton().fck());
}

// Unlike GetSqmax this still calls the rule without an item, with both forces as 0.
double TPZWCalcEC_Z90_9_901_Wand::GetSlmax(const TRunEU& aRun, TPZWDirection aDirection) const {
    const TResultEC2_Z90_9_901Item* item = ItemOf(aRun, aDirection);
    const double ved = item ? item->FVed : 0.0, vrdmax = item ? item->FVrdmax : 0.0;
    return GetSlmaxWand(ved, vrdmax, Beton().Plattendicke(), Beton().fck());
}

// The studded length in mm measured for one side. A slab takes it from the load input; footings
// derive it from the width of soil pressure needed to carry the shear above V_Rd,c.
double TPZWCalcEC_Z90_9_901_Wand::GetBewehrterBereich(const TRunEU& aRun, TPZWDirection aDirection) const {
    const TBetonEU& beton = Beton();
    const TLoadEC2& load = WallLoadEC2(*FPosition);
    const TResultEC2_Z90_9_901Item* item = ItemOf(aRun, aDirection);
    // VRd,c holds for the whole wall length B; the line load vd is per metre.
    const double B = FPosition->FStuetze->B();
    // Brings the resistance back to one metre: 300 kN on a wall of 2000 mm is 150 kN/m. A missing
    // item or a zero wall length counts as no resistance and avoids the division.
    const double vrdc = item && B > 0 ? item->FVrdc * (1000.0 / B) : 0.0;
    const bool rechts = aDirection == qRight;
    const double vd = rechts ? load.Fvd_r : load.Fvd_l;
    const double sigma = rechts ? load.FBodenpressung_r : load.FBodenpressung_l;
    double ls = 0.0;
    switch (beton.FBauteilposition) {
        case btMassivDecke:
            ls = rechts ? load.FBewehrterBereich_r : load.FBewehrterBereich_l;
            break;
        case btFundamentPlatte:
            // Without soil pressure no length follows; Calc refuses such a footing side.
            if (sigma > 0) ls = beton.Nutzhoehe() + (vd - vrdc) * 1000 / sigma;
            break;
        case btStreifenFundament:
            // With vd = 250, vrdc = 150 and a soil pressure of 200 kN/m², the excess needs 100 *
            // 1000 / 200 = 500 mm. Half of a 300 mm wall is taken off, which leaves 350 mm.
            if (sigma > 0) ls = (vd - vrdc) * 1000 / sigma - FPosition->FStuetze->A() / 2;
            break;
        default:
            break;
    }
    return RoundEven(ls);
}

// The order matters, as each spacing builds on the one before: a largest spacing of 187 mm is
// rounded down to sl = 180, and the first stud sits at half of it, 90. The item must already hold
// its shear values, because the getters look it up again by direction.
void TPZWCalcEC_Z90_9_901_Wand::InitItem(const TRunEU& aRun, TResultEC2_Z90_9_901Item& aItem) const {
    const TPZWDirection dir = aItem.FDirection;
    aItem.Fsqmax = GetSqmax(aRun, dir);
    aItem.Fslmax = GetSlmax(aRun, dir);
    aItem.Fsl = FloorToInt(aItem.Fslmax / 10) * 10;
    aItem.FFirst = RoundEven(aItem.Fsl / 2.0);
    aItem.Fls = TruncToInt(GetBewehrterBereich(aRun, dir));
}

int TPZWCalcEC_Z90_9_901_Wand::CalcAnkerProSchiene(double sl, double ls) const {
    const TBetonEU& beton = Beton();
    double L = ls;
    // In a strip footing the length stops one stud spacing short of the overhang: ls = 700, an
    // overhang of 800 and sl = 150 give 650 mm.
    if (beton.FBauteilposition == btStreifenFundament)
        L = std::min(ls, beton.FFundamentueberstand_x.GetValueIn(lu_mm) - sl);
    // The namespace must stay: the unqualified name would find this member and call it without
    // end.
    return pzw::CalcAnkerProSchiene(sl, L);
}

double TPZWCalcEC_Z90_9_901_Wand::CalcErfDurchmesserRichtung(const TRunEU& aRun, int aRails,
                                                             const TResultEC2_Z90_9_901Item& aItem,
                                                             const catalogue::TAnchorEUDB& aPZW) const {
    return CalcErfDurchmesserQuerkraft(aItem.Fsl, aRails, aItem.FVedred, aRun.CurrentResult->Fz,
                                       aPZW.fyk.GetValueIn(su_N_mm2), Bewehrung().GammaMs(), aItem.FThetaPZW);
}

// Reads the item of the current result, not one passed in, so VerlegenRichtung must have stored
// the dynamic resistance there first. A missing item fails the check.
bool TPZWCalcEC_Z90_9_901_Wand::IsDeltaVOk(const TRunEU& aRun, TPZWDirection aDirection) const {
    const TResultEC2_Z90_9_901Item* item = ItemOf(aRun, aDirection);
    return item && item->FDeltaVedred <= item->FDeltaVrdsy;
}

// Lays one side, raising the number of strings by one until diameter, dynamic load, earthquake
// check and string spacing all pass, so the first count that passes is kept. False means that a
// side needing studs got no arrangement; a side that needs none succeeds even without a section.
bool TPZWCalcEC_Z90_9_901_Wand::VerlegenRichtung(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW,
                                                 TResultEC2_Z90_9_901Item& aItem) const {
    TResultEC2_Z90_9_901Wand& R = *WandResult(aRun);
    const TCustomStuetze& stuetze = *FPosition->FStuetze;
    const TBetonEU& beton = Beton();
    const TEinstellung& einstellung = *FPosition->FEinstellung;
    // An unchecked cast: the run must carry the wall's section list that Calc creates.
    auto& list = static_cast<TVerlegeabschnittlistEC2Wand&>(*aRun.Verlegeabschnitte);
    const TCustomRundschnitt* schnitt = GetVerlegeRundschnitt();
    // A side that needs studs but has no strip to lay them on has no arrangement.
    const bool noetig = aItem.FVedred > aItem.FVrdc;
    if (!schnitt) return !noetig;
    list.InitializeRundschnitt(*schnitt, stuetze);

    const double da = aPZW.da.GetValueIn(lu_mm);
    const double fyk = aPZW.fyk.GetValueIn(su_N_mm2);
    const double apzw = std::numbers::pi / 4 * da * da;
    const TVerlegeart art = GetVerlegeart(aRun, einstellung.FVerlegeart, beton.FBauteilposition);
    bool gefunden = false;
    for (auto& section : list.FObjects) {
        if (section->FDirection != aItem.FDirection) continue;
        gefunden = true;
        const int n = CalcAnkerProSchiene(aItem.Fsl, aItem.Fls);
        R.FMaxAnkerabstand = aItem.Fls;
        // Concrete alone carries this side. The section is marked as having no strings and still
        // counts as found.
        if (aItem.FVedred <= aItem.FVrdc) {
            section->FNoRails = true;
            continue;
        }
        // No string spacing below a largest spacing of 0: no number of strings passes.
        if (!(aItem.Fsqmax > 0)) return false;
        // One string is added here and another at the start of the loop, so a single string is
        // never tried.
        section->AddRail();
        for (;;) {
            // Tested before adding, so the largest permitted count is still tried once; when it
            // fails, the next pass ends the search.
            if (section->AnzahlRails() >= kMaxStraengeQuerkraft) return false;
            section->AddRail();
            const int rails = section->AnzahlRails();
            aItem.Fsq = TruncToInt(TResultEC2_Z90_9_901Wand::CalcAbstandStraenge(stuetze.B(), aItem.Faq,
                                                                                 stuetze.FRaender, rails));
            const double dErf = CalcErfDurchmesserRichtung(aRun, rails, aItem, aPZW);
            section->VerlegeSchienen(aPZW, *R.Stranglist(), beton, stuetze, R,
                                     einstellung.FAnkerLaengeRundungstype, art, n, einstellung.FAnkeranzahlC);
            R.FApzw.SetValueAndUnit(apzw, su_mm2, true);
            const TQuerkraftStahl stahl = BerechneQuerkraftStahl(rails, apzw, aItem.Fsl, fyk, aItem.FThetaPZW,
                                                                 R.Fz, Bewehrung().GammaMs());
            // The resistances must be in the item before the condition below, since IsDeltaVOk
            // reads them from there. They are overwritten for each count, and the last one stays.
            aItem.FAsPZW = stahl.AsPZW;
            aItem.FVrdsy = stahl.Vrdsy;
            aItem.FDeltaVrdsy = stahl.DeltaVrdsy;
            // Diameter and string spacing must be strictly on the passing side: a stud of exactly
            // the required diameter, or a spacing equal to the largest one, leads to one more
            // string.
            if (da > dErf && IsDeltaVOk(aRun, aItem.FDirection) && IsErdbebenOk(aRun, aPZW) &&
                aItem.Fsq < aItem.Fsqmax)
                break;
        }
    }
    return gefunden || !noetig;
}

// Lays the sides in turn and gives up at the first that fails, before the totals are written. The
// two stud counts of the interface are unused, as each side works out its own number per rail.
void TPZWCalcEC_Z90_9_901_Wand::Verlegen(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW, int, int) const {
    TResultEC2_Z90_9_901Wand& R = *WandResult(aRun);
    const double da = aPZW.da.GetValueIn(lu_mm);
    for (std::size_t k = 0; k < R.FItems->Count(); ++k) {
        if (!VerlegenRichtung(aRun, aPZW, *(*R.FItems)[k])) {
            KeineLeistenanordnung(aRun);
            return;
        }
    }
    TCustomSchienenstrangList& straenge = *R.Stranglist();
    R.FKurzeSchienenMoeglich = false;
    R.FAnzahlStraenge = static_cast<std::int32_t>(straenge.Count());
    R.FAnzahlLangeStraenge = straenge.CountStandardSchienen();
    R.FAnzahlKurzeStraenge = 0;
    const double apzw = std::numbers::pi / 4 * da * da;
    R.FApzw.SetValueAndUnit(apzw, su_mm2, true);
    // One stud per string is counted: 8 strings of 20 mm studs give 8 * 314.16 = 2513 mm².
    R.FAsc = apzw * R.FAnzahlStraenge;
}

// Produces a result for each product, also for those that cannot be used, with the reason in its
// result kind. An error from the base's Calc ends the run before the old results are cleared.
int TPZWCalcEC_Z90_9_901_Wand::Calc(TPZWPosition& aPosition, TResultListEU& aResultList) {
    TCustomPZWCalcEU::Calc(aPosition, aResultList);
    if (FError != 0) return FError;
    const bool zweiseitig = aPosition.FStuetze->FTyp == stWandZweiseitig;
    // The wall has no steel head and keeps its record apart: its run is the plain one.
    TRunEU run;
    run.Verlegeabschnitte =
        std::make_unique<TVerlegeabschnittlistEC2Wand>(TVerlegeabschnittlistEC2Ex::WandComparer());
    UpdateSchnitte({});
    aPosition.FResultList->Clear();
    aPosition.FResultList->SetCurrentResult(nullptr);

    const TBetonEU& beton = Beton();
    const TBewehrungEU& bewehrung = Bewehrung();
    const TLoadEC2& load = WallLoadEC2(aPosition);
    const TCustomStuetze& stuetze = *aPosition.FStuetze;
    const TEinstellung& einstellung = *aPosition.FEinstellung;
    const double h = beton.Plattendicke();

    TCalcResultEC2_Z_90_9_901Wand r;
    NachweisWand(r);

    const TAnchorListEU& anker = dmPZWDB()->PZWDB().AnchorListEU();
    for (std::size_t k = 0; k < anker.Count(); ++k) {
        const catalogue::TAnchorEUDB& produkt = anker[k];
        TCustomResultEU* result = &NewProductResult(run, aResultList, produkt, stuetze.A(), stuetze.B());
        auto* wand = dynamic_cast<TResultEC2_Z90_9_901Wand*>(result);
        const double da = produkt.da.GetValueIn(lu_mm);
        // The wall's studs are checked with the steel of the bars, not the product's.
        result->FSigmasd = bewehrung.Getfyk(su_N_mm2) / bewehrung.GammaMs();
        result->FVerlegeart = GetVerlegeart(run, einstellung.FVerlegeart, beton.FBauteilposition);

        // Any other result type has no items, so it gets the common values and no layout.
        if (!wand) {
            r.CopyToResult(*result);
            continue;
        }
        // Every side keeps its shear values, a wall that cannot be reinforced too: the check that
        // failed (V_Ed,red above V_Rd,max) is shown and printed with its value and its limit.
        wand->FItems->NewItem(qRight);
        if (zweiseitig) wand->FItems->NewItem(qLeft);
        r.CopyToResult(*result);
        if (r.FResultKind != rkPZWErforderlich && r.FResultKind != rkPZWNichtErforderlich) continue;
        for (std::size_t i = 0; i < wand->FItems->Count(); ++i) {
            TResultEC2_Z90_9_901Item& item = *(*wand->FItems)[i];
            InitItem(run, item);
            item.Faqmin = GetAqminEC2(Beton().fck(), produkt.da.GetValueIn(lu_mm));
            // Rounded up to full 10 mm so the spacing never falls below the minimum: 62 becomes
            // 70.
            item.Faq = CeilToInt(item.Faqmin / 10) * 10;
            // A footing side that needs studs but has no soil pressure has no reinforced length.
            const double sigma = item.FDirection == qRight ? load.FBodenpressung_r : load.FBodenpressung_l;
            if (IsFundamentBauteil(beton.FBauteilposition) && r.FResultKind == rkPZWErforderlich &&
                item.FVedred > item.FVrdc && !(sigma > 0))
                result->FResultKind = rkPZWNichtMoeglich;
        }
        // Comes after the side checks and replaces their verdict, and before the layout, so that
        // an oversized stud is never laid.
        if (IsDurchmesserZuGross(da, h)) result->FResultKind = rkPZWDurchmesserZuGross;

        TCustomSchienenstrangList& straenge = *result->Stranglist();
        if (result->FResultKind == rkPZWErforderlich) {
            Verlegen(run, produkt, 0, einstellung.FAnkeranzahlC);
            // The kind is read again because Verlegen may have found no arrangement; the stud
            // length can be judged only once the strings are laid.
            if (result->FResultKind == rkPZWErforderlich && IsAnkerlaengeZuKlein(produkt, straenge)) {
                straenge.Clear();
                result->FResultKind = rkPZWAnkerlaengeZuKlein;
            }
        } else if (result->FResultKind != rkPZWNichtErforderlich) {
            straenge.Clear();
        }
    }
    return FError;
}

}  // namespace pzw
