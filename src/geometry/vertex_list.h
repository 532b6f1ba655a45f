// Polyline vertices with bulges, and their expansion into the drawn chain of points.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/point3d.h"

namespace pzw {

// One face of a polyface mesh: the vertex numbers of its up to four corners.
struct TPolyFace {
    std::array<std::int32_t, 4> nf{};
};
using TFaceList = std::vector<TPolyFace>;

class TCAD_List {
  public:
    std::int32_t ID() const { return FID; }
    void SetID(std::int32_t aID) { FID = aID; }
    std::int32_t ParentID() const { return FParentID; }
    void SetParentID(std::int32_t aParentID) { FParentID = aParentID; }

  protected:
    std::int32_t FID = 0;
    std::int32_t FParentID = 0;
};

// One vertex in the form of a polyline vertex of an exchanged drawing.
class TVXVertex {
  public:
    TPoint3D FP;
    std::string FHandle;
    double FStartwidth = 0.0;
    double FEndwidth = 0.0;
    // Tangent of a quarter of the included angle of the arc to the next vertex;
    // positive counter-clockwise, 0 straight.
    double FBulge = 0.0;
    double FTangente = 0.0;
    TPoint3D FExtrusion;
    // Bit value 16 marks a spline frame control point.
    std::int32_t FFlag70 = 0;
    std::int32_t FFlag71 = 0;
    std::int32_t FFlag72 = 0;
    std::int32_t FFlag73 = 0;
    std::int32_t FFlag74 = 0;

    double X() const { return FP.x; }
    double Y() const { return FP.y; }
    double Z() const { return FP.z; }
    void assign(const TVXVertex& source) { *this = source; }
};

class TVertexList : public TCAD_List {
  public:
    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises std::out_of_range outside 0 .. Count - 1.
    TVXVertex& Items(int aIndex);
    const TVXVertex& Items(int aIndex) const;
    void Clear() { FItems.clear(); }

    // A new vertex with the extrusion (0, 0, 1), appended.
    TVXVertex& NewItem();
    // False when the vertex could not be created or appended.
    bool AddPoint(const TPoint3D& P, double Bulge);
    // The list owns the vertex from then on; an index outside 0 .. Count raises.
    void Insert(int Index, std::unique_ptr<TVXVertex> Vertex);
    // Empties the list, then copies every vertex of a non-null source.
    void Assign(const TVertexList* source);

    TPointList ToPointList() const;
    TBulgeList ToBulgeList() const;
    void Move(const TPoint3D& vector);
    // Counter-clockwise about the z axis through the origin.
    void Rotate(double angleInDeg);
    void FromOcsToWcs(const TPoint3D& aOcsAxis);
    void FromWcsToOcs(const TPoint3D& aOcsAxis);

    // The drawn points of a polyline that may hold spline frame points (vertex flag 16).
    // Bit value 1 of Flag70 closes the outline. An empty list raises std::out_of_range.
    TPointList GetPolylinePoints(std::uint8_t Flag70, bool SPLFrame, std::uint8_t Segments) const;
    // The drawn points of a plain polyline; every arc start stands twice in a row.
    TPointList GetPolylinePoints(std::int32_t Flag70, std::uint8_t Segments) const;

  private:
    std::vector<std::unique_ptr<TVXVertex>> FItems;
};

}  // namespace pzw
