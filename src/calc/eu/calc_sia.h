// The Swiss calculators: the common SIA base, the SIA 262:2003 calculators with their
// fixed-point resistance, and the SIA 262:2013 calculators with the slab rotation psi, the load
// steps of the utilisation, the stud-diameter search and the steel shear head. Lengths in mm,
// forces in kN, stresses in N/mm2.
#pragma once

#include <memory>

#include "calc/eu/calc_sia_regeln.h"
#include "calc/eu/custom_pzw_calc_eu.h"

namespace pzw {

class TStahlpilz;
class TStahlpilzResultSIA;
class TLoadSIA2003;
class TLoadSIA2013;

// ---- check records ----

// The values every Swiss calculator finds once per position.
class TCustomCalcResultSia : public TCustomCalcResult {
  public:
    TCustomCalcResultSia() { ResetSia(); }
    // Clears the base values and ke, m0d, mRd, rout, Vd, Vdout (not ls).
    void Initialize() override;
    void Assign(const TCustomCalcResultSia& aSource);
    // The base copy, then ke and rout.
    void CopyToResult(TCustomResultEU& aResult) const override;

    double Fke = 0.0;
    int Fls = 0;  // mm, support face to the outer perimeter less d/2
    double Fm0d = 0.0;
    double FmRd = 0.0;
    double Frout = 0.0;  // mm
    double FVd = 0.0;    // kN, less the soil relief
    double FVdout = 0.0;

  private:
    void ResetSia();
};

class TCustomCalcResultSia2003 : public TCustomCalcResultSia {
  public:
    TCustomCalcResultSia2003() { Reset2003(); }
    // Clears everything but kg; ls becomes 0.
    void Initialize() override;
    // The base copy, then the 2003 values, ls, Vd and Vdout.
    void CopyToResult(TCustomResultEU& aResult) const override;

    double FkrAussen = 0.0;
    double FkrMitBewehrung = 0.0;
    double Fry = 0.0;
    double FVrdeffMitBewehrung = 0.0;
    double FVrdeffAussen = 0.0;
    double FryAussen = 0.0;
    double FryMitBewehrung = 0.0;
    double Fkr = 0.0;
    double FVrdeffOhneBewehrung = 0.0;
    double Fkg = 0.0;
    double FEta = 0.0;

  private:
    void Reset2003();
};

class TCustomCalcResultSia2013 : public TCustomCalcResultSia {
  public:
    TCustomCalcResultSia2013() { Reset2013(); }
    void Initialize() override;
    void Assign(const TCustomCalcResultSia2013& aSource);
    // The base copy, then the 2013 values, ls and Vd.
    void CopyToResult(TCustomResultEU& aResult) const override;

    double Fdva = 0.0;
    double Fkg = 0.0;
    double Fkr = 0.0;
    double FmRdx = 0.0;
    double FmRdy = 0.0;
    double Fpsi = 0.0;
    double Fpsix = 0.0;
    double Fpsiy = 0.0;
    double FVRdc = 0.0;
    double FVRdca = 0.0;
    double FVRdmax = 0.0;

  private:
    void Reset2013();
};

// ---- calculators ----

// What one Swiss run computes and changes besides the layout list and the current result: the
// steel head sized in the run (SIA 262:2013).
struct TRunSIA : TRunEU {
    TRunSIA();
    ~TRunSIA() override;

    std::unique_ptr<TStahlpilzResultSIA> Stahlpilz;
};

// The common base of the Swiss calculators.
class TPZWCustomSIA : public TCustomPZWCalcEU {
  public:
    // Relief of the punching load by soil pressure inside the design perimeter, never more than
    // aVd; aStahlpilz may be null.
    virtual double GetDeltaVd(const TStahlpilz* aStahlpilz, double aVd) const = 0;
    // Flexural resistances (kNm/m) for the moments about y (bars in x) and about x (bars in y).
    virtual double CalcmRdx() const = 0;
    virtual double CalcmRdy() const = 0;

    // Vddyn * 1000 / Asc of the current result <= 70; without a dynamic share nothing to check.
    bool IsErmuedungOk(const TRunEU& aRun) const override;
    // The start of a run: the layout list of the arrangement into aRun (aSia04: the lists with
    // the longer zone C), the column's perimeters without head, the position's own results
    // cleared.
    void BeginRun(TRunEU& aRun, TPZWPosition& aPosition, bool aSia04) const;

  protected:
    // Whether the mean effective depth is below the smallest the Swiss layout rules can serve.
    bool IsDepthBelowSwissMinimum() const;
    // A new result of the list for the product with the support sides A and B: product, stud
    // diameter, studs in zone C and placing type filled in; it becomes the run's current result.
    TCustomResultEU& NewCandidateResult(TRunEU& aRun, TResultListEU& aResultList,
                                        const catalogue::TAnchorEUDB& aPZW, double A, double B) const;
    // The studs per rail of a run that lays rails, with the checks around the count: below the
    // smallest depth the design is not possible; no outer perimeter within reach, no count or a
    // last stud beyond the longest rail make the rails too long. Answers 0 for those.
    int CheckedStudCount(const TRunEU& aRun, TCustomCalcResult& r,
                         const std::function<bool()>& aNachweisAussen,
                         const std::function<int()>& aCalcAnkerAnzahl) const;
    // The studs per rail of the standard and undivided placing: one stud more until outerOk
    // accepts the outer perimeter at the radius x + offset (x the distance of the last stud
    // from the support face, answered in lastStud); with a seismic load at least 3.5 h. -1 when the
    // list has no spacing or the rows pass kSiaMaxOuterSearch.
    int StandardStudCount(const TRunEU& aRun, TVerlegeart aVerlegeart, double offset,
                          const std::function<bool(double radius)>& outerOk, double& lastStud) const;
};

class TPZWCustomSIA2003 : public TPZWCustomSIA {
  public:
    int CalcAnzahlStraenge(const TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW) const override;
    TCustomRundschnitt* GetVerlegeRundschnitt() const override;
    double GetVdAnker(const TRunEU& aRun) const override;
    double CalcFlaecheRundschnitt(const TRunEU& aRun, double aRadius) const override;
    void Verlegen(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl,
                  int aAnkeranzahlC) const override;
    double CalcErfDurchmesser(const TRunEU& aRun, int aAnzahlStraenge, int aAnkeranzahlC,
                              const catalogue::TAnchorEUDB& aPZW) const override;
    double CalcRundschnittUmfang(const TRunEU& aRun, double aRadius) const override;
    int Calc(TPZWPosition& aPosition, TResultListEU& aResultList) override;
    double GetDeltaVd(const TStahlpilz* aStahlpilz, double aVd) const override;
    double CalcmRdx() const override;
    double CalcmRdy() const override;

    // Studs per rail; sets MaxAnkerabstand. -1 when the rows reach no outer perimeter within
    // kSiaMaxOuterSearch.
    virtual int CalcAnkerAnzahl(const TRunEU& aRun, TCustomCalcResultSia2003& r) const;
    // The outer perimeter where no reinforcement is needed; sets ls. False when none lies within
    // kSiaMaxOuterSearch.
    virtual bool NachweisAussen(const TRunEU& aRun, TCustomCalcResultSia2003& r) const;
    // The checks without and with punching reinforcement at the design perimeter.
    virtual void Nachweis(TCustomCalcResultSia2003& r) const;
    virtual double GetEta() const;

    // The resistance at a perimeter of length u with the factor k (fixed point with the rotation
    // term).
    TVrdSIA2003 CalcVrd(double k, double u, double ke, double kg) const;
    // Required flexural reinforcement (mm2/m) for the moment of the shear force V (kN).
    double CalcAsErf(double V) const;

  protected:
    // The load reduced by the soil relief.
    double ReducedVd() const;
    TLoadSIA2003& Load() const;
};

class TPZWCalcSIA2003 : public TPZWCustomSIA2003 {
  public:
    TVerlegeart GetVerlegeart(const TRunEU& aRun, TVerlegeart aVerlegeart,
                              TBauteilposition aBauteilposition) const override;
    double GetFaktorNachweisMoeglich() const override { return 2.0; }
    double GetMaxStranglaenge() const override;
};

class TPZWCalcSIA2003Gutachten : public TPZWCustomSIA2003 {
  public:
    double GetFaktorNachweisMoeglich() const override { return 3.0; }
    double GetMaxStranglaenge() const override;
};

class TPZWCustomSIA2013 : public TPZWCustomSIA {
  public:
    bool IsAnkerdurchmesserZulaessig(double aNutzhoehe, double aAnkerdurchmesser) const override;
    int CalcAnzahlStraenge(const TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW) const override;
    TCustomRundschnitt* GetVerlegeRundschnitt() const override;
    double GetVdAnker(const TRunEU& aRun) const override;
    double CalcFlaecheRundschnitt(const TRunEU& aRun, double aRadius) const override;
    void Verlegen(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl,
                  int aAnkeranzahlC) const override;
    double CalcErfDurchmesser(const TRunEU& aRun, int aAnzahlStraenge, int aAnkeranzahlC,
                              const catalogue::TAnchorEUDB& aPZW) const override;
    double CalcRundschnittUmfang(const TRunEU& aRun, double aRadius) const override;
    TStahlpilzInfo GetStahlpilzInfo(const TRunEU& aRun) const override;
    int Calc(TPZWPosition& aPosition, TResultListEU& aResultList) override;
    double GetDeltaVd(const TStahlpilz* aStahlpilz, double aVd) const override;
    double CalcmRdx() const override;
    double CalcmRdy() const override;

    // The outer perimeter search; sets ls, rout, Vdout, VRdca and uout. False when no perimeter
    // within kSiaMaxOuterSearch suffices.
    virtual bool NachweisAussen(const TRunEU& aRun, TCustomCalcResultSia2013& r) const;
    // The checks at the design perimeter, with the head (aStahlpilz) or without (null).
    virtual void Nachweis(TCustomCalcResultSia2013& r, const TStahlpilz* aStahlpilz) const;
    // Distance of the last stud of zone C from the support face.
    virtual double GetPositionLastAnchorC(double aNutzhoehe, double aEindringtiefe) const = 0;

    // Every check value for the load V (kN), the soil relief taken with the head aStahlpilz (null
    // without one).
    void CalcNachweiswerte(TCustomCalcResultSia2013& r, double V, const TStahlpilz* aStahlpilz) const;
    // Studs per rail; sets MaxAnkerabstand. -1 when no row count can be found.
    int CalcAnkerAnzahl(const TRunEU& aRun, TCustomCalcResultSia2013& r) const;
    // The first head of the catalogue that works; the head result's kind tells why none did.
    bool CalculateStahlpilz(TStahlpilzResultSIA& aResult, double ake, double aVd) const;
    // The last load (kN) of the 1 kN steps from Vd on that the resistance (VRdc, or VRdmax with
    // aMax) still takes: Vd + k with k the last step before it is exceeded; the check values
    // with the head aStahlpilz (null without one).
    double LastLoadStep(const TCustomCalcResultSia2013& r, double aVd, bool aMax,
                        const TStahlpilz* aStahlpilz) const;
    // Whether the outer perimeter grows with its distance, so that its search may bisect.
    bool IsOuterPerimeterMonotone() const;
    // Whether the check values grow monotonically with the load, so that the load-step and
    // diameter searches may bisect: ke and the eccentricities then do not follow the load.
    bool IsLoadStepMonotone() const;
    static double GetSmax(double d);
    double Getcv() const;
    double Getdva() const;
    void CalcAsmin(TRunEU& aRun) const;

  protected:
    TLoadSIA2013& Load() const;
    // The head of the position when the run sized one, else null (also for a run that is no
    // TRunSIA).
    const TStahlpilz* AktuellerStahlpilz(const TRunEU& aRun) const;
};

class TPZWCalcSIA2013 : public TPZWCustomSIA2013 {
  public:
    TVerlegeart GetVerlegeart(const TRunEU& aRun, TVerlegeart aVerlegeart,
                              TBauteilposition aBauteilposition) const override;
    double GetFaktorNachweisMoeglich() const override { return 2.0; }
    double GetMaxStranglaenge() const override;
    double GetPositionLastAnchorC(double aNutzhoehe, double aEindringtiefe) const override;
};

class TPZWCalcSIA2013Gutachten : public TPZWCustomSIA2013 {
  public:
    double GetFaktorNachweisMoeglich() const override { return 3.0; }
    double GetMaxStranglaenge() const override;
    double GetPositionLastAnchorC(double aNutzhoehe, double aEindringtiefe) const override;
};

}  // namespace pzw
