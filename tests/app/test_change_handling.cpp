// The change handler: which edits keep the results, the drawing update asked for, the items that
// mean a command, and the quiet items of the drawing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/calc_controller.h"
#include "app/change_handling.h"
#include "app/start_tab_rules.h"
#include "app_test_support.h"
#include "calc_eu_fixtures.h"
#include "parameter/model/custom_rundschnitt.h"
#include "parameter/model/rundschnittabschnitt.h"

namespace pzw {
namespace {

using apptest::TAppData;
using apptest::TFakeView;
using apptest::TQueuedRunner;
using testing::FillPosition;
using testing::TSlab;

// Records what the windows were asked to do.
class TFakeHost : public IChangeHost {
  public:
    void NotifyPages(int aItem) override {
        Notified.push_back(aItem);
        if (PageReaction) PageReaction(aItem);
    }
    void ResultsCleared() override { ++Cleared; }
    void PostGrafikUpdate(TGrafikUpdateAction aAction) override { Posted.push_back(aAction); }
    void DesignCodeChanged() override { ++DesignCode; }
    void UseOpeningsPopup() override { ++OpeningsPopup; }
    void NotifyOtherForms(int aItem) override { Others.push_back(aItem); }

    std::vector<int> Notified;
    std::vector<int> Others;
    int Cleared = 0;
    int DesignCode = 0;
    int OpeningsPopup = 0;
    std::vector<TGrafikUpdateAction> Posted;
    // What the pages do when they are told (ask for drawing updates).
    std::function<void(int)> PageReaction;
};

TEST(KeepsResultsTest, TheListOfTheItemsThatKeepResults) {
    EXPECT_EQ(KeepResultsItems().size(), 73u);
    const struct {
        int Item;
        bool Keeps;
    } cases[] = {{0, true},     {6, true},     {1300, false}, {1301, true},  {1309, true},  {1310, false},
                 {1311, false}, {1312, true},  {1321, true},  {1322, false}, {1502, true},  {1601, true},
                 {1618, true},  {1619, false}, {1650, true},  {1701, false}, {1706, false}, {1709, true},
                 {1801, true},  {1809, true},  {2116, true},  {2123, true},  {2124, false}, {5000, false},
                 {5001, false}, {1101, false}, {1505, true},  {1504, false}};
    for (const auto& c : cases) EXPECT_EQ(KeepsResults(c.Item), c.Keeps) << c.Item;
}

TEST(GrafikUpdateActionTest, OnlyRaises) {
    const struct {
        TGrafikUpdateAction Current, Wanted, Result;
    } cases[] = {{uaNone, uaRebuild, uaRebuild}, {uaNone, uaReset, uaReset},
                 {uaRebuild, uaReset, uaReset},  {uaReset, uaRebuild, uaReset},
                 {uaRebuild, uaNone, uaRebuild}, {uaReset, uaNone, uaReset}};
    for (const auto& c : cases) EXPECT_EQ(RaiseGrafikUpdateAction(c.Current, c.Wanted), c.Result);
}

class ChangeHandlerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fApp = std::make_unique<TAppData>(bvEC2);
        FillPosition(fApp->Position(), TSlab{});
        fCalc = std::make_unique<TCalcController>(fApp->Data(), *dmPZWDB(), fView, fRunner);
        fHandler = std::make_unique<TChangeHandler>(fApp->Data(), *dmPZWDB(), *fCalc, fHost);
        fApp->Data().OnChange() = [this](int aItem) { fHandler->DoNotifyChange(aItem); };
    }
    // A current result as a calculation would leave it.
    void GiveResults() {
        TResultListEU& list = *fApp->Position().FResultList;
        list.Clear();
        TCustomResultEU* r = list.NewResult(bvEC2, 400, 400, stEckig, 200);
        r->FResultKind = rkPZWErforderlich;
        list.SetCurrentResult(r);
    }

    std::unique_ptr<TAppData> fApp;
    TFakeView fView;
    TQueuedRunner fRunner;
    TFakeHost fHost;
    std::unique_ptr<TCalcController> fCalc;
    std::unique_ptr<TChangeHandler> fHandler;
};

TEST_F(ChangeHandlerTest, ThePagesStrongestRequestIsPostedOnceAndTheNextItemStartsOver) {
    const struct {
        std::vector<TGrafikUpdateAction> Requests;
        std::vector<TGrafikUpdateAction> Posted;
    } cases[] = {{{}, {}},
                 {{uaNone}, {}},
                 {{uaNone, uaRebuild}, {uaRebuild}},
                 {{uaRebuild, uaReset}, {uaReset}},
                 {{uaReset, uaRebuild}, {uaReset}},
                 {{uaReset, uaNone, uaRebuild}, {uaReset}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Requests));
        fHost = TFakeHost{};
        fHost.PageReaction = [&](int aItem) {
            if (aItem != 1101) return;
            for (TGrafikUpdateAction a : c.Requests) fHandler->SetGrafikUpdateAction(a);
        };
        fHandler->DoNotifyChange(1101);
        EXPECT_EQ(fHost.Posted, c.Posted);
        // an item the pages ask nothing for redraws nothing
        fHandler->DoNotifyChange(1102);
        EXPECT_EQ(fHost.Posted, c.Posted);
        EXPECT_EQ(fHandler->GrafikUpdateAction(), uaNone);
    }
}

TEST_F(ChangeHandlerTest, EditsClearOrKeepTheResults) {
    const struct {
        const char* What;
        int Item;
        bool Keeps;
        bool Quiet;
        bool User = true;
    } cases[] = {
        {"slab thickness", 1101, false, false},
        {"opening dragged", 5000, true, true},
        {"opening dropped", 5001, false, false},
        {"rail string moved", 171, true, true},
        {"result option", 1605, true, false},
        // a list's default the program stored for a value the list lacks
        {"concrete grade stored by the program", 1114, true, false, false},
    };
    TPZWPosition& p = fApp->Position();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        GiveResults();
        fHost = TFakeHost{};
        fApp->Data().SetChanged(false);
        fApp->Data().SetNoUserActionOverride(!c.User);
        fApp->Data().ProjectChanged(c.Item);
        fApp->Data().SetNoUserActionOverride(false);
        // only the user's edit marks the project changed
        EXPECT_EQ(fApp->Data().Changed(), c.User);
        EXPECT_EQ(p.FResultList->CurrentResult() != nullptr, c.Keeps);
        EXPECT_EQ(p.FResultList->Count(), c.Keeps ? 1u : 0u);
        EXPECT_EQ(fHost.Cleared, c.Keeps ? 0 : 1);
        // Quiet items tell no page.
        EXPECT_EQ(fHost.Notified.empty(), c.Quiet);
        EXPECT_EQ(fHost.Others.empty(), c.Quiet);
        EXPECT_EQ(fHost.OpeningsPopup, c.Item == 5000 || c.Item == 5001 ? 1 : 0);
    }
}

TEST_F(ChangeHandlerTest, ResetAskedBeforeStaysAgainstALaterRebuild) {
    struct TPage : TFakeHost {
        TChangeHandler* Handler = nullptr;
        void NotifyPages(int aItem) override {
            TFakeHost::NotifyPages(aItem);
            Handler->SetGrafikUpdateAction(uaReset);
            Handler->SetGrafikUpdateAction(uaRebuild);
        }
    } host;
    TChangeHandler handler(fApp->Data(), *dmPZWDB(), *fCalc, host);
    host.Handler = &handler;
    handler.DoNotifyChange(1101);
    EXPECT_EQ(host.Posted, std::vector<TGrafikUpdateAction>{uaReset});
    // The next change starts from nothing: no wish, no redraw.
    TFakeHost quiet;
    TChangeHandler plain(fApp->Data(), *dmPZWDB(), *fCalc, quiet);
    plain.DoNotifyChange(1101);
    EXPECT_TRUE(quiet.Posted.empty());
    // An input that changes the drawing's extent resets it.
    plain.DoNotifyChange(1302);
    EXPECT_EQ(quiet.Posted, std::vector<TGrafikUpdateAction>{uaReset});
    // Another position picked: the drawing shows it.
    quiet.Posted.clear();
    plain.DoNotifyChange(30);
    EXPECT_EQ(quiet.Posted, std::vector<TGrafikUpdateAction>{uaReset});
}

TEST_F(ChangeHandlerTest, CalculationItemsClearTheHardBreakAndCalculate) {
    for (const int item : {6, 1612, 1613, 1616, 1619}) {
        SCOPED_TRACE(item);
        fRunner = TQueuedRunner{};
        fHandler->DoNotifyChange(item);
        EXPECT_EQ(fRunner.Pending.size(), 1u);
        EXPECT_TRUE(fCalc->IsCalculating());
        // A run that brings nothing back ends the calculating state.
        TCalcOutcome failed;
        failed.Failure = TCalcFailure::LibraryNotLoaded;
        failed.Code = kCalcLibraryNotLoaded;
        fRunner.Complete(failed);
        EXPECT_FALSE(fCalc->IsCalculating());
    }
}

TEST_F(ChangeHandlerTest, SteelHeadTheSupportNoLongerTakesIsSwitchedOff) {
    TPZWPosition& p = fApp->Position();
    p.FStahlpilz->FIsChecked = true;
    p.FStahlpilz->FForceStahlpilz = true;
    fHandler->DoNotifyChange(1101);
    EXPECT_TRUE(p.FStahlpilz->FIsChecked);  // an inner column takes it
    p.FStuetze->FTyp = stWandEnde;
    fHandler->DoNotifyChange(1001);
    EXPECT_FALSE(p.FStahlpilz->FIsChecked);
    EXPECT_FALSE(p.FStahlpilz->FForceStahlpilz);
}

TEST_F(ChangeHandlerTest, ChangeRecomputesThePerimetersAndTheOpeningsInReach) {
    TPZWPosition& p = fApp->Position();
    // d = 200 mm: the section at 6 d lies 1200 mm from the column face.
    TAussparung& near = *p.FBeton->FAussparungen.NewRect(TPoint3D{700, 0, 0}, 200, 200);
    TAussparung& far = *p.FBeton->FAussparungen.NewRect(TPoint3D{0, 3000, 0}, 200, 200);
    far.FValid = true;
    near.FValid = false;
    fHandler->DoNotifyChange(1401);
    EXPECT_TRUE(near.Valid());
    EXPECT_FALSE(far.Valid());
    bool gap = false;
    for (const auto& segment : p.FStuetze->Nachweisschnitt().List()) gap = gap || segment->Typ() != rtRegular;
    EXPECT_TRUE(gap);
}

TEST_F(ChangeHandlerTest, DesignCodeChangeResetsTheDrawing) {
    fHandler->DoNotifyChange(item::kDesignCodeChanged);
    EXPECT_EQ(fHost.DesignCode, 1);
    EXPECT_EQ(fHost.Posted, std::vector<TGrafikUpdateAction>{uaReset});
}

// A code switch (the start tab's command, then its item 9) initialises the position anew once,
// before the windows' rules answer the item (so that a list's fallback sees the position as the
// new code starts it), and the main window's binding of every page anew for the code falls in the
// span in which the windows are watched; a thickness (1101) initialises nothing. The command
// builds no perimeters: the handler builds them once for the item.
TEST_F(ChangeHandlerTest, ACodeSwitchInitialisesThePositionBeforeTheRulesAnswer) {
    struct THost : TFakeHost {
        void CollectModelReactions(int, const TPZWPosition&,
                                   std::vector<TModelReaction>& aReactions) override {
            TModelReaction reaction;
            reaction.Write = [this](TPZWPosition& aP) { InitsSeen.push_back(aP.RebuildCounts().Reinit); };
            aReactions.push_back(std::move(reaction));
        }
        void DesignCodeChanged() override {
            TFakeHost::DesignCodeChanged();
            BoundWatched.push_back(Watching);
        }
        bool Watching = false;
        std::vector<bool> BoundWatched;
        std::vector<int> InitsSeen;
    };
    const struct {
        int Item;
        // the start tab's command before the item
        std::function<void(TPZWPosition&)> Command;
        int Inits;
        std::vector<bool> BoundWatched;
    } cases[] = {
        {item::kDesignCodeChanged, [](TPZWPosition& aP) { ChangeDesignCode(aP, bvSIA262_2013); }, 1, {true}},
        {1101, [](TPZWPosition&) {}, 0, {}},
    };
    TdmPZW& data = fApp->Data();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Item);
        TPZWPosition& p = fApp->Position();
        THost host;
        TChangeHandler handler(data, *dmPZWDB(), *fCalc, host);
        data.Counts.AroundPages = [&](bool aPagesTold) { host.Watching = !aPagesTold; };
        const TPZWPosition::TRebuildCounts before = p.RebuildCounts();
        c.Command(p);
        handler.DoNotifyChange(c.Item);
        data.Counts.AroundPages = nullptr;
        EXPECT_EQ(p.RebuildCounts().Reinit - before.Reinit, c.Inits);
        EXPECT_EQ(p.RebuildCounts().Schnitte - before.Schnitte, 1);
        EXPECT_EQ(host.InitsSeen, std::vector<int>{before.Reinit + c.Inits});
        EXPECT_EQ(host.BoundWatched, c.BoundWatched);
    }
}

// A window's rules answer an edit (1101) with a follow-up item or a list's fallback: both are
// delivered after the edit, in that order; a follow-up as the user's (it marks the project
// changed), a fallback as the program's own store (it marks nothing changed). The fallback runs
// after the follow-ups' writes.
TEST_F(ChangeHandlerTest, ListFallbacksComeLastAsTheProgramsOwn) {
    struct THost : TFakeHost {
        void CollectModelReactions(int aItem, const TPZWPosition&,
                                   std::vector<TModelReaction>& aReactions) override {
            if (aItem == 1101) aReactions.push_back(Reaction);
        }
        TModelReaction Reaction;
    };
    struct TCase {
        std::vector<int> FollowUps;
        std::vector<int> Fallbacks;
        std::vector<int> Delivered;
        std::vector<bool> Users;
        bool Changed;
    };
    const TCase cases[] = {
        {{}, {1610}, {1101, 1610}, {true, false}, false},
        {{1321}, {}, {1101, 1321}, {true, true}, true},
        {{1321}, {1610, 1615}, {1101, 1321, 1610, 1615}, {true, true, false, false}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Delivered));
        THost host;
        std::vector<std::string> order;
        host.Reaction.FollowUps = c.FollowUps;
        host.Reaction.Write = [&](TPZWPosition&) { order.push_back("write"); };
        host.Reaction.Fallback = [&](TPZWPosition&) {
            order.push_back("fallback");
            return c.Fallbacks;
        };
        TChangeHandler handler(fApp->Data(), *dmPZWDB(), *fCalc, host);
        TdmPZW& data = fApp->Data();
        data.SetChanged(false);
        std::vector<int> delivered;
        std::vector<bool> users;
        data.OnChange() = [&](int aItem) {
            delivered.push_back(aItem);
            users.push_back(data.NotifyChangeManager().Delivering()->IsUserAction);
            handler.DoNotifyChange(aItem);
        };
        data.QueueNotifyChange(1101, true);
        EXPECT_EQ(delivered, c.Delivered);
        EXPECT_EQ(users, c.Users);
        EXPECT_EQ(data.Changed(), c.Changed);
        EXPECT_EQ(order, (std::vector<std::string>{"write", "fallback"}));
        EXPECT_FALSE(data.NotifyChangeManager().NoUserActionOverride);
        data.OnChange() = [this](int aItem) { fHandler->DoNotifyChange(aItem); };
    }
}

}  // namespace
}  // namespace pzw
