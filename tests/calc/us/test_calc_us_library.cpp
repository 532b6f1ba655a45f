// The built library PZWCalcUS, loaded as the program loads it: one exported entry point, result
// codes instead of exceptions, its own display units, and two designs end to end.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "calc/pzw_calc_api.h"
#include "calc_us_fixture.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/results/result_eu.h"

namespace pzw {
namespace {

using namespace calcus_test;

class TUSModule {
  public:
    TUSModule() {
        // Kept mapped after dlclose: the library's registries live as long as the process, and
        // the leak check must still see them.
        fHandle = dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!fHandle) {
            fError = dlerror();
            return;
        }
        Calc = reinterpret_cast<PzwCalcEntryFn>(dlsym(fHandle, "Calc"));
    }
    ~TUSModule() {
        if (fHandle) dlclose(fHandle);
    }
    TUSModule(const TUSModule&) = delete;
    TUSModule& operator=(const TUSModule&) = delete;
    void* Symbol(const char* aName) const { return dlsym(fHandle, aName); }

    PzwCalcEntryFn Calc = nullptr;
    void* fHandle = nullptr;
    std::string fError;
};

struct TOut {
    std::vector<unsigned char> Bytes;
    int Calls = 0;
    static std::int32_t Write(void* aContext, const void* aData, std::size_t aSize) {
        auto* self = static_cast<TOut*>(aContext);
        const auto* p = static_cast<const unsigned char*>(aData);
        self->Bytes.insert(self->Bytes.end(), p, p + aSize);
        ++self->Calls;
        return 0;
    }
};

class CalcUSLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SwitchUnitSystem(false);
        ASSERT_TRUE(fModule.Calc) << fModule.fError;
    }
    void TearDown() override { SwitchUnitSystem(false); }

    std::int32_t Call(const TBytes& aPosition, const TBytes& aResults, TOut& aOut) {
        PzwCalcInput input{};
        input.position = aPosition.data();
        input.position_size = aPosition.size();
        input.results = aResults.data();
        input.results_size = aResults.size();
        return fModule.Calc(&input, &TOut::Write, &aOut);
    }
    // Runs the position with every product as a candidate; the list read back into FList.
    std::int32_t Run(TPZWPosition& p) {
        SeedAll(FList);
        TOut out;
        const std::int32_t code = Call(p.SaveToBytes(), ListBytes(FList), out);
        if (!out.Bytes.empty()) {
            TPersistMemoryStream s(TBytes(out.Bytes.begin(), out.Bytes.end()));
            FList.LoadFromStream(s);
        }
        return code;
    }

    TUSModule fModule;
    TResultListUS FList;
};

TEST_F(CalcUSLibraryTest, ExportsCalcOnly) {
    EXPECT_TRUE(fModule.Symbol("Calc"));
    for (const char* hidden : {"CalcRho", "CalcTFP", "_ZN3pzw12TLengthValue10GlobalUnitE",
                               "_ZN3pzw10MakeCalcUSERKNS_12TPZWPositionE"})
        EXPECT_FALSE(fModule.Symbol(hidden)) << hidden;
}

TEST_F(CalcUSLibraryTest, EuropeanCodeHasNoCalculatorAndWritesNothing) {
    auto p = NewPosition(bvEC2);
    SeedAll(FList);
    TOut out;
    EXPECT_EQ(Call(p->SaveToBytes(), ListBytes(FList), out), PZW_CALC_NO_CALCULATOR);
    EXPECT_EQ(out.Calls, 0);
}

TEST_F(CalcUSLibraryTest, UnreadableInputGivesResultCodes) {
    auto p = NewPosition(bvACI318_11_US);
    SeedAll(FList);
    const TBytes position = p->SaveToBytes(), results = ListBytes(FList);
    const TBytes junk = {1, 2, 3, 4, 5, 6, 7, 8};
    TOut out;
    EXPECT_EQ(Call(junk, results, out), PZW_CALC_BAD_POSITION);
    EXPECT_EQ(Call(TBytes(position.begin(), position.begin() + position.size() / 2), results, out),
              PZW_CALC_BAD_POSITION);
    EXPECT_EQ(Call(position, junk, out), PZW_CALC_BAD_RESULTS);
    EXPECT_EQ(Call(position, TBytes(results.begin(), results.begin() + results.size() / 2), out),
              PZW_CALC_BAD_RESULTS);
    EXPECT_EQ(Call(position, {}, out), PZW_CALC_BAD_RESULTS);
    TResultListEU european;
    european.NewResult(bvEC2, 300, 300, stEckig, 200);
    TPersistMemoryStream foreign;
    european.SaveToStream(foreign);
    EXPECT_EQ(Call(position, foreign.Bytes(), out), PZW_CALC_BAD_RESULTS);
    EXPECT_EQ(out.Calls, 0);
    EXPECT_EQ(fModule.Calc(nullptr, &TOut::Write, &out), PZW_CALC_BAD_ARGUMENT);
    PzwCalcInput input{};
    EXPECT_EQ(fModule.Calc(&input, nullptr, &out), PZW_CALC_BAD_ARGUMENT);
    // A writer that fails stops the call with its own code.
    const auto refuse = [](void*, const void*, std::size_t) -> std::int32_t { return 1; };
    input.position = position.data();
    input.position_size = position.size();
    input.results = results.data();
    input.results_size = results.size();
    EXPECT_EQ(fModule.Calc(&input, refuse, nullptr), PZW_CALC_WRITE_FAILED);
}

bool OnGrid(double aValue, double aGrid) {
    return std::fabs(aValue / aGrid - std::nearbyint(aValue / aGrid)) < 1e-9;
}

// Every stud distance of the required candidates on the grid (in the unit of the rails).
int CheckGrid(TResultListUS& aList, TLengthUnit aUnit, double aGrid) {
    int required = 0;
    for (std::size_t i = 0; i < aList.Count(); ++i) {
        TResultUS& r = *aList[i];
        if (r.FResultKind != rkPZWErforderlich) continue;
        ++required;
        EXPECT_TRUE(OnGrid(r.S_0().GetValueIn(aUnit), aGrid)) << r.S_0().GetValueIn(aUnit);
        EXPECT_TRUE(OnGrid(r.S().GetValueIn(aUnit), aGrid)) << r.S().GetValueIn(aUnit);
        EXPECT_GT(r.Stranglist()->Count(), 0u);
        for (std::size_t k = 0; k < r.Stranglist()->Count(); ++k) {
            const TAnkerschiene& rail = *(*r.Stranglist())[k]->SchienenList()[0];
            for (int a = 0; a < rail.AnchorCount(); ++a)
                EXPECT_TRUE(OnGrid(rail.AnkerList()[a]->FPosition, aGrid)) << rail.AnkerList()[a]->FPosition;
        }
    }
    return required;
}

// ACI 318-11, US units: 16 in square column, slab 9 in, d = 7 in, f'c = 4000 psi, V_u = 180
// kip. v_u = V_u / (b0 d) = 180000 / (92 x 7) = 279.5 psi against phi 4 sqrt(f'c) = 189.7 psi.
TEST_F(CalcUSLibraryTest, AciInteriorColumnInUSUnits) {
    auto p = AciInteriorColumn();
    ASSERT_EQ(Run(*p), PZW_CALC_OK);
    ASSERT_EQ(FList.Count(), 4u);
    const TResultCriticalSection& s = *FList[0]->FInnerCriticalSection;
    EXPECT_NEAR(s.Fv_u.GetValueIn(su_psi), 180000.0 / (92 * 7), 1e-6);
    EXPECT_NEAR(s.FPhi_v_c.GetValueIn(su_psi), 0.75 * 4 * std::sqrt(4000.0), 1e-6);
    EXPECT_NEAR(s.Fb_0.GetValueIn(lu_in), 92, 1e-6);
    EXPECT_GT(CheckGrid(FList, lu_in, 0.125), 0);
}

// CSA A23.3-04, SI units: 400 x 400 edge column at the right slab edge, slab 250, d = 200,
// f'c = 30 MPa, V_f = 450 kN.
TEST_F(CalcUSLibraryTest, CsaEdgeColumnInSIUnits) {
    auto p = CsaEdgeColumn();
    ASSERT_EQ(Run(*p), PZW_CALC_OK);
    const TResultCriticalSection& s = *FList[0]->FInnerCriticalSection;
    EXPECT_NEAR(s.Fb_0.GetValueIn(lu_mm), 2 * 500 + 600, 1e-3);
    EXPECT_NEAR(s.FPhi_v_c.GetValueIn(su_N_mm2), 0.65 * 0.38 * std::sqrt(30.0), 1e-9);
    EXPECT_GT(CheckGrid(FList, lu_mm, 5.0), 0);
}

// The program's display units are not the library's: the same bytes give the same results.
TEST_F(CalcUSLibraryTest, HostDisplayUnitsDoNotChangeTheResult) {
    auto p = NewPosition(bvACI318_11_SI);
    Column(*p, stEckig, 400, 400);
    Slab(*p, 250, 200, bg30Mpa);
    Loads(*p, 500, 30, 10);
    SeedAll(FList);
    const TBytes position = p->SaveToBytes(), results = ListBytes(FList);
    TOut metric, customary;
    ASSERT_EQ(Call(position, results, metric), PZW_CALC_OK);
    SwitchUnitSystem(true);
    ASSERT_EQ(TLengthValue::GlobalUnit, lu_in);
    ASSERT_EQ(Call(position, results, customary), PZW_CALC_OK);
    EXPECT_EQ(metric.Bytes, customary.Bytes);
}

// Values a damaged or crafted file may hold in the fields the calculation turns into whole
// numbers or bounds (column side: rail counts; slab thickness: stud height and rail length; wall
// extent: studs per rail; a product's head diameter: the least spacing): the position still
// reads, the library answers a code of its own and writes one list with every candidate.
TEST_F(CalcUSLibraryTest, UndefinedAndHugeStoredValuesCalculateToADefinedResult) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const char* const fields[] = {"column side", "slab thickness", "wall extent", "head diameter"};
    for (const double bad : {nan, 1e300, -1e300}) {
        for (int field = 0; field < 4; ++field) {
            SCOPED_TRACE(::testing::Message() << bad << ", " << fields[field]);
            auto p = NewPosition(bvACI318_11_SI);
            Column(*p, field == 2 ? stWandEinseitig : stEckig, 400, field == 2 ? 3000 : 400);
            Slab(*p, 250, 200, bg30Mpa);
            Loads(*p, 800);
            TLoadUS& l = LoadOf(*p);
            l.Fv_ur.SetValueAndUnit(420, llu_kN_m, true);
            l.Fl_Sr.SetValueAndUnit(600, lu_mm, true);
            if (field == 0) p->FStuetze->FA.SetValueAndUnit(bad, lu_mm, true);
            if (field == 1) p->FBeton->FPlattendicke.SetValueAndUnit(bad, lu_mm, true);
            if (field == 2) l.Fl_Sr.SetValueAndUnit(bad, lu_mm, true);
            SeedAll(FList);
            if (field == 3) FList[0]->FD_head.SetValueAndUnit(bad, lu_in, true);
            TOut out;
            EXPECT_EQ(Call(p->SaveToBytes(), ListBytes(FList), out), PZW_CALC_OK);
            ASSERT_EQ(out.Calls, 1);
            TResultListUS back;
            TPersistMemoryStream s(TBytes(out.Bytes.begin(), out.Bytes.end()));
            back.LoadFromStream(s);
            EXPECT_EQ(back.Count(), std::size(kUSAnchors));
        }
    }
}

}  // namespace
}  // namespace pzw
