// The straight dimensions: the aligned one and the linear (horizontal or vertical) one, which
// shares its pipeline with an axis-parallel frame.
#include <algorithm>
#include <cmath>

#include "cad/block.h"
#include "cad/cad_exchange.h"
#include "cad/dim_style.h"
#include "cad/dimension.h"
#include "cad/document.h"
#include "cad/text.h"
#include "geometry/angles.h"
#include "geometry/cube_points.h"
#include "geometry/intersections.h"

namespace pzw {

namespace {

// Both limits count, so 90, 180 and 270 degrees are taken as backward, while 89 and 271 are not.
// The aligned text direction and its offset across the line both use this test, so a changed limit
// affects the two together.
bool AngleReadsBackward(double aDeg) {
    return aDeg >= 90 && aDeg <= 270;
}

// g' of the layout: the gap when positive, else twice its size.
double GapPrime(const TCAD_DimStyle& s) {
    // With DIMGAP 0.6 the result is 0.6, with -0.6 it is 1.2, and 0 stays 0. DIMSCALE is not
    // applied here; callers multiply the sum they build from it.
    return s.DIMGAP() > 0 ? s.DIMGAP() : 2 * std::abs(s.DIMGAP());
}

TPoint3D StraightFromCad(const TCadPoint& p) {
    return TPoint3D{p[0], p[1], p[2]};
}

}  // namespace

// ---- aligned ----

std::unique_ptr<TCAD_Entity> TDimensionAligned_::Clone() const {
    auto copy = std::make_unique<TDimensionAligned_>();
    CopyBaseTo(*copy);
    copy->CopyDimension(*this);
    return copy;
}

// Unit vector from Fp2 to Fp3. Points closer than 1e-10 have no direction to normalize, so the x
// axis stands in and the rest of the layout still gets a valid frame.
TPoint3D TDimensionAligned_::GetDimensionDirection() const {
    if (IsSamePoint(Fp3, Fp2, 1e-10)) return TPoint3D{1, 0, 0};
    return (Fp3 - Fp2).Normalize();
}

// The part of the way from Fp3 to Flinedefpt that is perpendicular to the measured line, found by
// taking the part along u away. With Fp2 (0,0), Fp3 (10,0) and Flinedefpt (7,4), d is (-3,4) and
// the offset (0,4), so sliding Flinedefpt along the line changes nothing. The qualified call keeps
// the direction from Fp2 to Fp3 even when a derived class overrides it.
TPoint3D TDimensionAligned_::Offset() const {
    const TPoint3D u = TDimensionAligned_::GetDimensionDirection();
    const TPoint3D d = Flinedefpt - Fp3;
    return d - u * d.Dot(u);
}

TPoint3D TDimensionAligned_::GetExtensionDirection() const {
    const TPoint3D o = Offset();
    // When the dimension line runs through the measured points the offset has no length to
    // normalize. The measured direction turned 90 degrees counterclockwise then serves as the
    // extension direction.
    if (o.VectorLength() < 1e-10) {
        const TPoint3D u = GetDimensionDirection();
        return TPoint3D{-u.y, u.x, 0};
    }
    return o.Normalize();
}

// FTextAngle is in radians; a value other than 0 wins over the style and is used unturned.
// Otherwise text runs along the dimension line, or along the extension lines for DIMJUST 3 and 4,
// and is turned round when it would read backward: a line at 180 degrees gets text at 0.
TPoint3D TDimensionAligned_::GetTextDirection(const TCAD_DimStyle& aStyle) const {
    if (FTextAngle != 0) return TPoint3D{std::cos(FTextAngle), std::sin(FTextAngle), 0};
    TPoint3D v =
        (aStyle.DIMJUST() == 3 || aStyle.DIMJUST() == 4) ? GetExtensionDirection() : GetDimensionDirection();
    if (AngleReadsBackward(VectorAngleInDegree(v))) v = v.Negate();
    return v;
}

// Gives the distance of the text centre from E2 back towards E1, as GetTextPosition subtracts it
// from E2. Zero is therefore at end 2, the dimension value at end 1, a negative result lies beyond
// end 2 and one above the value beyond end 1. aTextInLine is set here but not cleared, so the
// caller must start it at false.
double TDimensionAligned_::GetTextOffsetAlong(const TCAD_DimStyle& s, bool& aTextInLine, double W,
                                              const TDimFit& aFit, const TDimArrowInfo& aArrows) const {
    const double value = GetDimensionValue(), w2 = W / 2, gap = s.DIMGAP(), asz = s.DIMASZ(),
                 sc = s.DIMSCALE();
    const int just = s.DIMJUST();
    if (just == 3 || just == 4) {
        if (FTextAngle != 0) {
            aTextInLine = true;
            return 0;
        }
        const double v = sc * (GapPrime(s) + s.DIMTXT() / 2);
        return just == 3 ? value + v : v;
    }
    if (just > 4) return 0;
    const bool noArrows = aArrows.NoArrow1 && aArrows.NoArrow2;
    if (aFit.TextOutside) {
        // Free space between the end and the near edge of outside text. With gap 1, arrow size 3
        // and scale 1 it is 7 past outside arrows, 4 when the arrows are inside and 1 when outside
        // arrows are absent at both ends. A value of 100 and W of 20 then give 117 for DIMJUST 1
        // and -17 otherwise.
        double outer = sc * std::abs(gap + 2 * asz);
        if (!aFit.ArrowsOutside)
            outer = sc * std::abs(gap + asz);
        else if (noArrows)
            outer = sc * std::abs(gap);
        return just == 1 ? value + w2 + outer : -(w2 + outer);
    }
    // If text, two gaps and the arrow space do not fit, text meant for one end is centred instead.
    // Where they fit, value 100, W 20, gap 1 and arrow size 3 put the centre at 86 for DIMJUST 1
    // and at 14 for DIMJUST 2, which is 14 from its own end either way.
    const bool shortLine = value < sc * 2 * std::abs(gap) + W + aArrows.ArrowSpace;
    if (just == 1) return shortLine ? value / 2 : value - (w2 + (std::abs(gap) + asz) * sc);
    if (just == 2) return shortLine ? value / 2 : sc * (asz + std::abs(gap)) + w2;
    double along = Fp3.Distance(Fp2) / 2;
    // With an arrow at one end only, the text is centred in the space that arrow leaves, half an
    // arrow length towards the bare end. Adding moves it towards end 1, subtracting towards end 2.
    if (aArrows.NoArrow1 != aArrows.NoArrow2) along += (aArrows.NoArrow1 ? 1 : -1) * asz * sc / 2;
    return along;
}

// Gives the distance of the text centre from the dimension line. Rotated text sits on the line and
// breaks it; DIMTAD 1 lifts it by the gap and half the text height. For DIMJUST 3 and 4 the text
// is moved by the offset along the line alone, so the result is 0.
double TDimensionAligned_::GetTextOffsetAcross(const TCAD_DimStyle& s, bool& aTextInLine,
                                               const TDimFit&) const {
    if (s.DIMJUST() == 3 || s.DIMJUST() == 4) return 0;
    if (FTextAngle != 0) {
        aTextInLine = true;
        return 0;
    }
    if (s.DIMTAD() == 1) {
        const double a = s.DIMSCALE() * (GapPrime(s) + s.DIMTXT() / 2);
        return AngleReadsBackward(VectorAngleInDegree(GetDimensionDirection())) ? -a : a;
    }
    // A small DIMTVP leaves the text overlapping the line, which must then be broken. With DIMTXT
    // 2.5 and scale 1, DIMTVP 0.5 gives an offset of 1.25 and a broken line, while DIMTVP 1 gives
    // 2.5 and leaves the flag as it was.
    if (std::abs(s.DIMTVP()) < 0.7) aTextInLine = true;
    return s.DIMTVP() * s.DIMTXT() * s.DIMSCALE();
}

TPoint3D TDimensionAligned_::GetTextPosition(const TCAD_DimStyle&, const TDimTextOffsets& o,
                                             const TDimFit&) const {
    const TPoint3D u = GetDimensionDirection(), e = GetExtensionDirection();
    const TPoint3D base = E2() - u * o.Along;
    // The extension direction points up or down depending on the side the dimension line was put
    // on. Subtracting when it points down makes a positive Across move the text towards larger y
    // in both cases.
    return e.y > 0 ? base + e * o.Across : base - e * o.Across;
}

void TDimensionAligned_::DrawDefinitionPoints(const TCAD_DimStyle& s) {
    AddBlockPoint(Fp2, s.DIMCLRE());
    AddBlockPoint(Fp3, s.DIMCLRE());
}

// The extension direction points from the measured points to the dimension line. DIMEXO along it
// therefore leaves a gap at the measured point, and DIMEXE carries the line past the dimension
// line; both grow with DIMSCALE.
void TDimensionAligned_::DrawExtensionLines(const TCAD_DimStyle& s) {
    const TPoint3D e = GetExtensionDirection();
    const TPoint3D o = e * (s.DIMEXO() * s.DIMSCALE()), x = e * (s.DIMEXE() * s.DIMSCALE());
    if (s.DIMSE1() != 1) AddBlockLine(Fp3 + o, E2() + x, s.DIMCLRE());
    if (s.DIMSE2() != 1) AddBlockLine(Fp2 + o, E1() + x, s.DIMCLRE());
}

// Draws one mark at each end unless DIMSD1 or DIMSD2 suppresses it. A DIMTSZ other than 0 replaces
// both arrows with slanted ticks and returns early, so arrow blocks and aArrowsOutside have no
// effect then.
void TDimensionAligned_::DrawArrows(const TCAD_DimStyle& s, bool aArrowsOutside, double aFrameAngleDeg) {
    const double sc = s.DIMSCALE(), asz = s.DIMASZ();
    const TPoint3D e = GetExtensionDirection();
    // The direction from end 1 towards end 2.
    const TPoint3D d = IsSamePoint(E1(), E2(), 1e-10) ? GetDimensionDirection() : (E2() - E1()).Normalize();
    const TPoint3D a1 = E1(), a2 = E2();
    if (s.DIMTSZ() != 0) {
        // Equal shares along the line and across it give a tick at 45 degrees centred on the end.
        // With DIMTSZ 2 and scale 1 it reaches 1 each way along both axes.
        const TPoint3D v = e * (s.DIMTSZ() * sc / 2) + d * (s.DIMTSZ() * sc / 2);
        if (s.DIMSD1() != 1) AddBlockLine(a1 + v, a1 - v, s.DIMCLRD());
        if (s.DIMSD2() != 1) AddBlockLine(a2 + v, a2 - v, s.DIMCLRD());
        return;
    }
    // Half the width of the solid arrow. An arrow 3 long has 0.5 on either side of its axis, so
    // its length is three times its width.
    const TPoint3D h = e * (asz * sc / 6);
    const TPoint3D scale{asz * sc, asz * sc, asz * sc};
    const std::string h1 = s.DIMSAH() == 1 ? s.DIMBLK1() : s.DIMBLK();
    const std::string h2 = s.DIMSAH() == 1 ? s.DIMBLK2() : s.DIMBLK();
    const TCAD_Document* doc = Document();
    auto arrow = [&](const TPoint3D& aTip, const TPoint3D& aInward, const std::string& aHandle, bool aAlong) {
        // The handle "00" stands for the built-in filled arrow, drawn as a solid whose first two
        // corners coincide at the tip and so form a triangle. Its base lies towards the other end,
        // or away from it when the arrows are outside. Other handles are looked up as blocks;
        // without a document the insert gets an empty name.
        if (aHandle == "00") {
            const TPoint3D base = aTip + (aArrowsOutside ? aInward.Negate() : aInward) * (asz * sc);
            AddBlockSolid(aTip, aTip, base + h, base - h, s.DIMCLRD());
            return;
        }
        const std::string name = doc ? doc->Blockliste.GetBlockNameByHandle(aHandle) : std::string();
        // The callers pass opposite values of aAlong for the two ends, so the inserts are turned
        // 180 degrees against each other. The angle comes in degrees from the frame and is handed
        // on in radians.
        const double rot = (aAlong ? aFrameAngleDeg : aFrameAngleDeg + 180) * kDegToRad;
        AddBlockInsert(aTip, scale, s.DIMCLRD(), rot, name);
    };
    if (s.DIMSD1() != 1) arrow(a1, d, h1, aArrowsOutside);
    if (s.DIMSD2() != 1) arrow(a2, d.Negate(), h2, !aArrowsOutside);
}

// Draws the dimension line in pieces. It first finds the points N1 and N2 where the text
// interrupts it and the points S1 and S2 behind the arrows, then picks the pieces by where the fit
// put text and arrows. The text frame and the final text midpoint must exist before this call,
// because the break is measured against them.
void TDimensionAligned_::DrawDimensionLine(const TCAD_DimStyle& s, const TDimTextOffsets& aOffsets, double W,
                                           bool aTextInLine, const TDimArrowInfo& ar, const TDimFit& aFit) {
    const std::int16_t c = s.DIMCLRD();
    const double sc = s.DIMSCALE(), asz = s.DIMASZ(), gap = s.DIMGAP();
    const TPoint3D e1 = E1(), e2 = E2();
    const TPoint3D u = IsSamePoint(e1, e2, 1e-10) ? GetDimensionDirection() : (e2 - e1).Normalize();
    const TPoint3D e = GetExtensionDirection();
    const TPoint3D A = u * (asz * sc), D = u * (s.DIMDLE() * sc);
    const int just = s.DIMJUST();
    const bool sd1 = s.DIMSD1() == 1, sd2 = s.DIMSD2() == 1;
    auto line = [&](const TPoint3D& a, const TPoint3D& b) { AddBlockLine(a, b, c); };

    // The break points at the text frame.
    const TPoint3D T = TextFoot(aOffsets);
    // Until a break is found both points lie at the edge of the text towards end 2. A half line
    // with its other side suppressed therefore still has a place to stop.
    TPoint3D N1 = T + u * (W / 2), N2 = N1;
    bool broken = false;
    if (aTextInLine && FTextFramePoints.size() == 4) {
        TPoint3D l1 = e1, l2 = e2;
        if (aFit.TextOutside) {
            // Outside text lies beyond the ends, where the stretch from e1 to e2 cannot meet its
            // frame. Both ends of the test line are pushed out by twice the value plus the
            // distance to the text, which reaches past it.
            const double L =
                2 * (GetDimensionValue() + Ftextmidpt.FromWcsToOcs(FExtrusion).Distance(just == 1 ? e1 : e2));
            l1 = e1 - u * L;
            l2 = e2 + u * L;
        }
        const TPointList& f = FTextFramePoints;
        auto hit = [&](int a, int b, TPoint3D& r) {
            return IntersectLines(l1, l2, f[a], f[b], r, true, 1e-10);
        };
        TPoint3D p, q;
        // The line must cross two opposite sides of the frame, so one pair is tried and then the
        // other. A line that touches one side alone does not count as broken. The second pair
        // overwrites whatever the first left in p and q.
        if ((hit(0, 3, p) && hit(2, 1, q)) || (hit(1, 0, p) && hit(3, 2, q))) {
            broken = true;
            // N1 becomes the crossing nearer end 1, whatever order the frame corners have. Swapped
            // points would draw the two halves through the text.
            N1 = p.Distance(e1) <= q.Distance(e1) ? p : q;
            N2 = p.Distance(e1) <= q.Distance(e1) ? q : p;
        }
    }
    const TPoint3D S1 = ar.NoArrow1 ? e1 : e1 + A, S2 = ar.NoArrow2 ? e2 : e2 - A;
    // A run from a to b, interrupted at the text when the line is broken; a suppressed half
    // leaves out its side.
    auto run = [&](const TPoint3D& a, const TPoint3D& b) {
        if (sd1 && sd2) return;
        if (sd1) {
            line(N2, b);
        } else if (sd2) {
            line(a, N1);
        } else if (broken) {
            line(a, N1);
            line(N2, b);
        } else {
            line(a, b);
        }
    };
    const bool oneSuppressed = sd1 != sd2;

    // For DIMJUST 3 and 4 the text stands at an extension line, away from the dimension line, so
    // the latter is drawn in one piece. The second line leads from the chosen end along the
    // extension direction to the text.
    if (just == 3 || just == 4) {
        line(S1, S2);
        const TPoint3D end = just == 3 ? e1 : e2;
        line(end + e * s.DIMEXE(), end + e * (W / 2 + aOffsets.Across));
    } else if (!aFit.TextOutside && !aFit.ArrowsOutside) {
        run(S1, S2);
    } else if (!aFit.TextOutside) {
        // With outside arrows the stretch between the ends is left empty unless DIMTOFL asks for
        // it or one half is suppressed. The tails then run behind the arrows, from one to two
        // arrow lengths outside each end; ends without arrows get short stubs inwards instead.
        if (s.DIMTOFL() == 1 || oneSuppressed) run(e1, e2);
        if (ar.NoArrow1 && ar.NoArrow2) {
            if (!sd1) line(e1, e1 + A);
            if (!sd2) line(e2, e2 - A);
        } else if (!ar.NoArrow1 && !ar.NoArrow2) {
            line(e1 - A, e1 - A * 2);
            line(e2 + A, e2 + A * 2);
        }
    } else if (!aFit.ArrowsOutside) {
        if (broken)
            line(N1, just == 1 ? e1 : e2);
        else
            line(T, just == 1 ? e1 : e2);
        if (sd2)
            line(S1, N2);
        else if (sd1)
            line(N1, S2);
        else
            line(S1, S2);
    } else {
        if (s.DIMTOFL() == 1 || oneSuppressed) line(e1, e2);
        if (!oneSuppressed && !sd1) {
            // An outside arrow takes up the first arrow length past its end, so tails and the line
            // to the text begin behind it. At an end without an arrow the start is set by DIMDLE.
            // The side with the text gets the line to it, and with arrows at both ends the other
            // side gets a tail one arrow length long.
            const TPoint3D O1 = e1 - (ar.NoArrow1 ? D : A), O2 = e2 + (ar.NoArrow2 ? D : A);
            const TPoint3D toText = broken ? N1 : T;
            if (!ar.NoArrow1 && !ar.NoArrow2) {
                if (just == 1) {
                    line(O2, O2 + A);
                    line(e1 - A, toText);
                } else {
                    line(O1, O1 - A);
                    line(e2 + A, toText);
                }
            } else if (ar.NoArrow1 && ar.NoArrow2) {
                if (just == 1) {
                    line(e1, toText);
                } else {
                    line(e1, e1 + D);
                    line(e2, toText);
                }
            }
        }
    }
    (void)gap;
    // Lengthens the line past both ends, whichever branch ran above. Coinciding ends give no
    // direction of their own, so u is used for them.
    if (s.DIMDLE() != 0) {
        const TPoint3D P = e1.x >= e2.x ? e1 : e2, Q = e1.x >= e2.x ? e2 : e1;
        const TPoint3D out = IsSamePoint(P, Q, 1e-10) ? u : (P - Q).Normalize();
        line(P, P + out * s.DIMDLE());
        line(Q, Q - out * s.DIMDLE());
    }
}

// The whole layout for both classes, in an order that matters: the text is created to be measured,
// its size decides the fit, the fit decides the offsets, the offsets give the position, and the
// lines are drawn last around the placed text. The virtual methods supply the differences. aLinear
// may be true only for a TDimensionLinear_, since the cast is not checked.
void TDimensionAligned_::RebuildStraight(TGLFacade& aContext, bool aLinear) {
    Relayout([&](const TCAD_DimStyle& s) {
        auto* linear = aLinear ? static_cast<TDimensionLinear_*>(this) : nullptr;
        const bool withText = !aLinear || (s.DIMTAD() >= 0 && s.DIMTAD() <= 3);
        (void)withText;  // a style outside 0 to 3 is laid out as DIMTAD 0 would be
        // The text is first put at the stored midpoint, because its width and height can be
        // measured only once the entity exists. PlaceText moves it later.
        TMText_* text = AddBlockText(Ftextmidpt.FromWcsToOcs(FExtrusion), BuildDisplayText(s), s);
        const double lineWidth = GetTextLineWidth(*text, aContext);
        const double height = GetTextLineHeight(*text, aContext);
        double W = lineWidth;
        if (linear && s.DIMTAD() == 0) {
            const bool jt = s.DIMJUST() == 3 || s.DIMJUST() == 4;
            // W is the extent of the text along the dimension line. The height is taken for a
            // horizontal dimension with DIMJUST 3 or 4 and for a vertical one with the other
            // values; the remaining two cases keep the line width.
            W = linear->IsHorizontal() == jt ? height : W;
        }
        BuildTextFrame(s, W);
        // The length of rotated text on the line comes with a gap on both sides. They are taken
        // off because the offset formulas add the gap again.
        if (FTextAngle != 0) W = GetTextLengthOnLine() - 2 * std::abs(s.DIMGAP() * s.DIMSCALE());
        const TDimArrowInfo arrows = DimensionArrowInfo(s, Document());
        bool inLine = false;
        TDimFit fit;
        // For DIMJUST above 2 the fit is tested with the other text dimension: the line width if W
        // is the height, otherwise the height.
        if (linear && s.DIMJUST() > 2)
            fit = GetFit(s, inLine, arrows.ArrowSpace, W == height ? lineWidth : height);
        else
            fit = GetFit(s, inLine, arrows.ArrowSpace, W);
        TDimTextOffsets o;
        // Both offset calls may set inLine, so they must run before DrawDimensionLine reads it.
        o.Along = GetTextOffsetAlong(s, inLine, W, fit, arrows);
        o.Across = GetTextOffsetAcross(s, inLine, fit);
        TPoint3D position = GetTextPosition(s, o, fit);
        bool updateMid = true;
        if (linear && (FDimensionType & 128)) {
            // The text stays where the user put it, moved across by the offset.
            const TPoint3D e = GetExtensionDirection(), u = GetDimensionDirection();
            double a = o.Across;
            if (IsSamePoint(e.Cross(u), TPoint3D{0, 0, 1}, 1e-10) && s.DIMJUST() != 3 && s.DIMJUST() != 4)
                a = -a;
            position = Ftextmidpt.FromWcsToOcs(FExtrusion) + e * a;
            // The position was built from the stored midpoint plus the offset. Storing it back
            // would shift the text by the same offset again on the next rebuild.
            updateMid = false;
        }
        PlaceText(text, position, updateMid);
        TDimFit drawn = fit;
        if (linear && linear->IsReversed()) drawn.ArrowsOutside = !drawn.ArrowsOutside;
        const double frameAngle = VectorAngleInDegree(GetDimensionDirection());
        DrawDefinitionPoints(s);
        DrawExtensionLines(s);
        DrawArrows(s, drawn.ArrowsOutside, frameAngle);
        DrawDimensionLine(s, o, W, inLine, arrows, drawn);
        if (linear && !arrows.NoArrow1 && !arrows.NoArrow2 && s.DIMTAD() >= 0 && s.DIMTAD() <= 2 &&
            fit.ArrowsOutside) {
            // With arrows 3 long and scale 1 this line reaches 6 past both ends. Coinciding ends
            // give a zero vector, so nothing is added. The test reads fit, not drawn, because
            // drawn may have been flipped for a reversed dimension.
            const TPoint3D d = (E2() - E1()).NormalizeOrOrigin() * (2 * s.DIMASZ() * s.DIMSCALE());
            AddBlockLine(E1() - d, E2() + d, s.DIMCLRD());
        }
        DrawTextFrame(s);
    });
}

void TDimensionAligned_::RebuildBlock(TGLFacade& aContext) {
    RebuildStraight(aContext, false);
}

// Uses the drawn block when it has entities. Before that the definition points must do, and the
// text midpoint joins them only if the dimension is not dirty, as it may not match the layout yet.
void TDimensionAligned_::RebuildExtents() {
    if (Block() && Block()->EntityList().Count() > 0) {
        TDimension_::RebuildExtents();
        return;
    }
    TPointList pts{Fp2, Fp3, Flinedefpt};
    if (!(DimOptions & doDimensionDirty)) pts.push_back(Ftextmidpt.FromWcsToOcs(FExtrusion));
    TPoint3D hi = pts[0], lo = pts[0];
    for (const TPoint3D& p : pts) {
        hi = TPoint3D{std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        lo = TPoint3D{std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    }
    // The box is aligned to the object axes. All its corners are transformed, because after a
    // rotation the two extreme ones no longer bound it.
    for (const TPoint3D& p : GetTransformedBoxCorners(hi, lo, OCS_WCS())) ExtendExtents(p);
    FEntityOptions &= static_cast<TEntityOptions>(~eoExtentsDirty);
}

int TDimensionAligned_::LoadFromDXF(const ICadExchangeDimensionData& x) {
    FText = x.TextOverride();
    FTextAngle = x.Rotation();
    Fp2 = StraightFromCad(x.ExtLine1Point());
    Fp3 = StraightFromCad(x.ExtLine2Point());
    Ftextmidpt = StraightFromCad(x.TextPosition());
    TCadPoint p;
    // A point absent from the data keeps its earlier value, as RawPoint reports false.
    // NotifyChange comes last so that it sees the fields already loaded.
    if (x.RawPoint(10, p)) Flinedefpt = StraightFromCad(p);
    if (x.RawPoint(12, p)) Fcloneinspt = StraightFromCad(p);
    NotifyChange(this);
    return 0;
}

ICadExchangeEntity* TDimensionAligned_::SaveToDXF(ICadExchangeBlock& aBlock) const {
    // The third point is the text midpoint here, whereas the linear dimension passes Flinedefpt in
    // that place.
    ICadExchangeDimension& d = aBlock.AddDimAligned(CadPoint(Fp2), CadPoint(Fp3), CadPoint(Ftextmidpt));
    WriteExchangeDimension(d);
    return &d;
}

// ---- linear ----

std::unique_ptr<TCAD_Entity> TDimensionLinear_::Clone() const {
    auto copy = std::make_unique<TDimensionLinear_>();
    CopyBaseTo(*copy);
    copy->CopyDimension(*this);
    copy->FAngleLines = FAngleLines;
    return copy;
}

// The orientation is derived from the points on each call, not stored. The dimension is horizontal
// if Flinedefpt lies above or below both measured points by more than 1e-8. With Fp2 (0,0) and Fp3
// (10,5), a Flinedefpt of (4,8) gives horizontal and (15,3) vertical, so moving that point can
// change the orientation.
bool TDimensionLinear_::IsHorizontal() const {
    constexpr double t = 1e-8;
    const double y = Flinedefpt.y;
    return (y < Fp2.y - t && y < Fp3.y - t) || (y > Fp2.y + t && y > Fp3.y + t);
}

// Other methods test x == 1 to recognise a horizontal dimension. The exact literals must stay; a
// computed unit vector could miss that comparison by rounding.
TPoint3D TDimensionLinear_::GetDimensionDirection() const {
    if (IsHorizontal() || IsSamePoint(Fp2, Fp3, 1e-10)) return TPoint3D{1, 0, 0};
    return TPoint3D{0, 1, 0};
}

// True when the way from Fp2 to Fp3 runs against the axis direction. GetDimensionDirection does
// not follow the order of the points, so formulas that depend on it must ask here.
bool TDimensionLinear_::IsReversed() const {
    return GetDimensionDirection().x == 1 ? Fp2.x > Fp3.x : Fp2.y > Fp3.y;
}

// The dimension line point moved to the level of Fp2. For Fp2 (0,0), Fp3 (10,5) and Flinedefpt
// (4,8), E1 is (0,8) and E2 is (10,8).
TPoint3D TDimensionLinear_::E1() const {
    return GetDimensionDirection().x == 1 ? Flinedefpt.SetX(Fp2.x) : Flinedefpt.SetY(Fp2.y);
}

TPoint3D TDimensionLinear_::GetExtensionDirection() const {
    const TPoint3D e2 = E2();
    if (IsSamePoint(e2, Fp3, 1e-10)) {
        const TPoint3D u = GetDimensionDirection();
        return TPoint3D{-u.y, u.x, 0};
    }
    return (e2 - Fp3).Normalize();
}

TPoint3D TDimensionLinear_::E2() const {
    return GetDimensionDirection().x == 1 ? Flinedefpt.SetX(Fp3.x) : Flinedefpt.SetY(Fp3.y);
}

// In the plane only the distance along the chosen axis counts: from (0,0,0) to (10,5,0) the value
// is 10 when horizontal and 5 when vertical.
double TDimensionLinear_::GetDimensionValue() const {
    if (GetDimensionDirection().x == 1) return TPoint3D{Fp3.x - Fp2.x, 0, -Fp2.z}.VectorLength();
    return TPoint3D{0, Fp3.y - Fp2.y, -Fp2.z}.VectorLength();
}

TPoint3D TDimensionLinear_::GetTextDirection(const TCAD_DimStyle& aStyle) const {
    if (FTextAngle != 0) return TPoint3D{std::cos(FTextAngle), std::sin(FTextAngle), 0};
    return (aStyle.DIMJUST() == 3 || aStyle.DIMJUST() == 4) ? GetExtensionDirection()
                                                            : GetDimensionDirection();
}

double TDimensionLinear_::GetTextOffsetAcross(const TCAD_DimStyle& s, bool& aTextInLine,
                                              const TDimFit&) const {
    const double sc = s.DIMSCALE(), gap = std::abs(s.DIMGAP()), txt = s.DIMTXT();
    if (s.DIMJUST() == 3 || s.DIMJUST() == 4) {
        if (FTextAngle != 0) {
            aTextInLine = true;
            return 0;
        }
        // The side is already in the sign for DIMJUST 3 and 4, which is why GetTextPosition does
        // not turn it. With gap 1, text height 4 and scale 1 a horizontal dimension gives 5, or 8
        // for DIMTAD 0, and a vertical one -5.
        if (GetDimensionDirection().x == 1) return s.DIMTAD() != 0 ? (gap + txt) * sc : sc * (txt + 4 * gap);
        return -(gap + txt) * sc;
    }
    double a = 0;
    if (s.DIMTAD() == 1 || s.DIMTAD() == 2) a = (2 * gap + txt / 2) * sc;
    if (FTextAngle != 0) {
        aTextInLine = true;
        return 0;
    }
    return a;
}

// Chooses the end from which Along is counted. For inside text it is the right end of a horizontal
// dimension or the lower end of a vertical one; for outside text it is the end furthest along the
// axis. GetTextOffsetAlong relies on this choice for its signs, so the two must be changed
// together.
TPoint3D TDimensionLinear_::TextBase(const TDimFit& aFit) const {
    const bool horizontal = GetDimensionDirection().x == 1;
    if (aFit.TextOutside && IsReversed()) return E1();
    if (!aFit.TextOutside && ((!horizontal && Fp3.y > Fp2.y) || (horizontal && Fp2.x > Fp3.x))) return E1();
    return E2();
}

TPoint3D TDimensionLinear_::GetTextPosition(const TCAD_DimStyle& s, const TDimTextOffsets& o,
                                            const TDimFit& aFit) const {
    const TPoint3D u = GetDimensionDirection(), e = GetExtensionDirection();
    double a = o.Across;
    // The cross product tells on which side of the axis the extension direction points. Turning
    // the sign puts a positive offset above a horizontal line and left of a vertical one, wherever
    // the measured points lie.
    if (IsSamePoint(e.Cross(u), TPoint3D{0, 0, 1}, 1e-10) && s.DIMJUST() != 3 && s.DIMJUST() != 4) a = -a;
    return TextBase(aFit) - u * o.Along + e * a;
}

// Reads the stored midpoint and not the offsets, so text placed by the user breaks the line where
// it stands. PlaceText must have run first for text that was laid out anew.
TPoint3D TDimensionLinear_::TextFoot(const TDimTextOffsets& aOffsets) const {
    // The text's place on the dimension line: its centre moved back across the line.
    const TPoint3D mid = Ftextmidpt.FromWcsToOcs(FExtrusion);
    const TPoint3D u = GetDimensionDirection();
    (void)aOffsets;
    return u.x == 1 ? TPoint3D{mid.x, Flinedefpt.y, Flinedefpt.z}
                    : TPoint3D{Flinedefpt.x, mid.y, Flinedefpt.z};
}

// Counts from the end TextBase chooses and against the axis, so a vertical dimension with inside
// text needs negative values to move up from its lower end. pick takes one of four values by
// orientation and order of the points. DIMJUST above 4 or DIMTAD outside 0 to 2 gives 0.
double TDimensionLinear_::GetTextOffsetAlong(const TCAD_DimStyle& s, bool& aTextInLine, double W,
                                             const TDimFit& aFit, const TDimArrowInfo& ar) const {
    const double value = GetDimensionValue(), sc = s.DIMSCALE(), gap = s.DIMGAP(), asz = s.DIMASZ(),
                 txt = s.DIMTXT();
    const int tad = s.DIMTAD(), just = s.DIMJUST();
    const bool horizontal = GetDimensionDirection().x == 1, reversed = IsReversed();
    // Frames HN, HR, VN, VR.
    const int f = (horizontal ? 0 : 2) + (reversed ? 1 : 0);
    const double k = W / 2 + (std::abs(gap) + asz) * sc;
    const double v = sc * (GapPrime(s) + txt / 2);
    const double vg = gap <= 0 ? sc * (2 * std::abs(gap) + txt / 2) : sc * (txt / 2 - 2 * gap);
    const double d = horizontal ? TPoint3D{Fp2.x - Fp3.x, 0, -Fp3.z}.VectorLength()
                                : TPoint3D{0, Fp2.y - Fp3.y, -Fp3.z}.VectorLength();
    const bool shortLine = value < sc * 2 * std::abs(gap) + W + ar.ArrowSpace;
    const bool noArrows = ar.NoArrow1 && ar.NoArrow2;
    const TPoint3D L = Flinedefpt;
    const bool below = L.y < Fp2.y && L.y<Fp3.y, above = L.y> Fp2.y && L.y > Fp3.y;
    const bool left = L.x < Fp2.x && L.x<Fp3.x, right = L.x> Fp2.x && L.x > Fp3.x;
    auto pick = [f](double hn, double hr, double vn, double vr) {
        const double values[] = {hn, hr, vn, vr};
        return values[f];
    };
    if (just == 3 || just == 4) {
        if (FTextAngle != 0) {
            aTextInLine = true;
            return 0;
        }
    }
    if (just > 4 || tad < 0 || tad > 2) return 0;
    if (aFit.TextOutside && s.DIMTMOVE() != 0 && just <= 2) return d / 2;
    if (just == 0 && !aFit.TextOutside) {
        double along = pick(d / 2, d / 2, -d / 2, -d / 2);
        if (ar.NoArrow1 != ar.NoArrow2) along += (ar.NoArrow1 ? 1 : -1) * asz * sc / 2;
        return along;
    }
    // With value 100 and k 14 the four frames give 86, 14, -14 and -86. Counted from their
    // different base ends, these are the same place, 14 inside end 1; in2 is its mirror image at
    // end 2.
    const double in1 = pick(value - k, k, -k, k - value);
    const double in2 = pick(k, value - k, k - value, -k);
    if (!aFit.TextOutside && (just == 1 || just == 2)) {
        if (tad == 1) return just == 1 ? in1 : in2;
        if (tad == 0) return shortLine ? value / 2 : (just == 1 ? in1 : in2);
        if (just == 1) return shortLine ? pick(W - value - gap, value / 2, W - value - gap, value / 2) : in1;
        if (!shortLine)
            return pick(k, value - k, W / 2 + sc * (asz + 2 * std::abs(gap)) - value,
                        -(W / 2 + sc * (2 * std::abs(gap) + asz)));
        return pick(value / 2 - W - 5 * gap, value / 2, value / 2 - W - 5 * gap, value / 2);
    }
    if (aFit.TextOutside && just <= 2) {
        double T = sc * std::abs(gap + 2 * asz);
        if (!aFit.ArrowsOutside)
            T = sc * std::abs(gap + asz);
        else if (noArrows)
            T = sc * std::abs(gap);
        if (just != 1) return -(W / 2 + T);
        if (tad == 0 && aFit.ArrowsOutside && !noArrows) return W / 2 - sc * std::abs(8 * gap + 2 * asz);
        return value + W / 2 + T;
    }
    // DIMJUST 3 and 4.
    const bool three = just == 3;
    if (tad == 1) {
        // The text centre lies v to the left of the chosen extension line, or v below it for a
        // vertical dimension. With value 100 and v 3, points in axis order give 103 for DIMJUST 3
        // and 3 for DIMJUST 4 when horizontal.
        if (!aFit.TextOutside)
            return three ? pick(value + v, v, v, v - value) : pick(v, value + v, v - value, v);
        if (three) return value + v;
        const double hn = (Fp3.x > Fp2.x && Fp3.y < Fp2.y && Fp2.y < L.y && Fp3.y < L.y) ? value - 0.8 * v
                                                                                         : value - 0.6 * v;
        const double vn = (Fp3.y > Fp2.y && right) ? value - 0.2 * v : value - 0.6 * v;
        return pick(hn, value + v, vn, value + v);
    }
    if (tad == 0) {
        if (!aFit.TextOutside)
            return three ? pick(value + vg + gap, vg + gap, -vg - gap, vg - value + gap)
                         : pick(-v + 2 * gap, value - v + 2 * gap, -v - value + 2 * gap, -v + 2 * gap);
        return three ? pick(value, v - value + 1.5 * gap, value, v - value + 1.5 * gap)
                     : pick(-v + 2 * gap, value - v + 2 * gap, -v + 2 * gap, value - v + 2 * gap);
    }
    // DIMTAD 2.
    if (!aFit.TextOutside) {
        if (three)
            return pick(below ? value - v : value + v, below ? -v : v, right ? -v : v,
                        right ? -v - value : v - value);
        return pick(above ? v : -v, above ? value + v : value - v, right ? -v - value : v - value,
                    right ? -v : v);
    }
    if (three)
        return pick(below ? value - v : value + v, below ? -v : v, left ? value + v : value - v,
                    left ? v : value - 2 * v - gap);
    return pick(above ? v : -v - 0.5 * gap, above ? gap + 2 * v : v - gap, right ? -v : value,
                right ? value - v : value + v);
}

void TDimensionLinear_::RebuildBlock(TGLFacade& aContext) {
    RebuildStraight(aContext, true);
}

// No dimension angle is read; the orientation follows from the loaded points. Points absent from
// the data keep their earlier values.
int TDimensionLinear_::LoadFromDXF(const ICadExchangeDimensionData& x) {
    Ftextmidpt = StraightFromCad(x.TextPosition());
    FText = x.TextOverride();
    FTextAngle = x.TextRotation();
    TCadPoint p;
    if (x.RawPoint(10, p)) Flinedefpt = StraightFromCad(p);
    if (x.RawPoint(12, p)) Fcloneinspt = StraightFromCad(p);
    if (x.RawPoint(13, p)) Fp2 = StraightFromCad(p);
    if (x.RawPoint(14, p)) Fp3 = StraightFromCad(p);
    if (x.RawPoint(15, p)) Fp4 = StraightFromCad(p);
    NotifyChange(this);
    return 0;
}

ICadExchangeEntity* TDimensionLinear_::SaveToDXF(ICadExchangeBlock& aBlock) const {
    // The angle is not a stored field but the derived orientation, in radians.
    const double angle = GetDimensionDirection().x == 1 ? 0.0 : kPi / 2;
    ICadExchangeDimension& d =
        aBlock.AddDimRotated(CadPoint(Fp2), CadPoint(Fp3), CadPoint(Flinedefpt), angle);
    WriteExchangeDimension(d);
    return &d;
}

}  // namespace pzw
