// The results of the European and Swiss design codes and their list: the values any of these
// codes reports, the per-code classes with their rail-string lists, steel-head and element-slab
// results and approval check items, and the choice of the result the program shows.
#pragma once

#include <memory>
#include <string>

#include "geometry/point3d.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/schienenstrang_checks.h"
#include "parameter/results/custom_result.h"
#include "parameter/results/stahlpilz_result.h"

namespace pzw {

class ICatalogueAccess;

// Rails of one rail type for the reports.
class TReportData : public TObject {
    PZW_PERSIST_CLASS(TReportData)
  public:
    void Assign(const TReportData& aSource) { *this = aSource; }

    std::int32_t FSchieneAnzahl = 0;
    std::string FSchieneTypKurz;
    std::string FSchieneTyp;
};

class TReportDataList : public TObjectList<TReportData> {
    PZW_PERSIST_CLASS(TReportDataList)
  public:
    TReportData* AddReportData();
    // Counts one more rail of the type (exact, case-sensitive text), or adds the type with 1.
    TReportData* AddSchienentyp(const std::string& aSchieneTyp, const std::string& aSchieneTypKurz);
    TReportData* GetObjectByTyp(const std::string& aSchieneTyp) const;
    void Assign(const TReportDataList& aSource);
};

// One direction of the approval check.
class TResultEC2_Z90_9_901Item : public TObject {
    PZW_PERSIST_CLASS(TResultEC2_Z90_9_901Item)
  public:
    void Assign(const TResultEC2_Z90_9_901Item& aSource) { *this = aSource; }

    double Faq = 0.0;
    double Faqmin = 0.0;
    double FAsPZW = 0.0;
    double Fbw = 0.0;
    double FDeltaVed = 0.0;
    double FDeltaVedred = 0.0;
    double FDeltaVrdsy = 0.0;
    TPZWDirection FDirection = qNothing;
    double FFaktorvmin = 0.0;
    std::int32_t FFirst = 0;
    double FKappa = 0.0;
    std::int32_t Fls = 0;
    std::int32_t Fsl = 0;
    double Fslmax = 0.0;
    std::int32_t Fsq = 0;
    double Fsqmax = 0.0;
    double FTheta = 0.0;
    double FThetaPZW = 0.0;
    double FVed = 0.0;
    double FVedred = 0.0;
    double FVmin = 0.0;
    double FVrdc = 0.0;
    double FVrdcc = 0.0;
    double FVrdmax = 0.0;
    double FVrdsy = 0.0;
};

class TResultEC2_Z90_9_901ItemList : public TObjectList<TResultEC2_Z90_9_901Item> {
    PZW_PERSIST_CLASS(TResultEC2_Z90_9_901ItemList)
  public:
    TResultEC2_Z90_9_901Item* NewItem(TPZWDirection aDir);
    TResultEC2_Z90_9_901Item* GetItemByDirection(TPZWDirection aDir) const;
    // The governing direction: the item of the most negative margin 0.3 V_Rd,max - V_Ed (the
    // first item when none is negative), with that margin in aMargin. The list must not be empty.
    const TResultEC2_Z90_9_901Item* Governing(double& aMargin) const;
    // The wall side with the largest ratio V_Ed,red / V_Rd,max, the side a wall's verdict rests
    // on; null for an empty list.
    const TResultEC2_Z90_9_901Item* GoverningSide() const;
    void Assign(const TResultEC2_Z90_9_901ItemList& aSource);
    // Reads the list from the framework's JSON form.
    bool FromJSON(const std::string& s);
};

// The plain values of a European result, copied as a whole.
struct TCustomResultEUValues {
    double FAcrit = 0.0;
    bool FAnkeranzahlReduziert = false;
    std::int32_t FAnzahlKurzeStraenge = 0;
    std::int32_t FAnzahlLangeStraenge = 0;
    double FAout = 0.0;
    double FAsc = 0.0;
    double FAsmin = 0.0;
    double Fbeta = 0.0;
    double Fbetared = 0.0;
    double Fbw = 0.0;
    bool FChangedGeometrie = false;
    double FCRdcCrit = 0.0;
    double FCRdcCritMitPZW = 0.0;
    double FCRdcout = 0.0;
    double FCRkcCrit = 0.0;
    double FCRkcCritMitPZW = 0.0;
    double Fcv = 0.0;
    double Fdva = 0.0;
    std::string FEC_ZResult;
    bool FErhoehungLeistenlaenge = false;
    bool FErhoehungLeistenAnzahl = false;
    double FEta = 0.0;
    double FFaktorNachweisMoeglich = 0.0;
    double FFaktorvmin = 0.0;
    double FFsd = 0.0;
    double Ffsd_PZW = 0.0;
    bool FIsFlachblech = false;
    double Fkappa = 0.0;
    double Fke = 0.0;
    double Fkg = 0.0;
    double Fkr = 0.0;
    double FkrAussen = 0.0;
    double FkrMitBewehrung = 0.0;
    bool FKurzeSchienenMoeglich = false;
    double Fm0d = 0.0;
    double FMaxAnkerabstand = 0.0;
    double FmRd = 0.0;
    double FmRdx = 0.0;
    double FmRdy = 0.0;
    std::int32_t Fnc = 0;
    double Fpsi = 0.0;
    double Fpsix = 0.0;
    double Fpsiy = 0.0;
    double Fr1 = 0.0;
    double FrOut = 0.0;
    double Frho1 = 0.0;
    double FRhoErdbeben = 0.0;
    double FRhoErdbebenErf = 0.0;
    double Frhoout = 0.0;
    double FRhoX = 0.0;
    double FRhoY = 0.0;
    double Fry = 0.0;
    double FryAussen = 0.0;
    double FryMitBewehrung = 0.0;
    std::string FStahlpilzResultString;
    double Fuint = 0.0;
    double FVd2 = 0.0;
    double Fvedbeta = 0.0;
    double Fvedbetaa = 0.0;
    double Fvedred = 0.0;
    double Fvmin = 0.0;
    double FVrdAnker = 0.0;
    double Fvrdc = 0.0;
    double Fvrdca = 0.0;
    double FVrdeffAussen = 0.0;
    double FVrdeffMitBewehrung = 0.0;
    double FVrdeffOhneBewehrung = 0.0;
    double Fvrdmax = 0.0;
    double FVres = 0.0;
    TPoint3D FW1;
    double Fz = 0.0;
    std::int32_t FZweiterAbstand = 0;
};

class TCustomResultEU : public TCustomResult, public TCustomResultEUValues {
    PZW_PERSIST_CLASS(TCustomResultEU)
  public:
    TCustomResultEU();
    void Assign(const TCustomResult& aSource) override;

    std::unique_ptr<TReportDataList> FReportDataList;
};

class TCustomResultSIA : public TCustomResultEU {
    PZW_PERSIST_CLASS(TCustomResultSIA)
};

class TCustomResultSIA2003 : public TCustomResultSIA {
    PZW_PERSIST_CLASS(TCustomResultSIA2003)
  public:
    void Assign(const TCustomResult& aSource) override;

    double FVdout = 0.0;
};

class TResultSIA2003 : public TCustomResultSIA2003 {
    PZW_PERSIST_CLASS(TResultSIA2003)
  public:
    TResultSIA2003();
};

class TResultSIA2003Gutachten : public TCustomResultSIA2003 {
    PZW_PERSIST_CLASS(TResultSIA2003Gutachten)
  public:
    TResultSIA2003Gutachten();
};

class TCustomResultSIA2013 : public TCustomResultSIA {
    PZW_PERSIST_CLASS(TCustomResultSIA2013)
  public:
    TCustomResultSIA2013();
    void Assign(const TCustomResult& aSource) override;
    TCustomStahlpilzResult* GetStahlPilzResult() const override { return FStahlpilzResult.get(); }
    // V_Rd,s = Sigmasd ke Asc f, f = 0.0007 when dva / 6 < cv, else 0.001.
    double GetVrds() const;

    std::unique_ptr<TStahlpilzResultSIA> FStahlpilzResult;
};

class TResultSIA2013 : public TCustomResultSIA2013 {
    PZW_PERSIST_CLASS(TResultSIA2013)
  public:
    TResultSIA2013();
};

class TResultSIA2013Gutachten : public TCustomResultSIA2013 {
    PZW_PERSIST_CLASS(TResultSIA2013Gutachten)
  public:
    TResultSIA2013Gutachten();
};

class TCustomECResult : public TCustomResultEU {
    PZW_PERSIST_CLASS(TCustomECResult)
  public:
    TCustomECResult();
    void Assign(const TCustomResult& aSource) override;
    TCustomStahlpilzResult* GetStahlPilzResult() const override { return FStahlpilzResult.get(); }

    std::unique_ptr<TElementdeckenResult> FElementDeckenResult;
    std::unique_ptr<TStahlpilzResultEC2> FStahlpilzResult;
};

class TResultEC2 : public TCustomECResult {
    PZW_PERSIST_CLASS(TResultEC2)
  public:
    TResultEC2();
    void Assign(const TCustomResult& aSource) override;
    // 0.001 Asc Sigmasd / Eta.
    double GetVrds() const { return 0.001 * FAsc * FSigmasd / FEta; }

    double FVdout = 0.0;
};

// A long column under the approval: the main strings and those of the shear-force zones.
class TResultEC2_Z90_9_901Stuetze : public TResultEC2 {
    PZW_PERSIST_CLASS(TResultEC2_Z90_9_901Stuetze)
  public:
    TResultEC2_Z90_9_901Stuetze();
    void Assign(const TCustomResult& aSource) override;
    void UpdateAnchorLength(double aAnchorLength) override;
    void UpdateAnkerschienenParentStrang() override;
    // aWandlaenge / aAnzahlStraenge to the nearest whole number, halves to even.
    static double CalcAbstandStraenge(double aWandlaenge, int aAnzahlStraenge);

    std::unique_ptr<TResultEC2_Z90_9_901ItemList> FItems;
    std::unique_ptr<TSchienenstrangListECWand> FStranglistQuerkraft;
};

class TResultEC2_Z90_9_901Wand : public TCustomECResult {
    PZW_PERSIST_CLASS(TResultEC2_Z90_9_901Wand)
  public:
    TResultEC2_Z90_9_901Wand();
    void Assign(const TCustomResult& aSource) override;
    // Spacing of n strings along a wall of length Wandlaenge with the edge distance aq,
    // rounded to a whole number (halves to even).
    static double CalcAbstandStraenge(double Wandlaenge, double aq, TStuetzeRaenderSet aRaender, int n);

    std::unique_ptr<TResultEC2_Z90_9_901ItemList> FItems;
};

class TResultListEU : public TCustomResultList<TCustomResultEU> {
    PZW_PERSIST_CLASS(TResultListEU)
  public:
    TResultListEU() = default;
    explicit TResultListEU(bool aOwnsObjects) : TCustomResultList<TCustomResultEU>(aOwnsObjects) {}

    void Initialize() override {}
    // Copies every result of a European class (others are skipped) and the current result's
    // position.
    void Assign(const TResultListEU& aSource);
    using TCustomResultList<TCustomResultEU>::Assign;

    // A new result of the code's class, appended; null for the ACI and CSA codes.
    TCustomResultEU* NewResult(TBemessungsvorschriftPZW aBemessungsvorschrift, double aStuetzeA,
                               double aStuetzeB, TStuetzentyp aStuetzeTyp, double aNutzhoehe);

    // The result choices. A result whose product is not in the catalogue (its anchor type empty
    // or not a GUID included) is passed over, and so is a result with strings but without a
    // standard string with a rail; a choice never raises.
    TCustomResultEU* GetBestResult(double aAnkerdurchmesser, const ICatalogueAccess* aCatalogue) const;
    TCustomResultEU* GetResultByAnkerdurchmesser(double aAnkerdurchmesser,
                                                 const ICatalogueAccess* aCatalogue) const;
    TCustomResultEU* GetResultByLeistenanzahl(int aRails, const ICatalogueAccess* aCatalogue) const;
    TCustomResultEU* GetResultMinRails() const;
    bool IsBerechnet(TBemessungsvorschriftPZW aBemessungsvorschrift) const;
};

}  // namespace pzw
