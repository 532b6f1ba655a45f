// The catalogue data module: the program's only access to the stud-anchor catalogue (VPZW.db,
// a plain read-only SQLite file) and the steel-shear-head catalogue (VStahlPilz.db, an SQLite
// file encrypted as a whole, decrypted in memory and opened read-only).
//
// Both lie in the program's data folder. The password of the steel-shear-head catalogue is the
// "CataloguePassword" value of the machine-wide settings shipped with the program; it is never
// shown or logged. All SQL binds its arguments.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/anchor_catalogue.h"
#include "data/sqlite_query.h"
#include "data/stahlprofil.h"
#include "platform/settings.h"

namespace pzw {

class TdmPZWDB : public ICatalogueAccess {
  public:
    static constexpr const char* kAnchorCatalogue = "VPZW.db";
    static constexpr const char* kSteelProfileCatalogue = "VStahlPilz.db";

    // The program's module: catalogues in GetCommonDataFolder(), password from the settings
    // file GetMachineSettingsFile().
    TdmPZWDB();
    // Catalogues in aDataFolder; the password is read from aMachineSettings when the
    // steel-shear-head catalogue is opened (the store must outlive the module).
    TdmPZWDB(std::string aDataFolder, const ISettings& aMachineSettings);
    ~TdmPZWDB() override;
    TdmPZWDB(TdmPZWDB&&) noexcept;
    TdmPZWDB& operator=(TdmPZWDB&&) noexcept;

    // The folder the catalogues are read from (with a trailing '/').
    const std::string& DataFolder() const { return FDataFolder; }
    TPZWDB& PZWDB() { return FPZWDB; }
    const TPZWDB& PZWDB() const { return FPZWDB; }

    // Reloads both anchor lists. A missing catalogue leaves them empty; a catalogue that cannot
    // be read raises ECatalogueError (the anchors read before stay).
    void LoadPZWDB(bool aExtendedAnchors = true);

    // Opens the steel-shear-head catalogue. A missing file leaves it closed (later queries raise
    // ECatalogueError); a wrong password or a damaged file raises ECatalogueError with the
    // language text 20000158 and the reason.
    void ConnectStahlPilzDB();
    void DisConnectStahlPilzDB();
    bool IsStahlPilzConnected() const { return FConDB.has_value(); }
    // The model's steel-profile questions are answered only while the catalogue is open.
    bool SteelProfilesAvailable() const override { return IsStahlPilzConnected(); }

    // True when exactly one section has Profil_ID = aID; then aProfil (and, when given, the
    // contours in aKonturLists) are read; otherwise nothing changes.
    bool LoadProfilByID(std::int32_t aID, catalogue::TStahlProfil_UNP& aProfil,
                        catalogue::TStProfil_KonturLists* aKonturLists) override;
    // One entry per distinct section height of at least 100 mm, lowest first; of sections of one
    // height the one with the lowest Profil_ID. True when any came back.
    bool LoadProfilhoehen(std::vector<catalogue::TStahlProfilhoehe>& aStahlProfilhoeheList) override;
    // The optimised head configurations of the given height and type ranges, lightest first
    // (equal masses: higher section id, then thicker plate). True when any came back.
    bool LoadMasseProMeter(std::vector<TStahlpilzCalcItem>& aMasseProMeterList, int aMinProfilhoehe,
                           int aMaxProfilhoehe, int aMinVSPType, int aMaxVSPType);
    // The smallest standard head width of section aID that is at least x (mm), and the largest
    // one below x; 0 when there is none. The widths are whole millimetres.
    double GetStandartpilzGroesseMin(std::int32_t aID, double x) override;
    double GetStandartpilzGroesseMax(std::int32_t aID, double x) override;
    // The first loaded anchor with this GUID, or null.
    const catalogue::TAnchorEUDB* GetAnchorEUByGUID(const TGUID& aGUID) const override;
    const catalogue::TAnchorUSDB* GetAnchorUSByGUID(const TGUID& aGUID) const override;

  private:
    const TSqliteDatabase& StahlPilzDB() const;
    // Both anchor lists from the catalogue file (appended to FPZWDB).
    void ReadAnchors(const std::string& file);

    std::string FDataFolder;
    std::unique_ptr<ISettings> FOwnSettings;
    const ISettings* FMachineSettings;
    std::optional<TSqliteDatabase> FConDB;
    TPZWDB FPZWDB;
};

// The program's module; null until set. The program also installs it as the parameter model's
// catalogue (SetCatalogueAccess).
TdmPZWDB* dmPZWDB();
void SetdmPZWDB(std::unique_ptr<TdmPZWDB> aModule);

// Hands the parameter model its services: aModule as its catalogue (null: none), the built-in
// mesh tables and the language-text service of the platform layer for its texts; registers the position's
// persistence interceptor before any position is read or written.
void InstallParameterServices(TdmPZWDB* aModule);

}  // namespace pzw
