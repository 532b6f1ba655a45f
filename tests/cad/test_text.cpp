// The texts of the CAD kernel: the MTEXT parser, the glyph cache on the recording GL (outlines
// and metrics checked against fontTools, an independent reader of the font file), the
// single-line and the multi-line text entity's layout and their export.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cad/document.h"
#include "cad/glyph_cache.h"
#include "cad/insert.h"
#include "cad/mtext.h"
#include "cad/space_text.h"
#include "cad/text.h"
#include "command_output.h"
#include "fake_exchange.h"
#include "render_fixture.h"

namespace pzw {
namespace {

// ---- the MTEXT parser ----

struct TRun {
    std::string Text;
    double Height = 8;
    TFontStyles Style = 0;
    double Offset = 0;
    bool operator==(const TRun&) const = default;
};
using TParsed = std::vector<std::vector<TRun>>;

void PrintTo(const TRun& r, std::ostream* os) {
    *os << "'" << r.Text << "' h=" << r.Height << " style=" << int(r.Style) << " offset=" << r.Offset;
}

TParsed Parse(const std::string& aText, double aStartHeight) {
    TGLTextLines lines(nullptr);
    TGLTextACTextParser parser(nullptr);
    parser.Parse(aText, aStartHeight, &lines);
    TParsed out;
    for (int l = 0; l < lines.Count(); ++l) {
        out.emplace_back();
        for (int i = 0; i < lines[l].Count(); ++i) {
            const TGLTextItem& item = lines[l][i];
            const TGLTextDescription& d = item.TextDescription();
            out.back().push_back({item.Text(), d.TextHeight(), d.TextStyle(), d.VerticalOffset()});
        }
    }
    return out;
}

struct TParseCase {
    const char* Text;
    double StartHeight;
    TParsed Expected;
};

class MTextParser : public ::testing::TestWithParam<TParseCase> {};

TEST_P(MTextParser, SplitsRunsAndAppliesCodes) {
    EXPECT_EQ(Parse(GetParam().Text, GetParam().StartHeight), GetParam().Expected) << GetParam().Text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MTextParser,
    ::testing::Values(TParseCase{R"(Ab{\fArial|b1;Cd}Ef)", 0, {{{"Ab"}, {"Cd", 8, fsBold}, {"Ef"}}}},
                      TParseCase{"one two", 0, {{{"one "}, {"two"}}}},
                      TParseCase{R"(a\\b)", 0, {{{"a\\"}, {"b"}}}}, TParseCase{R"(\{)", 0, {{{"{"}}}},
                      TParseCase{R"(x\Py)", 0, {{{"x"}}, {{"y"}}}}, TParseCase{R"(\P)", 0, {{}, {}}},
                      TParseCase{R"(\H2x;Q)", 0, {{{"Q", 16}}}}, TParseCase{R"(\H2.5;Q)", 0, {{{"Q", 2.5}}}},
                      TParseCase{R"(\H2,5;Q)", 0, {{{"Q", 2.5}}}},  // any non-digit is the decimal separator
                      TParseCase{R"(\Habc;Q)", 0, {{{"Q", 8}}}},
                      TParseCase{R"(\Habcx;Q)", 2, {{{"Q", 2}}}},  // a relative factor that is no number is 1
                      TParseCase{R"(\W0.8;abc)", 0, {{{"abc"}}}}, TParseCase{R"(\T2;abc)", 0, {{{"abc"}}}},
                      TParseCase{R"(\Q15;abc)", 0, {{{"abc"}}}}, TParseCase{R"(\H3)", 0, {{}}},
                      TParseCase{R"(\S^ 2;x)", 0, {{{"2", 8, 0, -0.6}, {"x"}}}},
                      TParseCase{R"(\S1/2;)", 0, {{{"1/2", 8, 0, 0.6}}}}, TParseCase{R"(\~)", 0, {{{" "}}}},
                      TParseCase{R"(ab\)", 0, {{{"ab"}}}}, TParseCase{"", 0, {{}}},
                      TParseCase{"}ab{c", 0, {{{"ab"}, {"c"}}}},  // an extra "}" changes nothing
                      TParseCase{R"(\fArial|b0|i1|c0|p34;x)", 3.5, {{{"x", 3.5, fsItalic}}}},
                      TParseCase{R"(\Lu\lv\Ow)", 0, {{{"u", 8, fsUnderline}, {"v"}, {"w", 8, fsStrikeOut}}}},
                      TParseCase{R"({\H2x;a}b)", 1.5, {{{"a", 3}, {"b", 1.5}}}}));

TEST(MTextParserState, FaceNameAndColourOfTheCodes) {
    TGLTextLines lines(nullptr);
    TGLTextACTextParser parser(nullptr);
    parser.Parse(R"(\fTimes New Roman|b1;a\C1;b\Cx;c)", 0, &lines);
    ASSERT_EQ(lines[0].Count(), 3);
    EXPECT_EQ(lines[0][0].TextDescription().Fontname(), "Times New Roman");
    EXPECT_EQ(lines[0][0].TextDescription().TextStyle(), fsBold);
    // The colour of the current look does not travel into the runs: a run copies face, styles,
    // height, alignment and offset.
    EXPECT_EQ(lines[0][1].TextDescription().FontColor(), 0u);
}

TEST(MTextLineSpace, StyleFollowsTheValueAndFixedStylesSetIt) {
    TGLTextLineSpace s;
    int changes = 0;
    s.OnChange = [&](const void*) { ++changes; };
    EXPECT_EQ(s.SpaceStyle(), lssOne);
    s.SetSpaceValue(1.5);
    EXPECT_EQ(s.SpaceStyle(), lssOneAndAHalf);
    s.SetSpaceValue(1.7);
    EXPECT_EQ(s.SpaceStyle(), lssAsDefinied);
    s.SetSpaceStyle(lssTwo);
    EXPECT_EQ(s.SpaceValue(), 2.0);
    s.SetSpaceStyle(lssAsDefinied);
    EXPECT_EQ(s.SpaceValue(), 2.0);
    EXPECT_EQ(changes, 4);
}

TEST(MTextDescription, StoredBlockReadsBack) {
    TGLTextDescription d;
    d.SetFontname("Wäsche");
    d.SetTextStyle(fsBold | fsStrikeOut);
    d.SetTextHeight(3.25);
    d.SetVertAdjust(vaCenter);
    d.SetFontColor(0x00FF8000);
    const std::vector<std::uint8_t> bytes = d.WriteData();
    // version 4, styles 1, length 4 + 2 x 6, height 8, alignment 1, colour 4
    EXPECT_EQ(bytes.size(), 4u + 1 + 4 + 12 + 8 + 1 + 4);
    TGLTextDescription back;
    ASSERT_TRUE(back.ReadData(bytes));
    EXPECT_EQ(back.Fontname(), "Wäsche");
    EXPECT_EQ(back.TextStyle(), fsBold | fsStrikeOut);
    EXPECT_EQ(back.TextHeight(), 3.25);
    EXPECT_EQ(back.VertAdjust(), vaCenter);
    EXPECT_EQ(back.FontColor(), 0x00FF8000u);
    std::vector<std::uint8_t> newer = bytes;
    newer[0] = 2;
    EXPECT_FALSE(back.ReadData(newer));
    EXPECT_FALSE(back.ReadData({1, 0, 0, 0, 0, 100, 0, 0, 0}));  // a name longer than the block
}

TEST(MTextExtents, AnEmptyTextWidensByTheOriginOnly) {
    TGLTextAdjust adjust;
    TAffineVector mx{-1e9f, -1e9f, -1e9f}, mn{1e9f, 1e9f, 1e9f};
    CalcMTextExtents(mx, mn, &adjust, 2.5, 0.3, 1, lssOne, lstExact, 1, "", nullptr);
    EXPECT_EQ(mx, (TAffineVector{0, 0, 0}));
    EXPECT_EQ(mn, (TAffineVector{0, 0, 0}));
    TAffineVector untouched{1, 2, 3};
    CalcMTextExtents(untouched, untouched, nullptr, 2.5, 0, 1, lssOne, lstExact, 1, "abc", nullptr);
    EXPECT_EQ(untouched, (TAffineVector{1, 2, 3}));
}

// ---- the font file through fontTools ----

struct TFontReference {
    double Em = 0, Ascent = 0, Descent = 0;
    struct TGlyph {
        double Advance, XMin, YMin, XMax, YMax, Area;
    };
    std::map<char32_t, TGlyph> Glyphs;
    bool Ok = false;
};

TFontReference ReadFont(const std::string& aFile, const std::u32string& aCodes) {
    std::string command = "command -p python3 '" PZW_FONT_REFERENCE_SCRIPT "' '" + aFile + "'";
    for (const char32_t c : aCodes) command += " " + std::to_string(static_cast<unsigned>(c));
    TFontReference ref;
    const testing::TCommandRun run = testing::RunShell(command + " 2>&1");
    for (const std::string& text : testing::OutputLines(run)) {
        std::istringstream line(text);
        std::string kind;
        line >> kind;
        if (kind == "em") line >> ref.Em >> ref.Ascent >> ref.Descent;
        if (kind == "glyph") {
            unsigned code = 0;
            TFontReference::TGlyph g{};
            line >> code >> g.Advance >> g.XMin >> g.YMin >> g.XMax >> g.YMax >> g.Area;
            ref.Glyphs[code] = g;
        }
    }
    ref.Ok = run.Ok() && ref.Em > 0;
    return ref;
}

// A client that counts the manager's messages.
struct TClient : IFontManagerClient {
    int Messages = 0;
    void DefaultHandler(const TFontManagerMessage&) override { ++Messages; }
};

class GlyphCache : public ::testing::Test {
  protected:
    TGLRecorder gl;
    TClient client;  // outlives the manager, which tells the holders of its entries when it goes
    TFontManager manager;
    // The calls recorded between NewList(aList) and its EndList.
    std::vector<std::string> ListBody(GLuint aList, std::vector<std::vector<double>>* aLastArgs = nullptr) {
        std::vector<std::string> names;
        bool inside = false;
        for (const TGLCall c : gl.Calls) {
            if (c.Name == "NewList" && c.Args[0] == aList) {
                inside = true;
                continue;
            }
            if (!inside) continue;
            if (c.Name == "EndList") break;
            names.emplace_back(c.Name);
            if (aLastArgs) aLastArgs->push_back(c.Args);
        }
        return names;
    }
};

TEST_F(GlyphCache, ARepeatedCharacterBuildsOneListAndTheAdvanceClosesEachList) {
    PFontEntry e = manager.GetFontBase(gl, "Arial", U"AAgA", 0, 0, 0, &client);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(gl.Count("GenLists"), 2u);  // "A" and "g"
    EXPECT_EQ(e->glyphMetricsDict->Count(), 2u);
    const TFontReference ref = ReadFont(FontFileOf("Arial", 0), U"Ag");
    ASSERT_TRUE(ref.Ok) << "fontTools could not read " << FontFileOf("Arial", 0);
    for (const char32_t c : {U'A', U'g'}) {
        const TGlyphData* g = e->glyphMetricsDict->Find(c);
        ASSERT_NE(g, nullptr);
        std::vector<std::vector<double>> args;
        const std::vector<std::string> body = ListBody(g->Base, &args);
        ASSERT_FALSE(body.empty());
        EXPECT_EQ(body.back(), "MultMatrixf");
        EXPECT_NEAR(args.back()[12], ref.Glyphs.at(c).Advance / ref.Em, 1e-6);  // x translation
        EXPECT_EQ(args.back()[13], 0);
        EXPECT_EQ(std::count(body.begin(), body.end(), "Begin"), 1);
    }
    // A later request that adds one new character makes exactly one more list.
    gl.Reset();
    EXPECT_EQ(manager.GetFontBase(gl, "arial", U"gAz", 0, 0, 0, &client), e);
    EXPECT_EQ(gl.Count("GenLists"), 1u);
    EXPECT_EQ(e->RefCount, 2);
    EXPECT_EQ(e->FClients.size(), 1u);  // the client is listed once
}

TEST_F(GlyphCache, MetricsAndOutlineAreasMatchTheFontFile) {
    const std::u32string codes = U"Ag8@\u20AC";
    PFontEntry e = manager.GetFontBase(gl, "Arial", codes, 0, 0, 0, &client);
    const TFontReference ref = ReadFont(FontFileOf("Arial", 0), codes);
    ASSERT_TRUE(ref.Ok);
    for (const char32_t c : codes) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        const TFontReference::TGlyph& r = ref.Glyphs.at(c);
        const TGlyphMetricsFloat& m = e->glyphMetricsDict->Find(c)->GlyphMetricsFloat;
        EXPECT_NEAR(m.gmfCellIncX, r.Advance / ref.Em, 1e-6);
        EXPECT_NEAR(m.gmfptGlyphOrigin.x, r.XMin / ref.Em, 1e-6);
        EXPECT_NEAR(m.gmfptGlyphOrigin.y, r.YMax / ref.Em, 1e-6);
        EXPECT_NEAR(m.gmfBlackBoxX, (r.XMax - r.XMin) / ref.Em, 1e-6);
        EXPECT_NEAR(m.gmfBlackBoxY, (r.YMax - r.YMin) / ref.Em, 1e-6);
        // The filled triangles cover the outline's area: flattening to one font unit loses less
        // than two thousandths.
        const TGlyphOutline* outline = GlyphOutline("Arial", 0, 0, c);
        double area = 0;
        for (std::size_t i = 0; i + 2 < outline->Triangles.size(); i += 3) {
            const auto& a = outline->Triangles[i];
            const auto& b = outline->Triangles[i + 1];
            const auto& d = outline->Triangles[i + 2];
            area += ((b[0] - a[0]) * (d[1] - a[1]) - (d[0] - a[0]) * (b[1] - a[1])) / 2;
        }
        EXPECT_NEAR(area, r.Area / (ref.Em * ref.Em), 2e-3 * r.Area / (ref.Em * ref.Em));
    }
}

TEST_F(GlyphCache, AMissingGlyphFallsBackWithoutFailing) {
    // A character of the private use planes that no face holds: the face's missing-glyph shape.
    PFontEntry e = nullptr;
    ASSERT_NO_THROW(e = manager.GetFontBase(gl, "Arial", U"a\U000F0001", 0, 0, 0, &client));
    const TGlyphData* g = e->glyphMetricsDict->Find(U'\U000F0001');
    ASSERT_NE(g, nullptr);
    EXPECT_NE(g->Base, 0u);
    EXPECT_GT(g->GlyphMetricsFloat.gmfCellIncX, 0);
    // A face that does not exist is served by the face fontconfig puts in its place.
    ASSERT_NO_THROW(manager.GetFontBase(gl, "No Such Face 4711", U"x", 0, 0, 0, &client));
}

TEST_F(GlyphCache, EntriesAreSharedByNameInAnyCaseButNotAcrossDeviationOrContext) {
    PFontEntry a = manager.GetFontBase(gl, "Arial", U"x", 0, 0, 0, &client);
    EXPECT_EQ(manager.GetFontBase(gl, "ARIAL", U"x", 0, 0, 0, &client), a);
    EXPECT_NE(manager.GetFontBase(gl, "Arial", U"x", 0, 0, 1e-6f, &client), a);
    EXPECT_NE(manager.GetFontBase(gl, "Arial", U"x", fsBold, 0, 0, &client), a);
    TGLRecorder other;
    EXPECT_NE(manager.GetFontBase(other, "Arial", U"x", 0, 0, 0, &client), a);
    EXPECT_EQ(manager.Count(), 4);
}

TEST_F(GlyphCache, TheLastReleaseFreesTheEntryAndTellsEveryClient) {
    TClient other;
    PFontEntry e = manager.GetFontBase(gl, "Arial", U"x", 0, 0, 0, &client);
    manager.GetFontBase(gl, "Arial", U"x", 0, 0, 0, &other);
    manager.Release(nullptr, &client);
    EXPECT_EQ(client.Messages, 0);
    manager.Release(e, &client);
    EXPECT_EQ(client.Messages, 1);
    EXPECT_EQ(other.Messages, 0);
    EXPECT_EQ(manager.Count(), 1);
    // The other holder's Release is the last: the entry goes. Its glyph list is deleted by the
    // next request in the same context.
    manager.Release(e, &other);
    EXPECT_EQ(other.Messages, 1);
    EXPECT_EQ(manager.Count(), 0);
    gl.Reset();
    manager.GetFontBase(gl, "Arial", U"", 0, 0, 0, &client);
    EXPECT_EQ(gl.Count("DeleteLists"), 1u);
}

// One facade that draws into a fresh context (a picture's context is made anew for each picture)
// finds none of the glyph lists of the context before: they do not exist in the new one, so the
// glyphs are made again there.
TEST_F(GlyphCache, AFreshContextOfTheSameFacadeGetsGlyphsOfItsOwn) {
    // The first entry of a fresh manager has no marker value (see below): the second is used.
    manager.GetFontBase(gl, "Arial", U"c", fsBold, 0, 0, &client);
    PFontEntry before = manager.GetFontBase(gl, "Arial", U"ab", 0, 0, 0, &client);
    ASSERT_TRUE(FontEntryUsable(before, &gl));
    const std::size_t made = gl.Count("GenLists");
    gl.TakeNewContextNumber();
    EXPECT_FALSE(FontEntryUsable(before, &gl));
    PFontEntry after = manager.GetFontBase(gl, "Arial", U"ab", 0, 0, 0, &client);
    EXPECT_NE(after, before);
    EXPECT_EQ(gl.Count("GenLists"), made + 2);
    // The lists of the old context are not deleted in the new one.
    manager.Release(before, &client);
    manager.GetFontBase(gl, "Arial", U"", 0, 0, 0, &client);
    EXPECT_EQ(gl.Count("DeleteLists"), 0u);
}

TEST_F(GlyphCache, TheMarkerTakesTheManagersLastListBeforeTheFirstNewGlyph) {
    // A fresh manager has made no list: its first entry stays without a marker value and is
    // requested again by its client.
    PFontEntry first = manager.GetFontBase(gl, "Arial", U"", 0, 0, 0, &client);
    EXPECT_EQ(gl.Count("GenLists"), 0u);
    manager.GetFontBase(gl, "Arial", U"a", 0, 0, 0, &client);
    EXPECT_FALSE(FontEntryUsable(first, &gl));
    const GLuint last = manager.CurrentBase();
    EXPECT_NE(last, 0u);
    PFontEntry second = manager.GetFontBase(gl, "Arial", U"b", fsItalic, 0, 0, &client);
    EXPECT_TRUE(FontEntryUsable(second, &gl));
    EXPECT_EQ(second->FVirtualHandle->Handle(gl.ContextNumber()), last);
    // Clear forgets the entries; the holders keep them, a new request makes a new one.
    manager.Clear();
    EXPECT_EQ(manager.Count(), 0);
    EXPECT_NE(manager.GetFontBase(gl, "Arial", U"b", fsItalic, 0, 0, &client), second);
    manager.Release(second, &client);
}

// ---- the single-line text ----

using TextDrawing = test::RenderFixture;

// The scale and translation parts of the recorded matrices, in order.
std::vector<std::array<double, 4>> Matrices(const TGLRecorder& gl) {
    std::vector<std::array<double, 4>> out;
    for (const auto& a : gl.ArgsOf("MultMatrixf")) out.push_back({a[0], a[5], a[12], a[13]});
    return out;
}

bool HasMatrix(const TGLRecorder& gl, double sx, double sy, double tx, double ty) {
    for (const auto& m : Matrices(gl))
        if (std::abs(m[0] - sx) < 1e-5 && std::abs(m[1] - sy) < 1e-5 && std::abs(m[2] - tx) < 1e-5 &&
            std::abs(m[3] - ty) < 1e-5)
            return true;
    return false;
}

TEST_F(TextDrawing, ACentredTextOfAHeightIsScaledByItsTallestGlyphAndShiftedByHalfItsWidth) {
    TText_* t =
        List().AddText(1, 1, 0, {0, 0, 1}, 0, 0, {10, 20, 0}, {}, "AgA", "Standard", 2.5, 1, 0, 0, 1, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Align_pt(), t->P1());  // an alignment point of no length is P1
    Draw(*t);
    const TFontReference ref = ReadFont(FontFileOf("Arial", 0), U"Ag");
    ASSERT_TRUE(ref.Ok);
    const double ascent = std::max(ref.Glyphs.at(U'A').YMax, ref.Glyphs.at(U'g').YMax) / ref.Em;
    const double width = (2 * ref.Glyphs.at(U'A').Advance + ref.Glyphs.at(U'g').Advance) / ref.Em;
    const auto calls = gl.ArgsOf("CallList");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], calls[2]);  // one list per character
    EXPECT_NE(calls[0], calls[1]);
    EXPECT_TRUE(HasMatrix(gl, 1, 1, 10, 20));  // the object matrix places P1
    EXPECT_TRUE(HasMatrix(gl, 2.5 / ascent, 2.5 / ascent, 0, 0));
    EXPECT_TRUE(HasMatrix(gl, 1, 1, -width / 2, 0));
    // The first entry of a fresh manager has no marker value yet: the next frame requests a new
    // one, which keeps its glyphs from then on.
    Draw(*t);
    const PFontEntry held = t->TextFontEntry();
    EXPECT_TRUE(FontEntryUsable(held, &gl));
    Draw(*t);
    EXPECT_EQ(gl.Count("GenLists"), 0u);
    EXPECT_EQ(t->TextFontEntry(), held);
}

struct TJustifyCase {
    int HorAlign, Flag73;
    bool ShiftsX;
    int VerticalKind;  // 0 none, 1 top, 2 centre, 3 bottom
};

class TextJustification : public test::RenderFixture, public ::testing::WithParamInterface<TJustifyCase> {};

TEST_P(TextJustification, HorizontalValuesBeyondRightAndVerticalBeyondTopDrawLikeTheDefault) {
    TText_* t = List().AddText(1, 1, 0, {0, 0, 1}, 0, 0, {0, 0, 0}, {}, "Ag", "Standard", 0, 1, 0, 0,
                               GetParam().HorAlign, GetParam().Flag73);
    // The third frame makes no glyph list: the recorded matrices are the layout's alone.
    for (int frame = 0; frame < 3; ++frame) Draw(*t);
    ASSERT_EQ(gl.Count("NewList"), 0u);
    const TFontReference ref = ReadFont(FontFileOf("Arial", 0), U"Ag");
    ASSERT_TRUE(ref.Ok);
    const double a = std::max(ref.Glyphs.at(U'A').YMax, ref.Glyphs.at(U'g').YMax) / ref.Em;
    const double d = std::min(ref.Glyphs.at(U'A').YMin, ref.Glyphs.at(U'g').YMin) / ref.Em;
    const double w = (ref.Glyphs.at(U'A').Advance + ref.Glyphs.at(U'g').Advance) / ref.Em;
    std::size_t translations = 0;
    for (const auto& m : Matrices(gl))
        if (m[0] == 1 && (m[2] != 0 || m[3] != 0)) ++translations;
    if (GetParam().ShiftsX) {
        EXPECT_TRUE(HasMatrix(gl, 1, 1, GetParam().HorAlign == 1 ? -w / 2 : -w, 0));
    }
    if (GetParam().VerticalKind == 1) {
        EXPECT_TRUE(HasMatrix(gl, 1, 1, 0, -a));
    }
    if (GetParam().VerticalKind == 2) {
        EXPECT_TRUE(HasMatrix(gl, 1, 1, 0, std::abs(d) / 2 - a / 2));
    }
    if (GetParam().VerticalKind == 3) {
        EXPECT_TRUE(HasMatrix(gl, 1, 1, 0, std::abs(d)));
    }
    EXPECT_EQ(translations, std::size_t(GetParam().ShiftsX) + (GetParam().VerticalKind != 0));
}

INSTANTIATE_TEST_SUITE_P(Values, TextJustification,
                         ::testing::Values(TJustifyCase{0, 0, false, 0}, TJustifyCase{1, 0, true, 0},
                                           TJustifyCase{2, 0, true, 0}, TJustifyCase{3, 0, false, 0},
                                           TJustifyCase{4, 0, false, 0}, TJustifyCase{5, 0, false, 0},
                                           TJustifyCase{0, 1, false, 3}, TJustifyCase{0, 2, false, 2},
                                           TJustifyCase{0, 3, false, 1}, TJustifyCase{0, 4, false, 0}));

TEST_F(TextDrawing, TextsWithoutDocumentOrWithoutStringDrawNothing) {
    auto lone = std::make_unique<TText_>();
    lone->InitText(0, {}, {}, "abc", "", 1, 1, 0, 0, 0, 0);
    Draw(*lone);
    EXPECT_EQ(gl.Count("CallList"), 0u);
    TText_* empty = static_cast<TText_*>(List().NewItem(5));
    Draw(*empty);
    EXPECT_EQ(empty->TextFontEntry(), nullptr);
    EXPECT_EQ(gl.Count("GenLists"), 0u);
}

TEST_F(TextDrawing, AChangedTextGetsTheGlyphsOfItsNewCharacters) {
    TText_* t = List().AddText(1, 1, 0, {0, 0, 1}, 0, 0, {}, {}, "ab", "Standard", 0, 1, 0, 0, 0, 0);
    Draw(*t);
    Draw(*t);  // the first entry of a fresh manager is requested once more
    t->SetTextStr("abc");
    Draw(*t);
    EXPECT_EQ(gl.Count("GenLists"), 1u);
    EXPECT_EQ(gl.Count("CallList"), 3u);
}

TEST_F(TextDrawing, AttributesTakeRadiansAndTheirOwnVerticalJustification) {
    auto a = std::make_unique<TAttrib_>();
    a->InitAttrib(kPi / 2, {1, 2, 0}, {}, "42", "NR", "Standard", 2, 1, 0, 1, 0, 0, 0, 2);
    EXPECT_DOUBLE_EQ(a->Angle(), 90);
    EXPECT_EQ(a->Flag73(), 2);  // centred vertically
    EXPECT_EQ(a->TagStr(), "NR");
    EXPECT_TRUE(a->Invisible());
    EXPECT_EQ(a->SortOrder(), 3);
    EXPECT_EQ(TAttdef_().SortOrder(), 2);
    EXPECT_FALSE(a->Is_Point_Inside_Object3D(TPoint{}, TFangContextInfo{}));
}

TEST_F(TextDrawing, APlainTextReportsNoExtentsAndIsNeverTouched) {
    TText_* t = List().AddText(1, 1, 0, {0, 0, 1}, 0, 0, {5, 5, 0}, {}, "ab", "Standard", 1, 1, 0, 0, 0, 0);
    TPoint3D emax{-kExtentSentinel, -kExtentSentinel, -kExtentSentinel};
    TPoint3D emin{kExtentSentinel, kExtentSentinel, kExtentSentinel};
    EXPECT_FALSE(t->Max_Min_Extents(emax, emin));
    TFangContextInfo fci;
    fci.map_fn = [](const TPoint3D& p, Matrix*) { return TPoint{int(p.x), int(p.y)}; };
    EXPECT_FALSE(t->IsTouchRect3D(fci, TPoint{-100, -100}, TPoint{100, 100}));
    EXPECT_FALSE(t->IsInsideRect3D(fci, TPoint{-100, -100}, TPoint{100, 100}));
}

// ---- the multi-line text ----

using MTextDrawing = test::RenderFixture;

TEST_F(MTextDrawing, LinesStepByFiveThirdsOfTheFirstAscentTimesTheSpacing) {
    TMText_* t = List().AddMText(1, 1, 0, {0, 0, 1}, 0, 0, {0, 0, 0}, {0, 0, 0}, R"(A\PA\PA)", "Standard", 3,
                                 1, 0, 0, 2, 0, 1, 1, 0);
    ASSERT_EQ(t->DecodedText().Count(), 3);
    Draw(*t);
    const TFontReference ref = ReadFont(FontFileOf("Arial", 0), U"A");
    ASSERT_TRUE(ref.Ok);
    const double a0 = ref.Glyphs.at(U'A').YMax / ref.Em * 3;  // "A" has no ink below the base line
    const double step = a0 * 5 / 3 * 2;
    EXPECT_TRUE(HasMatrix(gl, 1, 1, 0, -a0));  // the first base line one ascent down
    const auto steps = Matrices(gl);
    EXPECT_TRUE(std::any_of(steps.begin(), steps.end(),
                            [&](const auto& m) { return std::abs(m[3] + step) < 1e-6 && m[2] == 0; }));
    EXPECT_FALSE(std::any_of(steps.begin(), steps.end(),  // not the step of spacing 1
                             [&](const auto& m) { return std::abs(m[3] + step / 2) < 1e-6 && m[2] == 0; }));
    // The block height counts 5/3 of the ascent per line step, without the spacing factor.
    EXPECT_NEAR(t->TextAttributes().BlackBox.Height, a0 + 2 * a0 * 5 / 3, 1e-9);
    EXPECT_NEAR(t->TextAttributes().BlackBox.Width, ref.Glyphs.at(U'A').Advance / ref.Em * 3, 1e-6);
    EXPECT_EQ(gl.Count("CallList"), 3u);
}

TEST_F(MTextDrawing, AttachmentFiveCentresTheBlockAndLinesNarrowerThanItAreShifted) {
    TMText_* t = List().AddMText(1, 1, 0, {0, 0, 1}, 0, 0, {0, 0, 0}, {0, 0, 0}, R"(AA\PA)", "Standard", 1, 1,
                                 0, 0, 1, 0, 5, 1, 0);
    Draw(*t);
    const TFontReference ref = ReadFont(FontFileOf("Arial", 0), U"A");
    ASSERT_TRUE(ref.Ok);
    const double w = ref.Glyphs.at(U'A').Advance / ref.Em;
    const TGLTextBlackBox& box = t->TextAttributes().BlackBox;
    EXPECT_NEAR(box.Width, 2 * w, 1e-6);
    EXPECT_TRUE(HasMatrix(gl, 1, 1, -box.Width / 2, 0));
    EXPECT_TRUE(HasMatrix(gl, 1, 1, 0, box.Height / 2));
    EXPECT_TRUE(HasMatrix(gl, 1, 1, w / 2, 0));  // the second line, half the difference
}

TEST_F(MTextDrawing, ConstructionAngleFromAnAlignmentPointAndEmptyTexts) {
    TMText_* keeps = List().AddMText(1, 1, 0, {0, 0, 1}, 0, 25, {3, 4, 0}, {3, 4, 0}, "x", "Standard", 1, 1,
                                     0, 0, 1, 0, 1, 1, 0);
    EXPECT_EQ(keeps->Angle(), 25);
    TMText_* turned = List().AddMText(1, 1, 0, {0, 0, 1}, 0, 25, {3, 4, 0}, {0, 1, 0}, "x", "Standard", 1, 1,
                                      0, 0, 1, 0, 1, 1, 0);
    EXPECT_DOUBLE_EQ(turned->Angle(), 90);
    TMText_* empty =
        List().AddMText(1, 1, 0, {0, 0, 1}, 0, 0, {}, {}, "", "Standard", 1, 1, 0, 0, 1, 0, 1, 1, 0);
    Draw(*empty);
    EXPECT_EQ(gl.Count("CallList"), 0u);
    empty->ForceRebuildExtents();
    EXPECT_TRUE(empty->ExtentPoints().empty() || empty->DecodedText().Count() == 1);
    TFangContextInfo fci;
    fci.map_fn = [](const TPoint3D& p, Matrix*) { return TPoint{int(p.x), int(p.y)}; };
    EXPECT_NO_THROW(empty->IsInsideRect3D(fci, TPoint{0, 0}, TPoint{10, 10}));
}

TEST_F(MTextDrawing, ExtentsFollowTheAttachmentAndTheRotation) {
    TMText_* t = List().AddMText(1, 1, 0, {0, 0, 1}, 0, 90, {10, 0, 0}, {10, 0, 0}, "AB", "Standard", 2, 1, 0,
                                 0, 1, 0, 7, 1, 0);
    t->ForceRebuildExtents();
    ASSERT_EQ(t->ExtentPoints().size(), 4u);
    // Bottom-left attached and turned a quarter: the box lies left of P1 (x from 10 - H to 10)
    // and above it (y from 0 to W).
    const TPoint3D lo = t->MinExtent(), hi = t->MaxExtent();
    EXPECT_NEAR(hi.x, 10, 1e-4);
    EXPECT_LT(lo.x, 10);
    EXPECT_NEAR(lo.y, 0, 1e-4);
    EXPECT_GT(hi.y, 2);  // two letters of height 2
}

TEST(MTextExport, RotationInRadiansAndTheOtherValuesOfTheObject) {
    TCAD_Document doc;
    doc.New(true);
    TMText_* t = doc.CurrentConstruction->Entities()->AddMText(
        1, 1, 0, {0, 0, 1}, 0, 30, {1, 2, 0}, {1, 2, 0}, "x", "Standard", 2.5, 40, 0, 0, 1, 0, 5, 1, 0);
    test::TFakeExchange x;
    test::TFakeBlock block(x, "M", {0, 0, 0});
    t->SaveToDXF(block);
    ASSERT_EQ(block.Texts.size(), 1u);
    EXPECT_EQ(block.Texts[0]->Rotation, 0.5235987755982988);  // Python: math.radians(30)
    EXPECT_EQ(x.Log.front(), "Block[M].AddMText(1,2,0,40,x)");
    EXPECT_NE(std::find(x.Log.begin(), x.Log.end(), "MText.SetAttachmentPoint(5)"), x.Log.end());
    EXPECT_NE(std::find(x.Log.begin(), x.Log.end(), "MText.SetDrawingDirection(1)"), x.Log.end());
    EXPECT_NE(std::find(x.Log.begin(), x.Log.end(), "MText.SetHeight(2.5)"), x.Log.end());
}

TEST(InsertAttributes, AnInsertHandsItsRotationToItsAttributesAndHidesInvisibleOnes) {
    TCAD_Document doc;
    doc.New(true);
    TCAD_Block* block = doc.Blockliste.NewItem();
    block->SetBlockName("B");
    TCAD_EntityList& list = *doc.CurrentConstruction->Entities();
    auto insert = std::make_unique<TInsert_>(TPoint3D{0, 0, 0}, TPoint3D{1, 1, 1}, 0.5, 0, 0, 1, 1, 1, "B");
    TInsert_* ins = static_cast<TInsert_*>(list.AddEntity(std::move(insert)));
    auto attrib = std::make_unique<TAttrib_>();
    attrib->InitAttrib(0, {1, 1, 0}, {}, "7", "NR", "Standard", 1, 1, 0, 1, 0, 0, 0, 0);
    TAttrib_* a = static_cast<TAttrib_*>(ins->PrepareAttribList().AddEntity(std::move(attrib)));
    TGLRecorder gl;
    TGLStateCache states(gl);
    TRenderContextInfo rci{&gl, &states};
    ins->Render(rci, {});
    EXPECT_EQ(a->InsertRotation(), 0.5);
    // Exported with the reference: tag, value and its invisible mode.
    test::TFakeExchange x;
    test::TFakeBlock model(x, "M", {0, 0, 0});
    ins->SaveToDXF(model);
    EXPECT_NE(std::find(x.Log.begin(), x.Log.end(), "Block[M].AddReferenceAttribute(NR,7,1,1,0,1)"),
              x.Log.end());
    EXPECT_NE(std::find(x.Log.begin(), x.Log.end(), "Attrib.SetMode(1)"), x.Log.end());
}

// ---- the space text of the scene ----

// One call of a display list: its name and, for a matrix, its x and y scale and its x and y
// translation, for a glyph list its name.
struct TListCall {
    std::string Name;
    std::vector<double> Values;
};

// The object's own display list as logged: the calls between its NewList and EndList (the last
// list compiled in the frame; the glyph lists come before it).
std::vector<TListCall> ObjectList(const TGLRecorder& aGL) {
    std::vector<TGLCall> calls(aGL.Calls.begin(), aGL.Calls.end());
    std::size_t start = calls.size();
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].Name == "NewList") start = i + 1;
    std::vector<TListCall> out;
    for (std::size_t i = start; i < calls.size() && calls[i].Name != "EndList"; ++i) {
        const TGLCall& c = calls[i];
        TListCall call{std::string(c.Name), {}};
        if (c.Name == "MultMatrixf") call.Values = {c.Args[0], c.Args[5], c.Args[12], c.Args[13]};
        if (c.Name == "CallList") call.Values = {c.Args[0]};
        out.push_back(call);
    }
    return out;
}

void ExpectCalls(const std::vector<TListCall>& aActual, const std::vector<TListCall>& aExpected) {
    ASSERT_EQ(aActual.size(), aExpected.size());
    for (std::size_t i = 0; i < aActual.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i) + " " + aExpected[i].Name);
        EXPECT_EQ(aActual[i].Name, aExpected[i].Name);
        ASSERT_EQ(aActual[i].Values.size(), aExpected[i].Values.size());
        for (std::size_t k = 0; k < aActual[i].Values.size(); ++k)
            EXPECT_NEAR(aActual[i].Values[k], aExpected[i].Values[k], 1e-5);
    }
}

class SpaceText : public ::testing::Test {
  protected:
    SpaceText() { rci.GL = &gl; }
    void Render() { text.Render(rci); }
    static TListCall M(double sx, double sy, double tx, double ty) {
        return {"MultMatrixf", {sx, sy, tx, ty}};
    }
    static TListCall C(const char* aName) { return {aName, {}}; }
    TListCall Call(char32_t c) const {
        return {"CallList", {double(text.TextFontEntry()->glyphMetricsDict->Find(c)->Base)}};
    }

    TGLRecorder gl;
    TRenderContextInfo rci;
    TGLSpaceText text;
};

TEST_F(SpaceText, TwoLinesStackByTheSecondLinesHeightPlusTheAspectRatio) {
    text.SetText("Ab\ng");
    EXPECT_EQ(text.Lines(), (std::vector<std::string>{"Ab", "g"}));
    EXPECT_EQ(text.Text(), "Ab\ng\n");
    text.SetAspectRatio(0.5f);
    Render();
    ASSERT_NE(text.TextFontEntry(), nullptr);
    EXPECT_FALSE(text.FontChanged());
    const TFontReference ref = ReadFont(FontFileOf("Arial", 0), U"Abg");
    ASSERT_TRUE(ref.Ok);
    // Line 1 moves down by the top of "g" over the em (its glyph origin y) plus 0.5, in the
    // system stretched by 0.5 in x.
    const double gTop = ref.Glyphs.at(U'g').YMax / ref.Em;
    ExpectCalls(ObjectList(gl),
                {C("PushMatrix"), M(0.5, 1, 0, 0), C("PushAttrib"), C("PushMatrix"), M(1, 1, 0, 0),
                 Call(U'A'), Call(U'b'), C("PopMatrix"), C("PushMatrix"), M(1, 1, 0, -(gTop + 0.5)),
                 Call(U'g'), C("PopMatrix"), C("PopAttrib"), C("PopMatrix")});
}

struct TSpaceAdjustCase {
    TGLTextHorzAdjust Horz;
    TGLTextVertAdjust Vert;
    // The shifts in units of the line's width w, its top h and its lowest bottom u (below 0).
    double ShiftW, ShiftH, ShiftU;
};

TEST_F(SpaceText, ALineOfAHeightIsScaledByItsTallestGlyphAndShiftedAsItsAlignmentSays) {
    const TFontReference ref = ReadFont(FontFileOf("Arial", 0), U"Ag");
    ASSERT_TRUE(ref.Ok);
    const auto& A = ref.Glyphs.at(U'A');
    const auto& g = ref.Glyphs.at(U'g');
    const double w = (A.Advance + g.Advance) / ref.Em, h = std::max(A.YMax, g.YMax) / ref.Em,
                 u = std::min(A.YMin, g.YMin) / ref.Em;
    // haCenter: -w/2; haRight: -w; vaTop: -h; vaCenter: |u|/2 - h/2; vaBottom: |u|.
    const TSpaceAdjustCase cases[] = {{haCenter, vaTop, -0.5, -1, 0},
                                      {haRight, vaCenter, -1, -0.5, -0.5},
                                      {haLeft, vaBottom, 0, 0, -1},
                                      {haAligned, vaBaseLine, 0, 0, 0}};
    for (const TSpaceAdjustCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Horz) + " " + std::to_string(c.Vert));
        gl.Reset();
        text.SetText("Ag");
        text.SetTextHeight(2);
        text.SetAdjust({c.Horz, c.Vert});
        Render();
        std::vector<TListCall> expected = {C("PushMatrix"), C("PushAttrib"), C("PushMatrix"),
                                           M(2 / h, 2 / h, 0, 0)};
        if (c.ShiftW != 0) expected.push_back(M(1, 1, c.ShiftW * w, 0));
        if (c.ShiftH != 0 || c.ShiftU != 0) expected.push_back(M(1, 1, 0, c.ShiftH * h + c.ShiftU * u));
        for (const TListCall& tail :
             {M(1, 1, 0, 0), Call(U'A'), Call(U'g'), C("PopMatrix"), C("PopAttrib"), C("PopMatrix")})
            expected.push_back(tail);
        ExpectCalls(ObjectList(gl), expected);
        // Half the box, scaled to the height, and its middle as the alignment puts it.
        const TVector4f half = text.AxisAlignedDimensionsUnscaled();
        EXPECT_NEAR(half[0], w / 2 * 2 / h, 1e-5);
        EXPECT_NEAR(half[1], 2 / h * (std::abs(u) + h) / 2, 1e-5);
    }
}

TEST_F(SpaceText, TheMiddleOfTheBoxFollowsTheAlignmentAndThePosition) {
    const TFontReference ref = ReadFont(FontFileOf("Arial", 0), U"Ag");
    ASSERT_TRUE(ref.Ok);
    const auto& A = ref.Glyphs.at(U'A');
    const auto& g = ref.Glyphs.at(U'g');
    const double w = (A.Advance + g.Advance) / ref.Em, h = std::max(A.YMax, g.YMax) / ref.Em,
                 u = std::abs(std::min(A.YMin, g.YMin)) / ref.Em;
    text.SetText("Ag");
    text.SetExtrusion(0.4f);
    text.SetPosition({10, 20, 30});
    Render();
    struct TCase {
        TGLTextHorzAdjust Horz;
        TGLTextVertAdjust Vert;
        double X, Y;
    };
    const TCase cases[] = {{haLeft, vaBaseLine, w / 2, h / 2 - u / 2},
                           {haRight, vaTop, -w / 2, -(u / 2 + h / 2)},
                           {haCenter, vaBottom, 0, u / 2 + h / 2},
                           {haFitIn, vaCenter, 0, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Horz) + " " + std::to_string(c.Vert));
        text.SetAdjust({c.Horz, c.Vert});
        const TVector4f p = text.BarycenterAbsolutePosition();
        EXPECT_NEAR(p[0], 10 + c.X, 1e-5);
        EXPECT_NEAR(p[1], 20 + c.Y, 1e-5);
        EXPECT_NEAR(p[2], 30 - 0.2, 1e-5);
        EXPECT_EQ(p[3], 1);
    }
}

TEST_F(SpaceText, TheEntryIsAskedForOnlyWithATextAndAgainAfterAChangeOfTheFont) {
    const int before = GlobalFontManager().Count();
    Render();  // no text: an empty list, no entry, no glyph
    EXPECT_EQ(text.TextFontEntry(), nullptr);
    EXPECT_EQ(gl.Count("GenLists"), 1u);
    EXPECT_TRUE(ObjectList(gl).empty());
    EXPECT_EQ(GlobalFontManager().Count(), before);
    EXPECT_TRUE(text.FontChanged());

    text.SetText("xy");
    Render();
    EXPECT_NE(text.TextFontEntry(), nullptr);
    // A text change alone keeps the entry; its new character gets its glyph before drawing.
    Render();  // the entry is usable from the second request on
    const PFontEntry held = text.TextFontEntry();
    ASSERT_TRUE(FontEntryUsable(held, &gl));
    text.SetText("xyz");
    gl.Reset();
    Render();
    EXPECT_EQ(text.TextFontEntry(), held);
    EXPECT_EQ(gl.Count("GenLists"), 1u);  // the glyph of "z"; the object's list keeps its name
    EXPECT_NE(held->glyphMetricsDict->Find(U'z'), nullptr);
    // Another font is asked for at the next rendering.
    text.SetFont({"Arial", fsBold});
    EXPECT_TRUE(text.FontChanged());
    Render();
    EXPECT_FALSE(text.FontChanged());
    ASSERT_NE(text.TextFontEntry(), nullptr);
    EXPECT_EQ(text.TextFontEntry()->Styles, fsBold);
    // The font manager's message (sent with a release) makes it forget the entry.
    GlobalFontManager().Release(text.TextFontEntry(), &text);
    EXPECT_EQ(text.TextFontEntry(), nullptr);
    EXPECT_TRUE(text.FontChanged());
}

TEST_F(SpaceText, SettersKeepTheirValuesAndAssignCopiesThem) {
    text.SetAllowedDeviation(-1);
    EXPECT_EQ(text.AllowedDeviation(), 0);
    text.SetText("one");
    EXPECT_EQ(text.Text(), "one");  // a single line reads without a line break
    text.SetText("a\r\nb\rc");
    EXPECT_EQ(text.Lines(), (std::vector<std::string>{"a", "b", "c"}));
    TGLSpaceText source;
    source.SetText("p\nq");
    source.SetFont({"DejaVu Sans", fsItalic});
    source.SetAllowedDeviation(0.25f);
    source.SetAspectRatio(1.5f);
    source.SetCharacterRange(stcrNumbers);
    source.SetExtrusion(2);
    source.SetOblique(30);
    source.SetTextHeight(4);
    source.SetAdjust({haRight, vaTop});
    source.SetPosition({1, 2, 3});
    text.Assign(source);
    EXPECT_EQ(text.Lines(), (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(text.Font().Name, "DejaVu Sans");
    EXPECT_EQ(text.Font().Style, fsItalic);
    EXPECT_EQ(text.AllowedDeviation(), 0.25f);
    EXPECT_EQ(text.AspectRatio(), 1.5f);
    EXPECT_EQ(text.CharacterRange(), stcrNumbers);
    EXPECT_EQ(text.Extrusion(), 2);
    EXPECT_EQ(text.Oblique(), 30);
    EXPECT_EQ(text.TextHeight(), 4);
    EXPECT_EQ(text.Adjust().Horz, haRight);
    EXPECT_EQ(text.Adjust().Vert, vaTop);
    EXPECT_EQ(text.Position(), (TGLBaseSceneObject::TVec3{1, 2, 3}));
    EXPECT_TRUE(text.FontChanged());
}

}  // namespace
}  // namespace pzw
