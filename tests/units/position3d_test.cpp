/*
 * Pins how a 3D point with a length unit is formatted, converted, ordered and calculated with.
 * Text is built coordinate by coordinate, while ordering reduces each point to its norm. Some
 * tests change static state, the global unit or the length table, that later calls in the same
 * test then read.
 */
#include "units_test_support.h"

namespace pzw {
namespace {

using test::UnitsTest;

TEST_F(UnitsTest, PointFormatsCoordinateByCoordinate) {
    TPosition3DValue p(TPoint3D{1, 2, 3}, lu_mm);
    EXPECT_EQ(p.AsString(true, false, false, 0), "x = 1 mm ;y = 2 mm ;z = 3 mm ;");
    TPosition3DValue n(TPoint3D{-1.5, 0, 2}, lu_cm);
    EXPECT_EQ(n.ConvertedValueAsString(lu_cm, false, false, 0), "x = -1.5 ;y = 0.0 ;z = 2.0 ;");
    // The third flag drops the signs, so -1 and -3 print as 1 and 3.
    EXPECT_EQ(TPosition3DValue::AsString(TPoint3D{-1, 2, -3}, false, false, true, 0),
              "x = 1 ;y = 2 ;z = 3 ;");
}

TEST_F(UnitsTest, PointInInchesRoundsTheRatioFirst) {
    TPosition3DValue p(TPoint3D{25.4, 0, -50.8}, lu_mm);
    // EXPECT_EQ compares doubles exactly, so these values fix the order of the arithmetic too:
    // 25.4 mm lands one step below 1 here, while the single length at the end gives exactly 1.0.
    const TPoint3D in = p.GetValueIn(lu_in);
    EXPECT_EQ(in.x, 0.9999999999999999);
    EXPECT_EQ(in.y, 0);
    EXPECT_EQ(in.z, -1.9999999999999998);
    TPosition3DValue::GlobalUnit = lu_in;
    EXPECT_EQ(p.AsString(false, false, false, 0), "x = 1.000 ;y = 0.000 ;z = -2.000 ;");
    // A length of 25.4 mm reads as exactly one inch.
    EXPECT_EQ(TLengthValue(25.4, lu_mm).GetValueIn(lu_in), 1.0);
}

TEST_F(UnitsTest, PointOrderByNorm) {
    EXPECT_TRUE(TPosition3DValue::LessThan({3, 0, 0}, {0, 4, 0}));
    // Both points have norm 5, so they rank as equal although their coordinates differ.
    EXPECT_TRUE(TPosition3DValue::GreaterThanOrEqual({0, 0, 5}, {3, 4, 0}));
    EXPECT_FALSE(TPosition3DValue::GreaterThan({1, 2, 3}, {1, 2, 3}));
    EXPECT_TRUE(TPosition3DValue::GreaterThan({2, 0, 0}, {1, 0, 0}));
    EXPECT_TRUE(TPosition3DValue::Equal({1, 2, 3}, {1, 2, 3.0000000000001}));
    EXPECT_FALSE(TPosition3DValue::Equal({1, 2, 3}, {1, 2, 3.001}));
}

TEST_F(UnitsTest, PointArithmetic) {
    // Halves go to the even neighbour: -2.5 becomes -2 and 3.5 becomes 4.
    const TPoint3D r = TPosition3DValue::RoundTo({1.26, -2.5, 3.5}, 0);
    EXPECT_EQ(r.x, 1);
    EXPECT_EQ(r.y, -2);
    EXPECT_EQ(r.z, 4);
    const TPoint3D d = TPosition3DValue::Subtract({5, 5, 5}, {1, 2, 3});
    EXPECT_EQ(d.x, 4);
    EXPECT_EQ(d.z, 2);
    TPosition3DValue p(TPoint3D{1, 0, 0}, lu_cm);
    // The sum is held in mm although the point began in cm: 1 cm plus 5 mm gives 15.
    p.Add(TPosition3DValue(TPoint3D{5, 0, 0}, lu_mm));
    EXPECT_EQ(p.InternalUnit(), lu_mm);
    EXPECT_EQ(p.Value().x, 15);
    p.Assign(nullptr);
    EXPECT_EQ(p.InternalUnit(), lu_mm);
    EXPECT_EQ(p.Value().x, 0);
}

TEST_F(UnitsTest, PointDivideIsNotAvailable) {
    try {
        TPosition3DValue::Divide({1, 1, 1}, {1, 1, 1});
        FAIL() << "Divide returned";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "TPosition3DValue.Divide not implemented for some reasons");
    }
}

TEST_F(UnitsTest, PositionTablesAreOwnAndLeaveKmAndMiEmpty) {
    EXPECT_EQ(TPosition3DValue::GetUnitSIValue(lu_km), 0.0);
    EXPECT_EQ(TPosition3DValue::GetUnitSuffix(lu_mi), "");
    // Changing cm for lengths must leave the point's own factor at 0.01.
    TLengthValue::SetUnitSIValue(lu_cm, 0.5);
    EXPECT_EQ(TPosition3DValue::GetUnitSIValue(lu_cm), 0.01);
    // Formatting a point in km works: the coordinate texts use the length tables.
    EXPECT_EQ(TPosition3DValue::FormatQuantity(
                  {1, 2, 3}, lu_km, TCustomUnitFormatSettings::Create(true, false, false, false), 0),
              "x = 1.0 km ;y = 2.0 km ;z = 3.0 km ;");
}

}  // namespace
}  // namespace pzw
