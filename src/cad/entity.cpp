/*
 * Holds the shared behaviour of drawing entities, the point, line and ray kinds, and the list that
 * owns entities. A reported change reaches the owning list through the OnChange handler set by
 * SetParentEntityList, and the list passes it on to its own listeners. Matrix, extents and dash
 * pieces are caches: a change marks or drops them and the next use rebuilds them.
 * Render_Primitives filters what is drawn, and DoRender sets colour and line width around a kind's
 * BuildList. Document, layers and colours are found through the parent list, so an entity outside
 * a list falls back to defaults.
 */
#include "cad/entity.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <limits>

#include "cad/cad_exchange.h"
#include "cad/cad_xml.h"
#include "cad/circle.h"
#include "cad/document.h"
#include "cad/faces.h"
#include "cad/lwpolyline.h"
#include "cad/materials.h"
#include "cad/polyline.h"
#include "geometry/cube_points.h"

namespace pzw {

namespace {
// Widens a box component-wise by another one.
void Widen(TPoint3D& aMax, TPoint3D& aMin, const TPoint3D& aByMax, const TPoint3D& aByMin) {
    aMax = TPoint3D{std::max(aMax.x, aByMax.x), std::max(aMax.y, aByMax.y), std::max(aMax.z, aByMax.z)};
    aMin = TPoint3D{std::min(aMin.x, aByMin.x), std::min(aMin.y, aByMin.y), std::min(aMin.z, aByMin.z)};
}
}  // namespace

// The entity counts as a user of its colour object, so that use is given back here. The colour
// object is still read at this point and must therefore outlive the entity.
TCAD_Entity::~TCAD_Entity() {
    ReleaseColor();
}

TCAD_Document* TCAD_Entity::Document() const {
    return FParentEntityList ? FParentEntityList->Document() : nullptr;
}

void TCAD_Entity::ReleaseColor() {
    // The use is returned to the library that owns the colour, not to the one of the current
    // document. This keeps the count right when the entity has already moved to a list of another
    // document.
    if (FEntityGLColor && FEntityGLColor->OwnerList()) FEntityGLColor->OwnerList()->EndUse(*FEntityGLColor);
    FEntityGLColor = nullptr;
}

void TCAD_Entity::TakeColor() {
    // The old use ends first, so an entity holds at most one colour at a time. Without a document
    // the pointer stays null, and ApplyColorObject then does nothing.
    ReleaseColor();
    if (TCAD_Document* doc = Document()) FEntityGLColor = &doc->ColorLibrary.BeginUse(FColIndex);
}

void TCAD_Entity::SetParentEntityList(TCAD_EntityList* aList) {
    if (aList == FParentEntityList) return;
    // The parent is set before TakeColor, because Document() and with it the colour library are
    // found through the list.
    FParentEntityList = aList;
    // The handler keeps a plain pointer to the list, so the list has to outlive the entity or the
    // entity must be given another parent first.
    if (aList)
        OnChange = [aList](TCAD_Entity* e) { aList->EntityChanged(e); };
    else
        OnChange = nullptr;
    // An entity of colour index 0 takes its colour object only when its index is set.
    if (FEntityGLColor || FColIndex != 0) TakeColor();
    ParentListChanged();
    Announce();
}

// A new colour marks the structure and goes to OnDataChange. The method does not call OnChange
// itself, because neither the extents nor the matrix depend on the colour.
void TCAD_Entity::SetColIndex(std::int16_t v) {
    if (v == FColIndex) return;
    FColIndex = v;
    TakeColor();
    FChanges |= ocStructure;
    NotifyEntityDataChange();
}

void TCAD_Entity::SetLayerID(std::int32_t v) {
    SetAnnounced(FLayerID, v);
}

void TCAD_Entity::SetLineTypeID(std::int32_t v) {
    SetAnnounced(FLineTypID, v);
}

void TCAD_Entity::SetLineTypeScale(double v) {
    SetAnnounced(FLineTypScale, v);
}

void TCAD_Entity::SetVisibility(bool v) {
    SetAnnounced(FVisibility, v);
}

void TCAD_Entity::SetLineWidth(std::uint8_t v) {
    if (v == FLineWidth) return;
    FLineWidth = v;
    // Pieces built for the old width are dropped; RenderLineTypeEntityList builds them again at
    // the next drawing.
    FLTypeElist.reset();
    FChanges |= ocStructure;
    NotifyEntityDataChange();
}

void TCAD_Entity::SetEntityhandle(const std::string& v) {
    SetAnnounced(FEntityHandle, v);
}

void TCAD_Entity::SetExtrusion(const TPoint3D& v) {
    // The raw vector is compared with the stored unit vector. With (0, 0, 1) stored, (0, 0, 5)
    // passes this test and is then stored as (0, 0, 1) again, with an announcement.
    if (IsSamePoint(v, FExtrusion, 1e-10)) return;
    init_OCS_WCS_matrix(v.NormalizeOrOrigin());
    // Needed besides the call above, because init_OCS_WCS_matrix returns before storing the axis
    // for kind 2.
    FExtrusion = v.NormalizeOrOrigin();
    Announce();
}

void TCAD_Entity::SetVXFlag(std::int32_t v) {
    SetAnnounced(FVXFlag, v);
}

void TCAD_Entity::SetThickness(double v) {
    SetAnnounced(FThickness, v);
}

void TCAD_Entity::SetStacks(std::int32_t v) {
    // At least one stack is kept, since DrawThicknessBand and RenderLineTypeStacks divide by the
    // count.
    if (v <= 0) v = 1;
    if (v == FStacks) return;
    FStacks = v;
    Announce();
}

void TCAD_Entity::SetChoosed(bool v) {
    // Changes one bit and leaves the other flags of FVXFlag alone. The choice makes the entity one
    // step wider in GetEntityLineWidth and is handed to dash pieces as ParentChoosed.
    FVXFlag = v ? (FVXFlag | kChoosedFlag) : (FVXFlag & ~kChoosedFlag);
    Announce();
}

void TCAD_Entity::SetPrivateBrush(const std::string& v) {
    // The document has no material library yet: the name is kept for the writer and for
    // materials bound later.
    FPrivateBrush = v;
    NotifyEntityDataChange();
}

// A colour object as sender means that only the look changed, so the dash pieces are kept and
// OnChange is not called. Any other sender, null included, counts as a change of the entity
// itself. The dirty flags are set in both cases.
void TCAD_Entity::NotifyChange(TGLQMTSceneObject* Sender) {
    const bool colourOnly = Sender && dynamic_cast<TQMTCADColor*>(Sender) != nullptr;
    if (!colourOnly) {
        FLTypeElist.reset();
        if (OnChange) OnChange(this);
    }
    FEntityOptions |= eoExtentsDirty | eoOCSWCSDirty;
    FChanges |= ocStructure;
}

void TCAD_Entity::NotifyEntityDataChange() {
    if (OnDataChange) OnDataChange(this);
}

// Rebuilds the matrix only when it is marked dirty or does not exist yet. The extents are computed
// through this matrix, so a rebuild marks them dirty as well. RebuildExtents must therefore call
// this before it clears eoExtentsDirty.
const Matrix& TCAD_Entity::OCS_WCS() {
    if ((FEntityOptions & eoOCSWCSDirty) || !FOCS_WCS) {
        RebuildOCS_WCS();
        FEntityOptions = static_cast<TEntityOptions>((FEntityOptions & ~eoOCSWCSDirty) | eoExtentsDirty);
    }
    return *FOCS_WCS;
}

// Kinds 1, 19 and 31 work with world Z whatever their extrusion was. As init_OCS_WCS_matrix stores
// the axis it is given, their FExtrusion becomes (0, 0, 1) here too.
void TCAD_Entity::RebuildOCS_WCS() {
    FOCS_WCS.reset();
    if (FEntityKind == 1 || FEntityKind == 19 || FEntityKind == 31)
        init_OCS_WCS_matrix(TPoint3D{0, 0, 1});
    else
        init_OCS_WCS_matrix(FExtrusion);
}

void TCAD_Entity::init_OCS_WCS_matrix(const TPoint3D& aOCSaxis) {
    if (!FOCS_WCS) FOCS_WCS = std::make_unique<Matrix>();
    *FOCS_WCS = IdentityMatrix;
    if (FEntityKind == 2) return;  // a line's points are world points
    // The axis behind the matrix is kept as the extrusion, so that both agree for thickness and
    // export.
    FExtrusion = aOCSaxis;
    *FOCS_WCS = ArbitraryAxisMatrix(aOCSaxis);
}

// Derives the X and Y axes from the normal alone, by the arbitrary axis rule of the DXF format, so
// every reader finds the same axes. The normal must have unit length, as its components are
// compared with 1/64. For (1, 0, 0) the X axis is Z x N = (0, 1, 0). For (0, 0, -1), close to
// world Z, it is Y x N = (-1, 0, 0), and the Y axis is N x X = (0, 1, 0).
Matrix TCAD_Entity::ArbitraryAxisMatrix(const TPoint3D& aOCSaxis) {
    const TPoint3D worldZ{0, 0, 1};
    if (IsSamePoint(aOCSaxis, worldZ, 1e-10)) return IdentityMatrix;
    constexpr double kArbitraryAxisLimit = 1.0 / 64.0;
    const TPoint3D worldY{0, 1, 0};
    const TPoint3D ax =
        (std::fabs(aOCSaxis.x) < kArbitraryAxisLimit && std::fabs(aOCSaxis.y) < kArbitraryAxisLimit
             ? worldY.Cross(aOCSaxis)
             : worldZ.Cross(aOCSaxis))
            .NormalizeOrOrigin();
    const TPoint3D ay = aOCSaxis.Cross(ax).NormalizeOrOrigin();
    return TMatrixUtilsLegacy::CreateTransformation(ax, ay, aOCSaxis);
}

// Starts with an inverted box, the maximum far below the minimum. The first point given to
// ExtendExtents then becomes both corners, so no special case for an empty box is needed.
void TCAD_Entity::ResetExtents() {
    FMaxExtent = TPoint3D{-kExtentSentinel, -kExtentSentinel, -kExtentSentinel};
    FMinExtent = TPoint3D{kExtentSentinel, kExtentSentinel, kExtentSentinel};
}

void TCAD_Entity::ExtendExtents(const TPoint3D& p) {
    FMaxExtent =
        TPoint3D{std::max(FMaxExtent.x, p.x), std::max(FMaxExtent.y, p.y), std::max(FMaxExtent.z, p.z)};
    FMinExtent =
        TPoint3D{std::min(FMinExtent.x, p.x), std::min(FMinExtent.y, p.y), std::min(FMinExtent.z, p.z)};
}

// Index 256 stands for the layer's colour, which is looked up here. Without a document or a
// matching layer the result is 7. Other indices, 0 included, are returned as they are.
std::int32_t TCAD_Entity::ByBlockColour() const {
    if (FColIndex != 256) return FColIndex;
    const TCAD_Document* doc = Document();
    const TCAD_Layer* layer = doc ? doc->Layers.GetLayer_ByID(FLayerID) : nullptr;
    return layer ? layer->ColIndex() : 7;
}

bool TCAD_Entity::IsLayerVisible() const {
    const TCAD_Document* doc = Document();
    // Without a document there is no layer to hide the entity, so it counts as visible. In a
    // document, a layer ID that matches no layer hides it.
    if (!doc) return true;
    const TCAD_Layer* layer = doc->Layers.GetLayer_ByID(FLayerID);
    return layer && layer->Visible();
}

// Widens the caller's box instead of replacing it, so one box can collect many entities; the
// caller has to start it. A hidden entity, or one whose extents cannot be found, leaves the box as
// it was and gives false.
bool TCAD_Entity::Max_Min_Extents(TPoint3D& eMax, TPoint3D& eMin) {
    if (!IsLayerVisible() || !FVisibility) return false;
    // Extents of kind 9 are computed anew on every call, because the cached box is not relied on
    // for it.
    if (FEntityKind == 9) FEntityOptions |= eoExtentsDirty;
    if (FEntityOptions & eoExtentsDirty) {
        ResetExtents();
        RebuildExtents();
    }
    // RebuildExtents clears the flag when it has found a box. A flag still set here means the
    // sentinels may remain, and they must not reach the caller's box.
    if (FEntityOptions & eoExtentsDirty) return false;
    Widen(eMax, eMin, FMaxExtent, FMinExtent);
    return true;
}

// Brings an angle into the range from 0 up to but not including 2 pi: 5 pi / 2 gives pi / 2, and
// -pi / 2 gives 3 pi / 2. Infinite and NaN values give 0.
double TCAD_Entity::NormalizeAngle2Pi(double x) {
    if (!std::isfinite(x)) return 0;
    x = std::fmod(x, kTwoPi);
    if (x < 0) x += kTwoPi;
    // A tiny negative angle such as -1e-20 plus 2 pi rounds to 2 pi itself, which lies outside the
    // range; this step turns it into 0.
    if (x >= kTwoPi) x -= kTwoPi;
    return x;
}

// The option bit is stored the other way round: set means no lighting. Passing the entity itself
// as sender makes NotifyChange drop the dash pieces, and the new ones get the new setting in
// RenderLineTypeEntityList.
void TCAD_Entity::EnableLightning(bool aValue) {
    if (aValue)
        FEntityOptions &= static_cast<TEntityOptions>(~eoNoLightning);
    else
        FEntityOptions |= eoNoLightning;
    NotifyChange(this);
}

// Any fill mode other than 0 fills faces. Without a document they are drawn as outlines.
GLenum TCAD_Entity::GetPolygonMode() const {
    const TCAD_Document* doc = Document();
    return doc && doc->Globals.Fillmode != 0 ? GL_FILL : GL_LINE;
}

// The name strings are the keys LoadFromXML looks for, so a name has to be changed in both methods
// at once. The new node belongs to aParent; the reference lets a caller add further values to it.
TCadXmlNode& TCAD_Entity::SaveToXML(TCadXmlNode& aParent, std::string_view aName) const {
    TCadXmlNode& node = aParent.AddChild("entity");
    SetXMLName(&node, aName);
    SetXMLEntityKind(node, FEntityKind);
    WriteXMLInt(FColIndex, node, "FColIndex");
    WriteXMLInt(FLayerID, node, "FLayerID");
    WriteXMLInt(FLineTypID, node, "FLineTypID");
    WriteXMLFloat(node, "FLineTypScale", FLineTypScale);
    WriteXMLBool(FVisibility, node, "FVisibility");
    WriteXMLInt(FLineWidth, node, "FLineWidth");
    WriteXMLString(FEntityHandle, node, "FEntityHandle");
    WriteXMLInt(FVXFlag, node, "FVXFlag");
    WriteXMLInt(FTag, node, "FTag");
    WriteXMLFloat(node, "FThickness", FThickness);
    WriteXMLString(FPrivateBrush, node, "FPrivateBrush");
    WriteXMLPoint3D(FExtrusion, node, "FExtrusion");
    WriteXMLPoint3D(FMaxExtent, node, "FMaxExtent");
    WriteXMLPoint3D(FMinExtent, node, "FMinExtent");
    return node;
}

// Fails before any field is touched when the node has no entity kind. Children without a name or
// with an unknown one are passed over, and a field without a child keeps its value. The fields are
// set directly, so loading calls no change handler.
bool TCAD_Entity::LoadFromXML(const TCadXmlNode* aEntityNode) {
    std::uint8_t kind = 0;
    if (!GetXMLEntityKind(aEntityNode, kind)) return false;
    FEntityKind = kind;
    std::string name;
    // A value of another element kind stores its kind's default (0, false); one outside the
    // field's range leaves the field as it was.
    for (const auto& child : aEntityNode->Children()) {
        const TCadXmlNode* c = child.get();
        if (!GetXMLName(c, name)) continue;
        // Checks the range in 64 bits before casting. For a 16-bit field, 40000 is above 32767 and
        // the current value is returned, where a plain cast would wrap to a negative number.
        auto narrow = [](std::int64_t v, auto current) {
            using T = decltype(current);
            return v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max() ? current
                                                                                          : static_cast<T>(v);
        };
        if (name == "FColIndex")
            FColIndex = narrow(ReadXMLInt(c, 0), FColIndex);
        else if (name == "FLayerID")
            FLayerID = narrow(ReadXMLInt(c, 0), FLayerID);
        else if (name == "FLineTypID")
            FLineTypID = narrow(ReadXMLInt(c, 0), FLineTypID);
        else if (name == "FLineTypScale")
            FLineTypScale = ReadXMLFloat(c, 0);
        else if (name == "FVisibility")
            FVisibility = ReadXMLBool(c, false);
        else if (name == "FLineWidth")
            FLineWidth = narrow(ReadXMLInt(c, 0), FLineWidth);
        else if (name == "FEntityHandle")
            ReadXMLString(c, "", FEntityHandle);
        else if (name == "FVXFlag")
            FVXFlag = narrow(ReadXMLInt(c, 0), FVXFlag);
        else if (name == "FTag")
            FTag = narrow(ReadXMLInt(c, 0), FTag);
        else if (name == "FThickness")
            FThickness = ReadXMLFloat(c, 0);
        else if (name == "FPrivateBrush")
            ReadXMLString(c, "", FPrivateBrush);
        else if (name == "FExtrusion")
            FExtrusion = ReadXMLPoint3D(c);
        else if (name == "FMaxExtent")
            FMaxExtent = ReadXMLPoint3D(c);
        else if (name == "FMinExtent")
            FMinExtent = ReadXMLPoint3D(c);
    }
    return true;
}

// Copies properties but not the handle, the parent list or the line width, so the target keeps its
// identity and place.
void TCAD_Entity::AssignEntity(const TCAD_Entity& aSource) {
    FLineTypScale = aSource.FLineTypScale;
    FVisibility = aSource.FVisibility;
    FLayerID = aSource.FLayerID;
    FLineTypID = aSource.FLineTypID;
    FExtrusion = aSource.FExtrusion;
    FThickness = aSource.FThickness;
    FVXFlag = aSource.FVXFlag;
    FEntityOptions = aSource.FEntityOptions;
    // The setter is used instead of an assignment, because it also exchanges the colour object and
    // its use count.
    SetColIndex(aSource.FColIndex);
    SetPrivateBrush(aSource.FPrivateBrush);
    TGLQMTSceneObject::Assign(aSource);
    // Comes last on purpose. The options copied above may say that matrix and extents are up to
    // date, which holds for the source's caches and not for these.
    NotifyChange(this);
}

// ---- drawing ----

std::uint32_t TCAD_Entity::NextPickName() {
    static std::uint32_t next = 0;
    return ++next;
}

namespace {
bool IsBoldStyle(TCADFang_Style aStyle) {
    return aStyle == fsFangBold || aStyle == fsRed_and_Bold || aStyle == fsBlendedAndBold ||
           aStyle == fsBlendedAndBold_OnlyBlendTextures;
}
}  // namespace

// Asks for fill mode 1 exactly, while GetPolygonMode fills for every mode except 0. In other
// filled modes the colour table is used instead of the material's colours.
bool TCAD_Entity::MaterialColours() const {
    const TCAD_Document* doc = Document();
    return doc && doc->Globals.Fillmode == 1;
}

const TGLLibMaterial* TCAD_Entity::GetEntityLibMaterial() const {
    const TCAD_Document* doc = Document();
    if (!doc) return nullptr;
    // Inside a block the material given to the block wins; the entity's own name is the fallback
    // when the library does not have that material. The parent list can be used unchecked, since a
    // document is only found through it.
    if (FParentEntityList->ListType() == eltBlock) {
        const std::string& byBlock = FParentEntityList->BlockMaterialInfo().Material;
        if (const TGLLibMaterial* m = doc->MaterialLibrary.Find(byBlock)) return m;
    }
    return doc->MaterialLibrary.Find(FPrivateBrush);
}

bool TCAD_Entity::IsBlended() const {
    const TGLLibMaterial* m = GetEntityLibMaterial();
    return m && m->IsBlended();
}

// The colour the entity has without selection or highlight, used as the base for blending. A
// material's emission comes first when material colours are on, then the table entry. An index
// without an entry gives the library's standard colour.
TWinColor TCAD_Entity::OwnColor() const {
    const TCAD_Document* doc = Document();
    if (!doc) return 0;
    if (const TGLLibMaterial* m = GetEntityLibMaterial(); m && MaterialColours())
        return m->FrontProperties().Emission().AsWinColor();
    const TQMTCADColor* c = doc->ColorLibrary.Items(FColIndex);
    return (c ? c : &doc->ColorLibrary.StdColor())->AsWinColor();
}

// Picks the colour for the current highlight style and the list's draw style. kOwnColor tells the
// caller to use the entity's material or colour object; any other value is an index into the
// colour library. aLighting is an output, cleared for entities without lighting and for the flat
// colours of the red and grey style.
int TCAD_Entity::GetRenderColIndex(bool& aLighting) const {
    aLighting = (FEntityOptions & eoNoLightning) == 0;
    TCAD_Document* doc = Document();
    if (!doc) return kOwnColor;
    const TCAD_EntityList& list = *FParentEntityList;
    // Resolves the two indirect indices: 256 takes the layer's colour, and 0 inside a block takes
    // the block's. For instance, index 0 in a block list with BlockColInx 3 gives 3, while index 5
    // gives kOwnColor.
    auto normal = [&]() -> int {
        if (FColIndex == 256) {
            const TCAD_Layer* layer = doc->Layers.GetLayer_ByID(FLayerID);
            return layer ? layer->ColIndex() : kOwnColor;
        }
        if (FColIndex == 0 && list.ListType() == eltBlock) return list.BlockColInx();
        return kOwnColor;
    };
    // The mixed colour becomes an entry of the colour library, so that callers can treat it like
    // any other index.
    auto blendWith = [&](int aTableIndex) {
        const TQMTCADColor* c = doc->ColorLibrary.Items(aTableIndex);
        const TWinColor target = (c ? c : &doc->ColorLibrary.StdColor())->AsWinColor();
        return doc->ColorLibrary.AddOrGetColor(
            TQMTCADColors::BlendColors(OwnColor(), target, doc->Fang.SelectionColorBlendIntensity), false);
    };
    const TCADFangAppearance& fang = doc->Fang;
    const TSelectDrawStyle style = list.DrawStyle();
    int index = kOwnColor;
    switch (fang.FangStyle) {
        case fsFangBold:
            index = normal();
            break;
        case fsRedAndGrey:
            if (style == sdSelected) {
                index = fang.SelectionColor;
                aLighting = false;
            } else if (style == sdHighlighted) {
                index = fang.HighlightColor;
                aLighting = false;
            } else if (!doc->SelectedConstructions.empty()) {
                index = fang.NotSelectionColor;
                aLighting = false;
            } else {
                index = FColIndex == 0 && list.ListType() != eltBlock ? 7 : normal();
            }
            break;
        case fsBlinking:
            index = kOwnColor;
            break;
        case fsRed_and_Bold:
            index = style == sdSelected      ? fang.SelectionColor
                    : style == sdHighlighted ? fang.HighlightColor
                                             : normal();
            break;
        case fsBlendedAndBold:
        case fsBlendedAndBold_OnlyBlendTextures: {
            // The textured variant blends only a surface whose material shows a texture.
            const TGLLibMaterial* m = GetEntityLibMaterial();
            const bool blend = fang.FangStyle == fsBlendedAndBold || (m && m->HasTexture());
            if (style == sdLayer)
                index = normal();
            else if (blend)
                index = blendWith(style == sdSelected ? fang.SelectionColor : fang.HighlightColor);
            else
                index = style == sdSelected ? fang.SelectionColor : fang.HighlightColor;
            break;
        }
    }
    // The list's own blend comes on top of whatever the style chose, so a selected entity in a
    // blended list shows a mix of both colours.
    if (list.HasBlend()) {
        TWinColor base = OwnColor();
        if (index != kOwnColor) {
            // BeginUse and EndUse must stay paired, and the colour is read between them while the
            // use is held.
            TQMTCADColor& c = doc->ColorLibrary.BeginUse(index);
            base = c.AsWinColor();
            doc->ColorLibrary.EndUse(c);
        }
        index = doc->ColorLibrary.AddOrGetColor(
            TQMTCADColors::BlendColors(base, list.BlendColor, list.BlendIntensity), false);
    }
    return index;
}

// Sets the colours of both faces. With aAlphaOf, the front takes its red, green and blue from the
// colour and its alpha from that material: red with a material alpha of 0.4 is drawn as red at
// 0.4. The colour object itself is not changed.
void TCAD_Entity::ApplyColorObject(TRenderContextInfo& rci, const TQMTCADColor* aColor, bool aLighting,
                                   const TGLLibMaterial* aAlphaOf) {
    if (!aColor) return;
    const TGLQMTFaceProperties& f = aColor->FrontProperties();
    // A front colour, with the alpha of the material's colour of the same kind where one is given.
    auto front = [&](const TGLQMTColor& aOwn, const TGLQMTColor& (TGLQMTFaceProperties::*aKind)() const) {
        TVector4f c = aOwn.Color();
        if (aAlphaOf) c[3] = (aAlphaOf->FrontProperties().*aKind)().Alpha();
        return c;
    };
    const TVector4f emission = front(f.Emission(), &TGLQMTFaceProperties::Emission);
    const TVector4f ambient = front(f.Ambient(), &TGLQMTFaceProperties::Ambient);
    const TVector4f diffuse = front(f.Diffuse(), &TGLQMTFaceProperties::Diffuse);
    const TVector4f specular = front(f.Specular(), &TGLQMTFaceProperties::Specular);
    if (aLighting) {
        rci.GLStates->SetGLMaterialColors(cmFront, emission, ambient, diffuse, specular, f.Shininess());
        aColor->BackProperties().Apply(rci, cmBack);
        return;
    }
    // Black ambient, diffuse and specular parts reflect no light, so the emission alone gives the
    // colour. The alpha is kept because fixed-function GL takes the alpha of a lit vertex from the
    // diffuse colour, and blending needs it.
    auto blackWithAlpha = [](const TVector4f& c) { return TVector4f{0, 0, 0, c[3]}; };
    rci.GLStates->SetGLMaterialColors(cmFront, emission, blackWithAlpha(ambient), blackWithAlpha(diffuse),
                                      blackWithAlpha(specular), f.Shininess());
    const TGLQMTFaceProperties& b = aColor->BackProperties();
    const TVector4f black{0, 0, 0, 1};
    rci.GLStates->SetGLMaterialColors(cmBack, b.Emission().Color(), black, black, black, b.Shininess());
}

namespace {
bool IsBlendedStyle(TCADFang_Style aStyle) {
    return aStyle == fsBlendedAndBold || aStyle == fsBlendedAndBold_OnlyBlendTextures;
}
}  // namespace

// Chooses between the material, the own colour object and a table colour. What is applied here is
// undone by UnApplyEntityColor, which repeats the same conditions; a change to one needs the same
// change in the other.
void TCAD_Entity::ApplyEntityColor(TRenderContextInfo& rci) {
    if (rci.ignoreMaterials) return;
    const TGLLibMaterial* material = GetEntityLibMaterial();
    bool lighting = true;
    const int index = GetRenderColIndex(lighting);
    if (index == kOwnColor) {
        if (material)
            material->Apply(rci);
        else
            ApplyColorObject(rci, FEntityGLColor, lighting);
        return;
    }
    // The document exists here, because GetRenderColIndex returns kOwnColor without one.
    TCAD_Document* doc = Document();
    TQMTCADColor& color = doc->ColorLibrary.BeginUse(index);
    if (material && MaterialColours()) {
        // The table colour drawn with the material's blending and see-through; the material
        // itself (its texture) only under a blend of the list or a blended highlight style.
        TGLLibMaterial::ApplyBlendingMode(rci, material->BlendingMode);
        if (FParentEntityList->HasBlend() || IsBlendedStyle(doc->Fang.FangStyle)) material->Apply(rci);
        // Comes after the material, so that the table colour replaces the material's colours while
        // its texture stays in force.
        ApplyColorObject(rci, &color, lighting, material);
    } else {
        ApplyColorObject(rci, &color, lighting);
    }
    doc->ColorLibrary.EndUse(color);
}

// Returns true when the material wants the geometry drawn once more, which keeps the loop in
// DoRender going. A material that ApplyEntityColor did not apply must not be unapplied, hence the
// test of the blend and the style.
bool TCAD_Entity::UnApplyEntityColor(TRenderContextInfo& rci) {
    if (rci.ignoreMaterials) return false;
    const TGLLibMaterial* material = GetEntityLibMaterial();
    if (!material) return false;
    bool lighting = true;
    if (GetRenderColIndex(lighting) != kOwnColor) {
        const TCAD_Document* doc = Document();
        if (!MaterialColours() || !(FParentEntityList->HasBlend() || IsBlendedStyle(doc->Fang.FangStyle)))
            return false;
    }
    return material->UnApply(rci);
}

// Each reason adds one step. An entity of width 1 that is chosen, in a selected list under a bold
// style, is drawn 3 wide. Members of blocks and dash pieces follow the choice of their parent, so
// the whole insert or dashed line thickens together.
int TCAD_EntityList::GetEntityLineWidth(const TCAD_Entity& aEntity, TParentDrawStates aStates) const {
    int width = aEntity.LineWidth();
    if ((FListType == eltBlock || FListType == eltLinetype) && aStates.ParentChoosed)
        ++width;
    else if (aEntity.Choosed())
        ++width;
    if ((FDrawStyle == sdSelected || FDrawStyle == sdHighlighted) && FDocument &&
        IsBoldStyle(FDocument->Fang.FangStyle))
        ++width;
    return width;
}

void TCAD_Entity::ApplyLineWidth(TRenderContextInfo& rci, TParentDrawStates aStates) {
    const int width = FParentEntityList ? FParentEntityList->GetEntityLineWidth(*this, aStates) : FLineWidth;
    // Taken as a byte; GL refuses a width of 0 (an error, the previous width stays), so 0 draws
    // the thinnest line.
    rci.GL->LineWidth(static_cast<float>(std::max<std::uint8_t>(1, static_cast<std::uint8_t>(width))));
}

void TCAD_Entity::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                           TParentDrawStates aStates) {
    rci.GL->PolygonMode(GL_FRONT_AND_BACK, GetPolygonMode());
    // Entities of standard lists load their own pick name. Members of blocks and dash pieces load
    // none, so a hit on them is reported under the name loaded before, that of the entity they
    // belong to.
    if (rci.drawState == dsPicking && FParentEntityList && FParentEntityList->ListType() == eltStandard)
        rci.GL->LoadName(FPickName);
    if (!rci.ignoreMaterials) ApplyEntityColor(rci);
    // GL_LINE_BIT saves the line width and stipple, so the width set next does not leak into later
    // entities. The PopAttrib after the loop must be reached for each push.
    rci.GL->PushAttrib(GL_LINE_BIT);
    ApplyLineWidth(rci, aStates);
    // Draws at least once and again for each further pass the material asks for. With
    // ignoreMaterials nothing was applied, so one pass is enough.
    do {
        TGLQMTSceneObject::DoRender(rci, renderSelf, renderChildren, aStates);
    } while (!rci.ignoreMaterials && UnApplyEntityColor(rci));
    rci.GL->PopAttrib();
    if (rci.ignoreMaterials) return;
    // Materials may leave blending and alpha test switched on; both go off so that the next entity
    // starts from a known state.
    rci.GLStates->Disable(GL_BLEND);
    rci.GLStates->Disable(GL_ALPHA_TEST);
}

void TCAD_Entity::DrawThicknessQuad(TRenderContextInfo& rci, const TPoint3D& A, const TPoint3D& B,
                                    bool aBack) {
    DrawSideFace(rci, A, B, FThickness, aBack);
}

void TCAD_Entity::DrawSideFace(TRenderContextInfo& rci, const TPoint3D& A, const TPoint3D& B, double aHeight,
                               bool aBack) const {
    TPoint3D a = A, b = B;
    // Both upper corners take the z of A, so the face expects its two base points at the same
    // height.
    TPoint3D a2{A.x, A.y, A.z + aHeight}, b2{B.x, B.y, A.z + aHeight};
    const TPoint3D d1 = b.Subtract(a), d2 = a2.Subtract(a);
    // A face without length or height has no normal. The test after it catches a base edge that
    // runs along the height, for which the cross product would be zero.
    if (d1.VectorLength() == 0 || d2.VectorLength() == 0) return;
    if (d1.Normalize() == d2.Normalize()) return;
    TPoint3D n = d1.Cross(d2).Normalize();
    // Swapping the edges and turning the normal keeps the front on the same side for a negative
    // height. With A (0, 0, 0) and B (1, 0, 0), height 2 gives the normal (0, -1, 0); height -2
    // first gives (0, 1, 0), and negating it gives (0, -1, 0) again.
    if (aHeight < 0) {
        std::swap(a, a2);
        std::swap(b, b2);
        n = n.Negate();
    }
    TGLFacade& gl = *rci.GL;
    // With a material, texture coordinates from the planes of the face's own X and Y axes.
    const bool textured = !FPrivateBrush.empty() && GetPolygonMode() == GL_FILL;
    if (textured) {
        TexturePlanes(gl, n, 0);
        TextureGeneration(gl, true);
    }
    gl.Begin(GL_TRIANGLE_STRIP);
    gl.Normal3d(n.x, n.y, n.z);
    for (const TPoint3D* p : {&a, &b, &a2, &b2}) gl.Vertex3d(p->x, p->y, p->z);
    gl.End();
    // The back repeats the face with the opposite normal, and each pair of corners is exchanged so
    // that the winding turns as well.
    if (aBack) {
        gl.Begin(GL_TRIANGLE_STRIP);
        gl.Normal3d(-n.x, -n.y, -n.z);
        for (const TPoint3D* p : {&b, &a, &b2, &a2}) gl.Vertex3d(p->x, p->y, p->z);
        gl.End();
    }
    if (textured) TextureGeneration(gl, false);
}

// Gives GL the planes from which it derives S and T: the X and Y axes of the face, turned about
// world Z by the angle. GL converts eye planes with the model-view matrix in force at the call, so
// the matrix must be set before.
void TCAD_Entity::TexturePlanes(TGLFacade& gl, const TPoint3D& aNormal, double aAngleInDeg) {
    const double a = aAngleInDeg * kDegToRad, c = std::cos(a), s = std::sin(a);
    auto plane = [&](GLenum aCoord, const TPoint3D& aAxis) {
        const TPoint3D w = aAxis.FromOcsToWcs(aNormal);
        const TPoint3D r = TPoint3D{w.x * c - w.y * s, w.x * s + w.y * c, w.z}.NormalizeOrOrigin();
        const double coefficients[4] = {r.x, r.y, r.z, 0};
        gl.TexGeni(aCoord, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
        gl.TexGendv(aCoord, GL_EYE_PLANE, coefficients);
    };
    plane(GL_S, TPoint3D{1, 0, 0});
    plane(GL_T, TPoint3D{0, 1, 0});
}

void TCAD_Entity::TextureGeneration(TGLFacade& gl, bool aOn) {
    for (const GLenum cap : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T}) {
        if (aOn)
            gl.Enable(cap);
        else
            gl.Disable(cap);
    }
}

// Draws the side wall above one segment as a strip with a row of vertices per stack. For P1 (0, 0,
// 0) and P2 (1, 0, 0) the normal is (0, -1, 0); aBack exchanges the points, which turns both the
// normal and the winding.
void TCAD_Entity::DrawThicknessBand(TRenderContextInfo& rci, TPoint3D P1, TPoint3D P2, bool aBack) const {
    if (aBack) std::swap(P1, P2);
    TPoint3D n = TPoint3D{P2.y - P1.y, P1.x - P2.x, 0}.NormalizeOrOrigin();
    if (FThickness < 0) n = n.Negate();
    const double h = FThickness / FStacks;
    // The texture runs along the segment (S, by the distance along its direction) and up (T, by
    // the height).
    const TPoint3D d = P2.Subtract(P1).NormalizeOrOrigin();
    TGLFacade& gl = *rci.GL;
    gl.Begin(GL_TRIANGLE_STRIP);
    for (int i = 0; i <= FStacks; ++i) {
        // The lowest row keeps the z of the points and the others lie at i * h. With points at z
        // 0, thickness 6 and 3 stacks, the rows are at 0, 2, 4 and 6.
        const double z1 = i == 0 ? P1.z : i * h, z2 = i == 0 ? P2.z : i * h;
        const TPoint3D v1{P1.x, P1.y, z1}, v2{P2.x, P2.y, z2};
        for (const TPoint3D* v : {&v1, &v2}) {
            gl.Normal3d(n.x, n.y, n.z);
            gl.TexCoord2d(v->Dot(d), v->z);
            gl.Vertex3d(v->x, v->y, v->z);
        }
    }
    gl.End();
}

// Copies plain values without notifications. The parent list, the handlers and the colour object
// are left alone, because they belong to the target's own place in a document. The handle is
// copied too, which is why CopyItem clears it afterwards.
void TCAD_Entity::CopyBaseTo(TCAD_Entity& aTarget) const {
    aTarget.FEntityKind = FEntityKind;
    aTarget.FColIndex = FColIndex;
    aTarget.FLayerID = FLayerID;
    aTarget.FLineTypID = FLineTypID;
    aTarget.FLineTypScale = FLineTypScale;
    aTarget.FVisibility = FVisibility;
    aTarget.FLineWidth = FLineWidth;
    aTarget.FEntityHandle = FEntityHandle;
    aTarget.FExtrusion = FExtrusion;
    aTarget.FVXFlag = FVXFlag;
    aTarget.FThickness = FThickness;
    aTarget.FStacks = FStacks;
    aTarget.FTag = FTag;
    aTarget.FPrivateBrush = FPrivateBrush;
    // Matrix and extents are not copied as valid caches, so both are marked for rebuilding.
    aTarget.FEntityOptions = FEntityOptions | eoExtentsDirty | eoOCSWCSDirty;
}

TCAD_EntityList& TCAD_Entity::PrepareLTypeElist() {
    if (!FLTypeElist) {
        // The pieces get the same document as the entity, because Render_Primitives looks up their
        // layers there and skips pieces whose layer it cannot find.
        TCAD_Document* doc = FParentEntityList ? FParentEntityList->Document() : nullptr;
        FLTypeElist = std::make_unique<TCAD_EntityList>(doc, eltLinetype);
    }
    return *FLTypeElist;
}

namespace {
void EntityVertex(TGLFacade& aGL, const TPoint3D& p) {
    aGL.Vertex3d(p.x, p.y, p.z);
}
}  // namespace

void TPoint_::SetP1(const TPoint3D& v) {
    if (IsSamePoint(v, Fp1, 1e-10)) return;
    Fp1 = v;
    Announce();
}

// Adds the move to Fp1 to the axes of the base class. The point's own origin then lies at Fp1, so
// BuildList draws its symbol around (0, 0, 0) and RebuildExtents transforms the origin.
void TPoint_::RebuildOCS_WCS() {
    TCAD_Entity::RebuildOCS_WCS();
    *FOCS_WCS = TMatrixUtils::TranslateMatrix(Fp1).MatrixMultiply(*FOCS_WCS);
}

void TPoint_::RebuildExtents() {
    // Must run before the flag is cleared at the end, since OCS_WCS marks the extents dirty
    // whenever it rebuilds the matrix.
    const Matrix& m = OCS_WCS();
    ExtendExtents(TransformPointAffine(TPoint3D{}, m));
    if (FThickness != 0) ExtendExtents(TransformPointAffine(FExtrusion.Scale(FThickness), m));
    FEntityOptions &= static_cast<TEntityOptions>(~eoExtentsDirty);
}

// Turns a point size into drawing units. A positive size is used as it is, 0 means 5 percent of
// the view and a negative one its percentage. With a view spanning 300 units, 0 gives 15 and -10
// gives 30.
double TPoint_::SymbolScale(double aSize) const {
    if (aSize > 0) return aSize;
    double span = 1;  // without a view the percentages refer to one drawing unit
    const TCAD_Document* doc = Document();
    if (doc && doc->CurrentView && doc->CurrentView->CAD_to_Screen) {
        const TCADViewInfo& view = *doc->CurrentView;
        // Measures how many pixels 100 drawing units cover, and from this how many units the view
        // spans; the smaller direction counts. In a view of 800 by 600 pixels where 100 units take
        // 200 pixels, the spans are 400 and 300, and 300 is used. If either distance is 0, the
        // span stays 1, which avoids a division by zero.
        const TWinPoint o = view.CAD_to_Screen(TPoint3D{0, 0, 0});
        const TWinPoint q = view.CAD_to_Screen(TPoint3D{100, 100, 0});
        const double dx = std::abs(q.x - o.x), dy = std::abs(q.y - o.y);
        if (dx > 0 && dy > 0)
            span = view.Height / dy >= view.Width / dx ? view.Width * 100 / dx : view.Height * 100 / dy;
    }
    return aSize == 0 ? 0.05 * span : -aSize / 100 * span;
}

void TPoint_::BuildList(TRenderContextInfo& rci, TParentDrawStates) {
    const TCAD_Document* doc = Document();
    double size = doc ? doc->Globals.PDSize : 0;
    int mode = doc ? doc->Globals.PDMode : 0;
    // Dots of a line type are plain points whatever symbol the document sets, and so are the
    // points of a dimension.
    if (FParentEntityList && FParentEntityList->ListType() == eltLinetype) {
        size = 1;
        mode = 0;
    } else if (FParentEntityList && FParentEntityList->ListType() == eltDimension) {
        mode = 0;
    }
    TGLFacade& gl = *rci.GL;
    TPushedMatrix pushed(gl);
    MultMatrix(gl, OCS_WCS());
    const double s = SymbolScale(size);
    const double a = FAngle * kDegToRad;
    MultMatrix(gl, TMatrixUtilsLegacy::ZRotateMatrix(std::cos(a), -std::sin(a)));
    MultMatrix(gl, TMatrixUtils::ScaleMatrix(TPoint3D{s, s, 1}));
    auto lines = [&](std::initializer_list<TPoint3D> aEnds) {
        gl.Begin(GL_LINES);
        for (const TPoint3D& e : aEnds) {
            EntityVertex(gl, TPoint3D{});
            EntityVertex(gl, e);
        }
        gl.End();
    };
    // About half the square root of 2, so the diagonal strokes end at the same distance from the
    // centre as the straight ones.
    const double d = 0.707;
    // The mode holds two numbers: the remainder by 32 is the symbol, the quotient the frame. Mode
    // 34 gives 2 and 1, a plus in a circle; mode 99 gives 3 and 3, an x in both square and circle.
    // Remainders without a case, such as 1, draw no symbol.
    switch (mode % 32) {
        case 0:
            gl.PointSize(std::max<std::uint8_t>(1, FLineWidth));  // GL refuses a size of 0
            gl.Begin(GL_POINTS);
            EntityVertex(gl, TPoint3D{});
            gl.End();
            // The point size is not covered by the GL_LINE_BIT that DoRender saves, so it is set
            // back by hand.
            gl.PointSize(1);
            break;
        case 2:
            lines({{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}});
            break;
        case 3:
            lines({{d, d, 0}, {-d, -d, 0}, {-d, d, 0}, {d, -d, 0}});
            break;
        case 4:
            lines({{0, 0.5, 0}});
            break;
        default:
            break;
    }
    const int frame = mode >= 0 && mode < 128 ? mode / 32 : 0;
    if (frame == 2 || frame == 3) {
        gl.Begin(GL_LINE_STRIP);
        for (const TPoint3D& p : {TPoint3D{0.5, 0.5, 0}, TPoint3D{0.5, -0.5, 0}, TPoint3D{-0.5, -0.5, 0},
                                  TPoint3D{-0.5, 0.5, 0}, TPoint3D{0.5, 0.5, 0}})
            EntityVertex(gl, p);
        gl.End();
    }
    if (frame == 1 || frame == 3) {
        gl.Begin(GL_LINE_STRIP);
        // 64 steps of pi / 32 make the full turn. The closing vertex is given exactly instead of
        // computed, so the circle ends where it began.
        for (int i = 0; i < 64; ++i) {
            const double t = i * (kPi / 32);
            EntityVertex(gl, TPoint3D{0.5 * std::cos(t), 0.5 * std::sin(t), 0});
        }
        EntityVertex(gl, TPoint3D{0.5, 0, 0});
        gl.End();
    }
}

void TCAD_Entity::RenderLineTypeEntityList(TCAD_LType& aLType, TRenderContextInfo& rci,
                                           TParentDrawStates aStates) {
    // The pieces are kept between drawings until NotifyChange or SetLineWidth drops them. They are
    // entities of their own, so the lighting option has to be handed to each one.
    if (!FLTypeElist) {
        TCAD_EntityList& pieces = PrepareLTypeElist();
        aLType.GetLTypePoints(*this, &pieces);
        const bool lighting = (FEntityOptions & eoNoLightning) == 0;
        for (int i = 0; i < pieces.Count(); ++i) pieces.GetItem(i)->EnableLightning(lighting);
    }
    TParentDrawStates states = aStates;
    // A chosen entity passes its state on, so that GetEntityLineWidth thickens the pieces. A
    // parent that is already chosen stays so.
    if (!states.ParentChoosed) states.ParentChoosed = Choosed();
    FLTypeElist->Render_Primitives(rci, FParentEntityList ? FParentEntityList->DrawStyle() : sdLayer, states);
}

// Null tells the caller to draw a solid line.
TCAD_LType* TCAD_Entity::DashedLType() const {
    TCAD_LType* ltype = FParentEntityList ? FParentEntityList->GetEntityLType(*this) : nullptr;
    return ltype && ltype->Linestyle().Flag73 != 0 && !ltype->Handle().empty() ? ltype : nullptr;
}

// Draws a dashed entity with thickness: the pieces once per level, then the vertical edges. With
// thickness 6 along Z and 3 stacks the copies lie at 0, 2, 4 and 6. The first copy also builds the
// piece list that the second part reads.
void TCAD_Entity::RenderLineTypeStacks(TCAD_LType& aLType, TRenderContextInfo& rci,
                                       TParentDrawStates aStates) {
    TGLFacade& gl = *rci.GL;
    const TPoint3D lift = FExtrusion.Scale(FThickness);
    for (int i = 0; i <= FStacks; ++i) {
        TPushedMatrix copy(gl);
        MultMatrix(gl, TMatrixUtils::TranslateMatrix(lift.Scale(double(i) / FStacks)));
        RenderLineTypeEntityList(aLType, rci, aStates);
    }
    // The vertical edges at the pieces' ends.
    const TCAD_EntityList& pieces = *LTypeElist();
    // Lines give an edge at both ends and dots a single one; pieces of other kinds get none.
    for (int i = 0; i < pieces.Count(); ++i) {
        std::vector<TPoint3D> ends;
        if (const auto* dash = dynamic_cast<const TLine_*>(pieces.GetItem(i)))
            ends = {dash->P1(), dash->P2()};
        else if (const auto* dot = dynamic_cast<const TPoint_*>(pieces.GetItem(i)))
            ends = {dot->P1()};
        for (const TPoint3D& e : ends) {
            gl.Begin(GL_LINE_STRIP);
            EntityVertex(gl, e);
            EntityVertex(gl, e.Add(lift));
            gl.End();
        }
    }
}

void TLine_::SetP1(const TPoint3D& v) {
    if (IsSamePoint(v, FP1, 1e-10)) return;
    FP1 = v;
    Announce();
}

void TLine_::SetP2(const TPoint3D& v) {
    if (IsSamePoint(v, FP2, 1e-10)) return;
    FP2 = v;
    Announce();
}

TLTypeGeometry TLine_::LTypeGeometry() const {
    TLTypeGeometry g;
    g.Kind = TLTypeGeometry::gkStraight;
    g.A = FP1;
    g.B = FP2;
    g.DotTakesLineWidth = true;
    return g;
}

// Both ends count, and with a thickness their lifted copies too, which covers a negative thickness
// as well.
void TLine_::RebuildExtents() {
    const Matrix& m = OCS_WCS();
    const TPoint3D lift = FExtrusion.Scale(FThickness);
    for (const TPoint3D& p : {FP1, FP2}) {
        ExtendExtents(TransformPointAffine(p, m));
        if (FThickness != 0) ExtendExtents(TransformPointAffine(p.Add(lift), m));
    }
    FEntityOptions &= static_cast<TEntityOptions>(~eoExtentsDirty);
}

// False means that nothing was drawn and the caller has to draw the solid line itself.
bool TCAD_Entity::DrawLineTypePieces(TRenderContextInfo& rci, TParentDrawStates aStates, bool aStackCopies) {
    TCAD_LType* ltype = DashedLType();
    if (!ltype) return false;
    if (aStackCopies)
        RenderLineTypeStacks(*ltype, rci, aStates);
    else
        RenderLineTypeEntityList(*ltype, rci, aStates);
    return true;
}

void TLine_::DrawLine(TRenderContextInfo& rci, TParentDrawStates aStates, const TPoint3D& aStart,
                      const TPoint3D& aEnd) {
    TGLFacade& gl = *rci.GL;
    TPushedMatrix pushed(gl);
    // Runs before the entity's matrix is applied, because the pieces multiply in matrices of their
    // own. The pushed matrix is restored on this early return too.
    if (DrawLineTypePieces(rci, aStates, FThickness != 0)) return;
    const TPoint3D lift = FExtrusion.Scale(FThickness);
    MultMatrix(gl, OCS_WCS());
    gl.Begin(GL_LINE_STRIP);
    EntityVertex(gl, aStart);
    EntityVertex(gl, aEnd);
    // With a thickness the strip goes on over the lifted end and start and back to the start,
    // outlining the face between the line and its copy.
    if (FThickness != 0) {
        EntityVertex(gl, aEnd.Add(lift));
        EntityVertex(gl, aStart.Add(lift));
        EntityVertex(gl, aStart);
    }
    gl.End();
}

void TLine_::BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) {
    DrawLine(rci, aStates, FP1, FP2);
}

TLTypeGeometry TRay_::LTypeGeometry() const {
    TLTypeGeometry g = TLine_::LTypeGeometry();
    // For a ray FP2 is a direction, not an end point. From (1, 1, 0) with direction (0, 1, 0) and
    // length 100, the drawn end is (1, 101, 0).
    g.B = FP1.Add(FP2.Scale(FLength));
    return g;
}

// Only the start point counts. The far end depends on the drawing length, and including it would
// stretch the extents of the whole drawing.
void TRay_::RebuildExtents() {
    ExtendExtents(TransformPointAffine(FP1, OCS_WCS()));
    FEntityOptions &= static_cast<TEntityOptions>(~eoExtentsDirty);
}

void TRay_::BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) {
    FCalculatedP2 = FP1.Add(FP2.Scale(FLength));
    DrawLine(rci, aStates, FP1, FCalculatedP2);
}

// Resolves ByLayer and ByBlock to a real line type. An unknown ID, a layer without a usable type,
// or ByBlock outside a block all fall back to the first type of the document; null is left for a
// missing document or an empty list of types.
TCAD_LType* TCAD_EntityList::GetEntityLType(const TCAD_Entity& aEntity) const {
    if (!FDocument) return nullptr;
    const TCAD_LTypeList& ltypes = FDocument->LTypes;
    TCAD_LType* first = ltypes.Count() > 0 ? &ltypes.Items(0) : nullptr;
    TCAD_LType* own = ltypes.GetLType_ByID(aEntity.LineTypeID());
    if (!own) return first;
    if (own->Name() == "ByLayer") {
        const TCAD_Layer* layer = FDocument->Layers.GetLayer_ByID(aEntity.LayerID());
        TCAD_LType* byLayer = layer ? ltypes.GetLType_ByID(layer->LinetypeIndex()) : nullptr;
        return byLayer ? byLayer : first;
    }
    if (own->Name() == "ByBlock")
        return FListType == eltBlock && FDocument->CurrentLType ? FDocument->CurrentLType : first;
    return own;
}

void TCAD_Entity::SetExchangeLayer(ICadExchangeEntity& aEntity) const {
    const TCAD_Document* doc = Document();
    const TCAD_Layer* layer = doc ? doc->Layers.GetLayer_ByID(FLayerID) : nullptr;
    // Layer "0" is not passed on, since a TDxfEntity starts on it.
    if (layer && layer->Name() != "0") aEntity.SetLayer(layer->Name());
}

void TCAD_Entity::SetExchangeLinetype(ICadExchangeEntity& aEntity) const {
    const TCAD_Document* doc = Document();
    const TCAD_LType* lt = doc ? doc->LTypes.GetLType_ByID(FLineTypID) : nullptr;
    if (lt && lt->Name() != "Continuous") aEntity.SetLinetype(lt->Name());
}

ICadExchangeEntity* TPoint_::SaveToDXF(ICadExchangeBlock& aBlock) const {
    // A point keeps world coordinates; the entities placed at a point keep theirs in the object
    // coordinates of their extrusion, and the drawing format places a point in the world.
    return SavePointToDXF(aBlock, FEntityKind == 1 ? Fp1 : Fp1.FromOcsToWcs(FExtrusion));
}

// The returned pointer refers to the object the block created; the caller may use it but does not
// own it.
ICadExchangeEntity* TCAD_Entity::SavePointToDXF(ICadExchangeBlock& aBlock, const TPoint3D& aP1) const {
    ICadExchangeEntity& e = aBlock.AddPoint(CadPoint(aP1));
    e.SetNormal(CadPoint(FExtrusion));
    e.SetThickness(FThickness);
    e.SetVisible(FVisibility);
    e.SetLinetypeScale(FLineTypScale);
    e.SetColor(FColIndex);
    SetExchangeLinetype(e);
    SetExchangeLayer(e);
    return &e;
}

ICadExchangeEntity* TLine_::SaveToDXF(ICadExchangeBlock& aBlock) const {
    ICadExchangeEntity& e = aBlock.AddLine(CadPoint(FP1), CadPoint(FP2));
    WriteExchangeCommon(e);
    return &e;
}

void TCAD_Entity::WriteExchangeCommon(ICadExchangeEntity& e) const {
    e.SetNormal(CadPoint(FExtrusion));
    SetExchangeLayer(e);
    SetExchangeLinetype(e);
    e.SetThickness(FThickness);
    e.SetVisible(FVisibility);
    e.SetLinetypeScale(FLineTypScale);
    e.SetColor(FColIndex);
}

// Compares instead of subtracting, so large sort orders cannot overflow. Entities with the same
// order compare as 0.
int CompareEntities(const TCAD_Entity& a, const TCAD_Entity& b) {
    const int x = a.SortOrder(), y = b.SortOrder();
    return x < y ? -1 : x > y ? 1 : 0;
}

TCAD_Entity* TCAD_EntityList::GetItem(int aIndex) const {
    if (aIndex < 0 || aIndex >= Count()) return nullptr;
    return FItems[static_cast<std::size_t>(aIndex)].get();
}

// The handlers are removed before the entities are destroyed, so that no listener is called with a
// list that is going away.
TCAD_EntityList::~TCAD_EntityList() {
    const TWriteBracket bracket(*this);
    OnChange = nullptr;
    OnDataChange = nullptr;
    FItems.clear();
}

void TCAD_EntityList::SetDrawStyle(TSelectDrawStyle aStyle) {
    if (aStyle == FDrawStyle) return;
    const TWriteBracket bracket(*this);
    FDrawStyle = aStyle;
}

void TCAD_EntityList::SetParentObject(TUniversalCADObject* aNode) {
    if (aNode == FParentObject) return;
    const TWriteBracket bracket(*this);
    FParentObject = aNode;
}

void TCAD_EntityList::SetBlockColInx(std::int32_t v) {
    if (v == FBlockcolinx) return;
    const TWriteBracket bracket(*this);
    FBlockcolinx = v;
}

void TCAD_EntityList::DoChange(const void* Sender) {
    const TWriteBracket bracket(*this);
    if (OnChange) OnChange(Sender);
}

// Marks the owning object as changed before the listener runs, so the listener already finds that
// mark. DoChange, in contrast, leaves the parent object alone.
void TCAD_EntityList::DoDataChange(const void* Sender) {
    if (FParentObject) FParentObject->SetChanged(true);
    if (OnDataChange) OnDataChange(Sender);
}

TCAD_Entity* TCAD_EntityList::AddEntity(std::unique_ptr<TCAD_Entity> aEntity) {
    return Append(std::move(aEntity), false);
}

TCAD_Entity* TCAD_EntityList::AddEntityWithParent(std::unique_ptr<TCAD_Entity> aEntity) {
    return Append(std::move(aEntity), true);
}

// Takes over the entity, which must not be null; the returned pointer stays valid as long as the
// list keeps it. The parent comes first, since the entity's colour is found through it. A handle
// it brings along is kept, and a missing one is drawn from the document. Brackets nest here, for
// example from assign through CopyItem, so TWriteBracket has to allow that.
TCAD_Entity* TCAD_EntityList::Append(std::unique_ptr<TCAD_Entity> aEntity, bool aStructureAlways) {
    const TWriteBracket bracket(*this);
    TCAD_Entity* e = aEntity.get();
    e->SetParentEntityList(this);  // also wires EntityChanged as the entity's change handler
    FItems.push_back(std::move(aEntity));
    if (e->Entityhandle().empty() && FDocument) e->SetEntityhandle(FDocument->Globals.IncHandseed());
    if (FDocument || aStructureAlways) e->StructureChanged();
    Changed();
    DataChanged();
    return e;
}

// With aDoDelete the entity is destroyed and aEntity must not be used afterwards. Without it the
// caller becomes the owner. The released entity still names this list as its parent and handler,
// so it needs another parent if it is to outlive the list. False means the entity is not in this
// list.
bool TCAD_EntityList::RemoveEntity(TCAD_Entity* aEntity, bool aDoDelete) {
    auto it = std::find_if(FItems.begin(), FItems.end(), [&](const auto& p) { return p.get() == aEntity; });
    if (it == FItems.end()) return false;
    const TWriteBracket bracket(*this);
    if (!aDoDelete) it->release();
    FItems.erase(it);
    Changed();
    DataChanged();
    return true;
}

void TCAD_EntityList::Clear() {
    if (FItems.empty()) return;
    const TWriteBracket bracket(*this);
    FItems.clear();
    Changed();
    DataChanged();
}

// Hands all entities to the caller, who then owns them. Their parent pointers are not changed, and
// listeners get a data change only.
std::vector<std::unique_ptr<TCAD_Entity>> TCAD_EntityList::ClearListOnly() {
    const TWriteBracket bracket(*this);
    std::vector<std::unique_ptr<TCAD_Entity>> out = std::move(FItems);
    FItems.clear();
    DataChanged();
    return out;
}

// Returns the entity that was replaced. An index out of range gives the new one straight back, so
// in neither case is an entity lost. Only the pointers are exchanged; parent and handle of the new
// entity remain as the caller set them.
std::unique_ptr<TCAD_Entity> TCAD_EntityList::SetItem(int aIndex, std::unique_ptr<TCAD_Entity> aEntity) {
    if (aIndex < 0 || aIndex >= Count()) return aEntity;
    const TWriteBracket bracket(*this);
    std::swap(FItems[static_cast<std::size_t>(aIndex)], aEntity);
    Changed();
    DataChanged();
    return aEntity;
}

TCAD_Entity* TCAD_EntityList::CopyItem(const TCAD_Entity& aSource) {
    const TWriteBracket bracket(*this);
    std::unique_ptr<TCAD_Entity> copy = aSource.Clone();
    // Without this, Append would keep the copied handle, and GetEntityByHandle would find only the
    // first of the two entities.
    copy->FEntityHandle.clear();  // the copy draws a handle of its own
    return AddEntity(std::move(copy));
}

// A failed reservation leaves the items as they were, and the caller learns of it by the result
// instead of an exception. A count of 0 also gives false.
bool TCAD_EntityList::ReserveCapacity(std::uint16_t aCount) {
    if (aCount == 0) return false;
    try {
        FItems.reserve(FItems.size() + aCount);
    } catch (const std::exception&) {  // the container cannot grow
        return false;
    }
    return true;
}

bool TCAD_EntityList::GetEntityVisible(const TCAD_Entity& aEntity) const {
    // A list that belongs to no object does not hide anything, so the entity's own flag and its
    // layer are not asked here.
    if (!FParentObject) return true;
    bool visible = aEntity.Visibility() && FParentObject->Visible();
    // The ancestors that count: a construction's group and floor, a group's floor.
    const std::uint8_t typ = FParentObject->TypID();
    int levels = (typ == kTypConstruction || typ == 3) ? 2 : (typ == 101 || typ == 2) ? 1 : 0;
    for (const TUniversalCADObject* node = FParentObject->ParentObject(); node && levels > 0;
         node = node->ParentObject(), --levels)
        visible = visible && node->Visible();
    if (FListType != eltStandard || !visible) return false;
    const TCAD_Layer* layer = FDocument ? FDocument->Layers.GetLayer_ByID(aEntity.LayerID()) : nullptr;
    return layer && layer->Visible();
}

TCAD_Entity* TCAD_EntityList::GetEntityByHandle(const std::string& aHandle) const {
    for (const auto& e : FItems)
        if (e->Entityhandle() == aHandle) return e.get();
    return nullptr;
}

// Replaces the contents by copies. The source must be another list, because the own items are
// destroyed before it is read. List type and parent object stay as they are.
void TCAD_EntityList::assign(const TCAD_EntityList& aSource) {
    const TWriteBracket bracket(*this);
    FItems.clear();
    FItems.reserve(aSource.FItems.size());
    // Set before the copying, since Append takes handles and colours from the document.
    FDocument = aSource.FDocument;
    FDrawStyle = aSource.FDrawStyle;
    FBlockcolinx = aSource.FBlockcolinx;
    FBlockMaterialInfo = aSource.FBlockMaterialInfo;
    CopyEntityList(aSource);
    ListFlag = aSource.ListFlag;
    DataChanged();
    Changed();
}

// Adds copies behind the entities already here. The source must not be this list, as appending
// while running through it would invalidate the loop.
void TCAD_EntityList::CopyEntityList(const TCAD_EntityList& aSource) {
    const TWriteBracket bracket(*this);
    FDocument = aSource.FDocument;
    for (const auto& e : aSource.FItems) CopyItem(*e);
    Changed();
}

void TCAD_EntityList::ClearAllLtypeELists() {
    const TWriteBracket bracket(*this);
    for (auto& e : FItems) e->ClearLTypeElist();
}

void TCAD_EntityList::SaveToDXF(ICadExchangeBlock& aBlock) const {
    for (const auto& e : FItems) e->SaveToDXF(aBlock);
}

void TCAD_EntityList::SaveToDXF(ICadExchangeBlock& aBlock, std::vector<ICadExchangeEntity*>& aObjects) const {
    // Keeps one slot per entity, null where SaveToDXF gives no object, so that aObjects[i] always
    // belongs to the entity at index i.
    aObjects.assign(FItems.size(), nullptr);
    for (std::size_t i = 0; i < FItems.size(); ++i) aObjects[i] = FItems[i]->SaveToDXF(aBlock);
}

// The handler each entity gets from SetParentEntityList. It marks the entity's structure before it
// tells the listeners, so they already see the mark.
void TCAD_EntityList::EntityChanged(TCAD_Entity* aEntity) {
    const TWriteBracket bracket(*this);
    if (aEntity && FDocument) aEntity->StructureChanged();
    DoChange(aEntity);
}

void TCAD_EntityList::EntitiesChanged(const TCAD_EntityList& AEntities) {
    const TWriteBracket bracket(*this);
    for (const auto& e : AEntities.FItems) EntityChanged(e.get());
}

void TCAD_EntityList::Render_Primitives(TRenderContextInfo& rci, TSelectDrawStyle aDrawStyle,
                                        TParentDrawStates aStates) {
    // Stored in the list, because GetRenderColIndex and GetEntityLineWidth read the draw style
    // from there while the entities are drawn.
    SetDrawStyle(aDrawStyle);
    for (auto& e : FItems) {
        if (!e->Visibility()) continue;
        const TCAD_Layer* layer = FDocument ? FDocument->Layers.GetLayer_ByID(e->LayerID()) : nullptr;
        // An entity whose layer cannot be found is not drawn, which also means that a list without
        // a document draws nothing.
        if (!layer || !layer->Visible()) continue;
        switch (aStates.ParentRenderMode) {
            case rmSolidOnly:
                // Inserts take part in both the solid and the transparent pass, since their block
                // can hold entities of either kind.
                if (e->IsBlended() && !e->IsInsert()) continue;
                break;
            case rmTransparentOnly:
                if (!e->IsBlended() && !e->IsInsert()) continue;
                break;
            default:
                break;
        }
        e->Render(rci, aStates);
    }
}

// Gives the values for a new entity. Without a document the handle is cleared and the other
// arguments keep what the caller put in. A document without a current layer or line type gets its
// first one as current, so the call can change the document although the method is const.
void TCAD_EntityList::GetCurrentIndexValues(std::int16_t& ColIndex, std::int32_t& LayerID,
                                            std::int32_t& LinetypeID, std::string& Entityhandle) const {
    const TWriteBracket bracket(*this);
    Entityhandle.clear();
    if (!FDocument) return;
    TCAD_Document& doc = *FDocument;
    ColIndex = doc.CurrentColIndex;
    if (!doc.CurrentLayer && doc.Layers.Count() > 0) doc.CurrentLayer = &doc.Layers.Items(0);
    if (doc.CurrentLayer) LayerID = doc.CurrentLayer->ID();
    if (!doc.CurrentLType && doc.LTypes.Count() > 0) doc.CurrentLType = &doc.LTypes.Items(0);
    if (doc.CurrentLType) LinetypeID = doc.CurrentLType->ID();
    Entityhandle = doc.CurrentEntityhandle;
}

}  // namespace pzw
