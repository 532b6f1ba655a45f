/*
 * Checks foundation plates and single footings for punching and lays out their studs. The
 * soil-pressure perimeter made at the start of the run is rebuilt for each trial distance, and its
 * length and area give the stress there. The distance found fixes the load, the load factor and
 * the offset in the check record; the outer search reads these to find how far studs must reach,
 * and the stud count reads that length. Last, each catalogue product gets a copy of the record
 * and, where studs are needed, its rails. The steps build on each other and need this order.
 */
#include "calc/eu/pzw_calc_ec_fundament.h"

#include <algorithm>
#include <cmath>

#include "calc/eu/calc_ec2_regeln.h"
#include "calc/eu/calc_gutachten.h"
#include "data/pzw_db.h"
#include "design/verlegeabschnitt_angular.h"
#include "design/verlegeabschnitt_halforthogonal.h"
#include "geometry/tolerance.h"
#include "parameter/model/custom_rundschnitt.h"
#include "parameter/model/position.h"

namespace pzw {

namespace {

// The cast is to a reference, so a position whose load is no TLoadEC2 raises std::bad_cast instead
// of going on with a null pointer.
TLoadEC2& FootingLoadEC2(const TPZWPosition& aPosition) {
    return dynamic_cast<TLoadEC2&>(*aPosition.FLoad);
}

// One criterion for a wide projection, shared by the coefficients with and without studs and by
// the stud count, so that they agree about the same footing.
bool UeberstandGross(const TBetonEU& aBeton) {
    return IsFundamentueberstandGrossEC2(aBeton.GetFundamentueberstand().GetValueIn(lu_mm),
                                         aBeton.Nutzhoehe());
}

}  // namespace

TPZWCalcECBodenplatte::TPZWCalcECBodenplatte(TFootingKind aKind) : fKind(aKind) {}

TPZWCalcECBodenplatte::~TPZWCalcECBodenplatte() = default;

TVerlegeart TPZWCalcECBodenplatte::GetVerlegeart(const TRunEU&, TVerlegeart aVerlegeart,
                                                 TBauteilposition) const {
    return VerlegeartOptimiert(aVerlegeart);
}

double TPZWCalcECBodenplatte::Bodenpressung() const {
    return FootingLoadEC2(*FPosition).FBodenpressung;
}

double TPZWCalcECBodenplatte::Fundamentflaeche() const {
    if (fKind == TFootingKind::Platte) return 0.0;
    const TCustomStuetze& s = *FPosition->FStuetze;
    return Beton().GetFundamentflaeche(s.A(), s.B()).GetValueIn(su_m2);
}

// Reads the critical area and the load factor from the current result, not from the check record,
// so the record must have been copied into the result before; VerlegeProdukte does so ahead of
// Verlegen.
double TPZWCalcECBodenplatte::GetVdAnker(const TRunEU& aRun) const {
    const TCustomResultEU& R = *aRun.CurrentResult;
    return FootingVdAnker(fKind, FootingLoadEC2(*FPosition).FVd, Bodenpressung(), R.FAcrit,
                          Fundamentflaeche(), R.Fbeta);
}

void TPZWCalcECBodenplatte::Verlegen(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl,
                                     int aAnkeranzahlC) const {
    aRun.CurrentResult->FVrdAnker = GetVdAnker(aRun);
    TPZWCustomCalcEC::Verlegen(aRun, aPZW, aAnkeranzahl, aAnkeranzahlC);
}

double TPZWCalcECBodenplatte::GetCRkc(double, double) const {
    return FootingCRkc(fKind, FPosition->FEinstellung->FInnererRundschnittCRkc, UeberstandGross(Beton()));
}

double TPZWCalcECBodenplatte::GetCRdc(double, double) const {
    return FootingCRdc(fKind, FPosition->FEinstellung->FInnererRundschnittCRkc, UeberstandGross(Beton()),
                       Beton().GammaMc());
}

// Works through the record: the distance comes in by Fr1 and the values for it are written back,
// so after a call the record describes the last distance tried. Fkappa, Frho1 and Fvmin do not
// depend on the distance and must be set before the first call.
double TPZWCalcECBodenplatte::CalcVerhaeltnis(TRunEC2& aRun, double adp) const {
    TCalcResultEC2& r = *aRun.Nachweis;
    TFootingPerimeter& perimeter = *aRun.Bodenpressung;
    TLoadEC2& load = FootingLoadEC2(*FPosition);
    const double a = r.Fr1, sigma0 = Bodenpressung(), Af = Fundamentflaeche();
    perimeter.Build(a);
    r.Fu1 = perimeter.u();
    r.FAcrit = perimeter.Flaeche();
    r.FVedred = FootingVedred(fKind, load.FVd, sigma0, r.FAcrit, Af);
    r.Fbeta = load.GetBetaValue(r.FVedred, dynamic_cast<TStuetzeEC2*>(FPosition->FStuetze.get()),
                                GetStahlpilzInfo(aRun));
    // The full load is kept here; the outer search deducts the soil again, for another area, and
    // starts from this value.
    r.FVd = load.FVd;
    r.Fvedbeta = FootingVedbeta(fKind, load.FVd, sigma0, r.FAcrit, Af, r.Fbeta, r.Fu1, adp);
    r.FCRkcCrit = GetCRkc(r.Fu1, adp);
    r.FCRdcCrit = GetCRdc(r.Fu1, adp);
    r.Fvrdc = FootingResistance(r.FCRdcCrit, r.Fkappa, r.Frho1, Beton().fck(), r.Fvmin, adp, a);
    return r.Fvedbeta == 0.0 ? -1.0 : r.Fvrdc / r.Fvedbeta;
}

void TPZWCalcECBodenplatte::CalcNachweisschnitt(TRunEC2& aRun) const {
    TCalcResultEC2& r = *aRun.Nachweis;
    const TBetonEU& beton = Beton();
    const TBewehrungEU& bewehrung = Bewehrung();
    const TLoadEC2& load = FootingLoadEC2(*FPosition);
    const TBemessungsvorschriftPZW code = FPosition->FBemessungsvorschrift;
    // The column's embedment is taken off the depth. A depth of 500 mm with 50 mm embedment gives
    // dp = 450, so the search ends at 900 and the outer perimeter lies 675 mm beyond the last
    // stud.
    const double dp = beton.Nutzhoehe() - beton.Einbindetiefe();
    const double fck = beton.fck(), gammaC = beton.GammaMc();

    r.FOffsetOut = 1.5 * dp;
    r.Fkappa = beton.Kappa(true);
    // FRho is in percent: 2.5 becomes 0.025 and is then cut to 0.02, or lower where half of fcd
    // over fsd is smaller.
    r.Frho1 = std::min({bewehrung.FRho / 100,
                        0.5 * beton.fcd(code) / bewehrung.Getfsd(beton.FEinwirkungsdauer, code), 0.02});
    r.FW1 = FPosition->FStuetze->Nachweisschnitt().W1();
    r.FFaktorvmin = beton.GetFaktorvmin();
    r.Fvmin = (1 / gammaC) * std::sqrt(fck * r.Fkappa * r.Fkappa * r.Fkappa) * r.FFaktorvmin;

    // The critical distance: the smallest ratio of resistance to stress, at most 2 dp.
    const TCriticalDistance a = SearchCriticalDistance(Bodenpressung(), dp, FootingSearchStep(fKind),
                                                       [this, &aRun, &r, dp](double aa) {
                                                           r.Fr1 = aa;
                                                           return CalcVerhaeltnis(aRun, dp);
                                                       });
    // The search may end on a trial other than the one chosen, so the record is brought back to
    // the chosen distance.
    r.Fr1 = a.a;
    CalcVerhaeltnis(aRun, dp);
    // No stress is left at this distance, so there is no ratio to judge it by; the record then
    // takes the outermost distance of the search.
    if (r.Fvedbeta == 0.0) {
        r.Fr1 = 2 * dp;
        CalcVerhaeltnis(aRun, dp);
    }

    r.FFaktorNachweisMoeglich = GetFaktorNachweisMoeglich();
    r.FCRkcCritMitPZW = FootingCRkcMitPZW(fKind, UeberstandGross(Beton()));
    r.FCRdcCritMitPZW = r.FCRkcCritMitPZW / 1.5;
    r.Fvrdmax = r.FFaktorNachweisMoeglich *
                FootingResistance(r.FCRdcCritMitPZW, r.Fkappa, r.Frho1, fck, r.Fvmin, dp, r.Fr1);
    SetNachweisschnittVerdict(r, dp, load.FVddyn, load.FErdbebenbelastung);
}

// Steps outward by 1 mm until the stress falls to the resistance. The check uses the full depth d,
// not the depth reduced by the embedment. Fls and FrOut are written only on success; Frhoout must
// be in the record beforehand.
bool TPZWCalcECBodenplatte::CalcAussenschnitt(TRunEC2& aRun) const {
    TCalcResultEC2& r = *aRun.Nachweis;
    const TBetonEU& beton = Beton();
    const TLoadEC2& load = FootingLoadEC2(*FPosition);
    const TCustomStuetze& stuetze = *FPosition->FStuetze;
    const double d = beton.Nutzhoehe(), h = beton.Plattendicke(), fck = beton.fck();
    const double sigma0 = Bodenpressung(), Af = Fundamentflaeche();
    r.FCRdcout = GetCRdcOutEC2(*FPosition->FEinstellung, beton.GammaMc());
    r.Fvrdca = std::max(r.Fvmin, ResistanceEC2(r.FCRdcout, r.Fkappa, r.Frhoout, fck));
    // Where the perimeters have bounds, a distance whose stress exceeds the resistance even with
    // the longest perimeter and the largest soil area it may have fails without building them.
    const bool bounds = HasPerimeterBounds(stuetze.FTyp, stuetze.IsInnen()) &&
                        !(beton.FAussparungManuell && beton.FDeltaUaManuell.Value() < 0);
    // The largest area takes off the most load and the longest perimeter spreads it furthest, so
    // the stress here is a lower bound. 1e-6 turns mm2 into m2 and 1000 turns kN into N.
    const auto failsForSure = [&](double aa, double abetared) {
        if (!bounds || aa - r.FOffsetOut < 0) return false;
        const double aMax =
            PerimeterAreaMax(stuetze.FTyp, stuetze.A(), stuetze.B(), aa - r.FOffsetOut) * 1e-6;
        const double uMax = PerimeterUMax(stuetze.FTyp, stuetze.A(), stuetze.B(), aa);
        return abetared * 1000 * FootingVedred(fKind, r.FVd, sigma0, aMax, Af) / (d * uMax) > r.Fvrdca;
    };
    // Distances beyond any member are not searched (nor can they overflow the count).
    if (!(r.FOffsetOut < kMaxAussenschnitt) ||
        (load.FErdbebenbelastung && !(3.5 * h + 0.5 * d < kMaxAussenschnitt)))
        return false;
    // Starts one below the first trial because the loop counts up first: an offset of 300 starts
    // at 299 and tries 300. A NaN offset has already left above, since the negated comparison
    // holds for it.
    int a = RoundEven(r.FOffsetOut) - 1;
    if (load.FErdbebenbelastung) a = std::max(a, CeilToInt(3.5 * h + 0.5 * d) - 1);
    const int last = a + kMaxAussenschnitt;
    for (;;) {
        if (a >= last) return false;
        ++a;
        // a - FOffsetOut is the distance of the last stud. Rounding can make it slightly negative,
        // as with an offset of 300.4 and a first trial at 300.
        r.Fbetared = GetBetaRedEC2(a - r.FOffsetOut, d, r.Fbeta, stuetze.IsEcke(), stuetze.IsRand());
        if (failsForSure(a, r.Fbetared)) continue;
        r.Fuout = CalcRundschnittUmfang(aRun, a);
        // The area inside the column's soil-pressure perimeter (m2), its A_Bodenpressung.
        r.FAout = aRun.Bodenpressung->BodenFlaeche(a - r.FOffsetOut);
        // Only the soil within the last stud's distance is deducted, not that up to the outer
        // perimeter.
        r.FVdout = FootingVedred(fKind, r.FVd, sigma0, r.FAout, Af);
        r.Fvedbetaa = r.Fbetared * 1000 * r.FVdout / (d * r.Fuout);
        // A perimeter that a manual allowance leaves with no length carries nothing.
        if (r.Fuout > 0 && r.Fvedbetaa <= r.Fvrdca) break;
    }
    r.Fls = CeilToInt(a - r.FOffsetOut);
    r.FrOut = a;
    return true;
}

int TPZWCalcECBodenplatte::CalcAnkerAnzahl(TRunEC2& aRun) const {
    TCalcResultEC2& r = *aRun.Nachweis;
    const int c = FPosition->FEinstellung->FAnkeranzahlC;
    r.FMaxAnkerabstand = r.Fls;
    return FootingAnkerAnzahl(r.Fls, Beton().Nutzhoehe(), c,
                              FootingAnkerFaktor(fKind, c, UeberstandGross(Beton())));
}

// Takes the position of the last stud on the last piece of the first standard rail, or 0 where
// there is no rail or stud. When the check changes the verdict the rails are dropped, so a result
// failed here keeps no layout.
void TPZWCalcECBodenplatte::PruefeEinzelfundament(TCustomResultEU& aResult) const {
    const TBetonEU& beton = Beton();
    TCustomSchienenstrangList& straenge = *aResult.Stranglist();
    const TSchienenstrang* first = straenge.FirstStandardschiene();
    const TAnkerschiene* rail = first ? first->Last() : nullptr;
    const TAnkerList* studs = rail ? &rail->AnkerList() : nullptr;
    const double last = studs && studs->Count() > 0 ? (*studs)[studs->Count() - 1]->FPosition : 0;
    const TResultKind kind = EinzelfundamentKind(
        aResult.FResultKind, aResult.FAnkeranzahlReduziert, beton.FFundamentueberstand_x.GetValueIn(lu_mm),
        beton.FFundamentueberstand_y.GetValueIn(lu_mm), beton.Nutzhoehe(), last, aResult.FBereichAussen);
    if (kind != aResult.FResultKind) {
        straenge.Clear();
        aResult.FResultKind = kind;
    }
}

void TPZWCalcECBodenplatte::BeginRun(TRunEC2& aRun, TPZWPosition& aPosition) const {
    TPZWCustomCalcEC::BeginRun(aRun, aPosition);
    // CalcVerhaeltnis and the outer search dereference this perimeter without a test, so it has to
    // exist before them.
    aRun.Bodenpressung = std::make_unique<TFootingPerimeter>(aPosition, fKind);
}

// A footing never sizes a steel head.
void TPZWCalcECBodenplatte::CalcStahlpilzSchritt(TRunEC2&) const {}

void TPZWCalcECBodenplatte::VerlegeProdukte(TRunEC2& aRun, int m, TResultListEU& aResultList) const {
    const TCalcResultEC2& r = *aRun.Nachweis;
    const TEinstellung& einstellung = *FPosition->FEinstellung;
    const TBetonEU& beton = Beton();
    const TCustomStuetze& stuetze = *FPosition->FStuetze;
    // The placing type does not depend on the product here, so it is fixed once; the stud count m
    // serves all products too.
    const TVerlegeart p = GetVerlegeart(aRun, einstellung.FVerlegeart, beton.FBauteilposition);

    const TAnchorListEU& anker = dmPZWDB()->PZWDB().AnchorListEU();
    for (std::size_t k = 0; k < anker.Count(); ++k) {
        const catalogue::TAnchorEUDB& produkt = anker[k];
        TCustomResultEU* result = &NewProductResult(aRun, aResultList, produkt, stuetze.A(), stuetze.B());
        result->FVerlegeart = p;
        r.CopyToResult(*result);

        // The critical perimeter must fit on the footing: a projection of 600 less 50 cover and 30
        // for half of dk leaves 520, so a critical distance of 550 fails, whatever the verdict
        // was.
        if (fKind == TFootingKind::Einzelfundament && beton.GetFundamentueberstand().GetValueIn(lu_mm) -
                                                              beton.BetondeckungUnten() -
                                                              produkt.dk.GetValueIn(lu_mm) / 2 <
                                                          r.Fr1)
            result->FResultKind = rkPZWFundamentueberstandCrit;
        CalcAsmin(aRun);
        TCustomSchienenstrangList& straenge = *result->Stranglist();
        if (result->FResultKind == rkPZWErforderlich) {
            Verlegen(aRun, produkt, m, einstellung.FAnkeranzahlC);
            // The verdict is read again because Verlegen can change it; a failure found there must
            // not be replaced by the short-stud one.
            if (result->FResultKind == rkPZWErforderlich && IsAnkerlaengeZuKlein(produkt, straenge)) {
                straenge.Clear();
                result->FResultKind = rkPZWAnkerlaengeZuKlein;
            }
            if (fKind == TFootingKind::Einzelfundament) PruefeEinzelfundament(*result);
        } else {
            straenge.Clear();
            if (auto* ec = dynamic_cast<TCustomECResult*>(result))
                ec->FElementDeckenResult->Assign(TElementdeckenResult());
        }
    }
}

}  // namespace pzw
