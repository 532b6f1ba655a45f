// The encrypted steel-shear-head catalogue.
#include <gtest/gtest.h>

#include <clocale>
#include <fstream>

#include "catalogue_fixtures.h"
#include "data/pzw_db.h"
#include "missing_tool.h"
#include "platform/language_texts.h"
#include "units/format_settings.h"

namespace pzw {
namespace {

// The fixture encrypts the catalogue with this value and SetUp stores the same one in the
// settings; the two must agree or Connected() cannot open the file.
const std::string kPassword = "K8dfT2mWq9LzR4vNc7XbP1sGh6JyE3uAo5QiZ0wV";

// The column order matters because the inserts below name no columns. Contours point to a section
// by Profil_ID and points to a contour by List_ID; masses refer to a plate by Dicke_t_ID and sizes
// to a width by Breite_ID. Profil_ID is not unique in the section table, as the key is Lfn_ID, and
// this lets the fixture hold one section id twice.
const char* const kSchema =
    "CREATE TABLE TblStProfil_UNP (Lfn_ID INTEGER PRIMARY KEY, Profil_ID INTEGER, Profilname TEXT, GUID TEXT,"
    " m REAL, sw_A REAL, sw_Av REAL, sw_Aw REAL, sw_Iy REAL, sw_Wely REAL, sw_Wy REAL, sw_Wply REAL, sw_iry "
    "REAL,"
    " sw_Iz REAL, sw_Welz REAL, sw_Wplz REAL, sw_irz REAL, sw_K_Ix REAL, gw_e REAL, gw_ac REAL, gw_h REAL,"
    " gw_b REAL, gw_tw REAL, gw_r REAL, gw_r1 REAL, gw_h1 REAL, gw_k REAL, gw_t1 REAL, gw_a REAL, gw_w REAL,"
    " gw_DMmax TEXT, gw_Um REAL, gw_Ut REAL);"
    "CREATE TABLE TblStProfil_KonturList (List_ID INTEGER PRIMARY KEY, Profil_ID INTEGER, KonturArt INTEGER);"
    "CREATE TABLE TblStProfil_KonturPunkt (Lfn_ID INTEGER PRIMARY KEY, List_ID INTEGER, X REAL, Y REAL,"
    " Bulge REAL);"
    "CREATE TABLE TblMasseProMeter (StProfil_ID INTEGER, VSP_Typ INTEGER, Masse REAL, Dicke_t_ID INTEGER,"
    " Optimiert INTEGER);"
    "CREATE TABLE TblVorgabe_HauptTraegerDicken (Lfn_ID INTEGER PRIMARY KEY, Dicke_t_mm REAL);"
    "CREATE TABLE TblVorgabe_PilzStandardBreiten (Lfn_ID INTEGER PRIMARY KEY, Breite_mm INTEGER);"
    "CREATE TABLE TblStandardPilzGroessen (Breite_ID INTEGER, STProfil_ID INTEGER);";

// Sections 1 (80 high), 5 and 3 (both 100), 7 (140), 8 (160), and section id 9 twice.
std::string Profile(int aLfn, int aId, const char* aName, double aH) {
    // std::to_string follows the C locale: 100 becomes 100.000000 with a decimal point. With a
    // decimal comma SQL would see two values, so the text must be built before a test changes the
    // locale.
    const std::string h = std::to_string(aH);
    // Sections differ in row number, id, name and height; the other dimensions are the same for
    // all. The blanks around the GUID and around M16 are there to be trimmed by the load.
    return "INSERT INTO TblStProfil_UNP VALUES (" + std::to_string(aLfn) + ", " + std::to_string(aId) +
           ", '" + aName + "', '  {GUID-" + std::to_string(aId) +
           "}  ', 16.0, 2040, 840, 840, 6050000, 86400, 86400, 102800, 54.5, 627000, 14800, 28300, 17.5, "
           "56800, "
           "17.5, 33.7, " +
           h + ", 60, 7, 10, 5, 100, 20, 10, 53, 35, ' M16 ', 0.489, 30.56);";
}

std::string FixtureSql() {
    // For the two sections of height 100, row order and id order disagree: id 5 is in row 2 and id
    // 3 in row 3, so taking the first row instead of the lowest id would give 5. The size rows
    // name widths by row number: (4, 7) gives section 7 the width 450. No section has the width
    // 350, which the width test uses.
    return std::string(kSchema) + Profile(1, 1, "UNP 80", 80) + Profile(2, 5, "UNP 100 b", 100) +
           Profile(3, 3, "  UNP 100 a ", 100) + Profile(4, 7, "UNP 140", 140) +
           Profile(5, 8, "UNP 160", 160) + Profile(6, 9, "twin", 120) + Profile(7, 9, "twin", 120) +
           // Two contours of section 7, their points stored out of order.
           "INSERT INTO TblStProfil_KonturList VALUES (21, 7, 1);"
           "INSERT INTO TblStProfil_KonturList VALUES (22, 7, 4);"
           "INSERT INTO TblStProfil_KonturPunkt VALUES (3, 21, 60, 10, 0.41421356);"
           "INSERT INTO TblStProfil_KonturPunkt VALUES (1, 21, 0, 0, 0);"
           "INSERT INTO TblStProfil_KonturPunkt VALUES (2, 21, 60, 0, 0);"
           "INSERT INTO TblStProfil_KonturPunkt VALUES (4, 22, 1, 2, -1);"
           // Plate thicknesses 10 and 20 mm.
           "INSERT INTO TblVorgabe_HauptTraegerDicken VALUES (1, 10);"
           "INSERT INTO TblVorgabe_HauptTraegerDicken VALUES (2, 20);"
           "INSERT INTO TblMasseProMeter VALUES (7, 1, 50.0, 1, 1);"
           "INSERT INTO TblMasseProMeter VALUES (8, 1, 50.0, 1, 1);"
           "INSERT INTO TblMasseProMeter VALUES (8, 1, 50.0, 2, 1);"
           "INSERT INTO TblMasseProMeter VALUES (7, 2, 40.0, 1, 1);"
           "INSERT INTO TblMasseProMeter VALUES (7, 3, 30.0, 1, 0);"   // not optimised
           "INSERT INTO TblMasseProMeter VALUES (8, 4, 60.0, 99, 1);"  // no such plate: t 0
           "INSERT INTO TblMasseProMeter VALUES (1, 1, 10.0, 1, 1);"   // too low a section
           // Standard widths 300 to 500; section 7 has 300, 400 and 450, section 8 has 500.
           "INSERT INTO TblVorgabe_PilzStandardBreiten VALUES (1, 300);"
           "INSERT INTO TblVorgabe_PilzStandardBreiten VALUES (2, 350);"
           "INSERT INTO TblVorgabe_PilzStandardBreiten VALUES (3, 400);"
           "INSERT INTO TblVorgabe_PilzStandardBreiten VALUES (4, 450);"
           "INSERT INTO TblVorgabe_PilzStandardBreiten VALUES (5, 500);"
           "INSERT INTO TblStandardPilzGroessen VALUES (4, 7);"
           "INSERT INTO TblStandardPilzGroessen VALUES (1, 7);"
           "INSERT INTO TblStandardPilzGroessen VALUES (3, 7);"
           "INSERT INTO TblStandardPilzGroessen VALUES (5, 8);";
}

// The settings with the password exist before each test, but the catalogue does not: a test writes
// it itself or through Connected(), so the case without a file can be tested too.
class SteelProfileCatalogueTest : public TStorageTempDirTest {
  protected:
    void SetUp() override {
        TStorageTempDirTest::SetUp();
        std::filesystem::create_directories(fDir);
        // The store is opened as Secret because the catalogue password is written into it.
        FSettings = std::make_unique<TIniSettings>(fDir / "machine.ini", TIniSettings::TAccess::ReadWrite,
                                                   TIniSettings::TPrivacy::Secret);
        TRegistryHelper::SetString(*FSettings, kProgramKey, kCataloguePasswordValue, kPassword);
    }
    void TearDown() override {
        // Several tests load language texts, which are shared by the whole process; freeing them
        // here keeps one test's language out of the next.
        FreeLanguageResources();
        TStorageTempDirTest::TearDown();
    }
    std::filesystem::path File() const { return fDir / "VStahlPilz.db"; }
    // The file must be written before the connect, since connecting without one raises nothing and
    // leaves the module unconnected.
    TdmPZWDB Connected() {
        testing::MakeEncryptedCatalogue(File(), FixtureSql(), kPassword);
        TdmPZWDB module(fDir.string(), *FSettings);
        module.ConnectStahlPilzDB();
        return module;
    }
    std::unique_ptr<TIniSettings> FSettings;
};

TEST_F(SteelProfileCatalogueTest, ASectionIsReadWithItsContoursInPointOrder) {
    TdmPZWDB module = Connected();
    ASSERT_TRUE(module.IsStahlPilzConnected());
    catalogue::TStahlProfil_UNP profile;
    catalogue::TStProfil_KonturLists contours;
    ASSERT_TRUE(module.LoadProfilByID(3, profile, &contours));
    // The stored name, GUID and bolt size have blanks around them; the load removes these but
    // keeps the blanks inside the name.
    EXPECT_EQ(profile.FProfilName, "UNP 100 a");
    EXPECT_EQ(profile.FGUID, "{GUID-3}");
    EXPECT_EQ(profile.Fgw_DMmax, "M16");
    EXPECT_EQ(profile.FLfn_ID, 3);
    EXPECT_EQ(profile.Fgw_h, 100);
    EXPECT_EQ(profile.Fgw_b, 60);
    EXPECT_EQ(profile.Fgw_tw, 7);
    EXPECT_EQ(profile.Fsw_Wply, 102800);
    EXPECT_EQ(profile.Fgw_Ut, 30.56);
    // A section without contours is still a success: the list takes the section id and stays
    // empty.
    EXPECT_EQ(contours.FProfil_ID, 3);
    EXPECT_EQ(contours.Count(), 0u);

    // The same objects are used again, so the load has to replace what section 3 left in them.
    ASSERT_TRUE(module.LoadProfilByID(7, profile, &contours));
    ASSERT_EQ(contours.Count(), 2u);
    const catalogue::TStProfil_KonturList& outline = contours.GetItem(0);
    EXPECT_EQ(outline.FList_ID, 21);
    EXPECT_EQ(outline.FKonturArt, 1);
    ASSERT_EQ(outline.Count(), 3u);
    // The points were inserted in the order 3, 1, 2 and must come back by Lfn_ID as 1, 2, 3. A
    // wrong order would draw another outline.
    EXPECT_EQ(outline.GetItem(0).FLfn_ID, 1);
    EXPECT_EQ(outline.GetItem(1).FX, 60);
    EXPECT_EQ(outline.GetItem(2).FBulge, 0.41421356);
    EXPECT_EQ(contours.GetItem(1).FKonturArt, 4);
    EXPECT_EQ(contours.GetItem(1).GetItem(0).FBulge, -1);
    // With three points the valid indexes are 0 to 2; an index equal to the count raises instead
    // of reading past the end.
    EXPECT_THROW(outline.GetItem(3), std::out_of_range);
    EXPECT_THROW(contours.GetItem(2), std::out_of_range);

    // A copy holds its own contours.
    catalogue::TStProfil_KonturLists copy;
    // Assign must copy the contours and their points, not share them, or clearing the source would
    // empty the copy too.
    copy.Assign(contours);
    contours.Clear();
    EXPECT_EQ(copy.Count(), 2u);
    EXPECT_EQ(copy.FProfil_ID, 7);
}

TEST_F(SteelProfileCatalogueTest, NoSectionOrTwoSectionsOfOneIdChangeNothing) {
    TdmPZWDB module = Connected();
    // Id 99 has no row and id 9 has two. An ambiguous id is refused like a missing one, without
    // picking either row.
    for (const int id : {99, 9}) {
        catalogue::TStahlProfil_UNP profile;
        // The outputs are filled beforehand so that a partial write shows. After a false result
        // the caller still has its former section and contours; a height of 120 would mean that a
        // twin row had been copied.
        profile.FProfilName = "before";
        catalogue::TStProfil_KonturLists contours(42);
        EXPECT_FALSE(module.LoadProfilByID(id, profile, &contours)) << id;
        EXPECT_EQ(profile.FProfilName, "before");
        EXPECT_EQ(profile.Fgw_h, 0);
        EXPECT_EQ(contours.FProfil_ID, 42);
    }
}

TEST_F(SteelProfileCatalogueTest, AssignFromAPlainSectionLeavesAUNPSectionUnchanged) {
    catalogue::TStahlProfil_UNP target;
    target.FProfilName = "UNP 140";
    target.FProfil_ID = 7;
    target.Fgw_h = 140;
    catalogue::TCustomStahlProfil plain;
    plain.FProfilName = "other";
    plain.FProfil_ID = 1;
    // A plain section lacks the UNP dimensions. Assign ignores it completely, even the name and id
    // that both types have, so the target never mixes two sections.
    target.Assign(plain);
    EXPECT_EQ(target.FProfilName, "UNP 140");
    EXPECT_EQ(target.FProfil_ID, 7);
    EXPECT_EQ(target.Fgw_h, 140);

    catalogue::TStahlProfil_UNP source;
    source.FProfilName = "UNP 200";
    source.Fgw_b = 75;
    source.Fgw_DMmax = "M22";
    // Between two UNP sections everything is copied, also fields the source never set: the height
    // goes from 140 to 0.
    target.Assign(source);
    EXPECT_EQ(target.FProfilName, "UNP 200");
    EXPECT_EQ(target.Fgw_b, 75);
    EXPECT_EQ(target.Fgw_h, 0);
    EXPECT_EQ(target.Fgw_DMmax, "M22");
}

TEST_F(SteelProfileCatalogueTest, HeightsAreDistinctAtLeast100AndTakeTheLowestSectionIdOfAHeight) {
    TdmPZWDB module = Connected();
    // The entry put in here must be gone after the load, which replaces the list and does not
    // append to it.
    std::vector<catalogue::TStahlProfilhoehe> heights{{1, 1}};
    ASSERT_TRUE(module.LoadProfilhoehen(heights));
    ASSERT_EQ(heights.size(), 4u);
    // Section 1 drops out because 80 is below 100. Height 100 appears once with id 3, not 5, and
    // the two rows of id 9 give a single entry for 120. The order is by rising height.
    const std::pair<int, double> expected[] = {{3, 100}, {9, 120}, {7, 140}, {8, 160}};
    for (std::size_t i = 0; i < heights.size(); ++i) {
        EXPECT_EQ(heights[i].ProfilID, expected[i].first);
        EXPECT_EQ(heights[i].Hoehe, expected[i].second);
    }
}

TEST_F(SteelProfileCatalogueTest, MassesComeLightestFirstThenHigherSectionThenThickerPlate) {
    TdmPZWDB module = Connected();
    std::vector<TStahlpilzCalcItem> items;
    // The arguments are the lowest and highest section height, then the lowest and highest type,
    // all bounds included.
    ASSERT_TRUE(module.LoadMasseProMeter(items, 100, 200, 1, 4));
    // Of the seven stored rows, the one not optimised and the one of section 1, only 80 high, are
    // left out. Three rows share the mass 50: section 8 comes before section 7, and within section
    // 8 the 20 mm plate before the 10 mm one. The row with an unknown plate stays in the list with
    // thickness 0.
    const TStahlpilzCalcItem expected[] = {
        {7, vsp2, 40, 10}, {8, vsp1, 50, 20}, {8, vsp1, 50, 10}, {7, vsp1, 50, 10}, {8, vsp4, 60, 0},
    };
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].ProfilID, expected[i].ProfilID) << i;
        EXPECT_EQ(items[i].VSPType, expected[i].VSPType) << i;
        EXPECT_EQ(items[i].MasseProMeter, expected[i].MasseProMeter) << i;
        EXPECT_EQ(items[i].t, expected[i].t) << i;
    }
    // Equal bounds select one height and one type: 140 is section 7, and type 2 leaves its single
    // row with mass 40.
    ASSERT_TRUE(module.LoadMasseProMeter(items, 140, 140, 2, 2));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].VSPType, vsp2);
    // No section is 150 high. The result is false, and the item from the previous call is removed
    // as well.
    EXPECT_FALSE(module.LoadMasseProMeter(items, 150, 150, 1, 4));
    EXPECT_TRUE(items.empty());
}

TEST_F(SteelProfileCatalogueTest, StandardWidthsAtLeastAndBelowAWidth) {
    TdmPZWDB module = Connected();
    // Min is the smallest width of the section that is at least x, and Max the largest one below
    // x, so Min is the greater number when both exist. For section 7, 350.5 gives 400 and 300; 350
    // is skipped because it is not a width of this section. 0 means that there is none: nothing of
    // section 7 reaches 450.5, nothing lies below 300, and section 99 has no widths at all.
    const struct {
        int Id;
        double x;
        int Min, Max;
    } cases[] = {
        {7, 400, 400, 300},  // a standard width itself, and the next smaller one
        {7, 350.5, 400, 300}, {7, 300, 300, 0}, {7, 450.5, 0, 450}, {8, 1, 500, 0}, {99, 400, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(module.GetStandartpilzGroesseMin(c.Id, c.x), c.Min) << c.Id << " " << c.x;
        EXPECT_EQ(module.GetStandartpilzGroesseMax(c.Id, c.x), c.Max) << c.Id << " " << c.x;
    }
    // A decimal comma in the program's number format or the C locale changes nothing.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because the next setlocale call may overwrite the text behind the
    // pointer.
    const std::string savedLocale = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) PZW_MISSING_TOOL("no German locale installed");
    const std::string separator = FormatSettings().DecimalSeparator;
    FormatSettings().DecimalSeparator = ",";
    // The width 350.5 has a fraction on purpose: written into a query with a comma it would no
    // longer be one number.
    const int min = module.GetStandartpilzGroesseMin(7, 350.5);
    const int max = module.GetStandartpilzGroesseMax(7, 350.5);
    // Locale and separator belong to the whole process, so both are put back before the results
    // are compared and before other tests run.
    std::setlocale(LC_NUMERIC, savedLocale.c_str());
    FormatSettings().DecimalSeparator = separator;
    EXPECT_EQ(min, 400);
    EXPECT_EQ(max, 300);
}

TEST_F(SteelProfileCatalogueTest, AWrongKeyOrADamagedFileIsRefusedWithTheCatalogueMessage) {
    // The texts must be loaded before the first connect, since the error message is expected to
    // begin with one of them.
    InitLanguageResources(9, PZW_TEST_SHARE_DIR "/lang", nullptr);
    const std::string text = GetRes(20000158);
    // An empty text would be found at the start of any message and make the check below
    // meaningless.
    ASSERT_FALSE(text.empty());
    const auto encrypted = EncryptCatalogue(testing::DatabaseImage(FixtureSql()), kPassword);
    auto damaged = encrypted;
    // A single flipped bit in the middle of the encrypted file has to be enough for a refusal.
    damaged[damaged.size() / 2] ^= 0x40;
    const std::vector<std::uint8_t> plainDatabase = testing::DatabaseImage(FixtureSql());
    // This file decrypts correctly with the right password, but holds 4096 equal bytes and no
    // database, so the refusal must come after decryption.
    const auto notACatalogue = EncryptCatalogue(std::vector<std::uint8_t>(4096, 0x5A), kPassword);
    const struct {
        const char* What;
        const std::vector<std::uint8_t>* File;
        const char* Password;
    } cases[] = {
        {"wrong key", &encrypted, "0000000000000000000000000000000000000000"},
        {"no key", &encrypted, nullptr},
        {"damaged", &damaged, kPassword.c_str()},
        {"not encrypted", &plainDatabase, kPassword.c_str()},
        {"no database inside", &notACatalogue, kPassword.c_str()},
    };
    for (const auto& c : cases) {
        WriteFileReplacing(File(), *c.File);
        // Each case has its own settings file. Otherwise the case without a key would find the
        // password stored by the case before it.
        TIniSettings settings(fDir / (std::string(c.What) + ".ini"), TIniSettings::TAccess::ReadWrite);
        if (c.Password)
            TRegistryHelper::SetString(settings, kProgramKey, kCataloguePasswordValue, c.Password);
        TdmPZWDB module(fDir.string(), settings);
        // The exception is caught by hand because its message is examined; the failure line is
        // reached when the connect returns normally.
        try {
            module.ConnectStahlPilzDB();
            ADD_FAILURE() << c.What << ": connected";
        } catch (const ECatalogueError& e) {
            const std::string message = e.what();
            // rfind with position 0 tests for a prefix, so details may follow the catalogue text.
            EXPECT_EQ(message.rfind(text, 0), 0u) << c.What << ": " << message;
            // Whatever the reason for the refusal, the message must not contain the catalogue's
            // password.
            EXPECT_EQ(message.find(kPassword), std::string::npos) << c.What;
        }
        EXPECT_FALSE(module.IsStahlPilzConnected()) << c.What;
    }
}

TEST_F(SteelProfileCatalogueTest, WithoutTheFileNothingConnectsAndQueriesRaise) {
    TdmPZWDB module(fDir.string(), *FSettings);
    // Unlike a damaged file, a missing one is no error when connecting. The error comes with the
    // first query, so callers check IsStahlPilzConnected() before they ask.
    EXPECT_NO_THROW(module.ConnectStahlPilzDB());
    EXPECT_FALSE(module.IsStahlPilzConnected());
    std::vector<catalogue::TStahlProfilhoehe> heights;
    EXPECT_THROW(module.LoadProfilhoehen(heights), ECatalogueError);
}

TEST_F(SteelProfileCatalogueTest, TheCalcItemListReadsThroughTheProgramsModule) {
    testing::MakeEncryptedCatalogue(File(), FixtureSql(), kPassword);
    // The program's module is held globally, and its ownership passes in with the unique_ptr. The
    // list below is given no module and finds this one by itself.
    SetdmPZWDB(std::make_unique<TdmPZWDB>(fDir.string(), *FSettings));
    dmPZWDB()->ConnectStahlPilzDB();
    TStahlpilzCalcItemList list;
    EXPECT_TRUE(list.LoadFromDB(100, 200, 1, 1));
    // Type 1 has three rows in this height range: section 7 with 10 mm, and section 8 with 10 mm
    // and 20 mm. The row of section 1 is too low.
    EXPECT_EQ(list.size(), 3u);
    // Passing null removes the module, so later tests do not find it. The list then raises instead
    // of returning false.
    SetdmPZWDB(nullptr);
    EXPECT_THROW(list.LoadFromDB(100, 200, 1, 1), ECatalogueError);
}

TEST_F(SteelProfileCatalogueTest, TheParameterModelAsksTheInstalledModuleAndTheTextService) {
    TdmPZWDB module = Connected();
    InitLanguageResources(7, PZW_TEST_SHARE_DIR "/lang", nullptr);
    // The services take a plain pointer to the local module, so it must outlive their use; the
    // null call further down ends that use.
    InstallParameterServices(&module);
    std::vector<catalogue::TStahlProfilhoehe> heights;
    EXPECT_TRUE(catalogue::LoadProfilhoehen(heights));
    EXPECT_EQ(heights.size(), 4u);
    EXPECT_EQ(catalogue::GetStandartpilzGroesseMin(7, 350.5), 400);
    EXPECT_EQ(GetRes(400073, std::string()), "Rundstütze");
    // An id without a text returns the fallback that was passed in, whereas the known id above
    // ignores its empty fallback.
    EXPECT_EQ(GetRes(1, std::string("fallback")), "fallback");
    InstallParameterServices(nullptr);
    // Without a module this function answers false, while the calc item list raises in the same
    // situation.
    EXPECT_FALSE(catalogue::LoadProfilhoehen(heights));
    // The mesh tables are built in: they answer with or without a catalogue module.
    const catalogue::TMattenStaebe q424 = catalogue::LoadMattenStaebe(mstQ424A, pktEU);
    EXPECT_EQ(q424.Stabdurchmesser_x, 9);
    EXPECT_EQ(q424.Stabdurchmesser_y, 9);
    // The two directions differ slightly, 424 against 427, so swapped values would be noticed
    // although both diameters are 9.
    EXPECT_EQ(q424.Querschnitt_x, 424);
    EXPECT_EQ(q424.Querschnitt_y, 427);
    EXPECT_EQ(catalogue::LoadMattenStaebe(mstK188, pktCH).Stabdurchmesser_y, 6);
    // For the American kind this mesh gives a cross-section of 0 and no exception, so the caller
    // has to check for 0.
    EXPECT_EQ(catalogue::LoadMattenStaebe(mstK188, pktUS).Querschnitt_x, 0);
}

// Every connect answers from the file as it is now: a catalogue changed, damaged, removed or
// asked with another password between two connects is read anew, also when the changed file has
// the same size (the database image is whole pages) and the same modification time.
TEST_F(SteelProfileCatalogueTest, EachConnectReadsTheCatalogueAsItIsNow) {
    InitLanguageResources(9, PZW_TEST_SHARE_DIR "/lang", nullptr);
    // Changing one height in place from 160 to 180 adds no rows, so the image keeps its number of
    // pages.
    const std::string changedSql =
        FixtureSql() + "UPDATE TblStProfil_UNP SET gw_h = 180 WHERE Profil_ID = 8;";
    const auto original = EncryptCatalogue(testing::DatabaseImage(FixtureSql()), kPassword);
    const auto changed = EncryptCatalogue(testing::DatabaseImage(changedSql), kPassword);
    // If the sizes differed, a reader that compares sizes would notice the change and the case
    // would prove nothing.
    ASSERT_EQ(changed.size(), original.size());
    auto damaged = original;
    damaged[damaged.size() / 2] ^= 0x01;
    const struct {
        const char* What;
        const std::vector<std::uint8_t>* File;  // null: removed
        const char* Password;
        double HighestSection;  // 0: not connected; -1: refused
    } cases[] = {
        {"changed content", &changed, kPassword.c_str(), 180},
        {"damaged", &damaged, kPassword.c_str(), -1},
        {"other password", &original, "0000000000000000000000000000000000000000", -1},
        {"removed", nullptr, kPassword.c_str(), 0},
    };
    for (const auto& c : cases) {
        // Every case starts from the original file and connects once, so that anything kept from
        // that first connect could wrongly answer the second.
        WriteFileReplacing(File(), original);
        const auto time = std::filesystem::last_write_time(File());
        {
            // This scope closes the first module before its file is replaced or removed.
            TdmPZWDB module(fDir.string(), *FSettings);
            module.ConnectStahlPilzDB();
            std::vector<catalogue::TStahlProfilhoehe> heights;
            ASSERT_TRUE(module.LoadProfilhoehen(heights)) << c.What;
            EXPECT_EQ(heights.back().Hoehe, 160) << c.What;
        }
        if (c.File) {
            WriteFileReplacing(File(), *c.File);
            // With the old time restored, neither size nor time tells the changed file from the
            // original; the content has to be read.
            std::filesystem::last_write_time(File(), time);
        } else {
            std::filesystem::remove(File());
        }
        TIniSettings settings(fDir / (std::string(c.What) + ".ini"), TIniSettings::TAccess::ReadWrite);
        TRegistryHelper::SetString(settings, kProgramKey, kCataloguePasswordValue, c.Password);
        TdmPZWDB module(fDir.string(), settings);
        // A negative value stands for a refusal: the connect raises and leaves the module
        // unconnected, so there is nothing to query.
        if (c.HighestSection < 0) {
            EXPECT_THROW(module.ConnectStahlPilzDB(), ECatalogueError) << c.What;
            EXPECT_FALSE(module.IsStahlPilzConnected()) << c.What;
            continue;
        }
        module.ConnectStahlPilzDB();
        // For the removed file the connect returns quietly and 0 > 0 expects an unconnected
        // module.
        ASSERT_EQ(module.IsStahlPilzConnected(), c.HighestSection > 0) << c.What;
        if (c.HighestSection == 0) continue;
        std::vector<catalogue::TStahlProfilhoehe> heights;
        ASSERT_TRUE(module.LoadProfilhoehen(heights)) << c.What;
        // Heights come in rising order, so the last entry is the highest: 180 shows the changed
        // content, while 160 would be the earlier one.
        EXPECT_EQ(heights.back().Hoehe, c.HighestSection) << c.What;
    }
}

// The catalogue built from data/ with the build tree's settings.
TEST(ShippedSteelProfileCatalogue, OpensWithTheShippedSettingsAndOffersHeightsFrom100) {
    // The settings are opened read-only, so the test cannot alter the file in the build tree.
    const TIniSettings settings(PZW_TEST_SHARE_DIR "/pzw.ini", TIniSettings::TAccess::ReadOnly);
    TdmPZWDB module(PZW_TEST_SHARE_DIR "/data", settings);
    module.ConnectStahlPilzDB();
    ASSERT_TRUE(module.IsStahlPilzConnected());
    std::vector<catalogue::TStahlProfilhoehe> heights;
    ASSERT_TRUE(module.LoadProfilhoehen(heights));
    EXPECT_GE(heights.size(), 10u);
    for (std::size_t i = 0; i < heights.size(); ++i) {
        EXPECT_GE(heights[i].Hoehe, 100);
        if (i > 0) {
            // Strictly greater covers two rules at once: rising order and no height twice.
            EXPECT_GT(heights[i].Hoehe, heights[i - 1].Hoehe);
        }
        catalogue::TStahlProfil_UNP profile;
        catalogue::TStProfil_KonturLists contours;
        // The id from the height list must belong to exactly one section, because LoadProfilByID
        // refuses an id that occurs twice.
        ASSERT_TRUE(module.LoadProfilByID(heights[i].ProfilID, profile, &contours));
        EXPECT_EQ(profile.Fgw_h, heights[i].Hoehe);
        EXPECT_GT(profile.Fgw_b, profile.Fgw_tw);
        // This stops the test before GetItem(0), which raises on an empty list.
        ASSERT_GE(contours.Count(), 1u);
        EXPECT_GE(contours.GetItem(0).GetCount(), 4u);
    }
    std::vector<TStahlpilzCalcItem> items;
    ASSERT_TRUE(module.LoadMasseProMeter(items, 100, 300, 1, 4));
    // Neighbours are compared from the second item on; equal masses are allowed, as other criteria
    // then decide the order.
    for (std::size_t i = 1; i < items.size(); ++i)
        EXPECT_LE(items[i - 1].MasseProMeter, items[i].MasseProMeter);
}

}  // namespace
}  // namespace pzw
