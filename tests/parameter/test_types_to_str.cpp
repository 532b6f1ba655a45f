// The display texts of the enumerations.
#include <gtest/gtest.h>

#include "parameter/core/types_to_str.h"
#include "parameter/seams/catalogue_access.h"
#include "units/format_settings.h"

namespace pzw {
namespace {

// A language-text service that knows two ids.
std::string FakeTexts(int aId, const std::string& aFallback) {
    // Unknown ids return the caller's own fallback, so an empty result in a test shows that the
    // caller passed an empty one.
    if (aId == 400205) return "SIA 262:2003";
    if (aId == 20000058) return "Level";
    return aFallback;
}

// The hook and the format settings are shared by the whole program. TearDown also runs after a
// failed test, so neither the fake texts nor a decimal comma reach the next one.
class TypesToStrTest : public ::testing::Test {
  protected:
    void SetUp() override { SetGetResHook(&FakeTexts); }
    void TearDown() override {
        SetGetResHook(nullptr);
        FormatSettings().DecimalSeparator = ".";
    }
};

TEST_F(TypesToStrTest, LanguageTextsWithoutFallback) {
    EXPECT_EQ(TToStr::Bemessungsvorschrift(bvSIA), "SIA 262:2003");
    EXPECT_EQ(TToStr::Bemessungsvorschrift(bvEC2), "");  // no text for the id
    EXPECT_EQ(TToStr::Bemessungsvorschrift(static_cast<TBemessungsvorschriftPZW>(10)), "");
    EXPECT_EQ(TToStr::BemessungsvorschriftKurz(bvCSAA23_3_04_SI), "CSA");
    EXPECT_EQ(TToStr::BemessungsvorschriftKurz(bvACI318_11_US), "ACI");
    // Only the word comes from the text service; the number of the level is appended to it.
    EXPECT_EQ(TToStr::Plattenrotation(prtNaeherungsstufe3), "Level 3");
    EXPECT_EQ(TToStr::Abstandhalter(ahtRQT), "RQT");
}

// Both 3000 psi grades give the same text, so a designation cannot be mapped back to its value.
// Values without a designation mostly give a question mark, but bgCube35 gives an empty text.
TEST_F(TypesToStrTest, Designations) {
    const std::pair<std::string, std::string> cases[] = {
        {TToStr::ReinforcementBarSizeUS(rbst2), "#2"},
        {TToStr::ReinforcementBarSizeUS(rbst7), "#7"},
        {TToStr::ReinforcementBarSizeUS(static_cast<TReinforcementBarSizeTypeUS>(13)), "?"},
        {TToStr::ReinforcementBarSizeCA(rbCA45M), "45M"},
        {TToStr::ConcreteStrength(bgC90_105), "C90/105"},
        {TToStr::ConcreteStrength(bgLC80_88), "LC80/88"},
        {TToStr::ConcreteStrength(bgLPsi3000), "3000 psi"},
        {TToStr::ConcreteStrength(bgPsi3000), "3000 psi"},
        {TToStr::ConcreteStrength(bgPsi9000), "?"},
        {TToStr::ConcreteStrength(bgCube35), ""},
        {TToStr::ConcreteStrength(bgC30_37_QRB94), "C30/37 QRB"},
        {TToStr::ConcreteStrength(bg28Mpa), "28 MPa"},
        {TToStr::ConcreteStrength(bgL40MPa), "40 MPa"},
        {TToStr::ConcreteStrength(bgL50MPa), "?"},
        {TToStr::ConcreteStrength(N20), "?"},
        {TToStr::Stahlsorte(sstB500CQRB), "B500C QRB"},
        {TToStr::BetaTotaleinsturz(bnwt30Grad), "30"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

// The cover must match a height that the spacer type offers: ahtRQT has 20 but not 35, ahtDSKV has
// 40 but neither 43 nor 22.5. There is no rounding to a neighbouring height; a miss gives an empty
// text.
TEST_F(TypesToStrTest, SpacerHeights) {
    struct Case {
        TAbstandhalterType Type;
        double Cover;
        const char* Text;
    };
    const Case cases[] = {{ahtRQT, 35, ""},    {ahtDSLW, 35, "35"}, {ahtDSKV, 40, "40"}, {ahtDSKV, 43, ""},
                          {ahtDSKV, 22.5, ""}, {ahtRQT, 20, "20"},  {ahtDSMX, 25, ""},   {ahtNone, 30, ""}};
    for (const Case& c : cases) EXPECT_EQ(TToStr::AbstandhalterGroesse(c.Type, c.Cover), c.Text) << c.Cover;
}

TEST_F(TypesToStrTest, LoadDurationFollowsTheDecimalSeparator) {
    EXPECT_EQ(TToStr::Einwirkungsdauer(ewdt1_0), "1.0");
    EXPECT_EQ(TToStr::Einwirkungsdauer(ewdt0_85), "0.85");
    // The separator is read at each call: the same value that gave 1.0 above now gives 1,0.
    // TearDown sets the point again.
    FormatSettings().DecimalSeparator = ",";
    EXPECT_EQ(TToStr::Einwirkungsdauer(ewdt1_0), "1,0");
    EXPECT_EQ(TToStr::Einwirkungsdauer(ewdt1_2), "1,2");
}

}  // namespace
}  // namespace pzw
