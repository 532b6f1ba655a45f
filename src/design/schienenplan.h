// The rails of one string before they are laid: the length of each rail and its studs (position
// from the rail's start, area), with the plans of the divided and undivided layouts and their
// laying onto a string. Lengths in the global length unit.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "design/verlegeabschnitt.h"

namespace pzw {

class TSchienenstrang;

struct TRailPlan {
    double FLength = 0.0;
    std::vector<std::pair<double, TVerlegebereich>> FStuds;
};
using TRailPlans = std::vector<TRailPlan>;

// Position of stud i of a string with the first distances a0, (a0 + s1 / 2 with three studs in
// area C, aBereichC = 3), a0 + s1, then s2 apart; from the first rail's start before the joint
// width.
double OptimisedPosition(int i, int aBereichC, double s1, double a0, double s2);

// Divided rails of aCounts studs: the first with the studs of OptimisedPosition less j, the first
// aBereichC (2 or 3) of them in area C, and the end h = s2 div 2 behind its last stud; every
// further rail with its studs s2 apart and h before the first and after the last.
TRailPlans PlanGeteilt(const TAnchorIntegerList& aCounts, int aBereichC, double s1, double a0, int s2,
                       double j);

// One rail of n studs at the positions of OptimisedPosition less j, the first aBereichC of them in
// area C, reaching aEnde beyond its last stud.
TRailPlans PlanUngeteilteSchiene(int n, int aBereichC, double s1, double a0, int s2, double aEnde, double j);

// Shortens the last rail so that the rails together reach at most aMax.
void CapLength(TRailPlans& aRails, double aMax);

// Appends the planned rails to aStrang, the first starting at aStart and each further one where
// the one before ends; every stud with the height aHeight and the head diameter aDk.
void LegeSchienen(TSchienenstrang& aStrang, const TRailPlans& aRails, double aStart,
                  const std::string& aAnkertyp, double aHeight, double aDk);

}  // namespace pzw
