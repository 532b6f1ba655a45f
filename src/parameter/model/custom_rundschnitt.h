// The base of every punching-shear control perimeter: a closed chain of segments around a
// support at the origin, with the builder steps, rotation and mirroring, the measures the
// design checks read (u, A, line centroid, W1), grouping of the counted runs and the drawing
// export. The per-code builders derive from it.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "geometry/point3d.h"
#include "parameter/core/domain_enums.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/rundschnittabschnitt.h"
#include "parameter/model/stahlpilz_info.h"
#include "parameter/seams/cad_entities.h"
#include "persist/persist_lists.h"

namespace pzw {

class TCustomBeton;
class TCustomStuetze;
class TLoadEU;
class TStahlpilz;

// The owned segments of a perimeter, persisted as the list of its segments. Read and changed
// like a vector of owning pointers.
class TRundschnittabschnittList : public TObjectList<TRundschnittabschnitt> {
    PZW_PERSIST_CLASS(TRundschnittabschnittList)
  public:
    using TItems = std::vector<std::unique_ptr<TRundschnittabschnitt>>;

    TItems::iterator begin() { return FItems.begin(); }
    TItems::iterator end() { return FItems.end(); }
    TItems::const_iterator begin() const { return FItems.begin(); }
    TItems::const_iterator end() const { return FItems.end(); }
    std::size_t size() const { return FItems.size(); }
    bool empty() const { return FItems.empty(); }
    const std::unique_ptr<TRundschnittabschnitt>& front() const { return FItems.front(); }
    const std::unique_ptr<TRundschnittabschnitt>& back() const { return FItems.back(); }
    const std::unique_ptr<TRundschnittabschnitt>& at(std::size_t aIndex) const { return FItems.at(aIndex); }
    void push_back(std::unique_ptr<TRundschnittabschnitt> aItem) { FItems.push_back(std::move(aItem)); }
    void clear() { FItems.clear(); }
};

// The list held by value in its perimeter, persisted like an owned nested object.
PZW_PERSIST_DECLARE_TYPE(TRundschnittabschnittList);

class TCustomRundschnitt : public TObject {
    PZW_PERSIST_CLASS(TCustomRundschnitt)
  public:
    using TAbschnittList = TRundschnittabschnittList;

    TCustomRundschnitt() = default;
    virtual ~TCustomRundschnitt() = default;
    TCustomRundschnitt(const TCustomRundschnitt&) = delete;
    TCustomRundschnitt& operator=(const TCustomRundschnitt&) = delete;

    // A new perimeter of the builder class registered for the design code
    // (parameter/code_classes.h); none while no class is registered for it, exactly as for a
    // value outside the ten codes. Callers test for it.
    static std::unique_ptr<TCustomRundschnitt> Make(TBemessungsvorschriftPZW aBemessungsvorschrift);

    // The builders of the per-code perimeters: the chain at distance Radius around the column
    // (at its centre, x along A), around the steel shear head, or the chain whose area relieves
    // the soil pressure. Each clears the chain first; the base builds nothing more.
    virtual void InitRundschnitt(const TCustomStuetze& aStuetze, const TCustomBeton& aBeton, double Nutzhoehe,
                                 double Radius, bool aIs6DSchnitt);
    virtual void InitRundschnittStahlpilz(const TStahlpilz& aStahlpilz, const TCustomBeton& aBeton,
                                          double Nutzhoehe, double Radius, bool aIs6DSchnitt);
    virtual void InitRundschnitt_Bodenpressung(const TCustomStuetze& aStuetze, const TCustomBeton& aBeton,
                                               double Nutzhoehe, double Radius, bool aIs6DSchnitt);
    // The soil-pressure chain of a code whose perimeter follows the design load (the support
    // reduced to the area Vd needs in compression): the influence lengths and the wall reach as
    // the caller gives them, fcd for aBerechnungsverfahren. The base builds nothing more.
    virtual void InitRundschnitt_Bodenpressung(const TCustomStuetze& aStuetze, const TCustomBeton& aBeton,
                                               const TLoadEU& aLoad, double Nutzhoehe, double Einflusslaenge,
                                               double Einflusslaenge30Grad, double Radius, double C30Grad,
                                               TBemessungsvorschriftPZW aBerechnungsverfahren);
    // The soil-pressure chain around a steel shear head: the chain around the head here.
    virtual void InitRundschnitt_BodenpressungStahlpilz(const TStahlpilz& aStahlpilz,
                                                        const TCustomBeton& aBeton, double Nutzhoehe,
                                                        double Radius, bool aIs6DSchnitt) {
        InitRundschnittStahlpilz(aStahlpilz, aBeton, Nutzhoehe, Radius, aIs6DSchnitt);
    }
    // Clears the list, then a full circle of radius aDurchmesser / 2 + aAbstand (AddKreis).
    virtual void InitKreis(double aDurchmesser, double aAbstand);
    // Turns every segment about the origin by aAngle degrees; the order stays.
    virtual void Rotate(double aAngle);
    // Mirrors at the y axis; arcs stay counter-clockwise and the list order is reversed.
    virtual void Mirror();
    // The sector of directions an opening covers seen from aBase; the Eurocode perimeters
    // widen it by their own rule.
    virtual double GetGapStartAngle(const TAussparung& aGap, const TPoint3D& aBase) const {
        return aGap.StartAngle(aBase);
    }
    virtual double GetGapEndAngle(const TAussparung& aGap, const TPoint3D& aBase) const {
        return aGap.EndAngle(aBase);
    }
    // Both, computed once: the pair of GetGapStartAngle and GetGapEndAngle.
    virtual std::pair<double, double> GetGapSector(const TAussparung& aGap, const TPoint3D& aBase) const {
        return aGap.Sector(aBase);
    }
    // Draws the counted runs as open polylines (drawing unit cm, see GetScale).
    virtual void AsEntityList(ICADEntityList& aEntityList, bool aDashedLine) const;

    bool AlwaysFlup() const { return FAlwaysFlup; }
    void SetAlwaysFlup(bool aValue) { FAlwaysFlup = aValue; }
    const TAbschnittList& List() const { return FList; }
    int Count() const { return static_cast<int>(FList.size()); }
    TRundschnittabschnitt& Item(int aIndex) { return *FList.at(static_cast<std::size_t>(aIndex)); }
    const TRundschnittabschnitt& Item(int aIndex) const {
        return *FList.at(static_cast<std::size_t>(aIndex));
    }
    void Clear() { FList.clear(); }
    // Ascending global start angle, then global end angle (equal segments in any order).
    void Sort();

    // Sum of the counted lengths minus aDeltaU.
    double u(double aDeltaU = 0.0) const;
    // Signed area of AsArea, positive for the counter-clockwise chain; 0 without segments.
    double A() const;
    // The chain as a closed polygon, arcs with 1024 chords per full turn; every kind of
    // segment takes part. Empty without segments.
    TPointList AsArea() const;
    // Centroid of the counted line; the origin when nothing counts.
    TPoint3D Linienschwerpunkt() const;
    // Plastic modulus of the counted line about its centroid (x and y).
    TPoint3D W1() const;
    // Degrees covered by rtRegularGap segments, seen from their rail-axis centres.
    double GetSummeWinkel() const;
    // Display length unit to drawing centimetres: 0.1 for mm, 2.54 otherwise.
    static double GetScale();
    bool IsGestoert() const;
    bool IsEinmalGestoert() const;
    bool GetAnglesWennEinmalGestoert(double& aStartAngle, double& aEndAngle) const;
    // Numbers the runs of regular segments; a run wrapping past the list end is one group.
    void Group();
    bool GetAnglesForGroup(int aGroupIndex, double& aStartAngle, double& aEndAngle) const;
    // Splits the pieces at the horizontal and vertical lines through S (reach 10000 either
    // side), then sorts the list. Edge pieces are never split; a crossing within 1e-6 of an
    // end point makes no new piece; an arc crossed twice by one line becomes three pieces.
    void IntersectSchwerpunkt(const TPoint3D& S);
    // Whether the opening counts for this perimeter: it overlaps the enclosed area (on the 1 mm
    // raster of PolygonsOverlap) and, with a steel shear head, does not overlap the head.
    bool IsAussparungInRundschnitt(const TAussparung& aGap, const TStahlpilzInfo& aStahlPilzInfo) const;
    // Cuts the perimeter by every valid opening: the pieces in an opening's shadow, seen from
    // their rail-axis centres, take the gap kinds. With aSchnitt6d the openings' Valid flags are
    // decided first (IsAussparungInRundschnitt); the other sections cut by the flags as they
    // stand. At a wall corner an opening whose centre lies in the first quadrant is not valid.
    void IntersectGaps(TAussparungList& aGaps, const TStahlpilzInfo& aStahlPilzInfo, bool aSchnitt6d,
                       bool IsWandecke);
    // The first segment in list order that P1-P2 crosses, with the crossing point.
    bool IntersectLine(const TPoint3D& P1, const TPoint3D& P2, TPoint3D& P) const;

    // Full circle of radius aDurchmesser / 2 + aAbstand about the origin as four quarter arcs,
    // appended to aRundschnitt without clearing it.
    static void AddKreis(TCustomRundschnitt& aRundschnitt, double aDurchmesser, double aAbstand);

    bool FAlwaysFlup = false;
    TAbschnittList FList;

  protected:
    // Walking step of the builders: aP1 := aP2, aP2 := aPunkt, then a segment from aP1 to aP2
    // unless the two are equal. Local angles are set for arcs (aRadius not 0).
    void AddAbschnitt(TPoint3D& aP1, TPoint3D& aP2, const TPoint3D& aPunkt, const TPoint3D& aMittelpunkt,
                      const TPoint3D& aMittelPunktSchienenAchse, double aRadius, TRundschnitttyp aTyp);
    // Appends a segment with these end points and radius, everything else at its default.
    TRundschnittabschnitt& NewAbschnitt(const TPoint3D& aP1, const TPoint3D& aP2, double aRadius);

  private:
    // Cuts by the openings, all at once: splits each piece at the sector bounds that fall on it,
    // marks the pieces inside a sector, sorts (rundschnitt_cuts.cpp).
    void CutByGaps(const std::vector<const TAussparung*>& aGaps);
    // Sort with the global start and end angle of each piece given (aligned with the list).
    void SortByAngles(const std::vector<std::pair<double, double>>& aAngles);
    // IsAussparungInRundschnitt with the enclosed area aArea (AsArea) already at hand.
    static bool IsAussparungInArea(const TPointList& aArea, const TAussparung& aGap,
                                   const TStahlpilzInfo& aStahlPilzInfo);
    // Splits the piece at index aIndex at X (which lies on it); the remainder is appended.
    bool SplitAtPoint(std::size_t aIndex, const TPoint3D& X);
    // Number of disturbed runs, counting stops above aStopAbove.
    int CountDisturbedRuns(int aStopAbove) const;
};

}  // namespace pzw
