// The cuts of a control perimeter by the slab's openings.
//
// All openings cut in one pass: for each piece of the perimeter the bounds of every opening's
// sector that fall on it are gathered, sorted along the piece and the piece is split there once;
// each resulting piece is then marked when it lies in the shadow of some opening, found by a
// binary search over the sectors sorted by their start. The pass takes n log n in the number of
// openings, where one opening after another took the square.
#include <algorithm>
#include <memory>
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

bool IsArcPiece(const TRundschnittabschnitt& aSeg) {
    return aSeg.IsArc() && !aSeg.IsLine();
}

// How far along the piece a point on it lies: the share of the chord for a line, the angle from
// the local start for an arc.
double Along(const TRundschnittabschnitt& aSeg, const TPoint3D& X) {
    if (IsArcPiece(aSeg))
        return TRundschnittabschnitt::Normalize(VectorAngleInDegree(X - aSeg.MittelPunkt()) -
                                                aSeg.StartAngleLokal());
    const TPoint3D d = aSeg.P2() - aSeg.P1();
    const double length2 = d.x * d.x + d.y * d.y + d.z * d.z;
    if (length2 == 0) return 0;
    const TPoint3D v = X - aSeg.P1();
    return (v.x * d.x + v.y * d.y + v.z * d.z) / length2;
}

// The sectors of the openings seen from one rail-axis centre, for the question whether a piece
// lies in the shadow of any of them. A sector [S, E] starting above 0 holds a piece whose
// directions s, e (seen from the centre) have S <= s + 1e-6 and e - 1e-6 <= E; a sector that
// starts at or below 0 (it straddles the positive x axis) also takes each of the two one turn
// lower. Every such test asks for a sector with S <= lo and E >= hi: the sectors sorted by S
// with the running largest E answer it by a binary search.
class TShadows {
  public:
    void Add(double aStart, double aEnd) { (aStart <= 0 ? fStraddling : fAbove).push_back({aStart, aEnd}); }
    void Prepare() {
        Prepare(fAbove);
        Prepare(fStraddling);
    }
    bool InShadow(double s, double e) const {
        const double a = s + kNear, b = e - kNear;
        if (Holds(fAbove, a, b)) return true;
        for (const double x : {a, a - 360})
            for (const double y : {b, b - 360})
                if (Holds(fStraddling, x, y)) return true;
        return false;
    }

  private:
    struct TSector {
        double S, E;
        double MostE = 0;  // the largest E of this and every sector before it
    };
    static void Prepare(std::vector<TSector>& aSectors) {
        std::sort(aSectors.begin(), aSectors.end(),
                  [](const TSector& l, const TSector& r) { return l.S < r.S; });
        double most = -1e300;
        for (TSector& s : aSectors) most = s.MostE = std::max(most, s.E);
    }
    // A sector holds both x and y.
    static bool Holds(const std::vector<TSector>& aSectors, double x, double y) {
        const double lo = std::min(x, y), hi = std::max(x, y);
        const auto past = std::upper_bound(aSectors.begin(), aSectors.end(), lo,
                                           [](double value, const TSector& s) { return value < s.S; });
        return past != aSectors.begin() && std::prev(past)->MostE >= hi;
    }

    std::vector<TSector> fAbove;
    std::vector<TSector> fStraddling;
};

// The sectors of every cutting opening seen from one rail-axis centre (a perimeter has a few).
struct TCentreSectors {
    TPoint3D M;
    std::vector<std::pair<double, double>> Sectors;  // as GetGapSector gives them
    TShadows Shadows;
};

// A point where a piece is cut, with how far along the piece it lies.
struct TCut {
    double At;
    TPoint3D X;
};

// The piece from aFrom to aTo of aSeg (an arc with the local angles of the new ends).
std::unique_ptr<TRundschnittabschnitt> PieceOf(const TRundschnittabschnitt& aSeg, const TPoint3D& aFrom,
                                               const TPoint3D& aTo, bool aNewStart, bool aNewEnd) {
    auto piece = std::make_unique<TRundschnittabschnitt>(aSeg);
    piece->SetP1(aFrom);
    piece->SetP2(aTo);
    if (IsArcPiece(aSeg)) {
        if (aNewStart) piece->SetStartAngleLokal(VectorAngleInDegree(aFrom - aSeg.MittelPunkt()));
        if (aNewEnd) piece->SetEndAngleLokal(VectorAngleInDegree(aTo - aSeg.MittelPunkt()));
    }
    return piece;
}

}  // namespace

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
    std::vector<const TAussparung*> cutting;
    for (int i = 0; i < aGaps.Count(); ++i) {
        TAussparung& gap = aGaps[i];
        if (aSchnitt6d) gap.FValid = IsAussparungInArea(area, gap, aStahlPilzInfo);
        if (IsWandecke) {
            const double direction = NormalizeAngle(VectorAngleInDegree(gap.MittelPunkt()));
            if (!(direction >= 90.0 && direction <= 360.0)) gap.FValid = false;
        }
        if (gap.FValid) cutting.push_back(&gap);
    }
    if (!cutting.empty()) CutByGaps(cutting);
}

void TCustomRundschnitt::CutByGaps(const std::vector<const TAussparung*>& aGaps) {
    // The sectors of every opening, once per rail-axis centre.
    std::vector<TCentreSectors> centres;
    const auto centreOf = [&](const TPoint3D& M) -> TCentreSectors& {
        for (TCentreSectors& c : centres)
            if (c.M.x == M.x && c.M.y == M.y && c.M.z == M.z) return c;
        TCentreSectors& c = centres.emplace_back();
        c.M = M;
        c.Sectors.reserve(aGaps.size());
        for (const TAussparung* gap : aGaps) {
            const auto [S, E] = GetGapSector(*gap, M);
            c.Sectors.emplace_back(S, E);
            c.Shadows.Add(S, E);
        }
        c.Shadows.Prepare();
        return c;
    };

    TAbschnittList::TItems pieces;
    pieces.reserve(FList.size() + 2 * aGaps.size());
    std::vector<TCut> cuts;
    for (auto& item : FList) {
        const TRundschnittabschnitt& seg = *item;
        const TPoint3D M = seg.MittelPunktSchienenAchse();
        const TCentreSectors& centre = centreOf(M);
        const double s = seg.StartAngleMDeg(), e = seg.EndAngleMDeg();
        const TPoint3D P1 = seg.P1(), P2 = seg.P2();
        // Where the sector bounds fall on the piece: both bounds of an opening cut only when both
        // rays cross it, and an arc is not cut by them when either crossing lies at its end; a
        // single bound cuts where its ray crosses.
        cuts.clear();
        for (auto [S, E] : centre.Sectors) {
            bool startInside, endInside;
            if (s >= e) {
                // The piece passes 0 as seen from its rail-axis centre.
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
            TPoint3D C, A;
            if (startInside && endInside) {
                if (!RayCrossing(seg, M, S, C) || !RayCrossing(seg, M, E, A)) continue;
                if (IsArcPiece(seg) && (C.Distance(P1) <= kNear || A.Distance(P2) <= kNear)) continue;
                cuts.push_back({0, C});
                cuts.push_back({0, A});
            } else if (startInside || endInside) {
                if (RayCrossing(seg, M, startInside ? S : E, C)) cuts.push_back({0, C});
            }
        }
        // No cut within 1e-6 of the piece's ends or of the cut before.
        std::erase_if(cuts,
                      [&](const TCut& c) { return c.X.Distance(P1) <= kNear || c.X.Distance(P2) <= kNear; });
        for (TCut& c : cuts) c.At = Along(seg, c.X);
        std::sort(cuts.begin(), cuts.end(), [](const TCut& l, const TCut& r) { return l.At < r.At; });
        const std::size_t first = pieces.size();
        TPoint3D from = P1;
        bool newStart = false;
        for (const TCut& c : cuts) {
            if (c.X.Distance(from) <= kNear) continue;
            pieces.push_back(PieceOf(seg, from, c.X, newStart, true));
            from = c.X;
            newStart = true;
        }
        if (newStart)
            pieces.push_back(PieceOf(seg, from, P2, true, false));
        else
            pieces.push_back(std::move(item));
        // Marking.
        for (std::size_t k = first; k < pieces.size(); ++k) {
            TRundschnittabschnitt& piece = *pieces[k];
            if (centre.Shadows.InShadow(piece.StartAngleMDeg(), piece.EndAngleMDeg()))
                piece.SetTyp(GapKindOf(piece.Typ()));
        }
    }
    FList.clear();
    std::vector<std::pair<double, double>> global;
    global.reserve(pieces.size());
    for (auto& piece : pieces) {
        global.emplace_back(piece->StartAngleGlobalDeg(), piece->EndAngleGlobalDeg());
        FList.push_back(std::move(piece));
    }
    SortByAngles(global);
}

}  // namespace pzw
