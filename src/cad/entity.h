// The drawing entity base, the few entity kinds the tables and line types create themselves
// (point, line) and the entity list that owns entities, hands out their handles and draws
// them pass by pass. The other entity kinds build on these.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cad/cad_colors.h"
#include "cad/fang.h"
#include "cad/scene_object.h"
#include "geometry/matrix.h"
#include "geometry/point3d.h"
#include "geometry/point_list.h"

namespace pzw {

class TCAD_Document;
class TCAD_EntityList;
class TUniversalCADObject;
class ICadExchangeBlock;
class ICadExchangeEntity;
class ICadExchangeEntityData;
class ICadExchangeLineData;
class TCadXmlNode;
class TCAD_LType;
class TGLLibMaterial;
class TCAD_Entity;
class TPoint_;
class TLine_;
class TRay_;
class TXLine_;
class TText_;
class TAttdef_;
class TAttrib_;
class TMText_;
class TViewport_;
class TCircle_;
class TArc_;
class TEllipse_;
class TLWPolyline_;
class T3DFace_;
class TSolid_;
class TPolyface_mesh_;
class TPolygon_mesh_;
class TPolyline_;
class TRoundArrow_;
class TArrow_;
class TLight_;
class TPlane_;
class TSphere_;
class TLWCircle_;
class TDisc_;
class THatch_;
class TInsert_;
class TSpline_;
class TLensFlare_;
class TDimensionAligned_;
class TDimensionLinear_;
class TDimensionAngular_;
class TLeader_;
class TVertexList;

// A point of the window in whole pixels.
struct TWinPoint {
    int x = 0, y = 0;
};

// A rectangle of the window in whole pixels, y downwards.
struct TWinRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TWinRect&) const = default;
};

using TEntityOptions = std::uint8_t;
inline constexpr TEntityOptions eoExtentsDirty = 1;
inline constexpr TEntityOptions eoOCSWCSDirty = 2;
inline constexpr TEntityOptions eoNoLightning = 4;

// The reset extents box: plus and minus 2^31 - 1.
inline constexpr double kExtentSentinel = 2147483647.0;

enum TEntityListType : std::uint8_t {
    eltStandard,
    eltBlock,
    eltLinetype,
    eltHatchlist,
    eltDimension,
    eltAttrib
};

// What the line-type explosion cuts: one straight run, or paths in the entity's own coordinates
// that the object-to-world matrix maps to the world.
struct TLTypeGeometry {
    enum TKind : std::uint8_t { gkNone, gkStraight, gkPaths };
    TKind Kind = gkNone;
    TPoint3D A, B;                  // the straight run, as stored
    std::vector<TPointList> Paths;  // each cut with its own dash index and carry
    Matrix OCS_WCS = IdentityMatrix;
    // A dot of the straight run takes the entity's line width (lines).
    bool DotTakesLineWidth = false;
    // A gap places its text only when the rest of the segment exceeds it (polylines); arcs,
    // circles and ellipses place it always.
    bool GapTextNeedsRoom = false;
    // Non-zero: the end points of the first path's pieces get an edge along this vector.
    TPoint3D ThicknessEdge;
};

class TCAD_Entity : public TGLQMTSceneObject {
  public:
    // The layer and line type of the names an exchanged object carries, when the document has
    // them; the colour number into the field (no colour object taken); the line-type scale.
    void ReadExchangeCommon(const ICadExchangeEntityData& aEntity);
    static constexpr std::int32_t kChoosedFlag = 0x200;

    explicit TCAD_Entity(std::uint8_t aKind) : FEntityKind(aKind) {}
    ~TCAD_Entity() override;
    TCAD_Entity(const TCAD_Entity&) = delete;
    TCAD_Entity& operator=(const TCAD_Entity&) = delete;

    std::uint8_t EntityKind() const { return FEntityKind; }
    TCAD_EntityList* ParentEntityList() const { return FParentEntityList; }
    // Joins the list: its change handler is wired, and the colour object of a non-zero colour
    // index is taken from the list's document.
    void SetParentEntityList(TCAD_EntityList* aList);
    TCAD_Document* Document() const;

    // Setters compare first: an equal value changes and announces nothing.
    std::int16_t ColIndex() const { return FColIndex; }
    // Swaps the held colour object for the one of the new index.
    void SetColIndex(std::int16_t v);
    std::int32_t LayerID() const { return FLayerID; }
    void SetLayerID(std::int32_t v);
    std::int32_t LineTypeID() const { return FLineTypID; }
    void SetLineTypeID(std::int32_t v);
    double LineTypeScale() const { return FLineTypScale; }
    void SetLineTypeScale(double v);
    bool Visibility() const { return FVisibility; }
    void SetVisibility(bool v);
    std::uint8_t LineWidth() const { return FLineWidth; }
    // Drops the line-type pieces.
    void SetLineWidth(std::uint8_t v);
    const std::string& Entityhandle() const { return FEntityHandle; }
    void SetEntityhandle(const std::string& v);
    const TPoint3D& Extrusion() const { return FExtrusion; }
    // Stores the normalised vector and rebuilds the object-to-world matrix from it.
    void SetExtrusion(const TPoint3D& v);
    std::int32_t VXFlag() const { return FVXFlag; }
    void SetVXFlag(std::int32_t v);
    double Thickness() const { return FThickness; }
    void SetThickness(double v);
    std::int32_t Stacks() const { return FStacks; }
    // At least 1.
    void SetStacks(std::int32_t v);
    bool Choosed() const { return (FVXFlag & kChoosedFlag) != 0; }
    void SetChoosed(bool v);
    const std::string& PrivateBrush() const { return FPrivateBrush; }
    void SetPrivateBrush(const std::string& v);
    std::int32_t Tag() const { return FTag; }
    void SetTag(std::int32_t v) { FTag = v; }
    TEntityOptions EntityOptions() const { return FEntityOptions; }
    // The colour object held for the colour index; null before the entity took one.
    TQMTCADColor* EntityGLColor() const { return FEntityGLColor; }

    // Fired on every change the entity announces with NotifyChange (the list wires it).
    std::function<void(TCAD_Entity*)> OnChange;
    // Fired on every data change, with the entity as sender; for callers.
    std::function<void(TCAD_Entity*)> OnDataChange;

    // Drops the line-type pieces (unless the sender is a colour), fires OnChange and marks the
    // matrix, extents and structure changed.
    void NotifyChange(TGLQMTSceneObject* Sender) override;
    void NotifyEntityDataChange();

    // The object-to-world matrix (row vectors), rebuilt when marked changed.
    const Matrix& OCS_WCS();
    // Points, splines and leaders keep world coordinates; the others take their extrusion.
    virtual void RebuildOCS_WCS();
    // The arbitrary-axis rule: OCS X and Y from the extrusion; a line keeps the identity.
    void init_OCS_WCS_matrix(const TPoint3D& aOCSaxis);
    // The object-to-world rotation of the arbitrary-axis rule for a unit normal.
    static Matrix ArbitraryAxisMatrix(const TPoint3D& aOCSaxis);

    // Widens the boxes by the entity's extents; false for an invisible entity, one on a hidden
    // or missing layer, or one without extents.
    bool Max_Min_Extents(TPoint3D& eMax, TPoint3D& eMin);
    const TPoint3D& MaxExtent() const { return FMaxExtent; }
    const TPoint3D& MinExtent() const { return FMinExtent; }
    bool IsLayerVisible() const;
    // A candidate of the snap: taken when strictly closer in the window than the best so far.
    static bool Check_closest_vertex(TPoint aOwnPoint, TPoint aSearchPoint, TFangResult& aFangResult,
                                     int aOsmodeflag, const TPoint3D& aPoint);

    // Snapping and picking. Window points are pixels, y downwards; rectangles are given by two
    // corners in any order. The query maps drawing points through the entity's matrix combined
    // with the view's.
    // Offers the entity's snap candidates near P_ (those of the modes set in the document's
    // OSMode) and lists the entity in the result when it touches the pick square.
    virtual void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult);
    // Wholly inside the window rectangle.
    virtual bool IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2);
    // Touches the window rectangle.
    virtual bool IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2);
    // The window point inside the entity's drawn area; here the projected extents box.
    virtual bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI);
    // Intersection snaps with the entities of the result's list from index inx on; true when
    // one was taken.
    virtual bool IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& aFangResult);
    // Moves by a world vector.
    virtual void Move_(const TPoint3D& Relativ_dPoint);
    // Into [0, 2 pi).
    static double NormalizeAngle2Pi(double x);
    void EnableLightning(bool aValue);
    // GL_FILL when the document fills polygons, else GL_LINE.
    virtual GLenum GetPolygonMode() const;
    // The colour-table index to draw with, or kOwnColor for the entity's own colour object;
    // aLighting is cleared where the selection appearance draws without lighting.
    static constexpr int kOwnColor = -2;
    int GetRenderColIndex(bool& aLighting) const;
    // The draw sequence: polygon mode, pick name, colour, line width, the entity's own drawing.
    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                  TParentDrawStates aStates) override;
    virtual void ApplyEntityColor(TRenderContextInfo& rci);
    // True when the material asks for another pass.
    virtual bool UnApplyEntityColor(TRenderContextInfo& rci);
    virtual void ApplyLineWidth(TRenderContextInfo& rci, TParentDrawStates aStates);
    // The side face of A-B lifted by the thickness (both at A's height); nothing when degenerate.
    virtual void DrawThicknessQuad(TRenderContextInfo& rci, const TPoint3D& A, const TPoint3D& B, bool aBack);
    // The side face of A-B lifted by aHeight, both faces with aBack.
    void DrawSideFace(TRenderContextInfo& rci, const TPoint3D& A, const TPoint3D& B, double aHeight,
                      bool aBack) const;
    // Eye-linear texture planes from the X and Y axes of the normal's object coordinates (the
    // arbitrary-axis rule), turned about the world Z axis by the angle.
    static void TexturePlanes(TGLFacade& gl, const TPoint3D& aNormal, double aAngleInDeg);
    // Generated S and T texture coordinates on or off.
    static void TextureGeneration(TGLFacade& gl, bool aOn);
    // The side face of a polyline segment in Stacks strips.
    void DrawThicknessBand(TRenderContextInfo& rci, TPoint3D P1, TPoint3D P2, bool aBack) const;
    // Draws the line-type pieces, exploding the entity first when it has none.
    void RenderLineTypeEntityList(TCAD_LType& aLType, TRenderContextInfo& rci, TParentDrawStates aStates);
    // The effective line type when it has dash elements and a handle; null for a plain line.
    TCAD_LType* DashedLType() const;
    // Stacks + 1 copies of the line-type pieces lifted along the thickness, with vertical edges
    // at the pieces' ends.
    void RenderLineTypeStacks(TCAD_LType& aLType, TRenderContextInfo& rci, TParentDrawStates aStates);
    // The colour index a block drawn for the entity gives its entities of colour by block: the
    // layer's colour for an entity by layer (7 when the layer is missing), else its own.
    std::int32_t ByBlockColour() const;
    // The number loaded as the pick name; unique in the process.
    std::uint32_t PickName() const { return FPickName; }

    // The rank of the kind when lists sort their entities.
    virtual int SortOrder() const { return 100; }

    // The common element "entity" under aParent with the fourteen shared values.
    virtual TCadXmlNode& SaveToXML(TCadXmlNode& aParent, std::string_view aName) const;
    // Reads what SaveToXML wrote; false (nothing changed) for a missing node or another element.
    virtual bool LoadFromXML(const TCadXmlNode* aEntityNode);

    // Copies the shared values (not kind, list, handle, line width, stacks, tag or extents).
    virtual void AssignEntity(const TCAD_Entity& aSource);

    // The generated line-type pieces; null until an explosion made them.
    TCAD_EntityList* LTypeElist() const { return FLTypeElist.get(); }
    TCAD_EntityList& PrepareLTypeElist();
    void ClearLTypeElist() { FLTypeElist.reset(); }

    // A copy of the entity with its own values, without list, line-type pieces or display list.
    virtual std::unique_ptr<TCAD_Entity> Clone() const = 0;

    // What the line-type explosion cuts; nothing for kinds that are not exploded.
    virtual TLTypeGeometry LTypeGeometry() const { return {}; }
    // Writes the entity into a block of the exchange drawing; null when the kind writes nothing.
    virtual ICadExchangeEntity* SaveToDXF(ICadExchangeBlock& aBlock) const {
        (void)aBlock;
        return nullptr;
    }
    // Drawn in the transparent pass: the material in force blends and lets light through.
    virtual bool IsBlended() const;
    // The material in force: the owning block list's block material, else the document's
    // material named by the private brush; null for none.
    const TGLLibMaterial* GetEntityLibMaterial() const;
    // Inserts take part in both filtered passes.
    virtual bool IsInsert() const { return false; }
    // The text-style name of text entities, the dimension-style handle of dimensions.
    virtual const std::string* TextStyleName() const { return nullptr; }
    virtual const std::string* DimStyleHandle() const { return nullptr; }

  protected:
    // The entity joined another list (or left its list for none); after the change handler and
    // the colour object followed.
    virtual void ParentListChanged() {}
    // Draws the line-type pieces when the effective line type has dashes, with aStackCopies the
    // copies along the thickness; false for a plain line type.
    bool DrawLineTypePieces(TRenderContextInfo& rci, TParentDrawStates aStates, bool aStackCopies);
    // The matrices of one query: W maps object points to the window (with the view's matrix),
    // R to the snapped 3D point (the view's matrix only inside a block).
    struct TPickFrame {
        Matrix W, R;
        const TFangContextInfo* FCI;
        TPoint Map(const TPoint3D& aObjectPoint) const {
            return FCI->map_fn(aObjectPoint, const_cast<Matrix*>(&W));
        }
    };
    TPickFrame PickFrame(const TFangContextInfo& FCI);
    // All bits of the snap mode set in the document's OSMode.
    bool SnapModeOn(int aFlag) const;
    // The candidate at an object point, when its mode is on: taken when closer than the best so
    // far, and then the result names this entity.
    bool OfferSnap(const TPickFrame& aFrame, TPoint P_, TFangResult& aFangResult, int aFlag,
                   const TPoint3D& aObjectPoint);
    // An intersection at an object point: taken when closer than the best so far, handed on as
    // the drawing point the object point stands for.
    bool OfferIntersection(const TPickFrame& aFrame, const TPoint3D& aObjectPoint, TPoint P_,
                           TFangResult& aFangResult);
    // The intersection snap over the result's entities from inx on (the entity itself left
    // out): aPair adds the world points
    // of this entity with one partner (false: no routine, the answer so far is reset);
    // aToObject takes such a point into the frame the pick matrices map.
    bool SnapIntersections(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& aFangResult,
                           bool aSkipExcluded,
                           const std::function<bool(const TCAD_Entity&, TPoint3DList&)>& aPair,
                           const std::function<TPoint3D(const TPoint3D&)>& aToObject);
    // The same with this entity's cut pieces against those of every partner aPartner accepts.
    bool SnapPieceIntersections(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& aFangResult,
                                bool aSkipExcluded, const std::function<bool(const TCAD_Entity&)>& aPartner,
                                const std::function<TPoint3D(const TPoint3D&)>& aToObject);
    // P_ +- half the pick square.
    static void PickSquare(TPoint P_, const TFangContextInfo& FCI, TPoint& a, TPoint& b);
    bool TouchesPickSquare(TPoint P_, const TFangContextInfo& FCI);
    // Lists the entity in the result unless it is the one being drawn; false for that one.
    bool ListInResult(const TFangContextInfo& FCI, TFangResult& aFangResult);
    // Window segments of consecutive object points (and the closing one) touching the rectangle.
    bool AnyEdgeTouches(const TPickFrame& aFrame, const TPointList& aPoints, bool aClosed, TPoint RectP1,
                        TPoint RectP2) const;
    // The base path, with aThick the verticals from its first aVerticals points up to the same
    // points of the top path, or the top path touching the rectangle; aClosed adds the closing
    // edges of both paths.
    bool ExtrudedPathTouches(const TPickFrame& aFrame, const TPointList& aBase, const TPointList& aTop,
                             bool aThick, bool aClosed, std::size_t aVerticals, TPoint RectP1,
                             TPoint RectP2) const;
    // Every object point's window point inside the rectangle (true for none).
    bool AllPointsInside(const TPickFrame& aFrame, const TPointList& aPoints, TPoint RectP1,
                         TPoint RectP2) const;
    // The window point inside or on the edge of the projected polygon.
    static bool PolygonHolds(const TPickFrame& aFrame, const TPointList& aPoints, TPoint aPoint);
    bool InBlockList() const;
    // The window point inside the projected path of base points and, with a thickness, its top
    // (both as faces when aFaces), a side face between them or, with aClosingFace, the face
    // from the last base point back to the first.
    static bool ExtrudedPathHolds(const TPickFrame& aFrame, const TPointList& aBase, const TPointList& aTop,
                                  bool aThick, bool aFaces, bool aClosingFace, TPoint aPoint);

    // The entity's layer and line type names on an exchanged object, each only when it exists
    // and is not the default ("0", "Continuous").
    void SetExchangeLayer(ICadExchangeEntity& aEntity) const;
    void SetExchangeLinetype(ICadExchangeEntity& aEntity) const;
    // Normal, layer, line type, thickness, visibility, line-type scale and colour, in this order.
    void WriteExchangeCommon(ICadExchangeEntity& aEntity) const;
    // A point object at aP1 with the point's order of common values: normal, thickness,
    // visibility, line-type scale, colour, line type, layer.
    ICadExchangeEntity* SavePointToDXF(ICadExchangeBlock& aBlock, const TPoint3D& aP1) const;
    // Fills the extents and clears eoExtentsDirty when it can; kinds without geometry leave it.
    virtual void RebuildExtents() {}
    void ResetExtents();
    // The extents of object points through the object matrix; none for no points.
    void ExtentsOfMeshPoints(const TPointList& aPoints);
    // Widens the entity's own extents by a world point.
    void ExtendExtents(const TPoint3D& aWorldPoint);
    // The values every entity carries, copied into a clone.
    void CopyBaseTo(TCAD_Entity& aTarget) const;
    template <class T>
    std::unique_ptr<TCAD_Entity> CloneAs(const T& aSelf) const {
        auto copy = std::make_unique<T>();
        CopyBaseTo(*copy);
        copy->CopyOwn(aSelf);
        return copy;
    }
    void Announce() {
        NotifyChange(this);
        NotifyEntityDataChange();
    }
    // Stores and announces a value that differs (exact compare).
    template <class T, class V>
    void SetAnnounced(T& aField, const V& aValue) {
        if (aField == aValue) return;
        aField = aValue;
        Announce();
    }

    std::uint8_t FEntityKind;
    TCAD_EntityList* FParentEntityList = nullptr;
    std::int16_t FColIndex = 256;
    std::int32_t FLayerID = 0;
    std::int32_t FLineTypID = 0;
    double FLineTypScale = 1.0;
    bool FVisibility = true;
    std::uint8_t FLineWidth = 0;
    std::string FEntityHandle;
    TPoint3D FExtrusion{0, 0, 1};
    std::int32_t FVXFlag = 0;
    std::unique_ptr<TCAD_EntityList> FLTypeElist;
    TEntityOptions FEntityOptions = eoExtentsDirty | eoOCSWCSDirty;
    TQMTCADColor* FEntityGLColor = nullptr;
    std::int32_t FTag = 0;
    double FThickness = 0;
    std::string FPrivateBrush;
    std::int32_t FStacks = 1;
    std::unique_ptr<Matrix> FOCS_WCS;
    TPoint3D FMaxExtent{-kExtentSentinel, -kExtentSentinel, -kExtentSentinel};
    TPoint3D FMinExtent{kExtentSentinel, kExtentSentinel, kExtentSentinel};

  private:
    friend class TCAD_EntityList;
    void TakeColor();
    void ReleaseColor();
    // The colour object's material: with lighting its faces as they are, without it the
    // emission alone.
    // With aAlphaOf the front colours take the alphas of that material's front colours.
    static void ApplyColorObject(TRenderContextInfo& rci, const TQMTCADColor* aColor, bool aLighting,
                                 const TGLLibMaterial* aAlphaOf = nullptr);
    // Whether the document fills polygons with material colours (Fillmode 1).
    bool MaterialColours() const;
    TWinColor OwnColor() const;
    std::uint32_t FPickName = NextPickName();
    static std::uint32_t NextPickName();
};

// A point: drawn as the document's point symbol; also the base of entities placed at a point.
class TPoint_ : public TCAD_Entity {
  public:
    TPoint_() : TCAD_Entity(1) {}
    int SortOrder() const override { return 11; }
    TPoint3D Fp1;
    double FAngle = 0;  // degrees for the point itself
    const TPoint3D& P1() const { return Fp1; }
    // No change within 1e-10 per coordinate.
    void SetP1(const TPoint3D& v);
    double Angle() const { return FAngle; }
    virtual void SetAngle(double v) { SetAnnounced(FAngle, v); }
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TPoint_& s) {
        Fp1 = s.Fp1;
        FAngle = s.FAngle;
    }
    // The entity's matrix after the translation to P1: drawing at the origin places at P1.
    void RebuildOCS_WCS() override;
    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
    // A point object at the position in world coordinates.
    ICadExchangeEntity* SaveToDXF(ICadExchangeBlock& aBlock) const override;
    // Node snap at the position.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    // The corners of the point's mark (by the document's point mode and size) in the rectangle.
    bool IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    // The position in the rectangle.
    bool IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    void Move_(const TPoint3D& Relativ_dPoint) override;

  protected:
    void RebuildExtents() override;
    // The symbol scale: PDSize in drawing units, negative as a per cent of the smaller view
    // span, 0 as 5 per cent of it.
    double SymbolScale(double aSize) const;
};

// A straight line between two world points.
class TLine_ : public TCAD_Entity {
  public:
    TLine_() : TCAD_Entity(2) {}
    int SortOrder() const override { return 20; }
    TPoint3D FP1, FP2;
    const TPoint3D& P1() const { return FP1; }
    const TPoint3D& P2() const { return FP2; }
    // No change within 1e-10 per coordinate.
    void SetP1(const TPoint3D& v);
    void SetP2(const TPoint3D& v);
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TLine_& s) {
        FP1 = s.FP1;
        FP2 = s.FP2;
    }
    TLTypeGeometry LTypeGeometry() const override;
    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
    // A ray is written as the line from P1 to its stored direction point.
    ICadExchangeEntity* SaveToDXF(ICadExchangeBlock& aBlock) const override;
    // Reads a line of an exchange drawing: points, colour number (no colour object taken), the
    // layer and line type of those names when the document has them, line-type scale.
    int LoadFromDXF(const ICadExchangeLineData& aLine);
    // End points, midpoint and perpendicular foot, also of the raised line.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    bool IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    // Never: a line is found by touching only.
    bool Is_Point_Inside_Object3D(TPoint, const TFangContextInfo&) override { return false; }
    bool IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    bool IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    void Move_(const TPoint3D& Relativ_dPoint) override;

  protected:
    void RebuildExtents() override;
    // Plain or through the line type, with the thickness, from aStart to aEnd.
    void DrawLine(TRenderContextInfo& rci, TParentDrawStates aStates, const TPoint3D& aStart,
                  const TPoint3D& aEnd);
};

// A half-infinite line: P2 holds the unit direction, drawn up to Length.
class TRay_ : public TLine_ {
  public:
    TRay_() { FEntityKind = 18; }
    int SortOrder() const override { return 22; }
    double FLength = 0;
    const TPoint3D& CalculatedP2() const { return FCalculatedP2; }
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TRay_& s) {
        TLine_::CopyOwn(s);
        FLength = s.FLength;
    }
    TLTypeGeometry LTypeGeometry() const override;
    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
    // A ray is never snapped to, touched or inside a window.
    void ClosestVertex(TPoint, const TFangContextInfo&, TFangResult&) override {}
    bool IsInsideRect3D(const TFangContextInfo&, TPoint, TPoint) override { return false; }
    bool IsTouchRect3D(const TFangContextInfo&, TPoint, TPoint) override { return false; }
    bool IsIntersection(TPoint, int, const TFangContextInfo&, TFangResult&) override { return false; }
    // Moves the start; the direction stays.
    void Move_(const TPoint3D& Relativ_dPoint) override;

  protected:
    void RebuildExtents() override;
    TPoint3D FCalculatedP2;
};

// A construction line through P1 along the unit direction P2, drawn as a segment of Length
// centred on P1. It is never picked, snapped to, cut, moved or counted in the extents.
class TXLine_ : public TRay_ {
  public:
    TXLine_() { FEntityKind = 37; }
    // The direction normalised; a zero vector stays (0, 0, 0).
    TXLine_(const TPoint3D& aBasePoint, const TPoint3D& aDirection);
    int SortOrder() const override { return 21; }
    const TPoint3D& CalculatedP1() const { return FCalculatedP1; }
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TXLine_& s) { TRay_::CopyOwn(s); }
    // The drawn segment.
    TLTypeGeometry LTypeGeometry() const override;
    // From P1 - P2 * Length / 2 to P1 + P2 * Length / 2; with a thickness the closed rectangle
    // up the extrusion.
    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
    void Move_(const TPoint3D&) override {}

  protected:
    // Only marks the extents built: the line contributes none.
    void RebuildExtents() override;

  private:
    TPoint3D FCalculatedP1;
};

// The text entities (TText_, TAttrib_, TAttdef_, TMText_) live in cad/text.h.

// The dimension entities live in cad/dimension.h, the leader in cad/leader.h.

// A material by its library's and its own name; both empty for none.
struct TMaterialInfo {
    std::string Library, Material;
};

class TCAD_EntityList {
  public:
    // The sender of a change: the list itself or the entity that changed.
    using TNotifyEvent = std::function<void(const void* aSender)>;

    TCAD_EntityList(TCAD_Document* aDocument, TEntityListType aListType)
        : FDocument(aDocument), FListType(aListType) {}
    TCAD_EntityList(const TCAD_EntityList&) = delete;
    TCAD_EntityList& operator=(const TCAD_EntityList&) = delete;
    // Frees every entity without announcing anything.
    ~TCAD_EntityList();

    // The write bracket: every operation that changes the list or its entities runs inside one.
    // The counter only counts; it locks and suppresses nothing.
    int accessflag() const { return FAccessFlag; }
    void BeginWrite() const { ++FAccessFlag; }
    void EndWrite() const { --FAccessFlag; }
    // Opens a bracket for its lifetime, so that it is closed on every exit.
    class TWriteBracket {
      public:
        explicit TWriteBracket(const TCAD_EntityList& aList) : FList(aList) { FList.BeginWrite(); }
        ~TWriteBracket() { FList.EndWrite(); }
        TWriteBracket(const TWriteBracket&) = delete;
        TWriteBracket& operator=(const TWriteBracket&) = delete;

      private:
        const TCAD_EntityList& FList;
    };

    TCAD_Document* Document() const { return FDocument; }
    TEntityListType ListType() const { return FListType; }
    void SetListType(TEntityListType aType) { FListType = aType; }
    // The writers below store a differing value inside a bracket and announce nothing.
    TSelectDrawStyle DrawStyle() const { return FDrawStyle; }
    void SetDrawStyle(TSelectDrawStyle aStyle);
    TUniversalCADObject* ParentObject() const { return FParentObject; }
    void SetParentObject(TUniversalCADObject* aNode);
    // The colour index that entities of colour index 0 take inside a block list; an insert sets
    // it before its block is drawn or picked.
    std::int32_t BlockColInx() const { return FBlockcolinx; }
    void SetBlockColInx(std::int32_t v);
    // The material that the entities of a block list take by block.
    const TMaterialInfo& BlockMaterialInfo() const { return FBlockMaterialInfo; }
    void SetBlockMaterialInfo(const TMaterialInfo& v) { FBlockMaterialInfo = v; }
    // The block transform an insert hands to the hit tests of its block's entities; identity
    // otherwise.
    const Matrix& parentMatrix() const { return FParentmatrix; }
    void SetParentMatrix(const Matrix& m) { FParentmatrix = m; }

    // Fired by DoChange: with the list, or with the entity whose change the list forwards.
    TNotifyEvent OnChange;
    // Fired by DoDataChange on every change of the list's contents, after the parent node is
    // marked changed.
    TNotifyEvent OnDataChange;
    // Flags for the list's owner (a hatch tells outer boundaries by them).
    std::int32_t ListFlag = 0;
    // A colour every entity of the list is blended with; 0x1FFFFFFF or intensity 0 = none.
    static constexpr TWinColor kNoBlendColor = 0x1FFFFFFF;
    TWinColor BlendColor = kNoBlendColor;
    std::uint8_t BlendIntensity = 0;
    bool HasBlend() const { return BlendIntensity != 0 && BlendColor != kNoBlendColor; }
    // The entity's line width, widened for chosen entities and selection draw styles.
    int GetEntityLineWidth(const TCAD_Entity& aEntity, TParentDrawStates aStates) const;
    // The line type the entity draws with: its own, "ByLayer" as the layer's, "ByBlock" inside a
    // block as the document's current one, otherwise the first; null without a document.
    TCAD_LType* GetEntityLType(const TCAD_Entity& aEntity) const;

    int Count() const { return static_cast<int>(FItems.size()); }
    // Null outside the list.
    TCAD_Entity* GetItem(int aIndex) const;
    // Takes the entity, gives it a handle from the document's seed when it has none (a list
    // without a document leaves the handle empty).
    TCAD_Entity* AddEntity(std::unique_ptr<TCAD_Entity> aEntity);
    // As AddEntity, and the entity's structure is marked changed also without a document.
    TCAD_Entity* AddEntityWithParent(std::unique_ptr<TCAD_Entity> aEntity);
    // The document's current drawing values for a new entity: colour index, the current layer's
    // and line type's IDs (without a current one the first becomes current; without any the
    // value is not written) and the entity handle text (empty unless the document has one).
    // Without a document only the handle is written (empty).
    void GetCurrentIndexValues(std::int16_t& ColIndex, std::int32_t& LayerID, std::int32_t& LinetypeID,
                               std::string& Entityhandle) const;
    bool RemoveEntity(TCAD_Entity* aEntity, bool aDoDelete);
    void Clear();
    // Hands every entity to the caller, in list order; the list is empty afterwards.
    std::vector<std::unique_ptr<TCAD_Entity>> ClearListOnly();
    // Replaces the entity at a valid index and hands the old one back (its change handler stays
    // as it was); at an invalid index nothing changes and aEntity comes back.
    std::unique_ptr<TCAD_Entity> SetItem(int aIndex, std::unique_ptr<TCAD_Entity> aEntity);
    // Appends a copy of the entity with a handle of its own.
    TCAD_Entity* CopyItem(const TCAD_Entity& aSource);
    // Room for that many more entities; false for none.
    bool ReserveCapacity(std::uint16_t aCount);
    void ResetCapacity() { FItems.shrink_to_fit(); }
    // The entity visible in the tree: its own visibility, its node's and the node's ancestors',
    // and an existing, visible layer; only entities of a standard list.
    bool GetEntityVisible(const TCAD_Entity& aEntity) const;
    TCAD_Entity* GetEntityByHandle(const std::string& aHandle) const;
    // Becomes a copy of the source (document, draw style, block colour index, list flag and
    // copies of its entities with handles of their own). Callers clear the list first.
    void assign(const TCAD_EntityList& aSource);
    // Appends copies of the source's entities, each with a handle of its own.
    void CopyEntityList(const TCAD_EntityList& aSource);
    void ClearAllLtypeELists();
    // Widens the boxes by every entity's extents; false when no entity had any.
    bool max_min_extents(TPoint3D& eMax, TPoint3D& eMin) const;
    // Every entity answers the snap query in list order; on a tie the earlier one keeps the point.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) const;
    // Moves every entity by the world vector; construction lines stay.
    void Move_AllEntities(const TPoint3D& Relativ_dPoint) const;
    // Every entity chosen or not.
    void ChooseAll(bool aChoosed) const;
    // An element "entitylist" (named when aName is not empty) with the list's values and every
    // entity's element; true.
    bool SaveToXML(TCadXmlNode& aParent, std::string_view aName) const;
    // Clears the list and reads it back; false for another element and when an entity of a kind
    // the factory does not make or an entity's own reading failed (those read before stay).
    bool LoadFromXML(const TCadXmlNode* aEntityListNode);
    // Every entity in list order into the block (the model space counts as one).
    void SaveToDXF(ICadExchangeBlock& aBlock) const;
    // The same, keeping the object written for entity i in aObjects[i] (null where an entity
    // writes nothing); aObjects is sized to the list.
    void SaveToDXF(ICadExchangeBlock& aBlock, std::vector<ICadExchangeEntity*>& aObjects) const;
    // An entity of the list changed: with a document its structure is marked changed, and the
    // list announces the change with the entity as sender.
    void EntityChanged(TCAD_Entity* aEntity);
    // EntityChanged for every entity of the given list, in its order.
    void EntitiesChanged(const TCAD_EntityList& AEntities);
    void EntitiesChanged() { EntitiesChanged(*this); }
    // Fires OnChange with the sender.
    void DoChange(const void* Sender);
    // Marks the parent node changed, then fires OnDataChange with the sender.
    void DoDataChange(const void* Sender);

    // Draws every visible entity on an existing, visible layer that the pass selects.
    void Render_Primitives(TRenderContextInfo& rci, TSelectDrawStyle aDrawStyle, TParentDrawStates aStates);

    // The factory: a new entity of the kind code with neutral values (colour index 0, layer and
    // line type 0, line width 1), added with a handle; null for a code without a class here and
    // for the kinds only their builders make (light 26, lens flare 33, sphere 36, construction
    // line 37, lightweight circle 38, disc 39). The list announces its change either way.
    TCAD_Entity* NewItem(std::uint8_t aEntityKind);

    // Builders: each makes one entity of its kind with the document's current colour, layer and
    // line type (the sphere keeps line type 0) and a handle, appends it and returns it. A
    // visibility byte of 0 makes the entity visible, any other value invisible; a line-type
    // scale of 0 is taken as 1. Angles are in the units the entity keeps (degrees for points,
    // texts, planes and arrows, radians for arcs and ellipses).
    TPoint_* AddPoint(double aLineTypeScale, std::uint8_t aVisibility, const TPoint3D& aExtrusion,
                      double aThickness, double aAngle, const TPoint3D& aP1);
    TLine_* AddLine(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                    const TPoint3D& aExtrusion, double aThickness, const TPoint3D& aP1, const TPoint3D& aP2);
    TCircle_* AddCircle(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                        const TPoint3D& aExtrusion, double aThickness, double aAngle, const TPoint3D& aP1,
                        double aRadius);
    TArc_* AddArc(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                  const TPoint3D& aExtrusion, double aThickness, double aAngle, double aEndAngle,
                  const TPoint3D& aP1, double aRadius);
    // Nothing (null) for an empty text.
    TText_* AddText(std::uint8_t aLW, double aLTS, std::uint8_t aVisibility, const TPoint3D& aExtrusion,
                    double aThickness, double aRotation, const TPoint3D& aStartPoint,
                    const TPoint3D& aAlignmentPoint, const std::string& aText, const std::string& aStyle,
                    double aHeight, double aXScale, double aObliqueAngle, int aFlag71, int aHorAlign,
                    int aFlag73);
    // An attribute: as AddText with its tag after the text and the flags 70 to 74.
    TAttrib_* AddAttrib(std::uint8_t aLW, double aLTS, std::uint8_t aVisibility, const TPoint3D& aExtrusion,
                        double aThickness, double aRotation, const TPoint3D& aStartPoint,
                        const TPoint3D& aAlignmentPoint, const std::string& aText, const std::string& aTag,
                        const std::string& aStyle, double aHeight, double aXScale, double aObliqueAngle,
                        int aFlag70, int aFlag71, int aHorAlign, int aFlag73, int aFlag74);
    // An attribute definition: as AddAttrib with its prompt after the tag.
    TAttdef_* AddAttdef(std::uint8_t aLW, double aLTS, std::uint8_t aVisibility, const TPoint3D& aExtrusion,
                        double aThickness, double aRotation, const TPoint3D& aStartPoint,
                        const TPoint3D& aAlignmentPoint, const std::string& aText, const std::string& aTag,
                        const std::string& aPrompt, const std::string& aStyle, double aHeight, double aXScale,
                        double aObliqueAngle, int aFlag70, int aFlag71, int aHorAlign, int aFlag73,
                        int aFlag74);
    // A named viewport of line width 1.
    TViewport_* AddViewport(double aLineTypeScale, std::uint8_t aVisibility, const TPoint3D& aExtrusion,
                            const std::string& aName);
    // aP2 is the end of the major axis relative to the centre, aRatio the minor axis's share.
    TEllipse_* AddEllipse(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                          const TPoint3D& aExtrusion, double aThickness, double aAngle, double aEndAngle,
                          const TPoint3D& aP1, const TPoint3D& aP2, double aRatio);
    // Bit 1 of aFlag70 closes the polyline; aFlag38 is the elevation, aFlag43 the constant width.
    TLWPolyline_* AddLWPolyLine(std::uint8_t aLW, double aLTS, std::uint8_t aVisibility,
                                const TPoint3D& aExtrusion, double aThickness, const TPointList& aPoints,
                                const TBulgeList& aBulges, std::uint8_t aFlag70, double aFlag38,
                                double aFlag43);
    // aFlag70 holds the invisible-edge bits.
    T3DFace_* Add3DFace(std::uint8_t aLW, double aLineTypeScale, const TPoint3D& aExtrusion,
                        std::uint8_t aVisibility, const TPoint3D& aP1, const TPoint3D& aP2,
                        const TPoint3D& aP3, const TPoint3D& aP4, std::uint8_t aFlag70);
    TSolid_* AddSolid(std::uint8_t aLW, double aLTS, std::uint8_t aVisibility, const TPoint3D& aP1,
                      const TPoint3D& aP2, const TPoint3D& aP3, const TPoint3D& aP4,
                      const TPoint3D& aExtrusion, double aThickness);
    // The vertices are copied; counts the vertex list does not hold raise std::out_of_range and
    // add nothing.
    TPolyface_mesh_* AddPolyFace_mesh(std::uint8_t aLW, double aLTS, std::uint8_t aVisibility,
                                      const TPoint3D& aExtrusion, const TVertexList& aVertexList,
                                      double aStartWidth, double aEndWidth, std::uint8_t aFlag70,
                                      std::int32_t aPointCount, std::int32_t aFaceCount);
    // The vertices are copied; aFlag71 and aFlag72 give the grid (M x N).
    TPolygon_mesh_* AddPolygon_mesh(std::uint8_t aLW, double aLTS, std::uint8_t aVisibility,
                                    const TPoint3D& aExtrusion, const TPoint3D& aP1,
                                    const TVertexList& aVertexList, std::uint8_t aFlag70,
                                    std::uint8_t aFlag71, std::uint8_t aFlag72, std::uint8_t aFlag73,
                                    std::uint8_t aFlag74, std::uint8_t aFlag75);
    // Also for an empty text; aFlag71 is the attachment point.
    TMText_* AddMText(std::uint8_t aLW, double aLTS, std::uint8_t aVisibility, const TPoint3D& aExtrusion,
                      double aThickness, double aRotation, const TPoint3D& aStartPoint,
                      const TPoint3D& aAlignmentPoint, const std::string& aText, const std::string& aStyle,
                      double aHeight, double aXScale, double aFlag42, double aFlag43, double aFlag44,
                      double aObliqueAngle, int aFlag71, int aHorAlign, int aFlag73);
    // aP2 is the direction, stored normalised.
    TRay_* AddRay(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                  const TPoint3D& aExtrusion, double aThickness, const TPoint3D& aP1, const TPoint3D& aP2);
    // The vertices are copied.
    TPolyline_* AddPolyLine(std::uint8_t aLW, double aLTS, std::uint8_t aVisibility,
                            const TPoint3D& aExtrusion, const TPoint3D& aP1, double aThickness,
                            const TVertexList& aVertexList, double aStartWidth, double aEndWidth,
                            std::uint8_t aFlag70);
    // One vertex per point; the points stay the caller's.
    TPolyline_* AddPolyLine(std::uint8_t aLW, double aLTS, std::uint8_t aVisibility,
                            const TPoint3D& aExtrusion, const TPoint3D& aP1, double aThickness,
                            const TPoint3DList& aPoints, double aStartWidth, double aEndWidth,
                            std::uint8_t aFlag70);
    // Null when making or appending the arrow failed.
    TRoundArrow_* AddRoundArrow(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                                const TPoint3D& aExtrusion, int aSegments, double aStartAngle,
                                double aEndAngle, double aRadius, double aRadiusSchaft, double aRadiusSpitze,
                                double aLengthSpitze, const TPoint3D& aP1);
    // Null when making or appending the arrow failed.
    TArrow_* AddArrow(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                      const TPoint3D& aExtrusion, int aSegments, double aRadiusSchaft, double aRadiusSpitze,
                      double aLengthSpitze, double aLengthSchaft, const TPoint3D& aP1);
    // Colours are Windows colour values; null when making or appending the light failed.
    TLight_* AddLight(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility, const TPoint3D& aP1,
                      bool aShining, float aLinearAttenuation, float aQuadraticAttenuation, float aSpotCutOff,
                      float aSpotExponent, float aConstAttenuation, TWinColor aSpecular, TWinColor aDiffuse,
                      TWinColor aAmbient, TLightStyle aLightStyle, const TPoint3D& aSpotDirection);
    // Width and height stay 0 until the caller sets them.
    TPlane_* AddPlane(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                      const TPoint3D& aExtrusion, double aThickness, double aAngle, const TPoint3D& aP1);
    // Line width 1, 32 segments, line-type scale 1, line type 0.
    TSphere_* AddSphere(std::uint8_t aVisibility, const TPoint3D& aExtrusion, const TPoint3D& aP1,
                        double aRadius);
    // A lens flare at the point with its default look (extrusion (0, 0, 1), line width 1).
    TLensFlare_* AddLensFlare(std::uint8_t aVisibility, const TPoint3D& aP1);
    TXLine_* AddXLine(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                      const TPoint3D& aExtrusion, double aThickness, const TPoint3D& aP1,
                      const TPoint3D& aP2);
    // An empty spline: the caller gives it control points and knots or fit points.
    TSpline_* AddSpline(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                        const TPoint3D& aExtrusion, const TPoint3D& aP3, const TPoint3D& aP4,
                        std::uint8_t aSplineFlag, std::int32_t aDegree);
    // Visible, line width 1, angle and thickness 0, line-type scale 1.
    TLWCircle_* AddLWCircle(const TPoint3D& aExtrusion, const TPoint3D& aP1, double aRadius);
    TDisc_* AddDisc(const TPoint3D& aExtrusion, const TPoint3D& aP1, double aRadius, double aInnerRadius);
    // A block reference; the block is looked up by name when it is drawn. aRotation in radians,
    // aFlag44/aFlag45 the column and row spacings, aFlag70/aFlag71 the column and row counts.
    TInsert_* AddInsert(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                        const TPoint3D& aExtrusion, double aThickness, double aRotation,
                        const std::string& aBlockName, const TPoint3D& aStartPoint, const TPoint3D& aScale,
                        double aFlag44, double aFlag45, std::uint8_t aFlag66, std::uint8_t aFlag70,
                        std::uint8_t aFlag71);
    // Visible, line width 1, line-type scale 1, no paths: the caller adds them (THatch_::NewPath)
    // and the pattern definitions. The angle is in radians.
    THatch_* AddHatch(const std::string& aName, bool aSolidFill, const TPoint3D& aP1, double aAngle,
                      const TPoint3D& aExtrusion);
    // Dimensions (cad/dimension.h): points in the object coordinates of the extrusion; the
    // dimension is laid out when it is first drawn.
    TDimensionAligned_* AddDimensionAligned(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                                            const TPoint3D& aExtrusion, const TPoint3D& aLineDefPoint,
                                            const TPoint3D& aP2, const TPoint3D& aP3);
    // Horizontal or vertical by where aLineDefPoint lies (TDimensionLinear_::IsHorizontal).
    TDimensionLinear_* AddDimensionLinear(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                                          const TPoint3D& aExtrusion, const TPoint3D& aLineDefPoint,
                                          const TPoint3D& aP2, const TPoint3D& aP3);
    // The angle between the lines aLineDefPoint-aP4 and aP2-aP3, the arc through aArcDefPoint.
    TDimensionAngular_* AddDimensionAngular(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                                            const TPoint3D& aExtrusion, const TPoint3D& aLineDefPoint,
                                            const TPoint3D& aP2, const TPoint3D& aP3, const TPoint3D& aP4,
                                            const TPoint3D& aArcDefPoint);
    // An empty leader (cad/leader.h); the caller sets its points.
    TLeader_* AddLeader(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                        const TPoint3D& aExtrusion);

  private:
    // The document's current colour, layer and line type on a new entity; visibility 0 = visible.
    void TakeCurrent(TCAD_Entity& aEntity, double aLineTypeScale, std::uint8_t aVisibility,
                     const TPoint3D& aExtrusion, double aThickness);
    void Changed() { DoChange(this); }
    // The contents changed: the parent node is marked changed and OnDataChange fires.
    void DataChanged() { DoDataChange(this); }
    // AddEntity's steps after the parent list is set.
    TCAD_Entity* Append(std::unique_ptr<TCAD_Entity> aEntity, bool aStructureAlways);

    mutable int FAccessFlag = 0;
    TCAD_Document* FDocument;
    TEntityListType FListType;
    TSelectDrawStyle FDrawStyle = sdLayer;
    std::int32_t FBlockcolinx = 0;
    TMaterialInfo FBlockMaterialInfo;
    TUniversalCADObject* FParentObject = nullptr;
    Matrix FParentmatrix = IdentityMatrix;
    std::vector<std::unique_ptr<TCAD_Entity>> FItems;
};

// Orders entities by the rank of their kind (SortOrder): -1, 0 or 1.
int CompareEntities(const TCAD_Entity& a, const TCAD_Entity& b);

}  // namespace pzw
