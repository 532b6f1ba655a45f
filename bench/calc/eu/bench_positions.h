// The positions the European benchmarks calculate: the Eurocode 2 slab cases (an interior column,
// an edge column with openings nearby and an element slab, all 400 x 400 mm on a 250 mm slab,
// d = 200 mm, C30/37, 1 % reinforcement), the footings, the Swiss slab and the approval wall. Each
// wants the design classes registered and the metric units in force.
#pragma once

#include <memory>

#include "parameter/model/position.h"

namespace pzw::bench {

// Elementdecke keeps the default lattice girders, 200 mm high, which the window's input checks
// refuse above d - cover = 175 mm (the calculation library takes it; the result digests keep
// it); ElementdeckeZulaessig is the same slab with girders of 160 mm, as a user enters it.
enum class TFall { Innen, RandMitAussparung, Elementdecke, ElementdeckeZulaessig };

// The case's values into an initialised Eurocode 2 position; the perimeters are built.
inline void FillPosition(TPZWPosition& p, TFall aFall) {
    TCustomStuetze& s = *p.FStuetze;
    s.FTyp = stEckig;
    s.FA.SetValueAndUnit(400, lu_mm, true);
    s.FB.SetValueAndUnit(400, lu_mm, true);
    TCustomBeton& b = *p.FBeton;
    b.FBetonGuete = bgC30_37;
    b.FNutzhoehe_dx.SetValueAndUnit(200, lu_mm, true);
    b.FNutzhoehe_dy.SetValueAndUnit(200, lu_mm, true);
    b.FPlattendicke.SetValueAndUnit(250, lu_mm, true);
    auto& load = dynamic_cast<TLoadEU&>(*p.FLoad);
    load.FVd = 700;
    auto& bew = dynamic_cast<TBewehrungEU&>(*p.FBewehrung);
    bew.FRhoX = bew.FRhoY = bew.FRho = 1.0;
    if (aFall == TFall::RandMitAussparung) {
        s.FRaender = TStuetzeRaenderSet{srtLinks};
        load.FVd = 350;
        b.FAussparungen.NewRect(TPoint3D{800, 0, 0}, 200, 200);
        b.FAussparungen.NewCircle(TPoint3D{0, 700, 0}, 150);
    }
    if (aFall == TFall::Elementdecke || aFall == TFall::ElementdeckeZulaessig)
        b.FBauteilposition = btElementDecke;
    if (aFall == TFall::ElementdeckeZulaessig) p.FElementdecke->FMontagegittertraeger->FTraegerhoehe = 160;
    p.CalcSchnitte(TStahlpilzInfo{});
}

inline std::unique_ptr<TPZWPosition> MakePosition(TFall aFall) {
    auto p = std::make_unique<TPZWPosition>(bvEC2);
    p->Initialize();
    FillPosition(*p, aFall);
    return p;
}

// An interior column of 400 x 400 mm under a member 600 mm thick (d = 500 mm), C30/37,
// Vd = 3000 kN, rho = 0.5 %: a foundation plate with 200 kN/m2 of soil pressure, or a single
// footing with overhangs of 1200 mm. The perimeters are left to the calculation.
inline std::unique_ptr<TPZWPosition> FootingPosition(TBauteilposition aBauteil) {
    auto position = std::make_unique<TPZWPosition>(bvEC2);
    TPZWPosition& p = *position;
    p.Initialize();
    p.FBeton->FBauteilposition = aBauteil;
    p.FBeton->FBetonGuete = bgC30_37;
    p.FBeton->FPlattendicke.SetValueInGlobalUnit(600, true);
    p.FBeton->FNutzhoehe_dx.SetValueInGlobalUnit(500, true);
    p.FBeton->FNutzhoehe_dy.SetValueInGlobalUnit(500, true);
    p.FStuetze->FA.SetValueInGlobalUnit(400, true);
    p.FStuetze->FB.SetValueInGlobalUnit(400, true);
    dynamic_cast<TBewehrungEU&>(*p.FBewehrung).FRho = 0.5;
    auto& load = dynamic_cast<TLoadEC2&>(*p.FLoad);
    load.FVd = 3000;
    auto& beton = dynamic_cast<TBetonEU&>(*p.FBeton);
    if (aBauteil == btEinzelfundament) {
        beton.FFundamentueberstand_x.SetValueInGlobalUnit(1200, true);
        beton.FFundamentueberstand_y.SetValueInGlobalUnit(1200, true);
        load.FBodenpressung = 3000 / (2.8 * 2.8);
    } else {
        load.FBodenpressung = 200;
    }
    return position;
}

// A Swiss interior column of 400 x 400 mm in a slab 300 mm thick (d = 250 mm), C30/37, rho = 1 %,
// with or without a steel head; the perimeters are built.
inline std::unique_ptr<TPZWPosition> SiaPosition(TBemessungsvorschriftPZW aCode, double aVd,
                                                 bool aStahlpilz) {
    auto position = std::make_unique<TPZWPosition>(aCode);
    TPZWPosition& p = *position;
    p.Initialize();
    p.FBeton->FBetonGuete = bgC30_37;
    p.FBeton->FPlattendicke.SetValueInGlobalUnit(300, true);
    p.FBeton->FNutzhoehe_dx.SetValueInGlobalUnit(250, true);
    p.FBeton->FNutzhoehe_dy.SetValueInGlobalUnit(250, true);
    p.FStuetze->FA.SetValueInGlobalUnit(400, true);
    p.FStuetze->FB.SetValueInGlobalUnit(400, true);
    p.FStuetze->InitializeC(250);
    auto& bewehrung = dynamic_cast<TBewehrungEU&>(*p.FBewehrung);
    bewehrung.FRhoX = bewehrung.FRhoY = bewehrung.FRho = 1.0;
    bewehrung.FBiegebewehrung_Asxges = bewehrung.FBiegebewehrung_Asyges = 2500;
    dynamic_cast<TLoadEU&>(*p.FLoad).FVd = aVd;
    p.FStahlpilz->FIsChecked = aStahlpilz;
    p.CalcSchnitte(TStahlpilzInfo{});
    return position;
}

// A slab along a wall of 250 mm x 1 m under the approval with load on both sides, d = 200,
// h = 250, C30/37; the perimeters are built.
inline std::unique_ptr<TPZWPosition> ApprovalWallPosition() {
    auto p = std::make_unique<TPZWPosition>(bvEC2_Z_90_9_901);
    p->Initialize();
    TCustomStuetze& s = *p->FStuetze;
    s.FTyp = stWandZweiseitig;
    s.FA.SetValueAndUnit(250, lu_mm, true);
    s.FB.SetValueAndUnit(1000, lu_mm, true);
    TCustomBeton& b = *p->FBeton;
    b.FBetonGuete = bgC30_37;
    b.FNutzhoehe_dx.SetValueAndUnit(200, lu_mm, true);
    b.FNutzhoehe_dy.SetValueAndUnit(200, lu_mm, true);
    b.FPlattendicke.SetValueAndUnit(250, lu_mm, true);
    b.FBetondeckungOben.SetValueAndUnit(25, lu_mm, true);
    b.FBetondeckungUnten.SetValueAndUnit(25, lu_mm, true);
    b.FEinbindetiefe.SetValueAndUnit(0, lu_mm, true);
    auto& load = dynamic_cast<TLoadEC2&>(*p->FLoad);
    load.Fvd_r = 300;
    load.Fvd_l = 250;
    load.FBewehrterBereich_r = load.FBewehrterBereich_l = 600;
    auto& bew = dynamic_cast<TBewehrungEU&>(*p->FBewehrung);
    bew.FRhoX = bew.FRhoY = bew.FRho = 1.0;
    p->FEinstellung->FLeistenanordnung = leaHalfOrthogonalWand;
    p->CalcSchnitte(TStahlpilzInfo{});
    return p;
}

}  // namespace pzw::bench
