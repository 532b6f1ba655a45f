// Slab openings: rectangles and circles stored as plan outlines around the support centre, in
// the global display length unit, and the sector of directions an opening covers seen from a
// base point (the part of a control perimeter in its shadow does not count).
#pragma once

#include <utility>

#include <memory>
#include <string>
#include <vector>

#include "geometry/point3d.h"
#include "geometry/point_list.h"
#include "parameter/core/custom_parameter.h"
#include "parameter/core/domain_enums.h"
#include "parameter/persistence/geometry_persist.h"
#include "persist/persist_lists.h"
#include "units/quantities.h"

namespace pzw {

// Persisted with its fields FList (the outline as an array of points), FValid and
// FAussparungstyp.
class TAussparung : public TCustomParameter {
    PZW_PERSIST_CLASS(TAussparung)
  public:
    TAussparung() = default;

    // An opening has no inputs of its own to reset.
    void Initialize() override {}
    // Copies the outline, Valid and the shape.
    void Assign(const TAussparung& aSource);

    // Corners (M.x - b/2, M.y + d/2), (M.x - b/2, M.y - d/2), (M.x + b/2, M.y - d/2),
    // (M.x + b/2, M.y + d/2), z = 0: b is the extent in x, d in y.
    void InitRectangle(const TPoint3D& M, double b, double d);
    // 32 points on the circle of diameter D about M, starting at angle 0, not closed.
    void InitCircle(const TPoint3D& M, double D);
    // Tells the opening that its outline was edited directly. Sector angles are computed from
    // the current outline on every query, so nothing has to be dropped.
    void NotifyChange() {}

    // Mean x and y of the outline, z = 0; the origin when there are no points.
    TPoint3D MittelPunkt() const;
    // Extent in x and in y (for an outline without points -4294967294, from the inverted
    // limits of GetPoint3DListLimits).
    double Width() const;
    double Height() const;
    // Rebuilds a rectangle or circle from its current centre and size (after a drag).
    void RoundPosition();

    // The sector seen from aBase, degrees counter-clockwise from +x. A sector across the
    // direction 0 runs from a negative start angle, e.g. -20 to 20 rather than 20 to 340.
    double StartAngle(const TPoint3D& aBase) const;
    double EndAngle(const TPoint3D& aBase) const;
    // The same by the Eurocode 2 rule, which widens a rectangle seen narrower than
    // sqrt(Width x Height) to that width.
    double StartAngle_EC(const TPoint3D& aBase) const;
    double EndAngle_EC(const TPoint3D& aBase) const;
    // Start and end angle together, for the price of one.
    std::pair<double, double> Sector(const TPoint3D& aBase) const;
    std::pair<double, double> Sector_EC(const TPoint3D& aBase) const;

    // The shading drawn inside the opening's edge in plan: along the left and the bottom edge of
    // a rectangle a band a sixth of its width and of its height wide, on the left of a circle a
    // crescent a sixth of its diameter wide; nothing for other shapes.
    TPointList BorderShadow() const;

    TPoint3DList& Border() { return FList; }
    const TPoint3DList& Border() const { return FList; }
    bool Valid() const { return FValid; }
    TAussparungsTyp Typ() const { return FAussparungstyp; }
    void SetTyp(TAussparungsTyp aTyp) { FAussparungstyp = aTyp; }

    TPoint3DList FList;
    bool FValid = true;
    TAussparungsTyp FAussparungstyp = atNone;

  private:
    // Directions of the outline points seen from aBase, degrees in [0, 360]; by the Eurocode 2
    // rule the two of the widened rectangle instead when it is widened.
    std::vector<double> OutlineAngles(const TPoint3D& aBase) const;
    std::vector<double> OutlineAngles_EC(const TPoint3D& aBase) const;
};

// The openings of a slab, owned, in the order of creation; persisted as the list of its
// openings.
class TAussparungList : public TObjectList<TAussparung> {
    PZW_PERSIST_CLASS(TAussparungList)
  public:
    // The most openings a position can have: the openings page adds no more, and a project file
    // with more in one position is refused.
    static constexpr int kMaxCount = 10;

    TAussparungList() = default;
    TAussparungList(const TAussparungList&) = delete;
    TAussparungList& operator=(const TAussparungList&) = delete;

    TAussparung* NewAussparung();
    TAussparung* NewCircle(const TPoint3D& M, double D);
    TAussparung* NewRect(const TPoint3D& M, double b, double d);
    // Empties the list, then appends a copy of every opening of aSource in order.
    void Assign(const TAussparungList& aSource);
    // Every outline coordinate converted from aFromUnit into the global display length unit.
    void Convert(TLengthUnit aFromUnit);
    // "+" with at least one opening, "-" without (report tables).
    std::string IsAussparungToString() const { return FItems.empty() ? "-" : "+"; }
    // Whether aValue may bound the sector of aItem (its start when aIsStartWinkel, else its
    // end) without falling into the sector of another opening seen from aBase. An opening
    // whose own bound equals aValue is not in the way.
    bool IsValidAngle(double aValue, bool aIsStartWinkel, const TAussparung* aItem,
                      const TPoint3D& aBase) const;

    int Count() const { return static_cast<int>(FItems.size()); }
    TAussparung& operator[](int aIndex) { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    const TAussparung& operator[](int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    // Removes and frees one opening; an index out of range raises std::out_of_range.
    void Delete(int aIndex);
};

// The list held by value in its owner (the slab), persisted like an owned nested object.
PZW_PERSIST_DECLARE_TYPE(TAussparungList);

}  // namespace pzw
