// The project: its positions, the current one, the project kind and the load answers.

#include <gtest/gtest.h>

#include <stdexcept>

#include "dynamic_type.h"
#include "metric_units_fixture.h"
#include "parameter/model/project.h"
#include "units/quantities.h"

namespace pzw {
namespace {

using ProjectTest = MetricUnitsTest;

// The current position is found on demand: an empty list answers null, and a position added later
// is picked up without any call to SetCurrentPosition. The second identical call checks that
// asking does not move the answer on.
TEST_F(ProjectTest, CurrentPositionDefaultsToTheFirst) {
    TProject project;
    EXPECT_EQ(project.GetCurrentPosition(), nullptr);
    TPZWPosition* first = project.FPositions->NewPosition(bvEC2);
    project.FPositions->NewPosition(bvSIA);
    EXPECT_EQ(project.GetCurrentPosition(), first);
    EXPECT_EQ(project.GetCurrentPosition(), first);
}

TEST_F(ProjectTest, NewLeavesOneCurrentPositionAndEmptyHeader) {
    TProject project;
    project.FBauteil = "Decke 2.OG";
    project.FPositions->NewPosition(bvEC2);
    // The EC2 position and the text set above give New something to discard: afterwards the list
    // holds one position, of the code passed in.
    project.New(bvACI318_11_US);
    ASSERT_EQ(project.FPositions->Count(), 1u);
    EXPECT_EQ(project.GetCurrentPosition(), (*project.FPositions)[0]);
    EXPECT_EQ(project.GetCurrentPosition()->Bemessungsvorschrift(), bvACI318_11_US);
    EXPECT_TRUE(project.FBauteil.empty());
    EXPECT_EQ(project.FReportType, rtLang);
    // New does not switch the display units; making the position current does.
    EXPECT_EQ(TLengthValue::GlobalUnit, lu_mm);
    project.SetCurrentPosition(project.GetCurrentPosition());
    EXPECT_EQ(TLengthValue::GlobalUnit, lu_in);
}

TEST_F(ProjectTest, DuplicateHasItsOwnObjects) {
    TPZWPositions list;
    TPZWPosition* source = list.NewPosition(bvSIA262_2013);
    source->FStuetze->FA.SetValueAndUnit(380, lu_mm, true);
    source->FIsSelected = true;
    // Index 0 puts the copy in front of its source, which moves to index 1. The source pointer is
    // used again below, so positions must keep their address when the list grows.
    TPZWPosition* copy = list.DuplicatePosition(*source, 0);
    ASSERT_EQ(list[0], copy);
    EXPECT_EQ(copy->Bemessungsvorschrift(), bvSIA262_2013);
    // The column's class depends on the design code, so the copy has to build the same derived
    // class and not just a base column with the same values.
    EXPECT_EQ(testing::DynamicType(*copy->FStuetze), typeid(TStuetzeSIA2013));
    EXPECT_EQ(copy->SaveToBytes().size(), source->SaveToBytes().size());
    EXPECT_FALSE(copy->FIsSelected);
    // If both positions shared one column object, this write would show up as 600 in the source.
    copy->FStuetze->FA.SetValueAndUnit(600, lu_mm, true);
    EXPECT_DOUBLE_EQ(source->FStuetze->A(), 380);
    EXPECT_THROW(list.NewPosition(bvEC2, 5), std::out_of_range);
}

TEST_F(ProjectTest, MoveRemoveAndDeleteTheCurrentPosition) {
    TProject project;
    TPZWPosition* a = project.FPositions->NewPosition(bvEC2);
    TPZWPosition* b = project.FPositions->NewPosition(bvEC2);
    TPZWPosition* c = project.FPositions->NewPosition(bvEC2);
    // the first moved onto the third: out at 0, in at 2
    project.FPositions->Move(0, 2);
    EXPECT_EQ(project.FPositions->IndexOf(b), 0);
    EXPECT_EQ(project.FPositions->IndexOf(c), 1);
    EXPECT_EQ(project.FPositions->IndexOf(a), 2);
    // With three entries the last valid target is 2. The refused move must leave the order b, c, a
    // as it was; the indices checked further down rely on it.
    EXPECT_THROW(project.FPositions->Move(0, 3), std::out_of_range);
    project.SetCurrentPosition(c);
    // The position being deleted is the current one. After this call c serves merely as an address
    // to look up, so IndexOf and the second DeletePosition must compare it without reading through
    // it.
    EXPECT_TRUE(project.DeletePosition(c));
    EXPECT_EQ(project.FPositions->IndexOf(c), -1);
    EXPECT_EQ(project.FPositions->Count(), 2u);
    // no dangling current position: the first becomes current on demand
    EXPECT_EQ(project.GetCurrentPosition(), b);
    EXPECT_FALSE(project.DeletePosition(c));
    TPZWPositions other;
    // A list refuses to remove a position it does not hold; a stays in the project at index 1,
    // behind b.
    EXPECT_FALSE(other.Remove(a));
    EXPECT_EQ(project.FPositions->IndexOf(a), 1);
}

TEST_F(ProjectTest, ListQueries) {
    TPZWPositions list;
    // On an empty list the "all" queries are true and the "is there one" query is false.
    EXPECT_TRUE(list.AllPositionsEU());
    EXPECT_TRUE(list.AllPrintableLong());
    EXPECT_FALSE(list.IsStahlpilzVorhanden());
    list.NewPosition(bvEC2);
    EXPECT_TRUE(list.AllPositionsEU());
    list.NewPosition(bvCSAA23_3_04_SI);
    // A single Canadian position is enough to turn the answer for the whole list.
    EXPECT_FALSE(list.AllPositionsEU());
    EXPECT_FALSE(list.AllPrintableShort());
    list.SetAllIsSelected();
    EXPECT_TRUE(list[0]->FIsSelected && list[1]->FIsSelected);
}

TEST_F(ProjectTest, ProjectKind) {
    // The design code decides the kind, not the units: the SI variant of ACI 318 still makes a US
    // project. bvGutachten counts as Swiss although its name carries no country.
    const std::pair<TBemessungsvorschriftPZW, TProjektKennungType> cases[] = {
        {bvGutachten, pktCH}, {bvSIA262_2013, pktCH}, {bvEC2_Z_90_9_901, pktEU}, {bvACI318_11_SI, pktUS}};
    for (auto [code, kind] : cases) {
        TProject project;
        project.New(code);
        EXPECT_EQ(project.ProjektKennung(), kind) << static_cast<int>(code);
    }
    TProject empty;
    // Without a position there is no code to ask, and the kind falls back to the European one.
    EXPECT_EQ(empty.ProjektKennung(), pktEU);
}

// Services that answer as told and count the calls.
class TFakeFileIO : public IProjectFileIO {
  public:
    // LegacyRefused is tested before Legacy, so it wins when both are set.
    bool Legacy = false;
    bool LegacyRefused = false;
    bool Current = false;
    int LoadCalls = 0;
    bool ConvertFromLegacyFile(TProject&, const std::filesystem::path&) override {
        // The exception stands for an older file that cannot be imported; returning false means
        // the file is not an older one and the current reader may try.
        if (LegacyRefused) throw std::runtime_error("damaged older project file");
        return Legacy;
    }
    bool LoadFromFile(TProject& aProject, const std::filesystem::path&) override {
        // Counted before the answer is given, so a failed attempt counts too.
        ++LoadCalls;
        if (Current) aProject.FPositions->NewPosition(bvEC2);
        return Current;
    }
    void SaveToFile(TProject&, const std::filesystem::path&) override {}
};

TEST_F(ProjectTest, LoadAnswersThreeStates) {
    TProject project;
    EXPECT_EQ(project.LoadFromFile("p.pzw"), TProjectLoadResult::Failed);  // no services
    // Without services loading answers Failed, but saving throws.
    EXPECT_THROW(project.SaveToFile("p.pzw"), std::logic_error);
    TFakeFileIO io;
    // The services are a static pointer to a local object. It has to be reset before io goes out
    // of scope, or later tests would call through a dangling pointer.
    TProject::SetFileIO(&io);
    EXPECT_EQ(project.LoadFromFile("p.pzw"), TProjectLoadResult::Failed);
    io.Current = true;
    EXPECT_EQ(project.LoadFromFile("p.pzw"), TProjectLoadResult::Loaded);
    // Current stays true, so a wrongly consulted reader would succeed as well; the call count is
    // what gives it away.
    io.Legacy = true;
    const int before = io.LoadCalls;
    EXPECT_EQ(project.LoadFromFile("old.pzw"), TProjectLoadResult::ConvertedFromLegacy);
    EXPECT_EQ(io.LoadCalls, before);  // the current reader is not asked after a conversion
    TProject::SetFileIO(nullptr);
}

// An older file the import refuses leaves the project as it was: its current position too, and
// with it the display units.
TEST_F(ProjectTest, ARefusedImportKeepsTheCurrentPosition) {
    TProject project;
    project.FPositions->NewPosition(bvEC2);
    // The US position is deliberately the second one. Had the refused import cleared the current
    // position, the getter would fall back to the first, an EC2 position, and the comparison at
    // the end would fail.
    TPZWPosition* us = project.FPositions->NewPosition(bvACI318_11_US);
    project.SetCurrentPosition(us);
    TFakeFileIO io;
    io.LegacyRefused = true;
    TProject::SetFileIO(&io);
    EXPECT_THROW(project.LoadFromFile("old.pzw"), std::runtime_error);
    TProject::SetFileIO(nullptr);
    EXPECT_EQ(project.GetCurrentPosition(), us);
    EXPECT_EQ(TLengthValue::GlobalUnit, lu_in);
}

}  // namespace
}  // namespace pzw
