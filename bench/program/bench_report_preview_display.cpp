// The long report of a calculated EC2 position as the user asks for it (F3 in the program's
// window) to its first page shown in the print preview: the report's data and its pictures (the
// design views rendered off screen), the print library's layout, the archive read, the PDF
// painted and the page drawn. Beside it, in the same iterations, QPdfWriter painting the same
// pages of the same archive (RenderArchivePdf), which the preview does as one of its steps. Process
// CPU time on both sides. Needs an X display (scripts/run-benchmarks.py gives one).
#include <benchmark/benchmark.h>

#include "bench_program_window.h"
#include "calc/eu/bench_positions.h"
#include "paired_with_peer.h"
#include "reports/archive_render.h"
#include "reports/print_preview.h"

namespace pzw {
namespace {

void LongReportToPreview(benchmark::State& state) {
    bench::TProgramServices& services = bench::Services();
    if (!services.libraries.IsLoaded(TCalcFamily::EU)) {
        state.SkipWithError("the European calculation library is not built");
        return;
    }
    bench::TBenchWindow window(*bench::MakePosition(bench::TFall::Innen));
    if (!window.shown) {
        state.SkipWithError("the window is not shown (no display?)");
        return;
    }
    window.ClickCalculate();
    TPZWMainForm& main = *window.window;
    auto* preview = main.findChild<TfrmCommonPrintPreview*>();
    if (!preview) {
        state.SkipWithError("the window has no print preview");
        return;
    }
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

}  // namespace
}  // namespace pzw
