// Sections of calculated positions as a user sees them, rendered off screen and compared with
// their golden pictures (PZW_UPDATE_GOLDEN=1 rewrites them; then look at them): a slab with bar
// reinforcement, a single footing, a foundation plate, a strip footing and a foundation plate at a
// two-sided wall, each after a real run of the built calculation library with its first
// calculated result.
#include <gtest/gtest.h>

#include <QImage>

#include "../pages/golden_picture.h"
#include "cad/document.h"
#include "calc_eu_fixtures.h"
#include "graphics/cad_pictures.h"
#include "graphics/grafik_objects.h"
#include "graphics/pzw_custom_grafik.h"

namespace pzw::testing {
namespace {

class SectionPictures : public CalcSessionTest {
  protected:
    void SetUp() override {
        CalcSessionTest::SetUp();
        FDocument.Initialize();
        FDocument.New(true);
    }
    void TearDown() override {
        SwitchUnitSystem(false);
        CalcSessionTest::TearDown();
    }

    // Calculates the position and picks its first calculated result.
    static void Calculate(TPZWPosition& aPosition) {
        TCalcModule module;
        ASSERT_TRUE(module.Loaded()) << module.Error();
        ASSERT_EQ(CallEntry(module.Calc, aPosition, *aPosition.FResultList), 0);
        TResultListEU& list = *aPosition.FResultList;
        for (std::size_t i = 0; i < list.Count(); ++i)
            if (list[i]->IsCalculated() && list[i]->Stranglist() && list[i]->Stranglist()->Count() > 0) {
                list.SetCurrentResult(list[i]);
                return;
            }
        FAIL() << "no calculated result with strings";
    }

    // The section of the result drawing, layer by layer as the section view builds it.
    void ExpectSection(const TPZWPosition& aPosition, const char* aName) {
        TPZWCustomGrafik host(FDocument);
        TDrawFunctions DF;
        host.GetDrawFunctions(DF);
        const auto member =
            TCustomAnbauteil::Make(aPosition.FBeton->FBauteilposition, aPosition.FStuetze->FTyp, true);
        host.ResetGroup("Beton");
        member->BuildStuetze_2DSchnitt(aPosition, DF);
        member->BuildPlatte_2DSchnitt(aPosition, DF);
        host.ResetGroup("Bewehrung");
        member->BuildBewehrung_2DSchnitt(aPosition, DF);
        host.ResetGroup("Anker");
        member->BuildAnker_2DSchnitt(aPosition, DF, host.StudSchnittFunc(), false);
        host.ResetGroup("Massketten");
        member->BuildMassketten_Beton_2DSchnitt(aPosition, DF, host.MassketteFunc());
        member->BuildMassketten_Ergebnis_2DSchnitt(aPosition, DF, host.MassketteFunc(), false);
        QImage picture(900, 500, QImage::Format_RGB888);
        DrawBitmap2(FDocument, picture, 0.95, true);
        test::ExpectGoldenPicture(picture, aName);
    }

    static void Bars(TPZWPosition& p, double dx, double ax, double dy, double ay) {
        TCustomBewehrung& b = *p.FBewehrung;
        b.FStabbewehrung = true;
        b.FEingabeAbstand1 = eatAbstand;
        SetMm(b.FStabbewehrung1_dx, dx);
        SetMm(b.FStabbewehrung1_ax, ax);
        SetMm(b.FStabbewehrung1_dy, dy);
        SetMm(b.FStabbewehrung1_ay, ay);
    }

    TCAD_Document FDocument;
};

TEST_F(SectionPictures, SlabWithBarReinforcement) {
    TSlab s;
    s.Vd = 600;
    auto p = MakePosition(s);
    Bars(*p, 16, 150, 14, 150);
    auto& eu = dynamic_cast<TBewehrungEU&>(*p->FBewehrung);
    eu.FKollapsbewehrung_dx = 12;
    Calculate(*p);
    ExpectSection(*p, "section_ec2_slab_reinforcement");
}

TEST_F(SectionPictures, SingleFooting) {
    // Overhangs of 800 mm: footing area 2.0 x 2.0 m.
    auto p = MakeFooting(btEinzelfundament, 3000, 3000 / 4.0);
    auto& beton = dynamic_cast<TBetonEU&>(*p->FBeton);
    SetMm(beton.FFundamentueberstand_x, 800);
    SetMm(beton.FFundamentueberstand_y, 800);
    Bars(*p, 20, 150, 20, 150);
    Calculate(*p);
    ExpectSection(*p, "section_single_footing");
}

TEST_F(SectionPictures, FoundationPlate) {
    auto p = MakeFooting(btFundamentPlatte, 3000, 200);
    Bars(*p, 20, 150, 20, 150);
    Calculate(*p);
    ExpectSection(*p, "section_foundation_plate");
}

TEST_F(SectionPictures, StripFooting) {
    auto p = MakeWall({stWandZweiseitig, 300, 300, 400, btStreifenFundament});
    auto& beton = dynamic_cast<TBetonEU&>(*p->FBeton);
    SetMm(beton.FFundamentueberstand_x, 1500);
    auto& load = dynamic_cast<TLoadEC2&>(*p->FLoad);
    load.FBodenpressung_r = load.FBodenpressung_l = 150;
    Calculate(*p);
    ExpectSection(*p, "section_strip_footing");
}

TEST_F(SectionPictures, FoundationPlateAtATwoSidedWall) {
    auto p = MakeWall({stWandZweiseitig, 300, 250, 400, btFundamentPlatte});
    auto& load = dynamic_cast<TLoadEC2&>(*p->FLoad);
    load.FBodenpressung_r = load.FBodenpressung_l = 80;
    Bars(*p, 16, 200, 12, 200);
    Calculate(*p);
    ExpectSection(*p, "section_plate_two_sided_wall");
}

}  // namespace
}  // namespace pzw::testing
