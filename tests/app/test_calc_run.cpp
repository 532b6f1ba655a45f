// Whole runs, headless: the Calc command, the worker thread through the built libraries, the
// queued completion on this thread's event loop, the take-over, the follow-up runs and the
// result checks.
#include <gtest/gtest.h>
#include <QSignalSpy>

#include <filesystem>

#include "app/calc_thread.h"
#include "app_test_support.h"
#include "calc_eu_fixtures.h"
#include "calc_us_fixture.h"
#include "parameter/core/check_message_ids.h"
#include "persist/storage_temp_dir.h"

namespace pzw {
namespace {

using apptest::CalcLibraryDir;
using apptest::StubDir;
using apptest::TAppData;
using apptest::TFakeView;
using testing::FillPosition;
using testing::SetMm;
using testing::TSlab;

// Drives complete calculations from the controller's command to the results left in the position.
// Start builds a fresh position, runner and controller on a chosen library folder and has to come
// first. The test then fills the position and calls CalcAndWait, which gives the command and runs
// the event loop until the controller is idle. What follows is read from the position's result
// lists and messages, from fRuns and from what fView recorded. The tests cover European and US
// runs, a chain of follow-up runs, and missing or failing libraries, where earlier results must
// survive.
class CalcRunTest : public TStorageTempDirTest {
  protected:
    // The controller was built on the runner and the data, so it goes first. Left to the
    // destructors, these objects would still be alive while the base class tears down.
    void TearDown() override {
        fController.reset();
        fRunner.reset();
        fApp.reset();
        TStorageTempDirTest::TearDown();
    }

    // The program's objects for one position of aCode, the libraries from aFolder.
    TPZWPosition& Start(TBemessungsvorschriftPZW aCode, const std::filesystem::path& aFolder) {
        // Start can be called again within one test. The old controller and runner have to go
        // before the libraries they use are reloaded and the data they refer to is replaced.
        fController.reset();
        fRunner.reset();
        // The result is not checked, because one test starts on purpose with a folder that lacks a
        // library.
        fLibraries.Load(aFolder.string());
        fApp = std::make_unique<TAppData>(aCode);
        fRunner = std::make_unique<TQtCalcRunner>(fLibraries);
        fController = std::make_unique<TCalcController>(fApp->Data(), *dmPZWDB(), fView, *fRunner);
        // The reference is good until the next Start or TearDown, which destroy fApp.
        return fApp->Position();
    }
    // The Calc command after the messages were built, and every run it leads to.
    ::testing::AssertionResult CalcAndWait() {
        fController->RefreshPlausibilities(true);
        // The spy is connected before the command, so that no completion can be missed.
        QSignalSpy finished(fRunner.get(), &TQtCalcRunner::calculationFinished);
        if (!fController->Calc()) return ::testing::AssertionFailure() << "the run did not start";
        int runs = 0;
        // A completion may lead to a follow-up run, so the loop asks the controller and does not
        // stop at the first signal. Each wait runs the event loop for up to 120000 ms, and an
        // eleventh completion counts as an endless chain.
        while (fController->IsCalculating()) {
            if (!finished.wait(120000)) return ::testing::AssertionFailure() << "no completion";
            if (++runs > 10) return ::testing::AssertionFailure() << "runs without end";
        }
        // Taken from the spy and not from the loop's counter, so a completion that needed no wait
        // of its own counts too.
        fRuns = finished.count();
        return ::testing::AssertionSuccess();
    }

    TCalcLibraries fLibraries;
    std::unique_ptr<TAppData> fApp;
    TFakeView fView;
    std::unique_ptr<TQtCalcRunner> fRunner;
    std::unique_ptr<TCalcController> fController;
    // Completions of the last successful CalcAndWait; a failed one leaves the old value.
    int fRuns = 0;
};

// The automatic result copies the result with the fewest strings, then studs, then the thinnest
// product (the products in catalogue order, one result each).
const TCustomResultEU* ExpectedBest(const TResultListEU& aList) {
    const auto& anchors = dmPZWDB()->PZWDB().AnchorListEU();
    const TCustomResultEU* best = nullptr;
    // The start values are the upper limits, so the first usable result replaces them. Tuples
    // compare from the left: 8 strings with 80 studs beat 10 strings with 60.
    std::tuple<std::size_t, int, double> key{SIZE_MAX, INT_MAX, 1e300};
    // Product and result are paired by index, and the shorter list ends the loop. With 6 products
    // and 7 results, index 6 is not considered.
    for (std::size_t k = 0; k < anchors.Count() && k < aList.Count(); ++k) {
        const TCustomResultEU& r = *aList[k];
        // A result without strings would otherwise win with a count of 0.
        if (!r.IsCalculated() || r.Stranglist()->Count() == 0) continue;
        const std::tuple<std::size_t, int, double> rk{r.Stranglist()->Count(), r.Stranglist()->AnchorCount(),
                                                      anchors[k].da.GetValueIn(lu_mm)};
        // On a full tie the earlier product stays, as only a smaller key replaces it.
        if (rk < key) {
            key = rk;
            best = &r;
        }
    }
    return best;
}

TEST_F(CalcRunTest, Ec2InteriorColumn) {
    TPZWPosition& p = Start(bvEC2, CalcLibraryDir());
    TSlab s;
    s.Vd = 700;
    FillPosition(p, s);
    ASSERT_TRUE(CalcAndWait());
    EXPECT_EQ(fRuns, 1);
    EXPECT_FALSE(fView.ProgressOpen);
    EXPECT_TRUE(fView.Failures.empty());
    // The results were taken over on this (the main) thread.
    EXPECT_EQ(fView.TakenOverThread, std::this_thread::get_id());
    const TResultListEU& list = *p.FResultList;
    // Six products and the automatic copy.
    ASSERT_EQ(list.Count(), 7u);
    const TCustomResultEU* current = list.CurrentResult();
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->FAutoresult);
    EXPECT_EQ(current->FResultKind, rkPZWErforderlich);
    const TCustomResultEU* best = ExpectedBest(list);
    ASSERT_NE(best, nullptr);
    // The current result is a copy of the best candidate, so contents are compared and not
    // pointers.
    EXPECT_EQ(current->FAnkertyp, best->FAnkertyp);
    EXPECT_EQ(current->Stranglist()->Count(), best->Stranglist()->Count());
    // The result checks ran: area C is within its limit, every string valid.
    EXPECT_TRUE(p.FPlausibilityList->IsOk(pmtResult));
    // The message is present although IsOk holds: its presence shows that the check ran, not that
    // it failed.
    EXPECT_TRUE(p.FPlausibilityList->Contains(checkmessage::kStudSpacingAreaC));
    EXPECT_EQ(current->Stranglist()->CountValid(), static_cast<int>(current->Stranglist()->Count()));
}

TEST_F(CalcRunTest, Ec2EdgeColumnWithAnOpening) {
    TPZWPosition& p = Start(bvEC2, CalcLibraryDir());
    TSlab s;
    s.Vd = 350;
    s.Raender = TStuetzeRaenderSet{srtRechts};
    s.RandA = 0;
    FillPosition(p, s);
    p.FBeton->FAussparungen.NewRect(TPoint3D{0, 600, 0}, 300, 200);
    // The opening was added after FillPosition, so the sections are computed again before the run.
    p.CalcSchnitte(TStahlpilzInfo{});
    ASSERT_TRUE(CalcAndWait());
    EXPECT_EQ(fRuns, 1);
    const TCustomResultEU* current = p.FResultList->CurrentResult();
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->FAutoresult);
    EXPECT_EQ(current->FResultKind, rkPZWErforderlich);
    const TCustomResultEU* best = ExpectedBest(*p.FResultList);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(current->FAnkertyp, best->FAnkertyp);
    // No string runs through the opening or beyond the free edge.
    EXPECT_FALSE(p.FPlausibilityList->Contains(checkmessage::kStrangAusserhalb));
    for (std::size_t i = 0; i < current->Stranglist()->Count(); ++i) {
        const TSchienenstrang& strang = *(*current->Stranglist())[i];
        EXPECT_TRUE(strang.FValid);
        EXPECT_NE(strang.FAngle, 0.0);  // the right side is the free edge
    }
}

TEST_F(CalcRunTest, Sia2013SteelHeadChainsThePartialAreaRun) {
    TPZWPosition& p = Start(bvSIA262_2013, CalcLibraryDir());
    TSlab s;
    s.Code = bvSIA262_2013;
    s.Vd = 700;
    FillPosition(p, s);
    TStahlpilz& head = *p.FStahlpilz;
    head.FIsChecked = true;
    head.FForceStahlpilz = true;
    head.FPilzauflagerung = paBeton;
    // The head is taken to rest on a column head plate: the next plain run has no
    // partial-area failure.
    fView.TeilflaechenAnswer = TTeilflaechenAnswer::Platte;
    ASSERT_TRUE(CalcAndWait());
    EXPECT_EQ(fRuns, 3);  // plain, partial area, plain again
    ASSERT_EQ(fView.TeilflaechenAsked.size(), 1u);
    EXPECT_EQ(fView.TeilflaechenAsked[0],
              (TOptionsTeilflaechenpressung{optPlatte, optStuetze, optFlachblech}));
    // The head began with paBeton; the view's answer was written back to the model.
    EXPECT_EQ(head.FPilzauflagerung, paPlatte);
    EXPECT_FALSE(fController->HardBreak());
    const TCustomResultEU* current = p.FResultList->CurrentResult();
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->FAutoresult);
    ASSERT_TRUE(p.IsStahlpilzVorhanden());
    EXPECT_EQ(current->GetStahlPilzResult()->FStahlPilzResultKind, srkOK);
    EXPECT_FALSE(p.FPlausibilityList->Contains(checkmessage::kSteelHeadPartialArea));
    EXPECT_FALSE(fView.ProgressOpen);
}

TEST_F(CalcRunTest, AciPositionThroughTheUsLibrary) {
    TPZWPosition& p = Start(bvACI318_11_US, CalcLibraryDir());
    // Inches times 25.4 give millimetres: 16 inches are 406.4 mm, and the slab's 9 and 7 below
    // become 228.6 and 177.8.
    calcus_test::Column(p, stEckig, 16 * 25.4, 16 * 25.4);
    calcus_test::Slab(p, 9 * 25.4, 7 * 25.4, bgPsi4000);
    calcus_test::Loads(p, 0, 5, 4);
    calcus_test::LoadOf(p).FV_u.SetValueAndUnit(60, fu_kipf, true);
    ASSERT_TRUE(CalcAndWait());
    EXPECT_EQ(fRuns, 1);
    EXPECT_TRUE(fView.Failures.empty());
    const TResultListUS& list = *p.FResultListUS;
    const std::size_t products = dmPZWDB()->PZWDB().AnchorListUS().Count();
    ASSERT_EQ(list.Count(), products + 1);  // the candidates and the automatic copy
    // The current result: the first calculated candidate; its flagged copy is appended.
    const TResultUS* expected = nullptr;
    // The bound is the number of products, so the flagged copy at index products cannot be picked
    // as the expected candidate.
    for (std::size_t k = 0; k < products && !expected; ++k)
        if (list[k]->IsCalculated()) expected = list[k];
    ASSERT_NE(expected, nullptr);
    // Pointers are compared here: unlike in the European list, the candidate itself is current and
    // not its copy.
    EXPECT_EQ(list.CurrentResult(), expected);
    EXPECT_TRUE(list[products]->FAutoresult);
    EXPECT_EQ(list[products]->FAnkertyp, expected->FAnkertyp);
    EXPECT_EQ(fView.TakenOver.back(), TCalcFamily::US);
}

TEST_F(CalcRunTest, MissingUsLibraryEndsWithCodeOne) {
    // A library folder with the European library only.
    std::filesystem::create_directories(fDir);
    // Only the European library is linked into the folder, so loading succeeds for one family and
    // fails for the other.
    std::filesystem::create_symlink(CalcLibraryDir() / TCalcLibraries::kEuropeanLibrary,
                                    fDir / TCalcLibraries::kEuropeanLibrary);
    TPZWPosition& p = Start(bvACI318_11_US, fDir);
    EXPECT_TRUE(fLibraries.IsLoaded(TCalcFamily::EU));
    EXPECT_FALSE(fLibraries.IsLoaded(TCalcFamily::US));
    calcus_test::Column(p, stEckig, 16 * 25.4, 16 * 25.4);
    calcus_test::Slab(p, 9 * 25.4, 7 * 25.4, bgPsi4000);
    // Earlier results stay.
    p.FResultListUS->SetCurrentResult(p.FResultListUS->AddResult());
    // A missing library does not keep the run from starting; the failure arrives as its
    // completion, so the wait itself succeeds.
    ASSERT_TRUE(CalcAndWait());
    ASSERT_EQ(fView.Failures.size(), 1u);
    EXPECT_NE(fView.Failures[0].find(TCalcLibraries::kUSLibrary), std::string::npos) << fView.Failures[0];
    EXPECT_NE(fView.Failures[0].find(fDir.string()), std::string::npos) << fView.Failures[0];
    EXPECT_EQ(p.FResultListUS->Count(), 1u);
    EXPECT_NE(p.FResultListUS->CurrentResult(), nullptr);
    EXPECT_FALSE(fView.ProgressOpen);
}

TEST_F(CalcRunTest, FailingLibraryOrWorkerKeepsTheOldResults) {
    const struct {
        const char* Kind;
        const char* InMessage;
    } cases[] = {{"fail", "code -105"}, {"throw", "stand-in failure"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        // The view's records would add up over the cases, and the check for exactly one failure
        // would find two in the second. Start comes after this and builds a new controller on the
        // same view object.
        fView = TFakeView{};
        TPZWPosition& p = Start(bvEC2, StubDir(c.Kind));
        FillPosition(p, TSlab{});
        TCustomResultEU* old = p.FResultList->NewResult(bvEC2, 400, 400, stEckig, 200);
        // A recognisable value, compared after the run to show that the surviving result is this
        // one and not a new one.
        old->FAnkertyp = "{00000000-0000-0000-0000-000000000001}";
        p.FResultList->SetCurrentResult(old);
        ASSERT_TRUE(CalcAndWait());
        // Controller and runner each keep their own state, and both have to be idle after a
        // failure.
        EXPECT_FALSE(fController->IsCalculating());
        EXPECT_FALSE(fRunner->IsRunning());
        ASSERT_EQ(fView.Failures.size(), 1u);
        EXPECT_NE(fView.Failures[0].find(c.InMessage), std::string::npos) << fView.Failures[0];
        ASSERT_EQ(p.FResultList->Count(), 1u);
        ASSERT_NE(p.FResultList->CurrentResult(), nullptr);
        EXPECT_EQ(p.FResultList->CurrentResult()->FAnkertyp, "{00000000-0000-0000-0000-000000000001}");
        EXPECT_FALSE(fView.ProgressOpen);
    }
}

}  // namespace
}  // namespace pzw
