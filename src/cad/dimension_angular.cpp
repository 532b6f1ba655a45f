// The angular dimension: the angle between two lines, measured with an arc about their vertex.
#include <algorithm>
#include <array>
#include <cmath>

#include "cad/block.h"
#include "cad/cad_exchange.h"
#include "cad/dim_style.h"
#include "cad/dimension.h"
#include "cad/text.h"
#include "geometry/angles.h"
#include "geometry/cube_points.h"
#include "geometry/intersections.h"
#include "geometry/point_list.h"

namespace pzw {

namespace {

// Direction of v in degrees from -180 to 180 (0 for a zero vector).
double SignedAngle(const TPoint3D& v) {
    // The guard fixes the result for a zero vector, such as a line whose two points coincide, at 0
    // instead of leaving it to the signs of the zeros.
    if (v.x == 0 && v.y == 0) return 0;
    return std::atan2(v.y, v.x) * kRadToDeg;
}

// Whole degrees, ties to even, of the value taken in single precision.
double WholeDegrees(double aValue) {
    // Going through float absorbs tiny errors before the tie rule applies: 45.49999999 becomes
    // 45.5 and gives 46, while 44.5 gives 44.
    return std::nearbyint(static_cast<double>(static_cast<float>(aValue)));
}

TPoint3D PointOfCad(const TCadPoint& p) {
    return TPoint3D{p[0], p[1], p[2]};
}

// Result of ArcOf, with angles in degrees. End is smaller than Start when the sector runs across
// 180 degrees.
struct TArcFrame {
    TPoint3D Center;
    double Radius = 0, Start = 0, End = 0;
};

TArcFrame ArcOf(const TPoint3D& L, const TPoint3D& P2, const TPoint3D& P3, const TPoint3D& P4,
                const TPoint3D& aArcPoint) {
    TArcFrame f;
    TPoint3D r;
    // When no intersection is reported, the centre keeps its default value and the radius is
    // measured from there.
    if (IntersectLines(L, P4, P2, P3, r, false, 1e-10)) f.Center = r;
    f.Radius = f.Center.Distance(aArcPoint);
    // Both directions of both lines cut the circle into four sectors. For lines along +x and +y
    // the sorted rays are -90, 0, 90 and 180, so an arc point at 45 selects 0 to 90.
    std::array<double, 4> c{SignedAngle(L - P4), SignedAngle(P3 - P2), SignedAngle(P4 - L),
                            SignedAngle(P2 - P3)};
    std::sort(c.begin(), c.end());
    const double p = SignedAngle(aArcPoint - f.Center);
    if (c[0] <= p && p <= c[1]) {
        f.Start = c[0];
        f.End = c[1];
    } else if (c[1] <= p && p <= c[2]) {
        f.Start = c[1];
        f.End = c[2];
    } else if (c[2] <= p && p <= c[3]) {
        f.Start = c[2];
        f.End = c[3];
    } else {
        // The remaining sector crosses the jump from 180 to -180. With the rays above, an arc
        // point at -135 gives Start 180 and End -90, which readers must unwrap by adding 360.
        f.Start = c[3];
        f.End = c[0];
    }
    return f;
}

}  // namespace

std::unique_ptr<TCAD_Entity> TDimensionAngular_::Clone() const {
    // Centre, radius and angles are not copied; they stay 0 in the clone until ComputeArc runs
    // there.
    auto copy = std::make_unique<TDimensionAngular_>();
    CopyBaseTo(*copy);
    copy->CopyDimension(*this);
    copy->Farcdefpt = Farcdefpt;
    return copy;
}

void TDimensionAngular_::SetAcrDefPoint(const TPoint3D& v) {
    if (IsSamePoint(Farcdefpt, v, 1e-10)) return;
    Farcdefpt = v;
    Announce();
}

void TDimensionAngular_::AssignEntity(const TCAD_Entity& aSource) {
    TDimension_::AssignEntity(aSource);
    if (const auto* a = dynamic_cast<const TDimensionAngular_*>(&aSource)) SetAcrDefPoint(a->Farcdefpt);
}

// The measuring and direction methods read these cached fields, so this must run after a
// definition point changes and before they are called.
void TDimensionAngular_::ComputeArc() {
    const TArcFrame f = ArcOf(Flinedefpt, Fp2, Fp3, Fp4, Farcdefpt);
    FCenter = f.Center;
    FRadius = f.Radius;
    FStartAngle = f.Start;
    FEndAngle = f.End;
}

double TDimensionAngular_::GetDimensionValue() const {
    double v = WholeDegrees(FEndAngle - FStartAngle);
    // Unwraps the sector across 180 degrees: 180 to -90 gives -270, hence 90.
    if (v < 0) v += 360;
    return v;
}

double TDimensionAngular_::GetDimesionSpacing() const {
    // Arc length from the rounded angle: 90 degrees at radius 10 gives about 15.7.
    return GetDimensionValue() * FRadius * kPi / 180;
}

double TDimensionAngular_::GetRoundedValue(const TCAD_DimStyle&) const {
    // The style's decimals play no part, as angles are shown in whole degrees.
    return WholeDegrees(GetDimensionValue());
}

TPoint3D TDimensionAngular_::GetDimensionDirection() const {
    return (ArcPoint(FStartAngle) - ArcPoint(FEndAngle)).NormalizeOrOrigin();
}

TPoint3D TDimensionAngular_::GetExtensionDirection() const {
    double end = FEndAngle;
    // Without the unwrapping, the bisector of 180 to -90 would come out at 45 instead of 225,
    // opposite the measured sector.
    if (end < FStartAngle) end += 360;
    return TPoint3D{}.NewPointPolar(1, (FStartAngle + end) / 2);
}

TPoint3D TDimensionAngular_::GetTextDirection(const TCAD_DimStyle&) const {
    // Perpendicular to the radius through the text centre, so the result depends on the current
    // Ftextmidpt. The flip keeps x from being negative, so text does not run right to left.
    TPoint3D v = (Ftextmidpt.FromWcsToOcs(FExtrusion) - FCenter).Cross(FExtrusion);
    if (v.x < 0) v = v.Negate();
    return v.NormalizeOrOrigin();
}

void TDimensionAngular_::RebuildBlock(TGLFacade& aContext) {
    // Must precede the layout, because the shown number, the fit and the directions all read the
    // computed arc.
    ComputeArc();
    Relayout([&](const TCAD_DimStyle& s) {
        const double sc = s.DIMSCALE(), gap = std::abs(s.DIMGAP()), txt = s.DIMTXT();
        // The text is created at its old place only to be measured; it moves once the width has
        // settled the layout.
        TMText_* text = AddBlockText(Ftextmidpt.FromWcsToOcs(FExtrusion), BuildDisplayText(s), s);
        const double W = GetTextLineWidth(*text, aContext);
        const TDimArrowInfo arrows = DimensionArrowInfo(s, Document());
        bool inLine = false;
        const TDimFit fit = GetFit(s, inLine, arrows.ArrowSpace, W);
        // Across the arc, by the linear rule with the chord direction u.
        const TPoint3D u = GetDimensionDirection();
        const bool uIsX = IsSamePoint(u, TPoint3D{1, 0, 0}, 1e-10);
        double across = 0;
        if (s.DIMJUST() == 3 || s.DIMJUST() == 4) {
            // Turned text keeps across at 0, which centres it on the arc.
            if (FTextAngle != 0) {
                inLine = true;
            } else if (uIsX) {
                across = s.DIMTAD() != 0 ? (gap + txt) * sc : sc * (txt + 4 * gap);
            } else {
                across = -(gap + txt) * sc;
            }
        } else if (FTextAngle != 0) {
            inLine = true;
        } else if (s.DIMTAD() == 1 || s.DIMTAD() == 2) {
            // With gap 0.625, text height 2.5 and scale 1 this is 2.5.
            across = (2 * gap + txt / 2) * sc;
        }
        const TPoint3D e = GetExtensionDirection();
        // u.x is negative when the bisector points down. Subtracting there still moves the text up
        // the page: radius 10 and across 2.5 give 7.5 below the vertex, 12.5 above it.
        const TPoint3D position = FCenter + e * (u.x < 0 ? FRadius - across : FRadius + across);
        // Has to be stored before GetTextDirection is called below, which reads it. Assigning the
        // field avoids the change announcement of SetTextMidPoint.
        Ftextmidpt = position.FromOcsToWcs(FExtrusion);
        text->SetP1(position);
        text->SetAngle(VectorAngleInDegree(GetTextDirection(s)));
        text->ForceRebuildExtents();
        BuildTextFrame(s, W);
        for (TPoint3D& p : FTextFramePoints) p = p + position;

        AddBlockPoint(FCenter, s.DIMCLRE());
        // Arrows: always filled triangles.
        const double L = s.DIMASZ() * sc;
        const TPoint3D a1 = ArcPoint(FStartAngle), a2 = ArcPoint(FEndAngle);
        const TPoint3D r1 = (a1 - FCenter).NormalizeOrOrigin(), r2 = (a2 - FCenter).NormalizeOrOrigin();
        // Both tangents point into the sector, one turned +90 degrees from its radius, the other
        // -90.
        const TPoint3D t1 = TPoint3D{-r1.y, r1.x, 0} * L, t2 = TPoint3D{r2.y, -r2.x, 0} * L;
        const TPoint3D h1 = r1 * (L / 6), h2 = r2 * (L / 6);
        if (s.DIMSD1() != 1) {
            // The tip stays on the arc's end; only the base changes sides. The repeated first
            // corner makes the solid a triangle.
            const TPoint3D b1 = fit.ArrowsOutside ? a1 - t1 : a1 + t1;
            AddBlockSolid(a1, a1, b1 - h1, b1 + h1, s.DIMCLRD());
        }
        if (s.DIMSD2() != 1) {
            const TPoint3D b2 = fit.ArrowsOutside ? a2 - t2 : a2 + t2;
            AddBlockSolid(a2, a2, b2 - h2, b2 + h2, s.DIMCLRD());
        }
        // The arc, interrupted across the text frame.
        std::vector<double> angles;
        if (FTextFramePoints.size() == 4) {
            for (int i = 0; i < 4; ++i) {
                const TPoint3D& p = FTextFramePoints[i];
                const TPoint3D& q = FTextFramePoints[(i + 1) % 4];
                TPoint3DList hits;
                if (IntersectLineArc(p, q - p, FCenter, FExtrusion, FRadius, FStartAngle * kDegToRad,
                                     FEndAngle * kDegToRad, hits, true) &&
                    hits.Count() > 0)
                    angles.push_back(SignedAngle(hits[0] - FCenter));
            }
        }
        std::sort(angles.begin(), angles.end());
        // Added after sorting so that front and back remain the sector's limits, even when End is
        // below Start.
        angles.insert(angles.begin(), FStartAngle);
        angles.push_back(FEndAngle);
        auto arc = [&](double a, double b) {
            if (b < a) b += 360;
            AddBlockArc(FCenter, FRadius, a, b, s.DIMCLRD());
        };
        // Without hits this draws the whole arc. Hits at 40 and 50 in a sector of 0 to 90 leave 0
        // to 40 and 50 to 90.
        arc(angles[0], angles[1]);
        if (angles.size() == 4) arc(angles[2], angles[3]);
        if (fit.ArrowsOutside && FRadius > 0) {
            // Converts a length to degrees of arc: 6 units at radius 10 are about 34.4. The radius
            // test above prevents division by zero.
            const double sp = arrows.ArrowSpace / FRadius * kRadToDeg;
            arc(angles.front() - sp, angles.front());
            arc(angles.back(), angles.back() + sp);
        }
        DrawTextFrame(s);
    });
}

int TDimensionAngular_::LoadFromDXF(const ICadExchangeDimensionData& x) {
    FText = x.TextOverride();
    Flinedefpt = PointOfCad(x.ExtLine1StartPoint());
    Fp4 = PointOfCad(x.ExtLine1EndPoint());
    Fp2 = PointOfCad(x.ExtLine2StartPoint());
    Fp3 = PointOfCad(x.ExtLine2EndPoint());
    Ftextmidpt = PointOfCad(x.TextPosition());
    TCadPoint p;
    // Without group 16 the previous arc point stays.
    if (x.RawPoint(16, p)) Farcdefpt = PointOfCad(p);
    // The fields are filled directly, so one notification covers the whole load.
    NotifyChange(this);
    return 0;
}

ICadExchangeEntity* TDimensionAngular_::SaveToDXF(ICadExchangeBlock& aBlock) const {
    // The vertex as the rebuild finds it, also for a dimension not drawn yet.
    const TArcFrame f = ArcOf(Flinedefpt, Fp2, Fp3, Fp4, Farcdefpt);
    // Each line by its ray of the measured sector (LineDefPoint or P2 may lie on the vertex).
    const double r = f.Radius > 0 ? f.Radius : 1;
    auto end = [&](const TPoint3D& a, const TPoint3D& b, double aPreferred, double aOther) {
        // Compares directions modulo 180, since a line may be defined pointing away from its ray:
        // 180 matches a preferred 0, while 90 does not and takes the other ray.
        const bool onPreferred = std::abs(std::remainder(SignedAngle(a - b) - aPreferred, 180.0)) < 1e-6;
        return f.Center.NewPointPolar(r, onPreferred ? aPreferred : aOther);
    };
    const TPoint3D first = end(Flinedefpt, Fp4, f.Start, f.End), second = end(Fp2, Fp3, f.End, f.Start);
    ICadExchangeDimension& d =
        aBlock.AddDimAngular(CadPoint(f.Center), CadPoint(first), CadPoint(second), CadPoint(Farcdefpt));
    WriteExchangeDimension(d);
    return &d;
}

}  // namespace pzw
