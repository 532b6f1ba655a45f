// The stud-anchor catalogue: loading, look-up by GUID and the shipped catalogue.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>

#include "catalogue_fixtures.h"
#include "command_output.h"
#include "data/pzw_db.h"
#include "persist/persist_exceptions.h"
#include "units/format_settings.h"

namespace pzw {
namespace {

using testing::MakeDatabase;

const char* const kSchema =
    "CREATE TABLE Anchor (AnchorID INTEGER PRIMARY KEY, Name TEXT, GUID TEXT);"
    "CREATE TABLE AnchorEU (Anchor_ID INTEGER, da REAL, dk REAL, hkb REAL, hk REAL, A REAL, Fzd REAL, fyk "
    "REAL,"
    " lmin REAL, lmax REAL);"
    "CREATE TABLE AnchorUS (Anchor_ID INTEGER, D REAL, A REAL, fyt REAL, lmin REAL, lmax REAL, Dhead REAL,"
    " thead REAL, brail REAL, trail REAL, NameUS TEXT, NameSI TEXT);";

// Digits only, so the exact comparison with the text from GUIDToString does not depend on the case
// of hex letters.
const char* const kGuidA = "{11111111-2222-3333-4444-555555555555}";
const char* const kGuidB = "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}";

class AnchorCatalogueTest : public TStorageTempDirTest {
  protected:
    // The base has to be set up first, because the settings path starts with its fDir.
    void SetUp() override {
        TStorageTempDirTest::SetUp();
        FSettings = std::make_unique<TIniSettings>(fDir / "machine.ini", TIniSettings::TAccess::ReadOnly);
    }
    // The inserts name no columns, so their values must follow the column order of kSchema. Tests
    // call this repeatedly for the same path, and a plain CREATE TABLE fails on an existing table,
    // so MakeDatabase has to start from an empty file each time.
    void Make(const std::string& aRows) { MakeDatabase(fDir / "VPZW.db", std::string(kSchema) + aRows); }
    // Each call builds a separate module on the same directory, which lets a test load once with
    // one module and again with a fresh one. Returning the temporary directly needs neither a copy
    // nor a move.
    TdmPZWDB Module() { return TdmPZWDB(fDir.string(), *FSettings); }
    std::unique_ptr<TIniSettings> FSettings;
};

// The second load must start from empty lists again; if it appended, both counts would be 2.
TEST_F(AnchorCatalogueTest, LoadingTwiceKeepsOneCopyOfEveryAnchorWithItsValuesAndUnits) {
    // Anchor 1 has a row only in AnchorEU and anchor 2 only in AnchorUS, so each list must receive
    // exactly one of them.
    Make(std::string("INSERT INTO Anchor VALUES (1, 'Stud 12', '") + kGuidA + "');" +
         "INSERT INTO Anchor VALUES (2, 'Stud 1/2', '" + kGuidB + "');" +
         "INSERT INTO AnchorEU VALUES (1, 12, 36, 3, 6, 113.1, 49.2, 500, 110, 300);" +
         "INSERT INTO AnchorUS VALUES (2, 0.5, 0.196, 51000, 4, 20, 1.5625, 0.3125, 1, 0.25, '1/2\"', '12,7 "
         "mm');");
    TdmPZWDB module = Module();
    module.LoadPZWDB(true);
    module.LoadPZWDB(true);
    const TPZWDB& db = module.PZWDB();
    ASSERT_EQ(db.AnchorListEU().Count(), 1u);
    ASSERT_EQ(db.AnchorListUS().Count(), 1u);
    const catalogue::TAnchorEUDB& eu = db.AnchorListEU()[0];
    EXPECT_EQ(eu.ID, 1);
    EXPECT_EQ(eu.Name, "Stud 12");
    EXPECT_EQ(GUIDToString(eu.GUID), kGuidA);
    EXPECT_EQ(eu.da.GetValueIn(lu_mm), 12);
    // The comparison is exact on purpose: 12 divided by 10 gives the double written as 1.2, while
    // 12 times 0.1 gives 1.2000000000000002 and would fail.
    EXPECT_EQ(eu.da.GetValueIn(lu_cm), 1.2);
    EXPECT_EQ(eu.dk.GetValueIn(lu_mm), 36);
    EXPECT_EQ(eu.hkb.GetValueIn(lu_mm), 3);
    EXPECT_EQ(eu.hk.GetValueIn(lu_mm), 6);
    EXPECT_EQ(eu.A.GetValueIn(su_mm2), 113.1);
    EXPECT_EQ(eu.Fzd.GetValueIn(fu_kN), 49.2);
    EXPECT_EQ(eu.fyk.GetValueIn(su_N_mm2), 500);
    EXPECT_EQ(eu.lmin.GetValueIn(lu_mm), 110);
    EXPECT_EQ(eu.lmax.GetValueIn(lu_mm), 300);
    const catalogue::TAnchorUSDB& us = db.AnchorListUS()[0];
    EXPECT_EQ(us.Name, "Stud 1/2");
    // This value is converted from inches, 0.5 * 25.4, so a few units in the last place are
    // tolerated; the US values below are read back in their own unit and must match exactly.
    EXPECT_DOUBLE_EQ(us.da.GetValueIn(lu_mm), 12.7);  // 0.5 in
    EXPECT_EQ(us.fyt.GetValueIn(su_psi), 51000);
    EXPECT_EQ(us.D_head.GetValueIn(lu_in), 1.5625);
    EXPECT_EQ(us.t_head.GetValueIn(lu_in), 0.3125);
    EXPECT_EQ(us.b_rail.GetValueIn(lu_in), 1);
    EXPECT_EQ(us.t_rail.GetValueIn(lu_in), 0.25);
    EXPECT_EQ(us.NameUS, "1/2\"");
    EXPECT_EQ(us.NameSI, "12,7 mm");
}

TEST_F(AnchorCatalogueTest, TheSINameShowsTheDecimalSeparatorOfTheNumberFormat) {
    catalogue::TAnchorUSDB anchor;
    anchor.NameSI = "12,7 mm";
    // The format settings are shared by the whole process. The checks below are EXPECTs and not
    // ASSERTs, so a failing one does not return early and the saved separator is still put back.
    const std::string saved = FormatSettings().DecimalSeparator;
    FormatSettings().DecimalSeparator = ".";
    EXPECT_EQ(GetNameSI(anchor), "12.7 mm");
    FormatSettings().DecimalSeparator = ",";
    EXPECT_EQ(GetNameSI(anchor), "12,7 mm");
    FormatSettings().DecimalSeparator = saved;
}

// Both tables exist in each case and one of them merely has no rows. That differs from an absent
// table, which makes the load raise.
TEST_F(AnchorCatalogueTest, ACatalogueWithOneKindOnlyLeavesTheOtherListEmpty) {
    const struct {
        const char* Rows;
        std::size_t EU, US;
    } cases[] = {
        {"INSERT INTO Anchor VALUES (1, 'E', '{11111111-2222-3333-4444-555555555555}');"
         "INSERT INTO AnchorEU VALUES (1, 10, 30, 2, 5, 78.5, 34.1, 500, 100, 250);",
         1, 0},
        {"INSERT INTO Anchor VALUES (1, 'U', '{11111111-2222-3333-4444-555555555555}');"
         "INSERT INTO AnchorUS VALUES (1, 0.375, 0.11, 51000, 3.5, 14.5, 1.19, 0.19, 1, 0.19, 'a', 'b');",
         0, 1},
    };
    // Each round rewrites the file and takes a new module, so nothing from the EU round can reach
    // the counts of the US round.
    for (const auto& c : cases) {
        Make(c.Rows);
        TdmPZWDB module = Module();
        module.LoadPZWDB();
        EXPECT_EQ(module.PZWDB().AnchorListEU().Count(), c.EU);
        EXPECT_EQ(module.PZWDB().AnchorListUS().Count(), c.US);
    }
}

TEST_F(AnchorCatalogueTest, OfTwoAnchorsWithOneGUIDTheFirstDeliveredIsFound) {
    // Diameters 16, 10 and 12 do not rise with the IDs 1, 2 and 3, so the comparer checks at the
    // end cannot pass by ordering on the ID.
    Make(std::string("INSERT INTO Anchor VALUES (1, 'first', '") + kGuidA + "');" +
         "INSERT INTO Anchor VALUES (2, 'second', '" + kGuidA + "');" +
         "INSERT INTO Anchor VALUES (3, 'other', '" + kGuidB + "');" +
         "INSERT INTO AnchorEU VALUES (1, 16, 48, 3, 8, 201, 87, 500, 135, 400);"
         "INSERT INTO AnchorEU VALUES (2, 10, 30, 2, 5, 78.5, 34, 500, 100, 250);"
         "INSERT INTO AnchorEU VALUES (3, 12, 36, 3, 6, 113, 49, 500, 110, 300);");
    TdmPZWDB module = Module();
    module.LoadPZWDB();
    const TAnchorListEU& list = module.PZWDB().AnchorListEU();
    // This has to be an ASSERT, because the next line dereferences the result.
    ASSERT_NE(list.GetAnchorByGUID(StringToGUID(kGuidA)), nullptr);
    EXPECT_EQ(list.GetAnchorByGUID(StringToGUID(kGuidA))->Name, "first");
    EXPECT_EQ(list.GetAnchorByGUID(std::string_view(kGuidB))->Name, "other");
    // A well-formed GUID that no anchor has gives null, whereas text that is no GUID raises
    // EConvertError in the text overload. Callers have to handle both outcomes.
    EXPECT_EQ(list.GetAnchorByGUID(std::string_view("{00000000-0000-0000-0000-000000000001}")), nullptr);
    EXPECT_EQ(module.PZWDB().AnchorListUS().GetAnchorByGUID(StringToGUID(kGuidA)), nullptr);
    EXPECT_THROW(list.GetAnchorByGUID(std::string_view("not a guid")), EConvertError);

    // The comparer orders by shaft diameter.
    EXPECT_EQ(TAnchorEUComparer::Compare(list[1], list[0]), -1);
    // The sign follows the argument order: 16 against 10 gives 1, and the swapped pair above gives
    // -1.
    EXPECT_EQ(TAnchorEUComparer::Compare(list[0], list[1]), 1);
    EXPECT_EQ(TAnchorEUComparer::Compare(list[2], list[2]), 0);
}

// Each load answers from the file as it is now, also when a changed file keeps its size (the
// database is whole pages) and its modification time.
TEST_F(AnchorCatalogueTest, EachLoadReadsTheCatalogueAsItIsNow) {
    const std::string rows = std::string("INSERT INTO Anchor VALUES (1, 'Stud 12', '") + kGuidA + "');" +
                             "INSERT INTO AnchorEU VALUES (1, 12, 36, 3, 6, 113.1, 49.2, 500, 110, 300);";
    // The second change adds an anchor without a row in AnchorEU, so the list still has one entry
    // with diameter 12. Its GUID 'x' does no harm to the load, as the anchor is not delivered.
    const struct {
        const char* What;
        const char* Change;  // null: the file is removed
        std::size_t Count;
        double Diameter;
    } cases[] = {
        {"changed diameter", "UPDATE AnchorEU SET da = 14;", 1, 14},
        {"another anchor", "INSERT INTO Anchor VALUES (2, 'Stud 16', 'x');", 1, 12},
        {"removed", nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        Make(rows);
        const auto size = std::filesystem::file_size(fDir / "VPZW.db");
        const auto time = std::filesystem::last_write_time(fDir / "VPZW.db");
        // This load is done only for its side effects: anything kept between modules would now
        // hold the old content and would show up in the second load.
        Module().LoadPZWDB();
        if (c.Change) {
            Make(rows + c.Change);
            // Setting the old time back leaves the content as the only difference, so a reader
            // that compared size and time would wrongly see an unchanged file.
            std::filesystem::last_write_time(fDir / "VPZW.db", time);
            // Checks the premise of the test itself: if the change made the database grow by a
            // page, the size alone would give it away.
            EXPECT_EQ(std::filesystem::file_size(fDir / "VPZW.db"), size) << c.What;
        } else {
            std::filesystem::remove(fDir / "VPZW.db");
        }
        TdmPZWDB module = Module();
        module.LoadPZWDB();
        ASSERT_EQ(module.PZWDB().AnchorListEU().Count(), c.Count) << c.What;
        if (c.Count) {
            EXPECT_EQ(module.PZWDB().AnchorListEU()[0].da.GetValueIn(lu_mm), c.Diameter) << c.What;
        }
    }
}

TEST_F(AnchorCatalogueTest, AMissingCatalogueGivesEmptyListsWithoutAnError) {
    TdmPZWDB module = Module();
    // Adds an entry before the load, so that the count of 0 proves the lists are cleared even when
    // there is no file to read.
    module.PZWDB().AddAnchorEU();
    EXPECT_NO_THROW(module.LoadPZWDB());
    EXPECT_EQ(module.PZWDB().AnchorListEU().Count(), 0u);
}

TEST_F(AnchorCatalogueTest, AnUnreadableCatalogueRaisesAndKeepsWhatWasRead) {
    // No US table: the European anchors are read, then the US query fails.
    MakeDatabase(fDir / "VPZW.db",
                 std::string("CREATE TABLE Anchor (AnchorID INTEGER PRIMARY KEY, Name TEXT, GUID TEXT);"
                             "CREATE TABLE AnchorEU (Anchor_ID INTEGER, da REAL, dk REAL, hkb REAL, hk REAL,"
                             " A REAL, Fzd REAL, fyk REAL, lmin REAL, lmax REAL);"
                             "INSERT INTO Anchor VALUES (1, 'E', '") +
                     kGuidA +
                     "'); INSERT INTO AnchorEU VALUES (1, 10, 30, 2, 5, 78.5, 34.1, 500, 100, 250);");
    TdmPZWDB module = Module();
    EXPECT_THROW(module.LoadPZWDB(), ECatalogueError);
    // The exception does not roll back the load: the anchor read before the failing US query stays
    // in the list.
    EXPECT_EQ(module.PZWDB().AnchorListEU().Count(), 1u);

    // Now both tables exist and only the GUID is malformed. The conversion error reaches the
    // caller as EConvertError and is not wrapped in ECatalogueError.
    Make(
        "INSERT INTO Anchor VALUES (1, 'E', '{1111}'); INSERT INTO AnchorEU VALUES (1, 10, 30, 2, 5, 78.5, "
        "34.1,"
        " 500, 100, 250);");
    EXPECT_THROW(module.LoadPZWDB(), EConvertError);

    // The temporary stream is destroyed at the end of the statement, so the text is on disk before
    // the load opens the file.
    std::ofstream(fDir / "VPZW.db", std::ios::binary | std::ios::trunc) << "this is no database";
    EXPECT_THROW(module.LoadPZWDB(), ECatalogueError);
}

// The sqlite3 shell, an independent reader, gives the rows the module loaded, in its order.
std::vector<std::string> ShellRows(const std::string& aQuery) {
    // The bar is quoted so that the shell does not take it for a pipe. The query stands in double
    // quotes, so it must not contain a double quote, a dollar sign or a backquote.
    const std::string command = std::string(PZW_SQLITE3_SHELL) +
                                " -readonly -separator '|' " PZW_TEST_SHARE_DIR "/data/VPZW.db \"" + aQuery +
                                "\"";
    return testing::OutputLines(testing::RunShell(command));
}

// Splits at each bar and keeps empty fields, so "a||b" gives three entries and an empty row gives
// one empty entry. A bar inside a value would add a field, which the callers notice by asserting
// the field count.
std::vector<std::string> Fields(const std::string& aRow) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // For "1|Stud|x" the bars are at 1 and 6: the loop stores "1" and "Stud" and leaves start at
    // 7, and the text after the last bar is added below.
    for (std::size_t bar = aRow.find('|'); bar != std::string::npos; bar = aRow.find('|', start)) {
        fields.push_back(aRow.substr(start, bar - start));
        start = bar + 1;
    }
    fields.push_back(aRow.substr(start));
    return fields;
}

double Number(const std::string& aText) {
    // from_chars leaves the value untouched when it finds no number. NaN is unequal to everything,
    // itself included, so unreadable text fails the comparison where a preset 0 could match by
    // chance.
    double value = std::nan("");
    // Reads a decimal point whatever the locale is, which suits the output of the sqlite3 shell.
    std::from_chars(aText.data(), aText.data() + aText.size(), value);
    return value;
}

TEST(ShippedAnchorCatalogue, TheSqliteShellReadsTheRowsTheModuleLoads) {
    const TIniSettings settings(PZW_TEST_SHARE_DIR "/pzw.ini", TIniSettings::TAccess::ReadOnly);
    TdmPZWDB module(PZW_TEST_SHARE_DIR "/data", settings);
    module.LoadPZWDB();
    const TPZWDB& db = module.PZWDB();

    // The column order here fixes the indices f[0] to f[8] below. There is no ORDER BY, because
    // the row order is compared with that of the module as well.
    const auto eu = ShellRows(
        "SELECT A.AnchorID, A.Name, A.GUID, AEU.da, AEU.dk, AEU.A, AEU.Fzd, AEU.lmin, AEU.lmax FROM Anchor "
        "AS A, "
        "AnchorEU AS AEU WHERE A.AnchorID=AEU.Anchor_ID");
    // Must stop the test on a difference, since the loop uses one index for both the shell rows
    // and the list.
    ASSERT_EQ(eu.size(), db.AnchorListEU().Count());
    EXPECT_GE(eu.size(), 6u);
    EXPECT_LE(eu.size(), 10u);
    for (std::size_t i = 0; i < eu.size(); ++i) {
        const catalogue::TAnchorEUDB& a = db.AnchorListEU()[i];
        const auto f = Fields(eu[i]);
        ASSERT_EQ(f.size(), 9u) << eu[i];
        EXPECT_EQ(f[0], std::to_string(a.ID));
        EXPECT_EQ(f[1], a.Name);
        EXPECT_EQ(f[2], GUIDToString(a.GUID));
        // Compared exactly, so a value has to survive being printed by the shell and parsed again
        // without any change.
        EXPECT_EQ(Number(f[3]), a.da.GetValueIn(lu_mm));
        EXPECT_EQ(Number(f[4]), a.dk.GetValueIn(lu_mm));
        EXPECT_EQ(Number(f[5]), a.A.GetValueIn(su_mm2));
        EXPECT_EQ(Number(f[6]), a.Fzd.GetValueIn(fu_kN));
        EXPECT_EQ(Number(f[7]), a.lmin.GetValueIn(lu_mm));
        EXPECT_EQ(Number(f[8]), a.lmax.GetValueIn(lu_mm));
    }

    // Only seven columns are compared here. Lengths are read in inches and fyt in psi, the units
    // in which the US rows hold them.
    const auto us = ShellRows(
        "SELECT A.AnchorID, A.GUID, AUS.D, AUS.fyt, AUS.Dhead, AUS.NameUS, AUS.NameSI FROM Anchor AS A, "
        "AnchorUS AS "
        "AUS WHERE A.AnchorID=AUS.Anchor_ID");
    ASSERT_EQ(us.size(), db.AnchorListUS().Count());
    for (std::size_t i = 0; i < us.size(); ++i) {
        const catalogue::TAnchorUSDB& a = db.AnchorListUS()[i];
        const auto f = Fields(us[i]);
        ASSERT_EQ(f.size(), 7u) << us[i];
        EXPECT_EQ(f[0], std::to_string(a.ID));
        EXPECT_EQ(f[1], GUIDToString(a.GUID));
        EXPECT_EQ(Number(f[2]), a.da.GetValueIn(lu_in));
        EXPECT_EQ(Number(f[3]), a.fyt.GetValueIn(su_psi));
        EXPECT_EQ(Number(f[4]), a.D_head.GetValueIn(lu_in));
        EXPECT_EQ(f[5], a.NameUS);
        EXPECT_EQ(f[6], a.NameSI);
    }

    // The US products are the four stud diameters of the US cost table: 3/8, 1/2, 5/8, 3/4 in.
    std::set<double> diameters;
    // The set drops repeats, so several products may share a diameter without disturbing the
    // comparison.
    for (std::size_t i = 0; i < db.AnchorListUS().Count(); ++i)
        diameters.insert(db.AnchorListUS()[i].da.GetValueIn(lu_in));
    // All four are exact binary fractions, for example 5/8 = 0.625, which is why a set of doubles
    // can be compared without a tolerance.
    EXPECT_EQ(diameters, (std::set<double>{0.375, 0.5, 0.625, 0.75}));

    // Every product has a GUID of its own.
    std::set<std::string> guids;
    for (std::size_t i = 0; i < db.AnchorListEU().Count(); ++i)
        guids.insert(GUIDToString(db.AnchorListEU()[i].GUID));
    for (std::size_t i = 0; i < db.AnchorListUS().Count(); ++i)
        guids.insert(GUIDToString(db.AnchorListUS()[i].GUID));
    // EU and US GUIDs go into one set, so a GUID repeated within a list or across the two makes
    // the set smaller than the sum of the counts.
    EXPECT_EQ(guids.size(), db.AnchorListEU().Count() + db.AnchorListUS().Count());
}

}  // namespace
}  // namespace pzw
