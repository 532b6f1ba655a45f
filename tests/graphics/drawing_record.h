// What a drawing holds, read back from its CAD document as plain records: per construction its
// group, name and sort order, and per entity its layer, kind, colour, line type, points and
// text. The drawing generator's tests compare these lists; nothing here needs GL.
#pragma once

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "cad/arrows.h"
#include "cad/cad_camera.h"
#include "cad/cad_view.h"
#include "cad/circle.h"
#include "cad/document.h"
#include "cad/faces.h"
#include "cad/hatch.h"
#include "cad/lwpolyline.h"
#include "cad/polyline.h"
#include "cad/text.h"
#include "geometry/matrix.h"

namespace pzw::testing {

struct TRecordedEntity {
    std::string Layer;
    std::string Kind;  // "line", "poly", "text", "circle", "arc", "point", "hatch", "arrow", "solid", "mesh"
    int Colour = 0;
    int LineType = 0;
    int LineWidth = 0;
    std::vector<TPoint3D> Points;  // drawing units (cm)
    std::string Text;
    double Size = 0;  // radius, text height, arrow shaft length
    const TCAD_Entity* Entity = nullptr;
};

struct TRecordedConstruction {
    std::string Group, Name;
    int SortOrder = 0;
    bool ShellFang = false;
    void* Data = nullptr;
    std::vector<TRecordedEntity> Entities;
};

inline TRecordedEntity RecordEntity(const TCAD_Document& aDocument, const TCAD_Entity& e) {
    TRecordedEntity r;
    const TCAD_Layer* layer = aDocument.Layers.GetLayer_ByID(e.LayerID());
    r.Layer = layer ? layer->Name() : "";
    r.Colour = e.ColIndex();
    r.LineType = e.LineTypeID();
    r.LineWidth = e.LineWidth();
    r.Entity = &e;
    if (const auto* t = dynamic_cast<const TText_*>(&e)) {
        r.Kind = "text";
        r.Points = {t->P1()};
        r.Text = t->TextStr();
        r.Size = t->TextHeight();
    } else if (const auto* a = dynamic_cast<const TArc_*>(&e)) {
        r.Kind = "arc";
        r.Points = {a->P1()};
        r.Size = a->Radius();
    } else if (const auto* c = dynamic_cast<const TCircle_*>(&e)) {
        r.Kind = "circle";
        r.Points = {c->P1()};
        r.Size = c->Radius();
    } else if (const auto* h = dynamic_cast<const THatch_*>(&e)) {
        r.Kind = "hatch";
        for (const auto& contour : h->Contours())
            r.Points.insert(r.Points.end(), contour.begin(), contour.end());
    } else if (const auto* ar = dynamic_cast<const TArrow_*>(&e)) {
        r.Kind = "arrow";
        r.Points = {ar->P1()};
        r.Size = ar->LengthSchaft();
    } else if (dynamic_cast<const TPolygon_mesh_*>(&e)) {
        r.Kind = "mesh";
    } else if (const auto* pt = dynamic_cast<const TPoint_*>(&e)) {
        r.Kind = "point";
        r.Points = {pt->P1()};
    } else if (const auto* l = dynamic_cast<const TLine_*>(&e)) {
        r.Kind = "line";
        r.Points = {l->P1(), l->P2()};
    } else if (const auto* p = dynamic_cast<const TLWPolyline_*>(&e)) {
        r.Kind = "poly";
        for (int i = 0; i < p->VertexList().Count(); ++i) r.Points.push_back(p->VertexList().Items(i).FP);
    } else if (dynamic_cast<const TSolid_*>(&e)) {
        r.Kind = "solid";
    } else {
        r.Kind = "other";
    }
    return r;
}

// Every construction of every group of every floor, in tree order.
inline std::vector<TRecordedConstruction> RecordDrawing(const TCAD_Document& aDocument) {
    std::vector<TRecordedConstruction> out;
    aDocument.Floors.ForEachNode([&](const TUniversalCADObject& node) {
        if (node.TypID() != kTypConstruction) return;
        TRecordedConstruction c;
        const TUniversalCADObject* parent = node.ParentObject();
        c.Group = parent ? parent->Name() : "";
        c.Name = node.Name();
        c.SortOrder = node.SortOrder();
        c.ShellFang = node.ShellFang();
        c.Data = node.Data();
        if (const TCAD_EntityList* list = node.Entities())
            for (int i = 0; i < list->Count(); ++i)
                c.Entities.push_back(RecordEntity(aDocument, *list->GetItem(i)));
        out.push_back(std::move(c));
    });
    return out;
}

// The constructions of that name, in tree order.
inline std::vector<const TRecordedConstruction*> Find(const std::vector<TRecordedConstruction>& aDrawing,
                                                      const std::string& aName) {
    std::vector<const TRecordedConstruction*> found;
    for (const auto& c : aDrawing)
        if (c.Name == aName) found.push_back(&c);
    return found;
}

// The entities of the constructions of that name, in order.
inline std::vector<TRecordedEntity> EntitiesOf(const std::vector<TRecordedConstruction>& aDrawing,
                                               const std::string& aName) {
    std::vector<TRecordedEntity> out;
    for (const auto* c : Find(aDrawing, aName)) out.insert(out.end(), c->Entities.begin(), c->Entities.end());
    return out;
}

inline const TLWPolyline_& Poly(const TRecordedEntity& e) {
    return dynamic_cast<const TLWPolyline_&>(*e.Entity);
}

// The steel head's webs in a 3D drawing (steel polylines of colour 212): those standing in x
// (extruded along y) and those standing in y (extruded along x).
struct TSteelWebs {
    std::vector<const TLWPolyline_*> InX, InY;
};
inline TSteelWebs SteelWebs(const std::vector<TRecordedConstruction>& aDrawing) {
    TSteelWebs webs;
    for (const auto& e : EntitiesOf(aDrawing, "Stahlpilz"))
        if (e.Kind == "poly" && e.Entity->PrivateBrush() == "Steel" && e.Colour == 212) {
            const auto& web = Poly(e);
            if (web.Extrusion().y == 1) webs.InX.push_back(&web);
            if (web.Extrusion().x == 1) webs.InY.push_back(&web);
        }
    return webs;
}

// The direction in which a text reads on screen, in degrees counter-clockwise from the screen's
// x axis (-180 to 180): the text's reading direction in its plane (its angle, counter-clockwise
// from the x axis of its object coordinate system) taken into the drawing and through the view's
// world-to-window mapping, whose y runs upwards. Only the camera's matrix and projection are
// used, no GL.
inline double ScreenReadingAngle(const TCAD_View& aView, const TText_& aText) {
    const Matrix ocs = aView.GetCurrentOCS();
    const TViewProjection projection = aView.Projection();
    const auto onScreen = [&](const TPoint3D& q) {
        return projection.WorldToWindow(TransformPointAffine(q.FromOcsToWcs(aText.Extrusion()), ocs));
    };
    const double a = aText.Angle() * std::numbers::pi / 180;
    const TPoint3D from = aText.P1();
    const TPoint3D to{from.x + 100 * std::cos(a), from.y + 100 * std::sin(a), from.z};
    const TPoint3D p0 = onScreen(from), p1 = onScreen(to);
    return std::atan2(p1.y - p0.y, p1.x - p0.x) * 180 / std::numbers::pi;
}

// Whether a text reads left to right along the screen's x axis, or upwards along its y axis as
// the texts along vertical lines of an upright plan do (within float precision of the camera).
inline bool ReadsAlongTheScreen(double aScreenAngle) {
    return std::abs(aScreenAngle) < 1e-4 || std::abs(aScreenAngle - 90) < 1e-4;
}

}  // namespace pzw::testing
