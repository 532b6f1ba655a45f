/*
 * Gathers straight plan pieces from the opening outlines and two perimeters into one list, then
 * measures a laid string against it. Each piece carries its own lengthening and clearance, so the
 * string test need not know where it came from. Both perimeters must already be cut at the
 * openings, because their segment types alone tell what is shadowed. ClipToSlab stands apart and
 * does not use the list.
 */
#include "design/opening_obstacles.h"

#include <algorithm>
#include <cmath>

#include "parameter/model/aussparung.h"
#include "parameter/model/custom_rundschnitt.h"
#include "parameter/model/rundschnittabschnitt.h"
#include "parameter/model/schienenstrang.h"

namespace pzw {

namespace {

bool IsShadowed(TRundschnitttyp aTyp) {
    return aTyp == rtRegularGap || aTyp == rtEdgeGap || aTyp == rtDividerGap;
}

// An arc segment as chords of at most 10 degrees, counter-clockwise from its start angle.
void AddArcChords(const TRundschnittabschnitt& aSegment, double aExtraReach, double aClearance,
                  std::vector<TStrangObstacle>& aObstacles) {
    const double a0 = aSegment.StartAngleLokalRad();
    // Raised by full turns until it exceeds the start: 350 to 15 degrees becomes 350 to 375, a
    // sweep of 25 and thus 3 chords. Equal angles count as a full circle.
    double a1 = aSegment.EndAngleLokalRad();
    while (a1 <= a0) a1 += 2 * M_PI;
    const int pieces = std::clamp(static_cast<int>(std::ceil((a1 - a0) / (M_PI / 18))), 1, 36);
    const TPoint3D c = aSegment.MittelPunkt();
    const double r = aSegment.Radius();
    const auto at = [&](int k) {
        const double a = a0 + (a1 - a0) * k / pieces;
        return TPoint3D{c.x + r * std::cos(a), c.y + r * std::sin(a), 0};
    };
    for (int k = 0; k < pieces; ++k) aObstacles.push_back({at(k), at(k + 1), aExtraReach, aClearance});
}

TPoint3D Flat(const TPoint3D& p) {
    return TPoint3D{p.x, p.y, 0};
}

// The distance of the point aP from the piece aA-aB.
double PointSegmentDistance(const TPoint3D& aP, const TPoint3D& aA, const TPoint3D& aB) {
    const double dx = aB.x - aA.x, dy = aB.y - aA.y;
    const double ll = dx * dx + dy * dy;
    // A piece of zero length keeps t = 0, which gives the distance to aA and avoids dividing by 0.
    double t = ll > 0 ? ((aP.x - aA.x) * dx + (aP.y - aA.y) * dy) / ll : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(aP.x - (aA.x + t * dx), aP.y - (aA.y + t * dy));
}

double Cross(const TPoint3D& o, const TPoint3D& a, const TPoint3D& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether the pieces a1-a2 and b1-b2 cross or touch.
bool PiecesMeet(const TPoint3D& a1, const TPoint3D& a2, const TPoint3D& b1, const TPoint3D& b2) {
    const double d1 = Cross(b1, b2, a1), d2 = Cross(b1, b2, a2);
    const double d3 = Cross(a1, a2, b1), d4 = Cross(a1, a2, b2);
    return ((d1 <= 0 && d2 >= 0) || (d1 >= 0 && d2 <= 0)) && ((d3 <= 0 && d4 >= 0) || (d3 >= 0 && d4 <= 0));
}

double PiecesDistance(const TPoint3D& a1, const TPoint3D& a2, const TPoint3D& b1, const TPoint3D& b2) {
    if (PiecesMeet(a1, a2, b1, b2)) return 0.0;
    // Pieces that do not cross are nearest at an end of one of them, so four point distances
    // suffice.
    return std::min({PointSegmentDistance(a1, b1, b2), PointSegmentDistance(a2, b1, b2),
                     PointSegmentDistance(b1, a1, a2), PointSegmentDistance(b2, a1, a2)});
}

}  // namespace

std::vector<TStrangObstacle> OpeningObstacles(const TAussparungList& aAussparungen,
                                              const TCustomRundschnitt& aNachweisschnitt,
                                              const TCustomRundschnitt& aSchnitt6d) {
    std::vector<TStrangObstacle> obstacles;
    if (aAussparungen.Count() == 0) return obstacles;
    for (int i = 0; i < aAussparungen.Count(); ++i) {
        const TPoint3DList& border = aAussparungen[i].Border();
        const int n = border.Count();
        // The modulo closes the outline from the last point back to the first; a border of fewer
        // than two points adds nothing.
        for (int k = 0; k < n && n >= 2; ++k)
            obstacles.push_back({Flat(border[k]), Flat(border[(k + 1) % n]), 0.0, kObstacleClearance});
    }
    // The result check follows a string's centre line 200 beyond its end across these pieces.
    for (const auto& segment : aNachweisschnitt.List()) {
        if (!IsShadowed(segment->Typ())) continue;
        if (segment->IsArc())
            AddArcChords(*segment, 200.0, 0.0, obstacles);
        else
            obstacles.push_back({Flat(segment->P1()), Flat(segment->P2()), 200.0, 0.0});
    }
    // Where a run of shadowed pieces of the 6 d perimeter begins and where it ends, from the
    // rail-axis centre of the piece there.
    const auto& segments = aSchnitt6d.List();
    // The perimeter is treated as closed, so a run may wrap past the list's start. Starting from a
    // shadowed last segment keeps such a run whole: shadowed, open, shadowed yields one end line
    // and one start line. A wholly shadowed perimeter yields none.
    const TRundschnittabschnitt* run =
        !segments.empty() && IsShadowed(segments.back()->Typ()) ? segments.back().get() : nullptr;
    for (const auto& segment : segments) {
        if (IsShadowed(segment->Typ())) {
            if (!run)
                obstacles.push_back({Flat(segment->MittelPunktSchienenAchse()), Flat(segment->P1()), 0.0,
                                     kObstacleClearance});
            // Moves on to the latest shadowed piece, since the closing line needs the P2 of the
            // run's last one.
            run = segment.get();
        } else if (run) {
            obstacles.push_back(
                {Flat(run->MittelPunktSchienenAchse()), Flat(run->P2()), 0.0, kObstacleClearance});
            run = nullptr;
        }
    }
    return obstacles;
}

bool StrangReachesObstacle(const TSchienenstrang& aStrang, const std::vector<TStrangObstacle>& aObstacles) {
    const TAnkerschiene* first = aStrang.First();
    if (!first) return false;
    const double start = first->FStart;
    const double end = start + aStrang.Length();
    const TPoint3D from = Flat(aStrang.PointAt(start));
    for (const TStrangObstacle& o : aObstacles) {
        // Only the far end is lengthened: a string from 150 with length 600 is tested to 750
        // against an outline and to 950 against a design perimeter piece.
        const TPoint3D to = Flat(aStrang.PointAt(end + o.ExtraReach));
        // A distance equal to the clearance already counts as reached.
        if (PiecesDistance(from, to, o.P1, o.P2) <= o.Clearance) return true;
    }
    return false;
}

bool ClipToSlab(const TPoint3D& aP1, const TPoint3D& aP2, const TPoint3D& aOrigin, const TPoint3D& aNormal,
                double aFrom, double aTo, double& aT0, double& aT1) {
    const double s1 = (aP1.x - aOrigin.x) * aNormal.x + (aP1.y - aOrigin.y) * aNormal.y;
    const double s2 = (aP2.x - aOrigin.x) * aNormal.x + (aP2.y - aOrigin.y) * aNormal.y;
    double t0 = 0.0, t1 = 1.0;
    const double ds = s2 - s1;
    // A piece parallel to the strip has no crossing to divide by; it lies inside with its whole
    // length or not at all.
    if (std::fabs(ds) < 1e-12) {
        if (s1 < aFrom || s1 > aTo) return false;
    } else {
        // s1 = -10, s2 = 30 and a strip from 0 to 20 give 0.25 and 0.75. A piece running against
        // the normal yields them in reverse, hence the swap.
        double ta = (aFrom - s1) / ds, tb = (aTo - s1) / ds;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    // Written only on success, so after false the caller's values are unchanged. Touching the
    // strip in one point succeeds with both equal.
    aT0 = t0;
    aT1 = t1;
    return true;
}

}  // namespace pzw
