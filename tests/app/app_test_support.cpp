/*
 * Puts the test program into the state the calculation run expects and gives the tests a hand on
 * each run. Folders come from an environment variable or, failing that, from the executable's
 * place in the build tree. A started request waits in the runner's queue until a test completes
 * it, with an outcome of its own or through the libraries; the stored callback then runs on the
 * calling thread and may queue a follow-up.
 */
#include "app_test_support.h"

#include <cstdlib>

#include "design/design_registration.h"
#include "parameter/model/project.h"
#include "persist/storage_stream.h"
#include "platform/folders.h"
#include "platform/language_texts.h"
#include "units/unit_system.h"

namespace pzw::apptest {

namespace {

// A variable set to an empty string counts as unset.
std::filesystem::path FromEnvironment(const char* aName, const std::filesystem::path& aFallback) {
    const char* value = std::getenv(aName);
    return value && *value ? std::filesystem::path(value) : aFallback;
}

std::filesystem::path BuildDir() {
    return (std::filesystem::path(GetExecutableFile()).parent_path() / ".." / "..").lexically_normal();
}

// Once before every test: the program's start-up as far as the calculation run needs it.
class TAppEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        RegisterDesignClasses();
        SwitchUnitSystem(false);
        fMachine = std::make_unique<TIniSettings>(ShareDir() / "pzw.ini", TIniSettings::TAccess::ReadOnly);
        SetdmPZWDB(std::make_unique<TdmPZWDB>((ShareDir() / "data").string() + "/", *fMachine));
        dmPZWDB()->LoadPZWDB(true);
        dmPZWDB()->ConnectStahlPilzDB();
        InstallParameterServices(dmPZWDB());
        // English (stored code 9).
        InitLanguageResources(9, (ShareDir() / "lang").string(), nullptr);
    }
    void TearDown() override {
        FreeLanguageResources();
        SetCatalogueAccess(nullptr);
        SetdmPZWDB(nullptr);
    }

  private:
    std::unique_ptr<TIniSettings> fMachine;
};

// The initialiser runs before main, so the environment is registered before the tests start;
// googletest takes ownership and deletes it.
[[maybe_unused]] ::testing::Environment* const gAppEnvironment =
    ::testing::AddGlobalTestEnvironment(new TAppEnvironment);

}  // namespace

std::filesystem::path ShareDir() {
    return FromEnvironment("PZW_TEST_SHARE_DIR", BuildDir() / "share" / "pzw");
}

std::filesystem::path CalcLibraryDir() {
    return FromEnvironment("PZW_TEST_CALC_DIR", BuildDir() / "lib");
}

// The variable replaces only the parent folder: kind "x" gives stub_x below it in both cases.
std::filesystem::path StubDir(const std::string& aKind) {
    return FromEnvironment("PZW_TEST_STUB_DIR", BuildDir() / "tests" / "app") / ("stub_" + aKind);
}

TAppData::TAppData(TBemessungsvorschriftPZW aCode) {
    fSettings =
        std::make_unique<TIniSettings>(ShareDir() / "no-user-settings.ini", TIniSettings::TAccess::ReadOnly);
    fData = std::make_unique<TdmPZW>(*fSettings);
    fData->Project().New(aCode);
    fData->SetCurrentPosition(fData->Project().GetCurrentPosition());
}

// The data module was built on fSettings, so it goes first; the metric units are then restored for
// the next test, as the project's code may have switched them.
TAppData::~TAppData() {
    fData.reset();
    SwitchUnitSystem(false);
}

void TFakeView::ShowInputMessages(const TPlausibilityList& aList) {
    InputMessagesShown.push_back(Ids(aList));
}

void TQueuedRunner::Complete(TCalcOutcome aOutcome) {
    ASSERT_FALSE(Pending.empty());
    // Taken out of the queue before the callback runs, so that a request started by the callback
    // is the only new entry and the finished one is gone.
    auto [request, done] = std::move(Pending.front());
    Pending.pop_front();
    aOutcome.Family = request.Family;
    aOutcome.Function = request.Function;
    done(std::move(aOutcome));
}

void TQueuedRunner::CompleteWith(const TCalcLibraries& aLibraries) {
    ASSERT_FALSE(Pending.empty());
    auto [request, done] = std::move(Pending.front());
    Pending.pop_front();
    done(RunCalculation(aLibraries, request));
}

// Follow-ups queued by a callback are run and counted too. A return value of aMaxRuns can mean
// that requests are still pending.
int TQueuedRunner::RunAll(const TCalcLibraries& aLibraries, int aMaxRuns) {
    int runs = 0;
    while (!Pending.empty() && runs < aMaxRuns) {
        CompleteWith(aLibraries);
        ++runs;
    }
    return runs;
}

TBytes ListBytes(TResultListEU& aList) {
    TPersistMemoryStream stream;
    aList.SaveToStream(stream);
    return stream.Bytes();
}

std::vector<int> Ids(const TPlausibilityList& aList) {
    std::vector<int> ids;
    for (std::size_t i = 0; i < aList.Count(); ++i) ids.push_back(aList[i].ID());
    return ids;
}

// With duplicate ids the first message wins; the pointer refers into aList and is valid no longer
// than its element.
const TPlausibility* FindMessage(const TPlausibilityList& aList, int aId) {
    for (std::size_t i = 0; i < aList.Count(); ++i)
        if (aList[i].ID() == aId) return &aList[i];
    return nullptr;
}

}  // namespace pzw::apptest
