/*
 * Builds the lattice girder sketch and lets the mouse turn it. UpdateGrafik empties the document,
 * adds the lights and the girder, and brings the view back to its starting position. The mouse
 * handlers, hooked into the view by the constructor, change the view alone and leave the drawing
 * as it is. fRotX and fRotZ count the turn since the last InitView, and the limit of the tilt
 * rests on that count.
 */
#include "graphics/grafik_gittertraeger.h"

#include <algorithm>
#include <cmath>

#include "cad/cad_view.h"
#include "cad/document.h"
#include "graphics/design_views.h"
#include "graphics/grafik_objects.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/position.h"
#include "units/quantities.h"

namespace pzw {

namespace {

// Degrees the view turns per pixel the mouse moves with the right button held.
constexpr double kDegreesPerPixel = 0.5;

}  // namespace

TGrafikGittertraeger::TGrafikGittertraeger(TCAD_Document& aDocument) : TPZWCustomGrafik(aDocument) {
    if (TCAD_View* view = Document().CADView()) {
        TCADCamera& camera = view->ClientAreaCamera;
        camera.CameraStyle = csPerspective;
        camera.FocalLength = 100;
        camera.CameraZDistance = 200;
        camera.SceneScale = 1;
        camera.Centermode = cmMiddleExtents;
        view->OnMouseDown = [this](TViewMouseButton aButton, int, int X, int Y) { MouseDown(aButton, X, Y); };
        view->OnMouseUp = [this](TViewMouseButton, int, int, int) {
            fRotating = false;
            if (TCAD_View* v = Document().CADView()) v->SetViewStatus(vsNothing);
        };
        view->OnMouseMove = [this](int, int X, int Y) { MouseMove(X, Y); };
    }
    InitView();
}

// The handlers capture this object, and the view belongs to a document that outlives it, so they
// are unhooked here; otherwise the next mouse event would reach a destroyed sketch.
TGrafikGittertraeger::~TGrafikGittertraeger() {
    if (TCAD_View* view = Document().CADView()) {
        view->OnMouseDown = nullptr;
        view->OnMouseUp = nullptr;
        view->OnMouseMove = nullptr;
    }
}

// RotateAxis turns on from the present state, so UpdateGrafik calls Reset_Matrix first; without it
// the 45 degrees would add up with every update. The counters start at 0 and leave this initial
// turn out.
void TGrafikGittertraeger::InitView() {
    TCAD_View* view = Document().CADView();
    if (!view) return;
    view->ClientAreaCamera.CameraZDistance = 2000;
    view->RotateAxis(rotX, 45);
    view->RotateAxis(rotZ, 45);
    fRotX = 0;
    fRotZ = 0;
}

void TGrafikGittertraeger::UpdateGrafik() {
    TCAD_Document& doc = Document();
    doc.Layers.Clear(true);
    if (doc.CurrentFloor && doc.CurrentFloor->ChildList()) doc.CurrentFloor->ChildList()->Clear();
    doc.CurrentGroup = nullptr;
    doc.CurrentConstruction = nullptr;
    doc.SelectedConstructions.clear();
    BuildDesignLights(*this);
    if (FGittertraeger && fPosition) {
        ResetGroup("Beton");
        NewConstruction("Beton", "Gittertraeger", 0, false);
        const auto mm = [](double v) { return TLengthValue::ConvertedValue(v, lu_mm); };
        const double a = mm(FGittertraeger->FAbstandDiagonalen), b = mm(FGittertraeger->FTraegerbreite);
        const double h = mm(FGittertraeger->FTraegerhoehe);
        TDrawFunctions DF;
        GetDrawFunctions(DF);
        // The piece starts at x = -a and is 2 * a long: a spacing of 200 gives x from -200 to 200.
        // FBeton and FStuetze of the position must be set.
        TCustomAnbauteil::Make(fPosition->FBeton->FBauteilposition, fPosition->FStuetze->FTyp, false)
            ->DrawGittertraeger(fPosition, DF, FGittertraeger, {-a, b / 2, -h / 2}, 2 * a, 0);
    }
    if (TCAD_View* view = doc.CADView()) {
        view->Reset_Matrix();
        InitView();
        doc.Zoom_Alles();
        doc.Zoom_Alles();
        view->Invalidate();
    }
}

void TGrafikGittertraeger::MouseDown(int aButton, int X, int Y) {
    TCAD_View* view = Document().CADView();
    if (!view) return;
    fLastX = X;
    fLastY = Y;
    // Each press decides anew, so pressing another button while the right one is held ends the
    // turning.
    fRotating = aButton == mbRight;
    view->SetViewStatus(aButton == mbLeft ? vsPan : vsNothing);
}

void TGrafikGittertraeger::MouseMove(int X, int Y) {
    TCAD_View* view = Document().CADView();
    if (!view || !fRotating) return;
    // Turns about Z without bound (wrapping at a full turn), about X between -90 and 90 degrees.
    const double dz = (X - fLastX) * kDegreesPerPixel;
    // The clamp acts on the total and dx is what remains of the step: at fRotX = 80, 40 pixels
    // down ask for 100, get 90, and dx is 10.
    const double dx = std::clamp(fRotX + (Y - fLastY) * kDegreesPerPixel, -90.0, 90.0) - fRotX;
    fLastX = X;
    fLastY = Y;
    fRotZ += dz;
    // Only the counter wraps, 359 + 2 becoming 1; the view is still turned by the plain step dz.
    if (fRotZ >= 360 || fRotZ <= -360) fRotZ = std::fmod(fRotZ, 360.0);
    fRotX += dx;
    if (dz != 0) view->RotateAxis(rotZ, dz);
    if (dx != 0) view->RotateAxis(rotX, dx);
    view->Invalidate();
}

}  // namespace pzw
