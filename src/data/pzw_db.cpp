/*
 * Serves the stud-anchor lists from memory and answers steel-section questions by SQL on a
 * catalogue decrypted in memory. LoadPZWDB fills the anchor lists, and the GUID lookups then
 * search them without a database. The steel side needs ConnectStahlPilzDB first, because its
 * queries take their connection from StahlPilzDB(), which throws while none is open. Two
 * process-wide caches, each with its own mutex and compared by full file content, spare repeated
 * decrypting and reading across modules. One module can be set as the program's own and handed to
 * the parameter model by InstallParameterServices.
 */
#include "data/pzw_db.h"

#include <filesystem>
#include <mutex>

#include "data/bewehrungsmatten.h"
#include "parameter/model/position.h"
#include "persist/storage_files.h"
#include "platform/catalogue_cipher.h"
#include "platform/folders.h"
#include "platform/ini_settings.h"
#include "platform/language_texts.h"
#include "platform/registry_helper.h"

namespace pzw {

namespace {

// Created on first use and returned by reference, so SetdmPZWDB can replace the owner that dmPZWDB
// reads.
std::unique_ptr<TdmPZWDB>& GlobalModule() {
    static std::unique_ptr<TdmPZWDB> module;
    return module;
}

// The decrypted steel-shear-head catalogue of the last connect in this process, with the file
// bytes and the password it came from. Deriving the key costs more than a whole calculation, and
// every call of a calculation library connects anew; an image is handed out again only for the
// very same file bytes and password, so a changed or replaced file is always decrypted anew.
class TDecryptedCatalogueCache {
  public:
    std::shared_ptr<const std::vector<std::uint8_t>> Image(const TBytes& aFile,
                                                           const std::string& aPassword) {
        // Held through the decryption as well: a second thread asking for the same file waits and
        // then finds the image, instead of deriving the key again.
        const std::lock_guard<std::mutex> lock(fMutex);
        if (fImage && fFile == aFile && fPassword == aPassword) return fImage;
        // Decrypting comes before any field changes, so when it throws, the former entry stays
        // complete and usable.
        auto image = std::make_shared<const std::vector<std::uint8_t>>(DecryptCatalogue(aFile, aPassword));
        // Dropped before the file and password are replaced. Should one of those copies throw, the
        // null image makes the next call a miss instead of pairing an old image with a new key.
        fImage.reset();
        fFile = aFile;
        fPassword = aPassword;
        fImage = image;
        return image;
    }

  private:
    std::mutex fMutex;
    TBytes fFile;
    std::string fPassword;
    // Shared, so a caller still working with an image keeps it alive when another call replaces
    // the entry.
    std::shared_ptr<const std::vector<std::uint8_t>> fImage;
};

TDecryptedCatalogueCache& DecryptedCatalogues() {
    static TDecryptedCatalogueCache cache;
    return cache;
}

// The anchors of the last anchor catalogue read in this process, with the bytes of its file: a
// calculation call reloads them, and an unchanged file is not queried again.
class TAnchorCatalogueCache {
  public:
    // Copies the kept anchors to aTarget when aFile holds the same bytes.
    bool CopyIfSame(const TBytes& aFile, TPZWDB& aTarget) {
        const std::lock_guard<std::mutex> lock(fMutex);
        // On a miss nothing has been added to aTarget, so the caller can go on to read the file
        // into the same lists.
        if (!fValid || fFile != aFile) return false;
        Copy(fAnchors, aTarget);
        return true;
    }
    // Replaces the kept entry with copies of both lists; later changes to aAnchors do not reach
    // the cache.
    void Keep(const TBytes& aFile, const TPZWDB& aAnchors) {
        const std::lock_guard<std::mutex> lock(fMutex);
        // Stays false until both lists are copied, so an exception midway cannot leave a
        // half-filled entry that CopyIfSame would hand out.
        fValid = false;
        fFile = aFile;
        fAnchors.Clear();
        Copy(aAnchors, fAnchors);
        fValid = true;
    }

  private:
    // Appends and does not clear, so the target must be empty beforehand: LoadPZWDB clears its
    // lists before CopyIfSame, and Keep clears fAnchors.
    static void Copy(const TPZWDB& aSource, TPZWDB& aTarget) {
        for (std::size_t i = 0; i < aSource.AnchorListEU().Count(); ++i)
            aTarget.AddAnchorEU() = aSource.AnchorListEU()[i];
        for (std::size_t i = 0; i < aSource.AnchorListUS().Count(); ++i)
            aTarget.AddAnchorUS() = aSource.AnchorListUS()[i];
    }

    std::mutex fMutex;
    // Tells "nothing kept yet" from a kept file of zero bytes, which would equal the initial
    // fFile.
    bool fValid = false;
    TBytes fFile;
    TPZWDB fAnchors;
};

TAnchorCatalogueCache& AnchorCatalogues() {
    static TAnchorCatalogueCache cache;
    return cache;
}

// Text 20000158 and the reason, or the reason alone while no text is at hand.
[[noreturn]] void RaiseConnectError(const std::string& aReason) {
    const std::string text = GetRes(20000158);
    throw ECatalogueError(text.empty() ? aReason : text + " (" + aReason + ")");
}

// Fills the fields taken from the shared Anchor table, for European and US rows alike.
void ReadAnchorBase(const TSqliteQuery& aQuery, catalogue::TAnchorDB& aAnchor) {
    aAnchor.ID = static_cast<std::int32_t>(aQuery.Int("AnchorID"));
    aAnchor.Name = aQuery.Text("Name");
    aAnchor.GUID = StringToGUID(aQuery.Text("GUID"));
}

// Reads a float column into a quantity object kept in its own unit.
template <class TQuantity>
void ReadValue(const TSqliteQuery& aQuery, const char* aColumn, TQuantity& aValue) {
    aValue.SetValueAndUnit(aQuery.Float(aColumn), aValue.InternalUnit(), true);
}

}  // namespace

// FMachineSettings takes its pointer from FOwnSettings, which works only because the class
// declares FOwnSettings first; members are initialised in order of declaration.
TdmPZWDB::TdmPZWDB()
    : FDataFolder(GetCommonDataFolder()),
      FOwnSettings(std::make_unique<TIniSettings>(GetMachineSettingsFile(), TIniSettings::TAccess::ReadOnly)),
      FMachineSettings(FOwnSettings.get()) {}

// FOwnSettings stays null here and only the address of the store is kept. The folder gets its
// trailing delimiter because file names are appended to it directly.
TdmPZWDB::TdmPZWDB(std::string aDataFolder, const ISettings& aMachineSettings)
    : FDataFolder(IncludeTrailingPathDelimiter(std::move(aDataFolder))),
      FMachineSettings(&aMachineSettings) {}

TdmPZWDB::~TdmPZWDB() = default;
// Moving hands over the settings object without relocating it, so the raw FMachineSettings pointer
// stays valid in the new module.
TdmPZWDB::TdmPZWDB(TdmPZWDB&&) noexcept = default;
TdmPZWDB& TdmPZWDB::operator=(TdmPZWDB&&) noexcept = default;

void TdmPZWDB::LoadPZWDB(bool /*aExtendedAnchors: every caller loads every row*/) {
    FPZWDB.Clear();
    const std::string file = FDataFolder + kAnchorCatalogue;
    std::error_code ec;
    // The error_code form makes a path that cannot be examined count as missing instead of
    // throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return;
    // A file that cannot be read here is left to the database's own open, which reports it.
    std::optional<TBytes> bytes;
    // Whether the read throws or returns nothing, bytes stays empty and the cache is bypassed for
    // both lookup and keeping.
    try {
        bytes = ReadFileBytes(file);
    } catch (const std::filesystem::filesystem_error&) {
    }
    if (bytes && AnchorCatalogues().CopyIfSame(*bytes, FPZWDB)) return;
    ReadAnchors(file);
    // Reached only when ReadAnchors has returned normally, so an aborted read never enters the
    // cache.
    if (bytes) AnchorCatalogues().Keep(*bytes, FPZWDB);
}

void TdmPZWDB::ReadAnchors(const std::string& file) {
    const TSqliteDatabase database = TSqliteDatabase::OpenReadOnly(file);
    {
        // The join drops Anchor rows without a partner in AnchorEU; the US query below does the
        // same with AnchorUS.
        TSqliteQuery query(database,
                           "SELECT * FROM Anchor AS A, AnchorEU AS AEU WHERE A.AnchorID = AEU.Anchor_ID");
        while (query.Next()) {
            catalogue::TAnchorEUDB& anchor = FPZWDB.AddAnchorEU();
            ReadAnchorBase(query, anchor);
            ReadValue(query, "da", anchor.da);
            ReadValue(query, "dk", anchor.dk);
            ReadValue(query, "hkb", anchor.hkb);
            ReadValue(query, "hk", anchor.hk);
            ReadValue(query, "A", anchor.A);
            ReadValue(query, "Fzd", anchor.Fzd);
            ReadValue(query, "fyk", anchor.fyk);
            ReadValue(query, "lmin", anchor.lmin);
            ReadValue(query, "lmax", anchor.lmax);
        }
    }
    TSqliteQuery query(database,
                       "SELECT * FROM Anchor AS A, AnchorUS AS AUS WHERE A.AnchorID = AUS.Anchor_ID");
    while (query.Next()) {
        catalogue::TAnchorUSDB& anchor = FPZWDB.AddAnchorUS();
        ReadAnchorBase(query, anchor);
        // The US table names this column D, but it fills the same field da as the European rows.
        ReadValue(query, "D", anchor.da);
        ReadValue(query, "A", anchor.A);
        ReadValue(query, "fyt", anchor.fyt);
        ReadValue(query, "lmin", anchor.lmin);
        ReadValue(query, "lmax", anchor.lmax);
        anchor.NameUS = query.Text("NameUS");
        anchor.NameSI = query.Text("NameSI");
        ReadValue(query, "Dhead", anchor.D_head);
        ReadValue(query, "thead", anchor.t_head);
        ReadValue(query, "brail", anchor.b_rail);
        ReadValue(query, "trail", anchor.t_rail);
    }
}

void TdmPZWDB::ConnectStahlPilzDB() {
    // Closed first, so after any failure below the module is unconnected and does not go on
    // serving the earlier catalogue.
    FConDB.reset();
    const std::string file = FDataFolder + kSteelProfileCatalogue;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return;
    std::string password;
    // Asked only once the file is known to exist: without a catalogue, a missing password is no
    // error.
    if (!TRegistryHelper::GetString(*FMachineSettings, kProgramKey, kCataloguePasswordValue, password))
        RaiseConnectError("no catalogue password is set in the program's settings");
    try {
        const auto bytes = ReadFileBytes(file);
        if (!bytes) RaiseConnectError("the catalogue file cannot be read");
        // Holding the shared pointer keeps the bytes alive through opening and checking, even if
        // another thread replaces the cache entry meanwhile.
        const auto image = DecryptedCatalogues().Image(*bytes, password);
        TSqliteDatabase database = TSqliteDatabase::FromImage(*image);
        {
            // A file that decrypts but is no catalogue is refused here, not at the first query.
            TSqliteQuery check(database, "SELECT COUNT(*) AS N FROM TblStProfil_UNP");
            // COUNT(*) yields one row even for an empty table, so the result is of no interest;
            // what matters is that the statement fails when the table does not exist.
            check.Next();
        }
        // The check query has ended with its block, so it no longer uses the database being moved.
        // Only from here on does IsStahlPilzConnected() return true.
        FConDB.emplace(std::move(database));
    } catch (const ECatalogueCipherError& e) {
        RaiseConnectError(e.what());
    } catch (const ECatalogueError& e) {
        RaiseConnectError(e.what());
    } catch (const std::filesystem::filesystem_error& e) {
        RaiseConnectError(e.what());
    }
}

// Does nothing when already closed. The decrypted image stays in the process-wide cache, so
// reconnecting to an unchanged file with the same password skips the decryption.
void TdmPZWDB::DisConnectStahlPilzDB() {
    FConDB.reset();
}

// The gate for all steel queries. The reference is valid only until the next connect or
// disconnect.
const TSqliteDatabase& TdmPZWDB::StahlPilzDB() const {
    if (!FConDB) throw ECatalogueError("The steel-shear-head catalogue is not open");
    return *FConDB;
}

bool TdmPZWDB::LoadProfilByID(std::int32_t aID, catalogue::TStahlProfil_UNP& aProfil,
                              catalogue::TStProfil_KonturLists* aKonturLists) {
    TSqliteQuery query(StahlPilzDB(), "SELECT * FROM TblStProfil_UNP WHERE Profil_ID = ?1");
    query.Bind(1, std::int64_t{aID});
    if (!query.Next()) return false;
    // Read into a copy first: with a second matching row nothing may change.
    catalogue::TStahlProfil_UNP row;
    LoadFromDataSet(query, row);
    if (query.Next()) return false;
    aProfil.Assign(row);
    if (aKonturLists) {
        // The loader takes no id argument, so the section id must be in the list object before the
        // call.
        aKonturLists->FProfil_ID = aID;
        LoadFromSQL_WithLiteQuery(StahlPilzDB(), *aKonturLists);
    }
    return true;
}

// For example, sections 3 (height 80), 5 and 9 (both 120) give the single entry {5, 120}: 80 fails
// the WHERE clause and 5 is the lower id.
bool TdmPZWDB::LoadProfilhoehen(std::vector<catalogue::TStahlProfilhoehe>& aStahlProfilhoeheList) {
    aStahlProfilhoeheList.clear();
    // GROUP BY with a bare column picks an arbitrary row of each group in SQLite: take the
    // lowest section id of each height instead.
    TSqliteQuery query(StahlPilzDB(),
                       "SELECT MIN(Profil_ID) AS Profil_ID, gw_h FROM TblStProfil_UNP WHERE gw_h >= 100 "
                       "GROUP BY gw_h ORDER BY gw_h");
    while (query.Next())
        aStahlProfilhoeheList.push_back(catalogue::TStahlProfilhoehe{
            static_cast<std::int32_t>(query.Int("Profil_ID")), query.Float("gw_h")});
    return !aStahlProfilhoeheList.empty();
}

bool TdmPZWDB::LoadMasseProMeter(std::vector<TStahlpilzCalcItem>& aMasseProMeterList, int aMinProfilhoehe,
                                 int aMaxProfilhoehe, int aMinVSPType, int aMaxVSPType) {
    aMasseProMeterList.clear();
    // The LEFT JOIN keeps a configuration whose plate thickness has no row; its thickness is then
    // NULL and sorts last among equals. BETWEEN includes both limits, and a minimum above its
    // maximum finds nothing.
    TSqliteQuery query(
        StahlPilzDB(),
        "SELECT TMasse.StProfil_ID, TMasse.VSP_Typ, TMasse.Masse, TDicke.Dicke_t_mm, TProfil.gw_h "
        "FROM TblMasseProMeter AS TMasse, TblStProfil_UNP AS TProfil "
        "LEFT JOIN TblVorgabe_HauptTraegerDicken AS TDicke ON TMasse.Dicke_t_ID = TDicke.Lfn_ID "
        "WHERE TMasse.StProfil_ID = TProfil.Profil_ID AND TMasse.Optimiert = 1 "
        "AND TMasse.VSP_Typ BETWEEN ?1 AND ?2 AND TProfil.gw_h BETWEEN ?3 AND ?4 "
        "ORDER BY TMasse.Masse, TMasse.StProfil_ID DESC, TDicke.Dicke_t_mm DESC");
    // The type limits are bound before the height limits, the reverse of the parameter list.
    query.Bind(1, std::int64_t{aMinVSPType})
        .Bind(2, std::int64_t{aMaxVSPType})
        .Bind(3, std::int64_t{aMinProfilhoehe})
        .Bind(4, std::int64_t{aMaxProfilhoehe});
    while (query.Next()) {
        const auto type = EnumFromOrdinal<TVSPType>(query.Int("VSP_Typ"));
        // A number within the requested range may still name no head type; that raises an error
        // instead of silently dropping the row.
        if (!type) throw ECatalogueError("Catalogue: unknown head type " + query.Text("VSP_Typ"));
        aMasseProMeterList.push_back(TStahlpilzCalcItem{static_cast<std::int32_t>(query.Int("StProfil_ID")),
                                                        *type, query.Float("Masse"),
                                                        query.Float("Dicke_t_mm")});
    }
    return !aMasseProMeterList.empty();
}

// With widths 200, 250 and 300, x = 250 gives 250 and x = 310 gives 0. The condition on TB2
// removes unmatched rows, so the LEFT JOIN acts as an inner join.
double TdmPZWDB::GetStandartpilzGroesseMin(std::int32_t aID, double x) {
    TSqliteQuery query(StahlPilzDB(),
                       "SELECT TB1.Breite_mm FROM TblVorgabe_PilzStandardBreiten AS TB1 "
                       "LEFT JOIN TblStandardPilzGroessen AS TB2 ON TB1.Lfn_ID = TB2.Breite_ID "
                       "WHERE TB2.STProfil_ID = ?1 AND TB1.Breite_mm >= ?2 ORDER BY TB1.Breite_mm LIMIT 1");
    query.Bind(1, std::int64_t{aID}).Bind(2, x);
    return query.Next() ? static_cast<double>(query.Int("Breite_mm")) : 0.0;
}

// Strictly below x, so it never returns the width GetStandartpilzGroesseMin finds for the same x:
// with 200, 250 and 300, x = 250 gives 200 and x = 200 gives 0.
double TdmPZWDB::GetStandartpilzGroesseMax(std::int32_t aID, double x) {
    TSqliteQuery query(
        StahlPilzDB(),
        "SELECT TB1.Breite_mm FROM TblVorgabe_PilzStandardBreiten AS TB1 "
        "LEFT JOIN TblStandardPilzGroessen AS TB2 ON TB1.Lfn_ID = TB2.Breite_ID "
        "WHERE TB2.STProfil_ID = ?1 AND TB1.Breite_mm < ?2 ORDER BY TB1.Breite_mm DESC LIMIT 1");
    query.Bind(1, std::int64_t{aID}).Bind(2, x);
    return query.Next() ? static_cast<double>(query.Int("Breite_mm")) : 0.0;
}

// The result refers to an anchor held in FPZWDB; do not keep it across LoadPZWDB, which clears the
// lists.
const catalogue::TAnchorEUDB* TdmPZWDB::GetAnchorEUByGUID(const TGUID& aGUID) const {
    return FPZWDB.AnchorListEU().GetAnchorByGUID(aGUID);
}

const catalogue::TAnchorUSDB* TdmPZWDB::GetAnchorUSByGUID(const TGUID& aGUID) const {
    return FPZWDB.AnchorListUS().GetAnchorByGUID(aGUID);
}

TdmPZWDB* dmPZWDB() {
    return GlobalModule().get();
}

// Destroys the previous module, so pointers obtained from dmPZWDB() end here, and a module handed
// to InstallParameterServices must be installed anew.
void SetdmPZWDB(std::unique_ptr<TdmPZWDB> aModule) {
    GlobalModule() = std::move(aModule);
}

}  // namespace pzw

namespace pzw {

// aModule is passed on as a plain pointer without ownership, so it must live as long as the model
// uses it.
void InstallParameterServices(TdmPZWDB* aModule) {
    RegisterPositionInterceptor();
    SetCatalogueAccess(aModule);
    SetMattenHook([](TMattensorteType aMattentyp, TProjektKennungType aProjektKennung) {
        TBewehrungsmattenInfo info;
        info.Load(aMattentyp, aProjektKennung);
        // Filled by position: both bar diameters, then both cross-sections, in the member order of
        // TMattenStaebe.
        return catalogue::TMattenStaebe{info.Stabdurchmesser_x, info.Stabdurchmesser_y, info.Querschnitt_x,
                                        info.Querschnitt_y};
    });
    SetGetResHook(
        [](int aId, const std::string& aFallback) { return GetRes(aId, std::string_view(aFallback)); });
}

}  // namespace pzw
