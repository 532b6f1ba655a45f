// Reference positions the drawing tests calculate with the real library and then draw.
#pragma once

#include <dlfcn.h>

#include <memory>

#include "../calc/us/calc_us_fixture.h"
#include "calc_eu_fixtures.h"

namespace pzw::testing {

// An EC2 edge column (slab edge on the right, 250 mm beyond the column) under 400 kN, with a
// rectangular and a round opening; its perimeters built, not yet calculated.
inline std::unique_ptr<TPZWPosition> Ec2EdgeColumnWithTwoOpenings() {
    TSlab s;
    s.Raender = {srtRechts};
    s.RandA = 250;
    s.Vd = 400;
    auto p = MakePosition(s);
    p->FBeton->FAussparungen.NewRect({-700, 500, 0}, 250, 200);
    p->FBeton->FAussparungen.NewCircle({-250, -750, 0}, 200);
    p->CalcSchnitte(TStahlpilzInfo{});
    return p;
}

// Makes the first calculated result of the list the current one; false when there is none.
template <class TList>
bool PickFirstCalculated(TList& aList) {
    for (std::size_t i = 0; i < aList.Count(); ++i)
        if (aList[i]->IsCalculated()) {
            aList.SetCurrentResult(aList[i]);
            return true;
        }
    return false;
}

// A 900 x 900 steel head of the catalogue's UNP 120 (id 12) of type aTyp around a 400 x 400 EC2
// column, on flat plates with aFlachblech, with a result that holds the head (webs 20 mm); the
// catalogue must be open.
inline std::unique_ptr<TPZWPosition> SteelHeadPosition(TVSPType aTyp, bool aFlachblech) {
    constexpr std::int32_t kUNP120 = 12;
    auto p = std::make_unique<TPZWPosition>(bvEC2);
    p->Initialize();
    p->FStuetze->FA.SetValueAndUnit(400, lu_mm, true);
    p->FStuetze->FB.SetValueAndUnit(400, lu_mm, true);
    TStahlpilz& pilz = *p->FStahlpilz;
    pilz.Initialize();
    pilz.FProfilID = kUNP120;
    catalogue::LoadProfilByID(kUNP120, *pilz.FUProfil, pilz.FKonturLists.get());
    pilz.FIsChecked = true;
    pilz.Setxy(TLengthRecord(900, lu_mm), TLengthRecord(900, lu_mm));
    pilz.FIsFlachblech = aFlachblech;
    if (aFlachblech) {
        pilz.FPilzauflagerung = paFertigteil;
        pilz.Fbbl = TLengthRecord(80, lu_mm);
    }
    auto* result = p->FResultList->Add(std::make_unique<TResultEC2>());
    result->FResultKind = rkPZWErforderlich;
    TCustomStahlpilzResult& head = *result->GetStahlPilzResult();
    head.FIsVorhanden = true;
    head.FStahlPilzResultKind = srkOK;
    head.FVSPType = aTyp;
    head.FStegdickeX = 20;
    head.FStegdickeY = 20;
    p->FResultList->SetCurrentResult(result);
    return p;
}

// Runs the built US calculation library (PZW_CALC_US_MODULE) on the position, whose perimeters it
// builds first, with every anchor of the catalogue to choose from, and makes the first calculated
// result the current one.
inline ::testing::AssertionResult CalculateUS(TPZWPosition& aPosition) {
    void* handle = dlopen(calcus_test::ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) return ::testing::AssertionFailure() << dlerror();
    auto calc = reinterpret_cast<PzwCalcEntryFn>(dlsym(handle, "Calc"));
    if (!calc) return ::testing::AssertionFailure() << "no entry Calc";
    aPosition.CalcSchnitte(TStahlpilzInfo{});
    TResultListUS& list = *aPosition.FResultListUS;
    calcus_test::SeedAll(list);
    const TBytes position = aPosition.SaveToBytes(), results = calcus_test::ListBytes(list);
    PzwCalcInput input{};
    input.position = position.data();
    input.position_size = position.size();
    input.results = results.data();
    input.results_size = results.size();
    TCollected out;
    if (const int code = calc(&input, &TCollected::Write, &out); code != 0)
        return ::testing::AssertionFailure() << "Calc answered " << code;
    TPersistMemoryStream stream(TBytes(out.Bytes.begin(), out.Bytes.end()));
    list.LoadFromStream(stream);
    if (!PickFirstCalculated(list)) return ::testing::AssertionFailure() << "no calculated result";
    return ::testing::AssertionSuccess();
}

}  // namespace pzw::testing
