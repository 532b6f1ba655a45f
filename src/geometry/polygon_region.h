// A plane region made of whole grid cells, built from a closed integer outline by the even-odd
// rule, and the test whether two such regions share a cell.
//
// Cell (i, j) is the half-open square [i, i+1) x [j, j+1); it belongs to the region when its
// centre lies inside the outline; a centre exactly on a slanted edge counts when the edge is its
// left boundary (centres never lie on horizontal edges). So two rectangles that only share an
// edge share no cell: the lower and left edges of a rectangle are inside, the upper and right
// ones outside, as with raster regions.
//
// The region is never rasterised cell by cell: it is swept row by row, and rows between two
// outline vertices whose active edges are all vertical are taken in one step.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace pzw {

struct TIntPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
    friend bool operator==(const TIntPoint&, const TIntPoint&) = default;
};

class TPolygonRegion {
  public:
    // Coordinates must lie within +-MaxCoordinate; larger ones cannot form a region.
    static constexpr std::int64_t MaxCoordinate = std::int64_t{1} << 30;

    // The region of the closed outline through aPoints (the last point joins the first);
    // none when the outline has fewer than three points or a coordinate out of range.
    static std::optional<TPolygonRegion> Create(const std::vector<TIntPoint>& aPoints);

    // Whether the two regions share at least one cell.
    static bool Intersects(const TPolygonRegion& aLeft, const TPolygonRegion& aRight);

    // The cell ranges [first, second) of row j, ascending and disjoint.
    std::vector<std::pair<std::int64_t, std::int64_t>> RowSpans(std::int64_t j) const;

    struct TEdge {
        std::int64_t x1, y1, x2, y2;  // y1 < y2
    };

  private:
    TPolygonRegion() = default;
    friend class TRegionSweep;

    std::vector<TEdge> FEdges;  // non-horizontal edges sorted by y1
    std::int64_t FMinY = 0;
    std::int64_t FMaxY = 0;
};

}  // namespace pzw
