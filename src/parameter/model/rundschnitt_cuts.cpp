// The cuts of a control perimeter by the slab's openings.
#include <memory>
#include <unordered_map>
#include <vector>

#include "geometry/angles.h"
#include "geometry/intersections.h"
#include "geometry/point_list.h"
#include "parameter/core/custom_parameter.h"
#include "parameter/model/custom_rundschnitt.h"

namespace pzw {

namespace {

constexpr double kRayLength = 10000.0;
constexpr double kNear = 1e-6;

// The first crossing of the ray from aFrom in direction aAngle (degrees) with the piece.
bool RayCrossing(const TRundschnittabschnitt& aSeg, const TPoint3D& aFrom, double aAngle, TPoint3D& X) {
    const TPoint3D to = aFrom.NewPointPolar(kRayLength, aAngle);
    if (aSeg.IsLine()) return IntersectLines(aFrom, to, aSeg.P1(), aSeg.P2(), X, true, 1e-10L);
    if (!aSeg.IsArc()) return false;
    TPoint3DList list;
    IntersectLineArc(aFrom, to - aFrom, aSeg.MittelPunkt(), TPoint3D{0.0, 0.0, 1.0}, aSeg.Radius(),
                     aSeg.StartAngleLokalRad(), aSeg.EndAngleLokalRad(), list, true);
    if (list.Count() == 0) return false;
    X = list.First();
    return true;
}

TRundschnitttyp GapKindOf(TRundschnitttyp aTyp) {
    switch (aTyp) {
        case rtRegular:
            return rtRegularGap;
        case rtEdge:
            return rtEdgeGap;
        case rtDivider:
            return rtDividerGap;
        default:
            return aTyp;
    }
}

}  // namespace

// Per piece the directions of its ends seen from its rail-axis centre (s, e) and from the origin
// (gs, ge). A piece keeps its entry until a cut splits it; pieces are not freed during a run of
// cuts, so an address names one piece throughout.
struct TCustomRundschnitt::TAngleCache {
    struct TAngles {
        double s, e, gs, ge;
    };
    const TAngles& Of(const TRundschnittabschnitt& aSeg) {
        const auto [it, added] = FMap.try_emplace(&aSeg);
        if (added)
            it->second = {aSeg.StartAngleMDeg(), aSeg.EndAngleMDeg(), aSeg.StartAngleGlobalDeg(),
                          aSeg.EndAngleGlobalDeg()};
        return it->second;
    }
    void Forget(const TRundschnittabschnitt& aSeg) { FMap.erase(&aSeg); }

  private:
    std::unordered_map<const TRundschnittabschnitt*, TAngles> FMap;
};

bool TCustomRundschnitt::IsAussparungInRundschnitt(const TAussparung& aGap,
                                                   const TStahlpilzInfo& aStahlPilzInfo) const {
    return IsAussparungInArea(AsArea(), aGap, aStahlPilzInfo);
}

bool TCustomRundschnitt::IsAussparungInArea(const TPointList& aArea, const TAussparung& aGap,
                                            const TStahlpilzInfo& aStahlPilzInfo) {
    const TPointList outline = aGap.Border().ToPointList();
    if (!PolygonsOverlap(aArea, outline)) return false;
    return !aStahlPilzInfo.IsVorhanden || !PolygonsOverlap(outline, aStahlPilzInfo.Points);
}

void TCustomRundschnitt::IntersectGaps(TAussparungList& aGaps, const TStahlpilzInfo& aStahlPilzInfo,
                                       bool aSchnitt6d, bool IsWandecke) {
    // The enclosed area of the uncut perimeter; cuts do not change it.
    const TPointList area = aSchnitt6d ? AsArea() : TPointList{};
    TAngleCache angles;
    for (int i = 0; i < aGaps.Count(); ++i) {
        TAussparung& gap = aGaps[i];
        if (aSchnitt6d) gap.FValid = IsAussparungInArea(area, gap, aStahlPilzInfo);
        if (IsWandecke) {
            const double direction = NormalizeAngle(VectorAngleInDegree(gap.MittelPunkt()));
            if (!(direction >= 90.0 && direction <= 360.0)) gap.FValid = false;
        }
        if (gap.FValid) IntersectGap(gap, angles);
    }
}

void TCustomRundschnitt::IntersectGap(const TAussparung& aGap, TAngleCache& aAngles) {
    // The sector seen from each rail-axis centre, computed once per centre (a perimeter has a
    // few of them).
    struct TSector {
        TPoint3D M;
        double S, E;
    };
    std::vector<TSector> sectors;
    const auto sectorOf = [&](const TPoint3D& M) -> const TSector& {
        for (const TSector& s : sectors)
            if (s.M.x == M.x && s.M.y == M.y && s.M.z == M.z) return s;
        const auto [S, E] = GetGapSector(aGap, M);
        sectors.push_back({M, S, E});
        return sectors.back();
    };
    // Splitting; the pieces appended here are not visited again.
    for (std::size_t k = FList.size(); k-- > 0;) {
        const TRundschnittabschnitt& seg = *FList[k];
        const TSector sector = sectorOf(seg.MittelPunktSchienenAchse());
        double S = sector.S, E = sector.E;
        const auto [s, e, gs, ge] = aAngles.Of(seg);
        bool startInside, endInside;
        if (s >= e) {
            // The angles come as parameters: a structured binding is no variable a lambda may
            // capture before C++20's later rules, which not every compiler has.
            const auto inside = [](double x, double from, double to) {
                return (from - 360 <= x && x <= to) || (from <= x && x - 360 <= to);
            };
            startInside = inside(S, s, e);
            endInside = inside(E, s, e);
        } else {
            S = TRundschnittabschnitt::Normalize(S);
            E = TRundschnittabschnitt::Normalize(E);
            startInside = s <= S && S <= e;
            endInside = s <= E && E <= e;
        }
        bool split = false;
        if (startInside && endInside)
            split = SplitAtAngles(k, S, E);
        else if (startInside)
            split = SplitAtAngle(k, S);
        else if (endInside)
            split = SplitAtAngle(k, E);
        if (split) aAngles.Forget(seg);
    }
    // Marking.
    std::vector<std::pair<double, double>> global;
    global.reserve(FList.size());
    for (std::size_t k = 0; k < FList.size(); ++k) {
        TRundschnittabschnitt* seg = FList[k];
        const TSector sector = sectorOf(seg->MittelPunktSchienenAchse());
        const double S = sector.S, E = sector.E;
        const auto [s, e, gs, ge] = aAngles.Of(*seg);
        global.emplace_back(gs, ge);
        const auto in = [&](double x) { return S <= x && x <= E; };
        const bool shadow =
            S <= 0 ? (in(s + kNear) || in(s - 360 + kNear)) && (in(e - kNear) || in(e - 360 - kNear))
                   : in(s + kNear) && in(e - kNear);
        if (shadow) seg->SetTyp(GapKindOf(seg->Typ()));
    }
    SortByAngles(global);
}

bool TCustomRundschnitt::SplitAtAngle(std::size_t aIndex, double aAngle) {
    const TRundschnittabschnitt& seg = *FList[aIndex];
    TPoint3D X;
    if (!RayCrossing(seg, seg.MittelPunktSchienenAchse(), aAngle, X)) return false;
    return SplitAtPoint(aIndex, X);
}

bool TCustomRundschnitt::SplitAtAngles(std::size_t aIndex, double aStartAngle, double aEndAngle) {
    TRundschnittabschnitt& seg = *FList[aIndex];
    const TPoint3D M = seg.MittelPunktSchienenAchse();
    TPoint3D C, A;
    if (!RayCrossing(seg, M, aStartAngle, C) || !RayCrossing(seg, M, aEndAngle, A)) return false;
    const TPoint3D oldP2 = seg.P2();
    if (seg.IsLine()) {
        if (A.Distance(oldP2) > kNear) {
            auto tail = std::make_unique<TRundschnittabschnitt>(seg);
            tail->SetP1(A);
            FList.push_back(std::move(tail));
        }
        seg.SetP2(C);
        if (C.Distance(A) > kNear) {
            auto middle = std::make_unique<TRundschnittabschnitt>(seg);
            middle->SetP1(C);
            middle->SetP2(A);
            FList.push_back(std::move(middle));
        }
        return true;
    }
    if (C.Distance(seg.P1()) <= kNear || A.Distance(oldP2) <= kNear) return false;
    const double angleC = VectorAngleInDegree(C - seg.MittelPunkt());
    const double angleA = VectorAngleInDegree(A - seg.MittelPunkt());
    auto tail = std::make_unique<TRundschnittabschnitt>(seg);
    tail->SetP1(A);
    tail->SetStartAngleLokal(angleA);
    seg.SetP2(C);
    seg.SetEndAngleLokal(angleC);
    auto middle = C.Distance(A) > kNear ? std::make_unique<TRundschnittabschnitt>(seg) : nullptr;
    FList.push_back(std::move(tail));
    if (middle) {
        middle->SetP1(C);
        middle->SetP2(A);
        middle->SetStartAngleLokal(angleC);
        middle->SetEndAngleLokal(angleA);
        FList.push_back(std::move(middle));
    }
    return true;
}

}  // namespace pzw
