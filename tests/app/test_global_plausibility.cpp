// The input checks on positions of worked design cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include "app/plausibility_checks.h"
#include "app_test_support.h"
#include "calc_eu_fixtures.h"
#include "data/pzw_db.h"
#include "platform/language_texts.h"
#include "units/format_settings.h"

namespace pzw {
namespace {

using apptest::FindMessage;
using apptest::Ids;
using testing::FillPosition;
using testing::SetMm;
using testing::TSlab;

// The spans left, right, top and bottom in mm.
void SetSpans(TCustomLoad& aLoad, double aLinks, double aRechts, double aOben, double aUnten) {
    // The values go into the load of a finished position, so a test calls this after Make and
    // before Check. The order is left, right, top, bottom: SetSpans(load, 10000, 10000, 4000,
    // 4000) gives 10 m on the left and right and 4 m at the top and bottom.
    SetMm(aLoad.FLLinks, aLinks);
    SetMm(aLoad.FLRechts, aRechts);
    SetMm(aLoad.FLOben, aOben);
    SetMm(aLoad.FLUnten, aUnten);
}

// Contains only tells whether an id is there. Several checks share one id (2008, 2018, 2028), so
// the count is what shows that a second check did not add its message beside the first one's.
int CountId(const TPlausibilityList& aList, int aId) {
    const std::vector<int> ids = Ids(aList);
    return static_cast<int>(std::count(ids.begin(), ids.end(), aId));
}

// The message of aId starts with the language text aTextId.
::testing::AssertionResult HasText(const TPlausibilityList& aList, int aId, int aTextId) {
    const TPlausibility* m = FindMessage(aList, aId);
    if (!m) return ::testing::AssertionFailure() << "no message " << aId;
    // GetRes reads from the language in force, so the comparison follows whatever
    // InitLanguageResources loaded last. The empty text is refused below because every description
    // starts with it, and the test would then pass for any message.
    const std::string text = GetRes(aTextId);
    if (text.empty()) return ::testing::AssertionFailure() << "no text " << aTextId;
    // rfind with position 0 can match at the very start only, which makes this a prefix test. The
    // compared values that follow the text in a description are left to the tests that look for
    // them.
    if (m->Description().rfind(text, 0) != 0)
        return ::testing::AssertionFailure()
               << aId << ": \"" << m->Description() << "\" is not text " << aTextId;
    return ::testing::AssertionSuccess();
}

class GlobalPlausibilityTest : public apptest::TPositionTest {};

// All cases share message 2016; the design code and the shape decide which text it carries. The
// limit itself must pass: a square of 600 mm has u = 4 x 600 = 2400 mm and gives no message, while
// 601 mm has 2404 mm and does, except under the approval with designed shear-force zones.
TEST_F(GlobalPlausibilityTest, ColumnPerimeterOfExactlyTwelveDepthsPasses) {
    // d = 200 mm: the limit is u = 2400 mm; a round column of diameter 2400 / pi has it exactly.
    const double exact = 2400 / std::numbers::pi;
    const struct {
        const char* What;
        TBemessungsvorschriftPZW Code;
        TStuetzentyp Typ;
        double A, B;
        bool Zones;
        int Text;  // 0: no message
    } cases[] = {
        {"round, u = 12 d", bvEC2, stRund, exact, exact, false, 0},
        {"round, u above 12 d", bvEC2, stRund, exact + 1, exact + 1, false, 400409},
        {"square 600, u = 12 d", bvEC2, stEckig, 600, 600, false, 0},
        {"square 601, Eurocode 2", bvEC2, stEckig, 601, 601, false, 20000305},
        {"square 601, approval", bvEC2_Z_90_9_901, stEckig, 601, 601, false, 20000313},
        {"square 601, approval with shear-force zones", bvEC2_Z_90_9_901, stEckig, 601, 601, true, 0},
        {"square 601, SIA 262:2013", bvSIA262_2013, stEckig, 601, 601, false, 400409},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TSlab s;
        s.Code = c.Code;
        s.Typ = c.Typ;
        s.A = c.A;
        s.B = c.B;
        TPZWPosition& p = Make(s);
        // The pointer form of the cast gives null for a column of another class, which is then
        // left as it is. With the reference form such a case would throw instead of running.
        if (auto* ec2 = dynamic_cast<TStuetzeEC2*>(p.FStuetze.get()))
            ec2->FQuerkraftbereicheBemessen = c.Zones;
        TPlausibilityList list;
        TGlobalPlausibility::Check(p, list);
        if (c.Text == 0) {
            EXPECT_FALSE(list.Contains(2016));
        } else {
            EXPECT_TRUE(HasText(list, 2016, c.Text));
        }
    }
    // The values of the round column's message, with their unit.
    TSlab s;
    // The perimeter is pi x 800 = 2513 mm, above 12 x 200 = 2400 mm, so the message is certain to
    // appear and its text can be searched for both the product and the limit.
    s.Typ = stRund;
    s.A = s.B = 800;
    TPlausibilityList list;
    TGlobalPlausibility::Check(Make(s), list);
    ASSERT_TRUE(list.Contains(2016));
    const std::string text = FindMessage(list, 2016)->Description();
    EXPECT_NE(text.find("> 12 * 200"), std::string::npos) << text;
    EXPECT_NE(text.find("= 2400"), std::string::npos) << text;
}

// The smallest length that passes is 125 mm, and the check sees the length after rounding. That is
// why 156 mm of slab passes when rounding up, while the thicker 164 mm fails when rounding down.
TEST_F(GlobalPlausibilityTest, AnchorLengthOf125MmPasses) {
    // Covers of 20 mm: the free height is h - 40 mm, taken to a length ending in 5 mm.
    const struct {
        double h;
        TAnkerLaengeRundungstype Rundung;
        bool Message;
    } cases[] = {
        {165, alAufrunden, false},  // 125 mm as it is
        {156, alAufrunden, false},  // 116 mm up to 125 mm
        {155, alAufrunden, true},   // 115 mm
        {165, alabrunden, false},   // 125 mm
        {164, alabrunden, true},    // 124 mm down to 115 mm
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.h);
        TSlab s;
        s.h = c.h;
        // The depth is set below the thinnest slab of the table, 155 mm. The 200 mm the other
        // tests work with would be more than the thickness in every case here.
        s.d = 120;
        TPZWPosition& p = Make(s);
        SetMm(p.FBeton->FBetondeckungOben, 20);
        SetMm(p.FBeton->FBetondeckungUnten, 20);
        p.FEinstellung->FAnkerLaengeRundungstype = c.Rundung;
        TPlausibilityList list;
        TGlobalPlausibility::Check(p, list);
        EXPECT_EQ(list.Contains(2043), c.Message);
        if (c.Message) {
            EXPECT_TRUE(HasText(list, 2043, 20001152));
        }
    }
}

// Both overhang checks report under id 2018. In the last case both conditions hold: h = -10 is
// above the overhang of -20, and -20 is above 2.5 x -10 = -25. One message with the first check's
// text shows that the second check gave way.
TEST_F(GlobalPlausibilityTest, FootingShowsOnlyTheFirstOverhangMessage) {
    const struct {
        const char* What;
        double h, ux;
        int Text;
    } cases[] = {
        {"thickness above the overhang", 600, 500, 400410},
        {"overhang above 2.5 thicknesses", 600, 1600, 400413},
        // Both conditions at once need a negative thickness: the first check's message stays.
        {"both", -10, -20, 400410},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TSlab s;
        s.Bauteil = btStreifenFundament;
        s.h = c.h;
        TPZWPosition& p = Make(s);
        // The reference cast throws if the slab is not a TBetonEU, so a case cannot go on with its
        // overhang left unset.
        SetMm(dynamic_cast<TBetonEU&>(*p.FBeton).FFundamentueberstand_x, c.ux);
        TPlausibilityList list;
        TGlobalPlausibility::Check(p, list);
        EXPECT_EQ(CountId(list, 2018), 1);
        EXPECT_TRUE(HasText(list, 2018, c.Text));
    }
}

// The depth error and the embedding warning share id 2008. For the first slab both conditions hold
// (200 > 180 and 100 > 72), and the error must be the one message left. For the second the depth
// of 200 is below 240, so the warning comes through with its limit of 0.4 x 240 = 96 mm.
TEST_F(GlobalPlausibilityTest, SlabThinnerThanTheDepthHidesTheEmbeddingWarning) {
    TSlab s;
    s.h = 180;
    s.d = 200;
    TPZWPosition& p = Make(s);
    SetMm(p.FBeton->FEinbindetiefe, 100);  // above 0.4 h = 72 mm
    TPlausibilityList list;
    TGlobalPlausibility::Check(p, list);
    // ASSERT rather than EXPECT, as the next lines use the found message without testing it for
    // null.
    ASSERT_EQ(CountId(list, 2008), 1);
    EXPECT_EQ(FindMessage(list, 2008)->Typ(), ptError);
    EXPECT_TRUE(HasText(list, 2008, 400279));
    EXPECT_NE(FindMessage(list, 2008)->Description().find("(200.00 mm > 180.00 mm)"), std::string::npos);

    // With enough thickness the embedding depth is the warning.
    TSlab thick;
    thick.h = 240;
    thick.d = 200;
    TPZWPosition& q = Make(thick);
    SetMm(q.FBeton->FEinbindetiefe, 100);
    TPlausibilityList warned;
    TGlobalPlausibility::Check(q, warned);
    ASSERT_TRUE(warned.Contains(2008));
    EXPECT_EQ(FindMessage(warned, 2008)->Typ(), ptWarning);
    EXPECT_NE(FindMessage(warned, 2008)->Description().find("(100.00 mm > 96.00 mm)"), std::string::npos);
}

// Every number of a message follows the number format of the program's language: a decimal
// comma in German, a point in English. The values are the compared lengths of the fixtures
// (2.5 h = 2.5 * 350 = 875 mm; 0.4 h = 0.4 * 240 = 96 mm).
TEST_F(GlobalPlausibilityTest, MessageNumbersFollowTheLanguagesNumberFormat) {
    const struct {
        const char* What;
        TBauteilposition Member;
        double h, d, Overhang, Embedding;
        int Id;
        const char* English;
        const char* German;
    } cases[] = {
        {"overhang above 2.5 h", btStreifenFundament, 350, 200, 1000, 0, 2018,
         "(1000.00 mm > 2.5 * 350.00 = 875.00 mm)", "(1000,00 mm > 2,5 * 350,00 = 875,00 mm)"},
        {"thickness above the overhang", btStreifenFundament, 350, 200, 300, 0, 2018,
         "(300.00 mm < 350.00 mm)", "(300,00 mm < 350,00 mm)"},
        {"depth above the thickness", btMassivDecke, 180, 200, 0, 0, 2008, "(200.00 mm > 180.00 mm)",
         "(200,00 mm > 180,00 mm)"},
        {"embedding above 0.4 h", btMassivDecke, 240, 200, 0, 100, 2008, "(100.00 mm > 96.00 mm)",
         "(100,00 mm > 96,00 mm)"},
    };
    // A copy, not a reference: the loop assigns to the shared settings, and the earlier separators
    // are needed again after it.
    const TFormatSettings saved = FormatSettings();
    for (const TLanguageSelect language : {lsEN_GB, lsDE_DE}) {
        const bool german = language == lsDE_DE;
        InitLanguageResources(LanguageInfo(language).StoredCode, (apptest::ShareDir() / "lang").string(),
                              nullptr);
        // The first separator is the decimal one. The expected texts write 1000 without grouping,
        // so the second one must not turn up in them. The language's texts and the separators are
        // set apart from each other, and both have to match before the check runs.
        FormatSettings() = german ? TFormatSettings{",", "."} : TFormatSettings{".", ","};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.What) + (german ? " (German)" : " (English)"));
            TSlab s;
            s.Bauteil = c.Member;
            s.h = c.h;
            s.d = c.d;
            TPZWPosition& p = Make(s);
            // A zero in the table means that the value is not set and the position keeps what Make
            // gave it.
            if (c.Overhang > 0) SetMm(dynamic_cast<TBetonEU&>(*p.FBeton).FFundamentueberstand_x, c.Overhang);
            if (c.Embedding > 0) SetMm(p.FBeton->FEinbindetiefe, c.Embedding);
            TPlausibilityList list;
            TGlobalPlausibility::Check(p, list);
            ASSERT_TRUE(list.Contains(c.Id));
            bool found = false;
            // All messages are searched, not just the one FindMessage returns, because different
            // checks can report under the same id and the wanted values may stand in another of
            // them.
            for (const auto& m : list.FItems)
                if (m && m->ID() == c.Id &&
                    m->Description().find(german ? c.German : c.English) != std::string::npos)
                    found = true;
            EXPECT_TRUE(found) << FindMessage(list, c.Id)->Description();
        }
    }
    // The loop ends with German in force. The separators and the texts are both shared by the
    // tests that run later, so both are set again here.
    FormatSettings() = saved;
    InitLanguageResources(9, (apptest::ShareDir() / "lang").string(), nullptr);
}

// The span ratio and the steel head report under the same id 2028, so only the text tells them
// apart. The position meets both conditions at level 2 and one message may appear; raising the
// level to 3 takes the first condition away and lets the second show, with nothing else changed.
TEST_F(GlobalPlausibilityTest, SpanRatioMessageOfSia2013ComesBeforeTheSteelHeadOne) {
    TSlab s;
    s.Code = bvSIA262_2013;
    s.A = 300;
    s.B = 400;
    TPZWPosition& p = Make(s);
    TCustomLoad& load = *p.FLoad;
    SetSpans(load, 10000, 10000, 4000, 4000);
    dynamic_cast<TLoadSIA2013&>(load).FPlattenrotation = prtNaeherungsstufe2;
    p.FStahlpilz->FIsChecked = true;
    p.FStahlpilz->FVSPTyp = vsp2;
    TPlausibilityList list;
    TGlobalPlausibility::Check(p, list);
    EXPECT_EQ(CountId(list, 2028), 1);
    EXPECT_TRUE(HasText(list, 2028, 20000138));
    // At level 3 the span ratio is allowed and the head message is shown.
    dynamic_cast<TLoadSIA2013&>(load).FPlattenrotation = prtNaeherungsstufe3;
    // A list of its own keeps the message of the level 2 run out of this result.
    TPlausibilityList level3;
    TGlobalPlausibility::Check(p, level3);
    EXPECT_TRUE(HasText(level3, 2028, 20000171));
}

// A head not sized yet holds profile 3 of the shipped catalogue, a UNP 80 that is never offered
// among the profile heights of a head.
TEST_F(GlobalPlausibilityTest, ANewSteelHeadHoldsTheDefaultProfileOfTheShippedCatalogue) {
    TStahlpilz head;
    head.Initialize();
    // Id 0 stands for no profile chosen, yet the profile object already carries dimensions. Code
    // that reads FUProfil therefore gets 80 x 45 mm even before a head is sized.
    EXPECT_EQ(head.FProfilID, 0);
    EXPECT_EQ(head.FUProfil->Fgw_h, 80);
    EXPECT_EQ(head.FUProfil->Fgw_b, 45);
    std::vector<catalogue::TStahlProfilhoehe> heights;
    ASSERT_TRUE(dmPZWDB()->LoadProfilhoehen(heights));
    EXPECT_EQ(heights.front().ProfilID, 11);
    for (const auto& h : heights) EXPECT_NE(h.ProfilID, 3);
}

// The first run is the control: the opening on the profile alone gives 2030. Its absence in the
// second run is then due to the opening at the column, which gives 2011 and stops the visit before
// the other opening is reached.
TEST_F(GlobalPlausibilityTest, OpeningInTheColumnEndsTheVisitOfTheOpenings) {
    TSlab s;
    s.Code = bvSIA262_2013;
    TPZWPosition& p = Make(s);
    TStahlpilz& head = *p.FStahlpilz;
    head.FIsChecked = true;
    head.FIsUserParameter = true;
    SetMm(head.FStegdickeUser, 20);
    // UNP 120 of the shipped catalogue.
    ASSERT_TRUE(dmPZWDB()->LoadProfilByID(12, *head.FUProfil, head.FKonturLists.get()));
    // A head of 1000 mm; an opening at the column, then one on the head's upper profile.
    TLengthRecord size;
    size.SetValueAndUnit(1000, lu_mm, true);
    head.Setxy(size, size);
    TAussparungList& openings = p.FBeton->FAussparungen;
    // The list is emptied first, so each run sees just its own openings. The order of the two
    // calls matters: the opening at the column has to be visited before the one on the profile, or
    // the test would not show that the visit ends.
    const auto addOpenings = [&](bool aColumnFirst) {
        openings.Clear();
        if (aColumnFirst) openings.NewRect(TPoint3D{150, 0, 0}, 100, 100);
        openings.NewRect(TPoint3D{0, 480, 0}, 100, 100);
    };
    addOpenings(false);
    TPlausibilityList headOnly;
    TGlobalPlausibility::Check(p, headOnly);
    EXPECT_FALSE(headOnly.Contains(2011));
    EXPECT_TRUE(HasText(headOnly, 2030, 20000173));

    addOpenings(true);
    TPlausibilityList list;
    TGlobalPlausibility::Check(p, list);
    EXPECT_EQ(CountId(list, 2011), 1);
    EXPECT_TRUE(HasText(list, 2011, 400307));
    EXPECT_FALSE(list.Contains(2030));
}

// Neither the approval nor the designed zones are enough alone: Eurocode 2 with zones and the
// approval without them both give message 2017. Only the two together allow the ratio.
TEST_F(GlobalPlausibilityTest, SpanRatioWithDesignedShearZonesIsAllowed) {
    const struct {
        TBemessungsvorschriftPZW Code;
        bool Zones;
        bool Message;
    } cases[] = {{bvEC2, true, true}, {bvEC2_Z_90_9_901, false, true}, {bvEC2_Z_90_9_901, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        TSlab s;
        s.Code = c.Code;
        // A long column: its long sides exceed the influence lengths.
        s.A = 1200;
        s.B = 300;
        TPZWPosition& p = Make(s);
        SetSpans(*p.FLoad, 6500, 6500, 5000, 5000);
        // Set after Make and before Check, on the position's own column. The cast has to succeed
        // for both design codes of the table, otherwise it throws.
        dynamic_cast<TStuetzeEC2&>(*p.FStuetze).FQuerkraftbereicheBemessen = c.Zones;
        TPlausibilityList list;
        TGlobalPlausibility::Check(p, list);
        EXPECT_EQ(list.Contains(2017), c.Message);
        if (c.Message) {
            EXPECT_TRUE(HasText(list, 2017, 20000257));
        }
    }
}

// The check compares with the minimum rounded to whole square millimetres. If the minimum were
// 812.4, then 812 would pass although it is slightly less, and 811 would give message 2004.
TEST_F(GlobalPlausibilityTest, MinimumReinforcementComparesTheRoundedMinimum) {
    TSlab s;
    TPZWPosition& p = Make(s);
    auto& bew = dynamic_cast<TBewehrungEU&>(*p.FBewehrung);
    const double minX =
        bew.GetMinAsxges(p.FStuetze.get(), &bew, dynamic_cast<TBetonEU&>(*p.FBeton), p.FLoad.get());
    // With a minimum of zero there would be nothing to fall short of, and the second half of the
    // test would compare a negative reinforcement.
    ASSERT_GT(minX, 0);
    // The minimum itself passes; a whole square millimetre less does not.
    bew.FBiegebewehrung_Asxges = std::nearbyint(minX);
    // The y direction gets far more than it needs, so that message 2004 can come from the x
    // direction only.
    bew.FBiegebewehrung_Asyges = 1e6;
    {
        TPlausibilityList passes;
        TGlobalPlausibility::Check(p, passes);
        EXPECT_FALSE(passes.Contains(2004));
    }
    bew.FBiegebewehrung_Asxges = std::nearbyint(minX) - 1;
    TPlausibilityList list;
    TGlobalPlausibility::Check(p, list);
    EXPECT_TRUE(HasText(list, 2004, 400318));
    EXPECT_NE(list[0].Description().find("mm²/m"), std::string::npos);
}

// The US slab thickness checks, each once with the values it compares: the thickness against
// the effective depth and the distance of the reinforcement (2006, the required thickness, which
// lies between d = 8 in and 12 in here), and against the effective depth alone (2008: d against
// h, shown only while h < d).
TEST_F(GlobalPlausibilityTest, UsThicknessChecksEachCompareTheirOwnValues) {
    TSlab s;
    s.Code = bvACI318_11_US;
    TPZWPosition& p = Make(s);
    // Both directions get the same depth, so the effective depth compared is 8 in however the two
    // are combined by mean or minimum.
    p.FBeton->FNutzhoehe_dx.SetValueAndUnit(8, lu_in, true);
    p.FBeton->FNutzhoehe_dy.SetValueAndUnit(8, lu_in, true);
    const struct {
        double H;
        const char* Depth;  // the message of 2008 (none: not shown)
        bool Required;      // 2006 shown
    } cases[] = {{7, " (8.000 in > 7.000 in)", true}, {8, nullptr, true}, {12, nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.H);
        // The same position serves all cases and only its thickness changes. At 8 in the depth
        // equals the thickness: 2008 stays away because it needs h < d, while 2006 still appears.
        p.FBeton->FPlattendicke.SetValueAndUnit(c.H, lu_in, true);
        TPlausibilityList list;
        TGlobalPlausibility::Check(p, list);
        const TPlausibility* depth = FindMessage(list, 2008);
        if (c.Depth) {
            ASSERT_NE(depth, nullptr);
            // The whole description is compared, not just its start, so any further value appended
            // to the message would fail here.
            EXPECT_EQ(depth->Description(), GetRes(400279) + c.Depth);
            EXPECT_EQ(depth->Typ(), ptError);
        } else {
            // Id 2008 is also used for a warning, so its presence alone proves nothing; what must
            // be absent is a message of the error kind.
            EXPECT_TRUE(!depth || depth->Typ() != ptError) << (depth ? depth->Description() : "");
        }
        const TPlausibility* required = FindMessage(list, 2006);
        ASSERT_EQ(required != nullptr, c.Required);
        // The required thickness against h, never d against h.
        if (required) {
            EXPECT_EQ(required->Description().find("(8.000 in >"), std::string::npos)
                << required->Description();
        }
    }
}

// Both thickness errors are expected at once: unlike the checks that share an id, 2006 and 2008 do
// not displace each other. The closing bracket in the searched text shows that the unit stands
// after the last value.
TEST_F(GlobalPlausibilityTest, UsSetShowsValuesWithTheirUnit) {
    TSlab s;
    s.Code = bvACI318_11_US;
    TPZWPosition& p = Make(s);
    // 6 in slab, 7 in effective depth: both thickness errors.
    p.FBeton->FPlattendicke.SetValueAndUnit(6, lu_in, true);
    p.FBeton->FNutzhoehe_dx.SetValueAndUnit(7, lu_in, true);
    p.FBeton->FNutzhoehe_dy.SetValueAndUnit(7, lu_in, true);
    TPlausibilityList list;
    TGlobalPlausibility::Check(p, list);
    EXPECT_TRUE(HasText(list, 2006, 400277));
    EXPECT_TRUE(HasText(list, 2008, 400279));
    EXPECT_EQ(FindMessage(list, 2008)->Typ(), ptError);
    EXPECT_NE(FindMessage(list, 2006)->Description().find(" in)"), std::string::npos)
        << FindMessage(list, 2006)->Description();
    // Nothing of the European set.
    EXPECT_FALSE(list.Contains(2043));
}

TEST_F(GlobalPlausibilityTest, EveryCheckTextExistsInBothLanguages) {
    // The ids are listed by hand, so a text used by a new check has to be added here. HasText
    // notices a missing text too, but only for the language in force and for messages that a test
    // provokes.
    const int ids[] = {
        400307,   20000173, 400318,   400319,   20000068, 20000069, 20000070, 20000071, 20000072, 20000073,
        20000247, 20000612, 400277,   400278,   400410,   400411,   400413,   400414,   400279,   400281,
        400363,   20000138, 20000257, 20000258, 400412,   400389,   20001177, 20001178, 20000171, 20000281,
        20000282, 400409,   20000305, 20000313, 20000284, 400364,   20001152, 20001179, 400287,   400272,
        400288,   400273,   400274,   400275,   400282,   400308,   20000007, 20000187, 20000300, 20000299,
        20000314, 20000452, 20009001, 20009002, 20009003, 20009004, 20009005, 20009010, 20009011, 20009012,
        20009013, 20009014, 20009015, 20009016, 20009017};
    for (const int code : {9, 7}) {
        // Each language is loaded into an object of its own, which leaves the texts that GetRes
        // reads for the other tests as they are.
        TGetResources texts(LanguageFromStoredCode(code), (apptest::ShareDir() / "lang").string(), nullptr);
        ASSERT_EQ(texts.Errorstate(), esnoerror);
        for (const int id : ids)
            EXPECT_FALSE(texts.GetRes(id, "").empty()) << "language " << code << ", text " << id;
    }
}

}  // namespace
}  // namespace pzw
