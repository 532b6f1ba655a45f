// Rendering 10,000 mixed entities, on the recording GL and on real Mesa (EGL surfaceless):
// time per frame, the mean and median frame time of the first and the last 100 of 1,000 frames
// and the least-squares trend of the frame time over the 1,000 frames, which must not grow; the
// same of the process CPU time per frame ("cpu_" counters), which a busy machine disturbs less,
// and how much resident memory and heap in use the frames after the first 100 added.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "../../tests/cad/egl_context.h"
#include "cad/circle.h"
#include "cad/document.h"
#include "cad/faces.h"
#include "cad/lwpolyline.h"

namespace pzw {
namespace {

// Points, lines, circles, arcs, polylines (some with bulges and thickness) and faces in equal
// shares, spread over a 100 x 100 grid.
void FillDocument(TCAD_Document& doc, int aCount) {
    doc.New(true);
    TCAD_EntityList& list = *doc.CurrentConstruction->Entities();
    for (int i = 0; i < aCount; ++i) {
        const TPoint3D at{double(i % 100), double(i / 100 % 100), 0};
        std::unique_ptr<TCAD_Entity> e;
        switch (i % 6) {
            case 0: {
                auto p = std::make_unique<TPoint_>();
                p->Fp1 = at;
                e = std::move(p);
                break;
            }
            case 1: {
                auto l = std::make_unique<TLine_>();
                l->FP1 = at;
                l->FP2 = at.Add(0.8, 0.5, 0);
                e = std::move(l);
                break;
            }
            case 2:
                e = std::make_unique<TCircle_>(at, 0.4);
                break;
            case 3:
                e = std::make_unique<TArc_>(at, 0.4, 0.5, 2.5);
                break;
            case 4: {
                auto pl = std::make_unique<TLWPolyline_>(
                    TPointList{at, at.Add(0.5, 0, 0), at.Add(0.5, 0.5, 0), at.Add(0, 0.5, 0)},
                    TBulgeList{0, 0.4, 0, 0}, 0, 0, 1);
                pl->SetThickness(i % 12 == 4 ? 1 : 0);
                e = std::move(pl);
                break;
            }
            default:
                e = std::make_unique<T3DFace_>(at, at.Add(0.6, 0, 0), at.Add(0.6, 0.6, 0.2),
                                               at.Add(0, 0.6, 0.2));
                break;
        }
        e->SetColIndex(std::int16_t(1 + i % 255));
        list.AddEntity(std::move(e));
    }
}

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// CPU time of the whole process (the rasteriser's threads included), which other programs on a
// busy machine do not lengthen as they do the wall-clock time.
double ProcessCpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// Resident memory of the process's own data (not file-backed) in KiB; 0 where /proc is missing.
double ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0, fileBacked = 0;
    statm >> pages >> resident >> fileBacked;
    // The process's own data: pages of code and files mapped in (such as the code of the progress
    // line, first run after frame 100) are not state that frames leave behind.
    return (resident - fileBacked) * double(sysconf(_SC_PAGESIZE)) / 1024;
}

// Heap bytes in use in KiB, exact where resident memory moves by whole pages.
double HeapInUseKiB() {
    return double(mallinfo2().uordblks) / 1024;
}

// Mean and median of the first and last 100 frames and the least-squares trend over all.
void Report(benchmark::State& state, const std::string& aPrefix, const std::vector<double>& us) {
    const std::vector<double> first(us.begin(), us.begin() + 100), last(us.end() - 100, us.end());
    state.counters[aPrefix + "first100_us"] = std::accumulate(first.begin(), first.end(), 0.0) / 100;
    state.counters[aPrefix + "last100_us"] = std::accumulate(last.begin(), last.end(), 0.0) / 100;
    state.counters[aPrefix + "first100_median_us"] = Median(first);
    state.counters[aPrefix + "last100_median_us"] = Median(last);
    const double n = double(us.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < us.size(); ++i) {
        sx += double(i);
        sy += us[i];
        sxx += double(i) * double(i);
        sxy += double(i) * us[i];
    }
    state.counters[aPrefix + "trend_us_per_1000_frames"] = (n * sxy - sx * sy) / (n * sxx - sx * sx) * 1000;
}

// A thousand frames take most of a minute: a line on stderr every 250 frames shows the progress.
void RunFrames(benchmark::State& state, const char* aName, TGLFacade& gl,
               const std::function<void()>& aAfterFrame) {
    TCAD_Document doc;
    FillDocument(doc, 10000);
    TGLStateCache states(gl);
    TRenderContextInfo rci{&gl, &states};
    TCAD_EntityList& list = *doc.CurrentConstruction->Entities();
    using Clock = std::chrono::steady_clock;
    constexpr int kFrames = 1000;
    std::vector<double> wall(kFrames), cpu(kFrames);
    double residentAfter100 = 0;
    double heapAfter100 = 0;
    for (auto _ : state) {
        for (std::size_t frame = 0; frame < kFrames; ++frame) {
            if (frame == 100) {
                residentAfter100 = ResidentKiB();
                heapAfter100 = HeapInUseKiB();
            }
            const auto t0 = Clock::now();
            const double c0 = ProcessCpuMicroseconds();
            list.Render_Primitives(rci, sdLayer, TParentDrawStates{false, rmAll});
            aAfterFrame();
            cpu[frame] = ProcessCpuMicroseconds() - c0;
            wall[frame] = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            if ((frame + 1) % 250 == 0)
                std::fprintf(stderr, "%s: %zu of %d frames\n", aName, frame + 1, kFrames);
        }
    }
    // What the frames after the first 100 left behind in memory: state that grows per frame. Read
    // before the statistics below, whose own copies of the frame times would count otherwise.
    state.counters["resident_growth_kib"] = ResidentKiB() - residentAfter100;
    state.counters["heap_growth_kib"] = HeapInUseKiB() - heapAfter100;
    Report(state, "", wall);
    Report(state, "cpu_", cpu);
    state.SetItemsProcessed(state.iterations() * kFrames * 10000);
}

void BM_RenderRecording(benchmark::State& state) {
    TGLRecorder gl;
    RunFrames(state, "BM_RenderRecording", gl, [&] { gl.Reset(); });
}
BENCHMARK(BM_RenderRecording)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RenderMesa(benchmark::State& state) {
    test::TEglContext context(800, 600);
    if (!context.Valid()) {
        state.SkipWithError(context.Error().c_str());
        return;
    }
    TGLReal gl;
    RunFrames(state, "BM_RenderMesa", gl, [] { glFinish(); });
}
BENCHMARK(BM_RenderMesa)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pzw
