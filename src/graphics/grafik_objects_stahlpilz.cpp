// The steel shear head of a result drawing: its frame of channels and its webs in plan, the
// right-hand channel in the section, the four channels in 3D, and its dimension chains in the
// result plan and in the steel-head detail plan. The head's geometry comes in millimetres from
// the model; everything here is placed in the display length unit.
#include <cmath>
#include <optional>
#include <vector>

#include "cad/lwpolyline.h"
#include "cad/mtext.h"
#include "cad/text.h"
#include "geometry/tolerance.h"
#include "graphics/cad_entity_adapter.h"
#include "graphics/grafik_objects.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/position.h"
#include "units/quantities.h"

namespace pzw {

namespace {

// Every drawing here depends on DrawnHead: it yields a THead only when the head may be shown, and
// without one nothing of the head is drawn. The THead supplies point lists in millimetres, which
// are shifted in millimetres, converted by ToDisplay and only then raised by the member's level,
// which is in display units already. The overrides for slab and foundation plate run the base
// builder first and add the webs afterwards. The dimension chains take their sizes from the same
// THead, so figures and outlines rest on the same values.
constexpr TPoint3D kStahlpilzZ{0, 0, 1};

// The steel-head result of the position's current result; null without one.
const TCustomStahlpilzResult* HeadResult(const TPZWPosition& aPosition) {
    const TCustomResult* result = aPosition.CurrentResult();
    return result ? result->GetStahlPilzResult() : nullptr;
}

// Takes millimetres only. Values already in display units, such as the levels from
// GetStahlpilzHoehe_3D, must not pass through it, or they would be converted twice.
double ToDisplay(double aMillimetres) {
    return TLengthValue::ConvertedValue(aMillimetres, lu_mm);
}

// A point list of the model (mm) in the display length unit.
TPointList ToDisplay(const TPoint3DList& aList) {
    TPointList out;
    for (const TPoint3D& p : aList) out.push_back({ToDisplay(p.x), ToDisplay(p.y), ToDisplay(p.z)});
    return out;
}

// What the head drawings share: the head, the result's type and web thicknesses (mm), the
// column's sides (mm).
struct THead {
    // Held by reference, so a THead may be used only as long as the position keeps its FStahlpilz.
    const TStahlpilz& Pilz;
    TVSPType Typ;
    double tx, ty;
    double A, B;

    TPoint3DList Points(TDrawingPointKind aKind) const {
        TPoint3DList list;
        Pilz.GetDrawingPoints(list, aKind, Typ, A, B, tx, ty);
        return list;
    }
    // A bulge is a ratio that describes an arc, not a length, so it needs no unit conversion.
    // Bulges belong to the points by index; a point list drawn with them must keep its order and
    // count.
    TBulgeList Bulges(TDrawingPointKind aKind) const {
        TBulgeList bulges;
        Pilz.GetDrawingBulges(bulges, aKind);
        return bulges;
    }
    // Web spacings asx, asy in mm.
    TPoint3D Spacings() const {
        const TLengthValuePoint as = Pilz.Calcasxy(A, B, Typ, tx, ty);
        return {as.x.GetValueIn(lu_mm), as.y.GetValueIn(lu_mm), 0};
    }
};

// The values fill THead in the order of its fields. The last four are all plain doubles, so
// reordering the fields without this list would swap thicknesses and column sides without a
// compile error. The position needs both an FStahlpilz and an FStuetze.
THead MakeHead(const TPZWPosition& aPosition, const TCustomStahlpilzResult& aResult) {
    return {*aPosition.FStahlpilz,
            aResult.FVSPType,
            aResult.FStegdickeX,
            aResult.FStegdickeY,
            aPosition.FStuetze->FA.GetValueIn(lu_mm),
            aPosition.FStuetze->FB.GetValueIn(lu_mm)};
}

// A missing head result counts as not OK, while srkTeilflaechenPressung is accepted alongside
// srkOK.
bool IsHeadResultOK(const TCustomStahlpilzResult* aResult) {
    return aResult && (aResult->FStahlPilzResultKind == srkOK ||
                       aResult->FStahlPilzResultKind == srkTeilflaechenPressung);
}

// The head of the position's current result when the member's result drawing shows it.
std::optional<THead> DrawnHead(const TCustomAnbauteil& aMember, const TPZWPosition& aPosition) {
    if (!aMember.IsErgebnisGrafik()) return std::nullopt;
    const TCustomStahlpilzResult* r = HeadResult(aPosition);
    // The null test has to come first, because the type to be checked is read from the head
    // result. IsStahlpilzZeichenbar also makes sure of FStahlpilz, which MakeHead dereferences.
    if (!r || !aMember.IsStahlpilzZeichenbar(aPosition, r->FVSPType)) return std::nullopt;
    return MakeHead(aPosition, *r);
}

}  // namespace

// Gathers the conditions on head, web type and result in one test, each of which can refuse the
// drawing. The web type comes from the caller and is not read from the position's result here.
bool TCustomAnbauteil::IsStahlpilzZeichenbar(const TPZWPosition& aPosition, TVSPType aVSPType) const {
    if (!aPosition.IsStahlpilzVorhanden() || !aPosition.FStahlpilz) return false;
    // The negated comparison turns down NaN as well as zero and negative widths.
    if (!(aPosition.FStahlpilz->Fx.GetValueIn(lu_mm) > 0)) return false;
    // Webs are needed in both directions; a type without any in one of them is refused.
    if (TStahlpilz::GetAnzahlStegeX(aVSPType) <= 0 || TStahlpilz::GetAnzahlStegeY(aVSPType) <= 0)
        return false;
    const TCustomResult* result = aPosition.CurrentResult();
    if (!result ||
        (result->FResultKind != rkPZWErforderlich && result->FResultKind != rkPZWNichtErforderlich))
        return false;
    // For these two result classes and those derived from them, the head's own result must be OK
    // too. For other results the head is drawn whatever its own result says.
    if (dynamic_cast<const TCustomResultSIA2013*>(result) || dynamic_cast<const TResultEC2*>(result))
        return IsHeadResultOK(result->GetStahlPilzResult());
    return true;
}

// ---- the head ----

void TCustomAnbauteil::BuildStahlpilz_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    const std::optional<THead> drawn = DrawnHead(*this, aPosition);
    if (!drawn) return;
    const THead& head = *drawn;
    DF.SetLayer("Stahlpilz");
    DF.NewCon("Stahlpilz", "Stahlpilz", sortorder::kStahlpilz, false);
    const auto poly = [&](const TPointList& aPoints) {
        if (TLWPolyline_* p = DF.addPoly(256, kStahlpilzZ, aPoints, {}, 0, 1)) p->EnableLightning(false);
    };
    // Draws the inner line of a channel from the first two points of its list; the size test keeps
    // l[0] and l[1] inside the list, and a shorter list draws nothing.
    const auto dashed = [&](TDrawingPointKind aKind) {
        const TPointList l = ToDisplay(head.Points(aKind));
        if (l.size() < 2) return;
        if (TLine_* line = DF.addLine(l[0], l[1], 256, 1)) {
            line->EnableLightning(false);
            line->SetLineTypeID(1);
            line->SetLineTypeScale(0.2);
        }
    };
    // The channels come first and the webs after them, each channel followed by its dashed inner
    // line.
    poly(ToDisplay(head.Points(dpBottom)));
    dashed(dpProfilDraufsichtInnenBottom);
    poly(ToDisplay(head.Points(dpRight)));
    dashed(dpProfilDraufsichtInnenRight);
    poly(ToDisplay(head.Points(dpTop)));
    dashed(dpProfilDraufsichtInnenTop);
    poly(ToDisplay(head.Points(dpLeft)));
    dashed(dpProfilDraufsichtInnenLeft);

    const TPoint3D as = head.Spacings();
    const bool flachblech = head.Pilz.FIsFlachblech;
    // The plate under a web, moved beside the web's axis (mm).
    const auto plate = [&](TDrawingPointKind aKind, double dx, double dy) {
        if (!flachblech) return;
        // The list is a fresh copy, so moving it for one web does not affect the next. The move is
        // in millimetres and therefore has to come before ToDisplay.
        TPoint3DList l = head.Points(aKind);
        l.Move(dx, dy, 0);
        poly(ToDisplay(l));
    };
    // Counts other than one and two draw no web. The outlines of paired webs come from the head
    // already in place; only the plates need shifting.
    switch (TStahlpilz::GetAnzahlStegeX(head.Typ)) {
        case 1:
            poly(ToDisplay(head.Points(dpx)));
            plate(dpStegDraufsichtX, 0, 0);
            break;
        case 2:
            poly(ToDisplay(head.Points(dpx1)));
            // The spacing is the clear width between the two webs, so a web's axis lies at half
            // the spacing plus half its thickness: 100 between webs of 10 gives 50 + 5 = 55 to
            // either side.
            plate(dpStegDraufsichtX, -as.x / 2 - head.tx / 2, 0);
            poly(ToDisplay(head.Points(dpx2)));
            plate(dpStegDraufsichtX, as.x / 2 + head.tx / 2, 0);
            break;
        default:
            break;
    }
    switch (TStahlpilz::GetAnzahlStegeY(head.Typ)) {
        case 1:
            poly(ToDisplay(head.Points(dpy)));
            plate(dpStegDraufsichtY, 0, 0);
            break;
        case 2:
            poly(ToDisplay(head.Points(dpy1)));
            plate(dpStegDraufsichtY, 0, -as.y / 2 - head.ty / 2);
            poly(ToDisplay(head.Points(dpy2)));
            plate(dpStegDraufsichtY, 0, as.y / 2 + head.ty / 2);
            break;
        default:
            break;
    }
}

// Draws the right-hand channel as a closed profile and stands in for the rest of the head with two
// level lines from the axis. The webs are left to the overrides further down.
void TCustomAnbauteil::BuildStahlpilz_2D_Schnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    const std::optional<THead> drawn = DrawnHead(*this, aPosition);
    if (!drawn) return;
    const THead& head = *drawn;
    DF.SetLayer("Stahlpilz");
    DF.NewCon("Stahlpilz", "Stahlpilz", sortorder::kStahlpilz, false);
    const TPointList S = head.Pilz.Points();
    const double bw = head.Pilz.ProfilObject().Fgw_b;
    TPoint3DList L = head.Points(dpSchnittRight);
    // points.front() below needs at least one point, which this return guarantees.
    if (L.Count() == 0) return;
    // the level comes in the display unit, the profile in mm
    L.Move(S[2].x - bw, 0, 0);
    TPointList points = ToDisplay(L);
    const double level = GetStahlpilzHoehe_2DSchnitt(aPosition);
    for (TPoint3D& p : points) p.y += level;
    if (TLWPolyline_* p = DF.addPoly(256, kStahlpilzZ, points, head.Bulges(dpSchnittRight), 0, 1))
        p->EnableLightning(false);
    // Measured after the level has been added, so the two lines lie at the final lower and upper
    // edge of the channel.
    double minY = points.front().y, maxY = minY;
    for (const TPoint3D& p : points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The place the profile was moved to above, now in display units: a corner at 200 mm and a
    // profile width of 60 mm give 140 mm.
    const double x = ToDisplay(S[2].x - bw);
    for (const double y : {minY, maxY})
        if (TLine_* line = DF.addLine({0, y, 0}, {x, y, 0}, 256, 1)) line->EnableLightning(false);
}

void TCustomAnbauteil::BuildStahlpilz_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    const std::optional<THead> drawn = DrawnHead(*this, aPosition);
    if (!drawn) return;
    const THead& head = *drawn;
    DF.SetLayer("Stahlpilz");
    DF.NewCon("Stahlpilz", "Stahlpilz", sortorder::kStahlpilz, false);
    const TPointList S = head.Pilz.Points();
    const double x = S[0].Distance(S[1]);
    const double bw = head.Pilz.ProfilObject().Fgw_b;
    // the height comes in the display unit
    const double zh = GetStahlpilzHoehe_3D(aPosition);
    struct TChannel {
        TDrawingPointKind Kind;
        double ox, oz;  // mm
        TPoint3D Extrusion;
        double Thickness;  // mm
    };
    // The channels go round the frame like a pinwheel: each starts at an outer edge and stops one
    // profile width short of the far one, so they do not overlap at the corners. With x = 400 and
    // bw = 60 each is 340 long: the first runs from -200 to 140 along its extrusion, the second
    // from 140 to -200, the third from -140 to 200 and the fourth from 200 to -140. A negative
    // thickness extrudes against the given direction.
    const TChannel channels[] = {
        {dpSchnittRight, x / 2 - bw, -x / 2, {1, 0, 0}, x - bw},
        {dpSchnittRight, x / 2 - bw, x / 2 - bw, {0, 1, 0}, bw - x},
        {dpSchnittLeft, -x / 2 + bw, bw - x / 2, {1, 0, 0}, x - bw},
        {dpSchnittLeft, -x / 2 + bw, x / 2, {0, 1, 0}, bw - x},
    };
    for (const TChannel& c : channels) {
        TPoint3DList L = head.Points(c.Kind);
        // A kind without points drops this channel only; the others are still drawn.
        if (L.Count() == 0) continue;
        L.Move(c.ox, 0, c.oz);
        TPointList points = ToDisplay(L);
        // The level goes onto y, because y of the object coordinates points up for both extrusion
        // directions used here.
        for (TPoint3D& p : points) p.y += zh;
        if (TLWPolyline_* p =
                DF.addPoly(212, c.Extrusion, points, head.Bulges(c.Kind), ToDisplay(c.Thickness), 1))
            p->SetVXFlag(7);
    }
}

// ---- the webs of the head in the section and in 3D ----
//
// Under a column slab the head's webs stand on the head's level; under a foundation plate the
// head hangs from the plate's top face, so its web sections are turned upside down.

namespace {

// The web section of the kind in the display unit: as the head defines it, or turned upside
// down and set on its profile height.
TPointList WebSection(const THead& aHead, TDrawingPointKind aKind, bool aHanging) {
    TPointList points = ToDisplay(aHead.Points(aKind));
    if (!aHanging) return points;
    // Half a turn brings the section below y = 0, and adding the profile height lifts it back.
    // With a height of 100, a point at y = 0 ends at 100 and one at y = 100 ends at 0. Left and
    // right change sides as well.
    RotatePointListZ(points, 180);
    const double gwh = ToDisplay(aHead.Pilz.ProfilObject().Fgw_h);
    for (TPoint3D& p : points) p.y += gwh;
    return points;
}

// Profile height of the position's head in the display unit; 0 without a head.
double ProfilHoehe(const TPZWPosition& aPosition) {
    return aPosition.FStahlpilz ? ToDisplay(aPosition.FStahlpilz->ProfilObject().Fgw_h) : 0;
}

// The web in x right of the axis in the section, at aLevel (display unit).
void AddSectionWeb(const THead& aHead, const TDrawFunctions& DF, bool aHanging, double aLevel) {
    // Sets the layer and opens the group itself, unlike AddWebs3D, which adds to what the caller
    // has open.
    DF.SetLayer("Stahlpilz");
    DF.NewCon("Stahlpilz", "Stahlpilz", sortorder::kStahlpilz, false);
    const int n = TStahlpilz::GetAnzahlStegeX(aHead.Typ);
    if (n != 1 && n != 2) return;
    // Only the web on the drawn side.
    const double xw = n == 1 ? 0 : ToDisplay(aHead.Spacings().x) / 2;
    TPointList points = WebSection(aHead, dpStegSchnittX, aHanging);
    for (TPoint3D& p : points) {
        p.x += xw;
        p.y += aLevel;
    }
    if (TLWPolyline_* web = DF.addPoly(256, kStahlpilzZ, points, {}, 0, 1)) {
        web->SetLineTypeID(1);
        web->SetLineTypeScale(0.09);
        web->EnableLightning(false);
    }
}

// The webs in x and y as steel bodies at aLevel (display unit); they join the head's
// construction.
void AddWebs3D(const THead& aHead, const TDrawFunctions& DF, bool aHanging, double aLevel) {
    const TPointList S = aHead.Pilz.Points();
    // The side lengths below use the corners S[0], S[1] and S[3], so fewer than four cannot be
    // handled.
    if (S.size() < 4) return;
    const double b = ToDisplay(aHead.Pilz.ProfilObject().Fgw_b);
    const TPoint3D as = aHead.Spacings();
    // Each web spans the head between the two flanges across it (object coordinates of the
    // extrusion: x across, y up, z along the web).
    const auto webs = [&](TDrawingPointKind aKind, int aCount, double aSpacing, double aSide,
                          const TPoint3D& aExtrusion) {
        // Stays empty for counts other than one and two, so that nothing is drawn. The pair lies
        // evenly about the axis, which makes the direction of the object's x axis irrelevant.
        std::vector<double> offsets;
        if (aCount == 1) offsets = {0};
        if (aCount == 2) offsets = {aSpacing / 2, -aSpacing / 2};
        for (const double xw : offsets) {
            TPointList points = WebSection(aHead, aKind, aHanging);
            // The web starts one profile width inside the head's edge and is extruded backwards to
            // the same distance from the other edge. With a side of 400 and b = 60 it starts at
            // 140, has the thickness 120 - 400 = -280 and ends at -140.
            for (TPoint3D& p : points) p = {p.x + xw, p.y + aLevel, p.z + aSide / 2 - b};
            if (TLWPolyline_* web = DF.addPoly(212, aExtrusion, points, {}, 2 * b - aSide, 1)) {
                web->SetVXFlag(7);
                web->SetPrivateBrush("Steel");
            }
        }
    };
    // The webs counted in x run along y, hence the extrusion {0, 1, 0} and the side from S[0] to
    // S[1]. Those counted in y run along x and take the side from S[0] to S[3].
    webs(dpStegSchnittX, TStahlpilz::GetAnzahlStegeX(aHead.Typ), ToDisplay(as.x),
         ToDisplay(std::hypot(S[1].x - S[0].x, S[1].y - S[0].y)), {0, 1, 0});
    webs(dpStegSchnittY, TStahlpilz::GetAnzahlStegeY(aHead.Typ), ToDisplay(as.y),
         ToDisplay(std::hypot(S[3].x - S[0].x, S[3].y - S[0].y)), {1, 0, 0});
}

}  // namespace

void TMassivDeckeAnbauteil::BuildStahlpilz_2D_Schnitt(const TPZWPosition& aPosition,
                                                      const TDrawFunctions& DF) {
    // The base draws the channel first. The web is added under the same DrawnHead test, with the
    // level the base section builder also asks for.
    TCustomDeckeAnbauteil::BuildStahlpilz_2D_Schnitt(aPosition, DF);
    if (const std::optional<THead> head = DrawnHead(*this, aPosition))
        AddSectionWeb(*head, DF, false, GetStahlpilzHoehe_2DSchnitt(aPosition));
}

void TMassivDeckeAnbauteil::BuildStahlpilz_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    // Has to run before AddWebs3D, which sets neither layer nor group and adds the webs to the
    // construction opened here.
    TCustomDeckeAnbauteil::BuildStahlpilz_3D(aPosition, DF);
    if (const std::optional<THead> head = DrawnHead(*this, aPosition))
        AddWebs3D(*head, DF, false, GetStahlpilzHoehe_3D(aPosition));
}

double TFundamentPlatteAnbauteil::GetStahlpilzHoehe_3D(const TPZWPosition& aPosition) const {
    TCustomFundamentAnbauteil::GetStahlpilzHoehe_3D(aPosition);
    // Puts the head's upper edge level with the plate's top face: a plate of 500 and a profile of
    // 120 give a level of 380, and 380 + 120 is 500 again.
    return aPosition.FBeton->Plattendicke() - ProfilHoehe(aPosition);
}

double TFundamentPlatteAnbauteil::GetStahlpilzHoehe_2DSchnitt(const TPZWPosition& aPosition) const {
    TCustomFundamentAnbauteil::GetStahlpilzHoehe_2DSchnitt(aPosition);
    // In the section the head's upper edge lies at the embedding depth below y = 0: with a depth
    // of 50 and a profile of 120 the level is -170 and the upper edge -50.
    return -aPosition.FBeton->Einbindetiefe() - ProfilHoehe(aPosition);
}

void TFundamentPlatteAnbauteil::BuildStahlpilz_2D_Schnitt(const TPZWPosition& aPosition,
                                                          const TDrawFunctions& DF) {
    TCustomFundamentAnbauteil::BuildStahlpilz_2D_Schnitt(aPosition, DF);
    // The flag turns the web section upside down; the level already allows for the profile height,
    // so the turned web fills the same height as the channel.
    if (const std::optional<THead> head = DrawnHead(*this, aPosition))
        AddSectionWeb(*head, DF, true, GetStahlpilzHoehe_2DSchnitt(aPosition));
}

void TFundamentPlatteAnbauteil::BuildStahlpilz_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    // As with the slab, the base must open the head's construction before the webs are added to
    // it.
    TCustomFundamentAnbauteil::BuildStahlpilz_3D(aPosition, DF);
    if (const std::optional<THead> head = DrawnHead(*this, aPosition))
        AddWebs3D(*head, DF, true, GetStahlpilzHoehe_3D(aPosition));
}

// ---- dimension chains ----

namespace {

// One chain with its text; every chain of the head has equal offsets at both ends.
struct TChainWriter {
    // Both members are references to the caller's arguments, so a writer must not outlive the
    // builder that made it.
    const TDrawFunctions& DF;
    const TAddMasskettePZWFunc& Add;

    void operator()(const std::string& aName, int aSortOrder, bool aShellfang, const TPoint3D& P1,
                    const TPoint3D& P2, const TPoint3D& aDirection, double aOffset, const std::string& aText,
                    int aAttachment) const {
        // Each chain gets a group of its own, which must be open before Add draws the chain. Add
        // also returns the point for the text, so the text can only follow it.
        DF.NewCon("Massketten", aName, aSortOrder, aShellfang);
        const TPoint3D at = Add(P1, P2, aDirection, 256, amMiddle, aOffset, aOffset);
        const double th = ToDisplay(DF.GetMassTextHight());
        if (TMText_* m = DF.addText(aText, at, kStahlpilzZ, aAttachment, th, 0)) m->SetColIndex(256);
    }
};

// Takes millimetres measured from the head's centre, the origin of the plan, and lays them at z =
// 0 in display units.
TPoint3D Pt(double x, double y) {
    return {ToDisplay(x), ToDisplay(y), 0};
}

}  // namespace

// Dimensions the whole head above and to the right of it, and adds the web spacings where there
// are two webs in a direction.
void TCustomAnbauteil::BuildMassketten_Stahlpilz_2DDraufsicht(const TPZWPosition& aPosition,
                                                              const TDrawFunctions& DF,
                                                              const TAddMasskettePZWFunc& aAddMasskette) {
    const std::optional<THead> drawn = DrawnHead(*this, aPosition);
    if (!drawn) return;
    const THead& head = *drawn;
    DF.SetLayer("Massketten");
    const TChainWriter chain{DF, aAddMasskette};
    const double lx = head.Pilz.Fx.GetValueIn(lu_mm), ly = head.Pilz.Fy.GetValueIn(lu_mm);
    const int nx = TStahlpilz::GetAnzahlStegeX(head.Typ), ny = TStahlpilz::GetAnzahlStegeY(head.Typ);
    const TPoint3D as = head.Spacings();
    const std::string name = "Masskette St\xC3\xBCtze ";
    const auto text = [](double aMillimetres) { return LengthToStr(false, ToDisplay(aMillimetres)); };
    // The overall chain stands 125 mm from the head, or 250 mm with two or more webs in x, because
    // the chain of the web spacing then takes the inner row. The chain in y does the same on the
    // right.
    chain(name + "x", sortorder::kMassketteStuetzeX, true, Pt(-lx / 2, ly / 2), Pt(lx / 2, ly / 2), {0, 1, 0},
          Mm(nx < 2 ? 125 : 250), text(lx), 8);
    chain(name + "y", sortorder::kMassketteStuetzeY, true, Pt(lx / 2, -ly / 2), Pt(lx / 2, ly / 2), {1, 0, 0},
          Mm(ny < 2 ? 125 : 250), text(ly), 4);
    // A single web has no spacing to show, and a spacing of zero would give a chain without
    // length.
    if (nx > 1 && !IsZero(ToDisplay(as.x)))
        chain(name + "asx", sortorder::kMassketteStuetzeAsx, true, Pt(-as.x / 2, ly / 2),
              Pt(as.x / 2, ly / 2), {0, 1, 0}, Mm(125), text(as.x), 8);
    if (ny > 1 && !IsZero(ToDisplay(as.y)))
        chain(name + "asy", sortorder::kMassketteStuetzeAsy, true, Pt(lx / 2, -as.y / 2),
              Pt(lx / 2, as.y / 2), {1, 0, 0}, Mm(125), text(as.y), 4);
}

// Measures the head from the outside in, with the rows below and to the right from the full size
// down to the parts between the webs. The frame's chains appear for every type, the web chains
// only for vsp1, vsp2 and vsp4.
void TCustomAnbauteil::BuildMassketten_2DDraufsichtStahlpilz(const TPZWPosition& aPosition,
                                                             const TDrawFunctions& DF,
                                                             const TAddMasskettePZWFunc& aAddMasskette) {
    const std::optional<THead> drawn = DrawnHead(*this, aPosition);
    if (!drawn) return;
    const THead& head = *drawn;
    DF.SetLayer("Massketten");
    const TChainWriter chain{DF, aAddMasskette};
    const double lx = head.Pilz.Fx.GetValueIn(lu_mm), ly = head.Pilz.Fy.GetValueIn(lu_mm);
    const double U = head.Pilz.ProfilObject().Fgw_b, tx = head.tx, ty = head.ty;
    const TVSPType typ = head.Typ;
    const bool v1 = typ == vsp1, v2 = typ == vsp2, v4 = typ == vsp4;
    // The unit is left out unless a caller asks for it.
    const auto text = [](double aMillimetres, bool aWithUnit = false) {
        return LengthToStr(aWithUnit, ToDisplay(aMillimetres));
    };
    const TPoint3D up{0, 1, 0}, down{0, -1, 0}, right{1, 0, 0}, left{-1, 0, 0};
    // Four rows 125 mm apart. Full sizes stand on o4, sizes less one profile width on o3, less two
    // on o2, and the single parts on o1, so nested chains on one side do not cross.
    const double o1 = Mm(125), o2 = Mm(250), o3 = Mm(375), o4 = Mm(500);

    chain("l", 0, false, Pt(-lx / 2, -ly / 2), Pt(lx / 2, -ly / 2), down, o4, text(lx), 2);
    chain("l2", 0, false, Pt(-lx / 2 + U, -ly / 2), Pt(lx / 2 - U, -ly / 2), down, o2, text(lx - 2 * U), 2);
    // Equals the length of one channel in the 3D frame: 400 less a profile width of 60 gives 340.
    chain("l1", 0, false, Pt(-lx / 2 + U, -ly / 2), Pt(lx / 2, -ly / 2), down, o3, text(lx - U), 2);
    chain("b", 0, false, Pt(lx / 2, -ly / 2), Pt(lx / 2, ly / 2), right, o4, text(ly), 4);
    chain("b2", 0, false, Pt(lx / 2, -ly / 2 + U), Pt(lx / 2, ly / 2 - U), right, o2, text(ly - 2 * U), 4);
    chain("b1", 0, false, Pt(lx / 2, -ly / 2 + U), Pt(lx / 2, ly / 2), right, o3, text(ly - U), 4);
    const TPoint3D as = head.Spacings();
    const double asx = as.x, asy = as.y;
    if (v1) {
        // Clear width between the channel and a web on the axis: with lx = 400, U = 60 and tx = 10
        // it is 200 - 60 - 5 = 135. The points of both l3 chains are set the same distance apart,
        // so figure and line agree.
        const double l3 = lx / 2 - U - tx / 2;
        chain("tx", 0, true, Pt(-tx / 2, ly / 2), Pt(tx / 2, ly / 2), up, o1, text(tx), 8);
        chain("l3", 0, false, Pt(-lx / 2 + U, -ly / 2), Pt(-tx / 2, -ly / 2), down, o1, text(l3), 2);
        chain("l3", 0, false, Pt(tx / 2, -ly / 2), Pt(lx / 2 - U, -ly / 2), down, o1, text(l3), 2);
    }
    if (v2 || v4) {
        // With two webs, half the spacing and one full web thickness go off: with asx = 100 the
        // value is 200 - 60 - 50 - 10 = 80. The row then adds up to l2: 80 + 10 + 100 + 10 + 80 =
        // 280 = 400 - 2 * 60.
        const double l3 = lx / 2 - U - asx / 2 - tx;
        chain("tx", 0, true, Pt(-asx / 2 - tx, ly / 2), Pt(-asx / 2, ly / 2), up, o1, text(tx), 8);
        chain("tx", 0, true, Pt(asx / 2, ly / 2), Pt(asx / 2 + tx, ly / 2), up, o1, text(tx), 8);
        chain("asx", 0, true, Pt(-asx / 2, -ly / 2), Pt(asx / 2, -ly / 2), down, o1, text(asx), 2);
        chain("l3", 0, true, Pt(-lx / 2 + U, -ly / 2), Pt(-asx / 2 - tx, -ly / 2), down, o1, text(l3), 2);
        chain("l3", 0, true, Pt(asx / 2 + tx, -ly / 2), Pt(lx / 2 - U, -ly / 2), down, o1, text(l3, true), 2);
    }
    // Both types are dimensioned with a single web on the axis in this direction, so vsp2 combines
    // the paired chains above with these.
    if (v1 || v2) {
        const double b4 = ly / 2 - U - ty / 2;
        chain("ty", 0, false, Pt(-lx / 2, -ty / 2), Pt(-lx / 2, ty / 2), left, o1, text(ty), 6);
        chain("b4", 0, false, Pt(lx / 2, -ly / 2 + U), Pt(lx / 2, -ty / 2), right, o1, text(b4), 4);
        chain("b4", 0, false, Pt(lx / 2, ty / 2), Pt(lx / 2, ly / 2 - U), right, o1, text(b4), 4);
    }
    if (v4) {
        // Counterpart of l3 for the paired webs in y; two b4, two ty and asy together make up b2.
        const double b4 = ly / 2 - U - asy / 2 - ty;
        chain("ty", 0, false, Pt(-lx / 2, asy / 2), Pt(-lx / 2, asy / 2 + ty), left, o1, text(ty), 6);
        chain("ty", 0, false, Pt(-lx / 2, -asy / 2 - ty), Pt(-lx / 2, -asy / 2), left, o1, text(ty), 6);
        chain("asy", 0, false, Pt(lx / 2, -asy / 2), Pt(lx / 2, asy / 2), right, o1, text(asy), 4);
        chain("b4", 0, false, Pt(lx / 2, -ly / 2 + U), Pt(lx / 2, -asy / 2 - ty), right, o1, text(b4, true),
              4);
        chain("b4", 0, false, Pt(lx / 2, asy / 2 + ty), Pt(lx / 2, ly / 2 - U), right, o1, text(b4), 4);
    }
    // The profile width is shown once, at the upper right corner, and holds for all four channels,
    // since every chain here uses the same U.
    chain("c1", 0, false, Pt(lx / 2 - U, ly / 2), Pt(lx / 2, ly / 2), up, o1, text(U), 8);
}

}  // namespace pzw
