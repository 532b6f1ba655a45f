// The Eurocode 2 and SIA 262:2013 control perimeters: the chain at a given distance around a
// rectangular, round or oval column, a wall end, a wall corner, a continuous wall or a steel
// shear head, with the choice between interior, edge and corner shapes beside slab edges and the
// reduction of long sides to their counted lengths. The two codes share the shapes and differ in
// the counted lengths, the continuous walls and the opening sectors.
#pragma once

#include "parameter/core/domain_enums.h"
#include "parameter/model/custom_rundschnitt.h"

namespace pzw {

// The shapes both codes build; the code supplies the counted lengths.
class TRundschnittFormen : public TCustomRundschnitt {
    PZW_PERSIST_CLASS(TRundschnittFormen)
  public:
    void InitRundschnitt(const TCustomStuetze& aStuetze, const TCustomBeton& aBeton, double Nutzhoehe,
                         double Radius, bool aIs6DSchnitt) override;
    // The interior rectangle around the head's plan size x by y (millimetres, negative as 0).
    void InitRundschnittStahlpilz(const TStahlpilz& aStahlpilz, const TCustomBeton& aBeton, double Nutzhoehe,
                                  double Radius, bool aIs6DSchnitt) override;
    using TCustomRundschnitt::InitRundschnitt_Bodenpressung;
    void InitRundschnitt_Bodenpressung(const TCustomStuetze& aStuetze, const TCustomBeton& aBeton,
                                       double Nutzhoehe, double Radius, bool aIs6DSchnitt) override;

    void InitKreis(double aDurchmesser, double aAbstand) override;
    // Also turns the edge set by whole quarter turns.
    void Rotate(double aAngle) override;
    // Also swaps the left and right edges.
    void Mirror() override;
    // The shapes, each on a cleared chain (A along x, B along y, R the distance, d the
    // effective depth, eA / eB the distances to a left / top slab edge, D a diameter).
    void InitRechteck(double R, double d, double B, double A);
    void InitRechteckRandOben(double eB, double R, double d, double B, double A);
    void InitRechteckRandLinks(double eA, double R, double d, double B, double A);
    void InitRechteckEcke(double eB, double eA, double R, double d, double B, double A);
    void InitKreisRand(double eB, double R, double d, double D);
    void InitKreisEcke(double eB, double eA, double R, double d, double D);
    void InitOval(double R, double d, double B, double A);
    void InitWandende(double R, double d, double C, double B);
    void InitWandecke(double R, double C);
    void InitWandEinseitig(double R, double d, double B, double A);
    void InitWandZweiseitig(double R, double d, double B, double A);

    // The slab edges the chain runs out to.
    TStuetzeRaenderSet Reander() const { return FReander; }

    TStuetzeRaenderSet FReander;

  protected:
    // Counted lengths of the x and y sides of an A x B rectangle and whether each is reduced.
    struct TSeiten {
        double Lx = 0, Ly = 0;
        bool rx = false, ry = false;
    };
    virtual TSeiten EffektiveSeiten(double A, double B, double d) const = 0;
    // Whether an oval is reduced, and its counted length along the long axis.
    virtual bool IsOvalReduziert(double A, double B, double d) const = 0;
    virtual double OvalLaenge(double A, double B, double d) const = 0;
    // Whether the code has a perimeter for continuous walls.
    virtual bool HasWandDurchgehend() const = 0;

  private:
    class TWalker;
    class TKandidat;
    struct TRechteckMass;

    TRechteckMass Mass(double R, double d, double B, double A) const;
    // Appends the steps aFirst .. aLast of the interior rectangle.
    static void RechteckSteps(TWalker& w, const TRechteckMass& m, int aFirst, int aLast);
    void AddRechteck(const TRechteckMass& m);
    void AddRechteckRandOben(const TRechteckMass& m, double eB);
    void AddRechteckRandLinks(const TRechteckMass& m, double eA);
    void AddRechteckEcke(const TRechteckMass& m, double eB, double eA);
    void AddKreisRandOben(double eB, double R, double D);
    void AddKreisEcke(double eB, double eA, double R, double D);
    void AddWandEinseitig(double R, double B, double A);
    void AddWandZweiseitig(double R, double B, double A);
    // Copies the chain of aSource.
    void TakeChain(const TCustomRundschnitt& aSource);
    void InitRechteckSpalte(const TCustomStuetze& aStuetze, double d, double R);
    void InitRund(const TCustomStuetze& aStuetze, double d, double R);
};

class TRundschnittEC2 : public TRundschnittFormen {
    PZW_PERSIST_CLASS(TRundschnittEC2)
  public:
    // Openings by the Eurocode rule, which widens narrow ones.
    double GetGapStartAngle(const TAussparung& aGap, const TPoint3D& aBase) const override {
        return aGap.StartAngle_EC(aBase);
    }
    double GetGapEndAngle(const TAussparung& aGap, const TPoint3D& aBase) const override {
        return aGap.EndAngle_EC(aBase);
    }
    std::pair<double, double> GetGapSector(const TAussparung& aGap, const TPoint3D& aBase) const override {
        return aGap.Sector_EC(aBase);
    }

  protected:
    // b1 = min(short side, 3d), a1 = min(long side, 2 b1', 6d - b1) along the long side.
    TSeiten EffektiveSeiten(double A, double B, double d) const override;
    // Reduced beyond a ratio of 2, counted length a1.
    bool IsOvalReduziert(double A, double B, double d) const override;
    double OvalLaenge(double A, double B, double d) const override;
    bool HasWandDurchgehend() const override { return true; }
};

class TRundschnittSIA2013 : public TRundschnittFormen {
    PZW_PERSIST_CLASS(TRundschnittSIA2013)
  public:
    // The chain at Radius around the column, with its edge distances and edge set.
    void InitRundschnittStuetze(const TCustomStuetze& aStuetze, const TCustomBeton& aBeton, double Nutzhoehe,
                                double Radius, bool aIs6DSchnitt) {
        InitRundschnitt(aStuetze, aBeton, Nutzhoehe, Radius, aIs6DSchnitt);
    }

  protected:
    // 3d of a side counts, 1.5d next to each corner.
    TSeiten EffektiveSeiten(double A, double B, double d) const override;
    // Reduced beyond a ratio of 2 when a side reaches 3d; counted length 3d.
    bool IsOvalReduziert(double A, double B, double d) const override;
    double OvalLaenge(double A, double B, double d) const override;
    // Continuous walls leave the chain empty.
    bool HasWandDurchgehend() const override { return false; }
};

// The candidate chosen at one edge: 0 interior, 1 edge shape; and at a corner: 0 interior, 1 top
// edge, 2 left edge, 3 corner. The lines are the slab edges.
int ChooseRandShape(bool aAlwaysFlup, const TCustomRundschnitt& aInterior, const TCustomRundschnitt& aEdge,
                    const TPoint3D& aLine1, const TPoint3D& aLine2);
int ChooseEckShape(bool aAlwaysFlup, const TCustomRundschnitt* const aCandidates[4],
                   const TPoint3D aTopLine[2], const TPoint3D aLeftLine[2]);

}  // namespace pzw
