// The built library, loaded as the program loads it.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

#include "calc/eu/calc_entry.h"
#include "calc_eu_fixtures.h"
#include "persist/storage_temp_dir.h"

namespace pzw {
namespace {

using testing::CallEntry;
using testing::MakePosition;
using testing::TCalcModule;
using testing::TCollected;
using testing::TSlab;

class CalcLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SwitchUnitSystem(false);
        ASSERT_TRUE(fModule.Loaded()) << fModule.Error();
    }
    void TearDown() override { SwitchUnitSystem(false); }

    TCalcModule fModule;
};

TEST_F(CalcLibraryTest, NorthAmericanCodeHasNoCalculatorAndLeavesTheStreamUntouched) {
    TSlab s;
    s.Code = bvACI318_11_SI;
    auto p = MakePosition(s);
    TResultListEU list;
    TCollected out;
    EXPECT_EQ(CallEntry(fModule.Calc, *p, list, &out), PZW_CALC_NO_CALCULATOR);
    EXPECT_EQ(out.Calls, 0);
    EXPECT_EQ(CallEntry(fModule.CalcRho, *p, list, &out), PZW_CALC_NO_CALCULATOR);
    EXPECT_EQ(CallEntry(fModule.CalcTFP, *p, list, &out), PZW_CALC_NO_CALCULATOR);
    EXPECT_EQ(out.Calls, 0);
}

TEST_F(CalcLibraryTest, DamagedPositionBytesAreRefused) {
    const unsigned char junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
    PzwCalcInput input{};
    input.position = junk;
    input.position_size = sizeof junk;
    TCollected out;
    EXPECT_EQ(fModule.Calc(&input, &TCollected::Write, &out), PZW_CALC_BAD_POSITION);
    EXPECT_EQ(fModule.Calc(nullptr, &TCollected::Write, &out), PZW_CALC_BAD_ARGUMENT);
    EXPECT_EQ(fModule.Calc(&input, nullptr, &out), PZW_CALC_BAD_ARGUMENT);
    EXPECT_EQ(out.Calls, 0);
}

TEST_F(CalcLibraryTest, InteriorColumnGivesOneResultPerProduct) {
    TSlab s;
    auto p = MakePosition(s);
    TResultListEU list;
    EXPECT_EQ(CallEntry(fModule.Calc, *p, list), PZW_CALC_OK);
    EXPECT_EQ(list.Count(), 6u);
}

TEST_F(CalcLibraryTest, ResultsDoNotDependOnTheProgramsDisplayUnits) {
    TSlab s;
    s.Vd = 700;
    auto p = MakePosition(s);
    const testing::TPositionInput in(*p);
    const PzwCalcInput& input = in.Input;
    TCollected metric, us;
    ASSERT_EQ(fModule.Calc(&input, &TCollected::Write, &metric), PZW_CALC_OK);
    // The program shows US customary units; the library keeps its own metric ones.
    SwitchUnitSystem(true);
    ASSERT_EQ(fModule.Calc(&input, &TCollected::Write, &us), PZW_CALC_OK);
    EXPECT_EQ(TLengthValue::GlobalUnit, lu_in);  // the library's start-up left the program's units alone
    SwitchUnitSystem(false);
    EXPECT_FALSE(metric.Bytes.empty());
    EXPECT_EQ(us.Bytes, metric.Bytes);
}

TEST_F(CalcLibraryTest, ResultListsFollowTheCatalogueOrder) {
    // The products of the shipped catalogue, in its order.
    const char* const guids[] = {
        "{85750621-02FB-4D4F-B57F-BC5AF71A1BFC}", "{E9BB466A-2873-4582-8942-DC06BC69F265}",
        "{0E111600-0452-4A7C-BD2B-D371FC80BE13}", "{25B2116A-AE6C-4F55-8E0C-3F08E12656F1}",
        "{5E06E22D-FFF3-44EC-B1DC-EC40DB7ACA58}", "{77616364-568C-4396-9DFC-388C3D5DF972}"};
    const struct {
        double Vd;
        TResultKind Kind;
    } cases[] = {{300, rkPZWNichtErforderlich}, {700, rkPZWErforderlich}, {1100, rkPZWNichtMoeglich}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Vd);
        TSlab s;
        s.Vd = c.Vd;
        auto p = MakePosition(s);
        TResultListEU list;
        ASSERT_EQ(CallEntry(fModule.Calc, *p, list), PZW_CALC_OK);
        ASSERT_EQ(list.Count(), std::size(guids));
        for (std::size_t k = 0; k < list.Count(); ++k) {
            EXPECT_EQ(list[k]->FAnkertyp, guids[k]);
            EXPECT_EQ(list[k]->FResultKind, c.Kind);
            // Without seismic load the seismic ratios are 0.
            EXPECT_EQ(list[k]->FRhoErdbeben, 0.0);
            EXPECT_EQ(list[k]->FRhoErdbebenErf, 0.0);
            if (c.Kind != rkPZWErforderlich) {
                EXPECT_EQ(list[k]->Stranglist()->Count(), 0u);
            }
        }
    }
}

TEST_F(CalcLibraryTest, RaisingTheLoadNeverLowersTheStringCount) {
    for (const TLeistenanordnung anordnung : {leaAngular, leaHalfOrthogonal}) {
        std::vector<std::size_t> previous(6, 0);
        for (double vd = 560; vd <= 1000; vd += 40) {
            SCOPED_TRACE(vd);
            TSlab s;
            s.Vd = vd;
            s.Anordnung = anordnung;
            auto p = MakePosition(s);
            TResultListEU list;
            ASSERT_EQ(CallEntry(fModule.Calc, *p, list), PZW_CALC_OK);
            ASSERT_EQ(list.Count(), previous.size());
            for (std::size_t k = 0; k < list.Count(); ++k) {
                ASSERT_EQ(list[k]->FResultKind, rkPZWErforderlich);
                const std::size_t n = list[k]->Stranglist()->Count();
                EXPECT_GE(n, previous[k]) << "product " << k;
                previous[k] = n;
            }
        }
    }
}

TEST_F(CalcLibraryTest, InteriorColumnResultIsInvariantUnderAQuarterTurn) {
    // A square column turned by 90 degrees, and a rectangular one with its sides swapped.
    const struct { double A, B; } cases[] = {{400, 400}, {600, 300}};
    for (const auto& c : cases) {
        TResultListEU lists[2];
        for (int turn = 0; turn < 2; ++turn) {
            TSlab s;
            s.Vd = 800;
            s.A = turn ? c.B : c.A;
            s.B = turn ? c.A : c.B;
            auto p = MakePosition(s);
            if (turn && c.A == c.B) p->FGrafikRotation = gr90;
            ASSERT_EQ(CallEntry(fModule.Calc, *p, lists[turn]), PZW_CALC_OK);
        }
        ASSERT_EQ(lists[0].Count(), lists[1].Count());
        for (std::size_t k = 0; k < lists[0].Count(); ++k) {
            const TCustomResultEU& r0 = *lists[0][k];
            const TCustomResultEU& r1 = *lists[1][k];
            EXPECT_EQ(r0.FResultKind, r1.FResultKind);
            EXPECT_EQ(r0.Stranglist()->Count(), r1.Stranglist()->Count());
            EXPECT_EQ(r0.Stranglist()->AnchorCount(), r1.Stranglist()->AnchorCount());
            EXPECT_NEAR(r0.Fu1.GetValueIn(lu_mm), r1.Fu1.GetValueIn(lu_mm), 1e-6);
            EXPECT_DOUBLE_EQ(r0.FrOut, r1.FrOut);
        }
    }
}

TEST_F(CalcLibraryTest, RatioSearchAtOrAboveTheLimitReturnsTheInputRatios) {
    TSlab s;  // C30/37: the limit is 17 * 50 / 435 = 1.954 %
    s.Rho = 2.0;
    s.Vd = 1100;
    auto p = MakePosition(s);
    TResultListEU list;
    ASSERT_EQ(CallEntry(fModule.CalcRho, *p, list), PZW_CALC_OK);
    ASSERT_EQ(list.Count(), 6u);
    for (std::size_t k = 0; k < list.Count(); ++k) {
        EXPECT_DOUBLE_EQ(list[k]->FRhoX, 2.0);
        EXPECT_DOUBLE_EQ(list[k]->FRhoY, 2.0);
    }
}

TEST_F(CalcLibraryTest, RatioSearchFindsTheFirstRatioWithAStudRailSolution) {
    // 400 x 400, d = 200, C30/37: v_Ed = 1.1 VEd / (u1 d) against v_Rd,max = 1.96 * 0.12 * 2 *
    // (100 rho 30)^(1/3); at rho = 0.5 % the load of 1000 kN is beyond it. With u1 = 1600 + 800 pi
    // = 4113.27 mm, v_Ed = 1.337134 MPa; v_Rd,max reaches it at rho = (1.337134 / 0.4704)^3 / 30 =
    // 0.7656 %, so the search in steps of 0.01 % from 0.5 % stops at 0.77 % (worked in Python).
    TSlab s;
    s.Rho = 0.5;
    s.Vd = 1000;
    auto p = MakePosition(s);
    const double rho = 0.77;
    TResultListEU list;
    ASSERT_EQ(CallEntry(fModule.CalcRho, *p, list), PZW_CALC_OK);
    ASSERT_EQ(list.Count(), 6u);
    for (std::size_t k = 0; k < list.Count(); ++k) {
        EXPECT_EQ(list[k]->FResultKind, rkPZWNichtMoeglich);  // the results of the input ratio
        EXPECT_NEAR(list[k]->FRhoX, rho, 1e-9);
        EXPECT_NEAR(list[k]->FRhoY, rho, 1e-9);
    }
}

TEST_F(CalcLibraryTest, AbsurdInputsEndWithAResultKindAndNeverPassUnchecked) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* What;
        double d, h, Vd;
    } cases[] = {
        {"depth of 1 mm", 1, 250, 700},
        {"depth of 2 km", 2e6, 2.1e6, 700},
        {"load beyond any number", 200, 250, 1e300},
        {"undefined load", 200, 250, nan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TSlab s;
        s.d = c.d;
        s.h = c.h;
        s.Vd = c.Vd;
        auto p = MakePosition(s);
        TResultListEU list;
        ASSERT_EQ(CallEntry(fModule.Calc, *p, list), PZW_CALC_OK);
        ASSERT_EQ(list.Count(), 6u);
        for (std::size_t k = 0; k < list.Count(); ++k) {
            EXPECT_NE(list[k]->FResultKind, rkNichtBerechnet);
            if (!std::isfinite(c.Vd)) {
                EXPECT_EQ(list[k]->FResultKind, rkPZWNichtMoeglich);
            }
        }
    }
}

// Values a damaged or crafted file may hold in the fields the calculation turns into whole
// numbers (plate width and web thickness of the steel head, column sides): the position still
// reads, and every entry point ends with a result list and a code of its own, never with an
// internal failure.
TEST_F(CalcLibraryTest, UndefinedAndHugeStoredValuesCalculateToADefinedResult) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double bad : {nan, 1e300, -1e300}) {
        for (const TBemessungsvorschriftPZW code : {bvEC2, bvSIA262_2013}) {
            for (int field = 0; field < 3; ++field) {
                SCOPED_TRACE(::testing::Message()
                             << bad << ", code " << EnumOrdinal(code) << ", field " << field);
                TSlab s;
                s.Code = code;
                s.Vd = 900;
                auto p = MakePosition(s);
                TStahlpilz& head = *p->FStahlpilz;
                head.FIsChecked = true;
                head.FIsUserParameter = true;
                if (field == 0) head.Fbbl.SetValueAndUnit(bad, lu_mm, true);
                if (field == 1) head.FStegdickeUser.SetValueAndUnit(bad, lu_mm, true);
                if (field == 2) p->FStuetze->FA.SetValueAndUnit(bad, lu_mm, true);
                for (const PzwCalcEntryFn entry : {fModule.Calc, fModule.CalcTFP}) {
                    if (entry == fModule.CalcTFP && code != bvSIA262_2013) continue;
                    TResultListEU list;
                    TCollected out;
                    const std::int32_t result = CallEntry(entry, *p, list, &out);
                    EXPECT_TRUE(result == PZW_CALC_OK || result == -1) << result;
                    EXPECT_EQ(out.Calls, 1);
                }
            }
        }
    }
}

TEST_F(CalcLibraryTest, FlatPlateSearchCalculatesAnInputWidthOf110MmOrMore) {
    // SIA 262 (2013) column with its steel head: the widths 60 to 100 mm are searched; a plate
    // of 120 mm is calculated once as it stands, so the list written belongs to a run.
    for (const double bbl : {60.0, 120.0}) {
        SCOPED_TRACE(bbl);
        TSlab s;
        s.Code = bvSIA262_2013;
        s.Vd = 900;
        auto p = MakePosition(s);
        p->FStahlpilz->FIsChecked = true;
        testing::SetMm(p->FStahlpilz->Fbbl, bbl);
        TResultListEU list;
        ASSERT_EQ(CallEntry(fModule.CalcTFP, *p, list), PZW_CALC_OK);
        ASSERT_GT(list.Count(), 0u);
        for (std::size_t k = 0; k < list.Count(); ++k) {
            EXPECT_TRUE(list[k]->FIsFlachblech);
            EXPECT_NE(list[k]->FResultKind, rkNichtBerechnet);
            const auto* head = dynamic_cast<const TStahlpilzResultSIA*>(list[k]->GetStahlPilzResult());
            ASSERT_NE(head, nullptr);
            const double w = head->Fbblerforderlich;
            if (bbl >= 110) {
                EXPECT_EQ(w, bbl);
            } else {
                EXPECT_TRUE(w == bbl || (w >= bbl && w <= 100 && std::fmod(w - bbl, 10) == 0)) << w;
            }
        }
    }
}

// A position of a European or Swiss code whose rail arrangement the code does not lay out (the
// orthogonal one of the North American codes, or the wall's at a column), as an older or a
// foreign file may hold it: every entry point ends with the code that says so, writes nothing,
// and the library goes on calculating the next position.
TEST_F(CalcLibraryTest, AnArrangementTheCodeDoesNotLayOutIsRefusedByName) {
    const struct {
        const char* What;
        TBemessungsvorschriftPZW Code;
        TBauteilposition Bauteil;
        TLeistenanordnung Anordnung;
        TStuetzeRaenderSet Raender;
    } cases[] = {
        {"EC2 flat slab, orthogonal", bvEC2, btMassivDecke, leaOrthogonal, {}},
        {"EC2 edge column, orthogonal", bvEC2, btMassivDecke, leaOrthogonal, {srtLinks}},
        {"EC2 foundation plate, orthogonal", bvEC2, btFundamentPlatte, leaOrthogonal, {}},
        {"EC2 single footing, orthogonal", bvEC2, btEinzelfundament, leaOrthogonal, {}},
        {"EC2 flat slab, the wall's arrangement", bvEC2, btMassivDecke, leaHalfOrthogonalWand, {}},
        {"approval flat slab, orthogonal", bvEC2_Z_90_9_901, btMassivDecke, leaOrthogonal, {}},
        {"SIA 262 (2013), orthogonal", bvSIA262_2013, btMassivDecke, leaOrthogonal, {}},
        {"SIA 262 (2003), orthogonal", bvSIA, btMassivDecke, leaOrthogonal, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Loads that need studs: the arrangement is laid out.
        TSlab s = c.Code == bvSIA262_2013 || c.Code == bvSIA ? testing::Sia(c.Code, 250, 900) : TSlab{};
        if (c.Code != bvSIA262_2013 && c.Code != bvSIA) s.Vd = 700;
        s.Code = c.Code;
        s.Bauteil = c.Bauteil;
        s.Raender = c.Raender;
        s.Anordnung = c.Anordnung;
        auto p = MakePosition(s);
        for (const PzwCalcEntryFn entry : {fModule.Calc, fModule.CalcRho, fModule.CalcTFP}) {
            if (entry == fModule.CalcTFP && c.Code != bvSIA262_2013) continue;
            TResultListEU list;
            TCollected out;
            EXPECT_EQ(CallEntry(entry, *p, list, &out), PZW_CALC_BAD_ARRANGEMENT);
            EXPECT_EQ(out.Calls, 0);
        }
    }
    // The same position with an arrangement of its code is calculated as ever.
    TSlab s;
    s.Vd = 700;
    s.Anordnung = leaHalfOrthogonal;
    auto p = MakePosition(s);
    TResultListEU list;
    ASSERT_EQ(CallEntry(fModule.Calc, *p, list), PZW_CALC_OK);
    ASSERT_EQ(list.Count(), 6u);
    EXPECT_EQ(list[0]->FResultKind, rkPZWErforderlich);
}

class CalcEntryTest : public TStorageTempDirTest {};

TEST_F(CalcEntryTest, WithoutACatalogueTheListIsEmptyAndTheCodeIsZero) {
    std::filesystem::create_directories(fDir);
    SwitchUnitSystem(false);
    TSlab s;
    s.Vd = 700;
    auto p = MakePosition(s);
    const testing::TPositionInput in(*p);
    const PzwCalcInput& input = in.Input;
    TCollected out;
    EXPECT_EQ(RunEntryPoint(TCalcFunktion::Calc, &input, &TCollected::Write, &out, fDir.string()),
              PZW_CALC_OK);
    EXPECT_EQ(out.Calls, 1);
    TResultListEU list;
    TPersistMemoryStream stream(TBytes(out.Bytes.begin(), out.Bytes.end()));
    list.LoadFromStream(stream);
    EXPECT_EQ(list.Count(), 0u);
}

TEST_F(CalcEntryTest, AWriterThatFailsIsReported) {
    SwitchUnitSystem(false);
    TSlab s;
    auto p = MakePosition(s);
    const testing::TPositionInput in(*p);
    const PzwCalcInput& input = in.Input;
    const PzwCalcWriteFn refuse = [](void*, const void*, std::size_t) -> std::int32_t { return 1; };
    EXPECT_EQ(RunEntryPoint(TCalcFunktion::Calc, &input, refuse, nullptr, testing::ShareDir()),
              PZW_CALC_WRITE_FAILED);
}

}  // namespace
}  // namespace pzw
