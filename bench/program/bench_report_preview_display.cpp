// The long report of a calculated EC2 position as the user asks for it (F3 in the program's
// window) to its first page shown in the print preview: the report's data and its pictures (the
// design views rendered off screen), the print library's layout, the archive read, the PDF
// painted and the page drawn. Beside it, in the same iterations, QPdfWriter painting the same
// pages of the same archive (RenderArchivePdf), which the preview does as one of its steps. Process
// CPU time on both sides. Needs an X display (scripts/run-benchmarks.py gives one).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

#include "bench_program_window.h"
#include "calc/eu/bench_positions.h"
#include "paired_with_peer.h"
#include "reports/archive_render.h"
#include "reports/print_preview.h"
#include "reports/report_eu.h"
#include "reports/report_eu_picking.h"

namespace pzw {
namespace {

// The EC2 interior column calculated in a shown window, and the window's print preview; null (the
// benchmark skipped with the reason) when the library, the display or the preview is missing.
TfrmCommonPrintPreview* CalculatedWindowPreview(benchmark::State& state, bench::TBenchWindow& window) {
    if (!window.shown) {
        state.SkipWithError("the window is not shown (no display?)");
        return nullptr;
    }
    window.ClickCalculate();
    auto* preview = window.window->findChild<TfrmCommonPrintPreview*>();
    if (!preview) state.SkipWithError("the window has no print preview");
    return preview;
}

bool EuLibraryLoaded(benchmark::State& state) {
    if (bench::Services().libraries.IsLoaded(TCalcFamily::EU)) return true;
    state.SkipWithError("the European calculation library is not built");
    return false;
}

void LongReportToPreview(benchmark::State& state) {
    if (!EuLibraryLoaded(state)) return;
    bench::TBenchWindow window(*bench::MakePosition(bench::TFall::Innen));
    auto* preview = CalculatedWindowPreview(state, window);
    if (!preview) return;
    TPZWMainForm& main = *window.window;
    const auto report = [&] {
        QTest::keyClick(&main, Qt::Key_F3);
        bench::Settle();
    };
    // Once before the pairs, so that the peer has the pages to paint.
    report();
    main.CloseBackstage();
    bench::Settle();
    const TReportArchive archive = preview->Archive();
    if (archive.Pages.empty()) {
        state.SkipWithError("the preview shows no pages");
        return;
    }
    bench::RunBesidePeer(
        state, report, [&] { benchmark::DoNotOptimize(RenderArchivePdf(archive).size()); },
        bench::ProcessSeconds,
        [&] {
            main.CloseBackstage();
            bench::Settle();
        });
    if (window.prompts->Errors > 0) state.SkipWithError("the window showed a message");
    state.counters["pages"] = static_cast<double>(archive.Pages.size());
}

BENCHMARK(LongReportToPreview)->Unit(benchmark::kMillisecond)->MinTime(5);

// The long series report of N calculated positions (the EC2 interior column, calculated in the
// window, then copied) chosen by the user to its first page shown in the preview, every position
// ticked: the positions' bodies with their pictures, the print library's layout of all their
// pages (taking the progress window's events between its steps), the PDF and the page drawn.
// Process CPU time; "per_position_ms" is the time over N, flat where the time grows linearly.
void SeriesReportToPreview(benchmark::State& state) {
    const int positions = static_cast<int>(state.range(0));
    if (!EuLibraryLoaded(state)) return;
    bench::TBenchWindow window(*bench::MakePosition(bench::TFall::Innen));
    auto* preview = CalculatedWindowPreview(state, window);
    if (!preview) return;
    TPZWMainForm& main = *window.window;
    TProject& project = window.data.Project();
    const TPZWPosition* calculated = project.GetCurrentPosition();
    if (!calculated || !IsCalculatedEU(*calculated)) {
        state.SkipWithError("the position was not calculated");
        return;
    }
    for (int i = 1; i < positions; ++i)
        project.FPositions->DuplicatePosition(*calculated)->FNumber = "P" + std::to_string(i + 1);
    // The picker ticks every position at once.
    SetPositionPicker(
        [](TProject& aProject, TReportType aType, int) { return TickablePositions(aProject, aType); });
    std::size_t pages = 0;
    double total = 0;
    // The longest time the window took no events while the report was made (wall clock, from
    // the first turn of the event loop after the command to the last once the preview shows).
    double longestGap = 0;
    QElapsedTimer clock;
    double lastTurn = -1;
    QTimer turns;
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        const double now = 1e-3 * static_cast<double>(clock.elapsed());
        if (lastTurn >= 0) longestGap = std::max(longestGap, now - lastTurn);
        lastTurn = now;
    });
    for (auto _ : state) {
        const double start = bench::ProcessSeconds();
        clock.start();
        lastTurn = -1;
        turns.start();
        main.ActButtonExecute(TPZWMainForm::tagSerienlangausdruck);
        bench::Settle();
        turns.stop();
        const double seconds = bench::ProcessSeconds() - start;
        state.SetIterationTime(seconds);
        total += seconds;
        pages = preview->Archive().Pages.size();
        main.CloseBackstage();
        bench::Settle();
    }
    if (window.prompts->Errors > 0) state.SkipWithError("the window showed a message");
    if (positions > 1 && pages == 0) state.SkipWithError("the preview shows no pages");
    state.counters["pages"] = static_cast<double>(pages);
    if (state.iterations() > 0)
        state.counters["per_position_ms"] = 1e3 * total / static_cast<double>(state.iterations()) / positions;
    state.counters["longest_gap_ms"] = 1e3 * longestGap;
}

BENCHMARK(SeriesReportToPreview)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->Arg(10)
    ->Arg(50)
    ->MinTime(3);

}  // namespace
}  // namespace pzw
