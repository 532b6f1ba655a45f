// The decisions of the European result page without a display: the option lists and what a
// choice writes, the utilisation display, the rail type designations, the result text per result
// kind and the bounds of the manual rail grid. Expected values are the worked cases of the
// design documents.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "../parameter/metric_units_fixture.h"
#include "app/plausibility_checks.h"
#include "pages/ergebnis_rtf_items.h"
#include "pages/ergebnis_rules.h"
#include "pages/text_format.h"
#include "parameter/core/check_message_ids.h"
#include "parameter/core/plausibility.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/project.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "platform/language_texts.h"
#include "units/format_settings.h"

namespace pzw {
namespace {

using namespace ergebnispage;

// A catalogue of one product, d_a = 10 mm.
class TOneAnchorCatalogue : public ICatalogueAccess {
  public:
    TOneAnchorCatalogue() {
        fAnchor.Name = "Rail 10";
        fAnchor.GUID = StringToGUID(kGuid);
        fAnchor.da = TLengthValue(10, lu_mm);
        fAnchor.A = TSurfaceValue(78.5, su_mm2);
    }
    static constexpr const char* kGuid = "{11111111-2222-3333-4444-555555555555}";
    bool LoadProfilByID(std::int32_t, catalogue::TStahlProfil_UNP&,
                        catalogue::TStProfil_KonturLists*) override {
        return false;
    }
    bool LoadProfilhoehen(std::vector<catalogue::TStahlProfilhoehe>&) override { return false; }
    double GetStandartpilzGroesseMin(std::int32_t, double) override { return 0; }
    double GetStandartpilzGroesseMax(std::int32_t, double) override { return 0; }
    const catalogue::TAnchorEUDB* GetAnchorEUByGUID(const TGUID& aGUID) const override {
        return aGUID == fAnchor.GUID ? &fAnchor : nullptr;
    }
    const catalogue::TAnchorUSDB* GetAnchorUSByGUID(const TGUID&) const override { return nullptr; }

  private:
    catalogue::TAnchorEUDB fAnchor;
};

// A rail of three studs at 70, 220 and 370 mm, 440 mm long, studs 125 mm high.
void AddRail(TSchienenstrang& aStrang) {
    TAnkerschiene* rail = aStrang.SchienenList().NewRail(&aStrang);
    rail->FLength = 440;
    rail->FAnkertyp = TOneAnchorCatalogue::kGuid;
    for (double at : {70.0, 220.0, 370.0}) {
        TAnker* stud = rail->AnkerList().NewAnker();
        stud->FPosition = at;
        stud->FHeight = 125;
    }
}

class ErgebnisRulesTest : public MetricUnitsTest {
  protected:
    void SetUp() override {
        MetricUnitsTest::SetUp();
        fSaved = FormatSettings();
        FormatSettings().DecimalSeparator = ".";
    }
    void TearDown() override {
        FormatSettings() = fSaved;
        MetricUnitsTest::TearDown();
    }
    // A current result of aKind for aPosition.
    static TCustomResultEU& Current(TPZWPosition& aPosition, TResultKind aKind) {
        TCustomResultEU* r = aPosition.FResultList->NewResult(aPosition.Bemessungsvorschrift(), 300, 300,
                                                              aPosition.FStuetze->FTyp, 200);
        r->FResultKind = aKind;
        aPosition.FResultList->SetCurrentResult(r);
        return *r;
    }
    static std::vector<std::string> Lines(const TErgebnisRTFItemList& aItems) {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < aItems.Count(); ++i) lines.push_back(aItems[i].Text());
        return lines;
    }
    TFormatSettings fSaved;
};

TEST_F(ErgebnisRulesTest, UtilisationIsRaisedToTheNextTenthAndRedAbove100) {
    const TAuslastungDisplay below = Auslastung(99.91);
    EXPECT_EQ(below.Text, "100.0 %");
    EXPECT_FALSE(below.Red);
    EXPECT_EQ(below.Bar, 100);
    const TAuslastungDisplay above = Auslastung(100.01);
    EXPECT_EQ(above.Text, "100.1 %");
    EXPECT_TRUE(above.Red);
    EXPECT_EQ(Auslastung(12.3).Text, "12.3 %");
    // the bar rounds halves to even
    EXPECT_EQ(Auslastung(42.5).Bar, 42);
}

TEST_F(ErgebnisRulesTest, VrdmaxTextPerCode) {
    EXPECT_EQ(VrdmaxText(bvEC2, 1.234), "1.23 N/mm\u00B2");
    // The page shows the resistance as the report prints it, %.2f to the nearest: 1275.01 kN, not
    // raised to 1275.1 kN; 1515.21 kN, not 1515.3 kN.
    EXPECT_EQ(VrdmaxText(bvSIA262_2013, 1275.01), "1275.01 kN");
    EXPECT_EQ(VrdmaxText(bvSIA262_2013Gutachten, 1515.2149), "1515.21 kN");
    EXPECT_EQ(VrdmaxText(bvSIA262_2013, 512.306), "512.31 kN");
    EXPECT_EQ(VrdmaxText(bvSIA, 5), "");
    EXPECT_EQ(VrdmaxFormula(bvSIA262_2013Gutachten), "{V}_{Rd.c.max}");
    EXPECT_EQ(VrdmaxFormula(bvEC2), "{v}_{Rd.max}");
}

TEST_F(ErgebnisRulesTest, SpacerListFollowsTheBottomCover) {
    TPZWPosition position(bvEC2);
    position.FEinstellung->FPositionSchienen = pstUnten;
    position.FBeton->FBetondeckungUnten = TLengthValue(42, lu_mm);
    auto entries = AbstandhalterEntries(position);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Value, ahtNone);
    EXPECT_EQ(entries[1].Value, ahtDSKV);
    EXPECT_EQ(entries[1].Text, "DS-KV");
    position.FBeton->FBetondeckungUnten = TLengthValue(43, lu_mm);
    entries = AbstandhalterEntries(position);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Value, ahtNone);
    // top: no spacers at all
    position.FEinstellung->FPositionSchienen = pstOben;
    EXPECT_TRUE(AbstandhalterEntries(position).empty());
    EXPECT_EQ(AbstandhalterFallback(bvSIA262_2013), ahtDSKV);
    EXPECT_EQ(AbstandhalterFallback(bvACI318_11_US), ahtNone);
    EXPECT_EQ(PositionSchienenFallback(bvSIA), pstUnten);
    EXPECT_EQ(PositionSchienenFallback(bvEC2), pstOben);
}

TEST_F(ErgebnisRulesTest, InsertionSideSetsTheSpacer) {
    struct TCase {
        TBemessungsvorschriftPZW Code;
        TPositionSchienenType Side;
        TAbstandhalterType Spacer;
    };
    for (const TCase& c :
         {TCase{bvSIA262_2013, pstUnten, ahtDSKV}, TCase{bvSIA262_2013Gutachten, pstUnten, ahtDSKV},
          TCase{bvSIA, pstUnten, ahtNone}, TCase{bvSIA262_2013, pstOben, ahtNone}}) {
        TPZWPosition position(c.Code);
        position.FEinstellung->FAbstandhalter = ahtRQT;
        SetPositionSchienen(position, c.Side);
        EXPECT_EQ(position.FEinstellung->FPositionSchienen, c.Side);
        EXPECT_EQ(position.FEinstellung->FAbstandhalter, c.Spacer) << c.Code;
    }
}

TEST_F(ErgebnisRulesTest, ElementSlabSidesOnlyForSmallStuds) {
    TPZWPosition position(bvEC2);
    position.FBeton->FBauteilposition = btElementDecke;
    TCustomResultEU& r = Current(position, rkPZWErforderlich);
    r.FAnkerdurchmesser = TLengthValue(19.9, lu_mm);
    EXPECT_EQ(PositionSchienenEntries(position).size(), 4u);
    position.FEinstellung->FPositionSchienen = pstFT;
    KeepPositionSchienenForDiameter(position);
    EXPECT_EQ(position.FEinstellung->FPositionSchienen, pstFT);
    r.FAnkerdurchmesser = TLengthValue(20, lu_mm);
    EXPECT_EQ(PositionSchienenEntries(position).size(), 2u);
    KeepPositionSchienenForDiameter(position);
    EXPECT_EQ(position.FEinstellung->FPositionSchienen, pstOben);
}

// What the page makes of an item in the model (the handler applies it before it rebuilds the
// derived state). Zone C keeps 2 anchors for a slab element (item 11) and after a switch to the
// expert's code, SIA 262 or SIA 262:2013 (101, 102, 104); a solid slab keeps its 3, and the
// box's own item (1616) writes nothing here. A European answer only.
TEST_F(ErgebnisRulesTest, ZoneCAnchorsAfterANewMemberOrCode) {
    struct TCase {
        TBemessungsvorschriftPZW Code;
        TBauteilposition Member;
        int Item;
        int Anchors;  // afterwards, from 3
    };
    const TCase cases[] = {
        {bvEC2, btElementDecke, item::kMemberPositionChosen, 2},
        {bvEC2, btMassivDecke, item::kMemberPositionChosen, 3},
        {bvSIA262_2013, btMassivDecke, item::kCodeSIA2013Chosen, 2},
        {bvSIA, btMassivDecke, item::kCodeSIAChosen, 2},
        {bvGutachten, btMassivDecke, item::kCodeGutachtenChosen, 2},
        {bvEC2, btMassivDecke, kDreiAnkerBereichC, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Code << " item " << c.Item);
        TPZWPosition position(c.Code);
        position.FBeton->FBauteilposition = c.Member;
        position.FEinstellung->FAnkeranzahlC = 3;
        const std::vector<int> followUps =
            ApplyModelReactions({ModelReaction(c.Item, position, nullptr, 0)}, position);
        EXPECT_EQ(position.FEinstellung->FAnkeranzahlC, c.Anchors);
        EXPECT_TRUE(followUps.empty());
    }
    TPZWPosition us(bvACI318_11_US);
    us.FBeton->FBauteilposition = btElementDecke;
    const TModelReaction none = ModelReaction(item::kMemberPositionChosen, us, nullptr, 0);
    EXPECT_FALSE(none.Write || none.Repair || none.Fallback || none.ReinitPosition);
}

// The shown part of an answer as a line of the flags that are set.
std::string Shown(const TShow& aShow) {
    std::string text;
    const auto flag = [&](bool aSet, const char* aName) {
        if (aSet) text += std::string(text.empty() ? "" : " ") + aName;
    };
    flag(aShow.InitEditoren, "editors");
    flag(aShow.FillRailGrid, "fill-grid");
    flag(aShow.ResultText, "text");
    flag(aShow.Groups, "groups");
    flag(aShow.RepairNotice, "repair-notice");
    flag(aShow.InsertionSideList, "side-list");
    flag(aShow.SpacerList, "spacer-list");
    flag(aShow.ManualBox, "manual-box");
    flag(aShow.Visibilities, "visibilities");
    flag(aShow.Grafik == uaRebuild, "rebuild");
    flag(aShow.Grafik == uaReset, "reset");
    flag(aShow.Grid.InitEditoren, "grid-editors");
    flag(aShow.Grid.RefreshValues, "grid-values");
    return text;
}

// Each item is answered once, with what the page and its rail grid show of it, by the position
// the page shows (what the page showed of each item when it decoded them itself): a string added,
// removed or laid out equally shows the text anew and rebuilds the drawing; a cell typed updates
// the groups, rebuilds and refreshes the grid's values, as a string dragged or dropped in the
// drawing refreshes them; a new product shows the text, what its string repair found and the
// insertion sides anew; constructive rails the text, the repair and the manual box, and reset
// the drawing (the reset being the stronger of the two updates the page asked for); the manual
// arrangement fills the grid and rebuilds the drawing only where no reinforcement is required
// (or there is no result); a new side shows the text and the spacers, rebuilding; the
// arrangement kind and zone C's anchors the visibilities; the spacer and the anchor length the
// text. Under another code and without a position only the grid's part holds.
TEST_F(ErgebnisRulesTest, EachItemIsAnsweredOnceWithWhatThePageAndItsGridShow) {
    enum class TShown { EuRequired, EuNotRequired, EuNoResult, US, NoPosition };
    struct TCase {
        int Item;
        TShown Position;
        const char* Show;
    };
    const TCase cases[] = {
        {item::kInitEditoren, TShown::EuRequired, "editors grid-editors"},
        {item::kDesignCodeChanged, TShown::EuRequired, ""},
        {item::kMemberPositionChosen, TShown::EuRequired, ""},
        {kStrangHinzu, TShown::EuRequired, "text rebuild"},
        {kGleicheAnordnungDone, TShown::EuRequired, "text rebuild"},
        {kStrangEntfernt, TShown::EuRequired, "text rebuild"},
        {kZelleGeaendert, TShown::EuRequired, "groups rebuild grid-values"},
        {item::kRailStringDragged, TShown::EuRequired, "grid-values"},
        {item::kRailStringDropped, TShown::EuRequired, "grid-values"},
        {kGewaehlteSchiene, TShown::EuRequired, "text repair-notice side-list rebuild"},
        {kKonstruktiveLeisten, TShown::EuRequired, "text repair-notice manual-box reset"},
        {kKonstruktiveLeisten, TShown::EuNotRequired, "text repair-notice manual-box reset"},
        {kManuellAnordnen, TShown::EuRequired, "fill-grid"},
        {kManuellAnordnen, TShown::EuNotRequired, "fill-grid rebuild"},
        {kManuellAnordnen, TShown::EuNoResult, "fill-grid rebuild"},
        {kPositionSchienen, TShown::EuRequired, "text spacer-list rebuild"},
        {kLeistenHalborthogonal, TShown::EuRequired, "visibilities"},
        {kLeistenRadial, TShown::EuRequired, "visibilities"},
        {kAbstandhalter, TShown::EuRequired, "text"},
        {kDreiAnkerBereichC, TShown::EuRequired, "visibilities rebuild"},
        {kAnchorLength, TShown::EuRequired, "text rebuild"},
        {kAnkerverteilung, TShown::EuRequired, ""},
        {kErgebnisText, TShown::EuRequired, ""},
        {item::kInitEditoren, TShown::US, "grid-editors"},
        {kZelleGeaendert, TShown::US, "grid-values"},
        {item::kRailStringDropped, TShown::US, "grid-values"},
        {kStrangHinzu, TShown::US, ""},
        {kManuellAnordnen, TShown::US, ""},
        {kGewaehlteSchiene, TShown::US, ""},
        {item::kInitEditoren, TShown::NoPosition, "grid-editors"},
        {item::kRailStringDragged, TShown::NoPosition, "grid-values"},
        {kStrangHinzu, TShown::NoPosition, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "item " << c.Item << " position " << static_cast<int>(c.Position));
        TPZWPosition position(c.Position == TShown::US ? bvACI318_11_US : bvEC2);
        if (c.Position == TShown::EuRequired) Current(position, rkPZWErforderlich);
        if (c.Position == TShown::EuNotRequired) Current(position, rkPZWNichtErforderlich);
        const TPZWPosition* shown = c.Position == TShown::NoPosition ? nullptr : &position;
        const TReaction reaction = Reaction(c.Item, shown, TPageState{}, nullptr);
        EXPECT_EQ(Shown(reaction.Show), c.Show);
        if (c.Position == TShown::US || c.Position == TShown::NoPosition) {
            const TModelReaction& r = reaction.Model;
            EXPECT_FALSE(r.Write || r.Repair || r.Fallback || r.ReinitPosition || !r.FollowUps.empty());
        }
    }
}

// The anchors of the calculated result come from the page as data and reach the write of a
// string added: under seismic loading the ratio 0.5 x 6 / 4 = 0.75 with 4 anchors, 0.5 x 6 / 3 =
// 1.0 with 3.
TEST_F(ErgebnisRulesTest, ThePagesAnchorCountReachesTheRailWrite) {
    TOneAnchorCatalogue catalogue;
    for (const auto& [anchors, rho] : {std::pair{4.0, 0.75}, std::pair{3.0, 1.0}}) {
        SCOPED_TRACE(::testing::Message() << anchors << " anchors");
        TPZWPosition position(bvEC2);
        dynamic_cast<TLoadEU&>(*position.FLoad).FErdbebenbelastung = true;
        TCustomResultEU& r = Current(position, rkPZWErforderlich);
        r.FApzw = TSurfaceValue(78.5, su_mm2);
        r.FRhoErdbeben = 0.5;
        for (double angle : {90.0, 0.0}) {
            TSchienenstrang* strang = r.Stranglist()->NewStrang(leaAngular);
            strang->FAngle = angle;
            AddRail(*strang);
        }
        const TReaction reaction = Reaction(kStrangHinzu, &position, TPageState{anchors}, &catalogue);
        EXPECT_TRUE(ApplyModelReactions({reaction.Model}, position).empty());
        EXPECT_NEAR(r.FRhoErdbeben, rho, 1e-12);
    }
}

// A string moved in the drawing (171, 172) or edited in the grid (1604): the strings of the
// current result in their order (radial strings of one section by angle) and the result marked
// as changed in its geometry. Strings added or removed (1601 to 1603): zone C's stud area
// A_sc = n_C A (2 strings of one rail with one stud in zone C, A = 78.5 mm2: 157 mm2) and, under
// seismic loading, the ratio scaled by the anchors now over the anchors the calculation left:
// 0.5 x 6 / 4 = 0.75 (no reference: kept). Another item (1615) writes none of it.
TEST_F(ErgebnisRulesTest, RailsChangedByHandKeepTheResultInStep) {
    TOneAnchorCatalogue catalogue;
    struct TCase {
        int Item;
        double Reference;  // anchors of the calculated result
        bool Sorted;
        double Asc;  // mm2
        double Rho;
    };
    const TCase cases[] = {
        {item::kRailStringDragged, 4, true, 0, 0.5},  {item::kRailStringDropped, 4, true, 0, 0.5},
        {kZelleGeaendert, 4, true, 0, 0.5},           {kStrangHinzu, 4, false, 157, 0.75},
        {kGleicheAnordnungDone, 4, false, 157, 0.75}, {kStrangEntfernt, 0, false, 157, 0.5},
        {kAbstandhalter, 4, false, 0, 0.5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.Item);
        TPZWPosition position(bvEC2);
        dynamic_cast<TLoadEU&>(*position.FLoad).FErdbebenbelastung = true;
        TCustomResultEU& r = Current(position, rkPZWErforderlich);
        r.FApzw = TSurfaceValue(78.5, su_mm2);
        r.FRhoErdbeben = 0.5;
        for (double angle : {90.0, 0.0}) {
            TSchienenstrang* strang = r.Stranglist()->NewStrang(leaAngular);
            strang->FAngle = angle;
            AddRail(*strang);
            TAnkerschiene& rail = *strang->First();
            for (std::size_t i = 1; i < rail.AnkerList().Count(); ++i) rail.AnkerList()[i]->FBereich = beD;
        }
        const bool moved = c.Sorted || c.Asc > 0;
        const TModelReaction reaction = ModelReaction(c.Item, position, &catalogue, c.Reference);
        EXPECT_EQ(static_cast<bool>(reaction.Write), moved);
        EXPECT_TRUE(ApplyModelReactions({reaction}, position).empty());
        const TCustomSchienenstrangList& strings = *r.Stranglist();
        EXPECT_DOUBLE_EQ(strings[0]->FAngle, c.Sorted ? 0.0 : 90.0);
        EXPECT_EQ(r.FChangedGeometrie, moved);
        EXPECT_NEAR(r.FAsc, c.Asc, 1e-9);
        EXPECT_NEAR(r.FRhoErdbeben, c.Rho, 1e-12);
    }
}

// A string from aM in direction aAngle with one rail of 600 mm and a stud at 100 mm, a stud of
// neither area C nor D (the spacing checks of the areas, which count every string of a run too
// far from its neighbours, keep out of what the tests look at).
TSchienenstrang& AddStringAt(TCustomSchienenstrangList& aList, const TPoint3D& aM, double aAngle) {
    TSchienenstrang& s = *aList.NewStrang(leaAngular);
    s.FM = aM;
    s.FAngle = aAngle;
    TAnkerschiene& rail = *s.SchienenList().NewRail(&s);
    rail.FLength = 600;
    TAnker& stud = *rail.AnkerList().NewAnker();
    stud.FPosition = 100;
    stud.FDurchmesserMax = 30;
    stud.FBereich = beUS;
    return s;
}

// A new product (1605) or constructive rails (1625) check the strings of the current result
// against their area: under the half-orthogonal arrangement two strings across an opening beside
// a 400 mm column (d = 200 mm, the opening right of it within 2 d) lie outside it, a third one is
// clear. They are dropped when the one valid string still reaches the result's number of strings
// (and the strings removed, 1620, are delivered next); else they stay. The repair answers what it
// found each time it runs, to the page whose rules made it.
TEST_F(ErgebnisRulesTest, TheStringRepairAnswersWhatItFound) {
    struct TCase {
        const char* What;
        bool Opening;
        TLeistenanordnung Arrangement;
        int Needed;  // the result's number of strings
        bool Outside;
        bool Dropped;
    };
    const TCase cases[] = {
        {"across an opening, enough left", true, leaHalfOrthogonal, 1, true, true},
        {"across an opening, too few left", true, leaHalfOrthogonal, 2, true, false},
        {"without the opening", false, leaHalfOrthogonal, 1, false, false},
        {"angular arrangement", true, leaAngular, 1, false, false},
    };
    for (const int item : {kGewaehlteSchiene, kKonstruktiveLeisten}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << "item " << item << ", " << c.What);
            TPZWPosition position(bvEC2);
            TCustomStuetze& column = *position.FStuetze;
            column.FA.SetValueAndUnit(400, lu_mm, true);
            column.FB.SetValueAndUnit(400, lu_mm, true);
            TCustomBeton& slab = *position.FBeton;
            slab.FPlattendicke.SetValueAndUnit(250, lu_mm, true);
            slab.FNutzhoehe_dx.SetValueAndUnit(200, lu_mm, true);
            slab.FNutzhoehe_dy.SetValueAndUnit(200, lu_mm, true);
            slab.FBetondeckungOben.SetValueAndUnit(25, lu_mm, true);
            slab.FBetondeckungUnten.SetValueAndUnit(25, lu_mm, true);
            column.InitializeC(200);
            position.FEinstellung->FLeistenanordnung = c.Arrangement;
            if (c.Opening) slab.FAussparungen.NewRect(TPoint3D{650, 0, 0}, 300, 300);
            position.CalcSchnitte(TStahlpilzInfo{});
            TCustomResultEU& r = Current(position, rkPZWErforderlich);
            r.FAnzahlStraenge = c.Needed;
            TCustomSchienenstrangList& strings = *r.Stranglist();
            AddStringAt(strings, TPoint3D{200, 0, 0}, 0);
            AddStringAt(strings, TPoint3D{200, 50, 0}, 5);
            AddStringAt(strings, TPoint3D{0, 200, 0}, 90);

            std::vector<TStringAreaCheck> found;
            const TModelReaction reaction =
                ModelReaction(item, position, nullptr, 0, nullptr,
                              [&found](const TStringAreaCheck& aFound) { found.push_back(aFound); });
            std::vector<int> own;
            const std::vector<int> followUps = ApplyModelReactions({reaction}, position, &own);
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].Outside, c.Outside);
            EXPECT_EQ(found[0].Dropped, c.Dropped);
            EXPECT_EQ(followUps, c.Dropped ? std::vector<int>{kStrangEntfernt} : std::vector<int>{});
            ASSERT_EQ(strings.Count(), c.Dropped ? 1u : 3u);
            if (c.Dropped) {
                EXPECT_DOUBLE_EQ(strings[0]->FAngle, 90.0);
            }
            // Without a page to answer, the repair runs all the same.
            TPZWPosition again(bvEC2);
            EXPECT_TRUE(ApplyModelReactions({ModelReaction(item, again, nullptr, 0)}, again).empty());
        }
    }
}

// A new product (1605): the element-slab sides take no studs of 20 mm (pstFT becomes top) and
// 19.9 mm keeps them; a side the list no longer offers (the element-slab sides need a standard or
// continuous placing) falls back to the code's side, top under EC2, bottom under SIA 262:2013,
// written as the list writes it (top clears the spacer, bottom takes DS-KV under SIA 262:2013)
// and delivered next (1610). A new side (1610): a spacer the list lacks falls back (none under
// EC2 when a bottom cover of 43 mm leaves no DS-KV, DS-KV under SIA 262:2013 with 30 mm) and is
// delivered next (1615); an empty list (top) leaves the spacer. The editors bound anew (7), and
// the pages bound anew after a code switch (9), repair both lists in that order (under SIA
// 262:2013 the bottom side takes DS-KV, which a bottom cover of 43 mm does not offer: none).
TEST_F(ErgebnisRulesTest, ListsThatLackTheStoredValueAreRepaired) {
    struct TCase {
        TBemessungsvorschriftPZW Code;
        int Item;
        double DaMm;
        TVerlegeart Placing;
        double CoverMm;
        TPositionSchienenType Side;
        TAbstandhalterType Spacer;
        TPositionSchienenType SideAfter;
        TAbstandhalterType SpacerAfter;
        std::vector<int> FollowUps;
    };
    const TCase cases[] = {
        {bvEC2, kGewaehlteSchiene, 20, vaStandard, 30, pstFT, ahtNone, pstOben, ahtNone, {}},
        {bvEC2, kGewaehlteSchiene, 19.9, vaStandard, 30, pstFT, ahtNone, pstFT, ahtNone, {}},
        {bvEC2,
         kGewaehlteSchiene,
         10,
         vaGeteiltOptimiert,
         30,
         pstFT_KL,
         ahtRQT,
         pstOben,
         ahtNone,
         {kPositionSchienen}},
        {bvSIA262_2013,
         kGewaehlteSchiene,
         10,
         vaGeteiltOptimiert,
         30,
         pstFT,
         ahtNone,
         pstUnten,
         ahtDSKV,
         {kPositionSchienen}},
        {bvEC2,
         kPositionSchienen,
         10,
         vaStandard,
         43,
         pstUnten,
         ahtDSKV,
         pstUnten,
         ahtNone,
         {kAbstandhalter}},
        {bvSIA262_2013,
         kPositionSchienen,
         10,
         vaStandard,
         30,
         pstUnten,
         ahtRQT,
         pstUnten,
         ahtDSKV,
         {kAbstandhalter}},
        {bvSIA262_2013, kPositionSchienen, 10, vaStandard, 30, pstUnten, ahtDSKV, pstUnten, ahtDSKV, {}},
        {bvEC2, kPositionSchienen, 10, vaStandard, 30, pstOben, ahtRQT, pstOben, ahtRQT, {}},
        // the editors bound anew: the side first, then the spacer of the side (the same for the
        // pages bound anew after a code switch, below)
        {bvEC2,
         item::kInitEditoren,
         10,
         vaGeteiltOptimiert,
         43,
         pstFT_KL,
         ahtDSKV,
         pstOben,
         ahtNone,
         {kPositionSchienen}},
        {bvEC2,
         item::kInitEditoren,
         10,
         vaStandard,
         43,
         pstUnten,
         ahtDSKV,
         pstUnten,
         ahtNone,
         {kAbstandhalter}},
        {bvSIA262_2013,
         item::kInitEditoren,
         10,
         vaGeteiltOptimiert,
         43,
         pstFT,
         ahtRQT,
         pstUnten,
         ahtNone,
         {kPositionSchienen, kAbstandhalter}},
        {bvEC2, item::kInitEditoren, 10, vaStandard, 30, pstUnten, ahtDSKV, pstUnten, ahtDSKV, {}},
    };
    std::vector<TCase> all(std::begin(cases), std::end(cases));
    for (const TCase& c : cases)
        if (c.Item == item::kInitEditoren) {
            all.push_back(c);
            all.back().Item = item::kDesignCodeChanged;
        }
    for (const TCase& c : all) {
        SCOPED_TRACE(::testing::Message() << c.Code << " item " << c.Item << " da " << c.DaMm << " side "
                                          << c.Side << " spacer " << c.Spacer);
        TPZWPosition position(c.Code);
        position.FBeton->FBauteilposition = btElementDecke;
        position.FBeton->FBetondeckungUnten = TLengthValue(c.CoverMm, lu_mm);
        TEinstellung& settings = *position.FEinstellung;
        settings.FVerlegeart = c.Placing;
        settings.FPositionSchienen = c.Side;
        settings.FAbstandhalter = c.Spacer;
        Current(position, rkPZWErforderlich).FAnkerdurchmesser = TLengthValue(c.DaMm, lu_mm);
        // the lists' repairs are the program's own stores
        std::vector<int> own;
        EXPECT_TRUE(
            ApplyModelReactions({ModelReaction(c.Item, position, nullptr, 0)}, position, &own).empty());
        EXPECT_EQ(settings.FPositionSchienen, c.SideAfter);
        EXPECT_EQ(settings.FAbstandhalter, c.SpacerAfter);
        EXPECT_EQ(own, c.FollowUps);
    }
    EXPECT_EQ(ListFallback({}, 1, 0), std::nullopt);
    EXPECT_EQ(ListFallback({{"a", 4}, {"b", 5}}, 3, 5), 5);
    EXPECT_EQ(ListFallback({{"a", 4}, {"b", 5}}, 3, 7), 4);
    EXPECT_EQ(ListFallback({{"a", 4}, {"b", 5}}, 4, 5), std::nullopt);
}

// A new rounding of the stud length (1618): every stud of the results takes the length of the
// free height h - c_o - c_u = 250 - 20 - 20 = 210 mm rounded to the next length ending in 5,
// up: ceil((210 + 5) / 10) 10 - 5 = 215 mm, down: floor((210 - 5) / 10) 10 + 5 = 205 mm.
TEST_F(ErgebnisRulesTest, ANewRoundingTakesTheStudLengthAnew) {
    for (const auto& [rounding, length] : {std::pair{alAufrunden, 215.0}, std::pair{alabrunden, 205.0}}) {
        SCOPED_TRACE(static_cast<int>(rounding));
        TPZWPosition position(bvEC2);
        TCustomBeton& slab = *position.FBeton;
        slab.FPlattendicke = TLengthValue(250, lu_mm);
        slab.FBetondeckungOben = TLengthValue(20, lu_mm);
        slab.FBetondeckungUnten = TLengthValue(20, lu_mm);
        position.FEinstellung->FAnkerLaengeRundungstype = rounding;
        TCustomResultEU& r = Current(position, rkPZWErforderlich);
        AddRail(*r.Stranglist()->NewStrang(leaAngular));
        EXPECT_TRUE(
            ApplyModelReactions({ModelReaction(kAnchorLength, position, nullptr, 0)}, position).empty());
        const TAnkerschiene& rail = *(*r.Stranglist())[0]->First();
        for (std::size_t i = 0; i < rail.AnkerList().Count(); ++i)
            EXPECT_DOUBLE_EQ(rail.AnkerList()[i]->FHeight, length);
    }
}

// Where the page shows its text anew after an item (strings added, arranged or removed, a new
// product, constructive rails, insertion side, spacer, stud length), the model part of the text
// is taken first: the report data of the rails, "<prefix>-<studs>/<d_a>/<stud height>-<length>",
// with the stud height of the new rounding (250 - 20 - 20 = 210 mm, up to 215 mm), and the
// manual arrangement of a result without reinforcement and without constructive rails ended.
// The arrangement, the area-C box, the manual box and a grid edit show no text anew.
TEST_F(ErgebnisRulesTest, TheTextsPartOfTheModelIsTakenWhereTheTextIsShownAnew) {
    TOneAnchorCatalogue catalogue;
    struct TCase {
        int Item;
        bool Taken;
    };
    const TCase cases[] = {
        {kStrangHinzu, true},        {kGleicheAnordnungDone, true}, {kStrangEntfernt, true},
        {kGewaehlteSchiene, true},   {kKonstruktiveLeisten, true},  {kPositionSchienen, true},
        {kAbstandhalter, true},      {kAnchorLength, true},         {kLeistenHalborthogonal, false},
        {kDreiAnkerBereichC, false}, {kManuellAnordnen, false},     {kZelleGeaendert, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.Item);
        for (const TResultKind kind : {rkPZWErforderlich, rkPZWNichtErforderlich}) {
            TProject project;
            TPZWPosition& position = *project.FPositions->NewPosition(bvEC2);
            TCustomBeton& slab = *position.FBeton;
            slab.FPlattendicke = TLengthValue(250, lu_mm);
            slab.FBetondeckungOben = TLengthValue(20, lu_mm);
            slab.FBetondeckungUnten = TLengthValue(20, lu_mm);
            position.FManuellAnordnen = true;
            TCustomResultEU& r = Current(position, kind);
            AddRail(*r.Stranglist()->NewStrang(leaAngular));
            const std::vector<int> followUps =
                ApplyModelReactions({ModelReaction(c.Item, position, &catalogue, 0, &project)}, position);
            EXPECT_TRUE(followUps.empty());
            EXPECT_EQ(position.FManuellAnordnen, !(c.Taken && kind == rkPZWNichtErforderlich));
            const std::size_t rails = r.FReportDataList ? r.FReportDataList->Count() : 0;
            ASSERT_EQ(rails, c.Taken ? 1u : 0u);
            if (!c.Taken) continue;
            const std::string typ = (*r.FReportDataList)[0]->FSchieneTyp;
            EXPECT_NE(typ.find(c.Item == kAnchorLength ? "/215-" : "/125-"), std::string::npos) << typ;
        }
    }
}

TEST_F(ErgebnisRulesTest, ConstructiveRailsOffEndsManualArrangement) {
    TPZWPosition position(bvEC2);
    position.FKonstruktiveLeisten = true;
    position.FManuellAnordnen = true;
    SetKonstruktiveLeisten(position, false);
    EXPECT_FALSE(position.FManuellAnordnen);
}

TEST_F(ErgebnisRulesTest, RailDesignationsBesideAColumnAndAlongAWall) {
    TSchienenstrang strang;
    AddRail(strang);
    const TAnkerschiene& rail = *strang.SchienenList()[0];
    const TRailDesignation column = RailDesignation("R", rail, 10, false);
    EXPECT_EQ(column.Kurz, "R-3/10/125-440");
    EXPECT_EQ(column.Voll, "R-3/10/125-440 (70/150/150/70)");
    EXPECT_EQ(RailDesignation("R", rail, 10, true).Voll, "R-3/10/125-440(70/2x150/70)");
}

TEST_F(ErgebnisRulesTest, IdenticalRailsCountTwiceAndShowAsOneTypeLine) {
    TOneAnchorCatalogue catalogue;
    TPZWPosition position(bvEC2);
    TCustomResultEU& r = Current(position, rkPZWErforderlich);
    for (int i = 0; i < 2; ++i) AddRail(*r.Stranglist()->NewStrang(leaAngular));
    // a rail whose product the catalogue lacks is left out
    TAnkerschiene* unknown = r.Stranglist()->NewStrang(leaAngular)->SchienenList().NewRail(nullptr);
    unknown->FAnkertyp = "{00000000-0000-0000-0000-000000000001}";
    CollectRailTypes(*r.Stranglist(), position, &catalogue);
    ASSERT_EQ(r.FReportDataList->Count(), 1u);
    EXPECT_EQ((*r.FReportDataList)[0]->FSchieneAnzahl, 2);
    const std::string typ = (*r.FReportDataList)[0]->FSchieneTyp;
    EXPECT_EQ(typ.substr(typ.size() - 16), " (70/150/150/70)");
    TErgebnisRTFItemList items;
    BuildResultLines(position, &catalogue, items);
    ASSERT_GE(items.Count(), 4u);
    EXPECT_EQ(items[2].Text(), "");
    EXPECT_EQ(items[3].Text(), "2 x " + typ);
    EXPECT_EQ(items[3].Size(), 12);
    EXPECT_TRUE(items[3].Styles().Bold);
}

TEST_F(ErgebnisRulesTest, RequiredSia2013ValueLines) {
    TPZWPosition position(bvSIA262_2013);
    TCustomResultEU& r = Current(position, rkPZWErforderlich);
    r.FVd = 512.3;
    r.Fvrdc = 400;
    r.Fvrdmax = 800;
    TErgebnisRTFItemList items;
    const TResultTextEffects effects = BuildResultLines(position, nullptr, items);
    const auto lines = Lines(items);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "V_d = 512.30 kN > V_Rd.c = 400.00 kN");
    EXPECT_EQ(lines[1], "V_d = 512.30 kN <= V_Rd.c.max = 800.00 kN");
    EXPECT_TRUE(effects.FillRailGrid);
    EXPECT_TRUE(effects.UpdateUtilisation);
    // rendered: V with the subscript d, the sign as ≤
    EXPECT_NE(
        items.GetRTF().find("V{\\sub\\dn6 d} = 512.30 kN \\uc1\\u8804? V{\\sub\\dn6 Rd.c.max} = 800.00 kN"),
        std::string::npos);
}

TEST_F(ErgebnisRulesTest, NotRequiredWithoutConstructiveRailsClearsManualArrangement) {
    TPZWPosition position(bvEC2);
    TCustomResultEU& r = Current(position, rkPZWNichtErforderlich);
    r.Fvedbeta = 0.5;
    r.Fvrdc = 0.75;
    position.FManuellAnordnen = true;
    TErgebnisRTFItemList items;
    BuildResultLines(position, nullptr, items);
    EXPECT_FALSE(position.FManuellAnordnen);
    const auto lines = Lines(items);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "v_d = 0.50 N/mm\u00B2 <= v_Rd.c = 0.75 N/mm^2");
    EXPECT_EQ(items[1].Color(), clWindowText);
}

TEST_F(ErgebnisRulesTest, WithoutResultOneRedLine) {
    TPZWPosition position(bvEC2);
    TCustomResultEU& r = Current(position, rkPZWLeistenZuLang);
    (void)r;
    position.FResultList->SetCurrentResult(nullptr);
    TErgebnisRTFItemList items;
    BuildResultLines(position, nullptr, items);
    ASSERT_EQ(items.Count(), 1u);
    EXPECT_EQ(items[0].Text(), GetRes(400317));
    EXPECT_EQ(items[0].Color(), clRed);
}

// A layout that finds no room for its strings past the openings is a failed result: one red line
// that names the cause and the remedy, another arrangement.
TEST_F(ErgebnisRulesTest, NoRoomPastTheOpeningsIsOneRedLine) {
    InitLanguageResources(LanguageInfo(lsEN_GB).StoredCode, std::getenv("PZW_LANGUAGE_DIR"), nullptr);
    ASSERT_FALSE(GetRes(20039100).empty());
    TPZWPosition position(bvEC2);
    Current(position, rkPZWKeineLeistenanordnungAussparung);
    TErgebnisRTFItemList items;
    BuildResultLines(position, nullptr, items);
    ASSERT_EQ(items.Count(), 1u);
    EXPECT_EQ(items[0].Text(), GetRes(20039100));
    EXPECT_EQ(items[0].Color(), clRed);
}

// An SIA 262:2013 slab without protection against progressive collapse whose punching check needs
// no studs: the page gives the verdict of the message list (studs for integrity, in red, with the
// remedy) in place of "no punching-shear reinforcement is required". Constructive rails that carry
// V_Rd,Anker (V_Rd,s = 400 x 0.9 x 1000 x 0.0007 = 252 kN) or the protection ticked: no studs
// are asked for.
TEST_F(ErgebnisRulesTest, IntegrityStudsAreOneVerdictOnThePageAndInTheMessages) {
    InitLanguageResources(LanguageInfo(lsEN_GB).StoredCode, std::getenv("PZW_LANGUAGE_DIR"), nullptr);
    ASSERT_FALSE(GetRes(20000283).empty());
    TPZWPosition position(bvSIA262_2013);
    auto& r = dynamic_cast<TCustomResultSIA2013&>(Current(position, rkPZWNichtErforderlich));
    r.FVd = 500;
    r.Fvrdc = 600;
    r.FSigmasd = 400;
    r.Fke = 0.9;
    r.FAsc = 1000;
    r.Fdva = 0;
    r.Fcv = 1;
    ASSERT_DOUBLE_EQ(r.GetVrds(), 252);
    auto& bewehrung = dynamic_cast<TBewehrungEU&>(*position.FBewehrung);
    const struct {
        bool Protection, Konstruktiv;
        double VrdAnker;
        bool Required;
    } cases[] = {{false, false, 0, true},
                 {false, true, 253, true},
                 {false, true, 252, false},
                 {true, false, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Protection << " " << c.Konstruktiv << " " << c.VrdAnker);
        bewehrung.FSicherungTotaleinsturz = c.Protection;
        position.FKonstruktiveLeisten = c.Konstruktiv;
        r.FVrdAnker = c.VrdAnker;
        TErgebnisRTFItemList items;
        BuildResultLines(position, nullptr, items);
        const std::vector<std::string> lines = Lines(items);
        ASSERT_GE(items.Count(), 2u);
        EXPECT_EQ(items[0].Text(), "V_d = 500.00 kN <= V_Rd.c = 600.00 kN");
        EXPECT_EQ(items[1].Text(), c.Required ? GetRes(20000314) : GetRes(20000283));
        EXPECT_EQ(items[1].Color() == clRed, c.Required);
        if (c.Required) {
            ASSERT_GE(items.Count(), 3u);
            EXPECT_EQ(items[2].Text(), GetRes(20039101));
            EXPECT_EQ(items[2].Color(), clRed);
        }
        EXPECT_EQ(std::count(lines.begin(), lines.end(), GetRes(20000283)), c.Required ? 0 : 1);
        TPlausibilityList messages;
        TLocalPlausibility::CheckKonstruktiveLeisten(position, messages);
        ASSERT_EQ(messages.Contains(checkmessage::kRailsWithoutIntegrity), c.Required);
        if (c.Required) {
            EXPECT_EQ(messages[0].Typ(), ptError);
            EXPECT_EQ(messages[0].Description(), GetRes(20000314) + " " + GetRes(20039101));
            EXPECT_EQ(FirstResultError(messages), messages[0].Description());
        }
    }
}

TEST_F(ErgebnisRulesTest, ElementSlabMaximumResistanceLine) {
    TPZWPosition position(bvEC2);
    position.FBeton->FBauteilposition = btElementDecke;
    auto& r = dynamic_cast<TResultEC2&>(Current(position, rkPZWNichtMoeglichElementdecke));
    r.FElementDeckenResult->FElementDeckenResultKind = erkvrdmax;
    r.FElementDeckenResult->Fvedr1 = 0.81;
    r.FElementDeckenResult->Fvrdmax = 0.75;
    TErgebnisRTFItemList items;
    const TResultTextEffects effects = BuildResultLines(position, nullptr, items);
    ASSERT_EQ(items.Count(), 2u);
    EXPECT_EQ(items[1].Text(), GetRes(20001150) + " vEd = 0.81 > vRd.max = 0.75");
    EXPECT_EQ(items[1].Color(), clRed);
    EXPECT_TRUE(effects.RefreshBondChart);
}

// An approval result that is not possible shows the values and the limit its verdict used: a wall
// side's V_Ed,red against V_Rd,max (forces in kN), the side with the largest ratio; without its
// sides' values the ratio of the utilisation; a long column's shear-force zone V_Ed against
// 0.3 V_Rd,max.
TEST_F(ErgebnisRulesTest, ApprovalNotPossibleShowsTheVerdictsValues) {
    struct TSide {
        TPZWDirection Direction;
        double Vedred, Vrdmax;
    };
    struct TCase {
        TStuetzentyp Typ;
        TBauteilposition Member;
        std::vector<TSide> Sides;
        double Auslastung;
        std::string Line;
    };
    const TCase cases[] = {
        {stWandEinseitig,
         btMassivDecke,
         {{qRight, 330, 300}},
         110,
         "V_Ed = 330.00 kN > V_Rd.max = 300.00 kN"},
        // The left side governs: 280 / 250 = 1.12 against 200 / 300.
        {stWandZweiseitig,
         btMassivDecke,
         {{qRight, 200, 300}, {qLeft, 280, 250}},
         112,
         "V_Ed = 280.00 kN > V_Rd.max = 250.00 kN"},
        {stWandEinseitig,
         btStreifenFundament,
         {{qRight, 330, 300}},
         110,
         "V_Ed.red = 330.00 kN > V_Rd.max = 300.00 kN"},
        {stWandEinseitig, btMassivDecke, {}, 141, "V_Ed / V_Rd.max = 1.41 > 1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Line);
        TPZWPosition position(bvEC2_Z_90_9_901);
        position.FStuetze->FTyp = c.Typ;
        position.FBeton->FBauteilposition = c.Member;
        auto& wall = dynamic_cast<TResultEC2_Z90_9_901Wand&>(Current(position, rkPZWNichtMoeglich));
        wall.FAuslastung = c.Auslastung;
        for (const TSide& side : c.Sides) {
            TResultEC2_Z90_9_901Item* item = wall.FItems->NewItem(side.Direction);
            item->FVedred = side.Vedred;
            item->FVed = side.Vedred;
            item->FVrdmax = side.Vrdmax;
        }
        TErgebnisRTFItemList items;
        BuildResultLines(position, nullptr, items);
        EXPECT_EQ(Lines(items), (std::vector<std::string>{c.Line, GetRes(400266)}));
    }
    // A long column whose zone fails: V_Ed = 400 kN > 0.3 x 1000 kN.
    TPZWPosition column(bvEC2_Z_90_9_901);
    auto& r = dynamic_cast<TResultEC2_Z90_9_901Stuetze&>(
        *column.FResultList->NewResult(bvEC2_Z_90_9_901, 1200, 300, stEckig, 200));
    r.FResultKind = rkPZWNichtMoeglich;
    column.FResultList->SetCurrentResult(&r);
    r.Fvedbeta = 0.5;
    r.Fvrdmax = 1.0;
    TResultEC2_Z90_9_901Item* zone = r.FItems->NewItem(qTop);
    zone->FVed = 400;
    zone->FVrdmax = 1000;
    TErgebnisRTFItemList items;
    BuildResultLines(column, nullptr, items);
    EXPECT_EQ(Lines(items),
              (std::vector<std::string>{"V_Ed = 400.00 kN > 0.3 V_Rd.max = 300.00 kN", GetRes(400266)}));
}

// A wall's page shows the checks its verdict took and the limit V_Rd,max in kN, never a stress
// limit of 0: a strip footing whose share beyond the wall face V_Ed,red = 144 kN exceeds
// V_Rd,c = 120 kN and stays below V_Rd,max = 900 kN; a two-sided wall whose left side needs no studs.
TEST_F(ErgebnisRulesTest, WallsShowTheirChecksAndTheirLimit) {
    TPZWPosition strip(bvEC2_Z_90_9_901);
    strip.FStuetze->FTyp = stWandEinseitig;
    strip.FBeton->FBauteilposition = btStreifenFundament;
    auto& r = dynamic_cast<TResultEC2_Z90_9_901Wand&>(Current(strip, rkPZWErforderlich));
    TResultEC2_Z90_9_901Item* item = r.FItems->NewItem(qRight);
    item->FVed = 166.5;
    item->FVedred = 144;
    item->FVrdc = 120;
    item->FVrdmax = 900;
    TErgebnisRTFItemList items;
    BuildResultLines(strip, nullptr, items);
    const std::vector<std::string> lines = Lines(items);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "V_Ed.red = 144.00 kN > V_Rd.c = 120.00 kN");
    EXPECT_EQ(lines[1], "V_Ed.red = 144.00 kN <= V_Rd.max = 900.00 kN");
    EXPECT_EQ(VrdmaxText(strip, r), "900.00 kN");
    EXPECT_EQ(VrdmaxFormula(strip), "{V}_{Rd.max}");

    TPZWPosition wall(bvEC2_Z_90_9_901);
    wall.FStuetze->FTyp = stWandZweiseitig;
    auto& w = dynamic_cast<TResultEC2_Z90_9_901Wand&>(Current(wall, rkPZWErforderlich));
    TResultEC2_Z90_9_901Item* right = w.FItems->NewItem(qRight);
    right->FVed = right->FVedred = 300;
    right->FVrdc = 124.29;
    right->FVrdmax = 956.25;
    TResultEC2_Z90_9_901Item* left = w.FItems->NewItem(qLeft);
    left->FVed = left->FVedred = 100;
    left->FVrdc = 124.29;
    left->FVrdmax = 956.25;
    TErgebnisRTFItemList wallItems;
    BuildResultLines(wall, nullptr, wallItems);
    const std::vector<std::string> wallLines = Lines(wallItems);
    ASSERT_GE(wallLines.size(), 3u);
    EXPECT_EQ(wallLines[0], "V_Ed.r = 300.00 kN > V_Rd.c = 124.29 kN");
    EXPECT_EQ(wallLines[1], "V_Ed.r = 300.00 kN <= V_Rd.max.r = 956.25 kN");
    EXPECT_EQ(wallLines[2], "V_Ed.l = 100.00 kN <= V_Rd.c = 124.29 kN");
    // The governing side's limit: 300 / 956.25 against 100 / 956.25.
    EXPECT_EQ(VrdmaxText(wall, w), "956.25 kN");
}

TEST_F(ErgebnisRulesTest, VisibilitiesByResultKind) {
    TPZWPosition position(bvEC2);
    EXPECT_FALSE(ErgebnisVisibility(position).Main);
    TCustomResultEU& r = Current(position, rkPZWErforderlich);
    r.FAuslastung = 80;
    TErgebnisVisibility v = ErgebnisVisibility(position);
    EXPECT_TRUE(v.Main && v.Arrangement && v.Product && v.AreaC && v.Manual && v.Utilisation && v.Vrdmax);
    EXPECT_FALSE(v.Spacers);  // rails from the top
    r.FResultKind = rkPZWNichtMoeglich;
    v = ErgebnisVisibility(position);
    EXPECT_FALSE(v.Product || v.Manual || v.Arrangement);
    EXPECT_TRUE(v.Utilisation && v.Vrdmax);
    r.FResultKind = rkPZWNichtErforderlich;
    position.FKonstruktiveLeisten = false;
    v = ErgebnisVisibility(position);
    EXPECT_FALSE(v.Product || v.Manual || v.ConstructiveRails);
    r.FResultKind = rkPZWDurchmesserZuGross;
    EXPECT_FALSE(ErgebnisVisibility(position).Changes);
    // area C: not beside walls, not for SIA 262:2013 slabs
    r.FResultKind = rkPZWErforderlich;
    position.SetBemessungsvorschrift(bvSIA262_2013);
    EXPECT_FALSE(AreaCPossible(position));
}

TEST_F(ErgebnisRulesTest, FormatTextFillsThePlaceholders) {
    EXPECT_EQ(FormatText("%d x %s", {3LL, std::string("R")}), "3 x R");
    EXPECT_EQ(FormatText("%.2f N/mm%% %.0f", {1.005, 2.5}), "1.00 N/mm% 2");
    // a placeholder without its argument stays; an unknown one is copied
    EXPECT_EQ(FormatText("%s and %s, %x", {std::string("a")}), "a and %s, %x");
    FormatSettings().DecimalSeparator = ",";
    EXPECT_EQ(FormatText("%.1f", {12.25}), "12,2");
}

TEST_F(ErgebnisRulesTest, GridAngleBounds) {
    // an arc from 300 to 60 degrees runs through 0: 10 is taken as 370, within 301 .. 419
    EXPECT_EQ(ClampStringAngle(10, true, 300, 60), 370);
    EXPECT_EQ(ClampStringAngle(430, true, 300, 60), 419);
    EXPECT_EQ(ClampStringAngle(300, true, 300, 60), 301);
    // a full circle keeps its bounds
    EXPECT_EQ(ClampStringAngle(0, false, 0, 0), 0);
    EXPECT_EQ(ClampStringAngle(360, true, 0, 360), 360);
    EXPECT_EQ(ClampStringAngle(400, false, 0, 0), 360);
    EXPECT_NEAR(RowAngle(-90), 270, 1e-9);
    EXPECT_NEAR(RowAngle(450), 90, 1e-9);
    EXPECT_EQ(ValidateCellText("-", false, 0, 0), 0);
    EXPECT_EQ(ValidateCellText("", true, 10, 20), 10);
    EXPECT_EQ(ValidateCellText("400", true, 0, 360), 360);
}

}  // namespace
}  // namespace pzw

namespace pzw {
namespace {

// The no-solution question is titled by the remedy it offers: the reinforcement ratio when the
// minimum cross-section is offered, the steel head's web spacing only when a smaller one is
// offered, else that no stud-rail solution is possible (a steel head is offered to a position
// that has none).
TEST(UmkonfektionierungTexts, TitleNamesTheCauseTheQuestionOffersToMend) {
    struct TCase {
        bool Reinforcement, Head, WebSpacing;
        int Caption, MinQuerschnitt, Hinweis;
    } const cases[] = {
        {true, false, false, 20000167, 20000168, 20000176},
        {true, true, true, 20000167, 20000169, 20000176},
        {false, true, true, 20000271, 0, 0},
        {false, false, false, 400266, 0, 0},
        {false, true, false, 400266, 0, 0},
    };
    for (const TCase& c : cases) {
        const auto texts = ergebnisdialog::UmkonfektionierungTexts(c.Reinforcement, c.Head, c.WebSpacing);
        EXPECT_EQ(texts.Caption, c.Caption) << c.Reinforcement << c.Head << c.WebSpacing;
        EXPECT_EQ(texts.MinQuerschnitt, c.MinQuerschnitt);
        EXPECT_EQ(texts.Hinweis, c.Hinweis);
    }
}

}  // namespace
}  // namespace pzw
