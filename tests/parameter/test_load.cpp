#include <gtest/gtest.h>

#include <cmath>

#include "parameter/model/beton.h"
#include "parameter/model/custom_rundschnitt.h"
#include "parameter/model/load.h"
#include "parameter/model/stuetze.h"

namespace pzw {
namespace {

void Spans(TCustomLoad& l, double links, double rechts, double oben, double unten) {
    l.FLLinks.SetValueAndUnit(links, lu_mm, true);
    l.FLRechts.SetValueAndUnit(rechts, lu_mm, true);
    l.FLOben.SetValueAndUnit(oben, lu_mm, true);
    l.FLUnten.SetValueAndUnit(unten, lu_mm, true);
}

template <typename S>
void Dimension(S& s, TStuetzentyp t, double A, double B, TStuetzeRaenderSet aRaender = {}) {
    s.Initialize();
    s.FTyp = t;
    s.FA.SetValueAndUnit(A, lu_mm, true);
    s.FB.SetValueAndUnit(B, lu_mm, true);
    s.FRaender = aRaender;
}

TEST(Load, LoadIntroductionAreaAndPunchingLoad) {
    TLoadEC2 l;
    l.Initialize();
    Spans(l, 6000, 6000, 5000, 7000);
    EXPECT_EQ(l.CalcLasteinleitungsflaeche(), 36e6);
    EXPECT_EQ(l.Maxl(), 7000);
    EXPECT_EQ(l.MaxLx(), 6000);
    EXPECT_EQ(l.MaxLy(lu_m), 7);
    l.TCustomLoad::Initialize();  // the area follows the spans as they stand
    EXPECT_EQ(l.FLasteinleitungsflaeche.GetValueIn(su_m2), 36);
    l.FFlaechenlast_qk1 = 5;
    l.FFlaechenlast_qk2 = 2;
    EXPECT_NEAR(l.GetDurchstanzlast(250), 681.75, 1e-9);
}

TEST(Load, InitializeDefaults) {
    TLoadSIA2013 sia;
    sia.Initialize();
    EXPECT_EQ(sia.FVd, 700);
    EXPECT_EQ(sia.FBodenpressung, 100);
    EXPECT_EQ(sia.FKe, 0.9);
    EXPECT_EQ(sia.Maxl(), 5000);
    EXPECT_EQ(sia.FRsx, 1100);
    EXPECT_EQ(sia.FPlattenrotation, prtNaeherungsstufe2);
    EXPECT_EQ(sia.FTeilsicherheitsbeiwert_Gammaq1, 1.5);
    TLoadEC2 ec;
    ec.Initialize();
    EXPECT_EQ(ec.FBeta, 1.1);
    EXPECT_EQ(ec.Fvd_r, 350);
    EXPECT_EQ(ec.FBewehrterBereich_l, 1000);
    TLoadUS us;
    us.Initialize();
    EXPECT_EQ(us.FV_u.Value(), 700);
    EXPECT_EQ(us.Fv_ur.Value(), 350);  // kN per metre of the default plate width
    EXPECT_EQ(us.Fl_Sr.Value(), 1000);
}

TEST(Load, RadiusOfTheMomentZeroLine) {
    EXPECT_NEAR(TLoadSIA2013::GetRsxValue(7000), 1540, 1e-9);
    TLoadSIA2013 l;
    l.Initialize();
    Spans(l, 7000, 6000, 4000, 5000);
    l.FRsx = TLoadSIA2013::GetRsxValue(l.MaxLx());
    l.FRsy = TLoadSIA2013::GetRsyValue(l.MaxLy());
    EXPECT_NEAR(l.Getbs0(), 1.5 * std::sqrt(1540.0 * 1100.0), 1e-9);
    Spans(l, 1000, 1000, 1000, 1000);
    EXPECT_EQ(l.Getbs0(), 1000);
}

TEST(Load, SlabRotation) {
    TLoadSIA2013 l;
    l.Initialize();
    l.FRsx = 1540;
    const double base = 1540.0 / 200 * 435 / 205000;
    const struct {
        TPlattenrotationType mode;
        double msd, psi;
    } cases[] = {{prtNaeherungsstufe1, 50, 1.5 * base},
                 {prtNaeherungsstufe2, 50, 1.5 * base * std::pow(0.5, 1.5)},
                 {prtNaeherungsstufe3, 50, 1.2 * base * std::pow(0.5, 1.5)},
                 {prtNaeherungsstufe3, 0, 1.2 * base},
                 {static_cast<TPlattenrotationType>(7), 50, 0}};
    for (const auto& c : cases) {
        l.FPlattenrotation = c.mode;
        EXPECT_NEAR(l.GetPsix(200, 435, 205000, c.msd, 100), c.psi, 1e-15) << int(c.mode);
    }
}

TEST(Load, DefaultSoilPressure) {
    TLoadEC2 l;
    l.Initialize();
    l.InitDefaultBodenpressung();
    EXPECT_NEAR(l.FBodenpressung, 4 * 700 / (kPi * 2.2 * 2.2), 1e-9);
}

TEST(Load, M0dBySituation) {
    TLoadSIA2003 l;
    l.Initialize();
    l.FVd = 800;
    TBetonEU beton;
    beton.Initialize();
    TStuetzeSIA2003 s;
    const struct {
        TStuetzentyp typ;
        TStuetzeRaenderSet edges;
        double factor;
    } cases[] = {{stEckig, TStuetzeRaenderSet{srtOben, srtLinks}, 0.5},
                 {stEckig, TStuetzeRaenderSet{srtOben}, 0.25},
                 {stEckig, {}, 0.125},
                 {stRund, {}, 0.125},
                 {stWandEnde, {}, 0.25},
                 {stWandEcke, {}, 0.5},
                 {stWandZweiseitig, {}, 0}};
    for (const auto& c : cases) {
        Dimension(s, c.typ, 400, 400, c.edges);
        EXPECT_EQ(l.GetM0d(s, beton, -1), 800 * c.factor) << int(c.typ);
        EXPECT_EQ(l.GetM0d(s, beton, 400), 400 * c.factor) << int(c.typ);
    }
}

TEST(Load, Sia2003Ke) {
    TLoadSIA2003 l;
    l.Initialize();
    TStuetzeSIA2003 s;
    Dimension(s, stEckig, 400, 400);
    EXPECT_EQ(l.GetkeValue(bvSIA, s), 0.9);
    l.FBetaMode = bmtEingabe;
    l.FKe = 0.77;
    EXPECT_EQ(l.GetkeValue(bvSIA, s), 0.77);
    l.FBetaMode = bmtErweitert;
    l.FVd = 500;
    l.FMdx = 30;
    l.FMdy = 40;  // e = 0.1 m
    const double b = std::sqrt(4 * 160000 / kPi) * 0.001;
    EXPECT_NEAR(l.GetkeValue(bvSIA, s), 1 / (1 + 0.1 / b), 1e-12);
    l.FMdx = l.FMdy = 0;
    EXPECT_EQ(l.GetkeValue(bvSIA, s), 0.9);
}

// The assessment-report rule with the eccentricity taken in millimetres like the sides.
TEST(Load, Sia2003KeOfTheAssessmentReport) {
    TLoadSIA2003 l;
    l.Initialize();
    l.FKoeffizientKe = kktGutachten;
    l.FVd = 1000;
    l.FMdx = 200;  // e = 200 mm
    TStuetzeSIA2003 s;
    Dimension(s, stEckig, 600, 300);
    EXPECT_NEAR(l.GetkeValue(bvGutachten, s), 1 / 1.1, 1e-12);  // inner
    Dimension(s, stEckig, 600, 300, TStuetzeRaenderSet{srtLinks});
    // a = 600, b = 300, d = 600, r = 2, dk = 654: k1 = 2^0.05, k2 = (1 + (200 / 654)^5)^0.2.
    EXPECT_NEAR(l.GetkeValue(bvGutachten, s),
                1 / (std::pow(2.0, 0.05) * std::pow(1 + std::pow(200 / 654.0, 5), 0.2)), 1e-12);
    Dimension(s, stEckig, 600, 300, TStuetzeRaenderSet{srtOben, srtRechts});
    const double d = std::sqrt((600.0 * 600 + 300.0 * 300) / 2);
    EXPECT_NEAR(l.GetkeValue(bvGutachten, s),
                1 / (std::pow(2.0, 0.15 * 200 / d) * std::pow(1 + std::pow(200 / (1.25 * d), 5), 0.2)),
                1e-12);
    EXPECT_NEAR(l.GetkeValue(bvGutachten, s), 0.95627, 1e-5);
    EXPECT_EQ(l.GetkeValue(bvSIA, s), 0.9);  // only the assessment code uses it
}

TEST(Load, Sia2013Ke) {
    TLoadSIA2013 l;
    l.Initialize();
    l.FBetaMode = bmtVereinfacht;
    TStuetzeSIA2013 s;
    const struct {
        TStuetzentyp typ;
        TStuetzeRaenderSet edges;
        double ke;
    } cases[] = {{stEckig, {}, 0.9},
                 {stEckig, TStuetzeRaenderSet{srtUnten}, 0.7},
                 {stRund, TStuetzeRaenderSet{srtUnten, srtLinks}, 0.65},
                 {stWandEnde, {}, 0.75},
                 {stWandEcke, {}, 0.75},
                 {stEckig, TStuetzeRaenderSet{srtOben, srtUnten}, 0.7}};
    for (const auto& c : cases) {
        Dimension(s, c.typ, 400, 400, c.edges);
        EXPECT_EQ(l.GetkeValue(s, 700), c.ke) << int(c.typ);
    }
    // Extended: a circle of radius 400 centred on the column, e = 100 mm.
    Dimension(s, stRund, 400, 0);
    s.Nachweisschnitt().InitKreis(400, 200);
    l.FBetaMode = bmtErweitert;
    l.FMdx = 100;
    EXPECT_NEAR(l.GetkeValue(s, 1000), 1 / (1 + 100.0 / 800), 1e-5);
    EXPECT_EQ(l.GetkeValue(s, 0), 0.9);  // no load: the simplified value
    s.Nachweisschnitt().Clear();
    EXPECT_EQ(l.GetkeValue(s, 1000), 0.9);  // nothing built: the simplified value
}

// The extended SIA 262:2013 ke takes the distance in the plane between the load resultant and
// the line centroid S of the design perimeter. The perimeter is a circle of radius R = 400 about
// the column centre; where its lower half is an edge piece, only the upper half counts and S
// lies at (0, 2R / pi) (centroid of a half circle), while the enclosed area stays the circle's,
// so b = 2R = 800. With Vd = 1000 kN a moment of 1 kNm is an eccentricity of 1 mm.
TEST(Load, Sia2013ExtendedKeTakesTheDistanceToTheCentroid) {
    constexpr double R = 400, b = 2 * R, Vd = 1000;
    const double s = 2 * R / kPi;
    const struct {
        const char* name;
        bool edge;   // lower half not counted: S = (0, s)
        double Mdx;  // eccentricity along y
        double Mdy;  // eccentricity along x
        double eu;   // distance of the resultant from S
    } cases[] = {
        {"interior, moment about x", false, 100, 0, 100},
        {"interior, both moments", false, 60, 80, 100},
        {"edge, resultant towards S and short of it", true, 100, 0, s - 100},
        {"edge, resultant towards S and beyond it", true, 400, 0, 400 - s},
        {"edge, resultant at right angles", true, 0, 100, std::sqrt(100 * 100 + s * s)},
        {"edge, resultant pointing away from S", true, -100, 0, 100 + s},
    };
    for (const auto& c : cases) {
        TStuetzeSIA2013 st;
        Dimension(st, stRund, 400, 0);
        st.Nachweisschnitt().InitKreis(400, 200);
        if (c.edge) {
            st.Nachweisschnitt().Item(2).SetTyp(rtEdge);
            st.Nachweisschnitt().Item(3).SetTyp(rtEdge);
        }
        TLoadSIA2013 l;
        l.Initialize();
        l.FBetaMode = bmtErweitert;
        l.FMdx = c.Mdx;
        l.FMdy = c.Mdy;
        const double ke = l.GetkeValue(st, Vd);
        EXPECT_NEAR(ke, 1 / (1 + c.eu / b), 1e-5) << c.name;
        // Never above the value from the difference of the two distances from the centre.
        const double e = std::hypot(c.Mdx, c.Mdy) * 1000 / Vd;
        const double difference = 1 / (1 + std::fabs(e - (c.edge ? s : 0.0)) / b);
        EXPECT_LE(ke, difference + 1e-12) << c.name;
    }
}

// Mirroring the column's perimeter and its moment at the y axis gives the same ke; mirroring
// the perimeter alone does not.
TEST(Load, Sia2013ExtendedKeIsMirrorInvariant) {
    TStuetzeSIA2013 st;
    Dimension(st, stRund, 400, 0);
    st.Nachweisschnitt().InitKreis(400, 200);
    st.Nachweisschnitt().Item(1).SetTyp(rtEdge);  // left half an edge piece: S on +x
    st.Nachweisschnitt().Item(2).SetTyp(rtEdge);
    TLoadSIA2013 l;
    l.Initialize();
    l.FBetaMode = bmtErweitert;
    l.FMdx = 70;
    l.FMdy = 150;
    const double ke = l.GetkeValue(st, 1000);
    st.Nachweisschnitt().Mirror();
    ASSERT_LT(st.Nachweisschnitt().Linienschwerpunkt().x, -100);
    const double keMirroredPerimeterOnly = l.GetkeValue(st, 1000);
    l.FMdy = -150;
    EXPECT_NEAR(l.GetkeValue(st, 1000), ke, 1e-12);
    EXPECT_GT(std::fabs(keMirroredPerimeterOnly - ke), 0.05);
}

TEST(Load, Ec2SimplifiedBeta) {
    TLoadEC2 l;
    l.Initialize();
    TStuetzeEC2 s;
    const TStahlpilzInfo none, head{true, {}};
    const struct {
        TStuetzentyp typ;
        double A, B;
        TStuetzeRaenderSet edges;
        bool zones;
        const TStahlpilzInfo* info;
        double beta;
    } cases[] = {
        {stEckig, 800, 300, {}, false, &none, 1.35},
        {stEckig, 800, 300, {}, true, &none, 1.1},
        {stEckig, 800, 300, {}, false, &head, 1.1},
        {stEckig, 400, 400, {}, false, &none, 1.1},
        {stOval, 300, 900, {}, false, &none, 1.35},
        {stEckig, 400, 400, TStuetzeRaenderSet{srtLinks}, false, &none, 1.4},
        {stRund, 400, 400, TStuetzeRaenderSet{srtOben, srtRechts}, false, &none, 1.5},
        {stWandEnde, 400, 200, {}, false, &none, 1.35},
        {stWandEcke, 400, 200, {}, false, &none, 1.2},
        {stWandEinseitig, 400, 200, {}, false, &none, 0},
    };
    for (const auto& c : cases) {
        Dimension(s, c.typ, c.A, c.B, c.edges);
        s.FQuerkraftbereicheBemessen = c.zones;
        EXPECT_EQ(l.GetBetaValue(700, &s, *c.info), c.beta) << int(c.typ) << " " << c.A << "x" << c.B;
    }
    EXPECT_EQ(l.GetBetaValue(700, nullptr, none), 1.0);
    l.FBetaMode = bmtEingabe;
    l.FBeta = 1.23;
    EXPECT_EQ(l.GetBetaValue(700, &s, none), 1.23);
}

// Extended beta of a round column against the closed form 1 + 0.6 pi e / (D + 4 d).
TEST(Load, Ec2ExtendedBetaOfARoundColumn) {
    TLoadEC2 l;
    l.Initialize();
    l.FBetaMode = bmtErweitert;
    TStuetzeEC2 s;
    Dimension(s, stRund, 400, 400);
    s.Nachweisschnitt().InitKreis(400, 400);  // 2d with d = 200
    l.FVd = 1000;
    l.FMdy = 100;  // e = 100 mm
    l.FMdx = 0;
    EXPECT_NEAR(l.GetBetaValue(1000, &s, {}), 1 + 0.6 * kPi * 100 / (400 + 800), 1e-9);
    EXPECT_NEAR(l.FMEdyErweitert, 100, 1e-9);
    EXPECT_EQ(s.Nachweisschnitt().Count(), 4);  // the axes pass through the arc ends
    // A small eccentricity computes below 1.1 and is raised to it.
    l.FMdy = 10;
    EXPECT_EQ(l.GetBetaValue(1000, &s, {}), 1.1);
    // No load or nothing built: the simplified value.
    l.FMdy = 100;
    EXPECT_EQ(l.GetBetaValue(0, &s, {}), 1.1);
    s.Nachweisschnitt().Clear();
    EXPECT_EQ(l.GetBetaValue(1000, &s, {}), 1.1);
}

TEST(Load, AssignCopiesAlongTheFamily) {
    TLoadEC2 a;
    a.Initialize();
    Spans(a, 1000, 2000, 3000, 4000);
    a.FVd = 123;
    a.FBeta = 1.7;
    a.FBetaMode = bmtEingabe;
    a.Fvd_l = 9;
    TLoadEC2 b;
    b.Initialize();
    b.Assign(a);
    EXPECT_EQ(b.FVd, 123);
    EXPECT_EQ(b.FBeta, 1.7);
    EXPECT_EQ(b.FBetaMode, bmtEingabe);
    EXPECT_EQ(b.Fvd_l, 9);
    EXPECT_EQ(b.Maxl(), 4000);
    TLoadSIA2013 c;
    c.Initialize();
    c.Assign(a);
    EXPECT_EQ(c.FVd, 123);
    EXPECT_EQ(c.FBetaMode, bmtVereinfacht);  // the mode travels only between SIA loads
    TLoadUS us;
    us.Initialize();
    us.Assign(a);
    EXPECT_EQ(us.Maxl(), 4000);
}

}  // namespace
}  // namespace pzw
