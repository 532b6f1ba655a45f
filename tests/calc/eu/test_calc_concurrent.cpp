// Both built libraries called from several threads at once, as a program with more than one
// calculation thread would: every call answers the bytes the same call answers alone.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "calc/us/calc_us_fixture.h"
#include "calc_eu_fixtures.h"

namespace pzw {
namespace {

using testing::TCalcModule;
using testing::TCollected;
using testing::TSlab;

// One call of an entry point: its input bytes and what it answered alone.
struct TCall {
    PzwCalcEntryFn Entry = nullptr;
    TBytes Position;
    TBytes Results;
    std::int32_t Code = 0;
    std::vector<unsigned char> Bytes;

    std::int32_t Run(std::vector<unsigned char>& aOut) const {
        PzwCalcInput input{};
        input.position = Position.data();
        input.position_size = Position.size();
        input.results = Results.empty() ? nullptr : Results.data();
        input.results_size = Results.size();
        input.extended_anchors = 1;
        TCollected out;
        const std::int32_t code = Entry(&input, &TCollected::Write, &out);
        aOut = std::move(out.Bytes);
        return code;
    }
};

class CalcConcurrentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SwitchUnitSystem(false);
        ASSERT_TRUE(fEU.Loaded()) << fEU.Error();
        fUS = dlopen(calcus_test::ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        ASSERT_NE(fUS, nullptr) << dlerror();
        fCalcUS = reinterpret_cast<PzwCalcEntryFn>(dlsym(fUS, "Calc"));
        ASSERT_NE(fCalcUS, nullptr);
    }
    void TearDown() override {
        if (fUS) dlclose(fUS);
        SwitchUnitSystem(false);
    }

    void AddEU(PzwCalcEntryFn aEntry, const TSlab& aSlab) {
        TCall call;
        call.Entry = aEntry;
        call.Position = testing::MakePosition(aSlab)->SaveToBytes();
        fCalls.push_back(std::move(call));
    }
    // A 16 x 16 in column of the code on a 9 in slab (d = 7 in), every US product a candidate.
    void AddUS(TBemessungsvorschriftPZW aCode, double aV_kN, TStuetzeRaenderSet aRaender) {
        auto p = calcus_test::NewPosition(aCode);
        calcus_test::Column(*p, stEckig, 16 * 25.4, 16 * 25.4, aRaender);
        calcus_test::Slab(*p, 9 * 25.4, 7 * 25.4, bgPsi4000);
        calcus_test::Loads(*p, aV_kN, 5, 4);
        TResultListUS list;
        calcus_test::SeedAll(list);
        TCall call;
        call.Entry = fCalcUS;
        call.Position = p->SaveToBytes();
        call.Results = calcus_test::ListBytes(list);
        fCalls.push_back(std::move(call));
        SwitchUnitSystem(false);
    }

    TCalcModule fEU;
    void* fUS = nullptr;
    PzwCalcEntryFn fCalcUS = nullptr;
    std::vector<TCall> fCalls;
};

TEST_F(CalcConcurrentTest, ConcurrentCallsOfBothLibrariesAnswerWhatEachAnswersAlone) {
    TSlab interior;
    interior.Vd = 700;
    TSlab edge;
    edge.Raender = {srtLinks};
    edge.Vd = 350;
    TSlab sia;
    sia.Code = bvSIA262_2013;
    sia.Vd = 900;
    TSlab element;
    element.Bauteil = btElementDecke;
    TSlab ratio;
    ratio.Vd = 900;
    ratio.Rho = 0.5;
    AddEU(fEU.Calc, interior);
    AddEU(fEU.Calc, edge);
    AddEU(fEU.Calc, sia);
    AddEU(fEU.Calc, element);
    AddEU(fEU.CalcRho, ratio);
    AddUS(bvACI318_11_US, 130, {srtLinks, srtUnten});
    AddUS(bvACI318_11_SI, 500, {});
    AddUS(bvCSAA23_3_04_SI, 400, {srtLinks});

    for (TCall& call : fCalls) {
        call.Code = call.Run(call.Bytes);
        ASSERT_FALSE(call.Bytes.empty());
    }

    // Every thread runs every call, each starting at another one, so that different positions
    // of both libraries are under way at the same time.
    constexpr std::size_t kThreads = 6;
    constexpr std::size_t kRounds = 2;
    std::vector<std::vector<std::string>> failures(kThreads);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < kThreads; ++t)
        threads.emplace_back([this, t, &failures] {
            for (std::size_t k = 0; k < kRounds * fCalls.size(); ++k) {
                const std::size_t i = (t + k) % fCalls.size();
                std::vector<unsigned char> bytes;
                const std::int32_t code = fCalls[i].Run(bytes);
                if (code != fCalls[i].Code || bytes != fCalls[i].Bytes)
                    failures[t].push_back("call " + std::to_string(i) + " answered code " +
                                          std::to_string(code) + " and " + std::to_string(bytes.size()) +
                                          " bytes");
            }
        });
    for (std::thread& thread : threads) thread.join();
    for (std::size_t t = 0; t < kThreads; ++t)
        for (const std::string& f : failures[t]) ADD_FAILURE() << "thread " << t << ": " << f;
}

}  // namespace
}  // namespace pzw
