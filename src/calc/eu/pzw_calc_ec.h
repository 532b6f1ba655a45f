// The Eurocode 2 calculators: the base of every Eurocode 2 calculator of the European library and
// the calculator for slabs (solid and element slabs, strip footings), with the check record of
// one position.
#pragma once

#include <memory>

#include "calc/eu/custom_pzw_calc_eu.h"
#include "geometry/point3d.h"

namespace pzw {

class TCalculation_ElementDecke;
class TFootingPerimeter;
class TStahlpilzResultEC2;
class TVerlegeabschnittlistEC2Stuetze;
class TResultEC2;
class TElementdeckenResult;

// The Eurocode 2 check values of one position.
class TCustomCalcResultEC2 : public TCustomCalcResult {};

class TCalcResultEC2 : public TCustomCalcResultEC2 {
  public:
    TCalcResultEC2() { ResetEC2(); }
    void Initialize() override;
    // The base copy, then every value but OffsetOut into the result's value of the same name
    // (a TResultEC2; other results take the base copy only).
    void CopyToResult(TCustomResultEU& aResult) const override;

    double FAcrit = 0.0;
    double FAout = 0.0;
    double Fbeta = 0.0;
    double Fbetared = 0.0;
    double FCRdcCrit = 0.0;
    double FCRdcout = 0.0;
    double FCRkcCrit = 0.0;
    double FCRkcCritMitPZW = 0.0;
    double FCRdcCritMitPZW = 0.0;
    double FETA = 0.0;
    int Fls = 0;         // mm, length of the studded zone
    double Fr1 = 0.0;    // mm, distance of the design perimeter
    double FrOut = 0.0;  // mm, distance of the outer perimeter
    double Frho1 = 0.0;
    double FOffsetOut = 0.0;  // mm, outer perimeter beyond the last stud
    double FVd = 0.0;
    double FVdout = 0.0;
    double Fvedbeta = 0.0;
    double Fvedbetaa = 0.0;
    double FVedred = 0.0;
    double Fvrdc = 0.0;
    double Fvrdca = 0.0;
    double Fvrdmax = 0.0;
    TPoint3D FW1;
    double Frhoout = 0.0;
    double FFaktorvmin = 0.0;
    double Fkappa = 0.0;
    double Fvmin = 0.0;

  private:
    void ResetEC2();
};

// The verdict at the design perimeter, from r's FVd, Fvedbeta, Fvrdc, Fvrdmax and Fu1, the depth
// aNutzhoehe and the load's dynamic share and seismic flag: "not possible" with an infinite
// utilisation when any value is not finite or there is no depth or perimeter; else "not required"
// when v_Ed,beta <= v_Rd,c without a dynamic or seismic load (utilisation against v_Rd,c), else
// "required" up to v_Rd,max and "not possible" beyond (utilisation against v_Rd,max).
void SetNachweisschnittVerdict(TCalcResultEC2& r, double aNutzhoehe, double aVddyn, bool aErdbeben);

// What one Eurocode 2 run computes and changes besides the layout list and the current result:
// the check record, the steel head sized in the run, the joint check of element slabs (it keeps
// the perimeters it built), and the parts only some members make at the start of their run.
struct TRunEC2 : TRunEU {
    // A run with the check record aRecord (a TCalcResultEC2 when null).
    explicit TRunEC2(std::unique_ptr<TCalcResultEC2> aRecord = nullptr);
    ~TRunEC2() override;

    // The check values of the position, copied into every candidate result.
    std::unique_ptr<TCalcResultEC2> Nachweis;
    std::unique_ptr<TStahlpilzResultEC2> Stahlpilz;
    std::unique_ptr<TCalculation_ElementDecke> Elementdecke;
    // Footings: the soil-pressure perimeters of the member.
    std::unique_ptr<TFootingPerimeter> Bodenpressung;
    // Long columns: the layout sections of the shear zones.
    std::unique_ptr<TVerlegeabschnittlistEC2Stuetze> Querkraftabschnitte;
};

// Base of every Eurocode 2 calculator. Its runs are TRunEC2 (made by its Calc); a step handed a
// plain TRunEU reads it as a run without a steel head.
class TPZWCustomCalcEC : public TCustomPZWCalcEU {
  public:
    TPZWCustomCalcEC();
    ~TPZWCustomCalcEC() override;

    // ---- the template's operations ----
    int CalcAnzahlStraenge(const TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW) const override;
    double GetFaktorNachweisMoeglich() const override;
    double GetMaxStranglaenge() const override;
    TCustomRundschnitt* GetVerlegeRundschnitt() const override;
    double GetVdAnker(const TRunEU& aRun) const override;
    bool IsErmuedungOk(const TRunEU& aRun) const override;
    double CalcFlaecheRundschnitt(const TRunEU& aRun, double aRadius) const override;
    double CalcErfDurchmesser(const TRunEU& aRun, int aAnzahlStraenge, int aAnkeranzahlC,
                              const catalogue::TAnchorEUDB& aPZW) const override;
    double CalcRundschnittUmfang(const TRunEU& aRun, double aRadius) const override;
    TStahlpilzInfo GetStahlpilzInfo(const TRunEU& aRun) const override;

    // ---- Eurocode 2 operations ----
    virtual double GetCRdc(double u0, double d) const;
    virtual double GetCRkc(double u0, double d) const;
    virtual double GetEta() const;
    virtual double GetBewehrterBereich(const TRunEU& aRun, TPZWDirection aDirection) const;

    // Minimum axis distance (mm) of the product's studs for the slab's grade.
    double GetAqmin(const catalogue::TAnchorEUDB& aPZW) const;
    void CalcAsmin(TRunEU& aRun) const;
    void CalcElementdecke(TRunEC2& aRun, const catalogue::TAnchorEUDB& aPZW,
                          TElementdeckenResult& aElementResult) const;
    double GetBetaRed(double lw, double d, double beta) const;
    double GetCRdcOut() const;
    bool IsFundamentueberstandGross() const;
    double CalcMaxAbstand(double aVRdmax, double aVEd, double h) const;
    // Sizes a steel shear head for the load; true when a head configuration works.
    bool CalculateStahlpilz(TStahlpilzResultEC2& aResult, double Vd, double beta) const;

    // One run, the same for every Eurocode 2 member with a punching perimeter: the start of the run,
    // the check at the design perimeter, the steel head, the checks a member adds, the outer
    // perimeter with the studs per rail, then one result per product. Each step below is a hook
    // handed the run, which lives on the stack of this call.
    int Calc(TPZWPosition& aPosition, TResultListEU& aResultList) override;

    // ---- the run's steps ----
    // The start every run shares: position, layout list, perimeters without a head, empty results.
    virtual void BeginRun(TRunEC2& aRun, TPZWPosition& aPosition) const;
    // The check values of one run; a member with values of its own makes a derived record.
    virtual std::unique_ptr<TCalcResultEC2> NewCheckRecord() const;
    // The check at the design perimeter, the outer perimeter and the studs per rail.
    virtual void CalcNachweisschnitt(TRunEC2& aRun) const;
    // Bounded search; false (and the record unchanged beyond what was tried) when the bound was
    // reached.
    virtual bool CalcAussenschnitt(TRunEC2& aRun) const;
    virtual int CalcAnkerAnzahl(TRunEC2& aRun) const;
    // Sizes the steel head when the design perimeter fails and the position allows one, or when
    // one is forced, and checks the design perimeter again at the head.
    virtual void CalcStahlpilzSchritt(TRunEC2& aRun) const;
    // The checks a member adds before the layout (none here).
    virtual void CalcZusatznachweise(TRunEC2& aRun) const;
    // One result per product of the catalogue into aResultList, laid out from the run's record and
    // the studs per rail aAnkeranzahl of the outer-perimeter step (0 when no studs are needed).
    // None here: the wall, which has a run of its own, makes its results in its Calc.
    virtual void VerlegeProdukte(TRunEC2& aRun, int aAnkeranzahl, TResultListEU& aResultList) const;

  protected:
    // The outer perimeter and the studs per rail when the record needs studs (0 otherwise); a
    // perimeter not found or a rail longer than allowed makes it rkPZWLeistenZuLang.
    int CalcAussenschnittUndAnker(TRunEC2& aRun) const;
    // The steel-head step with the check at the design perimeter redone also when a forced head
    // could not be sized (aNachweisStets) or only when the head was sized or given up.
    void CalcStahlpilz(TRunEC2& aRun, bool aNachweisStets) const;
    // The result of the product aPZW appended to aList for a column of aA x aB, made the run's
    // current result: product, diameter, the product's steel stress and the studs in zone C. The
    // placing type and the check values are the caller's.
    TCustomResultEU& NewProductResult(TRunEU& aRun, TResultListEU& aList, const catalogue::TAnchorEUDB& aPZW,
                                      double aA, double aB) const;

    // The reinforcement ratio at the outer perimeter: the bars' or mesh's ratio without additions,
    // capped at 0.5 fcd / fsd and 0.02; without bars or mesh the ratio of the design perimeter.
    double RhoOut(const TCalcResultEC2& r) const;
    // Whether the last stud lies beyond the longest rail allowed; exactly at it only counts for
    // the standard and the undivided placing.
    bool IsStranglaengeZuLang(const TCalcResultEC2& r, TVerlegeart aVerlegeart) const;
    // aAnzahl studs per rail, at most the bound of the layouts; beyond it a result that needs
    // studs becomes rkPZWLeistenZuLang.
    static int BegrenzteAnkerAnzahl(TCalcResultEC2& r, double aAnzahl);
    // The steel head sized in aRun: null for a run that is no TRunEC2.
    static const TStahlpilzResultEC2* RunStahlpilz(const TRunEU& aRun);
};

// The Eurocode 2 calculator for slabs.
class TPZWCalcEC : public TPZWCustomCalcEC {
  public:
    TVerlegeart GetVerlegeart(const TRunEU& aRun, TVerlegeart aVerlegeart,
                              TBauteilposition aBauteilposition) const override;
    void Verlegen(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl,
                  int aAnkeranzahlC) const override;

  protected:
    // The studs per rail are counted again for each product's placing type.
    void VerlegeProdukte(TRunEC2& aRun, int aAnkeranzahl, TResultListEU& aResultList) const override;
};

}  // namespace pzw
