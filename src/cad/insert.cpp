/*
 * Places a block in the drawing, as a single element or as a grid of columns and rows, together
 * with the attributes that belong to that placement. The block's entities are not copied: drawing,
 * extents and pick queries visit the one shared entity list once per element, under the matrix
 * that ElementMatrix builds. Block() comes first in all of these, since it finds the block through
 * the document and renews a held pointer that has gone stale. State written to the shared list,
 * such as colour, draw style and parent matrix, holds for one pass only and is set anew or reset
 * for the next user. Attributes lie outside the grid and are handled once, in the insert's
 * surrounding frame.
 */
#include "cad/insert.h"

#include <algorithm>
#include <array>

#include "cad/block.h"
#include "cad/cad_exchange.h"
#include "cad/document.h"
#include "cad/text.h"
#include "geometry/cube_points.h"

namespace pzw {

namespace {
// An attribute whose invisible flag (bit 1 of its attribute flags) is set; other entities of the
// attribute list count as shown.
bool AttributeHidden(const TCAD_Entity& aEntity) {
    // The cast gives null for an entity of another type, which therefore counts as not hidden.
    const auto* attribute = dynamic_cast<const TAttrib_*>(&aEntity);
    return attribute && attribute->Invisible();
}
}  // namespace

namespace {

// Identity again on every exit of a query through a block.
class TParentMatrixReset {
  public:
    // Holds a reference only, so the list must outlive the guard. The list belongs to the block
    // and serves every insert of it; a matrix left behind would displace the next query.
    explicit TParentMatrixReset(TCAD_EntityList& aList) : FList(aList) {}
    ~TParentMatrixReset() { FList.SetParentMatrix(IdentityMatrix); }
    TParentMatrixReset(const TParentMatrixReset&) = delete;
    TParentMatrixReset& operator=(const TParentMatrixReset&) = delete;

  private:
    TCAD_EntityList& FList;
};

}  // namespace

// Writes the fields directly and announces nothing. aFlag70 is the number of columns and aFlag71
// the number of rows; aFlag44 and aFlag45 are the column and row spacing. A count of 0 gives an
// insert without elements.
TInsert_::TInsert_(const TPoint3D& aP1, const TPoint3D& aScale, double aRotation, double aFlag44,
                   double aFlag45, std::uint8_t aFlag66, std::uint8_t aFlag70, std::uint8_t aFlag71,
                   const std::string& aBlockName)
    : TInsert_() {
    Fp1 = aP1;
    FAngle = aRotation;
    FScale = aScale;
    FFlag44 = aFlag44;
    FFlag45 = aFlag45;
    FFlag66 = aFlag66;
    FFlag70 = aFlag70;
    FFlag71 = aFlag71;
    FBlockName = aBlockName;
}

TInsert_::~TInsert_() = default;

void TInsert_::SetBlockName(const std::string& v) {
    if (v == FBlockName) return;
    // The block of the new name, so that drawing and export refer to the same one.
    FBlockPtr = nullptr;
    SetAnnounced(FBlockName, v);
}

// Differences within 1e-10 count as no change, so neither the field nor the listeners are touched.
void TInsert_::SetScale(const TPoint3D& v) {
    if (IsSamePoint(v, FScale, 1e-10)) return;
    FScale = v;
    Announce();
}

// Does not compare with the old angle: setting the same value again still notifies and marks the
// block's entities.
void TInsert_::SetAngle(double v) {
    FAngle = v;
    NotifyChange(nullptr);
}

// Gives the referenced block, or null without a document or when the lookup finds none; callers
// check for that on each use. It may change the held pointer and the dirty flags, even when called
// from a query.
TCAD_Block* TInsert_::Block() {
    TCAD_Document* doc = Document();
    if (!doc) return nullptr;
    const TCAD_BlockList& blocks = doc->Blockliste;
    // A held block is kept while it is in the list (also under another name); one that left the
    // list may be gone and is looked up again.
    if (FBlockPtr) {
        // Compares addresses only and does not read through the held pointer, because the block
        // behind it may no longer exist.
        for (int i = 0; i < blocks.Count(); ++i)
            if (blocks.GetItem(i) == FBlockPtr) return FBlockPtr;
        FBlockPtr = nullptr;
    }
    FBlockPtr = blocks.GetBlockByName(FBlockName);
    // Extents and matrix depend on the block's content and base point, so a fresh lookup makes
    // both out of date.
    FEntityOptions |= eoExtentsDirty | eoOCSWCSDirty;
    return FBlockPtr;
}

// The list is made on first demand. Until then it is null, which the other methods take as an
// insert without attributes.
TCAD_EntityList& TInsert_::PrepareAttribList() {
    if (!FAttribList) FAttribList = std::make_unique<TCAD_EntityList>(Document(), eltAttrib);
    return *FAttribList;
}

// Matrices apply from left to right: base point shift, scale, grid offset, rotation, insertion
// point, extrusion. The offset follows the scale, so spacing is not scaled, and precedes the
// rotation, so the grid turns with the insert. With spacing 10, column 2, a quarter turn
// counter-clockwise and insertion point (5, 5), the base point goes to (20, 0), then (0, 20), then
// (5, 25). Changing the order moves every element but the simplest.
Matrix TInsert_::ElementMatrix(int aColumn, int aRow) {
    const TCAD_Block* block = Block();
    Matrix m = block ? block->TranslationMatrix() : IdentityMatrix;
    m = m.MatrixMultiply(TMatrixUtils::ScaleMatrix(FScale));
    if (aColumn != 0 || aRow != 0)
        m = m.MatrixMultiply(TMatrixUtils::TranslateMatrix(TPoint3D{aColumn * FFlag44, aRow * FFlag45, 0}));
    m = m.MatrixMultiply(TMatrixUtils::RotateMatrix(FAngle, TPoint3D{0, 0, 1}));
    m = m.MatrixMultiply(TMatrixUtils::TranslateMatrix(Fp1));
    return m.MatrixMultiply(ArbitraryAxisMatrix(FExtrusion));
}

// The insert's own frame is that of its first element; the other elements get their matrices from
// ElementMatrix when needed.
void TInsert_::RebuildOCS_WCS() {
    const Matrix m = ElementMatrix(0, 0);
    FOCS_WCS = std::make_unique<Matrix>(m);
}

// The marked entities belong to the shared block, so the effect reaches beyond this insert.
void TInsert_::NotifyChange(TGLQMTSceneObject* Sender) {
    TPoint_::NotifyChange(Sender);
    if (TCAD_Block* block = Block()) {
        TCAD_EntityList& list = block->EntityList();
        for (int i = 0; i < list.Count(); ++i) list.GetItem(i)->MarkStructureChanged();
    }
}

void TInsert_::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                        TParentDrawStates aStates) {
    TCAD_Entity::DoRender(rci, renderSelf, renderChildren, aStates);
    // Kept before the selection is merged in: the block's entities get the insert's selection as
    // their parent's, the attributes get the states as they arrived.
    const TParentDrawStates received = aStates;
    if (!aStates.ParentChoosed) aStates.ParentChoosed = Choosed();
    const TSelectDrawStyle style = FParentEntityList ? FParentEntityList->DrawStyle() : sdLayer;
    if (TCAD_Block* block = Block(); block && !FBlockName.empty()) {
        TCAD_EntityList& list = block->EntityList();
        {
            // These values live in the shared list and another insert may have left its own there,
            // so they are written before every drawing. The bracket covers only the writing and
            // ends before the block is rendered.
            const TCAD_EntityList::TWriteBracket bracket(list);
            list.SetBlockColInx(ByBlockColour());
            list.SetBlockMaterialInfo(FParentEntityList ? FParentEntityList->BlockMaterialInfo()
                                                        : TMaterialInfo{});
            list.SetDrawStyle(style);
        }
        for (int c = 0; c < FFlag70; ++c)
            for (int r = 0; r < FFlag71; ++r) {
                // Each element starts from the matrix found on entry; without the push and pop the
                // element matrices would pile up.
                rci.GL->PushMatrix();
                MultMatrix(*rci.GL, ElementMatrix(c, r));
                block->Render(rci, aStates);
                rci.GL->PopMatrix();
            }
    }
    if (FAttribList) {
        {
            const TCAD_EntityList::TWriteBracket bracket(*FAttribList);
            FAttribList->SetBlockColInx(FColIndex);
            FAttribList->SetDrawStyle(style);
        }
        for (int i = 0; i < FAttribList->Count(); ++i) {
            TCAD_Entity* a = FAttribList->GetItem(i);
            if (!a->IsLayerVisible()) continue;
            // The attribute is told the insert's current angle right before it draws, so a changed
            // rotation needs no separate update.
            if (auto* attribute = dynamic_cast<TAttrib_*>(a)) attribute->SetInsertRotation(FAngle);
            a->Render(rci, received);
        }
    }
}

void TInsert_::RebuildExtents() {
    bool any = false;
    if (FAttribList) {
        TPoint3D emax = FMaxExtent, emin = FMinExtent;
        if (FAttribList->max_min_extents(emax, emin)) {
            ExtendExtents(emax);
            ExtendExtents(emin);
            any = true;
        }
    }
    TCAD_Block* block = Block();
    // Starts inverted, so that the first point found replaces both ends.
    TPoint3D emax{-kExtentSentinel, -kExtentSentinel, -kExtentSentinel};
    TPoint3D emin{kExtentSentinel, kExtentSentinel, kExtentSentinel};
    if (block && FFlag70 > 0 && FFlag71 > 0 && block->EntityList().max_min_extents(emax, emin)) {
        // The corner elements of the array hold the whole array between them.
        const int lastColumn = FFlag70 - 1, lastRow = FFlag71 - 1;
        // Offsets grow evenly with column and row, so inner elements cannot reach past the outer
        // ones. For 3 columns and 2 rows the elements are (0, 0), (2, 0), (0, 1) and (2, 1); for a
        // single element all four coincide. All eight box corners are transformed, because a
        // rotated box has its extremes at other corners.
        for (const auto& [c, r] : std::array<std::pair<int, int>, 4>{
                 {{0, 0}, {lastColumn, 0}, {0, lastRow}, {lastColumn, lastRow}}})
            for (const TPoint3D& p : GetTransformedBoxCorners(emin, emax, ElementMatrix(c, r)))
                ExtendExtents(p);
        any = true;
    }
    // With nothing to measure, the extents stay dirty, so they are not taken as valid and can be
    // built once content exists.
    if (any)
        FEntityOptions &= static_cast<TEntityOptions>(~eoExtentsDirty);
    else
        FEntityOptions |= eoExtentsDirty;
}

ICadExchangeEntity* TInsert_::SaveToDXF(ICadExchangeBlock& aBlock) const {
    // Block() may look the block up; the export itself changes nothing of the insert.
    auto* self = const_cast<TInsert_*>(this);
    // Nothing is written for an insert without a block or with an empty grid; the caller gets
    // null.
    if (!self->Block() || FFlag70 == 0 || FFlag71 == 0) return nullptr;
    const TCadPoint at = CadPoint(Fp1);
    // The array form takes rows before columns, for the counts as well as the spacings, so FFlag71
    // and FFlag45 come first here.
    ICadExchangeEntity& e = FFlag70 == 1 && FFlag71 == 1
                                ? aBlock.InsertBlock(at, FBlockName, FScale.x, FScale.y, FScale.z, FAngle, "")
                                : aBlock.AddMInsertBlock(at, FBlockName, FScale.x, FScale.y, FScale.z, FAngle,
                                                         FFlag71, FFlag70, FFlag45, FFlag44, "");
    e.SetNormal(CadPoint(FExtrusion));
    SetExchangeLayer(e);
    SetExchangeLinetype(e);
    e.SetVisible(FVisibility);
    e.SetLinetypeScale(FLineTypScale);
    e.SetColor(FColIndex);
    // The attributes follow the reference of a single element.
    if (FAttribList && FFlag70 == 1 && FFlag71 == 1)
        for (int i = 0; i < FAttribList->Count(); ++i)
            if (const auto* attribute = dynamic_cast<const TAttrib_*>(FAttribList->GetItem(i));
                attribute && attribute->EntityKind() == 6)
                attribute->SaveToReference(aBlock, e);
    return &e;
}

// Calls aVisit once per element, column by column, and stops with true at the first visit that
// returns true. False means that no visit did, or that there was no block or no element.
bool TInsert_::ForEachElement(const TFangContextInfo& FCI,
                              const std::function<bool(const TFangContextInfo&, TCAD_EntityList&)>& aVisit) {
    TCAD_Block* block = Block();
    if (!block) return false;
    TCAD_EntityList& list = block->EntityList();
    const TParentMatrixReset reset(list);
    for (int c = 0; c < FFlag70; ++c)
        for (int r = 0; r < FFlag71; ++r) {
            const Matrix element = ElementMatrix(c, r);
            // The element matrix applies first and the surrounding frame after it, which lets
            // inserts nested in blocks work. The context points to this local matrix, so a visitor
            // must not keep it beyond its call.
            Matrix combined = FCI.OCS ? element.MatrixMultiply(*FCI.OCS) : element;
            TFangContextInfo inner = FCI;
            inner.OCS = &combined;
            list.SetParentMatrix(element);
            if (aVisit(inner, list)) return true;
        }
    return false;
}

void TInsert_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    if (!TouchesPickSquare(P_, FCI)) return;
    ListInResult(FCI, aFangResult);
    // The insertion point is where the block's base point lands.
    const TCAD_Block* block = Block();
    OfferSnap(PickFrame(FCI), P_, aFangResult, kSnapInsertion, block ? block->BasePoint() : TPoint3D{});
    // Taken after the insert has listed itself, so that the later cut removes only the block's
    // entities. Snap points they offered stay in the result.
    const std::size_t listed = aFangResult.EntityList.size();
    ForEachElement(FCI, [&](const TFangContextInfo& inner, TCAD_EntityList& list) {
        for (int i = 0; i < list.Count(); ++i) list.GetItem(i)->ClosestVertex(P_, inner, aFangResult);
        return false;
    });
    // The block's entities answered for the insert: the insert stands for them in the list, so
    // that intersections are looked for through it (with the block placed).
    if (aFangResult.EntityList.size() > listed)
        aFangResult.EntityList.erase(aFangResult.EntityList.begin() + static_cast<std::ptrdiff_t>(listed),
                                     aFangResult.EntityList.end());
}

bool TInsert_::IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    // Without a block the attributes are not asked either.
    if (!Block()) return false;
    const bool touched = ForEachElement(FCI, [&](const TFangContextInfo& inner, TCAD_EntityList& list) {
        for (int i = 0; i < list.Count(); ++i)
            if (list.GetItem(i)->IsTouchRect3D(inner, RectP1, RectP2)) return true;
        return false;
    });
    if (touched) return true;
    // Attributes are tested with the query's own context, not an element's, since they are not
    // placed by the element matrix.
    if (FAttribList)
        for (int i = 0; i < FAttribList->Count(); ++i)
            if (FAttribList->GetItem(i)->Visibility() && !AttributeHidden(*FAttribList->GetItem(i)) &&
                FAttribList->GetItem(i)->IsTouchRect3D(FCI, RectP1, RectP2))
                return true;
    return false;
}

bool TInsert_::IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    if (FBlockName.empty()) return true;
    if (!Block()) return false;
    bool outside = false;
    ForEachElement(FCI, [&](const TFangContextInfo& inner, TCAD_EntityList& list) {
        for (int i = 0; i < list.Count(); ++i) {
            TCAD_Entity* e = list.GetItem(i);
            if (e->EntityKind() == 7) continue;  // attribute definitions
            // One entity outside settles the answer: the assignment records it and its value true
            // ends the visit over all elements.
            if (!e->IsInsideRect3D(inner, RectP1, RectP2)) return outside = true;
        }
        return false;
    });
    return !outside;
}

bool TInsert_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) {
    // Without a block this yields false and the attributes still get their turn.
    if (!FBlockName.empty() && ForEachElement(FCI, [&](const TFangContextInfo& inner, TCAD_EntityList& list) {
            for (int i = 0; i < list.Count(); ++i)
                if (list.GetItem(i)->Is_Point_Inside_Object3D(aPoint, inner)) return true;
            return false;
        }))
        return true;
    if (FAttribList)
        for (int i = 0; i < FAttribList->Count(); ++i)
            if (!AttributeHidden(*FAttribList->GetItem(i)) &&
                FAttribList->GetItem(i)->Is_Point_Inside_Object3D(aPoint, FCI))
                return true;
    return false;
}

bool TInsert_::IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    const std::size_t count = aFangResult.EntityList.size();
    for (std::size_t i = std::size_t(std::max(inx, 0)); i < count; ++i) {
        // The scale is compared with tolerance 0: only an insert scaled exactly 1 in all axes
        // looks for intersections inside its block.
        if (aFangResult.EntityList[i] != this || !IsSamePoint(FScale, TPoint3D{1, 1, 1}, 0)) continue;
        TCAD_Block* block = Block();
        if (!block) return false;
        // The block's entities go into a separate result, so the caller's list stays as it was. It
        // starts from the best snap so far, and a hit carries the new one back.
        TFangResult working;
        working.closest_vertex = aFangResult.closest_vertex;
        working.OsModeFlag = aFangResult.OsModeFlag;
        working.SquareDistance = aFangResult.SquareDistance;
        working.Entity = aFangResult.Entity;
        TCAD_EntityList& list = block->EntityList();
        for (int k = 0; k < list.Count(); ++k) working.EntityList.push_back(list.GetItem(k));
        // Stable, so entities that compare equal keep their order in the block.
        std::stable_sort(
            working.EntityList.begin(), working.EntityList.end(),
            [](const TCAD_Entity* a, const TCAD_Entity* b) { return CompareEntities(*a, *b) < 0; });
        // The block's entities are cut where the element puts them (the list's parent matrix), so
        // the points they find are drawing points and are offered through the query as it came.
        const TParentMatrixReset reset(list);
        for (int c = 0; c < FFlag70; ++c)
            for (int r = 0; r < FFlag71; ++r) {
                list.SetParentMatrix(ElementMatrix(c, r));
                for (std::size_t k = 0; k < working.EntityList.size(); ++k)
                    if (working.EntityList[k]->IsIntersection(P, static_cast<int>(k + 1), FCI, working)) {
                        aFangResult.closest_vertex = working.closest_vertex;
                        aFangResult.OsModeFlag = working.OsModeFlag;
                        aFangResult.SquareDistance = working.SquareDistance;
                        aFangResult.Entity = working.Entity;
                    }
            }
    }
    return false;
}

void TInsert_::Move_(const TPoint3D& Relativ_dPoint) {
    // The move is given in world coordinates while Fp1 is in object coordinates, so a tilted
    // insert converts there and back. With extrusion (0, 0, -1) the x axis is mirrored: moving (2,
    // 3, 0) by (5, 0, 0) goes through (-2, 3, 0) and (3, 3, 0) to (-3, 3, 0).
    if (IsSamePoint(FExtrusion, TPoint3D{0, 0, 1}, 1e-10))
        Fp1 = Fp1.Add(Relativ_dPoint);
    else
        Fp1 = Fp1.FromOcsToWcs(FExtrusion).Add(Relativ_dPoint).FromWcsToOcs(FExtrusion);
    // The cached matrix still contains the old insertion point, so it is dropped before anyone is
    // notified. Attributes hold their own positions and have to be moved along.
    FOCS_WCS.reset();
    if (FAttribList) FAttribList->Move_AllEntities(Relativ_dPoint);
    NotifyChange(this);
}

void TInsert_::CopyOwn(const TInsert_& s) {
    TPoint_::CopyOwn(s);
    FBlockName = s.FBlockName;
    FScale = s.FScale;
    // The pointer may be copied even for another document: Block() keeps it only if that
    // document's list contains it, and otherwise looks up the name.
    FBlockPtr = s.FBlockPtr;
    FFlag44 = s.FFlag44;
    FFlag45 = s.FFlag45;
    FFlag66 = s.FFlag66;
    FFlag70 = s.FFlag70;
    FFlag71 = s.FFlag71;
    // Cleared first, so a source without attributes leaves none here. Otherwise the copy gets a
    // list of its own, and later changes to one insert's list do not reach the other.
    FAttribList.reset();
    if (s.FAttribList) {
        FAttribList = std::make_unique<TCAD_EntityList>(s.FAttribList->Document(), eltAttrib);
        FAttribList->CopyEntityList(*s.FAttribList);
    }
}

}  // namespace pzw
