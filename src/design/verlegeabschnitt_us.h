// The North American stud-rail layout: rails run straight out from the free faces of the support,
// perpendicular to each face (from the four quarters of a round column in the axis directions).
// One layout section per free side finds the free stretches of the face for a rail width and
// length (openings in front of the side block positions once the rails come near them), the
// least and most rails the side takes, shares a total count over the sides and places each side's
// rails evenly within its stretches. Every length here is in millimetres about the support centre;
// only the governing-opening distance handed to the control perimeter is in the display unit.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "design/rundschnitt_us.h"

namespace pzw {

class TAussparung;
class TAussparungList;
class TCustomStuetze;

// A plan point in single precision, as the rail starts are kept.
struct TPointF {
    float X = 0.0f;
    float Y = 0.0f;
};

// Where one rail starts (inner end, mm) and the direction it runs in (0, 90, 180 or 270).
struct TSchienenStart {
    TPointF Start;
    std::int32_t AngleDeg = 0;
};
using TSchienenStartList = std::vector<TSchienenStart>;

// One opening as one side sees it: its lateral extent and the outward distance of its near edge
// from the support centre (at least 0).
class TGap {
  public:
    TGap(double aStart, double aEnde, double aDistLimit)
        : FStart(aStart), FEnde(aEnde), FDistLimit(aDistLimit) {}

    double FStart;
    double FEnde;
    double FDistLimit;
};
using TGapList = std::vector<std::unique_ptr<TGap>>;

// Ascending distance of the near edge.
struct TGapComparer {
    int Compare(const TGap& aLeft, const TGap& aRight) const;
};

// One free stretch of a side: a lateral interval in which rails may lie (FStart and FEnde are
// the outer edges of the outermost possible rails).
class TVerlegeStrecke {
  public:
    TVerlegeStrecke(double aStart, double aEnde) : FStart(aStart), FEnde(aEnde) {}

    // Places k rails: settles the pinned ends for k and the spacing one rail more would have.
    void SetAnzahlRails(int k);
    // Spacing of k rails between the limits of even spacing; an end whose rail would fall
    // outside its possible centre gets pinned there (the flag is set). 0 when k rails do not fit;
    // for k = 0 nothing is pinned; one rail pinned at both ends gives the room of the stretch.
    double CalcRailDist(int k, bool& aFirst, bool& aLast) const;
    // Appends the lateral centres of the placed rails.
    void GetRailPositions(std::vector<double>& aPositions) const;

    double FStart;
    double FEnde;
    std::int32_t FMaxAnzahlRails = 0;
    double FStartMitRand = 0.0;
    double FEndeMitRand = 0.0;
    double FFirstRailsPos = 0.0;
    double FLastRailPos = 0.0;
    std::int32_t FAnzahlRails = 0;
    bool FFirstGesetzt = false;
    bool FLastGesetzt = false;
    double FVirtualRailDist = 0.0;

  private:
    // The limits d and e of even spacing for k rails (a pinned end at its possible centre) and
    // the number of spacings between them.
    double Grenzen(int k, bool aFirst, bool aLast, double& d, double& e) const;
};

// The free stretches of a side, owned, sorted by position and without overlaps.
class TVerlegeStreckeList {
  public:
    void Clear() { FItems.clear(); }
    TVerlegeStrecke& Add(double aStart, double aEnde);
    int Count() const { return static_cast<int>(FItems.size()); }
    TVerlegeStrecke& operator[](int aIndex) { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    const TVerlegeStrecke& operator[](int aIndex) const {
        return *FItems.at(static_cast<std::size_t>(aIndex));
    }

    // Removes [aLo, aHi] from the stretches; true when that changed any.
    bool Ausschneiden(double aLo, double aHi);
    // Sets the possible rail centres of each stretch for rail width b (dropping stretches too
    // narrow for one rail) and the rails each holds at spacing s; the sum, where two close
    // neighbours lose one rail together.
    int CalcMaxAnzahlRails(double b, double s);
    // Shares n rails over the stretches, evenly by the mean spacing of the side.
    void VerteileSchienen(int n);
    // The centres of the placed rails of every stretch in order.
    void GetRailPositions(std::vector<double>& aPositions) const;

    std::vector<std::unique_ptr<TVerlegeStrecke>> FItems;
};

// One side of the support in its own frame: x outward along FDirection, the lateral axis y the
// direction turned by +90 degrees, measured from the support centre line.
class TVerlegeAbschnittUS {
  public:
    TVerlegeAbschnittUS(int aAngleDeg, double aRadius, double aRandStart, double aRandEnde);
    virtual ~TVerlegeAbschnittUS() = default;
    TVerlegeAbschnittUS(const TVerlegeAbschnittUS&) = delete;
    TVerlegeAbschnittUS& operator=(const TVerlegeAbschnittUS&) = delete;

    // Stores the rail width b and sets the first and last possible rail centre.
    virtual void SetSchienenBreite(double aSchienenBreite) = 0;
    // The free stretches and the least and most rails for rail length L.
    virtual void UpdateRailCount(double aSchienenLaenge);
    // The lateral interval [aLo, aHi] that aGap newly blocks when the rails grow from aLold to
    // aLnew; false when it blocks nothing new.
    virtual bool GetGapBereich(const TGap& aGap, double& aLo, double& aHi, double aLnew,
                               double aLold) const = 0;
    // The lateral centres of the side's placed rails (at most FAnzahlRails).
    virtual void GetRailPositions(std::vector<double>& aPositions) const;
    // Inner end of the rail at lateral position y.
    virtual TPointF GetRailStart(double y) const = 0;

    double VerlegeLaenge() const { return FLastRailPos - FFirstRailPos; }
    void UpdateVerlegeBereiche(double aSchienenLaenge);
    // The openings in front of the side (aAussparungen in the display length unit), nearest first.
    void InitGapList(const TAussparungList& aAussparungen);
    // Appends one rail start per placed rail.
    void VerlegeSchienen(TSchienenStartList& aList) const;
    // Outward distance (display unit) from the face to the opening that leaves the side without
    // any rail position at any rail length; the largest double when no opening does.
    double AbstandMassgebendesGap() const;

    TPointF FDirection;
    std::int32_t FAngleDeg;
    double FSchienenBreite = 0.0;
    double FMinSchienenAbstand = 0.0;
    double FMaxSchienenAbstand = 0.0;
    double FMinAbstandGap = 0.0;
    double FSchienenLaenge = 0.0;
    std::int32_t FMinAnzahlRails = 0;
    std::int32_t FMaxAnzahlRails = 0;
    std::int32_t FAnzahlRails = 0;
    double FRadius;
    double FRandStart;
    double FRandEnde;
    double FFirstRailPos = 0.0;
    double FLastRailPos = 0.0;
    TGapList FAllGaps;
    TVerlegeStreckeList FVerlegeBereiche;
};

// A straight face of width B at FSchienenStart = depth / 2 from the centre.
class TVerlegeAbschnittUSLinie : public TVerlegeAbschnittUS {
  public:
    TVerlegeAbschnittUSLinie(int aAngleDeg, double aBreite, double aHoehe, double aRandStart,
                             double aRandEnde);

    void SetSchienenBreite(double aSchienenBreite) override;
    bool GetGapBereich(const TGap& aGap, double& aLo, double& aHi, double aLnew, double aLold) const override;
    TPointF GetRailStart(double y) const override;

    double FSchienenStart;
    double FBreite;
};

// The face of a continuous wall: evenly spaced rails over the whole face, openings never cut it.
class TVerlegeAbschnittUSWand : public TVerlegeAbschnittUSLinie {
  public:
    using TVerlegeAbschnittUSLinie::TVerlegeAbschnittUSLinie;

    void SetSchienenBreite(double aSchienenBreite) override;
    void UpdateRailCount(double aSchienenLaenge) override;
    bool GetGapBereich(const TGap& aGap, double& aLo, double& aHi, double aLnew, double aLold) const override;
    void GetRailPositions(std::vector<double>& aPositions) const override;
};

// A quarter of a round column of radius FRadius; the rails touch the circle with their inner edge.
class TVerlegeAbschnittUSRund : public TVerlegeAbschnittUS {
  public:
    TVerlegeAbschnittUSRund(int aAngleDeg, double aRadius, double aRandStart, double aRandEnde);

    void SetSchienenBreite(double aSchienenBreite) override;
    bool GetGapBereich(const TGap& aGap, double& aLo, double& aHi, double aLnew, double aLold) const override;
    TPointF GetRailStart(double y) const override;

  private:
    // The lateral interval the gap blocks for rail length L; empty as [0, 0].
    void BlockedInterval(const TGap& aGap, double L, double& aLo, double& aHi) const;
};

// The layout sections of one support in creation order, and the sums of their rail counts.
class TVerlegeabschnittUSList {
  public:
    // Rebuilds the sections for the support (drops the openings).
    void InitAbschnitte(const TCustomStuetze& aStuetze);
    // Every section takes its openings from the slab's; nothing happens for null.
    void InitGapLists(const TAussparungList* aAussparungen);
    // Rail width, least and greatest spacing and clear distance to openings (mm) for every
    // section, then the counts for rail length 0.
    void ResetRailCounts(double aSchienenBreite, double aMinAbstand, double aMaxAbstand,
                         double aMinAbstandGap);
    // The stretches and counts of every section for rail length L (mm), and their sums.
    void UpdateRailCounts(double aSchienenlaenge);
    // Shares aAnzahl rails over the sections; none when aAnzahl lies outside the list's range.
    void VerlegeSchienenAnzahl(int aAnzahl);
    // Shares aAnzahl rails and lists the start of every placed rail (aList cleared first).
    void VerlegeSchienen(int aAnzahl, TSchienenStartList& aList);
    // Rails assigned to the sections at aAngle.
    int SchienenAnzahlByAngle(int aAngle) const;
    // AbstandMassgebendesGap of the last section at aAngle; 0 when there is none.
    double AbstandMassgebendesGap(int aAngle) const;

    std::vector<std::unique_ptr<TVerlegeAbschnittUS>> FObjects;
    std::int32_t FMinAnzahlRails = 0;
    std::int32_t FMaxAnzahlRails = 0;
};

// The governing opening of a side for the outer control perimeter, from a rail layout built for
// the support.
class TMassgebendesGapUS : public IMassgebendesGapUS {
  public:
    double AbstandMassgebendesGap(const TCustomStuetze& aStuetze, const TAussparungList& aGaps,
                                  double aRailWidth, double aMinSpacing, double aMaxSpacing,
                                  double aMinGapDistance, double aAngle) const override;
};

}  // namespace pzw
