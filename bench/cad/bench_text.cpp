// Texts: building the glyph lists of the 95 printable ASCII characters, parsing a formatted
// multi-line text, and drawing 10,000 text entities per frame, on the recording GL and on Mesa
// (EGL surfaceless, skipped where no context can be had).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../../tests/cad/egl_context.h"
#include "cad/document.h"
#include "cad/glyph_cache.h"
#include "cad/mtext.h"
#include "cad/text.h"

namespace pzw {
namespace {

std::u32string PrintableAscii() {
    std::u32string s;
    for (char32_t c = 32; c < 127; ++c) s.push_back(c);
    return s;
}

// A fresh manager per iteration: every glyph list is made anew (the outlines themselves are kept
// by the process after the first iteration, as in the program).
void BM_GlyphListsOfPrintableAscii(benchmark::State& state) {
    const std::u32string text = PrintableAscii();
    for (auto _ : state) {
        TGLRecorder gl;
        TFontManager manager;
        benchmark::DoNotOptimize(manager.GetFontBase(gl, "Arial", text, 0, 0, 0, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_GlyphListsOfPrintableAscii)->Unit(benchmark::kMicrosecond);

void BM_ParseMText(benchmark::State& state) {
    const std::string text =
        R"({\fArial|b1;Punching shear} \H0.7x;reinforcement\P\S^ 2;d = 240 mm\Pu\~=\~1.35)";
    for (auto _ : state) {
        TGLTextLines lines(nullptr);
        TGLTextACTextParser parser(nullptr);
        parser.Parse(text, 2.5, &lines);
        benchmark::DoNotOptimize(lines.Count());
    }
}
BENCHMARK(BM_ParseMText)->Unit(benchmark::kMicrosecond);

// Single-line texts (labels of six to ten characters) on a 100 x 100 grid; every fourth one a
// multi-line text of two lines.
void FillTexts(TCAD_Document& doc, int aCount) {
    doc.New(true);
    TCAD_EntityList& list = *doc.CurrentConstruction->Entities();
    for (int i = 0; i < aCount; ++i) {
        const TPoint3D at{double(i % 100), double(i / 100 % 100), 0};
        const std::string label = "S" + std::to_string(i) + " d=12";
        if (i % 4 == 3)
            list.AddMText(1, 1, 0, {0, 0, 1}, 0, 0, at, at, label + R"(\P{\H0.7x;l=240})", "Standard", 0.3, 1,
                          0, 0, 1, 0, 1, 1, 0);
        else
            list.AddText(1, 1, 0, {0, 0, 1}, 0, 0, at, at, label, "Standard", 0.3, 1, 0, 0, 0, 0);
    }
}

void RenderFrames(benchmark::State& state, TGLFacade& gl) {
    TCAD_Document doc;
    FillTexts(doc, static_cast<int>(state.range(0)));
    TGLStateCache states(gl);
    TRenderContextInfo rci{&gl, &states};
    TCAD_EntityList& list = *doc.CurrentConstruction->Entities();
    list.Render_Primitives(rci, sdLayer, TParentDrawStates{false, rmAll});  // the glyphs are made once
    for (auto _ : state) {
        // What the document does before each frame: the manager forgets its entries.
        doc.FontManager().Clear();
        if (auto* recorder = dynamic_cast<TGLRecorder*>(&gl)) recorder->Reset();
        list.Render_Primitives(rci, sdLayer, TParentDrawStates{false, rmAll});
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DrawTextsRecording(benchmark::State& state) {
    TGLRecorder gl;
    RenderFrames(state, gl);
}
BENCHMARK(BM_DrawTextsRecording)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DrawTextsMesa(benchmark::State& state) {
    test::TEglContext ctx(256, 256);
    if (!ctx.Valid()) {
        state.SkipWithError(("no off-screen OpenGL context: " + ctx.Error()).c_str());
        return;
    }
    TGLReal gl;
    RenderFrames(state, gl);
}
BENCHMARK(BM_DrawTextsMesa)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pzw
