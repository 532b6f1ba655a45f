#include <gtest/gtest.h>

#include <cmath>

#include "parameter/model/aussparung.h"
#include "persist/binary_backend.h"

namespace pzw {
namespace {

void ExpectPoint(const TPoint3D& p, double x, double y, double z = 0.0, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

TEST(Aussparung, NewRectangle) {
    TAussparungList list;
    const TAussparung* a = list.NewRect(TPoint3D{0, -400, 0}, 200, 100);
    EXPECT_EQ(a->Typ(), atRect);
    ASSERT_EQ(a->Border().Count(), 4);
    ExpectPoint(a->Border()[0], -100, -350);
    ExpectPoint(a->Border()[1], -100, -450);
    ExpectPoint(a->Border()[2], 100, -450);
    ExpectPoint(a->Border()[3], 100, -350);
    ExpectPoint(a->MittelPunkt(), 0, -400);
    EXPECT_EQ(a->Width(), 200);
    EXPECT_EQ(a->Height(), 100);
    EXPECT_TRUE(a->Valid());
}

TEST(Aussparung, NewCircle) {
    TAussparungList list;
    const TAussparung* a = list.NewCircle(TPoint3D{0, -400, 0}, 200);
    EXPECT_EQ(a->Typ(), atCircle);
    ASSERT_EQ(a->Border().Count(), 32);
    ExpectPoint(a->Border()[0], 100, -400);
    ExpectPoint(a->Border()[8], 0, -300);
    ExpectPoint(a->MittelPunkt(), 0, -400);
    EXPECT_NEAR(a->Width(), 200, 1e-9);
}

TEST(Aussparung, EmptyOutline) {
    TAussparung a;
    EXPECT_EQ(a.Typ(), atNone);
    EXPECT_EQ(a.Width(), -4294967294.0);
    EXPECT_EQ(a.Height(), -4294967294.0);
    ExpectPoint(a.MittelPunkt(), 0, 0);
    EXPECT_TRUE(a.BorderShadow().empty());
    a.RoundPosition();  // no shape: unchanged
    EXPECT_EQ(a.Border().Count(), 0);
}

// Sectors seen from the origin, in degrees, under the general and the Eurocode 2 rule.
TEST(Aussparung, SectorAngles) {
    const double deg = 180.0 / M_PI;
    const struct {
        const char* what;
        TPoint3D centre;
        double b, d;
        double general, ec;  // half-widths of sectors symmetric about the x axis
    } symmetric[] = {
        // s = sqrt(200 x 200) = 200, chord between the near corners 200: not widened
        {"square 500..700",
         {600, 0, 0},
         200,
         200,
         std::atan(100.0 / 500) * deg,
         std::atan(100.0 / 500) * deg},
        // s = sqrt(400 x 40) = 126.5 > chord 40: widened to (500, +-63.25)
        {"400 x 40 slot",
         {700, 0, 0},
         400,
         40,
         std::atan(20.0 / 500) * deg,
         std::atan(std::sqrt(16000.0) / 2 / 500) * deg},
    };
    for (const auto& c : symmetric) {
        TAussparung a;
        a.InitRectangle(c.centre, c.b, c.d);
        const TPoint3D base{};
        EXPECT_NEAR(a.StartAngle(base), -c.general, 1e-9) << c.what;
        EXPECT_NEAR(a.EndAngle(base), c.general, 1e-9) << c.what;
        EXPECT_NEAR(a.StartAngle_EC(base), -c.ec, 1e-9) << c.what;
        EXPECT_NEAR(a.EndAngle_EC(base), c.ec, 1e-9) << c.what;
    }
    // The worked numbers: about +-11.31 for the square, +-2.29 and +-7.21 for the slot.
    TAussparung slot;
    slot.InitRectangle(TPoint3D{700, 0, 0}, 400, 40);
    EXPECT_NEAR(slot.EndAngle(TPoint3D{}), 2.29, 0.005);
    EXPECT_NEAR(slot.EndAngle_EC(TPoint3D{}), 7.21, 0.005);
}

TEST(Aussparung, SectorAwayFromTheXAxis) {
    // Above the support: no wrap; a circle takes the general rule under Eurocode 2 too.
    TAussparung rect;
    rect.InitRectangle(TPoint3D{0, 600, 0}, 200, 200);
    EXPECT_NEAR(rect.StartAngle(TPoint3D{}), 90 - std::atan(100.0 / 500) * 180 / M_PI, 1e-9);
    EXPECT_NEAR(rect.EndAngle(TPoint3D{}), 90 + std::atan(100.0 / 500) * 180 / M_PI, 1e-9);

    TAussparung circle;
    circle.InitCircle(TPoint3D{-600, 0, 0}, 200);
    EXPECT_EQ(circle.StartAngle_EC(TPoint3D{}), circle.StartAngle(TPoint3D{}));
    EXPECT_EQ(circle.EndAngle_EC(TPoint3D{}), circle.EndAngle(TPoint3D{}));
    EXPECT_LT(circle.StartAngle(TPoint3D{}), 180);
    EXPECT_GT(circle.EndAngle(TPoint3D{}), 180);

    // Seen from another base point the sector moves with it.
    EXPECT_NEAR(rect.StartAngle(TPoint3D{0, 100, 0}), 90 - std::atan(100.0 / 400) * 180 / M_PI, 1e-9);
}

TEST(Aussparung, AnglesFollowADirectlyEditedOutline) {
    TAussparung a;
    a.InitRectangle(TPoint3D{0, 600, 0}, 200, 200);
    const double before = a.EndAngle(TPoint3D{});
    a.Border().Move(TPoint3D{-300, 0, 0});  // edited without NotifyChange
    EXPECT_NE(a.EndAngle(TPoint3D{}), before);
    TAussparung fresh;
    fresh.InitRectangle(TPoint3D{-300, 600, 0}, 200, 200);
    EXPECT_EQ(a.EndAngle(TPoint3D{}), fresh.EndAngle(TPoint3D{}));
}

TEST(Aussparung, RoundPositionRebuildsFromCentreAndSize) {
    TAussparung rect;
    rect.InitRectangle(TPoint3D{0, 0, 0}, 200, 100);
    rect.Border().Move(TPoint3D{50, 25, 3});
    rect.RoundPosition();
    ExpectPoint(rect.Border()[0], -50, 75);  // z back to 0
    ExpectPoint(rect.MittelPunkt(), 50, 25);

    TAussparung circle;
    circle.InitCircle(TPoint3D{0, 0, 0}, 200);
    circle.Border().Move(TPoint3D{10, 0, 0});
    circle.RoundPosition();
    ExpectPoint(circle.Border()[0], 110, 0);
    EXPECT_NEAR(circle.Width(), 200, 1e-9);
}

TEST(Aussparung, BorderShadow) {
    TAussparung rect;
    rect.InitRectangle(TPoint3D{0, -400, 0}, 200, 100);
    // The band along the left edge (x from -100 to -100 + 200 / 6) and the bottom edge (y from
    // -450 to -450 + 100 / 6), as wide as the circle's crescent is at its widest (a sixth of
    // the size across): an L of six corners, not a wedge.
    const TPointList band = rect.BorderShadow();
    ASSERT_EQ(band.size(), 6u);
    ExpectPoint(band[0], -100, -350);
    ExpectPoint(band[1], -100, -450);
    ExpectPoint(band[2], 100, -450);
    ExpectPoint(band[3], 100, -450 + 100.0 / 6);
    ExpectPoint(band[4], -100 + 200.0 / 6, -450 + 100.0 / 6);
    ExpectPoint(band[5], -100 + 200.0 / 6, -350);

    TAussparung circle;
    circle.InitCircle(TPoint3D{300, 0, 0}, 120);
    const TPointList crescent = circle.BorderShadow();
    ASSERT_EQ(crescent.size(), 34u);
    ExpectPoint(crescent[0], 300, 60);
    ExpectPoint(crescent[8], 240, 0);  // widest at 180 degrees: the outer arc ...
    ExpectPoint(crescent[16], 300, -60);
    ExpectPoint(crescent[17], 300, -60);  // ... then back along the inner one
    ExpectPoint(crescent[25], 260, 0);    // (2 x 240 + 300) / 3
    ExpectPoint(crescent[33], 300, 60);
}

TEST(AussparungList, AssignCopiesEveryOpening) {
    TAussparungList source;
    source.NewRect(TPoint3D{0, -400, 0}, 200, 100);
    source.NewCircle(TPoint3D{500, 0, 0}, 100);
    TAussparungList target;
    target.NewRect(TPoint3D{}, 1, 1);
    target.Assign(source);
    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(target[0].Typ(), atRect);
    EXPECT_EQ(target[1].Typ(), atCircle);
    EXPECT_NE(&target[1], &source[1]);
    ExpectPoint(target[1].Border()[0], 550, 0);
    target.Assign(TAussparungList{});
    EXPECT_EQ(target.Count(), 0);
}

TEST(AussparungList, IsAussparungToString) {
    TAussparungList list;
    EXPECT_EQ(list.IsAussparungToString(), "-");
    list.NewAussparung();
    EXPECT_EQ(list.IsAussparungToString(), "+");
    list.Delete(0);
    EXPECT_EQ(list.IsAussparungToString(), "-");
    EXPECT_THROW(list.Delete(0), std::out_of_range);
}

TEST(AussparungList, ConvertIntoTheGlobalUnit) {
    const TLengthUnit saved = TLengthValue::GlobalUnit;
    TLengthValue::GlobalUnit = lu_in;
    TAussparungList list;
    list.NewRect(TPoint3D{0, -400, 0}, 254, 127)->Border().SetZ(25.4);
    list.Convert(lu_mm);
    ExpectPoint(list[0].Border()[0], -5, -400 / 25.4 + 2.5, 1, 1e-12);
    EXPECT_NEAR(list[0].Width(), 10, 1e-12);
    TLengthValue::GlobalUnit = saved;
}

TEST(AussparungList, IsValidAngle) {
    TAussparungList list;
    TAussparung* item = list.NewRect(TPoint3D{0, 600, 0}, 200, 200);          // about 78.7 .. 101.3
    const TAussparung* other = list.NewRect(TPoint3D{-600, 0, 0}, 200, 200);  // about 168.7 .. 191.3
    const TPoint3D base{};
    const double otherStart = other->StartAngle(base);
    const struct {
        double value;
        bool start, valid;
    } cases[] = {
        {120, true, true},           // outside the other sector
        {180, true, false},          // inside it
        {otherStart, true, true},    // equal to the other's start bound
        {otherStart, false, false},  // the same value as an end bound lies inside
        {190, false, false},        {200, false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.IsValidAngle(c.value, c.start, item, base), c.valid)
            << c.value << (c.start ? " start" : " end");
    // The item itself is never in its own way.
    EXPECT_TRUE(list.IsValidAngle(90, true, item, base));
}

TEST(AussparungList, RoundTripThroughTheBinaryForm) {
    TAussparungList source;
    source.NewRect(TPoint3D{0, -400, 0}, 200, 100);
    source.NewCircle(TPoint3D{500, 0, 0}, 100);
    source.NewAussparung()->FValid = false;
    const auto options = TPersistInstanceOptions::FromUInt32(0x02000101);
    // The position bytes' form: uncompressed, compact.
    const auto bytes = TPersist_Binary::Object_SaveToBytes(source, options,
                                                           TPersistSaveOptions{pscUncompressed, psoCompact});

    TAussparungList target;
    target.NewRect(TPoint3D{}, 1, 1);  // replaced by the load
    ASSERT_TRUE(TPersist_Binary::Object_LoadFromBytes(bytes, target, options));
    ASSERT_EQ(target.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(target[i].Typ(), source[i].Typ());
        EXPECT_EQ(target[i].Valid(), source[i].Valid());
        ASSERT_EQ(target[i].Border().Count(), source[i].Border().Count());
        for (int k = 0; k < source[i].Border().Count(); ++k)
            EXPECT_TRUE(target[i].Border()[k].Equals(source[i].Border()[k])) << i << "/" << k;
    }
    EXPECT_EQ(target[1].StartAngle(TPoint3D{}), source[1].StartAngle(TPoint3D{}));
}

}  // namespace
}  // namespace pzw
