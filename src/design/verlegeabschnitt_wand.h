// The shear-zone strips of the approval variant of the Eurocode: straight strips along the long
// sides of continuous walls and long columns, each laying its strings at right angles to the
// side with the spacings of that side's check values; the strip lists built from the control
// perimeter (wall faces, or the divider segments of a long column clipped to the column or the
// steel head) and their order. Lengths in the global length unit (mm), angles in degrees.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "design/verlegeabschnitt_halforthogonal.h"

namespace pzw {

class TBetonEU;
class TCustomRundschnitt;
class TResultEC2_Z90_9_901Wand;
class TResultEC2_Z90_9_901Stuetze;
class TStahlpilz;

class TVerlegeabschnittHalfOrthogonalLineWand : public TVerlegeabschnittHalfOrthogonalLine {
  public:
    void AddRail() { ++FAnzahlRails; }

    using TVerlegeabschnittHalfOrthogonalLine::CalcM;
    // Reference point of string inx: FP1 plus, along the strip, the edge distance aQ where the
    // slab edge of aRaender lies at the strip's start (else sQ / 2) and inx spacings sQ.
    TPoint3D CalcM(int inx, TStuetzeRaenderSet aRaender, double aQ, double sQ) const;

    // Replaces the strings of this side in aStranglist by FAnzahlRails strings of aAnkeranzahl
    // studs (aAnkerAnzahlC of them in area C) with the check values of the side, and sets the
    // first distances and area extents of R. Nothing happens when R has no check values for the
    // side. The wall form measures the strings from the slab edge of the wall; the column form
    // sets them sQ / 2 from the strip's start.
    void VerlegeSchienen(const catalogue::TAnchorEUDB& aPZW, TCustomSchienenstrangList& aStranglist,
                         const TBetonEU& aBeton, const TCustomStuetze& aStuetze, TResultEC2_Z90_9_901Wand& R,
                         TAnkerLaengeRundungstype aAnkerlaengeRundungsType, TVerlegeart aVerlegeart,
                         int aAnkeranzahl, int aAnkerAnzahlC) const;
    void VerlegeSchienen(const catalogue::TAnchorEUDB& aPZW, TCustomSchienenstrangList& aStranglist,
                         const TBetonEU& aBeton, const TCustomStuetze& aStuetze,
                         TResultEC2_Z90_9_901Stuetze& R, TAnkerLaengeRundungstype aAnkerlaengeRundungsType,
                         TVerlegeart aVerlegeart, int aAnkeranzahl, int aAnkerAnzahlC) const;
};

// Orders strips by descending x of their start point.
struct TVerlegeabschnittComparer_Wand {
    int Compare(const TVerlegeabschnittHalfOrthogonalLineWand& aLeft,
                const TVerlegeabschnittHalfOrthogonalLineWand& aRight) const;
};

// The list base of the shear-zone strips; owns them.
class TVerlegeabschnittlistEC2Ex : public TCustomVerlegeabschnittList {
  public:
    using TComparer = std::function<int(const TVerlegeabschnittHalfOrthogonalLineWand&,
                                        const TVerlegeabschnittHalfOrthogonalLineWand&)>;
    explicit TVerlegeabschnittlistEC2Ex(TComparer aComparer = {}) : FComparer(std::move(aComparer)) {}
    // The comparer of the wall strips.
    static TComparer WandComparer();

    double GetBereichAussen(double ls, double aNutzhoehe) const override { return ls + 1.5 * aNutzhoehe; }
    // One string on every strip.
    THalfOrthogonalTyp AddInitRails();
    // The first strip on which P lies (seen from its side); null when none.
    TVerlegeabschnittHalfOrthogonalLineWand* GetVerlegebereichAtPoint(const TPoint3D& P) const;
    // Stable sort by the comparer; nothing without one.
    void Sort();

    std::vector<std::unique_ptr<TVerlegeabschnittHalfOrthogonalLineWand>> FObjects;

  protected:
    // The strips lay their own strings (VerlegeSchienen of the strip): the list lays none.
    void GetStrangLagen(const TPointList&, double, const TCustomResultEU&,
                        std::vector<TStrangLage>&) const override {}
    TLeistenanordnung GetLeistenanordnung() const override { return leaHalfOrthogonalWand; }

    // A new strip from a perimeter segment's unit normal: on the right or left face at x = +-hx
    // between the segment's ends clipped to +-hy (top and bottom faces at y = +-hy when
    // aWithTopBottom); a strip without a side for any other normal.
    static std::unique_ptr<TVerlegeabschnittHalfOrthogonalLineWand> MakeStrip(const TPoint3D& P1,
                                                                              const TPoint3D& P2, double hx,
                                                                              double hy, bool aWithTopBottom);

    TComparer FComparer;
};

// One strip per wall face reached by the perimeter.
class TVerlegeabschnittlistEC2Wand : public TVerlegeabschnittlistEC2Ex {
  public:
    using TVerlegeabschnittlistEC2Ex::TVerlegeabschnittlistEC2Ex;
    // The design code is not used.
    static std::unique_ptr<TVerlegeabschnittlistEC2Wand> Make(TBemessungsvorschriftPZW aBemessungsvorschrift,
                                                              TComparer aComparer = {});
    // Rebuilds the strips: one per regular (or gap) segment, in perimeter order.
    void InitializeRundschnitt(const TCustomRundschnitt& aRundschnitt, const TCustomStuetze& aStuetze);
};

// The shear-zone strips of a long column, one per face the perimeter's divider segments reach.
class TVerlegeabschnittlistEC2Stuetze : public TVerlegeabschnittlistEC2Ex {
  public:
    using TVerlegeabschnittlistEC2Ex::TVerlegeabschnittlistEC2Ex;
    // The design code is not used.
    static std::unique_ptr<TVerlegeabschnittlistEC2Stuetze> Make(
        TBemessungsvorschriftPZW aBemessungsvorschrift, TComparer aComparer = {});
    // Rebuilds the strips from the divider segments, bounded by the column or, with
    // aIsStahlPilz, by the steel head (aStahlpilz, sizes in mm); strips that continue each
    // other are joined, across the start of the perimeter too.
    void InitializeRundschnitt(const TCustomRundschnitt& aRundschnitt, const TCustomStuetze& aStuetze,
                               const TStahlpilz* aStahlpilz, bool aIsStahlPilz);

  private:
    // Strip i takes the end of strip j, which is removed, when strip j starts where i ends.
    void MergeNeighbours(std::size_t i, std::size_t j);
};

}  // namespace pzw
