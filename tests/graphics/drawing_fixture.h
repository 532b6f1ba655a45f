// A drawing without a window: a CAD document with its standard floor, the design host over it
// and the record of drawing functions, in metric units; and positions to draw.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "cad/document.h"
#include "graphics/draw_functions.h"
#include "graphics/drawing_record.h"
#include "graphics/pzw_custom_grafik.h"
#include "parameter/model/position.h"
#include "units/unit_system.h"

namespace pzw::testing {

class DrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SwitchUnitSystem(false);
        FDocument.New(true);
        FHost.GetDrawFunctions(DF);
    }
    void TearDown() override { SwitchUnitSystem(false); }

    std::vector<TRecordedConstruction> Record() const { return RecordDrawing(FDocument); }

    // A position of the code with its inputs' defaults, the column a x b (mm) and both effective
    // depths d (mm).
    static std::unique_ptr<TPZWPosition> MakePosition(TBemessungsvorschriftPZW aCode, double a, double b,
                                                      double d) {
        auto p = std::make_unique<TPZWPosition>(aCode);
        p->Initialize();
        p->FStuetze->FA.SetValueAndUnit(a, lu_mm, true);
        p->FStuetze->FB.SetValueAndUnit(b, lu_mm, true);
        p->FBeton->FNutzhoehe_dx.SetValueAndUnit(d, lu_mm, true);
        p->FBeton->FNutzhoehe_dy.SetValueAndUnit(d, lu_mm, true);
        return p;
    }

    TCAD_Document FDocument;
    TPZWCustomGrafik FHost{FDocument};
    TDrawFunctions DF;
};

}  // namespace pzw::testing
