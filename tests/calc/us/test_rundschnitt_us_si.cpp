// Section properties of the critical sections against the thin-line expressions of ACI 421.1R
// (each side of the section a line of depth d; the d^3 terms left out) and closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/us/rundschnitt_us_si.h"
#include "design/perimeter_test_util.h"
#include "design/verlegeabschnitt_us.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/beton.h"
#include "parameter/model/stuetze.h"

namespace pzw {
namespace {

constexpr double kD = 200.0;  // effective depth of InitUSSlab, mm

class RundschnittUSSITest : public ::testing::Test {
  protected:
    void SetUp() override {
        FKeep = TLengthValue::GlobalUnit;
        TLengthValue::GlobalUnit = lu_mm;
        InitUSSlab(FSlab);
    }
    void TearDown() override { TLengthValue::GlobalUnit = FKeep; }
    TGeometrieKennwerteUS Inner(const TStuetzeUS& s, bool aLinksUnten = false, bool aLinksOben = false) {
        FSection.InitRundschnittInnen(s, FSlab);
        return FSection.calcGeometrieKennwerte(kD, aLinksUnten, aLinksOben);
    }
    TBetonUS FSlab;
    TStuetzeUS FColumn;
    TRundschnittUS_SI FSection;
    TLengthUnit FKeep = lu_mm;
};

// Interior c1 x c2 column: b1 = c1 + d along x, b2 = c2 + d along y;
// b0 = 2 (b1 + b2), J about the x axis = d (b2^3 / 6 + b1 b2^2 / 2), about y the same turned.
TEST_F(RundschnittUSSITest, InteriorRectangularColumnMatchesThinLineExpressions) {
    struct Case {
        double c1, c2;
    };
    for (const Case c : {Case{400, 400}, Case{600, 300}, Case{300, 500}}) {
        Dimension(FColumn, stEckig, c.c1, c.c2);
        const TGeometrieKennwerteUS k = Inner(FColumn);
        const double b1 = c.c1 + kD, b2 = c.c2 + kD;
        const double jx = kD * (b2 * b2 * b2 / 6 + b1 * b2 * b2 / 2);
        const double jy = kD * (b1 * b1 * b1 / 6 + b2 * b1 * b1 / 2);
        SCOPED_TRACE(c.c1);
        EXPECT_NEAR(k.Laenge, 2 * (b1 + b2), 1e-9);
        EXPECT_NEAR(k.S.x, 0, 1e-9);
        EXPECT_NEAR(k.S.y, 0, 1e-9);
        EXPECT_NEAR(k.Jx, jx, jx * 1e-12);
        EXPECT_NEAR(k.Jy, jy, jy * 1e-12);
        EXPECT_NEAR(k.Jxy, 0, jx * 1e-12);
        EXPECT_NEAR(k.J1, std::max(jx, jy), jx * 1e-12);
        EXPECT_NEAR(k.J2, std::min(jx, jy), jx * 1e-12);
        // The first principal axis carries the larger moment: x when Jx > Jy, else y.
        EXPECT_NEAR(k.Theta, jx >= jy ? 0.0 : kPiD / 2, 1e-12);
        const double ex = jx >= jy ? b1 : b2, ey = jx >= jy ? b2 : b1;
        EXPECT_NEAR(k.L1, ex, 1e-9);
        EXPECT_NEAR(k.L2, ey, 1e-9);
    }
}

TEST_F(RundschnittUSSITest, SquareInteriorColumnHasNoPrincipalTurn) {
    Dimension(FColumn, stEckig, 500, 500);
    const TGeometrieKennwerteUS k = Inner(FColumn);
    EXPECT_DOUBLE_EQ(k.Jx, k.Jy);
    EXPECT_EQ(k.Jxy, 0.0);
    EXPECT_EQ(k.Theta, 0.0);
    EXPECT_DOUBLE_EQ(k.L1, k.L2);
    EXPECT_NEAR(k.L1, 700, 1e-9);
}

// Edge column, free edge on the right, face flush with it: two legs b1 = c1 + d/2 and the
// inner side b2 = c2 + d. Centroid from the inner side x_bar = b1^2 / (2 b1 + b2); c_AB =
// x_bar, c_CD = b1 - x_bar;
// J about y = 2 d (b1^3/3 - b1^2 x_bar + b1 x_bar^2) + d b2 x_bar^2, about x
// d (b2^3/12 + 2 b1 (b2/2)^2).
TEST_F(RundschnittUSSITest, EdgeColumnMatchesThinLineExpressions) {
    const double c1 = 400, c2 = 500;
    Dimension(FColumn, stEckig, c1, c2, 0, {srtRechts}, 0, 0);
    const TGeometrieKennwerteUS k = Inner(FColumn);
    const double b1 = c1 + kD / 2, b2 = c2 + kD;
    const double xbar = b1 * b1 / (2 * b1 + b2);
    const double jy = 2 * kD * (b1 * b1 * b1 / 3 - b1 * b1 * xbar + b1 * xbar * xbar) + kD * b2 * xbar * xbar;
    const double jx = kD * (b2 * b2 * b2 / 12 + 2 * b1 * (b2 / 2) * (b2 / 2));
    EXPECT_NEAR(k.Laenge, 2 * b1 + b2, 1e-9);
    // The inner side lies at x = -(c1 + d) / 2.
    EXPECT_NEAR(k.S.x, -(c1 + kD) / 2 + xbar, 1e-9);
    EXPECT_NEAR(k.S.y, 0, 1e-9);
    EXPECT_NEAR(k.Jy, jy, jy * 1e-12);
    EXPECT_NEAR(k.Jx, jx, jx * 1e-12);
    EXPECT_NEAR(k.Jxy, 0, jx * 1e-12);
}

// Corner column at the lower left (edges left and bottom, faces flush): legs b1 = b2 = c + d/2.
// Each centroid coordinate lies x_bar = b1^2 / (2 (b1 + b2)) inside the inner legs; the product
// moment of the L and the Mohr circle give J1, J2 at +-45 degrees.
TEST_F(RundschnittUSSITest, LowerLeftCornerColumnTurnsByAQuarterPi) {
    const double c = 400;
    Dimension(FColumn, stEckig, c, c, 0, {srtLinks, srtUnten}, 0, 0);
    ASSERT_TRUE(FColumn.IsEckeLinksUnten());
    const TGeometrieKennwerteUS k = Inner(FColumn, true, false);
    const double b = c + kD / 2;
    const double xbar = b * b / (2 * (b + b));
    const double j = kD * (b * b * b / 3 - b * b * xbar + b * xbar * xbar) + kD * b * xbar * xbar;
    // Product moment: each leg lies x_bar off the centroid across it, and its middle lies
    // x_bar - b/2 off the centroid along it; each contributes d b (x_bar - b/2) x_bar.
    const double m = xbar - b / 2;
    const double jxy = 2 * kD * b * m * xbar;
    EXPECT_NEAR(k.Laenge, 2 * b, 1e-9);
    EXPECT_NEAR(k.S.x, (c + kD) / 2 - xbar, 1e-9);
    EXPECT_NEAR(k.S.y, (c + kD) / 2 - xbar, 1e-9);
    EXPECT_NEAR(k.Jx, j, j * 1e-12);
    EXPECT_NEAR(k.Jy, j, j * 1e-12);
    EXPECT_NEAR(k.Jxy, jxy, j * 1e-12);
    EXPECT_NEAR(k.J1, j + std::fabs(jxy), j * 1e-12);
    EXPECT_NEAR(k.J2, j - std::fabs(jxy), j * 1e-12);
    EXPECT_DOUBLE_EQ(k.Theta, kPiD / 4);
    // The same corner flagged upper-left turns the other way; unflagged it stays at 0.
    EXPECT_DOUBLE_EQ(FSection.calcGeometrieKennwerte(kD, false, true).Theta, -kPiD / 4);
    EXPECT_EQ(FSection.calcGeometrieKennwerte(kD, false, false).Theta, 0.0);
}

// The segments in inches give the same millimetre results.
TEST_F(RundschnittUSSITest, ResultsAreMillimetresWhateverTheSegmentUnit) {
    Dimension(FColumn, stEckig, 600, 300, 0, {srtRechts}, 0, 0);
    const TGeometrieKennwerteUS mm = Inner(FColumn);
    TLengthValue::GlobalUnit = lu_in;
    TBetonUS slab;
    slab.Assign(FSlab);
    TStuetzeUS column;
    Dimension(column, stEckig, 600, 300, 0, {srtRechts}, 0, 0);
    FSection.InitRundschnittInnen(column, slab);
    // The section's corners are kept in single precision: agreement to 1e-6 relative.
    ASSERT_NEAR(FSection.u(), mm.Laenge / 25.4, 1e-6 * mm.Laenge);
    const TGeometrieKennwerteUS in = FSection.calcGeometrieKennwerte(kD, false, false);
    EXPECT_NEAR(in.Laenge, mm.Laenge, 1e-6 * mm.Laenge);
    EXPECT_NEAR(in.S.x, mm.S.x, 1e-6 * mm.Laenge);
    EXPECT_NEAR(in.Jx, mm.Jx, mm.Jx * 1e-6);
    EXPECT_NEAR(in.Jy, mm.Jy, mm.Jy * 1e-6);
    EXPECT_NEAR(in.L1, mm.L1, 1e-6 * mm.L1);
    EXPECT_NEAR(in.L2, mm.L2, 1e-6 * mm.L1);
}

// Round column 400 across: four quarter arcs of radius r = 200 + d/2 = 300. f = x + y is
// largest at 45 degrees on the arc, r sqrt 2, not at an arc end (where it is r).
TEST_F(RundschnittUSSITest, ArcExtremeLiesOnTheArc) {
    Dimension(FColumn, stRund, 400, 400);
    FSection.InitRundschnittInnen(FColumn, FSlab);
    double lo = 0, hi = 0;
    TPoint3D plo, phi;
    FSection.CalcMassgebendePunkte(1, 1, 5, lo, hi, plo, phi);
    const double r = 300;
    EXPECT_NEAR(hi, r * std::sqrt(2.0) + 5, 1e-9);
    EXPECT_NEAR(lo, -r * std::sqrt(2.0) + 5, 1e-9);
    EXPECT_NEAR(phi.x, r / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(phi.y, r / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(plo.x, -r / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(std::hypot(phi.x, phi.y), r, 1e-9);
}

TEST_F(RundschnittUSSITest, ExtremesOfALinearFunctionOnARectangle) {
    Dimension(FColumn, stEckig, 400, 200);  // section 600 x 400
    FSection.InitRundschnittInnen(FColumn, FSlab);
    double lo = 0, hi = 0;
    TPoint3D plo, phi;
    FSection.CalcMassgebendePunkte(2, -1, 1, lo, hi, plo, phi);
    EXPECT_DOUBLE_EQ(hi, 2 * 300 + 200 + 1);
    EXPECT_DOUBLE_EQ(lo, -2 * 300 - 200 + 1);
    EXPECT_DOUBLE_EQ(phi.x, 300);
    EXPECT_DOUBLE_EQ(phi.y, -200);
    // A constant: both extremes are the offset, at a point of the section.
    FSection.CalcMassgebendePunkte(0, 0, 7, lo, hi, plo, phi);
    EXPECT_EQ(lo, 7);
    EXPECT_EQ(hi, 7);
    EXPECT_TRUE(std::fabs(std::fabs(plo.x) - 300) < 1e-9 || std::fabs(std::fabs(plo.y) - 200) < 1e-9);
}

TEST_F(RundschnittUSSITest, SectionOfGapsOnlyLeavesTheStartValues) {
    Dimension(FColumn, stEckig, 400, 400);
    FSection.InitRundschnittInnen(FColumn, FSlab);
    for (int i = 0; i < FSection.Count(); ++i) FSection.Item(i).SetTyp(rtRegularGap);
    double lo = 0, hi = 0;
    FSection.CalcMassgebendePunkte(1, 0, 0, lo, hi);
    EXPECT_EQ(lo, std::numeric_limits<double>::max());
    EXPECT_EQ(hi, std::numeric_limits<double>::lowest());
    EXPECT_EQ(FSection.calcGeometrieKennwerte(kD, false, false).Laenge, 0.0);
}

// Rails on every side of a 400 x 400 column (d = 200, rails 25 wide, last stud 300 from the
// face): the sides run L = 300 + d/2 from the faces over the rail zone widened by
// e = tan(22.5 deg) d/2 - b/2 either side of the column, joined by 45-degree chamfers.
TEST_F(RundschnittUSSITest, OuterSectionAroundLaidOutRails) {
    Dimension(FColumn, stEckig, 400, 400);
    TVerlegeabschnittUSList rails;
    rails.InitAbschnitte(FColumn);
    rails.InitGapLists(&FSlab.FAussparungen);
    rails.ResetRailCounts(25, 50, 400, 20);
    rails.UpdateRailCounts(700);
    rails.VerlegeSchienenAnzahl(8);
    for (int angle = 0; angle < 360; angle += 90) ASSERT_GT(rails.SchienenAnzahlByAngle(angle), 0);
    const double L = 300 + kD / 2, e = std::tan(kPiD / 8) * kD / 2 - 12.5;
    const double u = 4 * (400 + 2 * e) + 4 * std::sqrt(2.0) * (L - e);
    for (const TLengthUnit unit : {lu_mm, lu_in}) {
        TLengthValue::GlobalUnit = unit;
        FSection.InitRundschnittAussen(FColumn, FSlab, rails, 300, 25);
        const TGeometrieKennwerteUS k = FSection.calcGeometrieKennwerte(kD, false, false);
        EXPECT_NEAR(k.Laenge, u, 1e-6 * u) << unit;
        EXPECT_NEAR(k.L1, 400 + 2 * L, 1e-6 * u) << unit;
    }
}

// An opening 150 beyond the right face of a 400 x 400 column, wider than the face, leaves that
// side without rails: the outer section takes it as a slab edge 150 from the face, in every
// length unit of the segments.
TEST_F(RundschnittUSSITest, OuterSectionStopsAtTheOpeningThatTakesASideItsRails) {
    Dimension(FColumn, stEckig, 400, 400);
    TAussparungList gaps;
    gaps.NewRect(TPoint3D{400, 0, 0}, 100, 1000);
    TVerlegeabschnittUSList rails;
    rails.InitAbschnitte(FColumn);
    rails.InitGapLists(&gaps);
    rails.ResetRailCounts(25, 50, 400, 20);
    rails.UpdateRailCounts(700);
    rails.VerlegeSchienenAnzahl(6);
    ASSERT_EQ(rails.SchienenAnzahlByAngle(0), 0);
    ASSERT_GT(rails.SchienenAnzahlByAngle(180), 0);
    for (const TLengthUnit unit : {lu_mm, lu_in}) {
        TLengthValue::GlobalUnit = unit;
        FSection.InitRundschnittAussen(FColumn, FSlab, rails, 300, 25);
        double lo = 0, hi = 0;
        FSection.CalcMassgebendePunkte(1, 0, 0, lo, hi);
        EXPECT_NEAR(hi, 200 + 150, 1e-3) << unit;
        EXPECT_NEAR(lo, -200 - 300 - kD / 2, 1e-3) << unit;
    }
}

}  // namespace
}  // namespace pzw
