// The decisions of the steel shear head page and the settings dialog without a display: typed
// numbers, list entries, the notification table, the shown rows, the letterhead defaults and
// what OK of the settings writes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "../parameter/metric_units_fixture.h"
#include "data/pzw_registry.h"
#include "pages/stahlpilz_rules.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/position.h"
#include "parameter/model/stahlpilz.h"
#include "parameter/model/stuetze.h"
#include "platform/ini_settings.h"

namespace pzw {
namespace {

using namespace stahlpilzpage;

class MetricStahlpilzRules : public MetricUnitsTest {};

TEST(StahlpilzRules, TypedNumbersAreJoinedAndClamped) {
    struct TCase {
        const char* Text;
        int Min, Max;
        std::optional<int> Expected;
    };
    const TCase cases[] = {
        {"50", kStegabstandMin, kStegabstandMax, 100},
        {"600", kStegabstandMin, kStegabstandMax, 500},
        {"175", kStegabstandMin, kStegabstandMax, 175},
        {"1 2 0", kStegabstandMin, kStegabstandMax, 120},
        {"2x5y0 mm", kStegabstandMin, kStegabstandMax, 250},
        {"abc", kStegabstandMin, kStegabstandMax, std::nullopt},
        {"", kStegabstandMin, kStegabstandMax, std::nullopt},
        {"2000", kPilzbreiteMin, kPilzbreiteMax, 1500},
        {"300", kPilzbreiteMin, kPilzbreiteMax, 500},
        {"99999999999999999999", kPilzbreiteMin, kPilzbreiteMax, 1500},
        {"000700", kPilzbreiteMin, kPilzbreiteMax, 700},
    };
    for (const TCase& c : cases) EXPECT_EQ(ExtractInteger(c.Text, c.Min, c.Max), c.Expected) << c.Text;
}

TEST(StahlpilzRules, ListsAppendAMissingStoredValue) {
    EXPECT_EQ(StegabstandEntries(200), (std::vector<int>{0, 150, 200, 250, 300}));
    EXPECT_EQ(StegabstandEntries(175), (std::vector<int>{0, 150, 200, 250, 300, 175}));
    EXPECT_EQ(StegdickeEntries(22).back(), 22);
    EXPECT_EQ(StegdickeEntries(22).size(), 14u);
    const auto breiten = PilzbreiteEntries(0);
    ASSERT_EQ(breiten.size(), 22u);  // automatic and 21 widths
    EXPECT_EQ(breiten[1], 500);
    EXPECT_EQ(breiten.back(), 1500);
    EXPECT_EQ(VSPTypEntries(), (std::vector<TVSPType>{vspAuto, vsp1, vsp2, vsp4}));
    // halves to even
    EXPECT_EQ(WholeMm(174.5), 174);
    EXPECT_EQ(WholeMm(175.5), 176);
    EXPECT_EQ(WholeMm(199.9999), 200);
}

TEST(StahlpilzRules, NotificationTable) {
    EXPECT_TRUE(Reaction(7).InitEditoren);
    EXPECT_TRUE(Reaction(11).RebindPp && Reaction(11).RebindIsVorhanden);
    for (const int item : {10, 1001, 1003, 1005, 1006, 1125, 2303}) {
        const TReaction r = Reaction(item);
        EXPECT_TRUE(r.RebindIsVorhanden) << item;
        EXPECT_FALSE(r.Rebuild) << item;
    }
    EXPECT_TRUE(Reaction(1107).RebindPp);
    const TReaction vorhanden = Reaction(item::kStahlpilzVorhanden);
    EXPECT_TRUE(vorhanden.RebindErzwingen && vorhanden.Rebuild && vorhanden.Reset);
    const TReaction auflager = Reaction(kPilzauflagerung);
    EXPECT_TRUE(auflager.ResetFlachblech && auflager.RebindIsFlachblech && auflager.RebindStegabstand);
    const TReaction gefragt = Reaction(item::kStahlpilzAuflager);
    EXPECT_TRUE(gefragt.RebindPilzauflagerung && gefragt.RebindBbl && !gefragt.ResetFlachblech);
    EXPECT_TRUE(Reaction(2304).RebindStegabstand);
    // every steel-head item clears the head size, the support question's included
    for (int item = 2190; item <= 2320; ++item) {
        const bool expected = (item >= 2201 && item <= 2210) || (item >= 2213 && item <= 2215);
        EXPECT_EQ(Reaction(item).ResetDimension, expected) << item;
    }
}

// What the change handler writes for the page: a new head support turns the flat plate off with
// its width back to 60 mm (only where the position can have a steel head: an inner column of a
// solid slab under SIA 262:2013, not at a wall end), and every head-size item clears the head
// size (x and y 0 without user parameters); other items write nothing.
TEST_F(MetricStahlpilzRules, WhatTheHandlerWritesForThePage) {
    struct Case {
        TStuetzentyp Typ;
        int Item;
        bool Flachblech;
        double BblMm;
        double XMm;
    };
    const Case cases[] = {
        {stEckig, item::kPilzauflagerung, false, 60, 0},
        {stWandEnde, item::kPilzauflagerung, true, 80, 0},
        {stEckig, 2201, true, 80, 0},
        {stEckig, 2214, true, 80, 0},
        {stEckig, 2211, true, 80, 300},
        {stEckig, item::kPlattendicke, true, 80, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.Typ) << ' ' << c.Item);
        TPZWPosition position(bvSIA262_2013);
        position.FStuetze->FTyp = c.Typ;
        position.FBeton->FBauteilposition = btMassivDecke;
        TStahlpilz& pilz = *position.FStahlpilz;
        pilz.FIsUserParameter = false;
        pilz.FIsFlachblech = true;
        pilz.Fbbl = TLengthRecord(80, lu_mm);
        pilz.Setxy(TLengthRecord(300, lu_mm), TLengthRecord(300, lu_mm));
        const TModelReaction r = stahlpilzpage::ModelReaction(c.Item, position);
        if (r.Write) r.Write(position);
        EXPECT_EQ(pilz.FIsFlachblech, c.Flachblech);
        EXPECT_DOUBLE_EQ(pilz.Fbbl.GetValueIn(lu_mm), c.BblMm);
        EXPECT_DOUBLE_EQ(pilz.x().GetValueIn(lu_mm), c.XMm);
        EXPECT_DOUBLE_EQ(pilz.y().GetValueIn(lu_mm), c.XMm);
        EXPECT_TRUE(r.FollowUps.empty());
    }
}

TEST(StahlpilzRules, FlatPlateRowsOnlyOnPrecastOrConcrete) {
    EXPECT_FALSE(Rows(true, true, paPlatte).Flachblech);
    EXPECT_TRUE(Rows(true, true, paFertigteil).Flachblech);
    EXPECT_TRUE(Rows(true, true, paBeton).Flachblech);
    EXPECT_FALSE(Rows(false, true, paPlatte).Vorhanden);
}

class EinstellungenRules : public ::testing::Test {
  protected:
    void SetUp() override {
        fFile = std::filesystem::temp_directory_path() /
                ("pzw_settings_rules_" + std::to_string(::getpid()) + ".ini");
        fSettings = std::make_unique<TIniSettings>(fFile, TIniSettings::TAccess::ReadWrite);
    }
    void TearDown() override {
        fSettings.reset();
        std::error_code ignored;
        std::filesystem::remove(fFile, ignored);
    }
    std::filesystem::path fFile;
    std::unique_ptr<TIniSettings> fSettings;
};

TEST_F(EinstellungenRules, LetterheadDefaultsPerProjectKind) {
    using namespace einstellungendialog;
    const TBriefkopfTexte ch = LeereZeilenTexte(pktCH), eu = LeereZeilenTexte(pktEU),
                          us = LeereZeilenTexte(pktUS);
    EXPECT_EQ((std::vector<int>{ch.Firma1, ch.Firma2, ch.Adresse1, ch.Adresse2}),
              (std::vector<int>{400222, 400223, 400224, 400225}));
    EXPECT_EQ((std::vector<int>{eu.Firma1, eu.Firma2, eu.Adresse1, eu.Adresse2}),
              (std::vector<int>{400332, 400333, 400334, 400335}));
    EXPECT_EQ(us.Firma1, 0);
    // the report defaults of a US project are the European texts
    EXPECT_EQ(VoreinstellungTexte(pktUS).Adresse2, 400335);
}

TEST_F(EinstellungenRules, OkWritesChangedDefaultsIntoThePosition) {
    using namespace einstellungendialog;
    TPZWRegistry registry(*fSettings);
    registry.LoadFromRegistry(pktEU);
    TEinstellung position;
    position.Initialize();
    TEinstellungInfo s = FromRegistry(registry);
    // only the laying type: the default changes, the position does not
    s.Verlegeart = vaUnGeteilt;
    EXPECT_TRUE(ApplySettings(s, registry, position).empty());
    EXPECT_EQ(registry.Verlegeart, vaUnGeteilt);
    EXPECT_EQ(position.FVerlegeart, vaStandard);
    // diameter and the outer option: both reach the position, in the dialog's order
    s.Ankerdurchmesser = 14;
    s.IsAeussererRundschnittCRkc = true;
    s.AeussererRundschnittCRkc = crk18div1_5;
    EXPECT_EQ(ApplySettings(s, registry, position), (std::vector<int>{1705, 1715, 1716}));
    EXPECT_EQ(position.FAnkerdurchmesser, 14);
    EXPECT_TRUE(position.FIsAeussererRundschnittCRkc);
    EXPECT_EQ(position.FAeussererRundschnittCRkc, crk18div1_5);
    EXPECT_EQ(registry.Ankerdurchmesser, 14);
    // nothing differs any more
    EXPECT_TRUE(ApplySettings(s, registry, position).empty());
}

// What the settings dialog shows of each of its items, one answer for the model and the window:
// the position defaults (1707) and 7 bind the editors anew; the report defaults (1708) set the
// letterhead back, bind anew and show the logo; deleting the logo removes and shows it; each
// perimeter box has its own option follow. Without a position the dialog shows the same.
TEST(EinstellungenReaction, EachItemIsAnsweredOnceWithWhatTheDialogShows) {
    using einstellungendialog::TShow;
    const auto shown = [](const TShow& aShow) {
        std::string text;
        for (const auto& [set, name] :
             {std::pair{aShow.ReportDefaults, "report-defaults"},
              std::pair{aShow.LogoCleared, "logo-cleared"}, std::pair{aShow.OuterCrkc, "outer"},
              std::pair{aShow.InnerCrkc, "inner"}, std::pair{aShow.InitEditoren, "editors"},
              std::pair{aShow.Logo, "logo"}})
            if (set) text += std::string(text.empty() ? "" : " ") + name;
        return text;
    };
    const struct {
        int Item;
        const char* Show;
    } cases[] = {
        {einstellungendialog::kVoreinstellungPosition, "editors"},
        {item::kInitEditoren, "editors"},
        {einstellungendialog::kVoreinstellungReport, "report-defaults editors logo"},
        {einstellungendialog::kLogoLoeschen, "logo-cleared logo"},
        {einstellungendialog::kAeussererRundschnitt, "outer"},
        {einstellungendialog::kKritischerRundschnitt, "inner"},
        {einstellungendialog::kAnkerdurchmesser, ""},
    };
    TPZWPosition position(bvEC2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Item);
        EXPECT_EQ(shown(einstellungendialog::Reaction(c.Item, &position).Show), c.Show);
        EXPECT_EQ(shown(einstellungendialog::Reaction(c.Item, nullptr).Show), c.Show);
    }
    EXPECT_FALSE(
        einstellungendialog::Reaction(einstellungendialog::kVoreinstellungPosition, nullptr).Model.Write);
}

// Restoring the position defaults (1707) sets the position's settings back to the built-in
// values: anchor diameter automatic (0), two anchors in zone C, no intermediate elements, both
// control-perimeter options off and 0, the anchor length rounded up. The dialog's other items
// change only its own working copy and write nothing into the position.
TEST(EinstellungenModelReaction, OnlyTheRestoredPositionDefaultsReachThePosition) {
    using namespace einstellungendialog;
    const int items[] = {kVoreinstellungPosition, kVoreinstellungReport,  kLogoLoeschen,
                         kAeussererRundschnitt,   kKritischerRundschnitt, kAnkerdurchmesser,
                         item::kInitEditoren};
    for (const int item : items) {
        SCOPED_TRACE(item);
        TPZWPosition position(bvEC2);
        TEinstellung& e = *position.FEinstellung;
        e.FAnkerdurchmesser = 14;
        e.FAnkeranzahlC = 3;
        e.FZwischenelemente = true;
        e.FIsAeussererRundschnittCRkc = true;
        e.FAeussererRundschnittCRkc = crk18div1_5;
        e.FIsInnererRundschnittCRkc = true;
        e.FInnererRundschnittCRkc = crk18div1_5;
        e.FAnkerLaengeRundungstype = alabrunden;
        const TModelReaction r = einstellungendialog::ModelReaction(item, position);
        EXPECT_FALSE(r.ReinitPosition);
        EXPECT_TRUE(r.FollowUps.empty());
        const bool restores = item == kVoreinstellungPosition;
        EXPECT_EQ(static_cast<bool>(r.Write), restores);
        if (r.Write) r.Write(position);
        EXPECT_EQ(e.FAnkerdurchmesser, restores ? 0 : 14);
        EXPECT_EQ(e.FAnkeranzahlC, restores ? 2 : 3);
        EXPECT_EQ(e.FZwischenelemente, !restores);
        EXPECT_EQ(e.FIsAeussererRundschnittCRkc, !restores);
        EXPECT_EQ(e.FAeussererRundschnittCRkc, restores ? crknone : crk18div1_5);
        EXPECT_EQ(e.FIsInnererRundschnittCRkc, !restores);
        EXPECT_EQ(e.FInnererRundschnittCRkc, restores ? crknone : crk18div1_5);
        EXPECT_EQ(e.FAnkerLaengeRundungstype == alAufrunden, restores);
    }
}

TEST(EinstellungenRowsTest, PositionTabAndPerimeterGroups) {
    using namespace einstellungendialog;
    TEinstellungInfo s;
    EXPECT_FALSE(Rows(bvACI318_11_US, s).Position);
    EXPECT_TRUE(Rows(bvSIA262_2013, s).Position);
    EXPECT_FALSE(Rows(bvSIA262_2013, s).Rundschnitte);
    EXPECT_TRUE(Rows(bvEC2, s).Rundschnitte);
    EXPECT_FALSE(Rows(bvEC2, s).AeussererCrkcListe);
    s.IsAeussererRundschnittCRkc = true;
    EXPECT_TRUE(Rows(bvEC2_Z_90_9_901, s).AeussererCrkcListe);
    EXPECT_FALSE(Rows(bvEC2_Z_90_9_901, s).InnererCrkcListe);
    EXPECT_EQ(VerlegeartTipText(vaUnGeteiltOptimiert), 400181);
}

}  // namespace
}  // namespace pzw
