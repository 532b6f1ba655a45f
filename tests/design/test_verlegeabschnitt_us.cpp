// The North American rail layout: sections per free side, openings seen from a side, free
// stretches, rail counts, sharing and rail positions. Lengths in millimetres unless told.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "design/verlegeabschnitt_us.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_us.h"
#include "perimeter_test_util.h"

namespace pzw {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

class VerlegeabschnittUSTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FKeep = TLengthValue::GlobalUnit;
        TLengthValue::GlobalUnit = lu_mm;
    }
    void TearDown() override { TLengthValue::GlobalUnit = FKeep; }

    static std::vector<int> Angles(const TVerlegeabschnittUSList& aList) {
        std::vector<int> out;
        for (const auto& s : aList.FObjects) out.push_back(s->FAngleDeg);
        return out;
    }
    static std::vector<int> Counts(const TVerlegeabschnittUSList& aList) {
        std::vector<int> out;
        for (const auto& s : aList.FObjects) out.push_back(s->FAnzahlRails);
        return out;
    }
    static std::vector<double> Positions(const TVerlegeAbschnittUS& aSection) {
        std::vector<double> out;
        aSection.GetRailPositions(out);
        return out;
    }
    static void ExpectPositions(const std::vector<double>& aActual, const std::vector<double>& aExpected,
                                const std::string& aCase, double aTol = 1e-9) {
        ASSERT_EQ(aActual.size(), aExpected.size()) << aCase;
        for (std::size_t i = 0; i < aActual.size(); ++i)
            EXPECT_NEAR(aActual[i], aExpected[i], aTol) << aCase << " #" << i;
    }
    // A stretch list [start, end] pairs, counted for rail width b and spacing s.
    static TVerlegeStreckeList Stretches(const std::vector<std::pair<double, double>>& aLimits, double b,
                                         double s, int* aMax = nullptr) {
        TVerlegeStreckeList list;
        for (const auto& [lo, hi] : aLimits) list.Add(lo, hi);
        const int n = list.CalcMaxAnzahlRails(b, s);
        if (aMax) *aMax = n;
        return list;
    }
    // A face B wide at 150 from the centre without slab edges: rail width b, s_min, s_max 400,
    // clear distance g to openings.
    static std::unique_ptr<TVerlegeAbschnittUSLinie> Face(double B, double b, double aMinAbstand, double g) {
        auto face = std::make_unique<TVerlegeAbschnittUSLinie>(0, B, 300, kInf, kInf);
        face->FMinSchienenAbstand = aMinAbstand;
        face->FMaxSchienenAbstand = 400;
        face->FMinAbstandGap = g;
        face->SetSchienenBreite(b);
        return face;
    }
    // The sections of support aStuetze with their openings (none for null) and rail counts.
    static void Build(TVerlegeabschnittUSList& aList, const TCustomStuetze& aStuetze, double b,
                      double aMinAbstand, double g, const TAussparungList* aGaps = nullptr) {
        aList.InitAbschnitte(aStuetze);
        aList.InitGapLists(aGaps);
        aList.ResetRailCounts(b, aMinAbstand, 400, g);
    }
    static std::vector<std::pair<double, double>> Limits(const TVerlegeStreckeList& aList) {
        std::vector<std::pair<double, double>> out;
        for (const auto& s : aList.FItems) out.emplace_back(s->FStart, s->FEnde);
        return out;
    }

    TLengthUnit FKeep = lu_mm;
};

TEST_F(VerlegeabschnittUSTest, SectionsPerSupport) {
    const struct {
        TStuetzentyp typ;
        TStuetzeRaenderSet raender;
        std::vector<int> angles;
        const char* name;
    } cases[] = {
        {stEckig, {}, {0, 90, 180, 270}, "inner column"},
        {stEckig, {srtRechts}, {90, 180, 270}, "column at a right edge"},
        {stEckig, {srtOben, srtLinks}, {0, 270}, "column at a top left corner"},
        {stRund, {}, {0, 90, 180, 270}, "inner round column"},
        {stRund, {srtOben}, {0, 180, 270}, "round column at a top edge"},
        {stWandEnde, {srtOben}, {180, 270, 0}, "wall end"},
        {stWandEcke, {}, {180, 270}, "wall corner"},
        {stWandEinseitig, {srtOben}, {0}, "continuous wall"},
    };
    for (const auto& c : cases) {
        TStuetzeUS s;
        Dimension(s, c.typ, 400, 300, 250, c.raender, 100, 80);
        TVerlegeabschnittUSList list;
        list.InitAbschnitte(s);
        EXPECT_EQ(Angles(list), c.angles) << c.name;
    }
}

TEST_F(VerlegeabschnittUSTest, SectionSizesAndEdges) {
    TStuetzeUS s;
    // Column 400 wide (x) and 300 deep (y) at a right edge 100 away and a bottom edge 80 away.
    Dimension(s, stEckig, 400, 300, 0, {srtRechts, srtUnten}, 100, 80);
    TVerlegeabschnittUSList list;
    list.InitAbschnitte(s);
    ASSERT_EQ(Angles(list), (std::vector<int>{90, 180}));
    const auto* top = dynamic_cast<const TVerlegeAbschnittUSLinie*>(list.FObjects[0].get());
    const auto* left = dynamic_cast<const TVerlegeAbschnittUSLinie*>(list.FObjects[1].get());
    ASSERT_TRUE(top && left);
    EXPECT_EQ(top->FBreite, 400);
    EXPECT_EQ(top->FSchienenStart, 150);
    EXPECT_EQ(top->FRadius, 150);
    EXPECT_EQ(top->FRandStart, 100);  // its start corner is the right one
    EXPECT_EQ(top->FRandEnde, kInf);
    EXPECT_EQ(left->FBreite, 300);
    EXPECT_EQ(left->FSchienenStart, 200);
    EXPECT_EQ(left->FRandStart, kInf);
    EXPECT_EQ(left->FRandEnde, 80);  // its end corner is the bottom one

    // Walls: a continuous wall gets one wall face, its ends at the slab edges at distance 0.
    Dimension(s, stWandZweiseitig, 300, 2000, 0, {srtOben, srtUnten}, 100, 80);
    list.InitAbschnitte(s);
    ASSERT_EQ(list.FObjects.size(), 1u);
    const auto* wand = dynamic_cast<const TVerlegeAbschnittUSWand*>(list.FObjects[0].get());
    ASSERT_TRUE(wand);
    EXPECT_EQ(wand->FBreite, 2000);
    EXPECT_EQ(wand->FSchienenStart, 150);
    EXPECT_EQ(wand->FRandStart, 0);
    EXPECT_EQ(wand->FRandEnde, 0);

    // A wall end: the end face C wide, the sides B wide; no edge distances.
    Dimension(s, stWandEnde, 300, 200, 250, {srtOben}, 100, 80);
    list.InitAbschnitte(s);
    ASSERT_EQ(list.FObjects.size(), 3u);
    const auto* w0 = dynamic_cast<const TVerlegeAbschnittUSLinie*>(list.FObjects[0].get());
    const auto* w1 = dynamic_cast<const TVerlegeAbschnittUSLinie*>(list.FObjects[1].get());
    ASSERT_TRUE(w0 && w1);
    EXPECT_EQ(w0->FBreite, 250);
    EXPECT_EQ(w0->FSchienenStart, 100);
    EXPECT_EQ(w1->FBreite, 200);
    EXPECT_EQ(w1->FSchienenStart, 125);
    for (const auto& sec : list.FObjects) {
        EXPECT_EQ(sec->FRandStart, kInf);
        EXPECT_EQ(sec->FRandEnde, kInf);
    }

    // A round column: quarters of radius A / 2.
    Dimension(s, stRund, 400, 400);
    list.InitAbschnitte(s);
    ASSERT_EQ(list.FObjects.size(), 4u);
    for (const auto& sec : list.FObjects) {
        EXPECT_NE(dynamic_cast<const TVerlegeAbschnittUSRund*>(sec.get()), nullptr);
        EXPECT_EQ(sec->FRadius, 200);
    }
}

TEST_F(VerlegeabschnittUSTest, FirstAndLastRailPosition) {
    // Round column of diameter 400, rail width 40: a = sqrt(200^2 / 2 - 40^2 / 4) = 140.
    TVerlegeAbschnittUSRund rund(0, 200, kInf, kInf);
    rund.SetSchienenBreite(40);
    EXPECT_NEAR(rund.FFirstRailPos, -140, 1e-12);
    EXPECT_NEAR(rund.FLastRailPos, 140, 1e-12);
    // Rail width 100 with a slab edge flush with the end corner: a = sqrt(20000 - 2500), the
    // last centre r + 0 - 1.5 b = 50.
    TVerlegeAbschnittUSRund nahe(0, 200, kInf, 0);
    nahe.SetSchienenBreite(100);
    EXPECT_NEAR(nahe.FFirstRailPos, -std::sqrt(17500.0), 1e-12);
    EXPECT_NEAR(nahe.FLastRailPos, 50, 1e-12);

    const struct {
        double randStart, randEnde, first, last;
    } faces[] = {
        {0, kInf, -75, 125},    // face 300, b = 50, edge flush with the start corner: -125 + 50
        {kInf, 20, -125, 95},   // edge 20 beyond the end corner: 125 - 30
        {kInf, 50, -125, 125},  // an edge one rail width away limits nothing
        {kInf, kInf, -125, 125},
    };
    for (const auto& f : faces) {
        TVerlegeAbschnittUSLinie face(0, 300, 200, f.randStart, f.randEnde);
        face.SetSchienenBreite(50);
        EXPECT_DOUBLE_EQ(face.FFirstRailPos, f.first) << f.randStart << " " << f.randEnde;
        EXPECT_DOUBLE_EQ(face.FLastRailPos, f.last) << f.randStart << " " << f.randEnde;
    }
}

TEST_F(VerlegeabschnittUSTest, WallRailPositions) {
    // Wall 2000 long, s_max = 400, s_min = 2 b = 80, four rails.
    const double a1 = 1800.0 / 3.5;  // (B - s_max / 2) / (n - 0.5)
    const struct {
        double randStart, randEnde;
        std::vector<double> positions;
        const char* name;
    } cases[] = {
        {0, 0, {-800, -800 + 1600.0 / 3, 800 - 1600.0 / 3, 800}, "slab edges at both ends"},
        {0, kInf, {-800, -800 + a1, -800 + 2 * a1, -800 + 3 * a1}, "slab edge at the start"},
        {kInf, 0, {800 - 3 * a1, 800 - 2 * a1, 800 - a1, 800}, "slab edge at the end"},
        {kInf, kInf, {-750, -250, 250, 750}, "no slab edge"},
    };
    for (const auto& c : cases) {
        TVerlegeAbschnittUSWand w(0, 2000, 300, c.randStart, c.randEnde);
        w.FMinSchienenAbstand = 80;
        w.FMaxSchienenAbstand = 400;
        w.SetSchienenBreite(40);
        w.FAnzahlRails = 4;
        ExpectPositions(Positions(w), c.positions, c.name, 1e-9);
    }
    TVerlegeAbschnittUSWand w(0, 2000, 300, 0, 0);
    w.FMinSchienenAbstand = 80;
    w.FMaxSchienenAbstand = 400;
    w.SetSchienenBreite(40);
    w.UpdateRailCount(1234);
    EXPECT_EQ(w.FMinAnzahlRails, 5);   // ceil(2000 / 400)
    EXPECT_EQ(w.FMaxAnzahlRails, 21);  // 1600 / 80 + 1
    // The wall's start points lie on its face.
    const TPointF p = w.GetRailStart(-800);
    EXPECT_FLOAT_EQ(p.X, 150);
    EXPECT_FLOAT_EQ(p.Y, -800);
    // Through the list: a continuous wall 300 x 2000 between slab edges at both ends, b = 40;
    // five rails (the least) lie 400 apart from -800 to 800 on the face at x = 150.
    TStuetzeUS s;
    Dimension(s, stWandZweiseitig, 300, 2000, 0, {srtOben, srtUnten});
    TVerlegeabschnittUSList list;
    Build(list, s, 40, 80, 20);
    EXPECT_EQ(list.FMinAnzahlRails, 5);
    EXPECT_EQ(list.FMaxAnzahlRails, 21);
    TSchienenStartList starts;
    list.VerlegeSchienen(5, starts);
    ASSERT_EQ(starts.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(starts[i].Start.X, 150);
        EXPECT_FLOAT_EQ(starts[i].Start.Y, -800 + 400.0 * static_cast<double>(i));
        EXPECT_EQ(starts[i].AngleDeg, 0);
    }
    // Openings never cut a wall face.
    double lo = 0, hi = 0;
    EXPECT_FALSE(w.GetGapBereich(TGap(-100, 100, 200), lo, hi, 1000, 0));
}

// Every count the wall takes spaces its rails between s_min and s_max inside the wall, whatever
// its ends (s_min = 2 b).
TEST_F(VerlegeabschnittUSTest, WallSpacingWithinLimits) {
    for (const double B : {900.0, 2000.0, 3150.0})
        for (const double rs : {0.0, kInf})
            for (const double re : {0.0, kInf}) {
                TVerlegeAbschnittUSWand w(0, B, 300, rs, re);
                w.FMinSchienenAbstand = 60;
                w.FMaxSchienenAbstand = 350;
                w.SetSchienenBreite(30);
                w.UpdateRailCount(0);
                ASSERT_LE(w.FMinAnzahlRails, w.FMaxAnzahlRails);
                for (int n = w.FMinAnzahlRails; n <= w.FMaxAnzahlRails; ++n) {
                    w.FAnzahlRails = n;
                    const std::vector<double> p = Positions(w);
                    ASSERT_EQ(p.size(), static_cast<std::size_t>(n));
                    const std::string name = std::to_string(B) + " " + std::to_string(rs) + " " +
                                             std::to_string(re) + " n=" + std::to_string(n);
                    for (std::size_t i = 1; i < p.size(); ++i) {
                        EXPECT_LE(p[i] - p[i - 1], 350 + 1e-9) << name;
                        EXPECT_GE(p[i] - p[i - 1], 60 - 1e-9) << name;
                    }
                    // The outer rails leave at most half the greatest spacing to a free end.
                    EXPECT_LE(B / 2 + p.front(), 175 + 1e-9) << name;
                    EXPECT_LE(B / 2 - p.back(), 175 + 1e-9) << name;
                    EXPECT_GE(p.front(), -B / 2) << name;
                    EXPECT_LE(p.back(), B / 2) << name;
                }
            }
}

TEST_F(VerlegeabschnittUSTest, Cutting) {
    using L = std::vector<std::pair<double, double>>;
    const struct {
        double lo, hi;
        bool changed;
        L after;
        const char* name;
    } cases[] = {
        {-10, 110, true, {{200, 300}}, "the first stretch lies wholly inside"},
        {50, 250, true, {{0, 50}, {250, 300}}, "end of one and start of the next inside"},
        {20, 80, true, {{0, 20}, {80, 100}, {200, 300}}, "split"},
        {120, 180, false, {{0, 100}, {200, 300}}, "between the stretches"},
        {300, 400, false, {{0, 100}, {200, 300}}, "beyond, touching the end"},
        {-50, 0, false, {{0, 100}, {200, 300}}, "before, touching the start"},
        {-10, 310, true, {}, "everything"},
        {100, 200, false, {{0, 100}, {200, 300}}, "exactly the interval between"},
        {80, 80, false, {{0, 100}, {200, 300}}, "empty interval"},
    };
    for (const auto& c : cases) {
        TVerlegeStreckeList list;
        list.Add(0, 100);
        list.Add(200, 300);
        EXPECT_EQ(list.Ausschneiden(c.lo, c.hi), c.changed) << c.name;
        EXPECT_EQ(Limits(list), c.after) << c.name;
    }
}

TEST_F(VerlegeabschnittUSTest, RailsThatFit) {
    // Rail width 50, spacing 100. Possible centres: [25, 35], [105, 115], [185, 195], [265, 275].
    // A greedy walk from the left (25, then the first centre at least 100 further) gives 1, 2, 2
    // rails for the first two, three and four stretches.
    const std::vector<std::pair<double, double>> close = {{0, 60}, {80, 140}, {160, 220}, {240, 300}};
    const int expected[] = {1, 1, 2, 2};
    for (std::size_t k = 1; k <= close.size(); ++k) {
        int n = 0;
        Stretches({close.begin(), close.begin() + static_cast<std::ptrdiff_t>(k)}, 50, 100, &n);
        EXPECT_EQ(n, expected[k - 1]) << k << " stretches";
    }
    // Far apart they keep their own counts: 1 + 3 (centres 525 to 775).
    int n = 0;
    const TVerlegeStreckeList far = Stretches({{0, 60}, {500, 800}}, 50, 100, &n);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(far[1].FMaxAnzahlRails, 3);
    EXPECT_EQ(far[1].FFirstRailsPos, 525);
    EXPECT_EQ(far[1].FLastRailPos, 775);
    // A stretch narrower than the rail goes.
    const TVerlegeStreckeList narrow = Stretches({{0, 40}, {100, 300}}, 50, 100, &n);
    EXPECT_EQ(narrow.Count(), 1);
    EXPECT_EQ(n, 2);
}

// Centres that span exactly whole spacings keep the last rail: 12 in (12 x 25.4 mm, which over
// 2 in gives 5.999999999999999) at 2 in hold 6 spacings and 7 rails; a face 7 in wide with 1 in
// rails spans 6 in, 3 spacings and 4 rails.
TEST_F(VerlegeabschnittUSTest, ExactFitKeepsItsLastRail) {
    const double in = 25.4;
    int n = 0;
    Stretches({{0, 12 * in + in}}, in, 2 * in, &n);
    EXPECT_EQ(n, 7);
    auto face = Face(7 * in, in, 2 * in, 0);
    face->UpdateRailCount(0);
    EXPECT_EQ(face->FMaxAnzahlRails, 4);
    // The least count likewise: a face 10 in wide spans 9 in (which over 3 in gives
    // 3.0000000000000004), 3 greatest spacings of 3 in and so 4 rails, not 5.
    face = Face(10 * in, in, 2 * in, 0);
    face->FMaxSchienenAbstand = 3 * in;
    face->UpdateRailCount(0);
    EXPECT_EQ(face->FMaxAnzahlRails, 5);
    EXPECT_EQ(face->FMinAnzahlRails, 4);
}

TEST_F(VerlegeabschnittUSTest, OpeningInFrontOfAFace) {
    // Face 300 wide at 150 from the centre; rail width 50, s_min 100, g = 30. An opening 60
    // wide laterally whose near edge lies 500 from the face (650 from the centre).
    TStuetzeUS s;
    Dimension(s, stEckig, 300, 300);
    TAussparungList gaps;
    gaps.NewRect(TPoint3D{700, 0, 0}, 100, 60);
    TVerlegeabschnittUSList list;
    Build(list, s, 50, 100, 30, &gaps);
    TVerlegeAbschnittUS& face = *list.FObjects[0];
    ASSERT_EQ(face.FAllGaps.size(), 1u);
    EXPECT_NEAR(face.FAllGaps[0]->FDistLimit, 650, 1e-9);
    using L = std::vector<std::pair<double, double>>;
    const struct {
        double length;
        L stretches;
        int maxRails;
    } steps[] = {
        {0, {{-150, 150}}, 3},
        {470, {{-150, 150}}, 3},             // up to 500 - 30 the rails keep clear
        {480, {{-150, -60}, {60, 150}}, 2},  // the opening widened by 30 on each side is cut
        {900, {{-150, -60}, {60, 150}}, 2},
        {400, {{-150, 150}}, 3},  // shorter again: the full face
        {480, {{-150, -60}, {60, 150}}, 2},
    };
    for (const auto& st : steps) {
        list.UpdateRailCounts(st.length);
        const auto got = Limits(face.FVerlegeBereiche);
        ASSERT_EQ(got.size(), st.stretches.size()) << st.length;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].first, st.stretches[i].first, 1e-9) << st.length;
            EXPECT_NEAR(got[i].second, st.stretches[i].second, 1e-9) << st.length;
        }
        EXPECT_EQ(face.FMaxAnzahlRails, st.maxRails) << st.length;
        // The other three faces see the opening beside or behind them and keep three rails.
        EXPECT_EQ(list.FMaxAnzahlRails, 9 + st.maxRails) << st.length;
    }
    // Behind the centre line of the left face: no gap there; beside the top and bottom faces.
    EXPECT_EQ(list.FObjects[2]->FAllGaps.size(), 0u);
    ASSERT_EQ(list.FObjects[1]->FAllGaps.size(), 1u);
    EXPECT_NEAR(list.FObjects[1]->FAllGaps[0]->FStart, -750, 1e-9);
    EXPECT_NEAR(list.FObjects[1]->FAllGaps[0]->FEnde, -650, 1e-9);
    EXPECT_EQ(list.FObjects[1]->FAllGaps[0]->FDistLimit, 0);
}

TEST_F(VerlegeabschnittUSTest, OpeningJustBeyondTheLastRailCentre) {
    // The clear zone of the opening starts at 130, between the last possible centre (125) and
    // the face corner (150): the last rail moves in so that its edge keeps the clear distance.
    auto facePtr = Face(300, 50, 100, 30);
    TVerlegeAbschnittUSLinie& face = *facePtr;
    face.FAllGaps.push_back(std::make_unique<TGap>(160, 400, 300));
    face.UpdateRailCount(0);
    face.UpdateRailCount(500);
    ASSERT_EQ(face.FVerlegeBereiche.Count(), 1);
    EXPECT_EQ(face.FVerlegeBereiche[0].FLastRailPos, 105);
    EXPECT_LE(face.FVerlegeBereiche[0].FLastRailPos + 25, 160 - 30);
}

TEST_F(VerlegeabschnittUSTest, OpeningsSeenFromEachSide) {
    // An opening 200 wide (x) and 100 deep (y) centred 600 above the centre.
    TAussparungList gaps;
    gaps.NewRect(TPoint3D{0, 600, 0}, 200, 100);
    const struct {
        int angle;
        bool seen;
        double start, ende, dist;
    } cases[] = {
        {90, true, -100, 100, 550},  // straight ahead
        {0, true, 550, 650, 0},      // beside the right face, reaching over its centre line
        {180, true, -650, -550, 0},  // the left face's lateral axis points down
        {270, false, 0, 0, 0},       // wholly behind the bottom face
    };
    for (const auto& c : cases) {
        TVerlegeAbschnittUSLinie face(c.angle, 300, 300, kInf, kInf);
        face.InitGapList(gaps);
        ASSERT_EQ(face.FAllGaps.size(), c.seen ? 1u : 0u) << c.angle;
        if (!c.seen) continue;
        EXPECT_NEAR(face.FAllGaps[0]->FStart, c.start, 1e-9) << c.angle;
        EXPECT_NEAR(face.FAllGaps[0]->FEnde, c.ende, 1e-9) << c.angle;
        EXPECT_NEAR(face.FAllGaps[0]->FDistLimit, c.dist, 1e-9) << c.angle;
    }
    // Nearest first.
    gaps.NewRect(TPoint3D{0, 400, 0}, 100, 100);
    TVerlegeAbschnittUSLinie top(90, 300, 300, kInf, kInf);
    top.InitGapList(gaps);
    ASSERT_EQ(top.FAllGaps.size(), 2u);
    EXPECT_NEAR(top.FAllGaps[0]->FDistLimit, 350, 1e-9);
    EXPECT_NEAR(top.FAllGaps[1]->FDistLimit, 550, 1e-9);
}

TEST_F(VerlegeabschnittUSTest, OpeningInFrontOfARoundQuarter) {
    // r = 200, b = 40, g = 20; an opening from lateral 0 to 300 whose near edge lies 500 from
    // the centre. A rail at lateral y starts at x = sqrt(r^2 - y^2) and reaches x + L: it comes
    // within g of the opening where sqrt(r^2 - y^2) > 500 - L - 20 = t.
    TVerlegeAbschnittUSRund q(0, 200, kInf, kInf);
    q.FMinSchienenAbstand = 80;
    q.FMaxSchienenAbstand = 400;
    q.FMinAbstandGap = 20;
    q.SetSchienenBreite(40);
    const TGap gap(0, 300, 500);
    double lo = 0, hi = 0;
    EXPECT_FALSE(q.GetGapBereich(gap, lo, hi, 280, 0));  // t = 200: no rail reaches
    ASSERT_TRUE(q.GetGapBereich(gap, lo, hi, 300, 0));   // t = 180
    const double h300 = std::sqrt(200.0 * 200 - 180.0 * 180) + 20;
    EXPECT_NEAR(lo, -20, 1e-12);
    EXPECT_NEAR(hi, h300 + 20, 1e-12);
    ASSERT_TRUE(q.GetGapBereich(gap, lo, hi, 310, 300));  // t = 170 reaches further out
    EXPECT_NEAR(hi, std::sqrt(200.0 * 200 - 170.0 * 170) + 40, 1e-12);
    EXPECT_FALSE(q.GetGapBereich(gap, lo, hi, 300, 310));  // nothing new when shorter
    ASSERT_TRUE(q.GetGapBereich(gap, lo, hi, 481, 300));   // beyond 500 - g: the whole opening
    EXPECT_NEAR(lo, -20, 1e-12);
    EXPECT_NEAR(hi, 320, 1e-12);

    q.FAllGaps.push_back(std::make_unique<TGap>(gap));
    q.UpdateRailCount(0);
    EXPECT_EQ(q.FMaxAnzahlRails, 4);  // centres -140 to 140 at 80: 280 / 80 + 1
    EXPECT_EQ(q.FMinAnzahlRails, 2);
    q.UpdateRailCount(300);
    ASSERT_EQ(q.FVerlegeBereiche.Count(), 1);  // the piece beyond the cut is narrower than a rail
    EXPECT_NEAR(q.FVerlegeBereiche[0].FEnde, -20, 1e-12);
    EXPECT_EQ(q.FMaxAnzahlRails, 2);  // centres -140 to -40
}

TEST_F(VerlegeabschnittUSTest, RailStartsOfARoundColumn) {
    // Diameter 400, b = 40: the rails at +-140 touch the circle with their inner edge at 120.
    TStuetzeUS s;
    Dimension(s, stRund, 400, 400);
    TVerlegeabschnittUSList list;
    Build(list, s, 40, 80, 20);
    EXPECT_EQ(list.FMinAnzahlRails, 8);
    EXPECT_EQ(list.FMaxAnzahlRails, 16);
    TSchienenStartList starts;
    list.VerlegeSchienen(8, starts);
    ASSERT_EQ(starts.size(), 8u);
    EXPECT_FLOAT_EQ(starts[0].Start.X, 160);
    EXPECT_FLOAT_EQ(starts[0].Start.Y, -140);
    EXPECT_FLOAT_EQ(starts[1].Start.X, 160);
    EXPECT_FLOAT_EQ(starts[1].Start.Y, 140);
    for (const auto& st : starts) {
        // Inner corner of the rail on the circle: lateral |y| - b/2 from the rail's axis.
        const double x = st.Start.X, y = st.Start.Y;
        const bool alongX = st.AngleDeg % 180 == 0;
        const double axial = alongX ? x : y, lateral = alongX ? y : x;
        EXPECT_NEAR(std::hypot(axial, std::fabs(lateral) - 20), 200, 1e-3) << st.AngleDeg;
        EXPECT_GT(axial * (st.AngleDeg == 0 || st.AngleDeg == 90 ? 1 : -1), 0) << st.AngleDeg;
    }
    // A rail within one rail width of the axis starts at the radius.
    TVerlegeAbschnittUSRund q(90, 200, kInf, kInf);
    q.SetSchienenBreite(40);
    EXPECT_FLOAT_EQ(q.GetRailStart(30).X, -30);
    EXPECT_FLOAT_EQ(q.GetRailStart(30).Y, 200);
}

TEST_F(VerlegeabschnittUSTest, SharingOverTheSections) {
    // b = 50, s_min = 100, s_max = 400. Faces 300 wide: centres -125 to 125, 2 to 3 rails; faces
    // 500 wide: -225 to 225, 3 to 5 rails; faces 340 wide: -145 to 145, 2 to 3 rails.
    const struct {
        double A, B;
        int n;
        std::vector<int> counts;
        const char* name;
    } cases[] = {
        {300, 300, 10, {3, 3, 2, 2}, "equal faces: the earlier first"},
        {300, 300, 8, {2, 2, 2, 2}, "the least"},
        {300, 300, 12, {3, 3, 3, 3}, "the most"},
        {300, 300, 7, {0, 0, 0, 0}, "below the least"},
        {300, 300, 13, {0, 0, 0, 0}, "above the most"},
        {500, 300, 13, {3, 4, 2, 4}, "shares by capacity"},
        {500, 300, 14, {3, 4, 3, 4}, "shares by capacity, one more"},
        {340, 300, 9, {2, 3, 2, 2}, "equal share: the longer face"},
    };
    for (const auto& c : cases) {
        TStuetzeUS s;
        Dimension(s, stEckig, c.A, c.B);
        TVerlegeabschnittUSList list;
        Build(list, s, 50, 100, 30);
        list.VerlegeSchienenAnzahl(c.n);
        EXPECT_EQ(Counts(list), c.counts) << c.name;
        TSchienenStartList starts{TSchienenStart{}};
        list.VerlegeSchienen(c.n, starts);
        int sum = 0;
        for (const int k : c.counts) sum += k;
        EXPECT_EQ(starts.size(), static_cast<std::size_t>(sum)) << c.name;
        for (const int angle : {0, 90, 180, 270})
            EXPECT_EQ(list.SchienenAnzahlByAngle(angle), c.counts[static_cast<std::size_t>(angle / 90)])
                << c.name;
    }
}

TEST_F(VerlegeabschnittUSTest, RailStartsAroundASquareColumn) {
    TStuetzeUS s;
    Dimension(s, stEckig, 300, 300);
    TVerlegeabschnittUSList list;
    Build(list, s, 50, 100, 30);
    TSchienenStartList starts;
    list.VerlegeSchienen(12, starts);
    ASSERT_EQ(starts.size(), 12u);
    // Each face: -125, 0, 125 along the face; each face is the previous one turned by 90 degrees.
    const double expected[3][2] = {{150, -125}, {150, 0}, {150, 125}};
    for (std::size_t i = 0; i < 12; ++i) {
        const int side = static_cast<int>(i / 3);
        EXPECT_EQ(starts[i].AngleDeg, 90 * side);
        const double a = side * 3.14159265358979323846 / 2;
        const double x = expected[i % 3][0], y = expected[i % 3][1];
        EXPECT_NEAR(starts[i].Start.X, x * std::cos(a) - y * std::sin(a), 1e-4) << i;
        EXPECT_NEAR(starts[i].Start.Y, x * std::sin(a) + y * std::cos(a), 1e-4) << i;
    }
}

TEST_F(VerlegeabschnittUSTest, SharingWithinAFace) {
    // One stretch, centres -125 to 125, three rails: evenly from one end to the other.
    TVerlegeStreckeList one = Stretches({{-150, 150}}, 50, 100);
    one.VerteileSchienen(3);
    std::vector<double> p;
    one.GetRailPositions(p);
    ExpectPositions(p, {-125, 0, 125}, "three rails");
    // More rails than fit at the least spacing: only those that fit are placed.
    one.VerteileSchienen(10);
    p.clear();
    one.GetRailPositions(p);
    ExpectPositions(p, {-125, 0, 125}, "ten rails asked, three fit");
    // One rail: the middle of the stretch.
    one.VerteileSchienen(1);
    p.clear();
    one.GetRailPositions(p);
    ExpectPositions(p, {0}, "one rail");

    // Two stretches left by an opening; two rails go to the outer ends.
    TVerlegeStreckeList two = Stretches({{-150, -60}, {60, 150}}, 50, 100);
    two.VerteileSchienen(2);
    p.clear();
    two.GetRailPositions(p);
    ExpectPositions(p, {-125, 125}, "two stretches, two rails");

    // Three stretches, the middle one narrower than the mean spacing (1000 / 3): the outer ones
    // take a rail each at their outer end, the third rail goes to the middle of the middle one.
    TVerlegeStreckeList three = Stretches({{-500, -330}, {-170, 170}, {330, 500}}, 50, 100);
    three.VerteileSchienen(3);
    p.clear();
    three.GetRailPositions(p);
    ExpectPositions(p, {-475, 0, 475}, "three stretches, three rails");
    EXPECT_EQ(three[1].FAnzahlRails, 1);
    // The same with a middle stretch of a single possible centre.
    TVerlegeStreckeList single = Stretches({{-500, -330}, {-25, 25}, {330, 500}}, 50, 100);
    single.VerteileSchienen(3);
    p.clear();
    single.GetRailPositions(p);
    ExpectPositions(p, {-475, 0, 475}, "a middle stretch one rail wide");
}

TEST_F(VerlegeabschnittUSTest, MoreStretchesThanRails) {
    // An opening splits the face into two stretches of equal width and the face was given one
    // rail: the first and the last stretch would each take one. The face keeps exactly one, in
    // the first stretch at its outer end; with stretches of unequal width in the wider one.
    TVerlegeStreckeList equal = Stretches({{-150, -60}, {60, 150}}, 50, 100);
    equal.VerteileSchienen(1);
    std::vector<double> p;
    equal.GetRailPositions(p);
    ExpectPositions(p, {-125}, "equal stretches");
    TVerlegeStreckeList unequal = Stretches({{-150, -60}, {0, 150}}, 50, 100);
    unequal.VerteileSchienen(1);
    p.clear();
    unequal.GetRailPositions(p);
    ExpectPositions(p, {125}, "the wider stretch");

    // Through the list: a face split by an opening and assigned one rail gives one rail start.
    auto facePtr = Face(300, 50, 100, 30);
    TVerlegeAbschnittUSLinie& face = *facePtr;
    face.FAllGaps.push_back(std::make_unique<TGap>(-30, 30, 500));
    face.UpdateRailCount(0);
    face.UpdateRailCount(1000);
    ASSERT_EQ(face.FVerlegeBereiche.Count(), 2);
    face.FAnzahlRails = 1;
    face.FVerlegeBereiche.VerteileSchienen(1);
    TSchienenStartList starts;
    face.VerlegeSchienen(starts);
    EXPECT_EQ(starts.size(), 1u);
}

// Over many faces, openings and counts: the rails of a face lie within its free stretches, keep
// at least the least spacing inside a stretch, never outnumber the assignment and are placed
// symmetrically on a symmetric face.
TEST_F(VerlegeabschnittUSTest, PlacedRailsStayInTheirStretches) {
    for (const double B : {300.0, 640.0, 1000.0})
        for (const double gapHalf : {-1.0, 40.0, 110.0})
            for (int n = 1; n <= 12; ++n) {
                auto facePtr = Face(B, 40, 80, 20);
                TVerlegeAbschnittUSLinie& face = *facePtr;
                if (gapHalf > 0) face.FAllGaps.push_back(std::make_unique<TGap>(-gapHalf, gapHalf, 400));
                face.UpdateRailCount(0);
                face.UpdateRailCount(600);
                if (n > face.FMaxAnzahlRails) continue;
                face.FAnzahlRails = n;
                face.FVerlegeBereiche.VerteileSchienen(n);
                const std::vector<double> p = Positions(face);
                const std::string name =
                    std::to_string(B) + " gap " + std::to_string(gapHalf) + " n=" + std::to_string(n);
                EXPECT_EQ(p.size(), static_cast<std::size_t>(n)) << name;
                for (std::size_t i = 0; i < p.size(); ++i) {
                    bool inside = false;
                    for (const auto& st : face.FVerlegeBereiche.FItems)
                        inside =
                            inside || (p[i] >= st->FFirstRailsPos - 1e-9 && p[i] <= st->FLastRailPos + 1e-9);
                    EXPECT_TRUE(inside) << name << " #" << i << " at " << p[i];
                    if (i > 0) {
                        EXPECT_GE(p[i] - p[i - 1], 80 - 1e-9) << name;
                    }
                }
                // Symmetric face and opening: the positions mirror when the count is odd or even
                // alike, except where one rail must choose a side.
                if (gapHalf < 0 || n % 2 == 0) {
                    for (std::size_t i = 0; i < p.size(); ++i)
                        EXPECT_NEAR(p[i], -p[p.size() - 1 - i], 1e-9) << name << " mirror #" << i;
                }
            }
}

// Random faces with up to three openings in front: every count up to the face's most is placed
// in full, each rail on a possible centre of a free stretch, at least s_min from its neighbour
// within a stretch.
TEST_F(VerlegeabschnittUSTest, EveryAssignedRailIsPlaced) {
    std::mt19937 random(20261217);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int run = 0; run < 400; ++run) {
        const double B = std::round(200 + 1300 * unit(random));
        const double b = 20 + 5 * std::floor(7 * unit(random));
        auto facePtr = Face(B, b, 2 * b, 20);
        TVerlegeAbschnittUSLinie& face = *facePtr;
        const int gaps = static_cast<int>(4 * unit(random));
        for (int g = 0; g < gaps; ++g) {
            const double y0 = std::round(-B / 2 - 100 + (B + 100) * unit(random));
            const double w = std::round(10 + 250 * unit(random));
            face.FAllGaps.push_back(std::make_unique<TGap>(y0, y0 + w, 150 + std::round(400 * unit(random))));
        }
        face.UpdateRailCount(0);
        face.UpdateRailCount(std::round(600 * unit(random)));
        const std::string name = "run " + std::to_string(run);
        for (int n = 1; n <= face.FMaxAnzahlRails; ++n) {
            face.FAnzahlRails = n;
            face.FVerlegeBereiche.VerteileSchienen(n);
            const std::vector<double> p = Positions(face);
            ASSERT_EQ(p.size(), static_cast<std::size_t>(n)) << name << " n=" << n;
            int previousStretch = -1;
            for (std::size_t i = 0; i < p.size(); ++i) {
                int stretch = -1;
                for (int k = 0; k < face.FVerlegeBereiche.Count(); ++k) {
                    const TVerlegeStrecke& st = face.FVerlegeBereiche[k];
                    if (p[i] >= st.FFirstRailsPos - 1e-9 && p[i] <= st.FLastRailPos + 1e-9) stretch = k;
                }
                EXPECT_GE(stretch, 0) << name << " n=" << n << " #" << i << " at " << p[i];
                if (i > 0) {
                    EXPECT_GT(p[i], p[i - 1]) << name << " n=" << n;
                    if (stretch == previousStretch) {
                        EXPECT_GE(p[i] - p[i - 1], 2 * b - 1e-9) << name << " n=" << n;
                    }
                }
                previousStretch = stretch;
            }
        }
    }
}

TEST_F(VerlegeabschnittUSTest, GoverningOpening) {
    // Face 300 at 150 from the centre, b = 50, s_min = 100, g = 30.
    TStuetzeUS s;
    Dimension(s, stEckig, 300, 300, 0, {srtLinks}, 200, 0);
    TAussparungList gaps;
    TVerlegeabschnittUSList list;
    Build(list, s, 50, 100, 30, &gaps);
    EXPECT_EQ(list.AbstandMassgebendesGap(0), std::numeric_limits<double>::max());  // no opening
    EXPECT_EQ(list.AbstandMassgebendesGap(180), 0);                                 // edge side: no section

    // A narrow opening 500 in front of the face leaves room beside it; a second one 650 in front
    // covers the rest: that one governs.
    gaps.NewRect(TPoint3D{700, 0, 0}, 100, 60);
    list.InitGapLists(&gaps);
    EXPECT_EQ(list.AbstandMassgebendesGap(0), std::numeric_limits<double>::max());
    gaps.NewRect(TPoint3D{850, 0, 0}, 100, 400);
    list.InitGapLists(&gaps);
    EXPECT_NEAR(list.AbstandMassgebendesGap(0), 650, 1e-9);
    // A wide one nearest: it alone governs.
    gaps.NewRect(TPoint3D{400, 0, 0}, 100, 500);
    list.InitGapLists(&gaps);
    EXPECT_NEAR(list.AbstandMassgebendesGap(0), 200, 1e-9);

    // The same in centimetres: openings given and the distance returned in the display unit.
    TLengthValue::GlobalUnit = lu_cm;
    TAussparungList cm;
    cm.NewRect(TPoint3D{70, 0, 0}, 10, 6);
    cm.NewRect(TPoint3D{85, 0, 0}, 10, 40);
    list.InitGapLists(&cm);
    EXPECT_NEAR(list.AbstandMassgebendesGap(0), 65, 1e-9);
    TMassgebendesGapUS seam;
    EXPECT_NEAR(seam.AbstandMassgebendesGap(s, cm, 50, 100, 400, 30, 0.0), 65, 1e-9);
    EXPECT_EQ(seam.AbstandMassgebendesGap(s, cm, 50, 100, 400, 30, 90.0), std::numeric_limits<double>::max());
    EXPECT_EQ(seam.AbstandMassgebendesGap(s, cm, 50, 100, 400, 30, 180.0), 0);
}

TEST_F(VerlegeabschnittUSTest, OuterSectionStopsAtTheGoverningOpening) {
    // Column 500 wide (x) and 300 deep with rails on the right only; d = 200, top cover 20, rail
    // width 25. An opening across the whole top face with its near edge 400 from the centre
    // leaves that face no rail position: the outer section runs along it 250 beyond the face.
    // The left and bottom faces are free of openings: their section stays where the rails put it.
    TBetonUS slab;
    InitUSSlab(slab);
    slab.FAussparungen.NewRect(TPoint3D{0, 450, 0}, 800, 100);
    TResultUS result;
    result.Fb_rail.SetValueInGlobalUnit(25, true);
    result.Fls.SetValueInGlobalUnit(600, true);
    result.FSchienenstrangList = std::make_unique<TCustomSchienenstrangList>();
    for (int i = 0; i < 2; ++i)
        result.FSchienenstrangList->Add(std::make_unique<TSchienenstrang>())->FAngle = 0;
    TStuetzeUS s;
    Dimension(s, stEckig, 500, 300);
    TMassgebendesGapUS layout;
    TRundschnittUS r;
    r.InitRundschnittAussen(s, slab, result, &layout);
    double top = -1e300, left = 1e300, bottom = 1e300;
    for (const auto& seg : r.List()) {
        top = std::max({top, seg->P1().y, seg->P2().y});
        left = std::min({left, seg->P1().x, seg->P2().x});
        bottom = std::min({bottom, seg->P1().y, seg->P2().y});
    }
    EXPECT_NEAR(top, 150 + 250, 1e-3);
    EXPECT_NEAR(left, -(250 + 600 + 100), 1e-3);  // ls + d / 2 beyond the face
    EXPECT_NEAR(bottom, -(150 + 600 + 100), 1e-3);
}

}  // namespace
}  // namespace pzw
