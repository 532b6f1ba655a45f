// The decisions of the North American pages without widgets: bar sizes and their nominal
// diameters, the effective-depth correction, the strength lists of both unit systems, the limits,
// the rows the pages show, and the result page's lists, verdicts and utilisation display. The
// expected values are the worked numbers of the page descriptions and the bar tables of the codes.
#include <gtest/gtest.h>

#include <vector>

#include "pages/us_page_rules.h"
#include "parameter/model/beton.h"
#include "parameter/model/position.h"
#include "parameter/results/result_us.h"
#include "parameter/seams/catalogue_access.h"
#include "persist/persist_types.h"
#include "units/format_settings.h"

namespace pzw {
namespace {

std::vector<std::string> Texts(const std::vector<TUSListEntry>& aEntries) {
    std::vector<std::string> texts;
    for (const TUSListEntry& e : aEntries) texts.push_back(e.Text);
    return texts;
}

TEST(UsPageRules, BarSizeListsFollowTheCodeFamilyNotTheUnits) {
    using V = std::vector<std::string>;
    const V aci{"-", "#2", "#3", "#4", "#5", "#6", "#7", "#8", "#9", "#10", "#11", "#14", "#18"};
    const V csa{"-", "10M", "15M", "20M", "25M", "30M", "35M", "45M", "55M"};
    EXPECT_EQ(Texts(bewehrungus::BarSizeEntries(bvACI318_11_US)), aci);
    EXPECT_EQ(Texts(bewehrungus::BarSizeEntries(bvACI318_11_SI)), aci);
    EXPECT_EQ(Texts(bewehrungus::BarSizeEntries(bvCSAA23_3_04_US)), csa);
    EXPECT_EQ(Texts(bewehrungus::BarSizeEntries(bvCSAA23_3_04_SI)), csa);
    EXPECT_TRUE(bewehrungus::BarSizeEntries(bvEC2).empty());
    // #2 is listed by size, though its ordinal follows #6
    EXPECT_EQ(bewehrungus::BarSizeEntries(bvACI318_11_US)[1].Value, static_cast<int>(rbst2));
}

TEST(UsPageRules, NominalDiametersOfTheBarTables) {
    struct TCase {
        TBemessungsvorschriftPZW Code;
        int Size;
        double Mm;
    };
    // ASTM A615 (#n: n/8 in up to #8) and CSA G30.18 nominal diameters
    for (const TCase& c : {TCase{bvACI318_11_US, rbst8, 25.4}, TCase{bvACI318_11_US, rbst2, 6.35},
                           TCase{bvACI318_11_SI, rbst4, 12.7}, TCase{bvACI318_11_US, rbst18, 57.3},
                           TCase{bvCSAA23_3_04_SI, rbCA10M, 11.3}, TCase{bvCSAA23_3_04_US, rbCA25M, 25.2},
                           TCase{bvCSAA23_3_04_US, rbCANone, 0.0}})
        EXPECT_NEAR(bewehrungus::NominalDiameterMm(c.Code, c.Size), c.Mm, 1e-9) << c.Size;
}

TEST(UsPageRules, EffectiveDepthsFollowTheReinforcement) {
    // h = 10 in, 1.5 in to the bar centre: both depths become 8.5 in, though only dx exceeded it
    EXPECT_EQ(bewehrungus::AdjustedEffectiveDepth(10, 1.5, 9, 8), std::optional<double>(8.5));
    EXPECT_EQ(bewehrungus::AdjustedEffectiveDepth(10, 1.5, 8, 8), std::nullopt);
    EXPECT_EQ(bewehrungus::AdjustedEffectiveDepth(10, 1.5, 8.5, 8.5), std::nullopt);
}

TEST(UsPageRules, StrengthListsOfBothUnitSystems) {
    const auto us = betonus::StrengthEntries(bvACI318_11_US, ctNormal);
    ASSERT_EQ(us.size(), 13u);
    EXPECT_EQ(us.front().Text, "2500 psi");
    EXPECT_EQ(us.back().Text, "8500 psi");
    EXPECT_EQ(us.back().Value, static_cast<int>(bgPsi8500));
    const auto usLight = betonus::StrengthEntries(bvCSAA23_3_04_US, ctSandLightweight);
    ASSERT_EQ(usLight.size(), 13u);
    EXPECT_EQ(usLight.front().Value, static_cast<int>(bgLPsi2500));
    const auto si = betonus::StrengthEntries(bvACI318_11_SI, ctNormal);
    ASSERT_EQ(si.size(), 11u);
    EXPECT_EQ(si.front().Text, "15 MPa");
    EXPECT_EQ(si.back().Text, "70 MPa");
    const auto siLight = betonus::StrengthEntries(bvCSAA23_3_04_SI, ctAllLightweight);
    ASSERT_EQ(siLight.size(), 11u);
    EXPECT_EQ(Texts(siLight), Texts(si));
    EXPECT_EQ(siLight[4].Value, static_cast<int>(bgL30MPa));
    EXPECT_EQ(betonus::DefaultStrength(bvACI318_11_US, ctNormal), bgPsi2500);
    EXPECT_EQ(betonus::DefaultStrength(bvACI318_11_US, ctAllLightweight), bgLPsi2500);
    EXPECT_EQ(betonus::DefaultStrength(bvACI318_11_SI, ctNormal), bg30Mpa);
    EXPECT_EQ(betonus::DefaultStrength(bvCSAA23_3_04_SI, ctSandLightweight), bgL30MPa);
}

TEST(UsPageRules, LimitsInBothUnitSystems) {
    struct TCase {
        int Item;
        TBemessungsvorschriftPZW Code;
        double Min, Max;
    };
    for (const TCase& c : {TCase{betonus::kPlattendicke, bvACI318_11_US, 7, 400},
                           TCase{betonus::kPlattendicke, bvACI318_11_SI, 180, 9999},
                           TCase{betonus::kNutzhoehe, bvCSAA23_3_04_US, 0.03, 400},
                           TCase{betonus::kPrestress, bvACI318_11_SI, 0, 10},
                           TCase{betonus::kPrestress, bvCSAA23_3_04_US, 0, 4000},
                           TCase{betonus::kBetondeckungUnten, bvACI318_11_US, 0.7, 16},
                           TCase{betonus::kPlattenbreite, bvACI318_11_US, 7.8, 400}}) {
        const TNumberLimits l = betonus::Limits(c.Item, c.Code);
        EXPECT_EQ(l.Min, c.Min) << c.Item;
        EXPECT_EQ(l.Max, c.Max) << c.Item;
        EXPECT_TRUE(l.UseMin && l.UseMax);
    }
    for (const TCase& c : {TCase{belastungus::kSigmaU, bvACI318_11_SI, 0.001, 1},
                           TCase{belastungus::kSigmaU, bvACI318_11_US, 15, 1000000},
                           TCase{belastungus::kMux, bvACI318_11_US, -1000000, 1000000},
                           TCase{belastungus::kVuR, bvCSAA23_3_04_SI, 0, 100000},
                           TCase{belastungus::kVuR, bvCSAA23_3_04_US, -1000000, 1000000}}) {
        const TNumberLimits l = belastungus::Limits(c.Item, c.Code);
        EXPECT_EQ(l.Min, c.Min) << c.Item;
        EXPECT_EQ(l.Max, c.Max) << c.Item;
    }
}

// The units a North American page shows its stresses in: the soil pressure in kPa in SI units,
// the concrete's stresses in MPa under CSA A23.3 in SI units; else the unit system's own.
TEST(UsPageRules, StressUnitsOfTheCodes) {
    const struct {
        TBemessungsvorschriftPZW Code;
        std::optional<TStressUnit> Soil, Concrete;
    } cases[] = {
        {bvACI318_11_SI, su_kPa, std::nullopt},
        {bvCSAA23_3_04_SI, su_kPa, su_mpa},
        {bvACI318_11_US, std::nullopt, std::nullopt},
        {bvCSAA23_3_04_US, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(belastungus::SoilPressureUnit(c.Code), c.Soil) << static_cast<int>(c.Code);
        EXPECT_EQ(betonus::StressUnit(c.Code), c.Concrete) << static_cast<int>(c.Code);
    }
}

TEST(UsPageRules, ConstructionsOfTheConcretePage) {
    EXPECT_EQ(betonus::SortOrder(betonus::kNutzhoeheY), 531);
    EXPECT_EQ(betonus::SortOrder(betonus::kPrestress), 0);
    EXPECT_EQ(betonus::ItemOfConstruction(553), betonus::kNutzhoehe);
    EXPECT_EQ(betonus::ItemOfConstruction(555), betonus::kBetondeckungUnten);
    // the joint width and the footing overhang are not on this page
    EXPECT_EQ(betonus::ItemOfConstruction(529), 0);
    EXPECT_EQ(betonus::ItemOfConstruction(556), 0);
    EXPECT_EQ(belastungus::ItemOfConstruction(572), belastungus::kMuy);
    EXPECT_EQ(belastungus::SortOrder(belastungus::kVu), 0);
}

TEST(UsPageRules, RowsOfTheConcreteAndLoadPages) {
    EXPECT_TRUE(betonus::Rows(stWandEinseitig, false).Plattenbreite);
    EXPECT_FALSE(betonus::Rows(stEckig, true).Plattenbreite);
    EXPECT_TRUE(betonus::Rows(stEckig, true).NutzhoeheXY);
    EXPECT_FALSE(betonus::Rows(stEckig, true).Einbindetiefe);
    const auto one = belastungus::Rows(stWandEinseitig, btMassivDecke);
    EXPECT_FALSE(one.VuMoments);
    EXPECT_TRUE(one.WandEinseitig);
    EXPECT_FALSE(one.WandZweiseitig);
    EXPECT_TRUE(one.ReinforcedZone);
    EXPECT_TRUE(one.Phivc);
    const auto plate = belastungus::Rows(stWandZweiseitig, btFundamentPlatte);
    EXPECT_FALSE(plate.ReinforcedZone);
    EXPECT_TRUE(plate.SigmaU);
    const auto column = belastungus::Rows(stEckig, btMassivDecke);
    EXPECT_TRUE(column.VuMoments);
    EXPECT_FALSE(column.Phivc);
    EXPECT_FALSE(column.SigmaU);
}

TEST(UsPageRules, SpacingListsOnTheRaster) {
    const std::vector<double> values = ergebnisus::SpacingValues(3.2, 6, 0.5);
    ASSERT_EQ(values.size(), 6u);
    const double expected[] = {3.5, 4, 4.5, 5, 5.5, 6};
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-12);
    EXPECT_TRUE(ergebnisus::SpacingValues(4, 4, 0.5).empty());
    EXPECT_TRUE(ergebnisus::SpacingValues(3, 6, 0).empty());
    // a stored value is found; one that is not on the list shows the last entry
    EXPECT_EQ(ergebnisus::SpacingSelection(values, 4.5), 3);
    EXPECT_EQ(ergebnisus::SpacingSelection(values, 0), 0);
    EXPECT_EQ(ergebnisus::SpacingSelection(values, 4.2), 6);
    EXPECT_EQ(ergebnisus::SpacingSelection({}, 4.2), 0);
}

TEST(UsPageRules, CountListOnlyForARange) {
    EXPECT_TRUE(ergebnisus::StudrailCounts(4, 4).empty());
    EXPECT_EQ(ergebnisus::StudrailCounts(4, 7), (std::vector<int>{4, 5, 6, 7}));
}

TEST(UsPageRules, UtilisationRoundsUpToATenth) {
    FormatSettings().DecimalSeparator = ".";
    const auto a = ergebnisus::UtilisationDisplay(99.91);
    EXPECT_DOUBLE_EQ(a.Percent, 100.0);
    EXPECT_FALSE(a.Red);
    EXPECT_EQ(a.Text, "100.0 %");
    const auto b = ergebnisus::UtilisationDisplay(100.01);
    EXPECT_DOUBLE_EQ(b.Percent, 100.1);
    EXPECT_TRUE(b.Red);
    EXPECT_EQ(b.Text, "100.1 %");
}

TEST(UsPageRules, ResultTextHeight) {
    EXPECT_EQ(ergebnisus::ResultTextHeight(96, 5), 125);
    EXPECT_EQ(ergebnisus::ResultTextHeight(96, 2), 68);
    EXPECT_EQ(ergebnisus::ResultTextHeight(96, 0), 68);
}

TEST(UsPageRules, VerdictsAndRowsOfTheResult) {
    TResultUS r;
    r.FResultKind = rkPZWKeineLeistenanordnung;
    const auto text = ergebnisus::KindText(r.FResultKind, false);
    EXPECT_EQ(text.TextId, 20000045);
    EXPECT_TRUE(text.Red);
    EXPECT_FALSE(text.ShowUtilisation);
    auto rows = ergebnisus::Rows(&r, stEckig);
    EXPECT_TRUE(rows.Main);
    EXPECT_TRUE(rows.Anchor);
    EXPECT_FALSE(rows.AnchorCount || rows.S0 || rows.S || rows.Utilisation || rows.Gap);
    r.FResultKind = rkPZWErforderlich;
    rows = ergebnisus::Rows(&r, stEckig);
    EXPECT_TRUE(rows.AnchorCount && rows.S0 && rows.S && rows.Utilisation);
    EXPECT_FALSE(rows.Gap);
    EXPECT_FALSE(ergebnisus::Rows(&r, stWandZweiseitig).S0);
    r.FResultKind = rkPZWNichtErforderlich;
    EXPECT_FALSE(ergebnisus::Rows(&r, stEckig).Anchor);
    EXPECT_EQ(ergebnisus::KindText(rkPZWNichtErforderlich, true).TextId, 20000293);
    EXPECT_EQ(ergebnisus::KindText(rkPZWNichtMoeglich, false).TextId, 400266);
    EXPECT_FALSE(ergebnisus::Rows(nullptr, stEckig).Main);
}

// What the result page makes of a new anchor (1650): the count list of its result is the
// automatic entry and every count from the minimum to the maximum, only when the minimum is below
// the maximum. A stored count the list lacks becomes the automatic count (0) and the position is
// calculated once with it (item 6); a listed count (the automatic one included) stays. A range
// of 4 ... 4 offers only the automatic entry, so a stored 4 falls back too. Another item and a
// European position ask for nothing.
TEST(UsPageRules, ANewAnchorTakesTheAutomaticCountItsListLacks) {
    struct TCase {
        TBemessungsvorschriftPZW Code;
        int Item;
        int Min, Max;  // the result's stud-rail counts
        int Stored;
        int Count;  // the count afterwards
        std::vector<int> FollowUps;
    };
    const TCase cases[] = {
        {bvACI318_11_US, item::kAnchor, 4, 6, 8, 0, {item::kCalculate}},
        {bvACI318_11_US, item::kAnchor, 4, 6, 3, 0, {item::kCalculate}},
        {bvACI318_11_US, item::kAnchor, 4, 6, 5, 5, {}},
        {bvACI318_11_US, item::kAnchor, 4, 6, 6, 6, {}},
        {bvCSAA23_3_04_SI, item::kAnchor, 4, 6, 0, 0, {}},
        {bvACI318_11_US, item::kAnchor, 4, 4, 4, 0, {item::kCalculate}},
        {bvACI318_11_US, item::kAnchorCount, 4, 6, 8, 8, {}},
        {bvACI318_11_US, item::kS0, 4, 6, 8, 8, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Code << " item " << c.Item << " " << c.Min << ".." << c.Max
                                          << " stored " << c.Stored);
        TPZWPosition position(c.Code);
        TResultUS* r = position.FResultListUS->AddResult();
        r->FStudrailCount_Min = c.Min;
        r->FStudrailCount_Max = c.Max;
        position.FResultListUS->SetCurrentResult(r);
        position.FResultListUS->FCurrentStudrailCount = c.Stored;
        const TModelReaction reaction = ergebnisus::ModelReaction(c.Item, position);
        EXPECT_FALSE(reaction.ReinitPosition);
        EXPECT_FALSE(reaction.Write);
        EXPECT_TRUE(reaction.FollowUps.empty());
        // the list's repair is the program's own store
        std::vector<int> own;
        EXPECT_TRUE(ApplyModelReactions({reaction}, position, &own).empty());
        EXPECT_EQ(position.FResultListUS->FCurrentStudrailCount, c.Count);
        EXPECT_EQ(own, c.FollowUps);
    }
    TPZWPosition european(bvEC2);
    const TModelReaction none = ergebnisus::ModelReaction(item::kAnchor, european);
    EXPECT_FALSE(none.Write || none.Repair || none.Fallback || none.ReinitPosition);
}

// What the US result page shows of each item, one answer for both: the editors bound anew (7),
// the drawing rebuilt after a new rail position (1610), and after a new anchor (1650) the
// stud-rail count and spacing lists, the result and the drawing. The page shows it for the
// position it shows whatever its code; the model part is the US codes' only.
TEST(UsResultPageRules, EachItemIsAnsweredOnceWithWhatThePageShows) {
    struct TCase {
        int Item;
        ergebnisus::TShow Show;
    };
    const TCase cases[] = {
        {item::kInitEditoren, {.InitEditoren = true}},
        {item::kPositionSchienen, {.Grafik = uaRebuild}},
        {item::kAnchor, {.RailLists = true, .Result = true, .Grafik = uaRebuild}},
        {item::kAnchorCount, {}},
        {item::kS0, {}},
        {item::kCalculate, {}},
    };
    for (const TCase& c : cases)
        for (const TBemessungsvorschriftPZW code : {bvACI318_11_US, bvEC2}) {
            SCOPED_TRACE(::testing::Message() << "item " << c.Item << " code " << code);
            TPZWPosition position(code);
            const ergebnisus::TReaction reaction = ergebnisus::Reaction(c.Item, position);
            EXPECT_TRUE(reaction.Show == c.Show);
            if (code == bvEC2) {
                EXPECT_FALSE(reaction.Model.Fallback || reaction.Model.Write);
            }
        }
}

// A catalogue of one US anchor.
class TOneUSAnchor : public ICatalogueAccess {
  public:
    static constexpr const char* kGuid = "{22222222-3333-4444-5555-666666666666}";
    TOneUSAnchor() { fAnchor.GUID = StringToGUID(kGuid); }
    bool LoadProfilByID(std::int32_t, catalogue::TStahlProfil_UNP&,
                        catalogue::TStProfil_KonturLists*) override {
        return false;
    }
    bool LoadProfilhoehen(std::vector<catalogue::TStahlProfilhoehe>&) override { return false; }
    double GetStandartpilzGroesseMin(std::int32_t, double) override { return 0; }
    double GetStandartpilzGroesseMax(std::int32_t, double) override { return 0; }
    const catalogue::TAnchorEUDB* GetAnchorEUByGUID(const TGUID&) const override { return nullptr; }
    const catalogue::TAnchorUSDB* GetAnchorUSByGUID(const TGUID& aGUID) const override {
        return aGUID == fAnchor.GUID ? &fAnchor : nullptr;
    }

  private:
    catalogue::TAnchorUSDB fAnchor;
};

// The editors bound anew (7): the rail position list offers top and bottom, another stored side
// becomes bottom (1610); a current result whose anchor the catalogue does not know shows the
// automatic entry, whose result becomes current (1650); then the count as for a new anchor, on
// the result now current (the automatic one offers 4 ... 6 here, the other 2 ... 3).
TEST(UsPageRules, TheEditorsBoundAnewRepairTheirListsInOrder) {
    TOneUSAnchor catalogue;
    struct TCase {
        TPositionSchienenType Side;
        const char* Anchor;  // of the current result
        int Stored;
        TPositionSchienenType SideAfter;
        bool Automatic;  // the automatic result current afterwards
        int Count;
        std::vector<int> FollowUps;
    };
    const TCase cases[] = {
        {pstUnten, TOneUSAnchor::kGuid, 3, pstUnten, false, 3, {}},
        {pstFT, TOneUSAnchor::kGuid, 3, pstUnten, false, 3, {item::kPositionSchienen}},
        {pstOben, "{00000000-0000-0000-0000-000000000009}", 5, pstOben, true, 5, {item::kAnchor}},
        {pstFT_KL,
         "no guid",
         3,
         pstUnten,
         true,
         0,
         {item::kPositionSchienen, item::kAnchor, item::kCalculate}},
        {pstOben, TOneUSAnchor::kGuid, 5, pstOben, false, 0, {item::kCalculate}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "side " << c.Side << " anchor " << c.Anchor << " count " << c.Stored);
        TPZWPosition position(bvACI318_11_US);
        TResultListUS& list = *position.FResultListUS;
        TResultUS* chosen = list.AddResult();
        chosen->FAnkertyp = c.Anchor;
        chosen->FStudrailCount_Min = 2;
        chosen->FStudrailCount_Max = 3;
        TResultUS* automatic = list.AddResult();
        automatic->FAutoresult = true;
        automatic->FAnkertyp = TOneUSAnchor::kGuid;
        automatic->FStudrailCount_Min = 4;
        automatic->FStudrailCount_Max = 6;
        list.SetCurrentResult(chosen);
        list.FCurrentStudrailCount = c.Stored;
        position.FEinstellung->FPositionSchienen = c.Side;
        std::vector<int> own;
        EXPECT_TRUE(
            ApplyModelReactions({ergebnisus::ModelReaction(item::kInitEditoren, position, &catalogue)},
                                position, &own)
                .empty());
        EXPECT_EQ(position.FEinstellung->FPositionSchienen, c.SideAfter);
        EXPECT_EQ(list.CurrentResult(), c.Automatic ? automatic : chosen);
        EXPECT_EQ(list.FCurrentStudrailCount, c.Count);
        EXPECT_EQ(own, c.FollowUps);
    }
}

// A code chosen on the start tab (its own item, 107 to 110) before the slab page binds its strength
// list anew: a grade the new code's list lacks (a Eurocode grade left by the former code, an SI
// grade under US customary units) becomes the list's default, 2500 psi (lightweight: its
// lightweight twin) in US customary units and 30 MPa in SI, and the strength's item 1114 follows;
// a listed grade stays, and another item repairs nothing.
TEST(UsPageRules, ACodeChosenRepairsAStrengthItsListLacks) {
    const struct {
        TBemessungsvorschriftPZW Code;
        int Item;
        TConcreteType Type;
        TBetonGuete Stored;
        TBetonGuete After;
        std::vector<int> FollowUps;
    } cases[] = {
        {bvACI318_11_US, item::kCodeACI318USChosen, ctNormal, bgC30_37, bgPsi2500, {item::kBetonguete}},
        {bvCSAA23_3_04_US,
         item::kCodeCSAA233USChosen,
         ctAllLightweight,
         bg40Mpa,
         bgLPsi2500,
         {item::kBetonguete}},
        {bvACI318_11_SI, item::kCodeACI318SIChosen, ctNormal, bgPsi4000, bg30Mpa, {item::kBetonguete}},
        {bvCSAA23_3_04_SI, item::kCodeCSAA233SIChosen, ctNormal, bg40Mpa, bg40Mpa, {}},
        {bvACI318_11_US, item::kCodeACI318USChosen, ctNormal, bgPsi4000, bgPsi4000, {}},
        {bvACI318_11_US, item::kPlattendicke, ctNormal, bgC30_37, bgC30_37, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "code " << c.Code << " item " << c.Item << " grade " << c.Stored);
        TPZWPosition position(c.Code);
        auto& beton = dynamic_cast<TBetonUS&>(*position.FBeton);
        beton.FConcreteType = c.Type;
        beton.FBetonGuete = c.Stored;
        EXPECT_EQ(ApplyModelReactions({betonus::CodeChosenReaction(c.Item, position)}, position),
                  c.FollowUps);
        EXPECT_EQ(beton.FBetonGuete, c.After);
    }
}

}  // namespace
}  // namespace pzw
