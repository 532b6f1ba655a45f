// The controller's decisions, with the worker replaced by a queue the test completes: the input
// gate, the result choice, the follow-up runs and questions, and runs that bring nothing back.
#include <gtest/gtest.h>

#include <climits>

#include "app/calc_controller.h"
#include "app_test_support.h"
#include "calc_eu_fixtures.h"
#include "parameter/core/check_message_ids.h"
#include "parameter/model/project.h"
#include "persist/storage_stream.h"

namespace pzw {
namespace {

using apptest::CalcLibraryDir;
using apptest::Ids;
using apptest::ListBytes;
using apptest::StubDir;
using apptest::TAppData;
using apptest::TFakeView;
using apptest::TQueuedRunner;
using testing::FillPosition;
using testing::SetMm;
using testing::TSlab;

// Drives the calculation controller without a real worker: a started run only lands as a request
// in the queue of fRunner, and nothing comes back until the test completes it. A test builds a
// position with Make, calls Calc, then answers with hand-made result bytes, with a chosen set of
// libraries, or with RunAll, which also works through follow-up runs. What the controller shows or
// asks is recorded by fView, whose preset answers steer the next step. View and runner outlive a
// call of Make, so loops that count their entries assign fresh ones first.
class CalcControllerTest : public ::testing::Test {
  protected:
    // Loads the calculation libraries once for the whole suite. The tests share them unchanged;
    // cases that need a missing or failing library load a TCalcLibraries of their own.
    static void SetUpTestSuite() {
        fLibraries = new TCalcLibraries;
        fLibraries->Load(CalcLibraryDir().string());
    }
    static void TearDownTestSuite() {
        delete fLibraries;
        fLibraries = nullptr;
    }

    // A project with one position of the slab, its messages built as after an edit.
    TPZWPosition& Make(const TSlab& aSlab) {
        // The old controller was built on the data of the old fApp, so it has to go before the
        // next line replaces that object.
        fController.reset();
        fApp = std::make_unique<TAppData>(aSlab.Code);
        FillPosition(fApp->Position(), aSlab);
        fController = std::make_unique<TCalcController>(fApp->Data(), *dmPZWDB(), fView, fRunner);
        fController->RefreshPlausibilities(false);
        return fApp->Position();
    }
    // A successful outcome carrying aList.
    static TCalcOutcome Answer(TResultListEU& aList) {
        // Only the bytes are set, the rest of the outcome keeps its defaults, which stand for
        // success. Because the list is serialised here, the same aList can answer several runs.
        TCalcOutcome out;
        out.ResultBytes = ListBytes(aList);
        return out;
    }

    static inline TCalcLibraries* fLibraries = nullptr;
    std::unique_ptr<TAppData> fApp;
    TFakeView fView;
    TQueuedRunner fRunner;
    // Declared last, so it is destroyed first: members go in reverse order, and the controller
    // works on the data, view and runner declared above it.
    std::unique_ptr<TCalcController> fController;
};

TEST_F(CalcControllerTest, InputErrorListsTheMessagesAndStartsNoWorker) {
    TSlab s;
    s.h = 180;
    s.d = 200;  // thinner than the effective depth
    TPZWPosition& p = Make(s);
    // Results of an earlier run are emptied by the refresh that finds the error.
    p.FResultList->SetCurrentResult(p.FResultList->NewResult(bvEC2, 400, 400, stEckig, 200));
    // Here the argument is true, unlike the refresh in Make, and the result entered by hand just
    // before must disappear, together with the pointer to the current result.
    fController->RefreshPlausibilities(true);
    EXPECT_EQ(p.FResultList->Count(), 0u);
    EXPECT_EQ(p.FResultList->CurrentResult(), nullptr);

    // The gate refuses before anything is started: the view gets the same message ids as the
    // position's list holds, once, while no request is queued and no progress display opens.
    EXPECT_FALSE(fController->Calc());
    ASSERT_EQ(fView.InputMessagesShown.size(), 1u);
    EXPECT_EQ(fView.InputMessagesShown[0], Ids(*p.FPlausibilityList));
    EXPECT_TRUE(p.FPlausibilityList->Contains(checkmessage::kDepthOrEmbedding));
    EXPECT_TRUE(fRunner.Pending.empty());
    EXPECT_EQ(fView.ProgressOpened, 0);
    EXPECT_FALSE(fController->IsCalculating());
}

// Nothing completes the first request, so the controller stays in its calculating state and the
// second Calc must return false without queuing another one.
TEST_F(CalcControllerTest, OneRunAtATime) {
    Make(TSlab{});
    EXPECT_TRUE(fController->Calc());
    EXPECT_TRUE(fController->IsCalculating());
    EXPECT_FALSE(fController->Calc());
    EXPECT_EQ(fRunner.Pending.size(), 1u);
    // The position bytes were made before the start; an edit now changes nothing of the run.
    TPZWPosition check;
    // The request's bytes are read into a new position to show that they stand alone as a complete
    // position, with the design code and no results.
    ASSERT_TRUE(check.LoadFromBytes(fRunner.Pending.front().first.Position));
    EXPECT_EQ(check.FBemessungsvorschrift, bvEC2);
    EXPECT_EQ(check.FResultList->Count(), 0u);
}

// Checks which result becomes current after a run. The list holds one result per catalogue product
// in catalogue order, then the automatic one, so result k belongs to anchors[k] and the last index
// is the automatic result.
TEST_F(CalcControllerTest, CurrentResultFollowsThePreferredDiameter) {
    TSlab s;
    s.Vd = 700;
    const auto& anchors = dmPZWDB()->PZWDB().AnchorListEU();
    // The third product is read just below, so the catalogue must hold at least three.
    ASSERT_GE(anchors.Count(), 3u);
    const double third = anchors[2].da.GetValueIn(lu_mm);
    const struct {
        const char* What;
        // 0 asks for the automatic choice. 99 stands for a diameter without a matching result, for
        // which the controller falls back to the first result of the list.
        double Diameter;
    } cases[] = {{"automatic", 0}, {"a product of the list", third}, {"a diameter no result uses", 99}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TPZWPosition& p = Make(s);
        p.FEinstellung->FAnkerdurchmesser = c.Diameter;
        ASSERT_TRUE(fController->Calc());
        // Exactly one run: a normal solution triggers no follow-up.
        ASSERT_EQ(fRunner.RunAll(*fLibraries), 1);
        EXPECT_FALSE(fController->IsCalculating());
        EXPECT_FALSE(fView.ProgressOpen);
        const TResultListEU& list = *p.FResultList;
        ASSERT_EQ(list.Count(), anchors.Count() + 1);  // one per product and the automatic one
        const TCustomResultEU* current = list.CurrentResult();
        ASSERT_NE(current, nullptr);
        if (c.Diameter == 0) {
            // The automatic result, a copy of the result with the fewest strings, then the
            // fewest studs, then the thinnest product.
            EXPECT_EQ(current, list[list.Count() - 1]);
            EXPECT_TRUE(current->FAutoresult);
            const TCustomResultEU* best = nullptr;
            // Starts above every real key, so the first usable result replaces it. Tuples compare
            // from left to right: 8 strings with 40 studs of 14 mm beat 8 strings with 48 studs of
            // 10 mm, because the diameter counts only when both other values are equal.
            std::tuple<std::size_t, int, double> key{SIZE_MAX, INT_MAX, 1e300};
            // The bound leaves out the last entry, the automatic copy, which would otherwise
            // compete with its own source. It also keeps k within the catalogue, as the list was
            // checked to be one longer than that.
            for (std::size_t k = 0; k + 1 < list.Count(); ++k) {
                const TCustomResultEU& r = *list[k];
                const std::tuple<std::size_t, int, double> rk{
                    r.Stranglist()->Count(), r.Stranglist()->AnchorCount(), anchors[k].da.GetValueIn(lu_mm)};
                // Only results that are a real solution compete. The strict comparison keeps the
                // earlier product on a full tie.
                if (r.FResultKind == rkPZWErforderlich && rk < key) {
                    key = rk;
                    best = &r;
                }
            }
            ASSERT_NE(best, nullptr);
            EXPECT_EQ(current->FAnkertyp, best->FAnkertyp);
            EXPECT_EQ(current->Stranglist()->AnchorCount(), best->Stranglist()->AnchorCount());
        } else if (c.Diameter == third) {
            EXPECT_EQ(current, list[2]);
        } else {
            EXPECT_EQ(current, list[0]);
        }
        // The result checks ran on it.
        EXPECT_TRUE(p.FPlausibilityList->IsOk(pmtInput));
        EXPECT_EQ(fView.TakenOver.back(), TCalcFamily::EU);
    }
}

// A result of the kind rkPZWLeistenZuLang makes the controller ask for another placing type, but
// only while the position still has one that is not optimised. The answer is written to the
// position before the run is repeated.
TEST_F(CalcControllerTest, LongRailsQuestionOnlyForTheStandardPlacingTypes) {
    const struct {
        const char* What;
        TVerlegeart Art;
        TElementartAnswer Answer;
        // The expected number of questions. It also decides the expected state afterwards, because
        // each question asked, even a declined one, leads to a second run.
        int Asked;
        TVerlegeart After;
        bool HardBreak;
    } cases[] = {
        {"optimised already", vaGeteiltOptimiert, TElementartAnswer::None, 0, vaGeteiltOptimiert, false},
        {"split chosen", vaStandard, TElementartAnswer::Geteilt, 1, vaGeteiltOptimiert, false},
        {"continuous chosen", vaUnGeteilt, TElementartAnswer::UnGeteilt, 1, vaUnGeteiltOptimiert, false},
        {"declined", vaStandard, TElementartAnswer::None, 1, vaStandard, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        fView = TFakeView{};
        // A case with a question leaves its repeated run in the queue; without a fresh runner the
        // next case would find that request and count it as its own.
        fRunner = TQueuedRunner{};
        TPZWPosition& p = Make(TSlab{});
        p.FEinstellung->FVerlegeart = c.Art;
        fView.ElementartAnswer = c.Answer;
        TResultListEU answer;
        // The result is made by hand, so the question depends on the result kind alone and not on
        // a slab whose rails really come out too long.
        answer.NewResult(bvEC2, 400, 400, stEckig, 200)->FResultKind = rkPZWLeistenZuLang;
        ASSERT_TRUE(fController->Calc());
        fRunner.Complete(Answer(answer));
        EXPECT_EQ(fView.ElementartAsked, c.Asked);
        EXPECT_EQ(p.FEinstellung->FVerlegeart, c.After);
        EXPECT_EQ(fController->HardBreak(), c.HardBreak);
        // An answered question runs the calculation again; without one the run is over.
        EXPECT_EQ(fRunner.Pending.size(), c.Asked == 1 ? 1u : 0u);
        EXPECT_EQ(fView.ProgressOpen, c.Asked == 1);
        // Declining sets HardBreak. The repeated run gets the same too-long answer again, and
        // without that flag the controller would ask the same question endlessly.
        if (c.HardBreak) {
            // The repeated run asks nothing further.
            fRunner.Complete(Answer(answer));
            EXPECT_EQ(fView.ElementartAsked, 1);
            EXPECT_TRUE(fRunner.Pending.empty());
            EXPECT_FALSE(fView.ProgressOpen);
        }
    }
}

// The first run reports a steel head whose result kind is srkTeilflaechenPressung in all four
// cases, so only the code and the head's shape decide about the follow-up. For a flat plate the
// cases place the limit above 90 mm and at no more than 100 mm.
TEST_F(CalcControllerTest, PartialAreaRunFollowsOnlySia2013Heads) {
    const struct {
        const char* What;
        TBemessungsvorschriftPZW Code;
        bool Flachblech;
        double Bbl;
        bool Follows;
    } cases[] = {
        {"SIA 262:2013 head", bvSIA262_2013, false, 60, true},
        {"SIA 262:2013 flat plate of 90 mm", bvSIA262_2013, true, 90, true},
        {"SIA 262:2013 flat plate of 100 mm", bvSIA262_2013, true, 100, false},
        {"Eurocode 2 head", bvEC2, false, 60, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Started collects the kinds of all runs, and the expected list below covers one case
        // only.
        fRunner = TQueuedRunner{};
        TSlab s;
        s.Code = c.Code;
        TPZWPosition& p = Make(s);
        p.FStahlpilz->FIsFlachblech = c.Flachblech;
        SetMm(p.FStahlpilz->Fbbl, c.Bbl);
        TResultListEU answer;
        TCustomResultEU& r = *answer.NewResult(c.Code, 400, 400, stEckig, 200);
        r.FResultKind = rkPZWErforderlich;
        r.GetStahlPilzResult()->FIsVorhanden = true;
        r.GetStahlPilzResult()->FStahlPilzResultKind = srkTeilflaechenPressung;
        ASSERT_TRUE(fController->Calc());
        fRunner.Complete(Answer(answer));
        ASSERT_TRUE(p.IsStahlpilzVorhanden());
        EXPECT_EQ(TCalcController::NeedsCalcTeilflaechenpressung(p), c.Follows);
        const std::vector<TCalcFunctionType> expected =
            c.Follows ? std::vector{TCalcFunctionType::cftDefault, TCalcFunctionType::cftTeilflaechenpressung}
                      : std::vector{TCalcFunctionType::cftDefault};
        // Only the first run is completed. A follow-up therefore stays queued, which is why the
        // controller is still calculating and the progress display still open exactly in the cases
        // that follow.
        EXPECT_EQ(fRunner.Started, expected);
        EXPECT_EQ(fController->IsCalculating(), c.Follows);
        EXPECT_EQ(fView.ProgressOpen, c.Follows);
    }
}

// Each case first makes good results with the suite's libraries, then repeats the run with a
// faulty set. Whatever the reason of the failure, the list, the current result and its index must
// be as before, and one message must name the reason.
TEST_F(CalcControllerTest, RunWithoutResultsKeepsThePreviousOnes) {
    TCalcLibraries missing;  // nothing loaded
    TCalcLibraries junk, failing, throwing;
    junk.Load(StubDir("junk").string());
    failing.Load(StubDir("fail").string());
    throwing.Load(StubDir("throw").string());
    const struct {
        const char* What;
        const TCalcLibraries* Libraries;
        const char* InMessage;
    } cases[] = {
        {"library not loaded", &missing, "libPZWCalc.so"},
        {"library answers -105", &failing, "code -105"},
        {"library throws", &throwing, "stand-in failure"},
        {"result bytes unreadable", &junk, "could not be read"},
    };
    TSlab s;
    s.Vd = 700;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Failures adds up over the runs, and each case expects exactly one entry.
        fView = TFakeView{};
        TPZWPosition& p = Make(s);
        ASSERT_TRUE(fController->Calc());
        fRunner.RunAll(*fLibraries);
        const std::size_t count = p.FResultList->Count();
        const std::string current = p.FResultList->CurrentResult()->FAnkertyp;
        // Name and index are noted as values, not as a pointer to the result, because the list is
        // emptied during the next run and filled again afterwards.
        const int index = p.FResultList->IndexOf(p.FResultList->CurrentResult());
        ASSERT_GT(count, 0u);

        ASSERT_TRUE(fController->Calc());
        EXPECT_EQ(p.FResultList->Count(), 0u);  // emptied while the run is under way
        // Completes this one request with the faulty libraries; the run before it used the suite's
        // own.
        fRunner.CompleteWith(*c.Libraries);
        EXPECT_FALSE(fController->IsCalculating());
        EXPECT_FALSE(fView.ProgressOpen);
        ASSERT_EQ(fView.Failures.size(), 1u);
        EXPECT_NE(fView.Failures[0].find(c.InMessage), std::string::npos) << fView.Failures[0];
        ASSERT_EQ(p.FResultList->Count(), count);
        ASSERT_NE(p.FResultList->CurrentResult(), nullptr);
        EXPECT_EQ(p.FResultList->IndexOf(p.FResultList->CurrentResult()), index);
        EXPECT_EQ(p.FResultList->CurrentResult()->FAnkertyp, current);
        // The messages were rebuilt for the results kept.
        EXPECT_TRUE(p.FPlausibilityList->IsOk(pmtInput));
    }
}

// A European position holding the orthogonal arrangement of the North American codes (none of
// the program's own entries leaves one behind; a foreign program's bytes may): the library refuses
// it, the message names the arrangement, and the results of the run before stay.
TEST_F(CalcControllerTest, AnArrangementTheCodeDoesNotLayOutIsNamedAndTheResultsStay) {
    TSlab s;
    s.Vd = 700;
    TPZWPosition& p = Make(s);
    ASSERT_TRUE(fController->Calc());
    fRunner.RunAll(*fLibraries);
    const std::size_t count = p.FResultList->Count();
    ASSERT_GT(count, 0u);
    ASSERT_TRUE(fView.Failures.empty());
    // Set directly on the position after the first run. Calc still accepts it, so the refusal
    // comes from the library as code -106 and not from the input gate.
    p.FEinstellung->FLeistenanordnung = leaOrthogonal;
    ASSERT_TRUE(fController->Calc());
    fRunner.RunAll(*fLibraries);
    ASSERT_EQ(fView.Failures.size(), 1u);
    const std::string& message = fView.Failures[0];
    EXPECT_NE(message.find("\"Orthogonal arrangement\""), std::string::npos) << message;
    EXPECT_NE(message.find("code -106"), std::string::npos) << message;
    EXPECT_EQ(p.FResultList->Count(), count);
    EXPECT_FALSE(fController->IsCalculating());
}

// Two runs belong together here: the plain one succeeds, the partial-area one finds no entry
// point. The results of the first must survive the failure of the second.
TEST_F(CalcControllerTest, MissingPartialAreaEntryPointKeepsThePlainResults) {
    TSlab s;
    s.Code = bvSIA262_2013;
    s.Vd = 700;
    TPZWPosition& p = Make(s);
    p.FStahlpilz->FIsChecked = true;
    p.FStahlpilz->FForceStahlpilz = true;
    p.FStahlpilz->FPilzauflagerung = paBeton;
    // Make built the messages before the head was chosen, so they are rebuilt for the changed
    // position.
    fController->RefreshPlausibilities(false);
    ASSERT_TRUE(fController->Calc());
    // Completes the plain run only. The controller answers it by queuing the partial-area request,
    // which is still pending when the other library is loaded below.
    fRunner.CompleteWith(*fLibraries);
    ASSERT_EQ(fRunner.Started.back(), TCalcFunctionType::cftTeilflaechenpressung);
    const std::size_t count = p.FResultList->Count();
    ASSERT_GT(count, 0u);

    // The library in the folder exports no CalcTFP: code 0 and nothing read back.
    TCalcLibraries withoutTFP;
    withoutTFP.Load(StubDir("fail").string());
    // Run directly, outside the controller, so that the outcome can be examined before it is
    // handed over. Code 0 alone would look like success; it is Failure that tells the two apart.
    const TCalcOutcome out = RunCalculation(withoutTFP, fRunner.Pending.front().first);
    EXPECT_EQ(out.Code, 0);
    EXPECT_EQ(out.Failure, TCalcFailure::EntryPointMissing);
    EXPECT_TRUE(out.ResultBytes.empty());
    fRunner.Complete(out);
    EXPECT_FALSE(fController->IsCalculating());
    EXPECT_FALSE(fView.ProgressOpen);
    EXPECT_EQ(p.FResultList->Count(), count);
    EXPECT_NE(p.FResultList->CurrentResult(), nullptr);
    ASSERT_EQ(fView.Failures.size(), 1u);
    EXPECT_NE(fView.Failures[0].find("CalcTFP"), std::string::npos) << fView.Failures[0];
    // The question about the partial area needs the answer of the second run, so it must not
    // appear when that run brought nothing.
    EXPECT_TRUE(fView.TeilflaechenAsked.empty());
}

// The expected sequence is the default run without a solution, the ratio search cftRho, one
// question, and a repeated run that depends on the answer. RunAll carries it through to the end,
// with the view giving the preset answer on the way.
TEST_F(CalcControllerTest, RatioSearchFollowsAPositionWithoutSolution) {
    const struct {
        const char* What;
        TUmkonfektionierungAnswer Answer;
    } cases[] = {{"declined", TUmkonfektionierungAnswer::Cancel},
                 {"minimum cross-section", TUmkonfektionierungAnswer::Mindestquerschnitt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        fView = TFakeView{};
        fRunner = TQueuedRunner{};
        TSlab s;
        s.Vd = 1000;
        s.Rho = 0.5;
        TPZWPosition& p = Make(s);
        fView.UmkonfektionierungAnswer = c.Answer;
        ASSERT_TRUE(fController->Calc());
        fRunner.RunAll(*fLibraries);
        ASSERT_GE(fRunner.Started.size(), 3u);
        EXPECT_EQ(fRunner.Started[1], TCalcFunctionType::cftRho);
        ASSERT_EQ(fView.UmkonfektionierungAsked.size(), 1u);
        // The required ratios lie above the input ratio; an inner column may take a head.
        EXPECT_EQ(fView.UmkonfektionierungAsked[0],
                  (TOptionsUmkonfektionierung{opuReinforcement, opuStahlpilz}));
        const auto& bew = dynamic_cast<const TBewehrungEU&>(*p.FBewehrung);
        if (c.Answer == TUmkonfektionierungAnswer::Cancel) {
            // After Cancel the position is unchanged, so the third run again finds no solution.
            // HardBreak keeps it from starting another search, hence exactly three runs.
            EXPECT_TRUE(fController->HardBreak());
            EXPECT_EQ(fRunner.Started.size(), 3u);  // the repeated run has no follow-up
            EXPECT_EQ(p.FResultList->CurrentResult()->FResultKind, rkPZWNichtMoeglich);
        } else {
            // The found ratios taken as the reinforcement: a solution now.
            EXPECT_GT(bew.FRhoX, 0.5);
            // The area has to follow the new ratio. The old ratio of 0.5 would give 200 * 0.5 * 10
            // = 1000, so an area left as it was would fail here.
            EXPECT_DOUBLE_EQ(bew.FBiegebewehrung_Asxges, 200 * bew.FRhoX * 10);
            EXPECT_EQ(p.FResultList->CurrentResult()->FResultKind, rkPZWErforderlich);
        }
        EXPECT_FALSE(fController->IsCalculating());
        EXPECT_FALSE(fView.ProgressOpen);
    }
}

// The offers are worked out from the position alone, so no run is needed: the required ratios are
// written by hand as a search would leave them.
TEST_F(CalcControllerTest, QuestionOffersAfterARatioSearch) {
    TSlab s;
    TPZWPosition& p = Make(s);
    auto& bew = dynamic_cast<TBewehrungEU&>(*p.FBewehrung);
    // No solution found: the required ratios are the input ratios.
    bew.FRhoXErforderlich = bew.FRhoX;
    bew.FRhoYErforderlich = bew.FRhoY;
    EXPECT_EQ(TCalcController::UmkonfektionierungOptions(p), TOptionsUmkonfektionierung{opuStahlpilz});
    // At a slab edge no head is offered either: nothing to ask.
    p.FStuetze->FRaender = TStuetzeRaenderSet{srtRechts};
    EXPECT_TRUE(TCalcController::UmkonfektionierungOptions(p).IsEmpty());
    // One direction is enough: X still equals its input, and the higher Y alone brings the
    // reinforcement offer back. The head stays excluded by the edge.
    bew.FRhoYErforderlich = bew.FRhoY + 0.1;
    EXPECT_EQ(TCalcController::UmkonfektionierungOptions(p), TOptionsUmkonfektionierung{opuReinforcement});
}

// The offers depend on what the head rests on: none for paPlatte, the plate for paFertigteil, and
// the column as well for paBeton. The flat plate is offered to a head that is not flat or, as the
// 90 mm case shows, to a narrow flat one; at 100 mm it drops out.
TEST_F(CalcControllerTest, PartialAreaQuestionOffersFollowTheSupport) {
    TSlab s;
    s.Code = bvSIA262_2013;
    TPZWPosition& p = Make(s);
    TStahlpilz& head = *p.FStahlpilz;
    const struct {
        TPilzauflagerung Support;
        bool Flachblech;
        double Bbl;
        TOptionsTeilflaechenpressung Expected;
    } cases[] = {
        {paPlatte, false, 60, {}},
        {paFertigteil, false, 60, {optPlatte, optFlachblech}},
        {paFertigteil, true, 100, {optPlatte}},
        {paBeton, true, 90, {optPlatte, optStuetze, optFlachblech}},
    };
    // The position is reused, so each pass sets all three fields and nothing carries over from the
    // case before.
    for (const auto& c : cases) {
        head.FPilzauflagerung = c.Support;
        head.FIsFlachblech = c.Flachblech;
        SetMm(head.Fbbl, c.Bbl);
        EXPECT_EQ(TCalcController::TeilflaechenpressungOptions(p), c.Expected) << c.Support;
    }
}

// Checks the list that is prepared for a US run. Whether the position's last layout is carried
// over depends on whether its list has a result, not on the layout values themselves, which are
// set in both halves of the test.
TEST_F(CalcControllerTest, SeededListCarriesThePreviousLayoutOnlyAfterARun) {
    TAppData app(bvACI318_11_US);
    TPZWPosition& p = app.Position();
    const auto& anchors = dmPZWDB()->PZWDB().AnchorListUS();
    ASSERT_GT(anchors.Count(), 0u);
    TResultListUS& own = *p.FResultListUS;
    own.FCurrentStudrailCount = 8;
    own.FCurrentS_0.SetValueAndUnit(2, lu_in, true);
    own.FCurrentS.SetValueAndUnit(3, lu_in, true);
    own.FCurrentD.SetValueAndUnit(0.5, lu_in, true);

    // Never calculated: the values of a new list, but the rail count of the position.
    auto first = TCalcController::MakeSeededListUS(own, own, anchors);
    const TResultListUS fresh;
    EXPECT_EQ(first->FCurrentStudrailCount, 8);
    EXPECT_EQ(first->FCurrentS_0.GetValueIn(lu_in), fresh.FCurrentS_0.GetValueIn(lu_in));
    EXPECT_EQ(first->FCurrentMinGap.GetValueIn(lu_in), fresh.FCurrentMinGap.GetValueIn(lu_in));
    EXPECT_EQ(first->FCurrentD.GetValueIn(lu_in), 0);

    // Calculated before: S0, S, the minimum gap and D come along.
    own.SetCurrentResult(own.AddResult());
    auto after = TCalcController::MakeSeededListUS(own, own, anchors);
    EXPECT_DOUBLE_EQ(after->FCurrentS_0.GetValueIn(lu_in), 2);
    EXPECT_DOUBLE_EQ(after->FCurrentS.GetValueIn(lu_in), 3);
    EXPECT_DOUBLE_EQ(after->FCurrentD.GetValueIn(lu_in), 0.5);

    // One candidate per catalogue product, in its order, with the product's values and units.
    ASSERT_EQ(after->Count(), anchors.Count());
    for (std::size_t k = 0; k < anchors.Count(); ++k) {
        const TResultUS& r = *(*after)[k];
        EXPECT_EQ(r.FAnkertyp, GUIDToString(anchors[k].GUID));
        // A GUID as text has 32 hexadecimal digits, 4 hyphens and 2 braces, 38 characters in all.
        EXPECT_EQ(r.FAnkertyp.size(), 38u);
        EXPECT_EQ(r.FAnkerdurchmesser.InternalUnit(), lu_in);
        // Internal values are compared without conversion, so the product's number must arrive
        // unrounded in its own unit.
        EXPECT_EQ(r.FAnkerdurchmesser.InternalValue(), anchors[k].da.InternalValue());
        EXPECT_EQ(r.Ft_rail.InternalValue(), anchors[k].t_rail.InternalValue());
        EXPECT_EQ(r.FResultKind, rkNichtBerechnet);
        EXPECT_FALSE(r.FAutoresult);
    }
}

// Set up by hand instead of through Make, as no slab is filled in. The list gets a result before
// the run so that its spacing of 3 in counts as a previous layout and has to reach the request.
TEST_F(CalcControllerTest, UsRunHandsTheSeededListToTheWorker) {
    fApp = std::make_unique<TAppData>(bvACI318_11_US);
    fController = std::make_unique<TCalcController>(fApp->Data(), *dmPZWDB(), fView, fRunner);
    TPZWPosition& p = fApp->Position();
    p.FResultListUS->FCurrentS.SetValueAndUnit(3, lu_in, true);
    p.FResultListUS->SetCurrentResult(p.FResultListUS->AddResult());
    fController->RefreshPlausibilities(false);
    ASSERT_TRUE(fController->Calc());
    ASSERT_EQ(fRunner.Pending.size(), 1u);
    const TCalcRequest& request = fRunner.Pending.front().first;
    EXPECT_EQ(request.Family, TCalcFamily::US);
    TResultListUS seeded;
    // The worker receives the list as bytes, so it is read back here the same way before its
    // content is checked.
    TPersistMemoryStream stream(request.SeededList);
    seeded.Assign(stream);
    EXPECT_EQ(seeded.Count(), dmPZWDB()->PZWDB().AnchorListUS().Count());
    EXPECT_DOUBLE_EQ(seeded.FCurrentS.GetValueIn(lu_in), 3);
}

// A run belongs to the position it was started for. When it completes after a change of position,
// the controller must still end it and close the progress display, but the new position must not
// receive the results.
TEST_F(CalcControllerTest, CompletionForAPositionNoLongerShownChangesNothingShown) {
    TSlab s;
    s.Vd = 700;
    TPZWPosition& first = Make(s);
    ASSERT_TRUE(fController->Calc());
    fRunner.RunAll(*fLibraries);
    const std::size_t count = first.FResultList->Count();
    ASSERT_TRUE(fController->Calc());
    // The user moves to another position while the run is under way.
    TPZWPosition* second = fApp->Data().Project().FPositions->NewPosition(bvEC2);
    fApp->Data().SetCurrentPosition(second);
    fRunner.RunAll(*fLibraries);
    EXPECT_FALSE(fController->IsCalculating());
    EXPECT_FALSE(fView.ProgressOpen);
    EXPECT_EQ(second->FResultList->Count(), 0u);
    EXPECT_EQ(first.FResultList->Count(), count);  // its previous results back
}

}  // namespace
}  // namespace pzw
