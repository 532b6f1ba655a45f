// The steel-head detail plan of the drawable head types as a user sees it, rendered off screen
// and compared with golden pictures (PZW_UPDATE_GOLDEN=1 rewrites them; then look at them): a
// 900 x 900 head of the catalogue's UNP 120 around a 400 x 400 column with one web in
// each direction, two webs in x, two webs in each direction, and two webs in each direction on
// flat plates.
#include <gtest/gtest.h>

#include <QImage>

#include "../pages/golden_picture.h"
#include "cad/document.h"
#include "calc_eu_fixtures.h"
#include "graphics/cad_pictures.h"
#include "reference_positions.h"
#include "view_drawing.h"

namespace pzw::testing {
namespace {

class StahlpilzPictures : public CalcSessionTest {
  protected:
    void SetUp() override {
        CalcSessionTest::SetUp();
        FDocument.Initialize();
        FDocument.New(true);
    }

    void ExpectHead(TVSPType aTyp, bool aFlachblech, const char* aName) {
        auto p = SteelHeadPosition(aTyp, aFlachblech);
        ASSERT_GT(p->FStahlpilz->ProfilObject().Fgw_b, 0) << "the channel comes from the catalogue";
        BuildViewStahlpilzPlan(*p, FDocument);
        QImage picture(600, 600, QImage::Format_RGB888);
        DrawBitmap2(FDocument, picture, 0.95, true);
        test::ExpectGoldenPicture(picture, aName);
    }

    TCAD_Document FDocument;
};

TEST_F(StahlpilzPictures, OneWebEachWay) {
    ExpectHead(vsp1, false, "stahlpilz_vsp1");
}

TEST_F(StahlpilzPictures, TwoWebsInX) {
    ExpectHead(vsp2, false, "stahlpilz_vsp2");
}

TEST_F(StahlpilzPictures, TwoWebsEachWay) {
    ExpectHead(vsp4, false, "stahlpilz_vsp4");
}

TEST_F(StahlpilzPictures, TwoWebsEachWayOnFlatPlates) {
    ExpectHead(vsp4, true, "stahlpilz_vsp4_flachblech");
}

}  // namespace
}  // namespace pzw::testing
