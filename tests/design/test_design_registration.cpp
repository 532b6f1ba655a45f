/*
 * Checks what the registration of the design classes achieves: the code factories and the columns
 * must deliver the influence area and the perimeter of their design code. Classes are compared by
 * the address of their class info, so a base or derived class in the right place still fails.
 * Beyond the class, one test checks the computed area and another a save and load through JSON.
 * Only the last test calls RegisterDesignClasses itself; the others need it to have run before
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "design/design_registration.h"
#include "design/einflussflaeche.h"
#include "design/rundschnitt_ec2.h"
#include "design/rundschnitt_sia2003.h"
#include "design/rundschnitt_us.h"
#include "parameter/model/beton.h"
#include "parameter/model/custom_rundschnitt.h"
#include "parameter/model/stuetze.h"
#include "parameter/seams/code_classes.h"
#include "persist/json_backends.h"
#include "persist/persist_options.h"

namespace pzw {
namespace {

// The influence-area class of every code, written out.
TEST(DesignRegistration, EveryCodeGetsTheInfluenceAreaOfItsFamily) {
    // Ten codes share four classes: the Gutachten variants go with their SIA edition, and the ACI
    // and CSA codes use one class in both unit systems. A code moved to another family has to be
    // changed here and in the perimeter table further down.
    const struct {
        TBemessungsvorschriftPZW code;
        const TClassInfo* cls;
    } cases[] = {
        {bvSIA, &TEinflussflaecheSIA2003::StaticClass()},
        {bvGutachten, &TEinflussflaecheSIA2003::StaticClass()},
        {bvSIA262_2013, &TEinflussflaecheSIA2013::StaticClass()},
        {bvSIA262_2013Gutachten, &TEinflussflaecheSIA2013::StaticClass()},
        {bvEC2, &TEinflussflaecheEC2::StaticClass()},
        {bvEC2_Z_90_9_901, &TEinflussflaecheEC2::StaticClass()},
        {bvACI318_11_US, &TEinflussflaecheUS::StaticClass()},
        {bvACI318_11_SI, &TEinflussflaecheUS::StaticClass()},
        {bvCSAA23_3_04_US, &TEinflussflaecheUS::StaticClass()},
        {bvCSAA23_3_04_SI, &TEinflussflaecheUS::StaticClass()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(&TCodeClasses::MakeEinflussflaeche(c.code)->ClassType(), c.cls) << EnumName(c.code);
}

// The columns are only constructed, not initialized, so the influence area must be in place once
// the constructor is done.
TEST(DesignRegistration, EachColumnOwnsTheInfluenceAreaOfItsCode) {
    const TStuetzeSIA2003 sia2003;
    const TStuetzeSIA2013 sia2013;
    const TStuetzeEC2 ec2;
    const TStuetzeUS us;
    EXPECT_EQ(&sia2003.Einflussflaeche().ClassType(), &TEinflussflaecheSIA2003::StaticClass());
    EXPECT_EQ(&sia2013.Einflussflaeche().ClassType(), &TEinflussflaecheSIA2013::StaticClass());
    EXPECT_EQ(&ec2.Einflussflaeche().ClassType(), &TEinflussflaecheEC2::StaticClass());
    EXPECT_EQ(&us.Einflussflaeche().ClassType(), &TEinflussflaecheUS::StaticClass());
}

// A rectangle 1200 x 300 at d = 200: the Eurocode area is the two end strips of depth
// l2 / 2 = min(1200, 600, 1200 - 300) / 2 = 300, where the base answers none.
TEST(DesignRegistration, RegisteredEC2ColumnAnswersWithEndStrips) {
    TStuetzeEC2 s;
    s.Initialize();
    s.FA.SetValueAndUnit(1200, lu_mm, true);
    s.FB.SetValueAndUnit(300, lu_mm, true);
    TBetonEU beton;
    beton.Initialize();
    beton.FNutzhoehe_dx.SetValueAndUnit(200, lu_mm, true);
    beton.FNutzhoehe_dy.SetValueAndUnit(200, lu_mm, true);
    const TPointListArray area = s.Einflussflaeche().AsPointListArray(s, beton, nullptr, bvEC2);
    // Stops the test on a wrong count; with no strips at all the loop below would otherwise check
    // nothing and pass.
    ASSERT_EQ(area.size(), 2u);
    for (const TPointList& strip : area) {
        // The extent starts from the first point, so a strip must not be empty. Only its depth
        // along x is measured, not its position: points from x = 300 to x = 600 give 600 - 300 =
        // 300.
        double minX = strip.front().x, maxX = strip.front().x;
        for (const TPoint3D& p : strip) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
        }
        EXPECT_NEAR(maxX - minX, 300, 1e-9);
    }
}

// A loaded column keeps the influence area of its code (the stored object holds no data and is
// read in place).
TEST(DesignRegistration, StoredColumnComesBackWithItsInfluenceArea) {
    // One options value serves both saving and loading, so the two sides agree on it.
    const auto options = TPersistInstanceOptions::FromUInt32(0x02000101);
    TStuetzeEC2 s;
    const std::string json =
        TPersist_Json::Object_SaveToJsonString(s, options, TPersistSaveOptions{pscUncompressed, psoCompact});
    TStuetzeEC2 back;
    // A failed load must end the test here: the freshly built column already owns an area of the
    // right class, so the check after it would pass without anything having been read.
    ASSERT_TRUE(TPersist_Json::Object_LoadFromJsonString(json, back, options));
    EXPECT_EQ(&back.Einflussflaeche().ClassType(), &TEinflussflaecheEC2::StaticClass());
}

// The perimeter builder of every code.
TEST(DesignRegistration, CodesGetThePerimeterOfTheirFamily) {
    // Unlike the influence areas, the perimeters are made by TCustomRundschnitt itself, so this
    // table covers a separate registration.
    const struct {
        TBemessungsvorschriftPZW code;
        const TClassInfo* cls;
    } cases[] = {
        {bvEC2, &TRundschnittEC2::StaticClass()},
        {bvEC2_Z_90_9_901, &TRundschnittEC2::StaticClass()},
        {bvSIA262_2013, &TRundschnittSIA2013::StaticClass()},
        {bvSIA262_2013Gutachten, &TRundschnittSIA2013::StaticClass()},
        {bvSIA, &TRundschnittSIA2003::StaticClass()},
        {bvGutachten, &TRundschnittSIA2003::StaticClass()},
        {bvACI318_11_US, &TRundschnittUS::StaticClass()},
        {bvACI318_11_SI, &TRundschnittUS::StaticClass()},
        {bvCSAA23_3_04_US, &TRundschnittUS::StaticClass()},
        {bvCSAA23_3_04_SI, &TRundschnittUS::StaticClass()},
    };
    for (const auto& c : cases) {
        const auto r = TCustomRundschnitt::Make(c.code);
        // A code without a builder is reported by its ordinal and ends the test before the pointer
        // is used.
        ASSERT_NE(r, nullptr) << EnumOrdinal(c.code);
        EXPECT_EQ(&r->ClassType(), c.cls) << EnumOrdinal(c.code);
    }
}

// Repeats the registration on purpose and then asks both factories again, so a repeated call must
// neither fail nor replace a class.
TEST(DesignRegistration, SecondCallChangesNothing) {
    RegisterDesignClasses();
    EXPECT_EQ(&TCodeClasses::MakeEinflussflaeche(bvEC2)->ClassType(), &TEinflussflaecheEC2::StaticClass());
    EXPECT_EQ(&TCustomRundschnitt::Make(bvEC2)->ClassType(), &TRundschnittEC2::StaticClass());
    // The column is built after the repeated call, so its three perimeters show what the
    // registration now yields. The pointers refer to perimeters reached through the column, which
    // therefore has to outlive the loop.
    const TStuetzeEC2 column;
    for (const TCustomRundschnitt* r :
         {&column.Nachweisschnitt(), &column.Schnitt6d(), &column.CustomSchnitt()})
        EXPECT_EQ(&r->ClassType(), &TRundschnittEC2::StaticClass());
}

}  // namespace
}  // namespace pzw
