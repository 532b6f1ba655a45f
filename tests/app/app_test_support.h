// The set-up of the app layer's tests: the design classes, the catalogues and the English
// texts of the build tree (registered once, app_test_environment.cpp), a data module with a
// project, and the fakes of the window and the worker that the controller talks to.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/calc_controller.h"
#include "app/calc_library.h"
#include "calc_eu_fixtures.h"
#include "data/dm_pzw.h"
#include "data/pzw_db.h"
#include "parameter/model/position.h"
#include "platform/ini_settings.h"

namespace pzw::apptest {

// <build>/share/pzw/ (PZW_TEST_SHARE_DIR), <build>/lib/ (PZW_TEST_CALC_DIR) and the folder of
// the stand-in libraries (PZW_TEST_STUB_DIR); without the environment, from this program's
// place in the build tree (<build>/tests/app/).
std::filesystem::path ShareDir();
std::filesystem::path CalcLibraryDir();
std::filesystem::path StubDir(const std::string& aKind);

// A data module with a new project of one position of aCode, made current (display units of
// the code); the user settings are an empty read-only store.
class TAppData {
  public:
    explicit TAppData(TBemessungsvorschriftPZW aCode);
    ~TAppData();
    TdmPZW& Data() { return *fData; }
    TPZWPosition& Position() { return *fData->GetCurrentPosition(); }

  private:
    std::unique_ptr<TIniSettings> fSettings;
    std::unique_ptr<TdmPZW> fData;
};

// Tests on one position of a slab in a fresh project.
class TPositionTest : public ::testing::Test {
  protected:
    TPZWPosition& Make(const testing::TSlab& aSlab) {
        fApp = std::make_unique<TAppData>(aSlab.Code);
        testing::FillPosition(fApp->Position(), aSlab);
        return fApp->Position();
    }
    std::unique_ptr<TAppData> fApp;
};

// The window side: records what the controller shows and answers the questions as told.
class TFakeView : public ICalcView {
  public:
    void ShowInputMessages(const TPlausibilityList& aList) override;
    void OpenProgress() override {
        ++ProgressOpened;
        ProgressOpen = true;
    }
    void CloseProgress() override { ProgressOpen = false; }
    void ShowCalcFailure(const std::string& aMessage) override { Failures.push_back(aMessage); }
    void ResultsTakenOver(TCalcFamily aFamily) override {
        TakenOver.push_back(aFamily);
        TakenOverThread = std::this_thread::get_id();
    }
    void OpenReinforcementDialog() override { ++ReinforcementDialogs; }
    TElementartAnswer AskAnpassungElementart() override {
        ++ElementartAsked;
        return ElementartAnswer;
    }
    TUmkonfektionierungAnswer AskUmkonfektionierung(TOptionsUmkonfektionierung aOptions) override {
        UmkonfektionierungAsked.push_back(aOptions);
        return UmkonfektionierungAnswer;
    }
    TTeilflaechenAnswer AskTeilflaechenpressung(TOptionsTeilflaechenpressung aOptions) override {
        TeilflaechenAsked.push_back(aOptions);
        return TeilflaechenAnswer;
    }

    bool ProgressOpen = false;
    int ProgressOpened = 0;
    std::vector<std::vector<int>> InputMessagesShown;  // the message ids of each modal list
    std::vector<std::string> Failures;
    std::vector<TCalcFamily> TakenOver;
    std::thread::id TakenOverThread;
    int ReinforcementDialogs = 0;
    int ElementartAsked = 0;
    TElementartAnswer ElementartAnswer = TElementartAnswer::None;
    std::vector<TOptionsUmkonfektionierung> UmkonfektionierungAsked;
    TUmkonfektionierungAnswer UmkonfektionierungAnswer = TUmkonfektionierungAnswer::Cancel;
    std::vector<TOptionsTeilflaechenpressung> TeilflaechenAsked;
    TTeilflaechenAnswer TeilflaechenAnswer = TTeilflaechenAnswer::Cancel;
};

// A worker that keeps the requests until the test completes them, on the test's own thread, as
// the queued completion of the program would.
class TQueuedRunner : public ICalcRunner {
  public:
    void Start(TCalcRequest aRequest, TCalcDone aDone) override {
        Pending.emplace_back(std::move(aRequest), std::move(aDone));
        Started.push_back(Pending.back().first.Function);
    }
    // Completes the oldest request with aOutcome (its family and run kind filled in).
    void Complete(TCalcOutcome aOutcome);
    // Completes the oldest request through the libraries.
    void CompleteWith(const TCalcLibraries& aLibraries);
    // Completes requests through the libraries until none is left; at most aMaxRuns.
    int RunAll(const TCalcLibraries& aLibraries, int aMaxRuns = 20);

    std::deque<std::pair<TCalcRequest, TCalcDone>> Pending;
    std::vector<TCalcFunctionType> Started;
};

// The result list in the stream form a library writes.
TBytes ListBytes(TResultListEU& aList);

// The ids of a message list, in its order.
std::vector<int> Ids(const TPlausibilityList& aList);
// The message of aId; null without one.
const TPlausibility* FindMessage(const TPlausibilityList& aList, int aId);

}  // namespace pzw::apptest
