/*
 * Cuts an entity's geometry into dash, dot and text pieces along a repeating pattern, and keeps
 * the document's table of such patterns. GetLTypePoints prepares the document and a TExplosion,
 * then hands the geometry to ExplodeStraight or ExplodePath, which add the pieces to the target
 * list. Both walk the pattern through FCurDashIndex, a member of the line type, so two explosions
 * with the same line type must not overlap. The dash lengths, their count in Flag73 and the
 * complex elements run in parallel and have to be changed together.
 */
#include "cad/ltype.h"

#include <algorithm>
#include <cmath>

#include "cad/cad_exchange.h"
#include "cad/document.h"
#include "geometry/angles.h"
#include "geometry/cube_points.h"

namespace pzw {

double TComplexLineType::OffsetLength() const {
    return std::sqrt(Flag44 * Flag44 + Flag45 * Flag45);
}

TComplexLineType& TComplexLineTypeList::Items(int aIndex) const {
    if (aIndex < 0 || aIndex >= Count()) throw std::out_of_range("list index out of bounds");
    return *FList[static_cast<std::size_t>(aIndex)];
}

int TComplexLineTypeList::Add(std::unique_ptr<TComplexLineType> aItem) {
    FList.push_back(std::move(aItem));
    return Count() - 1;
}

TComplexLineType& TComplexLineTypeList::NewItem() {
    return Items(Add(std::make_unique<TComplexLineType>()));
}

void TComplexLineTypeList::Delete(int aIndex) {
    // The result is unused: the call is made for its bounds check, which throws before erase could
    // get an invalid iterator.
    Items(aIndex);
    FList.erase(FList.begin() + aIndex);
}

// Compares the offset lengths alone, and exactly: offsets (3, 4) and (0, 5) both give 5 and match,
// whatever their texts or scales.
int TComplexLineTypeList::IndexOf(const TComplexLineType& aItem) const {
    const double length = aItem.OffsetLength();
    for (int i = 0; i < Count(); ++i)
        if (FList[i]->OffsetLength() == length) return i;
    return -1;
}

void TComplexLineTypeList::Remove(const TComplexLineType& aItem) {
    const int index = IndexOf(aItem);
    if (index >= 0) Delete(index);
}

// Copies the elements themselves, since each list owns its own through unique_ptr.
void TComplexLineTypeList::Assign(const TComplexLineTypeList& aSource) {
    FList.clear();
    for (const auto& e : aSource.FList) FList.push_back(std::make_unique<TComplexLineType>(*e));
}

// The explosion reads 0 as a dot, so an index past the end yields a dot that does not advance
// along the line.
double TLinestyle::DashLength(int aIndex) const {
    if (aIndex < 0 || aIndex >= static_cast<int>(dashlength.size())) return 0;
    return dashlength[static_cast<std::size_t>(aIndex)];
}

void TLinestyle::Assign(const TLinestyle& aSource) {
    complexelement.Assign(aSource.complexelement);
    Flag73 = aSource.Flag73;
    GlobalScale = aSource.GlobalScale;
    PatternLength = aSource.PatternLength;
    Color = aSource.Color;
    dashlength = aSource.dashlength;
}

void TLinestyle::SaveToDXF(ICadExchangeLineType& aLineType) const {
    aLineType.SetPatternLength(PatternLength);
    aLineType.SetNumDashes(static_cast<int>(dashlength.size()));
    // The count is read back, so the loop follows the number of dashes the exchange object
    // reports.
    const int n = aLineType.NumDashes();
    for (int i = 0; i < n; ++i) {
        aLineType.SetDashLengthAt(i, DashLength(i));
        if (i >= complexelement.Count()) continue;
        const TComplexLineType& e = complexelement.Items(i);
        aLineType.SetTextAt(i, e.Flag9);
        aLineType.SetShapeScaleAt(i, e.Flag46);
        // Keeps the low 16 bits: 65601 is written as 65.
        aLineType.SetShapeNumberAt(i, e.Flag75 & 0xFFFF);
        aLineType.SetShapeRotationAt(i, e.Flag50);
        aLineType.SetShapeOffsetAt(i, {e.Flag44, e.Flag45});
    }
}

// ID and handle are copied too, so both line types then carry the same identity. The target keeps
// its parent list and its position in the pattern.
void TCAD_LType::Assign(const TCAD_LType& aSource) {
    FName = aSource.FName;
    FID = aSource.FID;
    Flag70 = aSource.Flag70;
    Description = aSource.Description;
    Flag72 = aSource.Flag72;
    FHandle = aSource.FHandle;
    FLinestyle.Assign(aSource.FLinestyle);
}

bool TCAD_LType::IsLTypeUsed() const {
    // Answered without asking the document. For the rest, a missing parent list or document means
    // unused.
    if (FHandle.empty() && FID < 5) return true;
    const TCAD_Document* doc = FParentlist ? FParentlist->Document() : nullptr;
    return doc && doc->Floors.IsLTypeUsed(FID);
}

void TCAD_LType::SaveToDXF(ICadExchangeLineTypes& aLineTypes) const {
    if (FName == "Continuous") return;
    ICadExchangeLineType& lt = aLineTypes.Add(FName);
    lt.SetDescription(Description);
    FLinestyle.SaveToDXF(lt);
}

// Steps first and reads afterwards, so the walkers fetch element 0 themselves through DashLength.
// With Flag73 = 4 the index runs 0, 1, 2, 3, 0; with 0 or 1 it stays at 0.
double TCAD_LType::NextDashLength() {
    if (FCurDashIndex + 1 < FLinestyle.Flag73)
        ++FCurDashIndex;
    else
        FCurDashIndex = 0;
    return FLinestyle.DashLength(FCurDashIndex);
}

// The state of one GetLTypePoints call, shared by the walkers. It refers to the document, entity
// and list without owning them, so it must not outlive that call.
struct TCAD_LType::TExplosion {
    TCAD_Document& Doc;
    const TCAD_Entity& Entity;
    TCAD_EntityList& List;
    double S;  // entity scale x global scale
    double P;  // pattern length
    std::uint8_t Visibility;
    TLTypeGeometry Geometry;
    bool Collect = false;  // the first path collects the thickness edges
    std::vector<TPoint3D> Edges;

    void Dash(const TPoint3D& Q, const TPoint3D& E) {
        List.AddLine(Entity.LineWidth(), 1, Visibility, TPoint3D{0, 0, 1}, 0, Q, E);
        // A dash leaves both its ends for the thickness edges, a dot its single point.
        if (Collect) Edges.insert(Edges.end(), {Q, E});
    }
    void Dot(const TPoint3D& Q, bool aWithWidth) {
        TPoint_* p = List.AddPoint(1, Visibility, TPoint3D{0, 0, 1}, 0, 0, Q);
        if (aWithWidth) p->SetLineWidth(Entity.LineWidth());
        if (Collect) Edges.push_back(Q);
    }
    // Not cut: a segment longer than 500 scaled patterns, or a pattern without dashes.
    bool Solid(double L, const TLinestyle& aStyle) const {
        // With P = 10 and S = 1 a segment of 6000 stays whole and one of 4000 is cut. A pattern
        // length of 0 leaves any segment whole.
        return L * 0.002 > P * S || aStyle.dashlength.empty();
    }
    // Bounds the pieces of one segment: a pattern whose dashes do not advance stops here.
    std::size_t MaxPieces(const TLinestyle& aStyle) const { return 501 * (aStyle.dashlength.size() + 1); }
};

void TCAD_LType::PlaceText(TExplosion& x, const TPoint3D& Q, const TPoint3D& E, double aCarry) {
    // A carry means the gap runs on into the next segment; its text waits for the segment in which
    // the gap ends.
    if (std::fabs(aCarry) > 1e-8) return;
    // Items throws for a missing index, so a pattern needs a complex element at each gap that
    // reaches this line, even one without a text.
    const TComplexLineType& el = FLinestyle.complexelement.Items(FCurDashIndex);
    if ((el.Flag74 & 2) == 0) return;
    // Without bit 0 the rotation is relative to the gap's direction: on a segment at 90 degrees a
    // Flag50 of 10 gives 100, with bit 0 it stays 10.
    const double R = (el.Flag74 & 1) ? el.Flag50 : VectorAngleInDegree(E - Q) + el.Flag50;
    const double lts = x.Entity.LineTypeScale();
    const TCAD_Style* style = x.Doc.Styles.GetStyle_ByHandle(el.Flag340);
    // A style height of 2.5, Flag46 of 2 and entity scale of 0.5 give 2.5. A style without a
    // height counts as 1; without a style Flag46 is not applied.
    const double height = !style               ? lts
                          : style->FHeight > 0 ? style->FHeight * el.Flag46 * lts
                                               : el.Flag46 * lts;
    // The offset is scaled, turned by R and measured from the gap's end E, so it turns with the
    // text.
    const TPoint3D pos = RotatePointXY(TPoint3D{}, TPoint3D{el.Flag44 * lts, el.Flag45 * lts, 0}, R) + E;
    x.List.AddText(x.Entity.LineWidth(), 1, x.Visibility, TPoint3D{0, 0, 1}, 0, R, pos, pos, el.Flag9, "",
                   height, 1, 0, 0, 0, 0);
}

// Walks one segment from A, with s as the distance used so far. For L = 12, dashes {5, -5} and S =
// 1 it draws 0 to 5, skips to 10, then clips the next dash to 10 to 12. A and B are used as given,
// without the matrix that ExplodePath applies.
void TCAD_LType::ExplodeStraight(TExplosion& x, const TPoint3D& A, const TPoint3D& B) {
    if (IsSamePoint(A, B, 1e-10)) return;
    const double L = (B - A).VectorLength();
    const TPoint3D d = (B - A).Normalize();
    FCurDashIndex = 0;
    double s = 0;
    TPoint3D E = A;
    if (x.Solid(L, FLinestyle)) {
        x.Dash(A, B);
        return;
    }
    double v = FLinestyle.DashLength(FCurDashIndex);
    // The bound leaves room for what Solid lets through: 500 rounds of 4 elements are 2000 pieces,
    // the limit is 501 * 5 = 2505.
    for (std::size_t pieces = 0; pieces < x.MaxPieces(FLinestyle); ++pieces) {
        const TPoint3D Q = E;
        E = Q + d * (std::fabs(v) * x.S);
        s += (E - Q).VectorLength();
        if (s > L) E = B;
        if (std::fabs(v) <= 1e-8)
            x.Dot(Q, x.Geometry.DotTakesLineWidth);
        else if (v > 0)
            x.Dash(Q, E);
        else if (L - s > std::fabs(v) * x.S)
            PlaceText(x, Q, E, 0);
        v = NextDashLength();
        // Reaching L exactly does not end the walk, so with {-5, 0} and L = 10 the dots fall at 5
        // and at 10.
        if (s > L) break;
    }
}

// Carries the pattern around corners: c is the part of the current element still to be drawn on
// the next segment. A dash of 5 on a segment of 3 fills it and leaves c = 2, which opens the next
// segment. Index and carry start afresh with each path.
void TCAD_LType::ExplodePath(TExplosion& x, const TPointList& aPath, bool aCollectEdges) {
    x.Collect = aCollectEdges;
    FCurDashIndex = 0;
    double c = 0;
    for (std::size_t i = 0; i + 1 < aPath.size(); ++i) {
        const TPoint3D A = TransformPointHomogeneous(aPath[i], x.Geometry.OCS_WCS);
        const TPoint3D B = TransformPointHomogeneous(aPath[i + 1], x.Geometry.OCS_WCS);
        const double L = (B - A).VectorLength();
        if (L == 0) continue;
        const TPoint3D d = (B - A).Normalize();
        TPoint3D E = A;
        double s = 0;
        // A segment drawn whole leaves c and the pattern index as they were, so the next one
        // resumes from there.
        if (x.Solid(L, FLinestyle)) {
            x.Dash(A, B);
            continue;
        }
        double v = FLinestyle.DashLength(FCurDashIndex);
        for (std::size_t pieces = 0; pieces < x.MaxPieces(FLinestyle); ++pieces) {
            const TPoint3D Q = E;
            // c is already a scaled distance and must not be multiplied by x.S again.
            E = c <= 0 ? Q + d * (std::fabs(v) * x.S) : Q + d * c;
            s += (E - Q).VectorLength();
            c = std::max(s - L, 0.0);
            if (c > 0) E = B;
            if (std::fabs(v) <= 1e-8)
                x.Dot(Q, false);
            else if (v > 0)
                x.Dash(Q, E);
            else if (!x.Geometry.GapTextNeedsRoom || L - s > std::fabs(v) * x.S)
                PlaceText(x, Q, E, c);
            // The index moves on once the element is complete; with a carry the next segment reads
            // the same element again.
            if (c == 0) v = NextDashLength();
            if (s > L) break;
        }
    }
    x.Collect = false;
}

void TCAD_LType::GetLTypePoints(const TCAD_Entity& aEntity, TCAD_EntityList* aEntityList) {
    if (!aEntityList) return;
    aEntityList->SetListType(eltLinetype);
    TCAD_Document* doc = aEntity.ParentEntityList() ? aEntity.ParentEntityList()->Document() : nullptr;
    // The target list's document stands in for an entity that has no parent list or whose list has
    // no document.
    if (!doc) doc = aEntityList->Document();
    if (!doc || !FParentlist) return;

    doc->CurrentColIndex = aEntity.ColIndex();
    doc->CurrentEntityhandle.clear();
    // The current line type and layer come back however the explosion ends.
    struct TRestore {
        TCAD_Document& Doc;
        TCAD_LType* LType;
        TCAD_Layer* Layer;
        ~TRestore() {
            Doc.CurrentLType = LType;
            Doc.CurrentLayer = Layer;
        }
    } restore{*doc, doc->CurrentLType, doc->CurrentLayer};
    // Must follow the construction of restore, which has saved the previous values. Entry 0 is
    // "Continuous" in a table filled by CreateStandardLTypes.
    doc->CurrentLType = &doc->LTypes.Items(0);
    doc->CurrentLayer = &doc->Layers.Items(doc->Layers.IndexOfID(aEntity.LayerID()));
    aEntityList->Clear();

    TExplosion x{*doc,
                 aEntity,
                 *aEntityList,
                 aEntity.LineTypeScale() * doc->Globals.LTScale(),
                 FLinestyle.PatternLength,
                 static_cast<std::uint8_t>(aEntity.Visibility() ? 0 : 1),
                 aEntity.LTypeGeometry(),
                 false,
                 {}};
    switch (x.Geometry.Kind) {
        case TLTypeGeometry::gkStraight:
            ExplodeStraight(x, x.Geometry.A, x.Geometry.B);
            break;
        case TLTypeGeometry::gkPaths: {
            // A zero ThicknessEdge means no edges. Otherwise path 0 alone supplies their starting
            // points, so further paths add none.
            const bool edges = !(x.Geometry.ThicknessEdge == TPoint3D{});
            for (std::size_t p = 0; p < x.Geometry.Paths.size(); ++p) {
                if (x.Geometry.Paths[p].size() < 2) continue;
                ExplodePath(x, x.Geometry.Paths[p], edges && p == 0);
            }
            // Loops over a copy because Dash appends to Edges whenever Collect is set, which would
            // invalidate the iterators.
            const std::vector<TPoint3D> ends = x.Edges;
            for (const TPoint3D& P : ends) x.Dash(P, P + x.Geometry.ThicknessEdge);
            break;
        }
        case TLTypeGeometry::gkNone:
            break;
    }
}

void TCAD_LTypeList::Clear(bool aCreateStandard) {
    // Dropped before the items are freed, so the document does not keep a pointer to a deleted
    // line type.
    if (FDocument) FDocument->CurrentLType = nullptr;
    ClearItems();
    if (!aCreateStandard) return;
    CreateStandardLTypes();
    if (FDocument) FDocument->CurrentLType = &Items(0);
}

// Each pattern length is the sum of the absolute dash lengths, as 5 + 5 + 0 + 5 = 15 for the
// dash-dotted one. "Continuous" has to stay first, since Clear and GetLTypePoints take entry 0.
void TCAD_LTypeList::CreateStandardLTypes() {
    struct TStandard {
        const char* Name;
        const char* Description;
        double PatternLength;
        std::vector<double> Dashes;
    };
    const TStandard standards[] = {
        {"Continuous", "Solid __________", 0, {}},
        {"Dashed line", "Dashed line - - - - - ", 10, {5, -5}},
        {"Dotted line", "Dotted line . . . . . . .", 5, {-5, 0}},
        {"Dash-dotted line", "Dash-dotted line - . - . - . - ", 15, {5, -5, 0, -5}},
        {"Dash-dot-dotted line", "Dash-dot-dotted line - . . - . .", 20, {5, -5, 0, -5, 0, -5}},
    };
    for (const auto& s : standards) {
        TCAD_LType* lt = NewLType(s.Name);
        lt->Description = s.Description;
        lt->Flag70 = 0;
        TLinestyle& style = lt->Linestyle();
        style.PatternLength = s.PatternLength;
        style.Flag73 = static_cast<std::uint8_t>(s.Dashes.size());
        style.dashlength = s.Dashes;
        // One empty element per dash lets PlaceText look up any gap; its Flag74 of 0 means no
        // text.
        for (std::size_t i = 0; i < s.Dashes.size(); ++i) style.complexelement.NewItem();
        if (FDocument) lt->SetHandle(FDocument->Globals.IncHandseed());
    }
}

TCAD_LType* TCAD_LTypeList::NewLType(const std::string& aName) {
    auto lt = std::make_unique<TCAD_LType>(aName, this);
    // The free ID is chosen before the new entry joins the table, which then owns it; the caller
    // gets a plain pointer.
    lt->SetID(GetLocalFree_LTypeID());
    return &Items(Add(std::move(lt)));
}

bool TCAD_LTypeList::Delete(int aIndex) {
    // Without a document there is no current index to protect and no warning, but "Continuous" is
    // still refused.
    const int current = FDocument ? FDocument->GetCurrentLTypeIndex() : -1;
    return EraseUnlessProtected(aIndex, aIndex == IndexOfName("Continuous") || aIndex == current, [this] {
        if (FDocument) FDocument->Warn(ctxCanNotDeleteLType, "Can not delete LType");
    });
}

void TCAD_LTypeList::SaveToDXF(ICadExchangeLineTypes& aLineTypes) const {
    SaveEachToDXF(aLineTypes);
}

}  // namespace pzw
