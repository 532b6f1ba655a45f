// The European calculation template: what the calculators of the European and Swiss codes share.
// It reads the position's parameters, searches the number of rail strings in the angular and
// the half-orthogonal arrangement through the layout lists, runs the checks every layout must
// pass (stud diameter, fatigue, seismic reinforcement ratio, element-slab joint shear, rail-string
// geometry), knows the minimum number of strings per support and checks the web spacing of a
// steel shear head. The per-code parts are the virtual operations below.
//
// Units: the libraries work in the metric global units, so every length is in mm, forces in kN,
// stresses in N/mm2; ratios on the parameter objects are in percent.
#pragma once

#include <vector>

#include "calc/common/custom_pzw_calc.h"
#include "calc/pzw_calc_api.h"
#include "design/opening_obstacles.h"
#include "parameter/model/stahlpilz_info.h"

namespace pzw {

// The error of a calculator handed a rail arrangement its code has no layout list for; the
// entry points answer it as their own code.
inline constexpr int kFehlerLeistenanordnung = PZW_CALC_BAD_ARRANGEMENT;

namespace catalogue {
struct TAnchorEUDB;
}
class TBetonEU;
class TBewehrungEU;
class TCustomRundschnitt;
class TResultListEU;
class TCustomResultEU;
struct TStahlpilzCalcItem;

// The three counts a string search answers: strings of the result, standard strings among them,
// and studs; and whether the search stopped at its bound without an accepted layout.
struct TStrangSuche {
    int Straenge = 0;
    int Standardschienen = 0;
    int Anker = 0;
    bool BoundReached = false;
};

// Largest number of strings a search tries. Beyond it (or when the half-orthogonal list can take
// no further string) no arrangement is sensible: the result becomes rkPZWKeineLeistenanordnung
// with its strings cleared.
inline constexpr int kMaxStraenge = 256;
// Furthest the outer perimeter and the stud rows of the Eurocode 2 calculators are searched
// beyond their start (mm). A perimeter that needs more is not a stud-rail design: the result
// becomes rkPZWLeistenZuLang.
inline constexpr int kMaxAussenschnitt = 10000;
// Most studs per rail: more is no stud-rail design (rkPZWLeistenZuLang), also when the
// element-slab joint check asks for more.
inline constexpr int kMaxAnkerProSchiene = 100;
// Most studs a string lays in zone C (the rail plans give two, or three with three studs in
// zone C).
inline constexpr int kMaxAnkerBereichC = 3;

// What one run of a European calculator computes and changes: made at the start of its Calc, lives
// on the stack of the run and is handed to every step by reference. It holds the layout-section
// list of the position's arrangement and the candidate result being filled (which belongs to the
// result list). A code family derives the run of its own from it. The calculator keeps only what
// does not change during a run: its code's constants and the position it reads.
struct TRunEU {
    TRunEU();
    TRunEU(const TRunEU&) = delete;
    TRunEU& operator=(const TRunEU&) = delete;
    virtual ~TRunEU();

    std::unique_ptr<TCustomVerlegeabschnittList> Verlegeabschnitte;
    TCustomResultEU* CurrentResult = nullptr;
};

class TCustomPZWCalcEU : public TCustomPZWCalc {
  public:
    TCustomPZWCalcEU() = default;
    ~TCustomPZWCalcEU() override;

    // ---- the per-code operations, in the order of the template ----
    virtual bool IsAnkerdurchmesserZulaessig(double aNutzhoehe, double aAnkerdurchmesser) const;
    // The placing type used for the layout; with three studs in zone C the divided types become
    // vaGeteiltOptimiert and the undivided ones vaUnGeteiltOptimiert.
    virtual TVerlegeart GetVerlegeart(const TRunEU& aRun, TVerlegeart aVerlegeart,
                                      TBauteilposition aBauteilposition) const;
    // Number of strings the statics need for the product.
    virtual int CalcAnzahlStraenge(const TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW) const = 0;
    virtual int GetAnkeranzahlC() const;
    virtual double GetFaktorNachweisMoeglich() const = 0;
    virtual double GetMaxStranglaenge() const = 0;
    // The perimeter the sections are built from; null when the arrangement has none.
    virtual TCustomRundschnitt* GetVerlegeRundschnitt() const = 0;
    virtual double GetVdAnker(const TRunEU& aRun) const = 0;
    virtual bool IsErmuedungOk(const TRunEU& aRun) const = 0;
    // Area (mm2) inside the perimeter at aRadius.
    virtual double CalcFlaecheRundschnitt(const TRunEU& aRun, double aRadius) const = 0;
    // Lays the rail strings of the current result for the product.
    virtual void Verlegen(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl,
                          int aAnkeranzahlC) const;
    // Stud diameter (mm) n strings with m studs in zone C need.
    virtual double CalcErfDurchmesser(const TRunEU& aRun, int aAnzahlStraenge, int aAnkeranzahlC,
                                      const catalogue::TAnchorEUDB& aPZW) const = 0;
    // Length (mm) of the perimeter at aRadius.
    virtual double CalcRundschnittUmfang(const TRunEU& aRun, double aRadius) const = 0;
    virtual TStahlpilzInfo GetStahlpilzInfo(const TRunEU& aRun) const;
    // Designs the position for every catalogue product into aResultList; answers FError. The
    // template clears the list.
    virtual int Calc(TPZWPosition& aPosition, TResultListEU& aResultList);

    // ---- shared operations ----
    void VerlegenAngular(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl,
                         int aAnkeranzahlC) const;
    void VerlegenHalfOrthogonal(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl) const;
    // The string layouts the searches of this calculator laid so far: the measure of their work.
    int Layouts() const { return fLayouts; }
    // Whether the most strings a search tries need a smaller diameter than the stud's: else no
    // number of strings meets the diameter, and a search ends at once at its bound.
    bool IsDurchmesserErreichbar(const TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW) const;
    // The least number of strings from aAb on whose required diameter is below the stud's (the
    // required diameter falls with the number); kMaxStraenge when none below it is.
    int ErsteAnzahlMitDurchmesser(const TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW, int aAb) const;
    // The least number of strings whose angular layout over the current sections could pass the
    // element-slab joint check (0 off element slabs), kMaxStraenge + 1 when none up to the bound
    // can: fewer strings pass it with none of their layouts. Wants a layout of the search laid
    // (its first stud spacing is the search's).
    int ErsteAnzahlMitElementdecke(const TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW) const;
    bool IsErdbebenBelastet() const;
    // Whether the fatigue check could pass with aStraenge strings of the most studs in zone C
    // each: else no layout of at most that many strings passes it.
    bool IsErmuedungErreichbar(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW, int aStraenge) const;
    // The least number of strings whose angular layout over the current sections could pass the
    // fatigue check (kMaxStraenge + 1 when none up to the bound can): fewer pass it with none of
    // their layouts. Wants a layout of the search laid.
    int ErsteAnzahlMitErmuedung(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW) const;
    // The sections of the angular list, and the most strings its layouts of up to kMaxStraenge
    // strings hold.
    static int SektorenAngular(const TRunEU& aRun);
    static int MaxStraengeAngular(const TRunEU& aRun);
    TStrangSuche SucheStraengeAngular(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW,
                                      int aAnkeranzahl) const;
    TStrangSuche SucheStraengeZwischenelemente(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW,
                                               int aAnkeranzahl) const;
    // The search of the half-orthogonal strings. With aObstacles (may be null) the strips are first
    // kept clear of them for strings of aReach; aCut tells whether that took a part of a strip.
    TStrangSuche SucheStraengeHalfOrthogonal(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW,
                                             int aAnkeranzahl,
                                             const std::vector<TStrangObstacle>* aObstacles = nullptr,
                                             double aReach = 0.0, bool* aCut = nullptr) const;
    int GetMinAnzahlStraenge() const;
    int GetMinAnzahlStraengeAngular() const;
    int GetMinAnzahlStraengeHalfOrthogonal() const;
    bool IsElementdeckeOk(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW) const;
    bool IsErdbebenOk(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW) const;
    // Rebuilds the column's control perimeters with the given head outline.
    void UpdateSchnitte(const TStahlpilzInfo& aStahlpilzInfo) const;
    bool IsStegabstandOk(const TStahlpilzCalcItem& aItem) const;
    double GetStreifenbreiteX() const;
    double GetStreifenbreiteY() const;

    TBetonEU& Beton() const;
    TBewehrungEU& Bewehrung() const;

  protected:
    // Apzw and Asc of the current result after a layout.
    void SetzeAnkerflaechen(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW) const;
    // The common layout call of the angular routines: n strings, s of them long.
    void LayoutAngular(TRunEU& aRun, const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl, int n, int s,
                       bool aKurzeSchienen) const;
    // The geometry check of the current layout.
    bool CheckGeometrie(const TRunEU& aRun) const;
    static TStrangSuche Zaehlung(const TRunEU& aRun);
    // Clears the strings and gives the current result the kind (a search that reached its bound).
    static void KeineLeistenanordnung(TRunEU& aRun);
    // The same for a layout that finds no room for its strings past the slab's openings.
    static void KeineLeistenanordnungAussparung(TRunEU& aRun);
    // What the strings keep clear of: empty without openings.
    std::vector<TStrangObstacle> Obstacles() const;

  private:
    mutable int fLayouts = 0;
};

}  // namespace pzw
