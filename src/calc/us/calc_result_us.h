// The working results of the North American calculators: one object per candidate product of
// the incoming US result list, holding the candidate's layout in millimetres and the values of
// its critical sections (a column) or wall sides (a continuous wall). At the end they write
// everything into their entries, build the rails and studs, and the list marks the automatic
// result by a cost per stud diameter.
#pragma once

#include <memory>
#include <vector>

#include "calc/us/rundschnitt_us_si.h"
#include "design/verlegeabschnitt_us.h"
#include "parameter/core/domain_enums.h"
#include "units/quantities.h"

namespace pzw {

class TResultCriticalSection;
class TResultListUS;
class TResultUS;

// The values of one critical-section check (units: mm, kN, N m, N/mm^2).
struct TCalcResultSection {
    TGeometrieKennwerteUS GeometrieKennwerte;
    double FA_c = 0.0;
    double FV_u_NaturalAxis = 0.0;
    double FM_ux_NaturalAxis = 0.0;
    double FM_uy_NaturalAxis = 0.0;
    double FBemessungslast = 0.0;
    double Fx = 0.0;
    double Fy = 0.0;
    double Fe_1_PrincipalAxis = 0.0;
    double Fe_2_PrincipalAxis = 0.0;
    double FGamma_Ny1 = 0.0;
    double FGamma_Ny2 = 0.0;
    double FV_u_PrincipalAxis = 0.0;
    double FM_u1_PrincipalAxis = 0.0;
    double FM_u2_PrincipalAxis = 0.0;
    double FPhi_v_ConcreteOnly = 0.0;
    double FPhi_v_WithStudrails = 0.0;
    double FPhi_v_UpperLimit = 0.0;

    void Clear() { *this = TCalcResultSection{}; }
};

// One side of a continuous wall (line loads in N/mm, lengths in mm).
struct TCalcResultWand {
    TResultKind FResultKind = rkNichtBerechnet;
    double FBemessungslast = 0.0;
    double FLeistenlaengeLsErf = 0.0;
    double FLeistenlaengeLa = 0.0;
    double FErsterAnker = 0.0;
    double FAnkerAbstand = 0.0;
    int FAnkerAnzahl = 0;
    double FPhi_v_ConcreteOnly = 0.0;
    double FPhi_v_WithStudrails = 0.0;
    double FPhi_v_UpperLimit = 0.0;

    void Clear() { *this = TCalcResultWand{}; }
};

// The utilisation of one check: the governing stress against the upper limit, or against the
// concrete alone when no studs are needed; 0 when the divisor is 0.
double Auslastung(TResultKind aKind, double aBemessungslast, double aPhiConcreteOnly, double aPhiUpperLimit);

// One candidate (lengths in mm).
class TCalcResultUS {
  public:
    explicit TCalcResultUS(TResultUS* aAssResult);
    virtual ~TCalcResultUS() = default;
    TCalcResultUS(const TCalcResultUS&) = delete;
    TCalcResultUS& operator=(const TCalcResultUS&) = delete;

    // No entry, kind rkNichtBerechnet, every number 0, no rail starts.
    virtual void Clear();
    // Writes the candidate into its entry (lengths in mm, rails in aToUnit).
    virtual void CopyToResult(TLengthUnit aToUnit);
    // Empties the entry's rail strings; the variants add theirs.
    virtual void BuildRails(TLengthUnit aUnit);
    virtual double GetAuslastung() const = 0;

    // Stud area in mm^2 x rails x fyt in N/mm^2.
    double NrkGesamt() const;
    double AnkerhoeheInch() const { return FAnkerhoeheInch; }
    // Stores the stud height and checks it against the product's lmin and lmax.
    void SetAnkerhoeheInch(double aValue);
    double AnkerdurchmesserInch() const;
    double AnkerKopfdurchmesserInch() const;
    const TLengthValue& Leistenbreite() const;
    double LeistenbreiteMM() const;

    TResultUS* FAssociatedResult = nullptr;
    std::vector<TSchienenStart> FSchienenStartList;
    TResultKind FResultKind = rkNichtBerechnet;
    double FMinErsterAnker = 0.0;
    double FMaxErsterAnker = 0.0;
    double FErsterAnker = 0.0;
    double FMinAnkerabstand = 0.0;
    double FMaxAnkerabstand = 0.0;
    double FAnkerAbstand = 0.0;
    double FRasterAnkerAbstand = 0.0;
    double FAnkerhoeheInch = 0.0;
    int FAnzahlLeisten = 0;
    int FAnzahlLeistenMin = 0;
    int FAnzahlLeistenMax = 0;
    int FAnzahlAnker = 0;
    double FLeistenLaengeLs = 0.0;
    double FLeistenLaengeLa = 0.0;
    double FMaxLeistenAbstand = 0.0;
    double FBereichAussen = 0.0;

  protected:
    // One rail string per rail start, each with one rail of aAnzahlAnker studs.
    void AddRails(TLengthUnit aUnit, int aAnzahlAnker, double aLeistenLaengeLa, double aAnkerAbstand);
};

class TCalcResultUS_Stuetze : public TCalcResultUS {
  public:
    explicit TCalcResultUS_Stuetze(TResultUS* aAssResult);

    void Clear() override;
    void CopyToResult(TLengthUnit aToUnit) override;
    void BuildRails(TLengthUnit aUnit) override;
    double GetAuslastung() const override;

    TCalcResultSection& InnerSection() { return FInnerSection; }
    TCalcResultSection& OuterSection() { return FOuterSection; }
    void SetPhi_v_WithStudrails(double aValue) { FInnerSection.FPhi_v_WithStudrails = aValue; }

    TCalcResultSection FInnerSection;
    TCalcResultSection FOuterSection;
};

class TCalcResultUS_Wand : public TCalcResultUS {
  public:
    explicit TCalcResultUS_Wand(TResultUS* aAssResult);

    void Clear() override;
    void CopyToResult(TLengthUnit aToUnit) override;
    // The left side's strings are mirrored to 180 degrees and follow the right side's strings
    // in reverse order.
    void BuildRails(TLengthUnit aUnit) override;
    double GetAuslastung() const override;

    TCalcResultWand& WandRechts() { return FWandRechts; }
    TCalcResultWand& WandLinks() { return FWandLinks; }

    TCalcResultWand FWandRechts;
    TCalcResultWand FWandLinks;
};

// Relative cost of a stud diameter (rounded to eighths of an inch) at stud height h (inches);
// 100 where the diameter does not suit the height.
double GetKostenfaktor(double aDurchmesserInch, double aHoeheInch);

// The working results of one calculation, in the order of the incoming list; owns them.
class TCalcResultUSList {
  public:
    TCalcResultUSList() = default;
    virtual ~TCalcResultUSList() = default;
    TCalcResultUSList(const TCalcResultUSList&) = delete;
    TCalcResultUSList& operator=(const TCalcResultUSList&) = delete;

    // One working result per entry of aList, with the user's fixed s0, s and rail count; a
    // value within 0.01 mm of 0 (a rail count of 0) leaves the choice to the calculation.
    virtual void InitFromResultList(TResultListUS& aList);
    // Every result into its entry, then the automatic result is marked.
    void CopyToResultList(TLengthUnit aLengthUnit);
    // Among the calculated candidates: the user's diameter, else the cheapest per spacing
    // (the smaller diameter on a tie); none when every cost is infinite.
    void SelectAutoResult();

    int Count() const { return static_cast<int>(FItems.size()); }
    TCalcResultUS& operator[](int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

    bool FAutomatic_s0 = true;
    bool FAutomatic_sw = true;
    bool FAutomatic_mA = true;
    double FSelectedDiameterInch = 0.0;

  protected:
    virtual std::unique_ptr<TCalcResultUS> NewItem(TResultUS* aAssResult) const = 0;

    std::vector<std::unique_ptr<TCalcResultUS>> FItems;
};

class TCalcResultUSList_Stuetze : public TCalcResultUSList {
  protected:
    std::unique_ptr<TCalcResultUS> NewItem(TResultUS* aAssResult) const override {
        return std::make_unique<TCalcResultUS_Stuetze>(aAssResult);
    }
};

class TCalcResultUSList_Wand : public TCalcResultUSList {
  protected:
    std::unique_ptr<TCalcResultUS> NewItem(TResultUS* aAssResult) const override {
        return std::make_unique<TCalcResultUS_Wand>(aAssResult);
    }
};

}  // namespace pzw
