// The angular arrangement: sectors around centre points, built from a control perimeter, cut to
// the free side of the slab, sharing the strings of a result by opening angle; and its per-code
// lists.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "design/verlegeabschnitt.h"

namespace pzw {

class TCustomRundschnitt;

// An angular sector whose strings radiate from FMittelpunkt.
class TVerlegeabschnittAngular : public TCustomVerlegeabschnitt {
  public:
    void Assign(const TCustomVerlegeabschnitt* aSource) override;

    // Opening angle; equal start and end make a full circle (360).
    double Angle() const;
    double Flaeche(double aRadius) const;
    // Whether W lies between S and E counter-clockwise, bounds included.
    static bool IsWinkelInBereich(double W, double S, double E);
    // Whether the sector lies wholly in the dead zone from S to E.
    bool IsInTotemBereich(double S, double E) const;
    double Winkelhalbierende() const;
    // Direction of string aIndex of the sector's FAnzahlRails strings (not normalised).
    double Position(int aIndex) const;
    // Distance from aMittelpunkt along the ray in direction aDefAngle to the outline, plus aDelta;
    // 0 when the ray (10000 long) meets no edge.
    static double CalcStart(const TPointList& aPoints, const TPoint3D& aMittelpunkt, double aDefAngle,
                            double aDelta);
    double CalcStart(const TPointList& aPoints, double aDefAngle, double aDelta) const {
        return CalcStart(aPoints, FMittelpunkt, aDefAngle, aDelta);
    }
    // The sector's share of aAnzahl strings (see CalcAnzahlProAbschnitt); updates the remaining
    // count and the remaining share.
    void CalcAnzahlRails(int& aAnzahl, double& aPercentage, bool aLastItem, double aAges);

    double FStartAngle = 0.0;
    double FEndangle = 0.0;
    TPoint3D FMittelpunkt;
    bool Fdeltastart = true;
    bool Fdeltaend = true;
};

// Rank of a direction region in the order of the start-angle comparer.
int DirectionRank(TPZWDirection aDirection);

// Ascending opening angle, then start angle, then direction of the centre.
struct TVerlegeabschnittComparer_Oeffnungswinkel {
    int Compare(const TVerlegeabschnittAngular& aLeft, const TVerlegeabschnittAngular& aRight) const;
};
// By the region of the centre, then (same centre) by start angle, sectors across 0 degrees from
// below the x axis upwards.
struct TVerlegeabschnittComparer_Startwinkel {
    int Compare(const TVerlegeabschnittAngular& aLeft, const TVerlegeabschnittAngular& aRight) const;
};

// The sectors of one layout run; owns them.
class TCustomVerlegeabschnittAngularList : public TCustomVerlegeabschnittList {
  public:
    using TComparer = std::function<int(const TVerlegeabschnittAngular&, const TVerlegeabschnittAngular&)>;

    // Without a comparer Sort keeps the order the sectors were made in.
    explicit TCustomVerlegeabschnittAngularList(TComparer aComparer = {}) : FComparer(std::move(aComparer)) {}

    // The list of a design code: Eurocode, Swiss (every Swiss and assessment code), none (null)
    // for the North American codes.
    static std::unique_ptr<TCustomVerlegeabschnittAngularList> Make(TBemessungsvorschriftPZW aCode,
                                                                    TComparer aComparer = {});

    template <class TCmp>
    static TComparer ComparerOf() {
        return [](const TVerlegeabschnittAngular& l, const TVerlegeabschnittAngular& r) {
            return TCmp().Compare(l, r);
        };
    }

    bool IsEinVerlegebereich(const TCustomStuetze& aStuetze) const override;
    double GetBereichC(double aNutzhoehe, double aEindringtiefe) const override;

    // Builds the sectors from the perimeter's runs of regular segments; with aMakeCut cuts them
    // to the free side of the support and shares out which take no strings.
    virtual void InitializeRundschnitt(const TCustomRundschnitt& aRundschnitt, const TCustomStuetze& aStuetze,
                                       int aAnzahlSchienenstraenge, bool aMakeCut);
    // Cuts all sectors (or the one at aIndex) by the dead zone from aStart to aEnd.
    void Cut(double aStart, double aEnd);
    void Cut(std::size_t aIndex, double aStart, double aEnd);
    void FitToQuadrant();
    // Opening angles of the sectors that take strings.
    double Ages() const;
    double Flaeche(double aRadius) const;
    void CalcAnzahlProAbschnitt(int aAnzahl);
    bool CheckVerlegeabschnitt(double aAngle) const;
    int GetVerlegeabschnittIndex(double aAngle, const TPoint3D& aMittelpunkt,
                                 bool aForceSameMittelpunkt) const;
    TPoint3D GetClosestMittelpunkt(double aAngle) const;
    void SetComparer(TComparer aComparer) { FComparer = std::move(aComparer); }
    // Stable sort with the list's comparer.
    void Sort();

    // Lays the strings (see VerlegeStraenge), then, when allowed, converts strings between long
    // ones into intermediate strings.
    void VerlegeSchienen(const catalogue::TAnchorEUDB& aPZW, TCustomSchienenstrangList& aStranglist,
                         const TCustomBeton& aBeton, const TCustomStuetze& aStuetze,
                         const TStahlpilz* aStahlpilz, TCustomResultEU& R,
                         TAnkerLaengeRundungstype aAnkerlaengeRundungsType, bool aZwischenschienenMoeglich,
                         int aAnzahlLangeStraenge, TVerlegeart aVerlegeart,
                         TBemessungsvorschriftPZW aBemessungsverfahren, int aAnkeranzahl,
                         int aAnkerAnzahlC) const;
    // Adds an intermediate string between neighbouring strings of one sector, carrying copies of
    // the rails after the first.
    void VerlegeZwischenelemente(TCustomSchienenstrangList& aStranglist, const TCustomBeton& aBeton,
                                 const TCustomStuetze& aStuetze, const TStahlpilz* aStahlpilz,
                                 TVerlegeart aVerlegeart, const TCustomResultEU& R) const;

    std::vector<std::unique_ptr<TVerlegeabschnittAngular>> FObjects;

  protected:
    void GetStrangLagen(const TPointList& aOutline, double aFugenbreite, const TCustomResultEU& R,
                        std::vector<TStrangLage>& aLagen) const override;
    TLeistenanordnung GetLeistenanordnung() const override { return leaAngular; }

  private:
    TComparer FComparer;
};

class TCustomVerlegeabschnittlistAngularSIA : public TSiaVerlegeRegeln<TCustomVerlegeabschnittAngularList> {
  public:
    using TSiaVerlegeRegeln::TSiaVerlegeRegeln;
};

class TVerlegeabschnittlistAngularSIA : public TCustomVerlegeabschnittlistAngularSIA {
  public:
    using TCustomVerlegeabschnittlistAngularSIA::TCustomVerlegeabschnittlistAngularSIA;
    double GetPositionLastAnchorC(double d, double e) const override { return SiaPositionLastAnchorC(d, e); }
};

class TVerlegeabschnittlistAngularSIA04 : public TCustomVerlegeabschnittlistAngularSIA {
  public:
    using TCustomVerlegeabschnittlistAngularSIA::TCustomVerlegeabschnittlistAngularSIA;
    double GetPositionLastAnchorC(double d, double e) const override {
        return Sia04PositionLastAnchorC(d, e);
    }
};

class TVerlegeabschnittlistAngularEC2 : public TEc2VerlegeRegeln<TCustomVerlegeabschnittAngularList> {
  public:
    using TEc2VerlegeRegeln::TEc2VerlegeRegeln;
};

}  // namespace pzw
