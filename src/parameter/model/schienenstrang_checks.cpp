/*
 * Compares the distance between studs of neighbouring rail strings with the distance a design code
 * permits. A check first numbers the strings by perimeter group when the arrangement is
 * half-orthogonal, then asks the virtual GetZulAbstandC or GetZulAbstandD for the limit and
 * CalcMaxAbstandC or CalcMaxAbstandD for the measured maximum. The measurement reduces each string
 * to one stud, puts these entries into runs, orders them where needed and measures consecutive
 * pairs. FGroupIndex is the state the steps share: UpdateGroupIndex writes it and the
 * half-orthogonal runs read it, so numbering must come first. The wall list
 * TSchienenstrangListECWand goes its own way for area C and compares the reference points M of
 * parallel strings instead of studs.
 */
#include "parameter/model/schienenstrang_checks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "geometry/tolerance.h"
#include "parameter/model/custom_rundschnitt.h"

namespace pzw {

PZW_PERSIST_REGISTER(TSchienenstrangListSIA2003, TCustomSchienenstrangList,
                     "SchienenstrangList.TSchienenstrangListSIA2003") {}
PZW_PERSIST_REGISTER(TSchienenstrangListSIA2003Gutachten, TCustomSchienenstrangList,
                     "SchienenstrangList.TSchienenstrangListSIA2003Gutachten") {}
PZW_PERSIST_REGISTER(TSchienenstrangListSIA2013, TCustomSchienenstrangList,
                     "SchienenstrangList.TSchienenstrangListSIA2013") {}
PZW_PERSIST_REGISTER(TSchienenstrangListSIA2013Gutachten, TCustomSchienenstrangList,
                     "SchienenstrangList.TSchienenstrangListSIA2013Gutachten") {}
PZW_PERSIST_REGISTER(TSchienenstrangListEC2, TCustomSchienenstrangList,
                     "SchienenstrangList.TSchienenstrangListEC2") {}
PZW_PERSIST_REGISTER(TSchienenstrangListECWand, TSchienenstrangListEC2,
                     "SchienenstrangList.TSchienenstrangListECWand") {}

// Falls linearly from 1.7 at h = 300 to 1.0 at h = 1000 and stays constant outside that range. The
// slope of 0.001 per mm makes both ends meet without a jump: h = 650 gives 1.7 - 0.35 = 1.35.
double GutachtenFaktorK(double h) {
    if (h <= 300.0) return 1.7;
    if (h >= 1000.0) return 1.0;
    return 1.7 - 0.001 * (h - 300.0);
}

// In these overrides d is aNutzhoehe and h is aPlattendicke of the base declaration. The result is
// an absolute distance in mm, not a factor: d = 200 gives 400 here.
double TSchienenstrangListSIA2003::GetZulAbstandD(TBauteilposition, double d, double) const {
    return 2.0 * d;
}

// The factor depends on the plate thickness h but multiplies d. With h = 650 and d = 600 the limit
// is 1.35 * 600 = 810.
double TSchienenstrangListSIA2003Gutachten::GetZulAbstandC(TBauteilposition, double d, double h) const {
    return GutachtenFaktorK(h) * d;
}
double TSchienenstrangListSIA2003Gutachten::GetZulAbstandD(TBauteilposition, double d, double) const {
    return 4.0 * d;
}

double TSchienenstrangListSIA2013::GetZulAbstandC(TBauteilposition, double d, double) const {
    return 1.5 * d;
}
double TSchienenstrangListSIA2013::GetZulAbstandD(TBauteilposition, double d, double) const {
    return 3.0 * d;
}

double TSchienenstrangListSIA2013Gutachten::GetZulAbstandC(TBauteilposition, double d, double h) const {
    return GutachtenFaktorK(h) * d;
}
double TSchienenstrangListSIA2013Gutachten::GetZulAbstandD(TBauteilposition, double d, double) const {
    return 4.0 * d;
}

// The || is evaluated before the conditional operator, so both foundation positions get 1.5 and
// other positions 1.7. With d = 200 that is 300 or 340.
double TSchienenstrangListEC2::GetZulAbstandC(TBauteilposition aBauteilposition, double d, double) const {
    return (aBauteilposition == btFundamentPlatte || aBauteilposition == btEinzelfundament ? 1.5 : 1.7) * d;
}
double TSchienenstrangListEC2::GetZulAbstandD(TBauteilposition aBauteilposition, double d, double) const {
    return (aBauteilposition == btFundamentPlatte ? 2.0 : 3.5) * d;
}

// ---- run entries ----

void TAnkerschieneData::BuildBereichC(const TAnkerschiene& aRail) {
    // The rail must already have its parent string: the pointer is dereferenced for the angle just
    // below, and Position needs it for M.
    ParentStrang = aRail.FParentStrang;
    Start = aRail.FStart;
    Angle = aRail.FParentStrang->FAngle;
    // Null when the rail has no stud of area C. Such an entry may stay in a run, because
    // GetMaxAbstandNachbarn skips it.
    LastAnker = aRail.AnkerList().GetLastAnkerC();
}

// Takes the last stud in list order whatever its own FBereich says; whether the string counts for
// area D at all is decided beforehand by the filter in CalcMaxAbstand. The rail needs a parent
// string here too.
void TAnkerschieneData::BuildBereichD(const TAnkerschiene& aRail) {
    ParentStrang = aRail.FParentStrang;
    Start = aRail.FStart;
    Angle = aRail.FParentStrang->FAngle;
    const auto& studs = aRail.AnkerList().FItems;
    LastAnker = studs.empty() ? nullptr : studs.back().get();
}

// Call only with a non-null LastAnker. The stud position counts from the start of the rail, so the
// rail's Start is added to get the distance from M: Start 100 and FPosition 250 at 90 degrees lie
// 350 mm from M in +y.
TPoint3D TAnkerschieneData::Position() const {
    return GetPointOnCircle(ParentStrang->FM, Start + LastAnker->FPosition, Angle);
}

namespace {

// Turns the endless axis of a string into a finite segment for the intersection calls; a perimeter
// farther than this from M is not met.
constexpr double kAxisLength = 10000.0;

// Keeps the offender list free of duplicates. A string too far from both its neighbours is
// reported by two pairs, and the checks of areas C and D may append to the same list.
void AddOnce(std::vector<TSchienenstrang*>& aList, TSchienenstrang* aItem) {
    if (std::find(aList.begin(), aList.end(), aItem) == aList.end()) aList.push_back(aItem);
}

// The crossing of a string's axis (from M over 10000 mm in direction aAngle) with the
// perimeter.
bool AxisCrossing(const TCustomRundschnitt& aRundschnitt, const TSchienenstrang& aStrang, double aAngle,
                  TPoint3D& aPoint) {
    return aRundschnitt.IntersectLine(aStrang.FM, GetPointOnCircle(aStrang.FM, kAxisLength, aAngle), aPoint);
}

}  // namespace

// Gives the sort angle of an entry, or returns false and leaves aKey untouched when the axis
// misses the perimeter. The angle belongs to the crossing point seen from the plan origin, not
// from the string's M.
bool TAnkerschieneDataComparer::Key(const TAnkerschieneData& aEntry, int aWindowGroup, double& aKey) const {
    TPoint3D p;
    if (!AxisCrossing(FRundschnitt, *aEntry.ParentStrang, aEntry.Angle, p)) return false;
    const double a = TRundschnittabschnitt::Normalize(GetVectorAngle(p));
    double start = 0.0, end = 360.0;
    if (!FIsSingleGroupIndex) FRundschnitt.GetAnglesForGroup(aWindowGroup, start, end);
    // An angle outside the window moves up one turn, so a group reaching across 0 degrees stays in
    // sequence. For a window of 300 to 420, a crossing at 350 keeps 350 and one at 20 becomes 380,
    // which sorts after it.
    aKey = start <= a && a <= end ? a : a + 360.0;
    return true;
}

// Orders by group first, then by angle within the group's window. A miss on either side counts as
// equal, so 0 does not mean that two entries share a position.
int TAnkerschieneDataComparer::Compare(const TAnkerschieneData& aLeft,
                                       const TAnkerschieneData& aRight) const {
    const int gl = aLeft.ParentStrang->FGroupIndex, gr = aRight.ParentStrang->FGroupIndex;
    if (gl != gr) return gl < gr ? -1 : 1;
    double l = 0.0, r = 0.0;
    if (!Key(aLeft, gl, l) || !Key(aRight, gl, r)) return 0;
    return CompareValue(l, r);
}

// Does not hand Compare to the standard sort: there a miss equals every entry of its group and
// near angles count as equal, which is no strict weak ordering, and std::stable_sort requires one.
// Computing the keys up front also finds each axis crossing once instead of once per comparison.
void TAnkerschieneDataComparer::Sort(std::vector<TAnkerschieneData>& aRun) const {
    // Exact keys: the group, then the angle (misses last); the tolerant rule of Compare only
    // decides equality, whose order is left open anyway.
    struct TKeyed {
        int Group;
        double Key;
        TAnkerschieneData Entry;
    };
    std::vector<TKeyed> keyed;
    keyed.reserve(aRun.size());
    for (const TAnkerschieneData& e : aRun) {
        const int g = e.ParentStrang->FGroupIndex;
        double k = 0.0;
        // Infinity places the misses behind the finite angles of their group, in their previous
        // order. They remain in the run and are still measured against their neighbours.
        if (!Key(e, g, k)) k = std::numeric_limits<double>::infinity();
        keyed.push_back({g, k, e});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const TKeyed& a, const TKeyed& b) {
        return a.Group != b.Group ? a.Group < b.Group : a.Key < b.Key;
    });
    for (std::size_t i = 0; i < aRun.size(); ++i) aRun[i] = keyed[i].Entry;
}

// Looks only at consecutive entries, so the order of the run decides what counts as a neighbour.
// An entry without a stud drops both of its pairs, and the entries on either side of it are not
// paired with each other. Distances of 280 and 360 among three entries with a limit of 340 return
// 360 and report the second and third string.
double GetMaxAbstandNachbarn(const std::vector<TAnkerschieneData>& aRun, std::vector<TSchienenstrang*>* aList,
                             double aLimit) {
    if (aRun.size() < 2) return 0.0;
    double r = 0.0;
    for (std::size_t k = 0; k + 1 < aRun.size(); ++k) {
        if (!aRun[k].LastAnker || !aRun[k + 1].LastAnker) continue;
        const TPoint3D a = aRun[k].Position(), b = aRun[k + 1].Position();
        const double d = std::hypot(a.x - b.x, a.y - b.y);
        r = std::max(r, d);
        // A distance equal to the limit is still permitted. A null list or a limit of 0 or less
        // switches off the reporting, while the maximum is still computed.
        if (aList && aLimit > 0.0 && d > aLimit) {
            AddOnce(*aList, aRun[k].ParentStrang);
            AddOnce(*aList, aRun[k + 1].ParentStrang);
        }
    }
    return r;
}

// ---- the checks of the base list ----

TGeometryCheck TCustomSchienenstrangList::GetGeometryCheckC(double, double, TBauteilposition,
                                                            TLeistenanordnung, TCustomRundschnitt&,
                                                            std::vector<TSchienenstrang*>*) {
    return {};
}

TGeometryCheck TCustomSchienenstrangList::GetGeometryCheckD(double, double, TBauteilposition,
                                                            TLeistenanordnung, TCustomRundschnitt&,
                                                            std::vector<TSchienenstrang*>*) {
    return {};
}

bool TCustomSchienenstrangList::CheckGeometrie(double, double, TBauteilposition,
                                               TLeistenanordnung aLeistenanordnung,
                                               std::vector<TSchienenstrang*>*,
                                               TCustomRundschnitt& aCustomRundschnitt, TGeometryCheck&,
                                               TGeometryCheck&) {
    // Only half-orthogonal runs use group numbers. Group() has to come first because
    // UpdateGroupIndex copies the group indices of the perimeter segments to the strings.
    if (aLeistenanordnung == leaHalfOrthogonal) {
        aCustomRundschnitt.Group();
        UpdateGroupIndex(aCustomRundschnitt);
    }
    return true;
}

bool TCustomSchienenstrangList::CheckGeometrie(double aNutzhoehe, double aPlattendicke,
                                               TBauteilposition aBauteilposition,
                                               TLeistenanordnung aLeistenanordnung,
                                               std::vector<TSchienenstrang*>* aSchienenstraenge,
                                               TCustomRundschnitt& aCustomRundschnitt) {
    TGeometryCheck c, d;
    // Eight arguments select the virtual overload, so the check of the actual code list runs. The
    // details in c and d are dropped.
    return CheckGeometrie(aNutzhoehe, aPlattendicke, aBauteilposition, aLeistenanordnung, aSchienenstraenge,
                          aCustomRundschnitt, c, d);
}

// Starts from -1 so that no number from an earlier perimeter survives. Strings left at -1 belong
// to no run, since the run keys start at 0.
void TCustomSchienenstrangList::UpdateGroupIndex(const TCustomRundschnitt& aRundschnitt) {
    for (auto& s : FItems) s->FGroupIndex = -1;
    for (const auto& seg : aRundschnitt.List()) {
        if (seg->Typ() != rtRegular) continue;
        for (auto& s : FItems) {
            TPoint3D p;
            // There is no early exit: if an axis crosses several regular segments, the last one in
            // list order sets the group.
            if (seg->IntersectLine(s->FM, s->PointAt(kAxisLength), p)) s->FGroupIndex = seg->Groupindex();
        }
    }
}

// Strings at -1 count as a value of their own: indices 0, 0, 0 give true, but 0, 0, -1 give false.
// An empty list gives false.
bool TCustomSchienenstrangList::HasSingleGroupIndex() const {
    std::set<std::int32_t> groups;
    for (const auto& s : FItems) groups.insert(s->FGroupIndex);
    return groups.size() == 1;
}

namespace {

// One run per value of aKey (0 .. aMax) over the strings aTakes accepts, built from the rail
// aRail picks; closed with a copy of its first entry when aClose says so.
template <class Takes, class Build, class Close, class Order>
double MaxOverRuns(const std::vector<std::unique_ptr<TSchienenstrang>>& aItems, int aMax, Takes aTakes,
                   Build aBuild, Close aClose, Order aOrder, std::vector<TSchienenstrang*>* aList,
                   double aLimit) {
    double r = 0.0;
    // The upper bound is inclusive, and an aMax of -1, as for an empty list, runs no pass. Keys
    // without strings are skipped below, which also protects aClose, since it may read the first
    // entry.
    for (int key = 0; key <= aMax; ++key) {
        std::vector<TAnkerschieneData> run;
        for (const auto& s : aItems)
            if (aTakes(*s, key)) run.push_back(aBuild(*s));
        if (run.empty()) continue;
        aOrder(run);
        // Closing has to follow the ordering, because the copy must be of the entry that is first
        // after sorting. It adds the pair of last and first string: A, B, C becomes A, B, C, A and
        // C to A is measured as well. A run of one entry then yields distance 0.
        if (aClose(run)) run.push_back(run.front());
        r = std::max(r, GetMaxAbstandNachbarn(run, aList, aLimit));
    }
    return r;
}

// A string without rails yields an entry without a stud, which pairs with nothing.
TAnkerschieneData DataC(const TSchienenstrang& s) {
    TAnkerschieneData d;
    if (s.First())
        d.BuildBereichC(*s.First());
    else
        d.ParentStrang = const_cast<TSchienenstrang*>(&s);
    return d;
}

TAnkerschieneData DataD(const TSchienenstrang& s) {
    TAnkerschieneData d;
    if (s.Last())
        d.BuildBereichD(*s.Last());
    else
        d.ParentStrang = const_cast<TSchienenstrang*>(&s);
    return d;
}

}  // namespace

namespace {

// The largest neighbour distance of area C (aBereichD false: first rails, their last C stud) or
// area D (last rails, their last stud).
double CalcMaxAbstand(const std::vector<std::unique_ptr<TSchienenstrang>>& aItems, int aMaxBereich,
                      int aMaxGroup, bool aSingleGroup, bool aBereichD, std::vector<TSchienenstrang*>* aList,
                      TLeistenanordnung aLeistenanordnung, const TCustomRundschnitt& aRundschnitt,
                      double aLimit) {
    // Filters by the area being measured, so a string without studs in that area neither forms a
    // pair nor separates its neighbours; those two are then measured against each other.
    const auto has = [aBereichD](const TSchienenstrang& s) {
        return aBereichD ? s.HasAnkerBereichD() : s.HasAnkerBereichC();
    };
    const auto data = aBereichD ? &DataD : &DataC;
    switch (aLeistenanordnung) {
        case leaAngular:
            // The strings keep their list order, one run per FIndexVerlegebereich, so the list
            // must already be in sequence around the perimeter. The flag of the run's first string
            // decides whether the run closes into a ring.
            return MaxOverRuns(
                aItems, aMaxBereich,
                [&](const TSchienenstrang& s, int k) { return s.FIndexVerlegebereich == k && has(s); }, data,
                [](const auto& run) { return run.front().ParentStrang->FEinVerlegebereich; }, [](auto&) {},
                aList, aLimit);
        case leaHalfOrthogonal: {
            // The ring closes only if all strings share one group and the perimeter is not marked
            // as disturbed. Otherwise each group is an open run, and no distance is measured
            // across the gap between groups. The same flag selects the comparer's full 0 to 360
            // window.
            const bool single = aSingleGroup && !aRundschnitt.IsGestoert();
            const TAnkerschieneDataComparer comparer(aRundschnitt, single);
            return MaxOverRuns(
                aItems, aMaxGroup,
                [&](const TSchienenstrang& s, int k) { return s.FGroupIndex == k && has(s); }, data,
                [single](const auto&) { return single; }, [&](auto& run) { comparer.Sort(run); }, aList,
                aLimit);
        }
        case leaHalfOrthogonalWand: {
            // Area D has no measurement in the wall arrangement. Area C takes the strings
            // unfiltered in list order as one open run, so here a string without a C stud does
            // interrupt the sequence.
            if (aBereichD) return 0.0;
            std::vector<TAnkerschieneData> run;
            for (const auto& s : aItems) run.push_back(DataC(*s));
            return GetMaxAbstandNachbarn(run, aList, aLimit);
        }
        default:
            return 0.0;
    }
}

}  // namespace

double TCustomSchienenstrangList::CalcMaxAbstandC(std::vector<TSchienenstrang*>* aList,
                                                  TLeistenanordnung aLeistenanordnung,
                                                  const TCustomRundschnitt& aRundschnitt,
                                                  double aLimit) const {
    // Reads the FGroupIndex values as they stand; for the half-orthogonal arrangement
    // UpdateGroupIndex must have run for this same perimeter.
    return CalcMaxAbstand(FItems, GetMaxIndexVerlegebereich(), GetMaxGroupIndex(), HasSingleGroupIndex(),
                          false, aList, aLeistenanordnung, aRundschnitt, aLimit);
}

double TCustomSchienenstrangList::CalcMaxAbstandD(std::vector<TSchienenstrang*>* aList,
                                                  TLeistenanordnung aLeistenanordnung,
                                                  const TCustomRundschnitt& aRundschnitt,
                                                  double aLimit) const {
    return CalcMaxAbstand(FItems, GetMaxIndexVerlegebereich(), GetMaxGroupIndex(), HasSingleGroupIndex(),
                          true, aList, aLeistenanordnung, aRundschnitt, aLimit);
}

TGeometryCheck TCustomSchienenstrangList::CodeCheckC(double d, double h, TBauteilposition aBauteilposition,
                                                     TLeistenanordnung aLeistenanordnung,
                                                     const TCustomRundschnitt& aRundschnitt,
                                                     std::vector<TSchienenstrang*>* aList) const {
    TGeometryCheck c;
    // Virtual call, through which one shared routine serves the different codes. The result is
    // also passed on as the limit above which strings are reported.
    c.ZulAbstand = GetZulAbstandC(aBauteilposition, d, h);
    c.MaxAbstand = CalcMaxAbstandC(aList, aLeistenanordnung, aRundschnitt, c.ZulAbstand);
    return c;
}

TGeometryCheck TCustomSchienenstrangList::CodeCheckD(double d, double h, TBauteilposition aBauteilposition,
                                                     TLeistenanordnung aLeistenanordnung,
                                                     const TCustomRundschnitt& aRundschnitt,
                                                     std::vector<TSchienenstrang*>* aList) const {
    TGeometryCheck c;
    c.ZulAbstand = GetZulAbstandD(aBauteilposition, d, h);
    c.MaxAbstand = CalcMaxAbstandD(aList, aLeistenanordnung, aRundschnitt, c.ZulAbstand);
    return c;
}

bool TCustomSchienenstrangList::CheckBoth(double d, double h, TBauteilposition aBauteilposition,
                                          TLeistenanordnung aLeistenanordnung,
                                          std::vector<TSchienenstrang*>* aList,
                                          TCustomRundschnitt& aRundschnitt, TGeometryCheck& aC,
                                          TGeometryCheck& aD) {
    TGeometryCheck scratchC, scratchD;
    // The qualified name calls the base version directly, for its group numbering. An unqualified
    // call would dispatch to the override that called CheckBoth and recurse without end.
    TCustomSchienenstrangList::CheckGeometrie(d, h, aBauteilposition, aLeistenanordnung, aList, aRundschnitt,
                                              scratchC, scratchD);
    aC = GetGeometryCheckC(d, h, aBauteilposition, aLeistenanordnung, aRundschnitt, aList);
    aD = GetGeometryCheckD(d, h, aBauteilposition, aLeistenanordnung, aRundschnitt, aList);
    // Both checks have already run at this point, so offenders of area D are collected even when
    // area C fails.
    return aC.IsOK() && aD.IsOK();
}

// ---- the code lists ----

TGeometryCheck TSchienenstrangListSIA2003::GetGeometryCheckD(double d, double h, TBauteilposition p,
                                                             TLeistenanordnung a, TCustomRundschnitt& r,
                                                             std::vector<TSchienenstrang*>* l) {
    return CodeCheckD(d, h, p, a, r, l);
}

bool TSchienenstrangListSIA2003::CheckGeometrie(double d, double h, TBauteilposition p, TLeistenanordnung a,
                                                std::vector<TSchienenstrang*>* l, TCustomRundschnitt& r,
                                                TGeometryCheck& aC, TGeometryCheck& aD) {
    TCustomSchienenstrangList::CheckGeometrie(d, h, p, a, l, r, aC, aD);
    // Area C is not measured for this list: aC receives a fixed pair of values, and the verdict
    // rests on aD alone.
    aC = TGeometryCheck{0.0, 2147483647.0};
    aD = GetGeometryCheckD(d, h, p, a, r, l);
    return aD.IsOK();
}

// Generates the same three overrides for each list named below. They differ only in the permitted
// distances, which CodeCheckC and CodeCheckD fetch through the virtual GetZulAbstandC and
// GetZulAbstandD.
#define PZW_CODE_CHECKS_(Cls)                                                                             \
    TGeometryCheck Cls::GetGeometryCheckC(double d, double h, TBauteilposition p, TLeistenanordnung a,    \
                                          TCustomRundschnitt& r, std::vector<TSchienenstrang*>* l) {      \
        return CodeCheckC(d, h, p, a, r, l);                                                              \
    }                                                                                                     \
    TGeometryCheck Cls::GetGeometryCheckD(double d, double h, TBauteilposition p, TLeistenanordnung a,    \
                                          TCustomRundschnitt& r, std::vector<TSchienenstrang*>* l) {      \
        return CodeCheckD(d, h, p, a, r, l);                                                              \
    }                                                                                                     \
    bool Cls::CheckGeometrie(double d, double h, TBauteilposition p, TLeistenanordnung a,                 \
                             std::vector<TSchienenstrang*>* l, TCustomRundschnitt& r, TGeometryCheck& aC, \
                             TGeometryCheck& aD) {                                                        \
        return CheckBoth(d, h, p, a, l, r, aC, aD);                                                       \
    }
PZW_CODE_CHECKS_(TSchienenstrangListSIA2003Gutachten)
PZW_CODE_CHECKS_(TSchienenstrangListSIA2013)
PZW_CODE_CHECKS_(TSchienenstrangListSIA2013Gutachten)
PZW_CODE_CHECKS_(TSchienenstrangListEC2)
#undef PZW_CODE_CHECKS_

TGeometryCheck TSchienenstrangListECWand::GetGeometryCheckC(double, double, TBauteilposition,
                                                            TLeistenanordnung, TCustomRundschnitt&,
                                                            std::vector<TSchienenstrang*>* l) {
    TGeometryCheck c;
    double worst = 0.0;
    // Each direction is treated as a wall of its own, with its strings in list order, so
    // neighbours must follow each other in the list. Angles are compared as stored: -90 does not
    // match 270, and a string at any other angle is left out.
    for (double direction : {0.0, 180.0, 90.0, 270.0}) {
        std::vector<TSchienenstrang*> wall;
        for (const auto& s : FItems)
            if (SameValue(s->FAngle, direction)) wall.push_back(s.get());
        // Written as i + 1 < size because size() - 1 would wrap around to a huge unsigned value
        // for a direction without strings.
        for (std::size_t i = 0; i + 1 < wall.size(); ++i) {
            const TPoint3D a = wall[i]->FM, b = wall[i + 1]->FM;
            const double e = std::hypot(a.x - b.x, a.y - b.y);
            // Permitted distances can differ from string to string, so pairs are ranked by use of
            // the limit, not by length: 400 against 340 gives 1.18 and outranks 500 against 500
            // with 1.0. The result then holds 400 and 340. The limit is that of the first string
            // of the pair.
            const double ratio = e / wall[i]->FMaxAbstandC;
            if (ratio > worst) {
                worst = ratio;
                c.MaxAbstand = e;
                c.ZulAbstand = wall[i]->FMaxAbstandC;
                if (worst > 1.0 && l) {
                    l->push_back(wall[i]);
                    l->push_back(wall[i + 1]);
                }
            }
        }
    }
    return c;
}

// Skips the base version, so no group numbers are updated. The area D result is left as the caller
// passed it, and only area C decides.
bool TSchienenstrangListECWand::CheckGeometrie(double d, double h, TBauteilposition p, TLeistenanordnung a,
                                               std::vector<TSchienenstrang*>* l, TCustomRundschnitt& r,
                                               TGeometryCheck& aC, TGeometryCheck&) {
    aC = GetGeometryCheckC(d, h, p, a, r, l);
    return aC.IsOK();
}

}  // namespace pzw
