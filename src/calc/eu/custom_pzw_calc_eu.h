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

#include "calc/common/custom_pzw_calc.h"
#include "parameter/model/stahlpilz_info.h"

namespace pzw {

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

class TCustomPZWCalcEU : public TCustomPZWCalc {
  public:
    TCustomPZWCalcEU() = default;
    ~TCustomPZWCalcEU() override;

    // ---- the per-code operations, in the order of the template ----
    virtual bool IsAnkerdurchmesserZulaessig(double aNutzhoehe, double aAnkerdurchmesser) const;
    // The placing type used for the layout; with three studs in zone C the divided types become
    // vaGeteiltOptimiert and the undivided ones vaUnGeteiltOptimiert.
    virtual TVerlegeart GetVerlegeart(TVerlegeart aVerlegeart, TBauteilposition aBauteilposition) const;
    // Number of strings the statics need for the product.
    virtual int CalcAnzahlStraenge(const catalogue::TAnchorEUDB& aPZW) const = 0;
    virtual int GetAnkeranzahlC() const;
    virtual double GetFaktorNachweisMoeglich() const = 0;
    virtual double GetMaxStranglaenge() const = 0;
    // The perimeter the sections are built from; null when the arrangement has none.
    virtual TCustomRundschnitt* GetVerlegeRundschnitt() const = 0;
    virtual double GetVdAnker() const = 0;
    virtual bool IsErmuedungOk() const = 0;
    // Area (mm2) inside the perimeter at aRadius.
    virtual double CalcFlaecheRundschnitt(double aRadius) const = 0;
    // Lays the rail strings of the current result for the product.
    virtual void Verlegen(const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl, int aAnkeranzahlC);
    // Stud diameter (mm) n strings with m studs in zone C need.
    virtual double CalcErfDurchmesser(int aAnzahlStraenge, int aAnkeranzahlC,
                                      const catalogue::TAnchorEUDB& aPZW) const = 0;
    // Length (mm) of the perimeter at aRadius.
    virtual double CalcRundschnittUmfang(double aRadius) const = 0;
    virtual TStahlpilzInfo GetStahlpilzInfo() const;
    // Designs the position for every catalogue product into aResultList; answers FError. The
    // template clears the list.
    virtual int Calc(TPZWPosition& aPosition, TResultListEU& aResultList);

    // ---- shared operations ----
    void VerlegenAngular(const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl, int aAnkeranzahlC);
    void VerlegenHalfOrthogonal(const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl);
    TStrangSuche SucheStraengeAngular(const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl);
    TStrangSuche SucheStraengeZwischenelemente(const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl);
    TStrangSuche SucheStraengeHalfOrthogonal(const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl);
    int GetMinAnzahlStraenge() const;
    int GetMinAnzahlStraengeAngular() const;
    int GetMinAnzahlStraengeHalfOrthogonal() const;
    bool IsElementdeckeOk(const catalogue::TAnchorEUDB& aPZW);
    bool IsErdbebenOk(const catalogue::TAnchorEUDB& aPZW);
    // Rebuilds the column's control perimeters with the given head outline.
    void UpdateSchnitte(const TStahlpilzInfo& aStahlpilzInfo);
    bool IsStegabstandOk(const TStahlpilzCalcItem& aItem) const;
    double GetStreifenbreiteX() const;
    double GetStreifenbreiteY() const;

    TBetonEU& Beton() const;
    TBewehrungEU& Bewehrung() const;
    TCustomResultEU* CurrentResult() const { return FCurrentResult; }

  protected:
    // Apzw and Asc of the current result after a layout.
    void SetzeAnkerflaechen(const catalogue::TAnchorEUDB& aPZW);
    // The common layout call of the angular routines: n strings, s of them long.
    void LayoutAngular(const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl, int n, int s,
                       bool aKurzeSchienen);
    // The geometry check of the current layout.
    bool CheckGeometrie() const;
    TStrangSuche Zaehlung() const;
    // Clears the strings and gives the current result the kind (a search that reached its bound).
    void KeineLeistenanordnung();

    // The candidate result being filled; it belongs to the result list.
    TCustomResultEU* FCurrentResult = nullptr;
};

}  // namespace pzw
