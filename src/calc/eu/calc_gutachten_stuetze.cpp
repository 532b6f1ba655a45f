/*
 * Checks long columns for punching at their corners and for one-way shear along the straight
 * stretches between them, then lays stud rails for each catalogue product. CalcNachweisschnitt, in
 * a slab and a foundation variant, writes the punching check for the corner load into the run's
 * record aRun.Nachweis. If that asks for reinforcement, NachweisQuerkraftbereiche adds the shear
 * zones to the same record. VerlegeProdukte copies the record into a result per product, creates
 * an item for each zone direction and calls Verlegen, which lays the punching rails first and the
 * zone rails after them. The check steps share aRun.Nachweis, the laying steps aRun.CurrentResult.
 */
#include "calc/eu/calc_gutachten_stuetze.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "calc/eu/calc_ec2_regeln.h"
#include "calc/eu/calc_fundament.h"
#include "data/pzw_db.h"
#include "design/rundschnitt_ec2.h"
#include "design/verlegeabschnitt_angular.h"
#include "design/verlegeabschnitt_halforthogonal.h"
#include "design/verlegeabschnitt_wand.h"
#include "geometry/tolerance.h"
#include "parameter/model/position.h"
#include "units/checked_int.h"

namespace pzw {

namespace {

// The position must hold a load of this type: a cast to a reference throws std::bad_cast on any
// other.
TLoadEC2& GutachtenLoadEC2(const TPZWPosition& aPosition) {
    return dynamic_cast<TLoadEC2&>(*aPosition.FLoad);
}

// A column of another type gives nullptr here instead of an exception. The position keeps
// ownership of the column.
TStuetzeEC2* GutachtenStuetzeEC2(const TPZWPosition& aPosition) {
    return dynamic_cast<TStuetzeEC2*>(aPosition.FStuetze.get());
}

}  // namespace

// ---- check record ----

void TCalcResultEC2_Z_90_9_901Stuetze::Initialize() {
    // The zones and z are reset together with the base record, because NachweisQuerkraftbereiche
    // writes only the sides that are switched on; a side left out would otherwise show the values
    // of an earlier check.
    TCalcResultEC2::Initialize();
    RangeLeft.Initialize();
    RangeRight.Initialize();
    RangeTop.Initialize();
    RangeBottom.Initialize();
    z = 0.0;
}

// The zone values reach only directions that already have an item in the result. VerlegeProdukte
// therefore calls this once for the general values and once more after it has created the items.
void TCalcResultEC2_Z_90_9_901Stuetze::CopyToResult(TCustomResultEU& aResult) const {
    TCalcResultEC2::CopyToResult(aResult);
    aResult.Fz = z;
    auto* s = dynamic_cast<TResultEC2_Z90_9_901Stuetze*>(&aResult);
    if (!s || !s->FItems) return;
    const struct {
        TPZWDirection Dir;
        const TCalcResultQuerkraft* Zone;
    } zones[] = {{qTop, &RangeTop}, {qBottom, &RangeBottom}, {qLeft, &RangeLeft}, {qRight, &RangeRight}};
    // Inside this loop z is the table row and hides the member z, the lever arm copied above.
    // Vedred is not passed on, since the zone check does not reduce its force.
    for (const auto& z : zones)
        if (auto* item = s->FItems->GetItemByDirection(z.Dir))
            CopyQuerkraft(*z.Zone, z.Zone->Kappa, false, *item);
}

// ---- base ----

TCustomPZWCalcEC_Z90_9_901_Stuetze::TCustomPZWCalcEC_Z90_9_901_Stuetze() = default;

TCustomPZWCalcEC_Z90_9_901_Stuetze::~TCustomPZWCalcEC_Z90_9_901_Stuetze() = default;

TResultEC2_Z90_9_901Stuetze* TCustomPZWCalcEC_Z90_9_901_Stuetze::StuetzeResult(const TRunEU& aRun) {
    return dynamic_cast<TResultEC2_Z90_9_901Stuetze*>(aRun.CurrentResult);
}

// With a steel head present its plate takes the place of the column section, so the influence
// lengths, load areas and zone widths all follow the head's size.
double TCustomPZWCalcEC_Z90_9_901_Stuetze::SeiteA(const TRunEU& aRun) const {
    const TStahlpilzResultEC2* pilz = RunStahlpilz(aRun);
    return pilz && pilz->FIsVorhanden ? pilz->Fx : FPosition->FStuetze->A();
}

double TCustomPZWCalcEC_Z90_9_901_Stuetze::SeiteB(const TRunEU& aRun) const {
    const TStahlpilzResultEC2* pilz = RunStahlpilz(aRun);
    return pilz && pilz->FIsVorhanden ? pilz->Fy : FPosition->FStuetze->B();
}

// The influence lengths are computed from sides in mm and then brought to m, the unit of the
// spans. Mixing the units would upset the comparisons a > Lx and b > Ly that decide whether a
// direction is long.
TLangstuetzeMasse TCustomPZWCalcEC_Z90_9_901_Stuetze::Masse(const TRunEU& aRun) const {
    const TLoadEC2& load = GutachtenLoadEC2(*FPosition);
    const double a = SeiteA(aRun), b = SeiteB(aRun);
    const TdblPoint l = TStuetzeEC2::GetEinflussLaengen(Beton().Nutzhoehe(), a, b);
    TLangstuetzeMasse m;
    m.a = a / 1000;
    m.b = b / 1000;
    m.Lx = l.x / 1000;
    m.Ly = l.y / 1000;
    m.LLinks = load.FLLinks.GetValueIn(lu_m);
    m.LRechts = load.FLRechts.GetValueIn(lu_m);
    m.LOben = load.FLOben.GetValueIn(lu_m);
    m.LUnten = load.FLUnten.GetValueIn(lu_m);
    return m;
}

// The load's own FVd goes in, not the FVd of the check record: CalcNachweisschnitt stores the
// corner load there, and starting from that would apply the corner share twice.
double TCustomPZWCalcEC_Z90_9_901_Stuetze::GetEcklast(const TRunEU& aRun) const {
    return Ecklast(Masse(aRun), GutachtenLoadEC2(*FPosition).FVd);
}

// FRho is a percentage and the result a plain ratio. With FRho = 2.5, fcd = 17 and fsd = 435 the
// candidates are 0.025, 0.0195 and 0.02, so 0.0195 counts. The shear formula of the zones takes
// FRhoX as a percentage instead.
double TCustomPZWCalcEC_Z90_9_901_Stuetze::Rho1() const {
    const TBetonEU& beton = Beton();
    const TBemessungsvorschriftPZW code = FPosition->FBemessungsvorschrift;
    const TBewehrungEU& bewehrung = Bewehrung();
    return std::min({bewehrung.FRho / 100,
                     0.5 * beton.fcd(code) / bewehrung.Getfsd(beton.FEinwirkungsdauer, code), 0.02});
}

// The direction is ignored: each zone is reinforced over the same length as the punching area,
// taken from Fls of the current result.
double TCustomPZWCalcEC_Z90_9_901_Stuetze::GetBewehrterBereich(const TRunEU& aRun, TPZWDirection) const {
    return aRun.CurrentResult ? RoundEven(aRun.CurrentResult->Fls.GetValueIn(lu_mm)) : 0.0;
}

// Splits the column load over the zones by area and checks each one with BerechneQuerkraft. It
// needs an EC2 column and an existing aRun.Stahlpilz. Fkappa, FFaktorvmin and Fvmin of the record
// are written here too, replacing what CalcNachweisschnitt puts into the same fields.
void TCustomPZWCalcEC_Z90_9_901_Stuetze::NachweisQuerkraftbereiche(TRunEC2& aRun) const {
    TCalcResultEC2_Z_90_9_901Stuetze& r = Record(aRun);
    const TBetonEU& beton = Beton();
    const TLoadEC2& load = GutachtenLoadEC2(*FPosition);
    const TStuetzeEC2& stuetze = *GutachtenStuetzeEC2(*FPosition);
    const TdblPoint kopf{SeiteA(aRun), SeiteB(aRun)};
    // The head's size is handed over only when there is a head; a null pointer leaves the choice
    // of the section to the column.
    const TQuerkraftBereicheInfo info =
        stuetze.Querkraftbereiche(beton.NutzhoeheAsLengthValue(), beton.EinbindetiefeAsLengthValue(),
                                  aRun.Stahlpilz->FIsVorhanden ? &kopf : nullptr);
    const double dv = beton.Nutzhoehe() - beton.Einbindetiefe();
    r.Fkappa = beton.Kappa(true);
    r.FFaktorvmin = beton.GetFaktorvmin();
    r.Fvmin = QuerkraftVmin(r.FFaktorvmin, beton.GammaMc(), r.Fkappa, beton.fck());
    // The cover on the side of the flexural reinforcement is needed for the lever arm: the top one
    // for btMassivDecke, the bottom one for the other member types.
    const double c =
        beton.FBauteilposition == btMassivDecke ? beton.BetondeckungOben() : beton.BetondeckungUnten();
    r.z = QuerkraftHebelarm(dv, c);

    TQuerkraftEingabe e;
    e.dv = dv;
    e.z = r.z;
    e.fck = beton.fck();
    e.fcd = beton.fcd(FPosition->FBemessungsvorschrift);
    e.GammaC = beton.GammaMc();
    e.Kappa = r.Fkappa;
    e.Faktorvmin = r.FFaktorvmin;
    e.RhoX = Bewehrung().FRhoX;
    e.Druckstrebenwinkel = beton.FDruckstrebenwinkel;
    const TLangstuetzeMasse m = Masse(aRun);
    const double gesamt = Lasteinzugsflaeche(m);
    const double a = SeiteA(aRun), b = SeiteB(aRun);
    // Each zone is as wide as the side less info.Pair: a = 1200 and Pair.x = 600 leave 600 mm. The
    // widths are in mm, the areas in m2. Opposite sides get the same area, the larger of the two,
    // so both are checked for the less favourable span.
    const struct {
        bool On;
        TCalcResultQuerkraft* Zone;
        double bw;
        double Flaeche;
    } zones[] = {{info.Top, &r.RangeTop, a - info.Pair.x, QuerkraftflaecheX(m)},
                 {info.Bottom, &r.RangeBottom, a - info.Pair.x, QuerkraftflaecheX(m)},
                 {info.Left, &r.RangeLeft, b - info.Pair.y, QuerkraftflaecheY(m)},
                 {info.Right, &r.RangeRight, b - info.Pair.y, QuerkraftflaecheY(m)}};
    bool failed = false;
    for (const auto& z : zones) {
        // A side that is off keeps its zeros and takes no part in the utilisation.
        if (!z.On) continue;
        TCalcResultQuerkraft& s = *z.Zone;
        // An area of 1.8 out of 25 m2 with FVd = 1000 gives the zone 72 kN. Without a load area
        // the division is avoided and the zone carries nothing.
        s.Ved = gesamt > 0 ? load.FVd * z.Flaeche / gesamt : 0.0;
        s.DeltaVed = load.FVddyn;
        e.bw = z.bw;
        e.Ved = s.Ved;
        BerechneQuerkraft(e, s);
        // The utilisation can only rise here, so the punching value stays if it is the larger one.
        // 100 percent lies at 0.3 Vrdmax: with Ved = 60 and Vrdmax = 250 it is 100 * 60 / 75 = 80.
        r.FAuslastung = std::max(r.FAuslastung, 100 * s.Ved / (0.3 * s.Vrdmax));
        if (s.Ved > 0.3 * s.Vrdmax) failed = true;
    }
    // The verdict is set after the loop, so that the remaining zones are still computed and
    // FAuslastung shows the worst of them.
    if (failed) r.FResultKind = rkPZWNichtMoeglich;
}

// Without an item for the direction the result is 0, and an Fsqmax of 0 means no arrangement to
// VerlegenRichtung.
double TCustomPZWCalcEC_Z90_9_901_Stuetze::GetSqmax(const TRunEU& aRun, TPZWDirection aDirection) const {
    const TResultEC2_Z90_9_901Stuetze* R = StuetzeResult(aRun);
    const TResultEC2_Z90_9_901Item* item = R ? R->FItems->GetItemByDirection(aDirection) : nullptr;
    if (!item) return 0.0;
    return CalcMaxAbstandEC2(item->FVrdmax, item->FVed, Beton().Plattendicke(), Bewehrung().FRhoX,
                             Bewehrung().FRhoY, Beton().fck());
}

// Prepares one direction for laying: the largest string spacing, the stud spacing, the distance to
// the first stud and the length to reinforce.
void TCustomPZWCalcEC_Z90_9_901_Stuetze::InitItem(const TRunEU& aRun, TResultEC2_Z90_9_901Item& aItem) const {
    const TBetonEU& beton = Beton();
    const double d = beton.Nutzhoehe(), e = beton.Einbindetiefe();
    const TBauteilposition member = beton.FBauteilposition;
    aItem.Fsqmax = GetSqmax(aRun, aItem.FDirection);
    // The largest 32-bit integer means that no separate limit of the stud spacing applies.
    aItem.Fslmax = std::numeric_limits<std::int32_t>::max();
    const TVerlegeart p = GetVerlegeart(aRun, FPosition->FEinstellung->FVerlegeart, member);
    // This list stays empty; it exists only to ask its spacing rules, which depend on the placing
    // type, the depths and the member.
    const TVerlegeabschnittlistAngularEC2 regeln(
        TCustomVerlegeabschnittAngularList::ComparerOf<TVerlegeabschnittComparer_Oeffnungswinkel>());
    // Fsl must be set before FFirst, because both rules for the first length start from the stud
    // spacing.
    aItem.Fsl = regeln.GetFirstAnkerabstand(p, d, e, member);
    if (p == vaGeteiltOptimiert || p == vaUnGeteiltOptimiert)
        aItem.FFirst = regeln.GetErsteLaengeOptimiert(aItem.Fsl, d, e, member);
    else
        aItem.FFirst = regeln.GetErsteLaengeStandard(aItem.Fsl, d, e, member);
    aItem.Fls = TruncToInt(GetBewehrterBereich(aRun, aItem.FDirection));
}

// The required diameter falls with the square root of the number of rails: four rails need half
// the diameter of one. VerlegenRichtung relies on this when it adds rails.
double TCustomPZWCalcEC_Z90_9_901_Stuetze::CalcErfDurchmesserRichtung(
    const TRunEU& aRun, int aRails, const TResultEC2_Z90_9_901Item& aItem,
    const catalogue::TAnchorEUDB& aPZW) const {
    return CalcErfDurchmesserQuerkraft(aItem.Fsl, aRails, aItem.FVed, aRun.CurrentResult->Fz,
                                       aPZW.fyk.GetValueIn(su_N_mm2), Bewehrung().GammaMs(), aItem.FThetaPZW);
}

// Lays the strings of one direction in its strips and returns false when there is no arrangement.
// The run must be a TRunEC2 whose Querkraftabschnitte BeginRun has created, and CurrentResult must
// be a long-column result, since both are used without a test.
bool TCustomPZWCalcEC_Z90_9_901_Stuetze::VerlegenRichtung(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW,
                                                          TResultEC2_Z90_9_901Item& aItem,
                                                          int aAnkeranzahl) const {
    // The zones are laid in the Eurocode 2 run only, which holds their sections and the head.
    auto& run = dynamic_cast<TRunEC2&>(aRun);
    TResultEC2_Z90_9_901Stuetze& R = *StuetzeResult(aRun);
    const TCustomStuetze& stuetze = *FPosition->FStuetze;
    const TBetonEU& beton = Beton();
    const TEinstellung& einstellung = *FPosition->FEinstellung;
    const TCustomRundschnitt* schnitt = GetVerlegeRundschnitt();
    // A side that needs studs but has no strip to lay them on has no arrangement.
    const bool noetig = aItem.FVed > aItem.FVrdc;
    // Without a design section nothing can be laid, which is a failure only if the concrete alone
    // does not carry the zone.
    if (!schnitt) return !noetig;
    TVerlegeabschnittlistEC2Stuetze& zonen = *run.Querkraftabschnitte;
    zonen.InitializeRundschnitt(*schnitt, stuetze, FPosition->FStahlpilz.get(), run.Stahlpilz->FIsVorhanden);
    const double da = aPZW.da.GetValueIn(lu_mm);
    const double fyk = aPZW.fyk.GetValueIn(su_N_mm2);
    const double apzw = std::numbers::pi / 4 * da * da;
    const TVerlegeart art = GetVerlegeart(aRun, einstellung.FVerlegeart, beton.FBauteilposition);
    bool gefunden = false;
    for (auto& strip : zonen.FObjects) {
        if (strip->FDirection != aItem.FDirection) continue;
        gefunden = true;
        // The concrete carries this side, so its strip is marked as having no rails. gefunden is
        // already set, and the direction counts as solved.
        if (aItem.FVed <= aItem.FVrdc) {
            strip->FNoRails = true;
            continue;
        }
        // No string spacing below a largest spacing of 0: no number of strings passes.
        if (!(aItem.Fsqmax > 0)) return false;
        // Adds one rail per pass until the stud is thick enough, the earthquake check holds and
        // the strings are close enough. The values in aItem are overwritten in each pass, so after
        // the loop they belong to the accepted number of rails.
        for (;;) {
            // This ends the loop for a product that fails with every number of rails; more rails
            // help the diameter and the spacing but need not satisfy the earthquake check.
            if (strip->AnzahlRails() >= kMaxStraengeQuerkraft) return false;
            strip->AddRail();
            const int rails = strip->AnzahlRails();
            // The spacing is cut to whole millimetres before it is compared with Fsqmax.
            aItem.Fsq = TruncToInt(TResultEC2_Z90_9_901Stuetze::CalcAbstandStraenge(aItem.Fbw, rails));
            const double dErf = CalcErfDurchmesserRichtung(aRun, rails, aItem, aPZW);
            strip->VerlegeSchienen(aPZW, *R.FStranglistQuerkraft, beton, stuetze, R,
                                   einstellung.FAnkerLaengeRundungstype, art, aAnkeranzahl,
                                   einstellung.FAnkeranzahlC);
            R.FApzw.SetValueAndUnit(apzw, su_mm2, true);
            const TQuerkraftStahl stahl = BerechneQuerkraftStahl(rails, apzw, aItem.Fsl, fyk, aItem.FThetaPZW,
                                                                 R.Fz, Bewehrung().GammaMs());
            aItem.FAsPZW = stahl.AsPZW;
            aItem.FVrdsy = stahl.Vrdsy;
            aItem.FDeltaVrdsy = stahl.DeltaVrdsy;
            // da > dErf says the same as Vrdsy > Ved, because dErf is the diameter at which the
            // two are equal. Both comparisons are strict: a stud or a spacing exactly at its limit
            // leads to another rail.
            if (da > dErf && IsErdbebenOk(aRun, aPZW) && aItem.Fsq < aItem.Fsqmax) break;
        }
    }
    // If no strip has this direction, the result is still good as long as no studs are needed.
    return gefunden || !noetig;
}

// The base class lays the punching strings before the zones get theirs. GetVdAnker comes from the
// slab or the foundation class and sets the load the studs have to carry.
void TCustomPZWCalcEC_Z90_9_901_Stuetze::Verlegen(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW,
                                                  int aAnkeranzahl, int aAnkeranzahlC) const {
    aRun.CurrentResult->FVrdAnker = GetVdAnker(aRun);
    TCustomPZWCalcEU::Verlegen(aRun, aPZW, aAnkeranzahl, aAnkeranzahlC);
    TResultEC2_Z90_9_901Stuetze* R = StuetzeResult(aRun);
    if (R) {
        for (std::size_t k = 0; k < R->FItems->Count(); ++k) {
            if (!VerlegenRichtung(aRun, aPZW, *(*R->FItems)[k], aAnkeranzahl)) {
                // Strings of directions laid earlier in this loop are dropped as well, so that a
                // result without an arrangement does not show a part of one.
                R->FStranglistQuerkraft->Clear();
                KeineLeistenanordnung(aRun);
                return;
            }
        }
    }
    // Without punching strings the position has no arrangement; the zones' strings go with them.
    if (aRun.CurrentResult->Stranglist()->Count() == 0) {
        aRun.CurrentResult->FResultKind = rkPZWKeineLeistenanordnung;
        if (R) R->FStranglistQuerkraft->Clear();
    }
}

// The list is owned by the run and must exist before VerlegenRichtung, which dereferences it.
void TCustomPZWCalcEC_Z90_9_901_Stuetze::BeginRun(TRunEC2& aRun, TPZWPosition& aPosition) const {
    TPZWCustomCalcEC::BeginRun(aRun, aPosition);
    aRun.Querkraftabschnitte =
        std::make_unique<TVerlegeabschnittlistEC2Stuetze>(TVerlegeabschnittlistEC2Ex::WandComparer());
}

// The record has to be of this type, because the zone check and VerlegeProdukte read RangeTop to
// RangeRight and z from it.
std::unique_ptr<TCalcResultEC2> TCustomPZWCalcEC_Z90_9_901_Stuetze::NewCheckRecord() const {
    return std::make_unique<TCalcResultEC2_Z_90_9_901Stuetze>();
}

// The steel head is sized for the full load; the design perimeter is checked again whatever came of it.
void TCustomPZWCalcEC_Z90_9_901_Stuetze::CalcStahlpilzSchritt(TRunEC2& aRun) const {
    CalcStahlpilz(aRun, true);
}

void TCustomPZWCalcEC_Z90_9_901_Stuetze::CalcZusatznachweise(TRunEC2& aRun) const {
    // The zones are checked only when punching asks for studs. With any other verdict they keep
    // their zeros and the verdict stands.
    if (aRun.Nachweis->FResultKind == rkPZWErforderlich) NachweisQuerkraftbereiche(aRun);
}

// Adds a result for each product of the catalogue, also for one that fails; the reason is then in
// its FResultKind. The steps build on each other: copy the check, judge the head, create the
// items, lay the rails, and check the joint of an element slab.
void TCustomPZWCalcEC_Z90_9_901_Stuetze::VerlegeProdukte(TRunEC2& aRun, int n,
                                                         TResultListEU& aResultList) const {
    const TCalcResultEC2_Z_90_9_901Stuetze& r = Record(aRun);
    const TEinstellung& einstellung = *FPosition->FEinstellung;
    const TBetonEU& beton = Beton();
    const TCustomStuetze& stuetze = *FPosition->FStuetze;
    const double d = beton.Nutzhoehe();
    const double h = beton.Plattendicke();
    const TStahlpilzResultEC2& pilz = *aRun.Stahlpilz;

    const TAnchorListEU& anker = dmPZWDB()->PZWDB().AnchorListEU();
    for (std::size_t k = 0; k < anker.Count(); ++k) {
        const catalogue::TAnchorEUDB& produkt = anker[k];
        const double a = SeiteA(aRun), b = SeiteB(aRun);
        const double da = produkt.da.GetValueIn(lu_mm);
        TCustomResultEU* result = &NewProductResult(aRun, aResultList, produkt, a, b);
        result->FVerlegeart = GetVerlegeart(aRun, einstellung.FVerlegeart, beton.FBauteilposition);
        r.CopyToResult(*result);
        auto* ec = dynamic_cast<TCustomECResult*>(result);
        if (ec) ec->FStahlpilzResult->Assign(pilz);

        const TStahlPilzResultKind pilzKind = pilz.FStahlPilzResultKind;
        // Partial-area pressure and a missing head do not stop the design. Any other head verdict
        // ends this product, whose result already holds the head's values.
        if (pilzKind != srkOK && pilzKind != srkTeilflaechenPressung && pilzKind != srkNichtVorhanden) {
            result->FResultKind = rkPZWNichtMoeglichStahlpilz;
            continue;
        }
        if (auto* s = StuetzeResult(aRun)) {
            const TdblPoint l = TStuetzeEC2::GetEinflussLaengen(d, a, b);
            // A zone exists only where the side is longer than its influence length and does not
            // lie on a slab edge: a = 1200 with l.x = 600 gives top and bottom zones, and a column
            // at the upper edge only the bottom one.
            if (a > l.x) {
                if (!stuetze.IsRandOben()) s->FItems->NewItem(qTop);
                if (!stuetze.IsRandUnten()) s->FItems->NewItem(qBottom);
            }
            if (b > l.y) {
                if (!stuetze.IsRandLinks()) s->FItems->NewItem(qLeft);
                if (!stuetze.IsRandRechts()) s->FItems->NewItem(qRight);
            }
            if (r.FResultKind == rkPZWErforderlich || r.FResultKind == rkPZWNichtErforderlich) {
                for (std::size_t i = 0; i < s->FItems->Count(); ++i) {
                    TResultEC2_Z90_9_901Item& item = *(*s->FItems)[i];
                    InitItem(aRun, item);
                    item.Faqmin = GetAqminEC2(Beton().fck(), produkt.da.GetValueIn(lu_mm));
                    item.Faq = CeilToInt(item.Faqmin / 10) * 10;
                }
                // The first copy came before the items were created, so this second one brings the
                // zone forces and resistances into them.
                r.CopyToResult(*result);
                // After the copy, which writes the check's kind.
                if (IsDurchmesserZuGross(da, h)) result->FResultKind = rkPZWDurchmesserZuGross;
            }
        }
        CalcAsmin(aRun);

        TCustomSchienenstrangList& straenge = *result->Stranglist();
        if (result->FResultKind == rkPZWErforderlich) {
            Verlegen(aRun, produkt, n, einstellung.FAnkeranzahlC);
            // This has to follow Verlegen, because the comparison needs the height of a stud that
            // has been laid.
            if (result->FResultKind == rkPZWErforderlich && IsAnkerlaengeZuKlein(produkt, straenge)) {
                straenge.Clear();
                result->FResultKind = rkPZWAnkerlaengeZuKlein;
            }
            if (result->FResultKind == rkPZWErforderlich && beton.FBauteilposition == btElementDecke) {
                const double dk = produkt.dk.GetValueIn(lu_mm);
                // The joint may reach to within 20 mm of half of dk before the first stud: with a
                // first stud at 100 and dk = 30 the limit is 100 - 15 - 20 = 65.
                if (beton.FFugenbreite.Value() <= result->FErsterAnker.Value() - dk / 2 - 20) {
                    TElementdeckenResult fuge;
                    CalcElementdecke(aRun, produkt, fuge);
                    if (ec) ec->FElementDeckenResult->Assign(fuge);
                    // The flag records that the first joint check asked for longer rails; it stays
                    // set even if the loop below then meets the requirement.
                    result->FErhoehungLeistenlaenge = fuge.FElementDeckenResultKind == erkSchubNW2;
                    // Each pass lays the rails again with one more stud and repeats the joint
                    // check. kMaxAnkerProSchiene bounds the loop; if it is reached, the last joint
                    // result stays.
                    while (fuge.FElementDeckenResultKind == erkSchubNW2 && n < kMaxAnkerProSchiene) {
                        ++n;
                        Verlegen(aRun, produkt, n, einstellung.FAnkeranzahlC);
                        // A fresh object keeps values of the previous pass out of the new check.
                        fuge = TElementdeckenResult();
                        CalcElementdecke(aRun, produkt, fuge);
                        if (ec) ec->FElementDeckenResult->Assign(fuge);
                    }
                } else {
                    straenge.Clear();
                    result->FResultKind = rkPZWFugenbreiteInvalid;
                }
            }
        } else if (result->FResultKind == rkPZWNichtErforderlich) {
            // The joint of an element slab is checked even when punching needs no studs, but
            // without rails there is nothing to lengthen or add.
            if (beton.FBauteilposition == btElementDecke) {
                TElementdeckenResult fuge;
                CalcElementdecke(aRun, produkt, fuge);
                if (ec) ec->FElementDeckenResult->Assign(fuge);
                result->FErhoehungLeistenlaenge = false;
                result->FErhoehungLeistenAnzahl = false;
            }
        } else {
            // For the remaining verdicts no strings and no joint values may stay in the result.
            straenge.Clear();
            if (ec) ec->FElementDeckenResult->Assign(TElementdeckenResult());
        }
    }
}

// ---- slabs ----

double TPZWCalcEC_Z90_9_901_Stuetze_Platte::GetVdAnker(const TRunEU& aRun) const {
    // In a slab the studs take the full load with its beta factor; the foundation class also
    // brings in the soil pressure.
    return aRun.CurrentResult->FVd * aRun.CurrentResult->Fbeta;
}

// Fills the record for the perimeter at 2 dp, dp being the effective depth less the embedment: dp
// = 200 gives Fr1 = 400 and FOffsetOut = 300. The load is the corner load throughout, not the full
// column load.
void TPZWCalcEC_Z90_9_901_Stuetze_Platte::CalcNachweisschnitt(TRunEC2& aRun) const {
    TCalcResultEC2& r = *aRun.Nachweis;
    TBetonEU& beton = Beton();
    TLoadEC2& load = GutachtenLoadEC2(*FPosition);
    TCustomStuetze& stuetze = *FPosition->FStuetze;
    const TStahlpilzInfo info = GetStahlpilzInfo(aRun);
    const double dp = beton.Nutzhoehe() - beton.Einbindetiefe();
    const double vc = GetEcklast(aRun);

    TCustomRundschnitt& nachweis = stuetze.Nachweisschnitt();
    // A manual deduction replaces the geometric one: either the given length is taken off the
    // perimeter or the openings are cut out of it. IntersectGaps must run before u(), which then
    // returns the reduced length.
    if (beton.FAussparungManuell) {
        r.Fu1 = nachweis.u(beton.FDeltaUKritManuell.Value());
    } else {
        nachweis.IntersectGaps(beton.FAussparungen, info, false, stuetze.IsWandecke());
        r.Fu1 = nachweis.u();
    }
    r.FVd = vc;
    r.Fr1 = 2 * dp;
    r.FOffsetOut = 1.5 * dp;
    // Beta is asked for with the corner load, so the eccentricity is judged against the same force
    // that goes into the stress.
    r.Fbeta = load.GetBetaValue(vc, GutachtenStuetzeEC2(*FPosition), info);
    r.FW1 = nachweis.W1();
    r.Fkappa = beton.Kappa(true);
    r.Frho1 = Rho1();
    const double fck = beton.fck();
    r.FFaktorvmin = beton.GetFaktorvmin();
    r.Fvmin = QuerkraftVmin(r.FFaktorvmin, beton.GammaMc(), r.Fkappa, fck);
    // C_Rk,c follows the column's own perimeter, also under a steel head.
    const double u0 = stuetze.Umfang().GetValueIn(lu_mm);
    r.FCRkcCrit = GetCRkc(u0, dp);
    r.FCRdcCrit = GetCRdc(u0, dp);
    const double v = std::max(ResistanceEC2(r.FCRdcCrit, r.Fkappa, r.Frho1, fck), r.Fvmin);
    r.Fvrdc = v;
    // The 1000 turns kN into N: beta = 1.1, vc = 800, dp = 200 and Fu1 = 4000 give 1.1 N/mm2.
    r.Fvedbeta = r.Fbeta * 1000 * vc / (dp * r.Fu1);
    r.FFaktorNachweisMoeglich = GetFaktorNachweisMoeglich();
    r.Fvrdmax = r.FFaktorNachweisMoeglich * v;
    // The verdict comes last, when the stress and the resistances are in the record.
    SetNachweisschnittVerdict(r, dp, load.FVddyn, load.FErdbebenbelastung);
}

// ---- foundation plates ----

TVerlegeart TPZWCalcEC_Z90_9_901_Stuetze_Fundament::GetVerlegeart(const TRunEU&, TVerlegeart aVerlegeart,
                                                                  TBauteilposition) const {
    // The member type plays no part here: foundation plates use the optimised placing types only.
    return VerlegeartOptimiert(aVerlegeart);
}

double TPZWCalcEC_Z90_9_901_Stuetze_Fundament::GetVdAnker(const TRunEU& aRun) const {
    const TCustomResultEU& R = *aRun.CurrentResult;
    // The soil pressure and the area inside the critical perimeter go in beside the load, so
    // FAcrit must be in the result before the studs are laid.
    return FootingVdAnker(TFootingKind::Platte, R.FVd, GutachtenLoadEC2(*FPosition).FBodenpressung, R.FAcrit,
                          0.0, R.Fbeta);
}

double TPZWCalcEC_Z90_9_901_Stuetze_Fundament::GetCRkc(double, double) const {
    // Perimeter and depth are ignored; the value depends on the foundation kind and the setting.
    // The same holds for GetCRdc, which also takes the partial factor.
    return FootingCRkc(TFootingKind::Platte, FPosition->FEinstellung->FInnererRundschnittCRkc, false);
}

double TPZWCalcEC_Z90_9_901_Stuetze_Fundament::GetCRdc(double, double) const {
    return FootingCRdc(TFootingKind::Platte, FPosition->FEinstellung->FInnererRundschnittCRkc, false,
                       Beton().GammaMc());
}

// Evaluates the perimeter at the distance r.Fr1 and returns resistance over stress, for instance
// 0.6 / 0.8 = 0.75. The distance is read from the record, while x is the effective depth. Fkappa,
// Frho1 and Fvmin must be set before, and the call leaves the record filled for this distance.
double TPZWCalcEC_Z90_9_901_Stuetze_Fundament::CalcVerhaeltnis(TRunEC2& aRun, double x) const {
    TCalcResultEC2& r = *aRun.Nachweis;
    TBetonEU& beton = Beton();
    TLoadEC2& load = GutachtenLoadEC2(*FPosition);
    TCustomStuetze& stuetze = *FPosition->FStuetze;
    const double a = r.Fr1;
    const double dp = beton.Nutzhoehe() - beton.Einbindetiefe();
    const double sigma0 = load.FBodenpressung;
    const double vc = GetEcklast(aRun);

    TRundschnittEC2 schnitt;
    schnitt.InitRundschnitt_Bodenpressung(stuetze, beton, dp, a, false);
    schnitt.IntersectGaps(beton.FAussparungen, TStahlpilzInfo{}, false, stuetze.IsWandecke());
    r.Fu1 = beton.FAussparungManuell ? schnitt.u(beton.FDeltaUKritManuell.Value()) : schnitt.u();
    // The area goes from mm2 to m2 to suit the soil pressure: 2000000 mm2 become 2.
    r.FAcrit = schnitt.A() * 1e-6;
    r.FVd = vc;
    r.FVedred = FootingVedred(TFootingKind::Platte, vc, sigma0, r.FAcrit, 0.0);
    // Beta belongs to the load already reduced by the soil pressure, so FVedred has to be computed
    // first.
    r.Fbeta = load.GetBetaValue(r.FVedred, GutachtenStuetzeEC2(*FPosition), GetStahlpilzInfo(aRun));
    r.Fvedbeta = FootingVedbeta(TFootingKind::Platte, vc, sigma0, r.FAcrit, 0.0, r.Fbeta, r.Fu1, x);
    r.FCRkcCrit = GetCRkc(r.Fu1, x);
    r.FCRdcCrit = GetCRdc(r.Fu1, x);
    r.Fvrdc = FootingResistance(r.FCRdcCrit, r.Fkappa, r.Frho1, beton.fck(), r.Fvmin, x, a);
    // A stress of 0 would make the ratio infinite; -1 marks it as no usable ratio for the search.
    return r.Fvedbeta == 0 ? -1.0 : r.Fvrdc / r.Fvedbeta;
}

// The critical distance of a foundation is not fixed but searched, since both the resistance and
// the relief by the soil pressure change with it. The material values set first stay the same for
// each trial.
void TPZWCalcEC_Z90_9_901_Stuetze_Fundament::CalcNachweisschnitt(TRunEC2& aRun) const {
    TCalcResultEC2& r = *aRun.Nachweis;
    const TBetonEU& beton = Beton();
    const TLoadEC2& load = GutachtenLoadEC2(*FPosition);
    const double d = beton.Nutzhoehe();
    const double fck = beton.fck();
    r.FOffsetOut = 1.5 * d;
    r.Fkappa = beton.Kappa(false);
    r.Frho1 = Rho1();
    r.FW1 = FPosition->FStuetze->Nachweisschnitt().W1();
    r.FFaktorvmin = beton.GetFaktorvmin();
    r.Fvmin = QuerkraftVmin(r.FFaktorvmin, beton.GammaMc(), r.Fkappa, fck);

    // The critical distance: the smallest ratio of resistance to stress, at most 2 d; 2 d too
    // where no positive ratio was found (the resistances 2d / a are undefined at a = 0).
    r.Fr1 = SearchCriticalDistance(load.FBodenpressung, d, FootingSearchStep(TFootingKind::Platte),
                                   [this, &aRun, &r, d](double aa) {
                                       // CalcVerhaeltnis takes its distance from the record, so
                                       // each trial value is stored there before the call.
                                       r.Fr1 = aa;
                                       return CalcVerhaeltnis(aRun, d);
                                   })
                .a;
    // The last trial of the search need not be the distance it chose, so the record is filled
    // again for the chosen one.
    CalcVerhaeltnis(aRun, d);
    // With no stress left there is no decisive distance, and the outer limit is taken: d = 500
    // gives 1000. The call that follows brings perimeter, area and resistance in line with it.
    if (r.Fvedbeta == 0) r.Fr1 = 2 * d;
    CalcVerhaeltnis(aRun, d);

    r.FFaktorNachweisMoeglich = GetFaktorNachweisMoeglich();
    r.FCRkcCritMitPZW = 0.18;
    r.FCRdcCritMitPZW = 0.18 / 1.5;
    const double a = r.Fr1;
    // The upper limit uses the factor for studs, 0.18 / 1.5 = 0.12, at the distance just found, so
    // it has to come after the search.
    r.Fvrdmax = r.FFaktorNachweisMoeglich *
                FootingResistance(r.FCRdcCritMitPZW, r.Fkappa, r.Frho1, fck, r.Fvmin, d, a);
    SetNachweisschnittVerdict(r, d, load.FVddyn, load.FErdbebenbelastung);
}

// Walks outwards in steps of 1 mm until the concrete alone carries the stress on the outer
// perimeter. It needs the results of CalcNachweisschnitt, and false means that no such perimeter
// was found.
bool TPZWCalcEC_Z90_9_901_Stuetze_Fundament::CalcAussenschnitt(TRunEC2& aRun) const {
    TCalcResultEC2& r = *aRun.Nachweis;
    TBetonEU& beton = Beton();
    const TLoadEC2& load = GutachtenLoadEC2(*FPosition);
    const TCustomStuetze& stuetze = *FPosition->FStuetze;
    const double d = beton.Nutzhoehe(), h = beton.Plattendicke(), fck = beton.fck();
    const double sigma0 = load.FBodenpressung;
    const double vc = GetEcklast(aRun);
    // Distances beyond any member are not searched (nor can they overflow the count).
    if (!(r.FOffsetOut < kMaxAussenschnitt) ||
        (load.FErdbebenbelastung && !(3.5 * h + 0.5 * d < kMaxAussenschnitt)))
        return false;
    // The loop adds 1 before it tests, so the start lies one step back: an offset of 300 makes 300
    // the first distance tested.
    int a = RoundEven(r.FOffsetOut) - 1;
    // With earthquake load the search begins no nearer than 3.5 h + 0.5 d: h = 250 and d = 200
    // give 975.
    if (load.FErdbebenbelastung) a = std::max(a, CeilToInt(3.5 * h + 0.5 * d) - 1);
    const int last = a + kMaxAussenschnitt;
    do {
        // This limits the search to kMaxAussenschnitt steps, for loads that no distance satisfies.
        if (a >= last) return false;
        ++a;
        r.Fuout = CalcRundschnittUmfang(aRun, a);
        r.Fbetared = GetBetaRedEC2(a - r.FOffsetOut, d, r.Fbeta, stuetze.IsEcke(), stuetze.IsRand());
        r.FAout = stuetze.A_Bodenpressung(nullptr, beton, a - r.FOffsetOut, &load);
        // The area grows with the distance, so more of the corner load is taken off by the soil
        // pressure in each step.
        r.FVdout = FootingVedred(TFootingKind::Platte, vc, sigma0, r.FAout, 0.0);
        r.FCRdcout = GetCRdcOutEC2(*FPosition->FEinstellung, beton.GammaMc());
        r.Fvrdca = std::max(r.Fvmin, ResistanceEC2(r.FCRdcout, r.Fkappa, r.Frhoout, fck));
        r.Fvedbetaa = r.Fbetared * 1000 * r.FVdout / (d * r.Fuout);
    } while (!(r.Fuout > 0 && r.Fvedbetaa <= r.Fvrdca));
    // Fls is the length to reinforce, the found distance less the 1.5 d that lie beyond the last
    // studs: 975 - 300 = 675.
    r.Fls = CeilToInt(a - r.FOffsetOut);
    r.FrOut = a;
    return true;
}

int TPZWCalcEC_Z90_9_901_Stuetze_Fundament::CalcAnkerAnzahl(TRunEC2& aRun) const {
    TCalcResultEC2& r = *aRun.Nachweis;
    // This must follow CalcAussenschnitt, which sets Fls. For Fls = 675 and d = 200 the count is
    // 515 / 150 rounded up to 4, plus 2, that is 6 studs, or 6 + 3 = 9 with three studs in zone C.
    r.FMaxAnkerabstand = r.Fls;
    return AnkerAnzahlLangstuetzeFundament(r.Fls, Beton().Nutzhoehe(),
                                           FPosition->FEinstellung->FAnkeranzahlC);
}

}  // namespace pzw
