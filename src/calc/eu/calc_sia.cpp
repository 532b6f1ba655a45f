/*
 * Holds the steps that the Swiss calculators share, from setting up a run to counting the studs.
 * BeginRun chooses the layout list and clears the position's own results, CheckedStudCount runs
 * the outer check before the count, and NewCandidateResult opens a result and makes it current.
 * The run object carries the list and the current result between these steps, so BeginRun has to
 * come before StandardStudCount, which answers a bare 1 without a list. A failure in
 * CheckedStudCount ends up as a kind in the check record, where callers must look for it.
 */
#include <algorithm>
#include <cmath>

#include "calc/eu/calc_sia.h"
#include "design/verlegeabschnitt_angular.h"
#include "design/verlegeabschnitt_halforthogonal.h"
#include "geometry/tolerance.h"
#include "parameter/model/position.h"
#include "parameter/results/stahlpilz_result.h"

namespace pzw {

// ---- check records ----

void TCustomCalcResultSia::ResetSia() {
    // ls keeps its value here; a derived record that needs it cleared does so itself, as the 2003
    // one does.
    Fke = Fm0d = FmRd = Frout = FVd = FVdout = 0.0;
}

void TCustomCalcResultSia::Initialize() {
    TCustomCalcResult::Initialize();
    ResetSia();
}

void TCustomCalcResultSia::Assign(const TCustomCalcResultSia& aSource) {
    TCustomCalcResult::Assign(aSource);
    Fke = aSource.Fke;
    Fls = aSource.Fls;
    Fm0d = aSource.Fm0d;
    FmRd = aSource.FmRd;
    Frout = aSource.Frout;
    FVd = aSource.FVd;
    FVdout = aSource.FVdout;
}

void TCustomCalcResultSia::CopyToResult(TCustomResultEU& aResult) const {
    TCustomCalcResult::CopyToResult(aResult);
    aResult.Fke = Fke;
    aResult.FrOut = Frout;
}

// ---- common Swiss base ----

bool TPZWCustomSIA::IsDepthBelowSwissMinimum() const {
    return FPosition->FBeton->Nutzhoehe() < kSiaMinNutzhoehe;
}

bool TPZWCustomSIA::IsErmuedungOk(const TRunEU& aRun) const {
    const double vddyn = dynamic_cast<const TLoadEU&>(*FPosition->FLoad).FVddyn;
    // Without a dynamic share there is nothing to check, also when no stud lies in zone C.
    if (IsZero(vddyn, 1e-12)) return true;
    // The load goes from kN to N: 35 kN on 500 mm2 gives exactly 70 and still passes.
    return vddyn * 1000 / aRun.CurrentResult->FAsc <= 70;
}

TRunSIA::TRunSIA() : Stahlpilz(std::make_unique<TStahlpilzResultSIA>()) {}

TRunSIA::~TRunSIA() = default;

void TPZWCustomSIA::BeginRun(TRunEU& aRun, TPZWPosition& aPosition, bool aSia04) const {
    switch (aPosition.FEinstellung->FLeistenanordnung) {
        case leaAngular: {
            auto comparer =
                TCustomVerlegeabschnittAngularList::ComparerOf<TVerlegeabschnittComparer_Oeffnungswinkel>();
            if (aSia04)
                aRun.Verlegeabschnitte = std::make_unique<TVerlegeabschnittlistAngularSIA04>(comparer);
            else
                aRun.Verlegeabschnitte = std::make_unique<TVerlegeabschnittlistAngularSIA>(comparer);
            break;
        }
        case leaHalfOrthogonal: {
            auto comparer = TCustomVerlegeabschnittHalfOrthogonalList::DefaultComparer();
            if (aSia04)
                aRun.Verlegeabschnitte = std::make_unique<TVerlegeabschnittlistHalfOrthogonalSIA04>(comparer);
            else
                aRun.Verlegeabschnitte = std::make_unique<TVerlegeabschnittlistHalfOrthogonalSIA>(comparer);
            break;
        }
        default:
            // Any other arrangement leaves the list null, which the 2003 Calc turns into
            // kFehlerLeistenanordnung.
            aRun.Verlegeabschnitte.reset();
            break;
    }
    UpdateSchnitte({});
    aPosition.FResultList->Clear();
    aPosition.FResultList->SetCurrentResult(nullptr);
}

TCustomResultEU& TPZWCustomSIA::NewCandidateResult(TRunEU& aRun, TResultListEU& aResultList,
                                                   const catalogue::TAnchorEUDB& aPZW, double A,
                                                   double B) const {
    const TCustomBeton& beton = *FPosition->FBeton;
    TCustomResultEU* result = aResultList.NewResult(FPosition->FBemessungsvorschrift, A, B,
                                                    FPosition->FStuetze->FTyp, beton.Nutzhoehe());
    // Set before GetVerlegeart below is handed the run; later steps such as CalcAnzahlStraenge
    // read their inputs from this result.
    aRun.CurrentResult = result;
    result->FAnkertyp = GUIDToString(aPZW.GUID);
    result->FAnkerdurchmesser.SetValueAndUnit(aPZW.da.GetValueIn(lu_mm), lu_mm, true);
    result->Fnc = GetAnkeranzahlC();
    result->FVerlegeart = GetVerlegeart(aRun, FPosition->FEinstellung->FVerlegeart, beton.FBauteilposition);
    return *result;
}

int TPZWCustomSIA::CheckedStudCount(const TRunEU& aRun, TCustomCalcResult& r,
                                    const std::function<bool()>& aNachweisAussen,
                                    const std::function<int()>& aCalcAnkerAnzahl) const {
    if (IsDepthBelowSwissMinimum()) {
        r.FResultKind = rkPZWNichtMoeglich;
        return 0;
    }
    // Has to run before the count, because it sets the ls from which the optimised placing takes
    // its rail length.
    if (!aNachweisAussen()) {
        r.FResultKind = rkPZWLeistenZuLang;
        return 0;
    }
    const int n = aCalcAnkerAnzahl();
    const TVerlegeart v =
        GetVerlegeart(aRun, FPosition->FEinstellung->FVerlegeart, FPosition->FBeton->FBauteilposition);
    if (n < 0 || IsRailTooLongSIA(GetMaxStranglaenge(), r.FMaxAnkerabstand, v)) {
        r.FResultKind = rkPZWLeistenZuLang;
        // Only a negative count becomes 0. A rail that is merely too long keeps its count, so
        // callers must go by the kind, not by the number.
        return std::max(n, 0);
    }
    return n;
}

int TPZWCustomSIA::StandardStudCount(const TRunEU& aRun, TVerlegeart aVerlegeart, double offset,
                                     const std::function<bool(double radius)>& outerOk,
                                     double& lastStud) const {
    if (!aRun.Verlegeabschnitte) return 1;
    const TCustomVerlegeabschnittList& list = *aRun.Verlegeabschnitte;
    const TCustomBeton& beton = *FPosition->FBeton;
    const bool erdbeben = dynamic_cast<const TLoadEU&>(*FPosition->FLoad).FErdbebenbelastung;
    const double d = beton.Nutzhoehe();
    const double e = beton.Einbindetiefe();
    const double h = beton.Plattendicke();
    const TBauteilposition member = beton.FBauteilposition;
    const int s = list.GetFirstAnkerabstand(aVerlegeart, d, e, member);
    // With a spacing of zero the last stud would never move outwards and the loop below might not
    // end.
    if (s <= 0) return -1;
    const int erste = list.GetErsteLaengeStandard(s, d, e, member);
    int n = 1;
    for (;;) {
        ++n;
        lastStud = erste + (n - 1) * s;
        // With h = 300, s = 150, erste = 100 and offset = d/2 the last stud must reach 1050 mm: 7
        // studs end at 1000, so n climbs to 8 with the stud at 1150.
        while (erdbeben && lastStud + offset - 0.5 * d < 3.5 * h) {
            ++n;
            lastStud = erste + (n - 1) * s;
        }
        // Tested before outerOk, so no perimeter is checked for a stud beyond the limit.
        if (lastStud > kSiaMaxOuterSearch) return -1;
        if (outerOk(lastStud + offset)) return n;
    }
}

}  // namespace pzw
