// The critical sections of ACI 318 and CSA A23.3: the inner section at d/2 from the column
// faces, the section at 10 h and the outer section beyond the stud rails of a result, each cut
// by the slab edges.
#pragma once

#include "parameter/core/domain_enums.h"
#include "parameter/model/custom_rundschnitt.h"

namespace pzw {

class TBetonUS;
class TResultUS;

// What the outer section needs of the US rail layout: for a side without rails and without a
// slab edge, the distance from the column face to the opening that governs that side (0 when
// none does), in the display length unit. Rail width, spacings and the minimum distance to an
// opening are given in millimetres; aAngle is 0, 90, 180 or 270 for right, top, left, bottom.
class IMassgebendesGapUS {
  public:
    virtual ~IMassgebendesGapUS() = default;
    virtual double AbstandMassgebendesGap(const TCustomStuetze& aStuetze, const TAussparungList& aGaps,
                                          double aRailWidth, double aMinSpacing, double aMaxSpacing,
                                          double aMinGapDistance, double aAngle) const = 0;
};

// The slab limits around the column, single precision as they are kept.
struct TBetonRectUS {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
};
PZW_PERSIST_DECLARE_TYPE(TBetonRectUS);

// The column as the sections see it.
struct TRundSchnittStuetzeUS {
    double A = 0, B = 0, RandA = 0, RandB = 0;
    TStuetzeRaenderSet RundeSeiten;
    TStuetzeRaenderSet Raender;
    TBetonRectUS BetonRect;
    bool IsRund = false;

    void ClearKennwerte() { *this = TRundSchnittStuetzeUS{}; }
    // Each side at its slab edge, or unbounded without one.
    void InitBetonRect();
    void InitByStuetze(const TCustomStuetze& aStuetze);
};
PZW_PERSIST_DECLARE_TYPE(TRundSchnittStuetzeUS);

class TRundschnittUS : public TCustomRundschnitt {
    PZW_PERSIST_CLASS(TRundschnittUS)
  public:
    void InitRundschnittInnen(const TCustomStuetze& aStuetze, const TBetonUS& aBeton);
    void InitRundschnitt10h(const TCustomStuetze& aStuetze, const TBetonUS& aBeton);
    // Sides without rails and without an edge are cut at their governing opening, which the
    // rail layout aLayout finds; without a layout such a side raises std::logic_error.
    void InitRundschnittAussen(const TCustomStuetze& aStuetze, const TBetonUS& aBeton,
                               const TResultUS& aResult, const IMassgebendesGapUS* aLayout);

    // The side index of a rail direction: 0 right, 1 top, 2 left, 3 bottom (halves to even).
    static int SeiteOfAngle(double aAngle);

    double FNutzHoehe = 0.0;
    TRundSchnittStuetzeUS FStuetze;

  protected:
    // The builder steps of the outer section, for the sections built from a rail layout.
    void InitStuetze(const TCustomStuetze& aStuetze, const TBetonUS& aBeton);
    bool IsSeiteBelegt(int aAnzahl, double aAngle);
    void SetRandAbstand(double aAngle, double aAbstand);
    // The outer section at aAbstand + d/2 from the column faces for rails aBreite wide (both in
    // the global length unit), once the sides are set.
    void BuildRundschnittAussen(double aAbstand, double aBreite);

  private:
    struct TRect {
        float Left, Top, Right, Bottom;
    };
    TRect GetRechteck(bool aBetrag, double aAbstand) const;
    void Piece(const TPoint3D& aFrom, const TPoint3D& aTo, TRundschnitttyp aTyp, double aRadius = 0.0,
               const TPoint3D& aCentre = ZeroPoint3D);
    void AddQuadrant10h(double aQuadrant, double a, double c, double g, double f, double x);
    void BuildAussenKontur(const TRect& I, const TRect& O);
    void AddRundeSeite(const TPoint3D& p, const TPoint3D& q, double aAngle);
};

}  // namespace pzw
