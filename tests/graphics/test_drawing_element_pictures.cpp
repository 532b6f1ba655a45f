// The element slab as a user sees it, rendered off screen and compared with golden pictures
// (PZW_UPDATE_GOLDEN=1 rewrites them; then look at them): the plan with the precast plate edge,
// the assembly and the shear girders, and the section with the plate strip and the joint chain.
#include <gtest/gtest.h>

#include <QImage>

#include "../pages/golden_picture.h"
#include "cad/document.h"
#include "graphics/cad_pictures.h"
#include "graphics/grafik_objects.h"
#include "graphics/pzw_custom_grafik.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/position.h"
#include "units/unit_system.h"
#include "view_drawing.h"

namespace pzw::testing {
namespace {

class ElementSlabPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        SwitchUnitSystem(false);
        FDocument.Initialize();
        FDocument.New(true);
        fPosition = std::make_unique<TPZWPosition>(bvEC2);
        TPZWPosition& p = *fPosition;
        p.Initialize();
        p.FStuetze->FA.SetValueAndUnit(400, lu_mm, true);
        p.FStuetze->FB.SetValueAndUnit(400, lu_mm, true);
        p.FBeton->FBauteilposition = btElementDecke;
        p.FBeton->FPlattendicke.SetValueAndUnit(250, lu_mm, true);
        p.FBeton->FNutzhoehe_dx.SetValueAndUnit(200, lu_mm, true);
        p.FBeton->FNutzhoehe_dy.SetValueAndUnit(200, lu_mm, true);
        p.FBeton->FFugenbreite.SetValueAndUnit(40, lu_mm, true);
        p.FElementdecke->Initialize();
        p.FElementdecke->FSchubgittertraeger->FEnable = true;
        p.FElementdecke->FSchubgittertraeger->FAbstandGittertraeger = 400;
    }

    void Render(const char* aName) {
        QImage picture(700, 700, QImage::Format_RGB888);
        DrawBitmap2(FDocument, picture, 0.95, true);
        test::ExpectGoldenPicture(picture, aName);
    }

    TCAD_Document FDocument;
    std::unique_ptr<TPZWPosition> fPosition;
};

TEST_F(ElementSlabPictures, Plan) {
    BuildViewPlan(*fPosition, FDocument, gdStuetze, false);
    Render("element_slab_plan");
}

TEST_F(ElementSlabPictures, Section) {
    TPZWCustomGrafik host(FDocument);
    TDrawFunctions DF;
    host.GetDrawFunctions(DF);
    const auto member = TCustomAnbauteil::Make(btElementDecke, stEckig, false);
    host.ResetGroup("Beton");
    member->BuildStuetze_2DSchnitt(*fPosition, DF);
    member->BuildPlatte_2DSchnitt(*fPosition, DF);
    member->BuildElementplatte_2DSchnitt(*fPosition, DF, FDocument);
    host.ResetGroup("Massketten");
    member->BuildMassketten_Beton_2DSchnitt(*fPosition, DF, host.MassketteFunc());
    Render("element_slab_section");
}

}  // namespace
}  // namespace pzw::testing
