// Plan geometry of a position: the column and slab outlines as drawn, the slab extents, the
// span ratio and the openings at the column.

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/tolerance.h"
#include "parameter/core/inits.h"
#include "parameter/model/position.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/results/stahlpilz_result.h"

namespace pzw {

namespace {

// Turns a fixed mm allowance into the display unit, in which the outlines are worked out.
double Mm(double aMm) {
    return TLengthValue::ConvertedValue(aMm, lu_mm);
}

// Other concrete classes have no overhang and yield 0, so a footing outline then ends at the
// column face.
double Overhang(const TCustomBeton& aBeton, bool aInX) {
    const auto* eu = dynamic_cast<const TBetonEU*>(&aBeton);
    if (!eu) return 0;
    return aInX ? eu->FFundamentueberstand_x.Value() : eu->FFundamentueberstand_y.Value();
}

// Widens an extent to reach r beyond the far side of [aMin, aMax].
double Reach(double aExtent, double aMin, double aMax, double r) {
    // It can only widen: the extent passed in is one of the candidates. With an extent of 500,
    // limits of -150 and 150 and r = 600 the result is 750. If the limits are not centred, the
    // farther side decides.
    return std::max({aExtent, aMax + r, std::fabs(aMin - r)});
}

}  // namespace

// Only these two result kinds come from a finished calculation. Any other kind is treated like
// having no result, so GetMaxBetonXY does not use its rails or outer zone.
const TCustomResultEU* TPZWPosition::CalculatedResult() const {
    const TCustomResultEU* result = FResultList->CurrentResult();
    if (!result) return nullptr;
    return result->FResultKind == rkPZWErforderlich || result->FResultKind == rkPZWNichtErforderlich
               ? result
               : nullptr;
}

// Anchorage length for a bar of diameter aDs. The US class works from its own data and ignores the
// diameter; if neither family matches, the length is 0.
double TPZWPosition::Lbdnet(double aDs) const {
    const auto* bewehrung = dynamic_cast<const TBewehrungEU*>(FBewehrung.get());
    const auto* beton = dynamic_cast<const TBetonEU*>(FBeton.get());
    if (bewehrung && beton)
        return bewehrung
            ->Getlbdnet(aDs, beton->fbd(FBemessungsvorschrift), beton->FEinwirkungsdauer,
                        FBemessungsvorschrift)
            .GetValue();
    if (const auto* us = dynamic_cast<const TBewehrungUS*>(FBewehrung.get()))
        return us->Getlbdnet().GetValue();
    return 0;
}

// The list is cleared before the column is checked, so a missing column leaves an empty outline
// and not an old one.
void TPZWPosition::GetStuetzeDrawingPoints(TPoint3DList* aPoints) const {
    if (!aPoints) return;
    aPoints->Clear();
    if (!FStuetze) return;
    const TCustomStuetze& s = *FStuetze;
    const double B = s.B();
    const double C = s.C();
    const double W = TInits::Beton::Wandende_();
    switch (s.FTyp) {
        case stWandEnde: {
            const TDblRect e = GetMaxBetonXY(TStahlpilzInfo{});
            // The wall continues upwards, so it is drawn to the slab extent but at least W beyond
            // its end zone of C / 2. The polygon is not closed by repeating its first point.
            const double yTop = std::max(e.Top, W + C / 2);
            aPoints->Add(-B / 2, yTop, 0);
            aPoints->Add(-B / 2, -C / 2, 0);
            aPoints->Add(B / 2, -C / 2, 0);
            aPoints->Add(B / 2, yTop, 0);
            break;
        }
        case stWandEcke: {
            const TDblRect e = GetMaxBetonXY(TStahlpilzInfo{});
            // This is the larger of C / 2 and B - C / 2, the farthest the corner reaches from the
            // origin. B = 300 and C = 200 give 200, B = 200 and C = 300 give 150.
            const double c = C >= B ? C / 2 : B - C / 2;
            const double yTop = std::max(e.Top, W + c);
            const double xRight = std::max(e.Right, W + c);
            // An L of six points whose arms run up and to the right, each B thick: from -C / 2 to
            // B - C / 2. The fifth point is the inner corner.
            aPoints->Add(-C / 2, yTop, 0);
            aPoints->Add(-C / 2, -C / 2, 0);
            aPoints->Add(xRight, -C / 2, 0);
            aPoints->Add(xRight, B - C / 2, 0);
            aPoints->Add(B - C / 2, B - C / 2, 0);
            aPoints->Add(B - C / 2, yTop, 0);
            break;
        }
        default:
            s.Points(aPoints);
            break;
    }
}

// Includes the drawn length of a wall, so for wall ends and corners the limits depend on the slab
// extent as well.
TDblRect TPZWPosition::GetStuetzeLimits() const {
    TPoint3DList points;
    GetStuetzeDrawingPoints(&points);
    return GetPoint3DListLimits(points);
}

// Delivers two measures: the half sizes up to a real slab edge, and in aRect the extent at which
// the drawing is cut where there is no edge. Both FStuetze and FBeton must exist.
void TPZWPosition::BetonHalfExtents(double& aRight, double& aTop, TDblRect& aRect) const {
    const TCustomStuetze& s = *FStuetze;
    switch (FBeton->FBauteilposition) {
        case btEinzelfundament:
            aRight = s.A() / 2 + Overhang(*FBeton, true);
            aTop = s.B() / 2 + Overhang(*FBeton, false);
            break;
        case btStreifenFundament:
            aRight = s.A() / 2 + Overhang(*FBeton, true);
            // No overhang in y, because the strip runs on along the wall.
            aTop = s.B() / 2;
            break;
        default:
            aRight = s.A() / 2 + s.RandA();
            // A round column is described by A() alone, so it serves for both directions.
            aTop = (s.IsRund() ? s.A() / 2 : s.B() / 2) + s.RandB();
            break;
    }
    // Uses the present steel head, whereas GetStuetzeDrawingPoints passes an empty info.
    aRect = GetMaxBetonXY(GetStahlPilzInfo());
}

void TPZWPosition::AddBetonSides(TPoint3DList& aList) const {
    double right = 0;
    double top = 0;
    TDblRect rect;
    BetonHalfExtents(right, top, rect);
    const TCustomStuetze& s = *FStuetze;
    // A single footing ends on all four sides: each is an edge at the column face plus the
    // overhang, not a cut at the drawing's extent. A strip footing ends beside the wall on both
    // sides, the overhang beyond each face, and runs on along the wall.
    TStuetzeRaenderSet sides = s.FRaender;
    if (FBeton->FBauteilposition == btEinzelfundament)
        sides = TStuetzeRaenderSet{srtOben, srtUnten, srtLinks, srtRechts};
    else if (FBeton->FBauteilposition == btStreifenFundament)
        sides.Include(srtLinks).Include(srtRechts);
    // Only sides in the set are drawn; an inner column without edges yields no lines. The order
    // top, left, bottom, right makes the sides join into a continuous line.
    if (sides.Contains(srtOben))
        TCustomBeton::AddRandOben(aList, right, top, s.A(), s.B(), s.C(), rect, s.FTyp, sides);
    if (sides.Contains(srtLinks))
        TCustomBeton::AddRandLinks(aList, right, top, s.B(), s.C(), rect, s.FTyp, sides);
    if (sides.Contains(srtUnten))
        TCustomBeton::AddRandUnten(aList, right, top, s.A(), s.B(), s.C(), rect, s.FTyp, sides);
    if (sides.Contains(srtRechts))
        TCustomBeton::AddRandRechts(aList, right, top, s.B(), s.C(), rect, s.FTyp, sides);
}

namespace {

// The four sides top, left, bottom, right; aAfterSide sees the list after each.
template <class AfterSide>
void AddAllSides(TPoint3DList& aList, double aRight, double aTop, const TDblRect& aRect,
                 const TCustomStuetze& s, AfterSide aAfterSide) {
    // All four sides are added whether or not they are edges, so the result is a full outline.
    // Passing FRaender lets each call tell an edge from a cut.
    TCustomBeton::AddRandOben(aList, aRight, aTop, s.A(), s.B(), s.C(), aRect, s.FTyp, s.FRaender);
    aAfterSide(aList);
    TCustomBeton::AddRandLinks(aList, aRight, aTop, s.B(), s.C(), aRect, s.FTyp, s.FRaender);
    aAfterSide(aList);
    TCustomBeton::AddRandUnten(aList, aRight, aTop, s.A(), s.B(), s.C(), aRect, s.FTyp, s.FRaender);
    aAfterSide(aList);
    TCustomBeton::AddRandRechts(aList, aRight, aTop, s.B(), s.C(), aRect, s.FTyp, s.FRaender);
    aAfterSide(aList);
}

// Runs clockwise from the lower left corner. Closing it repeats that corner as a fifth point,
// which an outline wants and a list of corners does not.
void AddRectangle(TPoint3DList& aList, double aRight, double aTop, bool aClosed) {
    aList.Add(-aRight, -aTop, 0);
    aList.Add(-aRight, aTop, 0);
    aList.Add(aRight, aTop, 0);
    aList.Add(aRight, -aTop, 0);
    if (aClosed) aList.Add(-aRight, -aTop, 0);
}

}  // namespace

// The plan and the section show only real edges, the 3D view needs the whole outline. Any other
// view leaves the list empty.
void TPZWPosition::GetBetonDrawingPoints(TPoint3DList* aPoints, TGrafikAnsichtPZW aGrafikAnsicht) const {
    if (!aPoints) return;
    aPoints->Clear();
    if (!FStuetze) return;
    if (aGrafikAnsicht == ga2D_Draufsicht || aGrafikAnsicht == ga2D_Schnitt) {
        AddBetonSides(*aPoints);
    } else if (aGrafikAnsicht == ga3D) {
        double right = 0;
        double top = 0;
        TDblRect rect;
        BetonHalfExtents(right, top, rect);
        // A single footing is a plain rectangle around the column, so the edge and cut logic of
        // the sides is not needed.
        if (FBeton->FBauteilposition == btEinzelfundament)
            AddRectangle(*aPoints, right, top, true);
        else
            AddAllSides(*aPoints, right, top, rect, *FStuetze, [](TPoint3DList&) {});
    }
}

void TPZWPosition::GetBetonEckenPoints(TPoint3DList* aEckenList, TGrafikAnsichtPZW aGrafikAnsicht) const {
    if (!aEckenList) return;
    aEckenList->Clear();
    if (!FStuetze || (aGrafikAnsicht != ga2D_Draufsicht && aGrafikAnsicht != ga3D)) return;
    double right = 0;
    double top = 0;
    TDblRect rect;
    BetonHalfExtents(right, top, rect);
    if (FBeton->FBauteilposition == btEinzelfundament) {
        AddRectangle(*aEckenList, right, top, false);
        return;
    }
    // The sides are built in a scratch list only for the sake of their end points: after each side
    // the last point is a corner, which gives four corners in the order of the sides.
    TPoint3DList scratch;
    AddAllSides(scratch, right, top, rect, *FStuetze,
                [aEckenList](TPoint3DList& aList) { aEckenList->Add(aList.Last()); });
}

TDblRect TPZWPosition::GetBetonLimits() const {
    TPoint3DList points;
    // Asks for the 3D outline because the plan leaves out sides without an edge, and the limits
    // would then be too small.
    GetBetonDrawingPoints(&points, ga3D);
    return GetPoint3DListLimits(points);
}

// Distances to which the slab is drawn on each side, all counted as positive lengths. A base value
// from the column type is widened first by the rails and then by the bar anchorage; neither step
// can reduce it.
TDblRect TPZWPosition::GetMaxBetonXY(const TStahlpilzInfo& aStahlPilzInfo) const {
    TDblRect r;
    if (!FStuetze) return r;
    const TCustomStuetze& s = *FStuetze;
    const TCustomBeton& beton = *FBeton;
    // The size of a single footing is fixed by its overhangs, so rails and bars do not widen it.
    if (beton.FBauteilposition == btEinzelfundament) {
        r.Left = r.Right = Overhang(beton, true);
        r.Top = r.Bottom = Overhang(beton, false);
        return r;
    }
    // Relies on the order of the enumeration: btStreifenFundament must remain the last value
    // handled here.
    if (beton.FBauteilposition > btStreifenFundament) return r;

    const auto S = [&beton](double x) { return beton.GetBetonDrawingSize(x); };
    switch (s.FTyp) {
        case stEckig:
        case stOval:
            r.Left = r.Right = S(s.A());
            r.Top = r.Bottom = S(s.B());
            break;
        case stRund:
            r.Left = r.Right = r.Top = r.Bottom = S(s.A());
            break;
        case stWandEnde:
            r.Left = r.Right = S(s.B());
            // The wall itself continues on this side, so the base value is 0 and
            // GetStuetzeDrawingPoints supplies the minimum length of the wall.
            r.Top = 0;
            r.Bottom = S(s.C());
            break;
        case stWandEcke:
            r.Left = r.Bottom = S(std::max(s.B(), s.C()));
            r.Right = r.Top = 0;
            break;
        case stWandEinseitig:
        case stWandZweiseitig:
            r.Left = r.Right = S(s.A());
            // A continuous wall is cut at its own end faces in y, and the later steps leave this
            // direction unchanged for it.
            r.Top = r.Bottom = s.B() / 2;
            break;
    }

    // Rails of a calculated result.
    const TCustomResultEU* result = CalculatedResult();
    const TCustomSchienenstrangList* strings = result ? result->Stranglist() : nullptr;
    if (strings) {
        if (!s.IsWandDurchgehend()) {
            if (const TSchienenstrang* first = strings->FirstStandardschiene()) {
                // One rail stands for all directions here: a length of 450 mm asks for 750 mm on
                // all four sides.
                const double L = first->Length() + Mm(300);
                r.Left = std::max(r.Left, L);
                r.Right = std::max(r.Right, L);
                r.Top = std::max(r.Top, L);
                r.Bottom = std::max(r.Bottom, L);
            }
        } else if (beton.FBauteilposition != btStreifenFundament) {
            // Along a continuous wall the two sides can have rails of different lengths, so each
            // is looked up by its direction, 180 degrees for left and 0 for right. A side without
            // a rail keeps its extent.
            if (const TSchienenstrang* left = strings->GetStrangByAngle(180))
                r.Left = std::max(r.Left, left->Length() + Mm(300));
            if (const TSchienenstrang* right = strings->GetStrangByAngle(0))
                r.Right = std::max(r.Right, right->Length() + Mm(300));
        }
    }

    // Anchorage of the flexural bars.
    const TCustomBewehrung& bewehrung = *FBewehrung;
    // The thickest bar needs the longest anchorage, so the maximum over both directions is used,
    // and over both layers where the class has two.
    double ds = 0;
    if (const auto* eu = dynamic_cast<const TBewehrungEU*>(&bewehrung))
        ds = std::max({eu->FStabbewehrung1_dx.Value(), eu->FStabbewehrung1_dy.Value(),
                       eu->FStabbewehrung2_dx.Value(), eu->FStabbewehrung2_dy.Value()});
    else if (dynamic_cast<const TBewehrungUS*>(&bewehrung))
        ds = std::max(bewehrung.FStabbewehrung1_dx.Value(), bewehrung.FStabbewehrung1_dy.Value());
    // Without bars there is nothing to anchor, and the extents found so far are final.
    if (!bewehrung.FStabbewehrung || IsZero(ds)) return r;
    const double lb = Lbdnet(ds);
    const double cover = beton.BetondeckungUnten();
    const bool wall = s.IsWandDurchgehend();
    if (result) {
        // The distance is measured from the steel head if there is one, otherwise from the column.
        const TPointList p = aStahlPilzInfo.IsVorhanden ? aStahlPilzInfo.Points : s.Points();
        const double d = beton.Nutzhoehe();
        // At least three effective depths are shown: d = 200 and an outer zone of 350 give 550, so
        // 600 is used.
        const double R = std::max(d + result->FBereichAussen, 3 * d);
        const double reach = R + lb + cover + 100;
        const double minX = PointListMinX(p);
        const double maxX = PointListMaxX(p);
        r.Left = Reach(r.Left, minX, maxX, reach);
        r.Right = Reach(r.Right, minX, maxX, reach);
        // For a continuous wall the y extent stays at the wall's end faces.
        if (!wall) {
            const double minY = PointListMinY(p);
            const double maxY = PointListMaxY(p);
            r.Top = Reach(r.Top, minY, maxY, reach);
            r.Bottom = Reach(r.Bottom, minY, maxY, reach);
        }
    } else {
        // Without a result no outer zone is known, so the anchorage starts at the limits of the
        // strip that GetGurtbereich returns.
        const TDblRect g = GetGurtbereich(aStahlPilzInfo);
        const double reach = lb + cover + 100;
        r.Left = Reach(r.Left, g.Left, g.Right, reach);
        r.Right = Reach(r.Right, g.Left, g.Right, reach);
        if (!wall) {
            r.Top = Reach(r.Top, g.Bottom, g.Top, reach);
            r.Bottom = Reach(r.Bottom, g.Bottom, g.Top, reach);
        }
    }
    return r;
}

// Largest span over smallest, so the value is at least 1 for positive spans: 6, 5 and 4 give 1.5.
// Spans towards a free edge or along a wall are left out, and each span compared must be greater
// than 0.
double TPZWPosition::GetSeitenverhaeltnis() const {
    if (!FStuetze) return 0;
    const TCustomStuetze& s = *FStuetze;
    const double l = FLoad->FLLinks.Value();
    const double rr = FLoad->FLRechts.Value();
    const double o = FLoad->FLOben.Value();
    const double u = FLoad->FLUnten.Value();
    const auto ratio = [](std::initializer_list<double> aSpans) {
        return std::max(aSpans) / std::min(aSpans);
    };
    switch (s.FTyp) {
        case stEckig:
        case stRund:
        case stOval:
            // Single edges and corners are tested one after the other. A column without edges, or
            // with a combination not listed, compares all four spans.
            if (s.IsRandLinksOnly()) return ratio({rr, o, u});
            if (s.IsRandUntenOnly()) return ratio({l, rr, o});
            if (s.IsRandRechtsOnly()) return ratio({l, o, u});
            if (s.IsRandObenOnly()) return ratio({l, rr, u});
            if (s.IsEckeLinksOben()) return ratio({rr, u});
            if (s.IsEckeLinksUnten()) return ratio({rr, o});
            if (s.IsEckeRechtsUnten()) return ratio({l, o});
            if (s.IsEckeRechtsOben()) return ratio({l, u});
            return ratio({l, rr, o, u});
        case stWandEnde:
            // The wall continues upwards, so the upper span does not count.
            return ratio({l, rr, u});
        case stWandEcke:
            // The arms of the corner run up and to the right, which leaves the left and lower
            // spans.
            return ratio({l, u});
        case stWandEinseitig:
        case stWandZweiseitig:
            return 1;
    }
    return 0;
}

// The direction is kept, x over y, so unlike the span ratio this can be below 1: 600 over 400
// gives 1.5, the reverse about 0.67. The y overhang must not be 0.
double TPZWPosition::GetSeitenverhaeltnisFundamentueberstaende() const {
    return Overhang(*FBeton, true) / Overhang(*FBeton, false);
}

bool TPZWPosition::IsAussparungInStuetze(const TAussparung& aAussparung) const {
    TPoint3DList column;
    // Tests against the outline as drawn, so an opening farther along the body of a wall also
    // counts as lying in the column.
    GetStuetzeDrawingPoints(&column);
    return PolygonsOverlap(column.ToPointList(), aAussparung.Border().ToPointList());
}

bool TPZWPosition::IsAussparungenInStuetze() const {
    // Stops at the first opening that overlaps; no concrete or no openings gives false.
    if (!FBeton) return false;
    for (int i = 0; i < FBeton->FAussparungen.Count(); ++i)
        if (IsAussparungInStuetze(FBeton->FAussparungen[i])) return true;
    return false;
}

}  // namespace pzw

namespace pzw {

// Checks the opening against each plate and web outline of the head separately, so an opening in
// the free space between them is not reported.
bool TPZWPosition::IsAussparungInStahlpilz(const TAussparung& aAussparung,
                                           const TCustomStahlpilzResult* aStahlPilzResult) const {
    // A result that holds no head has no outline to compare, and the column is needed for its
    // dimensions.
    if (!aStahlPilzResult || !aStahlPilzResult->FIsVorhanden || !FStuetze) return false;
    const TVSPType type = aStahlPilzResult->FVSPType;
    // The four outer parts belong to every head type; the webs are added according to the type.
    std::vector<TDrawingPointKind> kinds{dpLeft, dpRight, dpTop, dpBottom};
    const auto addWebs = [&kinds](int aCount, TDrawingPointKind aOne, TDrawingPointKind aFirst,
                                  TDrawingPointKind aSecond) {
        // A single web has its own outline kind and a pair has two others. Any other count, such
        // as 0, adds nothing.
        if (aCount == 1) kinds.push_back(aOne);
        if (aCount == 2) {
            kinds.push_back(aFirst);
            kinds.push_back(aSecond);
        }
    };
    addWebs(TStahlpilz::GetAnzahlStegeX(type), dpx, dpx1, dpx2);
    addWebs(TStahlpilz::GetAnzahlStegeY(type), dpy, dpy1, dpy2);
    const TPointList opening = aAussparung.Border().ToPointList();
    for (TDrawingPointKind kind : kinds) {
        TPoint3DList outline;
        // Type and web thicknesses come from the result being tested, not from the present inputs,
        // while the column size is the current one.
        FStahlpilz->GetDrawingPoints(outline, kind, type, FStuetze->A(), FStuetze->B(),
                                     aStahlPilzResult->FStegdickeX, aStahlPilzResult->FStegdickeY);
        if (PolygonsOverlap(outline.ToPointList(), opening)) return true;
    }
    return false;
}

}  // namespace pzw
