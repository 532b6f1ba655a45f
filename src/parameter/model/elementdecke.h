// The precast element slab with its two lattice girders, the per-position layout settings, the
// order data printed on order lists, and the outcome of the element slab's joint-shear check.
// Girder lengths in mm, strengths in N/mm2.
#pragma once

#include <memory>
#include <string>

#include "parameter/core/custom_parameter.h"
#include "parameter/core/domain_enums.h"
#include "persist/persist_lists.h"
#include "persist/persist_types.h"

namespace pzw {

// One lattice girder (assembly or shear girder).
class TGittertraeger : public TCustomParameter {
    PZW_PERSIST_CLASS(TGittertraeger)
  public:
    void Initialize() override {}
    void Assign(const TGittertraeger& aSource);
    // Inclination of the diagonals in degrees.
    double CalcDiagonalstabNeigung() const;
    // Height of the diagonals from the stored inclination.
    double CalcDiagonalstabhoehe() const;
    double fyd() const { return FDiagonalstabStreckgrenze / 1.15; }

    TGittertraegerType FTyp = gttMontage;
    bool FEnable = false;
    double FDurchmesserUntergurt = 0.0;
    double FDurchmesserObergurt = 0.0;
    double FDurchmesserDiagonalstab = 0.0;
    double FTraegerbreite = 0.0;
    double FTraegerhoehe = 0.0;
    double FAbstandDiagonalen = 0.0;
    double FAbstandGittertraeger = 0.0;
    double FDiagonalstabStreckgrenze = 0.0;
    double FWiderstand = 0.0;
    double FNeigungswinkel = 0.0;
    TGUID FGUID;

  private:
    // The half width w and the horizontal leg s of a diagonal.
    double HalbeBreite() const;
    double Schenkel() const;
};

class TElementdecke : public TCustomParameter {
    PZW_PERSIST_CLASS(TElementdecke)
  public:
    TElementdecke();

    void Initialize() override;
    void Assign(const TElementdecke& aSource);
    // The lever arm z for the effective depth and the cover (mm).
    void InitializeECMode(double aNutzhoehe, double aBetondeckung);
    std::string ECModeToStr() const;

    std::unique_ptr<TGittertraeger> FMontagegittertraeger;
    std::unique_ptr<TGittertraeger> FSchubgittertraeger;
    TAusrichtung FAusrichtung = stax;
    std::string FBezeichnung;
    TBetonOberflaecheType FBetonOberflaeche = botVerzahnt;
    double FBetonReibbeiwert = 0.0;
    double FBetonBeiwert_c = 0.0;
    double FBetonBeiwert_v = 0.0;
    double FAbzugsfaehigeLast = 0.0;
    bool FAbzugsfaehigeLastManuell = false;
    double Fz = 0.0;
    TECMode FECMode = ecPure;
};

// The per-position layout settings.
class TEinstellung : public TCustomParameter {
    PZW_PERSIST_CLASS(TEinstellung)
  public:
    void Initialize() override;
    void Assign(const TEinstellung& aSource);

    TVerlegeart FVerlegeart = vaStandard;
    double FAnkerdurchmesser = 0.0;  // 0: chosen automatically
    std::int16_t FAnkeranzahlC = 0;
    bool FZwischenelemente = false;
    TPositionSchienenType FPositionSchienen = pstOben;
    bool FIsAeussererRundschnittCRkc = false;
    bool FIsInnererRundschnittCRkc = false;
    TLeistenanordnung FLeistenanordnung = leaAngular;
    TRundschnittCrkcType FAeussererRundschnittCRkc = crknone;
    TRundschnittCrkcType FInnererRundschnittCRkc = crknone;
    TAbstandhalterType FAbstandhalter = ahtNone;
    TAnkerLaengeRundungstype FAnkerLaengeRundungstype = alAufrunden;
};

// The order data printed on order lists.
class TBestelldaten : public TCustomParameter {
    PZW_PERSIST_CLASS(TBestelldaten)
  public:
    // Clears the texts, dates := now, flags off.
    void Initialize() override;
    void Assign(const TBestelldaten& aSource);

    std::string FIngenieurbuero;
    std::string FBauunternehmen;
    std::string FListeNummer;
    std::string FPlanNummer;
    TDate FBestelldatum;
    std::string FBestelltDurch;
    TDate FLiefertermin;
    std::string FLieferadresse;
    std::string FTelefonBaustelle;
    bool FBestelldatumEnabled = false;
    bool FLieferdatumEnabled = false;
};

// The beta values of the joint-shear check, a stored list of numbers.
class TBetawertList : public TList<double> {
    PZW_PERSIST_CLASS(TBetawertList)
};

// The numbers and the kind of the joint-shear result, copied as a whole (the stored order is
// that of the registration).
struct TElementdeckenResultValues {
    double FDeltaVEd_r3 = 0.0;
    double Fvrdmax = 0.0;
    double Ffcd = 0.0;
    double FBeta_r1 = 0.0;
    double FAist = 0.0;
    double FDeltaVEd_r1 = 0.0;
    double Fvrdmt = 0.0;
    double FAiPZW = 0.0;
    double FBeta_r4 = 0.0;
    double FDeltaVEd_r4 = 0.0;
    double FAsmt = 0.0;
    double Fvrdc = 0.0;
    double Fci = 0.0;
    double Feta2 = 0.0;
    double Fvedr2 = 0.0;
    double Feta3 = 0.0;
    double Fvedr3 = 0.0;
    double Fr2 = 0.0;
    double Fr3 = 0.0;
    double Feta1 = 0.0;
    double FAimt = 0.0;
    double Fvedr1 = 0.0;
    double Fr1 = 0.0;
    double FRhoPZW = 0.0;
    double Fmue = 0.0;
    double Feta4 = 0.0;
    double Fvedr4 = 0.0;
    double Ffyd_PZW = 0.0;
    double Fvrdst = 0.0;
    double Fr4 = 0.0;
    double Fvrdpzw = 0.0;
    double Fvrdr2 = 0.0;
    double Fur_r2 = 0.0;
    double Fvrdr3 = 0.0;
    double FAsst = 0.0;
    double Fur_r3 = 0.0;
    double FAsPZW = 0.0;
    double Fvrdr1 = 0.0;
    double Fur_r1 = 0.0;
    double Fv = 0.0;
    double Fvrdr4 = 0.0;
    double Fur_r4 = 0.0;
    double Ffctd = 0.0;
    double FBeta_r2 = 0.0;
    double FDeltaVEd_r2 = 0.0;
    double FBeta_r3 = 0.0;
    TElementResultKind FElementDeckenResultKind = erkNichtBerechnet;
};

// Outcome of the element slab's joint-shear check at the four check sections r1 to r4.
class TElementdeckenResult : public TObject, public TElementdeckenResultValues {
    PZW_PERSIST_CLASS(TElementdeckenResult)
  public:
    TElementdeckenResult();
    void Assign(const TElementdeckenResult& aSource);
    // Reads the fields from the framework's JSON form; false when the text is not readable.
    bool FromJSON(const std::string& s);
    double RhoMT() const { return FAsmt / FAimt; }
    double RhoST() const { return FAsst / FAist; }

    std::unique_ptr<TBetawertList> Fbetavalues;
};

// Reads the fields of aObject from a JSON text of the persistence framework with the options of
// the position bytes; false when the text is not readable.
bool LoadObjectFromJson(const std::string& aJson, TObject& aObject);

}  // namespace pzw
