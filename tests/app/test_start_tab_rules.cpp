// The start tab's rules on a position: edges and spans, column and slab types, design codes
// and their menu order, and the documents menu.
#include <gtest/gtest.h>

#include <fstream>

#include "app/start_tab_rules.h"
#include "app_fixture.h"
#include "parameter/model/beton.h"
#include "parameter/model/load.h"
#include "parameter/model/project.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/result_us.h"

namespace pzw::test {
namespace {

namespace fs = std::filesystem;

// Applies the start tab's rule functions to a position and reads the changed model back. Position
// starts the shared project anew with a given design code and returns its current position; the
// tests stop using that reference once they call Position again. Edge, column, slab and code
// changes go through functions such as ToggleEdge and ChangeColumnType, while starting values are
// often set directly on the model. The menu order and item numbers need no project, and the
// documents menu is checked on a small folder tree.
class StartTabRules : public TTempFolderTest {
  protected:
    TPZWPosition& Position(TBemessungsvorschriftPZW aCode) {
        fProject.New(aCode);
        fProject.SetCurrentPosition(fProject.GetCurrentPosition());
        return *fProject.GetCurrentPosition();
    }
    TProject fProject;
};

TEST_F(StartTabRules, ATopEdgeRemovesTheBottomEdgeWhichTakesTheTopSpan) {
    TPZWPosition& position = Position(bvEC2);
    ToggleEdge(position, TEdgeSide::Unten);
    ASSERT_TRUE(position.FStuetze->IsRandUntenOnly());
    // A span different from the default of 5000 mm shows whether the value really moves to the
    // other side.
    position.FLoad->FLOben.SetValueAndUnit(3300, lu_mm, true);
    ToggleEdge(position, TEdgeSide::Oben);
    EXPECT_TRUE(position.FStuetze->IsRandObenOnly());
    // The bottom side is a slab side again and needs a span. It takes the 3300 mm of the top side,
    // which has just become an edge.
    EXPECT_DOUBLE_EQ(position.FLoad->FLUnten.GetValueIn(lu_mm), 3300);
    // The rail arrangement follows the edges: an edge column gets the half orthogonal one without
    // a separate call.
    EXPECT_EQ(position.FEinstellung->FLeistenanordnung, leaHalfOrthogonal);
    // Toggling again removes it.
    ToggleEdge(position, TEdgeSide::Oben);
    EXPECT_TRUE(position.FStuetze->IsInnen());
}

TEST_F(StartTabRules, AWallMayHaveItsTopAndBottomEdgesAtOnce) {
    TPZWPosition& position = Position(bvEC2_Z_90_9_901);
    // The column type has to be set first, because for an ordinary column the second toggle would
    // remove the bottom edge.
    ChangeColumnType(position, stWandZweiseitig);
    ToggleEdge(position, TEdgeSide::Unten);
    ToggleEdge(position, TEdgeSide::Oben);
    // These queries ask for each edge by itself; the "Only" variants used for the ordinary column
    // would be false with both edges present.
    EXPECT_TRUE(position.FStuetze->IsRandOben());
    EXPECT_TRUE(position.FStuetze->IsRandUnten());
}

TEST_F(StartTabRules, ClearingTheEdgesOfAOneSidedWallLeavesTheLeftEdge) {
    TPZWPosition& position = Position(bvEC2_Z_90_9_901);
    ChangeColumnType(position, stWandEinseitig);
    // Choosing the one-sided wall sets two marks. Clearing takes away srtWandLinks but leaves
    // srtLinks, so this column never becomes an interior one here.
    EXPECT_EQ(position.FStuetze->FRaender, (TStuetzeRaenderSet{srtLinks, srtWandLinks}));
    EXPECT_TRUE(ClearEdges(position));
    EXPECT_EQ(position.FStuetze->FRaender, TStuetzeRaenderSet{srtLinks});
    TPZWPosition& interior = Position(bvEC2);
    // An interior column has no edge to clear, which the result false reports.
    EXPECT_FALSE(ClearEdges(interior));
}

TEST_F(StartTabRules, ARemovedEdgeGetsTheDefaultSpanOfTheUnitSystem) {
    struct TCase {
        TBemessungsvorschriftPZW Code;
        double Span;
        TLengthUnit Unit;
    };
    // The three codes cover both unit systems. 200 in are 5080 mm, so a span converted from the
    // metric default of 5000 mm would not pass the first case.
    for (const TCase& c : {TCase{bvCSAA23_3_04_US, 200, lu_in}, TCase{bvCSAA23_3_04_SI, 5000, lu_mm},
                           TCase{bvEC2, 5000, lu_mm}}) {
        SCOPED_TRACE(static_cast<int>(c.Code));
        TPZWPosition& position = Position(c.Code);
        ToggleEdge(position, TEdgeSide::Links);
        ASSERT_TRUE(position.FStuetze->IsRandLinks());
        // ResetEdges undoes the left edge: the side gets a span again and the edge distance RandA
        // returns to 0.
        ResetEdges(position);
        EXPECT_TRUE(position.FStuetze->IsInnen());
        EXPECT_DOUBLE_EQ(position.FLoad->FLLinks.GetValueIn(c.Unit), c.Span);
        EXPECT_DOUBLE_EQ(position.FStuetze->RandA(), 0);
        // DefaultSpan takes no position, so it depends on state left by the calls above: 200 for
        // the first case and 5000 for the others.
        EXPECT_DOUBLE_EQ(DefaultSpan(), c.Span);
    }
}

TEST_F(StartTabRules, AWallColumnTurnsAFootingIntoASolidSlabAndKeepsTheOpeningsUntilTheSlabTypeIsChosen) {
    TPZWPosition& position = Position(bvEC2_Z_90_9_901);
    position.FBeton->FBauteilposition = btEinzelfundament;
    position.FBeton->FAussparungen.NewRect(TPoint3D{1000, 0, 0}, 200, 200);
    // A wall can't stay on a footing, so the slab type changes along with the column type. The
    // opening survives this indirect change.
    ChangeColumnType(position, stWandZweiseitig);
    EXPECT_EQ(position.FBeton->FBauteilposition, btMassivDecke);
    EXPECT_EQ(position.FBeton->FAussparungen.Count(), 1u);
    EXPECT_EQ(position.FEinstellung->FLeistenanordnung, leaHalfOrthogonalWand);
    // The slab is already of this type, yet choosing it still removes the openings. A shortcut for
    // an unchanged type in ChangeSlabType would break this.
    ChangeSlabType(position, btMassivDecke);
    EXPECT_EQ(position.FBeton->FAussparungen.Count(), 0u);
}

TEST_F(StartTabRules, GalleriesOfferTheTypesOfTheCode) {
    const auto tags = [](const std::vector<TGalleryEntry>& aEntries) {
        std::vector<int> out;
        for (const TGalleryEntry& entry : aEntries) out.push_back(entry.Tag);
        return out;
    };
    // The order of the tags is the order in the gallery, so it is compared as well. The American
    // code leaves out tag 2 and adds 5 and 6.
    EXPECT_EQ(tags(ColumnTypeEntries(Position(bvEC2))), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(tags(ColumnTypeEntries(Position(bvACI318_11_US))), (std::vector<int>{0, 1, 3, 4, 5, 6}));
    EXPECT_EQ(tags(SlabTypeEntries(Position(bvEC2))), (std::vector<int>{0, 2, 1, 3}));
    EXPECT_EQ(tags(SlabTypeEntries(Position(bvSIA262_2013))), (std::vector<int>{0, 2}));
    TPZWPosition& wall = Position(bvEC2_Z_90_9_901);
    ChangeColumnType(wall, stWandZweiseitig);
    // The slab types offered depend on the column as well as the code: for this wall, tags 1 and 3
    // of the EC2 list give way to 4.
    EXPECT_EQ(tags(SlabTypeEntries(wall)), (std::vector<int>{0, 2, 4}));
}

TEST(StartTabDesignCodes, MenuOrderPutsTheCodesOfTheLanguagesCountryFirst) {
    using V = std::vector<TBemessungsvorschriftPZW>;
    // The basic order is EC2, SIA, ACI, CSA, two codes each. The pair of the language's country
    // moves to the front, and the others keep their order, as does each pair within itself. For
    // lsEN_GB the front pair is already EC2, so nothing moves.
    EXPECT_EQ(DesignCodeMenuOrder(lsEN_CA),
              (V{bvCSAA23_3_04_US, bvCSAA23_3_04_SI, bvEC2, bvEC2_Z_90_9_901, bvSIA262_2013Gutachten,
                 bvSIA262_2013, bvACI318_11_US, bvACI318_11_SI}));
    EXPECT_EQ(DesignCodeMenuOrder(lsDE_CH),
              (V{bvSIA262_2013Gutachten, bvSIA262_2013, bvEC2, bvEC2_Z_90_9_901, bvACI318_11_US,
                 bvACI318_11_SI, bvCSAA23_3_04_US, bvCSAA23_3_04_SI}));
    EXPECT_EQ(DesignCodeMenuOrder(lsEN_US),
              (V{bvACI318_11_US, bvACI318_11_SI, bvEC2, bvEC2_Z_90_9_901, bvSIA262_2013Gutachten,
                 bvSIA262_2013, bvCSAA23_3_04_US, bvCSAA23_3_04_SI}));
    EXPECT_EQ(DesignCodeMenuOrder(lsEN_GB),
              (V{bvEC2, bvEC2_Z_90_9_901, bvSIA262_2013Gutachten, bvSIA262_2013, bvACI318_11_US,
                 bvACI318_11_SI, bvCSAA23_3_04_US, bvCSAA23_3_04_SI}));
}

TEST(StartTabDesignCodes, EachCodeHasItsChangeItem) {
    // The table also holds bvGutachten and bvSIA, which the menu order above doesn't list; a
    // position with one of them still gets an item number.
    const std::pair<TBemessungsvorschriftPZW, int> items[] = {
        {bvGutachten, 101},     {bvSIA, 102},          {bvSIA262_2013Gutachten, 103},
        {bvSIA262_2013, 104},   {bvEC2, 105},          {bvEC2_Z_90_9_901, 106},
        {bvACI318_11_US, 107},  {bvACI318_11_SI, 108}, {bvCSAA23_3_04_US, 109},
        {bvCSAA23_3_04_SI, 110}};
    for (const auto& [code, item] : items) EXPECT_EQ(DesignCodeItem(code), item) << static_cast<int>(code);
}

TEST_F(StartTabRules, ChangingTheCodeClearsTheResultsAndTheConstructiveRails) {
    TPZWPosition& position = Position(bvSIA262_2013);
    position.FKonstruktiveLeisten = true;
    // Gives the position something to lose, so that the count of 0 after the change proves the
    // clearing.
    position.FResultList->NewResult(bvSIA262_2013, 300, 300, stEckig, 200);
    ChangeDesignCode(position, bvEC2);
    EXPECT_EQ(position.Bemessungsvorschrift(), bvEC2);
    EXPECT_EQ(position.FResultList->Count(), 0u);
    EXPECT_FALSE(position.FKonstruktiveLeisten);
}

// The question about lost results only where there are results to lose: a European result, a
// North American one, none.
TEST_F(StartTabRules, ACodeChangeLosesResultsOnlyWhereThePositionHasThem) {
    // European and North American results live in two separate lists, and the check has to notice
    // an entry in either. Starting the project anew for the second half leaves no European result
    // behind.
    TPZWPosition& european = Position(bvEC2);
    EXPECT_FALSE(CodeChangeLosesResults(european));
    european.FResultList->NewResult(bvEC2, 300, 300, stEckig, 200);
    EXPECT_TRUE(CodeChangeLosesResults(european));
    TPZWPosition& american = Position(bvACI318_11_SI);
    EXPECT_FALSE(CodeChangeLosesResults(american));
    american.FResultListUS->AddResult();
    EXPECT_TRUE(CodeChangeLosesResults(american));
}

// A cover the new code raised is named with both values; one left alone is not.
TEST_F(StartTabRules, TheCoversACodeChangeRaisedAreNamed) {
    TPZWPosition& position = Position(bvACI318_11_SI);
    position.FBeton->FBetondeckungOben.SetValueAndUnit(15, lu_mm, false);
    position.FBeton->FBetondeckungUnten.SetValueAndUnit(40, lu_mm, false);
    // A copy of the values in millimetres, taken before the change, since the position itself only
    // knows the current covers.
    const TCoversMm before = CoversOf(position);
    EXPECT_DOUBLE_EQ(before.Oben, 15);
    EXPECT_TRUE(RaisedCovers(before, position).empty());
    position.FBeton->FBetondeckungOben.SetValueAndUnit(20, lu_mm, false);
    const std::vector<std::string> lines = RaisedCovers(before, position);
    // Only the top cover rose, from 15 to 20. The bottom one stayed at 40 and gets no line.
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 tests for a prefix: the line has to start with the old value. The new
    // value is looked for after the arrow, which leaves the wording between them open.
    EXPECT_EQ(lines.front().rfind("c_o: 15", 0), 0u) << lines.front();
    EXPECT_NE(lines.front().find("→ 20"), std::string::npos) << lines.front();
}

class DocumentsMenu : public TTempFolderTest {};

TEST_F(DocumentsMenu, FoldersShowForTheCodeOfTheirCountryMark) {
    // The last word of a name is the country mark. The hidden folder carries a valid mark too, so
    // only its leading dot can keep it out.
    for (const char* folder : {"Dokumente CH", "Dokumente EN", "Manuals US", ".hidden EN"})
        fs::create_directories(fDir / folder);
    std::ofstream(fDir / "Dokumente EN" / "approval.pdf") << "%PDF";
    std::ofstream(fDir / "readme.pdf") << "%PDF";
    std::ofstream(fDir / "notes.txt") << "x";
    struct TCase {
        TBemessungsvorschriftPZW Code;
        std::vector<std::string> Visible;
    };
    // The expected captions say "Documents" where the folders say "Dokumente": ListDocuments puts
    // its last argument in place of that word and leaves other names, such as "Manuals US", alone.
    for (const TCase& c : {TCase{bvEC2, {"Documents EN"}}, TCase{bvSIA262_2013Gutachten, {"Documents CH"}},
                           TCase{bvACI318_11_SI, {"Manuals US"}}, TCase{bvSIA, {}}}) {
        SCOPED_TRACE(static_cast<int>(c.Code));
        const std::vector<TDocumentsEntry> entries = ListDocuments(fDir, "pdf", c.Code, "Documents");
        std::vector<std::string> visible, all;
        for (const TDocumentsEntry& entry : entries) {
            all.push_back(entry.Caption);
            // Folders of other countries are still returned, with Visible off. That is why the
            // full list below is the same for every code, even for bvSIA, which shows no folder.
            if (entry.IsFolder && entry.Visible) visible.push_back(entry.Caption);
        }
        EXPECT_EQ(visible, c.Visible);
        // Folders by name, then the folder's own documents; hidden folders and other files left out.
        EXPECT_EQ(all,
                  (std::vector<std::string>{"Documents CH", "Documents EN", "Manuals US", "readme.pdf"}));
        // Entry 1 is the EN folder by name order. Its document is found under it and not in the
        // outer list.
        ASSERT_EQ(entries[1].Children.size(), 1u);
        EXPECT_EQ(entries[1].Children[0].Caption, "approval.pdf");
    }
}

}  // namespace
}  // namespace pzw::test
