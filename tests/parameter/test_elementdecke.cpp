// Element slab with its lattice girders, the layout settings, the order data and the
// joint-shear result.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "parameter/model/elementdecke.h"
#include "parameter/seams/catalogue_access.h"
#include "persist/persist_rtti.h"

namespace pzw {
namespace {

// Keeps the order in which DeclaredFields yields the members, which the comparison with the
// expected list depends on.
std::vector<std::string> StoredNames(const TClassInfo& aClass) {
    std::vector<std::string> r;
    for (const TPersistMember& m : aClass.DeclaredFields()) r.push_back(m.Name);
    return r;
}

TEST(Elementdecke, DefaultGirdersAndTheirInclination) {
    TElementdecke e;
    // Set before Initialize to show that it leaves name and lever arm alone while filling in the
    // girders and concrete values.
    e.FBezeichnung = "E1";
    e.Fz = 17;
    e.Initialize();
    const TGittertraeger& m = *e.FMontagegittertraeger;
    const TGittertraeger& s = *e.FSchubgittertraeger;
    EXPECT_EQ(m.FTyp, gttMontage);
    EXPECT_TRUE(m.FEnable);
    EXPECT_EQ(s.FTyp, gttSchub);
    EXPECT_FALSE(s.FEnable);
    // w = (70 - 12) / 2 = 29; s = 100 - 5 - 2.5 = 92.5 (assembly), 192.5 (shear girder).
    EXPECT_NEAR(m.FNeigungswinkel, std::atan(std::sqrt(29.0 * 29 + 200 * 200) / 92.5) * 180 / M_PI, 1e-12);
    // A rounded figure worked out apart from the formula: sqrt(29² + 200²) is about 202.1, and
    // 202.1 / 92.5 gives 65.4 degrees. With 192.5 it is 46.4 degrees.
    EXPECT_NEAR(m.FNeigungswinkel, 65.4, 0.05);
    EXPECT_NEAR(s.FNeigungswinkel, 46.4, 0.05);
    // The height follows back from the stored inclination.
    EXPECT_NEAR(m.CalcDiagonalstabhoehe(), 200, 1e-9);
    // Going back, the tangent times 192.5 gives 202.1 again, and taking out the 29 across leaves
    // the height of 200.
    EXPECT_NEAR(s.CalcDiagonalstabhoehe(), 200, 1e-9);
    EXPECT_NEAR(m.fyd(), 420 / 1.15, 1e-12);
    EXPECT_EQ(e.FBetonOberflaeche, botRau);
    EXPECT_EQ(e.FBetonReibbeiwert, 0.7);
    EXPECT_EQ(e.FBetonBeiwert_c, 0.4);
    EXPECT_EQ(e.FBetonBeiwert_v, 0.5);
    EXPECT_EQ(e.FECMode, ecNAD);
    EXPECT_EQ(e.FBezeichnung, "E1");  // kept
    EXPECT_EQ(e.Fz, 17);              // kept
}

// The expected values fit 0.9 d for ecPure, 0.9 * 160 = 144, and the larger of d - 2c and d - c -
// 30 for ecNAD. With d = 300, a c of 20 gives max(260, 250) = 260 and a c of 40 gives max(220,
// 230) = 230, so both branches are covered.
TEST(Elementdecke, LeverArmByMode) {
    struct {
        TECMode Mode;
        double d, c, z;
    } cases[] = {{ecPure, 160, 20, 144}, {ecNAD, 160, 20, 120}, {ecNAD, 300, 20, 260}, {ecNAD, 300, 40, 230}};
    for (const auto& c : cases) {
        TElementdecke e;
        e.FECMode = c.Mode;
        e.InitializeECMode(c.d, c.c);
        EXPECT_NEAR(e.Fz, c.z, 1e-12) << c.d << " " << c.c;
    }
    TElementdecke e;
    // A mode outside the two known ones must leave the lever arm untouched.
    e.FECMode = static_cast<TECMode>(7);
    e.Fz = 33;
    e.InitializeECMode(160, 20);
    EXPECT_EQ(e.Fz, 33);
}

// Returns the requested id as text, so the result shows which id ECModeToStr asked for.
std::string Texts(int aId, const std::string&) {
    return "text " + std::to_string(aId);
}

TEST(Elementdecke, ModeTextComesFromTheLanguageTexts) {
    TElementdecke e;
    e.FECMode = ecNAD;
    // Without a hook the text is empty, so this check has to come before the hook is set.
    EXPECT_EQ(e.ECModeToStr(), "");
    SetGetResHook(&Texts);
    EXPECT_EQ(e.ECModeToStr(), "text 400327");
    e.FECMode = ecPure;
    EXPECT_EQ(e.ECModeToStr(), "text 400326");
    // The hook outlives this test, so it is removed to leave later tests without one.
    SetGetResHook(nullptr);
}

TEST(Elementdecke, AssignCopiesGirdersAndValues) {
    TElementdecke a, b;
    a.Initialize();
    a.FSchubgittertraeger->FGUID = StringToGUID("{12345678-1234-1234-1234-123456789ABC}");
    a.FSchubgittertraeger->FEnable = true;
    a.FAusrichtung = stay;
    a.Fz = 150;
    // b was never initialized and a carries values changed after its own Initialize, so matching
    // values show that they were copied.
    b.Assign(a);
    EXPECT_EQ(b.FSchubgittertraeger->FGUID, a.FSchubgittertraeger->FGUID);
    EXPECT_TRUE(b.FSchubgittertraeger->FEnable);
    EXPECT_EQ(b.FAusrichtung, stay);
    EXPECT_EQ(b.Fz, 150);
    EXPECT_EQ(b.FMontagegittertraeger->FNeigungswinkel, a.FMontagegittertraeger->FNeigungswinkel);
}

TEST(Einstellung, InitializeSetsTheLayoutDefaults) {
    TEinstellung e;
    // Given values other than the expected defaults, so that a reset by Initialize becomes
    // visible.
    e.FAnkerdurchmesser = 14;
    e.FLeistenanordnung = leaOrthogonal;
    e.FInnererRundschnittCRkc = crk18div1_4;
    e.Initialize();
    EXPECT_EQ(e.FAnkeranzahlC, 2);
    EXPECT_EQ(e.FAnkerdurchmesser, 0);
    EXPECT_EQ(e.FInnererRundschnittCRkc, crknone);
    EXPECT_EQ(e.FAnkerLaengeRundungstype, alAufrunden);
    EXPECT_EQ(e.FLeistenanordnung, leaOrthogonal);  // kept
}

TEST(Bestelldaten, InitializeClearsTextsAndDatesToday) {
    TBestelldaten b;
    b.FIngenieurbuero = "Office";
    b.FBestelldatumEnabled = true;
    b.Initialize();
    EXPECT_EQ(b.FIngenieurbuero, "");
    EXPECT_FALSE(b.FBestelldatumEnabled);
    // Days since 1899-12-30: 2026 lies between 46000 and 47000.
    EXPECT_GT(b.FBestelldatum.Value, 45000);
    // The bounds span roughly the years 2023 to 2064; the test depends on the machine's clock and
    // fails outside them.
    EXPECT_LT(b.FBestelldatum.Value, 60000);
    EXPECT_EQ(b.FBestelldatum.Value, b.FLiefertermin.Value);
    TBestelldaten c;
    c.Assign(b);
    EXPECT_EQ(c.FBestelldatum.Value, b.FBestelldatum.Value);
}

TEST(ElementdeckenResult, StoredNamesInDeclarationOrder) {
    // Order and number count as well as spelling: adding, moving or renaming a stored field means
    // changing this list too.
    const std::vector<std::string> expected = {
        "FDeltaVEd_r3", "Fvrdmax", "Ffcd",     "FBeta_r1",     "FAist",    "FDeltaVEd_r1",
        "Fvrdmt",       "FAiPZW",  "FBeta_r4", "FDeltaVEd_r4", "FAsmt",    "Fvrdc",
        "Fbetavalues",  "Fci",     "Feta2",    "Fvedr2",       "Feta3",    "Fvedr3",
        "Fr2",          "Fr3",     "Feta1",    "FAimt",        "Fvedr1",   "Fr1",
        "FRhoPZW",      "Fmue",    "Feta4",    "Fvedr4",       "Ffyd_PZW", "Fvrdst",
        "Fr4",          "Fvrdpzw", "Fvrdr2",   "Fur_r2",       "Fvrdr3",   "FAsst",
        "Fur_r3",       "FAsPZW",  "Fvrdr1",   "Fur_r1",       "Fv",       "Fvrdr4",
        "Fur_r4",       "Ffctd",   "FBeta_r2", "FDeltaVEd_r2", "FBeta_r3", "FElementDeckenResultKind"};
    EXPECT_EQ(StoredNames(TElementdeckenResult::StaticClass()), expected);
}

TEST(ElementdeckenResult, AssignJsonAndRatios) {
    TElementdeckenResult a;
    a.FAsmt = 2;
    a.FAimt = 8;
    a.FAsst = 3;
    a.FAist = 12;
    a.Fvedr2 = 0.45;
    a.FElementDeckenResultKind = erkSchubNW3;
    a.Fbetavalues->FItems = {1.1, 1.2, 1.3};
    // Each ratio divides its own pair: 2 / 8 for RhoMT and 3 / 12 for RhoST.
    EXPECT_EQ(a.RhoMT(), 0.25);
    EXPECT_EQ(a.RhoST(), 0.25);
    TElementdeckenResult b;
    // Starts with more items than a has, so that Assign must replace the list; overwriting only
    // the first three would leave a 9 behind.
    b.Fbetavalues->FItems = {9, 9, 9, 9};
    b.Assign(a);
    EXPECT_EQ(b.Fvedr2, 0.45);
    EXPECT_EQ(b.FElementDeckenResultKind, erkSchubNW3);
    EXPECT_EQ(b.Fbetavalues->FItems, (std::vector<double>{1.1, 1.2, 1.3}));

    TElementdeckenResult c;
    // The list is stored as an object with its numbers under "@Items", and the result kind by
    // name. Fields that are not mentioned do not make the read fail.
    ASSERT_TRUE(c.FromJSON(
        R"({"Fvedr2":0.5,"Fmue":0.7,"Fbetavalues":{"@Items":[2,3]},"FElementDeckenResultKind":"erkOK"})"));
    EXPECT_EQ(c.Fvedr2, 0.5);
    EXPECT_EQ(c.Fmue, 0.7);
    EXPECT_EQ(c.FElementDeckenResultKind, erkOK);
    EXPECT_EQ(c.Fbetavalues->FItems, (std::vector<double>{2, 3}));
    // Valid JSON, but an array at the top where an object is needed, so the read reports failure.
    EXPECT_FALSE(c.FromJSON("[1, 2]"));
}

}  // namespace
}  // namespace pzw
