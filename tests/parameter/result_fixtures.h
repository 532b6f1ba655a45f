// Result lists filled with rail strings of a given shape, for the result tests and benchmarks.
#pragma once

#include <string>

#include "parameter/results/result_eu.h"
#include "parameter/results/result_us.h"

namespace pzw {

// aStrings strings of aRails rails with aStuds studs each, every rail of anchor type aAnkertyp.
inline void FillStrings(TCustomResult& aResult, int aStrings, int aRails, int aStuds,
                        const std::string& aAnkertyp, double aDurchmesser = 33.0) {
    TCustomSchienenstrangList& list = *aResult.Stranglist();
    for (int s = 0; s < aStrings; ++s) {
        TSchienenstrang* strang = list.NewStrang(leaAngular);
        // Spreads the strings evenly over the full circle: four strings stand at 0, 90, 180 and
        // 270 degrees. With aStrings 0 the loop body never runs, so nothing is divided by zero.
        strang->FAngle = 360.0 * s / aStrings;
        // Uses the angle just set, so FAngle has to be assigned first.
        strang->FM = TPoint3D{}.NewPointPolar(150.0, strang->FAngle);
        strang->FWidth = 30;
        strang->FIndexVerlegebereich = s % 3;
        for (int r = 0; r < aRails; ++r) {
            TAnkerschiene* rail = strang->SchienenList().NewRail(strang);
            // Rails start 400 apart and are 380 long, which leaves a gap of 20 between neighbours.
            rail->FStart = 80.0 + 400.0 * r;
            rail->FLength = 380.0;
            rail->FAnkertyp = aAnkertyp;
            for (int a = 0; a < aStuds; ++a) {
                TAnker* anker = rail->AnkerList().NewAnker();
                // Up to eight studs end within the 380 rail: the eighth sits at 25 + 45 * 7 = 340.
                anker->FPosition = 25.0 + 45.0 * a;
                anker->FHeight = 220.0 + r;
                anker->FDurchmesserMax = aDurchmesser;
                // Integer halving gives the odd stud to beD: of five studs, two get beC and three
                // beD.
                anker->FBereich = a < aStuds / 2 ? beC : beD;
            }
        }
    }
}

// A European list of aCount results of varied codes, each with the given layout.
inline void FillResultListEU(TResultListEU& aList, int aCount, int aStrings, int aRails, int aStuds) {
    const TBemessungsvorschriftPZW codes[] = {bvSIA, bvGutachten, bvSIA262_2013, bvSIA262_2013Gutachten,
                                              bvEC2};
    for (int i = 0; i < aCount; ++i) {
        // True for i = 6, 13, 20 and so on; such a result takes the wall code in place of its turn
        // in codes.
        const bool wall = i % 7 == 6;
        TCustomResultEU* r = aList.NewResult(wall ? bvEC2_Z_90_9_901 : codes[i % 5], 400, 400,
                                             wall ? stWandEinseitig : stEckig, 250);
        // The number stays within 1000 to 9999, so the last GUID group keeps its twelve digits;
        // the values repeat after 9000 results.
        r->FAnkertyp = "{6F9619FF-8B86-D011-B42D-00C04FC9" + std::to_string(1000 + i % 9000) + "}";
        r->FAnzahlStraenge = aStrings;
        r->FAuslastung = 0.5 + i / 1000.0;
        r->FResultKind = i % 4 == 0 ? rkPZWNichtErforderlich : rkPZWErforderlich;
        r->Fls.SetValueAndUnit(200 + i, lu_mm, true);
        r->Fu1.SetValueAndUnit(2.5 + i / 10.0, lu_m, true);
        r->FApzw.SetValueAndUnit(12.5 * i, su_cm2, true);
        r->FRhoX = 0.01 * i;
        r->FW1 = {1.5 * i, -2.25, 0};
        r->FEC_ZResult = "{\"Items\":[]}";
        r->FReportDataList->AddSchienentyp("Rail " + std::to_string(i % 3), "R" + std::to_string(i % 3));
        // Needs FAnkertyp set above, so that the rails carry the same anchor type as their result.
        FillStrings(*r, aStrings, aRails, aStuds, r->FAnkertyp);
    }
}

}  // namespace pzw
