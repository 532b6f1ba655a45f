// The hatch: contours from its boundary paths, pattern lines clipped to them (holes left open,
// dashes cut at the boundary), the solid fill under the odd winding rule, refused pattern
// definitions and the export.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cad/hatch.h"
#include "cad/lwpolyline.h"
#include "fake_exchange.h"
#include "pick_fixture.h"

namespace pzw {
namespace {

using test::ExpectPoint;

// Builds hatches from rectangular boundary paths and compares what they generate with geometry
// worked out independently here. A pattern hatch turns its definitions into line and point
// entities, which Lines and Dots collect; a solid one is drawn on the recording GL, and FilledArea
// adds up its triangles. Paths are added first, since pattern and fill are cut to them, and
// SetPatternLineData or NotifyChange follows in the tests that need a rebuild. Angles are in
// radians here, while the export writes degrees.
struct TSegment {
    TPoint3D A, B;
};

// The generator's cross-hatch: directions pi/4 and 3 pi/4, lines 3.175 apart, base point (1, 0).
constexpr double kSpacing = 3.175;
// Makes one family of parallel lines. The offset is the direction turned by 90 degrees and scaled
// to the spacing: angle 0 gives (0, 3.175). In the dash list a positive length is a dash, a
// negative one a gap and 0 a dot; an empty list means unbroken lines.
THatchpatterndata Family(double aAngle, TPoint2D aBase = {1, 0}, std::vector<double> aDashes = {}) {
    THatchpatterndata d;
    d.PatternLineAngle = aAngle;
    d.PatternLineBasePoint = aBase;
    d.PatternLineOffset = TPoint2D{-kSpacing * std::sin(aAngle), kSpacing * std::cos(aAngle)};
    // Must be read before the next line moves the list away.
    d.NumberOfDashLengthItems = static_cast<std::int16_t>(aDashes.size());
    d.DashLength = std::move(aDashes);
    return d;
}

struct HatchTest : test::PickTest {
    THatch_& Hatch(bool aSolid = false, const std::string& aName = "_USER") {
        return *List().AddHatch(aName, aSolid, {0, 0, 0}, 0, {0, 0, 1});
    }
    // A closed rectangle path as the generator makes it: one lightweight polyline.
    void Rectangle(THatch_& h, double x0, double y0, double x1, double y1, std::int32_t aFlags) {
        h.NewPath(aFlags).AddLWPolyLine(1, 1, 0, {0, 0, 1}, 0,
                                        {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}}, {0, 0, 0, 0}, 1,
                                        0, 0);
    }
    static std::vector<TSegment> Lines(const THatch_& h) {
        std::vector<TSegment> out;
        for (int i = 0; i < h.HatchEntities()->Count(); ++i)
            if (const auto* l = dynamic_cast<const TLine_*>(h.HatchEntities()->GetItem(i)))
                out.push_back({l->P1(), l->P2()});
        return out;
    }
    static std::vector<TPoint3D> Dots(const THatch_& h) {
        std::vector<TPoint3D> out;
        for (int i = 0; i < h.HatchEntities()->Count(); ++i) {
            const TCAD_Entity* e = h.HatchEntities()->GetItem(i);
            if (e->EntityKind() == 1) out.push_back(static_cast<const TPoint_*>(e)->P1());
        }
        return out;
    }
    // The area the first pass of the solid fill covers (normal +Z), from the recorded triangles.
    double FilledArea(THatch_& h) {
        Draw(h);
        double area = 0;
        GLenum mode = 0;
        std::vector<TPoint3D> v;
        int normals = 0;
        // Adds up the finished primitive in any of the three triangle forms; other modes add
        // nothing. Areas are unsigned, so winding does not matter, but overlaps count twice. The
        // vertices are cleared for the next Begin.
        auto close = [&] {
            auto tri = [&](const TPoint3D& a, const TPoint3D& b, const TPoint3D& c) {
                area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
            };
            if (mode == GL_TRIANGLES)
                for (std::size_t i = 0; i + 2 < v.size(); i += 3) tri(v[i], v[i + 1], v[i + 2]);
            else if (mode == GL_TRIANGLE_FAN)
                for (std::size_t i = 1; i + 1 < v.size(); ++i) tri(v[0], v[i], v[i + 1]);
            else if (mode == GL_TRIANGLE_STRIP)
                for (std::size_t i = 0; i + 2 < v.size(); ++i) tri(v[i], v[i + 1], v[i + 2]);
            v.clear();
        };
        for (const TGLCall& c : gl.Calls) {
            // The second normal starts the pass for the other side, which covers the same area
            // again and would double the result.
            if (c.Name == "Normal3d" && ++normals > 1) break;
            if (normals == 0) continue;
            if (c.Name == "Begin") mode = GLenum(c.Args[0]);
            if (c.Name == "Vertex3d") v.push_back({c.Args[0], c.Args[1], c.Args[2]});
            if (c.Name == "End") close();
        }
        return area;
    }
};

// The piece of the line -dy x + dx y = c (direction (dx, dy) at aAngle) inside [0, 20] x [0, 10],
// its ends ordered by x as the direction runs.
std::vector<TSegment> ClippedToRectangle(double aAngle, double c) {
    const double dx = std::cos(aAngle), dy = std::sin(aAngle);
    std::vector<TPoint3D> hits;
    auto add = [&](double x, double y) {
        if (x < -1e-9 || x > 20 + 1e-9 || y < -1e-9 || y > 10 + 1e-9) return;
        // A line through a corner meets two sides at the same point. Keeping that point once
        // leaves two hits for a real crossing and one for a mere touch, which returns nothing.
        for (const TPoint3D& p : hits)
            if (std::hypot(p.x - x, p.y - y) < 1e-9) return;
        hits.push_back({x, y, 0});
    };
    // Puts the fixed coordinate of each side into the line equation and solves for the other. Both
    // dx and dy are divisors, so the angle must not run along an axis.
    for (const double y : {0.0, 10.0}) add((dx * y - c) / dy, y);
    for (const double x : {0.0, 20.0}) add(x, (c + dy * x) / dx);
    if (hits.size() != 2) return {};
    if ((hits[0].x < hits[1].x) != (dx > 0)) std::swap(hits[0], hits[1]);
    return {{hits[0], hits[1]}};
}

// Ignores the order of the segments, but A and B of each must match. The sort key is A alone,
// rounded to 1e-6 to damp rounding noise, so no two segments of a list should share a start.
void ExpectSameSegments(std::vector<TSegment> actual, std::vector<TSegment> expected) {
    auto key = [](const TSegment& s) { return std::tuple(std::round(s.A.x * 1e6), std::round(s.A.y * 1e6)); };
    auto order = [&](const TSegment& a, const TSegment& b) { return key(a) < key(b); };
    std::sort(actual.begin(), actual.end(), order);
    std::sort(expected.begin(), expected.end(), order);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        ExpectPoint(actual[i].A, expected[i].A.x, expected[i].A.y, 0);
        ExpectPoint(actual[i].B, expected[i].B.x, expected[i].B.y, 0);
    }
}

TEST_F(HatchTest, CrossHatchOfTheGeneratorIsClippedToTheRectangle) {
    THatch_& h = Hatch();
    Rectangle(h, 0, 0, 20, 10, 7);
    h.SetPatternLineData({Family(std::numbers::pi / 4), Family(3 * std::numbers::pi / 4)});
    EXPECT_EQ(h.PatternStatus(), hpsOk);
    // Lines of a family: -dy x + dx y = -dy + i * (spacing) through the base point (1, 0) moved by
    // i offsets; the offset is the spacing along the normal (-dy, dx).
    std::vector<TSegment> expected;
    // For pi/4 the corners (20, 0) and (0, 10) limit c to -14.14 to 7.07, which i = -4 to 2 meet
    // with c = -13.41 to 5.64. For 3 pi/4 the range is -21.21 to 0, met by i = -6 to 0. The loop
    // bounds leave room on both sides.
    for (const double a : {std::numbers::pi / 4, 3 * std::numbers::pi / 4})
        for (int i = -10; i <= 10; ++i) {
            const double c = -std::sin(a) * 1 + i * kSpacing;
            for (const TSegment& s : ClippedToRectangle(a, c)) expected.push_back(s);
        }
    EXPECT_EQ(expected.size(), 14u);  // seven lines of each family cross the rectangle
    ExpectSameSegments(Lines(h), expected);
    EXPECT_TRUE(Dots(h).empty());
}

TEST_F(HatchTest, AHoleStaysWithoutPatternAndWithoutFill) {
    for (const bool solid : {false, true}) {
        THatch_& h = Hatch(solid);
        Rectangle(h, 0, 0, 20, 10, 1);
        Rectangle(h, 8, 3, 12, 7, 0);
        h.SetPatternLineData({Family(std::numbers::pi / 4)});
        if (solid) {
            EXPECT_NEAR(FilledArea(h), 200 - 16, 1e-3);
            continue;
        }
        // The line x - y = 1 + k (k = spacing * sqrt 2) enters the hole at (8.49.., 3) and leaves
        // it at (12, 6.51..): it is cut there.
        const double k = kSpacing * std::sqrt(2.0);
        // Lines one spacing apart differ by spacing * sqrt 2 in x - y, so this selects the
        // neighbour of the line through the base point (1, 0).
        std::vector<TSegment> onLine;
        for (const TSegment& s : Lines(h))
            if (std::fabs(s.A.x - s.A.y - (1 + k)) < 1e-9) onLine.push_back(s);
        ExpectSameSegments(onLine, {{{1 + k, 0, 0}, {4 + k, 3, 0}}, {{12, 11 - k, 0}, {11 + k, 10, 0}}});
        for (const TSegment& s : Lines(h)) {
            const TPoint3D m = s.A.Middle(s.B);
            EXPECT_FALSE(m.x > 8 && m.x < 12 && m.y > 3 && m.y < 7) << m.x << " " << m.y;
        }
    }
}

TEST_F(HatchTest, DashesDotsAndGapsAreCutAtTheBoundary) {
    THatch_& h = Hatch();
    h.NewPath(1).AddLWPolyLine(1, 1, 0, {0, 0, 1}, 0, {{0.5, 0, 0}, {18, 0, 0}, {18, 5, 0}, {0.5, 5, 0}},
                               {0, 0, 0, 0}, 1, 0, 0);
    THatchpatterndata d;
    // The pattern repeats every 5 + 2 + 0 = 7 units and is counted from the base point at x = 0,
    // not from the boundary at x = 0.5.
    d.PatternLineAngle = 0;
    d.PatternLineBasePoint = {0, 1};
    d.PatternLineOffset = {0, 3};
    d.NumberOfDashLengthItems = 3;
    d.DashLength = {5, -2, 0};
    h.SetPatternLineData({d});
    // Lines y = 1 and y = 4; the pattern from x = 0: dash 0-5, gap 5-7, dot 7, dash 7-12, gap,
    // dot 14, dash 14-19 cut at 18; the first dash cut at 0.5.
    std::vector<TSegment> expected;
    std::vector<TPoint3D> dots;
    for (const double y : {1.0, 4.0}) {
        for (auto [a, b] : {std::pair{0.5, 5.0}, {7.0, 12.0}, {14.0, 18.0}})
            expected.push_back({{a, y, 0}, {b, y, 0}});
        dots.push_back({7, y, 0});
        dots.push_back({14, y, 0});
    }
    ExpectSameSegments(Lines(h), expected);
    const std::vector<TPoint3D> found = Dots(h);
    ASSERT_EQ(found.size(), dots.size());
    // Dots are compared unsorted, so they must come in the order made: along y = 1, then y = 4.
    for (std::size_t i = 0; i < dots.size(); ++i) ExpectPoint(found[i], dots[i].x, dots[i].y, 0);
}

TEST_F(HatchTest, DashPiecesLieOnThePatternLineForAnyBasePoint) {
    THatch_& h = Hatch();
    Rectangle(h, 0, 0, 20, 10, 1);
    h.SetPatternLineData({Family(std::numbers::pi / 6, {3.3, -7.1}, {1.5, -0.5})});
    const double a = std::numbers::pi / 6;
    // Without any piece the loop below would check nothing and pass.
    ASSERT_FALSE(Lines(h).empty());
    for (const TSegment& s : Lines(h)) {
        // Every piece lies on one line of the family: its offset from the base line is a whole
        // number of spacings.
        const double along = (-std::sin(a) * (s.A.x - 3.3) + std::cos(a) * (s.A.y + 7.1)) / kSpacing;
        EXPECT_NEAR(along, std::round(along), 1e-9);
        EXPECT_NEAR(std::atan2(s.B.y - s.A.y, s.B.x - s.A.x), a, 1e-9);
        EXPECT_LE(s.A.Distance(s.B), 1.5 + 1e-9);
    }
}

TEST_F(HatchTest, StyleTwoFillsOnlyTheExternalPaths) {
    struct TCase {
        std::uint8_t Style;
        double Area;
    };
    // Style 0 leaves the 4 x 4 inner path open: 200 - 16 + 25 = 209. Style 2 skips that path
    // because it lacks kHatchExternalPath, so the first rectangle is filled whole: 225. The
    // separate 5 x 5 rectangle is filled both times.
    for (const TCase c : {TCase{0, 200 - 16 + 25}, TCase{2, 200 + 25}}) {
        THatch_& h = Hatch(true, "SOLID");
        Rectangle(h, 0, 0, 20, 10, kHatchExternalPath);
        Rectangle(h, 8, 3, 12, 7, 0);
        Rectangle(h, 30, 0, 35, 5, kHatchExternalPath);
        h.NotifyChange(&h);
        h.SetFlag75(c.Style);
        EXPECT_NEAR(FilledArea(h), c.Area, 1e-3) << int(c.Style);
    }
}

TEST_F(HatchTest, AThickSolidFillsTwiceAndHandsItsThicknessToThePaths) {
    THatch_& h = Hatch(true, "SOLID");
    Rectangle(h, 0, 0, 4, 4, 1);
    h.SetThickness(2);
    // The path existed before SetThickness, so the setter must pass the value on to paths already
    // there.
    const TCAD_Entity& edge = *h.PathListArray()[0]->GetItem(0);
    EXPECT_EQ(edge.Thickness(), 2);
    EXPECT_EQ(edge.VXFlag(), 4);
    Draw(h);
    std::vector<std::vector<double>> fills;
    // Keeps only normals along Z, which leaves out any of upright side walls. Two levels with two
    // sides each give 4.
    for (const auto& n : gl.ArgsOf("Normal3d"))
        if (n[0] == 0 && n[1] == 0 && std::fabs(n[2]) == 1) fills.push_back(n);
    EXPECT_EQ(fills.size(), 4u);
    TPoint3D emax{-1e9, -1e9, -1e9}, emin{1e9, 1e9, 1e9};
    ASSERT_TRUE(h.Max_Min_Extents(emax, emin));
    ExpectPoint(emax, 4, 4, 2);
}

TEST_F(HatchTest, DefinitionsThatNeverAdvanceAreRefused) {
    struct TCase {
        THatchpatterndata Data;
        THatchPatternStatus Status;
    };
    // None of the three refused definitions can be worked off: an offset along the lines puts no
    // distance between them, dashes of 0 + 0 never move on, and a step of 1e-9 over a height of 10
    // asks for about 1e10 lines.
    THatchpatterndata parallel = Family(0);
    parallel.PatternLineOffset = {5, 0};  // along the lines
    THatchpatterndata dots = Family(0, {0, 0}, {0, 0});
    THatchpatterndata dense = Family(0);
    dense.PatternLineOffset = {0, 1e-9};
    for (const TCase& c :
         {TCase{parallel, hpsNoSpacing}, TCase{dots, hpsNoAdvance}, TCase{dense, hpsTooManyLines}}) {
        THatch_& h = Hatch();
        Rectangle(h, 0, 0, 20, 10, 1);
        // The good definition comes second, so a refusal must skip its own entry without ending
        // the list, while the status still reports it.
        h.SetPatternLineData({c.Data, Family(std::numbers::pi / 4)});
        EXPECT_EQ(h.PatternStatus(), c.Status);
        EXPECT_EQ(Lines(h).size(), 7u);  // the good definition is drawn
        EXPECT_TRUE(Dots(h).empty());
    }
}

TEST_F(HatchTest, PickingTouchesTheBoundaryAndHoldsTheInside) {
    THatch_& h = Hatch(true, "SOLID");
    Rectangle(h, 0, 0, 20, 10, 1);
    h.NotifyChange(&h);
    // Window pixels: x = 100 + 10 x, y = 300 - 10 y.
    EXPECT_TRUE(h.IsTouchRect3D(fci, {95, 295}, {105, 305}));  // the corner (0, 0)
    // This window covers 4.5 to 5.5 on both axes, well inside the fill: only the boundary counts
    // as touched.
    EXPECT_FALSE(h.IsTouchRect3D(fci, {145, 245}, {155, 255}));
    EXPECT_TRUE(h.Is_Point_Inside_Object3D({150, 250}, fci));
    EXPECT_FALSE(h.Is_Point_Inside_Object3D({350, 250}, fci));
    // The hatch spans pixels 100 to 300 by 200 to 300. The first window encloses it, the second
    // cuts it at 200.
    EXPECT_TRUE(h.IsInsideRect3D(fci, {90, 190}, {310, 310}));
    EXPECT_FALSE(h.IsInsideRect3D(fci, {90, 190}, {200, 310}));
    Snap(h, {100, 300}, 0xFF);
    ASSERT_EQ(result.EntityList.size(), 1u);
    EXPECT_EQ(result.Entity, nullptr);  // no snap points
}

TEST_F(HatchTest, UserPatternLeavesAsRawDefinitionsAfterTheHatchsOwnCodes) {
    THatch_& h = Hatch();
    Rectangle(h, 0, 0, 20, 10, 7);
    h.SetPatternLineData({Family(std::numbers::pi / 4), Family(3 * std::numbers::pi / 4, {1, 0}, {2, -1})});
    test::TFakeExchange x;
    test::TFakeBlock model(x, "*Model_Space", {0, 0, 0});
    ASSERT_NE(h.SaveToDXF(model), nullptr);
    ASSERT_GE(x.Log.size(), 4u);
    EXPECT_EQ(x.Log[0], "Block[*Model_Space].AddHatch(0,_USER,1)");
    EXPECT_EQ(x.Log[1], "Hatch.SetHatchStyle(0)");
    EXPECT_EQ(x.Log[2].rfind("Block[*Model_Space].AddLightWeightPolyline(", 0), 0u);
    const auto codes = std::find_if(x.Log.begin(), x.Log.end(), [](const std::string& l) {
        return l.rfind("Hatch.SetGroupCodes(", 0) == 0;
    });
    // The iterator is dereferenced below, so the test has to stop here if no entry was found.
    ASSERT_NE(codes, x.Log.end());
    std::vector<int> found;
    // Takes the number before each equals sign: 53=45 yields 53, and the value is passed over.
    const std::regex code("(\\d+)=");
    for (auto it = std::sregex_iterator(codes->begin(), codes->end(), code); it != std::sregex_iterator();
         ++it)
        found.push_back(std::stoi((*it)[1]));
    // The server's codes up to 78 stay; then 78 and per definition 53 43 44 45 46 79 (49 per dash).
    EXPECT_EQ(found, (std::vector<int>{75, 76, 52, 41, 77, 78, 53, 43, 44, 45,
                                       46, 79, 53, 43, 44, 45, 46, 79, 49, 49}));
    EXPECT_NE(codes->find(" 78=2 53=45 "), std::string::npos) << *codes;  // degrees in the file
    EXPECT_NE(codes->find(" 53=135 "), std::string::npos) << *codes;
    EXPECT_NE(std::find(x.Log.begin(), x.Log.end(), "Hatch.SetPatternAngle(0)"), x.Log.end());
}

TEST_F(HatchTest, ASolidFillLeavesWithAPredefinedPatternAndNoRawCodes) {
    THatch_& h = Hatch(true, "Solid");
    Rectangle(h, 0, 0, 20, 10, 7);
    test::TFakeExchange x;
    test::TFakeBlock model(x, "*Model_Space", {0, 0, 0});
    h.SaveToDXF(model);
    EXPECT_EQ(x.Log[0], "Block[*Model_Space].AddHatch(1,Solid,1)");
    // Every entry is searched, since a raw code or an angle could be set at any point of the
    // export.
    for (const std::string& l : x.Log) {
        EXPECT_EQ(l.find("GroupCodes"), std::string::npos) << l;
        EXPECT_EQ(l.find("SetPatternAngle"), std::string::npos) << l;
    }
}

TEST_F(HatchTest, CopiesAndMovesKeepThePatternOnTheBoundary) {
    THatch_& h = Hatch();
    Rectangle(h, 0, 0, 20, 10, 7);
    h.SetPatternLineData({Family(std::numbers::pi / 4)});
    auto* copy = dynamic_cast<THatch_*>(List().CopyItem(h));
    ASSERT_NE(copy, nullptr);
    copy->NotifyChange(copy);
    EXPECT_EQ(Lines(*copy).size(), Lines(h).size());
    const std::vector<TSegment> before = Lines(h);
    // The pattern must travel with the boundary. The line through (1, 0) has x - y = 1 and becomes
    // x - y = 4; a family left at its old base point would offer 1 and 5.49, but not 4.
    h.Move_({5, 2, 0});
    const std::vector<TSegment> after = Lines(h);
    ASSERT_EQ(after.size(), before.size());
    std::vector<TSegment> moved;
    for (const TSegment& s : before) moved.push_back({s.A.Add({5, 2, 0}), s.B.Add({5, 2, 0})});
    ExpectSameSegments(after, moved);
    EXPECT_EQ(List().NewItem(20)->SortOrder(), 80);
}

}  // namespace
}  // namespace pzw
