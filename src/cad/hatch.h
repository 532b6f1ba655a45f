// The hatch: an area bounded by boundary paths (entity lists of lines, arcs, ellipses and
// lightweight polylines), drawn as a solid fill or as families of pattern lines clipped to the
// boundary, the boundary edges drawn too.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad/entity.h"

namespace pzw {

// One family of pattern lines: its direction (radians), a point of line 0, the step from one
// line to the next and the dash items (positive dash, negative gap, 0 dot; none: continuous).
struct THatchpatterndata {
    double PatternLineAngle = 0;
    TPoint2D PatternLineBasePoint;
    TPoint2D PatternLineOffset;
    std::int16_t NumberOfDashLengthItems = 0;
    std::vector<double> DashLength;
};
using THatchPatternDataArray = std::vector<THatchpatterndata>;
using TCAD_EntityListArray = std::vector<std::unique_ptr<TCAD_EntityList>>;

// The contours handed to the tessellator.
class TKonturlistcollection {
  public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TPointList& Items(int i) { return *FItems[static_cast<std::size_t>(i)]; }
    const TPointList& Items(int i) const { return *FItems[static_cast<std::size_t>(i)]; }
    // The number of points over all contours.
    std::size_t CountElements() const;
    // A new empty contour at the end.
    TPointList& NewItem();

  private:
    std::vector<std::unique_ptr<TPointList>> FItems;
};

// One primitive the tessellator made: a GL mode and its vertices (single precision).
struct TTessPrimitive {
    GLenum Mode = GL_TRIANGLES;
    std::vector<std::array<float, 3>> Vertices;
};
// The odd-winding fill of the contours for the normal (0, 0, aNormalZ): triangles, fans and
// strips. Runs on the CPU; any thread.
std::vector<TTessPrimitive> TessellateContours(const TKonturlistcollection& aContours, double aNormalZ);

// What the pattern generation made of the pattern definitions.
enum THatchPatternStatus : std::uint8_t {
    hpsOk,
    // A definition whose lines have no spacing (offset along the lines) was left out.
    hpsNoSpacing,
    // A definition whose dashes have no length (all dots) was left out: it never advances.
    hpsNoAdvance,
    // A definition that would need more than kMaxPatternLines lines over the boundary was left out.
    hpsTooManyLines
};

// Path list flag bits.
inline constexpr std::int32_t kHatchExternalPath = 1;
inline constexpr std::int32_t kHatchOutermostPath = 16;
// Bit of an arc's or ellipse's VXFlag in a boundary path: counter-clockwise edge.
inline constexpr std::int32_t kHatchCounterClockwiseEdge = 128;

class THatch_ : public TPoint_ {
  public:
    static constexpr int kMaxPatternLines = 100000;
    static constexpr int kMaxDashSteps = 1000;

    THatch_() { FEntityKind = 20; }
    // A hatch with the pattern name; aSolidFill 1 fills.
    THatch_(const std::string& aName, std::uint8_t aSolidFill, double aAngle, const TPoint3D& aP1);
    ~THatch_() override;
    int SortOrder() const override { return 80; }

    // The setters of the values compare first (the lists take the new one always) and mark the
    // hatch changed, which rebuilds contours and pattern.
    const std::string& Name() const { return FName; }
    void SetName(const std::string& v);
    double Flag41() const { return FFlag41; }
    void SetFlag41(double v) { SetChanged(FFlag41, v); }
    double Flag47() const { return FFlag47; }
    void SetFlag47(double v) { SetChanged(FFlag47, v); }
    double Flag52() const { return FFlag52; }
    void SetFlag52(double v) { SetChanged(FFlag52, v); }
    bool SolidFill() const { return FSolidFill; }
    void SetSolidFill(bool v) { SetChanged(FSolidFill, v); }
    bool Flag71() const { return FFlag71; }
    void SetFlag71(bool v) { SetChanged(FFlag71, v); }
    // Hatch style: 0 every contour, 1 the outermost, 2 only the external ones.
    std::uint8_t Flag75() const { return FFlag75; }
    void SetFlag75(std::uint8_t v) { SetChanged(FFlag75, v); }
    std::uint8_t Flag76() const { return FFlag76; }
    void SetFlag76(std::uint8_t v) { SetChanged(FFlag76, v); }
    std::uint8_t Flag77() const { return FFlag77; }
    void SetFlag77(std::uint8_t v) { SetChanged(FFlag77, v); }
    std::uint8_t Flag78() const { return FFlag78; }
    void SetFlag78(std::uint8_t v) { SetChanged(FFlag78, v); }
    const TPointList& SeedPoints() const { return FSeedPoints; }
    void SetSeedPoints(const TPointList& v);
    const THatchPatternDataArray& PatternLineData() const { return FPatternLineData; }
    void SetPatternLineData(const THatchPatternDataArray& v);
    const std::vector<std::string>* SourceBoundaries() const { return FSourceBoundaries.get(); }
    void SetSourceBoundaries(std::unique_ptr<std::vector<std::string>> v) {
        FSourceBoundaries = std::move(v);
    }
    // The boundary paths; the hatch owns them.
    const TCAD_EntityListArray& PathListArray() const { return FPathlistarray; }
    void SetPathListArray(TCAD_EntityListArray v);
    // A new empty path of the hatch's document with the flags; the caller fills it and then marks
    // the hatch changed.
    TCAD_EntityList& NewPath(std::int32_t aListFlag);

    // One closed contour per path in the hatch's object coordinates.
    const std::vector<TPointList>& Contours() const { return FPointListarray; }
    // The pattern pieces (lines and points), colour index 0.
    const TCAD_EntityList* HatchEntities() const { return FHatchentities.get(); }
    THatchPatternStatus PatternStatus() const { return FPatternStatus; }
    // The contours joined into one polygon by bridges, as far as the style takes them.
    TPointList CombinedOutline() const;

    // Rebuilds contours and pattern, hands the thickness to the path entities.
    void NotifyChange(TGLQMTSceneObject* Sender) override;
    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
    // A hatch object with the boundary paths as loops (their entities written too) and, for the
    // user pattern "_USER", the pattern definitions as raw group codes.
    ICadExchangeEntity* SaveToDXF(ICadExchangeBlock& aBlock) const override;

    // No snap points: the hatch is only listed when the pick square touches it.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    bool IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    bool IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) override;
    bool IsIntersection(TPoint, int, const TFangContextInfo&, TFangResult&) override { return false; }
    // Moves the boundary paths and the pattern's base points; the pattern keeps its place on the
    // boundary.
    void Move_(const TPoint3D& Relativ_dPoint) override;

    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const THatch_& s);

  protected:
    void RebuildExtents() override;
    void ParentListChanged() override;

  private:
    template <class T, class V>
    void SetChanged(T& aField, const V& aValue) {
        if (aField == aValue) return;
        aField = aValue;
        NotifyChange(this);
    }
    void RebuildContours();
    void RebuildPattern();
    // The pieces of one definition.
    THatchPatternStatus AddPatternLines(const THatchpatterndata& aData, const TPointList& aOutline);
    void EmitIntersections(const THatchpatterndata& aData, const TPoint3D& Qi, TPointList& aPoints,
                           const TPointList& aPolygon);
    void AddDashes(const THatchpatterndata& aData, const TPoint3D& Qi, const TPoint3D& S, const TPoint3D& E);
    TCAD_EntityList& Pieces();

    TCAD_EntityListArray FPathlistarray;
    std::string FName;
    std::vector<TPointList> FPointListarray;
    double FFlag41 = 0;
    double FFlag47 = 0;
    double FFlag52 = 0;
    bool FSolidFill = false;
    bool FFlag71 = false;
    std::uint8_t FFlag75 = 0;
    std::uint8_t FFlag76 = 0;
    std::uint8_t FFlag77 = 0;
    std::uint8_t FFlag78 = 0;
    TPointList FSeedPoints;
    THatchPatternDataArray FPatternLineData;
    std::unique_ptr<std::vector<std::string>> FSourceBoundaries;
    std::unique_ptr<TCAD_EntityList> FHatchentities;
    THatchPatternStatus FPatternStatus = hpsOk;
};

}  // namespace pzw
