// The stored inputs of a position against the limits of the editors that enter them: what a
// project file may bring in that no editor would take is named by its caption, its value and the
// range; a fresh position of every code and member is within every range; an editor the page
// does not show for the position is not asked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "pages/stored_inputs.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/beton.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/stuetze.h"
#include "platform/language_texts.h"
#include "units/format_settings.h"
#include "units/unit_system.h"

namespace pzw {
namespace {

class StoredInputs : public ::testing::Test {
  protected:
    void SetUp() override {
        InitLanguageResources(LanguageInfo(lsEN_GB).StoredCode, std::getenv("PZW_LANGUAGE_DIR"), nullptr);
        fSavedFormat = FormatSettings();
        FormatSettings().DecimalSeparator = ".";
        FormatSettings().ThousandSeparator = ",";
    }
    void TearDown() override {
        FormatSettings() = fSavedFormat;
        FreeLanguageResources();
        SwitchUnitSystem(false);
    }
    static std::unique_ptr<TPZWPosition> Fresh(TBemessungsvorschriftPZW aCode) {
        auto p = std::make_unique<TPZWPosition>(aCode);
        p->Initialize();
        p->UpdateUnitSystem();
        return p;
    }
    TFormatSettings fSavedFormat;
};

TEST_F(StoredInputs, AFreshPositionOfEveryCodeAndMemberIsWithinEveryRange) {
    for (int code = 0; code < 10; ++code)
        for (const TBauteilposition member :
             {btMassivDecke, btElementDecke, btFundamentPlatte, btEinzelfundament, btStreifenFundament}) {
            const auto p = Fresh(static_cast<TBemessungsvorschriftPZW>(code));
            p->FBeton->FBauteilposition = member;
            p->ReinitPosition();
            EXPECT_EQ(storedinputs::FaultTexts(*p), std::vector<std::string>{}) << code << " " << member;
        }
}

// The limits are the editors' (the column page takes 100 to 9,999 mm for a side, the slab page
// 160 to 9,999 mm for the thickness, the loads page 0 to 100,000 kN for the punching load).
TEST_F(StoredInputs, AValueNoEditorWouldTakeIsNamedWithItsRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct TCase {
        const char* What;
        TBemessungsvorschriftPZW Code;
        std::function<void(TPZWPosition&)> Store;
        std::vector<std::string> Texts;
    };
    const std::vector<TCase> cases{
        {"a column side of -400 mm",
         bvEC2,
         [](TPZWPosition& p) { p.FStuetze->FA.SetValueAndUnit(-400, lu_mm, true); },
         {"Column dimension A: the value -400 mm lies outside 100 mm to 9,999 mm."}},
        {"a slab of NaN",
         bvSIA262_2013,
         [&](TPZWPosition& p) { p.FBeton->FPlattendicke.SetValueAndUnit(nan, lu_mm, true); },
         {"Slab thickness: the file holds no number here; the field takes 160 mm to 9,999 mm."}},
        {"a load of 1e308",
         bvEC2,
         [](TPZWPosition& p) { dynamic_cast<TLoadEU&>(*p.FLoad).FVd = 1e308; },
         {"Punching load: the value 1e+308 kN lies outside 0.00 kN to 100,000.00 kN."}},
        {"an infinite load and a side at its limit",
         bvEC2,
         [&](TPZWPosition& p) {
             dynamic_cast<TLoadEU&>(*p.FLoad).FVd = inf;
             p.FStuetze->FA.SetValueAndUnit(9999, lu_mm, true);
         },
         {"Punching load: the file holds no number here; the field takes 0.00 kN to 100,000.00 kN."}},
        {"an opening wider than the grid takes",
         bvEC2,
         [](TPZWPosition& p) {
             p.FBeton->FAussparungen.NewRect(TPoint3D{0, 2000, 0}, 10001, 200);
         },
         {"Opening 1: Width: the value 10,001 mm lies outside 0 mm to 10,000 mm."}},
        // US customary units: the slab page takes 7 to 400 in.
        {"a US slab of 2 in",
         bvACI318_11_US,
         [](TPZWPosition& p) { p.FBeton->FPlattendicke.SetValueAndUnit(2, lu_in, true); },
         {"Slab thickness: the value 2.000 in lies outside 7.000 in to 400.000 in."}},
    };
    for (const TCase& c : cases) {
        const auto p = Fresh(c.Code);
        c.Store(*p);
        const TUnitSystemState before;
        EXPECT_EQ(storedinputs::FaultTexts(*p), c.Texts) << c.What;
    }
}

// A footing's overhang is asked of a footing only: the slab page shows it there alone.
TEST_F(StoredInputs, AnEditorThePageDoesNotShowIsNotAsked) {
    for (const TBauteilposition member : {btMassivDecke, btEinzelfundament}) {
        const auto p = Fresh(bvEC2);
        p->FBeton->FBauteilposition = member;
        p->ReinitPosition();
        dynamic_cast<TBetonEU&>(*p->FBeton).FFundamentueberstand_x.SetValueAndUnit(-5, lu_mm, true);
        const std::vector<std::string> texts = storedinputs::FaultTexts(*p);
        EXPECT_EQ(texts.size(), member == btEinzelfundament ? 1u : 0u) << member;
    }
}

}  // namespace
}  // namespace pzw
