// The half-orthogonal arrangement: straight strips along the support sides (strings at right
// angles to the side) and arc strips at rounded corners (strings radiating from the arc centre),
// their growth rules, the simple strip lists that compare lines with arcs, and the per-code lists.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "design/opening_obstacles.h"
#include "design/verlegeabschnitt.h"

namespace pzw {

class TCustomRundschnitt;
class TCustomResult;

class TCustomVerlegeabschnittHalfOrthogonal : public TCustomVerlegeabschnitt {
  public:
    void Assign(const TCustomVerlegeabschnitt* aSource) override;
    virtual double CalcAngle(int aIndex) const = 0;
    // aResult may be null.
    virtual TPoint3D CalcM(int aIndex, const TCustomResult* aResult) const = 0;
    virtual double CalcStart(const TPointList& aPoints, double aDelta) const = 0;
    virtual bool IsStrangInBereich(double aAngle, const TPoint3D& M) const = 0;
    virtual bool IsValidPoint(const TPoint3D& TP) const = 0;

    TPZWDirection FDirection = qNothing;
};

class TVerlegeabschnittHalfOrthogonalLine : public TCustomVerlegeabschnittHalfOrthogonal {
  public:
    void Assign(const TCustomVerlegeabschnitt* aSource) override;
    double Laenge() const { return FP1.Distance(FP2); }
    // Distance of the outer strings from the strip ends.
    double GetRandabstand(const TCustomResult* aResult) const;
    double CalcAngle(int aIndex) const override;
    TPoint3D CalcM(int aIndex, const TCustomResult* aResult) const override;
    double CalcStart(const TPointList&, double aDelta) const override { return aDelta; }
    bool IsStrangInBereich(double aAngle, const TPoint3D& M) const override;
    bool IsValidPoint(const TPoint3D& TP) const override;

    TPoint3D FP1;
    TPoint3D FP2;
};

class TVerlegeabschnittHalfOrthogonalArc : public TCustomVerlegeabschnittHalfOrthogonal {
  public:
    void Assign(const TCustomVerlegeabschnitt* aSource) override;
    double Range() const;
    double CalcAngle(int aIndex) const override;
    TPoint3D CalcM(int, const TCustomResult*) const override { return FM; }
    double CalcStart(const TPointList& aPoints, double aDelta) const override;
    bool IsStrangInBereich(double aAngle, const TPoint3D& MP) const override;
    bool IsValidPoint(const TPoint3D& TP) const override;

    TPoint3D FM;
    double FEndangle = 0.0;
    double FStartAngle = 0.0;
    bool FIsKreis = false;
};

// Strip comparers: the reference points' directions, the first quadrant after the fourth; and
// the length (range) per string of the simple lists.
struct TVerlegeabschnittComparer_HalfOrthogonal {
    int Compare(const TCustomVerlegeabschnittHalfOrthogonal& aLeft,
                const TCustomVerlegeabschnittHalfOrthogonal& aRight) const;
};
struct TAbschnittLineComparer {
    int Compare(const TVerlegeabschnittHalfOrthogonalLine& aLeft,
                const TVerlegeabschnittHalfOrthogonalLine& aRight) const;
};
struct TAbschnittArcComparer {
    int Compare(const TVerlegeabschnittHalfOrthogonalArc& aLeft,
                const TVerlegeabschnittHalfOrthogonalArc& aRight) const;
};

// Line or arc strips of the half-orthogonal list, not owned, sortable by their comparer.
template <class T, class TCmp>
class TSimpleVerlegeabschnittslist {
  public:
    void Sort() {
        std::stable_sort(FItems.begin(), FItems.end(),
                         [](const T* l, const T* r) { return TCmp().Compare(*l, *r) < 0; });
    }
    std::vector<T*> FItems;
};

class TSimpleVerlegeabschnittListLine
    : public TSimpleVerlegeabschnittslist<TVerlegeabschnittHalfOrthogonalLine, TAbschnittLineComparer> {
  public:
    // The longest strip length per string over the strips with strings; 0 when none has one.
    double MaxLengthPerRail(double r) const;
};

class TSimpleVerlegeabschnittListArc
    : public TSimpleVerlegeabschnittslist<TVerlegeabschnittHalfOrthogonalArc, TAbschnittArcComparer> {
  public:
    // The longest arc length at radius r per string; 0 when no strip has a string.
    double MaxLengthPerRail(double r) const;
};

// The first of the owned strips on which TP lies (IsValidPoint); null when none.
template <class TStrip>
TStrip* FirstStripAt(const std::vector<std::unique_ptr<TStrip>>& aObjects, const TPoint3D& TP) {
    for (const auto& s : aObjects)
        if (s->IsValidPoint(TP)) return s.get();
    return nullptr;
}

// Stable sort of the owned strips by a comparer answering -1, 0 or 1; nothing without one.
template <class TStrip, class TCmp>
void SortStrips(std::vector<std::unique_ptr<TStrip>>& aObjects, const TCmp& aComparer) {
    if (!aComparer) return;
    std::stable_sort(aObjects.begin(), aObjects.end(),
                     [&aComparer](const auto& l, const auto& r) { return aComparer(*l, *r) < 0; });
}

class TCustomVerlegeabschnittHalfOrthogonalList : public TCustomVerlegeabschnittList {
  public:
    using TComparer = std::function<int(const TCustomVerlegeabschnittHalfOrthogonal&,
                                        const TCustomVerlegeabschnittHalfOrthogonal&)>;
    explicit TCustomVerlegeabschnittHalfOrthogonalList(TComparer aComparer = {})
        : FComparer(std::move(aComparer)) {}

    static std::unique_ptr<TCustomVerlegeabschnittHalfOrthogonalList> Make(TBemessungsvorschriftPZW aCode,
                                                                           TComparer aComparer = {});
    static TComparer DefaultComparer();

    bool IsEinVerlegebereich(const TCustomStuetze& aStuetze) const override;

    // Builds the strips from the perimeter (aStahlpilz may be null when none is present).
    void InitializeRundschnitt(const TCustomRundschnitt& aRundschnitt, const TCustomStuetze& aStuetze,
                               bool aIsStahlpilzVorhanden, const TStahlpilz* aStahlpilz, bool aMakeCut);
    void InitializeRoundColumn(const TCustomStuetze& aStuetze, bool aMakeCut);
    void Cut(TPZWDirection aDirection);
    void MergeNeighbours(std::size_t i, std::size_t j);
    // Takes out of every strip the part from which a string would reach one of aObstacles: a
    // string starting where the layout starts it (the strip's CalcStart with aOutline and
    // aFugenbreite) and running aReach beyond that start. A line strip keeps the pieces of its
    // side beside the blocked parts, an arc strip the sub-ranges of its angles; a strip with
    // nothing left goes. Call it before the strings are counted. Answers whether a strip lost a
    // part.
    bool KeepClearOf(const std::vector<TStrangObstacle>& aObstacles, const TPointList& aOutline,
                     double aFugenbreite, double aReach);
    THalfOrthogonalTyp AddInitRails();
    THalfOrthogonalTyp AddRails(THalfOrthogonalTyp aTyp, const TCustomResult* aCurrentResult,
                                double aZulAbstand, double aNutzhoehe);
    int GetAnzahlRails() const;
    TCustomVerlegeabschnittHalfOrthogonal* GetVerlegebereichAtPoint(const TPoint3D& TP) const;
    void Sort();

    void VerlegeSchienen(const catalogue::TAnchorEUDB& aPZW, TCustomSchienenstrangList& aStranglist,
                         const TCustomBeton& aBeton, const TCustomStuetze& aStuetze,
                         const TStahlpilz* aStahlpilz, TCustomResultEU& R,
                         TAnkerLaengeRundungstype aAnkerlaengeRundungsType, TVerlegeart aVerlegeart,
                         TBemessungsvorschriftPZW aBemessungsverfahren, int aAnkeranzahl,
                         int aAnkerAnzahlC) const {
        VerlegeStraenge(aPZW, aStranglist, aBeton, aStuetze, aStahlpilz, R, aAnkerlaengeRundungsType,
                        aVerlegeart, aBemessungsverfahren, aAnkeranzahl, aAnkerAnzahlC);
    }

    std::vector<std::unique_ptr<TCustomVerlegeabschnittHalfOrthogonal>> FObjects;

  protected:
    void GetStrangLagen(const TPointList& aOutline, double aFugenbreite, const TCustomResultEU& R,
                        std::vector<TStrangLage>& aLagen) const override;
    TLeistenanordnung GetLeistenanordnung() const override { return leaHalfOrthogonal; }

  private:
    THalfOrthogonalTyp AddRailsGeometric(double x);
    THalfOrthogonalTyp AddRailsStatic(const TCustomResult* aCurrentResult, double aNutzhoehe);
    THalfOrthogonalTyp AddRailsLongestLines();
    bool HasLongSingleRailLine() const;
    int GetMaxArcRails() const;
    bool HasWideLine(double x) const;
    THalfOrthogonalTyp AddRailsWideLines(double x);
    void AddArcRails(int aCount, int aFullCircleCount);
    template <class T>
    std::vector<T*> StripsOf() const;

    TComparer FComparer;
};

class TCustomVerlegeabschnittlistHalfOrthogonalSIA
    : public TSiaVerlegeRegeln<TCustomVerlegeabschnittHalfOrthogonalList> {
  public:
    using TSiaVerlegeRegeln::TSiaVerlegeRegeln;
};

class TVerlegeabschnittlistHalfOrthogonalSIA : public TCustomVerlegeabschnittlistHalfOrthogonalSIA {
  public:
    using TCustomVerlegeabschnittlistHalfOrthogonalSIA::TCustomVerlegeabschnittlistHalfOrthogonalSIA;
    double GetPositionLastAnchorC(double d, double e) const override { return SiaPositionLastAnchorC(d, e); }
};

class TVerlegeabschnittlistHalfOrthogonalSIA04 : public TCustomVerlegeabschnittlistHalfOrthogonalSIA {
  public:
    using TCustomVerlegeabschnittlistHalfOrthogonalSIA::TCustomVerlegeabschnittlistHalfOrthogonalSIA;
    double GetPositionLastAnchorC(double d, double e) const override {
        return Sia04PositionLastAnchorC(d, e);
    }
};

class TVerlegeabschnittlistHalfOrthogonalEC2
    : public TEc2VerlegeRegeln<TCustomVerlegeabschnittHalfOrthogonalList> {
  public:
    using TEc2VerlegeRegeln::TEc2VerlegeRegeln;
};

}  // namespace pzw
