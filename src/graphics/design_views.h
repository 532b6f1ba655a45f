// The design views: plan, section, 3D and the plan of the steel shear head of the current
// position. Each view is a drawing host over one CAD document with a fixed set of layer
// builders; a full rebuild empties the document, sets up the layers and runs the builders in
// a fixed order, each asking the drawing generator of the position's member type for what
// belongs to this view and to the current detail level. The views also keep the rotation of
// the drawing in quarter turns, highlight constructions chosen elsewhere and zoom to the detail
// being edited. Plain code: the window that shows a view's document lives elsewhere.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cad/cad_view.h"
#include "graphics/drag_drop.h"
#include "graphics/pzw_custom_grafik.h"
#include "parameter/core/domain_enums.h"

namespace pzw {

class TAdditionalGraphics;
class TAussparung;
class TCustomAnbauteil;
class TSchienenstrang;
class TPZWPosition;
class TUniversalCADObject;

enum TRotatePanStatus { rpsNone, rpsRotate, rpsPan };

using TPZWNotifyChange = std::function<void(int aLastChangedItem)>;
using TSetGrafikDetail = std::function<void(TGrafikDetail aGrafikDetail)>;
// The position the views draw (the data module's current one); null for none.
using TCurrentPositionSource = std::function<TPZWPosition*()>;

// The layers every rebuild creates, in this order (the last stays current).
inline constexpr std::array<const char*, 9> kDesignViewLayers = {
    "Bewehrung", "Bewehrung_Massketten", "Massketten", "Raender", "Hilfslinien",
    "Statik",    "Aussparungen",         "Anker",      "Schienen"};

// Attachment point and angle of a drawing text after turning the drawing to aRotation; texts
// are built for gr0. The bar labels of the reinforcement (sort orders 504 to 508) keep reading
// along their bars.
struct TTextAlignment {
    int Attachment;
    double Angle;
};
TTextAlignment RotatedTextAlignment(TGrafikRotation90 aRotation, int aSortOrder, int aAttachment,
                                    double aAngle);

// The roll of a view about its z axis, in degrees, that turns its drawing from aFrom to aTo. Each
// quarter turn turns the drawing clockwise on screen: the sense RotatedTextAlignment aligns the
// texts for, so that they read left to right at every turn.
double QuarterTurnRoll(TGrafikRotation90 aFrom, TGrafikRotation90 aTo);

// The zoom of the plan to the detail being edited, after everything was fitted: first to the
// constructions of the groups with the sort orders Groups and to every construction with the
// sort orders Constructions (when both lists are empty, no such step), then by Faktor (1: none;
// below 1 shows more).
struct TDetailZoom {
    std::vector<int> Groups;
    std::vector<int> Constructions;
    double Faktor = 1;
};
TDetailZoom PlanDetailZoom(const TPZWPosition& aPosition, TGrafikDetail aDetail);

// The two white lights of the design views and sketches (group "Light", not pickable): one
// above the drawing shining down, one from the upper left.
void BuildDesignLights(TCustomGrafik& aGrafik);

// The camera's scene scales between which a design view zooms: in only while the scale is below
// Max, out only while it is above Min.
struct TZoomBounds {
    double Min;
    double Max;
};
inline constexpr TZoomBounds kZoomBounds2D{0.01, 10};
inline constexpr TZoomBounds kZoomBounds3D{0.2, 50};
// Whether a zoom by aFaktor (above 1 in, below 1 out) may start at the scene scale aSceneScale.
bool MayZoom(double aSceneScale, double aFaktor, TZoomBounds aBounds);

class TVelnorCustomGrafik : public TPZWCustomGrafik {
  public:
    // The document stays the caller's and must outlive the view.
    TVelnorCustomGrafik(TCAD_Document& aDocument, TCurrentPositionSource aPosition);
    ~TVelnorCustomGrafik() override;

    TPZWNotifyChange OnNotifyChange;
    TConstructionClicked OnConstructionClicked;
    std::function<void()> OnShowPopupMenu;
    TSetGrafikDetail OnSetGrafikDetail;

    TGrafikDetail GrafikDetail() const { return FGrafikDetail; }
    void SetGrafikDetail(TGrafikDetail aValue) { FGrafikDetail = aValue; }
    TRotatePanStatus RotatePanStatus() const { return FRotatePanStatus; }
    void EnablePanMode(bool aValue);
    void EnableRotateMode(bool aValue);
    // The opening or rail string selected in the drawing; not owned.
    const void* CurrentObject() const { return FCurrentObject; }
    const TAussparung* CurrentAussparung() const { return fCurrentAussparung; }
    // The quarter turns the drawing shows now.
    TGrafikRotation90 Rotation() const { return fRotation; }
    // The position drawn; null for none.
    TPZWPosition* Position() const { return fPosition ? fPosition() : nullptr; }

    // ---- the whole drawing ----
    // Empties blocks, layers and the current floor, creates the layers, BuildAll, AfterBuild.
    // The texts are built upright and turned with the drawing's turn.
    void ReBuildAll() { Rebuild(fRotation); }
    // The same with the texts left upright, for a drawing handed on unturned (the CAD export).
    void ReBuildWithUprightTexts() { Rebuild(gr0); }
    // Counted up by each ReBuildAll when set (how often the window rebuilds its drawing per
    // change); not owned.
    int* RebuildCounter = nullptr;
    // Cancels a zoom, resets the view, InitView, fits everything, AfterZoomAll, redraw, AfterBuild.
    void ResetView();
    // Fits the drawing into the view as ResetView does (ZoomAll, AfterZoomAll, redraw), without
    // resetting the view's turn or rebuilding: for a view that changed its size.
    void Refit();
    void ZoomAll();
    // The view zoomed by 1 + aFaktor (in) or 1 - aFaktor (out), within ZoomBounds.
    void ZoomIn(double aFaktor);
    void ZoomOut(double aFaktor);
    virtual TZoomBounds ZoomBounds() const { return kZoomBounds2D; }
    void UnSelect();

    // ---- highlighting ----
    // Skipped while the view is locked (a frame being drawn).
    void HighlightBySortOrder(int aSortOrder);
    // The opening's construction selected (when there is one) and the opening made current;
    // null clears it. The dimension chains are rebuilt.
    void HighlightAussparung(const TAussparung* aAussparung);
    void HighlightSchienenStrang(const TSchienenstrang* aSchienenStrang);
    TUniversalCADObject* FindConstructionByData(const std::string& aGroup, int aSortOrder,
                                                const void* aData) const;
    // The help lines and the statics made invisible (null: this view's document).
    void HideHilfslinienStatik(TCAD_Document* aDocument = nullptr);

    // True only for a current result shown at the result detail: required studs, or no studs
    // required but rails placed for construction.
    virtual bool IsErgebnisGrafik() const;
    // Whether the steel shear head is drawn: present at the result detail, selected otherwise.
    bool StahlpilzFlag() const;

    double GetMassTextHeight() const override;

    // ---- layer builders, in slot order ----
    virtual void BuildAll();
    virtual void BuildLights();
    virtual void BuildStahlpilz();
    virtual void BuildBeton();
    virtual void BuildAussparungen();
    virtual void BuildMassketten();
    virtual void BuildBewehrung();
    virtual void BuildAnker();
    virtual void BuildStatik();
    virtual void BuildSchubgittertraeger();
    virtual void BuildMontagegittertraeger();
    virtual void BuildBeschriftung();
    virtual void AfterZoomAll() {}
    virtual void AfterBuild() {}
    virtual TGrafikAnsichtPZW GetGrafikAnsicht() const = 0;
    // The orientation overlay of the view; null for a view without one.
    virtual TAdditionalGraphics* Overlay() const { return nullptr; }
    // Turns the drawing to aNewRotation (by the difference of quarter turns) and realigns the
    // texts; the plan and the 3D view only.
    virtual void Rotate90(TGrafikRotation90 aNewRotation);
    // The drawing turned to aRotation and built anew once for it, so that what the builders draw
    // for the position's stored turn and the texts agree with the view; a view that does not
    // turn (section, steel-head plan) is only built anew.
    void ShowTurn(TGrafikRotation90 aRotation);
    // Camera and orientation of the view's kind.
    virtual void InitView() {}

    // ---- mouse: picking and dragging ----
    // The document's mouse events (bound by the constructor).
    void MouseDown(TViewMouseButton aButton, int aShift, int X, int Y);
    void MouseMove(int aShift, int X, int Y);
    void MouseUp(TViewMouseButton aButton, int aShift, int X, int Y);
    void DoConstructionsSelected() override;
    // The drawing point (display unit) under the window point: on the plane z = 0 of the
    // drawing in the plan and 3D views; the window point itself in the others.
    virtual TPoint3D ScreenToDrawing(int X, int Y) const;
    const TDragDrop& DragDrop() const { return *FDragDrop; }
    // The dragged opening moved by the drag's last step (kept off the column), the layers it
    // touches rebuilt; the dragged rail string turned towards the cursor.
    void DragAussparung();
    void DragSchienenstrang();
    void HandleDrop(const TDragObject& aObject);

  protected:
    // The generator of the position's member (result flag as given, else IsErgebnisGrafik).
    std::unique_ptr<TCustomAnbauteil> Make(const TPZWPosition& aPosition) const;
    std::unique_ptr<TCustomAnbauteil> Make(const TPZWPosition& aPosition, bool aIsErgebnisGrafik) const;
    // A cleared record filled with this view's drawing methods.
    TDrawFunctions DrawFunctions();
    // Turns the view about its z axis by quarter turns and realigns the texts (texts turned
    // before are built anew first).
    void TurnBy(TGrafikRotation90 aNewRotation);
    // The view turned about its z axis by the difference of quarter turns; the texts are left.
    void TurnView(TGrafikRotation90 aNewRotation);
    // Whether the view turns with the position (the plan and the 3D view).
    virtual bool Turns() const { return false; }
    // Realigns the texts of the drawing (only those of the named groups when given).
    void RotateTexts(TGrafikRotation90 aNewRotation, const std::vector<std::string>* aGroups = nullptr);
    void DoNotifyChange(int aItem) const {
        if (OnNotifyChange) OnNotifyChange(aItem);
    }
    // The position's opening or rail string at that address; null when it holds none.
    TAussparung* FindAussparung(const void* aData) const;
    TSchienenstrang* FindSchienenstrang(const void* aData) const;
    // Rebuilds the named groups and highlights inside an update bracket, then repaints.
    void RebuildLayers(const std::vector<std::string>& aGroups, const std::function<void()>& aHighlight);
    void BuildGroup(const std::string& aGroup);
    void SetCursor(int aCursor);
    // Fits the constructions of a detail zoom (nothing when none is drawn), then zooms by its
    // factor.
    void ZoomToDetail(const TDetailZoom& aZoom);

    TGrafikDetail FGrafikDetail = gdStuetze;
    TRotatePanStatus FRotatePanStatus = rpsNone;
    const void* FCurrentObject = nullptr;
    const TAussparung* fCurrentAussparung = nullptr;
    TGrafikRotation90 fRotation = gr0;
    // The turn the texts of the document were built for.
    TGrafikRotation90 fTextRotation = gr0;

  private:
    // ReBuildAll with the texts turned by aTextTurn.
    void Rebuild(TGrafikRotation90 aTextTurn);
    TCurrentPositionSource fPosition;
    std::unique_ptr<TDragDrop> FDragDrop;
    bool fHandCursor = false;
};

class TVelnorGrafik_2D : public TVelnorCustomGrafik {
  public:
    TVelnorGrafik_2D(TCAD_Document& aDocument, TCurrentPositionSource aPosition);
};

class TVelnorGrafik_2D_Draufsicht : public TVelnorGrafik_2D {
  public:
    TVelnorGrafik_2D_Draufsicht(TCAD_Document& aDocument, TCurrentPositionSource aPosition);
    ~TVelnorGrafik_2D_Draufsicht() override;
    // The orientation overlay (axes 1.5 times farther from the corner than in 3D).
    TAdditionalGraphics& AdditionalGraphics() const { return *fAdditionalGraphics; }
    TAdditionalGraphics* Overlay() const override { return fAdditionalGraphics.get(); }
    void BuildAll() override;
    // Draws as the plan of a result when aIsErgebnisGrafik, whatever the detail (pictures).
    void ForceErgebnisGrafik(bool aIsErgebnisGrafik) { fForcedErgebnis = aIsErgebnisGrafik ? 1 : 0; }
    bool IsErgebnisGrafik() const override;

    double GetMassTextHeight() const override { return 35 * 1.5; }
    TGrafikAnsichtPZW GetGrafikAnsicht() const override { return ga2D_Draufsicht; }
    void BuildStahlpilz() override;
    void BuildBeton() override;
    void BuildAussparungen() override;
    void BuildMassketten() override;
    void BuildBewehrung() override;
    void BuildAnker() override;
    void BuildStatik() override;
    void BuildSchubgittertraeger() override;
    void BuildMontagegittertraeger() override;
    void BuildBeschriftung() override;
    void AfterZoomAll() override;
    void InitView() override;
    void Rotate90(TGrafikRotation90 aNewRotation) override;
    TPoint3D ScreenToDrawing(int X, int Y) const override;
    bool Turns() const override { return true; }

  private:
    int fForcedErgebnis = -1;
    std::unique_ptr<TAdditionalGraphics> fAdditionalGraphics;
};

class TVelnorGrafik_2D_Schnitt : public TVelnorGrafik_2D {
  public:
    using TVelnorGrafik_2D::TVelnorGrafik_2D;
    double GetMassTextHeight() const override;
    TGrafikAnsichtPZW GetGrafikAnsicht() const override { return ga2D_Schnitt; }
    void BuildStahlpilz() override;
    void BuildBeton() override;
    void BuildMassketten() override;
    void BuildBewehrung() override;
    void BuildAnker() override;
    void BuildBeschriftung() override;
};

class TVelnorGrafik_2D_DraufsichtStahlpilz : public TVelnorGrafik_2D {
  public:
    using TVelnorGrafik_2D::TVelnorGrafik_2D;
    double GetMassTextHeight() const override { return 35 * 1.5; }
    TGrafikAnsichtPZW GetGrafikAnsicht() const override { return ga2D_DraufsichtStahlpilz; }
    // The head's chains and the head itself, only when the head is drawn.
    void BuildMassketten() override;
    void BuildStahlpilz() override;
};

class TVelnorGrafik_3D : public TVelnorCustomGrafik {
  public:
    TVelnorGrafik_3D(TCAD_Document& aDocument, TCurrentPositionSource aPosition);
    ~TVelnorGrafik_3D() override;
    TAdditionalGraphics& AdditionalGraphics() const { return *fAdditionalGraphics; }
    TAdditionalGraphics* Overlay() const override { return fAdditionalGraphics.get(); }
    double GetMassTextHeight() const override;
    TGrafikAnsichtPZW GetGrafikAnsicht() const override { return ga3D; }
    TZoomBounds ZoomBounds() const override { return kZoomBounds3D; }
    // The texts of the drawing and of the overlay turned towards the viewer.
    void AfterBuild() override;
    void BuildStahlpilz() override;
    void BuildBeton() override;
    void BuildAussparungen() override;
    void BuildMassketten() override;
    void BuildBewehrung() override;
    void BuildAnker() override;
    void BuildStatik() override;
    void BuildSchubgittertraeger() override;
    void BuildMontagegittertraeger() override;
    void InitView() override;
    void AfterZoomAll() override;
    void Rotate90(TGrafikRotation90 aNewRotation) override;
    TPoint3D ScreenToDrawing(int X, int Y) const override;
    bool Turns() const override { return true; }

  private:
    std::unique_ptr<TAdditionalGraphics> fAdditionalGraphics;
};

// The drawing point on the drawing's plane z = 0 under the window point (y downwards) of the
// view, in model units; the origin when the window ray runs parallel to the plane.
TPoint3D DrawingPlanePoint(const TCAD_View& aView, int X, int Y);

}  // namespace pzw
