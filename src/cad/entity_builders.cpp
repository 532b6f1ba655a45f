// The entity list's factory by kind code and its typed builders, which make entities with the
// document's current colour, layer and line type.
#include <exception>

#include "cad/arrows.h"
#include "cad/circle.h"
#include "cad/dimension.h"
#include "cad/document.h"
#include "cad/entity.h"
#include "cad/faces.h"
#include "cad/hatch.h"
#include "cad/insert.h"
#include "cad/leader.h"
#include "cad/lens_flare.h"
#include "cad/light.h"
#include "cad/lwcircle.h"
#include "cad/lwpolyline.h"
#include "cad/polyline.h"
#include "cad/shadow_plane.h"
#include "cad/sphere_plane.h"
#include "cad/spline.h"
#include "cad/text.h"
#include "cad/viewport.h"

namespace pzw {

// Makes an empty entity for a kind code and appends it, leaving the caller to fill it in through
// the returned pointer. Unlike the typed builders it skips TakeCurrent, so the document's current
// colour, layer and line type are not applied here. Code 2 gives a TLine_ whose end points are
// still the constructor's; an unlisted code such as 10 gives nullptr. Callers must therefore test
// the result before using it.
TCAD_Entity* TCAD_EntityList::NewItem(std::uint8_t aEntityKind) {
    // The bracket stays open until the method returns, so making the entity, appending it and the
    // Changed call fall within one write. It lives in a local object, which closes it on an early
    // return or an exception as well.
    const TWriteBracket bracket(*this);
    std::unique_ptr<TCAD_Entity> e;
    // The codes have gaps: 10, 11, 22, 23, 26, 28, 30, 32, 33 and 36 to 40 have no case, nor has 0
    // or anything above 41. A new kind needs its own case here, since a code without one is
    // dropped without an error. The order of the cases has no effect, so 27 standing after 35 is
    // harmless.
    switch (aEntityKind) {
        case 1:
            e = std::make_unique<TPoint_>();
            break;
        case 2:
            e = std::make_unique<TLine_>();
            break;
        case 3:
            e = std::make_unique<TCircle_>();
            break;
        case 4:
            e = std::make_unique<TArc_>();
            break;
        case 5:
            e = std::make_unique<TText_>();
            break;
        case 6:
            e = std::make_unique<TAttrib_>();
            break;
        case 7:
            e = std::make_unique<TAttdef_>();
            break;
        case 8:
            e = std::make_unique<TEllipse_>();
            break;
        case 9:
            e = std::make_unique<TInsert_>();
            break;
        case 12:
            e = std::make_unique<TLWPolyline_>();
            break;
        case 13:
            e = std::make_unique<T3DFace_>();
            break;
        case 14:
            e = std::make_unique<TSolid_>();
            break;
        case 15:
            e = std::make_unique<TPolyface_mesh_>();
            break;
        case 16:
            e = std::make_unique<TPolygon_mesh_>();
            break;
        case 17:
            e = std::make_unique<TMText_>();
            break;
        case 18:
            e = std::make_unique<TRay_>();
            break;
        case 19:
            e = std::make_unique<TSpline_>();
            break;
        case 20:
            e = std::make_unique<THatch_>();
            break;
        case 21:
            e = std::make_unique<TPolyline_>();
            break;
        case 24:
            e = std::make_unique<TRoundArrow_>();
            break;
        case 25:
            e = std::make_unique<TArrow_>();
            break;
        case 29:
            e = std::make_unique<TViewport_>();
            break;
        case 34:
            e = std::make_unique<TPlane_>();
            break;
        case 35:
            e = std::make_unique<TShadowPlane_>();
            break;

        case 27:
            e = std::make_unique<TDimensionLinear_>();
            break;
        case 31:
            e = std::make_unique<TLeader_>();
            break;
        case 41:
            e = std::make_unique<TDimensionAligned_>();
            break;
        // An unlisted code leaves e empty, and that empty pointer is what the test below uses to
        // skip the append.
        default:
            break;
    }
    // Stays null unless an entity was made, so the return value also tells the caller whether the
    // code was known.
    TCAD_Entity* added = nullptr;
    if (e) {
        // The defaults go in before the append because the std::move below hands ownership to
        // AddEntity, after which e must not be used. The field is written directly here, while
        // TakeCurrent goes through SetColIndex.
        e->FColIndex = 0;  // neutral: no colour object until the index is set
        e->FLineWidth = 1;
        added = AddEntity(std::move(e));
    }
    // Runs for an unknown code too, when nothing was appended. The typed builders make no such
    // call of their own; they end with AddEntity.
    Changed();
    return added;
}

// Gives a new entity the properties the typed builders share, first those from the arguments and
// then the document's current ones. Builders call it before the append, while they still own the
// entity. It overwrites colour, layer, line type and handle when there is a document, so a builder
// that wants its own value for one of these must set it afterwards, as AddSphere does. Line width
// is not covered, and each builder sets that itself.
void TCAD_EntityList::TakeCurrent(TCAD_Entity& aEntity, double aLineTypeScale, std::uint8_t aVisibility,
                                  const TPoint3D& aExtrusion, double aThickness) {
    // The calling builder already holds a bracket on this list when this one opens, so
    // TWriteBracket has to allow nesting. The bracket here keeps the method correct if it is
    // called without an outer one.
    const TWriteBracket bracket(*this);
    // A scale of 0 stands for "not given" and becomes 1, while 0.5 stays 0.5. Only exact zero is
    // replaced, so a negative scale goes through as it is.
    aEntity.SetLineTypeScale(aLineTypeScale == 0 ? 1 : aLineTypeScale);
    // The argument is inverted: 0 means visible and any other value means hidden. With aVisibility
    // 0 the setter gets true, with 1 it gets false. Builders without a visibility argument pass 0
    // for this reason.
    aEntity.SetVisibility(aVisibility == 0);
    aEntity.SetExtrusion(aExtrusion);
    aEntity.SetThickness(aThickness);
    // A list without a document has no current values to offer. The entity then keeps the colour,
    // layer, line type and handle from its constructor, but it already has the four properties set
    // above.
    if (!FDocument) return;
    // The locals start from the entity's own values, so whatever GetCurrentIndexValues leaves
    // alone is written back unchanged. The handle is the exception: it starts as an empty string
    // and not as the entity's present handle.
    std::int16_t colIndex = aEntity.ColIndex();
    std::int32_t layerID = aEntity.LayerID(), lineTypeID = aEntity.LineTypeID();
    std::string handle;
    GetCurrentIndexValues(colIndex, layerID, lineTypeID, handle);
    // These go through the setters and not straight into the fields, so anything a setter does
    // beyond storing the value happens here too.
    aEntity.SetColIndex(colIndex);
    aEntity.SetLayerID(layerID);
    aEntity.SetLineTypeID(lineTypeID);
    aEntity.SetEntityhandle(handle);
}

namespace {

// The builder's entity, appended with the list's AddEntity.
template <class T>
T* Appended(TCAD_EntityList& aList, std::unique_ptr<T> aEntity) {
    // The cast is unchecked and relies on AddEntity returning the same object it was given.
    // Ownership passes to AddEntity, so the pointer handed back to the builder's caller does not
    // own the entity and must not be deleted.
    return static_cast<T*>(aList.AddEntity(std::move(aEntity)));
}

}  // namespace

// Sets the pattern the other builders follow: open the bracket, make the entity, call TakeCurrent,
// set the line width and geometry, then append. Appending last means that an exception on the way
// destroys the entity through its unique_ptr and leaves no half-built one in the list. A point
// takes no width argument and gets 1.
TPoint_* TCAD_EntityList::AddPoint(double aLineTypeScale, std::uint8_t aVisibility,
                                   const TPoint3D& aExtrusion, double aThickness, double aAngle,
                                   const TPoint3D& aP1) {
    const TWriteBracket bracket(*this);
    auto e = std::make_unique<TPoint_>();
    TakeCurrent(*e, aLineTypeScale, aVisibility, aExtrusion, aThickness);
    e->SetLineWidth(1);
    e->FAngle = aAngle;
    e->Fp1 = aP1;
    return Appended(*this, std::move(e));
}

// Both end points are stored as given, with no check that they differ, so a line of zero length is
// accepted. AddRay has the same arguments but treats its second point differently.
TLine_* TCAD_EntityList::AddLine(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                                 const TPoint3D& aExtrusion, double aThickness, const TPoint3D& aP1,
                                 const TPoint3D& aP2) {
    const TWriteBracket bracket(*this);
    auto e = std::make_unique<TLine_>();
    TakeCurrent(*e, aLineTypeScale, aVisibility, aExtrusion, aThickness);
    e->SetLineWidth(aLW);
    e->FP1 = aP1;
    e->FP2 = aP2;
    return Appended(*this, std::move(e));
}

// Centre and radius go through the constructor, but the angle is a separate field and is set
// afterwards.
TCircle_* TCAD_EntityList::AddCircle(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                                     const TPoint3D& aExtrusion, double aThickness, double aAngle,
                                     const TPoint3D& aP1, double aRadius) {
    const TWriteBracket bracket(*this);
    auto e = std::make_unique<TCircle_>(aP1, aRadius);
    TakeCurrent(*e, aLineTypeScale, aVisibility, aExtrusion, aThickness);
    e->SetLineWidth(aLW);
    e->FAngle = aAngle;
    return Appended(*this, std::move(e));
}

// Unlike in AddCircle, the angles go to the constructor here, start before end. They are passed on
// with no conversion or reordering, so the caller must supply them in the unit and direction that
// TArc_ expects.
TArc_* TCAD_EntityList::AddArc(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                               const TPoint3D& aExtrusion, double aThickness, double aAngle, double aEndAngle,
                               const TPoint3D& aP1, double aRadius) {
    const TWriteBracket bracket(*this);
    auto e = std::make_unique<TArc_>(aP1, aRadius, aAngle, aEndAngle);
    TakeCurrent(*e, aLineTypeScale, aVisibility, aExtrusion, aThickness);
    e->SetLineWidth(aLW);
    return Appended(*this, std::move(e));
}

TText_* TCAD_EntityList::AddText(std::uint8_t aLW, double aLTS, std::uint8_t aVisibility,
                                 const TPoint3D& aExtrusion, double aThickness, double aRotation,
                                 const TPoint3D& aStartPoint, const TPoint3D& aAlignmentPoint,
                                 const std::string& aText, const std::string& aStyle, double aHeight,
                                 double aXScale, double aObliqueAngle, int aFlag71, int aHorAlign,
                                 int aFlag73) {
    const TWriteBracket bracket(*this);
    // Empty text makes no entity, and the caller gets nullptr. The test comes before anything is
    // built, so nothing has to be undone. AddAttrib, AddAttdef and AddMText have no such test and
    // append an entity even when the text is empty.
    if (aText.empty()) return nullptr;
    auto e = std::make_unique<TText_>();
    TakeCurrent(*e, aLTS, aVisibility, aExtrusion, aThickness);
    e->SetLineWidth(aLW);
    e->InitText(aRotation, aStartPoint, aAlignmentPoint, aText, aStyle, aHeight, aXScale, aObliqueAngle,
                aFlag71, aHorAlign, aFlag73);
    return Appended(*this, std::move(e));
}

// Differs from AddText in carrying a tag and the extra flags 70 and 74, and in accepting empty
// text, so an attribute without a value still gets its place in the list.
TAttrib_* TCAD_EntityList::AddAttrib(std::uint8_t aLW, double aLTS, std::uint8_t aVisibility,
                                     const TPoint3D& aExtrusion, double aThickness, double aRotation,
                                     const TPoint3D& aStartPoint, const TPoint3D& aAlignmentPoint,
                                     const std::string& aText, const std::string& aTag,
                                     const std::string& aStyle, double aHeight, double aXScale,
                                     double aObliqueAngle, int aFlag70, int aFlag71, int aHorAlign,
                                     int aFlag73, int aFlag74) {
    const TWriteBracket bracket(*this);
    auto e = std::make_unique<TAttrib_>();
    TakeCurrent(*e, aLTS, aVisibility, aExtrusion, aThickness);
    e->SetLineWidth(aLW);
    e->InitAttrib(aRotation, aStartPoint, aAlignmentPoint, aText, aTag, aStyle, aHeight, aXScale,
                  aObliqueAngle, aFlag70, aFlag71, aHorAlign, aFlag73, aFlag74);
    return Appended(*this, std::move(e));
}

// Shares InitAttrib with AddAttrib, which has no argument for the prompt. That is why the prompt
// is set in a step of its own; a change to the arguments of InitAttrib has to be made in both
// builders.
TAttdef_* TCAD_EntityList::AddAttdef(std::uint8_t aLW, double aLTS, std::uint8_t aVisibility,
                                     const TPoint3D& aExtrusion, double aThickness, double aRotation,
                                     const TPoint3D& aStartPoint, const TPoint3D& aAlignmentPoint,
                                     const std::string& aText, const std::string& aTag,
                                     const std::string& aPrompt, const std::string& aStyle, double aHeight,
                                     double aXScale, double aObliqueAngle, int aFlag70, int aFlag71,
                                     int aHorAlign, int aFlag73, int aFlag74) {
    const TWriteBracket bracket(*this);
    auto e = std::make_unique<TAttdef_>();
    TakeCurrent(*e, aLTS, aVisibility, aExtrusion, aThickness);
    e->SetLineWidth(aLW);
    e->InitAttrib(aRotation, aStartPoint, aAlignmentPoint, aText, aTag, aStyle, aHeight, aXScale,
                  aObliqueAngle, aFlag70, aFlag71, aHorAlign, aFlag73, aFlag74);
    e->SetPromptstr(aPrompt);
    return Appended(*this, std::move(e));
}

// A viewport takes neither a thickness nor a width from the caller: the thickness is fixed at 0
// and the line width at 1.
TViewport_* TCAD_EntityList::AddViewport(double aLineTypeScale, std::uint8_t aVisibility,
                                         const TPoint3D& aExtrusion, const std::string& aName) {
    const TWriteBracket bracket(*this);
    auto e = std::make_unique<TViewport_>(aName);
    TakeCurrent(*e, aLineTypeScale, aVisibility, aExtrusion, 0);
    e->SetLineWidth(1);
    return Appended(*this, std::move(e));
}

// The constructor wants both points and the ratio before the angles, while the arguments here have
// the angles first. Ratio and angles are all doubles, so mixing them up would still compile.
TEllipse_* TCAD_EntityList::AddEllipse(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                                       const TPoint3D& aExtrusion, double aThickness, double aAngle,
                                       double aEndAngle, const TPoint3D& aP1, const TPoint3D& aP2,
                                       double aRatio) {
    const TWriteBracket bracket(*this);
    auto e = std::make_unique<TEllipse_>(aP1, aP2, aRatio, aAngle, aEndAngle);
    TakeCurrent(*e, aLineTypeScale, aVisibility, aExtrusion, aThickness);
    e->SetLineWidth(aLW);
    return Appended(*this, std::move(e));
}

TLWPolyline_* TCAD_EntityList::AddLWPolyLine(std::uint8_t aLW, double aLTS, std::uint8_t aVisibility,
                                             const TPoint3D& aExtrusion, double aThickness,
                                             const TPointList& aPoints, const TBulgeList& aBulges,
                                             std::uint8_t aFlag70, double aFlag38, double aFlag43) {
    const TWriteBracket bracket(*this);
    // The order changes on the way to the constructor: flags 38 and 43 go before flag 70, which
    // comes first in this method's arguments. Numbers convert silently between double and byte, so
    // the compiler would not report a swap.
    auto e = std::make_unique<TLWPolyline_>(aPoints, aBulges, aFlag38, aFlag43, aFlag70);
    TakeCurrent(*e, aLTS, aVisibility, aExtrusion, aThickness);
    e->SetLineWidth(aLW);
    return Appended(*this, std::move(e));
}

// The extrusion comes before the visibility here, the other way round from most builders. A face
// has no thickness argument, so TakeCurrent gets 0.
T3DFace_* TCAD_EntityList::Add3DFace(std::uint8_t aLW, double aLineTypeScale, const TPoint3D& aExtrusion,
                                     std::uint8_t aVisibility, const TPoint3D& aP1, const TPoint3D& aP2,
                                     const TPoint3D& aP3, const TPoint3D& aP4, std::uint8_t aFlag70) {
    const TWriteBracket bracket(*this);
    auto e = std::make_unique<T3DFace_>(aP1, aP2, aP3, aP4);
    TakeCurrent(*e, aLineTypeScale, aVisibility, aExtrusion, 0);
    e->SetLineWidth(aLW);
    e->SetFlag70(aFlag70);
    return Appended(*this, std::move(e));
}

TSolid_* TCAD_EntityList::AddSolid(std::uint8_t aLW, double aLTS, std::uint8_t aVisibility,
                                   const TPoint3D& aP1, const TPoint3D& aP2, const TPoint3D& aP3,
                                   const TPoint3D& aP4, const TPoint3D& aExtrusion, double aThickness) {
    const TWriteBracket bracket(*this);
    // The thickness is given twice, to the constructor and again through TakeCurrent. Both must
    // get the same value, because the later call sets it anew.
    auto e = std::make_unique<TSolid_>(aP1, aP2, aP3, aP4, aThickness);
    TakeCurrent(*e, aLTS, aVisibility, aExtrusion, aThickness);
    e->SetLineWidth(aLW);
    return Appended(*this, std::move(e));
}

TPolyface_mesh_* TCAD_EntityList::AddPolyFace_mesh(std::uint8_t aLW, double aLTS, std::uint8_t aVisibility,
                                                   const TPoint3D& aExtrusion, const TVertexList& aVertexList,
                                                   double aStartWidth, double aEndWidth, std::uint8_t aFlag70,
                                                   std::int32_t aPointCount, std::int32_t aFaceCount) {
    const TWriteBracket bracket(*this);
    auto e = std::make_unique<TPolyface_mesh_>();
    TakeCurrent(*e, aLTS, aVisibility, aExtrusion, 0);
    e->SetLineWidth(aLW);
    // The list is passed by address and stays the caller's property, and this method does not
    // change it.
    e->VertexList().Assign(&aVertexList);
    e->FStartWidth = aStartWidth;
    e->FEndWidth = aEndWidth;
    e->FFlag70 = aFlag70;
    // The counts come from the caller and are not worked out from the vertex list, so the caller
    // must keep the two in step.
    e->SetCounts(aPointCount, aFaceCount);
    return Appended(*this, std::move(e));
}

// The flags arrive as single bytes, so a larger number is cut to its low eight bits at the call:
// 300 becomes 300 - 256 = 44. They are stored straight into the fields without a range check.
TPolygon_mesh_* TCAD_EntityList::AddPolygon_mesh(std::uint8_t aLW, double aLTS, std::uint8_t aVisibility,
                                                 const TPoint3D& aExtrusion, const TPoint3D& aP1,
                                                 const TVertexList& aVertexList, std::uint8_t aFlag70,
                                                 std::uint8_t aFlag71, std::uint8_t aFlag72,
                                                 std::uint8_t aFlag73, std::uint8_t aFlag74,
                                                 std::uint8_t aFlag75) {
    const TWriteBracket bracket(*this);
    auto e = std::make_unique<TPolygon_mesh_>();
    TakeCurrent(*e, aLTS, aVisibility, aExtrusion, 0);
    e->SetLineWidth(aLW);
    e->FP1 = aP1;
    e->VertexList().Assign(&aVertexList);
    e->FFlag70 = aFlag70;
    e->Flag71 = aFlag71;
    e->Flag72 = aFlag72;
    e->Flag73 = aFlag73;
    e->Flag74 = aFlag74;
    e->Flag75 = aFlag75;
    return Appended(*this, std::move(e));
}

// Works like AddText but adds flags 42 to 44, which are doubles, between the X scale and the
// oblique angle. With so many neighbouring doubles, the call to InitMText has to keep exactly this
// order.
TMText_* TCAD_EntityList::AddMText(std::uint8_t aLW, double aLTS, std::uint8_t aVisibility,
                                   const TPoint3D& aExtrusion, double aThickness, double aRotation,
                                   const TPoint3D& aStartPoint, const TPoint3D& aAlignmentPoint,
                                   const std::string& aText, const std::string& aStyle, double aHeight,
                                   double aXScale, double aFlag42, double aFlag43, double aFlag44,
                                   double aObliqueAngle, int aFlag71, int aHorAlign, int aFlag73) {
    const TWriteBracket bracket(*this);
    auto e = std::make_unique<TMText_>();
    TakeCurrent(*e, aLTS, aVisibility, aExtrusion, aThickness);
    e->SetLineWidth(aLW);
    e->InitMText(aRotation, aStartPoint, aAlignmentPoint, aText, aStyle, aHeight, aXScale, aFlag42, aFlag43,
                 aFlag44, aObliqueAngle, aFlag71, aHorAlign, aFlag73);
    return Appended(*this, std::move(e));
}

TRay_* TCAD_EntityList::AddRay(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                               const TPoint3D& aExtrusion, double aThickness, const TPoint3D& aP1,
                               const TPoint3D& aP2) {
    const TWriteBracket bracket(*this);
    auto e = std::make_unique<TRay_>();
    TakeCurrent(*e, aLineTypeScale, aVisibility, aExtrusion, aThickness);
    e->SetLineWidth(aLW);
    e->FP1 = aP1;
    // The second argument serves as a direction, so its length is dropped: (3, 4, 0) has length 5
    // and is stored as (0.6, 0.8, 0). AddXLine hands its second point to the constructor
    // unchanged.
    e->FP2 = aP2.Normalize();
    return Appended(*this, std::move(e));
}

// This overload does the work for both forms of AddPolyLine. The start point and the vertices are
// separate arguments, and the point is not added to the vertex list here.
TPolyline_* TCAD_EntityList::AddPolyLine(std::uint8_t aLW, double aLTS, std::uint8_t aVisibility,
                                         const TPoint3D& aExtrusion, const TPoint3D& aP1, double aThickness,
                                         const TVertexList& aVertexList, double aStartWidth, double aEndWidth,
                                         std::uint8_t aFlag70) {
    const TWriteBracket bracket(*this);
    auto e = std::make_unique<TPolyline_>();
    TakeCurrent(*e, aLTS, aVisibility, aExtrusion, aThickness);
    e->SetLineWidth(aLW);
    e->FP1 = aP1;
    e->VertexList().Assign(&aVertexList);
    e->FStartWidth = aStartWidth;
    e->FEndWidth = aEndWidth;
    e->FFlag70 = aFlag70;
    return Appended(*this, std::move(e));
}

TPolyline_* TCAD_EntityList::AddPolyLine(std::uint8_t aLW, double aLTS, std::uint8_t aVisibility,
                                         const TPoint3D& aExtrusion, const TPoint3D& aP1, double aThickness,
                                         const TPoint3DList& aPoints, double aStartWidth, double aEndWidth,
                                         std::uint8_t aFlag70) {
    // No bracket is needed while this local list is filled, since the entity list is not touched;
    // the overload called below opens its own. The local dies on return, so Assign in that
    // overload must copy the vertices and not keep the pointer. No points give an empty vertex
    // list, and the polyline is still appended.
    TVertexList vertices;
    for (const TPoint3D& p : aPoints) vertices.AddPoint(p, 0);
    return AddPolyLine(aLW, aLTS, aVisibility, aExtrusion, aP1, aThickness, vertices, aStartWidth, aEndWidth,
                       aFlag70);
}

TRoundArrow_* TCAD_EntityList::AddRoundArrow(std::uint8_t aLW, double aLineTypeScale,
                                             std::uint8_t aVisibility, const TPoint3D& aExtrusion,
                                             int aSegments, double aStartAngle, double aEndAngle,
                                             double aRadius, double aRadiusSchaft, double aRadiusSpitze,
                                             double aLengthSpitze, const TPoint3D& aP1) {
    const TWriteBracket bracket(*this);
    // The bracket is opened outside the try block and so covers the failing path too. The catch
    // takes in an exception from any step, not just the constructor, and the unique_ptr frees an
    // entity that was not yet handed over. Exceptions not derived from std::exception still reach
    // the caller. Callers must allow for nullptr.
    try {
        auto e = std::make_unique<TRoundArrow_>(aSegments, aStartAngle, aEndAngle, aRadius, aRadiusSchaft,
                                                aRadiusSpitze, aLengthSpitze, aP1);
        TakeCurrent(*e, aLineTypeScale, aVisibility, aExtrusion, 0);
        e->SetLineWidth(aLW);
        return Appended(*this, std::move(e));
    } catch (const std::exception&) {  // a symbol that cannot be made is left out of the drawing
        return nullptr;
    }
}

TArrow_* TCAD_EntityList::AddArrow(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                                   const TPoint3D& aExtrusion, int aSegments, double aRadiusSchaft,
                                   double aRadiusSpitze, double aLengthSpitze, double aLengthSchaft,
                                   const TPoint3D& aP1) {
    const TWriteBracket bracket(*this);
    try {
        // The shaft length moves from last among the sizes to the place right after the segments.
        // The four sizes are all doubles, so a wrong order would compile and only show in the
        // drawing.
        auto e = std::make_unique<TArrow_>(aSegments, aLengthSchaft, aRadiusSchaft, aRadiusSpitze,
                                           aLengthSpitze, aP1);
        // The thickness is fixed at 1 here, while AddRoundArrow passes 0.
        TakeCurrent(*e, aLineTypeScale, aVisibility, aExtrusion, 1);
        e->SetLineWidth(aLW);
        return Appended(*this, std::move(e));
    } catch (const std::exception&) {  // a symbol that cannot be made is left out of the drawing
        return nullptr;
    }
}

TLight_* TCAD_EntityList::AddLight(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                                   const TPoint3D& aP1, bool aShining, float aLinearAttenuation,
                                   float aQuadraticAttenuation, float aSpotCutOff, float aSpotExponent,
                                   float aConstAttenuation, TWinColor aSpecular, TWinColor aDiffuse,
                                   TWinColor aAmbient, TLightStyle aLightStyle,
                                   const TPoint3D& aSpotDirection) {
    const TWriteBracket bracket(*this);
    try {
        auto e = std::make_unique<TLight_>(aP1, aShining, aLinearAttenuation, aQuadraticAttenuation,
                                           aSpotCutOff, aSpotExponent, aConstAttenuation, aSpecular, aDiffuse,
                                           aAmbient, aLightStyle, aSpotDirection);
        // A light has no extrusion argument and gets the positive Z axis, with thickness 0.
        TakeCurrent(*e, aLineTypeScale, aVisibility, TPoint3D{0, 0, 1}, 0);
        e->SetLineWidth(aLW);
        // Has to follow TakeCurrent, which sets the visibility, and to come before the append,
        // which moves e away. It stands inside the try block, so an exception from it also means
        // that no light is added.
        e->NotifyChangeL();  // the visibility reaches the light
        return Appended(*this, std::move(e));
    } catch (const std::exception&) {  // a light that cannot be made leaves the view as it was
        return nullptr;
    }
}

// Fills the same angle and point fields as AddPoint, but takes the line width from the caller.
TPlane_* TCAD_EntityList::AddPlane(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                                   const TPoint3D& aExtrusion, double aThickness, double aAngle,
                                   const TPoint3D& aP1) {
    const TWriteBracket bracket(*this);
    auto e = std::make_unique<TPlane_>();
    TakeCurrent(*e, aLineTypeScale, aVisibility, aExtrusion, aThickness);
    e->SetLineWidth(aLW);
    e->FAngle = aAngle;
    e->Fp1 = aP1;
    return Appended(*this, std::move(e));
}

TSphere_* TCAD_EntityList::AddSphere(std::uint8_t aVisibility, const TPoint3D& aExtrusion,
                                     const TPoint3D& aP1, double aRadius) {
    const TWriteBracket bracket(*this);
    // The number of segments is fixed for spheres made here, whatever their radius, so a large
    // sphere gets no finer division than a small one.
    constexpr int kSphereSegments = 32;
    auto e = std::make_unique<TSphere_>(aP1, kSphereSegments, aRadius);
    TakeCurrent(*e, 1, aVisibility, aExtrusion, 0);
    e->SetLineWidth(1);
    // Must stay after TakeCurrent, which would otherwise put the document's current line type
    // back.
    e->SetLineTypeID(0);  // the sphere takes only the current colour and layer
    return Appended(*this, std::move(e));
}

// Takes only a visibility and a position; scale, extrusion, thickness and line width are fixed at
// 1, the Z axis, 0 and 1.
TLensFlare_* TCAD_EntityList::AddLensFlare(std::uint8_t aVisibility, const TPoint3D& aP1) {
    const TWriteBracket bracket(*this);
    auto e = std::make_unique<TLensFlare_>();
    TakeCurrent(*e, 1, aVisibility, TPoint3D{0, 0, 1}, 0);
    e->SetLineWidth(1);
    e->Fp1 = aP1;
    return Appended(*this, std::move(e));
}

TXLine_* TCAD_EntityList::AddXLine(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                                   const TPoint3D& aExtrusion, double aThickness, const TPoint3D& aP1,
                                   const TPoint3D& aP2) {
    const TWriteBracket bracket(*this);
    auto e = std::make_unique<TXLine_>(aP1, aP2);
    TakeCurrent(*e, aLineTypeScale, aVisibility, aExtrusion, aThickness);
    e->SetLineWidth(aLW);
    return Appended(*this, std::move(e));
}

TSpline_* TCAD_EntityList::AddSpline(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                                     const TPoint3D& aExtrusion, const TPoint3D& aP3, const TPoint3D& aP4,
                                     std::uint8_t aSplineFlag, std::int32_t aDegree) {
    const TWriteBracket bracket(*this);
    auto e = std::make_unique<TSpline_>();
    // The spline's own data is set before TakeCurrent, where most builders set theirs after it or
    // in the constructor. The arguments hold two points, a flag and the degree but no list of
    // points, so anything further has to be set through the returned pointer.
    e->hardSetP3(aP3);
    e->hardSetP4(aP4);
    e->SetSplineFlag(aSplineFlag);
    e->SetDegree(aDegree);
    TakeCurrent(*e, aLineTypeScale, aVisibility, aExtrusion, 0);
    e->SetLineWidth(aLW);
    return Appended(*this, std::move(e));
}

TLWCircle_* TCAD_EntityList::AddLWCircle(const TPoint3D& aExtrusion, const TPoint3D& aP1, double aRadius) {
    const TWriteBracket bracket(*this);
    auto e = std::make_unique<TLWCircle_>(aP1, aRadius);
    // The second 0 from the left, after the scale 1, is the visibility code and means visible. A
    // caller that wants the circle hidden has to change it on the returned entity.
    TakeCurrent(*e, 1, 0, aExtrusion, 0);
    e->SetLineWidth(1);
    return Appended(*this, std::move(e));
}

TDisc_* TCAD_EntityList::AddDisc(const TPoint3D& aExtrusion, const TPoint3D& aP1, double aRadius,
                                 double aInnerRadius) {
    const TWriteBracket bracket(*this);
    // The outer radius goes first and the inner one second. Neither is compared with the other
    // here, so the caller is responsible for their order.
    auto e = std::make_unique<TDisc_>(aP1, aRadius, aInnerRadius);
    TakeCurrent(*e, 1, 0, aExtrusion, 0);
    e->SetLineWidth(1);
    return Appended(*this, std::move(e));
}

TInsert_* TCAD_EntityList::AddInsert(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                                     const TPoint3D& aExtrusion, double aThickness, double aRotation,
                                     const std::string& aBlockName, const TPoint3D& aStartPoint,
                                     const TPoint3D& aScale, double aFlag44, double aFlag45,
                                     std::uint8_t aFlag66, std::uint8_t aFlag70, std::uint8_t aFlag71) {
    const TWriteBracket bracket(*this);
    // The block is named and not looked up here, so this method does not tell the caller whether
    // such a block exists. The name moves to the end of the constructor's arguments, and the
    // rotation goes after the scale.
    auto e = std::make_unique<TInsert_>(aStartPoint, aScale, aRotation, aFlag44, aFlag45, aFlag66, aFlag70,
                                        aFlag71, aBlockName);
    TakeCurrent(*e, aLineTypeScale, aVisibility, aExtrusion, aThickness);
    e->SetLineWidth(aLW);
    return Appended(*this, std::move(e));
}

THatch_* TCAD_EntityList::AddHatch(const std::string& aName, bool aSolidFill, const TPoint3D& aP1,
                                   double aAngle, const TPoint3D& aExtrusion) {
    const TWriteBracket bracket(*this);
    // The bool becomes 1 for a solid fill and 0 otherwise, because the constructor takes a number
    // there. The angle goes before the point, the reverse of this method's arguments.
    auto e = std::make_unique<THatch_>(aName, aSolidFill ? 1 : 0, aAngle, aP1);
    TakeCurrent(*e, 1, 0, aExtrusion, 0);
    e->SetLineWidth(1);
    return Appended(*this, std::move(e));
}

namespace {
// Finishes aligned and linear dimensions, which are defined by the same three points. The template
// keeps the concrete type, so each builder gets its own pointer type back. Common properties, the
// line width and type-specific fields must be set before the call, because the entity is notified
// and appended in here.
template <class T>
T* AddStraightDimension(TCAD_EntityList& aList, std::unique_ptr<T> e, const TPoint3D& aLineDefPoint,
                        const TPoint3D& aP2, const TPoint3D& aP3) {
    e->SetLineDefPoint(aLineDefPoint);
    e->SetP2(aP2);
    e->SetP3(aP3);
    // Gives the text a value-initialised midpoint, since neither builder takes a text position
    // from its caller.
    e->SetTextMidPoint(TPoint3D{});
    // Comes after all the points are set, so the entity is notified once with its complete
    // geometry, and before the move, since e is empty of use afterwards. The entity passes itself
    // as the argument.
    e->NotifyChange(e.get());
    return Appended(aList, std::move(e));
}
}  // namespace

TDimensionAligned_* TCAD_EntityList::AddDimensionAligned(std::uint8_t aLW, double aLineTypeScale,
                                                         std::uint8_t aVisibility, const TPoint3D& aExtrusion,
                                                         const TPoint3D& aLineDefPoint, const TPoint3D& aP2,
                                                         const TPoint3D& aP3) {
    const TWriteBracket bracket(*this);
    auto e = std::make_unique<TDimensionAligned_>();
    TakeCurrent(*e, aLineTypeScale, aVisibility, aExtrusion, 0);
    e->SetLineWidth(aLW);
    return AddStraightDimension(*this, std::move(e), aLineDefPoint, aP2, aP3);
}

TDimensionLinear_* TCAD_EntityList::AddDimensionLinear(std::uint8_t aLW, double aLineTypeScale,
                                                       std::uint8_t aVisibility, const TPoint3D& aExtrusion,
                                                       const TPoint3D& aLineDefPoint, const TPoint3D& aP2,
                                                       const TPoint3D& aP3) {
    const TWriteBracket bracket(*this);
    auto e = std::make_unique<TDimensionLinear_>();
    TakeCurrent(*e, aLineTypeScale, aVisibility, aExtrusion, 0);
    e->SetLineWidth(aLW);
    // Must be set before AddStraightDimension, which runs NotifyChange and then gives the entity
    // away. TDimensionAligned_ gets no such angle from its builder.
    e->FAngleLines = 0;
    return AddStraightDimension(*this, std::move(e), aLineDefPoint, aP2, aP3);
}

// Needs five points where the straight dimensions need three, so it sets them itself and appends
// directly instead of using AddStraightDimension.
TDimensionAngular_* TCAD_EntityList::AddDimensionAngular(std::uint8_t aLW, double aLineTypeScale,
                                                         std::uint8_t aVisibility, const TPoint3D& aExtrusion,
                                                         const TPoint3D& aLineDefPoint, const TPoint3D& aP2,
                                                         const TPoint3D& aP3, const TPoint3D& aP4,
                                                         const TPoint3D& aArcDefPoint) {
    const TWriteBracket bracket(*this);
    auto e = std::make_unique<TDimensionAngular_>();
    TakeCurrent(*e, aLineTypeScale, aVisibility, aExtrusion, 0);
    e->SetLineWidth(aLW);
    e->SetLineDefPoint(aLineDefPoint);
    e->SetP2(aP2);
    e->SetP3(aP3);
    e->SetP4(aP4);
    e->SetAcrDefPoint(aArcDefPoint);
    return Appended(*this, std::move(e));
}

// Appends a leader with its common properties only. No points are passed in, so its course has to
// be set through the returned pointer.
TLeader_* TCAD_EntityList::AddLeader(std::uint8_t aLW, double aLineTypeScale, std::uint8_t aVisibility,
                                     const TPoint3D& aExtrusion) {
    const TWriteBracket bracket(*this);
    auto e = std::make_unique<TLeader_>();
    TakeCurrent(*e, aLineTypeScale, aVisibility, aExtrusion, 0);
    e->SetLineWidth(aLW);
    return Appended(*this, std::move(e));
}

}  // namespace pzw
