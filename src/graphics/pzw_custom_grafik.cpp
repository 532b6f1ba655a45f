/*
 * Supplies the drawing primitives in callable form and builds dimension segments, stud bodies and
 * stud sections from them. A generator works through the functions packed here, each of which
 * calls back into this host. Studs start from the catalogue entry, whose sizes are read into one
 * plain record; from these a profile is laid out and then either revolved into a mesh or mirrored
 * into an outline. The European and the US design code lead to different profiles, so the flag
 * that selects the code has to match the class of the catalogue entry.
 */
#include "graphics/pzw_custom_grafik.h"

#include <cmath>

#include "cad/cad_view.h"
#include "cad/document.h"
#include "cad/entity.h"
#include "cad/faces.h"
#include "cad/lwpolyline.h"
#include "cad/text.h"
#include "geometry/vertex_list.h"
#include "graphics/orientation_overlay.h"
#include "parameter/seams/catalogue_access.h"
#include "units/checked_int.h"
#include "units/quantities.h"

namespace pzw {

namespace {

constexpr TPoint3D kZ{0, 0, 1};

double Mm(double aMillimetres) {
    return TLengthValue::ConvertedValue(aMillimetres, lu_mm);
}

// The stud's sizes in the display length unit.
struct TStudSizes {
    double da = 0, dk = 0, hkb = 0, hk = 0;  // European
    double D = 0, t = 0;                     // US head
};

// Reads only the sizes that belong to the chosen design code; the fields of the other one stay 0.
// An entry whose class does not match aEU fails the cast and gives a record of zeros, not an
// exception.
TStudSizes StudSizes(const catalogue::TAnchorDB& aAnchorDB, bool aEU) {
    TStudSizes s;
    if (aEU) {
        if (const auto* eu = dynamic_cast<const catalogue::TAnchorEUDB*>(&aAnchorDB)) {
            s.da = eu->da.Value();
            s.dk = eu->dk.Value();
            s.hkb = eu->hkb.Value();
            s.hk = eu->hk.Value();
        }
    } else if (const auto* us = dynamic_cast<const catalogue::TAnchorUSDB*>(&aAnchorDB)) {
        s.da = us->da.Value();
        s.D = us->D_head.Value();
        s.t = us->t_head.Value();
    }
    return s;
}

// Angle of the vector in the x-y plane, degrees in [0, 360).
double PlanAngle(const TPoint3D& v) {
    double a = std::atan2(v.y, v.x) * kRadToDeg;
    // atan2 answers between -180 and 180 degrees, so the vector (0, -1) arrives as -90 and leaves
    // as 270.
    if (a < 0) a += 360;
    return a;
}

}  // namespace

// Each stored function captures this host by pointer. The record must therefore not be used after
// the host is gone, and a call works on the state the host has at that moment, not on the state at
// packing time.
void TPZWCustomGrafik::GetDrawFunctions(TDrawFunctions& DF) {
    DF.GetMassTextHight = [this] { return GetMassTextHeight(); };
    DF.addArc = [this](const TPoint3D& P, const TPoint3D& E, int c, double a1, double a2, double r) {
        return AddArc(P, E, c, a1, a2, r);
    };
    DF.addArrow = [this](const TPoint3D& P, const TPoint3D& E, int c, int l) { return AddArrow(P, E, c, l); };
    DF.addCircle = [this](const TPoint3D& E, double t, double a, const TPoint3D& P, double r) {
        return AddCircle(E, t, a, P, r);
    };
    DF.addHatch = [this](int c, double a) { return AddHatch(c, a); };
    DF.addLine = [this](const TPoint3D& a, const TPoint3D& b, int c, int w) { return AddLine(a, b, c, w); };
    DF.addPoint = [this](const TPoint3D& p, int c) { return AddPoint(p, c); };
    DF.addPoly = [this](int c, const TPoint3D& E, const TPointList& pts, const TBulgeList& b, double t,
                        int f) { return AddPoly(c, E, pts, b, t, f); };
    DF.addRoundArrow = [this](const TPoint3D& E, int n, double a1, double a2, double r, double rs, double rt,
                              double lt,
                              const TPoint3D& P) { return AddRoundArrow(E, n, a1, a2, r, rs, rt, lt, P); };
    DF.addSolid = [this](int c, const TFourPoints& pts, const TPoint3D& E) { return AddSolid(c, pts, E); };
    DF.addText = [this](const std::string& t, const TPoint3D& P, const TPoint3D& E, int f, double h,
                        double a) { return AddText(t, P, E, f, h, a); };
    DF.NewCon = [this](const std::string& g, const std::string& c, int s, bool f) {
        return NewConstruction(g, c, s, f);
    };
    DF.SetConstruction = [this](TUniversalCADObject* c) { SetConstruction(c); };
    DF.SetLayer = [this](const std::string& n) { return SetLayer(n); };
}

// Handed out separately because GetDrawFunctions leaves the stud fields alone; the function is
// bound to this host in the same way and must not outlive it.
TAddPZW3DFunc TPZWCustomGrafik::Stud3DFunc() {
    return [this](const catalogue::TAnchorDB& a, bool eu, const TPoint3D& P, const TPoint3D& E, double h,
                  double f, double k) { return AddStud3D(a, eu, P, E, h, f, k); };
}

TAddPZW2DSchnittFunc TPZWCustomGrafik::StudSchnittFunc() {
    return [this](const catalogue::TAnchorDB& a, bool eu, const TPoint3D& P, double h) {
        return AddStudSchnitt(a, eu, P, h);
    };
}

TPoint3D TPZWCustomGrafik::AddMasskette(const TPoint3D& aP1, const TPoint3D& aP2, const TPoint3D& aDirection,
                                        int aColor, TMassTextAnchorMode aAnchorMode, double aOffsetP1,
                                        double aOffsetP2) {
    // Only the direction of the vector counts: after normalizing, the offsets are plain lengths.
    // With aP1 (0, 0), aP2 (100, 0), direction (0, 5) and both offsets 20, A is (0, 20) and B is
    // (100, 20).
    const TPoint3D u = aDirection.Normalize();
    const TPoint3D A = aP1.Add(u.Scale(aOffsetP1));
    const TPoint3D B = aP2.Add(u.Scale(aOffsetP2));
    AddLine(aP1, A, aColor, 1);
    AddLine(aP2, B, aColor, 1);
    AddLine(A, B, aColor, 1);
    const double over = Mm(kMassketteTickMm);
    AddLine(A.Add(u.Scale(over)), A, aColor, 1);
    AddLine(B.Add(u.Scale(over)), B, aColor, 1);
    // The angle is cut to whole degrees, so 180.6 still counts as horizontal. The tick slants the
    // other way for a horizontal extension direction: for direction (0, 1) the angle is 90 and the
    // tick runs from 45 to 225 degrees through the end point, for (1, 0) it runs from -45 to 135.
    const int w = TruncToInt(PlanAngle(u));
    const bool horizontal = w == 0 || w == 180 || w == 360;
    const double t1 = horizontal ? -45 : 45;
    const double t2 = horizontal ? 135 : 225;
    for (const TPoint3D& end : {A, B})
        AddLine(end.NewPointPolar(over, t1), end.NewPointPolar(over, t2), aColor, 1);
    // Any mode other than amP1 and amP2 takes the middle of the dimension line. The point then
    // moves on along the extension direction, so the text stands off the line on the side away
    // from the measured points.
    TPoint3D result = aAnchorMode == amP1 ? A : aAnchorMode == amP2 ? B : A.Middle(B);
    return result.Add(u.Scale(Mm(GetMassTextDistance())));
}

TPolygon_mesh_* TPZWCustomGrafik::AddStud3D(const catalogue::TAnchorDB& aAnchorDB,
                                            bool IsBemessungsvorschriftEU, const TPoint3D& P,
                                            const TPoint3D& E, double Hoehe, double Faktor, double Kuerzer) {
    const TStudSizes s = StudSizes(aAnchorDB, IsBemessungsvorschriftEU);
    const double F = Faktor;
    TPointList profile;
    // The profile runs from axis to axis, x being the radius and z the height. Faktor widens the
    // radii only; the heights keep their catalogue values.
    if (IsBemessungsvorschriftEU) {
        profile = {{0, 0, 0},
                   {F * s.dk / 2, 0, 0},
                   {F * s.dk / 2, 0, s.hkb},
                   {F * s.da / 2, 0, s.hk},
                   {F * s.da / 2, 0, Hoehe - s.hk},
                   {F * s.dk / 2, 0, Hoehe - s.hkb},
                   {F * s.dk / 2, 0, Hoehe},
                   {0, 0, Hoehe}};
    } else {
        profile = {{0, 0, 0},
                   {F * s.da / 2, 0, 0},
                   {F * s.da / 2, 0, Hoehe - s.t},
                   {F * s.D / 2, 0, Hoehe - s.t / 2},
                   {F * s.D / 2, 0, Hoehe},
                   {0, 0, Hoehe}};
    }
    const std::size_t n = profile.size();
    const double scale = GetScale();
    const TPoint3D shift = P.Scale(scale);
    TVertexList vertices;
    // 32 steps of 11.25 degrees make the full turn. The vertices are stored angle by angle with n
    // points each, 256 for the European profile and 192 for the US one, and this order must agree
    // with the 32 and n given to AddPolygonMesh.
    for (int i = 0; i < 32; ++i) {
        const double a = i * kPi / 16;
        for (std::size_t k = 0; k < n; ++k) {
            double z = profile[k].z;
            // Kuerzer pulls in the two end faces only: with Hoehe 100 and Kuerzer 2 the first two
            // points lie at z 2 and the last two at 98, while the points between keep their
            // heights.
            if (k < 2) z += Kuerzer;
            if (k + 2 >= n) z -= Kuerzer;
            const TPoint3D v{std::cos(a) * profile[k].x, std::sin(a) * profile[k].x, z};
            // The point is turned into the direction E while still at the origin, then scaled and
            // moved. P was scaled beforehand, so vertex and shift are in the same scale.
            vertices.AddPoint(v.FromWcsToOcs(E).Scale(scale).Add(shift), 0);
        }
    }
    TPolygon_mesh_* mesh = AddPolygonMesh(7, vertices, 17, 32, static_cast<int>(n));
    mesh->SetVXFlag(1);
    return mesh;
}

TLWPolyline_* TPZWCustomGrafik::AddStudSchnitt(const catalogue::TAnchorDB& aAnchorDB,
                                               bool IsBemessungsvorschriftEU, const TPoint3D& P,
                                               double Hoehe) {
    const TStudSizes z = StudSizes(aAnchorDB, IsBemessungsvorschriftEU);
    // A negative Hoehe draws the stud downwards. The sign goes to every y value and the magnitude
    // into the differences: for -100 and hkb 10 the head edges lie at y -10 and -90.
    const double s = Hoehe < 0 ? -1.0 : 1.0;
    const double u = std::abs(Hoehe);
    TPointList pts;
    std::vector<std::pair<int, int>> cross;
    if (IsBemessungsvorschriftEU) {
        pts = {{0, 0, 0},
               {z.dk / 2, 0, 0},
               {z.dk / 2, s * z.hkb, 0},
               {z.da / 2, s * z.hk, 0},
               {z.da / 2, s * (u - z.hk), 0},
               {z.dk / 2, s * (u - z.hkb), 0},
               {z.dk / 2, s * u, 0},
               {-z.dk / 2, s * u, 0},
               {-z.dk / 2, s * (u - z.hkb), 0},
               {-z.da / 2, s * (u - z.hk), 0},
               {-z.da / 2, s * z.hk, 0},
               {-z.dk / 2, s * z.hkb, 0},
               {-z.dk / 2, 0, 0}};
        // Index pairs into pts, each joining a corner on the right with its mirror image on the
        // left, such as 2 at +dk/2 and 11 at -dk/2. Inserting or reordering points above requires
        // new pairs here.
        cross = {{2, 11}, {3, 10}, {4, 9}, {5, 8}};
    } else {
        pts = {{0, 0, 0},
               {z.da / 2, 0, 0},
               {z.da / 2, s * (u - z.t), 0},
               {z.D / 2, s * (u - z.t / 2), 0},
               {z.D / 2, s * u, 0},
               {-z.D / 2, s * u, 0},
               {-z.D / 2, s * (u - z.t / 2), 0},
               {-z.da / 2, s * (u - z.t), 0},
               {-z.da / 2, 0, 0}};
        cross = {{2, 7}, {3, 6}};
    }
    // The points are moved in place before the outline is drawn, because the cross lines below
    // take their ends from the same list.
    for (TPoint3D& p : pts) p = p.Add(P);
    TLWPolyline_* poly = AddPoly(256, kZ, pts, {}, 0, 1);
    poly->SetLineWidth(2);
    poly->EnableLightning(false);
    for (const auto& [a, b] : cross) {
        TLine_* line = AddLine(pts[static_cast<std::size_t>(a)], pts[static_cast<std::size_t>(b)], 256, 2);
        line->SetLineWidth(2);
        line->EnableLightning(false);
    }
    return poly;
}

void TPZWCustomGrafik::ChangeTextAusrichtung() {
    // Without a view there is no viewer to turn towards, and the texts are left as they are.
    if (const TCAD_View* view = Document().CADView())
        TurnTextsTowardsViewer(Document(), TextFacing(view->CurrentOCS()), 0);
}

}  // namespace pzw
