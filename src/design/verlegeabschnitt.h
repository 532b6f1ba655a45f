// Layout sections and layout lists of the European and Swiss stud-rail layout: the section base,
// the list base with its distance and length rules, the per-code rule sets shared by the angular
// and the half-orthogonal lists, the split of a string's studs into rails and the direction
// region of a point. Lengths in the global length unit (mm for these codes), angles in degrees
// counter-clockwise from +x about the support centre.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/point3d.h"
#include "parameter/core/domain_enums.h"
#include "parameter/core/type_defs.h"

namespace pzw {

namespace catalogue {
struct TAnchorEUDB;
}
class TCustomStuetze;
class TCustomBeton;
class TStahlpilz;
class TCustomResultEU;
class TCustomSchienenstrangList;

// Base of every layout section.
class TCustomVerlegeabschnitt {
  public:
    virtual ~TCustomVerlegeabschnitt() = default;
    // Copies the string count and the no-strings flag; a null source changes nothing.
    virtual void Assign(const TCustomVerlegeabschnitt* aSource);
    int AnzahlRails() const { return FAnzahlRails; }

    std::int32_t FAnzahlRails = 0;
    bool FNoRails = false;
};

// The stud counts of the rails of one string.
using TAnchorIntegerList = std::vector<std::int32_t>;

// Where one string of a section lies: its direction, the point it radiates from, its start
// distance from that point (joint width included) and the index of its section (-1 where the
// list does not number its sections).
struct TStrangLage {
    double FAngle = 0.0;
    TPoint3D FM;
    double FStart = 0.0;
    std::int32_t FIndexVerlegebereich = -1;
};

// Integer arithmetic of the layout: halves to even (RoundToInt of units/checked_int.h: saturated
// at the ends of the int range, NaN giving 0), and integer division truncating toward zero.
int RoundEven(double aValue);
int DivTrunc(int aValue, int aDivisor);

// Base of every European layout list: the distance and length rules. The design-code lists
// override them (TSiaVerlegeRegeln, TEc2VerlegeRegeln below); the rules use no list state.
class TCustomVerlegeabschnittList {
  public:
    virtual ~TCustomVerlegeabschnittList() = default;

    // Reach of the outer control perimeter for a studded extent ls.
    virtual double GetBereichAussen(double ls, double aNutzhoehe) const = 0;
    virtual bool IsEinVerlegebereich(const TCustomStuetze& aStuetze) const;
    // Position of the first stud for equal spacing: half the spacing.
    virtual int GetErsteLaengeStandard(double aAnkerabstand, double aNutzhoehe, double aEindringtiefe,
                                       TBauteilposition aBauteilposition) const;
    // Position of the first stud for the optimised layouts.
    virtual int GetErsteLaengeOptimiert(double aAnkerabstand, double aNutzhoehe, double aEindringtiefe,
                                        TBauteilposition aBauteilposition) const;
    // First spacing s1.
    virtual int GetFirstAnkerabstand(TVerlegeart aVerlegeart, double aNutzhoehe, double aEindringtiefe,
                                     TBauteilposition aBauteilposition) const;
    // Spacing s2 of the further studs; 0 for the equal-spacing layouts.
    virtual int GetSecondAnkerabstand(TVerlegeart aVerlegeart, double aNutzhoehe, double aEindringtiefe,
                                      double ls, double aSlFirst, const catalogue::TAnchorEUDB& aPZW,
                                      int aAnkeranzahl, int aAnkerAnzahlC) const;
    // As GetSecondAnkerabstand, the studs of area C reaching 0.8 d (foundations).
    int GetSecondAnkerabstandFundament(TVerlegeart aVerlegeart, double aNutzhoehe, double aEindringtiefe,
                                       double ls, double aSlFirst, const catalogue::TAnchorEUDB& aPZW,
                                       int aAnkeranzahl, int aAnkerAnzahlC) const;
    // End of area C.
    virtual double GetBereichC(double aNutzhoehe, double aEindringtiefe) const;

    // Direction region of P seen from the support centre.
    static TPZWDirection GetQuadrant(const TPoint3D& P);
    // The stud counts of the rails of one string for the optimised divided layouts (C = studs of
    // area C) and for the standard divided layout. Fewer than two studs give one rail of them (or
    // none for zero).
    static void SplitAnchorsOptimized(int aAnkeranzahl, TAnchorIntegerList& aList, int aAnkerAnzahlC);
    static void SplitAnchorsStandard(int aAnkeranzahl, TAnchorIntegerList& aList);

    // Lays the strings of every section into aStranglist (cleared first) with aAnkeranzahl studs
    // each, aAnkerAnzahlC of them in area C, by the routine of the placing type, design code and
    // member; sets the first distances and the area extents of R and sorts the strings.
    // aStahlpilz may be null.
    void VerlegeStraenge(const catalogue::TAnchorEUDB& aPZW, TCustomSchienenstrangList& aStranglist,
                         const TCustomBeton& aBeton, const TCustomStuetze& aStuetze,
                         const TStahlpilz* aStahlpilz, TCustomResultEU& R,
                         TAnkerLaengeRundungstype aAnkerlaengeRundungsType, TVerlegeart aVerlegeart,
                         TBemessungsvorschriftPZW aBemessungsverfahren, int aAnkeranzahl,
                         int aAnkerAnzahlC) const;

  protected:
    // The strings of the sections in list order for result R, measured from aOutline, the start
    // distances increased by aFugenbreite.
    virtual void GetStrangLagen(const TPointList& aOutline, double aFugenbreite, const TCustomResultEU& R,
                                std::vector<TStrangLage>& aLagen) const = 0;
    // Kind of the strings the list lays.
    virtual TLeistenanordnung GetLeistenanordnung() const = 0;

    // The spacing rule of GetSecondAnkerabstand with a = the reach of the studs of area C.
    static int SecondSpacing(TVerlegeart aVerlegeart, double a, double ls, double aSlFirst,
                             const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl, int aAnkerAnzahlC);
};

// Upper limit of the first spacing of the Swiss lists.
double GetMaxFirstAnkerabstand(double aNutzhoehe);
// Foundations: foundation plate, single and strip footing.
bool IsFundament(TBauteilposition aBauteilposition);

// The Swiss rules: distances from dv = GetPositionLastAnchorC(d, e).
template <class TBase>
class TSiaVerlegeRegeln : public TBase {
  public:
    using TBase::TBase;
    virtual double GetPositionLastAnchorC(double aNutzhoehe, double aEindringtiefe) const = 0;

    double GetBereichAussen(double ls, double aNutzhoehe) const override { return ls + 0.5 * aNutzhoehe; }
    double GetBereichC(double aNutzhoehe, double aEindringtiefe) const override {
        return aNutzhoehe - aEindringtiefe;
    }
    int GetErsteLaengeOptimiert(double aAnkerabstand, double aNutzhoehe, double aEindringtiefe,
                                TBauteilposition) const override {
        return 5 * RoundEven((GetPositionLastAnchorC(aNutzhoehe, aEindringtiefe) - aAnkerabstand) / 5.0);
    }
    int GetFirstAnkerabstand(TVerlegeart aVerlegeart, double aNutzhoehe, double aEindringtiefe,
                             TBauteilposition) const override;
    int GetSecondAnkerabstand(TVerlegeart aVerlegeart, double aNutzhoehe, double aEindringtiefe, double ls,
                              double aSlFirst, const catalogue::TAnchorEUDB& aPZW, int aAnkeranzahl,
                              int aAnkerAnzahlC) const override {
        return TCustomVerlegeabschnittList::SecondSpacing(aVerlegeart,
                                                          GetPositionLastAnchorC(aNutzhoehe, aEindringtiefe),
                                                          ls, aSlFirst, aPZW, aAnkeranzahl, aAnkerAnzahlC);
    }
};

// The first spacing of the Swiss lists for a given dv.
int SiaFirstAnkerabstand(TVerlegeart aVerlegeart, double aNutzhoehe, double aDv);

template <class TBase>
int TSiaVerlegeRegeln<TBase>::GetFirstAnkerabstand(TVerlegeart aVerlegeart, double aNutzhoehe,
                                                   double aEindringtiefe, TBauteilposition) const {
    return SiaFirstAnkerabstand(aVerlegeart, aNutzhoehe, GetPositionLastAnchorC(aNutzhoehe, aEindringtiefe));
}

// The Eurocode rules: the base rules except on foundations.
template <class TBase>
class TEc2VerlegeRegeln : public TBase {
  public:
    using TBase::TBase;
    double GetBereichAussen(double ls, double aNutzhoehe) const override { return ls + 1.5 * aNutzhoehe; }
    int GetErsteLaengeStandard(double aAnkerabstand, double aNutzhoehe, double aEindringtiefe,
                               TBauteilposition aBauteilposition) const override {
        if (IsFundament(aBauteilposition)) return 5 * RoundEven(0.3 * aNutzhoehe / 5.0);
        return TBase::GetErsteLaengeStandard(aAnkerabstand, aNutzhoehe, aEindringtiefe, aBauteilposition);
    }
    int GetErsteLaengeOptimiert(double aAnkerabstand, double aNutzhoehe, double aEindringtiefe,
                                TBauteilposition aBauteilposition) const override {
        if (IsFundament(aBauteilposition)) return 5 * RoundEven(0.3 * aNutzhoehe / 5.0);
        return TBase::GetErsteLaengeOptimiert(aAnkerabstand, aNutzhoehe, aEindringtiefe, aBauteilposition);
    }
    int GetFirstAnkerabstand(TVerlegeart aVerlegeart, double aNutzhoehe, double aEindringtiefe,
                             TBauteilposition aBauteilposition) const override {
        if (IsFundament(aBauteilposition)) return 5 * RoundEven(0.5 * aNutzhoehe / 5.0);
        return TBase::GetFirstAnkerabstand(aVerlegeart, aNutzhoehe, aEindringtiefe, aBauteilposition);
    }
};

// dv of the plain Swiss lists and of the assessment lists.
inline double SiaPositionLastAnchorC(double aNutzhoehe, double aEindringtiefe) {
    return (aNutzhoehe - aEindringtiefe) * 1.0;
}
inline double Sia04PositionLastAnchorC(double aNutzhoehe, double aEindringtiefe) {
    return (aNutzhoehe - aEindringtiefe) * 1.125;
}

}  // namespace pzw
