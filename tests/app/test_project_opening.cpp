// Opening a project file without a window: the files that open, and those that do not (missing,
// a folder, empty, broken, of a newer version, a position the program cannot take), whose
// messages name the file and the position and which leave the open project as it was; the
// settling after the pages show the project, and the message of stored inputs no editor takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/project_opening.h"
#include "app_fixture.h"
#include "data/dm_pzw.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/beton.h"
#include "parameter/model/project.h"
#include "parameter/results/result_eu.h"
#include "platform/ini_settings.h"
#include "platform/language_texts.h"
#include "units/unit_system.h"

namespace pzw::test {
namespace {

namespace fs = std::filesystem;

// The first line of every failed open, the advice lines of the English texts.
std::string CouldNotOpen(const fs::path& aFile) {
    return "The project \"" + aFile.string() + "\" could not be opened.\n";
}
const std::string kBackup = "\nOpen a backup copy of the project, or ask its author for the file again.";
const std::string kCheckName = "\nCheck the name and the folder of the file.";

class ProjectOpening : public TTempFolderTest {
  protected:
    void SetUp() override {
        TTempFolderTest::SetUp();
        LanguageResources()->SetLanguageselect(lsEN_GB);
        fSettings = std::make_unique<TIniSettings>(fDir / "user.ini", TIniSettings::TAccess::ReadWrite);
        fData = std::make_unique<TdmPZW>(*fSettings);
        fData->OnChange() = [this](int aItem) { fDelivered.push_back(aItem); };
    }
    void TearDown() override {
        fData.reset();
        TTempFolderTest::TearDown();
    }
    // Writes a project of positions of the codes, named B1, B2, ... in turn.
    fs::path Write(const std::string& aName, std::initializer_list<TBemessungsvorschriftPZW> aCodes) {
        TProject project;
        int number = 0;
        for (TBemessungsvorschriftPZW code : aCodes)
            project.FPositions->NewPosition(code)->FNumber = "B" + std::to_string(++number);
        project.FBauvorhaben = "Written by the test";
        const fs::path file = fDir / aName;
        project.SaveToFile(file);
        SwitchUnitSystem(false);
        return file;
    }
    // The open project the failed opens must leave alone: a US position (its display units are
    // US customary), its project's name.
    void HoldAnOpenProject() {
        TProject& open = fData->Project();
        open.FBauvorhaben = "mine";
        TPZWPosition* position = open.FPositions->NewPosition(bvACI318_11_US);
        open.SetCurrentPosition(position);
        ASSERT_EQ(TLengthValue::GlobalUnit, lu_in);
    }
    std::unique_ptr<TIniSettings> fSettings;
    std::unique_ptr<TdmPZW> fData;
    std::vector<int> fDelivered;
};

TEST_F(ProjectOpening, AFileOpensAtThePositionAskedForAsItsFileHoldsIt) {
    const fs::path file = Write("three.pzwc", {bvEC2, bvEC2, bvEC2});
    HoldAnOpenProject();
    fData->SetChanged(true);
    fDelivered.clear();
    struct TCase {
        int Index;
        std::size_t Current;
    };
    // An index the file has not makes the first position current.
    for (const TCase c : {TCase{2, 2}, TCase{0, 0}, TCase{5, 0}, TCase{-1, 0}, TCase{3, 0}}) {
        SCOPED_TRACE(c.Index);
        const TProjectOpening opening = OpenProjectFileInto(*fData, file.string(), c.Index, nullptr);
        ASSERT_TRUE(opening.Opened);
        EXPECT_EQ(opening.Failure, "");
        EXPECT_EQ(opening.FileName, file.string());
        EXPECT_FALSE(opening.Upgraded);
        EXPECT_FALSE(opening.Repaired);
        const TProject& project = fData->Project();
        EXPECT_EQ(project.FBauvorhaben, "Written by the test");
        EXPECT_EQ(project.FFileName, file.string());
        ASSERT_EQ(project.FPositions->Count(), 3u);
        EXPECT_EQ(fData->GetCurrentPosition(), (*project.FPositions)[c.Current]);
        EXPECT_EQ(fData->GetCurrentPosition()->FNumber, "B" + std::to_string(c.Current + 1));
        EXPECT_FALSE(fData->Changed());
        EXPECT_EQ(fData->LastChangedItem(), item::kNone);
        // The file's metric position is shown in its units.
        EXPECT_EQ(TLengthValue::GlobalUnit, lu_mm);
    }
    // A name relative to the working folder is opened as the absolute one.
    const fs::path here = fs::current_path();
    fs::current_path(fDir);
    const TProjectOpening relative = OpenProjectFileInto(*fData, "three.pzwc", 0, nullptr);
    fs::current_path(here);
    EXPECT_TRUE(relative.Opened);
    EXPECT_EQ(relative.FileName, file.string());
    EXPECT_EQ(fData->Project().FFileName, file.string());
    // Nothing was delivered as an edit.
    EXPECT_TRUE(fDelivered.empty());
}

// Every file that does not open says which file and why, in the user's words (a position the
// program cannot take by its name), and leaves the open project, its current position and its
// display units as they were.
TEST_F(ProjectOpening, AFileThatDoesNotOpenIsNamedWithItsReasonAndNothingIsLost) {
    const fs::path good = Write("good.pzwc", {bvEC2});
    std::ofstream(fDir / "empty.pzwc", std::ios::binary);
    std::ofstream(fDir / "broken.pzwc", std::ios::binary) << "\xDC\x7F\x41\x02 not a zlib stream";
    {
        // The good file with the last byte of its check sum changed.
        std::ifstream in(good, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bytes.back() = static_cast<char>(bytes.back() ^ 0x5A);
        std::ofstream(fDir / "damaged.pzwc", std::ios::binary) << bytes;
    }
    std::ofstream(fDir / "newer.pzwc", std::ios::binary)
        << R"({"FSoftwareGUID":"{F2F6FB00-B470-4BBE-BE50-F772277E31D6}","FSoftware":"stPZW","FVersion":2})";
    {
        // One opening more in the second position than a position can have.
        TProject project;
        project.FPositions->NewPosition(bvEC2)->FNumber = "B1";
        TPZWPosition& position = *project.FPositions->NewPosition(bvEC2);
        position.FNumber = "B2";
        for (int i = 0; i <= TAussparungList::kMaxCount; ++i)
            position.FBeton->FAussparungen.NewRect(TPoint3D{0, 600.0 + 300 * i, 0}, 100, 100);
        project.SaveToFile(fDir / "openings.pzwc");
        SwitchUnitSystem(false);
    }
    fs::create_directories(fDir / "folder.pzwc");
    HoldAnOpenProject();
    fData->SetChanged(true);
    fDelivered.clear();
    const TPZWPosition* before = fData->GetCurrentPosition();
    const std::size_t count = fData->Project().FPositions->Count();

    struct TCase {
        const char* Name;
        std::string Reason;  // the second and third line
        bool Note;
    };
    const TCase cases[] = {
        {"missing.pzwc", "The file does not exist." + kCheckName, true},
        {"folder.pzwc", "The name is that of a folder." + kCheckName, true},
        {"empty.pzwc", "The file is empty." + kBackup, false},
        {"broken.pzwc", "The file is damaged." + kBackup, false},
        {"damaged.pzwc", "The file is damaged." + kBackup, false},
        {"newer.pzwc",
         "The file was written by a newer version of the program.\nOpen it with the newer version of the "
         "program.",
         false},
        {"openings.pzwc",
         "The position \"B2\" holds more openings than a position can have (at most 10)." + kBackup, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path file = fDir / c.Name;
        const TProjectOpening opening = OpenProjectFileInto(*fData, file.string(), 0, nullptr);
        EXPECT_FALSE(opening.Opened);
        EXPECT_EQ(opening.FileName, file.string());
        EXPECT_EQ(opening.Failure, CouldNotOpen(file) + c.Reason);
        EXPECT_EQ(opening.FailureIsNote, c.Note);
        for (const char* foreign : {"zlib", "incorrect", "check sum", "JSON", "persist"})
            EXPECT_EQ(opening.Failure.find(foreign), std::string::npos) << foreign;
        // Nothing lost: the open project, its position, its unsaved state, its units.
        EXPECT_EQ(fData->Project().FBauvorhaben, "mine");
        EXPECT_EQ(fData->Project().FPositions->Count(), count);
        EXPECT_EQ(fData->GetCurrentPosition(), before);
        EXPECT_EQ(before->Bemessungsvorschrift(), bvACI318_11_US);
        EXPECT_TRUE(fData->Changed());
        EXPECT_EQ(TLengthValue::GlobalUnit, lu_in);
        // Settling an opening that opened nothing changes nothing.
        SettleOpenedProject(*fData, opening);
        EXPECT_EQ(fData->GetCurrentPosition(), before);
    }
    EXPECT_TRUE(fDelivered.empty());
    // The good file still opens.
    EXPECT_TRUE(OpenProjectFileInto(*fData, good.string(), 0, nullptr).Opened);
}

// A German user reads the reason in German.
TEST_F(ProjectOpening, TheMessageIsInTheUsersLanguage) {
    LanguageResources()->SetLanguageselect(lsDE_DE);
    const fs::path file = fDir / "missing.pzwc";
    const TProjectOpening opening = OpenProjectFileInto(*fData, file.string(), 0, nullptr);
    LanguageResources()->SetLanguageselect(lsEN_GB);
    EXPECT_EQ(opening.Failure, "Das Projekt „" + file.string() +
                                   "“ konnte nicht geöffnet werden.\nDie Datei existiert nicht.\nPrüfen Sie "
                                   "den Namen und den Ordner der Datei.");
}

// The repairs are made on opening; the project is marked changed only when it is settled (after
// the pages are bound), and then with no editor's item delivered as an edit.
TEST_F(ProjectOpening, ARepairedProjectIsMarkedChangedWhenSettled) {
    const fs::path file = fDir / "repaired.pzwc";
    {
        TProject project;
        TPZWPosition& calculated = *project.FPositions->NewPosition(bvEC2);
        TCustomResultEU* result = calculated.FResultList->NewResult(bvEC2, 300, 300, stEckig, 200);
        result->Fvrdc = 0.5;
        result->Fvrdmax = 0.8;
        result->FResultKind = rkPZWNichtErforderlich;
        calculated.FResultList->SetCurrentResult(result);
        // A result without resistances, dropped on opening.
        TPZWPosition& invalid = *project.FPositions->NewPosition(bvEC2);
        invalid.FResultList->SetCurrentResult(invalid.FResultList->NewResult(bvEC2, 300, 300, stEckig, 200));
        project.FPositions->NewPosition(bvSIA);
        project.FPositions->NewPosition(bvGutachten)->FKonstruktiveLeisten = true;
        project.SetCurrentPosition(&calculated);
        project.SaveToFile(file);
        SwitchUnitSystem(false);
    }
    const TProjectOpening opening = OpenProjectFileInto(*fData, file.string(), 0, nullptr);
    ASSERT_TRUE(opening.Opened);
    EXPECT_TRUE(opening.Upgraded);
    EXPECT_TRUE(opening.Repaired);
    const TPZWPositions& positions = *fData->Project().FPositions;
    EXPECT_EQ(positions[0]->FResultList->Count(), 1u);
    EXPECT_EQ(positions[1]->FResultList->Count(), 0u);
    EXPECT_EQ(positions[2]->Bemessungsvorschrift(), bvSIA262_2013);
    EXPECT_EQ(positions[3]->Bemessungsvorschrift(), bvSIA262_2013Gutachten);
    EXPECT_TRUE(positions[3]->FKonstruktiveLeisten);
    EXPECT_FALSE(fData->Changed());

    // A page's editor left its item behind while it was bound.
    fData->SetLastChangedItem(item::kCalculate);
    SettleOpenedProject(*fData, opening);
    EXPECT_TRUE(fData->Changed());
    EXPECT_EQ(fDelivered, std::vector<int>{item::kNone});
    EXPECT_EQ(fData->LastChangedItem(), item::kNone);
    EXPECT_TRUE(positions[0]->IsBerechnet());

    // A project the repairs left as it was stays unchanged.
    const fs::path plain = Write("plain.pzwc", {bvEC2});
    fDelivered.clear();
    const TProjectOpening unchanged = OpenProjectFileInto(*fData, plain.string(), 0, nullptr);
    ASSERT_TRUE(unchanged.Opened);
    EXPECT_FALSE(unchanged.Repaired);
    SettleOpenedProject(*fData, unchanged);
    EXPECT_FALSE(fData->Changed());
    EXPECT_TRUE(fDelivered.empty());
}

// Settling gives the current position its display units again (a repair of another position
// may have switched them).
TEST_F(ProjectOpening, SettlingShowsTheCurrentPositionInItsUnits) {
    const fs::path file = Write("us.pzwc", {bvACI318_11_US, bvSIA});
    const TProjectOpening opening = OpenProjectFileInto(*fData, file.string(), 0, nullptr);
    ASSERT_TRUE(opening.Opened);
    SwitchUnitSystem(false);
    SettleOpenedProject(*fData, opening);
    EXPECT_EQ(TLengthValue::GlobalUnit, lu_in);
}

TEST_F(ProjectOpening, StoredInputsNoEditorTakesAreNamedByPositionInOneMessage) {
    const fs::path file = Write("beyond.pzwc", {bvEC2, bvEC2, bvEC2});
    ASSERT_TRUE(OpenProjectFileInto(*fData, file.string(), 0, nullptr).Opened);
    TProject& project = fData->Project();
    (*project.FPositions)[2]->FNumber.clear();
    // A check that finds two values of the second position and one of the third.
    const TStoredInputCheck check = [&](const TPZWPosition& aPosition) {
        const int index = project.FPositions->IndexOf(&aPosition);
        if (index == 1)
            return std::vector<std::string>{"Column dimension A: beyond.", "Slab thickness: none."};
        if (index == 2) return std::vector<std::string>{"Punching load: beyond."};
        return std::vector<std::string>{};
    };
    EXPECT_EQ(StoredInputFaultText(project, check, file.string()),
              "The project \"" + file.string() +
                  "\" holds values that the input fields do not take. The positions named are not calculated "
                  "until the values are corrected:\n\nPosition 2 (B2):\nColumn dimension A: beyond.\nSlab "
                  "thickness: none.\n\nPosition 3:\nPunching load: beyond.");
    EXPECT_EQ(StoredInputFaultText(project, {}, file.string()), "");
    EXPECT_EQ(StoredInputFaultText(
                  project, [](const TPZWPosition&) { return std::vector<std::string>{}; }, file.string()),
              "");
}

}  // namespace
}  // namespace pzw::test
