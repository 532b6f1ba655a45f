// The plausibility checks of a position: the input checks that gate a calculation and the
// result checks of the current result. Each failed check adds one message (check id, severity,
// language text with the compared values) to a plausibility list; the list keeps the first
// message of an id, so the order in which the checks run is part of their contract. The result
// checks also mark the rail strings of a conflict as not valid. Nothing here needs a window.
#pragma once

#include <string>
#include <vector>

#include "parameter/core/domain_enums.h"

namespace pzw {

class TPZWPosition;
class TCustomResultEU;
class TPlausibilityList;
class TCustomSchienenstrangList;
class TSchienenstrang;

// The input checks (input mode). The caller empties the list first.
class TGlobalPlausibility {
  public:
    // The US set for the ACI and CSA codes, the European set for the others, into the
    // position's own list.
    static void Check(TPZWPosition& aPosition);
    static void Check(const TPZWPosition& aPosition, TPlausibilityList& aList);

    // The groups of the European set, in run order.
    static void CheckAussparungen(const TPZWPosition& aPosition, TPlausibilityList& aList);
    static void CheckBewehrung(const TPZWPosition& aPosition, TPlausibilityList& aList);
    static void CheckRhoSIA2013(const TPZWPosition& aPosition, TPlausibilityList& aList);
    static void CheckPlattendicke(const TPZWPosition& aPosition, TPlausibilityList& aList);
    static void CheckSeitenverhaeltnis(const TPZWPosition& aPosition, TPlausibilityList& aList);
    static void CheckStahlpilz(const TPZWPosition& aPosition, TPlausibilityList& aList);
    static void CheckUmfang(const TPZWPosition& aPosition, TPlausibilityList& aList);
    static void CheckVerlegeart(const TPZWPosition& aPosition, TPlausibilityList& aList);
    static void CheckAnkerlaenge(const TPZWPosition& aPosition, TPlausibilityList& aList);
    static void CheckElementdecke(const TPZWPosition& aPosition, TPlausibilityList& aList);

    // The groups of the US set, in run order.
    static void CheckAussparungenUS(const TPZWPosition& aPosition, TPlausibilityList& aList);
    static void CheckPlattendickeUS(const TPZWPosition& aPosition, TPlausibilityList& aList);
    static void CheckWandUS(const TPZWPosition& aPosition, TPlausibilityList& aList);
};

// What keeps a position's reports from being made when its result checks hold errors: the text
// of the first error of the result checks (the list keeps errors first); empty without one.
std::string FirstResultError(const TPlausibilityList& aList);

// The result checks (result mode) of the position's current result.
// The check a European result without a stud-rail solution failed, as a format text ("%.2f"
// conversions) with its value and its limit, or with one ratio; no format where the result
// holds no values of it. The result page and the message list both say it.
struct TNoSolutionVerdict {
    std::string Format;
    std::vector<double> Values;
};
TNoSolutionVerdict NoSolutionVerdictEU(const TPZWPosition& aPosition, const TCustomResultEU& aResult);

class TLocalPlausibility {
  public:
    // A result without a solution; US codes: the US string checks; the others: the European
    // string checks, the constructive rails, an opening in the steel head and partial-area
    // compression at the head. Into the position's own list.
    static void Check(TPZWPosition& aPosition);

    // The string checks of the current European (US) result into aList; the strings' Valid
    // flags are set anew.
    static void CheckWithListEU(TPZWPosition& aPosition, TPlausibilityList& aList);
    static void CheckWithListUS(TPZWPosition& aPosition, TPlausibilityList& aList);
    // The checks of one rail-string list of the current result.
    static void CheckSchienenstraenge(TPZWPosition& aPosition, TCustomSchienenstrangList& aList,
                                      TPlausibilityList& aPlausibilityList);
    static void CheckSchienenstraengeUS(TCustomSchienenstrangList& aList,
                                        TPlausibilityList& aPlausibilityList);

    // A current result without a stud-rail solution: its reason, with the values of the check it
    // failed against their limit where the result holds them (a warning).
    static void CheckKeinErgebnis(const TPZWPosition& aPosition, TPlausibilityList& aList);
    static void CheckKonstruktiveLeisten(const TPZWPosition& aPosition, TPlausibilityList& aList);
    static void CheckAussparungStahlpilz(const TPZWPosition& aPosition, TPlausibilityList& aList);
    static void CheckTeilflaechenpressung(const TPZWPosition& aPosition, TPlausibilityList& aList);

    // The strings of aList that cross a gap, an edge or a divider of the design perimeter, lie
    // outside every placing sector (angular) or cross the beginning or end of a gap of the 6 d
    // perimeter (half-orthogonal); appended to aFound.
    static void FindStraengeAusserhalb(TPZWPosition& aPosition, TCustomSchienenstrangList& aList,
                                       std::vector<TSchienenstrang*>& aFound);
};

}  // namespace pzw
