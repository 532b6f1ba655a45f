/*
 * Builds the perimeters around a support as ordered chains of lines and arcs, with the support's
 * centre at the origin. InitRundschnitt picks the shape by support type. Near a slab edge the
 * rectangular and round forms build several candidates, let ChooseRandShape or ChooseEckShape pick
 * one and copy its segments. These forms are built for the top and left edges; the other sides
 * come from turning or mirroring the finished chain, and the edge set FReander has to move with
 * it. The code classes share this geometry and supply the rules for how much of a long side
 * counts.
 */
#include "design/rundschnitt_ec2.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "geometry/tolerance.h"
#include "parameter/core/custom_parameter.h"
#include "parameter/model/stahlpilz.h"
#include "parameter/model/stuetze.h"
#include "units/checked_int.h"
#include "units/units.h"

namespace pzw {

// The base is registered with a null factory and the one field FReander; the two code classes
// register no field of their own.
PZW_PERSIST_REGISTER(TRundschnittFormen, TCustomRundschnitt, "RundschnittEC2.TRundschnittFormen") {
    c.Factory(nullptr);
    PZW_FIELD(FReander);
}

PZW_PERSIST_REGISTER(TRundschnittEC2, TRundschnittFormen, "RundschnittEC2.TRundschnittEC2") {}

PZW_PERSIST_REGISTER(TRundschnittSIA2013, TRundschnittFormen, "RundschnittSIA2013.TRundschnittSIA2013") {}

namespace {

// Half the length of the lines that stand for the slab edges in the crossing tests. It must reach
// beyond the perimeters, or a crossing would be missed.
constexpr double kFar = 50000.0;

// Smaller and not the same within the kernel's default tolerance.
bool Less(double p, double q) {
    // Values equal within the tolerance count as not smaller, so rounding noise neither reduces a
    // side nor decides between two shapes.
    return p < q && !SameValue(p, q);
}

TPoint3D P(double x, double y) {
    return TPoint3D{x, y, 0.0};
}

bool Crosses(const TCustomRundschnitt& aChain, const TPoint3D aLine[2]) {
    TPoint3D X;
    return aChain.IntersectLine(aLine[0], aLine[1], X);
}

}  // namespace

// Returns 1 for the edge shape and 0 for the interior one. An interior shape that crosses the slab
// edge is ruled out whatever its length; otherwise the edge shape must be strictly shorter. An
// edge length of 3600 against 4000 gives 1, two lengths of 4000 give 0.
int ChooseRandShape(bool aAlwaysFlup, const TCustomRundschnitt& aInterior, const TCustomRundschnitt& aEdge,
                    const TPoint3D& aLine1, const TPoint3D& aLine2) {
    if (aAlwaysFlup) return 1;
    const TPoint3D line[2] = {aLine1, aLine2};
    if (Crosses(aInterior, line)) return 1;
    return Less(aEdge.u(0), aInterior.u(0)) ? 1 : 0;
}

// The candidates must come in the order interior, top edge, left edge, corner, which kEckReander
// follows too. With valid lengths of 5000, 4200, 4200 and 4600, candidates 0 and 1 fail against a
// later 4200 and candidate 2 wins. Unlike the choice at a single edge, a tie goes to the later
// shape.
int ChooseEckShape(bool aAlwaysFlup, const TCustomRundschnitt* const aCandidates[4],
                   const TPoint3D aTopLine[2], const TPoint3D aLeftLine[2]) {
    if (aAlwaysFlup) return 3;
    // Each shape is tested against the edge lines it does not itself run to: the top form against
    // the left line, the left form against the top line. The corner form is always allowed, so
    // there is a result in every case.
    const bool valid[4] = {!Crosses(*aCandidates[0], aLeftLine) && !Crosses(*aCandidates[0], aTopLine),
                           !Crosses(*aCandidates[1], aLeftLine), !Crosses(*aCandidates[2], aTopLine), true};
    double u[4];
    for (int i = 0; i < 4; ++i) u[i] = valid[i] ? aCandidates[i]->u(0) : static_cast<double>(INT_MAX);
    // A candidate wins when it is strictly shorter than every later valid one.
    for (int i = 0; i < 3; ++i) {
        if (!valid[i]) continue;
        bool wins = true;
        for (int j = i + 1; j < 4; ++j)
            if (valid[j] && !Less(u[i], u[j])) wins = false;
        if (wins) return i;
    }
    return 3;
}

// Appends segments to a perimeter step by step from a start point.
class TRundschnittFormen::TWalker {
  public:
    // The cast is unchecked, so the target must really be a TRundschnittFormen; it must also
    // outlive the walker.
    TWalker(TCustomRundschnitt& aTarget, const TPoint3D& aStart)
        : FTarget(static_cast<TRundschnittFormen&>(aTarget)) {
        FP2 = aStart;
    }
    void Line(const TPoint3D& aTo, const TPoint3D& aRail, TRundschnitttyp aTyp = rtRegular) {
        // A call names just the new end. Where the segment starts is carried in FP1 and FP2, so
        // the order of calls is the order of the chain.
        FTarget.AddAbschnitt(FP1, FP2, aTo, ZeroPoint3D, aRail, 0.0, aTyp);
    }
    void Arc(const TPoint3D& aTo, const TPoint3D& aCentre, double aRadius, const TPoint3D& aRail,
             TRundschnitttyp aTyp = rtRegular) {
        FTarget.AddAbschnitt(FP1, FP2, aTo, aCentre, aRail, aRadius, aTyp);
    }

  private:
    TRundschnittFormen& FTarget;
    TPoint3D FP1, FP2;
};

// The candidates of the edge and corner choices: shapes built from lengths already counted.
class TRundschnittFormen::TKandidat final : public TRundschnittFormen {
  protected:
    // Placeholder values that let the class be created as an object. Candidates get finished
    // measures from the calling object's Mass; calling Mass on a candidate would use these in
    // place of the code's rules.
    TSeiten EffektiveSeiten(double, double, double) const override { return {}; }
    bool IsOvalReduziert(double, double, double) const override { return false; }
    double OvalLaenge(double, double, double) const override { return 0.0; }
    bool HasWandDurchgehend() const override { return false; }
};

// The measures of a rectangle: a and b are its half sides, hx and hy half the counted lengths,
// capped at the half sides. rx and ry tell whether a side is longer than what counts. Q holds the
// rail centres counter-clockwise from the top right quadrant.
struct TRundschnittFormen::TRechteckMass {
    double a, b, R, hx, hy;
    bool rx, ry;
    TPoint3D Q[4];
};

// For A = 1200, B = 300 and d = 200, b1 = min(300, 600) = 300 and a1 = min(1200, 600, 900) = 600.
// So Lx is 600, Ly is 300 and only the x side is reduced. The last limit on a1 depends on b1,
// which therefore comes first.
TRundschnittFormen::TSeiten TRundschnittEC2::EffektiveSeiten(double A, double B, double d) const {
    const double amin = std::min(A, B), amax = std::max(A, B);
    const double b1 = std::min(amin, 3 * d);
    const double a1 = std::min({amax, 2 * amin, 6 * d - b1});
    TSeiten s;
    s.Lx = A <= B ? b1 : a1;
    s.Ly = A <= B ? a1 : b1;
    s.rx = Less(s.Lx, A);
    s.ry = Less(s.Ly, B);
    return s;
}

// A ratio of exactly 2 or 0.5 still counts as not reduced.
bool TRundschnittEC2::IsOvalReduziert(double A, double B, double) const {
    return A / B < 0.5 || A / B > 2.0;
}

double TRundschnittEC2::OvalLaenge(double A, double B, double d) const {
    const TSeiten s = EffektiveSeiten(A, B, d);
    return std::max(s.Lx, s.Ly);
}

// Both directions count 3d whatever the side measures. Lx can thus be longer than A, and Mass has
// to cap it.
TRundschnittFormen::TSeiten TRundschnittSIA2013::EffektiveSeiten(double A, double B, double d) const {
    TSeiten s;
    s.Lx = s.Ly = 3 * d;
    s.rx = Less(s.Lx, A);
    s.ry = Less(s.Ly, B);
    return s;
}

// The ratio alone is not enough here: 500 by 200 with d = 200 has a ratio of 2.5, but both sides
// are below 600, so the oval is not reduced.
bool TRundschnittSIA2013::IsOvalReduziert(double A, double B, double d) const {
    return (A / B < 0.5 || A / B > 2.0) && (A >= 3 * d || B >= 3 * d);
}

double TRundschnittSIA2013::OvalLaenge(double, double, double d) const {
    return 3 * d;
}

// B comes before A in these parameters, but after it in EffektiveSeiten; both are doubles, so a
// swap would go unnoticed.
TRundschnittFormen::TRechteckMass TRundschnittFormen::Mass(double R, double d, double B, double A) const {
    const TSeiten s = EffektiveSeiten(A, B, d);
    TRechteckMass m;
    m.a = A / 2;
    m.b = B / 2;
    m.R = R;
    m.rx = s.rx;
    m.ry = s.ry;
    m.hx = std::min(m.a, s.Lx / 2);
    m.hy = std::min(m.b, s.Ly / 2);
    // Puts the rail centre in the middle of the counted piece at the corner. With A = 1200 and Lx
    // = 600 that piece runs from 300 to 600 and qx = 600 - 150 = 450. Without reduction the
    // centres fall together on the axis.
    const double qx = s.rx ? m.a - s.Lx / 4 : 0.0, qy = s.ry ? m.b - s.Ly / 4 : 0.0;
    m.Q[0] = P(qx, qy);
    m.Q[1] = P(-qx, qy);
    m.Q[2] = P(-qx, -qy);
    m.Q[3] = P(qx, -qy);
    return m;
}

// Walks counter-clockwise from (a + R, 0) in numbered steps, so that the edge forms can run a part
// of them and put their own lines in between. A step starts where the one before it ended, so
// lines that replace some steps must end where the next step expects to begin.
void TRundschnittFormen::RechteckSteps(TWalker& w, const TRechteckMass& m, int aFirst, int aLast) {
    const double a = m.a, b = m.b, R = m.R, hx = m.hx, hy = m.hy;
    const TPoint3D* Q = m.Q;
    for (int step = aFirst; step <= aLast; ++step) {
        switch (step) {
            case 1:
                // Left out when the side is not reduced: hy then equals b, and step 2 covers the
                // whole way from y = 0.
                if (m.ry) w.Line(P(a + R, b - hy), Q[0], rtDivider);
                break;
            case 2:
                w.Line(P(a + R, b), Q[0]);
                break;
            case 3:
                w.Arc(P(a, b + R), P(a, b), R, Q[0]);
                break;
            case 4:
                w.Line(P(a - hx, b + R), Q[0]);
                break;
            case 5:
                // With a = 600 and hx = 300 this bridges x = 300 to -300. It is split at 0 because
                // the rail centre changes there from Q[0] to Q[1].
                if (m.rx) {
                    w.Line(P(0, b + R), Q[0], rtDivider);
                    w.Line(P(-a + hx, b + R), Q[1], rtDivider);
                }
                break;
            case 6:
                w.Line(P(-a, b + R), Q[1]);
                break;
            case 7:
                w.Arc(P(-a - R, b), P(-a, b), R, Q[1]);
                break;
            case 8:
                w.Line(P(-a - R, b - hy), Q[1]);
                break;
            case 9:
                if (m.ry) {
                    w.Line(P(-a - R, 0), Q[1], rtDivider);
                    w.Line(P(-a - R, -b + hy), Q[2], rtDivider);
                }
                break;
            case 10:
                w.Line(P(-a - R, -b), Q[2]);
                break;
            case 11:
                w.Arc(P(-a, -b - R), P(-a, -b), R, Q[2]);
                break;
            case 12:
                w.Line(P(-a + hx, -b - R), Q[2]);
                break;
            case 13:
                if (m.rx) {
                    w.Line(P(0, -b - R), Q[2], rtDivider);
                    w.Line(P(a - hx, -b - R), Q[3], rtDivider);
                }
                break;
            case 14:
                w.Line(P(a, -b - R), Q[3]);
                break;
            case 15:
                w.Arc(P(a + R, -b), P(a, -b), R, Q[3]);
                break;
            case 16:
                w.Line(P(a + R, -b + hy), Q[3]);
                break;
            case 17:
                // Closes the chain of a reduced side. Without reduction step 16 has already
                // reached the start point, as -b + hy is 0.
                if (m.ry) w.Line(P(a + R, 0), Q[3], rtDivider);
                break;
            default:
                break;
        }
    }
}

void TRundschnittFormen::AddRechteck(const TRechteckMass& m) {
    TWalker w(*this, P(m.a + m.R, 0));
    RechteckSteps(w, m, 1, 17);
}

// Stands in for steps 3 to 8: the upper arcs and the top side give way to a straight run up to the
// edge at b + eB and back down. The last line ends at b - hy, as step 8 does, so that step 9 can
// follow.
void TRundschnittFormen::AddRechteckRandOben(const TRechteckMass& m, double eB) {
    const double a = m.a, b = m.b, R = m.R;
    TWalker w(*this, P(a + R, 0));
    RechteckSteps(w, m, 1, 2);
    w.Line(P(a + R, b + eB), m.Q[0]);
    w.Line(P(0, b + eB), m.Q[0], rtEdge);
    w.Line(P(-a - R, b + eB), m.Q[1], rtEdge);
    w.Line(P(-a - R, b), m.Q[1]);
    w.Line(P(-a - R, b - m.hy), m.Q[1]);
    RechteckSteps(w, m, 9, 17);
}

// Stands in for steps 6 to 12 in the same way; the line to -a + hx ends where step 12 would.
void TRundschnittFormen::AddRechteckRandLinks(const TRechteckMass& m, double eA) {
    const double a = m.a, b = m.b, R = m.R;
    TWalker w(*this, P(a + R, 0));
    RechteckSteps(w, m, 1, 5);
    w.Line(P(-a, b + R), m.Q[1]);
    w.Line(P(-a - eA, b + R), m.Q[1]);
    w.Line(P(-a - eA, 0), m.Q[1], rtEdge);
    w.Line(P(-a - eA, -b - R), m.Q[2], rtEdge);
    w.Line(P(-a, -b - R), m.Q[2]);
    w.Line(P(-a + m.hx, -b - R), m.Q[2]);
    RechteckSteps(w, m, 13, 17);
}

// Replaces steps 3 to 12 by a single run along the top and left edges, leaving the arc at the
// lower right.
void TRundschnittFormen::AddRechteckEcke(const TRechteckMass& m, double eB, double eA) {
    const double a = m.a, b = m.b, R = m.R;
    TWalker w(*this, P(a + R, 0));
    RechteckSteps(w, m, 1, 2);
    w.Line(P(a + R, b + eB), m.Q[0]);
    w.Line(P(0, b + eB), m.Q[0], rtEdge);
    w.Line(P(-a - eA, b + eB), m.Q[1], rtEdge);
    w.Line(P(-a - eA, 0), m.Q[1], rtEdge);
    w.Line(P(-a - eA, -b - R), m.Q[2], rtEdge);
    w.Line(P(-a, -b - R), m.Q[2]);
    w.Line(P(-a + m.hx, -b - R), m.Q[2]);
    RechteckSteps(w, m, 13, 17);
}

// Clones the segments, because the source is a local candidate that keeps its own. FReander is not
// taken over, so the caller has to set it.
void TRundschnittFormen::TakeChain(const TCustomRundschnitt& aSource) {
    FList.clear();
    for (const auto& seg : aSource.List()) FList.push_back(std::make_unique<TRundschnittabschnitt>(*seg));
}

void TRundschnittFormen::InitRechteck(double R, double d, double B, double A) {
    FList.clear();
    FReander = {};
    AddRechteck(Mass(R, d, B, A));
}

void TRundschnittFormen::InitRechteckRandOben(double eB, double R, double d, double B, double A) {
    const TRechteckMass m = Mass(R, d, B, A);
    TRundschnittFormen::TKandidat interior, edge;
    interior.AddRechteck(m);
    edge.AddRechteckRandOben(m, eB);
    // With B = 400 and eB = 100 the edge lies at y = 300. An interior shape with R = 400 reaches y
    // = 600 and crosses it, so the edge shape is taken.
    const double y = B / 2 + eB;
    const bool takeEdge = ChooseRandShape(FAlwaysFlup, interior, edge, P(-kFar, y), P(kFar, y)) == 1;
    TakeChain(takeEdge ? edge : interior);
    // Records the edges the chosen perimeter runs to, not those of the support: the set is empty
    // when the interior shape wins.
    FReander = takeEdge ? TStuetzeRaenderSet{srtOben} : TStuetzeRaenderSet{};
}

void TRundschnittFormen::InitRechteckRandLinks(double eA, double R, double d, double B, double A) {
    const TRechteckMass m = Mass(R, d, B, A);
    TRundschnittFormen::TKandidat interior, edge;
    interior.AddRechteck(m);
    edge.AddRechteckRandLinks(m, eA);
    const double x = -A / 2 - eA;
    const bool takeEdge = ChooseRandShape(FAlwaysFlup, interior, edge, P(x, -kFar), P(x, kFar)) == 1;
    TakeChain(takeEdge ? edge : interior);
    FReander = takeEdge ? TStuetzeRaenderSet{srtLinks} : TStuetzeRaenderSet{};
}

namespace {

// Indexed by the result of ChooseEckShape, so both orders must change together.
const TStuetzeRaenderSet kEckReander[4] = {{}, {srtOben}, {srtLinks}, {srtOben, srtLinks}};

}  // namespace

void TRundschnittFormen::InitRechteckEcke(double eB, double eA, double R, double d, double B, double A) {
    // Taken from this object, whose code class sets the counted lengths, and shared by the four
    // candidates.
    const TRechteckMass m = Mass(R, d, B, A);
    TRundschnittFormen::TKandidat c[4];
    c[0].AddRechteck(m);
    c[1].AddRechteckRandOben(m, eB);
    c[2].AddRechteckRandLinks(m, eA);
    c[3].AddRechteckEcke(m, eB, eA);
    const TCustomRundschnitt* const candidates[4] = {&c[0], &c[1], &c[2], &c[3]};
    const double y = B / 2 + eB, x = -A / 2 - eA;
    const TPoint3D top[2] = {P(-kFar, y), P(kFar, y)}, left[2] = {P(x, -kFar), P(x, kFar)};
    const int chosen = ChooseEckShape(FAlwaysFlup, candidates, top, left);
    TakeChain(c[chosen]);
    FReander = kEckReander[chosen];
}

// Runs from (-r, 0) through the lower half circle to (r, 0), then straight up to the edge and
// back. D = 400 and R = 400 give r = 600.
void TRundschnittFormen::AddKreisRandOben(double eB, double R, double D) {
    const double r = D / 2 + R, y = D / 2 + eB;
    TWalker w(*this, P(-r, 0));
    w.Arc(P(0, -r), ZeroPoint3D, r, ZeroPoint3D);
    w.Arc(P(r, 0), ZeroPoint3D, r, ZeroPoint3D);
    w.Line(P(r, y), ZeroPoint3D);
    w.Line(P(-r, y), ZeroPoint3D, rtEdge);
    w.Line(P(-r, 0), ZeroPoint3D);
}

// A quarter of the circle remains, at the lower right; straight lines at distance r from the
// centre lead from it to the two edges.
void TRundschnittFormen::AddKreisEcke(double eB, double eA, double R, double D) {
    const double r = D / 2 + R, y = D / 2 + eB, xL = -(D / 2 + eA);
    TWalker w(*this, P(xL, -r));
    w.Line(P(0, -r), ZeroPoint3D);
    w.Arc(P(r, 0), ZeroPoint3D, r, ZeroPoint3D);
    w.Line(P(r, y), ZeroPoint3D);
    w.Line(P(xL, y), ZeroPoint3D, rtEdge);
    w.Line(P(xL, -r), ZeroPoint3D, rtEdge);
}

void TRundschnittFormen::InitKreisRand(double eB, double R, double d, double D) {
    (void)d;
    TRundschnittFormen::TKandidat interior, edge;
    AddKreis(interior, D, R);
    edge.AddKreisRandOben(eB, R, D);
    const double y = D / 2 + eB;
    const bool takeEdge = ChooseRandShape(FAlwaysFlup, interior, edge, P(-kFar, y), P(kFar, y)) == 1;
    TakeChain(takeEdge ? edge : interior);
    FReander = takeEdge ? TStuetzeRaenderSet{srtOben} : TStuetzeRaenderSet{};
}

void TRundschnittFormen::InitKreisEcke(double eB, double eA, double R, double d, double D) {
    (void)d;
    TRundschnittFormen::TKandidat c[4];
    AddKreis(c[0], D, R);
    c[1].AddKreisRandOben(eB, R, D);
    // The left form is the top form built with eA. The quarter turn below brings its edge from y =
    // D / 2 + eA to x = -(D / 2 + eA), which is the left line of the test.
    c[2].AddKreisRandOben(eA, R, D);
    c[2].Rotate(90);
    c[3].AddKreisEcke(eB, eA, R, D);
    const TCustomRundschnitt* const candidates[4] = {&c[0], &c[1], &c[2], &c[3]};
    const double y = D / 2 + eB, x = -D / 2 - eA;
    const TPoint3D top[2] = {P(-kFar, y), P(kFar, y)}, left[2] = {P(x, -kFar), P(x, kFar)};
    const int chosen = ChooseEckShape(FAlwaysFlup, candidates, top, left);
    TakeChain(c[chosen]);
    FReander = kEckReander[chosen];
}

void TRundschnittFormen::InitOval(double R, double d, double B, double A) {
    FList.clear();
    FReander = {};
    // rho is the radius of the support's rounded ends, so the perimeter's arcs around the same
    // centres have the radius R + rho.
    const double a = A / 2, b = B / 2, rho = std::min(a, b), Rr = R + rho;
    if (!IsOvalReduziert(A, B, d)) {
        const TPoint3D O = ZeroPoint3D;
        TWalker w(*this, P(a + R, 0));
        w.Line(P(a + R, b - rho), O);
        w.Arc(P(a - rho, b + R), P(a - rho, b - rho), Rr, O);
        w.Line(P(0, b + R), O);
        w.Line(P(-a + rho, b + R), O);
        w.Arc(P(-a - R, b - rho), P(-a + rho, b - rho), Rr, O);
        w.Line(P(-a - R, 0), O);
        w.Line(P(-a - R, -b + rho), O);
        w.Arc(P(-a + rho, -b - R), P(-a + rho, -b + rho), Rr, O);
        w.Line(P(0, -b - R), O);
        w.Line(P(a - rho, -b - R), O);
        w.Arc(P(a + R, -b + rho), P(a - rho, -b + rho), Rr, O);
        w.Line(P(a + R, 0), O);
        return;
    }
    const double L = OvalLaenge(A, B, d);
    // The angle in degrees for which Rr * sin(M) = rho - L / 2, so an arc split M away from its
    // end lies at a - L / 2 along the long axis. With rho = 200, R = 400 and L = 200, sin(M) = 100
    // / 600 and M is about 9.6. It is meant for L / 2 < rho; beyond that the root can exceed 1 and
    // M is not a number, so the branches for longer L must not use it.
    const double M = (180.0 / kPi) * (kPi - 4 * std::asin(std::sqrt((R + L / 2) / (2 * Rr)))) / 2;
    const auto at = [&](const TPoint3D& C, double t) { return C.NewPointPolar(Rr, t); };
    if (A > B) {
        const TPoint3D Ce = P(a - rho, 0), Cw = P(-a + rho, 0);
        TWalker w(*this, P(a + R, 0));
        // The counted length reaches past the rounded end onto the straight side. With a = 600 and
        // L = 600 the divider begins at x = 300.
        if (L / 2 >= rho) {
            w.Arc(P(a - rho, b + R), Ce, Rr, Ce);
            w.Line(P(a - L / 2, b + R), Ce);
            w.Line(P(0, b + R), Ce, rtDivider);
            w.Line(P(-a + L / 2, b + R), Cw, rtDivider);
            w.Line(P(-a + rho, b + R), Cw);
            w.Arc(P(-a - R, 0), Cw, Rr, Cw);
            w.Arc(P(-a + rho, -b - R), Cw, Rr, Cw);
            w.Line(P(-a + L / 2, -b - R), Cw);
            w.Line(P(0, -b - R), Cw, rtDivider);
            w.Line(P(a - L / 2, -b - R), Ce, rtDivider);
            w.Line(P(a - rho, -b - R), Ce);
            w.Arc(P(a + R, 0), Ce, Rr, Ce);
        } else {
            // The counted length ends within the arc, so the arc is split at x = a - L / 2 and its
            // rest becomes divider together with the straight side.
            w.Arc(at(Ce, 90 - M), Ce, Rr, Ce);
            w.Arc(P(a - rho, b + R), Ce, Rr, Ce, rtDivider);
            w.Line(P(0, b + R), Ce, rtDivider);
            w.Line(P(-a + rho, b + R), Cw, rtDivider);
            w.Arc(at(Cw, 90 + M), Cw, Rr, Cw, rtDivider);
            w.Arc(P(-a - R, 0), Cw, Rr, Cw);
            w.Arc(at(Cw, 270 - M), Cw, Rr, Cw);
            w.Arc(P(-a + rho, -b - R), Cw, Rr, Cw, rtDivider);
            w.Line(P(0, -b - R), Cw, rtDivider);
            w.Line(P(a - rho, -b - R), Ce, rtDivider);
            w.Arc(at(Ce, 270 + M), Ce, Rr, Ce, rtDivider);
            w.Arc(P(a + R, 0), Ce, Rr, Ce);
        }
        return;
    }
    // The standing oval has the same two cases with L measured along y. Equal sides do not get
    // here, since a ratio of 1 is not reduced.
    const TPoint3D Cn = P(0, b - rho), Cs = P(0, -b + rho);
    TWalker w(*this, P(a + R, 0));
    if (L / 2 >= rho) {
        w.Line(P(a + R, b - L / 2), Cn, rtDivider);
        w.Line(P(a + R, b - rho), Cn);
        w.Arc(P(0, b + R), Cn, Rr, Cn);
        w.Arc(P(-a - R, b - rho), Cn, Rr, Cn);
        w.Line(P(-a - R, b - L / 2), Cn);
        w.Line(P(-a - R, 0), Cn, rtDivider);
        w.Line(P(-a - R, -b + L / 2), Cs, rtDivider);
        w.Line(P(-a - R, -b + rho), Cs);
        w.Arc(P(0, -b - R), Cs, Rr, Cs);
        w.Arc(P(a + R, -b + rho), Cs, Rr, Cs);
        w.Line(P(a + R, -b + L / 2), Cs);
        w.Line(P(a + R, 0), Cs, rtDivider);
    } else {
        w.Line(P(a + R, b - rho), Cn, rtDivider);
        w.Arc(at(Cn, M), Cn, Rr, Cn, rtDivider);
        w.Arc(P(0, b + R), Cn, Rr, Cn);
        w.Arc(at(Cn, 180 - M), Cn, Rr, Cn);
        w.Arc(P(-a - R, b - rho), Cn, Rr, Cn, rtDivider);
        w.Line(P(-a - R, 0), Cn, rtDivider);
        w.Line(P(-a - R, -b + rho), Cs, rtDivider);
        w.Arc(at(Cs, 180 + M), Cs, Rr, Cs, rtDivider);
        w.Arc(P(0, -b - R), Cs, Rr, Cs);
        w.Arc(at(Cs, 360 - M), Cs, Rr, Cs);
        w.Arc(P(a + R, -b + rho), Cs, Rr, Cs, rtDivider);
        w.Line(P(a + R, 0), Cs, rtDivider);
    }
}

// C is the depth along y and B the width along x. With B = 1000 and d = 200, b1 is 600: the
// counted pieces on the lower side run from 200 to 500 left and right, their rail centres sit at
// 350, and the divider spans -200 to 200.
void TRundschnittFormen::InitWandende(double R, double d, double C, double B) {
    FList.clear();
    FReander = {srtOben};
    const double b1 = std::min(B, 3 * d);
    const bool reduced = Less(b1, B);
    const TPoint3D Ce = reduced ? P(B / 2 - b1 / 4, 0) : ZeroPoint3D;
    const TPoint3D Cw = reduced ? P(-B / 2 + b1 / 4, 0) : ZeroPoint3D;
    const double u1 = std::min(b1 / 2, B / 2), c = C / 2, h = B / 2;
    TWalker w(*this, P(h + R, 0));
    w.Line(P(h + R, c), Ce);
    w.Line(P(0, c), Ce, rtEdge);
    w.Line(P(-h - R, c), Cw, rtEdge);
    w.Line(P(-h - R, 0), Cw);
    w.Line(P(-h - R, -c), Cw);
    w.Arc(P(-h, -c - R), P(-h, -c), R, Cw);
    w.Line(P(-h + u1, -c - R), Cw);
    if (B > b1) {
        w.Line(P(0, -c - R), Cw, rtDivider);
        w.Line(P(h - u1, -c - R), Ce, rtDivider);
    }
    w.Line(P(h, -c - R), Ce);
    w.Arc(P(h + R, -c), P(h, -c), R, Ce);
    w.Line(P(h + R, 0), Ce);
}

// The top and right sides are edges, which leaves one arc at the lower left. The walk starts in
// the middle of the right edge, so the last line must return to (c, 0) to close the chain.
void TRundschnittFormen::InitWandecke(double R, double C) {
    FList.clear();
    FReander = {srtOben, srtRechts};
    const double c = C / 2;
    const TPoint3D O = ZeroPoint3D;
    TWalker w(*this, P(c, 0));
    w.Line(P(c, c), O, rtEdge);
    w.Line(P(0, c), O, rtEdge);
    w.Line(P(-c - R, c), O, rtEdge);
    w.Line(P(-c - R, 0), O);
    w.Line(P(-c - R, -c), O);
    w.Arc(P(-c, -c - R), P(-c, -c), R, O);
    w.Line(P(0, -c - R), O);
    w.Line(P(c, -c - R), O);
    w.Line(P(c, 0), O, rtEdge);
}

// The line at x = a + R, as long as B, is the one side not typed as edge.
void TRundschnittFormen::AddWandEinseitig(double R, double B, double A) {
    const double a = A / 2, b = B / 2;
    const TPoint3D O = ZeroPoint3D;
    TWalker w(*this, P(a + R, -b));
    w.Line(P(a + R, b), O);
    w.Line(P(-a, b), O, rtEdge);
    w.Line(P(-a, -b), O, rtEdge);
    w.Line(P(a + R, -b), O, rtEdge);
}

// Adds a second counted line at x = -a - R; the sides at y = b and y = -b stay edges.
void TRundschnittFormen::AddWandZweiseitig(double R, double B, double A) {
    const double a = A / 2, b = B / 2;
    const TPoint3D O = ZeroPoint3D;
    TWalker w(*this, P(a + R, -b));
    w.Line(P(a + R, b), O);
    w.Line(P(-a - R, b), O, rtEdge);
    w.Line(P(-a - R, -b), O);
    w.Line(P(a + R, -b), O, rtEdge);
}

void TRundschnittFormen::InitWandEinseitig(double R, double d, double B, double A) {
    (void)d;
    FList.clear();
    FReander = {};
    AddWandEinseitig(R, B, A);
}

void TRundschnittFormen::InitWandZweiseitig(double R, double d, double B, double A) {
    (void)d;
    FList.clear();
    FReander = {};
    AddWandZweiseitig(R, B, A);
}

void TRundschnittFormen::InitKreis(double aDurchmesser, double aAbstand) {
    TCustomRundschnitt::InitKreis(aDurchmesser, aAbstand);
    // The base method knows nothing of the edge set. Without this, a circle would keep the edges
    // of the shape built before it.
    FReander = {};
}

void TRundschnittFormen::Rotate(double aAngle) {
    TCustomRundschnitt::Rotate(aAngle);
    // Each edge moves to the one a quarter turn (or two, or three) further counter-clockwise.
    const TStuetzeRandType next[4] = {srtLinks, srtRechts, srtUnten,
                                      srtOben};  // of Oben, Unten, Links, Rechts
    // An angle that is not a quarter multiple turns the chain but leaves the edge set alone.
    const int turns = [&] {
        switch (TruncToInt(NormalizeAngle(aAngle))) {
            case 90:
                return 1;
            case 180:
                return 2;
            case 270:
                return 3;
            default:
                return 0;
        }
    }();
    // Collected in a new set, so that an edge just moved is not moved again. Three turns take Oben
    // to Links, Unten and then Rechts, which is what Rotate(-90) needs.
    TStuetzeRaenderSet turned;
    for (const TStuetzeRandType e : {srtOben, srtUnten, srtLinks, srtRechts}) {
        if (!FReander.Contains(e)) continue;
        TStuetzeRandType t = e;
        for (int i = 0; i < turns; ++i) t = next[static_cast<int>(t)];
        turned.Include(t);
    }
    FReander = turned;
}

void TRundschnittFormen::Mirror() {
    TCustomRundschnitt::Mirror();
    // Both sides are read before either is removed, or a swap would lose one of them.
    const bool left = FReander.Contains(srtLinks), right = FReander.Contains(srtRechts);
    FReander.Exclude(srtLinks).Exclude(srtRechts);
    if (left) FReander.Include(srtRechts);
    if (right) FReander.Include(srtLinks);
}

void TRundschnittFormen::InitRechteckSpalte(const TCustomStuetze& s, double d, double R) {
    const bool O = s.IsRandOben(), U = s.IsRandUnten(), L = s.IsRandLinks(), Rt = s.IsRandRechts();
    const double A = s.A(), B = s.B(), eA = s.RandA(), eB = s.RandB();
    // Corners are tested before single edges, because a corner support also answers true to each
    // of its edges alone.
    if (O && L) {
        InitRechteckEcke(eB, eA, R, d, B, A);
    } else if (O && Rt) {
        // A quarter turn exchanges the axes, so sides and edge distances go in swapped. With A =
        // 600, B = 300, eA = 100 and eB = 50, a shape 300 wide and 600 high is built with 100 to
        // the top edge and 50 to the left one. The clockwise turn then makes it 600 wide, with 100
        // to the right edge and 50 to the top.
        InitRechteckEcke(eA, eB, R, d, A, B);
        Rotate(-90);
    } else if (Rt && U) {
        InitRechteckEcke(eB, eA, R, d, B, A);
        Rotate(180);
    } else if (L && U) {
        InitRechteckEcke(eA, eB, R, d, A, B);
        Rotate(90);
    } else if (O) {
        InitRechteckRandOben(eB, R, d, B, A);
    } else if (U) {
        InitRechteckRandOben(eB, R, d, B, A);
        // Half a turn keeps the sides on their axes, so nothing is swapped here.
        Rotate(180);
    } else if (L) {
        InitRechteckRandLinks(eA, R, d, B, A);
    } else if (Rt) {
        InitRechteckRandLinks(eA, R, d, B, A);
        Rotate(180);
    } else {
        InitRechteck(R, d, B, A);
    }
}

void TRundschnittFormen::InitRund(const TCustomStuetze& s, double d, double R) {
    const bool O = s.IsRandOben(), U = s.IsRandUnten(), L = s.IsRandLinks(), Rt = s.IsRandRechts();
    const double D = s.A(), eA = s.RandA(), eB = s.RandB();
    if (O && L) {
        InitKreisEcke(eB, eA, R, d, D);
    } else if (O && Rt) {
        InitKreisEcke(eB, eA, R, d, D);
        // A circle is symmetric, so mirroring is enough for the right side: eB stays the distance
        // above and eA the one to the side, without a swap.
        Mirror();
    } else if (Rt && U) {
        InitKreisEcke(eB, eA, R, d, D);
        Rotate(180);
    } else if (L && U) {
        InitKreisEcke(eB, eA, R, d, D);
        // Mirroring leads to the top right corner, and half a turn from there to the bottom left.
        Mirror();
        Rotate(180);
    } else if (O) {
        InitKreisRand(eB, R, d, D);
    } else if (U) {
        InitKreisRand(eB, R, d, D);
        Rotate(180);
    } else if (L) {
        // The top form gets eA as its distance because the turn makes its edge the left one.
        InitKreisRand(eA, R, d, D);
        Rotate(90);
    } else if (Rt) {
        InitKreisRand(eA, R, d, D);
        Rotate(-90);
    } else {
        InitKreis(D, R);
    }
}

void TRundschnittFormen::InitRundschnitt(const TCustomStuetze& aStuetze, const TCustomBeton&,
                                         double Nutzhoehe, double Radius, bool) {
    // A support without a shape here leaves the chain empty and the edge set as it was.
    FList.clear();
    const double d = Nutzhoehe, R = Radius;
    const TCustomStuetze& s = aStuetze;
    switch (s.FTyp) {
        case stEckig:
            InitRechteckSpalte(s, d, R);
            break;
        case stRund:
            InitRund(s, d, R);
            break;
        case stOval:
            InitOval(R, d, s.B(), s.A());
            break;
        case stWandEnde:
            InitWandende(R, d, s.C(), s.B());
            break;
        case stWandEcke:
            InitWandecke(R, s.C());
            break;
        case stWandEinseitig:
            // A code class that answers false leaves the chain empty for this support type.
            if (HasWandDurchgehend()) InitWandEinseitig(R, d, s.B(), s.A());
            break;
        case stWandZweiseitig:
            if (HasWandDurchgehend()) InitWandZweiseitig(R, d, s.B(), s.A());
            break;
        default:
            break;
    }
}

void TRundschnittFormen::InitRundschnittStahlpilz(const TStahlpilz& aStahlpilz, const TCustomBeton&,
                                                  double Nutzhoehe, double Radius, bool) {
    // Negative sizes become 0. With both at 0 the rectangle shrinks to a point and the perimeter
    // to a circle of the given radius. Slab edges play no part in this form.
    const double x = std::max(0.0, aStahlpilz.x().GetValueIn(lu_mm));
    const double y = std::max(0.0, aStahlpilz.y().GetValueIn(lu_mm));
    InitRechteck(Radius, Nutzhoehe, y, x);
}

void TRundschnittFormen::InitRundschnitt_Bodenpressung(const TCustomStuetze& aStuetze,
                                                       const TCustomBeton& aBeton, double Nutzhoehe,
                                                       double Radius, bool) {
    // The same perimeter serves here. The flag is dropped, as InitRundschnitt does not read it
    // either.
    InitRundschnitt(aStuetze, aBeton, Nutzhoehe, Radius, false);
}

}  // namespace pzw
