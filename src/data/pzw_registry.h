// The per-user settings record: main-window state, the design code last chosen and, per
// project kind, the default design options of new positions, the report letterhead and the
// default address and engineer of new projects.
#pragma once

#include <cstdint>
#include <string>

#include "parameter/core/domain_enums.h"
#include "platform/settings.h"

namespace pzw {

class TPZWRegistry {
  public:
    // aUser: the user's settings store; it must outlive the record.
    explicit TPZWRegistry(ISettings& aUser) : FReg(&aUser) {}

    // Sets the defaults of the kind, writes every default that is not stored yet and reads
    // every field. A stored value that is no value of its type, or an ordinal outside its
    // enumeration, leaves the field at its default.
    void LoadFromRegistry(TProjektKennungType aProjektKennung);

    // Each writes its values under the keys of the last load; true when every write succeeded
    // (every write is attempted).
    bool SaveToRegistryBemessung();
    bool SaveToRegistryWindow();
    bool SaveToRegistryXPBar();
    bool SaveToRegistryOptions();
    bool SaveToRegistryProject();

    TProjektKennungType ProjektKennung() const { return FProjektKennung; }
    const std::string& Key() const { return FKey; }
    const std::string& KeyOptions() const { return FKeyOptions; }
    const std::string& KeyProjekt() const { return FKeyProjekt; }

    std::int32_t WindowState = 0;
    bool XPProjektverwaltung = false;
    bool XPStuetze = false;
    bool XPBeton = false;
    bool XPBelastung = false;
    bool XPBewehrung = false;
    bool XPStahlpilz = false;
    bool XPAussparungen = false;
    bool XPErgebnis = false;
    std::int32_t InputWidth = 0;
    TBemessungsvorschriftPZW Bemessung = bvSIA;
    TVerlegeart Verlegeart = vaStandard;
    double Ankerdurchmesser = 0;
    bool Zwischenelemente = false;
    TPositionSchienenType PositionSchienen = pstOben;
    bool IsAeussererRundschnittCRkc = false;
    TRundschnittCrkcType AeussererRundschnittCRkc = crknone;
    std::string Logo;
    std::string Firma1;
    std::string Firma2;
    std::string Adresse1;
    std::string Adresse2;
    std::int32_t Grafik = 0;
    std::string Anschrift;
    std::string Bearbeiter;
    bool IsInnererRundschnittCRkc = false;
    TRundschnittCrkcType InnererRundschnittCRkc = crknone;
    TAbstandhalterType Abstandhalter = ahtNone;

  private:
    void InitDefaults(TProjektKennungType aProjektKennung);
    void WriteMissingDefaults();
    void ReadFields();

    ISettings* FReg;
    TProjektKennungType FProjektKennung = pktCH;
    std::string FKey;
    std::string FKeyOptions;
    std::string FKeyProjekt;
};

}  // namespace pzw
