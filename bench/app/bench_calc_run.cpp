// The calculation run as the program makes it: the Calc command (position bytes, worker thread,
// library call, queued completion on this thread's event loop, take-over, result choice and the
// result checks), beside the library call alone on the same bytes. An interior column and an
// element slab under Eurocode 2. The build tree's share and library folders are found from the
// program's place (<build>/bench/app), or PZW_SHARE_DIR and PZW_CALC_DIR.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <type_traits>

#include "app/calc_controller.h"
#include "app/calc_thread.h"
#include "bench_app_start.h"
#include "bench_positions.h"
#include "data/dm_pzw.h"
#include "parameter/model/project.h"
#include "platform/ini_settings.h"

namespace pzw {
namespace {

// A window that shows nothing and declines every question.
class TSilentView : public ICalcView {
  public:
    void ShowInputMessages(const TPlausibilityList&) override { ++Refused; }
    void OpenProgress() override {}
    void CloseProgress() override {}
    void ShowCalcFailure(const std::string&) override { ++Failed; }
    TElementartAnswer AskAnpassungElementart() override { return TElementartAnswer::None; }
    TUmkonfektionierungAnswer AskUmkonfektionierung(TOptionsUmkonfektionierung) override {
        return TUmkonfektionierungAnswer::Cancel;
    }
    TTeilflaechenAnswer AskTeilflaechenpressung(TOptionsTeilflaechenpressung) override {
        return TTeilflaechenAnswer::Cancel;
    }
    int Refused = 0;
    int Failed = 0;
};

// Runs the library on the calling thread and hands the completion back at once: the command's
// own cost without the worker thread.
class TInlineRunner : public ICalcRunner {
  public:
    explicit TInlineRunner(const TCalcLibraries& aLibraries) : fLibraries(aLibraries) {}
    void Start(TCalcRequest aRequest, TCalcDone aDone) override {
        fPending = std::move(aRequest);
        fDone = std::move(aDone);
    }
    void Finish() {
        TCalcDone done = std::move(fDone);
        fDone = nullptr;
        if (done) done(RunCalculation(fLibraries, fPending));
    }
    bool Pending() const { return static_cast<bool>(fDone); }

  private:
    const TCalcLibraries& fLibraries;
    TCalcRequest fPending;
    TCalcDone fDone;
};

template <class TRunner>
void CalcCommand(benchmark::State& state, bench::TFall aFall) {
    bench::StartUp("bench_app_calc_run");
    TCalcLibraries libraries;
    libraries.Load(bench::CalcDir());
    if (!libraries.IsLoaded(TCalcFamily::EU)) {
        state.SkipWithError("the European calculation library is not built");
        return;
    }
    TIniSettings user(bench::ShareDir() + "no-user-settings.ini", TIniSettings::TAccess::ReadOnly);
    TdmPZW data(user);
    data.Project().New(bvEC2);
    data.SetCurrentPosition(data.Project().GetCurrentPosition());
    TPZWPosition& p = *data.GetCurrentPosition();
    bench::FillPosition(p, aFall);
    TSilentView view;
    TRunner runner(libraries);
    TCalcController controller(data, *dmPZWDB(), view, runner);
    controller.RefreshPlausibilities(false);
    for (auto _ : state) {
        if (!controller.Calc()) {
            std::string ids = "the Calc command refused the position:";
            for (std::size_t i = 0; i < p.FPlausibilityList->Count(); ++i)
                ids += " " + std::to_string((*p.FPlausibilityList)[i].ID());
            state.SkipWithError(ids.c_str());
            break;
        }
        if constexpr (std::is_same_v<TRunner, TQtCalcRunner>) {
            while (controller.IsCalculating()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        } else {
            while (runner.Pending()) runner.Finish();
        }
        benchmark::DoNotOptimize(p.FResultList->CurrentResult());
    }
    if (view.Failed > 0) state.SkipWithError("a run failed");
    state.counters["results"] = static_cast<double>(p.FResultList->Count());
    state.counters["messages"] = static_cast<double>(p.FPlausibilityList->Count());
}

void CalcCommand(benchmark::State& state, bench::TFall aFall) {
    CalcCommand<TQtCalcRunner>(state, aFall);
}

void CalcCommandWithoutThread(benchmark::State& state, bench::TFall aFall) {
    CalcCommand<TInlineRunner>(state, aFall);
}

void LibraryCall(benchmark::State& state, bench::TFall aFall) {
    bench::StartUp("bench_app_calc_run");
    TCalcLibraries libraries;
    libraries.Load(bench::CalcDir());
    if (!libraries.IsLoaded(TCalcFamily::EU)) {
        state.SkipWithError("the European calculation library is not built");
        return;
    }
    TCalcRequest request;
    request.Position = bench::MakePosition(aFall)->SaveToBytes();
    for (auto _ : state) {
        const TCalcOutcome out = RunCalculation(libraries, request);
        if (!out.HasResults()) state.SkipWithError("the library call failed");
        benchmark::DoNotOptimize(out.ResultBytes.data());
    }
}

BENCHMARK_CAPTURE(CalcCommand, InteriorColumn, bench::TFall::Innen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CalcCommandWithoutThread, InteriorColumn, bench::TFall::Innen)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LibraryCall, InteriorColumn, bench::TFall::Innen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CalcCommand, ElementSlab, bench::TFall::ElementdeckeZulaessig)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CalcCommandWithoutThread, ElementSlab, bench::TFall::ElementdeckeZulaessig)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LibraryCall, ElementSlab, bench::TFall::ElementdeckeZulaessig)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pzw
