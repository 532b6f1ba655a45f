// The Calculate button of the program's window as a user clicks it, to the result shown: the
// question whether to replace the results (answered Yes), the worker's run of the library, the
// take-over with its checks, the result page and the drawing redrawn on the screen. Beside it, in
// the same iterations, the library call alone on the bytes of the same position (process CPU
// time on both sides: the run's worker thread and the renderer's threads count). An EC2 interior
// column and an element slab, each calculated once before the first iteration, so that every
// click replaces a result shown. Needs an X display (scripts/run-benchmarks.py gives one).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench_program_window.h"
#include "calc/eu/bench_positions.h"
#include "paired_with_peer.h"

namespace pzw {
namespace {

// Counts the frames the GL views draw (their paint events).
class TGLFrameCounter : public QObject {
  public:
    TGLFrameCounter() { qApp->installEventFilter(this); }
    ~TGLFrameCounter() override { qApp->removeEventFilter(this); }
    int Frames = 0;

  protected:
    bool eventFilter(QObject* aObject, QEvent* aEvent) override {
        if (aEvent->type() == QEvent::Paint && aObject->inherits("QOpenGLWidget")) ++Frames;
        return QObject::eventFilter(aObject, aEvent);
    }
};

void CalculateInWindow(benchmark::State& state, bench::TFall aFall) {
    bench::TProgramServices& services = bench::Services();
    if (!services.libraries.IsLoaded(TCalcFamily::EU)) {
        state.SkipWithError("the European calculation library is not built");
        return;
    }
    bench::TBenchWindow window(*bench::MakePosition(aFall));
    if (!window.shown || !bench::CalculateButton(*window.window)) {
        state.SkipWithError("the window is not shown (no display?)");
        return;
    }
    // The first click calculates the position, so that every measured one replaces a result.
    window.ClickCalculate();
    TCalcRequest request;
    request.Position = window.data.GetCurrentPosition()->SaveToBytes();
    const TGLFrameCounter frames;
    const int rebuilds = window.data.Counts.DrawingRebuilds;
    bench::RunBesidePeer(
        state, [&] { window.ClickCalculate(); },
        [&] {
            const TCalcOutcome out = RunCalculation(services.libraries, request);
            benchmark::DoNotOptimize(out.ResultBytes.data());
        },
        bench::ProcessSeconds);
    if (window.prompts->Errors > 0) state.SkipWithError("the window showed a message");
    const TPZWPosition& p = *window.data.GetCurrentPosition();
    if (!p.FResultList->CurrentResult()) state.SkipWithError("no result was shown");
    state.counters["results"] = static_cast<double>(p.FResultList->Count());
    // The frames the views drew per click: the drawing shown once after a run is one.
    state.counters["gl_frames"] =
        static_cast<double>(frames.Frames) / static_cast<double>(state.iterations());
    // The drawing's rebuilds per click: the take-over rebuilds it once.
    state.counters["drawing_rebuilds"] = static_cast<double>(window.data.Counts.DrawingRebuilds - rebuilds) /
                                         static_cast<double>(state.iterations());
}

BENCHMARK_CAPTURE(CalculateInWindow, InteriorColumn, bench::TFall::Innen)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
BENCHMARK_CAPTURE(CalculateInWindow, ElementSlab, bench::TFall::ElementdeckeZulaessig)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

}  // namespace
}  // namespace pzw
