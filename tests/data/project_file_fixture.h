// A project of positions of every design code, with results of every kind, for the project
// file tests and benchmarks. Lengths and numbers are short decimals, so the file's 15-digit
// numbers read back exactly.
#pragma once

#include <iterator>
#include <string>

#include "parameter/model/project.h"
#include "parameter/result_fixtures.h"

namespace pzw::testing {

// Fills a TProject with made-up but repeatable data, with nothing random or read from outside.
// FillSampleProject writes the project texts, then has AddSamplePosition append one position per
// index, with the design code taken from this table in turn. Each position gets its column, loads,
// slab and settings first and its results last, because the results take the column's sides and
// type. Many values carry the position or result index, so neighbouring entries differ and a
// mix-up shows. Both functions need a count of at least 1, as they finish by selecting an existing
// entry.
inline constexpr TBemessungsvorschriftPZW cAllCodes[] = {bvSIA,
                                                         bvEC2,
                                                         bvGutachten,
                                                         bvSIA262_2013,
                                                         bvSIA262_2013Gutachten,
                                                         bvEC2_Z_90_9_901,
                                                         bvACI318_11_US,
                                                         bvACI318_11_SI,
                                                         bvCSAA23_3_04_US,
                                                         bvCSAA23_3_04_SI};

inline constexpr const char* cKnownAnchor = "{6F9619FF-8B86-D011-B42D-00C04FC96401}";

// One position of the code with aResults results; the column of the approval code is a wall.
inline TPZWPosition* AddSamplePosition(TProject& aProject, TBemessungsvorschriftPZW aCode, int aIndex,
                                       int aResults) {
    TPZWPosition* p = aProject.FPositions->NewPosition(aCode);
    p->UpdateUnitSystem();
    p->FNumber = "Pos " + std::to_string(aIndex + 1);
    // Cycles 1, 2, 3: index 4 gives 1 + 4 % 3 = 2.
    p->FAnzahl = 1 + aIndex % 3;
    p->FGrafikRotation = gr90;
    p->FKonstruktiveLeisten = aIndex % 2 == 0;
    TCustomStuetze& s = *p->FStuetze;
    // Has to be set before the results are made, since NewResult is given s.FTyp; the other codes
    // keep the column type the position came with.
    if (aCode == bvEC2_Z_90_9_901) s.FTyp = stWandEinseitig;
    // The unit is whatever GlobalUnit holds at this call, so the same figure is a different length
    // under another unit: index 3 gives 403 of that unit.
    s.FA.SetValueAndUnit(400 + aIndex, TLengthValue::GlobalUnit, true);
    s.FB.SetValueAndUnit(300, TLengthValue::GlobalUnit, true);
    s.FRandA.SetValueAndUnit(50, TLengthValue::GlobalUnit, true);
    s.FRandB.SetValueAndUnit(25, TLengthValue::GlobalUnit, true);
    s.FRaender = TStuetzeRaenderSet{srtLinks, srtOben};
    // The spans at the edges as reading makes them.
    p->FLoad->FLLinks.SetValueAndUnit(s.A() + 2 * s.RandA(), TLengthValue::GlobalUnit, true);
    p->FLoad->FLOben.SetValueAndUnit(s.B() + 2 * s.RandB(), TLengthValue::GlobalUnit, true);
    p->FLoad->FLRechts.SetValueAndUnit(5.5, lu_m, true);
    p->FBeton->FPlattendicke.SetValueAndUnit(28, lu_cm, true);
    p->FBeton->FAussparungen.NewRect(TPoint3D{800, 200, 0}, 300, 150);
    // The load's class decides which of the two casts succeeds; the other yields null and is
    // skipped.
    if (auto* load = dynamic_cast<TLoadEU*>(p->FLoad.get())) load->FVd = 850.5 + aIndex;
    if (auto* load = dynamic_cast<TLoadUS*>(p->FLoad.get()))
        load->FV_u.SetValueAndUnit(120.25, fu_kipf, true);
    p->FEinstellung->FAnkeranzahlC = 2;
    p->FElementdecke->FBezeichnung = "EL " + std::to_string(aIndex);
    p->FStahlpilz->FProfilID = 4;
    // US positions keep their results in a list of their own and return from this branch; the code
    // after it serves the remaining codes.
    if (p->IsBemessungsvorschriftUS()) {
        TResultListUS& list = *p->FResultListUS;
        list.FCurrentStudrailCount = 8;
        list.FCurrentS.SetValueAndUnit(3.5, lu_in, true);
        for (int r = 0; r < aResults; ++r) {
            TResultUS* us = list.AddResult();
            us->FResultKind = rkPZWErforderlich;
            us->FAnzahlStraenge = 8;
            us->FErsterAnker.SetValueAndUnit(2.5 + r, lu_in, true);
            us->FErsterAbstand.SetValueAndUnit(4.25, lu_in, true);
            us->FStudrailCount_Max = 12;
            us->FInnerCriticalSection->FI_x_NaturalAxis.SetValueAndUnit(1250.5, amu_in4, true);
            FillStrings(*us, 8, 1, 4, cKnownAnchor, 0.75);
        }
        // Selects the last result. With aResults = 0 the index -1 would turn into the largest
        // size_t, hence the minimum of 1.
        list.SetCurrentResult(list[static_cast<std::size_t>(aResults - 1)]);
        return p;
    }
    TResultListEU& list = *p->FResultList;
    for (int r = 0; r < aResults; ++r) {
        TCustomResultEU* eu = list.NewResult(aCode, s.A(), s.B(), s.FTyp, 250);
        eu->FAnkertyp = cKnownAnchor;
        // The first result is of the "nicht erforderlich" kind and later ones are not, so both
        // kinds appear only from aResults = 2 on.
        eu->FResultKind = r == 0 ? rkPZWNichtErforderlich : rkPZWErforderlich;
        eu->FAnzahlStraenge = 6 + r;
        eu->Fls.SetValueAndUnit(200 + r, lu_mm, true);
        eu->FRhoX = 0.75;
        eu->FW1 = {1.5, -2.25, 0};
        eu->Fnc = 3;
        // Separate ifs, not an else chain: a result gets the extra fields of each of these classes
        // it derives from.
        if (auto* sia2013 = dynamic_cast<TCustomResultSIA2013*>(eu)) {
            sia2013->FFsd = 435;
            sia2013->Ffsd_PZW = 478.5;
            sia2013->FStahlpilzResult->FProfilID = 5;
            sia2013->FStahlpilzResult->Fkrmin = 0.5;
        }
        if (auto* ec2 = dynamic_cast<TResultEC2*>(eu)) {
            ec2->FElementDeckenResult->Fbetavalues->Add(1.15);
            ec2->FElementDeckenResult->Fbetavalues->Add(1.4);
            ec2->FStahlpilzResult->FGammaM0 = 1.05;
        }
        if (auto* wand = dynamic_cast<TResultEC2_Z90_9_901Wand*>(eu)) {
            wand->Fz = 180.5;
            wand->FItems->NewItem(q2)->FVrdc = 310.25;
        }
        FillStrings(*eu, 3 + r % 2, 2, 3, cKnownAnchor);
    }
    list.SetCurrentResult(list[static_cast<std::size_t>(aResults - 1)]);
    return p;
}

// aPositions positions cycling through every code, each with aResults results; the first one
// is current (and its display units are on).
inline void FillSampleProject(TProject& aProject, int aPositions, int aResults) {
    // The umlaut here and the quotes and ampersand below exercise characters that a text format
    // may have to encode or escape.
    aProject.FBauteil = "Decke über EG";
    aProject.FBauvorhaben = "Wohnhaus \"Am Hang\"";
    aProject.FProjektnummer = "2024-17";
    aProject.FBestelldaten->FIngenieurbuero = "Ingenieure & Partner";
    for (int i = 0; i < aPositions; ++i)
        AddSamplePosition(aProject, cAllCodes[static_cast<std::size_t>(i) % std::size(cAllCodes)], i,
                          aResults);
    // Stays after the loop, because each AddSamplePosition call runs UpdateUnitSystem for its own
    // position.
    aProject.SetCurrentPosition((*aProject.FPositions)[0]);
}

}  // namespace pzw::testing
