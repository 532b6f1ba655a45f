// The window-free project rules: the design code of a new project by locale, the repairs after
// opening, the name a "save as" writes.
#include <gtest/gtest.h>

#include "app/project_handling.h"
#include "app_fixture.h"
#include "data/pzw_db.h"
#include "parameter/model/project.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/result_us.h"

namespace pzw::test {
namespace {

// Table tests pass literal inputs to free functions, while the ProjectRepairs tests build
// positions and results in memory, run one repair over the whole project and check what is left. A
// repair returns true when it changed something and false when the project already met its rule,
// which two of the tests confirm by running the repair twice. The anchor repair also needs the
// product catalogue from dmPZWDB(), as it compares the product GUIDs stored in the rails with it.
// References and pointers taken while building are used again after the repair, except those to
// results it dropped.
TEST(ProjectHandling, TheLocaleChoosesKindAndCodeOfANewProject) {
    struct TCase {
        const char* Locale;
        std::int32_t Lcid;
        TProjektKennungType Kind;
        TBemessungsvorschriftPZW Code;
    };
    // The names vary in form on purpose: underscore or hyphen, with or without an encoding or an
    // "@" suffix, and the LCID must come out the same way. Language alone does not decide: fr_CH
    // gives the Swiss code but fr_CA the Canadian one. "C" maps to LCID 0, which falls back to the
    // European kind with bvEC2.
    const TCase cases[] = {
        {"en_US.UTF-8", 1033, pktUS, bvACI318_11_US},
        {"de_CH", 2055, pktCH, bvSIA262_2013Gutachten},
        {"it-CH", 2064, pktCH, bvSIA262_2013Gutachten},
        {"fr_CH@euro", 4108, pktCH, bvSIA262_2013Gutachten},
        {"fr_CA", 3084, pktUS, bvCSAA23_3_04_SI},
        {"en_CA", 4105, pktUS, bvCSAA23_3_04_SI},
        {"de_DE", 1031, pktEU, bvEC2},
        {"C", 0, pktEU, bvEC2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Locale);
        EXPECT_EQ(LcidFromLocaleName(c.Locale), c.Lcid);
        const TLocaleDefaults defaults = LocaleDefaults(LcidFromLocaleName(c.Locale));
        EXPECT_EQ(defaults.Kind, c.Kind);
        EXPECT_EQ(defaults.Code, c.Code);
    }
}

TEST(ProjectHandling, StoredCodesAboveTheLastCodeAreNoCode) {
    TBemessungsvorschriftPZW code = bvEC2;
    EXPECT_TRUE(DesignCodeFromStored(9, code));
    EXPECT_EQ(code, bvCSAA23_3_04_SI);
    EXPECT_FALSE(DesignCodeFromStored(12, code));
    EXPECT_FALSE(DesignCodeFromStored(-1, code));
    // A refused number leaves the out parameter alone: it still holds what the accepted 9 wrote,
    // not a value made from 12 or -1.
    EXPECT_EQ(code, bvCSAA23_3_04_SI);
}

TEST(ProjectHandling, SaveAsForcesTheProjectExtension) {
    EXPECT_EQ(ProjectFileNameWithExtension("/home/ing/Decke"), "/home/ing/Decke.pzwc");
    EXPECT_EQ(ProjectFileNameWithExtension("/home/ing/Decke.txt"), "/home/ing/Decke.pzwc");
    EXPECT_EQ(ProjectFileNameWithExtension("/home/ing/Decke.pzwc"), "/home/ing/Decke.pzwc");
    // The dot belongs to the folder, not the file. Cutting at the last dot of the whole path would
    // give "/home/ing.pzwc" and lose the file name.
    EXPECT_EQ(ProjectFileNameWithExtension("/home/ing.v2/Decke"), "/home/ing.v2/Decke.pzwc");
    EXPECT_EQ(FileNameOnly("/home/ing/Decke.pzwc"), "Decke.pzwc");
}

class ProjectRepairs : public TTempFolderTest {
  protected:
    // The returned reference is to the position held by fProject, so a test can go on using it
    // after adding further positions and after a repair.
    TPZWPosition& Add(TBemessungsvorschriftPZW aCode) { return *fProject.FPositions->NewPosition(aCode); }
    // A result whose first rail names the anchor product aGuid.
    static TCustomResult& WithProduct(TCustomResult& aResult, const std::string& aGuid) {
        // The GUID sits three levels down, in a rail of a string of the result, so both have to be
        // created first. Returning the same result lets the caller set further fields in one
        // expression.
        TSchienenstrang* string = aResult.Stranglist()->NewStrang(leaAngular);
        string->SchienenList().NewRail(string)->FAnkertyp = aGuid;
        return aResult;
    }
    TProject fProject;
};

TEST_F(ProjectRepairs, SIA2003PositionsBecomeSIA2013) {
    TPZWPosition& plain = Add(bvSIA);
    TPZWPosition& report = Add(bvGutachten);
    TPZWPosition& ec2 = Add(bvEC2);
    EXPECT_TRUE(UpgradeSIA2003Positions(fProject));
    EXPECT_EQ(plain.Bemessungsvorschrift(), bvSIA262_2013);
    EXPECT_EQ(report.Bemessungsvorschrift(), bvSIA262_2013Gutachten);
    EXPECT_EQ(ec2.Bemessungsvorschrift(), bvEC2);
    // A second run finds nothing left to convert and reports no change, so an upgraded project is
    // not taken for modified again.
    EXPECT_FALSE(UpgradeSIA2003Positions(fProject));
}

TEST_F(ProjectRepairs, ResultsOfAnAnchorMissingFromTheCatalogueAreDroppedAndTheBestOfTheRestIsCurrent) {
    ASSERT_NE(dmPZWDB(), nullptr);
    const TAnchorListEU& anchors = dmPZWDB()->PZWDB().AnchorListEU();
    ASSERT_GT(anchors.Count(), 0u);
    // Taking the known GUID from the catalogue itself keeps the test independent of which products
    // it lists.
    const std::string known = GUIDToString(anchors[0].GUID);
    const std::string unknown = "{00000000-0000-0000-0000-0000000000AB}";
    TPZWPosition& position = Add(bvEC2);
    TResultListEU& list = *position.FResultList;
    TCustomResultEU* gone = list.NewResult(bvEC2, 300, 300, stEckig, 200);
    WithProduct(*gone, unknown);
    TCustomResultEU* kept = list.NewResult(bvEC2, 300, 300, stEckig, 200);
    WithProduct(*kept, known).FResultKind = rkPZWErforderlich;
    list.NewResult(bvEC2, 300, 300, stEckig, 200);  // no strings: not checked
    // The result about to be dropped is made current, so the repair has to choose another one as
    // well as delete this one.
    list.SetCurrentResult(gone);
    EXPECT_TRUE(RemoveUnknownAnchorResults(fProject, *dmPZWDB()));
    // Of three results one goes: the kept one names a listed product, and the one without strings
    // has no product to look up.
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list[0], kept);
    EXPECT_NE(list.CurrentResult(), nullptr);
    EXPECT_FALSE(RemoveUnknownAnchorResults(fProject, *dmPZWDB()));
}

TEST_F(ProjectRepairs, AResultWithoutResistancesDropsTheEuropeanResultsAndTheMessages) {
    TPZWPosition& broken = Add(bvEC2);
    TCustomResultEU* current = broken.FResultList->NewResult(bvEC2, 300, 300, stEckig, 200);
    broken.FResultList->SetCurrentResult(current);
    broken.FPlausibilityList->AddPlausibility(2001, ptNote, pmtResult, "note");
    TPZWPosition& sound = Add(bvEC2);
    TCustomResultEU* good = sound.FResultList->NewResult(bvEC2, 300, 300, stEckig, 200);
    // This value is what sets the sound position apart from the broken one, whose result has no
    // resistance set. One nonzero resistance is enough, since Fvrdmax is not set here.
    good->Fvrdc = 0.5;
    sound.FResultList->SetCurrentResult(good);
    EXPECT_TRUE(RemoveInvalidResults(fProject));
    EXPECT_EQ(broken.FResultList->Count(), 0u);
    EXPECT_EQ(broken.FResultList->CurrentResult(), nullptr);
    // The message goes with the results it was reported for, so the position does not show a note
    // about a calculation it no longer holds.
    EXPECT_EQ(broken.FPlausibilityList->Count(), 0u);
    EXPECT_EQ(sound.FResultList->Count(), 1u);
}

// A wall's check under the approval leaves v_Rd,c and v_Rd,max of the result at zero (it holds
// its resistances per wall side): the calculated wall keeps its results.
TEST_F(ProjectRepairs, AWallResultWithoutSlabResistancesStays) {
    for (const TStuetzentyp wall : {stWandEinseitig, stWandZweiseitig}) {
        TPZWPosition& position = Add(bvEC2_Z_90_9_901);
        TResultListEU& list = *position.FResultList;
        TCustomResultEU* result = list.NewResult(bvEC2_Z_90_9_901, 300, 3000, wall, 250);
        // Guards the premise of the test: the code and the wall support type together must make
        // NewResult create the wall class, otherwise the check below would be run on a slab
        // result.
        ASSERT_NE(dynamic_cast<TResultEC2_Z90_9_901Wand*>(result), nullptr);
        result->FResultKind = rkPZWErforderlich;
        list.SetCurrentResult(result);
        position.FPlausibilityList->AddPlausibility(2001, ptNote, pmtResult, "note");
    }
    // Both wall positions are in the project by now, so one call covers the one-sided and the
    // two-sided wall, and false means neither was touched.
    EXPECT_FALSE(RemoveInvalidResults(fProject));
    for (std::size_t i = 0; i < fProject.FPositions->Count(); ++i) {
        const TPZWPosition& position = *(*fProject.FPositions)[i];
        EXPECT_EQ(position.FResultList->Count(), 1u) << i;
        EXPECT_NE(position.FResultList->CurrentResult(), nullptr) << i;
        EXPECT_EQ(position.FPlausibilityList->Count(), 1u) << i;
    }
}

TEST_F(ProjectRepairs, ConstructiveRailsStayOnlyUnderSIA2013) {
    TPZWPosition& sia = Add(bvSIA262_2013);
    TPZWPosition& ec2 = Add(bvEC2);
    sia.FKonstruktiveLeisten = ec2.FKonstruktiveLeisten = true;
    // True comes from the EC2 position alone; the SIA 2013 position keeps its flag although both
    // had it set.
    EXPECT_TRUE(ResetKonstruktiveLeisten(fProject));
    EXPECT_TRUE(sia.FKonstruktiveLeisten);
    EXPECT_FALSE(ec2.FKonstruktiveLeisten);
}

TEST(CommandLine, AWholeNumberIsAWindowHandle) {
    // The whole argument has to be a number that fits: "12a" and "2024.pzwc" start with digits but
    // are refused, as is a lone sign. The last case has 20 digits, more than the 64-bit maximum of
    // 18446744073709551615 allows, so overflow counts as no handle.
    const struct {
        const char* Argument;
        bool Handle;
    } cases[] = {{"12345", true},        {"-7", true},         {"0", true},
                 {"12a", false},         {"", false},          {"-", false},
                 {"/tmp/a.pzwc", false}, {"2024.pzwc", false}, {"99999999999999999999", false}};
    for (const auto& c : cases) EXPECT_EQ(IsWindowHandleArgument(c.Argument), c.Handle) << c.Argument;
}

}  // namespace
}  // namespace pzw::test
